#pragma once

// TDlgLayout: the choice of a case format, for a new layout or for the
// standard size of the sheet. Formats are their indexes 0 to 7 in the table
// of case formats; only those in use are offered.

#include <QDialog>

class QComboBox;
class QLabel;
class TImgButton;

class TDlgLayout : public QDialog {
    Q_OBJECT
public:
    TDlgLayout();

    // Index comes in as the format to preselect and goes out as the one
    // chosen; true on OK. With one format in use it is taken at once; with
    // none there is nothing to choose and the answer is false.
    static bool Execute(int& index, bool forNewLayout);

    QLabel* LbInfo;
    QComboBox* CBHuelle;
    TImgButton* BtnOK;
    TImgButton* BtnCancel;
};
