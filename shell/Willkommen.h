#pragma once

// The splash window of the program: its picture with the version and the
// copyright over it, shown from the start until the main window appears (or
// a layout is opened). The about box shows the same picture and texts.

#include <QImage>
#include <QWidget>

class QLabel;

class TFrmWillkommen : public QWidget {
    Q_OBJECT
public:
    TFrmWillkommen();

    QLabel* Image1;
    QLabel* LbVersion;
    QLabel* LbCopyright;

private:
    void FormCreate();
};

// The program's picture (resource 105: a PNG read by our PNG class).
QImage ProgramPicture();

// The one splash window, none before ShowWillkommen and after FreeWillkommen.
TFrmWillkommen* FrmWillkommen();
// Creates the splash, shows it and lets it paint at once.
void ShowWillkommen();
// Frees the splash window; nothing when there is none.
void FreeWillkommen();
