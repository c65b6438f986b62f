// TfrmErstStart: the league's club page - the master clubs and the clubs taken into the league.
#include "core/globals.h"
#include "core/shared_routines.h"
#include "platform/db/table.h"
#include "platform/ui/colors.h"
#include "platform/ui/prompt.h"
#include "platform/ui/window.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"
#include "schedule/wizard/page_parts.h"
#include "schedule/wizard/wizard_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using wizard::kCaption;
using wizard::setFarbe;
using wizard::titel;

} // namespace

// Builds the page and connects its lists and buttons, but puts no clubs in; StammListeFuellen and
// VereinsSeiteBeschriften supply the content. The page is created without a parent, so the caller
// has to take it over.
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
    // The number column has width 0. It is there for the handlers, which read the master number
    // back with part(i, 0); the taken clubs' list is built the same way.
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
    LMDShapeButton1 =
        ui::namedButton(QStringLiteral("zurück zum Anfang"), QStringLiteral("LMDShapeButton1"), s);
    btnSpielplan1 =
        ui::namedButton(QStringLiteral("weiter zur Spielplanerfassung"), QStringLiteral("btnSpielplan1"), s);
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

// Rebuilds the master list from the active clubs in name order, leaving out names that
// KeineZuordnung reports. Each entry joins number and name with a semicolon, such as "17;Adler",
// which part() later splits into the two columns.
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

// ---- Club page --------------------------------------------------------------------------------

void TfrmErstStart::VereinsSeiteBeschriften() {
    lblName->setText(QStringLiteral("Auswahl der Vereine für ") + ErstBezeichnung +
                     QStringLiteral("  Spielzeit ") + ErstSpielzeit);
    Staffelliste->headerItem()->setText(1, QStringLiteral("Vereine  ") + ErstBezeichnung);
}

// Brings the whole page in line with the number of clubs taken, so it has to run after each change
// of Staffelliste. With 18 clubs wanted, 17 keep the master list open and the button off, 18 close
// the list and turn the button on, and 19 show the text in red with both barred.
void TfrmErstStart::VereineAnzeigen() {
    const int anzahl = Staffelliste->count();
    Bar1->setRange(0, ErstAnzVereine);
    // A progress bar ignores values beyond its range, so a surplus is cut to the maximum;
    // otherwise the bar would keep its former position.
    Bar1->setValue(qMin(anzahl, ErstAnzVereine));
    Label2->setText(QStringLiteral("%1 von %2 Vereinen übernommen").arg(anzahl).arg(ErstAnzVereine));
    setFarbe(Label2, anzahl > ErstAnzVereine ? ui::color(ui::clRed) : QColor(Qt::black));
    StammListeOeffnen(anzahl < ErstAnzVereine);
    btnSpielplan1->setEnabled(anzahl == ErstAnzVereine);
}

// The list is not disabled, only coloured grey; it is the flag that makes StammListeClick ignore
// clicks.
void TfrmErstStart::StammListeOeffnen(bool offen) {
    m_stammOffen = offen;
    QPalette p = StammListe->palette();
    p.setColor(QPalette::Base, offen ? QColor(Qt::white) : ui::color(ui::clSilver));
    StammListe->setPalette(p);
}

void TfrmErstStart::StammListeClick(int index) {
    if (!m_stammOffen || index < 0 || index >= StammListe->count()) return;
    const QString nr = StammListe->part(index, 0);
    // A club counts as taken twice only if both master number and name match. The same club may
    // therefore be in the league again under another name, and two different clubs may share one.
    // The check is passed on as a function so that new names can be tested against the list as
    // well.
    const QString name = DoppeltUmbenennen(StammListe->part(index, 1), [&](const QString& n) {
        for (int i = 0; i < Staffelliste->count(); ++i)
            if (Staffelliste->part(i, 0) == nr && Staffelliste->part(i, 1) == n) return true;
        return false;
    });
    // An empty name means the club is not taken.
    if (!name.isEmpty()) Staffelliste->addItem(nr + QLatin1Char(';') + name);
    VereineAnzeigen();
}

void TfrmErstStart::StaffellisteClick(int index) {
    // The clubs of a league being edited stay as stored.
    if (BearbeitModus || index < 0 || index >= Staffelliste->count()) return;
    Staffelliste->removeItem(index);
    VereineAnzeigen();
}

void TfrmErstStart::LMDShapeButton1Click() {
    // "No" is the default, and any answer but "Yes" leaves the page and its data as they are.
    if (ui::ask(QStringLiteral(
                    "W A R N U N G  !!!\n\nDie für diesen Spielplan bereits erfassten Daten gehen verloren, "
                    "wenn Sie zur ersten Bildschirmmaske zurückkehren!!!\n\nSind Sie sicher, daß Sie die "
                    "aktuelle Spielplanerfassung abbrechen und mit der Erfassung eines neuen Spielplans "
                    "beginnen möchten ???"),
                kCaption, ui::Icon::Error, ui::Yes | ui::No, ui::No) != ui::Yes)
        return;
    btnLigaBearbeiten->setEnabled(true);
    // The plan starts anew with the type and club count it had. Edit mode ends here too, or
    // StaffellisteClick would go on refusing to remove clubs.
    Plan.neu(Plan.staffelTyp(), Plan.anzVereine());
    BearbeitModus = false;
    PageControl1->setCurrentWidget(TabSheet1);
}

// Relies on VereineAnzeigen having enabled the button, since the number of clubs is not checked
// again here.
void TfrmErstStart::btnSpielplan1Click() {
    PageControl1->setCurrentWidget(TabSheet4);
    // With Kontrolle on, the buttons that add or delete games and days are hidden, and the panel
    // shrinks from 103 to 57 to close the gap.
    const bool frei = !Kontrolle;
    for (QPushButton* b : {btnSpielHinzufuegen, btnSpieltagHinzufuegen, btnSpieltagLoeschen})
        b->setVisible(frei);
    PnlKnoepfe->setFixedHeight(frei ? 103 : 57);
    // The list is rebuilt on each pass, and a club's row decides its StaffNr: "17;Adler" in the
    // third row becomes StaffNr 3 with master number 17.
    ErstVereinListe.clear();
    for (int i = 0; i < Staffelliste->count(); ++i)
        ErstVereinListe << EVereine{i + 1, Staffelliste->part(i, 0).toInt(), Staffelliste->part(i, 1), 0};
    Plan.vereineSetzen(ErstVereinListe);
    // Runs over all possible rows, not just the clubs present, so that names from an earlier,
    // longer list are cleared.
    for (int r = 1; r <= SpielplanErfassung::MaxVereine; ++r)
        VGrid->setCell(0, r, r <= ErstVereinListe.size() ? ErstVereinListe[r - 1].Name : QString());
    // Comes after vereineSetzen, so the first match day is shown with the new clubs.
    Plan.tagZeigen(1);
    SpieltagAnzeige();
}
