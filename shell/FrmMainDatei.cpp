// New, open and save of layouts, and the list of recent layouts.
//
// A save writes the whole layout to the temporary file ".~kxl" first; only
// when that is complete does it take the place of the ".kxl" file, in one
// rename that replaces the old file (the old file is never deleted before).
// With the backup option the old file is kept as ".kxbak" beforehand. Any
// failure leaves the ".kxl" file as it was and the document modified, and
// the save message says which step failed and why. Through a symbolic link
// the file it points to is saved and the link stays.

#include "shell/FrmMain.h"

#include "dialogs/DlgLayout.h"

#include "lib/gui/Basics.h"
#include "lib/gui/FileStuff.h"
#include "lib/gui/StatusProgress.h"
#include "lib/widgets/ControlTag.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/Preview.h"
#include "lib/widgets/ZoomTrackBar.h"
#include "media/KassFile.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/EditCommands.h"
#include "model/FeldBasis.h"
#include "model/FeldInspektor.h"
#include "model/Felder.h"
#include "model/InspektorTree.h"
#include "model/LayoutCover.h"
#include "model/LayoutFile.h"
#include "model/UndoStack.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/shell/ShellFolders.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/StreamErrors.h"
#include "shell/FileSave.h"
#include "shell/Optionen.h"
#include "shell/PageViewEditor.h"
#include "shell/StdFolders.h"
#include "shell/Willkommen.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace {

const QString LayoutExt = QStringLiteral(".kxl");
const QString TempExt = QStringLiteral(".~kxl");
const QString BackupExt = QStringLiteral(".kxbak");

bool HasFolder(const QString& name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
}

// Name chosen in a file dialog run through the modal runner; empty when cancelled.
QString ChooseLayoutFile(QWidget* owner, bool save, const QString& preset)
{
    QFileDialog dialog(
        owner, save ? QStringLiteral("Speichern unter ...") : QStringLiteral("Datei / Layout öffnen ..."),
        LayoutPfad());
    dialog.setObjectName(save ? QStringLiteral("SDLayout") : QStringLiteral("ODLayout"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QStringLiteral("kxl"));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("Layout-Dateien (*.kxl)"));
        if (!preset.isEmpty()) {
            dialog.selectFile(preset);
        }
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(
            {QStringLiteral("Layout-Dateien (*.kxl)"), QStringLiteral("Backup-Dateien (*.kxbak)")});
    }
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().first();
}

// The case format the user chose last.
const THuellenArt& AktHuellenArt()
{
    return MediaContext().Shell.gHuellenArten[std::clamp(Optionen().gHuellenArt, 0, HuellenArtMax - 1) + 1];
}

}  // namespace

QString LayoutPfad()
{
    return StdFolders().gLayoutPfad;
}

QString LayoutFileName(const QString& entry)
{
    return HasFolder(entry) ? ReplaceFileExt(ToLocalPath(entry), LayoutExt)
                            : LayoutPfad() + entry + LayoutExt;
}

void TFrmMain::SetRememberedFormat()
{
    const THuellenArt& art = AktHuellenArt();
    DocState().gLayoutCover->SetFormat(Optionen().gHuellenArt, art.Breite, art.Hoehe, art.Ruecken);
}

// An empty, unnamed layout: no selection, no fields, no inspector nodes.
void TFrmMain::ClearLayout()
{
    TDocumentState& doc = DocState();
    DeselectAll();
    doc.gLayoutName.clear();
    doc.gLayoutDatei.clear();
    doc.gAktFeld = nullptr;
    doc.gHitFeld = nullptr;
    FEditor->ForgetDragFeld();
    ResetInspectorNodes();
    if (doc.gInspectorTree) {
        doc.gInspectorTree->Clear();
    }
    doc.gFelder->Clear();
}

void TFrmMain::AcDateiNeuExecute()
{
    if (!AskSaveChanges()) {
        return;
    }
    int format = Optionen().gHuellenArt;
    if (!TDlgLayout::Execute(format, true)) {
        return;
    }
    Optionen().gHuellenArt = format;
    ClearLayout();
    ClearUndoSteps();
    SetRememberedFormat();
    UpdateCaption();
    SetZoom(100);
    UpdatePageSize();
    UpdateActions();
    SetDocumentSaved();
    Preview->update();
}

void TFrmMain::AcDateiOeffnenExecute()
{
    if (AskSaveChanges()) {
        OpenLayout(QString());
    }
}

void TFrmMain::AcDateiSpeichernExecute()
{
    SaveLayout(false);
}

void TFrmMain::AcDateiSpeichernUnterExecute()
{
    SaveLayout(true);
}

void TFrmMain::OpenLayout(const QString& name)
{
    const QString fileName = name.isEmpty() ? ChooseLayoutFile(this, false, QString()) : LayoutFileName(name);
    if (fileName.isEmpty()) {
        return;
    }
    FreeWillkommen();
    ShowStatus(QStringLiteral("Datei / Layout wird geladen ..."), false);
    TDocumentState& doc = DocState();
    DeselectAll();
    if (doc.gAktFeld) {
        doc.gAktFeld->SetSelected(false);
    }
    doc.gAktFeld = nullptr;
    FEditor->ForgetDragFeld();
    doc.gLayoutName = ExtractFileBaseName(fileName);
    bool read = false;
    try {
        TFileStream file(fileName, fmOpenRead | fmShareExclusive);
        doc.gLayoutDatei = ReplaceFileExt(fileName, QString());
        try {
            read = ReadLayout(file);
            if (!read) {
                doc.gLayoutCover->SetFormat(10, 2560, 1980, 300);
                MsgLayoutError->Execute();
            }
        } catch (const std::exception&) {
            MsgReadError->Execute();
        }
    } catch (const EFOpenError&) {
        // a locked file gives an empty sheet without a word, a missing one says so
        if (!QFileInfo::exists(fileName)) {
            MsgLayoutNotFound->ExecuteFmt({fileName});
        }
    }
    if (read) {
        // Only a bare file name names a media file; anything else opens none.
        const QString kassDatei = doc.gLayoutCover->DatenQuelleName;
        MediaContext().Shell.gDatKassNr = ValidKassFileName(kassDatei) ? kassDatei : QString();
        RestoreLayoutDatenQuelle();
        AddHistory(doc.gLayoutDatei);
    } else {
        ClearLayout();
        SetRememberedFormat();
    }
    UpdateCaption();
    DeselectAll();
    ClearUndoSteps();
    UpdatePageSize();
    // Once away from 100 % and back, so that the page view lays the new sheet out.
    SetZoom(110);
    Preview->update();
    SetZoom(100);
    UpdateActions();
    SetDocumentSaved();
    HideStatus();
}

// The name of a save under a new name: a folder other than the layout folder
// must be confirmed, or the dialog offers the same name in the layout folder.
QString TFrmMain::ChooseSaveName()
{
    const TDocumentState& doc = DocState();
    QString preset = doc.gLayoutName.isEmpty() ? QString() : LayoutPfad() + doc.gLayoutName + LayoutExt;
    for (;;) {
        const QString fileName = ChooseLayoutFile(this, true, preset);
        if (fileName.isEmpty()) {
            return QString();
        }
        const QFileInfo info(fileName);
        const QString folder = AddBackslash(info.absolutePath());
        if (folder == LayoutPfad() || DlgNotLayoutPath->ExecuteFmt({folder, LayoutPfad()}) == mrYes) {
            return fileName;
        }
        preset = LayoutPfad() + info.fileName();
    }
}

bool TFrmMain::SaveLayout(bool saveAs)
{
    TDocumentState& doc = DocState();
    const QString oldName = doc.gLayoutName;
    const QString oldDatei = doc.gLayoutDatei;
    if (saveAs || doc.gLayoutName.isEmpty()) {
        const QString fileName = ChooseSaveName();
        if (fileName.isEmpty()) {
            return false;
        }
        doc.gLayoutName = ExtractFileBaseName(fileName);
        UpdateCaption();
        doc.gLayoutDatei = ReplaceFileExt(fileName, QString());
    }
    try {
        WriteLayoutFile(doc.gLayoutDatei);
    } catch (const ESaveError& e) {
        const QString layout = doc.gLayoutDatei + LayoutExt;
        // The document keeps the name of the file that still holds it.
        doc.gLayoutName = oldName;
        doc.gLayoutDatei = oldDatei;
        UpdateCaption();
        MsgSaveError->ExecuteFmt({layout, e.Failed(), SaveErrorReason(e.Reason())});
        return false;
    }
    SetDocumentSaved();
    AddHistory(doc.gLayoutDatei);
    return true;
}

// Through a symbolic link the file it points to is written, and the
// temporary file and the backup lie beside that file.
void TFrmMain::WriteLayoutFile(const QString& layoutDatei)
{
    const QString layout = FollowSymLinks(layoutDatei + LayoutExt);
    const QString stem = ReplaceFileExt(layout, QString());
    const QString temporary = stem + TempExt;
    TMemoryStream stream;
    WriteLayout(stream);
    try {
        WriteTemporaryFile(temporary, stream.Bytes());
        if (Optionen().gBackupFileOption && QFileInfo(layout).isFile()) {
            KeepBackupCopy(layout, stem + BackupExt);
        }
        ReplaceFile(temporary, layout);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

void TFrmMain::AddHistory(const QString& name)
{
    QString entry = name;
    const QString folder = LayoutPfad();
    if (entry.startsWith(folder, Qt::CaseInsensitive)) {
        entry = entry.mid(folder.size());
    }
    QStringList& history = Optionen().gHistory;
    if (history.contains(entry)) {
        history.removeAll(entry);
    }
    while (history.size() >= HistoryMax) {
        history.removeLast();
    }
    history.prepend(entry);
    UpdateHistoryMenu();
}

void TFrmMain::UpdateHistoryMenu()
{
    if (Optionen().gHistory.isEmpty()) {
        BtnOpen->setMenu(nullptr);
        BtnOpen->setPopupMode(QToolButton::DelayedPopup);
        return;
    }
    for (QAction* item : {MIHistory1, MIHistory2, MIHistory3, MIHistory4}) {
        UpdateHistoryItem(item);
    }
    BtnOpen->setMenu(PMHistory);
    BtnOpen->setPopupMode(QToolButton::MenuButtonPopup);
}

void TFrmMain::UpdateHistoryItem(QAction* item)
{
    const QStringList& history = Optionen().gHistory;
    const int tag = ControlTag(item);
    item->setVisible(history.size() >= tag);
    if (history.size() >= tag) {
        item->setText(QStringLiteral("&%1 %2").arg(tag).arg(history[tag - 1]));
    }
}

void TFrmMain::MIHistory4Click(QAction* item)
{
    const QStringList& history = Optionen().gHistory;
    const int tag = ControlTag(item);
    if (history.size() < tag) {
        item->setVisible(false);
        return;
    }
    // Taken before the save prompt, whose save puts its own layout at the top.
    const QString entry = history[tag - 1];
    if (AskSaveChanges()) {
        OpenLayout(entry);
    }
}
