#pragma once

// TDlgFeldForm: the property dialog of the shape field: the kind of shape
// with the values that kind uses and the text inside it, the fill and the
// outline, the text's layout, effect and font, and position and size. It
// follows the protocol of TDlgFeldBasis. Switching the kind shows the
// kind's inputs with their ranges; a value stays in the field as it was
// until the user edits its input.

#include "dialogs/DlgFeldBasis.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QTimer;
class TExtDialog;
class TFeldForm;
class TFloatInput;
class TFraFuellung;
class TFraLageGroesse;
class TFraSchrift;
class TFraSchriftEffekte;
class TFraTextInfos;
class TIntInput;
class TLineStyleBox;
class TPromptMemo;
class TZorColorBox;
class TZorPanel;

class TDlgFeldForm : public TDlgFeldBasis {
    Q_OBJECT
public:
    TDlgFeldForm();

    // True on "Übernehmen"; Zugewiesen (when given) tells whether a change
    // was kept, also when the dialog was left with "Verwerfen".
    static bool Execute(TFeldForm& feld, TPreview& preview, int page, bool* zugewiesen = nullptr);

    QWidget* TSFormInfos;
    QWidget* TSRahmenFuellung;
    QWidget* TSText;
    QWidget* TSEffekte;
    QWidget* TSSchrift;
    QWidget* TSLageGroesse;

    QComboBox* CBFormType;
    QStackedWidget* NBArt;
    QCheckBox* CBGleichseitig;
    TZorPanel* PnRundung;
    QLabel* LbRundung;
    TFloatInput* FIRundung;
    TIntInput* IIEcken;
    TIntInput* IIDrehung;
    TZorPanel* PnSchaerfe;
    TIntInput* IISchaerfe;
    QRadioButton* RBKrRelativ;
    TZorPanel* PnKrRelativ;
    TIntInput* IIKrRelativ;
    QRadioButton* RBKrFest;
    TZorPanel* PnKrFest;
    TFloatInput* FIKrFest;
    TIntInput* IIRelBasis;
    QRadioButton* RBDeg0;
    QRadioButton* RBDeg90;
    QRadioButton* RBDeg180;
    QRadioButton* RBDeg270;
    TFloatInput* FIRahmenBreite;
    QRadioButton* RBRaAuto;
    QRadioButton* RBRaAngabe;
    TZorPanel* PnRaAngabe;
    TZorColorBox* CBRahmenHell;
    TZorColorBox* CBRahmenDunkel;
    TIntInput* IIDStrHoehe;
    QRadioButton* RBDStrObenLinks;
    QRadioButton* RBDStrObenRechts;
    QRadioButton* RBDStrUntenLinks;
    QRadioButton* RBDStrUntenRechts;
    TPromptMemo* MmText;

    TFraFuellung* FraFuellung;
    QCheckBox* CBRahmen;
    TZorPanel* PnRahmen;
    TFloatInput* FIRahmen;
    TZorColorBox* CBRahmenFarbe;
    TLineStyleBox* CBRahmenStil;
    QCheckBox* CBMitDrehen;
    TFraTextInfos* FraTextInfos;
    TFraSchriftEffekte* FraSchriftEffekte;
    TFraSchrift* FraSchrift;
    TFraLageGroesse* FraLageGroesse;

    TExtDialog* MsgRangeError;
    QTimer* Timer1;

protected:
    void PrepareControls() override;
    void LoadControls() override;

private:
    TFeldForm& Feld() const;
    QWidget* BuildFormInfos();
    QWidget* BuildSimplyForm();
    QWidget* BuildPolygonForm();
    QWidget* BuildKreuzForm();
    QWidget* BuildParallelForm();
    QWidget* BuildRahmenForm();
    QWidget* BuildStreifenForm();
    void BuildRahmenFuellung();
    void BuildTextPages();
    void WireFormInfos();
    void WireRahmenFuellung();
    void WireFrames();
    TFloatInput* FloatInput(QWidget* parent, const QString& name, double min, double max, double step);
    TIntInput* IntInput(QWidget* parent, const QString& name, int min, int max);
    // Writes into the live field unless the form is loading, then repaints.
    void Apply(const std::function<void(TFeldForm&)>& change);
    void ShowKind();
    void GleichseitigClicked();
    void HoeheEnabled();
    void LoadKindValues();
    void LoadFrames();
    void FuellungChanged();
    void TextChanged();

    bool FLoading = false;
};
