/*
 * Follows a record's blob pointer to the blob's bytes. Open maps the file and hands the mapping to
 * the object; Read asks Locate for the position and size, then Bytes for the content. Locate takes
 * the block heads through Bytes as well, so plain and enciphered files share one path. Whatever
 * does not fit ends in Corrupt, which does not return.
 */
#include "platform/bde/BlobFile.h"

#include "platform/bde/BdeErrors.h"
#include "platform/bde/ParadoxCrypt.h"
#include "platform/rtl/Format.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int SingleHeadSize = 9;
constexpr int SubHeadSize = 12;
constexpr int SubEntrySize = 5;
constexpr int SubEntryCount = 64;
// 12 + 64 * 5 = 332, the first byte behind the entry table. Data starts are multiples of 16, so
// the lowest start that Locate accepts is 336.
constexpr int SubDataStart = SubHeadSize + SubEntryCount * SubEntrySize;

std::uint32_t Long(const char* p)
{
    // Unsigned bytes keep values from 0x80 up from being sign-extended into the higher bytes.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 |
           std::uint32_t(u[3]) << 24;
}

std::uint16_t Word(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint16_t(u[0] | u[1] << 8);
}

}  // namespace

TBlobPointer TBlobPointer::FromField(const char* field, int fieldSize)
{
    // In a 20-byte column the pointer takes bytes 10 to 19. An offset value of 0x00003005 means
    // block 0x3000, entry 5: blocks begin at multiples of 4096, which leaves the low byte free for
    // the index.
    const char* p = field + fieldSize - 10;
    TBlobPointer result;
    const std::uint32_t offset = Long(p);
    result.BlockOffset = offset & 0xFFFFFF00u;
    result.Index = std::uint8_t(offset & 0xFF);
    result.Size = Long(p + 4);
    result.ModNr = Word(p + 8);
    return result;
}

TBlobFile::TBlobFile(const QByteArray& data, std::uint32_t key, const QString& name)
    : FData(data), FKey(key), FName(name)
{
}

TBlobFile::~TBlobFile() = default;

std::unique_ptr<TBlobFile> TBlobFile::Open(const QString& fileName, std::uint32_t key)
{
    auto file = std::make_unique<QFile>(fileName);
    const QString name = QFileInfo(fileName).fileName();
    if (!file->open(QIODevice::ReadOnly)) {
        throw EDBEngineError(BdeError::BlobFileMissing,
                             Format("Die Blob-Datei \"%s\" kann nicht geöffnet werden.", {name}));
    }
    QByteArray data;
    // An empty file is not mapped; its data stays empty, and any later read of a block head raises
    // BlobCorrupt.
    if (file->size() > 0) {
        const uchar* mapped = file->map(0, file->size());
        if (mapped == nullptr) {
            throw EDBEngineError(BdeError::BlobFileMissing,
                                 Format("Die Blob-Datei \"%s\" kann nicht gelesen werden.", {name}));
        }
        // fromRawData copies nothing, so the bytes are valid only while the QFile lives. That is
        // why the file is moved into the result below.
        data = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file->size());
    }
    auto result = std::make_unique<TBlobFile>(data, key, name);
    result->FFile = std::move(file);
    return result;
}

void TBlobFile::Corrupt() const
{
    throw EDBEngineError(BdeError::BlobCorrupt, Format("Die Blob-Datei \"%s\" ist beschädigt.", {FName}));
}

void TBlobFile::Require(qint64 pos, qint64 size) const
{
    // Comparing with the space left after pos, instead of adding pos and size, cannot overflow.
    if (pos < 0 || size < 0 || pos > FData.size() || size > FData.size() - pos) {
        Corrupt();
    }
}

QByteArray TBlobFile::Bytes(qint64 pos, qint64 size) const
{
    Require(pos, size);
    if (FKey == 0) {
        return QByteArray(FData.constData() + pos, size);
    }
    // Whole chunks around the range; a last partial chunk of the file stays as it is.
    const qint64 chunk = qint64(ParadoxCryptChunk);
    // For pos 4105 and size 300 the range read is 4096 to 4608, two chunks, and the result is cut
    // out from byte 9.
    const qint64 first = pos / chunk * chunk;
    const qint64 end = std::min<qint64>((pos + size + chunk - 1) / chunk * chunk, FData.size());
    QByteArray buffer(FData.constData() + first, end - first);
    const qint64 whole = buffer.size() / chunk * chunk;
    DecryptMbChunks(reinterpret_cast<unsigned char*>(buffer.data()), std::size_t(whole), FKey);
    return buffer.mid(pos - first, size);
}

TBlobFile::TExtent TBlobFile::Locate(const TBlobPointer& pointer) const
{
    const qint64 block = pointer.BlockOffset;
    // Block 0 is the file's header, so no blob can lie there.
    if (block == 0 || block % BlockSize != 0) {
        Corrupt();
    }
    const QByteArray head = Bytes(block, 3);
    const int type = static_cast<unsigned char>(head[0]);
    const qint64 blockEnd = block + qint64(Word(head.constData() + 1)) * BlockSize;
    if (type == 2) {
        if (pointer.Index != 0xFF) {
            Corrupt();
        }
        const QByteArray single = Bytes(block, SingleHeadSize);
        const qint64 size = Long(single.constData() + 3);
        // The size must agree with the record's, and head plus data must stay inside the blocks
        // claimed: one block holds at most 4096 - 9 = 4087 bytes.
        if (size != pointer.Size || block + SingleHeadSize + size > blockEnd) {
            Corrupt();
        }
        // The block count comes from the file itself and may reach past its end, so the range is
        // checked against the real size too.
        Require(block + SingleHeadSize, size);
        return {block + SingleHeadSize, size};
    }
    if (type == 3) {
        if (pointer.Index >= SubEntryCount) {
            Corrupt();
        }
        const QByteArray entry = Bytes(block + SubHeadSize + pointer.Index * SubEntrySize, SubEntrySize);
        const auto* e = reinterpret_cast<const unsigned char*>(entry.constData());
        const qint64 start = qint64(e[0]) * 16;
        // Entry bytes 21, 3 and remainder 5 give start 336 and size (3 - 1) * 16 + 5 = 37. A
        // length of 0 units marks no blob and is refused below.
        const qint64 size = e[1] == 0 ? 0 : (qint64(e[1]) - 1) * 16 + e[4];
        if (e[1] == 0 || size != pointer.Size || start < SubDataStart || start + size > BlockSize) {
            Corrupt();
        }
        Require(block + start, size);
        return {block + start, size};
    }
    Corrupt();
}

QByteArray TBlobFile::Read(const TBlobPointer& pointer) const
{
    const TExtent extent = Locate(pointer);
    return Bytes(extent.Pos, extent.Size);
}
