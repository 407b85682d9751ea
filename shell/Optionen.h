#pragma once

// The options unit: the program's settings in its options file ("ZKX.opt" in
// the user's local data folder), held in memory for the whole run, read into
// the option variables when the main window is made and written back at the
// end. When the file does not exist the settings of older versions are taken
// over from the registry once; a registry export can be imported too.
//
// Keys of section "Status": "History", "WarnKeinDrucker", "BackupFile",
// "Entwurf", "Mark-Innere", "Lineal", "Programm-Start", "AltDataPath",
// "Teildruck", "Mark-Rücken", "Hüllen-Art", "Daten-Quelle", "Dat-Kass-Nr",
// "ZFL-Kass-Nr", "ZMD-Kass-Nr", "DlgAutoUpdate"; section "Main": "RootPath",
// "NewFunc"; sections "Format1" to "Format8": the case formats.

#include "lib/widgets/MyIniFile.h"

#include <QString>
#include <QStringList>

#include <memory>

// The recent-files list holds at most this many layouts.
inline constexpr int HistoryMax = 4;

// The option variables (the draft option lives with the document state, the
// case formats, the media-information file and the data source with the
// media data).
struct TOptionen {
    std::unique_ptr<TMyMemIniFile> gIniFile;  // the options file, from OpenOptionsFile on
    QStringList gHistory;                     // recent layouts, newest first
    bool gWarnKeinDrucker = true;             // warn at start when there is no printer
    bool gBackupFileOption = true;            // keep the previous layout as ".kxbak"
    bool gMarkInnere = true;                  // margin marks shown
    bool gLineal = true;                      // rulers shown
    int gProgrammStart = 0;                   // start-dialog choice: 0 last, 1 another, 2 new layout
    QString gRootPath;                        // the data root, ends in "/"
    bool gDlgAutoUpdate = true;               // property dialogs repaint at every change
    int gTeildruck = 2;                       // print-split mode 0-4
    int gHuellenArt = 1;                      // case format chosen last, 0-7
    bool gMarkRuecken = true;                 // spine marks shown
    bool gAltDataPath = false;                // stored and restored only
    int gDatenQuelleOption = 0;               // the data source read from the file, 0-2
    bool gOldVersion1 = false;                // the registry key of version 1 exists
    bool gOldVersion2 = false;                // ... of version 2
};

TOptionen& Optionen();
// A fresh set of options without a file object (tests).
void ResetOptionen();

// The unit's start: the old versions' keys are looked for and the registry
// helpers are pointed at this program's key.
void InitOptionen();
// The unit's end: the file object is written to disk and freed.
void DoneOptionen();

// Creates the file object on FileName (once) and reads the options when the
// file exists; true when it existed.
bool OpenOptionsFile(const QString& fileName);
void ReadOptions();
// Copies the option variables into the file object (not to disk).
void WriteOptions();
// The case formats from "Format1" to "Format8", with the built-in formats as
// defaults, and the number of formats in use.
void ReadFormats();
void WriteFormats();
void WriteRootPath();
int ReadNewFuncLevel();
void WriteNewFuncLevel(int level);
// The settings of older versions from the registry (HKEY_CURRENT_USER).
void ReadRegistryOptions();
// Takes the values of a registry export (UTF-16) into the options file,
// writes it and reads the options again.
void ImportRegFile(const QString& fileName);

// The data root when none is set: "RootPath" of this program's key under
// HKEY_LOCAL_MACHINE, else the documents folder + "ZKX-Daten/".
QString DefaultRootPath();
