/*
 * Converts a stored plan into the line groups of an exchange file and moves such files to and from
 * disk. planLesen() queries the tables and passes each row through zeile() and wert(), which place
 * the columns at the positions given by the Spalte lists. The text form itself comes from
 * schreiben() and lesen(), which dateiSchreiben() and dateiLesen() wrap with file access. Failures
 * are reported as exceptions.
 */
#include "schedule/exchange/exchange_plan.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/text/file_names.h"

#include "platform/text/file_writer.h"
#include <QFile>
#include <QHash>

#include <stdexcept>

namespace exchange {

namespace {

// Turns one column into its exchange text according to its kind. A null number becomes an empty
// field, which keeps it distinct from 0, while a null date is passed to datumText() as 0.0.
QString wert(const db::Query& q, const Spalte& s) {
    const QString name = QLatin1String(s.name);
    switch (s.art) {
    case Art::Zahl:
        return q.isNull(name) ? QString() : zahlText(q.asInt64(name));
    case Art::Wahrheit:
        return wahrheitText(q.asBool(name));
    case Art::Datum:
        return datumText(q.isNull(name) ? 0.0 : q.asDayNumber(name));
    case Art::Text:
        return textWert(q.asString(name));
    }
    return QString();
}

// Builds a line of fixed width with the tag at position 0. Fields not named in spalten stay empty,
// so the positions of the others do not shift. Each s.pos must be below felder.
QStringList zeile(const db::Query& q, const QString& tag, int felder, const QList<Spalte>& spalten) {
    QStringList z;
    z.reserve(felder);
    z << tag;
    for (int i = 1; i < felder; ++i)
        z << QString();
    for (const Spalte& s : spalten)
        z[s.pos] = wert(q, s);
    return z;
}

QList<QStringList> zeilen(const QString& tabelle, const QString& ordnung, int planId, const QString& tag,
                          int felder, const QList<Spalte>& spalten) {
    // Table and sort column cannot be bound as parameters, so they are put into the SQL text and
    // must be names fixed in the code, as in the calls below. The plan number is bound.
    db::Query q({{SpielplanVerz, tabelle}},
                QStringLiteral("SELECT * FROM %1 WHERE PlanID = ? ORDER BY %2").arg(tabelle, ordnung),
                {planId});
    q.open();
    QList<QStringList> r;
    for (; !q.eof(); q.next())
        r << zeile(q, tag, felder, spalten);
    return r;
}

} // namespace

Datei planLesen(int planId) {
    Datei d;
    db::Query kopf({{SpielplanVerz, QStringLiteral("PlanID")}},
                   QStringLiteral("SELECT * FROM PlanID WHERE IDNr = ?"), {planId});
    kopf.open();
    // Stops before any field is read, since without a header row there is no plan to export.
    if (kopf.eof()) throw db::Error(QStringLiteral("Spielplan %1 nicht gefunden").arg(planId));
    const QString planTyp = kopf.asString(QStringLiteral("PlanTyp"));

    // The header line carries the number of games, so they are counted before the game rows are
    // read.
    db::Query anzahl({{SpielplanVerz, QStringLiteral("Spielplan")}},
                     QStringLiteral("SELECT COUNT(*) AS Anzahl FROM Spielplan WHERE PlanID = ?"), {planId});
    anzahl.open();

    d.st = zeile(kopf, QStringLiteral("St"), st::Anzahl, kopfSpalten());
    // These two fields are set after zeile(), so they replace whatever it put there.
    d.st[st::Reserviert] = QStringLiteral("0");
    d.st[st::AnzSpiele] = zahlText(anzahl.asInt(QStringLiteral("Anzahl")));

    // Official numbers of the master clubs: a null VNr is a club without one.
    QHash<int, QString> vnr;
    {
        // The master clubs are in another database folder than the plan. Reading them once into a
        // hash avoids a query for each club.
        db::Query q({{StammVerz, QStringLiteral("Vereine")}},
                    QStringLiteral("SELECT VLfdNr, VNr FROM Vereine"));
        q.open();
        for (; !q.eof(); q.next())
            vnr.insert(q.asInt(QStringLiteral("VLfdNr")), textWert(q.asString(QStringLiteral("VNr"))));
    }
    {
        db::Query q({{SpielplanVerz, QStringLiteral("StVereine")}},
                    QStringLiteral("SELECT * FROM StVereine WHERE PlanID = ? ORDER BY Zaehler"), {planId});
        q.open();
        for (; !q.eof(); q.next()) {
            QStringList z = zeile(q, QStringLiteral("V"), v::Anzahl, vereinSpalten());
            const int stamm = q.asInt(QStringLiteral("StammNr"));
            // Replaces the field after zeile() has filled the line, because the number comes from
            // the master table and not from this row.
            z[v::VNr] = q.isNull(QStringLiteral("StammNr")) || !vnr.contains(stamm) ? QStringLiteral("0")
                                                                                    : vnr.value(stamm);
            d.vereine << z;
        }
    }
    d.spiele = zeilen(QStringLiteral("Spielplan"), QStringLiteral("Zaehler"), planId, QStringLiteral("P"),
                      kSpielFelder, spielSpalten());
    d.termine = zeilen(QStringLiteral("Termine"), QStringLiteral("LfdNr"), planId, QStringLiteral("T"),
                       t::Anzahl, terminSpalten());
    // Only plans of type "P" have this group; for others d.spielfrei stays empty.
    if (planTyp == QLatin1String("P"))
        d.spielfrei = zeilen(QStringLiteral("PSpielFrei"), QStringLiteral("LfdNr"), planId,
                             QStringLiteral("PS"), ps::Anzahl, spielfreiSpalten());
    return d;
}

QString archivTitel(const QString& bezeichnung, const QString& spielzeit) {
    // Skips the character at index 4, so the years are found whatever separates them.
    return bezeichnung + QStringLiteral(" - ") + spielzeit.mid(0, 4) + QStringLiteral("-") +
           spielzeit.mid(5, 4);
}

QString dateiName(const QString& bezeichnung, const QString& spielzeit) {
    QString n = archivTitel(bezeichnung, spielzeit);
    for (QChar& c : n)
        if (c == QLatin1Char('"') || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
            c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char(' '))
            c = QLatin1Char('_');
    // Nothing of the name may lead out of the folder; control characters go too.
    for (QChar& c : n)
        if (c.unicode() < 0x20 || c == QChar(0x7F)) c = QLatin1Char('_');
    return text::safeFileName(n);
}

void dateiSchreiben(const QString& pfad, const Datei& d) {
    QString fehler;
    // writeFile() signals failure by its return value; this turns it into an exception so that
    // callers cannot carry on unnoticed.
    if (!text::writeFile(pfad, schreiben(d), &fehler)) throw std::runtime_error(fehler.toStdString());
}

Datei dateiLesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("E/A-Fehler beim Lesen von %1: %2").arg(pfad, f.errorString()).toStdString());
    // Takes the whole content into memory and leaves the parsing to lesen().
    return lesen(f.readAll());
}

} // namespace exchange
