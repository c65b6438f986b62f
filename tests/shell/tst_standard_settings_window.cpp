/*
 * Works the standard settings window, mostly opened from the main window's menu, and checks what
 * it shows, what it previews on the main window and what remains after saving or leaving. The
 * tests share the Standard globals and the Ini table behind them, so each begins with a fresh
 * program folder and IniLaden. Starting values are put into the globals and written with
 * IniSpeichern before a window is built. Checks inside the callback given to openSettings run
 * while the settings window is open; those after the call see the state it left behind.
 */
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/settings/settings.h"
#include "core/settings/standard_settings_window.h"
#include "core/shared_routines.h"
#include "core/store/folders.h"
#include "core/value_combo.h"
#include "platform/db/table.h"
#include "platform/ui/colors.h"
#include "platform/widgets/colour_combo.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/shape_button.h"
#include "shell/main_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/master_data.h"
#include "tests/support/program_folder.h"
#include "tests/support/radio_groups.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

using testsupport::addClub;
using testsupport::chooser;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {
// Reads the record the table stands on after opening into a map by field name. The field list
// comes from the table, so comparing two maps covers the whole row, including columns added later.
QVariantMap iniRow() {
    db::Table t(StammVerz, QStringLiteral("Ini"));
    t.open();
    QVariantMap r;
    for (const QString& f : t.fieldNames())
        r[f] = t.value(f);
    return r;
}

// Writes a plain 16 x 16 bitmap and returns its full path. The name is appended to BilderVerz
// without a separator, so the folder variables must be set before this is called.
QString bitmap(const QString& name, QColor colour = Qt::red) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = BilderVerz + name;
    img.save(path, "BMP");
    return path;
}

// The main window on screen, started as the program starts it.
struct Main {
    // Built before the constructor body shows it. Create a Main after IniLaden and after writing
    // starting values, because the main window takes its look from the globals.
    TForm1 w;
    Main() { testsupport::showWindow(&w); }
};

// Opens the settings from the main window's menu and lets `drive` work the window.
void openSettings(Main& m, const std::function<void(TfrmStandard*)>& drive) {
    // Set by the callback and checked at the end. Without it a menu entry that opened nothing
    // would skip the checks in `drive` and the test would still pass.
    bool driven = false;
    // Registered before the menu entry is chosen, because the window opens, is worked and closes
    // within that call.
    runner().onOpen(QStringLiteral("TfrmStandard"), [&](QDialog* d) {
        auto* w = qobject_cast<TfrmStandard*>(d);
        // Returns from the lambda only, which leaves driven false, so the check after the menu
        // call fails too. Likewise a failed check inside `drive` ends that lambda, not the test
        // function that called openSettings.
        QVERIFY(w);
        driven = true;
        drive(w);
    });
    testsupport::chooseMenuEntry(m.w.menuBar(), m.w.mnuStandard);
    QVERIFY(driven);
}

// Distinct colours, so that a value saved into the wrong field shows up as a mismatch.
const ui::TColor kRot = ui::clRed, kGelb = ui::clYellow, kBlau = ui::clBlue, kLila = ui::clPurple,
                 kOliv = ui::clOlive, kTeal = ui::clTeal, kNavy = ui::clNavy;
const ui::TColor kEigen = 0x123456; // not one of the default colours
} // namespace

class TestStandardSettings : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheStoredSettings() {
        TempProgramFolder pf;
        // Added against the alphabet: Zollverein gets its number before Adlershof, so a list
        // sorted by number instead of name would fail below.
        addClub(QStringLiteral("Zollverein"));
        const int nr = addClub(QStringLiteral("Adlershof"));
        IniLaden();
        // Set after IniLaden, which would otherwise overwrite these values with the stored ones.
        StandardDreiPunkte = false;
        StandardTorDifferenz = true;
        StandardFairplayRot = 7;
        StandardPktVorarbeit = 3;
        StandardEigenerVerein = nr;
        StandardVerlaufStil = 6;
        StandardSchaltFarbe = int(kEigen);
        IniSpeichern();
        Main m;
        openSettings(m, [&](TfrmStandard* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("ZELTRA 6 - Standardeinstellungen"));
            QCOMPARE(w->cmbPunkte->currentText(), QStringLiteral("Zweipunktewertung"));
            QCOMPARE(w->cmbTore->currentText(), QStringLiteral("Tordifferenz"));
            QCOMPARE(w->edtRot->value(), 7);
            QCOMPARE(w->edtVorarbeit->value(), 3);
            QCOMPARE(w->cmbAusrichtung->currentText(), QStringLiteral("links oben diagonal"));
            QCOMPARE(w->cmbSchaltFarbe->colorValue(), kEigen);
            // "kein Verein" first, then the clubs by name (with the placeholder club).
            QStringList clubs;
            for (int i = 0; i < w->cmbVerein->count(); ++i)
                clubs << w->cmbVerein->itemText(i);
            QCOMPARE(clubs, (QStringList{"kein Verein", "Adlershof", "keine Zuordnung", "Zollverein"}));
            // The value list runs parallel to the entries. "0" is the number that stands for no
            // club, and it is what gets stored when this entry is chosen.
            QCOMPARE(w->cmbVerein->ValueList().value(0), QStringLiteral("0"));
            QCOMPARE(w->cmbVerein->currentText(), QStringLiteral("Adlershof"));
            QCOMPARE(w->btnTest->normalColor(), ui::color(kEigen));
        });
    }

    void savingStoresEverySettingAndAppliesTheLook() {
        TempProgramFolder pf;
        const int nr = addClub(QStringLiteral("FC Musterstadt"));
        IniLaden();
        const QString bild = bitmap(QStringLiteral("Hintergrund.bmp"));
        Main m;
        openSettings(m, [&](TfrmStandard* w) {
            // Entry 1 is the two-point rule here and the choice other than goal difference below,
            // so both flags must come back false.
            testsupport::chooseEntry(w->cmbPunkte, 1);
            testsupport::chooseEntry(w->cmbTore, 1);
            // Six different numbers, 11 to 16, so that two boxes swapped on saving cannot go
            // unnoticed.
            w->edtRot->setValue(11);
            w->edtGR->setValue(12);
            w->edtGelb->setValue(13);
            w->edtZeit->setValue(14);
            w->edtTore->setValue(15);
            w->edtVorarbeit->setValue(16);
            // Looks the entry up by club number, because its position depends on the names in the
            // list.
            testsupport::chooseEntry(w->cmbVerein, w->cmbVerein->ValueList().indexOf(QString::number(nr)));
            // The gradient's boxes take input in the gradient style only.
            testsupport::chooseItem(w->rgStil, 2);
            w->cmbStartFarbe->setColorValue(kGelb);
            w->cmbEndFarbe->setColorValue(kEigen);
            testsupport::chooseEntry(w->cmbAusrichtung, 4);
            // Style 1 comes last: it opens both the colour and the picture boxes used next, and it
            // is the style expected in Ini. The gradient values chosen under style 2 must be saved
            // all the same.
            testsupport::chooseItem(w->rgStil, 1);
            w->cmbHintergrund->setColorValue(kRot);
            // The answer is queued first, since the click opens the file chooser at once.
            chooser().answerFile(bild);
            testsupport::click(w->btnBild);
            testsupport::chooseItem(w->rgAnzeige, 2);
            w->cmbSchaltFarbe->setColorValue(kBlau);
            w->cmbSchaltMaus->setColorValue(kLila);
            w->cmbSchaltDruck->setColorValue(kOliv);
            w->cmbSchaltSchrift->setColorValue(kTeal);
            // Set to the opposite of what is expected after reloading, so a save that wrote this
            // global back as it stands would fail.
            StandardFarbe = true;
            testsupport::click(w->btnSpeichern);
            QVERIFY(!w->isVisible());
        });
        QCOMPARE(chooser().requests().size(), 1);
        QCOMPARE(chooser().requests().first().filters, QStringList{QStringLiteral("Bitmaps (*.bmp)")});

        // Whatever is in memory now, Ini.DB holds the choices.
        ResetGlobals();
        // IniLaden finds the table through a folder variable, so the folders are set again between
        // the reset and the load.
        OrdnerVariablenSetzen();
        IniLaden();
        QCOMPARE(StandardFarbe, false);
        QCOMPARE(StandardDreiPunkte, false);
        QCOMPARE(StandardTorDifferenz, false);
        QCOMPARE(StandardFairplayRot, 11);
        QCOMPARE(StandardFairplayGR, 12);
        QCOMPARE(StandardFairplayGelb, 13);
        QCOMPARE(StandardFairplayZeit, 14);
        // The casts here and on the colours give both sides one type, which QCOMPARE requires.
        QCOMPARE(int(StandardPktTore), 15);
        QCOMPARE(int(StandardPktVorarbeit), 16);
        QCOMPARE(StandardEigenerVerein, nr);
        QCOMPARE(StandardHintergrundStil, 1);
        QCOMPARE(ui::TColor(StandardHintergrund), kRot);
        QCOMPARE(ui::TColor(StandardStartFarbe), kGelb);
        QCOMPARE(ui::TColor(StandardEndFarbe), kEigen);
        QCOMPARE(StandardVerlaufStil, 4);
        QCOMPARE(StandardHintergrundBild, bild);
        QCOMPARE(StandardHintergrundAnzeig, 2);
        QCOMPARE(ui::TColor(StandardSchaltFarbe), kBlau);
        QCOMPARE(ui::TColor(StandardSchaltMaus), kLila);
        QCOMPARE(ui::TColor(StandardSchaltDruck), kOliv);
        QCOMPARE(ui::TColor(StandardSchaltSchrift), kTeal);

        // The main window shows the saved look.
        QCOMPARE(m.w.Hintergrund->style(), 1);
        QCOMPARE(m.w.Hintergrund->placement(), 2);
        QCOMPARE(m.w.Hintergrund->direction(), 4);
        QCOMPARE(m.w.Hintergrund->colour(), ui::color(kRot));
        QVERIFY(m.w.Hintergrund->hasPicture());
        // The buttons are counted from 1, so the loop runs from 1 to 25 and leaves index 0 alone.
        for (int i = 1; i <= 25; ++i) {
            QCOMPARE(m.w.btnM[i]->normalColor(), ui::color(kBlau));
            QCOMPARE(m.w.btnM[i]->hoverColor(), ui::color(kLila));
            QCOMPARE(m.w.btnM[i]->pressedColor(), ui::color(kOliv));
            QCOMPARE(m.w.btnM[i]->captionColor(), ui::color(kTeal));
        }
    }

    // A number the red-card box refuses leaves it as it was before the number was typed, the
    // status line says why, and the save stores the value shown; a club typed into the closed
    // club list and left by Tab is the club saved.
    void refusedNumberAndTypedClubAreWhatIsSaved_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("said");
        const QString bereich = QStringLiteral(
            "wurde nicht übernommen: dieses Feld nimmt nur eine ganze Zahl von 1 bis 100. Geben Sie eine "
            "gültige Eingabe ein.");
        // 1 and 15 lie within 1 to 100; the 0 would make 150. The box then returns to 5, the value
        // before typing began, and not to 15.
        QTest::newRow("150 over 5") << "150"
                                    << "5" << 5 << QStringLiteral("„150“ ") + bereich;
        // After the refusal the 7 replaces the restored 5 instead of making 57. The message about
        // 150 stays in the status line although 7 is accepted.
        QTest::newRow("150 over 5, then 7") << "1507"
                                            << "7" << 7 << QStringLiteral("„150“ ") + bereich;
        QTest::newRow("42 over 5") << "42"
                                   << "42" << 42 << QString();
    }
    void refusedNumberAndTypedClubAreWhatIsSaved() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        QFETCH(QString, said);
        TempProgramFolder pf;
        addClub(QStringLiteral("Alemannia Aachen"));
        const int birm = addClub(QStringLiteral("Birmingham City FC"));
        IniLaden();
        StandardFairplayRot = 5;
        StandardEigenerVerein = 0;
        IniSpeichern();
        Main m;
        openSettings(m, [&](TfrmStandard* w) {
            // Over the box's whole text, as after a Tab into it.
            w->edtRot->setFocus(Qt::TabFocusReason);
            // The rows depend on this selection: without it the typed digits would join the 5
            // instead of replacing it.
            QCOMPARE(w->edtRot->findChild<QLineEdit*>()->selectedText(), QStringLiteral("5"));
            testsupport::type(w->edtRot, keys);
            QCOMPARE(w->edtRot->text(), shown);
            QCOMPARE(w->statusBar()->currentMessage(), said);
            // Four letters are enough to pick the club; the Tab that follows must not lose that
            // choice.
            testsupport::type(w->cmbVerein, QStringLiteral("Birm"));
            QCOMPARE(w->cmbVerein->currentText(), QStringLiteral("Birmingham City FC"));
            testsupport::key(w, Qt::Key_Tab);
            testsupport::click(w->btnSpeichern);
            QVERIFY(!w->isVisible());
        });
        // The refused number is reported in the status line alone, with no message box.
        QCOMPARE(testsupport::prompts().count(), 0);
        ResetGlobals();
        OrdnerVariablenSetzen();
        IniLaden();
        QCOMPARE(StandardFairplayRot, stored);
        QCOMPARE(StandardEigenerVerein, birm);
    }

    void lookChangesArePreviewedOnTheMainWindow() {
        TempProgramFolder pf;
        IniLaden();
        const QString bild = bitmap(QStringLiteral("Vorschau.bmp"));
        Main m;
        // Kept for the end of the test, where the main window's buttons must still have this
        // colour.
        const QColor buttons = m.w.btnM[1]->normalColor();
        openSettings(m, [&](TfrmStandard* w) {
            testsupport::chooseItem(w->rgStil, 2);
            QCOMPARE(m.w.Hintergrund->style(), 2);
            testsupport::chooseEntry(w->cmbAusrichtung, 9);
            QCOMPARE(m.w.Hintergrund->direction(), 9);
            // Back to a style that opens the background colour box, which the gradient style
            // disables.
            testsupport::chooseItem(w->rgStil, 0);
            w->cmbHintergrund->setColorValue(kNavy);
            QCOMPARE(m.w.Hintergrund->colour(), ui::color(kNavy));
            testsupport::chooseItem(w->rgStil, 1);
            // Every selection in the picture dialog is shown at once.
            w->BildVorschau(bild);
            QVERIFY(m.w.Hintergrund->hasPicture());
            QVERIFY(!w->lblKeinBild->isVisibleTo(w));
            // A path with no file behind it must clear the picture shown before, not leave it
            // standing.
            w->BildVorschau(BilderVerz + QStringLiteral("fehlt.bmp"));
            QVERIFY(!m.w.Hintergrund->hasPicture());
            testsupport::chooseItem(w->rgAnzeige, 1);
            QCOMPARE(m.w.Hintergrund->placement(), 1);
            // Button colours go to the sample button only.
            w->cmbSchaltFarbe->setColorValue(kRot);
            w->cmbSchaltSchrift->setColorValue(kGelb);
            QCOMPARE(w->btnTest->normalColor(), ui::color(kRot));
            QCOMPARE(w->btnTest->captionColor(), ui::color(kGelb));
            QCOMPARE(m.w.btnM[1]->normalColor(), buttons);
            testsupport::click(w->btnBeenden);
        });
    }

    void leavingWithoutSavingChangesNothing_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("beenden") << false;
        QTest::newRow("title bar") << true;
    }
    void leavingWithoutSavingChangesNothing() {
        QFETCH(bool, titleBar);
        TempProgramFolder pf;
        addClub(QStringLiteral("SV Beispiel"));
        IniLaden();
        const QString bild = bitmap(QStringLiteral("Abbruch.bmp"));
        Main m;
        // Both snapshots are taken after the main window is up and before the settings open, so
        // differences found later come from the settings window.
        const QVariantMap before = iniRow();
        const LookSettings look = LookSettings::fromGlobals();
        const int style = m.w.Hintergrund->style();
        const QColor colour = m.w.Hintergrund->colour();
        openSettings(m, [&](TfrmStandard* w) {
            w->edtRot->setValue(99);
            testsupport::chooseEntry(w->cmbPunkte, 1);
            testsupport::chooseEntry(w->cmbVerein, 1);
            testsupport::chooseItem(w->rgStil, 2);
            w->cmbHintergrund->setColorValue(kEigen);
            chooser().answerFile(bild);
            testsupport::click(w->btnBild);
            w->cmbSchaltFarbe->setColorValue(kRot);
            // Proves that the preview reached the main window; otherwise finding the old style
            // after closing would show nothing.
            QCOMPARE(m.w.Hintergrund->style(), 2);
            // The number typed is not dropped without a question; "Nein" leaves it.
            testsupport::prompts().expect(
                QStringLiteral("Die eingegebenen Standardwerte wurden noch nicht gespeichert.\n\n"
                               "Ja speichert sie, Nein verwirft sie, Abbrechen kehrt zur Eingabe zurück."),
                ui::No);
            // Both ways out must ask the question expected above, so the answer is registered
            // before either is taken.
            if (titleBar)
                testsupport::closeByTitleBar(w);
            else
                testsupport::click(w->btnBeenden);
            QVERIFY(!w->isVisible());
            // The look is back before the main window's activation runs.
            QCOMPARE(m.w.Hintergrund->style(), style);
            QCOMPARE(m.w.Hintergrund->colour(), colour);
        });
        // Compares the whole stored row, so a field written by mistake is found even if this test
        // did not touch it.
        QCOMPARE(iniRow(), before);
        const LookSettings after = LookSettings::fromGlobals();
        QCOMPARE(after.HintergrundStil, look.HintergrundStil);
        QCOMPARE(after.Hintergrund, look.Hintergrund);
        QCOMPARE(after.HintergrundBild, look.HintergrundBild);
        QCOMPARE(after.SchaltFarbe, look.SchaltFarbe);
        QCOMPARE(StandardFairplayRot, before.value(QStringLiteral("StandardFairplayRot")).toInt());
        // Checked a second time now that openSettings has returned, in case the main window
        // changed its look again on becoming active.
        QCOMPARE(m.w.Hintergrund->style(), style);
        QCOMPARE(m.w.Hintergrund->colour(), colour);
        QVERIFY(!m.w.Hintergrund->hasPicture());
    }

    // The colour group serves styles 0 and 1, the picture group style 1 and the gradient group
    // style 2.
    void styleEnablesItsGroups_data() {
        QTest::addColumn<int>("stil");
        QTest::addColumn<bool>("farbe");
        QTest::addColumn<bool>("bild");
        QTest::addColumn<bool>("verlauf");
        QTest::newRow("Farbe (kein Bild)") << 0 << true << false << false;
        QTest::newRow("Farbe / Bild") << 1 << true << true << false;
        QTest::newRow("Farbverlauf (kein Bild)") << 2 << false << false << true;
    }
    void styleEnablesItsGroups() {
        QFETCH(int, stil);
        QFETCH(bool, farbe);
        QFETCH(bool, bild);
        QFETCH(bool, verlauf);
        TempProgramFolder pf;
        IniLaden();
        // Built without a main window: the enabling of the groups must work on its own.
        TfrmStandard w;
        testsupport::chooseItem(w.rgStil, stil);
        QCOMPARE(w.grpFarbe->isEnabled(), farbe);
        QCOMPARE(w.grpBild->isEnabled(), bild);
        QCOMPARE(w.btnBild->isEnabled(), bild);
        QCOMPARE(w.rgAnzeige->isEnabled(), bild);
        QCOMPARE(w.grpVerlauf->isEnabled(), verlauf);
    }

    void ownClubThatIsGoneIsSavedAsNone() {
        TempProgramFolder pf;
        addClub(QStringLiteral("TSV Alt"));
        IniLaden();
        // One club exists in this folder, and 999 is not its number, so the stored choice points
        // to nothing.
        StandardEigenerVerein = 999;
        IniSpeichern();
        TfrmStandard w;
        // Checked before the window is shown, so the constructor must already have fallen back to
        // the first entry.
        QCOMPARE(w.cmbVerein->currentText(), QStringLiteral("kein Verein"));
        testsupport::showWindow(&w);
        testsupport::click(w.btnSpeichern);
        // First the global as the save left it, then the same value read back from Ini.
        QCOMPARE(StandardEigenerVerein, 0);
        IniLaden();
        QCOMPARE(StandardEigenerVerein, 0);
    }

    void deletedPictureShowsNoneAndIsDropped() {
        TempProgramFolder pf;
        IniLaden();
        const QString bild = bitmap(QStringLiteral("Weg.bmp"));
        StandardHintergrundBild = bild;
        StandardHintergrundStil = 1;
        IniSpeichern();
        // Removed after the path was stored and before the main window starts, so both windows
        // meet a path whose file is gone.
        QVERIFY(QFile::remove(bild));
        Main m;
        QVERIFY(!m.w.Hintergrund->hasPicture());
        openSettings(m, [&](TfrmStandard* w) {
            QVERIFY(w->lblKeinBild->isVisibleTo(w));
            // The save stores this empty path, which is how the dead one disappears from the
            // settings.
            QVERIFY(w->currentPicture().isEmpty());
            testsupport::click(w->btnSpeichern);
        });
        QVERIFY(StandardHintergrundBild.isEmpty());
        QVERIFY(!m.w.Hintergrund->hasPicture());
    }

    void helpShowsTopic8() {
        TempProgramFolder pf;
        IniLaden();
        QList<int> asked;
        HilfeEinrichten(); // F1 in every window
        setHilfeHandler([&](int n) { asked << n; });
        TfrmStandard w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnHilfe);
        QTest::keyClick(w.edtRot, Qt::Key_F1);
        // The handler refers to the local list `asked`, so it is taken out before the test
        // function ends.
        setHilfeHandler({});
        QCOMPARE(asked, (QList<int>{8, 8})); // the button, then F1
        QCOMPARE(hilfeKontext(&w), 8);
    }

    void aboutBoxOpensFromTheMenu() {
        TempProgramFolder pf;
        IniLaden();
        Main m;
        // Guards against a menu entry that opens nothing, as driven does in openSettings.
        bool shown = false;
        runner().onOpen(QStringLiteral("TAboutBox"), [&](QDialog* d) {
            shown = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Info"));
        });
        testsupport::chooseMenuEntry(m.w.menuBar(), m.w.mnuInfo);
        QVERIFY(shown);
    }
};

ZELTRA_TEST_MAIN(TestStandardSettings)
#include "tst_standard_settings_window.moc"
