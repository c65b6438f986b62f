// TfrmErstStart: the set-up page both flows start from - league or cup, the kind of league plan,
// name, season, club count, scoring, promotion places and match length.
#include "core/competition/match_length.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "platform/ui/colors.h"
#include "platform/ui/prompt.h"
#include "platform/ui/window.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/field_binder.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/list_box.h"
#include "schedule/wizard/page_parts.h"
#include "schedule/wizard/wizard_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kHinweisStandard = QStringLiteral("normaler Spielplan mit Hin- und Rückrunde - kontrollierte "
                                                "Erfassung - es muß nur die Hinrunde erfasst werden");
const QString kHinweisDoppel = QStringLiteral("die Verdoppelung eines Standard-Spielplans - kontrollierte "
                                              "Erfassung - es muss nur die Hinrunde erfasst werden");
const QString kHinweisFrei = QStringLiteral(
    "beliebiger Spielplan - keine Erfassungskontrolle - keine automatische Rückrundenerstellung");

using wizard::kCaption;
using wizard::setFarbe;
using wizard::titel;

} // namespace

// Builds the set-up page and connects its controls. The lists for season, club count and promotion
// places are still empty afterwards; SpielzeitenFuellen, LigaPokalWaehlen and PlatzListenFuellen
// fill them and need the controls created here.
QWidget* TfrmErstStart::startSeiteBauen() {
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("TabSheet1"));
    auto* l = new QVBoxLayout(s);
    l->addWidget(titel(QStringLiteral("Welchen Spielplan möchten Sie erstellen ?"), s));

    auto* oben = new QHBoxLayout;
    // Radio buttons exclude each other among siblings of one parent. The separate group boxes keep
    // the choice of league or cup independent of the choice of plan kind.
    auto* gLP = new QGroupBox(QStringLiteral("Liga / Pokal"), s);
    auto* lLP = new QVBoxLayout(gLP);
    RadioButton1 = new QRadioButton(QStringLiteral("Spielplan für Liga"), gLP);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Spielplan für Pokalwettbewerb"), gLP);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    lLP->addWidget(RadioButton1);
    lLP->addWidget(RadioButton2);
    oben->addWidget(gLP);

    auto* gArt = new QGroupBox(QStringLiteral("Art des Spielplans (Liga)"), s);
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
    // The window itself gets to see the events of the three kind buttons before they do.
    for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton5})
        r->installEventFilter(this);

    auto* gBez = new QGroupBox(QStringLiteral("Beschreibung (Liga)"), s);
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
    auto* gZeit = new QGroupBox(QStringLiteral("Geben Sie die Spielzeit an"), s);
    auto* lZeit = new QVBoxLayout(gZeit);
    cmbSpielzeit = new QComboBox(gZeit);
    cmbSpielzeit->setObjectName(QStringLiteral("cmbSpielzeit"));
    lZeit->addWidget(cmbSpielzeit);
    mitte->addWidget(gZeit);

    auto* gAnz = new QGroupBox(QStringLiteral("Anzahl der teilnehmenden Vereine"), s);
    auto* lAnz = new QVBoxLayout(gAnz);
    cmbAnzVer = new QComboBox(gAnz);
    cmbAnzVer->setObjectName(QStringLiteral("cmbAnzVer"));
    lAnz->addWidget(cmbAnzVer);
    mitte->addWidget(gAnz);

    auto* gWert = new QGroupBox(QStringLiteral("Wertung"), s);
    auto* lWert = new QVBoxLayout(gWert);
    cmbPktWertung = new QComboBox(gWert);
    cmbPktWertung->setObjectName(QStringLiteral("cmbPktWertung"));
    // The first item added to an empty combo box becomes the current one, so three points and goal
    // difference are the defaults. btnSpeichernClick compares these texts literally.
    cmbPktWertung->addItems({QStringLiteral("Dreipunktewertung"), QStringLiteral("Zweipunktewertung")});
    cmbTorWertung = new QComboBox(gWert);
    cmbTorWertung->setObjectName(QStringLiteral("cmbTorWertung"));
    cmbTorWertung->addItems({QStringLiteral("Tordifferenz"), QStringLiteral("Torquotient")});
    lWert->addWidget(cmbPktWertung);
    lWert->addWidget(cmbTorWertung);
    mitte->addWidget(gWert);
    l->addLayout(mitte);

    auto* unten = new QHBoxLayout;
    auto* gAuf = new QGroupBox(QStringLiteral("Auf-/Absteiger"), s);
    auto* lAuf = new QGridLayout(gAuf);
    // Creates one label with its list below it in the given column and stores both in the members
    // passed by reference. The name "Aufsteiger", for example, gives the object names
    // lblAufsteiger and cmbAufsteiger.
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

    auto* gDauer = new QGroupBox(QStringLiteral("Spieldauer"), s);
    auto* lDauer = new QVBoxLayout(gDauer);
    {
        auto* e = new widgets::Edit(gDauer);
        spieldauer::DauerBox(e);
        Edit1 = e;
    }
    Edit1->setObjectName(QStringLiteral("Edit1"));
    lDauer->addWidget(Edit1);
    lDauer->addWidget(new QLabel(QStringLiteral("Spielzeit in Minuten, ohne Halbzeitpause"), gDauer));
    unten->addWidget(gDauer);
    l->addLayout(unten);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btnOK1 = ui::namedButton(QStringLiteral("weiter zur Auswahl der Vereine"), QStringLiteral("btnOK1"), s);
    knoepfe->addWidget(btnOK1);
    l->addLayout(knoepfe);
    l->addStretch(1);

    // clicked() comes from the user's action and not from setChecked(). LigaPokalWaehlen can
    // therefore set the buttons without calling itself again, and a reset by code does not mark
    // the plan as unsaved through this handler.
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
    // The numbers 0, 1 and 2 index the tables in ArtWaehlen, so they have to follow the order
    // standard, double round, free plan.
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { ArtWaehlen(0); });
    connect(RadioButton4, &QRadioButton::clicked, this, [this] { ArtWaehlen(1); });
    connect(RadioButton5, &QRadioButton::clicked, this, [this] { ArtWaehlen(2); });
    connect(EdBezeichnung, &QLineEdit::textChanged, this, [this](const QString& t) {
        // textChanged also fires when code changes the text, so NeuerPlan passes through here when
        // it clears the box. A name of blanks only is trimmed to nothing and keeps the next button
        // disabled.
        ErstBezeichnung = t.trimmed();
        btnOK1->setEnabled(!ErstBezeichnung.isEmpty());
        Gespeichert = false;
    });
    // activated() reports only a choice by the user. Code that selects a count itself has to call
    // PlatzListenFuellen as well, as NeuerPlan does.
    connect(cmbAnzVer, qOverload<int>(&QComboBox::activated), this,
            [this] { PlatzListenFuellen(cmbAnzVer->currentText().toInt()); });
    connect(lblAufsteiger, &widgets::Panel::clicked, this, [this] {
        // In cup mode the lists are disabled but the labels are merely grey and still report
        // clicks, so the mode has to be checked here.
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
        // An emptied box shows 0, which is also the number the save would read from an empty text.
        if (Edit1->text().isEmpty()) Edit1->setText(QStringLiteral("0"));
    });
    connect(btnOK1, &QPushButton::clicked, this, &TfrmErstStart::btnOK1Click);
    return s;
}

// Lists the seasons from next year back to 100 years ago, newest first. In 2024 the first entry
// would be 2025/2026, the second 2024/2025 and the last 1924/1925, which makes 102 entries.
void TfrmErstStart::SpielzeitenFuellen() {
    cmbSpielzeit->clear();
    const int y = QDate::currentDate().year();
    for (int j = y + 1; j >= y - 100; --j)
        cmbSpielzeit->addItem(QStringLiteral("%1/%2").arg(j).arg(j + 1));
    // Index 1 is the season that starts in the current year. NeuerPlan selects the same index, so
    // the order of the list must not change on its own.
    cmbSpielzeit->setCurrentIndex(1);
}

// Gives all four place lists the numbers 0 to bis, so 16 clubs yield 17 entries. Earlier choices
// are lost and each list goes back to 0, which leaves no number above the new club count selected.
void TfrmErstStart::PlatzListenFuellen(int bis) {
    for (QComboBox* c : {cmbAufsteiger, cmbAbsteiger, cmbRelegation, cmbRelegationAbstieg}) {
        c->clear();
        for (int i = 0; i <= bis; ++i)
            c->addItem(QString::number(i));
        c->setCurrentIndex(0);
    }
}

// ---- Set-up page ------------------------------------------------------------------------------

void TfrmErstStart::LigaPokalWaehlen(bool liga) {
    // The mode is set before anything else because the later steps read it: MaxVereine bounds the
    // list of club counts, and ArtWaehlen shows a hint only while PokalModus is false.
    if (liga) {
        PlanModus = QStringLiteral("S");
        PokalModus = false;
        // Must not exceed SpielplanErfassung::MaxVereine, which is also 24: the pairing matrix
        // there has 25 rows and columns, for club numbers 0 to 24.
        MaxVereine = 24;
    } else {
        PlanModus = QStringLiteral("P");
        PokalModus = true;
        MaxVereine = 999;
    }
    cmbAnzVer->clear();
    for (int i = 3; i <= MaxVereine; ++i)
        cmbAnzVer->addItem(QString::number(i));
    // The list starts at 3, so index 13 is 3 + 13 = 16. If the lowest count changes, this index
    // has to change with it.
    cmbAnzVer->setCurrentIndex(13); // "16"
    // A cup uses neither places, scoring nor a league plan kind, so these controls are switched
    // off together and come back with the league.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbAufsteiger, cmbAbsteiger, cmbRelegation,
                                                      cmbRelegationAbstieg, cmbPktWertung, cmbTorWertung,
                                                      RadioButton3, RadioButton4, RadioButton5})
        w->setEnabled(liga);
    for (widgets::Panel* p : {lblAufsteiger, lblAbsteiger, lblRelegation, lblRelegationAbstieg})
        setFarbe(p, liga ? QColor(Qt::black) : ui::color(ui::clGray));
    if (liga) {
        RadioButton3->setChecked(true);
        // Choosing the league always starts from the standard plan, even if another kind was
        // selected before. The call also sets StaffelTyp and Kontrolle, which the cup branch
        // leaves as they were.
        ArtWaehlen(0);
    } else {
        lblArtHinweis->clear();
    }
    // Needed for calls from code such as NeuerPlan, where no click has set the buttons. If the
    // state changes, toggled() fires and the help topic follows.
    RadioButton1->setChecked(liga);
    RadioButton2->setChecked(!liga);
    setFarbe(RadioButton1, liga ? ui::color(ui::clBlue) : QColor(Qt::black));
    setFarbe(RadioButton2, liga ? QColor(Qt::black) : ui::color(ui::clBlue));
}

// Makes one plan kind current in the data and on the page. The argument must be 0, 1 or 2, as it
// indexes both arrays unchecked; 1, for example, gives "D" with entry control and checks
// RadioButton4.
void TfrmErstStart::ArtWaehlen(int art) {
    static const char* const typen[] = {"S", "D", "E"};
    StaffelTyp = QString::fromLatin1(typen[art]);
    // Follows the rule of SpielplanErfassung::kontrolle(): S and D are controlled, E is not.
    Kontrolle = art != 2;
    QRadioButton* r[] = {RadioButton3, RadioButton4, RadioButton5};
    for (int i = 0; i < 3; ++i) {
        // Qt does not let the checked button of an exclusive set be unchecked directly. The old
        // button therefore goes off when the chosen one is set, and the result is right whatever
        // the order of the loop.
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
    // Everything except D and E falls through to the standard text, so a new plan kind would need
    // its own case here.
    lblArtHinweis->setText(StaffelTyp == QLatin1String("D")   ? kHinweisDoppel
                           : StaffelTyp == QLatin1String("E") ? kHinweisFrei
                                                              : kHinweisStandard);
}

// Fixes the set-up values after a confirmation and opens the next page: the participants for a
// cup, the club selection for a league.
void TfrmErstStart::btnOK1Click() {
    const bool ja =
        ui::ask(QStringLiteral(
                    "Überprüfen Sie Ihre Eingaben!\n\nDiese Angaben zum Spielplan können später während der "
                    "Spielplanerfassung nicht mehr geändert  werden.\nEventuell erfaßte Spiele gehen "
                    "verloren!\n\nSind alle Angaben korrekt ?"),
                kCaption, ui::Icon::Error, ui::Yes | ui::No, ui::No) == ui::Yes;
    if (ja) {
        // Without clubs in the master list there is nothing to choose from on the next page, so
        // the window closes instead of going on.
        if (StammListe->count() == 0) {
            ui::ask(
                QStringLiteral("In den Stammdaten wurden noch keine Vereine erfaßt!\nDas Programm kann nicht "
                               "ausgeführt werden!"),
                kCaption, ui::Icon::Error, ui::Ok);
            Gespeichert = true; // nothing entered that could be lost
            close();
            return;
        }
        // Once a new plan is under way, editing a stored league is blocked; NeuerPlan allows it
        // again.
        btnLigaBearbeiten->setEnabled(false);
        Gespeichert = false;
        // Season and club count are copied from the lists at this moment. The save uses these
        // copies, so a later change in the lists has no effect until this button is confirmed
        // again.
        ErstSpielzeit = cmbSpielzeit->currentText();
        ErstAnzVereine = cmbAnzVer->currentText().toInt();
        // The cup leaves here, before Plan.neu, so the league plan is not touched.
        if (PokalModus) {
            TeilnehmerSeiteZeigen();
            return;
        }
        // Starts the plan afresh, which is why the question above warns that recorded games are
        // lost. The list offers 3 to 24 clubs for a league, so the count fits the pairing matrix.
        Plan.neu(StaffelTyp.at(0), ErstAnzVereine);
        VereinsSeiteBeschriften();
        PageControl1->setCurrentWidget(TabSheet2);
        VereineAnzeigen();
        // The club list survives a return to this page. If 18 clubs were taken and the count is
        // then lowered to 16, the surplus is reported here; the club page is already open, so the
        // user can remove some at once.
        if (Staffelliste->count() > ErstAnzVereine)
            ui::ask(QStringLiteral(
                        "Sie haben mehr Vereine ausgewählt als für Ihre Staffel vorgesehen sind!\nLöschen "
                        "Sie Vereine aus der Liste oder ändern Sie die Anzahl der teilnehmenden Vereine!"),
                    QStringLiteral("Spielplan erstellen - Vereine auswählen"), ui::Icon::Error, ui::Ok);
    }
    // A free plan has no fixed total to measure against, so its text leaves out the "von" part.
    SpieleLabel->setText(Plan.freierPlan()
                             ? QStringLiteral("0 Spiele erfasst")
                             : QStringLiteral("0 von %1 Spielen erfasst").arg(Plan.spieleGesamt()));
}
