#pragma once

// An area of the plane as regions and clips hold it: everything, or the
// intersection of parts, each an axis-parallel rectangle or what a path
// encloses. Intersecting and excluding only add parts (an excluded shape
// becomes its complement), so clips are combined without working out path
// intersections; a painter intersects the parts itself when it clips. The
// exact outline is worked out only when it is asked for.

#include "platform/gdiplus/GdiPlusTypes.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <optional>
#include <vector>

class TGPArea {
public:
    struct TPart {
        std::optional<QRectF> Rect;
        QPainterPath Path;
    };

    // Everything.
    TGPArea() = default;
    explicit TGPArea(const QRectF& rect);
    explicit TGPArea(const QPainterPath& path);
    static TGPArea Empty() { return TGPArea(QRectF()); }

    bool IsInfinite() const { return FParts.empty(); }
    bool IsEmpty() const;
    // The rectangle, when the area is one.
    std::optional<QRectF> Rect() const;
    // The parts whose intersection the area is (none for everything).
    const std::vector<TPart>& Parts() const { return FParts; }
    // The exact outline; the bounds of the plane for everything.
    QPainterPath Path() const;
    QRectF Bounds() const;
    // A rectangle the area lies in, without working out the outline (the
    // parts' bounds intersected).
    QRectF RoughBounds() const;
    bool Contains(const QPointF& point) const;

    void Combine(const TGPArea& other, CombineMode mode);
    TGPArea Mapped(const QTransform& transform) const;

    friend bool operator==(const TGPArea& a, const TGPArea& b);

    // GDI+'s bounds of the infinite region.
    static QRectF InfiniteBounds() { return QRectF(-4194304, -4194304, 8388608, 8388608); }

private:
    void Intersect(const TGPArea& other);
    // Everything but this area.
    TGPArea Complement() const;
    void SetExact(const QPainterPath& path);

    std::vector<TPart> FParts;
    mutable std::optional<QPainterPath> FExact;
};
