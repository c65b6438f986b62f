#pragma once
// German public holidays by federal state under current law, year by year. The calendars of the
// schedule windows show them for orientation; a holiday never moves a date.
#include <QDate>
#include <QString>
#include <QStringList>

// The 16 federal states in the calendars' list order (Baden-Württemberg 0 ... Thüringen 15); a
// state is its index in this list.
const QStringList& Bundeslaender();
constexpr int kNordrheinWestfalen = 9;

// Easter Sunday of a year (Gregorian, Gauss's formula).
QDate Ostersonntag(int jahr);
// The name of the public holiday on that date in state `land` (an index into Bundeslaender());
// empty when there is none.
QString Feiertag(const QDate& datum, int land);
