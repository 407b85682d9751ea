#pragma once

// TParadoxFile: one Paradox data file (.DB) read into memory, with its blob
// file. The header and the column list are read with pxlib; the data blocks
// are walked once along their chain and deciphered when the table is
// encrypted (reading needs no password). Damaged files raise EDBEngineError.

#include "platform/bde/BlobFile.h"
#include "platform/bde/FieldValue.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The file Name in Folder, found without regard to case; empty when there is none.
QString FindFileNoCase(const QString& folder, const QString& name);

class TParadoxFile {
public:
    // FileName: the existing .DB file.
    static std::unique_ptr<TParadoxFile> Open(const QString& fileName);

    const QString& FileName() const { return FFileName; }
    const std::vector<TFieldDef>& Fields() const { return FFields; }
    int KeyFieldCount() const { return FKeyFieldCount; }
    int CodePage() const { return FCodePage; }
    std::uint32_t EncryptionKey() const { return FKey; }

    int RecordCount() const { return FRecordCount; }
    const char* Record(int index) const { return FRecords.constData() + qsizetype(index) * FRecordSize; }

    // Text of a text or memo column in Unicode.
    QString Text(int record, int field) const;
    // Bytes of a blob column (a graphic without its 8-byte picture head); empty when none.
    QByteArray Blob(int record, int field) const;

private:
    TParadoxFile() = default;
    void ReadHeader(const QByteArray& data);
    void ReadBlocks(const QByteArray& data, int blockSize, int firstBlock, int fileBlocks);
    void OpenBlobFile();
    [[noreturn]] void Corrupt(const QString& detail) const;

    QString FFileName;
    std::vector<TFieldDef> FFields;
    int FKeyFieldCount = 0;
    int FCodePage = 0;
    std::uint32_t FKey = 0;
    int FRecordSize = 0;
    int FRecordCount = 0;
    QByteArray FRecords;
    std::unique_ptr<TBlobFile> FBlobFile;
};
