#pragma once

// TDlgColors: the colour dialog of the whole program. Page "Standard" offers
// a palette of 143 named colours (keys A..M pick a column, 0..9 and "-" a
// row, the arrows move), with the transparent choice or the opacity below
// it; page "Erweitert" a hue/saturation/value plane with a slider and six
// number edits. Each call builds the form, runs it window-modal and frees
// it. The form keeps the pixel size of its design in device-independent
// pixels, whatever the screen's density.

#include "platform/vcl/Graphics.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QStackedWidget;
class QTabWidget;
class TCanvas;
class TImgButton;
class TInfoLabel;
class TNumUpDown;
class TPaintBox;
class TZoomTrackBar;

class TDlgColors : public QDialog {
    Q_OBJECT
public:
    explicit TDlgColors(QWidget* owner);

    // A colour, with the transparent choice when WithTransparent. True on
    // OK, which has set Color: clTransparent when the choice is ticked,
    // clNone when the dialog was opened on clNone and left untouched, else
    // the colour chosen.
    static bool Execute(TColor& color, bool withTransparent, QWidget* owner = nullptr);
    // A colour with its opacity (0..255, shown in percent).
    static bool ExecuteAlpha(TColor& color, quint8& alpha, QWidget* owner = nullptr);

    // The palette: 11 rows of 13 colours, entries of the named colours.
    static TColor PaletteColor(int column, int row);
    // The 256 x 256 plane: hues from left to right; saturation rising down
    // the upper half at full value, value falling down the lower half.
    static const QImage& ColorSpace();

    QTabWidget* PCFarben;
    QWidget* TSStandard;
    QWidget* TSErweitert;
    TPaintBox* DGColors;
    TInfoLabel* TxtFarbe;
    QStackedWidget* NBZusatz;
    QCheckBox* CBTransparent;
    TZoomTrackBar* TBDeckung;
    TPaintBox* PBFarbraum;
    TPaintBox* PBSlider;
    TNumUpDown* NUDColorH;
    TNumUpDown* NUDColorS;
    TNumUpDown* NUDColorV;
    TNumUpDown* NUDColorR;
    TNumUpDown* NUDColorG;
    TNumUpDown* NUDColorB;
    TPaintBox* ShNeu;
    TPaintBox* ShAkt;
    TImgButton* BtnOK;
    TImgButton* BtnCancel;

    // The state the edits and the plane work on.
    TColor CurrentColor() const { return FCurrent; }
    TColor NewColor() const;
    int Hue() const { return FHue; }
    int Saturation() const { return FSaturation; }
    int Value() const { return FValue; }
    // The selected palette cell, -1 each when none.
    int SelColumn() const { return FSelColumn; }
    int SelRow() const { return FSelRow; }

    void ShowColor(TColor color);
    void PickColorSpace(int x, int y);
    // Where the plane's marker and the slider's mark stand.
    QPoint MarkerPos() const;
    int SliderMarkPos() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum TZusatz { zsNichts, zsTransparent, zsDeckung };

    void BuildStandard();
    void BuildErweitert();
    void SetCurrent(TColor color);
    void ShowHSVValues();
    void ShowRGBValues();
    void RefreshColor();
    void LocatePaletteCell();
    void TransparentChanged();
    void PageChanged();
    void HueChanged();
    void SaturationChanged();
    void ValueChanged();
    void RGBChanged();
    void ColorsFromHSV();
    void SelectCell(int column, int row);
    bool PaletteKey(int key, const QString& text);
    void DrawGrid(TCanvas& canvas);
    void DrawPlane(TCanvas& canvas);
    void DrawSlider(TCanvas& canvas);
    void GridMouseDown(int x, int y);
    void Touch() { FTouched = true; }

    TColor FCurrent = clBlack;
    quint8 FRed = 0;
    quint8 FGreen = 0;
    quint8 FBlue = 0;
    int FHue = 0;
    int FSaturation = 0;
    int FValue = 0;
    int FSelColumn = -1;
    int FSelRow = -1;
    bool FDragging = false;
    // Opened on clNone and not changed by the user since.
    bool FOpenedOnNone = false;
    bool FTouched = false;
};
