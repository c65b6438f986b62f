// A list report of 600 rows and five columns: rendering, and rendering with the PDF export; and a
// report of 100 rows whose detail holds a column of texts that wrap, each pushing those below.
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/engine.h"
#include "tests/support/program_folder.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Folder, file and field names here must agree with the table that Fixture creates; a field
// renamed in one place only would no longer be found by the other.
const char* kTemplate = R"J({
  "tables": [{"alias": "Liste", "folder": "Temp", "file": "Liste.DB"}],
  "sort": ["{Liste.Nr}"],
  "formulas": {"Titel": "'Liste'"},
  "sections": {
    "pageHeader": {"name": "kopf", "height": 12, "objects": [
      {"type": "field", "expr": "{@Titel}", "w": 120, "h": 8, "font": {"size": 14, "bold": true}},
      {"type": "line", "y": 10, "w": 180}]},
    "detail": {"name": "zeile", "height": 4.5, "objects": [
      {"type": "field", "expr": "{Liste.Nr}", "w": 12, "align": "right"},
      {"type": "field", "expr": "{Liste.Name}", "x": 15, "w": 55},
      {"type": "field", "expr": "{Liste.Verein}", "x": 72, "w": 55},
      {"type": "field", "expr": "{Liste.Datum}", "x": 130, "w": 22},
      {"type": "field", "expr": "{Liste.Tore}", "x": 155, "w": 20, "align": "right",
       "colorFormula": "If {Liste.Tore} > 10 Then crRed"}]},
    "pageFooter": {"name": "fuss", "height": 6, "objects": [
      {"type": "field", "expr": "'Seite ' + ToText(PageNumber) + ' von ' + ToText(TotalPageCount)", "w": 180, "align": "center"}]}
  }})J";

// The folder is the first member, so it exists before the constructor body writes the table into
// it and is destroyed after the template and the request.
struct Fixture {
    testsupport::TempProgramFolder folder{testsupport::TempProgramFolder::FoldersOnly};
    report::Template tpl;
    report::Request request;

    Fixture() {
        const QString temp = folder.path() + "Temp/";
        db::TableDef def{"Liste",
                         {{"Nr", db::FieldType::Integer, 0},
                          {"Name", db::FieldType::String, 40},
                          {"Verein", db::FieldType::String, 40},
                          {"Datum", db::FieldType::Date, 0},
                          {"Tore", db::FieldType::Integer, 0}},
                         {}};
        db::createTable(temp, def);
        db::Table t(temp, "Liste");
        t.open();
        // The values repeat in cycles: 24 different clubs, 200 dates and 0 to 16 goals. Goals of
        // 11 to 16 meet the template's colour formula, so both outcomes of its condition occur.
        for (int i = 1; i <= 600; ++i) {
            t.append();
            t.setInt("Nr", i);
            t.setString("Name", QString("Spieler Müller %1").arg(i));
            t.setString("Verein", QString("SV Grün-Weiß %1").arg(i % 24));
            t.setDate("Datum", QDate(2025, 8, 1).addDays(i % 200));
            t.setInt("Tore", i % 17);
            t.post();
        }
        // Closed before the first rendering opens the same table through the template.
        t.close();
        tpl = report::parseTemplate(kTemplate, "ZT6_LISTE.RPT");
    }
};

// Built on the first call and shared by all benchmarks here. Each benchmark fetches it before its
// loop, so filling the 600 rows is never part of a measured pass.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_Render600Rows(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const report::Document d = report::render(f.tpl, f.request);
        benchmark::DoNotOptimize(d.pages.size());
    }
}
BENCHMARK(BM_Render600Rows)->Unit(benchmark::kMillisecond);

void BM_Render600RowsToPdf(benchmark::State& state) {
    Fixture& f = fixture();
    QTemporaryDir dir;
    for (auto _ : state) {
        const report::Document d = report::render(f.tpl, f.request);
        // Each pass writes to the same path. Rendering is timed as well, so the cost of the export
        // is the difference from BM_Render600Rows.
        report::exportPdf(d, dir.filePath("liste.pdf"));
    }
}
BENCHMARK(BM_Render600RowsToPdf)->Unit(benchmark::kMillisecond);

// `n` fields one below the other, each of a text that wraps onto three lines.
report::Template stackedTemplate(int n) {
    // Field k starts at y = 5k and the section is 5n high: four fields stand at 0, 5, 10 and 15 in
    // a height of 20. A text that grows beyond its 5 units therefore moves the fields below it.
    QString objects;
    for (int k = 0; k < n; ++k)
        objects +=
            QString(
                R"J(%1{"type": "field", "expr": "{Liste.Name} & ' ' & {Liste.Verein} & ' ' & {Liste.Name}", "y": %2, "w": 30, "canGrow": true})J")
                .arg(k ? "," : "")
                .arg(k * 5);
    // The selection keeps 100 of the fixture's 600 rows, so the row count stays fixed while the
    // number of stacked fields varies.
    const QString json = QString(R"J({"tables": [{"alias": "Liste", "folder": "Temp", "file": "Liste.DB"}],
      "selection": "{Liste.Nr} <= 100",
      "sections": {"detail": {"name": "zeile", "height": %1, "objects": [%2]}}})J")
                             .arg(n * 5)
                             .arg(objects);
    return report::parseTemplate(json.toUtf8(), "ZT6_STAPEL.RPT");
}

void BM_RenderStackedGrowingFields(benchmark::State& state) {
    Fixture& f = fixture();
    const report::Template tpl = stackedTemplate(int(state.range(0)));
    for (auto _ : state) {
        const report::Document d = report::render(tpl, f.request);
        benchmark::DoNotOptimize(d.pages.size());
    }
}
// The arguments are the fields per row. Comparing the four times shows how the cost of pushing
// fields down grows with the length of the stack.
BENCHMARK(BM_RenderStackedGrowingFields)->Arg(4)->Arg(8)->Arg(12)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A platform already set in the environment is kept; only an unset or empty one becomes
    // "offscreen". This has to happen before QGuiApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
