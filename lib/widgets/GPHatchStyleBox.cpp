/*
 * Fills a combo box with one item per hatch style and paints each item as a swatch in the current
 * colours. The style number travels as item data: selection looks it up, and DrawItem passes it to
 * the hatch fill. Colour changes only trigger a repaint, since the items hold no colours.
 */
#include "lib/widgets/GPHatchStyleBox.h"

#include "lib/gui/HatchFill.h"
#include "platform/gdiplus/ColorConversion.h"

namespace {

constexpr int kStyleCount = kHatchStyleSolid + 1;

}  // namespace

TGPHatchStyleBox::TGPHatchStyleBox(QWidget* parent) : TOwnerDrawComboBox(parent)
{
    FillStyles();
}

void TGPHatchStyleBox::SetBackColor(TColor color)
{
    if (color != FBackColor) {
        FBackColor = color;
        update();
    }
}

void TGPHatchStyleBox::SetForeColor(TColor color)
{
    if (color != FForeColor) {
        FForeColor = color;
        update();
    }
}

void TGPHatchStyleBox::SetBackAlpha(quint8 alpha)
{
    if (alpha != FBackAlpha) {
        FBackAlpha = alpha;
        update();
    }
}

void TGPHatchStyleBox::SetForeAlpha(quint8 alpha)
{
    if (alpha != FForeAlpha) {
        FForeAlpha = alpha;
        update();
    }
}

void TGPHatchStyleBox::SetShowEnabled(bool value)
{
    if (value != FShowEnabled) {
        FShowEnabled = value;
        update();
    }
}

void TGPHatchStyleBox::SetForeColorAlpha(quint8 alpha, TColor color)
{
    FForeAlpha = alpha;
    FForeColor = color;
    update();
}

void TGPHatchStyleBox::SetBackColorAlpha(quint8 alpha, TColor color)
{
    FBackAlpha = alpha;
    FBackColor = color;
    update();
}

int TGPHatchStyleBox::GetHatchStyle() const
{
    return currentIndex() >= 0 ? itemData(currentIndex()).toInt() : kHatchStyleSolid;
}

void TGPHatchStyleBox::SelectHatchStyle(int style)
{
    setCurrentIndex(findData(style));
}

void TGPHatchStyleBox::FillStyles()
{
    // The style is read before clear() drops the selection. On the first call, from the
    // constructor, the list is still empty, so solid is returned and becomes the initial
    // selection.
    const int style = GetHatchStyle();
    clear();
    for (int i = 0; i < kStyleCount; ++i) {
        // The text is never painted by DrawItem, which works from the item data alone.
        addItem(QStringLiteral("X"), i);
    }
    SelectHatchStyle(style);
}

void TGPHatchStyleBox::DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state)
{
    canvas.FillRect(r);
    TRect inner{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
    canvas.Brush().Color = clWhite;
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.FillRect(inner);
    // For an item 100 by 20 at the origin, white covers 2..98 by 2..18 and the hatch 3..97 by
    // 3..17, leaving a white frame one pixel wide.
    inner = TRect{inner.Left + 1, inner.Top + 1, inner.Right - 1, inner.Bottom - 1};
    ARGB fore = MakeARGB(FForeAlpha, FForeColor);
    ARGB back = MakeARGB(FBackAlpha, FBackColor);
    if (FShowEnabled && (state & (odGrayed | odDisabled))) {
        fore = ColorToARGB(clGrayText);
        back = ColorToARGB(clWhite);
    }
    HatchFillCanvas(canvas, inner, itemData(index).toInt(), fore, back);
}
