/*
 * Sets up the user's data folder and empties one folder into another, counting the files first to
 * size the progress display.
 */
#include "model/FolderMoves.h"

#include "lib/gui/DataFolders.h"
#include "lib/gui/FileStuff.h"
#include "lib/gui/StatusProgress.h"

#include <QDir>

void CreateUserDataFolder()
{
    SetDataRoot();
    QDir().mkpath(gDataRoot);
}

bool MoveFolderContents(const QString& source, const QString& target, QStringList* notMoved)
{
    QDir().mkpath(target);
    int count = 0;
    CountFiles(source, QStringLiteral("*.*"), count);
    if (count > 0) {
        StartProgress(count);
        const QStringList stayed = MoveFiles(source, target, QStringLiteral("*.*"));
        if (notMoved) {
            *notMoved = stayed;
        }
    }
    // rmdir removes only an empty folder, so its result also shows whether anything stayed behind.
    return QDir().rmdir(source);
}
