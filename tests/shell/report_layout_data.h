#pragma once
// Data of full field length for the print guard, and the print cases of each subsystem.
#include "tests/support/rows.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace guard {

// A long German name with capital umlauts and wide letters, cut to `length`.
QString voll(int length, int i = 0);
// A value of full length for a field by its name (`person`: surnames as long as double names get).
QString wert(const QString& feld, int size, int i, bool person);
// Every text field of a master-data table filled, in `rows` rows.
void vollerStamm(const QString& table, int rows, const QHash<QString, QVariant>& fest = {},
                 bool person = false);
using testsupport::sql;
// A league of six clubs with names of full length, results of three days and standings (loaded).
int volleLiga();
void volleStammdaten();

// One print: fills what the template reads and runs the program's own print routine, which
// must reach the report runner once.
using Druck = std::function<void()>;

// The cases of the later subsystems, by template name.
void spielberichtFaelle(QHash<QString, Druck>& d);  // match reports, cup and other matches
void spielerlistenFaelle(QHash<QString, Druck>& d); // fair play, registration lists, appearances
void statistikFaelle(QHash<QString, Druck>& d);     // player statistics, rankings, results views

} // namespace guard
