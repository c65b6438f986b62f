#include "tests/support/test_main.h"

#include "tests/support/fakes.h"

namespace testsupport {
void installTestEnvironment(QApplication& app) {
    ui::installGermanTranslation(app);
    installFakes();
}
} // namespace testsupport
