/*
 * Paints the button pictures in code, on a square of 32 by 32 units, and makes tool buttons with
 * them. pictureButton asks buttonIcon, which wraps the pixmap of buttonPicture; that one paints an
 * index at its first use and keeps the result in a cache. draw picks the picture by index and
 * builds it from shared parts such as ball, calendar and arrow, laid back to front. The parts
 * leave their pen and brush set in the painter, so whatever is drawn next has to set its own.
 */
#include "platform/ui/pictures.h"

#include "platform/ui/hints.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QToolButton>
#include <cmath>

namespace ui {

namespace {

// One palette for every picture.
const QColor kInk(43, 58, 66);
const QColor kPaper(250, 250, 245);
const QColor kBlue(52, 120, 198);
const QColor kGreen(46, 160, 67);
const QColor kRed(210, 52, 52);
const QColor kYellow(242, 196, 32);
const QColor kGrey(150, 158, 165);

// Short forms for the painter's pen and brush. A setting holds until the next one: after thin grey
// lines, ink() is needed again before an outline.
struct Pen {
    QPainter& p;
    void ink(double w = 2.0) { p.setPen(QPen(kInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); }
    void fill(const QColor& c) { p.setBrush(c); }
    void none() { p.setBrush(Qt::NoBrush); }
};

// Every length but the pen width follows from `r`, so the same ball serves as a whole picture (12)
// and as a small badge (5 to 7.5).
void ball(QPainter& p, QPointF c, double r) {
    p.setPen(QPen(kInk, 1.8));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    // The pentagon in the middle and its five spokes.
    QPolygonF pent;
    for (int i = 0; i < 5; ++i) {
        // Starts at -90 degrees, which is straight up because y grows downwards; the other corners
        // follow in steps of 72 degrees.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        pent << c + QPointF(std::cos(a), std::sin(a)) * r * 0.38;
    }
    p.setBrush(kInk);
    p.drawPolygon(pent);
    // A corner lies at 0.38 r and the spoke runs to 2.4 times that, 0.912 r, just inside the
    // outline. For r = 12 it goes from 4.56 to about 10.9.
    for (const QPointF& q : pent)
        p.drawLine(q, c + (q - c) * 2.4);
}

// The sheet ends at x 26 and y 27, and the day dots stop at (23, 24). The plus, pencil and tick of
// the schedule pictures are laid over its lower right corner afterwards.
void calendar(QPainter& p, Pen& pen) {
    pen.ink();
    pen.fill(kPaper);
    p.drawRoundedRect(QRectF(4, 6, 22, 21), 3, 3);
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(4, 6, 22, 6), 3, 3);
    p.setPen(QPen(kInk, 1));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawPoint(QPointF(8 + c * 5, 16 + r * 4));
}

// `from` and `to` must differ, as the direction is divided by their distance. The pen is off
// afterwards, so a caller that goes on drawing lines sets a new one.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c, double w = 3.0) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    // The tip lies 2 units beyond `to` and the base 5 units before it. From (6, 16) to (24, 16), u
    // is (1, 0) and n is (0, 1), so the head is (26, 16), (19, 21), (19, 11). Leave room for those
    // 2 units when placing an arrow near the edge.
    QPolygonF head{to + u * 2, to - u * 5 + n * 5, to - u * 5 - n * 5};
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(head);
}

// Order makes the depth: the body covers the foot of the sheet going in, and the sheet coming out
// covers the front of the body.
void printer(QPainter& p, Pen& pen) {
    pen.ink();
    pen.fill(kPaper);
    p.drawRect(QRectF(9, 4, 14, 9));
    pen.fill(kGrey);
    p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
    pen.fill(kPaper);
    p.drawRect(QRectF(9, 19, 14, 9));
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
}

void disk(QPainter& p, Pen& pen) {
    pen.ink();
    pen.fill(kBlue);
    p.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
    pen.fill(kPaper);
    p.drawRect(QRectF(9, 5, 14, 8));
    pen.fill(kGrey);
    p.drawRect(QRectF(10, 18, 12, 9));
}

void document(QPainter& p, Pen& pen) {
    pen.ink();
    pen.fill(kPaper);
    p.drawRoundedRect(QRectF(7, 3, 18, 26), 2, 2);
    p.setPen(QPen(kGrey, 1.5));
    // The fifth line stops at x 17 instead of 22, like the end of a paragraph.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(10, 9 + i * 4), QPointF(i == 4 ? 17 : 22, 9 + i * 4));
}

// `at` lies between head and shoulders, not at the middle of the figure: the head's centre is 6 s
// above it, the flat base 8 s below. At (10, 18) with s = 0.8 the head is centred on y 13.2 and
// the base lies at y 24.4.
void person(QPainter& p, QPointF at, double s, const QColor& c) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(c);
    p.drawEllipse(at + QPointF(0, -6 * s), 3.5 * s, 3.5 * s);
    QPainterPath body;
    body.moveTo(at + QPointF(-6 * s, 8 * s));
    body.cubicTo(at + QPointF(-6 * s, -2 * s), at + QPointF(6 * s, -2 * s), at + QPointF(6 * s, 8 * s));
    body.closeSubpath();
    p.drawPath(body);
}

void neutral(QPainter& p, Pen& pen) {
    pen.ink(1.5);
    p.setBrush(QColor(225, 230, 235));
    p.drawRoundedRect(QRectF(7, 7, 18, 18), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    p.drawEllipse(QPointF(16, 16), 3, 3);
}

// The text module's picture and options buttons.
bool drawPublishing(QPainter& p, int index) {
    // True means the picture is done and draw skips its own switch; false leaves the painter
    // untouched.
    Pen pen{p};
    if (index == pic::BildEinfuegen) {
        pen.ink();
        p.setBrush(QColor(170, 210, 240));
        p.drawRect(QRectF(3, 6, 26, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow);
        p.drawEllipse(QPointF(22, 12), 3, 3);
        p.setBrush(kGreen);
        p.drawPolygon(
            QPolygonF{QPointF(4, 25), QPointF(12, 13), QPointF(18, 21), QPointF(21, 18), QPointF(28, 25)});
        // The hills overlap the inner edge of the frame, so the frame is drawn once more, this
        // time without a fill that would hide the picture.
        pen.ink();
        pen.none();
        p.drawRect(QRectF(3, 6, 26, 20));
        return true;
    }
    if (index == pic::OptionenEinAus) {
        pen.ink(1.5);
        pen.fill(kPaper);
        p.drawRoundedRect(QRectF(3, 4, 26, 24), 2, 2);
        // The x of the knob on each of the three sliders. The first knob is centred on (11, 10)
        // and covers x 9 to 13.
        const double knob[3] = {11, 21, 15};
        for (int i = 0; i < 3; ++i) {
            const double y = 10 + i * 6;
            p.setPen(QPen(kGrey, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(7, y), QPointF(25, y));
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(kBlue);
            p.drawRect(QRectF(knob[i] - 2, y - 2.5, 4, 5));
        }
        return true;
    }
    return false;
}

// An index without a case gets the neutral picture. A new picture needs a case here and an entry
// in hasOwnPicture, or buttonPicture does not let its index through.
void draw(QPainter& p, int index) {
    if (drawPublishing(p, index)) return;
    Pen pen{p};
    switch (index) {
    case pic::LigaLaden:
    case pic::Tabelle: {
        pen.ink();
        pen.fill(kPaper);
        p.drawRect(QRectF(4, 5, 24, 22));
        p.setBrush(kGreen);
        p.drawRect(QRectF(4, 5, 24, 5));
        p.setPen(QPen(kInk, 1));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(4, 14 + i * 4), QPointF(28, 14 + i * 4));
        p.drawLine(QPointF(10, 10), QPointF(10, 27));
        // The two indexes share the table; the arrow pointing up into it tells loading apart.
        if (index == pic::LigaLaden) arrow(p, QPointF(22, 31), QPointF(22, 17), kBlue, 2.5);
        break;
    }
    case pic::PokalLaden: {
        pen.ink();
        pen.fill(kYellow);
        QPainterPath cup;
        cup.moveTo(9, 5);
        cup.lineTo(23, 5);
        cup.cubicTo(23, 16, 19, 19, 16, 19);
        cup.cubicTo(13, 19, 9, 16, 9, 5);
        p.drawPath(cup);
        pen.none();
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Starting at
        // 90 and spanning 180 gives the left half, the left handle; starting at -90 gives the
        // right one.
        p.drawArc(QRectF(4, 6, 8, 8), 90 * 16, 180 * 16);
        p.drawArc(QRectF(20, 6, 8, 8), -90 * 16, 180 * 16);
        pen.fill(kYellow);
        p.drawRect(QRectF(14.5, 19, 3, 5));
        p.drawRoundedRect(QRectF(9, 24, 14, 4), 1, 1);
        break;
    }
    case pic::SpielplanErstellen:
        calendar(p, pen);
        p.setPen(QPen(kGreen, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(25, 19), QPointF(25, 29));
        p.drawLine(QPointF(20, 24), QPointF(30, 24));
        break;
    case pic::SpielplanBearbeiten:
        calendar(p, pen);
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kYellow);
        p.drawPolygon(
            QPolygonF{QPointF(18, 29), QPointF(19, 24), QPointF(28, 15), QPointF(31, 18), QPointF(22, 27)});
        break;
    case pic::Terminabgleich:
        calendar(p, pen);
        p.setPen(QPen(kGreen, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{QPointF(17, 23), QPointF(21, 27), QPointF(30, 16)});
        break;
    case pic::Drucken:
        printer(p, pen);
        break;
    case pic::ErgebnisseDrucken:
        printer(p, pen);
        ball(p, QPointF(24, 24), 6.5);
        break;
    case pic::Stammdaten: {
        pen.ink();
        pen.fill(kPaper);
        p.drawRoundedRect(QRectF(3, 7, 26, 19), 3, 3);
        person(p, QPointF(10, 18), 0.8, kBlue);
        p.setPen(QPen(kGrey, 1.5));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(17, 12 + i * 4), QPointF(26, 12 + i * 4));
        break;
    }
    case pic::Textmodul:
        document(p, pen);
        break;
    case pic::Internet: {
        pen.ink();
        pen.fill(QColor(170, 210, 240));
        p.drawEllipse(QPointF(16, 16), 12, 12);
        pen.none();
        p.setPen(QPen(kInk, 1.2));
        p.drawEllipse(QPointF(16, 16), 5, 12);
        p.drawLine(QPointF(4, 16), QPointF(28, 16));
        // At 6 units from the centre a circle of radius 12 is about 10.4 wide to each side, so
        // lines from x 6 to 26 stay inside the globe.
        p.drawLine(QPointF(6, 10), QPointF(26, 10));
        p.drawLine(QPointF(6, 22), QPointF(26, 22));
        p.drawLine(QPointF(16, 4), QPointF(16, 28));
        break;
    }
    case pic::Einladungen: {
        pen.ink();
        pen.fill(kPaper);
        p.drawRect(QRectF(4, 8, 24, 17));
        p.drawPolyline(QPolygonF{QPointF(4, 8), QPointF(16, 18), QPointF(28, 8)});
        break;
    }
    case pic::Ergebnisse:
    case pic::Tore:
        ball(p, QPointF(16, 16), 12);
        break;
    case pic::Ergebnisdienst: {
        document(p, pen);
        ball(p, QPointF(22, 23), 6);
        break;
    }
    case pic::Spielberichte: {
        pen.ink();
        pen.fill(QColor(190, 140, 90));
        p.drawRoundedRect(QRectF(6, 5, 20, 24), 2, 2);
        pen.fill(kPaper);
        p.drawRect(QRectF(9, 9, 14, 17));
        pen.fill(kGrey);
        p.drawRoundedRect(QRectF(12, 3, 8, 5), 1, 1);
        p.setPen(QPen(kGrey, 1.5));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(11, 13 + i * 4), QPointF(21, 13 + i * 4));
        break;
    }
    case pic::Spielermeldeliste:
        person(p, QPointF(11, 18), 1.0, kGreen);
        person(p, QPointF(21, 18), 1.0, kBlue);
        break;
    case pic::Fairplay:
        pen.ink(1.5);
        p.setBrush(kYellow);
        // The card is drawn around the origin, so it turns about its own middle; a negative angle
        // tips it to the left. Without save and restore the second card would be moved and turned
        // on top of the first one's transform.
        p.save();
        p.translate(12, 16);
        p.rotate(-12);
        p.drawRoundedRect(QRectF(-6, -9, 12, 18), 1.5, 1.5);
        p.restore();
        p.setBrush(kRed);
        p.save();
        p.translate(20, 16);
        p.rotate(12);
        p.drawRoundedRect(QRectF(-6, -9, 12, 18), 1.5, 1.5);
        p.restore();
        break;
    case pic::Spielerstatistik:
        pen.ink(1.5);
        p.setBrush(kBlue);
        // Top and height of each bar add up to 27, the base line: 16 + 11, 8 + 19, 12 + 15. Keep
        // the sum when changing a height.
        p.drawRect(QRectF(6, 16, 5, 11));
        p.setBrush(kGreen);
        p.drawRect(QRectF(13.5, 8, 5, 19));
        p.setBrush(kYellow);
        p.drawRect(QRectF(21, 12, 5, 15));
        p.drawLine(QPointF(4, 27), QPointF(28, 27));
        break;
    case pic::Auswerten:
        pen.ink();
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(16, 16), 12, 12);
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{QPointF(10, 16), QPointF(14.5, 21), QPointF(22, 11)});
        break;
    case pic::NichtAuswerten:
        pen.ink();
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(16, 16), 12, 12);
        break;
    case pic::Ranglisten:
        pen.ink(1.5);
        p.setBrush(kYellow);
        // The three steps stand on y 28 (10 + 18, 15 + 13, 19 + 9), the middle one highest.
        p.drawRect(QRectF(12, 10, 8, 18));
        p.setBrush(kGrey);
        p.drawRect(QRectF(4, 15, 8, 13));
        p.setBrush(QColor(200, 130, 70));
        p.drawRect(QRectF(20, 19, 8, 9));
        break;
    case pic::Torstatistik:
        pen.ink();
        pen.none();
        // An open line, not a polygon: the goal has no bar along the ground. The net's threads lie
        // 4 units apart between the posts.
        p.drawPolyline(QPolygonF{QPointF(4, 27), QPointF(4, 8), QPointF(28, 8), QPointF(28, 27)});
        p.setPen(QPen(kGrey, 1));
        for (int i = 1; i < 6; ++i)
            p.drawLine(QPointF(4 + i * 4, 8), QPointF(4 + i * 4, 27));
        for (int i = 1; i < 5; ++i)
            p.drawLine(QPointF(4, 8 + i * 4), QPointF(28, 8 + i * 4));
        ball(p, QPointF(20, 21), 5);
        break;
    case pic::Exportieren:
    case pic::Importieren:
        pen.ink();
        pen.fill(kPaper);
        p.drawRect(QRectF(4, 14, 16, 14));
        // Same box for both; the green arrow leaves it and the blue one enters it.
        if (index == pic::Exportieren)
            arrow(p, QPointF(12, 21), QPointF(27, 6), kGreen);
        else
            arrow(p, QPointF(27, 6), QPointF(13, 20), kBlue);
        break;
    case pic::Beenden:
        pen.ink();
        p.setBrush(QColor(190, 140, 90));
        p.drawRect(QRectF(5, 4, 14, 24));
        p.setBrush(kInk);
        p.drawEllipse(QPointF(16, 17), 1.2, 1.2);
        arrow(p, QPointF(16, 16), QPointF(29, 16), kRed);
        break;
    case pic::Hilfe: {
        pen.ink();
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(16, 16), 12, 12);
        // The size is in pixels, so the mark fits the disc whatever the screen's resolution. Where
        // the font is not installed, Qt takes another.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(18);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(4, 4, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case pic::SonstigeSpiele:
        ball(p, QPointF(11, 12), 7.5);
        ball(p, QPointF(21, 20), 7.5);
        break;
    case pic::Handbuch:
        pen.ink();
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(6, 4, 20, 24), 2, 2);
        p.setBrush(kPaper);
        // The page starts 4 units right of the cover's edge and ends 4 above its foot, which
        // leaves the blue spine and lower edge in sight.
        p.drawRect(QRectF(10, 4, 16, 20));
        p.setPen(QPen(kGrey, 1.5));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(13, 9 + i * 4), QPointF(23, 9 + i * 4));
        break;
    case pic::Speichern:
        disk(p, pen);
        break;
    case pic::Sichern:
        disk(p, pen);
        // Down for backing up, up for restoring: arrow direction and colour are all that tell the
        // two disks apart.
        arrow(p, QPointF(26, 14), QPointF(26, 30), kGreen, 2.5);
        break;
    case pic::Wiederherstellen:
        disk(p, pen);
        arrow(p, QPointF(26, 30), QPointF(26, 14), kBlue, 2.5);
        break;
    case pic::Komprimieren:
        // With the 2 units added by arrow, the tips reach x 15 and x 17 and press on the bar at 16
        // from both sides.
        arrow(p, QPointF(4, 16), QPointF(13, 16), kBlue);
        arrow(p, QPointF(28, 16), QPointF(19, 16), kBlue);
        pen.ink(2);
        p.drawLine(QPointF(16, 6), QPointF(16, 26));
        break;
    case pic::Loeschen:
        p.setPen(QPen(kRed, 4.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
        break;
    case pic::Suchen:
        pen.ink(3);
        p.setBrush(QColor(200, 225, 245));
        p.drawEllipse(QPointF(13, 13), 8, 8);
        p.setPen(QPen(kInk, 4.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 19), QPointF(27, 27));
        break;
    case pic::Neu:
        p.setPen(QPen(kGreen, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 6), QPointF(16, 26));
        p.drawLine(QPointF(6, 16), QPointF(26, 16));
        break;
    case pic::Zurueck:
        // The tip reaches x 6. The picture for forward mirrors this one about x 16, and the
        // pictures for first and last use a shorter arrow to make room for a bar at its tip.
        arrow(p, QPointF(26, 16), QPointF(8, 16), kBlue, 4);
        break;
    case pic::Vor:
        arrow(p, QPointF(6, 16), QPointF(24, 16), kBlue, 4);
        break;
    case pic::Erster:
        arrow(p, QPointF(27, 16), QPointF(12, 16), kBlue, 4);
        p.setPen(QPen(kInk, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 7), QPointF(6, 25));
        break;
    case pic::Letzter:
        arrow(p, QPointF(5, 16), QPointF(20, 16), kBlue, 4);
        p.setPen(QPen(kInk, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(26, 7), QPointF(26, 25));
        break;
    case pic::Grafik:
        pen.ink(1.5);
        p.drawLine(QPointF(4, 4), QPointF(4, 28));
        p.drawLine(QPointF(4, 28), QPointF(28, 28));
        p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{QPointF(6, 22), QPointF(12, 14), QPointF(18, 18), QPointF(27, 7)});
        break;
    case pic::Kopieren:
        pen.ink(1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(5, 4, 15, 18));
        p.drawRect(QRectF(12, 10, 15, 18));
        break;
    case pic::Aktualisieren: {
        p.setPen(QPen(kGreen, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // From 60 degrees, 280 degrees anticlockwise, to 340: the gap of 80 degrees lies at the
        // right. The circle starts near (21, 7), where the triangle below sets the arrow head.
        p.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF{QPointF(19, 2), QPointF(26, 8), QPointF(17, 11)});
        break;
    }
    case pic::Ausgewechselt:
        arrow(p, QPointF(16, 4), QPointF(16, 26), kRed, 5);
        break;
    case pic::Eingewechselt:
        arrow(p, QPointF(16, 28), QPointF(16, 6), kGreen, 5);
        break;
    // Match report toolbar
    case pic::EintragLoeschen:
        document(p, pen);
        p.setPen(QPen(kRed, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 17), QPointF(28, 28));
        p.drawLine(QPointF(28, 17), QPointF(17, 28));
        break;
    case pic::LeerformularDrucken:
        printer(p, pen);
        pen.ink(1);
        pen.fill(kPaper);
        // The blank form lies over the printer's upper right; its white fill hides what is behind,
        // and the boxes on it are then drawn without a fill.
        p.drawRect(QRectF(18, 1, 13, 17));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(20, 4 + i * 4.5, 9, 3));
        break;
    case pic::VorberichtUebernehmen:
        pen.ink();
        pen.fill(kPaper);
        p.drawRoundedRect(QRectF(2, 4, 12, 16), 2, 2);
        p.setPen(QPen(kGrey, 1.5));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(5, 9 + i * 4), QPointF(11, 9 + i * 4));
        person(p, QPointF(24, 19), 1.0, kBlue);
        arrow(p, QPointF(8, 24), QPointF(16, 28), kGreen, 3);
        break;
    case pic::Wertung: {
        // A sheet of three ranked rows, a yellow and a red card in front.
        document(p, pen);
        p.setPen(Qt::NoPen);
        // The same colours as the steps of the ranking picture, in the order first, second, third.
        const QColor platz[3] = {kYellow, kGrey, QColor(200, 130, 70)};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(platz[i]);
            p.drawEllipse(QPointF(11, 9.5 + i * 5), 2, 2);
        }
        // The discs were drawn without an outline; the cards need the pen back.
        pen.ink(1.2);
        p.setBrush(kYellow);
        p.save();
        p.translate(18, 21);
        p.rotate(-12);
        p.drawRoundedRect(QRectF(-4, -5.5, 8, 11), 1.2, 1.2);
        p.restore();
        p.setBrush(kRed);
        p.save();
        p.translate(24, 23);
        p.rotate(10);
        p.drawRoundedRect(QRectF(-4, -5.5, 8, 11), 1.2, 1.2);
        p.restore();
        break;
    }
    default:
        neutral(p, pen);
        break;
    }
}

} // namespace

// Tells which indexes draw has a picture for. The first test takes the whole run from 0 to
// Aktualisieren, so it depends on the numbering of the pic constants; pictures outside that run
// are named one by one.
bool hasOwnPicture(int index) {
    return (index >= 0 && index <= pic::Aktualisieren) || index == pic::Tore || index == pic::Ausgewechselt ||
           index == pic::Eingewechselt || index == pic::Wertung || index == pic::EintragLoeschen ||
           index == pic::LeerformularDrucken || index == pic::VorberichtUebernehmen ||
           index == pic::BildEinfuegen || index == pic::OptionenEinAus;
}

QPixmap buttonPicture(int index) {
    static QHash<int, QPixmap> cache;
    // All indexes without a picture share the key -1, so the neutral picture is painted and kept
    // once, however many unknown numbers are asked for.
    if (!hasOwnPicture(index)) index = -1;
    auto it = cache.find(index);
    if (it != cache.end()) return it.value();
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is copied into the cache and returned.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, index);
    }
    cache.insert(index, pm);
    return pm;
}

QIcon buttonIcon(int index) {
    return QIcon(buttonPicture(index));
}

QToolButton* pictureButton(QWidget* parent, int index, const QString& hint, const QString& name,
                           const PictureButtonLook& look) {
    auto* b = new QToolButton(parent);
    if (!name.isEmpty()) b->setObjectName(name);
    // A negative index asks for a button without an icon; a number from 0 up without a picture
    // still gets the neutral one.
    if (index >= 0) {
        b->setIcon(buttonIcon(index));
        b->setIconSize(QSize(look.iconSize, look.iconSize));
    }
    // Without a label the style in `look` is not applied, and the button keeps Qt's default of
    // showing the icon alone.
    if (!look.label.isEmpty()) {
        b->setText(look.label);
        b->setToolButtonStyle(look.style);
    }
    // A default QSize is invalid and leaves the minimum size to Qt.
    if (look.minimumSize.isValid()) b->setMinimumSize(look.minimumSize);
    b->setAutoRaise(true);
    b->setFocusPolicy(look.focus);
    ui::setHint(b, hint);
    return b;
}

} // namespace ui
