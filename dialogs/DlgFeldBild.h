#pragma once

// TDlgFeldBild: the property dialog of the picture field. The picture itself
// is chosen and adjusted in the picture dialog behind "Bild-Infos"; here the
// user sets the vignette (the fade of the picture towards its edges) and
// the position and size. It follows the protocol of TDlgFeldBasis; a new
// field opens the picture dialog first.

#include "dialogs/DlgFeldBasis.h"
#include "lib/widgets/OwnerDrawComboBox.h"

class QCheckBox;
class QRadioButton;
class TFeldBild;
class TFraLageGroesse;
class TImgButton;
class TIntInput;
class TZorColorBox;
class TZorPanel;

// The vignette forms: the blend kinds 2 to 24, each item previewed.
class TVerlaufBox : public TOwnerDrawComboBox {
    Q_OBJECT
public:
    explicit TVerlaufBox(QWidget* parent);

    // The closed box holds the chosen form's preview at the height of an item.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state) override;
};

class TDlgFeldBild : public TDlgFeldBasis {
    Q_OBJECT
public:
    TDlgFeldBild();

    // True on "Übernehmen"; Zugewiesen (when given) tells whether a change
    // was kept, also when the dialog was left with "Verwerfen".
    static bool Execute(TFeldBild& feld, TPreview& preview, int page, bool* zugewiesen = nullptr);

    QWidget* TSBildInfos;
    QWidget* TSLageGroesse;
    TImgButton* BtnBild;
    QCheckBox* CBVignette;
    TZorPanel* PnVignette;
    TIntInput* IITransparenz;
    TIntInput* IIDeckung;
    QRadioButton* RBWeiss;
    QRadioButton* RBSchwarz;
    QRadioButton* RBFarbe;
    QRadioButton* RBHintergrund;
    TZorColorBox* CBFarbe;
    TVerlaufBox* CBVerlauf;
    TFraLageGroesse* FraLageGroesse;
    TExtDialog* MsgRangeError;

protected:
    void PrepareControls() override;
    void LoadControls() override;
    void Opened() override;

private:
    TFeldBild& Feld() const;
    QWidget* BuildVignette();
    void ArtClicked(int art);
    void BildClicked();
};
