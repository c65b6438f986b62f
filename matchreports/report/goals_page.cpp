/*
 * Builds and runs the goal page of a match report: two player lists, the goal grid, and floating
 * panels to pick or add a goal type. m_z is the state behind the grid; the handlers change it and
 * redraw through anzeigen. A click in a player list or the type list applies to the grid's current
 * cell, and TorMarkieren then moves that cell to the next gap, so a match can be entered by clicks
 * alone except for the minutes. Nothing reaches the stored goals until speichern writes m_z.
 */
#include "matchreports/report/goals_page.h"

#include "matchreports/report/report_look.h"

#include "platform/ui/colors.h"
#include "platform/ui/drag.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/grid.h"

#include <QAbstractItemDelegate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace bericht;

namespace {
// The first six columns are the visible ones; 6 to 13 have width 0 and carry numbers. Loops that
// run to 6 rely on this order.
enum { tMinute, tErg, tSpieler, tTorart, tEigentor, tVorarbeit, kSpalten = 14 };

QFrame* panel(QWidget* parent, const QString& name) {
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::Box);
    // A child widget does not paint its own background by default, and the grid would show through
    // the floating panel.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, ui::color(ui::kPanelColour));
    p->setPalette(pal);
    return p;
}
} // namespace

TBerichtTore::TBerichtTore(BerichtKontext& kontext, QWidget* parent) : QWidget(parent), k(kontext) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* listen = new QVBoxLayout;
    GTHeim = new SpielerListe(QStringLiteral("GTHeim"), true, this);
    GTAusw = new SpielerListe(QStringLiteral("GTAusw"), true, this);
    listen->addWidget(GTHeim);
    listen->addWidget(GTAusw);
    l->addLayout(listen);
    GTore = new widgets::Grid(this);
    GTore->setObjectName(QStringLiteral("GTore"));
    aktuelleZelleAlsRahmen(GTore);
    GTore->setColCount(kSpalten);
    GTore->setRowCount(2);
    GTore->setFixedRows(1);
    GTore->setColor(ui::color(ui::kWindowColour));
    GTore->setEditable(true);
    const char* koepfe[kSpalten] = {"Minute",    "Erg.",    "Spieler", "Torart",   "Eigentor",
                                    "Vorarbeit", "SpStamm", "SpStaff", "VStamm",   "VStaff",
                                    "Torart",    "ToreV1",  "ToreV2",  "Vorarbeit"};
    const int breiten[kSpalten] = {56, 56, 200, 110, 60, 200, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < kSpalten; ++i) {
        GTore->setCell(i, 0, QString::fromLatin1(koepfe[i]));
        // Only the minute is typed. The other visible columns are filled by clicks or computed, so
        // m_z stays in step with the grid.
        GTore->setColEditable(i, i == tMinute);
        GTore->setColWidth(i, breiten[i]);
    }
    GTore->setColAlignment(tMinute, Qt::AlignCenter);
    GTore->setColAlignment(tErg, Qt::AlignCenter);
    l->addWidget(GTore, 1);
    connect(GTore, &widgets::Grid::cellClicked, this, &TBerichtTore::GToreMouseDown);
    connect(GTore, &widgets::Grid::cellEdited, this, &TBerichtTore::minuteGeaendert);
    // Enter in a minute cell moves down to the next goal's minute, from the last back to the first;
    // a refused minute keeps its cell.
    connect(GTore->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // SubmitModelCache is the hint Qt's delegate gives for Enter; leaving the cell in
                // other ways does not move on. m_abgelehnt is the verdict of minuteGeaendert on
                // the last minute.
                if (hint != QAbstractItemDelegate::SubmitModelCache || m_abgelehnt) return;
                const int row = GTore->currentRow();
                if (GTore->currentCol() != tMinute || row < 1) return;
                // With three goals rowCount is 4: from row 2 the cursor goes to 3, from row 3 back
                // to 1, as row 0 is the heading.
                GTore->setCurrentCell(tMinute, row + 1 < GTore->rowCount() ? row + 1 : 1);
            });
    connect(GTHeim, &widgets::Grid::cellClicked, this, &TBerichtTore::GTHeimMouseDown);
    connect(GTAusw, &widgets::Grid::cellClicked, this, &TBerichtTore::GTAuswMouseDown);

    PnlTorart = panel(this, QStringLiteral("PnlTorart"));
    auto* pl = new QVBoxLayout(PnlTorart);
    auto* titel = new QLabel(QStringLiteral("Torart"), PnlTorart);
    titelLeiste(titel);
    ui::attachPanelDrag(titel, PnlTorart); // the title moves the panel off the grid
    lstTorart = new QListWidget(PnlTorart);
    LMDShapeButton2 = new QPushButton(QStringLiteral("Fenster schließen"), PnlTorart);
    btnNeueTorart = new QPushButton(QStringLiteral("neue Torart erfassen"), PnlTorart);
    pl->addWidget(titel);
    pl->addWidget(lstTorart);
    pl->addWidget(btnNeueTorart);
    pl->addWidget(LMDShapeButton2);
    PnlTorart->hide();
    connect(lstTorart, &QListWidget::itemClicked, this, &TBerichtTore::lstTorartMouseDown);
    connect(LMDShapeButton2, &QPushButton::clicked, PnlTorart, &QWidget::hide);
    connect(btnNeueTorart, &QPushButton::clicked, this, &TBerichtTore::btnNeueTorartClick);

    PnlNeueTorart = panel(this, QStringLiteral("PnlNeueTorart"));
    auto* nl = new QVBoxLayout(PnlNeueTorart);
    auto* neuTitel = new QLabel(QStringLiteral("neue Torart"), PnlNeueTorart);
    titelLeiste(neuTitel);
    nl->addWidget(neuTitel);
    edNeueTorart = new QLineEdit(PnlNeueTorart);
    edNeueTorart->setMaxLength(20);
    btnTorArtSpeichern = new QPushButton(QStringLiteral("speichern"), PnlNeueTorart);
    btnTorArtAbbrechen = new QPushButton(QStringLiteral("abbrechen"), PnlNeueTorart);
    nl->addWidget(edNeueTorart);
    auto* nb = new QHBoxLayout;
    nb->addWidget(btnTorArtSpeichern);
    nb->addWidget(btnTorArtAbbrechen);
    nl->addLayout(nb);
    PnlNeueTorart->adjustSize();
    PnlNeueTorart->hide();
    ui::opensForTyping(PnlNeueTorart, edNeueTorart);
    connect(btnTorArtSpeichern, &QPushButton::clicked, this, &TBerichtTore::btnTorArtSpeichernClick);
    connect(btnTorArtAbbrechen, &QPushButton::clicked, PnlNeueTorart, &QWidget::hide);

    TorartenAnzeigen();
    // One empty row stands in until laden is called, so the grid has a goal row from the start.
    m_z = QVector<TorZeile>(1);
    anzeigen();
}

// Reads the types into m_arten and rebuilds the list from it. The blank first entry stands for no
// type, so list row i belongs to m_arten[i - 1]; lstTorartMouseDown depends on that shift. Five
// types give a panel height of 120 + 110 = 230.
void TBerichtTore::TorartenAnzeigen() {
    m_arten = torartenLesen();
    lstTorart->clear();
    lstTorart->addItem(QString());
    for (const TorartEintrag& a : m_arten)
        lstTorart->addItem(a.Text);
    PnlTorart->resize(200, 120 + 22 * int(m_arten.size()));
}

void TBerichtTore::torartenUmschalten() {
    if (PnlTorart->isVisible()) {
        PnlTorart->hide();
        return;
    }
    // Placed 8 pixels from the right edge, but never left of the page: a page 900 wide and a panel
    // 200 wide give x = 692.
    PnlTorart->move(qMax(0, width() - PnlTorart->width() - 8), 4);
    PnlTorart->raise();
    PnlTorart->show();
}

// Replaces m_z with the stored goals, so entries not yet saved are lost. betreten is the way to
// refresh the player lists without that.
void TBerichtTore::laden() {
    const SpielerListen listen = spielerListen(k);
    GTHeim->fuellen(k.v1Text.trimmed(), listen.heim);
    GTAusw->fuellen(k.v2Text.trimmed(), listen.gast);
    m_z = toreLaden(k, m_arten);
    anzeigen();
    // Starts on the first scorer cell, so that a click in a player list takes effect at once.
    GTore->setCurrentCell(tSpieler, 1);
}

void TBerichtTore::anzeigen() {
    // While this is set, minuteGeaendert ignores cell changes; otherwise drawing a minute could be
    // taken for typing.
    m_zeichnet = true;
    GTore->setRowCount(int(m_z.size()) + 1);
    const QColor hg = ui::color(ui::kWindowColour);
    for (int i = 0; i < m_z.size(); ++i) {
        const TorZeile& z = m_z[i];
        const int r = i + 1;
        // A minute can be typed before the scorer is picked, so it is still shown while the rest
        // of the row stays blank.
        if (!z.hatSchuetze()) {
            GTore->setRowTexts(r, QStringList(kSpalten, QString()));
            GTore->setCell(tMinute, r, z.Minute);
        } else {
            GTore->setRowTexts(
                r, {z.Minute, QStringLiteral("%1 : %2").arg(z.H).arg(z.A), z.Spieler, z.Torart, QString(),
                    z.Vorarbeit, QString::number(z.SpStamm), QString::number(z.SpStaff),
                    QString::number(z.VStamm), QString::number(z.VStaff), QString::number(z.TorartNr),
                    QString::number(z.H), QString::number(z.A), QString::number(z.VorarbeitNr)});
        }
        // An own goal is shown by the red cell alone, its text is empty. That is why the loops
        // that reset the highlight leave this column out.
        GTore->setCellColor(tEigentor, r, z.Eigentor ? ui::color(ui::clRed) : hg);
        GTore->setCellFontColor(tErg, r, z.ueber ? ui::color(ui::clRed) : ui::color(ui::clBlack));
    }
    m_zeichnet = false;
}

void TBerichtTore::GToreMouseDown(int col, int row) {
    if (row < 1 || row > m_z.size()) return;
    if (col == tSpieler || col == tTorart || col == tVorarbeit) {
        // Takes the highlight off the previously marked cell, so that one cell at a time shows
        // where the next list click goes.
        for (int r = 1; r <= m_z.size(); ++r)
            for (int c = 0; c < 6; ++c)
                if (c != tEigentor) GTore->setCellColor(c, r, ui::color(ui::kWindowColour));
        GTore->setCellColor(col, row, ui::color(ui::clAqua));
    } else if (col == tEigentor) {
        // Also possible before a scorer is chosen; the mark is kept in the row and counts once
        // there is one.
        m_z[row - 1].Eigentor = !m_z[row - 1].Eigentor;
        zwischenstandBerechnen(k, m_z);
        anzeigen();
        TorMarkieren();
    }
}

void TBerichtTore::GTHeimMouseDown(int, int row) {
    schuetzeGewaehlt(true, row);
}
void TBerichtTore::GTAuswMouseDown(int, int row) {
    schuetzeGewaehlt(false, row);
}

// Puts the clicked player into the current grid cell, as scorer or as assist depending on its
// column.
void TBerichtTore::schuetzeGewaehlt(bool heim, int row) {
    const std::optional<ListenSpieler> s = (heim ? GTHeim : GTAusw)->spieler(row);
    if (!s || s->Name.isEmpty()) return;
    const int r = GTore->currentRow();
    if (r < 1 || r > m_z.size()) return;
    TorZeile& z = m_z[r - 1];
    const QString name = s->Name;
    const int nr = s->SpielerNr, reg = s->RegisterNr;
    if (GTore->currentCol() == tSpieler) {
        // A scorer picked before the minute gets minute 0, which can be overtyped later.
        if (z.Minute.isEmpty()) z.Minute = QStringLiteral("0");
        z.Spieler = name;
        z.SpStamm = nr;
        z.SpStaff = reg;
        // The club comes from the list that was clicked, not from the side the goal counts for.
        // For an own goal the scorer is picked from his own team, and Eigentor turns the count
        // round in zwischenstandBerechnen.
        z.VStamm = heim ? k.spiel.V1Stamm : k.spiel.V2Stamm;
        z.VStaff = k.sonstige() ? 0 : (heim ? k.spiel.V1Staff : k.spiel.V2Staff);
        zwischenstandBerechnen(k, m_z);
    } else if (GTore->currentCol() == tVorarbeit && z.hatSchuetze()) {
        // Accepted only for a goal that has a scorer. An assist does not affect the running score,
        // so nothing is recomputed.
        z.Vorarbeit = name;
        z.VorarbeitNr = nr;
    }
    // Reached even when the current cell took no name; TorMarkieren then moves to a gap, so the
    // next click has a target.
    anzeigen();
    TorMarkieren();
}

void TBerichtTore::lstTorartMouseDown() {
    const int r = GTore->currentRow();
    if (GTore->currentCol() != tTorart || r < 1 || r > m_z.size() || !m_z[r - 1].hatSchuetze()) return;
    const int i = lstTorart->currentRow();
    TorZeile& z = m_z[r - 1];
    // Row 0, the blank entry, and no selection (-1) both give 0 and clear the type; row 3 takes
    // m_arten[2].
    z.TorartNr = i >= 1 && i <= m_arten.size() ? m_arten[i - 1].TNr : 0;
    z.Torart = torartText(m_arten, z.TorartNr);
    anzeigen();
    TorMarkieren();
}

void TBerichtTore::btnNeueTorartClick() {
    // Lines up the bottom edges of the two panels: type panel at y 4 with height 230 and a new
    // panel 90 high give y = 144.
    PnlNeueTorart->move(PnlTorart->x(),
                        qMax(0, PnlTorart->y() + PnlTorart->height() - PnlNeueTorart->height()));
    PnlNeueTorart->raise();
    PnlNeueTorart->show();
}

void TBerichtTore::btnTorArtSpeichernClick() {
    if (edNeueTorart->text().trimmed().isEmpty()) {
        ui::ask(QStringLiteral("Erfassen Sie einen Text !"), QStringLiteral("neue Torart"),
                ui::Icon::Warning);
        return;
    }
    torartAnhaengen(edNeueTorart->text().left(20));
    // Rereads the table, so that the list and m_arten both contain the new type with its number.
    TorartenAnzeigen();
    edNeueTorart->clear();
    PnlNeueTorart->hide();
}

// Moves the current cell to the next thing to enter and highlights it. Gaps are searched by kind
// first and by row second: if row 1 lacks a type and row 3 a scorer, row 3 comes first. With no
// gap left it rests on the first minute without a highlight.
void TBerichtTore::TorMarkieren() {
    for (int r = 1; r <= m_z.size(); ++r)
        for (int c = 0; c < 6; ++c)
            if (c != tEigentor) GTore->setCellColor(c, r, ui::color(ui::kWindowColour));
    int col = tMinute, row = 1;
    // Sets col and row to the first row that meets the condition and reports whether there was
    // one, so the chain below stops at the first kind of gap found.
    auto suche = [&](int spalte, auto leer) {
        for (int i = 0; i < m_z.size(); ++i)
            if (leer(m_z[i])) {
                col = spalte;
                row = i + 1;
                return true;
            }
        return false;
    };
    if (!suche(tSpieler, [](const TorZeile& z) { return !z.hatSchuetze(); }) &&
        !suche(tTorart, [](const TorZeile& z) { return z.TorartNr == 0; }))
        suche(tVorarbeit, [](const TorZeile& z) { return z.Vorarbeit.isEmpty(); });
    GTore->setCurrentCell(col, row);
    if (col != tMinute) GTore->setCellColor(col, row, ui::color(ui::clAqua));
    // The focus is taken only while the page is showing, not from whatever else is in use.
    if (isVisible()) GTore->setFocus();
}

// Refills only the two player lists. m_z is left alone, so goals entered but not saved survive a
// change of page.
void TBerichtTore::betreten() {
    // The line-up stored when page 1 was left may hold new players: the lists follow it.
    const SpielerListen listen = spielerListen(k);
    GTHeim->fuellen(k.v1Text.trimmed(), listen.heim);
    GTAusw->fuellen(k.v2Text.trimmed(), listen.gast);
    TorMarkieren();
}

void TBerichtTore::minuteGeaendert(int col, int row) {
    if (m_zeichnet || col != tMinute || row < 1 || row > m_z.size()) return;
    const QString text = GTore->cell(col, row).trimmed();
    // Cleared before each check, so an earlier refusal does not keep Enter from moving on after a
    // valid minute.
    m_abgelehnt = false;
    if (minuteGueltig(text)) {
        // Stores the number in plain form, without leading zeros. The row keeps its place; sorting
        // by minute happens when the goals are loaded again.
        m_z[row - 1].Minute = QString::number(text.toInt());
        return;
    }
    ui::ask(QStringLiteral(
                "Die Minute eines Tores muss eine Zahl von 1 bis 120 sein.\nGeben Sie die Minute neu ein."),
            QStringLiteral("Torschützen"), ui::Icon::Warning);
    m_abgelehnt = true;
    m_zeichnet = true;
    // Puts back the last accepted minute. m_zeichnet is set around it so that this write is not
    // checked as input.
    GTore->setCell(col, row, m_z[row - 1].Minute);
    m_zeichnet = false;
}

void TBerichtTore::loeschen() {
    const int r = GTore->currentRow();
    if (r < 1 || r > m_z.size()) return;
    // Empties the row instead of removing it, so the number of rows still fits the result. The
    // stored goal remains until speichern.
    m_z[r - 1] = TorZeile();
    anzeigen();
}

// Writes m_z after up to three checks, each of which can end the save before anything is stored:
// the competition must still exist, a running score above the result must be confirmed, and so
// must the loss of surplus goals. For example, four stored goals and a result lowered to 2:1 leave
// three rows, and saving would drop the fourth. Both questions default to No.
void TBerichtTore::speichern() {
    const QString caption = QStringLiteral("Torschützen speichern");
    if (!planVorhanden(k.planId)) {
        ui::ask(QStringLiteral("Der Wettbewerb dieses Spielberichts ist nicht mehr vorhanden.\n"
                               "Der Spielbericht kann nicht gespeichert werden. Schließen Sie das Fenster."),
                QStringLiteral("Spielbericht speichern"), ui::Icon::Error);
        return;
    }
    bool ueber = false;
    int n = 0;
    for (const TorZeile& z : m_z) {
        ueber = ueber || (z.hatSchuetze() && z.ueber);
        n += z.hatSchuetze() ? 1 : 0;
    }
    if (ueber && ui::ask(QStringLiteral("Die Torschützen wurden nicht korrekt erfasst,\n\n"
                                        "Sollen die Torschützen trotzdem gespeichert werden ?"),
                         caption, ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    // Goals stored beyond the rows of a lowered result are not dropped without asking.
    if (gespeicherteTore(k) > m_z.size() &&
        ui::ask(QStringLiteral(
                    "Für dieses Spiel sind mehr Torschützen gespeichert, als das Ergebnis Tore hat.\n\n"
                    "Sollen die überzähligen Torschützen gelöscht werden ?"),
                caption, ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    // Done only after the questions, so a declined save leaves the rows as they were.
    for (TorZeile& z : m_z)
        if (z.Minute.trimmed().isEmpty()) z.Minute = QStringLiteral("0");
    Q_UNUSED(n);
    toreSpeichern(k, m_z);
}
