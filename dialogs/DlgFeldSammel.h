#pragma once

// TDlgFeldSammel: the property dialog of the collection field: how many
// recordings it shows, the gap and the separator line between their blocks,
// its font, the frame and fill of the blocks, and its position and size. The
// items themselves are edited in the collection contents dialog, opened by
// "&Inhalte festlegen / bearbeiten". It follows the protocol of TDlgFeldBasis.

#include "dialogs/DlgFeldBasis.h"

#include <array>

class QCheckBox;
class QComboBox;
class QRadioButton;
class TFeldSammel;
class TFloatInput;
class TFraLageGroesse;
class TFraSchrift;
class TImgButton;
class TIntInput;
class TOwnerDrawComboBox;
class TZoomTrackBar;
class TZorColorBox;
class TZorPanel;

class TDlgFeldSammel : public TDlgFeldBasis {
    Q_OBJECT
public:
    TDlgFeldSammel();
    ~TDlgFeldSammel() override;

    // True on "Übernehmen"; Zugewiesen (when given) tells whether a change was kept.
    static bool Execute(TFeldSammel& feld, TPreview& preview, int page, bool* zugewiesen = nullptr);

    QWidget* TSSammelInfos;
    QWidget* TSSchrift;
    QWidget* TSRahmenFuellung;
    QWidget* TSLageGroesse;
    TIntInput* IIAufnAnz;
    TImgButton* BtnInhalte;
    TFloatInput* FIAufnAbst;
    TZorPanel* PnTrenner;
    QCheckBox* CBTrennLinie;
    TZorPanel* PnTrennerInfos;
    TFloatInput* FITrennerDicke;
    TZorColorBox* CBTrennerFarbe;
    TIntInput* IITrennerLaenge;
    TOwnerDrawComboBox* CBTrennerStil;
    TZorPanel* PnTrennerAusr;
    QComboBox* CBTrennerAusr;
    std::array<QRadioButton*, 4> RBRahmen;  // Ohne, Nur Aufnahme, Kompletter Text, Wie angegebene Größe
    TZorPanel* PnRahmen;
    TFloatInput* FIRahmenDicke;
    TZorColorBox* CBRahmenFarbe;
    std::array<QRadioButton*, 4> RBFuellung;
    TZorPanel* PnFuellung;
    TZorColorBox* CBFuellungFarbe;
    TZoomTrackBar* TBFuellungAlpha;
    TFraSchrift* FraSchrift;
    TFraLageGroesse* FraLageGroesse;
    TExtDialog* MsgRangeError;

protected:
    void PrepareControls() override;
    void LoadControls() override;

private:
    TFeldSammel& Feld() const;
    void BuildSammelInfos();
    void BuildRahmenFuellung();
    void BuildSchriftLage();
    void RahmenClicked();
    void FuellungClicked();
    void InhalteClick();
};
