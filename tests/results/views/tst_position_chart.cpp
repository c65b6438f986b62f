// The table-position chart: the place table from stored standings, the charts of one or two
// clubs, saving, copying and printing the picture, and the text module's chart that inserts
// itself into the open text-module document.
#include "core/competition/loaded_competition.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/report/printing.h"
#include "platform/ui/colors.h"
#include "platform/ui/text_insert.h"
#include "platform/widgets/colour_combo.h"
#include "results/views/position_chart_logic.h"
#include "results/views/position_chart_window.h"
#include "results/views/text_chart_window.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// Four clubs, six match days, scores on days 1 to 3 and only "X" rulings on day 4; standings
// computed to day 4.
int liga() {
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    b.roundRobin().playUpTo(3);
    const int plan = b.build();
    db::execSql(
        {{SpielplanVerz, "Spielplan"}},
        "UPDATE Spielplan SET ToreV1 = -7, ToreV2 = 0, ToreV1Wert = -7, GToreV2Wert = -7, ToreV2Wert = 0, "
        "GToreV1Wert = 0, PktV1 = 3, PktV2 = 0, ErgText = 'X : 0' WHERE PlanID = ? AND Spieltag = 4",
        {plan});
    TabelleBerechnen(plan, 1, 4);
    return plan;
}

int platz(int plan, int verein, int tag) {
    db::Query q({{SpielplanVerz, "Tabellen"}},
                "SELECT Platz FROM Tabellen WHERE PlanID = ? AND Verein = ? AND Spieltag = ?",
                {plan, verein, tag});
    q.open();
    return q.isEmpty() ? -1 : q.asInt("Platz");
}

QList<qreal> werte(const QBarSet* s) {
    QList<qreal> r;
    for (int i = 0; i < s->count(); ++i)
        r << s->at(i);
    return r;
}

class FakePrint : public report::PrintDialogs {
public:
    explicit FakePrint(QString pdf) : m_pdf(std::move(pdf)) { report::setPrintDialogs(this); }
    ~FakePrint() override { report::setPrintDialogs(nullptr); }
    bool pageSetup(QPrinter&, QWidget*) override { return true; }
    bool print(QPrinter& printer, int, int, QWidget*) override {
        orientation = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        return true;
    }
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

private:
    QString m_pdf;
};

class FakeText : public ui::TextInsertTarget {
public:
    FakeText() { ui::setTextInsertTarget(this); }
    ~FakeText() override { ui::setTextInsertTarget(nullptr); }
    void insertPicture(const QImage& picture) override { pictures << picture; }
    void insertText(const QString& text) override { texts << text; }
    QList<QImage> pictures;
    QStringList texts;
};

} // namespace

class TestEntwick : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts().setAcceptPlainMessages(false); }

    // Places up to the last match day with a goal count: the "X" day 4 is not charted.
    void platztabelle() {
        TempProgramFolder folder;
        const int plan = liga();
        QCOMPARE(entwick::LetzterErgebnisSpieltag(plan), 3);
        const QVector<QVector<int>> t = entwick::Platztabelle(plan, 4, 6, 3);
        QCOMPARE(t.size(), 5);
        for (int v = 1; v <= 4; ++v) {
            QCOMPARE(t[v].size(), 7);
            for (int d = 1; d <= 3; ++d)
                QCOMPARE(t[v][d], platz(plan, v, d));
            QVERIFY(platz(plan, v, 4) > 0);
            QCOMPARE(t[v][4], 0);
            QCOMPARE(t[v][6], 0);
        }
        // A league without standings: every place 0.
        const int leer = LeagueBuilder(3).name("Leer").roundRobin().build();
        QCOMPARE(entwick::LetzterErgebnisSpieltag(leer), 0);
        const QVector<QVector<int>> u = entwick::Platztabelle(leer, 3, 6, 0);
        for (int v = 1; v <= 3; ++v)
            QCOMPARE(u[v], QVector<int>(7, 0));
    }

    void zweiVereine() {
        TempProgramFolder folder;
        const int plan = liga();
        testsupport::loadLeague(plan);
        TErgTabEntwick w;
        testsupport::showWindow(&w);
        QCOMPARE(w.windowTitle(), QString("Tabellenentwicklung"));
        QCOMPARE(w.cmbVereine1->currentText(), QString("Adler"));
        QCOMPARE(w.cmbVereine2->currentText(), QString("Borussia"));
        QCOMPARE(w.cmbVon->currentText(), QString("1"));
        QCOMPARE(w.cmbBis->currentText(), QString("6"));
        QCOMPARE(w.chartBalken->title(), QString("Tabellenentwicklung Adler / Borussia"));
        QCOMPARE(werte(w.balken1), QList<qreal>({qreal(platz(plan, 1, 1)), qreal(platz(plan, 1, 2)),
                                                 qreal(platz(plan, 1, 3)), 0, 0, 0}));
        QCOMPARE(w.linie1->count(), 3);
        QCOMPARE(w.linie2->count(), 3);
        QCOMPARE(w.linie2->at(2), QPointF(3, platz(plan, 2, 3)));

        // Without club 2: its bars, line, legend entries and name go.
        w.chkVerein2->setChecked(false);
        QCOMPARE(w.chartBalken->title(), QString("Tabellenentwicklung Adler"));
        QCOMPARE(w.chartLinie->title(), QString("Tabellenentwicklung Adler"));
        QCOMPARE(w.balken2->count(), 0);
        QCOMPARE(w.linie2->count(), 0);
        QVERIFY(!w.chartBalken->legend()->markers().at(1)->isVisible());
        QVERIFY(!w.chartLinie->legend()->markers(w.linie2).first()->isVisible());
        w.chkVerein2->setChecked(true);
        QVERIFY(w.chartBalken->legend()->markers().at(1)->isVisible());

        // The same club twice draws both on the same places.
        w.cmbVereine2->setCurrentIndex(0);
        w.cmbVereine2Click();
        QCOMPARE(werte(w.balken2), werte(w.balken1));
        QCOMPARE(w.chartBalken->title(), QString("Tabellenentwicklung Adler / Adler"));

        // A typed title stands until the chart is drawn again; "keine Überschrift" empties it.
        w.edTitel->setText("Meine Grafik");
        QCOMPARE(w.chartLinie->title(), QString("Meine Grafik"));
        testsupport::click(w.btnKeineUeberschrift);
        QCOMPARE(w.chartBalken->title(), QString());
        w.optLinie->setChecked(true);
        QVERIFY(w.viewLinie->isVisible() && !w.viewBalken->isVisible());
        // With room for it (a window of screen size) the chart takes the size "Größe" gives.
        w.resize(1024, 740);
        QCoreApplication::processEvents();
        w.sbGroesse->setValue(80);
        QCOMPARE(w.viewLinie->size(), QSize(80 * 673 / 100, 80 * 433 / 100));
        w.optHintergrund->setChecked(true);
        QVERIFY(w.cmbHintergrund->isEnabled() && !w.cmbStart->isEnabled());
        QCOMPARE(w.chartLinie->backgroundBrush().color(), QColor(Qt::white));
    }

    void speichernKopierenDrucken() {
        TempProgramFolder folder;
        testsupport::loadLeague(liga());
        TErgTabEntwick w;
        testsupport::showWindow(&w);
        const QString bmp = folder.path() + "grafik.bmp", png = folder.path() + "linie.png";
        testsupport::chooser().answerFile(bmp, 0);
        testsupport::click(w.btnBildSpeichern);
        const ui::FileRequest r = testsupport::chooser().requests().last();
        QCOMPARE(r.caption, QString("Grafik speichern unter"));
        QCOMPARE(r.folder, ProgVerz);
        QCOMPARE(r.defaultSuffix, QString("bmp"));
        QCOMPARE(r.filters.size(), 3);
        QImage gespeichert(bmp);
        QCOMPARE(gespeichert.size(), QSize(673, 433));
        QVERIFY(QApplication::clipboard()->image().isNull()); // emptied afterwards
        // The line chart as PNG while it is shown.
        w.optLinie->setChecked(true);
        testsupport::chooser().answerFile(png, 2);
        testsupport::click(w.btnBildSpeichern);
        QImage linie(png);
        QCOMPARE(linie.size(), QSize(673, 433));
        QVERIFY(linie != gespeichert);
        // Cancelled: nothing written.
        testsupport::chooser().answerCancel();
        testsupport::click(w.btnBildSpeichern);

        prompts().expect("Die Grafik wurde in die Zwischenablage kopiert !", ui::Ok);
        testsupport::click(w.btnKopieren);
        QCOMPARE(prompts().last().caption, QString("Grafik kopieren"));
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(673, 433));

        const QString pdf = folder.path() + "grafik.pdf";
        FakePrint druck(pdf);
        testsupport::click(w.btnDruckenQuer);
        QCOMPARE(druck.orientation, QPageLayout::Landscape);
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }

    void textmodul() {
        TempProgramFolder folder;
        const int plan = liga();
        // The text module's plan need not be the loaded league.
        testsupport::loadLeague(LeagueBuilder(3).name("Andere").roundRobin().build());
        BerichtPlanID = plan;
        FakeText text;
        {
            TTextEntwick w;
            testsupport::showWindow(&w);
            QCOMPARE(w.cmbVereine1->count(), 4);
            QCOMPARE(w.cmbBis->currentText(), QString("6"));
            QCOMPARE(w.linie1->count(), 3);
            QCOMPARE(w.cmbStart->colorValue(), ui::clGray);
            testsupport::click(w.btnTextGrafik);
            QVERIFY(!w.isVisible());
        }
        QCOMPARE(text.pictures.size(), 1);
        QCOMPARE(text.pictures.first().size(), QSize(673, 433));
        QCOMPARE(text.texts, QStringList({"\n\r\n\r"}));
        QCOMPARE(QApplication::clipboard()->text(), QString("\n\r\n\r"));

        // A plan number without a plan: empty charts, nothing fails.
        BerichtPlanID = 999;
        TTextEntwick leer;
        QCOMPARE(leer.cmbVereine1->count(), 0);
        QCOMPARE(leer.linie1->count(), 0);
    }
};

ZELTRA_TEST_MAIN(TestEntwick)
#include "tst_position_chart.moc"
