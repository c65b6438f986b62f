/*
 * Checks how minutes played are worked out from the marks of a line-up row, the list of
 * substitutions, the match length and the match type. Two helpers turn short texts into an
 * AufstellungsZeile and a list of Wechsel, so each case fits in one data row. MinutenBerechnen
 * changes the line-up in place and returns the names of players whose data contradict each other.
 * Everything runs in memory, without a database.
 */
#include "core/competition/match_length.h"
#include "matchreports/report/minutes_logic.h"
#include "tests/support/test_main.h"

using namespace bericht;

namespace {

// A line-up row from tokens: "e" played, "ein:60", "aus:70", "gr:55", "rot:40", "verl:20" (a
// token without ":" sets the flag without a minute), "tore:1".
AufstellungsZeile zeile(const QString& merkmale, int nr) {
    AufstellungsZeile z;
    z.Name = QStringLiteral("Spieler %1").arg(nr);
    z.SpielerNr = nr;
    for (const QString& t : merkmale.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = t.section(QLatin1Char(':'), 0, 0);
        // Without a ":" the second section is empty and toInt() gives 0, the value for an unknown
        // minute. "aus:70" gives key "aus" and 70.
        const int m = t.section(QLatin1Char(':'), 1, 1).toInt();
        // Only "e" sets the played mark. The other tokens leave it alone, so a case can test
        // whether it is derived from them.
        if (key == "e") z.Eingesetzt = true;
        else if (key == "ein") z.Eingewechselt = true, z.MinEin = m;
        else if (key == "aus") z.Ausgewechselt = true, z.MinAus = m;
        else if (key == "gr") z.GelbRot = true, z.MinGR = m;
        else if (key == "rot") z.Rot = true, z.MinRot = m;
        else if (key == "verl") z.Verletzt = true, z.MinVerletzt = m;
        else if (key == "tore") z.Tore = m;
    }
    return z;
}

// Substitutions of player 1: "30+" came on at 30, "80-" went off at 80.
QVector<Wechsel> wechsel(const QString& merkmale) {
    // An entry holds the minute, the player coming on and the player going off. "30+" becomes {30,
    // 1, 2} and "80-" becomes {80, 2, 1}, with player 2 as the partner throughout.
    QVector<Wechsel> w;
    for (const QString& t : merkmale.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int m = t.chopped(1).toInt();
        if (t.endsWith(QLatin1Char('+'))) w.append({m, 1, 2});
        else w.append({m, 2, 1});
    }
    return w;
}

} // namespace

class TestMinutes : public QObject {
    Q_OBJECT
private slots:
    void minuten_data() {
        QTest::addColumn<QString>("spieler");
        QTest::addColumn<QString>("wechsel");
        QTest::addColumn<int>("dauer");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("minuten");
        QTest::addColumn<bool>("warnung");
        QTest::newRow("played") << "e" << "" << 90 << "S" << 90 << false;
        QTest::newRow("not played") << "" << "" << 90 << "S" << 0 << false;
        QTest::newRow("on at 60") << "ein:60" << "60+" << 90 << "S" << 30 << false;
        QTest::newRow("off at 70") << "e aus:70" << "70-" << 90 << "S" << 70 << false;
        QTest::newRow("on 30, off 80") << "ein:30 aus:80" << "30+ 80-" << 90 << "S" << 50 << false;
        // Two spells are added up: 30 minutes before going off and 90 - 60 = 30 after coming back,
        // 60 in all.
        QTest::newRow("off 30, back 60") << "e aus:30 ein:60" << "30- 60+" << 90 << "P" << 60 << false;
        // A card ends the time on the pitch, so coming on at 60 and red at 75 leave 15 minutes.
        QTest::newRow("on 60, red 75") << "ein:60 rot:75" << "60+" << 90 << "S" << 15 << false;
        QTest::newRow("on 60, yellow-red 80") << "ein:60 gr:80"
                                              << "60+" << 90 << "S" << 20 << false;
        QTest::newRow("red 40") << "e rot:40" << "" << 90 << "S" << 40 << false;
        QTest::newRow("yellow-red 55") << "e gr:55" << "" << 90 << "S" << 55 << false;
        QTest::newRow("left 20") << "verl:20" << "" << 90 << "S" << 20 << false;
        // The red card at 75 came after he had gone off, so the 60 minutes stand.
        QTest::newRow("off 60, red after") << "e aus:60 rot:75" << "60-" << 90 << "S" << 60 << false;
        // A goal is enough to count as having played, here for the full 90 minutes.
        QTest::newRow("goal without mark") << "tore:1" << "" << 90 << "S" << 90 << false;
        QTest::newRow("left without minute") << "e verl" << "" << 90 << "S" << 90 << false;
        QTest::newRow("red without minute") << "e rot" << "" << 90 << "S" << 90 << false;
        // Contradictory data give 0 minutes and a warning. Here he comes on twice, at 80 and 85,
        // with no going off in between.
        QTest::newRow("inconsistent subs") << "ein:80 aus:30" << "80+ 85+ 30-" << 90 << "S" << 0 << true;
        QTest::newRow("red before coming on") << "ein:60 rot:50" << "60+" << 90 << "S" << 0 << true;
        QTest::newRow("off after match end") << "e aus:70" << "70-" << 60 << "S" << 0 << true;
        // With no length, or for type "F", nothing is calculated: the minutes stay at -1, and this
        // is not an error.
        QTest::newRow("length 0") << "e ein:60" << "60+" << 0 << "S" << -1 << false;
        QTest::newRow("other matches") << "e aus:70" << "70-" << 90 << "F" << -1 << false;
    }
    void minuten() {
        QFETCH(QString, spieler);
        QFETCH(QString, wechsel);
        QFETCH(int, dauer);
        QFETCH(QString, typ);
        QFETCH(int, minuten);
        QFETCH(bool, warnung);
        Aufstellung a(kAufstellungZeilen);
        a[0] = zeile(spieler, 1);
        a[1] = zeile("e", 2);
        // Copied before the call, because MinutenBerechnen writes into the same row.
        const AufstellungsZeile vorher = a[0];
        // The fetched variable wechsel hides the helper of the same name, so the helper needs the
        // leading "::".
        const QStringList fehler = MinutenBerechnen(a, ::wechsel(wechsel), dauer, typ.at(0));
        QCOMPARE(a[0].Minuten, minuten);
        QCOMPARE(fehler, warnung ? QStringList{"Spieler 1"} : QStringList{});
        // Card and leaving minutes are never overwritten.
        QCOMPARE(a[0].MinRot, vorher.MinRot);
        QCOMPARE(a[0].MinGR, vorher.MinGR);
        QCOMPARE(a[0].MinVerletzt, vorher.MinVerletzt);
        // Rows without a player stay empty.
        QCOMPARE(a[5].Minuten, -1);
    }

    void playedMarkFromFlags() {
        Aufstellung a(kAufstellungZeilen);
        a[0] = zeile("tore:2", 1);
        a[1] = zeile("verl:10", 2);
        a[2] = zeile("", 3);
        // No substitutions are passed, so the played mark can come only from goals or leaving. The
        // third player has neither and gets 0 minutes, not the -1 of an empty row.
        MinutenBerechnen(a, {}, 90, QLatin1Char('S'));
        QVERIFY(a[0].Eingesetzt);
        QVERIFY(a[1].Eingesetzt);
        QVERIFY(!a[2].Eingesetzt);
        QCOMPARE(a[2].Minuten, 0);
    }

    void warningText() {
        // The report's own save and a change of a game's length say the same.
        QCOMPARE(
            spieldauer::Warnung({"Meier, Jan"}),
            QString(
                "Überprüfen Sie bitte die Auswechslungen.\nBeim Spieler Meier, Jan liegt ein Fehler vor.\n"
                "Die Spielminuten können nicht korrekt berechnet werden."));
    }
};

ZELTRA_TEST_MAIN(TestMinutes)
#include "tst_minutes.moc"
