#pragma once

// Small geometric routines that several field kinds and their dialogs
// share: fitting a rectangle to an aspect ratio, the quarter of an angle,
// object extents in screen pixels, and the segment shapes of line patterns.

#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"

#include <QRegion>

#include <vector>

class TCanvas;
class TGPGraphics;
class TGPGraphicsPath;
class TGPPen;

// Source's aspect ratio fitted into Bounds and centred; Bounds when Source
// is empty or the sizes give no ratio.
TRect FitAspectRect(const TRect& bounds, const TRect& source);

// The quarter of an angle in whole degrees: 1 for 45 < A <= 135; 2 for
// 135 < A <= 225 or -180 <= A < -135; 3 for 225 < A <= 315 or -135 <= A < -45;
// 0 otherwise.
int GetAngleQuarter(int a);

// A size in 0.01 mm in screen pixels (the screen's pixels per inch).
TSize HmmToScreenPixels(const TSize& size);

// The path filled with a solid brush of Color, then outlined with Pen when given.
void FillPathWithPen(TGPGraphics& graphics, const TGPGraphicsPath& path, ARGB color, const TGPPen* pen);

// The segment shapes of line patterns.
enum class TSegmentShape {
    Diamond,
    HexagonFlat,     // flat top
    HexagonPointed,  // pointed top
    SlantRight,
    SlantLeft,
    SlantDown,
    SlantUp,
};

// The closed polygon of a shape in the rectangle.
std::vector<TPoint> SegmentPolygon(TSegmentShape shape, const TRect& r);
// The polygon added to a GDI+ path as a closed figure.
void AddSegmentShape(TGPGraphicsPath& path, TSegmentShape shape, const TRect& r);

// Regions for the GDI preview of line patterns, in the canvas's device
// pixels: the rectangle normalised (taken as it is), the ellipse and the
// polygon shapes with their points mapped from logical to device units.
QRegion RectRegion(const TRect& r);
QRegion EllipseRegion(const TCanvas& canvas, const TRect& r);
QRegion SegmentRegion(const TCanvas& canvas, TSegmentShape shape, const TRect& r);
