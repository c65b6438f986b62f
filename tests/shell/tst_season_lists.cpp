// Every window that lists seasons takes them by one rule: a plan without kind counts as a cup
// round, the plan of other matches is never listed, and only the windows that list the plans
// without a season under an empty entry show one.
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/ui/prompt.h"
#include "results/entry/entry_window.h"
#include "results/entry/service_window.h"
#include "schedule/clashes_window.h"
#include "schedule/editor/editor_window.h"
#include "schedule/exchange/export_window.h"
#include "schedule/wizard/edit_league_dialog.h"
#include "shell/load_competition_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QTableWidget>

#include <functional>

namespace {

void plan(const QString& name, const QString& saison, const QString& typ) {
    db::execSql(
        {{SpielplanVerz, QStringLiteral("PlanID")}},
        QStringLiteral("INSERT INTO PlanID (Bezeichnung, Spielzeit, PlanTyp, StaffelTyp, Archiv) "
                       "VALUES (?, ?, ?, '0', 0)"),
        {name, saison.isEmpty() ? QVariant() : QVariant(saison), typ.isEmpty() ? QVariant() : QVariant(typ)});
}

// A league of the newest season (loaded), a cup, a plan without kind, the plan of other matches
// without a season and one with a season, and a cup without a season.
void plaeneAnlegen() {
    testsupport::LeagueBuilder(4)
        .name(QStringLiteral("Kreisliga A"))
        .season(QStringLiteral("2026/2027"))
        .roundRobin()
        .build();
    plan(QStringLiteral("Kreispokal"), QStringLiteral("2025/2026"), QStringLiteral("P"));
    plan(QStringLiteral("Altplan"), QStringLiteral("2024/2025"), QString());
    plan(QStringLiteral("sonstige Spiele"), QString(), QStringLiteral("F"));
    plan(QStringLiteral("Testspiele"), QStringLiteral("2023/2024"), QStringLiteral("F"));
    plan(QStringLiteral("Hallenpokal"), QString(), QStringLiteral("P"));
}

QStringList texte(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

using Fenster = std::function<QStringList()>;

template <class W> QStringList saisonenVon(QComboBox* W::*box) {
    W w;
    testsupport::showWindow(&w);
    return texte(w.*box);
}

QStringList ladenSaisonen(QChar modus) {
    LadeModus = modus;
    TFrmStaffelLaden w;
    testsupport::showWindow(&w);
    return texte(w.ComboBox1);
}

} // namespace

Q_DECLARE_METATYPE(Fenster)

class TestSeasonLists : public QObject {
    Q_OBJECT
private slots:
    void saisonen_data() {
        QTest::addColumn<Fenster>("fenster");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList mitPokalen{"2026/2027", "2025/2026", "2024/2025"};
        QTest::newRow("results entry")
            << Fenster([] { return saisonenVon(&TStartErgTab::cmbSaison); }) << mitPokalen;
        QTest::newRow("schedule editor")
            << Fenster([] { return saisonenVon(&TPBStart::cmbSaison); }) << mitPokalen;
        QTest::newRow("edit league") << Fenster([] {
            BearbeitAuswahl a;
            TfrmErstellenBearbeiten d(&a);
            return texte(d.cmbSpielzeit);
        }) << mitPokalen;
        QTest::newRow("results service")
            << Fenster([] { return saisonenVon(&TEDienst::SaisonCombo); }) << mitPokalen;
        QTest::newRow("clashes, pitches") << Fenster([] {
            testsupport::prompts().answer(ui::Ok); // no game with a pitch
            return saisonenVon(&TTerminStart::cmbSaison);
        }) << mitPokalen;
        QTest::newRow("clashes, clubs") << Fenster([] {
            testsupport::prompts().answer(ui::Ok); // no game with a pitch
            return saisonenVon(&TTerminStart::SaisonCombo);
        }) << mitPokalen;
        QTest::newRow("export") << Fenster([] { return saisonenVon(&TFrmExport::cmbSaison); })
                                << mitPokalen + QStringList{""};
        QTest::newRow("load a league")
            << Fenster([] { return ladenSaisonen(QLatin1Char('S')); }) << QStringList{"2026/2027"};
        QTest::newRow("load a cup") << Fenster([] { return ladenSaisonen(QLatin1Char('P')); })
                                    << QStringList{"2025/2026", "2024/2025", ""};
    }
    void saisonen() {
        QFETCH(Fenster, fenster);
        QFETCH(QStringList, erwartet);
        testsupport::TempProgramFolder pf;
        plaeneAnlegen();
        QCOMPARE(fenster(), erwartet);
    }

    // Loading treats a plan without kind as a cup round, so the cup list offers it.
    void pokalLadenZeigtPlanOhneArt() {
        testsupport::TempProgramFolder pf;
        plaeneAnlegen();
        LadeModus = QLatin1Char('P');
        TFrmStaffelLaden w;
        testsupport::showWindow(&w);
        testsupport::chooseEntry(w.ComboBox1, QStringLiteral("2024/2025"));
        QCOMPARE(w.G->rowCount(), 1);
        QCOMPARE(w.G->item(0, 0)->text(), QStringLiteral("Altplan"));
    }
};

ZELTRA_TEST_MAIN(TestSeasonLists)
#include "tst_season_lists.moc"
