/*
 * Runs TQomvCompress on real files in a temporary folder: it compresses sources and checks the
 * archive's bytes, extracts and compares, and feeds in archives that are built by hand and then
 * damaged. The fixture holds one compressor, whose settings and handlers persist between calls
 * within a test; some tests read the result with a second object, so that nothing the writer
 * remembers can help. Full and swapped disks are played with plain folders, through a volumes
 * object that has to be handed over before the run it should affect.
 */
#include "lib/gui/QomvCompress.h"

#include "lib/gui/QomvErrors.h"
#include "lib/gui/ZLibBinding.h"
#include "platform/rtl/DateTime.h"
#include "tests/common/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Offsets of the header record's fields and the prefix, as the format lays them out.
constexpr int kPrefix = 5;
// The record ends with 24 reserved bytes: 144 + 24 = 168. Behind the 5-byte prefix the first
// record's data therefore starts at 5 + 168 = 173, the number that recurs in the expectations
// below.
constexpr int kRecord = 168;
// These count from the start of a record, so a place in the archive needs the record's own
// position added. The name field has 103 bytes, from 21 up to 124, with its length in the byte
// before it; the file date takes 8 bytes, a double stored in little-endian order.
enum : int {
    hNumber = 0,
    hFileDate = 4,
    hLastVolume = 12,
    hLastDataPos = 16,
    hNameLength = 20,
    hName = 21,
    hNextHeaderPos = 124,
    hOriginalSize = 128,
    hDataStart = 132,
    hCompressedSize = 136,
    hFirstVolume = 140,
    hReserved = 144,
};

// There is no bounds check: four bytes must exist at pos. Tests that cannot be sure of this assert
// the archive's size first.
qint32 int32At(const QByteArray& bytes, qint64 pos)
{
    return qFromLittleEndian<qint32>(bytes.constData() + pos);
}

// Overwrites in place and does not grow the array, which must already reach to pos + 4.
void putInt32(QByteArray& bytes, qint64 pos, qint32 value)
{
    qToLittleEndian(value, bytes.data() + pos);
}

// Incompressible bytes, the same for the same seed.
QByteArray noise(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes) {
        // The unsigned arithmetic wraps at 2^32, so a seed gives the same bytes on each run. The
        // top byte is taken because the low bits of such a generator repeat after short periods,
        // which zlib could exploit.
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

QByteArray text(qsizetype size)
{
    QByteArray bytes;
    while (bytes.size() < size) {
        // The running length makes the lines differ, yet they remain similar enough to compress
        // well.
        bytes += "Die Hülle der Kassette Nummer " + QByteArray::number(bytes.size()) + "\r\n";
    }
    // The loop overshoots by part of a line; the cut gives exactly the size asked for, even in the
    // middle of a line.
    return bytes.left(size);
}

// The assertion needs a void function and leaves just this helper when it fails; the calling test
// carries on.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives a marker instead of an empty array. Otherwise the test
    // with empty content would pass even if nothing had been extracted.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

// Returns paths relative to the folder and sorted, so that the order in which the directory is
// read does not matter. A folder that does not exist gives an empty list.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(folder).relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

// One entry of an archive put together byte by byte in the test.
struct TCraftedEntry {
    QByteArray Name;
    QByteArray Content;
};

// An interleaved archive: prefix, then each record followed by its zlib data.
QByteArray craftArchive(const std::vector<TCraftedEntry>& entries)
{
    QByteArray archive(kPrefix, '\0');
    putInt32(archive, 0, static_cast<qint32>(entries.size()));
    int number = 0;
    for (const TCraftedEntry& e : entries) {
        const QByteArray data = ZCompress(e.Content.constData(), e.Content.size(), 9);
        // Positions in the record are absolute. For the first entry pos is 5, so its data start at
        // 173; with 20 compressed bytes the last one is at 192 and the next header at 193. The
        // volume fields stay 0.
        const qint64 pos = archive.size();
        QByteArray record(kRecord, '\0');
        putInt32(record, hNumber, ++number);
        qToLittleEndian(std::bit_cast<quint64>(EncodeDate(2003, 5, 17)), record.data() + hFileDate);
        record[hNameLength] = static_cast<char>(e.Name.size());
        record.replace(hName, e.Name.size(), e.Name);
        // Replacing a name that runs past the record's end would lengthen it; the cut restores 168
        // bytes, so the positions computed from kRecord still hold.
        record.truncate(kRecord);
        putInt32(record, hDataStart, static_cast<qint32>(pos + kRecord));
        putInt32(record, hCompressedSize, static_cast<qint32>(data.size()));
        putInt32(record, hOriginalSize, static_cast<qint32>(e.Content.size()));
        putInt32(record, hLastDataPos, static_cast<qint32>(pos + kRecord + data.size() - 1));
        putInt32(record, hNextHeaderPos, static_cast<qint32>(pos + kRecord + data.size()));
        archive += record + data;
    }
    return archive;
}

// A stream that takes bytes only up to a fixed end, as a disk that is full there.
class TLimitedStream : public TStream {
public:
    TLimitedStream(std::unique_ptr<TStream> inner, qint64 limit) : FInner(std::move(inner)), FLimit(limit) {}
    qint64 Read(void* buffer, qint64 count) override { return FInner->Read(buffer, count); }
    qint64 Write(const void* buffer, qint64 count) override
    {
        // The limit applies to the position, not to the sum of bytes written, so a header near the
        // start can still be rewritten on a full disk. With a limit of 1000 and the position at
        // 900, a write of 300 passes on 100. Past the limit the room is 0, never negative.
        const qint64 room = std::max<qint64>(0, FLimit - FInner->Position());
        return FInner->Write(buffer, std::min(count, room));
    }
    qint64 Seek(qint64 offset, TSeekOrigin origin) override { return FInner->Seek(offset, origin); }
    qint64 Size() override { return FInner->Size(); }
    void SetSize(qint64 newSize) override { FInner->SetSize(newSize); }

private:
    std::unique_ptr<TStream> FInner;
    qint64 FLimit;
};

// Folders as removable disks: each may hold a file of a given size, and of
// the folders named in Disks only the inserted one is there.
class TTestVolumes : public TQomvDiskVolumes {
public:
    // Keyed by the absolute folder path, the form folderOf returns. The value is copied into a
    // stream when it is opened, so a later change affects newly opened streams only.
    QHash<QString, qint64> Capacity;
    QStringList Disks;
    QString Inserted;

    bool Exists(const QString& fileName) override
    {
        return present(fileName) && TQomvDiskVolumes::Exists(fileName);
    }
    std::unique_ptr<TStream> Open(const QString& fileName, bool forWriting) override
    {
        // An absent disk yields a null stream. Presence is checked just here and in the sibling
        // calls, so a stream that is already open goes on working after Inserted changes.
        return present(fileName) ? limited(fileName, TQomvDiskVolumes::Open(fileName, forWriting)) : nullptr;
    }
    std::unique_ptr<TStream> Create(const QString& fileName) override
    {
        return present(fileName) ? limited(fileName, TQomvDiskVolumes::Create(fileName)) : nullptr;
    }

private:
    static QString folderOf(const QString& fileName) { return QFileInfo(fileName).absolutePath(); }
    bool present(const QString& fileName) const
    {
        const QString folder = folderOf(fileName);
        // Folders not listed in Disks count as fixed and are there regardless of Inserted, so a
        // test that needs no swapping can leave both empty.
        return !Disks.contains(folder) || folder == Inserted;
    }
    std::unique_ptr<TStream> limited(const QString& fileName, std::unique_ptr<TStream> stream) const
    {
        const auto capacity = Capacity.constFind(folderOf(fileName));
        // A null stream is passed on unwrapped, since the limiting wrapper would dereference it; a
        // folder without a capacity has no limit.
        if (!stream || capacity == Capacity.constEnd()) {
            return stream;
        }
        return std::make_unique<TLimitedStream>(std::move(stream), *capacity);
    }
};

class QomvCompressTest : public testing::Test {
protected:
    void SetUp() override
    {
        FRoot = TestEnvironment::makeTempDir(QStringLiteral("archiv"));
        FArchive = FRoot + QStringLiteral("/Sicherung/Backup.ZQN");
        FCompress.SetCompressedFile(FArchive);
    }

    QString Path(const QString& relative) const { return FRoot + QLatin1Char('/') + relative; }

    // Source files "quelle/f<i>.dat" with distinct contents, as FilesToProcess lines.
    QStringList MakeSources(int count, int first = 0)
    {
        QStringList lines;
        for (int i = first; i < first + count; ++i) {
            const QString path = Path(QStringLiteral("quelle/f%1.dat").arg(i));
            // Even numbers give text and odd ones noise: f0 has 1000 bytes of text, f1 3011 of
            // noise, f2 2994 of text. A start value keeps later files apart from earlier ones, as
            // with (2, 3), which makes f3 and f4.
            writeFile(path, i % 2 == 0 ? text(1000 + 997 * i) : noise(3000 + 11 * i, i));
            lines << path;
        }
        return lines;
    }

    void CompressFiles(const QStringList& lines, bool append = false)
    {
        // The list has to be set before each run, because a successful run leaves it empty.
        FCompress.SetFilesToProcess(lines);
        FCompress.Compress(append);
    }

    QString FRoot;
    QString FArchive;
    TQomvCompress FCompress;
};

// --- Writing one archive ---

struct TOneFileCase {
    const char* Label;
    QByteArray Content;
};

class QomvOneFileTest : public QomvCompressTest, public testing::WithParamInterface<TOneFileCase> {};

// Follows one file through the whole round trip: the stored fields are compared with the 173-byte
// layout, the data are unpacked directly with ZDecompress, and then the compressor extracts its
// own archive. The direct unpacking keeps an error shared by writer and reader from cancelling
// itself out.
TEST_P(QomvOneFileTest, HeaderAndDataAsLaidOut)
{
    const QByteArray content = GetParam().Content;
    const QString source = Path(QStringLiteral("quelle/eins.dat"));
    writeFile(source, content);
    CompressFiles({source + QStringLiteral(";Kommentar zur Datei")});
    EXPECT_TRUE(FCompress.FilesToProcess().isEmpty());

    const QByteArray a = readFile(FArchive);
    // Fatal, because the reads below do not check their bounds.
    ASSERT_GE(a.size(), kPrefix + kRecord);
    EXPECT_EQ(int32At(a, 0), 1);
    EXPECT_EQ(a[4], '\0');
    const qint32 compressed = int32At(a, kPrefix + hCompressedSize);
    EXPECT_EQ(int32At(a, kPrefix + hNumber), 1);
    EXPECT_EQ(int32At(a, kPrefix + hFirstVolume), 0);
    EXPECT_EQ(int32At(a, kPrefix + hLastVolume), 0);
    EXPECT_EQ(int32At(a, kPrefix + hDataStart), 173);
    // The position of the last byte, not the one after it: data from 173 with n bytes end at 172 +
    // n, and the next header would follow at 173 + n.
    EXPECT_EQ(int32At(a, kPrefix + hLastDataPos), 172 + compressed);
    EXPECT_EQ(int32At(a, kPrefix + hNextHeaderPos), 173 + compressed);
    EXPECT_EQ(int32At(a, kPrefix + hOriginalSize), content.size());
    const QByteArray name = source.toLatin1();  // only the path, not the comment
    EXPECT_EQ(quint8(a[kPrefix + hNameLength]), name.size());
    EXPECT_EQ(a.mid(kPrefix + hName, name.size()), name);
    // The unused rest of the 103-byte name field must be zero, so no stray memory ends up in the
    // archive.
    EXPECT_EQ(a.mid(kPrefix + hName + name.size(), 103 - name.size()), QByteArray(103 - name.size(), '\0'));
    EXPECT_EQ(a.mid(kPrefix + hReserved, 24), QByteArray(24, '\0'));
    const double fileDate =
        std::bit_cast<double>(qFromLittleEndian<quint64>(a.constData() + kPrefix + hFileDate));
    // Dates count in days, so 1/86400 allows a difference of one second.
    EXPECT_NEAR(fileDate, QDateTimeToDateTime(QFileInfo(source).lastModified()), 1.0 / 86400);
    EXPECT_EQ(a.size(), 173 + compressed);
    EXPECT_EQ(FCompress.ArchiveSize(), a.size());
    EXPECT_EQ(ZDecompress(a.constData() + 173, compressed), content);

    const TlzhFileStats stats = FCompress.GetFileStats(0);
    EXPECT_EQ(stats.OriginalSize, content.size());
    EXPECT_EQ(stats.CompressedSize, compressed);
    // An original size of 0 leaves nothing to divide by, so both figures are pinned at 0 although
    // the compressed size is larger.
    if (content.isEmpty()) {
        EXPECT_GT(compressed, 0);  // the few bytes of an empty zlib stream
        EXPECT_EQ(stats.Ratio, 0);
        EXPECT_EQ(stats.Percent, 0);
    }

    FCompress.ExtractDirectory = Path(QStringLiteral("ziel"));
    // A start of -1 means the first file and a count of -1 all that remain.
    FCompress.Extract(-1, -1);
    const QString target = Path(QStringLiteral("ziel/eins.dat"));
    EXPECT_EQ(readFile(target), content);
    EXPECT_EQ(QFileInfo(target).size(), content.size());
    EXPECT_NEAR(QDateTimeToDateTime(QFileInfo(target).lastModified()), fileDate, 1.0 / 86400);
}

INSTANTIATE_TEST_SUITE_P(Contents, QomvOneFileTest,
                         testing::Values(TOneFileCase{"Empty", QByteArray()},
                                         TOneFileCase{"Text", text(5000)},
                                         // more than one 64 KB block of compressed output
                                         TOneFileCase{"Noise", noise(200000, 7)}),
                         [](const testing::TestParamInfo<TOneFileCase>& info) { return info.param.Label; });

TEST_F(QomvCompressTest, AppendingKeepsTheOldBytesAndNumbersTheNewFilesFromOne)
{
    const QStringList first = MakeSources(3);
    CompressFiles(first);
    const QByteArray old = readFile(FArchive);
    const QStringList added = MakeSources(2, 3);
    CompressFiles(added, true);

    const QByteArray a = readFile(FArchive);
    EXPECT_EQ(int32At(a, 0), 5);
    EXPECT_EQ(a[4], '\0');
    // The comparison starts behind the prefix, since the file count there rises from 3 to 5.
    EXPECT_EQ(a.mid(kPrefix, old.size() - kPrefix), old.mid(kPrefix));
    // The old archive ends where its last record's next-header position points, so the first
    // appended record begins exactly at the old size.
    const qint64 fourth = old.size();
    EXPECT_EQ(int32At(a, fourth + hNumber), 1);
    EXPECT_EQ(int32At(a, fourth + hDataStart), fourth + kRecord);
    // The fifth record is found through the chain, as its place depends on how well the fourth
    // file compressed. The last link must point to the end of the archive.
    const qint64 fifth = int32At(a, fourth + hNextHeaderPos);
    EXPECT_EQ(int32At(a, fifth + hNumber), 2);
    EXPECT_EQ(int32At(a, fifth + hNextHeaderPos), a.size());

    TQomvCompress reader;
    reader.SetCompressedFile(FArchive);
    ASSERT_EQ(reader.FileCount(), 5);
    reader.ExtractDirectory = Path(QStringLiteral("ziel"));
    reader.Extract(0, -1);
    for (const QString& source : first + added) {
        EXPECT_EQ(readFile(Path(QStringLiteral("ziel/")) + QFileInfo(source).fileName()), readFile(source));
    }
}

// --- Extracting ---

TEST_F(QomvCompressTest, ExtractTakesTheRangeCutAtTheLastFile)
{
    const QStringList sources = MakeSources(7);
    CompressFiles(sources);
    struct TRange {
        int Index, Count;
        std::vector<int> Files;
    };
    // Seven files have the indices 0 to 6. Thus {5, 10} is cut to 5 and 6, {-1, 2} starts at 0,
    // and {7, 1} begins behind the last file and extracts nothing, without an error.
    const std::vector<TRange> ranges = {
        {5, 10, {5, 6}}, {-1, 2, {0, 1}}, {3, -1, {3, 4, 5, 6}}, {-1, -1, {0, 1, 2, 3, 4, 5, 6}}, {7, 1, {}}};
    int run = 0;
    for (const TRange& range : ranges) {
        // Each range gets its own folder, so files from an earlier pass cannot hide one that was
        // not extracted.
        const QString folder = Path(QStringLiteral("ziel%1").arg(run++));
        FCompress.ExtractDirectory = folder;
        FCompress.Extract(range.Index, range.Count);
        QStringList expected;
        for (const int i : range.Files) {
            expected << QStringLiteral("f%1.dat").arg(i);
        }
        expected.sort();
        EXPECT_EQ(filesBelow(folder), expected) << range.Index << "," << range.Count;
    }
}

TEST_F(QomvCompressTest, FileStatsOutsideTheListIsThePlainIndexError)
{
    CompressFiles(MakeSources(7));
    EXPECT_EQ(FCompress.GetFileStats(6).FileName, Path(QStringLiteral("quelle/f6.dat")));
    for (const int index : {7, -1}) {
        // The EYC handler comes first so that an error of that family is reported as a failure and
        // does not reach the more general handler, where the message is compared.
        try {
            FCompress.GetFileStats(index);
            ADD_FAILURE() << index;
        } catch (const EYC&) {
            ADD_FAILURE() << "not the plain error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Tried to access the %1th file. This file is not defined").arg(index));
        }
    }
}

struct TLevelsCase {
    const char* Label;
    QByteArray Stored;
    int PathLevels;
    const char* Target;  // below the extraction folder
};

class QomvPathLevelsTest : public QomvCompressTest, public testing::WithParamInterface<TLevelsCase> {};

// The target is derived from the end of the stored path: with two levels C:\A\B\C\x.dat becomes
// B/C/x.dat. Asking for five where just A is there gives A/x.dat, as the drive does not count as a
// level. Slash and backslash both separate, even when mixed in one name.
TEST_P(QomvPathLevelsTest, KeepsTheTrailingFolders)
{
    writeFile(FArchive, craftArchive({{GetParam().Stored, "Inhalt"}}));
    FCompress.ExtractDirectory = Path(QStringLiteral("R"));
    FCompress.PathLevels = GetParam().PathLevels;
    FCompress.Extract(0, -1);
    // Comparing the whole list also catches a second file or one put in the wrong folder.
    EXPECT_EQ(filesBelow(Path(QStringLiteral("R"))), QStringList{QString::fromLatin1(GetParam().Target)});
    EXPECT_EQ(readFile(Path(QStringLiteral("R/")) + QString::fromLatin1(GetParam().Target)), "Inhalt");
}

INSTANTIATE_TEST_SUITE_P(Stored, QomvPathLevelsTest,
                         testing::Values(TLevelsCase{"TwoOfThree", "C:\\A\\B\\C\\x.dat", 2, "B/C/x.dat"},
                                         TLevelsCase{"None", "C:\\A\\B\\C\\x.dat", 0, "x.dat"},
                                         TLevelsCase{"MoreThanThere", "C:\\A\\x.dat", 5, "A/x.dat"},
                                         TLevelsCase{"SlashesAndBackslashes", "/home/u\\Daten/x.dat", 2,
                                                     "u/Daten/x.dat"}),
                         [](const testing::TestParamInfo<TLevelsCase>& info) { return info.param.Label; });

// --- Damaged and crafted archives ---

struct TCraftedCase {
    const char* Label;
    std::vector<TCraftedEntry> Entries;
    std::function<void(QByteArray&)> Damage;
    int PathLevels;
    const char* Message;  // start of the message
};

class QomvCraftedTest : public QomvCompressTest, public testing::WithParamInterface<TCraftedCase> {};

TEST_P(QomvCraftedTest, IsRefusedWithNothingWrittenOutside)
{
    const TCraftedCase& c = GetParam();
    QByteArray bytes = craftArchive(c.Entries);
    // An empty function means the archive is used as built; its stored name or its entry list is
    // then the reason for the refusal.
    if (c.Damage) {
        c.Damage(bytes);
    }
    writeFile(FArchive, bytes);
    // Two folders deep, so that names with two parent steps still land below FRoot, where
    // filesBelow can see them. With two levels kept, C:\x\..\..\boese.txt would end up as
    // a/boese.txt.
    const QString target = Path(QStringLiteral("a/b/ziel"));
    FCompress.ExtractDirectory = target;
    FCompress.PathLevels = c.PathLevels;
    try {
        FCompress.Extract(-1, -1);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.Message))) << e.Message().toStdString();
    }
    EXPECT_TRUE(FCompress.Abort);
    // The archive itself and whatever lies in the target folder are taken out of the list. A
    // partly written file in the target is therefore allowed; anything else that remains is a
    // failure.
    QStringList outside = filesBelow(FRoot);
    outside.removeAll(QStringLiteral("Sicherung/Backup.ZQN"));
    outside.removeIf([](const QString& f) { return f.startsWith(QStringLiteral("a/b/ziel/")); });
    EXPECT_EQ(outside, QStringList());
}

const char* const kCannotRead =
    "Could not read the file headers for the compressed file. The Archive file could possible be corrupt.";

// The first cases have a sound layout but a name that must not become a path: parent steps, empty
// parts or a drive. The header cases then change one field each, such as a next-header position
// that points back to the record at 5, which would make the chain run in a circle. The data cases
// break the zlib stream itself: -3 is zlib's data error and -5 its buffer error.
INSTANTIATE_TEST_SUITE_P(
    Archives, QomvCraftedTest,
    testing::Values(
        TCraftedCase{
            "ParentLevel", {{"C:\\x\\..\\..\\boese.txt", "x"}}, nullptr, 2, "Could not create the file "},
        TCraftedCase{
            "ParentLevelWithSlashes", {{"a/../../boese.txt", "x"}}, nullptr, 3, "Could not create the file "},
        TCraftedCase{"ParentAsName", {{"C:\\A\\..", "x"}}, nullptr, 0, "Could not create the file "},
        TCraftedCase{"EmptyName", {{"C:\\A\\", "x"}}, nullptr, 0, "Could not create the file "},
        TCraftedCase{"EmptyLevel", {{"C:\\A\\\\x.dat", "x"}}, nullptr, 1, "Could not create the file "},
        TCraftedCase{"DriveLevel", {{"A\\C:\\x.dat", "x"}}, nullptr, 1, "Could not create the file "},
        TCraftedCase{"DriveName", {{"C:x.dat", "x"}}, nullptr, 0, "Could not create the file "},
        TCraftedCase{"HugeCount",
                     {{"C:\\x.dat", "x"}},
                     [](QByteArray& a) { putInt32(a, 0, 0x7FFFFFFF); },
                     0,
                     kCannotRead},
        TCraftedCase{
            "NegativeCount", {{"C:\\x.dat", "x"}}, [](QByteArray& a) { putInt32(a, 0, -1); }, 0, kCannotRead},
        TCraftedCase{"BackwardChain",
                     {{"C:\\x.dat", "x"}, {"C:\\y.dat", "y"}},
                     [](QByteArray& a) { putInt32(a, kPrefix + hNextHeaderPos, kPrefix); },
                     0,
                     kCannotRead},
        TCraftedCase{"LongNameByte",
                     {{"C:\\x.dat", "x"}},
                     [](QByteArray& a) { a[kPrefix + hNameLength] = char(200); },
                     0,
                     kCannotRead},
        TCraftedCase{"DataBeyondTheEnd",
                     {{"C:\\x.dat", "x"}},
                     [](QByteArray& a) { putInt32(a, kPrefix + hCompressedSize, 0x7FFFFF00); },
                     0,
                     kCannotRead},
        TCraftedCase{"LastByteBeyondTheEnd",
                     {{"C:\\x.dat", "x"}},
                     [](QByteArray& a) { putInt32(a, kPrefix + hLastDataPos, a.size() + 100); },
                     0,
                     kCannotRead},
        TCraftedCase{"UnknownLayout", {{"C:\\x.dat", "x"}}, [](QByteArray& a) { a[4] = 7; }, 0, kCannotRead},
        TCraftedCase{
            "CutRecord", {{"C:\\x.dat", "x"}}, [](QByteArray& a) { a.truncate(100); }, 0, kCannotRead},
        TCraftedCase{"ShortPrefix",
                     {},
                     [](QByteArray& a) { a.truncate(3); },
                     0,
                     "Could not read the file header count for the compressed file"},
        TCraftedCase{"BlankName", {{"   ", "x"}}, nullptr, 0, "Tried to add an invalid file header"},
        TCraftedCase{"DamagedData",
                     {{"C:\\x.dat", QByteArray(1000, 'x')}},
                     [](QByteArray& a) { a[kPrefix + kRecord + 4] ^= 0x55; },
                     0,
                     "Fehler beim Entpacken [Error-Code: -3]"},
        TCraftedCase{"CutData",
                     {{"C:\\x.dat", noise(5000, 3)}},
                     [](QByteArray& a) {
                         // The data now end 10 bytes early while the stored compressed size stays
                         // as it was, so the unpacking runs out of input before the stream is
                         // finished.
                         putInt32(a, kPrefix + hLastDataPos, int32At(a, kPrefix + hLastDataPos) - 10);
                     },
                     0,
                     "Fehler beim Entpacken [Error-Code: -5]"},
        TCraftedCase{
            "MoreDataThanStored",
            {{"C:\\x.dat", QByteArray(1000000, 'x')}},
            [](QByteArray& a) { putInt32(a, kPrefix + hOriginalSize, 10); },
            0,
            "The decompressed file's size does not match with the actual size the file.  The file is "
            "C:\\x.dat"}),
    [](const testing::TestParamInfo<TCraftedCase>& info) { return info.param.Label; });

TEST_F(QomvCompressTest, DataExpandingBeyondTheStoredSizeAreNotWrittenOut)
{
    QByteArray bytes = craftArchive({{"C:\\x.dat", QByteArray(1000000, 'x')}});
    putInt32(bytes, kPrefix + hOriginalSize, 5000);
    writeFile(FArchive, bytes);
    FCompress.ExtractDirectory = Path(QStringLiteral("ziel"));
    EXPECT_THROW(FCompress.Extract(0, 1), EYCWrongDecompressedSize);
    // The stored size limits the output: of 1,000,000 unpacked bytes at most 5000 may reach the
    // disk. A file that was never created or has been removed counts as size 0 and passes too.
    EXPECT_LE(QFileInfo(Path(QStringLiteral("ziel/x.dat"))).size(), 5000);
}

// --- Files the header cannot describe ---

TEST_F(QomvCompressTest, NamesTooLongAndFilesOf2GBAreRefusedNamingTheFile)
{
    // The padding makes up for the root's length: as long as that is below 120, the path comes to
    // 120 + 1 + 4 = 125 characters, more than the 103 the header holds.
    const QString longName = Path(QString(120 - FRoot.size(), QLatin1Char('n')) + QStringLiteral(".dat"));
    writeFile(longName, "x");
    const QString notAnsi = Path(QStringLiteral("Καλημέρα.dat"));
    writeFile(notAnsi, "x");
    const QString huge = Path(QStringLiteral("gross.dat"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 2^31 bytes is one more than the largest value a signed 32-bit size field can hold.
        ASSERT_TRUE(file.resize(qint64(1) << 31));  // sparse
    }
    struct TCase {
        QString File;
        const char* Message;
    };
    for (const TCase& c : {TCase{longName, "The file name does not fit into the archive header: "},
                           TCase{notAnsi, "The file name does not fit into the archive header: "},
                           TCase{huge, "The file is too large for the archive (2 GB or more): "}}) {
        try {
            // A valid file comes first, so the check below shows that one unsuitable file prevents
            // the archive as a whole, not just its own entry.
            CompressFiles({MakeSources(1).first(), c.File});
            ADD_FAILURE() << "no error";
        } catch (const EYCFHInvalidNewFileHeader& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.Message) + c.File);
        }
        EXPECT_FALSE(QFile::exists(FArchive));
    }
    QFile::remove(huge);
}

// --- Interruptions ---

TEST_F(QomvCompressTest, AnInterruptedCompressionLeavesNoDamagedArchive)
{
    const QString tempRoot = Path(QStringLiteral("tmp"));
    QDir().mkpath(tempRoot);
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tempRoot.toLocal8Bit());
    // Restores the variable however the test ends, so that later tests in this process do not use
    // a folder that belongs to this one.
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", oldTmp); });

    CompressFiles(MakeSources(2));
    const QByteArray old = readFile(FArchive);
    // Appending has to come first: it needs the existing archive and must leave it intact. The
    // second pass starts a new archive in its place, after which no file may remain.
    for (const bool append : {true, false}) {
        int aborted = 0;
        QStringList inTemp;
        // The temporary folder is looked at from inside the run, since it must be gone once
        // Compress returns. The handler refers to this pass's variables and is therefore set anew
        // in each pass.
        FCompress.OnStatus = [&](TQomvCompress& sender, const TlzhFileStats&) {
            inTemp = QDir(tempRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            const QFileInfo own(tempRoot + QLatin1Char('/') + inTemp.value(0));
            EXPECT_TRUE(own.isDir());  // the temporary files live in a folder of this process
            EXPECT_EQ(own.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                      QFile::Permissions());
            sender.Abort = true;
        };
        FCompress.OnAborted = [&](TQomvCompress&) { ++aborted; };
        CompressFiles(MakeSources(3, 10), append);
        EXPECT_EQ(aborted, 1);
        EXPECT_EQ(inTemp.size(), 1);
        EXPECT_EQ(QDir(tempRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        if (append) {
            EXPECT_EQ(readFile(FArchive), old);  // cut back to the archive it was
        } else {
            EXPECT_FALSE(QFile::exists(FArchive));
        }
    }
}

TEST_F(QomvCompressTest, AFullVolumeIsDiskIsFull)
{
    auto volumes = std::make_unique<TTestVolumes>();
    // Set before the object is moved into the compressor. The limit of 1000 is too small for the
    // second file, whose 3011 bytes of noise hardly shrink.
    volumes->Capacity[QFileInfo(FArchive).absolutePath()] = 1000;
    FCompress.SetVolumes(std::move(volumes));
    const QStringList sources = MakeSources(3);  // the second is noise of 3,011 bytes
    try {
        CompressFiles(sources);
        ADD_FAILURE() << "no error";
    } catch (const EYCDiskFull& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Disk is full"));
    }
    EXPECT_TRUE(FCompress.Abort);
    EXPECT_FALSE(QFile::exists(FArchive));

    int full = 0;
    // With a handler assigned, the full disk is reported through it instead of as EYCDiskFull, and
    // the error that ends the run is a different one.
    FCompress.OnFullDisk = [&](TQomvCompress&) { ++full; };
    EXPECT_THROW(CompressFiles(sources), EYCFHCannotWriteHeaders);  // the run went on to the next header
    EXPECT_EQ(full, 1);
}

// --- Volume sets ---

TEST_F(QomvCompressTest, CopyToVolumesContinuesOnTheNextDisk)
{
    const QString source = Path(QStringLiteral("quelle/gross.dat"));
    const QByteArray content = noise(30000, 5);
    writeFile(source, content);
    CompressFiles({source});
    const QByteArray archive = readFile(FArchive);
    const qint32 compressed = int32At(archive, kPrefix + hCompressedSize);

    const QString disk1 = Path(QStringLiteral("disk1"));
    const QString disk2 = Path(QStringLiteral("disk2"));
    QDir().mkpath(disk1);
    QDir().mkpath(disk2);
    auto volumes = std::make_unique<TTestVolumes>();
    // The compressor owns the object after the move, but the reference stays valid while it keeps
    // it; the handler below uses it to change disks.
    TTestVolumes& drive = *volumes;
    drive.Disks = {disk1, disk2};
    drive.Inserted = disk1;
    // Room for the prefix, one record and exactly 10000 data bytes: 5 + 168 + 10000 = 10173. The
    // rest has to go to the second disk.
    drive.Capacity[disk1] = kPrefix + kRecord + 10000;
    FCompress.SetVolumes(std::move(volumes));
    struct TAsked {
        int Disk;
        QString Path;
        bool Again;
        bool operator==(const TAsked&) const = default;
    };
    std::vector<TAsked> asked;
    FCompress.OnNewDisk = [&](TQomvCompress&, int disk, QString& path, bool again) {
        // Recorded before the path is overwritten, so the list shows what the compressor proposed
        // and not the answer.
        asked.push_back({disk, path, again});
        path = disk == 1 ? disk1 : disk2;
        drive.Inserted = path;
    };
    FCompress.CopyToVolumes(disk1, QStringLiteral("Backup.ZQN"));
    EXPECT_FALSE(FCompress.Abort);
    // Disk 1 is asked for again at the end because its header names the last volume and the last
    // data position, which depend on what went to disk 2.
    const std::vector<TAsked> expected = {{1, disk1, false}, {2, disk1, false}, {1, disk1, true}};
    EXPECT_EQ(asked, expected);

    const QByteArray v1 = readFile(disk1 + QStringLiteral("/Backup.ZQN"));
    const QByteArray v2 = readFile(disk2 + QStringLiteral("/Backup.2"));
    ASSERT_EQ(v1.size(), kPrefix + kRecord + 10000);
    EXPECT_EQ(int32At(v1, 0), 1);
    EXPECT_EQ(v1[4], '\1');
    EXPECT_EQ(v1.mid(kPrefix + hName, 103), archive.mid(kPrefix + hName, 103));
    EXPECT_EQ(int32At(v1, kPrefix + hFirstVolume), 1);
    EXPECT_EQ(int32At(v1, kPrefix + hLastVolume), 2);
    EXPECT_EQ(int32At(v1, kPrefix + hDataStart), 173);
    EXPECT_EQ(int32At(v1, kPrefix + hNextHeaderPos), 173);
    EXPECT_EQ(int32At(v1, kPrefix + hCompressedSize), compressed);
    // Counted from 0 within volume 2: with 30000 compressed bytes, 20000 go there and the last is
    // at 19999.
    EXPECT_EQ(int32At(v1, kPrefix + hLastDataPos), compressed - 10000 - 1);
    EXPECT_EQ(v2.size(), compressed - 10000);
    EXPECT_EQ(v1.mid(173) + v2, archive.mid(173));  // volume 2 holds the rest from its position 0

    TQomvCompress reader;
    reader.SetCompressedFile(disk1 + QStringLiteral("/Backup.ZQN"));
    // The reader works on the real folders, both of which exist, so here the handler has to supply
    // just the path and no disk needs to be inserted.
    reader.OnNewDisk = [&](TQomvCompress&, int disk, QString& path, bool) {
        path = disk == 1 ? disk1 : disk2;
    };
    reader.ExtractDirectory = Path(QStringLiteral("ziel"));
    reader.Extract(0, -1);
    EXPECT_EQ(readFile(Path(QStringLiteral("ziel/gross.dat"))), content);
    // The property follows the volume opened last, so after the extraction it no longer names the
    // first one.
    EXPECT_EQ(reader.CompressedFile(), disk2 + QStringLiteral("/Backup.2"));
}

TEST_F(QomvCompressTest, AMissingVolumeIsAskedForFourTimes)
{
    const QString source = Path(QStringLiteral("quelle/rauschen.dat"));
    writeFile(source, noise(3000, 9));
    CompressFiles({source});
    const QString disk = Path(QStringLiteral("disk"));
    QDir().mkpath(disk);
    auto volumes = std::make_unique<TTestVolumes>();
    volumes->Capacity[disk] = 500;
    FCompress.SetVolumes(std::move(volumes));
    // Without a handler the next disk cannot be had.
    EXPECT_THROW(FCompress.CopyToVolumes(disk, QStringLiteral("Backup.ZQN")), EYCNewDiskEventNotAssigned);
    EXPECT_TRUE(FCompress.Abort);

    // A volume set whose second volume is nowhere.
    QByteArray set(kPrefix, '\0');
    putInt32(set, 0, 1);
    // Marks the archive as a volume set. The record is taken from a valid single archive and
    // changed to say that its data start at position 0 of volume 2, a file that is never written.
    set[4] = 1;
    QByteArray record = readFile(FArchive).mid(kPrefix, kRecord);
    putInt32(record, hFirstVolume, 2);
    putInt32(record, hLastVolume, 2);
    putInt32(record, hDataStart, 0);
    writeFile(Path(QStringLiteral("set/Backup.ZQN")), set + record);
    TQomvCompress reader;
    reader.SetCompressedFile(Path(QStringLiteral("set/Backup.ZQN")));
    int asks = 0;
    // The handler leaves the path as it is, so each attempt fails the same way. After the fourth
    // the reader gives up with the error checked below.
    reader.OnNewDisk = [&](TQomvCompress&, int disk, QString&, bool again) {
        EXPECT_EQ(disk, 2);
        EXPECT_FALSE(again);
        ++asks;
    };
    reader.ExtractDirectory = Path(QStringLiteral("ziel"));
    try {
        reader.Extract(0, 1);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Could not open the correct disk file 2"));
    }
    EXPECT_EQ(asks, 4);
}

}  // namespace
