#pragma once

// TFraTextInfos: the layout of a field's text (alignment, wrapping and
// direction), written into the record it is given. It notifies the host
// after every change. The circular choice stays hidden: no dialog offers
// text on an arc, but a record that has it keeps it until another direction
// is picked.

#include <QWidget>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TFloatInput;
class TTextInfo;
class TZorPanel;

class TFraTextInfos : public QWidget {
    Q_OBJECT
public:
    explicit TFraTextInfos(QWidget* parent);

    void Load(TTextInfo* info);
    void UpdateEnabled();

    bool Loading = false;
    TTextInfo* Info = nullptr;  // not owned
    std::function<void(QObject* sender)> OnChange;
    std::function<void(QObject* sender)> OnChangeText;

    QGroupBox* GBAusrichtung;
    QComboBox* CBHorzAusrichtung;
    QLabel* LbVertAusrichtung;
    QComboBox* CBVertAusrichtung;
    QGroupBox* GBLangerText;
    QRadioButton* RBAbschneiden;
    QRadioButton* RBUmbrechen;
    QGroupBox* GBRichtung;
    QRadioButton* RBRichtNormal;
    QRadioButton* RBRichtNachUnten;
    QRadioButton* RBRichtNachOben;
    QRadioButton* RBRichtSenkrecht;
    QRadioButton* RBRichtGedreht;
    TZorPanel* PnGedreht;
    TFloatInput* FIGedreht;
    QRadioButton* RBRichtKreisfoermig;

private:
    void FillAlignments();
    void ShowDirection();
    void AlignmentChosen();
    void WrapClicked();
    void DirectionClicked(QRadioButton* button, bool senkrecht, int winkel, double shown);
    void GedrehtClicked();
    void GedrehtChanged();
    void Notify();
};
