#pragma once
// What the main program and the updater share about updates: the update server's address, the
// tab-separated lists, and how their dates, sizes and versions read.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace net {

// The one-line file in the program folder that names the update server ("host", "host:port",
// "http://host" or "https://host:port"); both programs read it.
inline constexpr const char* kUpdateHostFile = "UpdateServer.txt";
// Written by the updater into the main program's "Temp" folder once it has read the update list;
// the main program waits for it before it ends.
inline constexpr const char* kUpdateReadyFile = "Update.ready";
// The server used when the file is missing or its line is no usable address.
QString defaultUpdateHost();
// The address of the server's update folder: scheme and host of the file (or the default) with
// the path "/U_ZT6/".
QUrl updateBaseUrl(const QString& programFolder);
// The address of one file in it; `fileName` is a plain file name.
QUrl updateFileUrl(const QString& programFolder, const QString& fileName);

// A list file (Windows-1252, one row a line, fields separated by TAB), without the empty lines at
// its end. Throws std::runtime_error when it cannot be read.
QList<QStringList> readTabList(const QString& path);
// Writes the rows with CR LF line ends in Windows-1252, atomically; false on failure.
bool writeTabList(const QString& path, const QList<QStringList>& rows, QString* error = nullptr);

// A date "dd.mm.yyyy", optionally followed by a time "hh:mm" or "hh:mm:ss" (local time).
std::optional<QDateTime> parseListDateTime(const QString& text);
// A size in bytes: a whole number of at least 0.
std::optional<qint64> parseListSize(const QString& text);
// A version of up to four whole numbers joined by "." ("6.0.0.12"); missing parts count 0.
std::optional<QList<int>> parseVersion(const QString& text);
// True when `candidate` is a higher version than `installed`, comparing number by number; false
// when either is no version.
bool versionNewer(const QString& candidate, const QString& installed);

} // namespace net
