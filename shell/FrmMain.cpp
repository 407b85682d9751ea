/*
 * Builds the main window, wires it to the page view, the editor and the document, and takes it all
 * down again. The constructor makes the actions, regions, menus and message dialogs first, because
 * FormCreate works on them through member pointers. FormCreate then loads the options, creates
 * page view, editor and document in that order, and queues the first start-up stage for the event
 * loop. Closing goes through AskSaveChanges and ends in Terminate; the destructor writes the
 * options back and empties the shared document state while the window's own objects still exist.
 */
#include "shell/FrmMain.h"

#include "dialogs/FeldDialoge.h"

#include "lib/gui/MyRegistry.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/Preview.h"
#include "lib/widgets/Printer.h"
#include "media/MediaContext.h"
#include "media/StwPersInfos.h"
#include "model/DocumentState.h"
#include "model/FeldBasis.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "model/UndoStack.h"
#include "shell/DBVerbindung.h"
#include "shell/DMZentral.h"
#include "shell/DlgDatensicherung.h"
#include "shell/ExceptionDialogs.h"
#include "shell/FrmFeldInspektor.h"
#include "shell/FrmMainMeldungen.h"
#include "shell/HelpContexts.h"
#include "shell/HelpKey.h"
#include "shell/Optionen.h"
#include "shell/PageViewEditor.h"
#include "shell/PreviewPageView.h"
#include "shell/TextPool.h"
#include "shell/ZkxApplication.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

TFrmMain::TFrmMain(const QStringList& params) : QMainWindow(nullptr), FParams(params)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Zorbel's Schubera"));
    QFont font(QStringLiteral("Arial"));
    // A size in pixels, not points, keeps the text independent of the screen's logical DPI.
    font.setPixelSize(12);
    setFont(font);
    resize(822, 585);
    setMinimumSize(822, 585);
    SetHelpContext(*this, HelpMain);
    BuildActions();
    BuildRegions();
    BuildMenus();
    BuildToolBar();
    BuildMessages();
    SetMainForm(this);
    FormCreate();
}

TFrmMain::~TFrmMain()
{
    // Runs while the widgets and the exception handler are still in place; the handler captures
    // this window and is dropped right after.
    FormDestroy();
    SetOnException(nullptr);
    // Cleared only while it still points here, so that another window's registration survives.
    if (MainForm() == this) {
        SetMainForm(nullptr);
    }
}

void TFrmMain::BuildMessages()
{
    // The name is passed as text, so the compiler does not catch one that fails to match its
    // entry.
    const auto meldung = [this](const char* name) { return NewFrmMainMeldung(this, QLatin1String(name)); };
    MsgKeinDrucker = meldung("MsgKeinDrucker");
    MsgOldVersion = meldung("MsgOldVersion");
    DlgNewFunc = meldung("DlgNewFunc");
    DlgAenderungen = meldung("DlgAenderungen");
    MsgLayoutFehlt = meldung("MsgLayoutFehlt");
    MsgLayoutError = meldung("MsgLayoutError");
    MsgReadError = meldung("MsgReadError");
    MsgLayoutNotFound = meldung("MsgLayoutNotFound");
    MsgKassFileError = meldung("MsgKassFileError");
    DlgNotLayoutPath = meldung("DlgNotLayoutPath");
    MsgSaveError = meldung("MsgSaveError");
    DlgTeildruck1 = meldung("DlgTeildruck1");
    DlgTeildruck2 = meldung("DlgTeildruck2");
    MsgPrinterError = meldung("MsgPrinterError");
    MsgKloneFeld = meldung("MsgKloneFeld");
    MsgKloneGruppe = meldung("MsgKloneGruppe");
    DlgKassLoeschen = meldung("DlgKassLoeschen");
    MsgSamePath = meldung("MsgSamePath");
    MsgStdVerzMove = meldung("MsgStdVerzMove");
    MsgStdVerzNested = meldung("MsgStdVerzNested");
    MsgStdVerzMoveError = meldung("MsgStdVerzMoveError");
    ExceptionDialogs = new TExceptionDialogs(this);
    // Terminate is private, so the connection gets it as a callback to end the program.
    DBVerbindung = new TDBVerbindung(this, [this] { Terminate(); });
}

// The page view's mouse editing, and what the window shows of it.
void TFrmMain::BuildEditor()
{
    // The option is read each time the function is called, so a later change of it takes effect
    // without registering again.
    RegisterFeldDialoge([] { return Optionen().gDlgAutoUpdate; });
    FEditor = std::make_unique<TPageViewEditor>(*Preview, *FPageView, this);
    connect(FEditor.get(), &TPageViewEditor::OnUpdateActions, this, &TFrmMain::UpdateActions);
    connect(FEditor.get(), &TPageViewEditor::OnUpdateFeldInfo, this, &TFrmMain::UpdateFeldInfo);
    connect(FEditor.get(), &TPageViewEditor::OnUpdatePosActions, this, &TFrmMain::UpdatePosActions);
    connect(FEditor.get(), &TPageViewEditor::OnPointerPos, this, &TFrmMain::ShowPointerPos);
    connect(FEditor.get(), &TPageViewEditor::OnPointerLeft, this, &TFrmMain::ClearPointerPos);
    connect(FEditor.get(), &TPageViewEditor::OnModeChanged, this, &TFrmMain::ShowFieldMode);
    // The inspector calls back out of its mouse handling, and Qt does not support exceptions
    // thrown through its event handlers, hence the GuardedCall here and below.
    FrmFeldInspektor->OnFeldClick = [this](TFeldBasis* feld, bool deselectOthers) {
        GuardedCall([&] { FEditor->SetAktFeld(feld, deselectOthers); });
    };
    FrmFeldInspektor->OnFeldDblClick = [this](TFeldBasis* feld) {
        GuardedCall([&] {
            FEditor->SetAktFeld(feld, true);
            FEditor->EditAktFeld();
        });
    };
    // The keys that move the selection: the window shows the new places.
    new TDMZentral(*this, [this] {
        UpdateFeldInfo();
        UpdateActions();
        FEditor->SetRepaintPending();
        Preview->update();
    });
}

void TFrmMain::FormCreate()
{
    SetOnException([this](const std::exception& e) { AppException(e); });
    THelpKey::Install();
    InstallAppShowHint(*qApp);
    TOptionen& options = Optionen();
    // With an options file the window's placement comes from there. Without one the options come
    // from the registry and are written out at once, and the placement is read from the registry
    // too.
    if (OpenOptionsFile(MediaContext().Produkt.gOptionsFile)) {
        options.gIniFile->RestoreFormPlacement(*this);
    } else {
        ReadRegistryOptions();
        WriteOptions();
        WriteFormats();
        gRegistry.SetRootKey(HKEY_CURRENT_USER);
        RegRestoreFormPlacement(*this);
    }
    try {
        TPrinter& printer = *Printer();
        if (!printer.PrinterList().isEmpty()) {
            printer.SetUnits(2);
            printer.SetOrientation(1);
        }
    } catch (const std::exception&) {
        // a printer that cannot be set up is dealt with when it is used
    }
    // Ten units per millimetre: a length of 1205 is 120.5 mm. UpdateFeldInfo divides by 10 on the
    // same basis.
    Preview->SetUnitsPerMM(10);
    FPageView = std::make_unique<TPreviewPageView>(*Preview);
    BuildEditor();
    // The document gets the bare pointer while the window keeps ownership, so FormDestroy releases
    // fields and cover before FPageView goes.
    CreateDocument(FPageView.get());
    TxtKassette->clear();
    DocState().gEntwurf = false;
    options.gMarkInnere = true;
    options.gMarkRuecken = true;
    FStwInit = false;
    FPersInit = false;
    LbCopyright->setText(MediaContext().Produkt.gCopyright);
    // setShortcut replaces whatever shortcut the action had from BuildActions.
    AcAnordnenVorne->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_PageUp));
    ACAnordnenHinten->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_PageDown));
    AcAnordnen1Vorne->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    AcAnordnen1Hinten->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    qApp->installEventFilter(this);  // the form sees every key first
    // The timer fires only once the event loop runs, so the stage cannot start inside this
    // constructor.
    QTimer::singleShot(0, this, &TFrmMain::RunIdleStage1);
    FCopies = 1;
    FCollate = false;
    // Guarded because an exception leaving this method would abort the construction of the window,
    // and its destructor would then not run.
    GuardedCall([this] { BuildPrinterMenu(); });
}

void TFrmMain::FormDestroy()
{
    EdtKassNr->disconnect(this);  // leaving the number edit no longer finds a medium
    TMediaContext& media = MediaContext();
    // The medium on show is noted for its own source before WriteOptions is called; the two
    // databases keep separate places.
    if (media.Medium.gDatenQuelle == dqZfl) {
        media.Medium.gZFLKass = media.Medium.gAktKass;
    } else if (media.Medium.gDatenQuelle == dqZmd) {
        media.Medium.gZMDKass = media.Medium.gAktKass;
    }
    if (Optionen().gIniFile) {
        WriteOptions();
        Optionen().gIniFile->SaveFormPlacement(*this);
    }
    qApp->removeEventFilter(this);
    Preview->SetMouseCapture(false);
    ClearUndoSteps();
    TDocumentState& doc = DocState();
    // Current field and selection are plain pointers into the field list, so they are emptied
    // before the list is freed. The cover goes last, because fields point to its areas.
    doc.gAktFeld = nullptr;
    doc.gSelection.clear();
    doc.gFelder.reset();
    doc.gLayoutCover.reset();
    ClearStichwortInfos();
    ClearPersonenInfos();
    unsetCursor();
}

void TFrmMain::Terminate()
{
    // QCoreApplication::quit has no effect before the event loop runs; the flag keeps the request,
    // readable through Terminated().
    FTerminated = true;
    QCoreApplication::quit();
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // Starts as false, so an exception during the question or the saving leaves the window open
    // with its changes.
    bool canClose = false;
    GuardedCall([&] { canClose = AskSaveChanges(); });
    if (canClose) {
        // Guarded on its own: a failing reminder does not undo the decision to close.
        GuardedCall([this] { BackupReminder(*this, boEnd); });
        event->accept();
        Terminate();  // the program ends with its main window
    } else {
        event->ignore();
    }
}

bool TFrmMain::AskSaveChanges()
{
    TDocumentState& doc = DocState();
    if (!doc.gModified) {
        return true;
    }
    bool result = false;
    switch (DlgAenderungen->ExecuteFmt(
        {doc.gLayoutName.isEmpty() ? QStringLiteral("<ohne Namen>") : doc.gLayoutName})) {
        case mrYes:
            // A save that was broken off returns false, which keeps the layout open just like a
            // cancel.
            result = SaveLayout(false);
            break;
        case mrNo:
            result = true;
            break;
        default:
            result = false;
            break;
    }
    // Also cleared after a No, so the same changes are not asked about twice. A caller that gets
    // true is expected to give the layout up.
    if (result) {
        doc.gModified = false;
    }
    return result;
}

void TFrmMain::UpdateCaption()
{
    const TProduktKonstanten& produkt = MediaContext().Produkt;
    try {
        TOptionen& options = Optionen();
        // A value out of range is corrected in the options themselves, not just for the title.
        if (options.gHuellenArt < 0 || options.gHuellenArt >= HuellenArtMax) {
            options.gHuellenArt = 0;
        }
        const QString name = DocState().gLayoutName;
        // The names are stored one place higher than the option counts: option 0 reads entry 1.
        setWindowTitle(produkt.gTitelVersion + QStringLiteral(" - ") +
                       MediaContext().Shell.gHuellenArten[options.gHuellenArt + 1].Name +
                       QStringLiteral(": ") + (name.isEmpty() ? QStringLiteral("<Ohne Namen>") : name));
    } catch (const std::exception&) {
        setWindowTitle(produkt.gTitelVersion);
    }
}

// BuildMessages has created ExceptionDialogs before FormCreate registers this handler, so the
// pointer is set by then.
void TFrmMain::AppException(const std::exception& e)
{
    ExceptionDialogs->AppException(e);
}
