#pragma once

// TRegion: a polygon region for hit tests (the outline of a turned field).
// Every live region is listed in gRegions, so regions still alive when the
// program ends are freed with the module.

#include "platform/rtl/Types.h"

#include <QRegion>

#include <span>
#include <vector>

// Fill modes of polygon regions.
inline constexpr int kAlternateFill = 1;
inline constexpr int kWindingFill = 2;

class TRegion {
public:
    // FillMode ALTERNATE 1 or WINDING 2. Fewer than three points, or
    // another fill mode, give no region: it contains no point.
    TRegion(std::span<const TPoint> points, int fillMode);
    ~TRegion();
    TRegion(const TRegion&) = delete;
    TRegion& operator=(const TRegion&) = delete;

    bool ContainsPoint(int x, int y) const;

private:
    QRegion FRegion;
    bool FValid = false;
};

// A missing region contains nothing.
inline bool ContainsPoint(const TRegion* region, int x, int y)
{
    return region != nullptr && region->ContainsPoint(x, y);
}

// The live regions, oldest first.
const std::vector<TRegion*>& gRegions();
// Frees every region still listed (the module does this at its end).
void FreeRegions();
