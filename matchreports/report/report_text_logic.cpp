/*
 * Loads and stores the free text of a match and composes the complete match report as a list of
 * formatted text runs. spielberichtText goes from the heading through the date block and both
 * starting line-ups to the sections chosen in the selection. Goals come from the rows the caller
 * passes in, the other sections from the stored tables, and the result and club names from the
 * context. Player names pass through NamenTabelle, which remembers them for one run. The composed
 * report is only returned; storing a text is the separate step textSpeichern.
 */
#include "matchreports/report/report_text_logic.h"

#include "core/competition/game_row.h"
#include "core/competition/register_names.h"
#include "core/globals.h"
#include "platform/db/sql.h"

#include <QLocale>

namespace bericht {
namespace {

const QColor kSchwarz(Qt::black);
const QColor kBlau(0, 0, 255);

} // namespace

// Holds a reference, so the context must outlive the table. The cache key does not contain the
// competition, so a table must not be used on after planId has changed; the callers here create
// one per run.
NamenTabelle::NamenTabelle(const BerichtKontext& kontext) : k(kontext) {}

// The spelling is part of the key because the same number can be asked for with a whole or a
// shortened first name. A miss is looked up and inserted, and both ways end at the iterator of the
// entry.
QString NamenTabelle::SpielerAnzeigeName(int nr, bool voll) {
    const QPair<int, bool> key{nr, voll};
    auto it = m_cache.constFind(key);
    if (it == m_cache.constEnd()) it = m_cache.insert(key, registernamen::anzeigeName(k.planId, nr, voll));
    return *it;
}

QString textLaden(const BerichtKontext& k) {
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT BText FROM Spielplan WHERE PlanID = ? AND SpielNr = ?"),
                {k.planId, k.spiel.SpielNr});
    q.open();
    return q.asString(QStringLiteral("BText"));
}

// Replaces the whole stored text. It is bound as a parameter, so quotes in it need no escaping.
void textSpeichern(const BerichtKontext& k, const QString& text) {
    db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("UPDATE Spielplan SET BText = ? WHERE PlanID = ? AND SpielNr = ?"),
                {text, k.planId, k.spiel.SpielNr});
}

// Line breaks are part of the runs, so the caller only has to join them in order. Stored tables
// are read here, which means unsaved edits on a page appear only if they were stored before; the
// goal rows in `tore` are the exception.
QVector<TextLauf> spielberichtText(const BerichtKontext& k, const BerichtKopf& kopf,
                                   const QVector<TorZeile>& tore, const TextAuswahl& auswahl) {
    QVector<TextLauf> l;
    auto fett = [&](const QString& t) { l.append({t, kSchwarz, 8, true}); };
    auto normal = [&](const QString& t) { l.append({t, kSchwarz, 8, false}); };
    NamenTabelle namen(k);
    const bool voll = auswahl.VornamenAusgeschrieben;
    // The context's labels carry leading blanks for the window, which would show up inside the
    // sentences.
    const QString heim = k.v1Text.trimmed(), gast = k.v2Text.trimmed();
    const QLocale de(QLocale::German, QLocale::Germany);

    db::Query s({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = ?"),
                {k.planId, k.spiel.SpielNr});
    s.open();
    QString kopfText = QStringLiteral("Spielbericht \n");
    // Other matches have no match day, so the kind of match replaces "competition - match day" in
    // the second line.
    if (k.sonstige())
        kopfText += kopf.Spielart + QStringLiteral("\n");
    else
        kopfText += k.plan.Bezeichnung + QStringLiteral(" - ") + kopf.Spieltag + QStringLiteral("\n");
    kopfText += heim + QStringLiteral(" - ") + gast + QStringLiteral("     ") + k.spiel.ergebnisText() +
                QStringLiteral("     ");
    const Spielstand halbzeit = Spielstand::halbzeitLesen(s);
    // 0 : 0 is a valid half-time score; only a negative value stands for none.
    if (halbzeit.ToreV1 >= 0)
        kopfText += QStringLiteral("(%1 : %2)").arg(halbzeit.ToreV1).arg(halbzeit.ToreV2);
    kopfText += QStringLiteral("\n");
    l.append({kopfText, kBlau, 10, true});

    // A fully filled block starts like "Samstag, 15. August 2026, 15:00 Uhr", followed by one line
    // each for attendance, referee and ground, left out where nothing is known.
    QString daten;
    if (s.asDouble(QStringLiteral("DatumAngesetzt")) > 0)
        daten +=
            de.toString(s.asDate(QStringLiteral("DatumAngesetzt")), QStringLiteral("dddd, d. MMMM yyyy"));
    if (!s.asString(QStringLiteral("Zeit")).isEmpty())
        daten += QStringLiteral(", ") + s.asString(QStringLiteral("Zeit")) + QStringLiteral(" Uhr");
    daten += QStringLiteral("\n");
    if (s.asInt(QStringLiteral("Zuschauer")) > 0)
        daten += QStringLiteral("Zuschauer: %1\n").arg(s.asInt(QStringLiteral("Zuschauer")));
    if (!kopf.Schiri.isEmpty())
        daten += QStringLiteral("Schiedsrichter: ") + kopf.Schiri + QStringLiteral("\n");
    // This text has no line end of its own. The one added below closes it, or makes an empty line
    // when there is no ground.
    if (!kopf.Platz.isEmpty()) daten += QStringLiteral("Platz: ") + kopf.Platz;
    daten += QStringLiteral("\n");
    fett(daten);

    // Other matches identify a club by VereinStamm, competitions by VereinStaff. With V1Staff = 7
    // the home condition reads "VereinStaff = 7".
    auto vereinBedingung = [&](bool fuerHeim) {
        return k.sonstige()
                   ? QStringLiteral("VereinStamm = %1").arg(fuerHeim ? k.spiel.V1Stamm : k.spiel.V2Stamm)
                   : QStringLiteral("VereinStaff = %1").arg(fuerHeim ? k.spiel.V1Staff : k.spiel.V2Staff);
    };
    // Home club first, then away. The starting line-up is whoever was fielded without being
    // brought on. The IS NULL test is needed because a comparison of NULL with 0 is not true in
    // SQL and would drop those players.
    for (bool fuerHeim : {true, false}) {
        fett((fuerHeim ? heim : gast) + QStringLiteral("\n"));
        // The numbers come from our own formatting, never from user text.
        db::Query q({{SpielplanVerz, QStringLiteral("Bericht")}},
                    QStringLiteral("SELECT SpielerNr FROM Bericht WHERE PlanID = ? AND SpielNr = ? AND %1 "
                                   "AND Eingesetzt = 1 AND (Eingewechselt = 0 OR Eingewechselt IS NULL) "
                                   "ORDER BY BerichtLfdNr")
                        .arg(vereinBedingung(fuerHeim)),
                    {k.planId, k.spiel.SpielNr});
        q.open();
        QStringList startelf;
        for (; !q.eof(); q.next())
            startelf << namen.SpielerAnzeigeName(q.asInt(QStringLiteral("SpielerNr")), voll);
        // Joined with semicolons because the names themselves contain a comma. The away club gets
        // a second line end as the gap before the next section.
        normal(startelf.join(QStringLiteral("; ")) +
               (fuerHeim ? QStringLiteral("\n") : QStringLiteral("\n\n")));
    }

    auto vereinVon = [&](int vStamm, int vStaff) { return k.heimVerein(vStamm, vStaff) ? heim : gast; };
    // A minute of 0 or below yields an empty text, so the line starts with the name; 23 gives
    // "23.Min., ".
    auto minute = [](int m) { return m > 0 ? QStringLiteral("%1.Min., ").arg(m) : QString(); };
    // The cards' form with a blank, "23. Min., ". It also swallows the -1 of an unknown minute.
    auto kartenMinute = [](int m) { return m > 0 ? QStringLiteral("%1. Min., ").arg(m) : QString(); };

    if (auswahl.Wechsel) {
        db::Query q(
            {{SpielplanVerz, QStringLiteral("Auswechslungen")}},
            QStringLiteral(
                "SELECT * FROM Auswechslungen WHERE PlanID = ? AND SpielNr = ? ORDER BY Minute, LfdNr"),
            {k.planId, k.spiel.SpielNr});
        q.open();
        // Tested before the heading, so a match without substitutions gets neither heading nor
        // gap.
        if (!q.isEmpty()) {
            fett(QStringLiteral("Auswechslungen\n"));
            QString t;
            for (; !q.eof(); q.next())
                t += minute(q.asInt(QStringLiteral("Minute"))) +
                     namen.SpielerAnzeigeName(q.asInt(QStringLiteral("SpStammEin")), voll) +
                     QStringLiteral(" für ") +
                     namen.SpielerAnzeigeName(q.asInt(QStringLiteral("SpStammAus")), voll) +
                     QStringLiteral(", ") +
                     vereinVon(q.asInt(QStringLiteral("VereinStamm")),
                               q.asInt(QStringLiteral("VereinStaff"))) +
                     QStringLiteral("\n");
            normal(t + QStringLiteral("\n"));
        }
    }
    // The first goal row stands for the list: without a scorer there the section is skipped. The
    // empty test must come before tore[0], which would otherwise read past the list.
    if (auswahl.Tore && (k.spiel.ToreV1 > 0 || k.spiel.ToreV2 > 0) && !tore.isEmpty() &&
        tore[0].hatSchuetze()) {
        fett(QStringLiteral("Tore\n"));
        QString t;
        for (const TorZeile& z : tore) {
            if (!z.hatSchuetze()) continue;
            t += QStringLiteral("%1 : %2, ").arg(z.H).arg(z.A);
            // The minute is text from the goal grid; blank and "0" both mean unknown.
            if (z.Minute.trimmed() != QLatin1String("0") && !z.Minute.trimmed().isEmpty())
                t += z.Minute.trimmed() + QStringLiteral(". Min., ");
            t += z.Spieler;
            if (z.Eigentor) t += QStringLiteral("; Eigentor");
            if (z.TorartNr != 0 && !z.Torart.isEmpty()) t += QStringLiteral("; ") + z.Torart;
            if (!z.Vorarbeit.isEmpty()) t += QStringLiteral("; Vorarbeit ") + z.Vorarbeit;
            t += QStringLiteral("\n");
        }
        normal(t + QStringLiteral("\n"));
    }
    // Describes one section of the loop below. Condition and order are pasted into the SQL as
    // text, so they must stay fixed strings from this table.
    struct Karte {
        bool an;
        const char* bedingung;
        const char* ordnung;
        const char* titel;
        const char* minutenFeld; // nullptr: no minute, no reason
    };
    // The order here is the order in the report. For players who left injured, the first sort key
    // is 0 for known and 1 for unknown minutes, so -1, 75, 30 are written as 30, 75, -1.
    const Karte karten[] = {
        {auswahl.Rot, "Rot = 1", "MinRot", "Rote Karten", "MinRot"},
        {auswahl.GelbRot, "GelbRot = 1", "MinGR", "Gelb-Rote Karten", "MinGR"},
        {auswahl.Gelb, "Gelb = 1", "HeimAusw", "Gelbe Karten", nullptr},
        {auswahl.Zeit, "Zeit = 1", "HeimAusw", "Zeitstrafen", nullptr},
        // -1: left with the minute unknown, written without a minute after the others.
        {auswahl.Verletzt, "(MinVerletzt > 0 OR MinVerletzt = -1)", "MinVerletzt < 0, MinVerletzt",
         "ausgeschieden", "MinVerletzt"},
    };
    for (const Karte& c : karten) {
        if (!c.an) continue;
        db::Query q(
            {{SpielplanVerz, QStringLiteral("Bericht")}},
            QStringLiteral(
                "SELECT * FROM Bericht WHERE PlanID = ? AND SpielNr = ? AND %1 ORDER BY %2, BerichtLfdNr")
                .arg(QLatin1String(c.bedingung), QLatin1String(c.ordnung)),
            {k.planId, k.spiel.SpielNr});
        q.open();
        if (!q.isEmpty()) fett(QString::fromUtf8(c.titel) + QStringLiteral("\n"));
        QString t;
        for (; !q.eof(); q.next()) {
            // A red card in minute 55 becomes "55. Min., name; club, reason". Sections without a
            // minute field start with the name and leave the reason out.
            if (c.minutenFeld) t += kartenMinute(q.asInt(QLatin1String(c.minutenFeld)));
            t += namen.SpielerAnzeigeName(q.asInt(QStringLiteral("SpielerNr")), voll) + QStringLiteral("; ") +
                 vereinVon(q.asInt(QStringLiteral("VereinStamm")), q.asInt(QStringLiteral("VereinStaff")));
            if (c.minutenFeld && !q.asString(QStringLiteral("GrundRot")).isEmpty())
                t += QStringLiteral(", ") + q.asString(QStringLiteral("GrundRot"));
            t += QStringLiteral("\n");
        }
        normal(t + QStringLiteral("\n"));
    }
    return l;
}

} // namespace bericht
