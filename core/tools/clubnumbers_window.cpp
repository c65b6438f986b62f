/*
 * Shows for each club of a league whether its master number agrees in the league table, the master
 * data and the schedule, and lets the user reassign it. The grid is the working copy: its cells
 * hold the numbers to be saved, and a yellow cell is itself the error state that istFehler reads
 * back. Choosing a league loads it and fills the grid; a choice in one of the lower boxes changes
 * the current row, compares it again and checks the whole grid. m_geaendert records unsaved
 * changes, and m_offen asks about them before another league is loaded or the window closes.
 */
#include "core/tools/clubnumbers_window.h"

#include "core/competition/competition_loader.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "core/tools/clubnumbers_logic.h"
#include "core/value_combo.h"
#include "platform/ui/ui.h"
#include "platform/widgets/grid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Marking and testing share this one colour; with two separate values istFehler could miss a
// marked cell.
const QColor& gelb() {
    static const QColor c = ui::color(ui::clYellow);
    return c;
}
} // namespace

TFrmAbgleich::TFrmAbgleich(QWidget* parent) : ui::Window(parent) {
    setWindowTitle(QStringLiteral("Datenzuordnungen prüfen und korrigieren"));
    setHilfeKontext(this, 66);
    setMinimumSize(780, 520); // the grid of full-length names beside its scroll bar
    auto* l = new QVBoxLayout(this);

    auto* oben = new QHBoxLayout();
    oben->addWidget(new QLabel(QStringLiteral("Staffel"), this));
    cmbStaffel = new TQZComboBox(this);
    cmbStaffel->setObjectName(QStringLiteral("cmbStaffel"));
    cmbStaffel->setMinimumWidth(300);
    oben->addWidget(cmbStaffel);
    oben->addStretch();
    l->addLayout(oben);

    Grid1 = new widgets::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setFixedRows(0);
    Grid1->setColCount(7);
    Grid1->setRowCount(1);
    Grid1->setColor(palette().color(QPalette::Base));
    // Column 1 has width 0: it holds the position, which saving needs but the user does not see.
    // Columns 0 and 2 show the league's name and number, 3 and 4 the master club's, 5 and 6 the
    // schedule's.
    const int breiten[] = {190, 0, 60, 190, 60, 190, 60}; // names of full length
    for (int c = 0; c < 7; ++c)
        Grid1->setColWidth(c, breiten[c]);
    l->addWidget(Grid1, 1);

    auto* wahl = new QGridLayout();
    wahl->addWidget(new QLabel(QStringLiteral("Zuordnung in Stammdaten ändern"), this), 0, 0);
    cmbStamm = new TQZComboBox(this);
    cmbStamm->setObjectName(QStringLiteral("cmbStamm"));
    // Both lower boxes start disabled; Grid1SelectCell enables the one that belongs to the
    // selected column.
    cmbStamm->setEnabled(false);
    wahl->addWidget(cmbStamm, 1, 0);
    wahl->addWidget(new QLabel(QStringLiteral("Zuordnung im Spielplan ändern"), this), 0, 1);
    cmbSpielplan = new TQZComboBox(this);
    cmbSpielplan->setObjectName(QStringLiteral("cmbSpielplan"));
    cmbSpielplan->setEnabled(false);
    wahl->addWidget(cmbSpielplan, 1, 1);
    l->addLayout(wahl);

    lblHinweis =
        new QLabel(QStringLiteral("Auch wenn keine Fehler angezeigt werden sollten Sie die Vereine und "
                                  "Nummern in jeder Zeile Prüfen und gegebenenfalls korrigieren !"),
                   this);
    lblHinweis->setWordWrap(true);
    lblHinweis->setStyleSheet(QStringLiteral("color: green;"));
    l->addWidget(lblHinweis);
    pnlFehler = new QLabel(QStringLiteral("Fehler in den Zuordnungen"), this);
    pnlFehler->setObjectName(QStringLiteral("pnlFehler"));
    pnlFehler->setAlignment(Qt::AlignCenter);
    pnlFehler->setStyleSheet(
        QStringLiteral("background: red; color: white; font-weight: bold; padding: 4px;"));
    pnlFehler->setVisible(false);
    l->addWidget(pnlFehler);

    auto* knoepfe = new QHBoxLayout();
    btnSpeichern = new QPushButton(QStringLiteral("Änderungen speichern"), this);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnHilfe->setObjectName(QStringLiteral("btnHilfe"));
    btnBeenden = new QPushButton(QStringLiteral("beenden"), this);
    btnBeenden->setObjectName(QStringLiteral("btnBeenden"));
    knoepfe->addWidget(btnSpeichern);
    knoepfe->addStretch();
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnBeenden);
    l->addLayout(knoepfe);

    // Another league or the close would drop the clubs chosen in the grid: they ask first.
    m_offen.setQuestion(
        QStringLiteral("Die geänderten Zuordnungen wurden noch nicht gespeichert.\n\n"
                       "Ja speichert sie, Nein verwirft sie, Abbrechen kehrt zum Fenster zurück."),
        QStringLiteral("Datenabgleich"));
    m_offen.setPending([this] { return m_geaendert; });
    // A successful save ends in staffelZeigen, which clears m_geaendert. If the flag is still set,
    // nothing was stored and the pending change must not be dropped.
    m_offen.setStore([this] {
        btnSpeichernClick();
        return !m_geaendert;
    });
    m_offen.setDiscard([this] { m_geaendert = false; });
    m_offen.watch(cmbStaffel);
    // activated is sent for the user's choice and not for setCurrentIndex, which is why the
    // constructor calls cmbStaffelChange itself for the first league.
    connect(cmbStaffel, &QComboBox::activated, this, [this] {
        if (m_offen.settle(cmbStaffel)) cmbStaffelChange();
    });
    connect(cmbStamm, &QComboBox::activated, this, &TFrmAbgleich::cmbStammChange);
    connect(cmbSpielplan, &QComboBox::activated, this, &TFrmAbgleich::cmbSpielplanChange);
    connect(Grid1, &widgets::Grid::currentCellChanged, this, &TFrmAbgleich::Grid1SelectCell);
    connect(Grid1, &widgets::Grid::cellClicked, this, &TFrmAbgleich::Grid1SelectCell);
    connect(btnSpeichern, &QPushButton::clicked, this, &TFrmAbgleich::btnSpeichernClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TFrmAbgleich::btnHilfeClick);
    connect(btnBeenden, &QPushButton::clicked, this, &TFrmAbgleich::close);

    // Each number is appended right after its text, so that box entry and value list share one
    // index; Grid1SelectCell relies on this for cmbStamm.
    for (const abgleich::Eintrag& e : abgleich::staffeln()) {
        cmbStaffel->addItem(e.text);
        cmbStaffel->ValueList().append(QString::number(e.nr));
    }
    for (const abgleich::Eintrag& e : abgleich::stammvereine()) {
        cmbStamm->addItem(e.text);
        cmbStamm->ValueList().append(QString::number(e.nr));
    }
    cmbStamm->setCurrentIndex(cmbStamm->count() > 0 ? 0 : -1);
    if (cmbStaffel->count() > 0) {
        cmbStaffel->setCurrentIndex(0);
        cmbStaffelChange();
    }
}

bool TFrmAbgleich::istFehler(int col, int row) const {
    return Grid1->cellColor(col, row) == gelb();
}

void TFrmAbgleich::markieren(int col, int row, bool fehler) {
    // An invalid QColor takes the mark away.
    Grid1->setCellColor(col, row, fehler ? gelb() : QColor());
}

// Returns -1 when no row is current, which the two change handlers use to do nothing.
int TFrmAbgleich::zeile() const {
    const int r = Grid1->currentRow();
    return r >= 0 && r < Grid1->rowCount() ? r : -1;
}

void TFrmAbgleich::cmbStaffelChange() {
    // The league number is set first because staffelZeigen reads AktPlanID.
    GeladeneNummerSetzen(cmbStaffel->Actual().toInt());
    staffelZeigen();
}

void TFrmAbgleich::staffelZeigen() {
    const QList<abgleich::Position> vereine = abgleich::positionen(AktPlanID);
    cmbSpielplan->Clear();
    m_geaendert = false;
    // The grid and m_gridPlan stay as they were for a league without clubs, so they still belong
    // together.
    if (vereine.isEmpty()) {
        pnlFehler->setVisible(false);
        return;
    }

    // Remembers which league the cells come from, since AktPlanID may move on while the grid does
    // not.
    m_gridPlan = AktPlanID;
    Grid1->setRowCount(int(vereine.size()));
    Grid1->clearCells();
    bool fehler = false;
    for (int r = 0; r < vereine.size(); ++r) {
        const abgleich::Position& v = vereine[r];
        Grid1->setCell(0, r, v.name);
        Grid1->setCell(1, r, QString::number(v.staffNr));
        Grid1->setCell(2, r, QString::number(v.stammNr));
        cmbSpielplan->addItem(v.name);
        cmbSpielplan->ValueList().append(QString::number(v.stammNr));
        if (v.stammGefunden) {
            Grid1->setCell(3, r, v.stammName);
            Grid1->setCell(4, r, QString::number(v.stammNr));
        } else {
            // No master club has this number: columns 3 and 4 stay without text, and the number in
            // column 2 is marked along with them.
            for (int c = 2; c <= 4; ++c)
                markieren(c, r, true);
            fehler = true;
        }
        // A position without a home match has no schedule number to compare, so column 6 stays
        // empty and is not marked here.
        if (v.heimspiel) {
            Grid1->setCell(6, r, QString::number(v.heimStamm));
            // The three numbers must be equal. With 120 in columns 2 and 4 but 118 in column 6,
            // the two schedule columns turn yellow. An empty column 4 counts as different too.
            if (!(Grid1->cell(6, r) == Grid1->cell(2, r) && Grid1->cell(2, r) == Grid1->cell(4, r))) {
                markieren(5, r, true);
                markieren(6, r, true);
                fehler = true;
            }
        }
    }
    // Column 5 names the league club whose master number the schedule carries.
    for (int r = 0; r < vereine.size(); ++r) {
        const QString nr = Grid1->cell(6, r);
        if (nr.isEmpty()) continue;
        for (int s = 0; s < vereine.size(); ++s)
            if (Grid1->cell(2, s) == nr) {
                Grid1->setCell(5, r, Grid1->cell(0, s));
                break;
            }
    }
    cmbSpielplan->setCurrentIndex(0);
    pnlFehler->setVisible(fehler);
}

void TFrmAbgleich::Grid1SelectCell(int col, int row) {
    cmbStamm->setEnabled(col == 3);
    cmbSpielplan->setEnabled(col == 5);
    // A selection may arrive without a valid row; the cell lookup below needs one.
    if (row < 0 || row >= Grid1->rowCount()) return;
    const int i = cmbStamm->ValueList().indexOf(Grid1->cell(2, row));
    // Moving the box to the row's club does not send activated, so selecting a cell does not count
    // as a change.
    if (i >= 0) cmbStamm->setCurrentIndex(i);
}

void TFrmAbgleich::dreiVergleichen(int row) {
    const bool gleich =
        Grid1->cell(6, row) == Grid1->cell(2, row) && Grid1->cell(2, row) == Grid1->cell(4, row);
    // The marks are set or taken away as a group, so an earlier error disappears once the numbers
    // agree. The name columns 3 and 5 are left to the callers.
    for (int c : {2, 4, 6})
        markieren(c, row, !gleich);
}

void TFrmAbgleich::cmbStammChange() {
    const int r = zeile();
    const QString nr = cmbStamm->Actual();
    if (r < 0 || nr.isEmpty()) return;
    // Columns 2 and 4 take the same number, so a remaining difference can only come from the
    // schedule. If a row with 120 in all three columns is changed to 135, column 6 still holds 120
    // and dreiVergleichen marks 2, 4 and 6.
    Grid1->setCell(2, r, nr);
    Grid1->setCell(4, r, nr);
    Grid1->setCell(3, r, cmbStamm->currentText());
    for (int c = 2; c <= 4; ++c)
        markieren(c, r, false);
    // Set before gesamtPruefen, which may save at once and clear the flag; set afterwards, it
    // would report saved data as unsaved.
    m_geaendert = true;
    dreiVergleichen(r);
    gesamtPruefen();
}

void TFrmAbgleich::cmbSpielplanChange() {
    const int r = zeile();
    if (r < 0 || cmbSpielplan->currentIndex() < 0) return;
    Grid1->setCell(5, r, cmbSpielplan->currentText());
    Grid1->setCell(6, r, Grid1->cell(2, r));
    markieren(5, r, false);
    markieren(6, r, false);
    m_geaendert = true;
    dreiVergleichen(r);
    gesamtPruefen();
}

// Runs after each change and looks for a yellow cell anywhere in the grid. The first one found
// keeps the error panel visible and ends the check; without one, the panel is hidden and saving is
// offered.
void TFrmAbgleich::gesamtPruefen() {
    for (int r = 0; r < Grid1->rowCount(); ++r)
        for (int c = 0; c < Grid1->colCount(); ++c)
            if (istFehler(c, r)) {
                pnlFehler->setVisible(true);
                return;
            }
    pnlFehler->setVisible(false);
    if (ui::ask(QStringLiteral("In den Dateizuordnungen wurde kein Fehler festgestellt.\n\nMöchten Sie Ihre "
                               "Änderungen speichern ?"),
                QStringLiteral("Datenabgleich"), ui::Icon::Question, ui::Yes | ui::No) == ui::Yes)
        btnSpeichernClick();
}

void TFrmAbgleich::btnSpeichernClick() {
    // The first row has no position until a league with clubs has been shown, so there is nothing
    // to save.
    if (Grid1->cell(1, 0).isEmpty()) return;
    QList<QPair<int, int>> paare;
    // All rows are written, not just the changed ones, and only columns 1 and 2 are read:
    // zuordnungenSpeichern carries the number from column 2 into the schedule as well. A row whose
    // position is not a number is skipped.
    for (int r = 0; r < Grid1->rowCount(); ++r) {
        bool ok = false;
        const int staffNr = Grid1->cell(1, r).toInt(&ok);
        if (!ok) continue;
        paare << qMakePair(staffNr, Grid1->cell(2, r).toInt());
    }
    // The grid may still show an earlier league when the chosen one has no clubs: its numbers
    // belong to the league they were read from.
    abgleich::zuordnungenSpeichern(m_gridPlan, paare);
    // Reading the data again shows what was stored and clears m_geaendert. If saving throws, this
    // is not reached and the changes still count as unsaved.
    staffelZeigen();
}

bool TFrmAbgleich::FormCloseQuery() {
    // The result decides whether the window may close, so unsaved assignments are settled first.
    return m_offen.settle();
}

void TFrmAbgleich::btnHilfeClick() {
    HilfeAnzeigen(66);
}
