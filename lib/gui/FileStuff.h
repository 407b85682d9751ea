#pragma once

// File and folder routines shared by the system: file-name surgery, folder
// tests, counting, copying and moving the files of a folder that match a mask
// (stepping the global progress line once per file), copying under a free
// name, file sizes, names of temporary files and reading UTF-16 text files.
// Names are split at "/" and at "\" (stored paths) alike.
//
// A Mask is a search pattern of the platform ("*.*", "*.kxl"), matched
// without regard to case; "*.*" matches every file.

#include <QString>
#include <QStringList>

// FileName with its extension (dot included) replaced by NewExt, which brings
// its own dot; a name without extension gets NewExt appended.
QString ReplaceFileExt(const QString& fileName, const QString& newExt);
// The file-name part of Path, cut before its last ".".
QString ExtractFileBaseName(const QString& path);
// The last Count folder names of FileName's folder, each followed by "/",
// outermost first; stops at a drive ("C:"). Levels "." and ".." are left out,
// so the result never climbs out of the folder it is put below.
QString LastFolderLevels(const QString& fileName, int count);

bool DirExists(const QString& path);
// True when the folder holds no files (hidden and system files count,
// sub-folders do not).
bool IsDirEmpty(const QString& folder);
// Count grows by the number of files in Folder matching Mask (ordinary,
// read-only and hidden files; no folders, no system files).
void CountFiles(const QString& folder, const QString& mask, int& count);
// Copies every file of SourceFolder matching Mask into TargetFolder,
// replacing files there; one progress step a file. Returns the names of the
// files that could not be copied (empty when all went well).
QStringList CopyFiles(const QString& sourceFolder, const QString& targetFolder, const QString& mask);
// As CopyFiles, but moves the files; a file whose name exists in the target
// folder stays where it is. Returns the names of the files not moved.
QStringList MoveFiles(const QString& sourceFolder, const QString& targetFolder, const QString& mask);
// Copies Source into TargetFolder (ending in a separator) under its own name,
// or Base + 1, 2, ... + Ext when that is taken; nothing is overwritten. Name
// gets the name used; true when the copy had to be renamed. A failed copy
// raises EInOutError.
bool CopyFileToFreeName(const QString& source, const QString& targetFolder, QString& name);
// The size of the file; 0 when it cannot be read.
qint64 GetFileSizeByName(const QString& fileName);
// gTempPath + "~JVQ" + "yymmddhhnnss" of now + Text + ".tmp"; the file is not
// made. A name already handed out or existing gets a serial number after the
// time ("-1", "-2", ...), so names stay unique within one second.
QString GetTempFileStamp(const QString& text);
// The text of a UTF-16 little-endian file after its 2-byte byte-order mark
// (not checked). EFOpenError or EReadError when it cannot be read.
QString ReadUtf16File(const QString& fileName);
