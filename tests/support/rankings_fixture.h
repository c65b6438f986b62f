#pragma once
// Report rows and goal rows for the ranking and goal-statistics tests, written straight into the
// tables of the current program folder (tests/support/report_fixture.h for players).
#include <QString>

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

} // namespace testsupport
