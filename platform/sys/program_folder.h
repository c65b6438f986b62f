#pragma once
// The program folder: the folder of the running executable, or the folder a test sets. Every data
// folder lies below it.
#include <QString>

namespace sys {

// With a trailing "/".
QString programFolder();

// Tests point the program at a temporary folder; an empty path goes back to the executable's folder.
void setProgramFolderOverride(const QString& folder);

// The version compiled into the executables ("6.0.0.1").
QString programVersion();

} // namespace sys
