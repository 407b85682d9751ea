/*
 * Checks how the folder lookup reacts to environment variables and how stored backslash paths are
 * converted. The first test relies on variables set before it runs.
 */
#include "platform/shell/ShellFolders.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ShellFolders, RootsFollowTheEnvironment)
{
    // The test main points these variables at its own folder.
    EXPECT_EQ(SHGetFolderPath(CSIDL_COMMON_APPDATA),
              QDir::cleanPath(qEnvironmentVariable("ZKX_COMMON_DATA")));
    EXPECT_EQ(SHGetFolderPath(CSIDL_PERSONAL), QDir::cleanPath(qEnvironmentVariable("ZKX_DOCUMENTS")));
    // Holds only while ZKX_APPDATA is unset, since the lookup then falls back to the XDG folder.
    EXPECT_EQ(SHGetFolderPath(CSIDL_APPDATA), QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME")));
    EXPECT_EQ(SHGetFolderPath(CSIDL_LOCAL_APPDATA), QDir::cleanPath(qEnvironmentVariable("XDG_CONFIG_HOME")));
    // The trailing "/" is there to show that the result comes back without it.
    setenv("ZKX_APPDATA", "/tmp/zkx-roaming/", 1);
    EXPECT_EQ(SHGetFolderPath(CSIDL_APPDATA), QStringLiteral("/tmp/zkx-roaming"));
    // Later lookups in this process must see the default again.
    unsetenv("ZKX_APPDATA");
    EXPECT_EQ(SHGetFolderPath(0x7777), QString());
    EXPECT_TRUE(GetTempPath().endsWith(QLatin1Char('/')));
}

TEST(ShellFolders, StoredBackslashPathsAreRead)
{
    EXPECT_EQ(ToLocalPath(QStringLiteral("Bilder\\Cover\\a.jpg")), QStringLiteral("Bilder/Cover/a.jpg"));
}

}  // namespace
