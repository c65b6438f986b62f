/*
 * Builds the window that lists the games of a season, either per pitch or as the home games of one
 * club, and marks where two games of a day overlap. A choice in a combo or date field leads to one
 * of the two load methods, which fetch the games, have ends and clashes computed and pass the list
 * to the grid filler, which finally marks the first game. Each grid row mirrors the entry one
 * below its number in the list of its view, so list and grid are replaced together. A refill flag
 * holds back the reloads that changing fields would set off. Season, plan and club lists have to
 * be filled in that order, since each depends on the one before it.
 */
#include "schedule/clashes_window.h"

#include "core/competition/match_length.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/init.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "platform/ui/ui.h"
#include "platform/ui/window.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <stdexcept>

using terminabgleich::Termin;

namespace {

// Title of the message boxes of the club view; the pitch view passes titles of its own.
const QString kTerminabgleich = QStringLiteral("Terminabgleich");

// Grid columns in display order. The row texts in gridFuellen and the widths in neuesGrid are
// listed in the same order, so a new column has to be added in all three places. cAnzahl stays
// last because it serves as the column count.
enum Spalte {
    cStaffel,
    cHeim,
    cAusw,
    cDatum,
    cBeginn,
    cEnde,
    cDauer,
    cSpielNr,
    cPlanID,
    cDatumKurz,
    cAnzahl
};

// Both views use the same grid layout. One body row exists from the start, since an empty list is
// also shown as a header with one blank row.
widgets::Grid* neuesGrid(QWidget* parent, const char* name) {
    auto* g = new widgets::Grid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setColCount(cAnzahl);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRowSelect(true);
    g->setColor(TTerminStart::zeilenFarbe());
    const QStringList titel = {QStringLiteral("Staffel"),   QStringLiteral("Heim"),
                               QStringLiteral("Auswärts"),  QStringLiteral("Datum"),
                               QStringLiteral("Beginn"),    QStringLiteral("Ende"),
                               QStringLiteral("Spieldauer")};
    // Runs over the titles and not over cAnzahl: only the seven columns with a width get a
    // heading.
    for (int c = 0; c < titel.size(); ++c)
        g->setCell(c, 0, titel.at(c));
    // One width per value of Spalte. The loop below runs to cAnzahl and would read past the array
    // if a column were added without a width. Game number, plan id and short date get width 0:
    // they are in the row but take no space.
    const int breiten[] = {190, 190, 190, 110, 50, 50, 70, 0, 0, 0}; // names of full length
    for (int c = 0; c < cAnzahl; ++c)
        g->setColWidth(c, breiten[c]);
    return g;
}

// Makes a panel that floats over the window: it is a child of the parent but is put in no layout,
// so the caller has to size and place it. The layout for its contents comes back through inhalt,
// already holding the title label, which is also the handle for dragging.
QFrame* neuesPanel(QWidget* parent, const char* name, const QString& titel, QVBoxLayout*& inhalt) {
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    // The panel lies over the grids; without a filled background they would show through it.
    p->setAutoFillBackground(true);
    inhalt = new QVBoxLayout(p);
    auto* kopf = new QLabel(titel, p);
    kopf->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold; padding: 3px;"));
    inhalt->addWidget(kopf);
    ui::attachPanelDrag(kopf, p);
    // Hidden explicitly, because a child widget would otherwise appear together with its window.
    p->setVisible(false);
    return p;
}

} // namespace

// Colour of a row that is not marked. gridFuellen lays it down first and markieren returns to it
// when the mark moves on.
QColor TTerminStart::zeilenFarbe() {
    return ui::color(ui::kWindowColour);
}

// Colour of the marked row. It has to differ from the clash yellow, because markieren leaves
// yellow cells alone and could then never take the mark off again.
QColor TTerminStart::markierFarbe() {
    return ui::color(13102012);
}

// Creates all widgets first, then the connections, and fills the lists last through FormCreate,
// which relies on every one of them being there.
TTerminStart::TTerminStart(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 71);
    setWindowTitle(QStringLiteral("Spiele eines Vereins - Platzbelegung"));
    setMinimumSize(900, 560); // the grids of full-length names beside their scroll bars
    auto* l = new QVBoxLayout(this);

    auto* ansicht = new QHBoxLayout();
    btnPlatzbelegung =
        ui::namedButton(QStringLiteral("Platzbelegung"), QStringLiteral("btnPlatzbelegung"), this);
    btnTermineVerein =
        ui::namedButton(QStringLiteral("Termine eines Vereins"), QStringLiteral("btnTermineVerein"), this);
    chkSonstige = new QCheckBox(QStringLiteral("mit \"Sonstigen Spielen\""), this);
    chkSonstige->setObjectName(QStringLiteral("chkSonstige"));
    ansicht->addWidget(btnPlatzbelegung);
    ansicht->addWidget(btnTermineVerein);
    ansicht->addStretch();
    ansicht->addWidget(chkSonstige);
    l->addLayout(ansicht);

    // The pages are switched by the two buttons above and addressed by widget, so the order in
    // which they are added matters only for the page shown first.
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    l->addWidget(PageControl1, 1);

    // Pitch bookings.
    tsPlaetze = new QWidget(PageControl1);
    tsPlaetze->setObjectName(QStringLiteral("Plätze"));
    {
        auto* v = new QVBoxLayout(tsPlaetze);
        auto* w = new QGridLayout();
        cmbSaison = new QComboBox(tsPlaetze);
        cmbSaison->setObjectName(QStringLiteral("cmbSaison"));
        // This combo type carries a value list beside its texts. Whoever fills it adds one value
        // per text, so that Actual() returns the number belonging to the chosen line.
        cmbPlatz = new TQZComboBox(tsPlaetze);
        cmbPlatz->setObjectName(QStringLiteral("cmbPlatz"));
        cmbPlatz->setMinimumWidth(250);
        edPlDatumVon = new widgets::DateEdit(tsPlaetze);
        edPlDatumVon->setObjectName(QStringLiteral("edPlDatumVon"));
        edPlDatumBis = new widgets::DateEdit(tsPlaetze);
        edPlDatumBis->setObjectName(QStringLiteral("edPlDatumBis"));
        w->addWidget(new QLabel(QStringLiteral("Spielzeit"), tsPlaetze), 0, 0);
        w->addWidget(new QLabel(QStringLiteral("Platz"), tsPlaetze), 0, 1);
        w->addWidget(new QLabel(QStringLiteral("Datum von"), tsPlaetze), 0, 2);
        w->addWidget(new QLabel(QStringLiteral("Datum bis"), tsPlaetze), 0, 3);
        w->addWidget(cmbSaison, 1, 0);
        w->addWidget(cmbPlatz, 1, 1);
        w->addWidget(edPlDatumVon, 1, 2);
        w->addWidget(edPlDatumBis, 1, 3);
        v->addLayout(w);
        G1 = neuesGrid(tsPlaetze, "G1");
        v->addWidget(G1, 1);
    }
    PageControl1->addWidget(tsPlaetze);

    // Home games of a club.
    tsVereine = new QWidget(PageControl1);
    tsVereine->setObjectName(QStringLiteral("Vereine"));
    {
        auto* v = new QVBoxLayout(tsVereine);
        auto* w = new QGridLayout();
        SaisonCombo = new QComboBox(tsVereine);
        SaisonCombo->setObjectName(QStringLiteral("SaisonCombo"));
        StaffelCombo = new TQZComboBox(tsVereine);
        StaffelCombo->setObjectName(QStringLiteral("StaffelCombo"));
        StaffelCombo->setMinimumWidth(ui::nameBoxWidth(StaffelCombo));
        VereinCombo = new TQZComboBox(tsVereine);
        VereinCombo->setObjectName(QStringLiteral("VereinCombo"));
        VereinCombo->setMinimumWidth(ui::nameBoxWidth(VereinCombo));
        edDatumvon = new widgets::DateEdit(tsVereine);
        edDatumvon->setObjectName(QStringLiteral("edDatumvon"));
        edDatumBis = new widgets::DateEdit(tsVereine);
        edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
        w->addWidget(new QLabel(QStringLiteral("Spielzeit"), tsVereine), 0, 0);
        w->addWidget(new QLabel(QStringLiteral("Staffel"), tsVereine), 0, 1);
        w->addWidget(new QLabel(QStringLiteral("Verein"), tsVereine), 0, 2);
        w->addWidget(new QLabel(QStringLiteral("Datum von"), tsVereine), 0, 3);
        w->addWidget(new QLabel(QStringLiteral("Datum bis"), tsVereine), 0, 4);
        w->addWidget(SaisonCombo, 1, 0);
        w->addWidget(StaffelCombo, 1, 1);
        w->addWidget(VereinCombo, 1, 2);
        w->addWidget(edDatumvon, 1, 3);
        w->addWidget(edDatumBis, 1, 4);
        v->addLayout(w);
        G = neuesGrid(tsVereine, "G");
        v->addWidget(G, 1);
    }
    PageControl1->addWidget(tsVereine);

    // One banner serves both views and lies outside the pages. Its state therefore belongs to the
    // visible grid only and is set anew when the view changes.
    pnlUeberschneidung = new QLabel(QStringLiteral("Überschneidungen"), this);
    pnlUeberschneidung->setObjectName(QStringLiteral("pnlUeberschneidung"));
    pnlUeberschneidung->setAlignment(Qt::AlignCenter);
    pnlUeberschneidung->setStyleSheet(
        QStringLiteral("background: red; color: white; font-weight: bold; padding: 4px;"));
    pnlUeberschneidung->setVisible(false);
    l->addWidget(pnlUeberschneidung);

    auto* knoepfe = new QHBoxLayout();
    btnDatumAendern = ui::namedButton(QStringLiteral("Datum / Anstoßzeit für markiertes Spiel ändern"),
                                      QStringLiteral("btnDatumAendern"), this);
    btnSpieldauer =
        ui::namedButton(QStringLiteral("Spieldauer ändern"), QStringLiteral("btnSpieldauer"), this);
    btnDrucken = ui::namedButton(QStringLiteral("drucken"), QStringLiteral("btnDrucken"), this);
    btnHilfe = ui::namedButton(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this);
    btnBeenden = ui::namedButton(QStringLiteral("beenden"), QStringLiteral("btnBeenden"), this);
    knoepfe->addWidget(btnDatumAendern);
    knoepfe->addWidget(btnSpieldauer);
    knoepfe->addWidget(btnDrucken);
    knoepfe->addStretch();
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnBeenden);
    l->addLayout(knoepfe);

    // Floating panels above the layout.
    {
        // Set by neuesPanel to the layout of the new panel.
        QVBoxLayout* v = nullptr;
        pnlDatum = neuesPanel(this, "pnlDatum", QStringLiteral("Datum / Anstoßzeit ändern"), v);
        lblDatumStaffel = new QLabel(pnlDatum);
        lblDatumStaffel->setObjectName(QStringLiteral("lblDatumStaffel"));
        lblDatumSpiel = new QLabel(pnlDatum);
        lblDatumSpiel->setObjectName(QStringLiteral("lblDatumSpiel"));
        DateEdit1 = new widgets::DateEdit(pnlDatum);
        DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
        edZeit = new QLineEdit(pnlDatum);
        edZeit->setObjectName(QStringLiteral("edZeit"));
        btnDatumSpeichern =
            ui::namedButton(QStringLiteral("speichern"), QStringLiteral("btnDatumSpeichern"), pnlDatum);
        btnDatumSchliessen =
            ui::namedButton(QStringLiteral("schließen"), QStringLiteral("btnDatumSchliessen"), pnlDatum);
        v->addWidget(lblDatumStaffel);
        v->addWidget(lblDatumSpiel);
        auto* h = new QHBoxLayout();
        h->addWidget(DateEdit1);
        h->addWidget(edZeit);
        v->addLayout(h);
        auto* k = new QHBoxLayout();
        k->addWidget(btnDatumSpeichern);
        k->addWidget(btnDatumSchliessen);
        v->addLayout(k);
        // No layout manages the panel, so size and position are given here.
        pnlDatum->resize(360, 170);
        pnlDatum->move(200, 150);
        ui::opensForTyping(pnlDatum, DateEdit1);
    }
    {
        QVBoxLayout* v = nullptr;
        pnlSpieldauer = neuesPanel(this, "pnlSpieldauer", QStringLiteral("Spieldauer für Staffel ändern"), v);
        cmbDauerStaffel = new TQZComboBox(pnlSpieldauer);
        cmbDauerStaffel->setObjectName(QStringLiteral("cmbDauerStaffel"));
        lblDauerAlt = new QLabel(pnlSpieldauer);
        lblDauerAlt->setObjectName(QStringLiteral("lblDauerAlt"));
        edDauerNeu = new widgets::NumberEdit(pnlSpieldauer);
        edDauerNeu->setObjectName(QStringLiteral("edDauerNeu"));
        spieldauer::DauerBox(edDauerNeu);
        btnDauerSpeichern =
            ui::namedButton(QStringLiteral("speichern"), QStringLiteral("btnDauerSpeichern"), pnlSpieldauer);
        btnDauerSchliessen =
            ui::namedButton(QStringLiteral("schließen"), QStringLiteral("btnDauerSchliessen"), pnlSpieldauer);
        v->addWidget(cmbDauerStaffel);
        auto* g = new QGridLayout();
        g->addWidget(new QLabel(QStringLiteral("bisher"), pnlSpieldauer), 0, 0);
        g->addWidget(lblDauerAlt, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("neu"), pnlSpieldauer), 1, 0);
        g->addWidget(edDauerNeu, 1, 1);
        v->addLayout(g);
        auto* hinweis = new QLabel(
            QStringLiteral("bitte Spieldauer OHNE Halbzeitpause angeben (reine Spielzeit)"), pnlSpieldauer);
        hinweis->setWordWrap(true);
        v->addWidget(hinweis);
        auto* k = new QHBoxLayout();
        k->addWidget(btnDauerSpeichern);
        k->addWidget(btnDauerSchliessen);
        v->addLayout(k);
        pnlSpieldauer->resize(340, 220);
        pnlSpieldauer->move(230, 130);
        ui::opensForTyping(pnlSpieldauer, cmbDauerStaffel);
    }

    // The combos use activated, which Qt emits for a choice by the user but not for
    // setCurrentIndex. Code that selects an entry itself therefore calls the handler or the load
    // method directly.
    connect(SaisonCombo, &QComboBox::activated, this, &TTerminStart::SaisonComboClick);
    connect(StaffelCombo, &QComboBox::activated, this, &TTerminStart::StaffelComboChange);
    connect(VereinCombo, &QComboBox::activated, this, &TTerminStart::VereinComboChange);
    // Date fields are also set by the program when the season changes; the handler tests m_fuellen
    // so that two new dates do not cause two loads.
    connect(edDatumvon, &widgets::DateEdit::dateChanged, this, &TTerminStart::VereinComboChange);
    connect(edDatumBis, &widgets::DateEdit::dateChanged, this, &TTerminStart::VereinComboChange);
    connect(cmbSaison, &QComboBox::activated, this, &TTerminStart::cmbSaisonClick);
    connect(cmbPlatz, &QComboBox::activated, this, &TTerminStart::cmbPlatzChange);
    connect(edPlDatumVon, &widgets::DateEdit::dateChanged, this, &TTerminStart::cmbPlatzChange);
    connect(edPlDatumBis, &widgets::DateEdit::dateChanged, this, &TTerminStart::cmbPlatzChange);
    // clicked is not emitted by setChecked, so StaffelComboChange can take the tick away without
    // starting a second load.
    connect(chkSonstige, &QCheckBox::clicked, this, &TTerminStart::chkSonstigeClick);
    connect(btnPlatzbelegung, &QPushButton::clicked, this, &TTerminStart::btnPlatzbelegungClick);
    connect(btnTermineVerein, &QPushButton::clicked, this, &TTerminStart::btnTermineVereinClick);
    connect(G, &widgets::Grid::cellClicked, this, &TTerminStart::GClick);
    connect(G1, &widgets::Grid::cellClicked, this, &TTerminStart::G1Click);
    connect(btnDatumAendern, &QPushButton::clicked, this, &TTerminStart::btnDatumAendernClick);
    connect(edZeit, &QLineEdit::editingFinished, this, &TTerminStart::edZeitExit);
    connect(btnDatumSpeichern, &QPushButton::clicked, this, &TTerminStart::btnDatumSpeichernClick);
    // Closing only hides the panel; nothing is written.
    connect(btnDatumSchliessen, &QPushButton::clicked, pnlDatum, &QWidget::hide);
    connect(btnSpieldauer, &QPushButton::clicked, this, &TTerminStart::btnSpieldauerClick);
    connect(cmbDauerStaffel, &QComboBox::activated, this, &TTerminStart::cmbDauerStaffelChange);
    connect(btnDauerSpeichern, &QPushButton::clicked, this, &TTerminStart::btnDauerSpeichernClick);
    connect(btnDauerSchliessen, &QPushButton::clicked, pnlSpieldauer, &QWidget::hide);
    connect(btnDrucken, &QPushButton::clicked, this, &TTerminStart::btnDruckenClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TTerminStart::btnHilfeClick);
    connect(btnBeenden, &QPushButton::clicked, this, &TTerminStart::close);

    // Comes last, as it fills and reads the widgets created above.
    FormCreate();
}

// ---- Opening and closing --------------------------------------------------------------------

void TTerminStart::FormCreate() {
    ProgrammInitialisieren();
    // While the flag is set, VereinComboChange and cmbPlatzChange return at once.
    m_fuellen = true;
    for (const QString& s : terminabgleich::saisons()) {
        cmbSaison->addItem(s);
        SaisonCombo->addItem(s);
    }
    m_fuellen = false;
    // Has to be known before the first load, since both load methods pass it on with their query.
    m_sonstigePlan = terminabgleich::sonstigePlanID();
    // Gives both grids their empty look first, so they are in a defined state on the early return
    // as well.
    gridFuellen(G1, m_platz, false);
    gridFuellen(G, m_verein, false);
    if (cmbSaison->count() == 0) {
        // No season with plans: nothing to list.
        cmbPlatz->setEnabled(false);
        btnPlatzbelegung->setEnabled(false);
        PageControl1->setCurrentWidget(tsVereine);
        return;
    }
    // The seasons come newest first, so index 0 opens the window on the latest one.
    cmbSaison->setCurrentIndex(0);
    SaisonCombo->setCurrentIndex(0);
    // Fills and loads the pitch view. It also decides whether btnPlatzbelegung is enabled, which
    // determines the opening page further down.
    cmbSaisonClick();
    // The club view is loaded with the steps of SaisonComboClick, but a season without clubs is an
    // error here: it is thrown so that it ends in the same message as a failure while loading.
    try {
        m_fuellen = true;
        zeitraumSetzen(SaisonCombo->currentText(), edDatumvon, edDatumBis);
        staffelnFuellen();
        vereineFuellen();
        m_fuellen = false;
        if (VereinCombo->count() == 0) throw std::runtime_error("keine Vereine");
        HeimspieleLaden();
    } catch (const std::exception&) {
        // An exception may have come while the lists were being filled; with the flag left set,
        // the date fields would no longer reload anything.
        m_fuellen = false;
        ui::ask(QStringLiteral("Es ist ein Fehler aufgetreten (keine Vereine in den Stammdaten)."),
                kTerminabgleich, ui::Icon::Error);
    }
    // Opens on the pitch view when the season has pitches, otherwise on the club view.
    PageControl1->setCurrentWidget(btnPlatzbelegung->isEnabled() ? tsPlaetze : tsVereine);
    const QList<Termin>& sichtbar = sichtbareTermine();
    // The club list was loaded before its page was chosen, and gridFuellen sets the banner only
    // for the visible grid, so it is worked out again here. Testing the kick-offs is enough: a
    // clash marks the end of one game and the kick-off of the other.
    pnlUeberschneidung->setVisible(
        std::any_of(sichtbar.cbegin(), sichtbar.cend(), [](const Termin& t) { return t.beginnGelb; }));
}

void TTerminStart::FormClose() {
    // The table made for printing is only temporary and goes when the window closes.
    terminabgleich::druckTabelleLoeschen();
}

// ---- Lists ----------------------------------------------------------------------------------

void TTerminStart::zeitraumSetzen(const QString& saison, widgets::DateEdit* von, widgets::DateEdit* bis) {
    // The former state is put back instead of false, because callers set the flag themselves and
    // go on filling lists afterwards. Clearing it here would let their next change start a load
    // too early.
    const bool alt = m_fuellen;
    m_fuellen = true;
    von->setDate(terminabgleich::saisonBeginn(saison));
    bis->setDate(terminabgleich::saisonEnde(saison));
    m_fuellen = alt;
}

void TTerminStart::staffelnFuellen() {
    // Every text gets its value in the same step, so both lists stay equally long. The first line
    // stands for all plans and has the value 0, the number the queries take as "every plan".
    StaffelCombo->Clear();
    StaffelCombo->addItem(QStringLiteral("alle Staffeln"));
    StaffelCombo->ValueList().append(QStringLiteral("0"));
    for (const auto& e : terminabgleich::staffeln(SaisonCombo->currentText())) {
        StaffelCombo->addItem(e.text);
        StaffelCombo->ValueList().append(QString::number(e.wert));
    }
    StaffelCombo->setCurrentIndex(0);
    // Matches the line just selected. vereineFuellen reads this number, so it has to run after
    // this method; otherwise it would list the clubs of a plan from the former season.
    m_staffel = 0;
    chkSonstige->setEnabled(true);
}

void TTerminStart::vereineFuellen() {
    // Depends on the season and on m_staffel. The former club is not kept: the first one is
    // selected, or none (-1) when the list is empty, which HeimspieleLaden turns into an empty
    // grid.
    VereinCombo->Clear();
    for (const auto& e : terminabgleich::vereine(SaisonCombo->currentText(), m_staffel)) {
        VereinCombo->addItem(e.text);
        VereinCombo->ValueList().append(QString::number(e.wert));
    }
    VereinCombo->setCurrentIndex(VereinCombo->count() > 0 ? 0 : -1);
}

// Reads a date range into a and b. Without a start date it warns and returns false with both
// unchanged, so the caller must not use them.
bool TTerminStart::zeitraum(widgets::DateEdit* von, widgets::DateEdit* bis, const QString& titel, QDate& a,
                            QDate& b) {
    if (von->isEmpty()) {
        ui::ask(QStringLiteral("Geben Sie ein 'Datum von' an !"), titel, ui::Icon::Warning);
        return false;
    }
    a = von->date();
    // An empty end date means a single day: from 05.10. without an end gives 05.10. to 05.10.
    b = bis->isEmpty() ? a : bis->date();
    return true;
}

void TTerminStart::HeimspieleLaden() {
    QDate von, bis;
    if (!zeitraum(edDatumvon, edDatumBis, kTerminabgleich, von, bis)) {
        // The list is emptied along with the grid, because clicks, printing and the date panel
        // look up games in the list by row number.
        m_verein.clear();
        gridFuellen(G, m_verein, false);
        return;
    }
    // -1 stands for "no club chosen" and leads to an empty list without a query.
    const int verein = VereinCombo->currentIndex() >= 0 ? VereinCombo->Actual().toInt() : -1;
    m_verein = verein < 0 ? QList<Termin>()
                          : terminabgleich::heimspiele(SaisonCombo->currentText(), m_staffel, verein, von,
                                                       bis, chkSonstige->isChecked(), m_sonstigePlan);
    // zeitenBerechnen writes ends and clash flags into m_verein itself. Since gridFuellen takes
    // the list by reference and starts only after its arguments are evaluated, it shows the
    // computed values.
    gridFuellen(G, m_verein, terminabgleich::zeitenBerechnen(m_verein));
}

void TTerminStart::PlatzbelegungLaden() {
    // Without pitches the grid has already been emptied by FormCreate or cmbSaisonClick.
    if (cmbPlatz->count() == 0) return;
    QDate von, bis;
    if (!zeitraum(edPlDatumVon, edPlDatumBis, QStringLiteral("Platzbelegung"), von, bis)) {
        m_platz.clear();
        gridFuellen(G1, m_platz, false);
        return;
    }
    m_platz = terminabgleich::platzbelegung(cmbSaison->currentText(), cmbPlatz->Actual().toInt(), von, bis,
                                            chkSonstige->isChecked(), m_sonstigePlan);
    // As in the club view, ends and flags are computed in place before the grid reads them.
    gridFuellen(G1, m_platz, terminabgleich::zeitenBerechnen(m_platz));
}

void TTerminStart::gridFuellen(widgets::Grid* grid, const QList<Termin>& termine, bool ueberschneidung) {
    const QColor gelb = ui::color(ui::clYellow);
    // Header plus at least one row: 0 games give 2 rows, 5 games give 6.
    grid->setRowCount(1 + qMax(1, int(termine.size())));
    // Removes the texts of the former list, which may have filled these rows.
    for (int r = 1; r < grid->rowCount(); ++r)
        grid->setRowTexts(r, QStringList());
    // An empty list shows one blank row in its own colour and has the mark 0, which the row checks
    // elsewhere treat as "no game".
    if (termine.isEmpty()) {
        for (int c = 0; c < cAnzahl; ++c)
            grid->setCell(c, 1, QString());
        grid->setRowColor(1, ui::color(ui::clInfoBk));
        (grid == G ? m_markVerein : m_markPlatz) = 0;
        // The hidden view may be filled too, as on opening; it must not change the banner of the
        // visible one.
        if (grid == sichtbaresGrid()) pnlUeberschneidung->setVisible(false);
        return;
    }
    for (int i = 0; i < termine.size(); ++i) {
        const Termin& t = termine.at(i);
        const int r = i + 1;
        // The order of the texts is that of Spalte.
        grid->setRowTexts(r, {t.staffel, t.heim, t.ausw, t.datumText(), t.beginn, t.ende, t.dauer,
                              QString::number(t.spielNr), QString::number(t.planId), t.datumKurz()});
        // The row colour comes first, so that the yellow cells set after it stand out from it.
        grid->setRowColor(r, zeilenFarbe());
        if (t.beginnGelb) grid->setCellColor(cBeginn, r, gelb);
        if (t.endeGelb) grid->setCellColor(cEnde, r, gelb);
    }
    if (grid == sichtbaresGrid()) pnlUeberschneidung->setVisible(ueberschneidung);
    // Every fill puts the mark back on the first game. markieren looks at the member list of the
    // grid and not at termine, so callers have to pass m_verein with G and m_platz with G1.
    markieren(grid, 1);
}

void TTerminStart::markieren(widgets::Grid* grid, int row) {
    const QList<Termin>& termine = grid == G ? m_verein : m_platz;
    // A click on the header (row 0) or on the blank row of an empty list leaves the mark as it is.
    if (termine.isEmpty() || row < 1 || row > termine.size()) return;
    const QColor gelb = ui::color(ui::clYellow);
    // Repaints all rows, which takes the old mark away without having to know where it was. With 3
    // games and row 2 chosen, rows 1 and 3 get the normal colour and row 2 the mark. Yellow cells
    // are skipped in every row, so clashes stay visible under the mark too.
    for (int r = 1; r <= termine.size(); ++r)
        for (int c = 0; c < cAnzahl; ++c)
            if (grid->cellColor(c, r) != gelb)
                grid->setCellColor(c, r, r == row ? markierFarbe() : zeilenFarbe());
    (grid == G ? m_markVerein : m_markPlatz) = row;
    grid->setCurrentCell(cStaffel, row);
}

int TTerminStart::markierteZeile(const widgets::Grid* grid) const {
    // Any grid other than G counts as the pitch grid.
    return grid == G ? m_markVerein : m_markPlatz;
}

bool TTerminStart::vereinsansicht() const {
    // The page shown decides which grid, list and mark the shared buttons work on.
    return PageControl1->currentWidget() == tsVereine;
}

widgets::Grid* TTerminStart::sichtbaresGrid() const {
    return vereinsansicht() ? G : G1;
}

QList<Termin>& TTerminStart::sichtbareTermine() {
    // Returns the member list itself, not a copy: a reload replaces the contents behind a
    // reference obtained here.
    return vereinsansicht() ? m_verein : m_platz;
}

void TTerminStart::ansichtAktualisieren() {
    // Reloads the visible view only; the other one is loaded when its button is pressed.
    if (vereinsansicht())
        HeimspieleLaden();
    else
        PlatzbelegungLaden();
}

// ---- Club view ------------------------------------------------------------------------------

void TTerminStart::SaisonComboClick() {
    // Dates, plans and clubs change together under the flag, followed by a single load. The plans
    // come before the clubs because staffelnFuellen resets m_staffel.
    m_fuellen = true;
    zeitraumSetzen(SaisonCombo->currentText(), edDatumvon, edDatumBis);
    staffelnFuellen();
    vereineFuellen();
    m_fuellen = false;
    HeimspieleLaden();
}

void TTerminStart::StaffelComboChange() {
    m_staffel = StaffelCombo->Actual().toInt();
    // Other matches can be included only with "alle Staffeln". For a single plan the box is
    // cleared as well as disabled, since the load reads its tick and not whether it is enabled.
    if (m_staffel != 0) chkSonstige->setChecked(false);
    chkSonstige->setEnabled(m_staffel == 0);
    m_fuellen = true;
    // The clubs offered depend on the plan, so they are listed anew before the games are loaded.
    vereineFuellen();
    m_fuellen = false;
    HeimspieleLaden();
}

void TTerminStart::VereinComboChange() {
    // Called for the club choice and for both date fields, which also change while a new season is
    // being set.
    if (m_fuellen) return;
    HeimspieleLaden();
}

// ---- Pitch view -----------------------------------------------------------------------------

void TTerminStart::cmbSaisonClick() {
    // Kept so that a caller's own fill state survives this method.
    const bool alt = m_fuellen;
    m_fuellen = true;
    // The pitch view has its own season and dates; those of the club view stay as they are.
    zeitraumSetzen(cmbSaison->currentText(), edPlDatumVon, edPlDatumBis);
    cmbPlatz->Clear();
    for (const auto& e : terminabgleich::plaetze(cmbSaison->currentText())) {
        cmbPlatz->addItem(e.text);
        cmbPlatz->ValueList().append(QString::number(e.wert));
    }
    m_fuellen = alt;
    // A season without pitches locks the pitch choice and the button leading to this view, reports
    // it and empties the grid, so that no bookings of the former season remain.
    if (cmbPlatz->count() == 0) {
        cmbPlatz->setEnabled(false);
        btnPlatzbelegung->setEnabled(false);
        ui::ask(QStringLiteral(
                    "Für diese Spielzeit wurden keine Spiele mit Platzangabe erfasst.\nEin Platzabgleich ist "
                    "nicht möglich."),
                QStringLiteral("Platzabgleich"), ui::Icon::Warning);
        m_platz.clear();
        gridFuellen(G1, m_platz, false);
        return;
    }
    // Lifts the lock a season without pitches may have left.
    cmbPlatz->setEnabled(true);
    btnPlatzbelegung->setEnabled(true);
    cmbPlatz->setCurrentIndex(0);
    PlatzbelegungLaden();
}

void TTerminStart::cmbPlatzChange() {
    // Also reached from the date fields while cmbSaisonClick sets them.
    if (m_fuellen) return;
    PlatzbelegungLaden();
}

// ---- Both views -----------------------------------------------------------------------------

void TTerminStart::chkSonstigeClick() {
    ansichtAktualisieren();
}

void TTerminStart::btnPlatzbelegungClick() {
    // Hidden first, as PlatzbelegungLaden can return without touching the banner and the state of
    // the other view would remain.
    pnlUeberschneidung->setVisible(false);
    // The page has to change before the load, because gridFuellen sets the banner only for the
    // visible grid.
    PageControl1->setCurrentWidget(tsPlaetze);
    PlatzbelegungLaden();
}

void TTerminStart::btnTermineVereinClick() {
    pnlUeberschneidung->setVisible(false);
    // Here too the page changes first, so that the load may set the banner.
    PageControl1->setCurrentWidget(tsVereine);
    HeimspieleLaden();
}

void TTerminStart::GClick(int, int row) {
    markieren(G, row);
    // An open date panel follows the click. Saving writes to the marked game, so the panel has to
    // show that same one.
    if (pnlDatum->isVisible() && G == sichtbaresGrid()) spielLaden();
}

void TTerminStart::G1Click(int, int row) {
    markieren(G1, row);
    if (pnlDatum->isVisible() && G1 == sichtbaresGrid()) spielLaden();
}

// ---- Date and kick-off of one game ------------------------------------------------------------

void TTerminStart::spielLaden() {
    const QList<Termin>& termine = sichtbareTermine();
    // Row 1 is the first game, so the list index is row - 1; mark 0 means there is nothing to
    // show.
    const int row = markierteZeile(sichtbaresGrid());
    if (row < 1 || row > termine.size()) return;
    const Termin& t = termine.at(row - 1);
    lblDatumStaffel->setText(t.staffel);
    lblDatumSpiel->setText(t.heim + QStringLiteral(" - ") + t.ausw);
    ui::setHint(lblDatumSpiel, lblDatumSpiel->text());
    // A game without a date is offered today's date.
    DateEdit1->setDate(t.datum.isValid() ? t.datum : QDate::currentDate());
    edZeit->setText(t.beginn);
    // Setting the text by program does not emit editingFinished, so the time to be stored is taken
    // over here; otherwise that of the game shown before would remain.
    m_zeit = t.beginn;
}

void TTerminStart::btnDatumAendernClick() {
    if (sichtbareTermine().isEmpty()) return;
    spielLaden();
    pnlDatum->setVisible(true);
    // The panel overlaps other children of the window and is brought to the front.
    pnlDatum->raise();
}

void TTerminStart::edZeitExit() {
    // "hh:mm" has five characters, so "19:30" is taken over as typed, while "19:30 Uhr" with nine
    // empties both the field and the time to be stored.
    if (edZeit->text().size() <= 5) {
        m_zeit = edZeit->text();
    } else {
        m_zeit.clear();
        edZeit->clear();
    }
}

void TTerminStart::btnDatumSpeichernClick() {
    // Moves the focus out of the time field before the values are read.
    DateEdit1->setFocus();
    edZeitExit(); // a time still being typed counts
    const QList<Termin>& termine = sichtbareTermine();
    const int row = markierteZeile(sichtbaresGrid());
    if (row >= 1 && row <= termine.size()) {
        // A copy, because the reload below replaces the list.
        const Termin t = termine.at(row - 1);
        // The reload follows only when a game was written. It computes ends and clashes anew, and
        // the game may now stand elsewhere in the list or fall outside the date range; the mark
        // goes back to the first row.
        if (terminabgleich::terminSpeichern(t.planId, t.spielNr, DateEdit1->date(), m_zeit))
            ansichtAktualisieren();
    }
    pnlDatum->setVisible(false);
}

// ---- Match length of a plan -----------------------------------------------------------------

void TTerminStart::btnSpieldauerClick() {
    if (m_verein.isEmpty()) return;
    cmbDauerStaffel->Clear();
    // Unlike in StaffelCombo there is no line for all plans, as a match length is stored for one
    // plan at a time.
    for (const auto& e : terminabgleich::staffeln(SaisonCombo->currentText())) {
        cmbDauerStaffel->addItem(e.text);
        cmbDauerStaffel->ValueList().append(QString::number(e.wert));
    }
    if (cmbDauerStaffel->count() > 0) cmbDauerStaffel->setCurrentIndex(0);
    // Called directly, since selecting the line by program does not emit activated.
    cmbDauerStaffelChange();
    pnlSpieldauer->setVisible(true);
    pnlSpieldauer->raise();
}

void TTerminStart::cmbDauerStaffelChange() {
    const int plan = cmbDauerStaffel->Actual().toInt();
    // The plans are read again instead of being kept from the filling of the combo, so a length
    // saved in the meantime is shown. 0 remains when the plan is not among them.
    int dauer = 0;
    for (const auto& e : terminabgleich::staffeln(SaisonCombo->currentText()))
        if (e.wert == plan) dauer = e.spieldauer;
    // 0 means that no match length is known and is shown as "?".
    lblDauerAlt->setText(dauer == 0 ? QStringLiteral("?") : QString::number(dauer));
    edDauerNeu->setValue(dauer);
}

void TTerminStart::btnDauerSpeichernClick() {
    if (cmbDauerStaffel->currentIndex() < 0) return;
    // An entry the field does not accept ends the action with nothing stored.
    if (!edDauerNeu->checkInput()) return;
    const int dauer = edDauerNeu->value(0);
    // After a No to the question, the panel and the old length stay as they are.
    if (!terminabgleich::spieldauerSpeichern(cmbDauerStaffel->Actual().toInt(), dauer, ui::asker())) return;
    lblDauerAlt->setText(dauer == 0 ? QStringLiteral("?") : QString::number(dauer));
    // Ends and clashes depend on the match length: a kick-off at 15:00 with 90 minutes ends at
    // 16:45 with the 15 minutes added, with 70 at 16:25. This panel stays open, so another plan
    // can follow.
    ansichtAktualisieren();
}

// ---- Print and help -------------------------------------------------------------------------

void TTerminStart::btnDruckenClick() {
    terminabgleich::Druck d;
    d.vereinsansicht = vereinsansicht();
    if (d.vereinsansicht) {
        d.name = VereinCombo->currentText();
        // Only the club view has a plan choice; for the pitch view it stays empty.
        d.wahl = StaffelCombo->currentText();
        d.von = edDatumvon->date();
        // Same rule as in zeitraum: without an end date the range is the start day alone.
        d.bis = edDatumBis->isEmpty() ? d.von : edDatumBis->date();
    } else {
        d.name = cmbPlatz->currentText();
        d.von = edPlDatumVon->date();
        d.bis = edPlDatumBis->isEmpty() ? d.von : edPlDatumBis->date();
    }
    // A copy, so the blank row added below does not get into the list behind the grid.
    QList<Termin> zeilen = sichtbareTermine();
    if (zeilen.isEmpty()) { // the grid's one empty row
        Termin leer;
        // A new Termin has the occupation "0"; it is cleared so that the row is blank like the one
        // in the grid.
        leer.dauer.clear();
        zeilen << leer;
    }
    terminabgleich::drucken(ui::asker(), zeilen, d, this);
}

void TTerminStart::btnHilfeClick() {
    // The same topic number as the help context set in the constructor; the two have to be changed
    // together.
    HilfeAnzeigen(71);
}
