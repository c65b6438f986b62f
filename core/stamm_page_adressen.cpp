// The Adressen page of the master-data editor (StammSeite 5). Its controls are not built yet: the
// page shows its heading, and the editor's frame (moving, new rows, deleting, the overview) works
// on its table. This file is replaced when the page is built.
#include "core/stamm_datmod.h"
#include "core/stamm_page.h"
#include "platform/db/table.h"

namespace {
class AdressenSeite : public StammPage {
public:
    AdressenSeite(TStammStart* editor, TStammDatMod* dm)
        : StammPage(editor, dm, 5, dm->TAdressen, QStringLiteral("A d r e s s e n")) {
        UeberblickBauen(448, 336,
                        {{QStringLiteral("AdrName"), QStringLiteral("Name"), 149},
                         {QStringLiteral("AdrVorname"), QStringLiteral("Vorname"), 135}});
    }
    QString ueberHint() const override { return QStringLiteral("Übersicht Adressen"); }
};
} // namespace

StammPage* AdressenSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    return new AdressenSeite(editor, dm);
}
