#include "platform/widgets/edits.h"

#include <QKeyEvent>
#include <QPalette>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace widgets {

void Edit::setColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

QColor Edit::color() const {
    return palette().color(QPalette::Base);
}

void Edit::keyPressEvent(QKeyEvent* e) {
    if (m_keyDown) {
        int key = e->key();
        m_keyDown(key, e->modifiers());
        if (key == 0) {
            e->accept();
            return;
        }
    }
    if (m_keyPress) {
        QChar c;
        if (e->key() == Qt::Key_Backspace)
            c = QChar(8);
        else if (!e->text().isEmpty() && e->text().at(0).isPrint())
            c = e->text().at(0);
        if (!c.isNull()) {
            const QChar original = c;
            m_keyPress(c);
            if (c.isNull()) {
                e->accept();
                return;
            }
            if (c != original) {
                if (c == QChar(8)) {
                    backspace();
                } else {
                    insert(QString(c));
                }
                e->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(e);
}

void Edit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    emit entered();
}

void Edit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    emit exited();
}

TimeEdit::TimeEdit(QWidget* parent) : Edit(parent) {}

QTime TimeEdit::time() const {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[:.](\\d{2})\\s*$"));
    const auto m = re.match(text());
    if (!m.hasMatch()) return {};
    return QTime(m.captured(1).toInt(), m.captured(2).toInt());
}

void TimeEdit::setTime(const QTime& t) {
    setText(t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString());
}

NumberEdit::NumberEdit(QWidget* parent) : Edit(parent) {
    updateValidator();
}

void NumberEdit::setAllowNegative(bool on) {
    m_negative = on;
    updateValidator();
}

void NumberEdit::updateValidator() {
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(m_negative ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*")), this));
}

int NumberEdit::value(int whenEmpty) const {
    bool ok = false;
    const int v = text().trimmed().toInt(&ok);
    return ok ? v : whenEmpty;
}

ScoreEdit::ScoreEdit(QWidget* parent) : Edit(parent) {
    setAlignment(Qt::AlignCenter);
    setMaxLength(3);
}

int ScoreEdit::goals() const {
    bool ok = false;
    const int v = text().trimmed().toInt(&ok);
    return ok && v >= 0 ? v : -1;
}

} // namespace widgets
