/*
 * Paints shapes with a repeated picture. The constructors keep the picture, or a cut-out of it, as
 * premultiplied ARGB; ToQBrush widens it with mirror images where the wrap mode asks for them and
 * attaches the transform from PixelsToWorld. Fill paints with that brush, and in clamp mode first
 * cuts the shape down to a single picture. A constructor that fails leaves the texture null, after
 * which ToQBrush gives no brush and Fill draws nothing.
 */
#include "platform/gdiplus/GPTextureBrush.h"

#include "platform/gdiplus/GPImage.h"
#include "platform/gdiplus/TriangleRaster.h"

#include <QPainter>

#include <cmath>

namespace {

// The picture with its mirror images beside and below it, as the flipping
// wrap modes tile it.
QImage Flipped(const QImage& image, WrapMode mode)
{
    const bool flipX = mode == WrapModeTileFlipX || mode == WrapModeTileFlipXY;
    const bool flipY = mode == WrapModeTileFlipY || mode == WrapModeTileFlipXY;
    if (!flipX && !flipY) {
        return image;
    }
    // Qt only repeats a brush picture unchanged, so the mirroring has to be part of the tile: a 10
    // by 6 picture flipped both ways becomes a 20 by 12 tile.
    QImage result(image.width() * (flipX ? 2 : 1), image.height() * (flipY ? 2 : 1), image.format());
    QPainter painter(&result);
    // A new QImage holds uninitialised pixels. Source mode overwrites them, transparent parts
    // included, where blending would let them show through; the drawings below together cover the
    // whole tile.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image);
    if (flipX) {
        painter.drawImage(image.width(), 0, image.mirrored(true, false));
    }
    if (flipY) {
        painter.drawImage(0, image.height(), image.mirrored(false, true));
    }
    if (flipX && flipY) {
        painter.drawImage(image.width(), image.height(), image.mirrored(true, true));
    }
    return result;
}

}  // namespace

TGPTextureBrush::TGPTextureBrush(const TGPImage& image, WrapMode wrapMode)
    : TGPBrush(BrushTypeTextureFill),
      FTexture(image.QtImage().convertToFormat(QImage::Format_ARGB32_Premultiplied)),
      FWrapMode(wrapMode)
{
    // The object still exists after this, so a caller learns of the failure through GetLastStatus.
    if (FTexture.isNull()) {
        SetStatus(InvalidParameter);
    }
}

TGPTextureBrush::TGPTextureBrush(const TGPImage& image, WrapMode wrapMode, const TGPRectF& sourceRect)
    : TGPBrush(BrushTypeTextureFill), FWrapMode(wrapMode)
{
    // Fractional edges grow outwards to whole pixels: x 0.5 with width 2 takes the columns 0 to 2.
    const QRect r = sourceRect.ToQRectF().toAlignedRect();
    // The cut-out must lie wholly inside the picture. The empty test matters as well, since
    // QImage::copy takes a null rectangle to mean the whole image.
    if (!image.QtImage().rect().contains(r) || r.isEmpty()) {
        SetStatus(InvalidParameter);
        return;
    }
    FTexture = image.QtImage().copy(r).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::unique_ptr<TGPBrush> TGPTextureBrush::Clone() const
{
    return std::make_unique<TGPTextureBrush>(*this);
}

Status TGPTextureBrush::SetWrapMode(WrapMode mode)
{
    FWrapMode = mode;
    return SetStatus(Ok);
}

Status TGPTextureBrush::SetTransform(const TGPMatrix& matrix)
{
    FTransform = matrix.ToQTransform();
    return SetStatus(Ok);
}

Status TGPTextureBrush::GetTransform(TGPMatrix* matrix) const
{
    if (matrix == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *matrix = TGPMatrix(FTransform);
    return SetStatus(Ok);
}

Status TGPTextureBrush::ResetTransform()
{
    FTransform.reset();
    return SetStatus(Ok);
}

Status TGPTextureBrush::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    // In the default prepend order the new step acts before the existing transform, so a move by 5
    // on a brush already scaled by 2 shifts the tiles by 10; appended, it shifts them by 5.
    FTransform = TGPMatrix::Combine(FTransform, QTransform::fromTranslate(dx, dy), order);
    return SetStatus(Ok);
}

Status TGPTextureBrush::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    FTransform = TGPMatrix::Combine(FTransform, QTransform::fromScale(sx, sy), order);
    return SetStatus(Ok);
}

Status TGPTextureBrush::RotateTransform(float angle, MatrixOrder order)
{
    FTransform = TGPMatrix::Combine(FTransform, TGPMatrix::Rotation(angle), order);
    return SetStatus(Ok);
}

QTransform TGPTextureBrush::PixelsToWorld(const TGPFillTarget& target) const
{
    const double scale = target.WorldScale();
    // Avoids dividing by zero; the identity is returned and the brush's own transform is left out
    // as well.
    if (scale <= 0) {
        return QTransform();
    }
    // The geometric mean gives one factor for both axes, which keeps picture pixels square in
    // world units. Resolutions of 100 and 144 give 120; with a world scale of 2, a picture pixel
    // is 120 / 96 / 2 = 0.625 world units.
    const double inch = std::sqrt(target.PixelsPerInchX * target.PixelsPerInchY);
    const double pixel = inch / kTexturePixelsPerInch / scale;
    // Qt applies the left factor first: pixels become world units, then the brush's transform
    // acts, so its translations count in world units.
    return QTransform::fromScale(pixel, pixel) * FTransform;
}

std::optional<QBrush> TGPTextureBrush::ToQBrush(const TGPFillTarget& target) const
{
    if (FTexture.isNull()) {
        return std::nullopt;
    }
    QBrush brush(Flipped(FTexture, FWrapMode));
    brush.setTransform(PixelsToWorld(target));
    return brush;
}

void TGPTextureBrush::Fill(const TGPFillTarget& target, const QPainterPath& shape) const
{
    const std::optional<QBrush> brush = ToQBrush(target);
    if (!brush) {
        return;
    }
    if (FWrapMode == WrapModeClamp) {
        // The picture once, nothing beside it.
        QPainterPath picture;
        // In picture pixels; mapped by the same transform as the brush, it falls exactly on the
        // tile at the origin, even when rotated. Cutting the shape with it removes the repeats Qt
        // would draw.
        picture.addRect(QRectF(FTexture.rect()));
        FillInBands(*target.Painter, shape.intersected(PixelsToWorld(target).map(picture)), *brush);
    } else {
        FillInBands(*target.Painter, shape, *brush);
    }
}
