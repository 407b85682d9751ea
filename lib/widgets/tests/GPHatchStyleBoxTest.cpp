/*
 * Checks a combo box that offers hatch styles as painted swatches. List items are drawn into an
 * image by the box's own delegate and compared with the same style drawn directly by
 * HatchFillCanvas, so the list must match the sheet pixel for pixel. Further tests cover
 * selection, half-transparent colours and the disabled look. Each test uses a box of its own.
 */
#include "lib/gui/HatchFill.h"
#include "lib/widgets/GPHatchStyleBox.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/SystemColors.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace {

// The swatch lies 3 pixels inside this rectangle: x from 3 to 56 and y from 3 to 15, thus 54 by 13
// pixels.
constexpr QRect kItem(0, 0, 60, 19);

QRgb Rgb(TColor color)
{
    // System colours are resolved to real ones first. TColor keeps red in the lowest byte, so
    // clNavy, with only its third byte set, becomes blue 128.
    const TColor rgb = ColorToRGB(color);
    return qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Item Index drawn by the list's delegate, as the open list shows it.
QImage ListItem(TGPHatchStyleBox& box, int index, bool selected = false)
{
    QImage image(kItem.size(), QImage::Format_RGB32);
    // Magenta belongs to none of the tested colours, so pixels the delegate leaves unpainted stand
    // out.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = kItem;
    option.state = QStyle::State_Enabled;
    if (selected) {
        option.state |= QStyle::State_Selected;
    }
    // The option is built by hand here, so the disabled state of the box has to be carried over to
    // it.
    if (!box.isEnabled()) {
        option.state &= ~QStyle::State_Enabled;
    }
    box.view()->itemDelegate()->paint(&painter, option, box.model()->index(index, 0));
    return image;
}

// The style drawn straight by the hatch fill over the swatch's rectangle.
QImage SheetSwatch(int style, ARGB fore, ARGB back)
{
    QImage image(kItem.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    TCanvas canvas(&image);
    HatchFillCanvas(canvas, TRect{3, 3, 57, 16}, style, fore, back);
    canvas.ReleaseHandle();
    return image;
}

}  // namespace

TEST(GPHatchStyleBox, FiftyFourItemsWhoseIndexIsTheStyle)
{
    TGPHatchStyleBox box;
    ASSERT_EQ(box.count(), 54);
    for (int i = 0; i < 54; ++i) {
        EXPECT_EQ(box.itemText(i), QStringLiteral("X"));
        EXPECT_EQ(box.itemData(i).toInt(), i);
    }
    EXPECT_EQ(box.GetHatchStyle(), 53);  // no selection reads as solid

    box.SelectHatchStyle(7);
    EXPECT_EQ(box.currentIndex(), 7);
    // Rebuilds the items, which must not lose the selected style.
    box.FillStyles();
    EXPECT_EQ(box.GetHatchStyle(), 7);  // kept across a refill
    // Valid styles run from 0 to 53; 99 clears the selection, which then reads as 53 again.
    box.SelectHatchStyle(99);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.GetHatchStyle(), 53);
}

TEST(GPHatchStyleBox, EverySwatchIsTheSheetsHatchInsideAWhiteRing)
{
    TGPHatchStyleBox box;
    box.SetForeColorAlpha(255, clNavy);
    box.SetBackColorAlpha(255, clYellow);
    const ARGB fore = MakeARGB(255, clNavy);
    const ARGB back = MakeARGB(255, clYellow);
    for (int style = 0; style < 54; ++style) {
        const QImage item = ListItem(box, style);
        const QImage sheet = SheetSwatch(style, fore, back);
        EXPECT_EQ(item.pixel(0, 0), Rgb(clWindow)) << style;  // the unselected item's brush
        EXPECT_EQ(item.pixel(1, 9), Rgb(clWindow)) << style;
        // The ring is one pixel wide around the swatch: column 2 on the left, 57 on the right and
        // row 16 below.
        EXPECT_EQ(item.pixel(2, 9), qRgb(255, 255, 255)) << style;  // the white ring
        EXPECT_EQ(item.pixel(30, 16), qRgb(255, 255, 255)) << style;
        EXPECT_EQ(item.pixel(57, 9), qRgb(255, 255, 255)) << style;
        EXPECT_EQ(item.copy(3, 3, 54, 13), sheet.copy(3, 3, 54, 13)) << style;
    }
    // The selected item sits on the selection colour.
    EXPECT_EQ(ListItem(box, 4, true).pixel(0, 0), Rgb(clHighlight));
    // Solid is the fore colour alone.
    EXPECT_EQ(ListItem(box, 53).pixel(30, 9), qRgb(0, 0, 128));
    // Horizontal lines (style 0) show both colours in one column.
    bool sawFore = false;
    // Horizontal lines alternate down a column, so both colours must turn up somewhere between the
    // top and bottom of the swatch.
    bool sawBack = false;
    const QImage horizontal = ListItem(box, 0);
    for (int y = 3; y < 16; ++y) {
        sawFore |= horizontal.pixel(20, y) == qRgb(0, 0, 128);
        sawBack |= horizontal.pixel(20, y) == qRgb(255, 255, 0);
    }
    EXPECT_TRUE(sawFore && sawBack);
}

TEST(GPHatchStyleBox, HalfTransparentRedLinesOverTheBackColour)
{
    TGPHatchStyleBox box;
    box.SetForeColorAlpha(128, clRed);
    const QImage solid = ListItem(box, 53);  // red at 128 over the white ring's white
    const QRgb p = solid.pixel(30, 9);
    // Red is 255 in both the line colour and the white beneath, so mixing leaves it there. Green
    // and blue become 255 * (1 - 128 / 255) = 127, with 1 allowed for rounding.
    EXPECT_EQ(qRed(p), 255);
    EXPECT_NEAR(qGreen(p), 127, 1);
    EXPECT_NEAR(qBlue(p), 127, 1);
    const QImage cross = ListItem(box, 4);  // large grid: lines and white between
    bool sawLine = false;
    for (int x = 3; x < 57; ++x) {
        const QRgb c = cross.pixel(x, 9);
        // The range from 110 to 140 encloses the mixed value 127 and shuts out both pure red and
        // white.
        sawLine |= qRed(c) == 255 && qGreen(c) < 140 && qGreen(c) > 110;
        EXPECT_TRUE(c == qRgb(255, 255, 255) || qRed(c) == 255) << x;
    }
    EXPECT_TRUE(sawLine);
}

TEST(GPHatchStyleBox, DisabledWithShowEnabledDrawsGreyOnWhite)
{
    TGPHatchStyleBox box;
    box.SetForeColorAlpha(255, clRed);
    box.SetBackColorAlpha(255, clBlue);
    box.setEnabled(false);
    // Grey replaces the red that was set; the blue back colour likewise gives way to white in the
    // hatch below.
    EXPECT_EQ(ListItem(box, 53).pixel(30, 9), Rgb(clGrayText));
    const QImage hatch = ListItem(box, 0);
    for (int y = 3; y < 16; ++y) {
        const QRgb c = hatch.pixel(20, y);
        EXPECT_TRUE(c == Rgb(clGrayText) || c == qRgb(255, 255, 255)) << y;
    }
    // Without this option the disabled box draws its own colours again.
    box.SetShowEnabled(false);
    EXPECT_EQ(ListItem(box, 53).pixel(30, 9), qRgb(255, 0, 0));
}
