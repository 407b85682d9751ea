/*
 * Implements a stream on top of QFile. The constructor opens the file or throws, so a finished
 * object starts with an open file. Read and Write report a failure as zero bytes moved, which the
 * base class's ReadBuffer and WriteBuffer turn into an exception; SetSize and Flush throw
 * themselves.
 */
#include "platform/stream/FileStream.h"

#include "platform/rtl/Format.h"
#include "platform/stream/StreamErrors.h"

#include <QDir>

TFileStream::TFileStream(const QString& fileName, quint16 mode) : FFileName(fileName), FFile(fileName)
{
    // Must be tested before the mask below: 0xFF00 & 0x0003 is 0 and would pass for fmOpenRead.
    if (mode == fmCreate) {
        if (!FFile.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
            throw EFCreateError(Format(QString::fromUtf8(StreamMessages::FCreateError),
                                       {QDir::toNativeSeparators(fileName)}));
        }
        return;
    }
    QIODevice::OpenMode openMode = QIODevice::ReadOnly;
    // Only the two low bits select the access; fmOpenRead | fmShareDenyWrite (0x0020) gives 0,
    // reading.
    switch (mode & 0x0003) {
        case fmOpenWrite:
            openMode = QIODevice::WriteOnly;
            break;
        case fmOpenReadWrite:
            openMode = QIODevice::ReadWrite;
            break;
        default:
            break;
    }
    // Opening for writing must not create the file.
    if (!FFile.exists() || !FFile.open(openMode | QIODevice::ExistingOnly)) {
        throw EFOpenError(
            Format(QString::fromUtf8(StreamMessages::FOpenError), {QDir::toNativeSeparators(fileName)}));
    }
}

qint64 TFileStream::Read(void* buffer, qint64 count)
{
    if (count <= 0) {
        return 0;
    }
    const qint64 n = FFile.read(static_cast<char*>(buffer), count);
    return n < 0 ? 0 : n;
}

qint64 TFileStream::Write(const void* buffer, qint64 count)
{
    if (count <= 0) {
        return 0;
    }
    const qint64 n = FFile.write(static_cast<const char*>(buffer), count);
    return n < 0 ? 0 : n;
}

qint64 TFileStream::Seek(qint64 offset, TSeekOrigin origin)
{
    qint64 target = offset;
    if (origin == soCurrent) {
        target += FFile.pos();
    } else if (origin == soEnd) {
        target += FFile.size();
    }
    // A target before the start leaves the position unchanged. No seek is made when the position
    // stays, so Position(), which asks for Seek(0, soCurrent), merely reports it.
    if (target >= 0 && target != FFile.pos()) {
        FFile.seek(target);
    }
    return FFile.pos();
}

void TFileStream::SetSize(qint64 newSize)
{
    if (!FFile.resize(newSize)) {
        throw EWriteError(QString::fromUtf8(StreamMessages::WriteError));
    }
}

void TFileStream::Flush()
{
    if (!FFile.flush()) {
        throw EWriteError(QString::fromUtf8(StreamMessages::WriteError));
    }
}
