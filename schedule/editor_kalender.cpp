/*
 * Works out the public holidays of the German states and marks them in a calendar from which a
 * date can be dragged. feiertag() checks a day against fixed dates and against offsets from the
 * Easter Sunday that ostersonntag() computes. faerben() asks it for every day around the shown
 * month and runs again whenever the page or the state changes. The event filter on the calendar's
 * inner view turns a mouse move with the left button held into a drag.
 */
#include "schedule/editor_kalender.h"

#include "platform/ui/colors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCharFormat>

namespace pbearb {

namespace {
// The values are positions in bundeslaender(), from BW = 0 to TH = 15. Both must keep the same
// order, or holidays would be looked up for the wrong state.
enum Land { BW, BY, BE, BB, HB, HH, HE, MV, NI, NW, RP, SL, SN, ST, SH, TH };

QDate ostersonntag(int y) {
    // Gauss's Easter formula (Gregorian calendar).
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    // The sum carries the month in its quotient by 31 and the day in its remainder. For 2024, h =
    // 4, l = 5 and m = 0 give 123, so month 3 and day 30 + 1: 31 March.
    const int monat = (h + l - 7 * m + 114) / 31, tag = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(y, monat, tag);
}

bool in(int land, std::initializer_list<int> laender) {
    for (int l : laender)
        if (l == land) return true;
    return false;
}
} // namespace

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

// Returns the name of the first rule that fits, or an empty string for an ordinary day, which is
// what faerben() tests. The order decides when two holidays meet: in 2008 Ascension fell on 1 May,
// and the result is "Tag der Arbeit".
QString feiertag(const QDate& d, int land) {
    if (!d.isValid()) return {};
    const int y = d.year();
    const QDate ostern = ostersonntag(y);
    const auto am = [&](int m, int t) { return d == QDate(y, m, t); };
    if (am(1, 1)) return QStringLiteral("Neujahr");
    if (am(1, 6) && in(land, {BW, BY, ST})) return QStringLiteral("Heilige Drei Könige");
    // The year limits keep earlier calendars right: 8 March counts in BE from 2019 and in MV from
    // 2023.
    if (am(3, 8) && ((land == BE && y >= 2019) || (land == MV && y >= 2023)))
        return QStringLiteral("Internationaler Frauentag");
    // The movable feasts are day offsets from Easter Sunday. With Easter on 31 March 2024, -2
    // gives 29 March, 39 gives 9 May, 50 gives 20 May and 60 gives 30 May.
    if (d == ostern.addDays(-2)) return QStringLiteral("Karfreitag");
    if (d == ostern && land == BB) return QStringLiteral("Ostersonntag");
    if (d == ostern.addDays(1)) return QStringLiteral("Ostermontag");
    if (am(5, 1)) return QStringLiteral("Tag der Arbeit");
    if (d == ostern.addDays(39)) return QStringLiteral("Christi Himmelfahrt");
    if (d == ostern.addDays(49) && land == BB) return QStringLiteral("Pfingstsonntag");
    if (d == ostern.addDays(50)) return QStringLiteral("Pfingstmontag");
    if (d == ostern.addDays(60) && in(land, {BW, BY, HE, NW, RP, SL})) return QStringLiteral("Fronleichnam");
    if (am(8, 15) && land == SL) return QStringLiteral("Mariä Himmelfahrt");
    if (am(9, 20) && land == TH && y >= 2019) return QStringLiteral("Weltkindertag");
    if (am(10, 3)) return QStringLiteral("Tag der Deutschen Einheit");
    // Five states have this day in every year, four more from 2018 on, and in 2017 it applied to
    // all states.
    if (am(10, 31) &&
        (in(land, {BB, MV, SN, ST, TH}) || (in(land, {HB, HH, NI, SH}) && y >= 2018) || y == 2017))
        return QStringLiteral("Reformationstag");
    if (am(11, 1) && in(land, {BW, BY, NW, RP, SL})) return QStringLiteral("Allerheiligen");
    // The day is a Wednesday between 16 and 22 November. These are seven days, so exactly one
    // Wednesday falls among them, in 2024 the 20th.
    if (land == SN && d.month() == 11 && d.dayOfWeek() == 3 && d.day() >= 16 && d.day() <= 22)
        return QStringLiteral("Buß- und Bettag");
    if (am(12, 25)) return QStringLiteral("1. Weihnachtstag");
    if (am(12, 26)) return QStringLiteral("2. Weihnachtstag");
    return {};
}

FeiertagsKalender::FeiertagsKalender(QWidget* parent) : QCalendarWidget(parent) {
    setFirstDayOfWeek(Qt::Monday);
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    // Mouse events arrive at the viewport of the inner view and not at the calendar widget, so the
    // filter has to sit there.
    if (auto* view = findChild<QAbstractItemView*>()) view->viewport()->installEventFilter(this);
    // faerben() marks only the days around the shown month, so each change of page needs a new
    // run.
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { faerben(); });
    faerben();
}

void FeiertagsKalender::setBundesland(int land) {
    // A number outside the list falls back to kNordrheinWestfalen.
    m_land = land >= 0 && land < bundeslaender().size() ? land : kNordrheinWestfalen;
    faerben();
}

void FeiertagsKalender::faerben() {
    // A null date clears all date formats; otherwise the holidays of the previously chosen state
    // would stay marked.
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
    // Runs from seven days before the first to the 15th of the next month, for June 2024 from 25
    // May to 15 July.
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
        // Waits for the platform's drag distance, so a slight movement during a click does not
        // start a drag.
        if ((me->position().toPoint() - m_druck).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before exec(), which runs its own event loop and may take the button
            // release, so that later moves do not start a second drag.
            m_gedrueckt = false;
            emit ziehenBeginnt();
            auto* drag = new QDrag(this);
            auto* mime = new QMimeData;
            // The payload is the selected date as ISO text, such as 2024-03-31. The drag object
            // takes ownership of the mime data.
            mime->setData(QStringLiteral("application/x-zeltra-kalender"),
                          selectedDate().toString(Qt::ISODate).toLatin1());
            drag->setMimeData(mime);
            drag->exec(Qt::CopyAction);
            // Consumes the move that led to the drag; other events go on to the base class.
            return true;
        }
    }
    return QCalendarWidget::eventFilter(o, e);
}

} // namespace pbearb
