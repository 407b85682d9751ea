/*
 * Decides whether a path lies on a removable medium. IsRemovableDrive first reduces the path to an
 * existing folder, so a file yet to be written can be asked about, then checks the folders named
 * in the environment and only after that the kernel's flag in sysfs.
 */
#include "platform/shell/DriveType.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// The nearest existing folder at or above Path.
QString ExistingFolder(const QString& path)
{
    QFileInfo info(path);
    // Climbs one folder per turn; at the root both paths are equal, which ends the loop.
    while (!info.exists() && !info.absolutePath().isEmpty() &&
           info.absoluteFilePath() != info.absolutePath()) {
        info = QFileInfo(info.absolutePath());
    }
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

bool IsBelow(const QString& path, const QString& folder)
{
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The added "/" keeps siblings out: with root /media/usb, /media/usb2 does not match.
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

bool NamedRemovable(const QString& path)
{
    const QString list = qEnvironmentVariable("ZKX_REMOVABLE_FOLDERS");
    for (const QString& folder : list.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (IsBelow(path, folder)) {
            return true;
        }
    }
    return false;
}

bool FlagIsSet(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && file.read(1) == "1";
}

// The kernel's flag of the device (a partition asks its disk).
bool DeviceRemovable(const QString& folder)
{
    const QByteArray device = QStorageInfo(folder).device();
    if (!device.startsWith("/dev/")) {
        return false;
    }
    const QString block =
        QStringLiteral("/sys/class/block/") + QFileInfo(QString::fromLocal8Bit(device)).fileName();
    if (QFileInfo::exists(block + QStringLiteral("/partition"))) {
        // The entry is a link whose target lies inside the disk's own folder, as in .../sdb/sdb1,
        // so ".." from there reaches the disk's flag.
        return FlagIsSet(QFileInfo(block).canonicalFilePath() + QStringLiteral("/../removable"));
    }
    return FlagIsSet(block + QStringLiteral("/removable"));
}

}  // namespace

bool IsRemovableDrive(const QString& path)
{
    const QString folder = QDir::cleanPath(ExistingFolder(path));
    return NamedRemovable(folder) || DeviceRemovable(folder);
}
