#include "lib/gui/Regions.h"

#include <QPolygon>

#include <algorithm>

namespace {

// Frees the regions still alive when the module ends.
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
    std::vector<TRegion*>& items = RegionList().Items;
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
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
    std::vector<TRegion*>& items = RegionList().Items;
    while (!items.empty()) {
        delete items.front();
    }
}
