#include "publishing/web/preview_logic.h"

#include "core/globals.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace web {
namespace {

// Puts a whole copy in place of every spelling of the name. A source that is the target itself is left alone.
bool kopieren(const QString& quelle, const QString& ordner, const QString& name) {
    const QFileInfo q(quelle);
    if (!q.isFile() || name.isEmpty()) return false;
    for (const QString& v : text::caseVariants(ordner, name))
        if (QFileInfo(QDir(ordner).filePath(v)).canonicalFilePath() == q.canonicalFilePath()) return true;
    // Through the writer: a failed copy leaves the old file whole.
    return text::copyFile(quelle, text::forCreate(ordner, name));
}

} // namespace

QStringList SeiteKopieren(const QString& ziel, const QString& bild) {
    QStringList fehler;
    const QFileInfo zi(ziel);
    const QString ordner = zi.absolutePath();
    if (!kopieren(text::lookup(HTMLVerz, QStringLiteral("ABC.HTML")), ordner, zi.fileName()))
        fehler << zi.fileName();
    QStringList bilder{QStringLiteral("up.gif"), QStringLiteral("down.gif")};
    if (!bild.isEmpty()) bilder << bild;
    for (const QString& b : bilder) {
        const QString quelle = text::lookup(HTMLVerz, b);
        // The page names the pictures by their spelling in the HTML folder.
        const QString name = QFileInfo(quelle).isFile() ? QFileInfo(quelle).fileName() : b;
        if (!kopieren(quelle, ordner, name)) fehler << name;
    }
    return fehler;
}

QString KopierFehlerText(const QStringList& dateien) {
    return QStringLiteral("Folgende Dateien konnten nicht gespeichert werden:\n\n") + dateien.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nPrüfen Sie, ob der gewählte Ordner beschreibbar ist und die Dateien im Ordner \"HTML\" "
                          "vorhanden sind.");
}

} // namespace web
