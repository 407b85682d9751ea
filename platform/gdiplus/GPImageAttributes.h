#pragma once

// How a picture is drawn: a colour key range whose pixels are left out.

#include "platform/gdiplus/GPStatus.h"
#include "platform/gdiplus/GdiPlusTypes.h"

#include <QImage>

#include <optional>

class TGPImageAttributes : public TGPStatus {
public:
    // Pixels whose red, green and blue each lie between those of Low and
    // High (ends included) are left out; alpha is not looked at.
    Status SetColorKey(ARGB low, ARGB high, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);

    bool HasColorKey() const { return FKey.has_value(); }
    // Image with the keyed pixels transparent (premultiplied ARGB).
    QImage Apply(const QImage& image) const;

private:
    struct TKey {
        ARGB Low;
        ARGB High;
    };
    std::optional<TKey> FKey;
};
