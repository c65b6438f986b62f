#include "schedule/wizard/wizard_window.h"

#include "core/competition/competition_loader.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/ui/colors.h"
#include "platform/ui/cursor.h"
#include "platform/ui/hints.h"
#include "platform/ui/prompt.h"
#include "platform/ui/runner.h"
#include "platform/ui/window.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/field_binder.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/list_box.h"
#include "schedule/wizard/duplicate_name_dialog.h"
#include "schedule/wizard/page_parts.h"
#include "schedule/wizard/wizard_calendar.h"
#include "schedule/wizard/wizard_save.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Spielplan erstellen");

const QString kHinweisStandard = QStringLiteral("normaler Spielplan mit Hin- und Rückrunde - kontrollierte "
                                                "Erfassung - es muß nur die Hinrunde erfasst werden");
const QString kHinweisDoppel = QStringLiteral("die Verdoppelung eines Standard-Spielplans - kontrollierte "
                                              "Erfassung - es muss nur die Hinrunde erfasst werden");
const QString kHinweisFrei = QStringLiteral(
    "beliebiger Spielplan - keine Erfassungskontrolle - keine automatische Rückrundenerstellung");

using wizard::kDoppeltErklaerung;

using wizard::titel;

constexpr auto knopf = &ui::namedButton;

QGroupBox* gruppe(const QString& text, QWidget* parent) {
    auto* g = new QGroupBox(text, parent);
    return g;
}

void setFarbe(QWidget* w, const QColor& text) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    w->setPalette(p);
}

} // namespace

TfrmErstStart::TfrmErstStart(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 17);
    setWindowTitle(QStringLiteral("ZELTRA 6 - Spielplan erstellen"));
    setMinimumSize(800, 579);
    VereinUmbenennen = [this](const QString& name, const QString& erklaerung) {
        return VereinsnameErfragen(this, name, erklaerung);
    };
    bauen();
    // As high as the pages need (the pairing page's list of every club), above the least size.
    setMinimumHeight(qMax(579, minimumSizeHint().height()));
    FormCreate();
}

// ---- Building the pages ---------------------------------------------------------------------

void TfrmErstStart::bauen() {
    auto* l = new QVBoxLayout(this);
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = startSeiteBauen();
    TabSheet2 = vereinsSeiteBauen();
    TabSheet4 = paarungsSeiteBauen();
    TabSheet7 = terminSeiteBauen();
    TabSheet6 = speicherSeiteBauen();
    TabSheet9 = teilnehmerSeiteBauen();
    TabSheet8 = rundenSeiteBauen();
    TabSheet10 = pokalTerminSeiteBauen();
    TabSheet11 = pokalSpeicherSeiteBauen();
    for (QWidget* s : {TabSheet1, TabSheet2, TabSheet4, TabSheet7, TabSheet6, TabSheet9, TabSheet8,
                       TabSheet10, TabSheet11})
        PageControl1->addWidget(s);
    l->addWidget(PageControl1, 1);

    auto* unten = new QHBoxLayout;
    btnLigaBearbeiten =
        knopf(QStringLiteral("Spielplan bearbeiten"), QStringLiteral("btnLigaBearbeiten"), this);
    ui::setHint(btnLigaBearbeiten, QStringLiteral("bestehenden Spielplan laden und bearbeiten"));
    btnHilfe = knopf(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this);
    ui::setHint(btnHilfe, QStringLiteral("Hilfe"));
    btnEnde = knopf(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this);
    ui::setHint(btnEnde, QStringLiteral("beenden"));
    unten->addWidget(btnLigaBearbeiten);
    unten->addStretch(1);
    unten->addWidget(btnHilfe);
    unten->addWidget(btnEnde);
    l->addLayout(unten);

    connect(btnHilfe, &QPushButton::clicked, this, &TfrmErstStart::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TfrmErstStart::btnEndeClick);
    connect(btnLigaBearbeiten, &QPushButton::clicked, this, &TfrmErstStart::btnLigaBearbeitenClick);
}

QWidget* TfrmErstStart::startSeiteBauen() {
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("TabSheet1"));
    auto* l = new QVBoxLayout(s);
    l->addWidget(titel(QStringLiteral("Welchen Spielplan möchten Sie erstellen ?"), s));

    auto* oben = new QHBoxLayout;
    auto* gLP = gruppe(QStringLiteral("Liga / Pokal"), s);
    auto* lLP = new QVBoxLayout(gLP);
    RadioButton1 = new QRadioButton(QStringLiteral("Spielplan für Liga"), gLP);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Spielplan für Pokalwettbewerb"), gLP);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    lLP->addWidget(RadioButton1);
    lLP->addWidget(RadioButton2);
    oben->addWidget(gLP);

    auto* gArt = gruppe(QStringLiteral("Art des Spielplans (Liga)"), s);
    auto* lArt = new QVBoxLayout(gArt);
    RadioButton3 = new QRadioButton(QStringLiteral("Standard  (Spielplan mit Hin- und Rückrunde)"), gArt);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton4 = new QRadioButton(QStringLiteral("Doppelrunde  (zweimal Hin- und Rückrunde)"), gArt);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton5 = new QRadioButton(QStringLiteral("beliebiger Spielplan (ohne Erfassungskontrolle)"), gArt);
    RadioButton5->setObjectName(QStringLiteral("RadioButton5"));
    lblArtHinweis = new QLabel(gArt);
    lblArtHinweis->setObjectName(QStringLiteral("lblArtHinweis"));
    lblArtHinweis->setWordWrap(true);
    lArt->addWidget(RadioButton3);
    lArt->addWidget(RadioButton4);
    lArt->addWidget(RadioButton5);
    lArt->addWidget(lblArtHinweis);
    oben->addWidget(gArt, 1);
    l->addLayout(oben);
    for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton5})
        r->installEventFilter(this);

    auto* gBez = gruppe(QStringLiteral("Beschreibung (Liga)"), s);
    auto* lBez = new QVBoxLayout(gBez);
    lBez->addWidget(
        new QLabel(QStringLiteral("Geben Sie eine Bezeichnung für den Spielplan ein (z.B. \"Kreisklasse C\" "
                                  "oder \"Verbandspokal\")"),
                   gBez));
    EdBezeichnung = new QLineEdit(gBez);
    EdBezeichnung->setObjectName(QStringLiteral("EdBezeichnung"));
    widgets::limitToField(EdBezeichnung, SpielplanVerz, QStringLiteral("PlanID"),
                          QStringLiteral("Bezeichnung"));
    lBez->addWidget(EdBezeichnung);
    auto* notiz = new QLabel(
        QStringLiteral("Die Spielzeit wird in Ausdrucken oder beim Wählen eines Spielplans "
                       "automatisch angefügt und sollte in der Bezeichnung nicht angegeben werden."),
        gBez);
    notiz->setWordWrap(true);
    lBez->addWidget(notiz);
    l->addWidget(gBez);

    auto* mitte = new QHBoxLayout;
    auto* gZeit = gruppe(QStringLiteral("Geben Sie die Spielzeit an"), s);
    auto* lZeit = new QVBoxLayout(gZeit);
    cmbSpielzeit = new QComboBox(gZeit);
    cmbSpielzeit->setObjectName(QStringLiteral("cmbSpielzeit"));
    lZeit->addWidget(cmbSpielzeit);
    mitte->addWidget(gZeit);

    auto* gAnz = gruppe(QStringLiteral("Anzahl der teilnehmenden Vereine"), s);
    auto* lAnz = new QVBoxLayout(gAnz);
    cmbAnzVer = new QComboBox(gAnz);
    cmbAnzVer->setObjectName(QStringLiteral("cmbAnzVer"));
    lAnz->addWidget(cmbAnzVer);
    mitte->addWidget(gAnz);

    auto* gWert = gruppe(QStringLiteral("Wertung"), s);
    auto* lWert = new QVBoxLayout(gWert);
    cmbPktWertung = new QComboBox(gWert);
    cmbPktWertung->setObjectName(QStringLiteral("cmbPktWertung"));
    cmbPktWertung->addItems({QStringLiteral("Dreipunktewertung"), QStringLiteral("Zweipunktewertung")});
    cmbTorWertung = new QComboBox(gWert);
    cmbTorWertung->setObjectName(QStringLiteral("cmbTorWertung"));
    cmbTorWertung->addItems({QStringLiteral("Tordifferenz"), QStringLiteral("Torquotient")});
    lWert->addWidget(cmbPktWertung);
    lWert->addWidget(cmbTorWertung);
    mitte->addWidget(gWert);
    l->addLayout(mitte);

    auto* unten = new QHBoxLayout;
    auto* gAuf = gruppe(QStringLiteral("Auf-/Absteiger"), s);
    auto* lAuf = new QGridLayout(gAuf);
    auto platz = [&](widgets::Panel*& lbl, QComboBox*& cmb, const QString& text, const QString& name,
                     int spalte) {
        lbl = new widgets::Panel(text, gAuf);
        lbl->setObjectName(QStringLiteral("lbl") + name);
        cmb = new QComboBox(gAuf);
        cmb->setObjectName(QStringLiteral("cmb") + name);
        lAuf->addWidget(lbl, 0, spalte);
        lAuf->addWidget(cmb, 1, spalte);
    };
    platz(lblAufsteiger, cmbAufsteiger, QStringLiteral("Aufsteiger"), QStringLiteral("Aufsteiger"), 0);
    platz(lblAbsteiger, cmbAbsteiger, QStringLiteral("Absteiger"), QStringLiteral("Absteiger"), 1);
    platz(lblRelegation, cmbRelegation, QStringLiteral("Relegation Aufstieg"), QStringLiteral("Relegation"),
          2);
    platz(lblRelegationAbstieg, cmbRelegationAbstieg, QStringLiteral("Relegation Abstieg"),
          QStringLiteral("RelegationAbstieg"), 3);
    unten->addWidget(gAuf, 1);

    auto* gDauer = gruppe(QStringLiteral("Spieldauer"), s);
    auto* lDauer = new QVBoxLayout(gDauer);
    {
        auto* e = new widgets::Edit(gDauer);
        e->setPasteRule(widgets::digitsPaste(0));
        Edit1 = e;
    }
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), Edit1));
    lDauer->addWidget(Edit1);
    lDauer->addWidget(new QLabel(QStringLiteral("Spielzeit in Minuten, ohne Halbzeitpause"), gDauer));
    unten->addWidget(gDauer);
    l->addLayout(unten);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btnOK1 = knopf(QStringLiteral("weiter zur Auswahl der Vereine"), QStringLiteral("btnOK1"), s);
    knoepfe->addWidget(btnOK1);
    l->addLayout(knoepfe);
    l->addStretch(1);

    connect(RadioButton1, &QRadioButton::clicked, this, [this] {
        LigaPokalWaehlen(true);
        Gespeichert = false;
    });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] {
        LigaPokalWaehlen(false);
        Gespeichert = false;
    });
    // F1 follows the help button: the league's topic or the cup's.
    connect(RadioButton1, &QRadioButton::toggled, this,
            [this](bool liga) { setHilfeKontext(this, liga ? 17 : 18); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { ArtWaehlen(0); });
    connect(RadioButton4, &QRadioButton::clicked, this, [this] { ArtWaehlen(1); });
    connect(RadioButton5, &QRadioButton::clicked, this, [this] { ArtWaehlen(2); });
    connect(EdBezeichnung, &QLineEdit::textChanged, this, [this](const QString& t) {
        ErstBezeichnung = t.trimmed();
        btnOK1->setEnabled(!ErstBezeichnung.isEmpty());
        Gespeichert = false;
    });
    connect(cmbAnzVer, qOverload<int>(&QComboBox::activated), this,
            [this] { PlatzListenFuellen(cmbAnzVer->currentText().toInt()); });
    connect(lblAufsteiger, &widgets::Panel::clicked, this, [this] {
        if (PokalModus) return;
        cmbAbsteiger->hidePopup();
        cmbAufsteiger->showPopup();
    });
    for (widgets::Panel* p : {lblAbsteiger, lblRelegation, lblRelegationAbstieg})
        connect(p, &widgets::Panel::clicked, this, [this] {
            if (PokalModus) return;
            cmbAufsteiger->hidePopup();
            cmbAbsteiger->showPopup();
        });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        if (Edit1->text().isEmpty()) Edit1->setText(QStringLiteral("0"));
    });
    connect(btnOK1, &QPushButton::clicked, this, &TfrmErstStart::btnOK1Click);
    return s;
}

QWidget* TfrmErstStart::vereinsSeiteBauen() {
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("TabSheet2"));
    auto* l = new QVBoxLayout(s);
    lblName = titel(QString(), s);
    lblName->setObjectName(QStringLiteral("lblName"));
    l->addWidget(lblName);
    l->addWidget(new QLabel(QStringLiteral("Auswahl der Vereine mit Mausklick"), s));
    auto* listen = new QHBoxLayout;
    StammListe = new widgets::ListBox(s);
    StammListe->setObjectName(QStringLiteral("StammListe"));
    StammListe->setSections({{QStringLiteral("Nr"), 0}, {QStringLiteral("Verein"), 300}});
    Staffelliste = new widgets::ListBox(s);
    Staffelliste->setObjectName(QStringLiteral("Staffelliste"));
    Staffelliste->setSections({{QStringLiteral("Nr"), 0}, {QStringLiteral("Vereine  "), 300}});
    listen->addWidget(StammListe);
    listen->addWidget(Staffelliste);
    l->addLayout(listen, 1);
    Label2 = new QLabel(s);
    Label2->setObjectName(QStringLiteral("Label2"));
    Bar1 = new QProgressBar(s);
    Bar1->setObjectName(QStringLiteral("Bar1"));
    Bar1->setTextVisible(false);
    l->addWidget(Label2);
    l->addWidget(Bar1);
    auto* knoepfe = new QHBoxLayout;
    LMDShapeButton1 = knopf(QStringLiteral("zurück zum Anfang"), QStringLiteral("LMDShapeButton1"), s);
    btnSpielplan1 =
        knopf(QStringLiteral("weiter zur Spielplanerfassung"), QStringLiteral("btnSpielplan1"), s);
    knoepfe->addWidget(LMDShapeButton1);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnSpielplan1);
    l->addLayout(knoepfe);

    connect(StammListe, &widgets::ListBox::entryClicked, this, &TfrmErstStart::StammListeClick);
    connect(Staffelliste, &widgets::ListBox::entryClicked, this, &TfrmErstStart::StaffellisteClick);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TfrmErstStart::LMDShapeButton1Click);
    connect(btnSpielplan1, &QPushButton::clicked, this, &TfrmErstStart::btnSpielplan1Click);
    return s;
}

QWidget* TfrmErstStart::paarungsSeiteBauen() {
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("TabSheet4"));
    auto* l = new QVBoxLayout(s);
    auto* kopf = new QHBoxLayout;
    SpTagLabel = titel(QString(), s);
    SpTagLabel->setObjectName(QStringLiteral("SpTagLabel"));
    SpieleLabel = new QLabel(s);
    SpieleLabel->setObjectName(QStringLiteral("SpieleLabel"));
    kopf->addWidget(SpTagLabel);
    kopf->addStretch(1);
    kopf->addWidget(SpieleLabel);
    l->addLayout(kopf);

    auto* mitte = new QHBoxLayout;
    PlanGrid = new widgets::Grid(s);
    PlanGrid->setObjectName(QStringLiteral("PlanGrid"));
    PlanGrid->setColCount(9);
    PlanGrid->setRowCount(1);
    for (int c = 0; c < 9; ++c)
        PlanGrid->setColWidth(c, c == 1 || c == 2 ? 240 : 0);
    PlanGrid->horizontalHeader()->hide();
    PlanGrid->verticalHeader()->hide();
    // The slot and the clubs show as cell colours; a selection would paint over them.
    PlanGrid->setSelectionMode(QAbstractItemView::NoSelection);
    mitte->addWidget(PlanGrid, 1);

    VGrid = new widgets::Grid(s);
    VGrid->setObjectName(QStringLiteral("VGrid"));
    VGrid->setColCount(1);
    VGrid->setFixedRows(1);
    VGrid->setRowCount(SpielplanErfassung::MaxVereine + 1);
    VGrid->setCell(0, 0, QStringLiteral("ausgewählte Vereine"));
    VGrid->setColWidth(0, 230);
    VGrid->verticalHeader()->hide();
    VGrid->setSelectionMode(QAbstractItemView::NoSelection);
    VGrid->setMinimumWidth(250);
    // Every club of the largest league in view, below the heading, without scrolling.
    VGrid->setMinimumHeight(VGrid->horizontalHeader()->sizeHint().height() +
                            SpielplanErfassung::MaxVereine * VGrid->verticalHeader()->defaultSectionSize() +
                            2 * VGrid->frameWidth());
    mitte->addWidget(VGrid);
    l->addLayout(mitte, 1);

    PnlKnoepfe = new QFrame(s);
    PnlKnoepfe->setObjectName(QStringLiteral("PnlKnoepfe"));
    auto* k = new QGridLayout(PnlKnoepfe);
    btnErsterSpieltag =
        knopf(QStringLiteral("erster Spieltag"), QStringLiteral("btnErsterSpieltag"), PnlKnoepfe);
    btnSpieltagZurueck =
        knopf(QStringLiteral("einen Spieltag zurück"), QStringLiteral("btnSpieltagZurueck"), PnlKnoepfe);
    btnSpieltagVor =
        knopf(QStringLiteral("einen Spieltag vor"), QStringLiteral("btnSpieltagVor"), PnlKnoepfe);
    btnLetzterSpieltag =
        knopf(QStringLiteral("letzter Spieltag"), QStringLiteral("btnLetzterSpieltag"), PnlKnoepfe);
    btnSpielHinzufuegen =
        knopf(QStringLiteral("Spiel hinzufügen"), QStringLiteral("btnSpielHinzufuegen"), PnlKnoepfe);
    btnSpieltagHinzufuegen =
        knopf(QStringLiteral("Spieltag hinzufügen"), QStringLiteral("btnSpieltagHinzufuegen"), PnlKnoepfe);
    btnSpieltagLoeschen =
        knopf(QStringLiteral("Spieltag löschen"), QStringLiteral("btnSpieltagLoeschen"), PnlKnoepfe);
    k->addWidget(btnErsterSpieltag, 0, 0);
    k->addWidget(btnSpieltagZurueck, 0, 1);
    k->addWidget(btnSpieltagVor, 0, 2);
    k->addWidget(btnLetzterSpieltag, 0, 3);
    k->addWidget(btnSpielHinzufuegen, 1, 0);
    k->addWidget(btnSpieltagHinzufuegen, 1, 1);
    k->addWidget(btnSpieltagLoeschen, 1, 2);
    l->addWidget(PnlKnoepfe);

    auto* knoepfe = new QHBoxLayout;
    btnZurueck2 = knopf(QStringLiteral("zurück zur Auswahl der Vereine"), QStringLiteral("btnZurueck2"), s);
    btnSpielplan2 =
        knopf(QStringLiteral("weiter zur Angabe der Spieltermine"), QStringLiteral("btnSpielplan2"), s);
    knoepfe->addWidget(btnZurueck2);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnSpielplan2);
    l->addLayout(knoepfe);

    connect(VGrid, &widgets::Grid::cellClicked, this, &TfrmErstStart::VGridClick);
    connect(PlanGrid, &widgets::Grid::cellDoubleClicked, this, &TfrmErstStart::PlanGridDblClick);
    connect(btnErsterSpieltag, &QPushButton::clicked, this, &TfrmErstStart::btnErsterSpieltagClick);
    connect(btnSpieltagZurueck, &QPushButton::clicked, this, &TfrmErstStart::btnSpieltagZurueckClick);
    connect(btnSpieltagVor, &QPushButton::clicked, this, &TfrmErstStart::btnSpieltagVorClick);
    connect(btnLetzterSpieltag, &QPushButton::clicked, this, &TfrmErstStart::btnLetzterSpieltagClick);
    connect(btnSpielHinzufuegen, &QPushButton::clicked, this, &TfrmErstStart::btnSpielHinzufuegenClick);
    connect(btnSpieltagHinzufuegen, &QPushButton::clicked, this, &TfrmErstStart::btnSpieltagHinzufuegenClick);
    connect(btnSpieltagLoeschen, &QPushButton::clicked, this, &TfrmErstStart::btnSpieltagLoeschenClick);
    connect(btnZurueck2, &QPushButton::clicked, this, &TfrmErstStart::btnZurueck2Click);
    connect(btnSpielplan2, &QPushButton::clicked, this, &TfrmErstStart::btnSpielplan2Click);
    return s;
}

QWidget* TfrmErstStart::terminSeiteBauen() {
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("TabSheet7"));
    auto* l = new QVBoxLayout(s);
    l->addWidget(titel(QStringLiteral("Termine und Anstoßzeiten"), s));
    auto* mitte = new QHBoxLayout;
    TerminListe = new widgets::ListBox(s);
    TerminListe->setObjectName(QStringLiteral("TerminListe"));
    TerminListe->setSections({{QStringLiteral("Spieltag"), 110},
                              {QStringLiteral("Tag"), 40},
                              {QStringLiteral("Datum"), 90},
                              {QStringLiteral("Zeit"), 60}});
    auto* links = new QVBoxLayout;
    links->addWidget(TerminListe, 1);
    mitte->addLayout(links, 1);

    auto* rechts = new QVBoxLayout;
    Kalender = new WizardKalender(s);
    Kalender->setObjectName(QStringLiteral("Kalender"));
    rechts->addWidget(Kalender);
    cmbZeit = new QComboBox(s);
    cmbZeit->setObjectName(QStringLiteral("cmbZeit"));
    rechts->addWidget(cmbZeit);
    AnstossGrid = new widgets::Grid(s);
    AnstossGrid->setObjectName(QStringLiteral("AnstossGrid"));
    TerminSeite::gridBauen(AnstossGrid);
    rechts->addWidget(AnstossGrid);
    mitte->addLayout(rechts);
    l->addLayout(mitte, 1);

    btnTermineErgaenzen = knopf(QStringLiteral("Termine ab markiertem Spieltag ergänzen (Differenz 1 Woche)"),
                                QStringLiteral("btnTermineErgaenzen"), s);
    btnTermineUebernehmen = knopf(QStringLiteral("Termine aus gespeichertem Spielplan übernehmen"),
                                  QStringLiteral("btnTermineUebernehmen"), s);
    btnTermineLoeschen =
        knopf(QStringLiteral("Termine ab markiertem Spiel löschen"), QStringLiteral("btnTermineLoeschen"), s);
    links->addWidget(btnTermineErgaenzen);
    links->addWidget(btnTermineUebernehmen);
    links->addWidget(btnTermineLoeschen);

    auto* knoepfe = new QHBoxLayout;
    btnZurueck3 =
        knopf(QStringLiteral("zurück zur Erfassung des Spielplans"), QStringLiteral("btnZurueck3"), s);
    btnSpeichernSeite = knopf(QStringLiteral("Spielplan speichern"), QStringLiteral("btnSpeichernSeite"), s);
    knoepfe->addWidget(btnZurueck3);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnSpeichernSeite);
    l->addLayout(knoepfe);

    // The chooser "Termine übernehmen": a panel above the page.
    PnlTermineUebernehmen = wizard::wahlPanel(
        {QStringLiteral("PnlTermineUebernehmen"), QStringLiteral("lstPlaene"),
         QStringLiteral("btnPlanAuswaehlen"), QStringLiteral("btnPlanAbbrechen")},
        QStringLiteral("Termine übernehmen"), s, lstPlaene, btnPlanAuswaehlen, btnPlanAbbrechen);

    m_terminSeite.verbinden(TerminListe, Kalender, cmbZeit, AnstossGrid, &Termine);
    connect(cmbZeit, qOverload<int>(&QComboBox::activated), this, &TfrmErstStart::cmbZeitChange);
    connect(Kalender, &WizardKalender::tagGeklickt, this, &TfrmErstStart::KalenderClick);
    connect(TerminListe, &widgets::ListBox::entryClicked, this, &TfrmErstStart::TerminListeClick);
    connect(TerminListe, &widgets::ListBox::entryDoubleClicked, this, &TfrmErstStart::TerminListeDblClick);
    connect(btnTermineErgaenzen, &QPushButton::clicked, this, &TfrmErstStart::btnTermineErgaenzenClick);
    connect(btnTermineUebernehmen, &QPushButton::clicked, this, &TfrmErstStart::btnTermineUebernehmenClick);
    connect(btnTermineLoeschen, &QPushButton::clicked, this, &TfrmErstStart::btnTermineLoeschenClick);
    connect(btnPlanAuswaehlen, &QPushButton::clicked, this, &TfrmErstStart::btnPlanAuswaehlenClick);
    connect(btnPlanAbbrechen, &QPushButton::clicked, PnlTermineUebernehmen, &QWidget::hide);
    connect(btnZurueck3, &QPushButton::clicked, this, &TfrmErstStart::btnZurueck3Click);
    connect(btnSpeichernSeite, &QPushButton::clicked, this, &TfrmErstStart::btnSpeichernSeiteClick);
    return s;
}

QWidget* TfrmErstStart::speicherSeiteBauen() {
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("TabSheet6"));
    auto* l = new QVBoxLayout(s);
    l->addWidget(titel(QStringLiteral("Spielplan speichern"), s));
    l->addWidget(new QLabel(QStringLiteral("Spielplan"), s));
    ProgressBar1 = new QProgressBar(s);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    l->addWidget(ProgressBar1);
    l->addWidget(new QLabel(QStringLiteral("Tabellen-Datenbank"), s));
    ProgressBar2 = new QProgressBar(s);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    l->addWidget(ProgressBar2);
    auto* mitte = new QHBoxLayout;
    mitte->addStretch(1);
    btnSpeichern = knopf(QStringLiteral("Spielplan speichern"), QStringLiteral("btnSpeichern"), s);
    mitte->addWidget(btnSpeichern);
    mitte->addStretch(1);
    l->addLayout(mitte);
    l->addStretch(1);
    auto* weitere = new QHBoxLayout;
    weitere->addStretch(1);
    btnKopie = knopf(QStringLiteral("Spielplankopie erstellen"), QStringLiteral("btnKopie"), s);
    btnWeitererPlan =
        knopf(QStringLiteral("weiteren Spielplan erstellen"), QStringLiteral("btnWeitererPlan"), s);
    weitere->addWidget(btnKopie);
    weitere->addWidget(btnWeitererPlan);
    weitere->addStretch(1);
    l->addLayout(weitere);
    auto* knoepfe = new QHBoxLayout;
    btnZurueck4 =
        knopf(QStringLiteral("zurück zur Angabe der Spieltermine"), QStringLiteral("btnZurueck4"), s);
    knoepfe->addWidget(btnZurueck4);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);

    // The copy panel: a panel above the page.
    PnlKopie = new QFrame(s);
    PnlKopie->setObjectName(QStringLiteral("PnlKopie"));
    PnlKopie->setFrameShape(QFrame::Panel);
    PnlKopie->setAutoFillBackground(true);
    auto* lk = new QVBoxLayout(PnlKopie);
    lk->addWidget(titel(QStringLiteral("Spielplankopie erstellen"), PnlKopie));
    lk->addWidget(new QLabel(QStringLiteral("Geben Sie eine neue Bezeichnung für die Liga ein:"), PnlKopie));
    edKopieName = new QLineEdit(PnlKopie);
    edKopieName->setObjectName(QStringLiteral("edKopieName"));
    widgets::limitToField(edKopieName, SpielplanVerz, QStringLiteral("PlanID"),
                          QStringLiteral("Bezeichnung"));
    lk->addWidget(edKopieName);
    auto* zeit = new QGridLayout;
    zeit->addWidget(new QLabel(QStringLiteral("Anstosszeit"), PnlKopie), 0, 0, 1, 2);
    zeit->addWidget(new QLabel(QStringLiteral("Stunden"), PnlKopie), 1, 0);
    zeit->addWidget(new QLabel(QStringLiteral("Minuten"), PnlKopie), 1, 1);
    cmbStunden = new QComboBox(PnlKopie);
    cmbStunden->setObjectName(QStringLiteral("cmbStunden"));
    cmbMinuten = new QComboBox(PnlKopie);
    cmbMinuten->setObjectName(QStringLiteral("cmbMinuten"));
    zeit->addWidget(cmbStunden, 2, 0);
    zeit->addWidget(cmbMinuten, 2, 1);
    auto* richtung = new QVBoxLayout;
    rbFrueher = new QRadioButton(QStringLiteral("früher"), PnlKopie);
    rbFrueher->setObjectName(QStringLiteral("rbFrueher"));
    rbSpaeter = new QRadioButton(QStringLiteral("später"), PnlKopie);
    rbSpaeter->setObjectName(QStringLiteral("rbSpaeter"));
    rbGleicheZeit = new QRadioButton(QStringLiteral("gleiche Zeit"), PnlKopie);
    rbGleicheZeit->setObjectName(QStringLiteral("rbGleicheZeit"));
    auto* gruppeRichtung = new QButtonGroup(PnlKopie);
    for (QRadioButton* r : {rbFrueher, rbSpaeter, rbGleicheZeit}) {
        gruppeRichtung->addButton(r);
        richtung->addWidget(r);
    }
    rbGleicheZeit->setChecked(true);
    zeit->addLayout(richtung, 0, 2, 3, 1);
    lk->addLayout(zeit);
    auto* lkk = new QHBoxLayout;
    btnKopieSpeichern =
        knopf(QStringLiteral("Spielplan speichern"), QStringLiteral("btnKopieSpeichern"), PnlKopie);
    btnKopieAbbrechen = knopf(QStringLiteral("abbrechen"), QStringLiteral("btnKopieAbbrechen"), PnlKopie);
    lkk->addWidget(btnKopieSpeichern);
    lkk->addWidget(btnKopieAbbrechen);
    lk->addLayout(lkk);
    PnlKopie->setGeometry(170, 60, 440, 300);
    PnlKopie->hide();

    connect(btnSpeichern, &QPushButton::clicked, this, &TfrmErstStart::btnSpeichernClick);
    connect(btnZurueck4, &QPushButton::clicked, this, &TfrmErstStart::btnZurueck4Click);
    connect(btnKopie, &QPushButton::clicked, this, &TfrmErstStart::btnKopieClick);
    connect(btnWeitererPlan, &QPushButton::clicked, this, &TfrmErstStart::btnWeitererPlanClick);
    connect(btnKopieSpeichern, &QPushButton::clicked, this, &TfrmErstStart::btnKopieSpeichernClick);
    connect(btnKopieAbbrechen, &QPushButton::clicked, this, &TfrmErstStart::btnKopieAbbrechenClick);
    return s;
}

// ---- Creation, activation, closing ------------------------------------------------------------

void TfrmErstStart::FormCreate() {
    Gespeichert = true;
    PlanModus = QStringLiteral("S");
    StaffelTyp = QStringLiteral("S");
    Kontrolle = true;
    PokalModus = false;
    ErstBezeichnung.clear();
    EdBezeichnung->clear();
    Edit1->setText(QStringLiteral("0"));
    ErstVereinListe.clear();
    Plan.neu(QLatin1Char('S'), 0);
    Termine.keinSchema();
    PTermine.keinSchema();
    btnOK1->setEnabled(false);
    ZeitListenFuellen();
    btnKopie->setEnabled(false);
    btnWeitererPlan->setEnabled(false);

    cmbAnzVer->clear();
    for (int i = 3; i <= 24; ++i)
        cmbAnzVer->addItem(QString::number(i));
    cmbAnzVer->setCurrentText(QStringLiteral("16"));
    PlatzListenFuellen(16);
    cmbPktWertung->setCurrentIndex(StandardDreiPunkte ? 0 : 1);
    cmbTorWertung->setCurrentIndex(StandardTorDifferenz ? 0 : 1);
    SpielzeitenFuellen();

    QDir().mkpath(SpielplanVerz);
    StammListeFuellen();

    RadioButton1->setChecked(true);
    LigaPokalWaehlen(true);
    Gespeichert = true;
    PageControl1->setCurrentWidget(TabSheet1);
}

void TfrmErstStart::SpielzeitenFuellen() {
    cmbSpielzeit->clear();
    const int y = QDate::currentDate().year();
    for (int j = y + 1; j >= y - 100; --j)
        cmbSpielzeit->addItem(QStringLiteral("%1/%2").arg(j).arg(j + 1));
    cmbSpielzeit->setCurrentIndex(1);
}

void TfrmErstStart::PlatzListenFuellen(int bis) {
    for (QComboBox* c : {cmbAufsteiger, cmbAbsteiger, cmbRelegation, cmbRelegationAbstieg}) {
        c->clear();
        for (int i = 0; i <= bis; ++i)
            c->addItem(QString::number(i));
        c->setCurrentIndex(0);
    }
}

void TfrmErstStart::StammListeFuellen() {
    StammListe->clearItems();
    db::Table t(StammVerz, QStringLiteral("Vereine"));
    t.open();
    t.setIndex(QStringLiteral("IdxVereinName"));
    t.setFilter({{QStringLiteral("Aktiv"), db::Filter::Eq, true}});
    for (t.first(); !t.eof(); t.next()) {
        const QString name = t.asString(QStringLiteral("VereinName"));
        if (KeineZuordnung(name)) continue;
        StammListe->addItem(QString::number(t.asInt(QStringLiteral("VLfdNr"))) + QLatin1Char(';') + name);
    }
}

void TfrmErstStart::firstShown() {
    FormActivate();
}

void TfrmErstStart::reactivated() {
    // A dialog of the wizard (the rename or the edit dialog) has closed: the wizard stays on its
    // page with what was entered, and only a save counts as saved.
}

void TfrmErstStart::FormActivate() {
    Gespeichert = true;
    TerminSeite::anstossPruefen();
    PageControl1->setCurrentWidget(TabSheet1);
    if (RadioButton1->isEnabled()) RadioButton1->setFocus();
}

bool TfrmErstStart::FormCloseQuery() {
    if (Gespeichert) return true;
    return ui::ask(
               QStringLiteral(
                   "Der bearbeitete Spielplan wurde noch nicht gespeichert!\n\nWenn Sie das Programm jetzt "
                   "beenden, gehen die bisher erfaßten Daten verloren!\n\nMöchten Sie das Programm "
                   "wirklich beenden?"),
               QStringLiteral("Spielplan speichern"), ui::Icon::Error, ui::Yes | ui::No, ui::No) == ui::Yes;
}

void TfrmErstStart::FormClose() {
    BearbeitModus = false;
}

void TfrmErstStart::showEvent(QShowEvent* e) {
    ui::Window::showEvent(e);
    Zentrieren();
}

void TfrmErstStart::resizeEvent(QResizeEvent* e) {
    ui::Window::resizeEvent(e);
    Zentrieren();
}

void TfrmErstStart::Zentrieren() {
    const QScreen* s = screen() ? screen() : QApplication::primaryScreen();
    if (!s) return;
    const QRect r = s->geometry();
    move(r.x() + (r.width() - 800) / 2, r.y() + (r.height() - 600) / 2);
}

bool TfrmErstStart::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Enter && (o == RadioButton3 || o == RadioButton4 || o == RadioButton5))
        ArtHinweisZeigen();
    return ui::Window::eventFilter(o, e);
}

void TfrmErstStart::btnHilfeClick() {
    HilfeAnzeigen(RadioButton1->isChecked() ? 17 : 18);
}

void TfrmErstStart::btnEndeClick() {
    close();
}

void TfrmErstStart::btnLigaBearbeitenClick() {
    BearbeitAuswahl a;
    a.BearbeitenAbgebrochen = false;
    ui::runModal<TfrmErstellenBearbeiten>(this, &a);
    if (a.BearbeitenAbgebrochen) {
        btnWeitererPlanClick();
        return;
    }
    BearbeitungUebernehmen(a);
}

// ---- Set-up page ------------------------------------------------------------------------------

void TfrmErstStart::LigaPokalWaehlen(bool liga) {
    if (liga) {
        PlanModus = QStringLiteral("S");
        PokalModus = false;
        MaxVereine = 24;
    } else {
        PlanModus = QStringLiteral("P");
        PokalModus = true;
        MaxVereine = 999;
    }
    cmbAnzVer->clear();
    for (int i = 3; i <= MaxVereine; ++i)
        cmbAnzVer->addItem(QString::number(i));
    cmbAnzVer->setCurrentIndex(13); // "16"
    for (QWidget* w : std::initializer_list<QWidget*>{cmbAufsteiger, cmbAbsteiger, cmbRelegation,
                                                      cmbRelegationAbstieg, cmbPktWertung, cmbTorWertung,
                                                      RadioButton3, RadioButton4, RadioButton5})
        w->setEnabled(liga);
    for (widgets::Panel* p : {lblAufsteiger, lblAbsteiger, lblRelegation, lblRelegationAbstieg})
        setFarbe(p, liga ? QColor(Qt::black) : ui::color(ui::clGray));
    if (liga) {
        RadioButton3->setChecked(true);
        ArtWaehlen(0);
    } else {
        lblArtHinweis->clear();
    }
    RadioButton1->setChecked(liga);
    RadioButton2->setChecked(!liga);
    setFarbe(RadioButton1, liga ? ui::color(ui::clBlue) : QColor(Qt::black));
    setFarbe(RadioButton2, liga ? QColor(Qt::black) : ui::color(ui::clBlue));
}

void TfrmErstStart::ArtWaehlen(int art) {
    static const char* const typen[] = {"S", "D", "E"};
    StaffelTyp = QString::fromLatin1(typen[art]);
    Kontrolle = art != 2;
    QRadioButton* r[] = {RadioButton3, RadioButton4, RadioButton5};
    for (int i = 0; i < 3; ++i) {
        r[i]->setChecked(i == art);
        setFarbe(r[i], i == art ? ui::color(ui::clBlue) : QColor(Qt::black));
    }
    if (!RadioButton1->isChecked()) {
        RadioButton1->setChecked(true);
        setFarbe(RadioButton1, ui::color(ui::clBlue));
        setFarbe(RadioButton2, QColor(Qt::black));
    }
    ArtHinweisZeigen();
}

void TfrmErstStart::ArtHinweisZeigen() {
    if (PokalModus) {
        lblArtHinweis->clear();
        return;
    }
    lblArtHinweis->setText(StaffelTyp == QLatin1String("D")   ? kHinweisDoppel
                           : StaffelTyp == QLatin1String("E") ? kHinweisFrei
                                                              : kHinweisStandard);
}

void TfrmErstStart::btnOK1Click() {
    const bool ja =
        ui::ask(QStringLiteral(
                    "Überprüfen Sie Ihre Eingaben!\n\nDiese Angaben zum Spielplan können später während der "
                    "Spielplanerfassung nicht mehr geändert  werden.\nEventuell erfaßte Spiele gehen "
                    "verloren!\n\nSind alle Angaben korrekt ?"),
                kCaption, ui::Icon::Error, ui::Yes | ui::No, ui::No) == ui::Yes;
    if (ja) {
        if (StammListe->count() == 0) {
            ui::ask(
                QStringLiteral("In den Stammdaten wurden noch keine Vereine erfaßt!\nDas Programm kann nicht "
                               "ausgeführt werden!"),
                kCaption, ui::Icon::Error, ui::Ok);
            Gespeichert = true; // nothing entered that could be lost
            close();
            return;
        }
        btnLigaBearbeiten->setEnabled(false);
        Gespeichert = false;
        ErstSpielzeit = cmbSpielzeit->currentText();
        ErstAnzVereine = cmbAnzVer->currentText().toInt();
        if (PokalModus) {
            TeilnehmerSeiteZeigen();
            return;
        }
        Plan.neu(StaffelTyp.at(0), ErstAnzVereine);
        lblName->setText(QStringLiteral("Auswahl der Vereine für ") + ErstBezeichnung +
                         QStringLiteral("  Spielzeit ") + ErstSpielzeit);
        Staffelliste->headerItem()->setText(1, QStringLiteral("Vereine  ") + ErstBezeichnung);
        PageControl1->setCurrentWidget(TabSheet2);
        VereineAnzeigen();
        if (Staffelliste->count() > ErstAnzVereine)
            ui::ask(QStringLiteral(
                        "Sie haben mehr Vereine ausgewählt als für Ihre Staffel vorgesehen sind!\nLöschen "
                        "Sie Vereine aus der Liste oder ändern Sie die Anzahl der teilnehmenden Vereine!"),
                    QStringLiteral("Spielplan erstellen - Vereine auswählen"), ui::Icon::Error, ui::Ok);
    }
    SpieleLabel->setText(Plan.freierPlan()
                             ? QStringLiteral("0 Spiele erfasst")
                             : QStringLiteral("0 von %1 Spielen erfasst").arg(Plan.spieleGesamt()));
}

// ---- Club page --------------------------------------------------------------------------------

void TfrmErstStart::VereineAnzeigen() {
    const int anzahl = Staffelliste->count();
    Bar1->setRange(0, ErstAnzVereine);
    Bar1->setValue(qMin(anzahl, ErstAnzVereine));
    Label2->setText(QStringLiteral("%1 von %2 Vereinen übernommen").arg(anzahl).arg(ErstAnzVereine));
    setFarbe(Label2, anzahl > ErstAnzVereine ? ui::color(ui::clRed) : QColor(Qt::black));
    StammListeOeffnen(anzahl < ErstAnzVereine);
    btnSpielplan1->setEnabled(anzahl == ErstAnzVereine);
}

void TfrmErstStart::StammListeOeffnen(bool offen) {
    m_stammOffen = offen;
    QPalette p = StammListe->palette();
    p.setColor(QPalette::Base, offen ? QColor(Qt::white) : ui::color(ui::clSilver));
    StammListe->setPalette(p);
}

void TfrmErstStart::StammListeClick(int index) {
    if (!m_stammOffen || index < 0 || index >= StammListe->count()) return;
    const QString nr = StammListe->part(index, 0);
    QString name = StammListe->part(index, 1);
    auto vorhanden = [&] {
        for (int i = 0; i < Staffelliste->count(); ++i)
            if (Staffelliste->part(i, 0) == nr && Staffelliste->part(i, 1) == name) return true;
        return false;
    };
    while (!name.isEmpty() && vorhanden()) {
        NeuerVereinsname = VereinUmbenennen ? VereinUmbenennen(name, kDoppeltErklaerung) : QString();
        name = NeuerVereinsname;
    }
    if (!name.isEmpty()) Staffelliste->addItem(nr + QLatin1Char(';') + name);
    VereineAnzeigen();
}

void TfrmErstStart::StaffellisteClick(int index) {
    if (!m_staffelOffen || index < 0 || index >= Staffelliste->count()) return;
    Staffelliste->removeItem(index);
    VereineAnzeigen();
}

void TfrmErstStart::LMDShapeButton1Click() {
    if (ui::ask(QStringLiteral(
                    "W A R N U N G  !!!\n\nDie für diesen Spielplan bereits erfassten Daten gehen verloren, "
                    "wenn Sie zur ersten Bildschirmmaske zurückkehren!!!\n\nSind Sie sicher, daß Sie die "
                    "aktuelle Spielplanerfassung abbrechen und mit der Erfassung eines neuen Spielplans "
                    "beginnen möchten ???"),
                kCaption, ui::Icon::Error, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    btnLigaBearbeiten->setEnabled(true);
    Plan.neu(Plan.staffelTyp(), Plan.anzVereine());
    BearbeitModus = false;
    m_staffelOffen = true;
    PageControl1->setCurrentWidget(TabSheet1);
}

void TfrmErstStart::btnSpielplan1Click() {
    PageControl1->setCurrentWidget(TabSheet4);
    const bool frei = !Kontrolle;
    for (QPushButton* b : {btnSpielHinzufuegen, btnSpieltagHinzufuegen, btnSpieltagLoeschen})
        b->setVisible(frei);
    PnlKnoepfe->setFixedHeight(frei ? 103 : 57);
    ErstVereinListe.clear();
    for (int i = 0; i < Staffelliste->count(); ++i)
        ErstVereinListe << EVereine{i + 1, Staffelliste->part(i, 0).toInt(), Staffelliste->part(i, 1), 0};
    Plan.vereineSetzen(ErstVereinListe);
    for (int r = 1; r <= SpielplanErfassung::MaxVereine; ++r)
        VGrid->setCell(0, r, r <= ErstVereinListe.size() ? ErstVereinListe[r - 1].Name : QString());
    Plan.tagZeigen(1);
    SpieltagAnzeige();
}

// ---- Pairing page -----------------------------------------------------------------------------

void TfrmErstStart::SpieltagAnzeige() {
    SpTagLabel->setText(QStringLiteral("%1. Spieltag").arg(Plan.anzeigeSpieltag()));
    SpieleLabel->setText(Plan.spieleText());
    for (int r = 1; r <= SpielplanErfassung::MaxVereine; ++r)
        VGrid->setCellColor(0, r, Plan.vereinBelegt(r) ? ui::color(ui::clRed) : ui::color(ui::kWindowColour));
    const QVector<int> tag = Plan.tagZeilen();
    PlanGrid->setRowCount(qMax(1, int(tag.size())));
    PlanGrid->clearCells();
    for (int i = 0; i < tag.size(); ++i) {
        const PlanZeile& z = Plan.zeilen()[tag[i]];
        PlanGrid->setRowTexts(i, {QString::number(z.SpielNr), z.Name1, z.Name2, QString::number(z.Verein1),
                                  QString::number(z.Verein2), QString::number(z.Stamm1),
                                  QString::number(z.Stamm2), QString::number(z.Spieltag),
                                  z.gespielt ? QStringLiteral("1") : QStringLiteral("0")});
        for (int c = 1; c <= 2; ++c) {
            PlanGrid->setCellFontColor(c, i, z.gespielt ? ui::color(ui::clRed) : QColor(Qt::black));
            const bool slot = Plan.slotZeile() == i && Plan.slotHeim() == (c == 1);
            PlanGrid->setCellColor(c, i, slot ? ui::color(ui::clAqua) : QColor(Qt::white));
        }
    }
    if (Plan.slotZeile() >= 0) PlanGrid->setCurrentCell(Plan.slotHeim() ? 1 : 2, Plan.slotZeile());
}

void TfrmErstStart::SpieleLabelAktualisieren(bool meldungBeiVollstaendig) {
    SpieleLabel->setText(Plan.spieleText());
    if (meldungBeiVollstaendig)
        ui::ask(QStringLiteral("Der Spielplan wurde vollständig erfasst !"), kCaption, ui::Icon::Information,
                ui::Ok);
}

void TfrmErstStart::VGridClick(int col, int row) {
    Q_UNUSED(col);
    if (row < 1 || row > SpielplanErfassung::MaxVereine) return;
    const SpielplanErfassung::Setzen s = Plan.vereinSetzen(row);
    if (s.art == SpielplanErfassung::Setzen::Nichts) return;
    if (s.art == SpielplanErfassung::Setzen::Doppelt) {
        SpieltagAnzeige();
        ui::ask(QStringLiteral("Das Spiel ") + s.heim + QStringLiteral(" - ") + s.auswaerts +
                    QStringLiteral(" wurde bereits am %1. Spieltag erfaßt !").arg(s.doppeltTag),
                kCaption, ui::Icon::Warning, ui::Ok);
        return;
    }
    SpieltagAnzeige();
    SpieleLabelAktualisieren(s.vollstaendig);
}

void TfrmErstStart::PlanGridDblClick(int col, int row) {
    if (col != 1 && col != 2) {
        // Only a name cell removes a game, but a played game is refused wherever it is clicked.
        const QVector<int> tag = Plan.tagZeilen();
        if (row < 0 || row >= tag.size() || !Plan.zeilen()[tag[row]].gespielt) return;
    }
    const SpielplanErfassung::Entfernen e = Plan.spielEntfernen(row, col == 1);
    if (e.art == SpielplanErfassung::Entfernen::Gespielt) {
        ui::ask(QStringLiteral(
                    "Für dieses Spiel wurde bereits ein Ergebnis erfasst.\n\nDas Spiel kann nicht gelöscht "
                    "werden."),
                QStringLiteral("Spiel löschen"), ui::Icon::Error, ui::Ok);
        return;
    }
    if (e.art != SpielplanErfassung::Entfernen::Entfernt) return;
    if (BearbeitModus && Plan.freierPlan()) {
        // The stored league loses the game at once; its standings follow, noted with the change.
        db::Transaction tr({{SpielplanVerz, QStringLiteral("Spielplan")},
                            {SpielplanVerz, QString::fromLatin1(kNeuberechnungTabelle)}});
        db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("DELETE FROM Spielplan WHERE PlanID = ? AND SpielNr = ?"),
                    {BearbeitPlanID, e.spielNr});
        db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("SELECT MAX(Spieltag) AS Bis FROM Spielplan WHERE PlanID = ? AND "
                                   "(ToreV1 >= 0 OR ToreV1 = -7 OR ToreV2 = -7)"),
                    {BearbeitPlanID});
        q.open();
        const int bis = q.asInt(QStringLiteral("Bis"));
        if (bis > 0) berechnungVormerken(BearbeitPlanID, 1, bis);
        tr.commit();
        if (bis > 0) vorgemerktBerechnen(BearbeitPlanID, 1, bis);
    }
    SpieltagAnzeige();
    SpieleLabelAktualisieren(e.vollstaendig);
}

void TfrmErstStart::btnErsterSpieltagClick() {
    if (Plan.ersterSpieltag()) SpieltagAnzeige();
}

void TfrmErstStart::btnSpieltagZurueckClick() {
    if (Plan.spieltagZurueck()) SpieltagAnzeige();
}

void TfrmErstStart::btnSpieltagVorClick() {
    if (Plan.spieltagVor()) SpieltagAnzeige();
}

void TfrmErstStart::btnLetzterSpieltagClick() {
    if (Plan.letzterSpieltag()) SpieltagAnzeige();
}

void TfrmErstStart::btnSpielHinzufuegenClick() {
    if (!Plan.freierPlan()) return;
    Plan.spielHinzufuegen();
    SpieltagAnzeige();
}

void TfrmErstStart::btnSpieltagHinzufuegenClick() {
    if (!Plan.freierPlan()) return;
    Plan.spieltagHinzufuegen();
    SpieltagAnzeige();
}

void TfrmErstStart::btnSpieltagLoeschenClick() {
    if (!Plan.freierPlan()) return;
    const int tag = Plan.anzeigeSpieltag();
    if (ui::ask(QStringLiteral("Soll der %1. Spieltag gelöscht werden ?").arg(tag),
                QStringLiteral("Spieltag löschen"), ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    bool gespielt = false;
    for (const PlanZeile& z : Plan.zeilen())
        gespielt = gespielt || (z.Spieltag == tag && z.gespielt);
    if (gespielt &&
        ui::ask(
            QStringLiteral("Für Spiele des %1. Spieltags wurden bereits Ergebnisse erfasst.\n\nWenn Sie den "
                           "Spieltag löschen, werden diese Spiele mit ihren Ergebnissen beim Speichern "
                           "des Spielplans gelöscht.\n\nSoll der %1. Spieltag trotzdem gelöscht werden ?")
                .arg(tag),
            QStringLiteral("Spieltag löschen"), ui::Icon::Warning, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    // Nothing is written before the save; the dates of later days move up with their days.
    Termine.spieltagEntfernen(tag);
    Plan.spieltagLoeschen();
    SpieltagAnzeige();
}

void TfrmErstStart::btnZurueck2Click() {
    PageControl1->setCurrentWidget(TabSheet2);
    VereineAnzeigen();
}

void TfrmErstStart::btnSpielplan2Click() {
    Plan.zaehlen();
    if (!Plan.freierPlan() && Plan.erfassteSpiele() < Plan.spieleGesamt())
        ui::ask(QStringLiteral(
                    "Sie haben erst %1% des Spielplans erfasst!\n\nWenn Sie den unvollständigen Spielplan "
                    "speichern, wird er als \"Spielplan OHNE Erfassungskontrolle\" gespeichert !\n\nSie "
                    "können den Spielplan später vervollständigen, Sie müssen die Daten der Rückrunde dann "
                    "aber manuell erfassen!")
                    .arg(Plan.prozentErfasst()),
                QStringLiteral("Spielplan erfassen"), ui::Icon::Error, ui::Ok);
    TerminSeiteZeigen();
}

// ---- Dates page -------------------------------------------------------------------------------

void TfrmErstStart::TerminSeiteZeigen() {
    Termine.setSpielzeit(ErstSpielzeit);
    PageControl1->setCurrentWidget(TabSheet7);
    Kalender->setDatum(Termine.saisonBeginn());
    Termine.aufbauen(Plan.anzSpieltage());
    if (m_terminSeite.schemataLaden() && !BearbeitModus) cmbZeitChange(0);
    TerminListeAnzeigen();
}

void TfrmErstStart::TerminListeAnzeigen(int auswahl) {
    m_terminSeite.listeZeigen(auswahl);
}

void TfrmErstStart::AnstossGridAnzeigen() {
    m_terminSeite.gridZeigen();
}

void TfrmErstStart::cmbZeitChange(int index) {
    m_terminSeite.schemaWaehlen(index);
}

void TfrmErstStart::KalenderClick(const QDate& datum) {
    m_terminSeite.kalenderGeklickt(datum);
}

void TfrmErstStart::TerminListeClick(int index) {
    m_terminSeite.zeileGeklickt(index);
}

void TfrmErstStart::TerminListeDblClick(int index) {
    m_terminSeite.zeileDoppelt(index);
}

void TfrmErstStart::btnTermineErgaenzenClick() {
    const int i = TerminListe->itemIndex();
    if (i < 0) {
        ui::ask(QStringLiteral("Markieren Sie einen Spieltag !"), QStringLiteral("Spieltermine"),
                ui::Icon::Warning, ui::Ok);
        return;
    }
    Termine.wochenErgaenzen(i);
    TerminListeAnzeigen(0);
}

void TfrmErstStart::btnTermineLoeschenClick() {
    const int i = TerminListe->itemIndex();
    if (i < 0) {
        ui::ask(QStringLiteral("Markieren Sie einen Spieltag !"), QStringLiteral("Spieltermine"),
                ui::Icon::Warning, ui::Ok);
        return;
    }
    Termine.loeschenAb(i);
    TerminListeAnzeigen(0);
}

void TfrmErstStart::btnTermineUebernehmenClick() {
    lstPlaene->clearItems();
    db::Table t(SpielplanVerz, QStringLiteral("PlanID"));
    t.setFilter({{QStringLiteral("Archiv"), db::Filter::Eq, false},
                 {QStringLiteral("Spielzeit"), db::Filter::Eq, ErstSpielzeit},
                 {QStringLiteral("Spieltage"), db::Filter::Eq, Plan.anzSpieltage()}});
    t.open();
    for (t.first(); !t.eof(); t.next())
        lstPlaene->addItem(QString::number(t.asInt(QStringLiteral("IDNr"))) + QLatin1Char(';') +
                           t.asString(QStringLiteral("Bezeichnung")));
    if (lstPlaene->count() == 0) {
        ui::ask(QStringLiteral("Es ist keine Staffel der Spielzeit %1 mit %2 Spieltagen gespeichert !")
                    .arg(ErstSpielzeit)
                    .arg(Plan.anzSpieltage()),
                QStringLiteral("Termine übernehmen"), ui::Icon::Warning, ui::Ok);
        return;
    }
    lstPlaene->setItemIndex(0);
    PnlTermineUebernehmen->raise();
    PnlTermineUebernehmen->show();
}

void TfrmErstStart::btnPlanAuswaehlenClick() {
    const int i = lstPlaene->itemIndex();
    if (i < 0) return;
    db::Query q({{SpielplanVerz, QStringLiteral("Termine")}},
                QStringLiteral("SELECT Datum, Zeit FROM Termine WHERE PlanID = ? ORDER BY LfdNr"),
                {lstPlaene->part(i, 0).toInt()});
    q.open();
    QVector<QPair<QDate, QString>> termine;
    for (; !q.eof(); q.next())
        termine << qMakePair(q.asDate(QStringLiteral("Datum")), q.asString(QStringLiteral("Zeit")));
    Termine.uebernehmen(termine);
    TerminListeAnzeigen(0);
    PnlTermineUebernehmen->hide();
}

void TfrmErstStart::btnZurueck3Click() {
    PageControl1->setCurrentWidget(TabSheet4);
    SpieltagAnzeige();
}

void TfrmErstStart::btnSpeichernSeiteClick() {
    ProgressBar1->setValue(ProgressBar1->minimum());
    ProgressBar2->setValue(ProgressBar2->minimum());
    ProgressBar1->reset();
    ProgressBar2->reset();
    PageControl1->setCurrentWidget(TabSheet6);
}

void TfrmErstStart::gesperrtSchreiben(const std::function<void()>& schreiben) {
    const QList<QWidget*> gesperrt{PageControl1, btnLigaBearbeiten, btnHilfe, btnEnde};
    QList<bool> vorher;
    for (QWidget* w : gesperrt) {
        vorher << w->isEnabled();
        w->setEnabled(false);
    }
    setCloseBlocked(true);
    auto freigeben = [&] {
        setCloseBlocked(false);
        for (int i = 0; i < gesperrt.size(); ++i)
            gesperrt[i]->setEnabled(vorher[i]);
    };
    try {
        schreiben();
    } catch (...) {
        freigeben();
        throw;
    }
    freigeben();
}

// ---- Save page --------------------------------------------------------------------------------

void TfrmErstStart::btnZurueck4Click() {
    PageControl1->setCurrentWidget(TabSheet7);
}

void TfrmErstStart::btnSpeichernClick() {
    StammListeOeffnen(true);
    Plan.zaehlen();
    if (Kontrolle && Plan.erfassteSpiele() < Plan.spieleGesamt()) {
        if (ui::ask(
                QStringLiteral(
                    "Der Spielplan wurde nicht vollständig erfasst !\n\nWenn Sie den Spielplan jetzt "
                    "speichern, "
                    "wird er als \"Spielplan OHNE Erfassungskontrolle\" gespeichert!\n\nSie können den "
                    "Spielplan später vervollständigen, müssen die Daten der Rückrunde dann aber manuell "
                    "erfassen.\n\nKlicken Sie auf \"OK\"  um den Spielplan zu speichern.\n\nKlicken Sie auf "
                    "\"ABBRECHEN\" um den Speichervorgang abzubrechen und zur Spielplanerfassung "
                    "zurückzukehren !"),
                QStringLiteral("Spielplan speichern"), ui::Icon::Error, ui::Ok | ui::Cancel) != ui::Ok) {
            PageControl1->setCurrentWidget(TabSheet4);
            SpieltagAnzeige();
            return;
        }
        StaffelTyp = QStringLiteral("E");
        Kontrolle = false;
        Plan.alsFreienPlan();
    }

    LigaDaten d;
    d.Bezeichnung = ErstBezeichnung;
    d.Spielzeit = ErstSpielzeit;
    d.Vereine = ErstAnzVereine;
    d.Spieltage = Plan.anzSpieltage();
    d.SpieleGesamt = Plan.spieleGesamt();
    d.ErfassteSpiele = Plan.erfassteSpiele();
    d.StaffelTyp = StaffelTyp.at(0);
    d.Kontrolle = Kontrolle;
    d.Dreipunkte = cmbPktWertung->currentText() == QLatin1String("Dreipunktewertung");
    d.Tordifferenz = cmbTorWertung->currentText() == QLatin1String("Tordifferenz");
    d.Aufsteiger = cmbAufsteiger->currentText().toInt();
    d.Absteiger = cmbAbsteiger->currentText().toInt();
    d.Relegation = cmbRelegation->currentText().toInt();
    d.RelegationAbstieg = cmbRelegationAbstieg->currentText().toInt();
    d.Spieldauer = Edit1->text().toInt();
    d.VereinListe = ErstVereinListe;
    d.Plan = Plan.zeilen();
    d.Termine = Termine.zeilen();
    d.Verschiebung = ZeitVerschiebung;
    d.Bearbeiten = BearbeitModus;
    d.BearbeitPlanID = BearbeitPlanID;
    if (BearbeitModus) {
        d.Minuten = spieldauer::GeaenderteBerichte(BearbeitPlanID, d.Spieldauer, {});
        if (!d.Minuten.isEmpty() &&
            ui::ask(spieldauer::Frage(int(d.Minuten.size())), QStringLiteral("Spielplan speichern"),
                    ui::Icon::Question, ui::Yes | ui::No, ui::No) != ui::Yes)
            return;
    }

    ProgressBar1->setRange(0, qMax(1, d.ErfassteSpiele));
    ProgressBar2->setRange(0, qMax(1, d.Spieltage * d.Vereine));
    btnSpeichern->setEnabled(false);
    int plan = 0;
    {
        ui::Hourglass sanduhr;
        try {
            gesperrtSchreiben([&] {
                plan = LigaSpeichern(d, [this](int spiele, int tabellen) {
                    ProgressBar1->setValue(qMin(spiele, ProgressBar1->maximum()));
                    ProgressBar2->setValue(qMin(tabellen, ProgressBar2->maximum()));
                    QCoreApplication::processEvents();
                });
            });
        } catch (...) {
            btnSpeichern->setEnabled(true);
            throw;
        }
        Gespeichert = true;
        if (BearbeitModus) vorgemerktBerechnen(plan, 1, d.Spieltage);
    }
    ui::ask(QStringLiteral("Der Spielplan wurde gespeichert !"), QStringLiteral("Spielplan speichern"),
            ui::Icon::Information, ui::Ok);
    if (BearbeitModus) {
        GeladeneNummerSetzen(0);
        ui::ask(QStringLiteral(
                    "Nach der Änderung eines Spielplans ist keine Staffel / kein Pokalwettbewerb geladen "
                    "!\nLaden Sie die Staffel / den Pokalwettbewerb bitte neu!"),
                QStringLiteral("Korrektur"), ui::Icon::Information, ui::Ok);
    }
    BearbeitModus = false;
    m_staffelOffen = true;
    btnKopie->setEnabled(true);
    btnWeitererPlan->setEnabled(true);
}
