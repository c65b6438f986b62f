/*
 * Runs the match-report window: toolbar, match search, match header, a pop-up match list and four
 * stacked pages for line-up, substitutions, goals and text. The window keeps the context k with
 * competition, match and chosen club, and the pages are built on it. Changing match or club
 * follows one path: store the current page, change k, refresh the header, load the pages again.
 * m_seiten controls which page is current and calls back to show it. Problems found while opening
 * are kept as a message until the window is visible, and closing stores the current page and
 * deletes the scratch files.
 */
#include "matchreports/report/report_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "matchreports/report/goals_page.h"
#include "matchreports/report/lineup_page.h"
#include "matchreports/report/minutes_logic.h"
#include "matchreports/report/report_print_logic.h"
#include "matchreports/report/substitutions_logic.h"
#include "matchreports/report/substitutions_page.h"
#include "matchreports/report/text_page.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/text/file_names.h"
#include "platform/ui/ui.h"
#include "platform/widgets/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace bericht;

namespace {

const QString kCaption = QStringLiteral("Spielberichte");
// Upper end of the match-length box. Its entries run from 0 to 90, so the index of an entry is the
// number of minutes.
constexpr int kMaxSpieldauer = 90;
// Columns of the match list. The headings in the constructor and the texts in SpielListeFuellen
// are given by position, so all three must keep the same order; kListenSpalten is the count, 15.
enum ListenSpalte {
    lSpNr,
    lSpieltag,
    lHeim,
    lGast,
    lErgebnis,
    lV1Staff,
    lV2Staff,
    lV1Stamm,
    lV2Stamm,
    lDatum,
    lZeit,
    lSchiri,
    lPlatz,
    lToreV1,
    lToreV2,
    kListenSpalten
};

constexpr auto knopf = &ui::namedButton;

// A label does not paint the background of its palette by itself; without the auto-fill flag the
// colour would not show.
void labelFarbe(QLabel* l, ui::TColor c) {
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, ui::color(c));
    l->setPalette(p);
}

} // namespace

// Builds the widgets from top to bottom, then connects them. vereinZeigen and FormCreate have to
// stay at the end because they use the labels, the buttons and the pages.
TBerichtStart1::TBerichtStart1(QWidget* parent, bool heimVerein) : ui::Window(parent) {
    k.heimGewaehlt = heimVerein;
    setObjectName(QStringLiteral("TBerichtStart1"));
    setWindowTitle(kCaption);
    setMinimumSize(1000, 700);
    setHilfeKontext(this, 45);
    ui::setBackground(this, ui::kWindowColour);
    auto* haupt = new QVBoxLayout(this);

    // Toolbar
    auto* leiste = new QHBoxLayout;
    btnDrucken =
        ui::pictureButton(this, ui::pic::Drucken, QStringLiteral("Bericht drucken"),
                          QStringLiteral("btnDrucken"), ui::PictureButtonLook().focused(Qt::TabFocus));
    btnDruckLeer =
        ui::pictureButton(this, ui::pic::LeerformularDrucken, QStringLiteral("Leerformular drucken"),
                          QStringLiteral("btnDruckLeer"), ui::PictureButtonLook().focused(Qt::TabFocus));
    btnLoeschen =
        ui::pictureButton(this, ui::pic::EintragLoeschen, QStringLiteral("Spieler aus Bericht löschen"),
                          QStringLiteral("btnLoeschen"), ui::PictureButtonLook().focused(Qt::TabFocus));
    btnSpielerUebernehmen = ui::pictureButton(
        this, ui::pic::VorberichtUebernehmen, QStringLiteral("Spieler aus letztem Bericht übernehmen"),
        QStringLiteral("btnSpielerUebernehmen"), ui::PictureButtonLook().focused(Qt::TabFocus));
    btnSpielerAuswahl =
        ui::pictureButton(this, ui::pic::Spielermeldeliste, QStringLiteral("Spieler für Bericht auswählen"),
                          QStringLiteral("btnSpielerAuswahl"), ui::PictureButtonLook().focused(Qt::TabFocus));
    btnSpielerAusStammdaten = ui::pictureButton(
        this, ui::pic::Stammdaten, QStringLiteral("Spieler aus Stammdaten übernehmen"),
        QStringLiteral("btnSpielerAusStammdaten"), ui::PictureButtonLook().focused(Qt::TabFocus));
    btnBerichtGrafik =
        ui::pictureButton(this, ui::pic::Spielberichte, QStringLiteral("grafischer Spielbericht"),
                          QStringLiteral("btnBerichtGrafik"), ui::PictureButtonLook().focused(Qt::TabFocus));
    // Both stay off until FormCreate has found a league or cup competition; SpielAnzeigen then
    // decides about the first one again for each match.
    btnSpielerUebernehmen->setEnabled(false);
    btnSpielerAusStammdaten->setEnabled(false);
    for (QToolButton* b : {btnDrucken, btnDruckLeer, btnLoeschen, btnSpielerUebernehmen, btnSpielerAuswahl,
                           btnSpielerAusStammdaten, btnBerichtGrafik})
        leiste->addWidget(b);
    leiste->addSpacing(12);
    btnHeim = knopf(QStringLiteral("Heimverein"), QStringLiteral("btnHeim"), this);
    btnAusw = knopf(QStringLiteral("Auswärtsverein"), QStringLiteral("btnAusw"), this);
    btnHeim->setCheckable(true);
    btnAusw->setCheckable(true);
    leiste->addWidget(btnHeim);
    leiste->addWidget(btnAusw);
    leiste->addSpacing(12);
    btnErstesSpiel =
        ui::pictureButton(this, 70, QStringLiteral("erstes Spiel"), QStringLiteral("btnErstesSpiel"),
                          ui::PictureButtonLook().focused(Qt::TabFocus));
    btnSpielZurueck =
        ui::pictureButton(this, 71, QStringLiteral("ein Spiel zurück"), QStringLiteral("btnSpielZurueck"),
                          ui::PictureButtonLook().focused(Qt::TabFocus));
    btnSpielVor = ui::pictureButton(this, 72, QStringLiteral("ein Spiel vor"), QStringLiteral("btnSpielVor"),
                                    ui::PictureButtonLook().focused(Qt::TabFocus));
    btnLetztesSpiel =
        ui::pictureButton(this, 73, QStringLiteral("letztes Spiel"), QStringLiteral("btnLetztesSpiel"),
                          ui::PictureButtonLook().focused(Qt::TabFocus));
    btnErstesSpiel->setText(QStringLiteral("|<"));
    btnSpielZurueck->setText(QStringLiteral("<"));
    btnSpielVor->setText(QStringLiteral(">"));
    btnLetztesSpiel->setText(QStringLiteral(">|"));
    for (QToolButton* b : {btnErstesSpiel, btnSpielZurueck, btnSpielVor, btnLetztesSpiel}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        leiste->addWidget(b);
    }
    btnSpiel = ui::pictureButton(this, ui::pic::Ergebnisse, QStringLiteral("Spiel auswählen"),
                                 QStringLiteral("btnSpiel"), ui::PictureButtonLook().focused(Qt::TabFocus));
    btnSpiel->setText(QStringLiteral("Spiel"));
    btnSpiel->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnSpiel->setEnabled(false);
    leiste->addWidget(btnSpiel);
    leiste->addStretch();
    btnHilfe = knopf(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this);
    btnEnde = knopf(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this);
    leiste->addWidget(btnHilfe);
    leiste->addWidget(btnEnde);
    haupt->addLayout(leiste);

    // Search and match length
    auto* zeile2 = new QHBoxLayout;
    auto* suche = new QGroupBox(QStringLiteral("Spiel suchen"), this);
    auto* sl = new QHBoxLayout(suche);
    V1Combo = new TQZComboBox(suche);
    V2Combo = new TQZComboBox(suche);
    V1Combo->setObjectName(QStringLiteral("V1Combo"));
    V2Combo->setObjectName(QStringLiteral("V2Combo"));
    // Room for a club name of 30 characters: the boxes show the clubs of the game shown.
    V1Combo->setMinimumWidth(205);
    V2Combo->setMinimumWidth(205);
    btnSpielSuchen = knopf(QStringLiteral("Spiel suchen"), QStringLiteral("btnSpielSuchen"), suche);
    sl->addWidget(V1Combo);
    sl->addWidget(new QLabel(QStringLiteral("-"), suche));
    sl->addWidget(V2Combo);
    sl->addWidget(btnSpielSuchen);
    zeile2->addWidget(suche);
    zeile2->addStretch();
    zeile2->addWidget(new QLabel(QStringLiteral("Spieldauer"), this));
    cmbSpieldauer = new QComboBox(this);
    cmbSpieldauer->setObjectName(QStringLiteral("cmbSpieldauer"));
    // The competition's length; a game after extra time counts 30 minutes more.
    for (int i = 0; i <= kMaxSpieldauer; ++i)
        cmbSpieldauer->addItem(QString::number(i));
    zeile2->addWidget(cmbSpieldauer);
    btnSpieldauerSpeichern =
        knopf(QStringLiteral("Spieldauer speichern"), QStringLiteral("btnSpieldauerSpeichern"), this);
    zeile2->addWidget(btnSpieldauerSpeichern);
    chkHilfeTexte = new QCheckBox(QStringLiteral("Hilfetexte anzeigen"), this);
    zeile2->addWidget(chkHilfeTexte);
    haupt->addLayout(zeile2);

    // Match header
    auto* kopf = new QGridLayout;
    lblSpielart = new QLabel(this);
    SpTagLabel = new QLabel(this);
    DatumLabel = new QLabel(this);
    V1Label = new QLabel(this);
    V2Label = new QLabel(this);
    ErgLabel = new QLabel(this);
    SchiriLabel = new QLabel(this);
    PlatzLabel = new QLabel(this);
    {
        QFont f = V1Label->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        for (QLabel* l : {V1Label, V2Label, ErgLabel})
            l->setFont(f);
        QFont g = lblSpielart->font();
        g.setBold(true);
        lblSpielart->setFont(g);
    }
    V1Label->setMinimumWidth(260);
    V2Label->setMinimumWidth(260);
    // The hand marks the two club names as clickable; eventFilter turns a click on them into a
    // change of club.
    V1Label->setCursor(Qt::PointingHandCursor);
    V2Label->setCursor(Qt::PointingHandCursor);
    kopf->addWidget(lblSpielart, 0, 0);
    kopf->addWidget(SpTagLabel, 0, 1);
    kopf->addWidget(DatumLabel, 0, 2);
    kopf->addWidget(V1Label, 1, 0);
    kopf->addWidget(V2Label, 1, 1);
    kopf->addWidget(ErgLabel, 1, 2);
    lblSpiellaenge = new QLabel(this);
    lblSpiellaenge->setObjectName(QStringLiteral("lblSpiellaenge"));
    kopf->addWidget(lblSpiellaenge, 1, 3);
    kopf->addWidget(new QLabel(QStringLiteral("Schiedsrichter"), this), 2, 0);
    kopf->addWidget(SchiriLabel, 2, 1, 1, 2);
    kopf->addWidget(new QLabel(QStringLiteral("Platz"), this), 3, 0);
    kopf->addWidget(PlatzLabel, 3, 1, 1, 2);
    kopf->setColumnStretch(3, 1);
    haupt->addLayout(kopf);

    // Page buttons and line-up tools
    auto* zeile3 = new QHBoxLayout;
    btnBericht = knopf(QStringLiteral("Bericht"), QStringLiteral("btnBericht"), this);
    btnAuswechslungen = knopf(QStringLiteral("Auswechslungen"), QStringLiteral("btnAuswechslungen"), this);
    btnTorschuetzen = knopf(QStringLiteral("Torschützen"), QStringLiteral("btnTorschuetzen"), this);
    btnWeiteres = knopf(QStringLiteral("weiteres ..."), QStringLiteral("btnWeiteres"), this);
    for (QPushButton* b : {btnBericht, btnAuswechslungen, btnTorschuetzen, btnWeiteres})
        zeile3->addWidget(b);
    zeile3->addSpacing(20);
    btnAllesMarkieren = knopf(QStringLiteral("alles markieren"), QStringLiteral("btnAllesMarkieren"), this);
    btnMarkierungLoeschen =
        knopf(QStringLiteral("Markierung löschen"), QStringLiteral("btnMarkierungLoeschen"), this);
    btnRueckenNr = knopf(QStringLiteral("Rückennummern neu vergeben"), QStringLiteral("btnRueckenNr"), this);
    for (QPushButton* b : {btnAllesMarkieren, btnMarkierungLoeschen, btnRueckenNr})
        zeile3->addWidget(b);
    btnTorArt = knopf(QStringLiteral("Torarten ein-/ausblenden"), QStringLiteral("btnTorArt"), this);
    // Belongs to the goal page only; seiteAnzeigen shows and hides it with the page.
    btnTorArt->hide();
    zeile3->addWidget(btnTorArt);
    zeile3->addStretch();
    haupt->addLayout(zeile3);

    // Pages
    PG = new QStackedWidget(this);
    seite1 = new TBerichtAufstellung(k, PG);
    // The array is indexed by page number, 1 to 4, the same numbers that m_seiten uses.
    m_seitenWidgets[1] = seite1;
    PG->addWidget(seite1);
    seite2 = new TBerichtWechsel(k, PG);
    seite3 = new TBerichtTore(k, PG);
    m_seitenWidgets[2] = seite2;
    m_seitenWidgets[3] = seite3;
    seite4 = new TBerichtText(k, PG);
    m_seitenWidgets[4] = seite4;
    // The text page fetches the goal rows from the goal page at the moment it needs them, so it
    // gets the rows as that page holds them then.
    seite4->toreQuelle = [this] { return seite3->zeilen(); };
    // Values go in by position: match day, kind of match, referee, ground. DruckKopf starts with
    // the kind of match and the date instead, so the two lists cannot be exchanged.
    seite4->kopfQuelle = [this] {
        return BerichtKopf{SpTagLabel->text(), lblSpielart->text(), SchiriLabel->text(), PlatzLabel->text()};
    };
    for (int i = 2; i <= 4; ++i)
        PG->addWidget(m_seitenWidgets[i]);
    m_seiten.setSeite(2, seite2);
    m_seiten.setSeite(3, seite3);
    m_seiten.setSeite(4, seite4);
    m_seiten.setSeite(1, seite1);
    // Page changes run through m_seiten, which reports the new number here; the stacked widget
    // only follows.
    m_seiten.anzeigen = [this](int nr) { seiteAnzeigen(nr); };
    seite1->allesLaden = [this] { BerichtLaden(); };
    haupt->addWidget(PG, 1);

    // The match list pops up over the window.
    SpielListe = new widgets::Grid(this);
    SpielListe->setObjectName(QStringLiteral("SpielListe"));
    SpielListe->setColCount(kListenSpalten);
    // One heading row and one row below it, the minimum SpielListeFuellen also keeps for an empty
    // list.
    SpielListe->setRowCount(2);
    SpielListe->setFixedRows(1);
    SpielListe->setRowSelect(true);
    const char* koepfe[kListenSpalten] = {"SpNr",    "Spieltag", "Heim",    "Gast",    "Ergebnis",
                                          "V1Staff", "V2Staff",  "V1Stamm", "V2Stamm", "Datum",
                                          "Zeit",    "SchiriNr", "PlatzNr", "",        ""};
    for (int i = 0; i < kListenSpalten; ++i) {
        SpielListe->setCell(i, 0, QString::fromLatin1(koepfe[i]));
        // Width 0 hides a column. Only match day, home, away and result get a width afterwards,
        // 540 of the grid's 580 pixels; the other columns hold values that are not shown.
        SpielListe->setColWidth(i, 0);
    }
    SpielListe->setColWidth(lSpieltag, 70);
    SpielListe->setColWidth(lHeim, 200);
    SpielListe->setColWidth(lGast, 200);
    SpielListe->setColWidth(lErgebnis, 70);
    SpielListe->resize(580, 400);
    SpielListe->hide();

    auto verbinde = [this](QAbstractButton* b, void (TBerichtStart1::*slot)()) {
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    verbinde(btnSpiel, &TBerichtStart1::btnSpielClick);
    verbinde(btnErstesSpiel, &TBerichtStart1::btnErstesSpielClick);
    verbinde(btnSpielZurueck, &TBerichtStart1::btnSpielZurueckClick);
    verbinde(btnSpielVor, &TBerichtStart1::btnSpielVorClick);
    verbinde(btnLetztesSpiel, &TBerichtStart1::btnLetztesSpielClick);
    verbinde(btnSpielSuchen, &TBerichtStart1::btnSpielSuchenClick);
    verbinde(btnHeim, &TBerichtStart1::btnHeimClick);
    verbinde(btnAusw, &TBerichtStart1::btnAuswClick);
    verbinde(btnBericht, &TBerichtStart1::btnBerichtClick);
    verbinde(btnAuswechslungen, &TBerichtStart1::btnAuswechslungenClick);
    verbinde(btnTorschuetzen, &TBerichtStart1::btnTorschuetzenClick);
    verbinde(btnWeiteres, &TBerichtStart1::btnWeiteresClick);
    verbinde(btnSpieldauerSpeichern, &TBerichtStart1::btnSpieldauerSpeichernClick);
    verbinde(btnSpielerAuswahl, &TBerichtStart1::btnSpielerAuswahlClick);
    verbinde(btnSpielerUebernehmen, &TBerichtStart1::btnSpielerUebernehmenClick);
    verbinde(btnLoeschen, &TBerichtStart1::btnLoeschenClick);
    verbinde(btnAllesMarkieren, &TBerichtStart1::btnAllesMarkierenClick);
    verbinde(btnMarkierungLoeschen, &TBerichtStart1::btnMarkierungLoeschenClick);
    verbinde(btnRueckenNr, &TBerichtStart1::btnRueckenNrClick);
    verbinde(btnBerichtGrafik, &TBerichtStart1::btnBerichtGrafikClick);
    verbinde(btnSpielerAusStammdaten, &TBerichtStart1::btnSpielerAusStammdatenClick);
    verbinde(btnDrucken, &TBerichtStart1::btnDruckenClick);
    verbinde(btnDruckLeer, &TBerichtStart1::btnDruckLeerClick);
    verbinde(btnHilfe, &TBerichtStart1::btnHilfeClick);
    connect(btnTorArt, &QPushButton::clicked, this, [this] { seite3->torartenUmschalten(); });
    verbinde(btnEnde, &TBerichtStart1::btnEndeClick);
    connect(SpielListe, &widgets::Grid::cellClicked, this, &TBerichtStart1::SpielListeClick);
    connect(chkHilfeTexte, &QCheckBox::toggled, seite1, &TBerichtAufstellung::hinweiseZeigen);
    // A label has no click signal, so the window watches the mouse events of both itself.
    V1Label->installEventFilter(this);
    V2Label->installEventFilter(this);

    // Marks the chosen club while the club texts are still empty; SpielAnzeigen sets the line-up
    // caption again once they are known.
    vereinZeigen(k.heimGewaehlt);
    FormCreate();
}

TBerichtStart1::~TBerichtStart1() = default;

// Gives nullptr for a number outside 1 to 4, which seiteAnzeigen relies on to leave the shown page
// alone.
QWidget* TBerichtStart1::seitenWidget(int nr) const {
    return nr >= 1 && nr <= 4 ? m_seitenWidgets[nr] : nullptr;
}

// Removes the print's scratch tables altogether, where druckTabellenLeeren only empties them,
// together with the memo file and the RTF file. It runs on opening and on closing, so tables that
// do not exist are normal and are skipped.
void TBerichtStart1::scratchLoeschen() {
    for (const char* t : {"TempSpiel", "TempEinAus", "TempTore", "TempText"})
        if (db::tableExists(TempVerz, QString::fromLatin1(t)))
            db::deleteTable(TempVerz, QString::fromLatin1(t));
    for (const QString& f : {QStringLiteral("TempText.MB"), kRtfDatei})
        text::removeAll(TempVerz, f);
}

// Loads the competition and its matches and shows the first selection. It runs inside the
// constructor, before the window can be seen, so a failure only sets m_oeffnungsMeldung and
// m_schliessen and returns; firstShown then tells the user and closes.
void TBerichtStart1::FormCreate() {
    scratchLoeschen();
    m_seiten.setAktSeite(1);
    // 0 means that no competition was handed over, and the current one is taken. The choice is
    // written back to the global as well as to the context.
    if (BerichtPlanID == 0) BerichtPlanID = AktPlanID;
    k.planId = BerichtPlanID;
    k.plan = planLesen(k.planId);
    if (!k.plan.gefunden) {
        m_oeffnungsMeldung = QStringLiteral("Der Wettbewerb dieses Spiels wurde nicht gefunden.\n"
                                            "Der Spielbericht kann nicht angezeigt werden.");
        m_schliessen = true;
        return;
    }
    // Leagues ('S') and cups ('P') get the search and the toolbar functions; for other kinds of
    // match they are switched off below.
    const bool liga = k.plan.PlanTyp == QLatin1Char('S') || k.plan.PlanTyp == QLatin1Char('P');
    seite1->minutenSpalteZeigen(!k.sonstige());
    // A stored length of 45 selects entry 45. A length above 90 has no entry, so -1 leaves the box
    // without a selection.
    cmbSpieldauer->setCurrentIndex(k.plan.Spieldauer <= kMaxSpieldauer ? k.plan.Spieldauer : -1);
    SpielListeFuellen();
    if (m_spiele.isEmpty()) {
        m_oeffnungsMeldung = QStringLiteral("Für dieses Spiel wurde noch kein Ergebnis erfaßt.\n\n"
                                            "Der Spielbericht kann nicht aufgerufen werden.");
        m_schliessen = true;
        return;
    }
    // Without a requested match the last one in the list is shown. m_zeile is a grid row and
    // starts at 1 because row 0 is the heading; the match itself is m_spiele[m_zeile - 1].
    m_zeile = m_spiele.size();
    if (BerichtDirekt) {
        // A match found at index 4 gives row 5. If it is not in the list, row 1 is shown instead,
        // and the message depends on whether it was decided without goals or has no result yet.
        const int i = zeileVonSpiel(m_spiele, BerichtSpielNr);
        m_zeile = i >= 0 ? i + 1 : 1;
        if (i < 0) {
            m_oeffnungsMeldung =
                gespeichertesErgebnis(k.planId, BerichtSpielNr).gewertet()
                    ? QStringLiteral(
                          "Dieses Spiel wurde ohne Torergebnis gewertet; für ein solches Spiel gibt es "
                          "keinen Spielbericht.\n\nEs wird das erste Spiel der Liste angezeigt.")
                    : QStringLiteral("Für dieses Spiel wurde noch kein Ergebnis erfaßt.\n\n"
                                     "Es wird das erste Spiel der Liste angezeigt.");
        }
    }
    SpielListe->setCurrentCell(lHeim, m_zeile);
    if (liga) {
        btnSpielerUebernehmen->setEnabled(true);
        btnSpielerAusStammdaten->setEnabled(true);
        btnSpiel->setEnabled(true);
        const PlanVereine vereine = planVereine(k.planId);
        for (TQZComboBox* c : {V1Combo, V2Combo}) {
            c->Clear();
            for (const auto& [name, stamm] : vereine.suche) {
                c->addItem(name);
                c->ValueList().append(QString::number(stamm));
            }
            // Names and club numbers are two parallel lists and must be sorted together, or a name
            // would stand for another club's number.
            c->SortWithValues();
            // Preselects the user's own club, or else the first entry. SpielAnzeigen replaces this
            // with the clubs of the match shown if they are in the list.
            const int eigen = c->ValueList().indexOf(QString::number(StandardEigenerVerein));
            c->setCurrentIndex(eigen >= 0 ? eigen : (c->count() > 0 ? 0 : -1));
        }
    } else {
        V1Combo->setEnabled(false);
        V2Combo->setEnabled(false);
        btnSpielSuchen->setEnabled(false);
        for (QToolButton* b : {btnErstesSpiel, btnSpielZurueck, btnSpielVor, btnLetztesSpiel})
            b->setEnabled(false);
    }
    // Must come before BerichtLaden: it puts the match and the club texts into the context.
    SpielAnzeigen();
    m_seiten.setAktSeite(1);
    ui::setHint(btnLoeschen, QStringLiteral("Spieler aus Bericht löschen"));
    BerichtLaden();
}

// The message waits until here so that it appears over a visible window. Closing is put off to the
// next turn of the event loop, after the handling of the first showing has ended.
void TBerichtStart1::firstShown() {
    FormActivate();
    if (!m_oeffnungsMeldung.isEmpty())
        ui::ask(m_oeffnungsMeldung, kCaption, m_schliessen ? ui::Icon::Error : ui::Icon::Information);
    if (m_schliessen) QTimer::singleShot(0, this, [this] { close(); });
}

void TBerichtStart1::reactivated() {
    FormActivate();
}

void TBerichtStart1::FormActivate() {
    setWindowTitle(QStringLiteral("ZELTRA 6 - Spielberichte - ") + k.plan.Bezeichnung);
}

// Match i of m_spiele goes to grid row i + 1, which m_zeile and the row clicks count on. At least
// two rows are kept, so an empty list still has one blank row under the heading.
void TBerichtStart1::SpielListeFuellen() {
    m_spiele = spielListe(k.planId, k.plan.PlanTyp, BerichtSpielNr);
    SpielListe->setRowCount(qMax(2, int(m_spiele.size()) + 1));
    const QColor ungerade = ui::color(ui::kWindowColour), gerade = ui::color(ui::clInfoBk);
    for (int i = 0; i < m_spiele.size(); ++i) {
        const SpielZeile& s = m_spiele[i];
        // The texts follow the order of ListenSpalte, from SpNr to the goals of the away club.
        SpielListe->setRowTexts(
            i + 1, {QString::number(s.SpielNr), QString::number(s.Spieltag), s.Heim, s.Gast, s.ergebnis(),
                    QString::number(s.V1Staff), QString::number(s.V2Staff), QString::number(s.V1Stamm),
                    QString::number(s.V2Stamm), s.Datum, s.Zeit, QString::number(s.SchiriNr),
                    QString::number(s.PlatzNr), QString::number(s.ToreV1), QString::number(s.ToreV2)});
        // The colour changes with the match day, not with the row, so neighbouring matches of one
        // day form a band.
        SpielListe->setRowColor(i + 1, s.Spieltag % 2 ? ungerade : gerade);
    }
}

// Takes the match of m_zeile into the context and rewrites the header from it. The pages are not
// loaded here; callers run BerichtLaden afterwards. A row outside the list changes nothing.
void TBerichtStart1::SpielAnzeigen() {
    if (m_zeile < 1 || m_zeile > m_spiele.size()) return;
    const SpielZeile& s = m_spiele[m_zeile - 1];
    k.spiel = s;
    BerichtSpielNr = s.SpielNr;
    // A match without goals has no scorers to enter, so its page cannot be opened by the button.
    btnTorschuetzen->setEnabled(s.ToreV1 > 0 || s.ToreV2 > 0);
    // Taking over players needs an earlier match day, so it is off on day 1 and for other matches.
    btnSpielerUebernehmen->setEnabled(!k.sonstige() && s.Spieltag > 1);
    // Three blanks set the name off from the edge of the label. They stay in the context, and the
    // code that prints or writes the names trims them where needed.
    k.v1Text = QStringLiteral("   ") + s.Heim;
    k.v2Text = QStringLiteral("   ") + s.Gast;
    V1Label->setText(k.v1Text);
    V2Label->setText(k.v2Text);
    seite1->Label3->setText(k.vereinText());
    ErgLabel->setText(s.ergebnisText());
    // The search starts from the game shown: its home club and its away club.
    if (V1Combo->isEnabled()) {
        // A club that is missing from the box leaves that box as it was.
        for (auto [box, stamm] : {std::pair{V1Combo, s.V1Stamm}, {V2Combo, s.V2Stamm}}) {
            const int i = box->ValueList().indexOf(QString::number(stamm));
            if (i >= 0) box->setCurrentIndex(i);
        }
    }
    // Needs k.spiel set above, since the length depends on whether this match went to extra time.
    spiellaengeAnzeigen();
    SpTagLabel->clear();
    if (!k.sonstige()) {
        db::Query q({{SpielplanVerz, QStringLiteral("Termine")}},
                    QStringLiteral("SELECT Bezeichnung FROM Termine WHERE PlanID = ? AND Spieltag = ?"),
                    {k.planId, s.Spieltag});
        q.open();
        // The label was cleared before, so it stays empty unless exactly one match-day entry is
        // found.
        if (q.recordCount() == 1) SpTagLabel->setText(q.asString(QStringLiteral("Bezeichnung")));
    }
    if (k.plan.PlanTyp == QLatin1Char('S')) {
        lblSpielart->setText(QStringLiteral("Meisterschaftsspiel"));
    } else if (k.plan.PlanTyp == QLatin1Char('P')) {
        lblSpielart->setText(QStringLiteral("Pokalspiel"));
    } else {
        // For other matches the name of the kind is looked up by number; an unknown number leaves
        // the label empty.
        db::Query q({{StammVerz, QStringLiteral("Spielart")}},
                    QStringLiteral("SELECT Bezeichnung FROM Spielart WHERE Nr = ?"), {s.Spielart});
        q.open();
        lblSpielart->setText(q.recordCount() == 1 ? q.asString(QStringLiteral("Bezeichnung")) : QString());
    }
    DatumLabel->setText(s.Datum);
    SchiriLabel->setText(SchiriName(s.SchiriNr));
    PlatzLabel->setText(PlatzName(s.PlatzNr));
}

void TBerichtStart1::BerichtLaden() {
    if (m_zeile < 1) return;
    m_seiten.allesLaden();
}

// Goes by the widget that is visible, not by the current page number. The result tells whether a
// page was stored; false means that no page matched.
bool TBerichtStart1::storeInput() {
    for (int nr = 1; nr <= bericht::SeitenSteuerung::kSeiten; ++nr)
        if (seitenWidget(nr) == PG->currentWidget()) {
            bericht::BerichtSeite* s = m_seiten.seite(nr);
            if (!s) return false;
            bericht::speicherpunkt([s] { s->speichern(); });
            return true;
        }
    return false;
}

// The callback behind page changes: brings the page to the front and fits the tools around it. The
// tooltip of the delete button says what deleting means on this page; the bound keeps the index
// inside the array, so 0 reads entry 1 and 7 reads entry 4.
void TBerichtStart1::seiteAnzeigen(int nr) {
    if (QWidget* w = seitenWidget(nr)) PG->setCurrentWidget(w);
    const char* hinweise[5] = {"", "Spieler aus Bericht löschen", "Auswechslung löschen",
                               "Torschützen löschen", "Torschützen löschen"};
    ui::setHint(btnLoeschen, QString::fromUtf8(hinweise[qBound(1, nr, 4)]));
    btnTorArt->setVisible(nr == 3);
    // The panel with the kinds of goal belongs to page 3 and would otherwise still be open on the
    // next visit.
    if (nr != 3) seite3->PnlTorart->hide();
}

// Storing has to come first, while the context still names the old match; after SpielAnzeigen the
// edits would be written under the new one. The range check also catches a click on the heading,
// row 0.
void TBerichtStart1::spielWaehlen(int zeile) {
    if (zeile < 1 || zeile > m_spiele.size()) return;
    m_seiten.aktuelleSpeichern();
    m_zeile = zeile;
    SpielListe->setCurrentCell(lHeim, m_zeile);
    SpielAnzeigen();
    BerichtLaden();
    SpielListe->hide();
}

// Works as a switch: a second click closes the list again. The player panel is closed first so
// that the two do not overlap.
void TBerichtStart1::btnSpielClick() {
    seite1->PnlSpieler->hide();
    if (SpielListe->isVisible()) {
        SpielListe->hide();
        return;
    }
    // Centred across the window: at a width of 1000 the list of 580 starts at 210. Raising it is
    // needed because the pages are siblings in the same window.
    SpielListe->move(qMax(0, (width() - SpielListe->width()) / 2), 120);
    SpielListe->raise();
    SpielListe->show();
}

void TBerichtStart1::SpielListeClick(int, int row) {
    spielWaehlen(row);
}

// The four arrows do nothing at the end they point to, which saves storing and loading the same
// match again.
void TBerichtStart1::btnErstesSpielClick() {
    if (m_zeile != 1) spielWaehlen(1);
}
void TBerichtStart1::btnSpielZurueckClick() {
    if (m_zeile > 1) spielWaehlen(m_zeile - 1);
}
void TBerichtStart1::btnSpielVorClick() {
    if (m_zeile < m_spiele.size()) spielWaehlen(m_zeile + 1);
}
void TBerichtStart1::btnLetztesSpielClick() {
    if (m_zeile != m_spiele.size()) spielWaehlen(int(m_spiele.size()));
}

// Looks for the first match with exactly this home and this away club; the return match has them
// the other way round and does not count. Numbers are compared as text because the boxes deliver
// text. Without a hit the match shown stays.
void TBerichtStart1::btnSpielSuchenClick() {
    const QString v1 = V1Combo->Actual(), v2 = V2Combo->Actual();
    for (int i = 0; i < m_spiele.size(); ++i) {
        if (QString::number(m_spiele[i].V1Stamm) == v1 && QString::number(m_spiele[i].V2Stamm) == v2) {
            spielWaehlen(i + 1);
            return;
        }
    }
}

// Only changes the display and the choice in the context; storing and loading are left to
// vereinWaehlen. Both buttons are set explicitly because a checkable button flips by itself when
// clicked: a click on the club already chosen would otherwise leave none marked.
void TBerichtStart1::vereinZeigen(bool heim) {
    k.heimGewaehlt = heim;
    btnHeim->setChecked(heim);
    btnAusw->setChecked(!heim);
    labelFarbe(V1Label, heim ? ui::clLime : ui::clWhite);
    labelFarbe(V2Label, heim ? ui::clWhite : ui::clLime);
    seite1->Label3->setText(k.vereinText());
}

void TBerichtStart1::vereinWaehlen(bool heim) {
    // Stored for the club that was shown, before the other club is loaded.
    m_seiten.aktuelleSpeichern();
    vereinZeigen(heim);
    // A change of club leads back to the line-up. The page is entered only after loading, when it
    // holds the rows of the new club.
    m_seiten.setAktSeite(1);
    BerichtLaden();
    if (BerichtSeite* s = m_seiten.seite(1)) s->betreten();
}

void TBerichtStart1::btnHeimClick() {
    vereinWaehlen(true);
}
void TBerichtStart1::btnAuswClick() {
    vereinWaehlen(false);
}

// The numbers in these four handlers are the ones the pages were registered under in the
// constructor.
void TBerichtStart1::btnBerichtClick() {
    m_seiten.wechseln(1);
}
void TBerichtStart1::btnAuswechslungenClick() {
    m_seiten.wechseln(2);
}
void TBerichtStart1::btnTorschuetzenClick() {
    m_seiten.wechseln(3);
}
void TBerichtStart1::btnWeiteresClick() {
    m_seiten.wechseln(4);
}

// Stores the competition's match length. The steps depend on each other: check that the
// competition still exists, store the page, ask and recount, and only then take over the new value
// and load again.
void TBerichtStart1::btnSpieldauerSpeichernClick() {
    // The index is the length in minutes. It is -1 when nothing is selected, as with a stored
    // length above 90, and then there is nothing to store.
    const int dauer = cmbSpieldauer->currentIndex();
    if (dauer < 0) return;
    db::Table t(SpielplanVerz, QStringLiteral("PlanID"));
    t.open();
    if (!t.findKey({k.planId})) {
        ui::ask(QStringLiteral("Der Wettbewerb dieses Spielberichts ist nicht mehr vorhanden.\n"
                               "Die Spieldauer kann nicht gespeichert werden."),
                QStringLiteral("Spieldauer speichern"), ui::Icon::Error);
        return;
    }
    t.close();
    // The page shown is stored first: the question names what the stored report holds, and the
    // recount counts it.
    m_seiten.aktuelleSpeichern();
    // The stored minutes of the reports whose game now lasts otherwise follow with the length.
    if (!spieldauer::DauerSpeichern(k.planId, dauer, ui::asker(), QStringLiteral("Spieldauer speichern"))) {
        // Nothing was stored, so the box goes back to the length that still applies.
        cmbSpieldauer->setCurrentIndex(k.plan.Spieldauer <= kMaxSpieldauer ? k.plan.Spieldauer : -1);
        return;
    }
    // The context has its own copy of the competition row and must learn the new length before the
    // display and the pages are built again.
    k.plan.Spieldauer = dauer;
    spiellaengeAnzeigen();
    // The pages show the minutes as they are stored now.
    BerichtLaden();
}

// Offers the line-up page the minutes of this match and shows its length. With 90 minutes in the
// competition, a match after extra time reads "dieses Spiel: 120 Minuten" with its addition in
// brackets. The minute list is filled before the early return, so it also fits matches whose label
// stays empty.
void TBerichtStart1::spiellaengeAnzeigen() {
    const int laenge = k.spieldauer();
    seite1->minutenListeFuellen(laenge);
    if (k.sonstige() || laenge <= 0) {
        lblSpiellaenge->clear();
        return;
    }
    QString text = QStringLiteral("dieses Spiel: %1 Minuten").arg(laenge);
    if (k.spiel.verlaengert()) text += QStringLiteral(" (") + k.spiel.Zusatz + QLatin1Char(')');
    lblSpiellaenge->setText(text);
}

// The line-up tools can be clicked from any page, so page 1 is brought up first. If it is already
// current, no switch takes place.
void TBerichtStart1::nachSeiteEins() {
    if (m_seiten.aktSeite() != 1) m_seiten.wechseln(1);
}

void TBerichtStart1::btnSpielerAuswahlClick() {
    nachSeiteEins();
    seite1->spielerAuswahl();
}

void TBerichtStart1::btnSpielerUebernehmenClick() {
    // The page shown is stored first, the text included. Another page may have rewritten the
    // line-up's rows (substitution flags, goals), so page 1 is read again before players are
    // added to it; page 1 itself keeps its unsaved edits.
    m_seiten.aktuelleSpeichern();
    if (m_seiten.aktSeite() != 1) {
        m_seiten.setAktSeite(1);
        seite1->laden();
    }
    // Called in both cases, so the line-up is on top before players are added. The match list goes
    // along because the players come from an earlier match.
    seiteAnzeigen(1);
    seite1->spielerUebernehmen(m_spiele);
}

// The toolbar button serves whichever page is current; the page itself decides what is deleted.
void TBerichtStart1::btnLoeschenClick() {
    if (BerichtSeite* s = m_seiten.seite(m_seiten.aktSeite())) s->loeschen();
}

void TBerichtStart1::btnAllesMarkierenClick() {
    nachSeiteEins();
    seite1->btnAllesMarkierenClick();
}
void TBerichtStart1::btnMarkierungLoeschenClick() {
    nachSeiteEins();
    seite1->btnMarkierungLoeschenClick();
}
void TBerichtStart1::btnRueckenNrClick() {
    nachSeiteEins();
    seite1->btnRueckenNrClick();
}

void TBerichtStart1::btnBerichtGrafikClick() {
    // Edits are stored before the other window opens, so the tables hold them by then.
    m_seiten.aktuelleSpeichern();
    ui::runWindow(QStringLiteral("TBerichtGrafik"), this);
}

void TBerichtStart1::btnSpielerAusStammdatenClick() {
    ui::runWindow(QStringLiteral("TBerichtStamm"), this);
}

void TBerichtStart1::btnDruckenClick() {
    if (m_zeile < 1) return;
    // The print reads the stored tables, not the grids, so edits that are still open must be
    // stored first.
    m_seiten.aktuelleSpeichern();
    // By position: kind of match, date, referee, ground. An empty date label keeps the date off
    // the print.
    SpielberichtDrucken(
        ui::asker(), k,
        DruckKopf{lblSpielart->text(), DatumLabel->text(), SchiriLabel->text(), PlatzLabel->text()}, this);
}

void TBerichtStart1::btnDruckLeerClick() {
    LeerformularDrucken(ui::asker(), this);
}

void TBerichtStart1::btnHilfeClick() {
    HilfeAnzeigen(45);
}

void TBerichtStart1::btnEndeClick() {
    close();
}

// Handles the release of a mouse button over one of the two club labels and consumes the event;
// comparing with V1Label already gives the home or away choice. Without a match there is nothing
// to load, so the event passes on like all others.
bool TBerichtStart1::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && (o == V1Label || o == V2Label) && m_zeile > 0) {
        vereinWaehlen(o == V1Label);
        return true;
    }
    return ui::Window::eventFilter(o, e);
}

// Stores the current page and tidies up, and does not prevent closing. After a failed opening no
// match was loaded, so storing is skipped.
bool TBerichtStart1::FormCloseQuery() {
    speicherpunkt([this] {
        if (!m_schliessen && m_zeile > 0) m_seiten.aktuelleSpeichern();
        // Sets missing assists to 0, the value the print treats as "no assist". This covers the
        // goals of all competitions, not just the one shown.
        db::execSql({{SpielplanVerz, QStringLiteral("Torschuetzen")}},
                    QStringLiteral("UPDATE Torschuetzen SET Vorarbeit = 0 WHERE Vorarbeit IS NULL"));
    });
    // Runs after the storing, when no print of this window needs the tables any more.
    scratchLoeschen();
    return true;
}
