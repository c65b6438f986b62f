/*
 * Builds the form for one referee and keeps the fields that depend on each other in step. Input
 * reaches the TSchiri row through the field binder, while the honours list is tied to the row by
 * hand through table signals. SchiriAnzeige is the centre: after a choice of club, district or
 * association, and after a click in the overview, it writes the inputs to the row and derives
 * district and association from the club. Speichern posts a row being edited, and Schliessen
 * stores or drops it before closing the table.
 */
#include "core/masterdata/pages/referees_page.h"

#include "core/masterdata/data_module.h"
#include "core/masterdata/lookup_box.h"
#include "core/masterdata/masterdata_window.h"
#include "core/masterdata/pages/page_fields.h"
#include "platform/ui/colors.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using stamm2::feld;

SchiriSeite::SchiriSeite(TStammStart* editor, TStammDatMod* dm)
    : StammPage(editor, dm, 3, dm->TSchiri, QStringLiteral("S c h i e d s r i c h t e r")) {
    binder = new widgets::FieldBinder(table(), this);
    LeerBeiNeu(binder);
    QWidget* b = body();
    auto* grid = new QGridLayout(b);

    auto* links = new QFormLayout;
    DBEdit1 = feld(binder, b, QStringLiteral("SRNummer"), QStringLiteral("DBEdit1"));
    links->addRow(QStringLiteral("Schiedsrichternummer"), DBEdit1);
    links->addRow(QStringLiteral("Anrede"), stamm2::anrede(binder, b, QStringLiteral("SRAnrede")));
    edSRName = feld(binder, b, QStringLiteral("SRName"));
    links->addRow(QStringLiteral("Name"), edSRName);
    links->addRow(QStringLiteral("Vorname"), feld(binder, b, QStringLiteral("SRVorname")));
    links->addRow(QStringLiteral("Straße"), feld(binder, b, QStringLiteral("SRStrasse")));
    auto* ort = new QHBoxLayout;
    ort->addWidget(feld(binder, b, QStringLiteral("SRPLZ")), 1);
    ort->addWidget(feld(binder, b, QStringLiteral("SROrt")), 3);
    links->addRow(QStringLiteral("PLZ / Ort"), ort);
    links->addRow(QStringLiteral("Telefon privat"), feld(binder, b, QStringLiteral("SRTelefon1")));
    links->addRow(QStringLiteral("Telefon geschäftlich"), feld(binder, b, QStringLiteral("SRTelefon2")));
    links->addRow(QStringLiteral("Telefax"), feld(binder, b, QStringLiteral("SRTelefax")));
    links->addRow(QStringLiteral("Mobiltelefon"), feld(binder, b, QStringLiteral("SRTelMobil")));
    links->addRow(QStringLiteral("E-Mail"), feld(binder, b, QStringLiteral("SREMail")));
    grid->addLayout(links, 0, 0, 2, 1);

    auto* rechts = new QFormLayout;
    rechts->addRow(QStringLiteral("Geburtsdatum"), stamm2::datum(binder, b, QStringLiteral("SRGebDat")));
    rechts->addRow(QStringLiteral("Schiedsrichter seit"),
                   stamm2::datum(binder, b, QStringLiteral("SRSchiriSeit")));
    auto* aktiv = new QCheckBox(QStringLiteral("aktiv"), b);
    aktiv->setObjectName(QStringLiteral("chkSRAktiv"));
    binder->bind(aktiv, QStringLiteral("SRAktiv"));
    rechts->addRow(QString(), aktiv);
    lcbVerein = new StammLookup(dm->TVereine, QStringLiteral("VLfdNr"), QStringLiteral("VereinName"), b);
    lcbVerein->setObjectName(QStringLiteral("lcbSRVerein"));
    binder->bind(lcbVerein, QStringLiteral("SRVerein"));
    lcbKreis = new StammLookup(dm->TKreis, QStringLiteral("KrLfdNr"), QStringLiteral("Name"), b);
    lcbKreis->setObjectName(QStringLiteral("lcbSRKreis"));
    binder->bind(lcbKreis, QStringLiteral("SRKreis"));
    lcbVerband = new StammLookup(dm->TVerband, QStringLiteral("VerbLfdNr"), QStringLiteral("VERBAND"), b);
    lcbVerband->setObjectName(QStringLiteral("lcbSRVerband"));
    binder->bind(lcbVerband, QStringLiteral("SRVerband"));
    rechts->addRow(QStringLiteral("Verein"), lcbVerein);
    rechts->addRow(QStringLiteral("Kreis"), lcbKreis);
    rechts->addRow(QStringLiteral("Verband"), lcbVerband);
    // The position in this list is the value stored in SREhrung: 0 keine, 1 Gold, 2 Silber, 3
    // Bronze. Reordering the entries would change the meaning of stored rows, and a further entry
    // needs the upper bound 3 raised wherever qBound is used.
    cmbSREhrung = new QComboBox(b);
    cmbSREhrung->setObjectName(QStringLiteral("cmbSREhrung"));
    cmbSREhrung->addItems({QStringLiteral("keine"), QStringLiteral("Gold"), QStringLiteral("Silber"),
                           QStringLiteral("Bronze")});
    rechts->addRow(QStringLiteral("Ehrung"), cmbSREhrung);
    // Being bound, this hidden field receives SREhrung as text, and its textChanged moves the
    // visible list through DBEdit15Change.
    DBEdit15 = feld<QLineEdit>(binder, b, QStringLiteral("SREhrung"), QStringLiteral("DBEdit15"));
    DBEdit15->hide();
    grid->addLayout(rechts, 0, 1);

    auto* alt = new QGroupBox(QStringLiteral("bisherige Vereine"), b);
    auto* ag = new QGridLayout(alt);
    ag->addWidget(new QLabel(QStringLiteral("Verein"), alt), 0, 0);
    ag->addWidget(new QLabel(QStringLiteral("von"), alt), 0, 1);
    ag->addWidget(new QLabel(QStringLiteral("bis"), alt), 0, 2);
    // n counts from 1 as the field names do, so n = 2 binds SRVerein2, SRVerein2Von and
    // SRVerein2Bis. The arrays use n - 1, and grid row n leaves row 0 to the headings.
    for (int n = 1; n <= 5; ++n) {
        const QString v = QStringLiteral("SRVerein%1").arg(n);
        lcbVereinAlt[n - 1] =
            new StammLookup(dm->TVereine, QStringLiteral("VLfdNr"), QStringLiteral("VereinName"), alt);
        lcbVereinAlt[n - 1]->setObjectName(QStringLiteral("lcb") + v);
        binder->bind(lcbVereinAlt[n - 1], v);
        ag->addWidget(lcbVereinAlt[n - 1], n, 0);
        ag->addWidget(feld(binder, alt, v + QStringLiteral("Von")), n, 1);
        ag->addWidget(feld(binder, alt, v + QStringLiteral("Bis")), n, 2);
        btnVereinLoeschen[n - 1] = new QPushButton(QStringLiteral("X"), alt);
        btnVereinLoeschen[n - 1]->setObjectName(QStringLiteral("btnVereinLoeschen%1").arg(n));
        // A click on the button leaves the focus in the field being edited, so that field's input
        // may not be in the row yet; VereinLoeschen therefore writes the binder first.
        btnVereinLoeschen[n - 1]->setFocusPolicy(Qt::NoFocus);
        btnVereinLoeschen[n - 1]->setMaximumWidth(24);
        ag->addWidget(btnVereinLoeschen[n - 1], n, 3);
        connect(btnVereinLoeschen[n - 1], &QPushButton::clicked, this, [this, n] { VereinLoeschen(n); });
    }
    ag->setColumnStretch(0, 3);
    grid->addWidget(alt, 1, 1);

    UeberblickBauen(436, 348,
                    {{QStringLiteral("SRNummer"), QStringLiteral("Nummer"), 104},
                     {QStringLiteral("SRName"), QStringLiteral("Name"), 88},
                     {QStringLiteral("SRVorname"), QStringLiteral("Vorname"), 112}});

    connect(DBEdit1, &QLineEdit::textChanged, this, &SchiriSeite::DBEdit1Change);
    connect(DBEdit1, &widgets::Edit::exited, this, &SchiriSeite::DBEdit1Exit);
    connect(DBEdit15, &QLineEdit::textChanged, this, &SchiriSeite::DBEdit15Change);
    // The honours list is not bound, but it stands for SREhrung: a choice brings the row into edit
    // (or a store after an earlier store would drop it), the list follows every row, and every
    // post writes it (also when the overview or its search leaves the row without a store).
    connect(cmbSREhrung, &QComboBox::activated, this, [this] {
        // activated comes only from a choice by the user, so the setCurrentIndex calls in this
        // class do not bring a row into edit.
        if (table()->isOpen()) table()->edit();
    });
    connect(table(), &db::Table::rowChanged, this, [this] {
        // The bounds keep the index within the four entries: a stored 7 shows as 3 (Bronze), a
        // negative value as 0 (keine).
        if (table()->isOpen())
            cmbSREhrung->setCurrentIndex(qBound(0, table()->asInt(QStringLiteral("SREhrung")), 3));
    });
    connect(table(), &db::Table::aboutToPost, this, [this] {
        // An index of -1, no entry selected, counts as 0. The field is set only when it differs
        // from the list.
        const int i = qMax(0, cmbSREhrung->currentIndex());
        if (table()->asInt(QStringLiteral("SREhrung")) != i) table()->setInt(QStringLiteral("SREhrung"), i);
    });
    // The five former clubs are left out because nothing is derived from them.
    for (StammLookup* l : {lcbVerein, lcbKreis, lcbVerband})
        connect(l, &StammLookup::closedUp, this, &SchiriSeite::SchiriAnzeige);
    // The signals report only later changes, so the colour of the number field and the honours
    // list get their first state here.
    DBEdit1Change();
    DBEdit15Change();
}

// Works in a fixed order: bring the row into edit, take over the inputs, then derive the district
// from the club and the association from the district. With a club whose VKreis is 4 and a
// district 4 whose Verband is 2, the row ends with SRKreis 4 and SRVerband 2. A district chosen by
// hand thus lasts only while no club is set or the club is not found.
void SchiriSeite::SchiriAnzeige() {
    db::Table* t = table();
    if (!t->isOpen()) return;
    // An empty table gets no row from merely being shown: it would be stored as a blank referee
    // with the next store. The first change in a box starts the row.
    if (t->state() == db::Table::Browse && t->recordCount() == 0) {
        cmbSREhrung->setCurrentIndex(0);
        return;
    }
    t->edit();
    binder->write(); // a club or district just chosen counts
    // So do the honours chosen in the row: the list below shows them, not the stored ones.
    if (const int e = qMax(0, cmbSREhrung->currentIndex()); t->asInt(QStringLiteral("SREhrung")) != e)
        t->setInt(QStringLiteral("SREhrung"), e);
    if (const int verein = t->asInt(QStringLiteral("SRVerein")); verein > 0) {
        db::Table* v = dm()->TVereine;
        // findKey needs the index on the number. The table also feeds the club boxes, so it goes
        // back to IdxVereinname whether or not the club was found.
        v->setIndex(QStringLiteral("IdxLfdNr"));
        if (v->findKey({verein})) t->setInt(QStringLiteral("SRKreis"), v->asInt(QStringLiteral("VKreis")));
        v->setIndex(QStringLiteral("IdxVereinname"));
    }
    // Read again from the row, so a district set just above already counts. Without a district the
    // association stays as chosen.
    if (const int kreis = t->asInt(QStringLiteral("SRKreis")); kreis > 0) {
        db::Table* k = dm()->TKreis;
        k->setIndex(QStringLiteral("IdxLfdNr"));
        if (k->findKey({kreis})) t->setInt(QStringLiteral("SRVerband"), k->asInt(QStringLiteral("Verband")));
        k->setIndex(QStringLiteral("IdxName"));
    }
    cmbSREhrung->setCurrentIndex(qBound(0, t->asInt(QStringLiteral("SREhrung")), 3));
}

// A number of blanks alone counts as empty and turns the field yellow. The colour follows every
// change, but the status line is touched only while page 3 is current, because the text can also
// change when another page is using that line.
void SchiriSeite::DBEdit1Change() {
    const bool leer = DBEdit1->text().trimmed().isEmpty();
    QPalette p = DBEdit1->palette();
    p.setColor(QPalette::Base, leer ? ui::color(ui::clYellow) : palette().color(QPalette::Base));
    DBEdit1->setPalette(p);
    if (StammSeite == 3)
        editor()->setStatus(
            0,
            leer ? QStringLiteral("Sie sollten für diesen Schiedsrichter eine Nummer erfassen!") : QString());
}

// Does nothing unless this page is current and visible and its row is being inserted or edited.
// When SRNummerTest returns true, the focus is directed to cmbSRAnrede; otherwise the dependent
// fields are brought up to date.
void SchiriSeite::DBEdit1Exit() {
    if (StammSeite != 3 || !isVisible()) return;
    if (table()->state() != db::Table::Insert && table()->state() != db::Table::Edit) return;
    if (dm()->SRNummerTest(DBEdit1)) {
        DBEdit1->focusOnAfterExit(findChild<QWidget*>(QStringLiteral("cmbSRAnrede")));
    } else {
        SchiriAnzeige();
    }
}

// Empty text and text that is no number both select entry 0, since toInt gives 0 on failure.
void SchiriSeite::DBEdit15Change() {
    const QString s = DBEdit15->text().trimmed();
    cmbSREhrung->setCurrentIndex(s.isEmpty() ? 0 : qBound(0, s.toInt(), 3));
}

// Only changes the row, which stays in edit until a later store. 0 means no club, in line with
// SchiriAnzeige, which looks up only numbers above 0.
void SchiriSeite::VereinLoeschen(int n) {
    db::Table* t = table();
    if (!t->isOpen()) return;
    t->edit();
    binder->write(); // what was just chosen or typed in the row goes first, so the clearing holds
    const QString v = QStringLiteral("SRVerein%1").arg(n);
    t->setInt(v, 0);
    t->clearField(v + QStringLiteral("Von"));
    t->clearField(v + QStringLiteral("Bis"));
}

// Without a row in Insert or Edit there is nothing to post. The honours are set before post, so
// the aboutToPost handler finds field and list equal.
void SchiriSeite::Speichern() {
    db::Table* t = table();
    if (t->state() != db::Table::Insert && t->state() != db::Table::Edit) return;
    t->setInt(QStringLiteral("SREhrung"), cmbSREhrung->currentIndex() < 0 ? 0 : cmbSREhrung->currentIndex());
    t->post();
}

void SchiriSeite::Neu() {
    // The focus moves before the append, so the field that loses it does so while the previous row
    // is still current.
    DBEdit1->setFocus();
    db::Table* t = table();
    t->append();
    // Defaults can be set only once append has started the new row: active, and no honours.
    t->setBool(QStringLiteral("SRAktiv"), true);
    t->setInt(QStringLiteral("SREhrung"), 0);
    cmbSREhrung->setCurrentIndex(0);
}

// The surname decides about a row still being edited: without one the row is cancelled, with one
// it is stored. This has to happen before the table closes.
void SchiriSeite::Schliessen() {
    db::Table* t = table();
    if (!t->isOpen()) return;
    if (t->state() == db::Table::Insert || t->state() == db::Table::Edit) {
        if (edSRName->text().isEmpty())
            t->cancel();
        else
            Speichern();
    }
    t->close();
}

// The base class handles the click first, so SchiriAnzeige works on the row the table then stands
// on.
void SchiriSeite::GridClick(int row) {
    StammPage::GridClick(row);
    SchiriAnzeige();
}

// Hands the page out as a StammPage, so the caller needs no knowledge of SchiriSeite.
StammPage* SchiriSeiteErzeugen(TStammStart* editor, TStammDatMod* dm) {
    return new SchiriSeite(editor, dm);
}
