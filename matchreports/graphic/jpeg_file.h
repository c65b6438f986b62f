#pragma once
// JPEG pictures through libjpeg: the export of the graphic match report at a chosen quality and
// the background picture it reads. A broken file gives an error, never ends the program.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace bericht {

// The picture as JPEG data at `quality` (0 to 100); empty when it cannot be encoded.
QByteArray jpegDaten(const QImage& bild, int quality);
// Writes the picture as a JPEG file; the old file stays whole when writing fails.
bool jpegSpeichern(const QImage& bild, const QString& pfad, int quality);

// Reads a JPEG file; a null image when the file is missing or no JPEG picture.
QImage jpegLaden(const QString& pfad);
QImage jpegAusDaten(const QByteArray& daten);

} // namespace bericht
