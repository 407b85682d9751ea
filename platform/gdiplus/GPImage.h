#pragma once

// The base of GDI+ pictures: pixels with a pixel format and a resolution.
// A graphics made on a picture paints into its pixels through the
// picture's own painter.

#include "platform/gdiplus/GPStatus.h"
#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/vcl/PaintSurface.h"

#include <QImage>

class TGPImage : public TGPStatus {
public:
    virtual ~TGPImage();
    TGPImage(const TGPImage&) = delete;
    TGPImage& operator=(const TGPImage&) = delete;

    int GetWidth() const { return FImage.width(); }
    int GetHeight() const { return FImage.height(); }
    PixelFormat GetPixelFormat() const { return FFormat; }
    float GetHorizontalResolution() const { return FDpiX; }
    float GetVerticalResolution() const { return FDpiY; }

    // The pixels, in the Qt format of the pixel format (24 bits: blue,
    // green, red bytes; 32 bits: blue, green, red, alpha bytes).
    const QImage& QtImage() const { return FImage; }
    TPaintSurface& Surface() { return FSurface; }

    // The Qt image format that holds a pixel format; Invalid for others.
    static QImage::Format QtFormat(PixelFormat format);

protected:
    TGPImage();
    // Takes Image in the Qt format of Format.
    TGPImage(QImage image, PixelFormat format);
    // Replaces the pixels (the painter is ended first).
    void SetImage(QImage image, PixelFormat format);
    QImage& Pixels() { return FImage; }

    float FDpiX = 96;
    float FDpiY = 96;

private:
    QImage FImage;
    PixelFormat FFormat = PixelFormat32bppARGB;
    TPaintSurface FSurface;
};
