/*
 * Fills a three-column grid from a list of players and keeps the same entries in m_eintraege, so a
 * clicked row is answered from that list and not from the cell texts. Row 0 holds the club's name,
 * which puts each entry one row below its index.
 */
#include "matchreports/report/player_list.h"

#include "matchreports/report/goals_logic.h"
#include "platform/ui/colors.h"

namespace bericht {

SpielerListe::SpielerListe(const QString& name, bool unbekannt, QWidget* parent)
    : widgets::Grid(parent), m_unbekannt(unbekannt) {
    setObjectName(name);
    setColCount(3);
    setRowCount(2);
    setFixedRows(1);
    setColWidth(0, 220);
    setColWidth(1, 0);
    setColWidth(2, 0);
    setRowSelect(true);
    setColor(ui::color(ui::kWindowColour));
    setMinimumWidth(240);
}

void SpielerListe::fuellen(const QString& verein, const QVector<ListenSpieler>& spieler) {
    m_eintraege.clear();
    if (m_unbekannt) m_eintraege.append({kUnbekannt, 0, 0});
    m_eintraege += spieler;
    // An empty list still keeps row 1 under the fixed heading; the loop below blanks it, so no
    // name of an earlier filling stays there.
    setRowCount(qMax(2, int(m_eintraege.size()) + 1));
    setCell(0, 0, verein);
    for (int c = 0; c < 3; ++c)
        setCell(c, 1, QString());
    for (int i = 0; i < m_eintraege.size(); ++i) {
        const ListenSpieler& s = m_eintraege[i];
        setRowTexts(i + 1, {s.Name, QString::number(s.SpielerNr), QString::number(s.RegisterNr)});
    }
    setEnabled(!m_eintraege.isEmpty());
    setCurrentCell(0, 1);
}

std::optional<ListenSpieler> SpielerListe::spieler(int row) const {
    if (row < 1 || row > m_eintraege.size()) return std::nullopt;
    return m_eintraege[row - 1];
}

} // namespace bericht
