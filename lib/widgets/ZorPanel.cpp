/*
 * Draws framed panels and group boxes and passes an enabled state of their own down the widget
 * tree. SetEnabled on either class walks the direct children, descends through plain containers
 * and leaves nested panels and group boxes to their own SetEnabled. Painting runs from paintEvent
 * through PaintBevels to PaintContent. These share FPaintRect, which starts at GetPaintRect and
 * shrinks with each frame drawn, so the content must come after the bevels. Setters that change
 * the frame also recompute the contents margins.
 */
#include "lib/widgets/ZorPanel.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace {

void HorizontalLine(TCanvas& canvas, int left, int right, int y, TColor color)
{
    // The right and bottom of a rectangle lie outside it, so y to y + 1 fills one row of pixels.
    canvas.Brush().Color = color;
    canvas.FillRect(Rect(left, y, right, y + 1));
}

void VerticalLine(TCanvas& canvas, int x, int top, int bottom, TColor color)
{
    canvas.Brush().Color = color;
    canvas.FillRect(Rect(x, top, x + 1, bottom));
}

// The edge colours of a bevel: top-left, bottom-right.
std::pair<TColor, TColor> BevelColors(TBevelCut cut)
{
    if (cut == TBevelCut::bvLowered)
        return {clBtnShadow, clBtnHighlight};
    // bvRaised and bvSpace share this pair; the callers test for bvNone beforehand.
    return {clBtnHighlight, clBtnShadow};
}

// One-pixel edges along the chosen sides of Rect, which shrinks by one there.
void EdgeLines(TCanvas& canvas, TRect& rect, TBevelEdges edges, TColor topLeft, TColor bottomRight)
{
    // The edges are drawn on the unshrunk rectangle, right and bottom last, so with all four the
    // top-right and bottom-left corners take the bottomRight colour.
    if (edges & beLeft)
        VerticalLine(canvas, rect.Left, rect.Top, rect.Bottom, topLeft);
    if (edges & beTop)
        HorizontalLine(canvas, rect.Left, rect.Right, rect.Top, topLeft);
    if (edges & beRight)
        VerticalLine(canvas, rect.Right - 1, rect.Top, rect.Bottom, bottomRight);
    if (edges & beBottom)
        HorizontalLine(canvas, rect.Left, rect.Right, rect.Bottom - 1, bottomRight);
    // Shrinking waits until all edges are drawn. With all four, 0, 0, 10, 10 becomes 1, 1, 9, 9;
    // with beTop alone, 0, 1, 10, 10.
    rect.Left += (edges & beLeft) ? 1 : 0;
    rect.Top += (edges & beTop) ? 1 : 0;
    rect.Right -= (edges & beRight) ? 1 : 0;
    rect.Bottom -= (edges & beBottom) ? 1 : 0;
}

bool IsOwnContainer(const QWidget* control)
{
    // Other subclasses of TCustomZorPanel, such as TZorColorBox, do not count here: their children
    // are walked as well, and then their own SetEnabled is called.
    return qobject_cast<const TZorPanel*>(control) != nullptr ||
           qobject_cast<const TZorGroupBox*>(control) != nullptr;
}

QList<QWidget*> DirectChildren(QWidget* control)
{
    return control->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

void SetControlEnabled(QWidget* control, bool value)
{
    // A cross cast: QWidget and TOwnEnabled are unrelated bases, so a static cast would not
    // compile.
    if (auto* own = dynamic_cast<TOwnEnabled*>(control))
        own->SetEnabled(value);
    else
        control->setEnabled(value);
}

void EnableChildControls(QWidget* control, bool value)
{
    if (IsOwnContainer(control))
        return;
    for (QWidget* child : DirectChildren(control)) {
        // Descendants are switched before the child itself. For one of our containers this call
        // returns at once, and its SetEnabled below does the walk.
        EnableChildControls(child, value);
        SetControlEnabled(child, value);
    }
}

void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width)
{
    // Each pass starts from the rectangle the previous one shrank, so the lines nest inwards; a
    // width of 0 draws nothing.
    for (int i = 0; i < width; ++i) EdgeLines(canvas, rect, beAllEdges, topLeft, bottomRight);
}

void EngravedTextOut(TCanvas& canvas, int x, int y, const QString& text)
{
    // With a filled background the second text would cover the highlight left by the first.
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Font().SetColor(clBtnHighlight);
    canvas.TextOut(x + 1, y + 1, text);
    canvas.Font().SetColor(clBtnShadow);
    canvas.TextOut(x, y, text);
}

// --- TCustomZorPanel ------------------------------------------------------

TCustomZorPanel::TCustomZorPanel(QWidget* parent) : QWidget(parent)
{
    // The default raised outer bevel already needs a margin of 1.
    UpdateMargins();
}

void TCustomZorPanel::SetEnabled(bool value)
{
    if (value == FOwnEnabled)
        return;
    FOwnEnabled = value;
    // No earlier states are kept: enabling the panel also enables a control that had been disabled
    // on its own. A nested panel that already has this value returns early and leaves its children
    // as they are.
    for (QWidget* child : DirectChildren(this)) {
        EnableChildControls(child, value);
        SetControlEnabled(child, value);
    }
    update();
    emit OnChange();
}

void TCustomZorPanel::SetBevelEdges(TBevelEdges edges)
{
    if (edges == FBevelEdges)
        return;
    FBevelEdges = edges;
    UpdateMargins();
    update();
}

void TCustomZorPanel::SetBevelInner(TBevelCut cut)
{
    FBevelInner = cut;
    UpdateMargins();
    update();
}

void TCustomZorPanel::SetBevelOuter(TBevelCut cut)
{
    FBevelOuter = cut;
    UpdateMargins();
    update();
}

void TCustomZorPanel::SetBevelWidth(int width)
{
    // At least 1; a bevel is removed by setting its cut to bvNone.
    FBevelWidth = std::max(1, width);
    UpdateMargins();
    update();
}

void TCustomZorPanel::SetBorderWidth(int width)
{
    FBorderWidth = std::max(0, width);
    UpdateMargins();
    update();
}

void TCustomZorPanel::SetBorderStyle(TBorderStyle style)
{
    FBorderStyle = style;
    UpdateMargins();
    update();
}

void TCustomZorPanel::SetClientIndent(int indent)
{
    if (indent == FClientIndent)
        return;
    // Painting does not use the indent, so only the margins change. A negative value is stored but
    // counts as 0 there.
    FClientIndent = indent;
    UpdateMargins();
}

void TCustomZorPanel::SetFlat(bool value)
{
    if (value == FFlat)
        return;
    // FrameWidth does not depend on the flat look, so the margins stay.
    FFlat = value;
    update();
}

void TCustomZorPanel::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    // The attribute promises Qt that the panel covers all its pixels. It must be off for a
    // transparent panel, or what lies behind would not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, !value);
    if (value && parentWidget())
        parentWidget()->update(geometry());
    update();
}

void TCustomZorPanel::SetCaption(const QString& caption)
{
    FCaption = caption;
    update();
}

void TCustomZorPanel::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    update();
}

void TCustomZorPanel::SetColor(TColor color)
{
    FColor = color;
    update();
}

int TCustomZorPanel::FrameWidth() const
{
    // For example, a border of 4 with both bevels of width 1 gives 6, and a single border style
    // makes it 7.
    int width = FBorderWidth + (FBorderStyle == TBorderStyle::bsSingle ? 1 : 0);
    if (FBevelOuter != TBevelCut::bvNone)
        width += FBevelWidth;
    if (FBevelInner != TBevelCut::bvNone)
        width += FBevelWidth;
    return width;
}

void TCustomZorPanel::UpdateMargins()
{
    const int margin = FrameWidth() + std::max(0, FClientIndent);
    setContentsMargins(margin, margin, margin, margin);
}

void TCustomZorPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // FCanvas outlives the local painter, so it is attached for this event only and detached
    // before the painter is destroyed.
    FCanvas.AttachPainter(&painter);
    FPainting = true;
    // Starts afresh at each painting, because PaintBevels shrinks this rectangle in place.
    FPaintRect = GetPaintRect();
    PaintBevels(FCanvas);
    PaintContent(FCanvas);
    // Handlers run after the content and draw over it; Canvas() still returns the canvas for them.
    emit OnPaint();
    FPainting = false;
    FCanvas.Surface().Detach();
}

void TCustomZorPanel::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit OnMouseEnter();
}

void TCustomZorPanel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit OnMouseLeave();
}

TRect TCustomZorPanel::GetPaintRect() const
{
    return Rect(0, 0, width(), height());
}

void TCustomZorPanel::PaintBevels(TCanvas& canvas)
{
    // A reference, so each frame moves the stored rectangle inwards. A panel of 100 x 40 with both
    // bevels of 1 and a border of 4 goes from 0, 0, 100, 40 to 1, 1, 99, 39, then 5, 5, 95, 35,
    // then 6, 6, 94, 34.
    TRect& r = FPaintRect;
    if (FBorderStyle == TBorderStyle::bsSingle)
        Frame3D(canvas, r, clWindowFrame, clWindowFrame, 1);
    if (FBevelEdges != beAllEdges) {
        PaintPartialBevels(canvas);
        return;
    }
    // The flat look replaces both bevels and the border with one frame, even if both cuts are
    // bvNone.
    if (FFlat) {
        Frame3D(canvas, r, clBtnHighlight, clBtnHighlight, FBevelWidth);
        return;
    }
    if (FBevelOuter != TBevelCut::bvNone) {
        const auto [topLeft, bottomRight] = BevelColors(FBevelOuter);
        Frame3D(canvas, r, topLeft, bottomRight, FBevelWidth);
    }
    Frame3D(canvas, r, FColor, FColor, FBorderWidth);
    if (FBevelInner != TBevelCut::bvNone) {
        const auto [topLeft, bottomRight] = BevelColors(FBevelInner);
        Frame3D(canvas, r, topLeft, bottomRight, FBevelWidth);
    }
}

void TCustomZorPanel::PaintPartialBevels(TCanvas& canvas)
{
    // FBorderWidth is not used here, and sides left out of FBevelEdges keep their full extent.
    TRect& r = FPaintRect;
    if (FFlat) {
        for (int i = 0; i < FBevelWidth; ++i)
            EdgeLines(canvas, r, FBevelEdges, clBtnHighlight, clBtnHighlight);
        return;
    }
    // The outer edge first, then the inner one, each BevelWidth wide, in the
    // colours the platform gives raised and sunken edges.
    const auto paintEdge = [&](TBevelCut cut, TColor raisedTL, TColor raisedBR, TColor sunkenTL,
                               TColor sunkenBR) {
        if (cut == TBevelCut::bvNone)
            return;
        const bool lowered = cut == TBevelCut::bvLowered;
        for (int i = 0; i < FBevelWidth; ++i)
            EdgeLines(canvas, r, FBevelEdges, lowered ? sunkenTL : raisedTL, lowered ? sunkenBR : raisedBR);
    };
    paintEdge(FBevelOuter, cl3DLight, cl3DDkShadow, clBtnShadow, clBtnHighlight);
    paintEdge(FBevelInner, clBtnHighlight, clBtnShadow, cl3DDkShadow, cl3DLight);
}

void TCustomZorPanel::PaintContent(TCanvas& canvas)
{
    if (!FTransparent) {
        canvas.Brush().Style = TBrushStyle::bsSolid;
        canvas.Brush().Color = FColor;
        canvas.FillRect(FPaintRect);
    }
    if (!FCaption.isEmpty())
        DrawCaption(canvas, FPaintRect);
}

void TCustomZorPanel::DrawCaption(TCanvas& canvas, const TRect& rect)
{
    // The font must be set before the text is measured.
    canvas.SetFont(FFont);
    canvas.Brush().Style = TBrushStyle::bsClear;
    const TSize extent = canvas.TextExtent(FCaption);
    // Centred by the height of a fixed letter. In a rectangle 30 high with text 14 high, the
    // caption starts 8 below the top.
    const int y = rect.Top + (rect.Bottom - rect.Top - canvas.TextHeight(QStringLiteral("W"))) / 2;
    int x = rect.Left;
    if (FAlignment == taCenter)
        x = rect.Left + (rect.Right - rect.Left - extent.cx) / 2;
    else if (FAlignment == taRightJustify)
        x = rect.Right - extent.cx;
    if (FOwnEnabled)
        canvas.TextOut(x, y, FCaption);
    else
        EngravedTextOut(canvas, x, y, FCaption);
}

// --- TZorGroupBox ------------------------------------------------------------

TZorGroupBox::TZorGroupBox(QWidget* parent) : QGroupBox(parent) {}

TZorGroupBox::TZorGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void TZorGroupBox::SetEnabled(bool value)
{
    if (value == FOwnEnabled)
        return;
    FOwnEnabled = value;
    for (QWidget* child : DirectChildren(this)) {
        SetControlEnabled(child, value);
        EnableChildControls(child, value);
    }
    update();
    emit OnChange();
}

void TZorGroupBox::paintEvent(QPaintEvent*)
{
    // The platform's group-box look, with the caption disabled while the own state is off.
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The widget itself stays enabled, so the style option would otherwise show the caption as
    // enabled.
    if (!FOwnEnabled)
        option.state &= ~QStyle::State_Enabled;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
