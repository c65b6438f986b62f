// Print cases of fair play, registration lists and appearances for the print guard.
#include "tests/shell/report_layout_data.h"

namespace guard {

void spielerlistenFaelle(QHash<QString, Druck>& d) {
    Q_UNUSED(d);
}

} // namespace guard
