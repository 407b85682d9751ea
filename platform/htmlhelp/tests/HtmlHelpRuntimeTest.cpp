/*
 * Drives the help runtime through its C-style entry points, as a calling program would, and checks
 * the windows, records and notifications that result. Small helpers build the location text, open
 * a topic and wait for the web page, whose loading and scripts run asynchronously. The runtime is
 * shared by the whole process, so the fixture releases it after each test. Later steps inside a
 * test often rely on the window or window type an earlier call left behind.
 */
#include "platform/htmlhelp/HelpScheme.h"
#include "platform/htmlhelp/HelpWindow.h"
#include "platform/htmlhelp/HtmlHelp.h"
#include "platform/htmlhelp/HtmlHelpRuntime.h"
#include "platform/htmlhelp/tests/support/SampleHelpFile.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPrintDialog>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

// A calling window that records the notifications of its help windows.
class TRecordingCaller : public QWidget, public IHtmlHelpNotify {
public:
    LRESULT HtmlHelpNotify(const NMHDR& header) override
    {
        // The notification header is the first member of HHNTRACK, so the reference can be widened
        // to the whole record. This holds for HHN_TRACK, the code the tracking test expects.
        const auto& track = reinterpret_cast<const HHNTRACK&>(header);
        Codes.append(header.code);
        Ids.append(header.idFrom);
        Actions.append(track.idAction);
        // The texts are copied into strings of the recorder, so the lists do not depend on
        // pointers from the notification after it returns.
        Urls.append(QString::fromUtf8(track.pszCurUrl));
        Types.append(QString::fromUtf8(track.phhWinType->pszType));
        return Answer;
    }

    // What the window gets back from the caller. In the print steps below, 1 keeps the print
    // dialog from opening and 0 lets the window go on.
    LRESULT Answer = 0;
    QList<UINT> Codes;
    QList<UINT_PTR> Ids;
    QList<int> Actions;
    QStringList Urls;
    QStringList Types;
};

// Returns the bytes by value. A temporary lives until the end of the full expression, so
// constData() stays valid for the length of the call it is passed to.
QByteArray location(const QString& rest = QString())
{
    return (SampleHelpFile() + rest).toUtf8();
}

// Opens the sample at the given rest of a location. The cast turns a null handle into a null
// window, so callers can test the result directly.
THelpWindow* show(const QString& rest, HWND caller = nullptr)
{
    return qobject_cast<THelpWindow*>(
        hhctrl::HtmlHelpA(caller, location(rest).constData(), HH_DISPLAY_TOPIC, 0));
}

// Makes an asynchronous script call look synchronous by running a local event loop until the
// result arrives. After ten seconds without one it returns an invalid QVariant, which reads as an
// empty string or 0.
QVariant runScript(QWebEnginePage* page, const QString& script)
{
    QVariant result;
    QEventLoop loop;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        loop.quit();
    });
    // Passing the loop as context cancels the timer when the loop is destroyed, so it cannot fire
    // into a later step.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

// Waits up to 20 seconds and gives true when the page reports a successful load. Call it right
// after the load is started: the spy misses a signal that was delivered before it existed.
bool waitForLoad(THelpWindow* window)
{
    QSignalSpy loaded(window->View(), &QWebEngineView::loadFinished);
    return loaded.wait(20000) && loaded.first().first().toBool();
}

class HtmlHelpRuntimeTest : public testing::Test {
protected:
    // Runs even when an assertion ended the test early, so windows and changed window types do not
    // reach the next test.
    void TearDown() override { THtmlHelpRuntime::Release(); }
};

TEST_F(HtmlHelpRuntimeTest, DisplayTopicShowsThePageWithItsPictureInTheWindowType)
{
    THelpWindow* window = show(QStringLiteral("::/html/start.htm>main"));
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitForLoad(window));
    EXPECT_EQ(window->TypeName(), QStringLiteral("main"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Probehilfe"));
    // The call wrote start.htm in lower case; the window reports the stored spelling.
    EXPECT_EQ(window->CurrentTopic(), QStringLiteral("/html/Start.htm"));
    EXPECT_EQ(window->CurrentLocation(), SampleHelpFile() + QStringLiteral("::/html/Start.htm"));
    EXPECT_EQ(runScript(window->View()->page(), QStringLiteral("document.title")).toString(),
              QStringLiteral("Willkommen"));
    // A picture that could not be loaded has a natural width of 0, so 4 shows that the image came
    // out of the help file along with the page.
    EXPECT_EQ(runScript(window->View()->page(), QStringLiteral("document.images[0].naturalWidth")).toInt(),
              4);

    // The same window type shows the next topic in the same window.
    EXPECT_EQ(show(QStringLiteral("::/html/Zweites.htm")), window);
    EXPECT_EQ(THtmlHelpRuntime::Current()->Windows().size(), 1);
}

TEST_F(HtmlHelpRuntimeTest, CallsThatFindNothingReturnNoWindow)
{
    // In turn: a missing topic, an unknown window type, a missing file, a context number outside
    // the map, the search command, and a link name without a topic. Each must return null instead
    // of opening a window on some default page.
    EXPECT_FALSE(show(QStringLiteral("::/html/Fehlt.htm")));
    EXPECT_FALSE(show(QStringLiteral("::/html/Start.htm>fremd")));
    EXPECT_FALSE(hhctrl::HtmlHelpA(nullptr, "/gibt/es/nicht.chm", HH_DISPLAY_TOPIC, 0));
    EXPECT_FALSE(hhctrl::HtmlHelpA(nullptr, location().constData(), HH_HELP_CONTEXT, 999));
    EXPECT_FALSE(hhctrl::HtmlHelpA(nullptr, location().constData(), HH_DISPLAY_SEARCH, 0));
    HH_AKLINK link;
    link.pszKeywords = "Unbekannt";
    EXPECT_FALSE(hhctrl::HtmlHelpA(nullptr, location().constData(), HH_ALINK_LOOKUP, DWORD_PTR(&link)));
}

TEST_F(HtmlHelpRuntimeTest, ContextKeywordAndALinkCallsShowTheirTopics)
{
    // The sample maps 140 to Zweites.htm. No window type is named, and the lookups that follow
    // must reuse the window opened here.
    auto* window =
        qobject_cast<THelpWindow*>(hhctrl::HtmlHelpA(nullptr, location().constData(), HH_HELP_CONTEXT, 140));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->CurrentTopic(), QStringLiteral("/html/Zweites.htm"));

    HH_AKLINK link;
    link.pszKeywords = "Anfang";
    EXPECT_EQ(hhctrl::HtmlHelpA(nullptr, location().constData(), HH_KEYWORD_LOOKUP, DWORD_PTR(&link)),
              window);
    EXPECT_EQ(window->CurrentTopic(), QStringLiteral("/html/Start.htm"));

    HH_AKLINKW wide;
    // Keywords are separated by semicolons. The first is unknown, so the second has to supply the
    // topic.
    wide.pszKeywords = L"Unbekannt;drucken";
    const std::wstring file = SampleHelpFile().toStdWString();
    EXPECT_EQ(hhctrl::HtmlHelpW(nullptr, file.c_str(), HH_ALINK_LOOKUP, DWORD_PTR(&wide)), window);
    EXPECT_EQ(window->CurrentTopic(), QStringLiteral("/html/Zweites.htm"));

    link.pszKeywords = "Unbekannt";
    // The URL is the fallback when no keyword matches; without it, the same unknown keyword opens
    // no window.
    link.pszUrl = "html/Drittes.htm";
    EXPECT_EQ(hhctrl::HtmlHelpA(nullptr, location().constData(), HH_ALINK_LOOKUP, DWORD_PTR(&link)), window);
    EXPECT_EQ(window->CurrentTopic(), QStringLiteral("/html/Drittes.htm"));
}

TEST_F(HtmlHelpRuntimeTest, LookupWithIndexOnFailureOpensTheIndexAtTheKeyword)
{
    HH_AKLINK link;
    // "Bei" is just the beginning of the keyword "beide", so the lookup fails and the index flag
    // takes effect.
    link.pszKeywords = "Bei";
    link.fIndexOnFail = -1;
    auto* window = qobject_cast<THelpWindow*>(
        hhctrl::HtmlHelpA(nullptr, location().constData(), HH_KEYWORD_LOOKUP, DWORD_PTR(&link)));
    ASSERT_TRUE(window);
    // The ampersand is Qt's mark for the shortcut letter and belongs to the tab text.
    EXPECT_EQ(window->NavigationPane()->tabText(window->NavigationPane()->currentIndex()),
              QStringLiteral("I&ndex"));
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("EdtIndex"))->text(), QStringLiteral("Bei"));
    // The failed lookup names no page, so the window shows the default topic beside the index.
    EXPECT_EQ(window->CurrentTopic(), QStringLiteral("/html/Start.htm"));
}

TEST_F(HtmlHelpRuntimeTest, WindowTypesAreHandedOutAndTakenIn)
{
    HH_WINTYPEA* record = nullptr;
    // The return value is the window handle, null while none is open. The record arrives
    // separately through the pointer, whose address is passed as the data argument.
    EXPECT_FALSE(
        hhctrl::HtmlHelpA(nullptr, location("::>main").constData(), HH_GET_WIN_TYPE, DWORD_PTR(&record)));
    ASSERT_TRUE(record);
    EXPECT_STREQ(record->pszType, "main");
    EXPECT_STREQ(record->pszCaption, "Probehilfe");
    EXPECT_EQ(record->hwndHelp, nullptr);

    THelpWindow* window = show(QStringLiteral(">main"));
    ASSERT_TRUE(window);
    // Asking again fills the record anew, now with the handles of the window opened in between.
    EXPECT_EQ(
        hhctrl::HtmlHelpA(nullptr, location("::>main").constData(), HH_GET_WIN_TYPE, DWORD_PTR(&record)),
        window);
    EXPECT_EQ(record->hwndHelp, window);
    EXPECT_EQ(record->hwndHTML, window->View());
    // Here the data argument is the window type's name itself, not the address of a record.
    EXPECT_EQ(hhctrl::HtmlHelpA(nullptr, location().constData(), HH_GET_WIN_HANDLE, DWORD_PTR("main")),
              window);

    HH_WINTYPEW* wide = nullptr;
    const std::wstring file = (SampleHelpFile() + QStringLiteral(">main")).toStdWString();
    hhctrl::HtmlHelpW(nullptr, file.c_str(), HH_GET_WIN_TYPE, DWORD_PTR(&wide));
    ASSERT_TRUE(wide);
    EXPECT_EQ(QString::fromWCharArray(wide->pszCaption), QStringLiteral("Probehilfe"));
    EXPECT_TRUE(wide->fUniCodeStrings);

    HH_WINTYPEA changed;
    // The name selects the type to change. The caption counts because it is not null, while the
    // properties need their flag in fsValidMembers; the remaining numbers stay as they were.
    changed.pszType = "main";
    changed.pszCaption = "Neuer Titel";
    changed.fsValidMembers = HHWIN_PARAM_PROPERTIES;
    changed.fsWinProperties = record->fsWinProperties | HHWIN_PROP_TRACKING;
    hhctrl::HtmlHelpA(nullptr, location("::").constData(), HH_SET_WIN_TYPE, DWORD_PTR(&changed));
    // The change reaches the window that is already open, not just the next one.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Neuer Titel"));

    EXPECT_FALSE(
        hhctrl::HtmlHelpA(nullptr, location("::>fremd").constData(), HH_GET_WIN_TYPE, DWORD_PTR(&record)));
    // An unknown type resets the caller's pointer to null, so the earlier record is not mistaken
    // for an answer.
    EXPECT_EQ(record, nullptr);
}

TEST_F(HtmlHelpRuntimeTest, TrackingNotificationsReachTheCallerOfTheWindowType)
{
    TRecordingCaller caller;
    // The caller is given already here, so the empty list after the first action shows that a
    // caller alone brings no notifications; the tracking property has to be set too.
    THelpWindow* window = show(QStringLiteral("::/html/Zweites.htm>main"), &caller);
    ASSERT_TRUE(window);

    // Without tracking the window moves through its contents by itself.
    window->DoAction(HHACT_TOC_NEXT);
    EXPECT_EQ(window->CurrentTopic(), QStringLiteral("/html/Drittes.htm"));
    EXPECT_TRUE(caller.Codes.isEmpty());

    HH_WINTYPEA* record = nullptr;
    hhctrl::HtmlHelpA(nullptr, location("::>main").constData(), HH_GET_WIN_TYPE, DWORD_PTR(&record));
    HH_WINTYPEA tracking;
    tracking.pszType = record->pszType;
    tracking.fsValidMembers = HHWIN_PARAM_PROPERTIES | HHWIN_PARAM_TB_FLAGS;
    // The property value replaces the old one as a whole, so the tracking bit is added to the
    // current bits.
    tracking.fsWinProperties = record->fsWinProperties | HHWIN_PROP_TRACKING;
    tracking.fsToolBarFlags = record->fsToolBarFlags;
    // The window's address serves as an easily recognised number; it must come back unchanged as
    // idFrom in each notification.
    tracking.idNotify = UINT_PTR(window);
    hhctrl::HtmlHelpA(&caller, location("::").constData(), HH_SET_WIN_TYPE, DWORD_PTR(&tracking));

    // Answer is still 0 here, and yet the window does not move: with tracking on, stepping through
    // the contents is left to the caller.
    window->DoAction(HHACT_TOC_PREV);
    caller.Answer = 1;
    window->DoAction(HHACT_PRINT);
    // Asserted, because first() below needs at least one recorded notification.
    ASSERT_EQ(caller.Actions, (QList<int>{HHACT_TOC_PREV, HHACT_PRINT}));
    EXPECT_EQ(caller.Codes, (QList<UINT>{HHN_TRACK, HHN_TRACK}));
    EXPECT_EQ(caller.Ids, (QList<UINT_PTR>{UINT_PTR(window), UINT_PTR(window)}));
    EXPECT_EQ(caller.Types.first(), QStringLiteral("main"));
    // The URL is that of the page shown when the action was triggered, not of the page it would
    // lead to.
    EXPECT_EQ(caller.Urls.first(), SampleHelpFile() + QStringLiteral("::/html/Drittes.htm"));
    // The caller moves and prints itself.
    EXPECT_EQ(window->CurrentTopic(), QStringLiteral("/html/Drittes.htm"));
    EXPECT_FALSE(window->findChild<QPrintDialog*>());

    caller.Answer = 0;
    window->DoAction(HHACT_PRINT);
    // The dialog is found after DoAction has returned, so printing opens it without blocking.
    // Rejecting it ends the step without a print job.
    auto* dialog = window->findChild<QPrintDialog*>();
    ASSERT_TRUE(dialog);
    dialog->reject();
}

TEST_F(HtmlHelpRuntimeTest, CloseAllAndTheLastUninitialiseEndTheHelpWindows)
{
    DWORD first = 0;
    DWORD second = 0;
    // Initialising writes a cookie through the pointer, and uninitialising takes that cookie by
    // value. The two must differ so that each user of the runtime can sign off separately.
    hhctrl::HtmlHelpA(nullptr, nullptr, HH_INITIALIZE, DWORD_PTR(&first));
    hhctrl::HtmlHelpA(nullptr, nullptr, HH_INITIALIZE, DWORD_PTR(&second));
    EXPECT_NE(first, second);
    // QPointer becomes null when the window is deleted, which lets the checks below tell a
    // destroyed window from a hidden one.
    QPointer<THelpWindow> window = show(QString());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->CurrentTopic(), QStringLiteral("/html/Start.htm"));
    hhctrl::HtmlHelpA(nullptr, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_FALSE(window->isVisible());

    window = show(QString());
    hhctrl::HtmlHelpA(nullptr, nullptr, HH_UNINITIALIZE, first);
    // The second cookie is still open, so the first sign-off must leave the window alive.
    EXPECT_TRUE(window);
    hhctrl::HtmlHelpA(nullptr, nullptr, HH_UNINITIALIZE, second);
    // The last sign-off deletes the window and the runtime with it.
    EXPECT_FALSE(window);
    EXPECT_FALSE(THtmlHelpRuntime::Current());
}

TEST_F(HtmlHelpRuntimeTest, PagesReachOnlyTheOpenHelpFiles)
{
    // The help scheme and inline data pass. Web addresses, local files and the ms-its form are
    // refused, so a page cannot load content from outside the open help files.
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"zkxhelp://h1/html/Start.htm", true}, {"data:text/plain,x", true},
        {"http://example.com/x.js", false},    {"https://example.com/", false},
        {"file:///etc/passwd", false},         {"ms-its:andere.chm::/x.htm", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(THelpRequestInterceptor::Allowed(QUrl(QString::fromUtf8(c.url))), c.allowed) << c.url;
    }

    THelpWindow* window = show(QStringLiteral("::/html/Start.htm"));
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitForLoad(window));
    QWebEnginePage* page = window->View()->page();
    // A link to an external page leads nowhere; the page stays.
    runScript(page, QStringLiteral("location.href = 'http://example.com/'"));
    // No load is expected, so the wait may run its full 500 ms and its result is ignored. It gives
    // an unwanted navigation time to happen before the title is checked.
    QSignalSpy loads(window->View(), &QWebEngineView::loadFinished);
    loads.wait(500);
    EXPECT_EQ(runScript(page, QStringLiteral("document.title")).toString(), QStringLiteral("Willkommen"));
    // Another id names no open help file.
    QUrl other = window->View()->url();
    // The host part of a help URL is the id of an open file, as h1 in the table above. h99 was not
    // given out, so the page that results must not be the start page.
    other.setHost(QStringLiteral("h99"));
    window->View()->setUrl(other);
    waitForLoad(window);
    EXPECT_NE(runScript(page, QStringLiteral("document.title")).toString(), QStringLiteral("Willkommen"));
}

TEST_F(HtmlHelpRuntimeTest, NewWindowsHandTheirPagesToThePageSetup)
{
    QStringList files;
    // The setup is called when a window gets its page. The second topic reuses the first window,
    // so the sample file is recorded once.
    THtmlHelpRuntime::SetPageSetup([&](QWebEnginePage&, const QString& helpFile) { files.append(helpFile); });
    show(QStringLiteral("::/html/Start.htm"));
    show(QStringLiteral("::/html/Zweites.htm"));
    // The hook is static and its lambda refers to the local list, so it has to be removed before
    // this test returns.
    THtmlHelpRuntime::SetPageSetup(nullptr);
    EXPECT_EQ(files, QStringList{SampleHelpFile()});
}

}  // namespace
