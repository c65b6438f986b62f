/*
 * Downloads the server's list into TempVerz, compares each row with the file installed here and
 * records which rows are due. pruefen fills zeilen and faellig in step, and updateListe reads both
 * to name a target path for every due row, so the check has to run first. Unusable dates, sizes
 * and file names leave pruefen as a std::runtime_error, while a failed download or an empty list
 * comes back as a result value. The updater start, the program end and the waiting time are
 * function-local statics that the setters replace and the free functions read at each call.
 */
#include "core/tools/update_check_logic.h"

#include "core/globals.h"
#include "core/shared_routines.h"
#include "platform/net/http.h"
#include "platform/net/update_list.h"
#include "platform/text/file_names.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <stdexcept>

namespace {

// Built with the default on first use and handed out by reference, so setUpdaterStarter replaces
// it by assignment. The program's own folder becomes its working directory.
std::function<bool(const QString&)>& starter() {
    static std::function<bool(const QString&)> s = [](const QString& program) {
        return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
    };
    return s;
}

// QCoreApplication::exit only makes the event loop return, so code after the call still runs.
std::function<void()>& ende() {
    static std::function<void()> e = [] { QCoreApplication::exit(0); };
    return e;
}

int& wartezeit() {
    static int ms = 15000;
    return ms;
}

[[noreturn]] void listenFehler(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

QDateTime serverDatum(const QString& text) {
    const auto d = net::parseListDateTime(text);
    if (!d) listenFehler(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
    return *d;
}

// An empty size counts as 0 bytes and adds nothing to the total; other text that is no size
// throws.
qint64 serverGroesse(const QString& text) {
    if (text.trimmed().isEmpty()) return 0;
    const auto s = net::parseListSize(text);
    if (!s) listenFehler(QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert").arg(text));
    return *s;
}

// The local date column ("dd.mm.yyyy") against the server's date and time; a missing local file
// is always older.
bool aelter(const QString& lokal, const QDateTime& server) {
    // The local day counts from midnight and the comparison is strict, so a server stamp of the
    // same day at 00:00 is not newer.
    const QDate d = QDate::fromString(lokal, QStringLiteral("dd.MM.yyyy"));
    return !d.isValid() || QDateTime(d, QTime(0, 0)) < server;
}

QString tag(const QDateTime& dt) {
    return dt.isValid() ? dt.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The fixed local names of rows 0 to 2 (the executable, the manual, the help bundle).
const char* const kFesteNamen[] = {"Zeltra6.exe", "ZELTRA6_Handbuch.pdf", "ZELTRA6.chm"};

} // namespace

void UpdateListenLoeschen() {
    text::removeAll(TempVerz, QStringLiteral("Test.CSV"));
    text::removeAll(TempVerz, QStringLiteral("Update.CSV"));
}

void setUpdaterStarter(std::function<bool(const QString&)> s) {
    starter() = std::move(s);
}
void setProgrammEnde(std::function<void()> e) {
    ende() = std::move(e);
}
void setUpdaterWartezeit(int ms) {
    wartezeit() = ms > 0 ? ms : 15000;
}

bool updaterStarten(const QString& program) {
    return starter()(program);
}
void programmBeenden() {
    ende()();
}
int updaterWartezeit() {
    return wartezeit();
}

bool aufUpdaterWarten(int ms) {
    const auto bereit = [] { return text::exists(TempVerz, QString::fromLatin1(net::kUpdateReadyFile)); };
    // A mark that is already there needs no event loop.
    if (bereit()) return true;
    QEventLoop loop;
    QTimer poll, limit;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (bereit()) loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(50);
    limit.setSingleShot(true);
    limit.start(ms);
    // Timers keep running in this loop while clicks and keys are held back until it ends.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Looks once more, so a mark that appears between the last poll and the limit still counts,
    // whichever timer ended the loop.
    return bereit();
}

UpdatePruefung::Ergebnis UpdatePruefung::pruefen() {
    zeilen.clear();
    faellig.clear();
    anzahl = 0;
    summe = 0;

    const QString liste = text::forCreate(TempVerz, QStringLiteral("TEST.CSV"));
    // The list names a few files: anything past a megabyte is no list of ours.
    net::DownloadOptions opt;
    opt.maxSize = 1024 * 1024;
    const net::Download d =
        net::download(net::updateFileUrl(ProgVerz, QStringLiteral("TEST.CSV")), liste, opt);
    // CannotWrite is tested ahead of the general failure, so a local write problem reports a
    // missing list and not a broken download.
    if (d.status == net::Download::CannotWrite || (d.ok() && !QFileInfo::exists(liste))) return KeineListe;
    if (!d.ok()) return DownloadAbgebrochen;

    const QList<QStringList> server = net::readTabList(liste);
    if (server.isEmpty()) return KeineListe;

    for (int i = 0; i < server.size(); ++i) {
        // At most four server columns are taken and the row is padded to eight, so z[0] to z[7]
        // exist even for a short row and surplus columns cannot land in the local ones.
        QStringList z = server[i].mid(0, 4);
        while (z.size() < 8)
            z << QString();
        const QString name = z[0].trimmed();
        bool due = false;
        if (i == 0) {
            const QString exe = ProgrammDateiPfad(ProgVerz + QStringLiteral("ZELTRA6.EXE"));
            const QFileInfo fi(exe);
            z[4] = QStringLiteral("ZELTRA 6.0");
            // A missing executable shows size -1 and an empty date, and the empty date alone makes
            // the row due.
            z[5] = QString::number(fi.isFile() ? fi.size() : -1);
            z[6] = fi.isFile() ? tag(DateiDatum(exe)) : QString();
            z[7] = DateiVersion(exe);
            // The result is dropped: the call is there to throw on a bad size even when the row is
            // not due.
            serverGroesse(z[1]);
            const QDateTime stand = serverDatum(z[2]);
            // Versions compare as numbers: 6.0.0.12 is newer than 6.0.0.9.
            due = net::versionNewer(z[3], z[7]) || aelter(z[6], stand);
        } else if (!name.isEmpty()) {
            if (text::safeFileName(name) != name ||
                (i >= 3 && !QRegularExpression(QStringLiteral("^ZT6_.+\\.RPT$"),
                                               QRegularExpression::CaseInsensitiveOption)
                                .match(name)
                                .hasMatch()))
                listenFehler(QStringLiteral("Die Update-Liste nennt eine unzulässige Datei: %1").arg(name));
            serverGroesse(z[1]);
            const QDateTime stand = serverDatum(z[2]);
            const QFileInfo fi(text::lookup(i <= 2 ? ProgVerz : BerichteVerz, name));
            if (!fi.isFile()) {
                due = true;
            } else {
                z[5] = QString::number(fi.size());
                z[6] = tag(fi.lastModified());
                due = aelter(z[6], stand);
            }
        }
        // Rows without a name are kept as well, never due, so the index stays the server's row
        // number, on which updateListe relies.
        zeilen << z;
        faellig << due;
        if (due) {
            ++anzahl;
            summe += serverGroesse(z[1]);
        }
    }
    return anzahl ? UpdatesVorhanden : KeineUpdates;
}

QList<QStringList> UpdatePruefung::updateListe() const {
    QList<QStringList> r;
    for (int i = 0; i < zeilen.size(); ++i) {
        if (!faellig.value(i)) continue;
        const QStringList& z = zeilen[i];
        QString name, ziel;
        // The first three rows take their names from kFesteNamen, which has exactly three entries;
        // later rows use the server's name, which pruefen has checked.
        if (i <= 2) {
            name = QString::fromLatin1(kFesteNamen[i]);
            ziel = i == 0 ? ProgrammDateiPfad(ProgVerz + name) : ProgVerz + name;
        } else {
            name = z[0].trimmed();
            ziel = BerichteVerz + name;
        }
        r << QStringList{name, ziel, z[1], z[2]};
    }
    return r;
}

bool UpdatePruefung::updateListeSchreiben(QString* error) const {
    return net::writeTabList(text::forCreate(TempVerz, QStringLiteral("Update.CSV")), updateListe(), error);
}
