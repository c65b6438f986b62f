// The tiles of the graphic match report: numbering, default places, colours and that each tile
// is stored back into its own report row; and the JPEG writer.
#include "core/globals.h"
#include "matchreports/graphic/graphic_logic.h"
#include "matchreports/graphic/jpeg_file.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "tests/support/league_builder.h"
#include "tests/support/master_data.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QPainter>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

using namespace bericht;
using testsupport::TempProgramFolder;

namespace {

// One report row of the side: "Nr reg Links Oben Farbe SchriftFarbe" (reg 1: the player is in
// the register). An empty Nr, Links ... is written as "-".
struct Zeile {
    QVariant nr;
    bool reg = true;
    QVariant links, oben, farbe, schrift;
};

// A lone "-" gives an invalid QVariant, which is stored as an empty field. That differs from "0",
// and the numbering cases use both. A text such as "-5" is still read as a number.
QVariant wert(const QString& s) {
    return s == QLatin1String("-") ? QVariant() : QVariant(s.toInt());
}

// Fields left off at the end fall back to "-", and a left-off reg to "1". So "3" is a registered
// player with number 3 and no place or colour, and "2 0" is number 2 for a player who is not in
// the register.
Zeile lies(const QString& text) {
    const QStringList p = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Zeile z;
    z.nr = wert(p.value(0, "-"));
    z.reg = p.value(1, "1") == QLatin1String("1");
    z.links = wert(p.value(2, "-"));
    z.oben = wert(p.value(3, "-"));
    z.farbe = wert(p.value(4, "-"));
    z.schrift = wert(p.value(5, "-"));
    return z;
}

struct Seite {
    GrafikSeite seite;
    QList<int> zeilen; // LfdNr in primary order
};

// A league match with the rows of club 1; row i's player is "P<i>". A row of club 2 that must
// never be touched is added as well.
Seite anlegen(const QStringList& specs) {
    testsupport::LeagueBuilder b(2);
    b.result(1, 1, 2, "1:0");
    const int plan = b.build();
    const int stamm = b.masterNumbers()[0];
    Seite s;
    // With false at the end the third value is the club's number within the league plan;
    // otherMatchesUseTheMasterClub passes true and the master club's number there.
    s.seite = {plan, 1, 1, false};
    for (int i = 0; i < specs.size(); ++i) {
        const Zeile z = lies(specs[i]);
        const QString name = QStringLiteral("P%1").arg(i + 1);
        // Without reg the player exists in the master data alone. His report row is written all
        // the same, so it takes part in the numbering but gives no tile.
        const int spieler = z.reg ? testsupport::registerPlayer(plan, 1, stamm, name, QString())
                                  : testsupport::masterPlayer(stamm, name, QString());
        QList<QPair<QString, QVariant>> v{{"PlanID", plan},       {"SpielNr", 1},
                                          {"SpielerNr", spieler}, {"VereinStaff", 1},
                                          {"VereinStamm", stamm}, {"Nr", z.nr},
                                          {"Links", z.links},     {"Oben", z.oben},
                                          {"Farbe", z.farbe},     {"SchriftFarbe", z.schrift}};
        s.zeilen << testsupport::appendRow(SpielplanVerz, "Bericht", v);
    }
    // This row is appended last, and the checks below find it as the LfdNr after the last one in
    // zeilen. Another row appended between the two would break that.
    const int gast = testsupport::registerPlayer(plan, 2, b.masterNumbers()[1], "Gast", QString());
    testsupport::appendRow(
        SpielplanVerz, "Bericht",
        {{"PlanID", plan}, {"SpielNr", 1}, {"SpielerNr", gast}, {"VereinStaff", 2}, {"Nr", 1}});
    return s;
}

struct Gespeichert {
    int nr, links, oben;
    qint64 farbe, schrift;
};
Gespeichert zeile(int lfdNr) {
    db::Query q({{SpielplanVerz, "Bericht"}}, "SELECT * FROM Bericht WHERE LfdNr = ?", {lfdNr});
    q.open();
    return {q.asInt("Nr"), q.asInt("Links"), q.asInt("Oben"), q.asInt64("Farbe"), q.asInt64("SchriftFarbe")};
}

// Takes i counted from 1, as kachelPosition does, and prints the place that function works out, so
// a default or corrected place shows instead of the stored Links and Oben.
QString kachelText(int i, const TSpieler& s) {
    const QPoint p = kachelPosition(i, s.Links, s.Oben);
    return QStringLiteral("%1 %2@%3,%4 %5/%6")
        .arg(s.Name)
        .arg(s.Nr)
        .arg(p.x())
        .arg(p.y())
        .arg(s.Farbe)
        .arg(s.SchriftFarbe);
}

// The quantisation table of a JPEG file's luminance channel.
struct FehlerMgr {
    // Must stay the first member: error_exit gets a pointer to pub and casts it to FehlerMgr to
    // reach sprung.
    jpeg_error_mgr pub;
    std::jmp_buf sprung;
};
int dcQuant(const QByteArray& daten) {
    jpeg_decompress_struct c{};
    FehlerMgr e{};
    c.err = jpeg_std_error(&e.pub);
    // libjpeg's own error_exit ends the process, and a handler must not return to the library. The
    // jump goes back to the setjmp below instead.
    e.pub.error_exit = [](j_common_ptr ci) {
        std::longjmp(reinterpret_cast<FehlerMgr*>(ci->err)->sprung, 1);
    };
    // Set before jpeg_create_decompress, since that call can already fail. c starts zeroed, so the
    // destroy call then finds no memory manager and frees nothing.
    if (setjmp(e.sprung)) {
        jpeg_destroy_decompress(&c);
        return -1;
    }
    jpeg_create_decompress(&c);
    jpeg_mem_src(&c, reinterpret_cast<const unsigned char*>(daten.constData()), (unsigned long)daten.size());
    jpeg_read_header(&c, TRUE);
    // Reading the header is enough, as the tables stand before the first scan. Entry 0 of a table
    // is the DC step, which the quality cases compare.
    const int q = c.quant_tbl_ptrs[0] ? c.quant_tbl_ptrs[0]->quantval[0] : -1;
    jpeg_destroy_decompress(&c);
    return q;
}

} // namespace

class TestGraphic : public QObject {
    Q_OBJECT
private slots:
    void tilesFollowTheirRows_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QStringList>("tiles");
        const QString blau = QString::number(ui::clBlue), weiss = QString::number(ui::clWhite);
        auto std = [&](const QString& n, int nr, int x, int y) {
            return QStringLiteral("%1 %2@%3,%4 %5/%6").arg(n).arg(nr).arg(x).arg(y).arg(blau, weiss);
        };
        // An empty number and 0 both count as not numbered. Default places go down the left edge
        // in steps of 24.
        QTest::newRow("three rows without numbers")
            << QStringList{"-", "0", "-"} << QList<int>{1, 2, 3}
            << QStringList{std("P1", 1, 0, 0), std("P2", 2, 0, 24), std("P3", 3, 0, 48)};
        QTest::newRow("a fourth row added later")
            << QStringList{"1", "2", "3", "-"} << QList<int>{1, 2, 3, 4}
            << QStringList{std("P1", 1, 0, 0), std("P2", 2, 0, 24), std("P3", 3, 0, 48), std("P4", 4, 0, 72)};
        // The gap at 2 is not filled: the new row takes 5, one above the highest number. Places
        // follow the order of the tiles instead, so number 3 stands at 24 and number 5 at 72.
        QTest::newRow("a row removed, one added")
            << QStringList{"1", "3", "4", "-"} << QList<int>{1, 3, 4, 5}
            << QStringList{std("P1", 1, 0, 0), std("P2", 3, 0, 24), std("P3", 4, 0, 48), std("P4", 5, 0, 72)};
        // The first row keeps the 2, the second moves on to 3 and the empty one gets 4.
        QTest::newRow("two rows with one number")
            << QStringList{"2", "2", "-"} << QList<int>{2, 3, 4}
            << QStringList{std("P1", 2, 0, 0), std("P2", 3, 0, 24), std("P3", 4, 0, 48)};
        // The middle row keeps its number 2 in the table but shows no tile, and P3 moves up to the
        // second place.
        QTest::newRow("a player left the register") << QStringList{"1", "2 0", "3"} << QList<int>{1, 2, 3}
                                                    << QStringList{std("P1", 1, 0, 0), std("P3", 3, 0, 24)};
        // An Oben of 365 is shown at 340 while 360 stays. Negative colours fall back to the
        // defaults, and so do two zeros together, but a 0 beside another colour is kept. An empty
        // Links gives 0, an empty Oben the default of that place, 72 for the fourth tile.
        QTest::newRow("stored places and colours")
            << QStringList{"1 1 200 365 0 255", "2 1 300 360 -5 -1", "3 1 - 100 65280 0", "4 1 50 - 0 0"}
            << QList<int>{1, 2, 3, 4}
            << QStringList{"P1 1@200,340 0/255", QStringLiteral("P2 2@300,360 %1/%2").arg(blau, weiss),
                           "P3 3@0,100 65280/0", std("P4", 4, 50, 72)};
        QStringList zwanzig, kacheln;
        QList<int> nummern;
        // A column holds 15 tiles: the fifteenth stands at 14 * 24 = 336, and the sixteenth starts
        // again at 0 in a column at 550.
        for (int i = 1; i <= 20; ++i) {
            zwanzig << "-";
            nummern << i;
            kacheln << std(QStringLiteral("P%1").arg(i), i, i <= 15 ? 0 : 550,
                           i <= 15 ? (i - 1) * 24 : (i - 16) * 24);
        }
        QTest::newRow("twenty players") << zwanzig << nummern << kacheln;
    }
    void tilesFollowTheirRows() {
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, numbers);
        QFETCH(QStringList, tiles);
        TempProgramFolder tmp;
        const Seite s = anlegen(rows);
        const QList<int> gastVorher{zeile(s.zeilen.last() + 1).nr};

        Nummerieren(s.seite);
        QList<int> nr;
        for (int id : s.zeilen)
            nr << zeile(id).nr;
        QCOMPARE(nr, numbers);

        QVector<TSpieler> k = SpielerLaden(s.seite);
        QStringList gezeigt;
        for (int i = 0; i < k.size(); ++i)
            gezeigt << kachelText(i + 1, k[i]);
        QCOMPARE(gezeigt, tiles);

        // Each tile is moved and coloured; each goes into its own row and nowhere else.
        QHash<int, Gespeichert> erwartet;
        // Starts from what is stored, so a row without a tile, like that of the player who left
        // the register, is expected to come out of the saving unchanged.
        for (int id : s.zeilen)
            erwartet.insert(id, zeile(id));
        for (int i = 0; i < k.size(); ++i) {
            // The values differ from tile to tile, so a mix-up of rows shows: the first gets 7, 9,
            // 1000 and 2000, the second 17, 19, 1001 and 2001.
            k[i].Links = 10 * i + 7;
            k[i].Oben = 10 * i + 9;
            k[i].Farbe = 1000 + i;
            k[i].SchriftFarbe = 2000 + i;
            erwartet[k[i].LfdNr] = {erwartet[k[i].LfdNr].nr, k[i].Links, k[i].Oben, k[i].Farbe,
                                    k[i].SchriftFarbe};
        }
        PositionenSpeichern(s.seite, k);
        for (int id : s.zeilen) {
            const Gespeichert g = zeile(id), e = erwartet[id];
            QCOMPARE(QList<qint64>({g.nr, g.links, g.oben, g.farbe, g.schrift}),
                     QList<qint64>({e.nr, e.links, e.oben, e.farbe, e.schrift}));
        }
        QCOMPARE(zeile(s.zeilen.last() + 1).nr, gastVorher.first()); // the other side's row
        QCOMPARE(zeile(s.zeilen.last() + 1).links, 0);
    }

    void otherMatchesUseTheMasterClub() {
        TempProgramFolder tmp;
        const int heim = testsupport::addClub("TuS Heim");
        const int gast = testsupport::addClub("SV Gast");
        testsupport::appendRow(StammVerz, "Spielart", {{"Nr", 1}, {"Bezeichnung", "Freundschaftsspiel"}});
        const int plan = testsupport::otherMatchPlan(heim, gast, 7, QDate(2026, 9, 5));
        const int a = testsupport::masterPlayer(heim, "Alt", "Ali");
        const int b = testsupport::masterPlayer(gast, "Berg", "Bo");
        // Both rows carry VereinStaff 0, so the sides can be told apart by VereinStamm alone; with
        // heim chosen, one tile is expected although the match has two rows.
        testsupport::appendRow(SpielplanVerz, "Bericht",
                               {{"PlanID", plan},
                                {"SpielNr", 7},
                                {"SpielerNr", a},
                                {"VereinStamm", heim},
                                {"VereinStaff", 0},
                                {"Tore", 3}});
        testsupport::appendRow(
            SpielplanVerz, "Bericht",
            {{"PlanID", plan}, {"SpielNr", 7}, {"SpielerNr", b}, {"VereinStamm", gast}, {"VereinStaff", 0}});
        const SonstigesSpiel sp = sonstigesSpiel(plan, 7);
        QVERIFY(sp.gefunden);
        QCOMPARE(QStringList({sp.Heim, sp.Ausw, sp.Bezeichnung, sp.Datum}),
                 QStringList({"TuS Heim", "SV Gast", "Freundschaftsspiel", "05.09.2026"}));
        const GrafikSeite s{plan, 7, heim, true};
        Nummerieren(s);
        const QVector<TSpieler> k = SpielerLaden(s);
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].Name, QString("Ali Alt"));
        QCOMPARE(k[0].Tore, 3);
        QCOMPARE(grafikPlan(plan).PlanTyp, QChar('F'));
    }

    void jpegCarriesTheChosenQuality_data() {
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("dc");
        // The luminance DC step of the standard table (16) scaled as libjpeg scales it.
        QTest::newRow("30") << 30 << 27;
        // libjpeg turns a quality under 50 into 5000 / q percent, others into 200 - 2q, and rounds
        // the step. So 30 gives 166 % and 26.56, that is 27; 90 gives 20 % and 3.2, that is 3. 100
        // gives 0 %, but a step of 0 is not allowed and is raised to 1.
        QTest::newRow("90") << 90 << 3;
        QTest::newRow("100") << 100 << 1;
    }
    void jpegCarriesTheChosenQuality() {
        QFETCH(int, quality);
        QFETCH(int, dc);
        QImage bild(681, 371, QImage::Format_RGB32);
        bild.fill(QColor(40, 140, 50));
        // The temporary painter ends with the statement, so the picture is finished before it is
        // saved. The point 260,110 checked below lies well inside the red field.
        QPainter(&bild).fillRect(200, 100, 120, 21, Qt::red);
        QTemporaryDir dir;
        const QString pfad = dir.filePath("x.JPG");
        QVERIFY(jpegSpeichern(bild, pfad, quality));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray daten = f.readAll();
        QCOMPARE(dcQuant(daten), dc);
        const QImage zurueck = jpegLaden(pfad);
        QCOMPARE(zurueck.size(), bild.size());
        const QColor mitte = zurueck.pixelColor(260, 110);
        QVERIFY2(mitte.red() > 200 && mitte.green() < 60, qPrintable(mitte.name()));
    }

    void brokenJpegGivesNoPicture() {
        QTemporaryDir dir;
        QFile f(dir.filePath("kaputt.JPG"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QImage bild(40, 30, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        QByteArray daten = jpegDaten(bild, 80);
        f.write(daten.left(daten.size() / 3)); // cut off
        f.close();
        // Both results are accepted: no picture at all, or one of full size although part of its
        // data is lost.
        QVERIFY(jpegLaden(f.fileName()).isNull() || jpegLaden(f.fileName()).size() == QSize(40, 30));
        QVERIFY(jpegAusDaten("GIF89a this is no jpeg").isNull());
        QVERIFY(jpegLaden(dir.filePath("fehlt.JPG")).isNull());
    }

    void proposedFileName() {
        // Six characters of each club name, joined by "-". In the second case "/" and ":" turn
        // into "_", and a name shorter than six stays at its length.
        QCOMPARE(bildDateiName("TuS Altenberg", "SV Berg"), QString("TuS Al-SV Ber"));
        QCOMPARE(bildDateiName("A/B Süd", "C:D"), QString("A_B Sü-C_D"));
    }
};

ZELTRA_TEST_MAIN(TestGraphic)
#include "tst_graphic.moc"
