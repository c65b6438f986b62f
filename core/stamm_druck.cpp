// The master-data prints and the label window are not part of this version yet: both buttons say
// so as the main window's entries do. This file is replaced when they are built.
#include "core/stamm_druck.h"

#include "platform/ui/prompt.h"

void StammDruckClick(TStammStart*) {
    ui::message(QStringLiteral("Diese Funktion ist in dieser Version noch nicht verfügbar."));
}

void StammEtikettenClick(TStammStart*) {
    ui::message(QStringLiteral("Diese Funktion ist in dieser Version noch nicht verfügbar."));
}
