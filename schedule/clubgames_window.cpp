/*
 * Lets the user pick season, plan, club, date range and kind of games, and lists and prints the
 * matching games. Choices cascade: the season refills the plans, the plan refills the clubs, and
 * the chain ends in VereinsSpieleAbfragen, which reads the controls anew and fills grid and info
 * line. m_spiele keeps the last listing for the print, m_art the chosen kind, and m_still mutes
 * the date handlers while code sets dates. The league panel locks the selection controls while
 * open and hands its choice over in m_ligenFilter and m_ligenNummern for a single listing.
 */
#include "schedule/clubgames_window.h"

#include "core/value_combo.h"
#include "platform/ui/ui.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/grid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using vereinsspiele::Art;

namespace {
// The cell colour is also the only record of a mark: GClick sets it and btnPlatzVorschlagClick
// finds the chosen rows by comparing with it.
const QColor kMarkiert(0xCC, 0xFF, 0xCC); // light green: a chosen league of the panel

constexpr auto knopf = &ui::namedButton;
} // namespace

TPBSpVerein::TPBSpVerein(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("PBSpVerein"));
    setWindowTitle(QStringLiteral("Spiele eines Vereins"));
    setMinimumSize(674, 524);
    resize(820, 560); // the games grid beside its scroll bar

    auto* l = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    btnDruck = knopf(QStringLiteral("drucken"), QStringLiteral("btnDruck"), this);
    btnGesamt = knopf(QStringLiteral("alle Spiele"), QStringLiteral("btnGesamt"), this);
    btnHeim = knopf(QStringLiteral("Heimspiele"), QStringLiteral("btnHeim"), this);
    btnAusw = knopf(QStringLiteral("Auswärtsspiele"), QStringLiteral("btnAusw"), this);
    btnAuswahl = knopf(QStringLiteral("Ligen wählen"), QStringLiteral("btnAuswahl"), this);
    btnEnde = knopf(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this);
    auto* artGruppe = new QButtonGroup(this);
    for (QPushButton* b : {btnGesamt, btnHeim, btnAusw}) {
        b->setCheckable(true);
        artGruppe->addButton(b);
    }
    artGruppe->setExclusive(true);
    // Only the button is set here, not m_art, so the starting value of m_art has to agree with it.
    btnHeim->setChecked(true);
    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    QFont fett = lblText->font();
    fett.setBold(true);
    lblText->setFont(fett);
    lblText->setWordWrap(true); // a club name of full length and the kind of games
    bar->addWidget(btnDruck);
    bar->addSpacing(8);
    bar->addWidget(btnGesamt);
    bar->addWidget(btnHeim);
    bar->addWidget(btnAusw);
    bar->addSpacing(8);
    bar->addWidget(btnAuswahl);
    bar->addWidget(btnEnde);
    bar->addSpacing(12);
    bar->addWidget(lblText, 1);
    l->addLayout(bar);

    auto* wahl = new QGridLayout;
    cmbSaison = new QComboBox(this);
    cmbSaison->setObjectName(QStringLiteral("cmbSaison"));
    cmbStaffel = new TQZComboBox(this);
    cmbStaffel->setObjectName(QStringLiteral("cmbStaffel"));
    CmbVerein = new TQZComboBox(this);
    CmbVerein->setObjectName(QStringLiteral("CmbVerein"));
    cmbDatVon = new widgets::DateEdit(this);
    cmbDatVon->setObjectName(QStringLiteral("cmbDatVon"));
    cmbDatBis = new widgets::DateEdit(this);
    cmbDatBis->setObjectName(QStringLiteral("cmbDatBis"));
    for (widgets::DateEdit* e : {cmbDatVon, cmbDatBis})
        e->setCalendarCaption(QStringLiteral("Datum auswählen"),
                              {QStringLiteral("ein Jahr zurück"), QStringLiteral("einen Monat zurück"),
                               QStringLiteral("einen Monat weiter"), QStringLiteral("ein Jahr weiter")});
    cmbStaffel->setMinimumWidth(220);
    CmbVerein->setMinimumWidth(220);
    wahl->addWidget(new QLabel(QStringLiteral("Spielzeit"), this), 0, 0);
    wahl->addWidget(cmbSaison, 0, 1);
    wahl->addWidget(new QLabel(QStringLiteral("Staffel"), this), 0, 2);
    wahl->addWidget(cmbStaffel, 0, 3);
    wahl->addWidget(new QLabel(QStringLiteral("Datum"), this), 0, 4);
    wahl->addWidget(new QLabel(QStringLiteral("von"), this), 0, 5);
    wahl->addWidget(cmbDatVon, 0, 6);
    wahl->addWidget(new QLabel(QStringLiteral("Verein"), this), 1, 2);
    wahl->addWidget(CmbVerein, 1, 3);
    wahl->addWidget(new QLabel(QStringLiteral("bis"), this), 1, 5);
    wahl->addWidget(cmbDatBis, 1, 6);
    wahl->setColumnStretch(3, 1);
    l->addLayout(wahl);

    lblAnzeige = new QLabel(this);
    lblAnzeige->setObjectName(QStringLiteral("lblAnzeige"));
    lblAnzeige->setFrameShape(QFrame::StyledPanel);
    lblAnzeige->setWordWrap(true);
    l->addWidget(lblAnzeige);

    lstAnzeige = new widgets::Grid(this);
    lstAnzeige->setObjectName(QStringLiteral("lstAnzeige"));
    // Columns 0 to 6 are the shown ones, 7 stays empty, and 8 and 9 hold the goal numbers.
    // FormCreate gives 7 to 9 no width.
    lstAnzeige->setColCount(10);
    lstAnzeige->setRowCount(2);
    lstAnzeige->setFixedRows(1);
    lstAnzeige->setRowSelect(true);
    const QStringList kopf{QStringLiteral("Staffel"), QStringLiteral("Datum"), QStringLiteral("Zeit"),
                           QStringLiteral("Tag"),     QStringLiteral("Heim"),  QStringLiteral("Ausw"),
                           QStringLiteral("Erg.")};
    // Wide enough for the texts in the program's font.
    const int breiten[] = {190, 92, 46, 34, 190, 190, 48};
    // kopf and breiten run in parallel, so a new shown column needs an entry in both, and in the
    // headings VereinsSpieleAbfragen writes again.
    for (int c = 0; c < kopf.size(); ++c) {
        lstAnzeige->setCell(c, 0, kopf[c]);
        lstAnzeige->setColWidth(c, breiten[c]);
    }
    lstAnzeige->setMouseTracking(true);
    // Mouse moves reach a scroll area through its viewport, so the filter sits there and
    // eventFilter compares with viewport().
    lstAnzeige->viewport()->installEventFilter(this);
    l->addWidget(lstAnzeige, 1);

    // The floating panel sits above the layout.
    PnlLigen = new QFrame(this);
    PnlLigen->setObjectName(QStringLiteral("PnlLigen"));
    PnlLigen->setFrameShape(QFrame::Panel);
    PnlLigen->setFrameShadow(QFrame::Raised);
    PnlLigen->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(PnlLigen);
    auto* titel = new QLabel(QStringLiteral("Ligen auswählen"), PnlLigen);
    titel->setFont(fett);
    ui::attachPanelDrag(titel, PnlLigen);
    lblLigenSaison = new QLabel(PnlLigen);
    G = new widgets::Grid(PnlLigen);
    G->setObjectName(QStringLiteral("G"));
    // Column 0 holds the plan number and is hidden by FormCreate; column 1 shows the name.
    G->setColCount(2);
    G->setRowCount(2);
    G->setFixedRows(1);
    G->setCell(1, 0, QStringLiteral("Liga / Pokal"));
    G->setColWidth(1, 260);
    btnPlatzVorschlag = knopf(QStringLiteral("auswerten"), QStringLiteral("btnPlatzVorschlag"), PnlLigen);
    LMDShapeButton1 = knopf(QStringLiteral("schließen"), QStringLiteral("LMDShapeButton1"), PnlLigen);
    auto* pb = new QHBoxLayout;
    pb->addWidget(btnPlatzVorschlag);
    pb->addWidget(LMDShapeButton1);
    pl->addWidget(titel);
    pl->addWidget(lblLigenSaison);
    pl->addWidget(G, 1);
    pl->addLayout(pb);
    // No layout manages the panel within the window, so it gets its place and size here.
    PnlLigen->setGeometry(180, 90, 320, 330);
    PnlLigen->hide();

    connect(btnDruck, &QPushButton::clicked, this, &TPBSpVerein::btnDruckClick);
    connect(btnGesamt, &QPushButton::clicked, this, &TPBSpVerein::btnGesamtClick);
    connect(btnHeim, &QPushButton::clicked, this, &TPBSpVerein::btnHeimClick);
    connect(btnAusw, &QPushButton::clicked, this, &TPBSpVerein::btnAuswClick);
    connect(btnAuswahl, &QPushButton::clicked, this, &TPBSpVerein::btnAuswahlClick);
    connect(btnEnde, &QPushButton::clicked, this, &TPBSpVerein::btnEndeClick);
    // activated comes only from a choice by the user, not from setCurrentIndex. Code that sets an
    // index must therefore call the click handler itself, as FormCreate and StaffelComboFuellen
    // do.
    connect(cmbSaison, qOverload<int>(&QComboBox::activated), this, &TPBSpVerein::cmbSaisonClick);
    connect(cmbStaffel, qOverload<int>(&QComboBox::activated), this, &TPBSpVerein::cmbStaffelClick);
    connect(CmbVerein, qOverload<int>(&QComboBox::activated), this, &TPBSpVerein::cmbVereinClick);
    connect(cmbDatVon, &widgets::DateEdit::dateChanged, this, &TPBSpVerein::cmbDatVonAcceptDate);
    connect(cmbDatBis, &widgets::DateEdit::dateChanged, this, &TPBSpVerein::cmbDatBisAcceptDate);
    cmbDatVon->installEventFilter(this);
    cmbDatBis->installEventFilter(this);
    connect(G, &widgets::Grid::cellClicked, this, &TPBSpVerein::GClick);
    connect(btnPlatzVorschlag, &QPushButton::clicked, this, &TPBSpVerein::btnPlatzVorschlagClick);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TPBSpVerein::LMDShapeButton1Click);

    // Has to come last: it fills the boxes and runs the first listing, which use the controls
    // created above.
    FormCreate();
}

void TPBSpVerein::FormCreate() {
    for (int c = 7; c <= 9; ++c)
        lstAnzeige->setColWidth(c, 0);
    G->setColWidth(0, 0);
    m_still = true;
    cmbSaison->addItems(planlisten::Spielzeiten(planlisten::Plaene::MitPokalen));
    m_still = false;
    // Without a season there is nothing to choose. The listing still runs, with plan 0 and club 0,
    // so that headings and info line are filled.
    if (cmbSaison->count() == 0) {
        cmbSaison->setEnabled(false);
        cmbStaffel->setEnabled(false);
        VereinsSpieleAbfragen();
        return;
    }
    cmbSaison->setCurrentIndex(0);
    cmbSaisonClick();
}

void TPBSpVerein::firstShown() {
    CaptionAnzeigen();
}

void TPBSpVerein::FormClose() {
    // Temp.DB stays after a print and is removed only when the window closes.
    vereinsspiele::TempLoeschen();
}

void TPBSpVerein::cmbSaisonClick() {
    QDate von, bis;
    if (vereinsspiele::SaisonZeitraum(cmbSaison->currentText(), von, bis)) {
        // Unmuted, each setDate could start a listing with half the range changed. Going from
        // 2025/2026 to 2027/2028, the start would be 01.07.2027 with the end still at 30.06.2026,
        // and datumKorrigieren would move the end.
        m_still = true;
        cmbDatVon->setDate(von);
        cmbDatBis->setDate(bis);
        m_still = false;
    }
    // The dates have to be set before this, because filling the plans already runs a listing
    // through cmbStaffelClick.
    if (cmbSaison->isEnabled()) StaffelComboFuellen();
    CaptionAnzeigen();
    VereinsSpieleAbfragen();
}

void TPBSpVerein::StaffelComboFuellen() {
    cmbStaffel->Clear();
    cmbStaffel->addItem(QStringLiteral("alle"));
    // Texts and values run in parallel, so "alle" needs its own value. Its "0" makes Actual()
    // yield plan 0, which the query takes as no restriction.
    cmbStaffel->ValueList().append(QStringLiteral("0"));
    cmbStaffel->AddEntries(vereinsspiele::StaffelnDerSaison(cmbSaison->currentText()));
    cmbStaffel->setCurrentIndex(0);
    cmbStaffelClick();
}

// Refills the clubs for the chosen plan, under their names in that plan, or for the whole season
// under their master names. The first club is then selected, so an earlier choice of club is not
// kept.
void TPBSpVerein::vereineFuellen() {
    const int plan = cmbStaffel->Actual().toInt();
    const QList<vereinsspiele::Eintrag> vereine =
        plan > 0 ? vereinsspiele::VereineDerStaffel(plan)
                 : vereinsspiele::VereineDerSaison(cmbSaison->currentText());
    CmbVerein->Clear();
    CmbVerein->AddEntries(vereine);
    // A plan's clubs all show at once, 14 clubs in 14 lines, while a season's list scrolls after
    // 16. The lower limit of 1 covers a plan without clubs.
    CmbVerein->setMaxVisibleItems(plan > 0 ? qMax(1, int(vereine.size())) : 16);
    if (CmbVerein->count() > 0) CmbVerein->setCurrentIndex(0);
}

void TPBSpVerein::cmbStaffelClick() {
    // The clubs come first because caption and listing both read the club box.
    vereineFuellen();
    CaptionAnzeigen();
    VereinsSpieleAbfragen();
}

void TPBSpVerein::cmbVereinClick() {
    CaptionAnzeigen();
    VereinsSpieleAbfragen();
}

void TPBSpVerein::artWaehlen(Art art) {
    // Set before the caption and the listing, which both read it. setChecked below does not emit
    // clicked, so the button handlers are not entered again.
    m_art = art;
    QPushButton* b = art == Art::Alle ? btnGesamt : art == Art::Heim ? btnHeim : btnAusw;
    b->setChecked(true);
    CaptionAnzeigen();
    VereinsSpieleAbfragen();
}

void TPBSpVerein::btnGesamtClick() {
    artWaehlen(Art::Alle);
}
void TPBSpVerein::btnHeimClick() {
    artWaehlen(Art::Heim);
}
void TPBSpVerein::btnAuswClick() {
    artWaehlen(Art::Ausw);
}

void TPBSpVerein::CaptionAnzeigen() {
    lblText->setText(CmbVerein->currentText() + QStringLiteral(" - ") + vereinsspiele::artText(m_art));
}

void TPBSpVerein::VereinsSpieleAbfragen() {
    // Clearing and shrinking come before the query, so no old games remain when it finds nothing
    // or fails. The headings are then written again.
    lstAnzeige->clearCells();
    lstAnzeige->setRowCount(2);
    const QStringList kopf{QStringLiteral("Staffel"), QStringLiteral("Datum"), QStringLiteral("Zeit"),
                           QStringLiteral("Tag"),     QStringLiteral("Heim"),  QStringLiteral("Ausw"),
                           QStringLiteral("Erg.")};
    lstAnzeige->setRowTexts(0, kopf);
    // Must run before the dates are read below, so that the query and the info line get the
    // corrected range.
    datumKorrigieren();
    vereinsspiele::Abfrage a;
    a.planId = cmbStaffel->count() > 0 ? cmbStaffel->Actual().toInt() : 0;
    // The text m_ligenFilter is the switch and m_ligenNummern holds the numbers to bind; the two
    // are filled and cleared together.
    a.ligenFilter = m_ligenFilter.isEmpty() ? QList<int>() : m_ligenNummern;
    a.stammNr = CmbVerein->count() > 0 ? CmbVerein->Actual().toInt() : 0;
    a.art = m_art;
    a.von = cmbDatVon->date();
    a.bis = cmbDatBis->date();
    // Emptied outside the try, so after a failed query the print finds no rows and refuses instead
    // of printing the previous listing.
    m_spiele.clear();
    try {
        m_spiele = vereinsspiele::Abfragen(a);
        const QList<vereinsspiele::Spiel>& spiele = m_spiele;
        // One row for the headings and one for each game: 5 games give 6 rows. Without games the
        // grid keeps its 2 rows, the second one blank.
        if (!spiele.isEmpty()) lstAnzeige->setRowCount(1 + int(spiele.size()));
        int row = 1;
        for (const vereinsspiele::Spiel& s : spiele) {
            // The order must follow the ten columns: seven shown texts, the empty column 7, then
            // the goal numbers in 8 and 9.
            lstAnzeige->setRowTexts(row, {s.staffel, vereinsspiele::DatumText(s.datum), s.zeit,
                                          QString::number(s.spieltag), s.heim, s.ausw, s.ergebnis, QString(),
                                          QString::number(s.toreV1), QString::number(s.toreV2)});
            lstAnzeige->setCellHint(0, row, s.staffel);
            lstAnzeige->setCellHint(4, row, s.heim);
            lstAnzeige->setCellHint(5, row, s.ausw);
            ++row;
        }
    } catch (const std::exception&) {
        ui::ask(QStringLiteral("Es ist ein Fehler ausfgetreten (keine Vereine in den Stammdaten)."),
                QStringLiteral("Spiele eines Vereins"), ui::Icon::Error);
    }
    // Index 0 is the entry "alle", and an empty box counts as that too. The info line is set after
    // the catch, so it follows the controls even when the query failed.
    const bool alle = cmbStaffel->count() == 0 || cmbStaffel->currentIndex() <= 0;
    lblAnzeige->setText(
        vereinsspiele::AnzeigeText(cmbSaison->currentText(), alle ? QString() : cmbStaffel->currentText(),
                                   !m_ligenFilter.isEmpty(), m_art, cmbDatVon->text(), cmbDatBis->text()));
}

// Moves the end up to the start when the range is reversed: 10.09. to 01.09. becomes the single
// day 10.09. The start is never changed, and nothing happens while either date is invalid.
void TPBSpVerein::datumKorrigieren() {
    if (cmbDatVon->date().isValid() && cmbDatBis->date().isValid() && cmbDatBis->date() < cmbDatVon->date()) {
        // This runs inside a listing, so the change must not start another one through
        // cmbDatBisAcceptDate. The former value is put back, not false, in case a caller has
        // already muted the handlers.
        const bool still = m_still;
        m_still = true;
        cmbDatBis->setDate(cmbDatVon->date());
        m_still = still;
    }
}

// Locks or frees the controls around the league panel. btnEnde is not among them, so the window
// can still be closed while the panel is open.
void TPBSpVerein::SteuerungUmschalten(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnDruck, btnGesamt, btnHeim, btnAusw, btnAuswahl, cmbStaffel,
                                         CmbVerein, cmbDatVon, cmbDatBis, lstAnzeige})
        w->setEnabled(on);
    // A season box without seasons stays disabled.
    cmbSaison->setEnabled(on && cmbSaison->count() > 0);
    // The loop above has just enabled the plan box with the others; without seasons it must go
    // back to the state FormCreate gave it.
    if (cmbSaison->count() == 0) cmbStaffel->setEnabled(false);
}

void TPBSpVerein::cmbDatVonExit() {
    // Serves the loss of focus of both date edits and lists even if the date is unchanged.
    VereinsSpieleAbfragen();
}

void TPBSpVerein::cmbDatVonAcceptDate() {
    if (!m_still) VereinsSpieleAbfragen();
}

void TPBSpVerein::cmbDatBisAcceptDate() {
    if (!m_still) VereinsSpieleAbfragen();
}

bool TPBSpVerein::eventFilter(QObject* o, QEvent* e) {
    if (o == cmbDatVon || o == cmbDatBis) {
        // Return leads from the start date to the end date and on to the season. Moving the focus
        // makes the edit lose it, so the FocusOut branch below does the listing. The key is
        // consumed even if the season box is disabled and the focus stays.
        if (e->type() == QEvent::KeyRelease) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (o == cmbDatVon)
                    cmbDatBis->setFocus();
                else if (cmbSaison->isEnabled())
                    cmbSaison->setFocus();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // The edit takes its typed text in its own focus-out handler, which runs after this
            // filter: list once it has.
            QMetaObject::invokeMethod(this, &TPBSpVerein::cmbDatVonExit, Qt::QueuedConnection);
        }
    } else if (o == lstAnzeige->viewport() && e->type() == QEvent::MouseMove) {
        lstAnzeigeMouseMove();
    }
    // Focus and mouse events are only observed above and still go on to their widgets.
    return ui::Window::eventFilter(o, e);
}

void TPBSpVerein::btnAuswahlClick() {
    m_ligenFilter.clear();
    m_ligenNummern.clear();
    // Back to "alle", since Abfragen would let a chosen plan override the league filter.
    // cmbStaffelClick is not called, so the club box keeps its list and the selected club whose
    // leagues are offered.
    if (cmbStaffel->count() > 0) cmbStaffel->setCurrentIndex(0);
    // Season and club must not change while the panel shows the leagues belonging to them.
    SteuerungUmschalten(false);
    G->clearCells();
    G->setCell(1, 0, QStringLiteral("Liga / Pokal"));
    const QList<vereinsspiele::Eintrag> ligen = vereinsspiele::LigenDesVereins(
        cmbSaison->currentText(), CmbVerein->count() > 0 ? CmbVerein->Actual().toInt() : 0);
    // At least one row stays below the heading: no leagues give 2 rows, 3 leagues give 4. The
    // blank row has no number in column 0, by which GClick and the evaluation skip it.
    G->setRowCount(1 + qMax(1, int(ligen.size())));
    int row = 1;
    for (const vereinsspiele::Eintrag& e : ligen) {
        G->setCell(0, row, QString::number(e.nummer));
        G->setCell(1, row, e.text);
        ++row;
    }
    // White is the unmarked state, so the panel opens with no league chosen.
    for (int r = 1; r < G->rowCount(); ++r)
        G->setRowColor(r, QColor(Qt::white));
    lblLigenSaison->setText(QStringLiteral("Spielzeit ") + cmbSaison->currentText());
    PnlLigen->show();
    PnlLigen->raise();
}

void TPBSpVerein::GClick(int, int row) {
    // Ignores the heading and the blank row. The column does not matter: a click anywhere in a row
    // toggles it.
    if (row < 1 || G->cell(0, row).isEmpty()) return;
    const bool markiert = G->cellColor(1, row) == kMarkiert;
    G->setRowColor(row, markiert ? QColor(Qt::white) : kMarkiert);
}

// Turns the marked rows into a filter for one listing. With leagues 12 and 15 marked,
// m_ligenNummern is 12 and 15 and m_ligenFilter is "12, 15", so the query is limited to those two
// plans. With none marked the filter stays empty and all the club's leagues are listed.
void TPBSpVerein::btnPlatzVorschlagClick() {
    QStringList nummern;
    m_ligenNummern.clear();
    for (int r = 1; r < G->rowCount(); ++r)
        if (!G->cell(0, r).isEmpty() && G->cellColor(1, r) == kMarkiert) {
            nummern << G->cell(0, r);
            m_ligenNummern << G->cell(0, r).toInt();
        }
    m_ligenFilter = nummern.join(QStringLiteral(", "));
    VereinsSpieleAbfragen();
    // Cleared only after the listing has read them. The next listing, for instance after a change
    // to away games, covers all leagues again.
    m_ligenFilter.clear();
    m_ligenNummern.clear();
    SteuerungUmschalten(true);
    PnlLigen->hide();
}

// Closes the panel without a new listing; the marks are dropped and the grid stays as it was.
void TPBSpVerein::LMDShapeButton1Click() {
    m_ligenFilter.clear();
    m_ligenNummern.clear();
    SteuerungUmschalten(true);
    PnlLigen->hide();
}

void TPBSpVerein::lstAnzeigeMouseMove() {
    // The colour is set through ui and not on the grid; btnEndeClick puts the usual one back.
    ui::setHintColor(QColor(Qt::yellow));
}

void TPBSpVerein::btnDruckClick() {
    // Prints the games kept from the last listing, not the grid's cells, with the info line as it
    // stands on screen. The result needs no handling here, as Drucken shows its own message when
    // it refuses.
    vereinsspiele::Drucken(ui::asker(), vereinsspiele::DruckZeilen(m_spiele), lblAnzeige->text(), m_art,
                           CmbVerein->currentText(), this);
}

void TPBSpVerein::btnEndeClick() {
    ui::setHintColor(ui::color(ui::clInfoBk));
    close();
}
