/*
 * Draws menu items with DrawImageMenuItem into an off-screen picture and checks single pixels of
 * the result. The fixture supplies one action and a list with one solid blue glyph; each test
 * changes the action's state, calls Draw and compares colours at known places. White marks what
 * the drawing leaves alone, green the text area, and clMenu the plain glyph cell.
 */
#include "lib/widgets/ImageMenuItem.h"

#include "platform/vcl/ImgList.h"
#include "platform/vcl/SystemColors.h"

#include <QAction>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// System colours such as clMenu are resolved to real RGB values first; splitting the constant
// itself would give wrong components.
QColor rgb(TColor color)
{
    const TColor c = ColorToRGB(color);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

class ImageMenuItemTest : public testing::Test {
protected:
    void SetUp() override
    {
        QImage glyph(16, 16, QImage::Format_ARGB32);
        // One solid colour lets any single pixel tell whether the glyph covers that place.
        glyph.fill(QColor(0, 0, 200));
        FImages.Add(glyph);
        FItem.setText(QStringLiteral("&Speichern"));
    }

    // The item drawn 200 x 22 on a green brush.
    QImage Draw(TOwnerDrawState state, int imageIndex = 0)
    {
        QImage picture(200, 22, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        // The painter's brush is an input of the drawing: it becomes the background of the text
        // area.
        painter.setBrush(QColor(0, 160, 0));
        DrawImageMenuItem(FItem, &FImages, imageIndex, painter, TRect{0, 0, 200, 22}, state);
        return picture;
    }
    // Searches the columns from left up to but not including right, over the full height. The
    // comparison is exact, so even a faint antialiased pixel counts as ink.
    static bool HasInk(const QImage& picture, int left, int right, const QColor& background)
    {
        for (int x = left; x < right; ++x) {
            for (int y = 0; y < picture.height(); ++y) {
                if (picture.pixelColor(x, y) != background) {
                    return true;
                }
            }
        }
        return false;
    }

    TImageList FImages{16, 16};
    QAction FItem;
};

}  // namespace

TEST_F(ImageMenuItemTest, GlyphCellCaptionAndShortcut)
{
    FItem.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    const QImage picture = Draw(0);
    // Glyph cell 1..17, the glyph at (2, 1); the text area from 20 on in the brush.
    EXPECT_EQ(picture.pixelColor(0, 10), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(1, 0), rgb(clMenu));
    EXPECT_EQ(picture.pixelColor(2, 1), QColor(0, 0, 200));
    // The 16 x 16 glyph starts at (2, 1), so its last pixel is 2 + 15 = 17 across and 1 + 15 = 16
    // down.
    EXPECT_EQ(picture.pixelColor(17, 16), QColor(0, 0, 200));
    EXPECT_EQ(picture.pixelColor(17, 20), rgb(clMenu));
    // Columns 18 and 19 separate the cell from the text area and keep the white of the picture.
    EXPECT_EQ(picture.pixelColor(18, 10), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(19, 10), QColor(Qt::white));
    const QColor brush(0, 160, 0);
    EXPECT_EQ(picture.pixelColor(20, 0), brush);
    EXPECT_TRUE(HasInk(picture, 21, 80, brush));     // the caption
    EXPECT_TRUE(HasInk(picture, 150, 190, brush));   // the shortcut, right-aligned
    EXPECT_FALSE(HasInk(picture, 191, 200, brush));  // 10 pixels kept free at the right
}

TEST_F(ImageMenuItemTest, CheckedAndSelectedEdges)
{
    // Qt ignores setChecked on an action that is not checkable, so this has to come first.
    FItem.setCheckable(true);
    FItem.setChecked(true);
    const QImage checked = Draw(0);
    EXPECT_EQ(checked.pixelColor(1, 0), rgb(clBtnShadow));  // sunken outer ring
    EXPECT_EQ(checked.pixelColor(17, 21), rgb(clBtnHighlight));
    EXPECT_EQ(checked.pixelColor(2, 1), QColor(0, 0, 200));  // the glyph over the inner ring

    FItem.setChecked(false);
    const QImage selected = Draw(odSelected);
    EXPECT_EQ(selected.pixelColor(1, 0), rgb(clMenu));
    // The inner ring lies one pixel inside the cell: its corner is (16, 20), the outer one's (17,
    // 21). Row 20 is below the glyph, which ends at row 16, so the edge stays visible there.
    EXPECT_EQ(selected.pixelColor(16, 20), rgb(clBtnShadow));  // raised inner ring
    EXPECT_EQ(selected.pixelColor(2, 20), rgb(clBtnShadow));

    // Without a valid image the cell stays plain.
    const QImage noImage = Draw(odSelected, 5);
    EXPECT_EQ(noImage.pixelColor(2, 1), rgb(clMenu));
    EXPECT_EQ(noImage.pixelColor(16, 20), rgb(clMenu));
}

TEST_F(ImageMenuItemTest, DisabledItemShowsAGreyedGlyph)
{
    FItem.setEnabled(false);
    const QImage picture = Draw(odSelected);
    // The glyph is still drawn, but neither in its full colour nor as bare background.
    EXPECT_NE(picture.pixelColor(5, 5), QColor(0, 0, 200));
    EXPECT_NE(picture.pixelColor(5, 5), rgb(clMenu));
    EXPECT_EQ(picture.pixelColor(16, 20), rgb(clMenu));  // no raised edge for a disabled item
}
