/*
 * Checks how a document is handed to a word processor: which program is chosen, which arguments it
 * gets and which message comes back when that fails. init puts a recording launcher in place of
 * the real one, so the tests read the program and its arguments from m_calls and nothing is
 * started. The programs are small shell scripts in temporary folders, since availability is judged
 * by what is on the disk. The last test goes back to the real launcher and lets such a script
 * report what it received. An empty string from openInWordProcessor means success.
 */
#include "platform/sys/word_processor.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// One recorded start, with the arguments still separate, so a test can tell one argument with
// spaces from several.
struct Call {
    QString program;
    QStringList arguments;
};

// Creates an executable shell script.
void script(const QString& path, const QByteArray& body) {
    // The execute bit is added to the permissions the new file already has; without it the script
    // would not count as a program.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

} // namespace

class TestWordProcessor : public QObject {
    Q_OBJECT
    QList<Call> m_calls;
    // What the recording launcher answers; startFails sets it to false, and init sets it back for
    // the next test.
    bool m_startWorks = true;
    QByteArray m_path;
private slots:
    void init() {
        m_calls.clear();
        m_startWorks = true;
        // The call is recorded before the answer is given, so a refused start also shows up in
        // m_calls.
        sys::setLauncher([this](const QString& program, const QStringList& arguments) {
            m_calls.append({program, arguments});
            return m_startWorks;
        });
        // Two tests point PATH at a temporary folder; cleanup puts this value back even when a
        // test fails halfway.
        m_path = qgetenv("PATH");
    }
    void cleanup() {
        // The recording launcher holds a pointer to this object and must not outlive it.
        sys::setLauncher({});
        qputenv("PATH", m_path);
    }

    void configuredProgram() {
        QTemporaryDir dir;
        // The space in the program's name checks that the setting is taken as one path and not
        // split into a command and arguments.
        const QString program = dir.filePath(QStringLiteral("Text Programm"));
        script(program, "exit 0\n");
        // Quotes, semicolons and a shell expansion in the name reach the program as one argument.
        const QString doc = dir.filePath(QStringLiteral("a \"b\"; $(touch x) & c.RTF"));
        QVERIFY(sys::wordProcessorAvailable(program));
        QCOMPARE(sys::openInWordProcessor(program, doc), QString());
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].program, program);
        QCOMPARE(m_calls[0].arguments, QStringList{doc});
    }

    void relativeDocumentBecomesAbsolute() {
        // A name starting with "-" must never be read as an option.
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("wp"));
        script(program, "exit 0\n");
        // The relative name is resolved against the working directory, so "-x.rtf" arrives as the
        // temporary folder's path followed by "/-x.rtf". The document itself is not created; the
        // name alone decides.
        QVERIFY(QDir::setCurrent(dir.path()));
        QCOMPARE(sys::openInWordProcessor(program, QStringLiteral("-x.rtf")), QString());
        QCOMPARE(m_calls.at(0).arguments, QStringList{dir.filePath(QStringLiteral("-x.rtf"))});
    }

    void emptySettingOpensWithTheDesktop() {
        QTemporaryDir dir;
        script(dir.filePath(QStringLiteral("xdg-open")), "exit 0\n");
        // With this folder as the whole PATH, the search can find only the script above and not
        // the desktop's own xdg-open.
        qputenv("PATH", dir.path().toLocal8Bit());
        QCOMPARE(sys::wordProcessorProgram(QString()), dir.filePath(QStringLiteral("xdg-open")));
        // A setting of blanks counts as empty.
        QCOMPARE(sys::openInWordProcessor(QStringLiteral("  "), QStringLiteral("/tmp/SPIELBERICHT.RTF")), QString());
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].program, dir.filePath(QStringLiteral("xdg-open")));
        QCOMPARE(m_calls[0].arguments, QStringList{QStringLiteral("/tmp/SPIELBERICHT.RTF")});
    }

    void missingPrograms() {
        QTemporaryDir dir;
        QVERIFY(!sys::wordProcessorAvailable(dir.filePath(QStringLiteral("soffice"))));
        QCOMPARE(sys::openInWordProcessor(dir.filePath(QStringLiteral("soffice")), QStringLiteral("/tmp/a.rtf")),
                 QStringLiteral("Die eingestellte Textverarbeitung wurde nicht gefunden!\n\n"
                                "Konfigurieren Sie die Textverarbeitung neu !!!"));
        // A folder is no program either.
        QVERIFY(!sys::wordProcessorAvailable(dir.path()));

        // The folder is empty, so the fallback to xdg-open finds nothing either, and the message
        // differs from the one for a configured program that is missing.
        qputenv("PATH", dir.path().toLocal8Bit());
        QVERIFY(!sys::wordProcessorAvailable(QString()));
        const QString msg = sys::openInWordProcessor(QString(), QStringLiteral("/tmp/a.rtf"));
        QVERIFY(msg.startsWith(QStringLiteral("Es ist keine Textverarbeitung eingestellt")));
        // Covers both attempts above: neither reached the launcher.
        QVERIFY(m_calls.isEmpty());
    }

    void startFails() {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("wp"));
        script(program, "exit 0\n");
        m_startWorks = false;
        const QString msg = sys::openInWordProcessor(program, QStringLiteral("/tmp/a.rtf"));
        // Only the first line is compared; the rest of the message may vary.
        QCOMPARE(msg.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Die Textverarbeitung \"%1\" konnte nicht gestartet werden.").arg(program));
    }

    void realStartWithoutShell() {
        // The real launcher: the program gets the file name unchanged and no shell runs it.
        sys::setLauncher({});
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("wp"));
        const QString out = dir.filePath(QStringLiteral("args.txt"));
        // The script writes the argument count and the first argument to a side file and then
        // renames it. args.txt therefore appears complete, and the wait below cannot catch it half
        // written.
        script(program, "printf '%s|%s' \"$#\" \"$1\" > \"" + out.toLocal8Bit() + ".part\" && mv \"" +
                            out.toLocal8Bit() + ".part\" \"" + out.toLocal8Bit() + "\"\n");
        const QString doc = dir.filePath(QStringLiteral("x; touch pwned $(touch pwned2).rtf"));
        QCOMPARE(sys::openInWordProcessor(program, doc), QString());
        // The program runs on its own after the call returns, so its result has to be waited for.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The leading 1 proves that the name was not split at its spaces or its semicolon.
        QCOMPARE(QString::fromLocal8Bit(f.readAll()), QStringLiteral("1|") + doc);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("pwned"))));
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("pwned2"))));
    }
};

ZELTRA_TEST_MAIN(TestWordProcessor)
#include "tst_word_processor.moc"
