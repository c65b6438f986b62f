// The graphic match report window driven through its controls: tiles and marks on the picture,
// dragging, sides, colours, the background picture, the JPEG export and the print.
#include "core/globals.h"
#include "core/settings/settings.h"
#include "matchreports/graphic/graphic_window.h"
#include "matchreports/graphic/jpeg_file.h"
#include "matchreports/graphic/pitch.h"
#include "matchreports/register/report_register_window.h"
#include "matchreports/report/lineup_page.h"
#include "matchreports/report/report_window.h"
#include "platform/db/sql.h"
#include "platform/report/preview.h"
#include "platform/widgets/colour_combo.h"
#include "platform/widgets/grid.h"
#include "tests/support/cup_builder.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/master_data.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>

using bericht::Kachel;
using bericht::KachelMarke;
using testsupport::chooser;
using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {

struct Spiel {
    int plan = 0;
    QList<int> heimZeilen, gastZeilen; // Bericht.LfdNr
};

// Writes a row of match 1 and gives back its LfdNr. HeimAusw follows from staff: 1 is home, any
// other value away. Fields in mehr, such as cards, place or colours, are added to the common ones;
// those left out are not set.
int berichtZeile(int plan, int spieler, int staff, int stamm,
                 const QList<QPair<QString, QVariant>>& mehr = {}) {
    QList<QPair<QString, QVariant>> v{{"PlanID", plan},       {"SpielNr", 1},
                                      {"SpielerNr", spieler}, {"VereinStaff", staff},
                                      {"VereinStamm", stamm}, {"HeimAusw", staff == 1 ? "H" : "A"}};
    v += mehr;
    return testsupport::appendRow(SpielplanVerz, "Bericht", v);
}

// Match 1 of "Kreisliga A": TuS Altenberg - SV Berg on 01.08.2026, day 1. Home: Adler (placed,
// red tile, yellow card, three goals) and Berg (not placed, substituted off); away: Czech.
Spiel spiel() {
    testsupport::LeagueBuilder b(QStringList{"TuS Altenberg", "SV Berg", "FC Dorf", "VfL Eck"});
    // The second game, FC Dorf at home on day 2, has no report rows;
    // choosingASideStoresTheShownOne picks it from the match list and expects a picture without
    // tiles.
    b.result(1, 1, 2, "3:0").match(2, 3, 1);
    Spiel s;
    s.plan = b.build();
    const QList<int> st = b.masterNumbers();
    const int a = testsupport::registerPlayer(s.plan, 1, st[0], "Adler", "Jan");
    const int bb = testsupport::registerPlayer(s.plan, 1, st[0], "Berg", "Tom");
    const int c = testsupport::registerPlayer(s.plan, 2, st[1], "Czech", "Ole");
    // The one row with place and colours stored. The tests set it against Berg's row, which has
    // neither and shows what the window puts in by itself.
    s.heimZeilen << berichtZeile(s.plan, a, 1, st[0],
                                 {{"Gelb", true},
                                  {"Tore", 3},
                                  {"Links", 200},
                                  {"Oben", 100},
                                  {"Farbe", qint64(ui::clRed)},
                                  {"SchriftFarbe", qint64(ui::clYellow)}});
    s.heimZeilen << berichtZeile(s.plan, bb, 1, st[0], {{"Ausgewechselt", true}});
    s.gastZeilen << berichtZeile(s.plan, c, 2, st[1]);
    // The league is loaded and the two globals are set before a test builds its window, as the
    // window takes its match from BerichtPlanID and BerichtSpielNr.
    testsupport::loadLeague(s.plan);
    BerichtPlanID = s.plan;
    BerichtSpielNr = 1;
    return s;
}

// BerichtHGBild points at this file unless a test changes it. Without the file the window reports
// a missing background while opening, and a test that expects no prompt would fail.
void platzAnlegen() {
    QVERIFY(bericht::jpegSpeichern(bericht::platzBild(), ProgVerz + "Platz.JPG", 85));
}

// In the order Nr, Links, Oben, Farbe, SchriftFarbe: the tests use index 3 for the tile colour and
// mid(3) for both colours.
QList<int> gespeichert(int lfdNr) {
    db::Query q({{SpielplanVerz, "Bericht"}}, "SELECT * FROM Bericht WHERE LfdNr = ?", {lfdNr});
    q.open();
    return {q.asInt("Nr"), q.asInt("Links"), q.asInt("Oben"), q.asInt("Farbe"), q.asInt("SchriftFarbe")};
}

// pos counts from the top left corner of w itself, not of the picture. sendEvent handles the event
// before it returns, so the result can be checked on the next line. A move has no button of its
// own and names the pressed one in held.
void maus(QWidget* w, QEvent::Type t, QPoint pos, Qt::MouseButton b, Qt::MouseButtons held) {
    QMouseEvent e(t, QPointF(pos), QPointF(w->mapToGlobal(pos)), b, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QColor hintergrund(QWidget* w) {
    return w->palette().color(QPalette::Window);
}
QColor schrift(QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

} // namespace

class TestGraphicWindow : public QObject {
    Q_OBJECT
private slots:
    void opensWithTilesAndMarks() {
        TempProgramFolder tmp;
        const Spiel s = spiel();
        platzAnlegen();
        TBerichtGrafik w;
        testsupport::showWindow(&w);
        QVERIFY(prompts().asked().isEmpty());
        QVERIFY(w.btnSpiel->isEnabled());
        QCOMPARE(QStringList({w.lblHeim->text(), w.lblAusw->text(), w.lblStaffel->text(), w.lblSaison->text(),
                              w.lblDatum->text(), w.lblSpieltag->text()}),
                 QStringList(
                     {"TuS Altenberg", "SV Berg", "Kreisliga A", "2026/2027", "01.08.2026", "1. Spieltag"}));
        QCOMPARE(QStringList({w.lblInfoSpiel->text(), w.lblInfoStaffel->text(), w.lblInfoSaison->text(),
                              w.lblInfoDatum->text()}),
                 QStringList({"TuS Altenberg - SV Berg", "Kreisliga A", "Spielzeit 2026/2027",
                              "01.08.2026, 1. Spieltag"}));
        // Lime with red writing marks the chosen side; a league match opens with the home side.
        QCOMPARE(hintergrund(w.lblHeim), ui::color(ui::clLime));
        QCOMPARE(schrift(w.lblHeim), ui::color(ui::clRed));
        QCOMPARE(w.lblKomp->text(), QString("90 %"));
        QCOMPARE(w.CDHG->colorValue(), ui::clBlue);
        QCOMPARE(w.CDSchrift->colorValue(), ui::clWhite);

        const QVector<Kachel*> k = w.kacheln();
        QCOMPARE(k.size(), 2);
        QCOMPARE(k[0]->text(), QString("Jan Adler"));
        QCOMPARE(k[0]->pos(), QPoint(200, 100));
        QCOMPARE(k[1]->text(), QString("Tom Berg"));
        QCOMPARE(k[1]->pos(), QPoint(4, 167)); // not placed: the one starter keeps goal
        // Lists the visible marks as "art@x,y". marken counts tiles from 1 while kacheln() is
        // indexed from 0, so sichtbar(1) belongs to k[0].
        auto sichtbar = [&](int kachel) {
            QStringList v;
            for (KachelMarke* m : w.marken(kachel))
                if (m->isVisible())
                    v << QStringLiteral("%1@%2,%3").arg(int(m->art())).arg(m->x()).arg(m->y());
            return v;
        };
        // The marks stand 20 below the tile's top: for the tile at 200,100 the yellow card at its
        // left edge and the goals 80 further right, both at 120. Berg's substitution mark stands
        // 48 to the right: 4 + 48 = 52 and 167 + 20 = 187.
        QCOMPARE(sichtbar(1), QStringList({"0@200,120", "5@280,120"}));
        QCOMPARE(sichtbar(2), QStringList({"3@52,187"}));
        QCOMPARE(w.marken(1).last()->text(), QString("3 "));

        // The picture as exported and printed: the area's size, the tile at its place.
        const QImage bild = w.grafik();
        QCOMPARE(bild.size(), QSize(681, 371));
        QCOMPARE(bild.pixelColor(203, 103), ui::color(ui::clRed));
        QCOMPARE(bild.pixelColor(202, 130), ui::color(ui::clYellow)); // yellow-card mark
        QCOMPARE(bild.pixelColor(6, 169), ui::color(ui::clBlue));     // Berg's default tile
        QVERIFY(bild.pixelColor(600, 200) != ui::color(ui::clBlue));  // the pitch
        w.close();
    }

    // A side never placed starts readable: the starters in a formation with the goalkeeper on
    // the left, the substitutes and the bench in a column beside the pitch, no tile over another
    // one or its marks.
    void unplacedSideStartsInAFormation() {
        TempProgramFolder tmp;
        const Spiel s = spiel();
        // The home rows of spiel() have to go, as Adler already has a place and the formation is
        // tried on a side with none.
        db::execSql({{SpielplanVerz, "Bericht"}}, "DELETE FROM Bericht WHERE VereinStaff = 1");
        db::Query v({{SpielplanVerz, "StVereine"}},
                    "SELECT StammNr FROM StVereine WHERE PlanID = ? AND StaffNr = 1", {s.plan});
        v.open();
        const int stamm = v.asInt("StammNr");
        QStringList namen;
        for (int i = 1; i <= 14; ++i) {
            const QString name = QStringLiteral("Spieler%1").arg(i, 2, 10, QLatin1Char('0'));
            // Numbers with two digits, "01" to "14", let the check of the lines name a tile by the
            // last two characters of its text.
            const int nr = testsupport::registerPlayer(s.plan, 1, stamm, name, "");
            QList<QPair<QString, QVariant>> f{{"Nr", i}, {"Gelb", true}, {"Tore", 1}};
            if (i <= 11) f << QPair<QString, QVariant>{"Eingesetzt", true};
            // A player who came on has Eingesetzt as well, so that field alone does not make a
            // starter: 1 to 11 have just Eingesetzt, 12 and 13 have both, and 14 has neither and
            // sits on the bench.
            if (i == 12 || i == 13) f << QPair<QString, QVariant>{"Eingewechselt", true};
            if (i == 12 || i == 13) f << QPair<QString, QVariant>{"Eingesetzt", true};
            berichtZeile(s.plan, nr, 1, stamm, f);
        }
        platzAnlegen();
        TBerichtGrafik w;
        testsupport::showWindow(&w);
        const QVector<Kachel*> k = w.kacheln();
        QCOMPARE(k.size(), 14);
        // Each tile with its marks (120 x 37) lies inside the area and apart from every other.
        QList<QRect> felder;
        for (Kachel* t : k) {
            const QRect r(t->pos(), QSize(120, 37));
            QVERIFY2(QRect(0, 0, 681, 371).contains(r), qPrintable(t->text()));
            // Compared with the fields collected so far, which covers each pair once. Fields that
            // merely touch do not count as intersecting.
            for (const QRect& f : felder)
                QVERIFY2(!f.intersects(r), qPrintable(t->text()));
            felder << r;
        }
        // The lines from left to right, and the bench.
        QMap<int, QStringList> linien;
        // QMap keeps its keys sorted, so the lines come out from left to right; within a line the
        // names keep the order of the tiles.
        for (Kachel* t : k)
            linien[t->x()] << t->text().right(2);
        QStringList gezeigt;
        for (auto it = linien.cbegin(); it != linien.cend(); ++it)
            gezeigt << QString::number(it.key()) + ":" + it.value().join(',');
        // The goalkeeper alone, then lines of four, four and two, and at 550 the three who did not
        // start, in one column. 550 + 120 = 670 still fits into the 681 of the area.
        QCOMPARE(gezeigt,
                 (QStringList{"4:01", "143:02,03,04,05", "282:06,07,08,09", "422:10,11", "550:12,13,14"}));
        // The badges show: each visible mark lies in its own tile's field.
        for (int i = 0; i < k.size(); ++i)
            for (KachelMarke* m : w.marken(i + 1))
                if (m->isVisible()) QVERIFY2(felder[i].contains(m->geometry()), qPrintable(k[i]->text()));
        w.close();
    }

    void headerCaptionsShowWhole() {
        TempProgramFolder tmp;
        spiel();
        platzAnlegen();
        TBerichtGrafik w;
        // The header has the least room at the minimum size, so this is where a caption would be
        // cut first.
        w.resize(w.minimumSize());
        testsupport::showWindow(&w);
        QCOMPARE(w.width(), 691);
        for (const char* name : {"lblFarbe", "lblSchriftFarbe", "lblQualitaet", "lblKomp"}) {
            auto* l = w.findChild<QLabel*>(QLatin1String(name));
            QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), name);
        }
        QVERIFY(!w.LMDTrackBar1->geometry().intersects(w.lblKomp->geometry()));
        QVERIFY(w.btnEnde->geometry().right() < w.findChild<QWidget*>("PnlKopf")->width());
        w.close();
    }

    void dragStaysInsideTheAreaAndIsStored() {
        TempProgramFolder tmp;
        const Spiel s = spiel();
        platzAnlegen();
        TBerichtGrafik w;
        testsupport::showWindow(&w);
        Kachel* k = w.kacheln()[0];
        // The tile is caught 10,10 from its corner and that distance is kept: the move to 160,90
        // shifts it by 150,80, from 200,100 to 350,180. Its marks stay hidden while the button is
        // held.
        maus(k, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(w.marken(1)[0]->isHidden());
        maus(k, QEvent::MouseMove, {160, 90}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(k->pos(), QPoint(350, 180));
        // Far outside, the tile is held at the edge of the area: 681 - 120 = 561 across and 371 -
        // 36 = 335 down. The 36 leaves room for the marks, which start 20 below the tile's top, at
        // 355.
        maus(k, QEvent::MouseMove, {2000, 2000}, Qt::NoButton, Qt::LeftButton);
        maus(k, QEvent::MouseButtonRelease, {2000, 2000}, Qt::LeftButton, Qt::NoButton);
        // At the bottom edge the marks below the tile still show.
        QCOMPARE(k->pos(), QPoint(681 - 120, 371 - 36));
        QVERIFY(w.marken(1)[0]->isVisible());
        QCOMPARE(w.marken(1)[0]->pos(), QPoint(561, 355));
        QVERIFY(w.PnlGrafik->rect().contains(w.marken(1).last()->geometry()));
        // Dragged against the top left corner it keeps a place of its own.
        Kachel* k2 = w.kacheln()[1];
        maus(k2, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
        // No move is sent here, so the release has to place the tile by itself.
        maus(k2, QEvent::MouseButtonRelease, {-300, -300}, Qt::LeftButton, Qt::NoButton);
        // The tile stops at 1,1 and not at 0,0. An empty place reads as 0, so a tile stored at 0,0
        // would look like one that was never placed.
        QCOMPARE(k2->pos(), QPoint(1, 1));
        w.close();
        // Closing has stored the tiles. The rows had no number before, so 1 and 2 come from the
        // window, and Berg's default colours are now in his row too.
        QCOMPARE(gespeichert(s.heimZeilen[0]), (QList<int>{1, 561, 335, int(ui::clRed), int(ui::clYellow)}));
        QCOMPARE(gespeichert(s.heimZeilen[1]), (QList<int>{2, 1, 1, int(ui::clBlue), int(ui::clWhite)}));
    }

    // A long player name is shown smaller, and on two lines in a taller tile when even that is
    // too wide; long club names are shown smaller, cut at their end only when even that is too
    // wide: the information label keeps the start of the text.
    void longNamesFitTheirLabels() {
        TempProgramFolder tmp;
        testsupport::LeagueBuilder b(QStringList{"TuS Altenberg-Süd 1921", "SV Grün-Weiß Überlingen"});
        b.result(1, 1, 2, "1:0");
        const int plan = b.build();
        const int stamm = b.masterNumbers()[0];
        // Three cases: fits after shrinking, too wide even at the smallest size, and short enough
        // for the normal size of 11. The pairs hold the first name first, while registerPlayer
        // takes it last.
        for (const auto& [vorname, name] : {std::pair{"Leon", "Schweinsteiger-Berg"},
                                            {"Karl-Heinz Wilhelm", "Müller-Lüdenscheidt-Großkopf"},
                                            {"Jan", "Adler"}})
            berichtZeile(plan, testsupport::registerPlayer(plan, 1, stamm, name, vorname), 1, stamm);
        testsupport::loadLeague(plan);
        BerichtPlanID = plan;
        BerichtSpielNr = 1;
        platzAnlegen();
        TBerichtGrafik w;
        testsupport::showWindow(&w);
        QCOMPARE(w.kacheln().size(), 3);
        // Every line within the tile's width, all lines within its height.
        const auto passt = [](QLabel* l) {
            // Measured line by line, as a line break in the text would spoil a single width.
            // contentsRect leaves out the frame, where the text has no room.
            const QStringList zeilen = l->text().split(QLatin1Char('\n'));
            for (const QString& z : zeilen)
                if (l->fontMetrics().horizontalAdvance(z) > l->contentsRect().width()) return false;
            return l->fontMetrics().height() * zeilen.size() <= l->contentsRect().height();
        };
        QStringList namen;
        for (Kachel* k : w.kacheln()) {
            QVERIFY2(passt(k), qPrintable(k->text()));
            // name() keeps the full name whatever the label shows, so its first ten characters can
            // be looked for in the text: a name may be shrunk or broken, but not cut at the start.
            QVERIFY2(k->text().startsWith(k->name().left(10)), qPrintable(k->text()));
            namen << k->name();
        }
        QCOMPARE(namen, QStringList({"Leon Schweinsteiger-Berg",
                                     "Karl-Heinz Wilhelm Müller-Lüdenscheidt-Großkopf", "Jan Adler"}));
        QCOMPARE(w.kacheln()[0]->text(), QString("Leon Schweinsteiger-Berg")); // smaller, whole
        QVERIFY(w.kacheln()[0]->font().pixelSize() < 11);
        // Too long for one line even at the smallest size: whole, on two lines.
        QCOMPARE(w.kacheln()[1]->text().count(QLatin1Char('\n')), 1);
        // The break may fall at a blank or inside a word, so break and blanks are taken out before
        // comparing; what is left shows that no letter was lost.
        QCOMPARE(w.kacheln()[1]->text().remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                 QString("Karl-HeinzWilhelmMüller-Lüdenscheidt-Großkopf"));
        QCOMPARE(w.kacheln()[2]->text(), QString("Jan Adler"));
        QCOMPARE(w.kacheln()[2]->font().pixelSize(), 11);
        QVERIFY(passt(w.lblInfoSpiel));
        QVERIFY(w.lblInfoSpiel->text().startsWith("TuS Altenberg-Süd 1921 - SV"));
        QVERIFY(w.PnlGrafik->rect().contains(w.lblInfoSpiel->geometry()));
        w.close();
    }

    void rightClickAndColourBoxesRecolour() {
        TempProgramFolder tmp;
        const Spiel s = spiel();
        platzAnlegen();
        // Replaces the colour dialog, which would wait for a user. The hook is static and so
        // shared by later windows, hence it is emptied again after the click.
        TBerichtGrafik::setFarbWahl([](const QColor&, QWidget*) { return QColor(0, 128, 0); });
        TBerichtGrafik w;
        testsupport::showWindow(&w);
        maus(w.kacheln()[1], QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
        TBerichtGrafik::setFarbWahl({});
        // The colour goes to the clicked tile alone: QColor(0, 128, 0) is clGreen, and Adler stays
        // red.
        QCOMPARE(w.kacheln()[1]->farbe(), ui::clGreen);
        QCOMPARE(w.kacheln()[0]->farbe(), ui::clRed);
        testsupport::click(w.btnSpeichern);
        QCOMPARE(gespeichert(s.heimZeilen[1])[3], int(ui::clGreen));

        // The box colours the writing of the whole side and leaves the tile colours alone. CDHG
        // below does the reverse and also replaces colours set for a single tile, here red and
        // green.
        w.CDSchrift->setColorValue(ui::clBlack);
        for (Kachel* k : w.kacheln())
            QCOMPARE(k->schriftFarbe(), ui::clBlack);
        QCOMPARE(w.kacheln()[0]->farbe(), ui::clRed); // the tile colour stays
        w.CDHG->setColorValue(ui::clYellow);
        for (Kachel* k : w.kacheln())
            QCOMPARE(k->farbe(), ui::clYellow);
        QVERIFY(w.marken(1)[0]->isVisible()); // marks unchanged
        w.close();
        QCOMPARE(gespeichert(s.heimZeilen[0]).mid(3), (QList<int>{int(ui::clYellow), int(ui::clBlack)}));
    }

    void choosingASideStoresTheShownOne() {
        TempProgramFolder tmp;
        const Spiel s = spiel();
        platzAnlegen();
        TBerichtGrafik w;
        testsupport::showWindow(&w);
        // Changes the shown tiles without a click on btnSpeichern, so the purple found in the row
        // after the click on the other side shows that switching stored it.
        w.CDHG->setColorValue(ui::clPurple);
        testsupport::clickAt(w.lblAusw);
        QCOMPARE(gespeichert(s.heimZeilen[1])[3], int(ui::clPurple));
        QCOMPARE(w.kacheln().size(), 1);
        QCOMPARE(w.kacheln()[0]->text(), QString("Ole Czech"));
        // The purple stays with the home side: Czech's row has no colours, so the default blue is
        // shown.
        QCOMPARE(w.kacheln()[0]->farbe(), ui::clBlue);
        QCOMPARE(hintergrund(w.lblAusw), ui::color(ui::clLime));
        QCOMPARE(schrift(w.lblAusw), ui::color(ui::clRed));
        QCOMPARE(hintergrund(w.lblHeim), ui::color(ui::clWhite));
        QCOMPARE(schrift(w.lblHeim), ui::color(ui::clBlue));
        testsupport::clickAt(w.lblAusw); // the side already shown stays chosen
        QCOMPARE(hintergrund(w.lblAusw), ui::color(ui::clLime));
        QCOMPARE(hintergrund(w.lblHeim), ui::color(ui::clWhite));
        testsupport::clickAt(w.lblHeim);
        QCOMPARE(w.kacheln().size(), 2);
        QCOMPARE(w.kacheln()[1]->farbe(), ui::clPurple);

        // The match list: another match shows its home side.
        testsupport::click(w.btnSpiel);
        QVERIFY(w.PlanGrid->isVisible());
        // Stays -1 when the club is not found, and the check below then ends the test before the
        // click. FC Dorf is at home in one match, so the hit is unique.
        int zeile = -1;
        for (int r = 1; r < w.PlanGrid->rowCount(); ++r)
            if (w.PlanGrid->cell(4, r) == "FC Dorf") zeile = r;
        QVERIFY(zeile > 0);
        testsupport::clickCell(w.PlanGrid, w.PlanGrid->indexOf(4, zeile));
        QVERIFY(!w.PlanGrid->isVisible());
        QCOMPARE(w.lblHeim->text(), QString("FC Dorf"));
        QCOMPARE(w.lblSpieltag->text(), QString("2. Spieltag"));
        QVERIFY(w.kacheln().isEmpty());
        w.close();
    }

    void backgroundPictureProblems_data() {
        QTest::addColumn<QByteArray>("inhalt"); // empty: no file
        QTest::addColumn<QString>("meldung");
        QTest::newRow("missing") << QByteArray() << "wurde nicht gefunden.";
        // The file's name ends in JPG all the same, so it has to be judged by its content.
        QTest::newRow("no jpeg") << QByteArray("GIF89a\x01\x00") << "ist kein lesbares JPG-Bild.";
    }
    void backgroundPictureProblems() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, meldung);
        TempProgramFolder tmp;
        spiel();
        // Set before the window is built, which loads the picture as it opens. An empty inhalt
        // leaves the file unwritten and so gives the missing case.
        BerichtHGBild = ProgVerz + "Rasen.JPG";
        if (!inhalt.isEmpty()) {
            QFile f(BerichtHGBild);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        }
        // The answer has to be waiting before showWindow, since the message comes up while the
        // window opens.
        prompts().expect("Das Hintergrundbild " + BerichtHGBild + " " + meldung +
                             "\n\nSie können mit der Funktion 'Hintergrundbild laden' ein beliebiges "
                             "Hintergrundbild angeben.",
                         ui::Ok);
        TBerichtGrafik w;
        testsupport::showWindow(&w);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(prompts().last().caption, QString("Hintergrundbild"));
        QCOMPARE(prompts().last().icon, ui::Icon::Warning);
        // In place of the picture the window shows the drawn pitch, in the size of the area.
        QCOMPARE(w.PnlGrafik->bild(), bericht::platzBild(bericht::kGrafikFlaeche));
        QCOMPARE(w.kacheln().size(), 2); // the window works on
        w.close();
    }

    void choosingABackgroundIsKept() {
        TempProgramFolder tmp;
        spiel();
        platzAnlegen();
        // Larger than the area of 681 x 371, so the picture has to be fitted; with one colour the
        // result can be tested at a single point.
        QImage rot(790, 430, QImage::Format_RGB32);
        rot.fill(Qt::red);
        const QString neu = BilderVerz + "Rot.JPG";
        QVERIFY(bericht::jpegSpeichern(rot, neu, 90));
        TBerichtGrafik w;
        testsupport::showWindow(&w);
        // The messages and the file are queued before the click that uses them: first the note
        // about the type, then the file dialog, then the error.
        prompts().expect("Das Hintergrund muss vom Typ JPG sein", ui::Ok);
        chooser().answerFile(BilderVerz + "kaputt.JPG");
        // An empty file: it exists, so the message is about an unreadable picture and not a
        // missing one.
        QFile(BilderVerz + "kaputt.JPG").open(QIODevice::WriteOnly);
        prompts().expect("ist kein lesbares JPG-Bild", ui::Ok);
        testsupport::click(w.btnHGBildLaden);
        QCOMPARE(BerichtHGBild, ProgVerz + "Platz.JPG");
        QCOMPARE(chooser().requests().last().folder, ProgVerz);
        QCOMPARE(chooser().requests().last().filters, QStringList{"JPG-Dateien (*.JPG)"});

        prompts().expect("Das Hintergrund muss vom Typ JPG sein", ui::Ok);
        chooser().answerFile(neu);
        testsupport::click(w.btnHGBildLaden);
        QCOMPARE(BerichtHGBild, neu);
        // The point 400,300 is clear of both tiles, at 200,100 and 4,167. The limit of 230 allows
        // for the colour change by JPEG.
        QVERIFY(w.grafik().pixelColor(400, 300).red() > 230);
        // Emptied first, so that the value has to come out of the settings that IniLaden reads.
        BerichtHGBild.clear();
        IniLaden();
        QCOMPARE(BerichtHGBild, neu); // stored in the settings
        w.close();
    }

    void exportWritesTheChosenQuality() {
        TempProgramFolder tmp;
        spiel();
        platzAnlegen();
        TBerichtGrafik w;
        testsupport::showWindow(&w);
        w.LMDTrackBar1->setValue(30);
        QCOMPARE(w.lblKomp->text(), QString("30 %"));

        // First a cancelled dialog, to look at what it proposes and to see that cancelling writes
        // no file. The name is proposed without an ending; JPG is handed over separately as the
        // default suffix.
        chooser().answerCancel();
        testsupport::click(w.btnBildSpeichern);
        QCOMPARE(chooser().requests().last().folder, BilderVerz);
        QCOMPARE(chooser().requests().last().fileName, QString("TuS Al-SV Ber"));
        QCOMPARE(chooser().requests().last().defaultSuffix, QString("JPG"));
        QVERIFY(QDir(BilderVerz).entryList(QDir::Files).isEmpty());

        const QString ziel = BilderVerz + "TuS Al-SV Ber.JPG";
        chooser().answerFile(ziel);
        testsupport::click(w.btnBildSpeichern);
        QFile f(ziel);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The same picture and quality give the same bytes, so this shows that the slider's 30
        // reached the file and that the export is the picture of grafik().
        QCOMPARE(f.readAll(), bericht::jpegDaten(w.grafik(), 30));
        QCOMPARE(bericht::jpegLaden(ziel).size(), QSize(681, 371));

        // The folder "fehlt" does not exist, so the file cannot be opened for writing.
        chooser().answerFile(BilderVerz + "fehlt/x.JPG");
        prompts().expect("Das Bild konnte nicht gespeichert werden.", ui::Ok);
        testsupport::click(w.btnBildSpeichern);
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        w.close();
    }

    void printShowsOnePage() {
        TempProgramFolder tmp;
        spiel();
        platzAnlegen();
        TBerichtGrafik w;
        testsupport::showWindow(&w);
        // The page names the side shown, so with the guests chosen its last text is SV Berg.
        testsupport::clickAt(w.lblAusw);
        QStringList texte;
        int seiten = 0, bilder = 0;
        bool bmp = false;
        // The handler runs while the preview is open and gathers values for the checks after the
        // click. A failed QVERIFY inside it leaves the lambda, not the test.
        runner().onOpen("TBerichtDruck", [&](QDialog* d) {
            auto* p = qobject_cast<report::TReportPreview*>(d);
            QVERIFY(p);
            seiten = p->state().pageCount();
            texte = p->document().pages[0].texts();
            for (const report::RenderItem& it : p->document().pages[0].items)
                if (it.kind == report::RenderItem::Picture && it.image.size() == QSize(681, 371)) ++bilder;
            // TEST.BMP lies in the temporary folder while the preview is open and is gone again
            // once the graphic window has closed, as the last check shows.
            bmp = QFile::exists(TempVerz + "TEST.BMP");
        });
        testsupport::click(w.btnDruck);
        QCOMPARE(seiten, 1);
        QCOMPARE(texte, QStringList({"Spielbericht", "Kreisliga A - Spielzeit: 2026/2027",
                                     "TuS Altenberg - SV Berg", "01.08.2026", "SV Berg"}));
        QCOMPARE(bilder, 1);
        QVERIFY(bmp);
        w.close();
        QVERIFY(!QFile::exists(TempVerz + "TEST.BMP"));
    }

    // A cup game names its round in the header and on the picture, as the plan names it or by
    // its position; without a date the picture names the round alone.
    void cupGameNamesItsRound_data() {
        QTest::addColumn<QString>("name");  // of round 2; empty: no Termine row
        QTest::addColumn<QString>("datum"); // of the final
        QTest::addColumn<QString>("kopf");  // lblSpieltag
        QTest::addColumn<QString>("infoDatum");
        QTest::newRow("Endspiel mit Datum") << "Endspiel"
                                            << "05.09.2026"
                                            << "Endspiel"
                                            << "05.09.2026, Endspiel";
        // Without a date the comma between date and round goes as well.
        QTest::newRow("Endspiel ohne Datum") << "Endspiel"
                                             << ""
                                             << "Endspiel"
                                             << "Endspiel";
        // Without a Termine row the round is named by its number, 2, even though it is the final.
        QTest::newRow("ohne Rundennamen") << ""
                                          << ""
                                          << "2. Pokalrunde"
                                          << "2. Pokalrunde";
    }
    void cupGameNamesItsRound() {
        QFETCH(QString, name);
        QFETCH(QString, datum);
        QFETCH(QString, kopf);
        QFETCH(QString, infoDatum);
        TempProgramFolder tmp;
        testsupport::CupBuilder b(4);
        // Four clubs: two games in round 1, and game 3 between clubs 1 and 3 as round 2, the one
        // the window is opened on.
        b.name("Kreispokal").rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).pair(3, 1, 3).result(1, "2:1");
        if (name.isEmpty())
            b.withoutTermine(2);
        else
            b.roundName(2, name);
        if (!datum.isEmpty()) b.gameDate(3, datum);
        const int plan = b.build();
        // The number of the final is read from the plan, where Spieltag holds the round, instead
        // of being taken as 3.
        db::Query q({{SpielplanVerz, "Spielplan"}},
                    "SELECT SpielNr FROM Spielplan WHERE PlanID = ? AND Spieltag = 2", {plan});
        q.open();
        QCOMPARE(q.recordCount(), 1);
        BerichtPlanID = plan;
        BerichtSpielNr = q.asInt("SpielNr");
        platzAnlegen();
        TBerichtGrafik w;
        testsupport::showWindow(&w);
        QCOMPARE(
            QStringList({w.lblHeim->text(), w.lblAusw->text(), w.lblDatum->text(), w.lblSpieltag->text()}),
            QStringList({"Verein 1", "Verein 3", datum, kopf}));
        QCOMPARE(w.lblInfoDatum->text(), infoDatum);
        w.close();
    }

    void otherMatchShowsTheOneMatch() {
        TempProgramFolder tmp;
        const int heim = testsupport::addClub("TuS Heim");
        const int gast = testsupport::addClub("SV Gast");
        testsupport::appendRow(StammVerz, "Spielart", {{"Nr", 1}, {"Bezeichnung", "Freundschaftsspiel"}});
        const int plan = testsupport::otherMatchPlan(heim, gast, 4, QDate(2026, 9, 5));
        const int a = testsupport::masterPlayer(heim, "Alt", "Ali");
        testsupport::appendRow(
            SpielplanVerz, "Bericht",
            {{"PlanID", plan}, {"SpielNr", 4}, {"SpielerNr", a}, {"VereinStamm", heim}, {"VereinStaff", 0}});
        // No league is loaded for such a match: plan and number in the globals are enough for the
        // window.
        BerichtPlanID = plan;
        BerichtSpielNr = 4;
        platzAnlegen();
        TBerichtGrafik w;
        testsupport::showWindow(&w);
        QVERIFY(!w.btnSpiel->isEnabled());
        // Season and match day stay empty, and the kind of match stands where a league match shows
        // its league.
        QCOMPARE(QStringList({w.lblHeim->text(), w.lblAusw->text(), w.lblStaffel->text(), w.lblSaison->text(),
                              w.lblDatum->text(), w.lblSpieltag->text()}),
                 QStringList({"TuS Heim", "SV Gast", "Freundschaftsspiel", "", "05.09.2026", ""}));
        QCOMPARE(hintergrund(w.lblHeim), ui::color(ui::clLime));
        QCOMPARE(schrift(w.lblHeim), ui::color(ui::clBlack));
        QCOMPARE(w.kacheln().size(), 1);
        QCOMPARE(w.kacheln()[0]->text(), QString("Ali Alt"));
        QStringList texte;
        runner().onOpen("TBerichtDruck", [&](QDialog* d) {
            texte = qobject_cast<report::TReportPreview*>(d)->document().pages[0].texts();
        });
        testsupport::click(w.btnDruck);
        // value() gives an empty string beyond the end, so a page with too few texts fails the
        // comparison instead of stopping the program.
        QCOMPARE(texte.value(1), QString("Freundschaftsspiel"));
        QCOMPARE(texte.value(4), QString("TuS Heim"));
        testsupport::clickAt(w.lblAusw);
        // The guests have no report row, so their side is empty.
        QVERIFY(w.kacheln().isEmpty());
        w.close();
    }

    // The match report's buttons: the line-up just entered is stored before the graphic report
    // opens at the match shown; the takeover opens on the report's plan.
    void matchReportOpensBoth() {
        TempProgramFolder tmp;
        testsupport::LeagueBuilder b(QStringList{"TuS Altenberg", "SV Berg"});
        b.result(1, 1, 2, "1:0");
        const int plan = b.build();
        // The player is in the register but has no report row yet. His tile in the graphic window
        // can therefore come from nothing but the line-up clicked together below.
        testsupport::registerPlayer(plan, 1, b.masterNumbers()[0], "Adler", "Jan");
        testsupport::loadLeague(plan);
        platzAnlegen();
        BerichtDirekt = true;
        BerichtPlanID = plan;
        BerichtSpielNr = 1;
        // The report window opens both windows by name, and the factories tell which class to
        // build for it. They are held outside this test, so they are emptied at its end.
        ui::setWindowFactory("TBerichtGrafik", [] { return new TBerichtGrafik; });
        ui::setWindowFactory("TBerichtStamm", [] { return new TBerichtStamm; });
        TBerichtStart1 r;
        r.resize(1024, 768);
        testsupport::showWindow(&r);
        testsupport::click(r.btnSpielerAuswahl);
        testsupport::clickCell(r.seite1->lstSpieler, r.seite1->lstSpieler->indexOf(0, 1));
        QStringList kacheln;
        runner().onOpen("TBerichtGrafik", [&](QDialog* d) {
            for (Kachel* k : qobject_cast<TBerichtGrafik*>(d)->kacheln())
                kacheln << k->text();
        });
        testsupport::click(r.btnBerichtGrafik);
        QCOMPARE(kacheln, QStringList{"Jan Adler"});
        int stammPlan = 0;
        runner().onOpen("TBerichtStamm",
                        [&](QDialog* d) { stammPlan = qobject_cast<TBerichtStamm*>(d)->planId(); });
        testsupport::click(r.btnSpielerAusStammdaten);
        QCOMPARE(runner().opened(), QStringList({"TBerichtGrafik", "TBerichtStamm"}));
        QCOMPARE(stammPlan, plan);
        ui::setWindowFactory("TBerichtGrafik", {});
        ui::setWindowFactory("TBerichtStamm", {});
        r.close();
    }

    // For looking at the picture and its page: ZELTRA_GRAB_DIR=dir saves an eleven-player side in
    // a formation with every kind of mark as the window, the exported JPEG and the print as PDF.
    void look() {
        // Without the variable the test is skipped, so an ordinary run leaves no pictures behind.
        const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR");
        if (dir.isEmpty()) QSKIP("only for looking at the picture");
        TempProgramFolder tmp;
        testsupport::LeagueBuilder b(QStringList{"TuS Altenberg-Süd 1921", "SV Grün-Weiß Überlingen"});
        b.name("Kreisliga A Nord").season("2026/2027").result(1, 1, 2, "3:1");
        const int plan = b.build();
        const int stamm = b.masterNumbers()[0];
        struct S {
            const char *vorname, *name;
            int x, y;
            QList<QPair<QString, QVariant>> mehr;
        };
        // Places are given, so the window keeps them instead of making its own formation. The
        // names mix long and short ones with umlauts, and the goals reach two digits.
        const QList<S> elf{
            {"Jan", "Torwart", 20, 175, {}},
            {"Tom", "Müller", 150, 30, {{"Gelb", true}}},
            {"Ole", "Schäfer", 150, 130, {}},
            {"Max", "Größmann", 150, 220, {{"Rot", true}}},
            {"Ulf", "Weiß", 150, 315, {{"GelbRot", true}}},
            {"Kai", "Özdemir", 300, 30, {{"Ausgewechselt", true}}},
            {"Leo", "Bäcker", 300, 130, {{"Tore", 1}}},
            {"Jonas-Maximilian", "Schweinsteiger", 300, 220, {{"Gelb", true}, {"Tore", 2}}},
            {"Tim", "Jäger", 300, 315, {{"Eingewechselt", true}}},
            {"Nik", "Krüger", 460, 120, {{"Tore", 12}}},
            {"Eli", "Brandt", 460, 240, {{"Gelb", true}, {"Ausgewechselt", true}, {"Tore", 1}}},
        };
        for (const S& s : elf) {
            const int sp = testsupport::registerPlayer(plan, 1, stamm, s.name, s.vorname);
            berichtZeile(plan, sp, 1, stamm,
                         QList<QPair<QString, QVariant>>{{"Links", s.x}, {"Oben", s.y}} + s.mehr);
        }
        testsupport::loadLeague(plan);
        BerichtPlanID = plan;
        BerichtSpielNr = 1;
        platzAnlegen();
        TBerichtGrafik w;
        w.resize(w.minimumSize());
        testsupport::showWindow(&w);
        QCOMPARE(w.kacheln().size(), 11);
        w.grab().save(dir + "/TBerichtGrafik.png");
        chooser().answerFile(dir + "/TBerichtGrafik.JPG");
        testsupport::click(w.btnBildSpeichern);
        // The document belongs to the preview, so the PDF is written while that is open.
        runner().onOpen("TBerichtDruck", [&](QDialog* d) {
            report::exportPdf(qobject_cast<report::TReportPreview*>(d)->document(),
                              dir + "/TBerichtDruck.pdf");
        });
        testsupport::click(w.btnDruck);
        w.close();
    }
};

ZELTRA_TEST_MAIN(TestGraphicWindow)
#include "tst_graphic_window.moc"
