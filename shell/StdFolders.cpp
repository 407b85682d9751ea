#include "shell/StdFolders.h"

#include "lib/gui/Basics.h"
#include "lib/gui/DataFolders.h"
#include "lib/gui/FileStuff.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "shell/DatenVerzeichnisDlg.h"
#include "shell/Optionen.h"

#include <QDir>
#include <QFile>

void ComputeStdFolders()
{
    const QString root = AddBackslash(Optionen().gRootPath);
    TStdFolders& folders = StdFolders();
    folders.gDatenPfad = root + QStringLiteral("Daten/");
    DocState().gBilderPfad = root + QStringLiteral("Bilder/");
    DocState().gGrafikPfad = root + QStringLiteral("Grafik/");
    folders.gLayoutPfad = root + QStringLiteral("Layouts/");
}

namespace {

// The plain files of the program folder matching Mask, copied into Target
// unless a file of that name is there already.
void CopySampleFiles(const QString& mask, const QString& target)
{
    const QDir programFolder(gExePath);
    for (const QString& name : programFolder.entryList({mask}, QDir::Files | QDir::Hidden)) {
        QFile::copy(programFolder.filePath(name), target + name);
    }
}

}  // namespace

TStdFolders& StdFolders()
{
    static TStdFolders folders;
    return folders;
}

void CheckStdFolders(QWidget* owner)
{
    const TStdFolders& folders = StdFolders();
    ComputeStdFolders();
    const bool newRoot =
        !DirExists(Optionen().gRootPath) || !DirExists(folders.gDatenPfad) || !DirExists(folders.gLayoutPfad);
    // The user chooses the root in the data-folder dialog, the current one
    // proposed; leaving the dialog without OK keeps the proposal.
    if (newRoot) {
        TDlgDatenVerzeichnis::Execute(owner, Optionen().gRootPath);
        ComputeStdFolders();
        WriteRootPath();
    }
    for (const QString& folder :
         {folders.gDatenPfad, DocState().gBilderPfad, DocState().gGrafikPfad, folders.gLayoutPfad}) {
        QDir().mkpath(RemoveBackslash(folder));
    }
    QString& kassPfad = MediaContext().Shell.gKassPfad;
    kassPfad = folders.gDatenPfad;
    if (newRoot) {
        CopySampleFiles(QStringLiteral("*.png"), DocState().gBilderPfad);
        CopySampleFiles(QStringLiteral("*.jpg"), DocState().gBilderPfad);
        CopySampleFiles(QStringLiteral("*.kxd"), kassPfad);
        CopySampleFiles(QStringLiteral("*.kxl"), folders.gLayoutPfad);
    }
}
