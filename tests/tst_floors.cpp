// The floors of the tree: platform <- core <- the subsystems <- shell. A source file includes only
// its own folder's headers and those of the floors below it; the platform's parts have an order
// of their own, and the subsystems never include each other.
#include "tests/support/test_main.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// The floor of a folder path below the root ("results/views/x.cpp" -> results); -1 for a folder
// outside the floors (tests, bench, tools).
struct Floor {
    // Two files with the same name here share a folder and may include each other whatever the
    // rank.
    QString name;
    int rank = -1;
};

// Only the first folder counts, or the first two under platform: "results/views/x.cpp" gives
// results with 20, "platform/db/sql.h" gives platform/db with 2.
Floor floorOf(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    // A bare file name has no folder to rank, so an include such as "b.h" stays outside the rule.
    if (parts.size() < 2) return {};
    const QString top = parts.at(0);
    if (top == QLatin1String("platform") && parts.size() >= 3) {
        // Equal numbers keep parts apart in both directions: db and net share 2, widgets and
        // report share 4. A file directly in platform has only two path parts, skips this table
        // and ends without a rank.
        static const QHash<QString, int> platformRanks{{"text", 0}, {"sys", 1},     {"db", 2},    {"net", 2},
                                                       {"ui", 3},   {"widgets", 4}, {"report", 4}};
        const QString part = parts.at(1);
        if (!platformRanks.contains(part)) return {};
        return {QStringLiteral("platform/") + part, platformRanks.value(part)};
    }
    // The lowest number here lies above the highest platform rank, so core may use every platform
    // part and none of them may use core. The subsystems share 20, which forbids includes between
    // them.
    static const QHash<QString, int> ranks{{"core", 10},         {"schedule", 20}, {"results", 20},
                                           {"matchreports", 20}, {"cup", 20},      {"publishing", 20},
                                           {"updater", 20},      {"shell", 30}};
    if (!ranks.contains(top)) return {};
    return {top, ranks.value(top)};
}

// Whether a file in `from` may include the header `header` (both relative to the root).
bool allowed(const QString& from, const QString& header) {
    const Floor a = floorOf(from), b = floorOf(header);
    // A header that cannot be placed is let through, so the rule judges only pairs in which both
    // sides have a rank.
    if (a.rank < 0 || b.rank < 0) return true;
    // The comparison is strict: from results to schedule it is 20 < 20, which is false, and the
    // names differ, so the include is refused.
    return a.name == b.name || b.rank < a.rank;
}

} // namespace

// First checks the rule itself on made-up pairs of paths, then applies it to the includes of the
// real source tree.
class TestFloors : public QObject {
    Q_OBJECT
private slots:
    void rule_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("ok");
        // The subfolders differ, but both paths reduce to results.
        QTest::newRow("own folder") << "results/views/a.cpp"
                                    << "results/entry/b.h" << true;
        QTest::newRow("down to core") << "cup/results/a.cpp"
                                      << "core/globals.h" << true;
        QTest::newRow("down to platform") << "core/init.cpp"
                                          << "platform/db/sql.h" << true;
        QTest::newRow("sideways") << "results/entry/a.cpp"
                                  << "schedule/exchange/b.h" << false;
        QTest::newRow("up to a subsystem") << "core/init.cpp"
                                           << "schedule/editor/x.h" << false;
        QTest::newRow("up to the shell") << "publishing/a.cpp"
                                         << "shell/main_window.h" << false;
        QTest::newRow("platform up to core") << "platform/ui/a.cpp"
                                             << "core/globals.h" << false;
        QTest::newRow("platform part down") << "platform/report/a.cpp"
                                            << "platform/db/sql.h" << true;
        QTest::newRow("platform part up") << "platform/db/a.cpp"
                                          << "platform/ui/window.h" << false;
        QTest::newRow("platform parts sideways") << "platform/widgets/a.cpp"
                                                 << "platform/report/b.h" << false;
        QTest::newRow("shell on top") << "shell/a.cpp"
                                      << "cup/results/b.h" << true;
    }
    void rule() {
        QFETCH(QString, from);
        QFETCH(QString, header);
        QFETCH(bool, ok);
        QCOMPARE(allowed(from, header), ok);
    }

    void includesPointDown() {
        const QString root = qEnvironmentVariable("ZELTRA_SOURCE_DIR");
        QVERIFY2(!root.isEmpty(), "ZELTRA_SOURCE_DIR is not set");
        // Only includes in quotes match; those in angle brackets name outside libraries.
        // MultilineOption lets ^ match at each line start, and a line commented out with slashes
        // does not match.
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                                QRegularExpression::MultilineOption);
        // Breaches are collected over the whole run, so one failure lists them all.
        QStringList wrong;
        int files = 0;
        // A new top folder has to be entered here as well as in floorOf: without this entry its
        // files are not read, without a rank they are not judged.
        for (const char* top : {"platform", "core", "schedule", "results", "matchreports", "cup",
                                "publishing", "updater", "shell"}) {
            QDirIterator it(root + QLatin1Char('/') + QLatin1String(top),
                            {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                // Cuts off the root and the slash after it, since floorOf expects the top folder
                // first.
                const QString rel = path.mid(root.size() + 1);
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadOnly));
                ++files;
                auto m = include.globalMatch(QString::fromUtf8(f.readAll()));
                while (m.hasNext()) {
                    const QString header = m.next().captured(1);
                    if (!allowed(rel, header)) wrong << rel + QStringLiteral(" -> ") + header;
                }
            }
        }
        // A wrong root would yield no files and thus no breaches; the minimum keeps such an empty
        // run from passing.
        QVERIFY(files > 100);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

ZELTRA_TEST_MAIN(TestFloors)
#include "tst_floors.moc"
