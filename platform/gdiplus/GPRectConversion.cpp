/*
 * Plain arithmetic that converts between corner rectangles and position-with-size rectangles, and
 * moves or resizes float ones. Only the two MakeNormal functions turn a negative size round;
 * elsewhere a reversed TRect, or an inset larger than half the size, simply gives a negative width
 * or height. No state is kept between calls.
 */
#include "platform/gdiplus/GPRectConversion.h"

#include "platform/rtl/SysUtils.h"

#include <cstdlib>

TGPRectF MakeNormalRectF(float x, float y, float width, float height)
{
    // The covered span stays the same: x 10 with width -4 becomes x 6 with width 4.
    return TGPRectF{width < 0 ? x + width : x, height < 0 ? y + height : y, std::abs(width),
                    std::abs(height)};
}

TGPRect MakeNormalRect(int x, int y, int width, int height)
{
    return TGPRect{width < 0 ? x + width : x, height < 0 ? y + height : y, std::abs(width), std::abs(height)};
}

TGPRectF RectToGPRectF(const TRect& r)
{
    return TGPRectF{static_cast<float>(r.Left), static_cast<float>(r.Top),
                    static_cast<float>(r.Right - r.Left), static_cast<float>(r.Bottom - r.Top)};
}

TRect RectToBoundsRect(const TRect& r)
{
    // The result is still a TRect, but Right and Bottom now hold width and height: (10, 20, 50,
    // 60) becomes (10, 20, 40, 40). Converting it a second time would subtract the position again.
    return TRect{r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
}

TRect GPRectToRect(const TGPRect& g)
{
    return TRect{g.X, g.Y, g.X + g.Width, g.Y + g.Height};
}

TRect GPRectFToRect(const TGPRectF& f)
{
    // Position and size are rounded apart, so the right edge may differ from the rounded sum: X
    // 0.6 and Width 0.6 give 1 + 1 = 2, although 1.2 rounds to 1.
    const int x = static_cast<int>(Round(f.X));
    const int y = static_cast<int>(Round(f.Y));
    const int w = static_cast<int>(Round(f.Width));
    const int h = static_cast<int>(Round(f.Height));
    return TRect{x, y, x + w, y + h};
}

float GPRectFBottom(const TGPRectF& f)
{
    return f.Y + f.Height;
}

TGPRectF InsetRectF(const TGPRectF& src, int dx, int dy)
{
    return TGPRectF{src.X + dx, src.Y + dy, src.Width - 2 * dx, src.Height - 2 * dy};
}

void GrowRectF(TGPRectF& r, int dx, int dy)
{
    r = TGPRectF{r.X - dx, r.Y - dy, r.Width + 2 * dx, r.Height + 2 * dy};
}

TGPRectF InflateRectF(TGPRectF& r, float dx, float dy)
{
    r = TGPRectF{r.X - dx, r.Y - dy, r.Width + 2 * dx, r.Height + 2 * dy};
    return r;
}

void SetPointF(TGPPointF& p, float x, float y)
{
    p = TGPPointF{x, y};
}

void OffsetRectF(TGPRectF& r, float dx, float dy)
{
    r.X += dx;
    r.Y += dy;
}
