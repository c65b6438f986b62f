// The fair-play quick entry: rows per match day and club, storing and loading a day, the question
// before typed counts are left, the evaluation order and its print.
#include "core/globals.h"
#include "matchreports/fairplay/quick_entry_logic.h"
#include "matchreports/fairplay/quick_entry_window.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/ui/pictures.h"
#include "platform/ui/status_line.h"
#include "platform/widgets/grid.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fairplay_fixture.h"
#include "tests/support/fakes.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/sqlite_faults.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>

#include <cerrno>
#include <memory>

using testsupport::TempProgramFolder;

namespace {

int zeilen(int plan) {
    db::Query q({{SpielplanVerz, "Fairverein"}}, "SELECT COUNT(*) AS N FROM Fairverein WHERE PlanID = ?",
                {plan});
    q.open();
    return q.asInt("N");
}

QString gespeichert(int plan, int tag, int verein) {
    db::Query q({{SpielplanVerz, "Fairverein"}},
                "SELECT Gelb, GR, Rot, Zeit FROM Fairverein WHERE PlanID = ? AND Spieltag = ? AND VStaff = ?",
                {plan, tag, verein});
    q.open();
    if (q.eof()) return "-";
    return QStringList{q.asString("Gelb"), q.asString("GR"), q.asString("Rot"), q.asString("Zeit")}.join("|");
}

// Types into a count cell as the user does: the cell is chosen, the digits typed, Enter pressed.
void tippen(TFairplayKurz& w, int col, int row, const QString& text) {
    w.G->setFocus();
    w.G->setCurrentCell(col, row);
    // The first key opens the editor, which has the focus for the rest.
    QTest::keyClick(w.G, text.at(0).toLatin1());
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes, then the cursor moves on.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

QStringList auswertung(TFairplayKurz& w) {
    QStringList out;
    for (int r = 1; r < w.VG->rowCount(); ++r)
        out << w.VG->rowTexts(r).join("|");
    return out;
}

} // namespace

class TestKurzeingabe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::installSqliteFaults(); }

    // The first store under a disk that fails at each of the engine's file calls in turn: the
    // plan then holds no rows, or all of them with the typed count, never the rows without it.
    void ersteSpeicherungGanzOderGarNicht_data() {
        QTest::addColumn<int>("err");
        QTest::newRow("I/O error") << EIO;
        QTest::newRow("disk full") << ENOSPC;
    }
    void ersteSpeicherungGanzOderGarNicht() {
        QFETCH(int, err);
        testsupport::prompts().setAcceptPlainMessages(true);
        for (int n = 1;; ++n) {
            TempProgramFolder folder;
            const int plan = testsupport::fairplayLiga();
            TFairplayKurz w;
            testsupport::showWindow(&w);
            tippen(w, 1, 2, "5");
            int calls = 0;
            {
                testsupport::SqliteFault fault(err, n, n);
                testsupport::click(w.btnSpeichern);
                calls = fault.calls();
            }
            db::Connection::instance().close();
            const QString wo = QStringLiteral("point %1").arg(n);
            const int rows = zeilen(plan);
            QVERIFY2(rows == 0 || rows == 24, qPrintable(wo + QStringLiteral(": %1 rows").arg(rows)));
            if (rows == 24) QVERIFY2(gespeichert(plan, 1, 2) == QString("5|0|0|0"), qPrintable(wo));
            if (calls < n) {
                QCOMPARE(rows, 24);
                QVERIFY(n > 3);
                break;
            }
        }
    }

    void zeilenAnlegen() {
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        QCOMPARE(AktSpieltage, 6);
        TFairplayKurz w;
        QCOMPARE(w.windowTitle(), QString("Fairplay-Tabelle Vereine  Kurzeingabe"));
        QCOMPARE(w.StaffelLabel->text(), QString("Kreisliga A"));
        // Opening writes nothing; the grid and the evaluation show every club with no counts.
        QCOMPARE(zeilen(plan), 0);
        QCOMPARE(w.G->rowTexts(2), (QStringList{"FC Zeppelin", "0", "0", "0", "0"}));
        QCOMPARE(w.SpTagCombo->count(), 6);
        testsupport::showWindow(&w);
        testsupport::click(w.btnAuswert);
        const QStringList leer = auswertung(w);
        QCOMPARE(leer.size(), 4);
        for (const char* verein : {"TSV Adler", "FC Zeppelin", "SV Mitte", "SC Nord"})
            QVERIFY2(leer.filter(QStringLiteral("|%1|0|0|0|0|0").arg(verein)).size() == 1,
                     qPrintable(leer.join(" / ")));
        testsupport::click(w.btnAuswert);
        QCOMPARE(zeilen(plan), 0);
        // The first store makes the rows of every day and club.
        tippen(w, 1, 2, "1");
        testsupport::click(w.btnSpeichern);
        QCOMPARE(zeilen(plan), 24);
        QCOMPARE(gespeichert(plan, 1, 2), QString("1|0|0|0"));
        QCOMPARE(gespeichert(plan, 6, 4), QString("0|0|0|0"));
        // A club added later gets its rows at the next store; nothing is created twice.
        db::execSql({{SpielplanVerz, "Fairverein"}}, "DELETE FROM Fairverein WHERE PlanID = ? AND VStaff = 4",
                    {plan});
        tippen(w, 1, 2, "2");
        testsupport::click(w.btnSpeichern);
        QCOMPARE(zeilen(plan), 24);
        QCOMPARE(gespeichert(plan, 1, 2), QString("2|0|0|0"));
        QCOMPARE(fairplay::KurzZeilenAnlegen(plan, 6, 4), 0);
    }

    void speichernLaden() {
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        TFairplayKurz w;
        testsupport::showWindow(&w);
        tippen(w, 1, 1, "3");
        // The cursor moves on by itself; a letter is refused with a word.
        QCOMPARE(w.G->currentCol(), 2);
        testsupport::prompts().setAcceptPlainMessages(true);
        tippen(w, 2, 1, "x");
        QCOMPARE(w.G->cell(2, 1), QString("0"));
        QCOMPARE(testsupport::prompts().count(), 0);
        QCOMPARE(
            ui::statusLine(&w) ? ui::statusLine(&w)->currentMessage() : QString(),
            QStringLiteral("„x“ wurde nicht übernommen: dieses Feld nimmt nur eine Zahl mit höchstens drei "
                           "Ziffern. Geben Sie eine gültige Eingabe ein."));
        testsupport::prompts().reset();
        tippen(w, 4, 4, "12");
        QCOMPARE(w.G->currentRow(), 1);
        QCOMPARE(w.G->currentCol(), 1);
        w.G->setCell(3, 2, "");
        QVERIFY(w.Geaendert());
        testsupport::click(w.btnSpeichern);
        QVERIFY(!w.Geaendert());
        QCOMPARE(gespeichert(plan, 1, 1), QString("3|0|0|0"));
        QCOMPARE(gespeichert(plan, 1, 2), QString("0|0|0|0")); // the emptied cell is stored as 0
        QCOMPARE(w.G->cell(3, 2), QString("0"));
        QCOMPARE(gespeichert(plan, 1, 4), QString("0|0|0|12"));
        testsupport::click(w.btnVor);
        QCOMPARE(w.Spieltag(), 2);
        QCOMPARE(w.G->cell(1, 1), QString("0"));
        testsupport::click(w.btnErster);
        QCOMPARE(w.G->cell(1, 1), QString("3"));
        QCOMPARE(w.G->cell(4, 4), QString("12"));
        testsupport::click(w.btnZurueck); // nothing on day 1
        QCOMPARE(w.Spieltag(), 1);
        testsupport::click(w.btnLetzter);
        QCOMPARE(w.Spieltag(), 6);
        QCOMPARE(w.SpTagCombo->currentText(), QString("6"));
        testsupport::click(w.btnVor); // nothing on the last day
        QCOMPARE(w.Spieltag(), 6);
        testsupport::chooseEntry(w.SpTagCombo, "3");
        QCOMPARE(w.Spieltag(), 3);
        QCOMPARE(testsupport::prompts().count(), 0);
    }

    void offenerEditor() {
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        TFairplayKurz w;
        testsupport::showWindow(&w);
        // A count still in the cell editor is stored by "speichern".
        w.G->setFocus();
        w.G->setCurrentCell(2, 3);
        QTest::keyClick(w.G, '4');
        QVERIFY(QApplication::focusWidget() != w.G);
        testsupport::click(w.btnSpeichern);
        QCOMPARE(gespeichert(plan, 1, 3), QString("0|4|0|0"));
    }

    // A change of day stores the shown day without a question; closing asks, and "Nein" leaves
    // the day as it was stored.
    void tagwechselSpeichertSchliessenFragt_data() {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("tag2");
        QTest::newRow("Ja") << int(ui::Yes) << "7|0|0|0";
        QTest::newRow("Nein") << int(ui::No) << "0|0|0|0";
        QTest::newRow("Abbrechen") << int(ui::Cancel) << "0|0|0|0";
    }
    void tagwechselSpeichertSchliessenFragt() {
        QFETCH(int, antwort);
        QFETCH(QString, tag2);
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        {
            TFairplayKurz w;
            testsupport::showWindow(&w);
            tippen(w, 1, 1, "5");
            testsupport::click(w.btnVor);
            QCOMPARE(testsupport::prompts().count(), 0);
            QCOMPARE(w.Spieltag(), 2);
            QCOMPARE(gespeichert(plan, 1, 1), QString("5|0|0|0"));
            tippen(w, 1, 3, "6");
            testsupport::chooseEntry(w.SpTagCombo, "4");
            QCOMPARE(testsupport::prompts().count(), 0);
            QCOMPARE(gespeichert(plan, 2, 3), QString("6|0|0|0"));
            testsupport::click(w.btnZurueck);
            QCOMPARE(w.Spieltag(), 3);
            testsupport::click(w.btnErster);
            QCOMPARE(w.G->cell(1, 1), QString("5"));
            // Leaving the window asks.
            testsupport::click(w.btnVor);
            tippen(w, 1, 2, "7");
            testsupport::prompts().expect("2. Spieltag", ui::Button(antwort));
            testsupport::closeByTitleBar(&w);
            QCOMPARE(testsupport::prompts().last().text,
                     QString("Die Eingaben für den 2. Spieltag wurden noch nicht gespeichert.\n\n"
                             "Sollen sie gespeichert werden ?"));
            QCOMPARE(gespeichert(plan, 2, 2), tag2);
            QCOMPARE(gespeichert(plan, 2, 3), QString("6|0|0|0"));
            // "Abbrechen" stays in the window with what was typed.
            QCOMPARE(w.isVisible(), antwort == ui::Cancel);
            if (antwort == ui::Cancel) QCOMPARE(w.G->cell(1, 2), QString("7"));
        }
        QVERIFY(testsupport::prompts().allAnswered());
    }

    // The evaluation and its prints read the stored counts: typed ones not stored are asked about
    // first, with the question of the close.
    void auswertungFragtZuerst_data() {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("gezeigt");   // the evaluation is shown
        QTest::addColumn<QString>("gelb");   // the yellow cards of the first club in it
        QTest::addColumn<QString>("zelle");  // the typed cell afterwards
        QTest::addColumn<QString>("stored"); // day 1, club 1 ("-": no row)
        QTest::newRow("Ja") << int(ui::Yes) << true << "4"
                            << "4"
                            << "4|0|0|0";
        QTest::newRow("Nein") << int(ui::No) << true << "0"
                              << "0"
                              << "-";
        QTest::newRow("Abbrechen") << int(ui::Cancel) << false << ""
                                   << "4"
                                   << "-";
    }
    void auswertungFragtZuerst() {
        QFETCH(int, antwort);
        QFETCH(bool, gezeigt);
        QFETCH(QString, gelb);
        QFETCH(QString, zelle);
        QFETCH(QString, stored);
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        TFairplayKurz w;
        testsupport::showWindow(&w);
        const QString verein = w.G->cell(0, 1);
        QVERIFY(!verein.isEmpty());
        tippen(w, 1, 1, "4");
        testsupport::prompts().expect("Die Eingaben für den 1. Spieltag wurden noch nicht "
                                      "gespeichert.\n\nSollen sie gespeichert werden ?",
                                      ui::Button(antwort));
        testsupport::click(w.btnAuswert);
        QVERIFY(testsupport::prompts().allAnswered());
        QCOMPARE(testsupport::prompts().last().buttons, ui::Buttons(ui::Yes | ui::No | ui::Cancel));
        QCOMPARE(gespeichert(plan, 1, 1), stored);
        QCOMPARE(w.Ansicht->currentWidget() == w.VG, gezeigt);
        if (gezeigt) {
            QString gefunden;
            for (int r = 1; r < w.VG->rowCount(); ++r)
                if (w.VG->cell(1, r) == verein) gefunden = w.VG->cell(2, r);
            QCOMPARE(gefunden, gelb);
            testsupport::click(w.btnAuswert); // back to the entry
        }
        QCOMPARE(w.G->cell(1, 1), zelle);
    }

    // Fast entry along a row: a count equal to the cell's moves on as any other, and changes
    // nothing, so closing does not ask.
    void gleicherWertGehtWeiter() {
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        TFairplayKurz w;
        testsupport::showWindow(&w);
        tippen(w, 1, 2, "0");
        QCOMPARE(w.G->currentRow(), 2);
        QCOMPARE(w.G->currentCol(), 2);
        for (const char* wert : {"0", "2", "0"}) {
            QWidget* vorher = QApplication::focusWidget();
            QTest::keyClick(w.G, wert[0]);
            QVERIFY(QApplication::focusWidget() != vorher);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        // "Zeit" of row 2 taken: on to "gelb" of row 3.
        QCOMPARE(w.G->currentRow(), 3);
        QCOMPARE(w.G->currentCol(), 1);
        QCOMPARE(w.G->rowTexts(2), (QStringList{"FC Zeppelin", "0", "0", "2", "0"}));
        testsupport::click(w.btnSpeichern);
        QCOMPARE(gespeichert(plan, 1, 2), QString("0|0|2|0"));
        tippen(w, 1, 3, "0");
        QVERIFY(!w.Geaendert());
        testsupport::closeByTitleBar(&w);
        QCOMPARE(testsupport::prompts().count(), 0);
    }

    // The evaluation button shows a picture of its own, not the blank one: the evaluation's
    // cards, and the tick while the evaluation is shown.
    void auswertungKnopfHatBild() {
        TempProgramFolder folder;
        testsupport::fairplayLiga();
        TFairplayKurz w;
        const QImage bild = w.btnAuswert->icon().pixmap(32, 32).toImage();
        QVERIFY(bild != ui::buttonPicture(-1).toImage());
        QVERIFY(bild != ui::buttonPicture(ui::pic::NichtAuswerten).toImage());
        int gelb = 0, rot = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                if (c.alpha() < 255) continue;
                if (c.red() > 200 && c.green() > 150 && c.blue() < 80) ++gelb;
                if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++rot;
            }
        QVERIFY2(gelb > 20 && rot > 20, qPrintable(QString("%1 gelb, %2 rot").arg(gelb).arg(rot)));
        testsupport::click(w.btnAuswert);
        QCOMPARE(w.btnAuswert->icon().pixmap(32, 32).toImage(),
                 ui::buttonPicture(ui::pic::Auswerten).toImage());
    }

    void auswerten() {
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        fairplay::KurzZeilenAnlegen(plan, 6, 4);
        fairplay::KurzSpeichern(plan, 1, {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}});
        fairplay::KurzSpeichern(plan, 2, {{4, 0, 0, 0}, {0, 0, 0, 4}, {0, 0, 0, 0}, {0, 0, 0, 1}});
        // Adler 10, Zeppelin 9, Mitte 3, Nord 1.
        TFairplayKurz w;
        testsupport::showWindow(&w);
        tippen(w, 1, 4, "9"); // typed, not stored: asked about, "Nein" drops it
        testsupport::prompts().expect("Die Eingaben für den 1. Spieltag wurden noch nicht gespeichert.",
                                      ui::No);
        testsupport::click(w.btnAuswert);
        QCOMPARE(w.Ansicht->currentWidget(), w.VG);
        QCOMPARE(w.btnAuswert->toolTip(), QString("Auswertung ausblenden"));
        QCOMPARE(auswertung(w), (QStringList{"1|TSV Adler|5|0|0|0|10", "2|FC Zeppelin|0|0|1|4|9",
                                             "3|SV Mitte|0|1|0|0|3", "4|SC Nord|0|0|0|1|1"}));
        testsupport::click(w.btnAuswert);
        QCOMPARE(w.Ansicht->currentWidget(), w.G);
        QCOMPARE(w.btnAuswert->toolTip(), QString("Auswertung"));
        QCOMPARE(w.G->cell(1, 4), QString("0"));
        tippen(w, 1, 4, "9");
        testsupport::click(w.btnSpeichern);
        testsupport::click(w.btnAuswert);
        QCOMPARE(auswertung(w).first(), QString("1|SC Nord|9|0|0|1|19"));

        BerichteVerz = testsupport::reportTemplateFolder();
        testsupport::RenderingRunner rr;
        testsupport::click(w.btnDrucken);
        QCOMPARE(rr.requests.first().reportName, BerichteVerz + "ZT6_FpVerPkt.RPT");
        QCOMPARE(rr.requests.first().windowTitle, QString("Fairplay-Tabelle Vereine"));
        QCOMPARE(rr.requests.first().formula("PktGelb"), QString("\"2\""));
        // Ascending: the 1-point club is gone to the top once SC Nord has 19; Mitte (3) leads.
        const QStringList auf = testsupport::sectionTexts(rr.docs.first(), "zeile");
        QCOMPARE(auf.mid(0, 2), (QStringList{"1.", "SV Mitte"}));
        testsupport::click(w.btnDruckAb);
        QCOMPARE(testsupport::sectionTexts(rr.docs.last(), "zeile").mid(0, 2),
                 (QStringList{"1.", "SC Nord"}));
        QCOMPARE(auswertung(w).first(), QString("1|SC Nord|9|0|0|1|19"));
    }

    void grab() {
        const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR");
        if (dir.isEmpty()) QSKIP("only for looking at the windows");
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        fairplay::KurzZeilenAnlegen(plan, 6, 4);
        fairplay::KurzSpeichern(plan, 1, {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {2, 0, 0, 1}});
        TFairplayKurz w;
        w.resize(620, 420);
        testsupport::showWindow(&w);
        w.G->setFocus();
        w.G->setCurrentCell(2, 2);
        QTest::keyClicks(w.G, "2");
        w.grab().save(dir + "/kurz_eingabe.png");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        testsupport::click(w.btnSpeichern);
        testsupport::click(w.btnAuswert);
        w.grab().save(dir + "/kurz_auswertung.png");
    }
};

ZELTRA_TEST_MAIN(TestKurzeingabe)
#include "tst_quick_entry.moc"
