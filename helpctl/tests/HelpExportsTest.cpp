#include "helpctl/ChmStorage.h"
#include "helpctl/HelpFileState.h"
#include "helpctl/HelpState.h"
#include "helpctl/HelpWindowHooks.h"
#include "helpctl/HtmlHelpRouting.h"
#include "helpctl/MessageHook.h"
#include "helpctl/MsgForm.h"
#include "helpctl/TopPanels.h"
#include "helpctl/ZmkToolsExports.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// What happened, in order: runtime calls and panel operations.
QStringList& eventLog()
{
    static QStringList log;
    return log;
}

struct TRecordedCall {
    HWND Caller;
    QString File;
    UINT Command;
    DWORD_PTR Data;
    bool Wide;
};

QList<TRecordedCall>& recordedCalls()
{
    static QList<TRecordedCall> calls;
    return calls;
}

HWND gRuntimeAnswer = nullptr;

HWND record(HWND caller, const QString& file, UINT command, DWORD_PTR data, bool wide)
{
    recordedCalls().append({caller, file, command, data, wide});
    eventLog().append(QStringLiteral("runtime %1").arg(command));
    return gRuntimeAnswer;
}

HWND recordA(HWND caller, const char* file, UINT command, DWORD_PTR data)
{
    return record(caller, file ? QString::fromUtf8(file) : QString(), command, data, false);
}

HWND recordW(HWND caller, const wchar_t* file, UINT command, DWORD_PTR data)
{
    return record(caller, file ? QString::fromWCharArray(file) : QString(), command, data, true);
}

// A help window that notes when it is closed.
class TFakeHelpWindow : public QWidget {
public:
    explicit TFakeHelpWindow(const QString& name) : FName(name) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        eventLog().append(FName + QStringLiteral(" closed"));
        QWidget::closeEvent(event);
    }

private:
    QString FName;
};

class TFakePanel : public ITopPanel {
public:
    // Shared: the help window of another panel, which this one shows its page in.
    explicit TFakePanel(const QString& name, QWidget* shared = nullptr)
        : FName(name), FHelp(name), FShared(shared)
    {
    }

    HWND ControlWindow() const override { return const_cast<QWidget*>(&FControl); }
    HWND HelpWindow() const override { return FShared ? FShared : const_cast<TFakeHelpWindow*>(&FHelp); }
    void UnsubclassPanel() override { Log(QStringLiteral("unsubclass")); }
    void PrintFromToc() override { Log(QStringLiteral("print")); }
    void ShowNextTocTopic() override { Log(QStringLiteral("next")); }
    void ShowPreviousTocTopic() override { Log(QStringLiteral("previous")); }
    void RunInteractiveMacro(const QString& macro) override { Log(QStringLiteral("macro ") + macro); }
    void ForgetHelpFile() override { Log(QStringLiteral("forget")); }

private:
    void Log(const QString& what) { eventLog().append(FName + QLatin1Char(' ') + what); }

    QString FName;
    QWidget FControl;
    TFakeHelpWindow FHelp;
    QWidget* FShared;
    TTopPanelRegistration FRegistration{*this};
};

// Puts the recording runtime in place of ours; the message window starts anew.
class HelpExportsTest : public testing::Test {
protected:
    void SetUp() override
    {
        FSaved = HtmlHelpRuntime();
        HtmlHelpRuntime() = THtmlHelpEntries{&recordA, &recordW};
        recordedCalls().clear();
        eventLog().clear();
        gRuntimeAnswer = nullptr;
        FreeMsgForm();
    }
    void TearDown() override
    {
        HtmlHelpRuntime() = FSaved;
        gKnownHelpWindows.clear();
    }

    LRESULT Track(HWND idFrom, int action)
    {
        HHNTRACK track;
        track.hdr.hwndFrom = &FHelpWindow;
        track.hdr.idFrom = UINT_PTR(idFrom);
        track.hdr.code = HHN_TRACK;
        track.idAction = action;
        return MsgForm().HtmlHelpNotify(track.hdr);
    }

    THtmlHelpEntries FSaved;
    QWidget FCaller;
    QWidget FHelpWindow;
};

TEST_F(HelpExportsTest, CloseAllReachesTheRuntimeWithTheCallersWindowAndNoMessageWindow)
{
    HtmlHelp(&FCaller, nullptr, HH_CLOSE_ALL, 0);
    HtmlHelpA(&FCaller, "a.chm", HH_CLOSE_ALL, 0);
    HtmlHelpW(&FCaller, L"a.chm", HH_CLOSE_ALL, 0);
    ASSERT_EQ(recordedCalls().size(), 3);
    for (const TRecordedCall& call : recordedCalls()) {
        EXPECT_EQ(call.Caller, &FCaller);
        EXPECT_EQ(call.Command, HH_CLOSE_ALL);
    }
    EXPECT_FALSE(recordedCalls()[1].Wide);
    EXPECT_TRUE(recordedCalls()[2].Wide);
    EXPECT_EQ(recordedCalls()[2].File, QStringLiteral("a.chm"));
    EXPECT_FALSE(CurrentMsgForm());
}

// What a help session leaves in the state of its help file: a tool bar
// button, the main help window and its caption.
void fillHelpFileState(const QString& file, QWidget& mainHelpWindow)
{
    THelpFileState& state = HelpFileStateFor(file);
    bool isNew = false;
    state.ToolbarButtons.FindOrAdd(QStringLiteral("main"), "t", isNew);
    state.MainHelpWindow = &mainHelpWindow;
    state.HelpTitle = QStringLiteral("Hilfe");
}

// The state of the help file is that of a help file never shown.
void expectFreshHelpFileState(const QString& file)
{
    THelpFileState& state = HelpFileStateFor(file);
    EXPECT_FALSE(state.ToolbarButtons.Find(QStringLiteral("main"), "t"));
    EXPECT_FALSE(state.MainHelpWindow);
    EXPECT_TRUE(state.HelpTitle.isEmpty());
}

TEST_F(HelpExportsTest, UninitialiseKeepsTheCookieAndEndsTheHelpSession)
{
    const QString file = QStringLiteral("/gibt/es/nicht.chm");
    TFakePanel panel(QStringLiteral("p1"));
    QWidget helpWindow;
    helpWindow.show();
    gKnownHelpWindows.append(&helpWindow);
    gHelpFilePath = file;
    GetChmStorage();
    fillHelpFileState(file, helpWindow);

    HtmlHelp(&FCaller, nullptr, HH_UNINITIALIZE, 4711);
    ASSERT_EQ(recordedCalls().size(), 1);
    EXPECT_EQ(recordedCalls()[0].Caller, &FCaller);
    EXPECT_EQ(recordedCalls()[0].Data, DWORD_PTR(4711));
    // The panels let go of the help file whose state is released.
    EXPECT_EQ(eventLog(), (QStringList{"runtime 29", "p1 unsubclass", "p1 forget"}));
    // The known help windows are closed, not minimised.
    EXPECT_FALSE(helpWindow.isVisible());
    EXPECT_FALSE(helpWindow.isMinimized());
    EXPECT_FALSE(gChmStorage);
    EXPECT_FALSE(CurrentMsgForm());
    // The next session opens the help file again.
    expectFreshHelpFileState(file);
    ReleaseHelpFileStates();
}

// When the library unloads the message window's pending messages are
// handled first; then nothing of the help session is left, and a later
// session starts afresh with a new message window.
TEST_F(HelpExportsTest, UnloadingReleasesTheHelpStateAndALaterSessionStartsAfresh)
{
    const QString file = QStringLiteral("/gibt/es/nicht.chm");
    TFakePanel panel(QStringLiteral("p1"));
    QWidget helpWindow;
    gKnownHelpWindows.append(&helpWindow);
    gHelpFilePath = file;
    gWindowTypes = QStringList{QStringLiteral("main")};
    GetChmStorage();
    fillHelpFileState(file, helpWindow);
    InstallMessageHook();
    PostMsgFormMessage(new TMsgFormMessage(WM_ZMK_DISPLAYTOPIC, "/p/a.chm::/html/x.htm>main"));

    UnloadHelpState();
    EXPECT_EQ(eventLog(), (QStringList{"runtime 0", "p1 forget"}));
    EXPECT_FALSE(MessageHookInstalled());
    EXPECT_FALSE(CurrentMsgForm());
    EXPECT_FALSE(gChmStorage);
    EXPECT_TRUE(gKnownHelpWindows.isEmpty());
    EXPECT_TRUE(gHelpFilePath.isEmpty());
    EXPECT_TRUE(gWindowTypes.isEmpty());
    expectFreshHelpFileState(file);

    HtmlHelp(&FCaller, "/p/a.chm::/html/x.htm", HH_DISPLAY_TOPIC, 0);
    ASSERT_TRUE(CurrentMsgForm());
    EXPECT_EQ(recordedCalls().last().Caller, CurrentMsgForm());
    ReleaseHelpFileStates();
}

TEST_F(HelpExportsTest, OtherCommandsGoWithTheMessageWindowAsCaller)
{
    QWidget answer;
    gRuntimeAnswer = &answer;
    EXPECT_EQ(HtmlHelp(&FCaller, "/p/a.chm::/html/x.htm", HH_DISPLAY_TOPIC, 0), &answer);
    ASSERT_TRUE(CurrentMsgForm());
    EXPECT_EQ(CurrentMsgForm()->objectName(), QStringLiteral("TMsgForm"));
    EXPECT_EQ(CurrentMsgForm()->windowTitle(), QStringLiteral("TMsgForm"));
    EXPECT_FALSE(CurrentMsgForm()->isVisible());
    HtmlHelpW(&FCaller, L"/p/a.chm", HH_HELP_CONTEXT, 140);
    ASSERT_EQ(recordedCalls().size(), 2);
    EXPECT_EQ(recordedCalls()[0].Caller, CurrentMsgForm());
    EXPECT_EQ(recordedCalls()[0].File, QStringLiteral("/p/a.chm::/html/x.htm"));
    EXPECT_EQ(recordedCalls()[0].Command, HH_DISPLAY_TOPIC);
    EXPECT_EQ(recordedCalls()[1].Caller, CurrentMsgForm());
    EXPECT_EQ(recordedCalls()[1].Data, DWORD_PTR(140));
    EXPECT_TRUE(recordedCalls()[1].Wide);
}

TEST_F(HelpExportsTest, OnlyHtmlHelpFreesThePanelsBeforeLookups)
{
    TFakePanel first(QStringLiteral("p1"));
    TFakePanel second(QStringLiteral("p2"));
    HH_AKLINK link;
    HtmlHelp(nullptr, "a.chm", HH_ALINK_LOOKUP, DWORD_PTR(&link));
    HtmlHelp(nullptr, "a.chm", HH_KEYWORD_LOOKUP, DWORD_PTR(&link));
    EXPECT_EQ(eventLog(), (QStringList{QStringLiteral("p1 unsubclass"), QStringLiteral("p2 unsubclass"),
                                       QStringLiteral("runtime 19"), QStringLiteral("p1 unsubclass"),
                                       QStringLiteral("p2 unsubclass"), QStringLiteral("runtime 13")}));
    eventLog().clear();
    HtmlHelpA(nullptr, "a.chm", HH_ALINK_LOOKUP, DWORD_PTR(&link));
    HtmlHelpW(nullptr, L"a.chm", HH_KEYWORD_LOOKUP, DWORD_PTR(&link));
    HtmlHelp(nullptr, "a.chm", HH_DISPLAY_TOPIC, 0);
    EXPECT_EQ(eventLog(), (QStringList{QStringLiteral("runtime 19"), QStringLiteral("runtime 13"),
                                       QStringLiteral("runtime 0")}));
}

TEST_F(HelpExportsTest, TrackingActionsGoToThePanelOfTheHelpWindow)
{
    // No panel at all: printing is answered, nothing is printed.
    EXPECT_EQ(Track(&FHelpWindow, HHACT_PRINT), 1);
    EXPECT_TRUE(eventLog().isEmpty());

    TFakePanel first(QStringLiteral("p1"));
    TFakePanel second(QStringLiteral("p2"));
    EXPECT_EQ(Track(second.HelpWindow(), HHACT_PRINT), 1);
    EXPECT_EQ(Track(second.ControlWindow(), HHACT_TOC_NEXT), 0);
    EXPECT_EQ(Track(second.HelpWindow(), HHACT_TOC_PREV), 0);
    // A window of no panel: the first panel of the process.
    EXPECT_EQ(Track(&FHelpWindow, HHACT_PRINT), 1);
    EXPECT_EQ(Track(&FHelpWindow, HHACT_HOME), 0);
    EXPECT_EQ(eventLog(), (QStringList{QStringLiteral("p2 print"), QStringLiteral("p2 next"),
                                       QStringLiteral("p2 previous"), QStringLiteral("p1 print")}));
}

TEST_F(HelpExportsTest, PostedMessagesAreHandledInOrder)
{
    TFakePanel panel(QStringLiteral("p1"));
    PostMsgFormMessage(new TMsgFormMessage(WM_ZMK_DISPLAYTOPIC, "/p/a.chm::/html/x.htm>main"));
    PostMsgFormMessage(
        new TMsgFormMessage(WM_ZMK_RUNTOOLBARMACRO, QByteArray(), &panel, QStringLiteral("Back()")));
    PostMsgFormMessage(new TMsgFormMessage(WM_ZMK_CLOSEALL));
    EXPECT_TRUE(eventLog().isEmpty());
    QCoreApplication::sendPostedEvents(CurrentMsgForm());
    EXPECT_EQ(eventLog(), (QStringList{QStringLiteral("runtime 0"), QStringLiteral("p1 macro Back()"),
                                       QStringLiteral("runtime 18")}));
    ASSERT_EQ(recordedCalls().size(), 2);
    EXPECT_EQ(recordedCalls()[0].Caller, CurrentMsgForm());
    EXPECT_EQ(recordedCalls()[0].File, QStringLiteral("/p/a.chm::/html/x.htm>main"));
    EXPECT_EQ(recordedCalls()[1].Caller, nullptr);
}

// The help session ends: each window once, that of the newest panel first
// (the third panel shows its page in the first one's window); then the
// panels let go of their help files, whose state starts afresh, with tool
// bar command ids that are not used again.
TEST_F(HelpExportsTest, CloseAllPanelsClosesEachHelpWindowOnceNewestFirstAndReleasesTheHelpFiles)
{
    const QString file = QStringLiteral("/gibt/es/nicht.chm");
    bool isNew = false;
    const int command =
        HelpFileStateFor(file).ToolbarButtons.FindOrAdd(QStringLiteral("main"), "t", isNew).CommandId;
    TFakePanel first(QStringLiteral("p1"));
    TFakePanel second(QStringLiteral("p2"));
    TFakePanel third(QStringLiteral("p3"), first.HelpWindow());
    for (const TFakePanel* panel : {&first, &second}) {
        panel->HelpWindow()->show();
    }
    CloseAllPanels();
    EXPECT_EQ(eventLog(), (QStringList{"p1 closed", "p2 closed", "p1 forget", "p2 forget", "p3 forget"}));
    EXPECT_FALSE(first.HelpWindow()->isVisible() || second.HelpWindow()->isVisible());
    THelpFileState& state = HelpFileStateFor(file);
    EXPECT_FALSE(state.ToolbarButtons.Find(QStringLiteral("main"), "t"));
    EXPECT_EQ(state.ToolbarButtons.FindOrAdd(QStringLiteral("main"), "t", isNew).CommandId, command + 1);
    ReleaseHelpFileStates();
}

// Two panels with shown windows and the message hook in place; true when the
// end of the event loop closed both windows, the newest first.
bool endEventLoopWithTwoPanels()
{
    TFakePanel first(QStringLiteral("p1"));
    TFakePanel second(QStringLiteral("p2"));
    first.HelpWindow()->show();
    second.HelpWindow()->show();
    InstallMessageHook();
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    const bool closed = eventLog() == QStringList{"p2 closed", "p1 closed", "p1 forget", "p2 forget"};
    if (!closed) {
        std::fprintf(stderr, "%s\n", qPrintable(eventLog().join(QStringLiteral(", "))));
    }
    return closed;
}

// When the application's event loop ends while the message hook is in place,
// every panel's help window closes. (In a process of its own: the loop ends
// there for good.)
TEST_F(HelpExportsTest, TheEndOfTheEventLoopClosesEveryPanelsHelpWindow)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(endEventLoopWithTwoPanels() ? 0 : 1), testing::ExitedWithCode(0), "");
}

// The library unloads with the application object: a panel and its help
// file's state, the message window and the texts are gone once it is
// destroyed. (In a process of its own: the application object goes there.)
bool unloadedWithTheApplicationObject()
{
    auto* panel = new TFakePanel(QStringLiteral("p1"));  // outlives the application object
    Q_UNUSED(panel);
    gHelpFilePath = QStringLiteral("/gibt/es/nicht.chm");
    HelpFileStateFor(gHelpFilePath);
    MsgForm();
    InstallMessageHook();
    qApp->~QApplication();
    return eventLog() == QStringList{QStringLiteral("p1 forget")} && !CurrentMsgForm() &&
           !MessageHookInstalled() && gHelpFilePath.isEmpty();
}

TEST_F(HelpExportsTest, TheLibraryUnloadsWithTheApplicationObject)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(unloadedWithTheApplicationObject() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST_F(HelpExportsTest, ClassObjectsAndUnloading)
{
    void* object = &object;
    EXPECT_EQ(DllGetClassObject(nullptr, nullptr, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(DllGetClassObject(nullptr, nullptr, nullptr), E_POINTER);
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    MsgForm();
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
}

}  // namespace
