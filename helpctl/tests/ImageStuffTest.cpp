/*
 * Checks the pictures that macro lines load from a help file for buttons and toolbars. The fixture
 * builds a small help file, opens a panel on its page and empties the two shared image stores; a
 * test then runs macros through the panel and reads the stores, the buttons or the toolbar icons.
 * Clearing a button store forgets its names but keeps the pictures in its lists, so the tests
 * compare with counts taken beforehand instead of fixed numbers.
 */
#include "helpctl/HelpFileState.h"
#include "helpctl/ImageStuff.h"
#include "helpctl/MacroEngine.h"
#include "helpctl/TopPanel.h"
#include "lib/widgets/ImgButton.h"
#include "platform/htmlhelp/tests/support/ChmFixture.h"
#include "platform/vcl/ImgList.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Macros write this colour as #FF00FF. It reads the same with red and blue exchanged, so the frame
// checks do not depend on byte order; the red and blue centres do.
const QRgb kMagenta = qRgb(255, 0, 255);

// A 20 x 20 picture of Color with a magenta frame two pixels wide.
QByteArray framedPicture(QRgb color, int size = 20)
{
    // This format carries no transparency, so a transparent pixel in a loaded picture can only
    // come from keying out the frame.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kMagenta);
    // With size 20 the colour fills 2 to 17 in both directions, leaving pixel (0, 0) in the frame
    // and (10, 10) well inside.
    for (int y = 2; y < size - 2; ++y) {
        for (int x = 2; x < size - 2; ++x) {
            image.setPixel(x, y, color);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG keeps colours exactly, which the pixel comparisons need. The format is named because a
    // buffer has no file extension to derive it from.
    image.save(&buffer, "PNG");
    return bytes;
}

class ImageStuffTest : public testing::Test {
protected:
    ImageStuffTest()
    {
        new QVBoxLayout(&FArea);
        TChmFixture fixture(QStringLiteral("Bilder"));
        // The entries serve the error cases too: kaputt.png is plain text under a picture's name,
        // gross.png is 40 pixels wide to force scaling, and fehlt.png is left out on purpose.
        fixture.Page(QStringLiteral("html/Eins.htm"), QStringLiteral("Eins"), QStringLiteral("<p>1</p>"))
            .File(QStringLiteral("html/Options.txt"),
                  "\xAB"
                  "windows\xBB\r\nmain\r\n")
            .File(QStringLiteral("images/rot.png"), framedPicture(qRgb(255, 0, 0)))
            .File(QStringLiteral("images/blau.png"), framedPicture(qRgb(0, 0, 255)))
            .File(QStringLiteral("images/gross.png"), framedPicture(qRgb(0, 160, 0), 40))
            .File(QStringLiteral("images/kaputt.png"), "kein Bild");
        const QString file = fixture.Build();
        FPanel = std::make_unique<TAcXFrmZmkTopPanel>(
            TPageControlContext{nullptr, nullptr, &FArea, QString(), QStringLiteral("TopPanel")});
        // Ties the panel to the built help file, so it must come before the first macro that loads
        // a picture. Macros give bare names such as rot.png although the pictures lie in images/
        // and the page in html/.
        FPanel->Init(QStringLiteral("ms-its:") + file + QStringLiteral("::/html/Eins.htm"));
        // The stores outlive a single test, so names left from earlier would upset the counts.
        ButtonImages().Clear();
        ToolBarImages().Clear();
    }
    ~ImageStuffTest() override
    {
        // The panel goes first, while the images its buttons point to and the help file states
        // still exist.
        FPanel.reset();
        ButtonImages().Clear();
        ToolBarImages().Clear();
        ReleaseHelpFileStates();
    }

    // The closing quote of a macro argument is written as the two UTF-8 bytes C2 B4. Reading the
    // line as Latin-1 would turn it into two characters.
    void Run(const char* line) { RunMacroLine(FPanel.get(), QString::fromUtf8(line)); }

    // Declared ahead of FPanel, which receives its address, so it is built earlier and destroyed
    // later.
    QWidget FArea;
    std::unique_ptr<TAcXFrmZmkTopPanel> FPanel;
};

// The centre's colour and whether the frame was keyed out.
void expectCell(const QImage& cell, QRgb centre, bool frameKeyedOut)
{
    // Stops this helper before it reads pixels of a cell with the wrong size; the calling test
    // carries on.
    ASSERT_EQ(cell.size(), QSize(kMacroImageSize, kMacroImageSize));
    // Both sides get full alpha, so this compares colour alone and the next line judges opacity.
    EXPECT_EQ(cell.pixel(10, 10) | 0xFF000000, centre | 0xFF000000);
    EXPECT_EQ(qAlpha(cell.pixel(10, 10)), 255);
    EXPECT_EQ(qAlpha(cell.pixel(0, 0)), frameKeyedOut ? 0 : 255);
}

TEST_F(ImageStuffTest, PicturePairsComeFromTheHelpFileAndANameInOtherCaseReplacesThem)
{
    TButtonImages& images = ButtonImages();
    // Not necessarily zero, because pictures from earlier tests remain in the lists. The next
    // picture added gets this number as its index.
    const int before = images.FirstList().Count();
    // The arguments are the name, then file and key colour for the first list, then the same pair
    // for the second.
    Run("LoadButtonImage(`Knopf\xC2\xB4, `rot.png\xC2\xB4, `#FF00FF\xC2\xB4, `blau.png\xC2\xB4, `*\xC2\xB4)");
    const TButtonImage& knopf = images.Find(QStringLiteral("Knopf"));
    ASSERT_EQ(knopf.ImageIndex, before);
    expectCell(images.FirstList().Image(knopf.ImageIndex), qRgb(255, 0, 0), true);
    expectCell(images.SecondList().Image(knopf.ImageIndex), qRgb(0, 0, 255), false);  // "*": no colour

    // Same name in other letters: the pictures of the entry are replaced in place.
    Run("LoadButtonImage(`KNOPF\xC2\xB4, `blau.png\xC2\xB4, `*\xC2\xB4, `@\xC2\xB4, `@\xC2\xB4)");
    EXPECT_EQ(images.Count(), 1);
    EXPECT_EQ(images.FirstList().Count(), before + 1);
    EXPECT_EQ(images.SecondList().Count(), before + 1);
    // Comparing addresses shows that the entry itself was kept, not removed and added again under
    // the new spelling.
    EXPECT_EQ(&images.Find(QStringLiteral("knopf")), &knopf);
    // The new key colour "*" leaves the magenta frame opaque, and "@" carries both file and colour
    // over to the second list.
    expectCell(images.FirstList().Image(knopf.ImageIndex), qRgb(0, 0, 255), false);
    expectCell(images.SecondList().Image(knopf.ImageIndex), qRgb(0, 0, 255), false);

    struct TCase {
        const char* Line;
        bool Added;
        QRgb Second;
    };
    const TCase cases[] = {
        // "@" for the second file and colour: the same picture in both lists.
        {"LBI(`Gleich\xC2\xB4, `rot.png\xC2\xB4, `#FF00FF\xC2\xB4, `@\xC2\xB4, `@\xC2\xB4)", true,
         qRgb(255, 0, 0)},
        // A second file that is missing or no picture: the first one again.
        {"LBI(`Ohne\xC2\xB4, `rot.png\xC2\xB4, `#FF00FF\xC2\xB4, `fehlt.png\xC2\xB4, `#FF00FF\xC2\xB4)", true,
         qRgb(255, 0, 0)},
        {"LBI(`Kaputt2\xC2\xB4, `rot.png\xC2\xB4, `#FF00FF\xC2\xB4, `kaputt.png\xC2\xB4, `#FF00FF\xC2\xB4)",
         true, qRgb(255, 0, 0)},
        // A larger picture is scaled to the lists' size.
        {"LBI(`Gross\xC2\xB4, `gross.png\xC2\xB4, `#FF00FF\xC2\xB4, `@\xC2\xB4, `@\xC2\xB4)", true,
         qRgb(0, 160, 0)},
        // A first file that is missing or no picture changes nothing.
        {"LBI(`Fehlt\xC2\xB4, `fehlt.png\xC2\xB4, `#FF00FF\xC2\xB4, `rot.png\xC2\xB4, `@\xC2\xB4)", false, 0},
        {"LBI(`Kaputt\xC2\xB4, `kaputt.png\xC2\xB4, `#FF00FF\xC2\xB4, `rot.png\xC2\xB4, `@\xC2\xB4)", false,
         0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Line);
        const int count = images.FirstList().Count();
        Run(c.Line);
        QString macro;
        QString arguments;
        // Takes the line apart again to get the entry's name from it, so the table need not repeat
        // names such as Gleich.
        SplitMacroCall(QString::fromUtf8(c.Line), macro, arguments);
        const TButtonImage& entry = images.Find(MacroArgument(0, arguments));
        EXPECT_EQ(images.FirstList().Count(), count + (c.Added ? 1 : 0));
        // One ImageIndex serves both lists, so they must grow in step even when the second file
        // cannot be used.
        EXPECT_EQ(images.SecondList().Count(), images.FirstList().Count());
        if (c.Added) {
            EXPECT_EQ(entry.ImageIndex, count);
            expectCell(images.SecondList().Image(entry.ImageIndex), c.Second, true);
        } else {
            // An unknown name yields a reference to one shared empty entry, recognised by its
            // address.
            EXPECT_EQ(&entry, &gNoButtonImage());
        }
    }

    // Forgotten when the main help window closes; the pictures stay in the lists.
    const int kept = images.FirstList().Count();
    // Only the names go, so an index handed out before still points to its picture.
    images.Clear();
    EXPECT_EQ(images.Find(QStringLiteral("Knopf")).ImageIndex, -1);
    EXPECT_EQ(images.FirstList().Count(), kept);
}

TEST_F(ImageStuffTest, UserButtonsShowTheirNamedPictureOrNone)
{
    Run("LoadButtonImage(`Knopf\xC2\xB4, `rot.png\xC2\xB4, `#FF00FF\xC2\xB4, `blau.png\xC2\xB4, "
        "`#FF00FF\xC2\xB4)");
    // The colon separates two macros in one string. The button asks for "knopf" while the picture
    // was loaded as "Knopf", so the lookup must ignore case here too.
    FPanel->ExecMacro(
        QString::fromUtf8("CreateButton(`b1\xC2\xB4, `&Eins\xC2\xB4, `Next()\xC2\xB4, `knopf\xC2\xB4):"
                          "CreateButton(`b2\xC2\xB4, `Zwei\xC2\xB4, `Next()\xC2\xB4, `Nie\xC2\xB4)"));
    auto* first = FArea.findChild<TImgButton*>(QStringLiteral("UserButton_b1"));
    auto* second = FArea.findChild<TImgButton*>(QStringLiteral("UserButton_b2"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->EnabledIndex(), ButtonImages().Find(QStringLiteral("Knopf")).ImageIndex);
    EXPECT_EQ(first->EnabledImages(), &ButtonImages().FirstList());
    // The second picture of the pair is the one shown while the button is disabled, under the same
    // index.
    EXPECT_EQ(first->DisabledImages(), &ButtonImages().SecondList());
    EXPECT_EQ(second->EnabledIndex(), -1);  // never loaded: no picture
}

TEST_F(ImageStuffTest, ToolBarPicturesShowNormalAndUnderTheMouse)
{
    Run("LoadToolbarImage(`Werkzeug\xC2\xB4, `rot.png\xC2\xB4, `#FF00FF\xC2\xB4, `blau.png\xC2\xB4, "
        "`@\xC2\xB4)");
    TToolBarImages& images = ToolBarImages();
    // Unlike the button store, this one returns a pointer, which is null for an unknown name.
    const TToolBarImage* tool = images.Find(QStringLiteral("WERKZEUG"));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(images.Find(QStringLiteral("Nie")), nullptr);

    QToolBar toolbar;
    QAction* button = toolbar.addAction(QStringLiteral("Werkzeug"));
    images.SetButtonImage(*button, tool);
    EXPECT_TRUE(images.AttachToToolbar(toolbar));
    EXPECT_EQ(toolbar.iconSize(), QSize(kMacroImageSize, kMacroImageSize));
    EXPECT_FALSE(images.AttachToToolbar(toolbar));  // already attached: left alone
    const QImage normal = button->icon().pixmap(20, 20, QIcon::Normal).toImage();
    // Qt uses the Active mode while the mouse is over the button, so this fetches the second
    // picture, blau.png.
    const QImage hot = button->icon().pixmap(20, 20, QIcon::Active).toImage();
    EXPECT_EQ(normal.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(hot.pixel(10, 10), qRgb(0, 0, 255));
    // The "@" given as second colour repeats #FF00FF, so the frame of the second picture is
    // transparent as well.
    EXPECT_EQ(qAlpha(hot.pixel(0, 0)), 0);

    // The null result of a failed lookup may be passed straight on; it takes the earlier icon off
    // the button.
    images.SetButtonImage(*button, images.Find(QStringLiteral("Nie")));
    EXPECT_TRUE(button->icon().isNull());
}

}  // namespace
