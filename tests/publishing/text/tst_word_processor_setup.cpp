// Finding word processors over a fake file tree, and the setup window: the search's hits in the
// grid, choosing, browsing, the desktop's default program, the test start with "ETEST.RTF", saving
// and the question when closing without a stored program; the shipped "ETEST.RTF" itself.
#include "core/globals.h"
#include "core/settings/settings.h"
#include "platform/sys/word_processor.h"
#include "platform/widgets/grid.h"
#include "publishing/text/word_processor_search.h"
#include "publishing/text/word_processor_window.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/rtf_reader.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace textmodul;
using testsupport::click;
using testsupport::prompts;

namespace {

void programm(const QString& path, bool ausfuehrbar = true) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    if (ausfuehrbar)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

} // namespace

class TestWordProcessorSetup : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TempProgramFolder> m_folder;
    QList<QPair<QString, QStringList>> m_starts;
private slots:
    void init() {
        m_folder = std::make_unique<testsupport::TempProgramFolder>();
        m_starts.clear();
        sys::setLauncher([this](const QString& p, const QStringList& a) {
            m_starts.append({p, a});
            return true;
        });
    }
    void cleanup() {
        sys::setLauncher({});
        m_folder.reset();
    }

    void discoveryOverAFakeTree() {
        QTemporaryDir t;
        const QString w = t.path();
        programm(w + "/usr/lib/libreoffice/program/soffice");
        QVERIFY(QDir().mkpath(w + "/usr/bin"));
        QVERIFY(QFile::link(w + "/usr/lib/libreoffice/program/soffice", w + "/usr/bin/soffice"));
        programm(w + "/usr/bin/lowriter");
        programm(w + "/usr/bin/abiword", false); // not executable
        programm(w + "/opt/libreoffice7.6/program/soffice");
        programm(w + "/var/lib/flatpak/exports/bin/org.libreoffice.LibreOffice");
        programm(w + "/home/anna/.local/share/flatpak/exports/bin/org.kde.calligrawords");
        programm(w + "/snap/bin/libreoffice");
        programm(w + "/usr/bin/winword"); // not a name we look for
        programm(w + "/home/anna/bin/abiword");

        const QStringList ordner = Suchordner(w, "/home/anna", {"/home/anna/bin", "/usr/bin", "relativ"});
        QCOMPARE(ordner.first(), w + "/home/anna/bin");
        QVERIFY(ordner.contains(w + "/opt/libreoffice7.6/program"));
        QCOMPARE(ordner.count(w + "/usr/bin"), 1);

        QStringList pfade;
        for (const Fund& f : Textverarbeitungen(ordner))
            pfade << f.pfad();
        // The link and its target are one program, listed under the first name found.
        QCOMPARE(pfade, QStringList({w + "/home/anna/bin/abiword", w + "/usr/bin/soffice", w + "/usr/bin/lowriter",
                                     w + "/opt/libreoffice7.6/program/soffice",
                                     w + "/var/lib/flatpak/exports/bin/org.libreoffice.LibreOffice",
                                     w + "/home/anna/.local/share/flatpak/exports/bin/org.kde.calligrawords",
                                     w + "/snap/bin/libreoffice"}));
        const Fund f = Textverarbeitungen(ordner).value(1);
        QCOMPARE(f.Pfad, w + "/usr/bin/");
        QCOMPARE(f.Datei, QStringLiteral("soffice"));
    }

    void searchRunsInTheBackground() {
        QTemporaryDir t;
        programm(t.path() + "/a/soffice");
        TextverarbeitungSuche s({t.path() + "/a", t.path() + "/b"});
        QList<Fund> erhalten;
        int signale = 0;
        connect(&s, &TextverarbeitungSuche::fertig, this, [&](const QList<Fund>& f) {
            erhalten = f;
            ++signale;
        });
        s.start();
        // The hits arrive as an event of this thread, never inside start().
        QCOMPARE(signale, 0);
        QTRY_COMPARE(signale, 1);
        QCOMPARE(erhalten.size(), 1);
        QVERIFY(!s.laeuft());
    }

    void windowFillsTheGridAndSaves() {
        QTemporaryDir t;
        programm(t.path() + "/eins/soffice");
        programm(t.path() + "/zwei/abiword");
        StandardTextverarbeitung.clear();
        TTextEinstell w(nullptr, {t.path() + "/eins", t.path() + "/zwei"});
        QCOMPARE(w.windowTitle(), QStringLiteral("Textverarbeitung konfigurieren"));
        QCOMPARE(w.Label1->text(), QStringLiteral("keine"));
        QVERIFY(!w.btnEinstelltest->isEnabled());
        // The panel stands from the show on; the hits arrive as an event, which a fast search can
        // deliver within the first round of events, so it is looked at before any.
        w.show();
        QVERIFY(w.Panel2->isVisible());
        testsupport::showWindow(&w);
        QTRY_VERIFY(!w.sucheLaeuft());
        QVERIFY(!w.Panel2->isVisible());
        QCOMPARE(w.G->rowCount(), 3);
        QCOMPARE(w.G->cell(0, 1), t.path() + "/eins/");
        QCOMPARE(w.G->cell(1, 1), QStringLiteral("soffice"));
        // The first hit is chosen as soon as the search ends.
        QCOMPARE(w.Label1->text(), t.path() + "/eins/soffice");
        QVERIFY(w.btnEinstelltest->isEnabled());
        testsupport::clickCell(w.G, w.G->indexOf(0, 2));
        QCOMPARE(w.Label1->text(), t.path() + "/zwei/abiword");

        // Test start: the program with the shipped test document.
        QFile etest(ProgVerz + "ETEST.RTF");
        QVERIFY(etest.open(QIODevice::WriteOnly));
        etest.write("{\\rtf1 Test}");
        etest.close();
        click(w.btnEinstelltest);
        QCOMPARE(m_starts.size(), 1);
        QCOMPARE(m_starts[0].first, t.path() + "/zwei/abiword");
        QCOMPARE(m_starts[0].second, QStringList{ProgVerz + "ETEST.RTF"});

        // Browsing after the search leaves the test button as it is; cancelling keeps the choice.
        testsupport::chooser().answerCancel();
        click(w.btnEinstellManuell);
        QCOMPARE(w.Label1->text(), t.path() + "/zwei/abiword");
        testsupport::chooser().answerFile(t.path() + "/gibtsnicht");
        click(w.btnEinstellManuell);
        QCOMPARE(testsupport::chooser().requests().last().caption, QStringLiteral("Textverarbeitung einstellen"));
        QCOMPARE(w.Label1->text(), t.path() + "/gibtsnicht");
        QVERIFY(w.btnEinstelltest->isEnabled());
        prompts().expect(QStringLiteral("Die eingestellte Textverarbeitung wurde nicht gefunden!"), ui::Ok);
        click(w.btnEinstelltest);
        QCOMPARE(prompts().last().caption, QStringLiteral("Textverarbeitung nicht gefunden"));

        // Saved as chosen, even a missing file; closing then asks nothing.
        click(w.btnEinstellungSpeichern);
        IniLaden();
        QCOMPARE(StandardTextverarbeitung, t.path() + "/gibtsnicht");
        click(w.btnEnde);
        QVERIFY(!w.isVisible());
        QVERIFY(prompts().allAnswered());
    }

    void desktopDefault() {
        QTemporaryDir t;
        programm(t.path() + "/xdg-open");
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", t.path().toLocal8Bit());
        TTextEinstell w(nullptr, {t.path() + "/leer"});
        click(w.btnStandardanwendung);
        QCOMPARE(w.Label1->text(), t.path() + "/xdg-open");
        click(w.btnEinstellungSpeichern);
        QCOMPARE(StandardTextverarbeitung, t.path() + "/xdg-open");
        qputenv("PATH", QByteArray());
        prompts().expect(QStringLiteral("xdg-open"), ui::Ok);
        click(w.btnStandardanwendung);
        qputenv("PATH", path);
    }

    void closingWithoutAProgramAsks() {
        StandardTextverarbeitung.clear();
        QTemporaryDir t;
        TTextEinstell w(nullptr, {t.path()});
        testsupport::showWindow(&w);
        QTRY_VERIFY(!w.sucheLaeuft());
        QCOMPARE(w.G->rowCount(), 1); // no hit: the header only
        QCOMPARE(w.Label1->text(), QStringLiteral("keine"));
        prompts().expect(QStringLiteral("Es wurde kein Textverarbeitungsprogramm eingestellt."), ui::Retry);
        click(w.btnEnde);
        QVERIFY(w.isVisible());
        const ui::PromptRequest r = prompts().last();
        QCOMPARE(r.caption, QStringLiteral("Textverarbeitung konfigurieren"));
        QCOMPARE(r.icon, ui::Icon::Warning);
        QCOMPARE(r.buttons, ui::Buttons(ui::Retry | ui::Cancel));
        // Saving without a choice stores nothing.
        click(w.btnEinstellungSpeichern);
        QVERIFY(StandardTextverarbeitung.isEmpty());
        prompts().expect(QStringLiteral("Es wurde kein Textverarbeitungsprogramm eingestellt."), ui::Cancel);
        click(w.btnEnde);
        QVERIFY(!w.isVisible());
    }

    void shippedTestDocumentLinesUp() {
        // The document promises that its fixed-width rows stand in columns: they must.
        QFile f(qEnvironmentVariable("ZELTRA_SOURCE_DIR") + QStringLiteral("/resources/ETEST.RTF"));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        const testsupport::RtfContent doc = testsupport::readRtf(f.readAll());
        QVERIFY2(doc.wellFormed, qPrintable(doc.error));
        QStringList zeilen;
        for (const QString& p : doc.paragraphs())
            if (p.contains(QStringLiteral(" - ")) && p.contains(QStringLiteral(" : "))) zeilen << p;
        QCOMPARE(zeilen.size(), 2);
        QVERIFY(zeilen[0].contains(QStringLiteral("Müllerstadt")));
        QCOMPARE(doc.runOf(QStringLiteral("Müllerstadt"))->font, QStringLiteral("Courier New"));
        for (const QString& teil : {QStringLiteral(" - "), QStringLiteral(" : ")})
            QCOMPARE(zeilen[1].indexOf(teil), zeilen[0].indexOf(teil));
        QCOMPARE(zeilen[1].size(), zeilen[0].size());
    }
};

ZELTRA_TEST_MAIN(TestWordProcessorSetup)
#include "tst_word_processor_setup.moc"
