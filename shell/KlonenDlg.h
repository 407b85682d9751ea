#pragma once

// The clone dialog: how many copies, in which direction and how far apart.
// It is made at its first use and kept for the run, so its last entries are
// offered again.

#include <QDialog>

class QRadioButton;
class TExtDialog;
class TFloatInput;
class TImgButton;
class TIntInput;

class TDlgKlonen : public QDialog {
    Q_OBJECT
public:
    explicit TDlgKlonen(QWidget* owner);

    // True on OK; the entries are then read with Kopien, Abstand and Horizontal.
    static bool Execute(QWidget* owner);
    // The dialog of the run; made by the first Execute.
    static TDlgKlonen& Instance(QWidget* owner);

    int Kopien() const { return FKopien; }
    int Abstand() const { return FAbstand; }  // tenths of a millimetre
    bool Horizontal() const { return FHorizontal; }

private:
    void RangeError(const QString& minValue, const QString& maxValue);

    QRadioButton* RBHorizontal;
    QRadioButton* RBVertikal;
    TIntInput* IIKopien;
    TFloatInput* FIAbstand;
    TImgButton* BtnOK;
    TImgButton* BtnCancel;
    TExtDialog* MsgRangeError;
    int FKopien = 1;
    int FAbstand = 0;
    bool FHorizontal = true;
};
