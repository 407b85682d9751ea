/*
 * Carries out GDI-style drawing calls on a GDI+ graphics. The attribute setters only record values
 * in FState; each drawing call then derives the transform, pen and brush it needs from that state,
 * so a setter never has to touch the graphics. Shapes are built as a small path and either painted
 * through Draw or, while FInPath is set, collected in FPath until a fill, stroke or clip call uses
 * them up. The clip lives in the graphics and not in FState, so SaveDC and RestoreDC have to keep
 * the two in step. Rectangles and points arrive in logical units, except for SelectClipRects.
 */
#include "platform/metafile/GdiPlayer.h"

#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPFont.h"
#include "platform/gdiplus/GPHatchBrush.h"
#include "platform/gdiplus/GPMatrix.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GPRegion.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/gdiplus/GPStringFormat.h"
#include "platform/gdiplus/GPTextureBrush.h"

#include <cmath>

namespace {

// The top bit of a handle marks a stock object, and the remaining bits are its index: 0x80000005
// is stock object 5, the null brush. Handles without it index FObjects.
constexpr quint32 StockObject = 0x80000000;
// Limits how far CreateObject may grow the table, so a wild index cannot ask for a huge
// allocation. The last index that can grow it is 65535.
constexpr int MaxHandles = 0x10000;
// The pen style packs several fields in one word. 0x00011201 splits into dash style 1, end cap
// 0x0200 (flat), join 0x1000 (bevel) and the geometric bit.
constexpr quint32 PsStyleMask = 0x0F;
constexpr quint32 PsNull = 5;
constexpr quint32 PsEndCapMask = 0x0F00;
constexpr quint32 PsEndCapSquare = 0x0100;
constexpr quint32 PsEndCapFlat = 0x0200;
constexpr quint32 PsJoinMask = 0xF000;
constexpr quint32 PsJoinBevel = 0x1000;
constexpr quint32 PsJoinMiter = 0x2000;
constexpr quint32 PsGeometric = 0x00010000;
constexpr quint32 BsSolid = 0;
constexpr quint32 BsNull = 1;
constexpr quint32 BsHatched = 2;
constexpr quint32 TaUpdateCp = 1;
// Compare the whole masked value and do not test single bits: centre (6) contains the bit of right
// (2), just as baseline (24) contains the bit of bottom (8).
constexpr quint32 TaHorizontalMask = 6;
constexpr quint32 TaRight = 2;
constexpr quint32 TaCenter = 6;
constexpr quint32 TaVerticalMask = 24;
constexpr quint32 TaBottom = 8;
constexpr quint32 TaBaseline = 24;

// Forces the alpha to 255 whatever the top byte holds, so 0x00336699 becomes 0xFF336699. Without
// it a colour with a zero top byte would paint nothing.
ARGB Opaque(QRgb color)
{
    return 0xFF000000 | (color & 0x00FFFFFF);
}

TGPPointF ToGP(QPointF p)
{
    return {static_cast<float>(p.x()), static_cast<float>(p.y())};
}

// Corners may come in either order. A rectangle at x 10 with width -4 becomes x 6 with width 4.
TGPRectF ToGP(const QRectF& r)
{
    return TGPRectF::FromQRectF(r.normalized());
}

std::vector<TGPPointF> ToGP(std::span<const QPointF> points)
{
    std::vector<TGPPointF> out;
    out.reserve(points.size());
    for (const QPointF& p : points) {
        out.push_back(ToGP(p));
    }
    return out;
}

// A stock object of the graphics device interface, or nothing.
std::optional<TGdiObject> Stock(quint32 index)
{
    // Fields that are not set below keep their defaults from the header, so the stock brushes are
    // solid and the stock pens have width 0.
    TGdiObject object;
    switch (index & ~StockObject) {
        case 0:    // white brush
        case 1:    // light grey
        case 2:    // grey
        case 3:    // dark grey
        case 4: {  // black
            static constexpr int grey[] = {255, 192, 128, 64, 0};
            object.ObjectKind = TGdiObject::Brush;
            const int g = grey[index & ~StockObject];
            object.BrushValue.Color = qRgb(g, g, g);
            return object;
        }
        case 5:  // null brush
            object.ObjectKind = TGdiObject::Brush;
            object.BrushValue.Style = BsNull;
            return object;
        case 6:  // white pen
        case 7:  // black pen
            object.ObjectKind = TGdiObject::Pen;
            object.PenValue.Color = (index & ~StockObject) == 6 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            return object;
        case 8:  // null pen
            object.ObjectKind = TGdiObject::Pen;
            object.PenValue.Style = PsNull;
            return object;
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
        case 17:
            object.ObjectKind = TGdiObject::Font;
            object.FontValue.Height = 16;
            return object;
        // Indexes without a case, such as 9 and 15, give nothing, and SelectObject then keeps the
        // current selection.
        default:
            return std::nullopt;
    }
}

}  // namespace

// The graphics is held by reference and must outlive the player. The handle count is raised to at
// least 1 before the cast, since a negative count would turn into an enormous size.
TGdiPlayer::TGdiPlayer(TGPGraphics& graphics, const QTransform& base, int handles)
    : FGraphics(graphics), FBase(base), FObjects(static_cast<std::size_t>(qMax(handles, 1)))
{
    // Saved before anything is changed, so the destructor can hand the graphics back as it was
    // found. The clip read next is the limit that CombineClip later keeps to.
    FOuterState = FGraphics.Save();
    FInitialClip = std::make_unique<TGPRegion>();
    FGraphics.GetClip(FInitialClip.get());
}

TGdiPlayer::~TGdiPlayer()
{
    FGraphics.Restore(FOuterState);
}

// These values are outside FState, so RestoreDC does not bring older ones back. PageTransform uses
// them only for modes MmLoMetric to MmTwips.
void TGdiPlayer::SetDeviceResolution(double pixelsPerMmX, double pixelsPerMmY)
{
    FPixelsPerMmX = pixelsPerMmX;
    FPixelsPerMmY = pixelsPerMmY;
}

void TGdiPlayer::SetMapMode(int mode)
{
    // PageTransform indexes a table with the mode and relies on this check. Other values leave the
    // mode as it was.
    if (mode >= MmText && mode <= MmAnisotropic) {
        FState.MapMode = mode;
    }
}

void TGdiPlayer::SetWindowExt(QPointF extent)
{
    // PageTransform divides by this extent, so a zero in either direction rejects the pair and the
    // old extent stays.
    if (extent.x() != 0 && extent.y() != 0) {
        FState.WindowExt = extent;
    }
}

void TGdiPlayer::SetViewportExt(QPointF extent)
{
    if (extent.x() != 0 && extent.y() != 0) {
        FState.ViewportExt = extent;
    }
}

void TGdiPlayer::ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom)
{
    // The result goes through SetWindowExt, so a zero numerator also leaves the extent unchanged.
    // An extent of 1000 scaled by 3/2 becomes 1500.
    if (xDenom != 0 && yDenom != 0) {
        SetWindowExt({FState.WindowExt.x() * xNum / xDenom, FState.WindowExt.y() * yNum / yDenom});
    }
}

void TGdiPlayer::ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom)
{
    if (xDenom != 0 && yDenom != 0) {
        SetViewportExt({FState.ViewportExt.x() * xNum / xDenom, FState.ViewportExt.y() * yNum / yDenom});
    }
}

void TGdiPlayer::ModifyWorldTransform(const QTransform& transform, int mode)
{
    // In Qt the left factor of a product applies first. With a World that moves by 10 and a new
    // transform that doubles, x = 5 becomes 20 in mode 2 (double, then move) and 30 in mode 3
    // (move, then double).
    switch (mode) {
        case 1:
            FState.World = QTransform();
            break;
        case 2:  // the new one applies first
            FState.World = transform * FState.World;
            break;
        case 3:
            FState.World = FState.World * transform;
            break;
        case 4:
            FState.World = transform;
            break;
        default:
            break;
    }
}

QTransform TGdiPlayer::PageTransform() const
{
    const TState& s = FState;
    double sx = 1;
    double sy = 1;
    switch (s.MapMode) {
        case MmText:
            break;
        case MmIsotropic:
        case MmAnisotropic: {
            sx = s.ViewportExt.x() / s.WindowExt.x();
            sy = s.ViewportExt.y() / s.WindowExt.y();
            // Both axes take the smaller magnitude but keep their own sign, so a flipped axis
            // stays flipped: scales of 2 and -0.5 become 0.5 and -0.5.
            if (s.MapMode == MmIsotropic) {
                const double scale = qMin(std::abs(sx), std::abs(sy));
                sx = std::copysign(scale, sx);
                sy = std::copysign(scale, sy);
            }
            break;
        }
        default: {
            // Millimetres in one logical unit; the y axis points up.
            static constexpr double mm[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
            // SetMapMode admits 1 to 8 and the other cases take 1, 7 and 8, so the index runs from
            // 0 to 4. In MmLoMetric at the default resolution, 100 units are 10 mm, about 37.8
            // device units.
            const double unit = mm[s.MapMode - MmLoMetric];
            sx = unit * FPixelsPerMmX;
            sy = -unit * FPixelsPerMmY;
            break;
        }
    }
    // Applied from left to right. With window origin 100 and extent 1000, viewport origin 20 and
    // extent 500, x = 300 becomes 200, then 100, then 120.
    return QTransform::fromTranslate(-s.WindowOrg.x(), -s.WindowOrg.y()) * QTransform::fromScale(sx, sy) *
           QTransform::fromTranslate(s.ViewportOrg.x(), s.ViewportOrg.y());
}

// The order is world, page, base. The product is rebuilt on every call because setters do not
// update the graphics, so call this before passing logical coordinates to FGraphics.
void TGdiPlayer::UseLogicalUnits()
{
    FGraphics.SetTransform(TGPMatrix(FState.World * PageTransform() * FBase));
}

// Leaves out the world and page transforms, for coordinates that are already in the metafile's
// device units.
void TGdiPlayer::UseDeviceUnits()
{
    FGraphics.SetTransform(TGPMatrix(FBase));
}

void TGdiPlayer::CreateObject(int index, TGdiObject object)
{
    // Writers do not always count their handles in the header: the table
    // grows up to the largest number the interface gives out.
    if (index >= static_cast<int>(FObjects.size()) && index < MaxHandles) {
        FObjects.resize(static_cast<std::size_t>(index) + 1);
    }
    // Checked again after the growth step, which skips negative and oversized indexes. Storing at
    // 7 in a table of 3 grows it to 8 and leaves slots 3 to 6 free. An object already in the slot
    // is replaced.
    if (index >= 0 && index < static_cast<int>(FObjects.size())) {
        FObjects[static_cast<std::size_t>(index)] = std::move(object);
    }
}

int TGdiPlayer::FreeSlot() const
{
    for (std::size_t i = 0; i < FObjects.size(); ++i) {
        if (FObjects[i].ObjectKind == TGdiObject::None) {
            return static_cast<int>(i);
        }
    }
    // CreateObject ignores a negative index, so this result can be passed on to it without a
    // check.
    return -1;
}

void TGdiPlayer::SelectObject(quint32 index)
{
    std::optional<TGdiObject> stock;
    const TGdiObject* object = nullptr;
    if (index & StockObject) {
        // The local optional owns the stock object, and the pointer below refers into it, so it
        // has to live until the switch is done.
        stock = Stock(index);
        object = stock ? &*stock : nullptr;
    } else if (index < FObjects.size()) {
        object = &FObjects[index];
    }
    if (!object) {
        return;
    }
    // The values are copied into FState. Deleting or replacing the table entry later does not
    // change what is selected, and SaveDC saves the pen, brush and font themselves, not handles.
    switch (object->ObjectKind) {
        case TGdiObject::Pen:
            FState.Pen = object->PenValue;
            break;
        case TGdiObject::Brush:
            FState.Brush = object->BrushValue;
            break;
        case TGdiObject::Font:
            FState.Font = object->FontValue;
            break;
        case TGdiObject::None:
        case TGdiObject::Other:
            break;
    }
}

void TGdiPlayer::DeleteObject(int index)
{
    // An empty object has kind None, which is what FreeSlot looks for, so the slot can be used
    // again.
    CreateObject(index, TGdiObject{});
}

// Builds a new pen from the selected one on each call. Null means the null pen is selected, and
// callers then skip the outline.
std::unique_ptr<TGPPen> TGdiPlayer::MakePen() const
{
    const TGdiPen& p = FState.Pen;
    const quint32 style = p.Style & PsStyleMask;
    if (style == PsNull) {
        return nullptr;
    }
    auto pen = std::make_unique<TGPPen>(Opaque(p.Color), static_cast<float>(p.Width));
    static constexpr DashStyle dashes[] = {DashStyleSolid, DashStyleDash, DashStyleDot, DashStyleDashDot,
                                           DashStyleDashDotDot};
    // The low style bits index the table directly. 5 has already returned above, and 6 to 15 are
    // drawn solid.
    pen->SetDashStyle(style < 5 ? dashes[style] : DashStyleSolid);
    const bool geometric = (p.Style & PsGeometric) != 0;
    const quint32 cap = p.Style & PsEndCapMask;
    // End cap and join bits count only for geometric pens; the others get round caps and joins. A
    // geometric cap that is neither 0 nor square comes out flat.
    const LineCap lineCap = !geometric || cap == 0  ? LineCapRound
                            : cap == PsEndCapSquare ? LineCapSquare
                                                    : LineCapFlat;
    pen->SetLineCap(lineCap, lineCap, lineCap == LineCapRound ? DashCapRound : DashCapFlat);
    const quint32 join = p.Style & PsJoinMask;
    pen->SetLineJoin(!geometric || join == 0 ? LineJoinRound
                     : join == PsJoinBevel   ? LineJoinBevel
                                             : LineJoinMiter);
    (void)PsJoinMiter;
    (void)PsEndCapFlat;
    return pen;
}

// Null means there is nothing to fill with, either because the null brush is selected or because a
// pattern style has no image. Callers test for it.
std::unique_ptr<TGPBrush> TGdiPlayer::MakeBrush() const
{
    const TGdiBrush& b = FState.Brush;
    switch (b.Style) {
        case BsSolid:
            return std::make_unique<TGPSolidBrush>(Opaque(b.Color));
        case BsHatched:
            // The six hatches of the interface are the first six of GDI+;
            // their gaps show the background colour in opaque mode.
            return std::make_unique<TGPHatchBrush>(static_cast<HatchStyle>(b.Hatch <= 5 ? b.Hatch : 0),
                                                   Opaque(b.Color),
                                                   FState.BkOpaque ? Opaque(FState.BkColor) : 0x00000000);
        case BsNull:
            return nullptr;
        default: {
            if (b.Pattern.isNull()) {
                return nullptr;
            }
            const TGPBitmap pattern(b.Pattern);
            return std::make_unique<TGPTextureBrush>(pattern);
        }
    }
}

void TGdiPlayer::Draw(TGPGraphicsPath& path, bool fill)
{
    // Inside a path bracket nothing is painted. The shape joins FPath as a figure of its own, and
    // the fill flag is dropped because the call that ends the path decides between fill and
    // stroke.
    if (FInPath) {
        FPath.AddPath(path, false);
        return;
    }
    UseLogicalUnits();
    path.SetFillMode(FState.Winding ? FillModeWinding : FillModeAlternate);
    // The fill comes first so that the outline lies on top of it. Either step drops out by itself
    // when its brush or pen is null.
    if (fill) {
        if (const auto brush = MakeBrush()) {
            FGraphics.FillPath(*brush, path);
        }
    }
    if (const auto pen = MakePen()) {
        FGraphics.DrawPath(*pen, path);
    }
}

void TGdiPlayer::LineTo(QPointF p)
{
    TGPGraphicsPath path;
    path.AddLine(ToGP(FState.Position), ToGP(p));
    // Updated before the branch, so the current position advances both inside and outside a path.
    FState.Position = p;
    if (FInPath) {
        // Connects to the last figure, where Draw would start a new one, so a run of LineTo calls
        // forms one outline that can be closed and filled.
        FPath.AddPath(path, true);
        return;
    }
    Draw(path, false);
}

void TGdiPlayer::Rectangle(const QRectF& r)
{
    TGPGraphicsPath path;
    path.AddRectangle(ToGP(r));
    Draw(path, true);
}

void TGdiPlayer::RoundRect(const QRectF& r, QPointF corner)
{
    TGPGraphicsPath path;
    // The corner gives the full width and height of the rounding ellipse, while the path takes
    // radii: 20 by 10 becomes 10 and 5.
    path.AddRoundRect(ToGP(r), static_cast<float>(std::abs(corner.x()) / 2),
                      static_cast<float>(std::abs(corner.y()) / 2));
    Draw(path, true);
}

void TGdiPlayer::Ellipse(const QRectF& r)
{
    TGPGraphicsPath path;
    path.AddEllipse(ToGP(r));
    Draw(path, true);
}

void TGdiPlayer::Polygon(std::span<const QPointF> points)
{
    if (points.size() < 2) {
        return;
    }
    TGPGraphicsPath path;
    path.AddPolygon(ToGP(points));
    Draw(path, true);
}

void TGdiPlayer::PolyPolygon(std::span<const QPointF> points, std::span<const quint32> counts)
{
    TGPGraphicsPath path;
    std::size_t at = 0;
    for (const quint32 count : counts) {
        // Subtracting from the size avoids the overflow that at + count could have, and at never
        // exceeds the size. With 7 points and counts 3 and 5, the second polygon needs 5 of the 4
        // left, so the loop stops and only the first is drawn.
        if (count > points.size() - at) {
            break;
        }
        // Counts of 0 and 1 add no polygon, but their points are still stepped over so that the
        // next one starts at the right place.
        if (count >= 2) {
            path.AddPolygon(ToGP(points.subspan(at, count)));
        }
        at += count;
    }
    // All polygons share one path, so the fill mode works across them: in alternate mode a polygon
    // inside another cuts a hole.
    Draw(path, true);
}

void TGdiPlayer::Polyline(std::span<const QPointF> points)
{
    if (points.size() < 2) {
        return;
    }
    TGPGraphicsPath path;
    path.AddLines(ToGP(points));
    Draw(path, false);
}

void TGdiPlayer::PolylineTo(std::span<const QPointF> points)
{
    if (points.empty()) {
        return;
    }
    // The line starts at the current position, so a single point is enough to draw a segment.
    // Position is copied here before it moves to the last point.
    std::vector<QPointF> all{FState.Position};
    all.insert(all.end(), points.begin(), points.end());
    FState.Position = points.back();
    TGPGraphicsPath path;
    path.AddLines(ToGP(all));
    if (FInPath) {
        FPath.AddPath(path, true);
        return;
    }
    Draw(path, false);
}

void TGdiPlayer::PolyBezier(std::span<const QPointF> points)
{
    // A start point plus three points for each curve: 4, 7, 10 and so on. Any other count draws
    // nothing.
    if (points.size() < 4 || (points.size() - 1) % 3 != 0) {
        return;
    }
    TGPGraphicsPath path;
    path.AddBeziers(ToGP(points));
    Draw(path, false);
}

void TGdiPlayer::PolyBezierTo(std::span<const QPointF> points)
{
    // The current position supplies the start point, so the count must be a multiple of three: 6
    // points become 7 and give two curves. A bad count also leaves the position where it was.
    if (points.size() < 3 || points.size() % 3 != 0) {
        return;
    }
    std::vector<QPointF> all{FState.Position};
    all.insert(all.end(), points.begin(), points.end());
    FState.Position = points.back();
    TGPGraphicsPath path;
    path.AddBeziers(ToGP(all));
    if (FInPath) {
        FPath.AddPath(path, true);
        return;
    }
    Draw(path, false);
}

void TGdiPlayer::TextOut(QPointF reference, const QString& text, const std::optional<QRectF>& opaqueRect)
{
    UseLogicalUnits();
    // Painted before the empty text check, so a call without text can still fill its rectangle.
    if (opaqueRect) {
        FGraphics.FillRectangle(TGPSolidBrush(Opaque(FState.BkColor)), ToGP(*opaqueRect));
    }
    if (text.isEmpty()) {
        return;
    }
    const TGdiFont& f = FState.Font;
    int style = FontStyleRegular;
    style |= f.Weight >= 600 ? FontStyleBold : 0;
    style |= f.Italic ? FontStyleItalic : 0;
    style |= f.Underline ? FontStyleUnderline : 0;
    style |= f.StrikeOut ? FontStyleStrikeout : 0;
    const TGPFontFamily family(f.Face);
    const double emHeight = family.GetEmHeight(style);
    const double ascent = family.GetCellAscent(style);
    const double cell = ascent + family.GetCellDescent(style);
    // A positive height is the cell's, a negative one the em's.
    double em = f.Height == 0 ? 12 : std::abs(f.Height);
    // Converts a cell height to an em height by the ratio of the font's design units. With an em
    // of 1000, ascent 900 and descent 300, a height of 24 becomes 24 * 1000 / 1200 = 20.
    if (f.Height > 0 && cell > 0) {
        em = em * emHeight / cell;
    }
    const TGPFont font(family, static_cast<float>(em), style, UnitWorld);
    // In this mode the reference passed in is ignored and the text starts at the current position.
    if (FState.TextAlign & TaUpdateCp) {
        reference = FState.Position;
    }
    TGPRectF box;
    FGraphics.MeasureString(text, font, TGPPointF{0, 0}, &TGPStringFormat::GenericTypographic(), &box);
    // Device y grows downwards whatever the mapping mode; the text keeps
    // upright letters on a flipped page.
    const QTransform page = FState.World * PageTransform() * FBase;
    const bool flipped = page.m22() < 0;
    double dx = 0;
    // The offsets move the text box relative to the reference point, which is the origin of the
    // local transform below. A box 80 wide shifts by -80 for right and -40 for centre.
    switch (FState.TextAlign & TaHorizontalMask) {
        case TaRight:
            dx = -box.Width;
            break;
        case TaCenter:
            dx = -box.Width / 2;
            break;
        default:
            break;
    }
    // The distance from the top of the box to the baseline in logical units: an em of 20 with
    // ascent 900 of 1000 gives 18. DrawString places the top, so baseline alignment moves the text
    // up by this much.
    const double ascentWorld = emHeight > 0 ? em * ascent / emHeight : em;
    double dy = 0;
    switch (FState.TextAlign & TaVerticalMask) {
        case TaBaseline:
            dy = -ascentWorld;
            break;
        case TaBottom:
            dy = -box.Height;
            break;
        default:
            break;
    }
    // Each later factor is multiplied on the left and so applies earlier: the text is rotated,
    // then flipped, then moved to the reference. The rotation therefore turns about the reference
    // point.
    QTransform local = QTransform::fromTranslate(reference.x(), reference.y());
    if (flipped) {
        local = QTransform::fromScale(1, -1) * local;
    }
    if (f.Escapement != 0) {
        // Escapement is in tenths of a degree and counts anticlockwise, while Qt's positive angle
        // is clockwise when y points down, hence the minus sign: 900 becomes -90 degrees.
        local = QTransform().rotate(-f.Escapement / 10.0) * local;
    }
    FGraphics.SetTransform(TGPMatrix(local * page));
    // Behind the text box only when no rectangle was given, as that one has already supplied the
    // background.
    if (FState.BkOpaque && !opaqueRect) {
        FGraphics.FillRectangle(
            TGPSolidBrush(Opaque(FState.BkColor)),
            TGPRectF{static_cast<float>(dx), static_cast<float>(dy), box.Width, box.Height});
    }
    FGraphics.DrawString(text, font, TGPPointF{static_cast<float>(dx), static_cast<float>(dy)},
                         &TGPStringFormat::GenericTypographic(), TGPSolidBrush(Opaque(FState.TextColor)));
    // Lets the next call continue the line: left-aligned text at x = 100 with a width of 80 leaves
    // the position at 180.
    if (FState.TextAlign & TaUpdateCp) {
        FState.Position = reference + QPointF(box.Width, 0);
    }
}

void TGdiPlayer::StretchImage(const QRectF& dest, const QImage& image, const QRectF& source)
{
    if (image.isNull()) {
        return;
    }
    UseLogicalUnits();
    const TGPBitmap bitmap(image);
    FGraphics.DrawImage(bitmap, ToGP(dest), static_cast<float>(source.x()), static_cast<float>(source.y()),
                        static_cast<float>(source.width()), static_cast<float>(source.height()), UnitPixel);
}

void TGdiPlayer::PatBlt(const QRectF& r)
{
    UseLogicalUnits();
    if (const auto brush = MakeBrush()) {
        FGraphics.FillRectangle(*brush, ToGP(r));
    }
}

void TGdiPlayer::BeginPath()
{
    // Figures left from an earlier path are dropped. EndPath keeps them, so a fill, stroke or clip
    // can still follow it.
    FPath.Reset();
    FInPath = true;
}

void TGdiPlayer::AbortPath()
{
    FPath.Reset();
    FInPath = false;
}

void TGdiPlayer::CloseFigure()
{
    FPath.CloseFigure();
}

void TGdiPlayer::FillPath()
{
    // Using the path also ends the bracket, even if EndPath was not called. The fill mode is the
    // one set now, not the one in force when the shapes were added.
    FInPath = false;
    UseLogicalUnits();
    FPath.SetFillMode(FState.Winding ? FillModeWinding : FillModeAlternate);
    if (const auto brush = MakeBrush()) {
        FGraphics.FillPath(*brush, FPath);
    }
    FPath.Reset();
}

void TGdiPlayer::StrokePath()
{
    FInPath = false;
    UseLogicalUnits();
    if (const auto pen = MakePen()) {
        FGraphics.DrawPath(*pen, FPath);
    }
    FPath.Reset();
}

void TGdiPlayer::StrokeAndFillPath()
{
    // Must be cleared before Draw, which would otherwise add FPath to itself and paint nothing.
    FInPath = false;
    Draw(FPath, true);
    FPath.Reset();
}

// The caller sets the graphics' transform first, since it determines the units in which the region
// is read. An unknown mode leaves the clip alone.
void TGdiPlayer::CombineClip(const TGPRegion& region, int mode)
{
    switch (mode) {
        case 1:
            FGraphics.SetClip(region, CombineModeIntersect);
            break;
        case 2:
            // Union and xor can add area, so the result is intersected with FInitialClip.
            // Intersect and exclude can only shrink the clip and need no second step.
            FGraphics.SetClip(region, CombineModeUnion);
            FGraphics.SetClip(*FInitialClip, CombineModeIntersect);
            break;
        case 3:
            FGraphics.SetClip(region, CombineModeXor);
            FGraphics.SetClip(*FInitialClip, CombineModeIntersect);
            break;
        case 4:
            FGraphics.SetClip(region, CombineModeExclude);
            break;
        case 5:
            // Replacing is done in two steps, back to the initial clip and then an intersection,
            // so the new region cannot reach past it.
            FGraphics.SetClip(*FInitialClip);
            FGraphics.SetClip(region, CombineModeIntersect);
            break;
        default:
            break;
    }
}

void TGdiPlayer::IntersectClipRect(const QRectF& r)
{
    UseLogicalUnits();
    FGraphics.SetClip(ToGP(r), CombineModeIntersect);
}

void TGdiPlayer::ExcludeClipRect(const QRectF& r)
{
    UseLogicalUnits();
    FGraphics.SetClip(ToGP(r), CombineModeExclude);
}

void TGdiPlayer::SelectClipRects(std::span<const QRectF> rects, int mode)
{
    UseDeviceUnits();
    if (rects.empty()) {
        if (mode == 5) {
            FGraphics.SetClip(*FInitialClip);
        }
        return;
    }
    TGPRegion region;
    // A new GDI+ region is infinite, and a union with it would stay infinite, so it is emptied
    // before the rectangles are gathered.
    region.MakeEmpty();
    for (const QRectF& r : rects) {
        region.Union(ToGP(r));
    }
    CombineClip(region, mode);
}

void TGdiPlayer::SelectClipPath(int mode)
{
    FInPath = false;
    UseLogicalUnits();
    FPath.SetFillMode(FState.Winding ? FillModeWinding : FillModeAlternate);
    // The region is built from FPath under the fill mode just set, and has to be used before the
    // reset below empties the path.
    CombineClip(TGPRegion(FPath), mode);
    FPath.Reset();
}

void TGdiPlayer::SaveDC()
{
    // The graphics' token goes into FState before the copy is pushed, so each saved level carries
    // the token that belongs to it.
    FState.Saved = FGraphics.Save();
    FSaved.push_back(FState);
}

void TGdiPlayer::RestoreDC(int level)
{
    const int count = static_cast<int>(FSaved.size());
    // With three levels saved, -1 gives index 2, level 1 gives index 0 and level 3 gives index 2.
    // Level 0 gives -1 and is ignored, like any level that does not exist.
    const int target = level < 0 ? count + level : level - 1;
    if (target < 0 || target >= count) {
        return;
    }
    FState = FSaved[static_cast<std::size_t>(target)];
    // Drops the restored level and all those above it: going back by -2 from three levels leaves
    // one. The object table and FPath are not part of the saved state.
    FSaved.resize(static_cast<std::size_t>(target));
    // Reads the token from the state just copied back, so it must follow that assignment. This
    // brings back the clip, which FState does not hold.
    FGraphics.Restore(FState.Saved);
}
