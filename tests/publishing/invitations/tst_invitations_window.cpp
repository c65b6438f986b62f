// The invitations window driven through its controls: the lists at opening, the games between
// the chosen clubs, marking, the recipient from the club or a referee, the print buttons'
// states, storing a referee and the prints the buttons start.
#include "core/value_combo.h"
#include "platform/ui/colors.h"
#include "platform/widgets/grid.h"
#include "publishing/invitations/invitations_window.h"
#include "tests/publishing/invitations/invitations_fixture.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using testsupport::chooseEntry;
using testsupport::click;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

QStringList eintraege(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// The visible cells of the games, one text per row below the header.
QStringList zeilen(widgets::Grid* g) {
    QStringList out;
    // Row 0 is the header, so games start at row 1. Only columns 0 to 4 are joined, which turns a
    // blank row into four bars with nothing between them.
    for (int r = 1; r < g->rowCount(); ++r)
        out << g->rowTexts(r).mid(0, 5).join(QLatin1Char('|'));
    return out;
}

// One letter per print button in fixed order: S for btnDruck, E for btnEinzeldruck, R for
// btnDruckSchiri, and a dash in place of a disabled one. "SE-" means that both club prints are on
// and the referee print is off.
QString knoepfe(const TEinladungenStart& w) {
    return QString::fromLatin1("%1%2%3")
        .arg(w.btnDruck->isEnabled() ? 'S' : '-')
        .arg(w.btnEinzeldruck->isEnabled() ? 'E' : '-')
        .arg(w.btnDruckSchiri->isEnabled() ? 'R' : '-');
}

// The grid takes the column before the row. A real click on column 0 sends the mark through the
// window's own handling instead of setting it directly.
void klickeZeile(TEinladungenStart& w, int row) {
    testsupport::clickCell(w.lstSpiele, w.lstSpiele->indexOf(0, row));
}

// All nine columns are checked, the hidden ones included, so a single cell in another colour makes
// the row count as unmarked.
bool zeileMarkiert(TEinladungenStart& w, int row) {
    for (int c = 0; c < 9; ++c)
        if (w.lstSpiele->cellColor(c, row) != ui::color(ui::kPanelColour)) return false;
    return true;
}

// Reads the referee from the table rather than from the grid, so a test sees what was really
// stored. The tests take 0 as no referee.
int schiriNr(int planId, int spielNr) {
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT SchiriNr FROM Spielplan WHERE PlanID = ? AND SpielNr = ?"),
                {planId, spielNr});
    q.open();
    return q.asInt(QStringLiteral("SchiriNr"));
}

} // namespace

// Each test gets a new program folder with the fixture's clubs, games and referees, changes the
// data if it needs to, and only then opens the window. The window is a local of the test and so is
// gone before cleanup removes the folder.
class TestInvitationsWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> m_folder;
    // Numbers and dates of the fixture's records, filled again before each test; expected values
    // use them instead of fixed numbers.
    invfixture::Daten d;
    // The two games SV Blau against FC Rot of the season 2026/2027, in the form that zeilen
    // returns.
    QString m_ligaZeile, m_pokalZeile;

    // The lists are filled while the window opens, so a test must change the tables before it
    // calls this. The caller owns the window.
    std::unique_ptr<TEinladungenStart> oeffnen() {
        auto w = std::make_unique<TEinladungenStart>();
        testsupport::showWindow(w.get());
        return w;
    }
    // Home club SV Blau, away club FC Rot.
    std::unique_ptr<TEinladungenStart> blauGegenRot() {
        // Leaves two games listed, the cup game in row 1 and the league game in row 2, with no row
        // marked and FC Rot's contact as the recipient.
        auto w = oeffnen();
        chooseEntry(w->cmbVereinHeim, QStringLiteral("SV Blau"));
        chooseEntry(w->cmbVereinAusw, QStringLiteral("FC Rot"));
        return w;
    }

private slots:
    void init() {
        m_folder = std::make_unique<TempProgramFolder>();
        d = invfixture::aufbauen();
        // The print test renders real report templates, so the report folder has to point at them
        // before a print button is clicked.
        BerichteVerz = testsupport::reportTemplateFolder();
        m_ligaZeile = QStringLiteral("Kreisliga A|%1|15:00|SV Blau|FC Rot")
                          .arg(d.ligaDatum.toString(QStringLiteral("dd.MM.yyyy")));
        // The cup game has no date: its second cell is empty, which gives the two bars in a row.
        m_pokalZeile = QStringLiteral("Kreispokal||18:30|SV Blau|FC Rot");
    }
    // The old folder goes here, before the next init makes its own. Left to the assignment in
    // init, the new folder would be built while the old one still existed.
    void cleanup() { m_folder.reset(); }

    // Checks the state right after opening, before any control is touched, and that opening writes
    // nothing to the games.
    void openingFillsTheLists() {
        // A game with empty pitch and referee numbers: opening the window leaves it alone.
        db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("UPDATE Spielplan SET PlatzNr = NULL, SchiriNr = NULL WHERE PlanID = ?"),
                    {d.alt});
        auto w = oeffnen();
        QCOMPARE(w->windowTitle(), QStringLiteral("ZELTRA 6 - Einladungen"));
        // Without the placeholder club "keine Zuordnung".
        const QStringList vereine{"FC Rot", "SC Gelb", "SV Blau", "TuS Grün"};
        QCOMPARE(eintraege(w->cmbVereinHeim), vereine);
        QCOMPARE(eintraege(w->cmbVereinAusw), vereine);
        QCOMPARE(eintraege(w->VereinCombo), vereine);
        // lstVStammNr runs parallel to the club lists: entry 2 of the list is SV Blau, so entry 2
        // here must be that club's number. Sorting one without the other would pick wrong clubs.
        QCOMPARE(w->lstVStammNr.size(), 4);
        QCOMPARE(w->lstVStammNr.at(2), QString::number(d.blau));
        // The newest season comes first and is the one chosen at opening.
        QCOMPARE(eintraege(w->cmbSaison), (QStringList{"2026/2027", "2025/2026"}));
        QCOMPARE(w->cmbSaison->currentText(), QStringLiteral("2026/2027"));
        QCOMPARE(eintraege(w->cmbStaffel), (QStringList{"alle Staffeln", "Kreisliga A", "Kreispokal"}));
        QCOMPARE(w->cmbStaffel->currentText(), QStringLiteral("alle Staffeln"));
        QCOMPARE(eintraege(w->cmbSchiri), (QStringList{"Kraus", "Meier, Hans"}));
        // The list has two referees but none is chosen, so the recipient starts out as the club.
        QCOMPARE(w->cmbSchiri->currentIndex(), -1);
        QVERIFY(w->cmbSchiri->isEnabled());
        QVERIFY(w->chkVAnschrift->isChecked());
        // The first club both ways: FC Rot's club address is the recipient; no games.
        QCOMPARE(w->edEVerein->text(), QStringLiteral("FC Rot"));
        QCOMPARE(w->edEName->text(), QStringLiteral("Muster"));
        QCOMPARE(w->lblAnrede->text(), QStringLiteral("Frau"));
        // The title is kept in a label that is not shown; its text still matters, as "Frau"
        // matches the form of the first two salutations below.
        QVERIFY(!w->lblAnrede->isVisible());
        QCOMPARE(eintraege(w->cmbAnrede),
                 (QStringList{"Sehr geehrte Frau Muster", "Werte Sportkameradin Muster",
                              "Sehr geehrte Damen und Herren", "Werte Sportkameraden"}));
        QCOMPARE(w->cmbAnrede->currentIndex(), 0);
        // A list without games keeps one blank row below the header, hence one text and not an
        // empty list.
        QCOMPARE(zeilen(w->lstSpiele), QStringList{"||||"});
        // The sender's club stays empty until a home club is chosen, although the home list
        // already stands on its first entry.
        QVERIFY(w->edAbsVerein->text().isEmpty());
        QCOMPARE(knoepfe(*w), QStringLiteral("---"));
        // The hidden columns carry what the window needs for a game but does not show: 5 the
        // pitch, 6 the referee's number, 7 the plan and 8 the game number.
        for (int c = 5; c <= 8; ++c)
            QVERIFY(w->lstSpiele->isColHidden(c));
        // Counts the game only if both numbers are still NULL; had opening stored zeros in them,
        // the result would be 0 instead of 1.
        db::Query q(
            {{SpielplanVerz, QStringLiteral("Spielplan")}},
            QStringLiteral("SELECT COUNT(*) AS n FROM Spielplan WHERE PlanID = ? AND PlatzNr IS NULL AND "
                           "SchiriNr IS NULL"),
            {d.alt});
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 1);
    }

    void withoutClubsOrReferees() {
        db::execSql({{StammVerz, QStringLiteral("Vereine")}}, QStringLiteral("DELETE FROM Vereine"));
        db::execSql({{StammVerz, QStringLiteral("Schiri")}}, QStringLiteral("DELETE FROM Schiri"));
        // The message comes up while the window opens, so its answer has to be registered before
        // that.
        prompts().expect(QStringLiteral("Keine Vereine in den Stammdaten gefunden !"), ui::Ok);
        auto w = oeffnen();
        QCOMPARE(prompts().last().caption, QStringLiteral("Einladungen"));
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        QVERIFY(!w->VereinCombo->isEnabled());
        QVERIFY(!w->cmbSchiri->isEnabled());
        QCOMPARE(zeilen(w->lstSpiele), QStringList{"||||"});
        QCOMPARE(knoepfe(*w), QStringLiteral("---"));
    }

    // Follows the games list through changes of club, league and season, and with it the rules for
    // the two club prints: S needs more than one listed game, E needs a marked one.
    void gamesOfTheChosenClubs() {
        auto w = oeffnen();
        chooseEntry(w->cmbVereinHeim, QStringLiteral("SV Blau"));
        QCOMPARE(w->edAbsVerein->text(), QStringLiteral("SV Blau"));
        chooseEntry(w->cmbVereinAusw, QStringLiteral("FC Rot"));
        // The order is part of the check: the cup game without a date stands before the dated
        // league game.
        QCOMPARE(zeilen(w->lstSpiele), (QStringList{m_pokalZeile, m_ligaZeile}));
        QCOMPARE(w->lstSpiele->cell(5, 1), QStringLiteral("Sportplatz Am Bach"));
        QCOMPARE(w->lstSpiele->cell(7, 1), QString::number(d.pokal));
        QCOMPARE(w->lstSpiele->cell(8, 1), QStringLiteral("1"));
        // The current row is not a mark. Row 1 is current right after listing, yet the single
        // print stays off in the next check.
        QCOMPARE(w->lstSpiele->currentRow(), 1);
        QCOMPARE(knoepfe(*w), QStringLiteral("S--"));
        // Exactly one game: no collective invitation; marking it allows the single one.
        chooseEntry(w->cmbStaffel, QStringLiteral("Kreispokal"));
        QCOMPARE(zeilen(w->lstSpiele), QStringList{m_pokalZeile});
        QCOMPARE(knoepfe(*w), QStringLiteral("---"));
        klickeZeile(*w, 1);
        QVERIFY(zeileMarkiert(*w, 1));
        QCOMPARE(w->markierteZeile(), 1);
        QCOMPARE(knoepfe(*w), QStringLiteral("-E-"));
        // Marking the marked row again removes the mark.
        klickeZeile(*w, 1);
        QVERIFY(!zeileMarkiert(*w, 1));
        // zeileMarkiert is already false when one cell differs, so the return to the window colour
        // is checked on its own.
        QCOMPARE(w->lstSpiele->cellColor(0, 1), ui::color(ui::clWindow));
        QCOMPARE(knoepfe(*w), QStringLiteral("---"));
        // The other season.
        klickeZeile(*w, 1);
        chooseEntry(w->cmbSaison, QStringLiteral("2025/2026"));
        // The leagues belong to the season: the list is filled anew and "alle Staffeln" stays on
        // top.
        QCOMPARE(eintraege(w->cmbStaffel), (QStringList{"alle Staffeln", "Kreisliga B"}));
        QCOMPARE(zeilen(w->lstSpiele), QStringList{"Kreisliga B|06.09.2025|15:00|SV Blau|FC Rot"});
        // Row 1 was marked just before the season changed. The new listing drops the mark, and -1
        // stands for none; a kept mark would point at a different game.
        QCOMPARE(w->markierteZeile(), -1);
        QVERIFY(!zeileMarkiert(*w, 1));
        QCOMPARE(knoepfe(*w), QStringLiteral("---"));
    }

    // The recipient club and the away club are one choice shown in two lists, so the test changes
    // each of them in turn and checks that the other follows.
    void recipientClubIsTheAwayClub() {
        auto w = blauGegenRot();
        chooseEntry(w->VereinCombo, QStringLiteral("TuS Grün"));
        QCOMPARE(w->cmbVereinAusw->currentText(), QStringLiteral("TuS Grün"));
        QCOMPARE(w->edEVerein->text(), QStringLiteral("TuS Grün"));
        QCOMPARE(w->edEName->text(), QString()); // TuS Grün has no contact
        // Without a contact name only the two general salutations remain, out of the four that FC
        // Rot's contact gets.
        QCOMPARE(eintraege(w->cmbAnrede),
                 (QStringList{"Sehr geehrte Damen und Herren", "Werte Sportkameraden"}));
        QCOMPARE(zeilen(w->lstSpiele).size(), 1);
        // Only the two clubs are compared; league, date and time of this game are left open.
        QVERIFY(zeilen(w->lstSpiele).first().endsWith(QStringLiteral("|SV Blau|TuS Grün")));
        // Back to FC Rot through the away list; then its postal address.
        chooseEntry(w->cmbVereinAusw, QStringLiteral("FC Rot"));
        QCOMPARE(w->VereinCombo->currentText(), QStringLiteral("FC Rot"));
        QCOMPARE(w->edEName->text(), QStringLiteral("Muster"));
        click(w->chkPAnschrift);
        // Compared as one list, so that a mix of the club address and the postal address shows up
        // in a single check.
        QCOMPARE(
            QStringList({w->lblAnrede->text(), w->edEVorname->text(), w->edEName->text(),
                         w->edEStrasse->text(), w->edEPLZ->text(), w->edEOrt->text(), w->edEVerein->text()}),
            (QStringList{"Herr", "Karl", "Post", "Postfach 12", "12340", "Rotstadt", "FC Rot"}));
        QCOMPARE(w->cmbAnrede->currentText(), QStringLiteral("Sehr geehrter Herr Post"));
        // The other address changes the recipient only; the listed games stay.
        QCOMPARE(zeilen(w->lstSpiele).size(), 2);
    }

    // Follows a referee from the choice through storing to a new listing, and checks at each stop
    // whether his print is allowed. That takes a marked game as well as the referee as recipient.
    void refereeAsRecipientAndStored() {
        auto w = blauGegenRot();
        // Narrowing to the cup leaves one game, so row 1 is certain to be the one that gets the
        // referee.
        chooseEntry(w->cmbStaffel, QStringLiteral("Kreispokal"));
        klickeZeile(*w, 1);
        chooseEntry(w->cmbSchiri, QStringLiteral("Meier, Hans"));
        QVERIFY(w->chkSchiri->isChecked());
        QCOMPARE(
            QStringList({w->lblAnrede->text(), w->edEVorname->text(), w->edEName->text(),
                         w->edEStrasse->text(), w->edEPLZ->text(), w->edEOrt->text(), w->edEVerein->text()}),
            (QStringList{"Herr", "Hans", "Meier", "Pfeifenweg 7", "12300", "Schiristadt", ""}));
        // A referee gets two personal salutations; the general ones for clubs are missing.
        QCOMPARE(eintraege(w->cmbAnrede),
                 (QStringList{"Sehr geehrter Herr Meier", "Werter Sportkamerad Meier"}));
        QCOMPARE(w->cmbAnrede->currentIndex(), 0);
        // With a referee as recipient the single club print is off even though a game is marked.
        QCOMPARE(knoepfe(*w), QStringLiteral("--R"));

        click(w->btnSchiriSpeichern);
        QCOMPARE(schiriNr(d.pokal, 1), d.meier);
        // Game 2 of the same plan still reads 0, so the storing goes by the game number and not by
        // the plan alone.
        QCOMPARE(schiriNr(d.pokal, 2), 0);
        // The hidden cell follows at once, without a new listing, so grid and table agree.
        QCOMPARE(w->lstSpiele->cell(6, 1), QString::number(d.meier));
        QVERIFY(prompts().asked().isEmpty()); // nothing to confirm

        // Listed again: no game is marked, so no print of a single game.
        chooseEntry(w->cmbStaffel, QStringLiteral("Kreispokal"));
        // The new listing takes away the mark but not the chosen referee.
        QCOMPARE(w->cmbSchiri->currentText(), QStringLiteral("Meier, Hans"));
        QCOMPARE(knoepfe(*w), QStringLiteral("---"));
        chooseEntry(w->cmbSchiri, QStringLiteral("Kraus"));
        QCOMPARE(w->edEName->text(), QStringLiteral("Kraus"));
        // Kraus gets no salutation to choose from, unlike Meier with his two.
        QCOMPARE(w->cmbAnrede->count(), 0);
        QCOMPARE(knoepfe(*w), QStringLiteral("---")); // no game marked
        // Marking the game chooses its stored referee and makes him the recipient.
        klickeZeile(*w, 1);
        QCOMPARE(w->cmbSchiri->currentText(), QStringLiteral("Meier, Hans"));
        QCOMPARE(w->edEName->text(), QStringLiteral("Meier"));
        QCOMPARE(knoepfe(*w), QStringLiteral("--R"));
        // Unmarking takes the referee print away with the mark.
        klickeZeile(*w, 1);
        QCOMPARE(knoepfe(*w), QStringLiteral("---"));
    }

    // Storing needs a marked row that holds a game. Both ways to miss that are tried: no mark at
    // all, and a mark on the blank row.
    void storingWithoutMarkDoesNothing() {
        auto w = blauGegenRot();
        chooseEntry(w->cmbSchiri, QStringLiteral("Meier, Hans"));
        click(w->btnSchiriSpeichern);
        QCOMPARE(schiriNr(d.pokal, 1), 0);
        QCOMPARE(schiriNr(d.liga, d.ligaSpielNr), 0);
        QCOMPARE(w->lstSpiele->cell(6, 1), QStringLiteral("0"));
        // A mark on the empty row of an empty list holds no game either.
        chooseEntry(w->cmbSaison, QStringLiteral("2025/2026"));
        chooseEntry(w->cmbVereinHeim, QStringLiteral("SC Gelb"));
        QCOMPARE(zeilen(w->lstSpiele), QStringList{"||||"});
        klickeZeile(*w, 1);
        chooseEntry(w->cmbSchiri, QStringLiteral("Meier, Hans"));
        click(w->btnSchiriSpeichern);
        // Looks at the whole table, so a referee stored with any game would be found. Games with
        // NULL are not counted, because NULL <> 0 is not true in SQL.
        db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("SELECT COUNT(*) AS n FROM Spielplan WHERE SchiriNr <> 0"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 0);
    }

    // Both club prints go off as soon as the recipient's name is empty, but typing it again does
    // not bring them back. The referee print, by contrast, follows the name directly.
    void emptyRecipientNameDisablesThePrints() {
        auto w = blauGegenRot();
        klickeZeile(*w, 2);
        QCOMPARE(knoepfe(*w), QStringLiteral("SE-"));
        w->edEName->clear();
        QCOMPARE(knoepfe(*w), QStringLiteral("---"));
        testsupport::type(w->edEName, QStringLiteral("Muster"));
        QCOMPARE(knoepfe(*w), QStringLiteral("---")); // the club prints come back with the next listing
        // Turning to the referee while none is chosen from the list gives no print yet.
        click(w->chkSchiri);
        QCOMPARE(knoepfe(*w), QStringLiteral("---"));
        // For a referee a name in the field is enough, even one that is not in the list; the game
        // in row 2 was marked at the start.
        w->edEName->setText(QStringLiteral("Anders"));
        QCOMPARE(knoepfe(*w), QStringLiteral("--R"));
    }

    void printButtonsRunTheirLetters() {
        auto w = blauGegenRot();
        // The sender's name contains quotation marks on purpose, to check below how they reach the
        // report.
        w->edAbsVorname->setText(QStringLiteral("Hans"));
        w->edAbsName->setText(QStringLiteral("\"Hansi\" Wurst"));
        w->edAbsPLZ->setText(QStringLiteral("12399"));
        w->edAbsOrt->setText(QStringLiteral("Blaustadt"));
        // Must exist before the first click to catch the prints. Its requests and docs run in
        // parallel, so docs[2] is the rendering of requests[2].
        testsupport::RenderingRunner rr;
        click(w->btnDruck);
        QCOMPARE(rr.requests.size(), 1);
        QVERIFY(rr.requests[0].reportName.endsWith(QStringLiteral("ZT6_Einladung.RPT")));
        // With "alle Staffeln" chosen the collective letter gets the number 0. Numbers are passed
        // bare, texts within quotation marks, as the season below shows.
        QCOMPARE(rr.requests[0].formula("Staffel"), QStringLiteral("0"));
        QCOMPARE(rr.requests[0].formula("Heim"), QString::number(d.blau));
        QCOMPARE(rr.requests[0].formula("Ausw"), QString::number(d.rot));
        QCOMPARE(rr.requests[0].formula("Saison"), QStringLiteral("\"2026/2027\""));
        QCOMPARE(rr.requests[0].formula("AbsVerein"), QStringLiteral("\"SV Blau\""));
        QCOMPARE(rr.requests[0].formula("AdrName"), QStringLiteral("\"Erika Muster\""));
        // The print adds the comma and a blank to the salutation; the list entry itself has
        // neither.
        QCOMPARE(rr.requests[0].formula("Anrede"), QStringLiteral("\"Sehr geehrte Frau Muster, \""));
        // Two lines in the rendered letter, one for the cup game and one for the league game.
        QCOMPARE(testsupport::sectionTexts(rr.docs[0], QStringLiteral("spiel"))
                     .count(QStringLiteral("SV Blau - FC Rot")),
                 2);

        // The marked league game, with a typed salutation.
        klickeZeile(*w, 2);
        w->cmbAnrede->setEditText(QStringLiteral("Liebe Erika"));
        click(w->btnEinzeldruck);
        QCOMPARE(rr.requests.size(), 2);
        // Read e completely before the next click: a further print adds to requests, which may
        // move its elements.
        const report::Request& e = rr.requests[1];
        QVERIFY(e.reportName.endsWith(QStringLiteral("ZT6_Einladung1.RPT")));
        // 1 goes with the letter to a club, 2 with the letter to the referee further down.
        QCOMPARE(e.formula("Kenn"), QStringLiteral("1"));
        QCOMPARE(e.formula("Staffel"), QStringLiteral("\"Kreisliga A\""));
        QCOMPARE(e.formula("Spiel"), QStringLiteral("\"SV Blau - FC Rot\""));
        // The expected text is built with a German locale, so the names of weekday and month do
        // not depend on the computer's settings.
        QCOMPARE(e.formula("Termin"),
                 QStringLiteral("\"%1, 15:00 Uhr\"")
                     .arg(QLocale(QLocale::German, QLocale::Germany)
                              .toString(d.ligaDatum, QStringLiteral("dddd, d. MMMM yyyy"))));
        // First name and name are joined, and each quotation mark inside is doubled so that it
        // does not end the text: Hans "Hansi" Wurst.
        QCOMPARE(e.formula("AbsName"), QStringLiteral("\"Hans \"\"Hansi\"\" Wurst\""));
        QCOMPARE(e.formula("AbsOrt"), QStringLiteral("\"12399 Blaustadt\""));
        QCOMPARE(e.formula("Anrede"), QStringLiteral("\"Liebe Erika, \""));

        // The referee of the cup game without a date.
        klickeZeile(*w, 1);
        // The referee is chosen after the game is marked, since marking can itself choose a
        // referee, as the test of the stored referee shows.
        chooseEntry(w->cmbSchiri, QStringLiteral("Meier, Hans"));
        click(w->btnDruckSchiri);
        QCOMPARE(rr.requests.size(), 3);
        const report::Request& s = rr.requests[2];
        QCOMPARE(s.formula("Kenn"), QStringLiteral("2"));
        // The empty date leaves the leading comma in place. The referee's letter also names the
        // pitch, which the club's letter above does not.
        QCOMPARE(s.formula("Termin"), QStringLiteral("\", 18:30 Uhr, Sportplatz Am Bach\""));
        QCOMPARE(s.formula("AdrName"), QStringLiteral("\"Hans Meier\""));
        // A referee has no club, but the formula is still passed, as an empty text in quotation
        // marks.
        QCOMPARE(s.formula("AdrVerein"), QStringLiteral("\"\""));
        QCOMPARE(s.formula("AdrOrt"), QStringLiteral("\"12300 Schiristadt\""));
        QCOMPARE(s.formula("Anrede"), QStringLiteral("\"Sehr geehrter Herr Meier, \""));
        QVERIFY(testsupport::sectionTexts(rr.docs[2], QStringLiteral("brief"))
                    .contains(QStringLiteral("Einladung zur Spielleitung")));
    }
};

ZELTRA_TEST_MAIN(TestInvitationsWindow)
#include "tst_invitations_window.moc"
