/*
 * Stores files in a compressed archive, in one piece or in volumes, and restores them. Backup
 * expands the file list, writes title, total and count, then a name, a date and data segments per
 * file, and a zero as trailer; an optional id list goes first. Restore walks the same sequence
 * through Unpacking, which writes side files through Staging and puts them in place only after the
 * trailer. ReadInfo stops after the header and the id list. The methods share m_continue, which
 * ends the loops when cleared, and m_error, which report() turns into a message.
 */
#include "core/backup/archive.h"

#include "platform/sys/program_folder.h"
#include "platform/sys/replace_run.h"
#include "platform/text/cp1252.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>
#include <zlib.h>

namespace {

// The four bytes, the zero included, open each segment and tell readSegment how the blocks after
// them are packed. Backup writes only this one; the legacy tag is only read.
const char kTagCurrent[4] = {'E', 'C', '2', '\0'};
const char kTagLegacy[4] = {'E', 'C', 'S', '\0'};
// Stands in the place of a file name for the entry that holds the id list. It cannot clash with a
// file, because storedName gives lower-case names that start with a drive.
const QString kFileList = QStringLiteral("FILE:LIST");
// Followed by the volume number in three digits, 12 characters in all, as in "NEXT:DISK002";
// nextEntry tests for that length.
const QString kNextDisk = QStringLiteral("NEXT:DISK");
// Room left in a volume for one more block and its bookkeeping.
constexpr qint64 kVolumeReserve = TBackupFile::kBlockSize + 100;
// Limits against corrupt lengths: no title, name or id list of an archive comes near them.
constexpr qint32 kMaxTitle = 65536;
constexpr qint32 kMaxName = 32768;
// An id list is collected in memory, so its unpacked size needs a bound of its own.
constexpr qint64 kMaxIdList = 64 * 1024 * 1024;

int zlibLevel(TCompressionLevel l) {
    switch (l) {
    case clFastest:
        return 1;
    case clNone:
        return 0;
    case clDefault:
        return Z_DEFAULT_COMPRESSION;
    case clMax:
        return 9;
    }
    // Reached only by a value outside the enumeration, which is treated like clFastest.
    return 1;
}

// Windows wildcards: "*" and "?" only, no character classes, case ignored; "*.*" also matches a
// name without a dot.
bool wildcardMatch(const QString& mask, const QString& name) {
    // Walks both texts once and remembers only the last "*". For "a*c" on "abcc" the star first
    // covers "b", the first "c" matches, one character is left over, so the star is widened to
    // "bc" and the last "c" ends the match.
    const QString m = mask.toLower();
    QString n = name.toLower();
    // With the dot added, "readme" becomes "readme." and fits "*.*".
    if (m.endsWith(QLatin1String(".*")) && !n.contains(QLatin1Char('.'))) n += QLatin1Char('.');
    qsizetype mi = 0, ni = 0, star = -1, mark = 0;
    while (ni < n.size()) {
        if (mi < m.size() && (m.at(mi) == QLatin1Char('?') || m.at(mi) == n.at(ni))) {
            ++mi;
            ++ni;
        } else if (mi < m.size() && m.at(mi) == QLatin1Char('*')) {
            // `star` is the place of the "*" in the mask, `mark` the first name character it does
            // not yet cover. The star starts out covering nothing.
            star = mi++;
            mark = ni;
        } else if (star >= 0) {
            // Mismatch after a star: it takes one more character and the rest of the mask is tried
            // again from there. An earlier star never needs widening, since the later one can
            // cover the same characters.
            mi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    // The name is used up; only stars may remain in the mask, as they also match nothing.
    while (mi < m.size() && m.at(mi) == QLatin1Char('*'))
        ++mi;
    return mi == m.size();
}

bool hasWildcard(const QString& s) {
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?'));
}

// x.SBK -> x.002, x.002 -> x.003: the extension of the file name is replaced.
QString nextVolumeName(const QString& current, int number) {
    const qsizetype slash =
        qMax(current.lastIndexOf(QLatin1Char('/')), current.lastIndexOf(QLatin1Char('\\')));
    // A dot before the last separator belongs to a folder: "/a.b/sicher" has no extension and
    // becomes "/a.b/sicher.002".
    const qsizetype dot = current.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > slash ? current.left(dot) : current;
    return base + QLatin1Char('.') + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

bool isDriveForm(const QString& s) {
    return s.size() >= 2 && s.at(1) == QLatin1Char(':') && s.at(0).isLetter() && s.at(0).unicode() < 128;
}

// `path` below `root` with no ".." and no component that is not a plain name; resolved against
// existing case variants. Empty when the path leaves the root.
QString confine(const QString& path, const QString& root) {
    const QString p = text::normalizeSeparators(path);
    if (p.isEmpty() || root.isEmpty()) return QString();
    QString r = QDir::cleanPath(text::normalizeSeparators(root));
    // Without the closing slash the root "/daten" would also accept "/daten2/x".
    if (!r.endsWith(QLatin1Char('/'))) r += QLatin1Char('/');
    if (!p.startsWith(r, Qt::CaseInsensitive)) return QString();
    const QStringList parts = p.mid(r.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The root itself is no valid result, as a file name is needed below it.
    if (parts.isEmpty()) return QString();
    for (const QString& c : parts)
        if (text::safeFileName(c) != c || c.contains(QLatin1Char(':'))) return QString();
    // The path is checked component by component before the look-up, so only a path that passed is
    // compared with the names on the disk.
    return text::lookup(r, parts.join(QLatin1Char('/')));
}

} // namespace

// ---------------------------------------------------------------------------------------------

TBackupFile::Error::Error(const QString& message, int code)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}

// Asked when no OnNeedDisk is set. With neither of them, or when it returns false, the run is
// cancelled.
std::function<bool(const QString&)> TBackupFile::DefaultNeedDiskPrompt;
std::function<void(const QString&)> TBackupFile::DefaultErrorBox;
// Replaces the query of the volume in checkSpace when set; a negative result means unknown and
// refuses nothing.
std::function<qint64(const QString&)> TBackupFile::FreeSpace;

// The devices, buffers and zlib state of one Backup, Restore or ReadInfo. It lives on the caller's
// stack, so its destructor releases zlib and drops an unfinished volume on every way out,
// exceptions included.
struct TBackupFile::Run {
    // Not owned: points to the device of `out`, to `in`, or to the caller's stream, and is null
    // while no volume is open.
    QIODevice* dev = nullptr;
    std::unique_ptr<text::FileWriter> out;
    std::unique_ptr<QFile> in;
    QString volumeName;
    // Stays set after the first failed write, and later writes do nothing. Callers can therefore
    // write several values and test it once.
    bool ioFailed = false;
    // Serves either direction, never both in one run; the two flags tell the destructor which end
    // function is due.
    z_stream zs{};
    bool deflating = false;
    bool inflating = false;
    QByteArray inBuf{TBackupFile::kBlockSize, Qt::Uninitialized};
    QByteArray outBuf{TBackupFile::kBlockSize, Qt::Uninitialized};
    QByteArray legacyIn, legacyOut;

    ~Run() {
        if (deflating) deflateEnd(&zs);
        if (inflating) inflateEnd(&zs);
        // Reached only with a volume that was not closed, since closeVolume resets `out` after a
        // commit.
        if (out) out->cancel();
    }
    bool write(const char* p, qint64 n) {
        if (!ioFailed && dev->write(p, n) != n) ioFailed = true;
        return !ioFailed;
    }
    bool writeInt(qint32 v) {
        char b[4];
        // The byte order is fixed by the format, whatever the machine uses.
        qToLittleEndian(v, b);
        return write(b, 4);
    }
    bool writeString(const QByteArray& s) {
        return writeInt(qint32(s.size())) && write(s.constData(), s.size());
    }
    bool read(char* p, qint64 n) { return n == 0 || (dev && dev->read(p, n) == n); }
    bool readInt(qint32& v) {
        char b[4];
        if (!read(b, 4)) return false;
        v = qFromLittleEndian<qint32>(b);
        return true;
    }
    // The length is checked before the buffer is sized, so a corrupt length cannot demand a huge
    // allocation. An empty text is valid only where the caller allows it, as for the title.
    bool readString(QByteArray& s, qint32 maxLen, bool allowEmpty) {
        qint32 n = 0;
        if (!readInt(n) || n < 0 || n > maxLen || (n == 0 && !allowEmpty)) return false;
        s.resize(n);
        return read(s.data(), n);
    }
    bool skip(qint64 n) { return dev->skip(n) == n; }
};

TBackupFile::TBackupFile() = default;
TBackupFile::~TBackupFile() = default;

QString TBackupFile::errorText(int code) {
    switch (code) {
    case errReadFile:
        return QStringLiteral("Eine Datei kann nicht gelesen werden.");
    case errOverwrite:
        return QStringLiteral("Eine vorhandene Datei kann nicht überschrieben werden.");
    case errReadArchive:
        return QStringLiteral("Das Archiv kann nicht gelesen werden.");
    case errWriteArchive:
        return QStringLiteral("Das Archiv kann nicht geschrieben werden.");
    case errArchiveType:
        return QStringLiteral("Das Archiv hat ein unbekanntes Format oder ist beschädigt.");
    case errCompression:
        return QStringLiteral("Die Daten im Archiv können nicht entpackt werden.");
    case errTempFile:
        return QStringLiteral("Die temporäre Datei für die Liste der Dateien kann nicht angelegt werden.");
    case errTooLarge:
        return QStringLiteral("Eine Datei im Archiv ist größer, als das Archiv angibt.");
    case errNoSpace:
        return QStringLiteral("Für die Dateien des Archivs ist auf dem Datenträger nicht genug Platz.");
    case errWriteFile:
        return QStringLiteral("Eine Datei des Archivs kann nicht geschrieben werden.");
    }
    // A code without a sentence, errNone among them, gives an empty text.
    return QString();
}

// Longer sentences for the two codes that Unpacking::refuse raises; for other codes the text is
// empty and a caller has to fall back on errorText.
QString TBackupFile::refusalText(int code) {
    switch (code) {
    case errTooLarge:
        return QStringLiteral(
            "Das Archiv ist beschädigt: eine Datei darin ist größer, als das Archiv angibt. "
            "Es wurde nichts daraus übernommen.");
    case errNoSpace:
        return QStringLiteral(
            "Auf dem Datenträger ist nicht genug Platz für die Dateien des Archivs. Schaffen "
            "Sie Platz und versuchen Sie es erneut.");
    }
    return QString();
}

QString TBackupFile::needDiskText(quint16 diskId) {
    return QStringLiteral("Legen Sie den Datenträger %1 ein und klicken Sie auf OK, um fortzufahren.")
        .arg(diskId);
}

void TBackupFile::setBackupMode(TBackupMode m) {
    if (m == m_backupMode) return;
    m_backupMode = m;
    // Changing to the incremental mode switches the flag on; changing back leaves it as it is.
    if (m == bmIncremental) m_setArchiveFlag = true;
}

// --- MS-DOS date-times and stored names ------------------------------------------------------

quint32 TBackupFile::toDosDateTime(const QDateTime& local) {
    QDateTime t = local.toLocalTime();
    const QDate d = t.date();
    const QTime tm = t.time();
    // Earlier and invalid times become the smallest value the format can hold: year offset 0,
    // month 1, day 1.
    if (!t.isValid() || d.year() < 1980) return (1u << 5 | 1u) << 16; // 01.01.1980 00:00
    // The year has seven bits, so 1980 + 127 = 2107 is the last; later times become its last
    // moment, with 29 standing for 58 seconds.
    if (d.year() > 2107) return (127u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u);
    const quint32 date = quint32(d.year() - 1980) << 9 | quint32(d.month()) << 5 | quint32(d.day());
    // Seconds are stored halved, so an odd second is lost. 01.08.2025 12:30:45 gives date 45·512 +
    // 8·32 + 1 = 23297 and time 12·2048 + 30·32 + 22 = 25558. The year lies in the highest bits,
    // so comparing two values as unsigned numbers compares the times.
    const quint32 time = quint32(tm.hour()) << 11 | quint32(tm.minute()) << 5 | quint32(tm.second() / 2);
    return date << 16 | time;
}

QDateTime TBackupFile::fromDosDateTime(quint32 dos) {
    const quint32 date = dos >> 16, time = dos & 0xffff;
    const QDate d(int(date >> 9) + 1980, int(date >> 5 & 15), int(date & 31));
    const QTime t(int(time >> 11), int(time >> 5 & 63), int(time & 31) * 2);
    // Corrupt fields such as month 0 or 13 lead here; finishTarget then sets no date on the file.
    if (!d.isValid() || !t.isValid()) return QDateTime();
    return QDateTime(d, t, Qt::LocalTime);
}

// "/srv/Daten/A.DB" is stored as "c:\srv\daten\a.db". The original case is lost, which is why
// restoring looks for existing spellings.
QString TBackupFile::storedName(const QString& localPath) {
    QString p = QDir::cleanPath(QFileInfo(text::normalizeSeparators(localPath)).absoluteFilePath());
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return (QStringLiteral("c:") + p).toLower();
}

// The reverse of storedName except for the case: "c:\srv\daten\a.db" gives "/srv/daten/a.db". A
// name without a drive only has its separators turned.
QString TBackupFile::localFromStored(const QString& stored) {
    QString s = stored;
    if (isDriveForm(s)) s = s.mid(2);
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

// --- LZRW1/KH ---------------------------------------------------------------------------------

int TBackupFile::decodeLzrw1kh(const uchar* in, int len, uchar* out) {
    // Unpacks one block and returns the number of bytes produced, 0 for an empty block and -1 for
    // a corrupt one. `out` must have room for kLegacyBufSize bytes; every branch below checks
    // against that size before it writes.
    if (len <= 0) return 0;
    if (len > kLegacyBufSize) return -1;
    // The first byte 128 marks a block stored uncompressed. The length check above keeps the copy
    // within `out`.
    if (in[0] == 128) {
        memcpy(out, in + 1, size_t(len - 1));
        return len - 1;
    }
    if (len < 3) return -1;
    // Skips the flag byte and the first control word. Each control word describes 16 items,
    // highest bit first: 0 for a literal byte, 1 for a copy or a run.
    int pos = 3, outLen = 0, bits = 16;
    quint16 control = quint16(in[1] << 8 | in[2]);
    while (pos < len) {
        if (bits == 0) {
            if (pos + 2 > len) return -1;
            control = quint16(in[pos] << 8 | in[pos + 1]);
            pos += 2;
            bits = 16;
            if (pos >= len) // a control word with no item after it
                break;
        }
        if ((control & 0x8000) == 0) {
            if (outLen >= kLegacyBufSize) return -1;
            out[outLen++] = in[pos++];
        } else {
            if (pos + 2 > len) return -1;
            const int b0 = in[pos], b1 = in[pos + 1];
            // Twelve bits of distance and four of length: bytes 1 and 0x25 give offset 1·16 + 2 =
            // 18 and length 5 + 3 = 8. Copies are thus 3 to 18 bytes long.
            const int offset = b0 * 16 + (b1 >> 4);
            if (offset > 0) {
                const int n = (b1 & 15) + 3;
                // A distance beyond the bytes produced so far would read before the start of the
                // buffer.
                if (offset > outLen || outLen + n > kLegacyBufSize) return -1;
                // Copied byte by byte because source and target may overlap: offset 1 with length
                // 5 repeats the last byte five times, which a block copy would not guarantee.
                for (int i = 0; i < n; ++i, ++outLen)
                    out[outLen] = out[outLen - offset];
                pos += 2;
            } else {
                // Distance 0 marks a run of one byte value. Its length comes from b1 and the next
                // byte plus 16, and b1 is at most 15 here, so a run has 16 to 4111 bytes; the
                // fourth byte is the value.
                if (pos + 4 > len) return -1;
                const int n = b1 * 256 + in[pos + 2] + 16;
                if (outLen + n > kLegacyBufSize) return -1;
                memset(out + outLen, in[pos + 3], size_t(n));
                outLen += n;
                pos += 4;
            }
        }
        control = quint16(control << 1);
        --bits;
    }
    return outLen;
}

// --- Shared run helpers -----------------------------------------------------------------------

void TBackupFile::processEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void TBackupFile::progress(const QString& fileName, int forced) {
    if (!OnProgress) return;
    // A negative `forced` asks for the computed percentage: 500 of 2000 bytes give 25. A total of
    // 0 gives 0 without dividing, and the bounds catch more bytes processed than the header's
    // total names.
    int pct = forced;
    if (pct < 0)
        pct = m_totalSize > 0 ? int(qBound(qint64(0), m_processed * 100 / m_totalSize, qint64(100))) : 0;
    OnProgress(*this, fileName, pct, m_continue);
}

void TBackupFile::report() {
    // A run the user cancelled has no error code and so ends without a message.
    if (m_error == errNone) return;
    // The most specific text wins: a sentence supplied with the failure, then the file and cause
    // of a failed write, then the general sentence for the code.
    const QString text = !m_errorSentence.isEmpty() ? m_errorSentence
                         : m_error == errWriteFile && !m_errorFile.isEmpty()
                             ? QStringLiteral("Die Datei \u201E%1\u201C kann nicht geschrieben werden. %2")
                                   .arg(QDir::toNativeSeparators(m_errorFile), text::writeCause(m_errorCause))
                             : errorText(m_error);
    // Exactly one channel gets the message, and the log is the last resort.
    if (OnError)
        OnError(*this, m_error, text);
    else if (DefaultErrorBox)
        DefaultErrorBox(text);
    else
        qWarning("%s", qPrintable(text));
}

bool TBackupFile::askNextDisk(quint16 diskId) {
    if (OnNeedDisk)
        OnNeedDisk(*this, diskId, m_continue);
    else if (!(DefaultNeedDiskPrompt && DefaultNeedDiskPrompt(needDiskText(diskId))))
        m_continue = false;
    // False ends the run without setting an error, so a declined volume counts as a cancellation.
    return m_continue;
}

// --- File-list expansion ----------------------------------------------------------------------

QStringList TBackupFile::expand(const QStringList& files, const QString& archiveName) const {
    // Compared later in lower case, so that an archive lying in a folder being saved is not stored
    // in itself. A stream has no path to leave out.
    QString archiveLower;
    if (archiveName != QLatin1String(":STREAM"))
        archiveLower = QDir::cleanPath(QFileInfo(text::lookup(archiveName)).absoluteFilePath()).toLower();
    QStringList list;
    // Shared by all lines, so a file named by two of them is stored once, at its first place in
    // the list.
    QSet<QString> seen;
    for (const QString& line : files)
        expandLine(line, list, seen, archiveLower);
    return list;
}

void TBackupFile::expandLine(const QString& line, QStringList& list, QSet<QString>& seen,
                             const QString& archiveLower) const {
    QString l = line.trimmed();
    bool subfolders = false;
    // Only a trailing " /s" counts: a Linux path is full of "/s" ("/srv", "/Stamm").
    if (l.endsWith(QLatin1String(" /s"), Qt::CaseInsensitive)) {
        subfolders = true;
        l = l.left(l.size() - 3).trimmed();
    }
    const QString path = text::normalizeSeparators(l);
    if (path.isEmpty()) return;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "/a.db" has the root as its folder, and a bare "a.db" the current folder.
    QString folder = slash > 0 ? path.left(slash) : (slash == 0 ? QStringLiteral("/") : QStringLiteral("."));
    const QString mask = path.mid(slash + 1);
    // A line that ends in a separator names no files and adds nothing.
    if (mask.isEmpty()) return;
    folder = QDir::cleanPath(QFileInfo(text::lookup(folder)).absoluteFilePath());

    QStringList names;
    if (hasWildcard(mask)) {
        const QStringList entries =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name | QDir::IgnoreCase);
        for (const QString& e : entries)
            if (wildcardMatch(mask, e)) names << e;
    } else {
        // Without a wildcard the name may be present in another case; the first variant is taken,
        // and a missing file adds nothing here.
        const QStringList v = text::caseVariants(folder, mask);
        if (!v.isEmpty()) names << v.first();
    }
    for (const QString& name : names) {
        const QString full = text::joinPath(folder, name);
        const QFileInfo fi(full);
        if (fi.isDir()) {
            // A linked folder could lead back up the tree; only real subfolders are searched.
            if (subfolders && !fi.isSymLink())
                expandLine(text::joinPath(full, mask) + QStringLiteral(" /s"), list, seen, archiveLower);
        } else if (fi.isFile()) {
            // Stored names are lower case, so two files differing only in case would get the same
            // name in the archive; the first one found is kept.
            const QString lower = full.toLower();
            if (lower == archiveLower || seen.contains(lower)) continue;
            // Linux keeps no archive attribute: every file counts as changed, so bmIncremental
            // stores what bmAll stores.
            seen.insert(lower);
            list << full;
        }
    }
}

// --- Backup -----------------------------------------------------------------------------------

bool TBackupFile::openVolume(Run& run, const QString& name) {
    // Kept for nextVolumeName, which derives the name of the following volume from it.
    run.volumeName = name;
    if (name == QLatin1String(":STREAM")) {
        // A stream gets no FileWriter. With `out` null, nothing is committed at the end and the
        // division into volumes is off.
        run.dev = m_writeStream;
        return run.dev && run.dev->isWritable();
    }
    const QString n = text::normalizeSeparators(name);
    const qsizetype slash = n.lastIndexOf(QLatin1Char('/'));
    const QString folder =
        slash > 0 ? n.left(slash) : (slash == 0 ? QStringLiteral("/") : QStringLiteral("."));
    const QString path = text::forWrite(folder, n.mid(slash + 1));
    // Written to a side file and put in place when the volume is complete, so a failed run leaves
    // an older archive of that name whole.
    run.out = std::make_unique<text::FileWriter>(path);
    if (!run.out->open()) {
        run.out.reset();
        run.dev = nullptr;
        return false;
    }
    run.dev = run.out->device();
    run.ioFailed = false;
    return true;
}

// Commits only when asked to and when no write failed; otherwise the side file is dropped. The
// result tells whether the writes and a requested commit succeeded, not whether a commit took
// place.
bool TBackupFile::closeVolume(Run& run, bool commit) {
    bool ok = !run.ioFailed;
    if (run.out) {
        if (commit && ok)
            ok = run.out->commit();
        else
            run.out->cancel();
        run.out.reset();
    }
    run.dev = nullptr;
    return ok;
}

// Writes one file as tag, blocks and a closing zero. Each block has its length in front: positive
// for deflated data, negative for raw data. A file that crosses volumes becomes several such
// segments, each with a tag of its own.
bool TBackupFile::writeFileData(Run& run, QFile& src, const QString& shownName, qint64 size) {
    // Exactly the size the header and the id list state: a reader holds every file to it.
    qint64 remaining = size;
    const bool volumes = m_maxSize != 0 && run.out;
    for (;;) {
        run.write(kTagCurrent, 4);
        // The position is tested before a block is written, so the last block may begin just below
        // the limit. The reserve then takes the block, its length, the closing zero and the
        // NEXT:DISK text with its length: 4 + 4 + 4 + 12 = 24 bytes besides the data.
        while (remaining > 0 && m_continue && !run.ioFailed &&
               (!volumes || run.dev->pos() < qint64(m_maxSize) - kVolumeReserve)) {
            const qint64 got = src.read(run.inBuf.data(), qMin<qint64>(remaining, kBlockSize));
            if (got < 0) {
                m_error = errReadFile;
                m_continue = false;
                break;
            }
            if (got == 0) { // the file shrank while it was being stored
                remaining = 0;
                break;
            }
            remaining -= got;
            // Every block is a complete zlib stream of its own, so the reader can unpack or skip
            // each without the ones before it.
            deflateReset(&run.zs);
            run.zs.next_in = reinterpret_cast<Bytef*>(run.inBuf.data());
            run.zs.avail_in = uInt(got);
            run.zs.next_out = reinterpret_cast<Bytef*>(run.outBuf.data());
            // The output space equals the block size, so deflate reaches the end of the stream
            // only when the result is no larger than a full block.
            run.zs.avail_out = uInt(kBlockSize);
            const int r = deflate(&run.zs, Z_FINISH);
            if (r == Z_STREAM_END) {
                const qint32 n = qint32(kBlockSize - run.zs.avail_out);
                run.writeInt(n);
                run.write(run.outBuf.constData(), n);
            } else if (r == Z_OK || r == Z_BUF_ERROR) { // would not fit: stored raw
                // The negative length marks raw data: a full block of 16384 bytes that does not
                // shrink is written as -16384 and the bytes themselves.
                run.writeInt(-qint32(got));
                run.write(run.inBuf.constData(), got);
            } else {
                m_error = errCompression;
                m_continue = false;
                break;
            }
            m_processed += got;
            progress(shownName);
            processEvents();
        }
        // Written after a cancellation too, and harmless there, as the caller does not commit that
        // volume.
        run.writeInt(0);
        if (run.ioFailed) {
            if (m_error == errNone) m_error = errWriteArchive;
            m_continue = false;
            return false;
        }
        // All data written without an error is success; a cancellation before the end is not.
        if (remaining <= 0 || !m_continue) return remaining <= 0 && m_error == errNone;
        // The volume is full: name the next one, close this one, ask for the medium.
        ++m_volume;
        // Goes into the old volume after the closing zero, where the reader expects the next
        // entry's name.
        run.writeString(
            text::toCp1252(kNextDisk + QStringLiteral("%1").arg(m_volume, 3, 10, QLatin1Char('0'))));
        const QString current = run.volumeName;
        // Put in place before the prompt, since the user may change the medium there.
        if (!closeVolume(run, true)) {
            m_error = errWriteArchive;
            m_continue = false;
            return false;
        }
        // m_continue is already false here and no error is set.
        if (!askNextDisk(m_volume)) return false;
        if (!openVolume(run, nextVolumeName(current, m_volume))) {
            m_error = errWriteArchive;
            m_continue = false;
            return false;
        }
    }
}

bool TBackupFile::Backup(const QStringList& files, const QString& archiveName) {
    if (m_busy) // called again from the events a running job lets through
        return false;
    // Results of an earlier run must not show up in this one's report.
    m_error = errNone;
    m_errorFile.clear();
    m_errorCause = 0;
    m_errorSentence.clear();
    m_busy = true;
    m_continue = true;
    m_processed = 0;
    m_volume = 1;
    QStringList list = expand(files, archiveName);
    m_totalSize = 0;
    m_filesDone = 0;
    progress(QString(), 0);

    QByteArray idList;
    // The size taken here goes into the total and the id list and is the most writeFileData stores
    // for the file, so all three agree even if the file changes meanwhile.
    QHash<QString, qint64> sizes;
    for (const QString& path : list) {
        const QFileInfo fi(path);
        if (!fi.isFile()) continue;
        m_totalSize += fi.size();
        sizes.insert(path, fi.size());
        // One line per file, for example "c:\daten\a.db", a tab and "1526817750=1234". The date is
        // a signed number and turns negative from 2044 on; cast back to unsigned it has the same
        // bits.
        if (m_saveFileId)
            idList += text::toCp1252(storedName(path)) + '\t' +
                      QByteArray::number(qint32(toDosDateTime(fi.lastModified()))) + '=' +
                      QByteArray::number(fi.size()) + "\r\n";
    }
    // Taken before the id list joins the list, so the header counts only the user's files.
    m_fileCount = qint32(list.size());

    QTemporaryFile idFile(QDir::tempPath() + QStringLiteral("/FIDXXXXXX"));
    if (m_saveFileId) {
        if (idFile.open() && idFile.write(idList) == idList.size() && idFile.flush()) {
            // The id list is stored like a file and stands first, because Restore needs the stated
            // sizes before it writes anything. Its bytes count in the total, as they do when
            // Restore charges them.
            list.prepend(idFile.fileName());
            sizes.insert(idFile.fileName(), idList.size());
            m_totalSize += idList.size();
        } else {
            // Nothing has been opened yet; the steps below all ask for m_continue and are passed
            // over.
            m_error = errTempFile;
            m_continue = false;
        }
    }

    Run run;
    bool allWritten = true;
    bool result = false;
    if (m_continue) {
        if (deflateInit2(&run.zs, zlibLevel(m_level), Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            m_error = errCompression;
            m_continue = false;
        } else {
            // From here on the destructor of Run has to release the zlib state.
            run.deflating = true;
        }
    }
    if (m_continue) {
        if (!openVolume(run, archiveName)) {
            m_error = errWriteArchive;
            m_continue = false;
        } else {
            run.writeString(text::toCp1252(m_title));
            // The field has 32 bits. A larger total is written as 2147483647, which Unpacking
            // reads as "at least this much".
            run.writeInt(qint32(qMin<qint64>(m_totalSize, std::numeric_limits<qint32>::max())));
            run.writeInt(m_fileCount);
            if (run.ioFailed) {
                m_error = errWriteArchive;
                m_continue = false;
            }
        }
    }

    for (qsizetype i = 0; i < list.size() && m_continue; ++i) {
        const bool isIdList = m_saveFileId && i == 0;
        const QString& path = list.at(i);
        if (!QFileInfo(path).isFile()) { // gone since the list was made
            // The remaining files are still processed, but `result` becomes false, so an archive
            // file is not put in place.
            allWritten = false;
            continue;
        }
        // Name, date, data: nextEntry reads them in this order.
        run.writeString(text::toCp1252(isIdList ? kFileList : storedName(path).trimmed()));
        QFile src(path);
        if (!src.open(QIODevice::ReadOnly)) {
            m_error = errReadFile;
            m_continue = false;
            break;
        }
        run.writeInt(qint32(toDosDateTime(QFileInfo(src).lastModified())));
        // A file that grew since the header was written would not restore: the run fails.
        const qint64 size = sizes.value(path, -1);
        // No size was noted when the file was missing during the first pass, even if it has come
        // back since.
        if (size < 0 || src.size() > size) {
            m_error = errReadFile;
            m_continue = false;
            allWritten = false;
            break;
        }
        const bool ok = writeFileData(run, src, path, size);
        src.close();
        if (!ok) {
            allWritten = false;
            break;
        }
        if (!isIdList) ++m_filesDone;
        // SetArchiveFlag: there is no archive attribute to clear on Linux.
    }

    if (m_continue && run.dev) {
        // The zero stands where the next name's length would be and tells nextEntry that the
        // archive is complete.
        run.writeInt(0);
        if (run.ioFailed) {
            m_error = errWriteArchive;
            m_continue = false;
        }
    }
    result = m_continue && m_error == errNone && allWritten;
    // The commit can still fail after every write succeeded; only then is an error added, so an
    // earlier cause is not overwritten.
    if (run.dev && !closeVolume(run, result) && result) {
        m_error = errWriteArchive;
        result = false;
    }
    if (run.out) closeVolume(run, false);
    if (m_saveFileId) idFile.remove();
    progress(QString(), 100);
    // Cleared before report(), so an error handler can already start another run.
    m_busy = false;
    report();
    return result;
}

// --- Restore ----------------------------------------------------------------------------------

TBackupFile::SegResult TBackupFile::readSegment(Run& run, QFile* out, const QString& shownName,
                                                QByteArray* memory, qint64* room) {
    // Reads one segment into `out`, into `memory`, or past it when both are null. `room`, if
    // given, is lowered by every byte delivered and bounds them across several calls. The result
    // keeps reading, unpacking and writing faults apart, because the callers answer them
    // differently.
    char tag[4];
    if (!run.read(tag, 4)) return SegResult::ReadFailed;
    const bool sink = out || memory;
    bool tooLarge = false;
    // The room is tested before writing, so no byte beyond the limit reaches the file. `tooLarge`
    // separates this refusal from a failed write, as both return false.
    auto sinkWrite = [&](const char* p, qint64 n) -> bool {
        if (room) {
            if (n > *room) {
                tooLarge = true;
                return false;
            }
            *room -= n;
        }
        if (out && out->write(p, n) != n) return false;
        if (memory) {
            if (memory->size() + n > kMaxIdList) return false;
            memory->append(p, n);
        }
        return true;
    };

    if (memcmp(tag, kTagLegacy, 4) == 0) {
        // This form has no closing zero; it starts with the number of bytes that follow, block
        // lengths included. Blocks of 1000 and 500 bytes make 1004 + 504 = 1508.
        qint32 rest = 0;
        if (!run.readInt(rest)) return SegResult::ReadFailed;
        qint64 r = rest;
        run.legacyIn.resize(kLegacyBufSize);
        run.legacyOut.resize(kLegacyBufSize);
        while (r > 0 && m_continue) {
            qint32 len = 0;
            if (!run.readInt(len)) return SegResult::ReadFailed;
            // Checked before reading, as the buffers hold only kLegacyBufSize bytes.
            if (len < 0 || len > kLegacyBufSize) return SegResult::BadData;
            if (!run.read(run.legacyIn.data(), len)) return SegResult::ReadFailed;
            if (sink) {
                const int n = decodeLzrw1kh(reinterpret_cast<const uchar*>(run.legacyIn.constData()), len,
                                            reinterpret_cast<uchar*>(run.legacyOut.data()));
                if (n < 0) return SegResult::BadData;
                if (!sinkWrite(run.legacyOut.constData(), n))
                    return tooLarge ? SegResult::TooLarge : SegResult::WriteFailed;
                m_processed += n;
            }
            r -= qint64(len) + 4;
            processEvents();
            if (out) progress(shownName);
        }
        return m_continue ? SegResult::Ok : SegResult::Cancelled;
    }
    if (memcmp(tag, kTagCurrent, 4) != 0) return SegResult::BadTag;

    for (;;) {
        if (!m_continue) return SegResult::Cancelled;
        qint32 n = 0;
        if (!run.readInt(n)) return SegResult::ReadFailed;
        if (n == 0) return SegResult::Ok;
        // Neither sign may name more than one block, the size of the buffers read into below.
        if (n < -kBlockSize || n > kBlockSize) return SegResult::BadData;
        // Without a receiver the data is passed over unread, so damage inside a skipped block goes
        // unnoticed.
        if (!sink) {
            if (!run.skip(qAbs(n))) return SegResult::ReadFailed;
            processEvents();
            continue;
        }
        qint64 produced = 0;
        if (n > 0) {
            if (!run.read(run.inBuf.data(), n)) return SegResult::ReadFailed;
            // The zlib state is set up at the first compressed block of the run and only reset
            // after that.
            if (!run.inflating) {
                if (inflateInit(&run.zs) != Z_OK) return SegResult::ZlibFailed;
                run.inflating = true;
            } else {
                inflateReset(&run.zs);
            }
            run.zs.next_in = reinterpret_cast<Bytef*>(run.inBuf.data());
            run.zs.avail_in = uInt(n);
            run.zs.next_out = reinterpret_cast<Bytef*>(run.outBuf.data());
            run.zs.avail_out = uInt(kBlockSize);
            // A block is one complete stream of at most 16384 bytes; anything else is corrupt.
            if (inflate(&run.zs, Z_NO_FLUSH) != Z_STREAM_END) return SegResult::ZlibFailed;
            produced = kBlockSize - run.zs.avail_out;
            if (!sinkWrite(run.outBuf.constData(), produced))
                return tooLarge ? SegResult::TooLarge : SegResult::WriteFailed;
        } else {
            // A negative length means raw data of that many bytes, passed on as read.
            if (!run.read(run.inBuf.data(), -n)) return SegResult::ReadFailed;
            produced = -n;
            if (!sinkWrite(run.inBuf.constData(), produced))
                return tooLarge ? SegResult::TooLarge : SegResult::WriteFailed;
        }
        processEvents();
        if (out) {
            m_processed += produced;
            progress(shownName);
        }
    }
}

// Turns a stored name into the local path, empty when it would leave the permitted folder. Without
// a target folder the stored path itself counts and must lie in the program folder; a relative one
// is taken from there.
QString TBackupFile::restoreTarget(const QString& stored, const QString& targetFolder) const {
    if (targetFolder.isEmpty()) {
        QString local = localFromStored(stored);
        if (!local.startsWith(QLatin1Char('/'))) local = text::joinPath(sys::programFolder(), local);
        return confine(local, sys::programFolder());
    }
    if (m_restoreFullPath) {
        // With full paths, "c:\daten\a.db" becomes "daten/a.db" below the target folder. The drive
        // goes together with its separator, so what remains is relative.
        QString rel = stored;
        if (isDriveForm(rel))
            rel = rel.mid(
                rel.size() > 2 && (rel.at(2) == QLatin1Char('\\') || rel.at(2) == QLatin1Char('/')) ? 3 : 2);
        rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return confine(text::joinPath(targetFolder, rel), targetFolder);
    }
    const QString name = text::safeFileName(stored);
    if (name.isEmpty()) return QString();
    return confine(text::joinPath(targetFolder, name), targetFolder);
}

namespace {
// The files of one restore, written to side names in their target folders. Nothing replaces a
// target before the whole archive has been read; a refused, failed or cancelled run removes the
// side files and the folders it created, so the target stays as it was.
class Staging {
public:
    Staging() : m_run(sys::replaceRecordFolder(sys::programFolder())) {}
    // Covers the ways out by an exception. After a commit both lists are empty, so no restored
    // file or folder is removed here.
    ~Staging() { discard(); }

    // Creates the folder with its missing parents, noting the ones it made.
    bool makeFolder(const QString& folder) {
        // Climbs to the first path that exists. For "/a/b/c" with only "/a" present the list
        // becomes "/a/b", "/a/b/c", parents first.
        QStringList missing;
        for (QString f = QDir::cleanPath(folder); !QFileInfo(f).exists();) {
            missing.prepend(f);
            const QString up = QFileInfo(f).path();
            // The parent of the root is the root itself; without this test the loop would not end.
            if (up == f) break;
            f = up;
        }
        for (const QString& f : std::as_const(missing)) {
            errno = 0;
            // Made one at a time instead of in one call, so that m_folders records exactly those
            // this run created.
            if (!QDir().mkdir(f)) {
                fail(f, errno ? errno : EACCES);
                break;
            }
            m_folders << f;
        }
        // Decides by the outcome: a folder that someone else created meanwhile will do. If a file
        // stands at that path, nothing was missing above and the cause is ENOTDIR.
        if (QFileInfo(folder).isDir()) return true;
        if (failedPath.isEmpty()) fail(folder, ENOTDIR);
        return false;
    }

    // Into a scratch folder (setRestoreToScratch): each file under its own name, synced at the end.
    void setDirect(bool direct) { m_direct = direct; }

    // The side file for `target`; the same one when an archive holds the target twice.
    QString sideFor(const QString& target) {
        // A repeated target shares one side file, which unpackToSide empties before writing, so
        // the last entry in the archive wins.
        for (const Item& i : std::as_const(m_items))
            if (i.target == target) return i.side;
        // In a scratch folder the target is its own side file; opening it here shows early whether
        // it can be written.
        if (m_direct) {
            text::OutFile f(target);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                fail(target, f.firstError);
                return QString();
            }
            f.close();
            m_items << Item{target, target};
            return target;
        }
        // Created like any restored file (the umask decides its rights), under a name no one uses.
        for (int attempt = 0; attempt < 100; ++attempt) {
            // In the target's own folder, so that putting it in place is a rename within one
            // folder.
            const QString side = QFileInfo(target).path() + QStringLiteral("/.~restore-") +
                                 QString::number(QRandomGenerator::global()->generate(), 36);
            if (QFileInfo::exists(side)) continue;
            // Recorded before it exists, so that a crash never leaves it unnamed.
            if (!m_run.add(side, target)) {
                fail(target, EIO, m_run.error());
                return QString();
            }
            text::OutFile f(side);
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                // The name may have been taken between the test above and the opening; NewOnly
                // then fails instead of overwriting, and another name is tried.
                if (QFileInfo::exists(side)) continue;
                fail(target, f.firstError);
                return QString();
            }
            f.close();
            m_items << Item{target, side};
            return side;
        }
        return QString();
    }

    // Puts every side file in place, or none: each is renamed over its target, and a crash in
    // between is finished by the next start.
    bool commit() {
        if (m_direct) {
            // Each file reaches the disk before its caller renames it into place.
            for (const Item& i : std::as_const(m_items))
                if (!text::syncFile(i.side)) {
                    // Files and folders stay listed, so the caller's discard() can still remove
                    // them.
                    fail(i.side, errno ? errno : EIO);
                    return false;
                }
            m_run.discard();
            m_items.clear();
            m_folders.clear();
            return true;
        }
        if (!m_run.commit()) {
            fail(m_items.isEmpty() ? QString() : m_items.first().target, EIO, m_run.error());
            return false;
        }
        for (const Item& i : std::as_const(m_items))
            // Other case variants of a restored name go now that the new file is in place.
            text::forWrite(QFileInfo(i.target).path(), QFileInfo(i.target).fileName());
        // Emptying the lists hands the files and folders over: the discard() in the destructor
        // then finds nothing to remove.
        m_items.clear();
        m_folders.clear();
        return true;
    }

    void discard() {
        m_run.discard();
        if (m_direct)
            for (const Item& i : std::as_const(m_items))
                QFile::remove(i.side);
        m_items.clear();
        // Last created first, because rmdir removes only empty folders and a child was created
        // after its parent. The files have to be gone before that, and a folder holding anything
        // else remains.
        for (qsizetype k = m_folders.size() - 1; k >= 0; --k)
            QDir().rmdir(m_folders[k]);
        m_folders.clear();
    }

    // The file or folder the last failed step could not write, its errno, and the sentence of a
    // record or rename that said more than the errno can.
    QString failedPath;
    // An errno value, which report() turns into words by text::writeCause.
    int failedCause = 0;
    QString failedText;

private:
    void fail(const QString& path, int err, const QString& sentence = QString()) {
        failedPath = path;
        failedCause = err;
        failedText = sentence;
    }
    struct Item {
        QString target, side;
    };
    sys::ReplaceRun m_run;
    QList<Item> m_items;
    QStringList m_folders;
    bool m_direct = false;
};

// Sets the stored date on a written file and closes it; false when the data did not reach it.
bool finishTarget(QFile& f, qint32 date) {
    // Flushed before the date is set, since data written later would change the modification time
    // again.
    bool ok = f.flush();
    const QDateTime t = TBackupFile::fromDosDateTime(quint32(date));
    if (ok && t.isValid()) f.setFileTime(t, QFileDevice::FileModificationTime);
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}
// Clears the busy flag however the run ends, an Error included.
struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
};
} // namespace

// One run of Restore after the header: what the archive may still write, where its files go, and
// the entry a continuation segment on the next volume belongs to.
class TBackupFile::Unpacking {
public:
    Unpacking(TBackupFile& bf, Run& run, qint32 total, const QString& targetFolder);
    ~Unpacking() {
        if (!m_ended) m_bf.m_filesDone = 0; // a run that ends by an Error has written nothing
    }

    // Reads one entry and restores or skips it; false at the trailer.
    bool nextEntry();
    // Puts every unpacked file in place once the whole archive was read, or none of them.
    bool putInPlace();

private:
    enum class Decision { Restore, Skip, Stop };

    QString readName(qint32 length);
    void continueOnNextVolume(const QString& name);
    bool openNextVolume(int volume);
    void readStatedSizes();
    void checkSpace();
    Decision decide(const QString& name, qint32 date, QString& file);
    void unpackToSide(QString file, const QString& name);
    void appendToSide();
    SegResult fill(text::OutFile& f);
    void finishEntry(SegResult r, text::OutFile& f);
    void skipSegment();
    static void throwIfUnreadable(SegResult r);
    void stop(int code);
    // A file of the run cannot be written: the run stops, naming it and the cause.
    void stopWriting(const QString& path, int err, const QString& sentence = QString());
    [[noreturn]] void refuse(int code);

    TBackupFile& m_bf;
    Run& m_run;
    const qint32 m_total;
    // The header's total bounds every file's data together (the id list included), the id list
    // each file's own. Our writer gives archives of 2 GB and more the largest total; such a total
    // stands for at least that much, and with an id list the stated sizes, which the writer then
    // always gives, are the bound.
    const bool m_openTotal;
    // Bytes the rest of the archive may still unpack. The id list and every restored file draw on
    // it.
    qint64 m_budget;
    QHash<QString, qint64> m_stated; // lower-case stored name -> size
    qint64 m_statedSum = 0;
    bool m_spaceChecked = false;
    Staging m_staging;
    QString m_target; // the target folder with its slash, empty for the stored paths
    // The folder no restored file may leave: the target folder, or the program folder when the
    // stored paths are used.
    QString m_root;
    bool m_ended = false;

    // The file being restored. These values outlive nextEntry, because a file that crosses volumes
    // goes on in a later call; m_curRoom then holds what remains of its size, so all its segments
    // together are held to the limit.
    QString m_curTarget, m_curSide;
    qint32 m_curDate = 0;
    bool m_curRestoring = false;
    qint64 m_curRoom = 0;
};

// An open total starts with no bound at all; readStatedSizes replaces it once the id list has been
// read.
TBackupFile::Unpacking::Unpacking(TBackupFile& bf, Run& run, qint32 total, const QString& targetFolder)
    : m_bf(bf), m_run(run), m_total(total), m_openTotal(total == std::numeric_limits<qint32>::max()),
      m_budget(m_openTotal ? std::numeric_limits<qint64>::max() : qint64(total)) {
    if (!targetFolder.isEmpty()) {
        m_target = text::lookup(
            QDir::cleanPath(QFileInfo(text::normalizeSeparators(targetFolder)).absoluteFilePath()));
        if (!m_target.endsWith(QLatin1Char('/'))) m_target += QLatin1Char('/');
    }
    m_root = m_target.isEmpty() ? sys::programFolder() : m_target;
    m_staging.setDirect(bf.m_restoreToScratch);
}

// An entry begins with the length of its name. Faults in the structure leave by an Error, while a
// file that cannot be written stops the run through m_continue.
bool TBackupFile::Unpacking::nextEntry() {
    qint32 n = 0;
    if (!m_run.readInt(n)) throw Error(errorText(errReadArchive));
    if (n == 0) return false;
    if (n < 0) return true;
    const QString name = readName(n);
    // Tested before the date is read, because this record has none.
    if (name.size() == 12 && name.startsWith(kNextDisk)) {
        continueOnNextVolume(name);
        return true;
    }

    qint32 date = 0;
    if (!m_run.readInt(date)) throw Error(errorText(errReadArchive));
    m_curDate = date;
    // Reset for each entry, so the continuation of a skipped file is skipped as well.
    m_curRestoring = false;
    if (name == kFileList) {
        readStatedSizes();
        return true;
    }
    // Called after the id list, which comes first, so the stated sizes are already known.
    checkSpace();
    QString file;
    switch (decide(name, date, file)) {
    case Decision::Stop:
        stop(errReadFile);
        break;
    case Decision::Skip:
        // decide also returns Skip after a folder could not be made; the run has stopped then and
        // nothing more need be read.
        if (m_bf.m_continue) skipSegment();
        break;
    case Decision::Restore:
        unpackToSide(file, name);
        break;
    }
    return true;
}

QString TBackupFile::Unpacking::readName(qint32 length) {
    if (length > kMaxName) throw Error(errorText(errArchiveType));
    QByteArray raw(length, Qt::Uninitialized);
    if (!m_run.read(raw.data(), length)) throw Error(errorText(errReadArchive));
    return text::fromCp1252(raw);
}

// "NEXT:DISK" and the volume number: the entry being read goes on at the start of that volume.
void TBackupFile::Unpacking::continueOnNextVolume(const QString& name) {
    bool ok = false;
    // The number starts after the nine characters of "NEXT:DISK". The first volume is never
    // announced, so the smallest valid number is 2.
    const int volume = name.mid(9).toInt(&ok);
    if (!ok || volume < 2) throw Error(errorText(errArchiveType));
    if (!openNextVolume(volume)) return;
    if (m_curRestoring)
        appendToSide();
    else
        skipSegment();
}

// False when the user gave up waiting for the volume.
bool TBackupFile::Unpacking::openNextVolume(int volume) {
    // Closed before the prompt, so that the medium can be taken out.
    if (m_run.in) m_run.in->close();
    m_run.dev = nullptr;
    const QString next = nextVolumeName(m_run.volumeName, volume);
    // Asks at least once, even if the next file is already there, and repeats until it is found or
    // the user gives up.
    do
        m_bf.askNextDisk(quint16(volume));
    while (m_bf.m_continue && !QFileInfo(text::lookup(next)).isFile());
    if (!m_bf.m_continue) return false;
    m_run.in = std::make_unique<QFile>(text::lookup(next));
    if (!m_run.in->open(QIODevice::ReadOnly)) throw Error(errorText(errReadArchive));
    m_run.dev = m_run.in.get();
    m_run.volumeName = next;
    return true;
}

// The id list: the size the archive states for each file bounds what that file may write.
void TBackupFile::Unpacking::readStatedSizes() {
    QByteArray ids;
    // The list's own bytes are charged to the budget, as the writer counted them in the total.
    const SegResult r = m_bf.readSegment(m_run, nullptr, QString(), &ids, &m_budget);
    if (r == SegResult::TooLarge) refuse(errTooLarge);
    throwIfUnreadable(r);
    // With memory as receiver, a failed write means that the list outgrew kMaxIdList.
    if (r == SegResult::WriteFailed || r == SegResult::ZlibFailed) throw Error(errorText(errArchiveType));
    // "name TAB date=size" per file.
    for (const QString& line : text::fromCp1252(ids).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        // The last tab separates, since a file name might contain one itself. Of "1526817750=1234"
        // the part after "=" gives the size, 1234.
        const qsizetype tab = line.lastIndexOf(QLatin1Char('\t'));
        bool ok = false;
        const qint64 size = line.mid(tab + 1).section(QLatin1Char('='), 1).toLongLong(&ok);
        // A malformed line is passed over; the file it meant is then held only to the overall
        // budget.
        if (tab <= 0 || !ok || size < 0) continue;
        m_stated.insert(line.left(tab).toLower(), size);
        // Stops at the largest value instead of overflowing, as the sizes come from the archive
        // and may be arbitrary.
        m_statedSum = size > std::numeric_limits<qint64>::max() - m_statedSum
                          ? std::numeric_limits<qint64>::max()
                          : m_statedSum + size;
    }
    // The list itself has been read by now, so the sum of the files alone is the right bound for
    // the rest.
    if (m_openTotal && !m_stated.isEmpty()) m_budget = m_statedSum;
}

// Before the first file is written: the sizes the archive states must fit.
void TBackupFile::Unpacking::checkSpace() {
    if (m_spaceChecked) return;
    m_spaceChecked = true;
    // The larger of the two counts: with a capped total of 2147483647 and 5 GB stated, 5 GB must
    // fit.
    const qint64 need = qMax(qint64(m_total), m_statedSum);
    QString folder = m_root;
    // The target folder may not exist yet; its nearest existing parent lies on the volume that
    // will take it.
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(QDir::cleanPath(folder)).path();
        if (up == folder) break;
        folder = up;
    }
    const qint64 free = FreeSpace ? FreeSpace(folder) : [&] {
        const QStorageInfo volume(folder);
        return volume.isValid() ? volume.bytesAvailable() : qint64(-1);
    }();
    // An unknown amount of free space (-1) does not prevent the restore.
    if (free >= 0 && need > free) refuse(errNoSpace);
}

// The restore mode decides, then the caller's OnRestoreFile; a file to restore needs its folder.
TBackupFile::Unpacking::Decision TBackupFile::Unpacking::decide(const QString& name, qint32 date,
                                                                QString& file) {
    // Empty when the name would leave the root; that counts as not existing and ends in Stop below
    // unless the mode or the handler drops the file.
    file = m_bf.restoreTarget(name, m_target);
    const QFileInfo fi(file);
    const bool exists = !file.isEmpty() && fi.exists();
    // Both sides are compared in the stored form. Otherwise a file of 12:30:45, stored as
    // 12:30:44, would differ from its own copy.
    const bool older = exists && toDosDateTime(fi.lastModified()) < quint32(date);
    bool doRestore = false;
    switch (m_bf.m_restoreMode) {
    case rmAll:
        doRestore = true;
        break;
    case rmNoOverwrite:
        doRestore = !exists;
        break;
    case rmNewer:
        doRestore = !exists || older;
        break;
    case rmExisting:
        doRestore = exists;
        break;
    case rmExistingNewer:
        doRestore = older;
        break;
    }
    if (m_bf.OnRestoreFile) {
        QString asked = file.isEmpty() ? localFromStored(name) : file;
        m_bf.OnRestoreFile(m_bf, asked, date, doRestore);
        // The handler may have named another path, so it passes the same check as a name from the
        // archive.
        file = confine(asked, m_root);
    }
    if (doRestore && file.isEmpty()) return Decision::Stop; // the name leaves the target folder
    // A folder that cannot be made is a failed write: skipping the file would end the run as if
    // it had restored everything.
    if (doRestore && !m_staging.makeFolder(QFileInfo(file).path())) {
        stopWriting(m_staging.failedPath, m_staging.failedCause);
        return Decision::Skip;
    }
    return doRestore ? Decision::Restore : Decision::Skip;
}

// Written beside the target; every file goes into place only when the whole run succeeded.
void TBackupFile::Unpacking::unpackToSide(QString file, const QString& name) {
    // Takes an existing spelling of the name, so that a present "Kunden.DB" is replaced when the
    // archive says "kunden.db".
    file = text::lookup(QFileInfo(file).path(), QFileInfo(file).fileName());
    m_curSide = m_staging.sideFor(file);
    if (m_curSide.isEmpty()) {
        stopWriting(m_staging.failedPath, m_staging.failedCause, m_staging.failedText);
        return;
    }
    // Failures name the target, which the user knows, not its side file.
    text::OutFile f(m_curSide);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        stopWriting(file, f.firstError);
        return;
    }
    m_curTarget = file;
    m_curRestoring = true;
    // The smaller of the file's stated size and the remaining budget; a file missing from the id
    // list gets the budget alone.
    m_curRoom = qMin(m_budget, m_stated.value(name.toLower(), m_budget));
    const SegResult r = fill(f);
    // Counted at the first segment only, so a file spread over several volumes is one file.
    if (r == SegResult::Ok) ++m_bf.m_filesDone;
    finishEntry(r, f);
}

void TBackupFile::Unpacking::appendToSide() {
    text::OutFile f(m_curSide);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        stopWriting(m_curTarget, f.firstError);
        return;
    }
    // finishEntry sets the stored date again, because appending has changed it.
    finishEntry(fill(f), f);
}

TBackupFile::SegResult TBackupFile::Unpacking::fill(text::OutFile& f) {
    // The difference is exactly what this segment delivered, and it is taken from the budget
    // whatever the result was.
    const qint64 before = m_curRoom;
    const SegResult r = m_bf.readSegment(m_run, &f, m_curTarget, nullptr, &m_curRoom);
    m_budget -= before - m_curRoom;
    if (r == SegResult::TooLarge) {
        // Closed before refuse(), which removes the side files and throws; TooLarge therefore
        // never reaches finishEntry.
        f.close();
        refuse(errTooLarge);
    }
    return r;
}

void TBackupFile::Unpacking::finishEntry(SegResult r, text::OutFile& f) {
    errno = 0;
    const bool closed = finishTarget(f, m_curDate);
    // Saved at once, before another call can change errno.
    const int closeCause = errno;
    // A cancellation is no error, and putInPlace drops the side file.
    if (r == SegResult::Cancelled) return;
    // What the archive holds cannot be read, or what was read cannot be written: each is said as
    // what it is, so that a sound archive is never taken for a damaged one.
    if (r == SegResult::ZlibFailed)
        stop(errCompression);
    else if (r == SegResult::WriteFailed || (r == SegResult::Ok && !closed))
        stopWriting(m_curTarget, f.firstError ? f.firstError : (closeCause ? closeCause : EIO));
    else if (r != SegResult::Ok)
        stop(errReadFile);
}

// Without a receiver nothing is unpacked or written, so only structural and reading faults can
// come back; a cancellation ends the loop in Restore.
void TBackupFile::Unpacking::skipSegment() {
    throwIfUnreadable(m_bf.readSegment(m_run, nullptr, QString(), nullptr));
}

void TBackupFile::Unpacking::throwIfUnreadable(SegResult r) {
    if (r == SegResult::BadTag || r == SegResult::BadData) throw Error(errorText(errArchiveType));
    if (r == SegResult::ReadFailed) throw Error(errorText(errReadArchive));
}

// Ends the run in the orderly way: the loop in Restore stops, putInPlace discards the side files
// and report() shows the code. A thrown Error instead passes through Restore to its caller without
// report().
void TBackupFile::Unpacking::stop(int code) {
    m_bf.m_error = code;
    m_bf.m_continue = false;
}

void TBackupFile::Unpacking::stopWriting(const QString& path, int err, const QString& sentence) {
    stop(errWriteFile);
    m_bf.m_errorFile = path;
    m_bf.m_errorCause = err;
    m_bf.m_errorSentence = sentence;
}

void TBackupFile::Unpacking::refuse(int code) {
    // Discarded before the throw, so the target is back in its old state when the caller gets the
    // Error. The code goes along and allows the caller to pick refusalText.
    m_staging.discard();
    throw Error(errorText(code), code);
}

bool TBackupFile::Unpacking::putInPlace() {
    if (m_run.in) m_run.in->close();
    // Only a run without error or cancellation is committed. If the commit fails, stopWriting sets
    // the error and the block below discards everything.
    if (m_bf.m_error == errNone && m_bf.m_continue && !m_staging.commit())
        stopWriting(m_staging.failedPath, m_staging.failedCause, m_staging.failedText);
    // Tells the destructor that m_filesDone already holds its final value.
    m_ended = true;
    if (m_bf.m_error != errNone || !m_bf.m_continue) {
        m_staging.discard();
        m_bf.m_filesDone = 0;
    }
    return m_bf.m_error == errNone && m_bf.m_continue;
}

// The read stream for ":STREAM", else the archive file; false when there is none.
bool TBackupFile::locateArchive(Run& run, const QString& archiveName) {
    if (archiveName == QLatin1String(":STREAM")) {
        if (!m_readStream) return false;
        run.dev = m_readStream;
    } else {
        const QString path = text::lookup(archiveName);
        // Returns before Restore resets its state, so a missing archive gives false without any
        // message.
        if (!QFileInfo(path).isFile()) return false;
        run.in = std::make_unique<QFile>(path);
        run.dev = run.in.get();
    }
    run.volumeName = archiveName;
    return true;
}

// Opens the archive file and reads title, total and file count; returns the total.
qint32 TBackupFile::readHeader(Run& run) {
    QByteArray title;
    qint32 total = 0, count = 0;
    // The order of the conditions is the order in the file; the first failure ends the reading.
    if ((run.in && !run.in->open(QIODevice::ReadOnly)) || !run.readString(title, kMaxTitle, true) ||
        !run.readInt(total) || !run.readInt(count))
        throw Error(errorText(errReadArchive));
    // A negative total would turn into a negative budget, so it counts as unreadable.
    if (total < 0) throw Error(errorText(errReadArchive));
    m_totalSize = total;
    m_fileCount = count;
    return total;
}

bool TBackupFile::Restore(const QString& archiveName, const QString& targetFolder) {
    if (m_busy) return false;
    Run run;
    if (!locateArchive(run, archiveName)) return false;
    m_error = errNone;
    m_errorFile.clear();
    m_errorCause = 0;
    m_errorSentence.clear();
    m_filesDone = 0;
    m_processed = 0;
    m_continue = true;
    m_busy = true;
    // Declared before `unpacking` and so destroyed after it: the busy flag holds until the side
    // files of a failed run are gone.
    const ClearOnExit notBusy{m_busy};

    // The header is read before Unpacking exists, so an unreadable one throws before anything is
    // staged.
    Unpacking unpacking(*this, run, readHeader(run), targetFolder);
    while (m_continue && unpacking.nextEntry()) {
    }
    const bool result = unpacking.putInPlace();
    progress(QString(), 100);
    // Cleared ahead of report(), so its handler may start a new run.
    m_busy = false;
    report();
    return result;
}

// --- ReadInfo ---------------------------------------------------------------------------------

QString TBackupFile::ReadInfo(const QString& archiveName, QStringList* fileIds) {
    m_totalSize = 0;
    m_fileCount = 0;
    m_filesDone = 0;
    m_error = errNone;
    m_errorFile.clear();
    m_errorCause = 0;
    m_errorSentence.clear();
    m_continue = true;
    if (fileIds) fileIds->clear();
    Run run;
    if (archiveName == QLatin1String(":STREAM")) {
        run.dev = m_readStream;
        if (!run.dev) {
            m_error = errReadArchive;
            report();
            return QString();
        }
    } else {
        const QString path = text::lookup(archiveName);
        // A missing archive leaves errNone and an empty title, whereas one that cannot be opened
        // reports errReadArchive.
        if (!QFileInfo(path).isFile()) return QString();
        run.in = std::make_unique<QFile>(path);
        if (!run.in->open(QIODevice::ReadOnly)) {
            m_error = errReadArchive;
            report();
            return QString();
        }
        run.dev = run.in.get();
    }

    QByteArray rawTitle;
    qint32 total = 0, count = 0;
    if (!run.readString(rawTitle, kMaxTitle, true) || !run.readInt(total) || !run.readInt(count)) {
        // Unlike Restore, this method throws no Error for a bad header but reports it and returns
        // an empty title.
        m_error = errArchiveType;
        report();
        return QString();
    }
    const QString title = text::fromCp1252(rawTitle);
    m_totalSize = total;
    m_fileCount = count;

    qint32 n = 0;
    bool ok = run.readInt(n);
    // Only the first entry is looked at, as Backup puts the id list there. An archive without one
    // leaves `fileIds` empty and is no error.
    if (ok && n > 0 && fileIds) {
        QByteArray raw;
        ok = n <= kMaxName;
        if (ok) {
            raw.resize(n);
            ok = run.read(raw.data(), n);
        }
        if (ok && text::fromCp1252(raw) == kFileList) {
            qint32 date = 0;
            QByteArray memory;
            ok = run.readInt(date) && readSegment(run, nullptr, QString(), &memory) == SegResult::Ok;
            if (ok) {
                QStringList lines = text::fromCp1252(memory).split(QStringLiteral("\r\n"));
                // Each line ends in a line break, so splitting leaves one empty text at the end.
                if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
                *fileIds = lines;
            }
        }
    }
    // The title is still returned when only the id list is damaged; the error code tells the
    // difference.
    if (!ok) {
        m_error = errArchiveType;
        report();
    }
    return title;
}
