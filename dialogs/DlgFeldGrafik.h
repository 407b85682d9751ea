#pragma once

// TDlgFeldGrafik: the property dialog of the graphic field. Its first page
// says where the metafile comes from (the clipboard or a file) and where it
// is kept (in the layout file or in a file of its own) and how it is
// fitted; the area field's pages follow, the position page with the inner
// margin. While it is open it watches the clipboard for a metafile.
//
// A metafile never leaves the layout without a file written for it: when
// writing the external file or copying a chosen file into the graphics
// folder fails, or the save dialog is cancelled, the graphic stays in the
// layout file.

#include "dialogs/DlgFeldFlaeche.h"

class QFileDialog;
class QGroupBox;
class QRadioButton;
class TExtDialog;
class TFeldGrafik;
class TImgButton;

class TDlgFeldGrafik : public TDlgFeldFlaeche {
    Q_OBJECT
public:
    TDlgFeldGrafik();

    // True on "Übernehmen"; then the field is embedded exactly when "In der
    // Layout-Datei" was chosen. Zugewiesen as for the area field dialog.
    static bool Execute(TFeldGrafik& feld, TPreview& preview, int page, bool* zugewiesen = nullptr);

    QWidget* TSGrafikInfos;
    QGroupBox* GBSpeicherort;
    QRadioButton* RBIntern;
    QRadioButton* RBExtern;
    QGroupBox* GBAnzeige;
    QRadioButton* RBScale;
    QRadioButton* RBStretch;
    TImgButton* BtnZwischenablage;
    TImgButton* BtnDatei;
    TExtDialog* DlgKopieren;
    TExtDialog* MsgNeuerName;
    TExtDialog* MsgWriteError;

protected:
    void PrepareControls() override;
    void LoadControls() override;
    void Opened() override;

private:
    TFeldGrafik& Grafik() const;
    void BuildGrafikPage();
    void BtnZwischenablageClick();
    void BtnDateiClick();
    void RBExternClick();
    // Copies the chosen file into the graphics folder under a free name and
    // links the field to the copy; a failed copy keeps the graphic embedded.
    void CopyIntoGrafikPfad(const QString& source);
    // The graphic stays in the layout file: "In der Layout-Datei", no file.
    void KeepEmbedded();
    // A file dialog of the page, starting where the field's file lies.
    void PrepareFileDialog(QFileDialog& dialog) const;
};
