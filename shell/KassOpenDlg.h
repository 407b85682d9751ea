#pragma once

// The dialog that opens the media-information file of an existing medium:
// the files of the media folder, listed by their medium number (the name
// without "K_" and extension), sorted by prefix or by their trailing digits.

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QRadioButton;
class TImgButton;

class TDlgKassOpen : public QDialog {
    Q_OBJECT
public:
    explicit TDlgKassOpen(QWidget* owner);

    // True when the user chose a file; FileName is its name in the media folder.
    static bool Execute(QWidget* owner, QString& fileName);

    // The files of the media folder, any case of ".kxd"; each item keeps its file's name.
    void FillList();

private:
    void Sort();
    void RBSortPraefixClick();
    void LVKassettenClick();

    QRadioButton* RBSortPraefix;
    QRadioButton* RBSortZiffern;
    QListWidget* LVKassetten;
    TImgButton* BtnOK;
    TImgButton* BtnCancel;
    bool FSortPraefix = true;
};
