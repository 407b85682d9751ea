/*
 * Moves the standard folders to a root the user picks and then points the settings at it.
 * MoveStdFolder rejects unsuitable roots before a file is touched, MoveFolders does the work and
 * undoes it if files stay behind, and TakeNewRoot runs only after a complete move. Both roots
 * carry a trailing slash throughout, which the path joins and the nesting test depend on.
 */
#include "shell/StdFolderMove.h"

#include "lib/gui/Basics.h"
#include "lib/gui/FileStuff.h"
#include "lib/gui/StatusProgress.h"
#include "lib/widgets/ExtDlg.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FolderMoves.h"
#include "platform/rtl/SysUtils.h"
#include "shell/Optionen.h"
#include "shell/SelectDirDlg.h"
#include "shell/StdFolders.h"

#include <QDir>

namespace {

// Name is appended directly to a root, hence its trailing slash.
struct TStdFolder {
    const char* Name;
    const char* Status;
};

// In the order they move.
const TStdFolder Folders[] = {{"Layouts/", "Layouts werden verschoben ..."},
                              {"Daten/", "Daten werden verschoben ..."},
                              {"Bilder/", "Bilder werden verschoben ..."},
                              {"Grafik/", "Grafiken werden verschoben ..."}};

// The trailing slash of root keeps siblings apart: "/database/" does not lie inside "/data/".
// Equal paths count as inside.
bool Inside(const QString& folder, const QString& root)
{
    return folder.startsWith(root, Qt::CaseInsensitive);
}

// Moves the folders to NewRoot; on the first file that stays, everything
// moved so far goes back and the names of the files that stayed are the answer.
QStringList MoveFolders(const QString& oldRoot, const QString& newRoot)
{
    for (int i = 0; i < static_cast<int>(std::size(Folders)); ++i) {
        const QString name = QString::fromLatin1(Folders[i].Name);
        ShowStatus(QString::fromLatin1(Folders[i].Status), false);
        QStringList stayed;
        // A folder missing under the old root is skipped.
        if (DirExists(oldRoot + name) && !MoveFolderContents(oldRoot + name, newRoot + name, &stayed) &&
            !stayed.isEmpty()) {
            // Going back starts with the folder that failed, since part of it may have moved. A
            // stop at "Bilder/" (i = 2) returns "Bilder/", "Daten/" and "Layouts/", while
            // "Grafik/" was never touched.
            for (int back = i; back >= 0; --back) {
                const QString backName = QString::fromLatin1(Folders[back].Name);
                QDir().mkpath(oldRoot + backName);
                MoveFiles(newRoot + backName, oldRoot + backName, QStringLiteral("*.*"));
                QDir().rmdir(RemoveBackslash(newRoot + backName));
            }
            // rmdir removes only an empty folder, so a new root with other contents remains.
            QDir().rmdir(RemoveBackslash(newRoot));
            for (QString& file : stayed) {
                // The names are completed to full paths under the old root for the message.
                file = oldRoot + name + file;
            }
            return stayed;
        }
    }
    return {};
}

// The settings follow the files to NewRoot.
void TakeNewRoot(const QString& oldRoot, const QString& newRoot)
{
    // gRootPath is set first because ComputeStdFolders derives the folders from it, and the media
    // path and the open layout's path are then taken from the result. A layout opened from outside
    // the old "Layouts/" keeps its path.
    TDocumentState& doc = DocState();
    const QString oldLayouts = oldRoot + QStringLiteral("Layouts/");
    const bool layoutInside = !doc.gLayoutDatei.isEmpty() && Inside(doc.gLayoutDatei, oldLayouts);
    Optionen().gRootPath = newRoot;
    WriteRootPath();
    ComputeStdFolders();
    MediaContext().Shell.gKassPfad = StdFolders().gDatenPfad;
    if (layoutInside) {
        doc.gLayoutDatei = StdFolders().gLayoutPfad + doc.gLayoutName;
    }
}

}  // namespace

void MoveStdFolder(QWidget& owner, const TStdFolderMoveMessages& messages)
{
    const QString oldRoot = AddBackslash(Optionen().gRootPath);
    QString chosen;
    if (!TDlgSelectDirectory::Execute(
            &owner,
            QStringLiteral(
                "Standard-Verzeichnis verschieben...\nWählen Sie das neue Standard-Verzeichnis aus:"),
            oldRoot, chosen, true)) {
        return;
    }
    const QString newRoot = AddBackslash(chosen);
    // This test comes before the nesting test, which equal roots would also meet.
    if (CompareText(newRoot, oldRoot) == 0) {
        messages.SamePath.ExecuteFmt({newRoot});
        return;
    }
    if (Inside(newRoot, oldRoot) || Inside(oldRoot, newRoot)) {
        messages.Nested.ExecuteFmt({newRoot, oldRoot});
        return;
    }
    const QStringList stayed = MoveFolders(oldRoot, newRoot);
    HideStatus();
    if (!stayed.isEmpty()) {
        messages.MoveError.ExecuteFmt({newRoot, stayed.join(QLatin1Char('\n')), oldRoot});
        return;
    }
    // The old root goes only if nothing else is left in it.
    QDir().rmdir(RemoveBackslash(oldRoot));
    TakeNewRoot(oldRoot, newRoot);
    messages.Done.ExecuteFmt({newRoot});
}
