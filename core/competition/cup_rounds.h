#pragma once
// The name a cup round goes by wherever it is shown: the name its plan gives it (Termine.Bezeichnung),
// else its position followed by ". Pokalrunde".
#include <QString>

QString Rundenname(const QString& bezeichnung, int runde);
// The same read from the plan's match days.
QString Rundenname(int planId, int runde);
