#pragma once

// TDlgBilder: the picture dialog. It edits one picture (of a picture field,
// of a fill or of a frame field): where it comes from (a file, the
// clipboard, the scanner or the video database), the part used, its fitting
// mode, a frame, the fill for a missing picture, a transparent colour,
// colour corrections and an effect. It works on copies of the values and
// writes them into the picture only on "Übernehmen". The form is made on
// the first call and kept for the run, so its pages stay as the user left
// them.

#include "model/BildKorrekturen.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Bitmap.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class TBild;
class TBildBasis;
class TExtDialog;
class TFloatInput;
class TGraphic;
class TInfoLabel;
class TIntInput;
class TMyUpDown;
class TNumUpDown;
class TPaintBox;
class TRadioGroupBox;
class TZoomTrackBar;
class TZorColorBox;
class TZorGroupBox;
class TZorPanel;

class TDlgBilder : public QDialog {
    Q_OBJECT
public:
    TDlgBilder();
    ~TDlgBilder() override;

    // True on "Übernehmen": the picture then holds the new values, its
    // display bitmap is rebuilt and the document is modified; otherwise the
    // picture is untouched. AllowFrame enables the frame group, AllowStripes
    // the stripe group.
    static bool Execute(TBildBasis& picture, bool allowFrame, bool allowStripes);
    // The form of the run; null before the first call.
    static TDlgBilder* Form();

    // The track-bar positions (-100..100) and the values they stand for.
    static qint16 TrackToValue(int position);
    static qint16 TrackToSaettigung(int position);
    static int ValueToTrack(int value);
    static int SaettigungToTrack(int value);

    // What the dialog holds while it is open.
    const TBitmap& LoadedBitmap() const { return FLoaded; }
    const TBitmap& WorkBitmap() const { return FWork; }
    const TRect& CropFrame() const { return FCropFrame; }
    // Picture pixels to pixels of the loaded-picture view, as last painted.
    double ScaleX() const { return FScaleX; }
    double ScaleY() const { return FScaleY; }
    const TBildKorrekturen& Korrekturen() const { return FKorr; }
    QString Folder() const { return FPfad; }
    QString FileName() const { return FDatei; }

    QTabWidget* PCBildQuelle;
    QWidget* TSDatei;
    QWidget* TSZFL;
    QWidget* TSSerDruck;
    TInfoLabel* TxtBQDatei;
    QToolButton* BtnBQDatei;
    QToolButton* BtnBQZwAblage;
    QToolButton* BtnBQScanner;
    QMenu* PMScanner;
    TNumUpDown* NUDBQAufnNr;
    TNumUpDown* NUDBQBildNr;
    TRadioGroupBox* RGBildFormat;
    TZorGroupBox* GBKeinBild;
    QRadioButton* RBFuellen;
    TZorColorBox* CBFuellung;
    QRadioButton* RBNichts;
    TZorGroupBox* GBRahmen;
    QRadioButton* RBRahmenOhne;
    QRadioButton* RBRahmenMit;
    TZorPanel* PnRahmen;
    TFloatInput* FIRahmenDicke;
    TZorColorBox* CBRahmenFarbe;
    TZorGroupBox* GBStreifen;
    QRadioButton* RBKomplett;
    QRadioButton* RBStreifen;
    TZorPanel* PnStreifen;
    TIntInput* IIStreifen;
    QTabWidget* PCBild;
    QWidget* TSVorschau;
    TPaintBox* PBVorschauBild;
    QWidget* TSTransparent;
    QCheckBox* CBTransparent;
    TZorPanel* PnTransparent;
    QRadioButton* RBTransAuto;
    QRadioButton* RBTransFarbe;
    TZorPanel* PnTransFarbe;
    QToolButton* BtnTransFarbe;
    TZorColorBox* CBTransFarbe;
    TMyUpDown* UDTransZoom;
    QLabel* TxtTransZoom;
    QScrollArea* SBTransparentBild;
    TPaintBox* PBTransparentBild;
    QWidget* TSEffekte;
    QComboBox* CBBildEffekt;
    TZorPanel* PnEffektStaerke;
    TIntInput* IIEffektStaerke;
    TPaintBox* PBEffektBild;
    QWidget* TSFarbe;
    TZorGroupBox* GBFarbanteile;
    TZoomTrackBar* TBRot;
    TZoomTrackBar* TBGruen;
    TZoomTrackBar* TBBlau;
    TZoomTrackBar* TBHelligkeit;
    TZoomTrackBar* TBKontrast;
    TZoomTrackBar* TBSaettigung;
    QCheckBox* CBGraustufen;
    QPushButton* BtnReset;
    TPaintBox* PBFarbeBild;
    QWidget* TSOriginal;
    QRadioButton* RBBildKomplett;
    QRadioButton* RBBildAusschnitt;
    TMyUpDown* UDOrgZoom;
    QLabel* TxtOrgZoom;
    QScrollArea* SBOriginalBild;
    TPaintBox* PBOriginalBild;
    QPushButton* BtnUebernehmen;
    QPushButton* BtnVerwerfen;
    QPushButton* BtnHilfe;
    TExtDialog* MsgRangeError;
    TExtDialog* MsgLadeFehler;

protected:
    // The views follow the size of their scroll boxes.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* BuildQuelle();
    QWidget* BuildFormat();
    QWidget* BuildKeinBild();
    QWidget* BuildRahmen();
    QWidget* BuildStreifen();
    QWidget* BuildBildPages();
    QWidget* BuildTransparent();
    QWidget* BuildEffekte();
    QWidget* BuildFarbe();
    QWidget* BuildOriginal();
    TZoomTrackBar* NewTrackBar(QWidget* parent, const QString& name);
    void ShowSourceTabs(bool datenbank);
    void Wire();

    bool Edit(TBildBasis& picture, bool allowFrame, bool allowStripes);
    void LoadControls(const TBildBasis& picture, bool allowFrame, bool allowStripes);
    void SetTrackBars();
    void SaveTo(TBildBasis& picture);
    void PrepareScanner();
    void EndScan();

    void RebuildWorkBitmap();
    void LoadSourcePicture();
    bool LoadFilePicture(const QString& fileName, bool report);
    void NewPictureLoaded();
    void WholePictureFrame();
    void UpdateOrgView();
    void UpdateTransView();
    void RepaintViews();

    void DateiClicked();
    void ZwAblageClicked();
    void ScannerClicked();
    void ImageAcquired();
    void ClipboardChanged();
    void QuellePageChanged();
    void TrackChanged(QObject* sender, int position);
    void ResetClicked();
    void TransparentClicked();
    void ReleasePick();
    void PickDone(bool fromMouse);

    void PaintOriginal(TCanvas& canvas);
    void PaintTransparent(TCanvas& canvas);
    void PaintPreview(TPaintBox* box, TCanvas& canvas, bool transparent);
    void OrgMouseDown(int x, int y, Qt::MouseButtons buttons);
    void OrgMouseMove(int x, int y, Qt::MouseButtons buttons);
    void OrgMouseUp();
    void EndCropDrag();
    void TransMouseMove(int x, int y);
    void TransMouseUp();
    void EndPickCapture();
    TColor TransKey() const;

    TBildBasis* FBild = nullptr;         // not owned
    TBild* FBildDB = nullptr;            // the same when it is a TBild
    TBitmap FLoaded;                     // the picture as loaded, 24 bits per pixel
    TBitmap FWork;                       // after crop, corrections and (on the first pages) the effect
    TBitmap FScanned;                    // what a running scan fills
    std::unique_ptr<TGraphic> FGraphic;  // the picture file loaded in this call
    quint8 FQuelle = 0;
    quint8 FQuelleAlt = 0;
    QString FPfad;
    QString FDatei;
    bool FEingebettet = true;
    TBildKorrekturen FKorr;
    int FEffekt = 0;
    int FEffektStaerke = 50;
    bool FTransparent = false;
    bool FTransAuto = true;
    TColor FTransFarbe = clDefault;
    TRect FCropFrame;
    double FScaleX = 1;
    double FScaleY = 1;
    int FOrgZoom = 1;
    int FTransZoom = 1;
    QString FLastFolder;
    int FLastX = 0;
    int FLastY = 0;
    int FZone = 0;
    bool FOrgCaptureLost = false;  // the drag left the visible part: the rest of it is ignored
    bool FFileLoaded = false;
    bool FReplaced = false;
    bool FTakeBitmap = false;
    bool FReady = false;
    bool FLoading = false;  // the controls are being set: their handlers stay quiet
};
