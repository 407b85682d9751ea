/*
 * Checks colour conversion from TColor, whose low byte is red, to ARGB, and rectangle conversion
 * between corners and origin with size. Most checks are separate calls on literals. The rectangle
 * r is the exception: it is changed step by step, so its lines depend on their order.
 */
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/vcl/SystemColors.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorConversion, ColorToARGB)
{
    EXPECT_EQ(ColorToARGB(clTransparent), 0x00000000u);
    EXPECT_EQ(ColorToARGB(clWhite), 0xFFFFFFFFu);
    EXPECT_EQ(ColorToARGB(clRed), 0xFFFF0000u);
    EXPECT_EQ(ColorToARGB(0x00123456), 0xFF563412u);
    const TColor face = ColorToRGB(clBtnFace);
    EXPECT_EQ(ColorToARGB(clBtnFace), MakeColor(255, GetRValue(face), GetGValue(face), GetBValue(face)));
}

#ifdef QT_NO_DEBUG
TEST(ColorConversion, NoColorIsWhiteAndSaysSo)
{
    static int warnings = 0;
    // The handler captures nothing, so its counter is static; a repeated run in one process would
    // otherwise start from the old count.
    warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString&) { warnings += type == QtWarningMsg; });
    EXPECT_EQ(ColorToARGB(clNone), 0xFFFFFFFFu);
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(IsNoColor(clNone));
    EXPECT_FALSE(IsNoColor(clTransparent));
}
#endif

TEST(ColorConversion, MakeAndBrightenARGB)
{
    EXPECT_EQ(MakeARGB(128, clTransparent), 0x80FFFFFFu);
    EXPECT_EQ(MakeARGB(255, 0x00123456), 0xFF563412u);
    // System colours are taken by their low bytes.
    EXPECT_EQ(MakeARGB(10, clBtnFace), 0x0A0F0000u);
    // FA + 0A would be 104 and is held at FF, 0A becomes 14 and 10 becomes 1A; the alpha 80 comes
    // out as FF.
    EXPECT_EQ(BrightenARGB(0x80FA0A10, 10), 0xFFFF141Au);
    EXPECT_EQ(BrightenARGB(0xFF030303, -5), 0xFF000000u);
}

TEST(RectConversion, Table)
{
    EXPECT_EQ(MakeNormalRectF(10, 20, -4, 6), (TGPRectF{6, 20, 4, 6}));
    EXPECT_EQ(MakeNormalRect(10, 20, 4, -6), (TGPRect{10, 14, 4, 6}));
    // Origin and size are rounded separately, halves to even: the height 3.5 gives 4 and the
    // bottom 2 + 4 = 6, where rounding the edge 5.0 would give 5.
    EXPECT_EQ(GPRectFToRect(TGPRectF{0.5f, 1.5f, 2.5f, 3.5f}), (TRect{0, 2, 2, 6}));
    EXPECT_EQ(RectToGPRectF(TRect{10, 10, 30, 40}), (TGPRectF{10, 10, 20, 30}));
    EXPECT_EQ(RectToBoundsRect(TRect{10, 10, 30, 40}), (TRect{10, 10, 20, 30}));
    EXPECT_EQ(GPRectToRect(TGPRect{10, 10, 20, 30}), (TRect{10, 10, 30, 40}));
    EXPECT_FLOAT_EQ(GPRectFBottom(TGPRectF{1, 2, 3, 4}), 6.0f);
    EXPECT_EQ(InsetRectF(TGPRectF{0, 0, 10, 10}, 1, 2), (TGPRectF{1, 2, 8, 6}));
    TGPRectF r{5, 5, 10, 10};
    GrowRectF(r, 1, 1);
    EXPECT_EQ(r, (TGPRectF{4, 4, 12, 12}));
    EXPECT_EQ(InflateRectF(r, 0.5f, 1), (TGPRectF{3.5f, 3, 13, 14}));
    OffsetRectF(r, 1, -1);
    EXPECT_EQ(r, (TGPRectF{4.5f, 2, 13, 14}));
    TGPPointF p;
    SetPointF(p, 3, 4);
    EXPECT_EQ(p, (TGPPointF{3, 4}));
}

}  // namespace
