/*
 * Lets the user choose what to print of which leagues and for which match days or dates, and hands
 * the choices to ergdruck::Drucken as one Optionen value. FormCreate sets the starting state
 * before any signal is connected; afterwards the handlers keep the boxes in step with the radio
 * groups. The leagues selected in StaffelListe drive the day and date boxes through
 * TerminListeFuellen. While code changes that selection, m_fuellen mutes its handler. Only the
 * check boxes for result and table details are saved as settings.
 */
#include "results/views/results_print_window.h"

#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "platform/ui/prompt.h"
#include "platform/ui/ui.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/list_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr auto knopf = &ui::namedButton;

QComboBox* liste(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(100);
    return c;
}

// An empty box gets -1, Qt's index for no selection.
void ersterEintrag(QComboBox* c) {
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

} // namespace

TErgTabDruck::TErgTabDruck(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("ErgTabDruck"));
    setWindowTitle(QStringLiteral("Ergebnisse und Tabellen drucken"));
    setMinimumSize(700, 520);
    setHilfeKontext(this, 38);

    AusgabeCheck = new widgets::RadioGroup(
        QStringLiteral("Ausgabe"),
        {QStringLiteral("Ergebnisse und Tabellen"), QStringLiteral("Ergebnisse"), QStringLiteral("Tabellen")},
        this);
    AusgabeCheck->setObjectName(QStringLiteral("AusgabeCheck"));
    ErgCheck = new widgets::CheckGroup(
        QStringLiteral("Ergebnisse mit:"),
        {QStringLiteral("Datum, Zeit"), QStringLiteral("Halbzeitergebnisse"), QStringLiteral("Spielnummer")},
        this);
    ErgCheck->setObjectName(QStringLiteral("ErgCheck"));
    TabCheck = new widgets::CheckGroup(QStringLiteral("Tabellen mit:"),
                                       {QStringLiteral("Plazierung des Vorspieltags"),
                                        QStringLiteral("G - U - V"), QStringLiteral("Tordifferenz")},
                                       this);
    TabCheck->setObjectName(QStringLiteral("TabCheck"));

    auto* mark = new QGroupBox(QStringLiteral("Markierungen"), this);
    auto* ml = new QVBoxLayout(mark);
    FarbCheck = new QCheckBox(QStringLiteral("eigener Verein"), mark);
    FarbCheck->setObjectName(QStringLiteral("FarbCheck"));
    chkAufAb = new QCheckBox(QStringLiteral("Aufsteiger, Absteiger, Relegation"), mark);
    chkAufAb->setObjectName(QStringLiteral("chkAufAb"));
    FarbCheck->setChecked(true);
    chkAufAb->setChecked(true);
    ml->addWidget(FarbCheck);
    ml->addWidget(chkAufAb);

    grpAuswahl = new QGroupBox(QStringLiteral("Auswahl"), this);
    auto* al = new QVBoxLayout(grpAuswahl);
    StaffelCheck = new widgets::RadioGroup(
        QStringLiteral("Staffel"), {QStringLiteral("geladene Liga"), QStringLiteral("ausgewählte Liga")},
        grpAuswahl);
    StaffelCheck->setObjectName(QStringLiteral("StaffelCheck"));
    StaffelCheck->setColumns(2);
    auto* saison = new QHBoxLayout;
    ComboBox1 = liste(QStringLiteral("ComboBox1"), grpAuswahl);
    auto* lblSaison = new QLabel(QStringLiteral("Spielzeit"), grpAuswahl);
    lblSaison->setBuddy(ComboBox1);
    saison->addWidget(lblSaison);
    saison->addWidget(ComboBox1, 1);
    StaffelListe = new widgets::ListBox(grpAuswahl);
    StaffelListe->setObjectName(QStringLiteral("StaffelListe"));
    // The second column is more than display: ausgewaehltePlaene reads the plan numbers back from
    // it.
    StaffelListe->setSections({{QStringLiteral("ausgewählte Liga"), 260}, {QStringLiteral("PlanID"), 50}});
    StaffelListe->setShowHeader(true);
    StaffelListe->setMultiSelect(true);
    StaffelListe->setMinimumHeight(120);
    al->addWidget(StaffelCheck);
    al->addLayout(saison);
    al->addWidget(StaffelListe, 1);

    grpBereich = new QGroupBox(QStringLiteral("Bereich"), this);
    auto* bl = new QGridLayout(grpBereich);
    BereichCheck = new widgets::RadioGroup(QString(),
                                           {QStringLiteral("letzter Erfassungsspieltag"),
                                            QStringLiteral("Spieltag"), QStringLiteral("Spieltagdatum")},
                                           grpBereich);
    BereichCheck->setObjectName(QStringLiteral("BereichCheck"));
    BereichCheck->setFlat(true);
    cmbSpTagVon = liste(QStringLiteral("cmbSpTagVon"), grpBereich);
    cmbSpTagBis = liste(QStringLiteral("cmbSpTagBis"), grpBereich);
    cmbTerminVon = liste(QStringLiteral("cmbTerminVon"), grpBereich);
    cmbTerminBis = liste(QStringLiteral("cmbTerminBis"), grpBereich);
    auto* boxen = new QGridLayout;
    boxen->addWidget(cmbSpTagVon, 0, 0);
    boxen->addWidget(new QLabel(QStringLiteral("bis"), grpBereich), 0, 1);
    boxen->addWidget(cmbSpTagBis, 0, 2);
    boxen->addWidget(cmbTerminVon, 1, 0);
    boxen->addWidget(new QLabel(QStringLiteral("bis"), grpBereich), 1, 1);
    boxen->addWidget(cmbTerminBis, 1, 2);
    bl->addWidget(BereichCheck, 0, 0, 1, 2);
    bl->addLayout(boxen, 1, 1);
    bl->setColumnMinimumWidth(0, 24);
    bl->setColumnStretch(1, 1);

    btnDruck = knopf(QStringLiteral("drucken"), QStringLiteral("btnDruck"), this);
    btnSpeichern = knopf(QStringLiteral("Einstellungen speichern"), QStringLiteral("btnSpeichern"), this);
    btnHilfe = knopf(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this);
    btnEnde = knopf(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this);

    auto* links = new QVBoxLayout;
    links->addWidget(AusgabeCheck);
    links->addWidget(ErgCheck);
    links->addWidget(TabCheck);
    links->addWidget(mark);
    links->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(grpAuswahl, 1);
    rechts->addWidget(grpBereich);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 2);
    oben->addLayout(rechts, 3);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btnDruck);
    knoepfe->addWidget(btnSpeichern);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnHilfe);
    knoepfe->addWidget(btnEnde);
    auto* l = new QVBoxLayout(this);
    l->addLayout(oben, 1);
    l->addLayout(knoepfe);

    // Runs before the connects below, so setting the radio groups and selecting the league does
    // not start any handler. FormCreate therefore has to call what it needs itself.
    FormCreate();

    connect(AusgabeCheck, &widgets::RadioGroup::changed, this, &TErgTabDruck::AusgabeCheckChange);
    connect(StaffelCheck, &widgets::RadioGroup::changed, this, &TErgTabDruck::StaffelChekChange);
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, &TErgTabDruck::ComboBox1Change);
    // Without the m_fuellen test, selecting rows in a loop would rerun the queries, and possibly
    // the warning about missing dates, for one row after another.
    connect(StaffelListe, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_fuellen) StaffelListeClick();
    });
    connect(BereichCheck, &widgets::RadioGroup::changed, this, &TErgTabDruck::BereichCheckChange);
    connect(btnDruck, &QPushButton::clicked, this, &TErgTabDruck::btnDruckClick);
    connect(btnSpeichern, &QPushButton::clicked, this, &TErgTabDruck::btnSpeichernClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TErgTabDruck::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TErgTabDruck::btnEndeClick);
}

// Box i becomes bit i: with the first and third boxes checked the result is 1 + 4 = 5. The order
// of the captions in the constructor thus fixes the meaning of the bits in Optionen and in the
// saved settings.
int TErgTabDruck::wert(const widgets::CheckGroup* g) {
    int v = 0;
    for (int i = 0; i < g->count(); ++i)
        if (g->isChecked(i)) v |= 1 << i;
    return v;
}

// The reverse of wert: 5 checks the first and third boxes and clears the second. Bits beyond the
// last box are ignored.
void TErgTabDruck::setWert(widgets::CheckGroup* g, int value) {
    for (int i = 0; i < g->count(); ++i)
        g->setChecked(i, value & (1 << i));
}

// Enables or disables the widget and shows the state by its background: the tooltip base colour
// when enabled, the button colour when not. Both come from the application palette, so repeated
// calls do not build on an earlier colour.
void TErgTabDruck::freigeben(QWidget* w, bool on) {
    w->setEnabled(on);
    const QPalette app = QApplication::palette();
    const QColor c = app.color(on ? QPalette::ToolTipBase : QPalette::Button);
    QPalette p = w->palette();
    // The colour is set for all three groups because a disabled widget paints from the Disabled
    // group and one in a background window from Inactive.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, c);
        p.setColor(g, QPalette::Button, c);
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Offers days 1 to bis and preselects the whole range: 5 gives "1" to "5" with 1 and 5 chosen.
// With 0 both boxes stay empty, which optionen() reads as 0.
void TErgTabDruck::spieltageFuellen(int bis) {
    cmbSpTagVon->clear();
    cmbSpTagBis->clear();
    for (int i = 1; i <= bis; ++i) {
        cmbSpTagVon->addItem(QString::number(i));
        cmbSpTagBis->addItem(QString::number(i));
    }
    ersterEintrag(cmbSpTagVon);
    cmbSpTagBis->setCurrentIndex(cmbSpTagBis->count() - 1);
}

void TErgTabDruck::FormCreate() {
    // Lives until the function ends, so the busy cursor covers all the queries below.
    ui::Hourglass busy;
    AusgabeCheck->setItemIndex(0);
    setWert(ErgCheck, ErgTabErgCheck);
    setWert(TabCheck, ErgTabTabCheck);
    StaffelCheck->setItemIndex(0);
    BereichCheck->setItemIndex(0);

    const QStringList saisons = planlisten::Spielzeiten(planlisten::Plaene::NurLigen);
    ComboBox1->addItems(saisons);
    const int akt = saisons.indexOf(AktSpielzeit);
    // If the current season is not in the list the first one is shown; with no seasons at all
    // nothing is selected.
    ComboBox1->setCurrentIndex(akt >= 0 ? akt : (saisons.isEmpty() ? -1 : 0));
    // Season and leagues are locked because the group starts on the loaded league;
    // StaffelChekChange unlocks them.
    freigeben(ComboBox1, false);
    freigeben(StaffelListe, false);

    // Must come before TerminListeFuellen, which works from the leagues selected here.
    StaffelListeFuellen(AktSpielzeit);

    // Both values are kept for the life of the window; StaffelChekChange refills the day boxes
    // from them without a new query.
    m_maxSpieltagGesamt = ergdruck::MaxSpieltagGesamt();
    m_letzterSpieltagGeladen = ergdruck::LetzterSpieltagGespielt(AktPlanID);
    // TerminListeFuellen replaces this caption as soon as a league is selected, so it stays only
    // when the loaded league is not in the list.
    BereichCheck->button(0)->setText(QStringLiteral("letzter Erfassungsspieltag der geladenen Staffel  (") +
                                     QString::number(m_letzterSpieltagGeladen) + QStringLiteral(")"));
    spieltageFuellen(m_letzterSpieltagGeladen);
    for (QComboBox* c : {cmbSpTagVon, cmbSpTagBis, cmbTerminVon, cmbTerminBis})
        freigeben(c, false);

    FarbCheck->setChecked(true);
    TerminListeFuellen();
    m_druckAusgabe = 2;
}

// Lists the leagues of the season and selects those named like the loaded one. The handler is
// muted meanwhile, so the day and date boxes are not refreshed; a caller that needs this calls
// TerminListeFuellen afterwards, as FormCreate does.
void TErgTabDruck::StaffelListeFuellen(const QString& spielzeit) {
    m_fuellen = true;
    StaffelListe->clearItems();
    const QList<ergdruck::Staffel> staffeln = ergdruck::Staffeln(spielzeit);
    for (int i = 0; i < staffeln.size(); ++i) {
        // The leading ";" leaves the first column empty and puts the plan number in the second.
        // The name is set separately, so a semicolon in it can't shift the columns.
        StaffelListe->addItem(QStringLiteral(";") + QString::number(staffeln[i].planId));
        StaffelListe->setPart(i, 0, staffeln[i].name);
    }
    for (int i = 0; i < staffeln.size(); ++i)
        if (staffeln[i].name == AktStaffelname) StaffelListe->setSelected(i, true);
    m_fuellen = false;
}

QList<int> TErgTabDruck::ausgewaehltePlaene() const {
    QList<int> out;
    for (int i : StaffelListe->selectedItemIndexes())
        out << StaffelListe->part(i, 1).toInt();
    return out;
}

// Rebuilds the day and date boxes for the selected leagues. With none selected the four boxes end
// up empty and the caption of the first range choice stays as it was.
void TErgTabDruck::TerminListeFuellen() {
    const QList<int> plaene = ausgewaehltePlaene();
    for (QComboBox* c : {cmbSpTagVon, cmbSpTagBis, cmbTerminVon, cmbTerminBis})
        c->clear();
    if (!plaene.isEmpty()) {
        spieltageFuellen(ergdruck::MaxSpieltag(plaene));
        const std::optional<int> letzter = ergdruck::LetzterErgSpieltag(plaene);
        // Without a counted game the brackets stay empty.
        BereichCheck->button(0)->setText(QStringLiteral("letzter Erfassungsspieltag (") +
                                         (letzter ? QString::number(*letzter) : QString()) +
                                         QStringLiteral(")"));
        const ergdruck::Termine t = ergdruck::TermineDerPlaene(plaene);
        // Also appears when the leagues have no dates at all. It is only a warning: dates that do
        // exist are still offered below.
        if (t.ersterLeer)
            ui::ask(QStringLiteral(
                        "Es wurden nicht für alle Spieltage Spieltagtermine erfaßt.\nEine Auswahl nach "
                        "Spieltagterminen kann eine fehlerhafte Druckausgabe zur Folge haben.\n\n"
                        "Erfassen Sie im Programmteil SPIELPLAN BEARBEITEN für jeden Spieltag einen "
                        "Termin !!!"),
                    QStringLiteral("Ergebnisse / Tabellen drucken"), ui::Icon::Warning);
        for (const QDate& d : t.daten) {
            // ergdruck::Auswahl parses this text again with the same pattern. A different format
            // here would make the dates invalid there and silently drop them from the selection.
            const QString s = d.toString(QStringLiteral("dd.MM.yyyy"));
            cmbTerminVon->addItem(s);
            cmbTerminBis->addItem(s);
        }
    }
    // Both date boxes start on the earliest date, unlike the match days, where the end starts on
    // the last one.
    ersterEintrag(cmbTerminVon);
    ersterEintrag(cmbTerminBis);
}

// Enables only the detail boxes that matter for the chosen output. Disabled boxes keep their
// checks, and optionen() still reads them.
void TErgTabDruck::AusgabeCheckChange() {
    switch (AusgabeCheck->itemIndex()) {
    case 1:
        m_druckAusgabe = 0;
        ErgCheck->setEnabled(true);
        TabCheck->setEnabled(false);
        break;
    case 2:
        m_druckAusgabe = 1;
        ErgCheck->setEnabled(false);
        TabCheck->setEnabled(true);
        break;
    default:
        m_druckAusgabe = 2;
        ErgCheck->setEnabled(true);
        TabCheck->setEnabled(true);
        break;
    }
}

// Switches between the loaded league and a free choice. The free choice offers days up to the
// largest of any plan and unlocks season and leagues; going back discards the user's selection and
// restores the loaded season and league.
void TErgTabDruck::StaffelChekChange() {
    if (StaffelCheck->itemIndex() == 1) {
        spieltageFuellen(m_maxSpieltagGesamt);
        freigeben(ComboBox1, true);
        freigeben(StaffelListe, true);
        // An existing selection is kept. If there is none, all leagues are selected, since Drucken
        // refuses to run without one; the guard keeps the handler from running for each row.
        if (StaffelListe->selectedItemIndexes().isEmpty()) {
            m_fuellen = true;
            for (int i = 0; i < StaffelListe->count(); ++i)
                StaffelListe->setSelected(i, true);
            m_fuellen = false;
        }
    } else {
        spieltageFuellen(m_letzterSpieltagGeladen);
        StaffelListeFuellen(AktSpielzeit);
        // findText gives -1 for a season that is not listed, which leaves the box without a
        // selection.
        ComboBox1->setCurrentIndex(ComboBox1->findText(AktSpielzeit));
        freigeben(ComboBox1, false);
        freigeben(StaffelListe, false);
    }
}

void TErgTabDruck::ComboBox1Change() {
    StaffelListeFuellen(ComboBox1->currentText());
}

void TErgTabDruck::StaffelListeClick() {
    TerminListeFuellen();
}

// Unlocks only the pair of boxes that belongs to the chosen kind of range.
void TErgTabDruck::BereichCheckChange() {
    switch (BereichCheck->itemIndex()) {
    case 0:
        // The last match day is that of the loaded league, so this choice goes back to it. If the
        // group already stands there, setting the index would bring no change to react to, so the
        // handler is called directly.
        if (StaffelCheck->itemIndex() == 0)
            StaffelChekChange();
        else
            StaffelCheck->setItemIndex(0); // its change handler runs
        for (QComboBox* c : {cmbSpTagVon, cmbSpTagBis, cmbTerminVon, cmbTerminBis})
            freigeben(c, false);
        break;
    case 1:
        freigeben(cmbSpTagVon, true);
        freigeben(cmbSpTagBis, true);
        freigeben(cmbTerminVon, false);
        freigeben(cmbTerminBis, false);
        break;
    case 2:
        freigeben(cmbSpTagVon, false);
        freigeben(cmbSpTagBis, false);
        freigeben(cmbTerminVon, true);
        freigeben(cmbTerminBis, true);
        break;
    default:
        break;
    }
}

// Takes a snapshot of the dialog for one print run. A radio group without a choice reports -1,
// which qMax turns into the first entry.
ergdruck::Optionen TErgTabDruck::optionen() const {
    ergdruck::Optionen o;
    o.ausgabe = qMax(0, AusgabeCheck->itemIndex());
    o.ergCheck = wert(ErgCheck);
    o.tabCheck = wert(TabCheck);
    o.geladeneLiga = StaffelCheck->itemIndex() != 1;
    o.plaene = ausgewaehltePlaene();
    o.bereich = qMax(0, BereichCheck->itemIndex());
    o.letzterSpieltagGeladen = m_letzterSpieltagGeladen;
    // Empty text converts to 0. All ranges are filled in whatever the kind chosen;
    // ergdruck::Auswahl uses only the one that bereich names.
    o.vonTag = cmbSpTagVon->currentText().toInt();
    o.bisTag = cmbSpTagBis->currentText().toInt();
    o.vonDatum = cmbTerminVon->currentText();
    o.bisDatum = cmbTerminBis->currentText();
    o.farbe = FarbCheck->isChecked();
    o.aufAb = chkAufAb->isChecked();
    return o;
}

void TErgTabDruck::btnDruckClick() {
    ergdruck::Drucken(ui::asker(), optionen());
}

// Stores the two bit values in the globals that FormCreate reads on the next opening, then writes
// the settings. With three boxes in each group a value is at most 7, so it fits a byte.
void TErgTabDruck::btnSpeichernClick() {
    ErgTabErgCheck = SettingByte(wert(ErgCheck));
    ErgTabTabCheck = SettingByte(wert(TabCheck));
    IniSpeichern();
}

void TErgTabDruck::btnHilfeClick() {
    HilfeAnzeigen(38);
}

void TErgTabDruck::btnEndeClick() {
    close();
}
