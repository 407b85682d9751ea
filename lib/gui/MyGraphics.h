#pragma once

// TMyGraphics: the GDI+ graphics the whole sheet is drawn on, on the page
// view's canvas for each repaint and on the printer's canvas for each
// printed page. The canvas already carries its mapping to page units (the
// page view's or the printer's); the page unit millimetre with a page scale
// of one device pixel in millimetres makes one world unit one logical unit
// of that mapping, so fields draw in page units on screen and paper alike.

#include "platform/gdiplus/GPGraphics.h"

#include <memory>

class TCanvas;

class TMyGraphics : public TGPGraphics {
public:
    // On a (mapped) canvas; PixelUnits: page unit pixel instead. Clear
    // fills the whole surface with opaque white.
    static std::unique_ptr<TMyGraphics> CreateForCanvas(TCanvas& canvas, bool clear, bool pixelUnits);
    // On a device's canvas at the device's resolution (the printer's canvas
    // for each printed page).
    static std::unique_ptr<TMyGraphics> CreateForDevice(TCanvas& canvas, int dpiX, int dpiY, bool clear);

    // Millimetres per device pixel of the surface it was made for; the font
    // helpers and the document model scale font sizes with it.
    float MMPerPixel() const { return FMMPerPixel; }

private:
    TMyGraphics(TCanvas& canvas, int dpiX, int dpiY, float mmPerPixel, bool clear, bool pixelUnits);

    float FMMPerPixel;
};
