/*
 * Checks how the program's settings travel between global variables and the one row of the Ini
 * table. IniLaden fills the globals from the row and IniSpeichern writes them back; the tests
 * enter this loop at either end and compare the other. The globals outlive a single test, so tests
 * that look at them set up a temporary program folder and load before they compare. Two helpers
 * read and change the row directly, without going through the globals.
 */
#include "core/globals.h"
#include "core/settings/settings.h"
#include "core/store/folders.h"
#include "core/store/table_creation.h"
#include "platform/db/table.h"
#include "platform/db/types.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

using testsupport::TempProgramFolder;

namespace {
// Opens the table anew on every call and reads the record it stands on after opening, so it shows
// what has been posted, whatever the globals hold. Empty fields come back as invalid variants,
// which several tests rely on.
QVariantMap iniRow() {
    db::Table t(StammVerz, QStringLiteral("Ini"));
    t.open();
    QVariantMap r;
    for (const QString& f : t.fieldNames())
        r[f] = t.value(f);
    return r;
}

// Goes past the globals: they keep their old values until IniLaden is called. Without the post the
// change would not reach the row.
void setIniField(const QString& field, const QVariant& v) {
    db::Table t(StammVerz, QStringLiteral("Ini"));
    t.open();
    t.setValue(field, v);
    t.post();
}
} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // Pins every default a new installation starts with. The values pass through the freshly
    // created row first, so a wrong default can come from table creation as well as from loading.
    void firstStartGivesTheDefaults() {
        TempProgramFolder pf;
        IniLaden();
        QCOMPARE(AktPlanID, 0);
        // A one-character setting without a value is a null QChar, not a blank.
        QVERIFY(AktPlanTyp.isNull());
        QVERIFY(AktStaffelname.isEmpty());
        QVERIFY(AktSpielzeit.isEmpty());
        QCOMPARE(AktVereine, 0);
        QCOMPARE(AktSpieltage, 0);
        QVERIFY(AktStaffelTyp.isNull());
        QCOMPARE(AktDreipunkte, true);
        QCOMPARE(AktKontrolle, true);
        QCOMPARE(AktErsteSpielNr, 0);
        for (SettingByte b :
             {PlanDruckSort, PlanDruckStrich, PlanDruckDatum, PlanDruckBStriche, PlanDruckBereich,
              PlanDruckFarbe, PlanDruckSpTage, PlanDruckSchiri, PlanDruckSchiriNum})
            QCOMPARE(b, SettingByte(0));
        QCOMPARE(PlanDruckUmbruch, true);
        QCOMPARE(PlanDruckChrono, true);
        for (const QString* s :
             {&SicherungKomplett, &SicherungStaffel, &SicherungStamm, &SicherungKomplettDatei,
              &SicherungStaffelDatei, &SicherungStammDatei, &StandardHintergrundBild,
              &StandardTextverarbeitung, &HTMLSpeicherVerz, &HTMLBildHG})
            QVERIFY(s->isEmpty());
        QCOMPARE(StandardDreiPunkte, true);
        QCOMPARE(StandardTorDifferenz, true);
        QCOMPARE(StandardFairplayGelb, 2);
        QCOMPARE(StandardFairplayGR, 3);
        QCOMPARE(StandardFairplayRot, 5);
        QCOMPARE(StandardFairplayZeit, 1);
        QCOMPARE(StandardPktTore, SettingWord(3));
        QCOMPARE(StandardPktVorarbeit, SettingWord(1));
        QCOMPARE(StandardEigenerVerein, 0);
        // Colours are whole numbers. 0x80FF80 is 8454016 in decimal, the form in which the table
        // tests expect the same field.
        QCOMPARE(StandardHintergrund, 0x80FF80);
        QCOMPARE(StandardHintergrundStil, 0);
        QCOMPARE(StandardHintergrundAnzeig, 0);
        QCOMPARE(StandardStartFarbe, 0xFF0000);
        QCOMPARE(StandardEndFarbe, 0xFFFF00);
        QCOMPARE(StandardVerlaufStil, 0);
        QCOMPARE(StandardSchaltFarbe, 0x55FF55);
        QCOMPARE(StandardSchaltMaus, 0x95FF95);
        QCOMPARE(StandardSchaltDruck, 0xE1FFE1);
        QCOMPARE(StandardSchaltSchrift, 0);
        QCOMPARE(StandardSchrift, 0);
        QCOMPARE(StandardFarbe, true);
        QCOMPARE(StandardGelbSperreNach, 5);
        QCOMPARE(StandardGelbTest, false);
        QCOMPARE(StandardVerlauf, 0);
        QCOMPARE(TextSpielNr, false);
        QCOMPARE(TextDatum, true);
        QCOMPARE(TextAnstoss, true);
        QCOMPARE(TextPlatzVor, true);
        QCOMPARE(TextGUV, true);
        QCOMPARE(TextTorDifferenz, true);
        QCOMPARE(TextSchiri, false);
        QCOMPARE(TextLIndex, SettingByte(0));
        QCOMPARE(ErgTabErgCheck, SettingByte(0));
        QCOMPARE(ErgTabTabCheck, SettingByte(0));
        QCOMPARE(HTMLchkTabNach, SettingByte(0));
        QCOMPARE(HTMLchkEnde, SettingByte(0));
        QCOMPARE(HTMLSeitenHG, 0xFFFFFF);
        QCOMPARE(HTMLTitelHG, 0xFF0000);
        QCOMPARE(HTMLTitel2HG, 0xD5D500);
        QCOMPARE(HTMLSpaltenHG, 0xFFFF00);
        QCOMPARE(HTMLDatenHG, 16777215);
        QCOMPARE(HTMLAufsteigerHG, 0x80FF80);
        QCOMPARE(HTMLAbsteigerHG, 0x9B9BFF);
        QCOMPARE(HTMLRelegationHG, 0xB3FFB3);
        QCOMPARE(HTMLRelegationAbHG, 0xBFBFFF);
        QCOMPARE(HTMLEigenerHG, 0xA4FFFF);
        for (bool t :
             {HTMLSeiteTrans, HTMLTitelTrans, HTMLTitel2Trans, HTMLSpalteTrans, HTMLDatenTrans, HTMLZeit,
              HTMLAufsteigerTrans, HTMLAbsteigerTrans, HTMLRelegationTrans, HTMLEigenerTrans})
            QCOMPARE(t, false);
        QCOMPARE(HTMLFarbeTitel1, 16777215);
        for (int c : {HTMLFarbeTitel2, HTMLFarbeSpalte, HTMLFarbeDaten, HTMLFarbeAufsteiger,
                      HTMLFarbeAbSteiger, HTMLFarbeRelegation, HTMLFarbeRelegationAb, HTMLFarbeEigener,
                      HTMLFarbeTabTitel, HTMLFarbeTabSpalte, HTMLFarbeTabDaten})
            QCOMPARE(c, 0);
        QCOMPARE(HTMLGroesseTitel1, SettingByte(3));
        QCOMPARE(HTMLGroesseTitel2, SettingByte(8));
        QCOMPARE(HTMLGroesseSpalte, SettingByte(8));
        QCOMPARE(HTMLGroesseDaten, SettingByte(8));
        QCOMPARE(HTMLTabBreite, SettingWord(90));
        QCOMPARE(HTMLZeilenHoehe, SettingByte(2));
        // The same colour as HTMLTitel2HG, written in decimal: 14013696 is 0xD5D500. Likewise
        // 16776960 below is 0xFFFF00 and 16777215 is 0xFFFFFF.
        QCOMPARE(HTMLTabTitelHG, 14013696);
        QCOMPARE(HTMLTabSpalteHG, 16776960);
        QCOMPARE(HTMLTabDatenHG, 16777215);
        // This default is made while loading, not at creation: the field itself is still empty in
        // the row, as the loop below checks.
        QCOMPARE(BerichtHGBild, pf.path() + QStringLiteral("Platz.JPG"));

        // The fields no global mirrors stay empty at creation.
        const QVariantMap row = iniRow();
        // BerichtHGBild and StandardSchrift are empty here although their globals already read as
        // a path and as 0. Loading supplies a value for an empty field without writing it back.
        for (const char* f : {"StaffelStart", "LetzteSpNrFreundschaft", "SpielPlanID", "SpielDatum",
                              "SpielSpieltag", "BerichtHGBild", "StandardSchrift"})
            QVERIFY2(!row.value(QString::fromLatin1(f)).isValid(), f);
    }

    // Creating the Ini row takes over three web settings from the globals as they stand at that
    // moment. The folder must start without tables, otherwise the row would already exist and the
    // globals would be ignored.
    void creationTakesTheWebGlobalsOfThatMoment() {
        TempProgramFolder pf(TempProgramFolder::FoldersOnly);
        HTMLSpeicherVerz = QStringLiteral("/srv/web/");
        HTMLchkTabNach = 2;
        HTMLchkEnde = 1;
        StammTabellenAnlegen();
        // Wipes the globals, so the values compared below can only come from the row. The folder
        // variables have to be set again before loading, because the tables are looked up through
        // them.
        ResetGlobals();
        OrdnerVariablenSetzen();
        IniLaden();
        QCOMPARE(HTMLSpeicherVerz, QStringLiteral("/srv/web/"));
        QCOMPARE(HTMLchkTabNach, SettingByte(2));
        QCOMPARE(HTMLchkEnde, SettingByte(1));
    }

    // Every mirrored field survives IniLaden followed by IniSpeichern onto an emptied row.
    void everyFieldRoundTrips() {
        TempProgramFolder pf;
        const QStringList felder = IniGlobalFelder();
        // Counts the mirrored fields; the whole row has more, 121 in its table definition.
        // Mirroring another field means raising this number.
        QCOMPARE(felder.size(), 109);
        QVariantMap written;
        {
            db::Table t(StammVerz, QStringLiteral("Ini"));
            t.open();
            // Each field gets its own running number, so two fields swapped in loading or saving
            // are noticed. The highest is 109, which still fits into a byte setting without being
            // cut.
            int i = 1;
            for (const QString& f : felder) {
                QVariant v;
                switch (t.fieldType(f)) {
                case db::FieldType::Boolean:
                    v = qint64(i % 2);
                    break;
                case db::FieldType::String:
                    // One-character fields take a single letter, the others a text such as "W12"
                    // that names its position.
                    v = t.fieldSize(f) == 1 ? QStringLiteral("P") : QStringLiteral("W%1").arg(i);
                    break;
                default:
                    v = qint64(i);
                    break;
                }
                t.setValue(f, v);
                written[f] = v;
                ++i;
            }
            t.post();
        }
        IniLaden();
        // The first listed field received 1, so this also fixes that the list begins with the
        // field behind AktPlanID.
        QCOMPARE(AktPlanID, 1);
        QCOMPARE(AktPlanTyp, QChar(u'P'));
        {
            db::Table t(StammVerz, QStringLiteral("Ini"));
            t.open();
            // Emptying the row first makes sure that everything found in it afterwards was written
            // by IniSpeichern and is not left over.
            for (const QString& f : felder)
                t.clearField(f);
            t.post();
        }
        IniSpeichern();
        const QVariantMap row = iniRow();
        // Compared as text, because the number type read from the table need not be the one that
        // was written.
        for (const QString& f : felder)
            QCOMPARE(row.value(f).toString(), written.value(f).toString());
        // A change made in memory and then saved is what the next load sees.
        StandardHintergrund = 0x123456;
        // A null character must be saved as an empty field. Both globals are then changed in
        // memory, so the following load has to overwrite them to pass.
        AktStaffelTyp = QChar();
        IniSpeichern();
        StandardHintergrund = 0;
        AktStaffelTyp = QChar(u'X');
        IniLaden();
        QCOMPARE(StandardHintergrund, 0x123456);
        QVERIFY(AktStaffelTyp.isNull());
        QVERIFY(!iniRow().value(QStringLiteral("StaffelTyp")).isValid());
    }

    // `loaded` is what remains of `stored` in the global's type. A byte keeps the lowest eight
    // bits: 300 becomes 300 - 256 = 44 and -1 becomes 255. The word settings keep their sign, so
    // -5 stays -5.
    void narrowGlobalsTakeTheirWidth_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("loaded");
        QTest::newRow("byte 300") << "PlanDruckSort" << 300 << 44;
        QTest::newRow("byte -1") << "TextLIndex" << -1 << 255;
        QTest::newRow("byte 255") << "HTMLZeilenHoehe" << 255 << 255;
        QTest::newRow("word negative") << "HTMLTabBreite" << -5 << -5;
        QTest::newRow("word max") << "StandardPktTore" << 32767 << 32767;
        QTest::newRow("integer") << "StandardFairplayRot" << -300 << -300;
    }
    void narrowGlobalsTakeTheirWidth() {
        QFETCH(QString, field);
        QFETCH(int, stored);
        QFETCH(int, loaded);
        TempProgramFolder pf;
        setIniField(field, stored);
        IniLaden();
        // The map copies the globals' values, so it has to be built after loading. A data row for
        // another field needs an entry here, since an unknown name simply gives 0.
        const QMap<QString, int> globals = {
            {"PlanDruckSort", PlanDruckSort},     {"TextLIndex", TextLIndex},
            {"HTMLZeilenHoehe", HTMLZeilenHoehe}, {"HTMLTabBreite", HTMLTabBreite},
            {"StandardPktTore", StandardPktTore}, {"StandardFairplayRot", StandardFairplayRot}};
        QCOMPARE(globals.value(field), loaded);
        IniSpeichern();
        // Saving writes the narrowed value back: a stored 300 is 44 in the row afterwards.
        QCOMPARE(iniRow().value(field).toInt(), loaded);
    }

    void reportPictureDefaultsToTheProgramFolder() {
        TempProgramFolder pf;
        IniLaden();
        QCOMPARE(BerichtHGBild, ProgVerz + QStringLiteral("Platz.JPG"));
        IniSpeichern();
        // Saving after the first load turns the default into a stored path, although the field was
        // empty before.
        QCOMPARE(iniRow().value(QStringLiteral("BerichtHGBild")).toString(),
                 ProgVerz + QStringLiteral("Platz.JPG"));
        // A path in the row wins over the default and is taken as it stands, outside the program
        // folder too.
        setIniField(QStringLiteral("BerichtHGBild"), QStringLiteral("/bilder/feld.jpg"));
        IniLaden();
        QCOMPARE(BerichtHGBild, QStringLiteral("/bilder/feld.jpg"));
    }

    void aValueTheRowCannotHoldWritesNothing() {
        TempProgramFolder pf;
        IniLaden();
        const QVariantMap before = iniRow();
        // A valid change next to an invalid one: 70000 is above the 32767 a Smallint can hold. The
        // 7 must not reach the row either, so saving is all or nothing.
        AktPlanID = 7;
        StandardFairplayGelb = 70000; // Smallint field
        QVERIFY_THROWS_EXCEPTION(db::Error, IniSpeichern());
        QCOMPARE(iniRow(), before);
    }

    // Day before month, with or without leading zeros. Text that is no calendar date, such as 31
    // February, gives an invalid QDate and not a neighbouring day.
    void backupDateTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("date") << "03.11.2026" << QDate(2026, 11, 3);
        QTest::newRow("short") << "3.1.2026" << QDate(2026, 1, 3);
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("no date") << "31.02.2026" << QDate();
        QTest::newRow("garbage") << "gestern" << QDate();
    }
    void backupDateTexts() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(SicherungsDatum(text), date);
    }
};

ZELTRA_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
