/*
 * Runs the window in which a league's match days are edited: dates, kick-off times, pitches,
 * referees and swapped games. LstAnzeige holds the day on view as rows of semicolon-separated
 * parts; TagAnzeigen fills it from m_logik, the editing slots change parts of the marked rows, and
 * TagSpeichern hands the rows back. The current day and league live in globals such as AktTag,
 * AktSpieltage and AktVereinListe, which m_logik and the dialogs work beside. A change of day must
 * therefore store the rows before AktTag moves. Swaps go straight to m_logik by game number, and
 * the list is then read anew.
 */
#include "schedule/editor/editor_window.h"

#include "core/competition/holiday_calendar.h"
#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/ui/ui.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/list_box.h"
#include "schedule/clubgames_window.h"
#include "schedule/editor/editor_logic.h"
#include "schedule/editor/kickoff_dialog.h"
#include "schedule/editor/names_dialog.h"
#include "schedule/editor/swap_days_dialog.h"
#include "schedule/fixtureprint_window.h"

#include <QAction>
#include <QCollator>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pbearb {
namespace {
// Ties the drag from the calendar to the drop on the match day's date: bauen hands this type to
// the calendar, and eventFilter accepts a drag that carries it. Both ends must use the same text.
const char* kKalenderMime = "application/x-zeltra-kalender";
// An invalid date becomes an empty text, which is how a game or day without a date appears.
// TagAnzeigen and LstAnzeigeClick parse the list's dates back with the same pattern, so a change
// of the format here has to be made there too.
QString datumText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
} // namespace
} // namespace pbearb

using pbearb::AktTag;

namespace {
// Width of whichever column is on view, pitch or referee; btnPlatzClick and btnSchiriClick give it
// to one of the two and 0 to the other.
constexpr int kPlatzBreite = 240;
// Keeps free text from breaking a list row, whose parts are separated by semicolons. A pitch
// called "Platz 1;links" would otherwise split in two and push the referee's number and name one
// part to the right; here it becomes "Platz 1,links". The argument is a copy, so the caller's text
// stays as it was.
QString ohneSemikolon(QString s) {
    return s.replace(QLatin1Char(';'), QLatin1Char(','));
}
} // namespace

// The order matters: m_logik gets its way of asking the user before FormCreate makes the first
// calls to it, and bauen has to create the widgets before FormCreate fills them. The help number
// 23 is the same one btnHilfeClick opens.
TPBStart::TPBStart(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 23);
    m_logik.setFragen(ui::asker());
    setWindowTitle(QStringLiteral("ZELTRA 6 - Spielplan bearbeiten"));
    setMinimumSize(800, 579);
    bauen();
    // Opens larger than its least size: a match day of a full league (12 games) and the clubs'
    // names of full length in view, on a screen of 1024 x 768.
    resize(1000, 700);
    FormCreate();
}

TPBStart::~TPBStart() = default;

// Makes a button whose caption doubles as its hint and ties it to a slot of this window. The
// button starts as a child of the window and passes to a tool bar when bauen adds it there, so
// nobody has to delete it.
QToolButton* TPBStart::werkzeug(const QString& name, const QString& hinweis, void (TPBStart::*slot)()) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(hinweis);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui::setHint(b, hinweis);
    connect(b, &QToolButton::clicked, this, slot);
    return b;
}

namespace {
// The panel "Liga wählen" is wide enough for a league name of full length.
constexpr int kLigaBreite = 215;
} // namespace

// Builds the widgets from top to bottom: four rows of buttons, the titles, then the list with its
// controls on the left and the calendar with pitches or referees on the right. The two floating
// panels come last and stay out of the layouts, and menuesBauen adds the menus at the end. No plan
// data is read here; that is left to FormCreate.
void TPBStart::bauen() {
    auto* l = new QVBoxLayout(this);

    auto* leiste = new QToolBar(this);
    leiste->setObjectName(QStringLiteral("ToolBar1"));
    btnDruck =
        werkzeug(QStringLiteral("btnDruck"), QStringLiteral("Spielplan drucken"), &TPBStart::btnDruckClick);
    btnTagTauschen = werkzeug(QStringLiteral("btnTagTauschen"), QStringLiteral("Spieltag tauschen"),
                              &TPBStart::btnTagTauschenClick);
    btnSpielTauschen = werkzeug(QStringLiteral("btnSpielTauschen"), QStringLiteral("Spiele tauschen"),
                                &TPBStart::btnSpielTauschenClick);
    btnHeimrecht =
        werkzeug(QStringLiteral("btnHeimrecht"), QStringLiteral("Heimrecht tauschen (Hin- und Rückrunde)"),
                 &TPBStart::btnHeimrechtClick);
    btnHeimrecht2 =
        werkzeug(QStringLiteral("btnHeimrecht2"), QStringLiteral("Heimrecht tauschen (nur markiertes Spiel)"),
                 &TPBStart::btnHeimrecht2Click);
    btnAnstoss = werkzeug(QStringLiteral("btnAnstoss"), QStringLiteral("Anstoßzeiten eines Vereins"),
                          &TPBStart::btnAnstossClick);
    btnDatenAendern =
        werkzeug(QStringLiteral("btnDatenAendern"), QStringLiteral("Vereins-, Staffeldaten ändern"),
                 &TPBStart::btnDatenAendernClick);
    btnSpieleVerein = werkzeug(QStringLiteral("btnSpieleVerein"), QStringLiteral("Spiele eines Vereins"),
                               &TPBStart::btnSpieleVereinClick);
    btnPlatz =
        werkzeug(QStringLiteral("btnPlatz"), QStringLiteral("Ansicht Plätze"), &TPBStart::btnPlatzClick);
    btnSchiri = werkzeug(QStringLiteral("btnSchiri"), QStringLiteral("Ansicht Schiedsrichter"),
                         &TPBStart::btnSchiriClick);
    // The two view buttons stay pressed to show which view is on. They form no button group, so
    // btnPlatzClick and btnSchiriClick set both states themselves.
    btnPlatz->setCheckable(true);
    btnSchiri->setCheckable(true);
    btnAllesMark = werkzeug(QStringLiteral("btnAllesMark"), QStringLiteral("alles markieren"),
                            &TPBStart::btnAllesMarkClick);
    btnMarkLoesch = werkzeug(QStringLiteral("btnMarkLoesch"), QStringLiteral("Markierung löschen"),
                             &TPBStart::btnMarkLoeschClick);
    btnDatumLoesch = werkzeug(QStringLiteral("btnDatumLoesch"), QStringLiteral("Datum löschen"),
                              &TPBStart::btnDatumLoeschClick);
    btnZeitLoesch = werkzeug(QStringLiteral("btnZeitLoesch"), QStringLiteral("Anstoßzeit löschen"),
                             &TPBStart::btnZeitLoeschClick);
    btnPlatzLoesch = werkzeug(QStringLiteral("btnPlatzLoesch"), QStringLiteral("Platz löschen"),
                              &TPBStart::btnPlatzLoeschClick);
    btnSchiriLoesch = werkzeug(QStringLiteral("btnSchiriLoesch"), QStringLiteral("Schiedsrichter löschen"),
                               &TPBStart::btnSchiriLoeschClick);
    btnHilfe = werkzeug(QStringLiteral("btnHilfe"), QStringLiteral("Hilfe"), &TPBStart::btnHilfeClick);
    btnEnde = werkzeug(QStringLiteral("btnEnde"), QStringLiteral("beenden"), &TPBStart::btnEndeClick);
    // Four rows, so that every button shows (one row is far wider than the window).
    auto* leiste2 = new QToolBar(this);
    leiste2->setObjectName(QStringLiteral("ToolBar2"));
    auto* leiste3 = new QToolBar(this);
    leiste3->setObjectName(QStringLiteral("ToolBar3"));
    auto* leiste4 = new QToolBar(this);
    leiste4->setObjectName(QStringLiteral("ToolBar4"));
    for (QToolButton* b : {btnDruck, btnTagTauschen, btnSpielTauschen, btnHeimrecht})
        leiste->addWidget(b);
    for (QToolButton* b : {btnHeimrecht2, btnAnstoss, btnDatenAendern})
        leiste2->addWidget(b);
    for (QToolButton* b :
         {btnSpieleVerein, btnPlatz, btnSchiri, btnAllesMark, btnMarkLoesch, btnDatumLoesch, btnZeitLoesch})
        leiste3->addWidget(b);
    for (QToolButton* b : {btnPlatzLoesch, btnSchiriLoesch, btnHilfe, btnEnde})
        leiste4->addWidget(b);
    // The closed panel "Liga wählen" sits at the right of the first two rows, not over them; the
    // rows keep the width of their buttons, so they end before the panel in a wider window too.
    auto* oben = new QHBoxLayout();
    auto* zeilen = new QVBoxLayout();
    zeilen->setSpacing(0);
    for (QToolBar* t : {leiste, leiste2}) {
        t->layout()->setSpacing(0);
        zeilen->addWidget(t);
    }
    oben->addLayout(zeilen);
    oben->addStretch(1);
    // Keeps room for the closed league panel, which FormCreate places by hand at x = 785 - 215 =
    // 570. At the least window width of 800 this gap of 235 begins at 565 or further left, so the
    // buttons end before the panel. Change both places together.
    oben->addSpacing(kLigaBreite + 20);
    l->addLayout(oben);
    auto* unterLeisten = new QVBoxLayout();
    unterLeisten->setSpacing(0);
    for (QToolBar* t : {leiste3, leiste4}) {
        t->layout()->setSpacing(0);
        unterLeisten->addWidget(t);
    }
    l->addLayout(unterLeisten);

    lblTitel = new QLabel(this);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    lblTitel->setStyleSheet(QStringLiteral("font-weight: bold; color: blue;"));
    l->addWidget(lblTitel);
    lblSpielfrei = new QLabel(this);
    lblSpielfrei->setObjectName(QStringLiteral("lblSpielfrei"));
    lblSpielfrei->setAutoFillBackground(true);
    QPalette pal = lblSpielfrei->palette();
    pal.setColor(QPalette::Window, ui::color(ui::clInfoBk));
    lblSpielfrei->setPalette(pal);
    l->addWidget(lblSpielfrei);

    auto* mitte = new QHBoxLayout();
    auto* links = new QVBoxLayout();
    LstAnzeige = new widgets::ListBox(this);
    LstAnzeige->setObjectName(QStringLiteral("LstAnzeige"));
    // The sections must stand in the order of the part indexes in pbearb (tDatum, tHeim, tPlatz
    // and so on), as the same index picks a part of a row and sets the width of its column. Width
    // 0 hides a column while its part stays in the row, which is how the game number, the home
    // club's number and the pitch and referee numbers travel with a game.
    LstAnzeige->setSections({{QStringLiteral("Spiel-Nr."), 0},
                             {QStringLiteral("Datum"), 70},
                             {QStringLiteral("Zeit"), 50},
                             {QStringLiteral("V1"), 0},
                             {QStringLiteral("Heim"), 150},
                             {QStringLiteral("Auswärts"), 150},
                             {QStringLiteral("PlatzNr"), 0},
                             {QStringLiteral("Platz"), kPlatzBreite},
                             {QStringLiteral("SchiriNr"), 0},
                             {QStringLiteral("Schiedsrichter"), 0},
                             {QStringLiteral("ErgText"), 0}});
    LstAnzeige->setMultiSelect(true);
    LstAnzeige->setContextMenuPolicy(Qt::CustomContextMenu);
    // Date and time keep their width, the two clubs are as wide as their names (TagAnzeigen);
    // the pitch or referee takes the rest, shortened where the list is narrow, with its whole
    // text in the hint.
    LstAnzeige->setSharedSections({pbearb::tPlatz, pbearb::tSchiri});
    connect(LstAnzeige, &widgets::ListBox::entryClicked, this, &TPBStart::LstAnzeigeClick);
    links->addWidget(LstAnzeige, 1);

    auto* tage = new QHBoxLayout();
    cbSpieltag = new QComboBox(this);
    cbSpieltag->setObjectName(QStringLiteral("cbSpieltag"));
    // The signal activated comes from a choice by the user, not from setCurrentIndex. tagWechseln
    // can therefore set the box itself without starting another change of day.
    connect(cbSpieltag, &QComboBox::activated, this, &TPBStart::cbSpieltagClick);
    btnErsterSpTag = new QPushButton(QStringLiteral("erster Spieltag"), this);
    btnSpTagZurueck = new QPushButton(QStringLiteral("einen Spieltag zurück"), this);
    btnSpTagVor = new QPushButton(QStringLiteral("einen Spieltag vor"), this);
    btnLetzterSpTag = new QPushButton(QStringLiteral("letzter Spieltag"), this);
    connect(btnErsterSpTag, &QPushButton::clicked, this, &TPBStart::btnErsterSpTagClick);
    connect(btnSpTagZurueck, &QPushButton::clicked, this, &TPBStart::btnSpTagZurueckClick);
    connect(btnSpTagVor, &QPushButton::clicked, this, &TPBStart::btnSpTagVorClick);
    connect(btnLetzterSpTag, &QPushButton::clicked, this, &TPBStart::btnLetzterSpTagClick);
    SpTagLabel = new QLabel(this);
    SpTagLabel->setObjectName(QStringLiteral("SpTagLabel"));
    tage->addWidget(cbSpieltag);
    for (QPushButton* b : {btnErsterSpTag, btnSpTagZurueck, btnSpTagVor, btnLetzterSpTag})
        tage->addWidget(b);
    tage->addStretch(1);
    links->addLayout(tage);
    links->addWidget(SpTagLabel);

    auto* unten = new QHBoxLayout();
    auto* gDatum = new QGroupBox(QStringLiteral("Spieltagdatum"), this);
    auto* ld = new QVBoxLayout(gDatum);
    lblSpTagDatum = new widgets::Panel(gDatum);
    lblSpTagDatum->setObjectName(QStringLiteral("lblSpTagDatum"));
    lblSpTagDatum->setAlignment(Qt::AlignCenter);
    // The panel must accept drops to receive drag events at all; what happens with them is decided
    // in eventFilter, which sees them before the panel does.
    lblSpTagDatum->setAcceptDrops(true);
    lblSpTagDatum->installEventFilter(this);
    connect(lblSpTagDatum, &widgets::Panel::clicked, this, &TPBStart::lblSpTagDatumClick);
    btnTagDatumLoesch = new QPushButton(QStringLiteral("Spieltagdatum löschen"), gDatum);
    connect(btnTagDatumLoesch, &QPushButton::clicked, this, &TPBStart::btnTagDatumLoeschClick);
    ld->addWidget(lblSpTagDatum);
    ld->addWidget(btnTagDatumLoesch);
    unten->addWidget(gDatum);

    auto* gZeit = new QGroupBox(QStringLiteral("Anstoßzeit"), this);
    auto* lz = new QVBoxLayout(gZeit);
    edZeit = new widgets::TimeEdit(gZeit);
    edZeit->setObjectName(QStringLiteral("edZeit"));
    connect(edZeit, &widgets::Edit::exited, this, &TPBStart::edZeitExit);
    // Delete removes the time from the marked games as well as from the field. Return moves on to
    // cbHeim, and the field's exited signal then leads to edZeitExit, which stores the time.
    // cbHeim is created further down; that does no harm, because the lambda reads the member when
    // a key is pressed.
    edZeit->setKeyDownHandler([this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete) {
            key = 0;
            btnZeitLoeschClick();
            edZeit->clear();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            cbHeim->setFocus();
        }
    });
    btnAnstossSpeichern = new QPushButton(QStringLiteral("Anstoßzeit speichern"), gZeit);
    connect(btnAnstossSpeichern, &QPushButton::clicked, this, &TPBStart::btnAnstossSpeichernClick);
    lz->addWidget(edZeit);
    lz->addWidget(btnAnstossSpeichern);
    unten->addWidget(gZeit);

    auto* gSuche = new QGroupBox(QStringLiteral("Spiel suchen"), this);
    auto* ls = new QGridLayout(gSuche);
    cbHeim = new QComboBox(gSuche);
    cbHeim->setObjectName(QStringLiteral("cbHeim"));
    cbAusw = new QComboBox(gSuche);
    cbAusw->setObjectName(QStringLiteral("cbAusw"));
    btnSuchen = new QPushButton(QStringLiteral("Spiel suchen"), gSuche);
    btnWeiterSuchen = new QPushButton(QStringLiteral("weiter suchen"), gSuche);
    connect(btnSuchen, &QPushButton::clicked, this, &TPBStart::btnSuchenClick);
    connect(btnWeiterSuchen, &QPushButton::clicked, this, &TPBStart::btnWeiterSuchenClick);
    // A row of its own below the date and time, so both clubs show their whole names.
    ls->addWidget(new QLabel(QStringLiteral("Heim"), gSuche), 0, 0);
    ls->addWidget(cbHeim, 0, 1);
    ls->addWidget(btnSuchen, 0, 2);
    ls->addWidget(new QLabel(QStringLiteral("Auswärts"), gSuche), 1, 0);
    ls->addWidget(cbAusw, 1, 1);
    ls->addWidget(btnWeiterSuchen, 1, 2);
    ls->setColumnStretch(1, 1);
    unten->addStretch(1);
    links->addLayout(unten);
    links->addWidget(gSuche);
    mitte->addLayout(links, 1);

    auto* rechts = new QVBoxLayout();
    lblKalDatum = new QLabel(this);
    lblKalDatum->setObjectName(QStringLiteral("lblKalDatum"));
    lblKalDatum->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblKalMonat = new QLabel(this);
    lblKalMonat->setObjectName(QStringLiteral("lblKalMonat"));
    lblKalMonat->setStyleSheet(QStringLiteral("color: red;"));
    lblKalFeiertag = new QLabel(this);
    lblKalFeiertag->setObjectName(QStringLiteral("lblKalFeiertag"));
    lblKalFeiertag->setStyleSheet(QStringLiteral("color: red;"));
    rechts->addWidget(lblKalDatum);
    rechts->addWidget(lblKalMonat);
    rechts->addWidget(lblKalFeiertag);
    Kalender = new FeiertagsKalender(FeiertagsKalender::editorFarben(), this);
    Kalender->setGridVisible(true);
    Kalender->setZiehen(QString::fromLatin1(pbearb::kKalenderMime));
    Kalender->setObjectName(QStringLiteral("Kalender"));
    Kalender->setNavigationBarVisible(false);
    // Both signals are needed for the labels: the selected date and the month on view can change
    // independently, and kalenderLabels shows both.
    connect(Kalender, &QCalendarWidget::selectionChanged, this, &TPBStart::KalenderChange);
    connect(Kalender, &QCalendarWidget::currentPageChanged, this, &TPBStart::KalenderChange);
    // A click writes the date into marked games, while a date set by code does not, since clicked
    // stands for the mouse and selectionChanged leads to the labels alone. That is why TagAnzeigen
    // and LstAnzeigeClick may move the calendar freely.
    connect(Kalender, &QCalendarWidget::clicked, this, &TPBStart::KalenderClick);
    rechts->addWidget(Kalender);
    auto* kalKnoepfe = new QHBoxLayout();
    btnJahrZurueck = new QPushButton(QStringLiteral("<<"), this);
    btnMonatZurueck = new QPushButton(QStringLiteral("<"), this);
    btnMonatVor = new QPushButton(QStringLiteral(">"), this);
    btnJahrVor = new QPushButton(QStringLiteral(">>"), this);
    ui::setHint(btnJahrZurueck, QStringLiteral("ein Jahr zurück"));
    ui::setHint(btnMonatZurueck, QStringLiteral("einen Monat zurück"));
    ui::setHint(btnMonatVor, QStringLiteral("einen Monat vor"));
    ui::setHint(btnJahrVor, QStringLiteral("ein Jahr vor"));
    connect(btnJahrZurueck, &QPushButton::clicked, this, &TPBStart::btnJahrZurueckClick);
    connect(btnMonatZurueck, &QPushButton::clicked, this, &TPBStart::btnMonatZurueckClick);
    connect(btnMonatVor, &QPushButton::clicked, this, &TPBStart::btnMonatVorClick);
    connect(btnJahrVor, &QPushButton::clicked, this, &TPBStart::btnJahrVorClick);
    for (QPushButton* b : {btnJahrZurueck, btnMonatZurueck, btnMonatVor, btnJahrVor})
        kalKnoepfe->addWidget(b);
    rechts->addLayout(kalKnoepfe);
    auto* land = new QHBoxLayout();
    land->addWidget(new QLabel(QStringLiteral("Bundesland:"), this));
    ComboBundesland = new QComboBox(this);
    ComboBundesland->setObjectName(QStringLiteral("ComboBundesland"));
    ComboBundesland->addItems(Bundeslaender());
    // Starts without a chosen state. FormCreate passes this index of -1 on to the calendar, and
    // the first choice by the user replaces it.
    ComboBundesland->setCurrentIndex(-1);
    connect(ComboBundesland, &QComboBox::activated, this, &TPBStart::ComboBundeslandChange);
    land->addWidget(ComboBundesland, 1);
    rechts->addLayout(land);

    pnlPlatz = new QWidget(this);
    auto* lp = new QVBoxLayout(pnlPlatz);
    lp->setContentsMargins(0, 0, 0, 0);
    btnPlatzVorschlag = new QPushButton(QStringLiteral("Plätze vorschlagen"), pnlPlatz);
    connect(btnPlatzVorschlag, &QPushButton::clicked, this, &TPBStart::btnPlatzVorschlagClick);
    LstPlatz = new widgets::Grid(pnlPlatz);
    LstPlatz->setObjectName(QStringLiteral("LstPlatz"));
    LstPlatz->setColCount(3);
    LstPlatz->setRowCount(1);
    LstPlatz->setFixedRows(1);
    LstPlatz->setCell(1, 0, QStringLiteral("Platz"));
    // Column 0 carries the pitch number and column 2 the club the pitch belongs to. Both are
    // hidden but needed: LstPlatzClick reads the first and btnPlatzVorschlagClick reads both.
    LstPlatz->setColWidth(0, 0);
    LstPlatz->setColWidth(1, 220);
    LstPlatz->setColWidth(2, 0);
    LstPlatz->setRowSelect(true);
    connect(LstPlatz, &widgets::Grid::cellClicked, this, &TPBStart::LstPlatzClick);
    lp->addWidget(btnPlatzVorschlag);
    lp->addWidget(LstPlatz, 1);
    rechts->addWidget(pnlPlatz, 1);

    pnlSchiri = new QWidget(this);
    auto* lr = new QVBoxLayout(pnlSchiri);
    lr->setContentsMargins(0, 0, 0, 0);
    LstSchiri = new widgets::Grid(pnlSchiri);
    LstSchiri->setObjectName(QStringLiteral("LstSchiri"));
    LstSchiri->setColCount(4);
    LstSchiri->setRowCount(1);
    LstSchiri->setFixedRows(1);
    LstSchiri->setCell(1, 0, QStringLiteral("Name"));
    LstSchiri->setCell(2, 0, QStringLiteral("Vorname"));
    // Hidden like the number in the pitch grid; LstSchiriClick takes the referee's number from
    // here and writes it into the marked games.
    LstSchiri->setColWidth(0, 0);
    LstSchiri->setColWidth(1, 120);
    LstSchiri->setColWidth(2, 100);
    LstSchiri->setColWidth(3, 0);
    LstSchiri->setRowSelect(true);
    connect(LstSchiri, &widgets::Grid::cellClicked, this, &TPBStart::LstSchiriClick);
    lr->addWidget(LstSchiri, 1);
    rechts->addWidget(pnlSchiri, 1);
    pnlSchiri->hide();
    mitte->addLayout(rechts);
    l->addLayout(mitte, 1);

    // Floating panel "Platz eines Vereins".
    pnlPlatzVerein = new QFrame(this);
    pnlPlatzVerein->setObjectName(QStringLiteral("pnlPlatzVerein"));
    pnlPlatzVerein->setFrameShape(QFrame::Panel);
    pnlPlatzVerein->setAutoFillBackground(true);
    auto* lpv = new QVBoxLayout(pnlPlatzVerein);
    lblPVTitel = new QLabel(QStringLiteral("Platz eines Vereins"), pnlPlatzVerein);
    lblPVTitel->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold;"));
    ui::attachPanelDrag(lblPVTitel, pnlPlatzVerein);
    lpv->addWidget(lblPVTitel);
    auto* pvGrids = new QHBoxLayout();
    grdPVVereine = new widgets::Grid(pnlPlatzVerein);
    grdPVVereine->setObjectName(QStringLiteral("grdPVVereine"));
    grdPVVereine->setColCount(2);
    grdPVVereine->setRowCount(1);
    grdPVVereine->setFixedRows(1);
    grdPVVereine->setCell(0, 0, QStringLiteral("StaffNr"));
    grdPVVereine->setCell(1, 0, QStringLiteral("Verein"));
    // The club's number within the league is hidden here, and the pitch number likewise in the
    // grid beside it. btnPVSpeichernClick saves by these two numbers, not by the names on view.
    grdPVVereine->setColWidth(0, 0);
    grdPVVereine->setColWidth(1, 170);
    grdPVVereine->setRowSelect(true);
    grdPVPlatz = new widgets::Grid(pnlPlatzVerein);
    grdPVPlatz->setObjectName(QStringLiteral("grdPVPlatz"));
    grdPVPlatz->setColCount(2);
    grdPVPlatz->setRowCount(1);
    grdPVPlatz->setFixedRows(1);
    grdPVPlatz->setCell(0, 0, QStringLiteral("PlNr"));
    grdPVPlatz->setCell(1, 0, QStringLiteral("Platz"));
    grdPVPlatz->setColWidth(0, 0);
    grdPVPlatz->setColWidth(1, 190);
    grdPVPlatz->setRowSelect(true);
    pvGrids->addWidget(grdPVVereine);
    pvGrids->addWidget(grdPVPlatz);
    lpv->addLayout(pvGrids, 1);
    auto* pvKnoepfe = new QHBoxLayout();
    btnPVSpeichern = new QPushButton(QStringLiteral("speichern"), pnlPlatzVerein);
    btnPVSchliessen = new QPushButton(QStringLiteral("schließen"), pnlPlatzVerein);
    connect(btnPVSpeichern, &QPushButton::clicked, this, &TPBStart::btnPVSpeichernClick);
    connect(btnPVSchliessen, &QPushButton::clicked, this, &TPBStart::btnPVSchliessenClick);
    pvKnoepfe->addWidget(btnPVSpeichern);
    pvKnoepfe->addStretch();
    pvKnoepfe->addWidget(btnPVSchliessen);
    lpv->addLayout(pvKnoepfe);

    // Floating panel "Liga wählen".
    pnlLiga = new QFrame(this);
    pnlLiga->setObjectName(QStringLiteral("pnlLiga"));
    pnlLiga->setFrameShape(QFrame::Panel);
    pnlLiga->setAutoFillBackground(true);
    LMDLabel4 = new QLabel(QStringLiteral("  Liga wählen"), pnlLiga);
    LMDLabel4->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold;"));
    // The title bar is 23 high, the same as the closed panel, so closing leaves just this bar.
    // With a panel width of 215 the title takes 190, and the button runs from 192 to 213 beside
    // it.
    LMDLabel4->setGeometry(0, 0, kLigaBreite - 25, 23);
    ui::attachPanelDrag(LMDLabel4, pnlLiga);
    LMDShapeButton1 = new QPushButton(QStringLiteral("v"), pnlLiga);
    LMDShapeButton1->setObjectName(QStringLiteral("LMDShapeButton1"));
    LMDShapeButton1->setGeometry(kLigaBreite - 23, 1, 21, 21);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TPBStart::LMDShapeButton1Click);
    cmbSaison = new QComboBox(pnlLiga);
    cmbSaison->setObjectName(QStringLiteral("cmbSaison"));
    cmbSaison->setGeometry(4, 27, kLigaBreite - 8, 22);
    connect(cmbSaison, &QComboBox::activated, this, &TPBStart::cmbSaisonClick);
    lstStaffel = new QListWidget(pnlLiga);
    lstStaffel->setObjectName(QStringLiteral("lstStaffel"));
    // Ends at 53 + 132 = 185; with 4 below it that makes the 189 to which LMDShapeButton1Click
    // opens the panel.
    lstStaffel->setGeometry(4, 53, kLigaBreite - 8, 132);
    connect(lstStaffel, &QListWidget::itemClicked, this, &TPBStart::lstStaffelClick);

    menuesBauen(l);
}

// Builds the menu bar and the list's context menu on the same slots as the tool buttons, so a
// command behaves alike wherever it is started. The entries are also kept in m_menu under a path
// for menuEintrag.
void TPBStart::menuesBauen(QVBoxLayout* l) {
    auto* bar = new QMenuBar(this);
    l->setMenuBar(bar);
    // Adds one entry and records it under its path. The path is the key, so it has to be unique: a
    // second entry with the same path would take the place of the first in m_menu, though both
    // would still show.
    const auto eintrag = [this](QMenu* m, const QString& pfad, const QString& text,
                                void (TPBStart::*slot)()) {
        QAction* a = m->addAction(text);
        connect(a, &QAction::triggered, this, slot);
        m_menu.insert(pfad, a);
    };
    QMenu* datei = bar->addMenu(QStringLiteral("Datei"));
    eintrag(datei, QStringLiteral("Datei/Spielplan drucken"), QStringLiteral("Spielplan drucken"),
            &TPBStart::btnDruckClick);
    datei->addSeparator();
    eintrag(datei, QStringLiteral("Datei/beenden"), QStringLiteral("beenden"), &TPBStart::btnEndeClick);
    QMenu* bearb = bar->addMenu(QStringLiteral("bearbeiten"));
    eintrag(bearb, QStringLiteral("bearbeiten/Spieltag tauschen"), QStringLiteral("Spieltag tauschen"),
            &TPBStart::btnTagTauschenClick);
    eintrag(bearb, QStringLiteral("bearbeiten/Spiel tauschen"), QStringLiteral("Spiel tauschen"),
            &TPBStart::btnSpielTauschenClick);
    eintrag(bearb, QStringLiteral("bearbeiten/Heimrecht tauschen (Hin- und Rückspiel)"),
            QStringLiteral("Heimrecht tauschen (Hin- und Rückspiel)"), &TPBStart::btnHeimrechtClick);
    eintrag(bearb, QStringLiteral("bearbeiten/Heimrecht tauschen (nur markiertes Spiel)"),
            QStringLiteral("Heimrecht tauschen (nur markiertes Spiel)"), &TPBStart::btnHeimrecht2Click);
    bearb->addSeparator();
    eintrag(bearb, QStringLiteral("bearbeiten/Anstoßzeit Verein"), QStringLiteral("Anstoßzeit Verein"),
            &TPBStart::btnAnstossClick);
    eintrag(bearb, QStringLiteral("bearbeiten/Platz Verein"), QStringLiteral("Platz Verein"),
            &TPBStart::PlatzVerein1Click);
    bearb->addSeparator();
    eintrag(bearb, QStringLiteral("bearbeiten/Vereins- / Staffeldaten ändern"),
            QStringLiteral("Vereins- / Staffeldaten ändern"), &TPBStart::btnDatenAendernClick);

    auto* popup = new QMenu(this);
    // The prefix "Popup/" keeps these keys apart from the menu bar, where texts such as "Heimrecht
    // tauschen (nur markiertes Spiel)" occur as well.
    const auto p = [&](const QString& text, void (TPBStart::*slot)()) {
        eintrag(popup, QStringLiteral("Popup/") + text, text, slot);
    };
    p(QStringLiteral("Datum löschen"), &TPBStart::btnDatumLoeschClick);
    p(QStringLiteral("Anstoßzeit löschen"), &TPBStart::btnZeitLoeschClick);
    p(QStringLiteral("Platz löschen"), &TPBStart::btnPlatzLoeschClick);
    p(QStringLiteral("Schiedsrichter löschen"), &TPBStart::btnSchiriLoeschClick);
    popup->addSeparator();
    p(QStringLiteral("Heimrecht tauschen (Hin- und Rückspiel)"), &TPBStart::btnHeimrechtClick);
    p(QStringLiteral("Heimrecht tauschen (nur markiertes Spiel)"), &TPBStart::btnHeimrecht2Click);
    popup->addSeparator();
    p(QStringLiteral("alles markieren"), &TPBStart::btnAllesMarkClick);
    p(QStringLiteral("Markierung löschen"), &TPBStart::btnMarkLoeschClick);
    popup->addSeparator();
    p(QStringLiteral("Ansicht Plätze"), &TPBStart::btnPlatzClick);
    p(QStringLiteral("Ansicht Schiedsrichter"), &TPBStart::btnSchiriClick);
    // The list is created after the menus; the popup attaches once it exists.
    QMetaObject::invokeMethod(
        this,
        [this, popup] {
            // The popup is the context object, so the connection ends when the popup is destroyed.
            // The point is turned from the list's viewport into screen coordinates, as
            // QMenu::popup expects.
            connect(
                LstAnzeige, &QWidget::customContextMenuRequested, popup,
                [this, popup](const QPoint& pos) { popup->popup(LstAnzeige->viewport()->mapToGlobal(pos)); });
        },
        Qt::QueuedConnection);
}

// The path is the menu's name and the entry's text, for example "Datei/beenden"; an unknown path
// gives a null pointer.
QAction* TPBStart::menuEintrag(const QString& pfad) const {
    return m_menu.value(pfad);
}

// ---- Opening ----------------------------------------------------------------------------------

void TPBStart::FormCreate() {
    // Fills the finished widgets for the league that is already loaded: grids, club boxes,
    // calendar, days and seasons, and at the end day 1. TagAnzeigen stands last because it relies
    // on AktTag and on what m_logik has prepared by then.
    ui::Hourglass busy;
    pnlPlatzVerein->setGeometry(192, 92, 425, 329);
    pnlPlatzVerein->hide();
    // The floating panels belong to no layout, so their places are fixed here. The league panel
    // starts closed at the height of its title bar and is raised so that the widgets around it do
    // not cover it.
    pnlLiga->setGeometry(785 - kLigaBreite, 26, kLigaBreite, 23);
    pnlLiga->raise();

    // Runs before the first TagAnzeigen, which puts the text about clubs without a game on view.
    Spielfrei();

    // Pitches and referees, one grid row per table row from row 1 on.
    const QList<pbearb::EditorLogik::Platz> plaetze = m_logik.plaetze();
    // One row more than there are pitches, as row 0 is the heading: three pitches make four rows,
    // and pitch r - 1 of the list goes to row r. With no pitches the grid keeps its heading alone,
    // which LstPlatzClick recognises by a row count below 2.
    if (!plaetze.isEmpty()) LstPlatz->setRowCount(int(plaetze.size()) + 1);
    for (int r = 1; r <= plaetze.size(); ++r) {
        const auto& p = plaetze.at(r - 1);
        LstPlatz->setRowTexts(r, {QString::number(p.nr), p.name, QString::number(p.verein)});
    }
    const QList<pbearb::EditorLogik::Schiri> schiris = m_logik.schiris();
    if (!schiris.isEmpty()) LstSchiri->setRowCount(int(schiris.size()) + 1);
    for (int r = 1; r <= schiris.size(); ++r) {
        const auto& s = schiris.at(r - 1);
        LstSchiri->setRowTexts(r, {QString::number(s.nr), s.name, s.vorname, s.nummer});
    }

    VereinsboxenFuellen();
    // Sets the pitch view by hand to match what bauen left on view: the pitch column open, the
    // referee column at 0 and pnlSchiri hidden. Calling btnPlatzClick instead would already load a
    // day, before AktTag is set.
    m_platzAnsicht = true;
    btnPlatz->setChecked(true);
    btnSchiri->setChecked(false);
    btnSchiriLoesch->setEnabled(false);

    Kalender->setBundesland(ComboBundesland->currentIndex());
    kalenderLabels();

    // Days count from 1 and box entries from 0, so day n is entry n - 1 throughout this class.
    AktTag = 1;
    cbSpieltag->clear();
    for (int i = 1; i <= AktSpieltage; ++i)
        cbSpieltag->addItem(QString::number(i));
    cbSpieltag->setCurrentIndex(cbSpieltag->count() > 0 ? 0 : -1);
    lblTitel->setText(AktStaffelname);

    // Comes before the first TagAnzeigen, so the day is read after the null values have been dealt
    // with.
    m_logik.NullWerteReparieren();

    // Seasons of every plan except the other matches, newest first.
    cmbSaison->addItems(planlisten::Spielzeiten(planlisten::Plaene::MitPokalen));
    cmbSaison->setCurrentIndex(cmbSaison->count() > 0 ? 0 : -1);
    // Called by hand, because setting the index from code does not send activated. It fills the
    // list of leagues without loading one.
    cmbSaisonClick();
    verknuepfen(false);
    TagAnzeigen();
}

// Fills both search boxes with the league's clubs and preselects two different ones where
// possible. A former choice is lost, so this is called after a league was loaded or names were
// changed, not on a change of day.
void TPBStart::VereinsboxenFuellen() {
    QStringList namen;
    // Entry 0 is left out, as the clubs are counted from 1; entries whose StaffNr is below 1 do
    // not take part either.
    for (int i = 1; i < AktVereinListe.size(); ++i)
        if (AktVereinListe[i].StaffNr >= 1) namen << AktVereinListe[i].Name;
    // German sorting puts a name with Ä among those with A. A plain comparison of characters would
    // place it after Z.
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(namen.begin(), namen.end(), c);
    for (QComboBox* b : {cbHeim, cbAusw}) {
        b->clear();
        b->addItems(namen);
        // The number of visible lines must be at least 1, even if the league has no clubs.
        b->setMaxVisibleItems(qMax(1, AktVereine));
    }
    cbHeim->setCurrentIndex(namen.isEmpty() ? -1 : 0);
    // The second club for two or more names, the first if there is just one, and -1 for an empty
    // list.
    cbAusw->setCurrentIndex(namen.size() > 1 ? 1 : (namen.isEmpty() ? -1 : 0));
}

void TPBStart::FormClose() {
    m_logik.Schliessen();
}

// ---- The day --------------------------------------------------------------------------------

QString TPBStart::SpTagSQL() const {
    return pbearb::SpTagSQL();
}

// Shows the number alone for a day without a date, for example "3. Spieltag", and otherwise adds
// the date in long form.
void TPBStart::spTagLabelSetzen(const QDate& d) {
    QString t = QString::number(AktTag) + QStringLiteral(". Spieltag");
    if (d.isValid()) t += QStringLiteral(",   ") + pbearb::langesDatum(d);
    SpTagLabel->setText(t);
}

// Reads the day AktTag anew and replaces the rows in the list. Changes that stand in the list
// alone are lost by this, so a slot that edits rows and goes on to another day calls TagSpeichern
// first, as tagWechseln does.
void TPBStart::TagAnzeigen() {
    ui::Hourglass busy;
    lblTitel->setText(AktStaffelname + QStringLiteral("  -  ") + QString::number(AktTag) +
                      QStringLiteral(". Spieltag"));
    const pbearb::Termin t = m_logik.termin();
    lblSpTagDatum->setText(pbearb::datumText(t.datum));
    lblSpielfrei->setText(t.spielfrei.isEmpty() ? QString() : QStringLiteral("spielfrei: ") + t.spielfrei);
    spTagLabelSetzen(t.datum);

    LstAnzeige->clearItems();
    // z is a copy of the row, so its texts can be changed before they are joined. The named parts
    // must exist in it, as z[i] does not lengthen a list.
    for (QStringList z : m_logik.tagZeilen()) {
        for (int i : {pbearb::tHeim, pbearb::tAusw, pbearb::tPlatz, pbearb::tSchiri, pbearb::tZeit})
            z[i] = ohneSemikolon(z[i]);
        LstAnzeige->addItem(z.join(QLatin1Char(';')));
    }
    // Names of full length show whole; the columns keep the width they once needed, so that the
    // list keeps still from day to day.
    for (int i : {pbearb::tHeim, pbearb::tAusw})
        LstAnzeige->fitSectionWidth(i, LstAnzeige->sectionWidth(i));
    // The calendar follows the date of the first game, not the date of the match day. Without
    // games, or with a first game that has no date, it stays where it was.
    if (LstAnzeige->count() > 0) {
        const QDate d = QDate::fromString(LstAnzeige->part(0, pbearb::tDatum), QStringLiteral("dd.MM.yyyy"));
        if (d.isValid()) Kalender->setSelectedDate(d);
        const int cur = LstAnzeige->itemIndex();
        // The time field is changed only if a current row has a time; otherwise it keeps its text,
        // so that one time can be given to games on several days.
        if (cur >= 0 && !LstAnzeige->part(cur, pbearb::tZeit).isEmpty())
            edZeit->setText(LstAnzeige->part(cur, pbearb::tZeit));
    }
}

// Turns the list back into the form that m_logik stores: one row per game, split at the
// semicolons. This works because names and other free texts had their semicolons replaced on the
// way in.
QList<QStringList> TPBStart::zeilen() const {
    QList<QStringList> r;
    for (int i = 0; i < LstAnzeige->count(); ++i) {
        QStringList z = LstAnzeige->item(i).split(QLatin1Char(';'));
        // Fills a short row with empty parts, so that the receiver can use any part index without
        // checking the length.
        while (z.size() < pbearb::TeilAnzahl)
            z << QString();
        r << z;
    }
    return r;
}

// Stores the rows of the day on view, changed or not. An empty list is skipped, as there is no
// game to store.
void TPBStart::TagSpeichern() {
    if (LstAnzeige->count() == 0) return;
    m_logik.TagSpeichern(zeilen());
}

void TPBStart::Spielfrei() {
    m_logik.Spielfrei();
}

// The one way for the day box and the four day buttons to change the day. The caller passes a day
// from 1 to AktSpieltage.
void TPBStart::tagWechseln(int tag) {
    // Must come before AktTag changes: the rows in the list still belong to the day being left.
    TagSpeichern();
    AktTag = tag;
    cbSpieltag->setCurrentIndex(AktTag - 1);
    TagAnzeigen();
}

void TPBStart::cbSpieltagClick() {
    // Index -1 means that the box is empty, as with a league without days; it would otherwise
    // become day 0.
    if (cbSpieltag->currentIndex() < 0) return;
    tagWechseln(cbSpieltag->currentIndex() + 1);
}

void TPBStart::btnErsterSpTagClick() {
    // Does nothing on day 1, which saves storing and loading the same day again.
    if (AktTag >= 2) tagWechseln(1);
}

void TPBStart::btnSpTagZurueckClick() {
    if (AktTag >= 2) tagWechseln(AktTag - 1);
}

void TPBStart::btnSpTagVorClick() {
    // With 34 days, day 33 moves to 34 and day 34 stays. A league without days cannot get past
    // this test either.
    if (AktTag < AktSpieltage) tagWechseln(AktTag + 1);
}

void TPBStart::btnLetzterSpTagClick() {
    if (AktTag < AktSpieltage) tagWechseln(AktSpieltage);
}

// ---- Marks and rows -------------------------------------------------------------------------

QList<int> TPBStart::markiert() const {
    return LstAnzeige->selectedItemIndexes();
}

// Writes one text into the same part of the given rows. It changes the list alone, so callers set
// what belongs together, such as number and name of a pitch, and then call TagSpeichern once.
void TPBStart::setZeilen(const QList<int>& indexe, int teil, const QString& text) {
    for (int i : indexe)
        LstAnzeige->setPart(i, teil, ohneSemikolon(text));
}

// Takes the clicked game's date and time over into calendar and time field, ready to be given to
// other games. Unlike TagAnzeigen it also takes over an empty time, so the field shows what the
// clicked game really has.
void TPBStart::LstAnzeigeClick(int index) {
    if (index < 0) return;
    const QDate d = QDate::fromString(LstAnzeige->part(index, pbearb::tDatum), QStringLiteral("dd.MM.yyyy"));
    if (d.isValid()) Kalender->setSelectedDate(d);
    edZeit->setText(LstAnzeige->part(index, pbearb::tZeit));
}

// Decides whether the next click in the calendar also sets the date of the match day. The colour
// of the date panel shows the state, aqua for linked and white for not, so both are changed here
// together.
void TPBStart::verknuepfen(bool an) {
    m_verknuepft = an;
    lblSpTagDatum->setColor(ui::color(an ? ui::clAqua : ui::clWhite));
}

// Marking the whole list also links the match day's date, so a single click in the calendar then
// dates the games and the day together. btnMarkLoeschClick takes both back.
void TPBStart::btnAllesMarkClick() {
    LstAnzeige->selectAll();
    verknuepfen(true);
}

void TPBStart::btnMarkLoeschClick() {
    LstAnzeige->clearSelection();
    verknuepfen(false);
}

// ---- Dates ----------------------------------------------------------------------------------

void TPBStart::KalenderClick() {
    const QDate d = Kalender->selectedDate();
    // markiert returns its own list of indexes, so removing marks inside the loop does not disturb
    // it. The marks go so that the next click in the calendar does not give these games another
    // date.
    for (int i : markiert()) {
        LstAnzeige->setPart(i, pbearb::tDatum, pbearb::datumText(d));
        LstAnzeige->setSelected(i, false);
    }
    // The link holds for one click: the day's date is stored and the panel turns white again. With
    // no link, the click dates the marked games and leaves the day's date alone.
    if (m_verknuepft) {
        lblSpTagDatum->setText(pbearb::datumText(d));
        verknuepfen(false);
        m_logik.TagDatumSetzen(d);
        spTagLabelSetzen(d);
    }
    TagSpeichern();
}

// Gives the match day the date dropped on its panel. The date is the calendar's selected one; the
// dropped data serves merely to recognise the drag.
void TPBStart::lblSpTagDatumDragDrop() {
    const QDate d = Kalender->selectedDate();
    lblSpTagDatum->setText(pbearb::datumText(d));
    m_logik.TagDatumSetzen(d);
    // The day's date is stored by now whatever the answer is. Yes writes it into the rows of the
    // list, which reach m_logik with the next TagSpeichern, for example on a change of day.
    if (ui::ask(QStringLiteral("Soll das neue Spieltagdatum allen Spielen zugeordnet werden?"),
                QStringLiteral("Datum ändern"), ui::Icon::Question, ui::Yes | ui::No) == ui::Yes)
        for (int i = 0; i < LstAnzeige->count(); ++i)
            LstAnzeige->setPart(i, pbearb::tDatum, pbearb::datumText(d));
    spTagLabelSetzen(d);
}

// Handles dragging onto the date panel. The events dealt with here return true, so the panel
// itself does not see them; everything else goes on to the base class.
bool TPBStart::eventFilter(QObject* o, QEvent* e) {
    if (o == lblSpTagDatum) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            // One cast serves both events, because QDragEnterEvent is derived from QDragMoveEvent.
            auto* de = static_cast<QDragMoveEvent*>(e);
            // The source is compared as well as the type, so a drag from another calendar, or from
            // a second program that knows the same type, is refused.
            if (de->mimeData()->hasFormat(QString::fromLatin1(pbearb::kKalenderMime)) &&
                de->source() == Kalender)
                de->acceptProposedAction();
            else
                de->ignore();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* de = static_cast<QDropEvent*>(e);
            // A drop from elsewhere is used up without effect, since its date would not be the one
            // selected in this calendar.
            if (de->source() != Kalender) return true;
            de->acceptProposedAction();
            lblSpTagDatumDragDrop();
            return true;
        }
    }
    return ui::Window::eventFilter(o, e);
}

// Switches the link on or off by hand, so that a click in the calendar can date the match day
// without any game being marked.
void TPBStart::lblSpTagDatumClick() {
    verknuepfen(!m_verknuepft);
}

void TPBStart::btnTagDatumLoeschClick() {
    lblSpTagDatum->clear();
    // An invalid date stands for no date. The games of the day keep theirs; btnDatumLoeschClick
    // removes those for marked rows.
    m_logik.TagDatumSetzen(QDate());
    SpTagLabel->setText(QString::number(AktTag) + QStringLiteral(". Spieltag"));
}

void TPBStart::btnDatumLoeschClick() {
    const QList<int> m = markiert();
    if (m.isEmpty()) return;
    setZeilen(m, pbearb::tDatum, QString());
    TagSpeichern();
}

// Shows the selected date beside the month on view, which may be another month after paging. The
// holiday's name comes from the calendar and depends on the state set with setBundesland, so
// ComboBundeslandChange calls this too.
void TPBStart::kalenderLabels() {
    const QDate d = Kalender->selectedDate();
    const QLocale de(QLocale::German, QLocale::Germany);
    lblKalDatum->setText(pbearb::datumText(d));
    // The standalone form is the one for a month's name without a day; the locale is fixed, so the
    // name is German on any system.
    lblKalMonat->setText(de.standaloneMonthName(Kalender->monthShown(), QLocale::LongFormat) +
                         QStringLiteral(" ") + QString::number(Kalender->yearShown()));
    lblKalFeiertag->setText(Kalender->feiertagsname());
}

void TPBStart::KalenderChange() {
    kalenderLabels();
}

void TPBStart::ComboBundeslandChange() {
    Kalender->setBundesland(ComboBundesland->currentIndex());
    kalenderLabels();
}

void TPBStart::btnJahrZurueckClick() {
    // From 29 February, addYears goes to 28 February in a year without a leap day. Selecting the
    // date sends selectionChanged, which renews the labels.
    Kalender->setSelectedDate(Kalender->selectedDate().addYears(-1));
    Kalender->showSelectedDate();
}
void TPBStart::btnMonatZurueckClick() {
    // Qt shortens a day that the new month lacks: 31 March goes back to the last day of February,
    // and one month on from there is 28 or 29 March, not the 31st. showSelectedDate then turns the
    // page to the month of the new date.
    Kalender->setSelectedDate(Kalender->selectedDate().addMonths(-1));
    Kalender->showSelectedDate();
}
void TPBStart::btnMonatVorClick() {
    Kalender->setSelectedDate(Kalender->selectedDate().addMonths(1));
    Kalender->showSelectedDate();
}
void TPBStart::btnJahrVorClick() {
    Kalender->setSelectedDate(Kalender->selectedDate().addYears(1));
    Kalender->showSelectedDate();
}

// ---- Kick-off times -------------------------------------------------------------------------

void TPBStart::btnAnstossSpeichernClick() {
    const QList<int> m = markiert();
    // Without marked games there is nothing to store; this also ends the call quietly when
    // edZeitExit comes here just because the field was left.
    if (m.isEmpty()) return;
    if (!edZeit->checkInput()) return; // no impossible time reaches the games
    Kalender->setFocus();
    setZeilen(m, pbearb::tZeit, edZeit->text());
    TagSpeichern();
}

void TPBStart::edZeitExit() {
    // A time such as 15:30 has five characters; a text of six or more cannot be one and is emptied
    // before the check.
    if (edZeit->text().size() >= 6) edZeit->clear();
    btnAnstossSpeichernClick();
}

void TPBStart::btnZeitLoeschClick() {
    const QList<int> m = markiert();
    if (m.isEmpty()) return;
    setZeilen(m, pbearb::tZeit, QString());
    TagSpeichern();
}

// ---- Pitches and referees -------------------------------------------------------------------

void TPBStart::btnPlatzClick() {
    // Shows pitches in place of referees, both in the grid at the right and in the list. The
    // buttons for the other view are disabled, so a part whose column is hidden cannot be deleted
    // from the tool bar.
    m_platzAnsicht = true;
    // Set explicitly because Qt has already toggled the clicked button: a click on the view that
    // is on would otherwise leave it released. The slot is reached from the context menu too,
    // where no button was toggled.
    btnPlatz->setChecked(true);
    btnSchiri->setChecked(false);
    pnlSchiri->hide();
    pnlPlatz->show();
    LstAnzeige->setSectionWidth(pbearb::tPlatz, kPlatzBreite);
    for (int c : {pbearb::tPlatzNr, pbearb::tSchiriNr, pbearb::tSchiri})
        LstAnzeige->setSectionWidth(c, 0);
    btnSchiriLoesch->setEnabled(false);
    btnPlatzLoesch->setEnabled(true);
    btnPlatzVorschlag->setEnabled(true);
    TagAnzeigen();
}

void TPBStart::btnSchiriClick() {
    // The counterpart of btnPlatzClick. The pitch's parts stay in the rows while their column has
    // width 0, so storing a day in this view keeps its pitches.
    m_platzAnsicht = false;
    btnPlatz->setChecked(false);
    btnSchiri->setChecked(true);
    pnlPlatz->hide();
    pnlSchiri->show();
    for (int c : {pbearb::tPlatzNr, pbearb::tPlatz, pbearb::tSchiriNr})
        LstAnzeige->setSectionWidth(c, 0);
    LstAnzeige->setSectionWidth(pbearb::tSchiri, kPlatzBreite);
    btnSchiriLoesch->setEnabled(true);
    btnPlatzLoesch->setEnabled(false);
    btnPlatzVorschlag->setEnabled(false);
    TagAnzeigen();
}

void TPBStart::LstPlatzClick(int, int row) {
    // Row 0 is the heading, and a grid with fewer than two rows holds no pitch.
    if (LstPlatz->rowCount() < 2 || LstAnzeige->count() == 0 || row < 1) return;
    const QList<int> m = markiert();
    // Number and name are set together, so that the row shows the same pitch whose number it
    // carries.
    setZeilen(m, pbearb::tPlatzNr, LstPlatz->cell(0, row));
    setZeilen(m, pbearb::tPlatz, LstPlatz->cell(1, row));
    TagSpeichern();
}

void TPBStart::LstSchiriClick(int, int row) {
    if (LstSchiri->rowCount() < 2 || LstAnzeige->count() == 0 || row < 1) return;
    const QString name = LstSchiri->cell(1, row);
    const QString vorname = LstSchiri->cell(2, row);
    const QList<int> m = markiert();
    setZeilen(m, pbearb::tSchiriNr, LstSchiri->cell(0, row));
    // The name comes first and the first name follows after a comma, which is left out if there is
    // no first name.
    setZeilen(m, pbearb::tSchiri, vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname);
    TagSpeichern();
}

// Gives each game on view the pitch of its home club, marked or not, and replaces a pitch entered
// before. A game whose home club has no pitch in the grid keeps what it had. The rows reach
// m_logik with the next TagSpeichern.
void TPBStart::btnPlatzVorschlagClick() {
    for (int i = 0; i < LstAnzeige->count(); ++i) {
        const QString heim = LstAnzeige->part(i, pbearb::tV1Stamm);
        for (int r = 1; r < LstPlatz->rowCount(); ++r)
            if (LstPlatz->cell(2, r) == heim) {
                LstAnzeige->setPart(i, pbearb::tPlatzNr, LstPlatz->cell(0, r));
                LstAnzeige->setPart(i, pbearb::tPlatz, ohneSemikolon(LstPlatz->cell(1, r)));
                break;
            }
    }
}

void TPBStart::btnPlatzLoeschClick() {
    const QList<int> m = markiert();
    if (m.isEmpty()) return;
    // Number 0 together with an empty name stands for no pitch; btnSchiriLoeschClick does the same
    // for referees.
    setZeilen(m, pbearb::tPlatzNr, QStringLiteral("0"));
    setZeilen(m, pbearb::tPlatz, QString());
    TagSpeichern();
}

void TPBStart::btnSchiriLoeschClick() {
    const QList<int> m = markiert();
    if (m.isEmpty()) return;
    setZeilen(m, pbearb::tSchiriNr, QStringLiteral("0"));
    setZeilen(m, pbearb::tSchiri, QString());
    TagSpeichern();
}

void TPBStart::PlatzVerein1Click() {
    // Opens the panel that gives a club its pitch. Both grids are cut back to their heading and
    // filled anew, so the panel also shows clubs of a league loaded since it was last open.
    grdPVVereine->setRowCount(1);
    // Bounded by the number of clubs and by the length of the list, as entry 0 is unused and the
    // list may be shorter than AktVereine + 1.
    for (int i = 1; i <= AktVereine && i < AktVereinListe.size(); ++i) {
        grdPVVereine->setRowCount(grdPVVereine->rowCount() + 1);
        grdPVVereine->setRowTexts(grdPVVereine->rowCount() - 1,
                                  {QString::number(AktVereinListe[i].StaffNr), AktVereinListe[i].Name});
    }
    grdPVPlatz->setRowCount(1);
    const QList<pbearb::EditorLogik::Platz> plaetze = m_logik.plaetze();
    if (!plaetze.isEmpty()) {
        // Row 1 is an entry for removing the pitch and carries number 0, so saving needs no case
        // of its own for it. Three pitches fill rows 2 to 4. Without any pitches this entry is
        // missing too, and there is no row to save.
        grdPVPlatz->setRowCount(2);
        grdPVPlatz->setRowTexts(1, {QStringLiteral("0"), QStringLiteral("Platz löschen")});
        grdPVPlatz->setCellFontColor(1, 1, ui::color(ui::clRed));
        grdPVPlatz->setCellBold(1, 1, true);
        for (const auto& p : plaetze) {
            grdPVPlatz->setRowCount(grdPVPlatz->rowCount() + 1);
            grdPVPlatz->setRowTexts(grdPVPlatz->rowCount() - 1, {QString::number(p.nr), p.name});
        }
    }
    if (grdPVVereine->rowCount() > 1) grdPVVereine->setCurrentCell(1, 1);
    if (grdPVPlatz->rowCount() > 1) grdPVPlatz->setCurrentCell(1, 1);
    pnlPlatzVerein->show();
    pnlPlatzVerein->raise();
}

void TPBStart::btnPVSpeichernClick() {
    const int v = grdPVVereine->currentRow();
    const int p = grdPVPlatz->currentRow();
    // A row below the heading must be current in both grids; this also covers -1 for no current
    // row.
    if (v < 1 || p < 1) return;
    // The change goes straight to m_logik instead of through the rows of the list, so the day is
    // read again afterwards to show it. The panel stays open for the next club.
    m_logik.PlatzSetzen(grdPVVereine->cell(0, v).toInt(), grdPVPlatz->cell(0, p).toInt());
    TagAnzeigen();
}

void TPBStart::btnPVSchliessenClick() {
    pnlPlatzVerein->hide();
}

// ---- Search ---------------------------------------------------------------------------------

void TPBStart::zeileMarkieren() {
    // Marks the first game on view between the two chosen clubs. The names from the boxes have
    // their semicolons replaced first, as those in the list were in TagAnzeigen; a club with a
    // semicolon in its name would not be found otherwise.
    for (int i = 0; i < LstAnzeige->count(); ++i)
        if (LstAnzeige->part(i, pbearb::tHeim) == ohneSemikolon(cbHeim->currentText()) &&
            LstAnzeige->part(i, pbearb::tAusw) == ohneSemikolon(cbAusw->currentText())) {
            LstAnzeige->setSelected(i, true);
            break;
        }
}

void TPBStart::btnSuchenClick() {
    // m_gefunden holds the days on which the two clubs meet, and m_fundPos the place reached in
    // it. The first hit is shown here and btnWeiterSuchenClick steps through the rest.
    m_gefunden = m_logik.SpieleSuchen(cbHeim->currentText(), cbAusw->currentText());
    m_fundPos = 0;
    if (!m_gefunden.isEmpty()) {
        AktTag = m_gefunden.first();
        // The list must be filled before zeileMarkieren looks for the game in it.
        TagAnzeigen();
        zeileMarkieren();
    }
    cbSpieltag->setCurrentIndex(AktTag - 1);
}

void TPBStart::btnWeiterSuchenClick() {
    if (m_gefunden.isEmpty()) return;
    // Starts again after the last hit: with two hits the position goes 0, 1, 0. The empty list is
    // turned away above, since it would mean a division by zero.
    m_fundPos = (m_fundPos + 1) % int(m_gefunden.size());
    AktTag = m_gefunden.at(m_fundPos);
    TagAnzeigen();
    zeileMarkieren();
    cbSpieltag->setCurrentIndex(AktTag - 1);
}

// ---- Swaps ----------------------------------------------------------------------------------

void TPBStart::btnSpielTauschenClick() {
    const QList<int> m = markiert();
    // Exactly two marks, as m[0] and m[1] are read below. The games are named to m_logik by their
    // number from the hidden first column, not by their place in the list.
    if (m.size() != 2) {
        ui::ask(QStringLiteral("Markieren Sie die beiden Spiele die vertauscht werden sollen !"),
                QStringLiteral("Spiele tauschen"), ui::Icon::Warning, ui::Ok);
        return;
    }
    const pbearb::TauschErgebnis e = m_logik.SpieleTauschen(LstAnzeige->part(m[0], pbearb::tSpielNr).toInt(),
                                                            LstAnzeige->part(m[1], pbearb::tSpielNr).toInt());
    // A refused swap brings its reason in meldung, and the list stays as it is. After a swap it is
    // read anew, because the pairings were changed in m_logik and not in the rows.
    if (!e.ok) {
        ui::ask(e.meldung, QStringLiteral("Spiel tauschen"), ui::Icon::Error, ui::Ok);
        return;
    }
    TagAnzeigen();
}

// Swaps home and away through HeimrechtTauschen, which checks the swap itself and gives a reason
// if it refuses; btnHeimrecht2Click is the command for the marked game alone.
void TPBStart::btnHeimrechtClick() {
    const QList<int> m = markiert();
    if (m.size() != 1) {
        ui::ask(QStringLiteral("Markieren Sie EIN Spiel !"), QStringLiteral("Heimrecht tauschen"),
                ui::Icon::Warning, ui::Ok);
        return;
    }
    const pbearb::TauschErgebnis e =
        m_logik.HeimrechtTauschen(LstAnzeige->part(m[0], pbearb::tSpielNr).toInt());
    if (!e.ok) {
        ui::ask(e.meldung, QStringLiteral("Heimrecht tauschen"), ui::Icon::Error, ui::Ok);
        return;
    }
    TagAnzeigen();
}

void TPBStart::btnHeimrecht2Click() {
    const QList<int> m = markiert();
    if (m.size() != 1) {
        ui::ask(QStringLiteral("Markieren Sie EIN Spiel !"), QStringLiteral("Heimrecht tauschen"),
                ui::Icon::Warning, ui::Ok);
        return;
    }
    // A 1 in this hidden part means that a result has been entered, and the swap is refused here
    // before m_logik is asked.
    if (LstAnzeige->part(m[0], pbearb::tErgebnis) == QStringLiteral("1")) {
        ui::ask(QStringLiteral(
                    "Für dieses Spiel wurde bereits ein Ergebnis erfasst !\n\nDas Heimrecht kann nicht "
                    "getauscht werden !"),
                QStringLiteral("Heimrecht tauschen"), ui::Icon::Error, ui::Ok);
        return;
    }
    // A return of false ends the command without a message from here, and the list is not loaded
    // again.
    if (!m_logik.HeimrechtEinesSpiels(LstAnzeige->part(m[0], pbearb::tSpielNr).toInt())) return;
    TagAnzeigen();
}

// ---- Another league -------------------------------------------------------------------------

void TPBStart::LMDShapeButton1Click() {
    // Opens or closes the panel according to its present height: 23 is the title bar alone, 189
    // includes season box and list. It is raised because it lies over other widgets when open.
    pnlLiga->resize(pnlLiga->width(), pnlLiga->height() > 23 ? 23 : 189);
    pnlLiga->raise();
}

void TPBStart::cmbSaisonClick() {
    lstStaffel->clear();
    // lstStaffelIDs runs beside the list: entry i is the number of the league in row i. Both are
    // emptied and filled together, or a click would load the wrong league.
    lstStaffelIDs.clear();
    for (const planlisten::Eintrag& e :
         planlisten::Staffeln(cmbSaison->currentText(), planlisten::Plaene::NurLigen)) {
        lstStaffel->addItem(e.text);
        lstStaffelIDs << QString::number(e.nummer);
    }
    // Selecting a row from code does not send itemClicked, so the first league is highlighted but
    // not loaded.
    if (lstStaffel->count() > 0) lstStaffel->setCurrentRow(0);
}

void TPBStart::lstStaffelClick() {
    const int i = lstStaffel->currentRow();
    if (i < 0 || i >= lstStaffelIDs.size()) return;
    // Leaving the day stores it, as a change of day does: a date given to all games stays.
    TagSpeichern();
    // Loads the league into the shared state, so the club boxes and the day box are filled after
    // it: both read globals that belong to the league.
    m_logik.LigaLaden(lstStaffelIDs.at(i).toInt());
    VereinsboxenFuellen();
    cbSpieltag->clear();
    for (int d = 1; d <= AktSpieltage; ++d)
        cbSpieltag->addItem(QString::number(d));
    cbSpieltag->setCurrentIndex(cbSpieltag->count() > 0 ? 0 : -1);
    // The hits are days of the former league. Without this, btnWeiterSuchenClick would jump to
    // them in the new one.
    m_gefunden.clear();
    TagAnzeigen();
    pnlLiga->resize(pnlLiga->width(), 23);
}

// ---- Other buttons --------------------------------------------------------------------------

void TPBStart::btnDruckClick() {
    // Stores changes that stand in the list alone, such as proposed pitches, before the print
    // dialog opens.
    TagSpeichern();
    ui::runModal<TDruck>(this);
}

// The dialog works on the same m_logik as this window, so it is made by a function that can pass
// it on. Its signal renews the list behind it while it is still open.
void TPBStart::btnTagTauschenClick() {
    ui::runModal(
        QStringLiteral("TPBTauschen"),
        [this] {
            auto* d = new TPBTauschen(m_logik);
            connect(d, &TPBTauschen::datenGeaendert, this, &TPBStart::TagAnzeigen);
            return d;
        },
        this);
    // Shown again however the dialog ended.
    TagAnzeigen();
}

// Runs like the dialog for swapping days, with the list renewed by the signal alone: if the dialog
// reports no change, the rows on view stay as they are.
void TPBStart::btnAnstossClick() {
    ui::runModal(
        QStringLiteral("TPBAnstoss"),
        [this] {
            auto* d = new TPBAnstoss(m_logik);
            connect(d, &TPBAnstoss::datenGeaendert, this, &TPBStart::TagAnzeigen);
            return d;
        },
        this);
}

void TPBStart::btnDatenAendernClick() {
    ui::runModal(
        QStringLiteral("TPBNamen"),
        [this] {
            auto* d = new TPBNamen(m_logik);
            connect(d, &TPBNamen::datenGeaendert, this, &TPBStart::DatenGeaendert);
            return d;
        },
        this);
}

// Names of clubs may have changed, and they appear in the list as well as in the search boxes, so
// both are filled again.
void TPBStart::DatenGeaendert() {
    TagAnzeigen();
    VereinsboxenFuellen();
}

void TPBStart::btnSpieleVereinClick() {
    ui::runModal<TPBSpVerein>(this);
}

void TPBStart::btnHilfeClick() {
    HilfeAnzeigen(23);
}

void TPBStart::btnEndeClick() {
    close();
}
