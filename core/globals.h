#pragma once
// The program's global values under the names every window uses. Tests reset them through
// ResetGlobals().
#include <QString>

// Folders, each with a trailing "/" (CRVerz without).
extern QString ProgVerz;
extern QString StammVerz;
extern QString SpielplanVerz;
extern QString ImportExportVerz;
extern QString BerichteVerz;
extern QString TempVerz;
extern QString UpdateVerz;
extern QString UpdateArchivVerz;
extern QString SicherungVerz;
extern QString HTMLVerz;
extern QString BilderVerz;
extern QString CRVerz;

// Sets every global back to its value before the first start-up initialisation.
void ResetGlobals();
