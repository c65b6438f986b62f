/*
 * Shows the loaded league as a grid and lets the user switch what its cells contain. FormCreate
 * reads the games and club names once and sizes the grid; after that the mode buttons go to
 * MatrixFuellen, which writes the chosen mode into the cell store m_tabelle and copies the store
 * to the grid. Games and store are addressed by home, then away, while the grid takes column, then
 * row, so the two indices swap at each crossing. The last mode filled stays in m_modus, which the
 * print uses. A clicked cell is answered from the games in memory.
 */
#include "results/views/cross_table_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/ui/buttons.h"
#include "platform/ui/colors.h"
#include "platform/ui/hints.h"
#include "platform/ui/runner.h"
#include "platform/widgets/grid.h"
#include "results/entry/entry_window.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TErgTabMatrix::TErgTabMatrix(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 34);
    setWindowTitle(QStringLiteral("Ergebnismatrix"));
    setMinimumSize(800, 579);
    auto* top = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    btnErgeb = ui::namedButton(QStringLiteral("Ergebnisse"), QStringLiteral("btnErgeb"), this,
                               ui::ButtonExtras().withHint(QStringLiteral("Ergebnisse")));
    leiste->addWidget(btnErgeb);
    btnSpieltag = ui::namedButton(QStringLiteral("Spieltag"), QStringLiteral("btnSpieltag"), this,
                                  ui::ButtonExtras().withHint(QStringLiteral("Spieltag")));
    leiste->addWidget(btnSpieltag);
    btnDatum = ui::namedButton(QStringLiteral("Datum"), QStringLiteral("btnDatum"), this,
                               ui::ButtonExtras().withHint(QStringLiteral("Datum")));
    leiste->addWidget(btnDatum);
    btnSchiri = ui::namedButton(QStringLiteral("Schiedsrichter"), QStringLiteral("btnSchiri"), this,
                                ui::ButtonExtras().withHint(QStringLiteral("Schiedsrichter")));
    leiste->addWidget(btnSchiri);
    btnErgDat = ui::namedButton(QStringLiteral("Ergebnis oder Datum"), QStringLiteral("btnErgDat"), this,
                                ui::ButtonExtras().withHint(QStringLiteral(
                                    "Ergebnis oder Datum (Ergebnis und Datum beim Ausdruck)")));
    leiste->addWidget(btnErgDat);
    leiste->addStretch();
    btnDruck = ui::namedButton(QStringLiteral("drucken"), QStringLiteral("btnDruck"), this,
                               ui::ButtonExtras().withHint(QStringLiteral("drucken")));
    leiste->addWidget(btnDruck);
    btnHilfe = ui::namedButton(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this,
                               ui::ButtonExtras().withHint(QStringLiteral("Hilfe")));
    leiste->addWidget(btnHilfe);
    btnEnde = ui::namedButton(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this,
                              ui::ButtonExtras().withHint(QStringLiteral("beenden")));
    leiste->addWidget(btnEnde);
    top->addLayout(leiste);

    Grid = new widgets::Grid(this);
    Grid->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #00ffff; "
                                       "selection-color: black; }"));
    top->addWidget(Grid, 1);

    auto* detail = new QHBoxLayout;
    lblSpiel = new QLabel(this);
    lblDatum = new QLabel(this);
    lblZeit = new QLabel(this);
    lblErgebnis = new QLabel(this);
    lblSpielNr = new QLabel(this);
    // Left out of the layout and hidden, yet GridClick still writes the number of the clicked game
    // into it.
    lblSpielNr->hide();
    QFont fett = lblSpiel->font();
    fett.setBold(true);
    for (QLabel* l : {lblSpiel, lblDatum, lblZeit, lblErgebnis}) {
        l->setFont(fett);
        detail->addWidget(l);
    }
    detail->setStretch(0, 3);
    detail->setStretch(1, 2);
    top->addLayout(detail);

    connect(btnErgeb, &QPushButton::clicked, this, &TErgTabMatrix::btnErgebClick);
    connect(btnSpieltag, &QPushButton::clicked, this, &TErgTabMatrix::btnSpieltagClick);
    connect(btnDatum, &QPushButton::clicked, this, &TErgTabMatrix::btnDatumClick);
    connect(btnSchiri, &QPushButton::clicked, this, &TErgTabMatrix::btnSchiriClick);
    connect(btnErgDat, &QPushButton::clicked, this, &TErgTabMatrix::btnErgDatClick);
    connect(btnDruck, &QPushButton::clicked, this, &TErgTabMatrix::btnDruckClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TErgTabMatrix::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TErgTabMatrix::btnEndeClick);
    connect(Grid, &widgets::Grid::cellClicked, this, &TErgTabMatrix::GridClick);
    // Comes last because it fills the grid and needs the widgets above.
    FormCreate();
}

// Prepares data and headings for the loaded league. The lime hint colour set here is put back by
// FormCloseQuery.
void TErgTabMatrix::FormCreate() {
    ui::setHintColor(ui::color(ui::clLime));
    m_spiele = matrix::SpieleLesen(AktPlanID);
    m_n = qMax(AktVereine, 0);
    m_tabelle = matrix::Kreuztabelle(m_n);
    m_namen = QStringList();
    m_namen.reserve(m_n + 1);
    // Starts at 0 so that position i finds its own name: 18 clubs give 19 entries. Where
    // AktVereinListe is shorter, the name stays empty instead of reading past its end.
    for (int i = 0; i <= m_n; ++i)
        m_namen << (i < AktVereinListe.size() ? AktVereinListe[i].Name : QString());

    Grid->setColCount(m_n + 1);
    Grid->setRowCount(m_n + 1);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->setShowCellHints(true);
    for (int i = 1; i <= m_n; ++i) {
        // Rows carry number and name, columns the number alone, which lets the club columns stay
        // narrow.
        Grid->setCell(0, i, QString::number(i) + QStringLiteral(" - ") + m_namen[i]);
        Grid->setCell(i, 0, QString::number(i));
        Grid->setColAlignment(i, Qt::AlignCenter);
        // The diagonal would pair a club with itself. MatrixFuellen sets texts and hints but no
        // colours, so this is needed once.
        Grid->setCellColor(i, i, ui::color(ui::clSilver));
    }
    Grid->fitColWidth(0, 210); // place and a name of full length
    MatrixFuellen(matrix::Ergebnisse);
}

// The mode is stored before the check for games, so a print follows the last button pressed even
// in a league without games. The store is not emptied between modes.
void TErgTabMatrix::MatrixFuellen(int modus) {
    m_modus = modus;
    if (m_spiele.isEmpty()) return;
    QHash<int, QString> schiri; // one lookup per referee
    // An empty name is remembered too, so a referee who is not found costs one lookup, not one per
    // game. The memory lasts for this call.
    m_tabelle.fuellen(modus, m_spiele, m_namen, [&schiri](int nr) {
        auto it = schiri.find(nr);
        if (it == schiri.end()) it = schiri.insert(nr, matrix::SchiriNameFuer(nr));
        return *it;
    });
    for (int h = 1; h <= m_n; ++h)
        for (int a = 1; a <= m_n; ++a) {
            // The home club is the row: home 3 against away 5 is text(3, 5) and lands in column 5,
            // row 3.
            Grid->setCell(a, h, m_tabelle.text(h, a));
            Grid->setCellHint(a, h, m_tabelle.hint(h, a));
        }
    // The mode's width at least, wider where a date or a result needs it in the grid's font;
    // referees' names keep the mode's width and wrap onto more lines, so that a table of many
    // clubs still fits the window.
    Grid->resetRowHeights();
    // Starts at 1, leaving the heading column at the width FormCreate gave it.
    for (int a = 1; a <= m_n; ++a) {
        if (modus == matrix::Schiri)
            Grid->wrapCol(a, matrix::Spaltenbreite(modus));
        else
            Grid->fitColWidth(a, matrix::Spaltenbreite(modus));
    }
    // The window grows, within the screen, to show the columns it can; it never shrinks below the
    // size the user gave it.
    if (const QScreen* sc = screen()) {
        const QRect frei = sc->availableGeometry();
        const int rahmen = frameGeometry().width() - width();
        // The grid's full width plus whatever the window needs beside the grid, limited by the
        // screen less the window frame. A window of 800 with a grid of 780 that wants 1000 becomes
        // 1020 wide.
        const int breit = qMin(Grid->fullWidth() + width() - Grid->width(), frei.width() - rahmen);
        if (breit > width()) {
            resize(breit, height());
            if (frameGeometry().right() > frei.right())
                move(qMax(frei.left(), frei.right() + 1 - frameGeometry().width()), pos().y());
        }
    }
}

// The labels are emptied first, so a cell without a game does not keep the details of the previous
// click.
void TErgTabMatrix::GridClick(int col, int row) {
    lblDatum->clear();
    lblZeit->clear();
    lblErgebnis->clear();
    lblSpielNr->clear();
    // The pairing is the hint of the cell. FormCreate fills the result mode first, which writes
    // hints for games without a result too, so the text is there in the other modes as well.
    lblSpiel->setText(Grid->cellHint(col, row));
    const matrix::Detail d = matrix::DetailFuer(m_spiele, row, col);
    if (!d.gefunden) return;
    lblSpielNr->setText(QString::number(d.spielNr));
    lblDatum->setText(d.datum);
    lblZeit->setText(d.zeit);
    lblErgebnis->setText(d.ergebnis);
}

void TErgTabMatrix::btnDruckClick() {
    // The league label of the results window that opened this one.
    QString staffel;
    if (auto* erg = ui::openWindow<TStartErgTab>(); erg && erg->Staffellabel)
        staffel = erg->Staffellabel->text();
    matrix::Drucken(ui::asker(), m_modus, AktPlanID, staffel, this);
}

void TErgTabMatrix::btnHilfeClick() {
    HilfeAnzeigen(34);
}

void TErgTabMatrix::btnEndeClick() {
    close();
}

// Puts back the hint colour changed in FormCreate; closing is never refused here.
bool TErgTabMatrix::FormCloseQuery() {
    ui::setHintColor(ui::color(ui::clInfoBk));
    return true;
}
