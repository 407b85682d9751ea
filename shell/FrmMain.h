#pragma once

// TFrmMain: the main window of the program and the hub of the shell. Its
// creation handler loads the options and makes the document; the two stages
// of start-up run on zero-delay timers, each once, after all forms exist:
// the first connects the video databases and sets up the empty sheet, the
// second opens a layout (command line, start dialog) and shows the window.
// Closing asks to save changes; the end writes the options back.

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QToolBar;
class TDBVerbindung;
class TExceptionDialogs;
class TExtDialog;
class TPreview;
class TPreviewPageView;
class TScrollBar95;
class TZoomTrackBar;
struct TDBProdukt;

// The file of a recent-files entry: an entry with a folder is a path without
// its extension, a bare name lies in the layout folder.
QString LayoutFileName(const QString& entry);
// The layout folder below the data root.
QString LayoutPfad();

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Params: the program's command line (without the program).
    explicit TFrmMain(const QStringList& params);
    ~TFrmMain() override;

    // --- Regions of the window ---
    QToolBar* ToolBar1;
    QWidget* PnTop;
    QGroupBox* GBFelder;
    QGroupBox* GBZoom;
    QLabel* TxtZoom;
    TZoomTrackBar* ZTBZoom;
    QGroupBox* RGBDatenQuelle;
    QRadioButton* RBDQDatei;
    QRadioButton* RBDQ_ZFL;
    QRadioButton* RBDQ_ZMD;
    QLabel* TxtKassette;
    QWidget* PnLeft;
    QLabel* TxtPosX;
    QLabel* TxtPosY;
    QGroupBox* GBPosition;
    QGroupBox* GBAusrichten;
    QGroupBox* GroupBox1;
    QWidget* PnFeldInspektor;
    QLabel* LbCopyright;
    QWidget* PnPreview;
    TPreview* Preview;
    TScrollBar95* SBHorz;
    TScrollBar95* SBVert;

    // --- Actions and menu items ---
    QAction* AcDateiNeu;
    QAction* AcDateiDrucken;
    QAction* AcDateiMengenDruck;
    QAction* AcDruckerEinrichten;
    QAction* AcDateiBeenden;
    QAction* AcAnzeigeVorschau;
    QAction* AcAnzeigeEntwurf;
    QAction* AcAnzeigeMarkR;
    QAction* AcAnzeigeMarkI;
    QAction* MIDQ_Datei;
    QAction* MIDQ_ZFL;
    QAction* MIDQ_ZMD;
    QAction* MIOptionen;
    QAction* MIHilfeInfo;
    QAction* MIHilfeDruckerInfo;

    // --- Messages ---
    TExtDialog* MsgKeinDrucker;
    TExtDialog* MsgOldVersion;
    TExtDialog* DlgNewFunc;
    TExtDialog* DlgAenderungen;
    TExtDialog* MsgLayoutFehlt;
    TExtDialog* MsgLayoutError;
    TExtDialog* MsgReadError;
    TExceptionDialogs* ExceptionDialogs;
    TDBVerbindung* DBVerbindung;

    // True when the layout may be given up (saved, not changed, or the user said so).
    bool AskSaveChanges();
    void UpdateCaption();
    void AppException(const std::exception& e);
    // The sheet's size into the page view and the scroll bars.
    void UpdatePageSize();
    // The zoom slider's position; setting it applies the zoom.
    void SetZoom(int percent);
    // An empty sheet of the remembered case format (the choice of the format
    // comes with the case-format dialog).
    void AcDateiNeuExecute();
    // Name: a recent-files entry (a path, or a name in the layout folder);
    // empty: the open dialog.
    void OpenLayout(const QString& name);
    // True when the layout was written; SaveAs or an unnamed layout asks for the name.
    bool SaveLayout(bool saveAs);

    // Both start-up stages have run (the window is shown, or the program ends).
    bool StartupDone() const { return FStartupDone; }
    bool HasPrinter() const { return FHasPrinter; }
    // The program ends when control returns to the event loop.
    void Terminate();
    bool Terminated() const { return FTerminated; }

signals:
    void OnStartupDone();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildRegions();
    void BuildMessages();
    void FormCreate();
    void FormDestroy();
    void RunIdleStage1();
    void RunIdleStage2();
    void IdleStage1();
    void IdleStage2();
    void ConnectDatabases();
    bool ConnectZfl4();
    bool ConnectZfl5();
    bool ConnectZmd1();
    bool ConnectZmd2();
    void RestoreRememberedMedia();
    void WarnWithoutPrinter();
    void SetupEmptyDocument();
    void RestoreDatenQuelle();
    void OpenKassFile(const QString& name);
    void StartWithLayout();
    void ShowNotices();
    void FinishStartup();
    void AddHistory(const QString& name);
    void PreviewPaint();
    void ZTBZoomScroll(int position);
    void PnPreviewResize();
    void AnzeigeChanged();

    QStringList FParams;
    std::unique_ptr<TPreviewPageView> FPageView;
    bool FHasPrinter = false;
    bool FStwInit = false;
    bool FPersInit = false;
    int FNewFieldKind = 0;
    int FCopies = 1;
    bool FCollate = false;
    bool FStartupDone = false;
    bool FTerminated = false;
};
