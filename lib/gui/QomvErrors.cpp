/*
 * Gives each exception of the archive component its fixed message and hands it up to the base
 * class constructor. Exceptions that concern one file append its name to the text and mostly also
 * keep it in FFileName, so that a handler can use the name without cutting it out of the message.
 */
#include "lib/gui/QomvErrors.h"

EYCCannotCreateTemp::EYCCannotCreateTemp()
    : EYC(QStringLiteral("Cannot open a temporary file into which to compress a file"))
{
}

EYCCouldNotOpenFile::EYCCouldNotOpenFile(const QString& fileName)
    : EYCCouldNotOpenFile(QStringLiteral("Could not open the following file: ") + fileName, fileName)
{
}

// Takes the finished message apart from the name, so that a derived class can word the error
// differently while FileName() still returns the bare name.
EYCCouldNotOpenFile::EYCCouldNotOpenFile(const QString& message, const QString& fileName)
    : EYC(message), FFileName(fileName)
{
}

// The name goes in twice, at the end of the text and on its own for FileName(). A handler for
// EYCCouldNotOpenFile catches this type too, so a handler for this one has to stand before it.
EYCCouldNotOpenCompressedFile::EYCCouldNotOpenCompressedFile(const QString& fileName)
    : EYCCouldNotOpenFile(QStringLiteral("Could not open the compressed file. The following value is the "
                                         "current value of the CompressedFile property: ") +
                              fileName,
                          fileName)
{
}

EYCCouldNotCreateFile::EYCCouldNotCreateFile(const QString& fileName)
    : EYC(QStringLiteral("Could not create the file ") + fileName), FFileName(fileName)
{
}

EYCDiskFull::EYCDiskFull() : EYC(QStringLiteral("Disk is full")) {}

EYCStop::EYCStop() : EYC(QStringLiteral("Operation aborted by user")) {}

EYCNewDiskEventNotAssigned::EYCNewDiskEventNotAssigned()
    : EYC(QStringLiteral(
          "There was no event handler for the OnNewDisk event, therefore no new disk could be inserted"))
{
}

EYCNotEnoughSpace::EYCNotEnoughSpace()
    : EYC(QStringLiteral("There is too little space on this disk to operate"))
{
}

EYCWrongDecompressedSize::EYCWrongDecompressedSize(const QString& fileName)
    : EYC(QStringLiteral("The decompressed file's size does not match with the actual size the file.  "
                         "The file is ") +
          fileName),
      FFileName(fileName)
{
}

EYCFHInvalidNewFileHeader::EYCFHInvalidNewFileHeader()
    : EYCFH(QStringLiteral("Tried to add an invalid file header"))
{
}

// Uses the message constructor inherited from EYCFH, which replaces the general text of
// EYCFHInvalidNewFileHeader; a handler for that class still catches this error.
EYCFHNameTooLong::EYCFHNameTooLong(const QString& fileName)
    : EYCFHInvalidNewFileHeader(QStringLiteral("The file name does not fit into the archive header: ") +
                                fileName),
      FFileName(fileName)
{
}

EYCFHFileTooLarge::EYCFHFileTooLarge(const QString& fileName)
    : EYCFHInvalidNewFileHeader(QStringLiteral("The file is too large for the archive (2 GB or more): ") +
                                fileName),
      FFileName(fileName)
{
}

EYCFHCannotReadHeaders::EYCFHCannotReadHeaders()
    : EYCFH(QStringLiteral("Could not read the file headers for the compressed file. The Archive file could "
                           "possible be corrupt."))
{
}

EYCFHCannotWriteHeaders::EYCFHCannotWriteHeaders()
    : EYCFH(QStringLiteral("Could not write the file headers for the compressed file"))
{
}

EYCFHCannotReadHeaderCount::EYCFHCannotReadHeaderCount()
    : EYCFH(QStringLiteral("Could not read the file header count for the compressed file"))
{
}
