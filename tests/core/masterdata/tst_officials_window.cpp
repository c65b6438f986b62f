// The club officials window: its function chooser, the check before storing, the search and what
// closing keeps.
#include "core/globals.h"
#include "core/masterdata/lookup_box.h"
#include "core/masterdata/officials_window.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/master_data.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using testsupport::addClub;
using testsupport::click;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {
using testsupport::addRow;
// Reads the stored rows through a query of its own, so a check sees what was written and not what
// the window still holds in its boxes. The condition is pasted into the statement and only its
// question marks are bound from params, in order; the default 1 = 1 counts the whole table.
int count(const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {}) {
    db::Query q({{StammVerz, QStringLiteral("Vereine2")}},
                QStringLiteral("SELECT COUNT(*) AS n FROM Vereine2 WHERE %1").arg(where), params);
    q.open();
    return q.asInt(QStringLiteral("n"));
}
// Sends real key events to the box, as a user would, instead of setting its text. Selecting
// everything first makes the first key overwrite the old content; an empty text sends no key and
// so leaves the old content standing, selected.
void type(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}
} // namespace

// Each test declares its temporary program folder before the window, so the window is destroyed
// first and the folder is still there while it closes. A slot ending in _data supplies the rows
// for the slot of the same name, which then runs once for each row.
class TestStammVereine2 : public QObject {
    Q_OBJECT
private slots:
    // Walks one window through a refused function, an accepted one and the same function in
    // another club. The steps build on each other: Adam holds "Vorstand" in Alpha, Bauer is
    // refused it there, and Christ may have it in Beta.
    void functionChooser() {
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        // Beta is inactive on purpose. The club list is expected to hold it all the same: Alpha,
        // Beta and the placeholder make the 3 entries compared below.
        const int beta = addClub(QStringLiteral("Beta"), {{QStringLiteral("Aktiv"), false}});
        addRow(StammVerz, QStringLiteral("Vereine2"),
               {{QStringLiteral("VNr"), alpha},
                {QStringLiteral("Name"), QStringLiteral("Adam")},
                {QStringLiteral("VorName"), QStringLiteral("Anna")},
                {QStringLiteral("Funktion"), QStringLiteral("Vorstand")}});
        addRow(StammVerz, QStringLiteral("Vereine2"),
               {{QStringLiteral("VNr"), alpha},
                {QStringLiteral("Name"), QStringLiteral("Bauer")},
                {QStringLiteral("Funktion"), QStringLiteral("Jugendleiter")}});
        TfrmVereine2 w;
        testsupport::showWindow(&w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Vereinsadressen"));
        QCOMPARE(w.LMDComboBox1->count(), 42);
        // The comparison is exact, so both blanks inside the entry count.
        QCOMPARE(w.LMDComboBox1->itemText(28), QStringLiteral("Jugendbetreuer  F2"));
        // Every club numbered 1 or more, active or not, placeholder included.
        QCOMPARE(w.lcbVerein->count(), 3);
        // The window opens with its first row already in edit; no button has to be pressed before
        // a box can be changed.
        QCOMPARE(w.TV2->state(), db::Table::Edit);
        QCOMPARE(w.edName->text(), QStringLiteral("Adam"));
        click(w.btnNext);
        QCOMPARE(w.edName->text(), QStringLiteral("Bauer"));
        // "Vorstand" is taken in Alpha (by Adam): the message, the box stays.
        prompts().expect(
            QStringLiteral("Es wurde bereits eine Anschrift für den Verein\n\nAlpha\n\nmit der Funktion\n\n"
                           "Vorstand\n\ngespeichert !  (Adam Anna)"),
            ui::Ok);
        testsupport::chooseEntry(w.LMDComboBox1, QStringLiteral("Vorstand"));
        QCOMPARE(prompts().last().caption, QStringLiteral("Funktion"));
        // After the refusal the row keeps the function it had, and the chooser jumps back to its
        // first entry instead of staying on the refused one.
        QCOMPARE(w.edFunktion->text(), QStringLiteral("Jugendleiter"));
        QCOMPARE(w.LMDComboBox1->currentIndex(), 0);
        // The check compares the whole function: "Vorstand 2" is free although "Vorstand" is taken
        // in the same club.
        testsupport::chooseEntry(w.LMDComboBox1, QStringLiteral("Vorstand 2"));
        QCOMPARE(w.edFunktion->text(), QStringLiteral("Vorstand 2"));
        click(w.btnSpeichern);
        QCOMPARE(count(QStringLiteral("Name = 'Bauer' AND Funktion = 'Vorstand 2'")), 1);
        // In another club "Vorstand" is free.
        click(w.btnNeu);
        QCOMPARE(w.TV2->state(), db::Table::Insert);
        QVERIFY(w.edName->text().isEmpty());
        testsupport::chooseEntry(w.lcbVerein, QStringLiteral("Beta"));
        type(w.edName, QStringLiteral("Christ"));
        // The new row is stored before the function is chosen, so this time the check runs for a
        // row that is already in the table, and it must look in Beta, not in Alpha.
        click(w.btnSpeichern);
        testsupport::chooseEntry(w.LMDComboBox1, QStringLiteral("Vorstand"));
        QCOMPARE(w.edFunktion->text(), QStringLiteral("Vorstand"));
        click(w.btnSpeichern);
        QCOMPARE(count(QStringLiteral("Name = 'Christ' AND Funktion = 'Vorstand' AND VNr = ?"), {beta}), 1);
        // A function typed by hand is stored without the test.
        type(w.edFunktion, QStringLiteral("Vorstand"));
        click(w.btnSpeichern);
        // Adam in Alpha and Christ in Beta make the 2. Typing the same function into Christ's row
        // again changes that row and adds none.
        QCOMPARE(count(QStringLiteral("Funktion = 'Vorstand'")), 2);
        QVERIFY(prompts().allAnswered());
    }

    // The check reads the club the user chose in the box, stored or not.
    void functionCheckSeesTheChosenClub_data() {
        // neu starts a new row instead of moving a stored one, verein is the club chosen in the
        // box, and vergeben says whether "Vorstand" is already held there, so that the message is
        // expected.
        QTest::addColumn<bool>("neu");
        QTest::addColumn<QString>("verein");
        QTest::addColumn<bool>("vergeben");
        QTest::newRow("new official, club with a chairman") << true << "Alpha" << true;
        QTest::newRow("new official, club without one") << true << "Beta" << false;
        QTest::newRow("official moved to a club with a chairman") << false << "Alpha" << true;
        QTest::newRow("official moved to a club without one") << false << "Beta" << false;
    }
    void functionCheckSeesTheChosenClub() {
        QFETCH(bool, neu);
        QFETCH(QString, verein);
        QFETCH(bool, vergeben);
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        const int beta = addClub(QStringLiteral("Beta"));
        // Gamma is the club Zander is moved away from. His row has no function, which is why a
        // refusal later leaves the function box empty.
        const int gamma = addClub(QStringLiteral("Gamma"));
        addRow(StammVerz, QStringLiteral("Vereine2"),
               {{QStringLiteral("VNr"), alpha},
                {QStringLiteral("Name"), QStringLiteral("Adam")},
                {QStringLiteral("VorName"), QStringLiteral("Anna")},
                {QStringLiteral("Funktion"), QStringLiteral("Vorstand")}});
        addRow(StammVerz, QStringLiteral("Vereine2"),
               {{QStringLiteral("VNr"), gamma}, {QStringLiteral("Name"), QStringLiteral("Zander")}});
        TfrmVereine2 w;
        testsupport::showWindow(&w);
        if (neu) {
            click(w.btnNeu);
            type(w.edName, QStringLiteral("Christ"));
        } else {
            // Zander's row is reached as the last one; the name is compared before anything is
            // changed, so that the test cannot go on with Adam's row.
            click(w.btnLetzter);
            QCOMPARE(w.edName->text(), QStringLiteral("Zander"));
        }
        // Only the box changes here and nothing is stored before the function is chosen. For
        // Zander the table still says Gamma, so a check that read the stored club would miss Adam
        // in Alpha.
        testsupport::chooseEntry(w.lcbVerein, verein);
        if (vergeben)
            prompts().expect(QStringLiteral("Es wurde bereits eine Anschrift für den Verein\n\nAlpha\n\nmit "
                                            "der Funktion\n\nVorstand\n\ngespeichert !  (Adam Anna)"),
                             ui::Ok);
        testsupport::chooseEntry(w.LMDComboBox1, QStringLiteral("Vorstand"));
        QCOMPARE(w.edFunktion->text(), vergeben ? QString() : QStringLiteral("Vorstand"));
        click(w.btnSpeichern);
        QCOMPARE(prompts().count(), vergeben ? 1 : 0);
        QVERIFY(prompts().allAnswered());
        // Adam's own row is counted in both cases. A refused choice leaves it alone with 1, an
        // accepted one adds the edited official and gives 2.
        QCOMPARE(count(QStringLiteral("Funktion = 'Vorstand'")), vergeben ? 1 : 2);
        // The refusal concerns the function alone: the row itself is stored under the chosen club
        // in each case.
        QCOMPARE(count(QStringLiteral("Name = ? AND VNr = ?"),
                       {neu ? QStringLiteral("Christ") : QStringLiteral("Zander"),
                        verein == QStringLiteral("Alpha") ? alpha : beta}),
                 1);
    }

    // Tries to get rid of a row without a club in three ways: the store button, the move to the
    // next row and the title bar. The first two refuse with a message and keep the row in insert;
    // the third drops it silently.
    void storingNeedsNameAndClub() {
        TempProgramFolder pf;
        TfrmVereine2 w;
        testsupport::showWindow(&w);
        QCOMPARE(w.TV2->state(), db::Table::Insert); // an empty table starts a new row
        type(w.edName, QStringLiteral("Ohne Verein"));
        prompts().expect(
            QStringLiteral(
                "Gegen Sie einen Namen und einen Verein ein!\n\nDer Datensatz wurde nicht gespeichert !"),
            ui::Ok);
        click(w.btnSpeichern);
        QCOMPARE(prompts().last().caption, QStringLiteral("speichern"));
        QCOMPARE(prompts().last().icon, ui::Icon::Warning);
        QCOMPARE(w.TV2->state(), db::Table::Insert);
        QCOMPARE(w.edName->text(), QStringLiteral("Ohne Verein"));
        // The beginning of the message is enough for the expectation. Moving on has to store the
        // pending row first, so it meets the same refusal.
        prompts().expect(QStringLiteral("Gegen Sie einen Namen"), ui::Ok);
        click(w.btnNext);
        QCOMPARE(count(), 0);
        // Closing without a club drops the row without a question.
        testsupport::closeByTitleBar(&w);
        QCOMPARE(count(), 0);
        // One message from storing and one from moving on; closing added none.
        QCOMPARE(prompts().count(), 2);
    }

    void closingStoresACompleteRow() {
        TempProgramFolder pf;
        {
            TfrmVereine2 w;
            testsupport::showWindow(&w);
            // The first entry of the club list belongs to club number 1, which is the number
            // looked for after the window has gone.
            testsupport::chooseEntry(w.lcbVerein, 0);
            type(w.edName, QStringLiteral("Neumann"));
            click(w.btnEnde);
        }
        QCOMPARE(count(QStringLiteral("Name = 'Neumann' AND VNr = 1")), 1);
    }

    // A club typed into the closed club list is the row's club however the list is left: by Tab
    // and "Speichern", by the click on "Speichern" or on "Ende"; the window never says that no club
    // was given.
    void typedClubIsStored_data() {
        // keys is what is typed into the list, way is how the list is left, and club is the full
        // name the typing must have become.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("club");
        QTest::newRow("Birm, Tab") << "Birm"
                                   << "Tab"
                                   << "Birmingham City FC";
        QTest::newRow("SV Blau, Speichern") << "SV Blau"
                                            << "Speichern"
                                            << "SV Blau-Weiß";
        QTest::newRow("VfB, Ende") << "VfB"
                                   << "Ende"
                                   << "VfB Dörfle";
        QTest::newRow("keine, Tab") << "keine"
                                    << "Tab"
                                    << "keine Zuordnung";
    }

    void typedClubIsStored() {
        // The typed beginning has to be completed to a club before the row is stored, whichever
        // control takes over next.
        QFETCH(QString, keys);
        QFETCH(QString, way);
        QFETCH(QString, club);
        TempProgramFolder pf;
        for (const char* n : {"Alemannia Aachen", "Birmingham City FC", "SV Blau-Weiß", "VfB Dörfle"})
            addClub(QString::fromUtf8(n));
        // The number is looked up by name because the row "keine Zuordnung" is expected in the
        // table without having been added here, so addClub returns no number for it.
        db::Query q({{StammVerz, QStringLiteral("Vereine")}},
                    QStringLiteral("SELECT VLfdNr FROM Vereine WHERE VereinName = ?"), {club});
        q.open();
        const int nr = q.asInt(QStringLiteral("VLfdNr"));
        QVERIFY(nr > 0);
        {
            TfrmVereine2 w;
            testsupport::showWindow(&w);
            testsupport::type(w.edName, QStringLiteral("Neumann"));
            testsupport::type(w.lcbVerein, keys);
            // The completed name is expected at once, while the list still has the focus, and
            // again after it has been left.
            QCOMPARE(w.lcbVerein->currentText(), club);
            if (way == QLatin1String("Tab")) {
                testsupport::key(&w, Qt::Key_Tab);
                click(w.btnSpeichern);
            } else if (way == QLatin1String("Speichern")) {
                click(w.btnSpeichern);
            } else {
                click(w.btnEnde);
            }
            QCOMPARE(w.lcbVerein->currentText(), club);
        }
        QCOMPARE(prompts().count(), 0);
        QCOMPARE(count(QStringLiteral("Name = 'Neumann' AND VNr = ?"), {nr}), 1);
    }

    void searchBySurname() {
        TempProgramFolder pf;
        for (const char* n : {"Adam", "Otto", "Meier"})
            addRow(StammVerz, QStringLiteral("Vereine2"),
                   {{QStringLiteral("VNr"), 1}, {QStringLiteral("Name"), QString::fromLatin1(n)}});
        TfrmVereine2 w;
        testsupport::showWindow(&w);
        // The small "m" must find "Meier", so the search ignores case. The quote and percent sign
        // typed next have a meaning in SQL; they must be taken as plain text, raise no message and
        // lead to Adam, the first name.
        type(w.edSuchen, QStringLiteral("m"));
        QCOMPARE(w.edName->text(), QStringLiteral("Meier"));
        type(w.edSuchen, QStringLiteral("'%"));
        QCOMPARE(w.edName->text(), QStringLiteral("Adam"));
        QCOMPARE(prompts().count(), 0);
    }
};

ZELTRA_TEST_MAIN(TestStammVereine2)
#include "tst_officials_window.moc"
