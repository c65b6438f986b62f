/*
 * Supplies the print dialog with leagues, match days and dates from the fixture tables, and turns
 * its options into a report run. The query functions read the tables under SpielplanVerz and bind
 * plan numbers as values. Drucken checks that a league is chosen, opens the report, sets up the
 * first subreport with the standings and then the main report, whose rows are limited by the
 * formula from Auswahl. Club marks, promotion and relegation counts and point deductions come from
 * the globals of the loaded league, not from the options.
 */
#include "results/views/results_print_logic.h"

#include "core/competition/game_row.h"
#include "core/competition/plan_lists.h"
#include "core/print_open.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"

#include <QCoreApplication>

namespace ergdruck {
namespace {

const QString kCaption = QStringLiteral("Ergebnisse / Tabellen drucken");

db::TableRef tabelle(const QString& name) {
    return {SpielplanVerz, name};
}

// "?, ?, ?" and the plan numbers as bound values.
QString platzhalter(const QList<int>& plaene, QVariantList& werte) {
    // Plans 3 and 7 give "?, ?" and append 3 and 7 to werte, so marks and values stay in the same
    // order. An empty list would leave "IN ()", which is why callers return early for it.
    QStringList p;
    for (int id : plaene) {
        p << QStringLiteral("?");
        werte << id;
    }
    return p.join(QStringLiteral(", "));
}

// Plans 3 and 7 give "3,7". The report formula takes the numbers as literal text, unlike the SQL
// queries, which bind them.
QString zahlen(const QList<int>& plaene) {
    QStringList out;
    for (int id : plaene)
        out << QString::number(id);
    return out.join(QLatin1Char(','));
}

// "Date(yyyy,mm,dd)" from a "dd.mm.yyyy" text; empty for a text that is no date.
QString datumFormel(const QString& text) {
    const QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid()) return QString();
    // The parts are numbers, so leading zeros vanish: a day "05" is written as 5.
    return QStringLiteral("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

} // namespace

QList<Staffel> Staffeln(const QString& spielzeit) {
    QList<Staffel> out;
    for (const planlisten::Eintrag& e : planlisten::Staffeln(spielzeit, planlisten::Plaene::NurLigen))
        out << Staffel{e.text, e.nummer};
    return out;
}

int MaxSpieltagGesamt() {
    db::Query q({tabelle(QStringLiteral("Spielplan"))},
                QStringLiteral("SELECT MAX(Spieltag) AS Maxi FROM Spielplan"));
    // MAX without GROUP BY yields one row even for an empty table, so the value can be read
    // without testing for the end.
    q.open();
    return q.asInt(QStringLiteral("Maxi"));
}

int LetzterSpieltagGespielt(int planId) {
    // The lower bound of 1 gives the dialog at least one match day to list.
    return qMax(1, planlisten::LetzterGezaehlterSpieltag(planId));
}

int MaxSpieltag(const QList<int>& plaene) {
    if (plaene.isEmpty()) return 0;
    QVariantList werte;
    const QString in = platzhalter(plaene, werte);
    db::Query q({tabelle(QStringLiteral("Spielplan"))},
                QStringLiteral("SELECT MAX(Spieltag) AS Maxi FROM Spielplan WHERE PlanID IN (") + in +
                    QStringLiteral(")"),
                werte);
    q.open();
    return q.asInt(QStringLiteral("Maxi"));
}

std::optional<int> LetzterErgSpieltag(const QList<int>& plaene) {
    if (plaene.isEmpty()) return std::nullopt;
    QVariantList werte;
    const QString in = platzhalter(plaene, werte);
    // The plan numbers are the only bound values, so the text from GezaehltBedingung must not
    // contain a "?" of its own.
    db::Query q({tabelle(QStringLiteral("Spielplan"))},
                QStringLiteral("SELECT MAX(Spieltag) AS Maxi FROM Spielplan WHERE ") + GezaehltBedingung() +
                    QStringLiteral(" AND PlanID IN (") + in + QStringLiteral(")"),
                werte);
    q.open();
    // MAX is null when no row matches; testing it keeps "no counted game" apart from a real match
    // day.
    if (q.isNull(QStringLiteral("Maxi"))) return std::nullopt;
    return q.asInt(QStringLiteral("Maxi"));
}

Termine TermineDerPlaene(const QList<int>& plaene) {
    Termine t;
    if (plaene.isEmpty()) return t;
    QVariantList werte;
    const QString in = platzhalter(plaene, werte);
    db::Query q({tabelle(QStringLiteral("Termine"))},
                QStringLiteral("SELECT DISTINCT Datum FROM Termine WHERE PlanID IN (") + in +
                    QStringLiteral(") ORDER BY Datum"),
                werte);
    q.open();
    bool erster = true;
    for (q.first(); !q.eof(); q.next()) {
        const bool datum = !q.isNull(QStringLiteral("Datum")) && q.asDouble(QStringLiteral("Datum")) > 0;
        // Only the first row decides this. Dates ascend, so a stored 0 comes before real dates: 0
        // followed by two dates sets ersterLeer and still returns both dates.
        if (erster) t.ersterLeer = !datum;
        erster = false;
        if (datum) t.daten << db::Table::dateOf(q.asDouble(QStringLiteral("Datum")));
    }
    return t;
}

QString AbzugText(const QVector<Vereine>& vereine) {
    QString s;
    for (int i = 1; i < vereine.size(); ++i)
        if (vereine[i].Abzug > 0)
            s += vereine[i].Name + QStringLiteral(": ") + QString::number(vereine[i].Abzug) +
                 QStringLiteral(" Punkte Abzug, ");
    // Removes the last ", ". Deductions of 3 for A and 1 for B give "A: 3 Punkte Abzug, B: 1
    // Punkte Abzug".
    s.chop(s.isEmpty() ? 0 : 2);
    return s;
}

// Bit 1, the half-time results, has no influence here; Drucken passes it on as HzOpt. So 7 gives
// 3, 6 gives 4 and 2 gives 2.
int Zeile(int ergCheck) {
    const bool datum = ergCheck & 1;
    const bool nummer = ergCheck & 4;
    if (datum && nummer) return 3;
    if (datum) return 1;
    if (nummer) return 4;
    return 2;
}

// The dialog's order differs from the report's numbering, so the index can't be passed through.
// Index 0 and unexpected values mean results and tables.
int DruckAusgabe(int ausgabeIndex) {
    switch (ausgabeIndex) {
    case 1:
        return 0;
    case 2:
        return 1;
    default:
        return 2;
    }
}

// Builds on a fixed part for plan type and plans, then adds one range. For plans 3 and 7 and match
// days 5 to 8 the result ends in "IN [3,7] AND {Spielplan.Spieltag} >= 5 AND {Spielplan.Spieltag}
// <= 8".
QString Auswahl(const Optionen& o) {
    QString s = QStringLiteral("{PlanID.Plantyp} = \"S\" AND {PlanID.IDNr} IN [") + zahlen(o.plaene) +
                QStringLiteral("]");
    switch (o.bereich) {
    case 0:
        s += QStringLiteral(" AND {Spielplan.Spieltag} = ") + QString::number(o.letzterSpieltagGeladen);
        break;
    case 1:
        s += QStringLiteral(" AND {Spielplan.Spieltag} >= ") + QString::number(o.vonTag) +
             QStringLiteral(" AND {Spielplan.Spieltag} <= ") + QString::number(o.bisTag);
        break;
    default: {
        // Empty date boxes (no match day has a date) leave the dates out of the selection.
        const QString von = datumFormel(o.vonDatum), bis = datumFormel(o.bisDatum);
        // Each bound is added on its own, so one empty box leaves the range open on that side
        // only.
        if (!von.isEmpty()) s += QStringLiteral(" AND {Termine.Datum} >= ") + von;
        if (!bis.isEmpty()) s += QStringLiteral(" AND {Termine.Datum} <= ") + bis;
        break;
    }
    }
    return s;
}

// Returns true once the report has been executed, and false if no league is chosen or
// druck::Oeffnen fails.
bool Drucken(const ui::Asker& fragen, const Optionen& o) {
    if (o.plaene.isEmpty()) {
        ui::ask(fragen,
                QStringLiteral(
                    "Es wurden keine Staffeln ausgewählt !!!\n\nMarkieren Sie mindestens eine Staffel."),
                kCaption, ui::Icon::Error);
        return false;
    }
    // Lets pending events such as repaints run before the report work occupies the thread.
    QCoreApplication::processEvents();
    report::Report r; // no owner: the preview opens above the active window
    const int ausgabe = DruckAusgabe(o.ausgabe);
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_ErgTab.RPT"),
                        ausgabe == 2   ? QStringLiteral("Ergebnisse und Tabellen drucken")
                        : ausgabe == 0 ? QStringLiteral("Ergebnisse drucken")
                                       : QStringLiteral("Tabellen drucken")))
        return false;
    r.setWindowMaximized(false); // the preview opens in its normal size
    r.setSearchButton();
    r.discardSavedData();

    // From here until selectMainReport the calls address the subreport, so its data, tables and
    // formulas are set separately from the main report's.
    r.selectSubreport(1);
    r.discardSavedData();
    const QStringList sub{QStringLiteral("TABELLEN.DB"), QStringLiteral("PLANID.DB"),
                          QStringLiteral("StVEREINE.DB")};
    // Tables are addressed by number, so the order of names in sub, and in main below, must match
    // the order of tables in the report.
    for (int i = 0; i < sub.size(); ++i) {
        r.table(i).setPath(SpielplanVerz);
        r.table(i).setName(sub[i]);
    }
    r.setFormulaNumber(QStringLiteral("TabAusgabe"), o.tabCheck);
    r.setFormulaNumber(QStringLiteral("Farbe"), o.farbe ? 1 : 0);
    r.setFormulaNumber(QStringLiteral("EigenerVerein"), StandardEigenerVerein);
    r.setFormulaNumber(QStringLiteral("Aufsteiger"), AktAufsteiger);
    r.setFormulaNumber(QStringLiteral("Absteiger"), AktAbsteiger);
    r.setFormulaNumber(QStringLiteral("RelAuf"), AktRelegation);
    r.setFormulaNumber(QStringLiteral("RelAb"), AktRelegationAbstieg);
    r.setFormulaNumber(QStringLiteral("MarkAufAb"), o.aufAb ? 1 : 0);
    // AktVereinListe holds only the loaded league, so the text stays empty when other leagues can
    // be chosen.
    r.setFormulaText(QStringLiteral("AbzugText"), o.geladeneLiga ? AbzugText(AktVereinListe) : QString());

    r.selectMainReport();
    r.setWindowMaximized();
    // StVEREINE.DB is listed twice because it fills two table slots of the report.
    const QStringList main{QStringLiteral("Spielplan.DB"), QStringLiteral("PLANID.DB"),
                           QStringLiteral("StVEREINE.DB"), QStringLiteral("StVEREINE.DB"),
                           QStringLiteral("Termine.DB")};
    for (int i = 0; i < main.size(); ++i) {
        r.table(i).setPath(SpielplanVerz);
        r.table(i).setName(main[i]);
    }
    r.setSelection(Auswahl(o));
    // Only a match-day range groups by match day; the last match day and the date range group by
    // date.
    r.group(0).setFieldName(o.bereich == 1 ? QStringLiteral("{Spielplan.Spieltag}")
                                           : QStringLiteral("{Termine.Datum}"));
    r.setFormulaNumber(QStringLiteral("EigenerVerein"), StandardEigenerVerein);
    r.setFormulaNumber(QStringLiteral("Gruppe"), qBound(0, o.bereich, 2));
    r.setFormulaNumber(QStringLiteral("Ausgabe"), ausgabe);
    r.setFormulaNumber(QStringLiteral("Zeile"), Zeile(o.ergCheck));
    r.setFormulaNumber(QStringLiteral("HzOpt"), (o.ergCheck & 2) ? 1 : 0);
    r.execute();
    return true;
}

} // namespace ergdruck
