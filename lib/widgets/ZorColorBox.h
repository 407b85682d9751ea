#pragma once

// TZorColorBox: one colour with its opacity shown as a swatch, with a
// button beside it. The button asks OnBtnClick for a new colour (the
// dialogs open the colour dialog there); when the handler reports a change
// the box takes it and fires OnChanged. The transparent value shows a
// dotted pattern with the word "Transparent", no colour a cross, an
// opacity below 255 its percentage.

#include "lib/widgets/UpDownEvents.h"
#include "lib/widgets/ZorPanel.h"

class TImgSpeedBtn;

using TColorBtnClickEvent = std::function<void(QObject* sender, TColor& color, quint8& alpha, bool& changed)>;

class TZorColorBox : public TCustomZorPanel {
    Q_OBJECT
public:
    explicit TZorColorBox(QWidget* parent = nullptr);

    TColor InnerColor() const { return FInnerColor; }
    void SetInnerColor(TColor color);
    quint8 InnerAlpha() const { return FInnerAlpha; }
    void SetInnerAlpha(quint8 alpha);

    void SetEnabled(bool value) override;
    // As a click of the button.
    void ClickButton() { BtnClick(); }
    TImgSpeedBtn* Button() const { return FButton; }

    // The 8 x 8 pattern of the transparent value.
    static const QImage& TransparentPattern();

    TColorBtnClickEvent OnBtnClick;
    TNotifyEvent OnChanged;

protected:
    TRect GetPaintRect() const override;
    void PaintContent(TCanvas& canvas) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeControls();
    void BtnClick();

    TColor FInnerColor = clWhite;
    quint8 FInnerAlpha = 255;
    TImgSpeedBtn* FButton;
};
