// New, open and save of layouts as far as the start-up and the save prompt
// need them, and the list of recent layouts.

#include "shell/FrmMain.h"

#include "lib/Basics.h"
#include "lib/ExtDlg.h"
#include "lib/FileStuff.h"
#include "lib/ModalRun.h"
#include "lib/Preview.h"
#include "lib/StatusProgress.h"
#include "lib/ZoomTrackBar.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "platform/rtl/SysUtils.h"
#include "platform/shell/ShellFolders.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"
#include "platform/stream/Writer.h"
#include "shell/Optionen.h"
#include "shell/Willkommen.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

const QString LayoutExt = QStringLiteral(".kxl");

bool HasFolder(const QString& name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
}

// The case format the user chose last.
const THuellenArt& AktHuellenArt()
{
    return MediaContext().Shell.gHuellenArten[std::clamp(Optionen().gHuellenArt, 0, HuellenArtMax - 1) + 1];
}

void SetAktFormat()
{
    const THuellenArt& art = AktHuellenArt();
    DocState().gLayoutCover->SetFormat(Optionen().gHuellenArt, art.Breite, art.Hoehe, art.Ruecken);
}

void ClearDocument()
{
    TDocumentState& doc = DocState();
    doc.gSelection.clear();
    doc.gAktFeld = nullptr;
    doc.gFelder->Clear();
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

// Source takes the place of Target in one step (an existing Target is
// replaced, never deleted first); EInOutError when the file system refuses.
void ReplaceFile(const QString& source, const QString& target)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0) {
        throw EInOutError(Format(QStringLiteral("Die Datei \"%s\" kann nicht in \"%s\" umbenannt werden."),
                                 {source, target}));
    }
}

}  // namespace

QString LayoutPfad()
{
    return AddBackslash(Optionen().gRootPath) + QStringLiteral("Layouts/");
}

QString LayoutFileName(const QString& entry)
{
    return HasFolder(entry) ? ReplaceFileExt(ToLocalPath(entry), LayoutExt)
                            : LayoutPfad() + entry + LayoutExt;
}

void TFrmMain::AcDateiNeuExecute()
{
    if (!AskSaveChanges()) {
        return;
    }
    TDocumentState& doc = DocState();
    ClearDocument();
    doc.gLayoutName.clear();
    SetAktFormat();
    UpdateCaption();
    SetZoom(100);
    UpdatePageSize();
    doc.gModified = false;
    Preview->update();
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
    ClearDocument();
    doc.gLayoutName = ExtractFileBaseName(fileName);
    bool read = false;
    try {
        TFileStream file(fileName, fmOpenRead | fmShareExclusive);
        doc.gLayoutDatei = ReplaceFileExt(fileName, QString());
        try {
            TReader reader(file);
            if (doc.gLayoutCover->Read(reader)) {
                doc.gFelder->Read(reader);
                read = true;
            } else {
                doc.gLayoutCover->SetFormat(10, 2560, 1980, 300);
                MsgLayoutError->Execute();
            }
        } catch (const EStreamError&) {
            MsgReadError->Execute();
        }
    } catch (const EFOpenError&) {
        // a missing or locked file gives an empty sheet
    }
    if (read) {
        MediaContext().Shell.gDatKassNr = doc.gLayoutCover->DatenQuelleName;
        AddHistory(doc.gLayoutDatei);
    } else {
        ClearDocument();
        doc.gLayoutName.clear();
        SetAktFormat();
    }
    UpdateCaption();
    UpdatePageSize();
    SetZoom(100);
    doc.gModified = false;
    HideStatus();
    Preview->update();
}

bool TFrmMain::SaveLayout(bool saveAs)
{
    TDocumentState& doc = DocState();
    if (saveAs || doc.gLayoutName.isEmpty()) {
        const QString preset =
            doc.gLayoutName.isEmpty() ? QString() : LayoutPfad() + doc.gLayoutName + LayoutExt;
        const QString fileName = ChooseLayoutFile(this, true, preset);
        if (fileName.isEmpty()) {
            return false;
        }
        doc.gLayoutName = ExtractFileBaseName(fileName);
        UpdateCaption();
        doc.gLayoutDatei = ReplaceFileExt(fileName, QString());
    }
    const QString temporary = doc.gLayoutDatei + QStringLiteral(".~kxl");
    {
        TFileStream file(temporary, fmCreate);
        TWriter writer(file);
        doc.gLayoutCover->Write(writer);
        doc.gFelder->Write(writer);
        file.Flush();
    }
    const QString layout = doc.gLayoutDatei + LayoutExt;
    if (Optionen().gBackupFileOption && QFile::exists(layout)) {
        ReplaceFile(layout, doc.gLayoutDatei + QStringLiteral(".kxbak"));
    }
    ReplaceFile(temporary, layout);
    doc.gModified = false;
    AddHistory(doc.gLayoutDatei);
    return true;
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
}
