#pragma once

// The options dialog: how a sheet that does not fit on one page is printed,
// and the eight case formats offered for new layouts (at least one stays in use).

#include "media/HuellenArt.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class QWidget;
class TExtDialog;
class TFloatInput;
class TImgButton;
class TZorPanel;

class TDlgOptionen : public QDialog {
    Q_OBJECT
public:
    explicit TDlgOptionen(QWidget* owner);

    // Shows the options; true on OK, which has taken them over.
    static bool Execute(QWidget* owner);

    // One row of the case formats.
    struct TFormatZeile {
        QCheckBox* CBFormat;
        TZorPanel* PnFormat;
        QLineEdit* EdtFormatName;
        TFloatInput* FIBreite;
        TFloatInput* FIHoehe;
        TFloatInput* FIRuecken;
    };

    QTabWidget* PGRegister;
    QWidget* TSDrucken;
    QWidget* TSFormate;
    QGroupBox* RGTeildruck;
    std::array<TFormatZeile, HuellenArtMax> Formate;
    TImgButton* BtnOK;
    TImgButton* BtnCancel;
    TImgButton* BtnHelp;
    TExtDialog* MsgRangeError;

    int TeildruckIndex() const;

private:
    void BuildDrucken();
    void BuildFormate();
    void Load();
    void BtnOKClick();
    void CBFormatClick(int row);
    void PGRegisterChange();
    void RangeError(const QString& minValue, const QString& maxValue);

    QButtonGroup* FTeildruck;
    int FAnzahl = 0;  // formats in use
};
