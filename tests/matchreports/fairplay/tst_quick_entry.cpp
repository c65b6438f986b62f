// The fair-play quick entry: rows per match day and club, storing and loading a day, the question
// before typed counts are left, the evaluation order and its print.
#include "core/globals.h"
#include "matchreports/fairplay/quick_entry_logic.h"
#include "matchreports/fairplay/quick_entry_window.h"
#include "platform/db/sql.h"
#include "platform/widgets/grid.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fairplay_fixture.h"
#include "tests/support/fakes.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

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
    void zeilenAnlegen() {
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        QCOMPARE(AktSpieltage, 6);
        TFairplayKurz w;
        QCOMPARE(w.windowTitle(), QString("Fairplay-Tabelle Vereine  Kurzeingabe"));
        QCOMPARE(w.StaffelLabel->text(), QString("Kreisliga A"));
        QCOMPARE(zeilen(plan), 24);
        QCOMPARE(gespeichert(plan, 6, 4), QString("0|0|0|0"));
        QCOMPARE(w.G->rowTexts(2), (QStringList{"FC Zeppelin", "0", "0", "0", "0"}));
        QCOMPARE(w.SpTagCombo->count(), 6);
        // A club added later gets its rows at the next opening; nothing is created twice.
        db::execSql({{SpielplanVerz, "Fairverein"}}, "DELETE FROM Fairverein WHERE PlanID = ? AND VStaff = 4",
                    {plan});
        QCOMPARE(fairplay::KurzZeilenAnlegen(plan, 6, 4), 6);
        QCOMPARE(fairplay::KurzZeilenAnlegen(plan, 6, 4), 0);
        QCOMPARE(zeilen(plan), 24);
    }

    void speichernLaden() {
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        TFairplayKurz w;
        testsupport::showWindow(&w);
        tippen(w, 1, 1, "3");
        // The cursor moves on by itself; a letter has no effect.
        QCOMPARE(w.G->currentCol(), 2);
        tippen(w, 2, 1, "x");
        QCOMPARE(w.G->cell(2, 1), QString("0"));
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

    void ungespeichertFragen_data() {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("tag1");
        QTest::newRow("Ja") << int(ui::Yes) << "5|0|0|0";
        QTest::newRow("Nein") << int(ui::No) << "0|0|0|0";
    }
    void ungespeichertFragen() {
        QFETCH(int, antwort);
        QFETCH(QString, tag1);
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        {
            TFairplayKurz w;
            testsupport::showWindow(&w);
            tippen(w, 1, 1, "5");
            testsupport::prompts().expect("wurden noch nicht gespeichert", ui::Button(antwort));
            testsupport::click(w.btnVor);
            QCOMPARE(testsupport::prompts().last().text,
                     QString("Die Eingaben für den 1. Spieltag wurden noch nicht gespeichert.\n\n"
                             "Sollen sie gespeichert werden ?"));
            QCOMPARE(w.Spieltag(), 2);
            QCOMPARE(gespeichert(plan, 1, 1), tag1);
            // Leaving the window asks as well.
            tippen(w, 1, 2, "7");
            testsupport::prompts().expect("2. Spieltag", ui::Yes);
            testsupport::closeByTitleBar(&w);
            QCOMPARE(gespeichert(plan, 2, 2), QString("7|0|0|0"));
        }
        QVERIFY(testsupport::prompts().allAnswered());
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
        tippen(w, 1, 4, "9"); // typed, not stored: not counted
        testsupport::click(w.btnAuswert);
        QCOMPARE(w.Ansicht->currentWidget(), w.VG);
        QCOMPARE(w.btnAuswert->toolTip(), QString("Auswertung ausblenden"));
        QCOMPARE(auswertung(w), (QStringList{"1|TSV Adler|5|0|0|0|10", "2|FC Zeppelin|0|0|1|4|9",
                                             "3|SV Mitte|0|1|0|0|3", "4|SC Nord|0|0|0|1|1"}));
        testsupport::click(w.btnAuswert);
        QCOMPARE(w.Ansicht->currentWidget(), w.G);
        QCOMPARE(w.btnAuswert->toolTip(), QString("Auswertung"));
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
        const QString dir = qEnvironmentVariable("FAIRPLAY_GRAB");
        if (dir.isEmpty()) QSKIP("FAIRPLAY_GRAB not set");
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
