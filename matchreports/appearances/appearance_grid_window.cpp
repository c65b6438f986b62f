/*
 * Runs the window that shows which players of a club played on which fixture dates, for one
 * competition or for up to three at once. The choice boxes lead through cmbStaffelClick and
 * cmbVereineClick to einzel; the floating panel leads through its two lists and btnAuswertClick to
 * mehrfach. Both ways end by storing the result in m_raster and calling rasterZeigen. m_slots and
 * m_slotNamen describe what the grid shows, while m_wahl and m_wahlNamen hold the panel's pending
 * choice until it is evaluated. The print takes its marks and competition names from m_raster and
 * m_slotNamen, so it follows the grid, not the open panel.
 */
#include "matchreports/appearances/appearance_grid_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/print_open.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "matchreports/registration/registration_window.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/colors.h"
#include "platform/ui/cursor.h"
#include "platform/ui/drag.h"
#include "platform/ui/hints.h"
#include "platform/ui/prompt.h"
#include "platform/ui/runner.h"
#include "platform/ui/window.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kKonflikt =
    QStringLiteral("Der Spieler wurde an diesem Tag in verschiedenen Mannschaften eingesetzt !!!");

// Shared by the legend boxes and the grid cells, so a slot has one colour in both. Slot 1 and
// numbers other than 2 and 3 give yellow.
QColor slotFarbe(int slot) {
    switch (slot) {
    case 2:
        return ui::color(ui::clLime);
    case 3:
        return ui::color(ui::clAqua);
    default:
        return ui::color(ui::clYellow);
    }
}

QLabel* legendeKasten(const QString& text, int slot, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(22, 18);
    // A label does not fill its own background by default, so without this the slot's colour in
    // the palette would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, slotFarbe(slot));
    l->setPalette(p);
    l->setFrameShape(QFrame::Box);
    return l;
}

} // namespace

TSpMeldUebEinsatz::TSpMeldUebEinsatz(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("SpMeldUebEinsatz"));
    setWindowTitle(QStringLiteral("Übersicht Spielereinsätze"));
    setMinimumSize(1020, 560);
    setHilfeKontext(this, 60);
    ui::setBackground(this, ui::kWindowColour);

    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    StaffelAuswahl::Optionen optionen;
    optionen.plaene = planlisten::Plaene::MitPokalen;
    optionen.staffelVorwaehlen = true;
    optionen.archivBeimOeffnenAus = true;
    m_auswahl = new StaffelAuswahl(this, optionen);
    cmbSpielzeit = m_auswahl->spielzeitBox();
    cmbStaffel = m_auswahl->staffelBox();
    cmbStaffel->setMinimumWidth(ui::nameBoxWidth(cmbStaffel));
    cmbVereine = m_auswahl->vereinBox();
    cmbVereine->setMinimumWidth(ui::nameBoxWidth(cmbVereine));
    leiste->addWidget(new QLabel(QStringLiteral("Spielzeit"), this));
    leiste->addWidget(cmbSpielzeit);
    leiste->addWidget(new QLabel(QStringLiteral("Staffel / Pokal"), this));
    leiste->addWidget(cmbStaffel);
    leiste->addWidget(new QLabel(QStringLiteral("Verein"), this));
    leiste->addWidget(cmbVereine);
    leiste->addStretch(1);
    btnMehrfach = new QPushButton(QStringLiteral("Mehrfach-Auswahl"), this);
    btnMehrfach->setObjectName(QStringLiteral("btnMehrfach"));
    ui::setHint(btnMehrfach, QStringLiteral("Mehrfach-Auswahl"));
    btnDrucken = new QPushButton(QStringLiteral("drucken"), this);
    btnDrucken->setObjectName(QStringLiteral("btnDrucken"));
    ui::setHint(btnDrucken, QStringLiteral("drucken"));
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnHilfe->setObjectName(QStringLiteral("btnHilfe"));
    ui::setHint(btnHilfe, QStringLiteral("Hilfe"));
    btnEnde = new QPushButton(QStringLiteral("beenden"), this);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    ui::setHint(btnEnde, QStringLiteral("beenden"));
    haupt->addLayout(leiste);

    auto* legende = new QHBoxLayout;
    VereinLabel = new QLabel(this);
    VereinLabel->setObjectName(QStringLiteral("VereinLabel"));
    QFont fett = VereinLabel->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    VereinLabel->setFont(fett);
    // The club's name with the buttons, the competitions' legend below: the choices above keep
    // room for whole names.
    auto* titelZeile = new QHBoxLayout;
    titelZeile->addWidget(VereinLabel, 1);
    for (QPushButton* b : {btnMehrfach, btnDrucken, btnHilfe, btnEnde})
        titelZeile->addWidget(b);
    haupt->addLayout(titelZeile);
    Staffel1Label = new QLabel(this);
    Staffel2Label = new QLabel(this);
    Staffel3Label = new QLabel(this);
    // Index i stands for slot i + 1 throughout the window: i = 0 pairs the box "1" with
    // Staffel1Label, which later shows m_slotNamen[0].
    QLabel* slotLabels[3] = {Staffel1Label, Staffel2Label, Staffel3Label};
    for (int i = 0; i < 3; ++i) {
        slotLabels[i]->setObjectName(QStringLiteral("Staffel%1Label").arg(i + 1));
        legende->addWidget(legendeKasten(QString::number(i + 1), i + 1, this));
        legende->addWidget(slotLabels[i]);
        legende->addSpacing(12);
    }
    legende->addStretch(1);
    LblMehrfach = new QLabel(QStringLiteral("Mehrfachauswahl"), this);
    LblMehrfach->setObjectName(QStringLiteral("LblMehrfach"));
    LblMehrfach->setStyleSheet(QStringLiteral("background: yellow; font-weight: bold; padding: 2px;"));
    LblMehrfach->hide();
    legende->addWidget(LblMehrfach);
    haupt->addLayout(legende);

    Grid = new widgets::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColor(ui::color(ui::kWindowColour));
    Grid->setFixedColor(ui::color(13102012));
    Grid->verticalHeader()->hide();
    haupt->addWidget(Grid, 1);

    // The floating panel of the multiple selection.
    MehrfachPanel = new QFrame(this);
    MehrfachPanel->setObjectName(QStringLiteral("MehrfachPanel"));
    MehrfachPanel->setFrameShape(QFrame::Panel);
    MehrfachPanel->setFrameShadow(QFrame::Raised);
    MehrfachPanel->setAutoFillBackground(true);
    QPalette pp = MehrfachPanel->palette();
    pp.setColor(QPalette::Window, ui::color(13102012));
    MehrfachPanel->setPalette(pp);
    auto* ml = new QVBoxLayout(MehrfachPanel);
    auto* kopf = new QHBoxLayout;
    auto* titel = new QLabel(QStringLiteral("Mehrfach-Auswahl"), MehrfachPanel);
    titel->setStyleSheet(
        QStringLiteral("background: #10af74; color: white; font-weight: bold; padding: 2px;"));
    ui::attachPanelDrag(titel, MehrfachPanel);
    LMDShapeButton1 = new QPushButton(QStringLiteral("x"), MehrfachPanel);
    LMDShapeButton1->setObjectName(QStringLiteral("LMDShapeButton1"));
    LMDShapeButton1->setFixedWidth(24);
    ui::setHint(LMDShapeButton1, QStringLiteral("schließen"));
    kopf->addWidget(titel, 1);
    kopf->addWidget(LMDShapeButton1);
    ml->addLayout(kopf);
    Panel1 = new QLabel(MehrfachPanel);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ml->addWidget(Panel1);
    LMDListeStaffel = new widgets::ListBox(MehrfachPanel);
    LMDListeStaffel->setObjectName(QStringLiteral("LMDListeStaffel"));
    // Section 0 carries the number and section 1 the name. Entries are added as one text such as
    // "7;Name" and read back with part(row, 0) and part(row, 1), so this order has to match.
    LMDListeStaffel->setSections({{QStringLiteral("IDNr"), 0}, {QStringLiteral("Staffel"), 260}});
    LMDListeStaffel->setMultiSelect(true);
    ml->addWidget(LMDListeStaffel);
    Panel3 = new QLabel(QStringLiteral("in allen ausgewählten Staffeln enthalten"), MehrfachPanel);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    ml->addWidget(Panel3);
    LMDListeVereine = new widgets::ListBox(MehrfachPanel);
    LMDListeVereine->setObjectName(QStringLiteral("LMDListeVereine"));
    LMDListeVereine->setSections({{QStringLiteral("StammNr"), 0}, {QStringLiteral("Verein"), 260}});
    ml->addWidget(LMDListeVereine);
    btnAuswert = new QPushButton(QStringLiteral("auswerten"), MehrfachPanel);
    btnAuswert->setObjectName(QStringLiteral("btnAuswert"));
    btnAuswert->setEnabled(false);
    ml->addWidget(btnAuswert);
    // The panel is in no layout, so its size and place are set by hand and the title strip can
    // move it over the grid.
    MehrfachPanel->resize(320, 420);
    MehrfachPanel->move(260, 70);
    MehrfachPanel->hide();

    connect(m_auswahl, &StaffelAuswahl::spielzeitGewaehlt, this, &TSpMeldUebEinsatz::cmbStaffelClick);
    connect(m_auswahl, &StaffelAuswahl::staffelGewaehlt, this, &TSpMeldUebEinsatz::cmbStaffelClick);
    connect(m_auswahl, &StaffelAuswahl::vereinGewaehlt, this, &TSpMeldUebEinsatz::cmbVereineClick);
    connect(btnMehrfach, &QPushButton::clicked, this, &TSpMeldUebEinsatz::btnMehrfachClick);
    // Every change of the selection is checked, whether made by a click, Shift, Ctrl or Ctrl+A.
    connect(LMDListeStaffel, &QTreeWidget::itemSelectionChanged, this,
            &TSpMeldUebEinsatz::LMDListeStaffelClick);
    connect(LMDListeVereine, &widgets::ListBox::entryClicked, this, &TSpMeldUebEinsatz::LMDListeVereineClick);
    connect(btnAuswert, &QPushButton::clicked, this, &TSpMeldUebEinsatz::btnAuswertClick);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TSpMeldUebEinsatz::LMDShapeButton1Click);
    connect(btnDrucken, &QPushButton::clicked, this, &TSpMeldUebEinsatz::btnDruckenClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TSpMeldUebEinsatz::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TSpMeldUebEinsatz::btnEndeClick);

    // Runs last, because filling the choice may already call the handlers, which use the grid,
    // labels and connections made above.
    FormCreate();
}

// Two fixed rows hold the short and the full date, three fixed columns the master number, name and
// pass number. At this size GridInit finds no cell to empty and only writes the headings.
void TSpMeldUebEinsatz::FormCreate() {
    Grid->setColCount(3);
    Grid->setRowCount(2);
    Grid->setFixedRows(2);
    Grid->setFixedCols(3);
    GridInit();
    // Opened from the registration list: its season, competition and club. Else the newest
    // season and the loaded competition when it is among its competitions, else none.
    const TSpMeldStart* liste = ui::openWindow<TSpMeldStart>();
    m_auswahl->fuellen(liste ? liste->Gewaehlt() : StaffelAuswahl::Auswahl{});
}

// Empties the cells right of column 2 and below row 1, going by the grid's present size, so the
// row and column counts have to be set before the call. The headings are written each time because
// rasterZeigen calls clearCells first.
void TSpMeldUebEinsatz::GridInit() {
    for (int r = 2; r < Grid->rowCount(); ++r)
        for (int c = 3; c < Grid->colCount(); ++c) {
            Grid->setCell(c, r, QString());
            Grid->setCellHint(c, r, QString());
            Grid->setCellColor(c, r, ui::color(ui::kWindowColour));
            Grid->setCellFontColor(c, r, QColor());
        }
    Grid->setCell(1, 0, QStringLiteral("Spieler"));
    Grid->setCell(2, 0, QStringLiteral("Passnr."));
}

// Takes over a new competition as a single selection, dropping slots 2 and 3. It then goes by the
// club box: with entries there it continues in cmbVereineClick, without them it shows an empty
// grid. Replacing m_raster in that case matters for the print too, which would otherwise still
// write the former players.
void TSpMeldUebEinsatz::cmbStaffelClick(const StaffelAuswahl::Auswahl& a) {
    m_plan = a.planId;
    if (m_plan > 0) AktStaffelname = a.staffel;
    m_slots[0] = m_plan;
    m_slots[1] = m_slots[2] = 0;
    m_slotNamen[0] = m_plan > 0 ? cmbStaffel->currentText() : QString();
    m_slotNamen[1].clear();
    m_slotNamen[2].clear();
    if (cmbVereine->count() > 0) {
        cmbVereineClick();
    } else {
        // Nothing to show: an empty grid.
        m_raster = uebersicht::Raster();
        VereinLabel->clear();
        rasterZeigen(false);
    }
    Staffel1Label->setText(m_slotNamen[0]);
    Staffel2Label->clear();
    Staffel3Label->clear();
}

// Runs for a chosen club and from cmbStaffelClick. The slots are reset here again because the grid
// may still show a multiple selection: m_slots {7, 9, 0} becomes {m_plan, 0, 0}. The box's value
// is passed on as the club's position in the competition, which einzel expects, not its master
// number.
void TSpMeldUebEinsatz::cmbVereineClick() {
    ui::Hourglass busy;
    const int staffNr = cmbVereine->Actual().toInt();
    m_slots[0] = m_plan;
    m_slots[1] = m_slots[2] = 0;
    m_slotNamen[0] = cmbStaffel->currentText();
    m_slotNamen[1].clear();
    m_slotNamen[2].clear();
    Staffel1Label->setText(m_slotNamen[0]);
    Staffel2Label->clear();
    Staffel3Label->clear();
    VereinLabel->setText(cmbVereine->currentText());
    m_raster = uebersicht::einzel(m_plan, staffNr);
    rasterZeigen(false);
}

// Draws m_raster. The flag must fit the way m_raster was made: marks from einzel have slot 0, and
// the multiple branch would then read m_slotNamen at -1.
void TSpMeldUebEinsatz::rasterZeigen(bool mehrfach) {
    LblMehrfach->setVisible(mehrfach);
    const uebersicht::Raster& r = m_raster;
    // At least one data row and column remain even without players or dates. With 18 players and
    // 10 dates the grid gets 20 rows and 13 columns, with no players 3 rows and 4 columns.
    const int zeilen = qMax(1, int(r.spieler.size()));
    const int spalten = r.spieler.isEmpty() ? 1 : qMax(1, int(r.daten.size()));
    Grid->clearCells();
    Grid->setColCount(3 + spalten);
    Grid->setRowCount(2 + zeilen);
    GridInit();
    Grid->setColWidth(0, 0);
    Grid->setColWidth(1, Grid->rowCount() > 24 ? 152 : 167);
    Grid->setColWidth(2, 58);
    for (int c = 3; c < Grid->colCount(); ++c)
        Grid->setColWidth(c, 42); // "dd.mm." needs more than 34 in DejaVu Sans
    // Row 1 keeps the dates with their year in the cells but out of sight. viewRow translates the
    // grid's row into the view's; on a negative result there is nothing to hide.
    if (Grid->viewRow(1) >= 0) Grid->setRowHidden(Grid->viewRow(1), true);
    const QLocale de(QLocale::German, QLocale::Germany);
    for (int z = 0; z < r.spieler.size(); ++z) {
        Grid->setCell(0, 2 + z, QString::number(r.spieler[z].stammNr));
        Grid->setCell(1, 2 + z, r.spieler[z].text);
        Grid->setCell(2, 2 + z, r.spieler[z].passNummer);
    }
    if (r.spieler.isEmpty()) return;
    for (int c = 0; c < r.daten.size(); ++c) {
        Grid->setCell(3 + c, 0, de.toString(r.daten[c], QStringLiteral("dd.MM.")));
        Grid->setCell(3 + c, 1, de.toString(r.daten[c], QStringLiteral("dd.MM.yyyy")));
    }
    for (int z = 0; z < r.spieler.size(); ++z)
        for (int c = 0; c < r.daten.size(); ++c) {
            const uebersicht::Marke k = r.marke(z, c);
            if (k.text.isEmpty()) continue;
            const int gc = 3 + c, gr = 2 + z;
            Grid->setCell(gc, gr, k.text);
            Grid->setCellAlignment(gc, gr, Qt::AlignCenter);
            if (!mehrfach) {
                // The single selection's mark is a yellow cell whose text does not show.
                Grid->setCellColor(gc, gr, ui::color(ui::clYellow));
                Grid->setCellFontColor(gc, gr, ui::color(ui::clYellow));
            } else if (k.konflikt) {
                // A conflict overrides the slot colours, so the text, such as "1+2", is what tells
                // the competitions.
                Grid->setCellColor(gc, gr, ui::color(ui::clRed));
                Grid->setCellFontColor(gc, gr, Qt::black);
                Grid->setCellHint(gc, gr, kKonflikt);
            } else {
                Grid->setCellColor(gc, gr, slotFarbe(k.slot));
                Grid->setCellFontColor(gc, gr, Qt::black);
                // Slots count from 1 and the names from 0: slot 2 reads m_slotNamen[1].
                Grid->setCellHint(gc, gr, m_slotNamen[k.slot - 1]);
            }
        }
    Grid->setCurrentCell(3, 1);
}

// Opens the panel with an empty choice. Only the legend labels and the pending choice are cleared;
// m_slots, m_slotNamen and m_raster stay, so the grid behind keeps its content and
// LMDShapeButton1Click can restore the legend.
void TSpMeldUebEinsatz::btnMehrfachClick() {
    Staffel1Label->clear();
    Staffel2Label->clear();
    Staffel3Label->clear();
    Panel1->setText(QStringLiteral("Staffeln / Pokal  -  Spielzeit ") + cmbSpielzeit->currentText());
    {
        // Clearing a list with marked entries could signal a changed selection and run
        // LMDListeStaffelClick on a half-built list. With the signals held back, the pending
        // choice has to be reset by hand below.
        const QSignalBlocker still(LMDListeStaffel);
        LMDListeStaffel->clearItems();
        for (const uebersicht::Plan& p : uebersicht::plaene(cmbSpielzeit->currentText(), false))
            LMDListeStaffel->addItem(QString::number(p.idNr) + QLatin1Char(';') + p.name);
    }
    m_gewaehlt.clear();
    for (int i = 0; i < 3; ++i) {
        m_wahl[i] = 0;
        m_wahlNamen[i].clear();
    }
    LMDListeVereine->clearItems();
    btnAuswert->setEnabled(false);
    MehrfachPanel->raise();
    MehrfachPanel->show();
}

// Checks the marked competitions, stores them as the pending choice and lists the clubs they
// share. The button goes off at the start, because a club clicked earlier may not belong to the
// new choice.
void TSpMeldUebEinsatz::LMDListeStaffelClick() {
    if (m_zuruecksetzen) return;
    btnAuswert->setEnabled(false);
    btnAuswert->setStyleSheet(QStringLiteral("color: white; background: navy;"));
    QList<int> gewaehlt = LMDListeStaffel->selectedItemIndexes();
    // Slots follow the order in the list, not the order of clicking: row 5 clicked before row 2
    // gives row 2 slot 1 and row 5 slot 2.
    std::sort(gewaehlt.begin(), gewaehlt.end());
    // With rows 0, 2 and 4 in effect, adding row 6 makes four; the marks go back to m_gewaehlt,
    // that is 0, 2 and 4, and the club list is left as it was.
    if (gewaehlt.size() > 3) {
        // The competitions chosen before stay marked and in effect, so the marks are always the
        // ones "auswerten" evaluates.
        {
            m_zuruecksetzen = true;
            const QSignalBlocker still(LMDListeStaffel);
            for (int i = 0; i < LMDListeStaffel->count(); ++i)
                LMDListeStaffel->setSelected(i, m_gewaehlt.contains(i));
            m_zuruecksetzen = false;
        }
        LMDListeStaffel->viewport()->update();
        ui::ask(QStringLiteral("Es können maximal 3 Staffeln / Pokalwettbewerbe ausgewählt werden!"),
                QStringLiteral("Mehrfach-Auswahl"), ui::Icon::Error);
        return;
    }
    m_gewaehlt = gewaehlt;
    QList<int> plaene;
    for (int i = 0; i < 3; ++i) {
        if (i < gewaehlt.size()) {
            m_wahl[i] = LMDListeStaffel->part(gewaehlt[i], 0).toInt();
            m_wahlNamen[i] = LMDListeStaffel->part(gewaehlt[i], 1);
            plaene << m_wahl[i];
        } else {
            m_wahl[i] = 0;
            m_wahlNamen[i].clear();
        }
    }
    // With nothing marked, the list of plans is empty and no clubs come back.
    LMDListeVereine->clearItems();
    for (const uebersicht::Verein& v : uebersicht::vereineInAllen(plaene))
        LMDListeVereine->addItem(QString::number(v.stammNr) + QLatin1Char(';') + v.name);
}

// The button is enabled only here, so a club has to be clicked after each change of the
// competitions.
void TSpMeldUebEinsatz::LMDListeVereineClick() {
    btnAuswert->setEnabled(true);
    btnAuswert->setStyleSheet(QStringLiteral("color: red; background: lime;"));
}

void TSpMeldUebEinsatz::btnAuswertClick() {
    const int i = LMDListeVereine->itemIndex();
    if (i < 0) return;
    ui::Hourglass busy;
    // The panel's choice becomes what the grid shows, and with it what the legend and print name.
    for (int k = 0; k < 3; ++k) {
        // This has to precede the call of mehrfach, which takes m_slots and numbers its marks by
        // the position there.
        m_slots[k] = m_wahl[k];
        m_slotNamen[k] = m_wahlNamen[k];
    }
    Staffel1Label->setText(m_slotNamen[0]);
    Staffel2Label->setText(m_slotNamen[1]);
    Staffel3Label->setText(m_slotNamen[2]);
    VereinLabel->setText(LMDListeVereine->part(i, 1));
    MehrfachPanel->hide();
    // This list carries master numbers in section 0, so the club is found in each competition even
    // where its positions differ.
    m_raster = uebersicht::mehrfach(LMDListeVereine->part(i, 0).toInt(), m_slots);
    rasterZeigen(true);
}

void TSpMeldUebEinsatz::LMDShapeButton1Click() {
    MehrfachPanel->hide();
    // Closed without "auswerten": the legend names again the competitions the grid shows.
    Staffel1Label->setText(m_slotNamen[0]);
    Staffel2Label->setText(m_slotNamen[1]);
    Staffel3Label->setText(m_slotNamen[2]);
}

// The table is written before the report opens, from m_raster without a new query, so the print
// shows the marks of the grid even if the data has changed since.
void TSpMeldUebEinsatz::btnDruckenClick() {
    uebersicht::druckTabelleSchreiben(m_raster);
    report::Report r(this);
    if (!druck::Oeffnen(r, QStringLiteral("ZT6_UebEinsatz.RPT"), QStringLiteral("Übersicht Spielereinsätze")))
        return;
    r.discardSavedData();
    r.setPrintSetupButton(false);
    // druckTabelleSchreiben puts its table in TempVerz, so the report has to be pointed there.
    r.table(0).setPath(TempVerz);
    r.handOnTablePath(TempVerz);
    r.setFormulaText(QStringLiteral("Verein"), VereinLabel->text());
    // The names come from m_slotNamen, not from the legend labels, which btnMehrfachClick leaves
    // blank while the panel is open.
    r.setFormulaText(QStringLiteral("Staffel1"), m_slotNamen[0]);
    r.setFormulaText(QStringLiteral("Staffel2"), m_slotNamen[1]);
    r.setFormulaText(QStringLiteral("Staffel3"), m_slotNamen[2]);
    r.setFormulaText(QStringLiteral("Saison"), QStringLiteral("Spielzeit : ") + cmbSpielzeit->currentText());
    r.execute();
}

void TSpMeldUebEinsatz::btnHilfeClick() {
    // The number is the same help context the constructor sets for the window.
    HilfeAnzeigen(60);
}

void TSpMeldUebEinsatz::btnEndeClick() {
    close();
}
