#pragma once

// The process-wide state of the help extension that the application never
// touches: the help file shown and its option file, the help windows met so
// far, and the shutdown when HTML Help is uninitialised.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class TBrowseSequenzes;
class TChmStorage;
class TIniStream;
class TTopics;

extern QString gHelpFilePath;  // the help file the top panels were initialised with
extern std::unique_ptr<TChmStorage> gChmStorage;
extern std::unique_ptr<TIniStream> gOptionFile;
extern std::unique_ptr<TTopics> gTopics;
extern std::unique_ptr<TBrowseSequenzes> gBrowseSequences;
extern QStringList gWindowTypes;  // window type names of the section "windows"
// The help windows the top panels have met.
extern QList<QPointer<QWidget>> gKnownHelpWindows;

// The storage of gHelpFilePath, opened on first use.
TChmStorage& GetChmStorage();

// After HTML Help is uninitialised: the message hook goes, the panels let go of their windows,
// every known help window is closed and the help state is released.
void ShutdownHelpControl();
// The panels let go of their help files, and every help file's state (its
// storage, option file, topics, buttons, main help window) is released with
// the process-wide storage, option file, topics and browse sequences: the
// next page starts afresh.
void ReleaseHelpState();
// When the library unloads, which is when the application object goes: the
// messages pending for the message window are handled, the message hook is
// removed, the help state released, the known help windows and the
// process-wide texts forgotten, and the message window is freed.
void UnloadHelpState();
