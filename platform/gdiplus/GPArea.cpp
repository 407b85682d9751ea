/*
 * Holds an area as a list of parts whose intersection it is, with an empty list for the whole
 * plane. Combine leads to the set operations: intersecting and excluding work on the list, while
 * xor and the union of two ordinary areas work out outlines and leave a single path. Path builds
 * the outline on first demand and keeps it in FExact, so code that changes FParts must reset
 * FExact as well.
 */
#include "platform/gdiplus/GPArea.h"

namespace {

QPainterPath RectPath(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath PartPath(const TGPArea::TPart& part)
{
    return part.Rect ? RectPath(*part.Rect) : part.Path;
}

}  // namespace

TGPArea::TGPArea(const QRectF& rect)
{
    // A rectangle of negative width or height is turned the right way round, because Contains
    // expects left to lie before right.
    FParts.push_back(TPart{rect.normalized(), QPainterPath()});
}

TGPArea::TGPArea(const QPainterPath& path)
{
    FParts.push_back(TPart{std::nullopt, path});
}

void TGPArea::SetExact(const QPainterPath& path)
{
    FParts.assign(1, TPart{std::nullopt, path});
    FExact.reset();
}

std::optional<QRectF> TGPArea::Rect() const
{
    if (FParts.size() == 1 && FParts.front().Rect) {
        return FParts.front().Rect;
    }
    return std::nullopt;
}

QPainterPath TGPArea::Path() const
{
    if (FParts.empty()) {
        return RectPath(InfiniteBounds());
    }
    if (!FExact) {
        QPainterPath exact = PartPath(FParts.front());
        for (std::size_t i = 1; i < FParts.size(); ++i) {
            exact = exact.intersected(PartPath(FParts[i]));
        }
        FExact = exact;
    }
    return *FExact;
}

bool TGPArea::IsEmpty() const
{
    if (FParts.empty()) {
        return false;
    }
    if (const std::optional<QRectF> rect = Rect()) {
        return rect->isEmpty();
    }
    const QPainterPath path = Path();
    // A path without extent in one direction, such as a straight line, encloses nothing and counts
    // as empty.
    return path.isEmpty() || path.boundingRect().isEmpty();
}

QRectF TGPArea::Bounds() const
{
    if (FParts.empty()) {
        return InfiniteBounds();
    }
    if (IsEmpty()) {
        return QRectF();
    }
    if (const std::optional<QRectF> rect = Rect()) {
        return *rect;
    }
    return Path().boundingRect();
}

QRectF TGPArea::RoughBounds() const
{
    QRectF bounds = InfiniteBounds();
    for (const TPart& part : FParts) {
        bounds &= part.Rect ? *part.Rect : part.Path.boundingRect();
    }
    return bounds;
}

bool TGPArea::Contains(const QPointF& point) const
{
    for (const TPart& part : FParts) {
        // Left and top edges belong to the rectangle, right and bottom do not: 0 to 10 holds 0 but
        // not 10, so adjoining rectangles never share a point.
        const bool inside = part.Rect ? point.x() >= part.Rect->left() && point.x() < part.Rect->right() &&
                                            point.y() >= part.Rect->top() && point.y() < part.Rect->bottom()
                                      : part.Path.contains(point);
        if (!inside) {
            return false;
        }
    }
    return true;
}

void TGPArea::Intersect(const TGPArea& other)
{
    if (other.FParts.empty()) {
        return;
    }
    for (const TPart& part : other.FParts) {
        // Only the last part is looked at for merging, which keeps a run of rectangles as one and
        // lets Rect() still answer. Rectangles 0..10 and 5..20 become 5..10; rectangle, path,
        // rectangle stays three parts.
        if (part.Rect && !FParts.empty() && FParts.back().Rect) {
            FParts.back().Rect = *FParts.back().Rect & *part.Rect;
        } else {
            FParts.push_back(part);
        }
    }
    FExact.reset();
}

TGPArea TGPArea::Complement() const
{
    if (FParts.empty()) {
        return Empty();
    }
    // The plane with the area cut out: an outline that does not overlap
    // itself, inside the plane's bounds, under the odd-even rule.
    QPainterPath shape = Path();
    // Winding outlines may cover a spot twice, and the odd-even count would take that spot for
    // uncovered.
    if (shape.fillRule() == Qt::WindingFill) {
        shape = shape.simplified();
    }
    QPainterPath outside = RectPath(InfiniteBounds());
    outside.addPath(shape);
    outside.setFillRule(Qt::OddEvenFill);
    return TGPArea(outside);
}

void TGPArea::Combine(const TGPArea& other, CombineMode mode)
{
    switch (mode) {
        case CombineModeReplace:
            *this = other;
            return;
        case CombineModeIntersect:
            Intersect(other);
            return;
        case CombineModeExclude:
            if (!other.IsEmpty()) {
                Intersect(other.Complement());
            }
            return;
        case CombineModeUnion:
            // Everything is tested for first, since Path() would give it only as a finite
            // rectangle.
            if (FParts.empty() || other.FParts.empty()) {
                *this = TGPArea();
            } else if (IsEmpty()) {
                *this = other;
            } else if (!other.IsEmpty()) {
                SetExact(Path().united(other.Path()));
            }
            return;
        case CombineModeXor:
            SetExact(Path().united(other.Path()).subtracted(Path().intersected(other.Path())));
            return;
        case CombineModeComplement: {
            // Other without this area, worked out on a copy because this area is still needed as
            // the one to exclude.
            TGPArea result = other;
            result.Combine(*this, CombineModeExclude);
            *this = result;
            return;
        }
    }
}

TGPArea TGPArea::Mapped(const QTransform& transform) const
{
    TGPArea result;
    for (const TPart& part : FParts) {
        // Only moving and scaling keep a rectangle axis-parallel; under a rotation mapRect would
        // give the larger bounding rectangle, so the part becomes a path.
        if (part.Rect && transform.type() <= QTransform::TxScale) {
            result.FParts.push_back(TPart{transform.mapRect(*part.Rect), QPainterPath()});
        } else {
            result.FParts.push_back(TPart{std::nullopt, transform.map(PartPath(part))});
        }
    }
    return result;
}

bool operator==(const TGPArea& a, const TGPArea& b)
{
    if (a.IsInfinite() || b.IsInfinite()) {
        return a.IsInfinite() == b.IsInfinite();
    }
    // Empty areas are equal however they are made up, so they are settled before any rectangles
    // are compared.
    if (a.IsEmpty() || b.IsEmpty()) {
        return a.IsEmpty() == b.IsEmpty();
    }
    const std::optional<QRectF> ra = a.Rect();
    const std::optional<QRectF> rb = b.Rect();
    if (ra && rb) {
        return *ra == *rb;
    }
    // Neither area may have anything outside the other; this compares areas built from different
    // parts.
    return a.Path().subtracted(b.Path()).isEmpty() && b.Path().subtracted(a.Path()).isEmpty();
}
