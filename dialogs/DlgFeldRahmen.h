#pragma once

// TDlgFeldRahmen: the property dialog of the frame field. Its first page
// holds one page per frame kind (lines, picture frame, symbols, pattern
// bands); choosing a page makes it the frame's kind at once. Further pages:
// the fill of the inner area with the picture options, and position and
// size. It follows the protocol of TDlgFeldBasis. Lines and bands are
// edited in lists of rows; the characters, a band's profile and its colour
// gradient in dialogs of their own.

#include "dialogs/DlgFeldBasis.h"
#include "platform/metafile/Metafile.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TExtDialog;
class TFeldRahmen;
class TFloatInput;
class TFraFuellung;
class TFraLageGroesse;
class TGPMusterBox;
class TIntInput;
class TOwnerDrawComboBox;
class TPaintBox;
class TZorCanvas;
class TZorColorBox;
class TZorPanel;

class TDlgFeldRahmen : public TDlgFeldBasis {
    Q_OBJECT
public:
    TDlgFeldRahmen();
    ~TDlgFeldRahmen() override;

    // True on "Übernehmen"; Zugewiesen (when given) tells whether a change
    // was kept, also when the dialog was left with "Verwerfen".
    static bool Execute(TFeldRahmen& feld, TPreview& preview, int page, bool* zugewiesen = nullptr);

    QWidget* TSRahmenInfos;
    QWidget* TSFuellung;
    QWidget* TSLageGroesse;
    QTabWidget* PCRahmen;
    QWidget* TSRaLinien;
    QWidget* TSRaBild;
    QWidget* TSSymbol;
    QWidget* TSRaMuster;
    QWidget* TSRaSchmuck;

    QTableWidget* DGLinien;
    TZorColorBox* CBLiFarbe;
    TFloatInput* FILiDicke;
    TFloatInput* FILiAbstand;
    TOwnerDrawComboBox* CBLiEcken;
    TFloatInput* FILiGroesse;
    QPushButton* BtnLRHinzufuegen;
    QPushButton* BtnLREinfuegen;
    QPushButton* BtnLREntfernen;

    QRadioButton* RBBRaFlach;
    QRadioButton* RBBRaErhoben;
    QRadioButton* RBBRaVertieft;
    TFloatInput* FIBRaBreite;
    QRadioButton* RBBRaKeine;
    QRadioButton* RBBRaFarbe;
    QRadioButton* RBBRaMuster;
    TZorColorBox* CBBRaFarbe;
    TGPMusterBox* MBBRaMuster;

    QRadioButton* RBSRZeichen;
    QRadioButton* RBSRGrafik;
    TZorPanel* PnSRZeichen;
    QLabel* TxtSRZeichen;
    QPushButton* BtnRSZeichen;
    TZorPanel* PnSRGrafik;
    TZorPanel* PnSRGrafikH;
    TZorPanel* PnSRGrafikV;
    QPushButton* BtnSRGrafikH;
    QPushButton* BtnSRGrafikV;
    TPaintBox* PBSRGrafikH;
    TPaintBox* PBSRGrafikV;
    TFloatInput* FISRBreiteH;
    TFloatInput* FISRHoeheH;
    TFloatInput* FISRBreiteV;
    TFloatInput* FISRHoeheV;
    QCheckBox* CBSRVertikal;
    QCheckBox* CBSRSpiegeln;
    TFloatInput* FISRMinAbstand;
    QRadioButton* RBVarAbstand;
    QRadioButton* RBFixAbstand;
    TOwnerDrawComboBox* CBSRVarGroesse;
    TIntInput* IISRMinGroesse;

    QTableWidget* DGMuster;
    TZorColorBox* CBMuFarbe;
    QPushButton* BtnMRFarbe;
    QPushButton* BtnMRMuster;
    TFloatInput* FIMuDicke;
    TFloatInput* FIMuAbstand;
    QPushButton* BtnMRHinzufuegen;
    QPushButton* BtnMREinfuegen;
    QPushButton* BtnMREntfernen;

    TFraFuellung* FraFuellung;
    QCheckBox* CBFuellInnen;
    QCheckBox* CBBildZeigen;
    TZorPanel* PnBild;
    QPushButton* BtnBild;
    QCheckBox* CBRahmenAnBild;
    TZorPanel* PnBildAusr;
    QComboBox* CBBildHAusr;
    QComboBox* CBBildVAusr;

    TFraLageGroesse* FraLageGroesse;
    TExtDialog* MsgRangeError;

protected:
    void PrepareControls() override;
    void LoadControls() override;

private:
    TFeldRahmen& Feld() const;
    TFloatInput* FloatInput(QWidget* parent, const QString& name, double min, double max);
    // Writes into the live field unless the form is loading, then repaints.
    void Apply(const std::function<void(TFeldRahmen&)>& change);

    void BuildLinien();
    void BuildBild();
    void BuildSymbol();
    void BuildMuster();
    void BuildFuellung();
    void WireLinien();
    void WireBild();
    void WireSymbol();
    void WireMuster();
    void WireFuellung();

    void LoadBild();
    void LoadSymbol();
    void FillLinienGrid();
    void LoadLinie(int index);
    void AddLinie(bool insert);
    void RemoveLinie();
    void FillMusterGrid();
    void LoadBand(int index);
    void AddBand(bool insert);
    void RemoveBand();
    void PaintMusterCell(QPainter& painter, const QRect& cell, int row, int column);
    void PaintLinienCell(QPainter& painter, const QRect& cell, int row, int column);

    void KindPageChanged(int index);
    void UpdateFuellInnen();
    void UpdateBildEnabled();
    void UpdateGrafikPanels();
    void UpdateBRaFuellEnabled();
    void ShowZeichen();
    void LoadGrafik(bool vertikal);
    void VertikalClicked(bool checked);
    void FuellungChanged();

    bool FLoading = false;
    int FLinie = 0;
    int FBand = 0;
    TMetafile FGrafikH;
    TMetafile FGrafikV;
    std::unique_ptr<TZorCanvas> FCanvas;
};
