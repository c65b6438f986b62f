/*
 * Tests for backing up, restoring and compacting the program's tables, driven partly through the
 * TSicherStart window and partly through the functions of the sicherung namespace. Most tests
 * build a Fixture, which gives them a temporary program folder with a league and three simulated
 * drives, then back up, empty some tables, restore, and compare row counts, files, stored settings
 * and messages. The folder globals, the backup globals, the prompt script and the database
 * connection are shared by the whole process, so a test reloads or resets them before it relies on
 * them. Answers to prompts have to be scripted before the click or selection that raises them. The
 * failure tests interrupt the work with refused file calls, locks held by a second copy, or a
 * killed process, and then check that the live tables were not left half replaced.
 */
#include "core/backup/backup_logic.h"
#include "core/backup/backup_window.h"
#include "core/globals.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/sys/volumes.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/file_faults.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/second_copy.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using sicherung::Art;
using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

// Lets Art travel through QVariant, which addColumn<Art> and QFETCH(Art, ...) in the
// backupAndRestore test depend on. The macro has to stand at global scope, so it comes before the
// unnamed namespace.
Q_DECLARE_METATYPE(sicherung::Art)

namespace {

// The pair of folder and table tells the query where the table lives. COUNT(*) yields one row even
// for an empty table, so a wiped table gives 0. The table name is pasted into the SQL text, so
// pass a plain identifier without the ".DB" ending.
int count(const QString& folder, const QString& table) {
    db::Query q({{folder, table}}, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table));
    q.open();
    return q.asInt(QStringLiteral("n"));
}

// Removes the rows but keeps the table, so that count() still works afterwards. Tests wipe after
// the backup: a count of 0 then means nothing was restored, and the earlier count means the
// archive's rows are back.
void wipe(const QString& folder, const QString& table) {
    db::Query({{folder, table}}, QStringLiteral("DELETE FROM %1").arg(table)).exec();
}

// A full backup of the program's tables, written to `archiv`.
bool komplettSichern(const QString& archiv) {
    TBackupFile bf;
    bf.setSaveFileID(true);
    // Goes past the window, so no drive has to be chosen and no same-drive question scripted. The
    // result is false when the backup did not go through, hence the QVERIFY around the calls.
    return sicherung::sichern(bf, sicherung::zuSicherndeDateien(Art::Komplett), archiv);
}

// A program folder with a league, and drives: A a removable medium, C the program's own volume,
// D another fixed volume.
struct Fixture {
    TempProgramFolder folder;
    QTemporaryDir media;
    // The mount source reads this field and the next one each time it is asked, so a test can
    // change the medium after the Fixture is built.
    qint64 removableFree = 50'000'000;
    // When false, the medium reports -1 bytes free whatever removableFree says.
    bool removableReady = true;
    int plan = 0;

    QString removableRoot() const { return media.path() + QStringLiteral("/stick/"); }
    QString otherRoot() const { return media.path() + QStringLiteral("/other/"); }

    Fixture() {
        QDir().mkpath(removableRoot());
        QDir().mkpath(otherRoot());
        // The lambda keeps a pointer to this Fixture, so the object must stay where it was built,
        // and its destructor has to take the source away again. Two Fixtures must not overlap: the
        // one destroyed first would remove the source of the other.
        sys::setMountSource([this] {
            QList<sys::MountEntry> m;
            m << sys::MountEntry{QStringLiteral("/"),
                                 QStringLiteral("/dev/sda1"),
                                 QStringLiteral("ext4"),
                                 QString(),
                                 false,
                                 true,
                                 100'000'000'000,
                                 50'000'000'000};
            m << sys::MountEntry{removableRoot(),
                                 QStringLiteral("/dev/sdc1"),
                                 QStringLiteral("vfat"),
                                 QString(),
                                 true,
                                 removableReady,
                                 2'000'000'000,
                                 removableReady ? removableFree : -1};
            m << sys::MountEntry{otherRoot(),
                                 QStringLiteral("/dev/sdb1"),
                                 QStringLiteral("ext4"),
                                 QString(),
                                 false,
                                 true,
                                 100'000'000'000,
                                 40'000'000'000};
            return m;
        });
        // Loads the settings of the new folder into the globals, replacing what an earlier test
        // left there.
        IniLaden();
        // The tests lean on this league having games and more than one club, and on no game having
        // 500 spectators and no standings row being in place 9; saveState() must start at "0 0".
        plan = LeagueBuilder(4).roundRobin().playUpTo(3).build();
        testsupport::loadLeague(plan);
        prompts().reset(); // starts this test's script, so the setting below lasts
        prompts().setAcceptPlainMessages(true);
    }
    // Without this, a later look at the drives would call a lambda whose Fixture is gone.
    ~Fixture() { sys::setMountSource(nullptr); }
};

// The entries read like "C - [Festplatte]", so the first character identifies the drive. Returns
// the first match, or -1 when no entry starts with the letter.
int itemOf(QComboBox* box, QChar letter) {
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(letter)) return i;
    return -1;
}

// Choosing the removable drive can raise prompts while this runs, so their answers must be queued
// before the call. A failed QVERIFY returns from this helper only: the test is marked as failed,
// but its following lines still run.
void chooseDrive(TSicherStart& w, QChar letter) {
    const int i = itemOf(w.cbLaufwerk, letter);
    QVERIFY(i >= 0);
    testsupport::chooseEntry(w.cbLaufwerk, i);
}

// Komplett and Stamm are asked for by name and everything else falls through to the Staffel
// button, so a further kind of backup would need its own branch here and in lastButton().
QPushButton* kindButton(TSicherStart& w, Art art) {
    return art == Art::Komplett ? w.btnKomplett : art == Art::Stamm ? w.btnStamm : w.btnStaffel;
}

QPushButton* lastButton(TSicherStart& w, Art art) {
    return art == Art::Komplett ? w.btnLetzteKomplett
           : art == Art::Stamm  ? w.btnLetzteStamm
                                : w.btnLetzteStaffel;
}

// Runs a backup of `art` on the chosen drive; the same-drive question is answered Yes.
void backup(TSicherStart& w, Art art, QChar letter) {
    // The page is opened first, then the kind and the drive are chosen, because the target path
    // depends on both. The same-drive question is scripted only for the program's own drive;
    // scripting it for D would leave an expectation unanswered and make allAnswered() fail. The
    // final click returns when the backup is over, so callers can check the result at once.
    testsupport::click(w.sbSichern);
    testsupport::click(kindButton(w, art));
    chooseDrive(w, letter);
    if (letter == sicherung::programmLaufwerk())
        prompts().expect(QStringLiteral("gleiche Laufwerk"), ui::Yes);
    testsupport::click(w.btnAusfuehren);
}

} // namespace

// QTest pairs a test with its data slot by name, not by position, so
// renameFailureNamesTheTable_data may stand apart from its test. A slot ending in _data runs
// before its test, when that test has not yet built its Fixture; rows therefore can't use folder
// paths of the test.
class TestBackupWindow : public QObject {
    Q_OBJECT
private slots:
    void mediumSize_data();
    void mediumSize();
    void driveChoice_data();
    void driveChoice();
    void targetsAndLists();
    void backupAndRestore_data();
    void backupAndRestore();
    void restoreIntoAnotherInstallation();
    void namesFromTheArchiveStayInTheDataFolders();
    void corruptArchiveKeepsLiveTables_data();
    void corruptArchiveKeepsLiveTables();
    void foreignTablesRefused_data();
    void foreignTablesRefused();
    void failedRenameRollsBack();
    void backupBesideASecondCopysSave();
    void secondCopyStartsWhileTheRestoreRecordsItsRun();
    void backupGivesUpOnALockedTable();
    void backupWaitsForAShorterLock();
    void renameFailureNamesTheTable_data();
    void failedWriteOfTheUnpackedTablesIsSaid_data();
    void failedWriteOfTheUnpackedTablesIsSaid();
    void renameFailureNamesTheTable();
    void restoreKilledAtEveryStep();
    void failedBackupKeepsDates();
    void volumesOnRemovableMedium();
    void deleteGuard();
    void compaction();
};

// ---- Removable-medium size logic ------------------------------------------------------------

void TestBackupWindow::mediumSize_data() {
    // genuegt is the expected answer of mediumGenuegt(), the other two columns describe what
    // pruefeMedium() returns for the same free space. The enum is carried as int so that it needs
    // no metatype of its own.
    QTest::addColumn<qint64>("frei");
    QTest::addColumn<bool>("genuegt");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<int>("maxSize");
    using P = sicherung::MediumPruefung;
    QTest::newRow("no medium") << qint64(-1) << false << int(P::NichtFormatiert) << 0;
    QTest::newRow("99 bytes") << qint64(99) << false << int(P::NichtFormatiert) << 0;
    // 100 bytes is the lowest value that counts as formatted. From here up to 1,399,999 the limit
    // is the free space less 20,000, and it is not raised to zero: 100 - 20,000 = -19,900, and
    // 900,000 - 20,000 = 880,000.
    QTest::newRow("100 bytes") << qint64(100) << false << int(P::NichtLeerFragen) << -19900;
    QTest::newRow("900,000") << qint64(900000) << false << int(P::NichtLeerFragen) << 880000;
    QTest::newRow("1,399,999") << qint64(1399999) << false << int(P::NichtLeerFragen) << 1379999;
    // From here the medium is accepted without the "not empty" question, and nothing is subtracted
    // any more. The limit is capped, so 1,450,000 and 1,500,000 free also give 1,400,000.
    QTest::newRow("1,400,000") << qint64(1400000) << false << int(P::Annehmen) << 1400000;
    QTest::newRow("1,450,000") << qint64(1450000) << false << int(P::Annehmen) << 1400000;
    // The first row in which mediumGenuegt() says yes, which spares the user the request to insert
    // a medium. The two functions are checked separately: pruefeMedium() still gives the capped
    // limit here.
    QTest::newRow("1,500,000") << qint64(1500000) << true << int(P::Annehmen) << 1400000;
    // A medium larger than a diskette takes the whole backup, also after the request.
    QTest::newRow("8 GB") << qint64(8'000'000'000) << true << int(P::Annehmen) << 0;
}

void TestBackupWindow::mediumSize() {
    QFETCH(qint64, frei);
    QFETCH(bool, genuegt);
    QFETCH(int, ergebnis);
    QFETCH(int, maxSize);
    QCOMPARE(sicherung::mediumGenuegt(frei), genuegt);
    const sicherung::MediumPruefung p = sicherung::pruefeMedium(frei);
    QCOMPARE(int(p.ergebnis), ergebnis);
    // The limit has no meaning for a medium that is not formatted, so the 0 in those rows is not
    // compared.
    if (p.ergebnis != sicherung::MediumPruefung::NichtFormatiert) QCOMPARE(p.maxSize, maxSize);
}

void TestBackupWindow::driveChoice_data() {
    QTest::addColumn<qint64>("frei");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QString>("answers"); // o = OK, c = Cancel, y = Yes, n = No, m = OK to a message
    QTest::addColumn<QChar>("laufwerk");
    QTest::addColumn<int>("maxSize");
    QTest::addColumn<QStringList>("texts");
    const QString insert = QStringLiteral("Legen Sie eine (möglichst) leere");
    // The number in the text is the free space of the two "not empty" rows; change both together.
    const QString notEmpty = QStringLiteral("nicht leer !\n\nVerfügbarer Speicherplatz :900000 Bytes");
    const QString unformatted = QStringLiteral("Die Diskette ist nicht formatiert!");
    // 2,000,000 bytes are enough for mediumGenuegt(), so no prompt appears and maxSize stays 0,
    // which stands for no limit on the archive's size.
    QTest::newRow("large medium, no question")
        << qint64(2'000'000) << true << "" << QChar('A') << 0 << QStringList{};
    // Too little to pass without a request, enough to be accepted after it: one OK, then the
    // capped limit of 1,400,000.
    QTest::newRow("1,450,000 free") << qint64(1'450'000) << true << "o" << QChar('A') << 1400000
                                    << QStringList{insert};
    QTest::newRow("not empty, Yes") << qint64(900'000) << true << "oy" << QChar('A') << 880000
                                    << QStringList{insert, notEmpty};
    // OK to the request, No to "not empty", which leads back to the request, and Cancel there.
    // That is why the insert text is expected twice, and why the choice falls back to drive C.
    QTest::newRow("not empty, No, cancel")
        << qint64(900'000) << true << "onc" << QChar('C') << 0 << QStringList{insert, notEmpty, insert};
    // With ready false the drive reports -1 free, so the medium counts as unformatted. That
    // message has just an OK and leads back to the request, which is then cancelled.
    QTest::newRow("no medium, cancel")
        << qint64(-1) << false << "omc" << QChar('C') << 0 << QStringList{insert, unformatted, insert};
    QTest::newRow("cancel at once") << qint64(0) << true << "c" << QChar('C') << 0 << QStringList{insert};
}

// Scripts the answers from the row, chooses drive A and compares the questions asked, in order,
// with the resulting drive and size limit. The drive fields are set before the window exists, so
// that it sees the intended medium from the start.
void TestBackupWindow::driveChoice() {
    QFETCH(qint64, frei);
    QFETCH(bool, ready);
    QFETCH(QString, answers);
    QFETCH(QChar, laufwerk);
    QFETCH(int, maxSize);
    QFETCH(QStringList, texts);
    Fixture fx;
    fx.removableFree = frei;
    fx.removableReady = ready;
    TSicherStart w;
    testsupport::showWindow(&w);
    QCOMPARE(w.cbLaufwerk->itemText(0), QStringLiteral("A - [Diskette]"));
    // The answers are queued before the drive is chosen because the whole dialogue runs inside
    // chooseDrive(). For "onc" the queue holds Ok, No, Cancel.
    for (QChar a : answers)
        prompts().answer(a == 'o' || a == 'm' ? ui::Ok : a == 'c' ? ui::Cancel : a == 'y' ? ui::Yes : ui::No);
    chooseDrive(w, QLatin1Char('A'));
    QVERIFY(prompts().allAnswered());
    const QStringList asked = prompts().texts();
    // Comparing the sizes first keeps the index in the loop below valid, since a failed QCOMPARE
    // leaves the test.
    QCOMPARE(asked.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(asked[i].contains(texts[i]), qPrintable(asked[i]));
    QCOMPARE(w.laufwerk(), laufwerk);
    // After a cancel both the window's own value and the visible selection must be back at C; if
    // one of them stayed at A, the user would see a different drive from the one used.
    QCOMPARE(w.cbLaufwerk->currentText().at(0), laufwerk);
    QCOMPARE(w.maxSize(), maxSize);
    // On the removable medium the archive lies directly in the root. Other drives use a folder of
    // their own, as targetsAndLists() checks for D.
    if (laufwerk == QLatin1Char('A')) QCOMPARE(QFileInfo(w.ziel()).path() + '/', fx.removableRoot());
}

// Walks through the window without running a backup: clearing of scratch files, the help topic,
// the drive list, the target paths and the list of files to be backed up.
void TestBackupWindow::targetsAndLists() {
    Fixture fx;
    // Scratch tables a crashed window left behind go at opening.
    const QList<QPair<QString, QString>> scratch{{SpielplanVerz, QStringLiteral("EinsatzTemp.DB")},
                                                 {SpielplanVerz, QStringLiteral("Resttemp.db")},
                                                 {StammVerz, QStringLiteral("Resttem3.db")}};
    for (const auto& [folder, name] : scratch) {
        QFile f(folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // The scratch files are checked before the window is shown, so it is the constructor that has
    // to remove them.
    TSicherStart w;
    for (const auto& [folder, name] : scratch)
        QVERIFY2(!QFileInfo::exists(folder + name), qPrintable(name));
    testsupport::showWindow(&w);
    QCOMPARE(w.Seiten->currentWidget(), w.pageKomprimieren);
    int help = 0;
    // The handler refers to a local variable, so it is taken away right after the click.
    setHilfeHandler([&](int topic) { help = topic; });
    testsupport::click(w.sbHilfe);
    setHilfeHandler(nullptr);
    QCOMPARE(help, 65);
    QCOMPARE(w.cbLaufwerk->count(), 3);
    QCOMPARE(w.cbLaufwerk->itemText(1), QStringLiteral("C - [Festplatte]"));
    QCOMPARE(w.cbLaufwerk->itemText(2), QStringLiteral("D - [Festplatte]"));
    // The program's own drive is chosen at activation.
    QCOMPARE(w.laufwerk(), QChar('C'));
    testsupport::click(w.sbSichern);
    QCOMPARE(w.art(), Art::Staffel);
    const QString today = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    // On the program's own drive the archives go to the backup folder, named by kind and the date
    // of the day. A run across midnight would compare two different dates.
    QCOMPARE(w.ziel(), SicherungVerz + QStringLiteral("Staffel_") + today + QStringLiteral(".SBK"));
    testsupport::click(w.btnStamm);
    QCOMPARE(w.ziel(), SicherungVerz + QStringLiteral("Stamm_") + today + QStringLiteral(".SBK"));
    QCOMPARE(w.lblBeschreibung->text(), sicherung::beschreibung(Art::Stamm));
    chooseDrive(w, QLatin1Char('D'));
    QCOMPARE(w.ziel(),
             fx.otherRoot() + QStringLiteral("ZELTRA6_SICHERUNG/Stamm_") + today + QStringLiteral(".SBK"));

    // File lists: plan folder before master folder, journals and empty files left out.
    QFile journal(SpielplanVerz + QStringLiteral("Spielplan.DB-journal"));
    // One byte is written so that the journal is left out because of its name; an empty one would
    // be skipped for its size, like Leer.txt below.
    QVERIFY(journal.open(QIODevice::WriteOnly));
    journal.write("x");
    journal.close();
    // Opening the temporary QFile creates the file, and its destructor closes it, which leaves a
    // file of 0 bytes.
    QFile(SpielplanVerz + QStringLiteral("Leer.txt")).open(QIODevice::WriteOnly);
    testsupport::click(w.btnKomplett);
    const sicherung::DateiListe l = w.dateiListe();
    QVERIFY(l.namen.contains(QStringLiteral("Spielplan.DB")));
    QVERIFY(l.namen.contains(QStringLiteral("Vereine.DB")));
    // Both names were found just above, so neither index is -1 and the comparison really tests the
    // order.
    QVERIFY(l.namen.indexOf(QStringLiteral("Spielplan.DB")) < l.namen.indexOf(QStringLiteral("Vereine.DB")));
    QVERIFY(!l.namen.contains(QStringLiteral("Spielplan.DB-journal")));
    QVERIFY(!l.namen.contains(QStringLiteral("Leer.txt")));
    qint64 sum = 0;
    for (const QString& p : l.pfade)
        sum += QFileInfo(p).size();
    // The total shown to the user has to be the sum of the very files listed, so it is added up
    // again from their paths.
    QCOMPARE(l.gesamt, sum);
    QCOMPARE(w.lblGroesse->text(), QString::number(sum) + QStringLiteral(" Bytes"));
    QCOMPARE(w.lstDateien->count(), int(l.namen.size()));
}

// ---- Backup and restore ------------------------------------------------------------------

void TestBackupWindow::backupAndRestore_data() {
    QTest::addColumn<Art>("art");
    QTest::addColumn<bool>("chosen"); // restore the archive chosen in the lists, not "last backup"
    QTest::addColumn<QChar>("laufwerk");
    // The rows with false go through the "last backup" buttons; the fourth goes through the drive
    // and file lists instead, with an archive on another drive.
    QTest::newRow("last complete") << Art::Komplett << false << QChar('C');
    QTest::newRow("last master data") << Art::Stamm << false << QChar('C');
    QTest::newRow("last league data") << Art::Staffel << false << QChar('C');
    QTest::newRow("chosen complete on D") << Art::Komplett << true << QChar('D');
}

// The full round trip through the window: back up, check the recorded date and file, empty one
// league table and one master table, restore, and check which of the two came back. The record of
// the backup is read from the globals and again from the settings row.
void TestBackupWindow::backupAndRestore() {
    QFETCH(Art, art);
    QFETCH(bool, chosen);
    QFETCH(QChar, laufwerk);
    Fixture fx;
    const int spiele = count(SpielplanVerz, QStringLiteral("Spielplan"));
    const int vereine = count(StammVerz, QStringLiteral("Vereine"));
    // Without rows at the start, a restore that did nothing would give the same counts as one that
    // worked.
    QVERIFY(spiele > 0 && vereine > 1);

    TSicherStart w;
    testsupport::showWindow(&w);
    backup(w, art, laufwerk);
    QVERIFY(prompts().allAnswered());
    QVERIFY(
        prompts().texts().contains(QStringLiteral("Die Datensicherung wurde erfolgreich durchgeführt !")));
    const QString archiv = sicherung::dateiSetting(art);
    QVERIFY(QFileInfo(archiv).isFile());
    QCOMPARE(sicherung::datumSetting(art), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    // Stored in the settings row too.
    SicherungKomplett.clear();
    SicherungStamm.clear();
    SicherungStaffel.clear();
    IniLaden();
    QCOMPARE(sicherung::datumSetting(art), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(sicherung::dateiSetting(art), archiv);

    // Both tables are emptied whatever kind was backed up, so the counts at the end also show that
    // a restore leaves the tables outside its kind alone.
    wipe(SpielplanVerz, QStringLiteral("Spielplan"));
    wipe(StammVerz, QStringLiteral("Vereine"));
    // Clears the messages of the backup, so that prompts().last() below belongs to the restore.
    // The reset also drops the acceptance of plain messages, which is why it is switched on again.
    prompts().reset();
    prompts().setAcceptPlainMessages(true);

    testsupport::click(w.sbWiederherstellen);
    if (chosen) {
        const int d = itemOf(w.cbRLaufwerk, laufwerk);
        testsupport::chooseEntry(w.cbRLaufwerk, d);
        QCOMPARE(w.ordner(), fx.otherRoot() + QStringLiteral("ZELTRA6_SICHERUNG/"));
        // The exact match must give one entry; the date in the name is the same for several kinds,
        // but the kind in front of it differs.
        const auto hit = w.lstSicherungen->findItems(QFileInfo(archiv).fileName(), Qt::MatchExactly);
        QCOMPARE(hit.size(), 1);
        w.lstSicherungen->setCurrentItem(hit.first());
    } else {
        QVERIFY(lastButton(w, art)->isEnabled());
        testsupport::click(lastButton(w, art));
        QCOMPARE(w.lstSicherungen->currentItem()->text(), QFileInfo(archiv).fileName());
    }
    QCOMPARE(w.edtTitel->text(), archiv);
    QVERIFY(w.edtInfo->text().contains(QStringLiteral(" Dateien, Gesamtgröße der Datensicherung: ")));
    QVERIFY(w.memDateien->toPlainText().contains(
        QStringLiteral(" vom ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    QVERIFY(w.btnRestore->isEnabled());
    prompts().expect(QStringLiteral("VORSICHT: bestehende Daten werden überschrieben"), ui::Yes);
    testsupport::click(w.btnRestore);
    QVERIFY(prompts().allAnswered());
    const QString done = prompts().last().text;
    QVERIFY2(done.startsWith(QStringLiteral("Die Daten wurden erfolgreich wiederhergestellt, ")),
             qPrintable(done));

    // A master data backup brings back Vereine and leaves Spielplan at 0, a league backup does the
    // reverse, and a complete one restores both counts.
    QCOMPARE(count(SpielplanVerz, QStringLiteral("Spielplan")), art == Art::Stamm ? 0 : spiele);
    QCOMPARE(count(StammVerz, QStringLiteral("Vereine")), art == Art::Staffel ? 0 : vereine);
    // The backup record outlives the restore, in the globals and in the settings row alike (the
    // settings row in the archive was written before the record was).
    QCOMPARE(sicherung::datumSetting(art), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(sicherung::dateiSetting(art), archiv);
    // This time the file names are cleared along with the dates, so what IniLaden() delivers can
    // come from nowhere but the settings row, a table the restore itself may have replaced.
    SicherungKomplett.clear();
    SicherungStamm.clear();
    SicherungStaffel.clear();
    SicherungKomplettDatei.clear();
    SicherungStammDatei.clear();
    SicherungStaffelDatei.clear();
    IniLaden();
    QCOMPARE(sicherung::datumSetting(art), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(sicherung::dateiSetting(art), archiv);
    // Files are back under the table's own spelling; no side file is left.
    QVERIFY(QFileInfo::exists(SpielplanVerz + QStringLiteral("Spielplan.DB")));
    QVERIFY(QFileInfo::exists(StammVerz + QStringLiteral("Vereine.DB")));
    QVERIFY(!QFileInfo::exists(SpielplanVerz + QStringLiteral("spielplan.db")));
    QVERIFY(!QFileInfo::exists(TempVerz + QStringLiteral("~Wiederherstellung")));
    QVERIFY(QDir(SpielplanVerz).entryList({QStringLiteral("*-journal")}, QDir::Files).isEmpty());
}

void TestBackupWindow::restoreIntoAnotherInstallation() {
    // An archive written by another program folder restores into this one by folder name.
    QString archiv;
    // Kept outside the inner block because the archive has to outlive the program folder it was
    // made from.
    QTemporaryDir keep;
    {
        // This Fixture ends with the block, before the next one is built. The archive then names
        // folders that no longer exist, and the restore has to find the matching folder of the new
        // installation.
        Fixture other;
        archiv = keep.path() + QStringLiteral("/Komplett.SBK");
        QVERIFY(komplettSichern(archiv));
    }
    Fixture fx;
    wipe(SpielplanVerz, QStringLiteral("Spielplan"));
    QCOMPARE(count(SpielplanVerz, QStringLiteral("Spielplan")), 0);
    TBackupFile bf;
    const sicherung::WiederherstellErgebnis r = sicherung::wiederherstellen(bf, archiv);
    QVERIFY(r.ok);
    // The number of files put back equals the number in the archive, so none was skipped on the
    // way.
    QCOMPARE(r.dateien, r.gesamt);
    QVERIFY(count(SpielplanVerz, QStringLiteral("Spielplan")) > 0);
}

// Builds an archive byte by byte, restores it and looks where the files land. The restore is
// expected to succeed: the entries are not refused, but reduced to their file names and placed in
// one of the two data folders.
void TestBackupWindow::namesFromTheArchiveStayInTheDataFolders() {
    Fixture fx;
    // A hand-made archive whose entry names climb out of the program folder.
    auto int32 = [](QByteArray& a, qint32 v) {
        // Lowest byte first: 10 becomes 0A 00 00 00. The cast to quint32 makes the shift well
        // defined for negative values, so -5 becomes FB FF FF FF.
        for (int i = 0; i < 4; ++i)
            a.append(char(quint32(v) >> (8 * i) & 0xff));
    };
    auto entry = [&](QByteArray& a, const QByteArray& name, const QByteArray& data) {
        // An entry is the length of its name, the name, a DOS time stamp, a four-byte mark, then
        // the data and a closing 0. The mark is "EC2" with its terminating zero, which the
        // explicit length 4 includes. The data goes in as it is, with its length negated: "12345"
        // is written as -5 and five bytes.
        int32(a, qint32(name.size()));
        a.append(name);
        int32(a, qint32(TBackupFile::toDosDateTime(QDateTime::currentDateTime())));
        a.append("EC2", 4);
        int32(a, -qint32(data.size()));
        a.append(data);
        int32(a, 0);
    };
    QByteArray a;
    int32(a, 0);
    int32(a, 10);
    int32(a, 2);
    // They climb to the root and down into a folder of this test's own, where a file would land if
    // the names were taken as they stand.
    const QByteArray ziel = QDir::toNativeSeparators(fx.media.path()).toUtf8().mid(1);
    QByteArray hoch, hochUnix;
    // Thirty steps up are more than the depth a temporary folder normally has; going up from the
    // root stays at the root, so surplus steps do no harm to the path.
    for (int i = 0; i < 30; ++i) {
        hoch += "..\\";
        hochUnix += "../";
    }
    QByteArray zielWin = ziel;
    zielWin.replace('/', '\\');
    // One name uses a drive letter and backslashes, the other slashes, so both ways of writing a
    // path are covered. The first has "spielplan" at the front but another folder right before the
    // file name; the second has "spielplan" directly before it.
    entry(a, "c:\\zeltra6\\spielplan\\" + hoch + zielWin + "\\boese.txt", "12345");
    entry(a, hochUnix + ziel + "/spielplan/boese2.txt", "67890");
    int32(a, 0);
    const QString archiv = SicherungVerz + QStringLiteral("Boese.SBK");
    QFile f(archiv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(a);
    f.close();

    TBackupFile bf;
    const sicherung::WiederherstellErgebnis r = sicherung::wiederherstellen(bf, archiv);
    QVERIFY(r.ok);
    QCOMPARE(r.dateien, 2);
    QVERIFY(!QFileInfo::exists(fx.media.path() + QStringLiteral("/boese.txt")));
    QVERIFY(!QFileInfo::exists(fx.media.path() + QStringLiteral("/spielplan/boese2.txt")));
    // The folder right before the file name decides: "spielplan" leads to SpielplanVerz, anything
    // else here to StammVerz. So boese.txt ends up with the master data, although "spielplan"
    // occurs earlier in its path.
    QVERIFY(QFileInfo::exists(StammVerz + QStringLiteral("boese.txt")));
    QVERIFY(QFileInfo::exists(SpielplanVerz + QStringLiteral("boese2.txt")));
}

void TestBackupWindow::corruptArchiveKeepsLiveTables_data() {
    QTest::addColumn<int>("keep");  // bytes kept; negative: cut that many from the end
    QTest::addColumn<bool>("flip"); // flip bytes in the middle instead of cutting
    // A positive number is the length that remains, 0 stands for half the file, and -4 cuts off
    // the last four bytes, the size of the closing number that the archive built by hand above
    // also ends with.
    QTest::newRow("header only") << 6 << false;
    QTest::newRow("cut in the middle") << 0 << false;
    QTest::newRow("trailer missing") << -4 << false;
    QTest::newRow("bytes damaged") << 0 << true;
}

// Damages a good archive in the way the row says and restores it through the window. It checks
// three things: the user learns of the failure in the program's own words, the live tables keep
// their rows, and the folder for unpacking is gone from Temp.
void TestBackupWindow::corruptArchiveKeepsLiveTables() {
    QFETCH(int, keep);
    QFETCH(bool, flip);
    Fixture fx;
    const QString archiv = SicherungVerz + QStringLiteral("Kaputt.SBK");
    QVERIFY(komplettSichern(archiv));
    QFile f(archiv);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray data = f.readAll();
    // Inverts 64 bytes from the middle on and keeps the length, so the damage can't be noticed
    // from the file's size.
    if (flip) {
        for (int i = int(data.size()) / 2; i < data.size() / 2 + 64; ++i)
            data[i] = char(~data[i]);
    } else {
        // Worked through for a file of 10,000 bytes: keep 6 leaves 6, keep -4 leaves 9,996, and
        // keep 0 leaves 5,000.
        data.truncate(keep > 0 ? keep : keep < 0 ? data.size() + keep : data.size() / 2);
    }
    // readAll() has left the position at the end. Without the seek the new data would be written
    // from there, behind a gap of zero bytes.
    f.resize(0);
    f.seek(0);
    f.write(data);
    f.close();

    // Emptied after the backup, so the archive holds games and the live table none. If part of the
    // archive were taken over, the count of 0 checked at the end would change.
    wipe(SpielplanVerz, QStringLiteral("Spielplan"));
    const int vereine = count(StammVerz, QStringLiteral("Vereine"));

    TSicherStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.sbWiederherstellen);
    QCOMPARE(w.ordner(), SicherungVerz);
    const auto hit = w.lstSicherungen->findItems(QStringLiteral("Kaputt.SBK"), Qt::MatchExactly);
    QCOMPARE(hit.size(), 1);
    // Selecting an entry makes the window look into the archive, and a damaged one can raise
    // messages at that point. How many depends on the kind of damage, so spare answers are queued.
    for (int i = 0; i < 4; ++i)
        prompts().answer(ui::Ok); // the component's error boxes, if any
    w.lstSicherungen->setCurrentItem(hit.first());
    // Drops the answers left over from the selection. Otherwise the first of them would still be
    // in the queue when the overwrite question appears.
    prompts().reset();
    prompts().setAcceptPlainMessages(true);
    prompts().expect(QStringLiteral("VORSICHT"), ui::Yes);
    for (int i = 0; i < 4; ++i)
        prompts().answer(ui::Ok);
    testsupport::click(w.btnRestore);
    const QStringList texts = prompts().texts();
    QVERIFY2(texts.contains(QStringLiteral(
                 "Die Wiederherstellung der Daten war fehlerhaft oder wurde vom Benutzer abgebrochen!")),
             qPrintable(texts.join('|')));
    // The damage is reported in a German sentence saying what to do; the component's short text
    // follows as the detail only.
    const QStringList english{TBackupFile::errorText(TBackupFile::errReadArchive),
                              TBackupFile::errorText(TBackupFile::errReadFile),
                              TBackupFile::errorText(TBackupFile::errArchiveType),
                              TBackupFile::errorText(TBackupFile::errCompression)};
    bool reported = false;
    // The short text may appear as details but not as the message. Prompts without such details,
    // like the overwrite question, are passed over.
    for (const ui::PromptRequest& p : prompts().asked()) {
        QVERIFY2(!english.contains(p.text), qPrintable(p.text));
        if (!english.contains(p.details)) continue;
        reported = true;
        // Finds the error code from its text by trying the codes from 1 to errWriteFile, then asks
        // for the sentence that belongs to that code. The text compared with is thus tied to the
        // error that occurred, not just to any error.
        int code = 0;
        for (int c = 1; c <= TBackupFile::errWriteFile; ++c)
            if (TBackupFile::errorText(c) == p.details) code = c;
        QCOMPARE(p.text, sicherung::archivFehlerText(code));
        QVERIFY(p.text.contains(QStringLiteral("andere Sicherung.")));
        QCOMPARE(p.icon, ui::Icon::Error);
    }
    // If no prompt carried the component's text, the loop would have checked nothing about the
    // wording; this makes that a failure.
    QVERIFY2(reported, qPrintable(texts.join('|')));
    // The live tables are as they were and open.
    QCOMPARE(count(SpielplanVerz, QStringLiteral("Spielplan")), 0);
    QCOMPARE(count(StammVerz, QStringLiteral("Vereine")), vereine);
    QVERIFY(!QFileInfo::exists(TempVerz + QStringLiteral("~Wiederherstellung")));
}

void TestBackupWindow::foreignTablesRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("legacy");
    QTest::newRow("original platform's table") << "paradox" << true;
    QTest::newRow("original platform's index file") << "px" << true;
    QTest::newRow("SQLite file of another program") << "sqlite" << false;
    QTest::newRow("garbage") << "garbage" << false;
}

// Packs one good table and one unusable file into an archive and restores it twice, first through
// the function and then through the window. The refusal has to cover the whole archive, so the
// good table must not be taken over either.
void TestBackupWindow::foreignTablesRefused() {
    QFETCH(QString, kind);
    QFETCH(bool, legacy);
    Fixture fx;
    QTemporaryDir src;
    const QString stamm = src.path() + QStringLiteral("/Stammdaten/");
    QDir().mkpath(stamm);
    // A good table of ours beside the bad file: nothing at all may be taken over.
    QVERIFY(QFile::copy(StammVerz + QStringLiteral("Spieler.DB"), stamm + QStringLiteral("Spieler.DB")));
    QByteArray bytes;
    QString name = QStringLiteral("Vereine.DB");
    if (kind == QLatin1String("paradox") || kind == QLatin1String("px")) {
        bytes = QByteArray::fromHex("4000000800020000") + QByteArray(2040, '\0');
        // The index file replaces both the name and the bytes set just before, so in this case the
        // archive contains no Vereine.DB at all.
        if (kind == QLatin1String("px")) {
            name = QStringLiteral("Vereine.PX");
            bytes = QByteArray(400, '\1');
        }
    } else if (kind == QLatin1String("sqlite")) {
        // Starts from the program's own table, so the structure and the rows are right. Just the
        // four bytes at offset 68, where SQLite keeps the application id, are changed; the refusal
        // therefore rests on that id alone.
        QFile::copy(StammVerz + QStringLiteral("Vereine.DB"), stamm + QStringLiteral("tmp.db"));
        QFile t(stamm + QStringLiteral("tmp.db"));
        QVERIFY(t.open(QIODevice::ReadOnly));
        bytes = t.readAll();
        t.close();
        QFile::remove(stamm + QStringLiteral("tmp.db"));
        bytes.replace(68, 4, QByteArray(4, '\0')); // another application id
    } else {
        bytes = QByteArray(3000, '\0');
        for (char& c : bytes)
            c = char(QRandomGenerator::global()->generate());
    }
    QFile out(stamm + name);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    const QString archiv = src.path() + QStringLiteral("/Fremd.SBK");
    {
        // Calls the component directly, because the files come from a folder outside the program
        // and not from the list that zuSicherndeDateien() supplies.
        TBackupFile bf;
        bf.setSaveFileID(true);
        QVERIFY(bf.Backup({stamm + QStringLiteral("Spieler.DB"), stamm + name}, archiv));
    }

    // The archive's Spieler table is intact and was copied before this wipe, so a partial takeover
    // would show up as rows in a table that must stay empty.
    wipe(StammVerz, QStringLiteral("Spieler"));
    const int vereine = count(StammVerz, QStringLiteral("Vereine"));
    // The connections are released first, so that nothing of this process has the table open while
    // its bytes are read. The bytes are compared later because equal row counts alone would not
    // reveal a replaced or rewritten file.
    const QByteArray before = [&] {
        db::Connection::instance().releaseAll();
        QFile f(StammVerz + QStringLiteral("Vereine.DB"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    TBackupFile bf;
    const sicherung::WiederherstellErgebnis r = sicherung::wiederherstellen(bf, archiv);
    QVERIFY(!r.ok);
    // A table or index file of the former format gets a message about the old format; a foreign or
    // unreadable file is called no table of this program. Both go on to say that the existing data
    // is unchanged.
    if (legacy)
        QCOMPARE(r.meldung, sicherung::altesFormatText());
    else
        QVERIFY2(r.meldung.contains(QStringLiteral("ist keine Tabelle dieses Programms")),
                 qPrintable(r.meldung));
    QVERIFY(r.meldung.contains(QStringLiteral("die bestehenden Daten sind unverändert")));
    {
        QFile f(StammVerz + QStringLiteral("Vereine.DB"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
    QCOMPARE(count(StammVerz, QStringLiteral("Vereine")), vereine);
    QCOMPARE(count(StammVerz, QStringLiteral("Spieler")), 0);
    // The refused index file must not have been dropped beside the live tables.
    QVERIFY(!text::exists(StammVerz, QStringLiteral("Vereine.PX")));

    // Through the window the refusal is shown with an error icon.
    QVERIFY(QFile::copy(archiv, SicherungVerz + QStringLiteral("Fremd.SBK")));
    TSicherStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.sbWiederherstellen);
    const auto hit = w.lstSicherungen->findItems(QStringLiteral("Fremd.SBK"), Qt::MatchExactly);
    QCOMPARE(hit.size(), 1);
    w.lstSicherungen->setCurrentItem(hit.first());
    prompts().expect(QStringLiteral("VORSICHT"), ui::Yes);
    // The window has to show the text the function returned, word for word, right after the
    // overwrite question; the expectations are queued in that order.
    prompts().expect(r.meldung, ui::Ok);
    testsupport::click(w.btnRestore);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().icon, ui::Icon::Error);
    QCOMPARE(prompts().last().caption, QStringLiteral("Daten wiederherstellen"));
}

// Lets a restore fail in the middle of putting its files in place and checks that the files
// already exchanged are put back.
void TestBackupWindow::failedRenameRollsBack() {
    Fixture fx;
    const QString archiv = SicherungVerz + QStringLiteral("Komplett.SBK");
    QVERIFY(komplettSichern(archiv));
    wipe(SpielplanVerz, QStringLiteral("Spielplan"));
    wipe(StammVerz, QStringLiteral("Vereine"));
    // The hook receives the number of the rename and stops the restore at 20, after earlier files
    // are in place. The complete backup must have enough files to reach that number, or the
    // restore would succeed and the check of r.ok would fail.
    sicherung::setRenameHook([](int i) {
        if (i == 20) throw db::Error(QStringLiteral("Die Datei kann nicht ersetzt werden."));
    });
    TBackupFile bf;
    const sicherung::WiederherstellErgebnis r = sicherung::wiederherstellen(bf, archiv);
    // Removed before the first check, because a failed QVERIFY leaves the test at once and the
    // hook would then stop the restores of later tests too.
    sicherung::setRenameHook(nullptr);
    QVERIFY(!r.ok);
    QVERIFY(r.fehler.contains(QStringLiteral("kann nicht ersetzt werden")));
    // Files put in place before the failure are back as they were.
    QCOMPARE(count(SpielplanVerz, QStringLiteral("Spielplan")), 0);
    QCOMPARE(count(StammVerz, QStringLiteral("Vereine")), 0);
    // The working folder of the exchange must be gone from Temp once the rollback is done.
    QVERIFY(QDir(TempVerz).entryList({QStringLiteral("~ft-*")}, QDir::Dirs).isEmpty());
}

namespace {
// "games with 500 spectators / standings rows in place 9": what a second copy's save of a day
// changes in the results and in the standings together.
QString saveState() {
    // Both counts come from one statement over both tables, so they describe the same moment. A
    // league untouched by the second copy gives "0 0".
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}, {SpielplanVerz, QStringLiteral("Tabellen")}},
                QStringLiteral("SELECT (SELECT COUNT(*) FROM Spielplan WHERE Zuschauer = 500) AS s, "
                               "(SELECT COUNT(*) FROM Tabellen WHERE Platz = 9) AS t"));
    q.open();
    return QStringLiteral("%1 %2").arg(q.asInt(QStringLiteral("s"))).arg(q.asInt(QStringLiteral("t")));
}
// The updates have no WHERE, so after the commit every row matches: with 6 games and 4 standings
// rows saveState() would give "6 4". A mix such as "6 0" would show tables taken from two
// different moments.
const QString kSecondCopysSave =
    QStringLiteral("UPDATE Spielplan SET Zuschauer = 500; UPDATE Tabellen SET Platz = 9");
} // namespace

// A second copy that commits its save of results and standings while the backup reads the
// tables: the backup holds every table in one state, so the second copy's commit has to wait
// (here it gives up at once), and the archive restores results and standings of one moment.
void TestBackupWindow::backupBesideASecondCopysSave() {
    Fixture fx;
    const QString vorher = saveState();
    QCOMPARE(vorher, QStringLiteral("0 0"));
    // Gives up this process's own connections, so that no lock of theirs gets in the way of the
    // second copy.
    db::Connection::instance().releaseAll();
    const QString archiv = SicherungVerz + QStringLiteral("Waehrend.SBK");
    testsupport::SecondCopySaving zweite(
        {{SpielplanVerz, QStringLiteral("Spielplan")}, {SpielplanVerz, QStringLiteral("Tabellen")}},
        kSecondCopysSave);
    QVERIFY(zweite.holds());
    bool versucht = false, gespeichert = false;
    {
        TBackupFile bf;
        bf.setSaveFileID(true);
        bf.OnProgress = [&](TBackupFile&, const QString& file, TPercentage, bool&) {
            // While the results are read, before the standings are.
            if (versucht || !file.endsWith(QLatin1String("Spielplan.DB"), Qt::CaseInsensitive)) return;
            // Progress is reported repeatedly for a file; the flag makes the commit happen on the
            // first report for Spielplan.DB and not again.
            versucht = true;
            // The wait is 0 because this runs inside the backup's own callback. The backup can't
            // go on, and so can't let go of the tables, until the callback returns; waiting here
            // would only use up the time.
            gespeichert = zweite.commit(0);
        };
        QString fehler;
        QVERIFY(sicherung::sichern(bf, sicherung::zuSicherndeDateien(Art::Staffel), archiv, &fehler));
        QCOMPARE(fehler, QString());
    }
    // Shows that the callback did see Spielplan.DB. Otherwise gespeichert would be false simply
    // because no commit had been tried.
    QVERIFY(versucht);
    QVERIFY(!gespeichert);
    QCOMPARE(saveState(), vorher);
    // The second copy saves again once the backup is done.
    {
        testsupport::SecondCopySaving nochmal(
            {{SpielplanVerz, QStringLiteral("Spielplan")}, {SpielplanVerz, QStringLiteral("Tabellen")}},
            kSecondCopysSave);
        QVERIFY(nochmal.commit());
    }
    // The live tables now differ from the archive, so the restore that follows has something to
    // bring back.
    QVERIFY(saveState() != vorher);
    TBackupFile bf;
    QVERIFY(sicherung::wiederherstellen(bf, archiv).ok);
    QCOMPARE(saveState(), vorher);
}

// A second copy of the program that starts while the restore writes the record of its run (the
// record's save file present, not yet renamed): its start leaves the run alone, the restore
// finishes and the tables hold the archive's rows.
void TestBackupWindow::secondCopyStartsWhileTheRestoreRecordsItsRun() {
    Fixture fx;
    const QString archiv = SicherungVerz + QStringLiteral("Komplett.SBK");
    QVERIFY(komplettSichern(archiv));
    const int spiele = count(SpielplanVerz, QStringLiteral("Spielplan"));
    const int vereine = count(StammVerz, QStringLiteral("Vereine"));
    wipe(SpielplanVerz, QStringLiteral("Spielplan"));
    wipe(StammVerz, QStringLiteral("Vereine"));
    QStringList saveFiles;
    int started = -1;
    sicherung::WiederherstellErgebnis r;
    {
        // The first rename of the restore puts the record of its run in place.
        testsupport::FileFault renames(text::FileCall::Rename, 0, 1, INT_MAX, [&](int n) {
            // The fault carries error 0 over the full range, so the renames go through and the
            // callback merely watches them. Everything below belongs to the first one.
            if (n != 1) return;
            // The save file's name starts with a dot, so QDir::Hidden is needed to find it; it is
            // searched for in the subfolders because the run has a folder of its own below Temp.
            QDirIterator it(TempVerz, {QStringLiteral(".transaction.json.~*")}, QDir::Files | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                saveFiles << QFileInfo(it.next()).fileName();
            // Empties the output buffers before the fork, since parent and child would otherwise
            // both hold the same unwritten text.
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            // The child plays the second copy's start. It leaves through _exit, so it runs none of
            // the destructors or exit handlers it shares with the test, which would remove the
            // temporary folders under the parent. Code 2 stands for an exception.
            if (pid == 0) {
                try {
                    StartDatenInstandsetzen();
                } catch (...) {
                    ::_exit(2);
                }
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            // 0 means the start went through, 2 that it threw, and -1 that the child ended by a
            // signal. The value set at the beginning is also -1, so a callback that never ran
            // fails the check too.
            started = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        });
        TBackupFile bf;
        r = sicherung::wiederherstellen(bf, archiv);
    }
    QCOMPARE(started, 0);
    // One save file proves that the second copy started at the intended moment, with the record
    // written but not yet renamed.
    QCOMPARE(saveFiles.size(), 1);
    QVERIFY2(r.ok, qPrintable(r.fehler + r.meldung));
    QCOMPARE(count(SpielplanVerz, QStringLiteral("Spielplan")), spiele);
    QCOMPARE(count(StammVerz, QStringLiteral("Vereine")), vereine);
    QCOMPARE(QDir(TempVerz).entryList({QStringLiteral("~ft-*"), QStringLiteral("~Wiederherstellung")},
                                      QDir::AllEntries | QDir::Hidden),
             QStringList());
}

// A second copy in the middle of its commit holds the standings beyond the wait: the backup
// names the table, writes no archive and stores no date.
void TestBackupWindow::backupGivesUpOnALockedTable() {
    Fixture fx;
    // An older date is stored before the backup, so that it can be recognised afterwards as
    // untouched.
    SicherungStaffel = QStringLiteral("01.02.2026");
    IniSpeichern();
    db::Connection::instance().releaseAll();
    // The normal wait is remembered and shortened to 200 ms, so the test doesn't sit through the
    // full time. It is put back right after the click.
    const int wait = db::Connection::instance().busyTimeout();
    db::Connection::instance().setBusyTimeout(200);
    TSicherStart w;
    testsupport::showWindow(&w);
    {
        // An exclusive lock keeps readers out as well. The lock used in
        // backupBesideASecondCopysSave() lets the backup read and merely blocks the second copy's
        // commit.
        testsupport::SecondCopySaving zweite({{SpielplanVerz, QStringLiteral("Tabellen")}},
                                             QStringLiteral("UPDATE Tabellen SET Platz = 9"),
                                             testsupport::SecondCopySaving::Lock::Exclusive);
        QVERIFY(zweite.holds());
        testsupport::click(w.sbSichern);
        testsupport::click(kindButton(w, Art::Staffel));
        chooseDrive(w, sicherung::programmLaufwerk());
        prompts().expect(QStringLiteral("gleiche Laufwerk"), ui::Yes);
        prompts().expect(QStringLiteral("Die Tabelle „Tabellen.DB“"), ui::Ok);
        testsupport::click(w.btnAusfuehren);
        db::Connection::instance().setBusyTimeout(wait);
        QVERIFY(prompts().allAnswered());
    }
    const QList<ui::PromptRequest> asked = prompts().asked();
    // The last prompt is the general closing message, so the one naming the locked table is the
    // last but one.
    QCOMPARE(asked.value(asked.size() - 2).text,
             QStringLiteral(
                 "Die Tabelle „Tabellen.DB“ wird von einem anderen Programm verwendet (gesperrt). Bitte "
                 "später erneut versuchen.\n\nDie Datensicherung wurde nicht begonnen."));
    QCOMPARE(asked.value(asked.size() - 2).icon, ui::Icon::Warning);
    QCOMPARE(asked.last().text, QStringLiteral("Die Datensicherung wurde nicht vollständig durchgeführt !"));
    QVERIFY(!QFileInfo::exists(w.ziel()));
    // Cleared and loaded again, so the date compared is the one in the settings row and not what
    // the global still held.
    SicherungStaffel.clear();
    IniLaden();
    QCOMPARE(SicherungStaffel, QStringLiteral("01.02.2026"));
}

// A second copy in the middle of its commit holds results and standings for less than the wait:
// the backup waits for it and goes through, and the archive holds both tables as that commit left
// them.
void TestBackupWindow::backupWaitsForAShorterLock() {
    Fixture fx;
    db::Connection::instance().releaseAll();
    QCOMPARE(saveState(), QStringLiteral("0 0"));
    // Taken before the second copy locks the tables. The updates touch every row, so these two
    // numbers are the state expected after its commit.
    const int spiele = count(SpielplanVerz, QStringLiteral("Spielplan"));
    const int zeilen = count(SpielplanVerz, QStringLiteral("Tabellen"));
    TSicherStart w;
    testsupport::showWindow(&w);
    {
        testsupport::SecondCopySaving zweite(
            {{SpielplanVerz, QStringLiteral("Spielplan")}, {SpielplanVerz, QStringLiteral("Tabellen")}},
            kSecondCopysSave, testsupport::SecondCopySaving::Lock::Exclusive);
        QVERIFY(zweite.holds());
        testsupport::click(w.sbSichern);
        testsupport::click(kindButton(w, Art::Staffel));
        chooseDrive(w, sicherung::programmLaufwerk());
        prompts().expect(QStringLiteral("gleiche Laufwerk"), ui::Yes);
        // A tenth of the wait.
        zweite.commitAfter(db::Connection::instance().busyTimeout() / 10);
        // The click doesn't return until the backup is over, so the commit had to be scheduled
        // before it. A backup that gave up instead of waiting would show up in the messages
        // checked below.
        testsupport::click(w.btnAusfuehren);
        QVERIFY(zweite.committed());
        QVERIFY(prompts().allAnswered());
    }
    QVERIFY2(
        prompts().texts().contains(QStringLiteral("Die Datensicherung wurde erfolgreich durchgeführt !")),
        qPrintable(prompts().texts().join('\n')));
    const QString danach = QStringLiteral("%1 %2").arg(spiele).arg(zeilen);
    QCOMPARE(saveState(), danach);
    // Emptied so that the state compared at the end comes from the archive. Had the backup read
    // the tables before the commit, the restore would give "0 0" instead of danach.
    wipe(SpielplanVerz, QStringLiteral("Spielplan"));
    wipe(SpielplanVerz, QStringLiteral("Tabellen"));
    TBackupFile bf;
    QVERIFY(sicherung::wiederherstellen(bf, sicherung::dateiSetting(Art::Staffel)).ok);
    QCOMPARE(saveState(), danach);
}

// A rename of the restore that the file system refuses: the user is told which table could not
// be put in place (never the run's own record below Temp), and the live tables stay as they were.
void TestBackupWindow::renameFailureNamesTheTable_data() {
    QTest::addColumn<int>("rename");
    QTest::addColumn<QString>("said");
    // The ending that both table rows share; the part in front names the table and its folder.
    const QString danach = QStringLiteral(
        " kann nicht durch die Fassung der Datensicherung ersetzt werden. Prüfen Sie, ob ein anderes "
        "Programm sie verwendet, und die Zugriffsrechte des Ordners, und versuchen Sie es erneut.\n\n"
        "Es wurden keine Daten wiederhergestellt; die bestehenden Daten sind unverändert.");
    QTest::newRow("the run's record")
        << 1
        << QStringLiteral(
               "Die Tabellen „Spielplan.DB“ und „Vereine.DB“ können nicht geändert werden: der "
               "Vorgang kann im Ordner „Temp“ des Programms nicht vermerkt werden. Prüfen Sie den "
               "Platz auf dem Datenträger und die Zugriffsrechte des Programmordners und versuchen "
               "Sie es erneut.\n\nDie Daten sind unverändert.");
    // The renames are numbered from 1: the first puts the run's record in place, the second and
    // third the two tables in the order in which they were archived. The folder names here are
    // marks that the test replaces with the real paths.
    QTest::newRow("the first table") << 2 << "Die Tabelle „Spielplan.DB“ im Ordner „SPIELPLAN“" + danach;
    QTest::newRow("the second table") << 3 << "Die Tabelle „Vereine.DB“ im Ordner „STAMM“" + danach;
}

// Restores an archive of two tables through the window while one chosen rename fails, then
// compares the message word for word.
void TestBackupWindow::renameFailureNamesTheTable() {
    QFETCH(int, rename);
    QFETCH(QString, said);
    Fixture fx;
    const QString archiv = SicherungVerz + QStringLiteral("Zwei.SBK");
    {
        db::Connection::instance().releaseAll();
        TBackupFile bf;
        bf.setSaveFileID(true);
        // The archive is made directly from two named files, so the number of renames and their
        // order are fixed; a complete backup would move them as tables are added.
        QVERIFY(bf.Backup(
            {SpielplanVerz + QStringLiteral("Spielplan.DB"), StammVerz + QStringLiteral("Vereine.DB")},
            archiv));
    }
    wipe(SpielplanVerz, QStringLiteral("Spielplan"));
    wipe(StammVerz, QStringLiteral("Vereine"));
    // The real folders are known only now that the Fixture exists. cleanPath() drops the slash at
    // the end, because the message shows the folder without it.
    said.replace(QStringLiteral("„SPIELPLAN“"),
                 "„" + QDir::toNativeSeparators(QDir::cleanPath(SpielplanVerz)) + "“")
        .replace(QStringLiteral("„STAMM“"), "„" + QDir::toNativeSeparators(QDir::cleanPath(StammVerz)) + "“");

    TSicherStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.sbWiederherstellen);
    const auto hit = w.lstSicherungen->findItems(QStringLiteral("Zwei.SBK"), Qt::MatchExactly);
    QCOMPARE(hit.size(), 1);
    w.lstSicherungen->setCurrentItem(hit.first());
    prompts().expect(QStringLiteral("VORSICHT"), ui::Yes);
    prompts().expect(said, ui::Ok);
    {
        // First and last failing call are the same, so a single rename is refused and the ones
        // that undo the exchange go through. The inner block ends the fault before the checks,
        // which use the tables again.
        testsupport::FileFault fault(text::FileCall::Rename, EIO, rename, rename);
        testsupport::click(w.btnRestore);
        // Confirms that the restore got as far as the call that was to fail.
        QVERIFY(fault.calls() >= rename);
    }
    QVERIFY(prompts().allAnswered());
    const QStringList texts = prompts().texts();
    QCOMPARE(texts.value(texts.size() - 2), said);
    QCOMPARE(prompts().asked().value(texts.size() - 2).icon, ui::Icon::Error);
    QCOMPARE(texts.last(),
             QStringLiteral(
                 "Die Wiederherstellung der Daten war fehlerhaft oder wurde vom Benutzer abgebrochen!"));
    QCOMPARE(count(SpielplanVerz, QStringLiteral("Spielplan")), 0);
    QCOMPARE(count(StammVerz, QStringLiteral("Vereine")), 0);
    QVERIFY(QDir(TempVerz).entryList({QStringLiteral("~ft-*")}, QDir::Dirs).isEmpty());
}

// A disk that does not take what the restore unpacks (its opens, writes or syncs fail in turn,
// full or failing): every point is said as a write that failed, naming the folder and what to do,
// never as a damaged backup; the live tables stay as they were.
void TestBackupWindow::failedWriteOfTheUnpackedTablesIsSaid_data() {
    // Carried as int and turned back into text::FileCall where the fault is set.
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("err");
    QTest::newRow("open, disk full") << int(text::FileCall::Open) << ENOSPC;
    QTest::newRow("write, disk full") << int(text::FileCall::Write) << ENOSPC;
    QTest::newRow("write, I/O error") << int(text::FileCall::Write) << EIO;
    QTest::newRow("sync, I/O error") << int(text::FileCall::Sync) << EIO;
    QTest::newRow("open, no rights") << int(text::FileCall::Open) << EACCES;
}

// Repeats the same restore and lets the first, second, third call of the chosen kind fail in turn,
// until a run makes fewer calls than the number asked for. After each failure the message must be
// one of a fixed list and both tables must still be empty.
void TestBackupWindow::failedWriteOfTheUnpackedTablesIsSaid() {
    QFETCH(int, call);
    QFETCH(int, err);
    Fixture fx;
    const QString archiv = SicherungVerz + QStringLiteral("Zwei.SBK");
    {
        db::Connection::instance().releaseAll();
        TBackupFile bf;
        bf.setSaveFileID(true);
        QVERIFY(bf.Backup(
            {SpielplanVerz + QStringLiteral("Spielplan.DB"), StammVerz + QStringLiteral("Vereine.DB")},
            archiv));
    }
    wipe(SpielplanVerz, QStringLiteral("Spielplan"));
    wipe(StammVerz, QStringLiteral("Vereine"));
    // The advice depends on the error: a full disk and missing rights have their own sentence, and
    // any other error, here EIO, gets the general one.
    const QString ursache =
        err == ENOSPC   ? QStringLiteral("Der Datenträger ist voll. Schaffen Sie Platz und "
                                           "versuchen Sie es erneut.")
        : err == EACCES ? QStringLiteral("Sie haben dort keine Schreibrechte. Prüfen Sie die Zugriffsrechte.")
                        : QStringLiteral("Der Datenträger ist voll oder nicht beschreibbar. Prüfen Sie den "
                                         "Platz und die Zugriffsrechte.");
    // Unpacking goes to a folder per data folder below Temp, so the message can name either
    // Spielplan or Stammdaten there, not the live folder.
    const auto entpackt = [&](const QString& ordner) {
        return QStringLiteral(
                   "Die Daten der Datensicherung können nicht in den Ordner „%1“ geschrieben werden. "
                   "%2\n\nDie Datensicherung selbst ist dadurch nicht beschädigt. Es wurden keine Daten "
                   "wiederhergestellt; die bestehenden Daten sind unverändert.")
            .arg(QDir::toNativeSeparators(TempVerz + QStringLiteral("~Wiederherstellung/") + ordner),
                 ursache);
    };
    // The steps after the unpacking say their own sentences: the run's record, the new names.
    const QStringList erlaubt{
        entpackt(QStringLiteral("Spielplan")), entpackt(QStringLiteral("Stammdaten")),
        QStringLiteral(
            "Die Tabellen „Spielplan.DB“ und „Vereine.DB“ können nicht geändert werden: der Vorgang "
            "kann im Ordner „Temp“ des Programms nicht vermerkt werden. Prüfen Sie den Platz auf dem "
            "Datenträger und die Zugriffsrechte des Programmordners und versuchen Sie es erneut.\n\n"
            "Die Daten sind unverändert."),
        QStringLiteral(
            "Der Ordner „%1“ kann nicht geschrieben werden. Prüfen Sie den Datenträger und versuchen "
            "Sie es erneut.\n\nEs wurden keine Daten wiederhergestellt; die bestehenden Daten sind "
            "unverändert.")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(SpielplanVerz))),
        QStringLiteral(
            "Der Ordner „%1“ kann nicht geschrieben werden. Prüfen Sie den Datenträger und versuchen "
            "Sie es erneut.\n\nEs wurden keine Daten wiederhergestellt; die bestehenden Daten sind "
            "unverändert.")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(StammVerz)))};

    TSicherStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.sbWiederherstellen);
    const auto hit = w.lstSicherungen->findItems(QStringLiteral("Zwei.SBK"), Qt::MatchExactly);
    QCOMPARE(hit.size(), 1);
    int unpacking = 0;
    // The loop has no fixed end because the number of calls is not known beforehand. If a restore
    // makes 12 such calls, n runs from 1 to 12 with a fault each time; at 13 the fault is not
    // reached, the restore succeeds with calls = 12, and the loop ends.
    for (int n = 1;; ++n) {
        w.lstSicherungen->setCurrentItem(hit.first());
        prompts().reset();
        prompts().setAcceptPlainMessages(true);
        prompts().expect(QStringLiteral("VORSICHT"), ui::Yes);
        int calls = 0;
        {
            testsupport::FileFault fault(text::FileCall(call), err, n, n);
            testsupport::click(w.btnRestore);
            calls = fault.calls();
        }
        const QStringList texts = prompts().texts();
        const QString wo = QStringLiteral("point %1: %2").arg(n).arg(texts.join(QStringLiteral(" | ")));
        // A step whose failure costs nothing (the sync of a folder after its record went) lets
        // the restore succeed: then the backup's rows are in place.
        if (texts.last().startsWith(QStringLiteral("Die Daten wurden erfolgreich wiederhergestellt"))) {
            QVERIFY2(count(SpielplanVerz, QStringLiteral("Spielplan")) > 0, qPrintable(wo));
            QVERIFY2(count(StammVerz, QStringLiteral("Vereine")) > 0, qPrintable(wo));
            // Success with calls below n means the fault was never reached, so every point has
            // been tried. Success with the fault reached means that this step may fail without
            // harm, and the search goes on.
            if (calls < n) break;
            // This restore filled the tables, so they are emptied again to give the next round the
            // same start as the others.
            wipe(SpielplanVerz, QStringLiteral("Spielplan"));
            wipe(StammVerz, QStringLiteral("Vereine"));
            db::Connection::instance().releaseAll();
            continue;
        }
        // A restore that failed without reaching the fault would have another cause, which this
        // test must not take for the intended one.
        QVERIFY2(calls >= n, qPrintable(wo));
        // At least three prompts are needed: the overwrite question, the reason, and the closing
        // message. The reason is the last but one.
        QVERIFY2(texts.size() >= 3 && erlaubt.contains(texts.value(texts.size() - 2)), qPrintable(wo));
        if (texts.value(texts.size() - 2).startsWith(QStringLiteral("Die Daten der Datensicherung")))
            ++unpacking;
        QCOMPARE(texts.last(),
                 QStringLiteral(
                     "Die Wiederherstellung der Daten war fehlerhaft oder wurde vom Benutzer abgebrochen!"));
        QCOMPARE(count(SpielplanVerz, QStringLiteral("Spielplan")), 0);
        QCOMPARE(count(StammVerz, QStringLiteral("Vereine")), 0);
        db::Connection::instance().releaseAll();
    }
    // The list of allowed messages also covers later steps, so this makes sure that at least one
    // fault did hit the unpacking.
    QVERIFY(unpacking > 0);
}

// A restore killed before each of its file steps and renames: the next start leaves every table
// as it was before the restore or every table as the backup holds it, never a mix, and nothing of
// the killed run.
void TestBackupWindow::restoreKilledAtEveryStep() {
    Fixture fx;
    const QString archiv = SicherungVerz + QStringLiteral("Komplett.SBK");
    QVERIFY(komplettSichern(archiv));
    const int spiele = count(SpielplanVerz, QStringLiteral("Spielplan"));
    const int vereine = count(StammVerz, QStringLiteral("Vereine"));
    QVERIFY(spiele > 0 && vereine > 0);
    // Sets the starting point for each run: empty tables against an archive with rows, so that the
    // state before and the state after can be told apart.
    auto leeren = [&] {
        wipe(SpielplanVerz, QStringLiteral("Spielplan"));
        wipe(StammVerz, QStringLiteral("Vereine"));
        db::Connection::instance().close(); // nothing of ours stays open across the fork
    };
    auto run = [&] {
        // Makes each rename count as a file step too, so that runKilledAt() can stop in front of
        // it. The hook is set inside run, where the restore takes place.
        sicherung::setRenameHook([](int) { text::fileStep(); });
        TBackupFile bf;
        // A restore that merely reports a failure would look like a completed run; the exception
        // makes it a failed one.
        if (!sicherung::wiederherstellen(bf, archiv).ok) throw db::Error(QString());
    };
    leeren();
    // With 0 the run is not killed, and the result is the number of steps it took. The count after
    // it shows that the undisturbed restore does bring the games back, so the sweep below covers a
    // full run.
    const int steps = testsupport::runKilledAt(run, 0);
    QVERIFY2(steps > 3, qPrintable(QString::number(steps)));
    QCOMPARE(count(SpielplanVerz, QStringLiteral("Spielplan")), spiele);
    for (int k = 1; k <= steps; ++k) {
        leeren();
        // The returned number must be k, which shows that the run was stopped at that step and did
        // not end earlier or go through.
        QCOMPARE(testsupport::runKilledAt(run, k), k);
        StartDatenInstandsetzen(); // the next start
        const QPair<int, int> stand{count(SpielplanVerz, QStringLiteral("Spielplan")),
                                    count(StammVerz, QStringLiteral("Vereine"))};
        // Both tables empty is the state before the restore, both at their old counts the state
        // after it. A pair such as (spiele, 0) would mean that one table was exchanged and the
        // other was not.
        QVERIFY2(
            stand == qMakePair(0, 0) || stand == qMakePair(spiele, vereine),
            qPrintable(
                QStringLiteral("step %1: %2 games, %3 clubs").arg(k).arg(stand.first).arg(stand.second)));
        // Only this process's own connection files stay.
        QStringList rest = QDir(TempVerz).entryList({QStringLiteral("~*")}, QDir::AllEntries | QDir::Hidden);
        // The counts above opened connections in this process, whose files carry its process id in
        // their names; those are taken out before the folder is compared with an empty list.
        rest.removeIf([](const QString& n) {
            return n.startsWith(QStringLiteral("~zeltra-%1.").arg(QCoreApplication::applicationPid()));
        });
        QCOMPARE(rest, QStringList());
    }
}

// Three backups that do not come about, one declined, one cancelled while running and one with a
// target that can't be written. After all three, the date and file of the previous backup must
// still be in the settings row.
void TestBackupWindow::failedBackupKeepsDates() {
    Fixture fx;
    SicherungStaffel = QStringLiteral("01.02.2026");
    SicherungStaffelDatei = QStringLiteral("/nirgends/Staffel_01022026.SBK");
    IniSpeichern();
    TSicherStart w;
    testsupport::showWindow(&w);
    // No at the same-drive question: nothing happens.
    testsupport::click(w.sbSichern);
    // Answered with No, which is also the default button, so an absent-minded Enter does not start
    // the backup.
    prompts().expect(QStringLiteral("Soll die Datensicherung auf Laufwerk C erfolgen ?"), ui::No);
    testsupport::click(w.btnAusfuehren);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().defaultButton, ui::No);
    QVERIFY(!QFileInfo::exists(w.ziel()));
    QVERIFY(!w.btnAbbrechen->isEnabled());
    // Cancelled through "abbrechen" while it runs; the window refuses to close meanwhile.
    bool stayedOpen = false;
    // Set up before the click that starts the backup, because that click returns only when the
    // backup is over. The timer fires when the running backup lets events through, and that is
    // when the cancel button is enabled.
    QTimer::singleShot(0, &w, [&] {
        QVERIFY(w.btnAbbrechen->isEnabled());
        // The window has to ignore this while the backup runs; whether it is still visible is
        // noted at once, before the cancel changes the situation.
        w.close();
        stayedOpen = w.isVisible();
        testsupport::click(w.btnAbbrechen);
    });
    prompts().expect(QStringLiteral("gleiche Laufwerk"), ui::Yes);
    prompts().expect(QStringLiteral("Möchten Sie Datensicherung wirklich abbrechen ?"), ui::Yes);
    testsupport::click(w.btnAusfuehren);
    QVERIFY(prompts().allAnswered());
    QVERIFY(stayedOpen);
    QCOMPARE(prompts().last().text,
             QStringLiteral("Die Datensicherung wurde nicht vollständig durchgeführt !"));
    // A cancelled backup must leave no partial archive under the target name.
    QVERIFY(!QFileInfo::exists(w.ziel()));
    // A target that cannot be written: the failure message, the dates stay.
    QFile blocker(fx.otherRoot() + QStringLiteral("ZELTRA6_SICHERUNG"));
    // A plain file with the name of the backup folder stands in the way, so the folder can't be
    // created on D and the archive can't be opened for writing.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    chooseDrive(w, QLatin1Char('D'));
    prompts().expect(QStringLiteral("Die Sicherungsdatei kann nicht geschrieben werden. Prüfen Sie"), ui::Ok);
    testsupport::click(w.btnAusfuehren);
    QVERIFY(prompts().allAnswered());
    // The last prompt is the closing message, so the one before it holds the reason, with the
    // component's own text as its details.
    QCOMPARE(prompts().asked().value(prompts().asked().size() - 2).details,
             QStringLiteral("Das Archiv kann nicht geschrieben werden."));
    QCOMPARE(prompts().last().text,
             QStringLiteral("Die Datensicherung wurde nicht vollständig durchgeführt !"));
    SicherungStaffel.clear();
    IniLaden();
    QCOMPARE(SicherungStaffel, QStringLiteral("01.02.2026"));
    QCOMPARE(SicherungStaffelDatei, QStringLiteral("/nirgends/Staffel_01022026.SBK"));
}

// Backs up to a medium that is too small for one archive, so the backup is split, and restores
// from the parts. The extra file shows that the contents join up again byte for byte.
void TestBackupWindow::volumesOnRemovableMedium() {
    Fixture fx;
    // Data that does not compress, so that the backup needs three volumes of 880,000 bytes.
    QByteArray noise(2'000'000, '\0');
    for (char& c : noise)
        c = char(QRandomGenerator::global()->generate());
    QFile big(SpielplanVerz + QStringLiteral("Grafik.bin"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write(noise);
    big.close();
    // 900,000 free less 20,000 gives the limit of 880,000 per volume. The 2,000,000 bytes that do
    // not shrink need more than two of them (1,760,000) and fit into three.
    fx.removableFree = 900'000;
    TSicherStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.sbSichern);
    prompts().expect(QStringLiteral("Legen Sie eine (möglichst) leere"), ui::Ok);
    prompts().expect(QStringLiteral("nicht leer"), ui::Yes);
    chooseDrive(w, QLatin1Char('A'));
    QCOMPARE(w.maxSize(), 880000);
    // The free space reported stays at 900,000, so each further medium raises the same two prompts
    // as the first: the request to insert it and the "not empty" question.
    for (int disk = 2; disk <= 3; ++disk) {
        prompts().expect(QStringLiteral("Legen Sie eine weitere (möglichst) leere"), ui::Ok);
        prompts().expect(QStringLiteral("nicht leer"), ui::Yes);
    }
    testsupport::click(w.btnAusfuehren);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().text, QStringLiteral("Die Datensicherung wurde erfolgreich durchgeführt !"));
    const QString archiv = SicherungStaffelDatei;
    QCOMPARE(QFileInfo(archiv).path() + '/', fx.removableRoot());
    // Cuts off "SBK" but keeps the dot, so adding "002" gives the name of the second volume.
    const QString base = archiv.left(archiv.size() - 3);
    for (const QString& part : {archiv, base + QStringLiteral("002"), base + QStringLiteral("003")}) {
        QVERIFY2(QFileInfo(part).isFile(), qPrintable(part));
        QVERIFY(QFileInfo(part).size() <= 880000);
    }
    // Index 0 and 1 are the request and the question for the first medium, so index 2 is the
    // request for the second.
    QVERIFY(prompts().asked().at(2).caption == QStringLiteral("Datensicherung - Diskette Nr. 2"));

    // Removed from the live folder, so the copy read at the end can come only from the archive.
    QFile::remove(SpielplanVerz + QStringLiteral("Grafik.bin"));
    wipe(SpielplanVerz, QStringLiteral("Spielplan"));
    prompts().reset();
    prompts().setAcceptPlainMessages(true);
    testsupport::click(w.sbWiederherstellen);
    // The last backup was made on the removable medium, so the button first asks for it; this
    // prompt has to be queued before the click.
    prompts().expect(QStringLiteral("wurde auf Diskette vorgenommen"), ui::Ok);
    testsupport::click(w.btnLetzteStaffel);
    QCOMPARE(w.lstSicherungen->currentItem()->text(), QFileInfo(archiv).fileName());
    prompts().expect(QStringLiteral("VORSICHT"), ui::Yes);
    const QString name = QFileInfo(base).fileName();
    // The restore begins with the first volume and asks for the following ones by file name, in
    // order.
    prompts().expect(QStringLiteral("mit der Datei ") + name + QStringLiteral("002 ein!"), ui::Ok);
    prompts().expect(QStringLiteral("mit der Datei ") + name + QStringLiteral("003 ein!"), ui::Ok);
    testsupport::click(w.btnRestore);
    QVERIFY(prompts().allAnswered());
    QVERIFY(
        prompts().last().text.startsWith(QStringLiteral("Die Daten wurden erfolgreich wiederhergestellt")));
    // An ordinary file comes back with its name in small letters, unlike the tables, which regain
    // their own spelling; where the file system tells the cases apart, "Grafik.bin" would not be
    // found.
    QFile back(SpielplanVerz + QStringLiteral("grafik.bin"));
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), noise);
    QVERIFY(count(SpielplanVerz, QStringLiteral("Spielplan")) > 0);
}

// The archive recorded as the last backup must not be deletable, while an older one goes after a
// question. After that the list has to select the remaining entry and show its path.
void TestBackupWindow::deleteGuard() {
    Fixture fx;
    TSicherStart w;
    testsupport::showWindow(&w);
    backup(w, Art::Staffel, QLatin1Char('C'));
    const QString aktuell = QFileInfo(SicherungStaffelDatei).fileName();
    QFile old(SicherungVerz + QStringLiteral("Staffel_01012020.SBK"));
    // The same content under an older name: what protects the first file is that the settings
    // refer to it, not what it contains.
    QVERIFY(QFile::copy(SicherungStaffelDatei, old.fileName()));
    // The acceptance of plain messages is not switched on again here, so the messages that follow
    // are scripted one by one.
    prompts().reset();
    testsupport::click(w.sbWiederherstellen);
    QVERIFY(w.sbLoeschen->isVisibleTo(&w));
    w.lstSicherungen->setCurrentItem(w.lstSicherungen->findItems(aktuell, Qt::MatchExactly).first());
    prompts().expect(QStringLiteral("Eine aktuelle Sicherungsdatei kann nicht gelöscht werden !"), ui::Ok);
    testsupport::click(w.sbLoeschen);
    QVERIFY(QFileInfo::exists(SicherungStaffelDatei));
    w.lstSicherungen->setCurrentItem(
        w.lstSicherungen->findItems(QStringLiteral("Staffel_01012020.SBK"), Qt::MatchExactly).first());
    prompts().expect(QStringLiteral("Soll die markierte Sicherungsdatei gelöscht werden ?"), ui::Yes);
    testsupport::click(w.sbLoeschen);
    QVERIFY(prompts().allAnswered());
    QVERIFY(!old.exists());
    // The list is brought up to date by the delete itself, without the page being opened again.
    QCOMPARE(w.lstSicherungen->count(), 1);
    QCOMPARE(w.lstSicherungen->currentItem()->text(), aktuell);
    QCOMPARE(w.edtTitel->text(), SicherungStaffelDatei);
}

void TestBackupWindow::compaction() {
    Fixture fx;
    // Rows written and deleted leave free pages behind.
    for (int i = 0; i < 400; ++i)
        db::Query({{StammVerz, QStringLiteral("Adressen")}},
                  QStringLiteral("INSERT INTO Adressen (AdrName) VALUES (?)"), {QString(200, QChar('x'))})
            .exec();
    // The rows added above, 400 names of 200 characters or about 80,000 in all, go again. SQLite
    // keeps the freed pages in the file, so Adressen has something to give back when it is packed.
    db::Query({{StammVerz, QStringLiteral("Adressen")}},
              QStringLiteral("DELETE FROM Adressen WHERE AdrName LIKE 'x%'"))
        .exec();
    // Row counts taken before the packing, by table file name, to show afterwards that it lost no
    // rows.
    QHash<QString, int> rows;
    for (const QString& t : sicherung::komprimierListe(false))
        rows[t] = count(StammVerz, db::tableBaseName(t));
    const int spiele = count(SpielplanVerz, QStringLiteral("Spielplan"));

    TSicherStart w;
    testsupport::showWindow(&w);
    // The grid opens with the 21 league tables; the master data, with 13, is shown after its
    // button is clicked.
    QCOMPARE(w.Grid->rowCount(), 21);
    QCOMPARE(w.Grid->item(19, 0)->text(), QStringLiteral("Werttext.DB"));
    // The four named columns and the one narrow column that turns green as its table is packed.
    QStringList kopf;
    for (int c = 0; c < w.Grid->columnCount(); ++c)
        kopf << w.Grid->horizontalHeaderItem(c)->text();
    QCOMPARE(kopf, (QStringList{"Datenbank", "vorher", "nachher", "Differenz", ""}));
    testsupport::click(w.btnKStamm);
    QCOMPARE(w.Grid->rowCount(), 13);
    QList<qint64> vorher;
    for (int r = 0; r < 13; ++r) {
        const QString t = w.Grid->item(r, 0)->text();
        // The "before" column is compared with the sizes on disk and remembered, since the sizes
        // themselves change with the packing.
        QCOMPARE(w.Grid->item(r, 1)->text().toLongLong(), sicherung::tabellenGroesse(StammVerz, t));
        vorher << w.Grid->item(r, 1)->text().toLongLong();
    }
    prompts().expect(QStringLiteral("Komprimierung beendet"), ui::Ok);
    testsupport::click(w.btnKomprimieren);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().caption, QStringLiteral("Daten komprimieren"));
    QCOMPARE(prompts().last().icon, ui::Icon::Information);
    for (int r = 0; r < 13; ++r) {
        const QString t = w.Grid->item(r, 0)->text();
        const qint64 nachher = sicherung::tabellenGroesse(StammVerz, t);
        QCOMPARE(w.Grid->item(r, 2)->text().toLongLong(), nachher);
        // The difference is before less after: 100,000 packed to 20,000 gives 80,000 and a green
        // cell. An unchanged size gives 0 and yellow, and a table that grew gives a negative
        // number and red.
        QCOMPARE(w.Grid->item(r, 3)->text().toLongLong(), vorher[r] - nachher);
        const QColor c = w.Grid->item(r, 3)->background().color();
        QCOMPARE(c, QColor(vorher[r] > nachher ? Qt::green : vorher[r] == nachher ? Qt::yellow : Qt::red));
        // This column marks the table as done and is green whatever became of its size.
        QCOMPARE(w.Grid->item(r, 4)->background().color(), QColor(Qt::green));
        QCOMPARE(count(StammVerz, db::tableBaseName(t)), rows[t]);
    }
    QVERIFY(w.Grid->item(0, 3)->text().toLongLong() > 0); // Adressen shrank
    // The league data: all 21 tables packed, every row kept.
    testsupport::click(w.btnKStaffel);
    prompts().expect(QStringLiteral("Komprimierung beendet"), ui::Ok);
    testsupport::click(w.btnKomprimieren);
    for (int r = 0; r < 21; ++r)
        QVERIFY(!w.Grid->item(r, 2)->text().isEmpty());
    // The league tables are checked by the number of games; how much they shrink is left open,
    // because nothing was deleted from them beforehand.
    QCOMPARE(count(SpielplanVerz, QStringLiteral("Spielplan")), spiele);
}

// The test class has Q_OBJECT in a source file and not in a header, so the output of moc has to be
// included at the end, after the class is complete.
ZELTRA_TEST_MAIN(TestBackupWindow)
#include "tst_backup_window.moc"
