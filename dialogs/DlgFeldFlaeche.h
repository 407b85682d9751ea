#pragma once

// TDlgFeldFlaeche: the property dialog of the area field: border, fill and
// whether they turn with the field on one page, position and size on the
// other. It follows the protocol of TDlgFeldBasis. The dialogs of the kinds
// built on the area field take its two pages and add their own.

#include "dialogs/DlgFeldBasis.h"

class QCheckBox;
class TFeldFlaeche;
class TFraFuellung;
class TFraLageGroesse;
class TFraRahmen;

class TDlgFeldFlaeche : public TDlgFeldBasis {
    Q_OBJECT
public:
    TDlgFeldFlaeche();

    // True on "Übernehmen"; Zugewiesen (when given) tells whether a change
    // was kept, also when the dialog was left with "Verwerfen".
    static bool Execute(TFeldFlaeche& feld, TPreview& preview, int page, bool* zugewiesen = nullptr);

    QWidget* TSRahmenFuellung;
    QWidget* TSLageGroesse;
    TFraFuellung* FraFuellung;
    TFraRahmen* FraRahmen;
    QCheckBox* CBMitDrehen;
    TFraLageGroesse* FraLageGroesse;

protected:
    // The two pages for a dialog of a kind built on the area field.
    TDlgFeldFlaeche(TDlgMerker& merker, std::unique_ptr<TFeldFlaeche> kopie);

    void PrepareControls() override;
    void LoadControls() override;

private:
    TFeldFlaeche& Feld() const;
    void RahmenChanged();
    void FuellungChanged();
};
