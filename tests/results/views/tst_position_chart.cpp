// The table-position chart: the place table from stored standings, the charts of one or two
// clubs, saving, copying and printing the picture, and the text module's chart that inserts
// itself into the open text-module document.
#include "core/competition/loaded_competition.h"
#include "core/competition/plan_lists.h"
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
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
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

// The texts the chart paints, and its axis labels as laid out: days below the plot area, places
// to its left, each in reading order (left to right, top to bottom) with its box in the view.
struct Achsen {
    QStringList texte;
    QStringList roh[2];
    QList<int> tage, plaetze;
    QList<QRectF> rechtecke[2];
    QRectF bild;
};

Achsen achsen(QChartView* v, QChart* c) {
    Achsen a;
    a.bild = QRectF(QPointF(0, 0), v->viewport()->size());
    const QRectF flaeche = c->mapRectToScene(c->plotArea());
    QList<std::pair<qreal, QGraphicsTextItem*>> unten, links;
    for (QGraphicsItem* item : v->scene()->items()) {
        if (!item->isVisible()) continue;
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item)) a.texte << t->text();
        auto* t = dynamic_cast<QGraphicsTextItem*>(item);
        if (!t) continue;
        a.texte << t->toPlainText();
        if (t->toPlainText().isEmpty() || t->toPlainText() == "Spieltag" || t->toPlainText() == "Platz")
            continue;
        // A day's label is centred on its day, a place's label stands left of the axis.
        const QRectF r = t->sceneBoundingRect();
        if (r.center().y() > flaeche.bottom() && r.center().y() < flaeche.bottom() + 60 &&
            r.center().x() > flaeche.left() - 3)
            unten.append({r.center().x(), t});
        else if (r.center().x() < flaeche.left() - 3 && r.center().x() > flaeche.left() - 60 &&
                 r.center().y() > flaeche.top() - 20 && r.center().y() < flaeche.bottom() + 20)
            links.append({r.center().y(), t});
    }
    std::sort(unten.begin(), unten.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::sort(links.begin(), links.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (int k = 0; k < 2; ++k) {
        for (const auto& [ort, t] : k == 0 ? unten : links) {
            const QString text = t->toPlainText();
            a.roh[k] << text;
            bool zahl = false;
            const int n = text.toInt(&zahl);
            if (zahl && QString::number(n) == text) (k == 0 ? a.tage : a.plaetze) << n;
            a.rechtecke[k] << v->mapFromScene(t->sceneBoundingRect()).boundingRect();
        }
    }
    return a;
}

} // namespace

class TestEntwick : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts().setAcceptPlainMessages(false); }

    // Places up to the last match day with a counted game: the day 4 of "X" rulings is charted
    // as the standings count it; the days after are not.
    void platztabelle() {
        TempProgramFolder folder;
        const int plan = liga();
        QCOMPARE(planlisten::LetzterGezaehlterSpieltag(plan), 4);
        const QVector<QVector<int>> t = entwick::Platztabelle(plan, 4, 6, 4);
        QCOMPARE(t.size(), 5);
        for (int v = 1; v <= 4; ++v) {
            QCOMPARE(t[v].size(), 7);
            for (int d = 1; d <= 4; ++d)
                QCOMPARE(t[v][d], platz(plan, v, d));
            QVERIFY(platz(plan, v, 4) > 0);
            QCOMPARE(t[v][5], 0);
            QCOMPARE(t[v][6], 0);
        }
        // A league without standings: every place 0.
        const int leer = LeagueBuilder(3).name("Leer").roundRobin().build();
        QCOMPARE(planlisten::LetzterGezaehlterSpieltag(leer), 0);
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
        // Bars grow with the rank: 4 clubs, so place p stands 5 - p high.
        QCOMPARE(werte(w.balken1),
                 QList<qreal>({qreal(5 - platz(plan, 1, 1)), qreal(5 - platz(plan, 1, 2)),
                               qreal(5 - platz(plan, 1, 3)), qreal(5 - platz(plan, 1, 4)), 0, 0}));
        QCOMPARE(w.linie1->count(), 4);
        QCOMPARE(w.linie2->count(), 4);
        QCOMPARE(w.linie2->at(2), QPointF(3, platz(plan, 2, 3)));

        // Without club 2: its bars, line, legend entries and name go.
        testsupport::tick(w.chkVerein2, false);
        QCOMPARE(w.chartBalken->title(), QString("Tabellenentwicklung Adler"));
        QCOMPARE(w.chartLinie->title(), QString("Tabellenentwicklung Adler"));
        QCOMPARE(w.balken2->count(), 0);
        QCOMPARE(w.linie2->count(), 0);
        QVERIFY(!w.chartBalken->legend()->markers().at(1)->isVisible());
        QVERIFY(!w.chartLinie->legend()->markers(w.linie2).first()->isVisible());
        testsupport::tick(w.chkVerein2);
        QVERIFY(w.chartBalken->legend()->markers().at(1)->isVisible());

        // The same club twice draws both on the same places.
        testsupport::chooseEntry(w.cmbVereine2, 0);
        QCOMPARE(werte(w.balken2), werte(w.balken1));
        QCOMPARE(w.chartBalken->title(), QString("Tabellenentwicklung Adler / Adler"));

        // A typed title stands until the chart is drawn again; "keine Überschrift" empties it.
        w.edTitel->setText("Meine Grafik");
        QCOMPARE(w.chartLinie->title(), QString("Meine Grafik"));
        testsupport::click(w.btnKeineUeberschrift);
        QCOMPARE(w.chartBalken->title(), QString());
        testsupport::tick(w.optLinie);
        QVERIFY(w.viewLinie->isVisible() && !w.viewBalken->isVisible());
        // With room for it (a window of screen size) the chart takes the size "Größe" gives.
        w.resize(1024, 740);
        QCoreApplication::processEvents();
        w.sbGroesse->setValue(80);
        QCOMPARE(w.viewLinie->size(), QSize(80 * 673 / 100, 80 * 433 / 100));
        testsupport::tick(w.optHintergrund);
        QVERIFY(w.cmbHintergrund->isEnabled() && !w.cmbStart->isEnabled());
        QCOMPARE(w.chartLinie->backgroundBrush().color(), QColor(Qt::white));
    }

    // The picture itself: on every day with a place the chosen club has a bar in its colour,
    // the leader's reaching the top of the plot and each shorter by one place, and the axis
    // reads the places with 1 at the top. Days without a place have none.
    void balkenImBild() {
        TempProgramFolder folder;
        const int plan = liga();
        testsupport::loadLeague(plan);
        int leader = 0;
        for (int v = 1; v <= 4; ++v)
            if (platz(plan, v, 3) == 1) leader = v;
        QVERIFY(leader > 0);
        TErgTabEntwick w;
        // With room for it (a window of screen size) the chart takes the size "Größe" gives.
        w.resize(1024, 740);
        testsupport::showWindow(&w);
        QCoreApplication::processEvents();
        // The user picks the leader with the arrow keys and leaves out club 2.
        w.cmbVereine1->setFocus();
        for (int i = 1; i < leader; ++i)
            QTest::keyClick(w.cmbVereine1, Qt::Key_Down);
        QCOMPARE(w.cmbVereine1->currentIndex(), leader - 1);
        testsupport::click(w.chkVerein2);
        QVERIFY(!w.chkVerein2->isChecked());

        const QImage bild = w.bild().convertToFormat(QImage::Format_RGB32);
        // The plot area in the picture's coordinates.
        const QRectF szene = w.chartBalken->mapRectToScene(w.chartBalken->plotArea());
        const QRect flaeche = w.viewBalken->mapFromScene(szene).boundingRect().translated(
            w.viewBalken->viewport()->mapTo(w.viewBalken, QPoint(0, 0)));
        QVERIFY(bild.rect().contains(flaeche));
        auto rot = [&](int x, int y) {
            const QColor c = QColor::fromRgb(bild.pixel(x, y));
            const int h = c.hsvHue();
            return c.hsvSaturation() > 90 && c.value() > 90 && (h <= 12 || h >= 348);
        };
        // The longest run of red pixels in a column of the day's slot.
        auto balken = [&](int tag) {
            const double breite = flaeche.width() / 6.0;
            int laengste = 0;
            for (int x = int(flaeche.left() + (tag - 1) * breite) + 2;
                 x < int(flaeche.left() + tag * breite) - 2; ++x) {
                int lauf = 0;
                for (int y = flaeche.top(); y <= flaeche.bottom(); ++y) {
                    lauf = rot(x, y) ? lauf + 1 : 0;
                    laengste = std::max(laengste, lauf);
                }
            }
            return laengste;
        };
        const double hoehe = flaeche.height();
        for (int tag = 1; tag <= 4; ++tag) {
            const int p = platz(plan, leader, tag);
            const double erwartet = hoehe * (5 - p) / 4.0;
            QVERIFY2(std::abs(balken(tag) - erwartet) <= 4,
                     qPrintable(QString("day %1, place %2: bar %3 px, expected %4 px")
                                    .arg(tag)
                                    .arg(p)
                                    .arg(balken(tag))
                                    .arg(erwartet)));
        }
        QCOMPARE(platz(plan, leader, 3), 1);
        QVERIFY(balken(3) >= hoehe - 4);
        for (int tag = 5; tag <= 6; ++tag)
            QCOMPARE(balken(tag), 0);

        auto* achse = qobject_cast<QCategoryAxis*>(w.chartBalken->axes(Qt::Vertical).value(0));
        QVERIFY(achse);
        QCOMPARE(achse->categoriesLabels(), QStringList({"4", "3", "2", "1"}));
        QCOMPARE(achse->endValue("1"), qreal(4));
        QCOMPARE(achse->endValue("4"), qreal(1));
        QCOMPARE(achse->titleText(), QString("Platz"));
        if (qEnvironmentVariableIsSet("ZELTRA_GRAB_DIR")) {
            const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/";
            w.resize(1024, 768);
            testsupport::click(w.chkVerein2);
            QApplication::processEvents();
            w.grab().save(dir + "position_chart_bars.png");
            testsupport::tick(w.optLinie);
            QApplication::processEvents();
            w.grab().save(dir + "position_chart_lines.png");
        }
    }

    // At the league sizes that occur, on a screen of 1024 x 768, in both windows and both
    // forms, at the size the window opens with and in the picture the print and the clipboard
    // take: every axis label is drawn whole, the first and the last day and place among them,
    // no two apart by more than five days or two places, and every one where it has room; the
    // title and the legend are whole too.
    void beschriftungGanz_data() {
        QTest::addColumn<int>("vereine");
        QTest::addColumn<bool>("textmodul");
        QTest::addColumn<bool>("linie");
        for (int n : {8, 16, 18, 20, 24})
            for (bool textmodul : {false, true})
                for (bool linie : {false, true})
                    QTest::addRow("%d Vereine, %s, %s", n, textmodul ? "Textmodul" : "Ergebnisse",
                                  linie ? "Linie" : "Balken")
                        << n << textmodul << linie;
    }
    void beschriftungGanz() {
        QFETCH(int, vereine);
        QFETCH(bool, textmodul);
        QFETCH(bool, linie);
        TempProgramFolder folder;
        const QString lang = "SG \"Blau & Weiß\" Öhringen 1921";
        QCOMPARE(lang.size(), 30);
        QStringList namen{lang};
        for (int i = 2; i <= vereine; ++i)
            namen << QString("Verein %1").arg(i);
        LeagueBuilder b(namen);
        const int tage = 2 * (vereine - 1);
        b.roundRobin().playUpTo(tage);
        const int plan = b.build();
        TabelleBerechnen(plan, 1, tage);
        testsupport::loadLeague(plan);
        BerichtPlanID = plan;
        std::unique_ptr<TErgTabEntwick> w(textmodul ? new TTextEntwick : new TErgTabEntwick);
        testsupport::showWindow(w.get());
        if (linie) testsupport::click(w->optLinie);
        // The chart lays itself out again once its labels are chosen.
        auto ruhen = [] {
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
        };
        ruhen();
        QCOMPARE(w->cmbBis->currentText(), QString::number(tage));
        QChartView* v = linie ? w->viewLinie : w->viewBalken;
        QChart* c = linie ? w->chartLinie : w->chartBalken;
        const QString tag = QString(QTest::currentDataTag()).replace(", ", "_").replace(' ', '_');
        if (qEnvironmentVariableIsSet("ZELTRA_GRAB_DIR"))
            w->grab().save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/position_chart_" + tag + ".png");

        // `dicht`: at least every fifth day and every second place.
        auto pruefen = [&](const char* wo, bool dicht) {
            const Achsen a = achsen(v, c);
            const QString alle = a.texte.join(" | ");
            const QString ort = QString("%1: %2").arg(wo, alle);
            if (dicht) {
                QVERIFY2(a.texte.contains("Tabellenentwicklung " + lang + " / Verein 2"), qPrintable(ort));
                QVERIFY2(a.texte.contains(lang), qPrintable(ort));
            }
            QVERIFY2(a.tage.value(0) == 1 && a.tage.value(a.tage.size() - 1) == tage,
                     qPrintable(ort + " / days " + a.roh[0].join(",")));
            QVERIFY2(a.plaetze.value(0) == 1 && a.plaetze.value(a.plaetze.size() - 1) == vereine,
                     qPrintable(ort + " / places " + a.roh[1].join(",")));
            for (int i = 1; i < a.tage.size(); ++i)
                QVERIFY2(a.tage[i] - a.tage[i - 1] >= 1 && (!dicht || a.tage[i] - a.tage[i - 1] <= 5),
                         qPrintable(ort + " / days " + a.roh[0].join(",")));
            for (int i = 1; i < a.plaetze.size(); ++i)
                QVERIFY2(a.plaetze[i] - a.plaetze[i - 1] >= 1 &&
                             (!dicht || a.plaetze[i] - a.plaetze[i - 1] <= 2),
                         qPrintable(ort + " / places " + a.roh[1].join(",")));
            // Each label a whole number of its own, none across another, none cut at the edge.
            for (int k = 0; k < 2; ++k) {
                QCOMPARE(a.roh[k].size(), (k == 0 ? a.tage : a.plaetze).size());
                for (int i = 1; i < a.rechtecke[k].size(); ++i)
                    QVERIFY2(!a.rechtecke[k][i].intersects(a.rechtecke[k][i - 1]),
                             qPrintable(ort + " / overlap " + a.roh[k].join(",")));
                for (const QRectF& r : std::as_const(a.rechtecke[k]))
                    QVERIFY2(a.bild.contains(r), qPrintable(ort + " / cut " + a.roh[k].join(",")));
            }
            // Eight clubs over 14 days leave room for every day and place.
            if (dicht && vereine == 8) {
                QCOMPARE(a.tage.size(), tage);
                QCOMPARE(a.plaetze.size(), vereine);
            }
        };
        pruefen("opened", true);
        if (QTest::currentTestFailed()) return;
        // What the window shows is what the picture holds.
        const QImage gezeigt = v->grab().toImage();
        if (v->size() == QSize(673, 433)) QCOMPARE(w->bild(), gezeigt);

        // The print and the clipboard take the picture at the size "Größe" gives, also from a
        // window that shows the chart smaller: laid out at that size, its labels are whole.
        w->resize(w->minimumSize());
        ruhen();
        QVERIFY(v->width() < 673);
        const QImage druck = w->bild();
        QCOMPARE(druck.size(), QSize(673, 433));
        w->resize(1008, 720);
        ruhen();
        QCOMPARE(v->size(), QSize(673, 433));
        pruefen("print size", true);
        if (qEnvironmentVariableIsSet("ZELTRA_GRAB_DIR")) {
            druck.save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/position_chart_print_" + tag + ".png");
            v->grab().save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/position_chart_shown_" + tag + ".png");
        }
        QCOMPARE(v->grab().toImage(), druck);
        // The least window shows the chart smaller, with fewer labels, each whole.
        w->resize(w->minimumSize());
        ruhen();
        pruefen("least window", false);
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
        testsupport::tick(w.optLinie);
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
            QCOMPARE(w.linie1->count(), 4);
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

ZELTRA_TEST_MAIN_SMALL_SCREEN(TestEntwick)
#include "tst_position_chart.moc"
