// The Anstoss page of the master-data editor (StammSeite 9). Its controls are not built yet: the
// page shows its heading, and the editor's frame (moving, new rows, deleting, the overview) works
// on its table. This file is replaced when the page is built.
#include "core/stamm_datmod.h"
#include "core/stamm_page.h"
#include "platform/db/table.h"

namespace {
class AnstossSeite : public StammPage {
public:
    AnstossSeite(TStammStart* editor, TStammDatMod* dm)
        : StammPage(editor, dm, 9, dm->TAnstoss, QStringLiteral("A n s t o ß z e i t e n")) {}
    bool leertStatus() const override { return false; }
    int hilfeNr() const override { return 14; }
    QString neuHint() const override { return QStringLiteral("neue Kategorie"); }
    int anzahl() const override { return -1; }
    bool bewegt() const override { return false; }
};
} // namespace

StammPage* AnstossSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    return new AnstossSeite(editor, dm);
}
