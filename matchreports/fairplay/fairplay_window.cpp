/*
 * Shows the fair-play table of the loaded league in a grid, by club or by player, and lets the
 * user choose club, category and direction and print the result. A view button reads its rows into
 * m_alle, KategorieWaehlen sets the category and has them sorted into m_gezeigt, and Anzeigen
 * redraws the grid from there. A new category or direction therefore reuses the rows already read,
 * while a new view or club queries the database again. m_spieler, m_kat and m_absteigend hold the
 * current choice and must be set before the redraw, because sorting, column layout and print
 * depend on them.
 */
#include "matchreports/fairplay/fairplay_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "matchreports/fairplay/quick_entry_window.h"
#include "platform/ui/buttons.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using fairplay::Kategorie;

namespace {

// umschalter is true for the buttons that go into a button group, where the checked one shows the
// current choice; plain action buttons leave it false.
QPushButton* knopf(const QString& text, const QString& name, QWidget* parent, bool umschalter = false) {
    return ui::namedButton(text, name, parent, ui::ButtonExtras().asToggle(umschalter));
}

// Column of the count of a category in each view (-1: none).
int vereinsSpalte(Kategorie k) {
    // Column 0 holds the place and column 1 the club, so the counts start at 2. The numbers must
    // follow the column order set in SpaltenEinrichten. Goals have no column in the club view.
    switch (k) {
    case Kategorie::Gelb:
        return 2;
    case Kategorie::GelbRot:
        return 3;
    case Kategorie::Rot:
        return 4;
    case Kategorie::Zeit:
        return 5;
    case Kategorie::Punkte:
        return 6;
    case Kategorie::Tore:
        return -1;
    }
    return -1;
}

// Heading of the value column in the player view. The text for Punkte is set as well, although
// that column has width 0 then.
QString wertKopf(Kategorie k) {
    switch (k) {
    case Kategorie::Gelb:
        return QStringLiteral("gelb");
    case Kategorie::GelbRot:
        return QStringLiteral("gelb-rot");
    case Kategorie::Rot:
        return QStringLiteral("rot");
    case Kategorie::Zeit:
        return QStringLiteral("Zeit");
    case Kategorie::Tore:
        return QStringLiteral("Tore");
    case Kategorie::Punkte:
        return QStringLiteral("Punkte");
    }
    return QString();
}

// Player view only: columns 3 to 7 hold the single counts and the points, 8 the value of the
// chosen category and 9 the hidden sort key.
constexpr int kSpWert = 8, kSpSort = 9;

} // namespace

// Builds the widgets, connects them and calls FormCreate last, because that already loads and
// draws the first table and needs every widget in place.
TFairplayStart::TFairplayStart(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("TFairplayStart"));
    setWindowTitle(QStringLiteral("Fairplay - Tabelle"));
    setMinimumSize(800, 560); // the table beside its scroll bar
    setHilfeKontext(this, 52);
    ui::setBackground(this, ui::kWindowColour);

    auto* l = new QVBoxLayout(this);
    Panel9 = new QLabel(this);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setAlignment(Qt::AlignCenter);
    Panel9->setFrameShape(QFrame::Panel);
    Panel9->setFrameShadow(QFrame::Sunken);
    QFont fett = Panel9->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.25);
    Panel9->setFont(fett);
    Panel9->setMinimumHeight(28);
    l->addWidget(Panel9);

    auto* mitte = new QHBoxLayout;
    G = new widgets::Grid(this);
    G->setObjectName(QStringLiteral("G"));
    // One heading row and one data row are the least the grid ever has; Anzeigen keeps to this for
    // an empty list too.
    G->setRowCount(2);
    G->setFixedRows(1);
    G->setRowSelect(true);
    G->setColor(ui::color(ui::kWindowColour));
    mitte->addWidget(G, 1);

    auto* seite = new QVBoxLayout;
    auto* ansicht = new QGroupBox(QStringLiteral("Ansicht"), this);
    auto* al = new QVBoxLayout(ansicht);
    btnVerein = knopf(QStringLiteral("Vereine"), QStringLiteral("btnVerein"), ansicht, true);
    btnSpieler = knopf(QStringLiteral("Spieler"), QStringLiteral("btnSpieler"), ansicht, true);
    // A QButtonGroup is exclusive by default: checking one button releases the other. The code
    // therefore only ever checks the wanted button and never unchecks one.
    auto* gAnsicht = new QButtonGroup(this);
    gAnsicht->addButton(btnVerein);
    gAnsicht->addButton(btnSpieler);
    al->addWidget(btnVerein);
    al->addWidget(btnSpieler);
    ComboBox1 = new QComboBox(ansicht);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    al->addWidget(ComboBox1);
    seite->addWidget(ansicht);

    auto* kat = new QGroupBox(QStringLiteral("Sortierung nach"), this);
    auto* kl = new QVBoxLayout(kat);
    btnGelb = knopf(QStringLiteral("gelb"), QStringLiteral("btnGelb"), kat, true);
    btnGR = knopf(QStringLiteral("gelb-rot"), QStringLiteral("btnGR"), kat, true);
    btnRot = knopf(QStringLiteral("rot"), QStringLiteral("btnRot"), kat, true);
    btnZeit = knopf(QStringLiteral("Zeitstrafen"), QStringLiteral("btnZeit"), kat, true);
    btnPunkte = knopf(QStringLiteral("Punkte"), QStringLiteral("btnPunkte"), kat, true);
    btnTore = knopf(QStringLiteral("Tore"), QStringLiteral("btnTore"), kat, true);
    auto* gKat = new QButtonGroup(this);
    for (QPushButton* b : {btnGelb, btnGR, btnRot, btnZeit, btnPunkte, btnTore}) {
        gKat->addButton(b);
        kl->addWidget(b);
    }
    seite->addWidget(kat);

    auto* richtung = new QGroupBox(this);
    auto* rl = new QVBoxLayout(richtung);
    btnAb = knopf(QStringLiteral("absteigende Sortierung"), QStringLiteral("btnAb"), richtung, true);
    btnAuf = knopf(QStringLiteral("aufsteigende Sortierung"), QStringLiteral("btnAuf"), richtung, true);
    auto* gRichtung = new QButtonGroup(this);
    gRichtung->addButton(btnAb);
    gRichtung->addButton(btnAuf);
    rl->addWidget(btnAb);
    rl->addWidget(btnAuf);
    seite->addWidget(richtung);

    auto* plaetze = new QHBoxLayout;
    plaetze->addWidget(new QLabel(QStringLiteral("erste"), this));
    EditN1 = new widgets::NumberEdit(this);
    EditN1->setObjectName(QStringLiteral("EditN1"));
    // Four characters keep the number at 9999 or below, so converting it to int cannot overflow.
    EditN1->setMaxLength(4);
    EditN1->setMaximumWidth(50);
    EditN1->setText(QStringLiteral("50"));
    plaetze->addWidget(EditN1);
    plaetze->addWidget(new QLabel(QStringLiteral("Plätze drucken"), this));
    plaetze->addStretch(1);
    seite->addLayout(plaetze);
    seite->addStretch(1);
    btnVereine = knopf(QStringLiteral("Kurzeingabe Vereine"), QStringLiteral("btnVereine"), this);
    seite->addWidget(btnVereine);
    // The table counts the match reports only; the quick entries have a ranking of their own.
    lblKurzeingabe =
        new QLabel(QStringLiteral("Die Kurzeingabe Vereine zählt nur in ihrer eigenen Rangliste und "
                                  "deren Druck, nicht in dieser Tabelle."),
                   this);
    lblKurzeingabe->setObjectName(QStringLiteral("lblKurzeingabe"));
    lblKurzeingabe->setWordWrap(true);
    lblKurzeingabe->setMaximumWidth(200);
    seite->addWidget(lblKurzeingabe);
    mitte->addLayout(seite);
    l->addLayout(mitte, 1);

    auto* unten = new QHBoxLayout;
    btnDrucken = knopf(QStringLiteral("drucken"), QStringLiteral("btnDrucken"), this);
    btnHilfe = knopf(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this);
    btnEnde = knopf(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this);
    btnDrucken->setIcon(ui::buttonIcon(ui::pic::Drucken));
    unten->addWidget(btnDrucken);
    unten->addStretch(1);
    unten->addWidget(btnHilfe);
    unten->addWidget(btnEnde);
    l->addLayout(unten);

    connect(btnVerein, &QPushButton::clicked, this, &TFairplayStart::btnVereinClick);
    connect(btnSpieler, &QPushButton::clicked, this, &TFairplayStart::btnSpielerClick);
    // activated comes only from a choice by the user, so filling the box and setting its index in
    // FormCreate start no query.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, &TFairplayStart::ComboBox1Click);
    // The buttons are connected through clicked, which setChecked does not emit. KategorieWaehlen
    // can thus check a button without calling itself again.
    connect(btnGelb, &QPushButton::clicked, this, &TFairplayStart::btnGelbClick);
    connect(btnGR, &QPushButton::clicked, this, &TFairplayStart::btnGRClick);
    connect(btnRot, &QPushButton::clicked, this, &TFairplayStart::btnRotClick);
    connect(btnZeit, &QPushButton::clicked, this, &TFairplayStart::btnZeitClick);
    connect(btnPunkte, &QPushButton::clicked, this, &TFairplayStart::btnPunkteClick);
    connect(btnTore, &QPushButton::clicked, this, &TFairplayStart::btnToreClick);
    connect(btnAb, &QPushButton::clicked, this, &TFairplayStart::btnAbClick);
    // Both direction buttons share one slot, which reads the direction from the state of btnAb.
    connect(btnAuf, &QPushButton::clicked, this, &TFairplayStart::btnAbClick);
    connect(btnDrucken, &QPushButton::clicked, this, &TFairplayStart::btnDruckenClick);
    connect(btnVereine, &QPushButton::clicked, this, &TFairplayStart::btnVereineClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TFairplayStart::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TFairplayStart::btnEndeClick);

    FormCreate();
}

// Fills the club box and sets the opening state: club view, by points, descending.
void TFairplayStart::FormCreate() {
    Panel9->setText(AktStaffelname);
    // "alle Vereine" takes index 0, so the index of each later entry equals its club position. A
    // club without a name is still added, as an empty entry, because skipping it would shift all
    // positions behind it.
    ComboBox1->addItem(QStringLiteral("alle Vereine"));
    for (int i = 1; i <= AktVereine; ++i)
        ComboBox1->addItem(i < AktVereinListe.size() ? AktVereinListe[i].Name : QString());
    ComboBox1->setCurrentIndex(0);
    btnAb->setChecked(true);
    // Must be set before btnVereinClick below, which sorts by it at once.
    m_absteigend = true;
    btnVerein->setChecked(true);
    // Called directly, since setChecked alone triggers no click and would leave the grid empty.
    btnVereinClick();
}

// Lays out the columns anew for each redraw, because the two views differ in column count and the
// player view also changes with the category.
void TFairplayStart::SpaltenEinrichten() {
    G->clearCells();
    if (!m_spieler) {
        G->setColCount(8);
        G->setRowTexts(0, {QString(), QStringLiteral("Verein"), QStringLiteral("gelb"),
                           QStringLiteral("gelb-rot"), QStringLiteral("rot"), QStringLiteral("Zeit"),
                           QStringLiteral("Punkte"), QStringLiteral("Sort")});
        // Width 0 hides the sort key in the last column.
        const QList<int> w{30, 220, 55, 55, 55, 55, 60, 0};
        for (int c = 0; c < w.size(); ++c)
            G->setColWidth(c, w[c]);
        for (int c = 2; c <= 6; ++c)
            G->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    } else {
        G->setColCount(10);
        G->setRowTexts(0, {QString(), QStringLiteral("Spieler"), QStringLiteral("Verein"),
                           QStringLiteral("gelb"), QStringLiteral("gelb-rot"), QStringLiteral("rot"),
                           QStringLiteral("Zeit"), QStringLiteral("Punkte"), wertKopf(m_kat),
                           QStringLiteral("Sort")});
        // For points the player view shows the five columns 3 to 7 and hides the value column; for
        // any other category it hides those five and shows only the value column.
        const bool pkt = m_kat == Kategorie::Punkte;
        G->setColWidth(0, 30);
        // Down to "Punkte" beside a vertical scroll bar at the window's smallest size.
        G->setColWidth(1, 165);
        G->setColWidth(2, 140);
        // Set expressly, because the club view right-aligns column 2, where it holds a count
        // rather than a name.
        G->setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
        for (int c = 3; c <= 7; ++c) {
            G->setColWidth(c, pkt ? 48 : 0);
            G->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        G->setColWidth(kSpWert, pkt ? 0 : 60);
        G->setColAlignment(kSpWert, Qt::AlignRight | Qt::AlignVCenter);
        G->setColWidth(kSpSort, 0);
    }
    G->setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
}

// Redraws everything from m_gezeigt; the rows must already be filtered and sorted, since their
// order here becomes the place number.
void TFairplayStart::Anzeigen() {
    SpaltenEinrichten();
    // An empty list still gets one data row: n becomes 1 and the grid has 2 rows with the heading.
    const int n = qMax(1, int(m_gezeigt.size()));
    G->setRowCount(n + 1);
    const QColor gelb = ui::color(ui::clYellow);
    if (m_gezeigt.isEmpty()) {
        // The single zero row of an empty player list.
        G->setRowTexts(1, {QString(), QString(), QString(), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                           QString()});
    }
    for (int i = 0; i < m_gezeigt.size(); ++i) {
        const fairplay::Zeile& z = m_gezeigt[i];
        // Places are simply counted, so two rows with equal values get consecutive numbers, such
        // as 3 and 4, not a shared place.
        const QString platz = QString::number(i + 1);
        // The same key that Ordnen compares, kept in the hidden last column: a value of 12 appears
        // there as "100012".
        const QString schluessel = fairplay::SortSchluessel(z.wert(m_kat));
        if (!m_spieler)
            G->setRowTexts(i + 1, {platz, z.verein, QString::number(z.gelb), QString::number(z.gelbRot),
                                   QString::number(z.rot), QString::number(z.zeit),
                                   QString::number(z.punkte()), schluessel});
        else
            G->setRowTexts(i + 1,
                           {platz, z.spieler, z.verein, QString::number(z.gelb), QString::number(z.gelbRot),
                            QString::number(z.rot), QString::number(z.zeit), QString::number(z.punkte()),
                            QString::number(z.wert(m_kat)), schluessel});
    }
    // The chosen category's column is yellow, the other count columns have the window colour.
    int markiert = -1;
    // A result of -1 matches no column, so nothing would be marked.
    if (!m_spieler)
        markiert = vereinsSpalte(m_kat);
    else
        markiert = m_kat == Kategorie::Punkte ? 7 : kSpWert;
    // Starts behind the name in column 1 and stops before the hidden sort key. Each cell is set,
    // marked or not, so that yellow from the category chosen before does not remain.
    for (int r = 1; r < G->rowCount(); ++r)
        for (int c = 2; c < G->colCount() - 1; ++c)
            G->setCellColor(c, r, c == markiert ? gelb : QColor());
    // Row 1 exists even for an empty list, because of the minimum of one data row.
    G->setCurrentCell(1, 1);
    G->scrollToTop();
}

// Switches to the club view, reads its counts and starts with points. The club filter and the
// number of places apply to players only, so both fields are locked.
void TFairplayStart::btnVereinClick() {
    m_spieler = false;
    btnVerein->setChecked(true);
    // The club query counts no goals, so this category would show zeros only. Going back to points
    // below also makes sure that goals do not stay chosen from the player view.
    btnTore->setEnabled(false);
    ComboBox1->setEnabled(false);
    EditN1->setEnabled(false);
    m_alle = fairplay::VereineZaehlen(AktPlanID);
    KategorieWaehlen(Kategorie::Punkte);
}

// Also runs when another club is picked, so each new club selection starts again with the ranking
// by points, whatever category was shown before.
void TFairplayStart::btnSpielerClick() {
    m_spieler = true;
    btnSpieler->setChecked(true);
    btnTore->setEnabled(true);
    ComboBox1->setEnabled(true);
    EditN1->setEnabled(true);
    // The box index is the club position, with 0 for all clubs; qMax turns the -1 of a box without
    // selection into 0 as well.
    m_alle = fairplay::SpielerZaehlen(AktPlanID, qMax(0, ComboBox1->currentIndex()));
    KategorieWaehlen(Kategorie::Punkte);
}

void TFairplayStart::ComboBox1Click() {
    if (m_spieler) btnSpielerClick();
}

// Every change of view, category or direction ends up here. It checks the matching button, as
// callers may choose a category without a click on it, and then sorts and redraws for the current
// view.
void TFairplayStart::KategorieWaehlen(Kategorie k) {
    m_kat = k;
    QPushButton* b = nullptr;
    switch (k) {
    case Kategorie::Gelb:
        b = btnGelb;
        break;
    case Kategorie::GelbRot:
        b = btnGR;
        break;
    case Kategorie::Rot:
        b = btnRot;
        break;
    case Kategorie::Zeit:
        b = btnZeit;
        break;
    case Kategorie::Punkte:
        b = btnPunkte;
        break;
    case Kategorie::Tore:
        b = btnTore;
        break;
    }
    // b is set for each category by the switch above; a new category needs its case there, or this
    // would use a null pointer.
    b->setChecked(true);
    if (m_spieler)
        SpielerSortieren();
    else
        VereineSortieren();
}

// Sorts a copy and keeps clubs with a value of 0. As m_alle keeps the order of positions, ties
// come out by position no matter how the table was sorted before.
void TFairplayStart::VereineSortieren() {
    m_gezeigt = m_alle;
    fairplay::Ordnen(m_gezeigt, m_kat, m_absteigend);
    Anzeigen();
}

// Filters from m_alle each time, so a player left out under red cards for having none is back when
// yellow cards are chosen.
void TFairplayStart::SpielerSortieren() {
    m_gezeigt = fairplay::SpielerAuswahl(m_alle, m_kat, m_absteigend);
    Anzeigen();
}

void TFairplayStart::btnGelbClick() {
    KategorieWaehlen(Kategorie::Gelb);
}
void TFairplayStart::btnGRClick() {
    KategorieWaehlen(Kategorie::GelbRot);
}
void TFairplayStart::btnRotClick() {
    KategorieWaehlen(Kategorie::Rot);
}
void TFairplayStart::btnZeitClick() {
    KategorieWaehlen(Kategorie::Zeit);
}
void TFairplayStart::btnPunkteClick() {
    KategorieWaehlen(Kategorie::Punkte);
}
void TFairplayStart::btnToreClick() {
    // Choosing the goals ranks the scorers from the top.
    m_absteigend = true;
    // Keeps the button in step with m_absteigend. The direction stays descending for the
    // categories chosen afterwards, until the user changes it.
    btnAb->setChecked(true);
    KategorieWaehlen(Kategorie::Tore);
}

// When btnAuf is clicked, the group has already released btnAb, so its state gives false here. The
// current category is then sorted again without a new query.
void TFairplayStart::btnAbClick() {
    m_absteigend = btnAb->isChecked();
    KategorieWaehlen(m_kat);
}

// Hands the print the current view, category and rows, so the paper follows the screen, apart from
// the limit on places.
void TFairplayStart::btnDruckenClick() {
    fairplay::DruckAngaben a;
    a.spielerAnsicht = m_spieler;
    a.kategorie = m_kat;
    a.staffel = Panel9->text();
    // Index 0 means all clubs and gives an empty filter text. In the club view the value has no
    // effect, as Drucken uses it for players only.
    a.vereinsFilter = ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : QString();
    if (m_spieler) {
        // An empty field prints every place; no place at all would be an empty page.
        const QString plaetze = EditN1->text().trimmed();
        // toInt gives 0 for text that is not a number, so such input is refused like a typed 0.
        // "50" passes and prints at most 50 rows.
        if (!plaetze.isEmpty() && plaetze.toInt() < 1) {
            ui::ask(QStringLiteral("Die Zahl der Plätze muss mindestens 1 sein.\n"
                                   "Geben Sie ein, wie viele Plätze gedruckt werden sollen, oder lassen "
                                   "Sie das Feld leer, um alle zu drucken."),
                    QStringLiteral("Fairplay - Tabelle"), ui::Icon::Warning);
            EditN1->setFocus();
            return;
        }
        // -1 stands for no limit: Drucken shortens the list only for a value above 0.
        a.plaetze = plaetze.isEmpty() ? -1 : plaetze.toInt();
    }
    // The print shows what the list shows, the single zero row of an empty player list too.
    const QVector<fairplay::Zeile> zeilen =
        m_gezeigt.isEmpty() && m_spieler ? QVector<fairplay::Zeile>{fairplay::Zeile()} : m_gezeigt;
    // The result is not needed, because Drucken itself reports a missing template through the
    // asker.
    fairplay::Drucken(ui::asker(), zeilen, a, this);
}

void TFairplayStart::btnVereineClick() {
    // The table is not read again afterwards, since the quick entries do not count in it.
    ui::runModal<TFairplayKurz>(this);
}

void TFairplayStart::btnHilfeClick() {
    // The same help number as given to setHilfeKontext in the constructor; both have to change
    // together.
    HilfeAnzeigen(52);
}

void TFairplayStart::btnEndeClick() {
    close();
}

// Uses the closing of the window to remove the scratch table left by the last print, and never
// refuses to close. Without a print there is no table and TempLoeschen does nothing.
bool TFairplayStart::FormCloseQuery() {
    fairplay::TempLoeschen();
    return true;
}
