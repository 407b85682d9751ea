/*
 * Checks how command line parameters are read and how the program's data folders and debug
 * protocol are set up. InitBasics and SetDataRoot put their results into global path variables,
 * which the tests then compare with paths built from the shell folders, Qt and the environment.
 * The folder paths end in a slash, so names can be appended directly. The environment has to
 * supply TMPDIR and ZKX_COMMON_DATA.
 */
#include "lib/gui/DataFolders.h"

#include "platform/shell/ShellFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

}  // namespace

TEST(DataFoldersTest, CommandLineParameters)
{
    const QStringList params{QStringLiteral("Layout.kxl"), QStringLiteral("-DEBUGGING"),
                             QStringLiteral("/save=D:\\Backup  "), QStringLiteral("/SAVE=zweiter")};
    // A parameter matches by its beginning and without regard to case, so -DEBUGGING satisfies
    // -Debug.
    EXPECT_TRUE(HasParam(QStringLiteral("-Debug"), params));
    EXPECT_TRUE(HasParam(QStringLiteral("-Debug"), {QStringLiteral("-DEBUG")}));
    EXPECT_FALSE(HasParam(QStringLiteral("-Debug"), {}));
    EXPECT_FALSE(HasParam(QStringLiteral("-Debugging!"), params));
    // The first match wins over the later /SAVE=zweiter, and the trailing blanks are cut off.
    EXPECT_EQ(GetParamValue(QStringLiteral("/SAVE="), params), QStringLiteral("D:\\Backup"));
    EXPECT_EQ(GetParamValue(QStringLiteral("/X="), params), QString());
    const QString longValue(300, QLatin1Char('x'));
    // Values are limited to 255 characters; the 300 given here are shortened.
    EXPECT_EQ(GetParamValue(QStringLiteral("/p="), {QStringLiteral("/p=") + longValue}).size(), 255);
    EXPECT_EQ(ProgramParams(), QCoreApplication::arguments().mid(1));
}

TEST(DataFoldersTest, FoldersBelowTheShellFoldersAreCreated)
{
    InitBasics(true);
    EXPECT_EQ(gExePath, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    EXPECT_EQ(gExeName, QStringLiteral("zkx_lib_gui_tests"));
    EXPECT_EQ(gTempPath, QDir::tempPath() + QLatin1Char('/'));
    EXPECT_EQ(gTempPath, env("TMPDIR") + QLatin1Char('/'));
    EXPECT_EQ(gCommonDataPath, env("ZKX_COMMON_DATA") + QStringLiteral("/K+M Zorbel/"));
    EXPECT_EQ(gLocalAppDataPath, SHGetFolderPath(CSIDL_LOCAL_APPDATA) + QLatin1Char('/'));
    EXPECT_EQ(gLocalDataPath, gLocalAppDataPath + QStringLiteral("K+M Zorbel/"));
    EXPECT_TRUE(QFileInfo(gCommonDataPath).isDir());
    EXPECT_TRUE(QFileInfo(gLocalDataPath).isDir());
    // An unknown folder number gives an empty string and not a lone slash.
    EXPECT_EQ(GetSpecialFolder(0x7777), QString());
    EXPECT_EQ(GetWindowsFolder(0), QStringLiteral("/"));
}

TEST(DataFoldersTest, SetDataRootAddsTheSubFolderWithoutCreatingIt)
{
    const QString root = SHGetFolderPath(CSIDL_APPDATA) + QStringLiteral("/K+M Zorbel/");
    // Removed beforehand, so that finding the folder afterwards proves SetDataRoot created it.
    QDir(root).removeRecursively();
    SetDataRoot();
    EXPECT_EQ(gDataRoot, root);
    EXPECT_TRUE(QFileInfo(root).isDir());
    SetDataRoot(QStringLiteral("ZKX3"));
    EXPECT_EQ(gDataRoot, root + QStringLiteral("ZKX3/"));
    EXPECT_FALSE(QFileInfo::exists(gDataRoot));
    // Sets the global root back to the plain folder, without the sub-folder.
    SetDataRoot();
}

// The program folder is not writable for users here: the protocol goes to
// the user's data folder.
TEST(DataFoldersTest, DebugProtocolIsCreatedEmptyInTheUserDataFolder)
{
    EXPECT_FALSE(GetLoginUserName().isEmpty());
    const QString expected =
        GetUserDataRoot() + QStringLiteral("@DebugProt-") + GetLoginUserName() + QStringLiteral(".txt");
    {
        // The old content makes the size check below meaningful: it is 0 only if opening the
        // protocol empties an existing file. The block closes this handle first, so the text is on
        // disk by then.
        QFile old(expected);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alter Inhalt");
    }
    OpenDebugProtocol();
    EXPECT_EQ(DebugProtocolFileName(), expected);
    EXPECT_TRUE(QFileInfo::exists(expected));
    EXPECT_EQ(QFileInfo(expected).size(), 0);
}
