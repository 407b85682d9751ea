#include "media/ZflPictures.h"

#include "platform/rtl/Exceptions.h"
#include "platform/shell/SpecialFolders.h"
#include "platform/vcl/Bitmap.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

QString FileBelow(const QString& folder, const QString& relativeName)
{
    const QString name = ToLocalPath(relativeName);
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QChar(':'))) {
        return QString();
    }
    const QString base = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(QDir(folder).filePath(name)).canonicalFilePath();
    if (base.isEmpty() || file.isEmpty() || !file.startsWith(base + QChar('/'))) {
        return QString();
    }
    return file;
}

bool LoadPictureBelow(const QString& folder, const QString& relativeName, TBitmap& bitmap)
{
    const QString file = FileBelow(folder, relativeName);
    if (file.isEmpty()) {
        return false;
    }
    try {
        if (file.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) {
            TBitmap loaded;
            loaded.LoadFromFile(file);
            bitmap.Assign(loaded);
            return true;
        }
        QImage image;
        if (!image.load(file)) {
            return false;
        }
        bitmap.FromQImage(image);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool LoadJpegData(const QByteArray& data, TBitmap& bitmap)
{
    QImage image;
    if (!image.loadFromData(data, "JPEG")) {
        return false;
    }
    bitmap.FromQImage(image);
    return true;
}
