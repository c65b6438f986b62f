// Every writer of a user's file under a file-size limit: the write fails part way, the old file
// stays byte for byte, and where the writer reports, the message names the file.
#include "core/backup/archive.h"
#include "core/globals.h"
#include "matchreports/graphic/jpeg_file.h"
#include "platform/net/update_list.h"
#include "platform/report/error.h"
#include "platform/report/render_model.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"
#include "platform/text/rtf_writer.h"
#include "publishing/web/page_build.h"
#include "results/views/position_chart_logic.h"
#include "schedule/exchange/exchange_plan.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Writes `path`; true when it reports success, `error` the message it gives (empty: none).
using Writer = std::function<bool(const QString& path, QString* error)>;

// The process may write no file past `bytes` while it lives; a write beyond fails with EFBIG
// instead of killing the process.
class SizeLimit {
public:
    explicit SizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit l{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~SizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

QImage noise() {
    QImage img(160, 160, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, QRandomGenerator::global()->generate());
    return img;
}

QByteArray randomBytes(int n) {
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(QRandomGenerator::global()->generate());
    return b;
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestWholeFiles : public QObject {
    Q_OBJECT
private slots:
    void cutShortLeavesTheOldFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<bool>("reports");
        const QByteArray big(40000, 'x');
        QTest::newRow("file writer") << "a.bin" << Writer([big](const QString& p, QString* e) {
            return text::writeFile(p, big, e);
        }) << true;
        QTest::newRow("rtf") << "Text.rtf" << Writer([big](const QString& p, QString* e) {
            return text::saveRtf(big, p, e);
        }) << true;
        QTest::newRow("update list") << "Update.CSV" << Writer([](const QString& p, QString* e) {
            QList<QStringList> rows;
            for (int i = 0; i < 2000; ++i)
                rows << QStringList{QStringLiteral("Datei%1").arg(i), QStringLiteral("C:\\ZELTRA6\\X"),
                                    QStringLiteral("1000")};
            return net::writeTabList(p, rows, e);
        }) << true;
        QTest::newRow("pdf") << "Liste.pdf" << Writer([](const QString& p, QString* e) {
            try {
                report::exportPdf(
                    report::Document{QStringLiteral("Liste"), QVector<report::RenderPage>(200), {}}, p);
                return true;
            } catch (const report::Error& x) {
                *e = x.message();
                return false;
            }
        }) << true;
        QTest::newRow("exchange file") << "Liga.PSE" << Writer([](const QString& p, QString* e) {
            exchange::Datei d;
            for (int i = 0; i < 2000; ++i)
                d.spiele << QStringList{QString::number(i), QStringLiteral("1"), QStringLiteral("2")};
            try {
                exchange::dateiSchreiben(p, d);
                return true;
            } catch (const std::runtime_error& x) {
                *e = QString::fromStdString(x.what());
                return false;
            }
        }) << true;
        QTest::newRow("chart picture") << "Chart.png" << Writer([](const QString& p, QString*) {
            return entwick::BildSpeichern(noise(), p, entwick::Bildformat::Png);
        }) << false;
        QTest::newRow("jpeg") << "Bericht.JPG" << Writer([](const QString& p, QString*) {
            return bericht::jpegSpeichern(noise(), p, 100);
        }) << false;
        QTest::newRow("web page") << "ABC.HTML" << Writer([](const QString&, QString*) {
            QStringList zeilen;
            for (int i = 0; i < 3000; ++i)
                zeilen << QStringLiteral("<p>Zeile %1</p>").arg(i);
            return web::SeiteSchreiben(zeilen);
        }) << false;
        QTest::newRow("backup volume") << "Sicherung.SBK" << Writer([](const QString& p, QString*) {
            const QString src = QFileInfo(p).path() + QStringLiteral("/Daten.bin");
            QFile f(src);
            if (!f.open(QIODevice::WriteOnly)) return true;
            f.write(randomBytes(60000));
            f.close();
            TBackupFile b;
            b.OnError = [](TBackupFile&, int, const QString&) {};
            return b.Backup({src}, p);
        }) << false;
    }

    void cutShortLeavesTheOldFile() {
        QFETCH(QString, name);
        QFETCH(Writer, writer);
        QFETCH(bool, reports);
        testsupport::TempProgramFolder pf(testsupport::TempProgramFolder::FoldersOnly);
        const QString path = name == QLatin1String("ABC.HTML") ? web::SeitenDatei() : pf.path() + name;
        const QByteArray old = "der alte Inhalt, der bleiben muss\n";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        QString error;
        bool ok = true;
        {
            SizeLimit limit(4096);
            ok = writer(path, &error);
        }
        QVERIFY(!ok);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
        // No side file is left beside it.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).filter(name),
                 QStringList{name});
        if (reports) QCOMPARE(error, text::writeFailure(path, EFBIG));
    }

    void messageNamesFileAndCause() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Liste.CSV"));
        QCOMPARE(
            text::writeFailure(path, EFBIG),
            QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden. Die Datei wird größer, als das "
                           "System erlaubt. Schaffen Sie Platz oder wählen Sie einen anderen Ort.\n\n"
                           "Eine vorhandene Datei dieses Namens ist unverändert.")
                .arg(path));
        // A folder without the right to write.
        if (::geteuid() == 0) QSKIP("root writes everywhere");
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QString error;
        const bool ok = text::writeFile(path, "x", &error);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!ok);
        QVERIFY2(error.contains(
                     QStringLiteral("Sie haben dort keine Schreibrechte. Prüfen Sie die Zugriffsrechte.")),
                 qPrintable(error));
    }
};

ZELTRA_TEST_MAIN(TestWholeFiles)
#include "tst_whole_files.moc"
