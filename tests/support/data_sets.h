#pragma once
// Large data sets for the benchmarks.

namespace testsupport {
// Ten seasons in the current program folder: 50 leagues of 16 clubs (12 000 matches with
// standings) and 360 000 match-report rows. Returns the PlanID of the last league.
int buildTenSeasons();
// `seasons` seasons of five leagues of 16 clubs each, with standings and 30 match-report rows per
// match. Returns the PlanID of the last league.
int buildSeasons(int seasons);
// Makes the first club of "Liga 1" one master club in every season and fills what the match report
// stores besides the data set's rows (season, master club, side); fifteen master players of that
// club share its report rows, the ninth scoring in each of his. Returns the master club's number.
int clubInEverySeason();
} // namespace testsupport
