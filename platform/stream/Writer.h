#pragma once

// TWriter: writes tagged values (and raw bytes) at the stream's position.

#include "platform/stream/Stream.h"
#include "platform/stream/ValueStream.h"

#include <QString>

class TWriter {
public:
    explicit TWriter(TStream& stream) : FStream(stream) {}

    void WriteInteger(qint32 value);
    void WriteFloat(long double value);
    // ASCII texts as tag 6 (up to 255 characters) or 12, others as UTF-8 with tag 20.
    void WriteString(const QString& value);
    void WriteBoolean(bool value);
    void WriteValue(TValueType type);
    // Raw bytes without a tag.
    void Write(const void* buffer, qint64 count) { FStream.WriteBuffer(buffer, count); }

    TStream& Stream() { return FStream; }

    // Whether the stream is an undo snapshot, which records may write in a
    // form of their own.
    bool UndoSnapshot() const { return FUndoSnapshot; }
    void SetUndoSnapshot(bool undoSnapshot) { FUndoSnapshot = undoSnapshot; }

private:
    TStream& FStream;
    bool FUndoSnapshot = false;
};
