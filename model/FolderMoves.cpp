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

bool MoveFolderContents(const QString& source, const QString& target)
{
    QDir().mkpath(target);
    int count = 0;
    CountFiles(source, QStringLiteral("*.*"), count);
    if (count > 0) {
        StartProgress(count);
        MoveFiles(source, target, QStringLiteral("*.*"));
    }
    return QDir().rmdir(source);
}
