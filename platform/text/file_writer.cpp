#include "platform/text/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace text {

QString writeFailure(const QString& path, int err) {
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    QString cause;
    switch (err) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        cause = QStringLiteral("Der Datenträger ist voll. Schaffen Sie Platz und versuchen Sie es erneut.");
        break;
    case EFBIG:
        cause = QStringLiteral("Die Datei wird größer, als das System erlaubt. Schaffen Sie Platz oder "
                               "wählen Sie einen anderen Ort.");
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        cause = QStringLiteral("Sie haben dort keine Schreibrechte. Prüfen Sie die Zugriffsrechte.");
        break;
    case ENOENT:
        cause = QStringLiteral("Der Ordner ist nicht vorhanden. Prüfen Sie den Ordner.");
        break;
    default:
        cause = QStringLiteral("Der Datenträger ist voll oder nicht beschreibbar. Prüfen Sie den Platz und "
                               "die Zugriffsrechte.");
        break;
    }
    return QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden. %2\n\n"
                          "Eine vorhandene Datei dieses Namens ist unverändert.")
        .arg(shown, cause);
}

FileWriter::FileWriter(const QString& path) : m_path(path), m_file(path) {}

FileWriter::~FileWriter() {
    if (!m_done) cancel();
}

void FileWriter::fail(int err) {
    if (m_error.isEmpty()) m_error = writeFailure(m_path, err);
    cancel();
}

bool FileWriter::open() {
    m_error.clear();
    m_done = false;
    errno = 0;
    if (!QFileInfo(QFileInfo(m_path).absolutePath()).isDir()) {
        m_error = writeFailure(m_path, ENOENT);
        m_done = true;
        return false;
    }
    if (m_file.open(QIODevice::WriteOnly)) return true;
    fail(errno ? errno : EACCES);
    return false;
}

bool FileWriter::write(const char* data, qint64 size) {
    if (m_done || !m_file.isOpen()) return false;
    errno = 0;
    if (m_file.write(data, size) == size && m_file.error() == QFileDevice::NoError) return true;
    fail(errno);
    return false;
}

bool FileWriter::commit() {
    if (m_done || !m_file.isOpen()) return false;
    // A buffered write that failed shows only in the flush or the error state; the save file's
    // own commit would otherwise put the cut file in the old one's place.
    errno = 0;
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
        fail(errno);
        return false;
    }
    errno = 0;
    if (!m_file.commit()) {
        m_done = true;
        m_error = writeFailure(m_path, errno);
        return false;
    }
    m_done = true;
    return true;
}

void FileWriter::cancel() {
    if (m_file.isOpen()) m_file.cancelWriting();
    if (m_file.isOpen()) m_file.commit(); // cancelled: removes the side file, keeps the target
    m_done = true;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
    FileWriter w(path);
    if (w.open() && w.write(bytes) && w.commit()) return true;
    if (error) *error = w.error();
    return false;
}

bool replaceFile(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace text
