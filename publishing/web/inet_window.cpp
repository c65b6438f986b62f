/*
 * Shows a window with two tabs that turns a chosen league or cup into a web page: one tab for what
 * goes on the page, one for how it looks. The constructor builds the widgets and connects them,
 * then FormCreate loads the stored settings and starts the filling of the season and competition
 * boxes. A chosen competition ends in DetailsLaden, which loads m_w and sets the boxes that depend
 * on it. Colours, check boxes and font sizes go into global settings as the user changes them,
 * while the slider positions are collected in EinstellungenSpeichern. The preview button saves the
 * settings, builds the page from m_w and Optionen, writes it and opens the preview.
 */
#include "publishing/web/inet_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "platform/db/types.h"
#include "platform/text/file_names.h"
#include "platform/ui/ui.h"
#include "platform/widgets/colour_combo.h"
#include "platform/widgets/groups.h"
#include "publishing/web/page_build.h"
#include "publishing/web/preview_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns the widget with its own type, so a control can be created, named and assigned to its
// member in one expression. The name must be plain Latin-1 text.
template <class T> T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QComboBox* liste(const char* name, QWidget* parent) {
    auto* c = named(new QComboBox(parent), name);
    c->setMinimumWidth(60);
    return c;
}

// The sizes start at 8, so a position is the size minus 8: size 10 sits at position 2. The
// `groesse` helper in einstellungenSeite counts on this offset in both directions.
QComboBox* groessen(const char* name, QWidget* parent) {
    auto* c = liste(name, parent);
    for (int s = 8; s <= 16; ++s)
        c->addItem(QString::number(s));
    return c;
}

QCheckBox* transp(const char* name, QWidget* parent) {
    return named(new QCheckBox(QStringLiteral("transp."), parent), name);
}

// Selects an entry without firing the user's change handlers.
void zeige(QComboBox* c, int index) {
    // The blocker holds back signals until the end of the function. Without it, showing a stored
    // place count would run the handlers that write into m_w. An index of -1 is allowed and leaves
    // the box without a selection.
    const QSignalBlocker b(c);
    c->setCurrentIndex(index);
}

// Fills a box with the numbers `von` to `bis`, so a number n stands at position n - von. Clearing
// the box and adding its first entry both change the current index, hence the blocker: otherwise
// refilling a place count box would set its count in m_w to 0. If `bis` is below `von`, the box
// stays empty.
void fuellen(QComboBox* c, int von, int bis) {
    const QSignalBlocker b(c);
    c->clear();
    for (int i = von; i <= bis; ++i)
        c->addItem(QString::number(i));
}

const QString kSpGruppe = QStringLiteral("Spielpläne - Ergebnisse - sonstiges");
// Shared by the three copy buttons, which all take their colours from the group titled above.
const QString kKopieren = QStringLiteral("Einstellung wie \"Spielpläne - Ergebnisse\"");

} // namespace

// The order matters: the boxes exist before m_wahl takes them, both tab pages exist before
// FormCreate touches their widgets, and the signals are connected before anything is filled.
TInet::TInet(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("Inet"));
    setWindowTitle(QStringLiteral("Internetseiten erstellen"));
    setMinimumSize(1000, 700); // fits a screen of 1024 x 768
    ui::setBackground(this, ui::kWindowColour);
    setHilfeKontext(this, 74);

    auto* l = new QVBoxLayout(this);
    auto* oben = new QGridLayout;
    cmbSpielzeit = liste("cmbSpielzeit", this);
    cmbStaffel = named(new TQZComboBox(this), "cmbStaffel");
    cmbSpielzeit->setMinimumWidth(110);
    cmbStaffel->setMinimumWidth(260);
    oben->addWidget(new QLabel(QStringLiteral("Spielzeit"), this), 0, 0);
    oben->addWidget(cmbSpielzeit, 1, 0);
    oben->addWidget(new QLabel(QStringLiteral("Liga / Pokal"), this), 0, 1);
    oben->addWidget(cmbStaffel, 1, 1);
    oben->setColumnStretch(2, 1);
    btnSpeichern = named(new QPushButton(QStringLiteral("Einstellungen speichern"), this), "btnSpeichern");
    btnHilfe = named(new QPushButton(QStringLiteral("Hilfe"), this), "btnHilfe");
    btnEnde = named(new QPushButton(QStringLiteral("beenden"), this), "btnEnde");
    oben->addWidget(btnSpeichern, 1, 3);
    oben->addWidget(btnHilfe, 1, 4);
    oben->addWidget(btnEnde, 1, 5);
    l->addLayout(oben);

    PC1 = named(new QTabWidget(this), "PC1");
    TSErstellen = erstellenSeite();
    TSEinstellungen = einstellungenSeite();
    PC1->addTab(TSErstellen, QStringLiteral("Internetseiten erstellen"));
    PC1->addTab(TSEinstellungen, QStringLiteral("Einstellungen"));
    l->addWidget(PC1, 1);

    StaffelAuswahl::Optionen optionen;
    optionen.plaene = planlisten::Plaene::MitPokalen;
    optionen.saisonAbschalten = true;
    m_wahl = new StaffelAuswahl(cmbSpielzeit, cmbStaffel, nullptr, optionen, this);
    // Connected before FormCreate calls m_wahl->fuellen(), so that a choice reported during that
    // first filling already reaches the handlers.
    connect(m_wahl, &StaffelAuswahl::spielzeitGewaehlt, this, &TInet::cmbSpielzeitClick);
    connect(m_wahl, &StaffelAuswahl::staffelGewaehlt, this, &TInet::cmbStaffelClick);
    connect(btnSpeichern, &QPushButton::clicked, this, &TInet::btnSpeichernClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TInet::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TInet::btnEndeClick);
    // Keeps the help context in step with the visible tab: 73 for the settings tab at index 1, 74
    // for the other. btnHilfeClick picks from the same pair, so both places must change together.
    connect(PC1, &QTabWidget::currentChanged, this,
            [this](int i) { setHilfeKontext(this, i == 1 ? 73 : 74); });

    FormCreate();
}

// Builds the first tab and connects its controls. The match day, place count and club boxes stay
// empty here because their contents depend on the competition; DetailsLaden fills them.
QWidget* TInet::erstellenSeite() {
    auto* seite = named(new QWidget(this), "TSErstellen");
    auto* g = new QGridLayout(seite);

    // The position of a caption is its meaning: Optionen passes the chosen index on as a number in
    // `Art`. The same holds for the tables, the follow-up matches and the date below, so
    // reordering captions changes what the page builder receives.
    chkAusgabe = named(new widgets::RadioGroup(QStringLiteral("Ausgabe"),
                                               {QStringLiteral("Ergebnisse / Tabellen"), QStringLiteral("Spielplan"),
                                                QStringLiteral("Torschützen- / Scorerliste")},
                                               seite),
                       "chkAusgabe");
    chkAusgabe->setItemIndex(0);
    // DetailsLaden rewrites the captions of buttons 0 and 1 with a match day number, so these two
    // must keep their places.
    chkTabNach = named(new widgets::RadioGroup(QStringLiteral("Tabellen"),
                                               {QStringLiteral("Tabelle nach dem letzten Spieltag"),
                                                QStringLiteral("Tabelle aktuell"),
                                                QStringLiteral("Tabelle nach jedem Spieltag"),
                                                QStringLiteral("keine Tabelle"), QStringLiteral("nur Tabelle")},
                                               seite),
                       "chkTabNach");
    chkTabNach->setItemIndex(0);

    auto* bereich = new QGroupBox(QStringLiteral("Ergebnisse / Spielplan"), seite);
    auto* bl = new QGridLayout(bereich);
    cmbSpieltag = liste("cmbSpieltag", bereich);
    cmbSpieltagBis = liste("cmbSpieltagBis", bereich);
    bl->addWidget(new QLabel(QStringLiteral("von Spieltag"), bereich), 0, 0);
    bl->addWidget(cmbSpieltag, 0, 1);
    bl->addWidget(new QLabel(QStringLiteral("bis"), bereich), 0, 2);
    bl->addWidget(cmbSpieltagBis, 0, 3);

    chkEnde = named(new widgets::RadioGroup(QStringLiteral("anschließend"),
                                            {QStringLiteral("Spiele des folgenden Spieltags"),
                                             QStringLiteral("Spiele der Spieltage von ... bis"),
                                             QStringLiteral("keine Spiele")},
                                            seite),
                    "chkEnde");
    chkEnde->setItemIndex(0);
    auto* nach = new QHBoxLayout;
    cmbTagNachVon = liste("cmbTagNachVon", seite);
    cmbTagNachBis = liste("cmbTagNachBis", seite);
    nach->addWidget(new QLabel(QStringLiteral("von"), seite));
    nach->addWidget(cmbTagNachVon);
    nach->addWidget(new QLabel(QStringLiteral("bis"), seite));
    nach->addWidget(cmbTagNachBis);
    nach->addStretch(1);

    auto* zahlen = new QGroupBox(QStringLiteral("Aufsteiger / Absteiger"), seite);
    auto* zl = new QGridLayout(zahlen);
    cmbAnzAufsteiger = liste("cmbAnzAufsteiger", zahlen);
    cmbAnzAbsteiger = liste("cmbAnzAbsteiger", zahlen);
    cmbRelAuf = liste("cmbRelAuf", zahlen);
    cmbRelAb = liste("cmbRelAb", zahlen);
    const QStringList zt = {QStringLiteral("Anzahl Aufsteiger"), QStringLiteral("Anzahl Absteiger"),
                            QStringLiteral("Relegation Aufsteiger"), QStringLiteral("Relegation Absteiger")};
    // The captions in `zt`, the boxes in `zc` and the fields in `ziel` belong together by index
    // and must stay in the same order.
    QComboBox* zc[] = {cmbAnzAufsteiger, cmbAnzAbsteiger, cmbRelAuf, cmbRelAb};
    for (int i = 0; i < 4; ++i) {
        zl->addWidget(new QLabel(zt[i], zahlen), i, 0);
        zl->addWidget(zc[i], i, 1);
        connect(zc[i], qOverload<int>(&QComboBox::currentIndexChanged), this, [this, i](int pos) {
            int* ziel[] = {&m_w.Aufsteiger, &m_w.Absteiger, &m_w.Relegation, &m_w.RelegationAbstieg};
            // The list starts at 0, so the position is the count itself: the third entry sets the
            // field to 2. Position -1 means no selection and leaves the count as it was. The
            // change is made in m_w alone and so counts for the next preview; the competition's
            // row is written only by btnAufsteigerSpeichernClick.
            if (pos >= 0) *ziel[i] = pos;
        });
    }
    btnAufsteigerSpeichern = named(new QPushButton(QStringLiteral("Aufsteiger, Absteiger, Relegation speichern"), zahlen),
                                   "btnAufsteigerSpeichern");
    zl->addWidget(btnAufsteigerSpeichern, 4, 0, 1, 2);

    auto* optionen = new QGroupBox(QStringLiteral("Optionen"), seite);
    auto* ol = new QVBoxLayout(optionen);
    chkZeit = named(new QCheckBox(QStringLiteral("Anstosszeit"), optionen), "chkZeit");
    chkGitter = named(new QCheckBox(QStringLiteral("Gitterlinien anzeigen"), optionen), "chkGitter");
    chkPlanAusg = named(new QCheckBox(QStringLiteral("ausgefallene / verlegte Spiele gesondert"), optionen), "chkPlanAusg");
    ol->addWidget(chkZeit);
    ol->addWidget(chkGitter);
    ol->addWidget(chkPlanAusg);
    chkDatum = named(new widgets::RadioGroup(QStringLiteral("Datum"),
                                             {QStringLiteral("ohne Jahreszahl"), QStringLiteral("Jahreszahl zweistellig"),
                                              QStringLiteral("Jahreszahl vierstellig")},
                                             seite),
                     "chkDatum");
    chkDatum->setItemIndex(1);

    auto* tor = new QGroupBox(QStringLiteral("Torschützen- / Scorerliste"), seite);
    auto* tl = new QGridLayout(tor);
    // Radio buttons with the same parent exclude each other. Giving each pair its own container
    // keeps the choice of league or club independent of the choice of scorer list.
    auto* wer = new QWidget(tor);
    auto* wl = new QVBoxLayout(wer);
    wl->setContentsMargins(0, 0, 0, 0);
    chkTorLiga = named(new QRadioButton(QStringLiteral("Liga"), wer), "chkTorLiga");
    chkTorVerein = named(new QRadioButton(QStringLiteral("Verein"), wer), "chkTorVerein");
    chkTorLiga->setChecked(true);
    wl->addWidget(chkTorLiga);
    wl->addWidget(chkTorVerein);
    cmbVerein = named(new TQZComboBox(tor), "cmbVerein");
    cmbVerein->setMinimumWidth(200);
    auto* was = new QWidget(tor);
    auto* al = new QVBoxLayout(was);
    al->setContentsMargins(0, 0, 0, 0);
    chkTore = named(new QRadioButton(QStringLiteral("Torschützenliste"), was), "chkTore");
    chkScorer = named(new QRadioButton(QStringLiteral("Scorerliste"), was), "chkScorer");
    chkTore->setChecked(true);
    al->addWidget(chkTore);
    al->addWidget(chkScorer);
    auto* punkte = new QGroupBox(QStringLiteral("Punkte für Scorerliste"), tor);
    auto* pl = new QGridLayout(punkte);
    cmbPktTore = liste("cmbPktTore", punkte);
    cmbPktVorarbeit = liste("cmbPktVorarbeit", punkte);
    pl->addWidget(new QLabel(QStringLiteral("Tore"), punkte), 0, 0);
    pl->addWidget(cmbPktTore, 0, 1);
    pl->addWidget(new QLabel(QStringLiteral("Vorarbeit"), punkte), 1, 0);
    pl->addWidget(cmbPktVorarbeit, 1, 1);
    tl->addWidget(wer, 0, 0);
    tl->addWidget(cmbVerein, 0, 1);
    tl->addWidget(was, 1, 0);
    tl->addWidget(punkte, 1, 1);

    btnVorschau = named(new QPushButton(QStringLiteral("Vorschau"), seite), "btnVorschau");
    ui::setHint(btnVorschau, QStringLiteral("Vorschau anzeigen - Internetseite speichern"));
    btnVorschau->setMinimumHeight(36);

    g->addWidget(chkAusgabe, 0, 0);
    g->addWidget(chkTabNach, 1, 0, 2, 1);
    g->addWidget(bereich, 0, 1);
    // A grid cell takes one item, so the radio group and its row of boxes are joined in a
    // container without margins.
    auto* ende = new QWidget(seite);
    auto* el = new QVBoxLayout(ende);
    el->setContentsMargins(0, 0, 0, 0);
    el->addWidget(chkEnde);
    el->addLayout(nach);
    g->addWidget(ende, 1, 1);
    g->addWidget(zahlen, 0, 2, 2, 1);
    g->addWidget(optionen, 2, 1);
    g->addWidget(chkDatum, 2, 2);
    g->addWidget(tor, 3, 0, 1, 2);
    g->addWidget(btnVorschau, 3, 2, Qt::AlignBottom);
    g->setRowStretch(4, 1);

    connect(btnAufsteigerSpeichern, &QPushButton::clicked, this, &TInet::btnAufsteigerSpeichernClick);
    connect(btnVorschau, &QPushButton::clicked, this, &TInet::btnVorschauClick);
    // `activated` reports only a choice by the user, so filling and presetting the box in
    // FormCreate does not write the setting back. The list starts at 1, hence the + 1: the first
    // entry stores 1.
    connect(cmbPktTore, qOverload<int>(&QComboBox::activated), this, [](int p) { StandardPktTore = SettingWord(p + 1); });
    connect(cmbPktVorarbeit, qOverload<int>(&QComboBox::activated), this,
            [](int p) { StandardPktVorarbeit = SettingWord(p + 1); });
    return seite;
}

// Builds the settings tab. The three helpers below each tie a control to one global setting: they
// show the stored value first and connect afterwards, so that loading does not count as a change.
// The handler keeps a copy of the pointer, which must point to something that outlives the window,
// as the globals do.
QWidget* TInet::einstellungenSeite() {
    auto* seite = named(new QWidget(this), "TSEinstellungen");
    auto* g = new QGridLayout(seite);
    auto farbe = [this](const char* name, QWidget* p, int* global) {
        auto* c = named(new widgets::ColourCombo(p), name);
        c->setMinimumWidth(150);
        c->setColorValue(*global);
        connect(c, &widgets::ColourCombo::colorChanged, this, [global](ui::TColor v) { *global = int(v); });
        return c;
    };
    auto flag = [this](const char* name, QWidget* p, bool* global) {
        QCheckBox* c = transp(name, p);
        c->setChecked(*global);
        connect(c, &QCheckBox::toggled, this, [global](bool on) { *global = on; });
        return c;
    };
    // GroesseWert always yields 8 to 16, so the position lies between 0 and 8. A stored 12 shows
    // position 4, and choosing position 4 stores 12 again. A stored 30 is shown as 10, but the
    // setting itself changes only when the user picks a size.
    auto groesse = [this](const char* name, QWidget* p, SettingByte* global) {
        QComboBox* c = groessen(name, p);
        zeige(c, web::GroesseWert(*global) - 8);
        connect(c, qOverload<int>(&QComboBox::activated), this, [global](int pos) { *global = SettingByte(pos + 8); });
        return c;
    };
    // Puts the headings into row 0 from column 1 on; column 0 is left for the row captions, and
    // the controls start in row 1.
    auto spalten = [](QGridLayout* gl, QWidget* p, const QStringList& koepfe) {
        for (int i = 0; i < koepfe.size(); ++i)
            gl->addWidget(new QLabel(koepfe[i], p), 0, i + 1);
    };
    const QStringList vier = {QStringLiteral("Hintergrund"), QString(), QStringLiteral("Schriftfarbe"),
                              QStringLiteral("Schriftgröße")};

    auto* seitenGr = new QGroupBox(QStringLiteral("Seite - Seitenüberschrift"), seite);
    auto* sl = new QGridLayout(seitenGr);
    spalten(sl, seitenGr, vier);
    cmbSHG = farbe("cmbSHG", seitenGr, &HTMLSeitenHG);
    chkSHGTrans = flag("chkSHGTrans", seitenGr, &HTMLSeiteTrans);
    cmbSTitelHG = farbe("cmbSTitelHG", seitenGr, &HTMLTitelHG);
    ChkSTitelHGTrans = flag("ChkSTitelHGTrans", seitenGr, &HTMLTitelTrans);
    cmbSTitelSF = farbe("cmbSTitelSF", seitenGr, &HTMLFarbeTitel1);
    cmbSTitelSG = groesse("cmbSTitelSG", seitenGr, &HTMLGroesseTitel1);
    sl->addWidget(new QLabel(QStringLiteral("Seite"), seitenGr), 1, 0);
    sl->addWidget(cmbSHG, 1, 1);
    sl->addWidget(chkSHGTrans, 1, 2);
    sl->addWidget(new QLabel(QStringLiteral("Überschrift"), seitenGr), 2, 0);
    sl->addWidget(cmbSTitelHG, 2, 1);
    sl->addWidget(ChkSTitelHGTrans, 2, 2);
    sl->addWidget(cmbSTitelSF, 2, 3);
    sl->addWidget(cmbSTitelSG, 2, 4);

    auto* spGr = new QGroupBox(kSpGruppe, seite);
    auto* pl = new QGridLayout(spGr);
    spalten(pl, spGr, vier);
    cmbSpTitelHG = farbe("cmbSpTitelHG", spGr, &HTMLTitel2HG);
    chkSpTitelTrans = flag("chkSpTitelTrans", spGr, &HTMLTitel2Trans);
    cmbSpTitelSF = farbe("cmbSpTitelSF", spGr, &HTMLFarbeTitel2);
    cmbSpTitelSG = groesse("cmbSpTitelSG", spGr, &HTMLGroesseTitel2);
    cmbSpSpalteHG = farbe("cmbSpSpalteHG", spGr, &HTMLSpaltenHG);
    chkSpSpalteTrans = flag("chkSpSpalteTrans", spGr, &HTMLSpalteTrans);
    cmbSpSpalteSF = farbe("cmbSpSpalteSF", spGr, &HTMLFarbeSpalte);
    cmbSpSpalteSG = groesse("cmbSpSpalteSG", spGr, &HTMLGroesseSpalte);
    cmbSpDatenHG = farbe("cmbSpDatenHG", spGr, &HTMLDatenHG);
    chkSpDatenTrans = flag("chkSpDatenTrans", spGr, &HTMLDatenTrans);
    cmbSpDatenSF = farbe("cmbSpDatenSF", spGr, &HTMLFarbeDaten);
    cmbSpDatenSG = groesse("cmbSpDatenSG", spGr, &HTMLGroesseDaten);
    // The table copies the widget pointers, so it must come after the controls have been created.
    // The members a to d go into columns 1 to 4, under the headings in `vier`.
    const struct {
        const char* text;
        QWidget *a, *b, *c, *d;
    } spZeilen[] = {{"Überschrift", cmbSpTitelHG, chkSpTitelTrans, cmbSpTitelSF, cmbSpTitelSG},
                    {"Spalten", cmbSpSpalteHG, chkSpSpalteTrans, cmbSpSpalteSF, cmbSpSpalteSG},
                    {"Daten", cmbSpDatenHG, chkSpDatenTrans, cmbSpDatenSF, cmbSpDatenSG}};
    int r = 1;
    for (const auto& z : spZeilen) {
        // The captions are plain char literals with umlauts, so they have to be decoded as UTF-8.
        pl->addWidget(new QLabel(QString::fromUtf8(z.text), spGr), r, 0);
        pl->addWidget(z.a, r, 1);
        pl->addWidget(z.b, r, 2);
        pl->addWidget(z.c, r, 3);
        pl->addWidget(z.d, r, 4);
        ++r;
    }

    auto* tabGr = new QGroupBox(QStringLiteral("Tabellen"), seite);
    auto* tl = new QGridLayout(tabGr);
    spalten(tl, tabGr, {QStringLiteral("Hintergrund"), QStringLiteral("Schriftfarbe")});
    cmbTTitelHG = farbe("cmbTTitelHG", tabGr, &HTMLTabTitelHG);
    cmbTTitelSF = farbe("cmbTTitelSF", tabGr, &HTMLFarbeTabTitel);
    cmbTSpalteHG = farbe("cmbTSpalteHG", tabGr, &HTMLTabSpalteHG);
    cmbTSpalteSF = farbe("cmbTSpalteSF", tabGr, &HTMLFarbeTabSpalte);
    cmbTDatenHG = farbe("cmbTDatenHG", tabGr, &HTMLTabDatenHG);
    cmbTDatenSF = farbe("cmbTDatenSF", tabGr, &HTMLFarbeTabDaten);
    cmbAufHG = farbe("cmbAufHG", tabGr, &HTMLAufsteigerHG);
    cmbAufSF = farbe("cmbAufSF", tabGr, &HTMLFarbeAufsteiger);
    cmbAbHG = farbe("cmbAbHG", tabGr, &HTMLAbsteigerHG);
    cmbAbSF = farbe("cmbAbSF", tabGr, &HTMLFarbeAbSteiger);
    cmbRelAufHG = farbe("cmbRelAufHG", tabGr, &HTMLRelegationHG);
    cmbRelAufSF = farbe("cmbRelAufSF", tabGr, &HTMLFarbeRelegation);
    cmbRelAbHG = farbe("cmbRelAbHG", tabGr, &HTMLRelegationAbHG);
    cmbRelAbSF = farbe("cmbRelAbSF", tabGr, &HTMLFarbeRelegationAb);
    btnTorschuetzen = named(new QPushButton(kKopieren, tabGr), "btnTorschuetzen");
    LMDShapeButton2 = named(new QPushButton(kKopieren, tabGr), "LMDShapeButton2");
    const struct {
        const char* text;
        QWidget *a, *b;
    } tabZeilen[] = {{"Überschrift", cmbTTitelHG, cmbTTitelSF},     {"Spalten", cmbTSpalteHG, cmbTSpalteSF},
                     {"Daten", cmbTDatenHG, cmbTDatenSF},           {"Aufsteiger", cmbAufHG, cmbAufSF},
                     {"Absteiger", cmbAbHG, cmbAbSF},               {"Relegation Aufstieg", cmbRelAufHG, cmbRelAufSF},
                     {"Relegation Abstieg", cmbRelAbHG, cmbRelAbSF}};
    r = 1;
    for (const auto& z : tabZeilen) {
        tl->addWidget(new QLabel(QString::fromUtf8(z.text), tabGr), r, 0);
        tl->addWidget(z.a, r, 1);
        tl->addWidget(z.b, r, 2);
        ++r;
        // After the three rows for title, columns and data, r is 4: the copy button for these rows
        // takes row 4 and r moves on to 5. The promotion and relegation rows then fill 5 to 8, and
        // the second copy button lands in row 9. Adding a row above this point means adjusting the
        // 4.
        if (r == 4) tl->addWidget(btnTorschuetzen, r++, 1, 1, 2);
    }
    tl->addWidget(LMDShapeButton2, r, 1, 1, 2);

    auto* eigGr = new QGroupBox(QStringLiteral("eigener Verein"), seite);
    auto* el = new QGridLayout(eigGr);
    spalten(el, eigGr, {QStringLiteral("Hintergrund"), QStringLiteral("Schriftfarbe")});
    cmbEigHG = farbe("cmbEigHG", eigGr, &HTMLEigenerHG);
    cmbEigSF = farbe("cmbEigSF", eigGr, &HTMLFarbeEigener);
    LMDShapeButton1 = named(new QPushButton(kKopieren, eigGr), "LMDShapeButton1");
    el->addWidget(cmbEigHG, 1, 1);
    el->addWidget(cmbEigSF, 1, 2);
    el->addWidget(LMDShapeButton1, 2, 1, 1, 2);

    auto* allgGr = new QGroupBox(QStringLiteral("allgemein"), seite);
    auto* al = new QGridLayout(allgGr);
    chkBreite = named(new widgets::RadioGroup(QStringLiteral("Breite"),
                                              {QStringLiteral("Breite der Tabelle in Prozent"),
                                               QStringLiteral("Breite der Tabelle in Pixel")},
                                              allgGr),
                      "chkBreite");
    Label3 = named(new QLabel(allgGr), "Label3");
    TBSeite = named(new QSlider(Qt::Horizontal, allgGr), "TBSeite");
    lblPixel = named(new QLabel(allgGr), "lblPixel");
    lblPixel->setMinimumWidth(40);
    TBHoehe = named(new QSlider(Qt::Horizontal, allgGr), "TBHoehe");
    // The slider clamps to this range, so a stored row height of 0 is shown as 1 and becomes 1
    // with the next EinstellungenSpeichern.
    TBHoehe->setRange(1, 4);
    TBHoehe->setPageStep(1);
    LbLHoehe = named(new QLabel(allgGr), "LbLHoehe");
    al->addWidget(chkBreite, 0, 0, 1, 2);
    al->addWidget(Label3, 1, 0, 1, 2);
    al->addWidget(TBSeite, 2, 0);
    al->addWidget(lblPixel, 2, 1);
    al->addWidget(new QLabel(QStringLiteral("Höhe der Zeilen:"), allgGr), 3, 0, 1, 2);
    al->addWidget(TBHoehe, 4, 0);
    al->addWidget(LbLHoehe, 4, 1);

    auto* bildGr = new QGroupBox(QStringLiteral("Hintergrundbild"), seite);
    auto* il = new QGridLayout(bildGr);
    btnHGrund = named(new QPushButton(QStringLiteral("Hintergrundbild"), bildGr), "btnHGrund");
    btnHBildLoeschen = named(new QPushButton(QStringLiteral("kein Hintergrundbild"), bildGr), "btnHBildLoeschen");
    Image1 = named(new QLabel(bildGr), "Image1");
    // BildZeigen scales the picture to the size of this label. The fixed size makes that size
    // known before the window has been laid out.
    Image1->setFixedSize(120, 80);
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setAlignment(Qt::AlignCenter);
    il->addWidget(btnHGrund, 0, 0);
    il->addWidget(btnHBildLoeschen, 1, 0);
    il->addWidget(Image1, 0, 1, 3, 1);

    // Two columns of their own height each, so that no group is squeezed to the height of its
    // neighbour's row: on the left the page and match groups with the general settings, on the
    // right the standings, the own club and the background picture.
    auto* linksSpalte = new QVBoxLayout;
    linksSpalte->addWidget(seitenGr);
    linksSpalte->addWidget(spGr);
    linksSpalte->addWidget(allgGr);
    linksSpalte->addStretch(1);
    auto* rechtsSpalte = new QVBoxLayout;
    rechtsSpalte->addWidget(tabGr);
    rechtsSpalte->addWidget(eigGr);
    rechtsSpalte->addWidget(bildGr);
    rechtsSpalte->addStretch(1);
    g->addLayout(linksSpalte, 0, 0);
    g->addLayout(rechtsSpalte, 0, 1);

    connect(btnTorschuetzen, &QPushButton::clicked, this, &TInet::btnTorschuetzenClick);
    connect(LMDShapeButton2, &QPushButton::clicked, this, &TInet::LMDShapeButton2Click);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TInet::LMDShapeButton1Click);
    connect(chkBreite, &widgets::RadioGroup::changed, this, &TInet::chkBreiteChange);
    // `valueChanged` is sent only when the value really changes, so FormCreate sets both slider
    // labels once by itself.
    connect(TBSeite, &QSlider::valueChanged, lblPixel, [this](int v) { lblPixel->setNum(v); });
    connect(TBHoehe, &QSlider::valueChanged, LbLHoehe, [this](int v) { LbLHoehe->setNum(v); });
    connect(btnHGrund, &QPushButton::clicked, this, &TInet::btnHGrundClick);
    connect(btnHBildLoeschen, &QPushButton::clicked, this, &TInet::btnHBildLoeschenClick);
    return seite;
}

// Brings the stored settings into the finished widgets. Signals that would act like a user's
// choice are blocked where needed.
void TInet::FormCreate() {
    PC1->setCurrentIndex(0);
    fuellen(cmbPktTore, 1, 10);
    fuellen(cmbPktVorarbeit, 1, 10);
    // The list runs from 1 to 10, so the position is the value minus 1, kept within 0 to 9: 3
    // gives position 2, 0 gives position 0 and 15 gives position 9. The stored setting is not
    // changed by this.
    zeige(cmbPktTore, qBound(0, int(StandardPktTore) - 1, 9));
    zeige(cmbPktVorarbeit, qBound(0, int(StandardPktVorarbeit) - 1, 9));

    // BreiteOeffnen takes an int by reference and may correct it, while the setting has its own
    // type. The value therefore goes through a local variable and back: a stored 40 comes back as
    // 90.
    int breite = HTMLTabBreite;
    const web::Breite b = web::BreiteOeffnen(breite);
    HTMLTabBreite = SettingWord(breite);
    m_pixel = b.pixel;
    {
        // Without the blocker, selecting the stored mode would run chkBreiteChange, which treats
        // it as a switch of mode by the user.
        const QSignalBlocker sb(chkBreite);
        chkBreite->setItemIndex(b.pixel ? 1 : 0);
    }
    Label3->setText(web::BreiteText(b.pixel));
    // The range must be set before the position, since the slider cuts a value to its current
    // range. A position of 800 pixels would otherwise end at the default maximum of 99.
    TBSeite->setRange(b.minimum, b.maximum);
    TBSeite->setValue(b.position);
    lblPixel->setNum(TBSeite->value());
    TBHoehe->setValue(HTMLZeilenHoehe);
    LbLHoehe->setNum(TBHoehe->value());
    // A picture that is set but no longer found in the folder is simply not shown; its name stays
    // in the settings.
    if (!HTMLBildHG.isEmpty() && QFileInfo(text::lookup(HTMLVerz, HTMLBildHG)).isFile())
        BildZeigen(text::lookup(HTMLVerz, HTMLBildHG));

    // Comes last because choosing a season and competition leads to DetailsLaden, which sets many
    // of the widgets prepared above.
    m_wahl->fuellen();
}

// Fills cmbStaffel, lstStaffel and LstTyp side by side, one entry each per competition.
// DetailsLaden uses the position in the box as the index into both lists, so the three must be
// cleared and extended together.
void TInet::StaffelnLaden(const StaffelAuswahl::Auswahl& a) {
    // The box lists the season's leagues and cups with their kind codes; the plan of other
    // matches makes no page of its own and stays out even when it carries the season.
    cmbStaffel->Clear();
    lstStaffel.clear();
    LstTyp.clear();
    for (const web::Staffel& s : web::Staffeln(a.spielzeit)) {
        cmbStaffel->addItem(s.Bezeichnung);
        cmbStaffel->ValueList().append(QString::number(s.IDNr));
        lstStaffel << QString::number(s.IDNr);
        LstTyp << s.Typ;
    }
    cmbStaffel->setMaxVisibleItems(qMax(1, cmbStaffel->count()));
    if (cmbStaffel->count() > 0) {
        // The first competition is chosen and loaded by a direct call, without relying on a signal
        // from the box.
        cmbStaffel->setCurrentIndex(0);
        DetailsLaden();
    }
}

// Loads the competition selected in cmbStaffel into m_w and adapts the first tab to it. It runs
// for a new season as well as for a new competition, so it sets enabled states both ways rather
// than only switching controls off.
void TInet::DetailsLaden() {
    const int i = cmbStaffel->currentIndex();
    // The index is -1 when nothing is selected; going on would read outside lstStaffel.
    if (i < 0 || i >= lstStaffel.size()) return;
    const web::Staffel s{cmbStaffel->currentText(), lstStaffel[i].toInt(), LstTyp.value(i)};
    web::DetailsLaden(s, m_w);

    const bool liga = m_w.Liga;
    for (QComboBox* c : {cmbAnzAufsteiger, cmbAnzAbsteiger, cmbRelAuf, cmbRelAb})
        c->setEnabled(liga);
    chkTabNach->setEnabled(liga);
    // A cup has no places to store.
    btnAufsteigerSpeichern->setEnabled(liga);
    for (QComboBox* c : {cmbSpieltag, cmbSpieltagBis})
        c->clear();
    if (liga) {
        // For a league, each list runs from 0 to the number of clubs, so a count is its own
        // position. With 18 clubs a count of 3 selects position 3, while a count of 20 has no
        // entry and leaves the box without a selection. Both helpers block signals, so m_w keeps
        // the loaded count.
        const int zahlen[] = {m_w.Aufsteiger, m_w.Absteiger, m_w.Relegation, m_w.RelegationAbstieg};
        QComboBox* listen[] = {cmbAnzAufsteiger, cmbAnzAbsteiger, cmbRelAuf, cmbRelAb};
        for (int k = 0; k < 4; ++k) {
            fuellen(listen[k], 0, m_w.Vereine);
            zeige(listen[k], zahlen[k] <= m_w.Vereine ? zahlen[k] : -1);
        }
        chkTabNach->button(1)->setText(
            QStringLiteral("Tabelle aktuell (") +
            (m_w.LetzterSpieltag > 0 ? QString::number(m_w.LetzterSpieltag) : cmbSpieltagBis->currentText()) +
            QLatin1Char(')'));
    }

    const int tage = m_w.Spieltage;
    // Match day n stands at position n - 1 in all four boxes. Without any result the range covers
    // the whole season and the follow-up boxes stand on the last day.
    if (tage > 0) {
        for (QComboBox* c : {cmbSpieltag, cmbSpieltagBis, cmbTagNachVon, cmbTagNachBis})
            fuellen(c, 1, tage);
        zeige(cmbSpieltag, 0);
        zeige(cmbSpieltagBis, tage - 1);
        if (m_w.LetzterSpieltag > 0) {
            // With 34 match days and results up to day 20, position 19 selects day 20. The qMin
            // keeps the position inside the list if the last day with a result is greater than the
            // number of match days.
            zeige(cmbSpieltagBis, qMin(m_w.LetzterSpieltag, tage) - 1);
            // The following day n + 1 stands at position n, so the last match day serves as the
            // position directly: 20 selects day 21. After day 34 of 34 there is no following day,
            // and -1 clears both boxes.
            const int danach = m_w.LetzterSpieltag + 1 <= tage ? m_w.LetzterSpieltag : -1;
            zeige(cmbTagNachVon, danach);
            zeige(cmbTagNachBis, danach);
        } else {
            zeige(cmbTagNachVon, tage - 1);
            zeige(cmbTagNachBis, tage - 1);
        }
        // Takes the day from the box, so it has to come after the selection above.
        chkTabNach->button(0)->setText(QStringLiteral("Tabelle nach dem letzten Spieltag (") +
                                       cmbSpieltagBis->currentText() + QLatin1Char(')'));
    }
    cmbSpieltag->setEnabled(tage > 0);
    cmbSpieltagBis->setEnabled(tage > 0);
    // Matches can follow only if the range ends before the last match day. With empty boxes both
    // sides are -1, so the follow-up controls are switched off there too. Optionen reads this
    // state from chkEnde as `EndeAktiv`.
    const bool folgend = cmbSpieltagBis->currentIndex() != cmbSpieltagBis->count() - 1;
    chkEnde->setEnabled(folgend);
    cmbTagNachVon->setEnabled(folgend);
    cmbTagNachBis->setEnabled(folgend);

    cmbVerein->Clear();
    int eigen = -1;
    // Club positions count from 1 because entry 0 of VereinListe stays empty; the list position is
    // p - 1. The club's position is kept as the entry's value.
    for (int p = 1; p <= m_w.Vereine; ++p) {
        cmbVerein->addItem(m_w.vereinName(p));
        cmbVerein->ValueList().append(QString::number(p));
        // Finds the first position held by the user's own club. The test for a number above 0
        // matters because positions without a club carry StammNr 0 and would match when no own
        // club is set. If the club does not play here, the first entry is selected below.
        if (eigen < 0 && StandardEigenerVerein > 0 && m_w.vereinStamm(p) == StandardEigenerVerein) eigen = p - 1;
    }
    cmbVerein->setMaxVisibleItems(qMax(1, m_w.Vereine));
    if (cmbVerein->count() > 0) cmbVerein->setCurrentIndex(eigen >= 0 ? eigen : 0);
}

void TInet::cmbSpielzeitClick(const StaffelAuswahl::Auswahl& a) {
    StaffelnLaden(a);
}

// The passed selection is not needed, since DetailsLaden reads the box itself.
void TInet::cmbStaffelClick(const StaffelAuswahl::Auswahl&) {
    DetailsLaden();
}

// Collects the two slider positions, the only look settings that do not reach their globals by a
// handler of their own, and then saves. m_pixel must match the slider's range, because it decides
// how the position is stored: 90 percent as 90, 800 pixels as 10800.
void TInet::EinstellungenSpeichern() {
    HTMLTabBreite = SettingWord(web::BreiteWert(m_pixel, TBSeite->value()));
    HTMLZeilenHoehe = SettingByte(TBHoehe->value());
    IniSpeichern();
}

void TInet::btnSpeichernClick() {
    EinstellungenSpeichern();
}

void TInet::btnHilfeClick() {
    HilfeAnzeigen(PC1->currentIndex() == 1 ? 73 : 74);
}

void TInet::btnEndeClick() {
    close();
}

void TInet::btnAufsteigerSpeichernClick() {
    // A cup has no place counts, and PlanID is 0 until a competition has been loaded; in both
    // cases there is no row to write to.
    if (!m_w.Liga || m_w.PlanID <= 0) return;
    // The lists start at 0, so the positions are the counts. A box without a selection has
    // position -1 and is stored as 0.
    web::ZahlenSpeichern(m_w.PlanID, qMax(0, cmbAnzAufsteiger->currentIndex()), qMax(0, cmbAnzAbsteiger->currentIndex()),
                         qMax(0, cmbRelAuf->currentIndex()), qMax(0, cmbRelAb->currentIndex()));
}

// Takes a snapshot of the first tab for the page builder. Competition details such as the place
// counts are not part of it; they travel in m_w.
web::Seitenoptionen TInet::Optionen() const {
    web::Seitenoptionen o;
    o.Name = cmbStaffel->currentText();
    o.Spielzeit = cmbSpielzeit->currentText();
    o.Art = qMax(0, chkAusgabe->itemIndex());
    o.TabNach = qMax(0, chkTabNach->itemIndex());
    o.EndeAktiv = chkEnde->isEnabled();
    o.Ende = chkEnde->itemIndex();
    // The boxes start at match day 1, so position + 1 is the day, and a box without a selection
    // gives 0. `VereinPos` below stays the plain list position, with -1 for no club.
    o.Von = cmbSpieltag->currentIndex() + 1;
    o.Bis = cmbSpieltagBis->currentIndex() + 1;
    o.NachVon = cmbTagNachVon->currentIndex() + 1;
    o.NachBis = cmbTagNachBis->currentIndex() + 1;
    o.Anstoss = chkZeit->isChecked();
    o.Gitter = chkGitter->isChecked();
    o.PlanAusg = chkPlanAusg->isChecked();
    o.Datum = qMax(0, chkDatum->itemIndex());
    o.Scorer = chkScorer->isChecked();
    o.EinVerein = chkTorVerein->isChecked();
    o.VereinPos = cmbVerein->currentIndex();
    o.VereinText = cmbVerein->currentText();
    return o;
}

// Saves, builds, writes and shows the page. Each stage fills the same result `e`, so a failure at
// any of them ends in the one message below and the preview is not opened.
void TInet::btnVorschauClick() {
    web::Bauergebnis e;
    {
        // The inner block ends the busy cursor before a message or the preview appears, both of
        // which wait for the user.
        ui::Hourglass busy;
        // Must come before building, because the options carry nothing of the look: only this call
        // brings the current slider positions into the global settings.
        EinstellungenSpeichern();
        try {
            // Only database errors become a message here; any other exception leaves the handler.
            e = web::SeiteBauen(m_w, Optionen());
        } catch (const db::Error&) {
            e.ok = false;
            e.meldung = QStringLiteral("Die Daten der Seite konnten nicht gelesen werden. Die Internetseite wurde "
                                       "nicht erstellt.\nSchließen Sie andere Programme, die die Daten geöffnet haben, und versuchen Sie es "
                                       "erneut.");
            e.titel = QStringLiteral("Internetseiten erstellen");
        }
        // Writing is tried only for a page that was built, so an earlier error message is not
        // replaced by this one.
        if (e.ok && !web::SeiteSchreiben(e.zeilen)) {
            e.ok = false;
            e.meldung = QStringLiteral("Die Internetseite \"ABC.HTML\" konnte im Ordner \"HTML\" nicht gespeichert "
                                       "werden.\nPrüfen Sie, ob der Ordner beschreibbar ist und genug Platz bietet.");
            e.titel = QStringLiteral("Internetseiten erstellen");
        }
    }
    if (!e.ok) {
        ui::ask(e.meldung, e.titel, ui::Icon::Error, ui::Ok);
        return;
    }
    ui::runModal<THTMLVorschau>(this);
}

// Copies background and font colour of title, columns and data, pair by pair, from the match group
// to the standings. Font sizes and transparency have no counterpart there and are left out.
void TInet::btnTorschuetzenClick() {
    cmbTTitelHG->setColorValue(cmbSpTitelHG->colorValue());
    cmbTTitelSF->setColorValue(cmbSpTitelSF->colorValue());
    cmbTSpalteHG->setColorValue(cmbSpSpalteHG->colorValue());
    cmbTSpalteSF->setColorValue(cmbSpSpalteSF->colorValue());
    cmbTDatenHG->setColorValue(cmbSpDatenHG->colorValue());
    cmbTDatenSF->setColorValue(cmbSpDatenSF->colorValue());
}

// Gives all four kinds of promotion and relegation places the colours of the data rows in the
// match group.
void TInet::LMDShapeButton2Click() {
    for (widgets::ColourCombo* c : {cmbAufHG, cmbAbHG, cmbRelAufHG, cmbRelAbHG})
        c->setColorValue(cmbSpDatenHG->colorValue());
    for (widgets::ColourCombo* c : {cmbAufSF, cmbAbSF, cmbRelAufSF, cmbRelAbSF})
        c->setColorValue(cmbSpDatenSF->colorValue());
}

void TInet::LMDShapeButton1Click() {
    cmbEigHG->setColorValue(cmbSpDatenHG->colorValue());
    cmbEigSF->setColorValue(cmbSpDatenSF->colorValue());
}

// Converts the width when the user switches between percent and pixels. It starts from
// HTMLTabBreite, not from the slider position: 90 percent becomes 10800, which puts the slider at
// 800. m_pixel changes along with it, so that EinstellungenSpeichern reads the slider in the right
// unit.
void TInet::chkBreiteChange() {
    int breite = HTMLTabBreite;
    const web::Breite b = web::BreiteModus(chkBreite->itemIndex() == 1, breite);
    HTMLTabBreite = SettingWord(breite);
    m_pixel = b.pixel;
    Label3->setText(web::BreiteText(b.pixel));
    // The new range has to come first; with the percent range still in force, a position of 800
    // would be cut to 100.
    TBSeite->setRange(b.minimum, b.maximum);
    TBSeite->setValue(b.position);
}

void TInet::BildZeigen(const QString& datei) {
    const QPixmap pm(datei);
    // A file that cannot be read as a picture gives a null pixmap, and the label is then emptied.
    // Otherwise the picture is fitted into the 120 x 80 label with its proportions kept: 600 x 200
    // becomes 120 x 40.
    Image1->setPixmap(pm.isNull() ? QPixmap() : pm.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TInet::btnHGrundClick() {
    ui::FileRequest r;
    r.folder = HTMLVerz;
    r.filters = ui::filtersFromPipes(QStringLiteral(
        "Alle (*.gif;*.jpg;*.jpeg)|*.gif;*.jpg;*.jpeg|CompuServe GIF Image (*.gif)|*.gif|JPEG-Grafikdatei "
        "(*.jpg)|*.jpg|JPEG-Grafikdatei (*.jpeg)|*.jpeg"));
    const ui::FileChoice c = ui::fileChooser().openFile(r);
    // Cancelling the dialog leaves both the setting and the shown picture as they were.
    if (!c.ok()) return;
    const QString name = web::HintergrundUebernehmen(c.path);
    if (name.isEmpty()) {
        ui::ask(QStringLiteral("Das Hintergrundbild konnte nicht in den Ordner \"HTML\" kopiert werden.\nPrüfen Sie, ob "
                               "die Datei lesbar und der Ordner beschreibbar ist."),
                QStringLiteral("Hintergrundbild"), ui::Icon::Error, ui::Ok);
        return;
    }
    // Only the bare name is stored, and only after the copy has succeeded; FormCreate looks it up
    // in HTMLVerz again. The choice is saved at once, without collecting the slider positions.
    HTMLBildHG = name;
    BildZeigen(text::lookup(HTMLVerz, name));
    IniSpeichern();
}

// Removes the picture from the window and from the setting in memory, while the copied file stays
// in the folder. Unlike choosing a picture, this is not saved at once but with the next save, for
// example by btnSpeichern or the preview.
void TInet::btnHBildLoeschenClick() {
    Image1->clear();
    HTMLBildHG.clear();
}
