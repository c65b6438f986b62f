#pragma once
// The glue of a dates page of the schedule wizard (the league's and the cup's): the day list, the
// calendar, the kick-off scheme box and its grid over one TerminPlanung. The window keeps its own
// handlers and passes them on here.
#include "schedule/wizard/wizard_dates.h"

#include <QVector>

class QComboBox;
class WizardKalender;
namespace widgets {
class Grid;
class ListBox;
} // namespace widgets

class TerminSeite {
public:
    void verbinden(widgets::ListBox* liste, WizardKalender* kalender, QComboBox* zeit, widgets::Grid* grid,
                   TerminPlanung* termine);

    // Without the table of kick-off schemes (Anstoss.DB) a message says so; true when it is there.
    static bool anstossPruefen();

    // The grid of the kick-off windows: a heading row and eight rows.
    static void gridBauen(widgets::Grid* grid);

    // The first visit fills the scheme box ("< keine >" and the rows of Anstoss.DB; without the
    // table a message says so) and answers true; later visits keep the box and answer false.
    bool schemataLaden();
    // The scheme chosen in the box (0: none) applied to the lines; nothing when the box has no such
    // entry (then false).
    bool schemaWaehlen(int index);
    const AnstossSchema& schema(int index) const { return m_schemata[index - 1]; }

    void listeZeigen(int auswahl = -1);
    void gridZeigen();

    void kalenderGeklickt(const QDate& datum);
    void zeileGeklickt(int index);
    void zeileDoppelt(int index);

private:
    widgets::ListBox* m_liste = nullptr;
    WizardKalender* m_kalender = nullptr;
    QComboBox* m_zeit = nullptr;
    widgets::Grid* m_grid = nullptr;
    TerminPlanung* m_termine = nullptr;
    bool m_geladen = false;
    QVector<AnstossSchema> m_schemata; // the rows of Anstoss.DB, in table order
};
