// The prints of the logic and print modules show nothing themselves: a missing template goes to
// the asker their caller hands them, with the print's own words, and nothing is printed.
#include "core/globals.h"
#include "cup/editor/editor_logic.h"
#include "cup/model/cup_print.h"
#include "cup/other/other_matches_print.h"
#include "cup/results/results_logic.h"
#include "matchreports/rankings/rankings_logic.h"
#include "matchreports/registration/registration_logic.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"
#include "publishing/invitations/invitations_print.h"
#include "results/entry/service_logic.h"
#include "results/views/cross_table_logic.h"
#include "schedule/clashes_logic.h"
#include "schedule/fixtureprint_logic.h"
#include "tests/support/cup_builder.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <functional>

namespace {
// Runs one print of the league `plan` with the asker.
using Druck = std::function<void(const ui::Asker& fragen, int plan)>;

// Lays out a small cup for the two rows that go through the cup logic. They call it inside their
// lambdas because a _data function runs before the test body, which is where the program folder
// the cup belongs to is created.
void pokalAnlegen() {
    testsupport::CupBuilder(4).rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).build();
}
} // namespace

// Lets a std::function travel in a test table: addColumn and QFETCH pass it through QVariant. The
// macro has to stand at global scope, after the alias and ahead of the first use of the column.
Q_DECLARE_METATYPE(Druck)

class TestPrintsAskCaller : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a print with the message it owes its caller. Filling the table runs none of
    // the prints; the lambdas are stored and called later by the test body, once its folder and
    // league exist.
    void missingTemplateGoesToTheCaller_data() {
        QTest::addColumn<Druck>("drucken");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        // Each row fills %1 with its own template name, so a print that looks for the wrong file
        // fails on the text.
        const QString fehlt = QStringLiteral("Die Berichtdatei '%1' wurde nicht gefunden !");
        const QString ueblich = QStringLiteral("Berichtdatei nicht gefunden");
        QTest::newRow("cross table")
            << Druck([](const ui::Asker& f, int plan) { matrix::Drucken(f, matrix::Ergebnisse, plan, "Liga", nullptr); })
            << fehlt.arg("ZT6_Matrix.RPT") << ueblich;
        QTest::newRow("referee cross table")
            << Druck([](const ui::Asker& f, int plan) { matrix::Drucken(f, matrix::Schiri, plan, "Liga", nullptr); })
            << fehlt.arg("ZT6_SchiriMatrix.RPT") << ueblich;
        QTest::newRow("results service")
            << Druck([](const ui::Asker& f, int) { dienst::drucken(f, {}, false, "01.08.2026", "31.08.2026", nullptr); })
            << fehlt.arg("ZT6_EDienst.RPT") << ueblich;
        // Options left unset keep their defaults; the plan number is enough to get as far as the
        // template check.
        QTest::newRow("fixture print") << Druck([](const ui::Asker& f, int plan) {
            spielplandruck::Optionen o;
            o.planId = plan;
            spielplandruck::Drucken(f, o);
        }) << fehlt.arg("ZT6_Spielplan.RPT") << ueblich;
        QTest::newRow("clashes")
            << Druck([](const ui::Asker& f, int) { terminabgleich::drucken(f, {}, terminabgleich::Druck{}, nullptr); })
            << fehlt.arg("ZT6_SpVerein.RPT") << ueblich;
        QTest::newRow("registration list") << Druck([](const ui::Asker& f, int plan) {
            meldeliste::MeldelisteDrucken(f, "Verein 1", "2026/2027", "Liga", plan, 1);
        }) << fehlt.arg("ZT6_MeldeListe.RPT") << ueblich;
        QTest::newRow("rankings")
            << Druck([](const ui::Asker& f, int) { rangliste::Drucken(f, {}, rangliste::DruckAngaben{}, nullptr); })
            << fehlt.arg("ZT6_TmpEinsatz.RPT") << ueblich;
        // Calls the print directly with no cup laid out, so the missing template has to be
        // reported without one.
        QTest::newRow("cup results print")
            << Druck([](const ui::Asker& f, int) { pokal::PErgebnisseDrucken(f, "Ergebnisse"); })
            << fehlt.arg("ZT6_PErgebnisse.RPT") << "Pokal-Ergebnisse drucken";
        // Same template and words as the row above, but reached through the results logic, which
        // is opened on a cup first.
        QTest::newRow("cup results") << Druck([](const ui::Asker& f, int) {
            pokalAnlegen();
            pokal::ErgebnisLogik l;
            l.Oeffnen();
            l.Drucken(f);
        }) << fehlt.arg("ZT6_PErgebnisse.RPT") << "Pokal-Ergebnisse drucken";
        // The editor's Drucken takes no asker; it uses the one given by setFragen, which is
        // therefore set before the editor is opened.
        QTest::newRow("cup editor") << Druck([](const ui::Asker& f, int) {
            pokalAnlegen();
            pokal::EditorLogik e;
            e.setFragen(f);
            e.Oeffnen();
            e.Drucken();
        }) << fehlt.arg("ZT6_PErgebnisse.RPT") << "Pokal-Ergebnisse drucken";
        QTest::newRow("other matches")
            << Druck([](const ui::Asker& f, int) { sonstige::SonstigeDrucken(f, {}, "vom 01.08.2026"); })
            << fehlt.arg("ZT6_SSonstige.RPT") << "Sonstige Spiele";
        QTest::newRow("invitations") << Druck([](const ui::Asker& f, int) {
            einladung::EinladungDrucken(f, einladung::Sammel, {}, {}, {}, {});
        }) << fehlt.arg("ZT6_Einladung.RPT") << "Einladung drucken";
    }
    void missingTemplateGoesToTheCaller() {
        QFETCH(Druck, drucken);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        // Comes first: the league is written into this folder, and its path then serves as a
        // report folder without templates.
        testsupport::TempProgramFolder pf;
        const int plan = testsupport::LeagueBuilder(4).name("Liga").season("2026/2027").roundRobin().build();
        BerichteVerz = pf.path(); // no templates here
        // Has to be in place before the print runs, so that a report request would be recorded
        // here.
        report::RecordingRunner rec;
        QList<ui::PromptRequest> gesagt;
        drucken(
            [&](const ui::PromptRequest& r) {
                gesagt << r;
                return ui::Ok;
            },
            plan);
        // A print that asked through the shared prompts instead of its argument would be counted
        // here.
        QCOMPARE(testsupport::prompts().count(), 0);
        // A failed QCOMPARE leaves the function, so first() below is not reached with an empty
        // list.
        QCOMPARE(gesagt.size(), 1);
        QCOMPARE(gesagt.first().text, text);
        QCOMPARE(gesagt.first().caption, caption);
        QCOMPARE(gesagt.first().icon, ui::Icon::Error);
        QVERIFY(rec.requests.isEmpty());
    }
};

ZELTRA_TEST_MAIN(TestPrintsAskCaller)

#include "tst_prints_ask_caller.moc"
