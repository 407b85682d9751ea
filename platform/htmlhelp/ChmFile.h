#pragma once

// A compiled help file opened read-only through chmlib. Objects are named by
// paths from the file's root; a path is found with or without its leading
// "/", with "\" or "/" separators and without regard to case.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct chmFile;

// The bytes of one object and the length the file gives for it (a damaged
// file may deliver fewer).
struct TChmObject {
    QByteArray Data;
    qint64 Size = 0;
};

class TChmFile {
public:
    // Null when the file is missing or no compiled help file.
    static std::unique_ptr<TChmFile> Open(const QString& fileName);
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
    struct TEntry {
        QByteArray Path;  // as stored, UTF-8
        quint64 Length = 0;
    };
    struct TCloser {
        void operator()(chmFile* file) const;
    };

    TChmFile(const QString& fileName, chmFile* handle);
    static int Collect(chmFile* handle, struct chmUnitInfo* info, void* context);

    QString FFileName;
    std::unique_ptr<chmFile, TCloser> FHandle;
    QHash<QString, TEntry> FEntries;  // by lower-case normal path
    QStringList FPaths;
};
