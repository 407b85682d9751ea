#pragma once

// TFrmMain: the main window of the program and the hub of the shell. Its
// creation handler loads the options and makes the document; the two stages
// of start-up run on zero-delay timers, each once, after all forms exist:
// the first connects the video databases and sets up the empty sheet, the
// second opens a layout (command line, start dialog) and shows the window.
// Closing asks to save changes; the end writes the options back.
//
// The page view is edited with the mouse (FrmMainMaus): selecting by click,
// Shift-click and rubber band, moving and resizing, placing new fields; its
// handles, rubber band and move outlines are overlays that the paint handler
// draws from this state (FrmMainAnsicht). Files (FrmMainDatei), printing
// (FrmMainDruck) and the commands (FrmMainAktionen) live in units of their own.

#include "lib/widgets/ControlEvents.h"
#include "platform/rtl/Types.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QToolBar;
class QToolButton;
class QWheelEvent;
class TFeldBasis;
class TDBVerbindung;
class TCanvas;
class TExceptionDialogs;
class TExtDialog;
class TFelder;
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

    QLabel* LbFeldArt;
    QLabel* LbFeldBereich;
    QLabel* LbFeldGroesse;
    QLabel* LbFeldPosition;
    QLabel* TxtFeldArt;
    QLabel* TxtFeldBereich;
    QLabel* TxtFeldGroesse;
    QLabel* TxtFeldPosition;
    QToolButton* BtnOpen;
    QToolButton* BtnDrucken;

    // --- Actions and menu items ---
    QAction* AcDateiNeu;
    QAction* AcDateiOeffnen;
    QAction* AcDateiSpeichern;
    QAction* AcDateiSpeichernUnter;
    QAction* AcDateiDrucken;
    QAction* AcDateiMengenDruck;
    QAction* AcDruckerEinrichten;
    QAction* AcDateiBeenden;
    QAction* AcEditUndo;
    QAction* AcEditDelete;
    QAction* AcFelderPfeil;
    QAction* AcFelderText;
    QAction* AcFelderFlaeche;
    QAction* AcFelderEigenschaft;
    QAction* AcAnordnenVorne;
    QAction* ACAnordnenHinten;
    QAction* AcAnordnen1Vorne;
    QAction* AcAnordnen1Hinten;
    QAction* AcAnzeigeRSeite;
    QAction* AcAnzeigeSSeite;
    QAction* AcAnzeigeVSeite;
    QAction* AcAnzeigeFeld;
    QAction* AcAnzeigeAktualisieren;
    QAction* AcAnzeigeVorschau;
    QAction* AcAnzeigeEntwurf;
    QAction* AcAnzeigeMarkR;
    QAction* AcAnzeigeMarkI;
    QAction* MIDQ_Datei;
    QAction* MIDQ_ZFL;
    QAction* MIDQ_ZMD;
    QAction* MIOptionen;
    QAction* MIDirekteHilfe;
    QAction* MIHilfeInhalt;
    QAction* MIHilfeEinfuehrung;
    QAction* MIHilfeInfo;
    QAction* MIHilfeDruckerInfo;
    QMenu* PMHistory;
    QAction* MIHistory1;
    QAction* MIHistory2;
    QAction* MIHistory3;
    QAction* MIHistory4;
    QMenu* PMDrucken;
    QAction* MIDruLine;
    QAction* MIDruEinrichten;
    QMenu* PMTxtFeld;

    // --- Messages ---
    TExtDialog* MsgKeinDrucker;
    TExtDialog* MsgOldVersion;
    TExtDialog* DlgNewFunc;
    TExtDialog* DlgAenderungen;
    TExtDialog* MsgLayoutFehlt;
    TExtDialog* MsgLayoutError;
    TExtDialog* MsgReadError;
    TExtDialog* DlgNotLayoutPath;
    TExtDialog* DlgTeildruck1;
    TExtDialog* DlgTeildruck2;
    TExtDialog* MsgPrinterError;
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

    // --- Files (FrmMainDatei) ---
    void AcDateiOeffnenExecute();
    void AcDateiSpeichernExecute();
    void AcDateiSpeichernUnterExecute();
    // A recent-files item (tag 1 to 4).
    void MIHistory4Click(QAction* item);
    void UpdateHistoryMenu();

    // --- Printing (FrmMainDruck) ---
    void AcDateiDruckenExecute();
    void AcDateiMengenDruckExecute();
    void AcDruckerEinrichtenExecute();
    // Prints once on the printer of a "Drucken auf " item.
    void MIDruLineClick(QAction* item);
    void BuildPrinterMenu();
    void PrintSheet();
    // The sentence on what a one-page print cuts off.
    QString CutOffText() const;

    // --- Page view (FrmMainMaus, FrmMainAnsicht) ---
    // Kind: the field kind to place; 0 is the selection mode.
    void SetNewFieldMode(int kind);
    void AcFelderPfeilExecute();
    int NewFieldKind() const { return FNewFieldKind; }
    // The cursor index the page view shows (lib/ScreenCursors.h).
    int CursorIndex() const { return FCursor; }
    void EditAktFeld();
    void SelectNextFeld();
    void SelectPriorFeld();
    void ScrollToAktFeld();

    // --- Commands (FrmMainAktionen) ---
    // The help menu: the main window's topic, the help's contents, the introduction.
    void MIDirekteHilfeClick();
    void MIHilfeInhaltClick();
    void MIHilfeEinfuehrungClick();
    void UpdateActions();
    void UpdatePosActions();
    void UpdateFeldInfo();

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
    void ActivateDatenQuelle(int quelle);
    void OpenKassFile(const QString& name);
    void StartWithLayout();
    void ShowNotices();
    void FinishStartup();
    void AddHistory(const QString& name);
    void UpdateHistoryItem(QAction* item);
    void ClearLayout();
    void SetRememberedFormat();
    void RestoreLayoutDatenQuelle();
    void WriteLayoutFile(const QString& layoutDatei);
    QString ChooseSaveName();
    void BuildFileActions();
    void BuildEditActions();
    void BuildViewActions();
    void BuildFieldToolBar();
    void BuildCurrentFieldPanel(QWidget* parent);

    void PreviewPaint();
    void PaintOverlays(TCanvas& canvas);
    bool DragDisplay() const;
    void ZTBZoomScroll(int position);
    void PnPreviewResize();
    void AnzeigeChanged();
    void ScrollBarsTo(int x, int y);
    void PreviewWheel(const QWheelEvent& event);
    void AcAnzeigeRSeiteExecute();
    void AcAnzeigeSSeiteExecute();
    void AcAnzeigeVSeiteExecute();

    void PreviewMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void PreviewMouseMove(TShiftState shift, int x, int y);
    void PreviewMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void PreviewDblClick();
    void PreviewMouseLeaving();
    void PressInSelection(TMouseButton button, TShiftState shift, int x, int y, bool isDouble);
    void PressNewField(int x, int y);
    void DragStep(TShiftState shift, int x, int y);
    bool ReleaseInSelection(TShiftState shift, int x, int y);
    void PlaceNewField();
    void FormKeyDown(int key, TShiftState shift);
    void FormKeyUp(int key, TShiftState shift);
    void SetCursorIndex(int index);
    void UpdateCursor();
    void MakeAktFeld(TFeldBasis* feld, int x, int y);
    void SetAktFeld(TFeldBasis* feld, bool deselectOthers);
    void DrawRubberBand(int x, int y);
    bool EditFeld(int kind, const QString& caption);

    void AcEditUndoExecute();
    void AcEditDeleteExecute();
    void Arrange(void (TFelder::*command)(TFeldBasis*));

    std::optional<bool> AskSplit(bool needed);

    QStringList FParams;
    std::unique_ptr<TPreviewPageView> FPageView;

    // Mouse state of the page view, in page units (tenths of a millimetre).
    int FHitCode = 0;
    TFeldBasis* FDragFeld = nullptr;  // not owned
    int FLastX = 0;
    int FLastY = 0;
    int FBandX = 0;
    int FBandY = 0;
    bool FRubberBand = false;
    bool FHitSelected = false;
    bool FDragged = false;
    bool FLockX = false;
    bool FLockY = false;
    bool FRepaintPending = false;
    bool FDoublePress = false;             // the press of a double click; its release does nothing
    bool FPressUndo = false;               // the press opened the undo step of its drag
    std::unique_ptr<TFeldBasis> FNewFeld;  // a new field being placed, until the release adds it
    int FCursor = 0;                       // crDefault

    bool FHasPrinter = false;
    bool FStwInit = false;
    bool FPersInit = false;
    int FNewFieldKind = 0;
    bool FBatchPrint = false;
    int FCopies = 1;
    bool FCollate = false;
    bool FStartupDone = false;
    bool FTerminated = false;
};
