/*
 * Keeps the settings, file names and lists behind the program's backups. The settings live in one
 * shared TDatensicherung object, filled from the options file or the registry with its numbers
 * clamped, and written back from there. Automatic backups form numbered generations: a new set is
 * stored as generation 0 and the rotation moves it to 1, so the rotation has to follow the
 * packing. Manual targets are slots in the options file, newest first. For a restore, both kinds
 * are merged into strings that begin with a sortable date and are taken apart again by fixed
 * character positions.
 */
#include "shell/Datensicherung.h"

#include "lib/gui/Basics.h"
#include "lib/gui/DataFolders.h"
#include "lib/gui/FileStuff.h"
#include "lib/gui/MyRegistry.h"
#include "lib/widgets/MyIniFile.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/shell/ShellFolders.h"
#include "shell/StdFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString AutoSection = QStringLiteral("Datensicherung\\Automatisch");
const QString MainSection = QStringLiteral("Datensicherung");
const QString EmptySlot = QStringLiteral("-");
// These two lengths must match the formats in BackupListEntry: "yyyymmddhhnn" has 12 characters
// and "dd.mm.yyyy hh:nn" has 16. No separator stands between key and text, so a changed format
// needs a changed length here.
constexpr int SortKeyLength = 12;
constexpr int DateTextLength = 16;

QString ManualSection(int slot)
{
    return QStringLiteral("Datensicherung\\Manuell") + QString::number(slot);
}

QString FolderPath(const QString& stored)
{
    return AddBackslash(ToLocalPath(stored));
}

void ApplyFolder(const QString& stored, const QStringList& params)
{
    // A folder given by "/SAVE=" wins over the stored one; both pass through FolderPath, so the
    // setting has the same form either way.
    const QString save = GetParamValue(QStringLiteral("/SAVE="), params);
    Datensicherung().gAutoBackupFolder = FolderPath(save.isEmpty() ? stored : save);
}

// The first volume and the further volumes of a set that exist ("x.2", "x.3", ...).
QStringList VolumeFiles(const QString& first)
{
    // The first name is listed without a check that it exists. The count of further volumes ends
    // at the first gap: with x.2 and x.4 present, x.4 is not found.
    QStringList files{first};
    for (int n = 2; QFileInfo::exists(ReplaceFileExt(first, QLatin1Char('.') + QString::number(n))); ++n) {
        files.append(ReplaceFileExt(first, QLatin1Char('.') + QString::number(n)));
    }
    return files;
}

void RemoveSet(const QString& first)
{
    for (const QString& file : VolumeFiles(first)) {
        QFile::remove(file);
    }
}

void RenameSet(const QString& from, const QString& to)
{
    // A missing generation leaves the target set untouched, so a gap in the numbering doesn't
    // delete a backup here.
    if (!QFileInfo::exists(from)) {
        return;
    }
    // QFile::rename doesn't overwrite, so the target has to go first. Its further volumes must go
    // too: an old x.2 left beside a new single-volume set would be counted as part of it.
    RemoveSet(to);
    const QStringList files = VolumeFiles(from);
    QFile::rename(from, to);
    // The list includes the first volume, so its size is also the highest volume number: three
    // files mean that ".2" and ".3" are still to be renamed.
    for (int n = 2; n <= files.size(); ++n) {
        const QString ext = QLatin1Char('.') + QString::number(n);
        QFile::rename(ReplaceFileExt(from, ext), ReplaceFileExt(to, ext));
    }
}

void AppendMatches(QStringList& files, const QString& folder, const QStringList& masks)
{
    const QDir dir(folder);
    for (const QString& mask : masks) {
        // Each mask is searched by itself, so the files come grouped by mask, and a file matching
        // two masks would be added twice. Hidden files are taken along.
        for (const QString& name : dir.entryList({mask}, QDir::Files | QDir::Hidden, QDir::Unsorted)) {
            files.append(dir.filePath(name));
        }
    }
}

}  // namespace

TDatensicherung& Datensicherung()
{
    static TDatensicherung settings;
    return settings;
}

void ResetDatensicherung()
{
    // Assigns defaults to the existing object, so references obtained earlier stay valid.
    Datensicherung() = TDatensicherung();
}

QString DefaultAutoBackupFolder()
{
    return gLocalAppDataPath + QStringLiteral("Sicherungen/");
}

void LoadAutoBackupSettings(const TMyMemIniFile& ini, const QStringList& params)
{
    TDatensicherung& d = Datensicherung();
    d.gAutoBackupWhen = std::clamp(ini.ReadInteger(AutoSection, QStringLiteral("Aktiviert"), 0), 0, 2);
    ApplyFolder(ini.ReadString(AutoSection, QStringLiteral("Pfad"), DefaultAutoBackupFolder()), params);
    // The lower limit of 1 matters to RotateBackupGenerations: with 0 generations it would remove
    // generation 0, which is the new backup itself. A stored 20 becomes 9.
    d.gAutoBackupGenerations =
        std::clamp(ini.ReadInteger(AutoSection, QStringLiteral("Generationen"), 3), 1, 9);
    d.gAutoBackupInterval = std::clamp(ini.ReadInteger(AutoSection, QStringLiteral("Intervall"), 1), 0, 99);
    d.gAutoBackupDate = ini.ReadFloat(AutoSection, QStringLiteral("Datum"), 0);
}

void ReadRegistryAutoBackupSettings(const QStringList& params)
{
    TDatensicherung& d = Datensicherung();
    d.gAutoBackupWhen = std::clamp(RegReadInteger(AutoSection, QStringLiteral("Aktiviert"), 0), 0, 2);
    ApplyFolder(RegReadString(AutoSection, QStringLiteral("Pfad"), DefaultAutoBackupFolder()), params);
    d.gAutoBackupGenerations =
        std::clamp(RegReadInteger(AutoSection, QStringLiteral("Generationen"), 3), 1, 9);
    d.gAutoBackupInterval = std::clamp(RegReadInteger(AutoSection, QStringLiteral("Intervall"), 1), 0, 99);
    d.gAutoBackupDate = RegReadFloat(AutoSection, QStringLiteral("Datum"), 0);
}

void WriteAutoBackupSettings(TMyMemIniFile& ini)
{
    const TDatensicherung& d = Datensicherung();
    ini.WriteInteger(AutoSection, QStringLiteral("Aktiviert"), d.gAutoBackupWhen);
    ini.WriteInteger(AutoSection, QStringLiteral("Generationen"), d.gAutoBackupGenerations);
    ini.WriteInteger(AutoSection, QStringLiteral("Intervall"), d.gAutoBackupInterval);
    // The date is not part of this group; WriteAutoBackupDate stores it separately.
    ini.WriteString(AutoSection, QStringLiteral("Pfad"), d.gAutoBackupFolder);
}

void WriteAutoBackupDate(TMyMemIniFile& ini)
{
    ini.WriteFloat(AutoSection, QStringLiteral("Datum"), Datensicherung().gAutoBackupDate);
}

int ReadCompressionChoice(const TMyMemIniFile& ini)
{
    // The range is enforced on reading; WriteCompressionChoice stores what it is given.
    return std::clamp(ini.ReadInteger(MainSection, QStringLiteral("Kompression"), 2), 0, 3);
}

void WriteCompressionChoice(TMyMemIniFile& ini, int choice)
{
    ini.WriteInteger(MainSection, QStringLiteral("Kompression"), choice);
}

QString BackupIdentityName()
{
    return QStringLiteral("Backup.txt");
}

QByteArray BackupIdentityText()
{
    const TProduktKonstanten& p = MediaContext().Produkt;
    return QStringLiteral("Programm=%1\r\nMajor=%2\r\nMinor=%3\r\n")
        .arg(p.gProduktNr)
        .arg(p.gVersionMajor)
        .arg(p.gVersionMinor)
        .toLatin1();
}

void AddBackupFiles(QStringList& files)
{
    AppendMatches(files, MediaContext().Shell.gKassPfad, {QStringLiteral("*.kxd")});
    AppendMatches(files, StdFolders().gLayoutPfad, {QStringLiteral("*.kxl")});
    AppendMatches(
        files, DocState().gBilderPfad,
        {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.zgf")});
    AppendMatches(files, DocState().gGrafikPfad, {QStringLiteral("*.wmf"), QStringLiteral("*.emf")});
}

bool IsDataFolderLevel(const QString& level)
{
    for (const char* folder : {"Daten/", "Bilder/", "Grafik/", "Layouts/"}) {
        // The comparison is exact, including case and the closing slash: "Daten/" matches, "Daten"
        // and "daten/" don't.
        if (level == QLatin1String(folder)) {
            return true;
        }
    }
    return false;
}

QString BackupGenerationName(const QString& folder, int generation, const QString& suffix)
{
    // For example, folder "/b", generation 2 and suffix "zip" give "/b/Backup_2.zip".
    return Format(QStringLiteral("%sBackup_%d."), {AddBackslash(folder), generation}) + suffix;
}

void RotateBackupGenerations(const QString& folder, int generations, const QString& suffix)
{
    // The oldest set is removed up front because RenameSet clears its target only when the source
    // exists; without this line it would survive a missing generation N-1.
    RemoveSet(BackupGenerationName(folder, generations, suffix));
    // Runs from the top down so that each target has already been vacated. With 3 generations: 2
    // to 3, 1 to 2, 0 to 1. Counting upwards would carry the new backup through all the numbers
    // and delete the others.
    for (int n = generations; n >= 1; --n) {
        RenameSet(BackupGenerationName(folder, n - 1, suffix), BackupGenerationName(folder, n, suffix));
    }
}

int DaysSinceAutoBackup(TDateTime now, TDateTime date)
{
    return static_cast<int>(Round(now - date));
}

bool AutoBackupDue(TDateTime now, TDateTime date, int interval)
{
    // The comparison is strict and works on rounded days. With an interval of 1, a backup 1.4 days
    // old counts as 1 day and isn't due, while one 1.6 days old counts as 2 and is.
    return DaysSinceAutoBackup(now, date) > interval;
}

QString BackupReminderText(TDateTime now, TDateTime date)
{
    const int days = DaysSinceAutoBackup(now, date);
    QString text;
    // A date of 0 means no backup yet and would otherwise yield a huge number of days. More than
    // 365 days also leads to the second text.
    if (date != 0 && days <= 365) {
        text = Format(
            QStringLiteral("Seit der letzten automatischen Datensicherung\ram %s sind %d Tage vergangen."),
            {FormatDateTime(QStringLiteral("dd.mm.yyyy \"um\" hh:nn \"Uhr\""), date), days});
    } else {
        text = QStringLiteral("Bisher ist noch keine automatische\rDatensicherung durchgeführt worden.");
    }
    return text + QStringLiteral("\r\rEs wird empfohlen, die Datensicherung\rjetzt durchzuführen.");
}

std::vector<TManualTarget> ReadManualTargets(const TMyMemIniFile& ini)
{
    std::vector<TManualTarget> targets;
    for (int slot = 1; slot <= ManualTargetMax; ++slot) {
        const QString file = ini.ReadString(ManualSection(slot), QStringLiteral("Datei"), EmptySlot);
        // An unused slot still adds an empty target, so the result has ManualTargetMax entries and
        // index i stands for slot i + 1.
        TManualTarget target;
        if (file != EmptySlot && !file.trimmed().isEmpty()) {
            target.Datei = ToLocalPath(file);
            target.Datum = ini.ReadFloat(ManualSection(slot), QStringLiteral("Datum"), 0);
        }
        targets.push_back(target);
    }
    return targets;
}

void WriteManualTargets(TMyMemIniFile& ini, const std::vector<TManualTarget>& targets)
{
    for (int slot = 1; slot <= ManualTargetMax; ++slot) {
        const QString section = ManualSection(slot);
        // Erasing first clears slots that are now empty or lie beyond the end of the list;
        // ReadManualTargets then finds "-" there.
        ini.EraseSection(section);
        if (slot <= static_cast<int>(targets.size()) && !targets[slot - 1].Datei.isEmpty()) {
            ini.WriteString(section, QStringLiteral("Datei"), targets[slot - 1].Datei);
            ini.WriteFloat(section, QStringLiteral("Datum"), targets[slot - 1].Datum);
        }
    }
}

void AddManualTarget(TMyMemIniFile& ini, const QString& file, TDateTime now)
{
    std::vector<TManualTarget> targets{{file, now}};
    for (const TManualTarget& earlier : ReadManualTargets(ini)) {
        // Dropping the same file, compared without regard to case, moves it to the front instead
        // of listing it twice. From A, B, C, D, adding C gives C, A, B, D, and adding E gives E,
        // A, B, C.
        if (targets.size() < ManualTargetMax && !earlier.Datei.isEmpty() && !SameText(earlier.Datei, file)) {
            targets.push_back(earlier);
        }
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        const QString section = ManualSection(static_cast<int>(i) + 1);
        ini.WriteString(section, QStringLiteral("Datei"), targets[i].Datei);
        ini.WriteFloat(section, QStringLiteral("Datum"), targets[i].Datum);
    }
}

QString BackupListEntry(TDateTime date, const QString& path)
{
    // 5 March 2024, 14:07 becomes "202403051407" followed by "05.03.2024 14:07", a blank and the
    // path. With the year first and fixed widths, plain string order is order in time.
    return FormatDateTime(QStringLiteral("yyyymmddhhnn"), date) +
           FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), date) + QLatin1Char(' ') + path;
}

void SortBackupList(QStringList& entries)
{
    entries.sort();
    entries.removeDuplicates();
    std::reverse(entries.begin(), entries.end());
}

QStringList BackupListEntries(const std::vector<TManualTarget>& targets, const QString& autoFolder,
                              const QString& suffix)
{
    QStringList entries;
    const QString folder = AddBackslash(autoFolder);
    for (const TManualTarget& target : targets) {
        // Targets inside the automatic folder are left out because the folder scan below finds
        // them anyway. They would otherwise appear twice whenever the remembered date differs from
        // the file's time, since removeDuplicates drops identical strings only.
        if (target.Datei.isEmpty() || !QFileInfo::exists(target.Datei) ||
            SameText(AddBackslash(QFileInfo(target.Datei).absolutePath()), folder)) {
            continue;
        }
        entries.append(BackupListEntry(target.Datum, target.Datei));
    }
    const QDir dir(folder);
    // Further volumes end in a number instead of the suffix, so a set is represented by its first
    // file.
    for (const QFileInfo& file :
         dir.entryInfoList({QStringLiteral("*.") + suffix}, QDir::Files | QDir::Hidden)) {
        entries.append(BackupListEntry(QDateTimeToDateTime(file.lastModified()), file.absoluteFilePath()));
    }
    SortBackupList(entries);
    return entries;
}

QString BackupEntryPath(const QString& entry)
{
    // Skips key, date text and the blank: 12 + 16 + 1 = 29 characters.
    return entry.mid(SortKeyLength + DateTextLength + 1);
}

QString BackupEntryDateText(const QString& entry)
{
    return entry.mid(SortKeyLength, DateTextLength);
}

QString BackupEntryCaption(const QString& entry)
{
    return entry.mid(SortKeyLength);
}
