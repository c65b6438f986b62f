// The Platz page of the master-data editor (StammSeite 4). Its controls are not built yet: the
// page shows its heading, and the editor's frame (moving, new rows, deleting, the overview) works
// on its table. This file is replaced when the page is built.
#include "core/stamm_datmod.h"
#include "core/stamm_page.h"
#include "platform/db/table.h"

namespace {
class PlatzSeite : public StammPage {
public:
    PlatzSeite(TStammStart* editor, TStammDatMod* dm)
        : StammPage(editor, dm, 4, dm->TPlatz, QStringLiteral("P l ä t z e")) {
        UeberblickBauen(599, 185, {{QStringLiteral("PlBezeichnung"), QStringLiteral("Platz"), 0}});
    }
    QString ueberHint() const override { return QStringLiteral("Übersicht Plätze"); }
};
} // namespace

StammPage* PlatzSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    return new PlatzSeite(editor, dm);
}
