/*
 * Maps folder identifiers to paths and gives the program's own location. For a known identifier
 * SHGetFolderPath takes the environment variable if it has a value, otherwise a default from
 * QStandardPaths or, for program files, from the program's folder. The variables are read afresh
 * on every call, so a change takes effect at once.
 */
#include "platform/shell/ShellFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString fromEnvironment(const char* variable, const QString& fallback)
{
    // An empty variable counts as unset; cleanPath also removes a trailing "/" from either source.
    const QString value = qEnvironmentVariable(variable);
    return QDir::cleanPath(value.isEmpty() ? fallback : value);
}

QString firstLocation(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location);
}

}  // namespace

QString SHGetFolderPath(int csidl)
{
    switch (csidl) {
        case CSIDL_APPDATA:
            return fromEnvironment("ZKX_APPDATA", firstLocation(QStandardPaths::GenericDataLocation));
        case CSIDL_LOCAL_APPDATA:
            return fromEnvironment("ZKX_LOCAL_APPDATA", firstLocation(QStandardPaths::GenericConfigLocation));
        case CSIDL_COMMON_APPDATA:
            return fromEnvironment("ZKX_COMMON_DATA", firstLocation(QStandardPaths::GenericDataLocation) +
                                                          QStringLiteral("/common"));
        case CSIDL_PERSONAL:
            return fromEnvironment("ZKX_DOCUMENTS", firstLocation(QStandardPaths::DocumentsLocation));
        case CSIDL_PROGRAM_FILES:
            // absolutePath of a folder's name is its parent: /opt/zkx/bin gives /opt/zkx.
            return fromEnvironment("ZKX_PROGRAM_FILES", QFileInfo(ProgramFolder()).absolutePath());
        default:
            return QString();
    }
}

QString GetTempPath()
{
    return QDir::tempPath() + QLatin1Char('/');
}

QString ProgramFilePath()
{
    return QCoreApplication::applicationFilePath();
}

QString ProgramFolder()
{
    // Qt can answer this only once the application object exists.
    return QCoreApplication::applicationDirPath();
}

QString ToLocalPath(const QString& storedPath)
{
    QString path = storedPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}
