/*
 * Shows the statistics of one club, chosen by season, league and club, and prints what it shows.
 * The constructor builds the widgets and connects the three choices; a new season or league goes
 * through VereinsListe, which resizes the table of places and then runs the same step as a new
 * club, ending in VereinStatAnzeigen. The members m_verein, m_anzahl and m_figuren describe what
 * is on screen: they are set along this path, emptied by keinVerein and read by the print. The
 * calculation itself is in vereinstat::Anzeige, so this code places its strings in labels and does
 * no arithmetic on them.
 */
#include "results/statistics/club_stats_window.h"

#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "platform/ui/colors.h"
#include "platform/ui/cursor.h"
#include "platform/ui/window.h"
#include "platform/widgets/grid.h"
#include "results/views/streaks_logic.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a bold, right-aligned label for a figure. The object name is more than decoration:
// keinVerein blanks the labels whose name starts with "lbl", so a new figure needs that prefix to
// be emptied with the others.
QLabel* wert(const QString& name, QWidget* parent, const QString& text = QStringLiteral("0")) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(44);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Captions get no object name, which keeps them out of the sweep in keinVerein; with an "lbl" name
// they would vanish for a league without clubs.
QLabel* text(const QString& t, QWidget* parent) {
    return new QLabel(t, parent);
}

} // namespace

// Builds the window from top to bottom: choices, club name with buttons, games and places, goals
// and spectators and players, biggest results. The choices are filled at the very end, when the
// labels and the grid that the slots write to exist.
TErgTabVereinStat::TErgTabVereinStat(QWidget* parent) : ui::Window(parent) {
    setObjectName(QStringLiteral("ErgTabVereinStat"));
    setWindowTitle(QStringLiteral("Verein - Statistik"));
    setMinimumSize(800, 579);
    setHilfeKontext(this, 34);
    ui::setBackground(this, ui::kWindowColour);

    auto* l = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    StaffelAuswahl::Optionen optionen;
    optionen.plaene = planlisten::Plaene::NurLigen;
    optionen.saisonVorwaehlen = true;
    optionen.staffelVorwaehlen = true;
    optionen.sonstErsteStaffel = true;
    optionen.spielzeitName = QStringLiteral("cmbSaison");
    // The selector supplies the three combo boxes. The window keeps pointers to them for the
    // layout, the club count and the print texts, and asks m_wahl for the chosen plan.
    m_wahl = new StaffelAuswahl(this, optionen);
    cmbSaison = m_wahl->spielzeitBox();
    cmbStaffel = m_wahl->staffelBox();
    cmbStaffel->setMinimumWidth(ui::nameBoxWidth(cmbStaffel));
    cmbVereine = m_wahl->vereinBox();
    cmbVereine->setMinimumWidth(ui::nameBoxWidth(cmbVereine));
    kopf->addWidget(text(QStringLiteral("Spielzeit"), this));
    kopf->addWidget(cmbSaison);
    kopf->addWidget(text(QStringLiteral("Liga"), this));
    kopf->addWidget(cmbStaffel);
    kopf->addWidget(text(QStringLiteral("Verein"), this));
    kopf->addWidget(cmbVereine);
    kopf->addStretch(1);
    l->addLayout(kopf);
    // The buttons stand beside the club's name, so the choices above keep room for whole names.
    auto* titelZeile = new QHBoxLayout;
    btnDruck = new QPushButton(QStringLiteral("drucken"), this);
    btnEnde = new QPushButton(QStringLiteral("beenden"), this);

    lblVerein = new QLabel(this);
    lblVerein->setObjectName(QStringLiteral("lblVerein"));
    QFont gross = lblVerein->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.4);
    lblVerein->setFont(gross);
    titelZeile->addWidget(lblVerein, 1);
    titelZeile->addWidget(btnDruck);
    titelZeile->addWidget(btnEnde);
    l->addLayout(titelZeile);

    auto* oben = new QHBoxLayout;
    // Games: the four counts, then home, away and total results with their sums.
    auto* spiele = new QGroupBox(QStringLiteral("Spiele"), this);
    auto* sl = new QGridLayout(spiele);
    lblSpieleGesamt = wert(QStringLiteral("lblSpieleGesamt"), spiele);
    lblSpieleAusgetragen = wert(QStringLiteral("lblSpieleAusgetragen"), spiele);
    lblSpieleAusgefallen = wert(QStringLiteral("lblSpieleAusgefallen"), spiele);
    lblSpieleVerlegt = wert(QStringLiteral("lblSpieleVerlegt"), spiele);
    int r = 0;
    // Pairs each caption with its label, so that both land in the same row of columns 0 and 1; r
    // runs from 0 to 3.
    for (const auto& [t, lab] : {QPair<QString, QLabel*>{QStringLiteral("gesamt"), lblSpieleGesamt},
                                 {QStringLiteral("ausgetragen"), lblSpieleAusgetragen},
                                 {QStringLiteral("ausgefallen"), lblSpieleAusgefallen},
                                 {QStringLiteral("verlegt"), lblSpieleVerlegt}}) {
        sl->addWidget(text(t, spiele), r, 0);
        sl->addWidget(lab, r, 1);
        ++r;
    }
    lblHSiege = wert(QStringLiteral("lblHSiege"), spiele);
    lblHUnent = wert(QStringLiteral("lblHUnent"), spiele);
    lblHVerl = wert(QStringLiteral("lblHVerl"), spiele);
    lblASiege = wert(QStringLiteral("lblASiege"), spiele);
    lblAUnent = wert(QStringLiteral("lblAUnent"), spiele);
    lblAVerl = wert(QStringLiteral("lblAVerl"), spiele);
    lblGSiege = wert(QStringLiteral("lblGSiege"), spiele);
    lblGUnent = wert(QStringLiteral("lblGUnent"), spiele);
    lblGVerl = wert(QStringLiteral("lblGVerl"), spiele);
    lblSummeHeimspiele = wert(QStringLiteral("lblSummeHeimspiele"), spiele);
    lblSummeAuswSpiele = wert(QStringLiteral("lblSummeAuswSpiele"), spiele);
    lblSummeSpiele = wert(QStringLiteral("lblSummeSpiele"), spiele);
    const QStringList spalten[3] = {
        {QStringLiteral("Heimsiege"), QStringLiteral("Heimunentschieden"), QStringLiteral("Heimniederlagen")},
        {QStringLiteral("Auswärtssiege"), QStringLiteral("Auswärtsunentschieden"),
         QStringLiteral("Auswärtsniederlagen")},
        {QStringLiteral("Siege"), QStringLiteral("Unentschieden"), QStringLiteral("Niederlagen")}};
    // Rows of werte match those of spalten: home, away, total. The fourth entry is the sum, which
    // has no caption in spalten and is placed separately below.
    QLabel* werte[3][4] = {{lblHSiege, lblHUnent, lblHVerl, lblSummeHeimspiele},
                           {lblASiege, lblAUnent, lblAVerl, lblSummeAuswSpiele},
                           {lblGSiege, lblGUnent, lblGVerl, lblSummeSpiele}};
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < 3; ++i) {
            // Block c takes columns 2 + 2c for the caption and 3 + 2c for the figure: home uses 2
            // and 3, away 4 and 5, total 6 and 7. Columns 0 and 1 already hold the four counts.
            sl->addWidget(text(spalten[c][i], spiele), i, 2 + 2 * c);
            sl->addWidget(werte[c][i], i, 3 + 2 * c);
        }
        werte[c][3]->setStyleSheet(QStringLiteral("border-top: 1px solid gray;"));
        sl->addWidget(werte[c][3], 3, 3 + 2 * c);
    }
    oben->addWidget(spiele, 3);

    auto* platz = new QGroupBox(QStringLiteral("Tabellenplätze"), this);
    auto* pl = new QVBoxLayout(platz);
    GTab = new widgets::Grid(platz);
    GTab->setObjectName(QStringLiteral("GTab"));
    GTab->setColCount(3);
    GTab->setRowCount(0);
    // Without fixed rows or columns, grid row p - 1 is place p, which VereinsListe and
    // VereinStatAnzeigen rely on when they write the rows.
    GTab->setFixedRows(0);
    GTab->setFixedCols(0);
    GTab->setDefaultRowHeight(17);
    GTab->horizontalHeader()->hide();
    GTab->verticalHeader()->hide();
    GTab->setColWidth(0, 28);
    GTab->setColWidth(1, 28);
    GTab->setColWidth(2, 40);
    GTab->setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    GTab->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // The columns take 28 + 28 + 40 = 96 pixels; the further 24 make the grid 120 wide.
    GTab->setFixedWidth(28 + 28 + 40 + 24);
    pl->addWidget(GTab);
    oben->addWidget(platz, 0);
    l->addLayout(oben);

    auto* mitte = new QHBoxLayout;
    // Builds one group of captions, figures and optional averages. The labels are passed as
    // addresses of the members, because the label objects are created in here and the members must
    // point to them afterwards. namen alternates between figure and average: row i takes its
    // figure's name from 2i and its average's name from 2i + 1.
    auto dreier = [this](const QString& titel, const QStringList& zeilen, QList<QLabel**> labels,
                         const QList<QLabel**>& schnitte, const QStringList& namen) {
        auto* g = new QGroupBox(titel, this);
        auto* gl = new QGridLayout(g);
        for (int i = 0; i < zeilen.size(); ++i) {
            gl->addWidget(text(zeilen[i], g), i, 0);
            *labels[i] = wert(namen[2 * i], g);
            gl->addWidget(*labels[i], i, 1);
            // Rows beyond the list of averages get no "Schnitt" columns. The group of players and
            // cards passes an empty list, so the blank names in its list are never used.
            if (i < schnitte.size()) {
                gl->addWidget(text(QStringLiteral("Schnitt"), g), i, 2);
                *schnitte[i] = wert(namen[2 * i + 1], g);
                gl->addWidget(*schnitte[i], i, 3);
            }
        }
        return g;
    };
    const QStringList drei{QStringLiteral("gesamt"), QStringLiteral("Heimspiele"),
                           QStringLiteral("Auswärtsspiele")};
    mitte->addWidget(
        dreier(QStringLiteral("Tore"), drei, {&lblGTore, &lblHTore, &lblATore},
               {&lblTGSchnitt, &lblTHSchnitt, &lblTASchnitt},
               {QStringLiteral("lblGTore"), QStringLiteral("lblTGSchnitt"), QStringLiteral("lblHTore"),
                QStringLiteral("lblTHSchnitt"), QStringLiteral("lblATore"), QStringLiteral("lblTASchnitt")}));
    mitte->addWidget(dreier(QStringLiteral("Zuschauer"), drei, {&lblGZusch, &lblHZusch, &lblAZusch},
                            {&lblZGSchnitt, &lblZHSchnitt, &lblZASchnitt},
                            {QStringLiteral("lblGZusch"), QStringLiteral("lblZGSchnitt"),
                             QStringLiteral("lblHZusch"), QStringLiteral("lblZHSchnitt"),
                             QStringLiteral("lblAZusch"), QStringLiteral("lblZASchnitt")}));
    mitte->addWidget(dreier(QStringLiteral("Spieler / Strafen"),
                            {QStringLiteral("eingesetzte Spieler"), QStringLiteral("gelbe Karten"),
                             QStringLiteral("gelb-rote Karten"), QStringLiteral("rote Karten"),
                             QStringLiteral("Zeitstrafen")},
                            {&lblSpieler, &lblGelb, &lblGR, &lblRot, &lblZeit}, {},
                            {QStringLiteral("lblSpieler"), QString(), QStringLiteral("lblGelb"), QString(),
                             QStringLiteral("lblGR"), QString(), QStringLiteral("lblRot"), QString(),
                             QStringLiteral("lblZeit"), QString()}));
    l->addLayout(mitte);

    auto* ergebnisse = new QGroupBox(QStringLiteral("Ergebnisse"), this);
    auto* el = new QGridLayout(ergebnisse);
    // The order is fixed: index b means the same block in titel, erste, ergebnisLabel, gegnerLabel
    // and the array bloecke in VereinStatAnzeigen. Changing it in one place would put results
    // under the wrong heading.
    const QString titel[4] = {QStringLiteral("höchste Heimsiege"), QStringLiteral("höchste Heimniederlagen"),
                              QStringLiteral("höchste Auswärtssiege"),
                              QStringLiteral("höchste Auswärtsniederlagen")};
    // Label numbers of the blocks: results from the first, opponents three further on.
    const int erste[4] = {31, 39, 46, 53};
    for (int b = 0; b < 4; ++b) {
        auto* kt = text(titel[b], ergebnisse);
        QFont f = kt->font();
        f.setBold(true);
        kt->setFont(f);
        el->addWidget(kt, 0, 2 * b, 1, 2);
        for (int i = 0; i < 3; ++i) {
            // The first block gets Label31 to Label33 for the results and Label34 to Label36 for
            // the opponents. These names do not start with "lbl", so keinVerein resets these
            // labels in a loop of its own.
            ergebnisLabel[b][i] =
                wert(QStringLiteral("Label%1").arg(erste[b] + i), ergebnisse, QStringLiteral("?"));
            gegnerLabel[b][i] = new QLabel(QStringLiteral("?"), ergebnisse);
            gegnerLabel[b][i]->setObjectName(QStringLiteral("Label%1").arg(erste[b] + 3 + i));
            el->addWidget(ergebnisLabel[b][i], 1 + i, 2 * b);
            el->addWidget(gegnerLabel[b][i], 1 + i, 2 * b + 1);
        }
        el->setColumnStretch(2 * b + 1, 1);
    }
    l->addWidget(ergebnisse);
    l->addStretch(1);

    connect(btnDruck, &QPushButton::clicked, this, &TErgTabVereinStat::btnDruckClick);
    connect(btnEnde, &QPushButton::clicked, this, &TErgTabVereinStat::btnEndeClick);

    connect(m_wahl, &StaffelAuswahl::spielzeitGewaehlt, this, &TErgTabVereinStat::cmbSaisonClick);
    connect(m_wahl, &StaffelAuswahl::staffelGewaehlt, this, &TErgTabVereinStat::cmbStaffelClick);
    connect(m_wahl, &StaffelAuswahl::vereinGewaehlt, this, &TErgTabVereinStat::cmbVereineClick);
    // Must stay after the connections and the widgets: a choice signalled during the filling then
    // reaches the slots, and these find their labels and the grid in place.
    m_wahl->fuellen();
}

// Common step for a new season and a new league. It relies on cmbVereine already holding the clubs
// of the new league, since both the count and the test for an empty league are taken from the box.
void TErgTabVereinStat::VereinsListe(const StaffelAuswahl::Auswahl& a) {
    // A league without clubs shows no club and no figures, rather than the previous league's
    // figures under its name, and cannot be printed.
    btnDruck->setEnabled(cmbVereine->count() > 0);
    if (cmbVereine->count() == 0) {
        keinVerein();
        return;
    }
    cmbVereine->setMaxVisibleItems(cmbVereine->count());
    // The number of entries serves as the number of clubs: it sets the rows of the grid, the
    // number of places Anzeige counts and the AnzVereine of the print.
    m_anzahl = cmbVereine->count();
    GTab->setRowCount(m_anzahl);
    // Writes the place numbers with empty counts. cmbVereineClick lets the window repaint before
    // the new figures are read, and without this the previous league's counts could still be seen
    // then.
    for (int p = 1; p <= m_anzahl; ++p)
        GTab->setRowTexts(p - 1, {QString::number(p), QString(), QString()});
    cmbVereineClick(a);
}

// Brings display and state to "nothing chosen" together. m_verein at 0 also makes btnDruckClick
// return at once, and the emptied m_figuren keeps no figures of the previous club.
void TErgTabVereinStat::keinVerein() {
    m_verein = 0;
    m_anzahl = 0;
    m_figuren = vereinstat::Figuren{};
    lblVerein->clear();
    // findChildren also searches inside the group boxes, where the figures are. The comparison is
    // case-sensitive, so names such as "Label31" do not match.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("lbl")) && l != lblVerein) l->clear();
    for (int b = 0; b < 4; ++b)
        for (int i = 0; i < 3; ++i) {
            ergebnisLabel[b][i]->setText(QStringLiteral("?"));
            gegnerLabel[b][i]->setText(QStringLiteral("?"));
        }
    GTab->setRowCount(0);
}

// A new season is handled like a new league, because the club list and the number of places have
// to be taken anew in both cases.
void TErgTabVereinStat::cmbSaisonClick(const StaffelAuswahl::Auswahl& a) {
    VereinsListe(a);
}

void TErgTabVereinStat::cmbStaffelClick(const StaffelAuswahl::Auswahl& a) {
    VereinsListe(a);
}

// Stores the club before the figures are read, since VereinStatAnzeigen takes it from m_verein.
// Handling pending events in between lets the new name appear before the queries start.
void TErgTabVereinStat::cmbVereineClick(const StaffelAuswahl::Auswahl& a) {
    m_verein = a.vereinNr;
    lblVerein->setText(a.verein);
    QApplication::processEvents();
    VereinStatAnzeigen();
}

// Reads the figures anew and writes them to the screen. It needs m_verein and m_anzahl to be set
// already and the grid to have its rows, while the plan is taken from the current choice.
void TErgTabVereinStat::VereinStatAnzeigen() {
    ui::Hourglass busy;
    // Kept as a member so that the print uses exactly the figures on screen and does not query
    // again.
    m_figuren = vereinstat::Anzeige(m_wahl->auswahl().planId, m_verein, m_anzahl);
    const vereinstat::Figuren& f = m_figuren;
    // Ties labels to figures in one table. A new figure needs a line here as well as its label, or
    // the label keeps its starting text "0".
    const QList<QPair<QLabel*, QString>> werte{{lblSpieleGesamt, f.spieleGesamt},
                                               {lblSpieleAusgetragen, f.ausgetragen},
                                               {lblSpieleAusgefallen, f.ausgefallen},
                                               {lblSpieleVerlegt, f.verlegt},
                                               {lblHSiege, f.hSiege},
                                               {lblHUnent, f.hUnent},
                                               {lblHVerl, f.hVerl},
                                               {lblASiege, f.aSiege},
                                               {lblAUnent, f.aUnent},
                                               {lblAVerl, f.aVerl},
                                               {lblGSiege, f.gSiege},
                                               {lblGUnent, f.gUnent},
                                               {lblGVerl, f.gVerl},
                                               {lblSummeHeimspiele, f.summeHeim},
                                               {lblSummeAuswSpiele, f.summeAusw},
                                               {lblSummeSpiele, f.summe},
                                               {lblGTore, f.gTore},
                                               {lblHTore, f.hTore},
                                               {lblATore, f.aTore},
                                               {lblTGSchnitt, f.tgSchnitt},
                                               {lblTHSchnitt, f.thSchnitt},
                                               {lblTASchnitt, f.taSchnitt},
                                               {lblGZusch, f.gZusch},
                                               {lblHZusch, f.hZusch},
                                               {lblAZusch, f.aZusch},
                                               {lblZGSchnitt, f.zgSchnitt},
                                               {lblZHSchnitt, f.zhSchnitt},
                                               {lblZASchnitt, f.zaSchnitt},
                                               {lblSpieler, f.spieler},
                                               {lblGelb, f.gelb},
                                               {lblGR, f.gelbRot},
                                               {lblRot, f.rot},
                                               {lblZeit, f.zeit}};
    for (const auto& [label, t] : werte)
        label->setText(t);
    // Same order as the headings in the constructor. value(i) returns an empty Ergebnis past the
    // end, so a club with one home win shows that game and two blank rows.
    const QVector<vereinstat::Ergebnis>* bloecke[4] = {&f.heimsiege, &f.heimniederlagen, &f.auswaertssiege,
                                                       &f.auswaertsniederlagen};
    for (int b = 0; b < 4; ++b)
        for (int i = 0; i < 3; ++i) {
            // The labels are blanked first; a block with fewer games leaves the rest blank.
            ergebnisLabel[b][i]->setText(bloecke[b]->value(i).ergebnis);
            gegnerLabel[b][i]->setText(bloecke[b]->value(i).gegner);
        }
    // A row reads as place, count and " mal": "3", "2", " mal" means that the club stood third
    // after two match days. The row count equals the m_anzahl passed to Anzeige, so rows and
    // places correspond.
    for (int p = 1; p <= GTab->rowCount(); ++p)
        GTab->setRowTexts(
            p - 1, {QString::number(p), QString::number(f.plaetze.value(p - 1)), QStringLiteral(" mal")});
}

// Without a chosen club there is nothing to print; the check covers this independently of the
// disabled button.
void TErgTabVereinStat::btnDruckClick() {
    if (m_verein <= 0) return;
    vereinstat::DruckAngaben a;
    // The names are taken from the screen, to go with m_figuren, which holds the figures shown
    // there. The result of Drucken is not evaluated, because it reports a missing template to the
    // user itself.
    a.verein = lblVerein->text();
    a.liga = cmbStaffel->currentText();
    a.spielzeit = cmbSaison->currentText();
    a.anzahlVereine = m_anzahl;
    vereinstat::Drucken(ui::asker(), m_figuren, a, this);
}

// Goes through close(), so the button takes the same path as closing the window by its frame,
// close event included.
void TErgTabVereinStat::btnEndeClick() {
    close();
}
