/*
 * Draws rows of two-colour gradient bands in two ways: BandFillDC paints strips of solid colour on
 * a canvas through BandGradientDC, while the four directional functions pass their direction to
 * GradientBands, which draws on a bitmap with GDI+ brushes. Both ways take their colour pairs from
 * NextBandColors and their band size from AdjustedBandWidth. The caller's colorIndex is the state
 * that links one band, and one call, to the next.
 */
#include "lib/gui/ColorBands.h"

#include "lib/gui/Basics.h"
#include "lib/gui/BlendPreview.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPLinearGradientBrush.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Canvas.h"

#include <algorithm>
#include <utility>

namespace {

// Settles two things: the axis, which makes width or height the extent, and whether placement and
// gradient are mirrored.
enum class TBandDirection { LeftToRight, TopToBottom, RightToLeft, BottomToTop };

// The two colours of the next band; ColorIndex moves on to the second.
std::pair<TColor, TColor> NextBandColors(const std::vector<TColor>& colors, int& colorIndex)
{
    // Colors must not be empty, since count is a divisor below; the callers return early in that
    // case. With three colours and index 2 the pair is entries 2 and 0, and the index ends at 0.
    // Neighbouring bands thus share a colour.
    const int count = static_cast<int>(colors.size());
    // An index left from a longer colour array starts again at the first.
    if (colorIndex < 0 || colorIndex >= count)
        colorIndex = 0;
    const TColor first = colors[colorIndex];
    colorIndex = (colorIndex + 1) % count;
    return {first, colors[colorIndex]};
}

// The band width asked for, unless BandCount bands of it miss the extent.
double AdjustedBandWidth(double extent, double bandWidth, int bandCount)
{
    // The comparison is exact. Three bands of 30 in 100 miss it and get 33.33 each; either way the
    // result is the pitch, apart from rounding. BandCount must not be 0.
    return bandCount * bandWidth == extent ? bandWidth : extent / bandCount;
}

void FillBand(TGPGraphics& graphics, const TGPRectF& band, TColor first, TColor second,
              TBandDirection direction)
{
    const bool reversed =
        direction == TBandDirection::RightToLeft || direction == TBandDirection::BottomToTop;
    const bool across = direction == TBandDirection::LeftToRight || direction == TBandDirection::RightToLeft;
    // The two gradient modes run rightwards and downwards, so the opposite directions are made by
    // swapping the end colours. The brush spans exactly the band, so the gradient runs through
    // once.
    const ARGB start = ColorToARGB(reversed ? second : first);
    const ARGB end = ColorToARGB(reversed ? first : second);
    const TGPLinearGradientBrush brush(band, start, end,
                                       across ? LinearGradientModeHorizontal : LinearGradientModeVertical);
    graphics.FillRectangle(brush, band);
}

void DrawBands(TGPGraphics& graphics, const TGPRectF& rect, const std::vector<TColor>& colors,
               float bandWidth, int bandCount, int& colorIndex, TBandDirection direction)
{
    if (bandCount <= 0 || colors.empty())
        return;
    const bool across = direction == TBandDirection::LeftToRight || direction == TBandDirection::RightToLeft;
    const bool reversed =
        direction == TBandDirection::RightToLeft || direction == TBandDirection::BottomToTop;
    const float extent = across ? rect.Width : rect.Height;
    const float pitch = extent / bandCount;
    // One unit more than the pitch makes neighbouring bands overlap, so rounding leaves no gap
    // between them. The limit keeps a single band within the extent.
    const float size =
        std::min(static_cast<float>(AdjustedBandWidth(extent, bandWidth, bandCount)) + 1, extent);
    for (int d = 0; d < bandCount; ++d) {
        const auto [first, second] = NextBandColors(colors, colorIndex);
        // The colours follow d even when mirrored: three bands of pitch 30 from the right have
        // offsets 60, 30, 0, and the first pair lands at the far right.
        const float offset = (reversed ? bandCount - 1 - d : d) * pitch;
        const TGPRectF band = across ? TGPRectF{rect.X + offset, rect.Y, size, rect.Height}
                                     : TGPRectF{rect.X, rect.Y + offset, rect.Width, size};
        FillBand(graphics, band, first, second, direction);
    }
}

void GradientBands(TGPBitmap& bitmap, const TGPRectF& rect, const std::vector<TColor>& colors,
                   float bandWidth, int bandCount, int& colorIndex, TBandDirection direction)
{
    TGPGraphics graphics(bitmap);
    if (direction == TBandDirection::LeftToRight || direction == TBandDirection::TopToBottom)
        graphics.SetPageUnit(UnitPixel);
    DrawBands(graphics, rect, colors, bandWidth, bandCount, colorIndex, direction);
}

}  // namespace

void BandFillDC(TCanvas& dc, const TRect& rect, const std::vector<TColor>& colors, double bandWidth,
                int bandCount, int& colorIndex)
{
    // Returns before the division by bandCount and leaves colorIndex as it was.
    if (bandCount <= 0 || colors.empty())
        return;
    const int extent = RectWidth(rect);
    const double pitch = static_cast<double>(extent) / bandCount;
    const int width = static_cast<int>(Round(AdjustedBandWidth(extent, bandWidth, bandCount))) + 1;
    for (int d = 0; d < bandCount; ++d) {
        const auto [first, second] = NextBandColors(colors, colorIndex);
        // Computed from d each time, so rounding errors don't add up. For an extent of 100 from 0
        // and three bands, the left edges are 0, 33, 67 and the width is 34; the last band would
        // end at 101 and is cut to 100.
        const int left = static_cast<int>(Round(rect.Left + d * pitch));
        BandGradientDC(dc, TRect{left, rect.Top, std::min(left + width, rect.Right), rect.Bottom}, first,
                       second);
    }
}

void BandGradientDC(TCanvas& dc, const TRect& band, TColor first, TColor second)
{
    const int width = RectWidth(band);
    // At least 3, because BuildBlendStepsRGB counts fewer as 3 and the strip width has to match
    // its colours. A band 50 wide gets 50 steps, one 300 wide gets 128 of about 2.34 pixels.
    const int steps = width < 128 ? std::max(width, 3) : 128;
    const std::vector<TColor> colors = BuildBlendStepsRGB(first, second, steps);
    const double strip = static_cast<double>(width) / steps;
    // The extra pixel closes gaps from rounding; the next strip paints over the surplus.
    const int stripWidth = static_cast<int>(Round(strip)) + 1;
    // A copy taken before style and colour change, so that the caller's brush can be put back at
    // the end.
    const TBrush brush = dc.Brush();
    dc.Brush().Style = TBrushStyle::bsSolid;
    for (int i = 0; i <= steps; ++i) {
        const int x = static_cast<int>(Round(band.Left + i * strip));
        dc.Brush().Color = colors[i];
        dc.FillRect(TRect{x, band.Top, std::min(x + stripWidth, band.Right), band.Bottom});
    }
    dc.Brush() = brush;
}

void GradientBandsLeftToRight(TGPBitmap& bitmap, const TGPRectF& rect, const std::vector<TColor>& colors,
                              float bandWidth, int bandCount, int& colorIndex)
{
    GradientBands(bitmap, rect, colors, bandWidth, bandCount, colorIndex, TBandDirection::LeftToRight);
}

// The extent is the height here, so bandWidth is measured downwards.
void GradientBandsTopToBottom(TGPBitmap& bitmap, const TGPRectF& rect, const std::vector<TColor>& colors,
                              float bandWidth, int bandCount, int& colorIndex)
{
    GradientBands(bitmap, rect, colors, bandWidth, bandCount, colorIndex, TBandDirection::TopToBottom);
}

// With colours A, B, C and three bands from index 0, the picture reads A, C, B, A from left to
// right.
void GradientBandsRightToLeft(TGPBitmap& bitmap, const TGPRectF& rect, const std::vector<TColor>& colors,
                              float bandWidth, int bandCount, int& colorIndex)
{
    GradientBands(bitmap, rect, colors, bandWidth, bandCount, colorIndex, TBandDirection::RightToLeft);
}

// The first band sits at the bottom edge, with its first colour lowest.
void GradientBandsBottomToTop(TGPBitmap& bitmap, const TGPRectF& rect, const std::vector<TColor>& colors,
                              float bandWidth, int bandCount, int& colorIndex)
{
    GradientBands(bitmap, rect, colors, bandWidth, bandCount, colorIndex, TBandDirection::BottomToTop);
}
