#pragma once

// TCompoundFile: read access to a compound file (the structured storage an
// embedded object is kept in): a header, a sector allocation table, a
// directory of storages and streams, small streams in the mini stream. Only
// the streams of the root storage are offered; the bytes are checked as they
// are read, so damaged input gives EOleError, never a read outside the bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <vector>

class TCompoundFile {
public:
    // EOleError "Ungültige Verbunddatei: <reason>" when the bytes are no
    // compound file.
    explicit TCompoundFile(const QByteArray& bytes);

    // The class of the root storage.
    QUuid RootClsid() const { return FRootClsid; }
    // The names of the root storage's streams, in directory order.
    QStringList StreamNames() const;
    // The stream's bytes; none when the root has no stream of that name.
    // EOleError when its sectors are damaged.
    std::optional<QByteArray> Stream(const QString& name) const;

    static bool HasSignature(const QByteArray& bytes);

private:
    struct TEntry {
        QString Name;
        quint8 Type = 0;  // 1 storage, 2 stream, 5 root
        quint32 Left = 0;
        quint32 Right = 0;
        quint32 Child = 0;
        QUuid Clsid;
        quint32 Start = 0;
        quint64 Size = 0;
    };

    void ReadHeader();
    void ReadFat();
    void ReadDirectory();
    void ReadMiniStream();
    // The sector numbers of a chain in Table, checked against it.
    std::vector<quint32> Chain(const std::vector<quint32>& table, quint32 start) const;
    QByteArray SectorData(const std::vector<quint32>& chain) const;
    QByteArray ChainBytes(quint32 start, quint64 size) const;
    QByteArray MiniChainBytes(quint32 start, quint64 size) const;
    quint32 DWord(qint64 offset) const;
    // The entries of the root storage's child tree.
    std::vector<int> RootStreams() const;

    QByteArray FBytes;
    int FSectorSize = 512;
    quint32 FMiniCutoff = 4096;
    quint32 FFirstDirSector = 0;
    quint32 FFirstMiniFatSector = 0;
    quint32 FMiniFatSectors = 0;
    std::vector<quint32> FFat;
    std::vector<quint32> FMiniFat;
    std::vector<TEntry> FEntries;
    QByteArray FMiniStream;
    QUuid FRootClsid;
};
