// Goal-time statistics: bucketing by minute and interval with own goals, extra time and goals
// without minute, the window's charts for each interval and selection, styling, copy, save as
// BMP and JPEG, the print form, and the hand-off to the goal list.
#include "core/globals.h"
#include "core/value_combo.h"
#include "matchreports/goalstats/goal_list_logic.h"
#include "matchreports/goalstats/goal_list_window.h"
#include "matchreports/goalstats/goalstats_logic.h"
#include "matchreports/goalstats/goalstats_window.h"
#include "platform/report/preview.h"
#include "platform/report/printing.h"
#include "platform/text/file_names.h"
#include "platform/ui/colors.h"
#include "platform/widgets/colour_combo.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/groups.h"
#include "tests/support/controls.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/radio_groups.h"
#include "tests/support/rankings_fixture.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QValueAxis>

using namespace torstat;

namespace {

// The values of minutes 1 to 90 of a series, "m:v" for each minute with goals.
QString reihe(const Zaehlung& z, int auswahl, bool gegen, int intervall) {
    // Minutes without goals are left out, which keeps the expected texts short. A goal counted in
    // the wrong minute still shows up as an extra or a missing pair.
    QStringList out;
    for (int m = 1; m <= 90; ++m)
        if (z.wert(auswahl, gegen, intervall, m) > 0)
            out << QStringLiteral("%1:%2").arg(m).arg(z.wert(auswahl, gegen, intervall, m));
    return out.join(QLatin1Char(' '));
}

// The bars of a chart, "m:v" for each minute with a bar.
QString balken(TorGrafik& g) {
    // Reads what the chart holds and not the count behind it, but in the form of reihe(), so the
    // same expected texts fit both.
    QStringList out;
    for (int m = 1; m <= 90; ++m)
        if (g.wert(m) > 0) out << QStringLiteral("%1:%2").arg(m).arg(g.wert(m));
    return out.join(QLatin1Char(' '));
}

// Minutes from..to all with value v.
QString spanne(int von, int bis, int v) {
    // spanne(1, 3, 2) gives "1:2 2:2 3:2". An interval's count stands at each of its minutes, so
    // one interval is one such run. A v of 0 would never match, because the readers above skip
    // zeros.
    QStringList out;
    for (int m = von; m <= bis; ++m)
        out << QStringLiteral("%1:%2").arg(m).arg(v);
    return out.join(QLatin1Char(' '));
}

// The parts must be given in ascending minutes, since the result is compared as one text.
QString und(const QStringList& teile) {
    return teile.join(QLatin1Char(' '));
}

// Counts pixels whose red, green and blue each lie within 20 of the colour. An exact match would
// miss pixels changed by smoothing or by JPEG compression.
int pixelNahe(const QImage& bild, const QColor& c) {
    const QImage img = bild.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (qAbs(p.red() - c.red()) < 20 && qAbs(p.green() - c.green()) < 20 &&
                qAbs(p.blue() - c.blue()) < 20)
                ++n;
        }
    return n;
}

// Allows 30 per channel, wider than pixelNahe(), because a gradient sampled a few pixels inside
// the edge has already moved a little from its end colour.
bool nahe(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) < 30 && qAbs(a.green() - b.green()) < 30 && qAbs(a.blue() - b.blue()) < 30;
}

// The window on the league of the fixture with TSV Adler chosen.
struct Fenster {
    // The order of the members matters: they are initialised from top to bottom, so the folder
    // exists before the league is built in it. They are destroyed in reverse, so the window goes
    // before its folder.
    testsupport::TempProgramFolder pf;
    int liga = testsupport::goalLeague();
    std::unique_ptr<TTorStatStart> w;
    Fenster() {
        // The league is loaded before the window is created, so that the window opens on it. Size
        // and show() come before the club is chosen, so the charts have a real size when pictures
        // are taken.
        testsupport::loadLeague(liga);
        w = std::make_unique<TTorStatStart>();
        w->resize(1000, 700);
        w->show();
        testsupport::chooseEntry(w->cmbVereine, QStringLiteral("TSV Adler"));
    }
};

} // namespace

// Tests that need the window create a Fenster of their own. The count, the lists and the case
// without a league set up only the program folder and what they read.
class TestTorstatistik : public QObject {
    Q_OBJECT
private slots:
    // Every goal counts (two in minute 16), minute 93 and 120 count as 90, minute 0 nowhere, the
    // opponent's own goal (44) for Adler, Adler's own goal (60) against it; minute 15 and 16 fall
    // into different 15-minute bars. The fixture is built once: the cases only read it.
    void zaehlen() {
        testsupport::TempProgramFolder pf;
        const Zaehlung z = TorMinutenZaehlen(testsupport::goalLeague(), 1);
        struct Fall {
            const char* name;
            int auswahl;
            bool gegen;
            int intervall;
            QString erwartet;
        };
        // The cases follow from the goals in the first three rows. With intervals of 10, minutes
        // 15, 16 and 16 fall into 11-20 and give 3, while 44 and 50 give 2 in 41-50. With 45, the
        // goals against in 60 and 90 give 2 in 46-90.
        const Fall faelle[] = {
            {"gesamt, Minute", 0, false, 1, "1:1 15:1 16:2 44:1 50:1 90:1"},
            {"gesamt, Gegentore", 0, true, 1, "30:1 60:1 90:1"},
            {"heim", 1, false, 1, "15:1 16:2 44:1 50:1"},
            {"heim, Gegentore", 1, true, 1, "90:1"},
            {"auswärts", 2, false, 1, "1:1 90:1"},
            {"auswärts, Gegentore", 2, true, 1, "30:1 60:1"},
            {"5", 0, false, 5,
             und({spanne(1, 5, 1), spanne(11, 15, 1), spanne(16, 20, 2), spanne(41, 45, 1), spanne(46, 50, 1),
                  spanne(86, 90, 1)})},
            {"10", 0, false, 10,
             und({spanne(1, 10, 1), spanne(11, 20, 3), spanne(41, 50, 2), spanne(81, 90, 1)})},
            {"15 heim", 1, false, 15,
             und({spanne(1, 15, 1), spanne(16, 30, 2), spanne(31, 45, 1), spanne(46, 60, 1)})},
            {"30 auswärts", 2, false, 30, und({spanne(1, 30, 1), spanne(61, 90, 1)})},
            {"30 auswärts, Gegentore", 2, true, 30, und({spanne(1, 60, 1)})},
            {"45 Gegentore", 0, true, 45, und({spanne(1, 45, 1), spanne(46, 90, 2)})},
        };
        // The case name is put before both texts, so a failed comparison says which case it was.
        // The first failure ends the test.
        for (const Fall& f : faelle)
            QCOMPARE(f.name + QStringLiteral(": ") + reihe(z, f.auswahl, f.gegen, f.intervall),
                     f.name + QStringLiteral(": ") + f.erwartet);
    }

    // The seasons are expected with the newest first.
    void listen() {
        testsupport::TempProgramFolder pf;
        testsupport::goalLeague();
        QCOMPARE(planlisten::Spielzeiten(planlisten::Plaene::NurLigen),
                 (QStringList{"2026/2027", "2025/2026"}));
        QCOMPARE(planlisten::Staffeln(QStringLiteral("2025/2026"), true).first().text,
                 QStringLiteral("Altliga"));
        // Each selection takes twelve columns, six intervals for goals and six for goals against:
        // selection 0 fills 1 to 12, selection 1 starts at 13 and selection 2 ends at 36. Column 0
        // is left for the minute.
        QCOMPARE(Zaehlung::spalte(0, false, 1), 1);
        QCOMPARE(Zaehlung::spalte(0, true, 45), 12);
        QCOMPARE(Zaehlung::spalte(1, false, 1), 13);
        QCOMPARE(Zaehlung::spalte(2, true, 45), 36);
    }

    // Walks through the lists as a user would. Each choice has to redraw both charts at once, and
    // each step starts from the state the one before it left.
    void fensterGrafiken() {
        Fenster f;
        TTorStatStart& w = *f.w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Torstatistik"));
        QCOMPARE(w.cmbStaffel->currentText(), QStringLiteral("Kreisliga A"));
        // The window keeps this global in step with the league list. The goal list opened from
        // here shows it as its heading.
        QCOMPARE(AktStaffelname, QStringLiteral("Kreisliga A"));
        QCOMPARE(w.cmbMinutenabstand->currentText(), QStringLiteral("15"));
        QCOMPARE(w.cmbVerlaufAusricht->currentText(), QStringLiteral("zentriert"));
        // 15-minute intervals of all games, one scale for both charts.
        QCOMPARE(balken(w.ChHeim()), und({spanne(1, 30, 2), spanne(31, 60, 1), spanne(76, 90, 1)}));
        // The goals against in 30, 60 and 90 each close a 15-minute interval: 16-30, 46-60 and
        // 76-90.
        QCOMPARE(balken(w.ChAusw()), und({spanne(16, 30, 1), spanne(46, 60, 1), spanne(76, 90, 1)}));
        QCOMPARE(w.ChHeim().werteAchse()->max(), 2.0);
        // The highest bar of the goals against is only 1, but its axis also ends at 2, so bars of
        // the same height mean the same count in both charts.
        QCOMPARE(w.ChAusw().werteAchse()->max(), 2.0);
        QCOMPARE(w.ChHeim().minutenAchse()->tickInterval(), 15.0);
        QCOMPARE(w.ChHeim().chart()->title(), QStringLiteral("Tore"));
        QCOMPARE(w.ChAusw().chart()->title(), QStringLiteral("Gegentore"));
        QCOMPARE(w.ChHeim().balken()->color(), ui::color(ui::clLime));
        QCOMPARE(w.ChAusw().balken()->borderColor(), ui::color(ui::clMaroon));
        // The working grid holds every series.
        QCOMPARE(w.G->cell(0, 90), QStringLiteral("90"));
        // Cells are addressed by column and then row, and the row is the minute itself. Row 16
        // holds the two goals of that minute.
        QCOMPARE(w.G->cell(Zaehlung::spalte(0, false, 1), 16), QStringLiteral("2"));
        // Minute 31 had no goal itself. It shows 1 because the goal against in minute 60 belongs
        // to the interval 31-60.
        QCOMPARE(w.G->cell(Zaehlung::spalte(2, true, 30), 31), QStringLiteral("1"));

        testsupport::chooseEntry(w.cmbMinutenabstand, QStringLiteral("1"));
        QCOMPARE(balken(w.ChHeim()), QStringLiteral("1:1 15:1 16:2 44:1 50:1 90:1"));
        QCOMPARE(w.ChHeim().minutenAchse()->tickInterval(), 1.0);
        QCOMPARE(w.ChAusw().minutenAchse()->tickInterval(), 1.0);
        testsupport::saveLook(QStringLiteral("torstatistik_minuten"), &w);

        testsupport::chooseEntry(w.cmbMinutenabstand, QStringLiteral("30"));
        // Entry 2 is the away games. The interval of 30 chosen just before must survive this
        // change.
        testsupport::chooseItem(w.chkAuswahl, 2);
        QCOMPARE(balken(w.ChHeim()), und({spanne(1, 30, 1), spanne(61, 90, 1)}));
        // Minutes 30 and 60 fall into two neighbouring intervals with one goal each, which read as
        // one run from 1 to 60.
        QCOMPARE(balken(w.ChAusw()), spanne(1, 60, 1));
        // The scale follows the data down as well: it was 2 for all games and is 1 here.
        QCOMPARE(w.ChHeim().werteAchse()->max(), 1.0);

        // Another league: its first club chosen and the charts drawn for it.
        testsupport::chooseEntry(w.cmbSpielzeit, QStringLiteral("2025/2026"));
        // Choosing a season refills the league list, and that in turn refills the clubs. Nothing
        // else is clicked here.
        QCOMPARE(w.cmbStaffel->currentText(), QStringLiteral("Altliga"));
        QCOMPARE(w.cmbVereine->currentText(), QStringLiteral("SG West"));
        // A club without goals must clear the bars of the club shown before.
        QCOMPARE(balken(w.ChHeim()), QString());
        QCOMPARE(balken(w.ChAusw()), QString());
        QCOMPARE(AktStaffelname, QStringLiteral("Altliga"));
    }

    void styling() {
        Fenster f;
        TTorStatStart& w = *f.w;
        QChart* c = w.ChHeim().chart();
        // The centred direction is drawn as a radial gradient, the other directions tested below
        // as linear ones. The start colour is its first stop and the end colour its last.
        QCOMPARE(c->backgroundBrush().gradient()->type(), QGradient::RadialGradient);
        QCOMPARE(c->backgroundBrush().gradient()->stops().first().second, ui::color(ui::clYellow));
        QCOMPARE(c->backgroundBrush().gradient()->stops().last().second, ui::color(ui::clOlive));
        // The colour lists name the colours the charts are drawn in.
        QCOMPARE(w.clrVerlaufStart->currentText(), QStringLiteral("Gelb"));
        QCOMPARE(w.clrVerlaufEnde->currentText(), QStringLiteral("Olivgrün"));
        QCOMPARE(w.clrVerlaufStart->selectedColor(), ui::color(ui::clYellow));
        QCOMPARE(w.clrVerlaufEnde->selectedColor(), ui::color(ui::clOlive));
        // The list for the plain colour is only usable while the plain background is chosen. The
        // switch further down turns this round.
        QVERIFY(!w.clrHintergrund->isEnabled());

        // "Start" and "Ende" set the colours they name, on both charts.
        testsupport::chooseEntry(w.clrVerlaufStart, QStringLiteral("Rot"));
        testsupport::chooseEntry(w.clrVerlaufEnde, QStringLiteral("Blau"));
        testsupport::chooseEntry(w.cmbVerlaufAusricht, QStringLiteral("links -> rechts"));
        for (TorGrafik* g : {&w.ChHeim(), &w.ChAusw()}) {
            const QGradient* gr = g->chart()->backgroundBrush().gradient();
            QCOMPARE(gr->type(), QGradient::LinearGradient);
            QCOMPARE(gr->stops().first().second, ui::color(ui::clRed));
            QCOMPARE(gr->stops().last().second, ui::color(ui::clBlue));
        }
        // bild(false) is the picture of the goals and bild(true) that of the goals against. The
        // samples lie at half height close to the left and right edge, where the gradient is
        // nearly at its end colours.
        const QImage b = w.bild(false);
        QVERIFY(nahe(b.pixelColor(3, b.height() / 2), Qt::red));
        QVERIFY(nahe(b.pixelColor(b.width() - 4, b.height() / 2), Qt::blue));
        testsupport::chooseEntry(w.cmbVerlaufAusricht, QStringLiteral("oben -> unten"));
        // The same check turned by a quarter, with samples near the top and the bottom edge.
        const QImage o = w.bild(true);
        QVERIFY(nahe(o.pixelColor(o.width() / 2, 2), Qt::red));
        QVERIFY(nahe(o.pixelColor(o.width() / 2, o.height() - 3), Qt::blue));

        // Plain background.
        w.chkHintergrund->click();
        // The plain background locks the gradient's controls, since their values have no effect
        // while it is shown.
        QVERIFY(w.clrHintergrund->isEnabled());
        QVERIFY(!w.clrVerlaufStart->isEnabled());
        QVERIFY(!w.cmbVerlaufAusricht->isEnabled());
        w.clrHintergrund->setColorValue(ui::clAqua);
        // A brush of one colour has no gradient, so gradient() returns a null pointer.
        QCOMPARE(w.ChAusw().chart()->backgroundBrush().gradient(), nullptr);
        QCOMPARE(w.ChAusw().chart()->backgroundBrush().color(), ui::color(ui::clAqua));
        w.chkVerlauf->click();
        QVERIFY(w.ChAusw().chart()->backgroundBrush().gradient());

        // Depth: each track bar deepens its own chart; the side faces grow.
        const QColor seite = ui::color(ui::clLime).darker(150);
        // Both counts are taken before the track bars move and at the same window size, because
        // the number of pixels can only be compared between pictures of equal size. The side faces
        // are looked for in the bars' colour darkened by 150.
        const int vorher = pixelNahe(w.bild(false), seite);
        const int gegenVorher = pixelNahe(w.bild(true), ui::color(ui::clRed).darker(150));
        // TB2 belongs to the goals and TB1 to the goals against. The second chart still has its
        // starting depth of 30 after this step.
        w.TB2->setValue(90);
        QCOMPARE(w.ChHeim().tiefe(), 90);
        QCOMPARE(w.ChAusw().tiefe(), 30);
        // The margin of 200 pixels keeps small drawing differences from passing as a deeper bar.
        QVERIFY(pixelNahe(w.bild(false), seite) > vorher + 200);
        w.TB1->setValue(5);
        QCOMPARE(w.ChAusw().tiefe(), 5);
        QVERIFY(pixelNahe(w.bild(true), ui::color(ui::clRed).darker(150)) < gegenVorher);
        testsupport::saveLook(QStringLiteral("torstatistik"), &w);
        w.resize(w.minimumSize());
        testsupport::saveLook(QStringLiteral("torstatistik_klein"), &w);
    }

    void kopierenUndSpeichern() {
        Fenster f;
        TTorStatStart& w = *f.w;
        // Taken before copying, since the copied and the saved picture must have exactly the size
        // of the chart on the screen.
        const QSize groesse = w.ChHeim().view()->size();
        // Only copying reports success in a message. It is registered before the click, and the
        // count at the end shows that saving and cancelling said nothing.
        testsupport::prompts().expect(QStringLiteral("Die Grafik wurde in die Zwischenablage kopiert !"),
                                      ui::Ok);
        w.btnTorGrafikKopieren->click();
        QCOMPARE(testsupport::prompts().last().caption, QStringLiteral("Grafik kopieren"));
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Information);
        QCOMPARE(QApplication::clipboard()->image().size(), groesse);

        // Saving writes the picture itself and leaves the clipboard alone.
        QApplication::clipboard()->setText(QStringLiteral("vom Benutzer"));
        QTemporaryDir dir;
        // The second value is the position in the list of filters: 0 for bitmap and 1 for JPEG.
        // The answers are set one at a time, each just before the click that uses it.
        testsupport::chooser().answerFile(dir.filePath("tore.bmp"), 0);
        w.btnTorGrafikSpeichern->click();
        testsupport::chooser().answerFile(dir.filePath("gegentore.jpg"), 1);
        w.btnGegenTorGrafikSpeichern->click();
        // A cancelled dialog must end the save without a message.
        testsupport::chooser().answerCancel();
        w.btnTorGrafikSpeichern->click();
        const ui::FileRequest r = testsupport::chooser().requests().first();
        QCOMPARE(r.caption, QStringLiteral("Grafik speichern unter"));
        QCOMPARE(r.folder, ProgVerz);
        QCOMPARE(r.filters, (QStringList{"Bitmap-Dateien (*.bmp)", "JPEG-Dateien (*.jpg)"}));
        QCOMPARE(r.defaultSuffix, QStringLiteral("BMP"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("vom Benutzer"));
        // Looks at the written file itself: a picture saved in another format under this name
        // would not be reported as "bmp".
        QImageReader bmp(dir.filePath("tore.bmp"));
        QCOMPARE(bmp.format(), QByteArray("bmp"));
        QCOMPARE(bmp.read().size(), groesse);
        QImageReader jpg(dir.filePath("gegentore.jpg"));
        QCOMPARE(jpg.format(), QByteArray("jpeg"));
        const QImage gegen = jpg.read();
        QCOMPARE(gegen.size(), w.ChAusw().view()->size());
        // The picture is the chart: red bars in it.
        QVERIFY(pixelNahe(gegen, Qt::red) > 20);
        QCOMPARE(testsupport::prompts().count(), 1);
    }

    void drucken() {
        Fenster f;
        TTorStatStart& w = *f.w;
        testsupport::chooseItem(w.chkAuswahl, 2);
        report::Document doc;
        // Registered before the click, because the preview is open only while the handler runs.
        // The document is copied out so that it can be examined afterwards.
        testsupport::runner().onOpen("TTorStatQRep", [&](QDialog* d) {
            auto* p = qobject_cast<report::TReportPreview*>(d);
            QVERIFY(p);
            doc = p->document();
        });
        w.btnDruck->click();
        QCOMPARE(doc.pageCount(), 1);
        const QStringList texte = doc.pages[0].texts();
        // The whole list is compared, so the texts, their order and the absence of others are
        // checked. "Auswärtsspiele" comes from the selection made above.
        QCOMPARE(texte, (QStringList{"Torstatistik", "TSV Adler", "Kreisliga A - Spielzeit: 2026/2027",
                                     "Auswärtsspiele", "Tore", "Gegentore"}));
        int bilder = 0;
        for (const report::RenderItem& i : doc.pages[0].items)
            if (i.kind == report::RenderItem::Picture) {
                ++bilder;
                QVERIFY(!i.image.isNull());
                // The frame of 514 by 230 pixels at 96 per inch is about 136.0 by 60.9 mm. A
                // picture that keeps its proportions fills the frame in one direction only, so one
                // matching side is enough.
                QVERIFY(qAbs(i.rect.width() - 514 * 25.4 / 96) < 0.01 ||
                        qAbs(i.rect.height() - 230 * 25.4 / 96) < 0.01);
            }
        QCOMPARE(bilder, 2);
        // The pictures were only lent to the form.
        QVERIFY(!text::exists(TempVerz, QStringLiteral("H.BMP")));
        QVERIFY(!text::exists(TempVerz, QStringLiteral("A.BMP")));
        QVERIFY(!text::exists(ProgVerz, QStringLiteral("H.BMP")));
        testsupport::saveLook(QStringLiteral("torstatistik_druck"), doc);
    }

    // Two neighbouring intervals with the same count print as two blocks: in the printed
    // picture every second interval's bars take a darker shade of the bars' colour; minutes of
    // one interval, and of the per-minute view, keep one colour.
    void nachbarnGetrenntGedruckt_data() {
        QTest::addColumn<QString>("intervall");
        QTest::addColumn<int>("minuteA");
        QTest::addColumn<int>("minuteB");
        QTest::addColumn<bool>("verschieden");
        // Both intervals hold 2 goals, so without a change of shade they would print as one block
        // of 30 minutes.
        QTest::newRow("15: 1-15 und 16-30") << "15" << 8 << 23 << true;
        QTest::newRow("15: in 1-15") << "15" << 2 << 14 << false;
        // These are the first and the third interval. The shade alternates, so they look alike
        // although their bars are 2 and 1 high.
        QTest::newRow("15: 1-15 und 31-45") << "15" << 8 << 38 << false;
        QTest::newRow("5: 11-15 und 16-20") << "5" << 13 << 18 << true;
        // With one minute per interval the shades would alternate from bar to bar, so that view is
        // expected in a single colour.
        QTest::newRow("1: 15 und 16") << "1" << 15 << 16 << false;
    }
    void nachbarnGetrenntGedruckt() {
        QFETCH(QString, intervall);
        QFETCH(int, minuteA);
        QFETCH(int, minuteB);
        QFETCH(bool, verschieden);
        Fenster f;
        TTorStatStart& w = *f.w;
        testsupport::chooseEntry(w.cmbMinutenabstand, intervall);
        // Both minutes need a bar, or the samples below would hit the background.
        QVERIFY(w.ChHeim().wert(minuteA) > 0 && w.ChHeim().wert(minuteB) > 0);
        report::Document doc;
        testsupport::runner().onOpen(
            "TTorStatQRep", [&](QDialog* d) { doc = qobject_cast<report::TReportPreview*>(d)->document(); });
        w.btnDruck->click();
        testsupport::saveLook(QStringLiteral("torstatistik_intervalle_") + intervall, doc);
        QImage tore;
        // Takes the first picture on the page, which is the chart of the goals. value(0) gives an
        // empty page if there is none, so the check after the loop fails instead of the access
        // itself.
        for (const report::RenderItem& i : doc.pages.value(0).items)
            if (i.kind == report::RenderItem::Picture && tore.isNull()) tore = i.image;
        QVERIFY(!tore.isNull());
        // The printed picture has the size of the view, so a pixel position in the view can be
        // used in the picture without scaling.
        QCOMPARE(tore.size(), w.ChHeim().view()->size());
        // The middle of a minute's bar, half way up the lower bar of the two.
        QChart* c = w.ChHeim().chart();
        // For minutes 8 and 38 with bars of 2 and 1 this is 0.5, a height that lies inside both
        // bars.
        const double hoehe = std::min(w.ChHeim().wert(minuteA), w.ChHeim().wert(minuteB)) / 2.0;
        // Goes from chart values to a place in the chart, then to the scene and then to the view's
        // pixels. Each step is needed, because the chart's own coordinates are not those of the
        // picture.
        auto farbe = [&](int minute) {
            const QPointF szene = c->mapToScene(c->mapToPosition(QPointF(minute, hoehe)));
            return tore.pixelColor(w.ChHeim().view()->mapFromScene(szene));
        };
        const QColor a = farbe(minuteA), b = farbe(minuteB);
        const QColor lime = ui::color(ui::clLime);
        // Each sample must be one of the two permitted shades. Otherwise a sample beside the bar
        // could pass as "different" in the comparison below.
        QVERIFY2(nahe(a, lime) || nahe(a, lime.darker(150)), qPrintable(a.name()));
        QVERIFY2(nahe(b, lime) || nahe(b, lime.darker(150)), qPrintable(b.name()));
        // The samples must be alike exactly when no difference is expected. darker(150) divides
        // the brightness by 1.5, which for a bright colour is well beyond the tolerance of 30.
        QVERIFY2(nahe(a, b) != verschieden, qPrintable(a.name() + " / " + b.name()));
    }

    // Without any league the lists stay empty and disabled and both charts are empty.
    void ohneLiga() {
        testsupport::TempProgramFolder pf;
        // The folder is used without building a league, and the window has to open on that without
        // a choice in its lists.
        TTorStatStart w;
        QCOMPARE(w.cmbSpielzeit->count(), 0);
        QVERIFY(!w.cmbSpielzeit->isEnabled());
        QCOMPARE(w.cmbStaffel->count(), 0);
        QVERIFY(!w.cmbVereine->isEnabled());
        QCOMPARE(balken(w.ChHeim()), QString());
        QCOMPARE(balken(w.ChAusw()), QString());
    }

    void toreAnzeigen() {
        Fenster f;
        TTorStatStart& w = *f.w;
        QString verein, staffel;
        int zeilen = 0;
        // The values are copied out inside the handler, because the dialog is not at hand after
        // the click returns. The heading row is taken off the count.
        testsupport::runner().onOpen("TTorStatTore", [&](QDialog* d) {
            auto* t = qobject_cast<TTorStatTore*>(d);
            QVERIFY(t);
            verein = t->lblVerein->text();
            staffel = t->lblStaffel->text();
            zeilen = t->G->rowCount() - 1;
        });
        w.btnToreAnzeigen->click();
        QCOMPARE(verein, QStringLiteral("TSV Adler"));
        QCOMPARE(staffel, QStringLiteral("Kreisliga A"));
        // The statistics also count 7 goals for the club, but not the same ones: the list has
        // minute 0 and the own goal in 60, and lacks 44 and 50.
        QCOMPARE(zeilen, 7);
        // The hand-over still holds the values after the dialog has closed, so it can be checked
        // here against the league, club number and season chosen in the window.
        QCOMPARE(torliste::uebergabe().planId, f.liga);
        QCOMPARE(torliste::uebergabe().staffNr, QStringLiteral("1"));
        QCOMPARE(torliste::uebergabe().spielzeit, QStringLiteral("2026/2027"));
    }
};

// Q_OBJECT in a source file needs the generated moc file included after the class, as in the line
// below.
ZELTRA_TEST_MAIN(TestTorstatistik)

#include "tst_goalstats.moc"
