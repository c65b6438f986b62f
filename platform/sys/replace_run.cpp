#include "platform/sys/replace_run.h"

#include "platform/sys/file_lock.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

namespace sys {

namespace {

const QString kPrefix = QStringLiteral("~ersetzen-");
const QString kSuffix = QStringLiteral(".lst");
const QByteArray kWriting = "schreiben";
const QByteArray kIntent = "ersetzen";

std::function<void(int)>& hook() {
    static std::function<void(int)> h;
    return h;
}

void step() {
    static int n = 0;
    if (hook()) hook()(++n);
}

QString lockOf(const QString& record) {
    return record + QStringLiteral(".lock");
}

bool removeFile(const QString& path) {
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
    step();
    return QFile::remove(path);
}

} // namespace

void setReplaceStepHook(std::function<void(int)> h) {
    hook() = std::move(h);
}

void replaceStep() {
    step();
}

ReplaceRun::ReplaceRun(const QString& recordFolder) : m_lock(std::make_unique<FileLock>()) {
    QDir().mkpath(recordFolder);
    for (int attempt = 0; attempt < 100 && m_record.isEmpty(); ++attempt) {
        const QString r =
            QDir(recordFolder)
                .filePath(kPrefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                          QString::number(QRandomGenerator::global()->generate(), 36) + kSuffix);
        if (QFileInfo::exists(r) || QFileInfo::exists(lockOf(r))) continue;
        // Held while the run lives: a start that finds it held leaves the run alone.
        if (m_lock->tryLock(lockOf(r))) m_record = r;
    }
    m_open = !m_record.isEmpty();
    if (!m_open) m_error = text::writeFailure(QDir(recordFolder).filePath(kPrefix), 0);
}

ReplaceRun::~ReplaceRun() {
    if (m_open) discard();
}

bool ReplaceRun::writeRecord(bool intent) {
    QByteArray bytes = (intent ? kIntent : kWriting) + '\n';
    for (const Item& i : std::as_const(m_items))
        bytes += i.side.toUtf8() + '\t' + i.target.toUtf8() + '\n';
    step();
    return text::writeFile(m_record, bytes, &m_error);
}

bool ReplaceRun::add(const QString& side, const QString& target) {
    if (!m_open) return false;
    m_items << Item{side, target};
    return writeRecord(false);
}

bool ReplaceRun::commit() {
    if (!m_open) return false;
    // What would stop a rename is found before anything changes.
    for (const Item& i : std::as_const(m_items)) {
        const QFileInfo t(i.target);
        if (t.isDir() && !t.isSymLink()) {
            m_error = QStringLiteral("An der Stelle der Datei „%1“ steht ein Ordner. Entfernen oder "
                                     "benennen Sie ihn um und wiederholen Sie den Vorgang.")
                          .arg(QDir::toNativeSeparators(i.target));
            discard();
            return false;
        }
        if (!QFileInfo(i.side).isFile()) {
            m_error = text::writeFailure(i.target, 0);
            discard();
            return false;
        }
    }
    if (!writeRecord(true)) {
        discard();
        return false;
    }
    bool ok = true;
    for (const Item& i : std::as_const(m_items)) {
        step();
        if (!text::replaceFile(i.side, i.target)) {
            ok = false;
            m_error = text::writeFailure(i.target, errno);
        }
    }
    m_open = false;
    if (!ok) return false; // the record stays: the next start tries again
    removeFile(m_record);
    m_lock->unlockAndRemove();
    return true;
}

void ReplaceRun::discard() {
    if (!m_open) return;
    m_open = false;
    for (const Item& i : std::as_const(m_items))
        removeFile(i.side);
    m_items.clear();
    removeFile(m_record);
    m_lock->unlockAndRemove();
}

QString replaceRecordFolder(const QString& programFolder) {
    return text::lookup(programFolder, QStringLiteral("Temp"));
}

int finishReplaceRuns(const QString& recordFolder) {
    const QDir dir(recordFolder);
    int runs = 0;
    const QStringList records =
        dir.entryList({kPrefix + QStringLiteral("*") + kSuffix}, QDir::Files | QDir::Hidden);
    for (const QString& name : records) {
        const QString record = dir.filePath(name);
        FileLock lock;
        if (!lock.tryLock(lockOf(record))) continue; // its run is still going
        QFile f(record);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> lines = f.readAll().split('\n');
        f.close();
        ++runs;
        const bool intent = lines.value(0) == kIntent;
        bool done = true;
        for (qsizetype k = 1; k < lines.size(); ++k) {
            const qsizetype tab = lines[k].indexOf('\t');
            if (tab <= 0) continue;
            const QString side = QString::fromUtf8(lines[k].left(tab));
            const QString target = QString::fromUtf8(lines[k].mid(tab + 1));
            if (!QFileInfo::exists(side)) continue; // already in place, or never written
            if (intent) {
                step();
                if (!text::replaceFile(side, target)) done = false;
            } else {
                removeFile(side);
            }
        }
        if (!done) continue;
        removeFile(record);
        lock.unlockAndRemove();
    }
    // The save file of a record that a crash cut short while it was written.
    for (const QString& name : dir.entryList({kPrefix + QStringLiteral("*") + kSuffix + QStringLiteral(".*")},
                                             QDir::Files | QDir::Hidden)) {
        if (name.endsWith(QLatin1String(".lock"))) continue;
        const QString record = dir.filePath(name.left(name.lastIndexOf(kSuffix) + kSuffix.size()));
        if (!isLockHeld(lockOf(record))) QFile::remove(dir.filePath(name));
    }
    // A lock file whose record went before it (a crash between the two) is all that is left.
    for (const QString& name :
         dir.entryList({kPrefix + QStringLiteral("*") + kSuffix + QStringLiteral(".lock")},
                       QDir::Files | QDir::Hidden)) {
        const QString l = dir.filePath(name);
        if (QFileInfo::exists(l.chopped(5))) continue;
        FileLock lock;
        if (lock.tryLock(l)) lock.unlockAndRemove();
    }
    return runs;
}

} // namespace sys
