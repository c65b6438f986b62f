// The opening every template print shares: a missing template is one error box and no print; a
// present one opens under its stored spelling with the usual window.
#include "core/globals.h"
#include "core/masterdata/labels_window.h"
#include "core/masterdata/masterdata_print.h"
#include "core/print_open.h"
#include "platform/report/report.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <functional>

using testsupport::prompts;

// QTest keeps table cells as QVariant, so a column type that Qt does not know needs a metatype,
// declared at global scope before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(druck::Fehlt)
Q_DECLARE_METATYPE(std::function<void()>)

class TestPrintOpen : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this before every test row, so each row starts with a new program folder. mkpath
    // creates the report directory but puts no template in it; a test that needs one writes it
    // through vorlage().
    void init() {
        m_folder = std::make_unique<testsupport::TempProgramFolder>();
        QDir().mkpath(BerichteVerz);
        prompts().setAcceptPlainMessages(true);
    }
    // One test object serves all rows, so the folder is released here rather than in a destructor.
    void cleanup() { m_folder.reset(); }

    // A default Fehlt{} must give the standard text with the file name filled in; a filled one
    // must reach the box unchanged, both text and caption.
    void missingTemplate_data() {
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<druck::Fehlt>("fehlt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("the usual words") << "ZT6_RestProg.RPT" << druck::Fehlt{}
                                         << "Die Berichtdatei 'ZT6_RestProg.RPT' wurde nicht gefunden !"
                                         << "Berichtdatei nicht gefunden";
        QTest::newRow("a print's own words")
            << "ZT6_LSTAT.RPT"
            << druck::Fehlt{"Die Druckdatei 'ZT6_LSTAT.RPT' wurde nicht gefunden !", "FEHLER"}
            << "Die Druckdatei 'ZT6_LSTAT.RPT' wurde nicht gefunden !"
            << "FEHLER";
    }
    void missingTemplate() {
        QFETCH(QString, vorlage);
        QFETCH(druck::Fehlt, fehlt);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        report::RecordingRunner rec;
        report::Report r;
        // execute() is not called here, so the empty recorder below shows that Oeffnen itself
        // sends no request.
        QVERIFY(!druck::Oeffnen(r, vorlage, "Titel", fehlt));
        QCOMPARE(prompts().count(), 1);
        QCOMPARE(prompts().last().text, text);
        QCOMPARE(prompts().last().caption, caption);
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        QVERIFY(rec.requests.isEmpty());
    }

    // The file is stored as ZT6_RESTPROG.rpt but asked for as ZT6_RestProg.RPT, so the lookup has
    // to ignore case and pass on the name found on disk.
    void presentTemplateOpensUnderItsStoredSpelling() {
        vorlage("ZT6_RESTPROG.rpt");
        report::RecordingRunner rec;
        report::Report r;
        QVERIFY(druck::Oeffnen(r, "ZT6_RestProg.RPT", "Restprogramm"));
        r.execute();
        QCOMPARE(prompts().count(), 0);
        // QCOMPARE leaves the function on failure, so first() is never reached with an empty list.
        QCOMPARE(rec.requests.size(), 1);
        const report::Request& q = rec.requests.first();
        QCOMPARE(q.reportName, BerichteVerz + "ZT6_RESTPROG.rpt");
        QCOMPARE(q.engineFolder, CRVerz);
        QCOMPARE(q.windowTitle, QString("Restprogramm"));
        QVERIFY(q.maximized);
        QVERIFY(q.printSetupButton);
    }

    // Prints that ran without looking for their template now say it is missing and print nothing.
    void printsWithoutTheirTemplate_data() {
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<std::function<void()>>("drucken");
        // The lambda is wrapped explicitly because the cell's type must match the column's type
        // exactly.
        QTest::newRow("address labels")
            << "ZT6_Etikett.RPT" << std::function<void()>([] { etikett::Drucken(0, false, {}, false); });
        QTest::newRow("associations")
            << "ZT6_VERBAND.RPT" << std::function<void()>([] { stammdruck::Direkt(6); });
        QTest::newRow("pitches") << "ZT6_PLATZ.RPT"
                                 << std::function<void()>([] { stammdruck::PlatzDrucken(true, false); });
    }
    void printsWithoutTheirTemplate() {
        QFETCH(QString, vorlage);
        QFETCH(std::function<void()>, drucken);
        report::RecordingRunner rec;
        drucken();
        // Comparing the whole list also fails the row if a second box appears.
        QCOMPARE(prompts().texts(), QStringList{"Die Berichtdatei '" + vorlage + "' wurde nicht gefunden !"});
        QVERIFY(rec.requests.isEmpty());
    }

private:
    // The file closes when f goes out of scope, so its content is written before the caller opens
    // the report.
    void vorlage(const QString& name) {
        QFile f(BerichteVerz + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{}");
    }
    std::unique_ptr<testsupport::TempProgramFolder> m_folder;
};

ZELTRA_TEST_MAIN(TestPrintOpen)
#include "tst_print_open.moc"
