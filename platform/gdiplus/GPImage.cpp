/*
 * Keeps the pixels of a picture together with the surface that paints into them, and ends painting
 * before those pixels are replaced or destroyed.
 */
#include "platform/gdiplus/GPImage.h"

TGPImage::TGPImage() : FSurface(&FImage) {}

TGPImage::TGPImage(QImage image, PixelFormat format)
    : FImage(std::move(image)), FFormat(format), FSurface(&FImage)
{
}

TGPImage::~TGPImage()
{
    FSurface.End();
}

void TGPImage::SetImage(QImage image, PixelFormat format)
{
    FSurface.End();
    // The surface keeps pointing at FImage, so new pixels are moved into that same object. The
    // resolution is left unchanged.
    FImage = std::move(image);
    FFormat = format;
}

QImage::Format TGPImage::QtFormat(PixelFormat format)
{
    switch (format) {
        case PixelFormat24bppRGB:
            return QImage::Format_BGR888;
        case PixelFormat32bppRGB:
            return QImage::Format_RGB32;
        case PixelFormat32bppARGB:
            return QImage::Format_ARGB32;
        case PixelFormat32bppPARGB:
            return QImage::Format_ARGB32_Premultiplied;
        default:
            return QImage::Format_Invalid;
    }
}
