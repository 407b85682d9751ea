/*
 * Keeps an optional colour range and makes the pixels within it transparent in a copy of a
 * picture.
 */
#include "platform/gdiplus/GPImageAttributes.h"

Status TGPImageAttributes::SetColorKey(ARGB low, ARGB high, ColorAdjustType type)
{
    // Other adjust types are refused, and a key set earlier stays in force.
    if (type != ColorAdjustTypeDefault && type != ColorAdjustTypeBitmap) {
        return SetStatus(NotImplemented);
    }
    FKey = TKey{low, high};
    return SetStatus(Ok);
}

Status TGPImageAttributes::ClearColorKey(ColorAdjustType)
{
    FKey.reset();
    return SetStatus(Ok);
}

QImage TGPImageAttributes::Apply(const QImage& image) const
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!FKey) {
        return result;
    }
    const auto inRange = [](int value, int low, int high) { return value >= low && value <= high; };
    const ARGB lo = FKey->Low;
    const ARGB hi = FKey->High;
    // Colours are compared before premultiplying: red 200 at alpha 128 is stored as about 100 in
    // the result and would miss a key around 200.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = source[x];
            if (inRange(qRed(p), qRed(lo), qRed(hi)) && inRange(qGreen(p), qGreen(lo), qGreen(hi)) &&
                inRange(qBlue(p), qBlue(lo), qBlue(hi))) {
                // Premultiplied, a clear pixel has all four parts zero.
                target[x] = 0;
            }
        }
    }
    return result;
}
