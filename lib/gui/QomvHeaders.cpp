/*
 * Converts header records to and from their little-endian byte form, and loads and saves the
 * header list of an archive. The archive starts with a five-byte prefix, a 32-bit record count and
 * the layout flag, and the first record follows it directly. Loading follows NextHeaderPos from
 * record to record and checks each one before moving on. Saving rewrites the prefix and, in the
 * headers-first layout, all records behind it.
 */
#include "lib/gui/QomvHeaders.h"

#include "lib/gui/QomvErrors.h"
#include "platform/rtl/CodePage.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr int PrefixSize = 5;

// Field offsets inside a record.
enum : int {
    oNumber = 0,
    oFileDate = 4,
    oLastVolume = 12,
    oLastDataPos = 16,
    oNameLength = 20,
    // The name field runs up to oNextHeaderPos, 124 - 21 = 103 bytes, with its length in the byte
    // before it.
    oName = 21,
    oNextHeaderPos = 124,
    oOriginalSize = 128,
    oDataStart = 132,
    oCompressedSize = 136,
    oFirstVolume = 140,
    oReserved = 144,
};

void putInt32(char* at, qint32 value)
{
    qToLittleEndian(value, at);
}

qint32 getInt32(const char* at)
{
    return qFromLittleEndian<qint32>(at);
}

QByteArray prefixBytes(qint32 count, quint8 flag)
{
    QByteArray bytes(PrefixSize, '\0');
    putInt32(bytes.data(), count);
    bytes[4] = static_cast<char>(flag);
    return bytes;
}

// The checks of one record read at Position (counted from the archive's start)
// of an archive of ArchiveSize bytes.
bool recordIsSound(const TFileHeaderRecord& r, quint8 flag, qint64 position, qint64 archiveSize)
{
    if (r.NameLength > TFileHeaderRecord::MaxNameLength || r.OriginalSize < 0 || r.CompressedSize < 0 ||
        r.DataStart < 0) {
        return false;
    }
    // Added in 64 bits because two valid 32-bit values can exceed the range: 2,000,000,000 +
    // 1,000,000,000 would overflow a qint32.
    const qint64 dataEnd = qint64(r.DataStart) + r.CompressedSize;
    // LastDataPos is the position of a last byte, not the end behind it, so it may be one less
    // than DataStart when there is no data. With DataStart 300, 299 is the lowest value accepted.
    // In a volume set, positions are compared with the archive size only where they refer to
    // volume 1.
    if (flag == lfInterleaved) {
        return r.FirstVolume == 0 && r.LastVolume == 0 &&
               r.DataStart >= position + TFileHeaderRecord::RecordSize && dataEnd <= archiveSize &&
               r.LastDataPos >= qint64(r.DataStart) - 1 && r.LastDataPos < archiveSize;
    }
    // A volume set: only the first volume is at hand here.
    return r.FirstVolume >= 1 && r.LastVolume >= r.FirstVolume && r.LastDataPos >= -1 &&
           (r.FirstVolume > 1 || r.DataStart <= archiveSize) &&
           (r.LastVolume > 1 || r.LastDataPos < archiveSize);
}

}  // namespace

QByteArray TFileHeaderRecord::ToBytes() const
{
    QByteArray bytes(RecordSize, '\0');
    char* b = bytes.data();
    putInt32(b + oNumber, Number);
    // The double travels as its 64-bit pattern, so the date comes back from FromBytes bit for bit.
    qToLittleEndian(std::bit_cast<quint64>(FileDate), b + oFileDate);
    putInt32(b + oLastVolume, LastVolume);
    putInt32(b + oLastDataPos, LastDataPos);
    b[oNameLength] = static_cast<char>(NameLength);
    std::memcpy(b + oName, NameBytes.data(), NameBytes.size());
    putInt32(b + oNextHeaderPos, NextHeaderPos);
    putInt32(b + oOriginalSize, OriginalSize);
    putInt32(b + oDataStart, DataStart);
    putInt32(b + oCompressedSize, CompressedSize);
    putInt32(b + oFirstVolume, FirstVolume);
    // Reserved bytes are carried through unchanged, so loading and saving a record does not lose
    // them.
    std::memcpy(b + oReserved, Reserved.data(), Reserved.size());
    return bytes;
}

TFileHeaderRecord TFileHeaderRecord::FromBytes(const char* b)
{
    TFileHeaderRecord r;
    r.Number = getInt32(b + oNumber);
    r.FileDate = std::bit_cast<double>(qFromLittleEndian<quint64>(b + oFileDate));
    r.LastVolume = getInt32(b + oLastVolume);
    r.LastDataPos = getInt32(b + oLastDataPos);
    r.NameLength = static_cast<quint8>(b[oNameLength]);
    std::memcpy(r.NameBytes.data(), b + oName, r.NameBytes.size());
    r.NextHeaderPos = getInt32(b + oNextHeaderPos);
    r.OriginalSize = getInt32(b + oOriginalSize);
    r.DataStart = getInt32(b + oDataStart);
    r.CompressedSize = getInt32(b + oCompressedSize);
    r.FirstVolume = getInt32(b + oFirstVolume);
    std::memcpy(r.Reserved.data(), b + oReserved, r.Reserved.size());
    return r;
}

QString TFileHeaderRecord::StoredName() const
{
    // FromBytes takes the length byte as it is, up to 255, so it is limited here to keep the read
    // inside NameBytes.
    return AnsiToUnicode(NameBytes.data(), qMin<qsizetype>(NameLength, MaxNameLength));
}

void TFileHeaderRecord::SetStoredName(const QByteArray& ansi)
{
    // Clearing first keeps the tail of a longer earlier name out of the record, since ToBytes
    // writes the whole field. A name of 110 bytes is cut to 103 without an error.
    NameBytes.fill('\0');
    NameLength = static_cast<quint8>(qMin<qsizetype>(ansi.size(), MaxNameLength));
    std::memcpy(NameBytes.data(), ansi.constData(), NameLength);
}

void WriteHeaderRecord(TStream& stream, const TFileHeaderRecord& record)
{
    const QByteArray bytes = record.ToBytes();
    if (stream.Write(bytes.constData(), bytes.size()) != bytes.size()) {
        throw EYCFHCannotWriteHeaders();
    }
}

// Positions in the records count from the start of the archive; the offset is added only when
// seeking, so with offset 1000 the first record is read at 1005. If an exception leaves this
// method, Items may hold the records read up to then.
void TFileHeaders::LoadFromStream(TStream& stream, qint64 offset)
{
    Clear();
    const qint64 archiveSize = stream.Size() - offset;
    char prefix[PrefixSize];
    stream.SetPosition(offset);
    if (offset < 0 || stream.Read(prefix, PrefixSize) != PrefixSize) {
        throw EYCFHCannotReadHeaderCount();
    }
    const qint32 count = getInt32(prefix);
    const auto flag = static_cast<quint8>(prefix[4]);
    // Even without any file data the records need this much room, so an absurd count is refused
    // before memory is reserved for it.
    if (count < 0 || flag > lfHeadersFirst ||
        PrefixSize + qint64(count) * TFileHeaderRecord::RecordSize > archiveSize) {
        throw EYCFHCannotReadHeaders();
    }
    LayoutFlag = flag;
    Items.reserve(static_cast<size_t>(count));
    qint64 position = PrefixSize;
    char bytes[TFileHeaderRecord::RecordSize];
    for (qint32 i = 0; i < count; ++i) {
        stream.SetPosition(offset + position);
        if (stream.Read(bytes, sizeof bytes) != qint64(sizeof bytes)) {
            throw EYCFHCannotReadHeaders();
        }
        TFileHeader header{true, TFileHeaderRecord::FromBytes(bytes)};
        if (!recordIsSound(header.Record, flag, position, archiveSize)) {
            throw EYCFHCannotReadHeaders();
        }
        if (header.Record.StoredName().trimmed().isEmpty()) {
            throw EYCFHInvalidNewFileHeader();
        }
        const qint64 next = header.Record.NextHeaderPos;
        Items.push_back(header);
        // The next record must start at or behind the end of this one, so positions always rise
        // and a damaged chain cannot loop. The last record's NextHeaderPos is not checked, as
        // nothing is read there.
        if (i + 1 < count && next < position + TFileHeaderRecord::RecordSize) {
            throw EYCFHCannotReadHeaders();
        }
        position = next;
    }
}

void TFileHeaders::SaveToStream(TStream& stream)
{
    stream.SetPosition(0);
    const QByteArray prefix = prefixBytes(Count(), LayoutFlag);
    if (stream.Write(prefix.constData(), prefix.size()) != prefix.size()) {
        throw EYCFHCannotWriteHeaders();
    }
    // In the interleaved layout the records lie between the files' data, so only the prefix is
    // rewritten here.
    if (LayoutFlag != lfHeadersFirst) {
        return;
    }
    for (TFileHeader& header : Items) {
        // Each record points to its own end, where the next one is written; the list in memory is
        // updated along with the stream.
        header.Record.NextHeaderPos = static_cast<qint32>(stream.Position() + TFileHeaderRecord::RecordSize);
        WriteHeaderRecord(stream, header.Record);
    }
}
