/*
 * Prints a list of games by way of a table on disk: the rows go into a fresh Temp.DB in TempVerz,
 * the report template is pointed at that table, and the report runs. SonstigeDrucken opens the
 * template first and fills the table after that has succeeded, so a missing template leaves an
 * earlier Temp.DB alone.
 */
#include "cup/other/other_matches_print.h"

#include "core/globals.h"
#include "core/print_open.h"
#include "cup/other/other_matches_logic.h"
#include "platform/db/new_rows.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/cursor.h"
#include "platform/ui/prompt.h"

namespace sonstige {

namespace {
const QString kTemp = QStringLiteral("Temp.DB");
const QString kVorlage = QStringLiteral("ZT6_SSonstige.RPT");
} // namespace

void TempLoeschen() {
    if (db::tableExists(TempVerz, kTemp)) db::deleteTable(TempVerz, kTemp);
}

void TempFuellen(const QList<QStringList>& zeilen) {
    TempLoeschen();
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("Temp");
    def.fields = {{QStringLiteral("Spielart"), FT::String, 30}, {QStringLiteral("Datum"), FT::String, 10},
                  {QStringLiteral("Zeit"), FT::String, 6},      {QStringLiteral("Heim"), FT::String, 30},
                  {QStringLiteral("Ausw"), FT::String, 30},     {QStringLiteral("Erg"), FT::String, 10},
                  {QStringLiteral("Hz"), FT::String, 10},       {QStringLiteral("Zusatz"), FT::String, 10}};
    db::NewRows t;
    // Pairs a table field with the grid column that feeds it, so Heim takes column 3. The names
    // must match those in def.
    const QList<QPair<QString, int>> felder{
        {QStringLiteral("Spielart"), ColSpielart}, {QStringLiteral("Datum"), ColDatum},
        {QStringLiteral("Zeit"), ColZeit},         {QStringLiteral("Heim"), ColHeim},
        {QStringLiteral("Ausw"), ColAusw},         {QStringLiteral("Erg"), ColTore},
        {QStringLiteral("Hz"), ColHalbzeit},       {QStringLiteral("Zusatz"), ColZusatz}};
    for (const QStringList& z : zeilen) {
        t.append();
        // z.value gives an empty text when a row is shorter than the column number, where
        // z[spalte] would be out of range.
        for (const auto& [feld, spalte] : felder)
            t.setString(feld, z.value(spalte));
    }
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, t.rows());
}

bool SonstigeDrucken(const ui::Asker& fragen, const QList<QStringList>& zeilen, const QString& termin,
                     QObject* owner) {
    report::Report r(owner);
    if (!druck::Oeffnen(fragen, r, kVorlage, QStringLiteral("Sonstige Spiele"),
                        {QStringLiteral("Die Berichtdatei 'ZT6_SSonstige.RPT' wurde nicht gefunden !"),
                         QStringLiteral("Sonstige Spiele")}))
        return false;
    {
        // The block ends the life of this object before the report runs, so the busy cursor covers
        // the filling and the set-up.
        ui::Hourglass busy;
        TempFuellen(zeilen);
        r.discardSavedData();
        r.setSearchButton();
        r.table(0).setPath(TempVerz);
        r.table(0).setName(kTemp);
        r.setFormulaText(QStringLiteral("Termin"), termin);
    }
    r.execute();
    return true;
}

} // namespace sonstige
