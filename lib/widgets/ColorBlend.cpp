/*
 * An editor panel for a colour blend: two colour boxes with a list of blend kinds between them.
 * Setters called by the program skip equal values, store the new one, pass it to the matching
 * child control and end in Changed, which calls OnChange. User input arrives through ColorBoxClick
 * and ComboClick and ends there too. The list paints its items with the editor's current colours,
 * so it has to be repainted whenever they change.
 */
#include "lib/widgets/ColorBlend.h"

#include "lib/gui/BlendPreview.h"

#include <QScopeGuard>

namespace {

constexpr int kHeight = 33;
constexpr int kPreviewSteps = 32;
constexpr int kPreviewDivisor = 2;

}  // namespace

TBlendKindBox::TBlendKindBox(TColorBlend* editor) : TOwnerDrawComboBox(editor), FEditor(editor) {}

void TBlendKindBox::DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state)
{
    canvas.FillRect(r);
    // The item index is used directly as the blend type, so the order of BlendFillNames must match
    // the enum.
    BlendFillDC(canvas, r, r, FEditor->Color1(), FEditor->Color2(), static_cast<TBlendFillType>(index),
                kPreviewSteps, kPreviewDivisor);
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Font().SetStyle(fsBold);
    constexpr unsigned format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const QString name = itemText(index);
    canvas.Font().SetColor(clWhite);
    // Four white copies, each shifted by one pixel, form an outline that keeps the name readable
    // on any blend; the coloured text then goes on top.
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        TRect shifted{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
        canvas.DrawText(name, shifted, format);
    }
    canvas.Font().SetColor((state & odFocused) ? clRed : clBlack);
    TRect text = r;
    canvas.DrawText(name, text, format);
}

TColorBlend::TColorBlend(QWidget* parent)
    : TCustomZorPanel(parent),
      FColorBox1(new TZorColorBox(this)),
      FColorBox2(new TZorColorBox(this)),
      FKindList(new TBlendKindBox(this))
{
    FColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    FColorBox1->setGeometry(4, 4, FBtnWidths, 25);
    FColorBox1->SetInnerColor(FColor1);
    FColorBox1->OnBtnClick = [this](QObject*, TColor& color, quint8& alpha, bool& changed) {
        ColorBoxClick(OnColorBox1Click, color, alpha, changed, FColor1, FAlpha1);
    };
    FColorBox2->setObjectName(QStringLiteral("ColorBox2"));
    FColorBox2->setGeometry(162, 4, FBtnWidths, 25);
    FColorBox2->SetInnerColor(FColor2);
    FColorBox2->OnBtnClick = [this](QObject*, TColor& color, quint8& alpha, bool& changed) {
        ColorBoxClick(OnColorBox2Click, color, alpha, changed, FColor2, FAlpha2);
    };
    FKindList->setObjectName(QStringLiteral("CBBlend"));
    FKindList->setGeometry(83, 4, 75, 25);
    FKindList->SetItemHeight(19);
    for (const QString& name : BlendFillNames) {
        FKindList->addItem(name);
    }
    FKindList->setCurrentIndex(0);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // SetBlendFill doesn't run ComboClick as well.
    connect(FKindList, &QComboBox::activated, this, &TColorBlend::ComboClick);
    resize(241, kHeight);
}

void TColorBlend::SetColor1(TColor color)
{
    if (color != FColor1) {
        FColor1 = color;
        FColorBox1->SetInnerColor(color);
        // The previews in the list are drawn from the stored colours, which the list doesn't
        // watch.
        FKindList->update();
        Changed();
    }
}

void TColorBlend::SetColor2(TColor color)
{
    if (color != FColor2) {
        FColor2 = color;
        FColorBox2->SetInnerColor(color);
        FKindList->update();
        Changed();
    }
}

void TColorBlend::SetAlpha1(quint8 alpha)
{
    if (alpha != FAlpha1) {
        FAlpha1 = alpha;
        FColorBox1->SetInnerAlpha(alpha);
        FKindList->update();
        Changed();
    }
}

void TColorBlend::SetAlpha2(quint8 alpha)
{
    if (alpha != FAlpha2) {
        FAlpha2 = alpha;
        FColorBox2->SetInnerAlpha(alpha);
        FKindList->update();
        Changed();
    }
}

void TColorBlend::SetBlendFill(TBlendFillType kind)
{
    if (kind != FBlendFill) {
        FBlendFill = kind;
        FKindList->setCurrentIndex(kind);
        FKindList->update();
        Changed();
    }
}

void TColorBlend::SetBtnWidths(int width)
{
    if (width != FBtnWidths) {
        FBtnWidths = width;
        FColorBox1->resize(width, FColorBox1->height());
        FColorBox2->resize(width, FColorBox2->height());
        // A new button width moves the list and the second box. It is layout and not part of the
        // blend, so OnChange isn't called.
        ArrangeControls();
    }
}

// Passes the state on to the three child controls. It doesn't call Changed itself; SetValues does
// that after it.
void TColorBlend::SetEnabled(bool value)
{
    if (value == Enabled()) {
        return;
    }
    TCustomZorPanel::SetEnabled(value);
    FColorBox1->SetEnabled(value);
    FColorBox2->SetEnabled(value);
    FKindList->setEnabled(value);
}

void TColorBlend::GetValues(TBlendInfo& info) const
{
    info.Colour1 = FColor1;
    info.Alpha1 = FAlpha1;
    info.Colour2 = FColor2;
    info.Alpha2 = FAlpha2;
    info.BlendType = FBlendFill;
    info.Enabled = Enabled();
}

// Applies a whole set of values with a single OnChange at the end, even if nothing differed.
// Without the switch, a handler could run up to five times and see a mix of old and new values.
void TColorBlend::SetValues(const TBlendInfo& info)
{
    FNotify = false;
    {
        // Notification comes back on when the block is left, also by an exception, and must be on
        // before the Changed call below.
        const auto notifyAgain = qScopeGuard([this] { FNotify = true; });
        SetColor1(info.Colour1);
        SetAlpha1(info.Alpha1);
        SetColor2(info.Colour2);
        SetAlpha2(info.Alpha2);
        SetBlendFill(info.BlendType);
        SetEnabled(info.Enabled);
    }
    Changed();
}

void TColorBlend::Changed()
{
    if (FNotify && OnChange) {
        OnChange(this);
    }
}

void TColorBlend::ComboClick()
{
    const int index = FKindList->currentIndex();
    // The index is -1 when nothing is selected. The list already shows the new choice, so it needs
    // no update here.
    if (index >= 0 && index != FBlendFill) {
        FBlendFill = static_cast<TBlendFillType>(index);
        Changed();
    }
}

// Shared by both boxes: the owner's handler gets the colour and alpha by reference and decides
// through changed whether they are kept. Without a handler, or with changed false, the stored
// values stay as they are. The box isn't set from here, as it supplied these references itself.
void TColorBlend::ColorBoxClick(const TColorBtnClickEvent& handler, TColor& color, quint8& alpha,
                                bool& changed, TColor& storedColor, quint8& storedAlpha)
{
    if (!handler) {
        return;
    }
    // The handler receives the editor as sender, not the box that was clicked.
    handler(this, color, alpha, changed);
    if (changed) {
        storedAlpha = alpha;
        storedColor = color;
        FKindList->update();
        Changed();
    }
}

void TColorBlend::resizeEvent(QResizeEvent* event)
{
    TCustomZorPanel::resizeEvent(event);
    ArrangeControls();
}

void TColorBlend::ArrangeControls()
{
    // Fixing the height can cause another resizeEvent and so another call of this method; the
    // comparison ends that chain once the height is right.
    if (height() != kHeight) {
        setFixedHeight(kHeight);
    }
    // The list fills the space between the boxes, with gaps of 4 pixels. At a width of 241 and
    // buttons of 75 it starts at 83 and is 75 wide, and the second box stands at 162.
    FKindList->setGeometry(FBtnWidths + 8, 4, width() - 2 * FBtnWidths - 16, 25);
    FColorBox2->move(width() - FBtnWidths - 4, 4);
}
