// TfrmErstStart: the league's pairing page - the games of each match day entered by clicks on the
// club column, removed by a double click.
#include "core/globals.h"
#include "platform/ui/colors.h"
#include "platform/ui/prompt.h"
#include "platform/ui/window.h"
#include "platform/widgets/grid.h"
#include "schedule/wizard/page_parts.h"
#include "schedule/wizard/wizard_save.h"
#include "schedule/wizard/wizard_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using wizard::kCaption;
using wizard::titel;

} // namespace

// Builds the grid of the day's games, the club column and the buttons, and wires them at the end.
// It fills in no plan data: labels, games and colours come from SpieltagAnzeige, which has to run
// before the page is of use.
QWidget* TfrmErstStart::paarungsSeiteBauen() {
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("TabSheet4"));
    auto* l = new QVBoxLayout(s);
    auto* kopf = new QHBoxLayout;
    SpTagLabel = titel(QString(), s);
    SpTagLabel->setObjectName(QStringLiteral("SpTagLabel"));
    SpieleLabel = new QLabel(s);
    SpieleLabel->setObjectName(QStringLiteral("SpieleLabel"));
    kopf->addWidget(SpTagLabel);
    kopf->addStretch(1);
    kopf->addWidget(SpieleLabel);
    l->addLayout(kopf);

    auto* mitte = new QHBoxLayout;
    PlanGrid = new widgets::Grid(s);
    PlanGrid->setObjectName(QStringLiteral("PlanGrid"));
    // The nine columns take game number, both names, both league numbers, both master numbers, day
    // and played flag, in the order in which SpieltagAnzeige writes them.
    PlanGrid->setColCount(9);
    PlanGrid->setRowCount(1);
    // Only the two name columns get a width, home in 1 and away in 2. The others stay at width 0
    // and merely carry their values.
    for (int c = 0; c < 9; ++c)
        PlanGrid->setColWidth(c, c == 1 || c == 2 ? 240 : 0);
    PlanGrid->horizontalHeader()->hide();
    PlanGrid->verticalHeader()->hide();
    // The slot and the clubs show as cell colours; a selection would paint over them.
    PlanGrid->setSelectionMode(QAbstractItemView::NoSelection);
    mitte->addWidget(PlanGrid, 1);

    VGrid = new widgets::Grid(s);
    VGrid->setObjectName(QStringLiteral("VGrid"));
    VGrid->setColCount(1);
    VGrid->setFixedRows(1);
    // One row for each possible club plus the heading in row 0, so the row number equals the
    // club's number in the league. VGridClick relies on this: a click on row 5 places club 5.
    VGrid->setRowCount(SpielplanErfassung::MaxVereine + 1);
    VGrid->setCell(0, 0, QStringLiteral("ausgewählte Vereine"));
    VGrid->setColWidth(0, 230);
    VGrid->verticalHeader()->hide();
    VGrid->setSelectionMode(QAbstractItemView::NoSelection);
    VGrid->setMinimumWidth(250);
    // Every club of the largest league in view, below the heading, without scrolling.
    VGrid->setMinimumHeight(VGrid->horizontalHeader()->sizeHint().height() +
                            SpielplanErfassung::MaxVereine * VGrid->verticalHeader()->defaultSectionSize() +
                            2 * VGrid->frameWidth());
    mitte->addWidget(VGrid);
    l->addLayout(mitte, 1);

    PnlKnoepfe = new QFrame(s);
    PnlKnoepfe->setObjectName(QStringLiteral("PnlKnoepfe"));
    auto* k = new QGridLayout(PnlKnoepfe);
    btnErsterSpieltag =
        ui::namedButton(QStringLiteral("erster Spieltag"), QStringLiteral("btnErsterSpieltag"), PnlKnoepfe);
    btnSpieltagZurueck = ui::namedButton(QStringLiteral("einen Spieltag zurück"),
                                         QStringLiteral("btnSpieltagZurueck"), PnlKnoepfe);
    btnSpieltagVor =
        ui::namedButton(QStringLiteral("einen Spieltag vor"), QStringLiteral("btnSpieltagVor"), PnlKnoepfe);
    btnLetzterSpieltag =
        ui::namedButton(QStringLiteral("letzter Spieltag"), QStringLiteral("btnLetzterSpieltag"), PnlKnoepfe);
    btnSpielHinzufuegen = ui::namedButton(QStringLiteral("Spiel hinzufügen"),
                                          QStringLiteral("btnSpielHinzufuegen"), PnlKnoepfe);
    btnSpieltagHinzufuegen = ui::namedButton(QStringLiteral("Spieltag hinzufügen"),
                                             QStringLiteral("btnSpieltagHinzufuegen"), PnlKnoepfe);
    // The three buttons of this second row stay enabled for every type of plan; their handlers
    // return at once unless the plan is free.
    btnSpieltagLoeschen = ui::namedButton(QStringLiteral("Spieltag löschen"),
                                          QStringLiteral("btnSpieltagLoeschen"), PnlKnoepfe);
    k->addWidget(btnErsterSpieltag, 0, 0);
    k->addWidget(btnSpieltagZurueck, 0, 1);
    k->addWidget(btnSpieltagVor, 0, 2);
    k->addWidget(btnLetzterSpieltag, 0, 3);
    k->addWidget(btnSpielHinzufuegen, 1, 0);
    k->addWidget(btnSpieltagHinzufuegen, 1, 1);
    k->addWidget(btnSpieltagLoeschen, 1, 2);
    l->addWidget(PnlKnoepfe);

    auto* knoepfe = new QHBoxLayout;
    btnZurueck2 =
        ui::namedButton(QStringLiteral("zurück zur Auswahl der Vereine"), QStringLiteral("btnZurueck2"), s);
    btnSpielplan2 = ui::namedButton(QStringLiteral("weiter zur Angabe der Spieltermine"),
                                    QStringLiteral("btnSpielplan2"), s);
    knoepfe->addWidget(btnZurueck2);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnSpielplan2);
    l->addLayout(knoepfe);

    connect(VGrid, &widgets::Grid::cellClicked, this, &TfrmErstStart::VGridClick);
    connect(PlanGrid, &widgets::Grid::cellDoubleClicked, this, &TfrmErstStart::PlanGridDblClick);
    connect(btnErsterSpieltag, &QPushButton::clicked, this, &TfrmErstStart::btnErsterSpieltagClick);
    connect(btnSpieltagZurueck, &QPushButton::clicked, this, &TfrmErstStart::btnSpieltagZurueckClick);
    connect(btnSpieltagVor, &QPushButton::clicked, this, &TfrmErstStart::btnSpieltagVorClick);
    connect(btnLetzterSpieltag, &QPushButton::clicked, this, &TfrmErstStart::btnLetzterSpieltagClick);
    connect(btnSpielHinzufuegen, &QPushButton::clicked, this, &TfrmErstStart::btnSpielHinzufuegenClick);
    connect(btnSpieltagHinzufuegen, &QPushButton::clicked, this, &TfrmErstStart::btnSpieltagHinzufuegenClick);
    connect(btnSpieltagLoeschen, &QPushButton::clicked, this, &TfrmErstStart::btnSpieltagLoeschenClick);
    connect(btnZurueck2, &QPushButton::clicked, this, &TfrmErstStart::btnZurueck2Click);
    connect(btnSpielplan2, &QPushButton::clicked, this, &TfrmErstStart::btnSpielplan2Click);
    return s;
}

// ---- Pairing page -----------------------------------------------------------------------------

void TfrmErstStart::SpieltagAnzeige() {
    // Redraws the whole page from Plan and changes nothing in it, so a handler changes Plan first
    // and calls this afterwards.
    SpTagLabel->setText(QStringLiteral("%1. Spieltag").arg(Plan.anzeigeSpieltag()));
    SpieleLabel->setText(Plan.spieleText());
    // Red marks a club that already has a game on the shown day. vereinBelegt returns false
    // without entry control, so no club turns red in such a plan. The loop covers unused rows too,
    // which clears colours left by an earlier day.
    for (int r = 1; r <= SpielplanErfassung::MaxVereine; ++r)
        VGrid->setCellColor(0, r, Plan.vereinBelegt(r) ? ui::color(ui::clRed) : ui::color(ui::kWindowColour));
    // These are indices into Plan.zeilen(), not games. With 18 clubs and nine games a day, day 2
    // holds the indices 9 to 17, so grid row 0 shows zeilen()[9].
    const QVector<int> tag = Plan.tagZeilen();
    // One row remains even on a day without games, and clearCells leaves it blank.
    PlanGrid->setRowCount(qMax(1, int(tag.size())));
    PlanGrid->clearCells();
    for (int i = 0; i < tag.size(); ++i) {
        const PlanZeile& z = Plan.zeilen()[tag[i]];
        PlanGrid->setRowTexts(i, {QString::number(z.SpielNr), z.Name1, z.Name2, QString::number(z.Verein1),
                                  QString::number(z.Verein2), QString::number(z.Stamm1),
                                  QString::number(z.Stamm2), QString::number(z.Spieltag),
                                  z.gespielt ? QStringLiteral("1") : QStringLiteral("0")});
        for (int c = 1; c <= 2; ++c) {
            // A red name marks a game with a result, which PlanGridDblClick will refuse to remove.
            PlanGrid->setCellFontColor(c, i, z.gespielt ? ui::color(ui::clRed) : QColor(Qt::black));
            // slotZeile counts within the day, just as i does. With slotZeile 2 and slotHeim
            // false, the away cell of the third game is coloured.
            const bool slot = Plan.slotZeile() == i && Plan.slotHeim() == (c == 1);
            PlanGrid->setCellColor(c, i, slot ? ui::color(ui::clAqua) : QColor(Qt::white));
        }
    }
    // slotZeile is -1 when the day is full; the current cell is then left where it was.
    if (Plan.slotZeile() >= 0) PlanGrid->setCurrentCell(Plan.slotHeim() ? 1 : 2, Plan.slotZeile());
}

void TfrmErstStart::SpieleLabelAktualisieren(bool meldungBeiVollstaendig) {
    SpieleLabel->setText(Plan.spieleText());
    // Both callers redraw the page first, so the last game is already in the grid when the message
    // opens.
    if (meldungBeiVollstaendig)
        ui::ask(QStringLiteral("Der Spielplan wurde vollständig erfasst !"), kCaption, ui::Icon::Information,
                ui::Ok);
}

void TfrmErstStart::VGridClick(int col, int row) {
    Q_UNUSED(col);
    // Row 0 is the heading. All other rows are passed on as club numbers, and vereinSetzen turns
    // down those without a club.
    if (row < 1 || row > SpielplanErfassung::MaxVereine) return;
    const SpielplanErfassung::Setzen s = Plan.vereinSetzen(row);
    // The click had no effect, for instance because the day has no open slot or the club already
    // plays on it.
    if (s.art == SpielplanErfassung::Setzen::Nichts) return;
    // vereinSetzen has already emptied the game again, so the page is redrawn before the message.
    // The names come from the result, as the row no longer has them.
    if (s.art == SpielplanErfassung::Setzen::Doppelt) {
        SpieltagAnzeige();
        ui::ask(QStringLiteral("Das Spiel ") + s.heim + QStringLiteral(" - ") + s.auswaerts +
                    QStringLiteral(" wurde bereits am %1. Spieltag erfaßt !").arg(s.doppeltTag),
                kCaption, ui::Icon::Warning, ui::Ok);
        return;
    }
    SpieltagAnzeige();
    SpieleLabelAktualisieren(s.vollstaendig);
}

void TfrmErstStart::PlanGridDblClick(int col, int row) {
    if (col != 1 && col != 2) {
        // Only a name cell removes a game, but a played game is refused wherever it is clicked.
        const QVector<int> tag = Plan.tagZeilen();
        // An unplayed game ends here. A played one goes on to spielEntfernen, which checks the
        // played flag before it looks at the column and so leads to the message below.
        if (row < 0 || row >= tag.size() || !Plan.zeilen()[tag[row]].gespielt) return;
    }
    // Column 1 stands for the home name. The side decides only whether there is a name to remove;
    // the game then loses both clubs.
    const SpielplanErfassung::Entfernen e = Plan.spielEntfernen(row, col == 1);
    if (e.art == SpielplanErfassung::Entfernen::Gespielt) {
        ui::ask(QStringLiteral(
                    "Für dieses Spiel wurde bereits ein Ergebnis erfasst.\n\nDas Spiel kann nicht gelöscht "
                    "werden."),
                QStringLiteral("Spiel löschen"), ui::Icon::Error, ui::Ok);
        return;
    }
    // What is left is a row outside the day or an empty name cell, and in both cases Plan is
    // unchanged.
    if (e.art != SpielplanErfassung::Entfernen::Entfernt) return;
    // The stored league loses the game at once.
    if (BearbeitModus && Plan.freierPlan()) GespeichertesSpielLoeschen(BearbeitPlanID, e.spielNr);
    SpieltagAnzeige();
    SpieleLabelAktualisieren(e.vollstaendig);
}

void TfrmErstStart::btnErsterSpieltagClick() {
    // The four day buttons work alike: Plan moves to another day and returns true, or returns
    // false at the end of its range, and then there is nothing to redraw.
    if (Plan.ersterSpieltag()) SpieltagAnzeige();
}

void TfrmErstStart::btnSpieltagZurueckClick() {
    if (Plan.spieltagZurueck()) SpieltagAnzeige();
}

void TfrmErstStart::btnSpieltagVorClick() {
    // The end of the range is the last day to be entered, not the last day of the season: day 17
    // of 34 for a home and away round of 18 clubs.
    if (Plan.spieltagVor()) SpieltagAnzeige();
}

void TfrmErstStart::btnLetzterSpieltagClick() {
    if (Plan.letzterSpieltag()) SpieltagAnzeige();
}

void TfrmErstStart::btnSpielHinzufuegenClick() {
    // Only a free plan may grow. The other types get all their rows when the plan is laid out.
    if (!Plan.freierPlan()) return;
    Plan.spielHinzufuegen();
    SpieltagAnzeige();
}

void TfrmErstStart::btnSpieltagHinzufuegenClick() {
    if (!Plan.freierPlan()) return;
    // Plan switches to the new day itself, so the redraw shows it with one empty game.
    Plan.spieltagHinzufuegen();
    SpieltagAnzeige();
}

void TfrmErstStart::btnSpieltagLoeschenClick() {
    // Removing rows would shift the fixed distances by which a plan with mirrored games finds its
    // return games, so only a free plan gets past here.
    if (!Plan.freierPlan()) return;
    // Kept before the deletion, because Plan stands on day 1 afterwards, while the questions and
    // Termine need the number of the deleted day.
    const int tag = Plan.anzeigeSpieltag();
    if (ui::ask(QStringLiteral("Soll der %1. Spieltag gelöscht werden ?").arg(tag),
                QStringLiteral("Spieltag löschen"), ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    // One played game on the day is enough to ask a second time. Both questions have No as the
    // default button.
    bool gespielt = false;
    for (const PlanZeile& z : Plan.zeilen())
        gespielt = gespielt || (z.Spieltag == tag && z.gespielt);
    if (gespielt &&
        ui::ask(
            QStringLiteral("Für Spiele des %1. Spieltags wurden bereits Ergebnisse erfasst.\n\nWenn Sie den "
                           "Spieltag löschen, werden diese Spiele mit ihren Ergebnissen beim Speichern "
                           "des Spielplans gelöscht.\n\nSoll der %1. Spieltag trotzdem gelöscht werden ?")
                .arg(tag),
            QStringLiteral("Spieltag löschen"), ui::Icon::Warning, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    // Nothing is written before the save; the dates of later days move up with their days.
    Termine.spieltagEntfernen(tag);
    // Plan deletes the day it is showing, which is still the day just taken out of Termine. Both
    // must lose the same day, or the dates would no longer fit the games.
    Plan.spieltagLoeschen();
    SpieltagAnzeige();
}

void TfrmErstStart::btnZurueck2Click() {
    PageControl1->setCurrentWidget(TabSheet2);
    VereineAnzeigen();
}

void TfrmErstStart::btnSpielplan2Click() {
    // Counts afresh, so that the comparison and the percentage rest on the rows as they are now.
    Plan.zaehlen();
    // This is a notice and not a barrier: the dates page opens in either case. A free plan has no
    // target number of games and is not checked.
    if (!Plan.freierPlan() && Plan.erfassteSpiele() < Plan.spieleGesamt())
        ui::ask(QStringLiteral(
                    "Sie haben erst %1% des Spielplans erfasst!\n\nWenn Sie den unvollständigen Spielplan "
                    "speichern, wird er als \"Spielplan OHNE Erfassungskontrolle\" gespeichert !\n\nSie "
                    "können den Spielplan später vervollständigen, Sie müssen die Daten der Rückrunde dann "
                    "aber manuell erfassen!")
                    .arg(Plan.prozentErfasst()),
                QStringLiteral("Spielplan erfassen"), ui::Icon::Error, ui::Ok);
    TerminSeiteZeigen();
}
