#pragma once
// Windows-1252 ("ANSI") text as the exchange and settings files of the program hold it.
#include <QByteArray>
#include <QString>

namespace text {

// Every byte maps to one character; the five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same number so that a
// round trip loses nothing.
QString fromCp1252(const QByteArray& bytes);

// Characters without a Windows-1252 byte become "?".
QByteArray toCp1252(const QString& text);

// The first character of `text` that has no Windows-1252 byte (a whole character, both halves of
// a surrogate pair); empty when every character has one.
QString firstOutsideCp1252(const QString& text);

} // namespace text
