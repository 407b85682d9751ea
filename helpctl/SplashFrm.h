#pragma once

// TFrmSplash: the splash window that the macro SplashScreen shows with a
// picture of the help file, centred on the screen, borderless and on top. It
// closes and frees itself when its time is up or its picture is clicked.

#include <QLabel>
#include <QTimer>
#include <QWidget>

class TAcXFrmZmkTopPanel;
class TChmStorage;
struct TMacroInfo;

// The bounds of a splash: the help file's size in percent and its seconds.
inline constexpr int kSplashMinPercent = 1;
inline constexpr int kSplashMaxPercent = 400;
inline constexpr int kSplashMaxSeconds = 60;

class TFrmSplash : public QWidget {
    Q_OBJECT
public:
    TFrmSplash();

    QLabel* const Image1;  // fills the window, stretches its picture
    QTimer* const Timer1;  // disabled at first

    // Timer1's handler: the window goes.
    void Timer1Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows "images/" + Picture at Percent of its size (kept within 1 to 400)
// for Seconds (0 to 60); null, and no window, when the picture cannot be read.
TFrmSplash* ShowSplash(const TChmStorage& storage, const QString& picture, int percent, int seconds);

// SplashScreen(picture, seconds = 3, percent = 100); nothing while a topic is left.
int SplashScreenMacro(TAcXFrmZmkTopPanel* panel, const TMacroInfo& macro, const QString& arguments);
