/*
 * Lets the user pick a season, a competition and a club, shows the club's register in a grid and
 * edits it row by row. A choice ends in cmbVereineClick, which reads the register into m_zeilen
 * and copies it to the grid; entry i stands in grid row i + 1. Corrections go to the grid cells
 * first, and ZeileSpeichern stores the row later, so it has to run before m_zeile or m_zeilen
 * change. m_laedt silences row changes during loading, and m_geaendert tells whether the user
 * changed the row. A second panel takes in new players, with m_neuOffen watching over its unsaved
 * entries.
 */
#include "matchreports/registration/registration_window.h"

#include "core/globals.h"
#include "core/value_combo.h"
#include "matchreports/registration/date_field.h"
#include "matchreports/registration/master_list_window.h"
#include "platform/ui/buttons.h"
#include "platform/ui/ui.h"
#include "platform/widgets/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Spielermeldeliste");
const QString kDatumHinweis = QStringLiteral("Eingabe OHNE Punkte - z.B. 01012000 für den 1. Januar 2000");
// Shared by the button bar and the grid's fixed cells, so that both keep one colour.
constexpr ui::TColor kLeiste = 13102012;
// The values are grid column numbers, and kSpalten, 11, is their count. The order must match the
// heading texts in the constructor and in cmbVereineClick, the row texts there and the widths in
// breiten; a new column needs an entry in each of them.
enum Spalte { sNr, sStammNr, sName, sVorname, sPass, sGeb, sSpBer, sVon, sBis, sSpiele, sMarke, kSpalten };

// An invalid date becomes an empty text, and 5 March 2001 becomes 05.03.2001. ZeileSpeichern
// parses the cells with the same pattern, so a change of format has to be made in both places.
QString datumText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QLabel* beschriftung(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TSpMeldStart::TSpMeldStart(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("TSpMeldStart"));
    setWindowTitle(kCaption);
    setMinimumSize(900, 600);
    ui::setBackground(this, ui::kWindowColour);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 0);

    auto* auswahl = new QHBoxLayout;
    StaffelAuswahl::Optionen optionen;
    optionen.plaene = planlisten::Plaene::MitPokalen;
    optionen.saisonVorwaehlen = true;
    optionen.archivBeimOeffnenAus = true;
    // The clubs by position, not by name, so that the box and the club list share one index.
    optionen.vereine = [](int planId) {
        QList<planlisten::Eintrag> out;
        // PlanLesen supplies the number of positions and Vereine the clubs in that order.
        // cmbStaffelClick makes the same calls to fill m_klubs, so box entry 3 and m_klubs[3] are
        // the same club. Sorting or filtering here alone would make StaffNr return another club's
        // number.
        for (const meldeliste::Klub& k : meldeliste::Vereine(planId, meldeliste::PlanLesen(planId).vereine))
            out.append({k.name, k.staffNr});
        return out;
    };
    m_auswahl = new StaffelAuswahl(this, optionen);
    // The boxes come from m_auswahl; this window keeps pointers to them and places them in its own
    // layout.
    cmbSpielzeit = m_auswahl->spielzeitBox();
    cmbStaffel = m_auswahl->staffelBox();
    cmbStaffel->setMinimumWidth(220);
    cmbVereine = m_auswahl->vereinBox();
    cmbVereine->setMinimumWidth(220);
    auswahl->addWidget(beschriftung(QStringLiteral("Spielzeit"), this));
    auswahl->addWidget(cmbSpielzeit);
    auswahl->addSpacing(10);
    auswahl->addWidget(beschriftung(QStringLiteral("Staffel / Pokal"), this));
    auswahl->addWidget(cmbStaffel, 1);
    auswahl->addSpacing(10);
    auswahl->addWidget(beschriftung(QStringLiteral("Verein"), this));
    auswahl->addWidget(cmbVereine, 1);
    l->addLayout(auswahl);

    auto* leiste = new QHBoxLayout;
    btnDruck = ui::namedButton(QStringLiteral("Spielermeldeliste drucken"), QStringLiteral("btnDruck"), this,
                               ui::ButtonExtras().withPicture(ui::pic::Drucken));
    btnLoesch =
        ui::namedButton(QStringLiteral("Spieler aus Staffeldaten löschen"), QStringLiteral("btnLoesch"), this,
                        ui::ButtonExtras().withPicture(ui::pic::Loeschen));
    btnSpieler = ui::namedButton(QStringLiteral("neuen Spieler erfassen"), QStringLiteral("btnSpieler"), this,
                                 ui::ButtonExtras().withPicture(ui::pic::Neu));
    btnSpEinsatz =
        ui::namedButton(QStringLiteral("Übersicht Spielereinsätze"), QStringLiteral("btnSpEinsatz"), this,
                        ui::ButtonExtras().withPicture(ui::pic::Tabelle));
    btnEinsatz = ui::namedButton(QStringLiteral("Spielereinsätze"), QStringLiteral("btnEinsatz"), this,
                                 ui::ButtonExtras().withPicture(ui::pic::Spielberichte));
    btnMeldeStamm = ui::namedButton(QStringLiteral("Spielermeldeliste aus Stammdaten drucken"),
                                    QStringLiteral("btnMeldeStamm"), this,
                                    ui::ButtonExtras().withPicture(ui::pic::Stammdaten));
    btnEnde = ui::namedButton(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this,
                              ui::ButtonExtras().withPicture(ui::pic::Beenden));
    auto* leisteRahmen = new QWidget(this);
    // Needed for the palette colour below to be painted, because a plain child widget otherwise
    // shows its parent's background.
    leisteRahmen->setAutoFillBackground(true);
    QPalette lp = leisteRahmen->palette();
    lp.setColor(QPalette::Window, ui::color(kLeiste));
    leisteRahmen->setPalette(lp);
    auto* ll = new QGridLayout(leisteRahmen);
    ll->setContentsMargins(4, 3, 4, 3);
    ll->addWidget(btnDruck, 0, 0);
    ll->addWidget(btnLoesch, 0, 1);
    ll->addWidget(btnSpieler, 0, 2);
    ll->addWidget(btnSpEinsatz, 1, 0);
    ll->addWidget(btnEinsatz, 1, 1);
    ll->addWidget(btnMeldeStamm, 1, 2);
    // The empty column 3 takes the spare width and pushes btnEnde to the right edge.
    ll->setColumnStretch(3, 1);
    ll->addWidget(btnEnde, 0, 4);
    leiste->addWidget(leisteRahmen);
    l->addLayout(leiste);

    G = new widgets::Grid(this);
    G->setObjectName(QStringLiteral("G"));
    G->setColCount(kSpalten);
    // One heading row and one data row. Even an empty register keeps its one blank row, see qMax
    // in cmbVereineClick.
    G->setRowCount(2);
    G->setFixedRows(1);
    G->setRowSelect(true);
    G->setColor(ui::color(ui::kWindowColour));
    G->setFixedColor(ui::color(kLeiste));
    G->setRowTexts(0, {QString(), QStringLiteral("Stammnr."), QStringLiteral("Name"),
                       QStringLiteral("Vorname"), QStringLiteral("Passnummer"), QStringLiteral("Geb.-Dat."),
                       QStringLiteral("Spielber."), QStringLiteral("Sperre von"),
                       QStringLiteral("Sperre bis"), QStringLiteral("Spiele"), QStringLiteral("g")});
    G->setCellHint(sMarke, 0, QStringLiteral("rot: aktuell gesperrt - blau : war gesperrt"));
    // One width per column, in the order of Spalte. The 0 hides sStammNr, although its number is
    // still written to the cells.
    const QList<int> breiten{30, 0, 140, 140, 80, 80, 80, 80, 80, 60, 20};
    for (int c = 0; c < kSpalten; ++c)
        G->setColWidth(c, breiten[c]);
    G->setColAlignment(sNr, Qt::AlignRight | Qt::AlignVCenter);
    G->setColAlignment(sSpiele, Qt::AlignRight | Qt::AlignVCenter);

    // The grid takes the window's width, so its columns are whole; the correction fields and the
    // entry panel lie below it, each in few rows.
    auto* mitte = new QVBoxLayout;
    mitte->addWidget(G, 1);

    auto* korrektur = new QGroupBox(QStringLiteral("Korrektur"), this);
    auto* kf = new QGridLayout(korrektur);
    EdPassnummer = new QLineEdit(korrektur);
    EdPassnummer->setObjectName(QStringLiteral("EdPassnummer"));
    // The same limit as for edNeuPassnummer below, so corrected and new pass numbers have one
    // maximum length.
    EdPassnummer->setMaxLength(12);
    EdGebDat = new meldeliste::DatumFeld(korrektur);
    EdGebDat->setObjectName(QStringLiteral("EdGebDat"));
    EdSpBer = new meldeliste::DatumFeld(korrektur);
    EdSpBer->setObjectName(QStringLiteral("EdSpBer"));
    ui::setHint(EdGebDat->edit(), kDatumHinweis);
    ui::setHint(EdSpBer->edit(), kDatumHinweis);
    CheckBox1 = new QCheckBox(QStringLiteral("Änderungen in Stammdaten speichern"), korrektur);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // Checked at the start, so a correction also reaches the master player unless the user clears
    // the box. ZeileSpeichern reads the state when it stores, not when the user types.
    CheckBox1->setChecked(true);
    kf->addWidget(new QLabel(QStringLiteral("Passnummer"), korrektur), 0, 0);
    kf->addWidget(EdPassnummer, 0, 1);
    kf->addWidget(new QLabel(QStringLiteral("Geburtsdatum"), korrektur), 0, 2);
    kf->addWidget(EdGebDat, 0, 3);
    kf->addWidget(new QLabel(QStringLiteral("Spielberechtigung"), korrektur), 0, 4);
    kf->addWidget(EdSpBer, 0, 5);
    kf->addWidget(CheckBox1, 1, 0, 1, 6);
    kf->setColumnStretch(6, 1);
    mitte->addWidget(korrektur);

    SpielerPanel = new QGroupBox(QStringLiteral("S p i e l e r e r f a s s u n g"), this);
    SpielerPanel->setObjectName(QStringLiteral("SpielerPanel"));
    auto* sf = new QGridLayout(SpielerPanel);
    edNeuPassnummer = new QLineEdit(SpielerPanel);
    edNeuPassnummer->setObjectName(QStringLiteral("edNeuPassnummer"));
    edNeuPassnummer->setMaxLength(12);
    VereinCombo1 = new QComboBox(SpielerPanel);
    VereinCombo1->setObjectName(QStringLiteral("VereinCombo1"));
    edNeuName = new QLineEdit(SpielerPanel);
    edNeuName->setObjectName(QStringLiteral("edNeuName"));
    edNeuName->setMaxLength(30);
    edNeuVorname = new QLineEdit(SpielerPanel);
    edNeuVorname->setObjectName(QStringLiteral("edNeuVorname"));
    edNeuVorname->setMaxLength(20);
    edNeuGebDat = new meldeliste::DatumFeld(SpielerPanel);
    edNeuSpBerPflicht = new meldeliste::DatumFeld(SpielerPanel);
    edNeuSpBerFreund = new meldeliste::DatumFeld(SpielerPanel);
    for (meldeliste::DatumFeld* d : {edNeuGebDat, edNeuSpBerPflicht, edNeuSpBerFreund})
        ui::setHint(d->edit(), kDatumHinweis);
    edNeuGebDat->setObjectName(QStringLiteral("edNeuGebDat"));
    edNeuSpBerPflicht->setObjectName(QStringLiteral("edNeuSpBerPflicht"));
    edNeuSpBerFreund->setObjectName(QStringLiteral("edNeuSpBerFreund"));
    edNeuAktiv = new QCheckBox(QStringLiteral("aktiv"), SpielerPanel);
    edNeuAktiv->setObjectName(QStringLiteral("edNeuAktiv"));
    edNeuAktiv->setChecked(true);
    // The player's names and club on the left, the dates on the right, the buttons below. Each
    // column is a layout of its own, so that Tab goes down the left column first, as the labels
    // read, and then down the right one.
    const std::pair<QString, QWidget*> links[] = {{QStringLiteral("Passnummer"), edNeuPassnummer},
                                                  {QStringLiteral("Verein"), VereinCombo1},
                                                  {QStringLiteral("Name"), edNeuName},
                                                  {QStringLiteral("Vorname"), edNeuVorname}};
    const std::pair<QString, QWidget*> rechts[] = {
        {QStringLiteral("Geburtsdatum"), edNeuGebDat},
        {QStringLiteral("Spielberechtigung Pflichtspiele"), edNeuSpBerPflicht},
        {QStringLiteral("Spielberechtigung Freundschaftsspiele"), edNeuSpBerFreund}};
    auto* linksSpalte = new QGridLayout;
    auto* rechtsSpalte = new QGridLayout;
    // The bounds 4 and 3 of the two loops are the lengths of links and rechts; an added field
    // needs its bound raised too.
    for (int r = 0; r < 4; ++r) {
        linksSpalte->addWidget(new QLabel(links[r].first, SpielerPanel), r, 0);
        linksSpalte->addWidget(links[r].second, r, 1);
    }
    for (int r = 0; r < 3; ++r) {
        rechtsSpalte->addWidget(new QLabel(rechts[r].first, SpielerPanel), r, 0);
        rechtsSpalte->addWidget(rechts[r].second, r, 1);
    }
    // Row 3 is the first one below the three dates, and the box spans the label and field columns.
    // A fourth date would need this row moved.
    rechtsSpalte->addWidget(edNeuAktiv, 3, 0, 1, 2);
    linksSpalte->setColumnStretch(1, 1);
    sf->addLayout(linksSpalte, 0, 0);
    sf->addLayout(rechtsSpalte, 0, 1);
    sf->setColumnStretch(0, 1);
    btnStammStaffel = ui::namedButton(QStringLiteral("Spieler in Stamm- und Staffeldaten speichern"),
                                      QStringLiteral("btnStammStaffel"), SpielerPanel,
                                      ui::ButtonExtras().withPicture(ui::pic::Speichern));
    btnStamm = ui::namedButton(QStringLiteral("Spieler in Stammdaten speichern"), QStringLiteral("btnStamm"),
                               SpielerPanel, ui::ButtonExtras().withPicture(ui::pic::Speichern));
    btnBeenden = ui::namedButton(QStringLiteral("beenden"), QStringLiteral("btnBeenden"), SpielerPanel);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btnStammStaffel);
    knoepfe->addWidget(btnStamm);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnBeenden);
    sf->addLayout(knoepfe, 1, 0, 1, 2);
    SpielerPanel->hide();
    ui::opensForTyping(SpielerPanel, edNeuPassnummer);
    mitte->addWidget(SpielerPanel);
    l->addLayout(mitte, 1);

    // The base's bar, at the bottom of the layout: the long parts of the hints show there too.
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusText = new QLabel(StatusBar1);
    StatusText->setObjectName(QStringLiteral("StatusText"));
    StatusBar1->addWidget(StatusText, 1);

    // A new season brings a new competition with it, so both signals run the same slot, which
    // reads everything afresh from the selection it is given.
    connect(m_auswahl, &StaffelAuswahl::spielzeitGewaehlt, this, &TSpMeldStart::cmbStaffelClick);
    connect(m_auswahl, &StaffelAuswahl::staffelGewaehlt, this, &TSpMeldStart::cmbStaffelClick);
    connect(m_auswahl, &StaffelAuswahl::vereinGewaehlt, this, &TSpMeldStart::cmbVereineClick);
    // One click can raise both of these signals. ZeileWechseln ignores a row that is already
    // current, so the second call does nothing.
    connect(G, &widgets::Grid::currentCellChanged, this, [this](int, int row) { ZeileWechseln(row); });
    connect(G, &widgets::Grid::cellClicked, this, [this](int, int row) { ZeileWechseln(row); });
    // textChanged also fires when GClick fills the field, so it just mirrors the text into the
    // grid. Marking the row is left to textEdited, which Qt does not send for setText; otherwise
    // showing a row would already count as a change.
    connect(EdPassnummer, &QLineEdit::textChanged, this, &TSpMeldStart::EdPassnummerChange);
    // Every typed change marks the row, Backspace, Delete and "0" included.
    connect(EdPassnummer, &QLineEdit::textEdited, this, [this] { m_geaendert = true; });
    connect(EdGebDat, &meldeliste::DatumFeld::edited, this, [this] { m_geaendert = true; });
    connect(EdSpBer, &meldeliste::DatumFeld::edited, this, [this] { m_geaendert = true; });
    // Leaving a date field checks it and copies it to its grid cell; storing waits for
    // ZeileSpeichern.
    connect(EdGebDat, &meldeliste::DatumFeld::left, this, [this] { DatumVerlassen(EdGebDat, sGeb); });
    connect(EdSpBer, &meldeliste::DatumFeld::left, this, [this] { DatumVerlassen(EdSpBer, sSpBer); });
    connect(EdGebDat, &meldeliste::DatumFeld::acceptDate, this,
            [this](const QDate& d) { DatumGewaehlt(sGeb, d); });
    connect(EdSpBer, &meldeliste::DatumFeld::acceptDate, this,
            [this](const QDate& d) { DatumGewaehlt(sSpBer, d); });
    // Enter walks from the pass number through both dates and on to the season box.
    connect(EdPassnummer, &QLineEdit::returnPressed, this, [this] { EdGebDat->setFocus(); });
    connect(EdGebDat, &meldeliste::DatumFeld::enterPressed, this, [this] { EdSpBer->setFocus(); });
    connect(EdSpBer, &meldeliste::DatumFeld::enterPressed, this, [this] { cmbSpielzeit->setFocus(); });
    connect(btnDruck, &QPushButton::clicked, this, &TSpMeldStart::btnDruckClick);
    connect(btnLoesch, &QPushButton::clicked, this, &TSpMeldStart::btnLoeschClick);
    connect(btnSpieler, &QPushButton::clicked, this, &TSpMeldStart::btnSpielerClick);
    connect(btnSpEinsatz, &QPushButton::clicked, this, &TSpMeldStart::btnSpEinsatzClick);
    connect(btnEinsatz, &QPushButton::clicked, this, &TSpMeldStart::btnEinsatzClick);
    connect(btnMeldeStamm, &QPushButton::clicked, this, &TSpMeldStart::btnMeldeStammClick);
    connect(btnEnde, &QPushButton::clicked, this, &TSpMeldStart::btnEndeClick);
    connect(btnStammStaffel, &QPushButton::clicked, this, &TSpMeldStart::btnStammStaffelClick);
    connect(btnStamm, &QPushButton::clicked, this, &TSpMeldStart::btnStammClick);
    connect(btnBeenden, &QPushButton::clicked, this, &TSpMeldStart::btnBeendenClick);
    m_neuOffen.setQuestion(ui::PendingEdits::unsaved(QStringLiteral("Die Daten des neuen Spielers")),
                           QStringLiteral("Spieler erfassen"));
    // Entries are pending while the panel is visible and one of its six text fields holds more
    // than blanks. The club and the "aktiv" box are left out because btnSpielerClick presets them,
    // so an untouched panel has nothing pending.
    m_neuOffen.setPending([this] {
        if (!SpielerPanel->isVisible()) return false;
        for (QLineEdit* e : {edNeuPassnummer, edNeuName, edNeuVorname, edNeuGebDat->edit(),
                             edNeuSpBerPflicht->edit(), edNeuSpBerFreund->edit()})
            if (!e->text().trimmed().isEmpty()) return true;
        return false;
    });
    // The panel's first store takes him into the master data and the register.
    m_neuOffen.setStore([this] {
        btnStammStaffelClick();
        // SpielerStammSpeichern hides the panel once its checks have passed, so a panel still
        // visible means that nothing was stored, and false is reported.
        return !SpielerPanel->isVisible();
    });
    // The texts remain in the hidden fields; btnSpielerClick clears them before it shows the panel
    // again.
    m_neuOffen.setDiscard([this] { SpielerPanel->hide(); });
    connect(VereinCombo1, qOverload<int>(&QComboBox::activated), this, &TSpMeldStart::VereinCombo1Click);

    // Has to follow the connections, so that a choice reported while the selection is filled
    // reaches the slots that load the grid.
    FormCreate();
}

void TSpMeldStart::FormCreate() {
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(TempVerz);
    m_geaendert = false;
    StatusText->setText(QStringLiteral("0 Spieler in den Staffeldaten"));
    // The loaded competition's season; its first competition, not the loaded one.
    m_auswahl->fuellen();
}

// The old row is stored first, while m_zeile and m_zeilen still belong to it. Rulings, plan data
// and clubs are then read before cmbVereineClick runs, since it needs m_urteile for the markings
// and m_klubs for StaffNr. A plan number of 0 or less empties them instead. The store inside
// cmbVereineClick then finds no change and does nothing.
void TSpMeldStart::cmbStaffelClick(const StaffelAuswahl::Auswahl& a) {
    ZeileSpeichern();
    m_plan = a.planId;
    m_urteile = m_plan > 0 ? meldeliste::Urteile(m_plan) : QVector<meldeliste::Urteil>();
    m_planDaten = m_plan > 0 ? meldeliste::PlanLesen(m_plan) : meldeliste::Plan();
    m_klubs = m_plan > 0 ? meldeliste::Vereine(m_plan, m_planDaten.vereine) : QVector<meldeliste::Klub>();
    VereinCombo1->clear();
    VereinNrListe1.clear();
    VereinStammNrListe1.clear();
    // The drop-down shows as many lines as there are clubs, within 1 to 30: no clubs give 1, 18
    // give 18 and 45 give 30.
    cmbVereine->setMaxVisibleItems(qBound(1, int(m_klubs.size()), 30));
    VereinCombo1->setMaxVisibleItems(qBound(1, int(m_klubs.size()), 30));
    // The box and both number lists are filled in one pass, so one index names the same club in
    // all three. Storing a new player looks up his club numbers by that index.
    for (const meldeliste::Klub& k : m_klubs) {
        VereinCombo1->addItem(k.name);
        VereinNrListe1 << QString::number(k.staffNr);
        VereinStammNrListe1 << QString::number(k.stammNr);
    }
    VereinCombo1->setCurrentIndex(m_klubs.isEmpty() ? -1 : 0);
    // No club, no register: the empty grid, not the previous competition's.
    cmbVereineClick();
}

// Translates the position in cmbVereine into the club's number in this plan. An index of -1 or one
// beyond m_klubs gives 0, which cmbVereineClick and VereinGewaehlt treat as no club.
int TSpMeldStart::StaffNr() const {
    const int i = cmbVereine->currentIndex();
    return i >= 0 && i < m_klubs.size() ? m_klubs[i].staffNr : 0;
}

// Takes the selection from m_auswahl but replaces the club with the number from m_klubs, so that
// it agrees with the register on show.
StaffelAuswahl::Auswahl TSpMeldStart::Gewaehlt() const {
    StaffelAuswahl::Auswahl a = m_auswahl->auswahl();
    a.vereinNr = StaffNr();
    return a;
}

// The same lookup as StaffNr for the other club number, again with 0 when no club is chosen.
int TSpMeldStart::VereinStammNr() const {
    const int i = cmbVereine->currentIndex();
    return i >= 0 && i < m_klubs.size() ? m_klubs[i].stammNr : 0;
}

// Stores the row being edited, reads the register of the chosen club and rebuilds the grid.
// m_zeile drops to 0 and m_laedt is set before the grid is touched, so row signals from the
// rebuild neither store nor load anything. It also serves as the reload after a deletion or a new
// register row.
void TSpMeldStart::cmbVereineClick() {
    ZeileSpeichern();
    m_laedt = true;
    m_zeile = 0;
    m_zeilen =
        StaffNr() > 0 ? meldeliste::Register(m_plan, StaffNr(), m_urteile) : QVector<meldeliste::RegZeile>();
    StatusText->setText(QString::number(m_zeilen.size()) + QStringLiteral(" Spieler in den Staffeldaten"));
    // The heading row plus the players, with at least one data row: 0 players give 2 rows, 23 give
    // 24.
    G->setRowCount(qMax(1, int(m_zeilen.size())) + 1);
    G->clearCells();
    // The headings are written again after clearCells, so these texts have to stay the same as in
    // the constructor.
    G->setRowTexts(0, {QString(), QStringLiteral("Stammnr."), QStringLiteral("Name"),
                       QStringLiteral("Vorname"), QStringLiteral("Passnummer"), QStringLiteral("Geb.-Dat."),
                       QStringLiteral("Spielber."), QStringLiteral("Sperre von"),
                       QStringLiteral("Sperre bis"), QStringLiteral("Spiele"), QStringLiteral("g")});
    G->setCellHint(sMarke, 0, QStringLiteral("rot: aktuell gesperrt - blau : war gesperrt"));
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const meldeliste::RegZeile& z = m_zeilen[i];
        const int r = i + 1;
        G->setRowTexts(r, {QString::number(r), QString::number(z.stammNr), z.name, z.vorname, z.pass,
                           datumText(z.geb), datumText(z.spBer), z.sperreVon, z.sperreBis, z.sperreSpiele,
                           QString()});
        // A missing pass number is marked yellow, and an invalid QColor stands for no special
        // colour. EdPassnummerChange repeats this rule while the user types.
        G->setCellColor(sPass, r, z.pass.isEmpty() ? ui::color(ui::clYellow) : QColor());
        // A player without a marking passes both branches and keeps the plain cell.
        if (z.marke == meldeliste::RegZeile::Gesperrt) {
            G->setCellColor(sMarke, r, ui::color(ui::clRed));
            G->setCellHint(sMarke, r, QStringLiteral("Spieler ist gesperrt"));
        } else if (z.marke == meldeliste::RegZeile::WarGesperrt) {
            G->setCellColor(sMarke, r, ui::color(ui::clBlue));
            G->setCellHint(sMarke, r, QStringLiteral("Spieler war gesperrt"));
        }
    }
    // Names of full length show whole; the columns keep the width they once needed.
    G->fitColWidth(sName, G->colWidth(sName));
    G->fitColWidth(sVorname, G->colWidth(sVorname));
    m_laedt = false;
    m_geaendert = false;
    // Loading has ended by now, so the grid's signal may already bring in row 1 through
    // ZeileWechseln. If that cell was current before and no signal comes, the next two lines load
    // the row themselves.
    G->setCurrentCell(sName, 1);
    m_zeile = 1;
    GClick();
}

// Copies the current row's cells into the correction fields. m_zeile must already name the new
// row, because setText triggers EdPassnummerChange, which writes to the cell of m_zeile; with the
// old row still set, its pass number would be overwritten. The former value of m_laedt is put back
// instead of false, so a call during loading does not end the loading.
void TSpMeldStart::GClick() {
    const bool laedt = m_laedt;
    m_laedt = true;
    const int r = m_zeile;
    EdPassnummer->setText(G->cell(sPass, r));
    EdGebDat->setText(G->cell(sGeb, r));
    EdSpBer->setText(G->cell(sSpBer, r));
    m_laedt = laedt;
}

void TSpMeldStart::ZeileWechseln(int row) {
    // Skips calls during loading, the heading row or no row, and the row already shown. The order
    // below matters: store the old row, switch m_zeile, then fill the fields.
    if (m_laedt || row < 1 || row == m_zeile) return;
    ZeileSpeichern();
    m_zeile = row;
    GClick();
}

void TSpMeldStart::EdPassnummerChange(const QString& text) {
    // In an empty register m_zeile is 1 while the size is 0, so nothing is written to the blank
    // row. The date handlers below use the same test.
    if (m_zeile < 1 || m_zeile > m_zeilen.size()) return;
    G->setCell(sPass, m_zeile, text);
    G->setCellColor(sPass, m_zeile, text.isEmpty() ? ui::color(ui::clYellow) : QColor());
}

// Checks a date field and brings its grid cell in line with it. Invalid text is reported and
// replaced by the date in the cell, and false is returned; an empty field is allowed and empties
// the cell. Typing 01012000 leaves 01.01.2000 there. Nothing goes to the tables yet.
bool TSpMeldStart::DatumVerlassen(meldeliste::DatumFeld* feld, int spalte) {
    if (m_zeile < 1 || m_zeile > m_zeilen.size()) return true;
    if (!feld->isValidOrEmpty()) {
        ui::ask(QStringLiteral("Das Datum \"") + feld->edit()->text() +
                    QStringLiteral(
                        "\" ist ungültig.\n\nGeben Sie das Datum ohne Punkte ein, z.B. 01012000 für den "
                        "1. Januar 2000."),
                kCaption, ui::Icon::Error);
        feld->setText(G->cell(spalte, m_zeile));
        return false;
    }
    G->setCell(spalte, m_zeile, feld->isEmpty() ? QString() : datumText(feld->date()));
    return true;
}

// Receives a finished date, so there is no text to check. It marks the row itself, as otherwise
// ZeileSpeichern would skip it.
void TSpMeldStart::DatumGewaehlt(int spalte, const QDate& d) {
    if (m_zeile < 1 || m_zeile > m_zeilen.size()) return;
    G->setCell(spalte, m_zeile, datumText(d));
    m_geaendert = true;
}

// Stores the current row if the user changed it. Callers run it before they switch rows, reload,
// print, delete or open another window. Without a change, or with no player in the row, it just
// clears the mark.
void TSpMeldStart::ZeileSpeichern() {
    const int r = m_zeile;
    if (!m_geaendert || r < 1 || r > m_zeilen.size()) {
        m_geaendert = false;
        return;
    }
    // Cleared before the steps below because they can open messages: a further call that arrives
    // meanwhile finds no change and returns.
    m_geaendert = false;
    // What is still in the date fields belongs to this row.
    DatumVerlassen(EdGebDat, sGeb);
    DatumVerlassen(EdSpBer, sSpBer);
    meldeliste::RegZeile& z = m_zeilen[r - 1];
    meldeliste::Korrektur k;
    k.stammNr = z.stammNr;
    k.pass = G->cell(sPass, r);
    // The cells are the source, not the fields, and an empty cell gives an invalid date. The two
    // calls above have already replaced invalid text with the cell's former date, so their results
    // are not needed.
    k.geb = QDate::fromString(G->cell(sGeb, r), QStringLiteral("dd.MM.yyyy"));
    k.spBer = QDate::fromString(G->cell(sSpBer, r), QStringLiteral("dd.MM.yyyy"));
    // A date the row had and the user emptied is removed; a date it never had stays untouched.
    k.gebLoeschen = !k.geb.isValid() && z.geb.isValid();
    // If the row had 01.07.2020 and the cell is now empty, the flag is true and the stored date
    // goes. With no earlier date it stays false.
    k.spBerLoeschen = !k.spBer.isValid() && z.spBer.isValid();
    // Asks when an existing number was emptied, because the correction reaches beyond the
    // competition on show. No is the default answer. A number that was already missing raises no
    // question.
    if (k.pass.isEmpty() && !z.pass.isEmpty()) {
        const QString wer = z.vorname.isEmpty() ? z.name : z.name + QStringLiteral(", ") + z.vorname;
        k.passSchreiben =
            ui::ask(QStringLiteral("Die Passnummer von ") + wer +
                        QStringLiteral(" wurde gelöscht.\n\nSoll sie in allen Staffeln gelöscht werden ?"),
                    kCaption, ui::Icon::Question, ui::Yes | ui::No, ui::No) == ui::Yes;
        if (!k.passSchreiben) {
            // On No the old number returns to the cell and the stored one is left alone, but the
            // dates of the row are still saved below.
            G->setCell(sPass, r, z.pass);
            G->setCellColor(sPass, r, QColor());
        }
    }
    meldeliste::KorrekturSpeichern(k, CheckBox1->isChecked());
    // The copy in m_zeilen follows what was handed over for storing, so the next edit of this row
    // is compared with the new values. After a No it keeps the old pass number.
    if (k.passSchreiben) z.pass = k.pass;
    z.geb = k.geb;
    z.spBer = k.spBer;
}

// Gate for printing, deleting and entering players, which need a plan and a club number above 0.
// The caller's caption becomes the title of the warning.
bool TSpMeldStart::VereinGewaehlt(const QString& caption) {
    if (m_plan > 0 && StaffNr() > 0) return true;
    ui::ask(QStringLiteral(
                "Es ist keine Staffel mit Vereinen gewählt.\n\nWählen Sie eine Spielzeit, eine Staffel und "
                "einen Verein !"),
            caption, ui::Icon::Warning);
    return false;
}

void TSpMeldStart::btnDruckClick() {
    if (!VereinGewaehlt(kCaption)) return;
    // The print reads the stored register, so an open correction has to be written first.
    ZeileSpeichern();
    meldeliste::MeldelisteDrucken(ui::asker(), cmbVereine->currentText(), cmbSpielzeit->currentText(),
                                  m_planDaten.bezeichnung, m_plan, StaffNr(), this);
}

void TSpMeldStart::btnLoeschClick() {
    if (!VereinGewaehlt(QStringLiteral("Spieler löschen"))) return;
    // A club without players still shows blank row 1, which must not be used as an index into
    // m_zeilen.
    if (m_zeile < 1 || m_zeile > m_zeilen.size()) {
        ui::ask(QStringLiteral("Der Verein hat keine Spieler in den Staffeldaten."),
                QStringLiteral("Spieler löschen"), ui::Icon::Information);
        return;
    }
    ZeileSpeichern();
    const int stammNr = m_zeilen[m_zeile - 1].stammNr;
    if (ui::ask(QStringLiteral("Diesen Spieler aus den Staffeldaten löschen ?"),
                QStringLiteral("Spieler löschen"), ui::Icon::Question, ui::Yes | ui::No, ui::No) == ui::Yes)
        meldeliste::SpielerLoeschen(m_plan, StaffNr(), stammNr);
    // Reloads after either answer, which also sets the current row back to 1.
    cmbVereineClick();
}

void TSpMeldStart::btnSpielerClick() {
    if (!VereinGewaehlt(QStringLiteral("Spieler erfassen"))) return;
    ZeileSpeichern();
    // Both boxes list the clubs in the order of m_klubs, so the index can be carried over. The
    // user may still pick another club for the new player.
    VereinCombo1->setCurrentIndex(cmbVereine->currentIndex());
    edNeuPassnummer->clear();
    edNeuName->clear();
    edNeuVorname->clear();
    edNeuGebDat->clear();
    edNeuSpBerPflicht->clear();
    edNeuSpBerFreund->clear();
    edNeuAktiv->setChecked(true);
    SpielerPanel->show();
}

void TSpMeldStart::VereinCombo1Click() {
    // The hidden lists follow the combo box's index.
}

// Checks the entry panel, stores a new master player and returns his number, or 0 when a check
// failed. A missing name or an invalid date stops the store and leaves the panel open; a missing
// pass number just brings a warning.
int TSpMeldStart::SpielerStammSpeichern() {
    const QString caption = QStringLiteral("Spieler erfassen");
    if (edNeuName->text().trimmed().isEmpty()) {
        ui::ask(QStringLiteral("Geben Sie einen Namen ein !\nSpieler wurde NICHT gespeichert."), caption,
                ui::Icon::Error);
        return 0;
    }
    for (meldeliste::DatumFeld* d : {edNeuGebDat, edNeuSpBerPflicht, edNeuSpBerFreund})
        if (!d->isValidOrEmpty()) {
            ui::ask(QStringLiteral("Das Datum \"") + d->edit()->text() +
                        QStringLiteral(
                            "\" ist ungültig.\n\nGeben Sie das Datum ohne Punkte ein, z.B. 01012000 für den "
                            "1. Januar 2000.\nSpieler wurde NICHT gespeichert."),
                    caption, ui::Icon::Error);
            d->setFocus();
            return 0;
        }
    if (edNeuPassnummer->text().trimmed().isEmpty())
        ui::ask(QStringLiteral(
                    "Sie haben für diesen Spieler keine Passnummer erfaßt.\nVervollständigen Sie die die "
                    "Spielerdaten in der Stammdatenerfassung !!"),
                caption, ui::Icon::Warning);
    // Hidden after the last check and not earlier, since the store step of m_neuOffen reads a
    // hidden panel as success.
    SpielerPanel->hide();
    // The values stand in the member order of NeuerSpieler. value() returns an empty text for an
    // index outside the list, so without a chosen club both club numbers become 0.
    return meldeliste::SpielerStammSpeichern(
        {edNeuPassnummer->text().trimmed(), edNeuName->text().trimmed(), edNeuVorname->text().trimmed(),
         VereinStammNrListe1.value(VereinCombo1->currentIndex()).toInt(),
         VereinNrListe1.value(VereinCombo1->currentIndex()).toInt(), edNeuGebDat->date(),
         edNeuSpBerPflicht->date(), edNeuSpBerFreund->date(), edNeuAktiv->isChecked()});
}

void TSpMeldStart::btnStammClick() {
    // The returned number is not needed, since no register row follows and the grid stays as it
    // is.
    SpielerStammSpeichern();
}

void TSpMeldStart::btnStammStaffelClick() {
    const int nr = SpielerStammSpeichern();
    // The register row refers to the master player by this number, so he has to be stored first,
    // and 0 means that he was not. The fields keep their contents after the panel is hidden, so
    // reading them again below gives the same values.
    if (nr <= 0) return;
    // The register row belongs to the season of the chosen competition.
    meldeliste::SpielerStaffelSpeichern(
        m_plan, m_planDaten.spielzeit, nr,
        {edNeuPassnummer->text().trimmed(), edNeuName->text().trimmed(), edNeuVorname->text().trimmed(),
         VereinStammNrListe1.value(VereinCombo1->currentIndex()).toInt(),
         VereinNrListe1.value(VereinCombo1->currentIndex()).toInt(), edNeuGebDat->date(),
         edNeuSpBerPflicht->date(), edNeuSpBerFreund->date(), edNeuAktiv->isChecked()});
    // The new row appears if the player was entered for the club on show; a player of another club
    // does not change the list.
    cmbVereineClick();
}

void TSpMeldStart::btnBeendenClick() {
    // A false result leaves the panel open with its entries.
    if (!m_neuOffen.settle()) return;
    SpielerPanel->hide();
}

void TSpMeldStart::btnSpEinsatzClick() {
    // An open correction is in the tables before the other window starts.
    ZeileSpeichern();
    ui::runWindow(QStringLiteral("TSpMeldUebEinsatz"), this);
}

void TSpMeldStart::btnEinsatzClick() {
    ZeileSpeichern();
    ui::runWindow(QStringLiteral("TSpMeldEinsatz"), this);
}

void TSpMeldStart::btnMeldeStammClick() {
    ZeileSpeichern();
    // No club check is made here, because that list is drawn up from the master players and not
    // from this register.
    ui::runModal<TSpMeldStamm>(this);
}

void TSpMeldStart::btnEndeClick() {
    close();
}

bool TSpMeldStart::FormCloseQuery() {
    // The new player comes first: if his entries are not settled, false is returned before the row
    // is stored or the scratch table deleted.
    if (!m_neuOffen.settle()) return false;
    ZeileSpeichern();
    meldeliste::EinsatzTempLoeschen();
    return true;
}
