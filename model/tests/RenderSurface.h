#pragma once

// A white picture of a page area drawn through a canvas mapped to page
// units (tenths of a millimetre), ten page units a pixel, with the GDI+
// graphics the page view gives the fields. Probes take page coordinates.

#include "lib/gui/MyGraphics.h"
#include "platform/vcl/Canvas.h"

#include <QColor>
#include <QImage>

#include <memory>

class RenderSurface {
public:
    // The page area (Left, Top) .. (Right, Bottom), ten page units a pixel.
    RenderSurface(int left, int top, int right, int bottom, int unitsPerPixel = 10)
        : FLeft(left),
          FTop(top),
          FUnits(unitsPerPixel),
          FImage((right - left) / unitsPerPixel, (bottom - top) / unitsPerPixel, QImage::Format_RGB32)
    {
        FImage.fill(Qt::white);
        FCanvas.SetDevice(&FImage);
        FCanvas.SetMapMode(MM_ANISOTROPIC);
        FCanvas.SetWindowExt(unitsPerPixel, unitsPerPixel);
        FCanvas.SetViewportExt(1, 1);
        FCanvas.SetWindowOrg(left, top);
        FGraphics = TMyGraphics::CreateForCanvas(FCanvas, false, false);
    }

    TCanvas& Canvas() { return FCanvas; }
    TGPGraphics& Graphics() { return *FGraphics; }

    // The colour at a page point.
    QColor At(int x, int y)
    {
        FCanvas.ReleaseHandle();
        return FImage.pixelColor((x - FLeft) / FUnits, (y - FTop) / FUnits);
    }
    bool IsWhite(int x, int y) { return At(x, y) == QColor(Qt::white); }
    // Pixels of the colour (within Tolerance per channel) in a page rectangle.
    int Count(const TRect& r, const QColor& color, int tolerance = 8)
    {
        FCanvas.ReleaseHandle();
        int count = 0;
        for (int y = (r.Top - FTop) / FUnits; y < (r.Bottom - FTop) / FUnits; ++y) {
            for (int x = (r.Left - FLeft) / FUnits; x < (r.Right - FLeft) / FUnits; ++x) {
                const QColor c = FImage.pixelColor(x, y);
                if (std::abs(c.red() - color.red()) <= tolerance &&
                    std::abs(c.green() - color.green()) <= tolerance &&
                    std::abs(c.blue() - color.blue()) <= tolerance) {
                    ++count;
                }
            }
        }
        return count;
    }
    // Pixels in a page rectangle that are not pure white.
    int NonWhite(const TRect& r)
    {
        return (r.Right - r.Left) / FUnits * ((r.Bottom - r.Top) / FUnits) - Count(r, Qt::white, 0);
    }
    const QImage& Image()
    {
        FCanvas.ReleaseHandle();
        return FImage;
    }

private:
    int FLeft;
    int FTop;
    int FUnits;
    QImage FImage;
    TCanvas FCanvas;
    std::unique_ptr<TMyGraphics> FGraphics;
};
