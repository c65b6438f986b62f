#include "tests/support/controls.h"

#include <QComboBox>
#include <QTest>

namespace testsupport {

void chooseEntry(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    chooseEntry(box, i);
}

void chooseEntry(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace testsupport
