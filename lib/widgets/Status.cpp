/*
 * Shows a message and a progress bar in a small window centred on the primary screen. ShowStatus
 * opens it, StartProgress switches the bar to counted steps, and StepProgress advances it; hiding
 * the window resets the bar and unregisters it. InstallStatusProgress routes the lower layers'
 * progress calls to the single instance.
 */
#include "lib/widgets/Status.h"

#include "lib/gui/StatusProgress.h"
#include "lib/widgets/ExtProgressBar.h"
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/ProgressLine.h"
#include "platform/rtl/SysUtils.h"

#include <QApplication>
#include <QFrame>
#include <QPropertyAnimation>
#include <QScreen>

TFrmStatus::TFrmStatus(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FPnStatus(new QFrame(this)),
      FTxtMsg(new TInfoLabel(FPnStatus)),
      FMyProgressBar(new TExtProgressBar(FPnStatus))
{
    setObjectName(QStringLiteral("FrmStatus"));
    setWindowTitle(QStringLiteral("Status ..."));
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(441, 92);
    FPnStatus->setObjectName(QStringLiteral("PnStatus"));
    FPnStatus->setFrameShape(QFrame::StyledPanel);
    FPnStatus->setFrameShadow(QFrame::Sunken);
    FPnStatus->setGeometry(4, 4, 433, 84);
    FTxtMsg->setObjectName(QStringLiteral("TxtMsg"));
    FTxtMsg->setGeometry(8, 16, 417, 15);
    FTxtMsg->SetAlignment(taCenter);
    FTxtMsg->SetTransparent(true);
    FMyProgressBar->setObjectName(QStringLiteral("MyProgressBar"));
    FMyProgressBar->setGeometry(72, 48, 289, 17);
    FMyProgressBar->SetAnimateMarquee(true);
}

void TFrmStatus::ShowStatus(const QString& text, bool marquee)
{
    FTxtMsg->SetCaption(text);
    // Pending events are handled here, so other slots may run before the window appears.
    QApplication::processEvents();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
    // The fade runs only when the window was hidden and the desktop animates tooltips. Opacity
    // drops to 0 before show(), so the window does not flash up at full strength, and the
    // animation, which has no start value, begins from there.
    if (!isVisible() && QApplication::isEffectEnabled(Qt::UI_AnimateTooltip)) {
        setWindowOpacity(0.0);
        auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
        fade->setDuration(200);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    show();
    raise();
    gProgressBar = FMyProgressBar;
    if (marquee) {
        FMyProgressBar->SetMarquee(true);
        FMyProgressBar->SetAnimateMarquee(true);
    }
}

void TFrmStatus::StartProgress(int total)
{
    // Kept as a double, so the division in UpdateProgress keeps its fraction.
    FTotalSteps = total;
    FDoneSteps = 0;
    // Must agree with the bar's position of 0, because UpdateProgress skips a percentage equal to
    // the last one.
    FLastPercent = 0;
    FMyProgressBar->SetPosition(0);
    FMyProgressBar->SetMarquee(false);
    FMyProgressBar->SetAnimateMarquee(false);
}

void TFrmStatus::StepProgress()
{
    FDoneSteps += 1;
    UpdateProgress();
}

void TFrmStatus::UpdateProgress()
{
    // Steps taken while the window is hidden are still counted; the next step after it is shown
    // brings the bar up to date.
    if (!isVisible()) {
        return;
    }
    if (FDoneSteps > 0 && FTotalSteps > 0) {
        // Step 3 of 4 gives 75. With 1000 steps, the first ones still round to 0, so the bar is
        // left alone until the percentage changes.
        const int percent = static_cast<int>(Round(FDoneSteps / FTotalSteps * 100.0));
        if (percent != FLastPercent) {
            FLastPercent = percent;
            FMyProgressBar->SetPosition(percent);
        }
    } else {
        FMyProgressBar->SetPosition(0);
    }
}

void TFrmStatus::hideEvent(QHideEvent* event)
{
    FormHide();
    QWidget::hideEvent(event);
}

void TFrmStatus::FormHide()
{
    FMyProgressBar->SetMarquee(false);
    FMyProgressBar->SetAnimateMarquee(false);
    FMyProgressBar->SetPosition(0);
    // Keeps the progress line from stepping the bar of a hidden window.
    gProgressBar = nullptr;
}

TFrmStatus& FrmStatus()
{
    // Kept to the end of the process and never destroyed: a widget must not
    // be torn down after the application object, as a static would be.
    static TFrmStatus* const form = new TFrmStatus;
    return *form;
}

void InstallStatusProgress()
{
    // The lambdas look up FrmStatus() when called, so installing them creates no widget; the
    // window is made by the first call that needs it.
    SetStatusProgress({
        .ShowStatus = [](const QString& text, bool marquee) { FrmStatus().ShowStatus(text, marquee); },
        .HideStatus = [] { FrmStatus().hide(); },
        .StartProgress = [](int total) { FrmStatus().StartProgress(total); },
        .StepProgress = [] { FrmStatus().StepProgress(); },
        .StepProgressLine = [] { gProgressLine.StepIt(); },
    });
}
