#pragma once
// The main of every test executable: the program's application object (its notify() is the
// error boundary) on the offscreen platform with German locale, and the window layer's fakes
// (tests/support/fakes.h). Use ZELTRA_TEST_MAIN(TestClass) instead of QTEST_MAIN.
#include "platform/ui/application.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryFile>
#include <QtTest>

namespace testsupport {
// Installs the test doubles every test runs with (called once before the tests).
void installTestEnvironment(QApplication& app);
// Before the application is made: the offscreen platform gets one screen of 1024 x 768, the
// smallest the program is used on (ZELTRA_SCREEN=1920x1080 asks for another). The file named
// must live until the application ends.
void useSmallScreen(QTemporaryFile& config);
} // namespace testsupport

#define ZELTRA_TEST_MAIN(TestObject)                                                                         \
    int main(int argc, char** argv) {                                                                        \
        ui::Application app(argc, argv);                                                                     \
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));                                     \
        testsupport::installTestEnvironment(app);                                                            \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

// The same on a screen of 1024 x 768, for tests of what a window shows at the size it opens with.
#define ZELTRA_TEST_MAIN_SMALL_SCREEN(TestObject)                                                            \
    int main(int argc, char** argv) {                                                                        \
        QTemporaryFile config;                                                                               \
        testsupport::useSmallScreen(config);                                                                 \
        ui::Application app(argc, argv);                                                                     \
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));                                     \
        testsupport::installTestEnvironment(app);                                                            \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
