#pragma once

// A GDI+ graphics: draws in world coordinates on a canvas or a picture.
//
// World coordinates pass through the world transform, then the page
// transform (page unit and page scale against the graphics' resolution),
// then, on a canvas, the canvas's own mapping into device pixels: with the
// page unit pixel one page unit is one logical unit of the canvas. The clip
// is kept in device pixels, as GDI+ keeps it, so it stays where it was set
// when the transform changes. Failures are not raised: every operation
// returns a status and keeps it as the last status; what failed is not
// drawn.

#include "platform/gdiplus/GPArea.h"
#include "platform/gdiplus/GPBrush.h"
#include "platform/gdiplus/GPStatus.h"
#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"

#include <QRegion>
#include <QString>
#include <QTransform>

#include <optional>
#include <span>
#include <vector>

class QPainter;
class TCanvas;
class TGPGraphicsPath;
class TGPFillCache;
class TGPImage;
class TGPImageAttributes;
class TGPMatrix;
class TGPPen;
class TGPFont;
class TGPRegion;
class TGPStringFormat;
class TStringLayoutCache;
class TPaintSurface;

class TGPGraphics : public TGPStatus {
public:
    // On a canvas, with its mapping, clip region and resolution as they
    // stand now (a printer canvas: the printer's resolution).
    explicit TGPGraphics(TCanvas& canvas);
    // On a canvas of a device with this resolution (a printer's context
    // with its printer).
    TGPGraphics(TCanvas& canvas, int deviceDpiX, int deviceDpiY);
    // On a picture.
    explicit TGPGraphics(TGPImage& image);
    virtual ~TGPGraphics();
    TGPGraphics(const TGPGraphics&) = delete;
    TGPGraphics& operator=(const TGPGraphics&) = delete;

    // --- Page and hints -----------------------------------------------------
    Status SetPageUnit(Unit unit);
    Unit GetPageUnit() const { return FState.PageUnit; }
    Status SetPageScale(float scale);
    float GetPageScale() const { return FState.PageScale; }
    float GetDpiX() const { return FDpiX; }
    float GetDpiY() const { return FDpiY; }
    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return FState.Smoothing; }
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return FState.TextHint; }
    Status SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const { return FState.Interpolation; }
    Status SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const { return FState.Compositing; }

    // --- World transform ----------------------------------------------------
    Status SetTransform(const TGPMatrix& matrix);
    Status GetTransform(TGPMatrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const TGPMatrix& matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace,
                           std::span<TGPPointF> points) const;

    // --- Clip ---------------------------------------------------------------
    Status SetClip(const TGPGraphics& graphics, CombineMode mode = CombineModeReplace);
    Status SetClip(const TGPRectF& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const TGPRect& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const TGPGraphicsPath& path, CombineMode mode = CombineModeReplace);
    Status SetClip(const TGPRegion& region, CombineMode mode = CombineModeReplace);
    Status IntersectClip(const TGPRectF& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const TGPRegion& region) { return SetClip(region, CombineModeIntersect); }
    Status ExcludeClip(const TGPRectF& rect) { return SetClip(rect, CombineModeExclude); }
    Status ExcludeClip(const TGPRegion& region) { return SetClip(region, CombineModeExclude); }
    Status ResetClip();
    Status TranslateClip(float dx, float dy);
    Status GetClip(TGPRegion* region) const;
    Status GetClipBounds(TGPRectF* rect) const;
    // What can still be drawn (clip, the canvas's clip, the device), in
    // world units.
    Status GetVisibleClipBounds(TGPRectF* rect) const;
    Status GetVisibleClipBounds(TGPRect* rect) const;
    bool IsClipEmpty() const { return FState.Clip.IsEmpty(); }
    bool IsVisibleClipEmpty() const;
    bool IsVisible(float x, float y) const;

    // --- State --------------------------------------------------------------
    GraphicsState Save();
    Status Restore(GraphicsState state);

    // --- Drawing ------------------------------------------------------------
    Status Clear(ARGB color);
    Status DrawLine(const TGPPen& pen, float x1, float y1, float x2, float y2);
    Status DrawLine(const TGPPen& pen, const TGPPointF& a, const TGPPointF& b)
    {
        return DrawLine(pen, a.X, a.Y, b.X, b.Y);
    }
    Status DrawLines(const TGPPen& pen, std::span<const TGPPointF> points);
    Status DrawRectangle(const TGPPen& pen, const TGPRectF& rect);
    Status DrawRectangle(const TGPPen& pen, float x, float y, float width, float height)
    {
        return DrawRectangle(pen, TGPRectF{x, y, width, height});
    }
    Status DrawEllipse(const TGPPen& pen, const TGPRectF& rect);
    Status DrawArc(const TGPPen& pen, const TGPRectF& rect, float startAngle, float sweepAngle);
    Status DrawPie(const TGPPen& pen, const TGPRectF& rect, float startAngle, float sweepAngle);
    Status DrawPolygon(const TGPPen& pen, std::span<const TGPPointF> points);
    Status DrawBezier(const TGPPen& pen, const TGPPointF& p1, const TGPPointF& p2, const TGPPointF& p3,
                      const TGPPointF& p4);
    Status DrawPath(const TGPPen& pen, const TGPGraphicsPath& path);
    Status FillRectangle(const TGPBrush& brush, const TGPRectF& rect);
    Status FillRectangle(const TGPBrush& brush, float x, float y, float width, float height)
    {
        return FillRectangle(brush, TGPRectF{x, y, width, height});
    }
    Status FillEllipse(const TGPBrush& brush, const TGPRectF& rect);
    Status FillPie(const TGPBrush& brush, const TGPRectF& rect, float startAngle, float sweepAngle);
    Status FillPolygon(const TGPBrush& brush, std::span<const TGPPointF> points,
                       FillMode mode = FillModeAlternate);
    Status FillPath(const TGPBrush& brush, const TGPGraphicsPath& path);
    Status FillRegion(const TGPBrush& brush, const TGPRegion& region);
    // Flat triangles, three corners and one colour each, that do not
    // overlap (a fan, a mesh): the pixels a FillPolygon per triangle gives
    // without smoothing, in one pass.
    Status FillTriangles(std::span<const TGPPointF> corners, std::span<const ARGB> colors);
    // At the picture's own size (its resolution against the page unit).
    Status DrawImage(const TGPImage& image, float x, float y);
    Status DrawImage(const TGPImage& image, const TGPRectF& dest);
    Status DrawImage(const TGPImage& image, float x, float y, float width, float height)
    {
        return DrawImage(image, TGPRectF{x, y, width, height});
    }
    // The source rectangle (pixels: the only source unit) stretched into
    // Dest, through the attributes' colour key.
    Status DrawImage(const TGPImage& image, const TGPRectF& dest, float srcX, float srcY, float srcWidth,
                     float srcHeight, Unit srcUnit, const TGPImageAttributes* attributes = nullptr);

    // --- Text (laid out by TStringLayout; a nil format is the default one) ---
    // With Layouts, the layout is taken from there (made there when new).
    Status DrawString(const QString& text, const TGPFont& font, const TGPRectF& layoutRect,
                      const TGPStringFormat* format, const TGPBrush& brush,
                      TStringLayoutCache* layouts = nullptr);
    Status DrawString(const QString& text, const TGPFont& font, const TGPPointF& origin,
                      const TGPStringFormat* format, const TGPBrush& brush);
    Status MeasureString(const QString& text, const TGPFont& font, const TGPRectF& layoutRect,
                         const TGPStringFormat* format, TGPRectF* boundingBox,
                         int* codepointsFitted = nullptr, int* linesFilled = nullptr) const;
    Status MeasureString(const QString& text, const TGPFont& font, const TGPPointF& origin,
                         const TGPStringFormat* format, TGPRectF* boundingBox) const;
    // One region per measurable character range of Format.
    Status MeasureCharacterRanges(const QString& text, const TGPFont& font, const TGPRectF& layoutRect,
                                  const TGPStringFormat* format, std::span<TGPRegion> regions) const;
    // The em size of Font in world units.
    double WorldEmSize(const TGPFont& font) const;

    // --- The library's overloads on class-library rectangles ------------------
    // Bounds: (Left, Top, Right, Bottom) read as X, Y, width, height.
    Status DrawRectangleBounds(const TGPPen& pen, const TRect& r);
    Status DrawRectangleRect(const TGPPen& pen, const TRect& r);
    Status FillRectangleBounds(const TGPBrush& brush, const TRect& r);
    Status FillRectangleRect(const TGPBrush& brush, const TRect& r);
    Status SetClipBounds(const TRect& r, CombineMode mode);
    // The integer bounds of the visible clip as corners.
    Status GetVisibleClipRect(TRect& r) const;
    // Text (Windows-1252) drawn into RectToGPRectF(R).
    Status DrawStringRect(const QByteArray& text, const TGPFont& font, const TGPBrush& brush,
                          const TGPStringFormat* format, const TRect& r);

    // --- Kept fills ----------------------------------------------------------
    // The fills from here on keep their rasters in Cache, under Key (what
    // the caller draws them from) and everything of this graphics their
    // pixels depend on: the world-to-device mapping, the page's origin and
    // resolution, the smoothing hint. TGPKeptFills does this for a scope.
    void BeginKeptFills(TGPFillCache& cache, const QByteArray& key);
    void EndKeptFills() { FFillCache = nullptr; }

    // --- For the drawing routines of this layer -------------------------------
    // The painter with the graphics' transform (world to device), clip and
    // hints set; nullptr when there is nothing to paint on.
    QPainter* BeginPaint();
    QTransform WorldToDevice() const;
    // Page units in one inch, by page unit and page scale.
    double PageUnitsPerInch() const;
    // Fills or strokes a Qt path given in world coordinates.
    Status FillQtPath(const TGPBrush& brush, const QPainterPath& path);
    Status StrokeQtPath(const TGPPen& pen, const QPainterPath& path, bool closed);

private:
    struct TState {
        QTransform World;
        Unit PageUnit = UnitDisplay;
        float PageScale = 1;
        // Device pixels.
        TGPArea Clip;
        // Tells clips apart: a new number for every change of Clip.
        quint64 ClipId = 0;
        SmoothingMode Smoothing = SmoothingModeDefault;
        TextRenderingHint TextHint = TextRenderingHintSystemDefault;
        InterpolationMode Interpolation = InterpolationModeBilinear;
        CompositingMode Compositing = CompositingModeSourceOver;
    };

    void Changed() { FDirty = true; }
    QTransform PageToDevice() const;
    double UnitPixels(Unit unit, double dpi) const;
    QRect DeviceRect() const;
    // Exact: the clip's outline worked out; else a rectangle it lies in.
    QRectF VisibleDeviceBounds(bool exact) const;
    TGPFillTarget FillTarget(QPainter& painter) const;
    Status CombineClip(const TGPArea& deviceArea, CombineMode mode);
    void ClipChanged();
    // Sets the clip on the painter: as pixels, else as outlines with the
    // smoothing hint of the moment.
    void ApplyClip(QPainter& painter, bool antialias, bool pixels);
    void ApplyPixelClip(QPainter& painter) const;
    void ApplyPathClip(QPainter& painter, bool antialias) const;

    TPaintSurface* FSurface;
    QTransform FDeviceTransform;
    std::optional<QRegion> FBaseClip;
    float FDpiX = 96;
    float FDpiY = 96;
    double FPagePixelsPerInchX = 96;
    double FPagePixelsPerInchY = 96;
    bool FPaper = false;
    TState FState;
    std::vector<std::pair<GraphicsState, TState>> FSaved;
    GraphicsState FNextState = 1;
    quint64 FLastClipId = 0;
    bool FDirty = true;
    // The clip and smoothing hint the painter carries from us, when it
    // carries ours: Qt works a clip out anew each time it is set, so it is
    // set again only when either changed.
    std::optional<quint64> FAppliedClip;
    bool FAppliedAntialias = false;
    TGPFillCache* FFillCache = nullptr;
};
