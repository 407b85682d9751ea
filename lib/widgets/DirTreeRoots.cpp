/*
 * Collects the start places of a folder tree by probing the user's folders and the mounted
 * volumes, and gives each a drive kind. DirTreeRoots passes its candidates through one local
 * filter, which drops missing folders and repeated paths, so the order of the calls decides which
 * name a folder keeps. VolumeDriveType supplies the kind for volumes; the other places count as
 * fixed.
 */
#include "lib/widgets/DirTreeRoots.h"

#include "lib/gui/Basics.h"
#include "platform/shell/DriveType.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>
#include <array>

TDriveTypes DriveTypeSet(std::initializer_list<TDriveType> types)
{
    TDriveTypes set = 0;
    for (const TDriveType type : types) {
        set |= DriveTypeBit(type);
    }
    return set;
}

TDriveType VolumeDriveType(const QByteArray& fileSystemType, bool removable)
{
    static const std::array<QByteArray, 14> network = {
        "nfs", "nfs4",  "cifs",       "smb3",  "smbfs",       "ncpfs",     "afs",
        "9p",  "sshfs", "fuse.sshfs", "davfs", "fuse.davfs2", "glusterfs", "ceph"};
    const QByteArray type = fileSystemType.toLower();
    if (std::find(network.begin(), network.end(), type) != network.end()) {
        return dtNetwork;
    }
    if (type == "iso9660" || type == "udf") {
        return dtCDROM;
    }
    if (type == "tmpfs" || type == "ramfs") {
        return dtRAM;
    }
    // A type such as ext4 matches no group above, so the medium alone decides.
    return removable ? dtFloppy : dtFixed;
}

std::vector<TDirTreeRoot> DirTreeRoots()
{
    std::vector<TDirTreeRoot> roots;
    const auto add = [&roots](const QString& name, const QString& folder, TDriveType type) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            return;
        }
        // Brings equal folders to one spelling, so that "/home/u" and "/home/u/" count as the same
        // place below.
        const QString path = AddBackslash(QDir::cleanPath(folder));
        const bool seen = std::any_of(roots.begin(), roots.end(),
                                      [&path](const TDirTreeRoot& root) { return root.Path == path; });
        if (!seen) {
            roots.push_back({name, path, type});
        }
    };
    add(QStringLiteral("Persönlicher Ordner"), QDir::homePath(), dtFixed);
    for (const auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
                                QStandardPaths::DownloadLocation, QStandardPaths::MusicLocation,
                                QStandardPaths::PicturesLocation, QStandardPaths::MoviesLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        add(QFileInfo(folder).fileName(), folder, dtFixed);
    }
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // The root volume is skipped because it is added last under its own name; listed here, it
        // would come earlier and the later call would be dropped as a repeat.
        if (volume.isValid() && volume.isReady() && !volume.isRoot()) {
            add(volume.displayName(), volume.rootPath(),
                VolumeDriveType(volume.fileSystemType(), IsRemovableDrive(volume.rootPath())));
        }
    }
    add(QStringLiteral("Dateisystem"), QDir::rootPath(), dtFixed);
    return roots;
}
