#pragma once

// The batch print dialog: the number of copies and, for a sheet printed on
// two pages, the order of the copies (sorted 1-2 1-2 ..., or unsorted, where
// the printer repeats each page).

#include <QDialog>

class QGroupBox;
class QLabel;
class QRadioButton;
class TImgButton;
class TNumUpDown;

class TDlgMengenDruck : public QDialog {
    Q_OBJECT
public:
    explicit TDlgMengenDruck(QWidget* owner);

    // True when confirmed; Copies and Collate then hold the choice. With one
    // page the order cannot be chosen.
    static bool Execute(QWidget* owner, bool twoPages, int& copies, bool& collate);

    TNumUpDown* NUDKopien;
    QLabel* TxtDrucker;
    QGroupBox* GBSortierung;
    QRadioButton* RBUnsortiert;
    QRadioButton* RBSortiert;
    TImgButton* BtnOK;
    TImgButton* BtnCancel;
};
