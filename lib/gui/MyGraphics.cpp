/*
 * Sets up the page unit, scale and anti-aliasing shared by screen and printer drawing. The
 * factories are the only way in from outside and differ in where the resolution comes from.
 */
#include "lib/gui/MyGraphics.h"

#include "platform/gdiplus/ColorConversion.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ScreenMetrics.h"

TMyGraphics::TMyGraphics(TCanvas& canvas, int dpiX, int dpiY, float mmPerPixel, bool clear, bool pixelUnits)
    : TGPGraphics(canvas, dpiX, dpiY), FMMPerPixel(mmPerPixel)
{
    if (pixelUnits) {
        SetPageUnit(UnitPixel);
    } else {
        SetPageUnit(UnitMillimeter);
        // At 96 pixels per inch the scale is 25.4 / 96, about 0.265 mm for each world unit.
        SetPageScale(FMMPerPixel);
    }
    SetTextRenderingHint(TextRenderingHintAntiAlias);
    SetSmoothingMode(SmoothingModeAntiAlias);
    if (clear) {
        Clear(ColorToARGB(clWhite));
    }
}

std::unique_ptr<TMyGraphics> TMyGraphics::CreateForCanvas(TCanvas& canvas, bool clear, bool pixelUnits)
{
    // The scale follows the screen's resolution, while the graphics itself gets the canvas's own.
    const int ppi = ScreenPixelsPerInch();
    return std::unique_ptr<TMyGraphics>(
        new TMyGraphics(canvas, canvas.LogPixelsX(), canvas.LogPixelsY(), 25.4f / ppi, clear, pixelUnits));
}

std::unique_ptr<TMyGraphics> TMyGraphics::CreateForDevice(TCanvas& canvas, int dpiX, int dpiY, bool clear)
{
    return std::unique_ptr<TMyGraphics>(new TMyGraphics(canvas, dpiX, dpiY, 25.4f / dpiX, clear, false));
}
