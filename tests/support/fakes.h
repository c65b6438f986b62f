#pragma once
// The test doubles of the window layer, installed by ZELTRA_TEST_MAIN. Each forgets its script
// and records when the next test function (or data row) starts.
//
//   testsupport::prompts().expect("wirklich gelöscht", ui::Yes);  // next prompt, checked
//   testsupport::prompts().answer(ui::Ok);                         // next prompt, unchecked
//   QCOMPARE(testsupport::prompts().last().caption, "Staffel löschen");
//   testsupport::runner().onOpen("TDruck", [](QDialog* w) { ... });  // build, show and drive it
//   QCOMPARE(testsupport::runner().opened(), QStringList{"TDruck"}); // without onOpen: recorded only
//   testsupport::chooser().answerFile(path);
#include "platform/ui/chooser.h"
#include "platform/ui/prompt.h"
#include "platform/ui/runner.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>

namespace testsupport {

// Forgets per-test state when the current test function or data row changes.
class PerTest {
protected:
    void sync();
    virtual void resetForNewTest() = 0;
    virtual ~PerTest() = default;

private:
    QString m_key;
};

class ScriptedPrompt : public ui::PromptService, private PerTest {
public:
    // The next prompt is answered with `b`; with `textPart` it must also contain that text.
    void answer(ui::Button b);
    void expect(const QString& textPart, ui::Button b);
    // The same, and `meanwhile` runs while that prompt is open (what the user could do then).
    void expect(const QString& textPart, ui::Button b, std::function<void()> meanwhile);
    // Prompts with only an OK button are answered OK without a script (still recorded).
    void setAcceptPlainMessages(bool on) {
        sync();
        m_acceptPlain = on;
    }

    QList<ui::PromptRequest> asked();
    QStringList texts();
    ui::PromptRequest last();
    int count();
    bool allAnswered(); // every scripted answer was used
    void reset();

    ui::Button ask(const ui::PromptRequest& request) override;

private:
    void resetForNewTest() override;
    struct Answer {
        QString textPart;
        ui::Button button;
        std::function<void()> meanwhile;
    };
    QList<Answer> m_queue;
    QList<ui::PromptRequest> m_asked;
    bool m_acceptPlain = false;
};

class RecordingRunner : public ui::ModalRunner, private PerTest {
public:
    using Driver = std::function<void(QDialog*)>;
    // Windows of `kind` are built, registered, shown (not modally) and handed to `driver`;
    // afterwards they are closed through their close path (unless the driver closed them),
    // destroyed, and the opener is reactivated. Without a driver a window is only recorded.
    void onOpen(const QString& kind, Driver driver);
    // The result code returned for recorded-only windows.
    void setRecordedResult(int result) { m_recordedResult = result; }

    QStringList opened(); // kinds in the order asked for
    void reset();

    int run(const QString& kind, const ui::WindowFactory& factory, QWidget* opener) override;

private:
    void resetForNewTest() override;
    QHash<QString, Driver> m_drivers;
    QStringList m_opened;
    int m_recordedResult = 0;
};

class ScriptedChooser : public ui::FileChooser, private PerTest {
public:
    void answerFile(const QString& path, int filterIndex = 0); // next openFile or saveFile
    void answerFolder(const QString& path);                    // next chooseFolder
    void answerCancel();                                       // next request of any kind

    QList<ui::FileRequest> requests(); // file requests of this test
    QStringList folderCaptions();
    bool allAnswered();
    void reset();

    ui::FileChoice openFile(const ui::FileRequest& request) override;
    ui::FileChoice saveFile(const ui::FileRequest& request) override;
    QString chooseFolder(const QString& caption, const QString& startFolder) override;

private:
    void resetForNewTest() override;
    ui::FileChoice take(const ui::FileRequest& request, const char* what);
    struct Answer {
        enum Kind { File, Folder, Cancel } kind;
        QString path;
        int filterIndex;
    };
    QList<Answer> m_queue;
    QList<ui::FileRequest> m_requests;
    QStringList m_folderCaptions;
};

ScriptedPrompt& prompts();
RecordingRunner& runner();
ScriptedChooser& chooser();

// Installs the three fakes (ZELTRA_TEST_MAIN does it).
void installFakes();

} // namespace testsupport
