/*
 * Loads a whole Paradox table into memory. Open reads the file, ReadHeader checks the fixed
 * header, lets pxlib parse the column list and lays out the columns, and ReadBlocks follows the
 * block chain and collects the records. OpenBlobFile then attaches the blob file and checks its
 * pointers. After that Text and Blob work on the collected records and the mapped blob file.
 * Damage is reported through Corrupt, with the detail in the message.
 */
#include "platform/bde/ParadoxFile.h"

#include "platform/bde/BdeErrors.h"
#include "platform/bde/ParadoxCrypt.h"
#include "platform/rtl/Format.h"

extern "C" {
#include <paradox.h>
}

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// The fixed part of the header that is checked against the file before pxlib reads it.
constexpr int FixedHeaderSize = 0x58;
constexpr int BlockHeadSize = 6;

// Little-endian; the caller must have made sure that pos + 1 lies inside the data.
int Word(const QByteArray& data, int pos)
{
    return static_cast<unsigned char>(data[pos]) | static_cast<unsigned char>(data[pos + 1]) << 8;
}

// pxlib reports errors through this handler; the last message is kept for ours.
void CollectError(pxdoc_t*, int, const char* message, void* user)
{
    *static_cast<QString*>(user) = QString::fromLocal8Bit(message);
}

// Runs on each way out of ReadHeader, also when the open fails or a later check raises.
struct TPxDeleter {
    void operator()(pxdoc_t* doc) const
    {
        PX_close(doc);
        PX_delete(doc);
    }
};

}  // namespace

QString FindFileNoCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // The exact spelling goes first: it saves listing the folder and decides when several names
    // differ only in case.
    if (QFileInfo(dir.filePath(name)).isFile()) {
        return dir.filePath(name);
    }
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            // Returns the name as spelled on disk, which a case-sensitive file system needs for
            // opening it.
            return dir.filePath(entry);
        }
    }
    return QString();
}

void TParadoxFile::Corrupt(const QString& detail) const
{
    throw EDBEngineError(BdeError::TableHeaderCorrupt, Format("Die Tabelle \"%s\" ist beschädigt (%s).",
                                                              {QFileInfo(FFileName).fileName(), detail}));
}

std::unique_ptr<TParadoxFile> TParadoxFile::Open(const QString& fileName)
{
    std::unique_ptr<TParadoxFile> result(new TParadoxFile);
    result->FFileName = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EDBEngineError(BdeError::NoSuchTable, Format("Die Tabelle \"%s\" kann nicht geöffnet werden.",
                                                           {QFileInfo(fileName).fileName()}));
    }
    const QByteArray data = file.readAll();
    // The order matters: OpenBlobFile needs the columns, the key and the records that ReadHeader
    // sets.
    result->ReadHeader(data);
    result->OpenBlobFile();
    return result;
}

void TParadoxFile::ReadHeader(const QByteArray& data)
{
    if (data.size() < FixedHeaderSize) {
        Corrupt(QStringLiteral("Kopf unvollständig"));
    }
    const int recordSize = Word(data, 0x00);
    const int headerSize = Word(data, 0x02);
    const int maxTableSize = static_cast<unsigned char>(data[0x05]);
    const int fileBlocks = Word(data, 0x0C);
    const int numFields = Word(data, 0x21);
    const int blockSize = maxTableSize * 1024;
    // The header must have room for two bytes per column behind its fixed part, for 10 columns 88
    // + 20 = 108 bytes, and a block must hold its head and at least one record. This also rules
    // out a zero record size, by which ReadBlocks divides.
    if (recordSize == 0 || numFields == 0 || numFields > 255 || maxTableSize < 1 || maxTableSize > 32 ||
        headerSize < FixedHeaderSize + 2 * numFields || headerSize > data.size() ||
        recordSize + BlockHeadSize > blockSize) {
        Corrupt(QStringLiteral("Kopf ungültig"));
    }
    // 64-bit arithmetic is needed: 65535 blocks of 32768 bytes plus a large header exceed a 32-bit
    // int.
    if (qint64(headerSize) + qint64(fileBlocks) * blockSize > data.size()) {
        Corrupt(QStringLiteral("Datei verkürzt"));
    }

    static std::once_flag booted;
    // PX_boot runs once per process, even when several threads open their first tables together.
    std::call_once(booted, [] { PX_boot(); });
    // Declared before doc and so destroyed after it, because the handler may still write to it
    // while pxlib closes the document.
    QString pxError;
    std::unique_ptr<pxdoc_t, TPxDeleter> doc(PX_new3(CollectError, nullptr, nullptr, nullptr, &pxError));
    if (!doc || PX_open_file(doc.get(), QFile::encodeName(FFileName).constData()) < 0) {
        Corrupt(pxError.isEmpty() ? QStringLiteral("Kopf ungültig") : pxError);
    }
    const pxhead_t* head = doc->px_head;
    // The loop below indexes pxlib's column array by our count, so both readings of the header
    // must agree.
    if (head->px_recordsize != recordSize || head->px_numfields != numFields) {
        Corrupt(QStringLiteral("Kopf ungültig"));
    }
    FCodePage = head->px_doscodepage;
    FKey = std::uint32_t(head->px_encryption);
    FKeyFieldCount = std::clamp(head->px_primarykeyfields, 0, numFields);
    FRecordSize = recordSize;
    int offset = 0;
    for (int i = 0; i < numFields; ++i) {
        const pxfield_t& f = head->px_fields[i];
        TFieldDef def;
        def.Name = CodePageToUnicode(QByteArray(f.px_fname), FCodePage);
        def.DataType = FieldTypeOfParadox(static_cast<unsigned char>(f.px_ftype));
        def.Size = f.px_flen;
        def.Offset = offset;
        // A blob column needs at least the 10 bytes of its pointer, which FromField reads from the
        // column's end; with exactly 10 it has no room for inline data.
        if (def.Size <= 0 || (IsBlobType(def.DataType) && def.Size < 10)) {
            Corrupt(QStringLiteral("Spalte ungültig"));
        }
        offset += def.Size;
        FFields.push_back(def);
    }
    // Columns lie without gaps: sizes 4, 20 and 8 give offsets 0, 4 and 24 and must add up to a
    // record of 32 bytes. A larger sum would let columns reach into the next record.
    if (offset != recordSize) {
        Corrupt(QStringLiteral("Satzlänge ungültig"));
    }
    // The header is cut off so that block 1 begins at position 0 of the data passed.
    ReadBlocks(data.mid(headerSize), blockSize, head->px_firstblock, fileBlocks);
}

void TParadoxFile::ReadBlocks(const QByteArray& blocks, int blockSize, int firstBlock, int fileBlocks)
{
    QByteArray block;
    int number = fileBlocks > 0 ? firstBlock : 0;
    for (int walked = 0; number != 0; ++walked) {
        // Block numbers count from 1, and 0 ends the chain. The step limit stops a chain that runs
        // in a circle: with three blocks, a fourth step raises.
        if (walked >= fileBlocks || number < 1 || number > fileBlocks) {
            Corrupt(QStringLiteral("Blockkette ungültig"));
        }
        block = blocks.mid(qsizetype(number - 1) * blockSize, blockSize);
        auto* bytes = reinterpret_cast<unsigned char*>(block.data());
        if (FKey != 0) {
            // The block's head is enciphered as well, so this must come before the next number and
            // the data size are read.
            DecryptDbBlock(bytes, std::size_t(blockSize), FKey, std::uint32_t(number));
        }
        const int addDataSize = std::int16_t(bytes[4] | bytes[5] << 8);
        // The value is the offset of the last record, not a byte count: with 100-byte records, 200
        // means three records and 0 means one. A negative value marks an empty block.
        const int count = addDataSize < 0 ? 0 : addDataSize / FRecordSize + 1;
        if (BlockHeadSize + qint64(count) * FRecordSize > blockSize) {
            Corrupt(QStringLiteral("Block ungültig"));
        }
        // Heads and unused block tails are dropped, so the records lie back to back in chain
        // order, which need not be the order in the file.
        FRecords.append(block.constData() + BlockHeadSize, qsizetype(count) * FRecordSize);
        FRecordCount += count;
        number = bytes[0] | bytes[1] << 8;
    }
}

void TParadoxFile::OpenBlobFile()
{
    bool hasBlobs = false;
    for (const TFieldDef& def : FFields) {
        hasBlobs = hasBlobs || IsBlobType(def.DataType);
    }
    if (!hasBlobs) {
        return;
    }
    const QFileInfo info(FFileName);
    // completeBaseName removes just the last suffix: "a.b.db" leads to "a.b.MB".
    const QString name = FindFileNoCase(info.path(), info.completeBaseName() + QStringLiteral(".MB"));
    if (name.isEmpty()) {
        throw EDBEngineError(BdeError::BlobFileMissing,
                             Format("Die Blob-Datei zur Tabelle \"%s\" fehlt.", {info.fileName()}));
    }
    FBlobFile = TBlobFile::Open(name, FKey);
    // Every pointer is checked now, so that reading a value later cannot fail.
    for (int r = 0; r < FRecordCount; ++r) {
        for (const TFieldDef& def : FFields) {
            if (!IsBlobType(def.DataType)) {
                continue;
            }
            const TBlobPointer pointer = TBlobPointer::FromField(Record(r) + def.Offset, def.Size);
            // A 20-byte column holds up to 10 bytes inline; from 11 on the blob lies in the file.
            // Inline values make no use of the block offset, so it is not checked for them.
            if (pointer.Size > std::uint32_t(def.Size - 10)) {
                FBlobFile->Check(pointer);
            }
        }
    }
}

QString TParadoxFile::Text(int record, int field) const
{
    const TFieldDef& def = FFields[std::size_t(field)];
    if (IsBlobType(def.DataType)) {
        QByteArray bytes = Blob(record, field);
        // A memo ends at its first zero byte, the same rule that DecodeTextBytes applies to text
        // columns.
        const qsizetype end = bytes.indexOf('\0');
        if (end >= 0) {
            bytes.truncate(end);
        }
        return CodePageToUnicode(bytes, FCodePage);
    }
    return CodePageToUnicode(DecodeTextBytes(Record(record), def), FCodePage);
}

QByteArray TParadoxFile::Blob(int record, int field) const
{
    const TFieldDef& def = FFields[std::size_t(field)];
    if (!IsBlobType(def.DataType)) {
        // Other kinds give their full width as stored, including trailing zero bytes.
        return QByteArray(Record(record) + def.Offset, def.Size);
    }
    const char* data = Record(record) + def.Offset;
    const TBlobPointer pointer = TBlobPointer::FromField(data, def.Size);
    // The same size limit as in OpenBlobFile, so each pointer followed here was checked there.
    // FBlobFile is set whenever the table has a blob column, since opening fails without it.
    QByteArray bytes = pointer.Size <= std::uint32_t(def.Size - 10) ? QByteArray(data, pointer.Size)
                                                                    : FBlobFile->Read(pointer);
    if (def.DataType == TFieldType::ftGraphic) {
        // A value shorter than the 8-byte picture head becomes empty, as remove stops at the end
        // of the data.
        bytes.remove(0, 8);
    }
    return bytes;
}
