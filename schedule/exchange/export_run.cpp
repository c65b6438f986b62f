/*
 * Exports a plan as a packed archive in the exchange folder and, if wanted, copies it to drive A.
 * planExportieren() writes the plan to a .PSX text file, packs that into a .PSE archive of the
 * same base name and removes the text file again. The archive object and the file list belong to
 * the caller and are changed on the way. Refusal and packing failure come back as Ergebnis values,
 * while read and write errors pass through as exceptions.
 */
#include "schedule/exchange/export_run.h"

#include "core/backup/archive.h"
#include "core/globals.h"
#include "core/shared_routines.h"
#include "platform/sys/volumes.h"
#include "platform/text/file_names.h"
#include "platform/ui/cursor.h"
#include "platform/ui/prompt.h"
#include "schedule/exchange/exchange_plan.h"

#include "platform/text/file_writer.h"
#include <QFile>

#include <stdexcept>

namespace exportlauf {

namespace {

const QString kTitel = QStringLiteral("Spielplan exportieren");

QString ordner() {
    return text::normalizeSeparators(ImportExportVerz);
}

// Without a slash lastIndexOf() gives -1, so the cut starts at 0 and the whole text is returned.
QString name(const QString& basisPfad) {
    return basisPfad.mid(basisPfad.lastIndexOf(QLatin1Char('/')) + 1);
}

void kopieren(const QString& von, const QString& nach) {
    QString fehler;
    if (!text::copyFile(von, nach, &fehler)) throw std::runtime_error(fehler.toStdString());
}

} // namespace

// Path without extension, the file name in capitals, such as KREISKLASSE_A_-_2004-2005; the
// callers add .PSX or .PSE.
QString basis(const QString& bezeichnung, const QString& spielzeit) {
    return text::joinPath(ordner(), exchange::dateiName(bezeichnung, spielzeit).toUpper());
}

// Unlike basis() this keeps the case of the name. The result is empty when there is no volume A.
QString diskettenZiel(const QString& bezeichnung, const QString& spielzeit) {
    const auto a = sys::volumeByLetter(QLatin1Char('A'));
    if (!a) return QString();
    return text::joinPath(a->root, exchange::dateiName(bezeichnung, spielzeit) + QStringLiteral(".PSE"));
}

Ergebnis planExportieren(int planId, const QString& bezeichnung, const QString& spielzeit,
                         const Optionen& opt, TBackupFile& archiv, QStringList& dateiliste,
                         const ui::Asker& fragen) {
    const QString b = basis(bezeichnung, spielzeit);
    const QString textName = name(b) + QStringLiteral(".PSX");
    const QString archivName = name(b) + QStringLiteral(".PSE");

    dateiliste.clear();
    dateiliste << b + QStringLiteral(".PSX");
    // Clears a text file left under this name before anything else happens.
    text::removeAll(ordner(), textName);

    if (!opt.ueberschreiben && text::exists(ordner(), archivName)) {
        const QString frage =
            QStringLiteral("Eine Export-Datei mit dem Namen\n\n") + b + QStringLiteral(".PSE") +
            QStringLiteral("\n\nexistiert bereits!\n\n\nSoll diese Datei überschrieben werden ?");
        if (ui::ask(fragen, frage, kTitel, ui::Icon::Question, ui::Yes | ui::No, ui::No) == ui::No) {
            ui::ask(fragen, QStringLiteral("Der Spielplan wurde nicht exportiert !"), kTitel,
                    ui::Icon::Warning);
            // The cleanup object below does not exist yet, so the list is emptied by hand here.
            dateiliste.clear();
            return Ergebnis::Abgelehnt;
        }
        text::removeAll(ordner(), archivName);
        text::removeAll(ordner(), textName);
    }

    ui::Hourglass sanduhr;
    const QString textPfad = text::forCreate(ordner(), textName);
    // The text file is only the archive's content: it goes again however the packing ends.
    struct Aufraeumen {
        // Set up before the file is written, so its destructor also runs when writing throws or
        // packing fails. It holds the list by reference in order to empty the caller's.
        QString folder, file;
        QStringList& liste;
        ~Aufraeumen() {
            liste.clear();
            text::removeAll(folder, file);
        }
    } aufraeumen{ordner(), textName, dateiliste};

    // planLesen() is evaluated first, so a missing plan throws before any writing starts.
    exchange::dateiSchreiben(textPfad, exchange::planLesen(planId));

    archiv.setBackupTitle(exchange::archivTitel(bezeichnung, spielzeit));
    archiv.setBackupMode(bmAll);
    archiv.setCompressionLevel(clFastest);
    archiv.setSaveFileID(true);
    const bool gepackt = archiv.Backup(dateiliste, b + QStringLiteral(".PSE"));
    // Returning here keeps a failed archive from being copied to the drive.
    if (!gepackt) return Ergebnis::ArchivFehler;

    if (opt.diskette && LaufwerkBereit(QLatin1Char('A'))) {
        const QString ziel = diskettenZiel(bezeichnung, spielzeit);
        // Splits the target at its last slash, because forWrite() takes folder and file name
        // separately.
        const qsizetype s = ziel.lastIndexOf(QLatin1Char('/'));
        kopieren(text::lookup(ordner(), archivName), text::forWrite(ziel.left(s), ziel.mid(s + 1)));
    }
    return Ergebnis::Exportiert;
}

} // namespace exportlauf
