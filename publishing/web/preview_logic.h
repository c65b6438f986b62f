#pragma once
// Saving the previewed page elsewhere: the page under the chosen name, with the two arrows and
// the background picture it refers to by bare file name, into the chosen folder.
#include <QString>
#include <QStringList>

namespace web {

// Copies "ABC.HTML" of the HTML folder to `ziel`, and "up.gif", "down.gif" and the background
// picture `bild` (when not empty) into the folder of `ziel`, each replacing a file of that name.
// A file copied onto itself stays as it is. Returns the names of the files that could not be
// copied; the others are copied all the same.
QStringList SeiteKopieren(const QString& ziel, const QString& bild);

// The message for files that could not be copied.
QString KopierFehlerText(const QStringList& dateien);

} // namespace web
