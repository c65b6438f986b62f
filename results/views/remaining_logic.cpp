/*
 * Prints the fixtures of chosen clubs by way of a temporary table that a report reads. Drucken
 * drives the run: Spiele picks the due games club by club, TempFuellen writes them to Temp.DB, and
 * the report is then pointed at that table and executed. Club names, match-day counts and the plan
 * ID come from the loaded-competition globals, so a league must be loaded first.
 */
#include "results/views/remaining_logic.h"

#include "core/competition/due_games.h"
#include "core/globals.h"
#include "core/print_open.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/report.h"
#include "platform/ui/cursor.h"
#include "platform/ui/prompt.h"

#include <QHash>
#include <QPair>

namespace restprogramm {
namespace {

const QString kTemp = QStringLiteral("Temp.DB");

// The list is indexed by StaffNr itself, with clubs starting at 1; a number outside it gives an
// empty name instead of an invalid access.
QString vereinsName(int staffNr) {
    if (staffNr < 1 || staffNr >= AktVereinListe.size()) return QString();
    return AktVereinListe[staffNr].Name;
}

} // namespace

bool Auswahl::hinzufuegen(int staffNr, const QString& name) {
    // By position, so two clubs of the same name can both be chosen.
    if (m_nr.contains(staffNr)) return false;
    m_namen.append(name);
    m_nr.append(staffNr);
    return true;
}

// Both lists lose the same index, which keeps each name beside its position; an index out of range
// changes nothing.
void Auswahl::entfernen(int index) {
    if (index < 0 || index >= m_nr.size()) return;
    m_namen.removeAt(index);
    m_nr.removeAt(index);
}

void Auswahl::alle() {
    leeren();
    const QStringList namen = VereinsNamen();
    for (int i = 0; i < namen.size(); ++i) {
        m_namen.append(namen[i]);
        // List index 0 holds the club at position 1, hence the offset.
        m_nr.append(i + 1);
    }
}

void Auswahl::leeren() {
    m_namen.clear();
    m_nr.clear();
}

QStringList VereinsNamen() {
    QStringList out;
    for (int i = 1; i <= AktVereine; ++i)
        out << vereinsName(i);
    return out;
}

int StartVon() {
    // With 34 match days and results up to day 12 this gives 13; with results up to day 34 it
    // stays at 34.
    return LetzterErgSpieltag < AktSpieltage ? LetzterErgSpieltag + 1 : AktSpieltage;
}

int VonKorrigiert(int von, int bis) {
    // From 10 to 7 becomes 7 to 7, a single day.
    return bis < von ? bis : von;
}

QList<Spiel> Spiele(const Auswahl& auswahl, int von, int bis) {
    // The games due in the range, a re-fixed one where its new date puts it.
    const QList<faellig::Spiel> faellige = faellig::SpieleDerTage(AktPlanID, von, bis);
    QList<Spiel> out;
    for (int i = 0; i < auswahl.count(); ++i) {
        const int nr = auswahl.positionen()[i];
        for (const faellig::Spiel& f : faellige) {
            // A game between two chosen clubs passes for both, so it yields one row in each club's
            // group.
            if (f.verein1 != nr && f.verein2 != nr) continue;
            Spiel s;
            s.spieltag = f.spieltag;
            s.datum = f.datum;
            s.zeit = f.zeit;
            s.verein1 = vereinsName(f.verein1);
            s.verein2 = vereinsName(f.verein2);
            s.gruppVerein = auswahl.namen()[i];
            // The index in the selection keeps the groups of two clubs with the same name apart.
            s.gruppe = i;
            out.append(s);
        }
    }
    return out;
}

void TempLoeschen() {
    if (db::tableExists(TempVerz, kTemp)) db::deleteTable(TempVerz, kTemp);
}

void TempFuellen(const QList<Spiel>& spiele) {
    TempLoeschen();
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("Temp");
    def.fields = {
        {QStringLiteral("Spieltag"), FT::Smallint, 0}, {QStringLiteral("Datum"), FT::Date, 0},
        {QStringLiteral("Zeit"), FT::String, 6},       {QStringLiteral("Verein1"), FT::String, 30},
        {QStringLiteral("Verein2"), FT::String, 30},   {QStringLiteral("GruppVerein"), FT::String, 30},
        {QStringLiteral("Gruppe"), FT::Smallint, 0}};
    db::NewRows t;
    for (const Spiel& s : spiele) {
        t.append();
        t.setInt(QStringLiteral("Spieltag"), s.spieltag);
        // Without a date the field is left unset in the row.
        if (s.datum > 0) t.setDayNumber(QStringLiteral("Datum"), s.datum);
        t.setString(QStringLiteral("Zeit"), s.zeit);
        t.setString(QStringLiteral("Verein1"), s.verein1);
        t.setString(QStringLiteral("Verein2"), s.verein2);
        t.setString(QStringLiteral("GruppVerein"), s.gruppVerein);
        t.setInt(QStringLiteral("Gruppe"), s.gruppe);
    }
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, t.rows());
}

bool Drucken(const ui::Asker& fragen, const Auswahl& auswahl, int von, int bis, QObject* owner) {
    // Runs before the selection is checked, so a refused print also removes the table of the
    // previous one.
    TempLoeschen();
    if (auswahl.isEmpty()) {
        ui::ask(fragen, QStringLiteral("Wählen Sie einen oder mehrere Verein(e) aus !"),
                QStringLiteral("Restprogramm"), ui::Icon::Warning);
        return false;
    }
    ui::Hourglass busy;
    TempFuellen(Spiele(auswahl, von, bis));
    report::Report r(owner);
    // If opening fails, the freshly filled Temp.DB stays until the next call deletes it.
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_RestProg.RPT"), QStringLiteral("Restprogramm"))) return false;
    r.discardSavedData();
    r.table(0).setPath(TempVerz);
    r.table(0).setName(kTemp);
    r.setFormulaText(QStringLiteral("Staffelname"), AktStaffelname);
    r.setFormulaText(QStringLiteral("Spielzeit"), QStringLiteral("Spielzeit: ") + AktSpielzeit);
    r.execute();
    return true;
}

} // namespace restprogramm
