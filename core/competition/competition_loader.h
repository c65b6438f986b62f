#pragma once
// Loading a competition into the globals of the loaded competition (core/globals.h): one routine
// for the load window, the results entry, the schedule editor and the test fixtures, which always
// sends the change notice.

// How StaffelLaden takes a competition's row of PlanID.DB into the globals. The defaults are
// those of loading a competition from the main window.
struct Ladeart {
    enum class Plantyp {
        LigaOderPokal, // "S" stays "S", any other kind counts as a cup round "P"
        NurLiga,       // always "S": a window that lists leagues only
        Gespeichert,   // the stored first character, as it stands
    };
    Plantyp plantyp = Plantyp::LigaOderPokal;
    bool staffeltypNurLiga = false; // the league kind of a cup round stays empty
    bool platzzahlen = true;        // also the promotion, relegation and play-off counts
    bool initialisieren = false;    // ProgrammInitialisieren after the settings are saved
};

// Loads competition planId into the globals (AktPlanID, AktPlanTyp, AktStaffelTyp, the name,
// season, numbers, rules and, by `art`, the place counts), saves the settings (IniSpeichern),
// runs ProgrammInitialisieren when `art` asks for it, and sends the change notice. Without a row
// nothing changes and the result is false.
bool StaffelLaden(int planId, const Ladeart& art = {});

// Makes planId the loaded competition's number alone and sends the change notice; the other
// globals and the settings stay. 0 unloads through StaffelEntladen().
void GeladeneNummerSetzen(int planId);

// Leaves no competition loaded (AktPlanID 0) and sends the change notice: every unload goes
// through here. `vergessen` also empties the name, season and counts of the loaded competition and
// saves the settings (the competition is gone).
void StaffelEntladen(bool vergessen = false);
