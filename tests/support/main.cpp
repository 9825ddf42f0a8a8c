#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/TaskWindows.h"
#include "support/Fixtures.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KISOKU_TEMPLATE_DB")) qputenv("KISOKU_TEMPLATE_DB", KISOKU_TEMPLATE_DB_DEFAULT);
    if (qEnvironmentVariableIsEmpty("KISOKU_HELP_DIR")) qputenv("KISOKU_HELP_DIR", KISOKU_HELP_DIR_DEFAULT);
    // No test writes into the home of the user who runs it: documents and lists go to a
    // home of the run's own (fixtures give each test its own below it).
    QTemporaryDir home;
    testing_support::HomeFolder runHome(home.path());
    QApplication app(argc, argv);
    app::registerWindows();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
