#pragma once
// Large data sets for the benchmarks.

namespace testsupport {
// Ten seasons in the current program folder: 50 leagues of 16 clubs (12 000 matches with
// standings) and 360 000 match-report rows. Returns the PlanID of the last league.
int buildTenSeasons();
// `seasons` seasons of five leagues of 16 clubs each, with standings and 30 match-report rows per
// match. Returns the PlanID of the last league.
int buildSeasons(int seasons);
} // namespace testsupport
