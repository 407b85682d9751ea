#pragma once

// TChmStorage: read access to the compiled help file the help viewer shows.
// Streams are named by paths from the file's root ("/html/Options.txt",
// "images/Knopf.png"), found without regard to case.

#include <QString>

#include <memory>

class TBitmap;
class TChmFile;
class TMemoryStream;

class TChmStorage {
public:
    // Opens the file read-only; a file that cannot be opened gives a storage
    // that reads nothing.
    explicit TChmStorage(const QString& fileName);
    ~TChmStorage();
    TChmStorage(const TChmStorage&) = delete;
    TChmStorage& operator=(const TChmStorage&) = delete;

    bool IsOpen() const { return FFile != nullptr; }

    // The stream's text as far as it could be read; empty when it cannot be opened.
    QString ReadText(const QString& path) const;
    // Stream gets a new memory stream with the stream's bytes; on any
    // failure, a stream shorter than its size included, it is null and the
    // result false.
    bool ReadStream(const QString& path, std::unique_ptr<TMemoryStream>& stream) const;
    // The picture of the stream drawn into Bitmap at 24 bits per pixel with
    // the picture's size; whether the stream was read.
    bool LoadPicture(const QString& path, TBitmap& bitmap) const;

private:
    std::unique_ptr<TChmFile> FFile;
};
