// A schedule exported through the export window and imported through the import window into a
// second program folder: every stored row of the plan comes back as the program stored it, field
// by field, an empty field told apart from a 0.
#include "core/competition/loaded_competition.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/widgets/shape_button.h"
#include "results/entry/entry_logic.h"
#include "results/entry/import_window.h"
#include "schedule/exchange/export_window.h"
#include "schedule/wizard/cup_plan.h"
#include "schedule/wizard/league_plan.h"
#include "schedule/wizard/wizard_save.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/master_data.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QToolButton>

using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// The master clubs of both folders. A club's place here decides its master number through stamm,
// and liga and pokal take the first n names, so n can be at most 6.
const QStringList kVereine = {"Adler", "Borussia", "Concordia", "Dynamo", "Eintracht", "Fortuna"};

// The first half by the circle method, entered as the user clicks the pairings.
void ersteHalbserie(SpielplanErfassung& p) {
    // With an odd number of clubs a phantom club m is added to make the count even. Its opponent
    // has no game that day, and the check against n below skips that pair.
    const int n = p.anzVereine();
    const int m = n % 2 ? n + 1 : n;
    for (int d = 1; d <= p.erfassTage(); ++d) {
        p.tagZeigen(d);
        for (int i = 0; i < m / 2; ++i) {
            // Club m stays fixed while the others turn by one place a day. With 6 clubs, day 1
            // gives 1-6, 2-5, 3-4. Day 2 gives 2-6, 3-1, 4-5, which the swap on even days enters
            // as 6-2, 1-3, 5-4.
            int a = (d - 1 + i) % (m - 1) + 1;
            int b = i == 0 ? m : (d - 1 + m - 1 - i) % (m - 1) + 1;
            if (a > n || b > n) continue;
            if (d % 2 == 0) std::swap(a, b);
            // Two calls make one pairing, so the order of the two clubs counts and neither call
            // may be skipped alone.
            p.vereinSetzen(a);
            p.vereinSetzen(b);
        }
    }
}

// A league of the first n master clubs, saved as the wizard saves a new league.
int liga(const QString& name, int n, const QList<int>& stamm) {
    // Clubs are numbered from 1 within the league, while stamm and kVereine count from 0; stamm
    // therefore needs at least n entries.
    QVector<EVereine> vereine;
    for (int i = 1; i <= n; ++i)
        vereine << EVereine{i, stamm[i - 1], kVereine[i - 1], 0};
    SpielplanErfassung p;
    p.neu('S', n);
    p.vereineSetzen(vereine);
    ersteHalbserie(p);
    // The header is filled only after the pairings are entered, because the number of entered
    // games and the control flag are read from the finished entry p.
    LigaDaten d;
    d.Bezeichnung = name;
    d.Spielzeit = "2026/2027";
    d.Vereine = n;
    d.Spieltage = p.anzSpieltage();
    d.SpieleGesamt = p.spieleGesamt();
    d.ErfassteSpiele = p.erfassteSpiele();
    d.StaffelTyp = p.staffelTyp();
    d.Kontrolle = p.kontrolle();
    d.Aufsteiger = 1;
    d.Absteiger = 2;
    d.Spieldauer = 90;
    d.VereinListe = p.vereine();
    d.Plan = p.zeilen();
    // The dates run a week apart from 8 August 2026 for day 1, so day 10 falls on 10 October.
    for (int k = 1; k <= d.Spieltage; ++k)
        d.Termine << TerminZeile{QStringLiteral("%1. Spieltag").arg(k), QDate(2026, 8, 1).addDays(7 * k),
                                 "15:00"};
    return LigaSpeichern(d);
}

// Results of the first two days typed and saved as the results window saves them.
void ergebnisse(int plan) {
    // The session is given no plan as an argument, so the plan and its clubs are loaded before it
    // is initialised.
    testsupport::loadLeague(plan);
    StaffelVereineLaden();
    ergebnis::ErgebnisSitzung s;
    s.initialisieren();
    // Six clubs play three games a day and i runs on across the days. Day 1 gets the first three
    // results, day 2 gets 4:0, X:0 and 2:2.
    const QStringList tore = {"2:1", "0:0", "1:3", "4:0", "X:0", "2:2"};
    int i = 0;
    for (int tag = 1; tag <= 2; ++tag) {
        db::Query q({{SpielplanVerz, "Spielplan"}},
                    "SELECT SpielNr FROM Spielplan WHERE PlanID = ? AND Spieltag = ? ORDER BY SpielNr",
                    {plan, tag});
        q.open();
        QVector<ergebnis::ZeilenBoxen> zeilen;
        for (; !q.eof(); q.next(), ++i) {
            ergebnis::ZeilenBoxen z;
            z.spielNr = q.asInt("SpielNr");
            z.heim = tore[i % tore.size()].section(':', 0, 0);
            z.gast = tore[i % tore.size()].section(':', 1, 1);
            // The comma keeps both assignments under the if. A row with X gets no half-time score,
            // so the plan also holds a game whose half-time boxes were left empty.
            if (z.heim != "X") z.hzHeim = "0", z.hzGast = "0";
            // Each game gets its own attendance, 100 to 105, so rows that changed places would
            // show up in the comparison.
            z.zuschauer = QString::number(100 + i);
            ergebnis::ZeileKomplett(z);
            zeilen << z;
        }
        s.aktSpieltag = tag;
        s.speichernOffen = s.berechnenOffen = true;
        s.speichern(zeilen);
    }
}

// The smallest cup used here: four clubs and two rounds. The final has neither date nor time,
// which sends a date row with empty fields through export and import.
int pokal(const QList<int>& stamm) {
    PokalDaten d;
    d.Bezeichnung = "Kreispokal";
    d.Spielzeit = "2026/2027";
    d.Spieldauer = 90;
    d.Runden = PokalStandardLayout(4);
    for (int i = 0; i < 4; ++i)
        d.Teilnehmer << PokalTeilnehmer{kVereine[i], stamm[i]};
    d.Termine = {{"Halbfinale", QDate(2026, 9, 5), "15:00"}, {"Endspiel", QDate(), QString()}};
    return PokalSpeichern(d);
}

// Every stored row of a plan, table by table, in the order of its own key; each row as
// "Feld=Wert" with an empty field written as NULL. The row numbers of the tables are left out.
using Zeilen = QMap<QString, QStringList>;

Zeilen gespeichert(int plan) {
    // Each query sorts by a key that means the same in both folders, since the test compares the
    // rows by their position.
    const QList<QPair<QString, QString>> tabellen = {
        {"PlanID", "SELECT * FROM PlanID WHERE IDNr = ?"},
        {"StVereine", "SELECT * FROM StVereine WHERE PlanID = ? ORDER BY StaffNr"},
        {"Spielplan", "SELECT * FROM Spielplan WHERE PlanID = ? ORDER BY SpielNr"},
        {"Termine", "SELECT * FROM Termine WHERE PlanID = ? ORDER BY Spieltag"},
        {"Tabellen", "SELECT * FROM Tabellen WHERE PlanID = ? ORDER BY Spieltag, Platz"},
        {"PSpielFrei", "SELECT * FROM PSpielFrei WHERE PlanID = ? ORDER BY Runde, VereinStaff"}};
    Zeilen z;
    for (const auto& [tabelle, sql] : tabellen) {
        db::Query q({{SpielplanVerz, tabelle}}, sql, {plan});
        q.open();
        for (; !q.eof(); q.next()) {
            QStringList felder;
            for (const QString& f : q.fieldNames()) {
                // PlanID is among the skipped fields because the imported plan may get another
                // number than the exported one.
                if (QStringList{"IDNr", "PlanID", "Zaehler", "LfdNr"}.contains(f, Qt::CaseInsensitive))
                    continue;
                felder << f + "=" + (q.isNull(f) ? QStringLiteral("NULL") : q.value(f).toString());
            }
            // The entry of a table is made with its first row, so a table without rows for this
            // plan is missing from the map. The test splits the row at the tab again, so no value
            // may contain one.
            z[tabelle] << felder.join('\t');
        }
    }
    return z;
}

// Plans are found by name because their numbers can differ between the folders; the names in one
// folder must therefore be unique.
int planNamens(const QString& name) {
    db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT IDNr FROM PlanID WHERE Bezeichnung = ?", {name});
    q.open();
    return q.asInt("IDNr");
}

} // namespace

class TestAustauschRundweg : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each test function, so no expected prompt is left over from an
    // earlier one.
    void init() { prompts().reset(); }
    void exportedAndImportedRowsEqual();
};

void TestAustauschRundweg::exportedAndImportedRowsEqual() {
    const QStringList plaene = {"Kreisliga A", "Kreisliga B", "Kreispokal"};
    QMap<QString, Zeilen> vorher;
    QMap<QString, QByteArray> archive;
    {
        // The first folder lives only inside this block. What is needed later, the rows and the
        // bytes of the archives, is kept in vorher and archive.
        TempProgramFolder a;
        const QList<int> stamm = testsupport::addClubs(kVereine);
        const int gespielt = liga("Kreisliga A", 6, stamm);
        ergebnisse(gespielt);
        const int offen = liga("Kreisliga B", 4, stamm);
        // The standings as the schedule editor's save leaves them: every day computed.
        for (int plan : {gespielt, offen})
            tabelleRechnen(plan, tabelleVormerken(plan, 1, 1));
        pokal(stamm);
        for (const QString& p : plaene)
            vorher[p] = gespeichert(planNamens(p));

        TFrmExport w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnAlleMarkieren);
        // The answer is queued before the click because the prompt comes up while the click is
        // being handled.
        prompts().expect("Die Exportdatei(en) wurde(n) gespeichert.", ui::Ok);
        testsupport::click(w.btnExport);
        QVERIFY(prompts().allAnswered());
        for (const QString& n : QDir(ImportExportVerz).entryList({"*.PSE"}, QDir::Files)) {
            // ImportExportVerz already ends in a separator, so the file name is simply appended.
            QFile f(ImportExportVerz + n);
            QVERIFY(f.open(QIODevice::ReadOnly));
            archive[n] = f.readAll();
        }
    }
    QCOMPARE(archive.size(), 3);

    TempProgramFolder b;
    testsupport::addClubs(kVereine); // the same master numbers as in the first folder
    for (auto it = archive.cbegin(); it != archive.cend(); ++it) {
        // The file is closed at the end of each pass, so its bytes are on disk before the import
        // window lists the folder.
        QFile f(ImportExportVerz + it.key());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
    {
        TImport_ZT6 w;
        testsupport::showWindow(&w);
        QCOMPARE(w.FB->count(), 3);
        for (int i = 0; i < 3; ++i) {
            // Each file brings two prompts: one when its row is chosen, which must be answered
            // before the import button is enabled, and one after the import itself.
            prompts().expect("Für alle Vereine des zu imporierenden Spielplans", ui::Ok);
            w.FB->setCurrentRow(i);
            testsupport::clickCell(w.FB, w.FB->model()->index(i, 0));
            QVERIFY(w.btnImport->isEnabled());
            prompts().expect("Der Spielplan wurde importiert !", ui::Ok);
            testsupport::click(w.btnImport);
            QVERIFY(prompts().allAnswered());
        }
        prompts().expect("Nach dem Import von Spielplänen ist keine Staffel", ui::Ok);
        w.close();
    }

    // Every field that differs, named with its plan, table and row.
    QStringList abweichungen;
    for (const QString& p : plaene) {
        const int plan = planNamens(p);
        QVERIFY2(plan > 0, qPrintable(p));
        const Zeilen nachher = gespeichert(plan);
        for (auto it = vorher[p].cbegin(); it != vorher[p].cend(); ++it) {
            const QStringList& quelle = it.value();
            // value() returns an empty list for a table missing from the target, and the const
            // reference keeps that temporary alive. The size check then reports the table.
            const QStringList& ziel = nachher.value(it.key());
            // A failed QCOMPARE leaves the function, so ziel.at(i) below stays within the list.
            QCOMPARE(ziel.size(), quelle.size());
            for (int i = 0; i < quelle.size(); ++i) {
                const QStringList q = quelle.at(i).split('\t'), z = ziel.at(i).split('\t');
                // A field missing at the end of the target row reads as empty and is reported too.
                // A difference looks like "Kreisliga A Spielplan Zeile 2: ToreV1=NULL statt
                // ToreV1=0", with the target first and the source second.
                for (int k = 0; k < q.size(); ++k)
                    if (q.at(k) != z.value(k))
                        abweichungen << QStringLiteral("%1 %2 Zeile %3: %4 statt %5")
                                            .arg(p, it.key())
                                            .arg(i + 1)
                                            .arg(z.value(k), q.at(k));
            }
        }
    }
    // The differences are printed one by one because QCOMPARE on two lists does not print the
    // whole list.
    for (const QString& a : abweichungen)
        qWarning() << a;
    QCOMPARE(abweichungen, QStringList());
}

ZELTRA_TEST_MAIN(TestAustauschRundweg)
#include "tst_exchange_round_trip.moc"
