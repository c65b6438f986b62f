#pragma once
// The main window's work that needs no window: backup reminders, the stale-league check, the
// null repairs of older rows and deleting the loaded competition.
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace shell {

// One backup reminder: hidden, or shown with its text.
struct Reminder {
    bool visible = false;
    QString text;
};

// The three reminders in the order league data, master data, complete backup, from the stored
// date texts ("dd.mm.yyyy"). A backup more than 30 days before `today` is reminded of; a date text
// that cannot be read is reminded of too, since its age is unknown.
QList<Reminder> backupReminders(const QString& staffel, const QString& stamm, const QString& komplett,
                                const QDate& today);

// True when the loaded league has no fixture rows (it then counts as not loaded).
bool loadedLeagueHasNoMatches(int planId, QChar planTyp);

// Fills columns that older versions or imports left empty. Indexed, so that it costs nothing
// when there is nothing to repair.
void nullRepairs(const std::function<void(int done, int total)>& progress = {});

// Gives every game without a pitch or referee number the number 0 ("none"), one field at a time.
void pitchRefereeRepair();

// Deletes the games whose competition row is gone; returns how many. Never while the table of
// competitions is empty or cannot be read, since then every game would look orphaned.
int orphanGamesRepair();

// Deletes every row of a competition from the 14 tables that hold them (PlanID first), all or
// nothing.
void deleteCompetitionRows(int planId);

// The 13 tables after PlanID whose rows a competition's deletion removes, in their order.
QStringList competitionRowTables();

} // namespace shell
