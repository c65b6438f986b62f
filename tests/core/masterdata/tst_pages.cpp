// The referees, pitches, addresses, associations, districts and kick-off schemes pages of the
// master-data editor, driven through their controls offscreen: cascades, checks and refusals
// with their messages, and what each page writes into its table.
#include "core/globals.h"
#include "core/init.h"
#include "core/masterdata/data_module.h"
#include "core/masterdata/lookup_box.h"
#include "core/masterdata/masterdata_window.h"
#include "core/masterdata/pages/addresses_page.h"
#include "core/masterdata/pages/clubs_page.h"
#include "core/masterdata/pages/kickoff_page.h"
#include "core/masterdata/pages/referees_page.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/groups.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/master_data.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

#include <optional>

using testsupport::addClub;
using testsupport::click;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {
using testsupport::addRow;
// Returns the number of the new row, which the tests put into districts, referees and addresses as
// the reference to it.
int verband(const QString& name) {
    return addRow(StammVerz, QStringLiteral("Verband"), {{QStringLiteral("VERBAND"), name}});
}
// An association number of 0 means that the district belongs to none; the pitch test uses it that
// way.
int kreis(const QString& name, int verbandNr, const QString& nummer = QString()) {
    return addRow(StammVerz, QStringLiteral("Kreise"),
                  {{QStringLiteral("Name"), name},
                   {QStringLiteral("Verband"), verbandNr},
                   {QStringLiteral("Nummer"), nummer}});
}
// Name and number are put in after the extra fields, so they win if `more` holds the same columns.
int schiri(const QString& name, const QString& nummer = QString(), const QVariantMap& more = {}) {
    QVariantMap v = more;
    v.insert(QStringLiteral("SRName"), name);
    v.insert(QStringLiteral("SRNummer"), nummer);
    return addRow(StammVerz, QStringLiteral("Schiri"), v);
}
// The fields of the row whose `key` is `nr`, as text ("<none>" when there is no such row).
QString value(const QString& table, const QString& field, const QString& key, int nr) {
    // Table and column names cannot be bound, so they are pasted in and only the number is a
    // parameter. That also lets a caller pass an expression: field COUNT(*) with key 1 and nr 1
    // becomes SELECT COUNT(*) ... WHERE 1 = 1, the row count as text.
    db::Query q({{StammVerz, table}}, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(field, table, key),
                {nr});
    q.open();
    // A missing row must stay distinguishable from a row whose field is empty, since the tests
    // expect both.
    return q.isEmpty() ? QStringLiteral("<none>") : q.asString(field);
}
// Counts in the stored table, independent of what the editor's own tables show. The table name and
// condition are pasted in; the question marks in the condition take `params` in order.
int count(const QString& table, const QString& where = QStringLiteral("1 = 1"),
          const QVariantList& params = {}) {
    db::Query q({{StammVerz, table}},
                QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(table, where), params);
    q.open();
    return q.asInt(QStringLiteral("n"));
}
// One kick-off row as "TagVon.MonatVon-TagBis.MonatBis Zeit" per window, "-" for an empty one.
QString fenster(int zaehler) {
    db::Query q({{StammVerz, QStringLiteral("Anstoss")}},
                QStringLiteral("SELECT * FROM Anstoss WHERE Zaehler = ?"), {zaehler});
    q.open();
    if (q.isEmpty()) return QStringLiteral("<none>");
    QStringList out;
    for (int n = 1; n <= 8; ++n) {
        // Builds the numbered column name from the loop's current n, which it captures by
        // reference: "TagVon" in the third round reads TagVon3.
        const auto f = [&](const char* name) {
            return q.asInt(QString::fromLatin1(name) + QString::number(n));
        };
        const QString zeit = q.asString(QStringLiteral("Zeit%1").arg(n));
        // A window is empty only if its four numbers read as 0 and it has no time. A time left
        // behind without dates therefore shows up as "0.0-0.0 15:00" and fails a comparison with
        // "-".
        if (!f("TagVon") && !f("MonatVon") && !f("TagBis") && !f("MonatBis") && zeit.isEmpty())
            out << QStringLiteral("-");
        else
            out << QStringLiteral("%1.%2-%3.%4 %5")
                       .arg(f("TagVon"))
                       .arg(f("MonatVon"))
                       .arg(f("TagBis"))
                       .arg(f("MonatBis"))
                       .arg(zeit);
    }
    return out.join(QLatin1Char('|'));
}
// Names need not be unique, so the sort makes the lowest number the answer. 0 stands for no scheme
// of that name.
int anstossNr(const QString& name) {
    db::Query q({{StammVerz, QStringLiteral("Anstoss")}},
                QStringLiteral("SELECT Zaehler FROM Anstoss WHERE Bezeichnung = ? ORDER BY Zaehler"), {name});
    q.open();
    return q.isEmpty() ? 0 : q.asInt(QStringLiteral("Zaehler"));
}

// Sets window n of scheme `zaehler` as the table holds it.
void setzeFenster(int zaehler, int n, int tv, int mv, int tb, int mb, const QString& zeit) {
    // Writes past the editor, so the tests call it before they build one. The single arg(n)
    // replaces every %1 in the statement: n = 2 sets TagVon2, MonatVon2, TagBis2, MonatBis2 and
    // Zeit2.
    db::Query({{StammVerz, QStringLiteral("Anstoss")}},
              QStringLiteral("UPDATE Anstoss SET TagVon%1 = ?, MonatVon%1 = ?, TagBis%1 = ?, MonatBis%1 = ?, "
                             "Zeit%1 = ? WHERE Zaehler = ?")
                  .arg(n),
              {tv, mv, tb, mb, zeit, zaehler})
        .exec();
}
// The schemes the table is created with, in key order.
const int kHerren = 7, kFrauen = 8, kMaedchen = 9;
// What fenster returns for a scheme with its eight windows empty.
const QString kLeer = QStringLiteral("-|-|-|-|-|-|-|-");

// The module and the editor as the main window makes them, shown offscreen.
struct Editor {
    // The order of the two members matters: the window is given the module's address, so the
    // module must be built first, and since members are destroyed in reverse order it also
    // outlives the window.
    TStammDatMod dm;
    TStammStart w{&dm};
    // The window is shown as soon as an Editor exists, so a test puts its rows into the tables
    // before it builds one. A test that changes a table behind a running editor has to refresh the
    // page's table itself.
    Editor() { testsupport::showWindow(&w); }
    // The cast is not checked at run time, so the page number must fit the class: 3 is the
    // referees page, 5 the addresses page and 9 the kick-off page.
    SchiriSeite* schiri() { return static_cast<SchiriSeite*>(w.seite(3)); }
    AdressenSeite* adressen() { return static_cast<AdressenSeite*>(w.seite(5)); }
    AnstossSeite* anstoss() { return static_cast<AnstossSeite*>(w.seite(9)); }
    // Finds a control by its object name on the given page. Line edits are the default; another
    // kind of control, such as a lookup or check box, must be named as the template argument.
    template <class T = QLineEdit> T* on(int seite, const QString& name) {
        return testsupport::child<T>(w.seite(seite), name);
    }
    void typeInto(QLineEdit* e, const QString& text) { testsupport::typeOver(e, text); }
    // Leaves a box as the user does: the focus goes to another field.
    void leave(QWidget* to) {
        // Turning the event loop once lets work that the page puts off until after the change of
        // focus run before the test looks at the result.
        to->setFocus();
        QCoreApplication::processEvents();
    }
    // Chooses the lookup entry shown as `text` and closes the list.
    void choose(StammLookup* l, const QString& text) {
        testsupport::chooseEntry(l, text);
        // The close-up of the list follows the choice through the event loop.
        QCoreApplication::processEvents();
    }
    // The kick-off page: types one line (empty texts leave a box empty) and leaves each box.
    void zeile(int n, const QString& tv, const QString& mv, const QString& tb, const QString& mb,
               const QString& zeit = QString()) {
        // Lines are counted from 1 as on the page, the arrays from 0. Each box is left before the
        // next one is typed, so the page's correction runs on a half-filled line too, as it does
        // for a user going from box to box.
        AnstossSeite* a = anstoss();
        const QString texte[] = {tv, mv, tb, mb};
        QLineEdit* boxen[] = {a->TV[n - 1], a->MV[n - 1], a->TB[n - 1], a->MB[n - 1]};
        for (int i = 0; i < 4; ++i) {
            typeInto(boxen[i], texte[i]);
            leave(a->edKategorie);
        }
        // The time comes last and is left as well, so that nothing of the line is still being
        // typed when the helper returns.
        typeInto(a->EditN[n - 1], zeit);
        leave(a->edKategorie);
    }
    // Gives start day, start month, end day, end month and time, parted by blanks. An empty line
    // is therefore four blanks and not an empty text, and a line without a time ends in a blank.
    QString boxen(int n) {
        AnstossSeite* a = anstoss();
        return QStringList{a->TV[n - 1]->text(), a->MV[n - 1]->text(), a->TB[n - 1]->text(),
                           a->MB[n - 1]->text(), a->EditN[n - 1]->text()}
            .join(QLatin1Char(' '));
    }
    // Chooses a list entry of the kick-off page as a click does.
    void waehle(int row) {
        // Clicks the cell instead of setting the current row, because the click is what the page's
        // question about unsaved times has to react to.
        QListWidget* l = anstoss()->cmbAnstoss;
        testsupport::clickCell(l, l->model()->index(row, 0));
    }
    // The list row showing `name` (the first of them).
    int zeileVon(const QString& name) { return liste().indexOf(name); }
    // QVERIFY2 leaves only this helper when the name is missing. The test is then marked as
    // failed, but the calling test function goes on with its next statement.
    void waehle(const QString& name) {
        const int row = zeileVon(name);
        QVERIFY2(row >= 0, qPrintable(name));
        waehle(row);
    }
    // Types the lines given as "n tv mv tb mb zeit" ("_" an empty box).
    void zeilen(const QStringList& lines) {
        for (const QString& line : lines) {
            QStringList f = line.split(QLatin1Char(' '));
            for (QString& x : f)
                if (x == QLatin1String("_")) x.clear();
            zeile(f[0].toInt(), f[1], f[2], f[3], f[4], f[5]);
        }
    }
    // Returns the entries in the order shown, with duplicates, so that both positions and counts
    // can be checked.
    QStringList liste() {
        QStringList out;
        for (int i = 0; i < anstoss()->cmbAnstoss->count(); ++i)
            out << anstoss()->cmbAnstoss->item(i)->text();
        return out;
    }
};
} // namespace

// The tests build their data first, then an Editor, act through its controls and compare the
// boxes, the recorded messages and the stored table. Texts of messages are compared in full where
// the wording itself is under test and by their beginning elsewhere.
class TestStammSeiten2 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again for each data row. The recorded
    // messages are shared by the whole program, so without the reset a count of messages would
    // include those of the test before.
    void init() { prompts().reset(); }

    // ---- Referees ----

    void refereeCascade_data() {
        QTest::addColumn<QStringList>("steps"); // lookup=entry, in order, each list closed
        QTest::addColumn<QString>("district");
        QTest::addColumn<QString>("association");
        // Alpha lies in Bochum, and Bochum belongs to Westfalen. Choosing the club therefore
        // replaces both the district Duisburg and the association that came with it.
        QTest::newRow("the club's district wins over one chosen before")
            << QStringList{"Kreis=Duisburg", "Verein=Alpha"} << "Bochum"
            << "Westfalen";
        // The same result in the opposite order: as long as a club with a district is set, closing
        // the district list brings back Bochum.
        QTest::newRow("a district chosen under a club is put back")
            << QStringList{"Verein=Alpha", "Kreis=Duisburg"} << "Bochum"
            << "Westfalen";
        QTest::newRow("without club a district chosen by hand holds")
            << QStringList{"Kreis=Duisburg"} << "Duisburg"
            << "Niederrhein";
        QTest::newRow("the association follows the district")
            << QStringList{"Kreis=Duisburg", "Verband=Westfalen"} << "Duisburg"
            << "Niederrhein";
        // Beta has no district, so the district goes empty. The association is not emptied with
        // it: it keeps Niederrhein, which Duisburg had brought in the first step.
        QTest::newRow("a club without district empties the district")
            << QStringList{"Kreis=Duisburg", "Verein=Beta"} << ""
            << "Niederrhein";
    }
    void refereeCascade() {
        QFETCH(QStringList, steps);
        QFETCH(QString, district);
        QFETCH(QString, association);
        TempProgramFolder pf;
        const int west = verband(QStringLiteral("Westfalen"));
        const int nieder = verband(QStringLiteral("Niederrhein"));
        const int bochum = kreis(QStringLiteral("Bochum"), west);
        kreis(QStringLiteral("Duisburg"), nieder);
        addClub(QStringLiteral("Alpha"), {{QStringLiteral("VKreis"), bochum}});
        addClub(QStringLiteral("Beta"));
        const int meier = schiri(QStringLiteral("Meier"), QStringLiteral("7"));
        Editor e;
        SchiriSeite* s = e.schiri();
        click(e.w.btnSchiri);
        // Each step is split at the equals sign into the lookup and its entry. A lookup name other
        // than "Verein" or "Kreis" falls through to the association list, so a misspelt step would
        // silently act there.
        for (const QString& step : steps) {
            const QString l = step.section(QLatin1Char('='), 0, 0), entry = step.section(QLatin1Char('='), 1);
            e.choose(l == QLatin1String("Verein")  ? s->lcbVerein
                     : l == QLatin1String("Kreis") ? s->lcbKreis
                                                   : s->lcbVerband,
                     entry);
        }
        QCOMPARE(s->lcbKreis->currentText(), district);
        QCOMPARE(s->lcbVerband->currentText(), association);
        click(e.w.btnSpeichern);
        // The left joins keep the referee's row even if it names no district. The joined name then
        // reads as empty, which is what the row with the club Beta expects.
        db::Query q({{StammVerz, QStringLiteral("Schiri")},
                     {StammVerz, QStringLiteral("Kreise")},
                     {StammVerz, QStringLiteral("Verband")}},
                    QStringLiteral("SELECT k.Name AS k, v.VERBAND AS v FROM Schiri s LEFT JOIN Kreise k ON "
                                   "k.KrLfdNr = s.SRKreis LEFT JOIN Verband v ON v.VerbLfdNr = s.SRVerband "
                                   "WHERE s.SRLfdNr = ?"),
                    {meier});
        q.open();
        QCOMPARE(q.asString(QStringLiteral("k")), district);
        QCOMPARE(q.asString(QStringLiteral("v")), association);
        // The lookups were switched to the running numbers and back.
        QCOMPARE(e.dm.TVereine->indexName().toLower(), QStringLiteral("idxvereinname"));
        // A store or cascade that left the table on the running number would change the order in
        // which the lookup lists present their names.
        QCOMPARE(e.dm.TKreis->indexName().toLower(), QStringLiteral("idxname"));
        QCOMPARE(prompts().count(), 0);
    }

    // Moving to a referee, the page switch and a click in the overview run the cascade, so a
    // stored district that no longer matches the club is mended and stored with the next store.
    void refereeCascadeOnMoveAndOverview() {
        TempProgramFolder pf;
        const int west = verband(QStringLiteral("Westfalen"));
        const int nieder = verband(QStringLiteral("Niederrhein"));
        const int bochum = kreis(QStringLiteral("Bochum"), west);
        const int duisburg = kreis(QStringLiteral("Duisburg"), nieder);
        const int alpha = addClub(QStringLiteral("Alpha"), {{QStringLiteral("VKreis"), bochum}});
        // The club lies in Bochum, but the row says Duisburg and Niederrhein: a state the cascade
        // would not produce, written directly so that there is something to mend.
        const QVariantMap falsch{{QStringLiteral("SRVerein"), alpha},
                                 {QStringLiteral("SRKreis"), duisburg},
                                 {QStringLiteral("SRVerband"), nieder}};
        // Three rows with the same mismatch, because each is reached in its own way: Adam by the
        // switch to the page, Berg by the next button and Clas by a click in the overview.
        const int adam = schiri(QStringLiteral("Adam"), QString(), falsch);
        const int berg = schiri(QStringLiteral("Berg"), QString(), falsch);
        const int clas = schiri(QStringLiteral("Clas"), QString(), falsch);
        Editor e;
        SchiriSeite* s = e.schiri();
        click(e.w.btnSchiri);
        QCOMPARE(s->edSRName->text(), QStringLiteral("Adam"));
        QCOMPARE(s->lcbKreis->currentText(), QStringLiteral("Bochum"));
        click(e.w.btnNext);
        QCOMPARE(s->edSRName->text(), QStringLiteral("Berg"));
        QCOMPARE(s->lcbVerband->currentText(), QStringLiteral("Westfalen"));
        click(e.w.btnUeber);
        QVERIFY(s->Ueberblick->isVisible());
        // Row 2 counts from 0 and is Clas, the third after Adam and Berg.
        testsupport::clickCell(s->UeberGrid, s->UeberGrid->model()->index(2, 1));
        QCOMPARE(s->edSRName->text(), QStringLiteral("Clas"));
        QCOMPARE(s->lcbKreis->currentText(), QStringLiteral("Bochum"));
        // Clas is the row still being shown, so leaving the page is what stores him. Adam and Berg
        // were stored when the page moved on from them.
        click(e.w.btnPlatz);
        // Checked in the table, because the boxes showed the mended district already before it was
        // written.
        for (int nr : {adam, berg, clas}) {
            QCOMPARE(
                value(QStringLiteral("Schiri"), QStringLiteral("SRKreis"), QStringLiteral("SRLfdNr"), nr),
                QString::number(bochum));
            QCOMPARE(
                value(QStringLiteral("Schiri"), QStringLiteral("SRVerband"), QStringLiteral("SRLfdNr"), nr),
                QString::number(west));
        }
    }

    // The status bar counts the referees as they are stored, the first one of an empty table too.
    void refereeCountFollowsTheStore_data() {
        // vorher is the number of referees in the table before the editor opens.
        QTest::addColumn<int>("vorher");
        QTest::addColumn<bool>("neu"); // "neuer Datensatz" first, or typed straight into the page
        QTest::newRow("leere Tabelle, neu") << 0 << true;
        QTest::newRow("leere Tabelle, getippt") << 0 << false;
        QTest::newRow("zwei Schiedsrichter, neu") << 2 << true;
    }
    void refereeCountFollowsTheStore() {
        QFETCH(int, vorher);
        QFETCH(bool, neu);
        TempProgramFolder pf;
        for (int i = 0; i < vorher; ++i)
            schiri(QStringLiteral("Schiri %1").arg(i + 1));
        Editor e;
        SchiriSeite* s = e.schiri();
        click(e.w.btnSchiri);
        QCOMPARE(e.w.status(3), QStringLiteral("%1 Datensätze").arg(vorher));
        // Without the button the name is typed straight into the empty page, and that first change
        // has to start the new row by itself.
        if (neu) click(e.w.btnNeu);
        e.typeInto(s->edSRName, QStringLiteral("Neumann"));
        click(e.w.btnSpeichern);
        // Reads the row count through value: the condition becomes 1 = 1. Table and status bar are
        // compared with the same number, so a count that moved without a stored row would be
        // noticed.
        QCOMPARE(value(QStringLiteral("Schiri"), QStringLiteral("COUNT(*)"), QStringLiteral("1"), 1),
                 QString::number(vorher + 1));
        QCOMPARE(e.w.status(3), QStringLiteral("%1 Datensätze").arg(vorher + 1));
    }

    // Every way a referee row is stored or goes moves the count of the status bar with it.
    void refereeCountFollowsEveryPath_data() {
        // weg names the action that ends the new row, and nachher is the count expected
        // afterwards. A vorher of -1 asks for the table's file to be removed before the start.
        QTest::addColumn<int>("vorher");
        QTest::addColumn<QString>("weg");
        QTest::addColumn<int>("nachher");
        for (int vorher : {0, 2}) {
            const QString t =
                vorher ? QStringLiteral("zwei Schiedsrichter, ") : QStringLiteral("leere Tabelle, ");
            QTest::newRow(qPrintable(t + "Menü speichern")) << vorher << "menue" << vorher + 1;
            QTest::newRow(qPrintable(t + "neuer Datensatz")) << vorher << "neu" << vorher + 1;
            QTest::newRow(qPrintable(t + "weiterblättern")) << vorher << "weiter" << vorher + 1;
            QTest::newRow(qPrintable(t + "Seite verlassen")) << vorher << "seite" << vorher + 1;
            // The new row is first stored and then deleted, so the count goes up by one and comes
            // back: 2, 3, 2.
            QTest::newRow(qPrintable(t + "gelöscht")) << vorher << "loeschen" << vorher;
            QTest::newRow(qPrintable(t + "Überblick gesucht")) << vorher << "suchen" << vorher + 1;
            QTest::newRow(qPrintable(t + "beendet und wieder geöffnet")) << vorher << "wieder" << vorher + 1;
        }
        // A program folder without the referees' table: the start makes it anew.
        QTest::newRow("neue Tabellendatei") << -1 << "menue" << 1;
    }
    void refereeCountFollowsEveryPath() {
        QFETCH(int, vorher);
        QFETCH(QString, weg);
        QFETCH(int, nachher);
        TempProgramFolder pf;
        if (vorher < 0) {
            // The connection has to let go of its tables before the file is removed; a file still
            // held open could not be deleted on Windows.
            db::Connection::instance().releaseAll();
            QVERIFY(QFile::remove(db::tableFilePath(StammVerz, QStringLiteral("Schiri"))));
            ProgrammInitialisieren();
        }
        // For -1 the loop does not run, so the newly made table stays empty and the new referee
        // becomes the 1 expected.
        for (int i = 0; i < vorher; ++i)
            schiri(QStringLiteral("Schiri %1").arg(i + 1));
        // The editor sits in an optional because one of the ways closes it and opens a second one
        // within the same test.
        std::optional<Editor> e1(std::in_place);
        SchiriSeite* s = e1->schiri();
        click(e1->w.btnSchiri);
        // The -1 of the missing file is shown as 0 records.
        QCOMPARE(e1->w.status(3), QStringLiteral("%1 Datensätze").arg(qMax(0, vorher)));
        click(e1->w.btnNeu);
        e1->typeInto(s->edSRName, QStringLiteral("Neumann"));
        if (weg == QLatin1String("wieder")) {
            click(e1->w.btnEnde);
            // The first editor is destroyed completely before the second is built. The page
            // pointer must be fetched again, since the old page went with its window.
            e1.reset();
            e1.emplace();
            s = e1->schiri();
            click(e1->w.btnSchiri);
        }
        // The reference is taken only after the possible change of editor, so what follows works
        // on the one that is open.
        Editor& e = *e1;
        if (weg == QLatin1String("menue")) {
            testsupport::chooseMenuEntry(e.w.MainMenu1, e.w.mnuSpeichern);
        } else if (weg == QLatin1String("neu")) {
            click(e.w.btnNeu);
        } else if (weg == QLatin1String("weiter")) {
            click(e.w.btnNext);
        } else if (weg == QLatin1String("seite")) {
            click(e.w.btnVereine);
            click(e.w.btnSchiri);
        } else if (weg == QLatin1String("loeschen")) {
            // Storing first makes sure that a row of the table is deleted and not just an unsaved
            // entry; the count is compared in between for that reason.
            click(e.w.btnSpeichern);
            QCOMPARE(e.w.status(3), QStringLiteral("%1 Datensätze").arg(vorher + 1));
            prompts().expect("Schiedsrichter sollten Sie nur löschen", ui::Yes);
            click(e.w.btnLoeschen);
        } else if (weg == QLatin1String("suchen")) {
            click(e.w.btnSpeichern);
            click(e.w.btnUeber);
            // Typing into the overview's search moves to another referee. The number of rows must
            // not move with it.
            QTest::keyClicks(s->edSuchen, QStringLiteral("Sch"));
        }
        QCOMPARE(count(QStringLiteral("Schiri")), nachher);
        QCOMPARE(e.w.status(3), QStringLiteral("%1 Datensätze").arg(nachher));
    }

    void refereeNumber_data() {
        // The messages and results depend on whether the number clashes and whether the row is
        // new. A clash throws a new row away, while a stored referee stays and only loses the
        // typed number.
        QTest::addColumn<QString>("edited"); // the referee edited, empty: a new one
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message"); // empty: no message
        QTest::addColumn<int>("referees");
        QTest::addColumn<QString>("stored"); // the edited or new referee's number; "<none>": no row
        QTest::newRow("new with a taken number")
            << ""
            << "7"
            << "Ein Schiedsrichter mit der Nummer 7 wurde bereits erfaßt ! (Meier)" << 2 << "<none>";
        // Blanks around the number do not get past the check: " 7 " clashes with Meier's "7", and
        // the message shows the number without them.
        QTest::newRow("new with a taken number and blanks")
            << ""
            << " 7 "
            << "Ein Schiedsrichter mit der Nummer 7 wurde bereits erfaßt ! (Meier)" << 2 << "<none>";
        QTest::newRow("new with a free number") << ""
                                                << "9"
                                                << "" << 3 << "9";
        QTest::newRow("new without a number") << ""
                                              << ""
                                              << "" << 3 << "";
        QTest::newRow("another referee's number is emptied")
            << "Huber"
            << "7"
            << "Ein Schiedsrichter mit der Nummer 7 wurde bereits erfaßt ! (Meier)" << 2 << "";
        // The search for a duplicate must leave out the row being edited, or a referee could not
        // keep a number that was typed again.
        QTest::newRow("its own number passes") << "Meier"
                                               << "7"
                                               << "" << 2 << "7";
        QTest::newRow("a blank number never conflicts") << "Huber"
                                                        << ""
                                                        << "" << 2 << "";
    }
    void refereeNumber() {
        QFETCH(QString, edited);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(int, referees);
        QFETCH(QString, stored);
        TempProgramFolder pf;
        schiri(QStringLiteral("Meier"), QStringLiteral("7"));
        // Huber has no number. He is the stored referee who is given a taken one, and the row the
        // page falls back to when a new referee is refused.
        schiri(QStringLiteral("Huber"));
        Editor e;
        SchiriSeite* s = e.schiri();
        click(e.w.btnSchiri);
        if (edited.isEmpty()) {
            click(e.w.btnNeu);
            QCOMPARE(e.dm.TSchiri->state(), db::Table::Insert);
            QCOMPARE(e.w.focusWidget(), static_cast<QWidget*>(s->DBEdit1));
        } else {
            // Typing a name into the overview's search field moves the page to that referee; the
            // overview itself need not be open.
            s->edSuchen->setText(edited);
            QCOMPARE(s->edSRName->text(), edited);
        }
        // Typing nothing into an empty box would change nothing, and the hint for a blank number
        // would not be triggered. The 5 is typed first so that there is something to delete.
        if (number.trimmed().isEmpty()) e.typeInto(s->DBEdit1, QStringLiteral("5")); // the box changes
        e.typeInto(s->DBEdit1, number);
        // A blank number: yellow box and the hint in panel 0.
        QCOMPARE(e.w.status(0),
                 number.trimmed().isEmpty()
                     ? QStringLiteral("Sie sollten für diesen Schiedsrichter eine Nummer erfassen!")
                     : QString());
        // Compares both directions: yellow for a blank number and not yellow for any other.
        QCOMPARE(s->DBEdit1->palette().color(QPalette::Base) == QColor(Qt::yellow),
                 number.trimmed().isEmpty());
        // The number is checked when its box is left, so the expected message has to be announced
        // before that.
        if (!message.isEmpty()) prompts().expect(message, ui::Ok);
        e.leave(s->edSRName);
        QCOMPARE(prompts().count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(prompts().last().text, message);
            QCOMPARE(prompts().last().caption, QStringLiteral("Stammdaten Schiedsrichter"));
            QCOMPARE(prompts().last().icon, ui::Icon::Warning);
        }
        // Only a new referee with a taken number is thrown away. The two outcomes differ in what
        // the page shows next, so they are checked separately.
        const bool refused = edited.isEmpty() && !message.isEmpty();
        if (refused) {
            // The new row is gone; the page shows the referee nearest to the number in name order.
            QVERIFY(e.dm.TSchiri->state() != db::Table::Insert);
            // Huber and Meier are the two names left. In name order "7" comes before both, so the
            // nearest is the first of them, Huber.
            QCOMPARE(s->edSRName->text(), QStringLiteral("Huber"));
        } else {
            // The helper moved the focus to the name box, but the page passes it on to the
            // salutation after the number. The name is typed for a new referee so that the row can
            // be found again below.
            QCOMPARE(e.w.focusWidget(), e.w.seite(3)->findChild<QWidget*>(QStringLiteral("cmbSRAnrede")));
            if (edited.isEmpty()) e.typeInto(s->edSRName, QStringLiteral("Neu"));
        }
        click(e.w.btnSpeichern);
        // Two referees exist from the start; only an accepted new one makes it 3.
        QCOMPARE(count(QStringLiteral("Schiri")), referees);
        const QString who = edited.isEmpty() ? QStringLiteral("Neu") : edited;
        db::Query q({{StammVerz, QStringLiteral("Schiri")}},
                    QStringLiteral("SELECT SRNummer FROM Schiri WHERE SRName = ?"), {who});
        q.open();
        QCOMPARE(q.isEmpty() ? QStringLiteral("<none>") : q.asString(QStringLiteral("SRNummer")), stored);
        QVERIFY(prompts().allAnswered());
    }

    void newRefereeDefaults() {
        TempProgramFolder pf;
        // The stored referee is inactive and has an honour, the opposite of what a new one starts
        // with. A value carried over from the row shown before would therefore be noticed.
        schiri(QStringLiteral("Meier"), QStringLiteral("7"),
               {{QStringLiteral("SREhrung"), 1}, {QStringLiteral("SRAktiv"), false}});
        Editor e;
        SchiriSeite* s = e.schiri();
        click(e.w.btnSchiri);
        QCOMPARE(s->cmbSREhrung->currentText(), QStringLiteral("Gold"));
        click(e.w.btnNeu);
        QCOMPARE(e.dm.TSchiri->state(), db::Table::Insert);
        QCOMPARE(s->cmbSREhrung->currentText(), QStringLiteral("keine"));
        QVERIFY(e.on<QCheckBox>(3, QStringLiteral("chkSRAktiv"))->isChecked());
        QVERIFY(s->DBEdit1->text().isEmpty());
        QVERIFY(s->edSRName->text().isEmpty());
        e.typeInto(s->edSRName, QStringLiteral("Neumann"));
        click(e.w.btnSpeichern);
        db::Query q({{StammVerz, QStringLiteral("Schiri")}},
                    QStringLiteral("SELECT SRAktiv, SREhrung FROM Schiri WHERE SRName = 'Neumann'"));
        q.open();
        QVERIFY(q.asBool(QStringLiteral("SRAktiv")));
        // The honour is stored as the position in the list, and 0 is "keine".
        QCOMPARE(q.asString(QStringLiteral("SREhrung")), QStringLiteral("0"));
    }

    void refereeHonours_data() {
        // index is both the position of the entry and the value expected in the table.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("keine") << 0 << "keine";
        QTest::newRow("Gold") << 1 << "Gold";
        QTest::newRow("Silber") << 2 << "Silber";
        QTest::newRow("Bronze") << 3 << "Bronze";
    }
    void refereeHonours() {
        QFETCH(int, index);
        QFETCH(QString, text);
        TempProgramFolder pf;
        // Starting from 3 - index makes sure that the choice changes something: 0 starts from 3, 1
        // from 2, 2 from 1 and 3 from 0, so the start never equals the choice.
        const int adam = schiri(QStringLiteral("Adam"), QString(), {{QStringLiteral("SREhrung"), 3 - index}});
        schiri(QStringLiteral("Berg"));
        Editor e;
        SchiriSeite* s = e.schiri();
        click(e.w.btnSchiri);
        QComboBox* c = s->cmbSREhrung;
        testsupport::chooseEntry(c, text);
        click(e.w.btnSpeichern);
        QCOMPARE(value(QStringLiteral("Schiri"), QStringLiteral("SREhrung"), QStringLiteral("SRLfdNr"), adam),
                 QString::number(index));
        // Berg has no honour, so the list must go to "keine" and then back to Adam's choice. A
        // list that did not follow the row would still show the old entry.
        click(e.w.btnNext);
        QCOMPARE(c->currentText(), QStringLiteral("keine"));
        click(e.w.btnErster);
        QCOMPARE(c->currentText(), text);
    }

    // A club, district or association chosen after the honours leaves the honours as chosen, and
    // the store keeps both.
    void refereeHonoursKeptByALookup_data() {
        // The lookup is chosen after the honour, because the cascade it starts writes to the same
        // row and could bring back the honour stored before.
        QTest::addColumn<QString>("lookup");
        QTest::newRow("Verein") << "Verein";
        QTest::newRow("Kreis") << "Kreis";
        QTest::newRow("Verband") << "Verband";
    }
    void refereeHonoursKeptByALookup() {
        QFETCH(QString, lookup);
        TempProgramFolder pf;
        const int west = verband(QStringLiteral("Westfalen"));
        const int bochum = kreis(QStringLiteral("Bochum"), west);
        addClub(QStringLiteral("Alpha"), {{QStringLiteral("VKreis"), bochum}});
        const int adam = schiri(QStringLiteral("Adam"));
        Editor e;
        SchiriSeite* s = e.schiri();
        click(e.w.btnSchiri);
        // Chosen but not stored yet when the lookup runs; the row in the table still has no
        // honour.
        testsupport::chooseEntry(s->cmbSREhrung, QStringLiteral("Silber"));
        e.choose(lookup == QLatin1String("Verein")  ? s->lcbVerein
                 : lookup == QLatin1String("Kreis") ? s->lcbKreis
                                                    : s->lcbVerband,
                 lookup == QLatin1String("Verein")  ? QStringLiteral("Alpha")
                 : lookup == QLatin1String("Kreis") ? QStringLiteral("Bochum")
                                                    : QStringLiteral("Westfalen"));
        QCOMPARE(s->cmbSREhrung->currentText(), QStringLiteral("Silber"));
        click(e.w.btnSpeichern);
        // "Silber" is entry 2 of the list.
        QCOMPARE(value(QStringLiteral("Schiri"), QStringLiteral("SREhrung"), QStringLiteral("SRLfdNr"), adam),
                 QStringLiteral("2"));
    }

    // Moving with the overview or its search stores the honours chosen for the row being left, and
    // the list then shows the honours of the row moved to.
    void refereeHonoursWhenMovingByOverview() {
        TempProgramFolder pf;
        // Adam and Berg both start with "Silber". Adam is then changed to "Gold", so on Berg's row
        // the list must return to "Silber"; if it kept the choice made for Adam, it would show
        // "Gold".
        const int adam = schiri(QStringLiteral("Adam"), QString(), {{QStringLiteral("SREhrung"), 2}});
        const int berg = schiri(QStringLiteral("Berg"), QString(), {{QStringLiteral("SREhrung"), 2}});
        schiri(QStringLiteral("Clas"));
        Editor e;
        SchiriSeite* s = e.schiri();
        QComboBox* c = s->cmbSREhrung;
        click(e.w.btnSchiri);
        QCOMPARE(c->currentText(), QStringLiteral("Silber"));
        testsupport::chooseEntry(c, 1);
        click(e.w.btnUeber);
        // Setting the search text moves to Berg and thereby leaves Adam's row, which is the moment
        // his new honour has to be written.
        s->edSuchen->setText(QStringLiteral("Berg"));
        QCOMPARE(s->edSRName->text(), QStringLiteral("Berg"));
        QCOMPARE(c->currentText(), QStringLiteral("Silber"));
        // Read directly after the move, before another button could have stored it.
        QCOMPARE(value(QStringLiteral("Schiri"), QStringLiteral("SREhrung"), QStringLiteral("SRLfdNr"), adam),
                 QStringLiteral("1"));
        testsupport::chooseEntry(c, 3);
        // The second way of moving: a click on the third overview row, Clas, after "Bronze" was
        // chosen for Berg.
        testsupport::clickCell(s->UeberGrid, s->UeberGrid->model()->index(2, 1));
        QCOMPARE(s->edSRName->text(), QStringLiteral("Clas"));
        QCOMPARE(c->currentText(), QStringLiteral("keine"));
        click(e.w.btnPlatz);
        // Both values are read again at the end, so that an honour written later into the wrong
        // row would be seen: Adam keeps 1 and Berg has 3.
        QCOMPARE(value(QStringLiteral("Schiri"), QStringLiteral("SREhrung"), QStringLiteral("SRLfdNr"), adam),
                 QStringLiteral("1"));
        QCOMPARE(value(QStringLiteral("Schiri"), QStringLiteral("SREhrung"), QStringLiteral("SRLfdNr"), berg),
                 QStringLiteral("3"));
    }

    // After a store the row is no longer in edit; a later choice of honours alone is stored too.
    void refereeHonoursAfterAStore() {
        TempProgramFolder pf;
        const int adam = schiri(QStringLiteral("Adam"));
        Editor e;
        QComboBox* c = e.schiri()->cmbSREhrung;
        click(e.w.btnSchiri);
        // The honour is the only thing changed in each round, and each value differs from the one
        // before, including the way back to 0. The list must therefore put the row into edit again
        // after every store.
        for (int i : {1, 2, 0, 3}) {
            testsupport::chooseEntry(c, i);
            click(e.w.btnSpeichern);
            QCOMPARE(
                value(QStringLiteral("Schiri"), QStringLiteral("SREhrung"), QStringLiteral("SRLfdNr"), adam),
                QString::number(i));
        }
    }

    // The clear button of former club 3 empties its club, "von" and "bis"; leaving the page stores.
    void refereeFormerClubCleared() {
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        const int beta = addClub(QStringLiteral("Beta"));
        // Former clubs 2 and 3 are both filled. Only the third is cleared, and the second shows
        // whether the button touched its neighbour.
        const int adam = schiri(QStringLiteral("Adam"), QString(),
                                {{QStringLiteral("SRVerein2"), alpha},
                                 {QStringLiteral("SRVerein2Von"), QStringLiteral("1990")},
                                 {QStringLiteral("SRVerein2Bis"), QStringLiteral("1995")},
                                 {QStringLiteral("SRVerein3"), beta},
                                 {QStringLiteral("SRVerein3Von"), QStringLiteral("1995")},
                                 {QStringLiteral("SRVerein3Bis"), QStringLiteral("2001")}});
        Editor e;
        SchiriSeite* s = e.schiri();
        click(e.w.btnSchiri);
        QCOMPARE(s->lcbVereinAlt[2]->currentText(), QStringLiteral("Beta"));
        // The arrays count from 0, so index 2 is former club 3.
        click(s->btnVereinLoeschen[2]);
        QVERIFY(s->lcbVereinAlt[2]->currentText().isEmpty());
        QVERIFY(e.on(3, QStringLiteral("edSRVerein3Von"))->text().isEmpty());
        QVERIFY(e.on(3, QStringLiteral("edSRVerein3Bis"))->text().isEmpty());
        // The button empties the boxes only. The table still holds Beta until the page is left.
        QCOMPARE(
            value(QStringLiteral("Schiri"), QStringLiteral("SRVerein3"), QStringLiteral("SRLfdNr"), adam),
            QString::number(beta));
        click(e.w.btnAdressen);
        auto v = [&](const char* f) {
            return value(QStringLiteral("Schiri"), QString::fromLatin1(f), QStringLiteral("SRLfdNr"), adam);
        };
        // A cleared club is stored as number 0, its two texts as empty.
        QCOMPARE(v("SRVerein3"), QStringLiteral("0"));
        QCOMPARE(v("SRVerein3Von"), QString());
        QCOMPARE(v("SRVerein3Bis"), QString());
        QCOMPARE(v("SRVerein2"), QString::number(alpha));
        QCOMPARE(v("SRVerein2Von"), QStringLiteral("1990"));
        QCOMPARE(v("SRVerein2Bis"), QStringLiteral("1995"));
    }

    // Every field of the page reaches its column; texts are cut to the field's length.
    void refereeFieldsStored() {
        TempProgramFolder pf;
        const int alpha = addClub(QStringLiteral("Alpha"));
        Editor e;
        SchiriSeite* s = e.schiri();
        click(e.w.btnSchiri);
        click(e.w.btnNeu);
        // Nineteen digits go in and fifteen are stored: 123456789012345.
        e.typeInto(s->DBEdit1, QStringLiteral("1234567890123456789"));
        e.leave(s->edSRName);
        QComboBox* anrede = e.on<QComboBox>(3, QStringLiteral("cmbSRAnrede"));
        // Entry 2 of the salutation list is "Frau".
        testsupport::chooseEntry(anrede, 2);
        e.typeInto(s->edSRName, QStringLiteral("Müller"));
        e.typeInto(e.on(3, QStringLiteral("edSRVorname")), QStringLiteral("Jörg"));
        e.typeInto(e.on(3, QStringLiteral("edSROrt")), QStringLiteral("Köln"));
        e.typeInto(e.on(3, QStringLiteral("edSREMail")), QStringLiteral("j@example.org"));
        // Eleven characters for a field of ten: the trailing x is cut off and "01.07.2000"
        // remains.
        e.typeInto(e.on(3, QStringLiteral("edSRVerein1Von")), QStringLiteral("01.07.2000x"));
        // A leap day that exists, since 1972 was a leap year; it has to survive the way from the
        // typed text to a date.
        e.typeInto(e.on(3, QStringLiteral("edSRGebDat")), QStringLiteral("29.02.1972"));
        e.leave(s->edSRName);
        // Index 0 is the first former club, stored in SRVerein1.
        e.choose(s->lcbVereinAlt[0], QStringLiteral("Alpha"));
        click(e.w.btnSpeichern);
        QCOMPARE(count(QStringLiteral("Schiri")), 1);
        db::Query q({{StammVerz, QStringLiteral("Schiri")}}, QStringLiteral("SELECT * FROM Schiri"));
        q.open();
        QCOMPARE(q.asString(QStringLiteral("SRNummer")), QStringLiteral("123456789012345"));
        QCOMPARE(q.asString(QStringLiteral("SRAnrede")), QStringLiteral("Frau"));
        QCOMPARE(q.asString(QStringLiteral("SRName")), QStringLiteral("Müller"));
        QCOMPARE(q.asString(QStringLiteral("SRVorname")), QStringLiteral("Jörg"));
        QCOMPARE(q.asString(QStringLiteral("SROrt")), QStringLiteral("Köln"));
        QCOMPARE(q.asString(QStringLiteral("SREMail")), QStringLiteral("j@example.org"));
        QCOMPARE(q.asString(QStringLiteral("SRVerein1Von")), QStringLiteral("01.07.2000"));
        QCOMPARE(q.asInt(QStringLiteral("SRVerein1")), alpha);
        QVERIFY(q.asBool(QStringLiteral("SRAktiv")));
        QCOMPARE(q.asDate(QStringLiteral("SRGebDat")), QDate(1972, 2, 29));
        // This date was never typed. It has to stay null in the table and must not turn into some
        // default date.
        QVERIFY(q.isNull(QStringLiteral("SRSchiriSeit")));
    }

    // The clear button also empties what was just chosen or typed in its row and not stored yet.
    void refereeFormerClubClearedWhileTyping() {
        TempProgramFolder pf;
        addClub(QStringLiteral("Alpha"));
        const int adam = schiri(QStringLiteral("Adam"));
        Editor e;
        SchiriSeite* s = e.schiri();
        click(e.w.btnSchiri);
        // Index 3 is former club 4. The row of the table is still empty there, so what the button
        // has to remove exists only in the editor.
        e.choose(s->lcbVereinAlt[3], QStringLiteral("Alpha"));
        e.typeInto(e.on(3, QStringLiteral("edSRVerein4Von")), QStringLiteral("1990"));
        e.typeInto(e.on(3, QStringLiteral("edSRVerein4Bis")), QStringLiteral("1999"));
        click(s->btnVereinLoeschen[3]);
        QVERIFY(s->lcbVereinAlt[3]->currentText().isEmpty());
        QVERIFY(e.on(3, QStringLiteral("edSRVerein4Von"))->text().isEmpty());
        QVERIFY(e.on(3, QStringLiteral("edSRVerein4Bis"))->text().isEmpty());
        click(e.w.btnSpeichern);
        auto v = [&](const char* f) {
            return value(QStringLiteral("Schiri"), QString::fromLatin1(f), QStringLiteral("SRLfdNr"), adam);
        };
        // After the store no trace of the choice or of the two typed years is left: the club is 0
        // and the texts are empty.
        QCOMPARE(v("SRVerein4"), QStringLiteral("0"));
        QCOMPARE(v("SRVerein4Von"), QString());
        QCOMPARE(v("SRVerein4Bis"), QString());
    }

    // ---- Pitches, addresses, associations, districts ----

    // Showing an empty referees or addresses page and leaving it stores no blank row; the first
    // change in a box starts one.
    void emptyPageStoresNoBlankRow_data() {
        // nameBox is the object name of the page's name box; the column it writes is derived from
        // it at the end of the test.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("nameBox");
        QTest::newRow("referees") << 3 << "Schiri"
                                  << "edSRName";
        QTest::newRow("addresses") << 5 << "Adressen"
                                   << "edAdrName";
    }
    void emptyPageStoresNoBlankRow() {
        QFETCH(int, page);
        QFETCH(QString, table);
        QFETCH(QString, nameBox);
        TempProgramFolder pf;
        Editor e;
        // Pages are numbered from 1, the menu entries from 0.
        testsupport::chooseMenuEntry(e.w.MainMenu1, e.w.mnuSeiten[page - 1]);
        QCOMPARE(StammSeite, page);
        click(e.w.btnVereine);
        testsupport::chooseMenuEntry(e.w.MainMenu1, e.w.mnuSeiten[page - 1]);
        click(e.w.btnNeu);
        // The page was shown, left, shown again and given a new row by the button. As long as
        // nothing is typed, none of this may reach the table.
        QCOMPARE(count(table), 0);
        e.typeInto(e.on(page, nameBox), QStringLiteral("Erster"));
        // Switching to another page stores the row begun by the typing.
        click(e.w.btnPlatz);
        QCOMPARE(count(table), 1);
        // Typing on the empty page without "neu" starts the row as well.
        db::Query({{StammVerz, table}}, QStringLiteral("DELETE FROM ") + table).exec();
        // The rows were deleted by SQL behind the editor's back. Without the refresh the page's
        // table would not know that it is empty again.
        e.w.seite(page)->table()->refresh();
        testsupport::chooseMenuEntry(e.w.MainMenu1, e.w.mnuSeiten[page - 1]);
        e.typeInto(e.on(page, nameBox), QStringLiteral("Zweiter"));
        click(e.w.btnVereine);
        QCOMPARE(count(table), 1);
        // Cutting the first two letters off the box name gives the column: edSRName becomes SRName
        // and edAdrName becomes AdrName.
        QCOMPARE(count(table, QStringLiteral("%1 = 'Zweiter'").arg(nameBox.mid(2))), 1);
    }

    // Pitch numbers are not tested: two pitches may share one; the club lookup runs no cascade.
    void pitchesShareANumber() {
        TempProgramFolder pf;
        // The club has a district, so a cascade would have something to fetch if the pitches page
        // ran one.
        const int alpha = addClub(QStringLiteral("Alpha"),
                                  {{QStringLiteral("VKreis"), kreis(QStringLiteral("Bochum"), 0)}});
        Editor e;
        click(e.w.btnPlatz);
        QCOMPARE(e.w.status(3), QStringLiteral("0 Datensätze"));
        // The loop does not store: in the second round the new-record button stores the first
        // pitch, and the store after the loop takes the second.
        for (const QString& name : {QStringLiteral("Sportpark Ost"), QStringLiteral("Sportpark West")}) {
            click(e.w.btnNeu);
            QCOMPARE(e.w.focusWidget(), static_cast<QWidget*>(e.on(4, QStringLiteral("edPlNummer"))));
            e.typeInto(e.on(4, QStringLiteral("edPlNummer")), QStringLiteral("12"));
            e.leave(e.on(4, QStringLiteral("edPlName")));
            e.typeInto(e.on(4, QStringLiteral("edPlName")), name);
            e.choose(e.on<StammLookup>(4, QStringLiteral("lcbPlVerein")), QStringLiteral("Alpha"));
            e.typeInto(e.on(4, QStringLiteral("edPlOrt")), QStringLiteral("Essen"));
            e.typeInto(e.on(4, QStringLiteral("edPlAName")), QStringLiteral("Wart"));
            e.typeInto(e.on(4, QStringLiteral("edPlEMail")), QStringLiteral("platz@example.org"));
        }
        click(e.w.btnSpeichern);
        QCOMPARE(prompts().count(), 0);
        // The two pitches agree in everything that was typed except the name, so a condition
        // without the name must find both.
        QCOMPARE(count(QStringLiteral("Platz"),
                       QStringLiteral("PlNummer = '12' AND PlVerein = ? AND PlOrt = 'Essen' "
                                      "AND PlAName = 'Wart' AND PlEMail = 'platz@example.org'"),
                       {alpha}),
                 2);
        // The overview's search moves to the nearest pitch name.
        click(e.w.btnUeber);
        // The W decides: "Sportpark Ost" shares the beginning up to the blank but not the last
        // letter.
        e.w.seite(4)->edSuchen->setText(QStringLiteral("Sportpark W"));
        QCOMPARE(e.on(4, QStringLiteral("edPlName"))->text(), QStringLiteral("Sportpark West"));
    }

    // Follows one address through the lookups in order: district alone, club over district, then
    // an association that fits neither. The last step is where this page differs from the referees
    // page, which puts the association back at once.
    void addressCascade() {
        TempProgramFolder pf;
        const int west = verband(QStringLiteral("Westfalen"));
        const int nieder = verband(QStringLiteral("Niederrhein"));
        const int bochum = kreis(QStringLiteral("Bochum"), west);
        kreis(QStringLiteral("Duisburg"), nieder);
        addClub(QStringLiteral("Alpha"), {{QStringLiteral("VKreis"), bochum}});
        const int adr = addRow(StammVerz, QStringLiteral("Adressen"),
                               {{QStringLiteral("AdrName"), QStringLiteral("Kaiser")}});
        Editor e;
        AdressenSeite* a = e.adressen();
        click(e.w.btnAdressen);
        // The district chosen by hand gives its association.
        e.choose(a->lcbKreis, QStringLiteral("Duisburg"));
        QCOMPARE(a->lcbVerband->currentText(), QStringLiteral("Niederrhein"));
        // The club's district and its association win.
        e.choose(a->lcbVerein, QStringLiteral("Alpha"));
        QCOMPARE(a->lcbKreis->currentText(), QStringLiteral("Bochum"));
        QCOMPARE(a->lcbVerband->currentText(), QStringLiteral("Westfalen"));
        // Closing the association list runs no cascade: a hand-chosen association is stored.
        e.choose(a->lcbVerband, QStringLiteral("Niederrhein"));
        QCOMPARE(a->lcbVerband->currentText(), QStringLiteral("Niederrhein"));
        click(e.w.btnSpeichern);
        auto v = [&](const char* f) {
            return value(QStringLiteral("Adressen"), QString::fromLatin1(f), QStringLiteral("AdrLfdNr"), adr);
        };
        // The stored row holds Bochum together with Niederrhein, although Bochum belongs to
        // Westfalen. This page lets a choice made by hand stand until the next cascade.
        QCOMPARE(v("AdrKreis"), QString::number(bochum));
        QCOMPARE(v("AdrVerband"), QString::number(nieder));
        // The next cascade (the page switched to) puts the district's association back.
        click(e.w.btnVerband);
        click(e.w.btnAdressen);
        // Leaving and returning runs the cascade again, and the box shows Westfalen. The store
        // that follows brings it into the table.
        QCOMPARE(a->lcbVerband->currentText(), QStringLiteral("Westfalen"));
        click(e.w.btnSpeichern);
        QCOMPARE(v("AdrVerband"), QString::number(west));
    }

    // F7 in the club lookup empties the club; district and association stay, also after the
    // next cascade (no club, so the district holds and gives its association).
    void addressF7EmptiesTheClub() {
        TempProgramFolder pf;
        const int west = verband(QStringLiteral("Westfalen"));
        const int bochum = kreis(QStringLiteral("Bochum"), west);
        const int alpha = addClub(QStringLiteral("Alpha"), {{QStringLiteral("VKreis"), bochum}});
        const int adr = addRow(StammVerz, QStringLiteral("Adressen"),
                               {{QStringLiteral("AdrName"), QStringLiteral("Kaiser")},
                                {QStringLiteral("AdrVerein"), alpha},
                                {QStringLiteral("AdrKreis"), bochum},
                                {QStringLiteral("AdrVerband"), west}});
        // A second address is needed so that the next and previous buttons can leave Kaiser and
        // come back to him.
        addRow(StammVerz, QStringLiteral("Adressen"), {{QStringLiteral("AdrName"), QStringLiteral("Lang")}});
        Editor e;
        AdressenSeite* a = e.adressen();
        click(e.w.btnAdressen);
        QCOMPARE(a->lcbVerein->currentText(), QStringLiteral("Alpha"));
        a->lcbVerein->setFocus();
        QCoreApplication::processEvents();
        // The hint about the key belongs to the focus: it appears when the lookup is entered and
        // is gone again after it has been left.
        QCOMPARE(e.w.status(0), QStringLiteral("F7-Taste löscht den Eintrag!"));
        QTest::keyClick(a->lcbVerein, Qt::Key_F7);
        // The key alone must put the row into edit, otherwise the emptied club would not be
        // stored.
        QCOMPARE(e.dm.TAdressen->state(), db::Table::Edit);
        QVERIFY(a->lcbVerein->currentText().isEmpty());
        e.leave(a->edAdrName);
        QCOMPARE(e.w.status(0), QString());
        click(e.w.btnSpeichern);
        auto v = [&](const char* f) {
            return value(QStringLiteral("Adressen"), QString::fromLatin1(f), QStringLiteral("AdrLfdNr"), adr);
        };
        // An emptied club is stored as 0, while the district and the association keep their
        // numbers.
        QCOMPARE(v("AdrVerein"), QStringLiteral("0"));
        QCOMPARE(v("AdrKreis"), QString::number(bochum));
        QCOMPARE(v("AdrVerband"), QString::number(west));
        // Moving away and back runs the cascade for a row without a club. It must take the
        // district as given and not empty it.
        click(e.w.btnNext);
        click(e.w.btnPrevious);
        QCOMPARE(a->edAdrName->text(), QStringLiteral("Kaiser"));
        QCOMPARE(a->lcbKreis->currentText(), QStringLiteral("Bochum"));
        QCOMPARE(a->lcbVerband->currentText(), QStringLiteral("Westfalen"));
    }

    // A club chosen with the keys (the list never opened, so no cascade ran) is emptied by F7 too.
    void addressF7AfterAKeyboardChoice() {
        TempProgramFolder pf;
        addClub(QStringLiteral("Alpha"));
        const int adr = addRow(StammVerz, QStringLiteral("Adressen"),
                               {{QStringLiteral("AdrName"), QStringLiteral("Kaiser")}});
        Editor e;
        AdressenSeite* a = e.adressen();
        click(e.w.btnAdressen);
        a->lcbVerein->setFocus();
        // The choice is made directly on the box and not through the helper that also waits for
        // the list to close, so the club is shown in the box while the page has not reacted to a
        // closed list.
        const int i = a->lcbVerein->findText(QStringLiteral("Alpha"));
        testsupport::chooseEntry(a->lcbVerein, i);
        QCOMPARE(a->lcbVerein->currentText(), QStringLiteral("Alpha"));
        QTest::keyClick(a->lcbVerein, Qt::Key_F7);
        QVERIFY(a->lcbVerein->currentText().isEmpty());
        // The club was never stored, so the row could keep it only if the key had failed to undo
        // the choice that was still pending.
        click(e.w.btnSpeichern);
        QCOMPARE(
            value(QStringLiteral("Adressen"), QStringLiteral("AdrVerein"), QStringLiteral("AdrLfdNr"), adr),
            QStringLiteral("0"));
    }

    void addressFieldsStored() {
        TempProgramFolder pf;
        Editor e;
        AdressenSeite* a = e.adressen();
        click(e.w.btnAdressen);
        click(e.w.btnNeu);
        // A new address starts at the salutation; entry 1 of that list is "Herr".
        QCOMPARE(e.w.focusWidget(), static_cast<QWidget*>(a->cmbAdrAnrede));
        testsupport::chooseEntry(a->cmbAdrAnrede, 1);
        e.typeInto(a->edAdrName, QStringLiteral("Schäfer"));
        e.typeInto(e.on(5, QStringLiteral("edAdrFirma2")), QStringLiteral("Druckerei"));
        e.typeInto(e.on(5, QStringLiteral("edAdrBankleitzahl")), QStringLiteral("37010050"));
        e.typeInto(e.on(5, QStringLiteral("edAdrBemerk")), QStringLiteral("Sponsor"));
        click(e.w.btnSpeichern);
        // The fields are tested in one condition, so a single row has to hold them all. Names with
        // umlauts go the same way as the plain ones.
        QCOMPARE(
            count(QStringLiteral("Adressen"), QStringLiteral("AdrAnrede = 'Herr' AND AdrName = 'Schäfer' AND "
                                                             "AdrFirma2 = 'Druckerei' AND AdrBankleitzahl = "
                                                             "'37010050' AND AdrBemerk = 'Sponsor'")),
            1);
    }

    void associationStored() {
        TempProgramFolder pf;
        verband(QStringLiteral("Westfalen"));
        Editor e;
        click(e.w.btnVerband);
        // The page shows the stored association first; the new row must then begin with an empty
        // box.
        QLineEdit* name = e.on(6, QStringLiteral("edVERBAND"));
        QCOMPARE(name->text(), QStringLiteral("Westfalen"));
        click(e.w.btnNeu);
        QCOMPARE(e.w.focusWidget(), static_cast<QWidget*>(name));
        QVERIFY(name->text().isEmpty());
        e.typeInto(name, QStringLiteral("Mittelrhein"));
        e.typeInto(e.on(6, QStringLiteral("edTELAFAX")), QStringLiteral("0228 1"));
        e.typeInto(e.on(6, QStringLiteral("edInternet")), QStringLiteral("www.example.org"));
        // The switch to the districts page does the storing, there is no click on the store
        // button. The district page's list has to be filled after that, or the new association
        // would be missing from it.
        click(e.w.btnKreis);
        QCOMPARE(count(QStringLiteral("Verband"),
                       QStringLiteral("VERBAND = 'Mittelrhein' AND TELAFAX = '0228 1' AND "
                                      "Internet = 'www.example.org'")),
                 1);
        // The association list of the districts page shows the new one.
        QVERIFY(
            e.on<StammLookup>(7, QStringLiteral("lcbKrVerband"))->findText(QStringLiteral("Mittelrhein")) >=
            0);
    }

    // A new district starts with association 0; its number is not tested, so two districts may
    // hold the same one; the association lookup runs no cascade; panel 0 stays on the switch.
    void districtsNotTested() {
        TempProgramFolder pf;
        const int west = verband(QStringLiteral("Westfalen"));
        kreis(QStringLiteral("Bochum"), west, QStringLiteral("5"));
        Editor e;
        // A text set by hand serves as a marker: if the switch of pages wrote to or cleared panel
        // 0, it would be gone.
        e.w.setStatus(0, QStringLiteral("bleibt"));
        click(e.w.btnKreis);
        QCOMPARE(e.w.status(0), QStringLiteral("bleibt"));
        QCOMPARE(e.on<StammLookup>(7, QStringLiteral("lcbKrVerband"))->currentText(),
                 QStringLiteral("Westfalen"));
        click(e.w.btnNeu);
        QCOMPARE(e.w.focusWidget(), static_cast<QWidget*>(e.on(7, QStringLiteral("edKrNummer"))));
        // The district shown before belonged to Westfalen. The empty lookup shows that the new row
        // did not take it over.
        QVERIFY(e.on<StammLookup>(7, QStringLiteral("lcbKrVerband"))->currentText().isEmpty());
        e.typeInto(e.on(7, QStringLiteral("edKrNummer")), QStringLiteral("5"));
        e.leave(e.on(7, QStringLiteral("edKrName")));
        e.typeInto(e.on(7, QStringLiteral("edKrName")), QStringLiteral("Herne"));
        click(e.w.btnSpeichern);
        QCOMPARE(prompts().count(), 0);
        // Bochum and Herne both hold the number 5, and no message was raised.
        QCOMPARE(count(QStringLiteral("Kreise"), QStringLiteral("Nummer = '5'")), 2);
        QCOMPARE(count(QStringLiteral("Kreise"), QStringLiteral("Name = 'Herne' AND Verband = 0")), 1);
        // The second store changes the same row: Herne goes from association 0 to Westfalen.
        e.choose(e.on<StammLookup>(7, QStringLiteral("lcbKrVerband")), QStringLiteral("Westfalen"));
        click(e.w.btnSpeichern);
        QCOMPARE(count(QStringLiteral("Kreise"), QStringLiteral("Name = 'Herne' AND Verband = ?"), {west}),
                 1);
    }

    void deleteConfirmation_data() {
        // text and caption are the full wording of the question for each page, and table is where
        // the row has to disappear.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("referees") << 3 << "Schiri"
                                  << "Schiedsrichter sollten Sie nur löschen, wenn Sie ganz sicher, daß der "
                                     "Schiedsrichter noch nicht in "
                                     "einer Staffel eingesetzt wurde.\nBeim Löschen eines Schiedsrichters "
                                     "ist ein Datenverlust nicht "
                                     "auszuschließen!\n\nSoll der Schiedsrichter wirklich gelöscht werden ?"
                                  << "Schiedsrichter löschen";
        QTest::newRow("pitches")
            << 4 << "Platz"
            << "Plätze sollten Sie nur löschen, wenn Sie ganz sicher, daß der Platz noch nicht in "
               "einer Staffel benutzt wurde.\nBeim Löschen eines Platzes ist ein Datenverlust "
               "nicht auszuschließen!\n\nSoll der Platz wirklich gelöscht werden ?"
            << "Platz löschen";
        QTest::newRow("addresses") << 5 << "Adressen"
                                   << "Soll die Adresse wirklich gelöscht werden ?"
                                   << "Adresse löschen";
        QTest::newRow("associations") << 6 << "Verband"
                                      << "Soll der Datensatz wirklich gelöscht werden ?"
                                      << "Verband löschen";
        QTest::newRow("districts") << 7 << "Kreise"
                                   << "Soll der Datensatz wirklich gelöscht werden ?"
                                   << "Kreis löschen";
    }
    // Deleted after the confirmation alone; rows pointing to the deleted one keep its number.
    void deleteConfirmation() {
        QFETCH(int, page);
        QFETCH(QString, table);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        TempProgramFolder pf;
        const int west = verband(QStringLiteral("Westfalen"));
        const int bochum = kreis(QStringLiteral("Bochum"), west);
        const int alpha = addClub(QStringLiteral("Alpha"), {{QStringLiteral("VKreis"), bochum}});
        const int meier = schiri(QStringLiteral("Meier"), QString(), {{QStringLiteral("SRVerein"), alpha}});
        // The pitch and the referee are created here to be named by a match in the schedule, so
        // that the test can see what deleting them does to it.
        const int platz = addRow(StammVerz, QStringLiteral("Platz"),
                                 {{QStringLiteral("PlBezeichnung"), QStringLiteral("Ost")}});
        addRow(StammVerz, QStringLiteral("Adressen"),
               {{QStringLiteral("AdrName"), QStringLiteral("Kaiser")}});
        addRow(StammVerz, QStringLiteral("Adressen"), {{QStringLiteral("AdrName"), QStringLiteral("Lang")}});
        {
            // The block ends the table's life before the editor opens. The match row is written
            // through the table class and holds the two numbers as plain integers.
            db::Table sp(SpielplanVerz, QStringLiteral("Spielplan"));
            sp.open();
            sp.append();
            sp.setInt(QStringLiteral("PlatzNr"), platz);
            sp.setInt(QStringLiteral("SchiriNr"), meier);
            sp.post();
        }
        Editor e;
        testsupport::chooseMenuEntry(e.w.MainMenu1, e.w.mnuSeiten[page - 1]);
        db::Table* t = e.w.seite(page)->table();
        // Two addresses, but a single row in each of the other tables: the pages are also tested
        // on deleting their last row.
        const int before = count(table);
        // Declined first and confirmed second, by two different routes: the button and then the
        // context menu of the pages. Both must ask the same question.
        prompts().expect(text, ui::No);
        click(e.w.btnLoeschen);
        QCOMPARE(prompts().last().text, text);
        QCOMPARE(prompts().last().caption, caption);
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        QCOMPARE(prompts().last().buttons, ui::Yes | ui::No);
        // "Nein" is the default, so pressing Enter by mistake deletes nothing.
        QCOMPARE(prompts().last().defaultButton, ui::No);
        QCOMPARE(count(table), before);
        prompts().expect(text, ui::Yes);
        testsupport::chooseContextEntry(e.w.PageControl1, e.w.PageControl1->rect().center(),
                                        QStringLiteral("Datensatz löschen"));
        QCOMPARE(count(table), before - 1);
        // Stored table, the page's own table and the status bar have to agree on the new count.
        QCOMPARE(t->recordCount(), before - 1);
        QCOMPARE(e.w.status(3), QString::number(before - 1) + QStringLiteral(" Datensätze"));
        QCOMPARE(prompts().count(), 2);
        // Nothing that pointed to the deleted row was touched.
        QCOMPARE(value(QStringLiteral("Vereine"), QStringLiteral("VKreis"), QStringLiteral("VLfdNr"), alpha),
                 QString::number(bochum));
        QCOMPARE(
            value(QStringLiteral("Kreise"), QStringLiteral("Verband"), QStringLiteral("KrLfdNr"), bochum),
            page == 7 ? QStringLiteral("<none>") : QString::number(west));
        db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("SELECT PlatzNr, SchiriNr FROM Spielplan"));
        q.open();
        // The match keeps both numbers, even when the pitch or the referee it names has just been
        // deleted.
        QCOMPARE(q.asInt(QStringLiteral("PlatzNr")), platz);
        QCOMPARE(q.asInt(QStringLiteral("SchiriNr")), meier);
    }

    void closingByTitleBar_data() {
        // box is the one box that is filled before closing, and stored is the number of rows
        // expected afterwards. The tables start empty, so this is 0 or 1.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("box"); // typed into the new row
        QTest::addColumn<int>("stored");
        QTest::newRow("referee with a name") << 3 << "Schiri"
                                             << "edSRName" << 1;
        // For referees and addresses the name decides whether the pending row is kept. A number or
        // a first name alone is not enough.
        QTest::newRow("referee with only a number") << 3 << "Schiri"
                                                    << "DBEdit1" << 0;
        QTest::newRow("address with a name") << 5 << "Adressen"
                                             << "edAdrName" << 1;
        QTest::newRow("address without a name") << 5 << "Adressen"
                                                << "edAdrVorname" << 0;
        // Pitches and associations are stored with any content; here neither the pitch's number
        // nor the association's street comes with a name.
        QTest::newRow("pitch without a name") << 4 << "Platz"
                                              << "edPlNummer" << 1;
        QTest::newRow("association") << 6 << "Verband"
                                     << "edSTRASSE" << 1;
        // Even a district with a name is dropped when the window is closed by its title bar.
        QTest::newRow("district: only \"beenden\" stores it") << 7 << "Kreise"
                                                              << "edKrName" << 0;
    }
    // Closing otherwise than by "beenden" stores a pending new row of these pages as each says.
    void closingByTitleBar() {
        QFETCH(int, page);
        QFETCH(QString, table);
        QFETCH(QString, box);
        QFETCH(int, stored);
        TempProgramFolder pf;
        {
            Editor e;
            testsupport::chooseMenuEntry(e.w.MainMenu1, e.w.mnuSeiten[page - 1]);
            click(e.w.btnNeu);
            e.typeInto(e.on(page, box), QStringLiteral("x1"));
            // The check on the table comes after the editor is destroyed, so a row written as late
            // as the closing or the destruction is still counted.
            testsupport::closeByTitleBar(&e.w);
            QVERIFY(!e.w.isVisible());
        }
        QCOMPARE(count(table), stored);
        QCOMPARE(prompts().count(), 0);
    }

    // ---- Kick-off schemes ----

    void kickOffBoxCorrection_data() {
        // bis selects the end boxes of the line instead of the start boxes; the shown columns hold
        // what the boxes must contain after both have been left.
        QTest::addColumn<bool>("bis");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("monat");
        QTest::addColumn<QString>("shownTag");
        QTest::addColumn<QString>("shownMonat");
        const struct {
            const char *name, *tag, *monat, *shownTag, *shownMonat;
        } cases[] = {
            {"31 in April shows 30", "31", "4", "30", "4"},
            {"35 in a day box becomes 31", "35", "", "31", ""},
            {"35 in March becomes 31", "35", "3", "31", "3"},
            {"13 in a month box becomes 12", "", "13", "", "12"},
            {"31 in month 13 stays 31 of December", "31", "13", "31", "12"},
            {"30 in February shows 29", "30", "2", "29", "2"},
            {"29 February stays", "29", "2", "29", "2"},
            {"0 empties the day", "0", "5", "", "5"},
            {"0 empties the month", "12", "0", "12", ""},
            // A letter refuses the number typed before it: the box holds what it held before.
            {"letters are refused", "1x", "x8", "", "8"},
        };
        // Each case runs once for the start and once for the end of a window, which makes ten
        // cases into twenty rows.
        for (const auto& c : cases)
            for (bool bis : {false, true})
                QTest::addRow("%s %s", bis ? "bis:" : "von:", c.name)
                    << bis << c.tag << c.monat << c.shownTag << c.shownMonat;
    }
    // Leaving a day or month box corrects its line; nothing is written until the store.
    void kickOffBoxCorrection() {
        QFETCH(bool, bis);
        QFETCH(QString, tag);
        QFETCH(QString, monat);
        QFETCH(QString, shownTag);
        QFETCH(QString, shownMonat);
        TempProgramFolder pf;
        Editor e;
        AnstossSeite* a = e.anstoss();
        click(e.w.btnAnstoss);
        // The switch to the page puts the focus into the start day of the first line.
        QCOMPARE(e.w.focusWidget(), static_cast<QWidget*>(a->TV[0]));
        // Index 2 is the third line, so the correction is tested away from the line that has the
        // focus at the start.
        QLineEdit* t = bis ? a->TB[2] : a->TV[2];
        QLineEdit* m = bis ? a->MB[2] : a->MV[2];
        // The day is left while the month is still empty, so at that point it can only be limited
        // to 31. A 31 for April becomes 30 when the month box is left, which means that leaving
        // one box must correct the other too.
        e.typeInto(t, tag);
        e.leave(a->edKategorie);
        e.typeInto(m, monat);
        e.leave(a->edKategorie);
        QCOMPARE(t->text(), shownTag);
        QCOMPARE(m->text(), shownMonat);
        // Scheme 1 is the one on show after the switch. The correction changes its boxes but must
        // not write to the table.
        QCOMPARE(fenster(1), kLeer);
    }

    void kickOffStoresAScheme_data() {
        QTest::addColumn<QStringList>("lines"); // "n tv mv tb mb zeit", "_" an empty box
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("shown"); // the boxes of lines 1 and 2 after the store
        // The end month is smaller than the start month and is still accepted. The accepted and
        // refused windows of these tests fit a year that runs from July to June: 1 November to 28
        // February lies in order there, while 1 June to 31 August does not.
        QTest::newRow("line 2 crosses the turn of the year")
            << QStringList{"1 1 8 31 10 15:00", "2 1 11 28 2 14:30"}
            << "1.8-31.10 15:00|1.11-28.2 14:30|-|-|-|-|-|-"
            << QStringList{"1 8 31 10 15:00", "1 11 28 2 14:30"};
        // A window of a single day is valid: only an end before the start is refused.
        QTest::newRow("the end may equal the start")
            << QStringList{"1 10 5 10 5 11:00"} << "10.5-10.5 11:00|-|-|-|-|-|-|-"
            << QStringList{"10 5 10 5 11:00", "    "};
        // The 29th is accepted as a day after the 28th, so February is taken with 29 days whatever
        // the year.
        QTest::newRow("29 February ends after 28 February")
            << QStringList{"2 28 2 29 2 10:00"} << "-|28.2-29.2 10:00|-|-|-|-|-|-"
            << QStringList{"    ", "28 2 29 2 10:00"};
        QTest::newRow("29 February as the start")
            << QStringList{"1 29 2 30 6 10:30"} << "29.2-30.6 10:30|-|-|-|-|-|-|-"
            << QStringList{"29 2 30 6 10:30", "    "};
        // A start without an end does not make a window. It is not refused either: dates and time
        // are dropped, and the boxes are empty after the store.
        QTest::newRow("only the start is an empty window")
            << QStringList{"1 1 8 _ _ 15:00"} << kLeer << QStringList{"    ", "    "};
        QTest::newRow("only the end is an empty window")
            << QStringList{"2 _ _ 30 6 15:00"} << kLeer << QStringList{"    ", "    "};
        // The time may be missing. The blank before it stays in the stored text and in the text of
        // the boxes.
        QTest::newRow("a complete window without time")
            << QStringList{"1 1 7 30 6 _"} << "1.7-30.6 |-|-|-|-|-|-|-" << QStringList{"1 7 30 6 ", "    "};
        // April and June both have 30 days, so both days become 30 when their month boxes are
        // left.
        QTest::newRow("days corrected on leaving")
            << QStringList{"1 31 4 31 6 18:00"} << "30.4-30.6 18:00|-|-|-|-|-|-|-"
            << QStringList{"30 4 30 6 18:00", "    "};
        // Typed in the order 8, 3 and stored in places 3 and 8, with the empty lines between them
        // kept. Windows are neither sorted nor moved up.
        QTest::newRow("lines keep their places")
            << QStringList{"8 1 3 30 6 13:00", "3 1 7 31 7 19:00"}
            << "-|-|1.7-31.7 19:00|-|-|-|-|1.3-30.6 13:00" << QStringList{"    ", "    "};
    }
    void kickOffStoresAScheme() {
        QFETCH(QStringList, lines);
        QFETCH(QString, stored);
        QFETCH(QStringList, shown);
        TempProgramFolder pf;
        Editor e;
        click(e.w.btnAnstoss);
        // The scheme is chosen by its name in the list and checked afterwards by its fixed number
        // in the table, so a store into another row would be noticed.
        e.waehle(QStringLiteral("Herren"));
        QCOMPARE(e.anstoss()->edKategorie->text(), QStringLiteral("Herren"));
        e.zeilen(lines);
        click(e.w.btnSpeichern);
        QCOMPARE(prompts().count(), 0);
        QCOMPARE(fenster(kHerren), stored);
        // The boxes are compared after the store, because the page shows the line again as stored:
        // half-filled windows vanish from it.
        QCOMPARE(e.boxen(1), shown[0]);
        QCOMPARE(e.boxen(2), shown[1]);
        QCOMPARE(e.anstoss()->cmbAnstoss->currentItem()->text(), QStringLiteral("Herren"));
        QCOMPARE(e.liste().size(), 9);
        // Scheme 1 was on show before the choice, and the two others follow in number. None of
        // them may receive the typed windows.
        for (int nr : {1, kFrauen, kMaedchen})
            QCOMPARE(fenster(nr), kLeer);
    }

    // The store corrects the box still being typed in (the editor's buttons take no focus).
    void kickOffStoreCorrectsTheFocusedBox() {
        TempProgramFolder pf;
        Editor e;
        click(e.w.btnAnstoss);
        e.waehle(QStringLiteral("Herren"));
        e.zeilen({QStringLiteral("1 1 8 30 9 15:00")});
        // The box is deliberately not left. The 35 can only be put right by the store itself,
        // which has to end at 30 because the end month is September.
        e.typeInto(e.anstoss()->TB[0], QStringLiteral("35"));
        QVERIFY(e.anstoss()->TB[0]->hasFocus());
        click(e.w.btnSpeichern);
        QCOMPARE(fenster(kHerren), QStringLiteral("1.8-30.9 15:00|-|-|-|-|-|-|-"));
    }

    void kickOffRefusedStore_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("line");
        QTest::newRow("line 4 ends in August, before June")
            << QStringList{"3 1 3 30 6 14:00", "4 1 6 31 8 15:00"} << 4;
        // The same month on both sides, so the days decide.
        QTest::newRow("20 May to 10 May") << QStringList{"1 20 5 10 5 _"} << 1;
        QTest::newRow("February to November") << QStringList{"2 1 2 1 11 11:00"} << 2;
        QTest::newRow("29 February to 28 February") << QStringList{"6 29 2 28 2 _"} << 6;
        QTest::newRow("the first bad line is named") << QStringList{"5 20 5 10 5 _", "7 1 2 1 11 _"} << 5;
    }
    // A window ending before its start refuses the whole store: nothing is written, the row keeps
    // its state and the boxes keep the typing.
    void kickOffRefusedStore() {
        QFETCH(QStringList, lines);
        QFETCH(int, line);
        TempProgramFolder pf;
        // A window already in the table shows whether a refused store wrote part of the lines
        // before it met the bad one.
        setzeFenster(kHerren, 1, 1, 8, 31, 10, QStringLiteral("15:00"));
        const QString before = fenster(kHerren);
        Editor e;
        click(e.w.btnAnstoss);
        e.waehle(QStringLiteral("Herren"));
        e.zeilen(lines);
        e.typeInto(e.anstoss()->EditN[0], QStringLiteral("16:00"));
        e.leave(e.anstoss()->edKategorie);
        // A picture of the eight lines as they stand after the corrections, taken before the
        // store, to compare with afterwards.
        QStringList typed;
        for (int n = 1; n <= 8; ++n)
            typed << e.boxen(n);
        // Remembered here because a refused store must leave the row in the same state, ready for
        // the user to mend the line.
        const db::Table::State state = e.dm.TAnstoss->state();
        const QString text =
            QStringLiteral("Überprüfen Sie die Daten in Zeile %1.\nDas \"Datum von\" ist größer als "
                           "das \"Datum bis\".\nDie neuen Anstosszeiten können nicht gespeichert "
                           "werden !")
                .arg(line);
        prompts().expect(text, ui::Ok);
        click(e.w.btnSpeichern);
        QCOMPARE(prompts().count(), 1);
        QCOMPARE(prompts().last().text, text);
        QCOMPARE(prompts().last().caption, QStringLiteral("Anstosszeiten"));
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        QCOMPARE(prompts().last().buttons, ui::Buttons(ui::Ok));
        QCOMPARE(fenster(kHerren), before);
        QCOMPARE(e.dm.TAnstoss->state(), state);
        for (int n = 1; n <= 8; ++n)
            QCOMPARE(e.boxen(n), typed[n - 1]);
        QCOMPARE(e.liste().size(), 9);
        QCOMPARE(e.anstoss()->cmbAnstoss->currentItem()->text(), QStringLiteral("Herren"));
    }

    // A new scheme: the boxes are emptied, the list is touched only when the row is stored, and a
    // refused store neither adds the row nor the list entry.
    void kickOffNewScheme() {
        TempProgramFolder pf;
        // The first scheme gets a window so that its boxes are filled. Only then does the emptying
        // for the new scheme show.
        setzeFenster(1, 1, 1, 8, 31, 10, QStringLiteral("15:00"));
        Editor e;
        AnstossSeite* a = e.anstoss();
        click(e.w.btnAnstoss);
        QCOMPARE(e.boxen(1), QStringLiteral("1 8 31 10 15:00"));
        click(e.w.btnNeu);
        QCOMPARE(e.dm.TAnstoss->state(), db::Table::Insert);
        QCOMPARE(e.w.focusWidget(), static_cast<QWidget*>(a->edKategorie));
        QVERIFY(a->edKategorie->text().isEmpty());
        QCOMPARE(e.boxen(1), QStringLiteral("    "));
        e.typeInto(a->edKategorie, QStringLiteral("Senioren"));
        // Counted from July, August comes before September, so 1 September to 1 August ends before
        // it starts and is refused.
        e.zeilen({QStringLiteral("1 1 9 1 8 17:00")});
        // The new row is pending and its name is typed, yet the list keeps its nine entries until
        // the store succeeds.
        QCOMPARE(e.liste().size(), 9);
        prompts().expect(QStringLiteral("Überprüfen Sie die Daten in Zeile 1."), ui::Ok);
        click(e.w.btnSpeichern);
        QCOMPARE(count(QStringLiteral("Anstoss")), 9);
        // The row is still being inserted after the refusal, so the next store completes the same
        // new scheme.
        QCOMPARE(e.dm.TAnstoss->state(), db::Table::Insert);
        QVERIFY(!e.liste().contains(QStringLiteral("Senioren")));
        QCOMPARE(a->edKategorie->text(), QStringLiteral("Senioren"));
        // Types the whole line again with an end that fits: from September to April is in order.
        e.zeilen({QStringLiteral("1 1 9 30 4 17:00")});
        click(e.w.btnSpeichern);
        QCOMPARE(count(QStringLiteral("Anstoss")), 10);
        // The new row's number is not known in advance, so it is looked up by its name.
        const int nr = anstossNr(QStringLiteral("Senioren"));
        QCOMPARE(fenster(nr), QStringLiteral("1.9-30.4 17:00|-|-|-|-|-|-|-"));
        QCOMPARE(e.liste().size(), 10);
        QCOMPARE(a->cmbAnstoss->currentItem()->text(), QStringLiteral("Senioren"));
        QCOMPARE(e.boxen(1), QStringLiteral("1 9 30 4 17:00"));
        // The scheme that was on show before the new one keeps its window; the typed one did not
        // land there.
        QCOMPARE(fenster(1), QStringLiteral("1.8-31.10 15:00|-|-|-|-|-|-|-"));
        QVERIFY(prompts().allAnswered());
    }

    // Two schemes of one name: the list shows it twice and both entries show the first of them.
    void kickOffSameNames() {
        TempProgramFolder pf;
        setzeFenster(kHerren, 1, 1, 8, 31, 10, QStringLiteral("15:00"));
        // A second scheme of the same name with another window and a higher number than the first.
        const int zweite = addRow(StammVerz, QStringLiteral("Anstoss"),
                                  {{QStringLiteral("Bezeichnung"), QStringLiteral("Herren")}});
        setzeFenster(zweite, 1, 1, 7, 30, 6, QStringLiteral("11:00"));
        Editor e;
        click(e.w.btnAnstoss);
        QCOMPARE(e.liste().count(QStringLiteral("Herren")), 2);
        const int row = e.zeileVon(QStringLiteral("Herren"));
        // The two entries stand next to each other, so row + 1 is the second one. It shows 1
        // August to 31 October, the window of the first scheme, because the name is what leads
        // from the list to the row.
        e.waehle(row + 1);
        QCOMPARE(e.boxen(1), QStringLiteral("1 8 31 10 15:00"));
        // Going to a scheme without windows empties the boxes in between, so the next comparison
        // cannot pass on text left over from before.
        e.waehle(0);
        QCOMPARE(e.boxen(1), QStringLiteral("    "));
        e.waehle(row);
        QCOMPARE(e.boxen(1), QStringLiteral("1 8 31 10 15:00"));
        // A new scheme of a taken name is stored as one more row.
        click(e.w.btnNeu);
        e.typeInto(e.anstoss()->edKategorie, QStringLiteral("Herren"));
        click(e.w.btnSpeichern);
        QCOMPARE(count(QStringLiteral("Anstoss"), QStringLiteral("Bezeichnung = 'Herren'")), 3);
        QCOMPARE(e.liste().count(QStringLiteral("Herren")), 3);
        // Neither showing the second entry nor storing a third scheme has changed the second
        // scheme's own window.
        QCOMPARE(fenster(zweite), QStringLiteral("1.7-30.6 11:00|-|-|-|-|-|-|-"));
    }

    // The arrow keys in the list show the scheme as a click does.
    void kickOffListByKeys() {
        TempProgramFolder pf;
        setzeFenster(kHerren, 1, 1, 8, 31, 10, QStringLiteral("15:00"));
        Editor e;
        click(e.w.btnAnstoss);
        const int row = e.zeileVon(QStringLiteral("Herren"));
        // The test starts one entry above, so the scheme must not be the first in the list.
        QVERIFY(row > 0);
        QListWidget* l = e.anstoss()->cmbAnstoss;
        // The entry above has no windows. Its empty boxes are the proof that the arrow key, and
        // not the earlier choice, filled them.
        e.waehle(row - 1);
        QCOMPARE(e.boxen(1), QStringLiteral("    "));
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Down);
        QCOMPARE(l->currentRow(), row);
        QCOMPARE(e.boxen(1), QStringLiteral("1 8 31 10 15:00"));
    }

    // Another scheme chosen while typed times are not stored asks first, by a click as by the
    // arrow keys: "Ja" stores them, "Nein" discards them, "Abbrechen" keeps them and the list
    // shows their scheme again.
    void kickOffChoiceAsksFirst_data() {
        // antwort holds the button as an integer, because that is the type of the column; the test
        // turns it back into a button when it announces the question.
        QTest::addColumn<bool>("tasten");
        QTest::addColumn<int>("antwort");
        for (bool tasten : {false, true})
            for (const auto& [name, a] :
                 {std::pair{"Ja", ui::Yes}, std::pair{"Nein", ui::No}, std::pair{"Abbrechen", ui::Cancel}})
                QTest::addRow("%s, %s", tasten ? "arrow key" : "click", name) << tasten << int(a);
    }
    void kickOffChoiceAsksFirst() {
        QFETCH(bool, tasten);
        QFETCH(int, antwort);
        TempProgramFolder pf;
        setzeFenster(kHerren, 1, 1, 8, 31, 10, QStringLiteral("15:00"));
        // The two states the table may be in afterwards: untouched, or with the typed second
        // window added to the first.
        const QString vorher = fenster(kHerren);
        const QString getippt = QStringLiteral("1.8-31.10 15:00|1.11-28.2 14:30|-|-|-|-|-|-");
        Editor e;
        AnstossSeite* a = e.anstoss();
        click(e.w.btnAnstoss);
        e.waehle(QStringLiteral("Herren"));
        const int herren = e.zeileVon(QStringLiteral("Herren"));
        // The list needs an entry below the chosen one, for both the click and the arrow key go to
        // the next row.
        QVERIFY(herren + 1 < e.liste().size());
        const QString naechste = e.liste().at(herren + 1);
        e.zeile(2, QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("28"), QStringLiteral("2"),
                QStringLiteral("14:30"));
        const QString text =
            QStringLiteral("Die eingegebenen Anstoßzeiten wurden noch nicht gespeichert.\n\n"
                           "Ja speichert sie, Nein verwirft sie, Abbrechen kehrt zur Eingabe "
                           "zurück.");
        // Announced before either route is taken, since the question appears while the choice is
        // being made.
        prompts().expect(text, ui::Button(antwort));
        if (tasten) {
            a->cmbAnstoss->setFocus();
            QTest::keyClick(a->cmbAnstoss, Qt::Key_Down);
        } else {
            e.waehle(herren + 1);
        }
        QVERIFY(prompts().allAnswered());
        QCOMPARE(prompts().count(), 1);
        QCOMPARE(prompts().last().caption, QStringLiteral("Daten speichern"));
        QCOMPARE(prompts().last().buttons, ui::Buttons(ui::Yes | ui::No | ui::Cancel));
        // Only "Ja" writes. After "Nein" and "Abbrechen" the table is as it was.
        QCOMPARE(fenster(kHerren), antwort == ui::Yes ? getippt : vorher);
        if (antwort == ui::Cancel) {
            // List, name and boxes have to go back together. A list that stayed on the next entry
            // would show one scheme's name beside another scheme's typed times.
            QCOMPARE(a->cmbAnstoss->currentItem()->text(), QStringLiteral("Herren"));
            QCOMPARE(a->edKategorie->text(), QStringLiteral("Herren"));
            QCOMPARE(e.boxen(2), QStringLiteral("1 11 28 2 14:30"));
        } else {
            QCOMPARE(a->cmbAnstoss->currentItem()->text(), naechste);
            QCOMPARE(a->edKategorie->text(), naechste);
            // The next scheme has no second window, so the typed line must be gone after "Ja" as
            // well as after "Nein".
            QCOMPARE(e.boxen(2), QStringLiteral("    "));
        }
    }

    // Switching to the page refills the list with every scheme and shows the first; a renamed
    // scheme appears under its new name, and no other scheme takes its windows meanwhile.
    void kickOffListRefilledAfterSwitch() {
        TempProgramFolder pf;
        // Two neighbouring schemes get different windows, so that it shows if one is ever written
        // into the other.
        setzeFenster(kFrauen, 1, 1, 8, 31, 10, QStringLiteral("15:00"));
        setzeFenster(kMaedchen, 1, 1, 7, 30, 6, QStringLiteral("11:00"));
        Editor e;
        AnstossSeite* a = e.anstoss();
        click(e.w.btnAnstoss);
        e.waehle(QStringLiteral("Mädchen"));
        QCOMPARE(e.boxen(1), QStringLiteral("1 7 30 6 11:00"));
        click(e.w.btnNeu);
        // This new name comes early in the alphabet and has no windows. It may shift the positions
        // of the others, so a page that went by position would pick the wrong scheme.
        e.typeInto(a->edKategorie, QStringLiteral("Alte Herren"));
        click(e.w.btnSpeichern);
        e.waehle(QStringLiteral("Frauen"));
        QCOMPARE(e.boxen(1), QStringLiteral("1 8 31 10 15:00"));
        // Renames the stored scheme and does not add one; the row is followed by its number from
        // here on.
        e.typeInto(a->edKategorie, QStringLiteral("Damen"));
        click(e.w.btnSpeichern);
        // The list still holds the former name; the page stays on the renamed scheme.
        QCOMPARE(a->edKategorie->text(), QStringLiteral("Damen"));
        QCOMPARE(e.boxen(1), QStringLiteral("1 8 31 10 15:00"));
        QCOMPARE(value(QStringLiteral("Anstoss"), QStringLiteral("Bezeichnung"), QStringLiteral("Zaehler"),
                       kFrauen),
                 QStringLiteral("Damen"));
        // Leaving the page is another chance to store the row on show. The windows are therefore
        // compared again under the fixed numbers, not under the names.
        click(e.w.btnSchiri);
        QCOMPARE(fenster(kFrauen), QStringLiteral("1.8-31.10 15:00|-|-|-|-|-|-|-"));
        QCOMPARE(fenster(kMaedchen), QStringLiteral("1.7-30.6 11:00|-|-|-|-|-|-|-"));
        // The scheme added in between must have no windows, neither those of the scheme shown
        // before it nor of the one chosen after it.
        QCOMPARE(fenster(anstossNr(QStringLiteral("Alte Herren"))), kLeer);
        QCOMPARE(value(QStringLiteral("Anstoss"), QStringLiteral("Bezeichnung"), QStringLiteral("Zaehler"),
                       kMaedchen),
                 QStringLiteral("Mädchen"));
        click(e.w.btnAnstoss);
        QStringList alle;
        db::Query q({{StammVerz, QStringLiteral("Anstoss")}},
                    QStringLiteral("SELECT Bezeichnung FROM Anstoss"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            alle << q.asString(QStringLiteral("Bezeichnung"));
        // Both lists are sorted before the comparison, so only the names and their number are
        // compared, not the order in which the page lists them.
        QStringList shown = e.liste();
        alle.sort();
        shown.sort();
        QCOMPARE(shown, alle);
        QVERIFY(!shown.contains(QStringLiteral("Frauen")));
        // After the switch the first entry is chosen, its name is in the box and the focus is on
        // the first start day.
        QCOMPARE(a->cmbAnstoss->currentRow(), 0);
        QCOMPARE(a->edKategorie->text(), e.liste().first());
        QCOMPARE(e.w.focusWidget(), static_cast<QWidget*>(a->TV[0]));
        // The new name now leads to the renamed row and its window, which proves that list and
        // table agree again.
        e.waehle(QStringLiteral("Damen"));
        QCOMPARE(e.boxen(1), QStringLiteral("1 8 31 10 15:00"));
    }

    void kickOffDelete() {
        TempProgramFolder pf;
        Editor e;
        click(e.w.btnAnstoss);
        e.waehle(QStringLiteral("Herren"));
        // Declined first: the nine schemes must still be there before the second question is
        // answered with yes.
        prompts().expect(QStringLiteral("Soll der Datensatz wirklich gelöscht werden ?"), ui::No);
        click(e.w.btnLoeschen);
        QCOMPARE(prompts().last().caption, QStringLiteral("Kategorie löschen"));
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        QCOMPARE(prompts().last().defaultButton, ui::No);
        QCOMPARE(count(QStringLiteral("Anstoss")), 9);
        prompts().expect(QStringLiteral("Soll der Datensatz wirklich gelöscht werden ?"), ui::Yes);
        click(e.w.btnLoeschen);
        QCOMPARE(count(QStringLiteral("Anstoss"), QStringLiteral("Bezeichnung = 'Herren'")), 0);
        QCOMPARE(count(QStringLiteral("Anstoss")), 8);
        // Nine less one: the table and the list both hold eight, so the list is brought up to date
        // by the deletion itself.
        QCOMPARE(e.liste().size(), 8);
        QVERIFY(!e.liste().contains(QStringLiteral("Herren")));
        // The deleted scheme was the one on show, so the page needs a new one and goes to the
        // first entry.
        QCOMPARE(e.anstoss()->cmbAnstoss->currentRow(), 0);
        QCOMPARE(e.anstoss()->edKategorie->text(), e.liste().first());
        // The kick-off page shows no record count in this panel, unlike the pages whose count is
        // compared after a deletion.
        QVERIFY(e.w.status(3).isEmpty());
        QVERIFY(prompts().allAnswered());
    }

    // A key in a time box starts the edit; the box takes "hh:mm", a key beyond it is refused with
    // a word and the box holds again what it held before the time was typed (typed over, nothing);
    // choosing another entry without storing asks, and "Nein" discards the typing.
    void kickOffTimeBoxAndDiscardedTyping() {
        TempProgramFolder pf;
        setzeFenster(kHerren, 1, 1, 8, 31, 10, QStringLiteral("15:00"));
        Editor e;
        AnstossSeite* a = e.anstoss();
        click(e.w.btnAnstoss);
        e.waehle(QStringLiteral("Herren"));
        // Choosing a scheme fills the boxes in code. That must not count as a change, or the next
        // choice would ask about times nobody typed.
        QCOMPARE(e.dm.TAnstoss->state(), db::Table::Browse);
        // The refused key raises a message that is not under test here, so plain messages are let
        // through without being announced one by one.
        prompts().setAcceptPlainMessages(true);
        // "15:30" fills the box and the second colon is one key too many. The old 15:00 was
        // selected and overwritten by the first key, so the box ends empty and does not return to
        // it.
        e.typeInto(a->EditN[0], QStringLiteral("15:30:"));
        QCOMPARE(e.dm.TAnstoss->state(), db::Table::Edit);
        e.leave(a->edKategorie);
        QCOMPARE(a->EditN[0]->text(), QString());
        e.typeInto(a->EditN[0], QStringLiteral("16:00"));
        e.leave(a->edKategorie);
        QCOMPARE(a->EditN[0]->text(), QStringLiteral("16:00"));
        e.zeilen({QStringLiteral("2 1 11 28 2 14:00")});
        prompts().expect(QStringLiteral("Die eingegebenen Anstoßzeiten wurden noch nicht gespeichert."),
                         ui::No);
        e.waehle(QStringLiteral("Frauen"));
        QVERIFY(prompts().allAnswered());
        e.waehle(QStringLiteral("Herren"));
        QCOMPARE(e.boxen(1), QStringLiteral("1 8 31 10 15:00"));
        QCOMPARE(e.boxen(2), QStringLiteral("    "));
        QCOMPARE(fenster(kHerren), QStringLiteral("1.8-31.10 15:00|-|-|-|-|-|-|-"));
        // The moving buttons only store.
        e.typeInto(a->EditN[0], QStringLiteral("16:00"));
        e.leave(a->edKategorie);
        // The button writes the new time, and the name compared below shows that the page stays on
        // the same scheme.
        click(e.w.btnNext);
        QCOMPARE(fenster(kHerren), QStringLiteral("1.8-31.10 16:00|-|-|-|-|-|-|-"));
        QCOMPARE(a->edKategorie->text(), QStringLiteral("Herren"));
    }

    void kickOffClosing_data() {
        // beenden closes with the editor's own button; otherwise the window is closed by its title
        // bar.
        QTest::addColumn<bool>("beenden");
        QTest::newRow("beenden stores the windows") << true;
        QTest::newRow("the title bar drops them") << false;
    }
    void kickOffClosing() {
        QFETCH(bool, beenden);
        TempProgramFolder pf;
        {
            Editor e;
            click(e.w.btnAnstoss);
            e.waehle(QStringLiteral("Herren"));
            // A valid window, from August to May, so that nothing but the way of closing decides
            // whether it is stored.
            e.zeilen({QStringLiteral("1 1 8 31 5 15:00")});
            if (beenden)
                click(e.w.btnEnde);
            else
                testsupport::closeByTitleBar(&e.w);
            QVERIFY(!e.w.isVisible());
        }
        // Read after the editor is gone. The title bar asks nothing and leaves the scheme with its
        // eight empty windows.
        QCOMPARE(fenster(kHerren), beenden ? QStringLiteral("1.8-31.5 15:00|-|-|-|-|-|-|-") : kLeer);
    }

    // The club lookups of these pages list the clubs the clubs page lets through.
    void clubLookupsFollowTheClubsFilter() {
        TempProgramFolder pf;
        addClub(QStringLiteral("Alpha"));
        // An inactive club, which the clubs page hides until it is told to show all of them.
        addClub(QStringLiteral("Ruhend"), {{QStringLiteral("Aktiv"), false}});
        Editor e;
        // One lookup each from the referee's club, the fifth former club, the pitch and the
        // address, so the filter is checked on three pages.
        const QList<StammLookup*> lookups{e.schiri()->lcbVerein, e.schiri()->lcbVereinAlt[4],
                                          e.on<StammLookup>(4, QStringLiteral("lcbPlVerein")),
                                          e.adressen()->lcbVerein};
        for (StammLookup* l : lookups) {
            QVERIFY(l->findText(QStringLiteral("Alpha")) >= 0);
            // findText gives -1 for a text that is not in the list.
            QCOMPARE(l->findText(QStringLiteral("Ruhend")), -1);
        }
        click(static_cast<VereineSeite*>(e.w.seite(1))->chkAnzeige->button(1)); // "alle Vereine anzeigen"
        // The same lookups are asked again without opening their pages, so the change on the clubs
        // page must reach them directly.
        for (StammLookup* l : lookups)
            QVERIFY(l->findText(QStringLiteral("Ruhend")) >= 0);
    }
};

ZELTRA_TEST_MAIN(TestStammSeiten2)
#include "tst_pages.moc"
