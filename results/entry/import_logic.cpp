/*
 * Reads a match plan from an exchange file or from the older INI-like format, checks it and writes
 * it to the plan database as a new plan or in place of a stored one. Data runs from entpacken over
 * planLesen to an ImportPlan, which both parsers pass through planPruefen before handing it out.
 * For a replaced plan, berichtsFolgen first asks what may happen to existing match reports, and
 * importieren then carries out its answers in one transaction together with the rows. Bad input
 * ends in a Dateifehler that names the place in the file.
 */
#include "results/entry/import_logic.h"

#include "core/competition/cup_cascade.h"

#include "core/backup/archive.h"
#include "core/competition/match_length.h"
#include "core/competition/plan_rows.h"
#include "core/competition/standings.h"
#include "core/exchange/exchange_format.h"
#include "core/globals.h"
#include "core/store/tables.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"
#include "platform/text/ini_reader.h"
#include "results/entry/entry_logic.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <limits>

namespace planimport {

namespace {

// These names serve both as table references and as keys into the field definitions that bereich
// searches, so they have to match the table definitions.
const QString kPlanID = QStringLiteral("PlanID");
const QString kSpielplan = QStringLiteral("Spielplan");
const QString kStVereine = QStringLiteral("StVereine");
const QString kTermine = QStringLiteral("Termine");
const QString kTabellen = QStringLiteral("Tabellen");
const QString kPSpielFrei = QStringLiteral("PSpielFrei");

// Above this many clubs or match days a header is not a plan of ours.
constexpr int kHoechstens = 1000;
// The standings of a league hold at most this many clubs.
constexpr int kLigaHoechstens = 24;

// A date of the file as it is stored: 0 (no date) as NULL, other day numbers as they are.
QVariant datumWert(int tag) {
    // The day number is widened to qint64, which makes it a LongLong variant: imBereich checks it
    // like other numbers, while the NULL for day 0 passes unchecked.
    return tag == 0 ? QVariant() : QVariant(qint64(tag));
}

// A converted field, or Dateifehler naming the line.
template <typename F> auto umwandeln(const QString& wo, F&& f) {
    // The place is added here because the conversion functions know just the field text. Callers
    // wrap a whole line in one call, so the first bad field ends the reading of that line.
    try {
        return f();
    } catch (const exchange::Umwandlungsfehler& e) {
        throw Dateifehler(wo + QStringLiteral(": ") + QString::fromStdString(e.what()));
    }
}

// Turns the text of one field into the type its column description asks for. Conversion errors are
// left to the surrounding umwandeln, which knows the line.
QVariant spaltenWert(const exchange::Spalte& s, const QString& feld) {
    switch (s.art) {
    case exchange::Art::Zahl:
        return exchange::zahl(feld);
    case exchange::Art::Wahrheit:
        return exchange::wahrheit(feld);
    case exchange::Art::Datum:
        return datumWert(exchange::tagNummer(feld));
    case exchange::Art::Text:
        return feld;
    }
    // Reached just for a value outside the four kinds; the result is an invalid variant, which
    // imBereich skips.
    return {};
}

// The range a number of the file must keep to be stored in `feld` of `tabelle`.
QPair<qint64, qint64> bereich(const QString& tabelle, const QString& feld) {
    // The cache spares a walk over the field definitions for each number of each row. The key
    // joins table and field, since the same field name occurs in several tables.
    static QHash<QString, QPair<qint64, qint64>> cache;
    const QString key = tabelle + QLatin1Char('.') + feld;
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    // The 32-bit range is the default and also applies to a field that is not found in the
    // definitions. A Smallint field narrows it to -32768 to 32767.
    QPair<qint64, qint64> r{std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    for (const db::FieldDef& f : tableDef(tabelle).fields)
        if (f.name.compare(feld, Qt::CaseInsensitive) == 0 && f.type == db::FieldType::Smallint)
            r = {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    cache.insert(key, r);
    return r;
}

// Being marked noreturn, it lets the checks stand as plain conditions: whatever follows a call can
// rely on the condition having held.
[[noreturn]] void refuse(const QString& wo, const QString& satz) {
    throw Dateifehler(wo + QStringLiteral(": ") + satz);
}

// Checks the integer values of one row against their columns before anything reaches the database.
// Text, truth values and NULL are passed over by type. A value of 40000 for a Smallint column, for
// example, is refused with the limits -32768 and 32767 in the message.
void imBereich(const QString& wo, const QString& tabelle, const Felder& z) {
    for (const auto& [name, wert] : z) {
        if (wert.typeId() != QMetaType::Int && wert.typeId() != QMetaType::LongLong) continue;
        const auto [min, max] = bereich(tabelle, name);
        const qint64 w = wert.toLongLong();
        if (w < min || w > max)
            refuse(wo, QStringLiteral(
                           "Der Wert %1 im Feld %2 liegt außerhalb des erlaubten Bereichs (%3 bis %4).")
                           .arg(w)
                           .arg(name)
                           .arg(min)
                           .arg(max));
    }
}

// Has to run before the counts are used: the old format loops up to them, and the club check takes
// its upper limit from them. Zero match days are accepted, zero clubs are not.
void kopfPruefen(const PlanKopf& k) {
    if (k.vereine <= 0) throw Dateifehler(QStringLiteral("Die Datei enthält keine Vereine."));
    if (k.vereine > kHoechstens || k.spieltage < 0 || k.spieltage > kHoechstens)
        throw Dateifehler(QStringLiteral("Die Anzahl der Vereine oder Spieltage ist ungültig."));
}

// Compares the club with those already accepted, so it must be called before the club is appended,
// otherwise it would find itself. As numbers are unique and lie between 1 and k.vereine, the
// accepted list cannot grow beyond k.vereine entries.
void vereinPruefen(const PlanKopf& k, const QList<ImportVerein>& vereine, const ImportVerein& v,
                   const QString& wo) {
    if (v.staffNr < 1 || v.staffNr > k.vereine)
        refuse(wo, QStringLiteral("Die Vereinsnummer %1 liegt außerhalb der Staffel (1 bis %2).")
                       .arg(v.staffNr)
                       .arg(k.vereine));
    for (const ImportVerein& w : vereine)
        if (w.staffNr == v.staffNr)
            refuse(wo, QStringLiteral("Die Vereinsnummer %1 ist doppelt vergeben.").arg(v.staffNr));
}

// "Zeile n" of a line read from the file; the position in its group for a file built in memory.
QString zeileVon(const QList<int>& zeilen, int i, const QString& sonst) {
    return i < zeilen.size() ? QStringLiteral("Zeile %1").arg(zeilen.at(i)) : sonst;
}

// Returns 0 for a missing field and for NULL alike; callers that need to refuse a missing number
// rely on 0 lying outside their range. The name is compared with its exact case.
int feldInt(const Felder& z, const QString& name) {
    for (const auto& [n, w] : z)
        if (n == name) return w.toInt();
    return 0;
}

// Returns an empty text for a missing field, so a game without the field looks the same as one
// where it is empty.
QString feldText(const Felder& z, const QString& name) {
    for (const auto& [n, w] : z)
        if (n == name) return w.toString();
    return QString();
}

// Overwrites an existing entry instead of adding a second one, so that a column is not named twice
// when the list becomes an insert.
void setzen(Felder& z, const QString& name, const QVariant& w) {
    for (auto& p : z)
        if (p.first == name) {
            p.second = w;
            return;
        }
    z << qMakePair(name, w);
}

// Puts the plan's number in front of the row's own fields. The rows read from a file carry no
// PlanID, because for a new plan it is known only once the header has been stored.
void einfuegen(const QString& tabelle, int planId, const Felder& werte) {
    db::insertRow(SpielplanVerz, tabelle, db::NamedValues{{QStringLiteral("PlanID"), planId}} + werte);
}

QString bereinigt(const QString& s) {
    return s.trimmed();
}

} // namespace

// The archive ending belongs to the file ending of dateiEndung: a .PSE archive is searched for a
// .PSX file, an .EXE archive for a .SPL file.
QString archivEndung(Format f) {
    return f == Format::ZT6 ? QStringLiteral(".PSE") : QStringLiteral(".EXE");
}

QString dateiEndung(Format f) {
    return f == Format::ZT6 ? QStringLiteral(".PSX") : QStringLiteral(".SPL");
}

// The reason is kept twice: as a standard string for what() and as the QString it came from, so
// the German text need not be converted back for display.
Dateifehler::Dateifehler(const QString& grund) : std::runtime_error(grund.toStdString()), m_grund(grund) {}

// Parses the exchange format in the order header, clubs, games, match days, byes. Beside each
// group runs a list with the place of every entry (woVereine, woSpiele and so on); both must grow
// together, since planPruefen looks up the place by the entry's index.
ImportPlan ausAustausch(const QByteArray& bytes) {
    const exchange::Datei d = exchange::lesen(bytes);
    if (!d.hatKopf()) throw Dateifehler(QStringLiteral("Die Datei beginnt nicht mit einem Spielplankopf."));
    using namespace exchange;
    ImportPlan p;
    PlanKopf& k = p.kopf;
    umwandeln(QStringLiteral("Spielplankopf"), [&] {
        k.name = feld(d.st, st::Bezeichnung);
        k.saison = feld(d.st, st::Spielzeit);
        // The header keeps the raw day number, with 0 for no date; importieren leaves the column
        // unset in that case.
        k.erstellt = tagNummer(feld(d.st, st::Erstellt));
        k.vereine = zahl(feld(d.st, st::Vereine));
        k.spieltage = zahl(feld(d.st, st::Spieltage));
        k.kontrolle = wahrheit(feld(d.st, st::Kontrolle));
        k.planTyp = feld(d.st, st::PlanTyp);
        k.staffelTyp = feld(d.st, st::StaffelTyp);
        k.dreipunkte = wahrheit(feld(d.st, st::Dreipunkte));
        k.spieldauer = zahl(feld(d.st, st::Spieldauer));
        k.ersteSpielNr = zahl(feld(d.st, st::ErsteSpielNr));
        k.anzSpiele = zahl(feld(d.st, st::AnzSpiele));
        k.aufsteiger = zahl(feld(d.st, st::Aufsteiger));
        k.absteiger = zahl(feld(d.st, st::Absteiger));
        k.relegation = zahl(feld(d.st, st::Relegation));
        // The column is compared with the text "0" and not converted, so an empty field or other
        // text also leaves the goal difference switched on.
        k.relegationAbstieg = zahl(feld(d.st, st::RelegationAbstieg));
        // The ranking rule travels with the plan; files without it rank by goal difference.
        k.tordifferenz = feld(d.st, st::Tordifferenz) != QLatin1String("0");
        return 0;
    });
    kopfPruefen(k);

    int zeile = 0;
    for (const QStringList& z : d.vereine) {
        const QString wo = zeileVon(d.zeilenVereine, zeile, QStringLiteral("Verein %1").arg(zeile + 1));
        ++zeile;
        ImportVerein v = umwandeln(wo, [&] {
            ImportVerein r;
            r.staffNr = zahl(feld(z, v::StaffNr));
            r.vnr = feld(z, v::VNr).trimmed();
            // A club number of 0 means none. Cleared here, it keeps zuordnen from looking for a
            // master club by number and leaves the match to the name.
            if (r.vnr == QLatin1String("0")) r.vnr.clear();
            r.name = feld(z, v::Name);
            r.abzug = zahl(feld(z, v::Abzug));
            r.ausserKon = wahrheit(feld(z, v::AusserKon));
            r.korrTore = zahl(feld(z, v::KorrTore));
            r.korrGegen = zahl(feld(z, v::KorrGegen));
            return r;
        });
        // This check stays outside umwandeln because it already throws with the place in its text;
        // the club joins the list only after it has passed.
        vereinPruefen(k, p.vereine, v, wo);
        p.vereine << v;
        p.woVereine << wo;
    }
    zeile = 0;
    for (const QStringList& z : d.spiele) {
        const QString wo = zeileVon(d.zeilenSpiele, zeile, QStringLiteral("Spiel %1").arg(zeile + 1));
        ++zeile;
        p.woSpiele << wo;
        // The column table drives the loop: each entry gives the position in the line, the kind of
        // conversion and the database name. The result is a list of name and value pairs that
        // importieren can insert without knowing the single columns.
        p.spiele << umwandeln(wo, [&] {
            Felder f;
            for (const Spalte& s : spielSpalten())
                f << qMakePair(QString::fromLatin1(s.name), spaltenWert(s, feld(z, s.pos)));
            return f;
        });
    }
    zeile = 0;
    for (const QStringList& z : d.termine) {
        const QString wo = zeileVon(d.zeilenTermine, zeile, QStringLiteral("Spieltag %1").arg(zeile + 1));
        ++zeile;
        p.woTermine << wo;
        p.termine << umwandeln(wo, [&] {
            Felder f;
            for (const Spalte& s : terminSpalten())
                f << qMakePair(QString::fromLatin1(s.name), spaltenWert(s, feld(z, s.pos)));
            return f;
        });
    }
    zeile = 0;
    for (const QStringList& z : d.spielfrei) {
        const QString wo = zeileVon(d.zeilenSpielfrei, zeile, QStringLiteral("Spielfrei %1").arg(zeile + 1));
        ++zeile;
        p.woSpielfrei << wo;
        p.spielfrei << umwandeln(
            wo, [&] { return qMakePair(zahl(feld(z, ps::Runde)), zahl(feld(z, ps::VereinStaff))); });
    }
    // Rules that span several groups, such as a game naming a club that has no line, can be tested
    // only now that the groups are complete.
    planPruefen(p);
    return p;
}

// Builds the same ImportPlan from numbered keys, such as Name1 or TH12 for club 1 and game 12.
// Counts in the header set how far the loops run, except for the byes. A missing entry inside a
// count shows up through its default 0 and is then refused by the range checks.
ImportPlan ausAltemFormat(const QByteArray& bytes) {
    const text::IniReader ini = text::IniReader::fromBytes(bytes);
    const QString st = QStringLiteral("STAFFEL");
    if (!ini.hasSection(st)) throw Dateifehler(QStringLiteral("Die Datei enthält keinen Abschnitt STAFFEL."));
    // An empty date is allowed and gives 0, which datumWert later turns into NULL. Other text has
    // to convert, or the file is refused with the place in wo.
    auto datum = [](const QString& wo, const QString& s) -> int {
        if (s.trimmed().isEmpty()) return 0;
        return umwandeln(wo, [&] { return exchange::tagNummer(s); });
    };
    ImportPlan p;
    PlanKopf& k = p.kopf;
    k.name = ini.readString(st, QStringLiteral("Bezeichnung"), QString());
    k.saison = ini.readString(st, QStringLiteral("Spielzeit"), QString());
    k.erstellt = datum(QStringLiteral("Erstellt"), ini.readString(st, QStringLiteral("Datum"), QString()));
    k.vereine = ini.readInteger(st, QStringLiteral("AnzVereine"), 0);
    k.spieltage = ini.readInteger(st, QStringLiteral("AnzTage"), 0);
    // Keys absent from the section fall back to their defaults: control and three points on, both
    // types "S", first game number 1.
    k.kontrolle = ini.readBool(st, QStringLiteral("Kontrolle"), true);
    k.planTyp = ini.readString(st, QStringLiteral("PlanTyp"), QStringLiteral("S"));
    k.staffelTyp = ini.readString(st, QStringLiteral("StaffelTyp"), QStringLiteral("S"));
    k.dreipunkte = ini.readBool(st, QStringLiteral("Dreipunkte"), true);
    k.spieldauer = ini.readInteger(st, QStringLiteral("Spieldauer"), 0);
    k.ersteSpielNr = ini.readInteger(st, QStringLiteral("ErsteSpNr"), 1);
    k.anzSpiele = ini.readInteger(st, QStringLiteral("Spiele"), 1);
    k.aufsteiger = ini.readInteger(st, QStringLiteral("Aufsteiger"), 0);
    k.absteiger = ini.readInteger(st, QStringLiteral("Absteiger"), 0);
    kopfPruefen(k);
    // The number of games is not covered by kopfPruefen. It bounds the game loop below, which
    // builds a full row per step whether or not keys exist, so it is held to 0 to 1000000 first.
    if (k.anzSpiele < 0 || k.anzSpiele > kHoechstens * kHoechstens)
        throw Dateifehler(QStringLiteral("Die Anzahl der Spiele ist ungültig."));

    const QString ve = QStringLiteral("Vereine");
    for (int i = 1; i <= k.vereine; ++i) {
        const QString n = QString::number(i);
        ImportVerein v;
        // A club without this key gets 0, which vereinPruefen refuses as outside 1 to k.vereine,
        // so a gap in the numbering does not pass unnoticed.
        v.staffNr = ini.readInteger(ve, QStringLiteral("StaffNr") + n, 0);
        v.vnr = ini.readString(ve, QStringLiteral("VNr") + n, QString()).trimmed();
        v.name = ini.readString(ve, QStringLiteral("Name") + n, QString());
        v.abzug = ini.readInteger(ve, QStringLiteral("Abzug") + n, 0);
        v.korrTore = ini.readInteger(ve, QStringLiteral("KorrTore") + n, 0);
        v.korrGegen = ini.readInteger(ve, QStringLiteral("KorrGegen") + n, 0);
        const QString wo = QStringLiteral("Verein %1").arg(i);
        vereinPruefen(k, p.vereine, v, wo);
        p.vereine << v;
        p.woVereine << wo;
    }

    const QString te = QStringLiteral("TERMINE");
    for (int i = 1; i <= k.spieltage; ++i) {
        const QString n = QString::number(i);
        p.woTermine << QStringLiteral("Spieltag %1").arg(i);
        // The names are those of the database columns, as in the exchange format. A missing day
        // number becomes 0 and is refused in planPruefen.
        p.termine << Felder{
            {QStringLiteral("Spieltag"), ini.readInteger(te, QStringLiteral("Tag") + n, 0)},
            {QStringLiteral("Typ"), ini.readString(te, QStringLiteral("Typ") + n, QStringLiteral("S"))},
            {QStringLiteral("Datum"), datumWert(datum(QStringLiteral("Spieltag %1").arg(i),
                                                      ini.readString(te, QStringLiteral("D") + n, {})))},
            {QStringLiteral("Zeit"), ini.readString(te, QStringLiteral("Zeit") + n, QString())},
            {QStringLiteral("Bezeichnung"), ini.readString(te, QStringLiteral("Bez") + n, QString())},
            {QStringLiteral("spielfrei"), ini.readString(te, QStringLiteral("SF") + n, QString())}};
    }

    const QString sp = QStringLiteral("SPIELPLAN");
    // The points for a win follow the plan's three-point setting, so they are fetched once for the
    // whole file.
    const int w = ergebnis::Siegpunkte(k.dreipunkte);
    for (int i = 1; i <= k.anzSpiele; ++i) {
        const QString n = QString::number(i);
        auto zahlVon = [&](const char* key, int def) {
            return ini.readInteger(sp, QLatin1String(key) + n, def);
        };
        // The points in the file are just a starting value. Four of the five outcomes below
        // overwrite them; with Keiner they stay as read.
        const int th = zahlVon("TH", 0), ta = zahlVon("TA", 0);
        int pkt1 = zahlVon("PktV1", 0), pkt2 = zahlVon("PktV2", 0);
        // The points of a counted game follow its goals, which are also its counted goals.
        switch (Spielstand{th, ta}.ausgang()) {
        case Spielstand::Ausgang::Heimsieg:
            pkt1 = w, pkt2 = 0;
            break;
        case Spielstand::Ausgang::Auswaertssieg:
            pkt1 = 0, pkt2 = w;
            break;
        case Spielstand::Ausgang::Unentschieden:
            pkt1 = 1, pkt2 = 1;
            break;
        case Spielstand::Ausgang::BeideVerloren:
            pkt1 = 0, pkt2 = 0;
            break;
        case Spielstand::Ausgang::Keiner:
            break;
        }
        p.woSpiele << QStringLiteral("Spiel %1").arg(i);
        // One result fills several columns: the goals of a side also stand as the goals against of
        // the other. With TH 2 and TA 1, ToreV1, ToreV1Orig, ToreV1Wert and GToreV2Wert become 2,
        // and ToreV2, ToreV2Orig, ToreV2Wert and GToreV1Wert become 1. The -1 defaults further
        // down keep a missing half-time or 90-minute score apart from a real 0.
        p.spiele << Felder{
            {QStringLiteral("Spieltag"), zahlVon("Tag", 0)},
            {QStringLiteral("SpielNr"), zahlVon("Nr", 0)},
            {QStringLiteral("Verein1"), zahlVon("VH", 0)},
            {QStringLiteral("Verein2"), zahlVon("VA", 0)},
            {QStringLiteral("ToreV1"), th},
            {QStringLiteral("ToreV1Orig"), th},
            {QStringLiteral("ToreV1Wert"), th},
            {QStringLiteral("GToreV2Wert"), th},
            {QStringLiteral("ToreV2"), ta},
            {QStringLiteral("ToreV2Orig"), ta},
            {QStringLiteral("ToreV2Wert"), ta},
            {QStringLiteral("GToreV1Wert"), ta},
            {QStringLiteral("PktV1"), pkt1},
            {QStringLiteral("PktV2"), pkt2},
            // The file has no flag of its own: as every writer, it follows the result "ausg.".
            {QStringLiteral("Ausg"), th == ergebnis::Ausgefallen},
            {QStringLiteral("Tore90V1"), zahlVon("T90H", -1)},
            {QStringLiteral("Tore90V2"), zahlVon("T90A", -1)},
            {QStringLiteral("ToreHzV1"), zahlVon("THzH", -1)},
            {QStringLiteral("ToreHzV2"), zahlVon("THzA", -1)},
            {QStringLiteral("SchiriNr"), zahlVon("S", 0)},
            {QStringLiteral("Linie1"), zahlVon("L1", 0)},
            {QStringLiteral("Linie2"), zahlVon("L2", 0)},
            {QStringLiteral("PlatzNr"), zahlVon("P", 0)},
            {QStringLiteral("Wertung"), ini.readBool(sp, QStringLiteral("W") + n, false)},
            {QStringLiteral("WertOpt"), ini.readBool(sp, QStringLiteral("WO") + n, false)},
            {QStringLiteral("ErgText"), ini.readString(sp, QStringLiteral("ET") + n, QString())},
            {QStringLiteral("DatumAngesetzt"),
             datumWert(
                 datum(QStringLiteral("Spiel %1").arg(i), ini.readString(sp, QStringLiteral("D") + n, {})))},
            {QStringLiteral("Zeit"), ini.readString(sp, QStringLiteral("Z") + n, QString())},
            // Extra time after 90 minutes that decided the game is none, as every writer stores it.
            {QStringLiteral("Zusatz"),
             ergebnis::zusatzNachNeunzig({th, ta}, ini.readString(sp, QStringLiteral("ZS") + n, QString()),
                                         {zahlVon("T90H", -1), zahlVon("T90A", -1)})},
            {QStringLiteral("SpielNrRueck"), zahlVon("NrR", 0)},
            {QStringLiteral("Datum"), QVariant()},
            {QStringLiteral("PokalHeim"), 0},
            {QStringLiteral("PokalAusw"), 0}};
    }

    // The byes carry no count: they run from 1 until the first missing entry.
    const QString pf = QStringLiteral("PSPIELFREI");
    // With Runde1, Runde2 and Runde4 in the file, two byes are read: the gap at 3 ends the loop. A
    // missing Verein key gives 0, which planPruefen refuses.
    for (int i = 1; ini.hasKey(pf, QStringLiteral("Runde%1").arg(i)); ++i) {
        p.spielfrei << qMakePair(ini.readInteger(pf, QStringLiteral("Runde%1").arg(i), 0),
                                 ini.readInteger(pf, QStringLiteral("Verein%1").arg(i), 0));
        p.woSpielfrei << QStringLiteral("Spielfrei %1").arg(i);
    }
    planPruefen(p);
    return p;
}

// Checks a complete plan and throws at the first violation; the plan itself is not changed. It
// also accepts plans whose place lists are shorter than their data, in which case the position
// within the group is named instead.
void planPruefen(const ImportPlan& p) {
    const PlanKopf& k = p.kopf;
    const QString kopf = QStringLiteral("Spielplankopf");
    auto wo = [](const QStringList& liste, int i, const QString& sonst) {
        return i < liste.size() ? liste.at(i) : sonst;
    };
    imBereich(kopf, kPlanID,
              {{QStringLiteral("Vereine"), k.vereine},
               {QStringLiteral("Spieltage"), k.spieltage},
               {QStringLiteral("Spieldauer"), k.spieldauer},
               {QStringLiteral("ErsteSpielNr"), k.ersteSpielNr},
               {QStringLiteral("AnzSpiele"), k.anzSpiele},
               {QStringLiteral("Aufsteiger"), k.aufsteiger},
               {QStringLiteral("Absteiger"), k.absteiger},
               {QStringLiteral("Relegation"), k.relegation},
               {QStringLiteral("RelegationAbstieg"), k.relegationAbstieg}});

    // Every club of the plan has its line: a missing one would stand in the standings nameless.
    if (p.vereine.isEmpty()) throw Dateifehler(QStringLiteral("Die Datei enthält keine Vereinszeilen."));
    // Collects the numbers that have a line, so the loop below can find the first gap. With 4
    // clubs in the header and lines for 1, 2 and 4, the message names club 3.
    QSet<int> vereine;
    for (int i = 0; i < p.vereine.size(); ++i) {
        const ImportVerein& v = p.vereine.at(i);
        const QString w = wo(p.woVereine, i, QStringLiteral("Verein %1").arg(i + 1));
        imBereich(w, kStVereine,
                  {{QStringLiteral("Abzug"), v.abzug},
                   {QStringLiteral("KorrTore"), v.korrTore},
                   {QStringLiteral("KorrGegen"), v.korrGegen}});
        vereine.insert(v.staffNr);
    }
    for (int nr = 1; nr <= k.vereine; ++nr)
        if (!vereine.contains(nr))
            throw Dateifehler(
                QStringLiteral("Der Spielplankopf nennt %1 Vereine, aber der Verein Nr. %2 fehlt "
                               "in der Datei.")
                    .arg(k.vereine)
                    .arg(nr));

    // A cup game may wait for its clubs (0); a league game has both.
    const int ersterVerein = p.istLiga() ? 1 : 0;
    // Both tables map to the place where the entry was first seen, so a message about a duplicate
    // can name the two places.
    QHash<int, QString> nummern;
    QHash<QString, QString> paarungen;
    for (int i = 0; i < p.spiele.size(); ++i) {
        const Felder& z = p.spiele.at(i);
        const QString w = wo(p.woSpiele, i, QStringLiteral("Spiel %1").arg(i + 1));
        imBereich(w, kSpielplan, z);
        const int tag = feldInt(z, QStringLiteral("Spieltag"));
        if (tag < 1 || tag > k.spieltage)
            refuse(w, QStringLiteral("Der Spieltag %1 liegt außerhalb des Spielplans (1 bis %2).")
                          .arg(tag)
                          .arg(k.spieltage));
        // The lower limit depends on the plan type, so a game reading 0 against 5 is refused in a
        // league and accepted otherwise.
        const int v1 = feldInt(z, QStringLiteral("Verein1")), v2 = feldInt(z, QStringLiteral("Verein2"));
        for (int v : {v1, v2})
            if (v < ersterVerein || v > k.vereine)
                refuse(w, QStringLiteral("Die Vereinsnummer %1 liegt außerhalb der Staffel (1 bis %2).")
                              .arg(v)
                              .arg(k.vereine));
        // The test for v1 above 0 lets a cup game pass in which both clubs are still open and
        // therefore both 0.
        if (v1 > 0 && v1 == v2)
            refuse(w, QStringLiteral("Der Verein Nr. %1 spielt gegen sich selbst.").arg(v1));
        for (const char* f : {"ToreV1", "ToreV2"}) {
            const int t = feldInt(z, QString::fromLatin1(f));
            if (!Spielstand::gueltigerWert(t))
                refuse(w, QStringLiteral("Der Wert %1 im Feld %2 ist kein gültiges Ergebnis.")
                              .arg(t)
                              .arg(QString::fromLatin1(f)));
        }
        // Game numbers are unique across the whole plan, not just within a day. berichtsFolgen
        // relies on this when it finds a stored game by its number.
        const int nr = feldInt(z, QStringLiteral("SpielNr"));
        if (nummern.contains(nr))
            refuse(w,
                   QStringLiteral("Die Spielnummer %1 steht bereits in %2.").arg(nr).arg(nummern.value(nr)));
        nummern.insert(nr, w);
        // The key holds day, home and away club, so club 5 against 7 on day 3 is "3:5:7". The
        // return game "20:7:5" is a different key, and games with an open club are left out
        // because several of them may look alike.
        if (v1 > 0 && v2 > 0) {
            const QString paar = QStringLiteral("%1:%2:%3").arg(tag).arg(v1).arg(v2);
            if (paarungen.contains(paar))
                refuse(w,
                       QStringLiteral("Das Spiel des Vereins Nr. %1 gegen den Verein Nr. %2 am %3. Spieltag "
                                      "steht bereits in %4.")
                           .arg(v1)
                           .arg(v2)
                           .arg(tag)
                           .arg(paarungen.value(paar)));
            paarungen.insert(paar, w);
        }
    }

    // Each match day may have one entry at most. Days without an entry are accepted here.
    QHash<int, QString> tage;
    for (int i = 0; i < p.termine.size(); ++i) {
        const Felder& z = p.termine.at(i);
        const QString w = wo(p.woTermine, i, QStringLiteral("Spieltag %1").arg(i + 1));
        imBereich(w, kTermine, z);
        const int tag = feldInt(z, QStringLiteral("Spieltag"));
        if (tag < 1 || tag > k.spieltage)
            refuse(w, QStringLiteral("Der Spieltag %1 liegt außerhalb des Spielplans (1 bis %2).")
                          .arg(tag)
                          .arg(k.spieltage));
        if (tage.contains(tag))
            refuse(w, QStringLiteral("Der Spieltag %1 steht bereits in %2.").arg(tag).arg(tage.value(tag)));
        tage.insert(tag, w);
    }

    for (int i = 0; i < p.spielfrei.size(); ++i) {
        const auto [runde, staff] = p.spielfrei.at(i);
        const QString w = wo(p.woSpielfrei, i, QStringLiteral("Spielfrei %1").arg(i + 1));
        // Only the round is checked against its column; the club number has its own rule below
        // because it may also refer to a game.
        imBereich(w, kPSpielFrei, {{QStringLiteral("Runde"), runde}});
        if (runde < 1 || runde > k.spieltage)
            refuse(w, QStringLiteral("Die Runde %1 liegt außerhalb des Spielplans (1 bis %2).")
                          .arg(runde)
                          .arg(k.spieltage));
        // Numbers above 99999 stand for the winner of an earlier game.
        if ((staff < 1 || staff > k.vereine) && staff <= 99999)
            refuse(w, QStringLiteral("Die Vereinsnummer %1 liegt außerhalb der Staffel (1 bis %2).")
                          .arg(staff)
                          .arg(k.vereine));
    }
}

// Reads the file whole and hands it to the parser of the chosen format; the format is taken from
// the caller, not from the file's ending. A file that cannot be opened gives a Dateifehler like a
// faulty one, so callers have one error to handle.
ImportPlan planLesen(const QString& pfad, Format f) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw Dateifehler(QStringLiteral("Die Datei kann nicht gelesen werden: ") + datei.errorString());
    const QByteArray bytes = datei.readAll();
    return f == Format::ZT6 ? ausAustausch(bytes) : ausAltemFormat(bytes);
}

// Unpacks the files of the expected kind and returns the path of the first one. On failure the
// files named so far are deleted again and a Dateifehler is thrown. After success, further
// matching files stay in the folder until entpackteLoeschen is called.
QString entpacken(const QString& archivPfad, Format f, const QString& zielOrdner) {
    const QString endung = dateiEndung(f);
    TBackupFile bf;
    QStringList entpackt;
    QString fehler, nichtGeschrieben;
    int ursache = 0;
    // The archive reports problems through this callback as well as through its return value and
    // exceptions. For a write error the file and cause are kept apart, since they lead to a
    // different message below.
    bf.OnError = [&](TBackupFile& b, int code, const QString& text) {
        fehler = text;
        if (code == TBackupFile::errWriteFile) {
            nichtGeschrieben = b.ErrorFile();
            ursache = b.ErrorCause();
        }
    };
    // Only files of the expected kind are written, each under its bare name in the folder.
    bf.OnRestoreFile = [&](TBackupFile&, QString& name, qint32, bool& doRestore) {
        const QString bloss = text::safeFileName(name);
        // The condition can only narrow what the archive class already decided. An entry whose
        // cleaned name is empty or has another ending is skipped without an error.
        doRestore = doRestore && !bloss.isEmpty() && bloss.endsWith(endung, Qt::CaseInsensitive);
        if (doRestore) {
            name = text::forCreate(zielOrdner, bloss);
            // The path is noted before the file is written, so that a half-written file is also
            // found by the clean-up after a failure.
            entpackt << name;
        }
    };
    bool ok = false;
    try {
        ok = bf.Restore(archivPfad, zielOrdner);
    } catch (const TBackupFile::Error& e) {
        fehler = e.message();
        // Some error codes have a sentence of their own, which replaces the general message. For
        // the others, fehler is set and ok is still false, so the common failure path below takes
        // over.
        if (const QString satz = TBackupFile::refusalText(e.code()); !satz.isEmpty()) {
            for (const QString& d : entpackt)
                QFile::remove(d);
            throw Dateifehler(satz);
        }
    }
    // A noted error counts as failure even when Restore returns true, so an archive that was
    // unpacked in part is not used.
    if (!ok || !fehler.isEmpty()) {
        for (const QString& d : entpackt)
            QFile::remove(d);
        // The archive may be sound: the folder did not take what it holds.
        if (!nichtGeschrieben.isEmpty())
            throw Dateifehler(
                QStringLiteral("Das Archiv kann nicht entpackt werden: in den Ordner \u201E%1\u201C "
                               "kann nicht geschrieben werden. %2")
                    .arg(QDir::toNativeSeparators(QFileInfo(nichtGeschrieben).absolutePath()),
                         text::writeCause(ursache)));
        throw Dateifehler(
            QStringLiteral("Das Archiv kann nicht entpackt werden") +
            (fehler.isEmpty() ? QString() : QStringLiteral(" (") + fehler + QStringLiteral(")")) +
            QStringLiteral("."));
    }
    // The list holds names that were requested, so each is tested on disk before it is returned.
    // The archive's order decides when several match.
    for (const QString& d : entpackt)
        if (QFileInfo(d).isFile()) return d;
    throw Dateifehler(QStringLiteral("Das Archiv enthält keine Datei vom Typ ") + endung +
                      QStringLiteral("."));
}

// Deletes by ending, not by a list of what was unpacked. The folder must therefore hold no .SPL or
// .PSX file that is meant to stay; subfolders are not entered.
void entpackteLoeschen(const QString& ordner) {
    const QDir dir(ordner);
    for (const QString& n : dir.entryList(QDir::Files))
        if (n.endsWith(QLatin1String(".SPL"), Qt::CaseInsensitive) ||
            n.endsWith(QLatin1String(".PSX"), Qt::CaseInsensitive))
            QFile::remove(dir.filePath(n));
}

// An unknown name gives row 0, the "no club" entry, so the result can be used as an index into the
// lists of StammVereineLaden without a test.
int StammListe::indexVon(const QString& name) const {
    const int i = int(namen.indexOf(name));
    return i < 0 ? 0 : i;
}

// Fills three lists that belong together by index. Row 0 is the "no club" entry with the numbers
// "0" and 0; real clubs start at 1, which is why zuordnen begins its search there.
StammListe StammVereineLaden() {
    StammListe l;
    l.namen << kKeinVerein;
    l.vnr << QStringLiteral("0");
    l.vlfdNr << 0;
    db::Query q({{StammVerz, QStringLiteral("Vereine")}},
                QStringLiteral("SELECT VLfdNr, VNr, Vereinname FROM Vereine WHERE VLfdNr > 0 AND "
                               "Vereinname IS NOT NULL AND Vereinname <> '' ORDER BY Vereinname"));
    q.open();
    for (; !q.eof(); q.next()) {
        l.namen << q.asString(QStringLiteral("Vereinname"));
        l.vnr << q.asString(QStringLiteral("VNr"));
        l.vlfdNr << q.asInt(QStringLiteral("VLfdNr"));
    }
    return l;
}

// Looks for the master club twice, first by exact name and then by club number. The second search
// overwrites the first, so if the name fits one club and the number another, the number decides.
// Within a search the last match stands, and without a match the default Zuordnung is returned.
Zuordnung zuordnen(const ImportVerein& v, const StammListe& stamm) {
    Zuordnung z;
    for (int i = 1; i < stamm.namen.size(); ++i)
        if (stamm.namen.at(i).compare(v.name, Qt::CaseSensitive) == 0)
            z = {stamm.vnr.at(i), stamm.namen.at(i), stamm.vlfdNr.at(i)};
    // Without this test a club lacking a number would match a master club that has none either.
    if (!v.vnr.isEmpty())
        for (int i = 1; i < stamm.namen.size(); ++i)
            if (stamm.vnr.at(i) == v.vnr) z = {stamm.vnr.at(i), stamm.namen.at(i), stamm.vlfdNr.at(i)};
    return z;
}

// Returns the VLfdNr of the new club, which is what importieren expects in its list of master
// numbers.
int stammVereinAnlegen(const QString& vnr, const QString& name) {
    db::Transaction tr({{StammVerz, QStringLiteral("Vereine")}});
    db::Table t(StammVerz, QStringLiteral("Vereine"));
    t.open();
    t.append();
    t.setString(QStringLiteral("VNr"), vnr);
    t.setString(QStringLiteral("Vereinname"), name);
    t.setBool(QStringLiteral("Aktiv"), true);
    t.post();
    // The number is read after post, when the row has been stored, and before close, while the
    // table still stands on it.
    const int nr = t.asInt(QStringLiteral("VLfdNr"));
    t.close();
    tr.commit();
    return nr;
}

// Returns the IDNr of a plan with the same name and season, or 0 if there is none; with several,
// the lowest number wins. The comparison is made here and not in the query, so that blanks at
// either end are ignored on both sides, while upper and lower case still count.
int vorhandenerPlan(const QString& name, const QString& saison) {
    db::Query q({{SpielplanVerz, kPlanID}},
                QStringLiteral("SELECT IDNr, Bezeichnung, Spielzeit FROM PlanID ORDER BY IDNr"));
    q.open();
    for (; !q.eof(); q.next())
        if (bereinigt(q.asString(QStringLiteral("Bezeichnung"))) == bereinigt(name) &&
            bereinigt(q.asString(QStringLiteral("Spielzeit"))) == bereinigt(saison))
            return q.asInt(QStringLiteral("IDNr"));
    return 0;
}

// An empty text means no objection. A league of 24 clubs passes and one of 25 is refused; plans of
// another type are bound only by the general limit on the header.
QString ablehnungsGrund(const PlanKopf& k) {
    if (k.planTyp == QLatin1String("S") && k.vereine > kLigaHoechstens)
        return QStringLiteral("Die Liga \"%1\" der Importdatei hat %2 Vereine. Eine Liga kann höchstens %3 "
                              "Vereine haben.\n\nDer Spielplan kann nicht importiert werden !")
            .arg(k.name)
            .arg(k.vereine)
            .arg(kLigaHoechstens);
    return QString();
}

// Works out, before anything is written, which reports of the plan being replaced would be lost or
// altered, and asks about each kind in turn. A refusal sets abgebrochen and skips the remaining
// questions. importieren does not look at that flag, so the caller has to stop on it.
Berichtsfolgen berichtsFolgen(const ImportPlan& p, int ersetzenId,
                              const std::function<bool(const QString&)>& frage) {
    Berichtsfolgen out;
    // A new plan has no reports yet, so there is nothing to ask.
    if (ersetzenId <= 0) return out;
    const pokalfolge::Spiele alt = pokalfolge::Lesen(ersetzenId);
    QHash<int, QPair<int, int>> neu;
    QHash<int, QString> zusaetze;
    QStringList zeilen;
    for (const Felder& z : p.spiele) {
        const int n = feldInt(z, QStringLiteral("SpielNr"));
        const auto g = alt.constFind(n);
        // Suppose game 12 is stored with a report as club 3 against 5 and the file has 3 against
        // 7: the report is marked for deletion. The game is then left out of neu and zusaetze, as
        // questions about its goals or length would concern a report that goes anyway. Swapped
        // home and away clubs count as a change too.
        if (g != alt.cend() && g->Bericht &&
            (g->Verein1 != feldInt(z, QStringLiteral("Verein1")) ||
             g->Verein2 != feldInt(z, QStringLiteral("Verein2")))) {
            out.berichtWeg << n;
            zeilen << pokalfolge::Verlust(n, g->Heim, g->Ausw, false, QString(), true);
            continue;
        }
        neu.insert(n, {feldInt(z, QStringLiteral("ToreV1")), feldInt(z, QStringLiteral("ToreV2"))});
        zusaetze.insert(n, feldText(z, QStringLiteral("Zusatz")));
    }
    // The two lists are sorted independently, one by number and one as text, so an index in one
    // need not mean the same game in the other.
    std::sort(out.berichtWeg.begin(), out.berichtWeg.end());
    std::sort(zeilen.begin(), zeilen.end());
    // Without a question function, a loss of reports counts as refused: data is not deleted unless
    // someone has agreed.
    if (!out.berichtWeg.isEmpty() &&
        (!frage ||
         !frage(QStringLiteral("Im importierten Spielplan spielen in diesen Spielen andere Vereine; ihre "
                               "Spielberichte werden gelöscht:\n\n%1\n\nMöchten Sie fortfahren? Mit "
                               "\"Nein\" wird der Spielplan nicht importiert.")
                    .arg(zeilen.join(QLatin1Char('\n')))))) {
        out.abgebrochen = true;
        return out;
    }
    QSet<int> behalten;
    // behalten collects the games whose surplus goals the user wants to keep. Since these cannot
    // be reconciled with the imported results, a single entry calls off the import.
    out.torWeg = berichttore::Fragen(ersetzenId, neu, frage, &behalten);
    out.abgebrochen = !behalten.isEmpty();
    if (out.abgebrochen) return out;
    // A game that keeps its report and gains or loses extra time changes its length.
    QHash<int, QString> zusatzBleibt;
    // Follows the same pattern: a game whose old extra time is to stay contradicts the file, so it
    // ends the import.
    out.laengen = spieldauer::ZusaetzeFragen(ersetzenId, zusaetze, frage, &zusatzBleibt);
    out.abgebrochen = !zusatzBleibt.isEmpty();
    return out;
}

// Writes the plan and returns its number. The list stammNr is indexed by StaffNr, so index 0 is
// unused and it needs k.vereine + 1 entries to link each club. The steps run header, match days,
// clubs, games, then standings or byes. An error leaves the function by exception before the
// commit.
int importieren(const ImportPlan& p, const QVector<int>& stammNr, int ersetzenId, const Fortschritt& f,
                const Berichtsfolgen& folgen, QStringList* minutenFehler) {
    const PlanKopf& k = p.kopf;
    if (const QString grund = ablehnungsGrund(k); !grund.isEmpty()) throw Dateifehler(grund);
    // A league has one step more than the others, because computing the standings is counted
    // separately from creating their rows.
    const int schritte = p.istLiga() ? 5 : 4;
    auto gesamt = [&](int s) {
        if (f.gesamt) f.gesamt(s, schritte);
    };
    // Handling events keeps the progress display alive, but it also means that other slots can run
    // while the transaction is open.
    auto tabelle = [&](int w, int m) {
        if (f.tabelle) f.tabelle(w, m);
        QCoreApplication::processEvents();
    };
    // Gives 0, meaning no master club, for a number outside the list. That covers the open clubs
    // of cup games, whose StaffNr is 0.
    auto stamm = [&](int staffNr) {
        return staffNr >= 1 && staffNr < stammNr.size() ? stammNr.at(staffNr) : 0;
    };

    gesamt(0);
    QList<db::TableRef> tabellen{{SpielplanVerz, kPlanID},    {SpielplanVerz, kSpielplan},
                                 {SpielplanVerz, kStVereine}, {SpielplanVerz, kTermine},
                                 {SpielplanVerz, kTabellen},  {SpielplanVerz, kPSpielFrei}};
    // Reports are touched just when an existing plan is replaced and the user has agreed to a
    // loss; otherwise their tables stay out of the transaction.
    const bool berichte = ersetzenId > 0 && (!folgen.berichtWeg.isEmpty() || !folgen.torWeg.isEmpty());
    if (berichte)
        for (const db::TableRef& t : pokalfolge::Tabellen())
            if (!tabellen.contains(t)) tabellen.append(t);
    const QList<spieldauer::Aenderung> laengen =
        ersetzenId > 0 ? folgen.laengen : QList<spieldauer::Aenderung>();
    // The transaction is told its tables when it is created, so the ones needed for recomputing
    // the minutes must be added now. The contains test avoids naming a table twice.
    if (!laengen.isEmpty())
        for (const db::TableRef& t : spieldauer::Tabellen())
            if (!tabellen.contains(t)) tabellen.append(t);
    db::Transaction tr(tabellen);

    // The plan header.
    int plan = 0;
    if (ersetzenId > 0) {
        plan = ersetzenId;
        // These five columns are rewritten; the remaining header columns keep their stored values.
        const int n =
            db::execSql({{SpielplanVerz, kPlanID}},
                        QStringLiteral("UPDATE PlanID SET Vereine = ?, Aufsteiger = ?, Absteiger = ?, "
                                       "Relegation = ?, RelegationAbstieg = ? WHERE IDNr = ?"),
                        {k.vereine, k.aufsteiger, k.absteiger, k.relegation, k.relegationAbstieg, plan});
        // The plan may have been deleted between the choice and the import. Testing the row count
        // here stops the import before the old rows are removed and new ones are written for a
        // plan without a header.
        if (n != 1)
            throw db::Error(QStringLiteral("Der Spielplan Nr. %1 ist nicht mehr vorhanden.").arg(plan));
        // The old rows are removed and written anew instead of being matched one by one. The table
        // name is put into the text because SQL placeholders can stand for values only; it comes
        // from the fixed names above.
        for (const QString& t : {kSpielplan, kStVereine, kTermine, kTabellen, kPSpielFrei})
            db::execSql({{SpielplanVerz, t}}, QStringLiteral("DELETE FROM %1 WHERE PlanID = ?").arg(t),
                        {plan});
        // The reports the question named: of games whose clubs change, and goals beyond a result.
        if (berichte) {
            // The games in berichtWeg lose their whole report, those in torWeg single goals. The
            // two do not overlap, because berichtsFolgen left the first group out of the goals
            // question.
            for (int n : folgen.berichtWeg)
                pokalfolge::BerichtLoeschen(plan, n);
            berichttore::Entfernen(plan, folgen.torWeg);
        }
    } else {
        db::Table t(SpielplanVerz, kPlanID);
        t.open();
        t.append();
        t.setString(QStringLiteral("Bezeichnung"), k.name);
        t.setInt(QStringLiteral("Vereine"), k.vereine);
        t.setInt(QStringLiteral("Spieltage"), k.spieltage);
        t.setBool(QStringLiteral("Kontrolle"), k.kontrolle);
        t.setString(QStringLiteral("Spielzeit"), k.saison);
        if (k.erstellt != 0) t.setDayNumber(QStringLiteral("Erstellt"), k.erstellt);
        t.setString(QStringLiteral("PlanTyp"), k.planTyp);
        t.setString(QStringLiteral("StaffelTyp"), k.staffelTyp);
        t.setBool(QStringLiteral("Dreipunkte"), k.dreipunkte);
        t.setInt(QStringLiteral("Spieldauer"), k.spieldauer);
        t.setBool(QStringLiteral("Archiv"), false);
        t.setInt(QStringLiteral("ErsteSpielNr"), k.ersteSpielNr);
        t.setInt(QStringLiteral("Aufsteiger"), k.aufsteiger);
        t.setInt(QStringLiteral("Absteiger"), k.absteiger);
        t.setBool(QStringLiteral("Tordifferenz"), k.tordifferenz);
        t.setInt(QStringLiteral("Relegation"), k.relegation);
        t.setInt(QStringLiteral("RelegationAbstieg"), k.relegationAbstieg);
        t.setInt(QStringLiteral("AnzSpiele"), k.anzSpiele);
        // Has to run after the known columns are set and before post, while the new row can still
        // be changed.
        planzeilen::kopfVervollstaendigen(t);
        t.post();
        // The plan's number is known only after post; the rows of the other tables need it as
        // their PlanID.
        plan = t.asInt(QStringLiteral("IDNr"));
        t.close();
    }

    int i = 0;
    for (const Felder& z : p.termine) {
        einfuegen(kTermine, plan, z);
        tabelle(++i, int(p.termine.size()));
    }
    gesamt(1);

    // One club row per grid row, the row number being the club's StaffNr.
    QHash<int, ImportVerein> vereine;
    // Indexing by StaffNr lets the rows be written in the order 1 to k.vereine, whatever the order
    // in the file. planPruefen has made sure that no number is missing; value would otherwise
    // supply an empty club.
    for (const ImportVerein& v : p.vereine)
        vereine.insert(v.staffNr, v);
    for (int nr = 1; nr <= k.vereine; ++nr) {
        const ImportVerein v = vereine.value(nr);
        planzeilen::vereinAnlegen({{QStringLiteral("PlanID"), plan},
                                   {QStringLiteral("StaffNr"), nr},
                                   {QStringLiteral("StammNr"), stamm(nr)},
                                   {QStringLiteral("Name"), v.name},
                                   {QStringLiteral("Abzug"), v.abzug},
                                   {QStringLiteral("AusserKon"), v.ausserKon},
                                   {QStringLiteral("KorrTore"), v.korrTore},
                                   {QStringLiteral("KorrGegen"), v.korrGegen}});
        tabelle(nr, k.vereine);
    }
    gesamt(2);

    i = 0;
    // The game is copied on purpose: the two master numbers are added to it, while the plan passed
    // in stays unchanged.
    for (Felder z : p.spiele) {
        setzen(z, QStringLiteral("Verein1Stamm"), stamm(feldInt(z, QStringLiteral("Verein1"))));
        setzen(z, QStringLiteral("Verein2Stamm"), stamm(feldInt(z, QStringLiteral("Verein2"))));
        planzeilen::spielAnlegen(db::NamedValues{{QStringLiteral("PlanID"), plan}} + z);
        tabelle(++i, int(p.spiele.size()));
    }
    // The minutes of the reports whose game got another length, as the question said.
    const QStringList fehler = spieldauer::Neuberechnen(plan, laengen);
    // Failures in the minutes are handed to the caller as texts and do not stop the import. The
    // pointer may be null when the caller does not want them.
    if (minutenFehler) *minutenFehler = fehler;
    gesamt(3);

    if (p.istLiga()) {
        QStringList spalten;
        for (const auto& feld : tabellenZaehlerFelder())
            spalten << QString::fromLatin1(feld.name);
        // A ready-made list of zeros for the counter columns, appended to each standings row so
        // that none of them starts as NULL.
        Felder null;
        for (const QString& s : spalten)
            null << qMakePair(s, QVariant(0));
        // Creates one row per club and match day, so 18 clubs and 34 days give 612 rows. The
        // club's number serves as its first place, which gives each day distinct places before
        // anything is computed.
        for (int tag = 1; tag <= k.spieltage; ++tag) {
            for (int nr = 1; nr <= k.vereine; ++nr) {
                Felder z{{QStringLiteral("Verein"), nr},
                         {QStringLiteral("Platz"), nr},
                         {QStringLiteral("Spieltag"), tag},
                         {QStringLiteral("PlatzVor"), 0}};
                z << null;
                einfuegen(kTabellen, plan, z);
            }
            tabelle(tag, k.spieltage);
        }
        gesamt(4);
        // Every day's row counts the days before it: all of them are computed, as after every
        // other change of a plan's games.
        TabelleBerechnen(plan, 1, k.spieltage);
        gesamt(5);
    } else if (p.istPokal()) {
        i = 0;
        for (const auto& [runde, staff] : p.spielfrei) {
            // A number above 99999 is no club of this plan, so it is stored with master number 0.
            // For a bye of club 7 the master number comes from stammNr at index 7.
            einfuegen(kPSpielFrei, plan,
                      {{QStringLiteral("Runde"), runde},
                       {QStringLiteral("VereinStaff"), staff},
                       {QStringLiteral("VereinStamm"), staff > 99999 ? 0 : stamm(staff)}});
            tabelle(++i, int(p.spielfrei.size()));
        }
        gesamt(4);
    }
    // Stands after the last write, the standings included, so a plan is not stored with games but
    // without its table.
    tr.commit();
    return plan;
}

} // namespace planimport
