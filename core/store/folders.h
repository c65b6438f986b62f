#pragma once
// The data folders below the program folder.
#include <QStringList>

// Sets the folder globals from the program folder.
void OrdnerVariablenSetzen();

// Creates the missing folders in their order; a folder that cannot be created is skipped (the
// first table access in it reports the problem). Returns the folders that could not be created.
QStringList OrdnerAnlegen();
