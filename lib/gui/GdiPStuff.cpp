/*
 * Moves colour and alpha bytes between bitmaps and draws bitmaps, paths and line samples through
 * short-lived GDI+ graphics. The two routines that combine a pair of GDI+ bitmaps hold both locks
 * through TLockedPair, and every locked row is reached through BitmapDataRow. When a lock fails,
 * the pixel routines return without having changed anything.
 */
#include "lib/gui/GdiPStuff.h"

#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPImageAttributes.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Both bitmaps locked as 32-bit ARGB over the area they share.
class TLockedPair {
public:
    // The locks are taken one after the other, and a failure of the second gives back the first,
    // so FLocked is true only while both are held. Sizes of 100x50 and 80x60 lock an area of 80x50
    // in each.
    TLockedPair(TGPBitmap& source, unsigned sourceMode, TGPBitmap& target) : FSource(source), FTarget(target)
    {
        const int w = std::min(source.GetWidth(), target.GetWidth());
        const int h = std::min(source.GetHeight(), target.GetHeight());
        const TGPRect area{0, 0, w, h};
        FLocked =
            w > 0 && h > 0 && source.LockBits(&area, sourceMode, PixelFormat32bppARGB, &FSourceData) == Ok;
        if (FLocked && target.LockBits(&area, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB,
                                       &FTargetData) != Ok) {
            source.UnlockBits(&FSourceData);
            FLocked = false;
        }
    }
    ~TLockedPair()
    {
        // A failed constructor has already undone its own lock, so only a complete pair is
        // unlocked here.
        if (FLocked) {
            FTarget.UnlockBits(&FTargetData);
            FSource.UnlockBits(&FSourceData);
        }
    }
    TLockedPair(const TLockedPair&) = delete;
    TLockedPair& operator=(const TLockedPair&) = delete;

    bool Locked() const { return FLocked; }
    // Width and Height come from the target's lock data and mean something only once Locked has
    // returned true.
    int Width() const { return static_cast<int>(FTargetData.Width); }
    int Height() const { return static_cast<int>(FTargetData.Height); }
    const quint8* SourceRow(int y) const { return BitmapDataRow(FSourceData, y); }
    quint8* TargetRow(int y) const { return BitmapDataRow(FTargetData, y); }

private:
    TGPBitmap& FSource;
    TGPBitmap& FTarget;
    TGPBitmapData FSourceData;
    TGPBitmapData FTargetData;
    bool FLocked = false;
};

// Byte offsets in a 32-bit ARGB pixel.
constexpr int kBlue = 0;
// The bytes lie as blue, green, red, alpha, so the half-open span from kBlue to kAlpha is exactly
// the three colours.
constexpr int kRed = 2;
constexpr int kAlpha = 3;

}  // namespace

quint8* BitmapDataRow(const TGPBitmapData& data, int row)
{
    auto* scan0 = static_cast<quint8*>(data.Scan0);
    if (data.Stride < 0) {
        return scan0 + static_cast<qint64>(static_cast<int>(data.Height) - row - 1) * std::abs(data.Stride);
    }
    // Widening the row before multiplying keeps the offset from overflowing an int on large
    // bitmaps.
    return scan0 + static_cast<qint64>(row) * data.Stride;
}

void DrawBitmapGP(TGPGraphics& graphics, const TBitmap& bitmap, const TGPRectF& dest)
{
    const std::unique_ptr<TGPBitmap> picture = TGPBitmap::CreateFromBitmap(bitmap);
    if (picture->GetLastStatus() != Ok || bitmap.Empty()) {
        return;
    }
    if (bitmap.Transparent()) {
        TGPImageAttributes attributes;
        const ARGB key = ColorToARGB(bitmap.TransparentColor());
        // The key serves as both the lower and the upper bound, so the keyed range is one colour
        // wide and near shades are still drawn.
        attributes.SetColorKey(key, key);
        // The overload that takes attributes also wants a source rectangle, so the whole bitmap is
        // named in pixels.
        graphics.DrawImage(*picture, dest, 0, 0, static_cast<float>(bitmap.Width()),
                           static_cast<float>(bitmap.Height()), UnitPixel, &attributes);
    } else {
        graphics.DrawImage(*picture, dest);
    }
}

void MaskToAlpha(TGPBitmap& mask, TGPBitmap& target)
{
    const TLockedPair pair(mask, ImageLockModeRead, target);
    if (!pair.Locked()) {
        return;
    }
    for (int y = 0; y < pair.Height(); ++y) {
        const quint8* source = pair.SourceRow(y);
        quint8* dest = pair.TargetRow(y);
        for (int x = 0; x < pair.Width(); ++x) {
            // One channel is enough for a grey mask, where red, green and blue are equal: a grey
            // of 128 gives alpha 128. The target's colour bytes stay as they are.
            dest[4 * x + kAlpha] = source[4 * x + kRed];
        }
    }
}

void TransparentToAlpha(const TBitmap& bitmap, TGPBitmap& target)
{
    // The loop below steps through ScanLine four bytes at a time, which would run past the row in
    // a narrower format.
    if (bitmap.PixelFormat() != pf32bit) {
        return;
    }
    const int w = std::min(bitmap.Width(), target.GetWidth());
    const int h = std::min(bitmap.Height(), target.GetHeight());
    const TGPRect area{0, 0, w, h};
    TGPBitmapData data;
    // The size tests come first so that an empty area is never passed to LockBits.
    if (w <= 0 || h <= 0 ||
        target.LockBits(&area, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data) != Ok) {
        return;
    }
    for (int y = 0; y < h; ++y) {
        const quint8* source = bitmap.ScanLine(y);
        quint8* dest = BitmapDataRow(data, y);
        for (int x = 0; x < w; ++x) {
            // Only the exact value 255 counts. A fourth byte of 254 or 0 leaves the target's alpha
            // alone; nothing is inverted or blended.
            if (source[4 * x + 3] == 255) {
                dest[4 * x + kAlpha] = 0;
            }
        }
    }
    target.UnlockBits(&data);
}

void CopyColorWhereOpaque(TGPBitmap& source, TGPBitmap& target)
{
    const TLockedPair pair(source, ImageLockModeRead, target);
    if (!pair.Locked()) {
        return;
    }
    for (int y = 0; y < pair.Height(); ++y) {
        const quint8* from = pair.SourceRow(y);
        quint8* to = pair.TargetRow(y);
        for (int x = 0; x < pair.Width(); ++x) {
            // Any alpha above 0 takes the full source colour, so a pixel with alpha 1 is copied
            // just like one with 255.
            if (to[4 * x + kAlpha] != 0) {
                // The end pointer is exclusive and stops at the alpha byte: for x = 2, bytes 8 to
                // 10 are copied and byte 11 is kept.
                std::copy(from + 4 * x + kBlue, from + 4 * x + kAlpha, to + 4 * x + kBlue);
            }
        }
    }
}

void DrawPathOnBitmap(TGPBitmap& bitmap, const TGPPen& pen, const TGPGraphicsPath& path)
{
    TGPGraphics graphics(bitmap);
    // With pixels as the page unit, the path's coordinates and the pen's width both count in
    // bitmap pixels.
    graphics.SetPageUnit(UnitPixel);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    graphics.DrawPath(pen, path);
}

void DrawLineStyleSample(TCanvas& canvas, DashStyle dashStyle, const TRect& r, bool enabled)
{
    // The background is filled through the canvas before the GDI+ line is drawn, or it would cover
    // the sample.
    canvas.FillRect(r);
    TGPGraphics graphics(canvas);
    graphics.SetPageUnit(UnitPixel);
    TGPPen pen(enabled ? 0xFF000000 : 0xFF808080, 3);
    pen.SetDashStyle(dashStyle);
    // For a rectangle from 0,0 to 60,16 the inner one runs from 2,2 to 58,14, and the line is
    // drawn at y = 8 from x = 2 to 58.
    const TRect inner{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
    const int y = (inner.Top + inner.Bottom) / 2;
    graphics.DrawLine(pen, static_cast<float>(inner.Left), static_cast<float>(y),
                      static_cast<float>(inner.Right), static_cast<float>(y));
}
