/*
 * Checks how the help control library is found, loaded, called and shut down. Most tests register
 * a fake library, let the help functions call it and compare the calls it recorded, as lines of
 * text, with the expected ones; the last test registers the real extension and looks at its
 * window. The registry folder, viewer name, help file and loaded library are shared by the whole
 * process, so the fixture sets or clears them around each test. A library has to be registered
 * before LoadHelpControl or InitHelpControl can find it.
 */
#include "shell/ZmkCtrl.h"

#include "lib/widgets/ApplicationHelp.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Exceptions.h"
#include "shell/HelpContexts.h"
#include "tests/common/TestEnvironment.h"

#include "shell/tests/FakeHelpControl.h"

#include <QApplication>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Has to stay above kHelpExtensionLoaded: globals of one source file are initialised from top to
// bottom, and that one uses this path.
const QString kBin = QStringLiteral(ZKX_BINARY_DIR "/bin/");

// The program loads its help extension before the application object exists
// (the web engine must start before it); so does this test program.
const bool kHelpExtensionLoaded = QLibrary(kBin + QStringLiteral("libZmkTools.so")).load();

// Turns the exception of a failed load into its message; an empty result means that the load did
// not throw.
QString loadFailure()
{
    try {
        LoadHelpControl();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

class ZmkCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        FRegistry = TestEnvironment::makeTempDir(QStringLiteral("reg"));
        setenv("ZKX_REGISTRY_DIR", QFile::encodeName(FRegistry).constData(), 1);
        // Set anew for each test, because DoneHelpControl empties the name.
        gHelpViewerName = QStringLiteral("ZmkCtrl");
        FakeHelpControl::reset(kFake);
    }
    void TearDown() override
    {
        // Also runs after tests that never loaded the control or have already unloaded it, so it
        // has to cope with both.
        DoneHelpControl();
        SetApplicationHelpFile(QString());
        unsetenv("ZKX_REGISTRY_DIR");
    }

    const QString kFake = kBin + QStringLiteral("libzkx_fake_helpcontrol.so");
    QString FRegistry;
};

TEST_F(ZmkCtrlTest, WithoutALoadableHelpControlTheStartUpFails)
{
    const QString folder = TestEnvironment::makeTempDir();
    QFile notALibrary(folder + QStringLiteral("/ZmkTools.so"));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("kein Programmcode");
    notALibrary.close();

    EXPECT_EQ(loadFailure(), kHelpControlMissing);  // not registered
    // Three registered paths that cannot be loaded: an empty one, one without a file, and a text
    // file merely named like a library. Nothing may stay loaded after a failure, so each pass
    // starts from the same state.
    for (const QString& path : {QString(), folder + QStringLiteral("/fehlt.so"), notALibrary.fileName()}) {
        FakeHelpControl::registerServer(path);
        EXPECT_EQ(loadFailure(),
                  QStringLiteral("Die notwendige Datei \"ZmkCtrl.ocx\" konnte nicht geladen werden!"))
            << path.toStdString();
        EXPECT_FALSE(HelpControlLoaded());
    }
}

TEST_F(ZmkCtrlTest, ALibraryWithoutTheWideEntryIsClosedAndRefused)
{
    const QString fake = kBin + QStringLiteral("libzkx_fake_helpcontrol_nowide.so");
    FakeHelpControl::registerServer(fake);
    // SetUp reset the record of kFake, not of this library. The refusal still sends commands 18
    // and 29, the same two that end a normal session in the next test, but with data=0 since no
    // command 28 went out before.
    FakeHelpControl::reset(fake);
    EXPECT_EQ(loadFailure(), kHelpControlMissing);
    EXPECT_FALSE(HelpControlLoaded());
    EXPECT_EQ(FakeHelpControl::calls(fake).join(QLatin1Char('\n')).toStdString(),
              "HtmlHelp caller=none file=(none) command=18 data=0\n"
              "HtmlHelp caller=none file=(none) command=29 data=0");
}

TEST_F(ZmkCtrlTest, HelpCallsGoThroughHtmlHelpAndShutdownUsesTheCookie)
{
    FakeHelpControl::registerServer(kFake);
    SetApplicationHelpFile(QStringLiteral("/p/ZKX3_Main.chm"));
    InitHelpControl();
    EXPECT_TRUE(LoadHelpControl());  // the second load does nothing

    // The blanks around both arguments are trimmed before file and topic are joined, giving
    // /p/a.chm::html/Start.htm.
    EXPECT_FALSE(ShowHelpTopic(QStringLiteral("  /p/a.chm "), QStringLiteral(" Start.htm ")));
    EXPECT_TRUE(ApplicationHelpContext(140));
    EXPECT_TRUE(ApplicationHelpKeyword(QStringLiteral("Drucken")));
    // Reports true although it sends the same command 0 for which ShowHelpTopic reported false
    // above.
    EXPECT_TRUE(ApplicationHelpJump(QStringLiteral("Zwei.htm")));
    ShowHelpContents();
    // Unloaded before the record is compared, so that the two shutdown calls are part of it. The
    // last one carries the cookie, 4711.
    UnloadHelpControl();
    // The size of the structure depends on the platform, so it is not written out as a number.
    const QString size = QString::number(sizeof(HH_AKLINK));
    EXPECT_EQ(
        FakeHelpControl::calls(kFake).join(QLatin1Char('\n')).toStdString(),
        (QStringList{
             QStringLiteral("HtmlHelp caller=none file=(none) command=28"),
             QStringLiteral("HtmlHelp caller=none file=/p/a.chm::html/Start.htm command=0 data=0"),
             QStringLiteral("HtmlHelp caller=none file=/p/ZKX3_Main.chm command=15 data=140"),
             QStringLiteral("HtmlHelp caller=none file=/p/ZKX3_Main.chm command=19 size=%1 keywords=Drucken "
                            "url=none indexOnFail=-1")
                 .arg(size),
             QStringLiteral("HtmlHelp caller=none file=/p/ZKX3_Main.chm::html/Zwei.htm command=0 data=0"),
             QStringLiteral("HtmlHelp caller=none file=/p/ZKX3_Main.chm command=0 data=0"),
             QStringLiteral("HtmlHelp caller=none file=(none) command=18 data=0"),
             QStringLiteral("HtmlHelp caller=none file=(none) command=29 data=4711"),
         })
            .join(QLatin1Char('\n'))
            .toStdString());
    EXPECT_FALSE(HelpControlLoaded());
    EXPECT_FALSE(ShowHelpContents());
}

TEST_F(ZmkCtrlTest, TheViewerAndTheSelectorAnswerTheHelpSystem)
{
    THTMLHelpViewer viewer;
    EXPECT_EQ(viewer.GetViewerName(), QStringLiteral("ZmkCtrl"));
    EXPECT_EQ(viewer.UnderstandsKeyword(QStringLiteral("x")), 1);
    EXPECT_EQ(viewer.GetHelpStrings(QStringLiteral("Drucken")),
              QStringList{QStringLiteral("ZmkCtrl: Drucken")});
    EXPECT_TRUE(viewer.CanShowTableOfContents());
    EXPECT_TRUE(viewer.UnderstandsTopic(QStringLiteral("x")));
    EXPECT_TRUE(viewer.UnderstandsContext(5, QString()));
    EXPECT_EQ(viewer.HelpFile(), QString());
    // The viewer asks this callback for its help file; ShutDown drops it, after which the file is
    // empty again.
    viewer.SetHelpManager([] { return QStringLiteral("/p/h.chm"); });
    EXPECT_EQ(viewer.HelpFile(), QStringLiteral("/p/h.chm"));
    viewer.NotifyID(3);
    EXPECT_EQ(viewer.ViewerId(), 3);
    viewer.ShutDown();
    EXPECT_EQ(viewer.HelpFile(), QString());

    const THelpSelector selector;
    EXPECT_EQ(selector.SelectKeyword({QStringLiteral("a"), QStringLiteral("b")}), 0);
    // The last entry with the viewer's name wins, index 3 and not 1; without a match the answer is
    // 0.
    EXPECT_EQ(selector.TableOfContents({QStringLiteral("WinHelp"), QStringLiteral("ZmkCtrl"),
                                        QStringLiteral("X"), QStringLiteral("ZmkCtrl")}),
              3);
    EXPECT_EQ(selector.TableOfContents({QStringLiteral("WinHelp")}), 0);
}

TEST_F(ZmkCtrlTest, TheRegisteredHelpExtensionShowsTheProgramsHelp)
{
    ASSERT_TRUE(kHelpExtensionLoaded);
    QProcess regsvr;
    // The child process inherits ZKX_REGISTRY_DIR, so it registers the extension in this test's
    // temporary registry and not in the user's.
    regsvr.start(kBin + QStringLiteral("regsvr"), {kBin + QStringLiteral("libZmkTools.so")});
    ASSERT_TRUE(regsvr.waitForFinished(60000));
    ASSERT_EQ(regsvr.exitCode(), 0) << regsvr.readAllStandardError().toStdString();
    QString path;
    ASSERT_TRUE(FindHelpControlLibrary(path));
    SetApplicationHelpFile(kBin + QStringLiteral("ZKX3_Main.chm"));

    InitHelpControl();
    ASSERT_TRUE(ShowHelpContext(ApplicationHelpFile(), HelpEinfuehrung));
    EXPECT_TRUE(ShowHelpALink(ApplicationHelpFile(), QStringLiteral("Drucken")));
    EXPECT_TRUE(ShowHelpTopic(ApplicationHelpFile(), QStringLiteral("Optionen.htm")));
    EXPECT_FALSE(ShowHelpTopic(ApplicationHelpFile(), QStringLiteral("Fehlt.htm")));
    QList<QWidget*> windows;
    // The three topics shown above have to share one window. Hidden top-level widgets are in this
    // list too, hence the test for visibility.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("HelpWindow") && widget->isVisible()) {
            windows.append(widget);
        }
    }
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first()->windowTitle(), QStringLiteral("ZKX3 - Hilfe"));

    DoneHelpControl();
    EXPECT_EQ(gHelpViewerName, QString());
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(widget->objectName() == QLatin1String("HelpWindow") && widget->isVisible());
    }
}

}  // namespace
