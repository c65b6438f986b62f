/*
 * Reads one club's games of a plan and derives its longest unbeaten and winless runs overall, at
 * home and away. SpieleLesen rates each game from the club's side, StreifenBilden turns the games
 * into coloured columns, and SerienBerechnen counts runs by looking at those colours. The colours
 * are therefore data as well as display, and changing one affects the counting. Drucken takes the
 * games and the finished run texts from its caller, and hands them to the report through Temp.DB
 * and formula fields.
 */
#include "results/views/streaks_logic.h"

#include "core/competition/game_row.h"
#include "core/globals.h"
#include "core/print_open.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/cursor.h"
#include "platform/ui/prompt.h"

namespace serien {
namespace {

// A game without a result has a null letter and ends up with the background colour, which
// LaengsteSerie takes as the sign to skip the column.
ui::TColor farbe(QChar guv) {
    if (guv == QLatin1Char('G')) return ui::clLime;
    if (guv == QLatin1Char('U')) return ui::clYellow;
    if (guv == QLatin1Char('V')) return ui::clRed;
    return kGrund;
}

// A number outside the list gives an empty name, so a game with an unknown club can still be
// listed.
QString name(const QVector<SVereine>& namen, int staffNr) {
    return staffNr >= 0 && staffNr < namen.size() ? namen[staffNr].Name : QString();
}

} // namespace

// Builds a list that is indexed directly by club number. Its size follows the greatest number, not
// the count: clubs 1, 2 and 20 give 21 entries, and the unused ones stay at their defaults.
QVector<SVereine> VereinsNamen(int planId) {
    const QList<Eintrag> v = planlisten::Vereine(planId);
    int groesste = int(v.size());
    for (const Eintrag& e : v)
        groesste = qMax(groesste, e.nummer);
    QVector<SVereine> out(groesste + 1);
    // A negative number cannot be an index and is left out.
    for (const Eintrag& e : v)
        if (e.nummer >= 0) out[e.nummer] = {e.nummer, e.text};
    return out;
}

// Translates a result into G, U or V from the club's point of view: an away win is G for the
// visiting club and V for the home club. Spielstand decides the outcome, because a loss for both
// sides or a missing result needs more than a comparison of goals.
Ausgang AusgangFuer(int toreV1, int toreV2, bool heim) {
    const QChar G(QLatin1Char('G')), U(QLatin1Char('U')), V(QLatin1Char('V'));
    const Spielstand st{toreV1, toreV2};
    const QPair<QString, QString> seiten = st.seiten();
    using A = Spielstand::Ausgang;
    switch (st.ausgang()) {
    case A::Heimsieg:
        return {seiten.first, seiten.second, heim ? G : V};
    case A::Auswaertssieg:
        return {seiten.first, seiten.second, heim ? V : G};
    case A::Unentschieden:
        return {seiten.first, seiten.second, U};
    // Both clubs lose here, so the side does not matter.
    case A::BeideVerloren:
        return {seiten.first, seiten.second, V};
    case A::Keiner:
        break;
    }
    return {};
}

// The order of the returned games matters, because runs are counted along it. Sorting by date can
// therefore give other runs than sorting by match day when games were moved.
QVector<Spiel> SpieleLesen(int planId, int verein, Sortierung sort, const QVector<SVereine>& namen) {
    // The club number is bound twice, once for each side. Match day and game number break ties, so
    // games on the same date keep a fixed order.
    db::Query q(
        {planlisten::SpielplanTabelle()},
        QStringLiteral("SELECT Spieltag, Verein1, Verein2, ToreV1, ToreV2, DatumAngesetzt FROM Spielplan "
                       "WHERE PlanID = ? AND (Verein1 = ? OR Verein2 = ?) ORDER BY ") +
            (sort == Sortierung::Spieltag ? QStringLiteral("Spieltag, SpielNr")
                                          : QStringLiteral("DatumAngesetzt, Spieltag, SpielNr")),
        {planId, verein, verein});
    q.open();
    QVector<Spiel> out;
    for (q.first(); !q.eof(); q.next()) {
        Spiel s;
        s.spieltag = q.asInt(QStringLiteral("Spieltag"));
        s.verein1 = q.asInt(QStringLiteral("Verein1"));
        s.verein2 = q.asInt(QStringLiteral("Verein2"));
        s.heim = name(namen, s.verein1);
        s.ausw = name(namen, s.verein2);
        const double tag = q.asDouble(QStringLiteral("DatumAngesetzt"));
        // A game without a date keeps an empty date text.
        if (tag > 0) s.datum = db::Table::dateOf(tag).toString(QStringLiteral("dd.MM.yyyy"));
        // The query returns just games of this club, so if it is not the home side it must be the
        // visitor.
        const bool heim = s.verein1 == verein;
        s.seite = heim ? QLatin1Char('H') : QLatin1Char('A');
        const Spielstand stand = Spielstand::lesen(q);
        const Ausgang a = AusgangFuer(stand.ToreV1, stand.ToreV2, heim);
        s.t1 = a.t1;
        s.t2 = a.t2;
        s.guv = a.guv;
        out.append(s);
    }
    return out;
}

// Makes one column per game for the overall strip and a copy for the home or away strip.
Streifen StreifenBilden(const QVector<Spiel>& spiele) {
    Streifen st;
    for (const Spiel& s : spiele) {
        Spalte c;
        c.farbe0 = farbe(s.guv);
        // The letter H or A appears just for games with a result.
        if (!s.guv.isNull()) c.text0 = QString(s.seite);
        c.hint0 = QString::number(s.spieltag) + QStringLiteral(". Spieltag, ") + s.datum +
                  QStringLiteral(", ") + s.heim + QStringLiteral(" - ") + s.ausw + QStringLiteral("     ") +
                  s.t1 + QStringLiteral(" : ") + s.t2;
        // A draw sets both marks, since it prolongs an unbeaten run as well as a winless one. G,
        // U, V gives farbe4 on the first two and farbe5 on the last two.
        if (s.guv == QLatin1Char('G') || s.guv == QLatin1Char('U')) c.farbe4 = ui::clLime;
        if (s.guv == QLatin1Char('V') || s.guv == QLatin1Char('U')) c.farbe5 = ui::clRed;
        st.alle.append(c);
        // Within the home or away strip the letter would be the same everywhere, so the copy drops
        // it.
        Spalte ohneBuchstabe = c;
        ohneBuchstabe.text0.clear();
        (s.seite == QLatin1Char('H') ? st.heim : st.ausw).append(ohneBuchstabe);
    }
    // Every strip has a column per game; the home and away strips fill theirs from the left.
    Spalte leer;
    // Filler columns stand for no game and must not show a hint.
    leer.hint0.clear();
    while (st.heim.size() < st.alle.size())
        st.heim.append(leer);
    while (st.ausw.size() < st.alle.size())
        st.ausw.append(leer);
    return st;
}

// Counts the longest run of marked columns. For G, U, V, G the unbeaten count goes 1, 2, 0, 1 and
// the winless count 0, 1, 2, 0, so both return 2. An empty strip returns 0.
int LaengsteSerie(const QVector<Spalte>& spalten, bool ohneNiederlage, int letzterTag) {
    int laenge = 0, beste = 0;
    for (int i = 0; i < spalten.size(); ++i) {
        const Spalte& c = spalten[i];
        const int spalte = i + 1;
        // A column without a result neither extends nor ends a run: a win, an unplayed game and
        // another win count as 2. The limit is compared with the column's position in the strip,
        // counted from 1.
        if (c.farbe0 == kGrund || spalte > letzterTag) continue;
        const bool weiter = ohneNiederlage ? c.farbe4 == ui::clLime : c.farbe5 == ui::clRed;
        laenge = weiter ? laenge + 1 : 0;
        beste = qMax(beste, laenge);
    }
    return beste;
}

// Just 1 takes the singular; 0 gives "0 Spiele".
QString SerienText(int n) {
    return n == 1 ? QStringLiteral("1 Spiel") : QString::number(n) + QStringLiteral(" Spiele");
}

Serien SerienBerechnen(const Streifen& s, int letzterTag) {
    auto t = [&](const QVector<Spalte>& sp, bool on) {
        return SerienText(LaengsteSerie(sp, on, letzterTag));
    };
    // The values are assigned by position: overall, home, away, each with the unbeaten run before
    // the winless one. Reordering the fields of Serien would swap them silently.
    return {t(s.alle, true),  t(s.alle, false), t(s.heim, true),
            t(s.heim, false), t(s.ausw, true),  t(s.ausw, false)};
}

void TempLoeschen() {
    if (db::tableExists(TempVerz, QStringLiteral("Temp.DB")))
        db::deleteTable(TempVerz, QStringLiteral("Temp.DB"));
}

// Removes the table of an earlier print first, so the report sees just the games passed in. An
// empty list still creates the table, without rows.
void TempSchreiben(const QVector<Spiel>& spiele) {
    TempLoeschen();
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("Temp");
    def.fields = {{QStringLiteral("Datum"), FT::String, 10}, {QStringLiteral("Heim"), FT::String, 30},
                  {QStringLiteral("Ausw"), FT::String, 30},  {QStringLiteral("T1"), FT::String, 3},
                  {QStringLiteral("T2"), FT::String, 3},     {QStringLiteral("GUV"), FT::String, 1},
                  {QStringLiteral("oNied"), FT::String, 1},  {QStringLiteral("oSieg"), FT::String, 1}};
    db::NewRows t;
    for (const Spiel& s : spiele) {
        t.append();
        t.setString(QStringLiteral("Datum"), s.datum);
        t.setString(QStringLiteral("Heim"), s.heim);
        t.setString(QStringLiteral("Ausw"), s.ausw);
        t.setString(QStringLiteral("T1"), s.t1);
        t.setString(QStringLiteral("T2"), s.t2);
        // A null letter must become an empty string here; converting it directly would store a
        // string holding one null character.
        t.setString(QStringLiteral("GUV"), s.guv.isNull() ? QString() : QString(s.guv));
        // The same rule as the farbe4 and farbe5 marks in StreifenBilden, so a draw sets both
        // flags. The two places must stay in agreement, or print and screen would differ.
        const bool ohneNied = s.guv == QLatin1Char('G') || s.guv == QLatin1Char('U');
        const bool ohneSieg = s.guv == QLatin1Char('V') || s.guv == QLatin1Char('U');
        t.setString(QStringLiteral("oNied"), ohneNied ? QStringLiteral("1") : QString());
        t.setString(QStringLiteral("oSieg"), ohneSieg ? QStringLiteral("1") : QString());
    }
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, t.rows());
}

bool Drucken(const ui::Asker& fragen, const QVector<Spiel>& spiele, const DruckAngaben& a, QObject* owner) {
    {
        // The inner block ends the busy cursor before a message or the report can appear.
        ui::Hourglass busy;
        TempSchreiben(spiele);
    }
    report::Report r(owner);
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_Serien.RPT"), QStringLiteral("Serien eines Vereins"),
                        {QStringLiteral("Die Berichtdatei \"") + BerichteVerz +
                         QStringLiteral("ZT6_Serien.RPT\" konnte nicht gefunden werden !")}))
        return false;
    // The report's first table is pointed at the new Temp.DB; this has to happen before execute
    // reads the data.
    r.table(0).setPath(TempVerz);
    r.table(0).setName(QStringLiteral("Temp.DB"));
    r.setFormulaText(QStringLiteral("VName"), a.verein);
    r.setFormulaText(QStringLiteral("Staffel"), a.staffel + QStringLiteral(", Spielzeit ") + a.spielzeit);
    // The runs arrive as finished texts such as "3 Spiele", so the report does not count them
    // itself.
    r.setFormulaText(QStringLiteral("GesON"), a.serien.gesON);
    r.setFormulaText(QStringLiteral("GesOS"), a.serien.gesOS);
    r.setFormulaText(QStringLiteral("HeimON"), a.serien.heimON);
    r.setFormulaText(QStringLiteral("HeimOS"), a.serien.heimOS);
    r.setFormulaText(QStringLiteral("AuswON"), a.serien.auswON);
    r.setFormulaText(QStringLiteral("AuswOS"), a.serien.auswOS);
    r.execute();
    return true;
}

} // namespace serien
