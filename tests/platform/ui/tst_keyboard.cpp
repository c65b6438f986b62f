// The test keyboard against what a PC keyboard sends under X: the events below were recorded
// from a line edit, a masked date box and a closed list on the xcb platform with the German
// layout, driven by xdotool, and the keyboard must deliver the same events to the same boxes, moving the
// focus the same way.
#include "tests/support/drive.h"
#include "tests/support/keyboard.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>

using testsupport::keyboard::KeyStroke;
namespace keyboard = testsupport::keyboard;

namespace {

// Records key events and focus changes as they reach the focus widget, in the recorder's format:
// "P|R box key modifiers text" and "F box reason".
class Recorder : public QObject {
public:
    // Key and focus events share one list, so their order relative to each other is compared as
    // well.
    QStringList events;
    bool eventFilter(QObject* o, QEvent* e) override {
        // A filter on the application sees a key event more than once: at the native window's
        // object and again at each parent that an ignored event climbs to. Accepting only the
        // focus widget leaves one entry for each event.
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && o->isWidgetType() &&
            o == QApplication::focusWidget()) {
            auto* k = static_cast<QKeyEvent*>(e);
            QString t;
            for (const QChar c : k->text())
                t += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            events << QStringLiteral("%1 %2 0x%3 0x%4 \"%5\"")
                          .arg(e->type() == QEvent::KeyPress ? QStringLiteral("P") : QStringLiteral("R"),
                               o->objectName())
                          .arg(k->key(), 0, 16)
                          .arg(uint(k->modifiers()), 0, 16)
                          .arg(t);
        }
        // The reason is the number of Qt::FocusReason: 1 for Tab, 2 for Shift+Tab.
        if (e->type() == QEvent::FocusIn && o->isWidgetType())
            events << QStringLiteral("F %1 %2")
                          .arg(o->objectName())
                          .arg(int(static_cast<QFocusEvent*>(e)->reason()));
        // Returning false passes the event on, so the boxes react as they would without the
        // recorder.
        return false;
    }
};

// Hands the key events of the object it filters to `on`.
class Catch : public QObject {
public:
    explicit Catch(std::function<void(QKeyEvent*)> on) : m_on(std::move(on)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // Installed on one box, not on the application, so no check for the focus widget is
        // needed.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            m_on(static_cast<QKeyEvent*>(e));
        return false;
    }

private:
    std::function<void(QKeyEvent*)> m_on;
};

// A window with the three boxes in the order line, mask, combo, which is also the order Tab walks
// through them. Adding the boxes to the layout makes them children of the window, which deletes
// them; the pointers own nothing.
struct Boxes {
    QWidget window;
    QLineEdit* line = new QLineEdit;
    QLineEdit* mask = new QLineEdit;
    QComboBox* combo = new QComboBox;
    Boxes() {
        auto* l = new QVBoxLayout(&window);
        line->setObjectName("line");
        mask->setObjectName("mask");
        // Each 9 takes a digit, the dots are fixed and the cursor skips them, and the space after
        // the semicolon stands for an empty position.
        mask->setInputMask("99.99.9999; ");
        mask->setText("01.02.2003");
        combo->setObjectName("combo");
        // Only "SV Blau" starts with S, so typing that letter in the closed list selects it;
        // "Ölper SV" merely contains one.
        combo->addItems({"Alpha", "SV Blau", "Ölper SV"});
        l->addWidget(line);
        l->addWidget(mask);
        l->addWidget(combo);
        testsupport::showWindow(&window);
    }
};

} // namespace

// The first two tests hold the keyboard to recorded events, the third compares the strokes it
// plans with those a box receives, and the last checks how focus leaves a box.
class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void asXdotoolSendsThem();
    void theLayoutAsXdotoolTypesIt();
    void charactersOfTheLayout_data();
    void charactersOfTheLayout();
    void leavingABox();
};

// xdotool typing "SV Blau", "Ölper SV", "€@\\", Tab, "24122025" over the date shown, Tab, "S" in the list,
// Shift+Tab twice, Ctrl+A, "Ob" over the selection, Backspace, Home, Delete, Enter, Esc.
void TestKeyboard::asXdotoolSendsThem() {
    const QStringList recorded{
        "P line 0x1000020 0x2000000 \"\"",
        "P line 0x53 0x2000000 \"\\u0053\"",
        "R line 0x1000020 0x0 \"\"",
        "R line 0x53 0x0 \"\\u0073\"",
        "P line 0x1000020 0x2000000 \"\"",
        "P line 0x56 0x2000000 \"\\u0056\"",
        "R line 0x1000020 0x0 \"\"",
        "R line 0x56 0x0 \"\\u0076\"",
        "P line 0x20 0x0 \"\\u0020\"",
        "R line 0x20 0x0 \"\\u0020\"",
        "P line 0x1000020 0x2000000 \"\"",
        "P line 0x42 0x2000000 \"\\u0042\"",
        "R line 0x1000020 0x0 \"\"",
        "R line 0x42 0x0 \"\\u0062\"",
        "P line 0x4c 0x0 \"\\u006c\"",
        "R line 0x4c 0x0 \"\\u006c\"",
        "P line 0x41 0x0 \"\\u0061\"",
        "R line 0x41 0x0 \"\\u0061\"",
        "P line 0x55 0x0 \"\\u0075\"",
        "R line 0x55 0x0 \"\\u0075\"",
        "P line 0x1000020 0x2000000 \"\"",
        "P line 0xd6 0x2000000 \"\\u00d6\"",
        "R line 0x1000020 0x0 \"\"",
        "R line 0xd6 0x0 \"\\u00f6\"",
        "P line 0x4c 0x0 \"\\u006c\"",
        "R line 0x4c 0x0 \"\\u006c\"",
        "P line 0x50 0x0 \"\\u0070\"",
        "R line 0x50 0x0 \"\\u0070\"",
        "P line 0x45 0x0 \"\\u0065\"",
        "R line 0x45 0x0 \"\\u0065\"",
        "P line 0x52 0x0 \"\\u0072\"",
        "R line 0x52 0x0 \"\\u0072\"",
        "P line 0x20 0x0 \"\\u0020\"",
        "R line 0x20 0x0 \"\\u0020\"",
        "P line 0x1000020 0x2000000 \"\"",
        "P line 0x53 0x2000000 \"\\u0053\"",
        "R line 0x1000020 0x0 \"\"",
        "R line 0x53 0x0 \"\\u0073\"",
        "P line 0x1000020 0x2000000 \"\"",
        "P line 0x56 0x2000000 \"\\u0056\"",
        "R line 0x1000020 0x0 \"\"",
        "R line 0x56 0x0 \"\\u0076\"",
        "P line 0x1001103 0x40000000 \"\"",
        "P line 0x20ac 0x40000000 \"\\u20ac\"",
        "R line 0x1001103 0x0 \"\"",
        "R line 0x45 0x0 \"\\u0065\"",
        "P line 0x1001103 0x40000000 \"\"",
        "P line 0x40 0x40000000 \"\\u0040\"",
        "R line 0x1001103 0x0 \"\"",
        "R line 0x51 0x0 \"\\u0071\"",
        "P line 0x1001103 0x40000000 \"\"",
        "P line 0x5c 0x40000000 \"\\u005c\"",
        "R line 0x1001103 0x0 \"\"",
        "R line 0xdf 0x0 \"\\u00df\"",
        "P line 0x1000001 0x0 \"\\u0009\"",
        "F mask 1",
        "R mask 0x1000001 0x0 \"\\u0009\"",
        "P mask 0x32 0x0 \"\\u0032\"",
        "R mask 0x32 0x0 \"\\u0032\"",
        "P mask 0x34 0x0 \"\\u0034\"",
        "R mask 0x34 0x0 \"\\u0034\"",
        "P mask 0x31 0x0 \"\\u0031\"",
        "R mask 0x31 0x0 \"\\u0031\"",
        "P mask 0x32 0x0 \"\\u0032\"",
        "R mask 0x32 0x0 \"\\u0032\"",
        "P mask 0x32 0x0 \"\\u0032\"",
        "R mask 0x32 0x0 \"\\u0032\"",
        "P mask 0x30 0x0 \"\\u0030\"",
        "R mask 0x30 0x0 \"\\u0030\"",
        "P mask 0x32 0x0 \"\\u0032\"",
        "R mask 0x32 0x0 \"\\u0032\"",
        "P mask 0x35 0x0 \"\\u0035\"",
        "R mask 0x35 0x0 \"\\u0035\"",
        "P mask 0x1000001 0x0 \"\\u0009\"",
        "F combo 1",
        "R combo 0x1000001 0x0 \"\\u0009\"",
        "P combo 0x1000020 0x2000000 \"\"",
        "P combo 0x53 0x2000000 \"\\u0053\"",
        "R combo 0x1000020 0x0 \"\"",
        "R combo 0x53 0x0 \"\\u0073\"",
        "P combo 0x1000020 0x2000000 \"\"",
        "P combo 0x1000002 0x2000000 \"\"",
        "F mask 2",
        "R mask 0x1000020 0x0 \"\"",
        "R mask 0x1000001 0x0 \"\\u0009\"",
        "P mask 0x1000020 0x2000000 \"\"",
        "P mask 0x1000002 0x2000000 \"\"",
        "F line 2",
        "R line 0x1000020 0x0 \"\"",
        "R line 0x1000001 0x0 \"\\u0009\"",
        "P line 0x1000021 0x4000000 \"\"",
        "P line 0x41 0x4000000 \"\\u0001\"",
        "R line 0x1000021 0x0 \"\"",
        "R line 0x41 0x0 \"\\u0061\"",
        "P line 0x1000020 0x2000000 \"\"",
        "P line 0x4f 0x2000000 \"\\u004f\"",
        "R line 0x1000020 0x0 \"\"",
        "R line 0x4f 0x0 \"\\u006f\"",
        "P line 0x42 0x0 \"\\u0062\"",
        "R line 0x42 0x0 \"\\u0062\"",
        "P line 0x1000003 0x0 \"\\u0008\"",
        "R line 0x1000003 0x0 \"\\u0008\"",
        "P line 0x1000010 0x0 \"\"",
        "R line 0x1000010 0x0 \"\"",
        "P line 0x1000007 0x0 \"\\u007f\"",
        "R line 0x1000007 0x0 \"\\u007f\"",
        "P line 0x1000004 0x0 \"\\u000d\"",
        "R line 0x1000004 0x0 \"\\u000d\"",
        "P line 0x1000000 0x0 \"\\u001b\"",
        "R line 0x1000000 0x0 \"\\u001b\"",
    };
    Boxes b;
    // Focus is set before the recorder is installed, so this first focus change is not among the
    // events.
    keyboard::focusInto(b.line);
    Recorder rec;
    // Installed on the application because the events of all three boxes belong in one sequence.
    qApp->installEventFilter(&rec);
    keyboard::typeText(b.line, "SV Blau");
    keyboard::typeText(b.line, "Ölper SV");
    keyboard::typeText(b.line, "€@\\");
    keyboard::press(b.line, Qt::Key_Tab);
    // The keys go to the box that has the focus, not to the one passed in: from the first Tab on,
    // b.line is still the argument while mask and combo receive them. With an input mask, Tab puts
    // the cursor on the first position instead of selecting the text, so the eight digits
    // overwrite 01.02.2003 one by one and give 24.12.2025.
    keyboard::typeText(b.line, "24122025");
    keyboard::press(b.line, Qt::Key_Tab);
    keyboard::typeText(b.line, "S");
    // Two steps back, from combo to mask and from mask to line.
    keyboard::press(b.line, Qt::Key_Tab, Qt::ShiftModifier);
    keyboard::press(b.line, Qt::Key_Tab, Qt::ShiftModifier);
    keyboard::press(b.line, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A has selected the whole text, so "O" replaces it and "b" follows. Backspace then
    // leaves "O", Home moves in front of it and Delete empties the box; Return and Escape don't
    // change the text.
    keyboard::typeText(b.line, "Ob");
    for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Home, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Escape})
        keyboard::press(b.line, k);
    qApp->removeEventFilter(&rec);
    // Comparing one by one makes the failure name the first event that differs. The size check
    // after the loop catches missing or extra events at the end.
    for (int i = 0; i < std::min(rec.events.size(), recorded.size()); ++i)
        QCOMPARE(rec.events[i], recorded[i]);
    QCOMPARE(rec.events.size(), recorded.size());
    // What the boxes show at the end, as under X.
    QCOMPARE(b.line->text(), QString(""));
    QCOMPARE(b.mask->text(), QString("24.12.2025"));
    QCOMPARE(b.combo->currentText(), QString("SV Blau"));
}

// The rest of the layout's levels: Shift on digits, plain umlauts, AltGr on digits, "+" and "<".
void TestKeyboard::theLayoutAsXdotoolTypesIt() {
    const QStringList recorded{
        "P line 0x1000020 0x2000000 \"\"",  "P line 0x22 0x2000000 \"\\u0022\"",
        "R line 0x1000020 0x0 \"\"",        "R line 0x32 0x0 \"\\u0032\"",
        "P line 0x1000020 0x2000000 \"\"",  "P line 0xa7 0x2000000 \"\\u00a7\"",
        "R line 0x1000020 0x0 \"\"",        "R line 0x33 0x0 \"\\u0033\"",
        "P line 0x1000020 0x2000000 \"\"",  "P line 0x2f 0x2000000 \"\\u002f\"",
        "R line 0x1000020 0x0 \"\"",        "R line 0x37 0x0 \"\\u0037\"",
        "P line 0xdf 0x0 \"\\u00df\"",      "R line 0xdf 0x0 \"\\u00df\"",
        "P line 0xc4 0x0 \"\\u00e4\"",      "R line 0xc4 0x0 \"\\u00e4\"",
        "P line 0xdc 0x0 \"\\u00fc\"",      "R line 0xdc 0x0 \"\\u00fc\"",
        "P line 0x2d 0x0 \"\\u002d\"",      "R line 0x2d 0x0 \"\\u002d\"",
        "P line 0x2e 0x0 \"\\u002e\"",      "R line 0x2e 0x0 \"\\u002e\"",
        "P line 0x1001103 0x40000000 \"\"", "P line 0x7b 0x40000000 \"\\u007b\"",
        "R line 0x1001103 0x0 \"\"",        "R line 0x37 0x0 \"\\u0037\"",
        "P line 0x1001103 0x40000000 \"\"", "P line 0x7e 0x40000000 \"\\u007e\"",
        "R line 0x1001103 0x0 \"\"",        "R line 0x2b 0x0 \"\\u002b\"",
        "P line 0x1001103 0x40000000 \"\"", "P line 0x7c 0x40000000 \"\\u007c\"",
        "R line 0x1001103 0x0 \"\"",        "R line 0x3c 0x0 \"\\u003c\"",
    };
    Boxes b;
    keyboard::focusInto(b.line);
    Recorder rec;
    qApp->installEventFilter(&rec);
    keyboard::typeText(b.line, "\"§/ßäü-.{~|");
    qApp->removeEventFilter(&rec);
    QCOMPARE(rec.events, recorded);
    QCOMPARE(b.line->text(), QString("\"§/ßäü-.{~|"));
}

void TestKeyboard::charactersOfTheLayout_data() {
    QTest::addColumn<QString>("text");
    // Unlike the recorder's format, these entries have no box name and show the text itself, not
    // its hex form.
    QTest::addColumn<QStringList>("events"); // of the first character
    QTest::newRow("capital") << "SV Blau"
                             << QStringList{"P 0x1000020 0x2000000 \"\"", "P 0x53 0x2000000 \"S\"",
                                            "R 0x1000020 0x0 \"\"", "R 0x53 0x0 \"s\""};
    QTest::newRow("umlaut capital") << "Ölper SV"
                                    << QStringList{"P 0x1000020 0x2000000 \"\"", "P 0xd6 0x2000000 \"Ö\"",
                                                   "R 0x1000020 0x0 \"\"", "R 0xd6 0x0 \"ö\""};
    QTest::newRow("AltGr") << "€@\\"
                           << QStringList{"P 0x1001103 0x40000000 \"\"", "P 0x20ac 0x40000000 \"€\"",
                                          "R 0x1001103 0x0 \"\"", "R 0x45 0x0 \"e\""};
    // The text of the second event is a quotation mark inside quotation marks, hence three in a
    // row.
    QTest::newRow("Shift on a digit") << "\"§/"
                                      << QStringList{"P 0x1000020 0x2000000 \"\"", "P 0x22 0x2000000 \"\"\"",
                                                     "R 0x1000020 0x0 \"\"", "R 0x32 0x0 \"2\""};
    // A character without a modifier takes two events, a press and a release, where the rows above
    // need four.
    QTest::newRow("plain") << "ßäü-." << QStringList{"P 0xdf 0x0 \"ß\"", "R 0xdf 0x0 \"ß\""};
}

// Umlauts and AltGr characters, each with its own key press: the box shows what was typed.
void TestKeyboard::charactersOfTheLayout() {
    QFETCH(QString, text);
    QFETCH(QStringList, events);
    QStringList first;
    // strokes only lists the events for a text. They are checked twice: the first character
    // against the row, and the whole list against what the box receives.
    const QList<KeyStroke> s = keyboard::strokes(text);
    // Both bounds are needed. The row covers just the first character, and if strokes returns too
    // few entries, the comparison below fails instead of the index running past the end.
    for (int i = 0; i < events.size() && i < s.size(); ++i) {
        // describe puts "mods " before the modifiers; it is dropped to match the notation of the
        // rows.
        first << keyboard::describe(s[i]).replace(QStringLiteral("mods "), QString());
    }
    QCOMPARE(first, events);
    // The box receives these events as they are named, modifier keys too.
    Boxes b;
    QList<KeyStroke> received;
    // The values are copied out because the event doesn't outlive its delivery. The list is
    // declared before the filter that refers to it and so is destroyed after it.
    Catch c([&](QKeyEvent* k) { received.append({k->type(), k->key(), k->modifiers(), k->text()}); });
    b.line->installEventFilter(&c);
    keyboard::focusInto(b.line);
    keyboard::typeText(b.line, text);
    QCOMPARE(b.line->text(), text);
    QCOMPARE(received, s);
}

// Tab and a click elsewhere leave a box, Qt moving the focus: the line edit tells it is done.
void TestKeyboard::leavingABox() {
    Boxes b;
    int done = 0;
    // Counts how often the line edit reports the end of editing, which must happen once for each
    // time it is left.
    connect(b.line, &QLineEdit::editingFinished, this, [&] { ++done; });
    keyboard::focusInto(b.line);
    keyboard::typeText(b.line, "Ölper SV");
    // The argument is the box to leave; Tab then leads to the next one, the date box.
    testsupport::leaveByTab(b.line);
    QCOMPARE(QApplication::focusWidget(), b.mask);
    QCOMPARE(done, 1);
    // The date box was reached by Tab: its shown date is typed over.
    keyboard::typeText(b.mask, "3");
    // Only the first digit is replaced, so 01.02.2003 becomes 31.02.2003. The mask accepts it
    // because it checks for digits, not for a date that exists.
    QCOMPARE(b.mask->text(), QString("31.02.2003"));
    keyboard::focusInto(b.line);
    // The exclamation mark must land after the earlier text, so focusInto has to leave that text
    // unselected with the cursor at its end.
    keyboard::typeText(b.line, "!");
    // Here the argument is the box to click on, not the one to leave as with leaveByTab.
    testsupport::leaveByClick(b.mask);
    QCOMPARE(QApplication::focusWidget(), b.mask);
    // Two in total: coming back to the line edit and typing in it added none; only leaving it did.
    QCOMPARE(done, 2);
    QCOMPARE(b.line->text(), QString("Ölper SV!"));
}

ZELTRA_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
