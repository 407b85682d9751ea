#include "lib/gui/Regions.h"

#include <QPolygon>

#include <algorithm>

namespace {

// Releases the regions still alive when the module ends.
struct TRegionList {
    std::vector<TRegion*> Items;
    ~TRegionList() { FreeRegions(); }
};

TRegionList& RegionList()
{
    static TRegionList list;
    return list;
}

}  // namespace

TRegion::TRegion(std::span<const TPoint> points, int fillMode)
{
    if (points.size() >= 3 && (fillMode == kAlternateFill || fillMode == kWindingFill)) {
        QPolygon polygon;
        for (const TPoint& p : points) {
            polygon.append(QPoint(p.X, p.Y));
        }
        FRegion = QRegion(polygon, fillMode == kWindingFill ? Qt::WindingFill : Qt::OddEvenFill);
        FValid = true;
    }
    RegionList().Items.push_back(this);
}

TRegion::~TRegion()
{
    // A region released with the module is no longer listed, and the list
    // may be gone by now.
    if (FListed) {
        std::erase(RegionList().Items, this);
    }
}

bool TRegion::ContainsPoint(int x, int y) const
{
    return FValid && FRegion.contains(QPoint(x, y));
}

const std::vector<TRegion*>& gRegions()
{
    return RegionList().Items;
}

void FreeRegions()
{
    for (TRegion* region : RegionList().Items) {
        region->FRegion = QRegion();
        region->FValid = false;
        region->FListed = false;
    }
    RegionList().Items.clear();
}
