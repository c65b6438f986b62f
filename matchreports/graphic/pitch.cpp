/*
 * Paints a football pitch into a new image: stripes first, then the markings over them. The
 * lambdas pt and rechteck turn metres into pixels, so the markings are given in pitch measures and
 * follow whatever size the caller asks for.
 */
#include "matchreports/graphic/pitch.h"

#include <QPainter>
#include <QPainterPath>

namespace bericht {

QImage platzBild(const QSize& groesse) {
    QImage bild(groesse, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = groesse.width(), h = groesse.height();
    // Twelve mown stripes across the length.
    const int streifen = 12;
    for (int i = 0; i < streifen; ++i) {
        // One pixel wider than its share, so that fractional edges leave no gap; the next stripe
        // paints over the surplus.
        const QRectF r(w * i / streifen, 0, w / streifen + 1, h);
        p.fillRect(r, i % 2 ? QColor(58, 140, 52) : QColor(68, 156, 60));
    }
    // A pitch of 105 x 68 m inside a margin; metres to pixels.
    const double rand = h * 0.06;
    const QRectF feld(rand, rand, w - 2 * rand, h - 2 * rand);
    // Length and width scale separately: at 790 x 430 a metre is about 7.03 pixels across and 5.56
    // down, so circles come out as ellipses.
    const double m = feld.width() / 105.0, mh = feld.height() / 68.0;
    auto pt = [&](double x, double y) { return QPointF(feld.left() + x * m, feld.top() + y * mh); };
    auto rechteck = [&](double x, double y, double bw, double bh) {
        return QRectF(pt(x, y), pt(x + bw, y + bh));
    };
    QPen stift(QColor(245, 245, 245), qMax(2.0, h / 200.0));
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    p.drawRect(feld);
    p.drawLine(pt(52.5, 0), pt(52.5, 68));
    p.drawEllipse(pt(52.5, 34), 9.15 * m, 9.15 * mh);
    for (bool links : {true, false}) {
        const double x0 = links ? 0 : 105;
        const double s = links ? 1 : -1;
        // Penalty area, goal area, goal.
        p.drawRect(rechteck(links ? 0 : 105 - 16.5, 34 - 20.16, 16.5, 40.32));
        p.drawRect(rechteck(links ? 0 : 105 - 5.5, 34 - 9.16, 5.5, 18.32));
        p.drawRect(rechteck(links ? -1.8 : 105, 34 - 3.66, 1.8, 7.32));
        // The arc outside the penalty area.
        const QPointF punkt = pt(x0 + s * 11, 34);
        const QRectF kreis(punkt.x() - 9.15 * m, punkt.y() - 9.15 * mh, 18.3 * m, 18.3 * mh);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The area's
        // edge lies 5.5 m from the spot and acos(5.5 / 9.15) is about 53 degrees, hence -53 to 53
        // on the left and 127 to 233 on the right.
        p.drawArc(kreis, links ? -53 * 16 : 127 * 16, 106 * 16);
        p.setBrush(stift.color());
        p.drawEllipse(punkt, stift.widthF(), stift.widthF());
        // Otherwise the next side's areas would be drawn filled.
        p.setBrush(Qt::NoBrush);
    }
    p.setBrush(stift.color());
    p.drawEllipse(pt(52.5, 34), stift.widthF(), stift.widthF());
    p.setBrush(Qt::NoBrush);
    // Corner arcs.
    const double r = 1.0;
    p.drawArc(QRectF(pt(-r, -r), pt(r, r)), 270 * 16, 90 * 16);
    p.drawArc(QRectF(pt(105 - r, -r), pt(105 + r, r)), 180 * 16, 90 * 16);
    p.drawArc(QRectF(pt(-r, 68 - r), pt(r, 68 + r)), 0, 90 * 16);
    p.drawArc(QRectF(pt(105 - r, 68 - r), pt(105 + r, 68 + r)), 90 * 16, 90 * 16);
    p.end();
    return bild;
}

} // namespace bericht
