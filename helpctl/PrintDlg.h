#pragma once

// TDlgPrint: asks, before topics are printed from the table of contents,
// whether only the selected topic or the topic with all its subtopics is
// printed. Made on first use and kept, so the last choice stays selected.

#include <QDialog>

class QLabel;
class QRadioButton;
class TImgButton;

class TDlgPrint : public QDialog {
    Q_OBJECT
public:
    // The one dialog, centred on Owner; true when it was left with OK.
    static bool Execute(QWidget* owner);
    // RBAllTopics is checked.
    static bool AllTopics();
    // The one dialog when it exists.
    static TDlgPrint* Current();

    QLabel* const Label1;
    QRadioButton* const RBOnlyCurrent;
    QRadioButton* const RBAllTopics;
    TImgButton* const ImgButton1;
    TImgButton* const ImgButton2;

private:
    TDlgPrint();
};
