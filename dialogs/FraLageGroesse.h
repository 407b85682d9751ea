#pragma once

// TFraLageGroesse: the page "Lage + Größe" of the field dialogs whose field
// lies in an area: the area, the horizontal and vertical anchor with the
// offsets from it, width and height (fixed or following the margin marks),
// the distance of the text from the field's edge and the rotation. It shows
// millimetres and degrees with one decimal and hands tenths to the model.
// Apart from the area it writes nothing by itself: its callbacks tell the
// host what changed, and the host applies it to the live field.

#include "platform/rtl/Types.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TExtDialog;
class TFeldBasis;
class TFloatInput;
class TImgSpeedBtn;
class TLayoutBereich;
class TZorPanel;

class TFraLageGroesse : public QWidget {
    Q_OBJECT
public:
    explicit TFraLageGroesse(QWidget* parent);

    // The anchor lists of the model replace the items of the anchor combos.
    void SetAnchorLists();
    void LoadFrom(TFeldBasis& feld);
    // Anchors, offsets, size, automatic flags, inner margin and rotation.
    void ApplyTo(TFeldBasis& feld) const;
    // Width, height and the automatic flags.
    void ApplySizeTo(TFeldBasis& feld) const;
    // The anchors and the offsets.
    void ApplyPositionTo(TFeldBasis& feld) const;

    std::function<void(QObject* sender)> OnChangeText;
    std::function<void(TLayoutBereich* bereich)> OnBereich;
    std::function<void(int value)> OnAbstand;  // 0.1 mm
    std::function<void(int value)> OnDrehung;  // 0.1 degree
    std::function<void(QObject* sender)> OnGroesse;
    std::function<void(QObject* sender)> OnLage;

    QGroupBox* GBPosition;
    QComboBox* CBBereich;
    TFloatInput* FIPosX;
    QComboBox* CBRelHPos;
    TFloatInput* FIPosY;
    QComboBox* CBRelVPos;
    TZorPanel* PnDrehung;
    TFloatInput* FIDrehung;
    TImgSpeedBtn* BtnGrad000;
    TImgSpeedBtn* BtnGrad045;
    TImgSpeedBtn* BtnGrad090;
    TImgSpeedBtn* BtnGrad180;
    TImgSpeedBtn* BtnGrad270;
    TImgSpeedBtn* BtnGrad315;
    QGroupBox* GBGroesse;
    TZorPanel* PnBreite;
    QRadioButton* RBAutoBreite;
    QRadioButton* RBFesteBreite;
    TZorPanel* PnWidth;
    TFloatInput* FIWidth;
    TZorPanel* PnHoehe;
    QRadioButton* RBAutoHoehe;
    QRadioButton* RBFesteHoehe;
    TZorPanel* PnHeight;
    TFloatInput* FIHeight;
    TZorPanel* PnAbstand;
    QLabel* LbAbstand;
    TFloatInput* FIAbstand;
    TExtDialog* MsgRangeError;

private:
    TFloatInput* NewInput(QWidget* parent, const QString& name, double min, double max);
    TImgSpeedBtn* NewGradButton(const QString& name, const QString& caption, int degrees);
    void BuildPosition();
    void BuildGroesse();
    void Wire();
    void AutoSize();
    void SelectAnchor(QComboBox* combo, int anchor) const;
    void BereichChosen();
    void HAnchorChosen();
    void VAnchorChosen();
    void AutoBreiteClicked();
    void AutoHoeheClicked();
    void FesteBreiteClicked();
    void FesteHoeheClicked();
    void PosXChanged();
    void PosYChanged();
    void FixWidth();
    void FixHeight();
    void Fire(const std::function<void(QObject*)>& event);

    TFeldBasis* Feld = nullptr;  // not owned
    TRect BereichRect;
    TRect MarginRect;
    int CurHPos = 0;
    int CurVPos = 0;
    int AutoWidth = 0;
    int AutoHeight = 0;
    bool Loading = false;
};
