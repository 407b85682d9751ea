#pragma once

// TReader: reads tagged values (and raw bytes) from the stream's position. It
// reads nothing ahead, so the stream stands right after the last value read.
// A wrong tag raises EReadError "Ungültiger Eigenschaftswert"; the end of the
// stream, or a length beyond it, raises EReadError "Stream-Lesefehler".

#include "platform/stream/MemoryStream.h"
#include "platform/stream/Stream.h"
#include "platform/stream/ValueStream.h"

#include <QString>

class TReader {
public:
    explicit TReader(TStream& stream);

    TValueType ReadValue();
    // The next tag, without consuming it.
    TValueType NextValue();

    // Tags 2, 3 and 4.
    qint32 ReadInteger();
    // Tag 5, or an integer tag converted.
    long double ReadFloat();
    // Tags 6, 12, 18 and 20.
    QString ReadString();
    // Tag 9 is true; any other tag is false.
    bool ReadBoolean();
    // Raw bytes without a tag.
    void Read(void* buffer, qint64 count) { ReadBytes(buffer, count); }

    TStream& Stream() { return FStream; }

    // What the records read from this stream branch on: the version of the
    // layout being read (0 until its header has been read) and whether the
    // stream is an undo snapshot.
    int LayoutVersion() const { return FLayoutVersion; }
    void SetLayoutVersion(int version) { FLayoutVersion = version; }
    bool UndoSnapshot() const { return FUndoSnapshot; }
    void SetUndoSnapshot(bool undoSnapshot) { FUndoSnapshot = undoSnapshot; }

private:
    void ReadBytes(void* buffer, qint64 count);
    qint32 ReadIntegerOf(TValueType type);
    quint32 ReadLength(qint64 unitSize);

    TStream& FStream;
    TMemoryStream* FMemory;  // set when FStream is one: reads skip the virtual calls
    int FLayoutVersion = 0;
    bool FUndoSnapshot = false;
};
