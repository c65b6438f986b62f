/*
 * Draws goals per minute as a bar chart with a painted depth effect. One bar set holds the values
 * with the minute as its index; the series draws the front faces and a separate graphics item
 * reads the same set to draw the rest of the blocks. The setters change values, scale, interval or
 * depth and then have that item repainted, since it does not follow the set or the axes by itself.
 * Bars of alternating intervals are told apart through the bar set's selection, which serves here
 * purely as a second colour.
 */
#include "matchreports/goalstats/goal_chart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QLegend>
#include <QPainter>
#include <QValueAxis>

namespace torstat {

namespace {
// Width of a bar in minutes. The series and the painted faces share it, otherwise the faces would
// not meet the bars.
constexpr double kBalkenBreite = 0.8;
} // namespace

// The side and top faces of every bar and the floor of the plot area, drawn behind the bars so
// that they look like blocks of the chosen depth.
class Tiefe : public QGraphicsItem {
public:
    Tiefe(QChart* chart, QBarSeries* serie, QBarSet* set)
        : QGraphicsItem(chart), m_chart(chart), m_serie(serie), m_set(set) {}
    void setProzent(int p) {
        m_prozent = p;
        update();
    }
    // The whole chart and not just the plot area, because the shifted faces can reach beyond the
    // plot's top and right edges.
    QRectF boundingRect() const override { return m_chart->rect(); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QRectF flaeche = m_chart->plotArea();
        // The depth grows with the plot height: 200 pixels at 30 per cent give 15 to the right and
        // 10.5 up. At 100 per cent it is a quarter of the height.
        const double d = flaeche.height() * m_prozent / 400.0;
        // Negative because y grows downwards on the screen.
        const QPointF versatz(d, -d * 0.7);
        p->setRenderHint(QPainter::Antialiasing);
        // The floor under the bars.
        const QPointF l(flaeche.left(), flaeche.bottom()), r(flaeche.right(), flaeche.bottom());
        p->setPen(QPen(QColor(96, 96, 96), 0.8));
        p->setBrush(QColor(208, 208, 208));
        p->drawPolygon(QPolygonF{l, r, r + versatz, l + versatz});
        p->setPen(QPen(m_set->borderColor(), 0.6));
        for (int i = 0; i < m_set->count(); ++i) {
            const double v = m_set->at(i);
            if (v <= 0) continue;
            const QColor c = m_set->isBarSelected(i) ? m_set->selectedColor() : m_set->color();
            // A bar is centred on its index, so minute 45 spans 44.6 to 45.4. Mapping through the
            // series keeps the faces on the bars when the axes change.
            const QPointF oben = m_chart->mapToPosition(QPointF(i - kBalkenBreite / 2, v), m_serie);
            const QPointF unten = m_chart->mapToPosition(QPointF(i + kBalkenBreite / 2, 0), m_serie);
            const QRectF b = QRectF(oben, unten).normalized();
            // The right side is darkened and the top lightened, as if lit from above.
            p->setBrush(c.darker(150));
            p->drawPolygon(
                QPolygonF{b.topRight(), b.bottomRight(), b.bottomRight() + versatz, b.topRight() + versatz});
            p->setBrush(c.lighter(130));
            p->drawPolygon(
                QPolygonF{b.topLeft(), b.topRight(), b.topRight() + versatz, b.topLeft() + versatz});
        }
    }

private:
    QChart* m_chart;
    QBarSeries* m_serie;
    QBarSet* m_set;
    int m_prozent = 30;
};

// Chart, series and axes are joined before the depth item is made, because that maps through them.
// The view takes over the chart and belongs to the parent, so nothing is deleted here. The
// plotAreaChanged handler keeps this object's address, so the object must neither move nor go
// before the chart.
TorGrafik::TorGrafik(const QString& titel, const QColor& balken, const QColor& rand, QWidget* parent) {
    m_chart = new QChart;
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->setVisible(false);
    m_chart->setTitle(titel);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPointSize(11);
    m_chart->setTitleFont(f);
    m_chart->setTitleBrush(QColor(Qt::blue));
    m_chart->setPlotAreaBackgroundVisible(false);
    // The background fills the whole picture, as copied, saved and printed.
    m_chart->setBackgroundRoundness(0);
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);

    m_set = new QBarSet(titel);
    m_set->setColor(balken);
    m_set->setBorderColor(rand);
    m_serie = new QBarSeries;
    m_serie->setBarWidth(kBalkenBreite);
    m_serie->setLabelsVisible(false);
    m_serie->append(m_set);
    m_chart->addSeries(m_serie);

    QFont af(QStringLiteral("Arial"));
    af.setBold(true);
    m_x = new QValueAxis;
    m_x->setTitleText(QStringLiteral("Minuten"));
    m_x->setTitleFont(af);
    m_x->setTitleBrush(QColor(Qt::blue));
    // The bar of minute 90 ends at 90.4, so the axis runs slightly further to show it whole.
    m_x->setRange(0, 90.5);
    m_x->setLabelFormat(QStringLiteral("%d"));
    m_x->setTickType(QValueAxis::TicksDynamic);
    m_x->setTickAnchor(0);
    m_x->setTickInterval(15);
    m_x->setGridLineVisible(false);
    m_y = new QValueAxis;
    m_y->setLabelFormat(QStringLiteral("%d"));
    m_y->setTickType(QValueAxis::TicksDynamic);
    m_y->setTickAnchor(0);
    m_y->setTickInterval(1);
    m_y->setRange(0, 1);
    m_chart->addAxis(m_x, Qt::AlignBottom);
    m_chart->addAxis(m_y, Qt::AlignLeft);
    // An axis can be attached only after both it and the series have been added to the chart.
    m_serie->attachAxis(m_x);
    m_serie->attachAxis(m_y);

    m_tiefeItem = new Tiefe(m_chart, m_serie, m_set);
    m_tiefeItem->setZValue(3.5);
    QObject::connect(m_chart, &QChart::plotAreaChanged, m_chart, [this] { m_tiefeItem->update(); });

    m_view = new QChartView(m_chart, parent);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFrameShape(QFrame::NoFrame);
    // Last, because it ends in a repaint of the depth item, which must exist by then.
    setWerte(QVector<int>(90, 0));
}

void TorGrafik::setWerte(const QVector<int>& werte) {
    m_set->remove(0, m_set->count());
    QList<qreal> v{0}; // index 0 is minute 0, which never has a bar
    // value() yields 0 past the end, so a short list is padded; entries after the 90th are
    // ignored.
    for (int m = 0; m < 90; ++m)
        v << werte.value(m);
    m_set->append(v);
    abschnitteFaerben();
}

// Neighbouring intervals with goals would read as one block: where an interval follows one with
// goals, every second of the run takes a darker shade of the bars' colour.
void TorGrafik::abschnitteFaerben() {
    m_set->deselectAllBars();
    if (m_intervall > 1) {
        m_set->setSelectedColor(m_set->color().darker(150));
        QList<int> dunkel;
        bool vorigesDunkel = true; // before minute 1 there is no interval with goals
        // With 15 minutes and goals in 1-15, 16-30 and 31-45, the shades are light, dark, light.
        // An interval without goals restarts the run, so the next one with goals is light again.
        for (int von = 1; von < m_set->count(); von += m_intervall) {
            // The last interval may be shorter: in steps of 4 it covers only minutes 89 and 90.
            const int bis = std::min(von + m_intervall, int(m_set->count()));
            bool tore = false;
            for (int m = von; m < bis; ++m)
                tore = tore || m_set->at(m) > 0;
            const bool diesesDunkel = tore && !vorigesDunkel;
            if (diesesDunkel)
                for (int m = von; m < bis; ++m)
                    dunkel << m;
            vorigesDunkel = !tore || diesesDunkel;
        }
        m_set->selectBars(dunkel);
    }
    m_tiefeItem->update();
}

int TorGrafik::wert(int minute) const {
    return minute >= 1 && minute < m_set->count() ? int(m_set->at(minute)) : 0;
}

void TorGrafik::setMaximum(int maximum) {
    // An axis needs a range: with no goals it runs to 1.
    const int max = std::max(maximum, 1);
    m_y->setRange(0, max);
    int schritt = 1;
    // Widens the label step until at most ten steps fit: 20 gives step 2, 30 gives 5, and 60 goes
    // over 5 to 10.
    while (max / schritt > 10)
        schritt *= max / schritt > 25 ? 5 : 2;
    m_y->setTickInterval(schritt);
    m_tiefeItem->update();
}

void TorGrafik::setIntervall(int minuten) {
    // At least 1, as the colouring loop advances by this value and would not end with 0.
    m_intervall = std::max(minuten, 1);
    m_x->setTickInterval(m_intervall);
    abschnitteFaerben();
}

void TorGrafik::setTiefe(int prozent) {
    m_tiefe = std::clamp(prozent, 1, 100);
    m_tiefeItem->setProzent(m_tiefe);
}

void TorGrafik::setHintergrund(const QBrush& brush) {
    m_chart->setBackgroundBrush(brush);
}

} // namespace torstat
