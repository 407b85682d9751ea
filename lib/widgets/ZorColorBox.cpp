/*
 * Paints a colour swatch to the left of a square button and lets a click handler replace its
 * colour and opacity. A click hands copies to OnBtnClick; accepted values go through the setters,
 * which repaint, and then OnChanged fires. Calling the setters directly does not fire it.
 * GetPaintRect keeps the bevels out of the button's area, and PaintContent draws in what the
 * bevels leave.
 */
#include "lib/widgets/ZorColorBox.h"

#include "lib/gui/Colors.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "platform/gdiplus/ColorConversion.h"

namespace {

constexpr int kButtonSize = 25;
constexpr int kEnabledImage = 18;

}  // namespace

TZorColorBox::TZorColorBox(QWidget* parent) : TCustomZorPanel(parent), FButton(new TImgSpeedBtn(this))
{
    SetBevelOuter(TBevelCut::bvRaised);
    SetBevelInner(TBevelCut::bvLowered);
    SetBorderWidth(1);
    FButton->setObjectName(QStringLiteral("Btn"));
    FButton->SetDefaultImages(true);
    FButton->SetEnabledIndex(kEnabledImage);
    // A starting place only; the resize event moves the button to the right edge.
    FButton->setGeometry(0, 0, kButtonSize, kButtonSize);
    FButton->OnClick = [this](QObject*) { BtnClick(); };
    resize(100, kButtonSize);
}

const QImage& TZorColorBox::TransparentPattern()
{
    static const QImage pattern(QStringLiteral(":/patterns/CS_TRANSPARENT.png"));
    return pattern;
}

void TZorColorBox::SetInnerColor(TColor color)
{
    if (color != FInnerColor) {
        FInnerColor = color;
        update();
    }
}

void TZorColorBox::SetInnerAlpha(quint8 alpha)
{
    if (alpha != FInnerAlpha) {
        FInnerAlpha = alpha;
        update();
    }
}

void TZorColorBox::SetEnabled(bool value)
{
    if (value == Enabled()) {
        return;
    }
    TCustomZorPanel::SetEnabled(value);
    FButton->setEnabled(value);
    update();
}

void TZorColorBox::BtnClick()
{
    if (!OnBtnClick) {
        return;
    }
    // The handler works on copies, so whatever it writes is dropped unless it also sets changed.
    TColor color = FInnerColor;
    quint8 alpha = FInnerAlpha;
    bool changed = false;
    OnBtnClick(this, color, alpha, changed);
    if (changed) {
        // Both values are stored before OnChanged, so its handler reads the new pair. It fires
        // even when they equal the old ones.
        SetInnerAlpha(alpha);
        SetInnerColor(color);
        if (OnChanged) {
            OnChanged(this);
        }
    }
}

void TZorColorBox::resizeEvent(QResizeEvent* event)
{
    TCustomZorPanel::resizeEvent(event);
    ArrangeControls();
}

void TZorColorBox::ArrangeControls()
{
    // Fixing the height can bring another resize event; this test stops the recursion.
    if (height() != kButtonSize) {
        setFixedHeight(kButtonSize);
    }
    FButton->move(width() - kButtonSize, 0);
}

TRect TZorColorBox::GetPaintRect() const
{
    return TRect{0, 0, width() - kButtonSize, height()};
}

void TZorColorBox::PaintContent(TCanvas& canvas)
{
    const TRect s = PaintRect();
    // In a box 100 wide the painting starts from 0, 0, 75, 25; two bevels and a border of 1 each
    // leave s = 3, 3, 72, 22 and inner = 4, 4, 71, 21.
    const TRect inner{s.Left + 1, s.Top + 1, s.Right - 1, s.Bottom - 1};
    if (FInnerColor == clTransparent) {
        const QImage& pattern = TransparentPattern();
        // Tiles at the right and bottom may reach past inner, so they are clipped.
        canvas.IntersectClipRect(inner);
        for (int y = inner.Top; y < inner.Bottom; y += pattern.height()) {
            for (int x = inner.Left; x < inner.Right; x += pattern.width()) {
                canvas.Draw(x, y, pattern);
            }
        }
        canvas.SelectClipRgn(nullptr);
        canvas.Brush().Style = TBrushStyle::bsClear;
        canvas.Font().SetName(QStringLiteral("Arial Narrow"));
        canvas.Font().SetSize(8);
        canvas.Font().SetColor(clWindowText);
        TRect text = s;
        canvas.DrawText(QStringLiteral("Transparent"), text,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        return;
    }
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = FInnerColor;
    canvas.FillRect(inner);
    if (FInnerColor == clNone) {
        const TRect cross{inner.Left + 2, inner.Top + 2, inner.Right - 2, inner.Bottom - 2};
        canvas.Pen().Color = clBtnFace;
        canvas.Pen().Width = 2;
        canvas.Pen().Style = TPenStyle::psSolid;
        canvas.MoveTo(cross.Left, cross.Top);
        canvas.LineTo(cross.Right, cross.Bottom);
        canvas.MoveTo(cross.Right, cross.Top);
        canvas.LineTo(cross.Left, cross.Bottom);
        return;
    }
    // The fill above ignores the opacity; only the percentage shows it, and full opacity needs no
    // text.
    if (FInnerAlpha == 255) {
        return;
    }
    const bool light = ColorLuminance(FInnerColor) >= 128;
    canvas.Font().SetColor(Enabled() ? (light ? clBlack : clWhite) : (light ? clGray : clSilver));
    canvas.Brush().Style = TBrushStyle::bsClear;
    TRect text = s;
    // Integer division rounds down: 128 gives 50%, and 254 gives 99%, so 100% is not shown for a
    // value below 255.
    canvas.DrawText(QString::number(FInnerAlpha * 100 / 255) + QLatin1Char('%'), text,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
