// GoogleTest entry for every suite: the whole run gets a private home and XDG
// folders before Qt starts, so no test reads or writes the real user's files.
#include <gtest/gtest.h>

#include "lotqr/testsupport/XdgRedirect.h"

#ifdef LOTQR_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    lotqr::test::XdgRedirect home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef LOTQR_TEST_APP_DIR
    if (qEnvironmentVariableIsEmpty("LOTQR_APP_DIR"))
        qputenv("LOTQR_APP_DIR", LOTQR_TEST_APP_DIR);
    if (qEnvironmentVariableIsEmpty("LOTQR_SOURCE_DIR"))
        qputenv("LOTQR_SOURCE_DIR", LOTQR_TEST_SOURCE_DIR);
#endif
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
