#include "platform/widgets/date_edit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>

namespace widgets {

namespace {
const QDate kDayZero(1899, 12, 30);
}

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,10}")), this));
    setPlaceholderText(QString());
    QAction* drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setToolTip(QStringLiteral("Kalender"));
    connect(drop, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::returnPressed, this, &DateEdit::commitText);
}

QDate DateEdit::parse(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

double DateEdit::dayNumber() const {
    return m_date.isValid() ? double(kDayZero.daysTo(m_date)) : 0.0;
}

void DateEdit::setDayNumber(double dayNumber) {
    setDate(dayNumber > 0 ? kDayZero.addDays(qint64(dayNumber)) : QDate());
}

void DateEdit::setDate(const QDate& date) {
    const QDate d = date.isValid() ? date : QDate();
    const bool changed = d != m_date;
    m_date = d;
    showValue();
    if (changed) emit dateChanged(m_date);
}

void DateEdit::showValue() {
    const QString t = m_date.isValid() ? m_date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    if (text() != t) setText(t);
}

void DateEdit::commitText() {
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        setDate(QDate());
        return;
    }
    const QDate d = parse(t);
    if (d.isValid())
        setDate(d);
    else
        showValue(); // not a date: back to the last valid value
}

void DateEdit::focusOutEvent(QFocusEvent* e) {
    // The calendar popup takes the focus while it is open; its choice commits.
    if (!(m_popup && m_popup->isVisible())) commitText();
    QLineEdit::focusOutEvent(e);
}

void DateEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void DateEdit::showCalendar() {
    if (!m_popup) {
        m_popup = new QCalendarWidget(this);
        m_popup->setWindowFlags(Qt::Popup);
        m_popup->setLocale(QLocale(QLocale::German, QLocale::Germany));
        m_popup->setFirstDayOfWeek(Qt::Monday);
        m_popup->setGridVisible(true);
        connect(m_popup, &QCalendarWidget::clicked, this, [this](QDate d) {
            m_popup->hide();
            setDate(d);
            setFocus();
        });
        connect(m_popup, &QCalendarWidget::activated, this, [this](QDate d) {
            m_popup->hide();
            setDate(d);
            setFocus();
        });
    }
    const QDate start = m_date.isValid() ? m_date : QDate::currentDate();
    m_popup->setSelectedDate(start);
    m_popup->adjustSize();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        if (pos.y() + m_popup->height() > avail.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        pos.setX(qBound(avail.left(), pos.x(), qMax(avail.left(), avail.right() - m_popup->width())));
    }
    m_popup->move(pos);
    m_popup->show();
    m_popup->setFocus();
}

} // namespace widgets
