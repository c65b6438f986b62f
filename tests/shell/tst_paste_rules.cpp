// Every box that filters what the user types takes a paste (the clipboard and Ctrl+V into the
// focused box) only as a whole text it could hold: a refused paste leaves the box and the stored
// game as they were, and the status line (or, in a window without one, a message) says what the
// box takes. One row per box and paste, in every window that has such a box.
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "core/masterdata/masterdata_window.h"
#include "cup/editor/editor_window.h"
#include "cup/editor/names_dialog.h"
#include "cup/other/other_matches_window.h"
#include "platform/db/sql.h"
#include "platform/ui/status_line.h"
#include "platform/ui/window.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/shape_button.h"
#include "results/entry/entry_window.h"
#include "results/entry/service_logic.h"
#include "results/entry/service_window.h"
#include "schedule/editor/editor_window.h"
#include "schedule/editor/names_dialog.h"
#include "schedule/wizard/wizard_window.h"
#include "shell/window_table.h"
#include "tests/support/controls.h"
#include "tests/support/cup_builder.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include <functional>
#include <memory>

using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {

using Fahren = std::function<void(QWidget* window, QLineEdit* box)>;

// "ToreV1 ToreV2 ErgText" of game 1 of `plan`.
QString spiel1(int plan) {
    // The plan number is bound as a parameter, and SpielNr 1 narrows the result to the one game
    // the tests enter a score for.
    db::Query q({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = 1",
                {plan});
    q.open();
    // An empty ErgText leaves the blank before it in place, so a game without a result reads "-1
    // -1 " and the rows must carry that last blank.
    return QStringLiteral("%1 %2 %3")
        .arg(q.asInt("ToreV1"))
        .arg(q.asInt("ToreV2"))
        .arg(q.asString("ErgText"));
}

// Builds a round robin of four clubs and makes it the loaded competition. The returned number lets
// the caller read the stored game back; branches that check no stored value ignore it.
int liga() {
    const int plan = testsupport::LeagueBuilder(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"})
                         .roundRobin()
                         .build();
    testsupport::loadLeague(plan);
    // Takes no plan number, so it comes after the league is loaded.
    StaffelVereineLaden();
    return plan;
}

// What the window said: its status line, else the last message shown since `vorher` prompts.
QString gesagt(QWidget* window, int vorher) {
    // A window with a status line is judged by that line alone, even when it is empty.
    if (QStatusBar* zeile = ui::statusLine(window)) return zeile->currentMessage();
    // The count keeps an older message from passing as the answer to this paste: with one prompt
    // before and still one after, the result is empty.
    return prompts().count() > vorher ? prompts().last().text : QString();
}

// Opens the window of `box`, gives the box the focus as a click would and hands both to `fahren`;
// `gespeichert` then reads what the window stored (empty where the row checks no stored value).
void mitBox(const QString& box, const Fahren& fahren, QString* gespeichert) {
    // The start of the name picks the window, and for the results window its end picks the box.
    // The windows are locals of their branch, so `fahren` has to finish with the box before the
    // branch ends.
    if (box.startsWith(QLatin1String("Ergebnisse"))) {
        const int plan = liga();
        TStartErgTab w;
        testsupport::showWindow(&w);
        // The extra text and crowd boxes show when their columns are ticked.
        testsupport::click(w.chkZusatz);
        testsupport::click(w.chkZuschauer);
        // This has to be the row of game 1, because that is the game read back after saving.
        const auto& z = w.zeile(1);
        // The crowd box is the fallback for a name with none of the three endings. The cast gives
        // the arms of the conditional a common pointer type.
        QLineEdit* e = box.endsWith(QLatin1String("Tore Heim"))   ? z.toreHeim
                       : box.endsWith(QLatin1String("Tore Gast")) ? z.toreGast
                       : box.endsWith(QLatin1String("Zusatz"))    ? static_cast<QLineEdit*>(z.zusatz)
                                                                  : z.zuschauer;
        e->setFocus(Qt::MouseFocusReason);
        fahren(&w, e);
        // Saves after a refused paste as well, so that the stored game shows whether any part of
        // the text got through.
        testsupport::click(w.btnSpeichern);
        *gespeichert = spiel1(plan);
    } else if (box.startsWith(QLatin1String("Ergebnisdienst"))) {
        const int plan = liga();
        TEDienst w;
        testsupport::showWindow(&w);
        testsupport::enterText(w.edDatumBis, QString());
        testsupport::enterText(w.edDatumVon, QStringLiteral("01.08.2026"));
        int row = 0;
        // The row is found by its game number, since the order of the grid is not taken for
        // granted.
        for (int r = 0; r < w.Grid->rowCount(); ++r)
            if (w.Grid->cell(dienst::SpSpielNr, r).toInt() == 1) row = r;
        testsupport::clickCell(w.Grid, w.Grid->indexOf(dienst::SpToreHeim, row));
        QTest::keyClick(w.Grid, Qt::Key_F2); // opens the cell's editor
        // The editor is reached through the focus. If F2 opened none, the cast gives null and the
        // check ends the branch before `fahren` is called.
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(e);
        fahren(&w, e);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor writes its text once Enter is through
        // Only an empty cell, as a refused paste leaves it, is saved and read back. After a paste
        // that was taken, `gespeichert` stays empty, so such a row cannot name a stored value.
        if (w.Grid->cell(dienst::SpToreHeim, row).isEmpty()) {
            testsupport::click(w.btnSpeichern);
            *gespeichert = spiel1(plan);
        }
        // Holds for every row of this box: no pasted score such as "3:2" may reach the cell, not
        // even after Enter.
        QVERIFY(!w.Grid->cell(dienst::SpToreHeim, row).contains(QLatin1Char(':')));
    } else if (box.startsWith(QLatin1String("sonstige Spiele"))) {
        TFreundschaft w;
        testsupport::showWindow(&w);
        // Starts a new match first; its goal box is empty, which is what the refused row expects
        // to find again.
        testsupport::click(w.btnNeu);
        w.edToreHeim->setFocus(Qt::MouseFocusReason);
        fahren(&w, w.edToreHeim);
    } else if (box.startsWith(QLatin1String("Pokalnamen"))) {
        testsupport::CupBuilder(4).rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).build();
        TPokalBearbStart ed;
        testsupport::showWindow(&ed);
        // The dialog opens during the click on the button below, so the paste happens inside this
        // handler, and the handler must be in place before that click.
        runner().onOpen("TPokalNamen", [&](QDialog* d) {
            auto* n = qobject_cast<TPokalNamen*>(d);
            const QString vorher = n->Edit3->text();
            n->Edit3->setFocus(Qt::MouseFocusReason);
            fahren(n, n->Edit3);
            // A length taken and not stored is not dropped by the close without a question.
            if (n->Edit3->text() != vorher) prompts().expect("wurden noch nicht gespeichert", ui::No);
        });
        testsupport::click(ed.btnDatenAendern);
        // Shows that the names dialog, and no other window, was opened by the button.
        QCOMPARE(runner().opened(), QStringList{"TPokalNamen"});
    } else if (box.startsWith(QLatin1String("Staffeldaten"))) {
        liga();
        TPBStart ed;
        testsupport::showWindow(&ed);
        runner().onOpen("TPBNamen", [&](QDialog* d) {
            auto* n = qobject_cast<TPBNamen*>(d);
            const QString vorher = n->Edit3->text();
            n->Edit3->setFocus(Qt::MouseFocusReason);
            fahren(n, n->Edit3);
            // A length taken and not stored is not dropped by the close without a question.
            if (n->Edit3->text() != vorher) prompts().expect("wurden noch nicht gespeichert", ui::No);
        });
        testsupport::click(ed.btnDatenAendern);
        QCOMPARE(runner().opened(), QStringList{"TPBNamen"});
    } else if (box.startsWith(QStringLiteral("Anstoßzeiten"))) {
        liga();
        // The factory hands over a new window, which the pointer deletes at the end of the branch.
        // The button and the box are looked up by object name because the window is held as a
        // plain QWidget.
        std::unique_ptr<QWidget> w(shell::windowFactory(QStringLiteral("TStammStart"))());
        testsupport::showWindow(w.get());
        testsupport::click(w->findChild<QPushButton*>(QStringLiteral("btnAnstoss")));
        auto* e = w->findChild<QLineEdit*>(QStringLiteral("TV1"));
        QVERIFY(e);
        e->setFocus(Qt::MouseFocusReason);
        fahren(w.get(), e);
    } else if (box.startsWith(QLatin1String("Spielplanassistent"))) {
        TfrmErstStart w;
        testsupport::showWindow(&w);
        w.Edit1->setFocus(Qt::MouseFocusReason);
        fahren(&w, w.Edit1);
    } else {
        // A mistyped box name in a row fails here instead of passing without a paste.
        QFAIL(qPrintable(QStringLiteral("no box \"%1\"").arg(box)));
    }
}

} // namespace

// One data-driven test. Each row names a box, a clipboard text and the expected outcome; mitBox
// brings up the window and calls back into the test with the focused box, and the test pastes and
// compares. A new kind of box needs a branch in mitBox and rows whose names start with what that
// branch looks for.
class TestPasteRules : public QObject {
    Q_OBJECT
private slots:
    // Runs before each row. A window without a status line reports a refusal as a message, and the
    // rows announce none of these beforehand.
    void init() { prompts().setAcceptPlainMessages(true); }

    // A filled `takes` marks a refusal and is also the part of the message that says what the box
    // accepts. In such a row `shown` is the text the box held before the paste.
    void pasteIsJudgedWhole_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");  // the box after the paste
        QTest::addColumn<QString>("takes");  // in the refusal; empty: taken without a word
        QTest::addColumn<QString>("stored"); // game 1 afterwards, where the row checks it
        // The test compares `takes` with this same wording to decide whether the message also
        // names the letters, so both places must change together.
        const QString tore = QStringLiteral("nur Tore mit höchstens drei Ziffern");
        QTest::newRow("results, 3:2") << "Ergebnisse Tore Heim"
                                      << "3:2"
                                      << "" << tore << "-1 -1 ";
        // Both characters are acceptable alone, but not together, so nothing is taken, not even
        // the 9.
        QTest::newRow("results, 9x") << "Ergebnisse Tore Heim"
                                     << "9x"
                                     << "" << tore << "-1 -1 ";
        QTest::newRow("results, 12") << "Ergebnisse Tore Heim"
                                     << "12"
                                     << "12"
                                     << ""
                                     << "";
        // A single letter counts as its key and appears as a capital. Saved, the game reads back
        // as ToreV1 0, ToreV2 -7 and ErgText "0 : X", which spiel1 joins to "0 -7 0 : X".
        QTest::newRow("results, x as its key") << "Ergebnisse Tore Gast"
                                               << "x"
                                               << "X"
                                               << ""
                                               << "0 -7 0 : X";
        // The box starts at 0 and keeps it; dropping the letter and taking 74 would fail the row.
        QTest::newRow("results, crowd 7a4") << "Ergebnisse Zuschauer"
                                            << "7a4"
                                            << "0"
                                            << "nur eine Zahl mit höchstens sechs Ziffern"
                                            << "";
        QTest::newRow("results, crowd 740") << "Ergebnisse Zuschauer"
                                            << "740"
                                            << "740"
                                            << ""
                                            << "";
        // Here the letter is plain text and stays in lower case.
        QTest::newRow("results, extra text w") << "Ergebnisse Zusatz"
                                               << "w"
                                               << "w"
                                               << ""
                                               << "";
        QTest::newRow("service, 3:2") << "Ergebnisdienst Tore"
                                      << "3:2"
                                      << "" << tore << "-1 -1 ";
        // The editor itself already shows "ausg." for the letter, before Enter is pressed.
        QTest::newRow("service, a as its key") << "Ergebnisdienst Tore"
                                               << "a"
                                               << "ausg."
                                               << ""
                                               << "";
        QTest::newRow("other matches, 2-1") << "sonstige Spiele Tore"
                                            << "2-1"
                                            << ""
                                            << "nur eine Zahl mit höchstens zwei Ziffern"
                                            << "";
        QTest::newRow("other matches, 2") << "sonstige Spiele Tore"
                                          << "2"
                                          << "2"
                                          << ""
                                          << "";
        // The box holds 90 beforehand, so its text alone could not tell a refusal from a paste cut
        // down to its digits; the message does.
        QTest::newRow("cup names, 90 Min.") << "Pokalnamen Spieldauer"
                                            << "90 Min."
                                            << "90"
                                            << "nur eine ganze Zahl von 0 bis 999"
                                            << "";
        // Differs from the 90 in the box, so closing the dialog raises the question about unsaved
        // data that mitBox expects.
        QTest::newRow("cup names, 80") << "Pokalnamen Spieldauer"
                                       << "80"
                                       << "80"
                                       << ""
                                       << "";
        QTest::newRow("league data, 80'") << "Staffeldaten Spieldauer"
                                          << "80'"
                                          << "90"
                                          << "nur eine ganze Zahl von 0 bis 999"
                                          << "";
        // The hour is not cut out of a full time: the box stays empty instead of taking 15.
        QTest::newRow("kick-off, 15:30") << "Anstoßzeiten Stunde"
                                         << "15:30"
                                         << ""
                                         << "nur eine Zahl mit höchstens zwei Ziffern"
                                         << "";
        QTest::newRow("kick-off, 15") << "Anstoßzeiten Stunde"
                                      << "15"
                                      << "15"
                                      << ""
                                      << "";
        QTest::newRow("wizard, 90'") << "Spielplanassistent Spieldauer"
                                     << "90'"
                                     << "0"
                                     << "nur eine ganze Zahl von 0 bis 999"
                                     << "";
    }

    void pasteIsJudgedWhole() {
        QFETCH(QString, box);
        QFETCH(QString, clipboard);
        QFETCH(QString, shown);
        QFETCH(QString, takes);
        QFETCH(QString, stored);
        TempProgramFolder folder;
        QString gespeichert;
        // Set by the callback. Without it, a row whose window or box never came up would skip the
        // comparisons unnoticed.
        bool gefahren = false;
        mitBox(
            box,
            [&](QWidget* window, QLineEdit* e) {
                gefahren = true;
                // Ctrl+V has to reach the box that really has the focus, as it would for a user.
                QCOMPARE(QApplication::focusWidget(), e);
                const QString vorher = e->text();
                const int prompts0 = prompts().count();
                // Selects the old text so that the paste replaces it: 740 over the crowd's 0 gives
                // 740, not a longer number.
                QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                QApplication::clipboard()->setText(clipboard);
                QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
                // Read before mitBox goes on to save, since saving may put other words in the
                // status line.
                const QString wort = gesagt(window, prompts0);
                if (takes.isEmpty()) {
                    QCOMPARE(e->text(), shown);
                    // The window may say something else after a paste it took, only not a refusal.
                    QVERIFY2(!wort.startsWith(QStringLiteral("Der eingefügte Text")), qPrintable(wort));
                } else {
                    QCOMPARE(e->text(), vorher);
                    // Checks the row itself: its `shown` must be the text the box started with.
                    QCOMPARE(vorher, shown);
                    // The three values are filled in by one call, so a percent sign in the
                    // clipboard text would not be taken for a placeholder. The letters bring their
                    // own leading blank, and for other boxes the third value is empty.
                    QCOMPARE(wort,
                             QStringLiteral("Der eingefügte Text \"%1\" wurde nicht übernommen: dieses Feld "
                                            "nimmt %2%3. Fügen Sie eine gültige Eingabe ein oder tippen Sie "
                                            "sie.")
                                 .arg(clipboard, takes,
                                      takes == QStringLiteral("nur Tore mit höchstens drei Ziffern")
                                          ? QStringLiteral(" oder einen der Buchstaben \"A\", \"V\", \"X\"")
                                          : QString()));
                }
            },
            &gespeichert);
        QVERIFY(gefahren);
        // Compared only where the row names a stored game; the branches without a saved score
        // leave `gespeichert` empty.
        if (!stored.isEmpty()) QCOMPARE(gespeichert, stored);
    }
};

ZELTRA_TEST_MAIN(TestPasteRules)

#include "tst_paste_rules.moc"
