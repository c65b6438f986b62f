#pragma once
// Master clubs for the tests, written into the tables of the current program folder.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace testsupport {

// A master club named `name`, active unless `more` says "Aktiv" otherwise, with the further fields
// of `more`; returns its number (Vereine.VLfdNr).
int addClub(const QString& name, const QVariantMap& more = {});
// One active master club per name, in order; returns their numbers.
QList<int> addClubs(const QStringList& names);

} // namespace testsupport
