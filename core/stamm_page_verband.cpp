// The Verband page of the master-data editor (StammSeite 6). Its controls are not built yet: the
// page shows its heading, and the editor's frame (moving, new rows, deleting, the overview) works
// on its table. This file is replaced when the page is built.
#include "core/stamm_datmod.h"
#include "core/stamm_page.h"
#include "platform/db/table.h"

namespace {
class VerbandSeite : public StammPage {
public:
    VerbandSeite(TStammStart* editor, TStammDatMod* dm)
        : StammPage(editor, dm, 6, dm->TVerband, QStringLiteral("V e r b ä n d e")) {
        UeberblickBauen(476, 308, {{QStringLiteral("VERBAND"), QStringLiteral("VERBAND"), 0}});
    }
    QString ueberHint() const override { return QStringLiteral("Übersicht Verbände"); }
};
} // namespace

StammPage* VerbandSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    return new VerbandSeite(editor, dm);
}
