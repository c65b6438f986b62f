/*
 * Extends QLabel in two ways. Panel adds a background colour, a bevel and mouse signals, with a
 * click counted only when the left button is both pressed and released inside it. BlinkLabel flips
 * a phase flag every 500 ms and skips painting in the off phase, so it keeps its place in the
 * layout.
 */
#include "platform/widgets/labels.h"

#include <QMouseEvent>

namespace widgets {

Panel::Panel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(true);
}

Panel::Panel(const QString& caption, QWidget* parent) : Panel(parent) {
    setText(caption);
}

void Panel::setColor(const QColor& c) {
    m_color = c;
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

void Panel::setLowered(bool on) {
    setFrameShape(on ? QFrame::Panel : QFrame::NoFrame);
    setFrameShadow(on ? QFrame::Sunken : QFrame::Plain);
}

void Panel::mousePressEvent(QMouseEvent* e) {
    m_down = e->button() == Qt::LeftButton;
    emit pressed(e->button(), e->globalPosition());
    QLabel::mousePressEvent(e);
}

void Panel::mouseReleaseEvent(QMouseEvent* e) {
    const bool click = m_down && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_down = false;
    QLabel::mouseReleaseEvent(e);
    if (click) emit clicked();
}

BlinkLabel::BlinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_phase = !m_phase;
        update();
    });
}

void BlinkLabel::setBlinking(bool on) {
    m_phase = true;
    if (on) {
        show();
        m_timer.start();
    } else {
        m_timer.stop();
    }
    update();
}

void BlinkLabel::paintEvent(QPaintEvent* e) {
    if (m_phase) QLabel::paintEvent(e);
}

// Also runs when a parent is hidden. Shown again, the label stays steady until setBlinking(true)
// is called.
void BlinkLabel::hideEvent(QHideEvent* e) {
    m_timer.stop();
    m_phase = true;
    QLabel::hideEvent(e);
}

} // namespace widgets
