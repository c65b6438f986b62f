/*
 * Reads a plan, its clubs and its matches into plain structs and writes report rows back for the
 * match held in the BerichtKontext. The plan type decides in spielListe() both which matches are
 * read and where the club names come from. The two writing functions build their SQL from the
 * column and table texts they are given and bind only the numbers. They open no transaction
 * themselves, so several writes hold together only inside one of the caller's, such as that of
 * speicherpunkt().
 */
#include "matchreports/report/report_logic.h"

#include "core/competition/game_row.h"
#include "core/competition/season_dates.h"
#include "core/globals.h"
#include "core/shared_routines.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"

#include <QDate>

namespace bericht {

PlanDaten planLesen(int planId) {
    PlanDaten p;
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT * FROM PlanID WHERE IDNr = ?"), {planId});
    q.open();
    // Anything but exactly one row returns the defaults with gefunden false, so callers can tell a
    // missing plan from one with empty fields.
    if (q.recordCount() != 1) return p;
    p.gefunden = true;
    p.Bezeichnung = q.asString(QStringLiteral("Bezeichnung"));
    p.Spielzeit = q.asString(QStringLiteral("Spielzeit"));
    const QString typ = q.asString(QStringLiteral("PlanTyp"));
    // An empty type counts as 'S', and a lower-case letter is raised, since the type is compared
    // with capitals elsewhere.
    p.PlanTyp = typ.isEmpty() ? QLatin1Char('S') : typ.at(0).toUpper();
    // Values outside 0 to 255 are clamped: -5 becomes 0 and 300 becomes 255.
    p.Spieldauer = qBound(0, q.asInt(QStringLiteral("Spieldauer")), 255);
    return p;
}

bool planVorhanden(int planId) {
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT COUNT(*) AS n FROM PlanID WHERE IDNr = ?"), {planId});
    q.open();
    return q.asInt(QStringLiteral("n")) > 0;
}

PlanVereine planVereine(int planId) {
    PlanVereine v;
    db::Query q(
        {{SpielplanVerz, QStringLiteral("StVereine")}},
        QStringLiteral("SELECT StaffNr, StammNr, Name FROM StVereine WHERE PlanID = ? ORDER BY StaffNr"),
        {planId});
    q.open();
    for (; !q.eof(); q.next()) {
        const QString name = q.asString(QStringLiteral("Name"));
        v.namen.insert(q.asInt(QStringLiteral("StaffNr")), name);
        v.suche.append({name, q.asInt(QStringLiteral("StammNr"))});
    }
    return v;
}

QVector<SpielZeile> spielListe(int planId, QChar planTyp, int spielNr) {
    // Both types list the whole plan; every other type is narrowed to the one match below, whose
    // number becomes the second bound value.
    const bool liga = planTyp == QLatin1Char('S') || planTyp == QLatin1Char('P');
    // A game decided without a score has no report: "0 : X" would show as "0 : -7".
    QString sql = QStringLiteral("SELECT * FROM Spielplan WHERE PlanID = ? AND ") + TorergebnisBedingung();
    QVariantList params{planId};
    if (liga) {
        sql += QStringLiteral(" ORDER BY Spieltag, SpielNr");
    } else {
        sql += QStringLiteral(" AND SpielNr = ?");
        params << spielNr;
    }
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}}, sql, params);
    q.open();
    // The club names of a league or cup are read once here, which spares a query for each match.
    const PlanVereine vereine = liga ? planVereine(planId) : PlanVereine();
    QHash<int, QString> stammNamen;
    // Looks a master number up once and remembers the answer. An empty name is remembered too,
    // because the test is for the key and not for the text.
    auto stammName = [&](int nr) {
        auto it = stammNamen.constFind(nr);
        if (it != stammNamen.constEnd()) return *it;
        const QString n = StammVereinName(nr);
        stammNamen.insert(nr, n);
        return n;
    };
    QVector<SpielZeile> liste;
    for (; !q.eof(); q.next()) {
        SpielZeile z;
        z.SpielNr = q.asInt(QStringLiteral("SpielNr"));
        z.Spieltag = q.asInt(QStringLiteral("Spieltag"));
        z.V1Staff = q.asInt(QStringLiteral("Verein1"));
        z.V2Staff = q.asInt(QStringLiteral("Verein2"));
        z.V1Stamm = q.asInt(QStringLiteral("Verein1Stamm"));
        z.V2Stamm = q.asInt(QStringLiteral("Verein2Stamm"));
        if (liga) {
            // A position without a club in the plan gives an empty name.
            z.Heim = vereine.namen.value(z.V1Staff);
            z.Gast = vereine.namen.value(z.V2Staff);
        } else {
            z.Heim = stammName(z.V1Stamm);
            z.Gast = stammName(z.V2Stamm);
        }
        // A match without a set date keeps Datum empty.
        if (q.asDouble(QStringLiteral("DatumAngesetzt")) > 0)
            z.Datum = q.asDate(QStringLiteral("DatumAngesetzt")).toString(QStringLiteral("dd.MM.yyyy"));
        z.Zeit = q.asString(QStringLiteral("Zeit"));
        z.SchiriNr = q.asInt(QStringLiteral("SchiriNr"));
        z.PlatzNr = q.asInt(QStringLiteral("PlatzNr"));
        const Spielstand stand = Spielstand::lesen(q);
        z.ToreV1 = stand.ToreV1;
        z.ToreV2 = stand.ToreV2;
        z.Spielart = q.asInt(QStringLiteral("Spielart"));
        // Trimmed here because elfmeterschiessen() compares the whole text: "n.E. " with a
        // trailing blank would not match.
        z.Zusatz = q.asString(QStringLiteral("Zusatz")).trimmed();
        const Spielstand neunzig =
            Spielstand::lesen(q, QStringLiteral("Tore90V1"), QStringLiteral("Tore90V2"));
        z.Tore90V1 = neunzig.ToreV1;
        z.Tore90V2 = neunzig.ToreV2;
        liste.append(z);
    }
    return liste;
}

bool SpielZeile::verlaengert() const {
    return spieldauer::Verlaengert(Zusatz);
}

bool SpielZeile::elfmeterschiessen() const {
    return Zusatz.compare(QLatin1String("n.E."), Qt::CaseInsensitive) == 0;
}

QString SpielZeile::ergebnisText() const {
    return spieldauer::MitZusatz(ergebnis(), Zusatz);
}

int spielLaenge(int dauer, const SpielZeile& spiel) {
    return spieldauer::Spiellaenge(dauer, spiel.Zusatz);
}

Spielstand gespeichertesErgebnis(int planId, int spielNr) {
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT ToreV1, ToreV2 FROM Spielplan WHERE PlanID = ? AND SpielNr = ?"),
                {planId, spielNr});
    q.open();
    // A default Spielstand is returned before any column of the empty result is read.
    if (q.isEmpty()) return {};
    return Spielstand::lesen(q);
}

QString saisonAusDatum(const QString& datum) {
    return SaisonVonDatum(QDate::fromString(datum.trimmed(), QStringLiteral("dd.MM.yyyy")));
}

int zeileVonSpiel(const QVector<SpielZeile>& liste, int spielNr) {
    for (int i = 0; i < liste.size(); ++i)
        if (liste[i].SpielNr == spielNr) return i;
    return -1;
}

QString spielerName(const QString& name, const QString& vorname) {
    return vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
}

void uebrigeZeilenLeeren(const BerichtKontext& k, const QString& berTab, const QString& setzen,
                         const QString& gesetzt, const QList<int>& behalten) {
    // One placeholder is written for each kept player: with 7 and 9 in `behalten` the text ends in
    // "AND SpielerNr NOT IN (?, ?)", bound at positions 3 and 4. With an empty list the clause is
    // left out and every row that meets `gesetzt` is changed. The brackets around %3 keep an OR in
    // that condition from reaching beyond this match.
    db::Statement null(QStringLiteral("UPDATE %1 SET %2 WHERE PlanID = ? AND SpielNr = ? AND (%3)%4")
                           .arg(berTab, setzen, gesetzt,
                                behalten.isEmpty()
                                    ? QString()
                                    : QStringLiteral(" AND SpielerNr NOT IN (%1)")
                                          .arg(QStringList(behalten.size(), QStringLiteral("?"))
                                                   .join(QStringLiteral(", ")))));
    null.bindInt(1, k.planId);
    null.bindInt(2, k.spiel.SpielNr);
    int i = 3;
    for (int nr : behalten)
        null.bindInt(i++, nr);
    null.step();
}

void spielZeilenErsetzen(const BerichtKontext& k, const QString& tabelle, const QStringList& spalten,
                         const QVector<QVector<qint64>>& zeilen) {
    {
        // Read in rowid order, so the same rows in another order count as a change. The
        // surrounding block ends this statement before the rows are deleted.
        db::Statement alt(QStringLiteral("SELECT %1 FROM %2 WHERE PlanID = ? AND SpielNr = ? ORDER BY rowid")
                              .arg(spalten.join(QStringLiteral(", ")), tabelle));
        alt.bindInt(1, k.planId);
        alt.bindInt(2, k.spiel.SpielNr);
        int i = 0;
        bool gleich = true;
        // Stops at the first difference. With three stored rows and two new ones, the third fails
        // the size test at i = 2; with two stored and three new ones, the loop ends at i = 2 and
        // the comparison after it finds the lengths unequal.
        for (; gleich && alt.step(); ++i) {
            gleich = i < zeilen.size();
            for (int f = 0; gleich && f < spalten.size(); ++f) {
                const QVariant v = alt.value(f);
                // The type is checked first because toLongLong() turns NULL into 0, which would
                // make an empty column look equal to a stored 0. A new row shorter than `spalten`
                // counts as 0 in the missing places, here and in the insert.
                gleich = v.typeId() == QMetaType::LongLong && v.toLongLong() == zeilen[i].value(f);
            }
        }
        if (gleich && i == zeilen.size()) return;
    }
    {
        // From this delete to the last insert the match's rows are incomplete; an exception in
        // between loses them unless an outer transaction rolls back.
        db::Statement weg(QStringLiteral("DELETE FROM %1 WHERE PlanID = ? AND SpielNr = ?").arg(tabelle));
        weg.bindInt(1, k.planId);
        weg.bindInt(2, k.spiel.SpielNr);
        weg.step();
    }
    // One statement for every row, prepared once; the match's rows are few, the table is not.
    db::Statement ins(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabelle, spalten.join(QStringLiteral(", ")),
                               QStringList(spalten.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    for (const QVector<qint64>& z : zeilen) {
        // A statement that has been stepped must be reset before it takes new values. Each column
        // is then bound again, so nothing of the previous row carries over.
        ins.reset();
        for (int f = 0; f < spalten.size(); ++f)
            ins.bindInt(f + 1, z.value(f));
        ins.step();
    }
}

} // namespace bericht
