#pragma once
// The archive component: packs a list of files into one archive (".SBK" backups, ".PSE" schedule
// exchange files), optionally split into volumes, restores files from it and reads an archive's
// title and stored file list. Non-visual: every question to the user (next volume, error box,
// progress) goes through the callbacks below, so windows and tests answer them.
//
// Layout: 32-bit little-endian integers and length-prefixed Windows-1252 strings. Header (title,
// total size, file count), entries (name, MS-DOS date-time, one segment), trailer 0. A segment is
// "EC2\0", blocks of at most 16384 bytes (n > 0: one complete zlib stream, n < 0: -n raw bytes),
// end block 0. The legacy segment "ECS\0" with LZRW1/KH chunks is read, never written.
#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QIODevice;
class QFile;

enum TBackupMode { bmAll, bmIncremental };
enum TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };
using TPercentage = int; // 0..100

class TBackupFile {
public:
    // A condition that ends a Restore outright instead of going through OnError: an unreadable
    // header or a foreign segment met while an entry is skipped.
    class Error : public std::runtime_error {
    public:
        explicit Error(const QString& message, int code = 0);
        QString message() const { return m_message; }
        int code() const { return m_code; } // errTooLarge, errNoSpace or 0

    private:
        QString m_message;
        int m_code;
    };

    using TProgressEvent =
        std::function<void(TBackupFile& sender, const QString& fileName, TPercentage percent, bool& cont)>;
    using TNeedDiskEvent = std::function<void(TBackupFile& sender, quint16 diskId, bool& cont)>;
    using TRestoreFileEvent =
        std::function<void(TBackupFile& sender, QString& fileName, qint32 fa, bool& doRestore)>;
    using TBackupErrorEvent = std::function<void(TBackupFile& sender, int error, const QString& errString)>;

    // Error codes of a run.
    enum {
        errNone = 0,
        errReadFile = 1,
        errOverwrite = 2,
        errReadArchive = 3,
        errWriteArchive = 4,
        errArchiveType = 5,
        errCompression = 6,
        errTempFile = 7,
        // Restore refuses the archive outright (Error) for these: a file's data runs past the
        // size the archive states for it (or past the header's total), or the stated sizes do
        // not fit the free space of the target.
        errTooLarge = 8,
        errNoSpace = 9,
        // Restore cannot create, fill or put in place a file it unpacks (or make its folder):
        // the archive may be sound, the target does not take the data.
        errWriteFile = 10
    };
    static QString errorText(int code);
    // The German sentence a window shows for a refused archive (errTooLarge, errNoSpace); empty
    // for the other codes, whose texts stay the component's own.
    static QString refusalText(int code);
    // The text of the insert-medium request for volume `diskId`.
    static QString needDiskText(quint16 diskId);

    // What the component does when the caller left OnNeedDisk or OnError unassigned. The
    // application installs its prompt service here; without it the next volume is not offered
    // (as if the user cancelled) and an error only goes to the log.
    static std::function<bool(const QString& text)> DefaultNeedDiskPrompt; // true = OK
    static std::function<void(const QString& text)> DefaultErrorBox;
    // The free bytes of the volume holding a folder, -1 when unknown; unset, the system's figure.
    static std::function<qint64(const QString& folder)> FreeSpace;

    TBackupFile();
    ~TBackupFile();
    TBackupFile(const TBackupFile&) = delete;
    TBackupFile& operator=(const TBackupFile&) = delete;

    // Properties.
    QString Version() const { return QStringLiteral("3.00"); }
    void setVersion(const QString&) {}
    QString BackupTitle() const { return m_title; }
    void setBackupTitle(const QString& t) { m_title = t; }
    TBackupMode BackupMode() const { return m_backupMode; }
    void setBackupMode(TBackupMode m);
    TCompressionLevel CompressionLevel() const { return m_level; }
    void setCompressionLevel(TCompressionLevel l) { m_level = l; }
    TRestoreMode RestoreMode() const { return m_restoreMode; }
    void setRestoreMode(TRestoreMode m) { m_restoreMode = m; }
    qint32 MaxSize() const { return m_maxSize; }
    void setMaxSize(qint32 s) { m_maxSize = s; }
    bool SetArchiveFlag() const { return m_setArchiveFlag; }
    void setSetArchiveFlag(bool b) { m_setArchiveFlag = b; }
    bool RestoreFullPath() const { return m_restoreFullPath; }
    void setRestoreFullPath(bool b) { m_restoreFullPath = b; }
    // A restore into a scratch folder that the caller removes when the run fails and whose files
    // it then puts in place itself: each file is written under its own name and synced, without a
    // side name, a record or a rename.
    void setRestoreToScratch(bool b) { m_restoreToScratch = b; }
    bool SaveFileID() const { return m_saveFileId; }
    void setSaveFileID(bool b) { m_saveFileId = b; }

    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TBackupErrorEvent OnError;

    bool Busy() const { return m_busy; }
    qint32 FileCount() const { return m_fileCount; }
    qint64 TotalSize() const { return m_totalSize; }
    qint32 FilesDone() const { return m_filesDone; }
    // After errWriteFile: the file (or folder) that could not be written and the errno of it.
    QString ErrorFile() const { return m_errorFile; }
    int ErrorCause() const { return m_errorCause; }
    void Cancel() { m_continue = false; }

    // The archive name ":STREAM" makes Backup write to the write stream and Restore/ReadInfo read
    // from the read stream (both owned by the caller, already open).
    void setReadStream(QIODevice* d) { m_readStream = d; }
    void setWriteStream(QIODevice* d) { m_writeStream = d; }

    // Each line: a file name or a mask, optionally followed by " /s" to search subfolders.
    bool Backup(const QStringList& files, const QString& archiveName);
    // An empty target folder restores to the stored paths, which must lie in the program folder.
    // Throws Error for the conditions named there. The files are written beside their targets and
    // put in place only when the whole archive was read: a refused, failed or cancelled run leaves
    // the target folder as it was.
    bool Restore(const QString& archiveName, const QString& targetFolder);
    // Title of the archive; FileCount and TotalSize of its header; the "FILE:LIST" lines into
    // fileIds when given.
    QString ReadInfo(const QString& archiveName, QStringList* fileIds);

    // Helpers, public for the tests and for callers that show stored data.
    static quint32 toDosDateTime(const QDateTime& local);
    static QDateTime fromDosDateTime(quint32 dos);
    // The stored form of a local absolute path ("c:\home\user\zeltra6\stamm\vereine.db"), and back.
    static QString storedName(const QString& localPath);
    static QString localFromStored(const QString& stored);
    // Decodes one LZRW1/KH block into out (room for 32783 bytes); -1 when the block is corrupt.
    static int decodeLzrw1kh(const uchar* in, int len, uchar* out);
    static constexpr int kBlockSize = 16384;
    static constexpr int kLegacyBufSize = 32783;

private:
    struct Run;
    enum class SegResult { Ok, Cancelled, ReadFailed, BadTag, BadData, ZlibFailed, WriteFailed, TooLarge };

    QStringList expand(const QStringList& files, const QString& archiveName) const;
    void expandLine(const QString& line, QStringList& list, QSet<QString>& seen,
                    const QString& archiveLower) const;
    bool writeFileData(Run& run, QFile& src, const QString& shownName, qint64 size);
    bool openVolume(Run& run, const QString& name);
    bool closeVolume(Run& run, bool commit);
    bool askNextDisk(quint16 diskId);
    SegResult readSegment(Run& run, QFile* out, const QString& shownName, QByteArray* memory,
                          qint64* room = nullptr);
    QString restoreTarget(const QString& stored, const QString& targetFolder) const;
    class Unpacking; // the steps of one Restore
    bool locateArchive(Run& run, const QString& archiveName);
    qint32 readHeader(Run& run);
    void progress(const QString& fileName, int forced = -1);
    void report();
    static void processEvents();

    QString m_title;
    TBackupMode m_backupMode = bmAll;
    TCompressionLevel m_level = clFastest;
    TRestoreMode m_restoreMode = rmAll;
    qint32 m_maxSize = 0;
    bool m_setArchiveFlag = false;
    bool m_restoreFullPath = false;
    bool m_restoreToScratch = false;
    bool m_saveFileId = false;

    bool m_busy = false;
    bool m_continue = true;
    int m_error = 0;
    QString m_errorFile;
    int m_errorCause = 0;
    QString m_errorSentence; // a sentence of the step that failed, where it says more than the code
    qint32 m_fileCount = 0;
    qint64 m_totalSize = 0;
    qint32 m_filesDone = 0;
    qint64 m_processed = 0;
    quint16 m_volume = 1;

    QIODevice* m_readStream = nullptr;
    QIODevice* m_writeStream = nullptr;
};
