// Page 4 of the match report hands its text to the word processor: "SPIELBERICHT.RTF" in TempVerz,
// read back by an independent tokenizer, started through an injected launcher with an argument
// list; a missing program is reported and writes nothing; an empty setting opens the desktop's
// default program; closing the window removes the file.
#include "core/globals.h"
#include "matchreports/report/report_window.h"
#include "matchreports/report/text_page.h"
#include "platform/sys/word_processor.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/rtf_reader.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextEdit>

using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// A look copy, written only when ZELTRA_GRAB_DIR names a folder.
void ablegen(const QByteArray& daten, const QString& name) {
    // Returns an empty string when the variable is unset, which makes the copy optional. The
    // folder must exist, because QFile does not create folders; a failed QVERIFY records the
    // failure and leaves just this helper.
    const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR");
    if (dir.isEmpty()) return;
    QFile f(QDir(dir).filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

// Braces and backslashes are syntax in RTF and "\par" is a control word, so they must be escaped
// to survive as text. The umlaut, the euro sign and the emoji test the encoding, the last one
// being a surrogate pair in QString. The line break should come back as two paragraphs.
const QString kText = QStringLiteral("Er rief \"Tor!\" {x} \\par 'a' – ü € 😀\nZweite Zeile");

// Puts an executable file where the setting points. A file written through QFile is not executable
// by itself, hence the added owner right. The script is not run, since the launcher of the tests
// merely records the call.
void script(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// The names of the files in TempVerz that match the report's file without regard to case.
QStringList rtfDateien() {
    // Each pattern is matched with regard to case, so a file is listed once and under its real
    // spelling. That lets a test require exactly "SPIELBERICHT.RTF" and also notice a second file
    // in small letters.
    return QDir(TempVerz).entryList({QStringLiteral("*.rtf")}, QDir::Files | QDir::CaseSensitive) +
           QDir(TempVerz).entryList({QStringLiteral("*.RTF")}, QDir::Files | QDir::CaseSensitive);
}

} // namespace

// Each test gets a new program folder, a small league and a launcher that records instead of
// starting a program. The tests then work through the real window and its buttons.
class TestReportHandOff : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> m_folder;
    // Program and argument list of each start, in the order of the calls.
    QList<QPair<QString, QStringList>> m_starts;
    int m_plan = 0;

    // Opens the report window on the match of the fixture and goes on to the text page. The
    // globals choose the match and are set before the window is built. The caller owns the window,
    // and its pages live as long as it does.
    std::unique_ptr<TBerichtStart1> oeffnen() {
        BerichtDirekt = true;
        BerichtPlanID = m_plan;
        BerichtSpielNr = 1;
        auto w = std::make_unique<TBerichtStart1>();
        testsupport::showWindow(w.get());
        testsupport::click(w->btnWeiteres);
        return w;
    }

private slots:
    void init() {
        prompts().reset();
        m_folder = std::make_unique<TempProgramFolder>();
        testsupport::LeagueBuilder b(QStringList{"TuS Alt", "SV Berg", "FC Dorf", "VfL Eck"});
        b.result(1, 1, 2, "2:1");
        m_plan = b.build();
        const QList<int> stamm = b.masterNumbers();
        const int adler = testsupport::registerPlayer(m_plan, 1, stamm[0], "Adler", "Jan");
        // One player row gives the complete report a line-up entry; the first test looks for it as
        // "Adler, J.".
        testsupport::appendRow(SpielplanVerz, QStringLiteral("Bericht"),
                               {{"PlanID", m_plan},
                                {"SpielNr", 1},
                                {"BerichtLfdNr", 1},
                                {"SpielerNr", adler},
                                {"VereinStamm", stamm[0]},
                                {"VereinStaff", 1},
                                {"Eingesetzt", true}});
        testsupport::loadLeague(m_plan);
        m_starts.clear();
        // Returning true tells the caller that the start worked. The lambda keeps a pointer to
        // this object, so cleanup() takes it out again.
        sys::setLauncher([this](const QString& p, const QStringList& a) {
            m_starts.append({p, a});
            return true;
        });
    }
    void cleanup() {
        // Runs after a failed test as well, so the recording launcher does not stay installed
        // beyond its test.
        sys::setLauncher({});
        m_folder.reset();
    }

    void textReachesTheWordProcessorIntact() {
        StandardTextverarbeitung = m_folder->path() + QStringLiteral("Textprogramm");
        script(StandardTextverarbeitung);
        auto w = oeffnen();
        TBerichtText* s4 = w->seite4;
        s4->RE->setPlainText(kText);
        testsupport::click(s4->btnTextModul);
        // No prompt may appear: the program exists and the page has been filled without asking.
        QCOMPARE(prompts().count(), 0);
        QCOMPARE(rtfDateien(), QStringList{QStringLiteral("SPIELBERICHT.RTF")});
        const QString datei = TempVerz + QStringLiteral("SPIELBERICHT.RTF");
        QCOMPARE(m_starts.size(), 1);
        QCOMPARE(m_starts[0].first, StandardTextverarbeitung);
        // The file path is one separate argument and not part of a command line, so blanks in it
        // need no quoting.
        QCOMPARE(m_starts[0].second, QStringList{datei});
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        ablegen(text, QStringLiteral("SPIELBERICHT_TEXT.RTF"));
        const testsupport::RtfContent back = testsupport::readRtf(text);
        QVERIFY2(back.wellFormed, qPrintable(back.error));
        // Comparing whole paragraphs catches both a lost character and a control word that was
        // taken as formatting.
        QCOMPARE(back.paragraphs(), kText.split(QLatin1Char('\n')));

        // The complete report keeps its heading's colour, size and weight.
        prompts().expect(QStringLiteral("Soll der gespeicherte Text überschrieben werden"), ui::Yes);
        // The page still holds kText, so building the complete report asks before it replaces the
        // text; the expected answer is Yes.
        testsupport::click(s4->btnBerichtAusgabe);
        testsupport::click(s4->btnTextModul);
        QCOMPARE(m_starts.size(), 2);
        // The file is opened again after the second hand-off, so the new content is read from its
        // start.
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        ablegen(rtf, QStringLiteral("SPIELBERICHT.RTF"));
        const testsupport::RtfContent bericht = testsupport::readRtf(rtf);
        const testsupport::RtfRun* kopf = bericht.runOf(QStringLiteral("Spielbericht"));
        QVERIFY(kopf);
        QVERIFY(kopf->bold);
        QCOMPARE(kopf->size, 10.0);
        QCOMPARE(kopf->colour, QColor(0, 0, 255));
        const testsupport::RtfRun* zeile = bericht.runOf(QStringLiteral("Adler, J."));
        QVERIFY(zeile);
        QVERIFY(!zeile->bold);
        // The heading is bold, blue and size 10, the player line plain and size 8. Checking both
        // shows that the formatting changes within the document and is not set once for the whole.
        QCOMPARE(zeile->size, 8.0);

        // Closing the window removes the file.
        testsupport::click(w->btnEnde);
        QVERIFY(rtfDateien().isEmpty());
    }

    void missingProgramWritesNothing() {
        // A path inside the fresh folder at which no file was created, so the lookup of the
        // program must fail.
        StandardTextverarbeitung = m_folder->path() + QStringLiteral("gibt es nicht");
        auto w = oeffnen();
        w->seite4->RE->setPlainText(kText);
        prompts().expect(QStringLiteral("Die eingestellte Textverarbeitung wurde nicht gefunden!\n\n"
                                        "Konfigurieren Sie die Textverarbeitung neu !!!"),
                         ui::Ok);
        testsupport::click(w->seite4->btnTextModul);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(prompts().last().caption, QStringLiteral("Textverarbeitung nicht gefunden"));
        // Neither a start nor a file: the program has to be checked before the text is written.
        QVERIFY(m_starts.isEmpty());
        QVERIFY(rtfDateien().isEmpty());
    }

    void emptySettingOpensTheDesktopsProgram() {
        StandardTextverarbeitung.clear();
        auto w = oeffnen();
        w->seite4->RE->setPlainText(kText);
        // Depends on the machine the test runs on. Without an opener the user is told that nothing
        // is set up; with one, it is started with the same file argument as a configured program.
        const QString opener = sys::desktopOpener();
        if (opener.isEmpty()) {
            prompts().expect(QStringLiteral("Es ist keine Textverarbeitung eingestellt"), ui::Ok);
            testsupport::click(w->seite4->btnTextModul);
            QVERIFY(prompts().allAnswered());
            QVERIFY(m_starts.isEmpty());
        } else {
            testsupport::click(w->seite4->btnTextModul);
            QCOMPARE(m_starts.size(), 1);
            QCOMPARE(m_starts[0].first, opener);
            QCOMPARE(m_starts[0].second, QStringList{TempVerz + QStringLiteral("SPIELBERICHT.RTF")});
        }
    }
};

ZELTRA_TEST_MAIN(TestReportHandOff)
#include "tst_report_handoff.moc"
