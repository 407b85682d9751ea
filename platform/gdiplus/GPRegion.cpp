/*
 * Carries out region operations on a single area value, FArea. Shapes are first turned into an
 * area and then merged into FArea by Combine, while moves and transforms replace FArea with a
 * mapped copy. The queries read FArea and ignore the graphics they are given. Edits and both
 * GetBounds calls record a status; the yes-or-no queries leave the last one untouched.
 */
#include "platform/gdiplus/GPRegion.h"

#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPMatrix.h"
#include "platform/gdiplus/GPRectConversion.h"

#include <cmath>

TGPRegion::TGPRegion(const TGPRectF& rect) : FArea(rect.ToQRectF()) {}

TGPRegion::TGPRegion(const TGPRect& rect) : FArea(rect.ToQRectF()) {}

TGPRegion::TGPRegion(const TGPGraphicsPath& path) : FArea(path.ToQPainterPath()) {}

Status TGPRegion::Combine(const TGPArea& other, CombineMode mode)
{
    FArea.Combine(other, mode);
    return SetStatus(Ok);
}

Status TGPRegion::MakeInfinite()
{
    // A default-made area is the infinite one, the same state a region has after default
    // construction.
    FArea = TGPArea();
    return SetStatus(Ok);
}

Status TGPRegion::MakeEmpty()
{
    FArea = TGPArea::Empty();
    return SetStatus(Ok);
}

Status TGPRegion::Intersect(const TGPGraphicsPath& path)
{
    return Combine(TGPArea(path.ToQPainterPath()), CombineModeIntersect);
}

Status TGPRegion::Union(const TGPGraphicsPath& path)
{
    return Combine(TGPArea(path.ToQPainterPath()), CombineModeUnion);
}

Status TGPRegion::Exclude(const TGPGraphicsPath& path)
{
    return Combine(TGPArea(path.ToQPainterPath()), CombineModeExclude);
}

Status TGPRegion::Translate(float dx, float dy)
{
    FArea = FArea.Mapped(QTransform::fromTranslate(dx, dy));
    return SetStatus(Ok);
}

Status TGPRegion::Transform(const TGPMatrix& matrix)
{
    // The matrix is applied to the area as it stands now, so shapes combined in later are not
    // transformed by it.
    FArea = FArea.Mapped(matrix.ToQTransform());
    return SetStatus(Ok);
}

Status TGPRegion::GetBounds(TGPRectF* rect, const TGPGraphics&) const
{
    if (rect == nullptr) {
        // A null target is reported as a status and nothing is written.
        return SetStatus(InvalidParameter);
    }
    *rect = TGPRectF::FromQRectF(FArea.Bounds());
    return SetStatus(Ok);
}

Status TGPRegion::GetBounds(TGPRect* rect, const TGPGraphics&) const
{
    if (rect == nullptr) {
        return SetStatus(InvalidParameter);
    }
    // Rounds outwards so that the integer rectangle covers the whole area: x 0.2 with width 3.3
    // spans 0.2 to 3.5 and becomes x 0 with width 4.
    const QRect r = FArea.Bounds().toAlignedRect();
    *rect = TGPRect{r.x(), r.y(), r.width(), r.height()};
    return SetStatus(Ok);
}

bool TGPRegion::IsEmpty(const TGPGraphics&) const
{
    return FArea.IsEmpty();
}

bool TGPRegion::IsInfinite(const TGPGraphics&) const
{
    return FArea.IsInfinite();
}

bool TGPRegion::IsVisible(float x, float y) const
{
    return FArea.Contains(QPointF(x, y));
}

bool TGPRegion::Equals(const TGPRegion& region, const TGPGraphics&) const
{
    return FArea == region.FArea;
}

TRect RegionBoundsRect(const TGPGraphics& graphics, const TGPRegion& region)
{
    TGPRect bounds;
    // The result needs no check, because the only failure is a null pointer. The call still
    // overwrites the region's last status with Ok, even though the region is const.
    region.GetBounds(&bounds, graphics);
    return GPRectToRect(bounds);
}
