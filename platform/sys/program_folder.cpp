/*
 * Gives the folder the program works from and its version; an override kept in one static string
 * wins over the executable's directory.
 */
#include "platform/sys/program_folder.h"

#include <QCoreApplication>
#include <QDir>

#ifndef ZELTRA_VERSION
#define ZELTRA_VERSION "0.0.0.0"
#endif

namespace sys {
namespace {
QString& overrideFolder() {
    static QString folder;
    return folder;
}
QString withSlash(QString s) {
    if (!s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}
} // namespace

QString programFolder() {
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return withSlash(QDir::cleanPath(QCoreApplication::applicationDirPath()));
}

void setProgramFolderOverride(const QString& folder) {
    // Without the check, withSlash() would turn an empty path into "/" instead of clearing the
    // override.
    overrideFolder() = folder.isEmpty() ? QString() : withSlash(QDir::cleanPath(folder));
}

QString programVersion() { return QStringLiteral(ZELTRA_VERSION); }

} // namespace sys
