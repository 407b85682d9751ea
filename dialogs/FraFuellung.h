#pragma once

// TFraFuellung: the fill of whatever a dialog shows, one of five kinds:
// none, a two-colour blend, a pattern, a picture or a hatch. The frame only
// shows and collects: the host loads it (with Loading set) and reads it back
// in its OnChange handler. "Bild-Infos" opens the picture dialog on Bild;
// choosing "Bild:" for an empty picture opens it at once, and a picture
// still empty afterwards turns the choice back to "Keine".

#include "lib/gui/HatchFill.h"

#include <QWidget>

#include <functional>
#include <memory>

class QRadioButton;
class TBild;
class TBildBasis;
class TColorBlend;
class TFeldBasis;
class TFeldFlaeche;
class TGPHatchStyleBox;
class TGPMusterBox;
class TImgButton;
class TLayoutBereich;
class TZorColorBox;
class TZorGroupBox;
class TZorPanel;

class TFraFuellung : public QWidget {
    Q_OBJECT
public:
    explicit TFraFuellung(QWidget* parent);

    // The kind (tested in the order blend, pattern, hatch, picture) and the
    // hatch record from the controls.
    quint8 GetFuellung(THatchInfo& hatch) const;
    void SetFuellung(quint8 kind, const THatchInfo& hatch, bool allowPicture);
    // The fill of an area field (its picture allowed) into the controls and back.
    void LoadFrom(TFeldFlaeche& feld);
    void ApplyTo(TFeldFlaeche& feld) const;
    void UpdateEnabled(bool enabled);

    bool Loading = false;
    TLayoutBereich* Bereich = nullptr;  // not owned
    TBildBasis* Bild = nullptr;         // not owned
    TFeldBasis* Feld = nullptr;         // not owned
    std::function<void(QObject* sender)> OnChange;

    TZorGroupBox* GBFuellung;
    QRadioButton* RBKeine;
    QRadioButton* RBFarbe;
    TColorBlend* CBFarbe;
    QRadioButton* RBMuster;
    TGPMusterBox* MBMuster;
    QRadioButton* RBBild;
    TImgButton* BtnBild;
    QRadioButton* RBSchraffur;
    TZorPanel* PnSchraffur;
    TZorColorBox* CBVGFarbe;
    TGPHatchStyleBox* CBSchraffur;
    TZorColorBox* CBHGFarbe;

private:
    void KindClicked();
    void BildClicked();
    void BtnBildClicked();
    void SetValueStates(bool enabled);
    void Notify();
};

// The panel of the hatch controls of the fill and border frames: fore colour,
// hatch style and back colour in a row, made in Parent.
void BuildHatchPanel(QWidget* parent, TZorPanel*& panel, TZorColorBox*& fore, TGPHatchStyleBox*& style,
                     TZorColorBox*& back);
// The hatch controls of the fill and border frames; the colour boxes' buttons
// open the colour dialog with opacity.
void WireHatchControls(TZorColorBox* fore, TGPHatchStyleBox* style, TZorColorBox* back,
                       const std::function<void()>& changed);
// Hatch record into the three controls and back.
void ShowHatch(const THatchInfo& hatch, TZorColorBox* fore, TGPHatchStyleBox* style, TZorColorBox* back);
THatchInfo ReadHatch(const TZorColorBox* fore, const TGPHatchStyleBox* style, const TZorColorBox* back);
// The fill kind the checked one of the kind buttons stands for; fkKeine when
// none of them is checked. Bild may be null (a frame without pictures).
quint8 CheckedFillKind(const QRadioButton* farbe, const QRadioButton* muster, const QRadioButton* schraffur,
                       const QRadioButton* bild);
// The colour dialog with opacity as the colour boxes ask for it.
void AskColorAlpha(QObject* sender, TColor& color, quint8& alpha, bool& changed);

// The background picture of a sheet or area as its dialog found it: the
// picture dialog behind "Bild-Infos" writes into the picture itself, so a
// host dialog that is discarded puts it back.
class TFuellBildKopie {
public:
    explicit TFuellBildKopie(TBild& bild);
    ~TFuellBildKopie();
    TFuellBildKopie(const TFuellBildKopie&) = delete;
    TFuellBildKopie& operator=(const TFuellBildKopie&) = delete;

    void Restore();

private:
    TBild& FBild;
    std::unique_ptr<TBild> FKopie;
};
