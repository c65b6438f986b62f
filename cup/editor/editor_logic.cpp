/*
 * Holds one cup plan in memory, changes it and writes it back. Oeffnen reads rounds, games,
 * pitches and referees; the editing methods then work on m_g and m_runden, and PokalplanSpeichern,
 * which Drucken also runs, stores both. Selections arrive as row indexes: spielNummern and zeilen
 * list the games of AktRunde in the same order, and spielDerZeile turns an index back into a game,
 * so a selection holds only for the round it was made in. NamenSpeichern differs: it writes to the
 * database at once and then reads the games anew.
 */
#include "cup/editor/editor_logic.h"

#include "core/competition/game_row.h"
#include "core/competition/match_length.h"
#include "core/globals.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "cup/model/cup_print.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/ui/prompt.h"

#include <QLocale>
#include <QRegularExpression>

namespace pokal {

namespace {
// One German locale for the whole process, so weekday and month names do not follow the system's
// language.
const QLocale& deutsch() {
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}
QString langesDatum(double tag) {
    return deutsch().toString(db::Table::dateOf(tag), QStringLiteral("dddd, dd. MMMM yyyy"));
}
// The form in which the games hold their date. PokalplanSpeichern parses it back with the same
// pattern, so the two have to change together.
QString datumText(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}
} // namespace

void EditorLogik::Oeffnen() {
    // The rounds have to be there before PokalplanLaden, which writes the byes into them.
    m_runden = RundenLesen(AktPlanID, AktSpieltage, AktVereine);
    PokalplanLaden();
    m_plaetze.clear();
    db::Query p(
        {{StammVerz, QStringLiteral("Platz")}},
        QStringLiteral("SELECT PlLfdNr, PlBezeichnung, PlVerein FROM Platz ORDER BY PlBezeichnung, PlLfdNr"));
    for (p.open(); !p.eof(); p.next())
        m_plaetze.append({p.asInt(QStringLiteral("PlLfdNr")), p.asString(QStringLiteral("PlBezeichnung")),
                          p.asInt(QStringLiteral("PlVerein"))});
    m_schiris.clear();
    db::Query s(
        {{StammVerz, QStringLiteral("Schiri")}},
        QStringLiteral(
            "SELECT SRLfdNr, SRName, SRVorname, SRNummer FROM Schiri ORDER BY SRName, SRVorname, SRLfdNr"));
    for (s.open(); !s.eof(); s.next())
        m_schiris.append({s.asInt(QStringLiteral("SRLfdNr")), s.asString(QStringLiteral("SRName")),
                          s.asString(QStringLiteral("SRVorname")), s.asString(QStringLiteral("SRNummer"))});
    // Editing starts in the first round. The label is built last, from the rounds read above.
    AktRunde = 1;
    RundeAnzeigen();
}

// May run again after Oeffnen: the bye texts are emptied first because the loop below appends to
// them.
void EditorLogik::PokalplanLaden() {
    m_g = SpieleLesen(AktPlanID, true);
    // The byes of every round: clubs only.
    for (Runden& r : m_runden)
        r.Spielfrei.clear();
    // Sorted by round and then by name, so appending gives each round an alphabetical text such as
    // "A, B". DISTINCT keeps a club from appearing twice in a round.
    db::Query q(
        {{SpielplanVerz, QStringLiteral("PSpielFrei")}, {SpielplanVerz, QStringLiteral("StVereine")}},
        QStringLiteral(
            "SELECT DISTINCT D.Runde, D1.Name FROM PSpielFrei D, StVereine D1 WHERE (D.PlanID = ?) "
            "AND (D.VereinStaff < 1000000) AND (D1.PlanID = D.PlanID) AND (D1.StaffNr = D.VereinStaff) "
            "ORDER BY D.Runde, D1.Name"),
        {AktPlanID});
    for (q.open(); !q.eof(); q.next()) {
        const int r = q.asInt(QStringLiteral("Runde"));
        // m_runden is indexed by the round number, so rows outside 1 to rundenZahl() are skipped.
        if (r < 1 || r > rundenZahl()) continue;
        QString& t = m_runden[r].Spielfrei;
        if (!t.isEmpty()) t += QStringLiteral(", ");
        t += q.asString(QStringLiteral("Name"));
    }
}

// Games and round dates share one transaction and are committed together after the last update.
void EditorLogik::PokalplanSpeichern() {
    db::Transaction tr(
        {{SpielplanVerz, QStringLiteral("Spielplan")}, {SpielplanVerz, QStringLiteral("Termine")}});
    for (const PokalSpiel& g : m_g) {
        // The text date becomes a day number again; an empty or unreadable one is stored as -1.
        const QDate d = QDate::fromString(g.Datum, QStringLiteral("dd.MM.yyyy"));
        db::execSql(
            {{SpielplanVerz, QStringLiteral("Spielplan")}},
            QStringLiteral("UPDATE Spielplan SET DatumAngesetzt = ?, Zeit = ?, Verein1 = ?, Verein2 = ?, "
                           "Verein1Stamm = ?, Verein2Stamm = ?, PlatzNr = ?, SchiriNr = ?, PokalHeim = ?, "
                           "PokalAusw = ? WHERE PlanID = ? AND SpielNr = ?"),
            {d.isValid() ? QVariant(qint64(db::Table::dayNumber(d))) : QVariant(-1), g.Zeit, g.Verein1,
             g.Verein2, g.Verein1Stamm, g.Verein2Stamm, g.PlatzNr, g.SchiriNr, g.PokalHeim, g.PokalAusw,
             AktPlanID, g.SpielNr});
    }
    // Rounds count from 1. One without a date is stored as 0, unlike the -1 of a game.
    for (int r = 1; r <= rundenZahl(); ++r)
        db::execSql({{SpielplanVerz, QStringLiteral("Termine")}},
                    QStringLiteral("UPDATE Termine SET Datum = ? WHERE PlanID = ? AND Spieltag = ?"),
                    {m_runden[r].Datum > 0 ? m_runden[r].Datum : 0, AktPlanID, r});
    tr.commit();
}

// Gives the games of AktRunde in the order of m_g; the position in this list is the row index used
// by all selections.
QVector<int> EditorLogik::spielNummern() const {
    QVector<int> n;
    for (const PokalSpiel& g : m_g)
        if (g.Runde == AktRunde) n << g.SpielNr;
    return n;
}

// Uses the same filter and order as spielNummern, so text n belongs to row n. Empty fields keep
// their place, so the field positions do not shift.
QStringList EditorLogik::zeilen() const {
    QStringList out;
    for (const PokalSpiel& g : m_g) {
        if (g.Runde != AktRunde) continue;
        out << QStringList{QString::number(g.SpielNr),
                           g.Datum,
                           g.Zeit,
                           QString::number(g.Verein1Stamm),
                           g.Heim,
                           g.Ausw,
                           QString::number(g.PlatzNr),
                           g.PlatzName,
                           QString::number(g.SchiriNr),
                           g.SchiriName,
                           g.ErgText}
                   .join(QLatin1Char(';'));
    }
    return out;
}

// The list is rebuilt at each call and so follows AktRunde: if the round holds games 9, 10 and 11,
// row 1 gives game 10. An index outside the round gives null, which the callers skip. The pointer
// leads into m_g and must not be kept across PokalplanLaden.
PokalSpiel* EditorLogik::spielDerZeile(int zeile) {
    const QVector<int> n = spielNummern();
    return zeile >= 0 && zeile < n.size() ? m_g.spiel(n[zeile]) : nullptr;
}

QString EditorLogik::titel() const {
    // A round number out of range gives an empty name instead of an access outside m_runden.
    const QString name = AktRunde >= 1 && AktRunde <= rundenZahl() ? m_runden[AktRunde].Name : QString();
    return AktStaffelname + QStringLiteral("   -   ") + name;
}

QString EditorLogik::rundenDatumText() const {
    const double t = AktRunde >= 1 && AktRunde <= rundenZahl() ? m_runden[AktRunde].Datum : 0;
    return RundenDatumText(t);
}

// Rebuilds the label from the round's name and date and has to follow each change of AktRunde. A
// round out of range leaves the old label.
void EditorLogik::RundeAnzeigen() {
    if (AktRunde < 1 || AktRunde > rundenZahl()) return;
    const Runden& r = m_runden[AktRunde];
    m_spTagLabel = r.Name;
    if (r.Datum > 0) m_spTagLabel += QStringLiteral(", ") + langesDatum(r.Datum);
}

// Reads the season as four digits, one separator and four digits: "2023/2024" gives 2023 and 2024,
// and any day of these two calendar years passes without a question. With "2023" alone the second
// number is 0 and qMax makes 2023 the only year. A season that does not start with a number
// switches the check off.
bool EditorLogik::datumPruefen(const QDate& d) {
    const int von = AktSpielzeit.left(4).toInt(), bis = AktSpielzeit.mid(5, 4).toInt();
    if (von <= 0 || (d.year() >= von && d.year() <= qMax(von, bis))) return true;
    return ui::ask(m_fragen,
                   QStringLiteral(
                       "Das Datum %1 liegt nicht in der Spielzeit %2.\n\nMöchten Sie es trotzdem übernehmen?")
                       .arg(datumText(d), AktSpielzeit),
                   QStringLiteral("Datum ändern"), ui::Icon::Question, ui::Yes | ui::No, ui::No) == ui::Yes;
}

// AktRunde has to name an existing round here. When the user declines a date outside the season,
// date and label stay as they were.
bool EditorLogik::RundenDatumSetzen(const QDate& d) {
    if (!datumPruefen(d)) return false;
    m_runden[AktRunde].Datum = db::Table::dayNumber(d);
    m_spTagLabel = QStringLiteral("%1. Spieltag,   ").arg(AktRunde) + langesDatum(m_runden[AktRunde].Datum);
    return true;
}

// 0 means no date. The dates of the round's games are not touched.
void EditorLogik::RundenDatumLoeschen() {
    if (AktRunde < 1 || AktRunde > rundenZahl()) return;
    m_runden[AktRunde].Datum = 0;
    m_spTagLabel = QStringLiteral("%1. Spieltag").arg(AktRunde);
}

// Serves a date dropped on marked games, on the round or on both. The season question comes once,
// before the first change, so declining it leaves everything as it was.
bool EditorLogik::KalenderLoslassen(const QDate& d, const QList<int>& auswahl, bool rundeMarkiert) {
    if ((auswahl.isEmpty() && !rundeMarkiert) || !d.isValid()) return false;
    if (!datumPruefen(d)) return false;
    for (int z : auswahl)
        if (PokalSpiel* g = spielDerZeile(z)) g->Datum = datumText(d);
    if (rundeMarkiert) {
        m_runden[AktRunde].Datum = db::Table::dayNumber(d);
        m_spTagLabel =
            QStringLiteral("%1. Spieltag,   ").arg(AktRunde) + langesDatum(m_runden[AktRunde].Datum);
    }
    return true;
}

// Sets the round's date first; only then does the question decide about the games. The result is
// true even after a No, because the round has changed by then.
bool EditorLogik::KalenderAblegen(const QDate& d) {
    if (!RundenDatumSetzen(d)) return false;
    if (ui::ask(m_fragen, QStringLiteral("Soll das neue Spieltagdatum allen Spielen zugeordnet werden?"),
                QStringLiteral("Datum ändern"), ui::Icon::Question, ui::Yes | ui::No) == ui::Yes)
        for (PokalSpiel& g : m_g)
            if (g.Runde == AktRunde) g.Datum = datumText(d);
    return true;
}

void EditorLogik::DatumLoeschen(const QList<int>& auswahl) {
    for (int z : auswahl)
        if (PokalSpiel* g = spielDerZeile(z)) g->Datum.clear();
}

// An empty text is valid and means no kick-off time. Both digits of the hour are needed: "09:30"
// passes, "9:30" and "24:00" do not.
bool EditorLogik::ZeitGueltig(const QString& zeit) {
    static const QRegularExpression re(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return zeit.isEmpty() || re.match(zeit).hasMatch();
}

// The check comes before the first assignment, so a refused time changes none of the marked games.
// An empty input clears their times.
bool EditorLogik::ZeitSetzen(const QList<int>& auswahl, const QString& eingabe) {
    const QString zeit = eingabe.size() > 5 ? QString() : eingabe.trimmed();
    if (!ZeitGueltig(zeit)) {
        ui::ask(m_fragen,
                QStringLiteral(
                    "\"%1\" ist keine gültige Anstoßzeit. Geben Sie die Zeit als hh:mm zwischen 00:00 und "
                    "23:59 ein.")
                    .arg(zeit),
                QStringLiteral("Anstoßzeit"), ui::Icon::Warning);
        return false;
    }
    for (int z : auswahl)
        if (PokalSpiel* g = spielDerZeile(z)) g->Zeit = zeit;
    return true;
}

void EditorLogik::ZeitLoeschen(const QList<int>& auswahl) {
    for (int z : auswahl)
        if (PokalSpiel* g = spielDerZeile(z)) g->Zeit.clear();
}

// Only warns; the assignment that led here stays. The partner is searched in all rounds of m_g,
// not just in the one shown, and the search stops at the first match for each marked game.
void EditorLogik::platzHinweis(const QList<int>& auswahl) {
    // The hint of the league editor: one pitch, one date, one kick-off, two games.
    QStringList belegt;
    for (int z : auswahl) {
        const PokalSpiel* g = spielDerZeile(z);
        // A game lacking pitch, date or time cannot clash, so two games without a kick-off are not
        // reported.
        if (!g || g->PlatzNr <= 0 || g->Datum.isEmpty() || g->Zeit.isEmpty()) continue;
        for (const PokalSpiel& o : m_g)
            if (o.SpielNr != g->SpielNr && o.PlatzNr == g->PlatzNr && o.Datum == g->Datum &&
                o.Zeit == g->Zeit) {
                // The smaller number comes first, so games 7 and 4, both marked, yield the same
                // text twice and removeDuplicates leaves one line.
                belegt << QStringLiteral("Spiel Nr. %1 und Spiel Nr. %2: %3 am %4 um %5 Uhr")
                              .arg(qMin(g->SpielNr, o.SpielNr))
                              .arg(qMax(g->SpielNr, o.SpielNr))
                              .arg(g->PlatzName, g->Datum, g->Zeit);
                break;
            }
    }
    belegt.removeDuplicates();
    if (!belegt.isEmpty())
        ui::ask(m_fragen,
                QStringLiteral("Ein Platz ist zur gleichen Zeit mehrfach belegt:\n\n") +
                    belegt.join(QLatin1Char('\n')) +
                    QStringLiteral("\n\nPrüfen Sie Platz, Datum und Anstoßzeit dieser Spiele."),
                QStringLiteral("Platz zuordnen"), ui::Icon::Warning);
}

// Gives each game of the current round the home club's pitch with the lowest number, replacing an
// earlier choice. Games without a home club number, or whose club has no pitch, keep what they
// had.
void EditorLogik::PlaetzeVorschlagen() {
    QList<int> alle;
    const QVector<int> n = spielNummern();
    for (int i = 0; i < n.size(); ++i) {
        PokalSpiel* g = m_g.spiel(n[i]);
        if (!g || g->Verein1Stamm <= 0) continue;
        // m_plaetze is sorted by name, so the whole list is searched: of a club's pitches 12 and
        // 5, number 5 wins wherever it stands.
        const Platz* erster = nullptr;
        for (const Platz& p : m_plaetze)
            if (p.Verein == g->Verein1Stamm && (!erster || p.Nr < erster->Nr)) erster = &p;
        if (!erster) continue;
        g->PlatzNr = erster->Nr;
        g->PlatzName = erster->Bezeichnung;
        // Collects row indexes and not game numbers, because platzHinweis takes a selection.
        alle << i;
    }
    platzHinweis(alle);
}

// platz is a position in m_plaetze, not the pitch number; a position outside the list changes
// nothing. Number and name are copied together, since zeilen shows both from the game.
void EditorLogik::PlatzSetzen(const QList<int>& auswahl, int platz) {
    if (platz < 0 || platz >= m_plaetze.size()) return;
    for (int z : auswahl)
        if (PokalSpiel* g = spielDerZeile(z)) {
            g->PlatzNr = m_plaetze[platz].Nr;
            g->PlatzName = m_plaetze[platz].Bezeichnung;
        }
    platzHinweis(auswahl);
}

// Number 0 means no pitch, which also takes the game out of the check in platzHinweis.
void EditorLogik::PlatzLoeschen(const QList<int>& auswahl) {
    for (int z : auswahl)
        if (PokalSpiel* g = spielDerZeile(z)) {
            g->PlatzNr = 0;
            g->PlatzName.clear();
        }
}

// schiri is a position in m_schiris, not the referee's number; one outside the list is ignored.
void EditorLogik::SchiriSetzen(const QList<int>& auswahl, int schiri) {
    if (schiri < 0 || schiri >= m_schiris.size()) return;
    const Schiri& s = m_schiris[schiri];
    // Without a first name the comma is dropped too, so the text is "Name, Vorname" or just
    // "Name".
    const QString name = s.Vorname.isEmpty() ? s.Name : s.Name + QStringLiteral(", ") + s.Vorname;
    for (int z : auswahl)
        if (PokalSpiel* g = spielDerZeile(z)) {
            g->SchiriNr = s.Nr;
            g->SchiriName = name;
        }
}

void EditorLogik::SchiriLoeschen(const QList<int>& auswahl) {
    for (int z : auswahl)
        if (PokalSpiel* g = spielDerZeile(z)) {
            g->SchiriNr = 0;
            g->SchiriName.clear();
        }
}

// Returns true only when the sides were really swapped; the other ways out leave the game
// unchanged.
bool EditorLogik::HeimrechtTauschen(const QList<int>& auswahl) {
    if (auswahl.size() != 1) {
        ui::ask(m_fragen, QStringLiteral("Markieren Sie EIN Spiel !"), QStringLiteral("Heimrecht tauschen"),
                ui::Icon::Warning);
        return false;
    }
    PokalSpiel* g = spielDerZeile(auswahl.first());
    if (!g) return false;
    // Decided is read from the stored codes, not from the result text alone.
    if (!g->ErgText.isEmpty() || Spielstand{g->ToreV1, g->ToreV2}.gezaehlt()) {
        ui::ask(m_fragen,
                QStringLiteral(
                    "Das Spiel Nr. %1 wurde bereits ausgetragen!\nDas Heimrecht kann nicht getauscht werden!")
                    .arg(g->SpielNr),
                QStringLiteral("Heimrecht tauschen"), ui::Icon::Error);
        return false;
    }
    // The four pairs describe the same two sides and have to move together, or a club's number
    // would end up beside the other club's name.
    std::swap(g->Verein1, g->Verein2);
    std::swap(g->Verein1Stamm, g->Verein2Stamm);
    std::swap(g->Heim, g->Ausw);
    std::swap(g->PokalHeim, g->PokalAusw);
    // The pitch was chosen for the former home side and is cleared; date, kick-off and referee
    // stay.
    g->PlatzNr = 0;
    g->PlatzName.clear();
    return true;
}

// Home and away count in this order, so a search for 3 against 5 does not find 5 against 3. A home
// position of 0 or less matches nothing and ends in the message.
int EditorLogik::SpielSuchen(int heimPos, int auswPos) {
    for (const PokalSpiel& g : m_g) {
        if (heimPos <= 0 || g.Verein1 != heimPos || g.Verein2 != auswPos) continue;
        // The round is switched before the row is looked up, because spielNummern lists only the
        // games of AktRunde.
        AktRunde = g.Runde;
        RundeAnzeigen();
        return int(spielNummern().indexOf(g.SpielNr));
    }
    ui::ask(m_fragen, QStringLiteral("Das Spiel wurde nicht gefunden."), QStringLiteral("Spiel suchen"),
            ui::Icon::Warning);
    return -1;
}

// Covers every round, not just the one shown. The time is taken as given; ZeitGueltig is the check
// for it.
void EditorLogik::AnstossSetzen(int position, const QString& zeit) {
    if (position <= 0) return;
    for (PokalSpiel& g : m_g)
        if (g.Verein1 == position) g.Zeit = zeit;
}

// Read from the database at each call, so it shows a length that NamenSpeichern has just stored.
int EditorLogik::Spieldauer() const {
    db::Query p({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT Spieldauer FROM PlanID WHERE IDNr = ?"), {AktPlanID});
    p.open();
    return p.asInt(QStringLiteral("Spieldauer"));
}

// Gives position and name in rowid order, not by name. The first number is what NamenSpeichern
// expects as position.
QList<QPair<int, QString>> EditorLogik::StaffelVereine() const {
    QList<QPair<int, QString>> vereine;
    db::Query v({{SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("SELECT StaffNr, Name FROM StVereine WHERE PlanID = ? ORDER BY rowid"),
                {AktPlanID});
    for (v.open(); !v.eof(); v.next())
        vereine.append({v.asInt(QStringLiteral("StaffNr")), v.asString(QStringLiteral("Name"))});
    return vereine;
}

// Stores cup name, match length and, for a position above 0, one club name. When DauerSpeichern
// returns false, the names in memory stay as they are. Edits to keep have to be saved with
// PokalplanSpeichern beforehand, since the games are read anew at the end.
bool EditorLogik::NamenSpeichern(const QString& pokal, int dauer, int position, const QString& verein) {
    const db::TableRef plan{SpielplanVerz, QStringLiteral("PlanID")};
    const db::TableRef st{SpielplanVerz, QStringLiteral("StVereine")};
    const db::TableRef termine{SpielplanVerz, QStringLiteral("Termine")};
    // A new match length recomputes the stored minutes of the reports it changes, in the same step.
    if (!spieldauer::DauerSpeichern(
            AktPlanID, dauer, m_fragen, QStringLiteral("Vereins- / Staffelnamen ändern"), {st, termine}, [&] {
                db::execSql({plan}, QStringLiteral("UPDATE PlanID SET Bezeichnung = ? WHERE IDNr = ?"),
                            {pokal, AktPlanID});
                if (position > 0) {
                    // The old name has to be read before the update overwrites it, because
                    // FreilosNameAendern needs both. The inner block ends the query before the
                    // same table is written.
                    QString alt;
                    {
                        db::Query q(
                            {st},
                            QStringLiteral("SELECT Name FROM StVereine WHERE PlanID = ? AND StaffNr = ?"),
                            {AktPlanID, position});
                        q.open();
                        if (!q.eof()) alt = q.asString(QStringLiteral("Name"));
                    }
                    db::execSql({st},
                                QStringLiteral("UPDATE StVereine SET Name = ? WHERE "
                                               "PlanID = ? AND StaffNr = ?"),
                                {verein, AktPlanID, position});
                    // The byes stored as text name the club too.
                    FreilosNameAendern(AktPlanID, alt, verein);
                }
            }))
        return false;
    // The main window shows the new cup name once the settings know it.
    const bool neuerName = pokal != AktStaffelname;
    // neuerName has to be worked out before this line, as the two names are equal afterwards.
    AktStaffelname = pokal;
    if (neuerName) IniSpeichern();
    // The list in memory is indexed by position; one beyond its end is skipped.
    if (position > 0 && position < AktVereinListe.size()) AktVereinListe[position].Name = verein;
    // The slot texts of the games carry the club names.
    PokalplanLaden();
    return true;
}

// Builds the print rows from the games in memory, so they show the current edits.
void EditorLogik::TempFuellen() {
    TempSchreiben(DruckZeilen(m_g, m_runden, false));
}

// Printing also stores the plan. The block ends busy before PErgebnisseDrucken runs, and the rows
// have to be written by then.
bool EditorLogik::Drucken(QObject* owner) {
    {
        Sanduhr busy;
        PokalplanSpeichern();
        TempFuellen();
    }
    return PErgebnisseDrucken(m_fragen, QStringLiteral("Spielplan"), owner);
}

} // namespace pokal
