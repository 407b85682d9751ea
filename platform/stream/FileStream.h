#pragma once

// TFileStream: a stream on a file, opened in one of the runtime's modes.

#include "platform/stream/Stream.h"

#include <QFile>
#include <QString>

// Open modes; a share mode may be or-ed in. Share modes are accepted for the
// callers' sake; locking between programs is the table layer's own business.
enum : quint16 {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareCompat = 0x0000,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFF00,  // create or empty the file, then read and write
};

class TFileStream : public TStream {
public:
    // EFCreateError "Datei %s kann nicht erstellt werden" or
    // EFOpenError "Datei %s kann nicht geöffnet werden".
    TFileStream(const QString& fileName, quint16 mode);

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override { return FFile.size(); }
    void SetSize(qint64 newSize) override;

    // Writes out what is still buffered; EWriteError when the disk refuses it.
    void Flush();

    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
    QFile FFile;
};
