/*
 * Finds the match reports whose game length changes, asks the user about them and brings their
 * stored minutes into line. GeaenderteBerichte compares old and new length game by game; its list
 * feeds the question, for which Ueberhang collects the entries beyond the new end, and then
 * Neuberechnen, which moves those entries and calls the registered Rechner. The list has to be
 * made before the new values are stored, since the old lengths are read from the tables.
 */
#include "core/competition/match_length.h"

#include "core/competition/register_names.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"
#include "platform/widgets/edits.h"

#include <QSet>

#include <algorithm>

namespace spieldauer {

void DauerBox(QLineEdit* box) {
    widgets::limitToRange(box, 0, kHoechsteDauer);
}

namespace {
// A static inside a function exists from its first use, so registering does not depend on the
// order in which source files are initialised. It is empty until setRechner was called.
Rechner& rechner() {
    static Rechner r;
    return r;
}
} // namespace

// Blanks around the text and upper or lower case do not matter, so " N.V. " counts; a blank
// inside, as in "n. V.", does not match.
bool Verlaengert(const QString& zusatz) {
    const QString z = zusatz.trimmed();
    return z.compare(QLatin1String("n.V."), Qt::CaseInsensitive) == 0 ||
           z.compare(QLatin1String("n.E."), Qt::CaseInsensitive) == 0;
}

// An empty result stays empty, so that a game without a score never shows a lone "n.V.".
QString MitZusatz(const QString& ergebnis, const QString& zusatz) {
    return Verlaengert(zusatz) && !ergebnis.isEmpty() ? ergebnis + QLatin1Char(' ') + zusatz.trimmed()
                                                      : ergebnis;
}

// With a match length of 80, "n.E." gives 110. A length of 0 stays 0 even after extra time;
// otherwise a competition without a length would suddenly count 30 minutes.
int Spiellaenge(int spieldauer, const QString& zusatz) {
    return spieldauer > 0 && Verlaengert(zusatz) ? spieldauer + kVerlaengerung : spieldauer;
}

// Reads the stored length and texts, so inside a save it has to run before the new ones are
// written. An unknown plan gives an empty list.
QList<Aenderung> GeaenderteBerichte(int planId, int neueDauer, const QHash<int, QString>& neueZusaetze) {
    QList<Aenderung> out;
    int dauer = 0;
    {
        db::Query p({{SpielplanVerz, QStringLiteral("PlanID")}},
                    QStringLiteral("SELECT Spieldauer, PlanTyp FROM PlanID WHERE IDNr = ?"), {planId});
        p.open();
        if (p.eof()) return out;
        // Other matches count no minutes.
        if (p.asString(QStringLiteral("PlanTyp")).compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
            return out;
        dauer = qBound(0, p.asInt(QStringLiteral("Spieldauer")), 255);
    }
    // A negative value keeps the stored length, which leaves the texts as the only possible cause
    // of a change.
    const int neu = neueDauer < 0 ? dauer : qBound(0, neueDauer, 255);
    // EXISTS keeps only games with at least one report row and, unlike a join, does not repeat a
    // game for each player in its report.
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Spielplan")}, {SpielplanVerz, QStringLiteral("Bericht")}},
        QStringLiteral("SELECT s.SpielNr AS SpielNr, s.Zusatz AS Zusatz FROM Spielplan s WHERE "
                       "s.PlanID = ? AND EXISTS (SELECT 1 FROM Bericht b WHERE b.PlanID = s.PlanID AND "
                       "b.SpielNr = s.SpielNr) ORDER BY s.SpielNr"),
        {planId});
    // If several Spielplan rows carry the same SpielNr, the first one read decides and the game is
    // listed once.
    QSet<int> gesehen;
    for (q.open(); !q.eof(); q.next()) {
        const int nr = q.asInt(QStringLiteral("SpielNr"));
        if (gesehen.contains(nr)) continue;
        gesehen.insert(nr);
        const QString zusatz = q.asString(QStringLiteral("Zusatz"));
        const int vorher = Spiellaenge(dauer, zusatz);
        // A game missing from neueZusaetze falls back to its stored text. At 90 minutes, a new
        // "n.V." turns 90 into 120 and the game is listed; changing "n.V." to "n.E." leaves 120 on
        // both sides and it is not.
        const int nachher = Spiellaenge(neu, neueZusaetze.value(nr, zusatz));
        if (vorher != nachher) out.append({nr, nachher});
    }
    return out;
}

namespace {

// The minute fields of a report row that a change of length may leave beyond the end, each with
// the mark that makes it count and its name in the question.
struct MinutenFeld {
    const char* feld;
    const char* gesetzt; // SQL condition under which the minute counts
    const char* name;
};
// Ueberhang and Neuberechnen both run over this table, so the question names the same report
// fields that the update changes. MinVerletzt has no mark of its own, hence the condition that is
// always true. Column names and conditions are put into the SQL text itself, so they must stay
// constants and not come from input.
constexpr MinutenFeld kMinutenFelder[] = {
    {"MinAus", "Ausgewechselt <> 0", "ausgewechselt"}, {"MinEin", "Eingewechselt <> 0", "eingewechselt"},
    {"MinGR", "GelbRot <> 0", "gelb-rote Karte"},      {"MinRot", "Rot <> 0", "rote Karte"},
    {"MinVerletzt", "1 = 1", "ausgeschieden"},
};

} // namespace

// Only reads. The result describes the tables before Neuberechnen; afterwards the same call would
// find nothing, because the minutes then lie at the end.
QList<NachDemEnde> Ueberhang(int planId, const QList<Aenderung>& aenderungen) {
    QList<NachDemEnde> out;
    for (const Aenderung& a : aenderungen) {
        // Without a length no minutes are counted, so nothing lies beyond an end.
        if (a.laenge <= 0) continue;
        // One query per field, so a player with both a late substitution and a late card appears
        // once for each. The comparison is strict: with a new end of 90, minute 90 stays and
        // minute 105 is listed.
        for (const MinutenFeld& f : kMinutenFelder) {
            const QString feld = QString::fromLatin1(f.feld);
            db::Query q({{SpielplanVerz, QStringLiteral("Bericht")}},
                        QStringLiteral("SELECT SpielerNr, %1 AS Minute FROM Bericht WHERE PlanID = ? AND "
                                       "SpielNr = ? AND %1 > ? AND %2 ORDER BY BerichtLfdNr, LfdNr")
                            .arg(feld, QString::fromLatin1(f.gesetzt)),
                        {planId, a.spielNr, a.laenge});
            for (q.open(); !q.eof(); q.next())
                out.append({a.spielNr,
                            registernamen::anzeigeName(planId, q.asInt(QStringLiteral("SpielerNr"))),
                            QString::fromUtf8(f.name), q.asInt(QStringLiteral("Minute")), a.laenge});
        }
        // Goals fall within the game as well.
        db::Query t(
            {{SpielplanVerz, QStringLiteral("Torschuetzen")}},
            QStringLiteral("SELECT SpielerStamm, Eigentor, Minute FROM Torschuetzen WHERE PlanID = ? AND "
                           "SpielNr = ? AND Minute > ? ORDER BY Minute, TorNr, LfdNr"),
            {planId, a.spielNr, a.laenge});
        for (t.open(); !t.eof(); t.next())
            out.append(
                {a.spielNr, registernamen::anzeigeName(planId, t.asInt(QStringLiteral("SpielerStamm"))),
                 t.asBool(QStringLiteral("Eigentor")) ? QStringLiteral("Eigentor") : QStringLiteral("Tor"),
                 t.asInt(QStringLiteral("Minute")), a.laenge});
    }
    // The entries were gathered field by field, with goals last. Sorting puts each game's entries
    // in order of minute, and being stable it keeps that gathering order within the same minute.
    std::stable_sort(out.begin(), out.end(), [](const NachDemEnde& x, const NachDemEnde& y) {
        return x.spielNr != y.spielNr ? x.spielNr < y.spielNr : x.minute < y.minute;
    });
    return out;
}

QString Frage(int planId, const QList<Aenderung>& aenderungen) {
    // Stays true only when every listed game ends up without a length; a single game that keeps
    // one selects the text about recomputing.
    bool ohneLaenge = !aenderungen.isEmpty();
    for (const Aenderung& a : aenderungen)
        ohneLaenge = ohneLaenge && a.laenge <= 0;
    QString text = QStringLiteral("Die Spieldauer ändert sich für %1 Spiel(e) mit Spielbericht.\n")
                       .arg(aenderungen.size());
    text += ohneLaenge
                ? QStringLiteral("Ohne Spieldauer werden keine Spielminuten gezählt; die gespeicherten "
                                 "Spielminuten dieser Spielberichte werden gelöscht.\n")
                : QStringLiteral("Die Spielminuten in diesen Spielberichten werden neu berechnet.\n");
    const QList<NachDemEnde> ueber = Ueberhang(planId, aenderungen);
    if (!ueber.isEmpty()) {
        text += QStringLiteral("\nNach dem neuen Spielende liegen diese Angaben; sie werden auf die letzte "
                               "Spielminute gesetzt und bis dahin gezählt:\n");
        // Remembers the pairing of each game, so that several late entries of one game look it up
        // once.
        QHash<int, QString> paarungen;
        for (const NachDemEnde& e : ueber) {
            if (!paarungen.contains(e.spielNr))
                paarungen.insert(e.spielNr, registernamen::paarung(planId, e.spielNr));
            text += QStringLiteral("Spiel %1 (%2): %3, %4 in der %5. Minute (künftig %6. Minute)\n")
                        .arg(e.spielNr)
                        .arg(paarungen.value(e.spielNr), e.spieler, e.was)
                        .arg(e.minute)
                        .arg(e.ende);
        }
    }
    return text + QStringLiteral("\nSoll die Änderung gespeichert werden ?");
}

// With nothing to recompute no question appears and the change counts as confirmed. Any answer
// other than Yes counts as a refusal.
bool Bestaetigt(int planId, const QList<Aenderung>& aenderungen, const ui::Asker& fragen,
                const QString& titel) {
    return aenderungen.isEmpty() || ui::ask(fragen, Frage(planId, aenderungen), titel, ui::Icon::Question,
                                            ui::Yes | ui::No, ui::No) == ui::Yes;
}

QString Warnung(const QStringList& spieler) {
    QStringList zeilen{QStringLiteral("Überprüfen Sie bitte die Auswechslungen.")};
    for (const QString& s : spieler)
        zeilen << QStringLiteral("Beim Spieler ") + s + QStringLiteral(" liegt ein Fehler vor.");
    zeilen << QStringLiteral("Die Spielminuten können nicht korrekt berechnet werden.");
    return zeilen.join(QLatin1Char('\n'));
}

// The caller can pass the result to Neuberechnen unchecked: it is empty both when no length
// changes and after a refusal. The two cases differ in `behalten`, which holds games only after a
// refusal.
QList<Aenderung> ZusaetzeFragen(int planId, const QHash<int, QString>& zusaetze,
                                const std::function<bool(const QString&)>& frage,
                                QHash<int, QString>* behalten) {
    if (behalten) behalten->clear();
    const QList<Aenderung> laengen = GeaenderteBerichte(planId, -1, zusaetze);
    if (laengen.isEmpty() || (frage && frage(Frage(planId, laengen)))) return laengen;
    if (behalten) {
        // An Aenderung carries just the number and the new length, so the stored texts are read
        // here for the caller to put back.
        db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("SELECT SpielNr, Zusatz FROM Spielplan WHERE PlanID = ?"), {planId});
        QHash<int, QString> gespeichert;
        for (q.open(); !q.eof(); q.next())
            gespeichert.insert(q.asInt(QStringLiteral("SpielNr")), q.asString(QStringLiteral("Zusatz")));
        // Only games whose length would have changed are put back; other new texts in `zusaetze`
        // are still the caller's to save.
        for (const Aenderung& a : laengen)
            behalten->insert(a.spielNr, gespeichert.value(a.spielNr));
    }
    return {};
}

void setRechner(Rechner r) {
    rechner() = std::move(r);
}

// A table that the Rechner or the updates in Neuberechnen use has to be listed here, because
// callers open their transaction with this list.
QList<db::TableRef> Tabellen() {
    return {
        {SpielplanVerz, QStringLiteral("PlanID")},       {SpielplanVerz, QStringLiteral("Spielplan")},
        {SpielplanVerz, QStringLiteral("Bericht")},      {SpielplanVerz, QStringLiteral("Auswechslungen")},
        {SpielplanVerz, QStringLiteral("Torschuetzen")}, {SpielplanVerz, QStringLiteral("StSpieler")}};
}

QStringList Neuberechnen(int planId, const QList<Aenderung>& aenderungen) {
    // What the question named beyond a new end gets the end's minute: the substitution rows and
    // the report rows alike, so both say the same.
    for (const Aenderung& a : aenderungen) {
        // Without a length the end would be 0 and the updates would set every later minute to 0.
        // Such games still go to the Rechner below.
        if (a.laenge <= 0) continue;
        // Has to come before the Rechner, which counts from the stored rows. After a change from
        // 120 to 90, a substitution in minute 105 is stored as 90, while one in minute 70 stays.
        for (const MinutenFeld& f : kMinutenFelder)
            db::execSql(
                {{SpielplanVerz, QStringLiteral("Bericht")}},
                QStringLiteral("UPDATE Bericht SET %1 = ? WHERE PlanID = ? AND SpielNr = ? AND %1 > ? AND %2")
                    .arg(QString::fromLatin1(f.feld), QString::fromLatin1(f.gesetzt)),
                {a.laenge, planId, a.spielNr, a.laenge});
        for (const char* tabelle : {"Auswechslungen", "Torschuetzen"})
            db::execSql(
                {{SpielplanVerz, QString::fromLatin1(tabelle)}},
                QStringLiteral("UPDATE %1 SET Minute = ? WHERE PlanID = ? AND SpielNr = ? AND Minute > ?")
                    .arg(QString::fromLatin1(tabelle)),
                {a.laenge, planId, a.spielNr, a.laenge});
    }
    // Without a Rechner the minutes moved above remain moved; only the counting is left out, and
    // no player is reported.
    if (!rechner() || aenderungen.isEmpty()) return {};
    return rechner()(planId, aenderungen);
}

bool DauerSpeichern(int planId, int dauer, const ui::Asker& fragen, const QString& titel,
                    const QList<db::TableRef>& weitere, const std::function<void()>& dazu) {
    // Compares with the stored length, so it must precede the UPDATE; afterwards old and new would
    // be equal and no report would be recomputed. From 90 to 80, a normal game goes to 80 and one
    // with "n.V." from 120 to 110.
    const QList<Aenderung> geaendert = GeaenderteBerichte(planId, dauer, {});
    if (!Bestaetigt(planId, geaendert, fragen, titel)) return false;
    QList<db::TableRef> tabellen = Tabellen();
    // Tables that the caller names again are entered once.
    for (const db::TableRef& t : weitere)
        if (!tabellen.contains(t)) tabellen.append(t);
    db::Transaction tr(tabellen);
    db::execSql({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("UPDATE PlanID SET Spieldauer = ? WHERE IDNr = ?"), {dauer, planId});
    // Runs before the recomputation, so the Rechner already finds the caller's writes.
    if (dazu) dazu();
    const QStringList fehler = Neuberechnen(planId, geaendert);
    tr.commit();
    // Shown after the commit, so the transaction does not wait for the user. The new length is
    // stored even when some players could not be counted, so the result is still true.
    if (!fehler.isEmpty()) ui::ask(fragen, Warnung(fehler), QStringLiteral("Fehler"), ui::Icon::Warning);
    return true;
}

} // namespace spieldauer
