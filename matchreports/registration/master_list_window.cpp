/*
 * Lets the user put together a registration list from one master club's players. Choosing a club,
 * cut-off day or sort order reloads m_stamm, and the user copies players from there into
 * m_uebernommen. Both lists are sorted together and drawn by Anzeigen, where a grid row stands for
 * a list position, so each reordering must be followed by a redraw. A change to the picked players
 * must also be followed by Vollstaendigkeit, because the print step reads the warning label's
 * state. Printing and saving both write the scratch table first and then open the same output
 * window.
 */
#include "matchreports/registration/master_list_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "matchreports/registration/registration_output_window.h"
#include "platform/ui/buttons.h"
#include "platform/ui/ui.h"
#include "platform/widgets/grid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using meldeliste::MeldeSpieler;

namespace {

const QString kCaption = QStringLiteral("Meldeliste");

// Sets up what both lists share. With `kopf` the fixed heading takes row 0 and players start at
// row 1; without it they start at row 0. The row arithmetic in Anzeigen and in the two takeover
// slots relies on this difference.
widgets::Grid* liste(const QString& name, QWidget* parent, bool kopf) {
    auto* g = new widgets::Grid(parent);
    g->setObjectName(name);
    g->setColCount(8);
    g->setRowCount(kopf ? 2 : 1);
    g->setFixedRows(kopf ? 1 : 0);
    g->setRowSelect(true);
    g->setColor(ui::color(ui::kWindowColour));
    if (kopf)
        g->setRowTexts(0, {QString(), QStringLiteral("Name"), QStringLiteral("Vorname"),
                           QStringLiteral("Passnummer"), QStringLiteral("Geb.-Dat."),
                           QStringLiteral("Spielber."), QStringLiteral("Alter (Sticht.)"),
                           QStringLiteral("Freund")});
    return g;
}

// An invalid date becomes an empty text, which Anzeigen takes as a missing value when it colours
// the cells of G1.
QString datumText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The order of these eight texts is fixed: Anzeigen addresses them by number, with 3 to 6 being
// pass, date of birth, "Spielber." and age. A new column must be added to the heading, the widths
// and those numbers too.
QStringList zellen(int nr, const MeldeSpieler& s) {
    return {QString::number(nr), s.name,        s.vorname,          s.pass, datumText(s.geb),
            datumText(s.spBer),  s.alterText(), datumText(s.freund)};
}

} // namespace

TSpMeldStamm::TSpMeldStamm(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("TSpMeldStamm"));
    setWindowTitle(QStringLiteral("Spielermeldeliste aus Stammdaten drucken"));
    setMinimumSize(960, 560);
    setHilfeKontext(this, 57);
    ui::setBackground(this, ui::kWindowColour);

    auto* l = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Verein"), this));
    cmbVereine = new QComboBox(this);
    cmbVereine->setObjectName(QStringLiteral("cmbVereine"));
    cmbVereine->setMinimumWidth(240);
    oben->addWidget(cmbVereine);
    oben->addSpacing(16);
    oben->addWidget(new QLabel(QStringLiteral("Stichtag"), this));
    cmbTag = new QComboBox(this);
    cmbTag->setObjectName(QStringLiteral("cmbTag"));
    // All 31 days are offered whatever the month is; chkNameClick turns down the combinations that
    // do not exist. The day is the index plus 1.
    for (int t = 1; t <= 31; ++t)
        cmbTag->addItem(QString::number(t));
    cmbMonat = new QComboBox(this);
    cmbMonat->setObjectName(QStringLiteral("cmbMonat"));
    cmbMonat->addItems(meldeliste::Monatsnamen());
    oben->addWidget(cmbTag);
    oben->addWidget(cmbMonat);
    oben->addSpacing(16);
    oben->addWidget(new QLabel(QStringLiteral("Sortierung nach"), this));
    chkName = new QCheckBox(QStringLiteral("Name"), this);
    chkName->setObjectName(QStringLiteral("chkName"));
    chkGebDat = new QCheckBox(QStringLiteral("Alter"), this);
    chkGebDat->setObjectName(QStringLiteral("chkGebDat"));
    // A button group is exclusive by default, so the two check boxes behave like radio buttons and
    // Sortieren needs to look at chkName alone.
    auto* sortierung = new QButtonGroup(this);
    sortierung->addButton(chkName);
    sortierung->addButton(chkGebDat);
    chkGebDat->setChecked(true);
    oben->addWidget(chkName);
    oben->addWidget(chkGebDat);
    oben->addStretch(1);
    l->addLayout(oben);

    auto* mitte = new QGridLayout;
    G1 = liste(QStringLiteral("G1"), this, true);
    G1->setMultiSelect(true);
    // Width 0 keeps the running number and "Freund" out of sight, although their cells are filled.
    const QList<int> b1{0, 140, 100, 90, 80, 80, 95, 0};
    for (int c = 0; c < 8; ++c)
        G1->setColWidth(c, b1[c]);
    G1->setCellHint(6, 0, QStringLiteral("Alter am Stichtag"));
    G1->setMinimumWidth(600);
    G2 = liste(QStringLiteral("G2"), this, false);
    // Of the picked players only name, first name and age get a width; these are the columns 1, 2
    // and 6 that Anzeigen marks red.
    const QList<int> b2{0, 120, 80, 0, 0, 0, 70, 0};
    for (int c = 0; c < 8; ++c)
        G2->setColWidth(c, b2[c]);
    // G1 spans two grid rows, beside the caption in row 0 and G2 in row 1; the buttons follow in
    // row 2 across both columns.
    mitte->addWidget(G1, 0, 0, 2, 1);
    // The takeover buttons stand below the lists, so that both lists fit a screen of 1024 px.
    auto* knoepfe = new QHBoxLayout;
    btnUebernahme =
        ui::namedButton(QStringLiteral("markierte Spieler übernehmen"), QStringLiteral("btnUebernahme"), this,
                        ui::ButtonExtras().withPicture(ui::pic::Vor));
    btnZurueck = ui::namedButton(QStringLiteral("markierte Spieler entfernen"), QStringLiteral("btnZurueck"),
                                 this, ui::ButtonExtras().withPicture(ui::pic::Zurueck));
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnUebernahme);
    knoepfe->addWidget(btnZurueck);
    knoepfe->addStretch(1);
    mitte->addLayout(knoepfe, 2, 0, 1, 2);
    mitte->addWidget(new QLabel(QStringLiteral("übernommene Spieler"), this), 0, 1);
    mitte->addWidget(G2, 1, 1);
    G2->setMinimumWidth(290);
    mitte->setColumnStretch(0, 3);
    mitte->setColumnStretch(1, 2);
    mitte->setRowStretch(1, 1);
    l->addLayout(mitte, 1);

    auto* hinweis = new QHBoxLayout;
    Label4 = new QLabel(
        QStringLiteral("es werden nur Spieler übernommen, für die eine Passnummer erfasst wurde !!!"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Bild1 = new QLabel(this);
    Bild1->setObjectName(QStringLiteral("Bild1"));
    Bild1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    FehlerLabel =
        new QLabel(QStringLiteral("Die Daten der rot markierten Spieler sind nicht vollständig !"), this);
    FehlerLabel->setObjectName(QStringLiteral("FehlerLabel"));
    QPalette fp = FehlerLabel->palette();
    fp.setColor(QPalette::WindowText, ui::color(ui::clRed));
    FehlerLabel->setPalette(fp);
    hinweis->addWidget(Label4);
    hinweis->addStretch(1);
    hinweis->addWidget(Bild1);
    hinweis->addWidget(FehlerLabel);
    l->addLayout(hinweis);

    auto* unten = new QHBoxLayout;
    btnDrucken = ui::namedButton(QStringLiteral("drucken"), QStringLiteral("btnDrucken"), this,
                                 ui::ButtonExtras().withPicture(ui::pic::Drucken));
    btnSpeichern =
        ui::namedButton(QStringLiteral("Meldung als Datei speichern"), QStringLiteral("btnSpeichern"), this,
                        ui::ButtonExtras().withPicture(ui::pic::Speichern));
    btnHilfe = ui::namedButton(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this,
                               ui::ButtonExtras().withPicture(ui::pic::Hilfe));
    btnEnde = ui::namedButton(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this,
                              ui::ButtonExtras().withPicture(ui::pic::Beenden));
    unten->addWidget(btnDrucken);
    unten->addWidget(btnSpeichern);
    unten->addStretch(1);
    unten->addWidget(btnHilfe);
    unten->addWidget(btnEnde);
    l->addLayout(unten);

    // `activated` is sent for a choice by the user only, not for setCurrentIndex. FormCreate and
    // the reset in chkNameClick can therefore move the boxes without starting a slot.
    connect(cmbVereine, qOverload<int>(&QComboBox::activated), this, &TSpMeldStamm::cmbVereineClick);
    connect(cmbTag, qOverload<int>(&QComboBox::activated), this, &TSpMeldStamm::chkNameClick);
    connect(cmbMonat, qOverload<int>(&QComboBox::activated), this, &TSpMeldStamm::chkNameClick);
    connect(chkName, &QCheckBox::clicked, this, &TSpMeldStamm::chkNameClick);
    connect(chkGebDat, &QCheckBox::clicked, this, &TSpMeldStamm::chkNameClick);
    // A double click runs the same slot as the button, so it works on the grid's selected rows and
    // not on the clicked cell as such.
    connect(G1, &widgets::Grid::cellDoubleClicked, this, &TSpMeldStamm::btnUebernameClick);
    connect(G2, &widgets::Grid::cellDoubleClicked, this, &TSpMeldStamm::btnZurueckClick);
    connect(btnUebernahme, &QPushButton::clicked, this, &TSpMeldStamm::btnUebernameClick);
    connect(btnZurueck, &QPushButton::clicked, this, &TSpMeldStamm::btnZurueckClick);
    connect(btnDrucken, &QPushButton::clicked, this, &TSpMeldStamm::btnDruckenClick);
    connect(btnSpeichern, &QPushButton::clicked, this, &TSpMeldStamm::btnDruckenClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TSpMeldStamm::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TSpMeldStamm::btnEndeClick);

    // Must stay last: it fills the boxes and draws both grids, so every widget has to exist by
    // now.
    FormCreate();
}

void TSpMeldStamm::FormCreate() {
    m_vereinName.clear();
    m_tag = 1;
    m_monat = 1;
    cmbTag->setCurrentIndex(0);
    cmbMonat->setCurrentIndex(0);
    // Nothing has been picked yet, so this hides the warning.
    Vollstaendigkeit();
    const QVector<meldeliste::StammKlub> klubs = meldeliste::StammVereine();
    if (klubs.isEmpty()) {
        ui::ask(QStringLiteral("Es wurden keine Vereine in den Stammdaten gefunden !"), kCaption,
                ui::Icon::Error);
        // Without clubs the window stays open with empty lists, and Anzeigen still has to draw
        // their blank rows.
        cmbVereine->setEnabled(false);
        Anzeigen();
        return;
    }
    // The box and the two lists grow in step, because cmbVereineClick uses one index for all
    // three.
    for (const meldeliste::StammKlub& k : klubs) {
        cmbVereine->addItem(k.name);
        VNrListe << QString::number(k.vLfdNr);
        VNummerListe << k.vnr;
    }
    cmbVereine->setCurrentIndex(0);
    // Setting the index sends no `activated`, so the first club is loaded by a direct call.
    cmbVereineClick();
}

void TSpMeldStamm::cmbVereineClick() {
    const int i = cmbVereine->currentIndex();
    // The index is -1 when the box has no entry.
    if (i < 0 || i >= VNrListe.size()) return;
    m_vLfdNr = VNrListe[i].toInt();
    m_vnr = VNummerListe.value(i);
    // Picked players belong to one club, so another club name empties the list. Choosing the same
    // name again only reloads the master players and keeps the picks. At the start m_vereinName is
    // empty.
    if (cmbVereine->currentText() != m_vereinName) {
        m_uebernommen.clear();
        m_vereinName = cmbVereine->currentText();
        Vollstaendigkeit();
    }
    StammSpielerLaden();
}

// Reads the master players anew for the last accepted cut-off day in the current year. The
// namespace is needed because this method hides the free function of the same name. Sortieren then
// also draws the result.
void TSpMeldStamm::StammSpielerLaden() {
    m_stamm = meldeliste::StammSpielerLaden(m_vLfdNr, QDate::currentDate().year(), m_monat, m_tag);
    Sortieren();
}

// Orders both lists by the same rule. Grid rows refer to list positions, so the redraw at the end
// must not be left out.
void TSpMeldStamm::Sortieren() {
    if (chkName->isChecked()) {
        meldeliste::NachNameSortieren(m_stamm);
        meldeliste::NachNameSortieren(m_uebernommen);
    } else {
        meldeliste::NachAlterSortieren(m_stamm);
        meldeliste::NachAlterSortieren(m_uebernommen);
    }
    Anzeigen();
}

// Rebuilds both grids from the lists. The selection is dropped because the rows may now hold other
// players.
void TSpMeldStamm::Anzeigen() {
    G1->clearSelection();
    G2->clearSelection();
    // One blank row remains below the heading for an empty list: 0 players give 2 rows, 40 players
    // give 41.
    G1->setRowCount(qMax(1, int(m_stamm.size())) + 1);
    // The grid is reused, so texts and colours of the previous list are wiped first; with an empty
    // list nothing below would overwrite them.
    for (int r = 1; r < G1->rowCount(); ++r)
        for (int c = 0; c < 8; ++c) {
            G1->setCell(c, r, QString());
            G1->setCellColor(c, r, QColor());
        }
    const QColor info = ui::color(ui::clInfoBk), rot = ui::color(ui::clRed);
    for (int i = 0; i < m_stamm.size(); ++i) {
        const QStringList z = zellen(i + 1, m_stamm[i]);
        G1->setRowTexts(i + 1, z);
        // Empty cells among pass, date of birth, "Spielber." and age turn red. A player without a
        // date of birth has the age -1, shown as empty text, so both columns 4 and 6 are red.
        for (int c = 3; c <= 6; ++c)
            G1->setCellColor(c, i + 1, z[c].isEmpty() ? rot : info);
    }
    // G2 has no heading, so row r is the player at index r, and an empty list again keeps one
    // blank row.
    G2->setRowCount(qMax(1, int(m_uebernommen.size())));
    QFont normal = G2->font(), fett = G2->font();
    fett.setBold(true);
    for (int r = 0; r < G2->rowCount(); ++r) {
        const bool da = r < m_uebernommen.size();
        const QStringList z = da ? zellen(r + 1, m_uebernommen[r]) : QStringList(8, QString());
        G2->setRowTexts(r, z);
        const bool fehlt = da && !m_uebernommen[r].vollstaendig();
        // Colour and font are set for complete players and the blank row as well, so that a row
        // does not keep the marking of an incomplete player who stood there before.
        for (int c = 0; c < 8; ++c) {
            const bool markiert = fehlt && (c == 1 || c == 2 || c == 6);
            G2->setCellColor(c, r, markiert ? rot : QColor());
            G2->setCellFontColor(c, r, fehlt ? QColor(Qt::white) : QColor());
            G2->setCellFont(c, r, fehlt ? fett : normal);
        }
    }
    G1->clearSelection();
    G2->clearSelection();
}

// Shows the warning as long as at least one picked player lacks a value; an empty list hides it.
void TSpMeldStamm::Vollstaendigkeit() {
    bool fehlt = false;
    for (const MeldeSpieler& s : m_uebernommen)
        fehlt = fehlt || !s.vollstaendig();
    FehlerLabel->setVisible(fehlt);
    Bild1->setVisible(fehlt);
}

// Serves the sort boxes as well as day and month, so a new sort order also reads the master
// players again.
void TSpMeldStamm::chkNameClick() {
    const int tag = cmbTag->currentIndex() + 1, monat = cmbMonat->currentIndex() + 1;
    const int jahr = QDate::currentDate().year();
    // For 31 and February the boxes give day 31 and month 2, which is refused. The boxes then
    // return to m_tag and m_monat, which hold only accepted values, and the lists stay as they
    // were.
    if (!meldeliste::StichtagGueltig(jahr, monat, tag)) {
        ui::ask(QStringLiteral("Den ") + meldeliste::StichtagText(tag, monat) +
                    QStringLiteral(" gibt es im Jahr ") + QString::number(jahr) +
                    QStringLiteral(" nicht.\n\nWählen Sie einen gültigen Stichtag !"),
                kCaption, ui::Icon::Error);
        cmbTag->setCurrentIndex(m_tag - 1);
        cmbMonat->setCurrentIndex(m_monat - 1);
        return;
    }
    m_tag = tag;
    m_monat = monat;
    // The picked players follow the cut-off day as well.
    for (MeldeSpieler& s : m_uebernommen)
        s.alter = meldeliste::AlterAmStichtag(s.geb, jahr, monat, tag);
    // Comes after the ages have been recalculated, since loading also sorts the picked players,
    // possibly by age.
    StammSpielerLaden();
    Vollstaendigkeit();
}

void TSpMeldStamm::btnUebernameClick() {
    const QList<int> rows = G1->selectedRows();
    if (m_stamm.isEmpty() || rows.isEmpty()) return;
    for (int r : rows) {
        // Skips the heading and the blank row: with 5 players only rows 1 to 5 count, and row r is
        // the player at index r - 1.
        if (r < 1 || r > m_stamm.size()) continue;
        const MeldeSpieler& s = m_stamm[r - 1];
        // The master number identifies a player, so picking the same one twice adds nothing.
        const bool schon = std::any_of(m_uebernommen.begin(), m_uebernommen.end(),
                                       [&s](const MeldeSpieler& u) { return u.lfdNr == s.lfdNr; });
        // The player is copied, so the pick survives the next reload of m_stamm.
        if (!schon && !s.pass.isEmpty()) m_uebernommen.append(s);
    }
    // Sorting waits until the loop is done, because the selected row numbers refer to the order
    // before it.
    Sortieren();
    Vollstaendigkeit();
}

void TSpMeldStamm::btnZurueckClick() {
    if (m_uebernommen.isEmpty()) return;
    // Removes one player per call, the one in the current row.
    const int r = G2->currentRow();
    if (r < 0 || r >= m_uebernommen.size()) return;
    m_uebernommen.removeAt(r);
    // Removing an entry leaves the others in order, so a redraw is enough and no sorting is
    // needed.
    Anzeigen();
    Vollstaendigkeit();
}

void TSpMeldStamm::btnDruckenClick() {
    const QString caption = QStringLiteral("Spielermeldung drucken / speichern");
    // isHidden tells whether the label itself was hidden, regardless of whether the window is on
    // screen. Any answer but "Yes" stops here.
    if (!FehlerLabel->isHidden() &&
        ui::ask(QStringLiteral(
                    "Die Daten sind nicht vollständig !\n\nSoll die Meldung trotzdem gedruckt / gespeichert "
                    "werden ?"),
                caption, ui::Icon::Question, ui::Yes | ui::No) != ui::Yes)
        return;
    if (m_uebernommen.isEmpty()) {
        ui::ask(QStringLiteral("Es wurden noch keine Spieler übernommen !"),
                QStringLiteral("Meldeliste drucken"), ui::Icon::Error);
        return;
    }
    // Written before the output window opens, in the order the picked players have on screen.
    meldeliste::MTempSchreiben(m_uebernommen);
    // The output window gets its own copy of club, cut-off day and players, and the lambda copies
    // that again instead of referring to this window.
    const TSpMeldDruck::Daten d{m_vereinName, m_vnr, m_tag, m_monat, m_uebernommen};
    ui::runModal(
        QStringLiteral("TSpMeldDruck"), [d] { return new TSpMeldDruck(d); }, this);
}

void TSpMeldStamm::btnHilfeClick() {
    HilfeAnzeigen(57);
}

void TSpMeldStamm::btnEndeClick() {
    close();
}

// Also runs when btnDruckenClick was never used, so MTempLoeschen can be called without a table
// having been written.
void TSpMeldStamm::FormClose() {
    meldeliste::MTempLoeschen();
}
