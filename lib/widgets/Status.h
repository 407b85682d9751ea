#pragma once

// TFrmStatus: the status popup, a borderless stay-on-top window with a
// message and a progress bar, shown during long work. While it is shown its
// bar is registered in gProgressBar, so the global progress line steps it.
// The one instance (FrmStatus()) is made on first use and lives until the end.

#include <QWidget>

class QFrame;
class TExtProgressBar;
class TInfoLabel;

class TFrmStatus : public QWidget {
    Q_OBJECT
public:
    explicit TFrmStatus(QWidget* parent = nullptr);

    // Shows Text; with Marquee the bar runs as an endless moving block.
    void ShowStatus(const QString& text, bool marquee);
    // A counted progress of Total steps, shown in percent.
    void StartProgress(int total);
    void StepProgress();
    void UpdateProgress();

    TInfoLabel* TxtMsg() const { return FTxtMsg; }
    TExtProgressBar* MyProgressBar() const { return FMyProgressBar; }
    double TotalSteps() const { return FTotalSteps; }
    double DoneSteps() const { return FDoneSteps; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void FormHide();

    QFrame* FPnStatus;
    TInfoLabel* FTxtMsg;
    TExtProgressBar* FMyProgressBar;
    double FTotalSteps = 0;
    double FDoneSteps = 0;
    int FLastPercent = 0;
};

TFrmStatus& FrmStatus();

// Makes the status popup and the global progress line the displays of the
// progress calls of the layers below the windows (StatusProgress.h).
void InstallStatusProgress();
