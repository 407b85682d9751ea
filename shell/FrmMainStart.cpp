// The two stages of start-up of the main window.

#include "shell/FrmMain.h"

#include "lib/gui/Basics.h"
#include "lib/gui/MyRegistry.h"
#include "lib/gui/StatusProgress.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/Preview.h"
#include "lib/widgets/Printer.h"
#include "media/DataID.h"
#include "media/KassFile.h"
#include "media/MediaContext.h"
#include "media/ProduktRegKey.h"
#include "media/ZflImport.h"
#include "media/ZmdImport.h"
#include "model/DocumentState.h"
#include "model/Felder.h"
#include "model/FontLists.h"
#include "model/LayoutCover.h"
#include "shell/DBVerbindung.h"
#include "shell/DlgDatensicherung.h"
#include "shell/HelpContexts.h"
#include "shell/Optionen.h"
#include "shell/ProgStartDlg.h"
#include "shell/StdFolders.h"
#include "shell/Willkommen.h"
#include "shell/ZkxApplication.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Compared with ReadNewFuncLevel() in ShowNotices: a stored level of 0 or 1 shows DlgNewFunc, a
// stored 2 does not. Raising this number shows the dialog again to users who had switched it off.
constexpr int NewFuncShown = 2;

// Hides the status popup when the connection steps end, also by an exception.
class THideStatus {
public:
    THideStatus() = default;
    ~THideStatus() { HideStatus(); }
    THideStatus(const THideStatus&) = delete;
    THideStatus& operator=(const THideStatus&) = delete;
};

// "-Debug", "/SAVE=..." and the like are switches, not layouts.
bool IsSwitch(const QString& param)
{
    // The letters must run up to "=" or the end of the text, so "/SAVE=x" and "/SAVE" are
    // switches, while a path such as "/home/x" is not, because its second slash stops the match.
    static const QRegularExpression slashSwitch(QStringLiteral("^/[A-Za-z]+(=|$)"));
    return param.startsWith(QLatin1Char('-')) || slashSwitch.match(param).hasMatch();
}

// Gives the first parameter that is not a switch and ignores later ones: "-Debug", "a", "b" gives
// "a". An empty result means that no layout was named.
QString LayoutParam(const QStringList& params)
{
    for (const QString& param : params) {
        if (!IsSwitch(param)) {
            return param;
        }
    }
    return QString();
}

}  // namespace

// The four connect steps differ only in the product they hand to the shared DBVerbindung;
// ConnectDatabases sets their order and stores their results.
bool TFrmMain::ConnectZfl4()
{
    return DBVerbindung->Connect(Zfl4Produkt());
}

bool TFrmMain::ConnectZfl5()
{
    return DBVerbindung->Connect(Zfl5Produkt());
}

bool TFrmMain::ConnectZmd1()
{
    return DBVerbindung->Connect(Zmd1Produkt());
}

bool TFrmMain::ConnectZmd2()
{
    return DBVerbindung->Connect(Zmd2Produkt());
}

// Newer generation first; nothing more is tried once the user chose to end the program.
void TFrmMain::ConnectDatabases()
{
    // The guard needs its name: an unnamed temporary would be destroyed at the end of this
    // statement and hide the popup before the first connection is tried.
    const THideStatus hideStatus;
    TVerbindungen& v = MediaContext().Verbindung;
    v.gZFL5Aktiv = ConnectZfl5();
    if (!v.gZFL5Aktiv && !DBVerbindung->TerminateRequested()) {
        v.gZFL4Aktiv = ConnectZfl4();
    }
    // The combined flags are also computed after a request to end. Later steps choose sources and
    // enable controls by them, without asking which generation answered.
    v.gZFLVorhanden = v.gZFL5Aktiv || v.gZFL4Aktiv;
    if (!DBVerbindung->TerminateRequested()) {
        v.gZMD2Aktiv = ConnectZmd2();
    }
    if (!v.gZMD2Aktiv && !DBVerbindung->TerminateRequested()) {
        v.gZMD1Aktiv = ConnectZmd1();
    }
    v.gZMDVorhanden = v.gZMD2Aktiv || v.gZMD1Aktiv;
}

// Looks up the media numbers kept in the ini file, for connected databases only. A missing entry
// is looked up as -1, and a number that is not found leaves the current medium as it is.
void TFrmMain::RestoreRememberedMedia()
{
    if (MediaContext().Verbindung.gZFLVorhanden) {
        const int lfdNr =
            Optionen().gIniFile->ReadInteger(QStringLiteral("Status"), QStringLiteral("ZFL-Kass-Nr"), -1);
        if (TKassInfo* kass = ZflFindKass(lfdNr)) {
            MediaContext().Medium.gZFLKass = kass;
        }
    }
    if (MediaContext().Verbindung.gZMDVorhanden) {
        const int lfdNr =
            Optionen().gIniFile->ReadInteger(QStringLiteral("Status"), QStringLiteral("ZMD-Kass-Nr"), -1);
        if (TKassInfo* kass = ZmdFindKass(lfdNr)) {
            MediaContext().Medium.gZMDKass = kass;
        }
    }
}

// With a printer the warning is armed again, so a user who switched it off is warned anew if the
// printer later disappears. Without one it is shown at each start until the check box is ticked.
void TFrmMain::WarnWithoutPrinter()
{
    TOptionen& options = Optionen();
    if (FHasPrinter) {
        options.gWarnKeinDrucker = true;
    } else if (options.gWarnKeinDrucker) {
        MsgKeinDrucker->Execute();
        if (MsgKeinDrucker->CheckBoxChecked) {
            options.gWarnKeinDrucker = false;
        }
    }
}

void TFrmMain::SetupEmptyDocument()
{
    TDocumentState& doc = DocState();
    doc.gLayoutName.clear();
    // Reset before the list is cleared, so that the current field never refers to an entry that is
    // no longer in gFelder.
    doc.gAktFeld = nullptr;
    doc.gFelder->Clear();
    doc.gLayoutCover->SetFormat(10, 2560, 1980, 300);
}

// Name is relative to gKassPfad. An empty name, a missing file and an unreadable one all end in
// the state without a file; only the unreadable one brings a message.
void TFrmMain::OpenKassFile(const QString& name)
{
    TMediaContext& media = MediaContext();
    if (!name.isEmpty() && ReadKassFile(name)) {
        media.Shell.gDatKassNr = name;
        TxtKassette->setText(FormatKassNummer(media.Medium.gKassPraefix, media.Medium.gKassTrenner,
                                              media.Medium.gKassZiffern));
        EnableKassFileCommands(true);
        Preview->update();
    } else {
        // A file that is there but cannot be read is damaged: the user is told.
        if (!name.isEmpty() && QFileInfo::exists(media.Shell.gKassPfad + name)) {
            MsgKassFileError->ExecuteFmt({media.Shell.gKassPfad + name});
        }
        media.Shell.gDatKassNr.clear();
        TxtKassette->clear();
        EnableKassFileCommands(false);
        // Without a file there is no medium: the fields show their empty values.
        TAktMedium empty;
        // The data source, the chosen media and gNurNummern do not come from the file, so they are
        // carried over before the whole record is replaced. A new member of TAktMedium that must
        // survive this reset has to be copied here too.
        empty.gDatenQuelle = media.Medium.gDatenQuelle;
        empty.gAktKass = media.Medium.gAktKass;
        empty.gZFLKass = media.Medium.gZFLKass;
        empty.gZMDKass = media.Medium.gZMDKass;
        empty.gNurNummern = media.Medium.gNurNummern;
        media.Medium = std::move(empty);
        Preview->update();
    }
}

// The source of the options; a database that is not connected gives the file source.
void TFrmMain::RestoreDatenQuelle()
{
    ActivateDatenQuelle(Optionen().gDatenQuelleOption);
}

// The source the opened layout was made with: its medium when it is a
// connected database, else the file source with the layout's media file.
void TFrmMain::RestoreLayoutDatenQuelle()
{
    TMediaContext& media = MediaContext();
    const TLayoutCover& cover = *DocState().gLayoutCover;
    if (cover.DatenQuelle == dqZfl && media.Verbindung.gZFLVorhanden) {
        TKassInfo* kass = ZflFindKass(cover.DatenQuelleNr);
        // Unlike RestoreRememberedMedia, a number that is not found selects the first medium
        // instead of keeping the current one. This must happen before ActivateDatenQuelle switches
        // to the source.
        media.Medium.gZFLKass = kass ? kass : ZflFirstKass();
    }
    if (cover.DatenQuelle == dqZmd && media.Verbindung.gZMDVorhanden) {
        TKassInfo* kass = ZmdFindKass(cover.DatenQuelleNr);
        media.Medium.gZMDKass = kass ? kass : ZmdFirstKass();
    }
    ActivateDatenQuelle(cover.DatenQuelle);
}

// The fallback for both restore methods: dqZmd without a ZMD connection, or a value that is
// neither dqZfl nor dqZmd, ends in the file source.
void TFrmMain::ActivateDatenQuelle(int quelle)
{
    const TVerbindungen& v = MediaContext().Verbindung;
    if (quelle == dqZfl && v.gZFLVorhanden) {
        ActivateZflSource();
    } else if (quelle == dqZmd && v.gZMDVorhanden) {
        ActivateZmdSource();
    } else {
        ActivateFileSource();
    }
}

// Each stage runs once; a stage that fails with an exception is shown and
// the start-up goes on, so that the window appears all the same.
void TFrmMain::RunIdleStage1()
{
    GuardedCall([this] { IdleStage1(); });
    if (FTerminated) {
        FinishStartup();
        return;
    }
    // The zero timer returns to the event loop first, so events already waiting are handled before
    // the second stage begins.
    QTimer::singleShot(0, this, &TFrmMain::RunIdleStage2);
}

void TFrmMain::RunIdleStage2()
{
    GuardedCall([this] { IdleStage2(); });
    // This show() comes after the whole second stage, so the start dialog, the backup reminder and
    // the notices run before it. A program that is ending skips it but still reaches
    // FinishStartup.
    if (!FTerminated) {
        show();
    }
    FinishStartup();
}

void TFrmMain::IdleStage1()
{
    // Must be known first: WarnWithoutPrinter and the enabling of the print commands further down
    // both read FHasPrinter.
    FHasPrinter = !Printer()->PrinterList().isEmpty();
    FillTrueTypeFontList();
    FillSymbolFontList();
    ConnectDatabases();
    // A request to end leaves the rest of this stage undone, including the remembered media and
    // the empty document.
    if (DBVerbindung->TerminateRequested()) {
        return;
    }
    SelectProductRegKey(MediaContext().Produkt.gProduktNr);
    RestoreRememberedMedia();
    WarnWithoutPrinter();
    ReadFormats();
    CheckStdFolders(this);
    UpdateHistoryMenu();
    SetupEmptyDocument();

    for (QAction* action : {AcDateiDrucken, AcDateiMengenDruck, AcDruckerEinrichten, MIHilfeDruckerInfo}) {
        action->setEnabled(FHasPrinter);
    }
    AcAnzeigeVorschau->setChecked(!DocState().gEntwurf);
    AcAnzeigeEntwurf->setChecked(DocState().gEntwurf);
    AcAnzeigeMarkR->setChecked(Optionen().gMarkRuecken);
    AcAnzeigeMarkI->setChecked(Optionen().gMarkInnere);
    UpdateCaption();
    UpdatePageSize();

    const TVerbindungen& v = MediaContext().Verbindung;
    RBDQ_ZFL->setEnabled(v.gZFLVorhanden);
    MIDQ_ZFL->setEnabled(v.gZFLVorhanden);
    RBDQ_ZMD->setEnabled(v.gZMDVorhanden);
    MIDQ_ZMD->setEnabled(v.gZMDVorhanden);
    BuildDataIDList();
    // Comes last because it relies on the connection flags from ConnectDatabases and on the media
    // chosen by RestoreRememberedMedia.
    RestoreDatenQuelle();
}

// A layout on the command line wins and skips the start dialog. Without one, an empty history
// leaves the empty document from IdleStage1 at zoom 100; otherwise the user chooses in
// TDlgProgStart.
void TFrmMain::StartWithLayout()
{
    TOptionen& options = Optionen();
    const QString layout = LayoutParam(FParams);
    if (!layout.isEmpty()) {
        OpenLayout(layout);
        FreeWillkommen();
        return;
    }
    FreeWillkommen();
    if (options.gHistory.isEmpty()) {
        SetZoom(100);
        UpdatePageSize();
        return;
    }
    QString caption = QStringLiteral("Zorbel's Schubera");
    // Character 0x60 is the backtick, so the dialog gets the caption with "Zorbel`s" in place of
    // "Zorbel's".
    caption.replace(QLatin1Char('\''), QChar(0x60));
    // Leaving the dialog without a choice ends the program; IdleStage2 and RunIdleStage2 notice
    // this by FTerminated.
    if (!TDlgProgStart::Execute(this, caption, options.gHistory.first(), options.gProgrammStart)) {
        Terminate();
        return;
    }
    switch (options.gProgrammStart) {
        case 0:
            // The newest history entry may have been moved or deleted since the last run. The user
            // is then told, and the start goes on as in case 2, with a new document.
            if (QFileInfo::exists(LayoutFileName(options.gHistory.first()))) {
                OpenLayout(options.gHistory.first());
                break;
            }
            MsgLayoutFehlt->ExecuteFmt({options.gHistory.first()});
            [[fallthrough]];
        case 2:
            AcDateiNeuExecute();
            SetZoom(100);
            UpdatePageSize();
            break;
        // Other choices call OpenLayout with an empty name instead of one from the history.
        default:
            OpenLayout(QString());
            break;
    }
}

void TFrmMain::ShowNotices()
{
    const TOptionen& options = Optionen();
    gRegistry.SetRootKey(HKEY_CURRENT_USER);
    if ((options.gOldVersion1 || options.gOldVersion2) &&
        RegReadBool(QString(), QStringLiteral("ShowWarning"), true)) {
        // If both old versions were found, only version 2 is reported. The number is passed five
        // times, once for each place in the message's Format patterns.
        const int version = options.gOldVersion2 ? 2 : 1;
        MsgOldVersion->ExecuteFmt({version, version, version, version, version});
        if (MsgOldVersion->CheckBoxChecked) {
            RegWriteBool(QString(), QStringLiteral("ShowWarning"), false);
        }
    }
    if (ReadNewFuncLevel() < NewFuncShown) {
        // A result of 2 opens the help topic on the data source. The check box is read afterwards
        // whichever button closed the dialog, so asking for help does not lose the tick.
        if (DlgNewFunc->Execute() == 2) {
            ApplicationHelpContext(HelpDatenQuelle);
        }
        if (DlgNewFunc->CheckBoxChecked) {
            WriteNewFuncLevel(NewFuncShown);
        }
    }
}

// FTerminated is tested after StartWithLayout because cancelling the start dialog ends the
// program; the reminder and the notices would then only be in the way.
void TFrmMain::IdleStage2()
{
    StartWithLayout();
    if (!FTerminated) {
        UpdateActions();
        BackupReminder(*this, boStart);
        ShowNotices();
    }
}

void TFrmMain::FinishStartup()
{
    // Set before the signal, so that directly connected receivers already see the start-up as
    // done.
    FStartupDone = true;
    emit OnStartupDone();
}
