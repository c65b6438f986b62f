#include "tests/support/test_main.h"

namespace testsupport {
void installTestEnvironment(QApplication&) {}
} // namespace testsupport
