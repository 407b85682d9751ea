#pragma once

// TGPHatchStyleBox: the drop-down list of the 53 hatch styles and solid
// (item index = style, 53 solid), each item a swatch in the box's fore and
// back colours with their opacities; grey on white while disabled when
// ShowEnabled is set.

#include "lib/widgets/OwnerDrawComboBox.h"
#include "platform/vcl/Graphics.h"

class TGPHatchStyleBox : public TOwnerDrawComboBox {
    Q_OBJECT
public:
    explicit TGPHatchStyleBox(QWidget* parent = nullptr);

    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor color);
    TColor ForeColor() const { return FForeColor; }
    void SetForeColor(TColor color);
    quint8 BackAlpha() const { return FBackAlpha; }
    void SetBackAlpha(quint8 alpha);
    quint8 ForeAlpha() const { return FForeAlpha; }
    void SetForeAlpha(quint8 alpha);
    bool ShowEnabled() const { return FShowEnabled; }
    void SetShowEnabled(bool value);

    // Store both and repaint, changed or not.
    void SetForeColorAlpha(quint8 alpha, TColor color);
    void SetBackColorAlpha(quint8 alpha, TColor color);

    // The selected style; 53 (solid) without a selection.
    int GetHatchStyle() const;
    // Selects the item of Style (none when there is no such item).
    void SelectHatchStyle(int style);
    // The 54 items anew, keeping the selected style.
    void FillStyles();

protected:
    void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state) override;

private:
    TColor FBackColor = clWhite;
    TColor FForeColor = clBlack;
    quint8 FBackAlpha = 255;
    quint8 FForeAlpha = 255;
    bool FShowEnabled = true;
};
