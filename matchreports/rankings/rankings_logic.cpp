/*
 * Turns the match report rows of one plan into one row of figures per player and serves thirteen
 * sorted lists from them. EinsatzTabelleErstellen sums the reports, adds names and clubs and
 * stores the result in the scratch table ETEMP. Rangliste only reads that table, so the build must
 * have run before it and must run again when the selection changes. Texte turns a row into display
 * strings, and Drucken writes such strings to a second scratch table, TmpEinsatz, and points the
 * report at it. TempLoeschen removes both tables.
 */
#include "matchreports/rankings/rankings_logic.h"

#include "core/print_open.h"
#include "core/competition/register_names.h"
#include "core/globals.h"
#include "core/store/sql_table.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/ui/cursor.h"

#include <QLocale>
#include <QMap>

namespace rangliste {

namespace {

// Carries the extension because it goes to tableExists and deleteTable; the table definition and
// the SQL use the bare name ETEMP.
const QString kETemp = QStringLiteral("ETEMP.DB");
const QString kTmpEinsatz = QStringLiteral("TmpEinsatz.DB");

db::TableRef berichtTabelle() {
    return {SpielplanVerz, QStringLiteral("Bericht")};
}

db::TableRef registerTabelle() {
    return {SpielplanVerz, QStringLiteral("StSpieler")};
}

db::TableRef eTemp() {
    return {TempVerz, QStringLiteral("ETEMP")};
}

// Both parts are SQL fragments over the columns of ETEMP, pasted into Rangliste's statement as
// they stand. An empty bedingung adds no condition.
struct Ordnung {
    QString bedingung; // besides the minimums
    QString folge;
};

// Conditions and order of each list, by list number.
const Ordnung& ordnung(int nr) {
    // The empty first entry makes the list number the index. Each order ends with the player's
    // name, so that equal figures come out in a fixed sequence. The conditions with "> 0" keep
    // players without such an event out of the list.
    static const QVector<Ordnung> o{
        {},
        {QString(), QStringLiteral("Tore DESC, Einsatz ASC, Spieler ASC")},
        {QString(), QStringLiteral("ToreEinsatz DESC, Einsatz ASC, Spieler ASC")},
        // A scorer whose reports carry no minutes has 0 minutes per goal: he goes after every
        // scorer with minutes, not first.
        {QString(),
         QStringLiteral("(Tore < 1) ASC, (MinGesp < 1) ASC, MinutenTore ASC, Einsatz ASC, Spieler ASC")},
        {QString(), QStringLiteral("Einsatz DESC, Spieler ASC")},
        {QStringLiteral("EinGew > 0"), QStringLiteral("EinGew DESC, Einsatz DESC, Spieler ASC")},
        {QStringLiteral("AusGew > 0"), QStringLiteral("AusGew DESC, Einsatz DESC, Spieler ASC")},
        {QString(), QStringLiteral("MinGesp DESC, Einsatz DESC, Spieler ASC")},
        {QString(), QStringLiteral("MinSchnitt DESC, Einsatz DESC, Spieler ASC")},
        {QStringLiteral("Gelb > 0"), QStringLiteral("Gelb DESC, Einsatz DESC, Spieler ASC")},
        {QStringLiteral("GR > 0"), QStringLiteral("GR DESC, Einsatz DESC, Spieler ASC")},
        {QStringLiteral("Rot > 0"), QStringLiteral("Rot DESC, Einsatz DESC, Spieler ASC")},
        {QStringLiteral("Zeit > 0"), QStringLiteral("Zeit DESC, Einsatz DESC, Spieler ASC")},
        {QStringLiteral("Punkte > 0"), QStringLiteral("Punkte DESC, Tore DESC, Spieler ASC")},
    };
    // Numbers outside the range fall back to the nearest list: 0 gives list 1 and 20 gives list
    // 13, so the empty entry is never returned.
    return o[std::clamp(nr, 1, 13)];
}

// The locale is fixed so that the text does not depend on the computer's settings: 1.5 becomes
// "1,50" everywhere.
QString quotient(double v) {
    return QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', 2);
}

// The check makes this harmless when the table was never created or is already gone.
void tabelleLoeschen(const QString& name) {
    if (db::tableExists(TempVerz, name)) db::deleteTable(TempVerz, name);
}

} // namespace

// The order is the same as in Texte, so a heading and its value share one index. A new column has
// to be inserted at the same place in both, and in SpaltenHinweise and TmpEinsatzSchreiben.
const QStringList& Ueberschriften() {
    static const QStringList h{
        QStringLiteral("Spieler"),   QStringLiteral("Verein"),       QStringLiteral("Tore"),
        QStringLiteral("Einsätze"),  QStringLiteral("Kader"),        QStringLiteral("eingew."),
        QStringLiteral("ausgew."),   QStringLiteral("Minuten"),      QStringLiteral("Schnitt"),
        QStringLiteral("gelb"),      QStringLiteral("gelb-rot"),     QStringLiteral("rot"),
        QStringLiteral("Zeit"),      QStringLiteral("Tore/Einsatz"), QStringLiteral("Minuten/Tore"),
        QStringLiteral("Vorarbeit"), QStringLiteral("Punkte")};
    return h;
}

// Parallel to Ueberschriften, index by index. The last two columns, assists and points, have no
// hint but keep an empty entry so that the lengths stay equal.
const QStringList& SpaltenHinweise() {
    static const QStringList h{QStringLiteral("Spieler"),
                               QStringLiteral("Verein"),
                               QStringLiteral("Tore"),
                               QStringLiteral("Einsätze"),
                               QStringLiteral("im Kader (nicht gespielt)"),
                               QStringLiteral("eingewechselt"),
                               QStringLiteral("ausgewechselt"),
                               QStringLiteral("Minuten gespielt"),
                               QStringLiteral("Minuten gespielt (durchschnittlich)"),
                               QStringLiteral("gelbe Karten"),
                               QStringLiteral("gelb-rote Karten"),
                               QStringLiteral("rote Karten"),
                               QStringLiteral("Zeitstrafen"),
                               QStringLiteral("Tore pro Einsatz"),
                               QStringLiteral("alle x Minuten ein Tor"),
                               QString(),
                               QString()};
    return h;
}

// Describes one list for the buttons, the headings, Rangliste and the print. The reference points
// into a static table and stays valid after the call.
const Liste& ListeNr(int nr) {
    // Column sets shared between lists: tore serves lists 1 to 3, einsatz 4 to 6, minuten 7 and 8,
    // karten 9 to 12 and scorer 13. A change here therefore affects every list of its set.
    const QList<QPair<int, int>> tore{
        {colTore, 50}, {colEinsatz, 62}, {colToreEinsatz, 80}, {colMinutenTore, 90}};
    const QList<QPair<int, int>> einsatz{{colEinsatz, 62}, {colKader, 62}, {colEingew, 62}, {colAusgew, 62}};
    const QList<QPair<int, int>> minuten{{colEinsatz, 80}, {colMinuten, 80}, {colSchnitt, 80}};
    const QList<QPair<int, int>> karten{
        {colEinsatz, 62}, {colGelb, 60}, {colGelbRot, 60}, {colRot, 60}, {colZeit, 60}};
    const QList<QPair<int, int>> scorer{{colTore, 50}, {colEinsatz, 62}, {colVorarbeit, 60}, {colPunkte, 60}};
    // Position and first value must agree, because Rangliste passes nr on to ordnung to find the
    // matching condition and sort order. The closing flag decides whether the goals minimum
    // applies.
    static const QVector<Liste> l{
        {},
        {1, 1, QStringLiteral("btnTore"), QStringLiteral("Torschützenliste"),
         QStringLiteral("Torschützenliste"), colTore, tore, true},
        {2, 1, QStringLiteral("btnToreProEinsatz"), QStringLiteral("Tore pro Einsatz"),
         QStringLiteral("Tore pro Einsatz"), colToreEinsatz, tore, true},
        {3, 1, QStringLiteral("btnMinutenProTor"), QStringLiteral("Spielminuten für ein Tor"),
         QStringLiteral("Minuten pro Tor"), colMinutenTore, tore, true},
        {4, 2, QStringLiteral("btnEinsatz"), QStringLiteral("Einsätze"), QStringLiteral("Einsätze"),
         colEinsatz, einsatz, false},
        {5, 2, QStringLiteral("btnEinwechsel"), QStringLiteral("Einwechslungen"),
         QStringLiteral("Einwechslungen"), colEingew, einsatz, false},
        {6, 2, QStringLiteral("btnAuswechsel"), QStringLiteral("Auswechslungen"),
         QStringLiteral("Auswechslungen"), colAusgew, einsatz, false},
        {7, 2, QStringLiteral("btnMinuten"), QStringLiteral("Minuten gespielt (gesamt)"),
         QStringLiteral("Minuten (gesamt)"), colMinuten, minuten, false},
        {8, 2, QStringLiteral("btnMinutenSchnitt"), QStringLiteral("Minuten gespielt (pro Spiel)"),
         QStringLiteral("Minuten (pro Spiel)"), colSchnitt, minuten, false},
        {9, 3, QStringLiteral("btnGelb"), QStringLiteral("gelbe Karten"), QStringLiteral("gelbe Karten"),
         colGelb, karten, false},
        {10, 3, QStringLiteral("btnGelbRot"), QStringLiteral("gelb-rote Karten"),
         QStringLiteral("gelb-rote Karten"), colGelbRot, karten, false},
        {11, 3, QStringLiteral("btnRot"), QStringLiteral("rote Karten"), QStringLiteral("rote Karten"),
         colRot, karten, false},
        {12, 3, QStringLiteral("btnZeit"), QStringLiteral("Zeitstrafen"), QStringLiteral("Zeitstrafen"),
         colZeit, karten, false},
        // Assists alone make a scorer: the list applies the appearances minimum only.
        {13, 4, QStringLiteral("btnScorer"), QStringLiteral("Scorerliste"), QStringLiteral("Scorerliste"),
         colPunkte, scorer, false},
    };
    return l[std::clamp(nr, 1, 13)];
}

namespace {

// Works in three steps: sum the report rows per player number, match the sums with the register to
// get names and clubs, then derive the averages and write ETEMP. The returned rows are the ones
// written, in ascending player number because they come out of a QMap.
QVector<Zeile> einsatzTabelle(const Auswahl& a) {
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("ETEMP");
    // The callback at the end writes by position, so this order is binding: two texts, ten whole
    // numbers in columns 2 to 11, three quotients in 12 to 14, then assists and points. It differs
    // from the display order, where the minutes stand before the cards.
    def.fields = {{QStringLiteral("Spieler"), FT::String, 50}, {QStringLiteral("Verein"), FT::String, 30},
                  {QStringLiteral("Tore"), FT::Smallint},      {QStringLiteral("Einsatz"), FT::Smallint},
                  {QStringLiteral("Kader"), FT::Smallint},     {QStringLiteral("Eingew"), FT::Smallint},
                  {QStringLiteral("Ausgew"), FT::Smallint},    {QStringLiteral("Gelb"), FT::Smallint},
                  {QStringLiteral("GR"), FT::Smallint},        {QStringLiteral("Rot"), FT::Smallint},
                  {QStringLiteral("Zeit"), FT::Smallint},      {QStringLiteral("MinGesp"), FT::Integer},
                  {QStringLiteral("MinSchnitt"), FT::Float},   {QStringLiteral("ToreEinsatz"), FT::Float},
                  {QStringLiteral("MinutenTore"), FT::Float},  {QStringLiteral("Vorarbeit"), FT::Smallint},
                  {QStringLiteral("Punkte"), FT::Smallint}};

    // Looked up below by the club number of the selection, the register and the reports, so all
    // three must use the numbering of planlisten::Vereine.
    QMap<int, QString> vereinsNamen;
    for (const Eintrag& e : planlisten::Vereine(a.planId))
        vereinsNamen.insert(e.nummer, e.text);

    // The players: those of the plan's register with report rows (of the chosen club), with their
    // counters summed by the engine, one row per player. Both reads in one reading transaction.
    struct Zaehler {
        Zeile z;
        // The lowest club number in the player's report rows; it is needed only when the
        // register's club has no name in the plan.
        int berichtVerein = 0;
    };
    QMap<int, Zaehler> zaehler;
    QMap<int, Zeile> spieler;
    {
        db::Transaction lesen({berichtTabelle(), registerTabelle()}, db::Transaction::Mode::Read);
        // Counts rows in which the field is set instead of adding up its values; NULL counts as
        // not set. Four rows with 1, NULL, 0 and 2 give 2.
        auto zahl = [](const char* f) {
            return QStringLiteral("SUM(CASE WHEN COALESCE(%1, 0) <> 0 THEN 1 ELSE 0 END)")
                .arg(QLatin1String(f));
        };
        // The reading loop takes the columns by position, so a new one shifts the indexes after
        // it. Assists count only when positive, so NULL and negative entries add nothing. The club
        // condition brings a second placeholder, which is why its value is bound only under the
        // same test.
        db::Statement q(
            QStringLiteral("SELECT SpielerNr, COUNT(*), SUM(COALESCE(Tore, 0)), %1, %2, %3, %4, %5, %6, %7, "
                           "SUM(COALESCE(MinutenGespielt, 0)), SUM(CASE WHEN Vorarbeit > 0 THEN Vorarbeit "
                           "ELSE 0 END), MIN(VereinStaff) FROM %8 WHERE PlanID = ?")
                .arg(zahl("Eingesetzt"), zahl("Eingewechselt"), zahl("Ausgewechselt"), zahl("Gelb"),
                     zahl("GelbRot"), zahl("Rot"), zahl("Zeit"),
                     SqlTabelle(berichtTabelle().first, berichtTabelle().second)) +
            (a.verein ? QStringLiteral(" AND VereinStaff = ?") : QString()) +
            QStringLiteral(" GROUP BY SpielerNr"));
        q.bindInt(1, a.planId);
        if (a.verein) q.bindInt(2, a.staffNr);
        while (q.step()) {
            const int nr = int(q.intValue(0));
            // Rows without a usable player number would otherwise be summed up as one imaginary
            // player.
            if (nr < 1) continue;
            Zaehler& e = zaehler[nr];
            Zeile& z = e.z;
            const int zeilen = int(q.intValue(1));
            z.tore = int(q.intValue(2));
            z.einsatz = int(q.intValue(3));
            // A report row without an appearance means he was in the squad but did not play: 10
            // rows with 7 appearances give 3.
            z.kader = zeilen - z.einsatz;
            z.eingew = int(q.intValue(4));
            z.ausgew = int(q.intValue(5));
            z.gelb = int(q.intValue(6));
            z.gr = int(q.intValue(7));
            z.rot = int(q.intValue(8));
            z.zeit = int(q.intValue(9));
            z.minGesp = int(q.intValue(10));
            z.vorarbeit = int(q.intValue(11));
            e.berichtVerein = int(q.intValue(12));
        }
        // Each player's name from the register entry that names him.
        const QString reg = SqlTabelle(registerTabelle().first, registerTabelle().second);
        // StammNr in the register is the number the reports carry as SpielerNr. The inner query
        // picks the naming entries and contains the placeholder that is bound to the plan.
        db::Statement r(QStringLiteral("SELECT R.StammNr, R.Name, R.Vorname, R.VereinStaff FROM %1 R JOIN (%2) M "
                                       "ON R.LfdNr = M.Erste")
                            .arg(reg, registernamen::eintraegeSql(reg)));
        r.bindInt(1, a.planId);
        while (r.step()) {
            const int nr = int(r.intValue(0));
            const auto it = zaehler.constFind(nr);
            // Register players without a report row in this selection are skipped, so nobody
            // appears with nothing but zeros for want of reports.
            if (it == zaehler.constEnd()) continue;
            Zeile z = it->z;
            const QString vorname = r.textValue(2);
            z.spieler = r.textValue(1);
            // The comma is added only with a first name, so a player with a surname alone has no
            // trailing comma.
            if (!vorname.isEmpty()) z.spieler += QStringLiteral(", ") + vorname;
            if (z.spieler.isEmpty()) continue;
            // With a club chosen, every counted row belongs to it, so its name is used even if the
            // register lists the player elsewhere. Otherwise the register's club comes first and
            // the report's club is the fallback. If neither number is known the name stays empty,
            // and Rangliste leaves that player out of the list over all clubs.
            if (a.verein)
                z.verein = vereinsNamen.value(a.staffNr);
            else
                z.verein = vereinsNamen.value(int(r.intValue(3)), vereinsNamen.value(it->berichtVerein));
            spieler.insert(nr, z);
        }
        lesen.commit();
    }

    // The scratch rows go in with their table: one transaction, one statement.
    QVector<Zeile> out;
    for (Zeile& z : spieler) {
        // The tests avoid a division by zero and the casts keep the fractions. With 450 minutes, 6
        // appearances and 3 goals the results are 75 minutes per match, 0.5 goals per match and
        // 150 minutes per goal. Without goals the last figure is 0, which list 3 has to sort
        // separately.
        z.minSchnitt = z.einsatz >= 1 ? double(z.minGesp) / z.einsatz : 0;
        z.toreEinsatz = z.einsatz >= 1 ? double(z.tore) / z.einsatz : 0;
        z.minutenTore = z.tore >= 1 ? double(z.minGesp) / z.tore : 0;
        // The points are stored with the row, so other weights show only after the table is built
        // again. With weights of 2 and 1, 3 goals and 4 assists would give 10.
        z.punkte = z.tore * StandardPktTore + z.vorarbeit * StandardPktVorarbeit;
        out.append(z);
    }
    db::createTable(TempVerz, def, int(out.size()), [&](int i, db::NewRow& w) {
        const Zeile& z = out[i];
        w.setText(0, z.spieler);
        w.setText(1, z.verein);
        // Must follow columns 2 to 11 of the definition; minGesp stands last here because it
        // belongs in column 11.
        const int zahlen[] = {z.tore, z.einsatz, z.kader, z.eingew, z.ausgew,
                              z.gelb, z.gr,      z.rot,   z.zeit,   z.minGesp};
        for (int f = 0; f < 10; ++f)
            w.setInt(2 + f, zahlen[f]);
        w.setDouble(12, z.minSchnitt);
        w.setDouble(13, z.toreEinsatz);
        w.setDouble(14, z.minutenTore);
        w.setInt(15, z.vorarbeit);
        w.setInt(16, z.punkte);
    });
    return out;
}

} // namespace

QVector<Zeile> EinsatzTabelleErstellen(const Auswahl& a) {
    // The table is not deleted first: its creation replaces it, or empties the one this run made,
    // which is cheaper. A failure leaves none, so no list is read from an earlier selection.
    try {
        return einsatzTabelle(a);
    } catch (...) {
        // A failing deletion is swallowed so that the caller gets the error that stopped the
        // build, not one from the cleanup.
        try {
            tabelleLoeschen(kETemp);
        } catch (...) {
        }
        throw;
    }
}

// Builds the statement from the club filter, the minimums and the condition of the list. List 5
// for one club gives "Verein = ? AND Einsatz >= ? AND EinGew > 0" with the club name and
// minEinsatz as values. Without ETEMP the result is empty, just as when nobody meets the
// conditions.
QVector<Zeile> Rangliste(int nr, bool verein, const QString& vereinName, int minTore, int minEinsatz) {
    if (!db::tableExists(TempVerz, kETemp)) return {};
    const Liste& l = ListeNr(nr);
    const Ordnung& o = ordnung(l.nr);
    QString where =
        verein ? QStringLiteral("Verein = ?") : QStringLiteral("Verein IS NOT NULL AND Verein <> ''");
    // The values must be added in the order in which their question marks enter the condition
    // text.
    QVariantList par;
    if (verein) par << vereinName;
    if (l.toreMinimum) {
        where += QStringLiteral(" AND Tore >= ?");
        par << minTore;
    }
    where += QStringLiteral(" AND Einsatz >= ?");
    par << minEinsatz;
    if (!o.bedingung.isEmpty()) where += QStringLiteral(" AND ") + o.bedingung;
    db::Statement q(QStringLiteral("SELECT Spieler, Verein, Tore, Einsatz, Kader, Eingew, Ausgew, Gelb, GR, "
                                   "Rot, Zeit, MinGesp, MinSchnitt, ToreEinsatz, MinutenTore, Vorarbeit, "
                                   "Punkte FROM %1 WHERE ")
                            .arg(SqlTabelle(eTemp().first, eTemp().second)) +
                        where + QStringLiteral(" ORDER BY ") + o.folge,
                    par);
    QVector<Zeile> out;
    // The select list repeats the column order of ETEMP, and the indexes below depend on it.
    while (q.step()) {
        Zeile z;
        z.spieler = q.textValue(0);
        z.verein = q.textValue(1);
        z.tore = int(q.intValue(2));
        z.einsatz = int(q.intValue(3));
        z.kader = int(q.intValue(4));
        z.eingew = int(q.intValue(5));
        z.ausgew = int(q.intValue(6));
        z.gelb = int(q.intValue(7));
        z.gr = int(q.intValue(8));
        z.rot = int(q.intValue(9));
        z.zeit = int(q.intValue(10));
        z.minGesp = int(q.intValue(11));
        z.minSchnitt = q.doubleValue(12);
        z.toreEinsatz = q.doubleValue(13);
        z.minutenTore = q.doubleValue(14);
        z.vorarbeit = int(q.intValue(15));
        z.punkte = int(q.intValue(16));
        out.append(z);
    }
    return out;
}

// Gives the cells in the order of Ueberschriften; TmpEinsatzSchreiben expects the same order.
// Whole numbers stay plain, while the three averages get two decimals and a comma.
QStringList Texte(const Zeile& z) {
    auto n = [](int v) { return QString::number(v); };
    return {z.spieler,
            z.verein,
            n(z.tore),
            n(z.einsatz),
            n(z.kader),
            n(z.eingew),
            n(z.ausgew),
            n(z.minGesp),
            quotient(z.minSchnitt),
            n(z.gelb),
            n(z.gr),
            n(z.rot),
            n(z.zeit),
            quotient(z.toreEinsatz),
            quotient(z.minutenTore),
            n(z.vorarbeit),
            n(z.punkte)};
}

// The list starts with "1" whatever the argument, so there is always an entry to choose: 4 gives 1
// to 4, and 0 gives just 1.
QStringList MinimumEintraege(int groesster) {
    QStringList out{QStringLiteral("1")};
    for (int i = 2; i <= groesster; ++i)
        out << QString::number(i);
    return out;
}

// Stores the cells as text, so the print shows the figures exactly as they were formatted for
// display, in the order of the rows passed in.
void TmpEinsatzSchreiben(const QVector<QStringList>& zeilen) {
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("TmpEinsatz");
    def.fields = {
        {QStringLiteral("Zaehler"), FT::AutoInc},        {QStringLiteral("Spieler"), FT::String, 50},
        {QStringLiteral("Verein"), FT::String, 30},      {QStringLiteral("Tore"), FT::String, 4},
        {QStringLiteral("Einsatz"), FT::String, 4},      {QStringLiteral("Kader"), FT::String, 4},
        {QStringLiteral("Eingew"), FT::String, 4},       {QStringLiteral("Ausgew"), FT::String, 4},
        {QStringLiteral("MinGesp"), FT::String, 6},      {QStringLiteral("MinSchnitt"), FT::String, 10},
        {QStringLiteral("Gelb"), FT::String, 4},         {QStringLiteral("GelbRot"), FT::String, 4},
        {QStringLiteral("Rot"), FT::String, 4},          {QStringLiteral("Zeit"), FT::String, 4},
        {QStringLiteral("ToreEinsatz"), FT::String, 10}, {QStringLiteral("MinutenTore"), FT::String, 10},
        {QStringLiteral("Vorarbeit"), FT::String, 4},    {QStringLiteral("Punkte"), FT::String, 4}};
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, int(zeilen.size()), [&](int r, db::NewRow& w) {
        // Column 0 is the automatic counter, so the cells start at column 1. value() yields an
        // empty text where a row is shorter than kSpalten, instead of reading past its end.
        for (int i = 0; i < kSpalten; ++i)
            w.setText(1 + i, zeilen[r].value(i));
    });
}

// The scratch table has to be written before the report runs, because the report reads its rows
// from there and not from the arguments.
void Drucken(const ui::Asker& fragen, const QVector<QStringList>& zeilen, const DruckAngaben& a, QObject* owner) {
    {
        // The block ends the hourglass before the report is opened, so it does not cover a
        // question put to the user there.
        ui::Hourglass busy;
        TmpEinsatzSchreiben(zeilen);
    }
    const Liste& l = ListeNr(a.liste);
    report::Report r(owner);
    // When opening fails nothing is printed; the scratch table stays until the next print replaces
    // it or TempLoeschen removes it.
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_TmpEinsatz.RPT"), QStringLiteral("Spielerstatistik"))) return;
    r.table(0).setPath(TempVerz);
    r.table(0).setName(QStringLiteral("TMPEINSATZ.DB"));
    // Makes the report read the rows just written instead of data stored with the report itself.
    r.discardSavedData();
    // Group and list number both come from ListeNr, so they fit together even for a number out of
    // range: list 9 sends 3 and 9.
    r.setFormulaNumber(QStringLiteral("Auswahl"), l.gruppe);
    r.setFormulaNumber(QStringLiteral("Sortierung"), l.nr);
    r.setFormulaNumber(QStringLiteral("Farbe"), 1);
    r.setFormulaText(QStringLiteral("Staffel"), a.staffel);
    r.setFormulaText(QStringLiteral("Verein"), a.verein);
    r.execute();
}

// Afterwards Rangliste returns nothing until EinsatzTabelleErstellen has run again. Calling it
// twice, or before any list was built, does no harm.
void TempLoeschen() {
    tabelleLoeschen(kETemp);
    tabelleLoeschen(QStringLiteral("TMPEINSATZ.DB"));
}

} // namespace rangliste
