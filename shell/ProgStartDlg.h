#pragma once

// The start dialog: asked at start-up when there are recent layouts, whether
// to start with the last layout, another one or a new (empty) layout.

#include <QDialog>

class QGroupBox;
class QRadioButton;
class TImgButton;
class TMultilineRadioButton;

class TDlgProgStart : public QDialog {
    Q_OBJECT
public:
    explicit TDlgProgStart(QWidget* owner);

    // Caption for the dialog, the newest recent layout, and Choice to preselect
    // (0 last layout, 1 another layout, 2 new layout), which returns the choice.
    // True when "&Starten" was pressed.
    static bool Execute(QWidget* owner, const QString& caption, const QString& lastFile, int& choice);

    QGroupBox* GBStart;
    TMultilineRadioButton* RBLastLayout;
    TMultilineRadioButton* RBOldLayout;
    QRadioButton* RBNewLayout;
    TImgButton* BtnStarten;
    TImgButton* BtnBeenden;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RBLastLayoutDblClick();
};

// FileName shortened to Width pixels of Metrics: folders from the front give
// way to "...", then the folder part altogether.
QString MinimizeName(const QString& fileName, const QFontMetrics& metrics, int width);
