/*
 * Keeps a valid or empty date in m_date beside a text that may be half typed. The text becomes the
 * value only through commitText(), run by Return, by checkInput() or by leaving the box. The
 * calendar and the day number skip the parsing and go straight to setDate(), which rewrites the
 * text and sends dateChanged when the value differs. The calendar is built on first opening and
 * then reused.
 */
#include "platform/widgets/date_edit.h"

#include "platform/ui/typed_input.h"
#include "platform/widgets/edits.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace widgets {

namespace {
// Day 0 of the day numbers: day 1 is 31.12.1899, and 01.07.2026 is day 46204.
const QDate kDayZero(1899, 12, 30);
}

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    // The pattern limits characters and length only. It accepts every partial text, so
    // returnPressed comes for an incomplete date too and commitText() can judge it.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,10}")), this));
    setProperty(ui::takesProperty, QStringLiteral("nur ein Datum als TT.MM.JJJJ"));
    setPlaceholderText(QString());
    QAction* drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setToolTip(QStringLiteral("Kalender"));
    connect(drop, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::returnPressed, this, &DateEdit::commitText);
}

// "1.7.2026" and "01072026" both give 1 July 2026. Without dots all eight digits are needed.
// "31.02.2026" fits the pattern but yields an invalid QDate, so callers must test isValid().
QDate DateEdit::parse(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
    // Digits without dots, as the results entry's date boxes take them: "01072026".
    static const QRegularExpression ziffern(QStringLiteral("^\\s*(\\d{2})(\\d{2})(\\d{4})\\s*$"));
    auto m = re.match(text);
    if (!m.hasMatch()) m = ziffern.match(text);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

double DateEdit::dayNumber() const {
    return m_date.isValid() ? double(kDayZero.daysTo(m_date)) : 0.0;
}

void DateEdit::setDayNumber(double dayNumber) {
    // Zero and negative numbers clear the date, and a fraction is cut off: 46204.75 is still
    // 01.07.2026.
    setDate(dayNumber > 0 ? kDayZero.addDays(qint64(dayNumber)) : QDate());
}

void DateEdit::setDate(const QDate& date) {
    const QDate d = date.isValid() ? date : QDate();
    const bool changed = d != m_date;
    m_date = d;
    // Runs for an unchanged date too, so that "1.7.2026" is rewritten as "01.07.2026". It stands
    // before the signal, so receivers find text and value in agreement.
    showValue();
    if (changed) emit dateChanged(m_date);
}

void DateEdit::showValue() {
    const QString t = m_date.isValid() ? m_date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    // Setting the same text again would move the cursor to the end and drop the undo history.
    if (text() != t) setText(t);
}

bool DateEdit::commitText() {
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        setDate(QDate());
        return true;
    }
    const QDate d = parse(t);
    if (d.isValid()) {
        setDate(d);
        return true;
    }
    // Not a date: the value stays the last valid one, the text stays for the user to correct.
    refuseInput(
        this, QStringLiteral("„%1“ ist kein gültiges Datum. Geben Sie das Datum als TT.MM.JJJJ ein.").arg(t));
    return false;
}

QSize DateEdit::minimumSizeHint() const {
    QSize s = QLineEdit::minimumSizeHint();
    s.setWidth(qMax(s.width(), inputBoxWidth(this, 10, 22)));
    return s;
}

// The check also stores: valid text changes the value and may send dateChanged.
bool DateEdit::checkInput() {
    return commitText();
}

void DateEdit::focusOutEvent(QFocusEvent* e) {
    // The calendar popup takes the focus while it is open; its choice commits. Focus that goes
    // to a message box or another program takes nothing yet.
    if (!(m_window && m_window->isVisible()) && e->reason() != Qt::PopupFocusReason &&
        e->reason() != Qt::ActiveWindowFocusReason)
        commitText();
    // Comes after the commit because QLineEdit sends editingFinished from here, and its receivers
    // should find the new date.
    QLineEdit::focusOutEvent(e);
}

void DateEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) {
        showCalendar();
        return;
    }
    // A digit typed into a whole date (after Home, say) writes over the digit at the cursor and
    // steps over the dots, instead of being refused as one character too many.
    const QString t = e->text();
    // With a selection the normal handling applies, since the digit replaces the selected text.
    if (t.size() == 1 && t[0].isDigit() && !hasSelectedText() && text().size() >= 10) {
        int pos = cursorPosition();
        // In "01.07.2026" with the cursor at 2, a 5 skips the dot, replaces the 0 at 3 and leaves
        // the cursor at 4: "01.57.2026". The value stays untouched until the commit.
        while (pos < text().size() && text()[pos] == QLatin1Char('.'))
            ++pos;
        if (pos < text().size()) {
            QString neu = text();
            neu[pos] = t[0];
            setText(neu);
            // setText() has put the cursor at the end, so it is set back behind the new digit.
            setCursorPosition(pos + 1);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

// Takes effect only before the calendar is first opened, because buildCalendar() reads both values
// once. The labels go in the order year back, month back, month on, year on; a missing one leaves
// its button blank.
void DateEdit::setCalendarCaption(const QString& title, const QStringList& navigation) {
    m_title = title;
    m_navigation = navigation;
}

// Sets m_window to what is shown and moved: the calendar itself without a title, otherwise a frame
// around it. Either way the popup belongs to this box and is destroyed with it.
void DateEdit::buildCalendar() {
    m_popup = new QCalendarWidget;
    m_popup->setLocale(QLocale(QLocale::German, QLocale::Germany));
    m_popup->setFirstDayOfWeek(Qt::Monday);
    m_popup->setGridVisible(true);
    const auto choose = [this](QDate d) {
        m_window->hide();
        setDate(d);
        setFocus();
    };
    // One choice may send both clicked and activated; the second setDate() finds the same date and
    // sends no dateChanged.
    connect(m_popup, &QCalendarWidget::clicked, this, choose);
    connect(m_popup, &QCalendarWidget::activated, this, choose);
    if (m_title.isEmpty()) {
        m_popup->setParent(this, Qt::Popup);
        m_window = m_popup;
        return;
    }
    auto* frame = new QFrame(this, Qt::Popup);
    frame->setFrameShape(QFrame::Box);
    auto* l = new QVBoxLayout(frame);
    auto* title = new QLabel(m_title, frame);
    title->setObjectName(QStringLiteral("calendarTitle"));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    auto* month = new QLabel(frame);
    month->setObjectName(QStringLiteral("calendarMonth"));
    month->setAlignment(Qt::AlignCenter);
    m_popup->setNavigationBarVisible(false);
    m_popup->setParent(frame);
    const auto showMonth = [this, month] {
        const QLocale de(QLocale::German, QLocale::Germany);
        month->setText(de.standaloneMonthName(m_popup->monthShown()) + QLatin1Char(' ') +
                       QString::number(m_popup->yearShown()));
    };
    connect(m_popup, &QCalendarWidget::currentPageChanged, frame, showMonth);
    // currentPageChanged comes only when the page changes, so the first caption is written by
    // hand.
    showMonth();
    auto* buttons = new QHBoxLayout;
    void (QCalendarWidget::*const steps[])() = {
        &QCalendarWidget::showPreviousYear, &QCalendarWidget::showPreviousMonth,
        &QCalendarWidget::showNextMonth, &QCalendarWidget::showNextYear};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(m_navigation.value(i), frame);
        b->setObjectName(QStringLiteral("calendarStep%1").arg(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, m_popup, steps[i]);
        buttons->addWidget(b);
    }
    l->addWidget(title);
    l->addWidget(month);
    l->addWidget(m_popup);
    l->addLayout(buttons);
    m_window = frame;
}

void DateEdit::showCalendar() {
    if (!m_popup) buildCalendar();
    // Starts from the committed value; text typed but not yet committed does not count.
    const QDate start = m_date.isValid() ? m_date : QDate::currentDate();
    m_popup->setSelectedDate(start);
    m_popup->setCurrentPage(start.year(), start.month());
    // The size must be settled before the height and width are used for the position below.
    m_window->adjustSize();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        // Without room below the box the popup opens above it.
        if (pos.y() + m_window->height() > avail.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - m_window->height());
        // On a screen spanning 0 to 1919, a popup 300 wide starts at 1619 at most. The inner qMax
        // keeps the bounds in order when the popup is wider than the screen; it then starts at the
        // left edge.
        pos.setX(qBound(avail.left(), pos.x(), qMax(avail.left(), avail.right() - m_window->width())));
    }
    m_window->move(pos);
    m_window->show();
    m_popup->setFocus();
}

} // namespace widgets
