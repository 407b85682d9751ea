#pragma once

// TFraRahmen: the border of a field, one of four kinds (none, blend,
// pattern, hatch) with its thickness in millimetres. Like the fill frame it
// only shows and collects; the host loads it and reads it back in OnChange.

#include "lib/gui/HatchFill.h"

#include <QWidget>

#include <functional>

class QGroupBox;
class QRadioButton;
class TColorBlend;
class TExtDialog;
class TFeldFlaeche;
class TFloatInput;
class TGPHatchStyleBox;
class TGPMusterBox;
class TZorColorBox;
class TZorPanel;

class TFraRahmen : public QWidget {
    Q_OBJECT
public:
    explicit TFraRahmen(QWidget* parent);

    // The kind (blend, pattern, hatch, else none) and the hatch record.
    quint8 GetRahmen(THatchInfo& hatch) const;
    // Kinds other than 0, 1, 2 and 4 leave the radio buttons as they are.
    void SetRahmen(quint8 kind, const THatchInfo& hatch);
    void UpdateEnabled();
    // Thickness in 0.1 mm into the input and back.
    void SetBreite(int breite);
    int GetBreite() const;
    // The border of an area field into the controls and back.
    void LoadFrom(const TFeldFlaeche& feld);
    void ApplyTo(TFeldFlaeche& feld) const;

    bool Loading = false;
    std::function<void(QObject* sender)> OnChange;
    std::function<void(QObject* sender)> OnChangeText;

    QGroupBox* GBFuellung;
    QRadioButton* RBKeiner;
    TZorPanel* PnDicke;
    TFloatInput* FIRahmen;
    QRadioButton* RBFarbe;
    TColorBlend* CBFarbe;
    QRadioButton* RBMuster;
    TGPMusterBox* MBMuster;
    QRadioButton* RBSchraffur;
    TZorPanel* PnSchraffur;
    TZorColorBox* CBVGFarbe;
    TGPHatchStyleBox* CBSchraffur;
    TZorColorBox* CBHGFarbe;
    TExtDialog* MsgRangeError;

private:
    void KindClicked();
    void Notify();
};
