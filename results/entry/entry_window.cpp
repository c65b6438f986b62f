/*
 * Runs the window in which match results are typed, stored and turned into league tables, one
 * match day at a time. StaffelInitialisieren builds a pool of row widgets for the loaded league,
 * and SpieltagAnzeigen fills them from the stored games. Key and change handlers then edit the
 * rows and raise the pending flags in m_sitzung. Saving goes the other way: zeilenBoxen reads the
 * widgets back, m_sitzung stores or computes, and gespeichertZeigen shows what was stored.
 * Changing the day, the league or the visible columns redraws the rows, so pending input is stored
 * or settled first.
 */
#include "results/entry/entry_window.h"

#include "core/competition/competition_loader.h"
#include "core/competition/loaded_competition.h"
#include "core/competition/plan_lists.h"
#include "core/competition/result_marks.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/ui/drag.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/labels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPalette>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ergebnis;

namespace ergebnis {

// Filters a key for the four score boxes: backspace (code 8), digits and the letters a, v and x in
// either case pass, and a null QChar stands for a refused key. The letter comes back as typed;
// FormatEdit1KeyPress lowers its case and turns it into a whole entry.
QChar EingabeTestHeim(QChar c) {
    if (c == QChar(8) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return c;
    if (QStringLiteral("AVXavx").contains(c)) return c;
    return QChar();
}

// Filter for the attendance box, with the same null result for a refused key. The range is
// compared by hand, so ASCII digits pass while other Unicode digits, which QChar::isDigit would
// accept, do not.
QChar ZuschTest(QChar c) {
    if (c == QChar(8) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return c;
    return QChar();
}

} // namespace ergebnis

namespace {

// Row pitch in pixels and the number of rows in view. Row placement, scrolling and the height of
// the visible frame derive from these two: 12 * 24 = 288 pixels.
constexpr int kZeilenHoehe = 24;
constexpr int kSichtbar = 12;

// Paints either kind of row field. The widget class is found at run time; a widget that is neither
// Edit nor Panel is left as it is.
void feldFaerben(QWidget* w, ui::TColor c) {
    if (auto* e = qobject_cast<widgets::Edit*>(w))
        e->setColor(ui::color(c));
    else if (auto* p = qobject_cast<widgets::Panel*>(w))
        p->setColor(ui::color(c));
}

// The colour of a row's panels doubles as its state: clInfoBk for a row with a game, clAqua for
// the marked one, clSilver for a row unused on this day. SpieltagAnzeigen and Markieren decide by
// this test, so painting a panel in another colour changes how its row behaves.
bool hatFarbe(const widgets::Panel* p, ui::TColor c) {
    return p->color() == ui::color(c);
}

} // namespace

// Builds the window in code, hooks the session's questions and messages to dialogs, and calls
// FormCreate last, because that fills the widgets and uses the session prepared before it.
TStartErgTab::TStartErgTab(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 34);
    setWindowTitle(QStringLiteral("ZELTRA 6 - Ergebnisse und Tabellen"));
    setMinimumSize(800, 579);
    resize(800, 579);
    setEnterMovesFocus(true);
    ui::setBackground(this, ui::kWindowColour);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 0, 6, 6);
    lay->setSpacing(4);

    // Menu and toolbar share their handlers.
    menu = new QMenuBar(this);
    lay->setMenuBar(menu);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(1); // the closed panel "Liga wählen" stays right of the last button
    btnSpeichern = ui::pictureButton(this, ui::pic::Speichern, QStringLiteral("Ergebnisse speichern"));
    btnDrucken = ui::pictureButton(this, ui::pic::ErgebnisseDrucken, QStringLiteral("drucken"));
    btnTabelleBerechnen =
        ui::pictureButton(this, ui::pic::Aktualisieren, QStringLiteral("Tabelle berechnen"));
    btnAlleTabellenBerechnen =
        ui::pictureButton(this, ui::pic::Auswerten, QStringLiteral("alle Tabellen neu berechnen"));
    btnTabelleAnzeigen = ui::pictureButton(this, ui::pic::Tabelle, QStringLiteral("Tabelle anzeigen"));
    btnRestprogramm = ui::pictureButton(this, ui::pic::SpielplanBearbeiten, QStringLiteral("Restprogramm"));
    btnWertung = ui::pictureButton(this, ui::pic::Fairplay, QStringLiteral("Spielwertung erfassen"));
    btnAbzug = ui::pictureButton(this, ui::pic::Loeschen, QStringLiteral("Punktabzug erfassen"));
    btnZuschStat = ui::pictureButton(this, ui::pic::Spielermeldeliste, QStringLiteral("Zuschauerstatistik"));
    btnMatrix = ui::pictureButton(this, ui::pic::Ergebnisdienst, QStringLiteral("Ergebnismatrix"));
    btnEntwick = ui::pictureButton(this, ui::pic::Grafik, QStringLiteral("Tabellenentwicklung"));
    btnSerien = ui::pictureButton(this, ui::pic::SonstigeSpiele, QStringLiteral("Serien eines Vereins"));
    btnBericht =
        ui::pictureButton(this, ui::pic::Spielberichte, QStringLiteral("Spielbericht für markiertes Spiel"));
    btnLigaStat = ui::pictureButton(this, ui::pic::Spielerstatistik, QStringLiteral("Liga-Statistik"));
    btnVereinStat = ui::pictureButton(this, ui::pic::Ranglisten, QStringLiteral("Verein-Statistik"));
    btnHilfe = ui::pictureButton(this, ui::pic::Hilfe, QStringLiteral("Hilfe"));
    btnEnde = ui::pictureButton(this, ui::pic::Beenden, QStringLiteral("beenden"));
    // One table pairs a button with its handler, and the order of the entries is the order on the
    // toolbar. A button missing here would be neither laid out nor connected.
    const QList<QPair<QToolButton*, void (TStartErgTab::*)()>> knoepfe = {
        {btnSpeichern, &TStartErgTab::btnSpeichernClick},
        {btnDrucken, &TStartErgTab::btnDruckenClick},
        {btnTabelleBerechnen, &TStartErgTab::btnTabelleBerechnenClick},
        {btnAlleTabellenBerechnen, &TStartErgTab::btnAlleTabellenBerechnenClick},
        {btnTabelleAnzeigen, &TStartErgTab::btnTabelleAnzeigenClick},
        {btnRestprogramm, &TStartErgTab::btnRestprogrammClick},
        {btnWertung, &TStartErgTab::btnWertungClick},
        {btnAbzug, &TStartErgTab::btnAbzugClick},
        {btnZuschStat, &TStartErgTab::btnZuschStatClick},
        {btnMatrix, &TStartErgTab::btnMatrixClick},
        {btnEntwick, &TStartErgTab::btnEntwickClick},
        {btnSerien, &TStartErgTab::btnSerienClick},
        {btnBericht, &TStartErgTab::btnBerichtClick},
        {btnLigaStat, &TStartErgTab::btnLigaStatClick},
        {btnVereinStat, &TStartErgTab::btnVereinStatClick},
        {btnHilfe, &TStartErgTab::btnHilfeClick},
        {btnEnde, &TStartErgTab::btnEndeClick}};
    for (const auto& [b, slot] : knoepfe) {
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
    }
    bar->addStretch();
    lay->addLayout(bar);

    QMenu* datei = menu->addMenu(QStringLiteral("&Datei"));
    datei->addAction(QStringLiteral("Ergebnisse &speichern"), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                     &TStartErgTab::btnSpeichernClick);
    datei->addAction(QStringLiteral("Ergebnisse / Tabellen &drucken"), QKeySequence(Qt::CTRL | Qt::Key_D),
                     this, &TStartErgTab::btnDruckenClick);
    datei->addAction(QStringLiteral("&beenden"), this, &TStartErgTab::btnEndeClick);
    QMenu* bearbeiten = menu->addMenu(QStringLiteral("&bearbeiten"));
    bearbeiten->addAction(QStringLiteral("&aktuelle Tabelle berechnen"), this,
                          &TStartErgTab::btnTabelleBerechnenClick);
    bearbeiten->addAction(QStringLiteral("alle &Tabellen berechnen"), this,
                          &TStartErgTab::btnAlleTabellenBerechnenClick);
    bearbeiten->addAction(QStringLiteral("&Spielwertung"), this, &TStartErgTab::btnWertungClick);
    bearbeiten->addAction(QStringLiteral("&Punktabzug / Torkorrektur"), this, &TStartErgTab::btnAbzugClick);
    bearbeiten->addAction(QStringLiteral("&Ergebnismatrix"), this, &TStartErgTab::btnMatrixClick);
    bearbeiten->addAction(QStringLiteral("&Tabellenentwicklung"), this, &TStartErgTab::btnEntwickClick);
    bearbeiten->addAction(QStringLiteral("Spiel&bericht"), this, &TStartErgTab::btnBerichtClick);
    menu->addAction(QStringLiteral("&Tabellen"), this, &TStartErgTab::btnTabelleAnzeigenClick);

    // League, match day and the reminders.
    auto* kopf = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    Staffellabel = new QLabel(this);
    QFont fett = font();
    fett.setBold(true);
    fett.setPointSize(fett.pointSize() + 2);
    Staffellabel->setFont(fett);
    SptagLabel = new QLabel(this);
    SptagLabel->setFont(fett);
    links->addWidget(Staffellabel);
    links->addWidget(SptagLabel);
    kopf->addLayout(links, 1);
    auto* erinnerung = new QVBoxLayout;
    Label2 = new widgets::BlinkLabel(QStringLiteral("Ergebnisse speichern"), this);
    Label3 = new widgets::BlinkLabel(QStringLiteral("Tabellen berechnen"), this);
    QPalette rot = Label2->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    Label2->setPalette(rot);
    Label3->setPalette(rot);
    Label2->hide();
    Label3->hide();
    erinnerung->addWidget(Label2);
    erinnerung->addWidget(Label3);
    kopf->addLayout(erinnerung);
    kopf->addSpacing(200); // room for the collapsed league panel above
    lay->addLayout(kopf);

    // Column captions over the row boxes.
    auto* spalten = new QWidget(this);
    spalten->setFixedHeight(18);
    auto* endergebnis = new QLabel(QStringLiteral("Endergebnis"), spalten);
    endergebnis->move(450, 0);
    HzLabel = new QLabel(QStringLiteral("Halbzeit"), spalten);
    HzLabel->move(545, 0);
    Label5 = new QLabel(QStringLiteral("Zusatz"), spalten);
    Label5->move(642, 0);
    SRLabel = new QLabel(QStringLiteral("Zuschauer"), spalten);
    SRLabel->move(703, 0);
    // The captions start hidden because their check boxes start unchecked; the click handlers keep
    // the two in step.
    HzLabel->hide();
    Label5->hide();
    SRLabel->hide();
    lay->addWidget(spalten);

    // The rows: Panel2 moves inside Panel4, which shows 12 rows.
    Panel4 = new QWidget(this);
    Panel4->setFixedSize(788, kSichtbar * kZeilenHoehe);
    // Panel4 clips its child Panel2, so moving Panel2 up scrolls the rows. The arrow buttons
    // belong to Panel4 and therefore stay in place.
    Panel2 = new QWidget(Panel4);
    Panel2->setGeometry(0, 0, 761, kSichtbar * kZeilenHoehe);
    LMDSpeedButton1 = new QToolButton(Panel4);
    LMDSpeedButton1->setArrowType(Qt::UpArrow);
    // With auto-repeat a held button keeps emitting clicked, so the rows scroll on one by one.
    LMDSpeedButton1->setAutoRepeat(true);
    LMDSpeedButton1->setGeometry(764, 0, 22, 40);
    LMDSpeedButton2 = new QToolButton(Panel4);
    LMDSpeedButton2->setArrowType(Qt::DownArrow);
    LMDSpeedButton2->setAutoRepeat(true);
    LMDSpeedButton2->setGeometry(764, kSichtbar * kZeilenHoehe - 40, 22, 40);
    LMDSpeedButton1->hide();
    LMDSpeedButton2->hide();
    connect(LMDSpeedButton1, &QToolButton::clicked, this, &TStartErgTab::LMDSpeedButton1Click);
    connect(LMDSpeedButton2, &QToolButton::clicked, this, &TStartErgTab::LMDSpeedButton2Click);
    lay->addWidget(Panel4);

    auto* frei = new QHBoxLayout;
    frei->addWidget(new QLabel(QStringLiteral("spielfrei"), this));
    LblSpielfrei = new QLabel(this);
    frei->addWidget(LblSpielfrei, 1);
    lay->addLayout(frei);
    lay->addStretch();
    lay->addSpacing(100); // room for the day panel below
    statusBar();          // the long parts of the hints

    // The floating day panel.
    Panel1 = new QFrame(this);
    static_cast<QFrame*>(Panel1)->setFrameShape(QFrame::Panel);
    static_cast<QFrame*>(Panel1)->setFrameShadow(QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(10, 456, 560, 96); // above the status bar, which shows the hints
    auto* tagTitel = new widgets::Panel(QStringLiteral("Spieltag"), Panel1);
    tagTitel->setColor(ui::color(ui::clNavy));
    tagTitel->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    tagTitel->setGeometry(2, 2, 556, 18);
    ui::attachPanelDrag(tagTitel, Panel1);
    btnErsterSpTag = ui::pictureButton(Panel1, ui::pic::Erster, QStringLiteral("erster Spieltag"));
    btnSpTagZurueck = ui::pictureButton(Panel1, ui::pic::Zurueck, QStringLiteral("einen Spieltag zurück"));
    btnSpTagVor = ui::pictureButton(Panel1, ui::pic::Vor, QStringLiteral("einen Spieltag vor"));
    btnLetzterSpTag = ui::pictureButton(Panel1, ui::pic::Letzter, QStringLiteral("letzter Spieltag"));
    btnErsterSpTag->setGeometry(8, 26, 34, 34);
    btnSpTagZurueck->setGeometry(44, 26, 34, 34);
    SpTagCombo = new QComboBox(Panel1);
    SpTagCombo->setGeometry(84, 30, 60, 24);
    btnSpTagVor->setGeometry(150, 26, 34, 34);
    btnLetzterSpTag->setGeometry(186, 26, 34, 34);
    HzOpt = new QCheckBox(QStringLiteral("Halbzeitergebnisse"), Panel1);
    HzOpt->setGeometry(240, 24, 200, 22);
    chkZusatz = new QCheckBox(QStringLiteral("Zusatz"), Panel1);
    chkZusatz->setGeometry(240, 46, 200, 22);
    chkZuschauer = new QCheckBox(QStringLiteral("Zuschauer"), Panel1);
    chkZuschauer->setGeometry(240, 68, 200, 22);
    for (QCheckBox* c : {HzOpt, chkZusatz, chkZuschauer})
        c->adjustSize();
    connect(btnErsterSpTag, &QToolButton::clicked, this, &TStartErgTab::btnErsterSpTagClick);
    connect(btnSpTagZurueck, &QToolButton::clicked, this, &TStartErgTab::btnSpTagZurueckClick);
    connect(btnSpTagVor, &QToolButton::clicked, this, &TStartErgTab::btnSpTagVorClick);
    connect(btnLetzterSpTag, &QToolButton::clicked, this, &TStartErgTab::btnLetzterSpTagClick);
    // activated fires when the user picks an entry, not on setCurrentIndex. The calls in
    // StaffelInitialisieren and spieltagWechseln therefore do not come back as another change of
    // day.
    connect(SpTagCombo, &QComboBox::activated, this, &TStartErgTab::SpTagComboChange);
    connect(HzOpt, &QCheckBox::clicked, this, &TStartErgTab::HzOptClick);
    connect(chkZusatz, &QCheckBox::clicked, this, &TStartErgTab::chkZusatzClick);
    connect(chkZuschauer, &QCheckBox::clicked, this, &TStartErgTab::chkZuschauerClick);
    Panel1->raise();
    ui::keepAbove(Panel1, statusBar());

    // The floating league panel.
    auto* liga = new QFrame(this);
    liga->setFrameShape(QFrame::Panel);
    liga->setFrameShadow(QFrame::Raised);
    liga->setAutoFillBackground(true);
    PnlLigaWaehlen = liga;
    auto* ligaTitel = new widgets::Panel(QStringLiteral("  Liga wählen"), PnlLigaWaehlen);
    ligaTitel->setColor(ui::color(ui::clNavy));
    ligaTitel->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    // Wide enough for a league name of full length.
    constexpr int kLigaBreite = 215;
    ligaTitel->setGeometry(2, 2, kLigaBreite - 25, 19);
    ui::attachPanelDrag(ligaTitel, PnlLigaWaehlen);
    LMDShapeButton1 = new QToolButton(PnlLigaWaehlen);
    LMDShapeButton1->setArrowType(Qt::DownArrow);
    LMDShapeButton1->setGeometry(kLigaBreite - 22, 2, 19, 19);
    cmbSaison = new QComboBox(PnlLigaWaehlen);
    cmbSaison->setGeometry(4, 26, kLigaBreite - 8, 24);
    lstStaffel = new QListWidget(PnlLigaWaehlen);
    lstStaffel->setGeometry(4, 54, kLigaBreite - 8, 130);
    // Hidden twin of lstStaffel: row i holds the plan number of the league shown in row i. Both
    // lists must be filled and cleared together, as lstStaffelClick looks up the number by row
    // index.
    lstPlanID = new QListWidget(PnlLigaWaehlen);
    lstPlanID->hide();
    connect(LMDShapeButton1, &QToolButton::clicked, this, &TStartErgTab::LMDShapeButton1Click);
    connect(cmbSaison, &QComboBox::activated, this, &TStartErgTab::cmbSaisonClick);
    connect(lstStaffel, &QListWidget::itemClicked, this, &TStartErgTab::lstStaffelClick);
    PnlLigaWaehlen->raise();

    m_offen.setQuestion(ui::PendingEdits::unsaved(QStringLiteral("Die eingegebenen Ergebnisse")),
                        QStringLiteral("Daten speichern"));
    // An answer other than Yes goes back to the session as false.
    m_sitzung.frage = [](const QString& text) {
        return ui::ask(text, QStringLiteral("Daten speichern"), ui::Icon::Question, ui::Yes | ui::No,
                       ui::No) == ui::Yes;
    };
    m_sitzung.warnung = [](const QString& text) {
        ui::ask(text, QStringLiteral("Fehler"), ui::Icon::Warning);
    };
    // i counts from 0, as in the vector made by zeilenBoxen, while rows count from 1, so i = 3 is
    // row 4. The kind of gap selects the half-time or the final pair and heimFehlt the side: a
    // final-score gap with heimFehlt false puts the focus into toreGast of row 4. An index outside
    // the rows gives the message without a jump.
    m_sitzung.unvollstaendig = [this](int i, const ergebnis::Luecke& l, const QString& text) {
        ui::ask(text, ergebnis::kLueckeTitel, ui::Icon::Warning, ui::Ok);
        const int r = i + 1;
        if (r < 1 || r > m_n) return;
        const Zeile& z = m_zeilen[r];
        const bool halbzeit =
            l.art == ergebnis::Luecke::Halbzeit || l.art == ergebnis::Luecke::HalbzeitUeberEnde;
        widgets::ScoreEdit* box =
            halbzeit ? (l.heimFehlt ? z.hzHeim : z.hzGast) : (l.heimFehlt ? z.toreHeim : z.toreGast);
        box->setFocus();
    };
    m_offen.setPending([this] { return m_sitzung.speichernOffen; });
    m_offen.answerSaveOf(this);
    m_sitzung.anderswoGeaendert = [](const QString& text) {
        ui::ask(text, QStringLiteral("Daten speichern"), ui::Icon::Warning, ui::Ok);
    };
    m_offen.setStore([this] {
        btnSpeichernClick();
        // Games another copy changed are shown as stored now: the window stays for typing again.
        return !m_sitzung.speichernOffen && m_sitzung.anderswoMeldung().isEmpty();
    });
    // Discarding drops the pending flag and the save reminder but leaves the typed text in the
    // boxes; the redraw that follows, for example in HzOptClick, replaces it. berechnenOffen is
    // not touched.
    m_offen.setDiscard([this] {
        m_sitzung.speichernOffen = false;
        Label2->setBlinking(false);
        Label2->hide();
    });
    m_offen.watch(lstStaffel);

    FormCreate();
}

TStartErgTab::~TStartErgTab() = default;

void TStartErgTab::FormCreate() {
    // Folded size: 23 pixels show the title bar alone, since the season box starts at y = 26.
    PnlLigaWaehlen->setGeometry(570, 28, 215, 23);
    StaffelInitialisieren();
}

void TStartErgTab::firstShown() {
    // A broken plan can be found while the constructor is still filling the grid, before there is
    // a shown window to close. The flag set by fehlerMelden is acted on here, and the zero timer
    // lets the current call return before close runs.
    if (m_schliessen) QTimer::singleShot(0, this, [this] { close(); });
}

// Sets the window up for the league now held in AktPlanID, AktSpieltage and the other globals;
// used at start and after a change of league. Old rows must have been freed before, since
// ZeilenErzeugen overwrites the pointers in m_zeilen without deleting their widgets.
void TStartErgTab::StaffelInitialisieren() {
    m_markiert = 0;
    m_scroll = 1;
    m_sitzung.initialisieren();
    SpTagCombo->clear();
    for (int i = 1; i <= AktSpieltage; ++i)
        SpTagCombo->addItem(QString::number(i));
    // Days count from 1 and combo entries from 0: day 5 is entry 4.
    SpTagCombo->setCurrentIndex(m_sitzung.aktSpieltag - 1);
    Staffellabel->setText(AktStaffelname + QStringLiteral("  -  ") + AktSpielzeit);
    Panel2->hide();

    // Seasons of every competition but the other matches, the latest first.
    cmbSaison->clear();
    cmbSaison->addItems(planlisten::Spielzeiten(planlisten::Plaene::MitPokalen));
    cmbSaison->setCurrentIndex(cmbSaison->count() ? 0 : -1);
    // setCurrentIndex does not emit activated, so cmbSaisonClick is not reached and the league
    // list is filled by hand.
    StaffelnFuellen(cmbSaison->currentText());

    // Rows are made for the fullest day and reused for the others: with days of 9, 9 and 8 games
    // there are 9 rows, and on the third day row 9 is shown as unused.
    m_tage = spieltagListe(AktPlanID, AktSpieltage);
    int n = 0;
    for (const SpieltagInfo& t : m_tage)
        n = std::max(n, t.spiele);
    ZeilenErzeugen(1, n);
    SpieltagAnzeigen();
    Panel2->show();
}

// Fills the league list and its hidden twin for a season. The seasons come from MitPokalen and the
// leagues from NurLigen, so a season may yield no league; then no row is selected. Preselecting
// row 0 loads nothing, because loading hangs on itemClicked.
void TStartErgTab::StaffelnFuellen(const QString& spielzeit) {
    lstStaffel->clear();
    lstPlanID->clear();
    for (const planlisten::Eintrag& e : planlisten::Staffeln(spielzeit, planlisten::Plaene::NurLigen)) {
        lstStaffel->addItem(e.text);
        lstPlanID->addItem(QString::number(e.nummer));
    }
    if (lstStaffel->count()) {
        lstStaffel->setCurrentRow(0);
        lstPlanID->setCurrentRow(0);
    }
}

// Creates the widgets of rows first to last under Panel2. The three vectors get last + 1 elements
// so that row r sits at index r and element 0 stays unused. Handlers that need their row capture r
// by value, which ties a widget to its row for as long as it lives.
void TStartErgTab::ZeilenErzeugen(int first, int last) {
    m_n = last;
    m_zeilen.resize(last + 1);
    m_gewertet.resize(last + 1);
    m_xWertung.resize(last + 1);
    for (int r = first; r <= last; ++r) {
        Zeile& z = m_zeilen[r];
        // Row 1 starts at 0, row 4 at 3 * 24 = 72.
        const int top = (r - 1) * kZeilenHoehe;
        QFont fett = font();
        fett.setBold(true);
        auto panel = [&](int left, int width, Qt::Alignment a) {
            auto* p = new widgets::Panel(Panel2);
            p->setGeometry(left, top, width, 21);
            p->setFont(fett);
            p->setAlignment(a | Qt::AlignVCenter);
            p->setLowered(true);
            p->setTag(r);
            p->setColor(ui::color(ui::clBtnFace));
            connect(p, &widgets::Panel::clicked, this, [this, r] { Markieren(r); });
            p->show();
            return p;
        };
        // Invisible store for the game number as text. zeilenBoxen, gespeichertZeigen and
        // btnBerichtClick read it back to match the row with its game.
        z.nr = panel(1, 10, Qt::AlignHCenter);
        z.nr->hide();
        z.heim = panel(20, 200, Qt::AlignLeft);
        z.gast = panel(230, 200, Qt::AlignLeft);
        auto box = [&](int left, int width) {
            auto* e = new widgets::ScoreEdit(Panel2);
            e->setGeometry(left, top, width, 21);
            e->setFont(fett);
            e->setMaxLength(5); // room for "ausg.", "verl." and "Wert."
            e->setTag(r);
            e->setColor(ui::color(ui::clBtnFace));
            e->show();
            return e;
        };
        // Wide enough for "ausg." and "verl." in the bold font.
        z.toreHeim = box(449, 39);
        z.toreGast = box(490, 39);
        z.hzHeim = box(539, 39);
        z.hzGast = box(580, 39);
        ui::setHint(z.toreHeim,
                    QStringLiteral("|Eingabe \"a\" für \"ausgefallen\" oder \"v\" für \"verlegt\", \"X\" für "
                                   "X:0-Wertung (X:0, 0:X, X:X)"));
        // Entering the home box drives the scrolling; the other boxes of the row do not.
        connect(z.toreHeim, &widgets::Edit::entered, this, [this, r] { ZeileWeiter(r); });
        // Typing, deleting and pasting have separate hooks, but whichever route changes the text,
        // textChanged follows and FormatEdit1Change sees the result.
        for (widgets::ScoreEdit* e : {z.toreHeim, z.toreGast, z.hzHeim, z.hzGast}) {
            e->setKeyPressHandler([this, r, e](QChar& c) { FormatEdit1KeyPress(r, e, c); });
            e->setPasteRule(widgets::scorePaste());
            e->setKeyDownHandler([this, r](int& key, Qt::KeyboardModifiers) { FormatEdit1KeyDown(r, key); });
            connect(e, &QLineEdit::textChanged, this, &TStartErgTab::FormatEdit1Change);
        }
        // Connected after FormatEdit1Change and therefore called after it, when a cancelled or
        // postponed entry has already emptied the away box. The half-time boxes are left out
        // because m_xWertung depends on the final score alone.
        for (widgets::ScoreEdit* e : {z.toreHeim, z.toreGast})
            connect(e, &QLineEdit::textChanged, this, [this, r] { WertungNachBoxen(r); });
        z.zusatz = new widgets::Edit(Panel2);
        z.zusatz->setGeometry(640, top, 50, 21);
        z.zusatz->setMaxLength(10);
        z.zusatz->setTag(r);
        z.zusatz->setColor(ui::color(ui::clBtnFace));
        ui::setHint(z.zusatz, QStringLiteral("|Eingabe \"w\" für \"Wertung\""));
        z.zusatz->setKeyDownHandler([this](int&, Qt::KeyboardModifiers) { WertKeyDown(); });
        z.zusatz->setKeyPressHandler([this, r](QChar& c) { WertEingabe(r, c); });
        z.zusatz->setPasteRule(widgets::anyTextPaste());
        z.zusatz->setShortForm(QLatin1Char('w'), QStringLiteral("Wertung"));
        z.zusatz->show();
        // Made with the score box helper but given its own limit of 6 characters and its own
        // handlers. It is not tied to FormatEdit1Change, so typing an attendance does not touch
        // the scores.
        z.zuschauer = box(706, 50);
        z.zuschauer->setMaxLength(6);
        ui::setHint(z.zuschauer, QStringLiteral("|Zuschauer"));
        z.zuschauer->setKeyDownHandler([this](int&, Qt::KeyboardModifiers) { WertKeyDown(); });
        z.zuschauer->setKeyPressHandler([this](QChar& c) {
            // ZuschEingabe
            c = ZuschTest(c);
        });
        z.zuschauer->setPasteRule(widgets::digitsPaste(6));
    }
}

// Deletes the row widgets at once and resets the row state; with m_n = 0 later row loops run
// empty. It must not be called from a signal or key handler of a row widget, which would be
// destroyed during its own call. The callers are the league list and the close query.
void TStartErgTab::ZeilenFreigeben() {
    for (int r = 1; r < m_zeilen.size(); ++r) {
        const Zeile& z = m_zeilen[r];
        for (QWidget* w : std::initializer_list<QWidget*>{z.nr, z.heim, z.gast, z.toreHeim, z.toreGast,
                                                          z.hzHeim, z.hzGast, z.zusatz, z.zuschauer})
            delete w;
    }
    m_zeilen.clear();
    m_gewertet.clear();
    m_xWertung.clear();
    m_n = 0;
    m_markiert = 0;
    m_aktZeile = 0;
}

void TStartErgTab::containerTop(int top) {
    Panel2->move(0, top);
}

void TStartErgTab::fehlerMelden() {
    ui::ask(QStringLiteral(
                "In der Spielplan-Datenbank ist ein Fehler aufgetreten!\nFühren Sie eine Datensicherung "
                "durch und senden Sie diese per EMail oder Diskette zur Überprüfung an den Hersteller!"),
            QStringLiteral("Fehler in Spielplan-Datenbank"), ui::Icon::Error, ui::Ok);
    // A flag instead of a direct close: closing frees the rows, and SpieltagAnzeigen is still
    // looping over them at this point.
    m_schliessen = true;
}

// Redraws the grid for m_sitzung.aktSpieltag: header, scroll range, emptied boxes, row colours and
// locks, then the stored games in order. Unsaved text and the marking are lost, so callers store
// or settle pending input first.
void TStartErgTab::SpieltagAnzeigen() {
    // Keeps FormatEdit1Change and WertungNachBoxen quiet while the boxes are written here, since
    // setText and clear emit textChanged as typing does. It must be reset at the end, or later
    // input would be ignored by both.
    m_fuellen = true;
    const int tag = m_sitzung.aktSpieltag;
    // The list is indexed by the day number itself; a day outside it gives a default SpieltagInfo
    // instead of a read past the end.
    const SpieltagInfo info = tag >= 0 && tag < m_tage.size() ? m_tage[tag] : SpieltagInfo{};
    m_markiert = 0;
    SptagLabel->setText(info.datum.isEmpty() ? QStringLiteral("%1. Spieltag").arg(tag)
                                             : QStringLiteral("%1. Spieltag, %2").arg(tag).arg(info.datum));
    LblSpielfrei->setText(info.spielfrei);
    const QVector<GespeichertesSpiel> spiele = m_sitzung.tagLesen(tag);

    const bool scrollen = info.spiele > kSichtbar;
    // A day that needs scrolling gets the height of the whole pool: 18 rows make 18 * 24 = 432
    // pixels behind the 288 visible ones.
    Panel2->resize(761, scrollen ? m_n * kZeilenHoehe : kSichtbar * kZeilenHoehe);
    LMDSpeedButton1->setVisible(scrollen);
    LMDSpeedButton2->setVisible(scrollen);

    for (int r = 1; r <= m_n; ++r) {
        const Zeile& z = m_zeilen[r];
        for (widgets::Panel* p : {z.nr, z.heim, z.gast})
            p->clear();
        for (widgets::Edit* e : std::initializer_list<widgets::Edit*>{z.toreHeim, z.toreGast, z.hzHeim,
                                                                      z.hzGast, z.zusatz, z.zuschauer})
            e->clear();
    }
    // The optional boxes follow two switches: the check box decides whether they are seen, and a
    // row without a game keeps them silver and disabled.
    auto zusatzBox = [](widgets::Edit* e, bool an, bool spiel) {
        e->setVisible(an);
        if (!an) return;
        e->setColor(ui::color(spiel ? ui::clInfoBk : ui::clSilver));
        e->setEnabled(spiel);
    };
    for (int r = 1; r <= m_n; ++r) {
        const Zeile& z = m_zeilen[r];
        const bool spiel = r <= info.spiele;
        if (spiel) {
            // A row already in clInfoBk is skipped. Silver from a shorter day and aqua from a
            // marking fail the test and are repainted, which is also how an old marking
            // disappears. The nr panel can serve as the probe because panelsFaerben colours it
            // along with the club names.
            if (!hatFarbe(z.nr, ui::clInfoBk)) {
                for (QWidget* w :
                     std::initializer_list<QWidget*>{z.nr, z.heim, z.gast, z.toreHeim, z.toreGast}) {
                    feldFaerben(w, ui::clInfoBk);
                    w->setEnabled(true);
                }
            }
        } else {
            for (QWidget* w : std::initializer_list<QWidget*>{z.nr, z.heim, z.gast, z.toreHeim, z.toreGast}) {
                feldFaerben(w, ui::clSilver);
                w->setEnabled(false);
            }
        }
        zusatzBox(z.hzHeim, HzOpt->isChecked(), spiel);
        zusatzBox(z.hzGast, HzOpt->isChecked(), spiel);
        zusatzBox(z.zusatz, chkZusatz->isChecked(), spiel);
        zusatzBox(z.zuschauer, chkZuschauer->isChecked(), spiel);
    }

    int r = 0;
    for (const GespeichertesSpiel& s : spiele) {
        ++r;
        // A game needs a row of its own and two club numbers that lie in 1..AktVereine and inside
        // the list about to be indexed. Otherwise it is reported and skipped; r has already moved
        // on, so the games after it keep their places.
        if (r > m_n || s.Verein1 < 1 || s.Verein1 > AktVereine || s.Verein2 < 1 || s.Verein2 > AktVereine ||
            s.Verein1 >= AktVereinListe.size() || s.Verein2 >= AktVereinListe.size()) {
            fehlerMelden();
            continue;
        }
        const Zeile& z = m_zeilen[r];
        const ZeilenBoxen b = anzeigeBoxen(s);
        z.nr->setText(QString::number(s.SpielNr));
        z.heim->setText(AktVereinListe[s.Verein1].Name);
        z.gast->setText(AktVereinListe[s.Verein2].Name);
        boxenZeigen(r, b);
        // The flag goes to the session through zeilenBoxen and keeps WertungNachBoxen off the row.
        // The yellow, disabled boxes below show the same state on screen.
        m_gewertet[r] = b.gewertet ? 1 : 0;
        for (widgets::ScoreEdit* e : {z.toreHeim, z.toreGast}) {
            e->setColor(ui::color(b.gewertet ? ui::clYellow : ui::clWhite));
            e->setEnabled(!b.gewertet);
            // A ruled result is locked, yet it must stay readable: black, not the grey of a
            // disabled box, on its yellow.
            QPalette p = e->palette();
            p.setColor(QPalette::Disabled, QPalette::Text, ui::color(ui::clBlack));
            e->setPalette(p);
        }
    }
    // Rows past the last game would otherwise keep the flags of the day shown before.
    for (int i = r + 1; i <= m_n; ++i) {
        m_gewertet[i] = 0;
        m_xWertung[i] = 0;
    }
    m_scroll = 1;
    containerTop(0);
    m_fuellen = false;
    // Before the window is shown, firstShown takes over the close. The zero timer lets the running
    // handler return first; spieltagWechseln, for one, still reads m_zeilen after this call.
    if (m_schliessen && wasShown()) QTimer::singleShot(0, this, [this] { close(); });
}

// Reads the grid back for the session, row r at index r - 1. The vector has m_n entries even on a
// short day: a row without a game has an empty nr, which toInt turns into spielNr 0. halbzeit
// tells whether the half-time columns are in view.
QVector<ZeilenBoxen> TStartErgTab::zeilenBoxen() const {
    QVector<ZeilenBoxen> v;
    for (int r = 1; r <= m_n; ++r) {
        const Zeile& z = m_zeilen[r];
        ZeilenBoxen b;
        b.spielNr = z.nr->text().toInt();
        b.heim = z.toreHeim->text();
        b.gast = z.toreGast->text();
        b.hzHeim = z.hzHeim->text();
        b.hzGast = z.hzGast->text();
        b.zusatz = z.zusatz->text();
        b.zuschauer = z.zuschauer->text();
        b.gewertet = m_gewertet[r] != 0;
        b.halbzeit = HzOpt->isChecked();
        v.append(b);
    }
    return v;
}

// offen is the pending flag as it stood before the save, which can clear it: true then and false
// now means the day has just been stored. Unlike SpieltagAnzeigen this keeps the marking and the
// scroll position, and btnWertungClick relies on that when it saves and then reads m_markiert.
void TStartErgTab::gespeichertZeigen(bool offen) {
    // Once the day is stored its rows show what the tables hold (normalised scores, "Wertung", a
    // "Zusatz" kept after "Nein"); a save that failed leaves the typed rows pending.
    if (!offen || m_sitzung.speichernOffen) return;
    Label2->setBlinking(false);
    Label2->hide();
    // Keyed by game number, so a row finds its game whatever the order of the records. If a number
    // occurs twice, the first record counts. Rows without a number or without a stored game stay
    // as they are.
    QHash<int, ZeilenBoxen> gespeichert;
    for (const GespeichertesSpiel& s : spieltagLaden(AktPlanID, m_sitzung.aktSpieltag))
        if (!gespeichert.contains(s.SpielNr)) gespeichert.insert(s.SpielNr, anzeigeBoxen(s));
    m_fuellen = true;
    for (int r = 1; r <= m_n; ++r) {
        const Zeile& z = m_zeilen[r];
        const auto it = gespeichert.constFind(z.nr->text().toInt());
        if (z.nr->text().isEmpty() || it == gespeichert.cend()) continue;
        boxenZeigen(r, *it);
    }
    m_fuellen = false;
}

// The boxes of row r show a stored game, with the "Wertung" bookkeeping of its "X".
void TStartErgTab::boxenZeigen(int r, const ZeilenBoxen& b) {
    const Zeile& z = m_zeilen[r];
    z.toreHeim->setText(b.heim);
    z.toreGast->setText(b.gast);
    z.hzHeim->setText(b.hzHeim);
    z.hzGast->setText(b.hzGast);
    z.zusatz->setText(b.zusatz);
    z.zuschauer->setText(b.zuschauer);
    // Remembers that the score holds an X, so that WertungNachBoxen can react when the user
    // replaces it later. Both callers have set m_fuellen, so the setText calls above do not set it
    // off.
    m_xWertung[r] = istX(b.heim) || istX(b.gast);
}

// Without a computation the reminder stays for the next attempt.
void TStartErgTab::berechnet(bool ja) {
    if (ja) Label3->hide();
}

// Stores the shown day through the session, which reports in its result whether the standings were
// computed as well. The pending flag is copied first because gespeichertZeigen compares it with
// the state after the call.
void TStartErgTab::btnSpeichernClick() {
    QVector<ZeilenBoxen> boxen = zeilenBoxen();
    const bool offen = m_sitzung.speichernOffen;
    bool gerechnet = false;
    try {
        ui::Hourglass busy;
        gerechnet = m_sitzung.speichern(boxen);
    } catch (...) {
        // The results may be stored although their standings failed.
        gespeichertZeigen(offen);
        // Passed on to the caller, so berechnet is skipped and the reminder to compute the tables
        // stays.
        throw;
    }
    gespeichertZeigen(offen);
    berechnet(gerechnet);
}

// Gate for actions that leave the shown day or need it stored. False means that input is still
// pending after the attempt, or that the session holds a message about games changed elsewhere;
// the caller then stays where it is.
bool TStartErgTab::speichernWennOffen() {
    if (m_sitzung.speichernOffen) btnSpeichernClick();
    return !m_sitzung.speichernOffen && m_sitzung.anderswoMeldung().isEmpty();
}

// Same sequence as btnSpeichernClick, with tabelleBerechnen as the session call.
// btnTabelleAnzeigenClick and btnEndeClick test speichernOffen afterwards to learn whether the
// input was stored.
void TStartErgTab::btnTabelleBerechnenClick() {
    ui::Hourglass busy;
    QVector<ZeilenBoxen> boxen = zeilenBoxen();
    const bool offen = m_sitzung.speichernOffen;
    bool gerechnet = false;
    try {
        gerechnet = m_sitzung.tabelleBerechnen(boxen);
    } catch (...) {
        gespeichertZeigen(offen);
        throw;
    }
    gespeichertZeigen(offen);
    berechnet(gerechnet);
}

void TStartErgTab::btnAlleTabellenBerechnenClick() {
    ui::Hourglass busy;
    // abDemErstenBerechnen gets no boxes, so typed results have to be stored before it can count
    // them.
    if (!speichernWennOffen()) return;
    m_sitzung.abDemErstenBerechnen();
    berechnet(true);
}

void TStartErgTab::btnTabelleAnzeigenClick() {
    btnTabelleBerechnenClick();
    // If the day could not be stored, the table would not match the rows on screen, so it is not
    // opened.
    if (m_sitzung.speichernOffen) return;
    ui::runWindow(QStringLiteral("TErgTabTab"), this);
}

void TStartErgTab::btnDruckenClick() {
    ui::runWindow(QStringLiteral("TErgTabDruck"), this);
}
void TStartErgTab::btnRestprogrammClick() {
    ui::runWindow(QStringLiteral("TErgTabRest"), this);
}
void TStartErgTab::btnMatrixClick() {
    ui::runWindow(QStringLiteral("TErgTabMatrix"), this);
}
void TStartErgTab::btnEntwickClick() {
    ui::runWindow(QStringLiteral("TErgTabEntwick"), this);
}
void TStartErgTab::btnSerienClick() {
    ui::runWindow(QStringLiteral("TErgTabSerien"), this);
}
void TStartErgTab::btnLigaStatClick() {
    ui::runWindow(QStringLiteral("TErgTabLigaStat"), this);
}
void TStartErgTab::btnVereinStatClick() {
    ui::runWindow(QStringLiteral("TErgTabVereinStat"), this);
}
void TStartErgTab::btnHilfeClick() {
    HilfeAnzeigen(34);
}

void TStartErgTab::btnZuschStatClick() {
    // Typed attendance figures are stored before the statistics open; if that fails, the window
    // does not open.
    if (!speichernWennOffen()) return;
    ui::runWindow(QStringLiteral("TErgTabZusch"), this);
}

// The save comes first and leaves m_markiert alone; then a marked game is required, and one whose
// score has no X. An X score is a ruling typed into the boxes, and the dialog's kind is not put on
// top of it. If the dialog returns false, nothing is recomputed.
void TStartErgTab::btnWertungClick() {
    if (!speichernWennOffen()) return;
    if (!m_markiert) {
        ui::message(QStringLiteral("Markieren Sie ein Spiel!"));
        return;
    }
    const Zeile& z = m_zeilen[m_markiert];
    if (istX(z.toreHeim->text()) || istX(z.toreGast->text())) {
        ui::ask(QStringLiteral(
                    "Für dieses Spiel wurde eine X : 0 - Spielwertung erfasst.\nLöschen Sie zunächst das "
                    "erfasste Ergebnis um eine Spielwertung erfassen zu können."),
                QStringLiteral("Spielwertungen"), ui::Icon::Warning, ui::Ok);
        return;
    }
    if (!ui::runWindow(QStringLiteral("TErgTabWertung"), this)) return;
    {
        ui::Hourglass busy;
        m_sitzung.abDemErstenBerechnen();
    }
    berechnet(true);
    // A ruling changes the colour and the lock of a row, which gespeichertZeigen does not redraw,
    // so the day is shown afresh. This also drops the marking.
    SpieltagAnzeigen();
}

void TStartErgTab::btnAbzugClick() {
    // The tables are recomputed when the dialog returns true. The grid stays as it is, because no
    // box of a row shows a deduction.
    if (!ui::runWindow(QStringLiteral("TErgTabAbzug"), this)) return;
    {
        ui::Hourglass busy;
        m_sitzung.abDemErstenBerechnen();
    }
    berechnet(true);
}

void TStartErgTab::btnBerichtClick() {
    if (!m_markiert) {
        ui::message(QStringLiteral("Markieren Sie ein Spiel!"));
        return;
    }
    const Zeile& z = m_zeilen[m_markiert];
    if (z.toreHeim->text().isEmpty() && z.toreGast->text().isEmpty()) {
        ui::message(
            QStringLiteral("Für dieses Spiel wurde noch kein Ergebnis erfaßt.\n\nDer Spielbericht kann nicht "
                           "aufgerufen werden."));
        return;
    }
    // Without the match report nothing is saved for it, and no recomputation is left pending.
    if (!ui::windowFactory(QStringLiteral("TBerichtStart1"))) {
        ui::runWindow(QStringLiteral("TBerichtStart1"), this);
        return;
    }
    const int spielNr = z.nr->text().toInt();
    Label3->setBlinking(true);
    // Raised by hand so that the day counts as pending even if nothing was typed. If the flag is
    // still set after the save, the save did not go through and the report is not opened.
    m_sitzung.speichernOffen = true;
    btnSpeichernClick();
    if (m_sitzung.speichernOffen) return;
    // The game is handed over in globals, which have to be filled before the window starts.
    BerichtDirekt = true;
    BerichtPlanID = AktPlanID;
    BerichtSpielNr = spielNr;
    ui::runWindow(QStringLiteral("TBerichtStart1"), this);
}

void TStartErgTab::btnEndeClick() {
    btnTabelleBerechnenClick();
    // Unsaved input keeps the window open; otherwise close leads on to FormCloseQuery, which frees
    // the rows.
    if (m_sitzung.speichernOffen) return;
    close();
}

// ---- Match-day navigation ----------------------------------------------------------------

void TStartErgTab::spieltagWechseln(int tag) {
    // Set before the redraw, because SpieltagAnzeigen takes the day from the session. Callers pass
    // a day within 1..AktSpieltage and have stored the day being left.
    m_sitzung.aktSpieltag = tag;
    SpTagCombo->setCurrentIndex(tag - 1);
    SpieltagAnzeigen();
    // Row 1 is disabled when it has no game or its result is ruled; the focus then stays where it
    // is.
    if (m_n >= 1 && m_zeilen[1].toreHeim->isEnabled()) m_zeilen[1].toreHeim->setFocus();
}

void TStartErgTab::btnErsterSpTagClick() {
    // The save stands first in the condition, so pressing the button on day 1 still stores pending
    // input although the day does not change. The other three buttons keep the same order.
    if (speichernWennOffen() && m_sitzung.aktSpieltag >= 2) spieltagWechseln(1);
}

void TStartErgTab::btnSpTagZurueckClick() {
    if (speichernWennOffen() && m_sitzung.aktSpieltag >= 2) spieltagWechseln(m_sitzung.aktSpieltag - 1);
}

void TStartErgTab::btnSpTagVorClick() {
    if (speichernWennOffen() && m_sitzung.aktSpieltag < AktSpieltage)
        spieltagWechseln(m_sitzung.aktSpieltag + 1);
}

void TStartErgTab::btnLetzterSpTagClick() {
    if (speichernWennOffen() && m_sitzung.aktSpieltag < AktSpieltage) spieltagWechseln(AktSpieltage);
}

void TStartErgTab::SpTagComboChange() {
    // Index -1 means no entry is chosen and would otherwise lead to day 0.
    if (SpTagCombo->currentIndex() < 0) return;
    // Stored first, as the buttons do: a day left by the box keeps what was typed on it. The
    // shown rows and the current day are still those of the day being left.
    if (!speichernWennOffen()) {
        // A day that cannot be stored stays shown, and the box with it.
        SpTagCombo->setCurrentIndex(m_sitzung.aktSpieltag - 1);
        return;
    }
    spieltagWechseln(SpTagCombo->currentIndex() + 1);
}

// ---- Leagues -------------------------------------------------------------------------------

void TStartErgTab::lstStaffelClick() {
    const int i = lstStaffel->currentRow();
    if (i < 0 || i >= lstPlanID->count()) return;
    // Settled while the rows holding the typed results still exist; a refusal keeps the current
    // league.
    if (!m_offen.settle(lstStaffel)) return;
    lstPlanID->setCurrentRow(i);
    const int plan = lstPlanID->item(i)->text().toInt();
    // The old rows still stand here, so a failed load just returns. After it the order is fixed:
    // the rows are freed, the clubs are loaded, which SpieltagAnzeigen needs for names and range
    // checks, and StaffelInitialisieren builds the new grid last.
    if (!StaffelLaden(plan, {.staffeltypNurLiga = true})) return;
    ZeilenFreigeben();
    StaffelVereineLaden();
    PnlLigaWaehlen->resize(PnlLigaWaehlen->width(), 23);
    StaffelInitialisieren();
}

void TStartErgTab::cmbSaisonClick() {
    StaffelnFuellen(cmbSaison->currentText());
}

void TStartErgTab::LMDShapeButton1Click() {
    // Toggles between folded (23) and open (189); 50 is just a dividing line between the two
    // heights. The league list ends at 54 + 130 = 184, so the open panel shows it in full.
    PnlLigaWaehlen->resize(PnlLigaWaehlen->width(), PnlLigaWaehlen->height() >= 50 ? 23 : 189);
    LMDShapeButton1->setArrowType(PnlLigaWaehlen->height() >= 50 ? Qt::UpArrow : Qt::DownArrow);
}

// ---- Rows ----------------------------------------------------------------------------------

void TStartErgTab::panelsFaerben(int r, qint64 f) {
    const Zeile& z = m_zeilen[r];
    for (widgets::Panel* p : {z.nr, z.heim, z.gast})
        p->setColor(ui::color(f));
}

void TStartErgTab::Markieren(int r) {
    if (r < 1 || r > m_n) return;
    const Zeile& z = m_zeilen[r];
    // Rows without a game of the day (silver) cannot be marked.
    if (!hatFarbe(z.heim, ui::clInfoBk) && !hatFarbe(z.heim, ui::clAqua)) return;
    // At most one row is marked. A click marks a row, a click on another row moves the marking,
    // and a second click on the marked row removes it. With row 3 marked, a click on row 5 paints
    // 5 aqua and 3 back to clInfoBk and sets m_markiert to 5.
    if (m_markiert == 0) {
        panelsFaerben(r, ui::clAqua);
        m_markiert = r;
    } else if (m_markiert != r) {
        panelsFaerben(r, ui::clAqua);
        panelsFaerben(m_markiert, ui::clInfoBk);
        m_markiert = r;
    } else if (!hatFarbe(z.heim, ui::clInfoBk)) {
        panelsFaerben(r, ui::clInfoBk);
        m_markiert = 0;
    } else {
        // The row counts as marked but does not have the colour; it is painted again and stays
        // marked.
        panelsFaerben(r, ui::clAqua);
    }
}

void TStartErgTab::ZeileWeiter(int r) {
    // Remembered because FormatEdit1Change gets no row number and works on m_aktZeile.
    m_aktZeile = r;
    // Rows 1 to 11 bring the grid back to the top. From row 12 on, entering a row shifts the grid
    // up by one, except at the last row: with 18 rows, going through 12 to 17 shifts it 6 times,
    // to y = -144 and m_scroll = -5, and rows 7 to 18 are in view.
    if (r < kSichtbar) {
        containerTop(0);
        m_scroll = 1;
    } else if (r > kSichtbar - 1 && r < m_n) {
        containerTop(Panel2->y() - kZeilenHoehe);
        --m_scroll;
    }
}

void TStartErgTab::LMDSpeedButton1Click() {
    // m_scroll is 1 at the top and falls by one for a row scrolled off, so the y of Panel2 equals
    // (m_scroll - 1) * kZeilenHoehe. Code that moves Panel2 has to change both. A value below 1
    // means that rows are hidden above.
    if (m_scroll < 1) {
        containerTop(Panel2->y() + kZeilenHoehe);
        ++m_scroll;
    }
}

void TStartErgTab::LMDSpeedButton2Click() {
    // Stops once the last row is in view: with 18 rows the limit is 12 + 1 - 18 = -5, six steps
    // from 1. With 12 rows or fewer the limit is at least 1 and nothing moves.
    if (m_scroll > kSichtbar + 1 - m_n) {
        containerTop(Panel2->y() - kZeilenHoehe);
        --m_scroll;
    }
}

// Raises a flag together with its reminder. The score handlers pass true, because a changed score
// also makes the standings out of date.
void TStartErgTab::eingabeMarkieren(bool berechnen) {
    m_sitzung.speichernOffen = true;
    Label2->setBlinking(true);
    if (berechnen) {
        m_sitzung.berechnenOffen = true;
        Label3->setBlinking(true);
    }
}

// Digits and backspace pass through to the box. For a, v and x the full entry is written here and
// c is set to null, so that the letter is not typed in addition.
void TStartErgTab::FormatEdit1KeyPress(int r, widgets::ScoreEdit* box, QChar& c) {
    eingabeMarkieren(true);
    m_aktZeile = r;
    c = EingabeTestHeim(c);
    if (c.isNull() || c == QChar(8) || c.isDigit()) return;
    const Zeile& z = m_zeilen[r];
    const QChar k = c.toLower();
    c = QChar();
    // The entry goes into the home box whichever of the four boxes had the key: "a" typed in the
    // away box puts kAusg into the home box and empties the away box.
    if (k == QLatin1Char('a') || k == QLatin1Char('v')) {
        z.toreHeim->setText(k == QLatin1Char('a') ? kAusg : kVerl);
        z.toreGast->clear();
    } else {
        z.zusatz->setText(QStringLiteral("Wertung"));
        box->setText(QStringLiteral("X"));
        // Records that "Wertung" came from an X in the final score, so that WertungNachBoxen can
        // revise it when the X goes.
        if (box == z.toreHeim || box == z.toreGast) m_xWertung[r] = 1;
    }
    z.hzHeim->clear();
    z.hzGast->clear();
}

void TStartErgTab::FormatEdit1KeyDown(int r, int key) {
    m_aktZeile = r;
    // Either key empties the whole score, not one character: 2:1 with half-time 1:0 is gone after
    // one press. If an X was among it, the clearing also sets off WertungNachBoxen.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        eingabeMarkieren(true);
        const Zeile& z = m_zeilen[r];
        for (widgets::ScoreEdit* e : {z.toreHeim, z.toreGast, z.hzHeim, z.hzGast})
            e->clear();
    }
}

void TStartErgTab::FormatEdit1Change() {
    if (m_fuellen || m_aktZeile < 1 || m_aktZeile > m_n) return;
    const Zeile& z = m_zeilen[m_aktZeile];
    const QString h = z.toreHeim->text();
    // Also covers text that did not come through the key handler, such as a pasted entry. The
    // clear calls can lead back here through textChanged, but clearing an empty box emits nothing,
    // so this ends by itself.
    if (ausgOderVerl(h)) {
        z.toreGast->clear();
        z.hzHeim->clear();
        z.hzGast->clear();
    }
}

void TStartErgTab::WertungNachBoxen(int r) {
    // Acts on rows whose score held an X and that are not ruled. If the X of X:0 gives way to a 2,
    // no X is left, the flag drops to 0 and the Zusatz text is revised. With 0:X, a change of the
    // home box alone returns at the next test, as the away X is still there.
    if (m_fuellen || r < 1 || r > m_n || !m_xWertung[r] || m_gewertet[r]) return;
    const Zeile& z = m_zeilen[r];
    if (istX(z.toreHeim->text()) || istX(z.toreGast->text())) return;
    m_xWertung[r] = 0;
    z.zusatz->setText(ergebnismarken::zusatzNachErgebnis(z.zusatz->text(), true, false));
}

void TStartErgTab::WertEingabe(int, QChar&) {
    // "w" into the empty box is the box's short form for "Wertung".
    m_sitzung.speichernOffen = true;
    Label2->setBlinking(true);
}

void TStartErgTab::WertKeyDown() {
    // The Zusatz and attendance boxes mark the day for saving alone; berechnenOffen and the table
    // reminder stay as they are.
    m_sitzung.speichernOffen = true;
    Label2->setBlinking(true);
}

void TStartErgTab::HzOptClick() {
    // Settled first, because the redraw overwrites typed rows. The caption is switched here, while
    // the boxes follow in SpieltagAnzeigen, which reads the check box. The next two handlers work
    // the same way.
    if (!m_offen.settle(HzOpt)) return;
    HzLabel->setVisible(HzOpt->isChecked());
    SpieltagAnzeigen();
}

void TStartErgTab::chkZusatzClick() {
    if (!m_offen.settle(chkZusatz)) return;
    Label5->setVisible(chkZusatz->isChecked());
    SpieltagAnzeigen();
}

void TStartErgTab::chkZuschauerClick() {
    if (!m_offen.settle(chkZuschauer)) return;
    SRLabel->setVisible(chkZuschauer->isChecked());
    SpieltagAnzeigen();
}

// ---- Closing -------------------------------------------------------------------------------

bool TStartErgTab::FormCloseQuery() {
    // Typed results are not lost without a question ("beenden" has saved them already).
    if (!m_offen.settle()) return false;
    try {
        ui::Hourglass busy;
        // A computation still due is made up for before the window goes; the reminder is hidden
        // when the session reports true.
        if (m_sitzung.offeneBerechnung()) Label3->hide();
    } catch (...) {
        // The close is never refused; the failure is still shown.
        ui::Application::reportException(std::current_exception());
    }
    if (db::tableExists(TempVerz, QStringLiteral("Zusch")))
        db::deleteTable(TempVerz, QStringLiteral("Zusch"));
    Panel2->hide();
    // After this the window has no rows, so it cannot show a day again until StaffelInitialisieren
    // has built new ones.
    ZeilenFreigeben();
    return true;
}
