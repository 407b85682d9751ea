/*
 * Draws GDI-style primitives, text and pictures through a QPainter obtained from FSurface.
 * Coordinates are mapped from logical units to device pixels here, while the painter itself stays
 * on an identity transform; pen widths, fonts and corner radii are therefore scaled by hand. A
 * drawing method calls BeginOp first, which restores a known painter state and the clip, then
 * applies pen, brush and raster mode as it needs them. Mapping and clip live in the canvas and are
 * reset when the device or painter changes. The clip is kept in device pixels.
 */
#include "platform/vcl/Canvas.h"

#include "platform/vcl/ScreenMetrics.h"
#include "platform/vcl/SystemColors.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <functional>
#include <vector>

namespace {

QColor ToQColor(TColor color)
{
    // ColorToRGB comes first because a TColor can name a system colour, whose channels cannot be
    // read directly.
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

int RoundCoord(double value)
{
    return static_cast<int>(std::lround(value));
}

// A negative scale swaps edges while mapping: {0, 10, 20, -30} becomes {0, -30, 20, 10}. Code that
// needs a positive width and height calls this first.
TRect Normalized(const TRect& r)
{
    return TRect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                 std::max(r.Top, r.Bottom)};
}

// Logical units per inch of the fixed mapping modes; 0 for the others.
int FixedUnitsPerInch(int mode)
{
    switch (mode) {
        case MM_LOMETRIC:
            return 254;
        case MM_HIMETRIC:
            return 2540;
        case MM_LOENGLISH:
            return 100;
        case MM_HIENGLISH:
            return 1000;
        case MM_TWIPS:
            return 1440;
        default:
            return 0;
    }
}

// The RasterOp composition modes are used just on Qt's raster engine. Other engines, such as PDF
// output, do not support them and keep source-over.
bool IsRasterEngine(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::Raster;
}

QPainter::CompositionMode PenModeComposition(TPenMode mode)
{
    switch (mode) {
        case TPenMode::pmNot:
            return QPainter::RasterOp_NotDestination;
        case TPenMode::pmNotCopy:
            return QPainter::RasterOp_NotSource;
        case TPenMode::pmMergePenNot:
            return QPainter::RasterOp_SourceOrNotDestination;
        case TPenMode::pmMaskPenNot:
            return QPainter::RasterOp_SourceAndNotDestination;
        case TPenMode::pmMergeNotPen:
            return QPainter::RasterOp_NotSourceOrDestination;
        case TPenMode::pmMaskNotPen:
            return QPainter::RasterOp_NotSourceAndDestination;
        case TPenMode::pmMerge:
            return QPainter::RasterOp_SourceOrDestination;
        case TPenMode::pmNotMerge:
            return QPainter::RasterOp_NotSourceAndNotDestination;
        case TPenMode::pmMask:
            return QPainter::RasterOp_SourceAndDestination;
        case TPenMode::pmNotMask:
            return QPainter::RasterOp_NotSourceOrNotDestination;
        case TPenMode::pmXor:
            return QPainter::RasterOp_SourceXorDestination;
        case TPenMode::pmNotXor:
            return QPainter::RasterOp_NotSourceXorDestination;
        // pmBlack and pmWhite end up here as well, because ApplyPen and ApplyBrush replace the
        // colour instead. pmNop does not get as far as drawing with the pen or brush.
        default:
            return QPainter::CompositionMode_SourceOver;
    }
}

QPainter::CompositionMode CopyModeComposition(TCopyMode mode)
{
    switch (mode) {
        case cmSrcInvert:
            return QPainter::RasterOp_SourceXorDestination;
        case cmSrcAnd:
            return QPainter::RasterOp_SourceAndDestination;
        case cmSrcPaint:
            return QPainter::RasterOp_SourceOrDestination;
        case cmNotSrcCopy:
            return QPainter::RasterOp_NotSource;
        case cmMergePaint:
            return QPainter::RasterOp_NotSourceOrDestination;
        case cmSrcErase:
            return QPainter::RasterOp_SourceAndNotDestination;
        case cmNotSrcErase:
            return QPainter::RasterOp_NotSourceAndNotDestination;
        // Source overwrites the target, alpha included, instead of blending. The modes that need
        // no source picture are handled in StretchDraw before this is asked.
        default:
            return QPainter::CompositionMode_Source;
    }
}

Qt::BrushStyle QtBrushStyle(TBrushStyle style)
{
    switch (style) {
        case TBrushStyle::bsHorizontal:
            return Qt::HorPattern;
        case TBrushStyle::bsVertical:
            return Qt::VerPattern;
        case TBrushStyle::bsFDiagonal:
            return Qt::FDiagPattern;
        case TBrushStyle::bsBDiagonal:
            return Qt::BDiagPattern;
        case TBrushStyle::bsCross:
            return Qt::CrossPattern;
        case TBrushStyle::bsDiagCross:
            return Qt::DiagCrossPattern;
        case TBrushStyle::bsClear:
            return Qt::NoBrush;
        default:
            return Qt::SolidPattern;
    }
}

}  // namespace

TCanvas::TCanvas() = default;

TCanvas::TCanvas(QPaintDevice* device) : FSurface(device) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetDevice(QPaintDevice* device)
{
    FSurface.SetDevice(device);
    ResetMapping();
}

void TCanvas::AttachPainter(QPainter* painter)
{
    FSurface.AttachPainter(painter);
    ResetMapping();
}

// Returns to one logical unit per pixel and drops the clip, whose pixels belonged to the previous
// device. Resolutions set with SetLogPixels, the fill mode and the stretch mode are kept.
void TCanvas::ResetMapping()
{
    FMapMode = MM_TEXT;
    FWindowOrg = TPoint{};
    FViewportOrg = TPoint{};
    FWindowExt = TSize{1, 1};
    FViewportExt = TSize{1, 1};
    FUnitsPerInchX = FUnitsPerInchY = 0;
    FClip.reset();
    FClipDirty = true;
}

void TCanvas::ReleaseHandle()
{
    FSurface.End();
}

bool TCanvas::HandleAllocated() const
{
    return FSurface.IsActive();
}

QPaintDevice* TCanvas::Device() const
{
    return FSurface.Device();
}

// A value set with SetLogPixels wins, then the resolution of a paper device. Everything else,
// off-screen pictures included, uses the screen's value.
int TCanvas::LogPixelsX() const
{
    if (FLogPixelsX > 0) {
        return FLogPixelsX;
    }
    if (FSurface.OnPaper()) {
        return Device()->logicalDpiX();
    }
    return ScreenPixelsPerInch();
}

int TCanvas::LogPixelsY() const
{
    if (FLogPixelsY > 0) {
        return FLogPixelsY;
    }
    if (FSurface.OnPaper()) {
        return Device()->logicalDpiY();
    }
    return ScreenPixelsPerInch();
}

// Zero or less returns to the automatic resolution. The extents are not recomputed, so call this
// before SetMapMode when a metric or English mode is to use the new values.
void TCanvas::SetLogPixels(int x, int y)
{
    FLogPixelsX = x;
    FLogPixelsY = y;
}

// Without a device the result is an invalid size, which ClipRect turns into an empty rectangle.
QSize TCanvas::DeviceSize() const
{
    const QPaintDevice* device = Device();
    return device != nullptr ? QSize(device->width(), device->height()) : QSize();
}

int TCanvas::SetPolyFillMode(int mode)
{
    const int old = FPolyFillMode;
    FPolyFillMode = mode;
    return old;
}

int TCanvas::SetStretchBltMode(int mode)
{
    const int old = FStretchMode;
    FStretchMode = mode;
    return old;
}

// --- Mapping ------------------------------------------------------------------

int TCanvas::SetMapMode(int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) {
        return 0;
    }
    const int old = FMapMode;
    FMapMode = mode;
    FUnitsPerInchX = FUnitsPerInchY = 0;
    int units = FixedUnitsPerInch(mode);
    // Isotropic mode starts with the MM_LOMETRIC extents, unless the previous mode was already
    // isotropic or anisotropic; then the caller's extents stay. Entering anisotropic mode keeps
    // the current extents too.
    if (mode == MM_ISOTROPIC && old != MM_ANISOTROPIC && old != MM_ISOTROPIC) {
        units = FixedUnitsPerInch(MM_LOMETRIC);
    }
    if (mode == MM_TEXT) {
        FWindowExt = TSize{1, 1};
        FViewportExt = TSize{1, 1};
    } else if (units > 0) {
        FWindowExt = TSize{units, units};
        // The negative height makes y grow upwards. At 96 pixels per inch MM_LOMETRIC maps 254
        // units to 96 pixels across and to -96 down.
        FViewportExt = TSize{LogPixelsX(), -LogPixelsY()};
    }
    FixIsotropic();
    return old;
}

TPoint TCanvas::SetWindowOrg(int x, int y)
{
    const TPoint old = FWindowOrg;
    FWindowOrg = TPoint{x, y};
    return old;
}

TPoint TCanvas::SetViewportOrg(int x, int y)
{
    const TPoint old = FViewportOrg;
    FViewportOrg = TPoint{x, y};
    return old;
}

// Takes effect in the isotropic and anisotropic modes alone. Zero extents are refused because the
// scale divides by them. In isotropic mode set this before the viewport extent: FixIsotropic
// shortens the viewport, and a later window extent does not bring the lost length back.
TSize TCanvas::SetWindowExt(int cx, int cy)
{
    const TSize old = FWindowExt;
    if ((FMapMode == MM_ISOTROPIC || FMapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        FWindowExt = TSize{cx, cy};
        FixIsotropic();
    }
    return old;
}

TSize TCanvas::SetViewportExt(int cx, int cy)
{
    const TSize old = FViewportExt;
    if ((FMapMode == MM_ISOTROPIC || FMapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        FViewportExt = TSize{cx, cy};
        FixIsotropic();
    }
    return old;
}

// Makes a logical unit equally long on both axes by shrinking the viewport on the longer one,
// keeping its sign. With a 100 x 100 window, a 200 x 100 viewport and 96 pixels per inch, ux is
// 2/96 and uy 1/96, so cx becomes 100.
void TCanvas::FixIsotropic()
{
    if (FMapMode != MM_ISOTROPIC) {
        return;
    }
    // Inches per logical unit along each axis; the longer one is shortened.
    const double ux = std::abs(static_cast<double>(FViewportExt.cx) / FWindowExt.cx) / LogPixelsX();
    const double uy = std::abs(static_cast<double>(FViewportExt.cy) / FWindowExt.cy) / LogPixelsY();
    if (ux > uy) {
        const int length = RoundCoord(uy * LogPixelsX() * std::abs(FWindowExt.cx));
        FViewportExt.cx = FViewportExt.cx < 0 ? -length : length;
    } else if (uy > ux) {
        const int length = RoundCoord(ux * LogPixelsY() * std::abs(FWindowExt.cy));
        FViewportExt.cy = FViewportExt.cy < 0 ? -length : length;
    }
}

// Text and fixed modes have a known answer. In the two free modes a value from SetUnitsPerInch
// wins; otherwise it follows from the scale: 96 pixels per inch with viewport 96 and window 1000
// gives 96 / 0.096 = 1000.
double TCanvas::UnitsPerInchX() const
{
    if (FMapMode == MM_TEXT) {
        return LogPixelsX();
    }
    if (const int units = FixedUnitsPerInch(FMapMode); units > 0) {
        return units;
    }
    if (FUnitsPerInchX > 0) {
        return FUnitsPerInchX;
    }
    return LogPixelsX() / std::abs(DeviceScaleX());
}

double TCanvas::UnitsPerInchY() const
{
    if (FMapMode == MM_TEXT) {
        return LogPixelsY();
    }
    if (const int units = FixedUnitsPerInch(FMapMode); units > 0) {
        return units;
    }
    if (FUnitsPerInchY > 0) {
        return FUnitsPerInchY;
    }
    return LogPixelsY() / std::abs(DeviceScaleY());
}

// Affects what UnitsPerInchX and UnitsPerInchY report in the isotropic and anisotropic modes, not
// the scale used for drawing. SetMapMode clears both values, so call this afterwards.
void TCanvas::SetUnitsPerInch(double x, double y)
{
    FUnitsPerInchX = x;
    FUnitsPerInchY = y;
}

double TCanvas::DeviceScaleX() const
{
    return static_cast<double>(FViewportExt.cx) / FWindowExt.cx;
}

double TCanvas::DeviceScaleY() const
{
    return static_cast<double>(FViewportExt.cy) / FWindowExt.cy;
}

// Computes (logical - window origin) * scale + viewport origin. With window origin 10, scale 2 and
// viewport origin 5, x = 15 maps to 30 + (5 - 20) = 15.
QTransform TCanvas::LogicalToDevice() const
{
    const double sx = DeviceScaleX();
    const double sy = DeviceScaleY();
    return QTransform(sx, 0, 0, sy, FViewportOrg.X - FWindowOrg.X * sx, FViewportOrg.Y - FWindowOrg.Y * sy);
}

TPoint TCanvas::LPtoDP(const TPoint& p) const
{
    const QPointF d = LogicalToDevice().map(QPointF(p.X, p.Y));
    return TPoint{RoundCoord(d.x()), RoundCoord(d.y())};
}

// Rounding happens in both directions, so a point need not survive a round trip when a pixel
// covers several logical units.
TPoint TCanvas::DPtoLP(const TPoint& p) const
{
    const QPointF l = LogicalToDevice().inverted().map(QPointF(p.X, p.Y));
    return TPoint{RoundCoord(l.x()), RoundCoord(l.y())};
}

// Maps two corners and keeps their order, so a negative scale leaves Left > Right or Top > Bottom.
// StretchDraw depends on this to mirror pictures.
TRect TCanvas::LPtoDP(const TRect& r) const
{
    const TPoint a = LPtoDP(TPoint{r.Left, r.Top});
    const TPoint b = LPtoDP(TPoint{r.Right, r.Bottom});
    return TRect{a.X, a.Y, b.X, b.Y};
}

TRect TCanvas::DPtoLP(const TRect& r) const
{
    const TPoint a = DPtoLP(TPoint{r.Left, r.Top});
    const TPoint b = DPtoLP(TPoint{r.Right, r.Bottom});
    return TRect{a.X, a.Y, b.X, b.Y};
}

// --- Clip ---------------------------------------------------------------------

void TCanvas::SelectClipRgn(const QRegion* region)
{
    if (region != nullptr) {
        FClip = *region;
    } else {
        FClip.reset();
    }
    FClipDirty = true;
}

// The rectangle is converted with the mapping in force now, so later mapping changes do not move
// the clip.
void TCanvas::IntersectClipRect(const TRect& logical)
{
    const QRect device = Normalized(LPtoDP(logical)).ToQRect();
    FClip = FClip ? FClip->intersected(device) : QRegion(device);
    FClipDirty = true;
}

void TCanvas::ExcludeClipRect(const TRect& logical)
{
    const QRect device = Normalized(LPtoDP(logical)).ToQRect();
    // With no clip set, the rectangle is cut out of the whole device area.
    const QRegion all = FClip ? *FClip : QRegion(QRect(QPoint(0, 0), DeviceSize()));
    FClip = all.subtracted(device);
    FClipDirty = true;
}

// Gives the bounding box of the visible area in logical units. A clip with holes or several parts
// is reported as one rectangle.
TRect TCanvas::ClipRect() const
{
    QRect visible(QPoint(0, 0), DeviceSize());
    if (FClip) {
        visible &= FClip->boundingRect();
    }
    if (visible.isEmpty()) {
        return TRect{};
    }
    return Normalized(DPtoLP(TRect::FromQRect(visible)));
}

// --- Drawing state ------------------------------------------------------------

QPainter* TCanvas::BeginOp()
{
    Changing();
    QPainter* painter = FSurface.Painter();
    if (painter == nullptr) {
        return nullptr;
    }
    if (FSurface.Claim(this) || FClipDirty) {
        // Clip regions are interpreted through the current transform, so it must be identity
        // before the device-pixel clip is set. This branch does not run for each operation; code
        // that changes the transform has to restore it itself.
        painter->setTransform(QTransform());
        if (FClip) {
            painter->setClipRegion(*FClip);
        } else {
            painter->setClipping(false);
        }
        FClipDirty = false;
    }
    // Reset for each operation, so that a raster mode or smoothing from the previous one does not
    // carry over.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setBrushOrigin(0, 0);
    painter->setOpacity(1.0);
    return painter;
}

void TCanvas::ApplyRasterMode(QPainter& painter, TPenMode mode) const
{
    if (IsRasterEngine(painter)) {
        painter.setCompositionMode(PenModeComposition(mode));
    }
}

// Sets the painter's pen and returns false when there is no outline to draw. Call it after
// BeginOp; the raster mode is applied separately.
bool TCanvas::ApplyPen(QPainter& painter) const
{
    if (FPen.Style == TPenStyle::psClear || FPen.Mode == TPenMode::pmNop) {
        painter.setPen(Qt::NoPen);
        return false;
    }
    QColor color = ToQColor(FPen.Color);
    if (FPen.Mode == TPenMode::pmBlack) {
        color = Qt::black;
    } else if (FPen.Mode == TPenMode::pmWhite) {
        color = Qt::white;
    }
    QPen pen(color);
    if (FPen.Width <= 1) {
        pen.setWidth(1);
        // Cosmetic pens stay one device pixel wide under any mapping.
        pen.setCosmetic(true);
        switch (FPen.Style) {
            case TPenStyle::psDash:
                // Dash lengths are multiples of the pen width, here pixels: 18 on, 6 off.
                pen.setDashPattern({18, 6});
                break;
            case TPenStyle::psDot:
                pen.setDashPattern({3, 3});
                break;
            case TPenStyle::psDashDot:
                pen.setDashPattern({9, 6, 3, 6});
                break;
            case TPenStyle::psDashDotDot:
                pen.setDashPattern({9, 3, 3, 3, 3, 3});
                break;
            default:
                break;
        }
        // A projecting cap would lengthen the dashes and eat into the gaps.
        pen.setCapStyle(Qt::FlatCap);
    } else {
        // Geometric pens are solid, with round ends and joins.
        pen.setWidthF(std::max(1.0, std::round(FPen.Width * std::abs(DeviceScaleX()))));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    painter.setPen(pen);
    return true;
}

// The pen's mode governs fills as well: pmNop suppresses them, pmBlack and pmWhite override the
// brush colour. False means there is nothing to fill.
bool TCanvas::ApplyBrush(QPainter& painter) const
{
    if (FBrush.Style == TBrushStyle::bsClear || FPen.Mode == TPenMode::pmNop) {
        painter.setBrush(Qt::NoBrush);
        return false;
    }
    QColor color = ToQColor(FBrush.Color);
    if (FPen.Mode == TPenMode::pmBlack) {
        color = Qt::black;
    } else if (FPen.Mode == TPenMode::pmWhite) {
        color = Qt::white;
    }
    painter.setBrush(QBrush(color, QtBrushStyle(FBrush.Style)));
    return true;
}

// The font is sized in device pixels: an em height of 12 at vertical scale 2 gives 24.
QFont TCanvas::DeviceFont() const
{
    return FFont.ToQFont(RoundCoord(FFont.EmHeight() * std::abs(DeviceScaleY())));
}

// --- Primitives ---------------------------------------------------------------

void TCanvas::MoveTo(int x, int y)
{
    FPenPos = TPoint{x, y};
    // While a path is open, points are recorded in device pixels, at pixel centres. FPath must
    // exist as long as FPathOpen is true.
    if (FPathOpen) {
        const TPoint p = LPtoDP(FPenPos);
        FPath->moveTo(p.X + 0.5, p.Y + 0.5);
    }
}

void TCanvas::LineTo(int x, int y)
{
    // Taken before FPenPos is overwritten. The pen position moves on even if nothing gets drawn,
    // so the next LineTo continues from there.
    const TPoint from = LPtoDP(FPenPos);
    const TPoint to = LPtoDP(TPoint{x, y});
    FPenPos = TPoint{x, y};
    if (FPathOpen) {
        FPath->lineTo(to.X + 0.5, to.Y + 0.5);
        return;
    }
    QPainter* painter = BeginOp();
    if (painter == nullptr) {
        return;
    }
    ApplyRasterMode(*painter, FPen.Mode);
    if (!ApplyPen(*painter)) {
        return;
    }
    // Ends that fall on the same device pixel draw nothing.
    if (from == to) {
        return;
    }
    if (painter->pen().isCosmetic()) {
        // Qt's one-pixel lines leave the end point out, as the platform's do.
        painter->drawLine(QPoint(from.X, from.Y), QPoint(to.X, to.Y));
    } else {
        painter->drawLine(QPointF(from.X + 0.5, from.Y + 0.5), QPointF(to.X + 0.5, to.Y + 0.5));
    }
}

// Shared frame for box shapes: fills without a pen, then outlines without a brush. Two passes are
// needed because the fill uses the full box and the outline an inset one. The shape itself comes
// from draw.
void TCanvas::DrawBoxShape(const TRect& box, const std::function<void(QPainter&, const QRectF&)>& draw)
{
    const TRect d = Normalized(LPtoDP(box));
    const int w = d.Right - d.Left;
    const int h = d.Bottom - d.Top;
    QPainter* painter = BeginOp();
    if (painter == nullptr || w <= 0 || h <= 0) {
        return;
    }
    ApplyRasterMode(*painter, FPen.Mode);
    if (ApplyBrush(*painter)) {
        painter->setPen(Qt::NoPen);
        draw(*painter, QRectF(d.Left, d.Top, w, h));
    }
    painter->setBrush(Qt::NoBrush);
    if (!ApplyPen(*painter)) {
        return;
    }
    // One-pixel and centred pens run through the outermost pixels; an
    // inside frame keeps a wide pen within the box.
    const double inset = FPen.Style == TPenStyle::psInsideFrame && !painter->pen().isCosmetic()
                             ? painter->pen().widthF() / 2
                             : 0.5;
    // For a box from 0 to 10 a one-pixel pen gets the rectangle 0.5 to 9.5 and marks pixels 0 and
    // 9, so right and bottom are exclusive. An inside-frame pen of width 4 is inset by 2 and
    // covers 0 to 4.
    draw(*painter, QRectF(d.Left + inset, d.Top + inset, w - 2 * inset, h - 2 * inset));
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    DrawBoxShape(TRect{left, top, right, bottom},
                 [](QPainter& painter, const QRectF& r) { painter.drawRect(r); });
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    DrawBoxShape(TRect{left, top, right, bottom},
                 [](QPainter& painter, const QRectF& r) { painter.drawEllipse(r); });
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    // The corner arguments are the full width and height of the corner ellipse, while Qt expects
    // radii: a width of 20 at scale 1 gives 10.
    const double rx = std::abs(cornerWidth * DeviceScaleX()) / 2;
    const double ry = std::abs(cornerHeight * DeviceScaleY()) / 2;
    DrawBoxShape(TRect{left, top, right, bottom},
                 [rx, ry](QPainter& painter, const QRectF& r) { painter.drawRoundedRect(r, rx, ry); });
}

// Fills with the brush and draws no outline. Reversed edges are accepted, an empty width or height
// draws nothing.
void TCanvas::FillRect(const TRect& r)
{
    const TRect d = LPtoDP(r);
    QPainter* painter = BeginOp();
    if (painter == nullptr || d.Right == d.Left || d.Bottom == d.Top) {
        return;
    }
    if (ApplyBrush(*painter)) {
        painter->setPen(Qt::NoPen);
        painter->drawRect(Normalized(d).ToQRect());
    }
}

// Draws the border in the brush colour; pen and brush style play no part. The border is one
// logical unit thick but at least one pixel: scale 3 gives 3 pixels, scale 0.378 gives 1.
void TCanvas::FrameRect(const TRect& r)
{
    const TRect d = Normalized(LPtoDP(r));
    QPainter* painter = BeginOp();
    if (painter == nullptr || d.Right <= d.Left || d.Bottom <= d.Top) {
        return;
    }
    const int bx = std::max(1, RoundCoord(std::abs(DeviceScaleX())));
    const int by = std::max(1, RoundCoord(std::abs(DeviceScaleY())));
    const QColor color = ToQColor(FBrush.Color);
    const int w = d.Right - d.Left;
    const int h = d.Bottom - d.Top;
    painter->fillRect(QRect(d.Left, d.Top, w, std::min(by, h)), color);
    painter->fillRect(QRect(d.Left, d.Bottom - by, w, std::min(by, h)), color);
    painter->fillRect(QRect(d.Left, d.Top, std::min(bx, w), h), color);
    painter->fillRect(QRect(d.Right - bx, d.Top, std::min(bx, w), h), color);
}

namespace {

QPolygon DevicePolygon(const TCanvas& canvas, std::span<const TPoint> points)
{
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const TPoint& p : points) {
        const TPoint d = canvas.LPtoDP(p);
        polygon.append(QPoint(d.X, d.Y));
    }
    return polygon;
}

}  // namespace

// Qt joins the last point to the first. Fill and outline are separate passes, as in DrawBoxShape,
// and a fill mode other than WINDING counts as odd-even.
void TCanvas::Polygon(std::span<const TPoint> points)
{
    QPainter* painter = BeginOp();
    if (painter == nullptr || points.size() < 2) {
        return;
    }
    const QPolygon polygon = DevicePolygon(*this, points);
    const Qt::FillRule rule = FPolyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    ApplyRasterMode(*painter, FPen.Mode);
    if (ApplyBrush(*painter)) {
        painter->setPen(Qt::NoPen);
        painter->drawPolygon(polygon, rule);
    }
    painter->setBrush(Qt::NoBrush);
    if (ApplyPen(*painter)) {
        painter->drawPolygon(polygon, rule);
    }
}

// Leaves the figure open and does not move the pen position.
void TCanvas::Polyline(std::span<const TPoint> points)
{
    QPainter* painter = BeginOp();
    if (painter == nullptr || points.size() < 2) {
        return;
    }
    ApplyRasterMode(*painter, FPen.Mode);
    painter->setBrush(Qt::NoBrush);
    if (ApplyPen(*painter)) {
        painter->drawPolyline(DevicePolygon(*this, points));
    }
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    QPainter* painter = BeginOp();
    if (painter != nullptr && !text.isEmpty()) {
        const QFont font = DeviceFont();
        const QFontMetricsF metrics(font, painter->device());
        const TPoint origin = LPtoDP(TPoint{x, y});
        // BeginOp does not reset the transform every time, so the move and rotation must be undone
        // by restore.
        painter->save();
        painter->translate(origin.X, origin.Y);
        // Orientation is in tenths of a degree, counter-clockwise, while Qt turns clockwise: 900
        // becomes -90. Translating first makes the text's top left corner the pivot.
        painter->rotate(-FFont.Orientation() / 10.0);
        if (FBrush.Style == TBrushStyle::bsSolid) {
            painter->fillRect(
                QRectF(0, 0, metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()),
                ToQColor(FBrush.Color));
        }
        painter->setFont(font);
        painter->setPen(ToQColor(FFont.Color()));
        // y names the top of the text but Qt draws from the baseline, hence the shift by the
        // ascent.
        painter->drawText(QPointF(0, metrics.ascent()), text);
        painter->restore();
    }
    FPenPos = TPoint{x + TextWidth(text), y};
}

// Measures with the device-sized font and divides the scale out again: 60 pixels at scale 2 are 30
// logical units.
TSize TCanvas::TextExtent(const QString& text) const
{
    const QFontMetricsF metrics(DeviceFont());
    return TSize{RoundCoord(metrics.horizontalAdvance(text) / std::abs(DeviceScaleX())),
                 RoundCoord((metrics.ascent() + metrics.descent()) / std::abs(DeviceScaleY()))};
}

// --- Pictures -----------------------------------------------------------------

void TCanvas::Draw(int x, int y, const QImage& image)
{
    // One image pixel counts as one logical unit, so the picture grows and shrinks with the
    // mapping.
    StretchDraw(TRect{x, y, x + image.width(), y + image.height()}, image);
}

void TCanvas::StretchDraw(const TRect& dest, const QImage& image)
{
    StretchDraw(dest, image, image.rect());
}

void TCanvas::StretchDraw(const TRect& dest, const QImage& image, const QRect& source)
{
    const TRect d = LPtoDP(dest);
    QPainter* painter = BeginOp();
    if (painter == nullptr || image.isNull() || source.isEmpty() || d.Left == d.Right || d.Top == d.Bottom) {
        return;
    }
    // These modes depend on the target alone and fill its rectangle. The source still has to be
    // non-empty to get here.
    if (FCopyMode == cmBlackness || FCopyMode == cmWhiteness || FCopyMode == cmDstInvert) {
        if (FCopyMode == cmDstInvert) {
            ApplyRasterMode(*painter, TPenMode::pmNot);
        }
        painter->fillRect(Normalized(d).ToQRect(), FCopyMode == cmBlackness ? Qt::black : Qt::white);
        return;
    }
    if (IsRasterEngine(*painter)) {
        painter->setCompositionMode(CopyModeComposition(FCopyMode));
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, FStretchMode == HALFTONE);
    // A destination whose extent turned negative in the mapping mirrors the picture.
    painter->save();
    // Maps the source size onto the unsorted target. With Left 100, Right 0 and a source 50 wide
    // the scale is -2, so the picture's left edge lands at 100 and its right edge at 0. This
    // replaces the painter's transform, hence the save and restore around it.
    painter->setTransform(QTransform(static_cast<double>(d.Right - d.Left) / source.width(), 0, 0,
                                     static_cast<double>(d.Bottom - d.Top) / source.height(), d.Left, d.Top));
    painter->drawImage(QPointF(0, 0), image, source);
    painter->restore();
}

// Works when the source canvas draws on a QImage and does nothing otherwise. The source rectangle
// is normalized, so mirroring comes from the destination alone.
void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    const QImage* image = source.DeviceImage();
    if (image == nullptr) {
        return;
    }
    const QRect s = Normalized(source.LPtoDP(sourceRect)).ToQRect();
    // Copying within one image needs a separate copy of the pixels; with overlapping rectangles,
    // ones already painted would be read as source.
    if (&source == this || source.Device() == Device()) {
        StretchDraw(dest, image->copy(s));
    } else {
        StretchDraw(dest, *image, s);
    }
}

const QImage* TCanvas::DeviceImage() const
{
    const QPaintDevice* device = Device();
    // The cast below is valid because the device type is checked here.
    if (device == nullptr || device->devType() != QInternal::Image) {
        return nullptr;
    }
    return static_cast<const QImage*>(device);
}

TColor TCanvas::Pixel(int x, int y) const
{
    const QImage* image = DeviceImage();
    const TPoint d = LPtoDP(TPoint{x, y});
    if (image == nullptr || !image->valid(d.X, d.Y) || (FClip && !FClip->contains(QPoint(d.X, d.Y)))) {
        // Returned for points outside the image or the clip, or when the device is no image. It
        // differs from white, which is 0x00FFFFFF.
        return static_cast<TColor>(0xFFFFFFFF);
    }
    const QRgb rgb = image->pixel(d.X, d.Y);
    return RGB(static_cast<quint8>(qRed(rgb)), static_cast<quint8>(qGreen(rgb)),
               static_cast<quint8>(qBlue(rgb)));
}

// Sets one device pixel whatever the scale, within the clip. The pen mode is not applied.
void TCanvas::SetPixel(int x, int y, TColor color)
{
    QPainter* painter = BeginOp();
    if (painter != nullptr) {
        const TPoint d = LPtoDP(TPoint{x, y});
        painter->fillRect(QRect(d.X, d.Y, 1, 1), ToQColor(color));
    }
}
