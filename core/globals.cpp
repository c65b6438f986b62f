/*
 * Holds the program's folder paths as shared strings that start out empty; ResetGlobals() empties
 * them again, so that one test leaves no path behind for the next.
 */
#include "core/globals.h"

QString ProgVerz;
QString StammVerz;
QString SpielplanVerz;
QString ImportExportVerz;
QString BerichteVerz;
QString TempVerz;
QString UpdateVerz;
QString UpdateArchivVerz;
QString SicherungVerz;
QString HTMLVerz;
QString BilderVerz;
QString CRVerz;

void ResetGlobals() {
    ProgVerz.clear();
    StammVerz.clear();
    SpielplanVerz.clear();
    ImportExportVerz.clear();
    BerichteVerz.clear();
    TempVerz.clear();
    UpdateVerz.clear();
    UpdateArchivVerz.clear();
    SicherungVerz.clear();
    HTMLVerz.clear();
    BilderVerz.clear();
    CRVerz.clear();
}
