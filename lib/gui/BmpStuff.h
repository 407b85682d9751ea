#pragma once

// The pixel operations of pictures: colour corrections, the effects the
// picture dialog offers by name, two operations for 32-bit bitmaps and a
// bitmap copy. Every operation changes the bitmap in place, row by row.
//
// The corrections and effects work on 24-bit bitmaps (blue, green, red).
// Those that say "converts" make the bitmap 24-bit first; the others leave
// a bitmap of another format as it is.

#include "platform/vcl/Graphics.h"

#include <memory>

class TBitmap;

// 0 below 0, 255 above 255.
inline int ClampByte(int value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

// --- Colour corrections ---
void BitmapGrayscale(TBitmap& bitmap);
void BitmapColorBalance(TBitmap& bitmap, int red, int green, int blue);
// Amount/256 of the distance to white (positive) or black (negative).
void BitmapBrightness(TBitmap& bitmap, int amount);
void BitmapContrast(TBitmap& bitmap, int amount);
// Amount 0 or above; 256 leaves the picture unchanged.
void BitmapSaturation(TBitmap& bitmap, int amount);

// --- Effects ---
// "Monochrome Alterung (Sepia)" / "Farbige Alterung (Sepia)"; converts.
void BitmapSepia(TBitmap& bitmap, int amount, bool monochrome);
// "Relief".
void BitmapRelief(TBitmap& bitmap);
// "Verwackelt".
void BitmapShake(TBitmap& bitmap, int distance);
// "Gausssche Unschärfe": BitmapShake by 3, Count + 1 times.
void BitmapGaussBlur(TBitmap& bitmap, int count);
// "Graues Rauschen".
void BitmapGrayNoise(TBitmap& bitmap, int amount);
// "Farbiges Rauschen".
void BitmapColorNoise(TBitmap& bitmap, int amount);
// "Mosaik".
void BitmapMosaic(TBitmap& bitmap, int size);
// "Verschmiert"; converts.
void BitmapSmear(TBitmap& bitmap, int amount);
// "Dreiecks-Kräuselung".
void BitmapTriangleRipple(TBitmap& bitmap, int amount);
// "Sägezahn-Kräuselung"; converts.
void BitmapSawtoothRipple(TBitmap& bitmap, int amount);
// "Zufällige Kräuselung"; converts.
void BitmapRandomRipple(TBitmap& bitmap, int amount);
// "Farbverfälschung", Step 1..256; converts.
void BitmapPosterize(TBitmap& bitmap, int step);
// "Solarisation"; converts.
void BitmapSolarize(TBitmap& bitmap, int threshold);

// --- Other operations ---
// Pixels within Tolerance of Color in each channel become exactly Color.
void BitmapSnapToColor(TBitmap& bitmap, TColor color, int tolerance);
// 32-bit bitmaps only: every fourth byte := 255.
void BitmapSetOpaque(TBitmap& bitmap);
// 32-bit bitmaps only: pixels whose fourth byte is still 255 become pure
// green (alpha kept).
void BitmapKeyUntouched(TBitmap& bitmap);
// A new bitmap with the source's pixel format, size, pixels and palette.
std::unique_ptr<TBitmap> CopyBitmap(const TBitmap& source);
