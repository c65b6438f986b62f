/*
 * Converts the database of an earlier version to the current table layout and takes over the
 * settings of its old INI file. DatenbankUpdate runs a fixed list of steps inside one file
 * transaction: columns are added first, tables with a changed layout are rebuilt, and only then
 * are values computed into the new fields. The last step reads the old settings into the program's
 * globals and has IniSpeichern store them. If a step throws, the files are rolled back, the
 * globals are reloaded and the exception goes on to the caller. Handlers for messages, progress
 * and the closing question are kept in function-local statics and have to be set before
 * DatenbankUpdate is called to take effect in that run.
 */
#include "core/store/upgrade.h"

#include "core/globals.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "core/store/sql_table.h"
#include "core/store/table_creation.h"
#include "core/store/tables.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/text/file_names.h"
#include "platform/text/ini_reader.h"
#include "platform/ui/prompt.h"

#include <QFile>

#include <limits>

namespace {

// The handler lives in a function-local static, so it exists from the first call on, whatever the
// order in which other static objects are set up. It is empty until setUpgradeMessageHandler fills
// it, hence the test in Meldung before the call.
std::function<void(const QString&)>& messageHandler() {
    static std::function<void(const QString&)> h;
    return h;
}

void Meldung() {
    if (messageHandler())
        messageHandler()(QStringLiteral("Datenbank-Update von ZELTRA 5.0 wird durchgeführt!"));
}

const QString kSpielplan = QStringLiteral("Spielplan");

// Runs one statement with a reference for each table it uses, so a caller has to list the source
// table of an INSERT ... SELECT as well as its target. Only Schiri is looked up in StammVerz;
// every other name goes to SpielplanVerz, and a statement on another master table would need its
// own case here.
int sql(const QStringList& tables, const QString& statement, const QVariantList& params = {}) {
    QList<db::TableRef> refs;
    for (const QString& t : tables)
        refs << db::TableRef{
            t.compare(QLatin1String("Schiri"), Qt::CaseInsensitive) == 0 ? StammVerz : SpielplanVerz, t};
    return db::execSql(refs, statement, params);
}

// Step 2: the new columns of the fixture, plan and standings tables.
void SpaltenErgaenzen() {
    // The statements expect the old layout: dropping a column that is gone or adding one that
    // exists is an SQL error. A run that stops halfway therefore has to be rolled back in full
    // before the upgrade can be tried again.
    sql({kSpielplan}, QStringLiteral("ALTER TABLE Spielplan DROP Bericht"));
    sql({kSpielplan}, QStringLiteral("ALTER TABLE Spielplan ADD WertOpt BOOLEAN"));
    // These goal and point columns start out as NULL. WertungenBerechnen fills them later, and
    // only for plans with PlanTyp 'S'.
    sql({kSpielplan},
        QStringLiteral("ALTER TABLE Spielplan ADD ToreV1Orig SMALLINT, ADD ToreV2Orig SMALLINT, "
                       "ADD ToreV1Wert SMALLINT, ADD GToreV1Wert SMALLINT, ADD ToreV2Wert SMALLINT, "
                       "ADD GToreV2Wert SMALLINT, ADD PktV1 SMALLINT, ADD PktV2 SMALLINT"));
    sql({kSpielplan}, QStringLiteral("ALTER TABLE Spielplan ADD Ausg BOOLEAN"));
    sql({kSpielplan},
        QStringLiteral(
            "ALTER TABLE Spielplan ADD PokalHeim SMALLINT, ADD PokalAusw SMALLINT, ADD Spielart SMALLINT"));
    sql({kSpielplan}, QStringLiteral("ALTER TABLE Spielplan ADD BText BLOB(1,1)"));
    // Existing rows hold NULL in a column just added, so the flags and numbers get explicit
    // starting values. This has to follow the ALTER statements that create the columns.
    sql({kSpielplan},
        QStringLiteral("UPDATE Spielplan SET WertOpt = False, PokalHeim = 0, PokalAusw = 0, Spielart = 0"));
    sql({QStringLiteral("PlanID")},
        QStringLiteral("ALTER TABLE PlanID ADD AnzSpiele SMALLINT, ADD Relegation SMALLINT, "
                       "ADD RelegationAbstieg SMALLINT, ADD Tordifferenz BOOLEAN"));
    sql({QStringLiteral("PlanID")},
        QStringLiteral("UPDATE PlanID SET Relegation = 0, RelegationAbstieg = 0, Tordifferenz = True"));
    sql({QStringLiteral("Tabellen")}, QStringLiteral("ALTER TABLE Tabellen ADD GTorquotient NUMERIC, "
                                                     "ADD HTorquotient NUMERIC, ADD ATorquotient NUMERIC"));
}

// Step 3: the match-report table in its new layout, with the rows of the old one.
void BerichtNeuAufbauen() {
    // The old table is moved aside first, so that StaffelTabellenAnlegen can create Bericht anew
    // under its proper name while the rows wait in Bericht1.
    db::moveTable(SpielplanVerz, QStringLiteral("Bericht"), SpielplanVerz, QStringLiteral("Bericht1"));
    StaffelTabellenAnlegen();
    const QString cols = QStringLiteral(
        "BerichtLfdNr, PlanID, SpielNr, SpielerNr, VereinStamm, VereinStaff, Spielzeit, Rueckennummer, "
        "Eingesetzt, Eingewechselt, Ausgewechselt, SpielFuehrer, Gelb, GelbRot, Rot, Zeit, Tore, PassFehlt, "
        "BildFehlt, PassAnforderung, Spielberechtigt, HeimAusw, Gesperrt, MinutenGespielt");
    // Both %1 take the same column list, so values are matched by name and the position of a
    // column in either layout does not matter. Columns missing from the list, such as Links or
    // Farbe, are not copied and get their values from the UPDATE below.
    sql({QStringLiteral("Bericht"), QStringLiteral("Bericht1")},
        QStringLiteral("INSERT INTO Bericht (%1) SELECT %1 FROM Bericht1").arg(cols));
    db::deleteTable(SpielplanVerz, QStringLiteral("Bericht1"));
    sql({QStringLiteral("Bericht")},
        QStringLiteral("UPDATE Bericht SET Links = 0, Oben = 0, Nr = 0, Farbe = 16711680, "
                       "Schriftfarbe = 16777215, Vorarbeit = 0"));
}

// Step 4: the minute of a sending-off or substitution, from the report rows and substitutions of
// competitions with a match length.
void MinutenUebernehmen() {
    // Describes one transfer: the table with its player and minute columns, the Bericht column to
    // fill, and an extra condition. The condition is pasted directly behind the WHERE clause, so
    // it has to begin with " AND" or be empty.
    struct Quelle {
        QString table, player, minute, target, condition;
    };
    // Red and yellow-red cards take the minutes played from the player's own report row, while
    // substitutions take the recorded minute. Minute is put in quotes because it is also an SQL
    // keyword.
    const QList<Quelle> quellen = {
        {QStringLiteral("Bericht"), QStringLiteral("SpielerNr"), QStringLiteral("MinutenGespielt"),
         QStringLiteral("MinRot"), QStringLiteral(" AND B.Rot = True")},
        {QStringLiteral("Bericht"), QStringLiteral("SpielerNr"), QStringLiteral("MinutenGespielt"),
         QStringLiteral("MinGR"), QStringLiteral(" AND B.GelbRot = True")},
        {QStringLiteral("Auswechslungen"), QStringLiteral("SpStammEin"), QStringLiteral("\"Minute\""),
         QStringLiteral("MinEin"), QString()},
        {QStringLiteral("Auswechslungen"), QStringLiteral("SpStammAus"), QStringLiteral("\"Minute\""),
         QStringLiteral("MinAus"), QString()},
    };
    db::Table bericht(SpielplanVerz, QStringLiteral("Bericht"));
    // findKey below passes plan, match and player in the field order of this index. Changing the
    // index means changing the key list with it.
    bericht.setIndex(QStringLiteral("IdxPlanIDSpielNrSpielerNr"));
    bericht.open();
    for (const Quelle& q : quellen) {
        // Only plans with a Spieldauer above 0 take part, so a plan with 0 or NULL there leaves
        // the target columns untouched. DISTINCT merges rows that agree in key and minute; if two
        // rows differ only in the minute, both are written and the later one stays.
        db::Query rows({{SpielplanVerz, q.table}, {SpielplanVerz, QStringLiteral("PlanID")}},
                       QStringLiteral("SELECT DISTINCT B.PlanID, B.SpielNr, B.%1 AS Spieler, B.%2 AS Minute "
                                      "FROM %3 B, PlanID P WHERE P.IdNr = B.PlanID AND P.Spieldauer > 0%4")
                           .arg(q.player, q.minute, q.table, q.condition));
        rows.open();
        for (rows.first(); !rows.eof(); rows.next()) {
            if (!bericht.findKey({rows.asInt(QStringLiteral("PlanID")), rows.asInt(QStringLiteral("SpielNr")),
                                  rows.asInt(QStringLiteral("Spieler"))}))
                continue; // a substitution without its report row
            bericht.setInt(q.target, rows.asInt(QStringLiteral("Minute")));
            bericht.post();
        }
    }
    bericht.close();
}

// Steps 5 to 8.
void WeitereTabellen() {
    sql({QStringLiteral("Torschuetzen")}, QStringLiteral("ALTER TABLE Torschuetzen ADD Vorarbeit INTEGER"));
    sql({QStringLiteral("Torschuetzen")}, QStringLiteral("UPDATE Torschuetzen SET Vorarbeit = 0"));
    sql({QStringLiteral("StVereine")},
        QStringLiteral(
            "ALTER TABLE StVereine ADD KorrTore SMALLINT, ADD KorrGegen SMALLINT, ADD Sortier CHAR(10)"));
    sql({QStringLiteral("StVereine")}, QStringLiteral("UPDATE StVereine SET KorrTore = 0, KorrGegen = 0"));
    // NULL is neither True nor False in a comparison, so a later condition on AusserKon would miss
    // such rows either way.
    sql({QStringLiteral("StVereine")},
        QStringLiteral("UPDATE StVereine SET AusserKon = False WHERE AusserKon IS NULL"));

    // Schiri belongs to the master tables and may already have the new columns. SRGebDat stands
    // for all four of them, as they are added in one statement.
    if (!SqlTabelleHatFeld(StammVerz, QStringLiteral("Schiri"), QStringLiteral("SRGebDat")))
        sql({QStringLiteral("Schiri")},
            QStringLiteral("ALTER TABLE Schiri ADD SRGebDat DATE, ADD SREhrung SMALLINT, "
                           "ADD SRAktiv BOOLEAN, ADD SRSchiriSeit DATE"));

    // The type of SpielNr tells whether Auswechslungen still has the old layout. The inner block
    // closes the table before it may be moved, since the move needs the file to be free.
    bool spielNrInteger = false;
    {
        db::Table a(SpielplanVerz, QStringLiteral("Auswechslungen"));
        a.open();
        spielNrInteger = a.fieldType(QStringLiteral("SpielNr")) == db::FieldType::Integer;
        a.close();
    }
    if (!spielNrInteger) {
        db::moveTable(SpielplanVerz, QStringLiteral("Auswechslungen"), SpielplanVerz,
                      QStringLiteral("Auswechslungen1"));
        StaffelTabellenAnlegen();
        // SELECT * matches columns by position, so this copy relies on the new Auswechslungen
        // having the same columns in the same order as the old one, with only types differing.
        sql({QStringLiteral("Auswechslungen"), QStringLiteral("Auswechslungen1")},
            QStringLiteral("INSERT INTO Auswechslungen SELECT * FROM Auswechslungen1"));
        db::deleteTable(SpielplanVerz, QStringLiteral("Auswechslungen1"));
    }

    // Unlike Bericht and Auswechslungen, the old GelbSperren rows are not kept: the table is
    // deleted without a copy, and the creation call that follows has no rows to restore.
    db::deleteTable(SpielplanVerz, QStringLiteral("GelbSperren"));
    StaffelTabellenAnlegen();
}

// Step 10: T / C, with 1000 × T when there are no goals against and −1000 × C when there are no
// goals.
void Torquotienten() {
    // Builds one assignment for each of the prefixes G, H and A, and writes all three quotients in
    // a single UPDATE. With 12 goals for and 0 against the result is 12000, with 0 and 5 it is
    // -5000, and with 10 and 4 it is 2.5. The CAST keeps the fraction, which a division of whole
    // numbers would lose. Negative counts match no branch and leave the stored quotient as it is.
    QStringList sets;
    for (const QChar p : {QLatin1Char('G'), QLatin1Char('H'), QLatin1Char('A')}) {
        const QString t = QStringLiteral("COALESCE(%1Tore, 0)").arg(p);
        const QString c = QStringLiteral("COALESCE(%1Gegen, 0)").arg(p);
        sets << QStringLiteral("%1Torquotient = CASE WHEN %3 = 0 AND %2 > 0 THEN 1000 * %2 "
                               "WHEN %3 > 0 AND %2 = 0 THEN -1000 * %3 "
                               "WHEN %3 = 0 AND %2 = 0 THEN 0 "
                               "WHEN %3 > 0 AND %2 > 0 THEN CAST(%2 AS REAL) / %3 "
                               "ELSE %1Torquotient END")
                    .arg(p)
                    .arg(t, c);
    }
    sql({QStringLiteral("Tabellen")},
        QStringLiteral("UPDATE Tabellen SET ") + sets.join(QStringLiteral(", ")));
}

// Step 11: the counted goals and points of every league match, as saving results stores them.
void WertungenBerechnen() {
    // Works plan by plan because the points for a win depend on the plan: 3 with Dreipunkte,
    // otherwise 2. The updates for one plan build on each other, so their order matters, and they
    // are committed together.
    db::Query plaene({{SpielplanVerz, QStringLiteral("PlanID")}},
                     QStringLiteral("SELECT * FROM PlanID WHERE PlanTyp = 'S' ORDER BY IDNr"));
    plaene.open();
    for (plaene.first(); !plaene.eof(); plaene.next()) {
        const int plan = plaene.asInt(QStringLiteral("IDNr"));
        const int w = plaene.asBool(QStringLiteral("Dreipunkte")) ? 3 : 2;
        const QString t1 = QStringLiteral("COALESCE(ToreV1, 0)"), t2 = QStringLiteral("COALESCE(ToreV2, 0)");
        db::Transaction tr({{SpielplanVerz, kSpielplan}});
        // The goals against are the other side's goals, hence the crossed %1 and %2: a 3 : 1
        // stores GToreV1Wert = 1 and GToreV2Wert = 3. NULL goals count as 0 through COALESCE.
        sql({kSpielplan},
            QStringLiteral(
                "UPDATE Spielplan SET ToreV1Orig = %1, ToreV2Orig = %2, ToreV1Wert = %1, "
                "ToreV2Wert = %2, GToreV1Wert = %2, GToreV2Wert = %1, Ausg = (%1 = -5) WHERE PlanID = ?")
                .arg(t1, t2),
            {plan});
        // Negative values in ToreV1 are markers and not goals, so these matches start with no
        // points. Their ErgText is left alone here; only the -7 case below replaces it.
        sql({kSpielplan},
            QStringLiteral("UPDATE Spielplan SET PktV1 = 0, PktV2 = 0 WHERE PlanID = ? AND %1 < 0").arg(t1),
            {plan});
        // A 2 : 1 in a three-point plan gives PktV1 = 3 and PktV2 = 0, and a 1 : 1 gives one point
        // each. The parameters follow the question marks from left to right: win points twice,
        // then the plan.
        sql({kSpielplan},
            QStringLiteral("UPDATE Spielplan SET ErgText = CAST(%1 AS TEXT) || ' : ' || CAST(%2 AS TEXT), "
                           "PktV1 = CASE WHEN %1 > %2 THEN ? WHEN %1 = %2 THEN 1 ELSE 0 END, "
                           "PktV2 = CASE WHEN %1 < %2 THEN ? WHEN %1 = %2 THEN 1 ELSE 0 END "
                           "WHERE PlanID = ? AND %1 >= 0")
                .arg(t1, t2),
            {w, w, plan});
        // Has to run last, because it corrects what the statement above made of a -7 in ToreV2.
        // For 0 : -7 that statement sees a win for the first side and a text of "0 : -7"; here the
        // points become 0 and w, the text "Wert." and the counted goals 0. With -7 : 0 the first
        // side gets w, with -7 on both sides nobody gets any, and other pairs keep the points they
        // have.
        sql({kSpielplan},
            QStringLiteral("UPDATE Spielplan SET ErgText = 'Wert.', "
                           "PktV1 = CASE WHEN %1 = -7 AND %2 = 0 THEN ? WHEN %1 = -7 AND %2 = -7 THEN 0 "
                           "WHEN %1 = 0 AND %2 = -7 THEN 0 ELSE PktV1 END, "
                           "PktV2 = CASE WHEN %1 = -7 AND %2 = 0 THEN 0 WHEN %1 = -7 AND %2 = -7 THEN 0 "
                           "WHEN %1 = 0 AND %2 = -7 THEN ? ELSE PktV2 END, "
                           "ToreV1Wert = 0, ToreV2Wert = 0, GToreV1Wert = 0, GToreV2Wert = 0 "
                           "WHERE PlanID = ? AND (%1 = -7 OR %2 = -7)")
                .arg(t1, t2),
            {w, w, plan});
        tr.commit();
    }
}

// Every table file the upgrade writes or creates.
QList<db::TableRef> UpdateDateien() {
    // The file transaction covers just the files listed here, so a step that touches a further
    // table needs it added. Bericht1 and Auswechslungen1 are named because they exist only during
    // the rebuild, and Ini because IniSpeichern writes it.
    QList<db::TableRef> r;
    for (const char* t : {"Spielplan", "PlanID", "Tabellen", "Bericht", "Bericht1", "Auswechslungen",
                          "Auswechslungen1", "GelbSperren", "Torschuetzen", "StVereine"})
        r << db::TableRef{SpielplanVerz, QString::fromLatin1(t)};
    for (const db::TableDef& d : competitionTableDefs())
        r << db::TableRef{SpielplanVerz, d.name};
    r << db::TableRef{StammVerz, QStringLiteral("Schiri")} << db::TableRef{StammVerz, QStringLiteral("Ini")};
    return r;
}

} // namespace

namespace {
std::function<void(int, int)>& progressHandler() {
    static std::function<void(int, int)> h;
    return h;
}
// Takes a copy of the general asker at the first call. A later change of ui::asker() has no effect
// here; setUpgradeAsker replaces the copy.
ui::Asker& upgradeAsker() {
    static ui::Asker a = ui::asker();
    return a;
}
} // namespace

void setUpgradeAsker(ui::Asker fragen) {
    upgradeAsker() = std::move(fragen);
}

void setUpgradeProgressHandler(std::function<void(int step, int steps)> handler) {
    progressHandler() = std::move(handler);
}

void setUpgradeMessageHandler(std::function<void(const QString&)> handler) {
    messageHandler() = std::move(handler);
}

void DatenbankUpdate() {
    Meldung();
    const QString iniPfad = text::lookup(ProgVerz, QString::fromLatin1(kAlteIniDatei));
    QStringList ersetzt; // settings of the earlier version replaced by their defaults
    {
        db::FileTransaction ft(UpdateDateien());
        // Reports 1 of 1 when the block is left, by success as well as by an exception, so a
        // progress display is closed in both cases. It is declared after the file transaction and
        // therefore destroyed before it.
        struct ProgressEnd {
            ~ProgressEnd() {
                if (progressHandler()) progressHandler()(1, 1);
            }
        } progressEnd;
        try {
            // The order is binding: MinutenUebernehmen writes to columns of the rebuilt Bericht,
            // and Torquotienten and WertungenBerechnen write to columns that SpaltenErgaenzen
            // adds. Meldung stands in the list to show its message again halfway through, and
            // counts as a step in the progress.
            const std::function<void()> steps[] = {SpaltenErgaenzen,
                                                   BerichtNeuAufbauen,
                                                   MinutenUebernehmen,
                                                   WeitereTabellen,
                                                   Meldung,
                                                   Torquotienten,
                                                   WertungenBerechnen,
                                                   [&] {
                                                       // Without an old INI file nothing is imported, yet
                                                       // the current globals are still saved. The reader is
                                                       // a temporary that lives until AlteIniImportieren
                                                       // has returned, which is as long as IniImport refers
                                                       // to it.
                                                       if (QFile::exists(iniPfad))
                                                           ersetzt =
                                                               AlteIniImportieren(text::IniReader(iniPfad));
                                                       IniSpeichern();
                                                   }};
            const int n = int(std::size(steps));
            for (int i = 0; i < n; ++i) {
                // Reported before the step runs, so the first value is 0 of n and n itself is not
                // reached; the end is signalled by ProgressEnd.
                if (progressHandler()) progressHandler()(i, n);
                steps[i]();
            }
            ft.commit();
        } catch (...) {
            // The files are the old ones again; so are the settings globals.
            ft.rollback();
            // The import may already have overwritten some globals, so they are read again from
            // the restored files. A failure in doing so is swallowed, so that the caller gets the
            // exception that stopped the upgrade.
            try {
                IniLaden();
            } catch (...) {
            }
            throw;
        }
    }
    // Deleted only after the commit: if the upgrade fails, the old settings are still there for
    // the next attempt.
    if (QFile::exists(iniPfad)) QFile::remove(iniPfad);
    if (!ersetzt.isEmpty())
        ui::ask(upgradeAsker(),
                QStringLiteral(
                    "Das Datenbank-Update ist abgeschlossen. Einige Einstellungen der Vorversion lagen "
                    "außerhalb ihres Bereichs und wurden durch ihre Standardwerte ersetzt: %1.\n\n"
                    "Prüfen Sie diese Einstellungen.")
                    .arg(ersetzt.join(QStringLiteral(", "))),
                ui::applicationTitle(), ui::Icon::Information, ui::Ok);
}

namespace {

// Reads the keys of one section into globals. A whole number outside its setting's range, or
// one that its Ini.DB field cannot hold, falls back to the setting's default: saving it would
// fail, and with it the whole upgrade at every start, and a count or style out of range breaks the
// windows that use it. Each key so replaced is noted, for the closing message.
class IniImport {
public:
    explicit IniImport(const text::IniReader& ini) : m_ini(ini), m_def(tableDef(QStringLiteral("Ini"))) {}

    void setSection(const char* s) { m_section = QString::fromLatin1(s); }

    // Without explicit limits a value has to lie between 0 and the largest int, so negative
    // numbers fall back to the default. An HStil of 5 exceeds its limit of 2, gives 0 and is noted
    // as "HStil [STANDARD]". The default itself is not checked against the range.
    void integer(int& g, const char* key, int def, const char* field, qint64 lo = 0,
                 qint64 hi = std::numeric_limits<int>::max()) {
        bool usable = false;
        const int v = read(key, def, usable);
        g = usable && v >= lo && v <= hi && fits(field, v) ? v : fallBack(key, def);
    }
    // A colour value of the earlier version: blue, green and red in the three low bytes.
    void colour(int& g, const char* key, int def, const char* field) {
        // The upper limit equals 16777215, which is white. Blue is the highest of the three bytes,
        // so the default 16711680, or 0xFF0000, is pure blue.
        integer(g, key, def, field, 0, 0xFFFFFF);
    }
    // For globals of a small type: the range is that of the type itself, and no Ini field is
    // checked. A value of 300 for an unsigned 8-bit global gives the default, where a plain cast
    // would wrap it to 44.
    template <class Narrow> void narrow(Narrow& g, const char* key, int def) {
        bool usable = false;
        const int v = read(key, def, usable);
        g = static_cast<Narrow>(usable && v >= std::numeric_limits<Narrow>::min() &&
                                        v <= std::numeric_limits<Narrow>::max()
                                    ? v
                                    : fallBack(key, def));
    }
    void boolean(bool& g, const char* key, bool def) {
        g = m_ini.readBool(m_section, QString::fromLatin1(key), def);
    }
    void string(QString& g, const char* key, const QString& def = QString()) {
        g = m_ini.readString(m_section, QString::fromLatin1(key), def);
    }
    void character(QChar& g, const char* key, const char* def) {
        const QString s = m_ini.readString(m_section, QString::fromLatin1(key), QString::fromLatin1(def));
        // An empty string has no first character to read, so it gives a null QChar.
        g = s.isEmpty() ? QChar() : s.at(0);
    }

    QStringList replaced() const { return m_replaced; }

private:
    // The key's number; `usable` is false when the key is missing or holds no number.
    int read(const char* key, int def, bool& usable) const {
        const QString k = QString::fromLatin1(key);
        const int v = m_ini.readInteger(m_section, k, def);
        // A value that does not depend on the default was read from the file.
        usable = m_ini.hasKey(m_section, k) && m_ini.readInteger(m_section, k, def ^ 1) == v;
        return v;
    }
    // A missing or blank key takes the default silently, since no setting of the user is lost.
    // Anything else is noted once per key and section, even if several globals read the same key.
    int fallBack(const char* key, int def) {
        const QString k = QString::fromLatin1(key);
        if (m_ini.hasKey(m_section, k) && !m_ini.readString(m_section, k, QString()).trimmed().isEmpty()) {
            const QString name = QStringLiteral("%1 [%2]").arg(k, m_section);
            if (!m_replaced.contains(name)) m_replaced << name;
        }
        return def;
    }
    // Only Smallint fields narrow the range: 40000 is refused for one and accepted for a wider
    // type. A field name not found in the Ini definition also counts as fitting, so a misspelt
    // name switches this check off.
    bool fits(const char* field, int v) const {
        for (const db::FieldDef& f : m_def.fields)
            if (f.name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return f.type != db::FieldType::Smallint || (v >= -32768 && v <= 32767);
        return true;
    }
    // Held by reference, so the reader has to outlive this object.
    const text::IniReader& m_ini;
    db::TableDef m_def;
    QString m_section;
    QStringList m_replaced;
};

} // namespace

// Writes straight into the globals and returns the replaced keys for the closing message; saving
// is left to the caller. Each setSection applies to the reads after it until the next one.
QStringList AlteIniImportieren(const text::IniReader& ini) {
    IniImport r(ini);
    r.setSection("STAFFEL");
    r.integer(AktPlanID, "PlanID", 0, "StaffelPlanID");
    r.character(AktPlanTyp, "PlanTyp", "S");
    r.string(AktStaffelname, "StaffelName");
    r.string(AktSpielzeit, "Spielzeit");
    // AktPlanTyp decides the limit and so has to be read first. A value of 30 is kept for type P,
    // but for any other type it exceeds 24 and becomes 0.
    r.integer(AktVereine, "Vereine", 0, "StaffelVereine", 0, AktPlanTyp == QLatin1Char('P') ? 999 : 24);
    r.integer(AktSpieltage, "Spieltage", 0, "StaffelSpieltage", 0, 999);
    r.character(AktStaffelTyp, "StaffelTyp", "S");
    r.boolean(AktDreipunkte, "DreiPunkte", true);
    r.boolean(AktKontrolle, "Kontrolle", true);
    r.integer(AktErsteSpielNr, "ErsteSpNr", 0, "StaffelErsteSpielNr");

    r.setSection("STANDARD");
    r.boolean(StandardFarbe, "Farbe", true);

    r.setSection("PLANDRUCK");
    r.narrow(PlanDruckSort, "Sort", 0);
    r.narrow(PlanDruckStrich, "Strich", 0);
    r.narrow(PlanDruckDatum, "Datum", 0);
    r.narrow(PlanDruckBStriche, "BStriche", 0);
    r.narrow(PlanDruckFarbe, "Farb", 0);
    r.narrow(PlanDruckSpTage, "SpTage", 0);
    r.narrow(PlanDruckBereich, "Bereich", 0);
    r.narrow(PlanDruckSchiri, "Schiri", 0);
    r.narrow(PlanDruckSchiriNum, "SchiriNum", 0);
    r.boolean(PlanDruckUmbruch, "Umbruch", false);
    r.boolean(PlanDruckChrono, "Chrono", true);

    r.setSection("STANDARD");
    r.integer(StandardGelbSperreNach, "GelbSperreNach", 5, "StandardGelbSperreNach");
    r.boolean(StandardGelbTest, "GelbTest", false);
    r.boolean(StandardFarbe, "Farbe", true);
    r.integer(StandardFairplayGelb, "FairPlayGelb", 2, "StandardFairplayGelb");
    r.integer(StandardFairplayGR, "FairPlayGR", 3, "StandardFairplayGR");
    r.integer(StandardFairplayRot, "FairPlayRot", 5, "StandardFairplayRot");
    r.integer(StandardFairplayZeit, "FairPlayZeit", 1, "StandardFairplayZeit");
    r.boolean(StandardDreiPunkte, "DreiPktWertung", true);
    StandardTorDifferenz = true;

    r.colour(StandardHintergrund, "Hintergrund", 8454016, "StandardHintergrund");
    r.colour(StandardSchrift, "Schrift", 0, "StandardSchrift");
    r.string(StandardHintergrundBild, "HBILD");
    r.integer(StandardHintergrundStil, "HStil", 0, "StandardHintergrundStil", 0, 2);
    r.integer(StandardHintergrundAnzeig, "HAnzeige", 0, "StandardHintergrundAnzeig", 0, 2);
    r.colour(StandardStartFarbe, "Startfarbe", 16711680, "StandardStartFarbe");
    r.colour(StandardEndFarbe, "Endfarbe", 16776960, "StandardEndFarbe");
    r.integer(StandardVerlauf, "Verlauf", 0, "StandardVerlauf");
    r.integer(StandardVerlaufStil, "VerlaufStil", 0, "StandardVerlaufStil", 0, 9);
    r.integer(StandardEigenerVerein, "EigenerVerein", 0, "StandardEigenerVerein");
    r.string(StandardTextverarbeitung, "Textverarbeitung");
    // These settings are not read from the old file and get fixed starting values, as do
    // StandardTorDifferenz above and the HTML sizes further down.
    StandardSchaltFarbe = 5635925;
    StandardSchaltMaus = 9830293;
    StandardSchaltDruck = 14811105;
    StandardSchaltSchrift = 0;
    StandardPktTore = 3;
    StandardPktVorarbeit = 1;

    r.setSection("SICHERUNG");
    r.string(SicherungKomplett, "Komplett");
    r.string(SicherungKomplettDatei, "KomplettDatei");
    r.string(SicherungStaffel, "Staffel");
    r.string(SicherungStaffelDatei, "StaffelDatei");
    r.string(SicherungStamm, "Stamm");
    r.string(SicherungStammDatei, "StammDatei");

    r.setSection("HVTEXT");
    r.boolean(TextSpielNr, "SpielNr", false);
    r.boolean(TextDatum, "Datum", true);
    r.boolean(TextAnstoss, "TextAnstoss", true);
    r.boolean(TextPlatzVor, "PlatzVor", true);
    r.boolean(TextGUV, "GUV", true);
    r.boolean(TextTorDifferenz, "TorDiff", true);
    r.boolean(TextSchiri, "SRAnzeige", false);
    r.narrow(TextLIndex, "LIndex", 0);

    r.setSection("ERGTAB");
    r.narrow(ErgTabErgCheck, "ErgCheck", 0);
    r.narrow(ErgTabTabCheck, "TabCheck", 0);

    r.setSection("GENHTML");
    r.narrow(HTMLchkTabNach, "chkTabNach", 0);
    r.narrow(HTMLchkEnde, "chkEnde", 0);
    // The default is the current HTMLVerz, which has to be set before the import runs.
    r.string(HTMLSpeicherVerz, "SpeicherVerz", HTMLVerz);

    r.setSection("GenHTML");
    r.colour(HTMLSeitenHG, "Seitenhintergrund", 16777215, "HTMLSeitenHG");
    r.colour(HTMLTitelHG, "Titelhintergrund", 16711680, "HTMLTitelHG");
    r.colour(HTMLTitel2HG, "Titelhintergrund2", 14013696, "HTMLTitel2HG");
    r.colour(HTMLSpaltenHG, "Spaltenhintergrund", 16776960, "HTMLSpaltenHG");
    r.colour(HTMLDatenHG, "Datenhintergrund", 16777215, "HTMLDatenHG");
    r.colour(HTMLAufsteigerHG, "Aufsteigerhintergrund", 8454016, "HTMLAufsteigerHG");
    r.colour(HTMLAbsteigerHG, "Absteigerhintergrund", 10198015, "HTMLAbsteigerHG");
    r.colour(HTMLRelegationHG, "Relegationhintergrund", 11796403, "HTMLRelegationHG");
    r.colour(HTMLEigenerHG, "Eigenerhintergrund", 10813439, "HTMLEigenerHG");
    r.string(HTMLBildHG, "Hintergrundbild");

    r.boolean(HTMLSeiteTrans, "SeiteTransparent", false);
    r.boolean(HTMLTitelTrans, "TitelTransparent", false);
    r.boolean(HTMLTitel2Trans, "Titel2Transparent", false);
    r.boolean(HTMLSpalteTrans, "SpalteTransparent", false);
    r.boolean(HTMLDatenTrans, "DatenTransparent", false);
    r.boolean(HTMLAufsteigerTrans, "AufsteigerTransparent", false);
    r.boolean(HTMLAbsteigerTrans, "AbsteigerTransparent", false);
    r.boolean(HTMLRelegationTrans, "RelegationTransparent", false);
    r.boolean(HTMLEigenerTrans, "EigenerTransparent", false);

    r.colour(HTMLFarbeTitel1, "FarbeTitel1", 16777215, "HTMLFarbeTitel1");
    r.colour(HTMLFarbeTitel2, "FarbeTitel2", 0, "HTMLFarbeTitel2");
    r.colour(HTMLFarbeSpalte, "FarbeSpalte", 0, "HTMLFarbeSpalte");
    r.colour(HTMLFarbeDaten, "FarbeDaten", 0, "HTMLFarbeDaten");
    HTMLGroesseTitel1 = 3;
    HTMLGroesseTitel2 = 8;
    HTMLGroesseSpalte = 8;
    HTMLGroesseDaten = 8;
    HTMLTabBreite = 90;
    HTMLZeilenHoehe = 2;

    r.boolean(HTMLZeit, "Zeit", false);

    // The newer settings take the value of an older key; only their defaults differ.
    r.colour(HTMLFarbeAufsteiger, "FarbeDaten", 0, "HTMLFarbeAufsteiger");
    r.colour(HTMLFarbeAbSteiger, "FarbeDaten", 0, "HTMLFarbeAbSteiger");
    r.colour(HTMLFarbeRelegation, "FarbeDaten", 0, "HTMLFarbeRelegation");
    r.colour(HTMLFarbeRelegationAb, "FarbeDaten", 0, "HTMLFarbeRelegationAb");
    r.colour(HTMLFarbeEigener, "FarbeDaten", 0, "HTMLFarbeEigener");

    // If FarbeTitel2 is 255, both HTMLFarbeTitel2 and HTMLFarbeTabTitel become 255. If the key is
    // missing, they part: the first gets 0, this one 6711680.
    r.colour(HTMLFarbeTabTitel, "FarbeTitel2", 6711680, "HTMLFarbeTabTitel");
    r.colour(HTMLFarbeTabSpalte, "FarbeSpalte", 8421376, "HTMLFarbeTabSpalte");
    r.colour(HTMLFarbeTabDaten, "FarbeDaten", 0, "HTMLFarbeTabDaten");

    r.colour(HTMLTabTitelHG, "Titelhintergrund2", 14013696, "HTMLTabTitelHG");
    r.colour(HTMLTabSpalteHG, "Spaltenhintergrund", 16776960, "HTMLTabSpalteHG");
    r.colour(HTMLTabDatenHG, "Datenhintergrund", 16777215, "HTMLTabDatenHG");
    r.colour(HTMLRelegationAbHG, "Datenhintergrund", 12566527, "HTMLRelegationAbHG");
    return r.replaced();
}
