#pragma once
// The values of the settings row written when Ini.DB is created.
#include <QList>
#include <QPair>
#include <QVariant>

namespace db {
class Table;
}

// (field, value) in row order; fields not listed stay empty.
QList<QPair<QString, QVariant>> IniErstellungsWerte();

// Sets the creation values on a row being appended.
void IniErstellungsZeileSetzen(db::Table& ini);
