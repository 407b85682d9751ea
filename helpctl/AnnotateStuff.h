#pragma once

// TDlgAnnotate: the dialog "Anmerken ..." in which the reader writes, copies,
// pastes or deletes the note of the current topic. It is made on first use
// and kept; each run is window-modal to the help window and reports its end
// to the caller instead of returning from a modal loop.

#include <QDialog>
#include <QString>

#include <functional>

class QPlainTextEdit;
class TImgButton;

class TDlgAnnotate : public QDialog {
    Q_OBJECT
public:
    // Result: 1 save, 2 cancel, 7 delete; on 1, Text is the memo's trimmed text.
    using TDone = std::function<void(int result, const QString& text)>;

    // The one dialog of the process.
    static TDlgAnnotate& Instance();

    // Shows the dialog with Text over Owner; Done runs once it is closed.
    void Execute(QWidget* owner, const QString& text, TDone done);

    QPlainTextEdit* MmText() const { return FMmText; }

private:
    TDlgAnnotate();
    void UpdateButtons();
    void Finished(int result);

    QPlainTextEdit* FMmText = nullptr;
    TImgButton* FBtnSave = nullptr;
    TImgButton* FBtnCancel = nullptr;
    TImgButton* FBtnDelete = nullptr;
    TImgButton* FBtnCopy = nullptr;
    TImgButton* FBtnPaste = nullptr;
    bool FHadText = false;
    TDone FDone;
};
