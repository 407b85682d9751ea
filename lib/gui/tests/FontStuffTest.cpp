/*
 * Checks how a TFont becomes a LOGFONT and how a rotated font is selected into a canvas and taken
 * out again. SelectRotatedFont returns the previous font handle, which the caller keeps and hands
 * to RestoreCanvasFont. Angles are in tenths of a degree, so 450 means 45 degrees. A null font is
 * accepted throughout and leads to an empty result or no change.
 */
#include "lib/gui/FontStuff.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(FontStuff, LogFontOfAFont)
{
    TFont font;
    font.SetName("Default");
    font.SetHeight(-13);
    font.SetStyle(fsBold | fsUnderline);
    font.SetPitch(TFontPitch::fpVariable);
    LOGFONT lf;
    FontToLogFont(&font, lf);
    // The placeholder name Default is replaced by a real face name; other names, such as Arial
    // below, pass unchanged.
    EXPECT_EQ(lf.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(lf.lfPitchAndFamily, VARIABLE_PITCH);
    font.SetName("Arial");
    font.SetStyle(fsItalic);
    font.SetPitch(TFontPitch::fpFixed);
    FontToLogFont(&font, lf);
    EXPECT_EQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH);
    // Nothing happens for a nil font.
    FontToLogFont(nullptr, lf);
    EXPECT_EQ(lf.lfFaceName, "Arial");
    EXPECT_FALSE(CreateRotatedFont(nullptr, 900));
    EXPECT_EQ(CreateRotatedFont(&font, 900)->lfEscapement, 900);
}

TEST(FontStuff, SelectsARotatedFontAndRestoresTheCanvasFont)
{
    QImage image(10, 10, QImage::Format_RGB32);
    TCanvas canvas(&image);
    canvas.Font().SetName("Liberation Sans");
    canvas.Font().SetColor(clBlack);
    TFont font;
    font.SetName("Liberation Serif");
    font.SetColor(clRed);

    const HGDIOBJ previous = SelectRotatedFont(canvas, &font, 450);
    // Without a previous handle there would be nothing to restore, so the test ends here.
    ASSERT_TRUE(previous);
    EXPECT_EQ(canvas.Font().Orientation(), 450);
    EXPECT_EQ(canvas.Font().Name(), "Liberation Serif");
    EXPECT_EQ(canvas.Font().Color(), clRed);
    RestoreCanvasFont(canvas, previous);
    EXPECT_EQ(canvas.Font().Name(), "Liberation Sans");
    EXPECT_EQ(canvas.Font().Orientation(), 0);
    // The colour comes back together with the font, although it is no part of a LOGFONT.
    EXPECT_EQ(canvas.Font().Color(), clBlack);

    // A mapping mirrored in both axes turns the text by half a turn.
    canvas.SetMapMode(MM_ANISOTROPIC);
    canvas.SetViewportExt(-1, -1);
    SelectRotatedFont(canvas, &font, 450);
    // 450 plus the half turn of 1800.
    EXPECT_EQ(canvas.Font().Orientation(), 2250);
    EXPECT_FALSE(SelectRotatedFont(canvas, nullptr, 0));
}

}  // namespace
