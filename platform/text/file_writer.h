#pragma once
// The one way the program writes a file of the user's: whole or not at all. The bytes go to a
// side file beside the target; every write, the flush and the file's error state are checked,
// and only then is the side file renamed over the target. Any failure leaves the old file as it
// was and gives a German sentence naming the file and the cause.
#include <QByteArray>
#include <QSaveFile>
#include <QString>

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
    // Flushes, checks and puts the file in place; false leaves the old file untouched.
    bool commit();
    // Drops the side file; the old file stays.
    void cancel();

    const QString& path() const { return m_path; }
    // Empty until something failed.
    const QString& error() const { return m_error; }

private:
    void fail(int err);

    QString m_path;
    QSaveFile m_file;
    QString m_error;
    bool m_done = false;
};

// Writes `bytes` as the whole file `path`; on failure `error` gets the German message.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The sentence for a file that could not be written, for a failure of errno `err` (0: unknown).
QString writeFailure(const QString& path, int err);

// Puts `from` in the place of `to` by one rename over it, so that `to` is never missing; false
// when the rename failed (both files stay).
bool replaceFile(const QString& from, const QString& to);

} // namespace text
