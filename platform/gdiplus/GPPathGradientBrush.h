#pragma once

// A path gradient: from the centre colour at the centre point to the
// surround colour along the boundary of a path, as GDI+ paints it: the
// boundary is flattened into a polygon, and in every triangle of centre
// and boundary edge the colour follows the distance ratio from the centre
// towards that edge. Focus scales keep the centre colour over the inner
// part of the shape (the boundary shrunk towards the centre by that
// factor); blend factors shape the run between. Outside the boundary the
// brush paints nothing.
//
// The colours are worked out per scanline into an image of device pixels,
// band by band, which is then laid into the shape.

#include "platform/gdiplus/GPBrush.h"

#include <QPolygonF>

#include <span>
#include <vector>

class TGPGraphicsPath;

class TGPPathGradientBrush : public TGPBrush {
public:
    explicit TGPPathGradientBrush(const TGPGraphicsPath& path);
    explicit TGPPathGradientBrush(std::span<const TGPPointF> points, WrapMode wrapMode = WrapModeClamp);

    std::unique_ptr<TGPBrush> Clone() const override;

    Status GetCenterColor(ARGB* color) const;
    Status SetCenterColor(ARGB color);
    // One colour for the whole boundary (several colours must all be the
    // same: colours per boundary point are not supported).
    Status SetSurroundColors(std::span<const ARGB> colors);
    Status GetSurroundColor(ARGB* color) const;
    // By default the centroid of the boundary.
    Status SetCenterPoint(const TGPPointF& point);
    Status GetCenterPoint(TGPPointF* point) const;
    // Different scales for the two directions are worked as their mean.
    Status SetFocusScales(float xScale, float yScale);
    Status GetFocusScales(float* xScale, float* yScale) const;
    // Factors (0 surround colour, 1 centre colour) at positions 0 (the
    // boundary) to 1 (the centre).
    Status SetBlend(std::span<const float> factors, std::span<const float> positions);
    Status SetWrapMode(WrapMode mode);
    // Not of GDI+: the surround colour also fills what a fill covers
    // outside the boundary, where GDI+ paints nothing. For boundaries that
    // the centre sees whole (convex shapes with the centre inside or on
    // them).
    Status SetSurroundBeyond(bool on);
    WrapMode GetWrapMode() const { return FWrapMode; }
    Status GetRectangle(TGPRectF* rect) const;

    void Fill(const TGPFillTarget& target, const QPainterPath& shape) const override;
    std::optional<QBrush> ToQBrush(const TGPFillTarget& target) const override;

private:
    void InitBoundary(const QPainterPath& boundary);
    // Premultiplied colours by the distance ratio t, 0 at the centre to 1 at
    // the boundary, in kLutSize steps.
    std::vector<QRgb> ColorTable() const;

    QPainterPath FBoundary;
    QPointF FCenter;
    ARGB FCenterColor = 0xFF000000;
    ARGB FSurroundColor = 0xFFFFFFFF;
    float FFocusX = 0;
    float FFocusY = 0;
    TGPBlend FBlend;
    WrapMode FWrapMode = WrapModeClamp;
    bool FSurroundBeyond = false;
};
