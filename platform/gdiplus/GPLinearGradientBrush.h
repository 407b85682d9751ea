#pragma once

// A linear gradient between two colours, interpolated channel by channel
// without premultiplying (a fade to a transparent colour keeps its hue).
//
// The rectangle constructors lay the gradient over the rectangle: the
// start colour along the edge or corner the mode or angle names, the end
// colour at the opposite one. An angle runs clockwise from the x axis; a
// scalable angle is taken in the unit square and stretched with it, so 45
// degrees follows the diagonal.

#include "platform/gdiplus/GPBrush.h"
#include "platform/gdiplus/GPMatrix.h"

#include <QLinearGradient>

#include <span>
#include <vector>

class TGPLinearGradientBrush : public TGPBrush {
public:
    TGPLinearGradientBrush(const TGPPointF& point1, const TGPPointF& point2, ARGB color1, ARGB color2);
    TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, LinearGradientMode mode);
    TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, float angle,
                           bool isAngleScalable = false);

    std::unique_ptr<TGPBrush> Clone() const override;

    Status SetLinearColors(ARGB color1, ARGB color2);
    Status GetLinearColors(ARGB colors[2]) const;
    Status GetRectangle(TGPRectF* rect) const;
    // Factors (0 start colour, 1 end colour) at positions 0..1 along the
    // gradient; the first position must be 0 and the last 1.
    Status SetBlend(std::span<const float> factors, std::span<const float> positions);
    int GetBlendCount() const { return FBlend.Count(); }
    // Tile and the flips; clamping is not a wrap mode of linear gradients.
    Status SetWrapMode(WrapMode mode);
    WrapMode GetWrapMode() const { return FWrapMode; }
    Status SetTransform(const TGPMatrix& matrix);
    Status ResetTransform();

    void Fill(const TGPFillTarget& target, const QPainterPath& shape) const override;
    std::optional<QBrush> ToQBrush(const TGPFillTarget& target) const override;

private:
    void InitAngle(const TGPRectF& rect, float angle, bool scalable);
    // Fills a rectangle that shows no smoothed edges and stays within one
    // run of the gradient from a colour table, in bands; false when Shape
    // is not such a fill.
    bool FillFromTable(const TGPFillTarget& target, const QPainterPath& shape) const;
    // The Qt gradient from Start to End (gradient space).
    QLinearGradient Gradient(const QPointF& start, const QPointF& end) const;
    // Premultiplied colours at evenly spaced positions along the gradient.
    std::vector<QRgb> ColorTable() const;

    // The gradient line in gradient space, and gradient space to world.
    QPointF FStart;
    QPointF FEnd;
    QTransform FGradientToWorld;
    TGPRectF FRect;
    ARGB FColor1;
    ARGB FColor2;
    TGPBlend FBlend;
    WrapMode FWrapMode = WrapModeTile;
    QTransform FUserTransform;
};
