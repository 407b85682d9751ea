#pragma once

// A hatch: one of the 53 patterns of 8 x 8 cells, in a fore colour on a
// back colour. One cell is 1/96 inch of the drawn page, on screen (at the
// page's own size) and on paper alike, so a printed hatch looks like the one
// on the screen. The cells are upright on the device whatever the world
// transform and are counted from the page's origin, so neighbouring fills
// continue one another.

#include "platform/gdiplus/GPBrush.h"

#include <QImage>

#include <array>
#include <cstdint>

enum HatchStyle {
    HatchStyleHorizontal = 0,
    HatchStyleVertical = 1,
    HatchStyleForwardDiagonal = 2,
    HatchStyleBackwardDiagonal = 3,
    HatchStyleCross = 4,
    HatchStyleDiagonalCross = 5,
    HatchStyle05Percent = 6,
    HatchStyle10Percent = 7,
    HatchStyle20Percent = 8,
    HatchStyle25Percent = 9,
    HatchStyle30Percent = 10,
    HatchStyle40Percent = 11,
    HatchStyle50Percent = 12,
    HatchStyle60Percent = 13,
    HatchStyle70Percent = 14,
    HatchStyle75Percent = 15,
    HatchStyle80Percent = 16,
    HatchStyle90Percent = 17,
    HatchStyleLightDownwardDiagonal = 18,
    HatchStyleLightUpwardDiagonal = 19,
    HatchStyleDarkDownwardDiagonal = 20,
    HatchStyleDarkUpwardDiagonal = 21,
    HatchStyleWideDownwardDiagonal = 22,
    HatchStyleWideUpwardDiagonal = 23,
    HatchStyleLightVertical = 24,
    HatchStyleLightHorizontal = 25,
    HatchStyleNarrowVertical = 26,
    HatchStyleNarrowHorizontal = 27,
    HatchStyleDarkVertical = 28,
    HatchStyleDarkHorizontal = 29,
    HatchStyleDashedDownwardDiagonal = 30,
    HatchStyleDashedUpwardDiagonal = 31,
    HatchStyleDashedHorizontal = 32,
    HatchStyleDashedVertical = 33,
    HatchStyleSmallConfetti = 34,
    HatchStyleLargeConfetti = 35,
    HatchStyleZigZag = 36,
    HatchStyleWave = 37,
    HatchStyleDiagonalBrick = 38,
    HatchStyleHorizontalBrick = 39,
    HatchStyleWeave = 40,
    HatchStylePlaid = 41,
    HatchStyleDivot = 42,
    HatchStyleDottedGrid = 43,
    HatchStyleDottedDiamond = 44,
    HatchStyleShingle = 45,
    HatchStyleTrellis = 46,
    HatchStyleSphere = 47,
    HatchStyleSmallGrid = 48,
    HatchStyleSmallCheckerBoard = 49,
    HatchStyleLargeCheckerBoard = 50,
    HatchStyleOutlinedDiamond = 51,
    HatchStyleSolidDiamond = 52,
    HatchStyleTotal = 53
};

// The rows of a style's cell, top first; bit 7 of a row is its left cell.
// A set bit is drawn in the fore colour.
using THatchPattern = std::array<std::uint8_t, 8>;
const THatchPattern& HatchPattern(HatchStyle style);

// One inch of the page holds this many cells: a cell is 1/96 inch.
inline constexpr double kHatchCellsPerInch = 96.0;

class TGPHatchBrush : public TGPBrush {
public:
    // A style outside 0..52 gives a brush that paints nothing (status
    // InvalidParameter).
    TGPHatchBrush(HatchStyle style, ARGB foreColor, ARGB backColor = 0xFF000000);

    std::unique_ptr<TGPBrush> Clone() const override;
    HatchStyle GetHatchStyle() const { return FStyle; }
    Status GetForegroundColor(ARGB* color) const;
    Status GetBackgroundColor(ARGB* color) const;

    void Fill(const TGPFillTarget& target, const QPainterPath& shape) const override;
    std::optional<QBrush> ToQBrush(const TGPFillTarget& target) const override;

private:
    // The cells as a brush in device pixels.
    QBrush DeviceBrush(const TGPFillTarget& target) const;
    QImage CellImage(int pixelsX, int pixelsY) const;
    // Fills a device rectangle on a raster: the pixels it covers wholly
    // from the cells in bands, its edges through the painter. False when
    // Shape is no such rectangle.
    bool FillRectFromCells(const TGPFillTarget& target, const QPainterPath& deviceShape,
                           const QBrush& deviceBrush) const;

    HatchStyle FStyle;
    ARGB FFore;
    ARGB FBack;
    bool FValid = true;
};
