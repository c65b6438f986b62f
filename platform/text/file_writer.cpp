/*
 * Replaces files as a whole: the bytes go to a hidden, locked side file beside the target, which
 * is synced and then renamed over it. A FileWriter runs as open, write or device, commit; a
 * failure deletes the side file and keeps one message, and m_done turns further writes and commits
 * away until the next open. OutFile remembers its first errno because a buffered write may fail
 * long after the call that brought the bytes. The sweep for leftovers relies on the writer's lock
 * and name pattern. Two process-wide hooks let tests count steps and inject failures.
 */
#include "platform/text/file_writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace text {

namespace {

// Built on the first call, so that it exists whenever a hook is set or asked, whatever the order
// of static initialisation.
std::function<void(int)>& stepHook() {
    static std::function<void(int)> h;
    return h;
}

std::function<int(FileCall)>& faultHook() {
    static std::function<int(FileCall)> h;
    return h;
}

// The errno a test wants `call` to fail with; 0 lets it run.
int injected(FileCall call) {
    return faultHook() ? faultHook()(call) : 0;
}

bool syncDescriptor(int fd, bool dataOnly) {
    // The step is counted before the fault is asked, so a sync made to fail has its number too.
    fileStep();
    if (const int e = injected(FileCall::Sync)) {
        errno = e;
        return false;
    }
    // A signal can interrupt the sync; EINTR says nothing about the disk, so the call is repeated.
    int r;
    do
        r = dataOnly ? ::fdatasync(fd) : ::fsync(fd);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

bool syncPath(const QString& path, int flags, bool dataOnly) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = syncDescriptor(fd, dataOnly);
    // close() may change errno, which callers turn into a message, so the sync's value is put back
    // after it.
    const int e = errno;
    ::close(fd);
    errno = e;
    return ok;
}

} // namespace

void setFileStepHook(std::function<void(int)> hook) {
    stepHook() = std::move(hook);
}

void fileStep() {
    // Counts only while a hook is set and goes on when another hook replaces it.
    static int n = 0;
    if (stepHook()) stepHook()(++n);
}

void setFileFault(std::function<int(FileCall)> fault) {
    faultHook() = std::move(fault);
}

QString writeCause(int err) {
    switch (err) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("Der Datenträger ist voll. Schaffen Sie Platz und versuchen Sie es erneut.");
    case EFBIG:
        return QStringLiteral("Die Datei wird größer, als das System erlaubt. Schaffen Sie Platz oder "
                              "wählen Sie einen anderen Ort.");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Sie haben dort keine Schreibrechte. Prüfen Sie die Zugriffsrechte.");
    case ENOENT:
        return QStringLiteral("Der Ordner ist nicht vorhanden. Prüfen Sie den Ordner.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Name ist länger, als das Dateisystem erlaubt. Wählen Sie einen kürzeren "
                              "Namen oder einen Ort mit kürzerem Pfad.");
    // Also takes 0, the unknown cause, and codes such as EIO and EISDIR.
    default:
        return QStringLiteral("Der Datenträger ist voll oder nicht beschreibbar. Prüfen Sie den Platz und "
                              "die Zugriffsrechte.");
    }
}

QString writeFailure(const QString& path, int err) {
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // Both values go in with one arg call, so that a "%2" inside the path is not taken for the
    // second place.
    return QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden. %2\n\n"
                          "Eine vorhandene Datei dieses Namens ist unverändert.")
        .arg(shown, writeCause(err));
}

QString recordFailure(const QStringList& paths) {
    QStringList names;
    for (const QString& p : paths) {
        // Journals are left out and names that differ only in case count once, so the list may end
        // up empty; the sentence then speaks of the data in general.
        const QString n = QFileInfo(p).fileName();
        if (!n.endsWith(QLatin1String("-journal"), Qt::CaseInsensitive) &&
            !names.contains(n, Qt::CaseInsensitive))
            names << n;
    }
    QString wer;
    // Zero names count as plural, since "Die Daten" needs "können".
    const bool plural = names.size() != 1;
    if (names.isEmpty()) {
        wer = QStringLiteral("Die Daten");
    } else {
        // One name with another ending makes it "Dateien" for the whole list.
        const bool tables = std::all_of(names.cbegin(), names.cend(), [](const QString& n) {
            return n.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive);
        });
        QStringList shown;
        for (const QString& n : names.mid(0, 3))
            shown << QStringLiteral("\u201E%1\u201C").arg(n);
        if (names.size() == 1) {
            wer = (tables ? QStringLiteral("Die Tabelle ") : QStringLiteral("Die Datei ")) + shown[0];
        } else {
            // Of two or three names the last follows "und"; of seven, three are joined by commas
            // and "4 weitere" follows.
            const QString last =
                names.size() > 3 ? QStringLiteral("%1 weitere").arg(names.size() - 3) : shown.takeLast();
            wer = (tables ? QStringLiteral("Die Tabellen ") : QStringLiteral("Die Dateien ")) +
                  shown.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
        }
    }
    return QStringLiteral("%1 %2 nicht geändert werden: der Vorgang kann im Ordner \u201ETemp\u201C des "
                          "Programms nicht vermerkt werden. Prüfen Sie den Platz auf dem Datenträger und die "
                          "Zugriffsrechte des Programmordners und versuchen Sie es erneut.\n\nDie Daten sind "
                          "unverändert.")
        .arg(wer, plural ? QStringLiteral("können") : QStringLiteral("kann"));
}

QString replaceFailure(const QString& path) {
    return QStringLiteral("Die neue Fassung der Datei „%1“ ist geschrieben, konnte aber nicht an die Stelle "
                          "der alten gesetzt werden. Prüfen Sie, ob ein anderes Programm die Datei sperrt, "
                          "und versuchen Sie es erneut.\n\nEine vorhandene Datei dieses Namens ist "
                          "unverändert.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

bool OutFile::open(OpenMode mode) {
    if (const int e = injected(FileCall::Open)) {
        errno = e;
        if (firstError == 0) firstError = e;
        return false;
    }
    // Cleared, so that an errno left by an earlier call is not taken for this one's. If the failed
    // open sets none, EACCES is noted, since a firstError of 0 means no failure.
    errno = 0;
    if (QFile::open(mode)) return true;
    if (firstError == 0) firstError = errno ? errno : EACCES;
    return false;
}

qint64 OutFile::writeData(const char* data, qint64 size) {
    if (const int e = injected(FileCall::Write)) {
        errno = e;
        if (firstError == 0) firstError = e;
        return -1;
    }
    errno = 0;
    const qint64 n = QFile::writeData(data, size);
    // A short count is a failure too, noted as EIO when the system gave no errno. Later failures
    // do not replace the first.
    if (n != size && firstError == 0) firstError = errno ? errno : EIO;
    return n;
}

FileWriter::FileWriter(const QString& path) : m_path(path) {}

FileWriter::~FileWriter() {
    // Without a finished commit the side file goes when the writer does.
    if (!m_done) cancel();
}

void FileWriter::fail(int err) {
    // The failed write's own cause before a later call's.
    if (m_file.firstError != 0) err = m_file.firstError;
    // The first message stays when more calls fail; cancel() deletes the side file and leaves
    // m_error alone.
    if (m_error.isEmpty()) m_error = writeFailure(m_path, err);
    cancel();
}

bool FileWriter::open() {
    // Ends an earlier run that was not committed, with its side file, before the state is set up
    // again.
    cancel();
    m_error.clear();
    m_done = false;
    const QFileInfo info(m_path);
    // A link keeps pointing where it did: the file it names is the one replaced.
    m_target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    const QFileInfo target(m_target);
    if (!QFileInfo(target.absolutePath()).isDir()) {
        m_error = writeFailure(m_path, ENOENT);
        // Set on each failed way out of open(): there is no side file for cancel() or the
        // destructor to remove, and write() and commit() return false.
        m_done = true;
        return false;
    }
    // A rename needs rights in the folder only and would replace a write-protected file, so the
    // target's own rights are asked first.
    if (target.exists() && (target.isDir() || !target.isWritable())) {
        m_error = writeFailure(m_path, target.isDir() ? EISDIR : EACCES);
        m_done = true;
        return false;
    }
    // Hidden beside the target under a name no one uses, with the rights of the file it replaces.
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_file.firstError = 0;
        // The number has 32 bits, at most seven digits in base 36 (4294967295 is "1z141z3"), which
        // is the length isWriterSide accepts.
        m_file.setFileName(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".~") +
                           QString::number(QRandomGenerator::global()->generate(), 36));
        errno = 0;
        // NewOnly fails when the name exists, so no other file is overwritten. EEXIST then draws a
        // new number; another cause ends the loop.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Held until the side file has its place: the start's sweep of leftovers leaves a
            // locked one alone.
            ::flock(m_file.handle(), LOCK_EX | LOCK_NB);
            if (target.exists()) m_file.setPermissions(target.permissions());
            return true;
        }
        if (errno != EEXIST) break;
    }
    const int e = errno ? errno : EACCES;
    m_done = true;
    m_error = writeFailure(m_path, e);
    return false;
}

bool FileWriter::write(const char* data, qint64 size) {
    if (m_done || !m_file.isOpen()) return false;
    errno = 0;
    // A buffered write can report its full size although an earlier block failed, so the error
    // state is asked as well.
    if (m_file.write(data, size) == size && m_file.error() == QFileDevice::NoError) return true;
    fail(errno);
    return false;
}

bool FileWriter::commit() {
    if (m_done || !m_file.isOpen()) return false;
    // A buffered write that failed shows only in the flush or the error state, a write cut short
    // that a streaming writer ignored only in its own count, and a block the disk did not take
    // only in the sync: each is a failed save.
    errno = 0;
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError || m_file.firstError != 0) {
        fail(errno);
        return false;
    }
    // The content must be on the disk before the rename, or a power loss could leave the target's
    // name on an incomplete file.
    if (!syncDescriptor(m_file.handle(), true)) {
        fail(errno);
        return false;
    }
    // Renamed while still open, so that its lock lasts until it stands under the target's name.
    const QString side = m_file.fileName();
    if (!replaceFile(side, m_target)) {
        // The target still has its old content here. The side file is removed by its kept name,
        // and m_done stops cancel() from trying again.
        QFile::remove(side);
        m_file.close();
        m_error = replaceFailure(m_path);
        m_done = true;
        return false;
    }
    m_file.close();
    // From here cancel() and the destructor remove nothing, as the side file has become the
    // target.
    m_done = true;
    // The new name lasts once its folder is on the disk; the file itself already is.
    syncFolder(QFileInfo(m_target).absolutePath());
    return true;
}

void FileWriter::cancel() {
    if (m_file.isOpen()) m_file.close();
    if (!m_done && !m_file.fileName().isEmpty()) QFile::remove(m_file.fileName());
    m_done = true;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
    FileWriter w(path);
    // A step runs only after the one before it succeeded, so error() holds the message of the step
    // that failed.
    if (w.open() && w.write(bytes) && w.commit()) return true;
    if (error) *error = w.error();
    return false;
}

bool copyFile(const QString& from, const QString& to, QString* error) {
    // Opened before the writer, so that a missing source creates no side file.
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error =
                QStringLiteral("Die Datei „%1“ kann nicht gelesen werden. Prüfen Sie, ob sie vorhanden und "
                               "zugänglich ist.")
                    .arg(QDir::toNativeSeparators(QFileInfo(from).absoluteFilePath()));
        return false;
    }
    FileWriter w(to);
    bool ok = w.open();
    // One block of 1 MiB (1 << 20 is 1048576 bytes), left unfilled because only the n bytes read
    // are passed on.
    QByteArray buf(1 << 20, Qt::Uninitialized);
    while (ok) {
        const qint64 n = in.read(buf.data(), buf.size());
        if (n < 0) {
            // The writer has no error of its own here, so its side file is dropped explicitly and
            // the message names the source.
            w.cancel();
            if (error)
                *error =
                    QStringLiteral("Die Datei „%1“ kann nicht gelesen werden. Prüfen Sie den Datenträger.")
                        .arg(QDir::toNativeSeparators(QFileInfo(from).absoluteFilePath()));
            return false;
        }
        if (n == 0) break;
        ok = w.write(buf.constData(), n);
    }
    // A failed open or write leaves ok false and goes on to the writer's message below.
    if (ok && w.commit()) return true;
    if (error) *error = w.error();
    return false;
}

bool replaceFile(const QString& from, const QString& to) {
    if (const int e = injected(FileCall::Rename)) {
        errno = e;
        return false;
    }
    // rename() works within one file system only, which the writer's side file meets by lying in
    // the target's folder.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

namespace {
// ".Name.ext.~k3j9x": a side file of the writer.
bool isWriterSide(const QString& name) {
    // The leading dot, the ".~" and the digits must all be there: ".A.DB.~k3j9x" matches,
    // "A.DB.~k3j9x" does not.
    static const QRegularExpression side(QStringLiteral("^\\..+\\.~[0-9a-z]{1,7}$"));
    return side.match(name).hasMatch();
}
} // namespace

int removeWriterLeftovers(const QString& folder) {
    int removed = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!isWriterSide(it.fileName())) continue;
        // O_NOFOLLOW makes the open fail on a link, so that a link of such a name is skipped and
        // the file it names is not locked.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // A writer at work holds its side file locked.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && QFile::remove(path)) ++removed;
        ::close(fd);
    }
    return removed;
}

bool syncFile(const QString& path) {
    // Data only: fdatasync may leave out times and the like, which reading the file back does not
    // need.
    return syncPath(path, O_RDONLY, true);
}

bool syncFolder(const QString& folder) {
    // A full fsync for the folder; O_DIRECTORY makes the open fail when the path is no folder.
    return syncPath(folder, O_RDONLY | O_DIRECTORY, false);
}

} // namespace text
