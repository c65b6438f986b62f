// TfrmErstStart: the league's dates page - a date and kick-off time for every match day, or the
// dates of a stored league of the season.
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/ui/prompt.h"
#include "platform/ui/window.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"
#include "schedule/wizard/page_parts.h"
#include "schedule/wizard/wizard_calendar.h"
#include "schedule/wizard/wizard_window.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using wizard::titel;

} // namespace

// Creates the widgets of the page, keeps them in members for the handlers, and wires them last,
// because verbinden and the connect calls need the finished objects. The page is returned without
// a parent, so the caller has to place it in the window.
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

    btnTermineErgaenzen =
        ui::namedButton(QStringLiteral("Termine ab markiertem Spieltag ergänzen (Differenz 1 Woche)"),
                        QStringLiteral("btnTermineErgaenzen"), s);
    btnTermineUebernehmen = ui::namedButton(QStringLiteral("Termine aus gespeichertem Spielplan übernehmen"),
                                            QStringLiteral("btnTermineUebernehmen"), s);
    btnTermineLoeschen = ui::namedButton(QStringLiteral("Termine ab markiertem Spiel löschen"),
                                         QStringLiteral("btnTermineLoeschen"), s);
    // These go into the left column, under the list: ergänzen and löschen start from the row that
    // is marked there.
    links->addWidget(btnTermineErgaenzen);
    links->addWidget(btnTermineUebernehmen);
    links->addWidget(btnTermineLoeschen);

    auto* knoepfe = new QHBoxLayout;
    btnZurueck3 = ui::namedButton(QStringLiteral("zurück zur Erfassung des Spielplans"),
                                  QStringLiteral("btnZurueck3"), s);
    btnSpeichernSeite =
        ui::namedButton(QStringLiteral("Spielplan speichern"), QStringLiteral("btnSpeichernSeite"), s);
    knoepfe->addWidget(btnZurueck3);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnSpeichernSeite);
    l->addLayout(knoepfe);

    // The chooser "Termine übernehmen": a panel above the page.
    PnlTermineUebernehmen = wizard::wahlPanel(
        {QStringLiteral("PnlTermineUebernehmen"), QStringLiteral("lstPlaene"),
         QStringLiteral("btnPlanAuswaehlen"), QStringLiteral("btnPlanAbbrechen")},
        QStringLiteral("Termine übernehmen"), s, lstPlaene, btnPlanAuswaehlen, btnPlanAbbrechen);

    // m_terminSeite gets the address of Termine, so it works on the same dates that the button
    // handlers below change directly. Termine must therefore stay alive as long as the page is in
    // use.
    m_terminSeite.verbinden(TerminListe, Kalender, cmbZeit, AnstossGrid, &Termine);
    // activated fires when the user picks an entry, not when code sets the index. That is why
    // TerminSeiteZeigen calls cmbZeitChange itself for the first scheme.
    connect(cmbZeit, qOverload<int>(&QComboBox::activated), this, &TfrmErstStart::cmbZeitChange);
    connect(Kalender, &WizardKalender::tagGeklickt, this, &TfrmErstStart::KalenderClick);
    connect(TerminListe, &widgets::ListBox::entryClicked, this, &TfrmErstStart::TerminListeClick);
    connect(TerminListe, &widgets::ListBox::entryDoubleClicked, this, &TfrmErstStart::TerminListeDblClick);
    connect(btnTermineErgaenzen, &QPushButton::clicked, this, &TfrmErstStart::btnTermineErgaenzenClick);
    connect(btnTermineUebernehmen, &QPushButton::clicked, this, &TfrmErstStart::btnTermineUebernehmenClick);
    connect(btnTermineLoeschen, &QPushButton::clicked, this, &TfrmErstStart::btnTermineLoeschenClick);
    connect(btnPlanAuswaehlen, &QPushButton::clicked, this, &TfrmErstStart::btnPlanAuswaehlenClick);
    // Cancelling just hides the chooser; Termine keeps the dates it had.
    connect(btnPlanAbbrechen, &QPushButton::clicked, PnlTermineUebernehmen, &QWidget::hide);
    connect(btnZurueck3, &QPushButton::clicked, this, &TfrmErstStart::btnZurueck3Click);
    connect(btnSpeichernSeite, &QPushButton::clicked, this, &TfrmErstStart::btnSpeichernSeiteClick);
    return s;
}

// ---- Dates page -------------------------------------------------------------------------------

void TfrmErstStart::TerminSeiteZeigen() {
    // The season goes in before saisonBeginn is asked of the same object, two lines further down.
    Termine.setSpielzeit(ErstSpielzeit);
    PageControl1->setCurrentWidget(TabSheet7);
    Kalender->setDatum(Termine.saisonBeginn());
    // Runs on each visit with the plan's current day count, since days may have been added or
    // deleted on the pairing page in between.
    Termine.aufbauen(Plan.anzSpieltage());
    // schemataLaden stands first in the condition so that it also runs in edit mode. What edit
    // mode skips is the choice of the first scheme, because the times there come from the stored
    // league.
    if (m_terminSeite.schemataLaden() && !BearbeitModus) cmbZeitChange(0);
    TerminListeAnzeigen();
}

void TfrmErstStart::TerminListeAnzeigen(int auswahl) {
    // Handlers that change Termine directly call this afterwards with 0, so that the list shows
    // the new dates.
    m_terminSeite.listeZeigen(auswahl);
}

void TfrmErstStart::cmbZeitChange(int index) {
    // Reached in two ways: by the user's pick in cmbZeit, and with index 0 when the page opens for
    // a new plan.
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
    // A negative index means that no row is marked, so there is no day to start from and Termine
    // stays untouched.
    if (i < 0) {
        ui::ask(QStringLiteral("Markieren Sie einen Spieltag !"), QStringLiteral("Spieltermine"),
                ui::Icon::Warning, ui::Ok);
        return;
    }
    // The list row is passed on unchanged as the starting index. This holds only while the rows of
    // the list and of Termine run in step.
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
    // As with ergänzen, the row number is the starting index. This handler asks no question before
    // the dates go.
    Termine.loeschenAb(i);
    TerminListeAnzeigen(0);
}

void TfrmErstStart::btnTermineUebernehmenClick() {
    // The chooser is built once and reused, so the entries of its last use have to go first.
    lstPlaene->clearItems();
    db::Table t(SpielplanVerz, QStringLiteral("PlanID"));
    // Offers leagues that are not archived, belong to the same season and have the same number of
    // days. Dates are taken over by position, so a plan of 34 days finds only leagues of 34 days.
    t.setFilter({{QStringLiteral("Archiv"), db::Filter::Eq, false},
                 {QStringLiteral("Spielzeit"), db::Filter::Eq, ErstSpielzeit},
                 {QStringLiteral("Spieltage"), db::Filter::Eq, Plan.anzSpieltage()}});
    t.open();
    // Each entry reads number, semicolon, name, as in "12;Nordstaffel". btnPlanAuswaehlenClick
    // takes part 0, here 12, as the PlanID, so the number must stay in front.
    for (t.first(); !t.eof(); t.next())
        lstPlaene->addItem(QString::number(t.asInt(QStringLiteral("IDNr"))) + QLatin1Char(';') +
                           t.asString(QStringLiteral("Bezeichnung")));
    // Without a match the user gets a message and the chooser is not opened.
    if (lstPlaene->count() == 0) {
        ui::ask(QStringLiteral("Es ist keine Staffel der Spielzeit %1 mit %2 Spieltagen gespeichert !")
                    .arg(ErstSpielzeit)
                    .arg(Plan.anzSpieltage()),
                QStringLiteral("Termine übernehmen"), ui::Icon::Warning, ui::Ok);
        return;
    }
    // With the first entry marked, the select button works at once, without a click in the list.
    lstPlaene->setItemIndex(0);
    PnlTermineUebernehmen->raise();
    PnlTermineUebernehmen->show();
}

void TfrmErstStart::btnPlanAuswaehlenClick() {
    const int i = lstPlaene->itemIndex();
    // With no entry marked the chooser stays open and nothing is taken over.
    if (i < 0) return;
    // The order by LfdNr matters: only date and time are read, so the position in the result is
    // all that ties a row to its match day.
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
    // Termine is left as it is; the pairing page is redrawn from Plan, which still holds its
    // current day.
    PageControl1->setCurrentWidget(TabSheet4);
    SpieltagAnzeige();
}

void TfrmErstStart::btnSpeichernSeiteClick() {
    // Nothing is saved here. Both progress bars are emptied before the page that carries on from
    // here comes up.
    wizard::balkenLeeren({ProgressBar1, ProgressBar2});
    PageControl1->setCurrentWidget(TabSheet6);
}
