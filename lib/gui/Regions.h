#pragma once

// TRegion: a polygon region for hit tests (the outline of a turned field).
// Whoever makes a region owns it. Every live region is also listed in
// gRegions, so that the regions still alive when the program ends give up
// their polygons with the module; their owners still free them.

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
    friend void FreeRegions();

    QRegion FRegion;
    bool FValid = false;
    bool FListed = true;
};

// A missing region contains nothing.
inline bool ContainsPoint(const TRegion* region, int x, int y)
{
    return region != nullptr && region->ContainsPoint(x, y);
}

// The live regions, oldest first.
const std::vector<TRegion*>& gRegions();
// Releases the polygon of every region still listed and empties the list
// (the module does this at its end); a released region contains no point.
void FreeRegions();
