#include "core/init.h"

#include "core/backup/backup_logic.h"
#include "core/competition/competition_removal.h"
#include "core/competition/game_row.h"
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "core/settings/settings.h"
#include "core/store/folders.h"
#include "core/store/sql_table.h"
#include "core/store/table_creation.h"
#include "core/tools/club_removal_logic.h"
#include "platform/db/connection.h"
#include "platform/db/file_state.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/sys/replace_run.h"
#include "platform/text/file_writer.h"
#include "platform/ui/prompt.h"

#include <QDir>
#include <QSet>

namespace {

std::function<void()>& upgradeRoutine() {
    static std::function<void()> r;
    return r;
}

ui::Asker& startAsker() {
    static ui::Asker a = ui::asker();
    return a;
}

// The program folders a step has run for in this process, by their temporary folder: a step
// marked here does not run again for that folder until the process ends.
class EinmalJeProgrammordner {
public:
    bool erledigt() const { return m_ordner.contains(schluessel()); }
    void vermerken() { m_ordner.insert(schluessel()); }

private:
    static QString schluessel() { return QDir::cleanPath(TempVerz); }
    QSet<QString> m_ordner;
};

// A file operation (restore, import, deleting a competition) that a crash interrupted is undone by
// copying its files back before anything reads them, and the connection files of crashed runs are
// removed.
void DateiVorgangWiederherstellen() {
    // An update or an archive's restore cut short is finished before the data are touched; the
    // data restore's own file transaction is undone after it.
    QStringList meldungen;
    sys::finishReplaceRuns(sys::replaceRecordFolder(ProgVerz), &meldungen);
    text::removeWriterLeftovers(ProgVerz);
    for (const QString& m : std::as_const(meldungen))
        ui::ask(startAsker(), m, ui::applicationTitle(), ui::Icon::Warning, ui::Ok);
    db::recoverFileTransactions(TempVerz);
    sicherung::wiederherstellungAufraeumen();
    db::removeStaleConnectionFiles(TempVerz);
}

// The recovery and the removal of dead super-journals run only once per program folder and
// process: later runs come after windows that may hold a file operation of their own open. A
// recovery that failed is tried again.
void Instandsetzen(EinmalJeProgrammordner& wiederhergestellt, EinmalJeProgrammordner& journale) {
    if (!wiederhergestellt.erledigt()) {
        DateiVorgangWiederherstellen();
        wiederhergestellt.vermerken();
    }
    StammTabellenAnlegen();
    StaffelTabellenAnlegen();
    // A commit cut short across table files is rolled back by opening its tables; only then
    // can its super-journal go.
    if (!journale.erledigt()) {
        journale.vermerken();
        db::finishDeadCommits(TempVerz);
        // Journals a killed run left that SQLite no longer needs: each would make every
        // activation read its table again until the table's next write.
        for (const QString* ordner : {&StammVerz, &SpielplanVerz, &TempVerz})
            db::removeUnneededJournals(*ordner);
    }
}

} // namespace

void StartDatenInstandsetzen() {
    // Guards of its own: every step runs, as in a new process.
    EinmalJeProgrammordner wiederhergestellt, journale;
    Instandsetzen(wiederhergestellt, journale);
}

void AbgebrocheneVorgaengeBeenden() {
    db::finishRecordedRuns(TempVerz,
                           {{QStringLiteral("Wettbewerb"), WettbewerbEntfernenBeenden},
                            {QStringLiteral("Verein"), vereinloeschen::vereinEntfernenZuruecknehmen}});
}

namespace {

// A removal that the program's end interrupted is finished once the tables exist, before anything
// reads them; once per program folder and process, like the recovery above.
void VorgaengeEinmalBeenden() {
    static EinmalJeProgrammordner beendet;
    if (beendet.erledigt()) return;
    beendet.vermerken();
    AbgebrocheneVorgaengeBeenden();
}

std::function<void()>& startFrage() {
    static std::function<void()> h;
    return h;
}
} // namespace

void setStartFrageHandler(std::function<void()> handler) {
    startFrage() = std::move(handler);
}

void StartFrageVorbereiten() {
    if (startFrage()) startFrage()();
}

void setStartAsker(ui::Asker fragen) {
    startAsker() = std::move(fragen);
}

void setDatenbankUpdate(std::function<void()> upgrade) {
    upgradeRoutine() = std::move(upgrade);
}

bool DatenbankUpdateFaellig() {
    static db::KeptRead<bool> kept;
    const QString path = db::tableFilePath(SpielplanVerz, QStringLiteral("Spielplan"));
    const QVector<db::FileState> stand = db::fileStates({path});
    if (const bool* k = kept.find(path, stand)) return *k;
    const bool faellig =
        !SqlTabelleHatFeld(SpielplanVerz, QStringLiteral("Spielplan"), QStringLiteral("WertOpt"));
    kept.keep(path, stand, faellig);
    return faellig;
}

void ErgSpieltageErmitteln() {
    // Counted again only when the plan changed: the activation asks every time.
    static db::KeptRead<std::pair<int, int>> kept;
    const QString path = db::tableFilePath(SpielplanVerz, QStringLiteral("Spielplan"));
    const QString key = path + QStringLiteral("|%1").arg(AktPlanID);
    const QVector<db::FileState> stand = db::fileStates({path});
    if (const std::pair<int, int>* k = kept.find(key, stand)) {
        ErsterErgSpieltag = k->first;
        LetzterErgSpieltag = k->second;
        return;
    }
    ErsterErgSpieltag = 1;
    LetzterErgSpieltag = 1;
    db::Statement st(
        QStringLiteral("SELECT COUNT(*), MIN(COALESCE(Spieltag, 0)), MAX(COALESCE(Spieltag, 0)) FROM %1 "
                       "WHERE PlanID = ? AND %2")
            .arg(SqlTabelle(SpielplanVerz, QStringLiteral("Spielplan")), GezaehltBedingung()),
        {AktPlanID});
    if (st.step() && st.value(0).toLongLong() > 0) {
        ErsterErgSpieltag = int(st.value(1).toLongLong());
        LetzterErgSpieltag = int(st.value(2).toLongLong());
    }
    kept.keep(key, stand, {ErsterErgSpieltag, LetzterErgSpieltag});
}

bool StartEingeschraenkt() {
    return !BelasseneTabellen().isEmpty();
}

namespace {
void Initialisieren();
} // namespace

void ProgrammInitialisieren() {
    // A table held by a second copy that saves: the reads have waited as a save waits; the user
    // is told which table and may try again.
    for (;;) {
        try {
            Initialisieren();
            return;
        } catch (const db::Error& e) {
            if (!e.isLock()) throw;
            StartFrageVorbereiten();
            if (ui::ask(startAsker(), e.message(), ui::applicationTitle(), ui::Icon::Warning,
                        ui::Retry | ui::Cancel, ui::Retry) != ui::Retry)
                throw;
        }
    }
}

namespace {
void Initialisieren() {
    OrdnerVariablenSetzen();
    OrdnerAnlegen();
    static EinmalJeProgrammordner wiederhergestellt, journale;
    Instandsetzen(wiederhergestellt, journale);
    // A damaged table kept for a restore: the start goes no further than the settings, so that
    // the user reaches the backup window; the windows needing the table say so when opened.
    if (StartEingeschraenkt()) {
        if (!BelasseneTabellen().contains(db::tableFilePath(StammVerz, QStringLiteral("Ini")))) IniLaden();
        return;
    }
    VorgaengeEinmalBeenden();
    IniLaden();
    TorartenLaden();
    if (DatenbankUpdateFaellig() && upgradeRoutine()) upgradeRoutine()();
    IniLaden();
    StaffelVereineLaden();
    ErgSpieltageErmitteln();
}
} // namespace
