/*
 * Ticks a radio group's button by index; a missing button fails the test and returns before the
 * tick.
 */
#include "tests/support/radio_groups.h"

#include "platform/widgets/groups.h"
#include "tests/support/controls.h"

#include <QAbstractButton>
#include <QTest>

namespace testsupport {

void chooseItem(widgets::RadioGroup* group, int index) {
    QAbstractButton* b = group->button(index);
    QVERIFY2(b, qPrintable(QStringLiteral("%1 has no item %2").arg(group->objectName()).arg(index)));
    tick(b);
}

} // namespace testsupport
