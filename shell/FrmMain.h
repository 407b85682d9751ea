#pragma once

// TFrmMain: the main window of the program and the hub of the shell. Its
// creation handler loads the options and makes the document; the two stages
// of start-up run on zero-delay timers, each once, after all forms exist:
// the first connects the video databases and sets up the empty sheet, the
// second opens a layout (command line, start dialog) and shows the window.
// Closing asks to save changes; the end writes the options back.
//
// The page view is painted, zoomed and scrolled here (FrmMainAnsicht) and
// edited with the mouse by the page-view editor it owns (PageViewEditor),
// whose overlays the paint handler draws. Files (FrmMainDatei), printing
// (FrmMainDruck), the commands (FrmMainAktionen) and the start-up stages
// (FrmMainStart) live in units of their own, the building of the window's
// actions (from the table in FrmMainAktionsTabelle), menus and regions too
// (FrmMainAufbau); the message dialogs are made
// from their table (FrmMainMeldungen). Its controls carry their component
// names as object names.

#include <QMainWindow>
#include <QStringList>

#include <QKeyCombination>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolBar;
class QRadioButton;
class QToolButton;
class QWheelEvent;
class TDBVerbindung;
class TFeldBasis;
class TExceptionDialogs;
class TExtDialog;
class TFelder;
struct TKassInfo;
class TImgSpeedBtn;
class TLayoutBereich;
class TPageViewEditor;
class TPreview;
class TPreviewPageView;
class TScrollBar95;
class TZoomTrackBar;

// The file of a recent-files entry: an entry with a folder is a path without
// its extension, a bare name lies in the layout folder.
QString LayoutFileName(const QString& entry);
// The layout folder below the data root.
QString LayoutPfad();

class TFrmFeldInspektor;

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Params: the program's command line (without the program).
    explicit TFrmMain(const QStringList& params);
    ~TFrmMain() override;

    // True when the layout may be given up (saved, not changed, or the user said so).
    bool AskSaveChanges();
    // Name: a recent-files entry (a path, or a name in the layout folder);
    // empty: the open dialog.
    void OpenLayout(const QString& name);
    // True when the layout was written; SaveAs or an unnamed layout asks for the name.
    bool SaveLayout(bool saveAs);
    // The print items of the printers besides the current one.
    void BuildPrinterMenu();

    // Both start-up stages have run (the window is shown, or the program ends).
    bool StartupDone() const { return FStartupDone; }
    bool HasPrinter() const { return FHasPrinter; }
    bool Terminated() const { return FTerminated; }

signals:
    void OnStartupDone();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One command of the window (FrmMainAktionsTabelle): its action member,
    // component name, category, caption, hint, shortcut, image of the menu
    // image list (-1: none), help context (0: none), check (0: a plain
    // command, -1: checkable, above 0 the radio group), tag and execute handler.
    struct TAktion {
        QAction* TFrmMain::*Action;
        const char* Name;
        const char* Category;
        const char* Caption;
        const char* Hint;
        QKeyCombination Shortcut;
        int Image;
        int HelpContext;
        int Check;
        int Tag;
        void (*Execute)(TFrmMain& main);
    };
    // Every command of the window, in the order of the menus.
    static const std::vector<TAktion>& AktionsTabelle();

    // --- Creation (FrmMain) ---
    void BuildActions();
    void BuildTableActions();
    void BuildPopupMenus();
    void BuildMenus();
    void BuildToolBar();
    void BuildFieldToolBar(QWidget* parent);
    void BuildPositionToolBar(QWidget* parent);
    QMenu* NewMenu(QMenuBar* bar, const char* name, const QString& caption, int helpContext);
    QToolBar* NewToolBar(QWidget* parent, const char* name, std::initializer_list<QAction*> actions);
    void BuildAusrichtenToolBar(QWidget* parent);
    void BuildRegions();
    QWidget* BuildTopPanel(QWidget* parent);
    QWidget* BuildLeftPanel(QWidget* parent);
    void BuildPreviewPanel(QWidget* parent);
    void BuildCurrentFieldPanel(QWidget* parent);
    void BuildMessages();
    void BuildEditor();
    void FormCreate();
    void FormDestroy();
    void UpdateCaption();
    void AppException(const std::exception& e);
    // The program ends when control returns to the event loop.
    void Terminate();

    // --- Start-up (FrmMainStart) ---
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

    // --- Files (FrmMainDatei) ---
    // An empty sheet of the remembered case format.
    void AcDateiNeuExecute();
    void AcDateiOeffnenExecute();
    void AcDateiSpeichernExecute();
    void AcDateiSpeichernUnterExecute();
    // A recent-files item (tag 1 to 4).
    void MIHistory4Click(QAction* item);
    void UpdateHistoryMenu();
    void AddHistory(const QString& name);
    void UpdateHistoryItem(QAction* item);
    void ClearLayout();
    void SetRememberedFormat();
    void RestoreLayoutDatenQuelle();
    void WriteLayoutFile(const QString& layoutDatei);
    QString ChooseSaveName();

    // --- Printing (FrmMainDruck) ---
    void AcDateiDruckenExecute();
    void AcDateiMengenDruckExecute();
    void AcDruckerEinrichtenExecute();
    // Prints once on the printer of a "Drucken auf " item.
    void MIDruLineClick(QAction* item);
    void PrintSheet();
    // The sentence on what a one-page print cuts off.
    QString CutOffText() const;
    std::optional<bool> AskSplit(bool needed);

    // --- Page view (FrmMainAnsicht) ---
    void PreviewPaint();
    // The sheet's size into the page view and the scroll bars.
    void UpdatePageSize();
    // The zoom slider's position; setting it applies the zoom.
    void SetZoom(int percent);
    void ZTBZoomScroll(int position);
    void PnPreviewResize();
    void AnzeigeChanged();
    void ScrollBarsTo(int x, int y);
    void ScrollToAktFeld();
    void PreviewWheel(const QWheelEvent& event);
    void AcAnzeigeRSeiteExecute();
    void AcAnzeigeSSeiteExecute();
    void AcAnzeigeVSeiteExecute();
    void ShowPointerPos(int x, int y);
    void ClearPointerPos();

    // --- Commands (FrmMainAktionen) ---
    void AcEditUndoExecute();
    void AcEditCutExecute();
    void AcEditCopyExecute();
    void AcEditPasteExecute();
    void AcEditDeleteExecute();
    void AcEditDuplicateExecute();
    // The clone dialog, then the copies of the selection; a row that stopped at its area's edge is told.
    void AcEditCloneExecute();
    // The sheet dialog, in an undo step that goes again when it is discarded.
    void AcLayoutBlattExecute();
    // The area dialog of Bereich; Name is its plural word in the caption.
    void LayoutBereich(const QString& caption, const QString& name, TLayoutBereich* bereich);
    // An alignment, spacing or sizing command on the selection; FeldInfo:
    // the current-field panel follows.
    void Ausrichten(void (*command)(), bool feldInfo);
    // An anchoring command in the area.
    void PosBereich(void (*command)());
    // The bands and margins a field can be centred in.
    enum TBandPos { bpKopf, bpObererRand, bpUntererRand, bpFuss };
    void PosBand(TBandPos band);
    // The selection into the area of Kind.
    void PosZuBereich(int kind, const QString& suffix);
    void AcGruppeGruppiertExecute();
    void Arrange(void (TFelder::*command)(TFeldBasis*));
    // The checked field action follows the editor's mode (Kind 0: selection).
    void ShowFieldMode(int kind);
    // The actions that place a field of their kind (their tag).
    std::vector<QAction*> NewFieldActions() const;
    // The page view's menus: what a press on a field or on the sheet offers.
    void PMTxtFeldPopup();
    void PMBlattPopup();
    // The text alignment of the current text field (0 left, 2 centred, 1 right).
    void SetTextAusrichtung(int ausrichtung);
    void MIEigenBereichClick();
    // The help menu: the main window's topic, the help's contents, the introduction.
    void MIDirekteHilfeClick();
    void MIHilfeInhaltClick();
    void MIHilfeEinfuehrungClick();
    // The media-information file: a new medium typed in, the current one edited.
    void BtnDQNeuClick();
    void BtnDQBearbeitenClick();
    // The same from the menu, which makes the file the source first.
    void MIDQ_DateiNeuClick();
    void MIDQ_DateiBearbeitenClick();
    // The medium just typed in: its number shown, the sheet repainted.
    void ShowEnteredKass();
    // The commands that need an open media-information file.
    void EnableKassFileCommands(bool enabled);
    void UpdateActions();
    void UpdatePosActions();
    void UpdateFeldInfo();

    // --- Data source and medium navigation (FrmMainDatenQuelle) ---
    void BuildDatenQuelleActions();
    // The file commands' panel in row 0 of Grid, the database navigation below it.
    void BuildDatenQuelle(QGroupBox* box, QGridLayout* grid);
    void ActivateFileSource();
    void ActivateZflSource();
    void ActivateZmdSource();
    // The radio button of the source checked without its click.
    void CheckQuelle(QRadioButton* button, QAction* item, bool database);
    // Kass becomes the medium on show and is read; UpdateEdits: the prefix and number follow it.
    void ShowKass(TKassInfo* kass, bool updateEdits);
    void UpdateKassNavigation(const TKassInfo* kass);
    void FindTypedKass();
    // The key of the number edit (the key-up handler), with Shift or Ctrl.
    bool EdtKassNrKeyUp(int key, Qt::KeyboardModifiers modifiers);
    // True when the event of the number edit was taken (FrmMainAnsicht, the form's key filter).
    bool EdtKassNrKeyEvent(QEvent& event);
    void BtnDQOeffnenClick();
    void BtnDQLoeschenClick();
    // The four file items make the file the source first.
    void MIDQ_DateiClick(TImgSpeedBtn* button, void (TFrmMain::*click)());
    void MIStdVerzVerschiebenClick();

    // --- Regions of the window ---
    QGroupBox* GBFelder = nullptr;
    QLabel* TxtZoom = nullptr;
    TZoomTrackBar* ZTBZoom = nullptr;
    QRadioButton* RBDQDatei = nullptr;
    QRadioButton* RBDQ_ZFL = nullptr;
    QRadioButton* RBDQ_ZMD = nullptr;
    QLabel* TxtKassette = nullptr;
    TImgSpeedBtn* BtnDQNeu = nullptr;
    TImgSpeedBtn* BtnDQBearbeiten = nullptr;
    TImgSpeedBtn* BtnDQOeffnen = nullptr;
    TImgSpeedBtn* BtnDQLoeschen = nullptr;
    QWidget* PnDQDatei = nullptr;
    QWidget* PnDQProgs = nullptr;
    QComboBox* CBKassPraefix = nullptr;
    QLabel* LbKassTrenner = nullptr;
    QLineEdit* EdtKassNr = nullptr;
    TImgSpeedBtn* BtnKassNrFirst = nullptr;
    TImgSpeedBtn* BtnKassPraeFirst = nullptr;
    TImgSpeedBtn* BtnKassNrPrior = nullptr;
    TImgSpeedBtn* BtnKassNrNext = nullptr;
    TImgSpeedBtn* BtnKassPraeLast = nullptr;
    TImgSpeedBtn* BtnKassNrLast = nullptr;
    QLabel* TxtPosX = nullptr;
    QLabel* TxtPosY = nullptr;
    QLabel* LbCopyright = nullptr;
    QWidget* PnPreview = nullptr;
    TPreview* Preview = nullptr;
    TScrollBar95* SBHorz = nullptr;
    TScrollBar95* SBVert = nullptr;
    QLabel* LbFeldArt = nullptr;
    QLabel* LbFeldBereich = nullptr;
    QLabel* LbFeldGroesse = nullptr;
    QLabel* LbFeldPosition = nullptr;
    QLabel* TxtFeldArt = nullptr;
    QLabel* TxtFeldBereich = nullptr;
    QLabel* TxtFeldGroesse = nullptr;
    QLabel* TxtFeldPosition = nullptr;
    QToolButton* BtnOpen = nullptr;

    // --- Actions and menus ---
    QAction* AcDateiNeu = nullptr;
    QAction* AcDateiOeffnen = nullptr;
    QAction* AcDateiSpeichern = nullptr;
    QAction* AcDateiSpeichernUnter = nullptr;
    QAction* AcDateiDrucken = nullptr;
    QAction* AcDateiMengenDruck = nullptr;
    QAction* AcDruckerEinrichten = nullptr;
    QAction* AcDateiBeenden = nullptr;
    QAction* AcEditUndo = nullptr;
    QAction* AcEditCut = nullptr;
    QAction* AcEditCopy = nullptr;
    QAction* AcEditPaste = nullptr;
    QAction* AcEditDelete = nullptr;
    QAction* AcEditDuplicate = nullptr;
    QAction* AcEditClone = nullptr;
    QAction* AcLayoutBlatt = nullptr;
    QAction* AcLayoutRSeite = nullptr;
    QAction* AcLayoutSSeite = nullptr;
    QAction* AcLayoutVSeite = nullptr;
    QAction* AcFelderPfeil = nullptr;
    QAction* AcFelderText = nullptr;
    QAction* AcFelderSammel = nullptr;
    QAction* AcFelderTabelle = nullptr;
    QAction* AcFelderBild = nullptr;
    QAction* AcFelderGrafik = nullptr;
    QAction* AcFelderFlaeche = nullptr;
    QAction* AcFelderForm = nullptr;
    QAction* AcFelderLinie = nullptr;
    QAction* AcFelderRahmen = nullptr;
    QAction* AcFelderObjekt = nullptr;
    QAction* AcFelderEigenschaft = nullptr;
    QAction* AcAnordnenVorne = nullptr;
    QAction* ACAnordnenHinten = nullptr;
    QAction* AcAnordnen1Vorne = nullptr;
    QAction* AcAnordnen1Hinten = nullptr;
    QAction* AcAnzeigeRSeite = nullptr;
    QAction* AcAnzeigeSSeite = nullptr;
    QAction* AcAnzeigeVSeite = nullptr;
    QAction* AcAnzeigeFeld = nullptr;
    QAction* AcAnzeigeAktualisieren = nullptr;
    QAction* AcAnzeigeVorschau = nullptr;
    QAction* AcAnzeigeEntwurf = nullptr;
    QAction* AcAnzeigeMarkR = nullptr;
    QAction* AcAnzeigeMarkI = nullptr;
    QAction* AcGruppeHLeft = nullptr;
    QAction* AcGruppeHCenter = nullptr;
    QAction* AcGruppeHCentered = nullptr;
    QAction* AcGruppeHSame = nullptr;
    QAction* AcGruppeHRight = nullptr;
    QAction* AcGruppeVTop = nullptr;
    QAction* AcGruppeVCenter = nullptr;
    QAction* AcGruppeVCentered = nullptr;
    QAction* AcGruppeVSame = nullptr;
    QAction* AcGruppeVBottom = nullptr;
    QAction* ACGruppeBreite = nullptr;
    QAction* AcGruppeHoehe = nullptr;
    QAction* AcGruppeGruppiert = nullptr;
    QAction* AcPosKopfBereich = nullptr;
    QAction* AcPosObererRand = nullptr;
    QAction* AcPosBereichLeft = nullptr;
    QAction* AcPosBereichHCenter = nullptr;
    QAction* AcPosBereichRight = nullptr;
    QAction* AcPosBereichTop = nullptr;
    QAction* AcPosBereichVCenter = nullptr;
    QAction* AcPosBereichBottom = nullptr;
    QAction* AcPosUntererRand = nullptr;
    QAction* AcPosFussBereich = nullptr;
    QAction* AcPosRSeite = nullptr;
    QAction* AcPosSSeite = nullptr;
    QAction* AcPosVSeite = nullptr;
    QAction* MIDQ_Datei = nullptr;
    QAction* MIDQ_ZFL = nullptr;
    QAction* MIDQ_ZMD = nullptr;
    QAction* MIDQ_DateiNeu = nullptr;
    QAction* MIDQ_DateiBearbeiten = nullptr;
    QAction* MIDQ_DateiOeffnen = nullptr;
    QAction* MIDQ_DateiLoeschen = nullptr;
    QAction* MIStdVerzVerschieben = nullptr;
    QAction* MIOptionen = nullptr;
    QAction* MIDirekteHilfe = nullptr;
    QAction* MIHilfeInhalt = nullptr;
    QAction* MIHilfeEinfuehrung = nullptr;
    QAction* MIHilfeInfo = nullptr;
    QAction* MIHilfeDruckerInfo = nullptr;
    QMenu* PMHistory = nullptr;
    QAction* MIHistory1 = nullptr;
    QAction* MIHistory2 = nullptr;
    QAction* MIHistory3 = nullptr;
    QAction* MIHistory4 = nullptr;
    QMenu* PMDrucken = nullptr;
    QAction* MIDruLine = nullptr;
    QAction* MIDruEinrichten = nullptr;
    QMenu* PMTxtFeld = nullptr;
    QAction* MITxtLinks = nullptr;
    QAction* MITxtMitte = nullptr;
    QAction* MITxtRechts = nullptr;
    QAction* MITxtLine = nullptr;
    QAction* MIBildEigenschaften = nullptr;
    QMenu* PMBlatt = nullptr;
    QAction* MIEigenBereich = nullptr;
    QAction* MIEigenBlatt = nullptr;
    QGroupBox* GBPosition = nullptr;
    QGroupBox* GBAusrichten = nullptr;
    TFrmFeldInspektor* FrmFeldInspektor = nullptr;

    // --- Messages ---
    TExtDialog* MsgKeinDrucker = nullptr;
    TExtDialog* MsgOldVersion = nullptr;
    TExtDialog* DlgNewFunc = nullptr;
    TExtDialog* DlgAenderungen = nullptr;
    TExtDialog* MsgLayoutFehlt = nullptr;
    TExtDialog* MsgLayoutError = nullptr;
    TExtDialog* MsgReadError = nullptr;
    TExtDialog* MsgLayoutNotFound = nullptr;
    TExtDialog* MsgKassFileError = nullptr;
    TExtDialog* DlgNotLayoutPath = nullptr;
    TExtDialog* MsgSaveError = nullptr;
    TExtDialog* DlgTeildruck1 = nullptr;
    TExtDialog* DlgTeildruck2 = nullptr;
    TExtDialog* MsgPrinterError = nullptr;
    TExtDialog* MsgKloneFeld = nullptr;
    TExtDialog* MsgKloneGruppe = nullptr;
    TExtDialog* DlgKassLoeschen = nullptr;
    TExtDialog* MsgSamePath = nullptr;
    TExtDialog* MsgStdVerzMove = nullptr;
    TExtDialog* MsgStdVerzNested = nullptr;
    TExtDialog* MsgStdVerzMoveError = nullptr;
    TExceptionDialogs* ExceptionDialogs = nullptr;
    TDBVerbindung* DBVerbindung = nullptr;

    QStringList FParams;
    std::unique_ptr<TPreviewPageView> FPageView;
    std::unique_ptr<TPageViewEditor> FEditor;  // the page view's mouse editing; a child, found by name

    bool FHasPrinter = false;
    bool FStwInit = false;
    bool FPersInit = false;
    bool FBatchPrint = false;
    int FCopies = 1;
    bool FCollate = false;
    bool FStartupDone = false;
    bool FTerminated = false;
};
