// The start command's installation: the program files land in the program folder, the user's
// application menu gets an entry that starts the installed program with its icon, and the data
// folders below the program folder are left as they are.
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The keys of the "[Desktop Entry]" group, values unescaped as the format's string type says.
QHash<QString, QString> readEntry(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QHash<QString, QString> keys;
    bool inGroup = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (!inGroup || eq < 0) continue;
        QString v;
        const QString s = line.mid(eq + 1);
        for (int i = 0; i < s.size(); ++i) {
            if (s[i] != QLatin1Char('\\') || i + 1 == s.size()) {
                v += s[i];
                continue;
            }
            const QChar n = s[++i];
            v += n == u's' ? QChar(u' ') : n == u'n' ? QChar(u'\n') : n == u't' ? QChar(u'\t') : n;
        }
        keys.insert(line.left(eq).trimmed(), v);
    }
    return keys;
}

// The program an Exec value starts: its first argument, unquoted as the format's quoting rule says;
// empty when the value breaks the rule (a reserved character left bare, a field code).
QString execProgram(const QString& exec) {
    QString arg;
    bool quoted = false;
    const QString reserved = QStringLiteral("\"`$\\");
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == QLatin1Char('%')) {
            if (i + 1 == exec.size() || exec[i + 1] != QLatin1Char('%')) return {};
            arg += c;
            ++i;
        } else if (quoted && c == QLatin1Char('\\')) {
            if (i + 1 == exec.size() || !reserved.contains(exec[i + 1])) return {};
            arg += exec[++i];
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (quoted && reserved.contains(c)) {
            return {};
        } else if (c == QLatin1Char(' ') && !quoted) {
            break;
        } else {
            arg += c;
        }
    }
    return quoted ? QString() : arg;
}

} // namespace

class TestDesktopEntry : public QObject {
    Q_OBJECT
private slots:
    void installGivesAMenuEntryThatStartsTheProgram_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("entryName");
        QTest::newRow("plain folder") << QStringLiteral("ZELTRA6") << QStringLiteral("zeltra6.desktop");
        // Characters the entry's quoting must carry through.
        QTest::newRow("folder with blank, dollar and quote")
            << QStringLiteral("Verein $Süd \"100%\"") << QString();
    }

    void installGivesAMenuEntryThatStartsTheProgram() {
        QFETCH(QString, folder);
        QFETCH(QString, entryName);
        const QString source = qEnvironmentVariable("ZELTRA_SOURCE_DIR");
        const QString program = qEnvironmentVariable("ZELTRA_PROGRAM_DIR");
        QVERIFY2(!source.isEmpty() && !program.isEmpty(), "run through ctest");
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString target = home.path() + QLatin1Char('/') + folder;
        // The user's data below the program folder, from an earlier start.
        QVERIFY(QDir().mkpath(target + QStringLiteral("/Spielplan")));
        {
            QFile data(target + QStringLiteral("/Spielplan/Spielplan.DB"));
            QVERIFY(data.open(QIODevice::WriteOnly));
            data.write("Daten des Anwenders");
        }

        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/share"));
        env.insert(QStringLiteral("BUILD_DIR"), QFileInfo(program).absolutePath());
        install.setProcessEnvironment(env);
        install.start(source + QStringLiteral("/scripts/install"), {target});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAllStandardError().constData());

        const QDir apps(home.path() + QStringLiteral("/share/applications"));
        const QStringList entries = apps.entryList({QStringLiteral("*.desktop")}, QDir::Files);
        QCOMPARE(entries.size(), 1);
        if (!entryName.isEmpty()) QCOMPARE(entries.first(), entryName);
        const QHash<QString, QString> e = readEntry(apps.filePath(entries.first()));
        QCOMPARE(e.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(e.value(QStringLiteral("Name")), folder == QLatin1String("ZELTRA6")
                                                      ? QStringLiteral("ZELTRA 6")
                                                      : QStringLiteral("ZELTRA 6 (%1)").arg(target));
        QCOMPARE(e.value(QStringLiteral("Terminal")), QStringLiteral("false"));

        const QFileInfo exe(execProgram(e.value(QStringLiteral("Exec"))));
        QCOMPARE(exe.absoluteFilePath(), target + QStringLiteral("/ZELTRA6"));
        QVERIFY(exe.isFile() && exe.isExecutable());
        QCOMPARE(e.value(QStringLiteral("Path")), target);
        QVERIFY(QFileInfo(target + QStringLiteral("/ZT6_Update2")).isExecutable());
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/ZELTRA6.CHM")));

        // The icon is a picture of its own, not an empty square.
        QCOMPARE(e.value(QStringLiteral("Icon")), target + QStringLiteral("/ZELTRA6.png"));
        const QImage icon(e.value(QStringLiteral("Icon")));
        QCOMPARE(icon.size(), QSize(256, 256));
        QVERIFY(icon.pixelColor(128, 128).alpha() == 255);
        QVERIFY(icon.pixelColor(0, 0).alpha() == 0);

        QFile data(target + QStringLiteral("/Spielplan/Spielplan.DB"));
        QVERIFY(data.open(QIODevice::ReadOnly));
        QCOMPARE(data.readAll(), QByteArray("Daten des Anwenders"));
    }
};

ZELTRA_TEST_MAIN(TestDesktopEntry)
#include "tst_desktop_entry.moc"
