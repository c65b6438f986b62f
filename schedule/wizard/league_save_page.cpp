// TfrmErstStart: the league's save page - the save, the plan copy with shifted kick-off times and
// the reset for a further plan.
#include "core/competition/competition_loader.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/ui/cursor.h"
#include "platform/ui/drag.h"
#include "platform/ui/prompt.h"
#include "platform/ui/window.h"
#include "platform/widgets/field_binder.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"
#include "schedule/wizard/page_parts.h"
#include "schedule/wizard/wizard_save.h"
#include "schedule/wizard/wizard_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using wizard::kCaption;
using wizard::titel;

} // namespace

// Builds the page widget, stores its controls in window members for the handlers below, and
// connects the signals last, once the buttons exist. The page is created without a parent, so the
// caller has to put it into a container that takes ownership.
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
    btnSpeichern = ui::namedButton(QStringLiteral("Spielplan speichern"), QStringLiteral("btnSpeichern"), s);
    mitte->addWidget(btnSpeichern);
    mitte->addStretch(1);
    l->addLayout(mitte);
    l->addStretch(1);
    auto* weitere = new QHBoxLayout;
    weitere->addStretch(1);
    btnKopie = ui::namedButton(QStringLiteral("Spielplankopie erstellen"), QStringLiteral("btnKopie"), s);
    btnWeitererPlan =
        ui::namedButton(QStringLiteral("weiteren Spielplan erstellen"), QStringLiteral("btnWeitererPlan"), s);
    weitere->addWidget(btnKopie);
    weitere->addWidget(btnWeitererPlan);
    weitere->addStretch(1);
    l->addLayout(weitere);
    auto* knoepfe = new QHBoxLayout;
    btnZurueck4 = ui::namedButton(QStringLiteral("zurück zur Angabe der Spieltermine"),
                                  QStringLiteral("btnZurueck4"), s);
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
    // The same table field limits EdBezeichnung on the set-up page, so a plan and its copy accept
    // names under the same rule.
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
    // The group makes the three directions exclusive. btnKopieSpeichernClick relies on this,
    // because it tests only "gleiche Zeit" and "früher" and takes the remaining case as "später".
    auto* gruppeRichtung = new QButtonGroup(PnlKopie);
    for (QRadioButton* r : {rbFrueher, rbSpaeter, rbGleicheZeit}) {
        gruppeRichtung->addButton(r);
        richtung->addWidget(r);
    }
    // With this choice preset, a copy keeps its kick-off times unless the user picks a direction.
    rbGleicheZeit->setChecked(true);
    zeit->addLayout(richtung, 0, 2, 3, 1);
    lk->addLayout(zeit);
    auto* lkk = new QHBoxLayout;
    btnKopieSpeichern =
        ui::namedButton(QStringLiteral("Spielplan speichern"), QStringLiteral("btnKopieSpeichern"), PnlKopie);
    btnKopieAbbrechen =
        ui::namedButton(QStringLiteral("abbrechen"), QStringLiteral("btnKopieAbbrechen"), PnlKopie);
    lkk->addWidget(btnKopieSpeichern);
    lkk->addWidget(btnKopieAbbrechen);
    lk->addLayout(lkk);
    // The panel is a child of the page but sits in none of its layouts, so it needs a fixed
    // rectangle and floats over the controls. It stays hidden until btnKopieClick shows it.
    PnlKopie->setGeometry(170, 60, 440, 300);
    PnlKopie->hide();
    ui::opensForTyping(PnlKopie, edKopieName);

    connect(btnSpeichern, &QPushButton::clicked, this, &TfrmErstStart::btnSpeichernClick);
    connect(btnZurueck4, &QPushButton::clicked, this, &TfrmErstStart::btnZurueck4Click);
    connect(btnKopie, &QPushButton::clicked, this, &TfrmErstStart::btnKopieClick);
    connect(btnWeitererPlan, &QPushButton::clicked, this, &TfrmErstStart::btnWeitererPlanClick);
    connect(btnKopieSpeichern, &QPushButton::clicked, this, &TfrmErstStart::btnKopieSpeichernClick);
    connect(btnKopieAbbrechen, &QPushButton::clicked, this, &TfrmErstStart::btnKopieAbbrechenClick);
    return s;
}

// ---- Save page --------------------------------------------------------------------------------

void TfrmErstStart::btnZurueck4Click() {
    PageControl1->setCurrentWidget(TabSheet7);
}

// Saves the plan in four stages: settle whether an incomplete plan may be stored, collect
// everything into one LigaDaten, write it with progress, then report and switch the buttons.
// btnKopieSpeichernClick calls it directly for a copy, so it takes name and time shift from
// members and not from the copy panel's controls.
void TfrmErstStart::btnSpeichernClick() {
    StammListeOeffnen(true);
    // The comparison below and d.ErfassteSpiele both read the stored count, so it is refreshed
    // first.
    Plan.zaehlen();
    // Only the controlled kinds are tested for completeness. With 12 games in total and 10
    // complete ones the question appears, while a free plan is stored with whatever it holds.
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
            // Any answer but OK leads back to the game entry with nothing written and the plan
            // kind unchanged.
            PageControl1->setCurrentWidget(TabSheet4);
            SpieltagAnzeige();
            return;
        }
        // The plan kind is held in three places: StaffelTyp, Kontrolle and the type inside Plan.
        // They have to change together, because the save below takes the first two while the entry
        // page asks Plan itself.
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
    // StaffelTyp must not be empty here. ArtWaehlen sets it to exactly one of the letters S, D or
    // E.
    d.StaffelTyp = StaffelTyp.at(0);
    d.Kontrolle = Kontrolle;
    // Both scoring flags come from comparing the visible text with the items startSeiteBauen adds.
    // If an item is reworded there, it must be reworded here too, or the flag silently becomes
    // false.
    d.Dreipunkte = cmbPktWertung->currentText() == QLatin1String("Dreipunktewertung");
    d.Tordifferenz = cmbTorWertung->currentText() == QLatin1String("Tordifferenz");
    // The four place lists hold plain numbers from 0 upwards, so the text converts directly. An
    // empty text would give 0.
    d.Aufsteiger = cmbAufsteiger->currentText().toInt();
    d.Absteiger = cmbAbsteiger->currentText().toInt();
    d.Relegation = cmbRelegation->currentText().toInt();
    d.RelegationAbstieg = cmbRelegationAbstieg->currentText().toInt();
    d.Spieldauer = Edit1->text().toInt();
    d.VereinListe = ErstVereinListe;
    d.Plan = Plan.zeilen();
    d.Termine = Termine.zeilen();
    // Signed minutes: 0 for an ordinary save, negative for earlier and positive for later
    // kick-offs of a copy.
    d.Verschiebung = ZeitVerschiebung;
    d.Bearbeiten = BearbeitModus;
    d.BearbeitPlanID = BearbeitPlanID;
    if (BearbeitModus) {
        // Only an edited league can have reports that a changed match length touches. If the
        // confirmation is refused, the method returns before the save button is disabled and
        // before LigaSpeichern runs.
        d.Minuten = spieldauer::GeaenderteBerichte(BearbeitPlanID, d.Spieldauer, {});
        if (!spieldauer::Bestaetigt(BearbeitPlanID, d.Minuten, ui::asker(),
                                    QStringLiteral("Spielplan speichern")))
            return;
    }

    // A range of 0 to 0 would turn a QProgressBar into an endless busy display, so the maximum is
    // at least 1 even when no game is complete.
    ProgressBar1->setRange(0, qMax(1, d.ErfassteSpiele));
    // The second bar runs to match days times clubs, for example 30 * 16 = 480.
    ProgressBar2->setRange(0, qMax(1, d.Spieltage * d.Vereine));
    // The progress callback processes events during the save, so a further click on this button
    // could otherwise start a second save inside the first.
    btnSpeichern->setEnabled(false);
    int plan = 0;
    QStringList minutenFehler;
    {
        // The object lives only to the end of this block, so it is gone before the message boxes
        // below open.
        ui::Hourglass sanduhr;
        try {
            gesperrtSchreiben([&] {
                // The lambda captures by reference, so the number returned by LigaSpeichern is
                // still available after the write for the recalculation below.
                plan = LigaSpeichern(
                    d,
                    [this](int spiele, int tabellen) {
                        // QProgressBar ignores a value above its maximum. Capping it lets the bar
                        // fill up instead of stopping at the last accepted value.
                        ProgressBar1->setValue(qMin(spiele, ProgressBar1->maximum()));
                        ProgressBar2->setValue(qMin(tabellen, ProgressBar2->maximum()));
                        // The save runs in the window's own thread, so without this the bars would
                        // not be repainted until it ends.
                        QCoreApplication::processEvents();
                    },
                    &minutenFehler);
            });
        } catch (...) {
            // After a failed write the user can press the button again. The exception is passed
            // on, so Gespeichert is not set and no success message appears.
            btnSpeichern->setEnabled(true);
            throw;
        }
        Gespeichert = true;
        // An edited league is recalculated from day 1 to its last day. This relies on
        // BearbeitModus still being set and is skipped for a new plan.
        if (BearbeitModus) vorgemerktBerechnen(plan, 1, d.Spieltage);
    }
    ui::ask(QStringLiteral("Der Spielplan wurde gespeichert !"), QStringLiteral("Spielplan speichern"),
            ui::Icon::Information, ui::Ok);
    // These entries were collected during the write. They are shown as a warning after the success
    // message and do not undo the save.
    if (!minutenFehler.isEmpty())
        ui::ask(spieldauer::Warnung(minutenFehler), QStringLiteral("Fehler"), ui::Icon::Warning, ui::Ok);
    if (BearbeitModus) {
        // Resets the loaded number to 0, in line with the message that follows: the user has to
        // load the competition again.
        GeladeneNummerSetzen(0);
        ui::ask(QStringLiteral(
                    "Nach der Änderung eines Spielplans ist keine Staffel / kein Pokalwettbewerb geladen "
                    "!\nLaden Sie die Staffel / den Pokalwettbewerb bitte neu!"),
                QStringLiteral("Korrektur"), ui::Icon::Information, ui::Ok);
    }
    // Cleared only after the recalculation and the reload message, which both depend on it. A copy
    // saved afterwards therefore goes out with Bearbeiten false, as a plan of its own.
    BearbeitModus = false;
    // After a successful save btnSpeichern stays disabled, and the user goes on with a copy or a
    // further plan.
    btnKopie->setEnabled(true);
    btnWeitererPlan->setEnabled(true);
}

// Fills hours 0 to 23 and minutes 0 to 59 and selects 0:00. The entries are bare numbers because
// btnKopieSpeichernClick converts their text with toInt().
void TfrmErstStart::ZeitListenFuellen() {
    cmbStunden->clear();
    for (int h = 0; h <= 23; ++h)
        cmbStunden->addItem(QString::number(h));
    cmbMinuten->clear();
    for (int m = 0; m <= 59; ++m)
        cmbMinuten->addItem(QString::number(m));
    cmbStunden->setCurrentIndex(0);
    cmbMinuten->setCurrentIndex(0);
}

// Puts the window's data and the set-up page back to the start of a new league plan. It changes
// neither the visible page nor the save and copy buttons; each caller sets those to suit its own
// situation.
void TfrmErstStart::NeuerPlan() {
    ErstVereinListe.clear();
    Plan.neu(QLatin1Char('S'), 0);
    NeuerVereinsname.clear();
    // The count 16 appears here, as the preselected entry in LigaPokalWaehlen and in the
    // PlatzListenFuellen call below. All three have to agree.
    ErstAnzVereine = 16;
    // Index 1 is the season starting in the current year, because SpielzeitenFuellen puts next
    // year's first.
    cmbSpielzeit->setCurrentIndex(1);
    EdBezeichnung->clear();
    // Clearing the edit runs its textChanged handler only if it held text, so the name is also
    // cleared directly. The same holds for disabling btnOK1 below.
    ErstBezeichnung.clear();
    RadioButton1->setChecked(true);
    LigaPokalWaehlen(true); // the league's mode, "Standard", the club counts 3 to 24 at "16"
    // Selecting a club count by code does not emit activated(), so the place lists have to be
    // refilled explicitly.
    PlatzListenFuellen(16);
    btnOK1->setEnabled(false);
    Label2->setText(QStringLiteral("0 Vereine übernommen"));
    Staffelliste->clearItems();
    StammListeOeffnen(true);
    Termine.leeren();
    TerminListe->clearItems();
    wizard::balkenLeeren({ProgressBar1, ProgressBar2, Bar1});
    // Must come after EdBezeichnung->clear(), whose textChanged handler sets Gespeichert to false.
    Gespeichert = true;
    BearbeitModus = false;
    btnLigaBearbeiten->setEnabled(true);
}

void TfrmErstStart::btnWeitererPlanClick() {
    NeuerPlan();
    btnSpeichern->setEnabled(true);
    btnKopieSpeichern->setEnabled(true);
    // Copying becomes possible again after the next successful save, which enables the button.
    btnKopie->setEnabled(false);
    PnlKopie->hide();
    // A shift left over from a copy would otherwise be applied to the next ordinary save.
    ZeitVerschiebung = 0;
    ZeitListenFuellen();
    PageControl1->setCurrentWidget(TabSheet1);
}

void TfrmErstStart::btnKopieClick() {
    wizard::balkenLeeren({ProgressBar1, ProgressBar2});
    // A plan without kick-off times has nothing to shift.
    const bool zeit = !Termine.zeilen().isEmpty() && !Termine.zeilen().first().zeit.isEmpty();
    // The enabled state is more than appearance: btnKopieSpeichernClick uses a shift of 0 when
    // cmbStunden is disabled.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmbStunden, cmbMinuten, rbFrueher, rbSpaeter, rbGleicheZeit})
        w->setEnabled(zeit);
    // The current name is only a starting point for typing, since saving the copy under the
    // unchanged name is refused.
    edKopieName->setText(ErstBezeichnung);
    // Going back is blocked while the panel is open. Cancelling enables the button again, as does
    // choosing a further plan after the copy.
    btnZurueck4->setEnabled(false);
    PnlKopie->raise();
    PnlKopie->show();
}

// Stores the plan still held in the window a second time, under a new name and with shifted
// kick-off times, then empties the window and asks whether to go on.
void TfrmErstStart::btnKopieSpeichernClick() {
    const QString name = edKopieName->text().trimmed();
    if (name.isEmpty() || name == ErstBezeichnung) {
        ui::ask(QStringLiteral("Ändern Sie die Bezeichnung der Liga !"),
                QStringLiteral("Spielplankopie speichern"), ui::Icon::Warning, ui::Ok);
        return;
    }
    // 1 hour and 30 minutes give 90. "früher" turns this into -90, "später" keeps 90 and "gleiche
    // Zeit" gives 0 whatever the lists show.
    const int betrag = cmbStunden->currentText().toInt() * 60 + cmbMinuten->currentText().toInt();
    const int verschiebung = !cmbStunden->isEnabled() || rbGleicheZeit->isChecked() ? 0
                             : rbFrueher->isChecked()                               ? -betrag
                                                                                    : betrag;
    // The date stays with its match day, so a kick-off must not be moved out of that day.
    if (const int tag = VerschiebungVerlaesstTag(Termine.zeilen(), Plan.anzSpieltage(), verschiebung)) {
        // A non-zero result is the number of the match day concerned, counted from 1, hence the
        // index tag - 1. A 23:00 kick-off moved by +90 minutes would land at 00:30 on the next
        // day. The panel stays open for another choice.
        ui::ask(QStringLiteral("Die Anstoßzeit des %1. Spieltags (%2 Uhr) fiele durch diese Verschiebung auf "
                               "einen anderen Tag.\n\nWählen Sie eine kleinere Verschiebung !")
                    .arg(tag)
                    .arg(Termine.zeilen()[tag - 1].zeit),
                QStringLiteral("Spielplankopie speichern"), ui::Icon::Warning, ui::Ok);
        return;
    }
    // Name and shift have to be set before btnSpeichernClick runs, because it copies both into the
    // data it writes.
    ErstBezeichnung = name;
    ZeitVerschiebung = verschiebung;
    btnSpeichernClick();
    // Only now may the plan be emptied, since the save above still reads Plan, Termine and the
    // club list.
    NeuerPlan();
    PnlKopie->hide();
    ZeitVerschiebung = 0;
    ZeitListenFuellen();
    rbGleicheZeit->setChecked(true);
    if (ui::ask(QStringLiteral("Möchten Sie einen weiteren Spielplan erstellen ?"), kCaption,
                ui::Icon::Question, ui::Yes | ui::No) == ui::Yes) {
        btnSpeichern->setEnabled(true);
        btnKopieSpeichern->setEnabled(true);
        btnZurueck4->setEnabled(true);
        btnKopie->setEnabled(false);
        // With the window reset there is no stored plan to follow up, so this button also waits
        // for the next successful save.
        btnWeitererPlan->setEnabled(false);
        PageControl1->setCurrentWidget(TabSheet1);
    } else {
        // NeuerPlan has already set Gespeichert to true, so the window closes with nothing marked
        // as unsaved.
        close();
    }
}

// Cancelling does more than hide the panel: it also drops the plan held in the window. Saving and
// copying are therefore disabled, and "weiteren Spielplan erstellen" is left as the way to a new
// plan.
void TfrmErstStart::btnKopieAbbrechenClick() {
    btnZurueck4->setEnabled(true);
    PnlKopie->hide();
    NeuerPlan();
    btnSpeichern->setEnabled(false);
    btnKopie->setEnabled(false);
    btnWeitererPlan->setEnabled(true);
    btnKopieSpeichern->setEnabled(true);
}
