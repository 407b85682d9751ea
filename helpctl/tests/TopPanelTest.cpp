/*
 * Checks the top panel control in three layers: the static functions that build and take apart
 * page locations, the options read from a help file, and the browse bar filled from them. The
 * location tests are plain tables. The others build a small help file, hand its page location to
 * Init, which attaches the option state of that file, and then read the panel's widgets.
 * SetTopicInfo comes after Init because it looks up the window type and topic in those options. No
 * page is loaded here; the panels build their widgets in a bare QWidget.
 */
#include "helpctl/HelpFileState.h"
#include "helpctl/TopPanel.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/InfoLabel.h"
#include "platform/htmlhelp/tests/support/ChmFixture.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Builds a help file with a single page and the given option text, and returns its path. The tests
// put "ms-its:" before that path and "::/html/Eins.htm" after it to get a location for Init.
QString helpFile(const QString& name, const QByteArray& options)
{
    TChmFixture fixture(name);
    fixture.Page(QStringLiteral("html/Eins.htm"), QStringLiteral("Eins"), QStringLiteral("<p>1</p>"));
    fixture.File(QStringLiteral("html/Options.txt"), options);
    return fixture.Build();
}

// Section names stand between the bytes 0xAB and 0xBB, a tab parts key from value, and lines end
// in CR LF. The sequence names three topics, but "topics" has titles for Eins and Drei alone, the
// two that the browse buttons lead to from Zwei.
const QByteArray kOptions =
    "\xAB"
    "globals\xBB\r\nMainWindow\thaupt\r\n"
    "\xAB"
    "windows\xBB\r\nhaupt\r\nneben\r\n"
    "\xAB"
    "sequenzes\xBB\r\nRundgang\tEins,Zwei,Drei\r\n"
    "\xAB"
    "topics\xBB\r\nEins\tErste Seite\r\nDrei\tDritte Seite\r\n";

TEST(TopPanelTest, DisplayTopicLocations)
{
    struct TCase {
        const char* Topic;
        const char* Window;
        const char* Expected;
    };
    // A bare topic name goes under /html/ and gets .htm; one that already has its path and a
    // lower-case .htm is appended as it is. A window name follows a '>', and an empty one adds no
    // '>'.
    const TCase cases[] = {
        {"Start", "", "/h/a.chm::/html/Start.htm"},
        {"Start", "main", "/h/a.chm::/html/Start.htm>main"},
        {"/html/unter/Seite.htm", "", "/h/a.chm::/html/unter/Seite.htm"},
        {"Seite.HTM", "", "/h/a.chm::/html/Seite.HTM.htm"},  // the extension is compared case-sensitively
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(
            TAcXFrmZmkTopPanel::TopicLocation(QStringLiteral("/h/a.chm::"), QString::fromLatin1(c.Topic),
                                              QString::fromLatin1(c.Window)),
            QString::fromLatin1(c.Expected))
            << c.Topic;
    }
}

TEST(TopPanelTest, InitTakesTheHelpFilePathFromThePageLocation)
{
    struct TCase {
        const char* Location;
        const char* Expected;
    };
    // Percent escapes are decoded, so %5C becomes a backslash and %20 a blank, while %zz is no
    // valid escape and stays as written. The second argument is the answer for the zkxhelp
    // address, but not for text that is no location at all: "kein Ort" gives an empty path.
    const TCase cases[] = {
        {"ms-its:C:%5CHilfe%5CZKX3.chm::/html/Start.htm", "C:\\Hilfe\\ZKX3.chm"},
        {"ms-its:/opt/zkx/mit%20Blank.chm::/html/a.htm", "/opt/zkx/mit Blank.chm"},
        {"ms-its:/opt/100%zz.chm::/html/a.htm", "/opt/100%zz.chm"},
        {"zkxhelp://h1/html/Start.htm", "/seite/eigene.chm"},  // our page names its file itself
        {"kein Ort", ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TAcXFrmZmkTopPanel::HelpFilePathOf(QString::fromLatin1(c.Location),
                                                     QStringLiteral("/seite/eigene.chm")),
                  QString::fromLatin1(c.Expected))
            << c.Location;
    }
}

class TopPanelPageTest : public testing::Test {
protected:
    TopPanelPageTest()
    {
        // The layout belongs to FArea through its parent argument. The variable exists just to
        // name it, and the cast keeps the compiler from reporting it as unused.
        auto* layout = new QVBoxLayout(&FArea);
        (void)layout;
    }
    // Runs after the test body, when its local panels are destroyed, so no panel still points at a
    // state that is released here.
    void TearDown() override { ReleaseHelpFileStates(); }

    // Both leading pointers are null, so whatever the tests call must work with FArea and the
    // control's name alone.
    TPageControlContext Context()
    {
        return {nullptr, nullptr, &FArea, QString(), QStringLiteral("TopPanel")};
    }

    QWidget FArea;
};

TEST_F(TopPanelPageTest, TwoHelpFilesKeepTheirOwnOptions)
{
    const QString first = helpFile(QStringLiteral("Erste"), kOptions);
    const QString second = helpFile(QStringLiteral("Zweite"),
                                    "\xAB"
                                    "globals\xBB\r\nMainWindow\tanders\r\n\xAB"
                                    "windows\xBB\r\nanders\r\n");
    TAcXFrmZmkTopPanel a(Context());
    a.Init(QStringLiteral("ms-its:") + first + QStringLiteral("::/html/Eins.htm"));
    TAcXFrmZmkTopPanel b(Context());
    b.Init(QStringLiteral("ms-its:") + second + QStringLiteral("::/html/Eins.htm"));
    // Stops the test on a null state, since the lines below dereference both.
    ASSERT_TRUE(a.State() && b.State());
    EXPECT_NE(a.State(), b.State());
    EXPECT_EQ(a.State()->MainWindowType, QStringLiteral("haupt"));
    EXPECT_EQ(b.State()->MainWindowType, QStringLiteral("anders"));
    TAcXFrmZmkTopPanel again(Context());
    again.Init(QStringLiteral("ms-its:") + first + QStringLiteral("::/html/Eins.htm"));
    EXPECT_EQ(again.State(), a.State());  // pages of one file share one option file
}

// Zwei is the middle of Eins, Zwei, Drei, so Anfang and Zurück both lead to Eins and Weiter leads
// to Drei, and all three buttons are enabled.
TEST_F(TopPanelPageTest, TheBrowseBarShowsTheSequenceWithItsFixedTexts)
{
    const QString file = helpFile(QStringLiteral("Reihe"), kOptions);
    TAcXFrmZmkTopPanel panel(Context());
    panel.Init(QStringLiteral("ms-its:") + file + QStringLiteral("::/html/Eins.htm"));
    panel.SetTopicInfo(QStringLiteral("neben"), QStringLiteral("Zwei"));
    ASSERT_TRUE(panel.PnBrowse());
    // FArea is never shown, so isVisible() would be false in any case; isHidden() tells whether
    // the bar itself was hidden.
    EXPECT_FALSE(panel.PnBrowse()->isHidden());
    EXPECT_EQ(panel.PnBrowse()->findChild<QLabel*>(QStringLiteral("LbBrowseName"))->text(),
              QStringLiteral("Themenreihe:"));
    EXPECT_EQ(
        panel.PnBrowse()->findChild<QWidget*>(QStringLiteral("TxtBrowseName"))->property("text").toString(),
        QStringLiteral("Rundgang"));
    // The name is what the label draws, not only a property it carries.
    EXPECT_EQ(panel.PnBrowse()->findChild<TInfoLabel*>(QStringLiteral("TxtBrowseName"))->Caption(),
              QStringLiteral("Rundgang"));
    struct TButton {
        const char* Name;
        const char* Caption;
        int Picture;
        const char* Target;
        const char* Hint;
    };
    // Target is the topic name kept in HelpKeyword, Hint its title from the "topics" section.
    // Captions and hints are read as UTF-8 because of the umlaut in Zurück.
    const TButton buttons[] = {{"BtnBrowseStart", "Anfang", 42, "Eins", "Erste Seite"},
                               {"BtnBrowsePrev", "Zurück", 24, "Eins", "Erste Seite"},
                               {"BtnBrowseNext", "Weiter", 25, "Drei", "Dritte Seite"}};
    for (const TButton& b : buttons) {
        auto* button = panel.PnBrowse()->findChild<TImgButton*>(QString::fromLatin1(b.Name));
        ASSERT_TRUE(button) << b.Name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.Caption));
        EXPECT_EQ(button->EnabledIndex(), b.Picture);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->property("HelpKeyword").toString(), QString::fromLatin1(b.Target));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.Hint));
    }
    EXPECT_EQ(panel.PnBrowse()->findChild<TImgButton*>(QStringLiteral("BtnBrowseNext"))->Layout(),
              blGlyphRight);
}

// The options list the window types haupt and neben, so SetTopicInfo with "unbekannt" must fail as
// a whole: the topic Zwei is not taken over either, though it is part of a sequence.
TEST_F(TopPanelPageTest, APageInAnUnlistedWindowTypeLeavesThePanelUnset)
{
    const QString file = helpFile(QStringLiteral("Fremd"), kOptions);
    TAcXFrmZmkTopPanel panel(Context());
    // Call takes the method by name with a list of arguments, where the tests above use the
    // methods directly. The error has to be caught on this path.
    panel.Call(QStringLiteral("Init"),
               {QStringLiteral("ms-its:") + file + QStringLiteral("::/html/Eins.htm")}, {});
    // Logged with its cause, not thrown at the page.
    panel.Call(QStringLiteral("SetTopicInfo"), {QStringLiteral("unbekannt"), QStringLiteral("Zwei")}, {});
    EXPECT_EQ(panel.Topic(), QString());
    EXPECT_TRUE(panel.PnBrowse()->isHidden());
}

}  // namespace
