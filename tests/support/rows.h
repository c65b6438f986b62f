#pragma once
// Rows written straight into the tables of the current program folder, for setting up a case.
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace testsupport {

// Appends one row with the fields of `values` to `table` of `folder`; returns its row id.
int addRow(const QString& folder, const QString& table, const QVariantMap& values);
// Runs one statement on `table` of `folder`, the values bound as parameters.
void sql(const QString& folder, const QString& table, const QString& text, const QVariantList& params = {});

} // namespace testsupport
