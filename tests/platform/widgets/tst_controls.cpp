// The smaller controls: key hooks of the edits, the list box's parts, the groups, the colour
// combo and the shape button's colours.
#include "platform/widgets/colour_combo.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/shape_button.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QVBoxLayout>

// Qt Test runs each private slot below as a test of its own, except that a slot ending in _data
// fills the table of rows for the slot of the same name. Each test builds its own widgets, drives
// them with real key, mouse or drop events and checks both the widget and the messages recorded by
// testsupport::prompts(). Some tests compare the absolute message count, so they need those
// records to be empty when they start. Q_OBJECT in a .cpp file also needs the .moc include at the
// end.
class TestControls : public QObject {
    Q_OBJECT
private slots:
    void keyHooksFilterAndReplaceCharacters();
    void keyDownCanSwallowAKey();
    void pastedTextGoesThroughTheHooks_data();
    void pastedTextGoesThroughTheHooks();
    void numberAndTimeEdits();
    void impossibleInputIsRefused_data();
    void impossibleInputIsRefused();
    void listBoxKeepsHiddenParts();
    void sharedSectionsShowWholeNames();
    void radioAndCheckGroups();
    void colourComboRoundTripsStoredValues();
    void shapeButtonColours();
    void panelClicksAndLabelBlinks();
};

void TestControls::keyHooksFilterAndReplaceCharacters() {
    widgets::ScoreEdit e;
    // As a results window filters: digits pass, "x" becomes "X", the rest is swallowed.
    e.setKeyPressHandler([](QChar& c) {
        // Character 8 is Backspace. Without this exemption the line below would turn it into a
        // null QChar, which means "swallow", and the Backspace tested further down could not
        // delete the "X".
        if (c == QChar(8) || c.isDigit()) return;
        c = (c == QLatin1Char('x')) ? QChar('X') : QChar();
    });
    testsupport::showWindow(&e);
    testsupport::prompts().setAcceptPlainMessages(true);
    testsupport::type(&e, "1a2x");
    QCOMPARE(e.text(), QStringLiteral("12X"));
    // The swallowed key is said, not dropped without a word.
    QCOMPARE(testsupport::prompts().count(), 1);
    QCOMPARE(testsupport::prompts().last().text,
             QStringLiteral("„a“ ist in diesem Feld nicht möglich. Geben Sie eine gültige Eingabe ein."));
    QTest::keyClick(&e, Qt::Key_Backspace);
    QCOMPARE(e.text(), QStringLiteral("12"));
    QCOMPARE(e.goals(), 12);
    // setText() puts in letters that the hook would refuse as keys. Text that is not a number of
    // goals reads as -1, so callers can tell it from a score of 0.
    e.setText("verl.");
    QCOMPARE(e.goals(), -1);
    QCOMPARE(e.alignment(), Qt::AlignCenter);
}

void TestControls::keyDownCanSwallowAKey() {
    widgets::Edit e;
    QList<int> keys;
    // The key comes by reference: setting it to 0 tells the edit to do nothing more with it. It is
    // recorded before that, so the list holds Key_Delete and not 0.
    e.setKeyDownHandler([&](int& key, Qt::KeyboardModifiers) {
        keys << key;
        if (key == Qt::Key_Delete) {
            e.clear(); // as "Anstoßzeit löschen" does
            key = 0;
        }
    });
    testsupport::showWindow(&e);
    testsupport::type(&e, "15:30");
    // Home puts the cursor before the "1". An ordinary Delete would then leave "5:30", so the
    // empty text proves that the handler cleared the box.
    QTest::keyClick(&e, Qt::Key_Home);
    QTest::keyClick(&e, Qt::Key_Delete);
    QCOMPARE(e.text(), QString());
    QCOMPARE(keys.last(), int(Qt::Key_Delete));
}

namespace {

// Pastes the clipboard into `e` by one of the user's ways.
void einfuegen(widgets::Edit& e, const QString& weg) {
    if (weg == QLatin1String("Ctrl+V")) {
        QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    } else if (weg == QLatin1String("Shift+Insert")) {
        QTest::keyClick(&e, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (weg == QLatin1String("menu")) {
        // sendEvent() returns once the event is handled, and the search below needs the menu to be
        // open by then. The edit must therefore show its menu without waiting for a choice.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, e.rect().center(),
                                    e.mapToGlobal(e.rect().center()));
        QApplication::sendEvent(&e, &menuEvent);
        QMenu* menu = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
        // A failing QVERIFY leaves only this helper. The calling test is marked as failed but runs
        // on after the call.
        QVERIFY(menu);
        QAction* eintrag = nullptr;
        // The entry is matched by its beginning, so a shortcut shown behind the word does not
        // matter. The "&" marks the access key and is part of the action's text.
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QStringLiteral("Einf&ügen"))) eintrag = a;
        QVERIFY(eintrag);
        eintrag->trigger();
        // Closed so that the next call does not find this menu still visible: the paste test calls
        // this helper twice in each row.
        menu->close();
    } else {
        // Drag and drop events only point to their mime data and do not own it. It has to outlive
        // both sendEvent() calls and is deleted here afterwards.
        auto* mime = new QMimeData;
        mime->setText(QApplication::clipboard()->text());
        // As a drag brings it: it enters the box, then drops.
        QDragEnterEvent enter(e.rect().center(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&e, &enter);
        QDropEvent drop(QPointF(e.rect().center()), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&e, &drop);
        delete mime;
    }
}

} // namespace

// Every way of pasting into a box with key hooks judges the whole text the box would hold: taken,
// it goes through the hooks as typed ("x" becomes "X"); refused, nothing changes and a word says
// what the box takes. A box whose keys filter without a rule takes no paste; a plain box pastes
// as it stands.
void TestControls::pastedTextGoesThroughTheHooks_data() {
    QTest::addColumn<QString>("weg");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("danach");
    QTest::addColumn<bool>("abgelehnt");
    // Four ways times four clipboard texts give 16 rows, so a way that goes round the hooks or the
    // rule fails under its own name.
    for (const char* weg : {"Ctrl+V", "Shift+Insert", "menu", "drop"}) {
        QTest::addRow("%s 9a x", weg) << weg << "9a x"
                                      << "7" << true;
        QTest::addRow("%s 7-1", weg) << weg << "7-1"
                                     << "7" << true;
        QTest::addRow("%s 45", weg) << weg << "45"
                                    << "45" << false;
        QTest::addRow("%s x", weg) << weg << "x"
                                   << "X" << false;
    }
}

void TestControls::pastedTextGoesThroughTheHooks() {
    QFETCH(QString, weg);
    QFETCH(QString, clipboard);
    QFETCH(QString, danach);
    QFETCH(bool, abgelehnt);
    testsupport::prompts().setAcceptPlainMessages(true);
    widgets::ScoreEdit e;
    // The same filter as in keyHooksFilterAndReplaceCharacters(). It turns "x" into "X" in a paste
    // too, while the rule set below decides whether the text is taken at all.
    e.setKeyPressHandler([](QChar& c) {
        if (c == QChar(8) || c.isDigit()) return;
        c = (c == QLatin1Char('x')) ? QChar('X') : QChar();
    });
    e.setPasteRule(widgets::scorePaste());
    testsupport::showWindow(&e);
    testsupport::type(&e, "7");
    // With the "7" selected, a paste replaces it: "45" gives "45" and not "745". The rule thus
    // judges the text that would be left, not just an addition.
    e.selectAll();
    if (weg == QLatin1String("drop")) e.clear(); // a drop lands where it is dropped, not on the selection
    // Read after the possible clear(), so it is "7" for the keys and the menu but empty for a
    // drop. A refused paste must leave exactly this text.
    const QString davor = e.text();
    // Counting from here ties the check below to this one paste: one more message if refused, none
    // if taken.
    const int vorher = testsupport::prompts().count();
    QApplication::clipboard()->setText(clipboard);
    einfuegen(e, weg);
    QCOMPARE(e.text(), abgelehnt ? davor : danach);
    QCOMPARE(testsupport::prompts().count(), vorher + (abgelehnt ? 1 : 0));
    if (abgelehnt)
        QCOMPARE(testsupport::prompts().last().text,
                 QStringLiteral(
                     "Der eingefügte Text \"%1\" wurde nicht übernommen: dieses Feld nimmt nur Tore mit "
                     "höchstens drei Ziffern oder einen der Buchstaben \"A\", \"V\", \"X\". Fügen Sie "
                     "eine gültige Eingabe ein oder tippen Sie sie.")
                     .arg(clipboard));
    // Keys that filter without a rule for the whole text take no paste.
    widgets::Edit ohneRegel;
    // This handler changes no character, yet its mere presence makes the box refuse a paste, since
    // no rule says what the whole text may be.
    ohneRegel.setKeyPressHandler([](QChar&) {});
    testsupport::showWindow(&ohneRegel);
    einfuegen(ohneRegel, weg);
    QCOMPARE(ohneRegel.text(), QString());
    // A box without hooks pastes as it stands.
    QLineEdit plain;
    testsupport::showWindow(&plain);
    QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(plain.text(), clipboard);
}

void TestControls::numberAndTimeEdits() {
    widgets::NumberEdit n;
    testsupport::showWindow(&n);
    testsupport::prompts().setAcceptPlainMessages(true);
    testsupport::type(&n, "-12a3");
    // "12a" is refused whole: the box holds what it held before "12", and "3" goes on.
    QCOMPARE(n.text(), QStringLiteral("3"));
    // Each refused key is said with what the box would have held.
    QCOMPARE(testsupport::prompts().count(), 2);
    // The messages are kept in order: the first is for "-" typed into the empty box, the second
    // for "a" typed after "12".
    QCOMPARE(
        testsupport::prompts().texts().at(0),
        QStringLiteral("„-“ wurde nicht übernommen: dieses Feld nimmt nur Ziffern. Geben Sie eine gültige "
                       "Eingabe ein."));
    QCOMPARE(
        testsupport::prompts().texts().at(1),
        QStringLiteral("„12a“ wurde nicht übernommen: dieses Feld nimmt nur Ziffern. Geben Sie eine gültige "
                       "Eingabe ein."));
    QCOMPARE(n.value(), 3);
    n.clear();
    // The argument is the value returned for an empty box. With -1 a caller can tell "nothing
    // entered" from an entered 0.
    QCOMPARE(n.value(-1), -1);
    // The "-" refused above is now taken as a sign. The box was cleared before, so it holds just
    // "-7".
    n.setAllowNegative(true);
    testsupport::type(&n, "-7");
    QCOMPARE(n.value(), -7);

    widgets::TimeEdit t;
    testsupport::showWindow(&t);
    // Reading is lenient: a one-digit hour and a dot instead of the colon both pass. Six digits
    // without a separator give an invalid QTime instead of a guess.
    testsupport::replaceText(&t, "9:05");
    QCOMPARE(t.time(), QTime(9, 5));
    testsupport::replaceText(&t, "15.30");
    QCOMPARE(t.time(), QTime(15, 30));
    testsupport::replaceText(&t, "153000");
    QVERIFY(!t.time().isValid());
    // Writing is strict, unlike reading: the hour is padded to two digits, so 8:00 is shown as
    // "08:00".
    t.setTime(QTime(8, 0));
    QCOMPARE(t.text(), QStringLiteral("08:00"));
}

void TestControls::impossibleInputIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // empty: taken
    QTest::newRow("time 25:99") << "time"
                                << "25:99"
                                << "„25:99“ ist keine gültige Uhrzeit. Geben Sie die Zeit als hh:mm "
                                   "zwischen 00:00 und 23:59 ein.";
    // 24:00 and 12:60 lie one step beyond the hour and minute limits; 23:59 and 00:00 below are
    // the last values inside them. The full wording with its hint is spelled out once per kind, at
    // 25:99 and 121.
    QTest::newRow("time 24:00") << "time"
                                << "24:00"
                                << "„24:00“ ist keine gültige Uhrzeit.";
    QTest::newRow("time 12:60") << "time"
                                << "12:60"
                                << "„12:60“ ist keine gültige Uhrzeit.";
    QTest::newRow("time 23:59") << "time"
                                << "23:59"
                                << "";
    QTest::newRow("time 00:00") << "time"
                                << "00:00"
                                << "";
    // An empty box counts as "no time" and may be left without a message.
    QTest::newRow("time empty") << "time"
                                << ""
                                << "";
    // The test sets the range 1 to 120, so 121 and 0 are the nearest values outside it on either
    // side.
    QTest::newRow("number above") << "number"
                                  << "121"
                                  << "Die Zahl „121“ ist hier nicht möglich. Geben Sie eine Zahl von 1 "
                                     "bis 120 ein.";
    QTest::newRow("number zero") << "number"
                                 << "0"
                                 << "Die Zahl „0“ ist hier nicht möglich.";
    QTest::newRow("number in range") << "number"
                                     << "90"
                                     << "";
}

void TestControls::impossibleInputIsRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    widgets::Edit* e = nullptr;
    if (kind == QLatin1String("time")) {
        e = new widgets::TimeEdit(&w);
    } else {
        // setRange() belongs to NumberEdit, so the edit is set up through its own type before the
        // common Edit pointer takes it over.
        auto* n = new widgets::NumberEdit(&w);
        n->setRange(1, 120);
        e = n;
    }
    // Leaving the edit needs another widget that can take the focus.
    auto* other = new QLineEdit(&w);
    l->addWidget(e);
    l->addWidget(other);
    QSignalSpy exited(e, &widgets::Edit::exited);
    testsupport::showWindow(&w);
    testsupport::type(e, typed);
    // The answer has to be in place before the focus moves, because leaving the box is what raises
    // the message. allAnswered() below then shows that it really came.
    if (!refusal.isEmpty()) testsupport::prompts().expect(refusal, ui::Ok);
    other->setFocus(Qt::TabFocusReason);
    // Lets work that was put off to the event loop finish, so that the focus checked below is the
    // final one.
    QCoreApplication::processEvents();
    QVERIFY(testsupport::prompts().allAnswered());
    QCOMPARE(testsupport::prompts().count(), refusal.isEmpty() ? 0 : 1);
    // A refused input keeps the focus; the window's exit handler has run once (storing windows
    // ask checkInput() there).
    QCOMPARE(exited.count(), 1);
    QCOMPARE(e->checkInput(), refusal.isEmpty());
    // The cast gives both branches the type QWidget*, which is what focusWidget() returns.
    QCOMPARE(QApplication::focusWidget(), refusal.isEmpty() ? other : static_cast<QWidget*>(e));
    // Unlike a refused key, a refused whole input stays in the box, so "25:99" can be corrected
    // instead of typed again.
    QCOMPARE(e->text(), typed);
}

void TestControls::listBoxKeepsHiddenParts() {
    widgets::ListBox l;
    // A width of 0 hides the column, but its part stays in the entry: "17" can still be read with
    // part(0, 0).
    l.setSections({{"Spiel-Nr.", 0}, {"Datum", 70}, {"Zeit", 50}, {"Heim", 211}});
    // Five parts for four sections: the last one has no column and must still survive changes to
    // the other parts.
    l.addItem("17;12.08.2006;15:00;TuS;hidden extra");
    l.addItem("18;;;SV");
    QVERIFY(l.isColumnHidden(0));
    QCOMPARE(l.topLevelItem(0)->text(1), QStringLiteral("12.08.2006"));
    QCOMPARE(l.part(0, 0), QStringLiteral("17"));
    l.setPart(0, 2, "");
    QCOMPARE(l.item(0), QStringLiteral("17;12.08.2006;;TuS;hidden extra")); // only that part changed
    // Entry 1 has parts 0 to 3. Setting part 6 fills 4 and 5 with empty ones, which gives the
    // three semicolons between "SV" and "x".
    l.setPart(1, 6, "x");
    QCOMPARE(l.item(1), QStringLiteral("18;;;SV;;;x"));
    l.setMultiSelect(true);
    l.selectAll();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(l.selectedItemIndexes(), (QList<int>{0, 1}));
    l.setSelected(0, false);
    QVERIFY(!l.isSelected(0));
    QSignalSpy spy(&l, &widgets::ListBox::entryClicked);
    l.resize(500, 200);
    testsupport::showWindow(&l);
    // The click goes to column 1 because column 0 is hidden and has no area to hit. The signal
    // carries the entry's index, not the column.
    testsupport::clickCell(&l, l.model()->index(1, 1));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), 1);
    // A plain click selects one entry only; Ctrl adds, Shift extends to a range.
    l.addItem("19;;;VfB");
    testsupport::clickCell(&l, l.model()->index(0, 1));
    testsupport::clickCell(&l, l.model()->index(2, 1));
    QCOMPARE(l.selectedItemIndexes(), (QList<int>{2}));
    // Entry 2 was selected first and 0 added later, yet the list must read {0, 2}: the indexes
    // come in ascending order, not in the order of the clicks.
    testsupport::clickCell(&l, l.model()->index(0, 1), Qt::ControlModifier);
    QCOMPARE(l.selectedItemIndexes(), (QList<int>{0, 2}));
    // This plain click drops the selection {0, 2} and sets the start of the range that the Shift
    // click extends to entry 2.
    testsupport::clickCell(&l, l.model()->index(1, 1));
    testsupport::clickCell(&l, l.model()->index(2, 1), Qt::ShiftModifier);
    QCOMPARE(l.selectedItemIndexes(), (QList<int>{1, 2}));
}

// Shared sections that are narrower than a name show it whole on more lines, the entry as high
// as they need, and the stored line keeps the name unbroken; a wider list joins the lines again.
void TestControls::sharedSectionsShowWholeNames() {
    const QString name = QStringLiteral("Sportgemeinschaft Oberweilerbach"); // 30 characters and more
    widgets::ListBox l;
    l.setSections({{"Nr", 40}, {"Heim", 100}, {"Auswärts", 100}});
    l.setSharedSections({1, 2});
    l.addItem("1;" + name + ";TuS");
    l.resize(300, 200);
    testsupport::showWindow(&l);
    // The pointer is used again after the list is resized, so laying out again must change the
    // text of this item and not replace the item.
    const QTreeWidgetItem* it = l.topLevelItem(0);
    QTRY_VERIFY(it->text(1).contains(QLatin1Char('\n'))); // the header lays its sections out late
    const QStringList zeilen = it->text(1).split(QLatin1Char('\n'));
    // Joining with blanks gives back the name, so each break stands in place of a blank and no
    // word is cut.
    QCOMPARE(zeilen.join(QLatin1Char(' ')), name);
    const QRect zelle = l.visualRect(l.model()->index(0, 1));
    for (const QString& z : zeilen)
        QVERIFY2(l.fontMetrics().horizontalAdvance(z) <= zelle.width(), qPrintable(z));
    QVERIFY(zelle.height() >= int(zeilen.size()) * l.fontMetrics().height());
    QCOMPARE(it->toolTip(1), name);
    QCOMPARE(l.part(0, 1), name);
    l.resize(1000, 200);
    QTRY_COMPARE(it->text(1), name);
}

void TestControls::radioAndCheckGroups() {
    widgets::RadioGroup r(" Stil ", {"Farbe (kein Bild)", "Farbe / Bild", "Farbverlauf (kein Bild)"});
    QCOMPARE(r.itemIndex(), -1);
    QSignalSpy spy(&r, &widgets::RadioGroup::changed);
    // Setting the index from code also emits changed() with the new index, just once, so connected
    // code hears of it without a click.
    r.setItemIndex(2);
    QCOMPARE(r.itemIndex(), 2);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), 2);
    testsupport::showWindow(&r);
    testsupport::click(r.button(0));
    QCOMPARE(r.itemIndex(), 0);
    // -1 takes the choice back, so no button stays checked although one was clicked before.
    r.setItemIndex(-1);
    QCOMPARE(r.itemIndex(), -1);

    widgets::CheckGroup c("", {"a", "b"});
    testsupport::showWindow(&c);
    QAbstractButton* b = nullptr;
    for (QAbstractButton* k : c.findChildren<QAbstractButton*>())
        if (k->text() == QLatin1String("b")) b = k;
    QVERIFY(b);
    testsupport::click(b);
    QVERIFY(!c.isChecked(0));
    QVERIFY(c.isChecked(1));
    QCOMPARE(c.items(), (QStringList{"a", "b"}));
}

void TestControls::colourComboRoundTripsStoredValues() {
    widgets::ColourCombo cmb;
    cmb.setColorValue(ui::clRed);
    QCOMPARE(cmb.colorValue(), ui::clRed);
    QCOMPARE(cmb.selectedColor(), QColor(255, 0, 0));
    const int before = cmb.count();
    // A colour missing from the list adds one entry. Setting the same value again below must find
    // that entry, or the list would grow with each call.
    cmb.setColorValue(15400169); // not a default colour: a custom entry
    QCOMPARE(cmb.count(), before + 1);
    QCOMPARE(cmb.colorValue(), ui::TColor(15400169));
    cmb.setColorValue(15400169);
    QCOMPARE(cmb.count(), before + 1);
    // The right mouse button opens the picker.
    widgets::ColourCombo::setPicker([](const QColor&, QWidget*) { return QColor(1, 2, 3); });
    QSignalSpy spy(&cmb, &widgets::ColourCombo::colorChanged);
    testsupport::showWindow(&cmb);
    QTest::mouseClick(&cmb, Qt::RightButton);
    // Reset before the comparisons, since a failing QCOMPARE leaves the function and the fake
    // picker would stay set for later combos.
    widgets::ColourCombo::setPicker({});
    // The stored value has red in the lowest byte and blue in the highest: QColor(1, 2, 3) becomes
    // 1 + 2 * 256 + 3 * 65536 = 0x030201.
    QCOMPARE(cmb.colorValue(), ui::TColor(0x030201));
    QCOMPARE(spy.last().first().value<qint64>(), qint64(0x030201));
    QCOMPARE(cmb.statusTip(), QStringLiteral("rechte Maustaste öffnet Farb-Auswahl"));
}

void TestControls::shapeButtonColours() {
    widgets::ShapeButton b("Liga laden");
    b.setColors(ui::color(5635925), ui::color(9830293), ui::color(14811105));
    b.resize(125, 61);
    testsupport::showWindow(&b);
    // The window may open under the real mouse pointer. The explicit Leave makes sure that the
    // button starts in its normal colour.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&b, &leave);
    QCOMPARE(b.currentColor(), ui::color(5635925));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&b, &enter);
    QCOMPARE(b.currentColor(), ui::color(9830293));
    // The colour for "down" wins over the hover colour, as the pointer still counts as inside. The
    // button is released again before the click is tested.
    b.setDown(true);
    QCOMPARE(b.currentColor(), ui::color(14811105));
    b.setDown(false);
    QSignalSpy clicked(&b, &QAbstractButton::clicked);
    testsupport::click(&b);
    QCOMPARE(clicked.count(), 1);
    // grab() renders the button, so its painting code runs as well.
    QVERIFY(!b.grab().isNull());
}

void TestControls::panelClicksAndLabelBlinks() {
    QWidget w;
    auto* p = new widgets::Panel("TuS", &w);
    p->setTag(3);
    p->setColor(ui::color(ui::clInfoBk));
    p->resize(100, 21);
    auto* label = new widgets::BlinkLabel("Ergebnisse speichern", &w);
    label->move(0, 30);
    // A child hidden explicitly stays hidden when its window is shown, so the visibility checked
    // below can only come from setBlinking(true).
    label->hide();
    testsupport::showWindow(&w);
    QSignalSpy clicks(p, &widgets::Panel::clicked);
    testsupport::clickAt(p);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(p->color(), ui::color(ui::clInfoBk));
    label->setBlinking(true);
    QVERIFY(label->isVisible());
    QVERIFY(label->isBlinking());
    // Hiding the label also ends the blinking; otherwise the next blink could bring it back.
    label->hide();
    QVERIFY(!label->isBlinking());
}

ZELTRA_TEST_MAIN(TestControls)
#include "tst_controls.moc"
