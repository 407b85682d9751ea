#pragma once

// An area of the plane as regions and clips hold it: everything, an
// axis-parallel rectangle, or what a path encloses. Rectangles stay
// rectangles where they can, so the common clips cost nothing to combine.

#include "platform/gdiplus/GdiPlusTypes.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <optional>

class TGPArea {
public:
    // Everything.
    TGPArea() = default;
    explicit TGPArea(const QRectF& rect);
    explicit TGPArea(const QPainterPath& path);
    static TGPArea Empty() { return TGPArea(QRectF()); }

    bool IsInfinite() const { return FInfinite; }
    bool IsEmpty() const;
    // The rectangle, when the area is one.
    std::optional<QRectF> Rect() const;
    // The outline; the bounds of the plane for everything.
    QPainterPath Path() const;
    QRectF Bounds() const;
    bool Contains(const QPointF& point) const;

    void Combine(const TGPArea& other, CombineMode mode);
    TGPArea Mapped(const QTransform& transform) const;

    friend bool operator==(const TGPArea& a, const TGPArea& b);

    // GDI+'s bounds of the infinite region.
    static QRectF InfiniteBounds() { return QRectF(-4194304, -4194304, 8388608, 8388608); }

private:
    bool FInfinite = true;
    std::optional<QRectF> FRect;
    QPainterPath FPath;
};
