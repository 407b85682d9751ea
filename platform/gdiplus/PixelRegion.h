#pragma once

// The device pixels an outline covers without smoothing, as GDI+ clips
// them: a pixel belongs to the outline when its centre does, left and top
// edges included. Clips are laid onto the painter as such pixel regions, so
// they stay sharp whatever the smoothing of the fills inside them.

#include <QPainterPath>
#include <QRect>
#include <QRegion>

#include <algorithm>

// The pixel whose centre is the first at or after V: ceil(V - 0.5), held
// within the range of an int.
inline int FirstPixelAt(double v)
{
    const double u = std::clamp(v - 0.5, -1e9, 1e9);
    const int i = static_cast<int>(u);
    return u > i ? i + 1 : i;
}

// The pixels whose centres lie in Rect.
QRect PixelsOf(const QRectF& rect);

// The pixels within Bounds whose centres lie inside Path, by its fill rule.
QRegion PixelRegion(const QPainterPath& path, const QRect& bounds);
