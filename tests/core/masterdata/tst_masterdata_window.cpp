// The master-data editor driven through its controls offscreen: opening, page switches, storing,
// new rows, deleting, the district cascade, the players page and every way of closing.
#include "core/globals.h"
#include "core/masterdata/data_module.h"
#include "core/masterdata/lookup_box.h"
#include "core/masterdata/masterdata_window.h"
#include "core/masterdata/officials_window.h"
#include "core/masterdata/pages/clubs_page.h"
#include "core/masterdata/pages/players_page.h"
#include "core/shared_routines.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/groups.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/master_data.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <sqlite3.h>

#include <tuple>

using testsupport::addClub;
using testsupport::click;
using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {
using testsupport::addRow;
// Adds a row to the Spieler table of the master data and returns its number, which the tests later
// use as the LfdNr key. A verein of 0 makes a player who belongs to no club, and such players are
// left out of several lists.
int player(const QString& name, const QString& vorname, int verein, bool aktiv = true) {
    return addRow(StammVerz, QStringLiteral("Spieler"),
                  {{QStringLiteral("Name"), name},
                   {QStringLiteral("Vorname"), vorname},
                   {QStringLiteral("Verein"), verein},
                   {QStringLiteral("Aktiv"), aktiv}});
}
// Reads one field of one row straight from the table, past the editor, so it shows what was really
// stored. Only the number is bound; the names go into the SQL text. For example ("Vereine",
// "VereinName", "VLfdNr", 5) becomes SELECT VereinName FROM Vereine WHERE VLfdNr = ? with 5.
// Numbers come back as text, so callers compare them with QString::number.
QString value(const QString& table, const QString& field, const QString& key, int nr) {
    db::Query q({{StammVerz, table}}, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(field, table, key),
                {nr});
    q.open();
    return q.isEmpty() ? QStringLiteral("<none>") : q.asString(field);
}
// Counts stored rows of a master-data table. A row still being entered in the editor does not
// count, which several tests use to show that nothing was written yet. Values for placeholders in
// the condition go into params; the default condition counts the whole table.
int count(const QString& table, const QString& where = QStringLiteral("1 = 1"),
          const QVariantList& params = {}) {
    db::Query q({{StammVerz, table}},
                QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(table, where), params);
    // COUNT(*) without grouping yields exactly one row even for an empty table, so no test for an
    // empty result is needed.
    q.open();
    return q.asInt(QStringLiteral("n"));
}

// The module and the editor as the main window makes them, shown offscreen.
struct Editor {
    // The window works on the module through a pointer, so the module must be declared first:
    // members are built in this order and destroyed in reverse, and the window goes while its
    // tables still exist.
    TStammDatMod dm;
    TStammStart w{&dm};
    Editor() { testsupport::showWindow(&w); }
    // The casts are unchecked. They hold as long as page 1 is the clubs page and page 2 the
    // players page, the same numbers StammSeite uses.
    VereineSeite* vereine() { return static_cast<VereineSeite*>(w.seite(1)); }
    SpielerSeite* spieler() { return static_cast<SpielerSeite*>(w.seite(2)); }
    // Replaces the whole content of a field by real key presses. The focus stays in the field
    // afterwards, so whatever the page does on leaving it has not happened yet; a test that needs
    // that calls leave() or goes on with Tab.
    void typeInto(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Leaves a box as the user does: the focus goes to another field.
    void leave(QWidget* to) {
        // Moving the focus makes the previous field lose it, which starts that field's check. The
        // events queued by this are run here, so the caller sees the finished state.
        to->setFocus();
        QCoreApplication::processEvents();
    }
    // Chooses the lookup entry shown as `text` and closes the list.
    void choose(StammLookup* l, const QString& text) {
        testsupport::chooseEntry(l, text);
        // The close-up of the list follows the choice through the event loop.
        QCoreApplication::processEvents();
    }
};
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test starts with its own TempProgramFolder and writes its rows
// before an editor opens, so no stored data passes from one test to the next. Globals such as
// StammSeite and SpielerVereinNr live outside that folder. An expected prompt must be announced
// before the action that raises it, because the answer is given while the action is still running.
class TestStammStart : public QObject {
    Q_OBJECT
private slots:
    // Tab from "Vereinsname" goes down the page as it is seen: "Trikot 1", "Sortierung", then
    // "Verein aktiv"; what is typed after each Tab is stored in that field.
    void clubsPageTabsDownThePage() {
        // Declared before the editor so that it is destroyed after it: the tables stay in place
        // until the window and its module are gone.
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        Editor e;
        VereineSeite* v = e.vereine();
        e.typeInto(v->edVereinname, QStringLiteral("Alpha 09"));
        // The keys go to whichever widget has the focus, not to a named field. A wrong tab order
        // would therefore put the text into the wrong column, and the stored values at the end
        // would show it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edTrikot1"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("blau-weiß"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edSortier"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), v->chkAktiv);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The focus may sit on the lookup itself or on a widget inside it; both count as having
        // reached the district.
        QVERIFY(QApplication::focusWidget() == v->lcbKreis ||
                v->lcbKreis->isAncestorOf(QApplication::focusWidget()));
        // Back with Shift+Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), v->chkAktiv);
        click(e.w.btnSpieler); // the switch stores the page
        // Reads a column of this club from the table, so the three checks below prove the storing
        // and not just what the fields show.
        const auto feld = [&](const char* f) {
            return value(QStringLiteral("Vereine"), QString::fromLatin1(f), QStringLiteral("VLfdNr"), alpha);
        };
        QCOMPARE(feld("VereinName"), QStringLiteral("Alpha 09"));
        QCOMPARE(feld("Trikot1"), QStringLiteral("blau-weiß"));
        QCOMPARE(feld("Sortier"), QStringLiteral("A"));
    }

    // The folder already holds the club "keine Zuordnung", so with the three added here there are
    // four. Three are active, in name order Alpha, keine Zuordnung, Zeta; the inactive Beta comes
    // between the first two once every club is shown.
    void opensOnTheActiveClubs() {
        TempProgramFolder pf;
        addClub(QStringLiteral("Zeta"));
        addClub(QStringLiteral("Alpha"));
        addClub(QStringLiteral("Beta"), {{QStringLiteral("Aktiv"), false}});
        Editor e;
        QCOMPARE(e.w.windowTitle(), QStringLiteral("ZELTRA Version 6.0  -  STAMMDATEN"));
        QCOMPARE(StammSeite, 1);
        QCOMPARE(e.w.PageControl1->currentWidget(), e.w.seite(1));
        QCOMPARE(e.vereine()->edVereinname->text(), QStringLiteral("Alpha"));
        QCOMPARE(e.w.status(1), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY(!e.w.status(2).isEmpty());
        QVERIFY(e.w.Timer1.isActive());
        QCOMPARE(e.w.Timer1.interval(), 1000);
        // Alpha, Zeta and "keine Zuordnung" are counted; Beta is inactive and left out.
        QCOMPARE(e.w.status(3), QStringLiteral("3 Datensätze"));
        // Alpha was added without a club number, which is what brings up this advice.
        QCOMPARE(e.w.status(0), QStringLiteral("Sie sollten für diesen Verein eine Vereinsnummer erfassen!"));
        // Moving reaches only active clubs; "alle Vereine anzeigen" reaches every club.
        click(e.w.btnLetzter);
        QCOMPARE(e.vereine()->edVereinname->text(), QStringLiteral("Zeta"));
        click(e.w.btnPrevious);
        // One step back from Zeta lands on the row for "no assignment". It is part of the data but
        // not meant for editing: its name field is disabled and Label127 is visible only there.
        QCOMPARE(e.vereine()->edVereinname->text(), QStringLiteral("keine Zuordnung"));
        QVERIFY(e.vereine()->Label127->isVisible());
        QVERIFY(!e.vereine()->edVereinname->isEnabled());
        click(e.w.btnErster);
        QVERIFY(!e.vereine()->Label127->isVisible());
        // The choice leaves the editor on Alpha while the list grows to four, so the next step now
        // reaches Beta, which was skipped before.
        click(e.vereine()->chkAnzeige->button(1));
        QCOMPARE(e.w.status(3), QStringLiteral("4 Datensätze"));
        click(e.w.btnNext);
        QCOMPARE(e.vereine()->edVereinname->text(), QStringLiteral("Beta"));
        // The players page lists every club in its club choice.
        QCOMPARE(e.spieler()->VCombo->count(), 5);
        QCOMPARE(e.spieler()->VCombo->itemText(0), QStringLiteral("*** alle Vereine ***"));
        QCOMPARE(e.spieler()->VCombo->itemText(2), QStringLiteral("Beta"));
    }

    // Page 1 has no row because the editor opens on it and the test returns to it. There is no
    // page 8. An empty overview hint means that the page has no overview, and the test then
    // expects the button to be disabled.
    void pageSwitches_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("help");
        QTest::addColumn<QString>("overviewHint");
        QTest::newRow("players") << 2 << 13 << "Übersicht Spieler";
        QTest::newRow("referees") << 3 << 12 << "Übersicht Schiedsrichter";
        QTest::newRow("pitches") << 4 << 12 << "Übersicht Plätze";
        QTest::newRow("addresses") << 5 << 12 << "Übersicht Adressen";
        QTest::newRow("associations") << 6 << 12 << "Übersicht Verbände";
        QTest::newRow("districts") << 7 << 12 << "Übersicht Kreise";
        QTest::newRow("kick-off") << 9 << 14 << "";
    }
    // Every switch stores the pending change of the page being left.
    void pageSwitches() {
        QFETCH(int, page);
        QFETCH(int, help);
        QFETCH(QString, overviewHint);
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        int shownHelp = 0;
        // The handler records the requested help number in a local variable by reference. It is
        // taken away again at the end of the test, because the variable does not outlive it.
        setHilfeHandler([&](int k) { shownHelp = k; });
        Editor e;
        e.typeInto(e.vereine()->edVereinname, QStringLiteral("Alpha 09"));
        // Typing alone already puts the table into Edit, without the field being left. The page
        // switch below therefore has a real change to store.
        QCOMPARE(e.dm.TVereine->state(), db::Table::Edit);
        // Turns the page number into a position in the button array and the context menu. The two
        // differ after page 7 because 8 is missing: page 7 is at position 6, page 9 at position 7.
        const int i = QList<int>{1, 2, 3, 4, 5, 6, 7, 9}.indexOf(page);
        QAbstractButton* buttons[] = {e.w.btnVereine,  e.w.btnSpieler, e.w.btnSchiri, e.w.btnPlatz,
                                      e.w.btnAdressen, e.w.btnVerband, e.w.btnKreis,  e.w.btnAnstoss};
        click(buttons[i]);
        QCOMPARE(StammSeite, page);
        QCOMPARE(e.w.PageControl1->currentWidget(), e.w.seite(page));
        QCOMPARE(
            value(QStringLiteral("Vereine"), QStringLiteral("VereinName"), QStringLiteral("VLfdNr"), alpha),
            QStringLiteral("Alpha 09"));
        QCOMPARE(e.w.btnUeber->toolTip(), overviewHint);
        QCOMPARE(e.w.btnUeber->isEnabled(), !overviewHint.isEmpty());
        QCOMPARE(e.w.btnNeu->toolTip(),
                 page == 9 ? QStringLiteral("neue Kategorie") : QStringLiteral("neuer Datensatz"));
        if (page == 9)
            QVERIFY(e.w.status(3).isEmpty());
        else
            QVERIFY(e.w.status(3).endsWith(QStringLiteral(" Datensätze")));
        click(e.w.btnHilfe);
        QCOMPARE(shownHelp, help);
        // The menus switch the same way.
        testsupport::chooseMenuEntry(e.w.MainMenu1, e.w.mnuSeiten[0]);
        QCOMPARE(StammSeite, 1);
        testsupport::chooseContextEntry(e.w.PageControl1, e.w.PageControl1->rect().center(),
                                        e.w.popSeiten[i]->text());
        QCOMPARE(StammSeite, page);
        setHilfeHandler(nullptr);
    }

    // "Neu" while a new player is typed without club and pass number asks first: Abbrechen keeps
    // him typed, Nein drops him, Ja stores him; he does not reach the registration lists unasked.
    void halfTypedNewPlayerAskedBeforeNeu_data() {
        // The answer travels as an int column and is turned back into ui::Button where the prompt
        // is announced.
        QTest::addColumn<int>("antwort");
        QTest::addColumn<int>("gespeichert");
        QTest::newRow("Abbrechen") << int(ui::Cancel) << 0;
        QTest::newRow("Nein") << int(ui::No) << 0;
        QTest::newRow("Ja") << int(ui::Yes) << 1;
    }
    void halfTypedNewPlayerAskedBeforeNeu() {
        QFETCH(int, antwort);
        QFETCH(int, gespeichert);
        TempProgramFolder pf;
        Editor e;
        click(e.w.btnSpieler);
        // The first "Neu" starts the entry and asks nothing. The second one, after the name is
        // typed, finds an unfinished player and must ask.
        click(e.w.btnNeu);
        e.typeInto(e.spieler()->edSpName, QStringLiteral("Halb"));
        prompts().expect(
            QStringLiteral("Der neue Spieler \"Halb\" hat noch keinen Verein und keine Passnummer.\n\n"
                           "Ja speichert ihn so, Nein verwirft ihn, Abbrechen kehrt zur Eingabe zurück."),
            ui::Button(antwort));
        click(e.w.btnNeu);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(prompts().last().caption, QStringLiteral("Stammdaten Spieler"));
        db::Query q({{StammVerz, QStringLiteral("Spieler")}},
                    QStringLiteral("SELECT COUNT(*) AS n FROM Spieler WHERE Name = 'Halb'"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), gespeichert);
        // After Nein and after Ja the second "Neu" goes ahead and shows an empty new player; only
        // Abbrechen leaves the typed name in the field.
        QCOMPARE(e.spieler()->edSpName->text(), antwort == ui::Cancel ? QStringLiteral("Halb") : QString());
    }

    // A scheme stored with NULL windows (earlier versions; the program writes 0): the page shown
    // and left without input changes no byte of the file; a time typed is stored.
    void kickOffPageShownAndLeftWritesNothing() {
        TempProgramFolder pf;
        // Builds 32 assignments, four fields for each of the numbers 1 to 8, from "TagVon1 = NULL"
        // to "MonatBis8 = NULL". The UPDATE has no condition, so every scheme in the table gets
        // them.
        QStringList felder;
        for (int n = 1; n <= 8; ++n)
            for (const char* f : {"TagVon", "TagBis", "MonatVon", "MonatBis"})
                felder << QString::fromLatin1(f) + QString::number(n) + QStringLiteral(" = NULL");
        db::execSql({{StammVerz, QStringLiteral("Anstoss")}},
                    QStringLiteral("UPDATE Anstoss SET ") + felder.join(QStringLiteral(", ")));
        const QString datei = db::tableFilePath(StammVerz, QStringLiteral("Anstoss"));
        // Returns the raw bytes of the table file. The program's connection is closed first, so
        // the file is not read while that connection still has it open. If the file cannot be
        // opened the result is an empty array.
        const auto inhalt = [&datei] {
            db::Connection::instance().close();
            QFile f(datei);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray vorher = inhalt();
        {
            // The inner block ends the editor before the file is compared, so anything written on
            // closing counts too. The page is shown twice, since leaving it and coming back must
            // write nothing either.
            Editor e;
            click(e.w.btnAnstoss);
            click(e.w.btnVereine);
            click(e.w.btnAnstoss);
            click(e.w.btnEnde);
        }
        QVERIFY(inhalt() == vorher);
        {
            // The counterpart to the first half: without it, a page that never stored anything
            // would pass as well. One digit typed into TV1, followed by a page switch, must change
            // the file.
            Editor e;
            click(e.w.btnAnstoss);
            auto* tag = e.w.findChild<QLineEdit*>(QStringLiteral("TV1"));
            QVERIFY(tag);
            e.typeInto(tag, QStringLiteral("1"));
            click(e.w.btnVereine);
        }
        QVERIFY(inhalt() != vorher);
    }

    // The kick-off page is not a list to walk through. The moving buttons stay without effect on
    // it, and the row number of TAnstoss proves that the table did not move behind the page.
    void kickOffPageDoesNotMove() {
        TempProgramFolder pf;
        Editor e;
        click(e.w.btnAnstoss);
        db::Table* t = e.dm.TAnstoss;
        t->first();
        const qint64 row = t->rowId();
        click(e.w.btnNext);
        click(e.w.btnLetzter);
        QCOMPARE(t->rowId(), row);
        QVERIFY(!e.w.btnUeber->isEnabled());
    }

    // What the editor says while the user types or points shows in its status line "StatusBar1",
    // never in a box; once it is gone, the four panels show again with their texts.
    void saidInTheStatusLine() {
        TempProgramFolder pf;
        Editor e;
        auto* bar = e.w.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
        QVERIFY(bar);
        // The panel texts are remembered before any message appears. A temporary message in a
        // QStatusBar hides the ordinary widgets, so once it is gone they must be visible again
        // with the same texts.
        QStringList panels;
        for (QLabel* p : e.w.Panel)
            panels << p->text();
        // The pointer over a button says its hint there, and takes it away on leaving.
        const QPointF mitte = QPointF(e.w.btnNeu->rect().center());
        // No real pointer moves offscreen, so the enter and leave events are made by hand and sent
        // directly to the button.
        QEnterEvent enter(mitte, mitte, e.w.btnNeu->mapToGlobal(mitte));
        QApplication::sendEvent(e.w.btnNeu, &enter);
        QCOMPARE(bar->currentMessage(), QStringLiteral("neuer Datensatz"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(e.w.btnNeu, &leave);
        QCOMPARE(bar->currentMessage(), QString());
        QStringList danach;
        for (QLabel* p : e.w.Panel) {
            QVERIFY(p->isVisible());
            danach << p->text();
        }
        QCOMPARE(danach, panels);
        // A refused paste into a kick-off hour.
        click(e.w.btnAnstoss);
        auto* stunde = e.w.findChild<QLineEdit*>(QStringLiteral("TV1"));
        QVERIFY(stunde);
        stunde->setFocus(Qt::MouseFocusReason);
        // "15:30" is not a number of at most two digits, so the hour field must refuse all of it:
        // it stays empty instead of taking the "15", no prompt opens, and the reason appears in
        // the status line.
        QApplication::clipboard()->setText(QStringLiteral("15:30"));
        QTest::keyClick(stunde, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(prompts().count(), 0);
        QCOMPARE(stunde->text(), QString());
        // The expected text is built with the same function the program offers for it, so only the
        // pasted text and the rule for this field are spelled out here.
        QCOMPARE(bar->currentMessage(),
                 widgets::pasteRefusedText(QStringLiteral("15:30"),
                                           QStringLiteral("nur eine Zahl mit höchstens zwei Ziffern")));
    }

    // Sets up one club for each outcome and checks that the reasons against deleting are tested in
    // a fixed order. A club that is in use never gets as far as the question whether it should be
    // deleted.
    void deleteRefusalsInOrder() {
        TempProgramFolder pf;
        const int used = addClub(QStringLiteral("Benutzt"));
        const int withPlayer = addClub(QStringLiteral("Mit Spieler"));
        const int free = addClub(QStringLiteral("Frei"));
        player(QStringLiteral("Meier"), QStringLiteral("Karl"), used);
        player(QStringLiteral("Huber"), QStringLiteral("Franz"), withPlayer);
        // A row in StVereine whose StammNr is the club's number is what marks the club as used in
        // a competition.
        addRow(SpielplanVerz, QStringLiteral("StVereine"), {{QStringLiteral("StammNr"), used}});
        Editor e;
        // Typing a name into the search field moves the page to that club. The check inside makes
        // sure that the delete which follows hits the intended record.
        auto show = [&](const QString& name) {
            e.w.seite(1)->edSuchen->setText(name);
            QCOMPARE(e.vereine()->edVereinname->text(), name);
        };
        show(QStringLiteral("keine Zuordnung"));
        prompts().expect(QStringLiteral("Dieser Datensatz kann nicht gelöscht werden !"), ui::Ok);
        click(e.w.btnLoeschen);
        QCOMPARE(prompts().last().caption, QStringLiteral("Vereine löschen"));
        QCOMPARE(prompts().last().icon, ui::Icon::Warning);
        // In a competition and with a player: the competition test comes first.
        show(QStringLiteral("Benutzt"));
        prompts().expect(
            QStringLiteral("Dieser Verein wurden bereits in einer oder mehreren Staffeln eingesetzt !"),
            ui::Ok);
        click(e.w.btnLoeschen);
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        show(QStringLiteral("Mit Spieler"));
        prompts().expect(QStringLiteral("Für diesen Verein wurden Spieler erfaßt !"), ui::Ok);
        // This refusal is reached through the menu instead of the button; both lead to the same
        // tests. The caption here is "Verein löschen", while the refusal for "keine Zuordnung"
        // says "Vereine löschen".
        testsupport::chooseMenuEntry(e.w.MainMenu1, e.w.mnuLoeschen);
        QCOMPARE(prompts().last().caption, QStringLiteral("Verein löschen"));
        show(QStringLiteral("Frei"));
        prompts().expect(QStringLiteral("Soll der Verein gelöscht werden?"), ui::No);
        click(e.w.btnLoeschen);
        // No is the default button, so pressing Enter by mistake keeps the club.
        QCOMPARE(prompts().last().defaultButton, ui::No);
        QCOMPARE(prompts().last().buttons, ui::Yes | ui::No);
        // Three clubs added plus "keine Zuordnung" are four, and after No they are all still
        // there. After Yes below, exactly the row "Frei" is missing and the status line counts
        // three.
        QCOMPARE(count(QStringLiteral("Vereine")), 4);
        prompts().expect(QStringLiteral("Soll der Verein gelöscht werden?"), ui::Yes);
        click(e.w.btnLoeschen);
        QCOMPARE(count(QStringLiteral("Vereine"), QStringLiteral("VLfdNr = ?"), {free}), 0);
        QCOMPARE(count(QStringLiteral("Vereine")), 3);
        QCOMPARE(e.w.status(3), QStringLiteral("3 Datensätze"));
        QVERIFY(prompts().allAnswered());
    }

    // The pitches table starts out empty. With no record to delete, neither a question nor a
    // refusal may appear.
    void deleteOnAnEmptyPageAsksNothing() {
        TempProgramFolder pf;
        Editor e;
        click(e.w.btnPlatz);
        click(e.w.btnLoeschen);
        QCOMPARE(prompts().count(), 0);
    }

    // A club's association follows its district; without district a chosen one holds.
    void districtCascade() {
        TempProgramFolder pf;
        // The district Bochum carries the number of Westfalen. Niederrhein belongs to no district
        // here, so it can only come from a choice by hand.
        const int west = addRow(StammVerz, QStringLiteral("Verband"),
                                {{QStringLiteral("VERBAND"), QStringLiteral("Westfalen")}});
        const int nieder = addRow(StammVerz, QStringLiteral("Verband"),
                                  {{QStringLiteral("VERBAND"), QStringLiteral("Niederrhein")}});
        addRow(StammVerz, QStringLiteral("Kreise"),
               {{QStringLiteral("Name"), QStringLiteral("Bochum")}, {QStringLiteral("Verband"), west}});
        const int alpha = addClub(QStringLiteral("Alpha"));
        Editor e;
        VereineSeite* v = e.vereine();
        // The club has no district yet, so the association chosen by hand is kept and stored.
        e.choose(v->lcbVerband, QStringLiteral("Niederrhein"));
        click(e.w.btnSpeichern);
        QCOMPARE(
            value(QStringLiteral("Vereine"), QStringLiteral("VVerband"), QStringLiteral("VLfdNr"), alpha),
            QString::number(nieder));
        e.choose(v->lcbKreis, QStringLiteral("Bochum"));
        // The association changes as soon as the district is chosen, before anything is stored.
        QCOMPARE(v->lcbVerband->currentText(), QStringLiteral("Westfalen"));
        // Another association by hand: closing its list puts the district's back.
        e.choose(v->lcbVerband, QStringLiteral("Niederrhein"));
        QCOMPARE(v->lcbVerband->currentText(), QStringLiteral("Westfalen"));
        click(e.w.btnSpeichern);
        QCOMPARE(
            value(QStringLiteral("Vereine"), QStringLiteral("VVerband"), QStringLiteral("VLfdNr"), alpha),
            QString::number(west));
        // The district table must still be ordered by name after the cascade has looked up the
        // district. The comparison ignores the case in which the index name is written.
        QCOMPARE(e.dm.TKreis->indexName().toLower(), QStringLiteral("idxname"));
    }

    void newClubAndItsNumber() {
        TempProgramFolder pf;
        addClub(QStringLiteral("Alpha"), {{QStringLiteral("VNr"), QStringLiteral("4711")}});
        Editor e;
        VereineSeite* v = e.vereine();
        // Alpha and "keine Zuordnung" make two. The same count is checked after the refused and
        // the discarded entry, to show that neither left a row.
        QCOMPARE(e.w.status(3), QStringLiteral("2 Datensätze"));
        click(e.w.btnNeu);
        // "Neu" opens a row in memory with "aktiv" already ticked and puts the focus into the club
        // number, the first thing to type.
        QCOMPARE(e.dm.TVereine->state(), db::Table::Insert);
        QVERIFY(v->chkAktiv->isChecked());
        QCOMPARE(e.w.focusWidget(), static_cast<QWidget*>(v->edVNr));
        // A second "neu" while the new club has no name asks for the name; Cancel drops it.
        prompts().expect(QStringLiteral("Erfassen Sie einen Vereinsnamen oder brechen Sie Erfassung ab!"),
                         ui::Ok);
        click(e.w.btnNeu);
        QCOMPARE(e.dm.TVereine->state(), db::Table::Insert);
        QCOMPARE(count(QStringLiteral("Vereine")), 2);
        // A taken number discards the new row.
        e.typeInto(v->edVNr, QStringLiteral("4711"));
        prompts().expect(QStringLiteral("Ein Verein mit der Nummer 4711 wurde bereits erfaßt ! (Alpha)"),
                         ui::Ok);
        e.leave(v->edVereinname);
        // The total since the start of the test: one prompt for the missing name and one for the
        // taken number. A check that ran twice on leaving the field would make it three.
        QCOMPARE(prompts().count(), 2);
        QCOMPARE(e.dm.TVereine->state() == db::Table::Insert, false);
        QCOMPARE(count(QStringLiteral("Vereine")), 2);
        // A free number and a name too long for the field: stored, the name cut to 30.
        click(e.w.btnNeu);
        // The quote and the per cent sign would upset a check that pasted the number into its SQL
        // text or compared with LIKE. The number must be treated as plain text, found to be free
        // and stored unchanged.
        e.typeInto(v->edVNr, QStringLiteral("12'%"));
        e.leave(v->edVereinname);
        QCOMPARE(e.w.focusWidget(), static_cast<QWidget*>(v->edVereinname));
        // This name has 38 characters. The field takes the first 30, which ends it at
        // "Oberhausen-Sterkr".
        e.typeInto(v->edVereinname, QStringLiteral("Sportfreunde Oberhausen-Sterkrade 1911"));
        click(e.w.btnSpeichern);
        QCOMPARE(count(QStringLiteral("Vereine"), QStringLiteral("VNr = ?"), {QStringLiteral("12'%")}), 1);
        // The record count follows the store.
        QCOMPARE(e.w.status(3), QStringLiteral("3 Datensätze"));
        db::Query q({{StammVerz, QStringLiteral("Vereine")}},
                    QStringLiteral("SELECT VereinName, Aktiv FROM Vereine WHERE VNr = ?"),
                    {QStringLiteral("12'%")});
        q.open();
        QCOMPARE(q.asString(QStringLiteral("VereinName")), QStringLiteral("Sportfreunde Oberhausen-Sterkr"));
        QVERIFY(q.asBool(QStringLiteral("Aktiv")));
        QVERIFY(prompts().allAnswered());
    }

    // The heading chosen for the second address must reach two places: the label on the page and
    // the window's own AnschriftText.
    void secondAddressHeading() {
        TempProgramFolder pf;
        Editor e;
        QComboBox* c = e.vereine()->cmbAnschriftText;
        testsupport::chooseEntry(c, 1);
        QCOMPARE(e.vereine()->lblAnschriftText->text(), QStringLiteral("Jugendleiter / Betreuer"));
        QCOMPARE(e.w.AnschriftText, QStringLiteral("Jugendleiter / Betreuer"));
    }

    // A club or association typed into a closed list and left by Tab, or by the click on
    // "Speichern", is what the page stores: on the players, referees and districts pages alike,
    // capitals typed with Shift.
    void typedPickStoredOnEveryPage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("tab"); // leaves by Tab, else by the click on "Speichern"
        QTest::addColumn<QString>("shown");
        QTest::newRow("players, SV Blau, Tab") << 2 << "LCBVerein"
                                               << "SV Blau" << true << "SV Blau-Weiß";
        QTest::newRow("players, Birm, Tab") << 2 << "LCBVerein"
                                            << "Birm" << true << "Birmingham City FC";
        QTest::newRow("players, Birm, Speichern") << 2 << "LCBVerein"
                                                  << "Birm" << false << "Birmingham City FC";
        QTest::newRow("referees, Birm, Tab") << 3 << "lcbSRVerein"
                                             << "Birm" << true << "Birmingham City FC";
        QTest::newRow("referees, VfB, Speichern") << 3 << "lcbSRVerein"
                                                  << "VfB" << false << "VfB Dörfle";
        QTest::newRow("districts, West, Tab") << 7 << "lcbKrVerband"
                                              << "West" << true << "Westfalen";
        QTest::newRow("districts, West, Speichern") << 7 << "lcbKrVerband"
                                                    << "West" << false << "Westfalen";
    }

    void typedPickStoredOnEveryPage() {
        QFETCH(int, page);
        QFETCH(QString, lookup);
        QFETCH(QString, keys);
        QFETCH(bool, tab);
        QFETCH(QString, shown);
        TempProgramFolder pf;
        const QList<int> vereine =
            testsupport::addClubs({QStringLiteral("Alemannia Aachen"), QStringLiteral("Birmingham City FC"),
                                   QStringLiteral("SV Blau-Weiß"), QStringLiteral("VfB Dörfle")});
        // The player and the referee start with Alemannia Aachen and the district with
        // Mittelrhein. No row of the test data picks these again.
        const int spieler = player(QStringLiteral("Adler"), QStringLiteral("Anton"), vereine[0]);
        const int schiri = addRow(StammVerz, QStringLiteral("Schiri"),
                                  {{QStringLiteral("SRName"), QStringLiteral("Schmidt")},
                                   {QStringLiteral("SRVerein"), vereine[0]}});
        const int mittelrhein = addRow(StammVerz, QStringLiteral("Verband"),
                                       {{QStringLiteral("VERBAND"), QStringLiteral("Mittelrhein")}});
        const int westfalen = addRow(StammVerz, QStringLiteral("Verband"),
                                     {{QStringLiteral("VERBAND"), QStringLiteral("Westfalen")}});
        const int kreis = addRow(
            StammVerz, QStringLiteral("Kreise"),
            {{QStringLiteral("Name"), QStringLiteral("Bochum")}, {QStringLiteral("Verband"), mittelrhein}});
        Editor e;
        QPushButton* knopf = page == 2 ? e.w.btnSpieler : page == 3 ? e.w.btnSchiri : e.w.btnKreis;
        click(knopf);
        auto* box = testsupport::child<StammLookup>(e.w.seite(page), lookup);
        QVERIFY(box);
        testsupport::type(box, keys);
        QCOMPARE(box->currentText(), shown);
        // Without the Tab the focus is still in the lookup when "Speichern" is clicked, so the
        // click itself has to take over the typed choice.
        if (tab) testsupport::key(&e.w, Qt::Key_Tab);
        // Storing may bring up plain messages that are not the subject of this test, so they are
        // accepted without being announced one by one.
        prompts().setAcceptPlainMessages(true);
        click(e.w.btnSpeichern);
        QCOMPARE(box->currentText(), shown);
        // Turns the shown name into the stored number as text. For clubs, the position in this
        // list is the position in the numbers returned by addClubs, so both lists must keep the
        // same order and contain the same names.
        const auto nummer = [&](const QString& name) {
            if (page == 7)
                return QString::number(name == QLatin1String("Westfalen") ? westfalen : mittelrhein);
            static const QStringList namen{"Alemannia Aachen", "Birmingham City FC", "SV Blau-Weiß",
                                           "VfB Dörfle"};
            return QString::number(vereine[int(namen.indexOf(name))]);
        };
        if (page == 2)
            QCOMPARE(
                value(QStringLiteral("Spieler"), QStringLiteral("Verein"), QStringLiteral("LfdNr"), spieler),
                nummer(shown));
        else if (page == 3)
            QCOMPARE(value(QStringLiteral("Schiri"), QStringLiteral("SRVerein"), QStringLiteral("SRLfdNr"),
                           schiri),
                     nummer(shown));
        else
            QCOMPARE(
                value(QStringLiteral("Kreise"), QStringLiteral("Verband"), QStringLiteral("KrLfdNr"), kreis),
                nummer(shown));
    }

    // Four players cover the filters: Adler active in Alpha, Berg inactive in Beta, Clausen active
    // without a club, Dorn active in Beta. Each filter is checked by how many of them remain.
    void playersPage() {
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        const int beta = addClub(QStringLiteral("Beta"));
        player(QStringLiteral("Adler"), QStringLiteral("Anton"), alpha);
        player(QStringLiteral("Berg"), QStringLiteral("Bernd"), beta, false);
        player(QStringLiteral("Clausen"), QStringLiteral("Carl"), 0);
        player(QStringLiteral("Dorn"), QStringLiteral("Dieter"), beta);
        Editor e;
        SpielerSeite* s = e.spieler();
        click(e.w.btnSpieler);
        // No filter yet: every player, club 0 too.
        QCOMPARE(e.w.status(3), QStringLiteral("4 Datensätze"));
        QCOMPARE(e.w.status(0), QStringLiteral("Sie sollten für diesen Spieler eine Passnummer erfassen!"));
        // Showing active players unticks "alle Spieler" and drops Berg and also Clausen, who has
        // no club; Adler and Dorn remain.
        click(s->cbAktiv);
        QVERIFY(!s->cbAlleSpieler->isChecked());
        QCOMPARE(e.dm.TSpieler->recordCount(), 2); // active, club above 0
        // The club choice works together with the active filter: of the two players in Beta only
        // Dorn is active. The chosen club is also kept in the global SpielerVereinNr.
        testsupport::chooseEntry(s->VCombo, s->VCombo->findText(QStringLiteral("Beta")));
        QCOMPARE(e.w.status(3), QStringLiteral("1 Datensätze"));
        QCOMPARE(s->edSpName->text(), QStringLiteral("Dorn"));
        QCOMPARE(SpielerVereinNr, beta);
        // The two boxes exclude each other. The club choice stays in force, so the two are Berg
        // and Dorn, both of Beta.
        click(s->cbAlleSpieler);
        QVERIFY(!s->cbAktiv->isChecked());
        QCOMPARE(e.dm.TSpieler->recordCount(), 2);
        // Lifts the restriction to one club. The result is three and not four, because Clausen
        // without a club stays out, unlike when the page was first opened.
        click(s->btnAlle);
        QCOMPARE(e.w.status(3), QStringLiteral("3 Datensätze"));
        // A new player starts in the club of the player shown last.
        click(e.w.btnLetzter);
        QCOMPARE(s->edSpName->text(), QStringLiteral("Dorn"));
        click(e.w.btnNeu);
        QCOMPARE(e.dm.TSpieler->state(), db::Table::Insert);
        QCOMPARE(s->LCBVerein->currentText(), QStringLiteral("Beta"));
        e.typeInto(s->edSpName, QStringLiteral("adler"));
        e.typeInto(s->edSpVorname, QStringLiteral("ANTON"));
        // A namesake is only pointed out, not refused. The comparison ignores case, so "adler,
        // ANTON" matches Anton Adler, and Alpha in the message is the club of the player already
        // there. The new one is stored in Beta all the same.
        prompts().expect(QStringLiteral("adler, ANTON, Alpha"), ui::Ok);
        click(e.w.btnSpeichern);
        QCOMPARE(count(QStringLiteral("Spieler"), QStringLiteral("Name = 'adler' AND Verein = ?"), {beta}),
                 1);
        // "Vereinszuordnung löschen" stores club 1 at once.
        const int lfd = e.dm.TSpieler->asInt(QStringLiteral("LfdNr"));
        click(s->btnVereinLoeschen);
        QCOMPARE(e.dm.TSpieler->state(), db::Table::Browse);
        QCOMPARE(value(QStringLiteral("Spieler"), QStringLiteral("Verein"), QStringLiteral("LfdNr"), lfd),
                 QStringLiteral("1"));
        QVERIFY(prompts().allAnswered());
    }

    // A player renamed in the master data keeps one name: his register rows take the new one,
    // whichever way the row is stored.
    void renamedPlayerKeepsOneName_data() {
        QTest::addColumn<QString>("weg");
        QTest::newRow("speichern") << "speichern";
        QTest::newRow("weiter") << "weiter";
        QTest::newRow("Register nicht schreibbar") << "gesperrt";
    }
    void renamedPlayerKeepsOneName() {
        QFETCH(QString, weg);
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        const int adler = player(QStringLiteral("Adler"), QStringLiteral("Anton"), alpha);
        const int berg = player(QStringLiteral("Berg"), QStringLiteral("Bernd"), alpha);
        // Writes both players into two plans, four register rows in all. A rename has to reach
        // Adler's row in each plan and leave Berg's rows alone.
        for (int plan : {3, 4})
            for (auto [nr, name, vorname] : {std::tuple{adler, "Adler", "Anton"}, {berg, "Berg", "Bernd"}})
                addRow(SpielplanVerz, QStringLiteral("StSpieler"),
                       {{QStringLiteral("PlanID"), plan},
                        {QStringLiteral("StammNr"), nr},
                        {QStringLiteral("VereinStamm"), alpha},
                        {QStringLiteral("Name"), QString::fromUtf8(name)},
                        {QStringLiteral("Vorname"), QString::fromUtf8(vorname)}});
        // Lists the register as lines such as "3 Adler, Anton", ordered by plan and running number
        // so that the comparison does not depend on the storage order. The underscore is needed
        // because "register" is a reserved word in C++.
        auto register_ = [] {
            db::Query q({{SpielplanVerz, QStringLiteral("StSpieler")}},
                        QStringLiteral("SELECT PlanID, Name, Vorname FROM StSpieler ORDER BY PlanID, LfdNr"));
            q.open();
            QStringList out;
            for (; !q.eof(); q.next())
                out << QStringLiteral("%1 %2, %3")
                           .arg(q.asInt(QStringLiteral("PlanID")))
                           .arg(q.asString(QStringLiteral("Name")), q.asString(QStringLiteral("Vorname")));
            return out;
        };
        Editor e;
        SpielerSeite* s = e.spieler();
        click(e.w.btnSpieler);
        QCOMPARE(s->edSpName->text(), QStringLiteral("Adler"));
        e.typeInto(s->edSpName, QStringLiteral("Adler-Brandt"));
        e.typeInto(s->edSpVorname, QStringLiteral("Antonia"));
        if (weg == QLatin1String("gesperrt")) {
            // A second copy of the program holds the register: the player keeps his old name in
            // both tables, and the typed one stays in the page.
            const int warten = db::Connection::instance().busyTimeout();
            db::Connection::instance().setBusyTimeout(50);
            sqlite3* andere = nullptr;
            QCOMPARE(sqlite3_open_v2(
                         db::tableFilePath(SpielplanVerz, QStringLiteral("StSpieler")).toUtf8().constData(),
                         &andere, SQLITE_OPEN_READWRITE, nullptr),
                     SQLITE_OK);
            // BEGIN IMMEDIATE takes the write lock at once, without any change being made. From
            // here until the ROLLBACK the program can read the register but not write to it.
            QCOMPARE(sqlite3_exec(andere, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            // Part of the message is enough for an expected prompt to match.
            prompts().expect(QStringLiteral("anderen Programm"), ui::Ok);
            click(e.w.btnSpeichern);
            sqlite3_exec(andere, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(andere);
            db::Connection::instance().setBusyTimeout(warten);
            // The player and his register rows are stored together or not at all: with the
            // register locked, the master-data row must not take the new name either.
            QCOMPARE(value(QStringLiteral("Spieler"), QStringLiteral("Name"), QStringLiteral("LfdNr"), adler),
                     QStringLiteral("Adler"));
            QCOMPARE(register_(),
                     (QStringList{"3 Adler, Anton", "3 Berg, Bernd", "4 Adler, Anton", "4 Berg, Bernd"}));
            QCOMPARE(s->edSpName->text(), QStringLiteral("Adler-Brandt"));
            QVERIFY(prompts().allAnswered());
            // The checks below are for the ways that succeed, so the locked case ends here.
            return;
        }
        // Moving on to the next player stores the change just as "Speichern" does, and must update
        // the register in the same way.
        click(weg == QLatin1String("speichern") ? e.w.btnSpeichern : e.w.btnNext);
        QCOMPARE(register_(), (QStringList{"3 Adler-Brandt, Antonia", "3 Berg, Bernd",
                                           "4 Adler-Brandt, Antonia", "4 Berg, Bernd"}));
        QVERIFY(prompts().allAnswered());
    }

    // The editor's buttons take no focus, so the birth date being typed was never left: it is
    // taken before a button acts, and an impossible one is refused with the focus kept, whichever
    // button is pressed.
    void typedDateTakenBeforeTheButtons() {
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        player(QStringLiteral("Adler"), QStringLiteral("Anton"), alpha);
        player(QStringLiteral("Berg"), QStringLiteral("Bernd"), alpha);
        // Reads the stored birth date by the player's name; a null date means that none was
        // stored.
        const auto gebDat = [](const char* name) {
            db::Query q({{StammVerz, QStringLiteral("Spieler")}},
                        QStringLiteral("SELECT GebDat FROM Spieler WHERE Name = ?"),
                        {QString::fromLatin1(name)});
            q.open();
            return q.asDate(QStringLiteral("GebDat"));
        };
        Editor e;
        click(e.w.btnSpieler);
        SpielerSeite* s = e.spieler();
        auto* geb = s->findChild<widgets::DateEdit*>(QStringLiteral("edGebDat"));
        QVERIFY(geb);
        QCOMPARE(s->edSpName->text(), QStringLiteral("Adler"));
        // Storing, moving on, switching the page, starting a new player and closing must all be
        // held back by the impossible date. The loop can use one editor because a refused action
        // leaves the player and the page as they were; the text is typed afresh for each button.
        for (QPushButton* b : {e.w.btnSpeichern, e.w.btnNext, e.w.btnVereine, e.w.btnNeu, e.w.btnEnde}) {
            e.typeInto(geb, QStringLiteral("31.02.1990"));
            prompts().expect(QStringLiteral("„31.02.1990“ ist kein gültiges Datum. Geben Sie das Datum als "
                                            "TT.MM.JJJJ ein."),
                             ui::Ok);
            click(b);
            // Events still queued are run before the focus is checked, so a late change of focus
            // cannot go unnoticed.
            QCoreApplication::processEvents();
            QVERIFY2(prompts().allAnswered(), qPrintable(b->text()));
            // The same player on the same page, the text kept for correcting, nothing stored.
            QVERIFY2(geb->isVisible() && geb->hasFocus(), qPrintable(b->text()));
            QCOMPARE(geb->text(), QStringLiteral("31.02.1990"));
            QCOMPARE(s->edSpName->text(), QStringLiteral("Adler"));
            QVERIFY(gebDat("Adler").isNull());
        }
        // A possible date typed and not left is stored before the next player is shown.
        e.typeInto(geb, QStringLiteral("12.03.1990"));
        click(e.w.btnNext);
        QCOMPARE(s->edSpName->text(), QStringLiteral("Berg"));
        QCOMPARE(gebDat("Adler"), QDate(1990, 3, 12));
        QVERIFY(gebDat("Berg").isNull());
        QVERIFY(prompts().allAnswered());
    }

    void playersOverviewSearch() {
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        player(QStringLiteral("Adler"), QStringLiteral("Anton"), alpha);
        player(QStringLiteral("Mertens"), QStringLiteral("Max"), alpha);
        player(QStringLiteral("Otto"), QStringLiteral("Olaf"), alpha);
        player(QStringLiteral("Ohneverein"), QStringLiteral("Olli"), 0);
        Editor e;
        SpielerSeite* s = e.spieler();
        click(e.w.btnSpieler);
        click(e.w.btnUeber);
        QVERIFY(s->Ueberblick->isVisible());
        QCOMPARE(s->UeberGrid->model()->rowCount(), 3); // club 0 is not in the overview
        // While the overview is open, the player table runs in the order of the running number.
        // The last check of this test depends on that.
        QCOMPARE(e.dm.TSpieler->indexName().toLower(), QStringLiteral("idxlfdnr"));
        // The search keeps the names from the typed text onwards and not just those that begin
        // with it: for "m" these are Mertens and Otto, and the page moves to the first of them.
        s->edSuchen->setText(QStringLiteral("m"));
        QCOMPARE(s->UeberGrid->model()->rowCount(), 2);
        QCOMPARE(s->edSpName->text(), QStringLiteral("Mertens"));
        // The quote and the per cent sign count as ordinary characters. "O'%" sorts before "Otto"
        // and after "Mertens", so only Otto is left.
        s->edSuchen->setText(QStringLiteral("O'%"));
        QCOMPARE(s->UeberGrid->model()->rowCount(), 1);
        QCOMPARE(s->edSpName->text(), QStringLiteral("Otto"));
        s->edSuchen->setText(QString());
        // With the search text emptied, the list is complete again and begins with Adler. A double
        // click shows that player on the page and closes the overview.
        testsupport::doubleClickCell(s->UeberGrid, s->UeberGrid->model()->index(0, 0));
        QCOMPARE(s->edSpName->text(), QStringLiteral("Adler"));
        QVERIFY(!s->Ueberblick->isVisible());
        // The moving buttons now walk in running-number order.
        click(e.w.btnLetzter);
        // By name Otto would be the last. Ohneverein was added last and has the highest number, so
        // reaching him proves the order; he is also reachable again although the overview left him
        // out.
        QCOMPARE(s->edSpName->text(), QStringLiteral("Ohneverein"));
    }

    void playerDeleteRefusal() {
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        const int used = player(QStringLiteral("Adler"), QStringLiteral("Anton"), alpha);
        player(QStringLiteral("Berg"), QStringLiteral("Bernd"), alpha);
        // A register row with this player's number is what makes him undeletable.
        addRow(SpielplanVerz, QStringLiteral("StSpieler"), {{QStringLiteral("StammNr"), used}});
        Editor e;
        SpielerSeite* s = e.spieler();
        click(e.w.btnSpieler);
        e.typeInto(s->edSpName, QStringLiteral("Adler")); // find the row through the table
        // Drops the typed change, so that walking through the table does not store it.
        e.dm.TSpieler->cancel();
        // Walks from the first row until the wanted player is current. The loop has no test for
        // the end of the table; it relies on the player having been added above.
        for (e.dm.TSpieler->first(); e.dm.TSpieler->asInt(QStringLiteral("LfdNr")) != used;
             e.dm.TSpieler->next()) {
        }
        prompts().expect(
            QStringLiteral("Dieser Spieler wurde bereits in eine oder mehrere Staffeln übernommen !"),
            ui::Ok);
        click(e.w.btnLoeschen);
        QCOMPARE(prompts().last().caption, QStringLiteral("Spieler löschen"));
        QCOMPARE(count(QStringLiteral("Spieler")), 2);
        // Berg is in no register, so for him the question is asked, and Yes leaves a single player
        // in the table.
        click(e.w.btnNext);
        prompts().expect(QStringLiteral("Soll der Spieler wirklich gelöscht werden ?"), ui::Yes);
        click(e.w.btnLoeschen);
        QCOMPARE(count(QStringLiteral("Spieler")), 1);
    }

    // Typed in the order of the boxes, each value lands in its own field: Tab after the pass
    // number goes on to the club, then to "Name", and a click into "Name" stays there.
    void playersPageFocusFollowsTheUser_data() {
        QTest::addColumn<bool>("perKlick");
        QTest::newRow("Tab") << false;
        QTest::newRow("Klick") << true;
    }
    void playersPageFocusFollowsTheUser() {
        QFETCH(bool, perKlick);
        TempProgramFolder pf;
        addClub(QStringLiteral("Alpha"));
        Editor e;
        SpielerSeite* s = e.spieler();
        click(e.w.btnSpieler);
        click(e.w.btnNeu);
        // A real mouse click gives the field its focus, as opposed to setting it from code,
        // because the test is about where the user's own actions lead.
        testsupport::clickAt(s->edPassnummer);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4711"));
        if (perKlick) {
            testsupport::clickAt(s->edSpName);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // As on the clubs page, the focus may be on the lookup or on a widget inside it.
            QVERIFY(QApplication::focusWidget() == s->LCBVerein ||
                    s->LCBVerein->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->edSpName));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Berg"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->edSpVorname));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bernd"));
        click(e.w.btnSpeichern);
        // The three NULL checks matter as much as the typed values: a key press that went astray
        // into town, street or telephone would leave text there.
        QCOMPARE(count(QStringLiteral("Spieler"), QStringLiteral("Passnummer = '4711' AND Name = 'Berg' AND "
                                                                 "Vorname = 'Bernd' AND Ort IS NULL AND "
                                                                 "Strasse IS NULL AND Telefon1 IS NULL")),
                 1);
    }

    // "OK" is tried with all five ways of leaving the entry. "Abbrechen" is tried with storing,
    // where the window stays, and with the title bar, where it closes.
    void playerWithoutNameIsRefused_data() {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<int>("antwort");
        QTest::newRow("speichern, OK") << "speichern" << int(ui::Ok);
        QTest::newRow("Seitenwechsel, OK") << "Seite" << int(ui::Ok);
        QTest::newRow("weiter, OK") << "weiter" << int(ui::Ok);
        QTest::newRow("Titelleiste, OK") << "schließen" << int(ui::Ok);
        QTest::newRow("Vereinsauswahl, OK") << "Verein" << int(ui::Ok);
        QTest::newRow("speichern, Abbrechen") << "speichern" << int(ui::Cancel);
        QTest::newRow("Titelleiste, Abbrechen") << "schließen" << int(ui::Cancel);
    }
    // A new player with a pass number but no name is never stored: "OK" keeps what was typed and
    // puts the focus into "Name", "Abbrechen" gives the entry up.
    void playerWithoutNameIsRefused() {
        QFETCH(QString, weg);
        QFETCH(int, antwort);
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        player(QStringLiteral("Adler"), QStringLiteral("Anton"), alpha);
        player(QStringLiteral("Berg"), QStringLiteral("Bernd"), alpha);
        Editor e;
        SpielerSeite* s = e.spieler();
        click(e.w.btnSpieler);
        click(e.w.btnNeu);
        e.typeInto(s->edPassnummer, QStringLiteral("4711"));
        e.typeInto(s->edSpVorname, QStringLiteral("Carl"));
        // Announced by part of its text; the full wording is compared after the action.
        prompts().expect(QStringLiteral("keinen Namen"), ui::Button(antwort));
        if (weg == "speichern")
            click(e.w.btnSpeichern);
        else if (weg == "Seite")
            click(e.w.btnVereine);
        else if (weg == "weiter")
            click(e.w.btnNext);
        else if (weg == "Verein")
            testsupport::chooseEntry(s->VCombo, QStringLiteral("Alpha"));
        else
            testsupport::closeByTitleBar(&e.w);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(
            prompts().last().text,
            QStringLiteral("Der Spieler hat keinen Namen. Erfassen Sie seinen Namen oder brechen Sie die "
                           "Erfassung ab!"));
        QCOMPARE(prompts().last().caption, QStringLiteral("Stammdaten Spieler"));
        // Adler and Berg only: the nameless player is not stored, whichever answer was given.
        QCOMPARE(count(QStringLiteral("Spieler")), 2);
        if (antwort == ui::Cancel) {
            // After "Abbrechen" the action that was asked for goes ahead. Only the title bar
            // closes the window; after "speichern" it stays open.
            QCOMPARE(e.w.isVisible(), weg != "schließen");
            QCOMPARE(count(QStringLiteral("Spieler"), QStringLiteral("Passnummer = '4711'")), 0);
            return;
        }
        // Nothing moved: the page, the club choice and the typed values are as they were.
        QVERIFY(e.w.isVisible());
        QCOMPARE(StammSeite, 2);
        // In the "Verein" case Alpha was chosen in the list, yet the choice must be back on its
        // first entry, since the list was not allowed to change while the player has no name.
        QCOMPARE(s->VCombo->currentIndex(), 0);
        QCOMPARE(s->edPassnummer->text(), QStringLiteral("4711"));
        QCOMPARE(s->edSpVorname->text(), QStringLiteral("Carl"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->edSpName));
        // Goes on typing where the focus was put. With the name filled in, the same entry can be
        // stored, and the values typed before the refusal are stored with it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Christ"));
        click(e.w.btnSpeichern);
        QCOMPARE(count(QStringLiteral("Spieler"),
                       QStringLiteral("Passnummer = '4711' AND Name = 'Christ' AND Vorname = 'Carl'")),
                 1);
    }

    void passNumberLeftOnThePage() {
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        addRow(StammVerz, QStringLiteral("Spieler"),
               {{QStringLiteral("Name"), QStringLiteral("Adler")},
                {QStringLiteral("Vorname"), QStringLiteral("Anton")},
                {QStringLiteral("Verein"), alpha},
                {QStringLiteral("Passnummer"), QStringLiteral("77")}});
        // SpielerVereinNr is global and may still hold the club chosen in another test. It is set
        // to 0 again after the page is open, since the page also writes to it, and must be 0 when
        // "Neu" picks the club for the new player. That is why the stored club is 1 at the end.
        SpielerVereinNr = 0;
        Editor e;
        SpielerSeite* s = e.spieler();
        click(e.w.btnSpieler);
        SpielerVereinNr = 0;
        click(e.w.btnNeu);
        e.typeInto(s->edSpName, QStringLiteral("Berg"));
        e.typeInto(s->edPassnummer, QStringLiteral("77"));
        // Unlike a club number, a pass number already in use is only a hint: the entry stays open,
        // the focus goes where the user wanted, and the player is stored with the same number.
        prompts().expect(
            QStringLiteral(
                "HINWEIS: Ein Spieler mit der Passnummer 77 wurde bereits erfaßt ! (Adler, Anton)"),
            ui::Ok);
        e.leave(s->edSpVorname);
        QCOMPARE(e.w.focusWidget(), static_cast<QWidget*>(s->edSpVorname)); // where the user went
        click(e.w.btnSpeichern);
        QCOMPARE(count(QStringLiteral("Spieler"),
                       QStringLiteral("Name = 'Berg' AND Verein = 1 AND Passnummer = '77'")),
                 1);
    }

    // The numbers choose the way of closing in the test: 0 is the button, 1 the menu entry, 2 the
    // title bar.
    void closePaths_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("beenden") << 0;
        QTest::newRow("menu Programm beenden") << 1;
        QTest::newRow("title bar") << 2;
    }
    // A pending district change is stored only by "beenden"; a pending club only with a name.
    void closePaths() {
        QFETCH(int, how);
        TempProgramFolder pf;
        const int kreis =
            addRow(StammVerz, QStringLiteral("Kreise"), {{QStringLiteral("Name"), QStringLiteral("Nord")}});
        const int alpha = addClub(QStringLiteral("Alpha"));
        {
            Editor e;
            // This change is stored by the switch to the districts page, so the club has its new
            // name whichever way the window closes.
            e.typeInto(e.vereine()->edVereinname, QStringLiteral("Alpha 09"));
            click(e.w.btnKreis);
            // The district is changed through the table and not through a field, which leaves the
            // table in Edit when the window closes.
            e.dm.TKreis->edit();
            e.dm.TKreis->setString(QStringLiteral("Name"), QStringLiteral("Nordost"));
            if (how == 0)
                click(e.w.btnEnde);
            else if (how == 1)
                testsupport::chooseMenuEntry(e.w.MainMenu1, e.w.mnuProgrammBeenden);
            else
                testsupport::closeByTitleBar(&e.w);
            QVERIFY(!e.w.isVisible());
        }
        QCOMPARE(
            value(QStringLiteral("Vereine"), QStringLiteral("VereinName"), QStringLiteral("VLfdNr"), alpha),
            QStringLiteral("Alpha 09"));
        // The button and the menu entry store the pending district; closing by the title bar
        // leaves "Nord" in the table.
        QCOMPARE(value(QStringLiteral("Kreise"), QStringLiteral("Name"), QStringLiteral("KrLfdNr"), kreis),
                 how == 2 ? QStringLiteral("Nord") : QStringLiteral("Nordost"));
    }

    void closingDropsANamelessNewClub() {
        TempProgramFolder pf;
        {
            Editor e;
            click(e.w.btnNeu);
            e.typeInto(e.vereine()->edVNr, QStringLiteral("5"));
            testsupport::closeByTitleBar(&e.w);
        }
        // Only "keine Zuordnung" is left. The number alone does not save the new club.
        QCOMPARE(count(QStringLiteral("Vereine")), 1);
    }

    // The print and label buttons store the page first; "Weitere Adressen" opens the officials.
    void printAndLabelsStoreFirst() {
        TempProgramFolder pf;
        addClub(QStringLiteral("Alpha"));
        Editor e;
        e.typeInto(e.vereine()->edVereinname, QStringLiteral("Alpha 2"));
        // The change is still pending when the button is clicked. A print that ran before the
        // storing would show the old name.
        click(e.w.btnDruck);
        QCOMPARE(count(QStringLiteral("Vereine"), QStringLiteral("VereinName = 'Alpha 2'")), 1);
        e.typeInto(e.vereine()->edVereinname, QStringLiteral("Alpha 3"));
        click(e.w.btnEtiketten);
        QCOMPARE(count(QStringLiteral("Vereine"), QStringLiteral("VereinName = 'Alpha 3'")), 1);
        click(e.w.btnWeitereAdressen);
        // The runner lists the windows opened, in order: first the labels, then the officials. The
        // print button adds no entry.
        QCOMPARE(runner().opened(),
                 (QStringList{QStringLiteral("TStammEtikett"), QStringLiteral("TfrmVereine2")}));
    }

    // Here the editor comes from Erzeugen, which also provides the module, whereas the Editor
    // helper owns its module itself. Deleting the window must take the module with it.
    void moduleGoesAfterTheEditor() {
        TempProgramFolder pf;
        QDialog* w = TStammStart::Erzeugen();
        // A QPointer turns null when its object is destroyed, so it can be checked after the
        // delete without touching freed memory.
        QPointer<TStammDatMod> dm = static_cast<TStammStart*>(w)->dm();
        QVERIFY(dm);
        delete w;
        QVERIFY(!dm);
    }
};

// The test class uses Q_OBJECT inside a .cpp file, so the code moc generates for it has to be
// included after the class, at the end.
ZELTRA_TEST_MAIN(TestStammStart)
#include "tst_masterdata_window.moc"
