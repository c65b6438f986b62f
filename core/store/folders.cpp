#include "core/store/folders.h"

#include "core/globals.h"
#include "platform/sys/program_folder.h"
#include "platform/text/file_names.h"

#include <QDir>

void OrdnerVariablenSetzen() {
    ProgVerz = sys::programFolder();
    // An existing folder keeps its spelling, so that data written by another copy is found.
    auto sub = [](const QString& parent, const QString& name) {
        return text::lookup(parent, name) + QLatin1Char('/');
    };
    StammVerz = sub(ProgVerz, QStringLiteral("Stammdaten"));
    SpielplanVerz = sub(ProgVerz, QStringLiteral("Spielplan"));
    ImportExportVerz = sub(ProgVerz, QStringLiteral("Import-Export"));
    BerichteVerz = sub(ProgVerz, QStringLiteral("Berichte"));
    TempVerz = sub(ProgVerz, QStringLiteral("Temp"));
    UpdateVerz = sub(ProgVerz, QStringLiteral("Update"));
    UpdateArchivVerz = sub(UpdateVerz, QStringLiteral("Archiv"));
    SicherungVerz = sub(ProgVerz, QStringLiteral("Sicherung"));
    HTMLVerz = sub(ProgVerz, QStringLiteral("HTML"));
    BilderVerz = sub(ProgVerz, QStringLiteral("Bilder"));
    // The report engine's own folder; it is handed to every report run and never created.
    CRVerz = ProgVerz + QStringLiteral("CR");
}

QStringList OrdnerAnlegen() {
    QStringList failed;
    for (const QString* f : {&StammVerz, &SpielplanVerz, &ImportExportVerz, &BerichteVerz, &TempVerz, &UpdateVerz,
                             &UpdateArchivVerz, &SicherungVerz, &HTMLVerz, &BilderVerz}) {
        if (!QDir().mkpath(*f))
            failed << *f;
    }
    return failed;
}
