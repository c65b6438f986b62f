// The window base: one close path for every way of closing, Esc and Enter rules, firstShown.
#include "platform/ui/pending_edits.h"
#include "platform/ui/ui.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/test_main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <type_traits>
#include <vector>

namespace {

class Probe : public ui::Window {
    Q_OBJECT
public:
    Probe() {
        auto* l = new QVBoxLayout(this);
        ed1 = new QLineEdit(this);
        ed2 = new QLineEdit(this);
        memo = new QTextEdit(this);
        grid = new QTableWidget(2, 2, this);
        btnOk = new QPushButton(QStringLiteral("speichern"), this);
        btnEnde = new QPushButton(QStringLiteral("beenden"), this);
        for (QWidget* w :
             {static_cast<QWidget*>(ed1), static_cast<QWidget*>(ed2), static_cast<QWidget*>(memo),
              static_cast<QWidget*>(grid), static_cast<QWidget*>(btnOk), static_cast<QWidget*>(btnEnde)})
            l->addWidget(w);
        connect(btnOk, &QPushButton::clicked, this, [this] { ++okClicks; });
        connect(btnEnde, &QPushButton::clicked, this, &Probe::close);
    }
    QLineEdit* ed1;
    QLineEdit* ed2;
    QTextEdit* memo;
    QTableWidget* grid;
    QPushButton* btnOk;
    QPushButton* btnEnde;
    int okClicks = 0;
    int queries = 0;
    int closes = 0;
    int shown = 0;
    bool allowClose = true;
    bool closeInFirstShown = false;

protected:
    bool FormCloseQuery() override {
        ++queries;
        return allowClose;
    }
    void FormClose() override { ++closes; }
    void firstShown() override {
        ++shown;
        if (closeInFirstShown) close();
    }
};

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void everyWayOfClosingRunsThePathOnce_data();
    void everyWayOfClosingRunsThePathOnce();
    void refusedCloseKeepsTheWindowOpen_data();
    void refusedCloseKeepsTheWindowOpen();
    void blockedCloseAsksNothing();
    void escapeDoesNothingUnlessAllowed();
    void enterNeverClicksAButton();
    void enterMovesFocusOnlyWhereAsked();
    void firstShownRunsOnceAndMayClose();
    void statusBarShowsTheLongHint();
    void wrappedMessageStaysBesideThePermanentWidgets();
    void typedPickComesBeforeAToolButton();
    void typedTextFindsTheFirstEntryFromTheTop_data();
    void typedTextFindsTheFirstEntryFromTheTop();
    void typedPickIsTakenHoweverTheBoxIsLeft_data();
    void typedPickIsTakenHoweverTheBoxIsLeft();
    void stayingAfterAClickPutsTheListBack();
    void mainWindowClosePath();
    void typingPanelTakesAndGivesBackTheFocus_data();
    void typingPanelTakesAndGivesBackTheFocus();
    void aDyingWindowIsNotReachedFromItsChildren_data();
    void aDyingWindowIsNotReachedFromItsChildren();
    void saveInputOutlivesAStoreThatRebuildsControls();
};

void TestWindow::everyWayOfClosingRunsThePathOnce_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("result");
    QTest::newRow("title bar") << "titlebar" << int(QDialog::Rejected);
    QTest::newRow("close()") << "close" << int(QDialog::Rejected);
    QTest::newRow("Esc allowed") << "esc" << int(QDialog::Rejected);
    QTest::newRow("accept") << "accept" << int(QDialog::Accepted);
    QTest::newRow("reject") << "reject" << int(QDialog::Rejected);
    QTest::newRow("done(7)") << "done" << 7;
    QTest::newRow("button") << "button" << int(QDialog::Rejected);
}

static void closeBy(Probe& w, const QString& way) {
    if (way == "titlebar")
        testsupport::closeByTitleBar(&w);
    else if (way == "close")
        w.close();
    else if (way == "esc") {
        w.setEscapeCloses(true);
        w.ed1->setFocus();
        testsupport::key(&w, Qt::Key_Escape);
    } else if (way == "accept")
        w.accept();
    else if (way == "reject")
        w.reject();
    else if (way == "done")
        w.done(7);
    else if (way == "button")
        testsupport::click(w.btnEnde);
}

void TestWindow::everyWayOfClosingRunsThePathOnce() {
    QFETCH(QString, way);
    QFETCH(int, result);
    Probe w;
    int finished = 0;
    connect(&w, &QDialog::finished, &w, [&] { ++finished; });
    testsupport::showWindow(&w);
    closeBy(w, way);
    QCOMPARE(w.queries, 1);
    QCOMPARE(w.closes, 1);
    QCOMPARE(finished, 1);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), result);
}

void TestWindow::refusedCloseKeepsTheWindowOpen_data() {
    everyWayOfClosingRunsThePathOnce_data();
}

void TestWindow::refusedCloseKeepsTheWindowOpen() {
    QFETCH(QString, way);
    Probe w;
    w.allowClose = false;
    testsupport::showWindow(&w);
    closeBy(w, way);
    QCOMPARE(w.queries, 1);
    QCOMPARE(w.closes, 0);
    QVERIFY(w.isVisible());
    // Asked again, it may close now.
    w.allowClose = true;
    w.close();
    QCOMPARE(w.queries, 2);
    QCOMPARE(w.closes, 1);
    QVERIFY(!w.isVisible());
}

void TestWindow::blockedCloseAsksNothing() {
    Probe w;
    testsupport::showWindow(&w);
    w.setCloseBlocked(true);
    testsupport::closeByTitleBar(&w);
    w.reject();
    QVERIFY(w.isVisible());
    QCOMPARE(w.queries, 0);
    w.setCloseBlocked(false);
    w.reject();
    QVERIFY(!w.isVisible());
}

void TestWindow::escapeDoesNothingUnlessAllowed() {
    Probe w;
    testsupport::showWindow(&w);
    w.ed1->setFocus();
    testsupport::key(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QCOMPARE(w.queries, 0);
}

void TestWindow::enterNeverClicksAButton() {
    Probe w;
    testsupport::showWindow(&w);
    const auto buttons = w.findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        QVERIFY(!b->autoDefault());
        QVERIFY(!b->isDefault());
    }
    // A button added after the window was shown follows the rule too.
    auto* late = new QPushButton(QStringLiteral("neu"), w.grid);
    late->show();
    QCoreApplication::processEvents();
    QVERIFY(!late->autoDefault());

    w.btnOk->setFocus();
    testsupport::key(&w, Qt::Key_Return);
    w.ed1->setFocus();
    testsupport::key(&w, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w.okClicks, 0);
    QVERIFY(w.isVisible());
    QCOMPARE(w.focusWidget(), w.ed1); // Enter does not move the focus unless asked
}

void TestWindow::enterMovesFocusOnlyWhereAsked() {
    Probe w;
    w.setEnterMovesFocus(true);
    testsupport::showWindow(&w);
    w.ed1->setFocus();
    testsupport::key(&w, Qt::Key_Return);
    QCOMPARE(w.focusWidget(), w.ed2);
    testsupport::key(&w, Qt::Key_Return);
    QCOMPARE(w.focusWidget(), w.memo);
    // The multi-line edit keeps its Enter.
    testsupport::key(&w, Qt::Key_Return);
    QCOMPARE(w.focusWidget(), w.memo);
    QCOMPARE(w.memo->toPlainText(), QStringLiteral("\n"));
    // So do the grid and its editor.
    w.grid->setFocus();
    w.grid->setCurrentCell(0, 0);
    testsupport::key(&w, Qt::Key_Return);
    QVERIFY(w.grid->isAncestorOf(w.focusWidget()) || w.focusWidget() == w.grid);
    w.grid->setItem(0, 0, new QTableWidgetItem);
    w.grid->editItem(w.grid->item(0, 0));
    QCoreApplication::processEvents();
    QWidget* editor = w.focusWidget();
    QVERIFY(w.grid->isAncestorOf(editor));
    QTest::keyClicks(editor, QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(w.grid->item(0, 0)->text(), QStringLiteral("abc"));
    QVERIFY(w.focusWidget() == w.grid || w.grid->isAncestorOf(w.focusWidget()));
    // On a button Enter moves on and clicks nothing.
    w.btnOk->setFocus();
    testsupport::key(&w, Qt::Key_Return);
    QCOMPARE(w.okClicks, 0);
    QCOMPARE(w.focusWidget(), w.btnEnde);
}

void TestWindow::firstShownRunsOnceAndMayClose() {
    Probe w;
    testsupport::showWindow(&w);
    w.hide();
    testsupport::showWindow(&w);
    QCOMPARE(w.shown, 1);

    Probe c;
    c.closeInFirstShown = true;
    // A window closing itself while it opens ends exec() normally.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &c, [&c] { c.hide(); }); // only a safety net against a hang
    guard.start(5000);
    const int r = c.exec();
    guard.stop();
    QCOMPARE(r, int(QDialog::Rejected));
    QCOMPARE(c.shown, 1);
    QCOMPARE(c.queries, 1);
    QCOMPARE(c.closes, 1);
}

void TestWindow::statusBarShowsTheLongHint() {
    Probe w;
    QStatusBar* bar = w.statusBar();
    QCOMPARE(w.layout()->indexOf(bar), w.layout()->count() - 1);
    ui::setHint(w.ed1, QStringLiteral("|Zuschauer"));
    ui::setHint(w.ed2, QStringLiteral("kurz|lang"));
    ui::setHint(w.btnOk, QStringLiteral("speichern"));
    QCOMPARE(w.ed1->toolTip(), QString());
    QCOMPARE(w.ed2->toolTip(), QStringLiteral("kurz"));
    QCOMPARE(w.btnOk->toolTip(), QStringLiteral("speichern"));
    QCOMPARE(w.btnOk->statusTip(), QStringLiteral("speichern"));
    testsupport::showWindow(&w);
    QStatusTipEvent tip(w.ed1->statusTip());
    QCoreApplication::sendEvent(w.ed1, &tip);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Zuschauer"));
}

// A message of several lines wraps in the room the permanent widgets leave: nothing of it is
// painted under them, and the bar is high enough for all of it there.
void TestWindow::wrappedMessageStaysBesideThePermanentWidgets() {
    Probe w;
    w.resize(400, 300);
    QStatusBar* bar = w.statusBar();
    auto* datum = new QLabel(QStringLiteral("Do, 17.12.2026"), &w);
    bar->addPermanentWidget(datum);
    testsupport::showWindow(&w);
    const QString m = QStringLiteral("Die Tore der Verlängerung sind größer als die Tore nach 90 Minuten. "
                                     "Geben Sie die Tore nach 90 Minuten und nach Verlängerung ein.");
    bar->showMessage(m);
    QCoreApplication::processEvents();
    QVERIFY(datum->isVisible());
    // The bar painted alone (without its widgets): no ink where the label stands.
    QImage bild(bar->size(), QImage::Format_ARGB32);
    bild.fill(Qt::white);
    bar->render(&bild, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    int unter = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = datum->geometry().left(); x <= datum->geometry().right() && x < bild.width(); ++x)
            if (bild.pixelColor(x, y).lightness() < 128) ++unter;
    QVERIFY2(unter == 0, qPrintable(QStringLiteral("%1 px of the message lie under the label").arg(unter)));
    // The whole message fits beside the label.
    const QRect innen(6, 2, datum->geometry().left() - 12, bar->height() - 4);
    const QRect noetig =
        QFontMetrics(bar->font()).boundingRect(QRect(0, 0, innen.width(), 10000), Qt::TextWordWrap, m);
    QVERIFY2(noetig.height() <= innen.height(),
             qPrintable(QStringLiteral("the message needs %1 px, the bar shows %2 px beside the label")
                            .arg(noetig.height())
                            .arg(innen.height())));
}

namespace {
// Types `text` as a PC keyboard under X does, into the widget with the focus at each key: Shift
// pressed and released around each character that needs it, the character's events carrying it.
void tippeWieX(const QString& text) {
    static const QString mitShift = QStringLiteral("!\"§$%&/()=?`*'>;:_°ÄÖÜ");
    for (const QChar c : text) {
        QWidget* ziel = QApplication::focusWidget();
        QVERIFY(ziel);
        const bool shift = c.isUpper() || mitShift.contains(c);
        const QChar gross = c.toUpper();
        const int taste = c == QLatin1Char(' ')     ? int(Qt::Key_Space)
                          : gross.unicode() < 0x100 ? int(gross.unicode())
                                                    : int(Qt::Key_unknown);
        if (shift) QTest::sendKeyEvent(QTest::Press, ziel, Qt::Key_Shift, QString(), Qt::ShiftModifier);
        const Qt::KeyboardModifiers m = shift ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, ziel, Qt::Key(taste), QString(c), m);
        QTest::sendKeyEvent(QTest::Release, ziel, Qt::Key(taste), QString(c), m);
        if (shift) QTest::sendKeyEvent(QTest::Release, ziel, Qt::Key_Shift, QString(), Qt::NoModifier);
    }
}

// A key pressed and released at the widget with the focus (Qt moves the focus for Tab).
void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* ziel = QApplication::focusWidget();
    QVERIFY(ziel);
    if (m & Qt::ShiftModifier) QTest::sendKeyEvent(QTest::Press, ziel, Qt::Key_Shift, QString(), m);
    QTest::keyClick(ziel, k, m);
    if (m & Qt::ShiftModifier) QTest::sendKeyEvent(QTest::Release, ziel, Qt::Key_Shift, QString(), {});
}

// A closed selection box whose pick a tool button (taking no focus) acts on.
class PickProbe : public ui::Window {
public:
    PickProbe() {
        auto* l = new QVBoxLayout(this);
        box = new QComboBox(this);
        box->addItems({QStringLiteral("10"), QStringLiteral("45"), QStringLiteral("75")});
        knopf = new QToolButton(this);
        knopf->setText(QStringLiteral("übernehmen"));
        l->addWidget(box);
        l->addWidget(knopf);
        connect(box, &QComboBox::activated, this, [this](int i) { gewaehlt = box->itemText(i); });
        connect(knopf, &QToolButton::clicked, this, [this] { genommen = gewaehlt; });
    }
    QComboBox* box;
    QToolButton* knopf;
    QString gewaehlt, genommen;
};
} // namespace

// A minute typed into the closed box and then a click on a tool button: the button acts on the
// typed entry, picked before it.
void TestWindow::typedPickComesBeforeAToolButton() {
    PickProbe w;
    testsupport::showWindow(&w);
    w.box->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w.box, QStringLiteral("7"));
    QCOMPARE(w.box->currentText(), QStringLiteral("75"));
    QCOMPARE(w.gewaehlt, QString()); // typing alone picks nothing yet
    testsupport::click(w.knopf);
    QCOMPARE(w.box->hasFocus(), true);
    QCOMPARE(w.genommen, QStringLiteral("75"));
}

void TestWindow::typedTextFindsTheFirstEntryFromTheTop_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("shown"); // before typing
    QTest::addColumn<QString>("keys");  // "\b" is Backspace
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("said"); // the status line afterwards
    QStringList zahlen;
    for (int n = 4; n <= 60; ++n)
        zahlen << QString::number(n);
    const QStringList vereine{"SV 07 Elversberg", "SV Blau-Weiß", "sv blau 2", "TSV Alt"};
    const auto keiner = [](const QString& t) {
        return QStringLiteral(
                   "Kein Eintrag der Liste beginnt mit „%1“. Tippen Sie den Anfang eines Eintrags oder "
                   "wählen Sie ihn mit den Pfeiltasten.")
            .arg(t);
    };
    QTest::newRow("5 after 16") << zahlen << "16"
                                << "5"
                                << "5"
                                << "";
    QTest::newRow("4 after 16") << zahlen << "16"
                                << "4"
                                << "4"
                                << "";
    QTest::newRow("1 then 8") << zahlen << "50"
                              << "18"
                              << "18"
                              << "";
    QTest::newRow("blank inside the text") << vereine << "TSV Alt"
                                           << "SV Blau"
                                           << "SV Blau-Weiß"
                                           << "";
    QTest::newRow("either case") << vereine << "TSV Alt"
                                 << "sv blau "
                                 << "sv blau 2"
                                 << "";
    QTest::newRow("no entry") << vereine << "TSV Alt"
                              << "SV X"
                              << "SV 07 Elversberg" << keiner("SV X");
    QTest::newRow("backspace takes it back") << vereine << "TSV Alt"
                                             << "SV X\bB"
                                             << "SV Blau-Weiß"
                                             << "";
    QTest::newRow("number beyond the list") << zahlen << "16"
                                            << "61"
                                            << "6" << keiner("61");
    // Typed with Shift around the capitals: the Shift keys belong to the text.
    QTest::newRow("capitals with Shift") << vereine << "TSV Alt"
                                         << "SV Blau"
                                         << "SV Blau-Weiß"
                                         << "";
    QTest::newRow("small, then a capital") << QStringList{"FC Rot", "FC Sölde", "SG Rot"} << "SG Rot"
                                           << "fc S"
                                           << "FC Sölde"
                                           << "";
    QTest::newRow("three capitals") << QStringList{"DSV Lohne", "Schwarz-Weiß Bregenz", "VfB Dörfle"}
                                    << "VfB Dörfle"
                                    << "DSV"
                                    << "DSV Lohne"
                                    << "";
    // Entries that differ only by case: the first from the top, in either order.
    QTest::newRow("by case, small typed") << vereine << "TSV Alt"
                                          << "sv b"
                                          << "SV Blau-Weiß"
                                          << "";
    QTest::newRow("by case, the small one above")
        << QStringList{"sv blau 2", "SV Blau-Weiß", "TSV Alt"} << "TSV Alt"
        << "SV B"
        << "sv blau 2"
        << "";
    QTest::newRow("by case, on past the common part") << vereine << "TSV Alt"
                                                      << "sv b 2"
                                                      << "SV Blau-Weiß" << keiner("sv b 2");
}

// Typed into a closed box and picked with Enter: the first entry from the top that begins with
// everything typed, blanks included; a text no entry begins with is said and changes nothing.
void TestWindow::typedTextFindsTheFirstEntryFromTheTop() {
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    QFETCH(QString, keys);
    QFETCH(QString, picked);
    QFETCH(QString, said);
    ui::Window w;
    auto* l = new QVBoxLayout(&w);
    auto* box = new QComboBox(&w);
    box->addItems(entries);
    box->setCurrentText(shown);
    l->addWidget(box);
    l->addWidget(new QLineEdit(&w));
    QStatusBar* bar = w.statusBar();
    QString gewaehlt;
    connect(box, &QComboBox::textActivated, &w, [&](const QString& t) { gewaehlt = t; });
    testsupport::showWindow(&w);
    box->setFocus(Qt::MouseFocusReason);
    for (const QChar c : keys) {
        if (c == QLatin1Char('\b'))
            taste(Qt::Key_Backspace);
        else
            tippeWieX(QString(c));
    }
    QCOMPARE(bar->currentMessage(), said);
    taste(Qt::Key_Return);
    QCOMPARE(box->currentText(), picked);
    QCOMPARE(gewaehlt, picked == shown ? QString() : picked);
    QVERIFY(!box->view()->isVisible());
}

namespace {
// A closed list of clubs, a box after it and a save button; the window stores the entry picked
// last, and its close asks about it.
class LeaveProbe : public ui::Window {
public:
    LeaveProbe() {
        auto* l = new QVBoxLayout(this);
        davor = new QLineEdit(this);
        box = new QComboBox(this);
        box->addItems({QStringLiteral("Alemannia Aachen"), QStringLiteral("Birmingham City FC"),
                       QStringLiteral("SV Blau-Weiß"), QStringLiteral("VfB Dörfle")});
        danach = new QLineEdit(this);
        btnSpeichern = new QPushButton(QStringLiteral("speichern"), this);
        for (QWidget* w : {static_cast<QWidget*>(davor), static_cast<QWidget*>(box),
                           static_cast<QWidget*>(danach), static_cast<QWidget*>(btnSpeichern)})
            l->addWidget(w);
        auto* kurz = new QAction(this);
        kurz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        addAction(kurz);
        connect(kurz, &QAction::triggered, this, [this] { speichern(); });
        connect(box, &QComboBox::activated, this, [this](int i) { gewaehlt = box->itemText(i); });
        connect(btnSpeichern, &QPushButton::clicked, this, [this] { speichern(); });
    }
    bool storeInput() override {
        speichern();
        return true;
    }
    void speichern() { gespeichert = gewaehlt; }
    QLineEdit *davor, *danach;
    QComboBox* box;
    QPushButton* btnSpeichern;
    QString gewaehlt = QStringLiteral("Alemannia Aachen");
    QString gespeichert = QStringLiteral("Alemannia Aachen");
    QString gefragt; // what the close found picked

protected:
    bool FormCloseQuery() override {
        gefragt = gewaehlt;
        return true;
    }
};
} // namespace

void TestWindow::typedPickIsTakenHoweverTheBoxIsLeft_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("shown");
    const QString birm = QStringLiteral("Birmingham City FC");
    const QString blau = QStringLiteral("SV Blau-Weiß");
    for (const QString& way : {QStringLiteral("Tab"), QStringLiteral("Shift+Tab"), QStringLiteral("click"),
                               QStringLiteral("button"), QStringLiteral("Ctrl+S"), QStringLiteral("save"),
                               QStringLiteral("Esc"), QStringLiteral("title bar")}) {
        QTest::addRow("Birm, %s", qPrintable(way)) << "Birm" << way << birm;
        QTest::addRow("SV Blau, %s", qPrintable(way)) << "SV Blau" << way << blau;
    }
    // Nothing typed: leaving picks nothing, the entry stays as stored.
    QTest::newRow("nothing typed, Tab") << ""
                                        << "Tab"
                                        << "Alemannia Aachen";
    // A text no entry begins with leaves the box on the stored entry.
    QTest::newRow("no entry, Tab") << "Xy"
                                   << "Tab"
                                   << "Alemannia Aachen";
}

// An entry typed into a closed list is taken however the box is left: by Tab either way, a click
// elsewhere, the save button, a shortcut, the window's save, Esc or the title bar's close.
void TestWindow::typedPickIsTakenHoweverTheBoxIsLeft() {
    QFETCH(QString, keys);
    QFETCH(QString, way);
    QFETCH(QString, shown);
    LeaveProbe w;
    w.setEscapeCloses(true);
    testsupport::showWindow(&w);
    w.davor->setFocus(Qt::OtherFocusReason);
    taste(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.box));
    tippeWieX(keys);
    QCOMPARE(w.box->currentText(), shown);
    const bool schliesst = way == QLatin1String("Esc") || way == QLatin1String("title bar");
    if (way == QLatin1String("Tab")) {
        taste(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.danach));
    } else if (way == QLatin1String("Shift+Tab")) {
        taste(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.davor));
    } else if (way == QLatin1String("click")) {
        testsupport::clickAt(w.danach);
    } else if (way == QLatin1String("Ctrl+S")) {
        taste(Qt::Key_S, Qt::ControlModifier);
    } else if (way == QLatin1String("save")) {
        QVERIFY(w.saveInput());
    } else if (way == QLatin1String("Esc")) {
        taste(Qt::Key_Escape);
    } else if (way == QLatin1String("title bar")) {
        testsupport::closeByTitleBar(&w);
    }
    if (schliesst) {
        QVERIFY(!w.isVisible());
        QCOMPARE(w.gefragt, shown);
        return;
    }
    if (way != QLatin1String("Ctrl+S") && way != QLatin1String("save")) testsupport::click(w.btnSpeichern);
    QCOMPARE(w.box->currentText(), shown);
    QCOMPARE(w.gespeichert, shown);
}

// A click in a watched list with edits pending, the press and the release apart as a real mouse
// gives them: "Abbrechen" makes the row current again that was current before.
void TestWindow::stayingAfterAClickPutsTheListBack() {
    ui::Window w;
    auto* l = new QVBoxLayout(&w);
    auto* liste = new QListWidget(&w);
    liste->addItems({QStringLiteral("Kreisliga A"), QStringLiteral("Kreisliga B"), QStringLiteral("Pokal")});
    l->addWidget(liste);
    liste->setCurrentRow(0);
    ui::PendingEdits offen;
    offen.setQuestion(QStringLiteral("Die eingegebenen Ergebnisse wurden noch nicht gespeichert."),
                      QStringLiteral("Daten speichern"));
    offen.setPending([] { return true; });
    offen.watch(liste);
    int geladen = 0;
    connect(liste, &QListWidget::itemClicked, &w, [&] {
        if (offen.settle(liste)) ++geladen;
    });
    testsupport::showWindow(&w);
    testsupport::prompts().expect(QStringLiteral("Die eingegebenen Ergebnisse"), ui::Cancel);
    const QPoint p = liste->viewport()->mapTo(&w, liste->visualItemRect(liste->item(1)).center());
    QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, p);
    QCoreApplication::processEvents();
    QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, p);
    QCoreApplication::processEvents();
    QVERIFY(testsupport::prompts().allAnswered());
    QCOMPARE(geladen, 0);
    QCOMPARE(liste->currentRow(), 0);
}

namespace {
class MainProbe : public ui::MainWindowBase {
public:
    int queries = 0, closes = 0, shown = 0;
    bool allow = true;

protected:
    bool FormCloseQuery() override {
        ++queries;
        return allow;
    }
    void FormClose() override { ++closes; }
    void firstShown() override { ++shown; }
};
} // namespace

void TestWindow::mainWindowClosePath() {
    MainProbe m;
    testsupport::showWindow(&m);
    QCOMPARE(m.shown, 1);
    m.allow = false;
    testsupport::closeByTitleBar(&m);
    QVERIFY(m.isVisible());
    QCOMPARE(m.closes, 0);
    m.allow = true;
    m.close();
    QVERIFY(!m.isVisible());
    QCOMPARE(m.queries, 2);
    QCOMPARE(m.closes, 1);
}

namespace {
// What reached a window from its children: a focus-out seen by a page's event filter and a
// child's signal into the window, each noted with whether the window was still whole.
struct Reached {
    bool windowGone = false;
    QStringList calls;
    void note(const QString& what) {
        calls << what + (windowGone ? QStringLiteral(" (zerstört)") : QString());
    }
};

// An edit that says when the focus leaves it, as the project's edit fields do.
class LeavingEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
signals:
    void left();

protected:
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        emit left();
    }
};

// A page that watches an edit of its window, as the pages of the editors do.
class WatchingPage : public QWidget {
public:
    WatchingPage(QWidget* parent, Reached& r) : QWidget(parent), reached(r) {
        edit = new LeavingEdit(this);
        edit->installEventFilter(this);
        new QVBoxLayout(this);
        layout()->addWidget(edit);
    }
    LeavingEdit* edit;
    Reached& reached;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == edit && e->type() == QEvent::FocusOut) reached.note(QStringLiteral("Filter"));
        return QWidget::eventFilter(o, e);
    }
};

template <class Base> class DyingProbe : public Base {
public:
    explicit DyingProbe(Reached& r) : reached(r) {
        auto* host = new QWidget(this);
        if constexpr (std::is_base_of_v<QMainWindow, Base>) this->setCentralWidget(host);
        auto* l = new QVBoxLayout(host);
        if constexpr (!std::is_base_of_v<QMainWindow, Base>) {
            l->setContentsMargins(0, 0, 0, 0);
            (new QVBoxLayout(this))->addWidget(host);
        }
        page = new WatchingPage(host, r);
        other = new QLineEdit(host);
        l->addWidget(page);
        l->addWidget(other);
        QObject::connect(page->edit, &LeavingEdit::left, this, [&r] { r.note(QStringLiteral("Signal")); });
    }
    ~DyingProbe() override { reached.windowGone = true; }
    WatchingPage* page;
    QLineEdit* other;
    Reached& reached;
};

template <class Base> void closeWithTheFocusInThePage(Reached& r, bool destroy) {
    auto* w = new DyingProbe<Base>(r);
    testsupport::showWindow(w);
    w->page->edit->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w->page->edit->hasFocus());
    if (destroy) {
        delete w;
        return;
    }
    w->other->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w->other->hasFocus());
    delete w;
}
} // namespace

void TestWindow::typingPanelTakesAndGivesBackTheFocus_data() {
    QTest::addColumn<QString>("schluss"); // how the panel closes
    QTest::newRow("its button") << "Knopf";
    QTest::newRow("a click elsewhere first") << "Klick";
}

// A floating panel that opens for typing: what is typed after it opens goes into its first box,
// and once it closes, typing goes on in the control it came from, in an active window.
void TestWindow::typingPanelTakesAndGivesBackTheFocus() {
    QFETCH(QString, schluss);
    Probe w;
    auto* panel = new QFrame(&w);
    auto* minute = new QLineEdit(panel);
    auto* grund = new QLineEdit(panel);
    auto* fertig = new QPushButton(QStringLiteral("übernehmen"), panel);
    auto* pl = new QVBoxLayout(panel);
    for (QWidget* c :
         {static_cast<QWidget*>(minute), static_cast<QWidget*>(grund), static_cast<QWidget*>(fertig)})
        pl->addWidget(c);
    panel->adjustSize();
    panel->hide();
    ui::opensForTyping(panel, minute);
    QObject::connect(fertig, &QPushButton::clicked, panel, &QWidget::hide);
    QObject::connect(w.btnOk, &QPushButton::clicked, panel, [panel] {
        panel->raise();
        panel->setVisible(!panel->isVisible());
    });
    testsupport::showWindow(&w);
    testsupport::clickAt(w.ed2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a"));
    w.btnOk->setFocusPolicy(Qt::NoFocus); // a click that leaves the focus where it was
    testsupport::click(w.btnOk);
    QVERIFY(panel->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("75"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Foul"));
    QCOMPARE(minute->text(), QStringLiteral("75"));
    QCOMPARE(grund->text(), QStringLiteral("Foul"));
    if (schluss == "Klick") {
        testsupport::clickAt(w.ed1);
        testsupport::click(w.btnOk);
    } else {
        testsupport::click(fertig);
    }
    QVERIFY(!panel->isVisible());
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
    QCOMPARE(w.ed2->text(), schluss == "Knopf" ? QStringLiteral("ab") : QStringLiteral("a"));
    QCOMPARE(w.ed1->text(), schluss == "Knopf" ? QString() : QStringLiteral("b"));
    QCOMPARE(minute->text(), QStringLiteral("75"));
}

void TestWindow::aDyingWindowIsNotReachedFromItsChildren_data() {
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<bool>("destroyWithFocus");
    QTest::addColumn<QStringList>("calls");
    const QStringList whole{QStringLiteral("Filter"), QStringLiteral("Signal")};
    QTest::newRow("Fenster, Fokus wechselt") << false << false << whole;
    QTest::newRow("Fenster, zerstört mit Fokus") << false << true << QStringList();
    QTest::newRow("Hauptfenster, Fokus wechselt") << true << false << whole;
    QTest::newRow("Hauptfenster, zerstört mit Fokus") << true << true << QStringList();
}

// Hiding a window in its base's destructor moves the focus out of it; the page's filter and the
// edit's signal must not reach a window whose own part is gone.
void TestWindow::aDyingWindowIsNotReachedFromItsChildren() {
    QFETCH(bool, mainWindow);
    QFETCH(bool, destroyWithFocus);
    QFETCH(QStringList, calls);
    Reached r;
    if (mainWindow)
        closeWithTheFocusInThePage<ui::MainWindowBase>(r, destroyWithFocus);
    else
        closeWithTheFocusInThePage<ui::Window>(r, destroyWithFocus);
    QCOMPARE(r.calls, calls);
}

// A store may close editors and rebuild controls: the save goes on with the edits whose holder
// still lives, and those it took away are not reached.
void TestWindow::saveInputOutlivesAStoreThatRebuildsControls() {
    ui::Window w;
    auto* l = new QVBoxLayout(&w);
    QStringList gespeichert;
    QList<QPointer<QWidget>> halter;
    std::vector<std::unique_ptr<ui::PendingEdits>> edits;
    for (int i = 0; i < 6; ++i) {
        auto* h = new QLineEdit(&w);
        l->addWidget(h);
        halter << h;
        auto e = std::make_unique<ui::PendingEdits>();
        e->setPending([] { return true; });
        e->setStore([&gespeichert, &halter, i] {
            gespeichert << QString::number(i);
            // The first store rebuilds: every later holder but the last goes, a new one comes.
            if (i == 0)
                for (int k = 1; k < halter.size() - 1; ++k)
                    delete halter[k].data();
            return true;
        });
        e->answerSaveOf(h);
        edits.push_back(std::move(e));
    }
    QVERIFY(w.saveInput());
    QCOMPARE(gespeichert, QStringList({"0", "5"}));
}

ZELTRA_TEST_MAIN(TestWindow)
#include "tst_window.moc"
