#include "platform/ui/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace ui {

namespace {

// A regular pentagon around `c` with the corner radius `r`, one corner up (turned by `turn`).
QPolygonF pentagon(QPointF c, double r, double turn = 0) {
    QPolygonF p;
    for (int i = 0; i < 5; ++i) {
        const double a = turn - M_PI / 2 + i * 2 * M_PI / 5;
        p << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return p;
}

} // namespace

QImage programIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // The pitch: a green rounded square with a white centre line.
    QPainterPath feld;
    feld.addRoundedRect(QRectF(0.03 * s, 0.03 * s, 0.94 * s, 0.94 * s), 0.16 * s, 0.16 * s);
    p.fillPath(feld, QColor(46, 139, 60));
    p.setPen(QPen(QColor(255, 255, 255, 170), qMax(1.0, 0.03 * s)));
    p.drawLine(QPointF(0.03 * s, 0.5 * s), QPointF(0.97 * s, 0.5 * s));
    // The ball: white with a black pentagon in the middle and five half patches at its edge.
    const QPointF c(0.5 * s, 0.5 * s);
    const double r = 0.33 * s;
    p.setPen(QPen(QColor(30, 30, 30), qMax(1.0, 0.025 * s)));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(30, 30, 30));
    p.drawPolygon(pentagon(c, 0.13 * s));
    p.save();
    QPainterPath ball;
    ball.addEllipse(c, r, r);
    p.setClipPath(ball);
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + M_PI / 5 + i * 2 * M_PI / 5;
        const QPointF e(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        p.drawPolygon(pentagon(e, 0.11 * s, M_PI / 5));
    }
    p.restore();
    return img;
}

} // namespace ui
