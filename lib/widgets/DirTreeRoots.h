#pragma once

// The top level of the folder tree: the places a user of this desktop starts
// from, in this order: the home folder, the XDG user folders that exist
// (desktop, documents, downloads, music, pictures, videos), the mounted
// volumes, and the root of the file system last. Each has the kind of drive
// it counts as, so that a tree can list only some kinds.

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <vector>

// The drive kinds, numbered as the drive-type query of the original platform.
enum TDriveType { dtUnknown, dtNoDrive, dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM };

// A set of drive kinds, one bit a kind.
using TDriveTypes = unsigned;
constexpr TDriveTypes DriveTypeBit(TDriveType type)
{
    return 1u << type;
}
TDriveTypes DriveTypeSet(std::initializer_list<TDriveType> types);

struct TDirTreeRoot {
    QString Name;
    QString Path;  // ends with "/"
    TDriveType Type;
};

std::vector<TDirTreeRoot> DirTreeRoots();

// The kind of a mounted volume by its file system (as the mount table names
// it) and whether it lies on a removable medium.
TDriveType VolumeDriveType(const QByteArray& fileSystemType, bool removable);
