#pragma once
// One bar chart of the goal statistics: a bar per minute 1 to 90 over a fixed "Minuten" axis,
// the background as a gradient in one of seven directions or a plain colour, and a drawn depth
// that stands in for the 3D view (Qt Charts has no 3D bars).
#include "platform/ui/gradient.h"

#include <QBrush>
#include <QColor>
#include <QStringList>
#include <QVector>

class QBarSeries;
class QBarSet;
class QChart;
class QChartView;
class QValueAxis;
class QWidget;

namespace torstat {

// The gradient directions in the order of the "Ausrichtung" list.
inline const QStringList& Ausrichtungen() {
    return ui::gradientDirections();
}
// The background brush from `start` to `ende` in direction `richtung` (index of Ausrichtungen()).
inline QBrush Verlauf(const QColor& start, const QColor& ende, int richtung) {
    return ui::gradientBrush(start, ende, richtung);
}

class TorGrafik {
public:
    TorGrafik(const QString& titel, const QColor& balken, const QColor& rand, QWidget* parent);

    QChartView* view() const { return m_view; }
    QChart* chart() const { return m_chart; }
    QBarSet* balken() const { return m_set; }
    QValueAxis* minutenAchse() const { return m_x; }
    QValueAxis* werteAchse() const { return m_y; }

    // Bar heights for minutes 1 to 90 (index 0 is minute 1).
    void setWerte(const QVector<int>& werte);
    // The height of the bar of minute m.
    int wert(int minute) const;
    void setMaximum(int maximum);
    // The length of the intervals the bars show, which is the label step of the minutes axis.
    void setIntervall(int minuten);
    int intervall() const { return m_intervall; }
    // Depth of the drawn 3D view in per cent (1 to 100).
    void setTiefe(int prozent);
    int tiefe() const { return m_tiefe; }
    void setHintergrund(const QBrush& brush);

private:
    QChartView* m_view;
    QChart* m_chart;
    QBarSeries* m_serie;
    QBarSet* m_set;
    QValueAxis *m_x, *m_y;
    class Tiefe* m_tiefeItem;
    int m_tiefe = 30;
    int m_intervall = 15;
    void abschnitteFaerben();
};

} // namespace torstat
