// TfrmErstStart: the cup pages - participants, round layout, round dates and saving.
#include "core/globals.h"
#include "core/shared_routines.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/ui/colors.h"
#include "platform/ui/cursor.h"
#include "platform/ui/prompt.h"
#include "platform/ui/window.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/field_binder.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"
#include "schedule/wizard/page_parts.h"
#include "schedule/wizard/wizard_calendar.h"
#include "schedule/wizard/wizard_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// These captions are used both when the dates page is built and in PokalNeuBeginnen, so a reset
// page reads exactly like a new one.
const QString kKeineStaffel = QStringLiteral("keine Staffel gewählt");
const QString kKeineZeiten = QStringLiteral("keine Anstoßzeiten gewählt");
// The heading of both choosers of a stored league (participants, league dates).
const QString kStaffelWahl = QStringLiteral("Staffel auswählen");

using wizard::setFarbe;
using wizard::titel;
using wizard::wahlPanel;

// Enter on a list with lines works like a double click on its current line; entering a list with
// no current line makes the first one current.
class ListenTasten : public QObject {
public:
    // The list becomes the QObject parent, so Qt deletes the filter together with the list. That
    // is why the callers below can create it with new and keep no pointer.
    ListenTasten(widgets::ListBox* liste, std::function<void(int)> aktion)
        : QObject(liste), m_liste(liste), m_aktion(std::move(aktion)) {
        liste->installEventFilter(this);
    }
    // As an event filter this sees the list's events before the list does. Returning true swallows
    // Enter so that the list does not handle it as well; whatever else arrives, including Enter on
    // an empty list, is passed on with false.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m_liste->count() > 0) {
                // With lines present but none current, itemIndex() can be negative, so an action
                // must check its index. Both handlers attached in teilnehmerSeiteBauen do.
                m_aktion(m_liste->itemIndex());
                return true;
            }
        } else if (e->type() == QEvent::FocusIn) {
            if (m_liste->itemIndex() < 0 && m_liste->count() > 0) m_liste->setItemIndex(0);
        }
        return false;
    }

private:
    widgets::ListBox* m_liste;
    std::function<void(int)> m_aktion;
};

} // namespace

// ---- Building the pages ---------------------------------------------------------------------

QWidget* TfrmErstStart::teilnehmerSeiteBauen() {
    // The page is created without a parent, so the caller has to place it in one. The controls
    // below get the page as their parent and live as long as it does.
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("TabSheet9"));
    auto* l = new QVBoxLayout(s);
    // The title stays empty here because it contains the expected number of clubs;
    // TeilnehmerSeiteZeigen sets it on each showing.
    lblPokalTitel = titel(QString(), s);
    lblPokalTitel->setObjectName(QStringLiteral("lblPokalTitel"));
    l->addWidget(lblPokalTitel);

    auto* quelle = new QHBoxLayout;
    btnStammdaten = ui::namedButton(QStringLiteral("Stammdaten"), QStringLiteral("btnStammdaten"), s);
    btnStaffel = ui::namedButton(QStringLiteral("Staffel"), QStringLiteral("btnStaffel"), s);
    quelle->addWidget(btnStammdaten);
    quelle->addWidget(btnStaffel);
    quelle->addStretch(1);
    lblHinweisPokal1 = new QLabel(QStringLiteral("Auswahl der Vereine mit"), s);
    lblHinweisPokal2 = new QLabel(QStringLiteral("Doppelklick !"), s);
    quelle->addWidget(lblHinweisPokal1);
    quelle->addWidget(lblHinweisPokal2);
    l->addLayout(quelle);

    auto* listen = new QHBoxLayout;
    VPokalListe = new widgets::ListBox(s);
    VPokalListe->setObjectName(QStringLiteral("VPokalListe"));
    // The order of the columns is also the order of the data: TeilnehmerUebernehmen and
    // btnAlleUebernehmenClick read part 0 as the club name and part 1 as its number.
    VPokalListe->setSections({{QStringLiteral("Verein"), 300}, {QStringLiteral("StammNr"), 60}});
    PokalTeilnehmerListe = new widgets::ListBox(s);
    PokalTeilnehmerListe->setObjectName(QStringLiteral("PokalTeilnehmerListe"));
    PokalTeilnehmerListe->setSections({{QStringLiteral("Verein"), 300}, {QStringLiteral("StammNr"), 60}});
    listen->addWidget(VPokalListe);
    listen->addWidget(PokalTeilnehmerListe);
    l->addLayout(listen, 1);

    lblTeilnehmerZahl = new QLabel(s);
    lblTeilnehmerZahl->setObjectName(QStringLiteral("lblTeilnehmerZahl"));
    l->addWidget(lblTeilnehmerZahl);
    auto* mitte = new QHBoxLayout;
    btnAlleUebernehmen =
        ui::namedButton(QStringLiteral("alle übernehmen"), QStringLiteral("btnAlleUebernehmen"), s);
    btnTeilnehmerLoeschen = ui::namedButton(QStringLiteral("Teilnehmerliste löschen"),
                                            QStringLiteral("btnTeilnehmerLoeschen"), s);
    mitte->addWidget(btnAlleUebernehmen);
    mitte->addStretch(1);
    mitte->addWidget(btnTeilnehmerLoeschen);
    l->addLayout(mitte);
    auto* knoepfe = new QHBoxLayout;
    btnZurueckAnfang9 =
        ui::namedButton(QStringLiteral("zurück zum Anfang"), QStringLiteral("btnZurueckAnfang9"), s);
    btnAustragungsmodus = ui::namedButton(QStringLiteral("Austragungsmodus festlegen"),
                                          QStringLiteral("btnAustragungsmodus"), s);
    knoepfe->addWidget(btnZurueckAnfang9);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnAustragungsmodus);
    l->addLayout(knoepfe);

    // The last three arguments receive the panel's list and its two buttons. The connections
    // further down use them, so this call has to come first.
    PnlStaffelWahl =
        wahlPanel({QStringLiteral("StaffelWahl"), QStringLiteral("lstStaffelWahl"),
                   QStringLiteral("btnAuswaehlenStaffelWahl"), QStringLiteral("btnAbbrechenStaffelWahl")},
                  kStaffelWahl, s, lstStaffelWahl, btnStaffelAuswaehlen, btnStaffelAbbrechen);

    connect(btnStammdaten, &QPushButton::clicked, this, &TfrmErstStart::btnStammdatenClick);
    connect(btnStaffel, &QPushButton::clicked, this, &TfrmErstStart::btnStaffelClick);
    connect(btnStaffelAuswaehlen, &QPushButton::clicked, this, &TfrmErstStart::btnStaffelAuswaehlenClick);
    // The signal carries the line's index but the slot takes no argument, so Qt drops it. Button
    // and double click therefore share one slot, which asks the list for its current line.
    connect(lstStaffelWahl, &widgets::ListBox::entryDoubleClicked, this,
            &TfrmErstStart::btnStaffelAuswaehlenClick);
    connect(btnStaffelAbbrechen, &QPushButton::clicked, PnlStaffelWahl, &QWidget::hide);
    connect(VPokalListe, &widgets::ListBox::entryDoubleClicked, this, &TfrmErstStart::VPokalListeDblClick);
    connect(PokalTeilnehmerListe, &widgets::ListBox::entryDoubleClicked, this,
            &TfrmErstStart::PokalTeilnehmerListeDblClick);
    // Enter goes through the same handler as a double click, so both ways of moving a club keep
    // the same rules.
    new ListenTasten(VPokalListe, [this](int i) { VPokalListeDblClick(i); });
    new ListenTasten(PokalTeilnehmerListe, [this](int i) { PokalTeilnehmerListeDblClick(i); });
    // A single click moves no club, so it turns the double-click hint red. Moving a club by double
    // click or Enter sets it back to black through HinweisFarbe(false).
    connect(VPokalListe, &widgets::ListBox::entryClicked, this, [this] { HinweisFarbe(true); });
    connect(PokalTeilnehmerListe, &widgets::ListBox::entryClicked, this, [this] { HinweisFarbe(true); });
    connect(btnAlleUebernehmen, &QPushButton::clicked, this, &TfrmErstStart::btnAlleUebernehmenClick);
    connect(btnTeilnehmerLoeschen, &QPushButton::clicked, this, &TfrmErstStart::btnTeilnehmerLoeschenClick);
    connect(btnZurueckAnfang9, &QPushButton::clicked, this, &TfrmErstStart::LMDShapeButton1Click);
    connect(btnAustragungsmodus, &QPushButton::clicked, this, &TfrmErstStart::btnAustragungsmodusClick);
    return s;
}

QWidget* TfrmErstStart::rundenSeiteBauen() {
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("TabSheet8"));
    auto* l = new QVBoxLayout(s);
    l->addWidget(titel(QStringLiteral("Festlegen der Pokalrunden"), s));
    PokalListe = new widgets::ListBox(s);
    PokalListe->setObjectName(QStringLiteral("PokalListe"));
    PokalListe->setSections({{QStringLiteral("Pokalrunde"), 160},
                             {QStringLiteral("Vereine"), 70},
                             {QStringLiteral("Spiele"), 70},
                             {QStringLiteral("Freilose"), 70},
                             {QStringLiteral("Vereine in nächster Runde"), 170}});
    l->addWidget(PokalListe, 1);

    auto* unten = new QHBoxLayout;
    auto* g = new QGroupBox(QStringLiteral("Ändern der Pokalrunden"), s);
    auto* lg = new QVBoxLayout(g);
    lg->addWidget(new QLabel(QStringLiteral("Bezeichnung"), g));
    edRundeName = new QLineEdit(g);
    edRundeName->setObjectName(QStringLiteral("edRundeName"));
    widgets::limitToField(edRundeName, SpielplanVerz, QStringLiteral("Termine"),
                          QStringLiteral("Bezeichnung"));
    lg->addWidget(edRundeName);
    lg->addWidget(new QLabel(QStringLiteral("Vereine"), g));
    {
        auto* e = new widgets::Edit(g);
        e->setPasteRule(widgets::digitsPaste(0));
        edRundeVereine = e;
    }
    edRundeVereine->setObjectName(QStringLiteral("edRundeVereine"));
    // The pattern accepts digits only, but also an empty text, which is what RundenAnzeigen shows
    // when there is no round. Pasted text has its own rule, set above.
    edRundeVereine->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edRundeVereine));
    lg->addWidget(edRundeVereine);
    lg->addStretch(1);
    unten->addWidget(g);
    auto* lk = new QVBoxLayout;
    lk->addWidget(new QLabel(QStringLiteral("mögliche Kombinationen"), s));
    KombiListe = new widgets::ListBox(s);
    KombiListe->setObjectName(QStringLiteral("KombiListe"));
    // Part 0, the number of games, is what KombiListeClick reads back to identify the chosen
    // combination, so it must stay the first column.
    KombiListe->setSections({{QStringLiteral("Spiele"), 70},
                             {QStringLiteral("Freilose"), 70},
                             {QStringLiteral("Vereine in nächster Runde"), 170}});
    lk->addWidget(KombiListe);
    unten->addLayout(lk, 1);
    l->addLayout(unten, 1);

    auto* knoepfe = new QHBoxLayout;
    btnZurueck8 =
        ui::namedButton(QStringLiteral("zurück zur Auswahl der Vereine"), QStringLiteral("btnZurueck8"), s);
    btnPokalTermine = ui::namedButton(QStringLiteral("weiter zur Angabe der Spieltermine"),
                                      QStringLiteral("btnPokalTermine"), s);
    knoepfe->addWidget(btnZurueck8);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnPokalTermine);
    l->addLayout(knoepfe);

    connect(PokalListe, &widgets::ListBox::entryClicked, this, &TfrmErstStart::PokalListeClick);
    // textChanged is also emitted when code calls setText, not just on typing. RundenAnzeigen
    // therefore raises m_rundeWaehlen while it fills this field.
    connect(edRundeName, &QLineEdit::textChanged, this, &TfrmErstStart::edRundeNameChange);
    connect(KombiListe, &widgets::ListBox::entryClicked, this, &TfrmErstStart::KombiListeClick);
    connect(btnZurueck8, &QPushButton::clicked, this, &TfrmErstStart::TeilnehmerSeiteZeigen);
    connect(btnPokalTermine, &QPushButton::clicked, this, &TfrmErstStart::btnPokalTermineClick);
    return s;
}

QWidget* TfrmErstStart::pokalTerminSeiteBauen() {
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("TabSheet10"));
    auto* l = new QVBoxLayout(s);
    l->addWidget(titel(QStringLiteral("Pokaltermine festlegen"), s));
    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    PTerminListe = new widgets::ListBox(s);
    PTerminListe->setObjectName(QStringLiteral("PTerminListe"));
    PTerminListe->setSections({{QStringLiteral("Pokalrunde"), 130},
                               {QStringLiteral("Tag"), 40},
                               {QStringLiteral("Termin"), 90},
                               {QStringLiteral("Anstoß"), 60}});
    links->addWidget(PTerminListe, 1);
    lblSchema2 = new QLabel(kKeineZeiten, s);
    lblSchema2->setObjectName(QStringLiteral("lblSchema2"));
    links->addWidget(lblSchema2);
    btnAnstossFestlegen =
        ui::namedButton(QStringLiteral("Anstoßzeiten festlegen"), QStringLiteral("btnAnstossFestlegen"), s);
    links->addWidget(btnAnstossFestlegen);
    btnStaffeltermine =
        ui::namedButton(QStringLiteral("Staffeltermine anzeigen"), QStringLiteral("btnStaffeltermine"), s);
    links->addWidget(btnStaffeltermine);
    lblStaffel2 = new QLabel(kKeineStaffel, s);
    lblStaffel2->setObjectName(QStringLiteral("lblStaffel2"));
    links->addWidget(lblStaffel2);
    lstStaffeltermine = new widgets::ListBox(s);
    lstStaffeltermine->setObjectName(QStringLiteral("lstStaffeltermine"));
    lstStaffeltermine->setSections({{QStringLiteral("Spieltag"), 120}, {QStringLiteral("Datum"), 90}});
    links->addWidget(new QLabel(QStringLiteral("Staffeltermine"), s));
    links->addWidget(lstStaffeltermine, 1);
    mitte->addLayout(links, 1);
    Kalender2 = new WizardKalender(s);
    Kalender2->setObjectName(QStringLiteral("Kalender2"));
    mitte->addWidget(Kalender2);
    l->addLayout(mitte, 1);

    auto* knoepfe = new QHBoxLayout;
    btnZurueck10 = ui::namedButton(QStringLiteral("zurück zur Festlegung des Pokalmodus"),
                                   QStringLiteral("btnZurueck10"), s);
    btnPokalSpeichernSeite = ui::namedButton(QStringLiteral("Pokalspielplan speichern"),
                                             QStringLiteral("btnPokalSpeichernSeite"), s);
    knoepfe->addWidget(btnZurueck10);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnPokalSpeichernSeite);
    l->addLayout(knoepfe);

    // The panel "Anstoßzeiten" above the page.
    PnlAnstoss2 = new QFrame(s);
    PnlAnstoss2->setObjectName(QStringLiteral("PnlAnstoss2"));
    PnlAnstoss2->setFrameShape(QFrame::Panel);
    PnlAnstoss2->setAutoFillBackground(true);
    auto* la = new QVBoxLayout(PnlAnstoss2);
    la->addWidget(titel(QStringLiteral("Anstoßzeiten"), PnlAnstoss2));
    cmbZeit2 = new QComboBox(PnlAnstoss2);
    cmbZeit2->setObjectName(QStringLiteral("cmbZeit2"));
    la->addWidget(cmbZeit2);
    AnstossGrid2 = new widgets::Grid(PnlAnstoss2);
    AnstossGrid2->setObjectName(QStringLiteral("AnstossGrid2"));
    TerminSeite::gridBauen(AnstossGrid2);
    la->addWidget(AnstossGrid2);
    btnAnstossSchliessen =
        ui::namedButton(QStringLiteral("schließen"), QStringLiteral("btnAnstossSchliessen"), PnlAnstoss2);
    la->addWidget(btnAnstossSchliessen);
    PnlAnstoss2->setGeometry(150, 60, 400, 360);
    PnlAnstoss2->hide();

    PnlStaffeltermineWahl = wahlPanel(
        {QStringLiteral("StaffeltermineWahl"), QStringLiteral("lstStaffeltermineWahl"),
         QStringLiteral("btnAuswaehlenStaffeltermineWahl"), QStringLiteral("btnAbbrechenStaffeltermineWahl")},
        kStaffelWahl, s, lstStaffeltermineWahl, btnStaffeltermineAuswaehlen, btnStaffeltermineAbbrechen);

    connect(btnAnstossFestlegen, &QPushButton::clicked, this, [this] {
        PnlAnstoss2->raise();
        PnlAnstoss2->show();
    });
    connect(btnAnstossSchliessen, &QPushButton::clicked, PnlAnstoss2, &QWidget::hide);
    // This hands the page's controls and the address of PTermine to m_pokalTerminSeite, which does
    // the work for the date slots. All four controls must exist by now, and the slots connected
    // below rely on this call.
    m_pokalTerminSeite.verbinden(PTerminListe, Kalender2, cmbZeit2, AnstossGrid2, &PTermine);
    // activated is emitted only when the user picks an entry, not on setCurrentIndex. Code that
    // changes the selection must call cmbZeit2Change itself, as btnPokalTermineClick does, or set
    // the dependent state by hand, as PokalNeuBeginnen does.
    connect(cmbZeit2, qOverload<int>(&QComboBox::activated), this, &TfrmErstStart::cmbZeit2Change);
    connect(Kalender2, &WizardKalender::tagGeklickt, this, &TfrmErstStart::Kalender2Click);
    connect(PTerminListe, &widgets::ListBox::entryClicked, this, &TfrmErstStart::PTerminListeClick);
    connect(PTerminListe, &widgets::ListBox::entryDoubleClicked, this, &TfrmErstStart::PTerminListeDblClick);
    connect(btnStaffeltermine, &QPushButton::clicked, this, &TfrmErstStart::btnStaffeltermineClick);
    connect(btnStaffeltermineAuswaehlen, &QPushButton::clicked, this,
            &TfrmErstStart::btnStaffeltermineAuswaehlenClick);
    connect(lstStaffeltermineWahl, &widgets::ListBox::entryDoubleClicked, this,
            &TfrmErstStart::btnStaffeltermineAuswaehlenClick);
    connect(btnStaffeltermineAbbrechen, &QPushButton::clicked, PnlStaffeltermineWahl, &QWidget::hide);
    // Going back only redraws the rounds with the same round selected. It does not pass through
    // btnAustragungsmodusClick, so the layout is not worked out again and the combinations chosen
    // for later rounds survive.
    connect(btnZurueck10, &QPushButton::clicked, this, [this] {
        PageControl1->setCurrentWidget(TabSheet8);
        RundenAnzeigen(PokalListe->itemIndex());
    });
    connect(btnPokalSpeichernSeite, &QPushButton::clicked, this, &TfrmErstStart::btnPokalSpeichernSeiteClick);
    return s;
}

QWidget* TfrmErstStart::pokalSpeicherSeiteBauen() {
    // Opening this page writes nothing. The plan is stored only when btnPokalSpeichern on it is
    // pressed.
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("TabSheet11"));
    auto* l = new QVBoxLayout(s);
    l->addWidget(titel(QStringLiteral("Pokal-Spielplan speichern"), s));
    ProgressBar3 = new QProgressBar(s);
    ProgressBar3->setObjectName(QStringLiteral("ProgressBar3"));
    l->addWidget(ProgressBar3);
    auto* mitte = new QHBoxLayout;
    mitte->addStretch(1);
    btnPokalSpeichern =
        ui::namedButton(QStringLiteral("Pokal-Spielplan speichern"), QStringLiteral("btnPokalSpeichern"), s);
    mitte->addWidget(btnPokalSpeichern);
    mitte->addStretch(1);
    l->addLayout(mitte);
    l->addStretch(1);
    auto* knoepfe = new QHBoxLayout;
    btnZurueck11 = ui::namedButton(QStringLiteral("zurück zur Festlegung des Pokalmodus"),
                                   QStringLiteral("btnZurueck11"), s);
    knoepfe->addWidget(btnZurueck11);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);
    connect(btnPokalSpeichern, &QPushButton::clicked, this, &TfrmErstStart::btnPokalSpeichernClick);
    // This returns to the round layout and skips the dates page. PTermine is left as it is, so the
    // dates are still there when the user moves forward again.
    connect(btnZurueck11, &QPushButton::clicked, this, [this] {
        PageControl1->setCurrentWidget(TabSheet8);
        RundenAnzeigen(PokalListe->itemIndex());
    });
    return s;
}

// ---- Participants -----------------------------------------------------------------------------

void TfrmErstStart::TeilnehmerSeiteZeigen() {
    // This runs on the way back from the round layout too, so the title is built anew each time
    // from the current ErstAnzVereine.
    lblPokalTitel->setText(QStringLiteral(" Auswahl der Vereine für Pokalwettbewerb - ") +
                           QString::number(ErstAnzVereine) + QStringLiteral(" Teilnehmer"));
    PageControl1->setCurrentWidget(TabSheet9);
    TeilnehmerZaehlen();
    // If the number of chosen clubs no longer matches, the dates belong to a layout that will not
    // be kept, so they are dropped. With 16 clubs chosen and ErstAnzVereine changed to 12,
    // PTermine is emptied; with 16 and 16 it survives the visit. PokalRunden is left alone here,
    // because btnAustragungsmodusClick decides about it.
    if (Teilnehmer.anzahl() != ErstAnzVereine) {
        PTermine.leeren();
        PTerminListeAnzeigen();
        lstStaffeltermine->clearItems();
    }
}

void TfrmErstStart::TeilnehmerAnzeigen(int auswahl) {
    // The list is rebuilt in the order of Teilnehmer.eintraege(), so a line's index is also the
    // participant's index. PokalTeilnehmerListeDblClick depends on that when it removes an entry.
    // An index outside the list, such as -1, selects nothing.
    PokalTeilnehmerListe->clearItems();
    for (const PokalTeilnehmer& t : Teilnehmer.eintraege())
        PokalTeilnehmerListe->addItem(TeilnehmerListe::zeile(t));
    if (auswahl >= 0 && auswahl < PokalTeilnehmerListe->count()) PokalTeilnehmerListe->setItemIndex(auswahl);
}

void TfrmErstStart::TeilnehmerZaehlen() {
    lblTeilnehmerZahl->setText(
        QStringLiteral("%1 von %2 Vereinen ausgewählt").arg(Teilnehmer.anzahl()).arg(ErstAnzVereine));
    // Only the exact number opens the way to the round layout: with 16 expected, both 15 and 17
    // keep the button disabled. Each change to Teilnehmer must therefore be followed by a call of
    // this method.
    btnAustragungsmodus->setEnabled(Teilnehmer.anzahl() == ErstAnzVereine);
}

void TfrmErstStart::HinweisFarbe(bool rot) {
    for (QLabel* l : {lblHinweisPokal1, lblHinweisPokal2})
        setFarbe(l, rot ? ui::color(ui::clRed) : QColor(Qt::black));
}

void TfrmErstStart::btnStammdatenClick() {
    VPokalListe->clearItems();
    db::Table t(StammVerz, QStringLiteral("Vereine"));
    // Only clubs marked as active are offered. Participants already chosen are not affected by
    // loading a new source list.
    t.setFilter({{QStringLiteral("Aktiv"), db::Filter::Eq, true}});
    t.open();
    // The clubs pass through a temporary TeilnehmerListe, so the source lines get the same form
    // from TeilnehmerListe::zeile as the lines of the participants.
    TeilnehmerListe quelle;
    for (t.first(); !t.eof(); t.next()) {
        // The placeholder club stands for "no club" and is no participant.
        const QString name = t.asString(QStringLiteral("VereinName"));
        if (KeineZuordnung(name)) continue;
        quelle.hinzufuegen(name, t.asInt(QStringLiteral("VLfdNr")));
    }
    for (const PokalTeilnehmer& v : quelle.eintraege())
        VPokalListe->addItem(TeilnehmerListe::zeile(v));
    if (VPokalListe->count() > 0) VPokalListe->setItemIndex(0);
}

void TfrmErstStart::btnStaffelClick() {
    lstStaffelWahl->clearItems();
    db::Table t(SpielplanVerz, QStringLiteral("PlanID"));
    // Archived plans are left out and only the wizard's season counts. The chooser for league
    // dates in btnStaffeltermineClick filters by season alone and so lists archived plans as well.
    t.setFilter({{QStringLiteral("Archiv"), db::Filter::Eq, false},
                 {QStringLiteral("Spielzeit"), db::Filter::Eq, ErstSpielzeit}});
    t.open();
    // Each line is "number;name", for example "12;Kreisliga". The number in part 0 is read back by
    // btnStaffelAuswaehlenClick as the PlanID to load.
    for (t.first(); !t.eof(); t.next())
        lstStaffelWahl->addItem(QString::number(t.asInt(QStringLiteral("IDNr"))) + QLatin1Char(';') +
                                t.asString(QStringLiteral("Bezeichnung")));
    // Without a matching plan the user gets a message and the chooser is not opened.
    if (lstStaffelWahl->count() == 0) {
        ui::ask(QStringLiteral("Keine Spielpläne gespeichert !"), QStringLiteral("Staffel wählen"),
                ui::Icon::Error, ui::Ok);
        return;
    }
    lstStaffelWahl->setItemIndex(0);
    PnlStaffelWahl->raise();
    PnlStaffelWahl->show();
}

void TfrmErstStart::btnStaffelAuswaehlenClick() {
    const int i = lstStaffelWahl->itemIndex();
    // With no current line nothing is loaded and the panel stays open for a choice.
    if (i < 0) return;
    db::Table t(SpielplanVerz, QStringLiteral("StVereine"));
    t.setFilter({{QStringLiteral("PlanID"), db::Filter::Eq, lstStaffelWahl->part(i, 0).toInt()}});
    t.open();
    TeilnehmerListe quelle;
    // StammNr takes the place that VLfdNr has in btnStammdatenClick. Teilnehmer.vorhanden compares
    // the two as the same kind of number, so a club already taken from the master data is
    // recognised when it also comes from a league.
    for (t.first(); !t.eof(); t.next())
        quelle.hinzufuegen(t.asString(QStringLiteral("Name")), t.asInt(QStringLiteral("StammNr")));
    // Only the source list is replaced; the chosen participants stay. A cup can thus be put
    // together from several leagues, one after the other.
    VPokalListe->clearItems();
    for (const PokalTeilnehmer& v : quelle.eintraege())
        VPokalListe->addItem(TeilnehmerListe::zeile(v));
    if (VPokalListe->count() > 0) VPokalListe->setItemIndex(0);
    PnlStaffelWahl->hide();
}

void TfrmErstStart::TeilnehmerUebernehmen(int quelle) {
    // Enter on a list without a current line can arrive here with a negative index.
    if (quelle < 0 || quelle >= VPokalListe->count()) return;
    const int nr = VPokalListe->part(quelle, 1).toInt();
    // The test passed along looks for this club number together with a candidate name, so a club
    // already entered can be entered again under a different name.
    const QString name = DoppeltUmbenennen(VPokalListe->part(quelle, 0),
                                           [&](const QString& n) { return Teilnehmer.vorhanden(nr, n); });
    int neu = -1;
    // An empty name means that nothing is to be added. neu then stays -1, and the participants are
    // redrawn unchanged with no line selected.
    if (!name.isEmpty()) neu = Teilnehmer.hinzufuegen(name, nr);
    TeilnehmerAnzeigen(neu);
    TeilnehmerZaehlen();
    HinweisFarbe(false);
}

void TfrmErstStart::VPokalListeDblClick(int index) {
    TeilnehmerUebernehmen(index);
}

void TfrmErstStart::PokalTeilnehmerListeDblClick(int index) {
    // The index can be negative when Enter is pressed without a current line.
    if (index < 0 || index >= Teilnehmer.anzahl()) return;
    Teilnehmer.entfernen(index);
    // The selection stays at the same position, so repeated Enter removes one club after another.
    // Of five entries, removing index 2 leaves four and selects 2, the club that moved up.
    // Removing index 4 fails 4 < 4 and selects 0. Removing the only entry gives -1.
    const int auswahl = index < Teilnehmer.anzahl() ? index : (Teilnehmer.anzahl() > 0 ? 0 : -1);
    TeilnehmerAnzeigen(auswahl);
    TeilnehmerZaehlen();
    HinweisFarbe(false);
}

void TfrmErstStart::btnAlleUebernehmenClick() {
    for (int i = 0; i < VPokalListe->count(); ++i) {
        const QString name = VPokalListe->part(i, 0);
        const int nr = VPokalListe->part(i, 1).toInt();
        // Clubs already present are skipped silently, without the renaming offered by the single
        // transfer, so pressing the button twice adds nothing the second time. This loop does not
        // stop at ErstAnzVereine; TeilnehmerZaehlen keeps the next step locked if the number does
        // not fit.
        if (!Teilnehmer.vorhanden(nr, name)) Teilnehmer.hinzufuegen(name, nr);
    }
    TeilnehmerAnzeigen();
    if (VPokalListe->count() > 0) VPokalListe->setItemIndex(0);
    TeilnehmerZaehlen();
}

void TfrmErstStart::btnTeilnehmerLoeschenClick() {
    // Rounds and dates are not touched here. TeilnehmerSeiteZeigen drops the dates the next time
    // it finds a number that does not match.
    Teilnehmer.leeren();
    TeilnehmerAnzeigen();
    TeilnehmerZaehlen();
}

// ---- Round layout -----------------------------------------------------------------------------

void TfrmErstStart::btnAustragungsmodusClick() {
    // This repeats the condition under which the button is enabled, so the layout is never built
    // for a wrong number of clubs, however the slot is called.
    if (Teilnehmer.anzahl() != ErstAnzVereine) return;
    // A layout that already starts with the right number of clubs is kept, so round names survive
    // a trip back to the participants. If round 1 was laid out for 16 clubs and 12 are now
    // expected, the standard layout for 12 replaces it.
    if (PokalRunden.isEmpty() || PokalRunden.first().vereine != ErstAnzVereine)
        PokalRunden = PokalStandardLayout(ErstAnzVereine);
    // Round 1's current combination is applied, which rebuilds every later round.
    if (!PokalRunden.isEmpty()) PokalKombinationWaehlen(PokalRunden, 0, PokalRunden.first().spiele);
    // The number of rounds may have changed, so the date list is brought into line before anything
    // is shown. edRundeNameChange relies on line r of PTermine being round r.
    RundenTermineAbgleichen();
    PageControl1->setCurrentWidget(TabSheet8);
    RundenAnzeigen(0);
}

void TfrmErstStart::RundenAnzeigen(int auswahl) {
    PokalListe->clearItems();
    for (const PokalRunde& r : PokalRunden)
        PokalListe->addItem(r.zeile());
    // An index that no longer exists falls back to the first round. If a new combination leaves
    // four rounds and index 4 was asked for, round 0 is selected. Only an empty layout gives -1,
    // which clears both edit fields below.
    if (auswahl < 0 || auswahl >= PokalListe->count()) auswahl = PokalListe->count() > 0 ? 0 : -1;
    if (auswahl >= 0) PokalListe->setItemIndex(auswahl);
    // setText emits textChanged at once. The flag makes edRundeNameChange ignore it, so filling
    // the field is not taken for a name typed by the user.
    m_rundeWaehlen = true;
    edRundeName->setText(auswahl >= 0 ? PokalRunden[auswahl].name : QString());
    edRundeVereine->setText(auswahl >= 0 ? QString::number(PokalRunden[auswahl].vereine) : QString());
    m_rundeWaehlen = false;
    // This comes last because KombinationenAnzeigen takes the round from the current line of
    // PokalListe.
    KombinationenAnzeigen();
}

void TfrmErstStart::KombinationenAnzeigen() {
    KombiListe->clearItems();
    const int r = PokalListe->itemIndex();
    // With no round selected the list of combinations stays empty.
    if (r < 0 || r >= PokalRunden.size()) return;
    const PokalRunde& runde = PokalRunden[r];
    // With g games, 2 * g clubs play and the rest have a bye; the g winners and the byes make up
    // the next round, which is vereine - g clubs. For 12 clubs and 4 games the line is "4;4;8": 4
    // games, 4 byes, 8 clubs in the next round.
    for (int g : PokalKombinationen(runde.vereine)) {
        KombiListe->addItem(
            QStringLiteral("%1;%2;%3").arg(g).arg(runde.vereine - 2 * g).arg(runde.vereine - g));
        // The combination in use is marked. The line has just been appended, so its index is
        // count() - 1.
        if (g == runde.spiele) KombiListe->setItemIndex(KombiListe->count() - 1);
    }
}

void TfrmErstStart::PokalListeClick(int index) {
    // RundenAnzeigen clears and refills the very list that was clicked, so the index is passed
    // along to select the same line again.
    if (index < 0 || index >= PokalRunden.size()) return;
    RundenAnzeigen(index);
}

void TfrmErstStart::edRundeNameChange(const QString& text) {
    // The text is being set by RundenAnzeigen, not typed.
    if (m_rundeWaehlen) return;
    const int r = PokalListe->itemIndex();
    if (r < 0 || r >= PokalRunden.size()) return;
    // Each keystroke is stored straight away; there is no separate button to apply it. The layout,
    // the visible line and the date list must all get the new name. Only part 0 of the line is
    // replaced, so the list is not rebuilt while the user types.
    PokalRunden[r].name = text;
    PokalListe->setPart(r, 0, text);
    // The date list follows the layout, so its line r is this round.
    if (r < PTermine.anzahl()) PTermine.zeilen()[r].name = text;
}

void TfrmErstStart::KombiListeClick(int index) {
    // Two indices meet here: index is the line in the list of combinations, r the round it is
    // meant for.
    const int r = PokalListe->itemIndex();
    if (index < 0 || r < 0 || r >= PokalRunden.size()) return;
    // The number of games from part 0 identifies the combination. For 12 clubs the line "4;4;8"
    // passes 4, and the following round then has 8 clubs. If the call returns false, neither the
    // dates nor the display are renewed.
    if (PokalKombinationWaehlen(PokalRunden, r, KombiListe->part(index, 0).toInt())) {
        RundenTermineAbgleichen();
        RundenAnzeigen(r);
    }
}

// ---- Round dates ------------------------------------------------------------------------------

void TfrmErstStart::RundenTermineAbgleichen() {
    // Before the dates page was first visited there is no date list to keep in step.
    if (PTermine.anzahl() > 0) PTermine.zeilen() = PokalTermineAbgleichen(PTermine.zeilen(), PokalRunden);
}

void TfrmErstStart::btnPokalTermineClick() {
    // The season goes in first, because PTermine is asked for the season's start a few lines
    // below.
    PTermine.setSpielzeit(ErstSpielzeit);
    // Unlike RundenTermineAbgleichen, this also runs on an empty list. The first visit creates the
    // date lines from the rounds; later visits match the existing ones to the layout.
    PTermine.zeilen() = PokalTermineAbgleichen(PTermine.zeilen(), PokalRunden);
    PageControl1->setCurrentWidget(TabSheet10);
    // The calendar jumps back to the start of the season on each visit, even if dates have already
    // been set.
    Kalender2->setDatum(PTermine.saisonBeginn());
    // Selecting an entry by code does not emit activated, so the handler is called directly to
    // bring the schema and its label to entry 0.
    if (m_pokalTerminSeite.schemataLaden()) cmbZeit2Change(0);
    PTerminListeAnzeigen();
}

void TfrmErstStart::PTerminListeAnzeigen(int auswahl) {
    // This and the short slots below only pass the call on to m_pokalTerminSeite. They may run
    // only after pokalTerminSeiteBauen has connected it to its controls.
    m_pokalTerminSeite.listeZeigen(auswahl);
}

void TfrmErstStart::AnstossGrid2Anzeigen() {
    m_pokalTerminSeite.gridZeigen();
}

void TfrmErstStart::cmbZeit2Change(int index) {
    // If the schema is refused, the label keeps naming the previous one.
    if (!m_pokalTerminSeite.schemaWaehlen(index)) return;
    // Entry 0 stands for no kick-off times, so schema(index) is asked only for entries above 0.
    lblSchema2->setText(index > 0
                            ? QStringLiteral("Anstoßzeiten:  ") + m_pokalTerminSeite.schema(index).Bezeichnung
                            : kKeineZeiten);
}

void TfrmErstStart::Kalender2Click(const QDate& datum) {
    m_pokalTerminSeite.kalenderGeklickt(datum);
}

void TfrmErstStart::PTerminListeClick(int index) {
    m_pokalTerminSeite.zeileGeklickt(index);
}

void TfrmErstStart::PTerminListeDblClick(int index) {
    m_pokalTerminSeite.zeileDoppelt(index);
}

void TfrmErstStart::btnStaffeltermineClick() {
    // The lines are "number;name" as in btnStaffelClick. Here an empty result brings no message:
    // the panel opens with an empty list, and choosing then does nothing.
    lstStaffeltermineWahl->clearItems();
    db::Table t(SpielplanVerz, QStringLiteral("PlanID"));
    t.setFilter({{QStringLiteral("Spielzeit"), db::Filter::Eq, ErstSpielzeit}});
    t.open();
    for (t.first(); !t.eof(); t.next())
        lstStaffeltermineWahl->addItem(QString::number(t.asInt(QStringLiteral("IDNr"))) + QLatin1Char(';') +
                                       t.asString(QStringLiteral("Bezeichnung")));
    if (lstStaffeltermineWahl->count() > 0) lstStaffeltermineWahl->setItemIndex(0);
    // Both panels float over the same page, so the one for kick-off times is closed before this
    // one appears.
    PnlAnstoss2->hide();
    PnlStaffeltermineWahl->raise();
    PnlStaffeltermineWahl->show();
}

void TfrmErstStart::btnStaffeltermineAuswaehlenClick() {
    const int i = lstStaffeltermineWahl->itemIndex();
    if (i < 0) return;
    // The league's dates are shown for comparison. They fill only lstStaffeltermine; the cup's own
    // dates in PTermine are not changed.
    lblStaffel2->setText(lstStaffeltermineWahl->part(i, 1));
    lstStaffeltermine->clearItems();
    db::Table t(SpielplanVerz, QStringLiteral("Termine"));
    t.setFilter({{QStringLiteral("PlanID"), db::Filter::Eq, lstStaffeltermineWahl->part(i, 0).toInt()}});
    t.open();
    for (t.first(); !t.eof(); t.next()) {
        // A match day without a valid date keeps its line and gets an empty date column, for
        // example "3. Spieltag;".
        const QDate d = t.asDate(QStringLiteral("Datum"));
        lstStaffeltermine->addItem(t.asString(QStringLiteral("Bezeichnung")) + QLatin1Char(';') +
                                   (d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
    }
    PnlStaffeltermineWahl->hide();
}

void TfrmErstStart::btnPokalSpeichernSeiteClick() {
    // The bar is emptied so that the page does not open with the progress of an earlier save.
    // Nothing is stored yet.
    wizard::balkenLeeren({ProgressBar3});
    PageControl1->setCurrentWidget(TabSheet11);
}

// ---- Saving -----------------------------------------------------------------------------------

void TfrmErstStart::btnPokalSpeichernClick() {
    // Everything the plan needs is gathered in one local object first, and PokalSpeichern works
    // from that alone.
    PokalDaten d;
    d.Bezeichnung = EdBezeichnung->text();
    d.Spielzeit = ErstSpielzeit;
    // toInt() gives 0 for an empty or non-numeric field.
    d.Spieldauer = Edit1->text().toInt();
    d.Runden = PokalRunden;
    d.Teilnehmer = Teilnehmer.eintraege();
    // The dates are matched to the rounds once more for the saved data; PTermine itself is not
    // changed.
    d.Termine = PokalTermineAbgleichen(PTermine.zeilen(), PokalRunden);
    // Progress is counted in games. For 12 clubs with rounds of 4, 4, 2 and 1 games the bar runs
    // to 11.
    int gesamt = 0;
    for (const PokalRunde& r : d.Runden)
        gesamt += r.spiele;
    // A QProgressBar with the range 0 to 0 shows an endless busy display, so the maximum is at
    // least 1 even without games.
    ProgressBar3->setRange(0, qMax(1, gesamt));
    {
        // The inner block ends the hourglass before the message below opens, so the user does not
        // answer it with a waiting cursor.
        ui::Hourglass sanduhr;
        gesperrtSchreiben([&] {
            PokalSpeichern(d, [this](int spiele) {
                // QProgressBar ignores a value outside its range, so a higher count is capped to
                // leave the bar full.
                ProgressBar3->setValue(qMin(spiele, ProgressBar3->maximum()));
                // The save runs in the GUI thread; without handling events here the bar would not
                // be repainted until the end.
                QCoreApplication::processEvents();
            });
        });
    }
    ui::ask(QStringLiteral("Der Pokal-Spielplan wurde gespeichert !"), QStringLiteral("Spielplan speichern"),
            ui::Icon::Information, ui::Ok);
    PokalNeuBeginnen();
}

void TfrmErstStart::PokalNeuBeginnen() {
    // The data is emptied before each list is redrawn, because the display methods read it. The
    // same order holds for the participants and rounds below.
    PTermine.leeren();
    PTerminListeAnzeigen();
    lstStaffeltermine->clearItems();
    VPokalListe->clearItems();
    Teilnehmer.leeren();
    TeilnehmerAnzeigen();
    PokalRunden.clear();
    // PokalRunden must already be empty: with rounds left, RundenAnzeigen would turn -1 into 0 and
    // select the first one.
    RundenAnzeigen(-1);
    lblStaffel2->setText(kKeineStaffel);
    lblSchema2->setText(kKeineZeiten);
    RadioButton1->setChecked(true);
    LigaPokalWaehlen(true); // the league's mode and the kind "Standard"
    cmbPktWertung->setCurrentIndex(0);
    cmbTorWertung->setCurrentIndex(0);
    cmbSpielzeit->setCurrentIndex(1);
    EdBezeichnung->clear();
    ErstBezeichnung.clear();
    btnOK1->setEnabled(false);
    ErstVereinListe.clear();
    // The reset covers the whole wizard, so the league's date list loses its schema along with the
    // cup's.
    Termine.keinSchema();
    PTermine.keinSchema();
    // setCurrentIndex does not emit activated, so cmbZeit2Change does not run. Its effects are
    // produced by hand: the label was set above, keinSchema() has cleared the schema, and the grid
    // is redrawn next. The box may still be empty if the dates page was never opened.
    if (cmbZeit2->count() > 0) cmbZeit2->setCurrentIndex(0);
    AnstossGrid2Anzeigen();
    btnLigaBearbeiten->setEnabled(true);
    Gespeichert = true;
    // The first page is shown last, when the fields and lists have been reset.
    PageControl1->setCurrentWidget(TabSheet1);
}
