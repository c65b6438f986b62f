/*
 * Shows the matches behind one statistics figure as a coloured grid and leads from a row to its
 * match report or to the printed list. Each activation runs the query again into m_zeilen and
 * refills the grid from it; printing and the choice of side for the report read m_zeilen, not the
 * grid. The marked match travels through hidden parts: two zero-width columns hold its numbers,
 * GClick copies them into Label1 and Label2, and the report button reads them there. The hidden
 * labels lblAuswahl and lblDruck are only read here after their start value, so the filter mode
 * and the print category have to be set from outside.
 */
#include "matchreports/playerstats/detail_window.h"

#include "core/print_open.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "matchreports/report/report_window.h"
#include "platform/report/report.h"
#include "platform/ui/colors.h"
#include "platform/ui/cursor.h"
#include "platform/ui/prompt.h"
#include "platform/ui/runner.h"
#include "platform/widgets/grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kHellgruen(188, 235, 199);

// Widths are those of the narrow Windows font, widened where DejaVu Sans needs more.
struct Spalte {
    const char* kopf;
    // Shown as the cell hint; for the flag columns, whose heading is empty, it is the only text
    // that tells what the colour means.
    const char* hinweis;
    int breite;
};
// The index is the grid's column number. flaggenFarbe and DetailListeFuellen count on the flags
// standing in columns 7 to 13, so moving an entry means changing them too.
const Spalte kSpalten[14] = {
    {"Liga", "Liga", 120},     {"Spielzeit", "Spielzeit", 72}, {"Datum", "Datum", 78},
    {"Tag", "Spieltag", 30},   {"Heim", "Heim", 120},          {"Auswärts", "Auswärts", 120},
    {"Tore", "Tore", 30},      {"", "eingesetzt", 30},         {"", "eingewechselt", 30},
    {"", "ausgewechselt", 30}, {"", "gelbe Karte", 30},        {"", "gelb-rote Karte", 30},
    {"", "rote Karte", 30},    {"", "Zeitstrafe", 30}};

// The colour each flag column shows its flag in.
QColor flaggenFarbe(int col) {
    switch (col) {
    case 7:
    case 8:
        return ui::color(ui::clLime);
    case 9:
        return ui::color(ui::clAqua);
    case 10:
        return ui::color(ui::clYellow);
    case 11:
    case 12:
        return ui::color(ui::clRed);
    // Column 13, the time penalty, is the only flag column that ends up here.
    default:
        return ui::color(ui::clFuchsia);
    }
}

} // namespace

TSpStatDetail::TSpStatDetail(const spielerstat::Auswahl& auswahl, int kategorie, QWidget* parent)
    : ui::Window(parent), m_auswahl(auswahl), m_kategorie(kategorie) {
    setObjectName(QStringLiteral("SpStatDetail"));
    setMinimumSize(820, 420);
    setHilfeKontext(this, 53);
    ui::setBackground(this, ui::kWindowColour);

    auto* l = new QVBoxLayout(this);
    lblSpielername = new QLabel(this);
    lblSpielername->setObjectName(QStringLiteral("lblSpielername"));
    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    for (QLabel* p : {lblSpielername, lblText}) {
        QFont f = p->font();
        f.setBold(true);
        p->setFont(f);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        l->addWidget(p);
    }
    G = new widgets::Grid(this);
    G->setObjectName(QStringLiteral("G"));
    l->addWidget(G, 1);
    // These labels are state, not display. "0" in Label1 or Label2 means that no match is marked;
    // "0" in lblAuswahl is a mode that adds no season, league or club condition to the query.
    lblAuswahl = new QLabel(QStringLiteral("0"), this);
    lblDruck = new QLabel(QStringLiteral("0"), this);
    Label1 = new QLabel(QStringLiteral("0"), this);
    Label2 = new QLabel(QStringLiteral("0"), this);
    for (QLabel* h : {lblAuswahl, lblDruck, Label1, Label2})
        h->hide();
    auto* knoepfe = new QHBoxLayout;
    btnDruck = new QPushButton(QStringLiteral("drucken"), this);
    btnDruck->setObjectName(QStringLiteral("btnDruck"));
    btnSpielbericht = new QPushButton(QStringLiteral("Spielbericht anzeigen"), this);
    btnSpielbericht->setObjectName(QStringLiteral("btnSpielbericht"));
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnHilfe->setObjectName(QStringLiteral("btnHilfe"));
    btnEnde = new QPushButton(QStringLiteral("beenden"), this);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    knoepfe->addWidget(btnDruck);
    knoepfe->addWidget(btnSpielbericht);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnEnde);
    l->addLayout(knoepfe);

    // The marked match is the current row, however it was reached.
    connect(G, &widgets::Grid::cellClicked, this, &TSpStatDetail::GClick);
    // Covers moves by keyboard, which give no click.
    connect(G, &widgets::Grid::currentCellChanged, this, &TSpStatDetail::GClick);
    connect(btnDruck, &QPushButton::clicked, this, &TSpStatDetail::btnDruckClick);
    connect(btnSpielbericht, &QPushButton::clicked, this, &TSpStatDetail::btnSpielberichtClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TSpStatDetail::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TSpStatDetail::btnEndeClick);
    // Comes last because it works on the grid created above.
    FormCreate();
}

void TSpStatDetail::FormCreate() {
    // Fourteen visible columns plus two for the keys of the match.
    G->setColCount(16);
    G->setRowCount(2);
    G->setFixedRows(1);
    G->setFixedCols(0);
    G->setColor(ui::color(ui::kWindowColour));
    G->setRowSelect(true);
    G->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    G->verticalHeader()->hide();
    for (int c = 0; c < 14; ++c) {
        G->setCell(c, 0, QString::fromUtf8(kSpalten[c].kopf));
        G->setColWidth(c, kSpalten[c].breite);
        G->setColAlignment(c, c == 3 || c == 6 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Width zero hides the columns but keeps their text readable for GClick: 14 holds the match
    // number, 15 the plan number.
    G->setColWidth(14, 0);
    G->setColWidth(15, 0);
}

void TSpStatDetail::firstShown() {
    FormActivate();
}

void TSpStatDetail::reactivated() {
    FormActivate();
}

void TSpStatDetail::FormActivate() {
    // Lets pending events such as the first paint through before the query occupies the thread.
    QApplication::processEvents();
    DetailAbfrage();
}

void TSpStatDetail::DetailAbfrage() {
    ui::Hourglass busy;
    // Shrinks the grid to the heading and one blank row, so that no text or colour of the previous
    // list remains in row 1 if the new one is shorter.
    G->setRowCount(2);
    for (int c = 0; c < 16; ++c) {
        G->setCell(c, 1, QString());
        G->setCellColor(c, 1, QColor());
    }
    m_zeilen.clear();
    // The old mark may point to a match that is no longer listed, so it is dropped before the new
    // rows arrive.
    Label1->setText(QStringLiteral("0"));
    Label2->setText(QStringLiteral("0"));
    // The mode comes from the hidden label and is not worked out again from m_auswahl, so label
    // and selection have to agree.
    m_zeilen =
        spielerstat::detailAbfrage(m_auswahl, lblAuswahl->text().toInt(), m_kategorie, m_auswahl.sonstige);
    if (m_zeilen.isEmpty()) {
        // Only the heading row stays; GClick then rejects any row, and the report button asks for
        // a match to be marked.
        G->setRowCount(1);
        return;
    }
    G->setRowCount(int(m_zeilen.size()) + 1);
    // Has to follow setRowCount, as it walks the rows present at that moment, heading included.
    SpaltenHinweiseSetzen();
    for (int i = 0; i < m_zeilen.size(); ++i)
        DetailListeFuellen(i + 1, m_zeilen[i]);
}

void TSpStatDetail::SpaltenHinweiseSetzen() {
    for (int r = 0; r < G->rowCount(); ++r)
        for (int c = 0; c < 14; ++c)
            G->setCellHint(c, r, QString::fromUtf8(kSpalten[c].hinweis));
}

void TSpStatDetail::DetailListeFuellen(int row, const spielerstat::DetailZeile& z) {
    G->setCell(0, row, z.liga);
    G->setCell(1, row, z.spielzeit);
    G->setCell(2, row, z.datum);
    G->setCell(3, row, QString::number(z.spieltag));
    G->setCell(4, row, z.heim);
    G->setCell(5, row, z.ausw);
    // Zero goals show as a blank cell, which keeps the scoring matches easy to spot.
    G->setCell(6, row, z.tore > 0 ? QString::number(z.tore) : QString());
    G->setCell(14, row, QString::number(z.spielNr));
    G->setCell(15, row, QString::number(z.planId));
    // Marks the side the player played for. The plain colour is set explicitly too, so a refilled
    // row loses its earlier marking.
    G->setCellColor(4, row, z.heimEigen ? kHellgruen : ui::color(ui::kWindowColour));
    G->setCellColor(5, row, z.auswEigen ? kHellgruen : ui::color(ui::kWindowColour));
    // Same order as the hints in kSpalten from column 7 on; entry f colours column 7 + f.
    const bool flaggen[7] = {z.eingesetzt, z.eingewechselt, z.ausgewechselt, z.gelb,
                             z.gelbRot,    z.rot,           z.zeit};
    for (int f = 0; f < 7; ++f)
        G->setCellColor(7 + f, row, flaggen[f] ? flaggenFarbe(7 + f) : ui::color(ui::kWindowColour));
}

void TSpStatDetail::GClick(int, int row) {
    // Row 0 is the heading and a negative row means no current cell; in both cases the previous
    // mark stays.
    if (row < 1 || row >= G->rowCount()) return;
    Label1->setText(G->cell(15, row));
    Label2->setText(G->cell(14, row));
}

void TSpStatDetail::btnSpielberichtClick() {
    // The highlighted row is the marked match, also when the list was refilled under it.
    if (G->currentRow() >= 1 && G->currentRow() < G->rowCount()) GClick(G->currentCol(), G->currentRow());
    const QString plan = Label1->text().trimmed();
    const QString spiel = Label2->text().trimmed();
    // Either number missing means no usable mark, since a match is identified only by plan and
    // match number together.
    if (plan.isEmpty() || spiel.isEmpty() || plan == QStringLiteral("0") || spiel == QStringLiteral("0")) {
        ui::ask(QStringLiteral("Markieren Sie ein Spiel !"), QStringLiteral("Spielbericht"),
                ui::Icon::Warning);
        return;
    }
    // The report window takes no match as an argument here; the choice is left in these globals,
    // which therefore must be set before runModal.
    BerichtDirekt = true;
    BerichtPlanID = plan.toInt();
    BerichtSpielNr = spiel.toInt();
    // The report opens on the player's club.
    bool heim = true;
    // Only a row whose club is the away side alone gives false. If the club matches both sides or
    // neither, the report opens on the home side.
    for (const spielerstat::DetailZeile& z : m_zeilen)
        if (z.planId == BerichtPlanID && z.spielNr == BerichtSpielNr) heim = z.heimEigen || !z.auswEigen;
    ui::runModal<TBerichtStart1>(this, nullptr, heim);
}

void TSpStatDetail::btnDruckClick() {
    report::Report r(this);
    // The report file is opened before the list is checked, so a missing file is reported even
    // when there is nothing to print.
    if (!druck::Oeffnen(r, QStringLiteral("ZT6_SpielerStat.RPT"), QStringLiteral("Spielerstatistik"),
                        {QStringLiteral("Die Berichtdatei 'ZT6_SPIELERSTAT.RPT' wurde nicht gefunden !"),
                         QStringLiteral("Spielerstatistik")}))
        return;
    if (m_zeilen.isEmpty()) {
        ui::ask(QStringLiteral("Keine Daten vorhanden !"), QStringLiteral("Spielerstatistik"),
                ui::Icon::Error);
        return;
    }
    // The temporary table has to be written before the report runs, because the report takes its
    // rows from TempVerz and not from this window.
    spielerstat::DetailDruckTabelle(m_zeilen);
    r.discardSavedData();
    r.handOnTablePath(TempVerz);
    // Printing takes the category from the hidden label, whereas the list was queried with
    // m_kategorie; the heading fits the rows only when both carry the same number.
    const int kategorie = lblDruck->text().toInt();
    r.setFormulaText(QStringLiteral("Spieler"), lblSpielername->text());
    r.setFormulaText(QStringLiteral("Spielzeit"), m_auswahl.saisonText);
    r.setFormulaText(QStringLiteral("Liga"), m_auswahl.staffelText);
    r.setFormulaText(QStringLiteral("Verein"), m_auswahl.vereinText);
    r.setFormulaNumber(QStringLiteral("Anzeige"), kategorie);
    r.setFormulaText(QStringLiteral("Art"), spielerstat::kategorieName(kategorie, true));
    r.execute();
}

void TSpStatDetail::btnHilfeClick() {
    HilfeAnzeigen(53);
}

void TSpStatDetail::btnEndeClick() {
    close();
}

bool TSpStatDetail::FormCloseQuery() {
    return true;
}
