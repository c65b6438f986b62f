/*
 * Builds the program's data backups on top of TBackupFile and puts them back into the data
 * folders. A backup goes from the file list through read locks on its tables into the archive, and
 * its place and day are then kept in the settings. A restore unpacks into a scratch folder, checks
 * each table there, and only then renames the files into place inside one file transaction, so a
 * failure before that step leaves the data untouched. The folder and setting globals are shared
 * state, and handles of the one database connection are released before table files are read or
 * replaced.
 */
#include "core/backup/backup_logic.h"

#include "core/globals.h"
#include "core/settings/settings.h"
#include "core/store/tables.h"
#include "platform/db/connection.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/sys/file_lock.h"
#include "platform/sys/program_folder.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"
#include "platform/ui/prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <cstdio>

namespace sicherung {

namespace {

// Limits in free bytes for pruefeMedium: below kVoll the user is asked first, from kVoll up to
// kGenug the volume size is fixed at kVoll, and above kGenug the backup is not split.
constexpr qint64 kGenug = 1500000;
constexpr qint64 kVoll = 1400000;

// Holds the hook in a function-local static, so that setRenameHook and the rename loop in
// wiederherstellen share one object that is built on first use. It stays empty until set, which is
// why the loop tests it before calling.
std::function<void(int)>& renameHook() {
    static std::function<void(int)> hook;
    return hook;
}

QString withSlash(QString s) {
    if (!s.endsWith(QLatin1Char('/'))) s += QLatin1Char('/');
    return s;
}

// Recognises SQLite's side files, such as "vereine.db-wal", by suffix in any case. They belong to
// one state of one database file, so they are neither backed up nor restored.
bool istJournal(const QString& name) {
    return name.endsWith(QLatin1String("-journal"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String("-wal"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String("-shm"), Qt::CaseInsensitive);
}

// Appends to the list instead of replacing it, so two calls gather both data folders. Subfolders
// are not entered, hidden and system files are included, and namen and pfade stay parallel by
// index.
void dateienVon(const QString& ordner, DateiListe& l) {
    const QDir dir(ordner);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : entries) {
        // Empty files and journals are skipped before anything is added, so gesamt is the sum of
        // exactly the listed files.
        if (fi.size() <= 0 || istJournal(fi.fileName())) continue;
        l.namen << fi.fileName();
        l.pfade << fi.absoluteFilePath();
        l.gesamt += fi.size();
    }
}

// The stored path's folder and file part, whichever separator the archive used.
QString storedFolder(const QString& stored) {
    // The result keeps its closing backslash: "c:/a/b.db" gives "c:\a\", and a bare file name
    // gives an empty string.
    QString s = stored;
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const qsizetype slash = s.lastIndexOf(QLatin1Char('\\'));
    return slash >= 0 ? s.left(slash + 1) : QString();
}

QString storedFile(const QString& stored) {
    // Archives carry backslash paths, so the separators are unified before text::safeFileName sees
    // the name. The restore callback skips an entry whose result is empty.
    QString s = stored;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text::safeFileName(s);
}

bool istTabellenDatei(const QString& name) {
    return name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive);
}

// Companion files of the original platform's tables (primary index, memo).
bool istAlteBegleitdatei(const QString& name) {
    const QString l = name.toLower();
    return l.endsWith(QLatin1String(".px")) || l.endsWith(QLatin1String(".mb"));
}

// The explicit length keeps the closing NUL, which is the 16th byte of the SQLite file header.
// Without it QByteArray would stop after 15 characters.
const QByteArray kSqliteMagic("SQLite format 3\0", 16);

// Checks that a table file is one of ours holding its table; throws db::Error otherwise.
void pruefeTabelle(const QString& pfad, const QString& basis) {
    // Attaches the file to the shared connection and demands two things: a table named like the
    // file, in any case, and a passed quick_check. The error carries no text because the caller
    // builds its own sentence with the file name. If a statement throws, c.release is not reached,
    // so the caller has to release all handles.
    db::Connection& c = db::Connection::instance();
    const QString schema = c.attach(pfad);
    bool found = false;
    {
        // Each statement lives in its own block, so that both are gone before c.release lets go of
        // the file.
        db::Statement st(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT "
                                        "LIKE 'sqlite_%'")
                             .arg(db::quoteIdent(schema)));
        while (st.step())
            if (st.value(0).toString().compare(basis, Qt::CaseInsensitive) == 0) found = true;
    }
    {
        // A sound database answers quick_check with a single row "ok". No row at all counts as a
        // failure too.
        db::Statement check(QStringLiteral("PRAGMA %1.quick_check").arg(db::quoteIdent(schema)));
        if (!check.step() || check.value(0).toString() != QLatin1String("ok")) found = false;
    }
    c.release(pfad);
    if (!found) throw db::Error(QString());
}

QString keineTabelleText(const QString& name) {
    return QStringLiteral(
               "Die Datei \u201E%1\u201C der Datensicherung ist keine Tabelle dieses Programms.\n\n"
               "Es wurden keine Daten wiederhergestellt; die bestehenden Daten sind unverändert.")
        .arg(name);
}

QString nichtErsetztText(const QString& ziel) {
    // Both nouns are feminine in German, so one sentence fits a table as well as any other file.
    const QFileInfo fi(ziel);
    return QStringLiteral("Die %1 \u201E%2\u201C im Ordner \u201E%3\u201C kann nicht durch die Fassung der "
                          "Datensicherung ersetzt werden. Prüfen Sie, ob ein anderes Programm sie verwendet, "
                          "und die Zugriffsrechte des Ordners, und versuchen Sie es erneut.\n\n"
                          "Es wurden keine Daten wiederhergestellt; die bestehenden Daten sind unverändert.")
        .arg(istTabellenDatei(fi.fileName()) ? QStringLiteral("Tabelle") : QStringLiteral("Datei"),
             fi.fileName(), QDir::toNativeSeparators(fi.absolutePath()));
}

// The file name under which a restored file is put in place: the table's own spelling for the
// tables of the program, an existing file's spelling otherwise.
QString zielName(const QString& ordner, const QString& name) {
    // A .db file that tableDef does not know falls through to the rule for ordinary files. Reusing
    // an existing spelling avoids two files that differ only in case on a case-sensitive file
    // system.
    if (istTabellenDatei(name)) {
        const db::TableDef def = tableDef(db::tableBaseName(name));
        if (!def.name.isEmpty()) return db::tableFileName(def.name);
    }
    const QStringList v = text::caseVariants(ordner, name);
    return v.isEmpty() ? name : v.first();
}

} // namespace

// For Art::Stamm on 5 March 2024 this gives "Stamm_05032024.SBK". The name holds only kind and
// day, so a second backup of that kind on the same day gets the same name.
QString dateiName(Art art, const QDate& tag) {
    return artWort(art) + QLatin1Char('_') + tag.toString(QStringLiteral("ddMMyyyy")) +
           QStringLiteral(".SBK");
}

QString beschreibung(Art art) {
    switch (art) {
    case Art::Staffel:
        return QStringLiteral("durchgeführt wird eine vollständige Sicherung aller in den Staffeldaten "
                              "gespeicherten Daten (Spielpläne, Spielberichte, Urteile usw.) !");
    case Art::Stamm:
        return QStringLiteral("durchgeführt wird eine vollständige Sicherung aller in den Stammdaten "
                              "gespeicherten Daten (Vereine, Spieler, Schiedsrichter usw.) !");
    case Art::Komplett:
        break;
    }
    return QStringLiteral("durchgeführt wird eine vollständige Sicherung aller Stamm- und Staffeldaten !");
}

QString artWort(Art art) {
    switch (art) {
    case Art::Staffel:
        return QStringLiteral("Staffel");
    case Art::Stamm:
        return QStringLiteral("Stamm");
    case Art::Komplett:
        break;
    }
    return QStringLiteral("Komplett");
}

// Returns a reference to the global setting itself, as dateiSetting does, so that sicherungMerken
// can assign through it.
QString& datumSetting(Art art) {
    return art == Art::Staffel ? SicherungStaffel : art == Art::Stamm ? SicherungStamm : SicherungKomplett;
}

QString& dateiSetting(Art art) {
    return art == Art::Staffel ? SicherungStaffelDatei
           : art == Art::Stamm ? SicherungStammDatei
                               : SicherungKomplettDatei;
}

// ---- Drives ------------------------------------------------------------------------------------

QString laufwerkEintrag(const sys::Volume& v) {
    // The position of the text matters: istDiskettenEintrag recognises this entry by the "D" at
    // index 5, after "A - [".
    if (v.kind == sys::VolumeKind::Wechseldatentraeger && v.letter == QLatin1Char('A'))
        return QStringLiteral("A - [Diskette]");
    return QString(v.letter) + QStringLiteral(" - ") + v.kindText();
}

QStringList laufwerkListe() {
    QStringList r;
    for (const sys::Volume& v : sys::volumes())
        r << laufwerkEintrag(v);
    return r;
}

bool istDiskettenEintrag(const QString& item) {
    // In "A - [Diskette]" index 5 is the "D"; in the other entries it is the second character of
    // kindText, which must therefore not be a capital D. The size test keeps at(5) within the
    // string.
    return item.size() > 5 && item.at(5) == QLatin1Char('D');
}

QChar programmLaufwerk() {
    const auto v = sys::volumeOf(sys::programFolder());
    // Falls back to C when no volume is found for the program folder, so callers always get a
    // letter to compare with.
    return v ? v->letter : QLatin1Char('C');
}

// The program's own drive uses the configured backup folder, drive A its root, and another drive a
// subfolder of its root. Results for a known drive end in a slash, so a file name can be appended
// directly; an unknown letter gives an empty string. The folder is not created here.
QString zielOrdner(QChar laufwerk) {
    if (laufwerk.toUpper() == programmLaufwerk()) return withSlash(SicherungVerz);
    const auto v = sys::volumeByLetter(laufwerk);
    if (!v) return QString();
    if (v->letter == QLatin1Char('A')) return withSlash(v->root);
    return withSlash(v->root) + QStringLiteral("ZELTRA6_SICHERUNG/");
}

// An unknown drive, a drive without a medium and an unknown size all give -1, which pruefeMedium
// treats like an unformatted medium.
qint64 freierPlatz(QChar laufwerk) {
    const auto v = sys::volumeByLetter(laufwerk);
    if (!v || !v->ready || v->bytesFree < 0) return -1;
    return v->bytesFree;
}

// ---- Removable medium ----------------------------------------------------------------------

bool mediumGenuegt(qint64 frei) {
    return frei >= kGenug;
}

// Sorts a medium by its free bytes, lowest range first, so each branch can rely on the earlier
// ones having failed. With 1450000 free bytes it is accepted with volumes of 1400000; with 700000
// the user is asked and the volume would be 680000; with 2000000 the size is 0, meaning no split.
MediumPruefung pruefeMedium(qint64 frei) {
    MediumPruefung p;
    if (frei < 100) { // also "no medium"
        p.ergebnis = MediumPruefung::NichtFormatiert;
    } else if (frei < kVoll) {
        p.ergebnis = MediumPruefung::NichtLeerFragen;
        // Keeps 20000 bytes of the free space out of the volume. The cast cannot overflow, since
        // frei is below kVoll here.
        p.maxSize = qint32(frei - 20000);
    } else if (frei <= kGenug) {
        p.ergebnis = MediumPruefung::Annehmen;
        p.maxSize = qint32(kVoll);
    } else {
        // A medium larger than a diskette takes the whole backup.
        p.ergebnis = MediumPruefung::Annehmen;
        p.maxSize = 0;
    }
    return p;
}

QString nichtLeerText(qint64 frei) {
    return QStringLiteral("Die eingelegte Diskette ist nicht leer !\n\nVerfügbarer Speicherplatz :") +
           QString::number(frei) + QStringLiteral(" Bytes") + QStringLiteral("\n\n") +
           QStringLiteral("Möchten Sie die Datensicherung trotzdem auf dieser Diskette durchführen ?");
}

// Repeats until a medium is accepted or the user leaves the first prompt without OK; only the
// latter gives nullopt. A returned 0 is therefore a valid answer and must not be read as a cancel.
std::optional<qint32> mediumAnfordern(const ui::Asker& fragen, const QString& text, const QString& caption) {
    for (;;) {
        if (ui::ask(fragen, text, caption, ui::Icon::Warning, ui::Ok | ui::Cancel) != ui::Ok)
            return std::nullopt;
        // Measured again in each round and only after the prompt, because the user may have
        // changed the medium in the meantime.
        const qint64 frei = freierPlatz(QLatin1Char('A'));
        const MediumPruefung p = pruefeMedium(frei);
        switch (p.ergebnis) {
        case MediumPruefung::Annehmen:
            return p.maxSize;
        case MediumPruefung::NichtLeerFragen:
            if (ui::ask(fragen, nichtLeerText(frei), QStringLiteral("Datensicherung auf Diskette"),
                        ui::Icon::Question, ui::Yes | ui::No) == ui::Yes)
                return p.maxSize;
            // Leaves the switch, not the loop: after a "No" the request for a medium appears
            // again.
            break;
        case MediumPruefung::NichtFormatiert:
            ui::message(fragen, QStringLiteral("Die Diskette ist nicht formatiert!"));
            break;
        }
    }
}

// ---- Backup ------------------------------------------------------------------------------------

DateiListe zuSicherndeDateien(Art art) {
    // Each test excludes the one kind that does not need the folder, so Komplett passes both and
    // gets the schedule files first, then the master data.
    DateiListe l;
    if (art != Art::Stamm) dateienVon(SpielplanVerz, l);
    if (art != Art::Staffel) dateienVon(StammVerz, l);
    return l;
}

bool sichern(TBackupFile& bf, const DateiListe& liste, const QString& ziel, QString* fehler) {
    // No handle may hold a table while it is read, and no journal may be left beside it.
    db::Connection::instance().releaseAll();
    // The list may be older than this call, so each path is tested again: a file that has vanished
    // or is a journal is dropped. Only tables go into the lock list.
    QStringList files, tabellen;
    for (const QString& p : liste.pfade)
        if (QFileInfo(p).isFile() && !istJournal(p)) {
            files << p;
            if (istTabellenDatei(p)) tabellen << p;
        }
    // Every table in one state: a second copy's save waits until the archive is written.
    std::optional<db::ReadLocks> gesperrt;
    // The locks are created inside the try block but held by the optional outside it, so they last
    // until the function returns and cover the whole of bf.Backup.
    try {
        gesperrt.emplace(tabellen);
    } catch (const db::Error& e) {
        if (fehler) *fehler = e.message() + QStringLiteral("\n\nDie Datensicherung wurde nicht begonnen.");
        return false;
    }
    // A false result from here leaves fehler untouched; the text is set only when the locks could
    // not be taken.
    return bf.Backup(files, ziel);
}

// Meant for the time after a finished backup: istAktuelleSicherung later recognises the archive by
// the path stored here.
void sicherungMerken(Art art, const QString& ziel, const QDate& tag) {
    datumSetting(art) = tag.toString(QStringLiteral("dd.MM.yyyy"));
    dateiSetting(art) = ziel;
    IniSpeichern();
}

// ---- Restore -----------------------------------------------------------------------------------

namespace {

// The backup record speaks of the archives, which outlive a restore; the settings row an archive
// brings back predates the archive itself, so its record would be empty or stale.
const char* const kSicherungsFelder[] = {"SicherungKomplett",     "SicherungStaffel",
                                         "SicherungStamm",        "SicherungKomplettDatei",
                                         "SicherungStaffelDatei", "SicherungStammDatei"};

// Returns the values in the order of kSicherungsFelder, which the writing side relies on. Without
// the table or without a row the list is empty, and writing it back then does nothing.
QList<QString> sicherungsEintragLesen() {
    QList<QString> werte;
    if (!db::tableExists(StammVerz, QStringLiteral("Ini"))) return werte;
    db::Table ini(StammVerz, QStringLiteral("Ini"));
    ini.open();
    ini.first();
    if (!ini.eof())
        for (const char* f : kSicherungsFelder)
            werte << ini.asString(QString::fromLatin1(f));
    ini.close();
    return werte;
}

void sicherungsEintragSchreiben(const QList<QString>& werte) {
    if (werte.isEmpty() || !db::tableExists(StammVerz, QStringLiteral("Ini"))) return;
    db::Table ini(StammVerz, QStringLiteral("Ini"));
    ini.open();
    ini.first();
    // A restored table without a row stays as it is; no row is added just for the record.
    if (ini.eof()) {
        ini.close();
        return;
    }
    ini.edit();
    // The index pairs each value with its field name, so the list must not be longer than
    // kSicherungsFelder. sicherungsEintragLesen fills it from the same array.
    for (int i = 0; i < werte.size(); ++i)
        ini.setString(QString::fromLatin1(kSicherungsFelder[i]), werte[i]);
    ini.post();
    ini.close();
}

} // namespace

// Decides by the last six letters of the stored folder alone, so an archive made under another
// drive or path still finds its place. "c:\zeltra6\spielplan\termine.db" ends in "elplan" once the
// backslash is cut and goes to SpielplanVerz; any other folder, or none, goes to StammVerz.
QString zielDatenOrdner(const QString& storedPath) {
    QString folder = storedFolder(storedPath);
    if (folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    return folder.right(6).compare(QLatin1String("elplan"), Qt::CaseInsensitive) == 0 ? SpielplanVerz
                                                                                      : StammVerz;
}

QString archivFehlerText(int code, const QString& datei, int ursache) {
    // Refusals come first, since TBackupFile has its own German sentence for them; for other codes
    // that text is empty and the switch decides.
    if (const QString satz = TBackupFile::refusalText(code); !satz.isEmpty()) return satz;
    switch (code) {
    case TBackupFile::errWriteFile: {
        // Unpacked into the program's temporary folder first: the user learns which disk to free.
        const QFileInfo fi(datei);
        // datei may name a folder or a file: a folder is shown as it is, a file is replaced by its
        // folder. An empty name stays empty here and becomes TempVerz below.
        const QString ordner = fi.isDir() || datei.isEmpty() ? datei : fi.absolutePath();
        return QStringLiteral("Die Daten der Datensicherung können nicht in den Ordner \u201E%1\u201C "
                              "geschrieben werden. %2\n\nDie Datensicherung selbst ist dadurch nicht "
                              "beschädigt. Es wurden keine Daten wiederhergestellt; die bestehenden Daten "
                              "sind unverändert.")
            .arg(QDir::toNativeSeparators(ordner.isEmpty() ? TempVerz : ordner), text::writeCause(ursache));
    }
    case TBackupFile::errReadFile:
        return QStringLiteral(
            "Eine Datei kann nicht gelesen werden: sie ist beschädigt, unvollständig oder von "
            "einem anderen Programm gesperrt. Prüfen Sie den Datenträger oder wählen Sie eine "
            "andere Sicherung.");
    case TBackupFile::errOverwrite:
        return QStringLiteral(
            "Eine vorhandene Datei kann nicht überschrieben werden. Prüfen Sie, ob der Ordner "
            "beschreibbar ist, und versuchen Sie es erneut.");
    case TBackupFile::errWriteArchive:
        return QStringLiteral(
            "Die Sicherungsdatei kann nicht geschrieben werden. Prüfen Sie, ob der Datenträger "
            "beschreibbar ist und genug Platz hat, und versuchen Sie es erneut.");
    case TBackupFile::errTempFile:
        return QStringLiteral("Eine temporäre Datei kann nicht angelegt werden. Prüfen Sie, ob der Ordner "
                              "\"Temp\" beschreibbar ist, und versuchen Sie es erneut.");
    default:
        // Unreadable, of a foreign kind or with damaged data.
        return QStringLiteral("Die Sicherungsdatei ist beschädigt oder unvollständig und kann nicht gelesen "
                              "werden. Wählen Sie eine andere Sicherung.");
    }
}

QString altesFormatText() {
    return QStringLiteral("Die Datensicherung enthält Tabellen im Format der früheren Windows-Version des "
                          "Programms. Diese Daten können nicht gelesen werden.\n\n"
                          "Es wurden keine Daten wiederhergestellt; die bestehenden Daten sind unverändert.");
}

// Judges by the first six bytes, and all conditions must hold together. The bytes 50 00 00 08 00
// 02 (hex) give a record size of 80, a header size of 2048, file type 0 and a table size of 2, so
// the answer is true. Fewer than six bytes or an SQLite header give false at once, which also
// keeps at(5) in range.
bool istAltesTabellenformat(const QByteArray& kopf) {
    if (kopf.size() < 6 || kopf.startsWith(kSqliteMagic)) return false;
    // The cast to uchar prevents a byte from 0x80 upwards from becoming negative and spoiling the
    // sizes put together below.
    const auto b = [&](int i) { return uchar(kopf.at(i)); };
    const int recordSize = b(0) | b(1) << 8;
    const int headerSize = b(2) | b(3) << 8;
    const int fileType = b(4);
    const int maxTableSize = b(5);
    return recordSize > 0 && headerSize >= 0x58 && headerSize % 0x800 == 0 &&
           (fileType == 0 || fileType == 2) && QList<int>{1, 2, 3, 4, 8, 16, 32}.contains(maxTableSize);
}

// The hook gets the index of the file about to be put in place, before its journals are removed
// and it is renamed. A db::Error thrown from it takes the same way back as a failed rename. An
// empty function switches it off.
void setRenameHook(std::function<void(int)> hook) {
    renameHook() = std::move(hook);
}

void wiederherstellungAufraeumen() {
    sys::FileLock l;
    // A lock that cannot be taken means that a restore may still be running, so its folder is left
    // alone. The lock is given up only after the folder is gone.
    if (!l.tryLock(withSlash(TempVerz) + QStringLiteral("~Wiederherstellung.lock"))) return;
    QDir(withSlash(TempVerz) + QStringLiteral("~Wiederherstellung/")).removeRecursively();
    l.unlockAndRemove();
}

// Works in stages that must keep their order: save the backup record, unpack, check the file
// heads, check the tables, then replace. The stages up to the checks write only below TempVerz, so
// they can simply return. Findings about the archive's contents go into meldung, failures of a
// step into fehler.
WiederherstellErgebnis wiederherstellen(TBackupFile& bf, const QString& archiv) {
    WiederherstellErgebnis r;
    // Read first, because later the row may come from the archive. It also opens a table, so it
    // has to precede releaseAll.
    const QList<QString> eintrag = sicherungsEintragLesen();
    db::Connection::instance().releaseAll();

    // Side names: every file is unpacked below the temporary folder first.
    const QString seite = withSlash(TempVerz) + QStringLiteral("~Wiederherstellung/");
    // Held while the run lives: the next start removes the unpacked copy of a run that died.
    sys::FileLock laeuft;
    laeuft.tryLock(withSlash(TempVerz) + QStringLiteral("~Wiederherstellung.lock"));
    QDir(seite).removeRecursively();
    // Removes the unpacked files on every way out. It is declared after laeuft and so destroyed
    // before it, which means the folder disappears while the lock is still held. Handles go first,
    // as a failed check may have left a table attached.
    struct Aufraeumen {
        QString ordner;
        ~Aufraeumen() {
            db::Connection::instance().releaseAll();
            QDir(ordner).removeRecursively();
        }
    } aufraeumen{seite};
    const QString seiteStaffel = seite + QStringLiteral("Spielplan/");
    const QString seiteStamm = seite + QStringLiteral("Stammdaten/");

    struct Datei {
        QString seite;  // unpacked copy
        QString ordner; // data folder
        QString name;   // stored file name
    };
    QList<Datei> dateien;
    // These settings are not reset afterwards, so a caller that uses bf again finds them changed.
    bf.setRestoreMode(rmAll);
    bf.setRestoreFullPath(true);
    // The unpacked copy is the side file of each table: written and synced once, then renamed
    // into place below.
    bf.setRestoreToScratch(true);
    // Redirects each entry by rewriting its path into the scratch folder and notes in dateien
    // where it belongs. The lambda refers to locals of this function, so OnRestoreFile is cleared
    // before either way out of the Restore call.
    bf.OnRestoreFile = [&](TBackupFile&, QString& fileName, qint32, bool& doRestore) {
        const QString name = storedFile(fileName);
        if (name.isEmpty() || istJournal(name)) {
            doRestore = false;
            return;
        }
        const bool staffel = zielDatenOrdner(fileName) == SpielplanVerz;
        // Lower case brings "Vereine.DB" and "vereine.db" onto the same unpacked file. The search
        // below then keeps a single record for them, so no rename looks for a file that has
        // already been moved.
        const QString side = (staffel ? seiteStaffel : seiteStamm) + name.toLower();
        fileName = side;
        if (!doRestore) return;
        for (const Datei& d : std::as_const(dateien))
            if (d.seite == side) return;
        dateien << Datei{side, staffel ? SpielplanVerz : StammVerz, name};
    };

    bool ok = false;
    try {
        ok = bf.Restore(archiv, QString());
    } catch (const TBackupFile::Error& e) {
        bf.OnRestoreFile = nullptr;
        r.fehler = archivFehlerText(e.code());
        r.fehlerDetails = e.message();
        return r;
    }
    bf.OnRestoreFile = nullptr;
    // Set before the result is tested, so the caller knows the archive's stated number of files
    // even after an incomplete run.
    r.gesamt = bf.FileCount();
    if (!ok) return r;

    // Only our own tables go into place; the original platform's tables are refused as a whole.
    for (const Datei& d : std::as_const(dateien)) {
        if (istAlteBegleitdatei(d.name)) {
            r.meldung = altesFormatText();
            return r;
        }
        // Files other than tables are put in place without a look at their content.
        if (!istTabellenDatei(d.name)) continue;
        QFile f(d.seite);
        if (!f.open(QIODevice::ReadOnly)) {
            r.meldung = keineTabelleText(d.name);
            return r;
        }
        // Only the head is needed, and a shorter file is fine, since istAltesTabellenformat checks
        // the length itself. This pass covers all files before any is attached, so an archive of
        // old tables gets its own message and not the one for foreign files.
        const QByteArray kopf = f.read(100);
        f.close();
        if (istAltesTabellenformat(kopf)) {
            r.meldung = altesFormatText();
            return r;
        }
    }
    for (const Datei& d : std::as_const(dateien)) {
        if (!istTabellenDatei(d.name)) continue;
        try {
            pruefeTabelle(d.seite, db::tableBaseName(d.name));
        } catch (const std::exception&) {
            // The failed check may have left the file attached.
            db::Connection::instance().releaseAll();
            r.meldung = keineTabelleText(d.name);
            return r;
        }
    }
    // The checked copies are about to be renamed, so the connection must not keep any of them
    // open.
    db::Connection::instance().releaseAll();

    // Into place, all or nothing.
    try {
        // Every file the run may change is named at once: the transaction's record is written
        // and synced once, not again for each file. Each is only ever replaced by a rename, so
        // the old files are kept as they are, not copied.
        QList<QString> ziele;
        // Has to name whatever the loop below may remove or replace: each existing spelling, the
        // target and their journals. A file missing here would not be known to the transaction
        // when it has to go back. ziele runs parallel to dateien by index.
        QStringList betroffen;
        for (const Datei& d : std::as_const(dateien)) {
            const QString ordner = text::lookup(d.ordner);
            QDir().mkpath(ordner);
            const QString ziel = text::joinPath(ordner, zielName(ordner, d.name));
            for (const QString& v : text::caseVariants(ordner, d.name))
                betroffen << text::joinPath(ordner, v)
                          << text::joinPath(ordner, v + QStringLiteral("-journal"));
            betroffen << ziel << ziel + QStringLiteral("-journal");
            ziele << ziel;
        }
        db::FileTransaction ft({}, betroffen, db::FileTransaction::Writes::Replaced);
        for (int i = 0; i < dateien.size(); ++i) {
            if (renameHook()) renameHook()(i);
            const QString ordner = QFileInfo(ziele[i]).absolutePath();
            for (const QString& v : text::caseVariants(ordner, dateien[i].name)) {
                const QString p = text::joinPath(ordner, v);
                db::closeTableFile(p);
                // SQLite would take an old journal beside the new table for an interrupted write
                // and roll its pages back into the restored data.
                QFile::remove(p + QStringLiteral("-journal"));
                // With the target "Vereine.db", an existing "vereine.DB" is removed here so that
                // one spelling remains. The target itself is left for the rename to replace.
                if (p != ziele[i] && !QFile::remove(p)) throw db::Error(nichtErsetztText(ziele[i]));
            }
            // A journal can also lie there without its table, in which case the loop over the
            // existing spellings has not met it.
            QFile::remove(ziele[i] + QStringLiteral("-journal"));
            if (!text::replaceFile(dateien[i].seite, ziele[i])) throw db::Error(nichtErsetztText(ziele[i]));
        }
        // The new names reach the disk before the transaction's record goes: once per folder.
        QSet<QString> ordner;
        // The set reduces the targets to their folders, at most the two data folders, however many
        // files were replaced.
        for (const QString& z : std::as_const(ziele))
            ordner.insert(QFileInfo(z).absolutePath());
        for (const QString& o : std::as_const(ordner))
            if (!text::syncFolder(o))
                throw db::Error(
                    QStringLiteral("Der Ordner \u201E%1\u201C kann nicht geschrieben werden. Prüfen Sie "
                                   "den Datenträger und versuchen Sie es erneut.\n\nEs wurden keine "
                                   "Daten wiederhergestellt; die bestehenden Daten sind unverändert.")
                        .arg(QDir::toNativeSeparators(o)));
        // Only needed when the archive brought its own Ini table into the master data folder. It
        // runs before the commit, so a db::Error while writing the record still takes the whole
        // restore back.
        for (const Datei& d : std::as_const(dateien))
            if (d.ordner == StammVerz &&
                db::tableBaseName(d.name).compare(QLatin1String("Ini"), Qt::CaseInsensitive) == 0)
                sicherungsEintragSchreiben(eintrag);
        // Must stay the last step: a throw before it destroys ft uncommitted.
        ft.commit();
    } catch (const db::Error& e) {
        // The transaction has put the old files back.
        r.fehler = e.message();
        return r;
    }
    r.ok = true;
    r.dateien = bf.FilesDone();
    return r;
}

// Expects the path, a tab and "date=size", with the date as an MS-DOS number.
// "c:\stamm\vereine.db", a tab and "1483014144=4096" become "c:\stamm\vereine.db vom 05.03.2024,
// 4096 Bytes". A line without a tab is returned as it is, and an invalid date leaves its place
// empty.
QString dateiZeile(const QString& idLine) {
    // The last tab counts, so a tab within the path would not split it.
    const qsizetype tab = idLine.lastIndexOf(QLatin1Char('\t'));
    if (tab < 0) return idLine;
    const QString path = idLine.left(tab);
    const QString rest = idLine.mid(tab + 1);
    const quint32 dos = rest.section(QLatin1Char('='), 0, 0).toUInt();
    const QString size = rest.section(QLatin1Char('='), 1);
    const QDateTime t = TBackupFile::fromDosDateTime(dos);
    const QString datum = t.isValid() ? t.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    return path + QStringLiteral(" vom ") + datum + QStringLiteral(", ") + size + QStringLiteral(" Bytes");
}

// Rounds to whole KBytes: 1536 bytes are 1.5 and show as 2, while fewer than 512 show as 0.
QString zusammenfassung(qint32 fileCount, qint64 totalSize) {
    return QString::number(fileCount) + QStringLiteral(" Dateien, Gesamtgröße der Datensicherung: ") +
           QString::number(qRound64(double(totalSize) / 1024.0)) + QStringLiteral(" KBytes");
}

// Compares file names only, in any case, so a copy of a remembered backup in another folder counts
// as well. Unset settings are skipped. The separators are unified first so that QFileInfo finds
// the file part of a path stored with backslashes.
bool istAktuelleSicherung(const QString& datei) {
    const QString name = QFileInfo(datei).fileName();
    for (const QString* s : {&SicherungKomplettDatei, &SicherungStaffelDatei, &SicherungStammDatei}) {
        const QString stored = QFileInfo(text::normalizeSeparators(*s)).fileName();
        if (!stored.isEmpty() && stored.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// ---- Compaction --------------------------------------------------------------------------------

QStringList komprimierListe(bool staffel) {
    // The lists are fixed and not read from the folder, so a name may have no file on disk;
    // tabellenGroesse gives -1 for such a table.
    if (staffel)
        return {QStringLiteral("Anforderung.DB"),    QStringLiteral("Auftext.DB"),
                QStringLiteral("Auswechslungen.DB"), QStringLiteral("Bericht.DB"),
                QStringLiteral("ZRV_Urteile.DB"),    QStringLiteral("Ewig.DB"),
                QStringLiteral("Fairverein.DB"),     QStringLiteral("Gelbsperren.DB"),
                QStringLiteral("PlanID.DB"),         QStringLiteral("PSpielfrei.DB"),
                QStringLiteral("Sperren.DB"),        QStringLiteral("Spielplan.DB"),
                QStringLiteral("StSpieler.DB"),      QStringLiteral("StVereine.DB"),
                QStringLiteral("Tabellen.DB"),       QStringLiteral("Termine.DB"),
                QStringLiteral("Torschuetzen.DB"),   QStringLiteral("Urteile.DB"),
                QStringLiteral("Verlegungen.DB"),    QStringLiteral("Werttext.DB"),
                QStringLiteral("Wertungen.DB")};
    return {QStringLiteral("Adressen.DB"), QStringLiteral("Anstoss.DB"),  QStringLiteral("Ini.DB"),
            QStringLiteral("Katalog.DB"),  QStringLiteral("Kreise.DB"),   QStringLiteral("Platz.DB"),
            QStringLiteral("Schiri.DB"),   QStringLiteral("Spielart.DB"), QStringLiteral("Spieler.DB"),
            QStringLiteral("Torart.DB"),   QStringLiteral("Verband.DB"),  QStringLiteral("Vereine.DB"),
            QStringLiteral("Vereine2.DB")};
}

// Returns -1 for a missing table, which keeps it apart from an existing file of 0 bytes.
qint64 tabellenGroesse(const QString& ordner, const QString& tabelle) {
    const QFileInfo fi(db::tableFilePath(ordner, tabelle));
    return fi.isFile() ? fi.size() : -1;
}

// Deletes leftover work tables for good, without a transaction. The names are "Resttemp.db" and
// "Resttem1.db" to "Resttem9.db", looked for in both data folders, while EinsatzTemp is looked for
// only in the schedule folder.
void restTabellenLoeschen() {
    QStringList rest{QStringLiteral("Resttemp.db")};
    for (int i = 1; i <= 9; ++i)
        rest << QStringLiteral("Resttem%1.db").arg(i);
    if (db::tableExists(SpielplanVerz, QStringLiteral("EinsatzTemp.DB")))
        db::deleteTable(SpielplanVerz, QStringLiteral("EinsatzTemp.DB"));
    // caseVariants finds a table in whatever spelling it has on disk, and deleteTable is called
    // only when there is one.
    for (const QString* ordner : {&StammVerz, &SpielplanVerz})
        for (const QString& t : rest)
            if (!text::caseVariants(*ordner, t).isEmpty()) db::deleteTable(*ordner, t);
}

} // namespace sicherung
