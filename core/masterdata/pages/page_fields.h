#pragma once
// Small builders for the bound controls of the referees, pitches, addresses, associations,
// districts pages: a line edit cut to its field's length, a choice box, a date box.
#include "platform/db/table.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/field_binder.h"

#include <QComboBox>
#include <QLineEdit>

namespace stamm2 {

template <class E = widgets::Edit>
E* feld(widgets::FieldBinder* b, QWidget* parent, const QString& field, const QString& name = QString()) {
    auto* e = new E(parent);
    e->setObjectName(name.isEmpty() ? QStringLiteral("ed") + field : name);
    if (const int n = b->table()->fieldSize(field); n > 0) e->setMaxLength(n);
    b->bind(e, field);
    return e;
}

inline QComboBox* anrede(widgets::FieldBinder* b, QWidget* parent, const QString& field) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("cmb") + field);
    c->addItems({QString(), QStringLiteral("Herr"), QStringLiteral("Frau")});
    b->bind(c, field);
    return c;
}

inline widgets::DateEdit* datum(widgets::FieldBinder* b, QWidget* parent, const QString& field) {
    auto* e = new widgets::DateEdit(parent);
    e->setObjectName(QStringLiteral("ed") + field);
    b->bind(e, field);
    return e;
}

} // namespace stamm2
