/*
 * Checks that the built library can enter itself in the registry as a control and remove itself
 * again, once through its exported functions and once through the regsvr tool. The registry is
 * kept in a temporary directory named by an environment variable, which the library in this
 * process and the tool as a child process both see. That is how the test can read back what either
 * has written.
 */
#include "helpctl/ComServer.h"
#include "platform/registry/Registry.h"
#include "tests/common/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QString kLibrary = QStringLiteral(ZKX_BINARY_DIR "/bin/libZmkTools.so");
const QString kServerKey =
    QStringLiteral("\\CLSID\\") + kTopPanelClassId + QStringLiteral("\\InprocServer32");

class RegistrationTest : public testing::Test {
protected:
    // A new directory for each test means that no entry is left over from the one before. The
    // variable must be set before the library or the tool is called.
    void SetUp() override
    {
        setenv("ZKX_REGISTRY_DIR",
               QFile::encodeName(TestEnvironment::makeTempDir(QStringLiteral("reg"))).constData(), 1);
    }
    void TearDown() override { unsetenv("ZKX_REGISTRY_DIR"); }

    // The empty value name reads the key's default value, which holds the library's path. A
    // missing key also gives an empty string, and the tests take that as not registered.
    static QString RegisteredServer()
    {
        TRegistry registry;
        registry.SetRootKey(HKEY_CLASSES_ROOT);
        return registry.OpenKeyReadOnly(kServerKey) ? registry.ReadString(QString()) : QString();
    }
};

TEST_F(RegistrationTest, TheLibraryRegistersItselfUnderTheControlsClass)
{
    QLibrary library(kLibrary);
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    for (const char* name : {"HtmlHelp", "HtmlHelpA", "HtmlHelpW", "DllRegisterServer", "DllUnregisterServer",
                             "DllGetClassObject", "DllCanUnloadNow"}) {
        EXPECT_TRUE(library.resolve(name)) << name;
    }
    // Nothing else of the library is visible.
    EXPECT_FALSE(library.resolve("_Z14RegisterServerv"));
    // resolve returns an untyped function pointer, so the cast must match the exported signature:
    // no arguments and an HRESULT.
    const auto registerServer = reinterpret_cast<HRESULT (*)()>(library.resolve("DllRegisterServer"));
    const auto unregisterServer = reinterpret_cast<HRESULT (*)()>(library.resolve("DllUnregisterServer"));
    ASSERT_EQ(registerServer(), S_OK);
    EXPECT_EQ(RegisteredServer(), QFileInfo(kLibrary).absoluteFilePath());
    TRegistry registry;
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(registry.OpenKeyReadOnly(kServerKey));
    EXPECT_EQ(registry.ReadString(QStringLiteral("ThreadingModel")), QStringLiteral("Apartment"));
    registry.CloseKey();
    // The second entry leads from the control's name to its class id. Unregistering must remove
    // this one along with the class key.
    ASSERT_TRUE(registry.OpenKeyReadOnly(QStringLiteral("\\ZmkTools.AcXFrmZmkTopPanel\\Clsid")));
    EXPECT_EQ(registry.ReadString(QString()), kTopPanelClassId);
    registry.CloseKey();

    ASSERT_EQ(unregisterServer(), S_OK);
    EXPECT_EQ(RegisteredServer(), QString());
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("\\ZmkTools.AcXFrmZmkTopPanel")));
}

TEST_F(RegistrationTest, TheRegistrationToolCallsTheLibrary)
{
    QProcess tool;
    tool.start(QStringLiteral(ZKX_BINARY_DIR "/bin/regsvr"), {kLibrary});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(RegisteredServer(), QFileInfo(kLibrary).absoluteFilePath());

    tool.start(QStringLiteral(ZKX_BINARY_DIR "/bin/regsvr"), {QStringLiteral("/u"), kLibrary});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(RegisteredServer(), QString());

    // The tool itself starts and finishes normally here; only its exit code tells that the library
    // could not be registered.
    tool.start(QStringLiteral(ZKX_BINARY_DIR "/bin/regsvr"), {QStringLiteral("/gibt/es/nicht.so")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_NE(tool.exitCode(), 0);
}

}  // namespace
