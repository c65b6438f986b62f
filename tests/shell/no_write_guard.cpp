/*
 * Opens one window on a fresh seeded folder, closes it in the requested way and compares hashes of
 * the folder's files from before and after. The first hashes are taken before the window is
 * created and the second after it is destroyed, so writes at either end count too. The declining
 * prompt outlives the window, and the questions it collected go into the failure message. A window
 * that is still visible after Esc or its own button is closed by the title bar.
 */
#include "no_write_guard.h"

#include "platform/ui/window.h"
#include "tests/support/drive.h"
#include "tests/support/seeded_folder.h"
#include "tests/support/window_kinds.h"
#include "tests/support/window_walk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace nowrite {

// The window's own button that closes it: named so by the window (btnEnde, btnBeenden,
// btnSchliessen, sbBeenden), else captioned or hinted so ("beenden", "schließen", "OK" of a
// message window); the first shown and enabled one. A window without one (its Part gives it
// none) is closed by the title bar.
QAbstractButton* closeButton(QWidget* w) {
    // A trailing number is accepted only after Ende: btnEnde2 matches, btnBeenden2 does not.
    static const QRegularExpression name(QStringLiteral("^(btn|sb)(Ende\\d*|Beenden|Schliessen)$"));
    static const QRegularExpression caption(QStringLiteral("^((.* )?(beenden|schließen|ende)|ok)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QAbstractButton* byCaption = nullptr;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        // A button inside another top-level window that is a child of w would close that one, so
        // it is passed over.
        if (!b->isVisibleTo(w) || !b->isEnabled() || b->window() != w) continue;
        // A name match wins at once, even over a caption match found earlier in the loop.
        if (name.match(b->objectName()).hasMatch()) return b;
        // A button without text is judged by its hint, of which only the part before the first bar
        // counts.
        const QString text = b->text().isEmpty() ? b->toolTip().section(QLatin1Char('|'), 0, 0)
                                                 : testsupport::plainCaption(b->text());
        if (!byCaption && caption.match(text.trimmed()).hasMatch()) byCaption = b;
    }
    return byCaption;
}

void addKindRows() {
    QTest::addColumn<QString>("kind");
    for (const QString& k : windowkinds::all())
        QTest::newRow(qPrintable(k)) << k;
}

void compareFiles(const QString& what, const QMap<QString, QByteArray>& before,
                  const QMap<QString, QByteArray>& after, const QStringList& asked) {
    const QStringList changed = testsupport::changedFiles(before, after);
    // QFAIL returns from this function only; a caller that does more afterwards must check for the
    // failure itself.
    if (!changed.isEmpty())
        QFAIL(qPrintable(what + QStringLiteral(":\n  ") + changed.join(QStringLiteral("\n  ")) +
                         (asked.isEmpty()
                              ? QString()
                              : QStringLiteral("\n  asked: ") + asked.join(QStringLiteral(" / ")))));
}

void openAndClose(const QString& kind, Closing closing, testsupport::SeededFolder::Holding holding) {
    testsupport::SeededFolder folder(windowkinds::isCupWindow(kind) ? testsupport::SeededFolder::Cup
                                                                    : testsupport::SeededFolder::League,
                                     holding);
    const auto before = folder.fileHashes();
    windowkinds::DecliningPrompt prompt;
    {
        std::unique_ptr<QWidget> w = windowkinds::create(kind);
        QVERIFY(w);
        testsupport::showWindow(w.get());
        if (holding == testsupport::SeededFolder::Inherited && w->isVisible()) {
            // The callbacks do nothing, since showing and leaving the pages and panels is itself
            // what is tested.
            const auto nothing = [](const QString&, const QWidget*) {};
            testsupport::everyPage(w.get(), nothing);
            testsupport::everyPanel(w.get(), nothing);
        }
        if (w->isVisible()) {
            switch (closing) {
            case Closing::Esc: {
                QWidget* f = QApplication::focusWidget();
                // The key goes to the focused widget only if that belongs to this window, else to
                // the window itself.
                QTest::keyClick(f && f->window() == w.get() ? f : w.get(), Qt::Key_Escape);
                QCoreApplication::processEvents();
                break;
            }
            case Closing::CloseButton:
                if (QAbstractButton* b = closeButton(w.get())) testsupport::click(b);
                QCoreApplication::processEvents();
                break;
            case Closing::TitleBar:
                break;
            }
            if (w->isVisible()) testsupport::closeByTitleBar(w.get());
        }
    }
    // Events still queued run before the second hashing, so a write they cause is counted.
    QCoreApplication::processEvents();
    compareFiles(kind, before, folder.fileHashes(), prompt.asked);
}

} // namespace nowrite
