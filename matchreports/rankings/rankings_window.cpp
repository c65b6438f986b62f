/*
 * Shows one of thirteen player rankings in a grid and prints what the grid holds. A change of
 * season, plan, club or mode runs through chkLigaClick into listeKlick, which shows the current
 * list with both minimums at 1 and then refills the minimum boxes from the grid. Picking a minimum
 * goes straight to RanglisteAnzeigen, so the boxes keep their choice. Each display for a chosen
 * plan first rebuilds the scratch table and then reads it. m_planId and m_liste carry the state
 * between these steps, and closing the window deletes the scratch tables.
 */
#include "matchreports/rankings/rankings_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "platform/ui/ui.h"
#include "platform/ui/window.h"
#include "platform/widgets/grid.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace rangliste;

namespace {

constexpr auto knopf = &ui::namedButton;

// The layout set here has to stay a QGridLayout, because raster() casts it back without a check.
QGroupBox* tafel(const QString& titel, QWidget* parent) {
    auto* g = new QGroupBox(titel, parent);
    g->setLayout(new QGridLayout);
    return g;
}

// Only for boxes made by tafel(); with another layout type the cast would be invalid.
QGridLayout* raster(QGroupBox* g) {
    return static_cast<QGridLayout*>(g->layout());
}

// Text that is no number, such as that of an empty box, gives 1, the minimum that is also the
// lowest entry of the boxes; "12" gives 12.
int zahl(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 1;
}

} // namespace

// Creates all widgets, then connects the signals, then calls FormCreate. That order matters:
// filling the chooser can set off the slots, and these use the grid, both labels and the minimum
// boxes, so all of them must exist by then.
TRanglistStart::TRanglistStart(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("RanglistStart"));
    setWindowTitle(QStringLiteral("Spielerstatistik"));
    setMinimumSize(800, 579);
    setHilfeKontext(this, 54);
    ui::setBackground(this, ui::kWindowColour);

    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;

    QGroupBox* wahl = tafel(QString(), this);
    StaffelAuswahl::Optionen optionen;
    optionen.plaene = planlisten::Plaene::MitPokalen;
    optionen.saisonAbschalten = true;
    // The chooser supplies the three boxes; the window keeps pointers to them for reading the
    // current texts and only arranges them in its own grid.
    m_wahl = new StaffelAuswahl(wahl, optionen);
    cmbSpielzeit = m_wahl->spielzeitBox();
    cmbStaffel = m_wahl->staffelBox();
    cmbVereine = m_wahl->vereinBox();
    cmbStaffel->setMinimumWidth(ui::nameBoxWidth(cmbStaffel));
    cmbVereine->setMinimumWidth(ui::nameBoxWidth(cmbVereine));
    // One choice a row, each caption before its box, so the boxes have room for whole names.
    raster(wahl)->addWidget(new QLabel(QStringLiteral("Spielzeit"), wahl), 0, 0);
    raster(wahl)->addWidget(cmbSpielzeit, 0, 1, Qt::AlignLeft);
    raster(wahl)->addWidget(new QLabel(QStringLiteral("Liga / Pokal"), wahl), 1, 0);
    raster(wahl)->addWidget(cmbStaffel, 1, 1);
    raster(wahl)->addWidget(new QLabel(QStringLiteral("Verein"), wahl), 2, 0);
    raster(wahl)->addWidget(cmbVereine, 2, 1);
    oben->addWidget(wahl, 1);

    QGroupBox* ausgabe = tafel(QStringLiteral("Ausgabe für"), this);
    chkVerein = new QRadioButton(QStringLiteral("Verein"), ausgabe);
    chkVerein->setObjectName(QStringLiteral("chkVerein"));
    chkLiga = new QRadioButton(QStringLiteral("Liga"), ausgabe);
    chkLiga->setObjectName(QStringLiteral("chkLiga"));
    // Both radio buttons share the parent box, so Qt keeps them exclusive: checking one clears the
    // other, and modusVerein() needs to ask only chkVerein.
    chkVerein->setChecked(true);
    raster(ausgabe)->addWidget(chkVerein, 0, 0);
    raster(ausgabe)->addWidget(chkLiga, 1, 0);
    oben->addWidget(ausgabe);

    QGroupBox* minimum = tafel(QStringLiteral("Minimum für Ausgabe"), this);
    cmbMinTore = new QComboBox(minimum);
    cmbMinTore->setObjectName(QStringLiteral("cmbMinTore"));
    cmbMinEinsatz = new QComboBox(minimum);
    cmbMinEinsatz->setObjectName(QStringLiteral("cmbMinEinsatz"));
    raster(minimum)->addWidget(new QLabel(QStringLiteral("Tore"), minimum), 0, 0);
    raster(minimum)->addWidget(cmbMinTore, 1, 0);
    raster(minimum)->addWidget(new QLabel(QStringLiteral("Einsätze"), minimum), 0, 1);
    raster(minimum)->addWidget(cmbMinEinsatz, 1, 1);
    oben->addWidget(minimum);

    auto* werkzeuge = new QVBoxLayout;
    btnDruck = knopf(QStringLiteral("drucken"), QStringLiteral("btnDruck"), this);
    btnHilfe = knopf(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this);
    btnBeenden = knopf(QStringLiteral("beenden"), QStringLiteral("btnBeenden"), this);
    werkzeuge->addWidget(btnDruck);
    werkzeuge->addWidget(btnHilfe);
    werkzeuge->addWidget(btnBeenden);
    oben->addLayout(werkzeuge);
    haupt->addLayout(oben);

    auto* mitte = new QHBoxLayout;
    auto* listen = new QVBoxLayout;
    listen->setSpacing(2);
    // The order is that of the list numbers: entry nr - 1 receives the button of list nr, so list
    // 4 lands in btnEinsatz. A changed order or length must go together with ListeNr and the loop
    // below.
    QPushButton** ziele[] = {&btnTore,       &btnToreProEinsatz, &btnMinutenProTor, &btnEinsatz,
                             &btnEinwechsel, &btnAuswechsel,     &btnMinuten,       &btnMinutenSchnitt,
                             &btnGelb,       &btnGelbRot,        &btnRot,           &btnZeit,
                             &btnScorer};
    for (int nr = 1; nr <= 13; ++nr) {
        const Liste& l = ListeNr(nr);
        QPushButton* b = knopf(l.hinweis, l.knopf, this);
        ui::setHint(b, l.hinweis);
        *ziele[nr - 1] = b;
        // Appended in the same order, since listenKnopf(nr) reads position nr - 1.
        m_knoepfe << b;
        listen->addWidget(b);
        // The gaps split the column into blocks of 3, 5, 4 and 1 buttons.
        if (nr == 3 || nr == 8 || nr == 12) listen->addSpacing(8);
        // nr is captured by value, so each button keeps its own number after the loop variable has
        // moved on.
        connect(b, &QPushButton::clicked, this, [this, nr] { listeKlick(nr); });
    }
    listen->addStretch(1);
    mitte->addLayout(listen);

    auto* rechts = new QVBoxLayout;
    auto* titel = new QHBoxLayout;
    lblAnzeige = new QLabel(this);
    lblAnzeige->setObjectName(QStringLiteral("lblAnzeige"));
    QFont gross = lblAnzeige->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.4);
    lblAnzeige->setFont(gross);
    lblLiga = new QLabel(this);
    lblLiga->setObjectName(QStringLiteral("lblLiga"));
    QFont fett = lblLiga->font();
    fett.setBold(true);
    lblLiga->setFont(fett);
    titel->addWidget(lblAnzeige);
    titel->addStretch(1);
    titel->addWidget(lblLiga);
    rechts->addLayout(titel);

    G = new widgets::Grid(this);
    G->setObjectName(QStringLiteral("G"));
    G->setColCount(kSpalten);
    // One heading row and one blank row; RanglisteAnzeigen never goes below these two either.
    G->setRowCount(2);
    G->setFixedRows(1);
    G->setFixedCols(0);
    G->setRowSelect(true);
    for (int c = 0; c < kSpalten; ++c)
        G->setCell(c, 0, Ueberschriften()[c]);
    G->setColWidth(colSpieler, 150);
    // A club's name of full length (30) whole.
    G->setColWidth(colVerein, G->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('n'))) + 8);
    // Relies on the order of the enum: everything from colTore on is a figure and stands on the
    // right, only player and club come before it.
    for (int c = colTore; c < kSpalten; ++c)
        G->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    G->horizontalHeader()->setMouseTracking(true);
    G->horizontalHeader()->installEventFilter(this);
    rechts->addWidget(G, 1);
    mitte->addLayout(rechts, 1);
    haupt->addLayout(mitte, 1);
    statusBar();

    connect(m_wahl, &StaffelAuswahl::spielzeitGewaehlt, this, &TRanglistStart::VereineErmitteln);
    connect(m_wahl, &StaffelAuswahl::staffelGewaehlt, this, &TRanglistStart::VereineErmitteln);
    connect(m_wahl, &StaffelAuswahl::vereinGewaehlt, this, &TRanglistStart::cmbVereineClick);
    // clicked is sent for the user's click but not for setChecked(), so switching the mode in code
    // does not build the list a second time.
    connect(chkVerein, &QRadioButton::clicked, this, &TRanglistStart::chkLigaClick);
    connect(chkLiga, &QRadioButton::clicked, this, &TRanglistStart::chkLigaClick);
    // activated reports only a choice by the user. MinimumListenFuellen can therefore clear and
    // refill the boxes without starting another rebuild. Both boxes share one slot because a list
    // needs both minimums at once.
    connect(cmbMinTore, qOverload<int>(&QComboBox::activated), this, &TRanglistStart::cmbMinToreClick);
    connect(cmbMinEinsatz, qOverload<int>(&QComboBox::activated), this, &TRanglistStart::cmbMinToreClick);
    connect(btnDruck, &QPushButton::clicked, this, &TRanglistStart::btnDruckClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TRanglistStart::btnHilfeClick);
    connect(btnBeenden, &QPushButton::clicked, this, &TRanglistStart::btnBeendenClick);

    FormCreate();
}

// The minimum boxes and the list number get their start values before the chooser is filled, as
// its signals may already ask for a list.
void TRanglistStart::FormCreate() {
    cmbMinTore->addItem(QStringLiteral("1"));
    cmbMinEinsatz->addItem(QStringLiteral("1"));
    cmbMinTore->setCurrentIndex(0);
    cmbMinEinsatz->setCurrentIndex(0);
    m_liste = 1;
    m_wahl->fuellen();
}

// The plan number is stored first, because chkLigaClick ends in RanglisteAnzeigen, which reads it.
// A number of 0 or less leads to an empty grid.
void TRanglistStart::VereineErmitteln(const StaffelAuswahl::Auswahl& a) {
    m_planId = a.planId;
    chkLigaClick();
}

// Choosing a club implies the club mode, even if "Liga" was set before. setChecked() sends no
// clicked signal, hence the direct call.
void TRanglistStart::cmbVereineClick() {
    chkVerein->setChecked(true);
    chkLigaClick();
}

// Serves both radio buttons. It renews the caption for the current mode and runs the current list
// again, which also puts both minimums back to 1.
void TRanglistStart::chkLigaClick() {
    const QString name = modusVerein() ? cmbVereine->currentText() : cmbStaffel->currentText();
    lblLiga->setText(name + QStringLiteral("   -   ") + cmbSpielzeit->currentText());
    listeKlick(m_liste);
}

bool TRanglistStart::modusVerein() const {
    return chkVerein->isChecked();
}

// The position is kept in the box's value list, parallel to the visible names. Without a chosen
// club the index is -1 and the result 0.
int TRanglistStart::staffNr() const {
    const int i = cmbVereine->currentIndex();
    return i >= 0 ? cmbVereine->ValueList().value(i).toInt() : 0;
}

// Going through ListeNr keeps m_liste within 1 to 13, as any other number yields list 1. The grid
// must be filled before the minimum boxes, which take their largest values and the visible columns
// from it.
void TRanglistStart::listeKlick(int nr) {
    m_liste = ListeNr(nr).nr;
    // The list is built with the minimums it then shows, so shown and applied never differ.
    RanglisteAnzeigen(1, 1);
    MinimumListenFuellen();
    lblAnzeige->setText(ListeNr(m_liste).titel);
}

// Reads both boxes whichever one changed, and leaves their entries alone: refilling them from the
// shortened list would reset the choice just made.
void TRanglistStart::cmbMinToreClick() {
    RanglisteAnzeigen(zahl(cmbMinTore->currentText()), zahl(cmbMinEinsatz->currentText()));
}

// Rebuilds the scratch table for the current plan and mode, reads it back in the order of list
// m_liste and writes it to the grid. The table has to be built before Rangliste reads it. Without
// a plan both steps are skipped and the grid shows headings and one blank row.
void TRanglistStart::RanglisteAnzeigen(int minTore, int minEinsatz) {
    ui::Hourglass busy;
    QVector<Zeile> zeilen;
    if (m_planId > 0) {
        EinsatzTabelleErstellen({m_planId, modusVerein(), staffNr()});
        zeilen = Rangliste(m_liste, modusVerein(), cmbVereine->currentText(), minTore, minEinsatz);
    }
    const Liste& l = ListeNr(m_liste);
    // 20 players need 21 rows with the heading; no players would give 1, which is raised to 2. The
    // explicit int is needed as size() has a wider type in Qt 6.
    G->setRowCount(std::max<int>(2, zeilen.size() + 1));
    G->clearCells();
    for (int c = 0; c < kSpalten; ++c)
        G->setCell(c, 0, Ueberschriften()[c]);
    // All figure columns go to width 0 first, so none stays visible from the previous list; then
    // the list's own columns get their widths. Player and club keep those set in the constructor.
    for (int c = colTore; c < kSpalten; ++c)
        G->setColWidth(c, 0);
    for (const auto& [spalte, breite] : l.spalten)
        G->setColWidth(spalte, breite);
    for (int r = 0; r < zeilen.size(); ++r)
        G->setRowTexts(r + 1, Texte(zeilen[r]));
    // Starts below the heading and also colours the blank row of an empty list.
    for (int r = 1; r < G->rowCount(); ++r)
        G->setCellColor(l.hervor, r, ui::color(ui::clYellow));
}

// Takes the largest appearances and goals from the grid itself, so it must run after a display
// with minimums of 1; otherwise the higher values are still right but the rows below the minimum
// are missing. Blank cells count as 0.
void TRanglistStart::MinimumListenFuellen() {
    int einsaetze = 0, tore = 0;
    for (int r = 1; r < G->rowCount(); ++r) {
        einsaetze = std::max(einsaetze, G->cell(colEinsatz, r).toInt());
        tore = std::max(tore, G->cell(colTore, r).toInt());
    }
    // A largest value of 5 in a visible column offers "1" to "5". If the value is 0 or the column
    // is hidden, the box holds "1" alone and is disabled, which matches the minimum the list was
    // built with.
    auto fuellen = [](QComboBox* cmb, int groesster, bool gezeigt) {
        cmb->clear();
        const bool an = groesster > 0 && gezeigt;
        cmb->addItems(an ? MinimumEintraege(groesster) : QStringList{QStringLiteral("1")});
        cmb->setEnabled(an);
        cmb->setCurrentIndex(0);
    };
    fuellen(cmbMinEinsatz, einsaetze, !G->isColHidden(colEinsatz));
    // The goals minimum is offered only where the list applies it.
    fuellen(cmbMinTore, tore, !G->isColHidden(colTore) && ListeNr(m_liste).toreMinimum);
}

bool TRanglistStart::eventFilter(QObject* watched, QEvent* e) {
    if (watched == G->horizontalHeader() && e->type() == QEvent::MouseMove) {
        const int spalte =
            G->horizontalHeader()->logicalIndexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        // Beside the last column logicalIndexAt gives -1, and value() turns that into an empty
        // text instead of reading out of range.
        statusBar()->showMessage(SpaltenHinweise().value(spalte));
    } else if (watched == G->horizontalHeader() && e->type() == QEvent::Leave) {
        statusBar()->clearMessage();
    }
    return ui::Window::eventFilter(watched, e);
}

// The grid keeps a blank row even without players, so an empty name in row 1, not the row count,
// tells that there is nothing to print.
void TRanglistStart::btnDruckClick() {
    if (G->cell(colSpieler, 1).isEmpty()) {
        ui::ask(QStringLiteral("keine Daten vorhanden !"), QStringLiteral("drucken"), ui::Icon::Warning,
                ui::Ok);
        return;
    }
    // The texts come from the grid and not from a new query, so the print has the same players,
    // order and minimums as the screen.
    QVector<QStringList> zeilen;
    for (int r = 1; r < G->rowCount(); ++r)
        zeilen.append(G->rowTexts(r));
    DruckAngaben a;
    a.liste = m_liste;
    a.staffel = cmbStaffel->currentText();
    // Stays empty in mode "Liga", which is how the print can tell the two modes apart.
    if (modusVerein()) a.verein = cmbVereine->currentText();
    Drucken(ui::asker(), zeilen, a, this);
}

// The same topic number is set as the window's help context in the constructor; change both
// together.
void TRanglistStart::btnHilfeClick() {
    HilfeAnzeigen(54);
}

void TRanglistStart::btnBeendenClick() {
    close();
}

// Closing is never refused. The scratch tables can go, since the next display builds them anew
// before reading.
bool TRanglistStart::FormCloseQuery() {
    TempLoeschen();
    return true;
}
