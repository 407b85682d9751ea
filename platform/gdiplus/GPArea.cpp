#include "platform/gdiplus/GPArea.h"

TGPArea::TGPArea(const QRectF& rect) : FInfinite(false), FRect(rect.normalized()) {}

TGPArea::TGPArea(const QPainterPath& path) : FInfinite(false), FPath(path) {}

bool TGPArea::IsEmpty() const
{
    if (FInfinite) {
        return false;
    }
    if (FRect) {
        return FRect->isEmpty();
    }
    return FPath.isEmpty() || FPath.boundingRect().isEmpty();
}

std::optional<QRectF> TGPArea::Rect() const
{
    return FInfinite ? std::nullopt : FRect;
}

QPainterPath TGPArea::Path() const
{
    if (FInfinite || FRect) {
        QPainterPath path;
        path.addRect(FInfinite ? InfiniteBounds() : *FRect);
        return path;
    }
    return FPath;
}

QRectF TGPArea::Bounds() const
{
    if (FInfinite) {
        return InfiniteBounds();
    }
    if (IsEmpty()) {
        return QRectF();
    }
    return FRect ? *FRect : FPath.boundingRect();
}

bool TGPArea::Contains(const QPointF& point) const
{
    if (FInfinite) {
        return true;
    }
    if (FRect) {
        return point.x() >= FRect->left() && point.x() < FRect->right() && point.y() >= FRect->top() &&
               point.y() < FRect->bottom();
    }
    return FPath.contains(point);
}

void TGPArea::Combine(const TGPArea& other, CombineMode mode)
{
    switch (mode) {
        case CombineModeReplace:
            *this = other;
            return;
        case CombineModeIntersect:
            if (other.FInfinite) {
                return;
            }
            if (FInfinite) {
                *this = other;
            } else if (FRect && other.FRect) {
                FRect = *FRect & *other.FRect;
            } else {
                *this = TGPArea(Path().intersected(other.Path()));
            }
            return;
        case CombineModeUnion:
            if (FInfinite || other.FInfinite) {
                *this = TGPArea();
            } else if (IsEmpty()) {
                *this = other;
            } else if (!other.IsEmpty()) {
                *this = TGPArea(Path().united(other.Path()));
            }
            return;
        case CombineModeXor:
            *this = TGPArea(Path().united(other.Path()).subtracted(Path().intersected(other.Path())));
            return;
        case CombineModeExclude:
            if (other.FInfinite) {
                *this = Empty();
            } else if (!other.IsEmpty() && !IsEmpty()) {
                *this = TGPArea(Path().subtracted(other.Path()));
            }
            return;
        case CombineModeComplement: {
            TGPArea result = other;
            result.Combine(*this, CombineModeExclude);
            *this = result;
            return;
        }
    }
}

TGPArea TGPArea::Mapped(const QTransform& transform) const
{
    if (FInfinite) {
        return *this;
    }
    if (FRect && transform.type() <= QTransform::TxScale) {
        return TGPArea(transform.mapRect(*FRect));
    }
    return TGPArea(transform.map(Path()));
}

bool operator==(const TGPArea& a, const TGPArea& b)
{
    if (a.FInfinite || b.FInfinite) {
        return a.FInfinite == b.FInfinite;
    }
    if (a.IsEmpty() || b.IsEmpty()) {
        return a.IsEmpty() == b.IsEmpty();
    }
    if (a.FRect && b.FRect) {
        return *a.FRect == *b.FRect;
    }
    return a.Path().subtracted(b.Path()).isEmpty() && b.Path().subtracted(a.Path()).isEmpty();
}
