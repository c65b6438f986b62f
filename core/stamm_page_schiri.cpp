// The Schiri page of the master-data editor (StammSeite 3). Its controls are not built yet: the
// page shows its heading, and the editor's frame (moving, new rows, deleting, the overview) works
// on its table. This file is replaced when the page is built.
#include "core/stamm_datmod.h"
#include "core/stamm_page.h"
#include "platform/db/table.h"

namespace {
class SchiriSeite : public StammPage {
public:
    SchiriSeite(TStammStart* editor, TStammDatMod* dm)
        : StammPage(editor, dm, 3, dm->TSchiri, QStringLiteral("S c h i e d s r i c h t e r")) {
        UeberblickBauen(436, 348,
                        {{QStringLiteral("SRNummer"), QStringLiteral("Nummer"), 104},
                         {QStringLiteral("SRName"), QStringLiteral("Name"), 88},
                         {QStringLiteral("SRVorname"), QStringLiteral("Vorname"), 112}});
    }
    QString ueberHint() const override { return QStringLiteral("Übersicht Schiedsrichter"); }
    void Neu() override {
        table()->append();
        table()->setBool(QStringLiteral("SRAktiv"), true);
        table()->setInt(QStringLiteral("SREhrung"), 0);
    }
};
} // namespace

StammPage* SchiriSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    return new SchiriSeite(editor, dm);
}
