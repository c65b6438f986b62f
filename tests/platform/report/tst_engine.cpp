// The engine on small real tables: selection, sort, groups, page breaks, subreports, cross-tabs,
// labels, formulas and the faults it must report instead of crashing.
#include "engine_templates.h"
#include "report_fixture.h"
#include "tests/support/test_main.h"

#include "platform/report/error.h"

using report::Document;
using report::Request;

// Tests that need data write their tables into a temporary folder, render a template and compare
// texts, positions or the error message. A function ending in _data supplies the rows for the test
// of the same name, which then runs once for each row.
class TestEngine : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempProgramFolder> m_folder;
    // Folder of the test's tables, with a trailing slash. It is derived from m_folder and must be
    // set again whenever that is replaced.
    QString m_temp;

    // The numbers run against the alphabet, two clubs are inactive, two names have umlauts and
    // Arnstadt has no town. Several tests rely on exactly these properties, so a changed row
    // alters their expected texts.
    void clubs() {
        fixture::table(m_temp, "Vereine", {"VLfdNr:i", "VereinName:s", "Aktiv:b", "Ort:s"},
                       {{1, "Zeitz", true, "Zeitz"},
                        {2, "Äpfelstadt", true, "Erfurt"},
                        {3, "Bad Kösen", false, "Naumburg"},
                        {4, "Arnstadt", true, QVariant()},
                        {5, "Müllerdorf", false, "Hof"}});
    }

    // The constant stops before its last brace, which is added here so that further members can be
    // put in front of it.
    static QByteArray clubList(const QByteArray& extra = "") { return templates::kClubList + extra + "}"; }

private slots:
    // Qt Test calls this before each test and before each data row, so tables written by one case
    // are gone in the next and names such as "Spieler" can be used again with other fields.
    void init() {
        m_folder =
            std::make_unique<testsupport::TempProgramFolder>(testsupport::TempProgramFolder::FoldersOnly);
        m_temp = m_folder->path() + "Temp/";
    }
    // Runs after a failed test too, so the folder object does not outlive its case.
    void cleanup() { m_folder.reset(); }

    void selectionAndSort_data() {
        QTest::addColumn<bool>("override");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("rows");
        // The template keeps the active clubs. Ä sorts like A, and p comes before r, so Äpfelstadt
        // precedes Arnstadt; by character code it would come after Zeitz.
        QTest::newRow("template's selection, German order")
            << false << "" << QStringList{"Äpfelstadt", "Arnstadt", "Zeitz"};
        QTest::newRow("caller's selection replaces it")
            << true << "{Vereine.Aktiv} = False" << QStringList{"Bad Kösen", "Müllerdorf"};
        QTest::newRow("an empty selection selects all")
            << true << "" << QStringList{"Äpfelstadt", "Arnstadt", "Bad Kösen", "Müllerdorf", "Zeitz"};
        // Arnstadt has no town, so its comparison gives NULL rather than true and the club is
        // dropped, along with Müllerdorf, whose town is Hof.
        QTest::newRow("a NULL selection drops the row")
            << true << "{Vereine.Ort} <> \"Hof\"" << QStringList{"Äpfelstadt", "Bad Kösen", "Zeitz"};
        // In table order Zeitz (1) would come before Müllerdorf (5); the template's sort by name
        // still applies after the caller's selection.
        QTest::newRow("IN list") << true << "{Vereine.VLfdNr} IN [5, 1]"
                                 << QStringList{"Müllerdorf", "Zeitz"};
    }
    void selectionAndSort() {
        QFETCH(bool, override);
        QFETCH(QString, selection);
        QFETCH(QStringList, rows);
        clubs();
        Request req;
        // An unset selection leaves the template's own in force, while an assigned empty string
        // replaces it. The text alone cannot express both, hence the separate flag.
        if (override) req.main.selection = selection;
        const Document d = fixture::render(clubList(), req);
        QCOMPARE(d.pageCount(), 1);
        QCOMPARE(fixture::allTexts(d, "zeile"), rows);
        QCOMPARE(fixture::allTexts(d, "kopf"), QStringList{"Vereine"});
        QCOMPARE(d.pages[0].size, QSizeF(210, 297)); // A4 unless the template says otherwise
    }

    void formulaOverridesReachObjects() {
        clubs();
        report::Report r;
        // The name is written in lower case here and with a capital below. Both must reach the
        // same formula, and a later call on the same report replaces the earlier value.
        r.setFormulaText("titel", "Aktive Vereine");
        Document d = fixture::render(clubList(), r.request());
        QCOMPARE(fixture::allTexts(d, "kopf"), QStringList{"Aktive Vereine"});
        // A caller's text containing quotes and references stays text.
        r.setFormulaText("Titel", "\" + {Vereine.VereinName} + \"");
        d = fixture::render(clubList(), r.request());
        QCOMPARE(fixture::allTexts(d, "kopf"), QStringList{"\" + {Vereine.VereinName} + \""});
        // A number without a fraction prints without decimals or a decimal comma.
        r.setFormulaNumber("Titel", 42);
        d = fixture::render(clubList(), r.request());
        QCOMPARE(fixture::allTexts(d, "kopf"), QStringList{"42"});
        // Here the reference is evaluated, whereas the same reference handed over as text was
        // printed literally.
        r.setFormulaExpression("Titel", "UpperCase({Vereine.VereinName})");
        d = fixture::render(clubList(), r.request());
        QCOMPARE(fixture::allTexts(d, "kopf"), QStringList{"ÄPFELSTADT"}); // the first row of the report
    }

    void groupsWithHeaderFooterAndCount() {
        fixture::table(
            m_temp, "Spieler", {"Nr:i", "Verein:s", "Name:s", "Tore:i"},
            {{1, "Bach", "Ulf", 3}, {2, "Au", "Kai", 1}, {3, "Bach", "Tom", 2}, {4, "Au", "Ben", 4}});
        const QByteArray tpl = templates::kGroupsWithHeaderFooterAndCount;
        const Document d = fixture::render(tpl);
        // The number before a name is that of the group, not of the row: both players of Au get 1,
        // both of Bach get 2. Names are sorted within the club. The goals add up to 4 + 1 = 5 for
        // Au, 2 + 3 = 5 for Bach and 10 for the report.
        QCOMPARE(fixture::allTexts(d), (QStringList{"Au", "1:Ben", "1:Kai", "2 Spieler, 5 Tore", "Bach",
                                                    "2:Tom", "2:Ulf", "2 Spieler, 5 Tore", "10"}));
        // One outline entry for each group, in printing order, so index 1 is the second club.
        QCOMPARE(d.outline.size(), 2);
        QCOMPARE(d.outline[1].text, QStringLiteral("Bach"));
    }

    // Average, Minimum and Maximum over a group and over the whole report, numbers and texts.
    void groupAverageMinimumMaximum() {
        fixture::table(m_temp, "Spieler", {"Nr:i", "Verein:s", "Name:s", "Tore:i"},
                       {{1, "Bach", "Ulf", 3},
                        {2, "Au", "Kai", 0},
                        {3, "Bach", "Tom", 2},
                        {4, "Au", "Ben", 4},
                        {5, "Au", "Eli", 1}});
        const Document d = fixture::render(templates::kGroupAverageMinimumMaximum);
        // Au has the goals 0, 4 and 1: the average is 5 / 3, rounded to 1,7, and Kai's zero counts
        // as a value, otherwise the average would be 2,5 and the minimum 1. Bach gives 5 / 2 =
        // 2,5. The report's average is taken over all rows, 10 / 5 = 2,00. Texts are compared by
        // alphabet, so Ben is the minimum and Kai the maximum of Au.
        QCOMPARE(fixture::allTexts(d),
                 (QStringList{"1,7 / 0 / 4 / Ben / Kai", "2,5 / 2 / 3 / Tom / Ulf", "2,00"}));
    }

    void groupOverridesFromTheCaller() {
        fixture::table(
            m_temp, "Temp", {"Spieltag:i", "Datum:d", "Heim:s"},
            {{1, QDate(2025, 8, 2), "A"}, {1, QDate(2025, 8, 3), "B"}, {2, QDate(2025, 8, 3), "C"}});
        const QByteArray tpl = templates::kGroupOverridesFromTheCaller;
        Document d = fixture::render(tpl);
        // Without overrides A and B share a header because both belong to match day 1. The header
        // shows 02.08., the date of the first row, although B plays a day later.
        QCOMPARE(fixture::allTexts(d), (QStringList{"02.08.", "A", "B", "03.08.", "C"}));
        report::Report r;
        r.group(0).setFieldName("{Temp.Datum}");
        r.group(1).setFieldName("{Temp.Datum}");
        r.group(1).setCondition(1);
        d = fixture::render(tpl, r.request());
        // Grouped by date, B leaves A and joins C under 03.08., although the two belong to
        // different match days. The template is the same, so the change comes from the request
        // alone.
        QCOMPARE(fixture::allTexts(d), (QStringList{"02.08.", "A", "03.08.", "B", "C"}));
    }

    void newPageAfterGroupByFormula_data() {
        QTest::addColumn<int>("neueSeite");
        QTest::addColumn<int>("pages");
        // The clubs 1, 2 and 3 have one, two and one players. A break after each club gives the
        // pages a, then b and c, then d.
        QTest::newRow("new page after each club") << 1 << 3;
        QTest::newRow("one page") << 0 << 1;
    }
    void newPageAfterGroupByFormula() {
        QFETCH(int, neueSeite);
        QFETCH(int, pages);
        fixture::table(m_temp, "Spieler", {"Verein:i", "Name:s"}, {{1, "a"}, {2, "b"}, {2, "c"}, {3, "d"}});
        const QByteArray tpl = templates::kNewPageAfterGroupByFormula;
        report::Report r;
        // The switch reaches the template as a formula value, so the break is decided while
        // rendering and the same template serves both cases.
        r.setFormulaNumber("NeueSeite", neueSeite);
        const Document d = fixture::render(tpl, r.request());
        QCOMPARE(d.pageCount(), pages); // no empty page at the end
        // pages[1] exists only in the case with breaks, so the count has to be tested before the
        // access.
        if (pages == 3) QCOMPARE(d.pages[1].texts(), (QStringList{"b", "c"}));
    }

    // The limits of the last check follow from the layout: the body starts at 15 + 10 = 25 mm and
    // ends at 297 - 15 - 10 = 272 mm. Each row is 10 mm high, and the small tolerance absorbs
    // rounding in the added positions.
    void pageBreaksWithPageHeaderAndFooter() {
        QList<QVariantList> rows;
        for (int i = 1; i <= 100; ++i)
            rows.append(QVariantList{i});
        fixture::table(m_temp, "Liste", {"Nr:i"}, rows);
        // Body: 297 - 2 * 15 margins - 10 header - 10 footer = 247 mm, so 24 rows of 10 mm a page.
        const QByteArray tpl = templates::kPageBreaksWithPageHeaderAndFooter;
        const Document d = fixture::render(tpl);
        QCOMPARE(d.pageCount(), 5);
        // Four full pages take 4 * 24 = 96 rows, which leaves 4 for the fifth.
        for (int p = 0; p < 4; ++p)
            QCOMPARE(d.pages[p].texts("d").size(), 24);
        QCOMPARE(d.pages[4].texts("d").size(), 4);
        // The rows print in descending order, so page 1 holds 100 down to 77 and page 2 starts
        // with 76. The page header has to show the first row of its own page, not the last one of
        // the page before.
        QCOMPARE(d.pages[0].texts("d").first(), QStringLiteral("100"));
        QCOMPARE(d.pages[1].texts("ph"), QStringList{"ab Nr. 76"});
        // The footer needs the total number of pages, which is known only once all rows are
        // placed.
        QCOMPARE(d.pages[4].texts("pf"), QStringList{"Seite 5 von 5"});
        // Every detail row lies inside the body, below the header and above the footer.
        for (const report::RenderPage& p : d.pages)
            for (const report::RenderItem& i : p.items)
                if (i.section == "d") QVERIFY(i.rect.top() >= 25 - 1e-6 && i.rect.top() + 10 <= 272 + 1e-6);
    }

    void keepTogether_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("rowsOnFirstPage");
        // Group 1 leaves 267 - 200 = 67 mm. Kept together, the 100 mm of group 2 do not fit and it
        // moves as a whole, so page 1 keeps 20 rows. Split, six more rows of 10 mm fit, which
        // makes 26. Both cases need two pages, so only the rows on page 1 tell them apart.
        QTest::newRow("group kept together") << true << 20;
        QTest::newRow("group split") << false << 26;
    }
    void keepTogether() {
        QFETCH(bool, keep);
        QFETCH(int, rowsOnFirstPage);
        // Body 267 mm: group 1 has 20 rows of 10 mm (200 mm), group 2 10 rows (100 mm).
        QList<QVariantList> rows;
        for (int i = 0; i < 30; ++i)
            rows.append({i < 20 ? 1 : 2, i});
        fixture::table(m_temp, "Spieler", {"Verein:i", "Nr:i"}, rows);
        const QByteArray tpl = templates::kKeepTogether;
        report::Report r;
        // The setting comes from the caller, so one template covers both cases.
        r.group(0).setKeepTogether(keep);
        const Document d = fixture::render(tpl, r.request());
        QCOMPARE(d.pageCount(), 2);
        QCOMPARE(d.pages[0].texts("d").size(), rowsOnFirstPage);
    }

    // A list from a subreport stays whole on the next page when its section is kept together.
    void sectionKeptTogetherWithItsSubreport_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QStringList>("firstPage");
        QTest::addColumn<QStringList>("secondPage");
        // The minutes are stored as 60, 46, 75 but expected in ascending order, so the subreport's
        // sort is checked as well.
        QTest::newRow("kept together")
            << true << QStringList{} << QStringList{"Auswechslungen", "46", "60", "75"};
        QTest::newRow("split") << false << QStringList{"Auswechslungen", "46", "60"} << QStringList{"75"};
    }
    void sectionKeptTogetherWithItsSubreport() {
        QFETCH(bool, keep);
        QFETCH(QStringList, firstPage);
        QFETCH(QStringList, secondPage);
        QList<QVariantList> rows;
        // The 25 rows fill page 1 so far that the heading and two of the three minutes still fit,
        // but not the third. Another number of rows would move the break, and the two cases might
        // no longer differ.
        for (int i = 1; i <= 25; ++i)
            rows.append(QVariantList{i});
        fixture::table(m_temp, "Liste", {"Nr:i"}, rows);
        fixture::table(m_temp, "Wechsel", {"Minute:i"}, {{60}, {46}, {75}});
        // KEEP is a placeholder that becomes a bare JSON true or false. The replacement works on a
        // copy, so the shared constant stays unchanged for the next data row.
        const QByteArray tpl = QByteArray(templates::kSectionKeptTogetherWithItsSubreport)
                                   .replace("KEEP", keep ? "true" : "false");
        const Document d = fixture::render(tpl);
        QCOMPARE(d.pageCount(), 2);
        // The rows before the subreport stay on page 1 in both cases; only the section with the
        // list may move.
        QCOMPARE(d.pages[0].texts("d").size(), 25);
        // Texts are fetched by section, the heading from "wk" and the minutes from "wz", and
        // joined in printing order. The first list must be empty when the section has moved.
        QCOMPARE(d.pages[0].texts("wk") + d.pages[0].texts("wz"), firstPage);
        QCOMPARE(d.pages[1].texts("wk") + d.pages[1].texts("wz"), secondPage);
    }

    void sectionsWithSuppressAndConditionalFormatting() {
        clubs();
        const QByteArray tpl = templates::kSectionsWithSuppressAndConditionalFormatting;
        const Document d = fixture::render(tpl);
        QCOMPARE(fixture::allTexts(d), (QStringList{"Zeitz", "Äpfelstadt", "(inaktiv)"}));
        // Items lie in printing order, so index 0 is Zeitz and index 1 is Äpfelstadt. Each carries
        // the format worked out for its own row: yellow ground for the one, red bold type for the
        // other. Neither may leak into the next row.
        const auto& items = d.pages[0].items;
        QCOMPARE(items[0].color, QColor(Qt::black));
        QCOMPARE(items[0].fill, QColor(255, 255, 0));
        QVERIFY(!items[0].font.bold);
        QCOMPARE(items[1].color, QColor(255, 0, 0));
        // No background is an invalid colour, not white, so that nothing is painted behind the
        // text.
        QVERIFY(!items[1].fill.isValid());
        QVERIFY(items[1].font.bold);
        // Sections stack: the second row 5 mm below the first.
        QCOMPARE(items[1].rect.top() - items[0].rect.top(), 5.0);
    }

    void oneFileInTwoSlots() {
        fixture::table(m_temp, "Spielplan", {"SpielNr:i", "Verein1:i", "Verein2:i", "ToreV1:i", "ToreV2:i"},
                       {{1, 1, 2, 3, 1}, {2, 2, 3, -1, -1}, {3, 3, 9, 0, 0}});
        fixture::table(m_temp, "StVereine", {"StaffNr:i", "VereinName:s"},
                       {{1, "Nord"}, {2, "Süd"}, {3, "Ost"}});
        const QByteArray tpl = templates::kOneFileInTwoSlots;
        Request req;
        // The two spellings differ in case and both must open the table created as StVereine. Each
        // slot needs a current row of its own, because one game shows two different clubs from
        // this table.
        req.main.tables[1].name = "STVEREINE.DB"; // the caller names the file of both slots
        req.main.tables[2].name = "StVereine.DB";
        const Document d = fixture::render(tpl, req);
        // The third game's away club is missing: its fields are NULL, the row stays.
        QCOMPARE(fixture::allTexts(d),
                 (QStringList{"Nord - Süd", "", "3 : 1", "Süd - Ost", "", "", "", "Ost - ?", "0 : 0"}));
    }

    // The same template is rendered twice. Which of its tables is walked row by row depends on the
    // table named in the caller's selection.
    void drivingTableFromSelection() {
        clubs();
        fixture::table(m_temp, "Adressen", {"AdrLfdNr:i", "AdrName:s", "AdrVerein:i"},
                       {{1, "Weiß", 2}, {2, "Groß", 0}, {3, "Klein", 5}});
        const QByteArray tpl = templates::kDrivingTableFromSelection;
        report::Report r;
        r.setSelection("{Adressen.AdrLfdNr} IN [1, 2]");
        r.setFormulaExpression("Name", "{Adressen.AdrName}");
        r.setFormulaExpression("Verein", "{Vereine.VereinName}");
        Document d = fixture::render(tpl, r.request());
        // Groß has club number 0, which matches no club. The address still prints, with an empty
        // text for the club.
        QCOMPARE(fixture::allTexts(d), (QStringList{"Weiß", "Äpfelstadt", "Groß", ""}));
        // The clubs' selection drives the clubs table, and no address multiplies a club.
        report::Report c;
        // A new report starts without the formulas set above, so nothing is handed over for
        // "Verein" and the second text stays empty.
        c.setSelection("{Vereine.VLfdNr} IN [2, 5]");
        c.setFormulaExpression("Name", "{Vereine.VereinName}");
        d = fixture::render(tpl, c.request());
        // Weiß belongs to club 2 and Klein to club 5, yet each club appears exactly once.
        QCOMPARE(fixture::allTexts(d), (QStringList{"Äpfelstadt", "", "Müllerdorf", ""}));
    }

    void subreportRowsFollowTheLink() {
        clubs();
        fixture::table(
            m_temp, "Vereine2", {"VNr:i", "Funktion:s", "Name:s"},
            {{1, "Vorsitz", "Abel"}, {2, "Kasse", "Berg"}, {1, "Jugend", "Christ"}, {4, "Vorsitz", "Dorn"}});
        const QByteArray tpl = templates::kSubreportRowsFollowTheLink;
        report::Report r;
        r.handOnTablePath(m_temp); // the templates name another folder; the path reaches the subreport
        // Settings go to the report selected at the moment. "Vorsatz" belongs to the subreport, so
        // that is selected first and the main report again afterwards; otherwise later settings
        // would end up in the subreport.
        r.selectSubreport(1);
        r.setFormulaText("Vorsatz", "* ");
        r.selectMainReport();
        const Document d = fixture::render(tpl, r.request());
        // The club's own texts come first, including "Ende", which stands further down in the
        // section, and the rows of the subreport follow. Zeitz has two officials with number 1,
        // listed in table order.
        QCOMPARE(fixture::allTexts(d), (QStringList{"Zeitz", "Ende", "* Vorsitz: Abel", "* Jugend: Christ",
                                                    "Äpfelstadt", "Ende", "* Kasse: Berg"}));
        // The subreport's rows are indented by its x and stacked below the club's line.
        const auto& items = d.pages[0].items;
        // Index 0 is Zeitz, 2 and 3 are its two officials and 4 is the next club. These positions
        // shift if a club or an official is added.
        QCOMPARE(items[2].rect.left() - items[0].rect.left(), 10.0);
        QCOMPARE(items[2].rect.top() - items[0].rect.top(), 6.0);
        QCOMPARE(items[3].rect.top() - items[2].rect.top(), 4.0);
        // The club of two officials takes 6 + 8 + the rest of its 20 mm (20 - 10) = 24 mm.
        QCOMPARE(items[4].rect.top() - items[0].rect.top(), 24.0);
    }

    // A club without a town gets neither the district nor the pitches that have no town.
    void emptyLinkValuesLinkNothing() {
        clubs();
        // Both tables hold a row with a NULL town. If two empty values counted as equal, Arnstadt
        // would receive "ohne Kreis" and "Bolzplatz".
        fixture::table(m_temp, "Orte", {"Ort:s", "Kreis:s"},
                       {{"Zeitz", "Burgenlandkreis"}, {QVariant(), "ohne Kreis"}});
        fixture::table(m_temp, "Plaetze", {"Ort:s", "Platz:s"},
                       {{"Zeitz", "Ernst-Thälmann-Stadion"}, {QVariant(), "Bolzplatz"}});
        report::Report r;
        r.handOnTablePath(m_temp);
        const Document d = fixture::render(templates::kEmptyLinkValuesLinkNothing, r.request());
        // For Zeitz the district and the pitch are found. Arnstadt keeps its line with an empty
        // text for the district, and no text at all appears for a pitch.
        QCOMPARE(fixture::allTexts(d),
                 (QStringList{"Zeitz", "Burgenlandkreis", "Ernst-Thälmann-Stadion", "Arnstadt", ""}));
    }

    void crossTabCells() {
        fixture::table(m_temp, "Spielplan",
                       {"PlanID:i", "SpielNr:i", "Verein1:i", "Verein2:i", "ToreV1:i", "ToreV2:i"},
                       {{7, 1, 1, 2, 2, 0},
                        {7, 2, 2, 3, 1, 1},
                        {7, 3, 3, 1, -5, -1},
                        {7, 4, 1, 2, 4, 4},
                        {8, 1, 1, 3, 9, 9}});
        // Plan 8 has a club 1 and a game as well. If the plan were not applied to both tables,
        // "Fremd" would appear among the clubs or 9:9 in a cell.
        fixture::table(m_temp, "StVereine", {"PlanID:i", "StaffNr:i", "VereinName:s"},
                       {{7, 1, "Nord"}, {7, 2, "Süd"}, {7, 3, "Ost"}, {7, 4, "West"}, {8, 1, "Fremd"}});
        const QByteArray tpl = templates::kCrossTabCells;
        report::Report r;
        r.setFormulaNumber("PlanID", 7);
        const Document d = fixture::render(tpl, r.request());
        // The template asks for landscape, so width and height of A4 are swapped.
        QCOMPARE(d.pages[0].size, QSizeF(297, 210));
        // A cell's text by row and column (1-based club numbers), from the item positions.
        auto cell = [&](int row, int col) {
            // Columns start after the 15 mm margin and the 40 mm row heading and are 10 mm wide;
            // rows start below the 6 mm header and are 6 mm high. Cell (2, 3) therefore lies at 15
            // + 40 + 20 = 75 mm and 15 + 6 + 6 = 27 mm.
            for (const report::RenderItem& i : d.pages[0].items)
                if (i.section == "rh" && qFuzzyCompare(i.rect.left(), 15 + 40 + (col - 1) * 10.0) &&
                    qFuzzyCompare(i.rect.top(), 15 + 6 + (row - 1) * 6.0))
                    return i;
            // A place without an item yields a default item, whose text is empty and whose fill is
            // invalid.
            return report::RenderItem();
        };
        QCOMPARE(cell(1, 2).text, QStringLiteral("4:4")); // the later game fills the cell
        QCOMPARE(cell(2, 3).text, QStringLiteral("1:1"));
        // Game 3 has negative goals, -5 and -1, and shows a word in place of a score.
        QCOMPARE(cell(3, 1).text, QStringLiteral("ausg."));
        QCOMPARE(cell(1, 3).text, QString()); // plan 8's game is not selected
        QCOMPARE(cell(4, 1).text, QString()); // a club without games still has its row
        // The diagonal, where a club would meet itself, is grey; other cells have no fill.
        QCOMPARE(cell(2, 2).fill, QColor("#c0c0c0"));
        QVERIFY(!cell(2, 1).fill.isValid());
        const QStringList texts = d.pages[0].texts("rh");
        QVERIFY(texts.contains("4 - West"));
        QVERIFY(!texts.contains("1 - Fremd"));
        // The first text of the section is skipped; the column headings 1 to 4 follow it directly.
        QCOMPARE(texts.mid(1, 4), (QStringList{"1", "2", "3", "4"}));
        // The section grew to the cross-tab's height: header row and four club rows.
        QCOMPARE(fixture::allTexts(d, "rf"), QStringList{"Ende"});
        // Expected is 15 + 6 + 24 = 45 mm. The loop alone would pass without any item in "rf"; the
        // text check before it makes sure there is one.
        for (const report::RenderItem& i : d.pages[0].items)
            if (i.section == "rf") QCOMPARE(i.rect.top(), 15 + 6 + 4 * 6.0);
    }

    void labelPlacement() {
        QList<QVariantList> rows;
        // A sheet holds 3 columns of 8 labels, 24 in all, so 26 addresses fill one page and leave
        // two labels for the next.
        for (int i = 1; i <= 26; ++i)
            rows.append({i, QString("Name %1").arg(i)});
        fixture::table(m_temp, "Adressen", {"Nr:i", "Name:s"}, rows);
        const QByteArray tpl = templates::kLabelPlacement;
        const Document d = fixture::render(tpl);
        QCOMPARE(d.pageCount(), 2);
        QCOMPARE(d.pages[0].texts("l1").size(), 24);
        QCOMPARE(d.pages[1].texts("l1"), (QStringList{"Name 25", "Name 26"}));
        // Finds the first item with exactly this text. The point (-1, -1) means it was not found
        // and matches no expected position.
        auto pos = [&](int page, const QString& text) {
            for (const report::RenderItem& i : d.pages[page].items)
                if (i.text == text) return i.rect.topLeft();
            return QPointF(-1, -1);
        };
        // Labels run from left to right, then down. Columns are 70 mm apart (5, 75, 145) and rows
        // 37 mm, so the fourth label is back at x = 5, at 3.5 + 37 = 40.5 mm.
        QCOMPARE(pos(0, "Name 1"), QPointF(5, 3.5));
        QCOMPARE(pos(0, "Name 2"), QPointF(75, 3.5));
        QCOMPARE(pos(0, "Name 3"), QPointF(145, 3.5));
        QCOMPARE(pos(0, "Name 4"), QPointF(5, 40.5));
        QCOMPARE(pos(0, "4"), QPointF(5, 46.5)); // the second section below the first in the label
        // Label 24 is the last of the eighth row: 3.5 + 7 * 37 = 262.5 mm.
        QCOMPARE(pos(0, "Name 24"), QPointF(145, 3.5 + 7 * 37));
        // The second page starts again at the top left, so label 26 takes the place of label 2.
        QCOMPARE(pos(1, "Name 26"), QPointF(75, 3.5));
    }

    // With no table there is no row to walk, yet the sections must print exactly once, filled from
    // the caller's formulas alone.
    void templateWithoutTablesRendersOnce() {
        const QByteArray tpl = templates::kTemplateWithoutTablesRendersOnce;
        report::Report r;
        r.setFormulaText("Liga", "Kreisliga Süd");
        r.setFormulaText("SpGes", "240");
        const Document d = fixture::render(tpl, r.request());
        QCOMPARE(d.pageCount(), 1);
        QCOMPARE(fixture::allTexts(d), (QStringList{"Kreisliga Süd", "Spiele: 240"}));
    }

    void canGrowTextPushesTheSectionDown() {
        const QByteArray tpl = templates::kCanGrowTextPushesTheSectionDown;
        report::Report r;
        // Some 220 characters are far too many for one line, whatever font the machine offers.
        r.setFormulaText("EndeText", QString("Ein langer Text, der umbrechen muss. ").repeated(6));
        const Document d = fixture::render(tpl, r.request());
        const auto& items = d.pages[0].items;
        QVERIFY(items[0].wrap);
        // The exact height depends on the font, so only a lower limit is checked. The following
        // item must then start exactly where the grown text ends.
        QVERIFY(items[0].rect.height() > 15);
        QCOMPARE(items[1].rect.top(), items[0].rect.bottom());
    }

    // A wrapped field pushes the objects below its first line down, and its section with them;
    // one beside it stays, and a field that does not wrap pushes nothing.
    void wrappedFieldPushesWhatLiesBelow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("umbruch");
        QTest::newRow("wraps") << "Hans-Jürgen Müller-Lüdenscheidt aus Mönchengladbach" << true;
        QTest::newRow("one line") << "Hans Müller" << false;
    }
    void wrappedFieldPushesWhatLiesBelow() {
        QFETCH(QString, name);
        QFETCH(bool, umbruch);
        report::Report r;
        r.setFormulaText("Name", name);
        const Document d = fixture::render(templates::kWrappedFieldPushesWhatLiesBelow, r.request());
        const auto& items = d.pages[0].items;
        QCOMPARE(items.size(), 4);
        // All positions are compared with the top of the first item, which keeps the margin out of
        // the figures.
        const double oben = items[0].rect.top();
        QCOMPARE(items[1].rect.top(), oben); // beside it
        // With a wrapped name the height follows from the font, so the positions can only be
        // bounded. Without a wrap nothing moves and the template's own distances, 4.2 and 9.0 mm,
        // must come out exactly.
        if (umbruch) {
            QVERIFY(items[0].rect.height() > 8);
            QVERIFY(items[2].rect.top() >= items[0].rect.bottom() - 1e-6);
            // The last item also has to make room for the one that was pushed down, not just for
            // the wrapped name.
            QVERIFY(items[3].rect.top() >= items[2].rect.top() + 4.5 - 1e-6);
        } else {
            QCOMPARE(items[2].rect.top() - oben, 4.2);
            QCOMPARE(items[3].rect.top() - oben, 9.0);
        }
    }

    // Each growing text pushes the next, so the signature line stands below the note that the
    // name pushed down; nothing is printed over, and the next section starts below the last.
    void growingTextsPushInAChain_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("notiz");
        const QString lang = "Hans-Jürgen Müller-Lüdenscheidt aus Mönchengladbach-Rheydt";
        // Three cases, because a push may start at the first text, at the second or at both, and
        // the signature has to end up below the note each time.
        QTest::newRow("both wrap") << lang << "Spielt auch im Pokal der Altherren am Wochenende";
        QTest::newRow("the name wraps") << lang << "Pokal";
        QTest::newRow("the note wraps") << "Hans Müller"
                                        << "Spielt auch im Pokal der Altherren am Wochenende";
    }
    void growingTextsPushInAChain() {
        QFETCH(QString, name);
        QFETCH(QString, notiz);
        report::Report r;
        r.setFormulaText("Name", name);
        r.setFormulaText("Notiz", notiz);
        const Document d = fixture::render(templates::kChainedPush, r.request());
        QCOMPARE(d.pageCount(), 1);
        const auto& items = d.pages[0].items;
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[2].text, QString("Unterschrift"));
        QCOMPARE(items[3].text, QString("danach"));
        // The short texts have at most 11 characters and the long ones at least 48, so a limit of
        // 20 tells them apart. Comparing the two conditions checks both directions: a long text
        // must grow and a short one must not.
        for (int k : {0, 1}) // a long text takes several lines, a short one its box
            QCOMPARE(items[k].rect.height() > 8, items[k].text.size() > 20);
        QVERIFY(items[1].rect.top() >= items[0].rect.bottom() - 1e-6);
        QVERIFY(items[2].rect.top() >= items[1].rect.bottom() - 1e-6);
        for (int a = 0; a < items.size(); ++a)
            for (int b = a + 1; b < items.size(); ++b) {
                // Each pair is checked once. Items that merely touch share an edge, so their
                // intersection has no height or no width; only an area larger than the rounding
                // tolerance in both directions counts as printed over.
                const QRectF both = items[a].rect.intersected(items[b].rect);
                QVERIFY2(both.width() < 1e-6 || both.height() < 1e-6,
                         qPrintable(items[a].text + " overlaps " + items[b].text));
            }
        // The next section has to follow without a gap as well as without an overlap.
        QCOMPARE(items[3].rect.top(), items[2].rect.bottom());
    }

    void picturesBoxesAndLines() {
        // QImage::save does not create folders, so the target must exist first.
        QDir().mkpath(m_folder->path() + "Bilder");
        QImage img(8, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(m_folder->path() + "Bilder/Platz.png"));
        const Document d = fixture::render(templates::kPictures);
        const auto& items = d.pages[0].items;
        QCOMPARE(items.size(), 3); // the missing picture is left out
        QCOMPARE(items[0].kind, report::RenderItem::Picture);
        // The image keeps its own 8 by 4 pixels; the size on paper is given by the rectangle, 40
        // by 20 mm.
        QCOMPARE(items[0].image.size(), QSize(8, 4));
        QCOMPARE(items[0].rect, QRectF(15, 15, 40, 20));
        QCOMPARE(items[1].kind, report::RenderItem::Box);
        QCOMPARE(items[1].fill, QColor(0, 255, 0));
        QCOMPARE(items[2].kind, report::RenderItem::Line);
        // A horizontal line is a rectangle without height, here from x = 15 to 135 and thus 120 mm
        // long. Its thickness is held separately in lineWidth.
        QCOMPARE(items[2].rect, QRectF(QPointF(15, 40), QPointF(135, 40)));
        QCOMPARE(items[2].lineWidth, 0.5);
    }

    void faultsBecomeGermanMessages_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("needle");
        // An empty selection in these rows means that the caller sets none. The last column is a
        // part of the message that identifies the fault.
        QTest::newRow("not JSON") << QByteArray("{\"tables\": [") << ""
                                  << "keine gültige Berichtvorlage";
        QTest::newRow("formula fault in the template")
            << QByteArray(templates::kFaultsBecomeGermanMessages) << ""
            << "Fehler in der Formel";
        QTest::newRow("unknown object") << QByteArray(templates::kFaultsBecomeGermanMessages2) << ""
                                        << "unbekannte Objektart";
        QTest::newRow("missing table") << QByteArray(templates::kFaultsBecomeGermanMessages3) << ""
                                       << "Fehlt.DB";
        // The reference lacks its closing brace, so the fault lies in the caller's formula while
        // the template itself is sound.
        QTest::newRow("caller's selection does not parse") << clubList() << "{Vereine.Aktiv = True"
                                                           << "Auswahlformel";
        // This parses and evaluates, but to a number, which cannot decide whether a row is kept.
        QTest::newRow("selection is not a condition") << clubList() << "{Vereine.VLfdNr} + 1"
                                                      << "Wahrheitswert";
        QTest::newRow("unknown field") << clubList() << "{Vereine.Kennwort} = 1"
                                       << "{Vereine.Kennwort}";
        QTest::newRow("division by zero in an object")
            << QByteArray(templates::kFaultsBecomeGermanMessages4) << ""
            << "Division durch Null";
        // Evaluating such a formula would call itself without end, so the circle has to be
        // recognised and reported.
        QTest::newRow("formula referring to itself")
            << QByteArray(templates::kFaultsBecomeGermanMessages5) << ""
            << "verweist auf sich selbst";
    }
    void faultsBecomeGermanMessages() {
        QFETCH(QByteArray, json);
        QFETCH(QString, selection);
        QFETCH(QString, needle);
        clubs();
        Request req;
        // Unlike in selectionAndSort(), an empty text here leaves the template's selection
        // untouched.
        if (!selection.isEmpty()) req.main.selection = selection;
        try {
            fixture::render(json, req);
            // Reached only if render() returned without throwing, which would mean that the fault
            // went unnoticed.
            QFAIL("rendered");
        } catch (const report::Error& e) {
            QVERIFY2(e.message().contains(needle), qPrintable(e.message()));
            // Whatever the fault, the message must also name the template, so that the user knows
            // which report is affected.
            QVERIFY2(e.message().contains("ZT6_TEST.RPT"), qPrintable(e.message()));
        }
    }

    void tableOrSubreportTheTemplateLacks() {
        clubs();
        Request req;
        // The club list has no table in slot 1. Naming one must raise an error, since silently
        // ignoring it would hide a mismatch between caller and template.
        req.main.tables[1].name = "Spieler.DB";
        QVERIFY_THROWS_EXCEPTION(report::Error, fixture::render(clubList(), req));
        Request sub;
        sub.subreports[1].formulas["A"] = "1";
        try {
            fixture::render(clubList(), sub);
            QFAIL("rendered");
        } catch (const report::Error& e) {
            // Both %1 are replaced by the same argument, the double quote, which avoids escaping
            // it in the text.
            QCOMPARE(e.message(),
                     QString("Der Bericht %1ZT6_TEST.RPT%1 hat keinen Unterbericht 1.").arg(QChar(0x22)));
        }
    }

    // These calls pass only a request, so the template is read from the file in reportName,
    // whereas the fixture's render() hands over the JSON itself.
    void missingOrUnreadableTemplateFile() {
        Request req;
        req.reportName = m_folder->path() + "Berichte/ZT6_FEHLT.RPT";
        try {
            report::render(req);
            QFAIL("rendered");
        } catch (const report::Error& e) {
            QCOMPARE(e.message(), "Die Berichtdatei \"" + req.reportName + "\" wurde nicht gefunden.");
        }
        // The file is written with mixed case and requested in capitals below. Where the file
        // system distinguishes case, the name has to be looked up in the folder.
        QFile f(m_folder->path() + "Berichte/ZT6_Kaputt.RPT");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xff\xfe kein JSON");
        f.close();
        req.reportName = m_folder->path() + "Berichte/ZT6_KAPUTT.RPT"; // names match without regard to case
        try {
            report::render(req);
            QFAIL("rendered");
        } catch (const report::Error& e) {
            // The message repeats the path as the caller wrote it, not the spelling found on disk.
            QVERIFY2(e.message().startsWith("Die Berichtdatei \"" + req.reportName + "\" ist keine gültige"),
                     qPrintable(e.message()));
        }
    }

    // A damaged template says in German what is wrong and what to do, never the parser's text.
    void damagedTemplateSaysWhatToDo_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>(
            "said"); // after "Die Berichtdatei "PATH" ist keine gültige Berichtvorlage: "
        const QString ersetzen =
            "Ersetzen Sie die Datei durch die Berichtvorlage des Programms, etwa durch ein Update.";
        // The text breaks off after 12 characters, and this is the position the message gives.
        QTest::newRow("cut short") << QByteArray("{\"tables\": [")
                                   << "ihr Inhalt ist ab Zeichen 12 unlesbar. " + ersetzen;
        // This is valid JSON, but its outermost value is a list. A template must be an object,
        // even if the list contains one.
        QTest::newRow("a list") << QByteArray("[{\"tables\": []}]")
                                << "sie beschreibt keinen Bericht. " + ersetzen;
        QTest::newRow("an empty list") << QByteArray("[]") << "sie beschreibt keinen Bericht. " + ersetzen;
    }
    void damagedTemplateSaysWhatToDo() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        QFile f(m_folder->path() + "Berichte/ZT6_KAPUTT.RPT");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing writes the buffered bytes to disk; the file is opened again by its path when it
        // is rendered.
        f.close();
        Request req;
        req.reportName = f.fileName();
        try {
            report::render(req);
            QFAIL("rendered");
        } catch (const report::Error& e) {
            // The whole message is compared, so any extra wording from the parser would make the
            // test fail.
            QCOMPARE(e.message(),
                     "Die Berichtdatei \"" + req.reportName + "\" ist keine gültige Berichtvorlage: " + said);
        }
    }
};

// The class with Q_OBJECT is defined in this source file, so moc's output has to be included
// below. Without it the class has no meta-object and the program does not link.
ZELTRA_TEST_MAIN(TestEngine)
#include "tst_engine.moc"
