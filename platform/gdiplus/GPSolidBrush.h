#pragma once

// A brush of one colour.

#include "platform/gdiplus/GPBrush.h"
#include "platform/vcl/Graphics.h"

class TGPSolidBrush : public TGPBrush {
public:
    explicit TGPSolidBrush(ARGB color);
    // A brush of ColorToARGB(Color): the transparent value gives an
    // invisible brush.
    static TGPSolidBrush CreateFromColor(TColor color);

    std::unique_ptr<TGPBrush> Clone() const override;
    Status GetColor(ARGB* color) const;
    ARGB Color() const { return FColor; }
    Status SetColor(ARGB color);
    Status SetColorFromColor(TColor color);

    std::optional<QBrush> ToQBrush(const TGPFillTarget& target) const override;

private:
    ARGB FColor;
};
