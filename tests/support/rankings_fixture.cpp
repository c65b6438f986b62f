/*
 * Builds data for the ranking and goal-statistics tests and can save what a test produced for
 * viewing. goalLeague ties the parts together: it builds a league, registers players, looks up
 * match numbers and writes goals through goalRow. The match numbers have to be looked up after the
 * league is built, since the goals refer to them. The saveLook pair depends on environment
 * variables and does nothing without them.
 */
#include "tests/support/rankings_fixture.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/report/printing.h"
#include "tests/support/league_builder.h"
#include "tests/support/report_fixture.h"

#include <QPrinter>
#include <QWidget>

namespace testsupport {

// A player with eingesetzt false gets 0 minutes whatever r.minuten says, because that field
// defaults to 90. The club is written as a league position only; its master number is left unset.
void reportRow(int planId, const ReportRow& r) {
    appendRow(SpielplanVerz, QStringLiteral("Bericht"),
              {{QStringLiteral("PlanID"), planId},
               {QStringLiteral("SpielNr"), r.spielNr},
               {QStringLiteral("SpielerNr"), r.spieler},
               {QStringLiteral("VereinStaff"), r.vereinStaff},
               {QStringLiteral("Eingesetzt"), r.eingesetzt},
               {QStringLiteral("Eingewechselt"), r.eingewechselt},
               {QStringLiteral("Ausgewechselt"), r.ausgewechselt},
               {QStringLiteral("Gelb"), r.gelb},
               {QStringLiteral("GelbRot"), r.gelbRot},
               {QStringLiteral("Rot"), r.rot},
               {QStringLiteral("Zeit"), r.zeit},
               {QStringLiteral("Tore"), r.tore},
               {QStringLiteral("MinutenGespielt"), r.eingesetzt ? r.minuten : 0},
               {QStringLiteral("Vorarbeit"), r.vorarbeit}});
}

int goalRow(int planId, const GoalRow& g) {
    return appendRow(SpielplanVerz, QStringLiteral("Torschuetzen"),
                     {{QStringLiteral("PlanID"), planId},
                      {QStringLiteral("SpielNr"), g.spielNr},
                      {QStringLiteral("SpielerStamm"), g.spieler},
                      {QStringLiteral("VereinStaff"), g.vereinStaff},
                      {QStringLiteral("Heim"), g.heim},
                      {QStringLiteral("Minute"), g.minute},
                      {QStringLiteral("Torart"), g.torart},
                      {QStringLiteral("Eigentor"), g.eigentor},
                      {QStringLiteral("Vorarbeit"), g.vorarbeit}});
}

int matchNumber(int planId, int day, int home, int away) {
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Spielplan")}},
        QStringLiteral("SELECT SpielNr FROM Spielplan WHERE PlanID = ? AND Spieltag = ? AND Verein1 = ? "
                       "AND Verein2 = ?"),
        {planId, day, home, away});
    q.open();
    return q.isEmpty() ? 0 : q.asInt(QStringLiteral("SpielNr"));
}

namespace {
// ZELTRA_GRAB_DIR takes precedence over ZELTRA_LOOK; an empty result, with neither set, turns
// saving off.
QString lookFolder() {
    const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR");
    return dir.isEmpty() ? qEnvironmentVariable("ZELTRA_LOOK") : dir;
}
} // namespace

void saveLook(const QString& name, QWidget* window) {
    const QString dir = lookFolder();
    if (!dir.isEmpty()) window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void saveLook(const QString& name, const report::Document& doc) {
    const QString dir = lookFolder();
    if (dir.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    // Format and file name have to be set before the document is painted, so that it goes to the
    // PDF.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    report::preparePrinter(printer, doc);
    report::printDocument(doc, printer);
}

int goalLeague() {
    // Club positions follow this list from 1: TSV Adler is 1, FC Zeppelin 2, SV Mitte 3. Each
    // result names day, home position, away position and score.
    LeagueBuilder b(QStringList{"TSV Adler", "FC Zeppelin", "SV Mitte"});
    b.name("Kreisliga A")
        .result(1, 1, 2, "4:2")
        .result(2, 3, 1, "2:1")
        .result(3, 2, 1, "0:1")
        .result(4, 2, 3, "1:0");
    const int liga = b.build();
    const QList<int> stamm = b.masterNumbers();
    // A second league from another season; its PlanID is dropped, and no players or goals are
    // added to it here.
    LeagueBuilder(QStringList{"VfB Ost", "SG West"}).name("Altliga").season("2025/2026").build();
    // The first goal below uses type 6 for this added type, so it depends on the number the row
    // gets.
    appendRow(StammVerz, QStringLiteral("Torart"), {{QStringLiteral("Torart"), "Fallrückzieher"}});
    auto reg = [&](int staff, const char* name, const char* vorname) {
        // Positions count from 1 and the list from 0, so position 3 takes stamm[2].
        return registerPlayer(liga, staff, stamm[staff - 1], name, vorname);
    };
    const int mueller = reg(1, "Müller", "Thomas"), berger = reg(1, "Berger", ""),
              zorn = reg(2, "Zorn", "Uwe"), nullmeier = reg(3, "Nullmeier", "Otto");
    // Master player only, with no StSpieler row: this is the scorer outside the register.
    const int fremd = masterPlayer(stamm[0], "Fremd", "Fritz");
    // Day, home and away have to match the results above; a swapped pair would give 0, and the
    // goals would hang on no match.
    const int s1 = matchNumber(liga, 1, 1, 2), s2 = matchNumber(liga, 2, 3, 1),
              s3 = matchNumber(liga, 3, 2, 1), s4 = matchNumber(liga, 4, 2, 3);
    auto tor = [&](int spiel, int spieler, int staff, bool heim, int minute, int torart = 0,
                   bool eigentor = false) {
        GoalRow g;
        g.spielNr = spiel;
        g.spieler = spieler;
        g.vereinStaff = staff;
        g.heim = heim;
        g.minute = minute;
        g.torart = torart;
        g.eigentor = eigentor;
        goalRow(liga, g);
    };
    // The rows go in out of minute order (16, 15, 16, none), so a list sorted by minute cannot
    // come from the order of the rows alone.
    tor(s1, mueller, 1, true, 16, 6);
    tor(s1, mueller, 1, true, 15, 3);
    tor(s1, mueller, 1, true, 16, 9);
    tor(s1, mueller, 1, true, 0);
    tor(s1, zorn, 2, false, 93);
    // An own goal keeps the scorer's own club and side: Zorn stays at position 2, away, although
    // the goal counts for the home club.
    tor(s1, zorn, 2, false, 44, 0, true);
    tor(s1, fremd, 1, true, 50);
    tor(s2, berger, 1, false, 1, 4);
    tor(s2, berger, 1, false, 60, 0, true);
    tor(s2, nullmeier, 3, true, 30);
    tor(s3, mueller, 1, false, 120, 2);
    tor(s4, zorn, 2, true, 10);
    return liga;
}

} // namespace testsupport
