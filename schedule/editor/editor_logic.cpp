/*
 * Reads and changes the tables behind the schedule editor: games, match-day dates, bye lists,
 * pitches, kick-off times and the league's own row. The free functions take a plan number and run
 * the SQL; EditorLogik mostly hands them AktPlanID and AktTag, so its methods act on whichever
 * league is loaded. Club names for byes and searches come from AktVereinListe, which must
 * therefore match that league. When match days are exchanged or win points converted, the days to
 * recompute are noted in the same transaction and the standings computed after its commit.
 */
#include "schedule/editor/editor_logic.h"

#include "core/competition/competition_loader.h"
#include "core/competition/loaded_competition.h"
#include "core/competition/match_length.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QLocale>

namespace pbearb {

int AktTag = 1;

namespace {
db::TableRef spielplan() {
    return {SpielplanVerz, QStringLiteral("Spielplan")};
}
db::TableRef termine() {
    return {SpielplanVerz, QStringLiteral("Termine")};
}

// An invalid date becomes a null value, so writing it clears the column.
QVariant datumWert(const QDate& d) {
    return d.isValid() ? QVariant(db::Table::dayNumber(d)) : QVariant();
}

// Empty and non-numeric text both give 0, which the schedule uses for "no pitch" and "no referee";
// " 12 " gives 12.
int zahl(const QString& s) {
    return s.trimmed().isEmpty() ? 0 : s.trimmed().toInt();
}
} // namespace

// Pitch and referee are left joins, so a game without them, or with a number that has no master
// record, stays in the list with those names empty. DISTINCT folds rows that come out identical,
// as when a club row exists twice under one name.
QString SpTagSQL() {
    return QStringLiteral("SELECT DISTINCT s.SpielNr, s.DatumAngesetzt, s.Zeit, s.Verein1Stamm, h.Name AS "
                          "Heim, a.Name AS Ausw, "
                          "s.PlatzNr, p.PlBezeichnung, s.SchiriNr, r.SRName, r.SRVorname, s.ToreV1, s.ToreV2 "
                          "FROM Spielplan s "
                          "JOIN StVereine h ON h.PlanID = s.PlanID AND h.StaffNr = s.Verein1 "
                          "JOIN StVereine a ON a.PlanID = s.PlanID AND a.StaffNr = s.Verein2 "
                          "LEFT JOIN Platz p ON p.PlLfdNr = s.PlatzNr "
                          "LEFT JOIN Schiri r ON r.SRLfdNr = s.SchiriNr "
                          "WHERE s.PlanID = ? AND s.Spieltag = ? ORDER BY s.SpielNr");
}

// Each row starts as TeilAnzahl empty strings and is filled by the Teil index, so a part without a
// value, such as a missing date, stays empty instead of shifting the others. tagSpeichern reads
// the same layout and the same date format back; change both together.
QList<QStringList> tagZeilen(int planId, int tag) {
    db::Query q({spielplan(),
                 {SpielplanVerz, QStringLiteral("StVereine")},
                 {StammVerz, QStringLiteral("Platz")},
                 {StammVerz, QStringLiteral("Schiri")}},
                SpTagSQL(), {planId, tag});
    q.open();
    QList<QStringList> zeilen;
    for (; !q.eof(); q.next()) {
        QStringList z;
        for (int i = 0; i < TeilAnzahl; ++i)
            z << QString();
        z[tSpielNr] = QString::number(q.asInt(QStringLiteral("SpielNr")));
        const double tagNr = q.asDouble(QStringLiteral("DatumAngesetzt"));
        if (tagNr > 0) z[tDatum] = db::Table::dateOf(tagNr).toString(QStringLiteral("dd.MM.yyyy"));
        z[tZeit] = q.asString(QStringLiteral("Zeit"));
        z[tV1Stamm] = QString::number(q.asInt(QStringLiteral("Verein1Stamm")));
        z[tHeim] = q.asString(QStringLiteral("Heim"));
        z[tAusw] = q.asString(QStringLiteral("Ausw"));
        z[tPlatzNr] = QString::number(q.asInt(QStringLiteral("PlatzNr")));
        z[tPlatz] = q.asString(QStringLiteral("PlBezeichnung"));
        z[tSchiriNr] = QString::number(q.asInt(QStringLiteral("SchiriNr")));
        const QString name = q.asString(QStringLiteral("SRName"));
        const QString vorname = q.asString(QStringLiteral("SRVorname"));
        // Both columns null means that no referee was joined, and the part stays empty. Otherwise
        // name "Meyer" with first name "Jan" gives "Meyer, Jan", and without a first name just
        // "Meyer".
        if (!q.isNull(QStringLiteral("SRName")) || !q.isNull(QStringLiteral("SRVorname")))
            z[tSchiri] = vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
        // This part is a flag, "1" for a counted game and "0" for any other, not the score.
        z[tErgebnis] = Spielstand::lesen(q).gezaehlt() ? QStringLiteral("1") : QStringLiteral("0");
        zeilen << z;
    }
    return zeilen;
}

// Only date, time, referee and pitch are stored; the referee and pitch are taken from their number
// parts, so the displayed names in a row have no effect. Club and result parts are ignored.
void tagSpeichern(int planId, const QList<QStringList>& zeilen) {
    if (zeilen.isEmpty()) return;
    db::Transaction tr({spielplan()});
    for (const QStringList& z : zeilen) {
        // A shorter row would be indexed past its end below, so it is passed over while the others
        // are still written.
        if (z.size() < TeilAnzahl) continue;
        // Empty text, or text that is no date in this format, gives an invalid date, which
        // datumWert turns into null.
        const QDate d =
            z[tDatum].isEmpty() ? QDate() : QDate::fromString(z[tDatum], QStringLiteral("dd.MM.yyyy"));
        db::execSql(
            {spielplan()},
            QStringLiteral("UPDATE Spielplan SET DatumAngesetzt = ?, Zeit = ?, SchiriNr = ?, PlatzNr = ? "
                           "WHERE PlanID = ? AND SpielNr = ?"),
            {datumWert(d), z[tZeit], zahl(z[tSchiriNr]), zahl(z[tPlatzNr]), planId, zahl(z[tSpielNr])});
    }
    tr.commit();
}

// vorhanden tells a day without a row in Termine from a row that merely has no date; in both cases
// datum is invalid.
Termin terminLesen(int planId, int tag) {
    db::Query q({termine()},
                QStringLiteral("SELECT Datum, spielfrei FROM Termine WHERE PlanID = ? AND Spieltag = ?"),
                {planId, tag});
    q.open();
    Termin t;
    if (q.eof()) return t;
    t.vorhanden = true;
    const double nr = q.asDouble(QStringLiteral("Datum"));
    if (nr > 0) t.datum = db::Table::dateOf(nr);
    t.spielfrei = q.asString(QStringLiteral("spielfrei"));
    return t;
}

// This only updates: a match day without a row in Termine does not get one here.
void terminDatumSetzen(int planId, int tag, const QDate& datum) {
    db::execSql({termine()}, QStringLiteral("UPDATE Termine SET Datum = ? WHERE PlanID = ? AND Spieltag = ?"),
                {datumWert(datum), planId, tag});
}

// Starts from all club names and blanks those that play; what remains has a bye. With five clubs
// and the pairings (1,4) and (2,3), only the fifth name is left.
QString spielfreiText(const QList<QPair<int, int>>& paarungen) {
    // Blanked by position, not by name: two clubs of one name must not hide each other's bye.
    QStringList namen;
    // The club list is read from index 1, so position v ends up at namen[v - 1]. A missing entry
    // is filled with an empty string to keep the later positions aligned.
    for (int i = 1; i <= AktVereine; ++i)
        namen << (i < AktVereinListe.size() ? AktVereinListe[i].Name : QString());
    for (const auto& [v1, v2] : paarungen)
        for (const int v : {v1, v2})
            if (v >= 1 && v <= namen.size()) namen[v - 1].clear();
    // Drops the blanked names together with entries that had no name from the start.
    namen.removeAll(QString());
    return namen.join(QStringLiteral(", "));
}

void spielfreiSchreiben(int planId) {
    QHash<int, QList<QPair<int, int>>> tage;
    {
        // All games are read once and grouped by day, and the block ends the query before the
        // transaction on Termine begins.
        db::Query q({spielplan()},
                    QStringLiteral("SELECT Spieltag, Verein1, Verein2 FROM Spielplan WHERE PlanID = ?"),
                    {planId});
        q.open();
        for (; !q.eof(); q.next())
            tage[q.asInt(QStringLiteral("Spieltag"))]
                << qMakePair(q.asInt(QStringLiteral("Verein1")), q.asInt(QStringLiteral("Verein2")));
    }
    db::Transaction tr({termine()});
    // A day without games yields an empty pairing list, so every named club is listed as having a
    // bye.
    for (int d = 1; d <= AktSpieltage; ++d)
        db::execSql({termine()},
                    QStringLiteral("UPDATE Termine SET spielfrei = ? WHERE PlanID = ? AND Spieltag = ?"),
                    {spielfreiText(tage.value(d)), planId, d});
    tr.commit();
}

// Touches only null values, so a repeated run changes nothing more.
void nullWerteReparieren() {
    db::Transaction tr({spielplan()});
    db::execSql({spielplan()}, QStringLiteral("UPDATE Spielplan SET PlatzNr = 0 WHERE PlatzNr IS NULL"));
    db::execSql({spielplan()}, QStringLiteral("UPDATE Spielplan SET SchiriNr = 0 WHERE SchiriNr IS NULL"));
    tr.commit();
}

// Verein1 is the home side, so the club's away games keep their time; platzVerein selects its
// games the same way.
void anstossVerein(int planId, int staffNr, const QString& zeit) {
    db::execSql({spielplan()},
                QStringLiteral("UPDATE Spielplan SET Zeit = ? WHERE PlanID = ? AND Verein1 = ?"),
                {zeit, planId, staffNr});
}

void platzVerein(int planId, int staffNr, int platzNr) {
    db::execSql({spielplan()},
                QStringLiteral("UPDATE Spielplan SET PlatzNr = ? WHERE PlanID = ? AND Verein1 = ?"),
                {platzNr, planId, staffNr});
}

// A pairing can occur several times in a plan; each game adds its match day, and an empty list
// means there is none.
QList<int> spieleSuchen(int planId, int heim, int ausw) {
    db::Query q(
        {spielplan()},
        QStringLiteral("SELECT Spieltag FROM Spielplan WHERE PlanID = ? AND Verein1 = ? AND Verein2 = ? "
                       "ORDER BY Zaehler"),
        {planId, heim, ausw});
    q.open();
    QList<int> tage;
    for (; !q.eof(); q.next())
        tage << q.asInt(QStringLiteral("Spieltag"));
    return tage;
}

bool tageHabenErgebnisse(int planId, int a, int b) {
    db::Query q(
        {spielplan()},
        QStringLiteral("SELECT COUNT(*) AS Anzahl FROM Spielplan WHERE PlanID = ? AND (Spieltag = ? OR "
                       "Spieltag = ?) AND ") +
            GezaehltBedingung(),
        {planId, a, b});
    q.open();
    return q.asInt(QStringLiteral("Anzahl")) > 0;
}

void spieltageTauschen(int planId, int a, int b) {
    static const QString sql =
        QStringLiteral("UPDATE Spielplan SET Spieltag = ? WHERE PlanID = ? AND Spieltag = ?");
    db::Transaction tr({spielplan(), {SpielplanVerz, QString::fromLatin1(kNeuberechnungTabelle)}});
    // Day a is parked on 1000 first, because moving b straight to a would mix the games of both
    // days beyond separation. For days 3 and 7 the steps are 3 to 1000, 7 to 3, 1000 to 7. No real
    // match day may carry the number 1000.
    db::execSql({spielplan()}, sql, {1000, planId, a});
    db::execSql({spielplan()}, sql, {a, planId, b});
    db::execSql({spielplan()}, sql, {b, planId, 1000});
    // The games that count on each day changed: the standings follow, noted with the change.
    const QPair<int, int> tage = tabelleVormerken(planId, std::min(a, b), std::max(a, b));
    tr.commit();
    // Runs after the commit, when the exchange and its note are both stored; if it is interrupted,
    // the days are still marked as pending.
    tabelleRechnen(planId, tage);
}

// Values above 1 are wins, so draws (1) and losses (0) stay untouched. With siegpunkte 3 a stored
// 2:0 becomes 3:0 and a 1:1 remains; going back from 3 to 2 works the same way. The standings are
// only noted here, and the caller has to compute them.
void siegpunkteUmrechnen(int planId, int siegpunkte) {
    db::Transaction tr({spielplan(), {SpielplanVerz, QString::fromLatin1(kNeuberechnungTabelle)}});
    db::execSql({spielplan()},
                QStringLiteral("UPDATE Spielplan SET PktV1 = ? WHERE PlanID = ? AND PktV1 > 1"),
                {siegpunkte, planId});
    db::execSql({spielplan()},
                QStringLiteral("UPDATE Spielplan SET PktV2 = ? WHERE PlanID = ? AND PktV2 > 1"),
                {siegpunkte, planId});
    // Converted points stand only with the note that the standings still follow them.
    const auto [von, bis] = ergebnisTage(planId);
    // Without a counted game both days are 0 and there is nothing to note.
    if (von > 0 && bis > 0) berechnungVormerken(planId, von, bis);
    tr.commit();
}

// MIN and MAX over no rows are null in SQL and come out as 0 here, which callers recognise by
// testing for values above 0.
QPair<int, int> ergebnisTage(int planId) {
    db::Query q(
        {spielplan()},
        QStringLiteral(
            "SELECT MIN(Spieltag) AS Von, MAX(Spieltag) AS Bis FROM Spielplan WHERE PlanID = ? AND ") +
            GezaehltBedingung(),
        {planId});
    q.open();
    return {q.asInt(QStringLiteral("Von")), q.asInt(QStringLiteral("Bis"))};
}

// Entry 0 of the list is not searched, and entries with a StaffNr below 1 are skipped. When two
// clubs share a name, the first one in the list is returned.
int staffNrVonName(const QString& name) {
    for (int i = 1; i < AktVereinListe.size(); ++i)
        if (AktVereinListe[i].StaffNr >= 1 && AktVereinListe[i].Name == name)
            return AktVereinListe[i].StaffNr;
    return 0;
}

// The German locale is fixed, so the text does not follow the system language: 1 May 2024 gives
// "Mittwoch, 01. Mai 2024". An invalid date gives an empty text.
QString langesDatum(const QDate& d) {
    return QLocale(QLocale::German, QLocale::Germany).toString(d, QStringLiteral("dddd, dd. MMMM yyyy"));
}

// ---- EditorLogik ----------------------------------------------------------------------------

QList<EditorLogik::Platz> EditorLogik::plaetze() const {
    db::Query q({{StammVerz, QStringLiteral("Platz")}},
                QStringLiteral("SELECT PlLfdNr, PlBezeichnung, PlVerein FROM Platz ORDER BY PlBezeichnung"));
    q.open();
    QList<Platz> r;
    for (; !q.eof(); q.next())
        r << Platz{q.asInt(QStringLiteral("PlLfdNr")), q.asString(QStringLiteral("PlBezeichnung")),
                   q.asInt(QStringLiteral("PlVerein"))};
    return r;
}

QList<EditorLogik::Schiri> EditorLogik::schiris() const {
    db::Query q(
        {{StammVerz, QStringLiteral("Schiri")}},
        QStringLiteral("SELECT SRLfdNr, SRName, SRVorname, SRNummer FROM Schiri ORDER BY SRName, SRVorname"));
    q.open();
    QList<Schiri> r;
    for (; !q.eof(); q.next())
        r << Schiri{q.asInt(QStringLiteral("SRLfdNr")), q.asString(QStringLiteral("SRName")),
                    q.asString(QStringLiteral("SRVorname")), q.asString(QStringLiteral("SRNummer"))};
    return r;
}

void EditorLogik::NullWerteReparieren() {
    nullWerteReparieren();
}

Termin EditorLogik::termin() const {
    return terminLesen(AktPlanID, AktTag);
}

QList<QStringList> EditorLogik::tagZeilen() const {
    // The namespace is required: inside the class the plain name finds this member, which takes no
    // arguments.
    return pbearb::tagZeilen(AktPlanID, AktTag);
}

void EditorLogik::TagSpeichern(const QList<QStringList>& zeilen) {
    tagSpeichern(AktPlanID, zeilen);
}

void EditorLogik::TagDatumSetzen(const QDate& datum) {
    terminDatumSetzen(AktPlanID, AktTag, datum);
}

void EditorLogik::PlatzSetzen(int staffNr, int platzNr) {
    platzVerein(AktPlanID, staffNr, platzNr);
}

// A name that is not in AktVereinListe becomes 0, which is no valid StaffNr, so misspelt names
// lead to a search for club 0 rather than to an error.
QList<int> EditorLogik::SpieleSuchen(const QString& heim, const QString& ausw) const {
    return spieleSuchen(AktPlanID, staffNrVonName(heim), staffNrVonName(ausw));
}

TauschErgebnis EditorLogik::SpieleTauschen(int spielNr1, int spielNr2) {
    return spieleTauschen(AktPlanID, spielNr1, spielNr2);
}

TauschErgebnis EditorLogik::HeimrechtTauschen(int spielNr) {
    return heimrechtTauschen(AktPlanID, spielNr);
}

// Asks only when the league has entry control, with No preselected, and returns before anything is
// written if the answer is No. Without control the game is turned at once. Note that true means
// the swap was carried out, not that control was lost.
bool EditorLogik::HeimrechtEinesSpiels(int spielNr) {
    const bool kontrolle = AktKontrolle;
    if (kontrolle &&
        ui::ask(m_fragen,
                QStringLiteral(
                    "Dieser Spielplan wurde \"mit Erfassungskontrolle\" erfasst.\nWenn Sie das Heimrecht "
                    "EINES Spiels tauschen, wird der Spielplan als\n\"beliebiger Spielplan ohne "
                    "Erfassungskontrolle\" gespeichert.\nManche Auswertungen (z.B. Ergebnismatrix) können "
                    "nicht mehr korrekt angezeigt werden.\n\nSoll das Heimrecht für dieses Spiel getauscht "
                    "werden ?"),
                QStringLiteral("Heimrecht tauschen"), ui::Icon::Question, ui::Yes | ui::No, ui::No) == ui::No)
        return false;
    const db::TableRef plan{SpielplanVerz, QStringLiteral("PlanID")};
    QPair<int, int> tage;
    {
        // The turned game and the lost control stand together or not at all.
        db::Transaction tr({spielplan(), plan, {SpielplanVerz, QString::fromLatin1(kNeuberechnungTabelle)}});
        tage = heimrechtEinesSpiels(AktPlanID, spielNr);
        if (kontrolle)
            db::execSql({plan}, QStringLiteral("UPDATE PlanID SET Kontrolle = ? WHERE IDNr = ?"),
                        {false, AktPlanID});
        tr.commit();
    }
    // The days returned by the swap are computed only once the turned game is committed.
    tabelleRechnen(AktPlanID, tage);
    if (kontrolle) {
        // The global and the settings follow after the commit, so they do not give up the control
        // before the table has.
        AktKontrolle = false;
        IniSpeichern();
    }
    return true;
}

// The league has to be loaded before its clubs, since StaffelVereineLaden takes no plan number and
// works from the loaded league. The shown day goes back to 1 because the previous day number need
// not exist in the new league.
void EditorLogik::LigaLaden(int planId) {
    StaffelLaden(planId, {.plantyp = Ladeart::Plantyp::NurLiga, .platzzahlen = false});
    StaffelVereineLaden();
    AktTag = 1;
}

void EditorLogik::Schliessen() {
    IniSpeichern();
}

// The semicolon separates name and number, so one inside a name is replaced by a comma: "SV A;B"
// with StaffNr 4 becomes "SV A,B;4". The displayed name can therefore differ from the stored one,
// and the number is what identifies the club.
QStringList EditorLogik::vereinsZeilen() const {
    db::Query q({{SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("SELECT Name, StaffNr FROM StVereine WHERE PlanID = ? ORDER BY Name, StaffNr"),
                {AktPlanID});
    q.open();
    QStringList zeilen;
    for (; !q.eof(); q.next())
        zeilen << q.asString(QStringLiteral("Name")).replace(QLatin1Char(';'), QLatin1Char(',')) +
                      QLatin1Char(';') + QString::number(q.asInt(QStringLiteral("StaffNr")));
    return zeilen;
}

void EditorLogik::AnstossSetzen(int staffNr, const QString& zeit) {
    anstossVerein(AktPlanID, staffNr, zeit);
}

void EditorLogik::Spielfrei() {
    spielfreiSchreiben(AktPlanID);
}

bool EditorLogik::tageHabenErgebnisse(int a, int b) const {
    return pbearb::tageHabenErgebnisse(AktPlanID, a, b);
}

void EditorLogik::TageTauschen(int a, int b) {
    spieltageTauschen(AktPlanID, a, b);
}

// Reads the stored row rather than the globals, so the values are those last saved.
EditorLogik::Staffeldaten EditorLogik::staffeldaten() const {
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT * FROM PlanID WHERE IDNr = ?"), {AktPlanID});
    q.open();
    Staffeldaten d;
    d.spieldauer = q.asInt(QStringLiteral("Spieldauer"));
    d.vereine = q.asInt(QStringLiteral("Vereine"));
    d.aufsteiger = q.asInt(QStringLiteral("Aufsteiger"));
    d.absteiger = q.asInt(QStringLiteral("Absteiger"));
    d.relegation = q.asInt(QStringLiteral("Relegation"));
    d.relegationAbstieg = q.asInt(QStringLiteral("RelegationAbstieg"));
    d.dreipunkte = q.asBool(QStringLiteral("Dreipunkte"));
    d.torDifferenz = q.asBool(QStringLiteral("TorDifferenz"));
    return d;
}

// The remaining writes are handed to DauerSpeichern as a callback, so that name, division data and
// clubs are stored together with the match length or not at all. The globals change only after it
// succeeds.
bool EditorLogik::StaffeldatenSpeichern(const QString& name, const Staffeldaten& d) {
    const db::TableRef plan{SpielplanVerz, QStringLiteral("PlanID")};
    const db::TableRef st{SpielplanVerz, QStringLiteral("StVereine")};
    // A new match length recomputes the stored minutes of the reports it changes, in the same step.
    if (!spieldauer::DauerSpeichern(
            AktPlanID, d.spieldauer, m_fragen, QStringLiteral("Vereins- / Staffeldaten ändern"), {st}, [&] {
                // The match length is absent here because DauerSpeichern receives it separately;
                // the number of clubs in d is not written at all.
                db::execSql({plan},
                            QStringLiteral("UPDATE PlanID SET Bezeichnung = ?, Aufsteiger = ?, "
                                           "Absteiger = ?, Relegation = ?, RelegationAbstieg = ?, "
                                           "Dreipunkte = ?, TorDifferenz = ? WHERE IDNr = ?"),
                            {name, d.aufsteiger, d.absteiger, d.relegation, d.relegationAbstieg, d.dreipunkte,
                             d.torDifferenz, AktPlanID});
                VereineSpeichern();
            }))
        return false;
    AktStaffelname = name;
    AktDreipunkte = d.dreipunkte;
    IniSpeichern();
    ProgrammInitialisieren();
    // Comes last because the bye texts are built from the club names, which may just have changed.
    Spielfrei();
    return true;
}

// Rows are found by StaffNr, not by list position, and entries with a number below 1 are skipped.
// A club without a row in StVereine is not added.
void EditorLogik::VereineSpeichern() {
    const db::TableRef st{SpielplanVerz, QStringLiteral("StVereine")};
    db::Transaction tr({st});
    for (int i = 1; i < AktVereinListe.size(); ++i) {
        const Vereine& v = AktVereinListe[i];
        if (v.StaffNr < 1) continue;
        db::execSql(
            {st},
            QStringLiteral("UPDATE StVereine SET Name = ?, AusserKon = ? WHERE PlanID = ? AND StaffNr = ?"),
            {v.Name, v.AusserKon, AktPlanID, v.StaffNr});
    }
    tr.commit();
}

// The points are converted and committed before the check for counted games. A return of false
// therefore means that no standings were computed, not that the stored points are unchanged.
bool EditorLogik::TabellenNeuBerechnen(int siegpunkte) {
    siegpunkteUmrechnen(AktPlanID, siegpunkte);
    const auto [von, bis] = ergebnisTage(AktPlanID);
    if (von <= 0 || bis <= 0) return false;
    vorgemerktBerechnen(AktPlanID, von, bis);
    return true;
}

} // namespace pbearb
