// Every help topic that the program's code asks for has its page in the built help bundle.
//
// The topics are read from the sources, so a window added anywhere is checked without being
// listed here: the arguments of HilfeAnzeigen(...) and help::showHelp(...), the second argument
// of setHilfeKontext(window, ...), and what a help-number function such as hilfeNr() returns.
// A topic given through a named constant is followed to the constant's value; one that cannot be
// read at all fails, so that no window slips through.
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/tools/club_removal_window.h"
#include "core/tools/clubnumbers_window.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTextBrowser>
#include <memory>

using testsupport::TempProgramFolder;

namespace {

struct Request {
    QString file; // relative to the source root
    int line = 0;
    QString call; // the call as written, for the message
};

// The source with comments and string literals blanked, line breaks kept so that offsets still
// give the right line.
QString withoutCommentsAndStrings(const QString& src) {
    QString out = src;
    enum { Code, Line, Block, Str, Chr } st = Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar n = i + 1 < out.size() ? out[i + 1] : QChar();
        switch (st) {
        case Code:
            if (c == u'/' && n == u'/') {
                st = Line;
                out[i] = u' ';
            } else if (c == u'/' && n == u'*') {
                st = Block;
                out[i] = u' ';
            } else if (c == u'"') {
                st = Str;
            } else if (c == u'\'') {
                st = Chr;
            }
            break;
        case Line:
            if (c == u'\n')
                st = Code;
            else
                out[i] = u' ';
            break;
        case Block:
            if (c == u'*' && n == u'/') {
                out[i] = out[i + 1] = u' ';
                ++i;
                st = Code;
            } else if (c != u'\n') {
                out[i] = u' ';
            }
            break;
        case Str:
        case Chr:
            if (c == u'\\') {
                out[i] = u' ';
                if (i + 1 < out.size() && out[i + 1] != u'\n')
                    out[++i] = u' ';
            } else if ((st == Str && c == u'"') || (st == Chr && c == u'\'')) {
                st = Code;
            } else if (c != u'\n') {
                out[i] = u' ';
            }
            break;
        }
    }
    return out;
}

// The text between the bracket at open and its partner; empty when unbalanced.
QString bracketed(const QString& s, qsizetype open, qsizetype* end = nullptr) {
    int depth = 0;
    for (qsizetype i = open; i < s.size(); ++i) {
        if (s[i] == u'(')
            ++depth;
        else if (s[i] == u')' && --depth == 0) {
            if (end)
                *end = i;
            return s.mid(open + 1, i - open - 1);
        }
    }
    return {};
}

// The arguments of a call, split at the commas outside brackets.
QStringList arguments(const QString& args) {
    QStringList out;
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QChar c = args[i];
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (c == u',' && depth == 0) {
            out << args.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    out << args.mid(from).trimmed();
    return out;
}

class TopicScan {
public:
    explicit TopicScan(const QString& root) : m_root(QDir(root)) {}

    void scan() {
        // Everything that goes into the program; the tests, benchmarks and build helpers do not.
        const QStringList folders{"platform", "core", "shell", "schedule", "results", "matchreports",
                                  "cup", "publishing", "updater"};
        for (const QString& f : folders) {
            if (!m_root.exists(f))
                continue;
            QDirIterator it(m_root.filePath(f), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    m_files.insert(m_root.relativeFilePath(path), withoutCommentsAndStrings(QString::fromUtf8(file.readAll())));
            }
        }
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
            scanFile(it.key(), it.value());
    }

    int fileCount() const { return int(m_files.size()); }
    // Topic -> where it is asked for.
    const QMap<int, QList<Request>>& topics() const { return m_topics; }
    // Calls whose topic could not be read.
    const QList<Request>& unreadable() const { return m_unreadable; }

private:
    static bool isHelpMachinery(const QString& file) {
        // The help viewer and the routine behind HilfeAnzeigen pass a topic on; they ask for none.
        return file.startsWith(QLatin1String("core/help/")) || file.startsWith(QLatin1String("core/shared_routines."));
    }

    static int lineOf(const QString& s, qsizetype pos) { return int(s.left(pos).count(u'\n')) + 1; }

    void scanFile(const QString& file, const QString& src) {
        // Help-number functions: int hilfeNr() const override { return 13; }
        static const QRegularExpression numberFn(
            QStringLiteral("\\b(\\w*[Hh]ilfe\\w*)\\s*\\(\\s*\\)\\s*(const)?\\s*(override|final)?\\s*\\{\\s*return\\s+([^;]+);"));
        for (auto m = numberFn.globalMatch(src); m.hasNext();) {
            const auto hit = m.next();
            collect(file, src, hit.capturedStart(), hit.captured(0).simplified(), hit.captured(4));
        }
        if (isHelpMachinery(file))
            return;
        static const QRegularExpression call(QStringLiteral("\\b(HilfeAnzeigen|showHelp|setHilfeKontext)\\s*\\("));
        for (auto m = call.globalMatch(src); m.hasNext();) {
            const auto hit = m.next();
            // A declaration or definition names a parameter, not a topic.
            const QString before = src.left(hit.capturedStart()).right(40);
            if (QRegularExpression(QStringLiteral("(\\bvoid|::)\\s*$")).match(before).hasMatch())
                continue;
            qsizetype end = 0;
            const QString args = bracketed(src, hit.capturedEnd() - 1, &end);
            QString topicArg = args;
            if (hit.captured(1) == QLatin1String("setHilfeKontext")) {
                const QStringList a = arguments(args);
                topicArg = a.size() == 2 ? a[1] : QString();
            }
            collect(file, src, hit.capturedStart(), src.mid(hit.capturedStart(), end - hit.capturedStart() + 1).simplified(),
                    topicArg);
        }
    }

    // The topic numbers of one argument: its number literals; else the numbers that a help-number
    // function it calls returns (collected where the function is defined); else the values of the
    // named constants it uses.
    void collect(const QString& file, const QString& src, qsizetype pos, const QString& call, const QString& arg) {
        const Request where{file, lineOf(src, pos), call};
        bool found = false;
        static const QRegularExpression literal(QStringLiteral("(?<![\\w.\\[])\\d+(?![\\w.\\]])"));
        for (auto m = literal.globalMatch(arg); m.hasNext();) {
            m_topics[m.next().captured(0).toInt()].append(where);
            found = true;
        }
        static const QRegularExpression helpCall(QStringLiteral("\\b\\w*[Hh]ilfe\\w*\\s*\\(\\s*\\)"));
        if (helpCall.match(arg).hasMatch())
            found = true;
        if (!found) {
            static const QRegularExpression name(QStringLiteral("\\b[A-Za-z_]\\w*\\b(?!\\s*\\()"));
            for (auto m = name.globalMatch(arg); m.hasNext();) {
                for (int v : constantValues(file, m.next().captured(0))) {
                    m_topics[v].append(where);
                    found = true;
                }
            }
        }
        if (!found)
            m_unreadable.append(where);
    }

    // Values given to a constant or variable of that name: in the file itself and its partner
    // (.h / .cpp) first, else anywhere.
    QList<int> constantValues(const QString& file, const QString& n) const {
        const QRegularExpression def(QStringLiteral("\\b%1\\s*(=|\\{)\\s*(\\d+)\\s*[;},]").arg(QRegularExpression::escape(n)));
        QString stem = file;
        stem.chop(file.endsWith(QLatin1String(".cpp")) ? 4 : 2);
        QList<int> out;
        for (const QString& f : {file, stem + QStringLiteral(".h"), stem + QStringLiteral(".cpp")}) {
            for (auto m = def.globalMatch(m_files.value(f)); m.hasNext();)
                out << m.next().captured(2).toInt();
        }
        if (!out.isEmpty())
            return out;
        for (const QString& text : m_files) {
            for (auto m = def.globalMatch(text); m.hasNext();)
                out << m.next().captured(2).toInt();
        }
        return out;
    }

    QDir m_root;
    QMap<QString, QString> m_files;
    QMap<int, QList<Request>> m_topics;
    QList<Request> m_unreadable;
};

QString built(const QString& name) {
    return qEnvironmentVariable("ZELTRA_PROGRAM_DIR") + QLatin1Char('/') + name;
}

} // namespace

class TestHelpTopics : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { HilfeEinrichten(); }

    void everyTopicTheCodeAsksForHasAPage() {
        const QString root = qEnvironmentVariable("ZELTRA_SOURCE_DIR");
        QVERIFY2(QDir(root).exists(QStringLiteral("shell")), qPrintable("source folder not found: " + root));
        TopicScan scan(root);
        scan.scan();
        // The scan itself works: it reads the main window's help and a window's context.
        QVERIFY(scan.fileCount() > 50);
        QVERIFY(scan.topics().contains(1));
        QVERIFY(scan.topics().contains(8));

        QStringList unreadable;
        for (const Request& r : scan.unreadable())
            unreadable << QStringLiteral("%1:%2: %3").arg(r.file).arg(r.line).arg(r.call);
        QVERIFY2(unreadable.isEmpty(),
                 qPrintable(QStringLiteral("help topic not readable from the source (write the number or a named "
                                           "constant):\n  ") +
                            unreadable.join(QStringLiteral("\n  "))));

        help::HelpBundle bundle;
        QVERIFY2(bundle.load(built(QStringLiteral("ZELTRA6.CHM"))), "the help bundle is built with the zeltra_help target");
        QStringList missing;
        for (auto it = scan.topics().cbegin(); it != scan.topics().cend(); ++it) {
            if (bundle.hasTopic(it.key()))
                continue;
            QStringList where;
            for (const Request& r : it.value())
                where << QStringLiteral("%1:%2").arg(r.file).arg(r.line);
            where.removeDuplicates();
            missing << QStringLiteral("topic %1 (asked for in %2): add resources/help/%1.html")
                           .arg(it.key())
                           .arg(where.join(QStringLiteral(", ")));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("help topics without a page in ZELTRA6.CHM:\n  ") +
                                               missing.join(QStringLiteral("\n  "))));
    }

    // F1 in the two maintenance windows shows their own page, not the first one.
    void f1InTheToolWindowsShowsTheirPage_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("title");
        QTest::newRow("club removal") << "TFrmVereinLoesch" << 24 << "Verein aus Staffel löschen";
        QTest::newRow("reconciliation") << "TFrmAbgleich" << 66 << "Datenzuordnungen prüfen und korrigieren";
    }
    void f1InTheToolWindowsShowsTheirPage() {
        QFETCH(QString, window);
        QFETCH(int, topic);
        QFETCH(QString, title);
        TempProgramFolder pf;
        QVERIFY(QFile::copy(built(QStringLiteral("ZELTRA6.CHM")), ProgVerz + QStringLiteral("ZELTRA6.CHM")));
        std::unique_ptr<QWidget> w;
        if (window == QLatin1String("TFrmVereinLoesch"))
            w = std::make_unique<TFrmVereinLoesch>();
        else
            w = std::make_unique<TFrmAbgleich>();
        testsupport::showWindow(w.get());
        QWidget* focus = w->focusWidget() ? w->focusWidget() : w.get();
        QTest::keyClick(focus, Qt::Key_F1);
        help::THilfeFenster* h = help::helpWindow();
        QVERIFY(h);
        QCOMPARE(h->currentTopic(), topic);
        QVERIFY(h->Anzeige->toPlainText().startsWith(title));
        h->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.reset();
        help::bundle().unload();
    }
};

ZELTRA_TEST_MAIN(TestHelpTopics)
#include "tst_help_topics.moc"
