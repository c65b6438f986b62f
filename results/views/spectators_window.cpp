/*
 * Builds and drives the attendance window: a league panel with totals and a ranked club list, and
 * a club panel with one club's games. The constructor creates the controls, connects them and then
 * calls FormCreate, which loads the club box and fills both panels. Each button or box handler
 * ends in LigaZuschauerAnzeigen or VereinZuschauerAnzeigen, which query through zusch, fill a grid
 * and keep the shown rows in m_liga or m_vereinSpiele. The print handlers pass on those kept rows
 * and the label texts, so a print matches the screen without a new query.
 */
#include "results/views/spectators_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "platform/ui/buttons.h"
#include "platform/ui/ui.h"
#include "platform/widgets/grid.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Data rows in each grid, not counting the header. Both display methods cut their rows to this
// number, so they never write past the grid's end.
constexpr int kZeilen = 24;

QLabel* label(const QString& text, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Creates a grid with one header row and kZeilen empty data rows. breiten must have at least as
// many entries as kopf, because both are read with the same index.
widgets::Grid* liste(const QStringList& kopf, const QList<int>& breiten, const QString& name,
                     QWidget* parent) {
    auto* g = new widgets::Grid(parent);
    g->setObjectName(name);
    g->setColCount(int(kopf.size()));
    g->setRowCount(kZeilen + 1);
    g->setFixedRows(1);
    g->setRowSelect(true);
    for (int c = 0; c < kopf.size(); ++c) {
        g->setCell(c, 0, kopf[c]);
        g->setColWidth(c, breiten[c]);
        // The first column holds names and keeps its default alignment; the number columns are set
        // to the right.
        if (c > 0) g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    return g;
}

// Toggle buttons of one group that may all be up: pressing one releases the others; pressing the
// one that is down releases it.
void gruppe(const QList<QPushButton*>& knoepfe) {
    // The list is captured by value because the handlers outlive this call, and a reference to the
    // parameter would dangle.
    for (QPushButton* b : knoepfe)
        QObject::connect(b, &QPushButton::toggled, b, [b, knoepfe](bool on) {
            // Releasing the other buttons makes them emit toggled(false), which ends here. That
            // stops the handlers from triggering each other, and it is also why the whole group
            // may end up released.
            if (!on) return;
            for (QPushButton* o : knoepfe)
                if (o != b) o->setChecked(false);
        });
}

// Starts at row 1 so that the header texts survive. Needed before each refill, since a shorter
// list would otherwise leave rows of the previous one below it.
void leeren(widgets::Grid* g) {
    for (int r = 1; r <= kZeilen; ++r)
        for (int c = 0; c < g->colCount(); ++c)
            g->setCell(c, r, QString());
}

} // namespace

TErgTabZusch::TErgTabZusch(QWidget* parent) : ui::Window(parent) {
    // The same help number as in btnHilfeClick; change both together.
    setHilfeKontext(this, 34);
    setObjectName(QStringLiteral("ErgTabZusch"));
    setWindowTitle(QStringLiteral("Zuschauerstatistik"));
    setMinimumSize(810, 560); // the totals grid beside its scroll bar
    ui::setBackground(this, ui::kWindowColour);

    QFont fett = font();
    fett.setBold(true);
    auto* l = new QVBoxLayout(this);
    auto* panels = new QHBoxLayout;
    l->addLayout(panels, 1);

    // League panel
    auto* liga = new QFrame(this);
    liga->setFrameShape(QFrame::StyledPanel);
    auto* ll = new QVBoxLayout(liga);
    lblStaffel = label(QString(), QStringLiteral("lblStaffel"), liga);
    lblStaffel->setFont(fett);
    ll->addWidget(lblStaffel);
    auto* zahlen = new QGridLayout;
    lblGesamtZusch = label(QStringLiteral("0"), QStringLiteral("lblGesamtZusch"), liga);
    lblGesamtSpiele = label(QStringLiteral("0"), QStringLiteral("lblGesamtSpiele"), liga);
    lblGesSchnitt = label(QStringLiteral("0"), QStringLiteral("lblGesSchnitt"), liga);
    zahlen->addWidget(new QLabel(QStringLiteral("Zuschauer (gesamt)"), liga), 0, 0);
    zahlen->addWidget(lblGesamtZusch, 0, 1);
    zahlen->addWidget(new QLabel(QStringLiteral("erfasste Spiele"), liga), 1, 0);
    zahlen->addWidget(lblGesamtSpiele, 1, 1);
    zahlen->addWidget(new QLabel(QStringLiteral("Schnitt"), liga), 2, 0);
    zahlen->addWidget(lblGesSchnitt, 2, 1);
    zahlen->setColumnStretch(2, 1);
    ll->addLayout(zahlen);
    GGes = liste({QStringLiteral("Verein"), QStringLiteral("Gesamt "), QStringLiteral("Spiele "),
                  QStringLiteral("Schnitt ")},
                 {190, 60, 50, 55}, QStringLiteral("GGes"), liga);
    ll->addWidget(GGes, 1);
    auto* lk = new QHBoxLayout;
    btnGesamt = ui::namedButton(QStringLiteral("Gesamt"), QStringLiteral("btnGesamt"), liga,
                                ui::ButtonExtras().asToggle(true));
    btnHeim = ui::namedButton(QStringLiteral("Heim"), QStringLiteral("btnHeim"), liga,
                              ui::ButtonExtras().asToggle(true));
    btnAusw = ui::namedButton(QStringLiteral("Auswärts"), QStringLiteral("btnAusw"), liga,
                              ui::ButtonExtras().asToggle(true));
    // Must see all three buttons at once, since each handler keeps its own copy of the list.
    gruppe({btnGesamt, btnHeim, btnAusw});
    lk->addWidget(btnGesamt);
    lk->addWidget(btnHeim);
    lk->addWidget(btnAusw);
    ll->addLayout(lk);
    btnDruck = ui::namedButton(QStringLiteral("drucken (Liga-Statistik)"), QStringLiteral("btnDruck"), liga);
    ll->addWidget(btnDruck);
    panels->addWidget(liga, 1);

    // Club panel
    auto* verein = new QFrame(this);
    verein->setFrameShape(QFrame::StyledPanel);
    auto* vl = new QVBoxLayout(verein);
    cmbVereine = new QComboBox(verein);
    cmbVereine->setObjectName(QStringLiteral("cmbVereine"));
    vl->addWidget(cmbVereine);
    lblTitel = label(QString(), QStringLiteral("lblTitel"), verein);
    lblTitel->setFont(fett);
    vl->addWidget(lblTitel);
    auto* vz = new QGridLayout;
    Label5 = label(QStringLiteral("Zuschauer (Heimspiele)"), QStringLiteral("Label5"), verein);
    LblVGesamt = label(QStringLiteral("0"), QStringLiteral("LblVGesamt"), verein);
    lblVSpiele = label(QStringLiteral("0"), QStringLiteral("lblVSpiele"), verein);
    lblVSchnitt = label(QStringLiteral("0"), QStringLiteral("lblVSchnitt"), verein);
    vz->addWidget(Label5, 0, 0);
    vz->addWidget(LblVGesamt, 0, 1);
    vz->addWidget(new QLabel(QStringLiteral("erfasste Spiele"), verein), 1, 0);
    vz->addWidget(lblVSpiele, 1, 1);
    vz->addWidget(new QLabel(QStringLiteral("Schnitt"), verein), 2, 0);
    vz->addWidget(lblVSchnitt, 2, 1);
    vz->setColumnStretch(2, 1);
    vl->addLayout(vz);
    GVerein = liste({QStringLiteral("Verein"), QStringLiteral("Spieltag "), QStringLiteral("Zuschauer ")},
                    {190, 60, 70}, QStringLiteral("GVerein"), verein); // names of full length
    vl->addWidget(GVerein, 1);
    auto* vk = new QHBoxLayout;
    btnVereinHeim = ui::namedButton(QStringLiteral("Heim"), QStringLiteral("btnVereinHeim"), verein,
                                    ui::ButtonExtras().asToggle(true));
    btnVereinAusw = ui::namedButton(QStringLiteral("Auswärts"), QStringLiteral("btnVereinAusw"), verein,
                                    ui::ButtonExtras().asToggle(true));
    gruppe({btnVereinHeim, btnVereinAusw});
    // Matches the home games that FormCreate loads first.
    btnVereinHeim->setChecked(true);
    vk->addWidget(btnVereinHeim);
    vk->addWidget(btnVereinAusw);
    vl->addLayout(vk);
    btnDruckVerein = ui::namedButton(QStringLiteral("drucken (Vereins-Statistik)"),
                                     QStringLiteral("btnDruckVerein"), verein);
    vl->addWidget(btnDruckVerein);
    panels->addWidget(verein, 1);

    auto* unten = new QHBoxLayout;
    btnHilfe = ui::namedButton(QStringLiteral("Hilfe"), QStringLiteral("btnHilfe"), this);
    btnEnde = ui::namedButton(QStringLiteral("beenden"), QStringLiteral("btnEnde"), this);
    unten->addStretch(1);
    unten->addWidget(btnHilfe);
    unten->addWidget(btnEnde);
    l->addLayout(unten);

    // clicked comes from the user and not from setChecked, so code can set a button's state
    // without starting a query. It also comes when a click releases a button that was down; the
    // list is then loaded again in the same mode.
    connect(btnGesamt, &QPushButton::clicked, this, &TErgTabZusch::btnGesamtClick);
    connect(btnHeim, &QPushButton::clicked, this, &TErgTabZusch::btnHeimClick);
    connect(btnAusw, &QPushButton::clicked, this, &TErgTabZusch::btnAuswClick);
    // activated reports a choice by the user, even of the same entry, and stays silent while
    // FormCreate fills the box and sets its index.
    connect(cmbVereine, qOverload<int>(&QComboBox::activated), this, &TErgTabZusch::cmbVereineClick);
    connect(btnVereinHeim, &QPushButton::clicked, this, &TErgTabZusch::btnVereinHeimClick);
    connect(btnVereinAusw, &QPushButton::clicked, this, &TErgTabZusch::btnVereinAuswClick);
    connect(btnDruck, &QPushButton::clicked, this, &TErgTabZusch::btnDruckClick);
    connect(btnDruckVerein, &QPushButton::clicked, this, &TErgTabZusch::btnDruckVereinClick);
    connect(btnHilfe, &QPushButton::clicked, this, &TErgTabZusch::btnHilfeClick);
    connect(btnEnde, &QPushButton::clicked, this, &TErgTabZusch::btnEndeClick);

    // Has to come last, since it writes to the labels, grids, box and buttons created above.
    FormCreate();
}

void TErgTabZusch::FormCreate() {
    lblStaffel->setText(AktStaffelname);
    lblGesamtZusch->setText(QStringLiteral("0"));
    lblGesamtSpiele->setText(QStringLiteral("0"));
    lblGesSchnitt->setText(QStringLiteral("0"));

    // Collects pointers instead of copies, so that sorting leaves the global list untouched.
    // Entries without a positive StaffNr are left out. The pointers are used only within this
    // method, while AktVereinListe stays unchanged.
    QVector<const Vereine*> vereine;
    for (const Vereine& v : AktVereinListe)
        if (v.StaffNr > 0) vereine.append(&v);
    std::sort(vereine.begin(), vereine.end(),
              [](const Vereine* a, const Vereine* b) { return a->StaffNr < b->StaffNr; });
    for (const Vereine* v : vereine) {
        // Box and number list grow in step: entry i of cmbVereine belongs to vereinNummern[i],
        // which cmbVereineClick relies on. Sorting the box on its own would break that.
        cmbVereine->addItem(v->Name);
        vereinNummern << QString::number(v->StaffNr);
    }
    // With no clubs m_verein stays 0, and VereinZuschauerAnzeigen then just leaves its panel
    // empty.
    if (cmbVereine->count() > 0) {
        cmbVereine->setCurrentIndex(0);
        lblTitel->setText(cmbVereine->currentText());
        m_verein = vereinNummern.first().toInt();
    }

    // The league totals are read once here; the mode buttons change the list below them but not
    // these three labels.
    const zusch::Summe s = zusch::LigaGesamt(AktPlanID);
    lblGesamtZusch->setText(QString::number(s.summe));
    lblGesamtSpiele->setText(QString::number(s.spiele));
    if (s.spiele > 0) lblGesSchnitt->setText(QString::number(s.schnitt));

    // setChecked emits no clicked signal, so the list has to be loaded explicitly in the next
    // step.
    btnGesamt->setChecked(true);
    LigaZuschauerAnzeigen(0);
    VereinZuschauerAnzeigen(0);
}

void TErgTabZusch::FormActivate() {
    // Set again at each activation, so the title follows the league and season globals as they are
    // then. The figures are not read again here.
    setWindowTitle(QStringLiteral("Zuschauerstatistik - ") + AktStaffelname +
                   QStringLiteral(" - Spielzeit: ") + AktSpielzeit);
}

void TErgTabZusch::firstShown() {
    FormActivate();
}

void TErgTabZusch::reactivated() {
    FormActivate();
}

// Modes are 0 for all games, 1 for home and 2 for away, the values of zusch::LigaModus.
void TErgTabZusch::LigaZuschauerAnzeigen(int modus) {
    ui::Hourglass busy;
    leeren(GGes);
    static const QString art[] = {QStringLiteral(" - alle Spiele"), QStringLiteral(" - Heimspiele"),
                                  QStringLiteral(" - Auswärtsspiele")};
    // Clamping keeps the index inside art and the cast below inside the enum: a mode of 5 acts as
    // 2, and -1 as 0.
    lblStaffel->setText(AktStaffelname + art[qBound(0, modus, 2)]);
    // The cut happens before the rows are stored, so grid and print hold the same clubs. As the
    // list is sorted by average, the highest averages are the ones kept.
    m_liga = zusch::LigaListe(AktPlanID, zusch::LigaModus(qBound(0, modus, 2))).mid(0, kZeilen);
    const QVector<zusch::LigaZeile>& z = m_liga;
    // Row 0 is the header, so grid row r shows list entry r - 1.
    for (int r = 1; r <= z.size(); ++r) {
        const zusch::LigaZeile& x = z[r - 1];
        GGes->setRowTexts(r, {x.verein, QString::number(x.gesamt), QString::number(x.spiele),
                              zusch::SchnittText(x.schnitt)});
    }
}

// Mode 0 shows home games, any other value away games. Labels, grid and kept rows are all reset
// first, so an early return leaves an empty panel and not the figures of the club shown before.
void TErgTabZusch::VereinZuschauerAnzeigen(int modus) {
    ui::Hourglass busy;
    leeren(GVerein);
    Label5->setText(modus == 0 ? QStringLiteral("Zuschauer (Heimspiele)")
                               : QStringLiteral("Zuschauer (Auswärtsspiele)"));
    LblVGesamt->setText(QStringLiteral("0"));
    lblVSpiele->setText(QStringLiteral("0"));
    lblVSchnitt->setText(QStringLiteral("0"));
    m_vereinSpiele.clear();
    if (m_verein <= 0) return;
    const zusch::VereinListe v = zusch::VereinSpiele(
        AktPlanID, m_verein, modus == 0 ? zusch::VereinModus::Heim : zusch::VereinModus::Ausw);
    // Only the listed games are cut to the grid's size; the totals below come from v.summe, which
    // covers all games of the query.
    m_vereinSpiele = v.spiele.mid(0, kZeilen);
    for (int r = 1; r <= m_vereinSpiele.size(); ++r) {
        const zusch::VereinZeile& x = m_vereinSpiele[r - 1];
        // A game without a figure gets an empty cell, so it does not read as a game with 0
        // spectators.
        GVerein->setRowTexts(r, {x.gegner, QString::number(x.spieltag),
                                 x.zuschauer != 0 ? QString::number(x.zuschauer) : QString()});
    }
    LblVGesamt->setText(QString::number(v.summe.summe));
    lblVSpiele->setText(QString::number(v.summe.spiele));
    lblVSchnitt->setText(QString::number(v.summe.schnitt));
}

void TErgTabZusch::btnGesamtClick() {
    LigaZuschauerAnzeigen(0);
}
void TErgTabZusch::btnHeimClick() {
    LigaZuschauerAnzeigen(1);
}
void TErgTabZusch::btnAuswClick() {
    LigaZuschauerAnzeigen(2);
}

void TErgTabZusch::cmbVereineClick() {
    const int i = cmbVereine->currentIndex();
    // currentIndex is -1 when nothing is selected, and the upper bound protects the access to the
    // parallel number list.
    if (i < 0 || i >= vereinNummern.size()) return;
    lblTitel->setText(cmbVereine->currentText());
    m_verein = vereinNummern[i].toInt();
    // A newly chosen club starts with its home games. Pressing this button in code releases
    // btnVereinAusw through gruppe but runs no click handler, hence the explicit load after it.
    btnVereinHeim->setChecked(true);
    VereinZuschauerAnzeigen(0);
}

void TErgTabZusch::btnVereinHeimClick() {
    VereinZuschauerAnzeigen(0);
}
void TErgTabZusch::btnVereinAuswClick() {
    VereinZuschauerAnzeigen(1);
}

void TErgTabZusch::btnDruckClick() {
    zusch::DruckAngaben a;
    a.liga = true;
    // If the user has released all three buttons, titel2 stays unset and Drucken does not touch
    // the report's Titel2 formula.
    if (btnGesamt->isChecked())
        a.titel2 = QStringLiteral("alle Spiele (Heim- und Auswärtsspiele)");
    else if (btnHeim->isChecked())
        a.titel2 = QStringLiteral("Heimspiele");
    else if (btnAusw->isChecked())
        a.titel2 = QStringLiteral("Auswärtsspiele");
    // The totals are taken as shown. They cover the whole league even when the list is limited to
    // home or away games.
    a.zusch = lblGesamtZusch->text();
    a.spiele = lblGesamtSpiele->text();
    a.schnitt = lblGesSchnitt->text();
    // Prints the rows kept by the last LigaZuschauerAnzeigen. The result is not needed, because
    // Drucken reports a missing template itself.
    zusch::Drucken(ui::asker(), zusch::DruckZeilen(m_liga), a, this);
}

void TErgTabZusch::btnDruckVereinClick() {
    zusch::DruckAngaben a;
    a.liga = false;
    // lblTitel changes together with m_verein, so this name belongs to the rows in m_vereinSpiele.
    a.verein = lblTitel->text();
    if (btnVereinHeim->isChecked())
        a.titel2 = QStringLiteral("Heimspiele");
    else if (btnVereinAusw->isChecked())
        a.titel2 = QStringLiteral("Auswärtsspiele");
    a.zusch = LblVGesamt->text();
    a.spiele = lblVSpiele->text();
    a.schnitt = lblVSchnitt->text();
    zusch::Drucken(ui::asker(), zusch::DruckZeilen(m_vereinSpiele), a, this);
}

void TErgTabZusch::btnHilfeClick() {
    HilfeAnzeigen(34);
}

void TErgTabZusch::btnEndeClick() {
    close();
}
