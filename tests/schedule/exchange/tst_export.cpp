/*
 * Drives the export window against a temporary program folder and checks what lands on disk, what
 * the window shows and which messages come up. A Fixture fills the database with plans and
 * supplies the list of mounted drives; a test then builds a TFrmExport, marks entries, queues the
 * expected messages with prompts().expect() and clicks Export. A message has to be queued before
 * the step that raises it, because it is answered inside that call. Archives are unpacked again
 * and compared with what exchange::schreiben gives for the same plan, so packing is checked apart
 * from the text format.
 */
#include "core/backup/archive.h"
#include "core/globals.h"
#include "core/shared_routines.h"
#include "platform/db/sql.h"
#include "platform/sys/volumes.h"
#include "platform/text/file_names.h"
#include "platform/widgets/list_box.h"
#include "schedule/exchange/exchange_plan.h"
#include "schedule/exchange/export_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

const QString kTitel = "Spielplan exportieren";
const QString kGespeichert = "Die Exportdatei(en) wurde(n) gespeichert.";

// A file that can't be opened reads as empty bytes, just like an empty file. Where the difference
// matters, check the folder listing or QFile::exists too.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY leaves this helper but not the calling test, which runs on although it is
// marked as failed. The file is closed on return, so the bytes are written before a window looks
// for them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Takes the list by value, so the caller's own list keeps its order. Used where a name may be in
// upper or lower case and its place in the listing is not what is being checked.
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

// Folders are listed along with files, so a stray directory fails a comparison just as a stray
// file does.
QStringList exportFiles() {
    return QDir(ImportExportVerz).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The exchange text file inside an archive, unpacked beside it.
QByteArray unpacked(const QString& archive, QString* title = nullptr, QStringList* ids = nullptr) {
    // The folder is deleted when this object goes, hence the bytes are returned and not a path.
    QTemporaryDir out;
    TBackupFile bf;
    // The ids are fetched by the same call as the title: passing ids without title leaves them
    // untouched.
    if (title) *title = bf.ReadInfo(archive, ids);
    if (!bf.Restore(archive, out.path())) return QByteArray();
    const QStringList files = QDir(out.path()).entryList(QDir::Files);
    // Exactly one file is expected. None, or more than one, gives empty bytes, which then fail the
    // comparison with the exchange text.
    return files.size() == 1 ? readAll(out.path() + "/" + files.first()) : QByteArray();
}

// Builds a plan of four clubs with a round robin and one result entered, and returns its IDNr in
// PlanID.
int plan(const QString& name, const QString& season) {
    return LeagueBuilder(4).name(name).season(season).roundRobin().result(1, 1, 2, "2:1").build();
}

struct Fixture {
    TempProgramFolder folder;
    QTemporaryDir media;
    // Both flags are read each time the drives are asked for, so a test can still set them after
    // the Fixture is built.
    bool floppyReady = true;
    bool withFloppy = false;
    // These stay 0 when the Fixture is built without plans.
    int a = 0, b = 0, cup = 0, old = 0;

    QString floppyRoot() const { return media.path() + "/floppy/"; }

    Fixture(bool plans = true) {
        QDir().mkpath(floppyRoot());
        // The function holds a pointer to this Fixture, so the Fixture must not be copied or
        // moved, and the function has to be taken back before the Fixture goes.
        sys::setMountSource([this] {
            QList<sys::MountEntry> m;
            m << sys::MountEntry{"/",   "/dev/sda1", "ext4",          QString(),
                                 false, true,        100'000'000'000, 50'000'000'000};
            // A floppy that isn't ready is still listed, but with floppyReady passed on as false
            // and -1 in place of 1'000'000.
            if (withFloppy)
                m << sys::MountEntry{floppyRoot(), "/dev/fd0",  "vfat",    QString(),
                                     true,         floppyReady, 1'474'560, floppyReady ? 1'000'000 : -1};
            return m;
        });
        // The plan of other matches never counts.
        db::execSql(
            {{SpielplanVerz, "PlanID"}},
            "INSERT INTO PlanID (Bezeichnung, PlanTyp, StaffelTyp) VALUES ('sonstige Spiele', 'F', '0')");
        // Leaves after the 'F' row is in, so noPlans meets a table that isn't empty and still has
        // to get the "no plans" message.
        if (!plans) return;
        // B is created before A, so the list order A, B, Pokal expected later can't come from the
        // order of creation.
        b = plan("Kreisliga B", "2005/2006");
        a = plan("Kreisliga A", "2005/2006");
        cup = plan("Pokal", "2005/2006");
        // Built like a league and then switched to type 'P', which makes it the cup.
        db::execSql({{SpielplanVerz, "PlanID"}},
                    "UPDATE PlanID SET PlanTyp = 'P', StaffelTyp = '0' WHERE IDNr = ?", {cup});
        // Round 1 with club 3 and round 2 with club 4; exportWritesArchives expects them back as
        // the last two lines of the cup's text, PS 1 3 and PS 2 4.
        db::execSql({{SpielplanVerz, "PSpielFrei"}},
                    "INSERT INTO PSpielFrei (PlanID, Runde, VereinStaff, VereinStamm) VALUES (?, 1, 3, 0), "
                    "(?, 2, 4, 0)",
                    {cup, cup});
        // Same name as plan a but another season: if the window mixed seasons, Kreisliga A would
        // be listed twice.
        old = plan("Kreisliga A", "2004/2005");
        AktPlanTyp = QLatin1Char('S'); // a league is loaded; the cup keeps its byes all the same
    }
    // Runs before the members are destroyed, so no call can reach the flags or the media folder of
    // a dead Fixture.
    ~Fixture() { sys::setMountSource(nullptr); }
};

// Entries read "number;name", for instance "7;Pokal", and part 1 is the name. The first match
// wins; -1 means the name isn't listed in the season now shown.
int line(const TFrmExport& w, const QString& name) {
    for (int i = 0; i < w.lstStaffel->count(); ++i)
        if (w.lstStaffel->part(i, 1) == name) return i;
    return -1;
}

// Adds the names to the marked entries one after another. An unknown name fails the test and ends
// this helper, while names before it stay marked.
void mark(TFrmExport& w, const QStringList& names) {
    for (const QString& n : names) {
        const int i = line(w, n);
        QVERIFY2(i >= 0, qPrintable(n));
        testsupport::markEntry(w.lstStaffel, i);
    }
}

// The file name comes from plan name and season: "Kreisliga A" and "2005/2006" are joined by " -
// ", the slash becomes a hyphen, spaces become underscores and letters go to upper case.
QString archiveA() {
    return ImportExportVerz + "KREISLIGA_A_-_2005-2006.PSE";
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and each data row, so messages left over from one run
    // can't answer the next.
    void init() { prompts().reset(); }
    void noPlans();
    void seasonsAndPlans();
    void exportWritesArchives();
    void endTextWithLineBreak();
    void noneMarked();
    void existingArchive_data();
    void existingArchive();
    void nothingWrittenNothingSaid();
    void floppyCopy();
    void floppyNotReady();
    void textFileFailureEndsRun();
    void archiveFailureGoesOn();
    void helpAndClose();
};

void TestExport::noPlans() {
    Fixture f(false);
    // Queued ahead of the window because its constructor already raises the message.
    prompts().expect("Es wurden noch keine Spielpläne erfasst !\n\nKein Daten-Export möglich !!", ui::Ok);
    TFrmExport w;
    QCOMPARE(prompts().last().caption, kTitel);
    QCOMPARE(prompts().last().icon, ui::Icon::Error);
    QCOMPARE(w.cmbSaison->count(), 0);
    QCOMPARE(w.lstStaffel->count(), 0);
    QVERIFY(!w.btnExport->isEnabled());
    QVERIFY(prompts().allAnswered());
}

void TestExport::seasonsAndPlans() {
    Fixture f;
    TFrmExport w;
    testsupport::showWindow(&w);
    QCOMPARE(w.windowTitle(), QString("ZELTRA 6 - Spielplan exportieren"));
    QCOMPARE(w.cmbSaison->count(), 2);
    QCOMPARE(w.cmbSaison->itemText(0), QString("2005/2006"));
    QCOMPARE(w.cmbSaison->itemText(1), QString("2004/2005"));
    QCOMPARE(w.cmbSaison->currentIndex(), 0);
    // Each entry carries the plan's number in front of its name; the number's column has width 0,
    // so the user sees the name alone.
    QCOMPARE(w.lstStaffel->items(),
             QStringList({QString::number(f.a) + ";Kreisliga A", QString::number(f.b) + ";Kreisliga B",
                          QString::number(f.cup) + ";Pokal"}));
    QCOMPARE(w.lstStaffel->sectionWidth(0), 0);
    QVERIFY(w.btnExport->isEnabled());
    QVERIFY(w.chkExportVerz->isChecked());
    QVERIFY(!w.chkDiskette->isChecked());
    QVERIFY(!w.ChkUeberschreiben->isChecked());
    QCOMPARE(w.chkExportVerz->toolTip(), "Exportverzeichnis: " + ImportExportVerz);
    QCOMPARE(w.btnExport->toolTip(), QString("Spielplan-Export starten"));
    QVERIFY(w.ListBox1->isHidden());

    // Choosing a season replaces the list: the three plans of 2005/2006 give way to the single one
    // of 2004/2005.
    testsupport::chooseEntry(w.cmbSaison, 1);
    QCOMPARE(w.lstStaffel->items(), QStringList({QString::number(f.old) + ";Kreisliga A"}));

    testsupport::click(w.btnAlleMarkieren);
    QCOMPARE(w.lstStaffel->selectedItemIndexes(), QList<int>({0}));
    testsupport::click(w.btnMarkierungLoeschen);
    QVERIFY(w.lstStaffel->selectedItemIndexes().isEmpty());
}

// The plain successful run, with a league and a cup, followed from the click to the unpacked text.
void TestExport::exportWritesArchives() {
    Fixture f;
    TFrmExport w;
    testsupport::showWindow(&w);
    mark(w, {"Kreisliga A", "Pokal"});
    prompts().expect(kGespeichert, ui::Ok);
    testsupport::click(w.btnExport);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().icon, ui::Icon::Information);
    QCOMPARE(prompts().last().caption, kTitel);
    QCOMPARE(w.Label3->text(), QString("2 von 2 Spielplänen exportiert"));
    // Marks are cleared after the run, so a second click would not export the same plans again.
    QVERIFY(w.lstStaffel->selectedItemIndexes().isEmpty());
    QCOMPARE(w.ListBox1->count(), 0);
    // Only the archives stay; the text files were packed and removed.
    QCOMPARE(exportFiles(), QStringList({"KREISLIGA_A_-_2005-2006.PSE", "POKAL_-_2005-2006.PSE"}));

    QString title;
    QStringList ids;
    const QByteArray text = unpacked(archiveA(), &title, &ids);
    // The expected text is made from the plan as it stands in the database, so this shows that the
    // archive holds the writer's output byte for byte.
    QCOMPARE(text, exchange::schreiben(exchange::planLesen(f.a)));
    QVERIFY(text.startsWith("St\tKreisliga A\t4\t6\t"));
    QCOMPARE(title, QString("Kreisliga A - 2005-2006"));
    QCOMPARE(ids.size(), 1);
    // An id line begins with the stored name of the packed text file and a TAB; what follows is
    // left open here.
    QVERIFY(ids.first().startsWith(TBackupFile::storedName(ImportExportVerz + "kreisliga_a_-_2005-2006.psx") +
                                   "\t"));

    const QByteArray cupText = unpacked(ImportExportVerz + "POKAL_-_2005-2006.PSE");
    QCOMPARE(cupText, exchange::schreiben(exchange::planLesen(f.cup)));
    QVERIFY(cupText.endsWith("PS\t1\t3\r\nPS\t2\t4\r\n"));
}

void TestExport::endTextWithLineBreak() {
    Fixture f;
    // CR, LF and TAB would each break the line or field structure. One space replaces each of
    // them: CR LF gives the two spaces after "eins", the TAB gives the one before "Ende".
    db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET EndeText = ? WHERE IDNr = ?",
                {"Zeile eins\r\nZeile zwei\tEnde", f.a});
    TFrmExport w;
    testsupport::showWindow(&w);
    mark(w, {"Kreisliga A"});
    prompts().expect(kGespeichert, ui::Ok);
    testsupport::click(w.btnExport);
    // The break stays inside its field: the header is still one line with all its fields.
    const QList<QByteArray> zeilen = unpacked(archiveA()).split('\n');
    QVERIFY(zeilen.first().startsWith("St\t"));
    // Splitting at LF leaves the CR on the line, and chopped(1) takes it off. The TAB after the
    // last field then yields one empty part more, hence Anzahl + 1.
    const QList<QByteArray> kopf = zeilen.first().chopped(1).split('\t');
    QCOMPARE(kopf.size(), exchange::st::Anzahl + 1); // every St field ends with a TAB
    QCOMPARE(kopf.at(exchange::st::EndeText), QByteArray("Zeile eins  Zeile zwei Ende"));
    QVERIFY(zeilen.at(1).startsWith("V\t"));
    int st = 0;
    for (const QByteArray& z : zeilen)
        if (z.startsWith("St\t")) ++st;
    QCOMPARE(st, 1);
}

void TestExport::noneMarked() {
    Fixture f;
    TFrmExport w;
    testsupport::showWindow(&w);
    // Even with nothing marked the counter is written, as 0 von 0, and no file is made.
    prompts().expect("Es sind keine Ligen markiert !", ui::Ok);
    testsupport::click(w.btnExport);
    QCOMPARE(prompts().last().icon, ui::Icon::Warning);
    QCOMPARE(w.Label3->text(), QString("0 von 0 Spielplänen exportiert"));
    QVERIFY(exportFiles().isEmpty());
}

void TestExport::existingArchive_data() {
    QTest::addColumn<bool>("overwriteChecked");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("declined") << false << int(ui::No) << false;
    QTest::newRow("accepted") << false << int(ui::Yes) << true;
    // The answer is a filler in this row: with the box ticked no question is queued, and the test
    // never uses the value.
    QTest::newRow("replaced without asking") << true << int(ui::NoButton) << true;
}

void TestExport::existingArchive() {
    QFETCH(bool, overwriteChecked);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    Fixture f;
    // An earlier archive under another spelling is the same file.
    const QString earlier = ImportExportVerz + "kreisliga_a_-_2005-2006.pse";
    writeFile(earlier, "earlier archive");
    TFrmExport w;
    testsupport::showWindow(&w);
    testsupport::tick(w.ChkUeberschreiben, overwriteChecked);
    mark(w, {"Kreisliga A", "Kreisliga B"});
    // The order matters: first the question, then the refusal notice if the answer was No, and the
    // closing message once both plans are through.
    if (!overwriteChecked) {
        prompts().expect("Eine Export-Datei mit dem Namen\n\n" + archiveA() +
                             "\n\nexistiert bereits!\n\n\nSoll diese Datei überschrieben werden ?",
                         ui::Button(answer));
        if (!replaced) prompts().expect("Der Spielplan wurde nicht exportiert !", ui::Ok);
    }
    // Only what was written is reported.
    prompts().expect(replaced ? kGespeichert
                              : QString("Nicht alle markierten Spielpläne wurden exportiert.\n\nGespeichert "
                                        "wurde(n):\nKREISLIGA_B_-_2005-2006.PSE"),
                     ui::Ok);
    testsupport::click(w.btnExport);
    QVERIFY(prompts().allAnswered());
    if (!overwriteChecked) {
        // No is the default button, so pressing Return out of habit doesn't replace an archive.
        const ui::PromptRequest q = prompts().asked().first();
        QCOMPARE(q.caption, kTitel);
        QCOMPARE(q.icon, ui::Icon::Question);
        QCOMPARE(q.buttons, ui::Yes | ui::No);
        QCOMPARE(q.defaultButton, ui::No);
        if (!replaced) QCOMPARE(prompts().asked().at(1).icon, ui::Icon::Warning);
    }
    // A declined plan still counts, and the next plan is exported.
    QCOMPARE(w.Label3->text(), QString("2 von 2 Spielplänen exportiert"));
    QVERIFY(QFile::exists(ImportExportVerz + "KREISLIGA_B_-_2005-2006.PSE"));
    if (replaced) {
        // Asked and accepted, the old file goes first; replaced without asking, it keeps its spelling.
        QCOMPARE(sorted(exportFiles()),
                 sorted({"KREISLIGA_B_-_2005-2006.PSE",
                         overwriteChecked ? "kreisliga_a_-_2005-2006.pse" : "KREISLIGA_A_-_2005-2006.PSE"}));
        // lookup finds the file under the spelling it has on disk, which in the ticked case is
        // still the lower-case one.
        QCOMPARE(unpacked(text::lookup(archiveA())), exchange::schreiben(exchange::planLesen(f.a)));
    } else {
        QCOMPARE(sorted(exportFiles()),
                 sorted({"KREISLIGA_B_-_2005-2006.PSE", "kreisliga_a_-_2005-2006.pse"}));
        QCOMPARE(readAll(earlier), QByteArray("earlier archive"));
    }
}

// With the sole marked plan declined there is nothing to sum up, so the closing message stays
// away; in existingArchive it appears because Kreisliga B was written.
void TestExport::nothingWrittenNothingSaid() {
    Fixture f;
    writeFile(ImportExportVerz + "KREISLIGA_A_-_2005-2006.PSE", "earlier archive");
    TFrmExport w;
    testsupport::showWindow(&w);
    mark(w, {"Kreisliga A"});
    prompts().expect("existiert bereits!", ui::No);
    prompts().expect("Der Spielplan wurde nicht exportiert !", ui::Ok);
    testsupport::click(w.btnExport);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().count(), 2); // no "gespeichert" after it
    QCOMPARE(readAll(ImportExportVerz + "KREISLIGA_A_-_2005-2006.PSE"), QByteArray("earlier archive"));
}

void TestExport::floppyCopy() {
    Fixture f;
    f.withFloppy = true;
    // The floppy already has the archive in another spelling. The copy replaces its content under
    // that old name, and no question about it is queued.
    writeFile(f.floppyRoot() + "Kreisliga_A_-_2005-2006.PSE", "older copy");
    TFrmExport w;
    testsupport::showWindow(&w);
    testsupport::tick(w.chkDiskette);
    mark(w, {"Kreisliga A"});
    prompts().expect(kGespeichert, ui::Ok);
    testsupport::click(w.btnExport);
    QVERIFY(prompts().allAnswered());
    QVERIFY(w.chkDiskette->isChecked());
    QCOMPARE(QDir(f.floppyRoot()).entryList(QDir::Files), QStringList({"Kreisliga_A_-_2005-2006.PSE"}));
    QCOMPARE(readAll(f.floppyRoot() + "Kreisliga_A_-_2005-2006.PSE"), readAll(archiveA()));
}

void TestExport::floppyNotReady() {
    Fixture f;
    f.withFloppy = true;
    f.floppyReady = false;
    TFrmExport w;
    testsupport::showWindow(&w);
    testsupport::tick(w.chkDiskette);
    mark(w, {"Kreisliga A"});
    // The export falls back to the export folder and goes on, so this notice is followed by the
    // usual success message, and the two boxes show the new target.
    prompts().expect("Es ist keine Diskette eingelegt.\n\nDie Exportdatei wird in das Exportverzeichnis  " +
                         ImportExportVerz + "  gespeichert.",
                     ui::Ok);
    prompts().expect(kGespeichert, ui::Ok);
    testsupport::click(w.btnExport);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().asked().first().icon, ui::Icon::Information);
    QCOMPARE(prompts().asked().first().caption, kTitel);
    QVERIFY(w.chkExportVerz->isChecked());
    QVERIFY(!w.chkDiskette->isChecked());
    QVERIFY(QFile::exists(archiveA()));
    QVERIFY(QDir(f.floppyRoot()).entryList(QDir::Files).isEmpty());
}

void TestExport::textFileFailureEndsRun() {
    Fixture f;
    // A file where the Import-Export folder belongs: no text file can be written there.
    QVERIFY(QDir(ImportExportVerz).removeRecursively());
    // cleanPath drops the trailing slash, so a plain file can take the folder's name.
    writeFile(QDir::cleanPath(ImportExportVerz), "no folder");
    TFrmExport w;
    testsupport::showWindow(&w);
    mark(w, {"Kreisliga A", "Kreisliga B"});
    // Called directly and not by a click, because Qt doesn't support exceptions thrown through its
    // event delivery.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, w.btnExportClick());
    // No success message, nothing packed, the window usable again.
    QCOMPARE(prompts().count(), 0);
    QVERIFY(!QFile::exists(archiveA()));
    QVERIFY(!QFile::exists(ImportExportVerz + "KREISLIGA_B_-_2005-2006.PSE"));
    QVERIFY(!w.closeBlocked());
    QVERIFY(w.btnExport->isEnabled());
    QVERIFY(w.lstStaffel->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestExport::archiveFailureGoesOn() {
    Fixture f;
    // A directory sits where the archive belongs, so opening it for writing fails while the text
    // file can still be written.
    QVERIFY(QDir().mkpath(archiveA())); // the archive cannot be written
    TFrmExport w;
    QStringList errors;
    w.BF1.OnError = [&](TBackupFile&, int, const QString& text) { errors << text; };
    testsupport::showWindow(&w);
    // Ticked so that the directory of that name doesn't raise the overwrite question.
    testsupport::tick(w.ChkUeberschreiben);
    mark(w, {"Kreisliga A", "Kreisliga B"});
    prompts().expect("Nicht alle markierten Spielpläne wurden exportiert.", ui::Ok);
    testsupport::click(w.btnExport);
    QCOMPARE(errors, QStringList({"Das Archiv kann nicht geschrieben werden."}));
    // The failure was told; only the archive written is reported.
    QCOMPARE(prompts().texts(),
             QStringList({"Nicht alle markierten Spielpläne wurden exportiert.\n\nGespeichert "
                          "wurde(n):\nKREISLIGA_B_-_2005-2006.PSE"}));
    QCOMPARE(w.Label3->text(), QString("2 von 2 Spielplänen exportiert"));
    QVERIFY(QFileInfo(archiveA()).isDir());
    QVERIFY(QFile::exists(ImportExportVerz + "KREISLIGA_B_-_2005-2006.PSE"));
    // The text file made for the failed plan must not stay behind either.
    QVERIFY(!QFile::exists(ImportExportVerz + "KREISLIGA_A_-_2005-2006.PSX"));
}

void TestExport::helpAndClose() {
    Fixture f;
    QList<int> topics;
    setHilfeHandler([&](int k) { topics << k; });
    TFrmExport w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnHilfe);
    // The handler refers to the local list topics, so it is taken back before the test ends.
    setHilfeHandler(nullptr);
    QCOMPARE(topics, QList<int>({30}));
    testsupport::click(w.btnBeenden);
    QVERIFY(!w.isVisible());
}

ZELTRA_TEST_MAIN(TestExport)
#include "tst_export.moc"
