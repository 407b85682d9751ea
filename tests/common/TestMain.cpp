// Shared main of every test executable: a QApplication on the offscreen
// platform, with HOME and every XDG folder pointed at a fresh folder.

#include "tests/common/TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestEnvironment::redirectUserFolders(TestEnvironment::root());
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
