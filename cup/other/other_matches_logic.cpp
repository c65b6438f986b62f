/*
 * Keeps the matches that belong to no league or cup: they are checked, stored, listed and deleted
 * here, as rows of the shared Spielplan table under one plan record of its own. Form texts should
 * pass EingabePruefen before SpielSpeichern, which converts them without checking again.
 * SpielSpeichern puts its questions to the user first and then writes game, number counter and
 * report changes in one transaction. For edited games it compares with the snapshot from
 * SpieleGelesen, so a change made elsewhere in the meantime is reported and not overwritten. The
 * list is plain text addressed by column position, which SpielSuchen relies on.
 */
#include "cup/other/other_matches_logic.h"

#include "core/competition/game_row.h"
#include "core/competition/match_length.h"
#include "core/competition/plan_lists.h"
#include "core/competition/report_goals.h"
#include "core/competition/season_dates.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/db/types.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace sonstige {

namespace {
const QString kPlanID = QStringLiteral("PlanID");
const QString kSpielplan = QStringLiteral("Spielplan");
const QString kVereine = QStringLiteral("Vereine");
const QString kSpielart = QStringLiteral("Spielart");

// Reads text and number pairs from one table in StammVerz; the order of the entries is the one the
// SQL asks for.
QList<Eintrag> liste(const QString& table, const QString& sql, const QString& textFeld,
                     const QString& nrFeld) {
    db::Query q({{StammVerz, table}}, sql);
    q.open();
    QList<Eintrag> l;
    for (q.first(); !q.eof(); q.next())
        l.append({q.asString(textFeld), q.asInt(nrFeld)});
    return l;
}

// Goals: empty, or a number from 0 to 99.
bool toreGueltig(const QString& t) {
    // One or two digits: "7" and "07" pass, "100", "-1" and "2a" do not. Callers trim the text
    // first.
    static const QRegularExpression re(QStringLiteral("^\\d{1,2}$"));
    return t.isEmpty() || re.match(t).hasMatch();
}
// An empty box becomes -1, the code for no result, which keeps it apart from a real 0.
int toreWert(const QString& t) {
    return t.isEmpty() ? -1 : t.toInt();
}
// Both numbers must be 0 or more: 2 and 1 give "2 : 1", while -1 on either side gives an empty
// text.
QString paar(int a, int b) {
    return a >= 0 && b >= 0 ? QString::number(a) + QStringLiteral(" : ") + QString::number(b) : QString();
}
} // namespace

// MIN settles on the lowest number should there be several such plans. An aggregate query returns
// a row even when nothing matches, so a missing plan shows up as a null and becomes 0.
int PlanSuchen() {
    db::Query q({{SpielplanVerz, kPlanID}},
                QStringLiteral("SELECT MIN(IDNr) AS Nr FROM PlanID WHERE PlanTyp = ? AND StaffelTyp = ?"),
                {QStringLiteral("F"), QStringLiteral("0")});
    q.open();
    return q.isNull(QStringLiteral("Nr")) ? 0 : q.asInt(QStringLiteral("Nr"));
}

// Creates the plan record that holds these matches and returns its number. No clubs, match days or
// length are set, since the matches are independent of each other.
int PlanAnlegen() {
    db::Table t(SpielplanVerz, kPlanID);
    t.open();
    t.append();
    t.setString(QStringLiteral("Bezeichnung"), QStringLiteral("sonstige Spiele"));
    t.setInt(QStringLiteral("Vereine"), 0);
    t.setInt(QStringLiteral("Spieltage"), 0);
    t.setBool(QStringLiteral("Kontrolle"), false);
    t.setString(QStringLiteral("Spielzeit"), QString());
    // Day number -1 stands for no date, as it does for the games themselves.
    t.setDayNumber(QStringLiteral("Erstellt"), -1.0);
    // These two values are what PlanSuchen filters by. If they differed from its query,
    // PlanErmitteln would create another plan on every call.
    t.setString(QStringLiteral("PlanTyp"), QStringLiteral("F"));
    t.setString(QStringLiteral("StaffelTyp"), QStringLiteral("0"));
    t.setBool(QStringLiteral("Dreipunkte"), false);
    t.setInt(QStringLiteral("Spieldauer"), 0);
    t.setBool(QStringLiteral("Archiv"), false);
    t.setInt(QStringLiteral("ErsteSpielNr"), 0);
    t.setInt(QStringLiteral("Aufsteiger"), 0);
    t.setInt(QStringLiteral("Absteiger"), 0);
    t.setString(QStringLiteral("EndeText"), QString());
    t.setInt(QStringLiteral("Altersstufe"), 0);
    t.setInt(QStringLiteral("Spielklasse"), 0);
    t.setString(QStringLiteral("Geschlecht"), QString());
    t.setInt(QStringLiteral("AnzSpiele"), 0);
    t.setInt(QStringLiteral("Relegation"), 0);
    t.setInt(QStringLiteral("RelegationAbstieg"), 0);
    t.setBool(QStringLiteral("Tordifferenz"), true);
    t.post();
    // The number is read back from the row only after it has been posted.
    const int nr = t.asInt(QStringLiteral("IDNr"));
    t.close();
    return nr;
}

// The plan is created on first use; later calls find that same record through PlanSuchen.
int PlanErmitteln() {
    const int nr = PlanSuchen();
    return nr > 0 ? nr : PlanAnlegen();
}

// Only converts the shared club list to this namespace's entry type; its order is kept.
QList<Eintrag> VereineLesen() {
    QList<Eintrag> out;
    for (const planlisten::Eintrag& e : planlisten::StammVereine())
        out.append({e.text, e.nummer});
    return out;
}

// The number as second sort key gives pitches of the same name a fixed order.
QList<Eintrag> PlaetzeLesen() {
    return liste(QStringLiteral("Platz"),
                 QStringLiteral("SELECT PlLfdNr, PlBezeichnung FROM Platz ORDER BY PlBezeichnung, PlLfdNr"),
                 QStringLiteral("PlBezeichnung"), QStringLiteral("PlLfdNr"));
}

// Does not use liste() because the shown text is joined from two fields, surname first. Trimming
// removes the joining blank when one of the two is empty.
QList<Eintrag> SchirisLesen() {
    db::Query q(
        {{StammVerz, QStringLiteral("Schiri")}},
        QStringLiteral("SELECT SRLfdNr, SRName, SRVorname FROM Schiri ORDER BY SRName, SRVorname, SRLfdNr"));
    q.open();
    QList<Eintrag> l;
    for (q.first(); !q.eof(); q.next())
        l.append({(q.asString(QStringLiteral("SRName")) + QLatin1Char(' ') +
                   q.asString(QStringLiteral("SRVorname")))
                      .trimmed(),
                  q.asInt(QStringLiteral("SRLfdNr"))});
    return l;
}

QList<Eintrag> SpielartenLesen() {
    // No index: the stored order, which is the order of the rows' counters.
    return liste(kSpielart, QStringLiteral("SELECT Nr, Bezeichnung FROM Spielart ORDER BY Zaehler"),
                 QStringLiteral("Bezeichnung"), QStringLiteral("Nr"));
}

// Returns the number of a pitch registered for the club, or 0 when it has none. The index has to
// be chosen before findKey, since it decides which field the key is compared with.
int PlatzDesVereins(int verein) {
    db::Table t(StammVerz, QStringLiteral("Platz"));
    t.open();
    t.setIndex(QStringLiteral("IdxVerein"));
    const int nr = t.findKey({verein}) ? t.asInt(QStringLiteral("PlLfdNr")) : 0;
    t.close();
    return nr;
}

// Accepts "01.01.2000" and "01012000". A null date has two meanings that only `ok` separates: with
// true no date was entered, with false the text is not a date.
QDate DatumLesen(const QString& text, bool* ok) {
    QString t = text;
    // An input mask left blank, such as "  .  .    ", shrinks to ".." and counts as no date.
    t.remove(QLatin1Char(' '));
    if (t.isEmpty() || t == QLatin1String("..")) {
        *ok = true;
        return {};
    }
    static const QRegularExpression mitPunkten(QStringLiteral("^(\\d{2})\\.(\\d{2})\\.(\\d{4})$"));
    static const QRegularExpression ohnePunkte(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    QRegularExpressionMatch m = mitPunkten.match(t);
    if (!m.hasMatch()) m = ohnePunkte.match(t);
    // The patterns capture day, month, year while QDate takes year, month, day, hence the reversed
    // order. "31022000" fits the pattern but is no calendar day, so the date is invalid and `ok`
    // becomes false.
    const QDate d =
        m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
    *ok = d.isValid();
    return d;
}

// Returns the message for the first problem found, or an empty text when the input can be stored.
// It only reads the form, so it can be called as often as needed.
QString EingabePruefen(const Eingabe& e) {
    if (e.Verein1Stamm <= 0 || e.Verein2Stamm <= 0)
        return QStringLiteral("Wählen Sie den Heimverein und den Auswärtsverein aus!");
    if (e.Verein1Stamm == e.Verein2Stamm)
        return QStringLiteral(
            "Heimverein und Auswärtsverein sind derselbe Verein. Wählen Sie zwei verschiedene Vereine!");
    // Final and half-time goals obey the same rule; empty boxes pass here and are compared in
    // pairs below.
    for (const QString* t : {&e.ToreHeim, &e.ToreAusw, &e.HzHeim, &e.HzAusw})
        if (!toreGueltig(t->trimmed()))
            return QStringLiteral("Geben Sie die Tore als Zahlen von 0 bis 99 ein!");
    // A result exists for both clubs or for neither. One filled box would otherwise be stored as
    // something like 3 against -1.
    if (e.ToreHeim.trimmed().isEmpty() != e.ToreAusw.trimmed().isEmpty())
        return QStringLiteral(
            "Es ist nur ein Torfeld ausgefüllt. Geben Sie die Tore beider Vereine ein oder lassen Sie "
            "beide Torfelder leer!");
    if (e.HzHeim.trimmed().isEmpty() != e.HzAusw.trimmed().isEmpty())
        return QStringLiteral(
            "Es ist nur ein Feld des Halbzeitergebnisses ausgefüllt. Geben Sie beide Halbzeittore ein "
            "oder lassen Sie beide Felder leer!");
    // Six digits at most keep the later conversion to int within range. An empty box passes and is
    // stored as 0.
    static const QRegularExpression zahl(QStringLiteral("^\\d{0,6}$"));
    if (!zahl.match(e.Zuschauer.trimmed()).hasMatch())
        return QStringLiteral("Geben Sie die Zuschauer als Zahl ein!");
    // Only the verdict matters here; SpielSpeichern parses the text again for the value.
    bool ok = false;
    DatumLesen(e.Datum, &ok);
    if (!ok)
        return QStringLiteral(
            "Das Datum ist ungültig. Geben Sie es ohne Punkte ein, z.B. 01012000 für den 1. Januar "
            "2000!");
    // Needs two-digit hours from 00 to 23: "09:30" passes, "9:30" and "24:00" do not. An empty
    // time is allowed.
    static const QRegularExpression zeit(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d$"));
    if (!e.Zeit.trimmed().isEmpty() && !zeit.match(e.Zeit.trimmed()).hasMatch())
        return QStringLiteral("Die Anstoßzeit ist ungültig. Geben Sie sie als hh:mm ein, z.B. 15:00!");
    return {};
}

namespace {
// The fields SpielSpeichern sets, apart from SpielNr. The list decides both what SpieleGelesen
// reads and what is compared when an edited game is saved, so a newly stored field has to be added
// here too, or its change would not reach a game edited with a snapshot.
const char* const kGeschrieben[] = {
    "PlanID",     "Spieltag",       "Verein1",    "Verein2",     "SpielNrRueck", "SchiriKosten",
    "FpGelbHeim", "FpGRHeim",       "FpRotHeim",  "FpZeitHeim",  "FpExtraHeim",  "FpGelbAusw",
    "FpGRAusw",   "FpRotAusw",      "FpZeitAusw", "FpExtraAusw", "PktV1",        "PktV2",
    "Linie1",     "Linie2",         "PokalHeim",  "PokalAusw",   "Verein1Stamm", "Verein2Stamm",
    "ToreV1",     "Tore90V1",       "ToreV1Orig", "ToreV1Wert",  "GToreV2Wert",  "ToreV2",
    "Tore90V2",   "ToreV2Orig",     "ToreV2Wert", "GToreV1Wert", "ToreHzV1",     "ToreHzV2",
    "Datum",      "DatumAngesetzt", "Zeit",       "Wertung",     "WertDruck",    "WertOpt",
    "Ausg",       "ErgText",        "Zusatz",     "Zuschauer",   "SchiriNr",     "PlatzNr",
    "Spielart"};
// The fields a new game starts with and the form does not show.
const QSet<QString> kNurNeu{
    QStringLiteral("PlanID"),      QStringLiteral("Spieltag"),     QStringLiteral("Verein1"),
    QStringLiteral("Verein2"),     QStringLiteral("SpielNrRueck"), QStringLiteral("SchiriKosten"),
    QStringLiteral("FpGelbHeim"),  QStringLiteral("FpGRHeim"),     QStringLiteral("FpRotHeim"),
    QStringLiteral("FpZeitHeim"),  QStringLiteral("FpExtraHeim"),  QStringLiteral("FpGelbAusw"),
    QStringLiteral("FpGRAusw"),    QStringLiteral("FpRotAusw"),    QStringLiteral("FpZeitAusw"),
    QStringLiteral("FpExtraAusw"), QStringLiteral("PktV1"),        QStringLiteral("PktV2"),
    QStringLiteral("Linie1"),      QStringLiteral("Linie2"),       QStringLiteral("PokalHeim"),
    QStringLiteral("PokalAusw"),   QStringLiteral("Wertung"),      QStringLiteral("WertDruck"),
    QStringLiteral("WertOpt"),     QStringLiteral("Ausg")};
} // namespace

// Takes a snapshot of the plan's games, keyed by Zaehler. The window keeps it and passes it to
// SpielSpeichern as the state the user was looking at.
db::RowsRead SpieleGelesen(int plan) {
    QStringList felder;
    for (const char* f : kGeschrieben)
        felder << QString::fromLatin1(f);
    return db::RowsRead({SpielplanVerz, kSpielplan}, {QStringLiteral("Zaehler")}, felder,
                        QStringLiteral("PlanID = ?"), {plan});
}

// Stores a new game when `zaehler` is 0 or less, otherwise changes the game with that counter.
// `gelesen` may be null; an edited game is then posted whole, without the check for changes made
// elsewhere. The result carries number, counter and the entry as adjusted by the user's answers.
// Throws db::Error when the plan is missing or the edited game is gone.
Gespeichert SpielSpeichern(int plan, const Eingabe& eingabe, int zaehler,
                           const std::function<bool(const QString&)>& frage, db::RowsRead* gelesen) {
    if (plan <= 0)
        throw db::Error(QStringLiteral("Der Spielplan der sonstigen Spiele fehlt. Schließen Sie das Fenster "
                                       "und öffnen Sie es erneut."));
    Eingabe e = eingabe;
    // Cut before anything uses it, so the questions, the extra-time test and the stored field all
    // work with the same text.
    e.Zusatz = e.Zusatz.left(10);
    // An edited game with a report: a changed length or a result below the report's goals is
    // asked before the transaction opens; "Nein" keeps what is stored of it.
    QList<spieldauer::Aenderung> laengen;
    QList<berichttore::Tor> torWeg;
    QList<int> berichtWeg;
    if (zaehler > 0) {
        db::Query q(
            {{SpielplanVerz, kSpielplan}},
            QStringLiteral("SELECT SpielNr, ToreV1, ToreV2, ToreHzV1, ToreHzV2, Zusatz FROM Spielplan "
                           "WHERE Zaehler = ? AND PlanID = ?"),
            {zaehler, plan});
        q.open();
        // If the game no longer exists nothing is asked; the key lookup inside the transaction
        // then reports it.
        if (!q.isEmpty()) {
            const int spielNr = q.asInt(QStringLiteral("SpielNr"));
            QHash<int, QString> zusatzBleibt;
            laengen = spieldauer::ZusaetzeFragen(plan, {{spielNr, e.Zusatz}}, frage, &zusatzBleibt);
            // The kept text goes into the working copy `e`, so the stored row and the entry handed
            // back agree.
            if (zusatzBleibt.contains(spielNr)) e.Zusatz = zusatzBleibt.value(spielNr);
            // Empty boxes arrive here as -1, so clearing a result counts as a change like any
            // other.
            const QPair<int, int> neu{toreWert(e.ToreHeim.trimmed()), toreWert(e.ToreAusw.trimmed())};
            QSet<int> ergebnisBleibt;
            torWeg = berichttore::Fragen(plan, {{spielNr, neu}}, frage, &ergebnisBleibt);
            // A result cleared in a game with a report: asked first, naming the report.
            if (!ergebnisBleibt.contains(spielNr))
                berichtWeg = berichttore::BerichteFragen(plan, {{spielNr, neu}}, frage, &ergebnisBleibt);
            // A refused change restores final and half-time score together, so the two cannot come
            // from different states. A stored 0 returns as "0"; null or a negative code returns as
            // an empty box.
            if (ergebnisBleibt.contains(spielNr)) {
                const auto text = [&q](const char* f) {
                    const int v = q.isNull(QString::fromLatin1(f)) ? -1 : q.asInt(QString::fromLatin1(f));
                    return v >= 0 ? QString::number(v) : QString();
                };
                e.ToreHeim = text("ToreV1");
                e.ToreAusw = text("ToreV2");
                e.HzHeim = text("ToreHzV1");
                e.HzAusw = text("ToreHzV2");
            }
        }
    }
    // Converted only now, because the answers above may have replaced the texts in `e`.
    const int t1 = toreWert(e.ToreHeim.trimmed()), t2 = toreWert(e.ToreAusw.trimmed());
    const int h1 = toreWert(e.HzHeim.trimmed()), h2 = toreWert(e.HzAusw.trimmed());
    bool ok = false;
    const QDate datum = DatumLesen(e.Datum, &ok);
    const double tag = datum.isValid() ? db::Table::dayNumber(datum) : -1.0;
    const QString zuschauer = e.Zuschauer.trimmed().isEmpty() ? QStringLiteral("0") : e.Zuschauer.trimmed();

    // Collects every table the steps below touch, since the transaction has to name them when it
    // opens. The helper modules add their own, and tables already in the list are skipped.
    QList<db::TableRef> tabellen{{StammVerz, QStringLiteral("Ini")},
                                 {SpielplanVerz, kSpielplan},
                                 {SpielplanVerz, QStringLiteral("Bericht")}};
    for (const db::TableRef& t : berichttore::Tabellen())
        if (!tabellen.contains(t)) tabellen << t;
    if (!laengen.isEmpty())
        for (const db::TableRef& t : spieldauer::Tabellen())
            if (!tabellen.contains(t)) tabellen << t;
    db::Transaction tr(tabellen);
    Gespeichert g;
    // A new game takes the next number from the counter in Ini: with 41 stored it becomes game 42
    // and 42 is written back. SpielLoeschen does not lower the counter, so the number of a deleted
    // game is not handed out again.
    if (zaehler <= 0) {
        db::Table ini(StammVerz, QStringLiteral("Ini"));
        ini.open();
        ini.first();
        g.SpielNr = ini.asInt(QStringLiteral("LetzteSpNrFreundschaft")) + 1;
        ini.setInt(QStringLiteral("LetzteSpNrFreundschaft"), g.SpielNr);
        ini.post();
        ini.close();
    }
    db::Table t(SpielplanVerz, kSpielplan);
    t.open();
    if (zaehler <= 0) {
        t.append();
        t.setInt(QStringLiteral("SpielNr"), g.SpielNr);
    } else {
        // The game may have been deleted since the window loaded it. A game that is still there
        // keeps its number, which its report rows are linked by.
        if (!t.findKey({zaehler}))
            throw db::Error(
                QStringLiteral("Das Spiel ist nicht mehr gespeichert. Laden Sie die Spiele neu."));
        g.SpielNr = t.asInt(QStringLiteral("SpielNr"));
        t.edit();
    }
    const auto setzen = [&t](const char* feld, qint64 wert) { t.setInt(QString::fromLatin1(feld), wert); };
    setzen("PlanID", plan);
    // Starting values for fields the form does not show. For an edited game found in the snapshot
    // these zeros are not stored, because the comparison below skips the fields in kNurNeu.
    for (const char* f :
         {"Spieltag",  "Verein1",    "Verein2",     "SpielNrRueck", "SchiriKosten", "FpGelbHeim",
          "FpGRHeim",  "FpRotHeim",  "FpZeitHeim",  "FpExtraHeim",  "FpGelbAusw",   "FpGRAusw",
          "FpRotAusw", "FpZeitAusw", "FpExtraAusw", "PktV1",        "PktV2",        "Linie1",
          "Linie2",    "PokalHeim",  "PokalAusw"})
        setzen(f, 0);
    setzen("Verein1Stamm", e.Verein1Stamm);
    setzen("Verein2Stamm", e.Verein2Stamm);
    // The home goals are also the goals against the away side, hence GToreV2Wert in this group. A
    // 3 : 1 puts 3 into these four fields and 1 into the four of the next loop.
    for (const char* f : {"ToreV1", "ToreV1Orig", "ToreV1Wert", "GToreV2Wert"})
        setzen(f, t1);
    for (const char* f : {"ToreV2", "ToreV2Orig", "ToreV2Wert", "GToreV1Wert"})
        setzen(f, t2);
    // The window has no 90 minutes: they are the final result, unless the game went to extra time.
    const bool verlaengert = spieldauer::Verlaengert(e.Zusatz);
    // After extra time the 90-minute score cannot be derived from the final one, so it is stored
    // as -1. Otherwise a 2 : 1 is written as 2 and 1 here too.
    setzen("Tore90V1", verlaengert ? -1 : t1);
    setzen("Tore90V2", verlaengert ? -1 : t2);
    setzen("ToreHzV1", h1);
    setzen("ToreHzV2", h2);
    // The form has a single date, so the actual and the scheduled date are set to the same day, or
    // both to -1.
    t.setDayNumber(QStringLiteral("Datum"), tag);
    t.setDayNumber(QStringLiteral("DatumAngesetzt"), tag);
    t.setString(QStringLiteral("Zeit"), e.Zeit.trimmed());
    for (const char* f : {"Wertung", "WertDruck", "WertOpt", "Ausg"})
        t.setBool(QString::fromLatin1(f), false);
    // Without a proper goal result, as with -1 on both sides, the result text is stored empty.
    const Spielstand stand{t1, t2};
    t.setString(QStringLiteral("ErgText"), stand.torergebnis() ? stand.ergText() : QString());
    t.setString(QStringLiteral("Zusatz"), e.Zusatz);
    setzen("Zuschauer", zuschauer.toInt());
    setzen("SchiriNr", e.SchiriNr);
    setzen("PlatzNr", e.PlatzNr);
    setzen("Spielart", e.Spielart);
    // The guarded path needs an edited game that the snapshot knows. New games, calls without a
    // snapshot and games missing from it are posted as a whole row.
    const bool pruefen = gelesen && zaehler > 0 && gelesen->contains({zaehler});
    if (pruefen) {
        // An edited game: only what differs from what the window read, and only while the game
        // still holds it.
        const db::RowValues vorher = gelesen->values({zaehler});
        db::RowValues werte;
        for (const char* f : kGeschrieben) {
            const QString feld = QString::fromLatin1(f);
            // What a new game starts with is not the form's: other windows keep it (fair play).
            if (kNurNeu.contains(feld)) continue;
            // Read back from the row being edited, so the value already has the form the table
            // gives it and can be compared with the snapshot.
            const QVariant neu = t.value(feld);
            // A field counts as unchanged only if the comparison holds in both directions.
            if (!db::sameStored(vorher.value(feld), neu) || !db::sameStored(neu, vorher.value(feld)))
                werte.insert(feld, neu);
        }
        // The edit served only to work out the new values. It is dropped here, and the write
        // itself is left to GuardedWrite, which checks the stored state against the snapshot.
        t.cancel();
        t.close();
        db::GuardedWrite schreiben(*gelesen);
        schreiben.change({zaehler}, werte);
        schreiben.run();
        g.Zaehler = zaehler;
        // Leaves early on a conflict, before any report is touched, although the user may already
        // have agreed to removing goals or reports.
        if (schreiben.wasChangedMeanwhile({zaehler})) {
            // Nothing of the game is stored, nor what its report would have followed.
            tr.commit();
            // Describes the game as it is now so the window can show it, for example "kein
            // Ergebnis, 150 Zuschauer". Missing goals default to -1, and the attendance is added
            // only above 0.
            const db::RowValues jetzt = schreiben.now({zaehler});
            const Spielstand s{jetzt.value(QStringLiteral("ToreV1"), -1).toInt(),
                               jetzt.value(QStringLiteral("ToreV2"), -1).toInt()};
            QString stand = s.torergebnis() ? s.ergText() : QStringLiteral("kein Ergebnis");
            if (const int z = jetzt.value(QStringLiteral("Zuschauer")).toInt(); z > 0)
                stand += QStringLiteral(", %1 Zuschauer").arg(z);
            g.anderswoGeaendert = true;
            // With no values left there is nothing to describe, so the text stays empty and the
            // caller can tell this case from a changed game.
            g.jetzt = jetzt.isEmpty() ? QString() : stand;
            // The snapshot is renewed, so the next attempt is measured against the state just
            // reported and does not run into the same conflict again.
            gelesen->read();
            g.Eintrag = e;
            return g;
        }
    } else {
        // A new game gets its counter when the row is posted, so it is read afterwards.
        t.post();
        g.Zaehler = int(t.asInt(QStringLiteral("Zaehler")));
        t.close();
    }
    // The report of an other match lies in the season of its date: it follows a new date.
    if (zaehler > 0 && datum.isValid())
        db::execSql({{SpielplanVerz, QStringLiteral("Bericht")}},
                    QStringLiteral("UPDATE Bericht SET Spielzeit = ? WHERE PlanID = ? AND SpielNr = ? AND "
                                   "COALESCE(Spielzeit, '') <> ?"),
                    {SaisonVonDatum(datum), plan, g.SpielNr, SaisonVonDatum(datum)});
    // The agreed report changes follow once the game itself is written, still inside the
    // transaction. For a new game all three lists are empty, because the questions are asked only
    // for an edited one.
    berichttore::Entfernen(plan, torWeg);
    berichttore::BerichteLoeschen(plan, berichtWeg);
    g.MinutenFehler = spieldauer::Neuberechnen(plan, laengen);
    tr.commit();
    // Read again after the commit; otherwise the next save of this game would take the user's own
    // change for one made elsewhere.
    if (gelesen) gelesen->read();
    // Hands back the entry after the user's answers, which can differ from what was typed, so the
    // form can show what was stored.
    g.Eintrag = e;
    return g;
}

// Only the first seven columns have a heading. The rest are filled with empty ones up to
// kSpaltenZahl, since the rows carry further values behind them.
QStringList Spaltenkoepfe() {
    QStringList k{QStringLiteral("Spielart"), QStringLiteral("Datum"),    QStringLiteral("Zeit"),
                  QStringLiteral("Heim"),     QStringLiteral("Auswärts"), QStringLiteral("Tore"),
                  QStringLiteral("Halbzeit")};
    while (k.size() < kSpaltenZahl)
        k.append(QString());
    return k;
}

// Builds the query step by step: each condition appends its placeholder and its value together, so
// the order of `p` must follow the order of the question marks. Because of the inner joins, a game
// whose clubs or match type are not in their tables does not appear.
QList<QStringList> SonstSpieleAuflisten(int plan, const Auswahl& a) {
    QString sql = QStringLiteral(
        "SELECT S.Bezeichnung AS Bezeichnung, D.DatumAngesetzt AS DatumAngesetzt, D.Zeit AS Zeit, "
        "H.VereinName AS Heim, "
        "A.VereinName AS Ausw, D.ToreV1 AS ToreV1, D.ToreV2 AS ToreV2, D.ToreHzV1 AS ToreHzV1, D.ToreHzV2 AS "
        "ToreHzV2, "
        "D.Zuschauer AS Zuschauer, D.SchiriNr AS SchiriNr, D.PlatzNr AS PlatzNr, D.Zaehler AS Zaehler, "
        "D.Verein1Stamm AS Verein1Stamm, D.Verein2Stamm AS Verein2Stamm, D.SpielNr AS SpielNr, D.Zusatz AS "
        "Zusatz "
        "FROM Spielplan D INNER JOIN Vereine H ON H.VLfdNr = D.Verein1Stamm "
        "INNER JOIN Vereine A ON A.VLfdNr = D.Verein2Stamm INNER JOIN Spielart S ON S.Nr = D.Spielart "
        "WHERE D.PlanID = ?");
    QVariantList p{plan};
    // Any negative number means all match types; 0 would be used as a filter.
    if (a.spielart >= 0) {
        sql += QStringLiteral(" AND D.Spielart = ?");
        p << a.spielart;
    }
    // Both limits include the day itself, and an invalid date leaves that side open.
    if (a.von.isValid()) {
        sql += QStringLiteral(" AND D.DatumAngesetzt >= ?");
        p << db::Table::dayNumber(a.von);
    }
    if (a.bis.isValid()) {
        // A game without a date lies in no date range.
        sql += QStringLiteral(" AND D.DatumAngesetzt > 0 AND D.DatumAngesetzt <= ?");
        p << db::Table::dayNumber(a.bis);
    }
    if (a.heim > 0) {
        sql += QStringLiteral(" AND D.Verein1Stamm = ?");
        p << a.heim;
    }
    // Games without a date (-1 or empty) come after every dated one.
    const QString datum =
        QStringLiteral("CASE WHEN D.DatumAngesetzt > 0 THEN 0 ELSE 1 END, D.DatumAngesetzt DESC, D.Zeit");
    // Each sorting ends with the same date part: newest day first and, within a day, the earlier
    // time first. Club or match type only form the groups in front of it.
    switch (a.sortierung) {
    case Sortierung::DatumZeit:
        sql += QStringLiteral(" ORDER BY ") + datum;
        break;
    case Sortierung::Heimverein:
        sql += QStringLiteral(" ORDER BY H.VereinName, ") + datum;
        break;
    case Sortierung::Spielart:
        sql += QStringLiteral(" ORDER BY S.Bezeichnung, ") + datum;
        break;
    }
    // The games lie in SpielplanVerz, clubs and match types in StammVerz, so each table of the
    // join is named with its own directory.
    db::Query q({{SpielplanVerz, kSpielplan}, {StammVerz, kVereine}, {StammVerz, kSpielart}}, sql, p);
    q.open();
    QList<QStringList> zeilen;
    for (q.first(); !q.eof(); q.next()) {
        QStringList z;
        const double tag = q.asDouble(QStringLiteral("DatumAngesetzt"));
        const auto s = [&q](const char* f) { return QString::number(q.asInt(QString::fromLatin1(f))); };
        // A null goal field is treated like -1, so it is not mistaken for a 0.
        const auto wert = [&q](const char* f) {
            return q.isNull(QString::fromLatin1(f)) ? -1 : q.asInt(QString::fromLatin1(f));
        };
        // The cells are found by position, so their order has to agree with the column constants
        // and with Spaltenkoepfe. Scores appear twice: joined for display, such as "2 : 1", and
        // further back as single numbers with -1 for none.
        z << q.asString(QStringLiteral("Bezeichnung"))
          << (tag > 0 ? db::Table::dateOf(tag).toString(QStringLiteral("dd.MM.yyyy")) : QString())
          << q.asString(QStringLiteral("Zeit")) << q.asString(QStringLiteral("Heim"))
          << q.asString(QStringLiteral("Ausw")) << paar(wert("ToreV1"), wert("ToreV2"))
          << paar(wert("ToreHzV1"), wert("ToreHzV2")) << s("Zuschauer") << s("SchiriNr") << s("PlatzNr")
          << s("Zaehler") << s("Verein1Stamm") << s("Verein2Stamm") << QString::number(wert("ToreV1"))
          << QString::number(wert("ToreV2")) << QString::number(wert("ToreHzV1"))
          << QString::number(wert("ToreHzV2")) << s("SpielNr") << q.asString(QStringLiteral("Zusatz"));
        zeilen.append(z);
    }
    return zeilen;
}

// Finds the next row from `ab` on with exactly this home and away club; the reverse fixture does
// not match. Passing the last hit plus 1 continues the search, a negative start begins at row 0,
// and -1 means nothing was found.
int SpielSuchen(const QList<QStringList>& zeilen, int ab, int heim, int ausw) {
    const QString h = QString::number(heim), a = QString::number(ausw);
    for (int i = qMax(0, ab); i < zeilen.size(); ++i)
        if (zeilen[i].value(ColVerein1) == h && zeilen[i].value(ColVerein2) == a) return i;
    return -1;
}

// Removes a game with everything attached to it in one transaction. The game is found by its
// counter, its report, substitutions and scorers by plan and game number, so `zaehler` and
// `spielNr` must belong to the same game.
void SpielLoeschen(int plan, int zaehler, int spielNr) {
    const QList<db::TableRef> tabellen{{SpielplanVerz, kSpielplan},
                                       {SpielplanVerz, QStringLiteral("Bericht")},
                                       {SpielplanVerz, QStringLiteral("Auswechslungen")},
                                       {SpielplanVerz, QStringLiteral("Torschuetzen")}};
    db::Transaction tr(tabellen);
    // The plan is part of the condition, so a counter belonging to a game of another competition
    // deletes nothing here.
    db::execSql({tabellen[0]}, QStringLiteral("DELETE FROM Spielplan WHERE Zaehler = ? AND PlanID = ?"),
                {zaehler, plan});
    // Starts at 1 because entry 0 is Spielplan, handled above. The game's own table must therefore
    // stay first in the list.
    for (int i = 1; i < tabellen.size(); ++i)
        db::execSql({tabellen[i]},
                    QStringLiteral("DELETE FROM %1 WHERE PlanID = ? AND SpielNr = ?").arg(tabellen[i].second),
                    {plan, spielNr});
    tr.commit();
}

// Returns false, with nothing stored, for a blank text or one that is already in `vorhandene`. The
// comparison ignores blanks at the ends but not upper and lower case.
bool SpielartHinzufuegen(const QString& text, const QStringList& vorhandene) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    for (const QString& v : vorhandene)
        if (v.trimmed() == t) return false;
    db::Transaction tr({{StammVerz, kSpielart}});
    db::Table s(StammVerz, kSpielart);
    s.open();
    s.append();
    s.setString(QStringLiteral("Bezeichnung"), t.left(30));
    // Posted twice because Nr is a copy of the row's own counter, which is read once the row
    // exists: counter 7 gives number 7. The transaction keeps both steps together, so no type is
    // committed without its number.
    s.post();
    s.edit();
    s.setInt(QStringLiteral("Nr"), s.asInt(QStringLiteral("Zaehler")));
    s.post();
    s.close();
    tr.commit();
    return true;
}

// The friendly match type cannot be deleted, since it is the one games fall back to when their own
// type goes.
void SpielartLoeschen(int nr) {
    if (nr == kFreundschaftsspiel) return;
    db::Transaction tr({{SpielplanVerz, kSpielplan}, {StammVerz, kSpielart}});
    // Games of the deleted type are moved first, in all plans. If they kept the old number, the
    // inner join in SonstSpieleAuflisten would no longer list them.
    db::execSql({{SpielplanVerz, kSpielplan}},
                QStringLiteral("UPDATE Spielplan SET Spielart = ? WHERE Spielart = ?"),
                {kFreundschaftsspiel, nr});
    db::execSql({{StammVerz, kSpielart}}, QStringLiteral("DELETE FROM Spielart WHERE Nr = ?"), {nr});
    tr.commit();
}

// Words a date range for display: both limits give "vom 01.08.2024 bis 31.08.2024", one alone
// gives "ab ..." or "bis ...", and none gives an empty text. The texts are used as passed, without
// checking that they are dates.
QString TerminText(const QString& von, const QString& bis) {
    if (!von.isEmpty() && !bis.isEmpty()) return QStringLiteral("vom ") + von + QStringLiteral(" bis ") + bis;
    if (!von.isEmpty()) return QStringLiteral("ab ") + von;
    if (!bis.isEmpty()) return QStringLiteral("bis ") + bis;
    return {};
}

} // namespace sonstige
