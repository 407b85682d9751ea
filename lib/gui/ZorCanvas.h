#pragma once

// An off-screen canvas in the layout's length units: drawing code works in
// device pixels, tenths or hundredths of a millimetre on a 24-bit bitmap,
// which is then stretched into a rectangle of a visible canvas. The bitmap
// is at most 8191 pixels wide and takes at most an eighth of the physical
// memory; a larger area keeps only its top-left part at full resolution.

#include "platform/rtl/Types.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"

#include <QString>

#include <span>

class TZorCanvas {
public:
    // UnitKind: 0 device pixels, 1 tenths of a millimetre, 2 hundredths.
    explicit TZorCanvas(quint8 unitKind);
    ~TZorCanvas();
    TZorCanvas(const TZorCanvas&) = delete;
    TZorCanvas& operator=(const TZorCanvas&) = delete;

    // Starts drawing an area of Width x Height units at Resolution pixels
    // per inch, cleared to BackColor (white for clNone); a drawing under way
    // is ended first, without being copied.
    void BeginDraw(int width, int height, int resolution, TColor backColor);
    void BeginDrawAt(int originX, int originY, int width, int height, int resolution, TColor backColor);
    // Stretches the surface into R of Canvas (halftone), then ends drawing.
    void FinishTo(TCanvas& canvas, const TRect& r);
    void EndDraw();
    bool Drawing() const { return FCanvas != nullptr; }

    int UnitsToPixels(int v) const;
    int PixelsToUnits(int p) const;
    int XToBand(int x) const { return UnitsToPixels(x - FOriginX) - FBandOffsetX; }
    int YToBand(int y) const { return UnitsToPixels(y - FOriginY) - FBandOffsetY; }
    void RectToBand(const TRect& r, TRect& p) const;
    void PointFromBand(TPoint& point) const;
    void RectFromBand(TRect& r) const;

    // The surface's canvas, nullptr while no drawing is under way; it draws
    // in pixels.
    TCanvas* Handle() const { return FCanvas; }
    TBrush* GetBrush() const { return FCanvas ? &FCanvas->Brush() : nullptr; }
    TFont* GetFont() const { return FCanvas ? &FCanvas->Font() : nullptr; }
    TPen* GetPen() const { return FCanvas ? &FCanvas->Pen() : nullptr; }

    // R in units; returns the text height in units (0 when not drawing). R
    // comes back through pixels in every case (DT_CALCRECT: the measured size).
    int DrawText(const QString& text, TRect& r, unsigned format);
    // The point size at the drawing's resolution.
    void SetFontSize(int size);
    // A geometric pen of Width units.
    void SetGeometricPen(int width, TColor color, TPenStyle style);
    void BeginPath();
    void EndPath();
    void StrokePath();
    void MoveTo(int x, int y);
    void Rectangle(const TRect& r);

    int BitmapWidth() const { return FBitmapWidth; }
    int BitmapHeight() const { return FBitmapHeight; }
    const TBitmap& Bitmap() const { return FBitmap; }

private:
    void LayoutBitmap();

    TBitmap FBitmap;
    quint64 FMemoryBudget;
    int FBitmapWidth = 0;
    int FBitmapHeight = 0;
    int FBandOffsetX = 0;
    int FBandOffsetY = 0;
    TCanvas* FCanvas = nullptr;
    quint8 FUnitKind;
    int FResolution = 0;
    double FPixelsPerUnit = 1;
    double FUnitsPerPixel = 1;
    double FPixelsPerPoint = 1;
    int FAreaWidth = 0;
    int FAreaHeight = 0;
    int FAreaWidthPixels = 0;
    int FAreaHeightPixels = 0;
    int FOriginX = 0;
    int FOriginY = 0;
};

// A geometric pen of Width pixels for Canvas.
void SetGeometricPenDC(TCanvas& canvas, int width, TColor color, TPenStyle style);
// A polyline from Canvas's pen position through Points.
void CanvasPolylineTo(TCanvas& canvas, std::span<const TPoint> points);
