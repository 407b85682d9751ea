#pragma once

// The exception family of the archive component. The messages are the
// component's own, in English; where a file is named it is also kept in the
// exception.

#include "platform/rtl/Exceptions.h"

#include <QString>

ZKX_DECLARE_EXCEPTION(EYC, Exception);

// "Cannot open a temporary file into which to compress a file"
class EYCCannotCreateTemp : public EYC {
public:
    EYCCannotCreateTemp();
};

// "Could not open the following file: " + file name
class EYCCouldNotOpenFile : public EYC {
public:
    explicit EYCCouldNotOpenFile(const QString& fileName);
    const QString& FileName() const { return FFileName; }

protected:
    EYCCouldNotOpenFile(const QString& message, const QString& fileName);

private:
    QString FFileName;
};

// "Could not open the compressed file. The following value is the current
// value of the CompressedFile property: " + file name
class EYCCouldNotOpenCompressedFile : public EYCCouldNotOpenFile {
public:
    explicit EYCCouldNotOpenCompressedFile(const QString& fileName);
};

// "Could not create the file " + file name
class EYCCouldNotCreateFile : public EYC {
public:
    explicit EYCCouldNotCreateFile(const QString& fileName);
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
};

// "Disk is full"
class EYCDiskFull : public EYC {
public:
    EYCDiskFull();
};

// "Operation aborted by user"
class EYCStop : public EYC {
public:
    EYCStop();
};

// "There was no event handler for the OnNewDisk event, therefore no new disk
// could be inserted"
class EYCNewDiskEventNotAssigned : public EYC {
public:
    EYCNewDiskEventNotAssigned();
};

// "There is too little space on this disk to operate"
class EYCNotEnoughSpace : public EYC {
public:
    EYCNotEnoughSpace();
};

// "The decompressed file's size does not match with the actual size the
// file.  The file is " + file name
class EYCWrongDecompressedSize : public EYC {
public:
    explicit EYCWrongDecompressedSize(const QString& fileName);
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
};

// The header list of an archive.
ZKX_DECLARE_EXCEPTION(EYCFH, EYC);

// "Tried to add an invalid file header"
class EYCFHInvalidNewFileHeader : public EYCFH {
public:
    EYCFHInvalidNewFileHeader();

protected:
    using EYCFH::EYCFH;
};

// A file whose name the header record cannot hold (longer than 103 bytes or
// with characters outside the ANSI code page): "The file name does not fit
// into the archive header: " + file name.
class EYCFHNameTooLong : public EYCFHInvalidNewFileHeader {
public:
    explicit EYCFHNameTooLong(const QString& fileName);
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
};

// A file or an archive of 2 GB or more, beyond the header's 32-bit sizes and
// positions: "The file is too large for the archive (2 GB or more): " + file name.
class EYCFHFileTooLarge : public EYCFHInvalidNewFileHeader {
public:
    explicit EYCFHFileTooLarge(const QString& fileName);
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
};

// "Could not read the file headers for the compressed file. The Archive file
// could possible be corrupt."
class EYCFHCannotReadHeaders : public EYCFH {
public:
    EYCFHCannotReadHeaders();
};

// "Could not write the file headers for the compressed file"
class EYCFHCannotWriteHeaders : public EYCFH {
public:
    EYCFHCannotWriteHeaders();
};

// "Could not read the file header count for the compressed file"
class EYCFHCannotReadHeaderCount : public EYCFH {
public:
    EYCFHCannotReadHeaderCount();
};
