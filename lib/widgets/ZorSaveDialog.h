#pragma once

// TZorSaveDialog: the file dialog for saving a picture, with a panel on the
// right holding the group "JPEG-Datei:" and its quality track bar. The
// group is enabled only while the chosen file type is "*.jpg". SavePicture
// writes the chosen file in the class of its extension, a JPEG file with
// the quality set on the track bar. Choosing a file that exists asks
// before it is replaced.

#include <QFileDialog>
#include <QString>

class QSlider;
class TExtDialog;
class TGraphic;
class TInfoLabel;
class TZorGroupBox;
class TZorPanel;

class TZorSaveDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit TZorSaveDialog(QWidget* owner = nullptr);

    // The class library's filter: "Description|pattern|Description|pattern...".
    QString Filter() const { return FFilter; }
    void SetFilter(const QString& filter);
    // The default: the bitmap classes' formats and "JPEG-Grafikdatei (*.jpg)".
    static QString DefaultFilter();
    // 1-based, as the class library counts.
    int FilterIndex() const;
    void SetFilterIndex(int index);

    // Runs the dialog window-modal; true when a file was chosen.
    bool Execute();
    QString FileName() const;
    // 100 with the track bar at its left end, 1 at its right end.
    int Quality() const;
    // Writes Picture to FileName (EInvalidGraphic for an unknown extension).
    void SavePicture(const TGraphic& picture) const;

    TZorPanel* ExtraPanel;
    TZorGroupBox* JpegGroup;
    QSlider* QualityTrackBar;
    TInfoLabel* QualityLabel;
    TExtDialog* MsgUeberschreiben;

    void accept() override;

private:
    void DoTypeChange();
    void QualityChanged();

    QString FFilter;
};
