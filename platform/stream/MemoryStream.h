#pragma once

// TMemoryStream: a stream held in memory.

#include "platform/stream/Stream.h"

#include <QByteArray>
#include <QString>

#include <cstring>

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(const QByteArray& data) : FData(data) {}

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override { return FData.size(); }
    void SetSize(qint64 newSize) override;

    // ReadBuffer without the virtual call, for the value reader's hot path.
    void ReadExact(void* buffer, qint64 count)
    {
        if (count < 0 || count > FData.size() - FPosition) {
            RaiseReadError();
        }
        std::memcpy(buffer, FData.constData() + FPosition, static_cast<size_t>(count));
        FPosition += count;
    }

    void Clear();
    const char* Memory() const { return FData.constData(); }
    const QByteArray& Bytes() const { return FData; }

    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream);
    // EFOpenError / EFCreateError when the file cannot be used.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName);

private:
    [[noreturn]] static void RaiseReadError();

    QByteArray FData;
    qint64 FPosition = 0;
};
