#pragma once

// Starting what the help content names (the macros ExecFile, ShellExecute
// and ShortCut). Off unless the user switched it on (HKCU
// "Software\K+M Zorbel\ZmkTools", integer "ProgrammeStarten" not 0); even
// then every call asks the user, naming the exact program and arguments.
// Programs get their arguments as a list, never through a shell; documents
// open through the desktop only inside the help file's folder, addresses
// only for http and https.

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

class IProgramLauncher {
public:
    virtual ~IProgramLauncher() = default;
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
    virtual bool OpenUrl(const QUrl& url) = 0;
};

// Tests put a stand-in here; null restores the desktop's launcher.
void SetProgramLauncher(IProgramLauncher* launcher);

extern const QString kProgramStartKey;
extern const QString kProgramStartValue;
bool ProgramStartAllowed();

// Starts File (a program, a document or an http(s) address) with the
// parameter text; false when it is not allowed, refused, outside the help
// folder or could not be started. The cause is logged.
bool StartHelpProgram(QWidget* owner, const QString& helpFolder, const QString& file,
                      const QString& parameters);
