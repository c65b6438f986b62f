/*
 * Collects the options for printing the fixture list of the current plan and passes them to
 * spielplandruck::Drucken. The constructor builds the controls, lets FormCreate load them and only
 * then connects the signals. Most choices go into the PlanDruck globals as soon as they change,
 * and "speichern" hands them on through IniSpeichern; the end text belongs to the plan in the
 * database and is watched by m_offen until it is stored. The sort order governs the range
 * controls: orders 0 and 1 allow a range of match days, orders 2 and 3 a range of dates.
 */
#include "schedule/fixtureprint_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "platform/db/table_files.h"
#include "platform/ui/buttons.h"
#include "platform/ui/ui.h"
#include "platform/widgets/field_binder.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/list_box.h"
#include "schedule/fixtureprint_logic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The position of an entry is the sort number that SpielplanDruckVorbereiten receives, so the
// order must not change. The two entries that work without match-day dates stand first, because
// FormCreate cuts the list to them with mid(0, 2).
const QStringList kSortierung{QStringLiteral("Spieltag / Spiele wie erfasst"),
                              QStringLiteral("Spieltag / Spiele nach Datum und Zeit"),
                              QStringLiteral("Spieltagdatum / Spiele wie erfasst"),
                              QStringLiteral("Spieltagdatum / Spiele nach Datum und Zeit")};

} // namespace

TDruck::TDruck(QWidget* parent) : ui::Window(parent) {
    setHilfeKontext(this, 26);
    setObjectName(QStringLiteral("Druck"));
    setWindowTitle(QStringLiteral("ZELTRA 6 - Spielplan drucken"));
    setMinimumSize(650, 552);
    resize(800, 680); // room for every caption; the minimum stays usable

    auto* l = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    lblStaffel = new QLabel(this);
    lblStaffel->setObjectName(QStringLiteral("lblStaffel"));
    QFont fett = lblStaffel->font();
    fett.setBold(true);
    lblStaffel->setFont(fett);
    btnSpeichern = ui::namedButton(QStringLiteral("speichern"), QStringLiteral("btnSpeichern"), this,
                                   ui::ButtonExtras().withHint(QStringLiteral("Einstellungen speichern")));
    btnDruck = ui::namedButton(QStringLiteral("drucken"), QStringLiteral("btnDruck"), this,
                               ui::ButtonExtras().withHint(QStringLiteral("Spielplan drucken")));
    btnHilfe = ui::namedButton(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this,
                               ui::ButtonExtras().withHint(QStringLiteral("Hilfe")));
    btnEnde = ui::namedButton(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this,
                              ui::ButtonExtras().withHint(QStringLiteral("beenden")));
    bar->addWidget(lblStaffel, 1);
    bar->addWidget(btnSpeichern);
    bar->addWidget(btnDruck);
    bar->addWidget(btnHilfe);
    bar->addWidget(btnEnde);
    l->addLayout(bar);

    auto* raster = new QGridLayout;
    chkSortierung = new widgets::RadioGroup(QStringLiteral("Sortierung"), kSortierung, this);
    chkSortierung->setObjectName(QStringLiteral("chkSortierung"));
    // The index goes to the print as datumZeit, where 1 means without date and time, so the order
    // of the entries matters.
    chkDatumZeit = new widgets::RadioGroup(
        QStringLiteral("Datum / Zeit"),
        {QStringLiteral("mit Datum und Zeit"), QStringLiteral("ohne Datum und Zeit")}, this);
    chkDatumZeit->setObjectName(QStringLiteral("chkDatumZeit"));
    // The index is passed on as schiriPlatz: 0 neither, 1 both, 2 referees, 3 grounds. Zeile and
    // the formula "SRAnzeige" depend on these numbers.
    chkSchiriPlatz = new widgets::RadioGroup(
        QStringLiteral("Schiedsrichter / Plätze"),
        {QStringLiteral("ohne Schiedsrichter / Plätze"), QStringLiteral("mit Schiedsrichtern und Plätzen"),
         QStringLiteral("mit Schiedsrichtern"), QStringLiteral("mit Plätzen")},
        this);
    chkSchiriPlatz->setObjectName(QStringLiteral("chkSchiriPlatz"));
    UmbruchCheck =
        new QCheckBox(QStringLiteral("unterschiedliche Termine innerhalb eines Spieltags trennen"), this);
    UmbruchCheck->setObjectName(QStringLiteral("UmbruchCheck"));
    chkAusgVerl =
        new QCheckBox(QStringLiteral("ausgefallene / verlegte Spiele chronologisch einfügen"), this);
    chkAusgVerl->setObjectName(QStringLiteral("chkAusgVerl"));

    auto* tage = new QGroupBox(QStringLiteral("Spieltage drucken"), this);
    auto* tl = new QGridLayout(tage);
    // The three range buttons share the parent `tage`, so Qt keeps them exclusive; checking one
    // from code unchecks the other two.
    AlleTageCheck = new QRadioButton(QStringLiteral("alle"), tage);
    AlleTageCheck->setObjectName(QStringLiteral("AlleTageCheck"));
    BereichCheck = new QRadioButton(QStringLiteral("Bereich Spieltage"), tage);
    BereichCheck->setObjectName(QStringLiteral("BereichCheck"));
    SpieltagdatumCheck = new QRadioButton(QStringLiteral("Bereich Spieltagdatum"), tage);
    SpieltagdatumCheck->setObjectName(QStringLiteral("SpieltagdatumCheck"));
    cmbVon = new QComboBox(tage);
    cmbVon->setObjectName(QStringLiteral("cmbVon"));
    cmbBis = new QComboBox(tage);
    cmbBis->setObjectName(QStringLiteral("cmbBis"));
    cmbDatumVon = new QComboBox(tage);
    cmbDatumVon->setObjectName(QStringLiteral("cmbDatumVon"));
    cmbDatumBis = new QComboBox(tage);
    cmbDatumBis->setObjectName(QStringLiteral("cmbDatumBis"));
    // Each range button on its own line, its boxes on the line below, so long captions fit.
    tl->addWidget(AlleTageCheck, 0, 0, 1, 4, Qt::AlignLeft);
    tl->addWidget(BereichCheck, 1, 0, 1, 4, Qt::AlignLeft);
    tl->addWidget(new QLabel(QStringLiteral("von"), tage), 2, 0, Qt::AlignRight);
    tl->addWidget(cmbVon, 2, 1);
    tl->addWidget(new QLabel(QStringLiteral("bis"), tage), 2, 2, Qt::AlignRight);
    tl->addWidget(cmbBis, 2, 3);
    tl->addWidget(SpieltagdatumCheck, 3, 0, 1, 4, Qt::AlignLeft);
    tl->addWidget(new QLabel(QStringLiteral("von"), tage), 4, 0, Qt::AlignRight);
    tl->addWidget(cmbDatumVon, 4, 1);
    tl->addWidget(new QLabel(QStringLiteral("bis"), tage), 4, 2, Qt::AlignRight);
    tl->addWidget(cmbDatumBis, 4, 3);
    tl->setColumnStretch(1, 1);
    tl->setColumnStretch(3, 1);

    auto* weitere = new QGroupBox(QStringLiteral("weitere Einstellungen"), this);
    auto* wl = new QVBoxLayout(weitere);
    StrichCheck = new QCheckBox(QStringLiteral("\"__ : __\" für Ergebniseintrag"), weitere);
    StrichCheck->setObjectName(QStringLiteral("StrichCheck"));
    BStricheCheck =
        new QCheckBox(QStringLiteral("Bindestriche zwischen Vereinsnamen untereinander"), weitere);
    BStricheCheck->setObjectName(QStringLiteral("BStricheCheck"));
    wl->addWidget(StrichCheck);
    wl->addWidget(BStricheCheck);

    auto* mark = new QGroupBox(QStringLiteral("Verein markieren"), this);
    auto* ml = new QVBoxLayout(mark);
    VereinsListe = new widgets::ListBox(mark);
    VereinsListe->setObjectName(QStringLiteral("VereinsListe"));
    // The two number sections have width 0. The marked club is later found by its row in
    // m_vereine, not by reading these numbers back.
    VereinsListe->setSections(
        {{QStringLiteral("Verein"), 240}, {QStringLiteral("StaffNr"), 0}, {QStringLiteral("StammNr"), 0}});
    VereinsListe->setShowHeader(false);
    // The list's row lines would hide the selection otherwise.
    VereinsListe->setStyleSheet(
        QStringLiteral("QTreeView::item { border-bottom: 1px solid #d0d0d0; } "
                       "QTreeView::item:selected { background: #3070c0; color: white; }"));
    ml->addWidget(VereinsListe);

    auto* ende = new QGroupBox(QStringLiteral("Text am Ende des Ausdrucks"), this);
    auto* el = new QVBoxLayout(ende);
    Memo1 = new QPlainTextEdit(ende);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Ties the length of the input to the column the text is stored in.
    widgets::limitToField(Memo1, SpielplanVerz, QStringLiteral("PlanID"), QStringLiteral("EndeText"));
    Memo1->setMaximumHeight(64);
    btnEndeTextSpeichern =
        ui::namedButton(QStringLiteral("speichern"), QStringLiteral("btnEndeTextSpeichern"), ende,
                        ui::ButtonExtras().withHint(QString()));
    btnTextLoeschen = ui::namedButton(QStringLiteral("löschen"), QStringLiteral("btnTextLoeschen"), ende,
                                      ui::ButtonExtras().withHint(QString()));
    auto* eb = new QHBoxLayout;
    eb->addStretch(1);
    eb->addWidget(btnEndeTextSpeichern);
    eb->addWidget(btnTextLoeschen);
    el->addWidget(Memo1);
    el->addLayout(eb);

    auto* links = new QVBoxLayout;
    links->addWidget(chkSortierung);
    links->addWidget(chkDatumZeit);
    links->addWidget(chkSchiriPlatz);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(tage);
    rechts->addWidget(weitere);
    links->addStretch(1);
    rechts->addWidget(mark, 1);
    raster->addLayout(links, 0, 0);
    raster->addLayout(rechts, 0, 1);
    raster->setColumnStretch(0, 1);
    raster->setColumnStretch(1, 1);
    l->addLayout(raster, 1);
    l->addWidget(UmbruchCheck);
    l->addWidget(chkAusgVerl);
    l->addWidget(ende);

    // Has to come before the connects: the values set while loading must not reach the slots,
    // which would write settings and reset the ranges.
    FormCreate();

    connect(chkSortierung, &widgets::RadioGroup::changed, this, &TDruck::chkSortierungChange);
    connect(chkDatumZeit, &widgets::RadioGroup::changed, this, &TDruck::chkDatumZeitChange);
    connect(UmbruchCheck, &QCheckBox::toggled, this, &TDruck::UmbruchCheckChange);
    connect(chkAusgVerl, &QCheckBox::toggled, this, &TDruck::chkAusgVerlChange);
    connect(StrichCheck, &QCheckBox::clicked, this, &TDruck::StrichCheckClick);
    connect(BStricheCheck, &QCheckBox::clicked, this, &TDruck::BStricheCheckClick);
    // clicked reports only the user's action, not setChecked. That is why chkSortierungChange and
    // cmbVonChange call AlleTageCheckClick themselves after checking a button.
    for (QRadioButton* b : {AlleTageCheck, BereichCheck, SpieltagdatumCheck})
        connect(b, &QRadioButton::clicked, this, &TDruck::AlleTageCheckClick);
    // Both boxes share one slot. activated fires only for a choice by the user, so the slot can
    // correct the other box without calling itself again.
    connect(cmbVon, qOverload<int>(&QComboBox::activated), this, &TDruck::cmbVonChange);
    connect(cmbBis, qOverload<int>(&QComboBox::activated), this, &TDruck::cmbVonChange);
    connect(cmbDatumVon, qOverload<int>(&QComboBox::activated), this, &TDruck::cmbDatumBisCloseUp);
    connect(cmbDatumBis, qOverload<int>(&QComboBox::activated), this, &TDruck::cmbDatumBisCloseUp);
    connect(btnDruck, &QPushButton::clicked, this, &TDruck::btnDruckClick);
    connect(btnSpeichern, &QPushButton::clicked, this, &TDruck::btnSpeichernClick);
    connect(btnEndeTextSpeichern, &QPushButton::clicked, this, &TDruck::btnEndeTextSpeichernClick);
    connect(btnTextLoeschen, &QPushButton::clicked, this, &TDruck::btnTextLoeschenClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TDruck::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TDruck::btnEndeClick);
    m_offen.setQuestion(
        ui::PendingEdits::unsaved(QStringLiteral("Die Änderungen am Text am Ende des Ausdrucks")),
        QStringLiteral("Spielplan drucken"));
    m_offen.watchTexts({Memo1});
    m_offen.answerSaveOf(this);
    // Saving from the question takes the same path as the button, and true reports that the text
    // was stored.
    m_offen.setStore([this] {
        btnEndeTextSpeichernClick();
        return true;
    });
}

// The check for missing dates comes first, because it decides which sort orders exist and may
// reset PlanDruckSort, which the lines below read several times.
void TDruck::FormCreate() {
    ui::Hourglass busy;
    // While this is true, the change slots that test it return without touching the settings.
    m_laden = true;
    if (db::tableExists(TempVerz, QStringLiteral("Temp.DB")))
        db::deleteTable(TempVerz, QStringLiteral("Temp.DB"));
    m_datenKomplett = true;
    if (!spielplandruck::TermineKomplett(AktPlanID)) {
        ui::ask(QStringLiteral(
                    "Es wurde nicht für alle Spieltage ein Spieltagdatum erfasst.\n\nEine Sortierung nach "
                    "Spieltagdatum ist nicht möglich.\nAusgefallene und verlegte Spiele können nicht "
                    "chronologisch eingefügt werden.\nEine Auswahl \"Bereich Spieltagdatum von.. bis..\" "
                    "ist nicht möglich."),
                QStringLiteral("Spielplan drucken"), ui::Icon::Warning);
        m_datenKomplett = false;
        chkSortierung->setItems(kSortierung.mid(0, 2));
        // A stored order of 2 or 3 has no entry in the shortened list. The global itself is
        // changed, so a later "speichern" works with 0 too.
        if (PlanDruckSort > 1) PlanDruckSort = 0;
        chkAusgVerl->setChecked(false);
        chkAusgVerl->setEnabled(false);
        AlleTageCheck->setChecked(true);
        SpieltagdatumCheck->setEnabled(false);
        cmbDatumVon->setEnabled(false);
        cmbDatumBis->setEnabled(false);
    }
    // More than two entries means that the list was not shortened, so every match day has a date.
    // Both boxes get the same entries, which lets cmbDatumBisCloseUp carry an index from one to
    // the other.
    if (chkSortierung->count() > 2) {
        for (const QDate& d : spielplandruck::Spieltagdaten(AktPlanID)) {
            const QString s = d.toString(QStringLiteral("dd.MM.yyyy"));
            cmbDatumVon->addItem(s);
            cmbDatumBis->addItem(s);
        }
        cmbDatumVon->setCurrentIndex(cmbDatumVon->count() > 0 ? 0 : -1);
        cmbDatumBis->setCurrentIndex(cmbDatumBis->count() > 0 ? 0 : -1);
    }
    Memo1->setPlainText(spielplandruck::EndeText(AktPlanID));
    m_offen.shown();

    AlleTageCheck->setChecked(true);
    chkSortierung->setItemIndex(PlanDruckSort);
    chkDatumZeit->setItemIndex(PlanDruckDatum);
    // With dates missing, only the box is shown unticked; PlanDruckChrono keeps its value and
    // applies again to a plan with complete dates.
    chkAusgVerl->setChecked(m_datenKomplett && PlanDruckChrono);
    UmbruchCheck->setChecked(PlanDruckUmbruch);
    // Separating by date makes sense only where the games of a match day are sorted by date, and
    // that is the case in orders 1 and 3.
    UmbruchCheck->setEnabled(PlanDruckSort == 1 || PlanDruckSort == 3);
    // These two settings are stored the other way round: 0 means ticked, 1 means not ticked.
    // StrichCheckClick and BStricheCheckClick write them in the same sense.
    StrichCheck->setChecked(PlanDruckStrich == 0);
    BStricheCheck->setChecked(PlanDruckBStriche == 0);
    // This choice has no stored setting here and starts at "ohne" each time.
    chkSchiriPlatz->setItemIndex(0);

    bereicheFreigeben(PlanDruckSort);
    if (PlanDruckSort > 1) SpieltagdatumCheck->setChecked(true);

    lblStaffel->setText(AktStaffelname + QStringLiteral(", Spielzeit ") + AktSpielzeit);
    // Index i holds match day i + 1 in both boxes, so cmbVonChange can copy an index between them.
    // Without match days both stay empty, and count() - 1 gives -1, no selection.
    for (int i = 1; i <= AktSpieltage; ++i) {
        cmbVon->addItem(QString::number(i));
        cmbBis->addItem(QString::number(i));
    }
    cmbVon->setCurrentIndex(cmbVon->count() > 0 ? 0 : -1);
    cmbBis->setCurrentIndex(cmbBis->count() - 1);

    QList<Verein> vereine;
    for (const Vereine& v : AktVereinListe)
        if (v.StaffNr > 0 && !v.Name.isEmpty()) vereine.append({v.Name, v.StaffNr, v.StammNr});
    // Compared by the rules of the locale, so that umlauts are sorted in their usual place. The
    // entry for "no club" is put in front only afterwards, so sorting cannot move it away from row
    // 0.
    std::stable_sort(vereine.begin(), vereine.end(),
                     [](const Verein& a, const Verein& b) { return a.name.localeAwareCompare(b.name) < 0; });
    vereine.prepend({QStringLiteral(" keinen Verein markieren"), 0, 0});
    m_vereine = vereine;
    int gewaehlt = 0;
    for (int i = 0; i < m_vereine.size(); ++i) {
        // The name is set on its own through setPart, since a ";" in it would shift the sections
        // of the row text. Row i of the list must stay entry i of m_vereine, as markVerein looks
        // the club up by its row.
        VereinsListe->addItem(QStringLiteral(";%1;%2").arg(m_vereine[i].staffNr).arg(m_vereine[i].stammNr));
        VereinsListe->setPart(i, 0, m_vereine[i].name);
        // Preselects the user's own club. Row 0 is left out, and once a row is found the test for
        // 0 keeps the first match.
        if (i > 0 && m_vereine[i].stammNr == StandardEigenerVerein && gewaehlt == 0) gewaehlt = i;
    }
    VereinsListe->setItemIndex(gewaehlt);
    m_laden = false;
}

// No selection is -1 and counts as order 0.
int TDruck::sortIndex() const {
    return qMax(0, chkSortierung->itemIndex());
}

// Exactly one kind of range fits an order: match days for 0 and 1, match-day dates for 2 and 3,
// the latter only while all dates are present.
void TDruck::bereicheFreigeben(int sort) {
    const bool datum = sort > 1;
    BereichCheck->setEnabled(!datum);
    cmbVon->setEnabled(!datum);
    cmbBis->setEnabled(!datum);
    SpieltagdatumCheck->setEnabled(datum && m_datenKomplett);
    cmbDatumVon->setEnabled(datum && m_datenKomplett);
    cmbDatumBis->setEnabled(datum && m_datenKomplett);
    // btnDruckClick asks only whether the date button is checked, not whether it is enabled, so it
    // must not stay checked when its range no longer applies.
    if (!datum && SpieltagdatumCheck->isChecked()) AlleTageCheck->setChecked(true);
}

// Empty means that no club is marked: that is row 0, no selection at all, or a club without a
// StammNr.
QString TDruck::markVerein() const {
    const int i = VereinsListe->itemIndex();
    if (i <= 0 || i >= m_vereine.size() || m_vereine[i].stammNr == 0) return QString();
    return m_vereine[i].name;
}

// A new order changes which kind of range is allowed, so the selection goes back to "alle" instead
// of keeping a range that no longer fits.
void TDruck::chkSortierungChange() {
    if (m_laden) return;
    const int s = sortIndex();
    PlanDruckSort = SettingByte(s);
    UmbruchCheck->setEnabled(s == 1 || s == 3);
    bereicheFreigeben(s);
    AlleTageCheck->setChecked(true);
    AlleTageCheckClick();
}

void TDruck::chkDatumZeitChange() {
    if (m_laden) return;
    PlanDruckDatum = SettingByte(qMax(0, chkDatumZeit->itemIndex()));
    const int s = sortIndex();
    // Without dates in the print there is nothing to separate by. The box is only disabled and
    // keeps its tick, so it comes back as it was when dates are switched on again.
    UmbruchCheck->setEnabled((s == 1 || s == 3) && chkDatumZeit->itemIndex() == 0);
}

void TDruck::UmbruchCheckChange() {
    // Disabling the box does not emit toggled, so the stored choice outlasts an order in which it
    // does not apply.
    if (!m_laden) PlanDruckUmbruch = UmbruchCheck->isChecked();
}

void TDruck::chkAusgVerlChange() {
    if (!m_laden) PlanDruckChrono = chkAusgVerl->isChecked();
}

void TDruck::StrichCheckClick() {
    PlanDruckStrich = StrichCheck->isChecked() ? 0 : 1;
}

void TDruck::BStricheCheckClick() {
    PlanDruckBStriche = BStricheCheck->isChecked() ? 0 : 1;
}

// Going back to "alle" also sets the match-day boxes to the first and last day. This is needed
// because the print gets no flag for "all": it only receives vonTag and bisTag, so all 30 days of
// a season are passed as 1 to 30.
void TDruck::AlleTageCheckClick() {
    if (AlleTageCheck->isChecked()) {
        PlanDruckBereich = 0;
        cmbVon->setCurrentIndex(cmbVon->count() > 0 ? 0 : -1);
        cmbBis->setCurrentIndex(cmbBis->count() - 1);
    } else {
        PlanDruckBereich = 1;
    }
}

void TDruck::cmbVonChange() {
    // The end follows the start, whichever box was changed: with "von" 8 and "bis" 5, "bis"
    // becomes 8.
    if (cmbBis->currentText().toInt() < cmbVon->currentText().toInt())
        cmbBis->setCurrentIndex(cmbVon->currentIndex());
    // Choosing a day implies the range, so its button is checked for the user; the call after it
    // then records PlanDruckBereich = 1.
    BereichCheck->setChecked(true);
    AlleTageCheckClick();
}

void TDruck::cmbDatumBisCloseUp() {
    const QDate von = QDate::fromString(cmbDatumVon->currentText(), QStringLiteral("dd.MM.yyyy"));
    const QDate bis = QDate::fromString(cmbDatumBis->currentText(), QStringLiteral("dd.MM.yyyy"));
    // The same rule as for match days, but compared as dates, since the text "01.05.2020" would
    // sort before "30.04.2020". An empty box gives an invalid date and leaves everything as it is.
    if (von.isValid() && bis.isValid() && von > bis)
        cmbDatumBis->setCurrentIndex(cmbDatumVon->currentIndex());
}

// Takes a snapshot of the controls. The end text is used as it stands in the memo, whether or not
// it has been saved.
void TDruck::btnDruckClick() {
    spielplandruck::Optionen o;
    o.planId = AktPlanID;
    o.staffelname = AktStaffelname;
    o.spielzeit = AktSpielzeit;
    o.ausgVerl = chkAusgVerl->isChecked();
    o.datenKomplett = m_datenKomplett;
    o.sort = sortIndex();
    o.datumZeit = qMax(0, chkDatumZeit->itemIndex());
    o.schiriPlatz = qMax(0, chkSchiriPlatz->itemIndex());
    // This flag alone decides whether the two dates below limit the print; they are filled in
    // either way.
    o.datumBereich = SpieltagdatumCheck->isChecked();
    o.vonTag = cmbVon->currentText().toInt();
    o.bisTag = cmbBis->currentText().toInt();
    o.vonDatum = QDate::fromString(cmbDatumVon->currentText(), QStringLiteral("dd.MM.yyyy"));
    o.bisDatum = QDate::fromString(cmbDatumBis->currentText(), QStringLiteral("dd.MM.yyyy"));
    o.ergStriche = StrichCheck->isChecked();
    o.bindestriche = BStricheCheck->isChecked();
    // A tick in a disabled box does not count, because disabling leaves the tick in place.
    o.umbruch = UmbruchCheck->isEnabled() && UmbruchCheck->isChecked();
    QString ende;
    const QStringList zeilen = Memo1->toPlainText().split(QLatin1Char('\n'));
    // The lines "A" and "B" become "A B ". The test is needed because splitting an empty text
    // still gives one empty line, which would turn "no text" into a single blank.
    if (!Memo1->toPlainText().isEmpty())
        for (const QString& z : zeilen)
            ende += z + QLatin1Char(' ');
    o.endeText = ende;
    o.markVerein = markVerein();
    spielplandruck::Drucken(ui::asker(), o, this);
}

void TDruck::EinstellungenSpeichern() {
    IniSpeichern();
}

void TDruck::btnSpeichernClick() {
    EinstellungenSpeichern();
}

// The text is declared settled only after the database call has returned; if that throws, the edit
// still counts as open.
void TDruck::btnEndeTextSpeichernClick() {
    spielplandruck::EndeTextSpeichern(AktPlanID, Memo1->toPlainText());
    m_offen.shown();
}

// Empties the stored text together with the memo at once, without asking, so no open edit is left
// for the question on closing.
void TDruck::btnTextLoeschenClick() {
    Memo1->clear();
    spielplandruck::EndeTextSpeichern(AktPlanID, QString());
    m_offen.shown();
}

void TDruck::btnHilfeClick() {
    HilfeAnzeigen(26);
}

void TDruck::btnEndeClick() {
    close();
}

// Only the end text is asked about. Changed print options raise no question: they already stand in
// the globals.
bool TDruck::FormCloseQuery() {
    return m_offen.settle();
}

// The table exists only if something was prepared for printing, hence the test before deleting it.
void TDruck::FormClose() {
    if (db::tableExists(TempVerz, QStringLiteral("Temp.DB")))
        db::deleteTable(TempVerz, QStringLiteral("Temp.DB"));
}
