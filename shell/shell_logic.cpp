#include "shell/shell_logic.h"

#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"

namespace shell {

QList<Reminder> backupReminders(const QString& staffel, const QString& stamm, const QString& komplett,
                                const QDate& today) {
    struct Kind {
        const QString& date;
        QString none;
        QString last;
    };
    const Kind kinds[] = {
        {staffel, QStringLiteral("Keine Datensicherung der Staffeldaten vorhanden !"),
         QStringLiteral("Letzte Datensicherung der Staffeldaten am ")},
        {stamm, QStringLiteral("Keine Datensicherung der Stammdaten vorhanden !"),
         QStringLiteral("Letzte Datensicherung der Stammdaten am ")},
        {komplett, QStringLiteral("Keine Komplettsicherung vorhanden !"), QStringLiteral("Letzte Komplettsicherung am ")},
    };
    QList<Reminder> result;
    for (const Kind& k : kinds) {
        Reminder r;
        const QString d = k.date.trimmed();
        if (d.isEmpty()) {
            r.visible = true;
            r.text = k.none;
        } else {
            const QDate when = QDate::fromString(d, QStringLiteral("dd.MM.yyyy"));
            if (!when.isValid() || today.addDays(-30) > when) {
                r.visible = true;
                r.text = k.last + k.date + QStringLiteral(" !");
            }
        }
        result << r;
    }
    return result;
}

bool loadedLeagueHasNoMatches(int planId, QChar planTyp) {
    if (planTyp != QLatin1Char('S'))
        return false;
    if (!db::tableExists(SpielplanVerz, QStringLiteral("Spielplan")))
        return true;
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT COUNT(*) AS Anzahl FROM Spielplan WHERE PlanID = ?"), {planId});
    q.open();
    return q.asInt(QStringLiteral("Anzahl")) == 0;
}

namespace {
struct Repair {
    QString folder;
    QString table;
    QString field;
    QVariant value;
};

// A partial index over the rows that need a repair keeps the repair from reading whole tables.
void ensureRepairIndex(const QString& folder, const QString& table, const QStringList& fields) {
    QStringList conds;
    for (const QString& f : fields)
        conds << db::quoteIdent(f) + QStringLiteral(" IS NULL");
    db::Connection& c = db::Connection::instance();
    const QString schema = c.attach(db::tableFilePath(folder, table));
    c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.zNullRepair ON %2 (%4) WHERE %3")
               .arg(db::quoteIdent(schema), db::quoteIdent(table), conds.join(QStringLiteral(" OR ")), db::quoteIdent(fields.first())));
}
} // namespace

void nullRepairs() {
    pitchRefereeRepair();
    const QStringList planIdFields = {QStringLiteral("Relegation"), QStringLiteral("RelegationAbstieg"),
                                      QStringLiteral("Spielklasse"), QStringLiteral("Altersstufe"),
                                      QStringLiteral("TorDifferenz")};
    const QStringList spielplanFields = {QStringLiteral("PokalHeim"), QStringLiteral("PokalAusw"),
                                         QStringLiteral("Spielart")};
    const QStringList berichtFields = {QStringLiteral("MinAus"), QStringLiteral("MinEin"), QStringLiteral("MinRot"),
                                       QStringLiteral("MinGR"), QStringLiteral("MinVerletzt"),
                                       QStringLiteral("Vorarbeit"), QStringLiteral("Nr")};
    QList<Repair> repairs;
    for (const QString& f : planIdFields)
        repairs << Repair{SpielplanVerz, QStringLiteral("PlanID"), f,
                          f == QLatin1String("TorDifferenz") ? QVariant(true) : QVariant(0)};
    for (const QString& f : spielplanFields)
        repairs << Repair{SpielplanVerz, QStringLiteral("Spielplan"), f, QVariant(0)};
    for (const QString& f : berichtFields)
        repairs << Repair{SpielplanVerz, QStringLiteral("Bericht"), f, QVariant(0)};
    repairs << Repair{StammVerz, QStringLiteral("Ini"), QStringLiteral("LetzteSpNrFreundschaft"), QVariant(0)};

    ensureRepairIndex(SpielplanVerz, QStringLiteral("Spielplan"), spielplanFields);
    ensureRepairIndex(SpielplanVerz, QStringLiteral("Bericht"), berichtFields);
    for (const Repair& r : repairs)
        db::execSql({{r.folder, r.table}},
                    QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(r.table, db::quoteIdent(r.field)),
                    {r.value});
}

void pitchRefereeRepair() {
    db::Connection& c = db::Connection::instance();
    const QString schema = db::quoteIdent(c.attach(db::tableFilePath(SpielplanVerz, QStringLiteral("Spielplan"))));
    for (const QString& f : {QStringLiteral("PlatzNr"), QStringLiteral("SchiriNr")}) {
        // A partial index keeps the repair from reading the whole table once nothing is left.
        c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.%2 ON Spielplan (%3) WHERE %3 IS NULL")
                   .arg(schema, db::quoteIdent(QStringLiteral("zNull") + f), db::quoteIdent(f)));
        db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("UPDATE Spielplan SET %1 = 0 WHERE %1 IS NULL").arg(db::quoteIdent(f)));
    }
}

int orphanGamesRepair() {
    if (!db::tableExists(SpielplanVerz, QStringLiteral("PlanID")) ||
        !db::tableExists(SpielplanVerz, QStringLiteral("Spielplan")))
        return 0;
    try {
        return db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}, {SpielplanVerz, QStringLiteral("PlanID")}},
                           QStringLiteral("DELETE FROM Spielplan WHERE EXISTS (SELECT 1 FROM PlanID) AND PlanID NOT "
                                          "IN (SELECT IDNr FROM PlanID WHERE IDNr IS NOT NULL)"));
    } catch (const db::Error&) {
        return 0; // an unreadable table is no reason to delete games
    }
}

QStringList competitionRowTables() {
    return {QStringLiteral("Spielplan"),   QStringLiteral("StVereine"),      QStringLiteral("Termine"),
            QStringLiteral("Bericht"),     QStringLiteral("GelbSperren"),    QStringLiteral("PSpielFrei"),
            QStringLiteral("Sperren"),     QStringLiteral("Urteile"),        QStringLiteral("Verlegungen"),
            QStringLiteral("Tabellen"),    QStringLiteral("Auswechslungen"), QStringLiteral("Torschuetzen"),
            QStringLiteral("StSpieler")};
}

void deleteCompetitionRows(int planId) {
    QList<db::TableRef> tables{{SpielplanVerz, QStringLiteral("PlanID")}};
    for (const QString& t : competitionRowTables())
        tables << db::TableRef{SpielplanVerz, t};
    db::FileTransaction ft(tables);
    db::execSql({{SpielplanVerz, QStringLiteral("PlanID")}}, QStringLiteral("DELETE FROM PlanID WHERE IDNr = ?"), {planId});
    for (const QString& t : competitionRowTables())
        db::execSql({{SpielplanVerz, t}}, QStringLiteral("DELETE FROM %1 WHERE PlanID = ?").arg(t), {planId});
    ft.commit();
}

} // namespace shell
