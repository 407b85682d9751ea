/*
 * Works out the program's folders, reads its command line and opens the debug protocol file.
 * InitBasics ties this together by storing the results in the globals, and its order matters:
 * gExePath has to be set before the folder functions run, because some of their fallbacks are
 * built on it. SetDataRoot is a separate step that InitBasics does not take.
 */
#include "lib/gui/DataFolders.h"

#include "lib/gui/Basics.h"
#include "lib/gui/ScreenCursors.h"
#include "platform/rtl/SysUtils.h"
#include "platform/shell/ShellFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

#include <memory>
#include <vector>

QString gExeName;
QString gExePath;
QString gDataRoot;
QString gCommonDataPath;
QString gLocalAppDataPath;
QString gLocalDataPath;
QString gTempPath;
bool gDebugMode = false;

namespace {

const QString kMakerFolder = QStringLiteral("K+M Zorbel/");

// Folder creation failures are not reported; the folder's users find out.
QString created(const QString& folder)
{
    // mkpath also succeeds for a folder that already exists, so the getters can be called
    // repeatedly.
    QDir().mkpath(folder);
    return folder;
}

// Returning a reference lets OpenDebugProtocol put its file into the one shared slot. The static
// lives until the program exits, and its destruction closes the file.
std::unique_ptr<QFile>& debugProtocol()
{
    static std::unique_ptr<QFile> file;
    return file;
}

}  // namespace

QString GetSpecialFolder(int csidl)
{
    const QString path = SHGetFolderPath(csidl);
    // An empty path stays empty instead of gaining a separator, because the callers choose their
    // fallback by testing for it.
    return path.isEmpty() ? QString() : AddBackslash(path);
}

QString GetUserDataRoot()
{
    const QString shell = GetSpecialFolder(CSIDL_APPDATA);
    return created(shell.isEmpty() ? gExePath + QStringLiteral("Data/") : shell + kMakerFolder);
}

QString GetCommonDataFolder()
{
    const QString shell = GetSpecialFolder(CSIDL_COMMON_APPDATA);
    return created(shell.isEmpty() ? gExePath + QStringLiteral("Gemeinsame Dateien/") + kMakerFolder
                                   : shell + kMakerFolder);
}

QString GetLocalAppDataFolder()
{
    const QString shell = GetSpecialFolder(CSIDL_LOCAL_APPDATA);
    if (!shell.isEmpty()) {
        return shell;
    }
    return created(QDir::homePath() + QStringLiteral("/Eigene Dateien/Programmdaten/"));
}

QString GetLocalDataFolder()
{
    return created(GetLocalAppDataFolder() + kMakerFolder);
}

QString GetWindowsFolder(quint8 kind)
{
    return AddBackslash(kind == 2 ? GetTempPath() : QDir::rootPath());
}

void SetDataRoot(const QString& sub)
{
    // The root is assigned afresh, so repeated calls do not pile up sub-folders.
    gDataRoot = GetUserDataRoot();
    if (!sub.isEmpty()) {
        gDataRoot += sub + QLatin1Char('/');
    }
}

QString GetLoginUserName()
{
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system states no limit, hence the fixed size as a fallback.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means there is no entry for the user. The name points
    // into buffer, so it must be converted before the function returns.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    return qEnvironmentVariable("USER");
}

void OpenDebugProtocol()
{
    auto file = std::make_unique<QFile>(GetUserDataRoot() + QStringLiteral("@DebugProt-") +
                                        GetLoginUserName() + QStringLiteral(".txt"));
    // Only a file that opened replaces the one in the slot; after a failure the slot keeps what it
    // had.
    if (file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        debugProtocol() = std::move(file);
    }
}

QString DebugProtocolFileName()
{
    const auto& file = debugProtocol();
    return file ? file->fileName() : QString();
}

QStringList ProgramParams()
{
    // The first argument is the program itself.
    return QCoreApplication::arguments().mid(1);
}

bool HasParam(const QString& name, const QStringList& params)
{
    for (const QString& param : params) {
        if (param.startsWith(name, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

QString GetParamValue(const QString& name, const QStringList& params)
{
    for (const QString& param : params) {
        if (param.startsWith(name, Qt::CaseInsensitive)) {
            // Matching ignores case, but the value keeps its own: for the name "-Lang=", the
            // parameter "-LANG=De" gives "De".
            return Trim(param.mid(name.size(), 255));
        }
    }
    return QString();
}

void InitBasics(bool isLibrary)
{
    gDebugMode = HasParam(QStringLiteral("-Debug"));
    gTempPath = GetWindowsFolder(2);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // Only the last suffix is removed, so "app.v1.exe" gives "app.v1".
    gExeName = program.completeBaseName();
    gExePath = AddBackslash(program.absolutePath());
    gCommonDataPath = GetCommonDataFolder();
    gLocalAppDataPath = GetLocalAppDataFolder();
    gLocalDataPath = GetLocalDataFolder();
    RegisterProgramCursors();
    // Comes after gExePath is set, since the protocol's folder may fall back to it.
    if (!isLibrary && gDebugMode) {
        OpenDebugProtocol();
    }
}
