/*
 * Builds the window and drives its two pages: one for editing a named set of leagues, one for
 * showing the computed ranking. The grid lstStaffelEwig is the state both pages share. Choosing a
 * table loads its leagues into that grid, and computing and saving read them back from it, so it
 * has to be filled before either. A choice in cmbEwigTab runs through ligenZeigen, ansichtZeigen
 * and EwigeTabelleBerechnen into the grid G, unless m_bearbeiten holds the window on the edit
 * page. Computing also rewrites the scratch tables, from which a later print is made.
 */
#include "results/views/alltime_window.h"

#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/ui/colors.h"
#include "platform/ui/hints.h"
#include "platform/ui/pictures.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kKeine = QStringLiteral("Keine \"Ewige Tabelle\" gespeichert.");
const QString kNeuTitel = QStringLiteral("neue \"Ewige Tabelle\" anlegen");

// Works on a copy, so the caller's font stays as it was. The factor scales the point size: 10 pt
// with 1.3 becomes 13 pt. The font must be sized in points, since pointSizeF() returns -1 for one
// sized in pixels.
QFont fett(QFont f, double faktor = 1.0) {
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * faktor);
    return f;
}

} // namespace

TErgTabEwig::TErgTabEwig(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("ErgTabEwig"));
    setWindowTitle(QStringLiteral("Ewige Tabelle"));
    setMinimumSize(800, 579);
    setHilfeKontext(this, 36);
    ui::setBackground(this, ui::kWindowColour);

    auto* l = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    btnNeu = ui::pictureButton(this, ui::pic::Neu, QStringLiteral("neue Tabelle anlegen"),
                               QStringLiteral("btnNeu"));
    btnBearbeiten = ui::pictureButton(this, ui::pic::SpielplanBearbeiten,
                                      QStringLiteral("Tabelle bearbeiten"), QStringLiteral("btnBearbeiten"));
    btnSpeichern = ui::pictureButton(this, ui::pic::Speichern, QStringLiteral("speichern"),
                                     QStringLiteral("btnSpeichern"));
    btnDruck = ui::pictureButton(this, ui::pic::Drucken, QStringLiteral("Tabelle drucken"),
                                 QStringLiteral("btnDruck"));
    btnDruckenMit = ui::pictureButton(this, ui::pic::ErgebnisseDrucken,
                                      QStringLiteral("Tabelle drucken mit Angabe der Ligen"),
                                      QStringLiteral("btnDruckenMit"));
    btnLoeschen = ui::pictureButton(this, ui::pic::Loeschen, QStringLiteral("Tabelle löschen"),
                                    QStringLiteral("btnLoeschen"));
    btnTabelleGesamt = ui::pictureButton(this, ui::pic::Tabelle, QStringLiteral("Gesamt-Tabelle"),
                                         QStringLiteral("btnTabelleGesamt"));
    btnTabelleHeim = ui::pictureButton(this, ui::pic::LigaLaden, QStringLiteral("Heim-Tabelle"),
                                       QStringLiteral("btnTabelleHeim"));
    btnTabelleAuswaerts = ui::pictureButton(this, ui::pic::Vor, QStringLiteral("Auswärts-Tabelle"),
                                            QStringLiteral("btnTabelleAuswaerts"));
    btnHilfe = ui::pictureButton(this, ui::pic::Hilfe, QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"));
    btnEnde = ui::pictureButton(this, ui::pic::Beenden, QStringLiteral("beenden"), QStringLiteral("btnEnde"));
    // A QButtonGroup is exclusive by default, so checking one view button releases the other two.
    // The same rule keeps the checked one from simply being unchecked, which is why
    // ansichtKnoepfeLoesen exists.
    auto* gruppe = new QButtonGroup(this);
    for (QToolButton* b : {btnTabelleGesamt, btnTabelleHeim, btnTabelleAuswaerts}) {
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        gruppe->addButton(b);
    }
    btnTabelleGesamt->setText(QStringLiteral("Gesamt"));
    btnTabelleHeim->setText(QStringLiteral("Heim"));
    btnTabelleAuswaerts->setText(QStringLiteral("Auswärts"));
    for (QToolButton* b : {btnNeu, btnBearbeiten, btnSpeichern, btnDruck, btnDruckenMit, btnLoeschen})
        leiste->addWidget(b);
    leiste->addSpacing(12);
    for (QToolButton* b : {btnTabelleGesamt, btnTabelleHeim, btnTabelleAuswaerts})
        leiste->addWidget(b);
    leiste->addSpacing(12);
    leiste->addWidget(new QLabel(QStringLiteral("Tabelle"), this));
    cmbEwigTab = new QComboBox(this);
    cmbEwigTab->setObjectName(QStringLiteral("cmbEwigTab"));
    cmbEwigTab->setMinimumWidth(160); // the tool bar fits the window
    leiste->addWidget(cmbEwigTab);
    leiste->addStretch(1);
    leiste->addWidget(btnHilfe);
    leiste->addWidget(btnEnde);
    l->addLayout(leiste);

    seiten = new QStackedWidget(this);
    // Edit page.
    seiteBearbeiten = new QWidget(seiten);
    auto* b = new QGridLayout(seiteBearbeiten);
    lblName = new QLabel(kNeuTitel, seiteBearbeiten);
    lblName->setFont(fett(lblName->font(), 1.3));
    edBezeichnung = new QLineEdit(seiteBearbeiten);
    edBezeichnung->setObjectName(QStringLiteral("edBezeichnung"));
    edBezeichnung->setMaxLength(30);
    lblBezeichnung = new QLabel(seiteBearbeiten);
    // Never shown, but not idle: cmbEwigTabClick writes the selected name here, and
    // btnSpeichernClick passes it on as the name whose rows are to be replaced.
    lblBezeichnung->hide();
    cmbSpielzeit = new QComboBox(seiteBearbeiten);
    cmbSpielzeit->setObjectName(QStringLiteral("cmbSpielzeit"));
    lstStaffel = new widgets::ListBox(seiteBearbeiten);
    lstStaffel->setObjectName(QStringLiteral("lstStaffel"));
    lstStaffel->setSections({{QStringLiteral("Liga"), 240}});
    lstStaffel->setShowHeader(false);
    lstStaffelEwig = new widgets::Grid(seiteBearbeiten);
    lstStaffelEwig->setObjectName(QStringLiteral("lstStaffelEwig"));
    lstStaffelEwig->setColCount(3);
    lstStaffelEwig->setRowCount(2);
    lstStaffelEwig->setFixedRows(1);
    lstStaffelEwig->setFixedCols(0);
    lstStaffelEwig->setRowTexts(0, {QStringLiteral("Liga"), QStringLiteral("Spielzeit"), QString()});
    lstStaffelEwig->setColWidth(0, 240);
    lstStaffelEwig->setColWidth(1, 90);
    // Width 0 hides the plan number from the user. The column must still be filled, because
    // ligenDesGitters and the duplicate check in lstStaffelClick read the plan from it.
    lstStaffelEwig->setColWidth(2, 0);
    b->addWidget(lblName, 0, 0, 1, 3);
    b->addWidget(new QLabel(QStringLiteral("Bezeichnung"), seiteBearbeiten), 1, 0);
    b->addWidget(edBezeichnung, 2, 0);
    b->addWidget(new QLabel(QStringLiteral("Spielzeit"), seiteBearbeiten), 3, 0);
    b->addWidget(cmbSpielzeit, 4, 0);
    b->addWidget(new QLabel(QStringLiteral("Ligen auswählen"), seiteBearbeiten), 5, 0);
    b->addWidget(lstStaffel, 6, 0);
    b->addWidget(lstStaffelEwig, 2, 1, 5, 2);
    auto* hinweis =
        new QLabel(QStringLiteral("Liga aus ewiger Tabelle mit Doppelklick löschen"), seiteBearbeiten);
    b->addWidget(hinweis, 7, 1, 1, 2);
    b->setColumnStretch(1, 1);
    b->setRowStretch(6, 1);
    seiten->addWidget(seiteBearbeiten);
    // Display page.
    seiteAnzeige = new QWidget(seiten);
    auto* a = new QVBoxLayout(seiteAnzeige);
    lblTitel = new QLabel(seiteAnzeige);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    lblTitel->setFont(fett(lblTitel->font(), 1.3));
    G = new widgets::Grid(seiteAnzeige);
    G->setObjectName(QStringLiteral("G"));
    G->setColCount(11);
    G->setRowCount(1);
    G->setFixedRows(1);
    G->setFixedCols(0);
    G->setRowTexts(0, {QString(), QStringLiteral("Verein"), QStringLiteral("Spiele"), QStringLiteral("gew."),
                       QStringLiteral("unent."), QStringLiteral("verl."), QStringLiteral("Tore"),
                       QStringLiteral(":"), QString(), QStringLiteral("Diff."), QStringLiteral("Punkte")});
    const int breiten[11] = {34, 240, 50, 44, 48, 44, 40, 12, 40, 44, 52};
    for (int c = 0; c < 11; ++c) {
        G->setColWidth(c, breiten[c]);
        // Goals for are set flush right, the colon centred and goals against flush left, so the
        // three columns read as one score such as "45 : 30". Column 1, the club, keeps the grid's
        // default alignment.
        if (c != 1) G->setColAlignment(c, c == 6 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    }
    // Has to follow the loop, which has just centred column 8 along with the others.
    G->setColAlignment(8, Qt::AlignLeft | Qt::AlignVCenter);
    lblKeineLigen =
        new QLabel(QStringLiteral("Keine Liga dieser \"Ewigen Tabelle\" ist mehr vorhanden. Wählen "
                                  "Sie mit \"bearbeiten\" die Ligen neu aus."),
                   seiteAnzeige);
    lblKeineLigen->setObjectName(QStringLiteral("lblKeineLigen"));
    lblKeineLigen->setWordWrap(true);
    lblKeineLigen->hide();
    a->addWidget(lblTitel);
    a->addWidget(lblKeineLigen);
    a->addWidget(G, 1);
    seiten->addWidget(seiteAnzeige);
    l->addWidget(seiten, 1);

    connect(btnNeu, &QToolButton::clicked, this, &TErgTabEwig::btnNeuClick);
    connect(btnBearbeiten, &QToolButton::clicked, this, &TErgTabEwig::btnBearbeitenClick);
    connect(btnSpeichern, &QToolButton::clicked, this, &TErgTabEwig::btnSpeichernClick);
    connect(btnLoeschen, &QToolButton::clicked, this, &TErgTabEwig::btnLoeschenClick);
    connect(btnTabelleGesamt, &QToolButton::clicked, this, &TErgTabEwig::btnTabelleGesamtClick);
    connect(btnTabelleHeim, &QToolButton::clicked, this, &TErgTabEwig::btnTabelleHeimClick);
    connect(btnTabelleAuswaerts, &QToolButton::clicked, this, &TErgTabEwig::btnTabelleAuswaertsClick);
    connect(btnDruck, &QToolButton::clicked, this, &TErgTabEwig::btnDruckClick);
    connect(btnDruckenMit, &QToolButton::clicked, this, &TErgTabEwig::btnDruckenMitClick);
    connect(btnHilfe, &QToolButton::clicked, this, [] { HilfeAnzeigen(36); });
    connect(btnEnde, &QToolButton::clicked, this, &TErgTabEwig::btnEndeClick);
    // activated is emitted only when the user picks an entry, not when code fills the box or sets
    // its index. The methods that do so therefore call cmbSpielzeitClick or cmbEwigTabClick
    // themselves.
    connect(cmbSpielzeit, qOverload<int>(&QComboBox::activated), this, &TErgTabEwig::cmbSpielzeitClick);
    connect(lstStaffel, &widgets::ListBox::entryClicked, this, &TErgTabEwig::lstStaffelClick);
    connect(lstStaffelEwig, &widgets::Grid::cellDoubleClicked, this,
            [this](int, int row) { lstStaffelEwigDblClick(row); });
    connect(cmbEwigTab, qOverload<int>(&QComboBox::activated), this, &TErgTabEwig::cmbEwigTabClick);

    // Must stay last: it fills the boxes and may compute and show a table at once, which touches
    // widgets of both pages.
    FormCreate();
}

void TErgTabEwig::FormCreate() {
    // Comes before the list is filled, because opening the first stored table there computes it
    // and writes scratch files again.
    ewig::ScratchLoeschen();
    m_neu = m_bearbeiten = false;
    m_ansicht = QLatin1Char('G');
    cmbSpielzeit->addItems(planlisten::Spielzeiten(planlisten::Plaene::MitPokalen));
    // Without any season there is nothing to pick leagues from, so both choosers are locked.
    // Stored tables can still be opened.
    const bool saisons = cmbSpielzeit->count() > 0;
    cmbSpielzeit->setEnabled(saisons);
    lstStaffel->setEnabled(saisons);
    if (saisons) {
        cmbSpielzeit->setCurrentIndex(0);
        cmbSpielzeitClick();
    }
    EwigeTabellenListeFuellen();
    // The page has already been chosen by the call above: a stored table has been computed and
    // shown, while an empty list has led to btnNeuClick.
    if (cmbEwigTab->count() > 0) {
        btnTabelleGesamt->setChecked(true);
    } else {
        lblName->setText(kNeuTitel);
        seiten->setCurrentWidget(seiteBearbeiten);
    }
}

// Reloads the names and opens the first one, or starts a new table when none is stored, for
// instance after the last one was deleted. Callers clear m_bearbeiten beforehand, so the first
// table is displayed rather than loaded for editing.
void TErgTabEwig::EwigeTabellenListeFuellen() {
    cmbEwigTab->clear();
    cmbEwigTab->addItems(ewig::Tabellen());
    if (cmbEwigTab->count() == 0) {
        cmbEwigTab->setEnabled(false);
        btnNeuClick();
        return;
    }
    cmbEwigTab->setEnabled(true);
    cmbEwigTab->setCurrentIndex(0);
    cmbEwigTabClick();
}

void TErgTabEwig::ligenZeigen(const QVector<ewig::Liga>& ligen) {
    // Three leagues give four rows, and no leagues give two, the header and a blank line.
    lstStaffelEwig->setRowCount(1 + std::max<int>(1, int(ligen.size())));
    lstStaffelEwig->setRowTexts(1, {QString(), QString(), QString()});
    for (int i = 0; i < ligen.size(); ++i)
        lstStaffelEwig->setRowTexts(i + 1,
                                    {ligen[i].name, ligen[i].spielzeit, QString::number(ligen[i].planId)});
}

// The reverse of ligenZeigen. The blank line comes back as one league with an empty name and plan
// 0, so an unfilled grid yields one entry and not an empty list; callers have to look at the first
// name.
QVector<ewig::Liga> TErgTabEwig::ligenDesGitters() const {
    QVector<ewig::Liga> r;
    for (int row = 1; row < lstStaffelEwig->rowCount(); ++row)
        r.append({lstStaffelEwig->cell(0, row), lstStaffelEwig->cell(1, row),
                  lstStaffelEwig->cell(2, row).toInt()});
    return r;
}

// Runs on a user's choice and is also called directly after the box was filled. While editing, it
// only loads the name and leagues of the table now selected, and lblBezeichnung moves with it, so
// saving replaces that table.
void TErgTabEwig::cmbEwigTabClick() {
    const QString name = cmbEwigTab->currentText();
    edBezeichnung->setText(name);
    lblBezeichnung->setText(name);
    lblTitel->setText(QStringLiteral("Tabelle - ") + name);
    // A table whose leagues are all gone shows an empty grid, never another table's leagues
    // under its name (which saving would then store for it).
    ligenZeigen(ewig::LigenDerTabelle(name));
    // Each newly chosen table starts with the overall view, even if the home or away view was
    // showing before.
    if (!m_bearbeiten) btnTabelleGesamtClick();
}

// A test with a side effect: it shows the error box when no table is stored. Callers return at
// once on true and need no message of their own.
bool TErgTabEwig::keineTabelle() {
    if (cmbEwigTab->count() > 0) return false;
    ui::ask(kKeine, QStringLiteral("Ewige Tabelle"), ui::Icon::Error, ui::Ok);
    return true;
}

// The common path of the three view buttons and of cmbEwigTabClick. Any letter other than 'H' or
// 'A' selects the overall button. m_ansicht has to be set before the computation, which reads it.
void TErgTabEwig::ansichtZeigen(QChar a) {
    if (keineTabelle()) return;
    m_ansicht = a;
    m_bearbeiten = m_neu = false;
    QToolButton* k = a == QLatin1Char('H')   ? btnTabelleHeim
                     : a == QLatin1Char('A') ? btnTabelleAuswaerts
                                             : btnTabelleGesamt;
    // Needed when the view is opened from code and not by a click. setChecked() does not emit
    // clicked, so this does not start the method a second time.
    k->setChecked(true);
    cmbEwigTab->setEnabled(true);
    seiten->setCurrentWidget(seiteAnzeige);
    EwigeTabelleBerechnen();
}

void TErgTabEwig::btnTabelleGesamtClick() {
    ansichtZeigen(QLatin1Char('G'));
}
void TErgTabEwig::btnTabelleHeimClick() {
    ansichtZeigen(QLatin1Char('H'));
}
void TErgTabEwig::btnTabelleAuswaertsClick() {
    ansichtZeigen(QLatin1Char('A'));
}

void TErgTabEwig::druckFreigeben(bool an) {
    btnDruck->setEnabled(an);
    btnDruckenMit->setEnabled(an);
}

void TErgTabEwig::EwigeTabelleBerechnen() {
    const QVector<ewig::Liga> ligen = ligenDesGitters();
    // Called even when the grid is blank, so that the scratch tables are emptied as well and hold
    // nothing of the table computed before.
    const QVector<ewig::Zeile> zeilen = ewig::Berechnen(ligen, m_ansicht);
    // Only a view computed from leagues is printed, and under the name it was computed for.
    const bool mitLigen = !ligen.isEmpty() && !ligen.first().name.trimmed().isEmpty();
    // An empty name makes EwigeTabelleDrucken return without printing, in addition to the disabled
    // buttons.
    m_druckName = mitLigen ? cmbEwigTab->currentText() : QString();
    druckFreigeben(mitLigen);
    // An empty table says why: its leagues were deleted.
    lblKeineLigen->setVisible(zeilen.isEmpty());
    G->setRowCount(1 + int(zeilen.size()));
    for (int i = 0; i < zeilen.size(); ++i) {
        const ewig::Zeile& z = zeilen[i];
        // The lines arrive in ranking order, so the place is just the position: index 0 becomes
        // "1." in row 1. Clubs with equal figures still get consecutive places.
        G->setRowTexts(i + 1, {QStringLiteral("%1.").arg(i + 1), z.verein, QString::number(z.spiele),
                               QString::number(z.gew), QString::number(z.unent), QString::number(z.verl),
                               QString::number(z.tore), QStringLiteral(":"), QString::number(z.gegen),
                               QString::number(z.diff), QString::number(z.punkte)});
    }
}

// An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the loop.
// It must be restored afterwards, or several views could be checked at once.
void TErgTabEwig::ansichtKnoepfeLoesen() {
    auto* gruppe = btnTabelleGesamt->group();
    if (gruppe) gruppe->setExclusive(false);
    for (QToolButton* b : {btnTabelleGesamt, btnTabelleHeim, btnTabelleAuswaerts})
        b->setChecked(false);
    if (gruppe) gruppe->setExclusive(true);
}

// Opens the edit page blank. With m_bearbeiten false, saving passes an empty old name and so
// deletes no stored rows. The table box stays locked until a view is opened, editing starts or the
// table is saved.
void TErgTabEwig::btnNeuClick() {
    druckFreigeben(false);
    m_neu = true;
    m_bearbeiten = false;
    ansichtKnoepfeLoesen();
    lblName->setText(kNeuTitel);
    seiten->setCurrentWidget(seiteBearbeiten);
    edBezeichnung->clear();
    lstStaffelEwig->setRowCount(2);
    lstStaffelEwig->setRowTexts(1, {QString(), QString(), QString()});
    cmbEwigTab->setEnabled(false);
}

void TErgTabEwig::btnBearbeitenClick() {
    if (keineTabelle()) return;
    ansichtKnoepfeLoesen();
    druckFreigeben(false);
    // Has to be set before cmbEwigTabClick below. Otherwise that call would open the overall view,
    // leaving the edit page and clearing the flag.
    m_bearbeiten = true;
    m_neu = false;
    lblName->setText(QStringLiteral("\"Ewige Tabelle\" bearbeiten"));
    seiten->setCurrentWidget(seiteBearbeiten);
    cmbEwigTab->setEnabled(true);
    lblBezeichnung->setText(cmbEwigTab->currentText());
    edBezeichnung->setText(cmbEwigTab->currentText());
    // Loads the leagues from the database again, so the grid holds the selected table even after a
    // new one had been started.
    cmbEwigTabClick();
}

void TErgTabEwig::btnSpeichernClick() {
    const QString caption = QStringLiteral("\"Ewige Tabelle\" speichern");
    const QString name = edBezeichnung->text().trimmed();
    if (name.isEmpty()) {
        ui::ask(QStringLiteral(
                    "Kein Eintrag im Feld \"Bezeichnung\".\n\nDie Tabelle kann nicht gespeichert werden."),
                caption, ui::Icon::Error, ui::Ok);
        return;
    }
    if (lstStaffelEwig->cell(0, 1).trimmed().isEmpty()) {
        ui::ask(
            QStringLiteral("Es wurden keine Ligen übernommen.\n\nDie Tabelle kann nicht gespeichert werden."),
            caption, ui::Icon::Error, ui::Ok);
        return;
    }
    // Renaming works through the old name: if "A" is edited and saved as "B", the rows of "A" are
    // deleted and the leagues are stored under "B".
    ewig::Speichern(name, m_bearbeiten ? lblBezeichnung->text() : QString(), ligenDesGitters());
    // Cleared only after the call above has used m_bearbeiten, and before cmbEwigTabClick, which
    // then computes and shows the saved table.
    m_bearbeiten = m_neu = false;
    cmbEwigTab->clear();
    cmbEwigTab->addItems(ewig::Tabellen());
    cmbEwigTab->setEnabled(true);
    // findText returns -1 if the name is not in the list; the first entry is taken then.
    cmbEwigTab->setCurrentIndex(std::max(0, cmbEwigTab->findText(name)));
    cmbEwigTabClick();
}

void TErgTabEwig::btnLoeschenClick() {
    ansichtKnoepfeLoesen();
    if (keineTabelle()) return;
    ewig::Loeschen(cmbEwigTab->currentText());
    // Without this the refill would load the next table into the edit grid and not display it.
    m_bearbeiten = false;
    EwigeTabellenListeFuellen();
}

// Names and plan numbers are cleared and appended together, because lstStaffelClick uses the
// clicked position as the index into lstPlanID.
void TErgTabEwig::cmbSpielzeitClick() {
    lstStaffel->clearItems();
    lstPlanID.clear();
    for (const ewig::Liga& l : ewig::StaffelnDerSaison(cmbSpielzeit->currentText())) {
        lstStaffel->addItem(l.name);
        lstPlanID.append(l.planId);
    }
    if (lstStaffel->count() > 0) lstStaffel->setItemIndex(0);
}

void TErgTabEwig::lstStaffelClick(int index) {
    if (index < 0 || index >= lstPlanID.size()) return;
    const int plan = lstPlanID[index];
    // Compares plan numbers and not names, as a league can carry the same name in several seasons.
    // A plan already in the grid is left alone.
    for (int row = 1; row < lstStaffelEwig->rowCount(); ++row)
        if (lstStaffelEwig->cell(2, row).toInt() == plan) return;
    int row = lstStaffelEwig->rowCount() - 1;
    if (row < 1 || !lstStaffelEwig->cell(0, row).isEmpty()) {
        lstStaffelEwig->setRowCount(lstStaffelEwig->rowCount() + 1);
        row = lstStaffelEwig->rowCount() - 1;
    }
    lstStaffelEwig->setRowTexts(
        row, {lstStaffel->item(index), cmbSpielzeit->currentText(), QString::number(plan)});
}

void TErgTabEwig::lstStaffelEwigDblClick(int row) {
    // The header row deletes nothing.
    if (row < 1 || row >= lstStaffelEwig->rowCount()) return;
    // With three leagues (four rows) the clicked row is removed. With only one league line left it
    // is blanked instead, which keeps the line that the rest of the window relies on.
    if (lstStaffelEwig->rowCount() > 2)
        lstStaffelEwig->deleteRow(row);
    else
        lstStaffelEwig->setRowTexts(1, {QString(), QString(), QString()});
}

void TErgTabEwig::EwigeTabelleDrucken(bool mitLigen) {
    // Uses the name noted at computation and not the one in the box, since the scratch tables
    // belong to that computation.
    if (m_druckName.isEmpty()) return;
    ewig::Drucken(ui::asker(), m_druckName, m_ansicht, mitLigen, this);
}

void TErgTabEwig::btnDruckClick() {
    EwigeTabelleDrucken(false);
}

void TErgTabEwig::btnDruckenMitClick() {
    EwigeTabelleDrucken(true);
}

void TErgTabEwig::btnEndeClick() {
    close();
}

// Removes the scratch files on closing, as FormCreate does on opening, and always answers true.
bool TErgTabEwig::FormCloseQuery() {
    ewig::ScratchLoeschen();
    return true;
}
