#pragma once
// The month calendar of the schedule windows: weeks start on Monday, weekends and the public
// holidays of one German state (see holidays.h) are coloured, for orientation only. The wizard and
// the editors colour them differently, so the colours are the caller's. A calendar may offer its
// selected date for dragging onto a list.
#include "core/competition/holidays.h"

#include <QCalendarWidget>
#include <QColor>
#include <QDate>
#include <QPoint>
#include <QString>

class FeiertagsKalender : public QCalendarWidget {
    Q_OBJECT
public:
    struct Farben {
        QColor wochenende;
        QColor wochenendeText; // invalid: the calendar's own text colour
        QColor feiertag;
        QColor feiertagText;
    };
    // The colours of the schedule editors: weekends lime, holidays aqua with blue text.
    static Farben editorFarben();

    explicit FeiertagsKalender(const Farben& farben, QWidget* parent = nullptr);

    int bundesland() const { return m_land; }
    // An index into Bundeslaender(); outside it the calendar shows Nordrhein-Westfalen.
    void setBundesland(int land);
    QString feiertagsname() const { return ::Feiertag(selectedDate(), m_land); }

    // A press and move beyond the drag threshold drags the selected date as an ISO date under
    // this MIME type; empty (the default) drags nothing.
    void setZiehen(const QString& mimeTyp) { m_mime = mimeTyp; }

signals:
    // The selected date begins to be dragged.
    void ziehenBeginnt();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void faerben();
    Farben m_farben;
    int m_land;
    QString m_mime;
    QPoint m_druck;
    bool m_gedrueckt = false;
};
