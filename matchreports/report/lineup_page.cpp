/*
 * Shows the line-up of one club in a match as a grid and lets the user change it by clicks, typed
 * back numbers, dragging, a player picker and a small panel for minute and reason. The rows in m_a
 * are what counts: the handlers change them and anzeigen redraws the grid from them, so only a
 * typed back number is ever read back from a cell of the line-up. Changes stay in memory until
 * speichern, which uses m_gespeichert, m_entfernt and m_nachfolger to tell what has to be stored
 * or deleted. Deleting marked players goes to the database in one step with that storing.
 */
#include "matchreports/report/lineup_page.h"

#include "core/competition/match_length.h"
#include "matchreports/report/minutes_logic.h"
#include "matchreports/report/report_look.h"
#include "platform/ui/colors.h"
#include "platform/ui/drag.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/grid.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

using namespace bericht;

namespace {

// The numbers are positions in kKoepfe, kHinweise and the width list of the constructor, so a
// column that is moved or added has to be moved or added there too. kSpalten is the size of the
// grid and not the last column plus one: the columns behind cGrund have an empty heading and width
// 0.
enum Spalte {
    cZiehen = 0,
    cNr = 1,
    cName = 2,
    cPass = 3,
    cSpielerNr = 4,
    cEing = 5,
    cSpF = 6,
    cAusg = 7,
    cEinw = 8,
    cGelb = 9,
    cGR = 10,
    cRot = 11,
    cZeit = 12,
    cTore = 13,
    cVerl = 14,
    cMinuten = 15,
    cGrund = 16,
    kSpalten = 19
};

const char* const kKoepfe[kSpalten] = {"",      "Nr.",     "",     "",       "",    "eing.", "Sp.-F.",
                                       "ausg.", "eing.",   "gelb", "g.-rot", "rot", "Zeit",  "Tore",
                                       "Verl.", "Minuten", "",     "",       ""};
// One hint for each column from cZiehen to cMinuten (0 to 15). Loops over the hints must stop at
// cMinuten, since the columns behind it have no entry here.
const char* const kHinweise[16] = {"Reihenfolge der Spieler verändern (Drag & Drop)",
                                   "Rückennummer",
                                   "Spieler",
                                   "Passnummer",
                                   "",
                                   "eingesetzt",
                                   "Spielführer",
                                   "ausgewechselt",
                                   "eingewechselt",
                                   "gelbe Karte",
                                   "gelb-rote Karte",
                                   "rote Karte",
                                   "Zeitstrafe",
                                   "Tore",
                                   "Ausscheiden durch Verletzung usw.",
                                   "Minuten gespielt"};

QColor c(ui::TColor v) {
    return ui::color(v);
}
// Zero and negative minutes give an empty text, so a mark whose minute is kMinuteUnbekannt (-1)
// shows as a coloured cell without a number.
QString minute(int m) {
    return m > 0 ? QString::number(m) : QString();
}

const QString kAuswahlCaption = QStringLiteral("Spieler für Bericht auswählen");
const QString kUebernahmeCaption = QStringLiteral("Spieler des Vorspieltags übernehmen");
const QString kLoeschCaption = QStringLiteral("Spieler aus Bericht löschen");

} // namespace

TBerichtAufstellung::TBerichtAufstellung(BerichtKontext& kontext, QWidget* parent)
    : QWidget(parent), k(kontext) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    G = new widgets::Grid(this);
    G->setObjectName(QStringLiteral("G"));
    aktuelleZelleAlsRahmen(G);
    G->setColCount(kSpalten);
    G->setRowCount(kAufstellungZeilen + 1);
    G->setFixedRows(1);
    G->setColor(c(ui::kWindowColour));
    G->setDefaultRowHeight(20);
    G->setEditable(true);
    for (int i = 0; i < kSpalten; ++i) {
        G->setCell(i, 0, QString::fromUtf8(kKoepfe[i]));
        G->setColEditable(i, i == cNr);
    }
    // Width 0 hides a column but keeps its cells: player number and reason are filled for every
    // row without being seen.
    const int breiten[kSpalten] = {24, 34, 190, 90, 0, 40, 44, 40, 40, 36, 44, 36, 36, 36, 36, 56, 0, 0, 0};
    for (int i = 0; i < kSpalten; ++i)
        G->setColWidth(i, breiten[i]);
    for (int i = cEing; i <= cMinuten; ++i)
        G->setColAlignment(i, Qt::AlignCenter);
    G->setColAlignment(cNr, Qt::AlignCenter);
    l->addWidget(G);
    hinweiseZeigen(false);
    // The mouse events of a scrolling view arrive at its viewport and not at the grid itself, so
    // the filter for dragging rows has to sit there.
    G->viewport()->installEventFilter(this);
    connect(G, &widgets::Grid::cellClicked, this, &TBerichtAufstellung::GClick);
    connect(G, &widgets::Grid::cellEdited, this, &TBerichtAufstellung::GCellEdited);

    // Card minute and reason.
    PnlMinuteRot = new QFrame(this);
    PnlMinuteRot->setObjectName(QStringLiteral("PnlMinuteRot"));
    PnlMinuteRot->setFrameShape(QFrame::Box);
    PnlMinuteRot->setAutoFillBackground(true);
    {
        QPalette p = PnlMinuteRot->palette();
        p.setColor(QPalette::Window, c(ui::kPanelColour));
        PnlMinuteRot->setPalette(p);
    }
    auto* pl = new QGridLayout(PnlMinuteRot);
    cmbMinuteRot = new QComboBox(PnlMinuteRot);
    minutenListeFuellen(0);
    edGrund = new QLineEdit(PnlMinuteRot);
    edGrund->setMaxLength(20);
    btnMinuteSpeichern = new QPushButton(QStringLiteral("Spielminute speichern"), PnlMinuteRot);
    LMDShapeButton3 = new QPushButton(QStringLiteral("abbrechen"), PnlMinuteRot);
    pl->addWidget(new QLabel(QStringLiteral("Minute"), PnlMinuteRot), 0, 0);
    pl->addWidget(cmbMinuteRot, 0, 1);
    pl->addWidget(new QLabel(QStringLiteral("Grund"), PnlMinuteRot), 1, 0);
    pl->addWidget(edGrund, 1, 1);
    pl->addWidget(btnMinuteSpeichern, 2, 0);
    pl->addWidget(LMDShapeButton3, 2, 1);
    PnlMinuteRot->adjustSize();
    PnlMinuteRot->hide();
    ui::opensForTyping(PnlMinuteRot, cmbMinuteRot);
    connect(btnMinuteSpeichern, &QPushButton::clicked, this, &TBerichtAufstellung::btnMinuteSpeichernClick);
    connect(LMDShapeButton3, &QPushButton::clicked, this, &TBerichtAufstellung::LMDShapeButton3Click);
    // The signal activated comes only from a choice by the user. Presetting the minute with
    // setCurrentIndex therefore does not move the focus to the reason.
    connect(cmbMinuteRot, qOverload<int>(&QComboBox::activated), edGrund, [this] { edGrund->setFocus(); });

    // Choice of players.
    PnlSpieler = new QFrame(this);
    PnlSpieler->setObjectName(QStringLiteral("PnlSpieler"));
    PnlSpieler->setFrameShape(QFrame::Box);
    PnlSpieler->setAutoFillBackground(true);
    {
        QPalette p = PnlSpieler->palette();
        p.setColor(QPalette::Window, c(ui::kPanelColour));
        PnlSpieler->setPalette(p);
    }
    auto* sl = new QVBoxLayout(PnlSpieler);
    Label3 = new QLabel(PnlSpieler);
    titelLeiste(Label3);
    lstSpieler = new widgets::Grid(PnlSpieler);
    lstSpieler->setColCount(3);
    lstSpieler->setRowCount(2);
    lstSpieler->setFixedRows(1);
    lstSpieler->setCell(0, 0, QStringLiteral("Spieler"));
    lstSpieler->setCell(1, 0, QStringLiteral("Passnummer"));
    lstSpieler->setColWidth(0, 200);
    lstSpieler->setColWidth(1, 100);
    // The hidden third column carries the player number, which lstSpielerClick reads back to know
    // who was picked.
    lstSpieler->setColWidth(2, 0);
    lstSpieler->setRowSelect(true);
    LMDShapeButton1 = new QPushButton(QStringLiteral("schließen"), PnlSpieler);
    sl->addWidget(Label3);
    sl->addWidget(lstSpieler);
    sl->addWidget(LMDShapeButton1);
    PnlSpieler->resize(340, 420);
    PnlSpieler->hide();
    connect(lstSpieler, &widgets::Grid::cellClicked, this, &TBerichtAufstellung::lstSpielerClick);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TBerichtAufstellung::LMDShapeButton1Click);

    // anzeigen reads all 22 rows by index, so the empty rows must exist before the first drawing.
    m_a = Aufstellung(kAufstellungZeilen);
    // The default source reads the stored substitutions of the match held in k at the moment of
    // each call. It can be replaced by another source; if it is left empty, the minutes are
    // counted without substitutions.
    wechselQuelle = [this] { return wechselLaden(k.planId, k.spiel.SpielNr); };
    anzeigen();
}

// Entry i of the list is minute i, and the other methods use the index as the minute, so the list
// has to start at 0 without gaps. A match length of 120 gives 121 entries, from 0 to 120. If the
// number of entries already fits, the list stays as it is and keeps its selection.
void TBerichtAufstellung::minutenListeFuellen(int spieldauer) {
    // Up to the match length, so a card in extra time has its minute; 90 while none is set.
    const int bis = spieldauer > 0 ? spieldauer : 90;
    if (cmbMinuteRot->count() == bis + 1) return;
    cmbMinuteRot->clear();
    for (int i = 0; i <= bis; ++i)
        cmbMinuteRot->addItem(QString::number(i));
}

void TBerichtAufstellung::minutenSpalteZeigen(bool on) {
    G->setColWidth(cMinuten, on ? 56 : 0);
}

void TBerichtAufstellung::hinweiseZeigen(bool on) {
    for (int r = 0; r <= kAufstellungZeilen; ++r)
        for (int col = 0; col <= cMinuten; ++col)
            if (col != cSpielerNr) G->setCellHint(col, r, QString::fromUtf8(kHinweise[col]));
    G->setShowCellHints(on);
}

// Redraws every player row from m_a; grid row r shows m_a[r - 1], because row 0 holds the
// headings. Colours and texts are set for unset marks as well, since a row may have held another
// player at the last drawing.
void TBerichtAufstellung::anzeigen() {
    // While this is set, GCellEdited ignores changes of cells, so that drawing is not taken for
    // typing by the user.
    m_zeichnet = true;
    const QColor hg = c(ui::kWindowColour), weiss = c(ui::clWhite), schwarz = c(ui::clBlack);
    for (int i = 0; i < kAufstellungZeilen; ++i) {
        const AufstellungsZeile& z = m_a[i];
        const int r = i + 1;
        for (int col = 1; col < kSpalten; ++col) {
            G->setCellColor(col, r, hg);
            G->setCellFontColor(col, r, schwarz);
        }
        G->setCellColor(cNr, r, weiss);
        auto flag = [&](int col, bool an, ui::TColor farbe, const QString& text = QString()) {
            G->setCellColor(col, r, an ? c(farbe) : hg);
            G->setCell(col, r, text);
        };
        G->setCell(cNr, r, z.RueckenNr);
        G->setCell(cName, r, z.Name);
        G->setCell(cPass, r, z.Passnummer);
        G->setCell(cSpielerNr, r, z.belegt() ? QString::number(z.SpielerNr) : QString());
        if (z.Markiert) {
            for (int col : {cName, cPass}) {
                G->setCellColor(col, r, c(ui::clBlue));
                G->setCellFontColor(col, r, weiss);
            }
        }
        flag(cEing, z.Eingesetzt, ui::clLime);
        flag(cSpF, z.SpielFuehrer, ui::clLime);
        flag(cAusg, z.Ausgewechselt, ui::clBlue, z.Ausgewechselt ? minute(z.MinAus) : QString());
        flag(cEinw, z.Eingewechselt, ui::clBlue, z.Eingewechselt ? minute(z.MinEin) : QString());
        flag(cGelb, z.Gelb, ui::clYellow);
        flag(cGR, z.GelbRot, ui::clRed, z.GelbRot ? minute(z.MinGR) : QString());
        flag(cRot, z.Rot, ui::clRed, z.Rot ? minute(z.MinRot) : QString());
        flag(cZeit, z.Zeit, ui::clAqua);
        G->setCell(cTore, r, z.Tore > 0 ? QString::number(z.Tore) : QString());
        flag(cVerl, z.Verletzt, ui::clRed, z.Verletzt ? minute(z.MinVerletzt) : QString());
        G->setCell(cMinuten, r, z.belegt() && z.Minuten >= 0 ? QString::number(z.Minuten) : QString());
        G->setCell(cGrund, r, z.GrundRot);
        // White text is readable on the blue and red of these marks. On an unset mark it does no
        // harm, because the text of the cell is then empty.
        for (int col : {cAusg, cEinw, cGR, cRot, cVerl})
            G->setCellFontColor(col, r, weiss);
    }
    // A name of full length shows whole; the column keeps the width it once needed.
    G->fitColWidth(cName, G->colWidth(cName));
    m_zeichnet = false;
}

// Counts the minutes played into m_a and redraws. The prefix bericht:: is needed, as the plain
// name would find this method again. The names of players who could not be counted are dropped
// here; speichern calls the function itself to report them, so the user is not warned at every
// click.
void TBerichtAufstellung::MinutenBerechnen() {
    bericht::MinutenBerechnen(m_a, wechselQuelle ? wechselQuelle() : QVector<Wechsel>(), k.spieldauer(),
                              k.plan.PlanTyp);
    anzeigen();
}

void TBerichtAufstellung::ErsteFreieZeile() {
    const int frei = ersteFreieZeile(m_a);
    if (frei >= 0) G->setCurrentCell(cName, frei + 1);
}

// Takes the stored line-up and forgets all pending replacements, so unsaved changes on the page
// are lost. m_gespeichert is copied last and is the state against which speichern looks for
// changes.
void TBerichtAufstellung::laden() {
    PnlSpieler->hide();
    PnlMinuteRot->hide();
    m_a = aufstellungLaden(k);
    m_entfernt.clear();
    m_nachfolger.clear();
    anzeigen();
    ErsteFreieZeile();
    MinutenBerechnen();
    m_gespeichert = m_a;
}

// Stores the line-up only if something differs from m_gespeichert or a player was replaced. If the
// competition is gone it returns before anything is cleared, so the changes and the noted
// replacements remain on the page.
void TBerichtAufstellung::speichern() {
    PnlMinuteRot->hide();
    if (!planVorhanden(k.planId)) {
        ui::ask(QStringLiteral("Der Wettbewerb dieses Spielberichts ist nicht mehr vorhanden.\n"
                               "Der Spielbericht kann nicht gespeichert werden. Schließen Sie das Fenster."),
                QStringLiteral("Spielbericht speichern"), ui::Icon::Error);
        return;
    }
    // The count comes before storing, so that the rows are written with minutes that fit their
    // present marks and substitutions.
    const QStringList fehler = bericht::MinutenBerechnen(
        m_a, wechselQuelle ? wechselQuelle() : QVector<Wechsel>(), k.spieldauer(), k.plan.PlanTyp);
    // A player replaced in the grid and added again elsewhere keeps his row.
    QSet<int> imGrid;
    for (const AufstellungsZeile& z : m_a)
        if (z.belegt()) imGrid.insert(z.SpielerNr);
    QList<int> entfernt;
    for (int nr : m_entfernt)
        if (!imGrid.contains(nr)) entfernt << nr;
    // A line-up left as it was stays as stored, its minutes played included: they change only
    // when the report of this game changes.
    QStringList nachgezaehlt;
    if (!entfernt.isEmpty() || !gleicheAngaben(m_a, m_gespeichert)) {
        // Only a successor who still stands in the grid is handed on. For a removed player without
        // one, aufstellungSpeichern deletes his substitutions instead of passing them to the new
        // player.
        QHash<int, int> nachfolger;
        for (int nr : std::as_const(entfernt))
            if (imGrid.contains(m_nachfolger.value(nr))) nachfolger.insert(nr, m_nachfolger.value(nr));
        nachgezaehlt = aufstellungSpeichern(k, m_a, entfernt, nachfolger);
        // The copy is taken after storing, because aufstellungSpeichern normalises the card
        // minutes in m_a. A copy from before could differ from the page and cause another storing
        // without any change by the user.
        m_gespeichert = m_a;
    }
    m_entfernt.clear();
    m_nachfolger.clear();
    if (!entfernt.isEmpty()) {
        // The removal changed other rows and the substitutions too: every page shows the report as
        // it is stored now, counted with the substitutions that remain.
        if (allesLaden) allesLaden();
        if (!nachgezaehlt.isEmpty())
            melden(spieldauer::Warnung(nachgezaehlt), QStringLiteral("Fehler"), ui::Icon::Warning);
        // The names in fehler were counted before the removal and may no longer be right, so this
        // path warns only with the names from the recount.
        return;
    }
    anzeigen();
    if (!fehler.isEmpty()) melden(spieldauer::Warnung(fehler), QStringLiteral("Fehler"), ui::Icon::Warning);
}

void TBerichtAufstellung::betreten() {}

// Turns the mark of the clicked cell on or off. Rows without a player are ignored, and columns
// without a mark of their own end in the default branch without a new count; the substitution
// marks are among them, so a click cannot change them. A click in a player's row also closes the
// minute panel; a mark set just before then stays, with the minute it already had.
void TBerichtAufstellung::GClick(int col, int row) {
    if (row < 1 || row > kAufstellungZeilen) return;
    AufstellungsZeile& z = m_a[row - 1];
    if (!z.belegt()) return;
    PnlMinuteRot->hide();
    switch (col) {
    case cName:
    case cPass:
        z.Markiert = !z.Markiert;
        break;
    case cEing:
        z.Eingesetzt = !z.Eingesetzt;
        break;
    case cGelb:
        z.Gelb = !z.Gelb;
        break;
    case cZeit:
        z.Zeit = !z.Zeit;
        break;
    case cSpF:
        if (!z.SpielFuehrer) {
            // A line-up has at most one captain, so the mark is taken from all rows before this
            // one gets it.
            for (AufstellungsZeile& a : m_a)
                a.SpielFuehrer = false;
            z.SpielFuehrer = true;
        } else {
            z.SpielFuehrer = false;
        }
        break;
    case cGR:
    case cRot: {
        bool& an = col == cGR ? z.GelbRot : z.Rot;
        int& min = col == cGR ? z.MinGR : z.MinRot;
        if (!an) {
            // The mark is set before the panel opens: saving there adds minute and reason,
            // cancelling takes the mark away again. Clicking a card that is already set removes it
            // at once, together with its minute and without the panel.
            an = true;
            edGrund->setText(z.GrundRot);
            // A minute that is not in the list, such as 105 when it ends at 90, preselects 0
            // instead of an index that does not exist.
            cmbMinuteRot->setCurrentIndex(min > 0 && min < cmbMinuteRot->count() ? min : 0);
            kartenPanelZeigen(col, row);
        } else {
            an = false;
            min = 0;
        }
        break;
    }
    case cVerl:
        if (!z.Verletzt) {
            z.Verletzt = true;
            edGrund->clear();
            cmbMinuteRot->setCurrentIndex(0);
            kartenPanelZeigen(col, row);
        } else {
            z.Verletzt = false;
            z.MinVerletzt = 0;
        }
        break;
    default:
        return;
    }
    MinutenBerechnen();
}

// Remembers the cell for the two buttons of the panel, then opens the panel to the left of it. The
// position is kept inside the page: with a cell at x = 150 and a panel 200 wide, x becomes 0 and
// not -50. Near the lower edge the panel moves up until it fits.
void TBerichtAufstellung::kartenPanelZeigen(int col, int row) {
    m_kartenSpalte = col;
    m_kartenZeile = row;
    const QRect zelle = G->visualRect(G->indexOf(col, row));
    QPoint p = G->viewport()->mapTo(this, zelle.topLeft());
    p.rx() = qMax(0, p.x() - PnlMinuteRot->width());
    p.ry() = qMin(p.y(), qMax(0, height() - PnlMinuteRot->height()));
    PnlMinuteRot->move(p);
    PnlMinuteRot->raise();
    PnlMinuteRot->show();
}

// Writes minute and reason to the row for which the panel was opened and clears the other two
// marks of the three. If a row with a red card in minute 60 gets a yellow-red card in minute 75,
// it ends with MinGR 75, Rot off and MinRot 0.
void TBerichtAufstellung::btnMinuteSpeichernClick() {
    PnlMinuteRot->hide();
    if (m_kartenZeile < 1 || m_kartenZeile > kAufstellungZeilen) return;
    AufstellungsZeile& z = m_a[m_kartenZeile - 1];
    const int min = cmbMinuteRot->currentIndex();
    z.GrundRot = edGrund->text().left(20);
    // A row holds at most one of yellow-red, red and leaving.
    z.GelbRot = m_kartenSpalte == cGR;
    z.Rot = m_kartenSpalte == cRot;
    z.Verletzt = m_kartenSpalte == cVerl;
    z.MinGR = z.GelbRot ? min : 0;
    z.MinRot = z.Rot ? min : 0;
    z.MinVerletzt = z.Verletzt ? min : 0;
    cmbMinuteRot->setCurrentIndex(0);
    MinutenBerechnen();
}

// Takes back only the mark whose click opened the panel; the reason and the other marks of the row
// stay as they were.
void TBerichtAufstellung::LMDShapeButton3Click() {
    if (m_kartenZeile >= 1 && m_kartenZeile <= kAufstellungZeilen) {
        AufstellungsZeile& z = m_a[m_kartenZeile - 1];
        if (m_kartenSpalte == cGR) z.GelbRot = false, z.MinGR = 0;
        if (m_kartenSpalte == cRot) z.Rot = false, z.MinRot = 0;
        if (m_kartenSpalte == cVerl) z.Verletzt = false, z.MinVerletzt = 0;
    }
    PnlMinuteRot->hide();
    MinutenBerechnen();
}

// Takes over a typed back number if it is empty or a number from 0 to 99 with at most two
// characters, so "07" is kept as typed and "007" is refused. Every refusal runs on to the end,
// where the cell gets its former number back.
void TBerichtAufstellung::GCellEdited(int col, int row) {
    if (m_zeichnet || col != cNr || row < 1 || row > kAufstellungZeilen) return;
    AufstellungsZeile& z = m_a[row - 1];
    const QString text = G->cell(col, row).trimmed();
    bool ok = true;
    const int nr = text.toInt(&ok);
    // A number belongs to the player of its row: without one, saving would store it nowhere and a
    // player chosen into the row brings his own.
    if (!text.isEmpty() && !z.belegt())
        ui::ask(QStringLiteral("In dieser Zeile steht kein Spieler, die Rückennummer wurde nicht "
                               "übernommen.\nWählen Sie zuerst den Spieler und geben Sie dann seine "
                               "Rückennummer ein."),
                QStringLiteral("Rückennummer"), ui::Icon::Warning);
    else if (text.isEmpty() || (ok && nr >= 0 && nr <= 99 && text.size() <= 2)) {
        z.RueckenNr = text;
        return;
    } else
        ui::ask(
            QStringLiteral(
                "Die Rückennummer muss eine Zahl von 0 bis 99 sein.\nGeben Sie die Rückennummer neu ein."),
            QStringLiteral("Rückennummer"), ui::Icon::Warning);
    // The flag keeps this write from being handled as another input.
    m_zeichnet = true;
    G->setCell(col, row, z.RueckenNr);
    m_zeichnet = false;
}

// Opens the picker, or closes it if it is open. The list is built anew at each opening and leaves
// out players who are already in the grid, so a player replaced meanwhile can be picked again
// after reopening.
void TBerichtAufstellung::spielerAuswahl() {
    if (PnlSpieler->isVisible()) {
        PnlSpieler->hide();
        return;
    }
    const QVector<Auswahlspieler> spieler = auswahlSpieler(k);
    if (spieler.isEmpty()) {
        ui::ask(
            k.sonstige()
                ? QStringLiteral("Für diesen Verein wurden keine Spieler in den Stammdaten erfasst !")
                : QStringLiteral("Für diesen Verein wurden keine Spieler aus den Stammdaten übernommen !"),
            kAuswahlCaption, ui::Icon::Warning);
        return;
    }
    QSet<int> vorhanden;
    for (const AufstellungsZeile& z : m_a)
        if (z.belegt()) vorhanden.insert(z.SpielerNr);
    QVector<Auswahlspieler> frei;
    for (const Auswahlspieler& s : spieler)
        if (!vorhanden.contains(s.SpielerNr)) frei.append(s);
    // The list keeps at least one row below its heading, even when no player is free. That row is
    // emptied first, or a name from the last opening could still stand there and be picked.
    lstSpieler->setRowCount(qMax(2, int(frei.size()) + 1));
    for (int c = 0; c < 3; ++c)
        lstSpieler->setCell(c, 1, QString());
    for (int i = 0; i < frei.size(); ++i)
        lstSpieler->setRowTexts(i + 1,
                                {frei[i].Name, frei[i].Passnummer, QString::number(frei[i].SpielerNr)});
    // The picker widens for names of full length, within the page.
    lstSpieler->fitColWidth(0, 200);
    lstSpieler->fitColWidth(1, 100);
    const QMargins m = PnlSpieler->layout()->contentsMargins();
    // The panel is at least 340 wide but stays 16 narrower than the page. On a page 400 wide, a
    // list that needs 418 gets 384.
    PnlSpieler->resize(qMin(qMax(340, lstSpieler->fullWidth() + m.left() + m.right()), width() - 16),
                       PnlSpieler->height());
    Label3->setText(k.vereinText());
    PnlSpieler->move(qMax(0, width() - PnlSpieler->width() - 8), 4);
    PnlSpieler->raise();
    PnlSpieler->show();
}

namespace {
// Columns whose click sets or clears a mark of the row; a row made current by such a click is
// not chosen for a new player.
bool setztMarke(int col) {
    switch (col) {
    case cName:
    case cPass:
    case cEing:
    case cSpF:
    case cGelb:
    case cGR:
    case cRot:
    case cZeit:
    case cVerl:
        return true;
    default:
        return false;
    }
}
} // namespace

void TBerichtAufstellung::lstSpielerClick(int, int row) {
    if (row < 1 || lstSpieler->cell(0, row).isEmpty()) return;
    // The pick goes into a free row. A player's row takes it only when the user made it current
    // on purpose (its back number, the drag column, goals or minutes), not by setting a mark.
    int ziel = G->currentRow();
    const bool gueltig = ziel >= 1 && ziel <= kAufstellungZeilen;
    // ersteFreieZeile counts from 0 and the grid from 1, hence the + 1. In a full line-up it
    // returns -1, which becomes 0 and ends the method in the next check.
    if (!gueltig || (m_a[ziel - 1].belegt() && setztMarke(G->currentCol()))) ziel = ersteFreieZeile(m_a) + 1;
    if (ziel < 1) return; // all 22 rows hold players
    AufstellungsZeile& z = m_a[ziel - 1];
    const QString name = lstSpieler->cell(0, row);
    if (z.belegt()) {
        const QString frage = ersetzenFrage(k, z, name);
        if (!frage.isEmpty() &&
            ui::ask(frage, kAuswahlCaption, ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
            return;
        // The replaced player is only noted here and is deleted when speichern runs. Without a
        // player number there is no stored row to name, so nothing is noted.
        if (z.SpielerNr != 0) {
            m_entfernt << z.SpielerNr;
            m_nachfolger.insert(z.SpielerNr, lstSpieler->cell(2, row).toInt());
        }
    }
    // The new player wears his own number, not the one of the player he replaces.
    AufstellungsZeile neu;
    neu.Name = name;
    neu.Passnummer = lstSpieler->cell(1, row);
    neu.SpielerNr = lstSpieler->cell(2, row).toInt();
    neu.Eingesetzt = true;
    // The whole row is overwritten, so cards, goals and minutes of the former player do not pass
    // to the new one, who starts as played.
    z = neu;
    // The picked player leaves the list so that he cannot be added twice. The last remaining row
    // is emptied instead of deleted, and a click on an empty row does nothing.
    if (lstSpieler->rowCount() <= 2) {
        for (int c = 0; c < 3; ++c)
            lstSpieler->setCell(c, 1, QString());
    } else {
        lstSpieler->deleteRow(row);
    }
    anzeigen();
    ErsteFreieZeile();
    MinutenBerechnen();
}

// Closing the picker also stores the line-up. The pages are loaded again afterwards, so that they
// show what is now stored.
void TBerichtAufstellung::LMDShapeButton1Click() {
    speicherpunkt([this] { speichern(); });
    if (allesLaden) allesLaden();
    PnlSpieler->hide();
}

// Fills free rows from the current row on with players of the match that vorspieltagLaden finds.
// Without such a match it ends without a message; a match without report rows gets a warning. The
// players are only in m_a until speichern runs.
void TBerichtAufstellung::spielerUebernehmen(const QVector<SpielZeile>& liste) {
    bool gefunden = false;
    const Aufstellung vorher = vorspieltagLaden(k, liste, &gefunden);
    if (!gefunden) return;
    if (vorher.isEmpty()) {
        ui::ask(QStringLiteral("Es sind keine Spielberichtsdaten des Vorspieltags vorhanden."),
                kUebernahmeCaption, ui::Icon::Warning);
        return;
    }
    // Turns the current grid row into an index of m_a: row 5 gives 4, while the heading row or no
    // current row gives 0.
    const int ab = qMax(0, G->currentRow() - 1);
    const int n = uebernehmen(m_a, vorher, ab);
    anzeigen();
    ErsteFreieZeile();
    MinutenBerechnen();
    // Also when every player is already in the line-up: the user learns that nothing was added.
    ui::ask(QStringLiteral("Es wurde(n) %1 Spieler in den Spielbericht übernommen.").arg(n),
            kUebernahmeCaption, ui::Icon::Information);
}

// Deletes the marked players from the report after a question; answering no also removes the
// marks. Unlike a player replaced through the picker, a player deleted here is not put into
// m_entfernt, so his goals, assists and substitutions stay stored.
void TBerichtAufstellung::btnLoeschenClick() {
    PnlSpieler->hide();
    QList<int> markiert;
    for (const AufstellungsZeile& z : m_a)
        if (z.belegt() && z.Markiert) markiert << z.SpielerNr;
    if (markiert.isEmpty()) {
        ui::ask(QStringLiteral("Es sind keine Spieler markiert."), kLoeschCaption, ui::Icon::Warning);
        return;
    }
    if (ui::ask(QStringLiteral("Markierte(n) Spieler aus Bericht löschen ?"), kLoeschCaption,
                ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes) {
        btnMarkierungLoeschenClick();
        return;
    }
    // This check stands before the deletion, because speichern would refuse to store only after
    // the rows had already been deleted.
    if (!planVorhanden(k.planId)) {
        speichern(); // says why nothing is stored
        return;
    }
    // The deletion and the line-up that remains are stored together.
    speicherpunkt([&] {
        spielerLoeschen(k, markiert);
        // Marked players leave the grid whether they were stored or not.
        for (AufstellungsZeile& z : m_a)
            if (z.belegt() && z.Markiert) z = AufstellungsZeile();
        speichern();
    });
    if (allesLaden) allesLaden();
}

void TBerichtAufstellung::btnAllesMarkierenClick() {
    for (AufstellungsZeile& z : m_a)
        if (z.belegt()) z.Markiert = true;
    anzeigen();
}

void TBerichtAufstellung::btnMarkierungLoeschenClick() {
    for (AufstellungsZeile& z : m_a)
        z.Markiert = false;
    anzeigen();
}

// Gives each player the number of his grid row and overwrites numbers already entered. Empty rows
// are passed over but still count: players in rows 1, 2 and 4 get 1, 2 and 4.
void TBerichtAufstellung::btnRueckenNrClick() {
    for (int i = 0; i < m_a.size(); ++i)
        if (m_a[i].belegt()) m_a[i].RueckenNr = QString::number(i + 1);
    anzeigen();
}

// Moves a player with his whole row; the rows between shift by one. Moving row 5 to row 2 puts the
// former rows 2 to 4 into rows 3 to 5. The check also refuses a drop on the heading, which is row
// 0.
void TBerichtAufstellung::zeilenVerschieben(int von, int nach) {
    if (von < 1 || nach < 1 || von > kAufstellungZeilen || nach > kAufstellungZeilen || von == nach) return;
    m_a.move(von - 1, nach - 1);
    anzeigen();
}

// Dragging is put together from single mouse events: a press in the drag column notes the row, the
// release moves it to the row under the pointer. The events are still passed on, so the grid goes
// on handling clicks and selection.
bool TBerichtAufstellung::eventFilter(QObject* o, QEvent* e) {
    if (o == G->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(e);
            const QModelIndex i = G->indexAt(me->position().toPoint());
            // A press in any other column sets -1, so its release moves nothing.
            m_ziehVon = i.isValid() && i.column() == cZiehen ? G->gridRow(i.row()) : -1;
        } else if (e->type() == QEvent::MouseMove) {
            auto* me = static_cast<QMouseEvent*>(e);
            const QModelIndex i = G->indexAt(me->position().toPoint());
            G->viewport()->setCursor(i.isValid() && i.column() == cZiehen ? Qt::PointingHandCursor
                                                                          : Qt::ArrowCursor);
        } else if (e->type() == QEvent::MouseButtonRelease && m_ziehVon > 0) {
            auto* me = static_cast<QMouseEvent*>(e);
            const QModelIndex i = G->indexAt(me->position().toPoint());
            if (i.isValid()) zeilenVerschieben(m_ziehVon, G->gridRow(i.row()));
            m_ziehVon = -1;
        }
    }
    return QWidget::eventFilter(o, e);
}
