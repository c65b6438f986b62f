/*
 * Paints a rounded button entirely by itself, while QAbstractButton supplies the pressed, checked
 * and click handling. The setters and the hover events store state and request a repaint.
 * paintEvent then draws from that state in layers: shadow, body, focus line, picture and caption.
 */
#include "platform/widgets/shape_button.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

namespace widgets {

ShapeButton::ShapeButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void ShapeButton::setPicture(const QPixmap& p) {
    m_picture = p;
    update();
}

void ShapeButton::setColors(const QColor& normal, const QColor& hover, const QColor& pressed) {
    m_normal = normal;
    m_hover = hover;
    m_pressed = pressed;
    update();
}

void ShapeButton::setCaptionColor(const QColor& c) {
    m_caption = c;
    update();
}

void ShapeButton::setShadow(bool on) {
    m_shadow = on;
    update();
}

void ShapeButton::setCornerRadius(int r) {
    m_radius = r;
    update();
}

QColor ShapeButton::currentColor() const {
    // Pressed or checked wins over hover, and a disabled button does not react to the mouse.
    if (isDown() || isChecked()) return m_pressed;
    if (m_hovered && isEnabled()) return m_hover;
    return m_normal;
}

QSize ShapeButton::sizeHint() const {
    const QFontMetrics fm(font());
    // The caption is measured as one line. With a font height of 16 and a picture 32 pixels high,
    // the hint is 16 + 12 + 36 = 64 high.
    const int w = qMax(fm.horizontalAdvance(text()) + 16, m_picture.isNull() ? 40 : m_picture.width() + 16);
    const int h = fm.height() + 12 + (m_picture.isNull() ? 0 : m_picture.height() + 4);
    return {w, h};
}

void ShapeButton::enterEvent(QEnterEvent* e) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(e);
}

void ShapeButton::leaveEvent(QEvent* e) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void ShapeButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int shadow = m_shadow ? 3 : 0;
    // The half pixel centres the 1-pixel outline on the pixel grid, and the right and bottom edges
    // leave room for the shadow. A 100 x 40 button with shadow gets a body from 0.5 to 96.5 across
    // and 0.5 to 36.5 down.
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5 - shadow, -0.5 - shadow);
    const bool down = isDown() || isChecked();
    // A pressed body moves 1.5 pixels towards where its shadow was and casts none, so it looks
    // pushed in.
    if (down)
        r.translate(shadow / 2.0, shadow / 2.0);
    else if (m_shadow) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(r.translated(shadow, shadow), m_radius, m_radius);
    }
    QColor fill = currentColor();
    if (!isEnabled()) fill = fill.lighter(115);
    p.setPen(QPen(fill.darker(160), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, m_radius, m_radius);
    if (hasFocus()) {
        p.setPen(QPen(fill.darker(220), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), qMax(0, m_radius - 3), qMax(0, m_radius - 3));
    }
    const QFontMetrics fm(font());
    QRectF textRect = r.adjusted(4, 2, -4, -2);
    if (!m_picture.isNull()) {
        // A caption of two lines takes room from the picture, which shrinks to fit.
        const qreal textHeight =
            fm.boundingRect(textRect.toRect(), Qt::AlignHCenter | Qt::TextWordWrap, text()).height();
        QPixmap pic = m_picture;
        // With a body 80 high and a caption of 32, 42 remain, so a 48-pixel picture shrinks to 42.
        // Below 12 pixels of room it keeps its size. Only the local copy is scaled, so m_picture
        // stays sharp for later sizes.
        const qreal room = r.height() - 6 - textHeight;
        if (pic.height() > room && room >= 12)
            pic = pic.scaledToHeight(int(room), Qt::SmoothTransformation);
        const qreal total = pic.height() + 2 + textHeight;
        const qreal top = r.top() + qMax<qreal>(2, (r.height() - total) / 2);
        const QPointF at(r.center().x() - pic.width() / 2.0, top);
        if (isEnabled())
            p.drawPixmap(at, pic);
        else {
            p.setOpacity(0.4);
            p.drawPixmap(at, pic);
            // Full opacity is restored so that the caption drawn below is not faded too.
            p.setOpacity(1);
        }
        textRect.setTop(top + pic.height() + 2);
        textRect.setHeight(textHeight + 2);
    }
    p.setPen(isEnabled() ? m_caption : QColor(120, 120, 120));
    p.setFont(font());
    p.drawText(textRect,
               Qt::AlignHCenter | (m_picture.isNull() ? Qt::AlignVCenter : Qt::AlignTop) | Qt::TextWordWrap,
               text());
}

} // namespace widgets
