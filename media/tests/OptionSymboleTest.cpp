/*
 * Checks that after a reset of the media context the standard option symbols are distinct small
 * pictures, and that LoadOptionSymbols overwrites a symbol changed since.
 */
#include "media/MediaContext.h"
#include "media/OptionSymbole.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(OptionSymbole, StandardSymbolsAreSmallSixteenColourPictures)
{
    ResetMediaContext();
    TOptionSymbole& s = MediaContext().ZflSymbole;
    const TBitmap* standard[] = {&s.gSymBreitbild, &s.gSymSW,       &s.gSymTeilwSW,  &s.gSymZweikanal,
                                 &s.gSymStereo,    &s.gSymSurround, &s.gSymLongPlay, &s.gSymWerbung};
    // Holds the pixel bytes of whole pictures, so two equal symbols would collapse into one entry
    // and the size would fall below 8.
    std::set<QByteArray> pictures;
    for (const TBitmap* symbol : standard) {
        ASSERT_EQ(symbol->Width(), 20);
        ASSERT_EQ(symbol->Height(), 20);
        EXPECT_EQ(symbol->PixelFormat(), pf4bit);
        EXPECT_TRUE(symbol->Transparent());
        EXPECT_EQ(symbol->TransparentColor(), clFuchsia);
        // Each shows something on its background, and each something else.
        int drawn = 0;
        QByteArray pixels;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const TColor color = symbol->PixelColor(x, y);
                drawn += color != clFuchsia ? 1 : 0;
                pixels.append(reinterpret_cast<const char*>(&color), sizeof color);
            }
        }
        // Of the 20 x 20 = 400 pixels more than 40 must be drawn, and at least one must stay
        // background.
        EXPECT_GT(drawn, 40);
        EXPECT_LT(drawn, 400);
        pictures.insert(pixels);
    }
    EXPECT_EQ(pictures.size(), 8u);
    EXPECT_TRUE(s.gSymBildOpt[1].Empty());
    EXPECT_TRUE(s.gSymTonOpt[7].Empty());
    EXPECT_TRUE(s.gSymExtraOpt[4].Empty());
}

TEST(OptionSymbole, LoadingAgainBringsBackReplacedPictures)
{
    ResetMediaContext();
    TOptionSymbole& s = MediaContext().ZflSymbole;
    const QImage original = s.gSymSW.ToQImage();
    // Size and a pixel are both changed, so loading has to restore the 20 x 20 picture as a whole.
    s.gSymSW.SetSize(32, 32);
    s.gSymSW.SetPixelColor(1, 1, clRed);
    LoadOptionSymbols(s);
    EXPECT_EQ(s.gSymSW.ToQImage(), original);
}

}  // namespace
