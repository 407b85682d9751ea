/*
 * Opens real help windows and checks what the panel control embedded in each page does to the
 * page, menus, keys, clipboard and printer. Each test calls Open, which builds a small help file
 * and shows its first page, then Adapted, which waits until the panel has laid that page out.
 * Scripts, page loads and print jobs finish later than the calls that start them, so results are
 * polled with waitFor, while a fixed wait gives something unwanted the time to appear. Macros
 * leave their traces in protocol, dialogs in FDialogs, and the fixture resets the process-wide
 * state between tests.
 */
#include "helpctl/HelpFileState.h"
#include "helpctl/HelpState.h"
#include "helpctl/MacroEngine.h"
#include "helpctl/MacroTable.h"
#include "helpctl/MessageHook.h"
#include "helpctl/TopPanel.h"
#include "helpctl/tests/PageWaits.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "platform/htmlhelp/HelpMessageHook.h"
#include "platform/htmlhelp/HelpWindow.h"
#include "platform/htmlhelp/HtmlHelp.h"
#include "platform/htmlhelp/HtmlHelpRuntime.h"
#include "platform/htmlhelp/PageControls.h"
#include "platform/htmlhelp/tests/support/ChmFixture.h"
#include "platform/rtl/Exceptions.h"
#include "tests/common/TestEnvironment.h"
#include "tests/common/TestPrinterQueue.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Collects the arguments of the Vermerkt macro in the order of its runs. It lives outside the
// fixture because the macro is registered once per process and so outlives the fixture object of
// the test that registered it.
QStringList& protocol()
{
    static QStringList calls;
    return calls;
}

// %1 takes the attributes of the object element and %2 the topic name. The scripts run while the
// page is still being parsed, directly after the element they address and before the page's
// content.
const char kPanel[] =
    "<object id=TopPanel classid=\"clsid:E3C363D0-2DAF-4506-AA28-398063EE963B\" %1></object>"
    "<script>TopPanel.Init(location.href); TopPanel.SetTopicInfo('main', '%2');</script>";

QString plainPage(const QString& topic)
{
    // EndBody stands after the main element, so the panel is told that the page is complete only
    // once there is content to work on. The panel's element itself is hidden on these pages.
    return QString::fromLatin1(kPanel).arg(QStringLiteral("style=\"display:none\""), topic) +
           QStringLiteral("<div id=main><p>Seite %1</p></div><script>TopPanel.EndBody();</script>")
               .arg(topic);
}

// A page of the window type "neben".
QString sidePage(const QString& topic)
{
    // The search text includes the call and its opening quote, so the element with the id main in
    // the same page stays untouched.
    return plainPage(topic).replace(QStringLiteral("SetTopicInfo('main'"),
                                    QStringLiteral("SetTopicInfo('neben'"));
}

// A page in standards mode with all page parts: the body is 500 pixels high,
// the panel's element 35, the banner 40 and the footer 20.
QByteArray partsPage()
{
    // Each element serves a check further down. The links and the button carry panel commands
    // between pilcrow signs: [P#1] is expected to react to a click, [T#1] to the mouse passing
    // over, and [PX1] to neither. The bytes are UTF-8 to agree with the charset the page declares.
    return (QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Eins</title>"
                           "<style>body { margin: 0; height: 500px; } #banner, #main, #footer "
                           "{ position: absolute; left: 0; margin: 0; }</style></head><body>") +
            QString::fromLatin1(kPanel).arg(QStringLiteral("style=\"display:block; height:35px\""),
                                            QStringLiteral("Eins")) +
            QStringLiteral(
                "<div id=banner style=\"height:40px\"><p id=KopfP style=\"margin:0\">Kopf</p></div>"
                "<div id=main>"
                "<p style=\"color: rgb(255, 0, 0)\">Text <a id=LnkRot href=\"Zwei.htm\">rot</a> "
                "<a id=LnkStil class=sLink href=\"Zwei.htm\" style=\"color: blue\">stil</a></p>"
                "<p><a id=LnkKlick href=\"#\u00B6[P#1]\u00B6\">klick</a> "
                "<a id=LnkUeber href=\"#\u00B6[T#1]\u00B6\">über</a> "
                "<a id=LnkAnders href=\"#\u00B6[PX1]\u00B6\">anders</a> "
                "<button id=BtnPopup name=\"\u00B6[P#1]\u00B6\">b</button></p>"
                "<p id=PPre class=vor style=\"white-space: pre\">a   b</p>"
                "<p id=Auswahl>Auswahl mit <a href=\"#\u00B6[P#1]\u00B6\">Link</a> Ende</p>"
                ""
                "</div>"
                "<div id=footer style=\"height:20px\">Fuss</div>"
                "<script>TopPanel.EndBody();</script></body></html>"))
        .toUtf8();
}

// Gives null as long as the page has no panel yet, which lets callers poll it. The control belongs
// to the page shown, so ask again after moving to another page instead of keeping the pointer.
TAcXFrmZmkTopPanel* panelOf(THelpWindow* window)
{
    if (!window) {
        return nullptr;
    }
    auto* host = window->View()->page()->findChild<TPageControlHost*>();
    return host && host->ControlCount() > 0 ? dynamic_cast<TAcXFrmZmkTopPanel*>(host->Control(0)) : nullptr;
}

// Writes separators as "-", so that one list comparison covers entries, order and grouping.
QStringList captions(const QWidget& menu)
{
    QStringList texts;
    for (const QAction* entry : menu.actions()) {
        texts.append(entry->isSeparator() ? QStringLiteral("-") : entry->text());
    }
    return texts;
}

// Looks at the top entries and at the entries directly below them, not into deeper submenus. The
// caption must match exactly, with its ampersand and any shortcut text after a tab; the first
// match wins and null means there is none.
QAction* entryNamed(const QMenuBar& bar, const QString& caption)
{
    for (QAction* top : bar.actions()) {
        if (top->text() == caption) {
            return top;
        }
        for (QAction* entry : top->menu() ? top->menu()->actions() : QList<QAction*>()) {
            if (entry->text() == caption) {
                return entry;
            }
        }
    }
    return nullptr;
}

// Context menus are top-level widgets without a link from the test, so they are found by object
// name. Hidden ones are passed over because a menu may still exist after it was closed.
QMenu* shownMenu(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible()) {
            return qobject_cast<QMenu*>(widget);
        }
    }
    return nullptr;
}

class HelpWindowEventsTest : public testing::Test {
protected:
    HelpWindowEventsTest()
    {
        // Set before any help window exists, so that files written for the user end up in a
        // temporary folder.
        qputenv("ZKX_APPDATA", TestEnvironment::makeTempDir(QStringLiteral("appdata")).toUtf8());
        protocol().clear();
        // A modal dialog would otherwise hold up the test. Its title is noted and it is answered
        // with cancel; tests that need another answer put in a function of their own.
        SetModalAnswerer([this](QDialog& form) {
            FDialogs.append(form.windowTitle());
            return mrCancel;
        });
        // The registry lasts for the whole process, so the table goes in only once. This check
        // must come before Vermerkt is registered: with that macro already in, the registry would
        // no longer be empty and the table would be left out.
        if (MacroRegistryEmpty()) {
            RegisterMacroTable();
        }
        if (!FindMacro(QStringLiteral("Vermerkt"))) {
            // The function captures nothing and writes to the shared list, so it stays valid for
            // later tests.
            RegisterMacro(QStringLiteral("Vermerkt"), QString(),
                          [](TAcXFrmZmkTopPanel*, const TMacroInfo&, const QString& a) {
                              protocol().append(a);
                              return 1;
                          });
        }
    }
    ~HelpWindowEventsTest() override
    {
        // The answering function refers to this fixture or to locals of the test, so it is taken
        // out first.
        SetModalAnswerer({});
        // Closes menus that a test opened and left standing, so that the next test does not find
        // them in shownMenu.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu*>(widget)) {
                widget->close();
            }
        }
        // The runtime with its windows goes before the help file states, because the panels in
        // those windows refer to a state. Windows, states and known windows are process-wide and
        // would otherwise carry over into the next test.
        THtmlHelpRuntime::Release();
        ReleaseHelpFileStates();
        gKnownHelpWindows.clear();
        qunsetenv("ZKX_APPDATA");
    }

    // Eins, then the heading Kapitel with Zwei and Drei below it; one
    // browse sequence through the three pages, with its menu. Vier is a page
    // of the second window type "neben". The files of FExtraFiles come with them.
    THelpWindow* Open(const QString& caption = QStringLiteral("Haupt"))
    {
        TChmFixture fixture(QStringLiteral("Ereignisse"));
        for (const auto& [name, content] : FExtraFiles) {
            fixture.File(name, content);
        }
        fixture.Page(QStringLiteral("html/Vier.htm"), QStringLiteral("Vier"),
                     sidePage(QStringLiteral("Vier")));
        // Added as a complete document because partsPage brings its own doctype and head; the
        // other pages are fragments that get their title from the fixture.
        fixture.File(QStringLiteral("html/Eins.htm"), partsPage());
        fixture.Page(QStringLiteral("html/Zwei.htm"), QStringLiteral("Zwei"),
                     plainPage(QStringLiteral("Zwei")));
        fixture.Page(QStringLiteral("html/Drei.htm"), QStringLiteral("Drei"),
                     plainPage(QStringLiteral("Drei")));
        // The fields are level, title and target. Kapitel has no target, so it is a heading that
        // cannot be shown as a page, which matters for moving through the contents.
        fixture.File(QStringLiteral("Inhalt.hhc"),
                     TChmFixture::Sitemap(
                         {QStringLiteral("0|Eins|html/Eins.htm"), QStringLiteral("0|Kapitel"),
                          QStringLiteral("1|Zwei|html/Zwei.htm"), QStringLiteral("1|Drei|html/Drei.htm")}));
        fixture.File(QStringLiteral("Index.hhk"),
                     TChmFixture::Sitemap({QStringLiteral("0|Eins|html/Eins.htm")}));
        fixture.Option(QStringLiteral("Contents file"), QStringLiteral("Inhalt.hhc"));
        fixture.Option(QStringLiteral("Index file"), QStringLiteral("Index.hhk"));
        fixture.Option(QStringLiteral("Default topic"), QStringLiteral("html/Eins.htm"));
        fixture.Option(QStringLiteral("Default Window"), QStringLiteral("main"));
        fixture.Window(QStringLiteral("main=\"%1\",\"Inhalt.hhc\",\"Index.hhk\",\"html/Eins.htm\",\"html/"
                                      "Eins.htm\",,,,,0x2520,,0x60304E")
                           .arg(caption));
        fixture.Window(
            QStringLiteral("neben=\"Neben\",\"Inhalt.hhc\",,\"html/Vier.htm\",\"html/"
                           "Vier.htm\",,,,,0x2520,,0x60304E"));
        // The section names stand between single-byte guillemets, so the file is not UTF-8. The
        // sections name the two window types, define the sequence Reihe with its three topics
        // after a tab, and switch on the browse menu for main.
        fixture.File(QStringLiteral("html/Options.txt"),
                     "\xAB"
                     "windows\xBB\r\nmain\r\nneben\r\n"
                     "\xAB"
                     "sequenzes\xBB\r\nReihe\tEins,Zwei,Drei\r\n"
                     "\xAB"
                     "winclass-main\xBB\r\nBrowseMenu\t1\r\n");
        // Macros are chained with colons. The three buttons are the count the tests start from,
        // and the long first caption makes them need a second row when the panel is narrow.
        fixture.File(
            QStringLiteral("macros/@@Project.txt"),
            "CreateButton(a, Erster Knopf mit langer Aufschrift, Vermerkt(a)):"
            "CreateButton(b, Zweiter Knopf, Vermerkt(b)):CreateButton(c, Dritter Knopf, Vermerkt(c))\r\n");
        // Kept so that a test can address further pages of the same file.
        FFile = fixture.Build();
        // File, page and window type in one string: the page follows the double colon and the
        // window type the angle bracket.
        const QByteArray location = (FFile + QStringLiteral("::/html/Eins.htm>main")).toUtf8();
        auto* window =
            qobject_cast<THelpWindow*>(hhctrl::HtmlHelpA(nullptr, location.constData(), HH_DISPLAY_TOPIC, 0));
        // A failed call gives null, which the tests catch with their first assertion. The fixed
        // size makes every test start from the same layout.
        if (window) {
            window->resize(900, 700);
            window->show();
        }
        return window;
    }

    // Waits until the page's parts are laid out.
    static bool Adapted(THelpWindow& window)
    {
        return waitFor([&] {
            return panelOf(&window) &&
                   runScript(
                       *window.View()->page(),
                       QStringLiteral("(document.getElementById('main') || {style: {}}).style.top || ''"))
                           .toString() != QString();
        });
    }

    // Gives the result as text. Scripts that are run for their effect alone end in an empty
    // string, so that no page object has to be returned.
    static QString Script(THelpWindow& window, const QString& script)
    {
        return runScript(*window.View()->page(), script).toString();
    }

    bool ShowsTopic(THelpWindow& window, const QString& topic)
    {
        // The window may already name the new topic while its page is still loading, so the panel
        // must agree as well. For "/html/Zwei.htm" the part after the last slash is "Zwei.htm" and
        // the part before the dot "Zwei", the name the page gave its panel.
        return waitFor([&] {
            return window.CurrentTopic() == topic && panelOf(&window) &&
                   panelOf(&window)->Topic() == topic.section('/', -1).section('.', 0, 0);
        });
    }

    QString FFile;
    QStringList FDialogs;
    // Filled before Open, which copies these files into the help file it builds.
    QList<std::pair<QString, QByteArray>> FExtraFiles;
};

TEST_F(HelpWindowEventsTest, PagePartsAreLaidOutOnLoadAndResizeLinksColouredAndWiredPreParagraphsMadePre)
{
    THelpWindow* window = Open();
    ASSERT_TRUE(window && Adapted(*window));
    const QString parts = QStringLiteral(
        "(function () { var m = document.getElementById('main'), b = document.getElementById('banner'),"
        " f = document.getElementById('footer');"
        " return [b.style.top, m.style.top, m.style.height, f.style.top,"
        " m.style.width === document.body.clientWidth + 'px'].join(','); })()");
    // The banner starts below the 35 pixels of the panel, the main part at 35 + 40 = 75. It gets
    // what is left above the footer, 500 - 75 - 20 = 405, and the footer starts at 500 - 20 = 480.
    EXPECT_EQ(Script(*window, parts), QStringLiteral("35px,75px,405px,480px,true"));

    // Laid out again when the window's size changes.
    Script(*window, QStringLiteral("document.body.style.height = '600px'; ''"));
    // The taller body by itself is no size change of the window; the resize is what sets off the
    // new layout. The main part then has 600 - 75 - 20 = 505 pixels and the footer starts at 580.
    window->resize(880, 690);
    EXPECT_TRUE(waitFor([&] {
        return Script(*window, parts) == QStringLiteral("35px,75px,505px,580px,true");
    })) << Script(*window, parts).toStdString();

    // The first link takes over the red of its paragraph. The second has the class sLink, and its
    // own blue is removed from the style attribute, so the script reads an empty string.
    EXPECT_EQ(Script(*window, QStringLiteral("document.getElementById('LnkRot').style.color")),
              QStringLiteral("rgb(255, 0, 0)"));
    EXPECT_EQ(Script(*window, QStringLiteral("document.getElementById('LnkStil').style.color")), QString());

    // A handler that is not set is null, and JavaScript gives "object" as the type of null. So
    // "object" here means not wired and "function" means wired.
    struct TWired {
        const char* Id;
        const char* Click;
        const char* Over;
    };
    for (const TWired& c :
         {TWired{"LnkKlick", "function", "object"}, TWired{"LnkUeber", "object", "function"},
          TWired{"LnkAnders", "object", "object"}, TWired{"BtnPopup", "function", "object"}}) {
        const QString script = QStringLiteral(
                                   "(function (e) { return typeof e.onclick + ',' + typeof e.onmouseover; })"
                                   "(document.getElementById('%1'))")
                                   .arg(QString::fromLatin1(c.Id));
        EXPECT_EQ(Script(*window, script), QString::fromLatin1(c.Click) + ',' + QString::fromLatin1(c.Over))
            << c.Id;
    }
    // The paragraph becomes a PRE element that is still found under the same id and keeps its
    // class and the three spaces in its text.
    EXPECT_EQ(Script(*window, QStringLiteral("(function (e) { return [e.tagName, e.className, e.textContent]"
                                             ".join(','); })(document.getElementById('PPre'))")),
              QStringLiteral("PRE,vor,a   b"));
}

TEST_F(HelpWindowEventsTest, TheUserButtonsAreArrangedAgainWhenTheWindowsWidthChanges)
{
    THelpWindow* window = Open();
    ASSERT_TRUE(window && Adapted(*window));
    QWidget& strip = *panelOf(window)->PnUserButtons();
    // Buttons in one row share the same y, so the number of different y values is the number of
    // rows.
    const auto rows = [&] {
        QSet<int> tops;
        for (const QWidget* button : strip.findChildren<TImgButton*>()) {
            tops.insert(button->y());
        }
        return tops.size();
    };
    ASSERT_EQ(strip.findChildren<TImgButton*>().size(), 3);
    // Wide enough for all three buttons side by side; the height measured then is the base for the
    // comparison below.
    window->resize(1400, 700);
    ASSERT_TRUE(waitFor([&] { return rows() == 1; })) << strip.width();
    const int oneRow = strip.height();
    // The contents take all the room they can: the last button goes to a second row.
    auto* splitter = window->findChild<QSplitter*>();
    const QList<int> sizes = splitter->sizes();
    // The page's side must not collapse, or it would vanish instead of stopping at its smallest
    // width. Asking for all room but one pixel for the contents pushes it to that limit.
    splitter->setCollapsible(1, false);
    splitter->setSizes({sizes[0] + sizes[1] - 1, 1});
    ASSERT_TRUE(waitFor([&] { return rows() == 2; })) << strip.width();
    const int height = strip.findChildren<TImgButton*>().first()->height();
    // A second row adds exactly one button height, with no gap between the rows.
    EXPECT_EQ(strip.height(), oneRow + height);
    // Going back to the old sizes must bring back both the single row and the first height.
    splitter->setSizes(sizes);
    EXPECT_TRUE(waitFor([&] { return rows() == 1 && strip.height() == oneRow; }));
}

TEST_F(HelpWindowEventsTest, TheAnnotationMarkOfAPageWhoseBannerHoldsAParagraphStartsThatParagraph)
{
    THelpWindow* window = Open();
    ASSERT_TRUE(window && Adapted(*window));
    // Plays the user in the annotation dialog: fills in the text and presses save, then passes on
    // the result that the click gave the form.
    SetModalAnswerer([](QDialog& form) {
        form.findChild<QPlainTextEdit*>(QStringLiteral("MmText"))->setPlainText(QStringLiteral("Notiz"));
        form.findChild<TImgButton*>(QStringLiteral("BtnSave"))->click();
        return form.result();
    });
    // TopPanel is known only to the page's own scripts, hence the main world. The call returns
    // before the macro has run.
    window->View()->page()->runJavaScript(QStringLiteral("TopPanel.ExecMacro('Annotate()')"),
                                          QWebEngineScript::MainWorld);
    // Gives the id of the mark's parent, whether the mark is the parent's first child, and the id
    // of the image inside it. It stays empty until the mark exists.
    const QString mark = QStringLiteral(
        "(function () { var a = document.getElementById('paperclipA');"
        " return a ? [a.parentNode.id, a.parentNode.firstChild === a, a.firstChild.id].join(',') : ''; })()");
    ASSERT_TRUE(waitFor([&] { return !Script(*window, mark).isEmpty(); }));
    EXPECT_EQ(Script(*window, mark), QStringLiteral("KopfP,true,paperclipImg"));
}

TEST_F(HelpWindowEventsTest, CopyPutsCleanedTextOnTheClipboardAndASelectionThatIsNoTextLeavesItAsItWas)
{
    THelpWindow* window = Open();
    ASSERT_TRUE(window && Adapted(*window));
    QWebEnginePage& page = *window->View()->page();
    QClipboard& clipboard = *QApplication::clipboard();
    // A known text, so that a copy that should not happen would show as a change.
    clipboard.setText(QStringLiteral("vorher"));
    // The copy works on the page that has the focus, so window, view and document get it in turn.
    window->activateWindow();
    window->View()->setFocus();
    Script(*window, QStringLiteral("window.focus(); ''"));

    // Nothing selected, or only a caret: nothing is copied.
    Script(*window, QStringLiteral("window.getSelection().removeAllRanges(); ''"));
    page.triggerAction(QWebEnginePage::Copy);
    // Nothing signals that a copy did not take place, so the test gives it time and then looks at
    // the clipboard.
    wait(400);
    EXPECT_EQ(clipboard.text(), QStringLiteral("vorher"));
    // A caret is a selection whose start and end coincide: it exists but holds no text.
    Script(*window,
           QStringLiteral("window.getSelection().collapse(document.getElementById('Auswahl'), 0); ''"));
    page.triggerAction(QWebEnginePage::Copy);
    wait(400);
    EXPECT_EQ(clipboard.text(), QStringLiteral("vorher"));

    Script(*window, QStringLiteral("var r = document.createRange();"
                                   " r.selectNodeContents(document.getElementById('Auswahl'));"
                                   " var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); ''"));
    page.triggerAction(QWebEnginePage::Copy);
    ASSERT_TRUE(waitFor([&] { return clipboard.text().contains(QStringLiteral("Auswahl")); }));
    const QString html = clipboard.mimeData()->html();
    // The link stays a link, but its panel command is replaced by a bare "#", since it would mean
    // nothing in another program.
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"#\""))) << html.toStdString();
    EXPECT_FALSE(html.contains(QChar(0xB6))) << html.toStdString();
    // Line breaks and repeated blanks may differ in the plain text, so only the words are
    // compared.
    EXPECT_EQ(clipboard.text().simplified(), QStringLiteral("Auswahl mit Link Ende"));
    // The user's selection on the page must survive the cleaning.
    EXPECT_EQ(Script(*window, QStringLiteral("window.getSelection().toString()")),
              QStringLiteral("Auswahl mit Link Ende"));

    // CopyTopic: the whole page, without the panel and without popup commands.
    page.runJavaScript(QStringLiteral("TopPanel.ExecMacro('CopyTopic()')"), QWebEngineScript::MainWorld);
    // "Kopf" was not part of the earlier selection, so finding it proves that the clipboard holds
    // the new copy.
    ASSERT_TRUE(waitFor([&] { return clipboard.text().contains(QStringLiteral("Kopf")); }));
    const QString topic = clipboard.mimeData()->html();
    EXPECT_TRUE(topic.contains(QStringLiteral("Fuss")));
    EXPECT_FALSE(topic.contains(QStringLiteral("<object"), Qt::CaseInsensitive));
    EXPECT_FALSE(topic.contains(QChar(0xB6)));
    EXPECT_FALSE(topic.contains(QStringLiteral("name=\"\u00B6")));
}

TEST_F(HelpWindowEventsTest, TheContextMenuOfThePageIsThePanelsExceptOverThePanelsElement)
{
    THelpWindow* window = Open();
    ASSERT_TRUE(window && Adapted(*window));
    const auto rightClick = [&](const char* id) {
        // The event bubbles, so listeners further up in the page see it, and it can be cancelled,
        // so a handler can suppress the browser's own menu.
        Script(*window,
               QStringLiteral("document.getElementById('%1').dispatchEvent(new MouseEvent('contextmenu',"
                              " {bubbles: true, cancelable: true, clientX: 20, clientY: 90})); ''")
                   .arg(QString::fromLatin1(id)));
    };
    // Tried first, while no menu is open; after the other click a visible menu would prove
    // nothing.
    rightClick("TopPanel");
    wait(400);
    EXPECT_FALSE(shownMenu(QStringLiteral("PMStandard")));
    rightClick("Auswahl");
    ASSERT_TRUE(waitFor([] { return shownMenu(QStringLiteral("PMStandard")) != nullptr; }));
    EXPECT_EQ(captions(*shownMenu(QStringLiteral("PMStandard"))),
              (QStringList{"Zurück", "Vorwärts", "-", "Alles auswählen", "-", "Drucken ...",
                           "Druckvorschau ...", "Aktualisieren", "-", "Anmerken ..."}));
    // Its annotate entry opens the annotation dialog.
    shownMenu(QStringLiteral("PMStandard"))->actions().last()->trigger();
    // The fixture cancels the dialog and notes its title, so the title is enough to show that it
    // was opened.
    EXPECT_TRUE(waitFor([&] { return FDialogs.contains(QStringLiteral("Anmerken ...")); }));
}

TEST_F(HelpWindowEventsTest, TheHelpMenuIsPrunedAndExtendedOnceAndItsCommandsReachThePanel)
{
    THelpWindow* window = Open();
    ASSERT_TRUE(window && Adapted(*window));
    QMenuBar& bar = *window->HelpMenu();
    // One list for each menu in bar order. The fifth menu comes from the browse option and lists
    // the one sequence of the help file.
    const QList<QStringList> expected{
        {"Druckvorschau ...", "Drucken ...", "-", "&Schließen"},
        {"&Kopieren", "&Alles markieren", "-", "Anmerken ..."},
        // The window's tabs are "&Inhalt" and "I&ndex": search and favourites go.
        {"&Navigation ein/aus", "-", "&Inhalt", "I&ndex", "-", "&Aktualisieren"},
        {"&Zurück", "&Vorwärts", "&Startseite", "-", "V&orheriges im Inhalt", "&Nächstes im Inhalt", "-",
         "Nächstes Thema\tAlt+Bild Unten", "Vorheriges Thema\tAlt+Bild Oben"},
        {"Reihe"}};
    const auto check = [&] {
        // This assertion leaves only the lambda, not the test, and protects the access to the
        // fifth menu below it.
        ASSERT_EQ(bar.actions().size(), 5);
        EXPECT_EQ(bar.actions()[4]->text(), QStringLiteral("Themenreihen"));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(captions(*bar.actions()[i]->menu()), expected[i]) << "submenu " << i;
        }
    };
    check();

    // Browsing through the menu and with Alt+PgDn, then back with Alt+PgUp.
    entryNamed(bar, QStringLiteral("Nächstes Thema\tAlt+Bild Unten"))->trigger();
    ASSERT_TRUE(ShowsTopic(*window, QStringLiteral("/html/Zwei.htm")));
    check();  // the next page's panel leaves the adapted menu alone
    // Only the release is sent, since that is what the message hook reacts to. The contents tree
    // gets it here and the page further down, so both places are covered.
    QTest::keyRelease(window->ContentsTree(), Qt::Key_PageDown, Qt::AltModifier);
    ASSERT_TRUE(ShowsTopic(*window, QStringLiteral("/html/Drei.htm")));
    // Drei is the last topic of the sequence Eins, Zwei, Drei, so there is no next one.
    EXPECT_FALSE(entryNamed(bar, QStringLiteral("Nächstes Thema\tAlt+Bild Unten"))->isEnabled());
    // The web view passes its keyboard input to an inner widget, its focus proxy. A key sent to
    // the view itself would miss it, so the view is only the fallback.
    QTest::keyRelease(window->View()->focusProxy() ? window->View()->focusProxy() : window->View(),
                      Qt::Key_PageUp, Qt::AltModifier);
    ASSERT_TRUE(ShowsTopic(*window, QStringLiteral("/html/Zwei.htm")));
    // Choosing the sequence by its name leads to its first page.
    entryNamed(bar, QStringLiteral("Reihe"))->trigger();
    ASSERT_TRUE(ShowsTopic(*window, QStringLiteral("/html/Eins.htm")));

    entryNamed(bar, QStringLiteral("Anmerken ..."))->trigger();
    EXPECT_TRUE(waitFor([&] { return FDialogs.contains(QStringLiteral("Anmerken ...")); }));
}

TEST_F(HelpWindowEventsTest, MacroMenusAndAcceleratorsRunTheirMacrosThroughTheMessageHook)
{
    THelpWindow* window = Open();
    ASSERT_TRUE(window && Adapted(*window));
    QWebEnginePage& page = *window->View()->page();
    QMenuBar& bar = *window->HelpMenu();
    // The line is put between single quotes in the script, so it must not contain any. Macros
    // passed as arguments are quoted with a backtick and an acute accent instead.
    const auto macro = [&](const QString& line) {
        page.runJavaScript(QStringLiteral("TopPanel.ExecMacro(%1)").arg(QStringLiteral("'") + line + "'"),
                           QWebEngineScript::MainWorld);
    };
    // Position 1 makes the new menu the second in the bar, and position 0 puts Null before Eins,
    // which was added earlier. 112 with 2 is Ctrl+F1; it is given twice to see which of the two
    // macros wins.
    macro(QStringLiteral(
        "InsertMenu(m, &Makros, 1):AppendItem(m, eins, Eins, `Vermerkt(eins)´):"
        "InsertItem(m, null, Null, `Vermerkt(null)´, 0):"
        "ExtInsertMenu(m, unter, Unter):ExtInsertItem(unter, tief, Tief, `Vermerkt(tief)´, -1, CHECKED):"
        "AddAccelerator(112, 2, `Vermerkt(strg-f1)´):AddAccelerator(112, 2, `Vermerkt(zweiter)´)"));
    ASSERT_TRUE(waitFor([&] { return entryNamed(bar, QStringLiteral("&Makros")) != nullptr; }));
    EXPECT_EQ(bar.actions()[1]->text(), QStringLiteral("&Makros"));
    EXPECT_EQ(captions(*bar.actions()[1]->menu()), (QStringList{"Null", "Eins", "Unter"}));
    EXPECT_EQ(bar.actions()[1]->data().toInt(), 6200);

    entryNamed(bar, QStringLiteral("Eins"))->trigger();
    ASSERT_TRUE(waitFor([] { return protocol().contains(QStringLiteral("eins")); }));

    // Ctrl+F1 runs the first macro given for it; with Alt as well nothing runs.
    QTest::keyRelease(window->ContentsTree(), Qt::Key_F1, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyRelease(window->ContentsTree(), Qt::Key_F1, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([] { return protocol().contains(QStringLiteral("strg-f1")); }));
    EXPECT_EQ(protocol(), (QStringList{"eins", "strg-f1"}));

    // A hook that fails is logged and leaves the others, and itself, in place.
    const int failing =
        InstallHelpMessageHook([](const THelpMessage&) { throw Exception(QStringLiteral("kaputt")); });
    // Sends the command of the entry by number, so it has to pass the hook that throws as well as
    // the one that runs the macro.
    window->PostCommand(entryNamed(bar, QStringLiteral("Null"))->data().toInt());
    ASSERT_TRUE(waitFor([] { return protocol().contains(QStringLiteral("null")); }));
    EXPECT_TRUE(HelpMessageHookInstalled(failing));
    EXPECT_TRUE(MessageHookInstalled());
    // Taken out at once, or it would throw on the messages of the remaining steps too.
    RemoveHelpMessageHook(failing);

    // An unknown menu is reported; deleting the menu takes its submenu with it.
    macro(QStringLiteral("AppendItem(fehlt, x, X, `Vermerkt(x)´):DeleteMenu(m):RemoveAccelerator(112, 2)"));
    // The error is reported in a dialog but does not stop the chain: the menu deletion that
    // follows it still takes effect.
    ASSERT_TRUE(waitFor([&] { return FDialogs.contains(QStringLiteral("Makro-Fehler:")); }));
    EXPECT_TRUE(waitFor([&] { return !entryNamed(bar, QStringLiteral("&Makros")); }));
    // Checks the stored menu data as well as the visible bar, using an entry that lay in the
    // submenu.
    EXPECT_FALSE(panelOf(window)->State()->MacroMenus.FindMacroMenuItem(QStringLiteral("tief")));
    QTest::keyRelease(window->ContentsTree(), Qt::Key_F1, Qt::ControlModifier);
    wait(200);
    // Still the one run from before: the key no longer reaches its macro.
    EXPECT_EQ(protocol().count(QStringLiteral("strg-f1")), 1);

    // When HTML Help is uninitialised the hook goes.
    ShutdownHelpControl();
    EXPECT_FALSE(MessageHookInstalled());
}

TEST_F(HelpWindowEventsTest, TheContentsMoveByTheirTargetsAndKeysShowOnlyTheLastEntryReached)
{
    THelpWindow* window = Open();
    ASSERT_TRUE(window && Adapted(*window));
    TAcXFrmZmkTopPanel& panel = *panelOf(window);
    QTreeWidget& tree = *window->ContentsTree();
    // The down key walks over visible entries only; with the heading closed, Zwei would not be
    // reached.
    tree.expandAll();
    const auto item = [&](const char* text) {
        return tree.findItems(QString::fromLatin1(text), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    };
    // The tool bar actions carry their command number as data. The cast on the last return gives
    // both returns the same type, which the lambda needs.
    const auto action = [&](int command) {
        for (QAction* a : window->ToolBar()->actions()) {
            if (a->data().toInt() == command) {
                return a;
            }
        }
        return static_cast<QAction*>(nullptr);
    };
    struct TCase {
        const char* Selected;
        const char* Next;
        const char* Previous;
        bool NextButton;
        bool PreviousButton;
    };
    // The heading Kapitel lies between Eins and Zwei and has no target. So the next target of Eins
    // and the previous one of Zwei are empty although their buttons stay enabled. Only the two
    // ends, before Eins and after Drei, disable a button.
    for (const TCase& c : {TCase{"Eins", "", "", true, false}, TCase{"Zwei", "html/Drei.htm", "", true, true},
                           TCase{"Drei", "", "html/Zwei.htm", false, true}}) {
        tree.setCurrentItem(item(c.Selected));
        EXPECT_EQ(panel.NextTocTarget(), QString::fromLatin1(c.Next)) << c.Selected;
        EXPECT_EQ(panel.PreviousTocTarget(), QString::fromLatin1(c.Previous)) << c.Selected;
        panel.UpdateTocButtons();
        EXPECT_EQ(action(hcTocNext)->isEnabled(), c.NextButton) << c.Selected;
        EXPECT_EQ(action(hcTocPrev)->isEnabled(), c.PreviousButton) << c.Selected;
        // The menu entry must follow the same state as the tool bar button.
        EXPECT_EQ(entryNamed(*window->HelpMenu(), QStringLiteral("&Nächstes im Inhalt"))->isEnabled(),
                  c.NextButton);
    }

    // The tool bar's next button goes by the targets.
    tree.setCurrentItem(item("Zwei"));
    panel.UpdateTocButtons();
    action(hcTocNext)->trigger();
    ASSERT_TRUE(ShowsTopic(*window, QStringLiteral("/html/Drei.htm")));

    // Two quick keys down from Eins (over the heading to Zwei): only Zwei is
    // shown, half a second after the last key.
    TAcXFrmZmkTopPanel& shownPanel = *panelOf(window);
    tree.setFocus();
    tree.setCurrentItem(item("Eins"));
    // Created after the earlier page is shown and Eins is selected, so it counts only what the
    // keys bring about.
    QSignalSpy shown(window, &THelpWindow::TopicShown);
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(&tree, Qt::Key_Down);
        // Well below the half second of the timer, so the second key arrives while the first is
        // still waiting and starts the delay again.
        wait(150);
    }
    EXPECT_TRUE(shownPanel.TocTimerActive());
    EXPECT_EQ(tree.currentItem(), item("Zwei"));
    EXPECT_EQ(shown.count(), 0);
    ASSERT_TRUE(waitFor([&] { return shown.count() > 0; }));
    // Extra time for a page that must not follow: had the first key also led to a page, the count
    // would be 2.
    wait(300);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.first().first().toString(), QStringLiteral("/html/Zwei.htm"));
    ASSERT_TRUE(ShowsTopic(*window, QStringLiteral("/html/Zwei.htm")));

    // A right click in the contents shows the panel's menu, on the tool bar nothing.
    QTest::mouseClick(window->ToolBar(), Qt::RightButton, {}, QPoint(5, 5));
    wait(200);
    EXPECT_FALSE(QApplication::activePopupWidget());
    // A tree widget receives its mouse events through the viewport, so the click goes there and
    // not to the tree.
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, QPoint(10, 10));
    ASSERT_TRUE(waitFor([] { return shownMenu(QStringLiteral("PMTreeView")) != nullptr; }));
    EXPECT_EQ(captions(*shownMenu(QStringLiteral("PMTreeView"))),
              (QStringList{"Alle öffnen", "Alle schließen", "-", "Druckvorschau ...", "Drucken ..."}));
    // The second entry, which closes everything; the heading was open since the start of the test.
    shownMenu(QStringLiteral("PMTreeView"))->actions()[1]->trigger();
    EXPECT_TRUE(waitFor([&] { return !item("Kapitel")->isExpanded(); }));
}

}  // namespace

namespace {

// Buttons made by macros have object names that begin with "ToolBtn". Null means that there is
// none yet, so it can be polled.
QAction* toolbarButtonOf(const THelpWindow& window)
{
    for (QAction* action : window.ToolBar()->actions()) {
        if (action->objectName().startsWith(QLatin1String("ToolBtn"))) {
            return action;
        }
    }
    return nullptr;
}

// Needs a page whose panel exists, so it is called only after Adapted.
int userButtons(THelpWindow& window)
{
    return int(panelOf(&window)->PnUserButtons()->findChildren<TImgButton*>().size());
}

TEST_F(HelpWindowEventsTest, ClosingTheMainHelpWindowEndsTheSessionAndTheNextPageStartsAfresh)
{
    // The main page's leave macro: it must not run once the main window closes.
    FExtraFiles = {{QStringLiteral("macros/L-Eins.txt"), QByteArray("Vermerkt(verlassen)\r\n")}};
    THelpWindow* window = Open();
    ASSERT_TRUE(window && Adapted(*window));
    const QByteArray main = (FFile + QStringLiteral("::/html/Eins.htm>main")).toUtf8();
    const QByteArray side = (FFile + QStringLiteral("::/html/Vier.htm>neben")).toUtf8();
    const QPointer<THelpWindow> second =
        qobject_cast<THelpWindow*>(hhctrl::HtmlHelpA(nullptr, side.constData(), HH_DISPLAY_TOPIC, 0));
    // The second page must open in a window of its own. Its pointer turns null when the window is
    // deleted, which is checked after the closing.
    ASSERT_TRUE(second && second != window && ShowsTopic(*second, QStringLiteral("/html/Vier.htm")));

    // During the session a macro adds a user button and a tool bar button.
    const auto addButtons = [](THelpWindow& target) {
        target.View()->page()->runJavaScript(
            QStringLiteral("TopPanel.ExecMacro('CreateButton(x, Extra, Vermerkt(x)):"
                           "CreateToolbarButton(t, Werkzeug, Vermerkt(t))')"),
            QWebEngineScript::MainWorld);
        return waitFor([&] { return toolbarButtonOf(target) != nullptr; });
    };
    ASSERT_TRUE(addButtons(*window));
    // The three buttons of the project and the one added by the macro.
    ASSERT_EQ(userButtons(*window), 4);
    // Kept as text because the button disappears with its window.
    const QString firstTool = toolbarButtonOf(*window)->objectName();

    // The main window goes: the other window closes with it, without leave macros.
    window->close();
    // The event loop deletes closed windows; this test runs none of its own.
    const auto deleteClosed = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    // After this the first window may be gone, so its pointer is not used again.
    deleteClosed();
    ASSERT_TRUE(waitFor([&] { return !second.data() || !second->isVisible(); }));
    // The second window closes later than the first, so its deletion has to be carried out
    // separately.
    deleteClosed();
    EXPECT_FALSE(second);
    EXPECT_TRUE(THtmlHelpRuntime::Instance().Windows().isEmpty());
    EXPECT_FALSE(protocol().contains(QStringLiteral("verlassen")));

    // The next page starts a new session: only the project's buttons, again the
    // first page of the help file, and tool bar ids that go on.
    auto* again =
        qobject_cast<THelpWindow*>(hhctrl::HtmlHelpA(nullptr, main.constData(), HH_DISPLAY_TOPIC, 0));
    ASSERT_TRUE(again);
    // Opened by a direct call and not through Open, so showing the window is up to the test.
    again->show();
    ASSERT_TRUE(Adapted(*again));
    // The button that the macro added in the old session must not come back.
    EXPECT_EQ(userButtons(*again), 3);
    EXPECT_EQ(panelOf(again)->State()->MainHelpWindow, again);
    ASSERT_TRUE(addButtons(*again));
    // "ToolBtn" has seven letters, and the number follows. If the first button was ToolBtn5, the
    // one in the new session must be ToolBtn6, not a number used before.
    EXPECT_EQ(toolbarButtonOf(*again)->objectName(),
              QStringLiteral("ToolBtn%1").arg(firstTool.mid(7).toInt() + 1));
}

// The menu entries "Drucken ..." and "Druckvorschau ..." reach the panel
// through the message hook: the page goes to the printer and into the preview.
TEST_F(HelpWindowEventsTest, PrintAndPreviewOfTheHelpMenuGoThroughTheHook)
{
    ZKX_REQUIRE_TEST_QUEUE();
    // The job is named after the main window's caption and the page's title.
    const QString title = TestPrinterQueue::UniqueTitle(QStringLiteral("Menue"));
    THelpWindow* window = Open(title);
    ASSERT_TRUE(window && Adapted(*window));
    // Stays negative until the preview has been opened, which makes it usable as a signal below.
    int previewPages = -1;
    SetModalAnswerer([&](QDialog& form) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(&form)) {
            // The dialog is accepted as if the user had chosen the test queue. The casts to int
            // give all returns of the lambda one type.
            dialog->printer()->setPrinterName(TestPrinterQueue::Name());
            return int(QDialog::Accepted);
        }
        if (qobject_cast<QPrintPreviewDialog*>(&form)) {
            auto* preview = form.findChild<QPrintPreviewWidget*>();
            // The dialog is answered without being shown, so the pages have to be produced on
            // request before they can be counted.
            preview->updatePreview();
            previewPages = preview->pageCount();
            return int(QDialog::Accepted);
        }
        // Any other dialog is noted, and the test demands at the end that there was none.
        FDialogs.append(form.windowTitle());
        return int(mrCancel);
    });
    QMenuBar& bar = *window->HelpMenu();
    ASSERT_EQ(entryNamed(bar, QStringLiteral("Drucken ..."))->data().toInt(), 6100);
    ASSERT_EQ(entryNamed(bar, QStringLiteral("Druckvorschau ..."))->data().toInt(), 6101);

    entryNamed(bar, QStringLiteral("Drucken ..."))->trigger();
    // The print runs while the buffer browser exists; it goes when the job is handed on.
    const auto buffer = [&] { return window->findChild<QWebEngineView*>(QStringLiteral("WBBuffer")); };
    // Waiting in two steps matters: before printing starts there is no buffer either, so a check
    // for its absence alone would pass too early.
    ASSERT_TRUE(waitFor([&] { return buffer() != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return buffer() == nullptr; }));
    const QString pdf = TestPrinterQueue::WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(TestPrinterQueue::PdfInfo(pdf).Pages, 1);
    // The page's parts flow one below the other, without the panel: banner,
    // three paragraphs, the preformatted one and the footer. The queue's PDF
    // keeps no text encoding, so the lines are counted, not read.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when the tool cannot be started, so a missing program fails here and not in the
    // count.
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // The tool ends each page with a form feed, so the first part is the first page. Blank lines
    // between the paragraphs are dropped before counting: 1 + 3 + 1 + 1 = 6.
    EXPECT_EQ(printed.split(QLatin1Char('\f')).first().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 6)
        << printed.toStdString();

    entryNamed(bar, QStringLiteral("Druckvorschau ..."))->trigger();
    ASSERT_TRUE(waitFor([&] { return previewPages >= 0; }));
    EXPECT_EQ(previewPages, 1);
    EXPECT_TRUE(FDialogs.isEmpty()) << FDialogs.join(',').toStdString();
}

}  // namespace
