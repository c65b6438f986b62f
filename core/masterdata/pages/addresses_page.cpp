/*
 * Shows one row of the address table and keeps club, district and association in step. The fields
 * are tied to the row through the binder; when a club or district has been picked, AdressAnzeige
 * writes the input to the row, takes the district from the club and then the association from the
 * district. The three choosers read tables of the shared data module, and these lookups move the
 * cursors of two of them. F7 in the club chooser removes the club again.
 */
#include "core/masterdata/pages/addresses_page.h"

#include "core/masterdata/pages/page_fields.h"
#include "core/masterdata/data_module.h"
#include "core/masterdata/lookup_box.h"
#include "core/masterdata/masterdata_window.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>

using stamm2::feld;

AdressenSeite::AdressenSeite(TStammStart* editor, TStammDatMod* dm)
    : StammPage(editor, dm, 5, dm->TAdressen, QStringLiteral("A d r e s s e n")) {
    // Comes before the fields, since feld() and the choosers below bind through it.
    binder = new widgets::FieldBinder(table(), this);
    LeerBeiNeu(binder);
    QWidget* b = body();
    auto* grid = new QGridLayout(b);

    auto* an = new QGroupBox(QStringLiteral("Anschrift"), b);
    auto* af = new QFormLayout(an);
    cmbAdrAnrede = stamm2::anrede(binder, an, QStringLiteral("AdrAnrede"));
    af->addRow(QStringLiteral("Anrede"), cmbAdrAnrede);
    edAdrName = feld(binder, an, QStringLiteral("AdrName"));
    af->addRow(QStringLiteral("Name"), edAdrName);
    af->addRow(QStringLiteral("Vorname"), feld(binder, an, QStringLiteral("AdrVorname")));
    af->addRow(QStringLiteral("Straße"), feld(binder, an, QStringLiteral("AdrStrasse")));
    auto* ort = new QHBoxLayout;
    ort->addWidget(feld(binder, an, QStringLiteral("AdrPLZ")), 1);
    ort->addWidget(feld(binder, an, QStringLiteral("AdrOrt")), 3);
    af->addRow(QStringLiteral("PLZ / Ort"), ort);
    af->addRow(QStringLiteral("Telefon privat"), feld(binder, an, QStringLiteral("AdrTelPriv")));
    af->addRow(QStringLiteral("Telefon geschäftlich"), feld(binder, an, QStringLiteral("AdrTelGesch")));
    af->addRow(QStringLiteral("Telefax"), feld(binder, an, QStringLiteral("AdrTelFax")));
    af->addRow(QStringLiteral("Mobiltelefon"), feld(binder, an, QStringLiteral("AdrTelMobil")));
    af->addRow(QStringLiteral("E-Mail"), feld(binder, an, QStringLiteral("AdrEMail")));
    af->addRow(QStringLiteral("Funktion"), feld(binder, an, QStringLiteral("AdrFunktion")));
    af->addRow(QStringLiteral("Bemerkung"), feld(binder, an, QStringLiteral("AdrBemerk")));
    // Spans three grid rows, so the address stands beside the club, company and bank boxes in rows
    // 0 to 2.
    grid->addWidget(an, 0, 0, 3, 1);

    auto* ve = new QGroupBox(QStringLiteral("Verein"), b);
    auto* vf = new QFormLayout(ve);
    // Lists club names, while AdrVerein receives the club's number; 0 stands for no club. District
    // and association work the same way with their own keys.
    lcbVerein = new StammLookup(dm->TVereine, QStringLiteral("VLfdNr"), QStringLiteral("VereinName"), ve);
    lcbVerein->setObjectName(QStringLiteral("lcbAdrVerein"));
    binder->bind(lcbVerein, QStringLiteral("AdrVerein"));
    lcbKreis = new StammLookup(dm->TKreis, QStringLiteral("KrLfdNr"), QStringLiteral("Name"), ve);
    lcbKreis->setObjectName(QStringLiteral("lcbAdrKreis"));
    binder->bind(lcbKreis, QStringLiteral("AdrKreis"));
    lcbVerband = new StammLookup(dm->TVerband, QStringLiteral("VerbLfdNr"), QStringLiteral("VERBAND"), ve);
    lcbVerband->setObjectName(QStringLiteral("lcbAdrVerband"));
    binder->bind(lcbVerband, QStringLiteral("AdrVerband"));
    vf->addRow(QStringLiteral("Verein"), lcbVerein);
    vf->addRow(QStringLiteral("Kreis"), lcbKreis);
    vf->addRow(QStringLiteral("Verband"), lcbVerband);
    grid->addWidget(ve, 0, 1);

    auto* fi = new QGroupBox(QStringLiteral("Firma"), b);
    auto* ff = new QFormLayout(fi);
    ff->addRow(QStringLiteral("Firma1"), feld(binder, fi, QStringLiteral("AdrFirma1")));
    ff->addRow(QStringLiteral("Firma 2"), feld(binder, fi, QStringLiteral("AdrFirma2")));
    ff->addRow(QStringLiteral("Abteilung"), feld(binder, fi, QStringLiteral("AdrAbteilung")));
    grid->addWidget(fi, 1, 1);

    auto* ba = new QGroupBox(QStringLiteral("Bankverbindung"), b);
    auto* bf = new QFormLayout(ba);
    bf->addRow(QStringLiteral("Konto"), feld(binder, ba, QStringLiteral("AdrKonto")));
    bf->addRow(QStringLiteral("Bankleitzahl"), feld(binder, ba, QStringLiteral("AdrBankleitzahl")));
    bf->addRow(QStringLiteral("Bank"), feld(binder, ba, QStringLiteral("AdrBank")));
    grid->addWidget(ba, 2, 1);

    UeberblickBauen(448, 336,
                    {{QStringLiteral("AdrName"), QStringLiteral("Name"), 149},
                     {QStringLiteral("AdrVorname"), QStringLiteral("Vorname"), 135}});

    // Only the club chooser is filtered, so F7 has no special effect on district or association.
    lcbVerein->installEventFilter(this);
    // The association chooser is not connected: it is the end of the chain and nothing is derived
    // from it.
    connect(lcbVerein, &StammLookup::closedUp, this, &AdressenSeite::AdressAnzeige);
    connect(lcbKreis, &StammLookup::closedUp, this, &AdressenSeite::AdressAnzeige);
}

// Shows the F7 hint in panel 0 while the club chooser has the focus. Focus events still go on to
// the base class; only the F7 key press is used up here.
bool AdressenSeite::eventFilter(QObject* o, QEvent* e) {
    if (o == lcbVerein) {
        if (e->type() == QEvent::FocusIn)
            editor()->setStatus(0, QStringLiteral("F7-Taste löscht den Eintrag!"));
        else if (e->type() == QEvent::FocusOut)
            editor()->setStatus(0, QString());
        else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F7) {
            db::Table* t = table();
            t->edit();
            binder->write(); // a club just chosen goes first, so the clearing holds
            // Only the club is cleared. District and association keep their values, as
            // AdressAnzeige is not called.
            t->setInt(QStringLiteral("AdrVerein"), 0);
            return true;
        }
    }
    return StammPage::eventFilter(o, e);
}

// Works down from club to district to association. With club 12 whose VKreis is 3, and district 3
// whose Verband is 2, the row gets AdrKreis 3 and AdrVerband 2. A club that is set and found wins
// over a district picked by hand; without a club, the picked district decides the association.
void AdressenSeite::AdressAnzeige() {
    db::Table* t = table();
    // An empty table gets no row from merely being shown (it would be stored as a blank address).
    if (!t->isOpen() || (t->state() == db::Table::Browse && t->recordCount() == 0)) return;
    t->edit();
    // Brings the chooser's new value into the row first; the lines below read the row and would
    // otherwise work with the previous club or district.
    binder->write();
    if (const int verein = t->asInt(QStringLiteral("AdrVerein")); verein > 0) {
        db::Table* v = dm()->TVereine;
        // findKey searches by the active index, so the number index is set for the search and the
        // name index afterwards. This is the same table lcbVerein lists, and its cursor stays on
        // the club found. An unknown number leaves the district as it was.
        v->setIndex(QStringLiteral("IdxLfdNr"));
        if (v->findKey({verein})) t->setInt(QStringLiteral("AdrKreis"), v->asInt(QStringLiteral("VKreis")));
        v->setIndex(QStringLiteral("IdxVereinname"));
    }
    // Read again from the row because the club step may just have changed it. With 0 the
    // association keeps its value.
    if (const int kreis = t->asInt(QStringLiteral("AdrKreis")); kreis >= 1) {
        db::Table* k = dm()->TKreis;
        k->setIndex(QStringLiteral("IdxLfdNr"));
        if (k->findKey({kreis})) t->setInt(QStringLiteral("AdrVerband"), k->asInt(QStringLiteral("Verband")));
        k->setIndex(QStringLiteral("IdxName"));
    }
}

// Stores nothing itself, so a pending change has to be dealt with before the call. The focus moves
// while the old row is still current.
void AdressenSeite::Neu() {
    cmbAdrAnrede->setFocus();
    table()->append();
}

// Closing the table would write a row still being edited, so one without a name is cancelled
// first. Only the name decides; other filled fields do not save the row. A second call finds the
// table closed and does nothing.
void AdressenSeite::Schliessen() {
    db::Table* t = table();
    if (!t->isOpen()) return;
    if ((t->state() == db::Table::Insert || t->state() == db::Table::Edit) && edAdrName->text().isEmpty())
        t->cancel();
    t->close();
}

// Hands the page out as a StammPage, so the caller needs no knowledge of AdressenSeite.
StammPage* AdressenSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    return new AdressenSeite(editor, dm);
}
