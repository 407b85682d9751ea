/*
 * Changes pictures in place, either through 256-entry tables, where a channel's new value depends
 * on its old one alone, or in a pass over the pixels. ApplyTables, ForEachPixel and RippleCopy
 * hold the format check for the effects built on them; effects with their own loops test the
 * format themselves. No effect keeps a second buffer, so one that reads other pixels may meet
 * values its own pass has already changed, and the direction of the loops is part of the result.
 */
#include "lib/gui/BmpStuff.h"

#include "platform/rtl/Random.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Bitmap.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using TTable = std::array<quint8, 256>;

// An empty bitmap counts as not 24-bit, so callers that test this never ask it for a row.
bool Is24Bit(const TBitmap& bitmap)
{
    return !bitmap.Empty() && bitmap.PixelFormat() == pf24bit;
}

bool Is32Bit(const TBitmap& bitmap)
{
    return !bitmap.Empty() && bitmap.PixelFormat() == pf32bit;
}

void ConvertTo24Bit(TBitmap& bitmap)
{
    if (bitmap.PixelFormat() != pf24bit) {
        bitmap.SetPixelFormat(pf24bit);
    }
}

// Every byte of every pixel replaced by its channel's table entry.
void ApplyTables(TBitmap& bitmap, const TTable& blue, const TTable& green, const TTable& red)
{
    if (!Is24Bit(bitmap)) {
        return;
    }
    for (int y = 0; y < bitmap.Height(); ++y) {
        quint8* p = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x, p += 3) {
            p[0] = blue[p[0]];
            p[1] = green[p[1]];
            p[2] = red[p[2]];
        }
    }
}

// Calls f once for each value 0 to 255. The result is clamped here, so f may leave the byte range:
// with + 20, 250 gives 270 and is stored as 255.
template <typename F>
TTable MakeTable(F f)
{
    TTable table{};
    for (int v = 0; v < 256; ++v) {
        table[v] = static_cast<quint8>(ClampByte(f(v)));
    }
    return table;
}

// Calls F(pixel bytes) for every pixel of a 24-bit bitmap.
template <typename F>
void ForEachPixel(TBitmap& bitmap, F f)
{
    if (!Is24Bit(bitmap)) {
        return;
    }
    for (int y = 0; y < bitmap.Height(); ++y) {
        quint8* p = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x, p += 3) {
            f(p);
        }
    }
}

// The pixels of a 24-bit bitmap, addressed by column and row.
class TPixels24 {
public:
    explicit TPixels24(TBitmap& bitmap) : FBitmap(bitmap) {}
    // Checks no bounds and assumes three bytes a pixel: test Is24Bit first and keep x and y inside
    // the bitmap.
    quint8* At(int x, int y) { return FBitmap.ScanLine(y) + 3 * x; }

private:
    TBitmap& FBitmap;
};

// The ripple copy: rows from the bottom up, each pixel copied down by the
// offset the sequence gives it.
template <typename TNextOffset>
void RippleCopy(TBitmap& bitmap, int n, TNextOffset next)
{
    if (!Is24Bit(bitmap)) {
        return;
    }
    TPixels24 pixels(bitmap);
    // Offsets must not exceed n: with height 10 and n 3 the loop starts at row 6, whose farthest
    // target is row 9, the last. Going upwards, each write lands in a row that has already served
    // as source, so every copy takes an original pixel. From the top down, copied pixels would be
    // copied again.
    for (int r = bitmap.Height() - n - 1; r >= 0; --r) {
        int offset = 0;
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (offset > 0) {
                std::memcpy(pixels.At(x, r + offset), pixels.At(x, r), 3);
            }
            offset = next(offset);
        }
    }
}

}  // namespace

// --- Colour corrections --------------------------------------------------------

void BitmapGrayscale(TBitmap& bitmap)
{
    ForEachPixel(bitmap, [](quint8* p) {
        // The weights add up to 256, so the shift divides by their sum: white stays 255 and a grey
        // pixel keeps its value.
        const auto grey = static_cast<quint8>((77 * p[2] + 151 * p[1] + 28 * p[0]) >> 8);
        p[0] = p[1] = p[2] = grey;
    });
}

void BitmapColorBalance(TBitmap& bitmap, int red, int green, int blue)
{
    // The tables go in as blue, green, red, the byte order of a pixel, not in the order of the
    // parameters.
    ApplyTables(bitmap, MakeTable([blue](int v) { return v + blue; }),
                MakeTable([green](int v) { return v + green; }), MakeTable([red](int v) { return v + red; }));
}

void BitmapBrightness(TBitmap& bitmap, int amount)
{
    // With amount 128, 100 becomes 100 + (155 * 128 >> 8) = 177; with -128 it becomes 100 - 50 =
    // 50. At 256 everything is white, at -256 black.
    const TTable table = MakeTable([amount](int v) {
        return amount < 0 ? v - ((v * std::abs(amount)) >> 8) : v + (((255 - v) * amount) >> 8);
    });
    ApplyTables(bitmap, table, table, table);
}

void BitmapContrast(TBitmap& bitmap, int amount)
{
    // Moves values away from the middle in proportion to their distance from 128: with amount 128,
    // 200 becomes 236 and 50 becomes 11. A negative amount pulls them towards the middle.
    const TTable table = MakeTable([amount](int v) {
        const int shift = (std::abs(128 - v) * amount) / 256;
        return v < 127 ? v - shift : v + shift;
    });
    ApplyTables(bitmap, table, table, table);
}

void BitmapSaturation(TBitmap& bitmap, int amount)
{
    std::array<int, 256> scaled{};
    for (int v = 0; v < 256; ++v) {
        scaled[v] = (amount * v) >> 8;
    }
    // Scales each channel's distance from the pixel's mean. With amount 128, the channels 30, 60,
    // 90 have mean 60 and become 45, 60, 75; amount 0 leaves just the mean. The mean is taken
    // first because the loop overwrites the channels.
    ForEachPixel(bitmap, [&scaled](quint8* p) {
        const int m = (p[0] + p[1] + p[2]) / 3;
        for (int c = 0; c < 3; ++c) {
            p[c] = static_cast<quint8>(ClampByte(scaled[p[c]] + m - scaled[m]));
        }
    });
}

// --- Effects -------------------------------------------------------------------

void BitmapSepia(TBitmap& bitmap, int amount, bool monochrome)
{
    // A failed conversion ends here too, and the caller isn't told.
    try {
        ConvertTo24Bit(bitmap);
        ForEachPixel(bitmap, [amount, monochrome](quint8* p) {
            int green = p[1];
            int red = p[2];
            if (monochrome) {
                const auto grey = static_cast<int>(Round(0.3 * p[2] + 0.59 * p[1] + 0.11 * p[0]));
                p[0] = static_cast<quint8>(grey);
                green = red = grey;
            }
            // Green gains amount and red twice that, while blue gains nothing, which gives the
            // brown tint: grey 100 with amount 20 becomes blue 100, green 120, red 140.
            p[1] = static_cast<quint8>(std::min(green + amount, 255));
            p[2] = static_cast<quint8>(std::min(red + 2 * amount, 255));
        });
    } catch (const std::exception&) {
        // The picture simply keeps what was done.
    }
}

void BitmapRelief(TBitmap& bitmap)
{
    if (!Is24Bit(bitmap)) {
        return;
    }
    TPixels24 pixels(bitmap);
    // Compares each pixel with the one three columns right and one row down, which this pass
    // hasn't changed yet. Equal values give 127, so flat areas turn mid-grey and edges stand out.
    // The loop limits keep that partner inside the bitmap, so the last row and the last three
    // columns stay as they are.
    for (int y = 0; y + 1 < bitmap.Height(); ++y) {
        for (int x = 0; x + 3 < bitmap.Width(); ++x) {
            quint8* p = pixels.At(x, y);
            const quint8* w = pixels.At(x + 3, y + 1);
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<quint8>((p[c] + 255 - w[c]) >> 1);
            }
        }
    }
}

void BitmapShake(TBitmap& bitmap, int distance)
{
    if (distance == 0 || !Is24Bit(bitmap)) {
        return;
    }
    TPixels24 pixels(bitmap);
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    for (int y = 0; y < h; ++y) {
        // Where a neighbour would lie outside the bitmap, the pixel's own row or column takes its
        // place, so four samples are averaged at the edges too.
        const int y1 = y - distance < 0 ? y : y - distance;
        const int y2 = y + distance >= h ? y : y + distance;
        for (int x = 0; x < w; ++x) {
            const int x1 = x - distance < 0 ? x : x - distance;
            const int x2 = x + distance >= w ? x : x + distance;
            const quint8* a = pixels.At(x1, y1);
            const quint8* b = pixels.At(x1, y2);
            const quint8* c = pixels.At(x2, y1);
            const quint8* d = pixels.At(x2, y2);
            quint8* p = pixels.At(x, y);
            for (int k = 0; k < 3; ++k) {
                p[k] = static_cast<quint8>((a[k] + b[k] + c[k] + d[k]) >> 2);
            }
        }
    }
}

void BitmapGaussBlur(TBitmap& bitmap, int count)
{
    // Each pass works on the result of the one before, which widens the blur. A count of 0 still
    // makes one pass.
    for (int i = 0; i <= count; ++i) {
        BitmapShake(bitmap, 3);
    }
}

void BitmapGrayNoise(TBitmap& bitmap, int amount)
{
    ForEachPixel(bitmap, [amount](quint8* p) {
        // One random number serves all three channels, so the noise changes brightness rather than
        // hue. Amount 20 gives shifts from -10 to 9.
        const int r = Random(amount) - amount / 2;
        for (int c = 0; c < 3; ++c) {
            p[c] = static_cast<quint8>(ClampByte(p[c] + r));
        }
    });
}

void BitmapColorNoise(TBitmap& bitmap, int amount)
{
    ForEachPixel(bitmap, [amount](quint8* p) {
        for (int c = 0; c < 3; ++c) {
            // Drawn anew for each channel, so the colour itself shifts.
            p[c] = static_cast<quint8>(ClampByte(p[c] + Random(amount) - amount / 2));
        }
    });
}

void BitmapMosaic(TBitmap& bitmap, int size)
{
    if (!Is24Bit(bitmap)) {
        return;
    }
    // A block of at least 1 keeps the remainders below from dividing by zero.
    const int block = std::max(size, 1);
    TPixels24 pixels(bitmap);
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Each pixel takes the colour of its block's top left corner, not an average: with
            // size 8, (13, 10) copies (8, 8). The corner comes first in the loops and is never
            // overwritten, so no copy of the picture is needed.
            const int x0 = x - x % block;
            const int y0 = y - y % block;
            if (x0 != x || y0 != y) {
                std::memcpy(pixels.At(x, y), pixels.At(x0, y0), 3);
            }
        }
    }
}

void BitmapSmear(TBitmap& bitmap, int amount)
{
    ConvertTo24Bit(bitmap);
    if (!Is24Bit(bitmap)) {
        return;
    }
    // The minimum of 5 makes k at least 5 and h at least 2, so neither k - 1 nor g below can be
    // zero.
    const int a = std::max(amount, 5);
    const int k = (a / 2) * 2 + 1;
    const int h = k / 2;
    TPixels24 pixels(bitmap);
    for (int r = 0; r < bitmap.Height(); ++r) {
        // f rises and falls with the row and g does so with another period, which varies the smear
        // from row to row. A 0 becomes k, since f is a divisor below.
        int f = r % (k - 1);
        if (f > h) {
            f = 2 * h - f;
        }
        if (f == 0) {
            f = k;
        }
        const int g = std::abs(h - r % k) + h;
        quint8 held[3];
        std::memcpy(held, pixels.At(0, r), 3);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // A new colour is picked up at these columns and repeated until the next. With amount
            // 5, row 0 has f = 5 and g = 4 and picks up at columns 0, 1, 5, 9, 10; a row with f =
            // 1 stays unchanged.
            if (x % f == 0 || x % g == 1) {
                std::memcpy(held, pixels.At(x, r), 3);
            }
            std::memcpy(pixels.At(x, r), held, 3);
        }
    }
}

void BitmapTriangleRipple(TBitmap& bitmap, int amount)
{
    const int n = std::min(bitmap.Height() / 2, amount);
    int direction = 1;
    // With n = 2 the offsets in a row run 0, 1, 2, 1, 0, 1. The direction carries over between
    // rows, but at offset 0 a downward one turns at once, so each row has the same wave.
    RippleCopy(bitmap, n, [n, &direction](int offset) {
        if (n <= 0) {
            return 0;
        }
        if (offset + direction > n || offset + direction < 0) {
            direction = -direction;
        }
        return offset + direction;
    });
}

void BitmapSawtoothRipple(TBitmap& bitmap, int amount)
{
    ConvertTo24Bit(bitmap);
    const int n = std::min(bitmap.Height() / 2, amount);
    // With n = 3 the offsets run 0, 1, 2, 3, 0, 1; n of 0 or less copies nothing.
    RippleCopy(bitmap, n, [n](int offset) { return n <= 0 || offset >= n ? 0 : offset + 1; });
}

void BitmapRandomRipple(TBitmap& bitmap, int amount)
{
    const int n = std::min(bitmap.Height() / 2, amount);
    ConvertTo24Bit(bitmap);
    Randomize();
    RippleCopy(bitmap, n, [n](int) { return Random(n); });
}

void BitmapPosterize(TBitmap& bitmap, int step)
{
    ConvertTo24Bit(bitmap);
    // Tested before the table is built, as step is a divisor there.
    if (step <= 0) {
        return;
    }
    // Rounds to the nearest multiple of step: with 100, 130 becomes 100, 160 becomes 200, and 255
    // would become 300 and is held at 255.
    const TTable table = MakeTable([step](int v) {
        return std::min(step * static_cast<int>(Round(static_cast<double>(v) / step)), 255);
    });
    ApplyTables(bitmap, table, table, table);
}

void BitmapSolarize(TBitmap& bitmap, int threshold)
{
    ConvertTo24Bit(bitmap);
    ForEachPixel(bitmap, [threshold](quint8* p) {
        // The whole pixel is inverted or kept, by its mean: with threshold 128, the channels 200,
        // 150, 100 have mean 150 and become 55, 105, 155.
        if ((p[0] + p[1] + p[2]) / 3 > threshold) {
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<quint8>(255 - p[c]);
            }
        }
    });
}

// --- Other operations ----------------------------------------------------------

void BitmapSnapToColor(TBitmap& bitmap, TColor color, int tolerance)
{
    // Blue first, to match the bytes of a pixel, so that the target can be copied over it whole.
    const quint8 target[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
    int lo[3];
    int hi[3];
    for (int c = 0; c < 3; ++c) {
        lo[c] = std::max(0, target[c] - tolerance);
        hi[c] = std::min(255, target[c] + tolerance);
    }
    ForEachPixel(bitmap, [&](quint8* p) {
        for (int c = 0; c < 3; ++c) {
            if (p[c] < lo[c] || p[c] > hi[c]) {
                // Leaves just this pixel; one channel out of range is enough to keep it.
                return;
            }
        }
        std::memcpy(p, target, 3);
    });
}

void BitmapSetOpaque(TBitmap& bitmap)
{
    if (!Is32Bit(bitmap)) {
        return;
    }
    for (int y = 0; y < bitmap.Height(); ++y) {
        quint8* p = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            p[4 * x + 3] = 255;
        }
    }
}

void BitmapKeyUntouched(TBitmap& bitmap)
{
    if (!Is32Bit(bitmap)) {
        return;
    }
    for (int y = 0; y < bitmap.Height(); ++y) {
        quint8* p = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x, p += 4) {
            // Marks undrawn pixels only if BitmapSetOpaque ran first and the drawing since then
            // changed the fourth byte of what it touched.
            if (p[3] == 255) {
                p[0] = 0;
                p[1] = 255;
                p[2] = 0;
            }
        }
    }
}

std::unique_ptr<TBitmap> CopyBitmap(const TBitmap& source)
{
    auto copy = std::make_unique<TBitmap>();
    // Format and size come first, as they settle the row layout that the copying below relies on.
    copy->SetPixelFormat(source.PixelFormat());
    copy->SetSize(source.Width(), source.Height());
    if (source.HasPalette()) {
        copy->SetPalette(source.Palette());
    }
    // Whole rows, whatever the pixel format.
    const int bytes = (source.Width() * BitsPerPixel(source.PixelFormat()) + 7) / 8;
    // The byte count is rounded up for formats below 8 bits: 10 pixels of 1 bit take 2 bytes. Rows
    // are fetched one by one, so padding between them doesn't matter.
    for (int y = 0; y < source.Height(); ++y) {
        std::memcpy(copy->ScanLine(y), source.ScanLine(y), static_cast<std::size_t>(bytes));
    }
    copy->SetTransparent(source.Transparent());
    return copy;
}
