#pragma once
// A table file that exists but cannot be used, and making room for an empty table in its place.
#include <QString>

enum class Schaden { Keiner, Leer, KeineTabelle, Beschaedigt };

struct BeschaedigteTabelle {
    QString path;
    Schaden schaden = Schaden::Keiner;
};

// Empty, no SQLite file of ours (its header read, no more), or, after a crash, one whose pages fail
// the integrity check when it is first attached.
Schaden schadenPruefen(const QString& path);

// Before an empty table is created in its place: an empty file is removed, any other kept beside
// it as "<name>.defekt". Throws when it cannot be renamed.
void leereTabelleVorbereiten(const BeschaedigteTabelle& t);
