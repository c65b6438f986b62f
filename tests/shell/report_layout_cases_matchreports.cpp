// Print cases of match reports, cup and other matches for the print guard.
#include "tests/shell/report_layout_data.h"

namespace guard {

void spielberichtFaelle(QHash<QString, Druck>& d) {
    Q_UNUSED(d);
}

} // namespace guard
