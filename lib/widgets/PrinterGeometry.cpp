/*
 * Turns device pixels into paper sizes and DIN classes, and unit kinds into mapping extents,
 * keeping no state between calls. ComputePaperGeometry hands its converted length to DinClassOf,
 * whereas MatchDinPaper compares both sides with a separate table. The two tables must keep the
 * same row order, since both results are the row index plus 1.
 */
#include "lib/widgets/PrinterGeometry.h"

#include "platform/rtl/SysUtils.h"

#include <cstdlib>

namespace {

struct TDinPaper {
    int Width;
    int Height;
};

// A5 to A0, tenths of a millimetre.
constexpr TDinPaper DinPapers[] = {{1480, 2100}, {2100, 2970}, {2970, 4200},
                                   {4200, 5940}, {5940, 8410}, {8410, 11890}};

// Long sides that count as a DIN class: the nominal length +- 4.9 mm.
struct TDinRange {
    int Low;
    int High;
};
constexpr TDinRange DinRanges[] = {{2051, 2149}, {2921, 3019}, {4151, 4249},
                                   {5891, 5989}, {8361, 8459}, {11841, 11939}};

int TenthsMM(int pixels, int resolution)
{
    // 3508 pixels at 300 per inch give 3508 / 300 * 254 = 2970.1, rounded to 2970, the long side
    // of A4.
    return int(Round(double(pixels) / resolution * 254));
}

void SetPortraitStrips(TPaperGeometry& geometry, const TDeviceInfo& info)
{
    geometry.NonPrintableLeft = info.OffsetX;
    geometry.NonPrintableTop = info.OffsetY;
    geometry.NonPrintableRight = info.PhysicalWidth - info.OffsetX - info.PrintableWidth;
    geometry.NonPrintableBottom = info.PhysicalHeight - info.OffsetY - info.PrintableHeight;
}

// Halves a pair of extents together until both fit in 16 bits.
void FitExtents(int& window, int& viewport)
{
    // Halving both together keeps their ratio, which is the scale: 25400 to 48000 becomes 12700 to
    // 24000.
    while (window > 32767 || viewport > 32767) {
        window /= 2;
        viewport /= 2;
    }
}

}  // namespace

TPaperGeometry ComputePaperGeometry(const TDeviceInfo& info, bool landscape, int rotation)
{
    TPaperGeometry geometry;
    geometry.PaperWidth = TenthsMM(info.PhysicalWidth, info.ResolutionX);
    geometry.PaperHeight = TenthsMM(info.PhysicalHeight, info.ResolutionY);
    SetPortraitStrips(geometry, info);
    if (landscape) {
        // In landscape the width is the long side, which DinClassOf expects.
        geometry.DinClass = DinClassOf(geometry.PaperWidth);
        if (rotation == 270) {
            // At 270 degrees the top and bottom strips trade places, so the offset measures the
            // bottom one.
            geometry.NonPrintableBottom = info.OffsetY;
            geometry.NonPrintableTop = info.PhysicalHeight - info.OffsetY - info.PrintableHeight;
        }
    } else {
        geometry.DinClass = DinClassOf(geometry.PaperHeight);
    }
    return geometry;
}

int DinClassOf(int length)
{
    for (int i = 0; i < int(std::size(DinRanges)); ++i) {
        // A length of 2970 lies in the second range (2921 to 3019) and gives 2, A4.
        if (length >= DinRanges[i].Low && length <= DinRanges[i].High)
            return i + 1;
    }
    return 0;
}

int MatchDinPaper(int width, int height)
{
    for (int i = 0; i < int(std::size(DinPapers)); ++i) {
        if (std::abs(width - DinPapers[i].Width) < 20 && std::abs(height - DinPapers[i].Height) < 20)
            return i + 1;
    }
    return 0;
}

int UnitFactorOf(int units)
{
    switch (units) {
        case puThousandthsInch:
            return 1000;
        case puTenthsMM:
            return 254;
        case puHundredthsMM:
            return 2540;
        default:
            return 1;
    }
}

TMappingExtents MappingExtents(int units, int unitFactor, int resolutionX, int resolutionY)
{
    if (units == puPixels)
        return TMappingExtents{100, 100, 100, 100};
    TMappingExtents extents{unitFactor * 10, unitFactor * 10, resolutionX * 10, resolutionY * 10};
    FitExtents(extents.WindowX, extents.ViewportX);
    FitExtents(extents.WindowY, extents.ViewportY);
    return extents;
}

int FontHeightOfPoints(int size, int unitFactor)
{
    // The negative sign asks for character height instead of cell height. Ten points at factor 254
    // give -2540 / 72, truncated to -35.
    return (-size * unitFactor) / 72;
}
