// The districts page of the master-data editor (StammSeite 7): a district belongs to an
// association; its association lookup runs no cascade and its number is not tested.
#include "core/masterdata/pages/page_fields.h"
#include "core/masterdata/data_module.h"
#include "core/masterdata/lookup_box.h"
#include "core/masterdata/pages/page.h"

#include <QFormLayout>
#include <QHBoxLayout>

using stamm2::feld;

namespace {
// Edits the records of TKreis. The Verband chosen here has an effect beyond this page:
// VereineSeite::VereinAnzeige() copies it into each club of the district that it handles.
class KreiseSeite : public StammPage {
public:
    KreiseSeite(TStammStart* editor, TStammDatMod* dm)
        : StammPage(editor, dm, 7, dm->TKreis, QStringLiteral("K r e i s e")) {
        auto* binder = new widgets::FieldBinder(table(), this);
        LeerBeiNeu(binder);
        QWidget* b = body();
        auto* f = new QFormLayout(b);
        edKrNummer = feld(binder, b, QStringLiteral("Nummer"), QStringLiteral("edKrNummer"));
        f->addRow(QStringLiteral("Nummer"), edKrNummer);
        f->addRow(QStringLiteral("Name"),
                  feld(binder, b, QStringLiteral("Name"), QStringLiteral("edKrName")));
        f->addRow(QStringLiteral("Straße"), feld(binder, b, QStringLiteral("Strasse")));
        auto* ort = new QHBoxLayout;
        ort->addWidget(feld(binder, b, QStringLiteral("PLZ")), 1);
        // Postcode and town share the row one to three, as the stretch factors say.
        ort->addWidget(feld(binder, b, QStringLiteral("Ort")), 3);
        f->addRow(QStringLiteral("PLZ / Ort"), ort);
        f->addRow(QStringLiteral("Telefon"), feld(binder, b, QStringLiteral("Telefon")));
        f->addRow(QStringLiteral("Telefax"), feld(binder, b, QStringLiteral("Telefax")));
        f->addRow(QStringLiteral("E-Mail"), feld(binder, b, QStringLiteral("EMail")));
        f->addRow(QStringLiteral("Internet-Adresse"), feld(binder, b, QStringLiteral("Internet")));
        // The lookup offers the associations by name and stores VerbLfdNr in the district. Clubs
        // take over exactly this number as their VVerband, so both lookups must use the same key
        // column. Changing it here does not touch clubs already stored; they follow when
        // VereinAnzeige() next runs for them.
        auto* verband =
            new StammLookup(dm->TVerband, QStringLiteral("VerbLfdNr"), QStringLiteral("VERBAND"), b);
        verband->setObjectName(QStringLiteral("lcbKrVerband"));
        binder->bind(verband, QStringLiteral("Verband"));
        f->addRow(QStringLiteral("Verband"), verband);
        UeberblickBauen(476, 308,
                        {{QStringLiteral("Nummer"), QStringLiteral("Nummer"), 55},
                         {QStringLiteral("Name"), QStringLiteral("Name"), 230}});
    }
    QString ueberHint() const override { return QStringLiteral("Übersicht Kreise"); }
    bool leertStatus() const override { return false; }
    void Neu() override {
        // As the focus moves first, leaving the previous box still happens on the old record.
        edKrNummer->setFocus();
        table()->append();
        // Comes after append() so that it goes to the new row. The district starts with 0 as its
        // association until the user picks one; a club given this district before then gets 0 as
        // well.
        table()->setInt(QStringLiteral("Verband"), 0);
    }

private:
    QLineEdit* edKrNummer;
};
} // namespace

// The only access to the page from other source files, since the class itself is local to this
// one.
StammPage* KreiseSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    return new KreiseSeite(editor, dm);
}
