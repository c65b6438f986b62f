// Print cases of player statistics, rankings and the results views for the print guard.
#include "tests/shell/report_layout_data.h"

namespace guard {

void statistikFaelle(QHash<QString, Druck>& d) {
    Q_UNUSED(d);
}

} // namespace guard
