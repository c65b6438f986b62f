#pragma once
// Text on the published page: names from the tables are escaped so that they can neither break
// the page nor carry markup, and the finished page is written in Windows-1252 with every character
// outside that code page as a numeric character reference.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace web {

// "&", "<", ">" and '"' as "&amp;", "&lt;", "&gt;", "&quot;"; everything else unchanged.
QString html(const QString& text);

// The page's bytes: lines joined and ended by CR LF, Windows-1252, "&#N;" for characters that
// code page lacks.
QByteArray seitenBytes(const QStringList& zeilen);

} // namespace web
