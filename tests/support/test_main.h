#pragma once
// The main of every test executable: a QApplication on the offscreen platform with German
// locale. Use ZELTRA_TEST_MAIN(TestClass) instead of QTEST_MAIN.
#include <QApplication>
#include <QLocale>
#include <QtTest>

namespace testsupport {
// Installs the test doubles every test runs with (called once before the tests).
void installTestEnvironment(QApplication& app);
} // namespace testsupport

#define ZELTRA_TEST_MAIN(TestObject)                                                                    \
    int main(int argc, char** argv) {                                                                   \
        QApplication app(argc, argv);                                                                   \
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));                                \
        testsupport::installTestEnvironment(app);                                                       \
        TestObject tc;                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                      \
        return QTest::qExec(&tc, argc, argv);                                                           \
    }
