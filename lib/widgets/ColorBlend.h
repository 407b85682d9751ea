#pragma once

// TColorBlend: the blend-fill editor of the property dialogs. Two colour
// boxes (the first and second colour with their opacities) and between
// them the list of the 25 blend kinds, each item previewed in the current
// colours. SetValues and GetValues load and read a whole TBlendInfo;
// OnChange follows every change, once for a whole SetValues.

#include "lib/gui/BlendFill.h"
#include "lib/widgets/OwnerDrawComboBox.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"

class TColorBlend;

// The list of kinds; draws each item's preview for its editor.
class TBlendKindBox : public TOwnerDrawComboBox {
    Q_OBJECT
public:
    explicit TBlendKindBox(TColorBlend* editor);

protected:
    void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state) override;

private:
    TColorBlend* FEditor;
};

class TColorBlend : public TCustomZorPanel {
    Q_OBJECT
public:
    explicit TColorBlend(QWidget* parent = nullptr);

    TColor Color1() const { return FColor1; }
    void SetColor1(TColor color);
    TColor Color2() const { return FColor2; }
    void SetColor2(TColor color);
    quint8 Alpha1() const { return FAlpha1; }
    void SetAlpha1(quint8 alpha);
    quint8 Alpha2() const { return FAlpha2; }
    void SetAlpha2(quint8 alpha);
    TBlendFillType BlendFill() const { return FBlendFill; }
    void SetBlendFill(TBlendFillType kind);
    int BtnWidths() const { return FBtnWidths; }
    void SetBtnWidths(int width);
    void SetEnabled(bool value) override;

    void GetValues(TBlendInfo& info) const;
    // All six values through their setters, then OnChange once.
    void SetValues(const TBlendInfo& info);

    TZorColorBox* ColorBox1() const { return FColorBox1; }
    TZorColorBox* ColorBox2() const { return FColorBox2; }
    TBlendKindBox* KindList() const { return FKindList; }

    TNotifyEvent OnChange;
    // Asked with the editor as sender when a colour box's button is clicked.
    TColorBtnClickEvent OnColorBox1Click;
    TColorBtnClickEvent OnColorBox2Click;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeControls();
    void Changed();
    void ComboClick();
    void ColorBoxClick(const TColorBtnClickEvent& handler, TColor& color, quint8& alpha, bool& changed,
                       TColor& storedColor, quint8& storedAlpha);

    TColor FColor1 = clAqua;
    TColor FColor2 = clBlue;
    quint8 FAlpha1 = 255;
    quint8 FAlpha2 = 255;
    TBlendFillType FBlendFill = bfColor1;
    int FBtnWidths = 75;
    bool FNotify = true;
    TZorColorBox* FColorBox1;
    TZorColorBox* FColorBox2;
    TBlendKindBox* FKindList;
};
