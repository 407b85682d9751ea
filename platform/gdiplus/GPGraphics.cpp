/*
 * Draws GDI+ style shapes, fills and images with a QPainter obtained from a canvas or image
 * surface. Setters only record state in FState; a drawing call goes through BeginPaint(), which
 * brings the painter in line with that state, and then through FillQtPath(), StrokeQtPath() or its
 * own painting. World coordinates pass through the world transform, the page unit and scale, and
 * the canvas transform, in that order. The clip is held in device coordinates, so later transform
 * changes leave it in place.
 */
#include "platform/gdiplus/GPGraphics.h"

#include "platform/gdiplus/GPFillCache.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPImage.h"
#include "platform/gdiplus/GPImageAttributes.h"
#include "platform/gdiplus/GPMatrix.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/gdiplus/GPRegion.h"
#include "platform/gdiplus/PixelRegion.h"
#include "platform/gdiplus/TriangleRaster.h"
#include "platform/vcl/Canvas.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>

namespace {

QPainterPath RectPath(const TGPRectF& rect)
{
    QPainterPath path;
    path.addRect(rect.ToQRectF());
    return path;
}

}  // namespace

// The surface is held by pointer and must outlive this object, while the canvas transform and clip
// region are taken as they are now. Pixels per inch of the page come from the canvas scale: 254
// units per inch at a factor of 0.5 make 127 pixels. The absolute value is needed because a
// mirrored axis has a negative factor.
TGPGraphics::TGPGraphics(TCanvas& canvas)
    : FSurface(&canvas.Surface()),
      FDeviceTransform(canvas.LogicalToDevice()),
      FBaseClip(canvas.ClipRegion()),
      FDpiX(static_cast<float>(canvas.LogPixelsX())),
      FDpiY(static_cast<float>(canvas.LogPixelsY())),
      FPagePixelsPerInchX(canvas.UnitsPerInchX() * std::abs(FDeviceTransform.m11())),
      FPagePixelsPerInchY(canvas.UnitsPerInchY() * std::abs(FDeviceTransform.m22())),
      FPaper(canvas.Surface().OnPaper())
{
    if (!FSurface->HasDevice() && !FSurface->IsActive()) {
        SetStatus(InvalidParameter);
    }
}

TGPGraphics::TGPGraphics(TCanvas& canvas, int deviceDpiX, int deviceDpiY) : TGPGraphics(canvas)
{
    // Replaces just the resolution that page units are converted with; the page's pixels per inch
    // keep the canvas values. Unless both numbers are positive, neither is used.
    if (deviceDpiX > 0 && deviceDpiY > 0) {
        FDpiX = static_cast<float>(deviceDpiX);
        FDpiY = static_cast<float>(deviceDpiY);
    }
}

TGPGraphics::TGPGraphics(TGPImage& image)
    : FSurface(&image.Surface()),
      FDpiX(image.GetHorizontalResolution()),
      FDpiY(image.GetVerticalResolution()),
      FPagePixelsPerInchX(image.GetHorizontalResolution()),
      FPagePixelsPerInchY(image.GetVerticalResolution())
{
    if (image.QtImage().isNull()) {
        SetStatus(InvalidParameter);
    }
}

TGPGraphics::~TGPGraphics()
{
    // The surface identifies its user by this address, so it has to drop it before the object goes
    // away.
    FSurface->Forget(this);
}

// --- Page and hints ----------------------------------------------------------

Status TGPGraphics::SetPageUnit(Unit unit)
{
    // World is refused as a page unit: it has no size of its own to map a page to the device with.
    if (unit <= UnitWorld || unit > UnitMillimeter) {
        return SetStatus(InvalidParameter);
    }
    FState.PageUnit = unit;
    Changed();
    return SetStatus(Ok);
}

Status TGPGraphics::SetPageScale(float scale)
{
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(scale > 0)) {
        return SetStatus(InvalidParameter);
    }
    FState.PageScale = scale;
    Changed();
    return SetStatus(Ok);
}

Status TGPGraphics::SetSmoothingMode(SmoothingMode mode)
{
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) {
        return SetStatus(InvalidParameter);
    }
    FState.Smoothing = mode;
    Changed();
    return SetStatus(Ok);
}

Status TGPGraphics::SetTextRenderingHint(TextRenderingHint hint)
{
    // The value is stored unchecked; BeginPaint() tells the two single-bit hints apart from the
    // rest and smooths text for all others.
    FState.TextHint = hint;
    Changed();
    return SetStatus(Ok);
}

Status TGPGraphics::SetInterpolationMode(InterpolationMode mode)
{
    if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic) {
        return SetStatus(InvalidParameter);
    }
    FState.Interpolation = mode;
    Changed();
    return SetStatus(Ok);
}

Status TGPGraphics::SetCompositingMode(CompositingMode mode)
{
    FState.Compositing = mode;
    Changed();
    return SetStatus(Ok);
}

// Returns the device pixels in one unit, before page scale: a millimetre at 254 dpi is 10. A
// display unit is a hundredth of an inch on paper and one pixel elsewhere; units not listed also
// count as one pixel.
double TGPGraphics::UnitPixels(Unit unit, double dpi) const
{
    switch (unit) {
        case UnitDisplay:
            return FPaper ? dpi / 100.0 : 1.0;
        case UnitPoint:
            return dpi / 72.0;
        case UnitInch:
            return dpi;
        case UnitDocument:
            return dpi / 300.0;
        case UnitMillimeter:
            return dpi / 25.4;
        default:
            return 1.0;
    }
}

QTransform TGPGraphics::PageToDevice() const
{
    const double sx = UnitPixels(FState.PageUnit, FDpiX) * FState.PageScale;
    const double sy = UnitPixels(FState.PageUnit, FDpiY) * FState.PageScale;
    // Qt applies the left factor first, so the page scaling comes before the canvas transform.
    // Swapping them would leave the canvas offset scaled by the page unit.
    return QTransform::fromScale(sx, sy) * FDeviceTransform;
}

QTransform TGPGraphics::WorldToDevice() const
{
    return FState.World * PageToDevice();
}

double TGPGraphics::PageUnitsPerInch() const
{
    // Dividing by the pixels of one page unit gives 25.4 for millimetres at scale 1 and 12.7 at
    // scale 2. The horizontal resolution stands for both axes.
    return FDpiX / (UnitPixels(FState.PageUnit, FDpiX) * FState.PageScale);
}

// --- World transform ---------------------------------------------------------

Status TGPGraphics::SetTransform(const TGPMatrix& matrix)
{
    FState.World = matrix.ToQTransform();
    Changed();
    return SetStatus(Ok);
}

Status TGPGraphics::GetTransform(TGPMatrix* matrix) const
{
    if (matrix == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *matrix = TGPMatrix(FState.World);
    return SetStatus(Ok);
}

Status TGPGraphics::ResetTransform()
{
    FState.World.reset();
    Changed();
    return SetStatus(Ok);
}

Status TGPGraphics::MultiplyTransform(const TGPMatrix& matrix, MatrixOrder order)
{
    // Translation, scaling and rotation end up here as matrices, so the order argument is
    // interpreted in one place.
    FState.World = TGPMatrix::Combine(FState.World, matrix.ToQTransform(), order);
    Changed();
    return SetStatus(Ok);
}

Status TGPGraphics::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    return MultiplyTransform(TGPMatrix(1, 0, 0, 1, dx, dy), order);
}

Status TGPGraphics::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    return MultiplyTransform(TGPMatrix(sx, 0, 0, sy, 0, 0), order);
}

Status TGPGraphics::RotateTransform(float angle, MatrixOrder order)
{
    return MultiplyTransform(TGPMatrix(TGPMatrix::Rotation(angle)), order);
}

// Points go from the source space to the device and from there back to the destination space, with
// device space as the identity.
Status TGPGraphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace,
                                    std::span<TGPPointF> points) const
{
    const auto toDevice = [this](CoordinateSpace space) {
        switch (space) {
            case CoordinateSpaceWorld:
                return WorldToDevice();
            case CoordinateSpacePage:
                return PageToDevice();
            default:
                return QTransform();
        }
    };
    bool invertible = false;
    const QTransform fromDevice = toDevice(destSpace).inverted(&invertible);
    // Checked before the loop, so a transform that cannot be inverted, such as one with a zero
    // scale, leaves the points untouched.
    if (!invertible) {
        return SetStatus(InvalidParameter);
    }
    const QTransform transform = toDevice(srcSpace) * fromDevice;
    for (TGPPointF& p : points) {
        const QPointF mapped = transform.map(p.ToQPointF());
        p = TGPPointF{static_cast<float>(mapped.x()), static_cast<float>(mapped.y())};
    }
    return SetStatus(Ok);
}

// --- Clip --------------------------------------------------------------------

void TGPGraphics::ClipChanged()
{
    // Each new clip gets a number not used before. The counter lives outside FState, so Restore()
    // brings back an old clip with its old number, and BeginPaint() can compare numbers instead of
    // shapes. If clip 3 is applied, replaced by 4 and restored before any painting, the painter's
    // clip need not be set again.
    FState.ClipId = ++FLastClipId;
    Changed();
}

Status TGPGraphics::CombineClip(const TGPArea& deviceArea, CombineMode mode)
{
    if (mode < CombineModeReplace || mode > CombineModeComplement) {
        return SetStatus(InvalidParameter);
    }
    // The area must already be in device coordinates; the SetClip() overloads for shapes map it
    // with the transform in force at the call.
    FState.Clip.Combine(deviceArea, mode);
    ClipChanged();
    return SetStatus(Ok);
}

Status TGPGraphics::SetClip(const TGPGraphics& graphics, CombineMode mode)
{
    // The other graphics' clip is already in device coordinates and is combined without mapping,
    // whatever the two world transforms are.
    return CombineClip(graphics.FState.Clip, mode);
}

Status TGPGraphics::SetClip(const TGPRectF& rect, CombineMode mode)
{
    return CombineClip(TGPArea(rect.ToQRectF()).Mapped(WorldToDevice()), mode);
}

Status TGPGraphics::SetClip(const TGPRect& rect, CombineMode mode)
{
    return CombineClip(TGPArea(rect.ToQRectF()).Mapped(WorldToDevice()), mode);
}

Status TGPGraphics::SetClip(const TGPGraphicsPath& path, CombineMode mode)
{
    return CombineClip(TGPArea(WorldToDevice().map(path.ToQPainterPath())), mode);
}

Status TGPGraphics::SetClip(const TGPRegion& region, CombineMode mode)
{
    return CombineClip(region.Area().Mapped(WorldToDevice()), mode);
}

Status TGPGraphics::ResetClip()
{
    FState.Clip = TGPArea();
    ClipChanged();
    return SetStatus(Ok);
}

Status TGPGraphics::TranslateClip(float dx, float dy)
{
    const QTransform w = WorldToDevice();
    // The offset is a direction, not a point, so the translation part of the transform is left
    // out. At a world scale of 2, a dx of 5 moves the clip 10 device pixels.
    const QPointF offset(dx * w.m11() + dy * w.m21(), dx * w.m12() + dy * w.m22());
    FState.Clip = FState.Clip.Mapped(QTransform::fromTranslate(offset.x(), offset.y()));
    ClipChanged();
    return SetStatus(Ok);
}

Status TGPGraphics::GetClip(TGPRegion* region) const
{
    // The clip is handed out in world coordinates of the current transform, so the same clip reads
    // differently after the transform changes.
    if (region == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *region = TGPRegion(FState.Clip.Mapped(WorldToDevice().inverted()));
    return SetStatus(Ok);
}

Status TGPGraphics::GetClipBounds(TGPRectF* rect) const
{
    if (rect == nullptr) {
        return SetStatus(InvalidParameter);
    }
    // An infinite clip reports its fixed bounds directly; mapping them back would make the answer
    // depend on the transform.
    const QRectF bounds = FState.Clip.IsInfinite() ? TGPArea::InfiniteBounds()
                                                   : WorldToDevice().inverted().mapRect(FState.Clip.Bounds());
    *rect = TGPRectF::FromQRectF(bounds);
    return SetStatus(Ok);
}

QRect TGPGraphics::DeviceRect() const
{
    const QPaintDevice* device = FSurface->Device();
    // A surface without a device gives an empty rectangle, which makes everything count as
    // invisible.
    return device != nullptr ? QRect(0, 0, device->width(), device->height()) : QRect();
}

QRectF TGPGraphics::VisibleDeviceBounds(bool exact) const
{
    // Intersects bounding rectangles of the device, the clip and the canvas clip. The result can
    // be larger than the visible area, so a non-empty answer does not prove that a pixel shows.
    // The public queries ask for exact bounds, while FillTarget() makes do with rough ones.
    QRectF visible = QRectF(DeviceRect()) & (exact ? FState.Clip.Bounds() : FState.Clip.RoughBounds());
    if (FBaseClip) {
        visible &= QRectF(FBaseClip->boundingRect());
    }
    return visible;
}

Status TGPGraphics::GetVisibleClipBounds(TGPRectF* rect) const
{
    if (rect == nullptr) {
        return SetStatus(InvalidParameter);
    }
    const QRectF visible = VisibleDeviceBounds(true);
    *rect =
        visible.isEmpty() ? TGPRectF{} : TGPRectF::FromQRectF(WorldToDevice().inverted().mapRect(visible));
    return SetStatus(Ok);
}

Status TGPGraphics::GetVisibleClipBounds(TGPRect* rect) const
{
    TGPRectF bounds;
    // A null argument is passed on as null, so the other overload reports it; the rectangle is
    // written only after Ok.
    const Status status = GetVisibleClipBounds(rect != nullptr ? &bounds : nullptr);
    if (status == Ok) {
        // Rounds outwards so that partly visible units are included: 0.4 to 9.2 becomes 0 to 10.
        const QRect r = bounds.ToQRectF().toAlignedRect();
        *rect = TGPRect{r.x(), r.y(), r.width(), r.height()};
    }
    return status;
}

bool TGPGraphics::IsVisibleClipEmpty() const
{
    return VisibleDeviceBounds(true).isEmpty();
}

bool TGPGraphics::IsVisible(float x, float y) const
{
    const QPointF p = WorldToDevice().map(QPointF(x, y));
    return FState.Clip.Contains(p) && QRectF(DeviceRect()).contains(p) &&
           (!FBaseClip || FBaseClip->contains(p.toPoint()));
}

// --- State -------------------------------------------------------------------

GraphicsState TGPGraphics::Save()
{
    const GraphicsState id = FNextState++;
    // The copy covers all of FState: transform, page settings, hints and the clip with its number.
    FSaved.emplace_back(id, FState);
    SetStatus(Ok);
    return id;
}

Status TGPGraphics::Restore(GraphicsState state)
{
    // Searches from the newest entry and drops the match together with all states saved after it:
    // with 1, 2 and 3 saved, restoring 2 leaves only 1. An id that is not found, for example one
    // already restored, changes nothing and still returns Ok.
    for (std::size_t i = FSaved.size(); i-- > 0;) {
        if (FSaved[i].first == state) {
            FState = FSaved[i].second;
            FSaved.resize(i);
            Changed();
            return SetStatus(Ok);
        }
    }
    return SetStatus(Ok);
}

// --- Painting ----------------------------------------------------------------

QPainter* TGPGraphics::BeginPaint()
{
    QPainter* painter = FSurface->Painter();
    if (painter == nullptr) {
        return nullptr;
    }
    // A successful claim means the painter may carry settings that did not come from here.
    // Forgetting the applied clip and marking the state dirty forces everything to be set again.
    if (FSurface->Claim(this)) {
        FAppliedClip.reset();
        FDirty = true;
    }
    if (FDirty) {
        const bool antialias =
            FState.Smoothing == SmoothingModeAntiAlias || FState.Smoothing == SmoothingModeHighQuality;
        const bool raster =
            painter->paintEngine() != nullptr && painter->paintEngine()->type() == QPaintEngine::Raster;
        // Clips as pixel regions where a painter pixel is a device pixel.
        // Qt works a clip path out again, smoothed or not, whenever the
        // smoothing hint is switched; pixel regions stay as they are.
        const bool pixels = raster && painter->device()->devicePixelRatio() == 1.0;
        // A pixel clip does not depend on smoothing, so only a new clip number replaces it. A path
        // clip is also renewed when smoothing switches.
        if (FAppliedClip != FState.ClipId || (!pixels && FAppliedAntialias != antialias)) {
            ApplyClip(*painter, antialias, pixels);
        }
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        // Has to follow ApplyClip(), which leaves the painter with an identity transform.
        painter->setTransform(WorldToDevice());
        painter->setRenderHint(QPainter::TextAntialiasing,
                               FState.TextHint != TextRenderingHintSingleBitPerPixel &&
                                   FState.TextHint != TextRenderingHintSingleBitPerPixelGridFit);
        painter->setRenderHint(QPainter::SmoothPixmapTransform,
                               FState.Interpolation != InterpolationModeNearestNeighbor &&
                                   FState.Interpolation != InterpolationModeLowQuality);
        // Replacing pixels outright is used on the raster engine alone; on others, source copy
        // falls back to ordinary blending.
        painter->setCompositionMode(FState.Compositing == CompositingModeSourceCopy && raster
                                        ? QPainter::CompositionMode_Source
                                        : QPainter::CompositionMode_SourceOver);
        painter->setOpacity(1.0);
        painter->setBrushOrigin(0, 0);
        FDirty = false;
    }
    return painter;
}

void TGPGraphics::ApplyClip(QPainter& painter, bool antialias, bool pixels)
{
    // The clip parts are in device coordinates, so no transform may act on them while they are
    // set.
    painter.setTransform(QTransform());
    if (pixels) {
        // GDI+ does not smooth clips: on pixels, the clip is the pixels
        // whose centres it holds.
        ApplyPixelClip(painter);
    } else {
        ApplyPathClip(painter, antialias);
    }
    // Recorded for the comparison in BeginPaint(), which skips this work while both values still
    // hold.
    FAppliedClip = FState.ClipId;
    FAppliedAntialias = antialias;
}

void TGPGraphics::ApplyPixelClip(QPainter& painter) const
{
    // With nothing to restrict, clipping is switched off instead of setting a region as large as
    // the device.
    if (!FBaseClip && FState.Clip.IsInfinite()) {
        painter.setClipping(false);
        return;
    }
    const QRect device = DeviceRect();
    // Starts from the canvas clip within the device, or the whole device, and lets each part
    // narrow it. A path is turned into pixels only inside the bounds of what is left, so earlier
    // parts reduce the work for later ones.
    QRegion clip = FBaseClip ? *FBaseClip & device : QRegion(device);
    for (const TGPArea::TPart& part : FState.Clip.Parts()) {
        clip &=
            part.Rect ? QRegion(PixelsOf(*part.Rect) & device) : PixelRegion(part.Path, clip.boundingRect());
    }
    painter.setClipRegion(clip);
}

void TGPGraphics::ApplyPathClip(QPainter& painter, bool antialias) const
{
    // A clip path is worked out with the smoothing of the moment: the old
    // clip goes first, then the hint, then the new clip.
    painter.setClipRect(QRect(), Qt::NoClip);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    if (FBaseClip) {
        painter.setClipRegion(*FBaseClip);
    } else {
        painter.setClipping(false);
    }
    // The painter intersects the parts of the clip one by one.
    bool clipping = FBaseClip.has_value();
    for (const TGPArea::TPart& part : FState.Clip.Parts()) {
        const Qt::ClipOperation op = clipping ? Qt::IntersectClip : Qt::ReplaceClip;
        if (part.Rect) {
            painter.setClipRect(*part.Rect, op);
        } else {
            painter.setClipPath(part.Path, op);
        }
        clipping = true;
    }
}

void TGPGraphics::BeginKeptFills(TGPFillCache& cache, const QByteArray& key)
{
    // The key joins the caller's bytes with the raw bytes of the transform, page origin, page
    // resolution and smoothing, so fills kept under one setting are not taken for another. Set
    // these before calling, as later changes do not enter the key.
    const QTransform m = WorldToDevice();
    const QPointF origin = PageToDevice().map(QPointF(0, 0));
    const double device[] = {m.m11(),
                             m.m12(),
                             m.m13(),
                             m.m21(),
                             m.m22(),
                             m.m23(),
                             m.m31(),
                             m.m32(),
                             m.m33(),
                             origin.x(),
                             origin.y(),
                             FPagePixelsPerInchX,
                             FPagePixelsPerInchY,
                             double(FState.Smoothing)};
    cache.Begin(key + QByteArray(reinterpret_cast<const char*>(device), sizeof device));
    // Only the address is kept, so the cache must outlive the fills that use it.
    FFillCache = &cache;
}

TGPFillTarget TGPGraphics::FillTarget(QPainter& painter) const
{
    TGPFillTarget target;
    target.Painter = &painter;
    target.WorldToDevice = WorldToDevice();
    target.PageOrigin = PageToDevice().map(QPointF(0, 0));
    target.PixelsPerInchX = FPagePixelsPerInchX;
    target.PixelsPerInchY = FPagePixelsPerInchY;
    // Rounded outwards, so a pixel the visible area only touches still belongs to the fill.
    target.DeviceBounds = VisibleDeviceBounds(false).toAlignedRect();
    target.Raster = painter.paintEngine() != nullptr && painter.paintEngine()->type() == QPaintEngine::Raster;
    // Other engines get no cache, even after BeginKeptFills().
    target.Cache = target.Raster ? FFillCache : nullptr;
    return target;
}

Status TGPGraphics::FillQtPath(const TGPBrush& brush, const QPainterPath& path)
{
    QPainter* painter = BeginPaint();
    if (painter == nullptr) {
        return SetStatus(WrongState);
    }
    // The path stays in world coordinates; the brush gets the transform with the target and does
    // the painting, and its status becomes the result.
    brush.Fill(FillTarget(*painter), path);
    return SetStatus(brush.GetLastStatus());
}

// Strokes directly with a Qt pen where Qt can express both the pen and its brush. Otherwise the
// stroke is turned into an outline, and that outline is filled.
Status TGPGraphics::StrokeQtPath(const TGPPen& pen, const QPainterPath& path, bool closed)
{
    QPainter* painter = BeginPaint();
    if (painter == nullptr) {
        return SetStatus(WrongState);
    }
    const TGPFillTarget target = FillTarget(*painter);
    QPen qpen = pen.ToQPen(target.WorldScale());
    const TGPBrush* brush = pen.GetBrush();
    // An empty result with a brush present means that Qt has no equivalent, so the brush has to
    // fill the outline itself.
    const std::optional<QBrush> qbrush = brush != nullptr ? brush->ToQBrush(target) : std::nullopt;
    if (qbrush) {
        qpen.setBrush(*qbrush);
    }
    // Inset needs an inside, so an open path is stroked centred, and so is a cosmetic pen.
    const bool inset = pen.GetAlignment() == PenAlignmentInset && closed && !qpen.isCosmetic();
    if (!inset && (brush == nullptr || qbrush)) {
        painter->strokePath(path, qpen);
        return SetStatus(Ok);
    }
    // Outlines the brush must fill itself, and inset pens: the inner half
    // of a stroke twice as wide.
    QPainterPathStroker stroker(qpen);
    if (qpen.isCosmetic()) {
        // A cosmetic pen is one device pixel wide, but the stroker works in world units: at a
        // world scale of 4 the width is 0.25. The lower limit prevents a division by zero.
        stroker.setWidth(1.0 / std::max(target.WorldScale(), 1e-9));
    } else if (inset) {
        // Half of the doubled stroke falls outside and is cut off below: a pen of 3 is stroked at
        // 6, and the inner 3 remain.
        stroker.setWidth(2.0 * qpen.widthF());
    }
    QPainterPath outline = stroker.createStroke(path);
    if (inset) {
        outline = outline.intersected(path);
    }
    // The first two cases are reached by inset pens only, as other pens with a Qt brush, or with
    // no brush, were stroked above.
    if (brush == nullptr) {
        painter->fillPath(outline, qpen.brush());
    } else if (qbrush) {
        painter->fillPath(outline, *qbrush);
    } else {
        brush->Fill(target, outline);
    }
    return SetStatus(Ok);
}

Status TGPGraphics::Clear(ARGB color)
{
    QPainter* painter = BeginPaint();
    if (painter == nullptr) {
        return SetStatus(WrongState);
    }
    // Restoring a saved painter would work out the clip again: what changes
    // is put back by hand.
    const QPainter::CompositionMode mode = painter->compositionMode();
    // The device rectangle is in pixels, so it needs an identity transform. Source mode makes the
    // colour replace what is there, alpha included, instead of blending with it; the current clip
    // still limits the area.
    painter->setTransform(QTransform());
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(DeviceRect(), QColor::fromRgba(color));
    painter->setCompositionMode(mode);
    // The state is no longer marked dirty, so the next BeginPaint() would not put the transform
    // back.
    painter->setTransform(WorldToDevice());
    return SetStatus(Ok);
}

Status TGPGraphics::DrawLine(const TGPPen& pen, float x1, float y1, float x2, float y2)
{
    QPainterPath path(QPointF(x1, y1));
    path.lineTo(x2, y2);
    return StrokeQtPath(pen, path, false);
}

Status TGPGraphics::DrawLines(const TGPPen& pen, std::span<const TGPPointF> points)
{
    // Refused before a painter is asked for, so a bad point list reports InvalidParameter even on
    // a surface that cannot be painted.
    if (points.size() < 2) {
        return SetStatus(InvalidParameter);
    }
    TGPGraphicsPath path;
    path.AddLines(points);
    // Passed as open even if the last point equals the first, so an inset pen draws these lines
    // centred.
    return StrokeQtPath(pen, path.ToQPainterPath(), false);
}

Status TGPGraphics::DrawRectangle(const TGPPen& pen, const TGPRectF& rect)
{
    return StrokeQtPath(pen, RectPath(rect), true);
}

Status TGPGraphics::DrawEllipse(const TGPPen& pen, const TGPRectF& rect)
{
    TGPGraphicsPath path;
    path.AddEllipse(rect);
    return StrokeQtPath(pen, path.ToQPainterPath(), true);
}

Status TGPGraphics::DrawArc(const TGPPen& pen, const TGPRectF& rect, float startAngle, float sweepAngle)
{
    TGPGraphicsPath path;
    path.AddArc(rect, startAngle, sweepAngle);
    return StrokeQtPath(pen, path.ToQPainterPath(), false);
}

Status TGPGraphics::DrawPie(const TGPPen& pen, const TGPRectF& rect, float startAngle, float sweepAngle)
{
    TGPGraphicsPath path;
    path.AddPie(rect, startAngle, sweepAngle);
    return StrokeQtPath(pen, path.ToQPainterPath(), true);
}

Status TGPGraphics::DrawPolygon(const TGPPen& pen, std::span<const TGPPointF> points)
{
    TGPGraphicsPath path;
    if (path.AddPolygon(points) != Ok) {
        return SetStatus(InvalidParameter);
    }
    return StrokeQtPath(pen, path.ToQPainterPath(), true);
}

Status TGPGraphics::DrawBezier(const TGPPen& pen, const TGPPointF& p1, const TGPPointF& p2,
                               const TGPPointF& p3, const TGPPointF& p4)
{
    TGPGraphicsPath path;
    path.AddBezier(p1, p2, p3, p4);
    return StrokeQtPath(pen, path.ToQPainterPath(), false);
}

Status TGPGraphics::DrawPath(const TGPPen& pen, const TGPGraphicsPath& path)
{
    // One open figure makes the whole path count as open, and an inset pen then strokes all its
    // figures centred.
    return StrokeQtPath(pen, path.ToQPainterPath(), path.AllFiguresClosed());
}

Status TGPGraphics::FillRectangle(const TGPBrush& brush, const TGPRectF& rect)
{
    return FillQtPath(brush, RectPath(rect));
}

Status TGPGraphics::FillEllipse(const TGPBrush& brush, const TGPRectF& rect)
{
    TGPGraphicsPath path;
    path.AddEllipse(rect);
    return FillQtPath(brush, path.ToQPainterPath());
}

Status TGPGraphics::FillPie(const TGPBrush& brush, const TGPRectF& rect, float startAngle, float sweepAngle)
{
    TGPGraphicsPath path;
    path.AddPie(rect, startAngle, sweepAngle);
    return FillQtPath(brush, path.ToQPainterPath());
}

Status TGPGraphics::FillPolygon(const TGPBrush& brush, std::span<const TGPPointF> points, FillMode mode)
{
    // The fill mode decides which parts of a self-crossing polygon are inside, so it has to travel
    // with the path.
    TGPGraphicsPath path(mode);
    if (path.AddPolygon(points) != Ok) {
        return SetStatus(InvalidParameter);
    }
    return FillQtPath(brush, path.ToQPainterPath());
}

Status TGPGraphics::FillPath(const TGPBrush& brush, const TGPGraphicsPath& path)
{
    return FillQtPath(brush, path.ToQPainterPath());
}

Status TGPGraphics::FillRegion(const TGPBrush& brush, const TGPRegion& region)
{
    // An infinite region has no outline to fill. The device rectangle is mapped back to world
    // coordinates instead; under a rotation its bounding box is larger than the device, which the
    // painter cuts off.
    if (region.Area().IsInfinite()) {
        QPainter* painter = BeginPaint();
        if (painter == nullptr) {
            return SetStatus(WrongState);
        }
        QPainterPath all;
        all.addRect(WorldToDevice().inverted().mapRect(QRectF(DeviceRect())));
        return FillQtPath(brush, all);
    }
    return FillQtPath(brush, region.Area().Path());
}

Status TGPGraphics::FillTriangles(std::span<const TGPPointF> corners, std::span<const ARGB> colors)
{
    // Corners come in threes with one colour for each triangle: 6 corners need exactly 2 colours.
    if (corners.size() != 3 * colors.size()) {
        return SetStatus(InvalidParameter);
    }
    QPainter* painter = BeginPaint();
    if (painter == nullptr) {
        return SetStatus(WrongState);
    }
    const TGPFillTarget target = FillTarget(*painter);
    std::vector<QPointF> device(corners.size());
    QRectF bounds;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        device[i] = target.WorldToDevice.map(corners[i].ToQPointF());
        // Uniting rectangles in Qt ignores one with no width and height, so each corner gets a
        // tiny extent to be counted.
        bounds |= QRectF(device[i], QSizeF(0.001, 0.001));
    }
    std::vector<std::vector<QRgb>> flat(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Raster pixels carry colour already multiplied by alpha: 0x80FF0000 becomes 0x80800000.
        flat[i] = {qPremultiply(colors[i])};
    }
    // Intersected in floating point first, so far-off corners cannot overflow the conversion to
    // whole pixels.
    const QRect area = (bounds & QRectF(target.DeviceBounds)).toAlignedRect() & target.DeviceBounds;
    const bool painted = PaintRasterBands(
        *painter, area, 1.0, std::nullopt,
        [&](const TRasterBand& band) {
            // Each band goes through the whole list in order, with the three corners of triangle i
            // starting at index 3 * i.
            for (std::size_t i = 0; i < colors.size(); ++i) {
                RasterTriangle(band, device[3 * i], device[3 * i + 1], device[3 * i + 2], flat[i]);
            }
        },
        QRgb(0), target.Cache);
    return SetStatus(painted ? Ok : OutOfMemory);
}

Status TGPGraphics::DrawImage(const TGPImage& image, float x, float y)
{
    // The image keeps its physical size: 192 pixels at 96 dpi are 2 inches, or 50.8 units on a
    // millimetre page at scale 1.
    const double inch = PageUnitsPerInch();
    return DrawImage(
        image, TGPRectF{x, y, static_cast<float>(image.GetWidth() / image.GetHorizontalResolution() * inch),
                        static_cast<float>(image.GetHeight() / image.GetVerticalResolution() * inch)});
}

Status TGPGraphics::DrawImage(const TGPImage& image, const TGPRectF& dest)
{
    return DrawImage(image, dest, 0, 0, static_cast<float>(image.GetWidth()),
                     static_cast<float>(image.GetHeight()), UnitPixel);
}

Status TGPGraphics::DrawImage(const TGPImage& image, const TGPRectF& dest, float srcX, float srcY,
                              float srcWidth, float srcHeight, Unit srcUnit,
                              const TGPImageAttributes* attributes)
{
    if (srcUnit != UnitPixel) {
        return SetStatus(NotImplemented);
    }
    // Source extents are divisors further down, so zero must not get through. The destination has
    // no such limit.
    if (image.QtImage().isNull() || srcWidth <= 0 || srcHeight <= 0) {
        return SetStatus(InvalidParameter);
    }
    QPainter* painter = BeginPaint();
    if (painter == nullptr) {
        return SetStatus(WrongState);
    }
    const QRectF source(srcX, srcY, srcWidth, srcHeight);
    // The image is processed only when a colour key is set; otherwise the original pixels are
    // drawn.
    const QImage pixels = attributes != nullptr && attributes->HasColorKey()
                              ? attributes->Apply(image.QtImage())
                              : image.QtImage();
    // Source pixels onto the destination; negative extents mirror.
    const QTransform worldToDevice = painter->transform();
    // The image is drawn at the origin in source pixels, and this transform stretches it into
    // place. A source 50 wide on a destination of 100 gives a factor of 2; a destination of -100
    // gives -2 and runs leftwards from X.
    painter->setTransform(QTransform(dest.Width / srcWidth, 0, 0, dest.Height / srcHeight, dest.X, dest.Y) *
                          worldToDevice);
    painter->drawImage(QPointF(0, 0), pixels, source);
    // Must be put back by hand, since BeginPaint() believes the world transform is still set.
    painter->setTransform(worldToDevice);
    return SetStatus(Ok);
}

// --- The library's overloads ---------------------------------------------------

Status TGPGraphics::DrawRectangleBounds(const TGPPen& pen, const TRect& r)
{
    // The four edge values go on unconverted, whereas DrawRectangleRect() passes the rectangle
    // through RectToGPRectF() first. The two fill methods differ in the same way.
    return DrawRectangle(pen, static_cast<float>(r.Left), static_cast<float>(r.Top),
                         static_cast<float>(r.Right), static_cast<float>(r.Bottom));
}

Status TGPGraphics::DrawRectangleRect(const TGPPen& pen, const TRect& r)
{
    return DrawRectangle(pen, RectToGPRectF(r));
}

Status TGPGraphics::FillRectangleBounds(const TGPBrush& brush, const TRect& r)
{
    return FillRectangle(brush, static_cast<float>(r.Left), static_cast<float>(r.Top),
                         static_cast<float>(r.Right), static_cast<float>(r.Bottom));
}

Status TGPGraphics::FillRectangleRect(const TGPBrush& brush, const TRect& r)
{
    return FillRectangle(brush, RectToGPRectF(r));
}

Status TGPGraphics::SetClipBounds(const TRect& r, CombineMode mode)
{
    return SetClip(TGPRect{r.Left, r.Top, r.Right, r.Bottom}, mode);
}

Status TGPGraphics::GetVisibleClipRect(TRect& r) const
{
    TGPRect bounds;
    // The address is never null, so the call succeeds, and an empty visible area arrives as a zero
    // rectangle.
    const Status status = GetVisibleClipBounds(&bounds);
    r = GPRectToRect(bounds);
    return status;
}
