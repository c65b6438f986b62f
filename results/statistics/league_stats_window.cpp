/*
 * Builds the window for one league's figures and fills it from ligastat::Anzeige when a season or
 * league is chosen. StaffelAuswahl drives the two combo boxes; both of its signals end in
 * cmbStaffelClick, which sets the title and then reads the figures. The result is kept in
 * m_figuren, which serves the labels, the three grids and the print, so printing does not read the
 * fixtures again. The constructor creates the widgets, then connects the signals and fills the
 * combo boxes last, because a selection reported while filling writes to the labels and grids.
 */
#include "results/statistics/league_stats_window.h"

#include "core/globals.h"
#include "core/value_combo.h"
#include "platform/ui/colors.h"
#include "platform/ui/cursor.h"
#include "platform/widgets/grid.h"
#include "results/views/streaks_logic.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes one bold, right-aligned figure label that shows "0" until the first reading. The name
// becomes the object name, by which the label can be found from outside.
QLabel* wert(const QString& name, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(60);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A panel of captioned figures, one per line.
QGroupBox* tafel(const QString& titel, const QList<QPair<QString, QLabel*>>& zeilen, QWidget* parent) {
    // The labels arrive with the window as their parent. Adding them to this layout makes the
    // group box their parent, while the window's pointers to them stay valid.
    auto* g = new QGroupBox(titel, parent);
    auto* l = new QGridLayout(g);
    int r = 0;
    for (const auto& [text, label] : zeilen) {
        l->addWidget(new QLabel(text, g), r, 0);
        l->addWidget(label, r, 1);
        ++r;
    }
    // The row after the last line takes the spare height. Without it the four lines under "Tore"
    // would spread out beside the seven under "Spiele".
    l->setRowStretch(r, 1);
    return g;
}

// Makes a grid without headers or fixed cells, so place r of a ranking is grid row r, as fuellen
// relies on.
widgets::Grid* rangGitter(const QString& name, QWidget* parent) {
    auto* g = new widgets::Grid(parent);
    g->setObjectName(name);
    g->setColCount(4);
    g->setRowCount(0);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setDefaultRowHeight(18);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setColWidth(0, 190);
    g->setColWidth(1, 190);
    g->setColWidth(2, 50);
    g->setColWidth(3, 30);
    g->setColAlignment(2, Qt::AlignCenter);
    g->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    // Result and figure stay in view; the two names share the rest of the width, shortened
    // where they are longer, with the whole name in the hint.
    g->horizontalHeader()->setMinimumSectionSize(20);
    // In Stretch mode the header works out these two widths itself, so the 190 set above no longer
    // decides them. Columns 2 and 3 keep their 50 and 30.
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    g->setTextElideMode(Qt::ElideRight);
    g->setShowCellHints(true);
    // The stretched columns fit the width, so there is nothing to scroll sideways. The vertical
    // bar stays on even for a short ranking, which keeps the columns equally wide in all three
    // grids.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Six rows in view, whatever height the style gives the frame.
    g->setFixedHeight(6 * g->verticalHeader()->defaultSectionSize() + 2 * g->frameWidth());
    return g;
}

// Shows the whole ranking, however long, while the print takes its first five rows. An empty
// ranking leaves a grid without rows.
void fuellen(widgets::Grid* g, const QVector<ligastat::Rangzeile>& zeilen) {
    g->setRowCount(int(zeilen.size()));
    for (int r = 0; r < zeilen.size(); ++r) {
        g->setRowTexts(r, {zeilen[r].heim, zeilen[r].gast, zeilen[r].ergebnis, zeilen[r].wert});
        // setCellHint takes the column first and then the row, the other way round from
        // setRowTexts, which starts with the row.
        g->setCellHint(0, r, zeilen[r].heim);
        g->setCellHint(1, r, zeilen[r].gast);
    }
    // Otherwise the grid could keep the scroll position of the league shown before and hide the
    // top places.
    g->scrollToTop();
}

} // namespace

// The widgets are created with the window as parent, directly or through a panel, so Qt deletes
// them with it and the class frees nothing itself.
TErgTabLigaStat::TErgTabLigaStat(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("ErgTabLigaStat"));
    setWindowTitle(QStringLiteral("Liga - Statistik"));
    setMinimumSize(800, 579);
    ui::setBackground(this, ui::kWindowColour);

    auto* l = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    cmbSaison = new QComboBox(this);
    cmbSaison->setObjectName(QStringLiteral("cmbSaison"));
    cmbStaffel = new TQZComboBox(this);
    cmbStaffel->setObjectName(QStringLiteral("cmbStaffel"));
    cmbStaffel->setMinimumWidth(240);
    kopf->addWidget(new QLabel(QStringLiteral("Spielzeit"), this));
    kopf->addWidget(cmbSaison);
    kopf->addSpacing(16);
    kopf->addWidget(new QLabel(QStringLiteral("Liga"), this));
    kopf->addWidget(cmbStaffel);
    kopf->addStretch(1);
    btnDruck = new QPushButton(QStringLiteral("drucken"), this);
    btnEnde = new QPushButton(QStringLiteral("beenden"), this);
    kopf->addWidget(btnDruck);
    kopf->addWidget(btnEnde);
    l->addLayout(kopf);

    LblTitel = new QLabel(this);
    LblTitel->setObjectName(QStringLiteral("LblTitel"));
    // font() returns a copy, so the larger bold type takes effect only through setFont.
    QFont gross = LblTitel->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.3);
    LblTitel->setFont(gross);
    l->addWidget(LblTitel);

    lblSpieleGesamt = wert(QStringLiteral("lblSpieleGesamt"), this);
    lblSpieleAusgetragen = wert(QStringLiteral("lblSpieleAusgetragen"), this);
    lblSpieleAusgefallen = wert(QStringLiteral("lblSpieleAusgefallen"), this);
    lblSpieleVerlegt = wert(QStringLiteral("lblSpieleVerlegt"), this);
    lblHeimsiege = wert(QStringLiteral("lblHeimsiege"), this);
    lblUnentschieden = wert(QStringLiteral("lblUnentschieden"), this);
    lblAuswaertssiege = wert(QStringLiteral("lblAuswaertssiege"), this);
    lblToreGesamt = wert(QStringLiteral("lblToreGesamt"), this);
    lblToreHeim = wert(QStringLiteral("lblToreHeim"), this);
    lblToreAusw = wert(QStringLiteral("lblToreAusw"), this);
    lblToreSchnitt = wert(QStringLiteral("lblToreSchnitt"), this);
    lblZuschauerGesamt = wert(QStringLiteral("lblZuschauerGesamt"), this);
    lblZuschauerSchnitt = wert(QStringLiteral("lblZuschauerSchnitt"), this);
    // Not made by wert(), because it holds a whole sentence such as "keine Zuschauerzahlen
    // erfasst." and not a figure.
    lblZuschauerSpiele = new QLabel(this);
    lblZuschauerSpiele->setObjectName(QStringLiteral("lblZuschauerSpiele"));

    auto* tafeln = new QHBoxLayout;
    tafeln->addWidget(tafel(QStringLiteral("Spiele"),
                            {{QStringLiteral("gesamt"), lblSpieleGesamt},
                             {QStringLiteral("ausgetragen"), lblSpieleAusgetragen},
                             {QStringLiteral("ausgefallen"), lblSpieleAusgefallen},
                             {QStringLiteral("verlegt"), lblSpieleVerlegt},
                             {QStringLiteral("Heimsiege"), lblHeimsiege},
                             {QStringLiteral("Unentschieden"), lblUnentschieden},
                             {QStringLiteral("Auswärtssiege"), lblAuswaertssiege}},
                            this));
    tafeln->addWidget(tafel(QStringLiteral("Tore"),
                            {{QStringLiteral("gesamt"), lblToreGesamt},
                             {QStringLiteral("Heimmannschaften"), lblToreHeim},
                             {QStringLiteral("Auswärtsmannschaften"), lblToreAusw},
                             {QStringLiteral("pro Spiel"), lblToreSchnitt}},
                            this));
    QGroupBox* zusch = tafel(
        QStringLiteral("Zuschauer"),
        {{QStringLiteral("gesamt"), lblZuschauerGesamt}, {QStringLiteral("Schnitt"), lblZuschauerSchnitt}},
        this);
    // tafel() used rows 0 and 1 for the two figures and made row 2 the stretching one, so row 3
    // puts the sentence at the bottom, across both columns. The cast holds because tafel() gives
    // its box a QGridLayout; a change there must be followed here.
    static_cast<QGridLayout*>(zusch->layout())->addWidget(lblZuschauerSpiele, 3, 0, 1, 2);
    tafeln->addWidget(zusch);
    l->addLayout(tafeln);

    GMax = rangGitter(QStringLiteral("GMax"), this);
    GHMax = rangGitter(QStringLiteral("GHMax"), this);
    GAMax = rangGitter(QStringLiteral("GAMax"), this);
    // One grid below the other, each the window's width: two club names of full length side by
    // side need more than half of it.
    auto* raenge = new QGridLayout;
    raenge->addWidget(new QLabel(QStringLiteral("die meisten Tore pro Spiel"), this), 0, 0);
    raenge->addWidget(GMax, 1, 0);
    raenge->addWidget(new QLabel(QStringLiteral("die höchsten Heimsiege"), this), 2, 0);
    raenge->addWidget(GHMax, 3, 0);
    raenge->addWidget(new QLabel(QStringLiteral("die höchsten Auswärtssiege"), this), 4, 0);
    raenge->addWidget(GAMax, 5, 0);
    // A second button to close, below the grids, wired to the same slot as the one at the top.
    btnEnde2 = new QPushButton(QStringLiteral("beenden"), this);
    btnEnde2->setObjectName(QStringLiteral("btnEnde2"));
    raenge->addWidget(btnEnde2, 6, 0, Qt::AlignRight | Qt::AlignBottom);
    l->addLayout(raenge);
    l->addStretch(1);
    // As high as the three grids below each other need, above the least size.
    setMinimumHeight(qMax(579, minimumSizeHint().height()));

    connect(btnDruck, &QPushButton::clicked, this, &TErgTabLigaStat::btnDruckClick);
    connect(btnEnde, &QPushButton::clicked, this, &TErgTabLigaStat::btnEndeClick);
    connect(btnEnde2, &QPushButton::clicked, this, &TErgTabLigaStat::btnEndeClick);

    // The options are complete before StaffelAuswahl is built, since it receives them in its
    // constructor. NurLigen restricts the choice to leagues, the kind of plan these figures are
    // made for.
    StaffelAuswahl::Optionen optionen;
    optionen.plaene = planlisten::Plaene::NurLigen;
    optionen.saisonVorwaehlen = true;
    optionen.staffelVorwaehlen = true;
    optionen.sonstErsteStaffel = true;
    m_wahl = new StaffelAuswahl(cmbSaison, cmbStaffel, nullptr, optionen, this);
    connect(m_wahl, &StaffelAuswahl::spielzeitGewaehlt, this, &TErgTabLigaStat::cmbSaisonClick);
    connect(m_wahl, &StaffelAuswahl::staffelGewaehlt, this, &TErgTabLigaStat::cmbStaffelClick);
    // Has to follow both connects. A selection reported while filling would otherwise reach no
    // slot, and the window would open with its "0" labels.
    m_wahl->fuellen();
}

// Takes the texts the combo boxes show at this moment, so it must run after a change of selection,
// not before.
void TErgTabLigaStat::titelSetzen() {
    LblTitel->setText(QStringLiteral("Ligastatistik - ") + cmbStaffel->currentText() +
                      QStringLiteral(" - Spielzeit ") + cmbSaison->currentText());
}

// Gives the window its title even if no selection was reported before it appears. The figures are
// not read here.
void TErgTabLigaStat::firstShown() {
    titelSetzen();
}

// A new season brings a new league selection with it, so it takes the same path as a change of
// league.
void TErgTabLigaStat::cmbSaisonClick(const StaffelAuswahl::Auswahl& a) {
    cmbStaffelClick(a);
}

// The argument is not used: title and figures go by the combo boxes, which must already stand on
// the new entry when the signal arrives.
void TErgTabLigaStat::cmbStaffelClick(const StaffelAuswahl::Auswahl&) {
    titelSetzen();
    Anzeige();
}

// Reads the figures anew and replaces everything shown. The hourglass lasts until the method
// returns, so it covers the reading and the filling of the grids.
void TErgTabLigaStat::Anzeige() {
    ui::Hourglass busy;
    // A season without leagues shows zeros and empty rankings.
    const int plan = cmbStaffel->count() > 0 ? cmbStaffel->Actual().toInt() : 0;
    // Stored in the member before anything is shown, so that figuren() and the print give the same
    // figures as the labels.
    m_figuren = ligastat::Anzeige(plan);
    const ligastat::Figuren& f = m_figuren;
    lblSpieleGesamt->setText(f.spieleGesamt);
    lblSpieleAusgetragen->setText(f.ausgetragen);
    lblSpieleAusgefallen->setText(f.ausgefallen);
    lblSpieleVerlegt->setText(f.verlegt);
    lblHeimsiege->setText(f.heimsiege);
    lblUnentschieden->setText(f.unentschieden);
    lblAuswaertssiege->setText(f.auswaertssiege);
    lblToreGesamt->setText(f.toreGesamt);
    lblToreHeim->setText(f.toreHeim);
    lblToreAusw->setText(f.toreAusw);
    lblToreSchnitt->setText(f.toreSchnitt);
    lblZuschauerGesamt->setText(f.zuschauerGesamt);
    lblZuschauerSchnitt->setText(f.zuschauerSchnitt);
    lblZuschauerSpiele->setText(f.zuschauerSpiele);
    fuellen(GMax, f.meisteTore);
    fuellen(GHMax, f.hoechsteHeimsiege);
    fuellen(GAMax, f.hoechsteAuswaertssiege);
}

// League and season are taken from the combo boxes, the figures from the last Anzeige() run; a
// reported selection refreshes the figures, which keeps the two together. The result can be
// ignored, because Drucken itself reports a missing template through the asker.
void TErgTabLigaStat::btnDruckClick() {
    ligastat::Drucken(ui::asker(), m_figuren, cmbStaffel->currentText(), cmbSaison->currentText(), this);
}

void TErgTabLigaStat::btnEndeClick() {
    close();
}
