/*
 * Stands in for the window layer's prompts, modal windows and file dialogs, so that tests run
 * without a user. A test first queues answers or sets drivers; the code under test then calls
 * ask(), run() or the chooser, which record the request and use the next answer or the driver for
 * that kind. The public methods defined here start by syncing, which drops script and records once
 * the test key has changed. A request that does not fit marks the test as failed but still gets a
 * return value.
 */
#include "tests/support/fakes.h"

#include "platform/ui/window.h"

#include <QDialog>
#include <QTest>
#include <memory>

namespace testsupport {

namespace {
QString currentTestKey() {
    const char* fn = QTest::currentTestFunction();
    const char* tag = QTest::currentDataTag();
    return QString::fromUtf8(fn ? fn : "") + QLatin1Char('/') + QString::fromUtf8(tag ? tag : "");
}

// qFail() records the failure and does not leave the calling function, so callers still have to
// supply a result.
void fail(const QString& message) {
    const QByteArray m = message.toUtf8();
    QTest::qFail(m.constData(), __FILE__, __LINE__);
}
} // namespace

// A key is at least "/", so it differs from the initial empty m_key and the first call resets too.
// What initTestCase() scripts is gone by the first test; what init() scripts is kept, as it runs
// under the test's own name.
void PerTest::sync() {
    const QString key = currentTestKey();
    if (key != m_key) {
        m_key = key;
        resetForNewTest();
    }
}

// ---- prompts --------------------------------------------------------------------------------

void ScriptedPrompt::answer(ui::Button b) {
    sync();
    m_queue.append({QString(), b, {}});
}

void ScriptedPrompt::expect(const QString& textPart, ui::Button b) {
    sync();
    m_queue.append({textPart, b, {}});
}

void ScriptedPrompt::expect(const QString& textPart, ui::Button b, std::function<void()> meanwhile) {
    sync();
    m_queue.append({textPart, b, std::move(meanwhile)});
}

QList<ui::PromptRequest> ScriptedPrompt::asked() {
    sync();
    return m_asked;
}

QStringList ScriptedPrompt::texts() {
    sync();
    QStringList out;
    for (const auto& r : m_asked)
        out << r.text;
    return out;
}

ui::PromptRequest ScriptedPrompt::last() {
    sync();
    return m_asked.isEmpty() ? ui::PromptRequest{} : m_asked.last();
}

int ScriptedPrompt::count() {
    sync();
    return int(m_asked.size());
}

bool ScriptedPrompt::allAnswered() {
    sync();
    return m_queue.isEmpty();
}

void ScriptedPrompt::reset() {
    sync();
    resetForNewTest();
}

void ScriptedPrompt::resetForNewTest() {
    m_queue.clear();
    m_asked.clear();
    m_acceptPlain = false;
}

ui::Button ScriptedPrompt::ask(const ui::PromptRequest& request) {
    sync();
    // Recorded before any check, so asked() and last() show unexpected prompts as well.
    m_asked.append(request);
    const auto order = ui::buttonsInOrder(request.buttons);
    const ui::Button fallback = request.defaultButton != ui::NoButton
                                    ? request.defaultButton
                                    : (order.isEmpty() ? ui::Ok : order.first());
    if (m_queue.isEmpty()) {
        // Reached only with an empty queue: a plain message uses up a scripted answer even when
        // such messages are accepted.
        if (m_acceptPlain && request.buttons == ui::Buttons(ui::Ok)) return ui::Ok;
        fail(QStringLiteral("Unexpected prompt \"%1\" (caption \"%2\")").arg(request.text, request.caption));
        return fallback;
    }
    // Taken off the queue before meanwhile runs, so a prompt opened from there gets the next
    // answer and is recorded after this one.
    const Answer a = m_queue.takeFirst();
    if (!a.textPart.isEmpty() && !request.text.contains(a.textPart))
        fail(QStringLiteral("Prompt \"%1\" does not contain \"%2\"").arg(request.text, a.textPart));
    if (!request.buttons.testFlag(a.button))
        fail(QStringLiteral("Prompt \"%1\" has no button %2").arg(request.text, ui::buttonText(a.button)));
    if (a.meanwhile) a.meanwhile();
    return a.button;
}

// ---- runner ---------------------------------------------------------------------------------

void RecordingRunner::onOpen(const QString& kind, Driver driver) {
    sync();
    m_drivers.insert(kind, std::move(driver));
}

QStringList RecordingRunner::opened() {
    sync();
    return m_opened;
}

void RecordingRunner::reset() {
    sync();
    resetForNewTest();
}

void RecordingRunner::resetForNewTest() {
    m_drivers.clear();
    m_opened.clear();
    m_recordedResult = QDialog::Rejected;
}

int RecordingRunner::run(const QString& kind, const ui::WindowFactory& factory, QWidget* opener) {
    sync();
    m_opened.append(kind);
    // A copy, so the driver can call onOpen() or reset() while it is running.
    const Driver driver = m_drivers.value(kind);
    if (!driver) {
        ui::reactivate(opener);
        return m_recordedResult;
    }
    std::unique_ptr<QDialog> w(factory());
    if (!w) return QDialog::Rejected;
    // setParent() without flags would turn the dialog into an embedded child; passing them with
    // Qt::Dialog keeps it a window.
    if (!w->parentWidget() && opener) w->setParent(opener->window(), w->windowFlags() | Qt::Dialog);
    int result = QDialog::Rejected;
    {
        // The registration ends with this block, before the dialog it was given is destroyed.
        ui::WindowRegistration reg(kind, w.get());
        w->show();
        QCoreApplication::processEvents();
        // show() does not block, so the driver runs right here. If it calls accept(), the dialog
        // is hidden, reject() is skipped and the result is normally 1; a dialog left open is
        // rejected, which normally gives 0.
        driver(w.get());
        if (w->isVisible()) w->reject();
        if (w->isVisible()) { // the window refused to close: the test ends it anyway
            fail(QStringLiteral("Window %1 refused to close after its driver ran").arg(kind));
            w->hide();
        }
        result = w->result();
    }
    w.reset();
    ui::reactivate(opener);
    return result;
}

// ---- chooser --------------------------------------------------------------------------------

void ScriptedChooser::answerFile(const QString& path, int filterIndex) {
    sync();
    m_queue.append({Answer::File, path, filterIndex});
}

void ScriptedChooser::answerFolder(const QString& path) {
    sync();
    m_queue.append({Answer::Folder, path, 0});
}

void ScriptedChooser::answerCancel() {
    sync();
    m_queue.append({Answer::Cancel, QString(), 0});
}

QList<ui::FileRequest> ScriptedChooser::requests() {
    sync();
    return m_requests;
}

QStringList ScriptedChooser::folderCaptions() {
    sync();
    return m_folderCaptions;
}

bool ScriptedChooser::allAnswered() {
    sync();
    return m_queue.isEmpty();
}

void ScriptedChooser::reset() {
    sync();
    resetForNewTest();
}

void ScriptedChooser::resetForNewTest() {
    m_queue.clear();
    m_requests.clear();
    m_folderCaptions.clear();
}

// Shared by open and save, so an answerFile() entry serves whichever comes next. An answer of the
// wrong kind is used up as well, and failure and cancel both return an empty choice.
ui::FileChoice ScriptedChooser::take(const ui::FileRequest& request, const char* what) {
    sync();
    m_requests.append(request);
    if (m_queue.isEmpty()) {
        fail(QStringLiteral("Unexpected %1 \"%2\"").arg(QString::fromLatin1(what), request.caption));
        return {};
    }
    const Answer a = m_queue.takeFirst();
    if (a.kind == Answer::Cancel) return {};
    if (a.kind != Answer::File) {
        fail(QStringLiteral("%1 \"%2\" was answered with a folder")
                 .arg(QString::fromLatin1(what), request.caption));
        return {};
    }
    // The scripted path is reported as the current file before it is returned; a cancel does not
    // get this far.
    if (request.onCurrentChanged) request.onCurrentChanged(a.path);
    return {a.path, a.filterIndex};
}

ui::FileChoice ScriptedChooser::openFile(const ui::FileRequest& request) {
    return take(request, "open-file dialog");
}

ui::FileChoice ScriptedChooser::saveFile(const ui::FileRequest& request) {
    return take(request, "save-file dialog");
}

QString ScriptedChooser::chooseFolder(const QString& caption, const QString&) {
    sync();
    m_folderCaptions.append(caption);
    if (m_queue.isEmpty()) {
        fail(QStringLiteral("Unexpected folder dialog \"%1\"").arg(caption));
        return {};
    }
    // Folder and file dialogs draw on the same queue, so answers have to be scripted in the order
    // the dialogs open.
    const Answer a = m_queue.takeFirst();
    if (a.kind == Answer::Cancel) return {};
    if (a.kind != Answer::Folder) {
        fail(QStringLiteral("Folder dialog \"%1\" was answered with a file").arg(caption));
        return {};
    }
    return a.path;
}

// ---------------------------------------------------------------------------------------------

ScriptedPrompt& prompts() {
    static ScriptedPrompt p;
    return p;
}

RecordingRunner& runner() {
    static RecordingRunner r;
    return r;
}

ScriptedChooser& chooser() {
    static ScriptedChooser c;
    return c;
}

// The services get pointers to function-local statics, which are created on first use and live
// until the program ends.
void installFakes() {
    ui::setPromptService(&prompts());
    ui::setModalRunner(&runner());
    ui::setFileChooser(&chooser());
}

} // namespace testsupport
