/*
 * Sends the print button to a direct print or to the print panel, depending on the current page,
 * and opens the label window modally.
 */
#include "core/masterdata/print_buttons.h"

#include "core/masterdata/data_module.h"
#include "core/masterdata/labels_window.h"
#include "core/masterdata/masterdata_print.h"
#include "core/masterdata/masterdata_window.h"
#include "platform/ui/runner.h"

void StammDruckClick(TStammStart* editor) {
    switch (StammSeite) {
    case 5:
    case 6:
    case 7:
    case 9:
        stammdruck::Direkt(StammSeite, editor);
        return;
    default:
        break;
    }
    // The panel is a child of the editor, so later clicks find and reuse it.
    auto* panel = editor->findChild<StammDruckPanel*>();
    if (!panel) panel = new StammDruckPanel(editor);
    panel->Oeffnen();
}

void StammEtikettenClick(TStammStart* editor) {
    ui::runModal<TStammEtikett>(editor, editor);
}
