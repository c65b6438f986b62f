// The associations page of the master-data editor (StammSeite 6).
#include "core/masterdata/pages/page_fields.h"
#include "core/masterdata/data_module.h"
#include "core/masterdata/lookup_box.h"
#include "core/masterdata/pages/page.h"

#include <QFormLayout>
#include <QHBoxLayout>

using stamm2::feld;

namespace {
// Shows one record of TVerband, with a single FieldBinder linking each box to the column named
// beside it. The page keeps a pointer only to the name box, since Neu() has to put the focus
// there; the other boxes are reached through the binder alone.
class VerbandSeite : public StammPage {
public:
    VerbandSeite(TStammStart* editor, TStammDatMod* dm)
        : StammPage(editor, dm, 6, dm->TVerband, QStringLiteral("V e r b ä n d e")) {
        auto* binder = new widgets::FieldBinder(table(), this);
        LeerBeiNeu(binder);
        QWidget* b = body();
        auto* f = new QFormLayout(b);
        edVerband = feld(binder, b, QStringLiteral("VERBAND"));
        f->addRow(QStringLiteral("Verband"), edVerband);
        f->addRow(QStringLiteral("Straße"), feld(binder, b, QStringLiteral("STRASSE")));
        auto* ort = new QHBoxLayout;
        ort->addWidget(feld(binder, b, QStringLiteral("PLZ")), 1);
        // The stretch factors 1 and 3 share the row between postcode and town: of 400 spare pixels
        // about 100 go to PLZ and 300 to ORT.
        ort->addWidget(feld(binder, b, QStringLiteral("ORT")), 3);
        f->addRow(QStringLiteral("PLZ / Ort"), ort);
        f->addRow(QStringLiteral("Telefon"), feld(binder, b, QStringLiteral("TELEFON")));
        f->addRow(QStringLiteral("Telefax"), feld(binder, b, QStringLiteral("TELAFAX")));
        f->addRow(QStringLiteral("E-Mail"), feld(binder, b, QStringLiteral("EMail")));
        f->addRow(QStringLiteral("Internet-Adresse"), feld(binder, b, QStringLiteral("Internet")));
        UeberblickBauen(476, 308, {{QStringLiteral("VERBAND"), QStringLiteral("VERBAND"), 0}});
    }
    QString ueberHint() const override { return QStringLiteral("Übersicht Verbände"); }
    void Neu() override {
        // The focus moves before the append, so whatever leaving the previous box sets off still
        // meets the old record, not the new one.
        edVerband->setFocus();
        table()->append();
    }

private:
    QLineEdit* edVerband;
};
} // namespace

// The class sits in an unnamed namespace, so other source files get the page through this function
// and know it only as a StammPage.
StammPage* VerbandSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    return new VerbandSeite(editor, dm);
}
