/*
 * Builds per-user file paths by plain concatenation, so the extension passed in must bring its own
 * dot.
 */
#include "helpctl/HelpUserFiles.h"

#include "lib/gui/DataFolders.h"
#include "lib/gui/FileStuff.h"

#include <QDir>

QString HelpUserFolder()
{
    const QString folder = GetUserDataRoot() + QStringLiteral("HTML Help/");
    QDir().mkpath(folder);
    return folder;
}

QString HelpUserFile(const QString& helpFile, const QString& extension)
{
    return HelpUserFolder() + ExtractFileBaseName(helpFile) + extension;
}
