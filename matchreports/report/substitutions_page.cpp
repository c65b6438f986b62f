/*
 * Edits the substitutions of a match in a grid and stores them. m_z is the working copy: grid row
 * r shows m_z[r - 1] below the heading row. A click in a player list goes to spielerGewaehlt,
 * which writes the player into the current row of m_z, redraws with anzeigen and lets
 * AuswechslungMarkieren move on to the next open cell. Typed minutes reach m_z through
 * minuteGeaendert. speichern compares m_z with m_gespeichert, the rows last loaded or stored, and
 * leaves the database alone when they match.
 */
#include "matchreports/report/substitutions_page.h"

#include "core/competition/match_length.h"
#include "matchreports/report/minutes_logic.h"
#include "matchreports/report/report_look.h"
#include "platform/ui/colors.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/grid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace bericht;

namespace {
const QString kCaption = QStringLiteral("Ein-/Auswechselungen");

// Minute 0 marks a row whose minute has not been entered: minuteGeaendert takes 1 to 120, so it
// cannot be typed.
WechselZeile leereZeile() {
    WechselZeile z;
    z.Minute = QStringLiteral("0");
    return z;
}
} // namespace

TBerichtWechsel::TBerichtWechsel(BerichtKontext& kontext, QWidget* parent) : QWidget(parent), k(kontext) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* listen = new QVBoxLayout;
    GHeim = new SpielerListe(QStringLiteral("GHeim"), false, this);
    GAusw = new SpielerListe(QStringLiteral("GAusw"), false, this);
    listen->addWidget(GHeim);
    listen->addWidget(GAusw);
    l->addLayout(listen);
    GEinAus = new widgets::Grid(this);
    GEinAus->setObjectName(QStringLiteral("GEinAus"));
    aktuelleZelleAlsRahmen(GEinAus);
    GEinAus->setColCount(10);
    GEinAus->setRowCount(2);
    GEinAus->setFixedRows(1);
    GEinAus->setColor(ui::color(ui::kWindowColour));
    GEinAus->setEditable(true);
    const char* koepfe[10] = {"Minute",     "eingewechselt", "ausgewechselt", "Verein", "SpStammEin",
                              "SpStaffEin", "SpStammAus",    "SpStaffAus",    "VStamm", "VStaff"};
    for (int i = 0; i < 10; ++i) {
        GEinAus->setCell(i, 0, QString::fromLatin1(koepfe[i]));
        // Typing is limited to the minute. Names come from the lists, so that the name and the
        // numbers in the hidden columns belong to the same player.
        GEinAus->setColEditable(i, i == 0);
        // Columns 4 to 9 get width 0: they carry the player and club numbers without showing them.
        GEinAus->setColWidth(i, i >= 4 ? 0 : (i == 0 ? 60 : 200));
    }
    GEinAus->setColAlignment(0, Qt::AlignCenter);
    l->addWidget(GEinAus, 1);
    connect(GEinAus, &widgets::Grid::cellClicked, this, &TBerichtWechsel::GEinAusClick);
    connect(GEinAus, &widgets::Grid::cellEdited, this, &TBerichtWechsel::minuteGeaendert);
    connect(GHeim, &widgets::Grid::cellClicked, this, &TBerichtWechsel::GHeimMouseDown);
    connect(GAusw, &widgets::Grid::cellClicked, this, &TBerichtWechsel::GAuswMouseDown);
    m_z = {leereZeile()};
    anzeigen();
}

void TBerichtWechsel::laden() {
    const SpielerListen listen = spielerListen(k);
    GHeim->fuellen(k.v1Text.trimmed(), listen.heim);
    GAusw->fuellen(k.v2Text.trimmed(), listen.gast);
    m_z = wechselZeilenLaden(k);
    // Copied before the blank entry row is appended, so it holds just what the database holds.
    m_gespeichert = m_z;
    m_z.append(leereZeile());
    anzeigen();
    // The heading takes grid row 0, so m_z.size() is the row of the blank entry: three stored rows
    // make m_z four long, and row 4 is the blank one.
    GEinAus->setCurrentCell(1, int(m_z.size()));
    AuswechslungMarkieren();
}

// Refills the pick lists alone; m_z keeps its rows, those not yet stored included.
void TBerichtWechsel::betreten() {
    const SpielerListen listen = spielerListen(k);
    GHeim->fuellen(k.v1Text.trimmed(), listen.heim);
    GAusw->fuellen(k.v2Text.trimmed(), listen.gast);
}

void TBerichtWechsel::anzeigen() {
    // While this is set minuteGeaendert returns at once, so cells written here are not taken for
    // typed minutes.
    m_zeichnet = true;
    GEinAus->setRowCount(int(m_z.size()) + 1);
    for (int i = 0; i < m_z.size(); ++i) {
        const WechselZeile& z = m_z[i];
        GEinAus->setRowTexts(i + 1, {z.Minute, z.Ein, z.Aus, z.Verein, QString::number(z.SpStammEin),
                                     QString::number(z.SpStaffEin), QString::number(z.SpStammAus),
                                     QString::number(z.SpStaffAus), QString::number(z.VStamm),
                                     QString::number(z.VStaff)});
    }
    m_zeichnet = false;
}

void TBerichtWechsel::GEinAusClick(int col, int row) {
    // A pick can go into columns 1 and 2 only, so a click elsewhere leaves the marking as it is.
    if (col != 1 && col != 2) return;
    for (int r = 1; r < GEinAus->rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            GEinAus->setCellColor(c, r, ui::color(ui::kWindowColour));
    GEinAus->setCellColor(col, row, ui::color(ui::clAqua));
}

// Keeps an open row at the end, colours the next cell to fill in each incomplete row and puts the
// cursor there. The last row is incomplete after the first step, so the cursor ends up in it even
// if an earlier row is open too.
void TBerichtWechsel::AuswechslungMarkieren() {
    if (m_z.isEmpty() || m_z.last().komplett()) {
        m_z.append(leereZeile());
        anzeigen();
    }
    for (int r = 1; r < GEinAus->rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            GEinAus->setCellColor(c, r, ui::color(ui::kWindowColour));
    for (int i = 0; i < m_z.size(); ++i) {
        // 1 when the player coming on is missing, 2 when just the one going off is, 0 for a
        // complete row.
        const int col = m_z[i].Ein.isEmpty() ? 1 : (m_z[i].Aus.isEmpty() ? 2 : 0);
        if (col == 0) continue;
        GEinAus->setCellColor(col, i + 1, ui::color(ui::clAqua));
        GEinAus->setCurrentCell(col, i + 1);
    }
}

void TBerichtWechsel::GHeimMouseDown(int, int row) {
    spielerGewaehlt(true, row);
}

void TBerichtWechsel::GAuswMouseDown(int, int row) {
    spielerGewaehlt(false, row);
}

void TBerichtWechsel::spielerGewaehlt(bool heim, int row) {
    const std::optional<ListenSpieler> gewaehlt = (heim ? GHeim : GAusw)->spieler(row);
    if (!gewaehlt) return;
    // With the cursor on the minute or the club, the pick goes to the open cell instead. This may
    // append a row and move the cursor, so row and column are read afterwards.
    if (GEinAus->currentCol() != 1 && GEinAus->currentCol() != 2) AuswechslungMarkieren();
    int r = GEinAus->currentRow();
    if (r < 1 || r > m_z.size()) return;
    // A reference into m_z: not to be used after AuswechslungMarkieren below, whose append can
    // move the rows in memory.
    WechselZeile& z = m_z[r - 1];
    int col = GEinAus->currentCol();
    if (col == 2 && z.Ein.isEmpty()) col = 1; // the player coming on first
    // Both players of a substitution belong to one club: positions in a league or cup, master
    // numbers for other matches.
    const bool belegt = !z.Ein.isEmpty() || !z.Aus.isEmpty();
    // With V1Staff 3 and V2Staff 7, a row holding VStaff 3 refuses a guest player (3 == 3) and
    // takes a home player (3 == 7 is false). Other matches store VStaff as 0, so VStamm is
    // compared there, and only once the row has a player, since a blank row's 0 would differ from
    // the club's number.
    const bool andererVerein = k.sonstige() ? belegt && z.VStamm != (heim ? k.spiel.V1Stamm : k.spiel.V2Stamm)
                                            : z.VStaff == (heim ? k.spiel.V2Staff : k.spiel.V1Staff);
    if (andererVerein) {
        ui::ask(QStringLiteral("Die Spieler müssen dem gleichen Verein angehören !"), kCaption,
                ui::Icon::Error);
        return;
    }
    const ListenSpieler& s = *gewaehlt;
    // Nobody can replace himself. The name test keeps an open side, whose number is still 0, from
    // counting as a match.
    if ((col == 2 && z.SpStammEin == s.SpielerNr && !z.Ein.isEmpty()) ||
        (col == 1 && z.SpStammAus == s.SpielerNr && !z.Aus.isEmpty())) {
        ui::ask(QStringLiteral("Wählen Sie einen anderen Spieler !"), kCaption, ui::Icon::Error);
        return;
    }
    if (col == 1) {
        z.Ein = s.Name;
        z.SpStammEin = s.SpielerNr;
        z.SpStaffEin = s.RegisterNr;
    } else {
        z.Aus = s.Name;
        z.SpStammAus = s.SpielerNr;
        z.SpStaffAus = s.RegisterNr;
    }
    z.Verein = (heim ? k.v1Text : k.v2Text).trimmed();
    z.VStamm = heim ? k.spiel.V1Stamm : k.spiel.V2Stamm;
    z.VStaff = k.sonstige() ? 0 : (heim ? k.spiel.V1Staff : k.spiel.V2Staff);
    if (z.Minute.isEmpty()) z.Minute = QStringLiteral("0");
    anzeigen();
    AuswechslungMarkieren();
}

void TBerichtWechsel::minuteGeaendert(int col, int row) {
    if (m_zeichnet || col != 0 || row < 1 || row > m_z.size()) return;
    const QString text = GEinAus->cell(col, row).trimmed();
    if (minuteGueltig(text)) {
        // Stored by way of toInt, so leading zeros are dropped; the cell shows the result at the
        // next anzeigen.
        m_z[row - 1].Minute = QString::number(text.toInt());
        return;
    }
    ui::ask(QStringLiteral("Die Minute einer Auswechslung muss eine Zahl von 1 bis 120 sein.\n"
                           "Geben Sie die Minute neu ein."),
            kCaption, ui::Icon::Warning);
    // The old minute may be 0, which would fail the check itself; the guard keeps putting it back
    // from raising the message again.
    m_zeichnet = true;
    GEinAus->setCell(col, row, m_z[row - 1].Minute);
    m_zeichnet = false;
}

void TBerichtWechsel::loeschen() {
    const int r = GEinAus->currentRow();
    if (r >= 1 && r <= m_z.size()) {
        // At least one row always remains, so the last one is blanked instead of removed.
        if (m_z.size() > 1)
            m_z.remove(r - 1);
        else
            m_z[0] = leereZeile();
    }
    anzeigen();
    AuswechslungMarkieren();
    // Picks and typed minutes wait for speichern to be called; a deletion is passed on for storing
    // straight away.
    speicherpunkt([this] { speichern(); });
}

void TBerichtWechsel::speichern() {
    if (!planVorhanden(k.planId)) {
        ui::ask(QStringLiteral("Der Wettbewerb dieses Spielberichts ist nicht mehr vorhanden.\n"
                               "Der Spielbericht kann nicht gespeichert werden. Schließen Sie das Fenster."),
                QStringLiteral("Spielbericht speichern"), ui::Icon::Error);
        return;
    }
    for (WechselZeile& z : m_z)
        if (z.Minute.trimmed().isEmpty()) z.Minute = QStringLiteral("0");
    // Unchanged substitutions leave the match's rows, their minutes played included, as stored.
    if (gleicheWechsel(m_z, m_gespeichert)) return;
    const QStringList fehler = wechselSpeichern(k, m_z);
    // Set after wechselSpeichern has returned: if that throws, the next speichern still sees a
    // difference and tries again.
    m_gespeichert = m_z;
    if (!fehler.isEmpty()) melden(spieldauer::Warnung(fehler), QStringLiteral("Fehler"), ui::Icon::Warning);
}
