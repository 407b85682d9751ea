#pragma once

// TDlgRahmenMuster: the profile of one band of a pattern frame: its pattern
// type, element length, the eight segment percentages, the four transition
// shapes and the two heights. It works on its own copy of the band and
// writes it back only on "Übernehmen".

#include "model/RahmenMuster.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QPushButton;
class TExtDialog;
class TFloatInput;
class TInfoLabel;
class TIntInput;
class TOwnerDrawComboBox;
class TPaintBox;
class TZorCanvas;

class TDlgRahmenMuster : public QDialog {
    Q_OBJECT
public:
    TDlgRahmenMuster();
    ~TDlgRahmenMuster() override;

    // True on "Übernehmen", which has copied the edited band into Band.
    static bool Execute(TRMusterInfo& band);

    // "Übernehmen" closes only when the focused input holds a valid value.
    void done(int result) override;

    const TRMusterInfo& Band() const { return FBand; }
    // The preview as the paint box shows it, for a box of Size.
    QImage Vorschau(const QSize& size);

    TOwnerDrawComboBox* DBType;
    QCheckBox* CBDynamisch;
    TFloatInput* FILaenge;
    TIntInput* IntInputA;
    TIntInput* IntInputB;
    TIntInput* IntInputC;
    TIntInput* IntInputD;
    TIntInput* IntInputE;
    TIntInput* IntInputF;
    TIntInput* IntInputG;
    TIntInput* IntInputH;
    TInfoLabel* Txt1I;
    TOwnerDrawComboBox* CBSteigB;
    TOwnerDrawComboBox* CBSteigD;
    TOwnerDrawComboBox* CBSteigF;
    TOwnerDrawComboBox* CBSteigH;
    TFloatInput* FIHoeheO;
    TFloatInput* FIHoeheU;
    QWidget* PnMTypeA;
    TPaintBox* PaintBox1;
    QPushButton* BtnUebernehmen;
    QPushButton* BtnVerwerfen;
    QPushButton* BtnHilfe;
    TExtDialog* MsgRangeError;

private:
    void BuildProfil();
    void Wire();
    void LoadControls();
    void ShowRest();
    // The eight percentage inputs with the band's members, A to H.
    std::array<std::pair<TIntInput*, int TRMusterInfo::*>, 8> Prozente() const;
    void ProzentChanged(TIntInput* input, int TRMusterInfo::*member);
    void Changed(bool schema);
    void PaintSchema(QPainter& painter) const;

    TRMusterInfo FBand;
    bool FLoading = false;
    std::unique_ptr<TZorCanvas> FCanvas;
};
