/*
 * Opens pages of a built help file in real help windows and checks what their top panels do
 * together. HtmlHelpA shows a page, the page's script calls the panel, and the panel runs the
 * macro files of the project and of its window type. A test macro writes its argument to a shared
 * list, which shows what ran and in which order. Loading and scripts are asynchronous, so the
 * tests wait for a visible effect before they check anything. Macro registry, help windows, option
 * states and the answerer for dialogs are shared by the process and are set up and released around
 * each test.
 */
#include "helpctl/HelpFileState.h"
#include "helpctl/HelpState.h"
#include "helpctl/MacroEngine.h"
#include "helpctl/MacroTable.h"
#include "helpctl/TopPanel.h"
#include "helpctl/tests/PageWaits.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "platform/htmlhelp/HelpWindow.h"
#include "platform/htmlhelp/HtmlHelp.h"
#include "platform/htmlhelp/HtmlHelpRuntime.h"
#include "platform/htmlhelp/PageControls.h"
#include "platform/htmlhelp/tests/support/ChmFixture.h"
#include "tests/common/TestEnvironment.h"

#include <QDialog>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Arguments of the calls to Notiert, in the order they ran. The list is static because the macro
// stays registered from one test to the next, so its handler must not depend on a fixture object.
QStringList& protocol()
{
    static QStringList calls;
    return calls;
}

// A page of the help file whose panel names its window type and topic.
QString panelPage(const QString& window, const QString& topic)
{
    // Init and SetTopicInfo run before the main part is parsed, EndBody after it. With "neben" and
    // "Zwei" the script calls SetTopicInfo('neben', 'Zwei') and the paragraph reads "Seite Zwei".
    // Both values land inside single quotes, so they must not contain any.
    return QStringLiteral(
               "<object id=TopPanel classid=\"clsid:E3C363D0-2DAF-4506-AA28-398063EE963B\" "
               "style=\"display:none\"></object>"
               "<script>TopPanel.Init(location.href); TopPanel.SetTopicInfo('%1', '%2');</script>"
               "<div id=main><p>Seite %2</p></div>"
               "<script>TopPanel.EndBody();</script>")
        .arg(window, topic);
}

// Gives null as long as the page has no control host or no control yet, and also if its first
// control is of another type. The tests can therefore poll it while a page is loading.
TAcXFrmZmkTopPanel* panelOf(THelpWindow* window)
{
    if (!window) {
        return nullptr;
    }
    auto* host = window->View()->page()->findChild<TPageControlHost*>();
    return host && host->ControlCount() > 0 ? dynamic_cast<TAcXFrmZmkTopPanel*>(host->Control(0)) : nullptr;
}

// Captions come in the order of the child objects, which need not be the order on screen.
QStringList userButtons(const TAcXFrmZmkTopPanel& panel)
{
    QStringList captions;
    for (const TImgButton* button : panel.PnUserButtons()->findChildren<TImgButton*>()) {
        captions.append(button->text());
    }
    return captions;
}

class TopPanelWindowsTest : public testing::Test {
protected:
    TopPanelWindowsTest()
    {
        // Set before a help window is opened, so that nothing is looked up under the user's own
        // folder.
        qputenv("ZKX_APPDATA", TestEnvironment::makeTempDir(QStringLiteral("appdata")).toUtf8());
        protocol().clear();
        // No message may come up; one that does is recorded, not waited for.
        SetModalAnswerer([this](QDialog& form) {
            FMessages.append(form.windowTitle());
            return mrOk;
        });
        // The table first, as the first panel of the process would register it.
        if (MacroRegistryEmpty()) {
            RegisterMacroTable();
        }
        // Notiert has to come after the table: registered earlier, it would make the registry
        // non-empty and the check above would skip the table. The lookup is needed because the
        // registry is not emptied between tests.
        if (!FindMacro(QStringLiteral("Notiert"))) {
            RegisterMacro(QStringLiteral("Notiert"), QString(),
                          [](TAcXFrmZmkTopPanel*, const TMacroInfo&, const QString& a) {
                              // The argument is the text between the parentheses, so Notiert(main)
                              // records "main".
                              protocol().append(a);
                              return 1;
                          });
        }
    }
    ~TopPanelWindowsTest() override
    {
        // The answerer captured this fixture and must go before it does. The runtime is released
        // ahead of the help file states because the panels in its windows refer to them.
        SetModalAnswerer({});
        THtmlHelpRuntime::Release();
        ReleaseHelpFileStates();
        gKnownHelpWindows.clear();
        qunsetenv("ZKX_APPDATA");
    }

    // Two pages, each with its own window type, and three macro files: @@Project.txt for the whole
    // file, @main.txt and @neben.txt for one type each. A colon separates the macros of a line.
    QString BuildHelpFile()
    {
        TChmFixture fixture(QStringLiteral("Fenster"));
        fixture.Page(QStringLiteral("html/Eins.htm"), QStringLiteral("Eins"),
                     panelPage(QStringLiteral("main"), QStringLiteral("Eins")));
        fixture.Page(QStringLiteral("html/Zwei.htm"), QStringLiteral("Zwei"),
                     panelPage(QStringLiteral("neben"), QStringLiteral("Zwei")));
        // The first field is the title; the two empty ones leave the window without a contents and
        // an index file.
        fixture.Window(QStringLiteral("main=\"Haupt\",,,\"html/Eins.htm\",\"html/Eins.htm\""));
        fixture.Window(QStringLiteral("neben=\"Neben\",,,\"html/Zwei.htm\",\"html/Zwei.htm\""));
        fixture.Option(QStringLiteral("Default topic"), QStringLiteral("html/Eins.htm"));
        // Both types must be listed here, or SetTopicInfo would refuse the page and leave its
        // panel unset.
        fixture.File(QStringLiteral("html/Options.txt"),
                     "\xAB"
                     "windows\xBB\r\nmain\r\nneben\r\n");
        fixture.File(QStringLiteral("macros/@@Project.txt"),
                     "Notiert(projekt):CreateButton(p, Projekt, Notiert(p))\r\n");
        fixture.File(QStringLiteral("macros/@main.txt"), "Notiert(main)\r\n");
        // The Notiert(n) inside CreateButton is what the button will run. It is not executed while
        // the button is created, which is why "n" and "p" are missing from the recorded calls.
        fixture.File(QStringLiteral("macros/@neben.txt"),
                     "Notiert(neben):CreateButton(n, Neben, Notiert(n))\r\n");
        return fixture.Build();
    }

    QStringList FMessages;

    // The window type follows the '>' in the location. The bytes are kept in a local variable
    // because HtmlHelpA gets a bare pointer into them. The result is null if no THelpWindow came
    // back.
    static THelpWindow* Show(const QString& location)
    {
        const QByteArray name = location.toUtf8();
        return qobject_cast<THelpWindow*>(hhctrl::HtmlHelpA(nullptr, name.constData(), HH_DISPLAY_TOPIC, 0));
    }
};

TEST_F(TopPanelWindowsTest, TwoWindowTypesShareOneOptionFileAndMacroRegistry)
{
    const QString file = BuildHelpFile();
    THelpWindow* main = Show(file + QStringLiteral("::/html/Eins.htm>main"));
    ASSERT_TRUE(main);
    // The panel exists before its macros have run; the user buttons coming out of hiding shows
    // that the macro files were processed.
    ASSERT_TRUE(waitFor([&] { return panelOf(main) && !panelOf(main)->PnUserButtons()->isHidden(); }));
    THelpWindow* side = Show(file + QStringLiteral("::/html/Zwei.htm>neben"));
    ASSERT_TRUE(side);
    ASSERT_NE(side, main);
    ASSERT_TRUE(waitFor([&] { return panelOf(side) && !panelOf(side)->PnUserButtons()->isHidden(); }));
    TAcXFrmZmkTopPanel* first = panelOf(main);
    TAcXFrmZmkTopPanel* second = panelOf(side);
    EXPECT_EQ(first->State(), second->State());
    EXPECT_EQ(first->WindowTypeName(), QStringLiteral("main"));
    EXPECT_EQ(second->WindowTypeName(), QStringLiteral("neben"));
    EXPECT_EQ(first->HelpWindow(), main);
    EXPECT_EQ(second->HelpWindow(), side);
    // The project file ran once, for the first page; each window's own file once for it.
    EXPECT_EQ(protocol(),
              (QStringList{QStringLiteral("projekt"), QStringLiteral("main"), QStringLiteral("neben")}));
    // The project's button shows in both windows, the window type's only in its own.
    EXPECT_EQ(userButtons(*first), QStringList{QStringLiteral("Projekt")});
    // The lists are compared in order: the window type's button comes first, although the
    // project's macro ran earlier.
    EXPECT_EQ(userButtons(*second), (QStringList{QStringLiteral("Neben"), QStringLiteral("Projekt")}));
    // isVisibleTo asks whether the panel would show with its window, so the result does not depend
    // on the state of the screen.
    EXPECT_TRUE(first->PnUserButtons()->isVisibleTo(main));
    EXPECT_TRUE(second->PnUserButtons()->isVisibleTo(side));

    // A macro called by one page runs in the registry both share.
    protocol().clear();
    // The control is visible to the page's own scripts, so the call must run in their world, the
    // main one.
    side->View()->page()->runJavaScript(QStringLiteral("TopPanel.ExecMacro('Notiert(aus neben)')"),
                                        QWebEngineScript::MainWorld);
    main->View()->page()->runJavaScript(QStringLiteral("TopPanel.ExecMacro('Notiert(aus main)')"),
                                        QWebEngineScript::MainWorld);
    // A surplus call would not hold up this wait, but the comparison of the whole list would then
    // fail.
    ASSERT_TRUE(waitFor([] { return protocol().size() >= 2; }));
    protocol().sort();  // two pages: their calls come in no fixed order
    EXPECT_EQ(protocol(), (QStringList{QStringLiteral("aus main"), QStringLiteral("aus neben")}));
    EXPECT_EQ(FMessages, QStringList());
}

TEST_F(TopPanelWindowsTest, ANoteSavedFromThePageMarksItAndTheMarkComesBackWithThePage)
{
    // Takes the place of the fixture's answerer: it fills in the note, presses the save button and
    // hands back the result which that click left in the form.
    SetModalAnswerer([](QDialog& form) {
        form.findChild<QPlainTextEdit*>(QStringLiteral("MmText"))->setPlainText(QStringLiteral("Notiz"));
        form.findChild<TImgButton*>(QStringLiteral("BtnSave"))->click();
        return form.result();
    });
    const QString file = BuildHelpFile();
    THelpWindow* main = Show(file + QStringLiteral("::/html/Eins.htm>main"));
    ASSERT_TRUE(main);
    ASSERT_TRUE(waitFor([&] { return panelOf(main) && !panelOf(main)->PnUserButtons()->isHidden(); }));
    QWebEnginePage& page = *main->View()->page();
    // Without a note there is no mark, so a mark found later must come from the note saved below.
    EXPECT_FALSE(runScript(page, QStringLiteral("!!document.getElementById('paperclipImg')")).toBool());
    page.runJavaScript(QStringLiteral("TopPanel.ExecMacro('Annotate()')"), QWebEngineScript::MainWorld);
    // Gives an empty string while there is no mark, otherwise the id of the link around the image,
    // the tag around that link, and the image's source and size. getAttribute returns the source
    // as written, where i.src would give the resolved address.
    const QString mark = QStringLiteral(
        "(function () { var i = document.getElementById('paperclipImg');"
        " return i ? [i.parentNode.id, i.parentNode.parentNode.tagName, i.getAttribute('src'), i.width,"
        " i.height].join(',') : ''; })()");
    ASSERT_TRUE(waitFor([&] { return !runScript(page, mark).toString().isEmpty(); }));
    EXPECT_EQ(runScript(page, mark).toString(), QStringLiteral("paperclipA,P,../images/Paperclip.png,12,12"));
    // The note is filed under the topic name that the page passed to SetTopicInfo.
    ASSERT_TRUE(panelOf(main)->State()->Annotations.FindAnnotation(QStringLiteral("Eins")));

    // Shown again, the page gets its mark from the stored note.
    page.triggerAction(QWebEnginePage::Reload);
    // Until the reload takes hold, the old page with its old mark is still there and would satisfy
    // the next wait at once.
    wait(300);
    ASSERT_TRUE(waitFor([&] { return !runScript(page, mark).toString().isEmpty(); }));
    // Marking the page again must not leave a second link behind.
    EXPECT_EQ(runScript(page, QStringLiteral("document.querySelectorAll('#paperclipA').length")).toInt(), 1);
}

}  // namespace
