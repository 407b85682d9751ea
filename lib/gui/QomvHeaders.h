#pragma once

// The header list of an archive: the 5-byte prefix (record count and layout
// flag) and the 168-byte header records, one per stored file.
//
// Interleaved layout (flag 0): the first record stands at 5, each record is
// followed by its file's compressed data and the next record starts at its
// NextHeaderPos. Headers-first layout (flag 1, a volume set): all records
// stand back to back from 5, the data follow in record order, continuing
// from one volume file into the next. All integers are little-endian.

#include "platform/rtl/DateTime.h"
#include "platform/stream/Stream.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <bit>
#include <vector>

enum : quint8 { lfInterleaved = 0, lfHeadersFirst = 1 };

struct TFileHeaderRecord {
    static constexpr int RecordSize = 168;
    static constexpr int MaxNameLength = 103;

    qint32 Number = 0;                            // 1-based within the batch that added the file
    TDateTime FileDate = 0;                       // last-write time of the source, local time
    qint32 LastVolume = 0;                        // 0 in an interleaved archive
    qint32 LastDataPos = 0;                       // last data byte, inclusive, within LastVolume
    quint8 NameLength = 0;                        // 0 to 103
    std::array<char, MaxNameLength> NameBytes{};  // ANSI; zero after the name
    qint32 NextHeaderPos = 0;
    qint32 OriginalSize = 0;
    qint32 DataStart = 0;  // first data byte, within FirstVolume
    qint32 CompressedSize = 0;
    qint32 FirstVolume = 0;           // 0 in an interleaved archive
    std::array<char, 24> Reserved{};  // carried along unchanged

    QByteArray ToBytes() const;
    // Bytes holds RecordSize bytes.
    static TFileHeaderRecord FromBytes(const char* bytes);

    QString StoredName() const;
    // Ansi holds at most MaxNameLength bytes.
    void SetStoredName(const QByteArray& ansi);
};

struct TFileHeader {
    // The record came from an existing archive: its data are there already.
    bool ReadFromArchive = false;
    TFileHeaderRecord Record;
};

class TFileHeaders {
public:
    std::vector<TFileHeader> Items;
    quint8 LayoutFlag = lfInterleaved;

    void Clear() { Items.clear(); }
    int Count() const { return static_cast<int>(Items.size()); }

    // Reads the list of the archive starting at Offset in Stream; every
    // position of a record counts from Offset. Every field is checked before
    // it is used, so a damaged archive is never read beyond its end:
    // EYCFHCannotReadHeaderCount for a short prefix, EYCFHCannotReadHeaders
    // for short or damaged records (a count the file cannot hold, a name
    // length over 103, a chain of records that does not go forward, data
    // outside the file), EYCFHInvalidNewFileHeader for a blank name.
    void LoadFromStream(TStream& stream, qint64 offset);
    // Writes the prefix at position 0 and, for the headers-first layout,
    // every record behind it, each given NextHeaderPos = its position + 168.
    // EYCFHCannotWriteHeaders when the stream takes fewer bytes.
    void SaveToStream(TStream& stream);
};

// Writes one record at the stream's position; EYCFHCannotWriteHeaders when
// the stream takes fewer bytes.
void WriteHeaderRecord(TStream& stream, const TFileHeaderRecord& record);
