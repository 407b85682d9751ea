#pragma once

// The program's folders, its command line and the start of the library.
// Folder strings end in "/". InitBasics fills the globals once, after the
// application object exists; gDataRoot stays empty until SetDataRoot runs.

#include <QString>
#include <QStringList>

extern QString gExeName;           // program file name without folder and extension
extern QString gExePath;           // folder of the program file
extern QString gDataRoot;          // per-user data root (+ sub-folder), set by SetDataRoot
extern QString gCommonDataPath;    // GetCommonDataFolder
extern QString gLocalAppDataPath;  // GetLocalAppDataFolder
extern QString gLocalDataPath;     // GetLocalDataFolder
extern QString gTempPath;          // the temporary folder
extern bool gDebugMode;            // a parameter begins with "-Debug"

// The start of the library: debug switch, folders, the program's cursors
// and, for the program (not the help library), the debug protocol file.
void InitBasics(bool isLibrary = false);

// The shell folder of a CSIDL with a trailing "/"; empty on any failure.
QString GetSpecialFolder(int csidl);
// Roaming application data + "K+M Zorbel/" (created with its parents);
// gExePath + "Data/" when the shell folder is unknown.
QString GetUserDataRoot();
// Common application data + "K+M Zorbel/" (created).
QString GetCommonDataFolder();
// Local application data; only the fallback is created.
QString GetLocalAppDataFolder();
// GetLocalAppDataFolder + "K+M Zorbel/" (created).
QString GetLocalDataFolder();
// Kind 2 the temporary folder; 0 and 1 (the Windows and the system folder)
// have no counterpart here and give the root folder. Always ends in "/".
QString GetWindowsFolder(quint8 kind);
// gDataRoot := GetUserDataRoot, plus Sub and "/" when Sub is not empty (the
// sub-folder is not created).
void SetDataRoot(const QString& sub = QString());
// The login name; empty when it cannot be had.
QString GetLoginUserName();
// Creates (empties) "@DebugProt-" + login name + ".txt" in the user's data
// folder and keeps it open until the program ends; failures are swallowed.
void OpenDebugProtocol();
// The file OpenDebugProtocol made, empty when none is open.
QString DebugProtocolFileName();

// The program's parameters (ParamStr 1 .. ParamCount).
QStringList ProgramParams();
// True when a parameter begins with Name, compared without regard to case
// over Name's length only ("-Debug" matches "-DEBUGGING").
bool HasParam(const QString& name, const QStringList& params = ProgramParams());
// The rest of the first parameter beginning with Name, at most 255
// characters, trimmed; empty when none matches.
QString GetParamValue(const QString& name, const QStringList& params = ProgramParams());
