// The web-page window driven through its controls: the look settings as it opens, the lists and
// details of the chosen competition, the place counts, the copy buttons, the background picture
// and the build that opens the preview.
#include "core/globals.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/text/file_names.h"
#include "platform/widgets/colour_combo.h"
#include "platform/widgets/groups.h"
#include "publishing/web/inet_window.h"
#include "publishing/web/page_build.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/radio_groups.h"
#include "tests/support/test_main.h"
#include "tests/support/web_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>

using testsupport::chooser;
using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {

// Reads the built page back as Latin-1, one byte to one character, so expected strings can hold
// umlauts as single characters. If the file cannot be opened the result is an empty string, on
// which a check that something is absent would pass, so the tests pair such checks with texts that
// must be present.
QString seite() {
    QFile f(text::lookup(HTMLVerz, QStringLiteral("ABC.HTML")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// Writes an 8 x 8 picture of one colour and returns its path. The format is given explicitly
// because QImage would otherwise choose it by the file extension: "Rasen.jpg" in the test below
// holds PNG data.
QString bild(const QString& ordner, const QString& name, QColor farbe) {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(farbe);
    const QString pfad = ordner + QLatin1Char('/') + name;
    img.save(pfad, "PNG");
    return pfad;
}

} // namespace

// The window and the page build share their settings through globals, so a test that needs a
// certain starting value sets it before constructing TInet. Many checks clear a global and call
// IniLaden() to tell a stored value from one that is merely still in memory.
class TestInetWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The order matters: the fresh program folder first,
    // then the settings, then the league whose plan is loaded as the current competition.
    void init() {
        m_folder.reset(new TempProgramFolder());
        IniLaden();
        m_liga = testsupport::webLiga();
        testsupport::loadLeague(m_liga.plan);
    }
    // Qt Test calls this after a failed test too, so the old folder is gone before init() builds
    // the next. Without it, reset(new ...) would construct the new folder while the old one still
    // existed.
    void cleanup() { m_folder.reset(); }

    // One number holds both modes: from 10000 up it is pixels plus 10000, below that a percentage.
    // 10800 therefore opens in pixel mode at 800. A percentage outside 60 to 100 falls back to 90,
    // as 59, 101 and 9999 show, while the limits 60 and 100 themselves are kept.
    void widthAsItOpens_data() {
        QTest::addColumn<int>("gespeichert");
        QTest::addColumn<bool>("pixel");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("danach");
        QTest::newRow("10000") << 10000 << true << 500 << 500 << 10000;
        QTest::newRow("10800") << 10800 << true << 500 << 800 << 10800;
        QTest::newRow("9999") << 9999 << false << 60 << 90 << 90;
        QTest::newRow("101") << 101 << false << 60 << 90 << 90;
        QTest::newRow("59") << 59 << false << 60 << 90 << 90;
        QTest::newRow("60") << 60 << false << 60 << 60 << 60;
        QTest::newRow("100") << 100 << false << 60 << 100 << 100;
    }
    // Runs once per row above. The global is set before the window is built, because the
    // constructor reads it to choose the mode, the label and the slider range.
    void widthAsItOpens() {
        QFETCH(int, gespeichert);
        QFETCH(bool, pixel);
        QFETCH(int, minimum);
        QFETCH(int, position);
        QFETCH(int, danach);
        HTMLTabBreite = SettingWord(gespeichert);
        TInet w;
        QCOMPARE(w.chkBreite->itemIndex(), pixel ? 1 : 0);
        QCOMPARE(w.Label3->text(), pixel ? QStringLiteral("Breite der Tabelle in Pixel")
                                         : QStringLiteral("Breite der Tabelle in Prozent der sichtbaren Internetseite"));
        QCOMPARE(w.TBSeite->minimum(), minimum);
        QCOMPARE(w.TBSeite->value(), position);
        QCOMPARE(w.lblPixel->text(), QString::number(position));
        // A bad percentage is corrected in the global as well, but 10000 stays 10000 although the
        // slider can go no lower than 500: opening the window does not store the position shown.
        QCOMPARE(int(HTMLTabBreite), danach);
    }

    // Changing the mode sets the global at once to that mode's default, 800 pixels or 90 percent.
    // The slider's own position reaches the global only on saving: 650 in pixel mode becomes 10000
    // + 650 = 10650.
    void widthModeAndSaving() {
        HTMLTabBreite = 90;
        TInet w;
        testsupport::click(qobject_cast<QAbstractButton*>(w.chkBreite->button(1)));
        QCOMPARE(int(HTMLTabBreite), 10800);
        QCOMPARE(w.TBSeite->value(), 800);
        w.TBSeite->setValue(650);
        QCOMPARE(w.lblPixel->text(), QStringLiteral("650"));
        QCOMPARE(int(HTMLTabBreite), 10800); // moving the slider only shows the number
        w.TBHoehe->setValue(4);
        testsupport::click(w.btnSpeichern);
        // Both values are wiped so that the comparisons after IniLaden() can succeed only with
        // what the save button wrote.
        HTMLTabBreite = 0;
        HTMLZeilenHoehe = 0;
        IniLaden();
        QCOMPARE(int(HTMLTabBreite), 10650);
        QCOMPARE(int(HTMLZeilenHoehe), 4);
        // Back in percent mode the width starts from 90 again; the 650 pixels are not converted,
        // and the slider's upper end returns to 100.
        testsupport::click(qobject_cast<QAbstractButton*>(w.chkBreite->button(0)));
        QCOMPARE(int(HTMLTabBreite), 90);
        QCOMPARE(w.TBSeite->maximum(), 100);
    }

    // The size lists and colour boxes write to their globals as soon as they change, without the
    // save button.
    void sizesAndColours() {
        QCOMPARE(int(HTMLGroesseTitel1), 3);
        TInet w;
        // A stored size of 3 shows 10, and stays 3 until the list is changed.
        QCOMPARE(w.cmbSTitelSG->currentText(), QStringLiteral("10"));
        QCOMPARE(int(HTMLGroesseTitel1), 3);
        // Entries are chosen by an index counted from 0, so this is the fifth size in the list.
        testsupport::chooseEntry(w.cmbSTitelSG, 4);
        QCOMPARE(int(HTMLGroesseTitel1), 12);
        QCOMPARE(w.cmbAufHG->colorValue(), ui::TColor(8454016));
        // Setting the colour from code counts as a change just as a user's choice does, and
        // copyButtons() relies on the same path to prepare its colours.
        w.cmbSpDatenHG->setColorValue(ui::clYellow);
        QCOMPARE(HTMLDatenHG, int(ui::clYellow));
        testsupport::click(w.chkSpDatenTrans);
        QVERIFY(HTMLDatenTrans);
    }

    // With the default colours, some of them no standard colour, every colour box on the settings
    // page shows its colour's whole name, at the size the window opens with and at 1024 x 768.
    void colourNamesWhole_data() {
        // A default-constructed QSize is invalid, which the test takes as "do not resize".
        QTest::addColumn<QSize>("groesse");
        QTest::newRow("as it opens") << QSize();
        QTest::newRow("1024 x 768") << QSize(1024, 768);
    }
    // Measures instead of comparing pictures: for each visible colour box, the width its icon and
    // text need must fit the edit field that the current style leaves for them.
    void colourNamesWhole() {
        QFETCH(QSize, groesse);
        TInet w;
        testsupport::showWindow(&w);
        if (groesse.isValid()) w.resize(groesse);
        // The page has to be in front and its layout done before measuring, since boxes on a
        // hidden page are skipped and would have no final size.
        testsupport::clickTab(w.PC1, 1);
        QCoreApplication::processEvents();
        int eigene = 0;
        for (widgets::ColourCombo* c : w.findChildren<widgets::ColourCombo*>()) {
            if (!c->isVisible()) continue;
            // The option is filled by hand because QComboBox keeps its own initStyleOption()
            // protected. Icon and text are included so that the style works with the real content.
            QStyleOptionComboBox o;
            o.initFrom(c);
            o.currentText = c->currentText();
            o.currentIcon = c->itemIcon(c->currentIndex());
            o.iconSize = c->iconSize();
            const QRect feld =
                c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
            // The 4 is the gap between icon and text. With a 16 pixel icon and a name 60 pixels
            // wide, the field must offer at least 80.
            const int braucht =
                c->iconSize().width() + 4 + c->fontMetrics().horizontalAdvance(c->currentText());
            QVERIFY2(braucht <= feld.width(), qPrintable(QStringLiteral("%1: \"%2\" needs %3 px, shows %4 px")
                                                             .arg(c->objectName(), c->currentText())
                                                             .arg(braucht)
                                                             .arg(feld.width())));
            // A comma in the text marks a colour shown by its values instead of a standard name;
            // these are the long texts the test is about.
            if (QColor(ui::color(c->colorValue())) != QColor() && c->currentText().contains(QLatin1Char(',')))
                ++eigene;
        }
        // Without this the test would also pass if the loop had met no such box, for instance
        // because the wrong page was in front.
        QVERIFY(eigene > 0); // the defaults hold colours of no name
    }

    // The copy buttons take what the "Spielpläne - Ergebnisse - sonstiges" pickers show now.
    void copyButtons() {
        TInet w;
        // Six different colours, so that a copy taken from the wrong picker, or background and
        // text colour swapped, shows up in the comparisons.
        w.cmbSpTitelHG->setColorValue(ui::clRed);
        w.cmbSpTitelSF->setColorValue(ui::clWhite);
        w.cmbSpSpalteHG->setColorValue(ui::clNavy);
        w.cmbSpSpalteSF->setColorValue(ui::clYellow);
        w.cmbSpDatenHG->setColorValue(ui::clSilver);
        w.cmbSpDatenSF->setColorValue(ui::clMaroon);
        testsupport::click(w.btnTorschuetzen);
        QCOMPARE(w.cmbTTitelHG->colorValue(), ui::clRed);
        QCOMPARE(HTMLFarbeTabTitel, int(ui::clWhite));
        QCOMPARE(HTMLTabSpalteHG, int(ui::clNavy));
        QCOMPARE(HTMLFarbeTabSpalte, int(ui::clYellow));
        QCOMPARE(HTMLTabDatenHG, int(ui::clSilver));
        QCOMPARE(HTMLFarbeTabDaten, int(ui::clMaroon));
        // Still the starting value: the first button must leave the place colours alone. They
        // change only with the next click, which gives all four places the data pair, silver and
        // maroon.
        QCOMPARE(HTMLAufsteigerHG, 8454016);
        testsupport::click(w.LMDShapeButton2);
        for (int v : {HTMLAufsteigerHG, HTMLAbsteigerHG, HTMLRelegationHG, HTMLRelegationAbHG})
            QCOMPARE(v, int(ui::clSilver));
        for (int v : {HTMLFarbeAufsteiger, HTMLFarbeAbSteiger, HTMLFarbeRelegation, HTMLFarbeRelegationAb})
            QCOMPARE(v, int(ui::clMaroon));
        // The second button has not touched this colour either; only the third one copies the data
        // pair to it.
        QCOMPARE(HTMLEigenerHG, 10813439);
        testsupport::click(w.LMDShapeButton1);
        QCOMPARE(HTMLEigenerHG, int(ui::clSilver));
        QCOMPARE(HTMLFarbeEigener, int(ui::clMaroon));
    }

    // The window opens on the first competition of the season 2026/2027; choosing another
    // competition or season must refill everything that depends on it.
    void listsAndDetails() {
        testsupport::LeagueBuilder(2).name(QStringLiteral("Alte Liga")).season(QStringLiteral("2025/2026")).build();
        // Three clubs playing each other home and away need 6 match days, as one club is free on
        // each. That is where the 6 in the day lists below comes from.
        const int ohne = testsupport::LeagueBuilder(3)
                             .name(QStringLiteral("B-Liga"))
                             .roundRobin()
                             .promotion(1, 1)
                             .build();
        // A plan row of the same season that must not be offered: the competition list below has 2
        // entries, not 3.
        testsupport::planZeile(QStringLiteral("PlanID"), {{QStringLiteral("Bezeichnung"), QStringLiteral("sonstige Spiele")},
                                                          {QStringLiteral("Spielzeit"), QStringLiteral("2026/2027")},
                                                          {QStringLiteral("PlanTyp"), QStringLiteral("F")},
                                                          {QStringLiteral("StaffelTyp"), QStringLiteral("0")}});
        // Set before the window is built so that the club list can preselect this club once a
        // competition in which it plays is chosen.
        StandardEigenerVerein = m_liga.master[2];
        TInet w;
        QCOMPARE(w.cmbSpielzeit->count(), 2);
        QCOMPARE(w.cmbSpielzeit->currentText(), QStringLiteral("2026/2027"));
        QCOMPARE(w.cmbStaffel->count(), 2);
        QCOMPARE(w.cmbStaffel->itemText(0), QStringLiteral("B-Liga"));
        // lstStaffel and LstTyp run parallel to the entries of cmbStaffel, so index 1 is the plan
        // number and type of the second competition in all of them.
        QCOMPARE(w.lstStaffel.at(1), QString::number(m_liga.plan));
        QCOMPARE(w.LstTyp.at(1), QStringLiteral("S3D"));

        // No result yet: "bis" and the following days on the last day, "anschließend" off.
        QCOMPARE(w.wettbewerb().PlanID, ohne);
        QCOMPARE(w.cmbSpieltag->currentText(), QStringLiteral("1"));
        QCOMPARE(w.cmbSpieltagBis->currentText(), QStringLiteral("6"));
        QCOMPARE(w.cmbTagNachVon->currentText(), QStringLiteral("6"));
        QCOMPARE(w.cmbTagNachBis->currentText(), QStringLiteral("6"));
        QVERIFY(!w.chkEnde->isEnabled());
        QVERIFY(!w.cmbTagNachVon->isEnabled());
        QCOMPARE(w.chkTabNach->button(0)->text(), QStringLiteral("Tabelle nach dem letzten Spieltag (6)"));
        QCOMPARE(w.chkTabNach->button(1)->text(), QStringLiteral("Tabelle aktuell ()"));
        // For three clubs the counts 0 to 3 are offered, so an entry's index is also the count it
        // stands for; placeCountsAndCup() uses this when it chooses by index.
        QCOMPARE(w.cmbAnzAufsteiger->count(), 4);
        QCOMPARE(w.cmbAnzAufsteiger->currentText(), QStringLiteral("1"));
        QCOMPARE(w.cmbVerein->currentIndex(), 0); // the own club plays elsewhere

        // This league has results up to day 2, so "bis" stands on 2 and the following days begin
        // with 3.
        testsupport::chooseEntry(w.cmbStaffel, QStringLiteral("Kreisliga <Nord> & Süd"));
        QCOMPARE(w.cmbSpieltagBis->currentText(), QStringLiteral("2"));
        QCOMPARE(w.cmbTagNachVon->currentText(), QStringLiteral("3"));
        QCOMPARE(w.cmbTagNachBis->currentText(), QStringLiteral("3"));
        QVERIFY(w.chkEnde->isEnabled());
        QCOMPARE(w.chkTabNach->button(0)->text(), QStringLiteral("Tabelle nach dem letzten Spieltag (2)"));
        QCOMPARE(w.chkTabNach->button(1)->text(), QStringLiteral("Tabelle aktuell (2)"));
        QCOMPARE(w.cmbVerein->count(), 4);
        QCOMPARE(w.cmbVerein->currentText(), QStringLiteral("SV Mitte"));

        // A change of season replaces the competition list and selects its first entry.
        testsupport::chooseEntry(w.cmbSpielzeit, QStringLiteral("2025/2026"));
        QCOMPARE(w.cmbStaffel->count(), 1);
        QCOMPARE(w.cmbStaffel->currentText(), QStringLiteral("Alte Liga"));
    }

    // The last match day with a result is the last day of all: nothing can follow.
    void lastDayPlayed() {
        // Only day 4 gets results while day 3 stays without any, so "bis" must follow the highest
        // day with a result and not stop at the first gap. The update has to come before the
        // window is built, since the window reads the days as it opens.
        db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("UPDATE Spielplan SET ToreV1 = 1, ToreV2 = 1 WHERE PlanID = ? AND Spieltag = 4"),
                    {m_liga.plan});
        TInet w;
        QCOMPARE(w.cmbSpieltagBis->currentText(), QStringLiteral("4"));
        // Day 5 does not exist, so no entry is selected at all.
        QCOMPARE(w.cmbTagNachVon->currentIndex(), -1);
        QVERIFY(!w.chkEnde->isEnabled());
    }

    void placeCountsAndCup() {
        // Created before the window so that its competition list already contains the cup.
        const int pokal = testsupport::webPokal();
        TInet w;
        testsupport::chooseEntry(w.cmbStaffel, QStringLiteral("Kreisliga <Nord> & Süd"));
        QVERIFY(w.btnAufsteigerSpeichern->isEnabled());
        testsupport::chooseEntry(w.cmbAnzAufsteiger, 1);
        testsupport::chooseEntry(w.cmbAnzAbsteiger, 2);
        testsupport::chooseEntry(w.cmbRelAuf, 1);
        testsupport::chooseEntry(w.cmbRelAb, 0);
        // The choice is in the window's competition record at once; the database gets it only with
        // the button below.
        QCOMPARE(w.wettbewerb().Absteiger, 2);
        testsupport::click(w.btnAufsteigerSpeichern);
        // Reads the stored row directly, so the check does not depend on the window's own copy of
        // the counts.
        db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                    QStringLiteral("SELECT Aufsteiger, Absteiger, Relegation, RelegationAbstieg FROM PlanID WHERE IDNr = ?"),
                    {m_liga.plan});
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("Aufsteiger")), 1);
        QCOMPARE(q.asInt(QStringLiteral("Absteiger")), 2);
        QCOMPARE(q.asInt(QStringLiteral("Relegation")), 1);
        QCOMPARE(q.asInt(QStringLiteral("RelegationAbstieg")), 0);
        QCOMPARE(AktAbsteiger, 0); // the loaded competition's counts stay

        testsupport::chooseEntry(w.cmbStaffel, QStringLiteral("Kreispokal"));
        QCOMPARE(w.wettbewerb().PlanID, pokal);
        QVERIFY(!w.btnAufsteigerSpeichern->isEnabled());
        QVERIFY(!w.chkTabNach->isEnabled());
        QVERIFY(!w.cmbAnzAbsteiger->isEnabled());
        // The cup has no such counts: the list is locked but goes on showing the league's 2, and
        // the competition record keeps it too.
        QCOMPARE(w.cmbAnzAbsteiger->currentText(), QStringLiteral("2"));
        QCOMPARE(w.wettbewerb().Absteiger, 2);
        QCOMPARE(w.cmbSpieltagBis->currentText(), QStringLiteral("1"));
    }

    // Follows one build from the controls to the finished page: the preview button saves the
    // settings, writes the page and opens the preview window, which the fake runner records by
    // class name.
    void previewBuildsThePage() {
        TInet w;
        testsupport::chooseEntry(w.cmbStaffel, QStringLiteral("Kreisliga <Nord> & Süd"));
        testsupport::chooseItem(w.chkAusgabe, 1);
        // Both day lists count from 0, so index 2 is day 3 and the range is day 3 alone. That is
        // why "2.Spieltag" must not appear.
        testsupport::chooseEntry(w.cmbSpieltag, 2);
        testsupport::chooseEntry(w.cmbSpieltagBis, 2);
        w.TBSeite->setValue(75);
        testsupport::click(w.btnVorschau);
        QCOMPARE(runner().opened(), QStringList{QStringLiteral("THTMLVorschau")});
        const QString html = seite();
        QVERIFY(html.contains(QStringLiteral("<TITLE>Spielplan</TITLE>")));
        QVERIFY(html.contains(QStringLiteral("3.Spieltag")));
        QVERIFY(!html.contains(QStringLiteral("2.Spieltag")));
        QVERIFY(html.contains(QStringLiteral("width=\"75%\"")));
        // The name's angle brackets and ampersand must arrive escaped. The literal is split after
        // \xFC because "d" is a hex digit too, and \xFCd would be read as a single character.
        QVERIFY(html.contains(QStringLiteral("Kreisliga &lt;Nord&gt; &amp; S\xFC" "d  -  Spielzeit 2026/2027")));
        HTMLTabBreite = 0;
        IniLaden();
        QCOMPARE(int(HTMLTabBreite), 75); // saved as the first step of the build
    }

    // A game of day 2 fixed anew after the last day, with "gesondert" ticked: the fixtures of days
    // 1 to 2 list it under "Nachholspiele" with its new date.
    void previewListsTheMakeUpGameOfItsDay() {
        // Changes only the date, before the window is built; the game keeps its match day, which
        // the last column of the expected row still gives as day 2.
        db::execSql(
            {{SpielplanVerz, QStringLiteral("Spielplan")}},
            QStringLiteral("UPDATE Spielplan SET DatumAngesetzt = ? WHERE PlanID = ? AND ToreV1 = -3"),
            {QDate(2026, 9, 12), m_liga.plan});
        TInet w;
        testsupport::chooseEntry(w.cmbStaffel, QStringLiteral("Kreisliga <Nord> & Süd"));
        testsupport::click(w.chkAusgabe->button(1));
        testsupport::click(w.chkPlanAusg);
        // Indexes 0 and 1 are days 1 and 2, the range the moved game belongs to by match day
        // although its new date lies later.
        testsupport::chooseEntry(w.cmbSpieltag, 0);
        testsupport::chooseEntry(w.cmbSpieltagBis, 1);
        testsupport::click(w.btnVorschau);
        const QString html = seite();
        QVERIFY(html.contains(QStringLiteral("<TITLE>Spielplan</TITLE>")));
        QVERIFY(html.contains(QStringLiteral("Nachholspiele</td></tr>")));
        // Matches the whole row across its line breaks, so date, home club, away club and match
        // day must stand in this order in one row.
        QVERIFY(html.contains(
            QStringLiteral("<td><p class=SpDc>Sa., 12.09.26</td>\r\n<td><p class=SpDl>SC Nord</td>\r\n"
                           "<td><p class=SpDl>TSV Adler</td>\r\n<td><p class=SpDc>2. Spieltag</td></tr>")));
    }

    void previewRefusesAWrongRange() {
        // Puts a known page in place first; finding it unchanged at the end proves that the
        // refused build wrote nothing.
        QVERIFY(web::SeiteSchreiben({QStringLiteral("alt")}));
        TInet w;
        testsupport::chooseEntry(w.cmbStaffel, QStringLiteral("Kreisliga <Nord> & Süd"));
        // Index 3 is day 4 and index 1 is day 2, so the range would run backwards.
        testsupport::chooseEntry(w.cmbSpieltag, 3);
        testsupport::chooseEntry(w.cmbSpieltagBis, 1);
        // The answer must be registered before the click, because the message appears while the
        // click is still being handled.
        prompts().expect(QStringLiteral("muss größer oder gleich"), ui::Ok);
        testsupport::click(w.btnVorschau);
        QCOMPARE(prompts().last().caption, QStringLiteral("Ergebnisse"));
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        QVERIFY(runner().opened().isEmpty());
        QCOMPARE(seite(), QStringLiteral("alt\r\n"));
    }

    void scorerOptions() {
        // The scorers are stored before the window is built, so they are there for the list as
        // well as for the page.
        testsupport::webTorschuetzen(m_liga.plan);
        TInet w;
        testsupport::chooseEntry(w.cmbStaffel, QStringLiteral("Kreisliga <Nord> & Süd"));
        QCOMPARE(w.cmbPktTore->currentText(), QStringLiteral("3"));
        // The second entry stands for 2 points, and the global follows at once, so the build below
        // already counts with it.
        testsupport::chooseEntry(w.cmbPktVorarbeit, 1);
        QCOMPARE(int(StandardPktVorarbeit), 2);
        testsupport::chooseItem(w.chkAusgabe, 2);
        testsupport::click(w.chkScorer);
        testsupport::click(w.chkTorVerein);
        // The third entry is SV Mitte, as the page title checked below confirms; only with the
        // club option ticked does the choice limit the list.
        testsupport::chooseEntry(w.cmbVerein, 2);
        testsupport::click(w.btnVorschau);
        const QString html = seite();
        QVERIFY(html.contains(QStringLiteral("Scorerliste  -  SV Mitte  -  Kreisliga")));
        QVERIFY(html.contains(QStringLiteral("<td><p class=SpDl>Albers, Jan</td>")));
        QVERIFY(!html.contains(QStringLiteral("Hans")));
        QVERIFY(html.contains(QStringLiteral("<td><p class=SpDr>21&nbsp&nbsp&nbsp</td>")));
    }

    void backgroundPicture() {
        QTemporaryDir anderswo;
        // Same file name, different colours: the chosen picture is green, the one already in the
        // HTML folder red, so the colour tells which of the two is there afterwards.
        const QString neu = bild(anderswo.path(), QStringLiteral("Rasen.jpg"), Qt::green);
        bild(QDir(HTMLVerz).absolutePath(), QStringLiteral("Rasen.jpg"), Qt::red);
        TInet w;
        chooser().answerFile(neu);
        testsupport::click(w.btnHGrund);
        QCOMPARE(chooser().requests().last().folder, HTMLVerz);
        // Only the bare file name is kept, without the folder the picture was chosen from.
        QCOMPARE(HTMLBildHG, QStringLiteral("Rasen.jpg"));
        // The picture of the same name in the HTML folder is the one chosen now.
        const QImage kopie(text::lookup(HTMLVerz, QStringLiteral("Rasen.jpg")));
        // Allows for slight colour changes in the copy: green must be above 215 and red below 60.
        // The old picture, with red 255 and green 0, fails on both counts.
        QVERIFY(qAbs(kopie.pixelColor(4, 4).green() - 255) < 40 && kopie.pixelColor(4, 4).red() < 60);
        QVERIFY(!w.Image1->pixmap().isNull());
        // Emptied first, so the name can only come back from the stored settings: choosing a
        // picture saves it without the save button.
        HTMLBildHG.clear();
        IniLaden();
        QCOMPARE(HTMLBildHG, QStringLiteral("Rasen.jpg"));

        // Choosing the picture that already lies in the HTML folder keeps it.
        chooser().answerFile(text::lookup(HTMLVerz, QStringLiteral("Rasen.jpg")));
        testsupport::click(w.btnHGrund);
        // Source and target are the same file here. A copy that emptied its target first would
        // leave nothing to read, which the size would show.
        QVERIFY(QFileInfo(text::lookup(HTMLVerz, QStringLiteral("Rasen.jpg"))).size() > 0);

        testsupport::click(w.btnHBildLoeschen);
        QVERIFY(HTMLBildHG.isEmpty());
        QVERIFY(w.Image1->pixmap().isNull());
        IniLaden();
        QCOMPARE(HTMLBildHG, QStringLiteral("Rasen.jpg")); // clearing does not save
    }

    // The help button's topic depends on the page in front: 74 on the first page, 73 on the
    // second.
    void helpTopics() {
        QList<int> themen;
        setHilfeHandler([&](int k) { themen << k; });
        TInet w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnHilfe);
        testsupport::clickTab(w.PC1, 1);
        testsupport::click(w.btnHilfe);
        // The handler refers to the local list, so it must be removed before the function ends. It
        // goes before the comparison because a failing QCOMPARE returns at once and would skip it.
        setHilfeHandler({});
        QCOMPARE(themen, (QList<int>{74, 73}));
    }

private:
    // Owned here and alive only between init() and cleanup(); the settings and databases of a test
    // lie in this folder.
    std::unique_ptr<TempProgramFolder> m_folder;
    // Made anew by init(); the tests take the plan number and the clubs' numbers from it instead
    // of assuming fixed ones.
    testsupport::WebLiga m_liga;
};

ZELTRA_TEST_MAIN(TestInetWindow)
#include "tst_inet_window.moc"
