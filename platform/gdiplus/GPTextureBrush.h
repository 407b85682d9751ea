#pragma once

// A brush that tiles a picture. One picture pixel is 1/96 inch of the drawn
// page (on screen at the page's own size and on paper alike), so a tiled
// pattern keeps its size from the page view to the printout; the tiles are
// laid in world coordinates from the world origin, through the brush's own
// transform.

#include "platform/gdiplus/GPBrush.h"
#include "platform/gdiplus/GPMatrix.h"

#include <QImage>

class TGPImage;

// Picture pixels in one inch of the page.
inline constexpr double kTexturePixelsPerInch = 96.0;

class TGPTextureBrush : public TGPBrush {
public:
    explicit TGPTextureBrush(const TGPImage& image, WrapMode wrapMode = WrapModeTile);
    // Only the part SourceRect (picture pixels) of the picture.
    TGPTextureBrush(const TGPImage& image, WrapMode wrapMode, const TGPRectF& sourceRect);

    std::unique_ptr<TGPBrush> Clone() const override;

    Status SetWrapMode(WrapMode mode);
    WrapMode GetWrapMode() const { return FWrapMode; }
    Status SetTransform(const TGPMatrix& matrix);
    Status GetTransform(TGPMatrix* matrix) const;
    Status ResetTransform();
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);
    const QImage& Texture() const { return FTexture; }

    void Fill(const TGPFillTarget& target, const QPainterPath& shape) const override;
    std::optional<QBrush> ToQBrush(const TGPFillTarget& target) const override;

private:
    // Picture pixels to world units.
    QTransform PixelsToWorld(const TGPFillTarget& target) const;

    QImage FTexture;
    WrapMode FWrapMode;
    QTransform FTransform;
};
