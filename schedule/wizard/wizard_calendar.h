#pragma once
// The month calendar of the schedule wizard with the public holidays of the 16 German states
// (current law, by year), for orientation only: a holiday never moves a date.
//
//   auto* k = new WizardKalender(this);
//   connect(k, &WizardKalender::tagGeklickt, ...);   // only a click on a day
//   k->setDatum(QDate(2004, 7, 1));                     // moves the calendar, assigns nothing
#include "core/competition/holiday_calendar.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

class WizardKalender : public QWidget {
    Q_OBJECT
public:
    explicit WizardKalender(QWidget* parent = nullptr);

    QDate datum() const;
    // Moves the calendar to the date and updates the labels; assigns nothing.
    void setDatum(const QDate& datum);
    int land() const;
    void setLand(int land);

    FeiertagsKalender* Kalender;
    QComboBox* cmbLand;
    QLabel* lblMonat;
    QLabel* lblDatum;
    QLabel* lblFeiertag;
    QPushButton* btnJahrZurueck;
    QPushButton* btnMonatZurueck;
    QPushButton* btnMonatVor;
    QPushButton* btnJahrVor;

signals:
    // The user clicked a day.
    void tagGeklickt(const QDate& datum);

private:
    void labelsAktualisieren();
};
