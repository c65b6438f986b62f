/*
 * Builds a background brush for a direction index. Coordinates are fractions of the filled shape,
 * (0, 0) its upper left and (1, 1) its lower right corner. The names and the table of lines share
 * one order and must change together.
 */
#include "platform/ui/gradient.h"

#include <QLineF>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>

namespace ui {

const QStringList& gradientDirections() {
    static const QStringList a{QStringLiteral("unten -> oben"),   QStringLiteral("unten links"),
                               QStringLiteral("zentriert"),       QStringLiteral("oben links"),
                               QStringLiteral("links -> rechts"), QStringLiteral("rechts -> links"),
                               QStringLiteral("oben -> unten")};
    return a;
}

QBrush gradientBrush(const QColor& start, const QColor& end, int direction) {
    if (direction == 2) {
        // A corner lies 0.707 from the middle, so with radius 0.75 it stops just short of the end
        // colour.
        QRadialGradient g(0.5, 0.5, 0.75);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, start);
        g.setColorAt(1, end);
        return QBrush(g);
    }
    static const QLineF linien[] = {{0, 1, 0, 0}, {0, 1, 1, 0}, {0.5, 0.5, 1, 1}, {0, 0, 1, 1},
                                    {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}};
    // -1, a list without a choice, becomes 0.
    const QLineF l = linien[std::clamp(direction, 0, 6)];
    QLinearGradient g(l.p1(), l.p2());
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, start);
    g.setColorAt(1, end);
    return QBrush(g);
}

} // namespace ui
