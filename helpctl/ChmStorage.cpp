#include "helpctl/ChmStorage.h"

#include "platform/htmlhelp/ChmFile.h"
#include "platform/htmlhelp/HelpText.h"
#include "platform/stream/MemoryStream.h"
#include "platform/vcl/Bitmap.h"

#include <QImage>
#include <QPainter>

namespace {

// Stream paths of the storage are at most 255 characters long.
QString streamPath(const QString& path)
{
    return path.left(255);
}

}  // namespace

TChmStorage::TChmStorage(const QString& fileName)
{
    try {
        FFile = TChmFile::Open(fileName.left(255));
    } catch (const EChmError& error) {
        qWarning("%s", error.what());  // a damaged help file reads as a missing one
    }
}

TChmStorage::~TChmStorage() = default;

QString TChmStorage::ReadText(const QString& path) const
{
    return FFile ? DecodeHelpText(FFile->Read(streamPath(path))) : QString();
}

bool TChmStorage::ReadStream(const QString& path, std::unique_ptr<TMemoryStream>& stream) const
{
    stream.reset();
    const auto object = FFile ? FFile->ReadObject(streamPath(path)) : std::nullopt;
    if (!object || object->Data.size() != object->Size) {
        return false;
    }
    stream = std::make_unique<TMemoryStream>(object->Data);
    return true;
}

bool TChmStorage::LoadPicture(const QString& path, TBitmap& bitmap) const
{
    std::unique_ptr<TMemoryStream> stream;
    if (!ReadStream(path, stream)) {
        return false;
    }
    const QImage picture = QImage::fromData(stream->Bytes());
    // Drawn on a new 24-bit bitmap: what is transparent stays black.
    QImage target(picture.size(), QImage::Format_RGB32);
    if (!target.isNull()) {
        target.fill(Qt::black);
        QPainter(&target).drawImage(0, 0, picture);
    }
    bitmap.FromQImage(target);
    return true;
}
