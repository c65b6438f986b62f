/*
 * Colours weekends and public holidays in a month calendar and lets the selected date be dragged
 * out of it. The colours are text formats that faerben() rebuilds whenever the shown page or the
 * federal state changes, since they cover little more than the visible days. The drag is
 * recognised in the event filter on the calendar's inner view, where m_gedrueckt and m_druck carry
 * the press from one mouse event to the next.
 */
#include "schedule/editor/editor_calendar.h"

#include "core/competition/holidays.h"
#include "platform/ui/colors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCharFormat>

namespace pbearb {

// The position in this list is the state number handed to Feiertag and kept in m_land.
// kNordrheinWestfalen = 9 relies on it (Baden-Württemberg is 0), so inserting or re-sorting an
// entry shifts the states behind it.
const QStringList& bundeslaender() {
    static const QStringList l = {QStringLiteral("Baden-Württemberg"),
                                  QStringLiteral("Bayern"),
                                  QStringLiteral("Berlin"),
                                  QStringLiteral("Brandenburg"),
                                  QStringLiteral("Bremen"),
                                  QStringLiteral("Hamburg"),
                                  QStringLiteral("Hessen"),
                                  QStringLiteral("Mecklenburg-Vorpommern"),
                                  QStringLiteral("Niedersachsen"),
                                  QStringLiteral("Nordrhein-Westfalen"),
                                  QStringLiteral("Rheinland-Pfalz"),
                                  QStringLiteral("Saarland"),
                                  QStringLiteral("Sachsen"),
                                  QStringLiteral("Sachsen-Anhalt"),
                                  QStringLiteral("Schleswig-Holstein"),
                                  QStringLiteral("Thüringen")};
    return l;
}

QString feiertag(const QDate& d, int land) {
    return ::Feiertag(d, land);
}

FeiertagsKalender::FeiertagsKalender(QWidget* parent) : QCalendarWidget(parent) {
    setFirstDayOfWeek(Qt::Monday);
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    // Mouse events on the days arrive at the viewport of the inner view, not at the calendar
    // widget itself, so the filter has to be installed there.
    if (auto* view = findChild<QAbstractItemView*>()) view->viewport()->installEventFilter(this);
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { faerben(); });
    faerben();
}

void FeiertagsKalender::setBundesland(int land) {
    // An index outside the list, such as -1 or 16, falls back to Nordrhein-Westfalen.
    m_land = land >= 0 && land < bundeslaender().size() ? land : kNordrheinWestfalen;
    faerben();
}

void FeiertagsKalender::faerben() {
    // With a null date Qt clears all date formats; otherwise holidays of the previously chosen
    // state would stay coloured.
    setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat wochenende;
    wochenende.setBackground(ui::color(ui::clLime));
    // Saturday is marked like Sunday.
    setWeekdayTextFormat(Qt::Saturday, wochenende);
    setWeekdayTextFormat(Qt::Sunday, wochenende);
    QTextCharFormat frei;
    frei.setBackground(ui::color(ui::clAqua));
    frei.setForeground(ui::color(ui::clBlue));
    // The shown page plus the days of the neighbouring months it shows.
    const QDate erster(yearShown(), monthShown(), 1);
    // The six-week grid can show up to 7 days before the first and 13 after the month's end. For
    // February 2022 the grid runs from 31 January to 13 March and the loop from 25 January to 15
    // March.
    for (QDate d = erster.addDays(-7); d <= erster.addMonths(1).addDays(14); d = d.addDays(1))
        if (!feiertag(d, m_land).isEmpty()) setDateTextFormat(d, frei);
}

bool FeiertagsKalender::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        m_gedrueckt = me->button() == Qt::LeftButton;
        m_druck = me->position().toPoint();
    } else if (e->type() == QEvent::MouseButtonRelease) {
        m_gedrueckt = false;
    } else if (e->type() == QEvent::MouseMove && m_gedrueckt) {
        auto* me = static_cast<QMouseEvent*>(e);
        if ((me->position().toPoint() - m_druck).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before exec(), which runs until the drop and may swallow the release; a
            // later move would otherwise start a second drag.
            m_gedrueckt = false;
            emit ziehenBeginnt();
            auto* drag = new QDrag(this);
            auto* mime = new QMimeData;
            // The payload is the selected date as ISO text, for example 2024-05-01, not a date
            // worked out from the press position.
            mime->setData(QStringLiteral("application/x-zeltra-kalender"),
                          selectedDate().toString(Qt::ISODate).toLatin1());
            drag->setMimeData(mime);
            drag->exec(Qt::CopyAction);
            return true;
        }
    }
    return QCalendarWidget::eventFilter(o, e);
}

} // namespace pbearb
