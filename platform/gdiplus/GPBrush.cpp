/*
 * Computes gradient colours and gives brushes their common way of filling. A position becomes a
 * colour share in FactorAt, and LerpRgba mixes the two end colours by that share before
 * PremultipliedAt premultiplies the result. Fill draws nothing when ToQBrush returns no brush, so
 * such a brush needs a Fill of its own.
 */
#include "platform/gdiplus/GPBrush.h"

#include "platform/gdiplus/TriangleRaster.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

Status TGPBlend::Set(std::span<const float> factors, std::span<const float> positions)
{
    if (factors.size() != positions.size() || factors.size() < 2 || positions.front() != 0.0f ||
        positions.back() != 1.0f) {
        return InvalidParameter;
    }
    FFactors.assign(factors.begin(), factors.end());
    FPositions.assign(positions.begin(), positions.end());
    return Ok;
}

double TGPBlend::FactorAt(double position) const
{
    if (FFactors.empty()) {
        return position;
    }
    // Finds the first position beyond the given one. With positions 0, 0.5, 1 and factors 0, 1, 0,
    // position 0.25 lies halfway between the first two and gives 0.5. At 1 nothing lies beyond, so
    // the last entry is used.
    const auto upper = std::upper_bound(FPositions.begin(), FPositions.end(), position);
    const std::size_t hi = std::min<std::size_t>(upper - FPositions.begin(), FPositions.size() - 1);
    const std::size_t lo = hi == 0 ? 0 : hi - 1;
    const double span = FPositions[hi] - FPositions[lo];
    const double f = span > 0 ? (position - FPositions[lo]) / span : 0.0;
    return FFactors[lo] + (FFactors[hi] - FFactors[lo]) * f;
}

QRgb TGPBlend::PremultipliedAt(ARGB from, ARGB to, double position) const
{
    return qPremultiply(LerpRgba(from, to, FactorAt(position)));
}

QColor LerpColor(ARGB a, ARGB b, double f)
{
    const auto mix = [f](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * f)); };
    return QColor(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)),
                  mix(qAlpha(a), qAlpha(b)));
}

QRgb LerpRgba(ARGB a, ARGB b, double f)
{
    // The quicker rounding below cuts towards zero and so needs values that are not negative,
    // which only shares within 0..1 ensure.
    if (!(f >= 0.0 && f <= 1.0)) {
        return LerpColor(a, b, f).rgba();
    }
    // Between two channel values: rounded half away from zero, as lround.
    const auto mix = [f](int x, int y) {
        const double v = x + (y - x) * f;
        const int whole = static_cast<int>(v);
        return v - whole >= 0.5 ? whole + 1 : whole;
    };
    return qRgba(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)),
                 mix(qAlpha(a), qAlpha(b)));
}

double TGPFillTarget::WorldScale() const
{
    // Scaling by 2 across and 8 down gives 4; abs allows for mirroring.
    return std::sqrt(std::abs(WorldToDevice.determinant()));
}

void TGPBrush::Fill(const TGPFillTarget& target, const QPainterPath& shape) const
{
    if (const std::optional<QBrush> brush = ToQBrush(target)) {
        FillInBands(*target.Painter, shape, *brush);
    }
}
