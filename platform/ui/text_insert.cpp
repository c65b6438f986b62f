/*
 * Holds one global pointer to the insert target; each set replaces the last.
 */
#include "platform/ui/text_insert.h"

namespace ui {

namespace {
TextInsertTarget* g_target = nullptr;
} // namespace

void setTextInsertTarget(TextInsertTarget* target) {
    g_target = target;
}

TextInsertTarget* textInsertTarget() {
    return g_target;
}

} // namespace ui
