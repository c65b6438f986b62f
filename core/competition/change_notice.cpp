/*
 * Sends the notice through one Melder, created on first use.
 */
#include "core/competition/change_notice.h"

namespace aenderungen {

Melder& melder() {
    static Melder m;
    return m;
}

void geladeneStaffelGeaendert() {
    emit melder().geladeneGeaendert();
}

} // namespace aenderungen
