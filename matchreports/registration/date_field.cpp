/*
 * Joins a masked line edit and a calendar button into one date field and passes their events on as
 * its own signals. The line edit holds the only copy of the value, as text; date() and isEmpty()
 * work it out anew at each call.
 */
#include "matchreports/registration/date_field.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

namespace meldeliste {

DatumFeld::DatumFeld(QWidget* parent) : QWidget(parent) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    m_edit = new QLineEdit(this);
    // The digits are optional in this mask, so a half-typed date can stand in the field; date()
    // decides whether it counts.
    m_edit->setInputMask(QStringLiteral("00.00.0000; "));
    m_edit->setMaximumWidth(90);
    m_edit->installEventFilter(this);
    m_knopf = new QToolButton(this);
    m_knopf->setText(QStringLiteral("..."));
    // Without this a click on the button would take the focus from the edit and emit left().
    m_knopf->setFocusPolicy(Qt::NoFocus);
    l->addWidget(m_edit);
    l->addWidget(m_knopf);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textEdited, this, &DatumFeld::edited);
    connect(m_edit, &QLineEdit::returnPressed, this, &DatumFeld::enterPressed);
    connect(m_knopf, &QToolButton::clicked, this, &DatumFeld::showCalendar);
}

QString DatumFeld::text() const {
    return isEmpty() ? QString() : m_edit->text();
}

void DatumFeld::setText(const QString& text) {
    m_edit->setText(text);
}

void DatumFeld::clear() {
    m_edit->clear();
}

// With the mask set, an untouched field still returns its dots as text, so they have to go before
// the test.
bool DatumFeld::isEmpty() const {
    QString t = m_edit->text();
    t.remove(QLatin1Char('.'));
    return t.trimmed().isEmpty();
}

QDate DatumFeld::date() const {
    const QDate d = QDate::fromString(m_edit->text(), QStringLiteral("dd.MM.yyyy"));
    return d.isValid() && d.year() >= 1900 && d.year() <= 2099 ? d : QDate();
}

bool DatumFeld::isValidOrEmpty() const {
    return isEmpty() || date().isValid();
}

void DatumFeld::showCalendar() {
    auto* cal = new QCalendarWidget(this);
    cal->setWindowFlags(Qt::Popup);
    cal->setAttribute(Qt::WA_DeleteOnClose);
    cal->setLocale(QLocale(QLocale::German, QLocale::Germany));
    if (date().isValid()) cal->setSelectedDate(date());
    connect(cal, &QCalendarWidget::clicked, this, [this, cal](const QDate& d) {
        // setText does not emit textEdited, so a picked date is reported by acceptDate alone and
        // not by edited.
        m_edit->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
        cal->close();
        emit acceptDate(d);
    });
    cal->move(m_edit->mapToGlobal(QPoint(0, m_edit->height())));
    cal->show();
}

bool DatumFeld::eventFilter(QObject* o, QEvent* e) {
    if (o == m_edit && e->type() == QEvent::FocusOut) emit left();
    return QWidget::eventFilter(o, e);
}

} // namespace meldeliste
