#include "tests/support/test_main.h"

#include "tests/support/fakes.h"

namespace testsupport {
void installTestEnvironment(QApplication& app) {
    ui::installGermanTranslation(app);
    ui::applyApplicationFont(); // tests see the windows as users do
    installFakes();
}
} // namespace testsupport
