#pragma once
// A club's players of the match to pick from, as the goals and the substitutions page show them:
// the club's name over one column of names, the master and register numbers in hidden columns.
// A click on a name is the page's choice (`cellClicked`); spieler() tells whom it names.
#include "matchreports/report/substitutions_logic.h"
#include "platform/widgets/grid.h"

#include <optional>

namespace bericht {

class SpielerListe : public widgets::Grid {
    Q_OBJECT
public:
    // With `unbekannt` the first entry is "unbekannt" (numbers 0), for a goal whose scorer is not
    // known.
    SpielerListe(const QString& name, bool unbekannt, QWidget* parent);

    // Shows the players under the club's name; a list with nothing to pick is disabled.
    void fuellen(const QString& verein, const QVector<ListenSpieler>& spieler);
    // The entry of a row (the first below the club's name is 1); none for the heading or a row
    // beyond the entries.
    std::optional<ListenSpieler> spieler(int row) const;

private:
    bool m_unbekannt;
    QVector<ListenSpieler> m_eintraege;
};

} // namespace bericht
