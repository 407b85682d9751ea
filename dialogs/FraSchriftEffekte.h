#pragma once

// TFraSchriftEffekte: the effect of a field's text (none, shadow, relief,
// engraving or an outline with its own fill), written into the record it is
// given. It notifies the host after every change.

#include "platform/vcl/Graphics.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QRadioButton;
class TFloatInput;
class TFraFuellung;
class TSchriftInfo;
class TZorColorBox;
class TZorGroupBox;
class TZorPanel;

class TFraSchriftEffekte : public QWidget {
    Q_OBJECT
public:
    explicit TFraSchriftEffekte(QWidget* parent);

    void Load(TSchriftInfo* info);
    void UpdateEnabled();

    bool Loading = false;
    TSchriftInfo* Info = nullptr;  // not owned
    std::function<void(QObject* sender)> OnChange;
    std::function<void(QObject* sender)> OnChangeText;

    TZorGroupBox* GBEffekte;
    QRadioButton* RBKeine;
    QRadioButton* RBSchattiert;
    QRadioButton* RBRelief;
    QRadioButton* RBGravur;
    QRadioButton* RBUmriss;
    TZorPanel* PnStaerke;
    TFloatInput* FIStaerke;
    TZorPanel* PnUmriss;
    QCheckBox* CBFarbe;
    TZorColorBox* CBUmriss;
    TFraFuellung* FraFuellung;

private:
    QRadioButton* KindButton(int kind) const;
    void KindClicked(int kind);
    void FarbeClicked();
    void AskUmrissColor(TColor& color, bool& changed);
    void UpdateUmrissColor();
    void FillChanged();
    void Notify();
};
