#pragma once
// The one way the program writes a file of the user's: whole or not at all. The bytes go to a
// side file beside the target; every write, the flush, the file's error state and the sync to the
// disk are checked, and only then is the side file renamed over the target and the folder synced.
// Any failure leaves the old file as it was and gives a German sentence naming the file and the
// cause.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace text {

class FileWriter {
public:
    explicit FileWriter(const QString& path);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    bool open();
    // For writers that stream into a device (pictures, PDF); their writes are checked at commit.
    QIODevice* device() { return &m_file; }
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Flushes, syncs, checks and puts the file in place; false leaves the old file untouched.
    bool commit();
    // Drops the side file; the old file stays.
    void cancel();

    const QString& path() const { return m_path; }
    // Empty until something failed.
    const QString& error() const { return m_error; }

private:
    void fail(int err);

    // The side file, keeping the cause of its first failed write: a writer that streams into the
    // device may ignore it, so that it shows later only in the file's error state.
    class SideFile : public QFile {
    public:
        int firstError = 0;

    protected:
        qint64 writeData(const char* data, qint64 size) override;
    };

    QString m_path;
    QString m_target; // where the bytes go: the path, or the file a link there points to
    SideFile m_file;
    QString m_error;
    bool m_done = false;
};

// Writes `bytes` as the whole file `path`; on failure `error` gets the German message.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Copies the file `from` as the whole file `to` through the writer; on failure `error` gets the
// German message and `to` stays as it was.
bool copyFile(const QString& from, const QString& to, QString* error = nullptr);

// The sentence for a file that could not be written, for a failure of errno `err` (0: unknown).
QString writeFailure(const QString& path, int err);
// The sentence for a file whose new version was written whole but could not take the old one's
// place (the last rename failed).
QString replaceFailure(const QString& path);

// Puts `from` in the place of `to` by one rename over it, so that `to` is never missing; false
// with errno set when the rename failed (both files stay).
bool replaceFile(const QString& from, const QString& to);
// Writes what the system holds of the file `path` to the disk; false with errno set when the disk
// did not take it.
bool syncFile(const QString& path);
// The same for the names in `folder`, so that a rename or a new file there survives a power loss.
bool syncFolder(const QString& folder);

// Removes the side files that writers killed before their rename left in `folder` and below;
// those of a writer at work stay. Returns how many went.
int removeWriterLeftovers(const QString& folder);

// Tests: `hook` runs before every step that changes a file (a record written, a sync, a rename,
// a removal), with its number counted from 1 over the process.
void setFileStepHook(std::function<void(int step)> hook);
void fileStep();
// Tests: asked before every sync and rename of this file writer, of replaceFile() and of the
// syncs above; a non-zero errno makes that call fail with it instead of running.
enum class FileCall { Sync, Rename };
void setFileFault(std::function<int(FileCall)> fault);

} // namespace text
