#pragma once
// The fields that older versions left empty and that hold a value wherever they are empty: the
// activation fills the empty ones (shell::nullRepairs), and a save writes the filled value in
// place of an empty one, so that neither rewrites what the other just wrote. Every reader treats
// such a field's empty value and its filled one alike.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct LeereFelder {
    QString folder;
    QString table;
    QList<QPair<QString, QVariant>> fields; // field, the value it holds when empty
};

// Every table with such fields, in the order the repair takes them.
QList<LeereFelder> leereFelder();

// The fields a save of a row of `table` writes, as (field, value): an empty value of a field the
// repair fills becomes the value it would get. A new row (`neueZeile`) also gets every such field
// the save does not name.
void leereFelderFuellen(const QString& table, QList<QPair<QString, QVariant>>& felder, bool neueZeile);
