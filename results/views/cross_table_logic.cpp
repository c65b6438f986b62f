/*
 * Reads the games of a plan, turns scores and dates into display text, holds the cells of a
 * home-by-away matrix and prints it. SpieleLesen delivers the list that DetailFuer searches for
 * one pairing. Goal values can also stand for special states, so Spielstand decides whether a pair
 * is shown as numbers or as a mark. Printing uses none of these in-memory values: the report reads
 * the database tables itself and gets only the plan number, league name and mode.
 */
#include "results/views/cross_table_logic.h"

#include "core/competition/game_row.h"
#include "core/globals.h"
#include "core/print_open.h"
#include "core/shared_routines.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/report/report.h"

namespace matrix {

// The sort order matters beyond display: if a pairing occurs twice, DetailFuer takes the one that
// comes first here.
QList<Spiel> SpieleLesen(int planId) {
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Spielplan")}},
        QStringLiteral("SELECT SpielNr, Spieltag, Verein1, Verein2, ToreV1, ToreV2, SchiriNr, "
                       "DatumAngesetzt, Zeit FROM Spielplan WHERE PlanID = ? ORDER BY SpielNr, Zaehler"),
        {planId});
    q.open();
    QList<Spiel> out;
    for (q.first(); !q.eof(); q.next()) {
        Spiel s;
        s.spielNr = q.asInt(QStringLiteral("SpielNr"));
        s.spieltag = q.asInt(QStringLiteral("Spieltag"));
        s.verein1 = q.asInt(QStringLiteral("Verein1"));
        s.verein2 = q.asInt(QStringLiteral("Verein2"));
        const Spielstand stand = Spielstand::lesen(q);
        s.toreV1 = stand.ToreV1;
        s.toreV2 = stand.ToreV2;
        s.schiriNr = q.asInt(QStringLiteral("SchiriNr"));
        s.datumTag = q.asDayNumber(QStringLiteral("DatumAngesetzt"));
        // A day number of 0 or less means no date. The invalid QDate then becomes an empty text in
        // DatumKurz and DatumLang.
        s.datum = s.datumTag > 0 ? q.asDate(QStringLiteral("DatumAngesetzt")) : QDate();
        s.zeit = q.asString(QStringLiteral("Zeit"));
        out.append(s);
    }
    return out;
}

QString ErgebnisText(int t1, int t2) {
    const Spielstand s{t1, t2};
    return s.torergebnis() ? QString::number(t1) + QStringLiteral(" : ") + QString::number(t2) : s.kennung();
}

QString DatumKurz(const Spiel& s) {
    return s.datumTag > 0 && s.datum.isValid() ? s.datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The names are fixed German ones, independent of the system's locale. Qt counts weekdays from 1
// (Monday) and months from 1, hence the -1 on both indexes: 3 March 2024 gives "So, 03. Mrz.
// 2024".
QString DatumLang(const QDate& d) {
    if (!d.isValid()) return QString();
    static const char* const tage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    static const char* const monate[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                         "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    return QString::fromLatin1(tage[d.dayOfWeek() - 1]) + QStringLiteral(", ") +
           d.toString(QStringLiteral("dd")) + QStringLiteral(". ") +
           QString::fromLatin1(monate[d.month() - 1]) + QStringLiteral(". ") + QString::number(d.year());
}

// Row and column 0 get cells too, so 18 clubs need 19 * 19 = 361, and cell (2, 3) lies at 2 * 19 +
// 3 = 41. A negative count is treated as 0. m_n must be declared before the two vectors, whose
// sizes are computed from it.
Kreuztabelle::Kreuztabelle(int vereine)
    : m_n(qMax(vereine, 0)), m_text((m_n + 1) * (m_n + 1)), m_hint((m_n + 1) * (m_n + 1)) {}

QString Kreuztabelle::text(int h, int a) const {
    return gueltig(h, a) ? m_text[h * (m_n + 1) + a] : QString();
}
QString Kreuztabelle::hint(int h, int a) const {
    return gueltig(h, a) ? m_hint[h * (m_n + 1) + a] : QString();
}
// A position that gueltig rejects is ignored on writing and gives an empty string on reading, so
// callers need no range check.
void Kreuztabelle::setText(int h, int a, const QString& t) {
    if (gueltig(h, a)) m_text[h * (m_n + 1) + a] = t;
}
void Kreuztabelle::setHint(int h, int a, const QString& t) {
    if (gueltig(h, a)) m_hint[h * (m_n + 1) + a] = t;
}

int Spaltenbreite(int modus) {
    switch (modus) {
    case Datum:
    case ErgDatum:
        return 60;
    case Schiri:
        return 120;
    default:
        return 30;
    }
}

// Gives "surname, first name", or an empty string when the number is not found. The table is
// opened anew on each call.
QString SchiriNameFuer(int schiriNr) {
    db::Table t(StammVerz, QStringLiteral("Schiri"));
    t.open();
    if (!t.findKey({schiriNr})) return QString();
    return t.asString(QStringLiteral("SRName")) + QStringLiteral(", ") +
           t.asString(QStringLiteral("SRVorname"));
}

Detail DetailFuer(const QList<Spiel>& spiele, int heim, int ausw) {
    Detail d;
    for (const Spiel& s : spiele) {
        // Home and away are not interchangeable: the return match is a different cell.
        if (s.verein1 != heim || s.verein2 != ausw) continue;
        d.gefunden = true;
        d.spielNr = s.spielNr;
        if (s.datumTag > 0) d.datum = DatumLang(s.datum);
        if (!s.zeit.isEmpty()) d.zeit = s.zeit + QStringLiteral(" Uhr");
        const Spielstand st{s.toreV1, s.toreV2};
        // Tested before the score, so that a game in one of these states shows its mark and never
        // its goal values as numbers.
        if (st.ausgefallen() || st.verlegt())
            d.ergebnis = st.kennung();
        // A score on both sides only: "0 : X" was decided without one, as "X : 0" was.
        else if (st.torergebnis() && s.toreV1 <= 999)
            d.ergebnis = QString::number(s.toreV1) + QStringLiteral(" : ") + QString::number(s.toreV2);
        break;
    }
    return d;
}

void Drucken(const ui::Asker& fragen, int modus, int planId, const QString& staffel, QObject* owner) {
    Sanduhr sanduhr;
    report::Report r(owner);
    QString vorlage = QStringLiteral("ZT6_Matrix.RPT");
    QString titel = QStringLiteral("Ergebnismatrix");
    if (modus == Schiri) {
        vorlage = QStringLiteral("ZT6_SchiriMatrix.RPT");
        titel = QStringLiteral("Schiedsrichter-Matrix");
    } else if (modus == ErgDatum) {
        // Only the template changes; the title stays that of the result matrix.
        vorlage = QStringLiteral("ZT6_ErgDatumMatrix.RPT");
    }
    // Has to succeed before the table paths and formulas are set; otherwise nothing is printed.
    if (!druck::Oeffnen(fragen, r, vorlage, titel)) return;
    r.table(0).setPath(SpielplanVerz);
    r.table(0).setName(QStringLiteral("SpielPlan.DB"));
    r.table(1).setPath(SpielplanVerz);
    r.table(1).setName(QStringLiteral("StVereine.DB"));
    if (modus == Schiri) {
        r.table(2).setPath(StammVerz);
        r.table(2).setName(QStringLiteral("Schiri.DB"));
    }
    // The mode's numeric value goes straight into the report, so renumbering these modes would
    // change what the template receives.
    if (modus >= Ergebnisse && modus <= Datum) r.setFormulaNumber(QStringLiteral("AnzeigeNummer"), modus);
    r.setFormulaNumber(QStringLiteral("PlanID"), planId);
    r.setFormulaText(QStringLiteral("Staffel"), staffel);
    r.execute();
}

} // namespace matrix
