// Runs the tests headless: Qt's offscreen platform, one application object
// for the whole run.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/pm.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    WinInitialize(0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
