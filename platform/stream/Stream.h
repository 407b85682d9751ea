#pragma once

// TStream: a byte stream with a position, the base of memory and file streams.

#include <QtGlobal>

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream() = default;

    // Read and Write move up to Count bytes and return how many moved.
    virtual qint64 Read(void* buffer, qint64 count) = 0;
    virtual qint64 Write(const void* buffer, qint64 count) = 0;
    // Returns the new position.
    virtual qint64 Seek(qint64 offset, TSeekOrigin origin) = 0;
    virtual qint64 Size();
    virtual void SetSize(qint64 newSize) = 0;

    qint64 Position() { return Seek(0, soCurrent); }
    void SetPosition(qint64 position) { Seek(position, soBeginning); }
    // Bytes from the position to the end.
    qint64 Remaining() { return Size() - Position(); }

    // All Count bytes or EReadError "Stream-Lesefehler".
    void ReadBuffer(void* buffer, qint64 count);
    // All Count bytes or EWriteError "Stream-Schreibfehler".
    void WriteBuffer(const void* buffer, qint64 count);
    // Copies Count bytes from Source's position; Count 0 copies all of Source
    // from its start. Returns the bytes copied.
    qint64 CopyFrom(TStream& source, qint64 count);
};
