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

// A file written by a caller that checks each step itself (an archive's restored files, the side
// file of the writer below): it keeps the cause of its first failed write, which a buffered write
// shows only later, and tests can make its open and its writes fail (FileCall::Open, Write).
class OutFile : public QFile {
public:
    using QFile::QFile;
    bool open(OpenMode mode) override;
    // The errno of the first open or write that failed; 0 while none did.
    int firstError = 0;

protected:
    qint64 writeData(const char* data, qint64 size) override;
};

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

    QString m_path;
    QString m_target; // where the bytes go: the path, or the file a link there points to
    // The side file keeps the cause of its first failed write: a writer that streams into the
    // device may ignore it, so that it shows later only in the file's error state.
    OutFile m_file;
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
// What a failed write of errno `err` means and what to do ("Der Datenträger ist voll. Schaffen
// Sie Platz und versuchen Sie es erneut."), for every sentence about a failed write.
QString writeCause(int err);
// The sentence for a run that changes the files `paths` (tables, program files) and cannot note
// itself in the program's "Temp" folder before its first change: it names the files by their
// names ("Die Tabellen „A.DB“, „B.DB“ und 5 weitere"), never the record.
QString recordFailure(const QStringList& paths);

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
// syncs above, and before every open and write of an OutFile; a non-zero errno makes that call
// fail with it instead of running.
enum class FileCall { Sync, Rename, Open, Write };
void setFileFault(std::function<int(FileCall)> fault);

} // namespace text
