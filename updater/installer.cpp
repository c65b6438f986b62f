#include "updater/installer.h"

#include "platform/net/http.h"
#include "platform/net/update_list.h"
#include "platform/sys/replace_run.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace updater {

namespace {

std::function<bool(const QString&)>& starter() {
    static std::function<bool(const QString&)> s = [](const QString& program) {
        return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
    };
    return s;
}

// The program folder's own files that an update may replace; the first is the executable.
const char* const kProgrammDateien[] = {"ZELTRA6", "ZELTRA6.chm", "ZELTRA6_Handbuch.pdf"};

bool gleich(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What the user is told of a file of the update that did not arrive: the file by the name the
// list gives, where it was to go, and what to do.
QString downloadFehler(const QString& name, const QString& ziel, const net::Download& d) {
    if (d.status == net::Download::CannotWrite)
        return QStringLiteral("Die Datei \u201E%1\u201C des Updates kann nicht in den Ordner \u201E%2\u201C "
                              "geschrieben werden. %3")
            .arg(name, QDir::toNativeSeparators(QFileInfo(ziel).absolutePath()),
                 text::writeCause(d.writeError));
    return QStringLiteral("Die Datei \u201E%1\u201C des Updates konnte nicht geladen werden (%2). Prüfen Sie "
                          "die Verbindung zum Internet und versuchen Sie es später erneut.")
        .arg(name, d.error);
}

} // namespace

bool DatumSetzen(const QString& datei, const QDateTime& datum) {
    // Only an existing file: opening it must not create one.
    if (!datum.isValid() || !QFileInfo(datei).isFile()) return false;
    QFile f(datei);
    if (!f.open(QIODevice::ReadWrite)) return false;
    const bool ok = f.setFileTime(datum, QFileDevice::FileModificationTime);
    f.close();
    return ok;
}

void setProgrammStarter(std::function<bool(const QString&)> s) {
    starter() = std::move(s);
}

bool hauptprogrammStarten(const QString& programFolder) {
    return starter()(QDir(programFolder).absoluteFilePath(QStringLiteral("ZELTRA6")));
}

Installer::Installer(const QString& programFolder)
    : m_folder(QDir::cleanPath(programFolder) + QLatin1Char('/')) {}

QString Installer::listPath() const {
    return text::lookup(m_folder, QStringLiteral("Temp/Update.CSV"));
}

Installer::Liste Installer::listeLesen() {
    // An update or restore that a crash cut short is finished first.
    abgebrochen.clear();
    sys::finishReplaceRuns(sys::replaceRecordFolder(m_folder), &abgebrochen);
    zeilen.clear();
    const QString path = listPath();
    Liste ergebnis = Liste::Fehlt;
    if (QFileInfo(path).isFile()) {
        try {
            zeilen = net::readTabList(path);
            ergebnis = anzahl() > 0 ? Liste::Gelesen : Liste::Unlesbar;
        } catch (const std::exception&) {
            zeilen.clear();
            ergebnis = Liste::Unlesbar;
        }
    }
    // The main program waits for this before it ends.
    const QString temp = text::lookup(m_folder, QStringLiteral("Temp"));
    if (QFileInfo(temp).isDir()) {
        QFile ready(text::forWrite(temp, QString::fromLatin1(net::kUpdateReadyFile)));
        if (ready.open(QIODevice::WriteOnly)) ready.close();
    }
    return ergebnis;
}

QList<QStringList> Installer::eintraege() const {
    QList<QStringList> r;
    for (const QStringList& z : zeilen)
        if (!z.value(0).trimmed().isEmpty()) r << z;
    return r;
}

qint64 Installer::summe() const {
    qint64 s = 0;
    for (const QStringList& z : eintraege())
        s += net::parseListSize(z.value(2)).value_or(0);
    return s;
}

QString Installer::zielPfad(const QString& ziel, QString* why) const {
    auto nein = [&](const QString& text) {
        if (why) *why = text;
        return QString();
    };
    const QString pfad = text::normalizeSeparators(ziel.trimmed());
    if (!QDir::isAbsolutePath(pfad)) return nein(QStringLiteral("Kein vollständiger Pfad: %1").arg(ziel));
    const QFileInfo fi(QDir::cleanPath(pfad));
    const QString name = fi.fileName();
    if (text::safeFileName(name) != name) return nein(QStringLiteral("Unzulässiger Dateiname: %1").arg(ziel));
    const QString ordner = QDir::cleanPath(fi.path());
    const QString programm = QDir::cleanPath(m_folder);
    if (ordner == programm) {
        for (const char* erlaubt : kProgrammDateien)
            if (gleich(name, QLatin1String(erlaubt))) return text::lookup(m_folder, name);
    } else if (QDir::cleanPath(QFileInfo(ordner).path()) == programm &&
               gleich(QFileInfo(ordner).fileName(), QStringLiteral("Berichte"))) {
        static const QRegularExpression vorlage(QStringLiteral("^ZT6_[^/\\\\]+\\.RPT$"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (vorlage.match(name).hasMatch())
            return text::joinPath(text::lookup(m_folder, QFileInfo(ordner).fileName()), name);
    }
    return nein(QStringLiteral("Keine Datei des Programms: %1").arg(ziel));
}

QString Installer::pruefen() const {
    for (const QStringList& z : eintraege()) {
        QString why;
        if (zielPfad(z.value(1), &why).isEmpty()) return why;
        // Without the size a download cut short could not be told from a whole one.
        if (!net::parseListSize(z.value(2))) return QStringLiteral("Ungültige Größe: %1").arg(z.value(2));
        if (!net::parseListDateTime(z.value(3)))
            return QStringLiteral("Ungültiges Datum: %1").arg(z.value(3));
    }
    return QString();
}

Installer::Ergebnis
Installer::installieren(const std::function<void(int, int, const QStringList&)>& fortschritt,
                        const std::function<bool()>& abbrechen) {
    Ergebnis e;
    e.fehler = pruefen();
    if (!e.fehler.isEmpty()) return e;
    const QList<QStringList> liste = eintraege();
    struct Datei {
        QString ziel, seite;
    };
    QList<Datei> dateien;
    // Whatever ends the run early, no side file stays behind; a crash is finished or undone by the
    // next start of either program.
    sys::ReplaceRun lauf(sys::replaceRecordFolder(m_folder));

    // First every file is fetched and checked beside its target; a failure leaves every target
    // as it was.
    for (int i = 0; i < liste.size(); ++i) {
        const QStringList& z = liste[i];
        if (fortschritt) fortschritt(i + 1, int(liste.size()), z);
        const QString ziel = zielPfad(z.value(1));
        const QString name = QFileInfo(ziel).fileName();
        // The file is fetched under the name the list gives (its spelling on the server).
        const QString quelle =
            QFileInfo(QDir::cleanPath(text::normalizeSeparators(z.value(1).trimmed()))).fileName();
        const QString seite = QFileInfo(ziel).absolutePath() + QStringLiteral("/.") + name +
                              QStringLiteral(".%1.~download").arg(i);
        QFile::remove(seite);
        dateien << Datei{ziel, seite};
        if (!lauf.add(seite, ziel)) {
            e.fehler = lauf.error();
            return e;
        }
        net::DownloadOptions opt;
        if (const auto size = net::parseListSize(z.value(2))) opt.expectedSize = *size;
        opt.cancelled = abbrechen;
        const net::Download d = net::download(net::updateFileUrl(m_folder, quelle), seite, opt);
        if (!d.ok()) {
            e.fehler = downloadFehler(quelle, ziel, d);
            return e;
        }
        if (gleich(name, QLatin1String(kProgrammDateien[0])))
            QFile::setPermissions(seite, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::ExeOther);
        DatumSetzen(seite, *net::parseListDateTime(z.value(3)));
    }

    // Then all go into place: each is renamed over its target, so the program file is never
    // missing; the running program keeps its old file.
    if (!lauf.commit()) {
        e.fehler = lauf.error();
        return e;
    }
    e.installiert = int(dateien.size());
    e.ok = true;
    return e;
}

void Installer::listeLoeschen() {
    const QString path = listPath();
    if (QFileInfo::exists(path)) QFile::remove(path);
}

} // namespace updater
