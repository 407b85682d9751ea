/*
 * Decides whether something named by a help page may be started, asks the user, and hands it to
 * the installed launcher. StartHelpProgram checks the registry switch first, then takes one of two
 * paths: a web address goes to OpenUrl, while anything else is resolved to an existing file and
 * sorted into program or document. Both paths pass through userAgrees before the launcher is
 * touched, so a refusal starts nothing. The launcher sits in one process-wide pointer, with a
 * desktop implementation standing in while that pointer is null.
 */
#include "helpctl/ProgramStarter.h"

#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ModalRun.h"
#include "platform/registry/Registry.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcPrograms, "zkx.help.programs")

const QString kProgramStartKey = QStringLiteral("Software\\K+M Zorbel\\ZmkTools");
const QString kProgramStartValue = QStringLiteral("ProgrammeStarten");

namespace {

class TDesktopLauncher : public IProgramLauncher {
public:
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
    bool OpenUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

// Returns a reference to the static pointer, so SetProgramLauncher can assign through the call.
// The pointer does not own its object: whoever installs a launcher keeps it alive until another
// one or null is set.
IProgramLauncher*& installedLauncher()
{
    static IProgramLauncher* launcher = nullptr;
    return launcher;
}

IProgramLauncher& launcher()
{
    static TDesktopLauncher desktop;
    return installedLauncher() ? *installedLauncher() : desktop;
}

// Compares canonical paths, so ".." steps and symbolic links are resolved first. The added slash
// keeps a sibling out: with folder "/a/help", "/a/help/x.pdf" is inside but "/a/helper/x.pdf" is
// not. A path that does not exist has an empty canonical form and counts as outside.
bool insideFolder(const QString& path, const QString& folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    return !canonicalFolder.isEmpty() && !canonicalPath.isEmpty() &&
           canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

bool userAgrees(QWidget* owner, const QString& what, const QString& arguments)
{
    TExtDialog dialog(owner);
    dialog.DialogType = mtConfirmation;
    dialog.Title = QStringLiteral("Programm starten?");
    dialog.Info =
        QStringList{QStringLiteral("Die Hilfe-Seite möchte starten:"), QStringLiteral("%s"),
                    QStringLiteral("Parameter: %s"), QString(), QStringLiteral("Möchten Sie das zulassen?")};
    dialog.SetBtnSystem(BtnSet({mbYes, mbNo}));
    dialog.SetBtnDefault(2);
    // Only Yes counts as agreement; any other way of leaving the dialog is a refusal.
    return dialog.ExecuteFmt({what, arguments}) == mrYes;
}

// A program name without folder is looked up on the path; a relative one
// in the help folder.
QString resolvedFile(const QString& file, const QString& helpFolder)
{
    const QFileInfo info(file);
    if (info.isAbsolute()) {
        return info.filePath();
    }
    const QString local = QDir(helpFolder).filePath(file);
    // A name with a slash stays tied to the help folder even when nothing is there, and the caller
    // then reports it as not found. Only a bare name goes on to the search path, and a file of
    // that name in the help folder wins over it.
    if (QFileInfo::exists(local) || file.contains(QLatin1Char('/'))) {
        return local;
    }
    return QStandardPaths::findExecutable(file);
}

}  // namespace

void SetProgramLauncher(IProgramLauncher* launcher)
{
    installedLauncher() = launcher;
}

bool ProgramStartAllowed()
{
    // A registry failure counts as switched off, so the exception never reaches the caller.
    try {
        TRegistry registry;
        return registry.OpenKeyReadOnly(kProgramStartKey) && registry.ValueExists(kProgramStartValue) &&
               registry.ReadInteger(kProgramStartValue) != 0;
    } catch (const std::exception& error) {
        qCWarning(lcPrograms) << "Die Einstellung zum Programmstart ist nicht lesbar:" << error.what();
        return false;
    }
}

bool StartHelpProgram(QWidget* owner, const QString& helpFolder, const QString& file,
                      const QString& parameters)
{
    if (!ProgramStartAllowed()) {
        qCWarning(lcPrograms) << "Programmstart aus der Hilfe ist ausgeschaltet:" << file << parameters;
        return false;
    }
    const QUrl url(file);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        if (!userAgrees(owner, url.toString(), parameters)) {
            qCInfo(lcPrograms) << "Abgelehnt:" << url;
            return false;
        }
        return launcher().OpenUrl(url);
    }
    const QString path = resolvedFile(file, helpFolder);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir()) {
        qCWarning(lcPrograms) << "Nicht gefunden:" << file;
        return false;
    }
    // The executable flag picks the route: a program may lie anywhere and gets its parameters, a
    // document must lie in the help folder and its parameter text is dropped.
    const bool program = info.isExecutable();
    if (!program && !insideFolder(path, helpFolder)) {
        qCWarning(lcPrograms) << "Das Dokument liegt nicht im Ordner der Hilfe-Datei:" << path;
        return false;
    }
    const QStringList arguments = program ? QProcess::splitCommand(parameters) : QStringList();
    if (!userAgrees(owner, info.absoluteFilePath(), program ? arguments.join(QLatin1Char(' ')) : QString())) {
        qCInfo(lcPrograms) << "Abgelehnt:" << path << arguments;
        return false;
    }
    const bool started = program ? launcher().StartDetached(info.absoluteFilePath(), arguments)
                                 : launcher().OpenUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (!started) {
        qCWarning(lcPrograms) << "Konnte nicht gestartet werden:" << path << arguments;
    }
    return started;
}
