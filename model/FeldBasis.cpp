/*
 * Keeps a field's place on the page in two forms: the stored offsets, anchors and size, and the
 * rectangles worked out from them. RecalcRect goes from the first form to the second, and
 * BeginPaint runs it before painting. Dragging goes the other way: MoveBy and ResizeBy shift the
 * rectangles, carry the offsets along and set Changed, and Normalize then repairs the result. The
 * plain setters alter just the stored values, so the rectangles lag until the next RecalcRect. Hit
 * tests and outlines work from the rectangles and corners, and UpdateTreeNode passes changes on to
 * the inspector.
 */
#include "model/FeldBasis.h"

#include "model/StreamCheck.h"

#include "model/Anchors.h"
#include "model/DocumentState.h"
#include "model/FeldResources.h"
#include "model/InspektorTree.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"
#include "model/PageView.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Left equals Right here, so InRect fails for every point, (-1,-1) included: a handle that is not
// drawn cannot be hit.
constexpr TRect NoHandle{-1, -1, -1, -1};

// Right and bottom edges lie outside, as everywhere.
bool InRect(const TRect& r, int x, int y)
{
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Inspector images of a field's node.
constexpr int ImageSelected = 73;

}  // namespace

// The field starts without a size, so RecalcRect gives an empty rectangle at the given point; x
// 350 in an area that starts at 100 gives PosX 250. Without an area the offsets stay 0 and no
// rectangle is computed.
TFeldBasis::TFeldBasis(TLayoutBereich* bereich, int y, int x, TPageView* preview)
    : Bereich(bereich), Preview(preview)
{
    HandleRects.fill(NoHandle);
    if (bereich) {
        PosX = x - bereich->GetRect().Left;
        PosY = y - bereich->GetRect().Top;
    }
    RecalcRect();
}

TFeldBasis::~TFeldBasis() = default;

void TFeldBasis::GetName(QString& name) const
{
    name = QStringLiteral("Basis-Feld");
}

// Offsets and anchors are kept, so the field takes the same relative place in the new area once
// RecalcRect runs.
void TFeldBasis::SetBereich(TLayoutBereich* bereich)
{
    if (bereich != Bereich) {
        Bereich = bereich;
        UpdateTreeNode();
    }
}

void TFeldBasis::SetHeight(int h)
{
    if (h != Height) {
        Height = h;
        if (KeepSquare) {
            // Assigned directly, since SetWidth would write Height back and update the node a
            // second time.
            Width = h;
        }
        UpdateTreeNode();
    }
}

void TFeldBasis::SetLeft(int x)
{
    if (x != PosX) {
        PosX = x;
        UpdateTreeNode();
    }
}

void TFeldBasis::SetTop(int y)
{
    if (y != PosY) {
        PosY = y;
        UpdateTreeNode();
    }
}

void TFeldBasis::SetWidth(int w)
{
    if (w != Width) {
        Width = w;
        if (KeepSquare) {
            Height = w;
        }
        UpdateTreeNode();
    }
}

void TFeldBasis::Read(TReader& reader)
{
    IsNew = false;
    Changed = false;
    ReadBase(reader);
}

void TFeldBasis::Write(TWriter& writer) const
{
    WriteBase(writer);
}

void TFeldBasis::GetInfoText(int, QString& text) const
{
    text.clear();
}

void TFeldBasis::ReadBase(TReader& reader)
{
    const int version = reader.LayoutVersion();
    int number = reader.ReadInteger();
    if (version <= 2) {
        ++number;  // old layouts count the areas from 0 for the front side
    }
    // Checked before the lookup, so a bad number ends in EReadError with Bereich left as it was.
    if (number < bkBlatt || number > bkRueckseite) {
        throw EReadError(Format(QStringLiteral("Ungültige Bereichs-Nummer %d"), {number}));
    }
    Bereich = GetLayoutCover().Bereich(number);
    PosX = reader.ReadInteger();
    PosY = reader.ReadInteger();
    Width = reader.ReadInteger();
    Height = reader.ReadInteger();
    IsFullWidth = reader.ReadBoolean();
    IsFullHeight = reader.ReadBoolean();
    RelHPos = static_cast<quint8>(reader.ReadInteger());
    RelVPos = static_cast<quint8>(reader.ReadInteger());
    // A turn by more than a full circle comes only from a damaged file.
    Angle = version >= 8 ? ReadBoundedFloat(reader, 2 * std::numbers::pi_v<long double>) : 0.0L;
    // Older layouts lack this value, and the field keeps the MitDrehen it already has.
    if (version >= 9) {
        MitDrehen = reader.ReadBoolean();
    }
    SinAngle = std::sin(Angle);
    CosAngle = std::cos(Angle);
    // The stream holds just the angle, so the tenths of a degree are derived from it. The
    // rectangles are not touched here and wait for RecalcRect.
    Drehung = GetDrehung();
}

// Order and types must match ReadBase, which reads purely by position. Angle and MitDrehen are
// written unconditionally, the form ReadBase expects from version 9 on.
void TFeldBasis::WriteBase(TWriter& writer) const
{
    writer.WriteInteger(Bereich ? Bereich->Kind : 0);
    writer.WriteInteger(PosX);
    writer.WriteInteger(PosY);
    writer.WriteInteger(Width);
    writer.WriteInteger(Height);
    writer.WriteBoolean(IsFullWidth);
    writer.WriteBoolean(IsFullHeight);
    writer.WriteInteger(RelHPos);
    writer.WriteInteger(RelVPos);
    writer.WriteFloat(Angle);
    writer.WriteBoolean(MitDrehen);
}

// Selection, tree node, handles and the Changed and Resized flags stay those of this field.
// Corners, centre and RotRegion are not copied either; RecalcRect makes them from the copied
// values.
void TFeldBasis::AssignBase(const TFeldBasis& source)
{
    IsNew = source.IsNew;
    Bereich = source.Bereich;
    PosX = source.PosX;
    PosY = source.PosY;
    Width = source.Width;
    Height = source.Height;
    IsFullWidth = source.IsFullWidth;
    IsFullHeight = source.IsFullHeight;
    RelHPos = source.RelHPos;
    RelVPos = source.RelVPos;
    FeldRect = source.FeldRect;
    DisplayRect = source.DisplayRect;
    Preview = source.Preview;
    MitDrehen = source.MitDrehen;
    Rotatable = source.Rotatable;
    // Passes through whole tenths of a degree, so a finer angle in the source arrives rounded.
    SetDrehung(source.GetDrehung());
}

// Changes the anchor but not the offset, so the same PosX is then counted from another reference.
// SetAnchorH, in contrast, clears the offset and marks the document modified.
void TFeldBasis::SetRelHPos(int anchor)
{
    if (anchor != RelHPos) {
        RelHPos = static_cast<quint8>(anchor);
        UpdateTreeNode();
    }
}

void TFeldBasis::SetRelVPos(int anchor)
{
    if (anchor != RelVPos) {
        RelVPos = static_cast<quint8>(anchor);
        UpdateTreeNode();
    }
}

void TFeldBasis::SetDrehung(int value)
{
    Drehung = value;
    // Drehung and Angle count in opposite directions, hence the subtraction: 900 becomes 270
    // degrees, about 4.712 radians. The modulo turns 0 into exactly 0, which HasDrehung relies on.
    Angle = ((3600 - value) % 3600) / 10.0L * std::numbers::pi_v<long double> / 180.0L;
    SinAngle = std::sin(Angle);
    CosAngle = std::cos(Angle);
}

int TFeldBasis::GetDrehung() const
{
    // Undoes SetDrehung: 270 degrees give -2700, and adding 3600 gives 900. The added turn keeps
    // the dividend from going negative for angles up to a full circle.
    int value = static_cast<int>(
        (Round(static_cast<double>(-Angle * 180.0L / std::numbers::pi_v<long double> * 10.0L)) + 3600) %
        3600);
    // Folds the upper half into negative turns: 2700 becomes -900, while 1800 stays.
    if (value > 1800) {
        value -= 3600;
    }
    return value;
}

// Tests the size of the selection, not its content, so ask this of a field that is selected.
bool TFeldBasis::CanRotate() const
{
    return Rotatable && DocState().gSelection.size() == 1;
}

// Resolves the anchor first, so the result is measured from the area's corner whichever anchor is
// in use. It works from PosX, not FeldRect, and is current even before RecalcRect. Bereich must be
// set.
int TFeldBasis::GetRelX() const
{
    const TRect& area = Bereich->GetRect();
    return RelHPosToAbs(RelHPos, PosX, Width, Bereich->GetMarginRect(), area) - area.Left;
}

int TFeldBasis::GetRelY() const
{
    const TRect& area = Bereich->GetRect();
    return RelVPosToAbs(RelVPos, PosY, Height, Bereich->GetMarginRect(), area) - area.Top;
}

void TFeldBasis::RecalcRect()
{
    if (!Bereich) {
        return;
    }
    const TRect margin = Bereich->GetMarginRect();
    const TRect& area = Bereich->GetRect();
    // Full sizes come first because the anchor functions below are given the finished Width and
    // Height.
    if (IsFullHeight) {
        Height = margin.Bottom - margin.Top;
    }
    if (IsFullWidth) {
        Width = margin.Right - margin.Left;
    }
    const int left = RelHPosToAbs(RelHPos, PosX, Width, margin, area);
    const int top = RelVPosToAbs(RelVPos, PosY, Height, margin, area);
    FeldRect = DisplayRect = TRect{left, top, left + Width, top + Height};
    CenterX = (DisplayRect.Left + DisplayRect.Right) / 2;
    CenterY = (DisplayRect.Top + DisplayRect.Bottom) / 2;
    if (!Rotatable) {
        RotRegion.reset();
        return;
    }
    RotateCorners();
    if (!HasDrehung()) {
        RotRegion.reset();
    } else if (!RotRegion || Corners != FRegionCorners) {
        // Every paint recomputes the rectangle; the region is made again only when the corners moved.
        RotRegion = std::make_unique<TRegion>(Corners, kWindingFill);
        FRegionCorners = Corners;
    }
}

// Turns the corners about the centre. As y grows downwards, a Drehung of 900 (cosine 0, sine -1)
// takes a point 100 to the right of the centre to 100 above it.
void TFeldBasis::RotateCorners()
{
    const TRect& r = DisplayRect;
    Corners = {TPoint{r.Left, r.Top}, TPoint{r.Right, r.Top}, TPoint{r.Right, r.Bottom},
               TPoint{r.Left, r.Bottom}};
    if (!HasDrehung()) {
        return;
    }
    for (TPoint& corner : Corners) {
        const double dx = corner.X - CenterX;
        const double dy = corner.Y - CenterY;
        corner = TPoint{CenterX + static_cast<int>(Round(CosAngle * dx - SinAngle * dy)),
                        CenterY + static_cast<int>(Round(SinAngle * dx + CosAngle * dy))};
    }
}

// Keeps the turned outline in step during a drag; RotRegion waits for RecalcRect. Unturned fields
// are skipped, since DrawRotateOutline uses DisplayRect for them.
void TFeldBasis::UpdateCorners()
{
    if (!HasDrehung()) {
        return;
    }
    CenterX = (DisplayRect.Left + DisplayRect.Right) / 2;
    CenterY = (DisplayRect.Top + DisplayRect.Bottom) / 2;
    RotateCorners();
}

void TFeldBasis::MoveBy(int dx, int dy)
{
    if (dx == 0 && dy == 0) {
        return;
    }
    Changed = true;
    // From anchor 3 the offset counts inwards from the right or bottom, so a move by 20 to the
    // right takes PosX from 50 to 30.
    PosX = RelHPos == 3 ? PosX - dx : PosX + dx;
    PosY = RelVPos == 3 ? PosY - dy : PosY + dy;
    for (TRect* r : {&FeldRect, &DisplayRect}) {
        r->Left += dx;
        r->Right += dx;
        r->Top += dy;
        r->Bottom += dy;
    }
    UpdateCorners();
    UpdateTreeNode();
}

// An edge may pass the opposite one: with Left 100, Right 300 and reLeft, dx 250 gives Left 350
// and Width -50 until Normalize swaps the edges. Without reLeft or reTop the right or bottom edge
// moves.
void TFeldBasis::ResizeBy(int dx, int dy, int edges)
{
    if (dx == 0 && dy == 0) {
        return;
    }
    Changed = true;
    // The offsets stay counted from the anchors: every repaint between two
    // steps recomputes the rectangle from them.
    if (dx != 0) {
        for (TRect* r : {&FeldRect, &DisplayRect}) {
            ((edges & reLeft) ? r->Left : r->Right) += dx;
        }
        // Otherwise the next RecalcRect would set Width back to that of the margin rectangle.
        IsFullWidth = false;
        Width = FeldRect.Right - FeldRect.Left;
        OffsetXFromRect();
    }
    if (dy != 0) {
        for (TRect* r : {&FeldRect, &DisplayRect}) {
            ((edges & reTop) ? r->Top : r->Bottom) += dy;
        }
        IsFullHeight = false;
        Height = FeldRect.Bottom - FeldRect.Top;
        OffsetYFromRect();
    }
    UpdateCorners();
    UpdateTreeNode();
    Resized = true;
}

void TFeldBasis::OffsetXFromRect()
{
    if (Bereich) {
        PosX = AbsToRelHPos(RelHPos, FeldRect.Left, Width, Bereich->GetMarginRect(), Bereich->GetRect());
    }
}

void TFeldBasis::OffsetYFromRect()
{
    if (Bereich) {
        PosY = AbsToRelVPos(RelVPos, FeldRect.Top, Height, Bereich->GetMarginRect(), Bereich->GetRect());
    }
}

// Returns at once unless the field was moved or resized; a newly built field counts as both.
// Corrections are made to FeldRect alone, and the closing RecalcRect brings DisplayRect, corners
// and region into line.
void TFeldBasis::Normalize()
{
    if (!Changed || !Bereich) {
        return;
    }
    Changed = false;
    TRect& r = FeldRect;
    if (Resized) {
        if (r.Right < r.Left) {
            std::swap(r.Left, r.Right);
        }
        if (r.Bottom < r.Top) {
            std::swap(r.Top, r.Bottom);
        }
        Width = r.Right - r.Left;
        Height = r.Bottom - r.Top;
        // A new field dropped with a click or a tiny drag is 50 mm wide and high.
        const int tiny = IsNew ? 500 : 10;
        // Edges were put in order above, so the size is not negative here. A width of 15 becomes
        // 10, or 500 for a new field.
        if (Width <= 20) {
            Width = tiny;
        }
        if (Height <= 20) {
            Height = tiny;
        }
        if (KeepSquare) {
            Width = Height = std::max(Width, Height);
        }
        r.Right = r.Left + Width;
        r.Bottom = r.Top + Height;
    }
    const TRect& area = Bereich->GetRect();
    // Both edges move by the same amount to keep the width: Left -30 in an area from 0 shifts
    // Right by 30 as well.
    if (r.Left < area.Left) {
        r.Right += area.Left - r.Left;
        r.Left = area.Left;
    }
    if (r.Top < area.Top) {
        r.Bottom += area.Top - r.Top;
        r.Top = area.Top;
    }
    // RecalcRect computes from the offsets, so they must be taken from the corrected rectangle
    // first, or the correction would be lost.
    OffsetXFromRect();
    OffsetYFromRect();
    RecalcRect();
    UpdateTreeNode();
    Resized = false;
}

void TFeldBasis::SetModified()
{
    DocState().gModified = true;
}

// Offset and anchor are both assigned before UpdateTreeNode because the caption may be computed
// from them. The rectangle follows with the next RecalcRect.
void TFeldBasis::SetAnchorH(int anchor)
{
    PosX = 0;
    RelHPos = static_cast<quint8>(anchor);
    SetModified();
    UpdateTreeNode();
}

void TFeldBasis::SetAnchorV(int anchor)
{
    PosY = 0;
    RelVPos = static_cast<quint8>(anchor);
    SetModified();
    UpdateTreeNode();
}

void TFeldBasis::AnchorLeft()
{
    SetAnchorH(1);
}

void TFeldBasis::AnchorHCenter()
{
    SetAnchorH(2);
}

void TFeldBasis::AnchorRight()
{
    SetAnchorH(3);
}

void TFeldBasis::AnchorTop()
{
    SetAnchorV(1);
}

void TFeldBasis::AnchorVCenter()
{
    SetAnchorV(2);
}

void TFeldBasis::AnchorBottom()
{
    SetAnchorV(3);
}

// Width itself changes at the next RecalcRect; a later horizontal ResizeBy ends the full width
// again.
void TFeldBasis::FullWidth()
{
    IsFullWidth = true;
    SetAnchorH(1);
}

void TFeldBasis::FullHeight()
{
    IsFullHeight = true;
    SetAnchorV(1);
}

// Handles lie outside FeldRect, so an unturned field can test its inside first. For a turned field
// the handles win, as they surround the unturned rectangle and may overlap the turned shape.
quint8 TFeldBasis::HitTest(int x, int y) const
{
    if (!HasDrehung() && InRect(DisplayRect, x, y)) {
        return HitInside;
    }
    for (int i = 0; i < static_cast<int>(HandleRects.size()); ++i) {
        if (!InRect(HandleRects[i], x, y)) {
            continue;
        }
        if (HasDrehung()) {
            // Even indexes are the corners. A middle handle ends the search with HitNone even
            // where the turned shape lies under it.
            return i % 2 == 0 ? HitRotate : HitNone;
        }
        // Maps the clockwise index to the keypad: 3, the right middle, gives 6, and 7, the left
        // middle, gives 4.
        static constexpr quint8 codes[8] = {1, 2, 3, 6, 9, 8, 7, 4};
        return codes[i];
    }
    // The region is as old as the last RecalcRect. The leading colons pick the free function,
    // which the member of the same name hides.
    return ::ContainsPoint(RotRegion.get(), x, y) ? HitInside : HitNone;
}

bool TFeldBasis::ContainsPoint(int x, int y, const TLayoutBereich* bereich) const
{
    if (bereich && bereich != Bereich) {
        return false;
    }
    return InRect(DisplayRect, x, y);
}

// InRect leaves out the right and bottom edges, so a field that ends exactly at r.Right does not
// count as inside.
bool TFeldBasis::IsInsideRect(const TRect& r) const
{
    return InRect(r, DisplayRect.Left, DisplayRect.Top) && InRect(r, DisplayRect.Right, DisplayRect.Bottom);
}

void TFeldBasis::Invalidate() const
{
    if (Preview) {
        Preview->InvalidatePageRect(DisplayRect);
    }
}

// Without a tree or node nothing happens, so setters may run before the field has a node. Text
// from GetInfoText takes precedence, and an empty one is replaced by the position.
void TFeldBasis::UpdateTreeNode()
{
    TInspectorTree* tree = DocState().gInspectorTree;
    if (!tree || !TreeNode) {
        return;
    }
    QString caption;
    GetInfoText(0, caption);
    if (caption.isEmpty()) {
        if (FeldTyp == ftForm) {
            GetName(caption);
        } else {
            caption = QStringLiteral("Position");
        }
        // Millimetres from the area's corner, with the decimal comma of the German settings.
        caption += Format(QStringLiteral(": %.1f / %.1f"), {GetRelX() / 10.0, GetRelY() / 10.0});
    }
    tree->SetCaption(TreeNode, caption);
    tree->SetFeld(TreeNode, this);
    const int image = Selected ? ImageSelected : GetBereichIcon();
    tree->SetImages(TreeNode, image, image);
}

// Alters the node but not Selected, which UpdateTreeNode reads when it next picks the image, so
// the caller has to keep the two in step.
void TFeldBasis::SelectTreeNode(bool focus)
{
    TInspectorTree* tree = DocState().gInspectorTree;
    if (!tree || !TreeNode) {
        return;
    }
    if (focus) {
        tree->SetNodeSelected(TreeNode, true);
    }
    tree->SetImages(TreeNode, ImageSelected, ImageSelected);
}

void TFeldBasis::DeselectTreeNode()
{
    TInspectorTree* tree = DocState().gInspectorTree;
    if (!tree || !TreeNode) {
        return;
    }
    tree->SetNodeSelected(TreeNode, false);
    const int image = GetBereichIcon();
    tree->SetImages(TreeNode, image, image);
}

int TFeldBasis::GetBereichIcon() const
{
    if (!Bereich) {
        return -1;
    }
    switch (Bereich->Kind) {
        case bkVorderseite:
            return 72;
        case bkSchmalseite:
            return 71;
        case bkRueckseite:
            return 70;
        default:
            return -1;
    }
}

void TFeldBasis::PaintOutlineCaption(TGPGraphics& graphics, const QString& caption) const
{
    const TFeldResources& resources = FeldResources();
    graphics.DrawString(caption, resources.OutlineFont, RectToGPRectF(PaintRect), &resources.OutlineFormat,
                        resources.OutlineBrush);
}

// The returned state must go to Restore, or the shifted origin carries over to later painting.
// Halving does not alter the size: Left 100 and Right 205 give cx 152 and a PaintRect from -52 to
// 53.
GraphicsState TFeldBasis::BeginPaint(TGPGraphics& graphics)
{
    RecalcRect();
    const GraphicsState state = graphics.Save();
    const int cx = (FeldRect.Left + FeldRect.Right) / 2;
    const int cy = (FeldRect.Top + FeldRect.Bottom) / 2;
    graphics.TranslateTransform(static_cast<float>(cx), static_cast<float>(cy));
    PaintRect = TRect{FeldRect.Left - cx, FeldRect.Top - cy, FeldRect.Right - cx, FeldRect.Bottom - cy};
    return state;
}

void TFeldBasis::Paint(TGPGraphics& graphics)
{
    // Until DrawHandles places them again, the handles cannot be hit.
    HandleRects.fill(NoHandle);
    if (DocState().gOutlineMode) {
        graphics.FillRectangleRect(FeldResources().OutlineBoxBrush, PaintRect);
    }
}

void TFeldBasis::DrawHandles(TCanvas& canvas)
{
    const TSize window = canvas.WindowExt();
    const TSize viewport = canvas.ViewportExt();
    // Logical units per device pixel, taken from the coarser axis; absolute, as an axis may be
    // mirrored. A window of 2000 over a viewport of 1000 gives 2, so d is 28.
    const double scale = std::max(std::abs(static_cast<double>(window.cx) / viewport.cx),
                                  std::abs(static_cast<double>(window.cy) / viewport.cy));
    const int d = static_cast<int>(Round(14 * scale));
    const TRect& r = FeldRect;
    // Centres the middle handles: edges 100 and 300 with d 28 give u 186, a handle from 186 to
    // 214.
    const int u = (r.Left + r.Right - d) / 2;
    const int v = (r.Top + r.Bottom - d) / 2;
    HandleRects = {
        TRect{r.Left - d, r.Top - d, r.Left, r.Top},         TRect{u, r.Top - d, u + d, r.Top},
        TRect{r.Right, r.Top - d, r.Right + d, r.Top},       TRect{r.Right, v, r.Right + d, v + d},
        TRect{r.Right, r.Bottom, r.Right + d, r.Bottom + d}, TRect{u, r.Bottom, u + d, r.Bottom + d},
        TRect{r.Left - d, r.Bottom, r.Left, r.Bottom + d},   TRect{r.Left - d, v, r.Left, v + d}};
    const QImage& mark = HasDrehung() ? FeldResources().RotMark : FeldResources().NormMark;
    const int oldStretchMode = canvas.SetStretchBltMode(COLORONCOLOR);
    const TCopyMode oldCopyMode = canvas.CopyMode();
    canvas.SetCopyMode(cmSrcInvert);
    for (const TRect& handle : HandleRects) {
        canvas.StretchDraw(handle, mark);
    }
    canvas.SetCopyMode(oldCopyMode);
    canvas.SetStretchBltMode(oldStretchMode);
}

// To erase the outline, call this again before DisplayRect or Corners change, so that the same
// pixels are inverted back.
void TFeldBasis::DrawRotateOutline() const
{
    if (!Selected || !Preview) {
        return;
    }
    if (!HasDrehung()) {
        Preview->DrawMoveFrame(DisplayRect);
        return;
    }
    Preview->BeginDraw();
    TCanvas& canvas = Preview->Canvas();
    canvas.Pen() = TPen{clBlue, 0, TPenStyle::psDot, TPenMode::pmNotXor};
    // A filled polygon would invert the inside as well.
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Polygon(Corners);
    Preview->EndDraw();
}
