#pragma once

// The class library's canvas: GDI drawing on a Qt paint device, with the
// device context state the program relies on (mapping mode, window and
// viewport, clip region, pen, brush, font, raster modes).
//
// Coordinates are logical units; the mapping turns them into device pixels:
// device = (logical - window origin) x viewport extent / window extent +
// viewport origin. Clip regions are kept in device pixels, as the platform
// keeps them.

#include "platform/rtl/Types.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/DrawText.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/PaintSurface.h"
#include "platform/vcl/Pen.h"

#include <QImage>
#include <QPainterPath>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

class QPaintDevice;
class QPainter;

// Mapping modes.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOMETRIC = 2;
inline constexpr int MM_HIMETRIC = 3;
inline constexpr int MM_LOENGLISH = 4;
inline constexpr int MM_HIENGLISH = 5;
inline constexpr int MM_TWIPS = 6;
inline constexpr int MM_ISOTROPIC = 7;
inline constexpr int MM_ANISOTROPIC = 8;

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// Stretch modes of StretchDraw.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;

// Copy modes (raster operations of the platform's block transfer).
using TCopyMode = std::uint32_t;
inline constexpr TCopyMode cmBlackness = 0x00000042;
inline constexpr TCopyMode cmDstInvert = 0x00550009;
inline constexpr TCopyMode cmMergePaint = 0x00BB0226;
inline constexpr TCopyMode cmNotSrcCopy = 0x00330008;
inline constexpr TCopyMode cmNotSrcErase = 0x001100A6;
inline constexpr TCopyMode cmSrcAnd = 0x008800C6;
inline constexpr TCopyMode cmSrcCopy = 0x00CC0020;
inline constexpr TCopyMode cmSrcErase = 0x00440328;
inline constexpr TCopyMode cmSrcInvert = 0x00660046;
inline constexpr TCopyMode cmSrcPaint = 0x00EE0086;
inline constexpr TCopyMode cmWhiteness = 0x00FF0062;

class TCanvas {
public:
    TCanvas();
    explicit TCanvas(QPaintDevice* device);
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // --- The drawing target -------------------------------------------------
    // Draws on Device with a painter of the canvas's own; mapping and clip
    // start afresh, as with a new device context.
    void SetDevice(QPaintDevice* device);
    // Draws with an active painter owned elsewhere (a paint event's).
    void AttachPainter(QPainter* painter);
    // Ends the canvas's own painter (the device may then be read or
    // resized); the next drawing begins a new one. State is kept.
    void ReleaseHandle();
    bool HandleAllocated() const;
    QPaintDevice* Device() const;
    TPaintSurface& Surface() { return FSurface; }

    // Device pixels per inch (the platform's LOGPIXELSX/Y): a printer's
    // resolution, the screen's for every other device unless set.
    int LogPixelsX() const;
    int LogPixelsY() const;
    void SetLogPixels(int x, int y);
    // The device's size in pixels.
    QSize DeviceSize() const;

    // --- Drawing objects ----------------------------------------------------
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }
    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(const TPoint& pos) { FPenPos = pos; }
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode mode) { FCopyMode = mode; }
    // The previous mode is returned.
    int SetPolyFillMode(int mode);
    int SetStretchBltMode(int mode);

    // --- Mapping ------------------------------------------------------------
    // Each setter returns the previous value. Extents can be set only in the
    // isotropic and anisotropic modes; the isotropic mode then shrinks one
    // viewport extent so that a unit is as long in both directions.
    int SetMapMode(int mode);
    int MapMode() const { return FMapMode; }
    TPoint SetWindowOrg(int x, int y);
    TPoint WindowOrg() const { return FWindowOrg; }
    TPoint SetViewportOrg(int x, int y);
    TPoint ViewportOrg() const { return FViewportOrg; }
    TSize SetWindowExt(int cx, int cy);
    TSize WindowExt() const { return FWindowExt; }
    TSize SetViewportExt(int cx, int cy);
    TSize ViewportExt() const { return FViewportExt; }

    // Logical units in one inch of what is drawn. The metric and English
    // modes say it themselves; otherwise it is the device's inch through the
    // mapping, unless the one who maps a sheet tells it (a page view shows a
    // sheet enlarged, yet its units stay tenths of a millimetre of that
    // sheet). SetMapMode forgets what was told.
    double UnitsPerInchX() const;
    double UnitsPerInchY() const;
    void SetUnitsPerInch(double x, double y);

    // Logical to device pixels (floating point), and the rounded conversions.
    QTransform LogicalToDevice() const;
    TPoint LPtoDP(const TPoint& p) const;
    TPoint DPtoLP(const TPoint& p) const;
    TRect LPtoDP(const TRect& r) const;
    TRect DPtoLP(const TRect& r) const;

    // --- Clip (device pixels) ----------------------------------------------
    // Nullptr removes the clip region.
    void SelectClipRgn(const QRegion* region);
    void IntersectClipRect(const TRect& logical);
    void ExcludeClipRect(const TRect& logical);
    std::optional<QRegion> ClipRegion() const { return FClip; }
    // The logical bounds of what can be drawn (clip region and device).
    TRect ClipRect() const;

    // --- Primitives (logical coordinates) -----------------------------------
    void MoveTo(int x, int y);
    // A line with the pen from the pen position to (X, Y), the end point
    // left out; the pen position moves there.
    void LineTo(int x, int y);
    // Filled with the brush and outlined with the pen; right and bottom lie
    // just outside, as everywhere.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    // The brush alone.
    void FillRect(const TRect& r);
    // A border of one logical unit (at least one pixel) in the brush colour.
    void FrameRect(const TRect& r);
    void Polygon(std::span<const TPoint> points);
    void Polyline(std::span<const TPoint> points);
    // From the pen position through Points (PolyBezierTo: each three are two
    // control points and an end point); the pen position moves to the last.
    void PolylineTo(std::span<const TPoint> points);
    void PolyBezierTo(std::span<const TPoint> points);
    // The platform's path bracket: between BeginPath and EndPath, MoveTo,
    // LineTo, PolylineTo and PolyBezierTo add to the path instead of drawing;
    // StrokePath outlines the path with the pen and discards it.
    void BeginPath();
    void EndPath();
    void StrokePath();
    // Text with its cell's top-left corner at (X, Y), turned by the font's
    // orientation; on the brush colour when the brush is solid. The pen
    // position moves to the end of the text.
    void TextOut(int x, int y, const QString& text);
    // Text formatted into R by the DT_ flags (DrawText.h) in the font and
    // its colour, on the brush colour when the brush is solid; returns the
    // text height in logical units. DT_CALCRECT only measures: R's right
    // and bottom then enclose the text.
    int DrawText(const QString& text, TRect& r, unsigned format);
    // Width and cell height of Text in logical units.
    TSize TextExtent(const QString& text) const;
    int TextWidth(const QString& text) const { return TextExtent(text).cx; }
    int TextHeight(const QString& text) const { return TextExtent(text).cy; }

    // Pictures: Image copied (stretched) into the logical rectangle with
    // the copy mode; smoothed in the HALFTONE stretch mode.
    void Draw(int x, int y, const QImage& image);
    void StretchDraw(const TRect& dest, const QImage& image);
    void StretchDraw(const TRect& dest, const QImage& image, const QRect& source);
    // Part of Source's device image (Source draws on a QImage) into Dest.
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

protected:
    // Called before every drawing operation (a printer canvas breaks a
    // pending page there).
    virtual void Changing() {}

private:
    // Fills the box (logical corners) with the brush by Draw, then outlines
    // it with the pen by Draw on the box inset for the pen.
    void DrawBoxShape(const TRect& box, const std::function<void(QPainter&, const QRectF&)>& draw);
    QPainter* BeginOp();
    void ApplyRasterMode(QPainter& painter, TPenMode mode) const;
    bool ApplyPen(QPainter& painter) const;
    bool ApplyBrush(QPainter& painter) const;
    double DeviceScaleX() const;
    double DeviceScaleY() const;
    QFont DeviceFont() const;
    void FixIsotropic();
    void ResetMapping();
    const QImage* DeviceImage() const;

    TPaintSurface FSurface;
    TFont FFont;
    TPen FPen;
    TBrush FBrush;
    TPoint FPenPos;
    TCopyMode FCopyMode = cmSrcCopy;
    int FPolyFillMode = ALTERNATE;
    int FStretchMode = BLACKONWHITE;
    int FMapMode = MM_TEXT;
    TPoint FWindowOrg;
    TPoint FViewportOrg;
    TSize FWindowExt{1, 1};
    TSize FViewportExt{1, 1};
    double FUnitsPerInchX = 0;
    double FUnitsPerInchY = 0;
    int FLogPixelsX = 0;
    int FLogPixelsY = 0;
    std::optional<QRegion> FClip;
    bool FClipDirty = true;
    std::optional<QPainterPath> FPath;  // device pixels; open while recording
    bool FPathOpen = false;
};
