/*
 * Checks the helpers that read and write program settings below a base key, and the start-up
 * routine that prepares the shared registry object. Each test gets its own temporary folder as
 * registry storage, named by an environment variable, so no values carry over. Values are prepared
 * through separate registry objects and then read through the helpers, which work on the shared
 * one. The start-up routine also finds the program folder and seeds the random generator.
 */
#include "lib/gui/MyRegistry.h"

#include "platform/rtl/Random.h"
#include "platform/shell/ShellFolders.h"
#include "tests/common/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

class MyRegistryTest : public testing::Test {
protected:
    // The order matters. The folder must be named before InitMyRegistry reads anything, and the
    // root key is set afterwards because InitMyRegistry leaves the shared object on
    // HKEY_LOCAL_MACHINE.
    void SetUp() override
    {
        FFolder = TestEnvironment::makeTempDir(QStringLiteral("registry"));
        setenv("ZKX_REGISTRY_DIR", QFile::encodeName(FFolder).constData(), 1);
        InitMyRegistry();
        gRegistry.SetRootKey(HKEY_CURRENT_USER);
        gRegistryBaseKey = QStringLiteral("Software\\K+M Zorbel\\ZKX3");
    }
    void TearDown() override { unsetenv("ZKX_REGISTRY_DIR"); }

    // Uses its own registry object, so the key and root of gRegistry stay untouched. A failed
    // ASSERT_TRUE leaves only this helper: the callback is skipped, but the calling test runs on.
    void Write(const QString& key, const std::function<void(TRegistry&)>& write)
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(gRegistryBaseKey + QLatin1Char('\\') + key, true));
        write(reg);
    }
    // Asks through a fresh object as well, so the answer does not depend on what gRegistry has
    // open.
    bool KeyExists(const QString& key)
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        return reg.KeyExists(gRegistryBaseKey + QLatin1Char('\\') + key);
    }

    QString FFolder;
};

}  // namespace

TEST_F(MyRegistryTest, ReadsValuesBelowTheBaseKey)
{
    Write(QStringLiteral("Status"), [](TRegistry& reg) {
        reg.WriteBool(QStringLiteral("Flag"), true);
        reg.WriteInteger(QStringLiteral("Zahl"), 42);
        reg.WriteFloat(QStringLiteral("Datum"), 38353.5);
        reg.WriteString(QStringLiteral("Pfad"), QStringLiteral("/daten/"));
        reg.WriteString(QStringLiteral("Leer"), QString());
        reg.WriteString(QStringLiteral("Text"), QStringLiteral("12"));
    });
    const QString status = QStringLiteral("Status");
    EXPECT_TRUE(RegReadBool(status, QStringLiteral("Flag"), false));
    EXPECT_EQ(RegReadInteger(status, QStringLiteral("Zahl"), 0), 42);
    EXPECT_EQ(RegReadInteger(status, QStringLiteral("Zahl"), 0, true), 42);
    EXPECT_DOUBLE_EQ(RegReadFloat(status, QStringLiteral("Datum"), 0.0), 38353.5);
    EXPECT_EQ(RegReadString(status, QStringLiteral("Pfad"), QString()), QStringLiteral("/daten/"));
    // An empty value, a value of another type and a missing value give the default.
    EXPECT_EQ(RegReadString(status, QStringLiteral("Leer"), QStringLiteral("std")), QStringLiteral("std"));
    // The text "12" is not converted; the stored type has to fit the type asked for.
    EXPECT_EQ(RegReadInteger(status, QStringLiteral("Text"), -1), -1);
    EXPECT_EQ(RegReadString(status, QStringLiteral("Zahl"), QStringLiteral("std")), QStringLiteral("std"));
    EXPECT_FALSE(RegReadBool(status, QStringLiteral("Fehlt"), false));
    EXPECT_DOUBLE_EQ(RegReadFloat(status, QStringLiteral("Fehlt"), 1.5), 1.5);
    // A key left open by another user of the shared object does not matter.
    ASSERT_TRUE(gRegistry.OpenKey(QStringLiteral("Software"), false));
    EXPECT_EQ(RegReadInteger(status, QStringLiteral("Zahl"), 0), 42);
    // The section may be empty: the base key itself.
    Write(QString(),
          [](TRegistry& reg) { reg.WriteString(QStringLiteral("RootPath"), QStringLiteral("/r/")); });
    EXPECT_EQ(RegReadString(QString(), QStringLiteral("RootPath"), QString()), QStringLiteral("/r/"));
}

TEST_F(MyRegistryTest, ReadsNeverCreateKeys)
{
    // The whole section is missing here, not just the value, so a read that opened its key with
    // permission to create would leave it behind.
    EXPECT_EQ(RegReadInteger(QStringLiteral("Neu"), QStringLiteral("x"), 7), 7);
    EXPECT_FALSE(RegReadBool(QStringLiteral("Neu"), QStringLiteral("x"), false));
    EXPECT_DOUBLE_EQ(RegReadFloat(QStringLiteral("Neu"), QStringLiteral("x"), 2.0), 2.0);
    EXPECT_EQ(RegReadString(QStringLiteral("Neu"), QStringLiteral("x"), QStringLiteral("d"), true),
              QStringLiteral("d"));
    EXPECT_FALSE(KeyExists(QStringLiteral("Neu")));
    // Not even the file that stores the hive may appear after mere reads.
    EXPECT_FALSE(QFile::exists(TRegistry::HiveFileName(HKEY_CURRENT_USER)));
}

TEST_F(MyRegistryTest, WriteBoolReportsFailures)
{
    EXPECT_TRUE(RegWriteBool(QStringLiteral("Status"), QStringLiteral("Flag"), true));
    EXPECT_TRUE(RegReadBool(QStringLiteral("Status"), QStringLiteral("Flag"), false));
    // The hive's folder turns into a plain file: nothing can be saved there.
    QDir(FFolder).removeRecursively();
    // Takes the very path of the removed folder, so the folder cannot be created again when the
    // hive is saved.
    QFile blocker(FFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(RegWriteBool(QStringLiteral("Status"), QStringLiteral("Flag"), false));
    // A section that was never written must fail in the same way as the existing one above.
    EXPECT_FALSE(RegWriteBool(QStringLiteral("Anders"), QStringLiteral("Flag"), false));
}

TEST_F(MyRegistryTest, ProgramFilesFolderFromTheSystemKeyOrThePlatform)
{
    // The fixture has already run InitMyRegistry on an empty registry, so this value is the
    // platform's own folder.
    EXPECT_EQ(gProgramFilesDir, SHGetFolderPath(CSIDL_PROGRAM_FILES));
    EXPECT_EQ(gRegistry.RootKey(), HKEY_CURRENT_USER);  // as the fixture set it
    {
        // The block ends this object's life before InitMyRegistry runs, so the key is written and
        // closed by then.
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"), true));
        reg.WriteString(QStringLiteral("ProgramFilesDir"), QStringLiteral("/opt/programme"));
    }
    InitMyRegistry();
    EXPECT_EQ(gProgramFilesDir, QStringLiteral("/opt/programme"));
    // After start-up the shared object stays on the machine root with no key open; callers that
    // need the user root must set it themselves.
    EXPECT_EQ(gRegistry.RootKey(), HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(gRegistry.KeyIsOpen());
}

TEST_F(MyRegistryTest, StartSeedsTheRandomGeneratorFromTheClock)
{
    // Every run of the program starts with the runtime's seed 0.
    const auto firstDrawsOfARun = [] {
        // Without a new seed from InitMyRegistry, both runs would start from 0 and draw the same
        // numbers.
        RandSeed = 0;
        InitMyRegistry();
        std::vector<int> draws;
        // Eight draws from 1000 values make an accidental match of two runs practically
        // impossible.
        for (int i = 0; i < 8; ++i) {
            draws.push_back(Random(1000));
        }
        return draws;
    };
    const std::vector<int> first = firstDrawsOfARun();
    // Lets the clock move on, so that the second run gets a different seed.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_NE(firstDrawsOfARun(), first);
}
