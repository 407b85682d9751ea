/*
 * Turns picture names and JPEG bytes into a bitmap. LoadPictureBelow has FileBelow resolve the
 * name inside the folder before it opens the file, and both loaders report an Exception as false.
 */
#include "media/ZflPictures.h"

#include "platform/rtl/Exceptions.h"
#include "platform/shell/ShellFolders.h"
#include "platform/stream/MemoryStream.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/JPEGImage.h"
#include "platform/vcl/Picture.h"

#include <QDir>
#include <QFileInfo>

QString FileBelow(const QString& folder, const QString& relativeName)
{
    const QString name = ToLocalPath(relativeName);
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QChar(':'))) {
        return QString();
    }
    // Canonical paths have links and ".." resolved and are empty for files that do not exist.
    const QString base = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(QDir(folder).filePath(name)).canonicalFilePath();
    // The added "/" matters: without it a folder "Bilder" would also accept files in "Bilder2".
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
        TPicture picture;
        picture.LoadFromFile(file);
        // Loading can end without a graphic, which must not be dereferenced below.
        if (picture.Graphic() == nullptr) {
            return false;
        }
        bitmap.Assign(*picture.Graphic());
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool LoadJpegData(const QByteArray& data, TBitmap& bitmap)
{
    try {
        TJPEGImage jpeg;
        TMemoryStream stream(data);
        jpeg.LoadFromStream(stream);
        bitmap.Assign(jpeg);
        return true;
    } catch (const Exception&) {
        return false;
    }
}
