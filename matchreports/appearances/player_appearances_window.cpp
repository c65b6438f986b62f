/*
 * Shows one player's matches for a chosen season and club, opens the match report of a marked line
 * and prints the list or a blank form for the club. The choices form a chain: the season yields
 * the plan numbers, these the clubs, the club its players and the player his details and matches,
 * and each step refills its own control and then calls the next. A choice made halfway down
 * restarts the chain from that point. The plans, the master record and the match rows stay in
 * members, from which printing and the report call take what the visible list does not hold.
 */
#include "matchreports/appearances/player_appearances_window.h"

#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/print_open.h"
#include "core/shared_routines.h"
#include "core/store/folders.h"
#include "core/value_combo.h"
#include "matchreports/registration/registration_window.h"
#include "matchreports/report/report_window.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/colors.h"
#include "platform/ui/cursor.h"
#include "platform/ui/drag.h"
#include "platform/ui/hints.h"
#include "platform/ui/prompt.h"
#include "platform/ui/runner.h"
#include "platform/ui/window.h"
#include "platform/widgets/list_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An invalid date becomes an empty text, so its label stays blank. The pattern is the one the
// list's dates use.
QString datumText(const QDate& d) {
    return d.isValid() ? QLocale(QLocale::German, QLocale::Germany).toString(d, QStringLiteral("dd.MM.yyyy"))
                       : QString();
}

// The labels start without text; the minimum width keeps their column from collapsing until a
// player is shown.
QLabel* feld(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setMinimumWidth(160);
    return l;
}

} // namespace

// Builds the controls, connects them and only then loads data, because the first load already
// writes to the labels, the list and the print button.
TSpMeldEinsatz::TSpMeldEinsatz(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("SpMeldEinsatz"));
    setWindowTitle(QStringLiteral("Spielereinsätze"));
    setMinimumSize(840, 560);
    setHilfeKontext(this, 58);
    ui::setBackground(this, ui::kWindowColour);

    auto* haupt = new QVBoxLayout(this);
    auto* wahl = new QGridLayout;
    SaisonListe = new QComboBox(this);
    SaisonListe->setObjectName(QStringLiteral("SaisonListe"));
    ui::setHint(SaisonListe, QStringLiteral("|Spielzeit wählen"));
    Vereinsliste = new TQZComboBox(this);
    Vereinsliste->setObjectName(QStringLiteral("Vereinsliste"));
    SpielerListe = new QComboBox(this);
    SpielerListe->setObjectName(QStringLiteral("SpielerListe"));
    ui::setHint(SpielerListe, QStringLiteral("|Spieler wählen"));
    // Never shown: it holds the player numbers row by row beside SpielerListe, so row 4 here is
    // the number of the name at index 4 there. The two must be filled and moved together.
    SpielerNrListe = new QListWidget(this);
    SpielerNrListe->hide();
    // Hidden as well; it carries the plan numbers of the season as text.
    PlanIDLabel = new QLabel(this);
    PlanIDLabel->setObjectName(QStringLiteral("PlanIDLabel"));
    PlanIDLabel->hide();
    for (QComboBox* c : {SaisonListe, static_cast<QComboBox*>(Vereinsliste), SpielerListe})
        c->setMinimumWidth(220);
    // A player's name of full length with the first name: 30 + 2 + 20 characters.
    SpielerListe->setMinimumWidth(ui::nameBoxWidth(SpielerListe, 52));
    wahl->addWidget(new QLabel(QStringLiteral("Saison"), this), 0, 0);
    wahl->addWidget(SaisonListe, 0, 1);
    wahl->addWidget(new QLabel(QStringLiteral("Verein"), this), 1, 0);
    wahl->addWidget(Vereinsliste, 1, 1);
    wahl->addWidget(new QLabel(QStringLiteral("Spieler"), this), 2, 0);
    wahl->addWidget(SpielerListe, 2, 1);

    SaisonLabel = feld(QStringLiteral("SaisonLabel"), this);
    VereinLabel = feld(QStringLiteral("VereinLabel"), this);
    SpielerLabel = feld(QStringLiteral("SpielerLabel"), this);
    wahl->addWidget(SaisonLabel, 0, 2);
    wahl->addWidget(VereinLabel, 1, 2);
    wahl->addWidget(SpielerLabel, 2, 2);
    NameLabel = feld(QStringLiteral("NameLabel"), this);
    PassNrLabel = feld(QStringLiteral("PassNrLabel"), this);
    GebDatLabel = feld(QStringLiteral("GebDatLabel"), this);
    BerechtLabel = feld(QStringLiteral("BerechtLabel"), this);
    const QPair<QString, QLabel*> felder[] = {{QStringLiteral("Spieler"), NameLabel},
                                              {QStringLiteral("Passnr."), PassNrLabel},
                                              {QStringLiteral("geboren"), GebDatLabel},
                                              {QStringLiteral("spielberechtigt"), BerechtLabel}};
    // The player's details below the choices: beside them a name of full length ("Name, Vorname")
    // would not fit twice into the window's width.
    auto* daten = new QGridLayout;
    // Two pairs of caption and value to a row: i = 2 lands in row 1, columns 0 and 1, and i = 3 in
    // row 1, columns 2 and 3. Columns 1 and 3 hold the values and take the spare width below.
    for (int i = 0; i < 4; ++i) {
        daten->addWidget(new QLabel(felder[i].first, this), i / 2, 2 * (i % 2));
        daten->addWidget(felder[i].second, i / 2, 2 * (i % 2) + 1);
    }
    daten->setColumnStretch(1, 1);
    daten->setColumnStretch(3, 1);
    wahl->setColumnStretch(2, 1);
    haupt->addLayout(wahl);
    haupt->addLayout(daten);

    // The sections must keep the order of the parts in Einsatz::zeile(). PlanID has width 0, so
    // the user does not see it, but btnBerichtClick still reads it as part 0.
    L = new widgets::ListBox(this);
    L->setObjectName(QStringLiteral("L"));
    // The last section tells played from squad-only lines, which the printed sheet leaves out.
    L->setSections({{QStringLiteral("PlanID"), 0},
                    {QStringLiteral("SpielNr"), 50},
                    {QStringLiteral("Datum"), 80},
                    {QStringLiteral("Art"), 120},
                    {QStringLiteral("Staffel / Pokal"), 211},
                    {QStringLiteral("Spiel"), 329},
                    {QStringLiteral("Einsatz"), 90}});
    // Competition and game share the width the other columns leave.
    L->setSharedSections({4, 5});
    haupt->addWidget(L, 1);

    auto* knoepfe = new QHBoxLayout;
    btnDrucken = new QPushButton(QStringLiteral("drucken"), this);
    btnDrucken->setObjectName(QStringLiteral("btnDrucken"));
    btnLeerDrucken = new QPushButton(QStringLiteral("Leerformular für Verein drucken"), this);
    btnLeerDrucken->setObjectName(QStringLiteral("btnLeerDrucken"));
    btnBericht = new QPushButton(QStringLiteral("Spielbericht"), this);
    btnBericht->setObjectName(QStringLiteral("btnBericht"));
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnHilfe->setObjectName(QStringLiteral("btnHilfe"));
    btnEnde = new QPushButton(QStringLiteral("beenden"), this);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    knoepfe->addWidget(btnDrucken);
    knoepfe->addWidget(btnLeerDrucken);
    knoepfe->addWidget(btnBericht);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnEnde);
    haupt->addLayout(knoepfe);

    // The floating print panel.
    DruckPanel = new QFrame(this);
    DruckPanel->setObjectName(QStringLiteral("DruckPanel"));
    DruckPanel->setFrameShape(QFrame::Panel);
    DruckPanel->setFrameShadow(QFrame::Raised);
    // Without this a plain child frame does not paint the palette's window colour, and the
    // controls beneath would show through.
    DruckPanel->setAutoFillBackground(true);
    QPalette pp = DruckPanel->palette();
    pp.setColor(QPalette::Window, ui::color(13102012));
    DruckPanel->setPalette(pp);
    auto* dl = new QVBoxLayout(DruckPanel);
    auto* titel = new QLabel(QStringLiteral("Spielereinsätze drucken"), DruckPanel);
    titel->setStyleSheet(
        QStringLiteral("background: #10af74; color: white; font-weight: bold; padding: 2px;"));
    ui::attachPanelDrag(titel, DruckPanel);
    dl->addWidget(titel);
    LegendeCheck = new QCheckBox(QStringLiteral("Legende drucken"), DruckPanel);
    LegendeCheck->setObjectName(QStringLiteral("LegendeCheck"));
    LegendeCheck->setChecked(true);
    dl->addWidget(LegendeCheck);
    auto* pk = new QHBoxLayout;
    DruckButton = new QPushButton(QStringLiteral("drucken"), DruckPanel);
    DruckButton->setObjectName(QStringLiteral("DruckButton"));
    EndeButton = new QPushButton(QStringLiteral("beenden"), DruckPanel);
    EndeButton->setObjectName(QStringLiteral("EndeButton"));
    pk->addWidget(DruckButton);
    pk->addWidget(EndeButton);
    dl->addLayout(pk);
    // The size is taken once the panel's layout is filled, as no outer layout gives it one.
    DruckPanel->adjustSize();
    DruckPanel->move(300, 200);
    DruckPanel->hide();
    statusBar();

    // activated fires only when the user picks an entry, not on setCurrentIndex. The chain can
    // therefore set the boxes from code without starting itself again; with currentIndexChanged,
    // filling a box would already trigger the queries.
    connect(SaisonListe, QOverload<int>::of(&QComboBox::activated), this, &TSpMeldEinsatz::SaisonListeClick);
    connect(Vereinsliste, QOverload<int>::of(&QComboBox::activated), this,
            &TSpMeldEinsatz::VereinsListeClick);
    connect(SpielerListe, QOverload<int>::of(&QComboBox::activated), this,
            &TSpMeldEinsatz::SpielerListeClick);
    connect(btnDrucken, &QPushButton::clicked, this, &TSpMeldEinsatz::btnDruckenClick);
    connect(btnLeerDrucken, &QPushButton::clicked, this, &TSpMeldEinsatz::btnLeerDruckenClick);
    connect(btnBericht, &QPushButton::clicked, this, &TSpMeldEinsatz::btnBerichtClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TSpMeldEinsatz::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TSpMeldEinsatz::btnEndeClick);
    connect(DruckButton, &QPushButton::clicked, this, &TSpMeldEinsatz::DruckButtonClick);
    connect(EndeButton, &QPushButton::clicked, this, &TSpMeldEinsatz::EndeButtonClick);
    // The double click passes through the same handler as the button, which reads the selection,
    // so the index is not needed.
    connect(L, &widgets::ListBox::entryDoubleClicked, this, [this](int) { btnBerichtClick(); });

    FormCreate();
}

// Chooses the starting season and club and runs the whole chain once. With no seasons at all the
// index is -1, the season text is empty and the chain runs through with empty lists.
void TSpMeldEinsatz::FormCreate() {
    OrdnerVariablenSetzen();
    SaisonListe->addItems(planlisten::Spielzeiten(planlisten::Plaene::MitPokalen));
    SaisonListe->setCurrentIndex(SaisonListe->count() > 0 ? 0 : -1);
    // Opened from the registration list: its season and club, where listed.
    if (const TSpMeldStart* liste = ui::openWindow<TSpMeldStart>()) {
        // A season that is not listed gives -1 and leaves the first one chosen. The club is
        // remembered either way and is looked for among the clubs of whichever season is shown.
        const int s = SaisonListe->findText(liste->Gewaehlt().spielzeit);
        if (s >= 0) SaisonListe->setCurrentIndex(s);
        m_vorwahlVerein = liste->VereinStammNr();
    }
    PlanIDAuswahl();
    // The preselection is good for the first run only. If it stayed set, each later change of
    // season would jump back to that club instead of starting with the first by name.
    m_vorwahlVerein = 0;
}

void TSpMeldEinsatz::SaisonListeClick() {
    PlanIDAuswahl();
}

// Start of the chain, used for the first load and for each change of season. An empty season skips
// the query and leaves the plan list empty, which makes the later steps return nothing.
void TSpMeldEinsatz::PlanIDAuswahl() {
    const QString saison = SaisonListe->currentText();
    m_plaene = saison.isEmpty() ? QList<int>() : einsatz::planNummern(saison);
    PlanIDLabel->setText(einsatz::planText(m_plaene));
    SaisonLabel->setText(QStringLiteral("Saison ") + saison);
    VereinsAuswahl();
}

// Refills the clubs for the current plans, chooses one and goes on to its players even when there
// is no club, so that the player box and the list are emptied too.
void TSpMeldEinsatz::VereinsAuswahl() {
    Vereinsliste->Clear();
    const QVector<einsatz::Verein> v = einsatz::vereine(m_plaene);
    for (const einsatz::Verein& e : v) {
        Vereinsliste->addItem(e.name);
        // The value list runs parallel to the entries and holds the club numbers; Actual() later
        // supplies the number for the chosen entry. Both must be appended in the same pass.
        Vereinsliste->ValueList().append(QString::number(e.stammNr));
    }
    // The drop-down opens as long as the club list, with one row as the minimum for an empty list.
    Vereinsliste->setMaxVisibleItems(qMax(1, int(v.size())));
    const int vorwahl = int(Vereinsliste->ValueList().indexOf(QString::number(m_vorwahlVerein)));
    // A preselected club that is not found gives -1, which qMax turns into the first entry. For
    // the numbers 5, 12, 30 a preselection of 12 gives index 1; with 0, meaning none, the search
    // fails and index 0 is used.
    Vereinsliste->setCurrentIndex(v.isEmpty() ? -1 : qMax(0, vorwahl));
    VereinLabel->setText(Vereinsliste->currentText());
    SpielerAuswahl();
}

void TSpMeldEinsatz::VereinsListeClick() {
    // Without clubs there is nothing to choose, and the label and lists already show the empty
    // state.
    if (Vereinsliste->count() == 0) return;
    VereinLabel->setText(Vereinsliste->currentText());
    SpielerAuswahl();
}

// Refills names and numbers in one loop so that their rows agree, then shows the first player.
void TSpMeldEinsatz::SpielerAuswahl() {
    SpielerListe->clear();
    SpielerNrListe->clear();
    const QVector<einsatz::Spieler> s = einsatz::spieler(m_plaene, Vereinsliste->Actual().toInt());
    for (const einsatz::Spieler& e : s) {
        SpielerListe->addItem(e.text);
        SpielerNrListe->addItem(QString::number(e.stammNr));
    }
    SpielerListe->setCurrentIndex(s.isEmpty() ? -1 : 0);
    // Both lists must stand on the same row before the next call: EinsatzAnzeige tests the index
    // of the name box but takes the number from this list.
    SpielerNrListe->setCurrentRow(s.isEmpty() ? -1 : 0);
    EinsatzAnzeige();
}

void TSpMeldEinsatz::SpielerListeClick() {
    // The number row has to follow first, otherwise the matches of the previously chosen player
    // would be loaded again.
    SpielerNrListe->setCurrentRow(SpielerListe->currentIndex());
    EinsatzAnzeige();
}

// Gives 0 when no row is current. EinsatzAnzeige asks only after it has made sure that a player is
// chosen.
int TSpMeldEinsatz::spielerNr() const {
    const QListWidgetItem* it = SpielerNrListe->currentItem();
    return it ? it->text().toInt() : 0;
}

// End of the chain: everything shown or remembered about the previous player is cleared first, so
// an early return or a missing master record leaves nothing of him behind.
void TSpMeldEinsatz::EinsatzAnzeige() {
    ui::Hourglass busy;
    // The title goes with the other fields: a player without master record shows none of the
    // previous player's.
    for (QLabel* l : {NameLabel, PassNrLabel, GebDatLabel, BerechtLabel, SpielerLabel})
        l->clear();
    L->clearItems();
    m_einsaetze.clear();
    // Resetting the record also sets gefunden to false. The print panel can still be open while
    // the choice changes, and DruckButtonClick relies on this flag to refuse.
    m_stamm = einsatz::Stammdaten();
    if (SpielerListe->currentIndex() < 0) {
        btnDrucken->setEnabled(false);
        return;
    }
    const int nr = spielerNr();
    m_stamm = einsatz::stammdaten(nr);
    // A player without master record keeps empty labels, but his matches are still listed below,
    // since they depend only on the reports and the register.
    if (m_stamm.gefunden) {
        NameLabel->setText(m_stamm.anzeigeName());
        PassNrLabel->setText(m_stamm.passNummer);
        GebDatLabel->setText(datumText(m_stamm.gebDat));
        BerechtLabel->setText(datumText(m_stamm.spielBerPflicht));
        SpielerLabel->setText(NameLabel->text());
    }
    // The rows are kept next to the list because zeile() leaves out the home flag, which
    // btnBerichtClick needs.
    m_einsaetze = einsatz::einsaetze(m_plaene, nr);
    btnDrucken->setEnabled(!m_einsaetze.isEmpty());
    for (const einsatz::Einsatz& z : std::as_const(m_einsaetze))
        L->addItem(z.zeile());
}

// Opens the match report for the marked line; an empty list is ignored silently, while a filled
// one without a mark brings the message.
void TSpMeldEinsatz::btnBerichtClick() {
    if (L->count() == 0) return;
    const QList<int> sel = L->selectedItemIndexes();
    if (sel.isEmpty()) {
        ui::ask(QStringLiteral("Markieren Sie EIN Spiel !!!"), QStringLiteral("Spielbericht aufrufen"),
                ui::Icon::Warning);
        return;
    }
    // If several lines are marked, the first of them counts and becomes the current one.
    const int i = sel.first();
    L->setItemIndex(i);
    // The match is handed to the report window through these globals; runModal itself gets only
    // the side to open on. They must be set before the call.
    BerichtDirekt = true;
    BerichtPlanID = L->part(i, 0).toInt();
    BerichtSpielNr = L->part(i, 1).toInt();
    // The report opens on the player's club.
    bool heim = true;
    // Plan and game number are compared together, because game 12 can exist in plan 3 as well as
    // in plan 7. If no row matched, the home side set above would stand.
    for (const einsatz::Einsatz& e : std::as_const(m_einsaetze))
        if (e.planId == BerichtPlanID && e.spielNr == BerichtSpielNr) heim = e.heim;
    ui::runModal<TBerichtStart1>(this, nullptr, heim);
}

// Only brings up the panel, in front of the other controls; the printing starts from the panel's
// own button.
void TSpMeldEinsatz::btnDruckenClick() {
    DruckPanel->raise();
    DruckPanel->show();
}

// Hides the panel and not the window; the legend box keeps its state for the next time.
void TSpMeldEinsatz::EndeButtonClick() {
    DruckPanel->hide();
}

// Checks the master record, opens the report, fills its formulas and selection and runs it. The
// details are taken from the labels, so the sheet shows the same texts as the window. If the check
// or the opening fails, the panel stays up; it is hidden only after the run.
void TSpMeldEinsatz::DruckButtonClick() {
    if (!m_stamm.gefunden) {
        ui::ask(QStringLiteral(
                    "Der Spieler konnte in den Stammdaten nicht gefunden werden.\n\nEin Ausdruck ist nicht "
                    "möglich."),
                QStringLiteral("Spielereinsätze"), ui::Icon::Warning);
        return;
    }
    // Used for the title and, quoted, for the selection. The report picks its matches by the
    // season's text, whereas the list on screen uses the plan numbers found for that season.
    const QString saison = SaisonListe->currentText();
    report::Report r(this);
    if (!druck::Oeffnen(r, QStringLiteral("ZT6_SpEinsatz.RPT"), QStringLiteral("Spielereinsätze"))) return;
    r.discardSavedData();
    r.setPrintSetupButton(false);
    r.table(0).setPath(SpielplanVerz);
    r.handOnTablePath(SpielplanVerz);
    r.setFormulaText(QStringLiteral("Spieler"), SpielerLabel->text());
    // The check box reaches the report as a number, 1 with the legend and 0 without.
    r.setFormulaNumber(QStringLiteral("Legende"), LegendeCheck->isChecked() ? 1 : 0);
    r.setFormulaText(QStringLiteral("SpielerGebDat"), GebDatLabel->text());
    // Name and first name go in separately from the record, as the labels hold only the joined
    // form.
    r.setFormulaText(QStringLiteral("SpielerName"), m_stamm.name);
    r.setFormulaText(QStringLiteral("SpielerVorname"), m_stamm.vorname);
    r.setFormulaText(QStringLiteral("SpielerPassNr"), PassNrLabel->text());
    r.setFormulaText(QStringLiteral("SpielerSpBer"), BerechtLabel->text());
    r.setFormulaText(QStringLiteral("Titel"), QStringLiteral("Spielereinsätze  ") + saison);
    r.setFormulaText(QStringLiteral("Verein"), Vereinsliste->currentText());
    // Only the matches he played, and like the list only where he is in the register.
    r.setSelection(QStringLiteral("({Bericht.SpielerNr} = %1)  AND ({PlanId.Spielzeit} = %2)  AND "
                                  "({Bericht.Eingesetzt} = True)  AND (NOT IsNull({StSpieler.StammNr}))")
                       .arg(spielerNr())
                       .arg(report::Report::quote(saison)));
    r.execute();
    DruckPanel->hide();
}

// Prints the blank form for the chosen club. It depends on neither a player nor a master record,
// so it does not go through the print panel and runs at once.
void TSpMeldEinsatz::btnLeerDruckenClick() {
    report::Report r(this);
    if (!druck::Oeffnen(r, QStringLiteral("ZT6_MeldeLeer.RPT"), QStringLiteral("MeldeListe"))) return;
    r.discardSavedData();
    r.setPrintSetupButton(false);
    r.table(0).setPath(SpielplanVerz);
    r.table(0).setName(QStringLiteral("StSpieler.DB"));
    r.setFormulaNumber(QStringLiteral("PlanID"), 0);
    // The club's number goes to the report as a value of its own; the name appears only in the
    // title, together with the season.
    r.setFormulaNumber(QStringLiteral("VStamm"), Vereinsliste->Actual().toInt());
    r.setFormulaText(QStringLiteral("Titel1"), QStringLiteral("MeldeListe - ") + Vereinsliste->currentText() +
                                                   QStringLiteral(" - Spielzeit ") +
                                                   SaisonListe->currentText());
    r.execute();
}

void TSpMeldEinsatz::btnHilfeClick() {
    // The same help number as the one set in the constructor; a change has to be made in both
    // places.
    HilfeAnzeigen(58);
}

void TSpMeldEinsatz::btnEndeClick() {
    close();
}
