/*
 * Builds the club form on StammPage and keeps its dependent parts in step with the club record.
 * One FieldBinder links the boxes to the columns of TVereine; the constructor creates and binds
 * the widgets before it connects their signals. Erstellt() opens the table through
 * chkAnzeigeClick(), while showing a record or closing a lookup runs VereinAnzeige(), which
 * derives the association from the district. NeuVorpruefen() and Schliessen() use the table's
 * Insert and Edit states to catch a record without a name, and LoeschenPruefen() refuses clubs
 * that are still referred to.
 */
#include "core/masterdata/pages/clubs_page.h"

#include "core/globals.h"
#include "core/masterdata/data_module.h"
#include "core/masterdata/lookup_box.h"
#include "core/masterdata/masterdata_window.h"
#include "core/shared_routines.h"
#include "platform/db/sql.h"
#include "platform/ui/colors.h"
#include "platform/ui/prompt.h"
#include "platform/ui/window.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/field_binder.h"
#include "platform/widgets/groups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A line edit bound to `field` (the binder holds it to the field's length).
template <class E = widgets::Edit> E* feld(widgets::FieldBinder* b, QWidget* parent, const QString& field) {
    auto* e = new E(parent);
    // The object name comes from the column name, so "Trikot1" gives "edTrikot1". Renaming a
    // column here renames the widget too.
    e->setObjectName(QStringLiteral("ed") + field);
    b->bind(e, field);
    return e;
}

// Makes a salutation box whose text is bound to the field. The caller supplies the choices, so
// that both addresses offer the same list.
QComboBox* anrede(widgets::FieldBinder* b, QWidget* parent, const QString& field,
                  const QStringList& choices) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("cmb") + field);
    c->addItems(choices);
    b->bind(c, field);
    return c;
}
} // namespace

VereineSeite::VereineSeite(TStammStart* editor, TStammDatMod* dm)
    : StammPage(editor, dm, 1, dm->TVereine, QStringLiteral("V e r e i n e")) {
    // Kept as a member because VereinAnzeige() has to write the boxes into the record before it
    // reads the district.
    binder = new widgets::FieldBinder(table(), this);
    LeerBeiNeu(binder);
    QWidget* b = body();
    auto* grid = new QGridLayout(b);

    // A label before its box, with the box as its shortcut's target.
    const auto beschriftet = [&](int row, const QString& text, QWidget* box, int span = 1) {
        auto* l = new QLabel(text, b);
        // The buddy makes the label's & shortcut work: Alt+R in "Vereinsnumme&r" puts the focus
        // into edVNr. Labels without an & simply name their box.
        l->setBuddy(box);
        grid->addWidget(l, row, 0);
        grid->addWidget(box, row, 1, 1, span);
    };
    edVNr = feld<widgets::Edit>(binder, b, QStringLiteral("VNr"));
    edVNr->setObjectName(QStringLiteral("edVNr"));
    edVereinname = feld(binder, b, QStringLiteral("VereinName"));
    // feld() has just named this box "edVereinName" after its column; the name set here has a
    // small n. Object names are case-sensitive, so a findChild() must use this spelling.
    edVereinname->setObjectName(QStringLiteral("edVereinname"));
    QPalette blau = edVereinname->palette();
    blau.setColor(QPalette::Text, Qt::blue);
    edVereinname->setPalette(blau);
    chkAktiv = new QCheckBox(QStringLiteral("Verein aktiv"), b);
    chkAktiv->setObjectName(QStringLiteral("chkAktiv"));
    binder->bind(chkAktiv, QStringLiteral("Aktiv"));
    // The club stores the district's number in VKreis, not its name. VereinAnzeige() uses that
    // number to find the district again.
    lcbKreis = new StammLookup(dm->TKreis, QStringLiteral("KrLfdNr"), QStringLiteral("Name"), b);
    lcbKreis->setObjectName(QStringLiteral("lcbKreis"));
    binder->bind(lcbKreis, QStringLiteral("VKreis"));
    lcbVerband = new StammLookup(dm->TVerband, QStringLiteral("VerbLfdNr"), QStringLiteral("VERBAND"), b);
    lcbVerband->setObjectName(QStringLiteral("lcbVerband"));
    lcbVerband->setMinimumWidth(ui::nameBoxWidth(lcbVerband, 60)); // an association's name of full length
    binder->bind(lcbVerband, QStringLiteral("VVerband"));
    beschriftet(0, QStringLiteral("Vereinsnumme&r"), edVNr);
    // The club's name reaches over the club's address, which begins below it: a name of full
    // length shows whole.
    beschriftet(1, QStringLiteral("Vereins&name"), edVereinname, 2);
    beschriftet(2, QStringLiteral("Trikot &1"), feld(binder, b, QStringLiteral("Trikot1")));
    beschriftet(3, QStringLiteral("Sortierung"), feld(binder, b, QStringLiteral("Sortier")));
    grid->addWidget(chkAktiv, 4, 1);
    beschriftet(5, QStringLiteral("Kreis"), lcbKreis);
    Label127 = new QLabel(QStringLiteral("Dieser Eintrag kann nicht geändert oder gelöscht werden !"), b);
    Label127->setObjectName(QStringLiteral("Label127"));
    Label127->setWordWrap(true);
    // Wrapped within the column, so that the columns stand still when it shows.
    Label127->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label127->hide();
    grid->addWidget(Label127, 6, 0, 1, 2);
    chkAnzeige = new widgets::RadioGroup(
        QString(), {QStringLiteral("nur aktive Vereine anzeigen"), QStringLiteral("alle Vereine anzeigen")},
        b);
    chkAnzeige->setObjectName(QStringLiteral("chkAnzeige"));
    chkAnzeige->setColumns(1); // each choice on its own line, whole
    // Chosen before the signal is connected further down, so it cannot start chkAnzeigeClick()
    // while the page is still being built. The first load comes from Erstellt().
    chkAnzeige->setItemIndex(0);
    grid->addWidget(chkAnzeige, 7, 0, 1, 2);
    // Row 8 takes the spare height, which keeps the boxes at the top, and columns 2 and 3 share
    // the spare width equally between the two addresses.
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);

    // The empty first entry allows an address without a salutation.
    const QStringList anreden{QString(), QStringLiteral("Herr"), QStringLiteral("Frau"),
                              QStringLiteral("Firma")};
    auto* va = new QGroupBox(QStringLiteral("Vereinsanschrift"), b);
    auto* vf = new QFormLayout(va);
    vf->addRow(QStringLiteral("Anrede"), anrede(binder, va, QStringLiteral("VAnrede"), anreden));
    vf->addRow(QStringLiteral("Name"), feld(binder, va, QStringLiteral("VName")));
    vf->addRow(QStringLiteral("Vorname"), feld(binder, va, QStringLiteral("VVorname")));
    vf->addRow(QStringLiteral("Straße"), feld(binder, va, QStringLiteral("VStrasse")));
    auto* vort = new QHBoxLayout;
    vort->addWidget(feld(binder, va, QStringLiteral("VPLZ")), 1);
    vort->addWidget(feld(binder, va, QStringLiteral("VOrt")), 3);
    vf->addRow(QStringLiteral("Postleitzahl / Ort"), vort);
    vf->addRow(QStringLiteral("Telefon Verein"), feld(binder, va, QStringLiteral("VTelClub")));
    vf->addRow(QStringLiteral("Telefon Clubheim"), feld(binder, va, QStringLiteral("VTelClubHeim")));
    vf->addRow(QStringLiteral("Telefon privat"), feld(binder, va, QStringLiteral("VTelPriv")));
    vf->addRow(QStringLiteral("Telefon geschäftlich"), feld(binder, va, QStringLiteral("VTelGesch")));
    vf->addRow(QStringLiteral("Mobiltelefon"), feld(binder, va, QStringLiteral("VTelMobil")));
    vf->addRow(QStringLiteral("Telefax"), feld(binder, va, QStringLiteral("VTelFax")));
    vf->addRow(QStringLiteral("E-Mail"), feld(binder, va, QStringLiteral("VEMail")));
    // Starts in row 2 because the name box fills columns 1 and 2 of row 1. Seven rows from there
    // reach row 8, where the neighbouring address, nine rows from row 0, ends as well; row 9 stays
    // free for the association.
    grid->addWidget(va, 2, 2, 7, 1);

    auto* pa = new QGroupBox(b);
    auto* pl = new QVBoxLayout(pa);
    // This label stands in for the title of the group box, so that cmbAnschriftTextClick() can
    // change the heading.
    lblAnschriftText = new QLabel(QStringLiteral("Spielausschuss / Abteilungsleiter"), pa);
    lblAnschriftText->setObjectName(QStringLiteral("lblAnschriftText"));
    lblAnschriftText->setFrameShape(QFrame::Panel);
    pl->addWidget(lblAnschriftText);
    auto* pf = new QFormLayout;
    pf->addRow(QStringLiteral("Anrede"), anrede(binder, pa, QStringLiteral("PAnrede"), anreden));
    pf->addRow(QStringLiteral("Name"), feld(binder, pa, QStringLiteral("PName")));
    pf->addRow(QStringLiteral("Vorname"), feld(binder, pa, QStringLiteral("PVorname")));
    pf->addRow(QStringLiteral("Straße"), feld(binder, pa, QStringLiteral("PStrasse")));
    auto* port = new QHBoxLayout;
    port->addWidget(feld(binder, pa, QStringLiteral("PPLZ")), 1);
    port->addWidget(feld(binder, pa, QStringLiteral("POrt")), 3);
    pf->addRow(QStringLiteral("Postleitzahl / Ort"), port);
    pf->addRow(QStringLiteral("Funktion"), feld(binder, pa, QStringLiteral("PFunktion")));
    pf->addRow(QStringLiteral("Funktion seit"), feld(binder, pa, QStringLiteral("PFunktionSeit")));
    pf->addRow(QStringLiteral("Telefon privat"), feld(binder, pa, QStringLiteral("PTelPriv")));
    pf->addRow(QStringLiteral("Telefon geschäftlich"), feld(binder, pa, QStringLiteral("PTelGesch")));
    pf->addRow(QStringLiteral("Mobiltelefon"), feld(binder, pa, QStringLiteral("PTelMobil")));
    pf->addRow(QStringLiteral("Telefax"), feld(binder, pa, QStringLiteral("PTelFax")));
    pf->addRow(QStringLiteral("EMail"), feld(binder, pa, QStringLiteral("PEMail")));
    pl->addLayout(pf);
    // Not bound to a column: choosing another entry changes the heading, while the boxes above
    // keep showing the same P columns of the record.
    cmbAnschriftText = new QComboBox(pa);
    cmbAnschriftText->setObjectName(QStringLiteral("cmbAnschriftText"));
    cmbAnschriftText->addItems(
        {QStringLiteral("Spielausschuss / Abteilungsleiter"), QStringLiteral("Jugendleiter / Betreuer")});
    pl->addWidget(cmbAnschriftText);
    grid->addWidget(pa, 0, 3, 9, 1);
    // The association below the columns: its name of full length needs more than one of them.
    auto* verband = new QHBoxLayout;
    verband->addWidget(new QLabel(QStringLiteral("Verband"), b));
    verband->addWidget(lcbVerband);
    verband->addStretch(1);
    grid->addLayout(verband, 9, 0, 1, 4);

    // Wide enough for club names of full length.
    UeberblickBauen(550, 233, {{QStringLiteral("Vereinname"), QStringLiteral("Verein"), 0}});

    connect(edVNr, &QLineEdit::textChanged, this, &VereineSeite::edVNrChange);
    connect(edVNr, &widgets::Edit::exited, this, &VereineSeite::edVNrExit);
    connect(edVereinname, &QLineEdit::textChanged, this, &VereineSeite::edVereinnameChange);
    // activated comes only from a choice by the user, so filling the box or setting its index in
    // code does not run the slot.
    connect(cmbAnschriftText, &QComboBox::activated, this, &VereineSeite::cmbAnschriftTextClick);
    connect(chkAnzeige, &widgets::RadioGroup::changed, this, &VereineSeite::chkAnzeigeClick);
    // Both lookups lead to the same slot. An association picked by hand is therefore replaced at
    // once if the club has a district that can be found.
    connect(lcbKreis, &StammLookup::closedUp, this, &VereineSeite::VereinAnzeige);
    connect(lcbVerband, &StammLookup::closedUp, this, &VereineSeite::VereinAnzeige);
    // No textChanged has reached these slots yet, so both are called once to give the still empty
    // boxes their colours and to settle Label127.
    edVNrChange();
    edVereinnameChange();
}

// Reloads the clubs for the chosen filter. Index and filter are set while the table is closed and
// take effect with open(). Afterwards the first club is current, not the one shown before, and the
// status bar gets the new count.
void VereineSeite::chkAnzeigeClick() {
    db::Table* t = table();
    t->close();
    t->setIndex(QStringLiteral("IdxVereinname"));
    // Entry 1 is "alle Vereine anzeigen" and passes an empty filter list; any other index limits
    // the table to active clubs.
    t->setFilter(chkAnzeige->itemIndex() == 1 ? QList<db::Filter>{} : TStammDatMod::nurAktiveVereine());
    t->open();
    t->first();
    editor()->setStatus(3, QString::number(t->recordCount()) + QStringLiteral(" Datensätze"));
}

// Marks a missing club number in yellow, but only as advice: nothing is refused here. Blanks count
// as missing, because the text is trimmed first.
void VereineSeite::edVNrChange() {
    const bool leer = edVNr->text().trimmed().isEmpty();
    QPalette p = edVNr->palette();
    p.setColor(QPalette::Base, leer ? ui::color(ui::clYellow) : palette().color(QPalette::Base));
    p.setColor(QPalette::Text, leer ? QColor(Qt::white) : QColor(Qt::black));
    edVNr->setPalette(p);
    // The status bar belongs to the editor and is shared by its pages, so this box writes there
    // only while page 1 is the current one. With a number present the empty text removes the
    // advice again.
    if (StammSeite == 1)
        editor()->setStatus(
            0,
            leer ? QStringLiteral("Sie sollten für diesen Verein eine Vereinsnummer erfassen!") : QString());
}

// Tests the number when the box is left, but only on the visible clubs page and with a record in
// Insert or Edit. Merely browsing through clubs tests nothing.
void VereineSeite::edVNrExit() {
    if (StammSeite != 1 || !isVisible()) return;
    if (table()->state() != db::Table::Insert && table()->state() != db::Table::Edit) return;
    if (dm()->VNrTest(edVNr)) edVNr->focusOnAfterExit(edVereinname);
}

// Locks the name of a placeholder entry, as recognised by KeineZuordnung(): the box turns silver
// and is disabled, and Label127 explains why. Running on each text change, it also unlocks the box
// when the next record has an ordinary name.
void VereineSeite::edVereinnameChange() {
    const bool platzhalter = KeineZuordnung(edVereinname->text());
    // Starting from the box's own palette keeps the blue text set in the constructor; only the
    // background changes.
    QPalette p = edVereinname->palette();
    p.setColor(QPalette::Base, platzhalter ? ui::color(ui::clSilver) : QColor(Qt::white));
    edVereinname->setPalette(p);
    edVereinname->setEnabled(!platzhalter);
    Label127->setVisible(platzhalter);
}

void VereineSeite::cmbAnschriftTextClick() {
    lblAnschriftText->setText(cmbAnschriftText->currentText());
    // The editor keeps the chosen heading as well, so it can be read outside this page. No record
    // is changed.
    editor()->AnschriftText = cmbAnschriftText->currentText();
}

// Sets the association from the club's district. If VKreis is 4 and district 4 has Verband 2,
// VVerband becomes 2, whatever it held before. Without a district, or with one that is not found,
// the association stays as it is.
void VereineSeite::VereinAnzeige() {
    db::Table* t = table();
    if (!t->isOpen()) return;
    // The table has to be in an editing state before the binder and setInt() may change its
    // fields.
    t->edit();
    binder->write(); // a district just chosen counts
    const int kreis = t->asInt(QStringLiteral("VKreis"));
    // Leaves before the index of TKreis is touched, so this way out has nothing to restore.
    if (kreis < 1) return;
    db::Table* k = dm()->TKreis;
    // findKey() searches by the current index, so the table is switched to the number index for
    // the search. The name index is put back afterwards whether or not the district was found,
    // since lcbKreis uses the same table.
    k->setIndex(QStringLiteral("IdxLfdNr"));
    if (k->findKey({kreis})) t->setInt(QStringLiteral("VVerband"), k->asInt(QStringLiteral("Verband")));
    k->setIndex(QStringLiteral("IdxName"));
}

// Returns true when no unnamed new club is pending. Otherwise the user decides: Cancel drops the
// pending record, Ok returns to the name box. Both give false, so even after Cancel this call does
// not clear the way for another new record.
bool VereineSeite::NeuVorpruefen() {
    db::Table* t = table();
    if (t->state() != db::Table::Insert || !edVereinname->text().trimmed().isEmpty()) return true;
    // A new club without a name is pending: it gets its name, or it goes.
    if (ui::ask(QStringLiteral("Erfassen Sie einen Vereinsnamen oder brechen Sie Erfassung ab!"),
                QStringLiteral("Stammdaten Vereine"), ui::Icon::Warning, ui::Ok | ui::Cancel) == ui::Cancel)
        t->cancel();
    else
        edVereinname->setFocus();
    return false;
}

void VereineSeite::Neu() {
    edVNr->setFocus();
    db::Table* t = table();
    t->append();
    // Set after append() so that it goes into the new row. A new club starts as active and so fits
    // the default filter, which shows active clubs only.
    t->setBool(QStringLiteral("Aktiv"), true);
}

// Goes from the cheapest test to the dearer ones and stops at the first refusal, so the user sees
// one message. True means that no reason against deleting was found; nothing is deleted here.
bool VereineSeite::LoeschenPruefen() {
    const int nr = table()->asInt(QStringLiteral("VLfdNr"));
    // Club number 1 is fixed and is refused before any query runs.
    if (nr == 1) {
        ui::ask(QStringLiteral("Dieser Datensatz kann nicht gelöscht werden !"),
                QStringLiteral("Vereine löschen"), ui::Icon::Warning, ui::Ok);
        return false;
    }
    // Looks for the club in StVereine through StammNr. One row is enough to refuse, hence LIMIT 1;
    // how many there are does not matter.
    db::Query st({{SpielplanVerz, QStringLiteral("StVereine")}},
                 QStringLiteral("SELECT 1 FROM StVereine WHERE StammNr = ? LIMIT 1"), {nr});
    st.open();
    if (!st.isEmpty()) {
        ui::ask(QStringLiteral("Dieser Verein wurden bereits in einer oder mehreren Staffeln eingesetzt !\n\n"
                               "DER VEREIN KANN NICHT GELÖSCHT WERDEN !!!"),
                QStringLiteral("Verein löschen"), ui::Icon::Error, ui::Ok);
        return false;
    }
    // Players are looked up in a different folder from the one above, StammVerz instead of
    // SpielplanVerz, and refer to the club through their Verein column.
    db::Query sp({{StammVerz, QStringLiteral("Spieler")}},
                 QStringLiteral("SELECT 1 FROM Spieler WHERE Verein = ? LIMIT 1"), {nr});
    sp.open();
    if (!sp.isEmpty()) {
        ui::ask(
            QStringLiteral(
                "Für diesen Verein wurden Spieler erfaßt !\n\nDER VEREIN KANN NICHT GELÖSCHT WERDEN "
                "!!!\n\nWenn Sie "
                "ganz sicher sind, daß Sie die Daten des Vereins und der Spieler nicht mehr benötigen und "
                "Verein und "
                "Spieler nicht in einer Staffel eingesetzt wurden, löschen Sie zunächst alle Spieler und "
                "anschließend den Verein.\nEin Datenverlust ist ansonsten nicht auszuschließen!\n\nBesser "
                "ist es "
                "sicher, die Daten beizubehalten und Spieler und Verein als NICHT AKTIV zu kennzeichnen."),
            QStringLiteral("Verein löschen"), ui::Icon::Error, ui::Ok);
        return false;
    }
    return true;
}

// Drops a pending record whose name box is empty before the table closes. For a new club that
// discards the entry; for an existing one whose name was cleared, it discards the changes and the
// old name stays.
void VereineSeite::Schliessen() {
    db::Table* t = table();
    if (!t->isOpen()) return;
    if ((t->state() == db::Table::Insert || t->state() == db::Table::Edit) && edVereinname->text().isEmpty())
        t->cancel();
    t->close();
}

// Lets the editor create the page while knowing only the StammPage interface.
StammPage* VereineSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    return new VereineSeite(editor, dm);
}
