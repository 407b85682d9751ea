/*
 * Checks how cursor indexes resolve to Qt cursors. After RegisterProgramCursors the program's own
 * indexes give 32 x 32 bitmaps with fixed hot spots, while standard indexes give Qt's built-in
 * shapes. SetScreenCursor replaces one slot, which ScreenCursor returns from then on; an index
 * without a slot falls back to the arrow.
 */
#include "lib/gui/ScreenCursors.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// A pixel counts when its alpha is above 128, so transparent ground and faint smoothed edges are
// left out.
int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

TEST(ScreenCursorsTest, ProgramCursorsAreDrawnWithTheirHotSpots)
{
    RegisterProgramCursors();
    const struct {
        int Index;
        QPoint HotSpot;
    } cursors[] = {
        {crHand, {16, 16}},   {crMove, {16, 16}},   {crRotate, {16, 16}},  {crAddObj, {7, 7}},
        {crCenter, {16, 16}}, {crZoomIn, {12, 12}}, {crZoomOut, {12, 12}}, {crEditCross, {16, 16}},
    };
    for (const auto& c : cursors) {
        const QCursor cursor = ScreenCursor(c.Index);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << c.Index;
        EXPECT_EQ(cursor.hotSpot(), c.HotSpot) << c.Index;
        const QImage picture = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(picture.size(), QSize(32, 32)) << c.Index;
        // The two bounds, 40 and 512 of 1024 pixels, catch a picture that came out empty and one
        // whose ground was filled.
        EXPECT_GT(opaquePixels(picture), 40) << c.Index;
        EXPECT_LT(opaquePixels(picture), 32 * 32 / 2) << c.Index;
    }
    // The move and the centre cross have ink right at their hot spot.
    for (int index : {crMove, crCenter}) {
        const QImage picture = ScreenCursor(index).pixmap().toImage();
        EXPECT_GT(qAlpha(picture.pixel(16, 16)), 128) << index;
    }
}

TEST(ScreenCursorsTest, StandardIndexesAndReplacedSlots)
{
    EXPECT_EQ(ScreenCursor(crDefault).shape(), Qt::ArrowCursor);
    EXPECT_EQ(ScreenCursor(crHourGlass).shape(), Qt::WaitCursor);
    EXPECT_EQ(ScreenCursor(crSizeNWSE).shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(ScreenCursor(crHandPoint).shape(), Qt::PointingHandCursor);
    // This has to come before slot 4711 is set further down, or it would find the cross.
    EXPECT_EQ(ScreenCursor(4711).shape(), Qt::ArrowCursor);

    EXPECT_EQ(LoadCursorResource(QStringLiteral("CR_GIBTSNICHT")).shape(), Qt::ArrowCursor);
    SetScreenCursor(crRotate, LoadCursorResource(QStringLiteral("CR_ROTATE")));
    EXPECT_EQ(ScreenCursor(crRotate).shape(), Qt::BitmapCursor);
    SetScreenCursor(4711, QCursor(Qt::CrossCursor));
    EXPECT_EQ(ScreenCursor(4711).shape(), Qt::CrossCursor);
}
