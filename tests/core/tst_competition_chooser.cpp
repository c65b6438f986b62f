// The season, competition and club boxes that several windows fill through one chooser: which
// plans each kind of list shows, what is chosen at opening, and how the user's choice in one box
// refills the boxes below it and what it signals.
#include "core/competition_chooser.h"
#include "core/globals.h"
#include "core/value_combo.h"
#include "platform/db/sql.h"
#include "tests/support/controls.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QHBoxLayout>
#include <QTest>
#include <QWidget>

using planlisten::Plaene;

namespace {

// Reads the global folder name at each call, so the temporary program folder has to be in place
// before a plan is inserted.
db::TableRef sp(const char* t) {
    return {SpielplanVerz, QString::fromLatin1(t)};
}

// A plan row; an empty kind or season is stored as none. Returns its IDNr.
int plan(const QString& name, const QString& saison, const QString& typ, bool archiv = false) {
    // An empty kind or season goes in as a default QVariant, which is bound as NULL, so the
    // chooser meets real nulls here and not empty texts. StaffelTyp is '0' for each plan.
    db::execSql({sp("PlanID")},
                QStringLiteral("INSERT INTO PlanID (Bezeichnung, Spielzeit, PlanTyp, StaffelTyp, Archiv) "
                               "VALUES (?, ?, ?, '0', ?)"),
                {name, saison.isEmpty() ? QVariant() : QVariant(saison),
                 typ.isEmpty() ? QVariant() : QVariant(typ), archiv});
    // The new number is read back as the highest one in the table, which fits as long as rows are
    // only added, as they are in these tests.
    db::Query q({sp("PlanID")}, QStringLiteral("SELECT MAX(IDNr) AS n FROM PlanID"));
    q.open();
    return q.asInt(QStringLiteral("n"));
}

// staffNr is the number the signals report as the club's value; StammNr is kept apart from it by
// adding 100, so club 3 gets 103 and a mix-up of the two numbers would show in the expected texts.
void verein(int planId, int staffNr, const QString& name) {
    db::execSql({sp("StVereine")},
                QStringLiteral("INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (?, ?, ?, ?)"),
                {planId, staffNr, 100 + staffNr, name});
}

// Plans of every kind: leagues, cups, a plan without a kind, the plan of other matches (given a
// season here so that leaving it out shows), an archived league and a league without a season.
QHash<QString, int> plaeneAnlegen() {
    // Maps each plan's name to its IDNr, so that a data row can name its loaded competition by
    // text.
    QHash<QString, int> ids;
    ids["Kreisliga A"] = plan("Kreisliga A", "2026/2027", "S");
    // Number order and name order differ for these two clubs: the lists are expected to show FC
    // Ost (2) before SV Nord (1), so the box has to sort by name.
    verein(ids["Kreisliga A"], 1, "SV Nord");
    verein(ids["Kreisliga A"], 2, "FC Ost");
    ids["Kreispokal"] = plan("Kreispokal", "2026/2027", "P");
    verein(ids["Kreispokal"], 1, "TuS Süd");
    ids["Altplan"] = plan("Altplan", "2025/2026", "");
    verein(ids["Altplan"], 1, "VfB West");
    ids["Freizeitrunde"] = plan("Freizeitrunde", "2024/2025", "");
    ids["Bezirksliga"] = plan("Bezirksliga", "2025/2026", "S", true);
    // Inserted with the higher number first, so that a list in insertion order would differ from
    // the expected Borussia Dorf, Eintracht Mitte.
    verein(ids["Bezirksliga"], 3, "Eintracht Mitte");
    verein(ids["Bezirksliga"], 1, "Borussia Dorf");
    ids["Pokal alt"] = plan("Pokal alt", "2023/2024", "P");
    ids["sonstige Spiele"] = plan("sonstige Spiele", "2022/2023", "F");
    ids["ohne Saison"] = plan("ohne Saison", "", "S");
    return ids;
}

// Keeps the order of the box, so a comparison with the expected list checks the sorting as well as
// the entries.
QStringList texte(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

// "season / competition / club value club", as the window receives it.
QString alsText(const StaffelAuswahl::Auswahl& a) {
    // With no club the number is 0 and the name is empty, which leaves a space at the end:
    // "2023/2024 / Pokal alt / 0 ". The expected texts need that last space too.
    return QStringLiteral("%1 / %2 / %3 %4").arg(a.spielzeit, a.staffel).arg(a.vereinNr).arg(a.verein);
}

// With a club box the chooser builds the three boxes; without one the window hands in its own two.
struct Boxen {
    QWidget fenster;
    QComboBox* cmbSpielzeit = nullptr;
    TQZComboBox* cmbStaffel = nullptr;
    TQZComboBox* cmbVereine = nullptr;
    StaffelAuswahl* wahl = nullptr;
    // One list for all three signals, so a comparison also checks their order among each other.
    QStringList signale;

    // The handlers connected below hold a pointer to this object, so it has to stay where it was
    // built.
    Boxen(StaffelAuswahl::Optionen opt, bool mitVerein) {
        if (mitVerein) {
            wahl = new StaffelAuswahl(&fenster, std::move(opt));
        } else {
            auto* spielzeit = new QComboBox(&fenster);
            spielzeit->setObjectName("cmbSpielzeit");
            auto* staffel = new TQZComboBox(&fenster);
            staffel->setObjectName("cmbStaffel");
            wahl = new StaffelAuswahl(spielzeit, staffel, nullptr, std::move(opt), &fenster);
        }
        // The boxes are read back from the chooser in both cases, so the tests need not know who
        // made them. Without a club box the third pointer is null and the layout loop passes over
        // it.
        cmbSpielzeit = wahl->spielzeitBox();
        cmbStaffel = wahl->staffelBox();
        cmbVereine = wahl->vereinBox();
        auto* l = new QHBoxLayout(&fenster);
        // The casts give the braced list one element type; a mix of QComboBox and TQZComboBox
        // pointers would not compile.
        for (QComboBox* c :
             {cmbSpielzeit, static_cast<QComboBox*>(cmbStaffel), static_cast<QComboBox*>(cmbVereine)})
            if (c) l->addWidget(c);
        // Makes a handler that writes the name of its level in front of the selection. The inner
        // lambda keeps only the pointer to that name, which is enough because the callers pass
        // string literals.
        const auto merken = [this](const char* ebene) {
            return [this, ebene](const StaffelAuswahl::Auswahl& a) {
                signale << QString::fromUtf8(ebene) + QStringLiteral(": ") + alsText(a);
            };
        };
        // Connected in the constructor, before a test calls fuellen(), so the signal sent at
        // opening is the first entry in the list.
        QObject::connect(wahl, &StaffelAuswahl::spielzeitGewaehlt, &fenster, merken("Spielzeit"));
        QObject::connect(wahl, &StaffelAuswahl::staffelGewaehlt, &fenster, merken("Staffel"));
        QObject::connect(wahl, &StaffelAuswahl::vereinGewaehlt, &fenster, merken("Verein"));
        fenster.show();
    }
};

} // namespace

// Each test makes its own program folder and its own plans.
class TestCompetitionChooser : public QObject {
    Q_OBJECT
private slots:
    // A row describes one opening followed by a choice of season, of competition and, where there
    // are clubs, of a club. With all three choices four signals are expected: one from the opening
    // and one for each choice.
    void waehlen_data() {
        QTest::addColumn<bool>("mitPokalen");
        QTest::addColumn<bool>("vorwaehlen"); // season and competition of the loaded one
        QTest::addColumn<bool>("archivAus");
        QTest::addColumn<bool>("mitVerein");
        QTest::addColumn<QString>("geladen"); // name of the loaded competition
        QTest::addColumn<QString>("geladeneSaison");
        QTest::addColumn<QStringList>("saisons");
        QTest::addColumn<QStringList>("staffelnBeimOeffnen");
        QTest::addColumn<QString>("saisonWahl"); // chosen through the popup
        QTest::addColumn<QStringList>("staffelnDanach");
        QTest::addColumn<QString>("staffelWahl");
        QTest::addColumn<QStringList>("vereineDanach");
        QTest::addColumn<QStringList>("signale");

        // The opening takes the newest season, its first league and that league's first club by
        // name: FC Ost, number 2. The archived Bezirksliga is listed like the others, and the
        // league without a season adds no entry to the season box.
        QTest::newRow("leagues only")
            << false << false << false << true << QString() << QString()
            << QStringList{"2026/2027", "2025/2026"} << QStringList{"Kreisliga A"} << "2025/2026"
            << QStringList{"Bezirksliga"} << "Bezirksliga" << QStringList{"Borussia Dorf", "Eintracht Mitte"}
            << QStringList{"Spielzeit: 2026/2027 / Kreisliga A / 2 FC Ost",
                           "Spielzeit: 2025/2026 / Bezirksliga / 1 Borussia Dorf",
                           "Staffel: 2025/2026 / Bezirksliga / 1 Borussia Dorf",
                           "Verein: 2025/2026 / Bezirksliga / 3 Eintracht Mitte"};
        // Altplan is already current after the season was chosen, yet choosing it again is
        // expected to send a competition signal; the same goes for its only club.
        QTest::newRow("with cups, a plan without kind counts as a cup")
            << true << false << false << true << QString() << QString()
            << QStringList{"2026/2027", "2025/2026", "2024/2025", "2023/2024"}
            << QStringList{"Kreisliga A", "Kreispokal"} << "2025/2026"
            << QStringList{"Altplan", "Bezirksliga"} << "Altplan" << QStringList{"VfB West"}
            << QStringList{"Spielzeit: 2026/2027 / Kreisliga A / 2 FC Ost",
                           "Spielzeit: 2025/2026 / Altplan / 1 VfB West",
                           "Staffel: 2025/2026 / Altplan / 1 VfB West",
                           "Verein: 2025/2026 / Altplan / 1 VfB West"};
        // Pokal alt has no clubs, so the selection carries number 0 and an empty name. No club can
        // be chosen then, which leaves three signals.
        QTest::newRow("loaded competition chosen at opening")
            << true << true << false << true << "Kreispokal"
            << "2026/2027" << QStringList{"2026/2027", "2025/2026", "2024/2025", "2023/2024"}
            << QStringList{"Kreisliga A", "Kreispokal"} << "2023/2024" << QStringList{"Pokal alt"}
            << "Pokal alt" << QStringList{}
            << QStringList{"Spielzeit: 2026/2027 / Kreispokal / 1 TuS Süd",
                           "Spielzeit: 2023/2024 / Pokal alt / 0 ", "Staffel: 2023/2024 / Pokal alt / 0 "};
        // The cup is loaded but only leagues are listed, so the opening shows Kreisliga A in the
        // box with nothing chosen: the first signal has an empty competition and 0. Choosing the
        // same season again then takes the first league.
        QTest::newRow("loaded competition of another kind is not listed")
            << false << true << false << true << "Kreispokal"
            << "2026/2027" << QStringList{"2026/2027", "2025/2026"} << QStringList{"Kreisliga A"}
            << "2026/2027" << QStringList{"Kreisliga A"} << "Kreisliga A" << QStringList{"FC Ost", "SV Nord"}
            << QStringList{"Spielzeit: 2026/2027 /  / 0 ", "Spielzeit: 2026/2027 / Kreisliga A / 2 FC Ost",
                           "Staffel: 2026/2027 / Kreisliga A / 2 FC Ost",
                           "Verein: 2026/2027 / Kreisliga A / 1 SV Nord"};
        // Bezirksliga belongs to the season shown at opening but is missing from the list.
        // Choosing that same season once more brings it in, because the archived plans are left
        // out only while the boxes are first filled.
        QTest::newRow("archived left out at opening only")
            << true << true << true << true << "Altplan"
            << "2025/2026" << QStringList{"2026/2027", "2025/2026", "2024/2025", "2023/2024"}
            << QStringList{"Altplan"} << "2025/2026" << QStringList{"Altplan", "Bezirksliga"} << "Bezirksliga"
            << QStringList{"Borussia Dorf", "Eintracht Mitte"}
            << QStringList{"Spielzeit: 2025/2026 / Altplan / 1 VfB West",
                           "Spielzeit: 2025/2026 / Altplan / 1 VfB West",
                           "Staffel: 2025/2026 / Bezirksliga / 1 Borussia Dorf",
                           "Verein: 2025/2026 / Bezirksliga / 3 Eintracht Mitte"};
        // Kreisliga A does have clubs, but without a box for them each signal ends with number 0
        // and an empty name.
        QTest::newRow("without club box")
            << true << false << false << false << QString() << QString()
            << QStringList{"2026/2027", "2025/2026", "2024/2025", "2023/2024"}
            << QStringList{"Kreisliga A", "Kreispokal"} << "2025/2026"
            << QStringList{"Altplan", "Bezirksliga"} << "Bezirksliga" << QStringList{}
            << QStringList{"Spielzeit: 2026/2027 / Kreisliga A / 0 ", "Spielzeit: 2025/2026 / Altplan / 0 ",
                           "Staffel: 2025/2026 / Bezirksliga / 0 "};
    }

    // Opens the chooser as the row says, compares the boxes, then makes the choices from top to
    // bottom, since each choice refills the boxes below it.
    void waehlen() {
        QFETCH(bool, mitPokalen);
        QFETCH(bool, vorwaehlen);
        QFETCH(bool, archivAus);
        QFETCH(bool, mitVerein);
        QFETCH(QString, geladen);
        QFETCH(QString, geladeneSaison);
        QFETCH(QStringList, saisons);
        QFETCH(QStringList, staffelnBeimOeffnen);
        QFETCH(QString, saisonWahl);
        QFETCH(QStringList, staffelnDanach);
        QFETCH(QString, staffelWahl);
        QFETCH(QStringList, vereineDanach);
        QFETCH(QStringList, signale);

        testsupport::TempProgramFolder pf;
        const QHash<QString, int> ids = plaeneAnlegen();
        // An empty name is not in the hash, so value() gives 0: nothing loaded. Both globals are
        // set before the chooser is made and filled.
        AktPlanID = ids.value(geladen);
        AktSpielzeit = geladeneSaison;
        StaffelAuswahl::Optionen opt;
        opt.plaene = mitPokalen ? Plaene::MitPokalen : Plaene::NurLigen;
        // The table switches both preselections together; a season preselected without its
        // competition is not tried here.
        opt.saisonVorwaehlen = opt.staffelVorwaehlen = vorwaehlen;
        opt.archivBeimOeffnenAus = archivAus;
        Boxen b(std::move(opt), mitVerein);
        b.wahl->fuellen();
        QCOMPARE(texte(b.cmbSpielzeit), saisons);
        // Has to be compared before the first choice, which refills this box.
        QCOMPARE(texte(b.cmbStaffel), staffelnBeimOeffnen);

        testsupport::chooseEntry(b.cmbSpielzeit, saisonWahl);
        QCOMPARE(texte(b.cmbStaffel), staffelnDanach);
        testsupport::chooseEntry(b.cmbStaffel, staffelWahl);
        if (mitVerein) {
            QCOMPARE(texte(b.cmbVereine), vereineDanach);
            // Takes the last club because refilling already chose the first: in Bezirksliga the
            // value goes from 1 Borussia Dorf to 3 Eintracht Mitte.
            if (!vereineDanach.isEmpty()) testsupport::chooseEntry(b.cmbVereine, vereineDanach.last());
        }
        // The whole sequence is compared at the end, so a surplus signal sent while a lower box is
        // being refilled would fail the row.
        QCOMPARE(b.signale, signale);
    }

    // The only plan is the one of other matches and has no season, so neither the season nor the
    // competition list gets an entry, even with cups included.
    void ohnePlaeneIstDieSpielzeitAbgeschaltet() {
        testsupport::TempProgramFolder pf;
        plan("sonstige Spiele", "", "F");
        StaffelAuswahl::Optionen opt;
        opt.plaene = Plaene::MitPokalen;
        opt.saisonAbschalten = true;
        Boxen b(std::move(opt), true);
        b.wahl->fuellen();
        QCOMPARE(b.cmbSpielzeit->count(), 0);
        QVERIFY(!b.cmbSpielzeit->isEnabled());
        QCOMPARE(b.cmbStaffel->count(), 0);
        // The opening signal is sent even with empty boxes; its season, competition and club are
        // empty and the number is 0.
        QCOMPARE(b.signale, QStringList{"Spielzeit:  /  / 0 "});
    }

    // The second row has no 2022/2023: that season exists only in the plan of other matches, which
    // neither kind of list takes in.
    void spielzeiten_data() {
        QTest::addColumn<bool>("mitPokalen");
        QTest::addColumn<bool>("neuesteZuerst");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("leagues, newest first") << false << true << QStringList{"2026/2027", "2025/2026"};
        QTest::newRow("with cups, oldest first")
            << true << false << QStringList{"2023/2024", "2024/2025", "2025/2026", "2026/2027"};
    }
    // Asks the list function directly, without any boxes, and so can also check the order with the
    // oldest season first.
    void spielzeiten() {
        QFETCH(bool, mitPokalen);
        QFETCH(bool, neuesteZuerst);
        QFETCH(QStringList, erwartet);
        testsupport::TempProgramFolder pf;
        plaeneAnlegen();
        plan("Zweite Liga A", "2026/2027", "S"); // a season of two leagues is listed once
        QCOMPARE(planlisten::Spielzeiten(mitPokalen ? Plaene::MitPokalen : Plaene::NurLigen, neuesteZuerst),
                 erwartet);
    }
};

ZELTRA_TEST_MAIN(TestCompetitionChooser)
#include "tst_competition_chooser.moc"
