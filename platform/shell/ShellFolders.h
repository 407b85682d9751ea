#pragma once

// The special folders of the desktop, in place of the shell's folder call.
// Each root can be moved by an environment variable (tests do so):
//
//   folder                     variable            default
//   roaming application data   ZKX_APPDATA         XDG data home (~/.local/share)
//   local application data     ZKX_LOCAL_APPDATA   XDG config home (~/.config)
//   common application data    ZKX_COMMON_DATA     <XDG data home>/common
//   documents                  ZKX_DOCUMENTS       XDG documents folder
//   program files              ZKX_PROGRAM_FILES   the folder above the program's folder
//
// Paths use "/" as the separator; stored paths written with "\" are still
// read (see ToLocalPath).

#include <QString>

// The folder identifiers the program asks for.
enum : int {
    CSIDL_PERSONAL = 0x0005,
    CSIDL_APPDATA = 0x001A,
    CSIDL_LOCAL_APPDATA = 0x001C,
    CSIDL_COMMON_APPDATA = 0x0023,
    CSIDL_PROGRAM_FILES = 0x0026,
};

// The folder without a trailing separator; empty when the identifier is
// unknown or the folder cannot be found.
QString SHGetFolderPath(int csidl);

// The temporary folder, ending in "/".
QString GetTempPath();

// The program's own file and folder.
QString ProgramFilePath();
QString ProgramFolder();

// A stored path with "\" separators in local form: every "\" becomes "/".
QString ToLocalPath(const QString& storedPath);
