#pragma once

// TFrmBackupCopy: the progress window of a backup or a restore, with the
// file-copy animation, a progress bar and the lines "Quelle:" and "Ziel:". The fixed end of a run
// (the target of a backup, the archive of a restore) stands in grey; the
// line that follows the files changes with each file. The animation plays
// while the window is active and stops when it is deactivated or hidden.

#include <QDialog>

class QLabel;
class TExtProgressBar;
class TInfoLabel;
class TWin7Animate;

class TFrmBackupCopy : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBackupCopy(QWidget* owner);

    void ShowBackup(const QString& target);
    void ShowRestore(const QString& source);
    // The file being packed (backup) or unpacked (restore) and its percentage.
    void ShowStatus(const QString& fileName, int percent);
    void StartAnimation();
    void StopAnimation();

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowRun(const QString& caption, TInfoLabel& fixed, const QString& text, TInfoLabel& moving);

    TWin7Animate* Animate;
    TExtProgressBar* ProgressBar;
    TInfoLabel* TxtQuelle;
    TInfoLabel* TxtZiel;
    TInfoLabel* FMoving = nullptr;  // the line ShowStatus writes
};
