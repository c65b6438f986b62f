#include "matchreports/rankings/rankings_logic.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/ui/cursor.h"

#include <QLocale>
#include <QMap>

namespace rangliste {

namespace {

const QString kETemp = QStringLiteral("ETEMP.DB");
const QString kTmpEinsatz = QStringLiteral("TmpEinsatz.DB");

db::TableRef berichtTabelle() {
    return {SpielplanVerz, QStringLiteral("Bericht")};
}

db::TableRef registerTabelle() {
    return {SpielplanVerz, QStringLiteral("StSpieler")};
}

db::TableRef eTemp() {
    return {TempVerz, QStringLiteral("ETEMP")};
}

struct Ordnung {
    QString bedingung; // besides the minimums
    QString folge;
};

// Conditions and order of each list, by list number.
const Ordnung& ordnung(int nr) {
    static const QVector<Ordnung> o{
        {},
        {QString(), QStringLiteral("Tore DESC, Einsatz ASC, Spieler ASC")},
        {QString(), QStringLiteral("ToreEinsatz DESC, Einsatz ASC, Spieler ASC")},
        // A scorer whose reports carry no minutes has 0 minutes per goal: he goes after every
        // scorer with minutes, not first.
        {QString(),
         QStringLiteral("(Tore < 1) ASC, (MinGesp < 1) ASC, MinutenTore ASC, Einsatz ASC, Spieler ASC")},
        {QString(), QStringLiteral("Einsatz DESC, Spieler ASC")},
        {QStringLiteral("EinGew > 0"), QStringLiteral("EinGew DESC, Einsatz DESC, Spieler ASC")},
        {QStringLiteral("AusGew > 0"), QStringLiteral("AusGew DESC, Einsatz DESC, Spieler ASC")},
        {QString(), QStringLiteral("MinGesp DESC, Einsatz DESC, Spieler ASC")},
        {QString(), QStringLiteral("MinSchnitt DESC, Einsatz DESC, Spieler ASC")},
        {QStringLiteral("Gelb > 0"), QStringLiteral("Gelb DESC, Einsatz DESC, Spieler ASC")},
        {QStringLiteral("GR > 0"), QStringLiteral("GR DESC, Einsatz DESC, Spieler ASC")},
        {QStringLiteral("Rot > 0"), QStringLiteral("Rot DESC, Einsatz DESC, Spieler ASC")},
        {QStringLiteral("Zeit > 0"), QStringLiteral("Zeit DESC, Einsatz DESC, Spieler ASC")},
        {QStringLiteral("Punkte > 0"), QStringLiteral("Punkte DESC, Tore DESC, Spieler ASC")},
    };
    return o[std::clamp(nr, 1, 13)];
}

QString quotient(double v) {
    return QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', 2);
}

void tabelleLoeschen(const QString& name) {
    if (db::tableExists(TempVerz, name)) db::deleteTable(TempVerz, name);
}

} // namespace

const QStringList& Ueberschriften() {
    static const QStringList h{
        QStringLiteral("Spieler"),   QStringLiteral("Verein"),       QStringLiteral("Tore"),
        QStringLiteral("Einsätze"),  QStringLiteral("Kader"),        QStringLiteral("eingew."),
        QStringLiteral("ausgew."),   QStringLiteral("Minuten"),      QStringLiteral("Schnitt"),
        QStringLiteral("gelb"),      QStringLiteral("gelb-rot"),     QStringLiteral("rot"),
        QStringLiteral("Zeit"),      QStringLiteral("Tore/Einsatz"), QStringLiteral("Minuten/Tore"),
        QStringLiteral("Vorarbeit"), QStringLiteral("Punkte")};
    return h;
}

const QStringList& SpaltenHinweise() {
    static const QStringList h{QStringLiteral("Spieler"),
                               QStringLiteral("Verein"),
                               QStringLiteral("Tore"),
                               QStringLiteral("Einsätze"),
                               QStringLiteral("im Kader (nicht gespielt)"),
                               QStringLiteral("eingewechselt"),
                               QStringLiteral("ausgewechselt"),
                               QStringLiteral("Minuten gespielt"),
                               QStringLiteral("Minuten gespielt (durchschnittlich)"),
                               QStringLiteral("gelbe Karten"),
                               QStringLiteral("gelb-rote Karten"),
                               QStringLiteral("rote Karten"),
                               QStringLiteral("Zeitstrafen"),
                               QStringLiteral("Tore pro Einsatz"),
                               QStringLiteral("alle x Minuten ein Tor"),
                               QString(),
                               QString()};
    return h;
}

const Liste& ListeNr(int nr) {
    const QList<QPair<int, int>> tore{
        {colTore, 50}, {colEinsatz, 62}, {colToreEinsatz, 80}, {colMinutenTore, 90}};
    const QList<QPair<int, int>> einsatz{{colEinsatz, 62}, {colKader, 62}, {colEingew, 62}, {colAusgew, 62}};
    const QList<QPair<int, int>> minuten{{colEinsatz, 80}, {colMinuten, 80}, {colSchnitt, 80}};
    const QList<QPair<int, int>> karten{
        {colEinsatz, 62}, {colGelb, 60}, {colGelbRot, 60}, {colRot, 60}, {colZeit, 60}};
    const QList<QPair<int, int>> scorer{{colTore, 50}, {colEinsatz, 62}, {colVorarbeit, 60}, {colPunkte, 60}};
    static const QVector<Liste> l{
        {},
        {1, 1, QStringLiteral("btnTore"), QStringLiteral("Torschützenliste"),
         QStringLiteral("Torschützenliste"), colTore, tore, true},
        {2, 1, QStringLiteral("btnToreProEinsatz"), QStringLiteral("Tore pro Einsatz"),
         QStringLiteral("Tore pro Einsatz"), colToreEinsatz, tore, true},
        {3, 1, QStringLiteral("btnMinutenProTor"), QStringLiteral("Spielminuten für ein Tor"),
         QStringLiteral("Minuten pro Tor"), colMinutenTore, tore, true},
        {4, 2, QStringLiteral("btnEinsatz"), QStringLiteral("Einsätze"), QStringLiteral("Einsätze"),
         colEinsatz, einsatz, false},
        {5, 2, QStringLiteral("btnEinwechsel"), QStringLiteral("Einwechslungen"),
         QStringLiteral("Einwechslungen"), colEingew, einsatz, false},
        {6, 2, QStringLiteral("btnAuswechsel"), QStringLiteral("Auswechslungen"),
         QStringLiteral("Auswechslungen"), colAusgew, einsatz, false},
        {7, 2, QStringLiteral("btnMinuten"), QStringLiteral("Minuten gespielt (gesamt)"),
         QStringLiteral("Minuten (gesamt)"), colMinuten, minuten, false},
        {8, 2, QStringLiteral("btnMinutenSchnitt"), QStringLiteral("Minuten gespielt (pro Spiel)"),
         QStringLiteral("Minuten (pro Spiel)"), colSchnitt, minuten, false},
        {9, 3, QStringLiteral("btnGelb"), QStringLiteral("gelbe Karten"), QStringLiteral("gelbe Karten"),
         colGelb, karten, false},
        {10, 3, QStringLiteral("btnGelbRot"), QStringLiteral("gelb-rote Karten"),
         QStringLiteral("gelb-rote Karten"), colGelbRot, karten, false},
        {11, 3, QStringLiteral("btnRot"), QStringLiteral("rote Karten"), QStringLiteral("rote Karten"),
         colRot, karten, false},
        {12, 3, QStringLiteral("btnZeit"), QStringLiteral("Zeitstrafen"), QStringLiteral("Zeitstrafen"),
         colZeit, karten, false},
        // Assists alone make a scorer: the list applies the appearances minimum only.
        {13, 4, QStringLiteral("btnScorer"), QStringLiteral("Scorerliste"), QStringLiteral("Scorerliste"),
         colPunkte, scorer, false},
    };
    return l[std::clamp(nr, 1, 13)];
}

QVector<Zeile> EinsatzTabelleErstellen(const Auswahl& a) {
    tabelleLoeschen(kETemp);
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("ETEMP");
    def.fields = {{QStringLiteral("Spieler"), FT::String, 50}, {QStringLiteral("Verein"), FT::String, 30},
                  {QStringLiteral("Tore"), FT::Smallint},      {QStringLiteral("Einsatz"), FT::Smallint},
                  {QStringLiteral("Kader"), FT::Smallint},     {QStringLiteral("Eingew"), FT::Smallint},
                  {QStringLiteral("Ausgew"), FT::Smallint},    {QStringLiteral("Gelb"), FT::Smallint},
                  {QStringLiteral("GR"), FT::Smallint},        {QStringLiteral("Rot"), FT::Smallint},
                  {QStringLiteral("Zeit"), FT::Smallint},      {QStringLiteral("MinGesp"), FT::Integer},
                  {QStringLiteral("MinSchnitt"), FT::Float},   {QStringLiteral("ToreEinsatz"), FT::Float},
                  {QStringLiteral("MinutenTore"), FT::Float},  {QStringLiteral("Vorarbeit"), FT::Smallint},
                  {QStringLiteral("Punkte"), FT::Smallint}};

    QMap<int, QString> vereinsNamen;
    for (const Eintrag& e : planlisten::Vereine(a.planId))
        vereinsNamen.insert(e.nummer, e.text);

    // The players: those of the plan's register with report rows (of the chosen club).
    const QString clubFilter = a.verein ? QStringLiteral(" AND B.VereinStaff = ?") : QString();
    QVariantList par{a.planId};
    if (a.verein) par << a.staffNr;
    QMap<int, Zeile> spieler;
    {
        db::Query q({berichtTabelle(), registerTabelle()},
                    QStringLiteral("SELECT DISTINCT B.SpielerNr, B.VereinStaff, S.Name, S.Vorname, "
                                   "S.VereinStaff AS RegVerein, S.LfdNr FROM Bericht B JOIN StSpieler S "
                                   "ON S.StammNr = B.SpielerNr AND S.PlanID = B.PlanID WHERE B.PlanID = ?") +
                        clubFilter + QStringLiteral(" ORDER BY B.SpielerNr, S.LfdNr"),
                    par);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const int nr = q.asInt(QStringLiteral("SpielerNr"));
            if (nr < 1 || spieler.contains(nr)) continue;
            Zeile z;
            const QString vorname = q.asString(QStringLiteral("Vorname"));
            z.spieler = q.asString(QStringLiteral("Name"));
            if (!vorname.isEmpty()) z.spieler += QStringLiteral(", ") + vorname;
            const int regVerein = q.asInt(QStringLiteral("RegVerein"));
            const int berichtVerein = q.asInt(QStringLiteral("VereinStaff"));
            if (a.verein)
                z.verein = vereinsNamen.value(a.staffNr);
            else
                z.verein = vereinsNamen.value(regVerein, vereinsNamen.value(berichtVerein));
            if (z.spieler.isEmpty()) continue;
            spieler.insert(nr, z);
        }
    }
    if (spieler.isEmpty()) {
        db::createTable(TempVerz, def);
        return {};
    }

    {
        // The counters summed per player by the engine: one row per player, not per report row.
        auto zahl = [](const char* f) {
            return QStringLiteral("SUM(CASE WHEN COALESCE(%1, 0) <> 0 THEN 1 ELSE 0 END)")
                .arg(QLatin1String(f));
        };
        db::Query q(
            {berichtTabelle()},
            QStringLiteral("SELECT SpielerNr, COUNT(*), SUM(COALESCE(Tore, 0)), %1, %2, %3, %4, %5, %6, %7, "
                           "SUM(COALESCE(MinutenGespielt, 0)), SUM(CASE WHEN Vorarbeit > 0 THEN Vorarbeit "
                           "ELSE 0 END) FROM Bericht B WHERE B.PlanID = ?")
                    .arg(zahl("Eingesetzt"), zahl("Eingewechselt"), zahl("Ausgewechselt"), zahl("Gelb"),
                         zahl("GelbRot"), zahl("Rot"), zahl("Zeit")) +
                clubFilter + QStringLiteral(" GROUP BY SpielerNr"),
            par);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            auto it = spieler.find(q.value(0).toInt());
            if (it == spieler.end()) continue;
            Zeile& z = *it;
            const int zeilen = q.value(1).toInt();
            z.tore = q.value(2).toInt();
            z.einsatz = q.value(3).toInt();
            z.kader = zeilen - z.einsatz;
            z.eingew = q.value(4).toInt();
            z.ausgew = q.value(5).toInt();
            z.gelb = q.value(6).toInt();
            z.gr = q.value(7).toInt();
            z.rot = q.value(8).toInt();
            z.zeit = q.value(9).toInt();
            z.minGesp = q.value(10).toInt();
            z.vorarbeit = q.value(11).toInt();
        }
    }

    // The scratch rows go in with their table: one transaction, one statement.
    QVector<Zeile> out;
    QList<db::CreationRow> rows;
    for (Zeile& z : spieler) {
        z.minSchnitt = z.einsatz >= 1 ? double(z.minGesp) / z.einsatz : 0;
        z.toreEinsatz = z.einsatz >= 1 ? double(z.tore) / z.einsatz : 0;
        z.minutenTore = z.tore >= 1 ? double(z.minGesp) / z.tore : 0;
        z.punkte = z.tore * StandardPktTore + z.vorarbeit * StandardPktVorarbeit;
        const QVariantList werte{z.spieler,    z.verein,      z.tore,        z.einsatz,   z.kader, z.eingew,
                                 z.ausgew,     z.gelb,        z.gr,          z.rot,       z.zeit,  z.minGesp,
                                 z.minSchnitt, z.toreEinsatz, z.minutenTore, z.vorarbeit, z.punkte};
        db::CreationRow r;
        for (int i = 0; i < def.fields.size(); ++i)
            r.append({def.fields[i].name, werte[i]});
        rows.append(r);
        out.append(z);
    }
    db::createTable(TempVerz, def, rows);
    return out;
}

QVector<Zeile> Rangliste(int nr, bool verein, const QString& vereinName, int minTore, int minEinsatz) {
    if (!db::tableExists(TempVerz, kETemp)) return {};
    const Liste& l = ListeNr(nr);
    const Ordnung& o = ordnung(l.nr);
    QString where =
        verein ? QStringLiteral("Verein = ?") : QStringLiteral("Verein IS NOT NULL AND Verein <> ''");
    QVariantList par;
    if (verein) par << vereinName;
    if (l.toreMinimum) {
        where += QStringLiteral(" AND Tore >= ?");
        par << minTore;
    }
    where += QStringLiteral(" AND Einsatz >= ?");
    par << minEinsatz;
    if (!o.bedingung.isEmpty()) where += QStringLiteral(" AND ") + o.bedingung;
    db::Query q({eTemp()},
                QStringLiteral("SELECT * FROM ETEMP WHERE ") + where + QStringLiteral(" ORDER BY ") + o.folge,
                par);
    q.open();
    QVector<Zeile> out;
    for (q.first(); !q.eof(); q.next()) {
        Zeile z;
        z.spieler = q.asString(QStringLiteral("Spieler"));
        z.verein = q.asString(QStringLiteral("Verein"));
        z.tore = q.asInt(QStringLiteral("Tore"));
        z.einsatz = q.asInt(QStringLiteral("Einsatz"));
        z.kader = q.asInt(QStringLiteral("Kader"));
        z.eingew = q.asInt(QStringLiteral("Eingew"));
        z.ausgew = q.asInt(QStringLiteral("Ausgew"));
        z.gelb = q.asInt(QStringLiteral("Gelb"));
        z.gr = q.asInt(QStringLiteral("GR"));
        z.rot = q.asInt(QStringLiteral("Rot"));
        z.zeit = q.asInt(QStringLiteral("Zeit"));
        z.minGesp = q.asInt(QStringLiteral("MinGesp"));
        z.minSchnitt = q.asDouble(QStringLiteral("MinSchnitt"));
        z.toreEinsatz = q.asDouble(QStringLiteral("ToreEinsatz"));
        z.minutenTore = q.asDouble(QStringLiteral("MinutenTore"));
        z.vorarbeit = q.asInt(QStringLiteral("Vorarbeit"));
        z.punkte = q.asInt(QStringLiteral("Punkte"));
        out.append(z);
    }
    return out;
}

QStringList Texte(const Zeile& z) {
    auto n = [](int v) { return QString::number(v); };
    return {z.spieler,
            z.verein,
            n(z.tore),
            n(z.einsatz),
            n(z.kader),
            n(z.eingew),
            n(z.ausgew),
            n(z.minGesp),
            quotient(z.minSchnitt),
            n(z.gelb),
            n(z.gr),
            n(z.rot),
            n(z.zeit),
            quotient(z.toreEinsatz),
            quotient(z.minutenTore),
            n(z.vorarbeit),
            n(z.punkte)};
}

QStringList MinimumEintraege(int groesster) {
    QStringList out{QStringLiteral("1")};
    for (int i = 2; i <= groesster; ++i)
        out << QString::number(i);
    return out;
}

void TmpEinsatzSchreiben(const QVector<QStringList>& zeilen) {
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("TmpEinsatz");
    def.fields = {
        {QStringLiteral("Zaehler"), FT::AutoInc},        {QStringLiteral("Spieler"), FT::String, 50},
        {QStringLiteral("Verein"), FT::String, 30},      {QStringLiteral("Tore"), FT::String, 4},
        {QStringLiteral("Einsatz"), FT::String, 4},      {QStringLiteral("Kader"), FT::String, 4},
        {QStringLiteral("Eingew"), FT::String, 4},       {QStringLiteral("Ausgew"), FT::String, 4},
        {QStringLiteral("MinGesp"), FT::String, 6},      {QStringLiteral("MinSchnitt"), FT::String, 10},
        {QStringLiteral("Gelb"), FT::String, 4},         {QStringLiteral("GelbRot"), FT::String, 4},
        {QStringLiteral("Rot"), FT::String, 4},          {QStringLiteral("Zeit"), FT::String, 4},
        {QStringLiteral("ToreEinsatz"), FT::String, 10}, {QStringLiteral("MinutenTore"), FT::String, 10},
        {QStringLiteral("Vorarbeit"), FT::String, 4},    {QStringLiteral("Punkte"), FT::String, 4}};
    db::createTable(TempVerz, def);
    const db::TableRef t{TempVerz, QStringLiteral("TmpEinsatz")};
    db::Transaction tr({t});
    for (const QStringList& z : zeilen) {
        QVariantList v;
        for (int i = 0; i < kSpalten; ++i)
            v << z.value(i);
        db::execSql(
            {t},
            QStringLiteral("INSERT INTO TmpEinsatz (Spieler, Verein, Tore, Einsatz, Kader, Eingew, Ausgew, "
                           "MinGesp, MinSchnitt, Gelb, GelbRot, Rot, Zeit, ToreEinsatz, MinutenTore, "
                           "Vorarbeit, Punkte) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            v);
    }
    tr.commit();
}

void Drucken(const QVector<QStringList>& zeilen, const DruckAngaben& a, QObject* owner) {
    {
        ui::Hourglass busy;
        TmpEinsatzSchreiben(zeilen);
    }
    const Liste& l = ListeNr(a.liste);
    report::Report r(owner);
    r.setReportName(BerichteVerz + QStringLiteral("ZT6_TmpEinsatz.RPT"));
    r.setEngineFolder(CRVerz);
    r.table(0).setPath(TempVerz);
    r.table(0).setName(QStringLiteral("TMPEINSATZ.DB"));
    r.setWindowTitle(QStringLiteral("Spielerstatistik"));
    r.setPrintSetupButton();
    r.setWindowMaximized();
    r.discardSavedData();
    r.setFormulaNumber(QStringLiteral("Auswahl"), l.gruppe);
    r.setFormulaNumber(QStringLiteral("Sortierung"), l.nr);
    r.setFormulaNumber(QStringLiteral("Farbe"), 1);
    r.setFormulaText(QStringLiteral("Staffel"), a.staffel);
    r.setFormulaText(QStringLiteral("Verein"), a.verein);
    r.execute();
}

void TempLoeschen() {
    tabelleLoeschen(kETemp);
    tabelleLoeschen(QStringLiteral("TMPEINSATZ.DB"));
}

} // namespace rangliste
