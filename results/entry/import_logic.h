#pragma once
// Importing a schedule: unpacking an exchange archive into the Import-Export folder, reading the
// plan (the exchange text file ".PSX", or the INI file ".SPL" of the previous version), matching
// its clubs with the master clubs, and storing it as a new plan or in place of an existing one,
// with the standings of a league computed afterwards. The import window
// (results/entry/import_window.h) is a thin layer over this.
//
// A file is read and converted whole before anything is written, so a damaged file is refused
// at selection; storing runs in one transaction over every table it writes.
#include "core/competition/match_length.h"
#include "core/competition/report_goals.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <stdexcept>

namespace planimport {

enum class Format { ZT6, ZT5 };

// "*.PSE" / "*.EXE" archives, "*.PSX" / "*.SPL" files inside.
QString archivEndung(Format f);
QString dateiEndung(Format f);

// The file is not an exchange file of the chosen kind, or one of its values cannot be read.
class Dateifehler : public std::runtime_error {
public:
    explicit Dateifehler(const QString& grund);
    QString grund() const { return m_grund; }

private:
    QString m_grund;
};

using Felder = QList<QPair<QString, QVariant>>;

struct PlanKopf {
    QString name, saison;
    double erstellt = 0; // day number, 0 = none
    int vereine = 0, spieltage = 0;
    bool kontrolle = true;
    QString planTyp = QStringLiteral("S"), staffelTyp = QStringLiteral("S");
    bool dreipunkte = true;
    int spieldauer = 0, ersteSpielNr = 1, anzSpiele = 0;
    int aufsteiger = 0, absteiger = 0, relegation = 0, relegationAbstieg = 0;
    bool tordifferenz = true;
};

struct ImportVerein {
    int staffNr = 0;
    QString vnr; // official number from the file, empty for none
    QString name;
    int abzug = 0, korrTore = 0, korrGegen = 0;
    bool ausserKon = false;
};

struct ImportPlan {
    PlanKopf kopf;
    QList<ImportVerein> vereine;
    QList<Felder> termine;            // Termine.DB columns without PlanID
    QList<Felder> spiele;             // Spielplan.DB columns without PlanID and the master numbers
    QList<QPair<int, int>> spielfrei; // Runde, VereinStaff
    // Where each item stands in the file ("Zeile 7"), parallel to the lists above; for messages.
    QStringList woVereine, woSpiele, woTermine, woSpielfrei;
    bool istLiga() const { return kopf.planTyp == QLatin1String("S"); }
    bool istPokal() const { return kopf.planTyp == QLatin1String("P"); }
};

// The plan of an exchange text file / of a previous-version file, checked whole (planPruefen).
// Throws Dateifehler.
ImportPlan ausAustausch(const QByteArray& bytes);
ImportPlan ausAltemFormat(const QByteArray& bytes);
// Refuses a plan that cannot be stored whole and sound: clubs 1..Vereine each once and none
// missing, games within the plan's days and clubs, each pairing of a day once, game numbers
// unique, result codes of the set the results use, match days and byes within the plan, every
// number within its column's range. The message names the line. Throws Dateifehler.
void planPruefen(const ImportPlan& p);

// Reads the file at `pfad` in format f. Throws Dateifehler.
ImportPlan planLesen(const QString& pfad, Format f);

// Unpacks the archive into `zielOrdner` (files land there under their bare names; only files of
// the format's kind are written) and returns the path of the first one. Throws Dateifehler when
// the archive cannot be read or holds no such file.
QString entpacken(const QString& archivPfad, Format f, const QString& zielOrdner);

// Removes every "*.SPL" and "*.PSX" file of the folder (unpacked leftovers).
void entpackteLoeschen(const QString& ordner);

// The master clubs as the window's three parallel lists: entry 0 "kein Verein in Stammdaten !",
// "0", "0"; then every club with VLfdNr > 0 and a name, ordered by name.
inline const QString kKeinVerein = QStringLiteral("kein Verein in Stammdaten !");
struct StammListe {
    QStringList namen, vnr;
    QList<int> vlfdNr;
    int indexVon(const QString& name) const; // 0 when not found
};
StammListe StammVereineLaden();

// The assigned master club of a file club.
struct Zuordnung {
    QString vnr, name;
    int vlfdNr = 0;
};
// By name (exact), then by official number (a non-empty number); a later hit wins, so a hit by
// number wins over one by name.
Zuordnung zuordnen(const ImportVerein& v, const StammListe& stamm);

// Appends a master club (VNr, Vereinname, Aktiv) and returns its VLfdNr.
int stammVereinAnlegen(const QString& vnr, const QString& name);

// Why this installation cannot take the plan although the file is sound (a league of more than
// 24 clubs has no standings here); empty when it can.
QString ablehnungsGrund(const PlanKopf& k);

// IDNr of the plan of that name and season (both trimmed), 0 when there is none.
int vorhandenerPlan(const QString& name, const QString& saison);

// Progress: overall step (0..5) and the per-table bar (value, maximum).
struct Fortschritt {
    std::function<void(int schritt, int maximum)> gesamt;
    std::function<void(int wert, int maximum)> tabelle;
};

// What replacing plan ersetzenId by `p` takes from its match reports: a game whose clubs change
// loses its report, a game whose new result is below its report's goals loses the goals that no
// longer fit, and a game whose extra time changes has its minutes counted with its new length.
// Asked before the import, naming them; Nein (`abgebrochen`) imports nothing.
struct Berichtsfolgen {
    QList<int> berichtWeg;
    QList<berichttore::Tor> torWeg;
    QList<spieldauer::Aenderung> laengen;
    bool abgebrochen = false;
};
Berichtsfolgen berichtsFolgen(const ImportPlan& p, int ersetzenId,
                              const std::function<bool(const QString&)>& frage);

// Stores the plan. stammNr[StaffNr] is the assigned VLfdNr (index 0 and unknown clubs map to 0).
// ersetzenId > 0 replaces that plan (its IDNr and untouched header columns stay), with the
// report changes `folgen`; `minutenFehler` gets the players whose minutes could not be counted
// again. Returns the plan id. One transaction: on any failure nothing of the import is left.
int importieren(const ImportPlan& p, const QVector<int>& stammNr, int ersetzenId, const Fortschritt& f = {},
                const Berichtsfolgen& folgen = {}, QStringList* minutenFehler = nullptr);

} // namespace planimport
