#pragma once

// The backup module: what a backup of the user's data holds, where the
// automatic backups go and how their generations are kept, the remembered
// targets of manual backups, the reminder and the list of backups a restore
// offers. The dialog and the runs that pack and unpack the archive are
// TDlgDatensicherung's.
//
// Options file: section "Datensicherung\Automatisch" with "Aktiviert",
// "Pfad", "Generationen", "Intervall", "Datum"; section "Datensicherung"
// with "Kompression"; sections "Datensicherung\Manuell1" to "...Manuell4"
// with "Datei" and "Datum" (a missing target reads as "-").

#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>

#include <vector>

class TMyMemIniFile;

enum TBackupOccasion { boStart, boEnd };

struct TDatensicherung {
    int gAutoBackupWhen = 0;         // 0 off, 1 at program start, 2 at program end
    QString gAutoBackupFolder;       // ends in "/"
    int gAutoBackupGenerations = 3;  // 1 to 9
    int gAutoBackupInterval = 1;     // days, 0 to 99
    TDateTime gAutoBackupDate = 0;   // the last automatic backup; 0 = none
    // Where a restore puts the data files, and how many trailing folder
    // levels of their stored paths it keeps; the main window sets both.
    QString gRestoreDataFolder;
    int gRestorePathLevels = 1;
};

TDatensicherung& Datensicherung();
// Fresh settings (tests).
void ResetDatensicherung();

// The automatic-backup settings from the options file; "/SAVE=" on the
// command line gives the folder instead of "Pfad".
void LoadAutoBackupSettings(const TMyMemIniFile& ini, const QStringList& params);
// The same settings as older versions kept them in the registry.
void ReadRegistryAutoBackupSettings(const QStringList& params);
// "Aktiviert", "Generationen", "Intervall" and "Pfad".
void WriteAutoBackupSettings(TMyMemIniFile& ini);
void WriteAutoBackupDate(TMyMemIniFile& ini);
// The compression choice 0 to 3 (none, fastest, default, maximum), default 2.
int ReadCompressionChoice(const TMyMemIniFile& ini);
void WriteCompressionChoice(TMyMemIniFile& ini, int choice);
// The default folder of the automatic backups.
QString DefaultAutoBackupFolder();

// The file that opens every backup: "Programm=", "Major=", "Minor=".
QString BackupIdentityName();
QByteArray BackupIdentityText();
// The data files of a backup: the media-information files, layouts,
// pictures and graphics of the standard folders, each folder's matches in
// the order the file system gives them.
void AddBackupFiles(QStringList& files);
// The folders below the data root whose files a backup holds and a restore
// puts back ("Daten/", "Bilder/", "Grafik/", "Layouts/").
bool IsDataFolderLevel(const QString& level);

// "<folder>Backup_<n>." + suffix.
QString BackupGenerationName(const QString& folder, int generation, const QString& suffix);
// Generation N goes, every other moves up by one, the new backup (generation
// 0) becomes generation 1; the further volumes of a set move with their first.
void RotateBackupGenerations(const QString& folder, int generations, const QString& suffix);

// Whole days since Date, rounded (halves to even).
int DaysSinceAutoBackup(TDateTime now, TDateTime date);
bool AutoBackupDue(TDateTime now, TDateTime date, int interval);
// The reminder's text; "\r" breaks the lines.
QString BackupReminderText(TDateTime now, TDateTime date);

// One remembered target of a manual backup; an empty name is an empty slot.
struct TManualTarget {
    QString Datei;
    TDateTime Datum = 0;
};
inline constexpr int ManualTargetMax = 4;
std::vector<TManualTarget> ReadManualTargets(const TMyMemIniFile& ini);
// The four slots as they stand; empty slots lose what the file held.
void WriteManualTargets(TMyMemIniFile& ini, const std::vector<TManualTarget>& targets);
// File becomes the newest target, followed by the earlier ones (without
// empty slots and without File itself), four at most.
void AddManualTarget(TMyMemIniFile& ini, const QString& file, TDateTime now);

// The backups a restore offers, newest first: each entry is the date as
// "YYYYMMDDHHNN", the date and time as text, a blank and the file's path.
QStringList BackupListEntries(const std::vector<TManualTarget>& targets, const QString& autoFolder,
                              const QString& suffix);
QString BackupListEntry(TDateTime date, const QString& path);
// Adds Entry, sorts, drops duplicates and puts the newest first.
void SortBackupList(QStringList& entries);
QString BackupEntryPath(const QString& entry);
QString BackupEntryDateText(const QString& entry);
// What the list shows of an entry (the sort key is left out).
QString BackupEntryCaption(const QString& entry);
