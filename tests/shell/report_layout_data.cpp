/*
 * Fills the program's tables with texts as long as the fields allow, so that prints can be checked
 * for room. voll repeats and cuts one wide pattern, wert picks a sample by field name, and
 * vollerStamm writes such samples into rows of a master-data table. volleStammdaten runs this over
 * the tables a print reads. volleLiga builds a league, renames its clubs in the database and then
 * loads it, leaving the program's global competition state set for the print that follows.
 */
#include "tests/shell/report_layout_data.h"

#include "core/competition/loaded_competition.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "tests/support/league_builder.h"

namespace guard {

// A long German name with capital umlauts and wide letters, cut to `length`.
QString voll(int length, int i) {
    // The first 30 characters run up to and including the digit, so a name cut to 30 still tells
    // clubs apart: i = 3 ends in "W3". Because of i % 10, clubs 2 and 12 get the same name.
    const QString muster =
        QStringLiteral("SpVgg Übach-Mönchengladbach W%1 Öffentliche Wählergemeinschaft Ämter ").arg(i % 10);
    QString s;
    // Whole patterns are appended until the text is long enough, then the surplus is cut; a length
    // of 0 skips the loop and gives an empty text.
    while (s.size() < length)
        s += muster;
    return s.left(length);
}

// Names and designations of full length (a club name's 30 characters at most); the other texts
// as long as they usually are.
QString wert(const QString& feld, int size, int i, bool person) {
    const QString f = feld.toLower();
    // The order of the checks matters: "vorname" also contains "name" and would otherwise get a
    // club name.
    if (f.contains(QLatin1String("vorname"))) return QStringLiteral("Hans-Jürgen").left(size);
    // A person's surname as long as double names get.
    if (person &&
        (f == QLatin1String("name") || f == QLatin1String("srname") || f == QLatin1String("adrname")))
        return QStringLiteral("Müller-Lüdenscheidt").left(size);
    if (f.contains(QLatin1String("name")) || f.contains(QLatin1String("bezeichnung")) ||
        f.contains(QLatin1String("verein")) || f == QLatin1String("verband"))
        return voll(qMin(size, 30), i);
    if (f.contains(QLatin1String("plz"))) return QStringLiteral("41061").left(size);
    if (f.startsWith(QLatin1String("zeit"))) return QStringLiteral("15:00").left(size);
    if (f.contains(QLatin1String("nummer")) || f.endsWith(QLatin1String("nr")))
        return QStringLiteral("1234").left(size);
    if (f.contains(QLatin1String("tel")) || f.contains(QLatin1String("fax")) ||
        f.contains(QLatin1String("mobil")))
        return QStringLiteral("02161 4567890").left(size);
    if (f.contains(QLatin1String("mail"))) return QStringLiteral("info@verein-wmö.de").left(size);
    if (f.contains(QLatin1String("strasse"))) return QStringLiteral("Mönchengladbacher Str. 112").left(size);
    if (f.contains(QLatin1String("ort"))) return QStringLiteral("Mönchengladbach").left(size);
    return QStringLiteral("Wöhlmann").left(size);
}

// Every text field of a master-data table filled, in `rows` rows.
void vollerStamm(const QString& table, int rows, const QHash<QString, QVariant>& fest, bool person) {
    db::Table t(StammVerz, table);
    t.open();
    const QStringList felder = t.fieldNames();
    for (int r = 0; r < rows; ++r) {
        t.append();
        for (const QString& f : felder) {
            // A fixed value wins over the filler whatever the field's type, which keeps references
            // to other rows under the caller's control.
            if (fest.contains(f)) {
                t.setValue(f, fest.value(f));
                continue;
            }
            switch (t.fieldType(f)) {
            case db::FieldType::String:
                t.setString(f, wert(f, t.fieldSize(f), r, person));
                break;
            case db::FieldType::Boolean:
                t.setBool(f, true);
                break;
            case db::FieldType::Integer:
            case db::FieldType::Smallint:
                t.setInt(f, 2);
                break;
            // Fields of other types stay as append left them.
            default:
                break;
            }
        }
        t.post();
    }
}

// A league of six clubs with names of full length, results of three days and standings.
int volleLiga() {
    const int plan = testsupport::LeagueBuilder(6).roundRobin().playUpTo(3).build();
    // An UPDATE whose number matches no row changes nothing, so the range may reach beyond the six
    // clubs.
    for (int n = 2; n <= 20; ++n) {
        sql(StammVerz, QStringLiteral("Vereine"),
            QStringLiteral("UPDATE Vereine SET VereinName = ? WHERE VLfdNr = ?"), {voll(30, n), n});
        sql(SpielplanVerz, QStringLiteral("StVereine"),
            QStringLiteral("UPDATE StVereine SET Name = ? WHERE StammNr = ?"), {voll(30, n), n});
    }
    sql(SpielplanVerz, QStringLiteral("PlanID"),
        QStringLiteral("UPDATE PlanID SET Bezeichnung = ? WHERE IDNr = ?"), {voll(30), plan});
    // The names are rewritten before loading, so what the load takes from these tables already has
    // full length. The standings are computed afterwards for days 1 to 3, the days that
    // playUpTo(3) gave results.
    testsupport::loadLeague(plan);
    StaffelVereineLaden();
    TabelleBerechnen(plan, 1, 3);
    LetzterErgSpieltag = 3;
    return plan;
}

void volleStammdaten() {
    vollerStamm(QStringLiteral("Verband"), 2);
    vollerStamm(QStringLiteral("Anstoss"), 2);
    vollerStamm(QStringLiteral("Kreise"), 2, {{QStringLiteral("KVerband"), 1}});
    vollerStamm(QStringLiteral("Spieler"), 3, {{QStringLiteral("Verein"), 2}}, true);
    vollerStamm(QStringLiteral("Schiri"), 3,
                {{QStringLiteral("SRVerein"), 2}, {QStringLiteral("SRKreis"), 1}}, true);
    vollerStamm(QStringLiteral("Platz"), 2, {{QStringLiteral("PlVerein"), 2}});
    vollerStamm(QStringLiteral("Adressen"), 2, {{QStringLiteral("AdrVerein"), 2}}, true);
}

} // namespace guard
