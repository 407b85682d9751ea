#pragma once

// TFrmBackupCopy: the progress window of a backup or a restore, with a
// progress bar and the lines "Quelle:" and "Ziel:". The fixed end of a run
// (the target of a backup, the archive of a restore) stands in grey; the
// line that follows the files changes with each file.

#include <QDialog>

class QLabel;
class TExtProgressBar;
class TInfoLabel;

class TFrmBackupCopy : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBackupCopy(QWidget* owner);

    void ShowBackup(const QString& target);
    void ShowRestore(const QString& source);
    // The file being packed (backup) or unpacked (restore) and its percentage.
    void ShowStatus(const QString& fileName, int percent);

private:
    void ShowRun(const QString& caption, TInfoLabel& fixed, const QString& text, TInfoLabel& moving);

    TExtProgressBar* ProgressBar;
    TInfoLabel* TxtQuelle;
    TInfoLabel* TxtZiel;
    TInfoLabel* FMoving = nullptr;  // the line ShowStatus writes
};
