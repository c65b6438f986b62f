/*
 * Shows a month calendar with weekends and the public holidays of one federal state in colour, and
 * lets the selected date be dragged out once a MIME type is set. The holiday colours are worked
 * out for the visible page only, so a change of page or of state runs faerben again. Dragging is
 * recognised in an event filter on the calendar's inner view.
 */
#include "core/competition/holiday_calendar.h"

#include "platform/ui/colors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCharFormat>

FeiertagsKalender::Farben FeiertagsKalender::editorFarben() {
    return {ui::color(ui::clLime), QColor(), ui::color(ui::clAqua), ui::color(ui::clBlue)};
}

FeiertagsKalender::FeiertagsKalender(const Farben& farben, QWidget* parent)
    : QCalendarWidget(parent), m_farben(farben), m_land(kNordrheinWestfalen) {
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    QTextCharFormat wochenende;
    wochenende.setBackground(m_farben.wochenende);
    if (m_farben.wochenendeText.isValid()) wochenende.setForeground(m_farben.wochenendeText);
    // Saturday is marked like Sunday.
    setWeekdayTextFormat(Qt::Saturday, wochenende);
    setWeekdayTextFormat(Qt::Sunday, wochenende);
    // The mouse events of the day grid go to the viewport of the inner view, so a filter on the
    // calendar itself would miss them.
    if (auto* view = findChild<QAbstractItemView*>()) view->viewport()->installEventFilter(this);
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { faerben(); });
    faerben();
}

void FeiertagsKalender::setBundesland(int land) {
    // A number outside the list of states falls back to the constructor's default.
    m_land = land >= 0 && land < Bundeslaender().size() ? land : kNordrheinWestfalen;
    faerben();
}

void FeiertagsKalender::faerben() {
    // A null date clears all date formats; otherwise holidays of the previous state would stay
    // coloured.
    setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat frei;
    frei.setBackground(m_farben.feiertag);
    frei.setForeground(m_farben.feiertagText);
    // The shown page plus the days of the neighbouring months it shows.
    const QDate erster(yearShown(), monthShown(), 1);
    for (QDate d = erster.addDays(-7); d <= erster.addMonths(1).addDays(14); d = d.addDays(1))
        if (!Feiertag(d, m_land).isEmpty()) setDateTextFormat(d, frei);
}

bool FeiertagsKalender::eventFilter(QObject* o, QEvent* e) {
    if (m_mime.isEmpty()) return QCalendarWidget::eventFilter(o, e);
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        m_gedrueckt = me->button() == Qt::LeftButton;
        m_druck = me->position().toPoint();
    } else if (e->type() == QEvent::MouseButtonRelease) {
        m_gedrueckt = false;
    } else if (e->type() == QEvent::MouseMove && m_gedrueckt) {
        auto* me = static_cast<QMouseEvent*>(e);
        // Shorter movements still count as a click.
        if ((me->position().toPoint() - m_druck).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before exec, which blocks until the drop; a later move then cannot start a
            // second drag.
            m_gedrueckt = false;
            emit ziehenBeginnt();
            auto* drag = new QDrag(this);
            auto* mime = new QMimeData;
            mime->setData(m_mime, selectedDate().toString(Qt::ISODate).toLatin1());
            drag->setMimeData(mime);
            drag->exec(Qt::CopyAction);
            return true;
        }
    }
    return QCalendarWidget::eventFilter(o, e);
}
