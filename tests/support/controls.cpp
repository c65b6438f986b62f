#include "tests/support/controls.h"

#include "tests/support/drive.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace testsupport {

void chooseEntry(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("no entry \"%1\" in %2").arg(text, box->objectName())));
    chooseEntry(box, i);
}

void chooseEntry(QComboBox* box, int index) {
    QVERIFY2(index >= 0 && index < box->count(),
             qPrintable(QStringLiteral("no entry %1 in %2").arg(index).arg(box->objectName())));
    QVERIFY2(box->isEnabled(), qPrintable(QStringLiteral("%1 is disabled").arg(box->objectName())));
    box->showPopup();
    QAbstractItemView* view = box->view();
    QVERIFY2(view->isVisible(), qPrintable(QStringLiteral("%1 opens no list").arg(box->objectName())));
    // From the entry the popup opens on (none: the first Down reaches the first entry).
    int row = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    if (row < 0) {
        QTest::keyClick(view, Qt::Key_Down);
        row = view->currentIndex().row();
    }
    for (; row < index; ++row)
        QTest::keyClick(view, Qt::Key_Down);
    for (; row > index; --row)
        QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(view->currentIndex().row(), index);
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY2(!view->isVisible(), qPrintable(QStringLiteral("%1 stays open").arg(box->objectName())));
}

void clickEntry(QAbstractItemView* view, int row, int column, Qt::KeyboardModifiers mods) {
    QVERIFY2(row >= 0 && row < view->model()->rowCount(),
             qPrintable(QStringLiteral("no row %1 in %2").arg(row).arg(view->objectName())));
    clickCell(view, view->model()->index(row, column), mods);
}

void typeOver(QLineEdit* edit, const QString& text) {
    QVERIFY2(edit->isEnabled() && !edit->isReadOnly(),
             qPrintable(QStringLiteral("%1 takes no input").arg(edit->objectName())));
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(edit, c.toLatin1());
        else // keyClick knows only ASCII: a key event carrying the character
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace testsupport
