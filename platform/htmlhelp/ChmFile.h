#pragma once

// A compiled help file opened read-only through libmspack's reader, which
// checks the file's headers, directory and compression data against the
// file. Objects are named by paths from the file's root; a path is found with
// or without its leading "/", with "\" or "/" separators and without regard
// to case.

#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A file that claims to be a compiled help file but cannot be read as one.
ZKX_DECLARE_EXCEPTION(EChmError, EInOutError);

struct mschmd_file;

// The bytes of one object and the length the file gives for it (a damaged
// file may deliver fewer).
struct TChmObject {
    QByteArray Data;
    qint64 Size = 0;
};

class TChmFile {
public:
    // Null when the file is missing; EChmError when it is no readable
    // compiled help file.
    static std::unique_ptr<TChmFile> Open(const QString& fileName);
    // The same for a help file's bytes; the name is for messages.
    static std::unique_ptr<TChmFile> FromBytes(const QByteArray& bytes, const QString& fileName);
    ~TChmFile();
    TChmFile(const TChmFile&) = delete;
    TChmFile& operator=(const TChmFile&) = delete;

    const QString& FileName() const { return FFileName; }

    // Path in the stored form: "/" separators and one leading "/".
    static QString NormalPath(const QString& path);

    bool Contains(const QString& path) const;
    // The path as the file stores it; empty when there is no such object.
    QString StoredPath(const QString& path) const;
    // The stored paths of all files (special files included), in file order.
    QStringList Paths() const { return FPaths; }

    std::optional<TChmObject> ReadObject(const QString& path) const;
    // The object's bytes; empty when it is missing.
    QByteArray Read(const QString& path) const;

private:
    class TReader;

    TChmFile(const QString& fileName, std::unique_ptr<TReader> reader);
    void Collect(mschmd_file* first);

    QString FFileName;
    std::unique_ptr<TReader> FReader;
    QHash<QString, mschmd_file*> FEntries;  // by lower-case normal path; owned by the reader
    QStringList FPaths;
};
