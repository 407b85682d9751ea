#pragma once

// A GDI+ pen: a colour or a brush, a width in world units (at least one
// device pixel is drawn), a dash style whose lengths count in pen widths,
// caps, joins and the alignment (centred on the outline, or inset: inside
// closed figures).

#include "platform/gdiplus/GPBrush.h"
#include "platform/gdiplus/GPStatus.h"

#include <QPen>

#include <memory>
#include <span>
#include <vector>

class TGPPen : public TGPStatus {
public:
    explicit TGPPen(ARGB color, float width = 1.0f);
    explicit TGPPen(const TGPBrush& brush, float width = 1.0f);
    TGPPen(const TGPPen& other);
    TGPPen& operator=(const TGPPen& other);
    ~TGPPen();
    std::unique_ptr<TGPPen> Clone() const { return std::make_unique<TGPPen>(*this); }

    Status SetWidth(float width);
    float GetWidth() const { return FWidth; }
    Status SetColor(ARGB color);
    Status GetColor(ARGB* color) const;
    Status SetBrush(const TGPBrush& brush);
    // The brush of a brush pen, nullptr for a colour pen.
    const TGPBrush* GetBrush() const { return FBrush.get(); }

    Status SetDashStyle(DashStyle style);
    DashStyle GetDashStyle() const { return FDashStyle; }
    // Dash and gap lengths in pen widths; the style becomes custom.
    Status SetDashPattern(std::span<const float> pattern);
    int GetDashPatternCount() const { return static_cast<int>(DashPattern().size()); }
    Status SetDashOffset(float offset);
    float GetDashOffset() const { return FDashOffset; }
    Status SetDashCap(DashCap cap);

    Status SetAlignment(PenAlignment alignment);
    PenAlignment GetAlignment() const { return FAlignment; }
    Status SetLineJoin(LineJoin join);
    LineJoin GetLineJoin() const { return FLineJoin; }
    // Both ends of a line are drawn alike, with the start cap.
    Status SetStartCap(LineCap cap);
    Status SetEndCap(LineCap cap);
    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    Status SetMiterLimit(float limit);

    // The pen's geometry as a Qt pen in world units, in the pen colour (or
    // black for a brush pen); DeviceScale is device pixels per world unit:
    // thinner than one pixel becomes one pixel.
    QPen ToQPen(double deviceScale) const;

private:
    std::vector<qreal> DashPattern() const;

    ARGB FColor;
    std::unique_ptr<TGPBrush> FBrush;
    float FWidth;
    DashStyle FDashStyle = DashStyleSolid;
    std::vector<float> FCustomDashes;
    float FDashOffset = 0;
    DashCap FDashCap = DashCapFlat;
    PenAlignment FAlignment = PenAlignmentCenter;
    LineJoin FLineJoin = LineJoinMiter;
    LineCap FStartCap = LineCapFlat;
    float FMiterLimit = 10;
};
