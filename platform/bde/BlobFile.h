#pragma once

// TBlobFile: our reader of a Paradox blob file (.MB), which holds the memo,
// binary and graphic values that do not fit into their record. The file is a
// row of 4 KB blocks: block 0 is the header; a type-2 block holds one blob
// (9-byte head: type, block count, size, modification number), a type-3 block
// up to 64 small blobs behind a table of 5-byte entries (offset and length in
// 16-byte units, modification number, length remainder). A record points to
// its blob with the last 10 bytes of the column: block offset plus entry index
// (0xFF for a type-2 block), size and modification number; smaller blobs lie
// wholly in the bytes before that pointer. Blob files of encrypted tables are
// enciphered in 256-byte chunks with the table's key.
//
// Every offset and size is checked against the file: a pointer that does not
// fit raises EDBEngineError (BdeError::BlobCorrupt), never reads outside.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class QFile;

// The pointer part of a blob column.
struct TBlobPointer {
    std::uint32_t BlockOffset = 0;  // file offset of the block, a multiple of 4096
    std::uint8_t Index = 0;         // entry in a type-3 block; 0xFF for a type-2 block
    std::uint32_t Size = 0;         // the blob's length in bytes
    std::uint16_t ModNr = 0;

    // Reads the pointer from the last 10 bytes of a column of FieldSize bytes.
    static TBlobPointer FromField(const char* field, int fieldSize);
};

class TBlobFile {
public:
    static constexpr int BlockSize = 4096;

    // Data: the file as stored (enciphered when Key is not 0). Name is used in messages.
    TBlobFile(const QByteArray& data, std::uint32_t key, const QString& name);
    ~TBlobFile();
    TBlobFile(const TBlobFile&) = delete;
    TBlobFile& operator=(const TBlobFile&) = delete;

    // Maps the file read-only; raises EDBEngineError BlobCorrupt when it cannot be read.
    static std::unique_ptr<TBlobFile> Open(const QString& fileName, std::uint32_t key);

    // The blob's bytes.
    QByteArray Read(const TBlobPointer& pointer) const;
    // Checks that the pointer fits the file without reading the blob.
    void Check(const TBlobPointer& pointer) const { Locate(pointer); }

private:
    struct TExtent {
        qint64 Pos;
        qint64 Size;
    };
    TExtent Locate(const TBlobPointer& pointer) const;
    // Raises when the range is not wholly inside the file.
    void Require(qint64 pos, qint64 size) const;
    // Deciphered bytes of the file; raises when the range is outside it.
    QByteArray Bytes(qint64 pos, qint64 size) const;
    [[noreturn]] void Corrupt() const;

    std::unique_ptr<QFile> FFile;  // kept open while the mapping is used
    QByteArray FData;
    std::uint32_t FKey;
    QString FName;
};
