/*
 * Starts printing from the master-data editor: pages 5, 6, 7 and 9 print directly, the others
 * through a panel.
 */
#include "core/stamm_druck.h"

#include "core/stamm_datmod.h"
#include "core/stamm_etikett.h"
#include "core/stamm_print.h"
#include "core/stamm_start.h"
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
    // The panel is a child of the editor, so a later click finds and reopens it.
    auto* panel = editor->findChild<StammDruckPanel*>();
    if (!panel) panel = new StammDruckPanel(editor);
    panel->Oeffnen();
}

void StammEtikettenClick(TStammStart* editor) {
    ui::runModal<TStammEtikett>(editor, editor);
}
