#pragma once
// The month calendar of the schedule editor: German public holidays of one federal state (aqua
// with blue text), weekends lime, weeks starting on Monday. Holidays are shown only.
#include <QCalendarWidget>
#include <QDate>
#include <QString>
#include <QStringList>

namespace pbearb {

// The 16 federal states in alphabetical order; the index selects the calendar's state.
const QStringList& bundeslaender();
constexpr int kNordrheinWestfalen = 9;

// The name of the public holiday on `d` in state `land` (index into bundeslaender()), or "".
QString feiertag(const QDate& d, int land);

class FeiertagsKalender : public QCalendarWidget {
    Q_OBJECT
public:
    explicit FeiertagsKalender(QWidget* parent = nullptr);
    int bundesland() const { return m_land; }
    void setBundesland(int land);
    QString feiertagsname() const { return feiertag(selectedDate(), m_land); }

signals:
    // The mouse was pressed and moved beyond the drag threshold: the selected date is dragged.
    void ziehenBeginnt();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void faerben();
    int m_land = kNordrheinWestfalen;
    QPoint m_druck;
    bool m_gedrueckt = false;
};

} // namespace pbearb
