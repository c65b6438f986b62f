// The shipped master-data templates: every one loads, and each renders the real report calls of
// the master-data prints on a small data set (rows selected, order, groups and page breaks, the
// officials subreport, the label grid).
#include "core/globals.h"
#include "core/masterdata/labels_window.h"
#include "core/masterdata/masterdata_print.h"
#include "platform/db/table.h"
#include "platform/report/engine.h"
#include "platform/report/error.h"
#include "platform/report/report.h"
#include "tests/support/master_data.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QSet>

using testsupport::addClub;
using testsupport::TempProgramFolder;

using testsupport::reportTemplateFolder;
using testsupport::RenderingRunner;

namespace {

// Each name is appended directly to reportTemplateFolder(), so that folder text must end with a
// separator. Spelling includes letter case: ZT6_Etikett.RPT is mixed case and would not be found
// as ZT6_ETIKETT.RPT on a case-sensitive file system. A newly shipped template is load-tested only
// once it is listed here.
const QStringList kTemplates{"ZT6_ADRESSEN.RPT", "ZT6_VERBAND.RPT",  "ZT6_KREISE.RPT",  "ZT6_ANSTOSS.RPT",
                             "ZT6_VEREINE.RPT",  "ZT6_SPIELER1.RPT", "ZT6_SPIELER.RPT", "ZT6_SCHIRI1.RPT",
                             "ZT6_SCHIRI.RPT",   "ZT6_PLATZ.RPT",    "ZT6_Etikett.RPT"};

using testsupport::addRow;

// The texts of the given sections in drawing order, over all pages, kept only when in `only`.
QStringList texts(const report::Document& d, const QStringList& sections, const QSet<QString>& only = {}) {
    // An empty `only` switches the filter off. Otherwise an item counts only when its whole text
    // equals an entry, so "Müller, Max" is not found by "Müller".
    QStringList out;
    for (const report::RenderPage& p : d.pages)
        for (const report::RenderItem& i : p.items)
            if (i.kind == report::RenderItem::Text && sections.contains(i.section) &&
                (only.isEmpty() || only.contains(i.text)))
                out << i.text;
    return out;
}

// Presence is judged by text: a section that was laid out but yields no texts on any page counts
// as absent.
bool hasSection(const report::Document& d, const QString& section) {
    for (const report::RenderPage& p : d.pages)
        if (!p.texts(section).isEmpty()) return true;
    return false;
}

// A small master-data set: three clubs besides the placeholder, players, referees, pitches,
// officials, an address, a district and an association.
struct Daten {
    // Keys returned by addClub. The rows below store them as links to the club, and persons() and
    // labels() use zeppelin to choose or link a club.
    int adler, zeppelin, mitte;
    Daten() {
        // Rows are written parents first, because each child stores the key that addRow or addClub
        // returned: association, then district, then clubs, then everything that points at a club.
        const int verband = addRow(StammVerz, "Verband",
                                   {{"VERBAND", "Westdeutscher Fußballverband"},
                                    {"STRASSE", "Friedrich-Alfred-Str. 10"},
                                    {"PLZ", "47055"},
                                    {"ORT", "Duisburg"},
                                    {"TELEFON", "0203 7172-0"}});
        const int kreis =
            addRow(StammVerz, "Kreise", {{"Nummer", "12"}, {"Name", "Kreis Nord"}, {"Verband", verband}});
        // The only club with a full set of address fields. Its Sortier "B" against Zeppelin's "A"
        // lets the two orders in clubs() differ: by name TSV Adler comes last, by sort field it
        // moves up to second place.
        adler = addClub("TSV Adler", {{"VNr", "100"},
                                      {"Sortier", "B"},
                                      {"VKreis", kreis},
                                      {"VAnrede", "Herr"},
                                      {"VName", "Vogt"},
                                      {"VVorname", "Volker"},
                                      {"VStrasse", "Am Sportplatz 1"},
                                      {"VPLZ", "12345"},
                                      {"VOrt", "Adlerhorst"},
                                      {"VTelClub", "01234 5678"},
                                      {"PName", "Pohl"},
                                      {"PStrasse", "Feldweg 2"},
                                      {"POrt", "Adlerhorst"}});
        // No address fields at all, so this club must print without an address block.
        zeppelin = addClub("FC Zeppelin", {{"VNr", "200"}, {"Sortier", "A"}});
        // The one inactive club. A place alone in VOrt and POrt is enough for it to count as a
        // club with an address.
        mitte = addClub("SV Mitte", {{"VNr", "300"}, {"Aktiv", false}, {"VOrt", "Mitte"}, {"POrt", "Mitte"}});
        // In Vereine2 the field VNr holds the club's key, not the club number "100" that is stored
        // under the same field name in the club's own row.
        addRow(StammVerz, "Vereine2",
               {{"VNr", adler}, {"Name", "Huber"}, {"Vorname", "Hans"}, {"Funktion", "Vorstand"}});
        addRow(StammVerz, "Vereine2",
               {{"VNr", zeppelin}, {"Name", "Maier"}, {"Vorname", "Mia"}, {"Funktion", "Jugendleiter"}});
        // Inserted out of alphabetical order, so a sorted print cannot come from the insertion
        // order. The clubs alternate by name as well: Abel and Zander belong to Adler, Berg and
        // Kurz to Zeppelin, which makes the alphabetic and the grouped lists differ. Kurz is the
        // only inactive player.
        const QList<QVariantList> spieler{{"Zander", adler, true},
                                          {"Abel", adler, true},
                                          {"Kurz", zeppelin, false},
                                          {"Berg", zeppelin, true}};
        for (const QVariantList& s : spieler)
            addRow(StammVerz, "Spieler",
                   {{"Name", s[0]}, {"Vorname", "Sven"}, {"Verein", s[1]}, {"Aktiv", s[2]}});
        // Stahl is the only inactive referee, and Zeppelin has one of each kind, so the selection
        // can be told apart within a single club.
        const QList<QVariantList> schiri{
            {"Richter", adler, true}, {"Stahl", zeppelin, false}, {"Pfeiffer", zeppelin, true}};
        for (const QVariantList& s : schiri)
            addRow(StammVerz, "Schiri",
                   {{"SRName", s[0]},
                    {"SRVorname", "Paul"},
                    {"SRVerein", s[1]},
                    {"SRAktiv", s[2]},
                    {"SRKreis", kreis}});
        addRow(StammVerz, "Platz",
               {{"PlNummer", "7"},
                {"PlBezeichnung", "Sportplatz Adlerhorst"},
                {"PlVerein", adler},
                {"PlStrasse", "Am Sportplatz 1"},
                {"PlOrt", "Adlerhorst"},
                {"PlAName", "Wart"},
                {"PlAVorname", "Willi"},
                {"PlATelMobil", "0170 1234"}});
        addRow(StammVerz, "Adressen",
               {{"AdrName", "Müller"},
                {"AdrVorname", "Max"},
                {"AdrStrasse", "Hauptstr. 5"},
                {"AdrOrt", "Neustadt"},
                {"AdrVerein", adler},
                {"AdrKreis", kreis},
                {"AdrVerband", verband}});
        // The kick-off schemes already exist from table creation, so the first one is edited
        // instead of a row being added. It receives one complete window, 1 August to 31 October at
        // 15:00; the other schemes stay without any.
        db::Table a(StammVerz, "Anstoss");
        a.open();
        a.first();
        a.edit();
        a.setInt("TagVon1", 1);
        a.setInt("MonatVon1", 8);
        a.setInt("TagBis1", 31);
        a.setInt("MonatBis1", 10);
        a.setString("Zeit1", "15:00");
        a.setInt("TagVon2", 1); // incomplete: not printed
        a.post();
    }
};

// Members are built in declaration order, and this order is needed: the temporary folder must
// exist before Daten writes rows into its tables, and the runner must stand before a test starts a
// print. Destruction runs in reverse, so the folder goes last.
struct Fixture {
    TempProgramFolder pf;
    Daten daten;
    RenderingRunner runner;
    // Set in the body, after all members are built, so the prints read the shipped templates and
    // nothing a member's constructor assigns can replace the path.
    Fixture() { BerichteVerz = reportTemplateFolder(); }
};

} // namespace

// Each print test builds its own Fixture, calls the same print function the program uses and then
// inspects the last document the runner rendered. Nothing carries over between data rows, so a
// test may add rows freely, as labels() does. Sections are addressed by the names the templates
// give them; renaming one in a template breaks the checks here.
class TestStammTemplates : public QObject {
    Q_OBJECT
private slots:
    void everyTemplateLoads_data() {
        QTest::addColumn<QString>("name");
        for (const QString& n : kTemplates)
            QTest::newRow(qPrintable(n)) << n;
    }
    void everyTemplateLoads() {
        QFETCH(QString, name);
        // Turning the exception into QFAIL keeps the loader's message in the test result, and the
        // remaining templates are still tried.
        try {
            const report::Template t = report::loadTemplate(reportTemplateFolder() + name);
            // A template that parses but names no table could not print any data, so loading alone
            // is not enough.
            QVERIFY(!t.main.tables.isEmpty());
        } catch (const report::Error& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // `seite` is the number handed to Direkt to choose the print, `titel` the expected heading,
    // and `zeile` holds texts that must all appear, in any order and in any of the detail
    // sections.
    void directPrints_data() {
        QTest::addColumn<int>("seite");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QStringList>("zeile");
        // The address row stores only keys for club, district and association. Their names in this
        // list show that the report's links are followed.
        QTest::newRow("Adressen") << 5 << "Adressen"
                                  << QStringList{"Müller, Max", "Hauptstr. 5", "TSV Adler", "Kreis Nord",
                                                 "Westdeutscher Fußballverband"};
        // "47055 Duisburg" and "Tel. 0203 7172-0" are single text items that the template puts
        // together from PLZ and ORT, and from a prefix and TELEFON.
        QTest::newRow("Verbände") << 6 << "Verbände"
                                  << QStringList{"Westdeutscher Fußballverband", "47055 Duisburg",
                                                 "Tel. 0203 7172-0"};
        QTest::newRow("Kreise") << 7 << "Kreise / Bezirke"
                                << QStringList{"12", "Kreis Nord", "Westdeutscher Fußballverband"};
        // Day and month fields are joined into one text: TagVon1 1, MonatVon1 8, TagBis1 31 and
        // MonatBis1 10 give "1.8. - 31.10.".
        QTest::newRow("Anstoßzeiten")
            << 9 << "Anstoßzeiten" << QStringList{"A-Junioren", "1.8. - 31.10.", "15:00 Uhr"};
    }
    void directPrints() {
        QFETCH(int, seite);
        QFETCH(QString, titel);
        QFETCH(QStringList, zeile);
        Fixture f;
        stammdruck::Direkt(seite);
        const report::Document& d = f.runner.docs.last();
        // Relies on the heading being the first text drawn in the header section.
        QCOMPARE(d.pages.first().texts("kopf").first(), titel);
        // The total is part of the text, so this also proves that the whole print fits on one
        // page.
        QVERIFY(d.pages.first().texts("fuss").contains("Seite 1 von 1"));
        // The detail sections of all four reports together. A report adds nothing for a section it
        // does not have, so one list serves every data row.
        const QStringList all = texts(d, {"adresse", "verband", "kreis", "kategorie", "zeitraum1"});
        for (const QString& z : zeile)
            QVERIFY2(all.contains(z), qPrintable(z + " | " + all.join(" | ")));
        // An incomplete window is left out; a scheme without windows says so.
        if (seite == 9) {
            // TagVon2 is set to 1 but the rest of the second window is empty, so its section must
            // not appear at all.
            QVERIFY(!hasSection(d, "zeitraum2"));
            // Table creation makes nine schemes and only the first was given a window, which
            // leaves 9 - 1 = 8 notices.
            QCOMPARE(texts(d, {"keine"}).size(), 8);
        }
    }

    // `auswahl` is 0 for all clubs, 1 for active and 2 for inactive ones. `reihe` gives the
    // expected clubs in print order, so it checks selection and sorting together.
    void clubs_data() {
        QTest::addColumn<int>("auswahl");
        QTest::addColumn<bool>("sortierfeld");
        QTest::addColumn<bool>("vAnschrift");
        QTest::addColumn<bool>("pAnschrift");
        QTest::addColumn<QStringList>("reihe");
        // The placeholder club "keine Zuordnung" is created as active and is therefore printed
        // between the real ones.
        QTest::newRow("nur aktive, nach Name")
            << 1 << false << true << true << QStringList{"FC Zeppelin", "keine Zuordnung", "TSV Adler"};
        // Sort field first: "A" for Zeppelin, "B" for Adler. The two clubs without a value follow,
        // by name among themselves. Ordering by name alone would put TSV Adler last.
        QTest::newRow("alle, nach Sortierfeld")
            << 0 << true << true << false
            << QStringList{"FC Zeppelin", "TSV Adler", "keine Zuordnung", "SV Mitte"};
        QTest::newRow("nicht aktive, ohne Vereinsanschrift")
            << 2 << false << false << true << QStringList{"SV Mitte"};
    }
    void clubs() {
        QFETCH(int, auswahl);
        QFETCH(bool, sortierfeld);
        QFETCH(bool, vAnschrift);
        QFETCH(bool, pAnschrift);
        QFETCH(QStringList, reihe);
        Fixture f;
        stammdruck::Vereine o;
        o.auswahl = auswahl;
        o.sortierfeld = sortierfeld;
        o.vAnschrift = vAnschrift;
        o.pAnschrift = pAnschrift;
        o.anschriftText = "Jugendleiter / Betreuer";
        stammdruck::VereineDrucken(o);
        const report::Document& d = f.runner.docs.last();
        // The section holds other texts besides the name, so the names to look for are given as a
        // filter, including those that must not appear.
        const QSet<QString> vereine{"FC Zeppelin", "keine Zuordnung", "TSV Adler", "SV Mitte"};
        QCOMPARE(texts(d, {"verein"}, vereine), reihe);
        QCOMPARE(hasSection(d, "vereinsanschrift"), vAnschrift);
        // A club without an address gets no empty block.
        const int mitAnschrift = int(reihe.contains("TSV Adler")) + int(reihe.contains("SV Mitte"));
        // The block's heading is counted once per printed club with an address: 1 for the first
        // data row (Adler), 2 for the second (Adler and Mitte), 0 when the block is switched off.
        QCOMPARE(texts(d, {"vereinsanschrift"}).count("Vereinsanschrift"), vAnschrift ? mitAnschrift : 0);
        QCOMPARE(hasSection(d, "anschrift2"), pAnschrift);
        if (pAnschrift) QVERIFY(texts(d, {"anschrift2"}).contains("Jugendleiter / Betreuer"));
        // Each official follows the club it belongs to, before the next club.
        const QStringList folge =
            texts(d, {"verein", "funktionaer"}, vereine + QSet<QString>{"Hans Huber", "Mia Maier"});
        // Official to club, using the printed form of the name, first name before surname.
        const QMap<QString, QString> von{{"Hans Huber", "TSV Adler"}, {"Mia Maier", "FC Zeppelin"}};
        for (auto it = von.begin(); it != von.end(); ++it) {
            const int at = folge.indexOf(it.key());
            // An official is printed exactly when the club is. With inactive clubs only, neither
            // Huber nor Maier may appear, and indexOf gives -1 for both.
            QCOMPARE(at >= 0, reihe.contains(it.value()));
            // The club must stand directly before its official. This works because each of these
            // clubs has just one; a second official for the same club would have the first one
            // before it.
            if (at >= 0) QCOMPARE(folge.at(at - 1), it.value());
        }
    }

    // Players and referees: alphabetic with the club column, grouped by club with or without a
    // new page per club, or one club's.
    void persons_data() {
        QTest::addColumn<bool>("schiri");
        // 0 prints one alphabetic list, 1 groups by club, 2 prints a single club.
        QTest::addColumn<int>("art");
        // Matters for the grouped print: 0 starts a new page per club, 1 keeps a club's lines
        // together, 2 lets them run on.
        QTest::addColumn<int>("seite");
        // 0 takes all persons, 1 the active and 2 the inactive ones.
        QTest::addColumn<int>("auswahl");
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QStringList>("kopf"); // group headers
        QTest::addColumn<int>("seiten");
        QTest::newRow("Spieler alphabetisch, aktive")
            << false << 0 << 0 << 1 << "ZT6_SPIELER1.RPT" << QStringList{"Abel", "Berg", "Zander"}
            << QStringList{} << 1;
        // Groups are ordered by club name and persons within them by surname: FC Zeppelin with
        // Berg comes before TSV Adler with Abel and Zander. Two clubs make two pages.
        QTest::newRow("Spieler gruppiert, neue Seite")
            << false << 1 << 0 << 1 << "ZT6_SPIELER.RPT" << QStringList{"Berg", "Abel", "Zander"}
            << QStringList{"FC Zeppelin", "TSV Adler"} << 2;
        QTest::newRow("Spieler gruppiert, nicht zusammenhalten")
            << false << 1 << 2 << 0 << "ZT6_SPIELER.RPT" << QStringList{"Berg", "Kurz", "Abel", "Zander"}
            << QStringList{"FC Zeppelin", "TSV Adler"} << 1;
        // Kurz is the only inactive player, so Adler has nobody to print and must not leave an
        // empty group header behind.
        QTest::newRow("Spieler gruppiert, zusammenhalten")
            << false << 1 << 1 << 2 << "ZT6_SPIELER.RPT" << QStringList{"Kurz"} << QStringList{"FC Zeppelin"}
            << 1;
        // The club is the one persons() sets, Zeppelin, and its header is printed although there
        // is only one group.
        QTest::newRow("Spieler eines Vereins")
            << false << 2 << 0 << 0 << "ZT6_SPIELER.RPT" << QStringList{"Berg", "Kurz"}
            << QStringList{"FC Zeppelin"} << 1;
        QTest::newRow("Schiedsrichter alphabetisch")
            << true << 0 << 0 << 0 << "ZT6_SCHIRI1.RPT" << QStringList{"Pfeiffer", "Richter", "Stahl"}
            << QStringList{} << 1;
        QTest::newRow("Schiedsrichter gruppiert, neue Seite, aktiv")
            << true << 1 << 0 << 1 << "ZT6_SCHIRI.RPT" << QStringList{"Pfeiffer", "Richter"}
            << QStringList{"FC Zeppelin", "TSV Adler"} << 2;
        QTest::newRow("Schiedsrichter gruppiert, eine Seite")
            << true << 1 << 2 << 0 << "ZT6_SCHIRI.RPT" << QStringList{"Pfeiffer", "Stahl", "Richter"}
            << QStringList{"FC Zeppelin", "TSV Adler"} << 1;
        QTest::newRow("Schiedsrichter eines Vereins, nicht aktiv")
            << true << 2 << 0 << 2 << "ZT6_SCHIRI.RPT" << QStringList{"Stahl"} << QStringList{"FC Zeppelin"}
            << 1;
    }
    void persons() {
        QFETCH(bool, schiri);
        QFETCH(int, art);
        QFETCH(int, seite);
        QFETCH(int, auswahl);
        QFETCH(QString, vorlage);
        QFETCH(QStringList, namen);
        QFETCH(QStringList, kopf);
        QFETCH(int, seiten);
        Fixture f;
        stammdruck::Personen o;
        o.art = art;
        o.seite = seite;
        o.auswahl = auswahl;
        // Set for every data row, yet it may restrict only the print for one club: the alphabetic
        // and grouped rows also expect Adler's people.
        o.verein = f.daten.zeppelin;
        if (schiri)
            QVERIFY(stammdruck::SchiriDrucken(o));
        else
            stammdruck::SpielerDrucken(o);
        // Compared by its ending, so a folder in front of the template name does not matter.
        QVERIFY(f.runner.requests.last().reportName.endsWith(vorlage));
        const report::Document& d = f.runner.docs.last();
        const QString zeile = schiri ? "schiri" : "spieler";
        // Collects surnames in print order. A line may show the surname alone or as "Abel, Sven",
        // so both forms are accepted; other texts of the line, such as the club, match neither.
        QStringList gefunden;
        for (const QString& t : texts(d, {zeile}))
            for (const char* n : {"Abel", "Berg", "Kurz", "Zander", "Pfeiffer", "Richter", "Stahl"})
                if (t == QLatin1String(n) || t.startsWith(QLatin1String(n) + ", ")) gefunden << n;
        QCOMPARE(gefunden, namen);
        const QSet<QString> vereine{"FC Zeppelin", "TSV Adler", "keine Zuordnung"};
        // Group headers are the texts of section "verein". In the alphabetic print the club is
        // drawn inside the person's own section, so the expected list is empty there.
        QCOMPARE(texts(d, {"verein"}, vereine), kopf);
        QCOMPARE(d.pageCount(), seiten);
        if (art == 0) {
            // The club stands in the person's line.
            QVERIFY(texts(d, {zeile}).contains("TSV Adler"));
        }
        // Data rows with more than one page must name at least two headers, since kopf[1] is read
        // here.
        if (seiten > 1) {
            // A new page per club: the second club's header opens page 2.
            QCOMPARE(d.pages[1].texts("verein").first(), kopf[1]);
        }
        if (schiri) {
            // Indexed by auswahl, so the order of the titles must stay all, active, inactive.
            const QString titel[] = {"Schiedsrichter", "Schiedsrichter (aktiv)",
                                     "Schiedsrichter (nicht aktiv)"};
            QCOMPARE(d.pages.first().texts("kopf").first(), titel[auswahl]);
        }
    }

    // Each block is switched off once while the other stays on, which shows that the two options
    // do not affect each other.
    void pitches_data() {
        QTest::addColumn<bool>("anschrift");
        QTest::addColumn<bool>("ansprech");
        QTest::newRow("beide") << true << true;
        QTest::newRow("nur Platz") << true << false;
        QTest::newRow("nur Ansprechpartner") << false << true;
    }
    void pitches() {
        QFETCH(bool, anschrift);
        QFETCH(bool, ansprech);
        Fixture f;
        stammdruck::PlatzDrucken(anschrift, ansprech);
        const report::Document& d = f.runner.docs.last();
        QCOMPARE(d.pages.first().texts("kopf").first(), QStringLiteral("Plätze"));
        QVERIFY(texts(d, {"platz"}).contains("Sportplatz Adlerhorst"));
        QVERIFY(texts(d, {"platz"}).contains("TSV Adler"));
        // Comparing with the flag tests both directions: the street must be there when asked for
        // and missing when not. Looking only in this section matters, because club Adler has the
        // same street in its own address.
        QCOMPARE(texts(d, {"platzanschrift"}).contains("Am Sportplatz 1"), anschrift);
        // The contact's name is joined first name first, from PlAVorname and PlAName.
        QCOMPARE(texts(d, {"ansprechpartner"}).contains("Willi Wart"), ansprech);
    }

    // Labels: 3 x 8 of 70 x 37 mm filled across; the 25th starts page 2. The source's first
    // selection field picks the driving table; its club comes through the links.
    void labels_data() {
        // Also the index into the arrays in labels(), so a further source needs an entry in each
        // of them.
        QTest::addColumn<int>("quelle");
        QTest::addColumn<bool>("verein");
        QTest::addColumn<bool>("anrede");
        QTest::newRow("Adressen mit Verein") << 2 << true << true;
        QTest::newRow("Schiedsrichter ohne Verein") << 3 << false << true;
        QTest::newRow("Plätze ohne Anrede") << 4 << true << false;
    }
    void labels() {
        QFETCH(int, quelle);
        QFETCH(bool, verein);
        QFETCH(bool, anrede);
        Fixture f;
        // The three arrays are read with `quelle`; entries 0 and 1 are fillers. Field names are
        // put together from the prefix, for instance "Adr" + "Name". The club field has its own
        // array because the prefix does not fit for pitches: the contact's fields start with
        // "PlA", the club's is PlVerein.
        const QString tabelle[] = {"", "", "Adressen", "Schiri", "Platz"};
        const QString p[] = {"", "", "Adr", "SR", "PlA"};
        const QString club[] = {"", "", "AdrVerein", "SRVerein", "PlVerein"};
        QStringList keys;
        // 26 rows fill the first sheet of 24 and put two labels on the next. The number is padded
        // to two digits so that sorting by name keeps the insertion order; unpadded, Name10 would
        // come before Name2.
        for (int i = 1; i <= 26; ++i) {
            QVariantMap row{{p[quelle] + "Name", QString("Name%1").arg(i, 2, 10, QChar('0'))},
                            {p[quelle] + "Vorname", "Eva"},
                            {p[quelle] + "Strasse", "Weg 1"},
                            {p[quelle] + "PLZ", "54321"},
                            {p[quelle] + "Ort", "Dorf"},
                            {club[quelle], f.daten.zeppelin}};
            // For pitches no form of address is stored, which is what the "Plätze ohne Anrede" row
            // relies on.
            if (quelle != 4) row.insert(p[quelle] + "Anrede", "Frau");
            // Only the keys of the new rows are collected. The row that Daten put into the same
            // table is not in the list, so it must not take up a label.
            keys << QString::number(addRow(StammVerz, tabelle[quelle], row));
        }
        etikett::Drucken(quelle, true, keys.join(", "), verein);
        const report::Document& d = f.runner.docs.last();
        QCOMPARE(d.pageCount(), 2);
        // Where the label of a row lies: page, column, row of the grid, and its text's offset.
        auto where = [&](const QString& name, int& page, int& col, int& row, QPointF& inLabel) {
            for (int pg = 0; pg < d.pageCount(); ++pg)
                for (const report::RenderItem& i : d.pages[pg].items)
                    if (i.text == "Eva " + name) {
                        page = pg;
                        // Positions are in millimetres and the division is cut to a whole number:
                        // a text at x = 145 lies in column 2, since 145 / 70 is a little over 2.
                        col = int(i.rect.x() / 70);
                        row = int(i.rect.y() / 37);
                        inLabel = QPointF(i.rect.x() - col * 70, i.rect.y() - row * 37);
                        // The text box must end at least 2 mm before the right edge of its label,
                        // so at 68 mm or less in the first column. A failed check leaves only this
                        // lambda, not the whole test.
                        QVERIFY2(i.rect.right() <= (col + 1) * 70 - 2, "text reaches the label's edge");
                        return;
                    }
            QFAIL(qPrintable(name));
        };
        // Starting at -1, a label that is not found cannot pass the comparisons below by chance.
        int page = -1, col = -1, row = -1;
        QPointF in;
        where("Name04", page, col, row, in);
        QCOMPARE(page, 0);
        QCOMPARE(col, 0);
        // Filling across, the fourth label is the first one of the second row: index 3 gives 3 / 3
        // = 1 for the row and 3 % 3 = 0 for the column.
        QCOMPARE(row, 1);
        QVERIFY(in.x() >= 3 && in.x() <= 8);
        // The label's top lies 37 mm below the first (within the sheet's half-millimetre offset).
        int p1, c1, r1;
        QPointF in1;
        where("Name01", p1, c1, r1, in1);
        // The row's multiple of 37 mm is already taken off both offsets, so equal values mean that
        // the rows are exactly 37 mm apart and no error builds up from row to row.
        QVERIFY(qAbs(in.y() - in1.y()) < 0.01);
        where("Name25", page, col, row, in);
        QCOMPARE(page, 1);
        QCOMPARE(col, 0);
        QCOMPARE(row, 0);
        where("Name24", page, col, row, in);
        // The last label of the sheet: index 23 gives row 23 / 3 = 7 and column 23 % 3 = 2.
        QCOMPARE(QList<int>({page, col, row}), QList<int>({0, 2, 7}));
        // The rows store only the club's key, so 26 names show that the link was followed for
        // every label. Without the option none may appear.
        QCOMPARE(texts(d, {"verein"}).count("FC Zeppelin"), verein ? 26 : 0);
        QCOMPARE(texts(d, {"anrede"}).count("Frau"), anrede ? 26 : 0);
        // Without a form of address the section has to vanish altogether instead of leaving a
        // blank line on the label.
        QVERIFY(anrede || !hasSection(d, "anrede"));
        QCOMPARE(texts(d, {"ort"}).count("54321 Dorf"), 26);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its .moc has to be included here, after
// the class is complete.
ZELTRA_TEST_MAIN(TestStammTemplates)
#include "tst_templates.moc"
