// Prompts and the modal runner: the scripted prompt, the registry of open windows, the opener's
// reactivated() after a window closes, the file chooser fake.
#include "platform/ui/ui.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/test_main.h"

#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A modal child with a single button wired to accept(), so its result tells how it ended: 1
// (Accepted) after a click on the button, 0 (Rejected) when it is closed without one.
class TChild : public ui::Window {
    Q_OBJECT
public:
    // The counter belongs to the caller and must outlive the window, since FormClose() writes
    // through the pointer. The null default allows creation without a counter, and closing then
    // counts nothing.
    explicit TChild(int* closes = nullptr) : m_closes(closes) {
        auto* l = new QVBoxLayout(this);
        btnEnde = new QPushButton(QStringLiteral("beenden"), this);
        l->addWidget(btnEnde);
        connect(btnEnde, &QPushButton::clicked, this, &TChild::accept);
    }
    QPushButton* btnEnde;

protected:
    void FormClose() override {
        if (m_closes) ++*m_closes;
    }

private:
    int* m_closes;
};

// Writes the opener's side of a modal call into one log, in order. The tests compare the whole
// list, so a missing, extra or misplaced reactivated() shows up as a mismatch.
class TOpener : public ui::Window {
    Q_OBJECT
public:
    QStringList log;
    // How many more children reactivated() may open. The post-decrement tests the old value: 1
    // opens one child and leaves 0, while 0 opens none and leaves -1, which also counts as none.
    int nestedOpens = 0;
    void openChild() {
        log << QStringLiteral("open");
        const int r = ui::runModal<TChild>(this);
        log << QStringLiteral("returned %1").arg(r);
    }

protected:
    void reactivated() override {
        log << QStringLiteral("reactivated");
        // A window opened from reactivated() must not reactivate again (no re-entry).
        if (nestedOpens-- > 0) openChild();
    }
};

} // namespace

class TestRunner : public QObject {
    Q_OBJECT
private slots:
    void promptFakeAnswersFromItsQueue();
    void promptFakeFailsOnAnUnexpectedPrompt();
    void promptFakeFailsOnAWrongText();
    void plainMessageHasTheApplicationTitle();
    void errorBoxAddsAFullStop_data();
    void errorBoxAddsAFullStop();
    void productionBoxHasGermanButtons();
    void recordedWindowReactivatesTheOpener();
    void drivenWindowIsRegisteredWhileOpen();
    void drivenWindowIsClosedThroughItsPath();
    void noReentryIntoReactivated();
    void productionRunnerRegistersAndReactivates();
    void chooserFakeAnswersAndRecords();
    void chooserFakeFailsOnAnUnexpectedDialog();
    void pipeFiltersBecomeQtFilters();
};

// Answers are used up in the order they were queued: No goes to the first prompt, whose text must
// contain the given fragment, and Retry to the second, whatever its text.
void TestRunner::promptFakeAnswersFromItsQueue() {
    auto& p = testsupport::prompts();
    p.expect(QStringLiteral("wirklich gelöscht"), ui::No);
    p.answer(ui::Retry);
    QCOMPARE(ui::ask(QStringLiteral("Soll die Staffel A wirklich gelöscht werden ?"),
                     QStringLiteral("Staffel löschen"), ui::Icon::Question, ui::Yes | ui::No, ui::No),
             ui::No);
    QCOMPARE(ui::ask(QStringLiteral("Fehler"), QStringLiteral("X"), ui::Icon::Error, ui::Retry | ui::Cancel),
             ui::Retry);
    QVERIFY(p.allAnswered());
    QCOMPARE(p.count(), 2);
    const ui::PromptRequest first = p.asked().first();
    QCOMPARE(first.caption, QStringLiteral("Staffel löschen"));
    QCOMPARE(first.icon, ui::Icon::Question);
    QCOMPARE(first.buttons, ui::Yes | ui::No);
    QCOMPARE(first.defaultButton, ui::No);
}

// The expected failure is used up by the first check that runs afterwards, and that must be the
// one inside the fake during ask(). Continue lets the test go on to check the returned button and
// the recorded text.
void TestRunner::promptFakeFailsOnAnUnexpectedPrompt() {
    // The failure is what this test checks: expect it, and the fake's answer (the default).
    QEXPECT_FAIL("", "an unexpected prompt fails the test", Continue);
    const ui::Button b = ui::ask(QStringLiteral("Unerwartet"), QStringLiteral("C"), ui::Icon::Warning,
                                 ui::Yes | ui::No, ui::No);
    QCOMPARE(b, ui::No);
    QCOMPARE(testsupport::prompts().last().text, QStringLiteral("Unerwartet"));
}

void TestRunner::promptFakeFailsOnAWrongText() {
    testsupport::prompts().expect(QStringLiteral("gespeichert"), ui::Ok);
    QEXPECT_FAIL("", "a prompt with another text fails the test", Continue);
    ui::ask(QStringLiteral("Fehler beim Speichern"), QStringLiteral("C"), ui::Icon::Error);
    // The entry counts as used even though its text did not match, so nothing is left over in the
    // queue.
    QVERIFY(testsupport::prompts().allAnswered());
}

void TestRunner::plainMessageHasTheApplicationTitle() {
    testsupport::prompts().answer(ui::Ok);
    ui::message(QStringLiteral("Markieren Sie ein Spiel!"));
    const ui::PromptRequest r = testsupport::prompts().last();
    QCOMPARE(r.caption, ui::applicationTitle());
    QCOMPARE(r.caption, QStringLiteral("ZELTRA Version 6"));
    QCOMPARE(r.icon, ui::Icon::None);
    QCOMPARE(r.buttons, ui::Buttons(ui::Ok));
    QVERIFY(r.plainMessage);
}

// A full stop is added only where the text ends without punctuation: "Tabelle gesperrt" gains one,
// "Fehler." and "Fehler !" stay as they are, and an empty text stays empty.
void TestRunner::errorBoxAddsAFullStop_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Tabelle gesperrt"
                            << "Tabelle gesperrt.";
    QTest::newRow("full stop") << "Fehler."
                               << "Fehler.";
    QTest::newRow("exclamation") << "Fehler !"
                                 << "Fehler !";
    QTest::newRow("empty") << ""
                           << "";
}

void TestRunner::errorBoxAddsAFullStop() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    testsupport::prompts().answer(ui::Ok);
    ui::errorBox(text);
    QCOMPARE(testsupport::prompts().last().text, shown);
    QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Error);
}

// Calls the real prompt object directly, so the scripted fake is not involved. ask() blocks until
// the box is answered, which is why the timer that inspects and answers it has to be started
// first.
void TestRunner::productionBoxHasGermanButtons() {
    // Drive a real QMessageBox once: exact caption, icon, buttons and default, German texts.
    ui::MessageBoxPrompt real;
    ui::PromptRequest r;
    r.text = QStringLiteral("Soll ... ?");
    r.caption = QStringLiteral("Frage");
    r.icon = ui::Icon::Question;
    r.buttons = ui::Yes | ui::No | ui::Cancel;
    r.defaultButton = ui::No;
    QStringList seen;
    QString caption, defaultText;
    bool question = false;
    QTimer t;
    // Fires every 10 ms and returns early until the message box is the active modal widget. It
    // then stops itself, so the box is read and answered once.
    connect(&t, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        t.stop();
        caption = box->windowTitle();
        question = box->icon() == QMessageBox::Question;
        for (QAbstractButton* b : box->buttons())
            seen << b->text();
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Clicks "Ja" although the default is "Nein", so an answer of Yes can only come from the
        // click and not from the default button.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Ja")) b->click();
    });
    t.start(10);
    QTimer::singleShot(10000, this, [] { // safety net against a hang
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    const ui::Button answer = real.ask(r);
    QCOMPARE(answer, ui::Yes);
    QCOMPARE(caption, QStringLiteral("Frage"));
    QVERIFY(question);
    // Sorted so that the comparison does not depend on the order in which the box lists its
    // buttons.
    seen.sort();
    QCOMPARE(seen, (QStringList{"Abbrechen", "Ja", "Nein"}));
    QCOMPARE(defaultText, QStringLiteral("Nein"));
}

// With no onOpen handler for TChild, the runner only records the kind and returns 0. The opener is
// still reactivated, and before runModal() returns.
void TestRunner::recordedWindowReactivatesTheOpener() {
    TOpener opener;
    opener.openChild();
    QCOMPARE(testsupport::runner().opened(), QStringList{"TChild"});
    QCOMPARE(opener.log, (QStringList{"open", "reactivated", "returned 0"}));
}

void TestRunner::drivenWindowIsRegisteredWhileOpen() {
    TOpener opener;
    bool sawIt = false;
    testsupport::runner().onOpen("TChild", [&](QDialog* w) {
        QCOMPARE(ui::openWindow<TChild>(), qobject_cast<TChild*>(w));
        QVERIFY(ui::openWindowKinds().contains("TChild"));
        QVERIFY(w->isVisible());
        QCOMPARE(w->parentWidget(), &opener); // centred on its opener
        // Set after the checks because a failing QCOMPARE or QVERIFY leaves only this lambda. The
        // QVERIFY(sawIt) below thus also proves that the handler ran this far.
        sawIt = true;
        testsupport::click(static_cast<TChild*>(w)->btnEnde);
    });
    opener.openChild();
    QVERIFY(sawIt);
    QCOMPARE(ui::openWindow<TChild>(), nullptr);
    QCOMPARE(opener.log, (QStringList{"open", "reactivated", "returned 1"}));
}

// The handler leaves the window open, so the runner has to close it. That must go through the
// window's own close path: FormClose() runs once and the result is Rejected.
void TestRunner::drivenWindowIsClosedThroughItsPath() {
    int closes = 0;
    testsupport::runner().onOpen("TChild", [](QDialog*) {});
    // This form takes the kind and a factory, which lets the test hand its counter to the
    // constructor. The null opener means there is no window to reactivate.
    const int r = ui::runModal(
        "TChild", [&] { return new TChild(&closes); }, nullptr);
    QCOMPARE(r, int(QDialog::Rejected));
    QCOMPARE(closes, 1);
}

// The outer child closes and reactivated() finds nestedOpens at 1, so it opens a second child.
// That one logs "open" and "returned 0" with no "reactivated" between them, then the outer call
// logs its own "returned 0".
void TestRunner::noReentryIntoReactivated() {
    TOpener opener;
    opener.nestedOpens = 1;
    opener.openChild();
    // The child opened inside reactivated() returns without a second reactivated().
    QCOMPARE(opener.log, (QStringList{"open", "reactivated", "open", "returned 0", "returned 0"}));
    QCOMPARE(testsupport::runner().opened(), (QStringList{"TChild", "TChild"}));
}

void TestRunner::productionRunnerRegistersAndReactivates() {
    ui::ExecRunner real;
    TOpener opener;
    testsupport::showWindow(&opener);
    bool registered = false;
    // Queued before run() because run() blocks: the zero timer fires inside the modal event loop,
    // when the child is already open. The click on its button is what ends that loop.
    QTimer::singleShot(0, this, [&] {
        TChild* c = ui::openWindow<TChild>();
        registered = c && c->isVisible() && c->isModal();
        if (c) c->btnEnde->click();
    });
    // A QPointer turns null when its object is destroyed, so it can show after run() that the
    // runner deleted the window the factory made.
    QPointer<QDialog> made;
    const int r = real.run(
        "TChild",
        [&] {
            made = new TChild;
            return made.data();
        },
        &opener);
    QVERIFY(registered);
    QCOMPARE(r, int(QDialog::Accepted));
    QVERIFY(made.isNull()); // destroyed
    QCOMPARE(ui::openWindow<TChild>(), nullptr);
    // There is no "open" or "returned" entry because run() is called directly and not through
    // openChild().
    QCOMPARE(opener.log, QStringList{"reactivated"});
}

// File, folder and cancel answers share one queue, so the calls below must follow its order:
// saveFile(), chooseFolder(), then openFile(), which gets the cancel.
void TestRunner::chooserFakeAnswersAndRecords() {
    auto& c = testsupport::chooser();
    c.answerFile(QStringLiteral("/tmp/bild.bmp"), 1);
    c.answerFolder(QStringLiteral("/tmp"));
    c.answerCancel();
    QStringList previews;
    ui::FileRequest r;
    r.caption = QStringLiteral("Grafik speichern");
    r.filters = {QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("JPEG (*.jpg)")};
    // The fake reports the answered path through this callback, as if the user had selected the
    // file, so preview code can be tested without a dialog.
    r.onCurrentChanged = [&](const QString& f) { previews << f; };
    const ui::FileChoice got = ui::fileChooser().saveFile(r);
    QCOMPARE(got.path, QStringLiteral("/tmp/bild.bmp"));
    QCOMPARE(got.filterIndex, 1);
    QCOMPARE(previews, QStringList{"/tmp/bild.bmp"});
    QCOMPARE(ui::fileChooser().chooseFolder(QStringLiteral("Ordner"), QString()), QStringLiteral("/tmp"));
    QVERIFY(!ui::fileChooser().openFile(r).ok());
    QVERIFY(c.allAnswered());
    // Two requests, from saveFile() and openFile(). The folder dialog is recorded separately, by
    // its caption.
    QCOMPARE(c.requests().size(), 2);
    QCOMPARE(c.folderCaptions(), QStringList{"Ordner"});
}

// With nothing queued, the fake fails the test and then behaves like a cancelled dialog, so ok()
// is false.
void TestRunner::chooserFakeFailsOnAnUnexpectedDialog() {
    QEXPECT_FAIL("", "an unexpected file dialog fails the test", Continue);
    QVERIFY(!ui::fileChooser().openFile({}).ok());
}

void TestRunner::pipeFiltersBecomeQtFilters() {
    QCOMPARE(ui::filtersFromPipes(QStringLiteral("Bitmaps (*.bmp)|*.bmp|JPEG|*.jpg;*.jpeg")),
             (QStringList{"Bitmaps (*.bmp)", "JPEG (*.jpg *.jpeg)"}));
}

ZELTRA_TEST_MAIN(TestRunner)
#include "tst_runner.moc"
