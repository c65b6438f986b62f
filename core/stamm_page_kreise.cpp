// The Kreise page of the master-data editor (StammSeite 7). Its controls are not built yet: the
// page shows its heading, and the editor's frame (moving, new rows, deleting, the overview) works
// on its table. This file is replaced when the page is built.
#include "core/stamm_datmod.h"
#include "core/stamm_page.h"
#include "platform/db/table.h"

namespace {
class KreiseSeite : public StammPage {
public:
    KreiseSeite(TStammStart* editor, TStammDatMod* dm)
        : StammPage(editor, dm, 7, dm->TKreis, QStringLiteral("K r e i s e")) {
        UeberblickBauen(476, 308,
                        {{QStringLiteral("Nummer"), QStringLiteral("Nummer"), 55},
                         {QStringLiteral("Name"), QStringLiteral("Name"), 230}});
    }
    QString ueberHint() const override { return QStringLiteral("Übersicht Kreise"); }
    bool leertStatus() const override { return false; }
    void Neu() override {
        table()->append();
        table()->setInt(QStringLiteral("Verband"), 0);
    }
};
} // namespace

StammPage* KreiseSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    return new KreiseSeite(editor, dm);
}
