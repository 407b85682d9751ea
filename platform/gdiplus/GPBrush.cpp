#include "platform/gdiplus/GPBrush.h"

#include <QPainter>

#include <cmath>

double TGPFillTarget::WorldScale() const
{
    return std::sqrt(std::abs(WorldToDevice.determinant()));
}

Status TGPBrush::GetLastStatus() const
{
    const Status status = FLastStatus;
    FLastStatus = Ok;
    return status;
}

Status TGPBrush::SetStatus(Status status) const
{
    FLastStatus = status;
    return status;
}

void TGPBrush::Fill(const TGPFillTarget& target, const QPainterPath& shape) const
{
    if (const std::optional<QBrush> brush = ToQBrush(target)) {
        target.Painter->fillPath(shape, *brush);
    }
}
