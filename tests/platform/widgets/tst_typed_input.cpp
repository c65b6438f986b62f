// What a box takes from the keys and the clipboard: as typed, or refused with a sentence in the
// status line that quotes it and names what the box takes; never cut or changed without a word.
// One row per box kind and input, typed key by key or pasted with Ctrl+V.
#include "platform/ui/status_line.h"
#include "platform/ui/window.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/field_binder.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// A window with one box of each kind under test, reached by the names used in the data rows. The
// boxes are created with the window as parent, so it owns them and the plain pointers are valid as
// long as it lives. The preset values are part of the expectations: a refused input has to bring
// them back.
class Probe : public ui::Window {
public:
    // Passing false leaves the window without a status line, for the test of a dialog that has
    // none.
    explicit Probe(bool mitStatuszeile = true) {
        auto* l = new QVBoxLayout(this);
        name = new QLineEdit(this);
        name->setMaxLength(30);
        zusatz = new widgets::Edit(this);
        zusatz->setMaxLength(10);
        // A lone v becomes "n.V."; typing on has to turn it back into an ordinary v.
        zusatz->setShortForm(QLatin1Char('v'), QStringLiteral("n.V."));
        zusatz->setShortForm(QLatin1Char('w'), QStringLiteral("Wertung"));
        tore = new widgets::NumberEdit(this);
        tore->setMaxLength(2);
        // The rule for pasted text, with the same two-digit limit the length sets for typed keys.
        tore->setPasteRule(widgets::digitsPaste(2));
        rot = new QSpinBox(this);
        rot->setRange(1, 100);
        // The value the spin box returns to in the rows that refuse an input.
        rot->setValue(3);
        datum = new widgets::DateEdit(this);
        auswahl = new QComboBox(this);
        auswahl->setEditable(true);
        maske = new QLineEdit(this);
        // Eight digit places with a blank for the unfilled ones. text() leaves the blanks out, so
        // the empty box reads "..", the value the data rows expect.
        maske->setInputMask(QStringLiteral("99.99.9999; "));
        zeit = new widgets::TimeEdit(this);
        zeit->setText(QStringLiteral("15:00"));
        gezeigt = new widgets::Edit(this);
        gezeigt->setInputMask(QStringLiteral("99.99.9999; "));
        gezeigt->setText(QStringLiteral("18.12.2026"));
        zuschauer = new widgets::Edit(this);
        zuschauer->setMaxLength(6);
        // The hook drops a key by setting the character to null. isDigit also accepts digits of
        // other scripts, hence the bound of 128; character 8 is Backspace and must pass, or
        // nothing could be deleted.
        zuschauer->setKeyPressHandler([](QChar& c) {
            if (!(c.isDigit() && c.unicode() < 128) && c != QChar(8)) c = QChar();
        });
        zuschauer->setPasteRule(widgets::digitsPaste(6));
        zuschauer->setText(QStringLiteral("0"));
        memo = new QPlainTextEdit(this);
        // QPlainTextEdit has no maximum length of its own, so the limit is attached from outside.
        widgets::limitLength(memo, 20);
        weiter = new QLineEdit(this);
        for (QWidget* w : std::initializer_list<QWidget*>{name, zusatz, tore, rot, datum, auswahl, maske,
                                                          zeit, gezeigt, zuschauer, memo, weiter})
            l->addWidget(w);
        // Creates the status line; without this call the window has none at the start.
        if (mitStatuszeile) statusBar();
    }

    // A name that is not listed gives the plain masked box, so a misspelt one in a data row would
    // test that box instead.
    QWidget* box(const QString& n) const {
        if (n == "name") return name;
        if (n == "zusatz") return zusatz;
        if (n == "tore") return tore;
        if (n == "rot") return rot;
        if (n == "datum") return datum;
        if (n == "auswahl") return auswahl;
        if (n == "zeit") return zeit;
        if (n == "gezeigt") return gezeigt;
        if (n == "zuschauer") return zuschauer;
        if (n == "memo") return memo;
        return maske;
    }
    // The three boxes that are not line edits are answered first. A new box of another kind needs
    // its own line here, or the cast below would be wrong for it.
    QString text(const QString& n) const {
        if (n == "rot") return rot->text();
        if (n == "memo") return memo->toPlainText();
        if (n == "auswahl") return auswahl->currentText();
        return static_cast<QLineEdit*>(box(n))->text();
    }
    QLineEdit* name;
    widgets::Edit* zusatz;
    widgets::NumberEdit* tore;
    QSpinBox* rot;
    widgets::DateEdit* datum;
    QComboBox* auswahl;
    QLineEdit* maske;
    widgets::TimeEdit* zeit;
    widgets::Edit* gezeigt;   // a masked date box showing a date
    widgets::Edit* zuschauer; // digits only through its key hook
    QPlainTextEdit* memo;
    QLineEdit* weiter;
};

// One key per character, a character beyond the basic plane as one key, as a keyboard under X
// gives it: Shift pressed and released around a capital or a shifted sign, the character's events
// carrying it; "\n" is Enter.
void tippen(QWidget* w, const QString& text) {
    // The signs that sit on shifted keys of a German keyboard; capitals are recognised separately
    // by isUpper.
    static const QString mitShift = QStringLiteral("!\"§$%&/()=?`*'>;:_°");
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An emoji such as 😀 takes two UTF-16 units. Both are sent as the text of one key, and the
        // index then steps over the second.
        QString c = text.mid(i, text.at(i).isHighSurrogate() ? 2 : 1);
        if (c.size() == 2) ++i;
        // Tab, Backspace and Enter are sent as real keys. A Tab moves the focus, so characters
        // after it go to the next box.
        if (c == QLatin1String("\t")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            continue;
        }
        if (c == QLatin1String("\b")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            continue;
        }
        if (c == QLatin1String("\n")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            continue;
        }
        const QChar up = c.at(0).toUpper();
        // Qt's key codes equal the upper-case Latin-1 codes in this range: "a" gives 0x41, which
        // is Key_A. For characters such as Ж or € the key is unknown and only the event's text
        // tells what was typed.
        const int key =
            up.unicode() >= 0x20 && up.unicode() < 0x100 ? int(up.unicode()) : int(Qt::Key_unknown);
        const bool shift = c.at(0).isUpper() || mitShift.contains(c);
        const Qt::KeyboardModifiers m = shift ? Qt::ShiftModifier : Qt::NoModifier;
        // Asked anew for each character, because the previous one may have moved the focus; the
        // box passed in serves when nothing has it.
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        // Shift arrives as a key of its own without text. A box must not take it for input, nor
        // let it end a run of typed keys.
        if (shift) {
            QKeyEvent s(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
            QApplication::sendEvent(ziel, &s);
        }
        QKeyEvent press(QEvent::KeyPress, key, m, c);
        QApplication::sendEvent(ziel, &press);
        QKeyEvent release(QEvent::KeyRelease, key, m, c);
        QApplication::sendEvent(ziel, &release);
        if (shift) {
            QKeyEvent s(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
            QApplication::sendEvent(ziel, &s);
        }
    }
}

// The quote is the text as it would have been with the refused character, so it is one longer than
// n when a single key went too far.
QString zuLang(const QString& quote, int n) {
    return QStringLiteral("„%1“ ist zu lang: dieses Feld nimmt höchstens %2 Zeichen. Kürzen Sie den Text.")
        .arg(quote)
        .arg(n);
}

// Both values go in with one arg call, so a "%2" inside the quoted input is not replaced.
QString nimmt(const QString& quote, const QString& takes) {
    return QStringLiteral(
               "„%1“ wurde nicht übernommen: dieses Feld nimmt %2. Geben Sie eine gültige Eingabe ein.")
        .arg(quote, takes);
}

// The sentence for a paste, which quotes the whole clipboard text even if just one character of it
// is at fault.
QString eingefuegt(const QString& quote, const QString& takes) {
    return QStringLiteral(
               "Der eingefügte Text \"%1\" wurde nicht übernommen: dieses Feld nimmt %2. Fügen Sie "
               "eine gültige Eingabe ein oder tippen Sie sie.")
        .arg(quote, takes);
}

// For a character the program's files cannot hold; the code is its Unicode number, such as U+1F600
// for 😀.
QString zeichen(const QString& c, const QString& code) {
    return QStringLiteral(
               "Das Zeichen „%1“ (%2) wurde nicht übernommen: die Dateien des Programms können es nicht "
               "speichern. Geben Sie den Text ohne dieses Zeichen ein.")
        .arg(c, code);
}

} // namespace

class TestTypedInput : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row too. Both tests below demand a prompt count of 0, so accepting
    // plain messages here does not let one go unnoticed.
    void init() { testsupport::prompts().setAcceptPlainMessages(true); }

    void keptOrRefusedWithASentence_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("input"); // "\t" leaves the box, "\b" is Backspace
        QTest::addColumn<QString>("shown");
        // Each refusal replaces the sentence before it, so this is the one for the last refused
        // key.
        QTest::addColumn<QString>("said"); // the status line afterwards
        // 38 characters. Typed into a box of 30, the first 30 stay and eight keys are refused; the
        // last is the 0 of 1910, which is why the quote ends in it.
        const QString lang = QStringLiteral("Vereinigte Sportfreunde Nordstadt 1910");
        QTest::newRow("name typed beyond 30")
            << "name" << false << lang << lang.left(30) << zuLang(lang.left(30) + "0", 30);
        // A paste is taken whole or not at all: with 38 characters for 30 places the box stays
        // empty and is not filled up to its limit.
        QTest::newRow("name pasted beyond 30")
            << "name" << true << lang << ""
            << QStringLiteral(
                   "Der eingefügte Text \"%1\" wurde nicht übernommen: dieses Feld nimmt höchstens 30 "
                   "Zeichen, mit ihm wären es 38. Kürzen Sie den Text vor dem Einfügen.")
                   .arg(lang);
        QTest::newRow("name pasted whole") << "name" << true << "SV Blau-Weiß"
                                           << "SV Blau-Weiß"
                                           << "";
        // Only the emoji is refused; the blank typed before it stays.
        QTest::newRow("emoji typed") << "name" << false << "Adler 😀"
                                     << "Adler " << zeichen("😀", "U+1F600");
        QTest::newRow("emoji pasted") << "name" << true << "Adler 😀"
                                      << "" << zeichen("😀", "U+1F600");
        QTest::newRow("Cyrillic typed") << "name" << false << "Ж"
                                        << "" << zeichen("Ж", "U+0416");
        // The euro sign lies outside Latin-1 and is still taken, so the test for allowed
        // characters cannot be a plain limit of 255.
        QTest::newRow("euro sign taken") << "name" << false << "5 €"
                                         << "5 €"
                                         << "";
        QTest::newRow("short form alone") << "zusatz" << false << "v"
                                          << "n.V."
                                          << "";
        // After the v the box shows "n.V."; the e that follows takes the short form back, and the
        // word goes on as "ve".
        QTest::newRow("short form gives way") << "zusatz" << false << "verlegt"
                                              << "verlegt"
                                              << "";
        // A pasted v is ordinary text and is not expanded.
        QTest::newRow("short-form key pasted") << "zusatz" << true << "verlegt"
                                               << "verlegt"
                                               << "";
        // "Wertung ko" fills the ten places. The eight keys left are refused one by one, and the
        // quote shows the last of them, the t.
        QTest::newRow("short form typed on beyond 10") << "zusatz" << false << "Wertung korrigiert"
                                                       << "Wertung ko" << zuLang("Wertung kot", 10);
        QTest::newRow("short form pasted beyond 10")
            << "zusatz" << true << "Wertung korrigiert"
            << ""
            << QStringLiteral(
                   "Der eingefügte Text \"Wertung korrigiert\" wurde nicht übernommen: dieses Feld nimmt "
                   "höchstens 10 Zeichen, mit ihm wären es 18. Kürzen Sie den Text vor dem Einfügen.");
        // A box whose value is taken whole goes back to what it held before the keys began.
        QTest::newRow("goals typed 100") << "tore" << false << "100"
                                         << "" << nimmt("100", "nur eine Zahl mit höchstens zwei Ziffern");
        // The blank is not trimmed away quietly: " 2" is refused as a whole.
        QTest::newRow("goals pasted blank 2")
            << "tore" << true << " 2"
            << "" << eingefuegt(" 2", "nur eine Zahl mit höchstens zwei Ziffern");
        // The letter costs the 5 as well, because the box goes back to being empty.
        QTest::newRow("goals typed 5a") << "tore" << false << "5a"
                                        << "" << nimmt("5a", "nur eine Zahl mit höchstens zwei Ziffern");
        const QString bereich = QStringLiteral("nur eine ganze Zahl von 1 bis 100");
        // 1 and 15 are within range; the second 0 would make 150, so the box returns to 3 and not
        // to 15.
        QTest::newRow("spin 150") << "rot" << false << "150"
                                  << "3" << nimmt("150", bereich);
        // After the refusal the restored 3 is replaced by the next key: the box shows 7, not 37,
        // and the sentence about 150 stays.
        QTest::newRow("spin 150, the keys after go on") << "rot" << false << "1507"
                                                        << "7" << nimmt("150", bereich);
        QTest::newRow("spin 5a") << "rot" << false << "5a"
                                 << "3" << nimmt("5a", bereich);
        // Here the verdict that counts falls on leaving the box, and the sentence then adds which
        // value is shown again.
        QTest::newRow("spin 0 left") << "rot" << false << "0\t"
                                     << "3" << nimmt("0", bereich) + " Das Feld zeigt wieder 3.";
        // The preset is selected, so one Backspace empties the box; leaving it empty brings back
        // the 3.
        QTest::newRow("spin empty left")
            << "rot" << false << "\b\t"
            << "3"
            << QStringLiteral(
                   "Ein leeres Feld ist hier nicht möglich: dieses Feld nimmt %1. Das Feld zeigt wieder 3.")
                   .arg(bereich);
        QTest::newRow("spin pasted 150") << "rot" << true << "150"
                                         << "3" << eingefuegt("150", bereich);
        QTest::newRow("spin 42") << "rot" << false << "42\t"
                                 << "42"
                                 << "";
        // The letter discards the whole unfinished date and not just itself.
        QTest::newRow("date letter") << "datum" << false << "1.7.20x"
                                     << "" << nimmt("1.7.20x", "nur ein Datum als TT.MM.JJJJ");
        QTest::newRow("editable list emoji pasted") << "auswahl" << true << "Pokal 🏆"
                                                    << "" << zeichen("🏆", "U+1F3C6");
        // The cursor stands in front of 15:00 and returns there after each refusal, so the four
        // keys are tried one at a time. The last attempt is 0 before 15:00, hence the quote
        // "015:00".
        QTest::newRow("time typed before 15:00") << "zeit" << false << "1430"
                                                 << "15:00" << nimmt("015:00", "nur eine Uhrzeit als hh:mm");
        // The 1 fitted the mask but goes too, since the box returns to its state before the keys;
        // only the refused letter is quoted.
        QTest::newRow("masked letter") << "maske" << false << "1a"
                                       << ".." << nimmt("a", "nur Ziffern in der Form „__.__.____“");
        // In a masked box the digits overwrite the places: eight keys replace 18.12.2026
        // completely.
        QTest::newRow("masked typed over a shown date") << "gezeigt" << false << "24122027"
                                                        << "24.12.2027"
                                                        << "";
        // A dot moves on to the next part, as in any masked box.
        QTest::newRow("masked typed over a shown date, dots too") << "gezeigt" << false << "1.7."
                                                                  << "18.72.2026"
                                                                  << "";
        QTest::newRow("masked letter over a shown date")
            << "gezeigt" << false << "2x"
            << "18.12.2026" << nimmt("x", "nur Ziffern in der Form „__.__.____“");
        // Eight digits fill the mask and the ninth has no place, so the whole entry is undone and
        // the old date comes back.
        QTest::newRow("masked beyond a shown date")
            << "gezeigt" << false << "240120271"
            << "18.12.2026" << nimmt("1", "nur Ziffern in der Form „__.__.____“");
        const QString sechs = QStringLiteral("nur eine Zahl mit höchstens sechs Ziffern");
        // The dot undoes the 1 and restores the preset 0; the keys after it replace that, so 234
        // is left with the sentence about the dot.
        QTest::newRow("digits box 1.234") << "zuschauer" << false << "1.234"
                                          << "234" << nimmt(".", sechs);
        QTest::newRow("digits box 1234") << "zuschauer" << false << "1234"
                                         << "1234"
                                         << "";
        // A multi-line box: the characters of the files and its length, nothing cut silently.
        QTest::newRow("memo typed beyond 20")
            << "memo" << false << "Spiel am grünen Tisch gewertet"
            << "Spiel am grünen Tisc" << zuLang("Spiel am grünen Tisct", 20);
        // Ten characters, one line break and nine more make 20, so the last i is refused. In the
        // quote the line break stands as a blank.
        QTest::newRow("memo Enter counts") << "memo" << false << "Zeile eins\nZeile zwei"
                                           << "Zeile eins\nZeile zwe" << zuLang("Zeile eins Zeile zwei", 20);
        // Ł is refused first, ó and d are taken, and ź is refused last, so its sentence is the one
        // that remains.
        QTest::newRow("memo letter outside the files") << "memo" << false << "Łódź"
                                                       << "ód" << zeichen("ź", "U+017A");
        // The ! after the refused emoji is taken and does not clear the sentence.
        QTest::newRow("memo emoji typed") << "memo" << false << "Tor 😀!"
                                          << "Tor !" << zeichen("😀", "U+1F600");
        QTest::newRow("memo pasted beyond 20")
            << "memo" << true << "Spiel am grünen Tisch gewertet"
            << ""
            << QStringLiteral(
                   "Der eingefügte Text \"Spiel am grünen Tisch gewertet\" wurde nicht übernommen: dieses "
                   "Feld nimmt höchstens 20 Zeichen, mit ihm wären es 30. Kürzen Sie den Text vor dem "
                   "Einfügen.");
        QTest::newRow("memo pasted emoji") << "memo" << true << "Tor 😀"
                                           << "" << zeichen("😀", "U+1F600");
        QTest::newRow("memo pasted whole") << "memo" << true << "Sportgericht"
                                           << "Sportgericht"
                                           << "";
        // Nine digits for eight places: nothing of the paste is used, not even the part that would
        // fit.
        QTest::newRow("masked pasted beyond")
            << "maske" << true << "010720261"
            << ".." << eingefuegt("010720261", "nur Ziffern in der Form „__.__.____“");
    }

    void keptOrRefusedWithASentence() {
        QFETCH(QString, box);
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(QString, said);
        // A fresh window for each row, so neither text nor status line carries over.
        Probe w;
        testsupport::showWindow(&w);
        QWidget* b = w.box(box);
        // Qt's line edits select their text when the focus comes by Tab but not when it comes by
        // mouse, so the rows start without a selection unless one is made below.
        b->setFocus(Qt::MouseFocusReason);
        // Lets the first key replace the preset 3 instead of extending it.
        if (auto* spin = qobject_cast<QSpinBox*>(b)) spin->selectAll();
        if (b == w.zeit || b == w.gezeigt) // clicked in front of the preset time or date
            static_cast<QLineEdit*>(b)->setCursorPosition(0);
        if (b == w.zuschauer) w.zuschauer->selectAll(); // the preset 0 selected, as by Tab
        if (paste) {
            // The clipboard is filled and then pasted with the key, so the text goes through the
            // box's own paste handling and not through a setter.
            QApplication::clipboard()->setText(input);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        } else {
            tippen(b, input);
        }
        // Read by name and not from the focus, because input ending in a Tab has already left the
        // box.
        QCOMPARE(w.text(box), shown);
        QCOMPARE(w.statusBar()->currentMessage(), said);
        QCOMPARE(testsupport::prompts().count(), 0);
    }

    // A dialog without a status line: the sentence stands in a line at its foot, no message box
    // takes the keys typed after the refused ones, and they go to the box.
    void refusalInADialogWithoutStatusLine() {
        Probe w(false);
        testsupport::showWindow(&w);
        // There must be no line yet, which shows that the one found below came with the refusal.
        QVERIFY(!ui::statusLine(&w));
        w.rot->setFocus(Qt::TabFocusReason);
        // 150 is refused in the middle of the run, and the 7 behind it must still reach the box; a
        // message box would have caught it.
        tippen(w.rot, QStringLiteral("1507"));
        QCOMPARE(w.rot->text(), QStringLiteral("7"));
        QCOMPARE(testsupport::prompts().count(), 0);
        QStatusBar* zeile = ui::statusLine(&w);
        QVERIFY(zeile);
        // Existing is not enough: the line has to be visible in a window that is already on
        // screen.
        QVERIFY(zeile->isVisible());
        QCOMPARE(zeile->currentMessage(), nimmt("150", QStringLiteral("nur eine ganze Zahl von 1 bis 100")));
    }
};

ZELTRA_TEST_MAIN(TestTypedInput)

#include "tst_typed_input.moc"
