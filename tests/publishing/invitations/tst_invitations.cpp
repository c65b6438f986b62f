// The invitations without the window: the salutation lines, the enabling rules of the print
// buttons, the games between two clubs, storing a referee, and the three prints through the
// rendering report runner (formulas as set, and the letters as rendered).
#include "publishing/invitations/invitations_logic.h"
#include "publishing/invitations/invitations_print.h"
#include "tests/publishing/invitations/invitations_fixture.h"
#include "tests/support/fakes.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QTemporaryDir>

using namespace einladung;
using testsupport::TempProgramFolder;

// Qt needs the type declared to its meta-type system before enablingRules_data can store it as a
// test column and QFETCH can read it back. The macro has to stand outside any namespace, hence the
// fully qualified name.
Q_DECLARE_METATYPE(einladung::Knoepfe)

namespace {

// Turns each game into one line of five fields parted by bars, so that a whole result list can be
// compared at once, its order included. An invalid date leaves its field empty but keeps the bar:
// the undated cup game becomes "Kreispokal||18:30|SV Blau - FC Rot|Sportplatz Am Bach".
QStringList spielTexte(const QList<Spiel>& spiele) {
    QStringList out;
    for (const Spiel& s : spiele)
        out << s.staffel + QLatin1Char('|') +
                   (s.datum.isValid() ? s.datum.toString(QStringLiteral("dd.MM.yyyy")) : QString()) +
                   QLatin1Char('|') + s.zeit + QLatin1Char('|') + s.heim + QStringLiteral(" - ") + s.ausw +
                   QLatin1Char('|') + s.platz;
    return out;
}

// Reads the stored referee number straight from the table, so the check in storingAReferee does
// not depend on Spiele. Plan and game number are both needed, because game numbers start again in
// each competition.
int schiriNr(int planId, int spielNr) {
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT SchiriNr FROM Spielplan WHERE PlanID = ? AND SpielNr = ?"),
                {planId, spielNr});
    q.open();
    return q.asInt(QStringLiteral("SchiriNr"));
}

// The quotes inside the name are deliberate test data: they must be doubled in the formula and
// come out single in the letter. The fax number stays unset, which collectiveInvitation uses to
// see how an empty value is passed.
Absender absender() {
    Absender a;
    a.vorname = QStringLiteral("Hans");
    a.name = QStringLiteral("\"Hansi\" Wurst");
    a.strasse = QStringLiteral("Sportweg 1");
    a.plz = QStringLiteral("12399");
    a.ort = QStringLiteral("Blaustadt");
    a.verein = QStringLiteral("SV Blau");
    a.telefon = QStringLiteral("0123 4567");
    a.email = QStringLiteral("wurst@sv-blau.de");
    return a;
}

// Repeats by hand the club address that the fixture stores for FC Rot, so the print tests do not
// rely on VereinsAnschrift. The salutation line carries no comma here; the print adds it.
Empfaenger vereinsEmpfaenger() {
    Empfaenger e;
    e.anrede = QStringLiteral("Frau");
    e.vorname = QStringLiteral("Erika");
    e.name = QStringLiteral("Muster");
    e.strasse = QStringLiteral("Am Sportplatz 3");
    e.plz = QStringLiteral("12345");
    e.ort = QStringLiteral("Rotstadt");
    e.verein = QStringLiteral("FC Rot");
    e.anredeZeile = QStringLiteral("Sehr geehrte Frau Muster");
    return e;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and the tests share one set of tables.
// That order matters once: gamesBetweenTwoClubs expects referee 0 on cup game 1, so it must stay
// ahead of storingAReferee, which enters d.meier there.
class TestInvitations : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> m_folder;
    // Numbers of the rows the fixture created. They are only known at run time, so the tests
    // compare against these fields and not against literals.
    invfixture::Daten d;

private slots:
    // One program folder for all: only storingAReferee writes, and into a column no other test reads.
    void initTestCase() {
        // The folder has to exist before aufbauen, which appends its rows to the tables in there.
        m_folder = std::make_unique<TempProgramFolder>();
        d = invfixture::aufbauen();
    }
    // Runs before every test and every data row. missingTemplateIsSaid points BerichteVerz at a
    // temporary folder that is gone when it returns, so without this reset a later print would
    // find no template.
    void init() { BerichteVerz = testsupport::reportTemplateFolder(); }
    void cleanupTestCase() { m_folder.reset(); }

    // With "neutrale" set, the two neutral lines follow the personal ones; without it only the
    // personal ones remain. "Herr" therefore gives four lines for a club and two for a referee.
    void salutations_data() {
        QTest::addColumn<QString>("wort");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("neutrale");
        QTest::addColumn<QStringList>("zeilen");
        const QStringList neutral{QStringLiteral("Sehr geehrte Damen und Herren"),
                                  QStringLiteral("Werte Sportkameraden")};
        QTest::newRow("Herr") << "Herr"
                              << "Meier" << true
                              << (QStringList{"Sehr geehrter Herr Meier", "Werter Sportkamerad Meier"} +
                                  neutral);
        QTest::newRow("Frau") << "Frau"
                              << "Muster" << true
                              << (QStringList{"Sehr geehrte Frau Muster", "Werte Sportkameradin Muster"} +
                                  neutral);
        QTest::newRow("ohne Anrede") << ""
                                     << "Muster" << true << neutral;
        // The word must match exactly: "Herrn" counts as no known salutation, so only the neutral
        // lines are left.
        QTest::newRow("nicht genau Herr") << "Herrn"
                                          << "Meier" << true << neutral;
        QTest::newRow("Schiedsrichter Herr")
            << "Herr"
            << "Meier" << false << QStringList{"Sehr geehrter Herr Meier", "Werter Sportkamerad Meier"};
        // Neither a known word nor neutral lines: the list is empty. singleInvitations prints a
        // letter for just such a recipient.
        QTest::newRow("Schiedsrichter ohne Anrede") << ""
                                                    << "Kraus" << false << QStringList{};
    }
    void salutations() {
        QFETCH(QString, wort);
        QFETCH(QString, name);
        QFETCH(bool, neutrale);
        QFETCH(QStringList, zeilen);
        QCOMPARE(Anreden(wort, name, neutrale), zeilen);
    }

    // Events: "liste n", "mark heimName schiri", "weg", "schiri", "name text markiert schiri".
    void enablingRules_data() {
        // The expected values follow from the rows: the first button needs at least two listed
        // games and a club as recipient, the second a marked game and a club, the third a marked
        // game and a referee. An emptied name switches the first two off.
        QTest::addColumn<QString>("ablauf");
        QTest::addColumn<Knoepfe>("erwartet");
        QTest::newRow("ein Spiel") << "liste 1" << Knoepfe{false, false, false};
        QTest::newRow("zwei Spiele") << "liste 2" << Knoepfe{true, false, false};
        QTest::newRow("ein Spiel markiert") << "liste 1; mark 1 0" << Knoepfe{false, true, false};
        // A marked row without a home club is an empty row of the list and must not enable
        // anything.
        QTest::newRow("leere Zeile markiert") << "liste 0; mark 0 0" << Knoepfe{false, false, false};
        QTest::newRow("Markierung aufgehoben") << "liste 2; mark 1 0; weg" << Knoepfe{true, false, false};
        QTest::newRow("Verein als Empfänger")
            << "liste 2; mark 1 0; name Muster 1 0" << Knoepfe{true, true, false};
        // Choosing a referee turns the first button off although two games are still listed, and
        // moves the marked game's permission from the second button to the third.
        QTest::newRow("Schiedsrichter zum markierten Spiel")
            << "liste 2; mark 1 1; name Meier 1 1" << Knoepfe{false, false, true};
        QTest::newRow("Schiedsrichter ohne Markierung")
            << "liste 2; schiri; name Meier 0 1" << Knoepfe{false, false, false};
        QTest::newRow("Name geleert") << "liste 2; mark 1 0; name - 1 0" << Knoepfe{false, false, false};
        // Unlike the club case "Markierung aufgehoben", the first button stays off: taking the
        // mark away does not make the recipient a club again.
        QTest::newRow("Schiedsrichter, Markierung aufgehoben")
            << "liste 2; mark 1 1; name Meier 1 1; weg" << Knoepfe{false, false, false};
        // A new list does end the referee state: three games are shown, nothing is marked, and the
        // first button is on again.
        QTest::newRow("neue Liste nach Schiedsrichter")
            << "liste 2; mark 1 1; name Meier 1 1; liste 3" << Knoepfe{true, false, false};
    }
    // Plays the steps of one row on a fresh Knopfregeln and compares only the state after the last
    // step.
    void enablingRules() {
        QFETCH(QString, ablauf);
        QFETCH(Knoepfe, erwartet);
        Knopfregeln r;
        for (const QString& schritt : ablauf.split(QStringLiteral("; "))) {
            // The words are read by position, so a step must carry all its words and a name must
            // not contain a blank: "name Meier 1 1" gives the text in w[1] and the two flags in
            // w[2] and w[3].
            const QStringList w = schritt.split(QLatin1Char(' '));
            if (w[0] == QLatin1String("liste"))
                r.spieleAngezeigt(w[1].toInt());
            else if (w[0] == QLatin1String("mark"))
                r.markiert(w[1] == QLatin1String("1"), w[2] == QLatin1String("1"));
            else if (w[0] == QLatin1String("weg"))
                r.markeEntfernt();
            else if (w[0] == QLatin1String("schiri"))
                r.empfaengerSchiedsrichter();
            else if (w[0] == QLatin1String("name"))
                r.nameGeaendert(w[1] == QLatin1String("-") ? QString() : w[1], w[2] == QLatin1String("1"),
                                w[3] == QLatin1String("1"));
            else
                QFAIL(qPrintable(schritt));
        }
        QCOMPARE(r.knoepfe(), erwartet);
    }

    void listsOfTheWindow() {
        // The newer season comes first, and 2026/2027 appears once although it has both a league
        // and a cup.
        QCOMPARE(planlisten::Spielzeiten(planlisten::Plaene::MitPokalen),
                 (QStringList{"2026/2027", "2025/2026"}));
        QStringList staffeln;
        for (const Eintrag& e : StaffelnDerSaison(QStringLiteral("2026/2027")))
            staffeln << e.text + QLatin1Char('=') + QString::number(e.nummer);
        QCOMPARE(staffeln, (QStringList{QStringLiteral("Kreisliga A=%1").arg(d.liga),
                                        QStringLiteral("Kreispokal=%1").arg(d.pokal)}));
        QStringList schiris;
        // A referee without a first name is listed without the comma. The order is by name: Meier
        // was stored before Kraus.
        for (const Eintrag& e : Schiris())
            schiris << e.text;
        QCOMPARE(schiris, (QStringList{"Kraus", "Meier, Hans"}));
        // The clubs are sorted by name too, not by the order in which the fixture created them,
        // where SV Blau is first.
        QStringList vereine;
        for (const Eintrag& e : einladung::Vereine())
            vereine << e.text;
        // The placeholder club "keine Zuordnung" is no one to invite.
        QCOMPARE(vereine, (QStringList{"FC Rot", "SC Gelb", "SV Blau", "TuS Grün"}));
    }

    // The expected league text ends in a bar because the league game has no pitch.
    void gamesBetweenTwoClubs() {
        const QString liga = QStringLiteral("Kreisliga A|%1|15:00|SV Blau - FC Rot|")
                                 .arg(d.ligaDatum.toString(QStringLiteral("dd.MM.yyyy")));
        const QString pokal = QStringLiteral("Kreispokal||18:30|SV Blau - FC Rot|Sportplatz Am Bach");
        // Every competition of the season; the cup game whose away club the cup lacks is left out,
        // and so is the other season's game.
        QCOMPARE(spielTexte(Spiele({d.liga, d.pokal}, d.blau, d.rot)), (QStringList{pokal, liga}));
        // The cup's second game names FC Rot by its master number, but its away side is entry 3
        // and the cup has only entries 1 and 2. That is why one game is found and not two.
        QCOMPARE(spielTexte(Spiele({d.pokal}, d.blau, d.rot)), QStringList{pokal});
        // Home and away are not interchangeable.
        const QList<Spiel> rueck = Spiele({d.liga, d.pokal}, d.rot, d.blau);
        // Only the league has a return game; both cup games have SV Blau at home.
        QCOMPARE(rueck.size(), 1);
        QCOMPARE(rueck.first().heim, QStringLiteral("FC Rot"));
        const QList<Spiel> pokalSpiele = Spiele({d.pokal}, d.blau, d.rot);
        // The size is checked first because first() must not be called on an empty list.
        QCOMPARE(pokalSpiele.size(), 1);
        const Spiel& s = pokalSpiele.first();
        QCOMPARE(s.planId, d.pokal);
        QCOMPARE(s.spielNr, 1);
        // 0 means that no referee is assigned yet.
        QCOMPARE(s.schiriNr, 0);
    }

    void allCompetitionsOfAnEmptySeasonListNothing() {
        QVERIFY(StaffelnDerSaison(QStringLiteral("2030/2031")).isEmpty());
        // With no competition in the list the set is the single number 0.
        QVERIFY(Spiele({0}, d.blau, d.rot).isEmpty());
        QVERIFY(Spiele({}, d.blau, d.rot).isEmpty());
    }

    // The flag picks between the two addresses of a club: true the club address, false the postal
    // address. The same variable is filled again and again, so a field left over from the call
    // before would show up in the comparison.
    void recipientAddresses() {
        Anschrift a;
        QVERIFY(VereinsAnschrift(d.rot, true, a));
        QCOMPARE(QStringList({a.anrede, a.vorname, a.name, a.strasse, a.plz, a.ort}),
                 (QStringList{"Frau", "Erika", "Muster", "Am Sportplatz 3", "12345", "Rotstadt"}));
        QVERIFY(VereinsAnschrift(d.rot, false, a));
        QCOMPARE(QStringList({a.anrede, a.vorname, a.name, a.strasse, a.plz, a.ort}),
                 (QStringList{"Herr", "Karl", "Post", "Postfach 12", "12340", "Rotstadt"}));
        QVERIFY(SchiriAnschrift(d.meier, a));
        QCOMPARE(QStringList({a.anrede, a.vorname, a.name, a.strasse, a.plz, a.ort}),
                 (QStringList{"Herr", "Hans", "Meier", "Pfeifenweg 7", "12300", "Schiristadt"}));
        // 999 is a number the fixture does not hand out. An unknown referee or club is reported by
        // the return value alone; what the address then contains is not checked.
        QVERIFY(!SchiriAnschrift(999, a));
        QVERIFY(!VereinsAnschrift(999, true, a));
    }

    // Stores a referee on one cup game and checks that the neighbouring game of the cup keeps its
    // 0, that Spiele shows the new number, and that a game number the cup lacks is answered with
    // false.
    void storingAReferee() {
        QVERIFY(SchiriSpeichern(d.pokal, 1, d.meier));
        QCOMPARE(schiriNr(d.pokal, 1), d.meier);
        QCOMPARE(schiriNr(d.pokal, 2), 0);
        QCOMPARE(schiriNr(d.liga, 1), 0); // the same game number in another competition
        QCOMPARE(Spiele({d.pokal}, d.blau, d.rot).first().schiriNr, d.meier);
        QVERIFY(!SchiriSpeichern(d.pokal, 99, d.kraus));
    }

    // The parts are joined by ", " and an empty pitch or time drops out with its comma. A missing
    // date does not: the text then starts with ", ", and singleInvitations expects the same in the
    // letter. Only when all three are empty is the result empty.
    void appointment_data() {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("zeit");
        QTest::addColumn<QString>("platz");
        QTest::addColumn<QString>("termin");
        QTest::newRow("alles") << "05.09.2026"
                               << "15:00"
                               << "Sportplatz Am Bach"
                               << "Samstag, 5. September 2026, 15:00 Uhr, Sportplatz Am Bach";
        QTest::newRow("ohne Platz") << "05.09.2026"
                                    << "15:00"
                                    << ""
                                    << "Samstag, 5. September 2026, 15:00 Uhr";
        QTest::newRow("ohne Datum") << ""
                                    << "18:30"
                                    << ""
                                    << ", 18:30 Uhr";
        QTest::newRow("nur Platz") << ""
                                   << ""
                                   << "Sportplatz Am Bach"
                                   << ", Sportplatz Am Bach";
        QTest::newRow("nichts") << ""
                                << ""
                                << ""
                                << "";
    }
    void appointment() {
        QFETCH(QString, datum);
        QFETCH(QString, zeit);
        QFETCH(QString, platz);
        QFETCH(QString, termin);
        QCOMPARE(TerminText(datum, zeit, platz), termin);
    }

    void collectiveInvitation() {
        // The runner is not handed to the print call; it has to be alive beforehand so that the
        // request and the rendered document land in it.
        testsupport::RenderingRunner rr;
        // Competition 0 stands for all competitions of the season; further down the same selection
        // is narrowed to the cup.
        Auswahl w{0, d.blau, d.rot, QStringLiteral("2026/2027")};
        QVERIFY(EinladungDrucken(ui::asker(), Sammel, w, Einzelspiel{}, absender(), vereinsEmpfaenger()));
        QCOMPARE(rr.requests.size(), 1);
        const report::Request& q = rr.requests.first();
        QVERIFY(q.reportName.endsWith(QStringLiteral("/ZT6_Einladung.RPT")));
        QCOMPARE(q.windowTitle, QStringLiteral("Einladung drucken"));
        QVERIFY(q.maximized);
        QVERIFY(q.printSetupButton);
        QVERIFY(q.main.discardSavedData);
        const QStringList tabellen{"Spielplan.DB", "PlanID.DB", "StVereine.DB", "StVereine.DB", "Platz.DB"};
        // The position in the table list counts: the first four come from the schedule folder, the
        // fifth from the master data folder. value() yields a default for a missing entry, so a
        // short list fails the comparison instead of crashing.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(q.main.tables.value(i).name, tabellen[i]);
            QCOMPARE(q.main.tables.value(i).path, i < 4 ? SpielplanVerz : StammVerz);
        }
        // Numbers are passed bare, texts inside quotes, with quotes in the text doubled: "Hansi"
        // becomes ""Hansi"".
        QCOMPARE(q.formula("Staffel"), QStringLiteral("0"));
        QCOMPARE(q.formula("Heim"), QString::number(d.blau));
        QCOMPARE(q.formula("Ausw"), QString::number(d.rot));
        QCOMPARE(q.formula("Spielzeit"), QStringLiteral("\"2026/2027\""));
        QCOMPARE(q.formula("Saison"), QStringLiteral("\"2026/2027\""));
        QCOMPARE(q.formula("AbsName"), QStringLiteral("\"Hans \"\"Hansi\"\" Wurst\""));
        QCOMPARE(q.formula("AbsOrt"), QStringLiteral("\"12399 Blaustadt\""));
        // A formula set to an empty text reads as two quote characters, while one that was never
        // set reads as an empty string, as checked below for Spiel, Kenn and Termin.
        QCOMPARE(q.formula("Absfax"), QStringLiteral("\"\""));
        QCOMPARE(q.formula("AdrAnrede"), QStringLiteral("\"Frau\""));
        QCOMPARE(q.formula("AdrName"), QStringLiteral("\"Erika Muster\""));
        QCOMPARE(q.formula("AdrVerein"), QStringLiteral("\"FC Rot\""));
        QCOMPARE(q.formula("Anrede"), QStringLiteral("\"Sehr geehrte Frau Muster, \""));
        for (const char* f : {"Spiel", "Kenn", "Termin"})
            QVERIFY2(q.formula(f).isEmpty(), f);

        // The letter lists the season's games of the two clubs, by date, and prints the typed
        // quotes as quotes.
        const report::Document& doc = rr.docs.first();
        if (const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !dir.isEmpty())
            report::exportPdf(doc, dir + QStringLiteral("/Einladung_Sammel.pdf"));
        QCOMPARE(doc.pages.size(), 1);
        const QStringList spiele = testsupport::sectionTexts(doc, QStringLiteral("spiel"));
        // Two games: the league game and the dated or undated cup game whose clubs are both
        // entered. The return game and last season's game must not appear.
        QCOMPARE(spiele.count(QStringLiteral("SV Blau - FC Rot")), 2);
        QVERIFY(spiele.contains(QStringLiteral("Sportplatz Am Bach")));
        // The German locale is named explicitly so that the weekday does not depend on the
        // machine's settings.
        QVERIFY(spiele.contains(
            QLocale(QLocale::German).toString(d.ligaDatum, QStringLiteral("ddd, dd.MM.yyyy"))));
        QVERIFY(!spiele.contains(QStringLiteral("Kreisliga B")));
        const QStringList brief = testsupport::sectionTexts(doc, QStringLiteral("brief"));
        QVERIFY(brief.contains(QStringLiteral("Hans \"Hansi\" Wurst")));
        // The address is one text with line breaks: club, then salutation word with first and last
        // name, street, and postcode with town.
        QVERIFY(brief.contains(QStringLiteral("FC Rot\nFrau Erika Muster\nAm Sportplatz 3\n12345 Rotstadt")));
        QVERIFY(brief.contains(QStringLiteral("Sehr geehrte Frau Muster,")));
        QVERIFY(brief.contains(QStringLiteral("Einladung zu unseren Spielen der Spielzeit 2026/2027")));

        // One competition: only its game.
        w.staffel = d.pokal;
        QVERIFY(EinladungDrucken(ui::asker(), Sammel, w, Einzelspiel{}, absender(), vereinsEmpfaenger()));
        QCOMPARE(rr.requests.last().formula("Staffel"), QString::number(d.pokal));
        QCOMPARE(testsupport::sectionTexts(rr.docs.last(), QStringLiteral("spiel"))
                     .count(QStringLiteral("SV Blau - FC Rot")),
                 1);
    }

    void singleInvitations_data() {
        // The mode travels as an int, so the enum needs no meta-type declaration; the test casts
        // it back.
        QTest::addColumn<int>("modus");
        QTest::newRow("Verein") << int(Einzel);
        QTest::newRow("Schiedsrichter") << int(Schiedsrichter);
    }
    void singleInvitations() {
        QFETCH(int, modus);
        testsupport::RenderingRunner rr;
        Empfaenger an;
        if (modus == Einzel) {
            an = vereinsEmpfaenger();
        } else { // a referee without salutation word: no salutation line
            // First name, street, postcode and club stay empty. The letter must close the gaps:
            // the name is "Kraus" without a leading blank, and the address is just
            // "Kraus\nIrgendwo".
            an.name = QStringLiteral("Kraus");
            an.ort = QStringLiteral("Irgendwo");
        }
        // A game without date but with time.
        const Einzelspiel spiel{QStringLiteral("Kreispokal"), QString(),
                                QStringLiteral("18:30"),      QStringLiteral("SV Blau"),
                                QStringLiteral("FC Rot"),     QStringLiteral("Sportplatz Am Bach")};
        QVERIFY(EinladungDrucken(ui::asker(), Modus(modus), Auswahl{d.pokal, d.blau, d.rot, QStringLiteral("2026/2027")},
                                 spiel, absender(), an));
        const report::Request& q = rr.requests.first();
        QVERIFY(q.reportName.endsWith(QStringLiteral("/ZT6_Einladung1.RPT")));
        QCOMPARE(q.windowTitle, QStringLiteral("Einladung drucken"));
        // This report reads no tables: the game reaches the letter through formulas only. Staffel
        // is therefore the quoted name here, where the collective letter passes a number.
        QVERIFY(q.main.tables.isEmpty());
        QCOMPARE(q.formula("Staffel"), QStringLiteral("\"Kreispokal\""));
        QCOMPARE(q.formula("Spiel"), QStringLiteral("\"SV Blau - FC Rot\""));
        // Club and referee letters share one template; Kenn hands it the mode as a bare number,
        // and the wording checked below differs accordingly.
        QCOMPARE(q.formula("Kenn"), QString::number(modus));
        QCOMPARE(q.formula("Termin"), QStringLiteral("\", 18:30 Uhr, Sportplatz Am Bach\""));
        QCOMPARE(q.formula("AbsName"), QStringLiteral("\"Hans \"\"Hansi\"\" Wurst\""));
        for (const char* f : {"Heim", "Ausw", "Spielzeit", "Saison"})
            QVERIFY2(q.formula(f).isEmpty(), f);

        // For looking at a letter: ZELTRA_GRAB_DIR=/tmp/x writes it as a PDF there.
        if (const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !dir.isEmpty())
            report::exportPdf(rr.docs.first(), dir + QStringLiteral("/Einladung_") + QTest::currentDataTag() +
                                                   QStringLiteral(".pdf"));
        const QStringList brief = testsupport::sectionTexts(rr.docs.first(), QStringLiteral("brief"));
        QVERIFY(brief.contains(QStringLiteral(", 18:30 Uhr, Sportplatz Am Bach")));
        QVERIFY(brief.contains(QStringLiteral("Hans \"Hansi\" Wurst")));
        if (modus == Einzel) {
            QCOMPARE(q.formula("Anrede"), QStringLiteral("\"Sehr geehrte Frau Muster, \""));
            QVERIFY(brief.contains(QStringLiteral("Einladung zum Spiel")));
            QVERIFY(brief.contains(QStringLiteral("hiermit laden wir Sie herzlich zu folgendem Spiel ein:")));
        } else {
            QCOMPARE(q.formula("Anrede"), QStringLiteral("\"\""));
            QCOMPARE(q.formula("AdrName"), QStringLiteral("\"Kraus\""));
            QCOMPARE(q.formula("AdrVerein"), QStringLiteral("\"\""));
            QVERIFY(brief.contains(QStringLiteral("Einladung zur Spielleitung")));
            QVERIFY(brief.contains(QStringLiteral("Kraus\nIrgendwo")));
            QVERIFY(brief.contains(QStringLiteral(
                "Hiermit möchten wir Sie bitten, das folgende Spiel als Schiedsrichter zu leiten:")));
        }
    }

    void missingTemplateIsSaid_data() {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("datei");
        QTest::newRow("Sammel") << int(Sammel) << "ZT6_Einladung.RPT";
        QTest::newRow("Einzel") << int(Einzel) << "ZT6_Einladung1.RPT";
        QTest::newRow("Schiedsrichter") << int(Schiedsrichter) << "ZT6_Einladung1.RPT";
    }
    void missingTemplateIsSaid() {
        QFETCH(int, modus);
        QFETCH(QString, datei);
        QTemporaryDir leer;
        // The path needs its closing slash, as the template's file name is joined to it.
        BerichteVerz = leer.path() + QLatin1Char('/');
        report::RecordingRunner rr;
        // The expected message is registered before the print, which then gets Ok as its answer.
        // The text must name the file that belongs to the mode.
        testsupport::prompts().expect(
            QStringLiteral("Die Berichtdatei '%1' wurde nicht gefunden !").arg(datei), ui::Ok);
        QVERIFY(!EinladungDrucken(ui::asker(), Modus(modus), Auswahl{}, Einzelspiel{}, absender(), vereinsEmpfaenger()));
        QCOMPARE(testsupport::prompts().last().caption, QStringLiteral("Einladung drucken"));
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Error);
        // The print has to stop at the missing template, before anything reaches the runner.
        QVERIFY(rr.requests.isEmpty());
    }
};

// The include after this line is needed because a class with Q_OBJECT is defined in a .cpp file:
// it brings in the meta-object code that moc generates from it.
ZELTRA_TEST_MAIN(TestInvitations)
#include "tst_invitations.moc"
