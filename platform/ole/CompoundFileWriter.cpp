/*
 * Builds a complete compound file with 512-byte sectors in one buffer. WriteCompoundFile first
 * counts the sectors of each part, then fixes their places in the order allocation table, DIFAT,
 * directory, mini table, mini stream and large streams. After that it copies the data while
 * linking the chains, and writes the directory, the tables and the header from the results. Since
 * the buffer is sized from the counts, a change to one part has to be made both where it is
 * counted and where it is written.
 */
#include "platform/ole/CompoundFileWriter.h"

#include "platform/ole/OleErrors.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr int SectorSize = 512;
constexpr int MiniSectorSize = 64;
constexpr int MiniCutoff = 4096;
constexpr int EntrySize = 128;
constexpr int PerSector = SectorSize / 4;
constexpr int HeaderDifatCount = 109;
constexpr quint32 FreeSect = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSect = 0xFFFFFFFD;
constexpr quint32 DifSect = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;

// Rounds up: 65 bytes need two mini sectors of 64, and 0 bytes need none.
qint64 SectorsFor(qint64 bytes, int size)
{
    return (bytes + size - 1) / size;
}

// Overwrites bytes in place and does not grow the array, so the offset has to lie inside the size
// set beforehand.
void Put32(QByteArray& bytes, qint64 offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
}

void Put16(QByteArray& bytes, qint64 offset, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + offset);
}

void PutUuid(QByteArray& bytes, qint64 offset, const QUuid& id)
{
    Put32(bytes, offset, id.data1);
    Put16(bytes, offset + 4, id.data2);
    Put16(bytes, offset + 6, id.data3);
    for (int i = 0; i < 8; ++i) {
        bytes[offset + 8 + i] = char(id.data4[i]);
    }
}

// The directory's order: shorter names first, then by upper case.
bool NameLess(const QString& a, const QString& b)
{
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    return a.toUpper() < b.toUpper();
}

// A chain of Count sectors from First in the allocation table.
void Link(std::vector<quint32>& table, quint32 first, qint64 count)
{
    for (qint64 i = 0; i < count; ++i) {
        table[first + i] = i + 1 < count ? quint32(first + i + 1) : EndOfChain;
    }
}

struct TTreeLinks {
    quint32 Left = NoStream;
    quint32 Right = NoStream;
};

// A balanced tree over the sorted entries Lo..Hi (directory indices Base + i);
// answers the subtree's root.
quint32 BuildTree(std::vector<TTreeLinks>& links, int lo, int hi, quint32 base)
{
    if (lo > hi) {
        return NoStream;
    }
    const int mid = (lo + hi) / 2;
    links[mid].Left = BuildTree(links, lo, mid - 1, base);
    links[mid].Right = BuildTree(links, mid + 1, hi, base);
    return base + quint32(mid);
}

}  // namespace

QByteArray WriteCompoundFile(const QUuid& rootClsid, const std::vector<TCompoundStream>& input)
{
    std::vector<TCompoundStream> streams = input;
    // Has to come before BuildTree, which takes the entries as sorted. From here on the index i
    // means the same stream in streams, starts and links.
    std::sort(streams.begin(), streams.end(),
              [](const TCompoundStream& a, const TCompoundStream& b) { return NameLess(a.Name, b.Name); });
    for (const TCompoundStream& stream : streams) {
        // The name field holds 64 bytes, which is 31 characters and the terminating zero.
        if (stream.Name.isEmpty() || stream.Name.size() > 31) {
            throw EOleError(QStringLiteral("Ungültiger Stream-Name: ") + stream.Name);
        }
    }
    const qint64 count = qint64(streams.size());

    // Sizes of the parts, in sectors.
    qint64 miniSectors = 0;
    qint64 bigSectors = 0;
    for (const TCompoundStream& stream : streams) {
        // A stream of 100 bytes takes 2 mini sectors, one of 5000 bytes takes 10 full ones. The
        // same comparison decides below where the data is copied, and the two must agree.
        if (stream.Data.size() < MiniCutoff) {
            miniSectors += SectorsFor(stream.Data.size(), MiniSectorSize);
        } else {
            bigSectors += SectorsFor(stream.Data.size(), SectorSize);
        }
    }
    // One entry more than there are streams, for the root.
    const qint64 dirSectors = SectorsFor((count + 1) * EntrySize, SectorSize);
    const qint64 miniFatSectors = SectorsFor(miniSectors * 4, SectorSize);
    const qint64 miniStreamSectors = SectorsFor(miniSectors * MiniSectorSize, SectorSize);
    const qint64 dataSectors = dirSectors + miniFatSectors + miniStreamSectors + bigSectors;
    qint64 fatSectors = 1;
    qint64 difatSectors = 0;
    // The allocation table also has to cover its own sectors and the DIFAT sectors, so its size
    // depends on itself. The counts are recomputed until they no longer change: 127 data sectors
    // fit with one table sector, while 128 make 129 in all, so a second is added, and 130 still
    // fit in two.
    for (;;) {
        const qint64 fat = SectorsFor(dataSectors + fatSectors + difatSectors, PerSector);
        const qint64 difat = fat > HeaderDifatCount ? SectorsFor(fat - HeaderDifatCount, PerSector - 1) : 0;
        if (fat == fatSectors && difat == difatSectors) {
            break;
        }
        fatSectors = fat;
        difatSectors = difat;
    }

    // Where each part starts.
    const quint32 firstDifat = quint32(fatSectors);
    const quint32 firstDir = quint32(fatSectors + difatSectors);
    const quint32 firstMiniFat = quint32(firstDir + dirSectors);
    const quint32 firstMiniStream = quint32(firstMiniFat + miniFatSectors);
    quint32 nextBig = quint32(firstMiniStream + miniStreamSectors);
    // The table is filled up to whole sectors; entries past the last sector in use stay FreeSect.
    const qint64 total = fatSectors * PerSector;

    std::vector<quint32> fat(total, FreeSect);
    for (qint64 i = 0; i < fatSectors; ++i) {
        fat[i] = FatSect;
    }
    for (qint64 i = 0; i < difatSectors; ++i) {
        fat[firstDifat + i] = DifSect;
    }
    Link(fat, firstDir, dirSectors);
    Link(fat, firstMiniFat, miniFatSectors);
    Link(fat, firstMiniStream, miniStreamSectors);

    // One sector more for the header. The zero fill supplies the padding after each stream, the
    // ends of names and the header fields that are not set below.
    QByteArray file(qsizetype((1 + fatSectors + dataSectors + difatSectors) * SectorSize), '\0');
    // Sector 0 comes after the header, at byte 512.
    const auto sectorOffset = [](qint64 sector) { return (sector + 1) * SectorSize; };

    // Streams, the mini stream and its allocation table.
    std::vector<quint32> miniFat(miniFatSectors * PerSector, FreeSect);
    // An empty stream takes no sectors and keeps EndOfChain as its start.
    std::vector<quint32> starts(streams.size(), EndOfChain);
    quint32 nextMini = 0;
    for (size_t i = 0; i < streams.size(); ++i) {
        const QByteArray& data = streams[i].Data;
        if (data.isEmpty()) {
            continue;
        }
        if (data.size() < MiniCutoff) {
            const qint64 n = SectorsFor(data.size(), MiniSectorSize);
            starts[i] = nextMini;
            Link(miniFat, nextMini, n);
            // The sectors of the mini stream lie one after another in the file, so a mini sector's
            // place is a plain offset: number 9 begins 576 bytes in.
            const qint64 offset = sectorOffset(firstMiniStream) + qint64{nextMini} * MiniSectorSize;
            std::copy(data.begin(), data.end(), file.begin() + offset);
            nextMini += quint32(n);
        } else {
            const qint64 n = SectorsFor(data.size(), SectorSize);
            starts[i] = nextBig;
            Link(fat, nextBig, n);
            std::copy(data.begin(), data.end(), file.begin() + sectorOffset(nextBig));
            nextBig += quint32(n);
        }
    }
    for (size_t i = 0; i < miniFat.size(); ++i) {
        Put32(file, sectorOffset(firstMiniFat) + 4 * qint64(i), miniFat[i]);
    }

    // The directory: the root, then the streams in sorted order.
    std::vector<TTreeLinks> links(streams.size());
    // The base is 1 because entry 0 is the root. Without streams the range is 0 to -1, and the
    // root gets NoStream as its child.
    const quint32 treeRoot = BuildTree(links, 0, int(count) - 1, 1);
    const auto putEntry = [&](qint64 index, const QString& name, quint8 type, const TTreeLinks& l,
                              quint32 child, quint32 start, quint32 size) {
        const qint64 e = sectorOffset(firstDir) + index * EntrySize;
        for (int c = 0; c < name.size(); ++c) {
            Put16(file, e + 2 * c, name[c].unicode());
        }
        // The length is in bytes and counts the terminating zero, so "Root Entry" gives 22.
        Put16(file, e + 64, quint16((name.size() + 1) * 2));
        file[e + 66] = char(type);
        file[e + 67] = 1;  // black
        Put32(file, e + 68, l.Left);
        Put32(file, e + 72, l.Right);
        Put32(file, e + 76, child);
        Put32(file, e + 116, start);
        Put32(file, e + 120, size);
    };
    // The root entry carries the start and size of the mini stream. The size covers whole mini
    // sectors, so three of them give 192 even if the last is partly filled.
    putEntry(0, QStringLiteral("Root Entry"), 5, {}, treeRoot, miniSectors > 0 ? firstMiniStream : EndOfChain,
             quint32(miniSectors * MiniSectorSize));
    PutUuid(file, sectorOffset(firstDir) + 80, rootClsid);
    for (qint64 i = 0; i < count; ++i) {
        putEntry(i + 1, streams[i].Name, 2, links[i], NoStream, starts[i], quint32(streams[i].Data.size()));
    }
    // A directory sector has room for four entries. With two streams and the root, entry 3 is left
    // over; its links must be NoStream, since a zero would point at the root.
    for (qint64 i = count + 1; i < dirSectors * (SectorSize / EntrySize); ++i) {
        const qint64 e = sectorOffset(firstDir) + i * EntrySize;
        Put32(file, e + 68, NoStream);
        Put32(file, e + 72, NoStream);
        Put32(file, e + 76, NoStream);
    }

    // The allocation table and, past 109 of its sectors, the DIFAT sectors.
    for (qint64 i = 0; i < total; ++i) {
        Put32(file, sectorOffset(0) + 4 * i, fat[i]);
    }
    for (qint64 i = 0; i < HeaderDifatCount; ++i) {
        // The table begins at sector 0 without gaps, so its i-th sector has the number i.
        Put32(file, 76 + 4 * i, i < fatSectors ? quint32(i) : FreeSect);
    }
    for (qint64 d = 0; d < difatSectors; ++d) {
        const qint64 base = sectorOffset(firstDifat + d);
        for (qint64 i = 0; i < PerSector - 1; ++i) {
            // The header covers table sectors 0 to 108, the first DIFAT sector 109 to 235, and the
            // second goes on at 236.
            const qint64 fatIndex = HeaderDifatCount + d * (PerSector - 1) + i;
            Put32(file, base + 4 * i, fatIndex < fatSectors ? quint32(fatIndex) : FreeSect);
        }
        // The last slot links to the next DIFAT sector or ends the chain.
        Put32(file, base + 4 * (PerSector - 1),
              d + 1 < difatSectors ? quint32(firstDifat + d + 1) : EndOfChain);
    }

    // The header.
    file.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    Put16(file, 24, 0x003E);
    Put16(file, 26, 3);
    // The byte order mark, the sector shift 9 and the mini sector shift 6 are the values
    // TCompoundFile::ReadHeader checks for.
    Put16(file, 28, 0xFFFE);
    Put16(file, 30, 9);
    Put16(file, 32, 6);
    Put32(file, 44, quint32(fatSectors));
    Put32(file, 48, firstDir);
    Put32(file, 56, MiniCutoff);
    // A part without sectors has no start; its computed position would be that of the part after
    // it.
    Put32(file, 60, miniFatSectors > 0 ? firstMiniFat : EndOfChain);
    Put32(file, 64, quint32(miniFatSectors));
    Put32(file, 68, difatSectors > 0 ? firstDifat : EndOfChain);
    Put32(file, 72, quint32(difatSectors));
    return file;
}
