#include <gtest/gtest.h>

#include <QApplication>

#include "app/TaskWindows.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KISOKU_TEMPLATE_DB")) qputenv("KISOKU_TEMPLATE_DB", KISOKU_TEMPLATE_DB_DEFAULT);
    if (qEnvironmentVariableIsEmpty("KISOKU_HELP_DIR")) qputenv("KISOKU_HELP_DIR", KISOKU_HELP_DIR_DEFAULT);
    QApplication app(argc, argv);
    app::registerWindows();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
