/*
 * Shows the progress of a backup or restore that runs in the caller. ShowBackup or ShowRestore
 * starts a run through ShowRun, which chooses the fixed line and the moving line; ShowStatus then
 * updates the moving line and the bar. Both process pending events themselves, so the window
 * repaints even though the caller does not return to the event loop in between. The animation
 * follows the window's activation and visibility.
 */
#include "shell/FrmBackupCopy.h"

#include "lib/widgets/ExtProgressBar.h"
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/Win7Animate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace {

TInfoLabel* NewLine(QWidget* parent, const QString& name, const QString& caption, int top)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(12, top, 60, 20);
    auto* line = new TInfoLabel(parent);
    line->setObjectName(name);
    // The line ends at 76 + 335 = 411, as the progress bar does at 12 + 399, which leaves a margin
    // of 12 in the width of 423.
    line->setGeometry(76, top, 335, 20);
    return line;
}

void SetTextColor(QWidget& widget, const QColor& color)
{
    // Starts from the widget's own palette so that its other colours are kept.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget.setPalette(palette);
}

}  // namespace

// The window has a title but no close button, because CustomizeWindowHint drops the default
// buttons.
TFrmBackupCopy::TFrmBackupCopy(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Animate(new TWin7Animate(this)),
      ProgressBar(new TExtProgressBar(this)),
      TxtQuelle(NewLine(this, QStringLiteral("TxtQuelle"), QStringLiteral("Quelle:"), 84)),
      TxtZiel(NewLine(this, QStringLiteral("TxtZiel"), QStringLiteral("Ziel:"), 108))
{
    setObjectName(QStringLiteral("FrmBackupCopy"));
    Animate->setObjectName(QStringLiteral("Animate"));
    Animate->move(12, 6);
    Animate->SetCommonAVI(aviCopyFiles);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->SetSmooth(true);
    ProgressBar->setGeometry(12, 58, 399, 18);
    setFixedSize(423, 136);
}

void TFrmBackupCopy::ShowBackup(const QString& target)
{
    ShowRun(QStringLiteral("Sichern der Daten ..."), *TxtZiel, target, *TxtQuelle);
}

void TFrmBackupCopy::ShowRestore(const QString& source)
{
    ShowRun(QStringLiteral("Wiederherstellen der Daten ..."), *TxtQuelle, source, *TxtZiel);
}

void TFrmBackupCopy::ShowRun(const QString& caption, TInfoLabel& fixed, const QString& text,
                             TInfoLabel& moving)
{
    setWindowTitle(caption);
    fixed.SetCaption(text);
    SetTextColor(fixed, Qt::gray);
    // Clears the file name left over from an earlier run, and the colours are set again because
    // the two lines swap roles between backup and restore.
    moving.SetCaption(QString());
    SetTextColor(moving, Qt::black);
    FMoving = &moving;
    ProgressBar->SetPosition(0);
    if (parentWidget()) {
        // Centres on the owner: with the owner's centre at (600, 500) and this window's at (211,
        // 67), it moves to (389, 433).
        move(parentWidget()->geometry().center() - rect().center());
    }
    show();
    QCoreApplication::processEvents();
}

void TFrmBackupCopy::ShowStatus(const QString& fileName, int percent)
{
    // Unchanged values are not set again, which spares repaints when many calls report the same
    // file. Before the first run FMoving is null and the name is dropped.
    if (FMoving && FMoving->Caption() != fileName) {
        FMoving->SetCaption(fileName);
    }
    if (ProgressBar->Position() != percent) {
        ProgressBar->SetPosition(percent);
    }
    // Handlers of other events can run inside this call, so the caller's state must be consistent
    // whenever it reports progress.
    QCoreApplication::processEvents();
}

void TFrmBackupCopy::StartAnimation()
{
    // A hidden window does not animate; the activation that comes with showing it starts the
    // animation.
    if (isVisible()) {
        Animate->SetActive(true);
    }
}

void TFrmBackupCopy::StopAnimation()
{
    Animate->SetActive(false);
}

void TFrmBackupCopy::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            StartAnimation();
        } else {
            StopAnimation();
        }
    }
    QDialog::changeEvent(event);
}

void TFrmBackupCopy::hideEvent(QHideEvent* event)
{
    StopAnimation();
    QDialog::hideEvent(event);
}
