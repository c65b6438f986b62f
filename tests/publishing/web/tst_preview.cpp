// The preview window and saving a page elsewhere: the page and its pictures copied into another
// folder, into the HTML folder itself, a failing copy, a cancelled dialog, the width slider and
// the browser button.
#include "core/globals.h"
#include "core/settings/settings.h"
#include "platform/text/file_names.h"
#include "publishing/web/page_build.h"
#include "publishing/web/preview_logic.h"
#include "publishing/web/preview_window.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextBrowser>

using testsupport::chooser;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// WriteOnly cuts off old content, so writing to an existing file replaces it; the folder must
// already exist. A failed QVERIFY marks the test as failed but returns from this helper alone, and
// the calling test runs on.
void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// The marker text keeps a file that can't be opened apart from an empty one and shows up readably
// in a failed comparison.
QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// HTMLVerz is read at each call, so the path follows whatever HTML folder is set at that moment.
QString html(const QString& name) {
    return QDir(HTMLVerz).filePath(name);
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT
private slots:
    // The pictures hold short plain texts instead of image data, because the tests compare bytes
    // only. Each text differs, so a picture copied under the wrong name would be noticed.
    void init() {
        m_folder.reset(new TempProgramFolder());
        IniLaden();
        QVERIFY(web::SeiteSchreiben({QStringLiteral("<p>Seite</p>")}));
        schreiben(html(QStringLiteral("up.gif")), "UP");
        schreiben(html(QStringLiteral("down.gif")), "DOWN");
        schreiben(html(QStringLiteral("Rasen.jpg")), "RASEN");
    }
    // Qt Test runs this after a failed test too. Emptying the pointer here removes the old folder
    // before init builds the next; reset(new ...) alone would build the new one first and destroy
    // the old one afterwards.
    void cleanup() { m_folder.reset(); }

    // Older arrows in the target folder are replaced; without a picture setting only the page and
    // the arrows are copied.
    void intoAnotherFolder() {
        QTemporaryDir ziel;
        schreiben(ziel.filePath(QStringLiteral("up.gif")), "ALT");
        // The returned list names the files that could not be copied, so an empty list means
        // success. The empty second argument stands for no background picture.
        QCOMPARE(web::SeiteKopieren(ziel.filePath(QStringLiteral("Tabelle.html")), QString()), QStringList());
        QCOMPARE(lesen(ziel.filePath(QStringLiteral("Tabelle.html"))), QByteArray("<p>Seite</p>\r\n"));
        QCOMPARE(lesen(ziel.filePath(QStringLiteral("up.gif"))), QByteArray("UP"));
        QCOMPARE(lesen(ziel.filePath(QStringLiteral("down.gif"))), QByteArray("DOWN"));
        QVERIFY(!QFile::exists(ziel.filePath(QStringLiteral("Rasen.jpg"))));
        // Three files are the page, up.gif and down.gif. The count catches an extra file that the
        // checks by name would miss.
        QCOMPARE(QDir(ziel.path()).entryList(QDir::Files).size(), 3);
        QCOMPARE(web::SeiteKopieren(ziel.filePath(QStringLiteral("Tabelle.html")), QStringLiteral("Rasen.jpg")),
                 QStringList());
        QCOMPARE(lesen(ziel.filePath(QStringLiteral("Rasen.jpg"))), QByteArray("RASEN"));
    }

    // Into the HTML folder itself: the pictures stay in place, nothing is deleted.
    void intoTheHtmlFolder() {
        // Source and target of each picture are the same file here. Replacing an older target, as
        // in intoAnotherFolder, would destroy the source if it were done blindly.
        QCOMPARE(web::SeiteKopieren(html(QStringLiteral("Tabelle.html")), QStringLiteral("Rasen.jpg")), QStringList());
        QCOMPARE(lesen(html(QStringLiteral("Tabelle.html"))), QByteArray("<p>Seite</p>\r\n"));
        QCOMPARE(lesen(html(QStringLiteral("up.gif"))), QByteArray("UP"));
        QCOMPARE(lesen(html(QStringLiteral("Rasen.jpg"))), QByteArray("RASEN"));
        // The page saved onto itself, in another spelling, stays.
        QCOMPARE(web::SeiteKopieren(html(QStringLiteral("abc.html")), QString()), QStringList());
        // Reading through SeitenDatei checks the source page itself, not just the path it was
        // saved to.
        QCOMPARE(lesen(web::SeitenDatei()), QByteArray("<p>Seite</p>\r\n"));
    }

    // A missing arrow is reported, the other files are copied all the same.
    void aFailingCopy() {
        QFile::remove(html(QStringLiteral("down.gif")));
        QTemporaryDir ziel;
        // The old arrow must outlive the failed copy: with no source to put in its place, "ALT" is
        // still there at the end.
        schreiben(ziel.filePath(QStringLiteral("down.gif")), "ALT");
        // QCOMPARE checks the order of the list as well: the arrow comes before the background
        // picture.
        QCOMPARE(web::SeiteKopieren(ziel.filePath(QStringLiteral("Tabelle.html")), QStringLiteral("Fehlt.jpg")),
                 (QStringList{QStringLiteral("down.gif"), QStringLiteral("Fehlt.jpg")}));
        QCOMPARE(lesen(ziel.filePath(QStringLiteral("Tabelle.html"))), QByteArray("<p>Seite</p>\r\n"));
        QCOMPARE(lesen(ziel.filePath(QStringLiteral("up.gif"))), QByteArray("UP"));
        QCOMPARE(lesen(ziel.filePath(QStringLiteral("down.gif"))), QByteArray("ALT"));
    }

    void saveButton() {
        QTemporaryDir ziel;
        HTMLBildHG = QStringLiteral("Rasen.jpg");
        HTMLSpeicherVerz = ziel.path() + QLatin1Char('/');
        // Removing one source makes exactly one copy fail, which brings up the message while the
        // page and Rasen.jpg still arrive.
        QFile::remove(html(QStringLiteral("up.gif")));
        THTMLVorschau w;
        // The answers to the file dialog and to the message are queued before the click, because
        // the click runs the whole save, dialogs included.
        chooser().answerFile(ziel.filePath(QStringLiteral("Seite.html")));
        prompts().expect(QStringLiteral("konnten nicht gespeichert werden"), ui::Ok);
        testsupport::click(w.btnSpeichern);
        const ui::FileRequest r = chooser().requests().last();
        QCOMPARE(r.caption, QStringLiteral("HTML-Datei speichern unter ..."));
        QCOMPARE(r.folder, ziel.path() + QLatin1Char('/'));
        QCOMPARE(r.defaultSuffix, QStringLiteral("HTML"));
        QCOMPARE(prompts().last().text,
                 QStringLiteral("Folgende Dateien konnten nicht gespeichert werden:\n\nup.gif\n\nPrüfen Sie, ob der gewählte "
                                "Ordner beschreibbar ist und die Dateien im Ordner \"HTML\" vorhanden sind."));
        QCOMPARE(lesen(ziel.filePath(QStringLiteral("Seite.html"))), QByteArray("<p>Seite</p>\r\n"));
        QCOMPARE(lesen(ziel.filePath(QStringLiteral("Rasen.jpg"))), QByteArray("RASEN"));
    }

    void saveButtonRemembersTheFolder() {
        QTemporaryDir ziel;
        THTMLVorschau w;
        chooser().answerFile(ziel.filePath(QStringLiteral("Seite.html")));
        testsupport::click(w.btnSpeichern);
        // The global is emptied before reloading, so the folder compared below can only come from
        // the stored settings.
        HTMLSpeicherVerz.clear();
        IniLaden();
        QCOMPARE(HTMLSpeicherVerz, ziel.path() + QLatin1Char('/'));
        // Cancelling keeps the folder and still saves the settings.
        HTMLSpeicherVerz = QStringLiteral("/anderswo/");
        // This value serves as a witness: it is set before the cancelled save and zeroed before
        // reloading, so reading 4 again proves that cancelling wrote the settings.
        HTMLZeilenHoehe = 4;
        chooser().answerCancel();
        testsupport::click(w.btnSpeichern);
        HTMLZeilenHoehe = 0;
        IniLaden();
        QCOMPARE(HTMLSpeicherVerz, QStringLiteral("/anderswo/"));
        QCOMPARE(int(HTMLZeilenHoehe), 4);
    }

    void showsThePageAndNarrowsIt() {
        // The literals are split after \xDF and \xFC because the following "e" and "d" are hex
        // digits and would otherwise be read as part of the escape.
        QVERIFY(web::SeiteSchreiben({QStringLiteral("<html><body><p>Gr\xFC\xDF" "e aus S\xFC" "d</p></body></html>")}));
        THTMLVorschau w;
        testsupport::showWindow(&w);
        QCOMPARE(w.WB->toPlainText().trimmed(), QStringLiteral("Grüße aus Süd"));
        QCOMPARE(w.TB1->maximum(), w.width());
        QCOMPARE(w.TB1->value(), w.width());
        // At the start the browser is 30 pixels narrower than the window although the slider
        // stands at the full width; once the slider moves, its value is taken as the browser's
        // width exactly.
        QCOMPARE(w.WB->width(), w.width() - 30);
        w.TB1->setValue(420);
        QCOMPARE(w.WB->width(), 420);
        QCOMPARE(w.Label1->text(), QStringLiteral("420"));
        QCOMPARE(w.TB1->minimum(), 100);
    }

    void browserButton() {
        QString geoeffnet;
        // The opener is set on the class, not on one window, so it is in place before the window
        // exists and no real browser starts.
        THTMLVorschau::setOeffner([&](const QString& p) {
            geoeffnet = p;
            return true;
        });
        THTMLVorschau w;
        testsupport::click(w.btnBrowser);
        QCOMPARE(QFileInfo(geoeffnet).canonicalFilePath(), QFileInfo(web::SeitenDatei()).canonicalFilePath());
        // An opener that returns false stands for a failed start. Setting it also replaces the
        // first lambda, which refers to the local geoeffnet.
        THTMLVorschau::setOeffner([](const QString&) { return false; });
        prompts().expect(QStringLiteral("nicht im Browser geöffnet"), ui::Ok);
        testsupport::click(w.btnBrowser);
        // Without this check the test would also pass if the window had shown no message at all.
        QVERIFY(prompts().allAnswered());
    }

private:
    std::unique_ptr<TempProgramFolder> m_folder;
};

ZELTRA_TEST_MAIN(TestPreview)
#include "tst_preview.moc"
