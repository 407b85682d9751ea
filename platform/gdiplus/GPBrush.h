#pragma once

// The base of the GDI+ brushes. A brush fills shapes given in world
// coordinates on a target that the graphics prepares: Qt brushes for the
// kinds Qt can paint, a fill of its own for the others.

#include "platform/gdiplus/GPStatus.h"
#include "platform/gdiplus/GdiPlusTypes.h"

#include <QBrush>
#include <QPainterPath>
#include <QRect>
#include <QTransform>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPainter;
class TGPFillCache;

// What a brush is told about the surface it fills.
struct TGPFillTarget {
    // Transform (world to device), clip and hints already set.
    QPainter* Painter = nullptr;
    QTransform WorldToDevice;
    // The device point of the page's origin (world transform left out):
    // hatch cells are counted from there.
    QPointF PageOrigin;
    // Device pixels in one inch of the drawn page (not of the device: a page
    // view shows the page enlarged).
    double PixelsPerInchX = 96;
    double PixelsPerInchY = 96;
    // Device pixels that a fill can change (clip and device bounds).
    QRect DeviceBounds;
    // The painter writes pixels (else it records vector output, e.g. PDF).
    bool Raster = true;
    // Where the rasters of this fill are kept between paints; raster
    // painters only.
    TGPFillCache* Cache = nullptr;

    // Device pixels per world unit, the same in every direction.
    double WorldScale() const;
};

// The blend factors of a gradient: at each position (0..1 along the
// gradient) the share of its second colour; empty means a straight run.
class TGPBlend {
public:
    // The positions must run from 0 to 1; InvalidParameter otherwise.
    Status Set(std::span<const float> factors, std::span<const float> positions);
    bool IsEmpty() const { return FFactors.empty(); }
    int Count() const { return static_cast<int>(FFactors.size()); }
    float Factor(int i) const { return FFactors[static_cast<std::size_t>(i)]; }
    float Position(int i) const { return FPositions[static_cast<std::size_t>(i)]; }
    // The factor at Position, straight between the given ones.
    double FactorAt(double position) const;
    // The colour at Position between From and To, premultiplied.
    QRgb PremultipliedAt(ARGB from, ARGB to, double position) const;

private:
    std::vector<float> FFactors;
    std::vector<float> FPositions;
};

// From A (F = 0) to B (F = 1), channel by channel without premultiplying.
QColor LerpColor(ARGB a, ARGB b, double f);
QRgb LerpRgba(ARGB a, ARGB b, double f);

class TGPBrush : public TGPStatus {
public:
    virtual ~TGPBrush() = default;
    virtual std::unique_ptr<TGPBrush> Clone() const = 0;

    BrushType GetType() const { return FType; }

    // Fills Shape (world coordinates) on Target.
    virtual void Fill(const TGPFillTarget& target, const QPainterPath& shape) const;
    // The brush as a Qt brush in world coordinates; nothing when the brush
    // can only fill by itself.
    virtual std::optional<QBrush> ToQBrush(const TGPFillTarget& target) const = 0;

protected:
    explicit TGPBrush(BrushType type) : FType(type) {}
    TGPBrush(const TGPBrush&) = default;
    TGPBrush& operator=(const TGPBrush&) = default;

private:
    BrushType FType;
};
