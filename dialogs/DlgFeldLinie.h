#pragma once

// TDlgFeldLinie: the property dialog of the line field: the kind, thickness
// and blend of the line, its pattern of figures with their own blend and
// proportions, and position and size. It follows the protocol of
// TDlgFeldBasis. The pattern list shows each figure in the line's current
// colours and proportions.

#include "dialogs/DlgFeldBasis.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class TColorBlend;
class TExtDialog;
class TFeldLinie;
class TFloatInput;
class TFraLageGroesse;
class TIntInput;
class TOwnerDrawComboBox;
class TZorPanel;

class TDlgFeldLinie : public TDlgFeldBasis {
    Q_OBJECT
public:
    TDlgFeldLinie();

    // True on "Übernehmen"; Zugewiesen (when given) tells whether a change
    // was kept, also when the dialog was left with "Verwerfen".
    static bool Execute(TFeldLinie& feld, TPreview& preview, int page, bool* zugewiesen = nullptr);

    QWidget* TSLinienInfos;
    QWidget* TSLageGroesse;
    QGroupBox* GBLinie;
    TFloatInput* FIDicke;
    QRadioButton* RBHLinie;
    QRadioButton* RBVLinie;
    QRadioButton* RBRahmen;
    TColorBlend* CBFarbe;
    QCheckBox* CBMuster;
    TZorPanel* PnMuster;
    TOwnerDrawComboBox* CBMusterType;
    QCheckBox* CBOhneHintergrund;
    TIntInput* IIMusterDicke;
    TZorPanel* PnMuster2;
    TIntInput* IIMusterLaenge;
    TIntInput* IIMusterAbstand;
    TColorBlend* CBMusterFarbe;
    TFraLageGroesse* FraLageGroesse;
    TExtDialog* MsgRangeError;

protected:
    void PrepareControls() override;
    void LoadControls() override;

private:
    TFeldLinie& Feld() const;
    void BuildLinie();
    void BuildMuster(QWidget* parent);
    void Wire();
    TIntInput* IntInput(QWidget* parent, const QString& name, int min, int max);
    // Writes into the live field unless the form is loading, then repaints;
    // with Redraw the pattern list shows the new look.
    void Apply(const std::function<void(TFeldLinie&)>& change, bool redraw);

    bool FLoading = false;
};
