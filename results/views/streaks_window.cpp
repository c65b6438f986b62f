/*
 * Shows one club's games of a league as three coloured strips with their longest runs, and prints
 * them. A choice in the season, league or club box, or another sort order, leads to
 * SerienAnzeigen, which reads the games into m_spiele and derives the hidden grid G, the strips
 * and the run labels from that one list. It relies on m_namen and m_verein, so VereinsListe and
 * cmbVereineClick set these first. The print reads its texts back from the labels and boxes, so it
 * repeats what the window shows.
 */
#include "results/views/streaks_window.h"

#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "platform/ui/ui.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/groups.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr auto knopf = &ui::namedButton;

QLabel* label(const QString& text, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The rows of the runs say what their colours mean.
void zeilenTitel(widgets::Grid* g) {
    // Rows 4 and 5 are the ones that farbe4 and farbe5 of a Spalte colour. streifenZeigen calls
    // this again after clearing the cells.
    g->setCell(0, 4, QStringLiteral("ungeschlagen"));
    g->setCellHint(0, 4, QStringLiteral("Serien ohne Niederlage"));
    g->setCell(0, 5, QStringLiteral("sieglos"));
    g->setCellHint(0, 5, QStringLiteral("Serien ohne Sieg"));
}

// An empty strip has only its fixed title column; streifenZeigen adds one column per game. Of the
// six rows, 0 shows the outcome, 3 is a thin divider, and 4 and 5 show the runs.
widgets::Grid* streifen(const QString& titel, const QString& name, QWidget* parent) {
    auto* g = new widgets::Grid(parent);
    g->setObjectName(name);
    g->setColCount(1);
    g->setRowCount(6);
    g->setFixedCols(1);
    g->setColor(ui::color(serien::kGrund));
    g->setColWidth(0, 80);
    g->setDefaultRowHeight(16);
    g->setCell(0, 0, titel);
    zeilenTitel(g);
    // Rows 1 and 2 get no content here, so they are hidden. Hiding and height work on the view's
    // own row numbers, hence viewRow.
    g->setRowHidden(g->viewRow(1), true);
    g->setRowHidden(g->viewRow(2), true);
    g->setRowHeight(g->viewRow(3), 4);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setShowGrid(true);
    // Three visible rows of 16 and the divider of 4 make 52 pixels; the scroll bar and a margin of
    // 6 come on top. Change this sum together with the row heights above.
    g->setFixedHeight(3 * 16 + 4 + g->horizontalScrollBar()->sizeHint().height() + 6);
    return g;
}

} // namespace

TErgTabSerien::TErgTabSerien(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 34);
    setObjectName(QStringLiteral("ErgTabSerien"));
    setWindowTitle(QStringLiteral("Serien eines Vereins"));
    setMinimumSize(780, 520);
    ui::setBackground(this, ui::kWindowColour);

    auto* l = new QVBoxLayout(this);
    auto* wahl = new QGridLayout;
    StaffelAuswahl::Optionen optionen;
    optionen.plaene = planlisten::Plaene::NurLigen;
    optionen.saisonVorwaehlen = true;
    optionen.staffelVorwaehlen = true;
    optionen.sonstErsteStaffel = true;
    optionen.spielzeitName = QStringLiteral("cmbSaison");
    m_wahl = new StaffelAuswahl(this, optionen);
    // The chooser supplies and fills the three boxes; the window only places them and keeps
    // pointers to them.
    cmbSaison = m_wahl->spielzeitBox();
    cmbStaffel = m_wahl->staffelBox();
    cmbVereine = m_wahl->vereinBox();
    cmbStaffel->setMinimumWidth(220);
    cmbVereine->setMinimumWidth(220);
    wahl->addWidget(new QLabel(QStringLiteral("Spielzeit"), this), 0, 0);
    wahl->addWidget(cmbSaison, 1, 0);
    wahl->addWidget(new QLabel(QStringLiteral("Liga"), this), 0, 1);
    wahl->addWidget(cmbStaffel, 1, 1);
    wahl->addWidget(new QLabel(QStringLiteral("Verein"), this), 0, 2);
    wahl->addWidget(cmbVereine, 1, 2);
    OptSort = new widgets::RadioGroup(QStringLiteral("Sortierung"),
                                      {QStringLiteral("Spieltag"), QStringLiteral("Spieldatum")}, this);
    OptSort->setObjectName(QStringLiteral("OptSort"));
    // Index 0 is Spieltag and 1 is Spieldatum, which SerienAnzeigen tests for. Setting it before
    // the connects below keeps it from starting a read.
    OptSort->setItemIndex(0);
    wahl->addWidget(OptSort, 0, 3, 2, 1);
    auto* knoepfe = new QVBoxLayout;
    btnDrucken = knopf(QStringLiteral("drucken"), QStringLiteral("btnDrucken"), this);
    btnHilfe = knopf(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this);
    btnEnde = knopf(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this);
    knoepfe->addWidget(btnDrucken);
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnEnde);
    wahl->addLayout(knoepfe, 0, 4, 2, 1);
    wahl->setColumnStretch(2, 1);
    l->addLayout(wahl);

    lblVerein = label(QString(), QStringLiteral("lblVerein"), this);
    QFont gross = lblVerein->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.4);
    lblVerein->setFont(gross);
    lblVNr = label(QString(), QStringLiteral("lblVNr"), this);
    lblVNr->hide();
    l->addWidget(lblVerein);

    GG = streifen(QStringLiteral("Alle Spiele"), QStringLiteral("GG"), this);
    GH = streifen(QStringLiteral("Heimspiele"), QStringLiteral("GH"), this);
    GA = streifen(QStringLiteral("Auswärtssp."), QStringLiteral("GA"), this);
    const QString on = QStringLiteral("längste Serie ohne Niederlage:");
    const QString os = QStringLiteral("längste Serie ohne Sieg:");
    // Ties a strip to the addresses of its two label members, so that the loop can create the
    // labels and store them in the members. The first label is for runs without defeat, the second
    // for runs without win.
    struct Block {
        widgets::Grid* g;
        QLabel** a;
        QLabel** b;
        const char* na;
        const char* nb;
    };
    for (const Block& b : {Block{GG, &Label6, &Label7, "Label6", "Label7"},
                           Block{GH, &Label10, &Label11, "Label10", "Label11"},
                           Block{GA, &Label12, &Label13, "Label12", "Label13"}}) {
        l->addWidget(b.g);
        auto* zeile = new QHBoxLayout;
        *b.a = label(QStringLiteral("0 Spiele"), QString::fromLatin1(b.na), this);
        *b.b = label(QStringLiteral("0 Spiele"), QString::fromLatin1(b.nb), this);
        zeile->addWidget(new QLabel(on, this));
        zeile->addWidget(*b.a);
        zeile->addSpacing(30);
        zeile->addWidget(new QLabel(os, this));
        zeile->addWidget(*b.b);
        zeile->addStretch(1);
        l->addLayout(zeile);
    }
    l->addStretch(1);

    G = new widgets::Grid(this);
    G->setObjectName(QStringLiteral("G"));
    // The ten columns match the ten texts per game that SerienAnzeigen writes.
    G->setColCount(10);
    G->setRowCount(1);
    G->hide();

    connect(m_wahl, &StaffelAuswahl::spielzeitGewaehlt, this, &TErgTabSerien::cmbSaisonClick);
    connect(m_wahl, &StaffelAuswahl::staffelGewaehlt, this, &TErgTabSerien::cmbStaffelClick);
    connect(m_wahl, &StaffelAuswahl::vereinGewaehlt, this, &TErgTabSerien::cmbVereineClick);
    connect(OptSort, &widgets::RadioGroup::changed, this, &TErgTabSerien::OptSortChange);
    connect(btnDrucken, &QPushButton::clicked, this, &TErgTabSerien::btnDruckenClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TErgTabSerien::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TErgTabSerien::btnEndeClick);

    // Must stay last: a choice reported while the boxes are being filled needs the connections
    // above, and the slots write to strips, labels and G.
    FormCreate();
}

void TErgTabSerien::FormCreate() {
    m_wahl->fuellen();
}

void TErgTabSerien::VereinsListe(const StaffelAuswahl::Auswahl& a) {
    // The names must be there before cmbVereineClick runs, because SerienAnzeigen passes them to
    // SpieleLesen. Without a plan the array is empty.
    m_namen = a.planId > 0 ? serien::VereinsNamen(a.planId) : QVector<serien::SVereine>();
    // Lets the list open at full length; qMax keeps the value at 1 for an empty list.
    cmbVereine->setMaxVisibleItems(qMax(1, cmbVereine->count()));
    if (cmbVereine->count() > 0) cmbVereineClick(a);
}

void TErgTabSerien::cmbSaisonClick(const StaffelAuswahl::Auswahl& a) {
    cmbStaffelClick(a);
}

void TErgTabSerien::cmbStaffelClick(const StaffelAuswahl::Auswahl& a) {
    VereinsListe(a);
}

// Also called directly by VereinsListe, so a new league takes the same path as a new club.
// m_verein has to be set before SerienAnzeigen reads it.
void TErgTabSerien::cmbVereineClick(const StaffelAuswahl::Auswahl& a) {
    m_verein = a.vereinNr;
    lblVNr->setText(QString::number(m_verein));
    lblVerein->setText(a.verein);
    SerienAnzeigen();
}

// A new order changes which games are neighbours, and with that the strips and the runs, so
// everything is read and built again.
void TErgTabSerien::OptSortChange() {
    SerienAnzeigen();
}

void TErgTabSerien::streifenZeigen(widgets::Grid* g, const QVector<serien::Spalte>& spalten) {
    // clearCells would take the title with it, so it is saved here and written back below.
    const QString titel = g->cell(0, 0);
    g->clearCells();
    g->setColCount(int(spalten.size()) + 1);
    g->setCell(0, 0, titel);
    zeilenTitel(g);
    g->setColWidth(0, 80);
    // Column 0 is the title, so column k shows spalten[k - 1]; 34 games make 35 columns.
    for (int k = 1; k <= spalten.size(); ++k) {
        const serien::Spalte& s = spalten[k - 1];
        g->setColWidth(k, 16);
        g->setCell(k, 0, s.text0);
        g->setCellAlignment(k, 0, Qt::AlignCenter);
        g->setCellColor(k, 0, ui::color(s.farbe0));
        g->setCellHint(k, 0, s.hint0);
        g->setCellColor(k, 3, ui::color(ui::clGray));
        g->setCellColor(k, 4, ui::color(s.farbe4));
        g->setCellColor(k, 5, ui::color(s.farbe5));
        g->setCellHint(k, 4, QStringLiteral("Serien ohne Niederlage"));
        g->setCellHint(k, 5, QStringLiteral("Serien ohne Sieg"));
    }
}

void TErgTabSerien::SerienAnzeigen() {
    G->setRowCount(1);
    m_spiele.clear();
    // Text that is no number gives 0, which counts as no plan.
    const int plan = cmbStaffel->Actual().toInt();
    ui::Hourglass busy;
    // L limits only the runs, through SerienBerechnen; the strips still show every game read.
    const int L = plan > 0 ? planlisten::LetzterGezaehlterSpieltag(plan) : 0;
    const auto sort =
        OptSort->itemIndex() == 1 ? serien::Sortierung::Spieldatum : serien::Sortierung::Spieltag;
    if (plan > 0 && m_verein > 0) m_spiele = serien::SpieleLesen(plan, m_verein, sort, m_namen);
    // A club without games shows empty strips, not those of the club shown before.

    G->setRowCount(int(m_spiele.size()) + 1);
    for (int r = 1; r <= m_spiele.size(); ++r) {
        const serien::Spiel& s = m_spiele[r - 1];
        // A null guv becomes an empty text, so no null character gets into the cell.
        G->setRowTexts(r, {QString::number(s.spieltag), QString::number(s.verein1),
                           QString::number(s.verein2), s.heim, s.ausw, s.t1, s.t2, s.datum,
                           s.guv.isNull() ? QString() : QString(s.guv), QString(s.seite)});
    }
    const serien::Streifen st = serien::StreifenBilden(m_spiele);
    streifenZeigen(GG, st.alle);
    streifenZeigen(GH, st.heim);
    streifenZeigen(GA, st.ausw);
    const serien::Serien s = serien::SerienBerechnen(st, L);
    Label6->setText(s.gesON);
    Label7->setText(s.gesOS);
    Label10->setText(s.heimON);
    Label11->setText(s.heimOS);
    Label12->setText(s.auswON);
    Label13->setText(s.auswOS);
}

void TErgTabSerien::btnDruckenClick() {
    serien::DruckAngaben a;
    a.verein = lblVerein->text();
    a.staffel = cmbStaffel->currentText();
    a.spielzeit = cmbSaison->currentText();
    // Filled by position, so the labels must keep the field order of Serien; a swap would compile
    // and print the runs under the wrong heading.
    a.serien = {Label6->text(),  Label7->text(),  Label10->text(),
                Label11->text(), Label12->text(), Label13->text()};
    QVector<serien::Spiel> liste;
    // Row 0 of G is no game, so row r stands for m_spiele[r - 1], the pairing that SerienAnzeigen
    // set up.
    for (int r = 1; r < G->rowCount(); ++r)
        liste.append(m_spiele.value(r - 1));
    serien::Drucken(ui::asker(), liste, a, this);
}

void TErgTabSerien::btnHilfeClick() {
    // The same help topic as the one set in the constructor; change both together.
    HilfeAnzeigen(34);
}

void TErgTabSerien::btnEndeClick() {
    close();
}

// Closing is never refused; the hook is used to remove the table that a print leaves behind.
bool TErgTabSerien::FormCloseQuery() {
    serien::TempLoeschen();
    return true;
}
