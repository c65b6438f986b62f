/*
 * Turns the games of a cup into a printout: flat text rows are built first, then written to a
 * temporary table, then a report template is run over that table. DruckZeilen works in memory
 * only, TempSchreiben puts its rows on disk and PErgebnisseDrucken reads them from there, so a
 * print needs the calls in that order. The table in TempVerz is the only link between the last
 * two. Title, cup name and season do not travel with the rows but are handed to the report as
 * formulas.
 */
#include "cup/model/cup_print.h"

#include "core/print_open.h"
#include "core/globals.h"
#include "platform/db/new_rows.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/prompt.h"

#include <QDate>

namespace pokal {

namespace {
const QString kTemp = QStringLiteral("Temp.DB");
const QString kVorlage = QStringLiteral("ZT6_PErgebnisse.RPT");
} // namespace

QString RundenDatumText(double tag) {
    return tag > 0 ? db::Table::dateOf(tag).toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QVector<DruckZeile> DruckZeilen(const Spiele& spiele, const QVector<Runden>& runden, bool mitErgebnis) {
    // Entry 0 of `runden` is a placeholder, so five entries mean rounds 1 to 4. An empty vector
    // gives -1, and the range test below then fails for every game.
    const int rundenZahl = int(runden.size()) - 1;
    QVector<DruckZeile> zeilen;
    zeilen.reserve(spiele.anzahl());
    for (const PokalSpiel& g : spiele) {
        DruckZeile z;
        z.Runde = g.Runde;
        z.SpNr = QString::number(g.SpielNr);
        // A game whose round is not in the list still gets its row, with date, name and bye text
        // left empty; without the test the index would run past the vector.
        if (g.Runde >= 1 && g.Runde <= rundenZahl) {
            z.RundenDatum = RundenDatumText(runden[g.Runde].Datum);
            z.RundenBez = runden[g.Runde].Name;
            z.Spielfrei = runden[g.Runde].Spielfrei;
        }
        // Six characters keep day and month with both dots: "12.08.2024" becomes "12.08.". An
        // empty date stays empty.
        z.SpielDatum = g.Datum.left(6);
        z.Zeit = g.Zeit;
        z.Heim = g.Heim;
        z.Ausw = g.Ausw;
        if (mitErgebnis) {
            z.ToreHeim = g.ToreHeim;
            z.ToreAusw = g.ToreAusw;
            z.Zusatz = g.Zusatz;
        }
        zeilen.append(z);
    }
    return zeilen;
}

void TempLoeschen() {
    if (db::tableExists(TempVerz, kTemp)) db::deleteTable(TempVerz, kTemp);
}

void TempSchreiben(const QVector<DruckZeile>& zeilen) {
    // The old table goes first, so rows of an earlier print cannot mix with the new ones.
    TempLoeschen();
    using FT = db::FieldType;
    // The field names here must match the names used for the rows below, and both must match what
    // the report template reads.
    db::TableDef def;
    def.name = QStringLiteral("Temp");
    def.fields = {{QStringLiteral("Runde"), FT::Integer, 0},       {QStringLiteral("SpNr"), FT::String, 10},
                  {QStringLiteral("RundenDatum"), FT::String, 10}, {QStringLiteral("SpielDatum"), FT::String, 10},
                  {QStringLiteral("Zeit"), FT::String, 6},         {QStringLiteral("Heim"), FT::String, 30},
                  {QStringLiteral("Ausw"), FT::String, 30},        {QStringLiteral("ToreHeim"), FT::String, 5},
                  {QStringLiteral("ToreAusw"), FT::String, 5},     {QStringLiteral("Zusatz"), FT::String, 5},
                  {QStringLiteral("RundenBez"), FT::String, 30},   {QStringLiteral("Spielfrei"), FT::Memo, 0},
                  {QStringLiteral("SpAnzeige"), FT::Integer, 0}};
    db::NewRows t;
    for (const DruckZeile& z : zeilen) {
        t.append();
        t.setInt(QStringLiteral("Runde"), z.Runde);
        t.setString(QStringLiteral("SpNr"), z.SpNr);
        t.setString(QStringLiteral("RundenDatum"), z.RundenDatum);
        t.setString(QStringLiteral("SpielDatum"), z.SpielDatum);
        t.setString(QStringLiteral("Zeit"), z.Zeit);
        t.setString(QStringLiteral("Heim"), z.Heim);
        t.setString(QStringLiteral("Ausw"), z.Ausw);
        t.setString(QStringLiteral("ToreHeim"), z.ToreHeim);
        t.setString(QStringLiteral("ToreAusw"), z.ToreAusw);
        t.setString(QStringLiteral("Zusatz"), z.Zusatz);
        t.setString(QStringLiteral("RundenBez"), z.RundenBez);
        t.setString(QStringLiteral("Spielfrei"), z.Spielfrei);
        t.setInt(QStringLiteral("SpAnzeige"), z.Spielfrei.isEmpty() ? 0 : 1);
    }
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, t.rows());
}

bool PErgebnisseDrucken(const ui::Asker& fragen, const QString& titel, QObject* owner) {
    report::Report r(owner);
    if (!druck::Oeffnen(fragen, r, kVorlage, QStringLiteral("Pokal-Ergebnisse"),
                        {QStringLiteral("Die Berichtdatei 'ZT6_PErgebnisse.RPT' wurde nicht gefunden !"),
                         QStringLiteral("Pokal-Ergebnisse drucken")}))
        return false;
    // Without this the report could show data saved inside the template instead of the rows just
    // written.
    r.discardSavedData();
    r.setGroupTreeButton();
    // Points the template's first table at Temp.DB in TempVerz, so the location stored in the
    // template does not matter.
    r.table(0).setPath(TempVerz);
    r.table(0).setName(kTemp);
    // Cup name and season come from the globals, so the cup being printed must still be the
    // current one when this runs.
    r.setFormulaText(QStringLiteral("Pokalname"), AktStaffelname);
    r.setFormulaText(QStringLiteral("Titel"), titel);
    r.setFormulaText(QStringLiteral("Spielzeit"), QStringLiteral("Spielzeit ") + AktSpielzeit);
    r.execute();
    return true;
}

} // namespace pokal
