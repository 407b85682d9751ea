#pragma once

// The device context that a metafile's records drive: objects (pens,
// brushes, fonts) in a handle table, the mapping mode with window and
// viewport, the world transform, the current position, a path under
// construction, the clip and the stack of saved states. Its drawing goes
// through a GDI+ graphics, so hatches, pattern brushes, pen widths and
// clipping come out as the drawing layer draws them. Coordinates are
// logical units of the metafile; Base maps the metafile's device units
// into the graphics' world.

#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class TGPBrush;
class TGPPen;

struct TGdiPen {
    quint32 Style = 0;  // the PS_ style with end cap and join bits
    double Width = 0;   // logical units; 0 is one device pixel
    QRgb Color = qRgb(0, 0, 0);
};

struct TGdiBrush {
    quint32 Style = 0;  // BS_SOLID 0, BS_NULL 1, BS_HATCHED 2, pattern brushes 3, 5 and 6
    QRgb Color = qRgb(255, 255, 255);
    quint32 Hatch = 0;
    QImage Pattern;
};

struct TGdiFont {
    double Height = 0;   // negative: the em height, positive: the cell height
    int Escapement = 0;  // tenths of a degree
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QString Face = QStringLiteral("Arial");
};

struct TGdiObject {
    // Other: a palette or region, which only holds its slot.
    enum Kind { None, Pen, Brush, Font, Other } ObjectKind = None;
    TGdiPen PenValue;
    TGdiBrush BrushValue;
    TGdiFont FontValue;
};

class TGdiPlayer {
public:
    // Base: the metafile's device units to the graphics' world.
    TGdiPlayer(TGPGraphics& graphics, const QTransform& base, int handles);
    ~TGdiPlayer();
    TGdiPlayer(const TGdiPlayer&) = delete;
    TGdiPlayer& operator=(const TGdiPlayer&) = delete;

    // --- Attributes ---
    enum MapMode {
        MmText = 1,
        MmLoMetric,
        MmHiMetric,
        MmLoEnglish,
        MmHiEnglish,
        MmTwips,
        MmIsotropic,
        MmAnisotropic
    };
    // Device units in one millimetre, for the metric and English modes.
    void SetDeviceResolution(double pixelsPerMmX, double pixelsPerMmY);
    void SetMapMode(int mode);
    void SetWindowOrg(QPointF origin) { FState.WindowOrg = origin; }
    void SetWindowExt(QPointF extent);
    void SetViewportOrg(QPointF origin) { FState.ViewportOrg = origin; }
    void SetViewportExt(QPointF extent);
    void OffsetWindowOrg(QPointF delta) { FState.WindowOrg += delta; }
    void OffsetViewportOrg(QPointF delta) { FState.ViewportOrg += delta; }
    void ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
    void ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
    // ModifyWorldTransform's modes: 1 identity, 2 left multiply, 3 right multiply, 4 set.
    void ModifyWorldTransform(const QTransform& transform, int mode);
    void SetBkColor(QRgb color) { FState.BkColor = color; }
    void SetBkMode(int mode) { FState.BkOpaque = mode == 2; }
    void SetTextColor(QRgb color) { FState.TextColor = color; }
    void SetTextAlign(quint32 align) { FState.TextAlign = align; }
    void SetPolyFillMode(int mode) { FState.Winding = mode == 2; }

    // --- Objects ---
    // At Index of the table; an index outside the table is ignored.
    void CreateObject(int index, TGdiObject object);
    // The lowest free slot (the Windows metafile's rule), -1 when full.
    int FreeSlot() const;
    void SelectObject(quint32 index);
    void DeleteObject(int index);

    // --- Drawing (logical units) ---
    void MoveTo(QPointF p) { FState.Position = p; }
    void LineTo(QPointF p);
    void Rectangle(const QRectF& r);
    void RoundRect(const QRectF& r, QPointF corner);
    void Ellipse(const QRectF& r);
    void Polygon(std::span<const QPointF> points);
    void PolyPolygon(std::span<const QPointF> points, std::span<const quint32> counts);
    void Polyline(std::span<const QPointF> points);
    void PolylineTo(std::span<const QPointF> points);
    void PolyBezier(std::span<const QPointF> points);
    void PolyBezierTo(std::span<const QPointF> points);
    void TextOut(QPointF reference, const QString& text, const std::optional<QRectF>& opaqueRect);
    // Dest in logical units, Source in picture pixels.
    void StretchImage(const QRectF& dest, const QImage& image, const QRectF& source);
    // A rectangle filled with the selected brush, without the pen.
    void PatBlt(const QRectF& r);

    // --- Paths ---
    void BeginPath();
    void EndPath() { FInPath = false; }
    void AbortPath();
    void CloseFigure();
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();

    // --- Clip (RGN_AND 1, RGN_OR 2, RGN_XOR 3, RGN_DIFF 4, RGN_COPY 5) ---
    void IntersectClipRect(const QRectF& r);
    void ExcludeClipRect(const QRectF& r);
    // Rectangles in device units; none with RGN_COPY takes the clip back
    // to where playing began.
    void SelectClipRects(std::span<const QRectF> rects, int mode);
    void SelectClipPath(int mode);

    // --- State ---
    void SaveDC();
    // Negative: that many levels back; positive: the level of that number.
    void RestoreDC(int level);

private:
    struct TState {
        int MapMode = MmText;
        QPointF WindowOrg;
        QPointF WindowExt{1, 1};
        QPointF ViewportOrg;
        QPointF ViewportExt{1, 1};
        QTransform World;
        TGdiPen Pen;
        TGdiBrush Brush;
        TGdiFont Font;
        QRgb TextColor = qRgb(0, 0, 0);
        QRgb BkColor = qRgb(255, 255, 255);
        bool BkOpaque = true;
        bool Winding = false;
        quint32 TextAlign = 0;
        QPointF Position;
        GraphicsState Saved = 0;
    };

    // Logical units to device units of the metafile.
    QTransform PageTransform() const;
    // The graphics' transform for logical units.
    void UseLogicalUnits();
    void UseDeviceUnits();
    std::unique_ptr<TGPPen> MakePen() const;
    std::unique_ptr<TGPBrush> MakeBrush() const;
    // Fills with the brush and outlines with the pen, or adds to the path.
    void Draw(TGPGraphicsPath& path, bool fill);
    void CombineClip(const TGPRegion& region, int mode);

    TGPGraphics& FGraphics;
    QTransform FBase;
    double FPixelsPerMmX = 96 / 25.4;
    double FPixelsPerMmY = 96 / 25.4;
    TState FState;
    std::vector<TState> FSaved;
    std::vector<TGdiObject> FObjects;
    TGPGraphicsPath FPath;
    bool FInPath = false;
    GraphicsState FOuterState;
    std::unique_ptr<TGPRegion> FInitialClip;
};
