#pragma once
// Report rows and goal rows for the ranking and goal-statistics tests, written straight into the
// tables of the current program folder (tests/support/report_fixture.h for players).
#include "platform/report/render_model.h"

#include <QString>

class QWidget;

namespace testsupport {

// One player's row of one match report (Bericht.DB).
struct ReportRow {
    int spielNr = 1;
    int spieler = 0;     // master player number
    int vereinStaff = 0; // the club's position
    bool eingesetzt = true;
    bool eingewechselt = false, ausgewechselt = false;
    bool gelb = false, gelbRot = false, rot = false, zeit = false;
    int tore = 0;
    int minuten = 90;
    int vorarbeit = 0;
};
void reportRow(int planId, const ReportRow& r);

// One goal (Torschuetzen.DB); returns its LfdNr.
struct GoalRow {
    int spielNr = 1;
    int spieler = 0;     // scorer's master number, 0 none
    int vereinStaff = 0; // scorer's club position
    bool heim = true;    // the scorer's club is the home club
    int minute = 0;
    int torart = 0;
    bool eigentor = false;
    int vorarbeit = 0;
};
int goalRow(int planId, const GoalRow& g);

// The match number of the match of day `day` between home and away (0 when there is none).
int matchNumber(int planId, int day, int home, int away);

// For looking at what a test made: when ZELTRA_LOOK names a folder, the window's grab is saved
// there as <name>.png and the document printed to <name>.pdf; otherwise nothing happens.
void saveLook(const QString& name, QWidget* window);
void saveLook(const QString& name, const report::Document& doc);

// A league with goals for the goal statistics and goal list tests; returns its PlanID.
// The goals of TSV Adler (club 1) in "Kreisliga A" 2026/2027, shared by the goal statistics and
// goal list tests:
//   day 1, TSV Adler - FC Zeppelin: Müller 15 (Kopfball), 16 (a type added by the user), 16
//     (goal type 9, unknown) and one without minute; Zorn 93; an own goal of Zorn in minute 44;
//     a goal in minute 50 by a player outside the register
//   day 2, SV Mitte - TSV Adler: Berger 1, an own goal of Berger in minute 60, Nullmeier 30
//   day 3, FC Zeppelin - TSV Adler: Müller 120
//   day 4, FC Zeppelin - SV Mitte: a goal in minute 10 that does not concern Adler
int goalLeague();

} // namespace testsupport
