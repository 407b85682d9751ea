/*
 * Reads the streams of a compound file's root storage from a copy of its bytes. The constructor
 * runs ReadHeader, ReadFat, ReadDirectory and ReadMiniStream in that order, as each step needs
 * what the earlier ones stored: the sector size, then the allocation table, then the root entry.
 * Stream later finds an entry by name and follows its sector chain, through the mini stream for
 * small data and through the main table for the rest. Sizes, sector numbers and chains are checked
 * before use, and a violation ends in Fail, which throws EOleError.
 */
#include "platform/ole/CompoundFile.h"

#include "platform/ole/OleErrors.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr int HeaderSize = 512;
constexpr int DirEntrySize = 128;
constexpr int MiniSectorSize = 64;
constexpr int HeaderDifatCount = 109;
// Sector numbers above this are markers such as EndOfChain, not places in the file.
constexpr quint32 MaxRegSect = 0xFFFFFFFA;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 NoStream = 0xFFFFFFFF;
constexpr quint8 TypeStream = 2;
constexpr quint8 TypeRoot = 5;

[[noreturn]] void Fail(const char* reason)
{
    throw EOleError(QStringLiteral("Ungültige Verbunddatei: ") + QString::fromLatin1(reason));
}

// The first three fields are little-endian numbers, the last eight bytes are taken in the order
// they are stored.
QUuid UuidAt(const char* p)
{
    return QUuid(qFromLittleEndian<quint32>(p), qFromLittleEndian<quint16>(p + 4),
                 qFromLittleEndian<quint16>(p + 6), uchar(p[8]), uchar(p[9]), uchar(p[10]), uchar(p[11]),
                 uchar(p[12]), uchar(p[13]), uchar(p[14]), uchar(p[15]));
}

}  // namespace

bool TCompoundFile::HasSignature(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArrayView(Signature, 8));
}

TCompoundFile::TCompoundFile(const QByteArray& bytes) : FBytes(bytes)
{
    if (FBytes.size() < HeaderSize || !HasSignature(FBytes)) {
        Fail("keine Signatur");
    }
    ReadHeader();
    // A last sector cut short reads as zeros.
    const qsizetype tail = (FBytes.size() - HeaderSize) % FSectorSize;
    if (tail != 0) {
        FBytes.append(QByteArray(FSectorSize - tail, '\0'));
    }
    ReadFat();
    ReadDirectory();
    ReadMiniStream();
}

quint32 TCompoundFile::DWord(qint64 offset) const
{
    // The offset is 64 bits wide, so sums built from 32-bit sector numbers do not wrap before this
    // check. The last four bytes of the file may still be read.
    if (offset < 0 || offset + 4 > FBytes.size()) {
        Fail("zu kurz");
    }
    return qFromLittleEndian<quint32>(FBytes.constData() + offset);
}

void TCompoundFile::ReadHeader()
{
    // The direct reads below rely on the constructor having checked for at least 512 bytes.
    const char* h = FBytes.constData();
    if (qFromLittleEndian<quint16>(h + 28) != 0xFFFE) {
        Fail("Byte-Reihenfolge");
    }
    const quint16 shift = qFromLittleEndian<quint16>(h + 30);
    // Accepts 9 and 12, that is sectors of 512 and 4096 bytes. Checking before the shift also
    // keeps the sector size from being zero, since it is used as a divisor later.
    if (shift != 9 && shift != 12) {
        Fail("Sektorgröße");
    }
    // A shift of 6 means 64 bytes, the MiniSectorSize assumed in MiniChainBytes.
    if (qFromLittleEndian<quint16>(h + 32) != 6) {
        Fail("Mini-Sektorgröße");
    }
    FSectorSize = 1 << shift;
    FFirstDirSector = DWord(48);
    FMiniCutoff = DWord(56);
    FFirstMiniFatSector = DWord(60);
    FMiniFatSectors = DWord(64);
}

void TCompoundFile::ReadFat()
{
    const qint64 sectors = (FBytes.size() - HeaderSize) / FSectorSize;
    const quint32 fatSectors = DWord(44);
    // The table cannot have more sectors than the file. Checking this first also limits how much
    // memory a false count can claim.
    if (fatSectors > sectors) {
        Fail("Zuordnungstabelle");
    }
    std::vector<quint32> fatSectorList;
    // The header holds the first 109 table sector numbers, from byte 76 up to its end at 512.
    for (int i = 0; i < HeaderDifatCount && fatSectorList.size() < fatSectors; ++i) {
        fatSectorList.push_back(DWord(76 + 4 * i));
    }
    quint32 difat = DWord(68);
    // The last slot of a DIFAT sector holds the number of the next one, so 512 bytes give 127
    // table sectors. A table of 300 sectors takes 109 from the header, 127 from the first DIFAT
    // sector and 64 from the second.
    const int perDifat = FSectorSize / 4 - 1;
    for (qint64 steps = 0; fatSectorList.size() < fatSectors; ++steps) {
        if (difat > MaxRegSect || difat >= sectors || steps > sectors) {
            Fail("Zuordnungstabelle");
        }
        const qint64 base = HeaderSize + qint64{difat} * FSectorSize;
        for (int i = 0; i < perDifat && fatSectorList.size() < fatSectors; ++i) {
            fatSectorList.push_back(DWord(base + 4 * i));
        }
        difat = DWord(base + 4 * perDifat);
    }
    const int perSector = FSectorSize / 4;
    FFat.reserve(fatSectorList.size() * perSector);
    // The sectors are joined in list order, so FFat[n] is the successor of sector n. Reading them
    // in another order would mix up the chains.
    for (const quint32 sector : fatSectorList) {
        if (sector >= sectors) {
            Fail("Zuordnungstabelle");
        }
        const qint64 base = HeaderSize + qint64{sector} * FSectorSize;
        for (int i = 0; i < perSector; ++i) {
            FFat.push_back(DWord(base + 4 * i));
        }
    }
}

// Starts at the given sector and takes each successor from the table until EndOfChain; a start of
// EndOfChain gives an empty chain. With a table of 1, 2, EndOfChain, a start of 0 gives 0, 1, 2.
std::vector<quint32> TCompoundFile::Chain(const std::vector<quint32>& table, quint32 start) const
{
    std::vector<quint32> chain;
    std::vector<bool> seen(table.size(), false);
    for (quint32 sector = start; sector != EndOfChain; sector = table[sector]) {
        // Markers for free or table sectors are larger than the table and fail here as well. A
        // sector met twice means a loop, which would otherwise never end.
        if (sector >= table.size() || seen[sector]) {
            Fail("Sektorkette");
        }
        seen[sector] = true;
        chain.push_back(sector);
    }
    return chain;
}

QByteArray TCompoundFile::SectorData(const std::vector<quint32>& chain) const
{
    QByteArray data;
    data.reserve(qsizetype(chain.size()) * FSectorSize);
    for (const quint32 sector : chain) {
        const qint64 base = HeaderSize + qint64{sector} * FSectorSize;
        // Chain checks numbers against the table only, and the table may describe more sectors
        // than the file has.
        if (base + FSectorSize > FBytes.size()) {
            Fail("Sektor außerhalb der Datei");
        }
        data.append(FBytes.constData() + base, FSectorSize);
    }
    return data;
}

QByteArray TCompoundFile::ChainBytes(quint32 start, quint64 size) const
{
    // Checked before any sector is collected. A chain longer than the size is cut, a shorter one
    // fails: 700 bytes in two sectors of 512 are 1024 bytes cut to 700.
    if (size > quint64(FBytes.size())) {
        Fail("Stream-Größe");
    }
    QByteArray data = SectorData(Chain(FFat, start));
    if (quint64(data.size()) < size) {
        Fail("Stream-Größe");
    }
    data.truncate(qsizetype(size));
    return data;
}

QByteArray TCompoundFile::MiniChainBytes(quint32 start, quint64 size) const
{
    if (size > quint64(FMiniStream.size())) {
        Fail("Stream-Größe");
    }
    QByteArray data;
    for (const quint32 sector : Chain(FMiniFat, start)) {
        // Mini sectors are counted from the start of the mini stream, not of the file, so number 5
        // begins at byte 320.
        const qint64 base = qint64{sector} * MiniSectorSize;
        if (base + MiniSectorSize > FMiniStream.size()) {
            Fail("Mini-Sektor außerhalb");
        }
        data.append(FMiniStream.constData() + base, MiniSectorSize);
    }
    if (quint64(data.size()) < size) {
        Fail("Stream-Größe");
    }
    data.truncate(qsizetype(size));
    return data;
}

void TCompoundFile::ReadDirectory()
{
    const QByteArray dir = SectorData(Chain(FFat, FFirstDirSector));
    for (qsizetype offset = 0; offset + DirEntrySize <= dir.size(); offset += DirEntrySize) {
        const char* e = dir.constData() + offset;
        TEntry entry;
        // The stored length counts bytes including the terminating zero and is held to the 64
        // bytes of the name field. "Root Entry" has 22, which gives 22 / 2 - 1 = 10 characters; a
        // length of 0 gives an empty name.
        const int nameBytes = qMin<int>(qFromLittleEndian<quint16>(e + 64), 64);
        const int chars = qMax(0, nameBytes / 2 - 1);
        for (int i = 0; i < chars; ++i) {
            entry.Name.append(QChar(qFromLittleEndian<quint16>(e + 2 * i)));
        }
        entry.Type = quint8(e[66]);
        entry.Left = qFromLittleEndian<quint32>(e + 68);
        entry.Right = qFromLittleEndian<quint32>(e + 72);
        entry.Child = qFromLittleEndian<quint32>(e + 76);
        entry.Clsid = UuidAt(e + 80);
        entry.Start = qFromLittleEndian<quint32>(e + 116);
        entry.Size =
            FSectorSize == 512 ? qFromLittleEndian<quint32>(e + 120) : qFromLittleEndian<quint64>(e + 120);
        // Unused entries are kept too, because Left, Right and Child are indices into this list.
        FEntries.push_back(entry);
    }
    // The other methods use the first entry without asking whether it exists.
    if (FEntries.empty() || FEntries.front().Type != TypeRoot) {
        Fail("kein Wurzelverzeichnis");
    }
    FRootClsid = FEntries.front().Clsid;
}

void TCompoundFile::ReadMiniStream()
{
    const TEntry& root = FEntries.front();
    // The root entry's start and size describe the mini stream, which itself lies in ordinary
    // sectors. If there is none, both mini members stay empty, and a small stream that claims any
    // bytes fails in MiniChainBytes.
    if (root.Size == 0 || root.Start == EndOfChain) {
        return;
    }
    FMiniStream = ChainBytes(root.Start, root.Size);
    if (FMiniFatSectors > 0) {
        const QByteArray table = SectorData(Chain(FFat, FFirstMiniFatSector));
        FMiniFat.reserve(table.size() / 4);
        for (qsizetype i = 0; i + 4 <= table.size(); i += 4) {
            FMiniFat.push_back(qFromLittleEndian<quint32>(table.constData() + i));
        }
    }
}

// Walks the sibling tree below the root with a list of its own instead of recursion, so a very
// deep tree does not use up the call stack. Indices out of range or already seen are passed over
// without an error, which also ends loops. Child is not followed below the root, so streams inside
// other storages are left out.
std::vector<int> TCompoundFile::RootStreams() const
{
    std::vector<int> found;
    std::vector<bool> seen(FEntries.size(), false);
    std::vector<quint32> pending{FEntries.front().Child};
    while (!pending.empty()) {
        const quint32 index = pending.back();
        pending.pop_back();
        if (index == NoStream || index >= FEntries.size() || seen[index]) {
            continue;
        }
        seen[index] = true;
        const TEntry& entry = FEntries[index];
        if (entry.Type == TypeStream) {
            found.push_back(int(index));
        }
        pending.push_back(entry.Right);
        pending.push_back(entry.Left);
    }
    // The walk finds entries in tree order; sorting the indices gives directory order.
    std::sort(found.begin(), found.end());
    return found;
}

QStringList TCompoundFile::StreamNames() const
{
    QStringList names;
    for (const int index : RootStreams()) {
        names.append(FEntries[index].Name);
    }
    return names;
}

std::optional<QByteArray> TCompoundFile::Stream(const QString& name) const
{
    for (const int index : RootStreams()) {
        const TEntry& entry = FEntries[index];
        if (entry.Name.compare(name, Qt::CaseInsensitive) == 0) {
            // The cutoff itself belongs to the ordinary sectors: with 4096, a stream of 4095 bytes
            // is read from the mini stream and one of 4096 from the main table.
            return entry.Size < FMiniCutoff ? MiniChainBytes(entry.Start, entry.Size)
                                            : ChainBytes(entry.Start, entry.Size);
        }
    }
    return std::nullopt;
}
