#include "platform/htmlhelp/HelpWindow.h"
#include "platform/htmlhelp/HtmlHelp.h"
#include "platform/htmlhelp/HtmlHelpRuntime.h"
#include "platform/htmlhelp/PageControls.h"
#include "platform/htmlhelp/tests/support/ChmFixture.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString kClassId = QStringLiteral("{11111111-2222-3333-4444-555555555555}");

// One call as the control received it. Event.Valid tells whether the call came out of a page event
// such as a click.
struct TRecorded {
    QString Element;
    QString Method;
    QStringList Arguments;
    TPageEvent Event;
};

QList<TRecorded>& recorded()
{
    static QList<TRecorded> list;
    return list;
}

// Not reset by SetUp: a control that outlived its test would show up in the count of the next one.
int& alive()
{
    static int count = 0;
    return count;
}

class TStandIn : public IPageControl {
public:
    explicit TStandIn(const TPageControlContext& context) : FContext(context) { ++alive(); }
    ~TStandIn() override { --alive(); }

    void Call(const QString& method, const QStringList& arguments, const TPageEvent& event) override
    {
        // Recorded before the modal branch, so a waiting test sees the call while it is still
        // running.
        recorded().append({FContext.ElementId, method, arguments, event});
        if (method == QLatin1String("ExecMacro") && arguments.value(0) == QLatin1String("modal")) {
            // As a message box would: the page moves on while it is open.
            FContext.Page->setHtml(QStringLiteral("<p>weiter</p>"));
            // Keeps Call on the stack for 1.5 seconds while the events of the new page load are
            // handled. The entry afterwards reads FContext, so it depends on this object having
            // outlived the load.
            QEventLoop loop;
            QTimer::singleShot(1500, &loop, &QEventLoop::quit);
            loop.exec();
            recorded().append({FContext.ElementId, QStringLiteral("still alive"), {}, {}});
        }
    }

private:
    TPageControlContext FContext;
};

// Runs the event loop instead of sleeping, as the page and its channel make progress only while
// events are handled.
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Polls up to 200 times at 50 ms, about ten seconds, and returns as soon as the condition holds.
// The last evaluation decides the result.
bool waitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 200 && !condition(); ++i) {
        wait(50);
    }
    return condition();
}

class PageControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        recorded().clear();
        // mid(1, 36) drops the braces, which leaves the spelling the page uses in its classid
        // attribute.
        RegisterPageControl(QStringLiteral("clsid:") + kClassId.mid(1, 36).toLower(),
                            [](const TPageControlContext& c) { return std::make_unique<TStandIn>(c); });
    }
    void TearDown() override
    {
        UnregisterPageControl(kClassId);
        THtmlHelpRuntime::Release();
    }

    // Compiles a one-page help file and opens it at its default topic. The result is null when the
    // returned window is no THelpWindow, so the tests assert it first.
    THelpWindow* ShowPage(const QString& body)
    {
        TChmFixture fixture(QStringLiteral("Steuer"));
        fixture.Page(QStringLiteral("html/Seite.htm"), QStringLiteral("Seite"), body);
        fixture.Option(QStringLiteral("Default topic"), QStringLiteral("html/Seite.htm"));
        const QByteArray file = fixture.Build().toUtf8();
        return qobject_cast<THelpWindow*>(hhctrl::HtmlHelpA(nullptr, file.constData(), HH_DISPLAY_TOPIC, 0));
    }
};

// The link sits at 40,70 so that a click at 45,75 falls on it, and its handler returns false to
// keep the page from following "#".
const QString kPanelPage = QStringLiteral(
    "<object id=TopPanel classid=\"clsid:11111111-2222-3333-4444-555555555555\"></object>"
    "<script>TopPanel.Init('ms-its:x.chm::/html/Seite.htm'); TopPanel.SetTopicInfo('main', 'Seite');</script>"
    "<p><a id=link href='#' onclick=\"TopPanel.ExecMacro('Klick'); return false;\" "
    "style='position:absolute; left:40px; top:70px'>Klick</a></p>"
    "<object id=Fremd classid=\"clsid:99999999-0000-0000-0000-000000000000\"></object>"
    "<script>Fremd.Init('nicht'); TopPanel.EndBody();</script>");

TEST_F(PageControlsTest, ThePageCallsArriveInTheirOrderOnceTheChannelIsUp)
{
    THelpWindow* window = ShowPage(kPanelPage);
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitFor([] { return recorded().size() >= 3; }));
    ASSERT_EQ(recorded().size(), 3);  // the OBJECT of another class makes no calls
    EXPECT_EQ(recorded()[0].Method, QStringLiteral("Init"));
    EXPECT_EQ(recorded()[0].Arguments, QStringList{QStringLiteral("ms-its:x.chm::/html/Seite.htm")});
    EXPECT_EQ(recorded()[0].Element, QStringLiteral("TopPanel"));
    EXPECT_EQ(recorded()[1].Method, QStringLiteral("SetTopicInfo"));
    EXPECT_EQ(recorded()[1].Arguments, (QStringList{QStringLiteral("main"), QStringLiteral("Seite")}));
    EXPECT_EQ(recorded()[2].Method, QStringLiteral("EndBody"));
    // EndBody is called from an inline script, outside any event handler.
    EXPECT_FALSE(recorded()[2].Event.Valid);
    EXPECT_EQ(alive(), 1);
    EXPECT_TRUE(window->StripArea());
}

TEST_F(PageControlsTest, ACallFromAPageEventCarriesItsPositionAndSource)
{
    THelpWindow* window = ShowPage(kPanelPage);
    ASSERT_TRUE(window && waitFor([] { return recorded().size() >= 3; }));
    QVariant done;
    window->View()->page()->runJavaScript(
        QStringLiteral("document.getElementById('link').dispatchEvent(new MouseEvent('click', "
                       "{clientX: 45, clientY: 75, bubbles: true})); 1"),
        QWebEngineScript::MainWorld);
    ASSERT_TRUE(waitFor([] { return recorded().size() >= 4; }));
    const TRecorded& click = recorded()[3];
    EXPECT_EQ(click.Method, QStringLiteral("ExecMacro"));
    EXPECT_TRUE(click.Event.Valid);
    EXPECT_EQ(click.Event.X, 45);
    EXPECT_EQ(click.Event.Y, 75);
    EXPECT_GE(click.Event.Source, 0);
    QVariant id;
    QEventLoop loop;
    // Event.Source is a number that the page's own script turns back into an element. The answer
    // arrives asynchronously, so the loop runs until the callback has stored it; the locals
    // captured by reference live that long.
    window->View()->page()->runJavaScript(
        QStringLiteral("zkxControls.element(%1).id").arg(click.Event.Source), QWebEngineScript::MainWorld,
        [&](const QVariant& v) {
            id = v;
            loop.quit();
        });
    loop.exec();
    EXPECT_EQ(id.toString(), QStringLiteral("link"));
}

TEST_F(PageControlsTest, ANewPageLoadDuringACallWaitsUntilTheCallReturns)
{
    THelpWindow* window = ShowPage(kPanelPage);
    ASSERT_TRUE(window && waitFor([] { return recorded().size() >= 3; }));
    window->View()->page()->runJavaScript(QStringLiteral("TopPanel.ExecMacro('modal')"),
                                          QWebEngineScript::MainWorld);
    // This entry is written only after the nested loop has ended, so its arrival shows that the
    // control survived the page change.
    ASSERT_TRUE(waitFor([] { return !recorded().isEmpty() && recorded().last().Method == "still alive"; }));
    waitFor([] { return alive() == 0; });
    EXPECT_EQ(alive(), 0);  // gone after the call, with its page
}

}  // namespace
