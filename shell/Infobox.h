#pragma once

// The about box: the program's picture with its version and copyright.

#include <QDialog>

class QLabel;

class TFrmInfobox : public QDialog {
    Q_OBJECT
public:
    explicit TFrmInfobox(QWidget* owner);

    QLabel* Image1;
    QLabel* LbVersion;
    QLabel* LbCopyright;
};

// Shows the about box modally, captioned with the title and version.
void ShowInfobox(QWidget* owner);
