/*
 * Checks the registry through its public interface, with real hive files in a temporary folder.
 * The fixture points ZKX_REGISTRY_DIR at that folder before each test body runs and clears the
 * variable afterwards. The tests cover the round trip of typed values, reading without side
 * effects, the cases that raise, and the deletion of whole subtrees.
 */
#include "platform/registry/Registry.h"
#include "tests/common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class RegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        FFolder = TestEnvironment::makeTempDir(QStringLiteral("registry"));
        // Must come before a test touches the registry, or the user's own config folder would be
        // used. The 1 overwrites a value that is already set.
        setenv("ZKX_REGISTRY_DIR", QFile::encodeName(FFolder).constData(), 1);
    }
    void TearDown() override { unsetenv("ZKX_REGISTRY_DIR"); }

    QString FFolder;
};

TEST_F(RegistryTest, TypedValuesSurviveInTheHiveFile)
{
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\K+M Zorbel\\ZKX3\\Status"), true));
        // Holds characters that the file form escapes: line feed, carriage return, quote and
        // backslash.
        reg.WriteString(QStringLiteral("Name"), QStringLiteral("Zeile 1\n\rZeile \"2\" \\ Ende"));
        reg.WriteInteger(QStringLiteral("Count"), -5);
        reg.WriteBool(QStringLiteral("Flag"), true);
        reg.WriteFloat(QStringLiteral("Faktor"), 1.25);
        reg.WriteExpandString(QString(), QStringLiteral("%HOME%"));
    }
    EXPECT_TRUE(QFileInfo::exists(TRegistry::HiveFileName(HKEY_CURRENT_USER)));
    // A second object, made after the first is gone, reads the values back; the path in other case
    // must find the same key.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("software\\k+m zorbel\\zkx3\\STATUS")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("name")), QStringLiteral("Zeile 1\n\rZeile \"2\" \\ Ende"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Count")), -5);
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("Flag")));
    EXPECT_DOUBLE_EQ(reg.ReadFloat(QStringLiteral("Faktor")), 1.25);
    EXPECT_EQ(reg.GetDataType(QString()), rdExpandString);
    // Name, Count, Flag, Faktor and the unnamed value.
    EXPECT_EQ(reg.GetValueNames().size(), 5);
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\K+M Zorbel")));
    // The name comes back as first written, although the key was also opened in lower case.
    EXPECT_EQ(reg.GetKeyNames(), QStringList{QStringLiteral("ZKX3")});
}

TEST_F(RegistryTest, ReadingNeverCreatesKeysOrFiles)
{
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Missing"), false));
    EXPECT_FALSE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Missing")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software\\Missing")));
    // No key is open here, and a missing string still reads as empty instead of raising.
    EXPECT_EQ(reg.ReadString(QStringLiteral("x")), QString());
    EXPECT_FALSE(QFileInfo::exists(TRegistry::HiveFileName(HKEY_LOCAL_MACHINE)));
}

TEST_F(RegistryTest, WrongTypesMissingValuesAndReadOnlyWritesRaise)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Test"), true));
    reg.WriteString(QStringLiteral("Text"), QStringLiteral("12"));
    // The text "12" looks like a number but is stored as a string, and reading does not convert
    // it.
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Text")), ERegistryException);
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Missing")), ERegistryException);
    EXPECT_THROW(reg.ReadFloat(QStringLiteral("Text")), ERegistryException);
    reg.CloseKey();
    // First with no key open, then with one opened for reading only: both must refuse the write.
    EXPECT_THROW(reg.WriteInteger(QStringLiteral("x"), 1), ERegistryException);
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Test")));
    EXPECT_THROW(reg.WriteInteger(QStringLiteral("x"), 1), ERegistryException);
}

TEST_F(RegistryTest, WriteFailureRaises)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Test"), true));
    // The hive's folder turns into a plain file: nothing can be saved there.
    QDir(FFolder).removeRecursively();
    QFile blocker(FFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The key was opened for writing, so neither a closed nor a read-only key can be the cause
    // here.
    EXPECT_THROW(reg.WriteInteger(QStringLiteral("x"), 1), ERegistryException);
}

TEST_F(RegistryTest, DeleteKeyTakesSubKeysAlong)
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\CLSID\\{X}\\InprocServer32"), true));
    reg.WriteString(QString(), QStringLiteral("/opt/libZmkTools.so"));
    reg.CloseKey();
    // Never opened by itself; it exists because creating the deeper key adds its parents.
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("CLSID\\{X}")));
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("CLSID\\{X}")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("CLSID\\{X}\\InprocServer32")));
    // Deletion goes downward only, so the parent stays.
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("CLSID")));
}

}  // namespace
