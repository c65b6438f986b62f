/*
 * Runs the player statistics window, from choosing season, league and club to showing one player's
 * figures and goal charts, printing them and opening the detail lists. A change cascades
 * downwards: the season refills the leagues, the league the clubs, and the club the players, whose
 * first row is then selected. m_auswahl carries the chosen numbers through these steps, while the
 * check box and the list texts are read from the widgets when a query needs them. Selecting a
 * player only requests a calculation; the outermost Aktion carries it out once the cascade has
 * settled. Print and detail buttons work from the labels already on screen.
 */
#include "matchreports/playerstats/stats_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/init.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "matchreports/playerstats/detail_window.h"
#include "matchreports/playerstats/stats_print.h"
#include "platform/db/table_files.h"
#include "platform/report/preview.h"
#include "platform/ui/colors.h"
#include "platform/ui/cursor.h"
#include "platform/ui/hints.h"
#include "platform/ui/prompt.h"
#include "platform/ui/runner.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kAqua(0, 255, 255);
const QColor kLime(0, 255, 0);
const QColor kSilber(192, 192, 192);

// The starting text "0" matters beyond its looks: the detail buttons compare the label texts with
// "0" to decide whether there is anything to list.
QLabel* wertLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setMinimumWidth(110);
    return l;
}

QLabel* captionLabel(const QString& text, QWidget* parent) {
    // The captions end in two blanks and stand right-aligned against their values.
    auto* l = new QLabel(text + QStringLiteral("  "), parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Sets three palette roles because widgets take their background from different ones: containers
// from Window, input fields and lists from Base, buttons from Button. Without autoFillBackground a
// plain child widget would not paint its colour.
void faerben(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Button, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QChartView* diagramm(const QString& name, QWidget* parent) {
    auto* v = new QChartView(parent);
    v->setObjectName(name);
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumSize(260, 160);
    return v;
}

} // namespace

// Runs while a handler runs; the outermost one computes the chosen player's figures once.
class TSpStatStart::Aktion {
public:
    explicit Aktion(TSpStatStart* w) : m_w(w) { ++m_w->m_tiefe; }
    // Only the Aktion that brings the depth back to 0 calculates, so nested handlers merely leave
    // their request in m_anzeigen. The flag is cleared before the call; were it still set, an
    // Aktion ending inside spielerAnzeigen would start the calculation again.
    ~Aktion() {
        if (--m_w->m_tiefe == 0 && m_w->m_anzeigen) {
            m_w->m_anzeigen = false;
            m_w->spielerAnzeigen();
        }
    }
    Aktion(const Aktion&) = delete;
    Aktion& operator=(const Aktion&) = delete;

private:
    TSpStatStart* m_w;
};

TSpStatStart::TSpStatStart(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("SpStatStart"));
    setWindowTitle(QStringLiteral("ZELTRA 6.0 - Spielerstatistik"));
    setMinimumSize(1000, 640);
    setHilfeKontext(this, 53);
    faerben(this, ui::color(ui::kWindowColour));

    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QWidget(this);
    faerben(leiste, ui::color(13102012));
    auto* ll = new QHBoxLayout(leiste);
    ll->setContentsMargins(6, 4, 6, 4);
    btnDruck = new QPushButton(QStringLiteral("drucken"), leiste);
    btnDruck->setObjectName(QStringLiteral("btnDruck"));
    ui::setHint(btnDruck, QStringLiteral("drucken"));
    btnHilfe = new QPushButton(QStringLiteral("Hilfe"), leiste);
    btnHilfe->setObjectName(QStringLiteral("btnHilfe"));
    ui::setHint(btnHilfe, QStringLiteral("Hilfe"));
    btnEnde = new QPushButton(QStringLiteral("beenden"), leiste);
    btnEnde->setObjectName(QStringLiteral("btnEnde"));
    ui::setHint(btnEnde, QStringLiteral("beenden"));
    ll->addWidget(btnDruck);
    ll->addStretch(1);
    ll->addWidget(btnHilfe);
    ll->addWidget(btnEnde);
    haupt->addWidget(leiste);

    auto* mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);

    // Left: the selection and the player list.
    auto* links = new QGroupBox(QStringLiteral("Auswahl"), this);
    auto* la = new QGridLayout(links);
    cmbSaison = new QComboBox(links);
    cmbSaison->setObjectName(QStringLiteral("cmbSaison"));
    cmbStaffel = new TQZComboBox(links);
    cmbStaffel->setObjectName(QStringLiteral("cmbStaffel"));
    cmbVereine = new TQZComboBox(links);
    cmbVereine->setObjectName(QStringLiteral("cmbVereine"));
    cmbVereine->setMaxVisibleItems(24);
    for (QComboBox* c : {static_cast<QComboBox*>(cmbSaison), static_cast<QComboBox*>(cmbStaffel),
                         static_cast<QComboBox*>(cmbVereine)})
        c->setMinimumWidth(220);
    la->addWidget(new QLabel(QStringLiteral("Saison"), links), 0, 0);
    la->addWidget(cmbSaison, 0, 1);
    la->addWidget(new QLabel(QStringLiteral("Liga"), links), 1, 0);
    la->addWidget(cmbStaffel, 1, 1);
    la->addWidget(new QLabel(QStringLiteral("Verein"), links), 2, 0);
    la->addWidget(cmbVereine, 2, 1);
    chkSonstige = new QCheckBox(QStringLiteral("\"Sonstige Spiele\" einbeziehen"), links);
    chkSonstige->setObjectName(QStringLiteral("chkSonstige"));
    la->addWidget(chkSonstige, 3, 0, 1, 2);
    auto* spielerTitel = new QLabel(QStringLiteral("Spieler"), links);
    spielerTitel->setAlignment(Qt::AlignCenter);
    spielerTitel->setStyleSheet(QStringLiteral("background: #10af74; color: white; font-weight: bold;"));
    la->addWidget(spielerTitel, 4, 0, 1, 2);
    lstSpieler = new QListWidget(links);
    lstSpieler->setObjectName(QStringLiteral("lstSpieler"));
    la->addWidget(lstSpieler, 5, 0, 1, 2);
    // This hidden list runs parallel to lstSpieler: row n holds the player number for the name in
    // row n. Both must be filled and cleared together, or a name would show another player's
    // figures.
    lstSpielerNr = new QListWidget(links);
    lstSpielerNr->setObjectName(QStringLiteral("lstSpielerNr"));
    lstSpielerNr->hide();
    lblInfo = new QLabel(links);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    la->addWidget(lblInfo, 6, 0, 1, 2);
    la->setRowStretch(5, 1);
    mitte->addWidget(links, 3);

    // Middle: the figures.
    auto* zahlen = new QGroupBox(QStringLiteral("Spielerstatistik"), this);
    auto* za = new QGridLayout(zahlen);
    lblSpielername = new QLabel(zahlen);
    lblSpielername->setObjectName(QStringLiteral("lblSpielername"));
    lblSpielername->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblText = new QLabel(zahlen);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    QFont fett = lblText->font();
    fett.setBold(true);
    lblText->setFont(fett);
    za->addWidget(lblSpielername, 0, 0, 1, 3);
    za->addWidget(lblText, 1, 0, 1, 3);
    LblEinsatz = wertLabel(QStringLiteral("LblEinsatz"), zahlen);
    LblKader = wertLabel(QStringLiteral("LblKader"), zahlen);
    LblAuswechslungen = wertLabel(QStringLiteral("LblAuswechslungen"), zahlen);
    LblEinwechslungen = wertLabel(QStringLiteral("LblEinwechslungen"), zahlen);
    LblMinutenGespielt = wertLabel(QStringLiteral("LblMinutenGespielt"), zahlen);
    LblMinSchnitt = wertLabel(QStringLiteral("LblMinSchnitt"), zahlen);
    LblTore = wertLabel(QStringLiteral("LblTore"), zahlen);
    LblToreSchnitt = wertLabel(QStringLiteral("LblToreSchnitt"), zahlen);
    LblGelb = wertLabel(QStringLiteral("LblGelb"), zahlen);
    LblGR = wertLabel(QStringLiteral("LblGR"), zahlen);
    LblRot = wertLabel(QStringLiteral("LblRot"), zahlen);
    LblZeit = wertLabel(QStringLiteral("LblZeit"), zahlen);
    btnDetailEinsatz = new QPushButton(QStringLiteral("..."), zahlen);
    btnDetailEinsatz->setObjectName(QStringLiteral("btnDetailEinsatz"));
    ui::setHint(btnDetailEinsatz, QStringLiteral("Details Einsätze"));
    btnDetailWechsel = new QPushButton(QStringLiteral("..."), zahlen);
    btnDetailWechsel->setObjectName(QStringLiteral("btnDetailWechsel"));
    ui::setHint(btnDetailWechsel, QStringLiteral("Details Ein-,/Auswechslungen"));
    btnDetailTore = new QPushButton(QStringLiteral("..."), zahlen);
    btnDetailTore->setObjectName(QStringLiteral("btnDetailTore"));
    ui::setHint(btnDetailTore, QStringLiteral("Details Tore"));
    btnDetailKarten = new QPushButton(QStringLiteral("..."), zahlen);
    btnDetailKarten->setObjectName(QStringLiteral("btnDetailKarten"));
    ui::setHint(btnDetailKarten, QStringLiteral("Details Karten / Strafen"));
    for (QPushButton* b : {btnDetailEinsatz, btnDetailWechsel, btnDetailTore, btnDetailKarten})
        b->setFixedWidth(32);
    struct Reihe {
        QString text;
        QLabel* wert;
        QPushButton* knopf;
    };
    // A button covers a whole group of figures and stands beside the group's first row; the other
    // rows carry nullptr and leave the third column empty.
    const Reihe reihen[] = {{QStringLiteral("Einsätze"), LblEinsatz, btnDetailEinsatz},
                            {QStringLiteral("im Kader\n(nicht eingesetzt)"), LblKader, nullptr},
                            {QStringLiteral("Auswechlungen"), LblAuswechslungen, btnDetailWechsel},
                            {QStringLiteral("Einwechlungen"), LblEinwechslungen, nullptr},
                            {QStringLiteral("Minuten gespielt"), LblMinutenGespielt, nullptr},
                            {QStringLiteral("durchschnittlich"), LblMinSchnitt, nullptr},
                            {QStringLiteral("Tore"), LblTore, btnDetailTore},
                            {QStringLiteral("durchschnittlich"), LblToreSchnitt, nullptr},
                            {QStringLiteral("gelbe Karten"), LblGelb, btnDetailKarten},
                            {QStringLiteral("gelb-rote Karten"), LblGR, nullptr},
                            {QStringLiteral("rote Karten"), LblRot, nullptr},
                            {QStringLiteral("Zeitstrafen"), LblZeit, nullptr}};
    // Rows 0 and 1 hold the player's name and the coverage text. The twelve figures therefore take
    // rows 2 to 13, and r ends at 14, the empty row that absorbs spare height.
    int r = 2;
    for (const Reihe& e : reihen) {
        za->addWidget(captionLabel(e.text, zahlen), r, 0);
        za->addWidget(e.wert, r, 1);
        if (e.knopf) za->addWidget(e.knopf, r, 2);
        ++r;
    }
    za->setRowStretch(r, 1);
    mitte->addWidget(zahlen, 3);

    // Right: the goal charts.
    auto* tore = new QGroupBox(QStringLiteral("Torstatistik"), this);
    auto* ta = new QVBoxLayout(tore);
    C1 = diagramm(QStringLiteral("C1"), tore);
    C2 = diagramm(QStringLiteral("C2"), tore);
    Chart1 = diagramm(QStringLiteral("Chart1"), tore);
    ta->addWidget(C1);
    ta->addWidget(C2);
    ta->addWidget(Chart1);
    mitte->addWidget(tore, 4);

    // activated and clicked are emitted for user actions only, not for setCurrentIndex or
    // setChecked. The code can therefore set the boxes freely during a cascade, but it has to call
    // the matching change method itself where the lists below must follow.
    connect(cmbSaison, QOverload<int>::of(&QComboBox::activated), this, &TSpStatStart::cmbSaisonClick);
    connect(cmbStaffel, QOverload<int>::of(&QComboBox::activated), this, &TSpStatStart::cmbStaffelClick);
    connect(cmbVereine, QOverload<int>::of(&QComboBox::activated), this, &TSpStatStart::cmbVereineClick);
    connect(chkSonstige, &QCheckBox::clicked, this, &TSpStatStart::chkSonstigeClick);
    // The current row decides, whether it was reached by a click or by the keys.
    connect(lstSpieler, &QListWidget::itemClicked, this, &TSpStatStart::lstSpielerClick);
    // Clearing the list reports row -1, which must not request a calculation. Unlike the signals
    // of the boxes, this one also fires when the code sets the row.
    connect(lstSpieler, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) lstSpielerClick();
    });
    connect(btnDruck, &QPushButton::clicked, this, &TSpStatStart::btnDruckClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TSpStatStart::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TSpStatStart::btnEndeClick);
    connect(btnDetailEinsatz, &QPushButton::clicked, this, &TSpStatStart::btnDetailEinsatzClick);
    connect(btnDetailWechsel, &QPushButton::clicked, this, &TSpStatStart::btnDetailWechselClick);
    connect(btnDetailTore, &QPushButton::clicked, this, &TSpStatStart::btnDetailToreClick);
    connect(btnDetailKarten, &QPushButton::clicked, this, &TSpStatStart::btnDetailKartenClick);

    // Has to come last: it fills the lists and selects a player, which needs all widgets and the
    // connections above.
    FormCreate();
}

TSpStatStart::~TSpStatStart() = default;

// Brings the window to its starting state: selection reset, lists filled, then the current season
// and league chosen if they are found. The Aktion is declared first and so destroyed last, which
// puts the player's calculation after everything else in this method.
void TSpStatStart::FormCreate() {
    Aktion a(this);
    ui::Hourglass busy;
    m_auswahl = spielerstat::Auswahl();
    ProgrammInitialisieren();
    m_auswahl.sonstigePlanNr = spielerstat::SonstigePlanNrLesen();
    chkSonstige->setEnabled(m_auswahl.sonstigePlanNr != QStringLiteral("0"));
    // Each entry of these boxes needs a value at the same index in ValueList, so every addItem is
    // paired with an append. "alle" stands at index 0 with the value "0", which the selection
    // reads as no restriction.
    cmbStaffel->Clear();
    cmbStaffel->addItem(QStringLiteral("alle"));
    cmbStaffel->ValueList().append(QStringLiteral("0"));
    cmbStaffel->setCurrentIndex(0);
    cmbVereine->Clear();
    cmbVereine->addItem(QStringLiteral("alle"));
    cmbVereine->ValueList().append(QStringLiteral("0"));
    cmbVereine->setCurrentIndex(0);
    // The seasons come first because LigalisteFuellen reads the season box to decide whether there
    // are leagues to list. The league box already needs its "alle" entry, since SaisonlisteFuellen
    // may set it to index 0.
    SaisonlisteFuellen();
    LigalisteFuellen();
    if (!AktSpielzeit.isEmpty()) {
        const int i = cmbSaison->findText(AktSpielzeit);
        if (i >= 0) {
            cmbSaison->setCurrentIndex(i);
            saisonWechsel();
        }
    }
    // Searches the leagues of the season chosen just above, so this must follow saisonWechsel.
    // With AktPlanID 0 the entry "alle" matches at index 0, and ligaWechsel fills the clubs and
    // players for all leagues. An ID that is not in the list leaves the league as it was.
    for (int i = 0; i < cmbStaffel->Count(); ++i)
        if (cmbStaffel->ValueList().at(i).toInt() == AktPlanID) {
            cmbStaffel->setCurrentIndex(i);
            ligaWechsel();
            break;
        }
    // Leaves the charts with placeholders if no player was requested. Otherwise the Aktion's
    // destructor runs after this and replaces them with the player's charts.
    diagrammeLeeren();
    platzhalter();
}

// saisonListe is sorted highest first, so index 1 below "alle" is the latest season. Without any
// season the box stays on "alle" and the league box is locked, because leagues are listed for a
// single season only. Clubs and players are not refilled here; that is left to the caller.
void TSpStatStart::SaisonlisteFuellen() {
    cmbSaison->clear();
    cmbSaison->addItem(QStringLiteral("alle"));
    const QStringList s = spielerstat::saisonListe();
    cmbSaison->addItems(s);
    if (!s.isEmpty()) {
        cmbSaison->setCurrentIndex(1);
        m_auswahl.saison = s.first();
    } else {
        cmbSaison->setCurrentIndex(0);
        m_auswahl.saison.clear();
    }
    if (cmbSaison->currentIndex() == 0) {
        cmbStaffel->setCurrentIndex(0);
        cmbVereine->setCurrentIndex(0);
        cmbStaffel->setEnabled(false);
        faerben(cmbStaffel, kSilber);
    } else {
        cmbStaffel->setEnabled(true);
        faerben(cmbStaffel, Qt::white);
    }
}

// Rebuilds the leagues for the season shown in the box and falls back to "alle". It does not touch
// m_auswahl.planNr; ligaWechsel takes the number over from the box.
void TSpStatStart::LigalisteFuellen() {
    cmbStaffel->Clear();
    cmbStaffel->addItem(QStringLiteral("alle"));
    cmbStaffel->ValueList().append(QStringLiteral("0"));
    if (cmbSaison->currentIndex() > 0)
        for (const spielerstat::Eintrag& e : spielerstat::ligaListe(cmbSaison->currentText())) {
            cmbStaffel->addItem(e.text);
            cmbStaffel->ValueList().append(e.wert);
        }
    cmbStaffel->setCurrentIndex(0);
}

// Variant 0 lists all clubs, 1 those of the season, 2 those of the league in m_auswahl.planNr.
// Variants 0 and 2 go on to fill the player list, the first directly with mode 1, the other
// through vereinWechsel. Variant 1 fills only the clubs, so its caller has to run vereinWechsel
// afterwards.
void TSpStatStart::VereinslisteFuellen(int variante) {
    cmbVereine->Clear();
    cmbVereine->addItem(QStringLiteral("alle"));
    cmbVereine->ValueList().append(QStringLiteral("0"));
    cmbVereine->setCurrentIndex(0);
    m_auswahl.spielerNr = QStringLiteral("0");
    auto fuellen = [this](const QVector<spielerstat::Eintrag>& liste) {
        for (const spielerstat::Eintrag& e : liste) {
            cmbVereine->addItem(e.text);
            cmbVereine->ValueList().append(e.wert);
        }
    };
    if (variante == 0) {
        fuellen(spielerstat::vereineAlle());
        cmbVereine->setCurrentIndex(0);
        m_auswahl.vereinNr = QStringLiteral("0");
        SpielerlisteFuellen(1);
    } else if (variante == 1) {
        const spielerstat::SaisonVereine v =
            spielerstat::vereineDerSaison(m_auswahl.saison, m_auswahl.sonstigePlanNr);
        // The box must be set before the player list is filled, because aktuelleAuswahl reads its
        // state for that query. Without a season made up of other matches alone, a tick from the
        // previous selection is dropped.
        if (v.nurSonstige) {
            chkSonstige->setChecked(true);
            chkSonstige->setEnabled(false);
        } else {
            chkSonstige->setChecked(false);
            chkSonstige->setEnabled(true);
        }
        fuellen(v.vereine);
        cmbVereine->setCurrentIndex(0);
        m_auswahl.vereinNr = QStringLiteral("0");
    } else {
        fuellen(spielerstat::vereineDerLiga(m_auswahl.planNr.toInt()));
        // The league's first club by name; a league without clubs leaves none chosen.
        cmbVereine->setCurrentIndex(cmbVereine->count() > 1 ? 1 : -1);
        // The number is taken from the entry just selected; an empty value becomes "0", the
        // selection's form of no particular club.
        const QString v = cmbVereine->Actual();
        m_auswahl.vereinNr = v.isEmpty() ? QStringLiteral("0") : v;
        vereinWechsel();
    }
    if (lstSpieler->count() > 0) lstSpielerClick();
}

// Fills both parallel player lists for the given filter mode and selects the first player. The
// player number is reset to "0" before the query, so that the selection passed on does not carry
// the previous player.
void TSpStatStart::SpielerlisteFuellen(int modus) {
    lstSpieler->clear();
    lstSpielerNr->clear();
    m_auswahl.spielerNr = QStringLiteral("0");
    const spielerstat::SpielerListe liste = spielerstat::spielerListe(modus, aktuelleAuswahl());
    for (const spielerstat::Eintrag& e : liste.spieler) {
        lstSpieler->addItem(e.text);
        lstSpielerNr->addItem(e.wert);
    }
    // An empty info means that the label keeps its present text, so it is not cleared here.
    if (!liste.info.isEmpty()) lblInfo->setText(liste.info);
    StatistikLeeren();
    if (lstSpieler->count() > 0) {
        lstSpieler->setEnabled(true);
        // Setting the row fires currentRowChanged and thereby requests the calculation. Inside a
        // handler it is held back until the outermost Aktion ends, by which time the number list
        // and m_auswahl agree with this row.
        lstSpieler->setCurrentRow(0);
        lstSpielerNr->setCurrentRow(0);
        m_auswahl.spielerNr = lstSpielerNr->item(0)->text();
    } else {
        lstSpieler->setEnabled(false);
    }
}

// m_auswahl holds the numbers; the check box and the three texts are filled into a copy at the
// moment of the call. Queries should take their selection from here, since m_auswahl.sonstige does
// not follow the box.
spielerstat::Auswahl TSpStatStart::aktuelleAuswahl() const {
    spielerstat::Auswahl a = m_auswahl;
    a.sonstige = chkSonstige->isChecked();
    a.saisonText = cmbSaison->currentText();
    a.staffelText = cmbStaffel->currentText();
    a.vereinText = cmbVereine->currentText();
    return a;
}

void TSpStatStart::cmbSaisonClick() {
    Aktion a(this);
    saisonWechsel();
}

// Without a season the league box is locked and all clubs are offered. With one, the leagues are
// refilled and ligaWechsel runs for "alle", which brings clubs and players up to date. The player
// lists are emptied first so that no row of the old season remains while the clubs are being
// rebuilt.
void TSpStatStart::saisonWechsel() {
    lstSpieler->clear();
    lstSpielerNr->clear();
    if (cmbSaison->currentIndex() <= 0) {
        m_auswahl.saison.clear();
        cmbStaffel->setCurrentIndex(0);
        cmbStaffel->setEnabled(false);
        faerben(cmbStaffel, kSilber);
        VereinslisteFuellen(0);
    } else {
        LigalisteFuellen();
        // Must be set before ligaWechsel, which looks up the season's clubs with m_auswahl.saison.
        m_auswahl.saison = cmbSaison->currentText().trimmed();
        cmbStaffel->setEnabled(true);
        faerben(cmbStaffel, Qt::white);
        cmbStaffel->setCurrentIndex(0);
        ligaWechsel();
        cmbVereine->setEnabled(true);
        cmbVereine->setCurrentIndex(0);
        m_auswahl.vereinNr = QStringLiteral("0");
    }
    if (lstSpieler->count() > 0) lstSpielerClick();
}

void TSpStatStart::cmbStaffelClick() {
    Aktion a(this);
    ligaWechsel();
}

// Takes the plan number from the box and then refills the clubs, in that order, because variant 2
// queries by m_auswahl.planNr. Index 0 is "alle" and leads to the clubs of the whole season.
void TSpStatStart::ligaWechsel() {
    const QString plan = cmbStaffel->Actual();
    m_auswahl.planNr = plan.isEmpty() ? QStringLiteral("0") : plan;
    const bool liga = cmbStaffel->currentIndex() > 0;
    VereinslisteFuellen(liga ? 2 : 1);
    // Filling the clubs of one league has run the club change already.
    if (!liga) vereinWechsel();
}

void TSpStatStart::cmbVereineClick() {
    Aktion a(this);
    vereinWechsel();
}

void TSpStatStart::chkSonstigeClick() {
    Aktion a(this);
    vereinWechsel();
}

// The last step of each cascade, also used when the check box is clicked, since the box is part of
// the selection the players are read with. The club number has to be stored before FilterModus()
// is asked, as the mode depends on it.
void TSpStatStart::vereinWechsel() {
    diagrammeLeeren();
    chkSonstige->setEnabled(true);
    const QString v = cmbVereine->Actual();
    m_auswahl.vereinNr = v.isEmpty() ? QStringLiteral("0") : v;
    SpielerlisteFuellen(FilterModus());
    if (lstSpieler->count() > 0) lstSpielerClick();
}

// Only raises a request. Called directly from a click, its own Aktion is the outermost and
// calculates on return. During a cascade the request waits: changing to a season with players
// raises it when the first row is set, again in vereinWechsel and again at the end of
// saisonWechsel, yet the figures are computed once.
void TSpStatStart::lstSpielerClick() {
    Aktion a(this);
    m_anzeigen = true;
}

// Takes the player from the row that is current now, not from the one that was current when the
// request was made. If the list has become empty meanwhile, row is -1 and the number falls back to
// "0". StatistikBerechnen must run before TorstatistikBerechnen, which reuses its result.
void TSpStatStart::spielerAnzeigen() {
    platzhalter();
    const int row = lstSpieler->currentRow();
    lstSpielerNr->setCurrentRow(row);
    m_auswahl.spielerNr =
        row >= 0 && row < lstSpielerNr->count() ? lstSpielerNr->item(row)->text() : QStringLiteral("0");
    StatistikLeeren();
    StatistikBerechnen();
    TorstatistikBerechnen();
    ++m_berechnungen;
}

void TSpStatStart::StatistikLeeren() {
    lblSpielername->clear();
    for (QLabel* l : {LblEinsatz, LblKader, LblAuswechslungen, LblEinwechslungen, LblMinutenGespielt,
                      LblMinSchnitt, LblTore, LblToreSchnitt, LblGelb, LblGR, LblRot, LblZeit})
        l->setText(QStringLiteral("0"));
}

void TSpStatStart::StatistikBerechnen() {
    // The calculation sets its own hourglass because it may run from the destructor of an Aktion,
    // when the one in FormCreate has already been destroyed.
    ui::Hourglass busy;
    lblSpielername->setText(lstSpieler->currentItem() ? lstSpieler->currentItem()->text() : QString());
    const spielerstat::Auswahl a = aktuelleAuswahl();
    lblText->setText(spielerstat::abdeckungText(spielerstat::FilterModus(a), a));
    m_statistik = spielerstat::statistikBerechnen(a);
    const QStringList w = spielerstat::werteTexte(m_statistik.zaehler);
    // The order must match spielerstat::werteTexte, for the texts are assigned by index alone.
    // at(i) does not tolerate a missing entry, so the list has to hold twelve.
    QLabel* labels[] = {LblEinsatz,    LblKader, LblAuswechslungen, LblEinwechslungen, LblMinutenGespielt,
                        LblMinSchnitt, LblTore,  LblToreSchnitt,    LblGelb,           LblGR,
                        LblRot,        LblZeit};
    for (int i = 0; i < 12; ++i)
        labels[i]->setText(w.at(i));
}

// Reads the texts back from the labels rather than from m_statistik, so the print shows exactly
// what the window shows. The order is the one statistikDruck expects for its captions.
QStringList TSpStatStart::werteTexte() const {
    return {LblEinsatz->text(),
            LblKader->text(),
            LblAuswechslungen->text(),
            LblEinwechslungen->text(),
            LblMinutenGespielt->text(),
            LblMinSchnitt->text(),
            LblTore->text(),
            LblToreSchnitt->text(),
            LblGelb->text(),
            LblGR->text(),
            LblRot->text(),
            LblZeit->text()};
}

// Shows the goal part of the result StatistikBerechnen left in m_statistik, without reading the
// reports again. With player number "0" it stops after the placeholders, and m_tore stays empty.
void TSpStatStart::TorstatistikBerechnen() {
    platzhalter();
    chkSonstige->setEnabled(true);
    if (m_auswahl.spielerNr == QStringLiteral("0")) return;
    // The goal rows were counted with the figures (StatistikBerechnen runs first).
    m_tore = m_statistik.tore;
    if (m_tore.sonstigeSperren) {
        // setChecked does not emit clicked, so removing the tick does not start chkSonstigeClick
        // and a new player list.
        chkSonstige->setChecked(false);
        chkSonstige->setEnabled(false);
    }
    QVector<report::ChartBar> seiten;
    // Bars are added only for counts above 0: a player with two home goals and none away gets a
    // single bar "Heim:".
    if (m_tore.heim > 0) seiten.append({QStringLiteral("Heim:"), double(m_tore.heim), kAqua});
    if (m_tore.ausw > 0) seiten.append({QStringLiteral("Ausw:"), double(m_tore.ausw), kLime});
    setBalken(C1, seiten);
    QVector<report::ChartBar> haelften;
    if (m_tore.hz1 > 0) haelften.append({QStringLiteral("1. Hz:"), double(m_tore.hz1), kAqua});
    if (m_tore.hz2 > 0) haelften.append({QStringLiteral("2. Hz:"), double(m_tore.hz2), kLime});
    setBalken(C2, haelften);
    QVector<report::ChartBar> arten;
    for (int i = 1; i < m_tore.torarten.size(); ++i)
        if (m_tore.torarten[i].Anzahl > 0)
            arten.append({m_tore.torarten[i].Torart, double(m_tore.torarten[i].Anzahl), kLime});
    setBalken(Chart1, arten);
}

// setChart passes the new chart to the view and gives the old one back to the caller, who must
// delete it. That has to wait until the view has let go of it. The bars are also kept in m_balken,
// from which balken() returns them, an empty list for a view without an entry.
void TSpStatStart::setBalken(QChartView* chart, const QVector<report::ChartBar>& bars) {
    report::BarChartSpec vorgabe;
    vorgabe.title = chart == C1   ? QStringLiteral("Heim / Auswärts")
                    : chart == C2 ? QStringLiteral("1. / 2. Halbzeit")
                                  : QStringLiteral("Torart");
    vorgabe.bars = bars;
    QChart* alt = chart->chart();
    chart->setChart(report::makeBarChart(vorgabe));
    delete alt;
    m_balken.insert(chart, bars);
}

QVector<report::ChartBar> TSpStatStart::balken(QChartView* chart) const {
    return m_balken.value(chart);
}

// Leaves the charts without any bar, unlike platzhalter, which draws one and also resets m_tore.
void TSpStatStart::diagrammeLeeren() {
    for (QChartView* c : {C1, C2, Chart1})
        setBalken(c, {});
}

// Resetting m_tore here keeps the goal counters of the previous player out of a print made while
// no player is chosen.
void TSpStatStart::platzhalter() {
    // One silver bar of value 0 until a player's figures are shown.
    m_tore = spielerstat::Torstatistik();
    for (QChartView* c : {C1, C2, Chart1})
        setBalken(c, {{QString(), 0.0, kSilber}});
}

void TSpStatStart::reactivated() {
    FormActivate();
}

// Coming back to the window counts the selected player's figures again instead of keeping the old
// ones. Without a current row there is nothing to count, and the charts are emptied.
void TSpStatStart::FormActivate() {
    if (lstSpieler->currentRow() >= 0) {
        lstSpielerClick();
    } else {
        diagrammeLeeren();
    }
}

// Collects the print data from the widgets and from m_tore, so no query runs. The goals figure is
// converted back from its label; at 0 the print leaves out the charts and their headings.
void TSpStatStart::btnDruckClick() {
    spielerstat::DruckDaten d;
    d.spielername = lblSpielername->text();
    d.saison = cmbSaison->currentText();
    d.liga = cmbStaffel->currentText();
    d.verein = cmbVereine->currentText();
    d.sonstige = chkSonstige->isChecked();
    d.werte = werteTexte();
    d.tore = LblTore->text().toInt();
    d.torstatistik = m_tore;
    report::PreviewOptions o;
    o.title = QStringLiteral("Spielerstatistik");
    report::showPreview(spielerstat::statistikDruck(d), o, this, QStringLiteral("TSpStatQR1"));
}

void TSpStatStart::btnHilfeClick() {
    HilfeAnzeigen(53);
}

void TSpStatStart::btnEndeClick() {
    close();
}

// Removes the temporary table that the print of the detail list writes, if there is one. The
// result is always true, so closing is never refused here.
bool TSpStatStart::FormCloseQuery() {
    if (db::tableExists(TempVerz, QStringLiteral("TmpSpStat.DB")))
        db::deleteTable(TempVerz, QStringLiteral("TmpSpStat.DB"));
    return true;
}

// A player who was in the squad but never played has 0 appearances and still gets the list,
// because category 1 covers both. The message appears only when both labels read "0".
void TSpStatStart::btnDetailEinsatzClick() {
    if (LblEinsatz->text() != QStringLiteral("0") || LblKader->text() != QStringLiteral("0"))
        DetailOeffnen(1);
    else
        ui::ask(QStringLiteral("Der Spieler wurde nicht eingesetzt !"), QStringLiteral("Einsätze"),
                ui::Icon::Warning);
}

void TSpStatStart::btnDetailWechselClick() {
    // Either figure is enough: a player taken off three times and never brought on still opens
    // category 2.
    if (LblEinwechslungen->text() != QStringLiteral("0") || LblAuswechslungen->text() != QStringLiteral("0"))
        DetailOeffnen(2);
    else
        ui::ask(QStringLiteral("Der Spieler wurde nicht ein- oder ausgewechselt !"),
                QStringLiteral("Ein-, Auswechslungen"), ui::Icon::Warning);
}

void TSpStatStart::btnDetailToreClick() {
    if (LblTore->text() != QStringLiteral("0"))
        DetailOeffnen(3);
    else
        ui::ask(QStringLiteral("Der Spieler hat keine Tore erzielt !"), QStringLiteral("Tore"),
                ui::Icon::Warning);
}

void TSpStatStart::btnDetailKartenClick() {
    // The first figure other than "0" opens the list for all cards and time penalties together.
    // The return keeps the window from opening once more for the next label and skips the message.
    for (QLabel* l : {LblGelb, LblGR, LblRot, LblZeit})
        if (l->text() != QStringLiteral("0")) {
            DetailOeffnen(4);
            return;
        }
    ui::ask(QStringLiteral("Der Spieler hat keine Karten erhalten !"), QStringLiteral("Karten"),
            ui::Icon::Warning);
}

// Opens the detail window with the selection as it stands now. Name, text, selection and mode are
// read beforehand and captured by value, so the dialog is built from this one state. Mode and
// category are handed over as text in lblAuswahl and lblDruck.
void TSpStatStart::DetailOeffnen(int kategorie) {
    const QString name = lblSpielername->text();
    const QString text = lblText->text();
    const spielerstat::Auswahl auswahl = aktuelleAuswahl();
    const QString modus = QString::number(spielerstat::FilterModus(auswahl));
    m_detailKategorie = kategorie;
    ui::runModal(
        QStringLiteral("TSpStatDetail"),
        [=, this]() -> QDialog* {
            auto* d = new TSpStatDetail(auswahl, kategorie, this);
            d->setWindowTitle(spielerstat::kategorieName(kategorie) + QStringLiteral("    ") + name);
            d->lblSpielername->setText(name);
            d->lblText->setText(text);
            d->lblAuswahl->setText(modus);
            d->lblDruck->setText(QString::number(kategorie));
            return d;
        },
        this);
    // The category is set only around the runModal call; 0 means that no detail list is open.
    m_detailKategorie = 0;
}
