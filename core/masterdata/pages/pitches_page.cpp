// The pitches page of the master-data editor (StammSeite 4): a pitch with its home club, its
// address and a contact person. Its club lookup runs no cascade.
#include "core/masterdata/pages/page_fields.h"
#include "core/masterdata/data_module.h"
#include "core/masterdata/lookup_box.h"
#include "core/masterdata/pages/page.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

using stamm2::feld;

namespace {
// Apart from Neu and the overview hint the page relies on the defaults of StammPage: storing,
// moving, searching and grid clicks all act directly on TPlatz.
class PlatzSeite : public StammPage {
public:
    PlatzSeite(TStammStart* editor, TStammDatMod* dm)
        : StammPage(editor, dm, 4, dm->TPlatz, QStringLiteral("P l ä t z e")) {
        // The binder has to exist before the first feld call, since feld asks its table for the
        // field length and binds the new box to it.
        binder = new widgets::FieldBinder(table(), this);
        LeerBeiNeu(binder);
        QWidget* b = body();
        auto* grid = new QGridLayout(b);
        auto* kopf = new QFormLayout;
        edPlNummer = feld(binder, b, QStringLiteral("PlNummer"));
        kopf->addRow(QStringLiteral("Platznummer"), edPlNummer);
        // The explicit name replaces the default, which would be edPlBezeichnung.
        kopf->addRow(QStringLiteral("Bezeichnung"),
                     feld(binder, b, QStringLiteral("PlBezeichnung"), QStringLiteral("edPlName")));
        auto* verein =
            new StammLookup(dm->TVereine, QStringLiteral("VLfdNr"), QStringLiteral("VereinName"), b);
        verein->setObjectName(QStringLiteral("lcbPlVerein"));
        binder->bind(verein, QStringLiteral("PlVerein"));
        kopf->addRow(QStringLiteral("Verein"), verein);
        grid->addLayout(kopf, 0, 0, 1, 2);

        // These boxes are bound to the pitch's own fields, so the address is stored with the pitch
        // and not read from the chosen club's row.
        auto* an = new QGroupBox(QStringLiteral("Vereinsanschrift"), b);
        auto* af = new QFormLayout(an);
        af->addRow(QStringLiteral("Straße"), feld(binder, an, QStringLiteral("PlStrasse")));
        auto* ort = new QHBoxLayout;
        // Spare width is shared 1 to 3: of 400 pixels the postcode gets about 100 and the town
        // about 300.
        ort->addWidget(feld(binder, an, QStringLiteral("PlPLZ")), 1);
        ort->addWidget(feld(binder, an, QStringLiteral("PlOrt")), 3);
        af->addRow(QStringLiteral("PLZ / Ort"), ort);
        grid->addWidget(an, 1, 0, Qt::AlignTop);

        auto* ap = new QGroupBox(QStringLiteral("Ansprechpartner"), b);
        auto* pf = new QFormLayout(ap);
        pf->addRow(QStringLiteral("Name"), feld(binder, ap, QStringLiteral("PlAName")));
        pf->addRow(QStringLiteral("Vorname"), feld(binder, ap, QStringLiteral("PlAVorname")));
        pf->addRow(QStringLiteral("Straße"), feld(binder, ap, QStringLiteral("PlAStrasse")));
        auto* aort = new QHBoxLayout;
        aort->addWidget(feld(binder, ap, QStringLiteral("PlAPLZ")), 1);
        aort->addWidget(feld(binder, ap, QStringLiteral("PlAOrt")), 3);
        pf->addRow(QStringLiteral("PLZ / Ort"), aort);
        pf->addRow(QStringLiteral("Telefon privat"), feld(binder, ap, QStringLiteral("PlATelPriv")));
        pf->addRow(QStringLiteral("Telefon geschäftlich"), feld(binder, ap, QStringLiteral("PlATelGesch")));
        pf->addRow(QStringLiteral("Telefax"), feld(binder, ap, QStringLiteral("PlATelFax")));
        pf->addRow(QStringLiteral("Mobiltelefon"), feld(binder, ap, QStringLiteral("PlATelMobil")));
        pf->addRow(QStringLiteral("E-Mail"), feld(binder, ap, QStringLiteral("PlEMail")));
        grid->addWidget(ap, 1, 1);
        // Row 2 is empty and takes the spare height, which keeps the groups at the top.
        grid->setRowStretch(2, 1);
        // Width 0 sets no column width; as the last column it stretches over the 185 pixel panel
        // anyway.
        UeberblickBauen(599, 185, {{QStringLiteral("PlBezeichnung"), QStringLiteral("Platz"), 0}});
    }
    QString ueberHint() const override { return QStringLiteral("Übersicht Plätze"); }
    void Neu() override {
        // The focus moves before the append, so the box being left loses it while the old row is
        // still current.
        edPlNummer->setFocus();
        table()->append();
    }

private:
    widgets::FieldBinder* binder;
    // Kept as a member because Neu needs it as focus target.
    QLineEdit* edPlNummer;
};
} // namespace

StammPage* PlatzSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    // The page is created without a parent widget, so the caller has to place it in one or delete
    // it.
    return new PlatzSeite(editor, dm);
}
