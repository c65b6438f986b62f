/*
 * Shows one cup round for pairing and turns clicks into calls on the PlanerLogik member, which
 * holds the games, the current cell and the pool. Nearly every handler follows the same path: call
 * the logic, then let anzeigen() rebuild grid, pool list and title from it, so the widgets never
 * hold state of their own that must be merged back. The round is taken from the caller's int at
 * construction and written back there when a close is accepted. Closing also stores, and a store
 * that met foreign changes keeps the window open.
 */
#include "cup/planner/planner_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "cup/round_panel.h"
#include "platform/ui/ui.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/list_box.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// aktRunde may be null; otherwise the pointer is kept and written again in FormCloseQuery, so the
// int must outlive the window.
TPokalPlanen::TPokalPlanen(int* aktRunde, QWidget* parent) : ui::Window(parent), m_aktRunde(aktRunde) {
    // Set before Oeffnen(): without an asker the logic shows nothing and takes each question as
    // closed without a choice.
    m_logik.setFragen(ui::asker());
    setWindowTitle(QStringLiteral("Pokalrunde planen"));
    setMinimumSize(760, 560);
    resize(760, 560);
    ui::setBackground(this, ui::kWindowColour);
    setHilfeKontext(this, 19);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 0, 8, 4);
    menu = new QMenuBar(this);
    lay->setMenuBar(menu);
    QMenu* datei = menu->addMenu(QStringLiteral("&Datei"));
    connect(datei->addAction(QStringLiteral("&beenden")), &QAction::triggered, this,
            &TPokalPlanen::btnEndeClick);

    Label1 = new QLabel(this);
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    Label1->setFont(f);
    lay->addWidget(Label1);

    auto* mitte = new QHBoxLayout;
    Grid = new QTableWidget(this);
    Grid->setColumnCount(3);
    Grid->setHorizontalHeaderLabels(
        {QStringLiteral("Nr."), QStringLiteral("Heim"), QStringLiteral("Auswärts")});
    Grid->setColumnWidth(0, 30);
    Grid->setColumnWidth(1, 200);
    Grid->setColumnWidth(2, 200);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(22);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setMinimumWidth(436);
    ui::setHint(Grid, QStringLiteral("|Verein löschen mit Doppelklick"));
    mitte->addWidget(Grid);
    VereinListe = new widgets::ListBox(this);
    // The two sections of width 0 carry numbers the user doesn't see. Their order must match the
    // fields that anzeigen() joins with semicolons.
    VereinListe->setSections({{QStringLiteral("noch im Wettbewerb"), 220},
                              {QStringLiteral("StaffNr"), 0},
                              {QStringLiteral("StammNr"), 0}});
    ui::setHint(VereinListe, QStringLiteral("|Verein übernehmen mit Mausklick"));
    mitte->addWidget(VereinListe, 1);
    lay->addLayout(mitte, 1);
    lay->addSpacing(86); // room for the round panel

    auto* knoepfe = new QHBoxLayout;
    btnSpeichern = new QPushButton(ui::buttonIcon(ui::pic::Speichern), QStringLiteral("speichern"), this);
    btnHilfe = new QPushButton(ui::buttonIcon(ui::pic::Hilfe), QStringLiteral("Hilfe"), this);
    btnEnde = new QPushButton(ui::buttonIcon(ui::pic::Beenden), QStringLiteral("beenden"), this);
    knoepfe->addStretch();
    for (QPushButton* b : {btnSpeichern, btnHilfe, btnEnde})
        knoepfe->addWidget(b);
    lay->addLayout(knoepfe);
    statusBar();
    // The day written out: the short German day name carries a point of its own ("Do.").
    datumPanel = new QLabel(QLocale(QLocale::German, QLocale::Germany)
                                .toString(QDate::currentDate(), QStringLiteral("dddd, dd.MM.yyyy")),
                            this);
    statusBar()->addPermanentWidget(datumPanel);

    // btnSpeichern is passed in, so the button row has to be built before this call. The panel is
    // 66 high and is not added to the layout, hence the spacing of 86 reserved above the buttons.
    const pokal::RundenRahmen rahmen = pokal::rundenRahmen(this, QRect(10, 420, 300, 66), btnSpeichern);
    Panel1 = rahmen.rahmen;
    Panel2 = rahmen.titel;
    m_runden = rahmen.runden;
    btnErsterTag = m_runden->erste;
    btnTagZurueck = m_runden->zurueck;
    cbSpieltag = m_runden->auswahl;
    btnTagVor = m_runden->vor;
    btnLetzterTag = m_runden->letzte;
    Panel1->raise();

    connect(VereinListe, &widgets::ListBox::entryClicked, this, &TPokalPlanen::VereinListeClick);
    // The cell arguments are dropped because the first press of the double-click has already made
    // that cell current, and the handler below has told the logic.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { GridDblClick(); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
        // While anzeigen() refills the table, the current cell can move by itself; passing that on
        // would overwrite the logic's cell before it is restored.
        if (!m_fuellen) m_logik.setAktuelleZelle(r, c);
    });
    connect(btnSpeichern, &QPushButton::clicked, this, &TPokalPlanen::btnSpeichernClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TPokalPlanen::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TPokalPlanen::btnEndeClick);
    connect(m_runden, &pokal::RundenPanel::rundeGewaehlt, this, &TPokalPlanen::cbSpieltagChange);
    connect(m_runden, &pokal::RundenPanel::ersteGewaehlt, this, &TPokalPlanen::btnErsterTagClick);
    connect(m_runden, &pokal::RundenPanel::zurueckGewaehlt, this, &TPokalPlanen::btnTagZurueckClick);
    connect(m_runden, &pokal::RundenPanel::vorGewaehlt, this, &TPokalPlanen::btnTagVorClick);
    connect(m_runden, &pokal::RundenPanel::letzteGewaehlt, this, &TPokalPlanen::btnLetzterTagClick);

    // Must precede rundenZahl(), which is the size of the rounds vector less one and would give -1
    // while that is still empty.
    m_logik.Oeffnen(m_aktRunde ? *m_aktRunde : 1);
    m_runden->setRundenZahl(m_logik.rundenZahl());
    anzeigen();
}

// Rebuilds everything, since one action can change the round, the current cell, the slots and the
// pool together. m_fuellen must be true throughout and false again at the end, or later cell
// changes by the user would be ignored.
void TPokalPlanen::anzeigen() {
    m_fuellen = true;
    Label1->setText(m_logik.titel());
    m_runden->zeigen(m_logik.aktRunde());
    const auto& zeilen = m_logik.zeilen();
    Grid->clearContents();
    Grid->setRowCount(int(zeilen.size()));
    for (int i = 0; i < zeilen.size(); ++i) {
        const pokal::PlanZeile& z = zeilen[i];
        const QString texte[3] = {QString::number(z.SpielNr), z.Slot[0], z.Slot[1]};
        for (int c = 0; c < 3; ++c) {
            auto* it = new QTableWidgetItem(texte[c]);
            it->setBackground(ui::color(ui::kWindowColour));
            // Only the two slots of a decided game turn red; the game number stays black.
            it->setForeground(ui::color(z.Rot && c > 0 ? ui::clRed : ui::clBlack));
            if (c > 0) it->setToolTip(texte[c]);
            if (c == 0) it->setTextAlignment(Qt::AlignCenter);
            Grid->setItem(i, c, it);
        }
    }
    VereinListe->clearItems();
    for (const pokal::PoolZeile& p : m_logik.pool())
        VereinListe->addItem(QStringLiteral("%1;%2;%3").arg(p.Text).arg(p.StaffNr).arg(p.StammNr));
    // Puts the cursor where the logic has it, so the next pool click fills the slot the user sees
    // marked.
    if (!zeilen.isEmpty()) Grid->setCurrentCell(m_logik.zeile(), m_logik.spalte());
    m_fuellen = false;
}

// linie counts pool lines as last drawn. The redraw afterwards keeps list and pool in step, so the
// next click's index fits again.
void TPokalPlanen::VereinListeClick(int linie) {
    m_logik.VereinListeClick(linie);
    anzeigen();
}

void TPokalPlanen::GridDblClick() {
    m_logik.GridDblClick();
    anzeigen();
}

void TPokalPlanen::btnSpeichernClick() {
    const bool ok = m_logik.btnSpeichernClick();
    // Redrawn on failure too, because the logic then holds the games as stored now; only the
    // success message is skipped.
    anzeigen();
    if (!ok) return;
    const int r = m_logik.aktRunde();
    // Rounds are numbered from 1 and index the vector directly, so with 4 rounds it has 5 entries
    // and 1 to 4 are valid. Outside that range the name stays empty and the message omits the
    // brackets.
    const QString name = r >= 1 && r <= m_logik.rundenZahl() ? m_logik.runden()[r].Name : QString();
    statusBar()->showMessage(
        QStringLiteral("Die Paarungen der %1. Runde%2 wurden gespeichert.")
            .arg(r)
            .arg(name.isEmpty() ? QString() : QStringLiteral(" (") + name + QStringLiteral(")")));
}

void TPokalPlanen::cbSpieltagChange() {
    // The box counts from 0, the rounds from 1: index 2 selects round 3.
    m_logik.RundeWaehlen(cbSpieltag->currentIndex() + 1);
    anzeigen();
}

void TPokalPlanen::btnErsterTagClick() {
    m_logik.ErsteRunde();
    anzeigen();
}
void TPokalPlanen::btnTagZurueckClick() {
    m_logik.TagZurueck();
    anzeigen();
}
void TPokalPlanen::btnTagVorClick() {
    m_logik.TagVor();
    anzeigen();
}
void TPokalPlanen::btnLetzterTagClick() {
    m_logik.LetzteRunde();
    anzeigen();
}

void TPokalPlanen::btnHilfeClick() {
    // The same number as the help context set in the constructor; change both together.
    HilfeAnzeigen(19);
}

void TPokalPlanen::btnEndeClick() {
    close();
}

// Stores without asking whether to save. The caller's round is updated only once the store
// succeeded, so a refused close leaves it untouched.
bool TPokalPlanen::FormCloseQuery() {
    // Games another copy changed are shown as stored now: the user may pair again.
    if (!m_logik.btnSpeichernClick()) {
        anzeigen();
        return false;
    }
    if (m_aktRunde) *m_aktRunde = m_logik.aktRunde();
    return true;
}
