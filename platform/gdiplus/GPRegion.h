/*
 * Declares a region whose whole geometry is one area. The rectangle, path and region overloads
 * differ only in how they make the second operand; all of them end in the private Combine, which
 * changes the region in place and reports Ok. The order of calls matters, since each operation
 * works on the result of the one before. Copies are independent values, and they take the last
 * recorded status with them.
 */
#pragma once

// A GDI+ region: an area in world coordinates, infinite when made without
// a shape, combined with rectangles, paths and other regions.

#include "platform/gdiplus/GPArea.h"
#include "platform/gdiplus/GPStatus.h"
#include "platform/rtl/Types.h"

#include <memory>

class TGPGraphics;
class TGPGraphicsPath;
class TGPMatrix;

class TGPRegion : public TGPStatus {
public:
    // Starts out infinite, so intersecting narrows it to the shape, whereas a union leaves it
    // infinite. Call MakeEmpty first when a region is to be built up from unions.
    TGPRegion() = default;
    explicit TGPRegion(const TGPRectF& rect);
    explicit TGPRegion(const TGPRect& rect);
    explicit TGPRegion(const TGPGraphicsPath& path);
    explicit TGPRegion(const TGPArea& area) : FArea(area) {}
    std::unique_ptr<TGPRegion> Clone() const { return std::make_unique<TGPRegion>(*this); }

    Status MakeInfinite();
    Status MakeEmpty();
    // The rectangle is taken as it is; one with a negative size should go through MakeNormalRectF
    // first if its flipped form is meant.
    Status Intersect(const TGPRectF& rect) { return Combine(TGPArea(rect.ToQRectF()), CombineModeIntersect); }
    Status Intersect(const TGPGraphicsPath& path);
    Status Intersect(const TGPRegion& region) { return Combine(region.FArea, CombineModeIntersect); }
    Status Union(const TGPRectF& rect) { return Combine(TGPArea(rect.ToQRectF()), CombineModeUnion); }
    Status Union(const TGPGraphicsPath& path);
    Status Union(const TGPRegion& region) { return Combine(region.FArea, CombineModeUnion); }
    Status Xor(const TGPRectF& rect) { return Combine(TGPArea(rect.ToQRectF()), CombineModeXor); }
    Status Xor(const TGPRegion& region) { return Combine(region.FArea, CombineModeXor); }
    Status Exclude(const TGPRectF& rect) { return Combine(TGPArea(rect.ToQRectF()), CombineModeExclude); }
    Status Exclude(const TGPGraphicsPath& path);
    Status Exclude(const TGPRegion& region) { return Combine(region.FArea, CombineModeExclude); }
    // The mirror image of Exclude in GDI+ terms: Exclude keeps this region without the argument,
    // Complement keeps the argument without this region. With this spanning 0 to 10 and the
    // argument 5 to 15, Exclude leaves 0 to 5 and Complement 10 to 15.
    Status Complement(const TGPRegion& region) { return Combine(region.FArea, CombineModeComplement); }
    Status Translate(float dx, float dy);
    Status Transform(const TGPMatrix& matrix);

    // Bounds in world units; the graphics is asked for nothing more.
    Status GetBounds(TGPRectF* rect, const TGPGraphics& graphics) const;
    // Rounded outwards to whole units, so it can be larger than the float bounds but does not cut
    // into them.
    Status GetBounds(TGPRect* rect, const TGPGraphics& graphics) const;
    bool IsEmpty(const TGPGraphics& graphics) const;
    bool IsInfinite(const TGPGraphics& graphics) const;
    bool IsVisible(float x, float y) const;
    bool Equals(const TGPRegion& region, const TGPGraphics& graphics) const;

    // A reference to the live area: it shows later edits and must not outlive the region.
    const TGPArea& Area() const { return FArea; }

private:
    // Merges the other area into FArea. The operand order matters for Exclude and Complement,
    // where FArea is the left side.
    Status Combine(const TGPArea& other, CombineMode mode);

    TGPArea FArea;
};

// The region's integer bounds on that graphics, as corners.
TRect RegionBoundsRect(const TGPGraphics& graphics, const TGPRegion& region);
