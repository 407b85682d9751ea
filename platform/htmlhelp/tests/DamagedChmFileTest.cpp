// Damaged compiled help files: each damage is put into the sample help file
// at the header field it names. Opening must give EChmError, a file whose
// damaged objects read short, or (where the reader does not need the field)
// the whole file; it must never crash, hang or take gigabytes.

#include "platform/htmlhelp/ChmFile.h"
#include "platform/htmlhelp/HelpFile.h"
#include "platform/htmlhelp/tests/support/SampleHelpFile.h"
#include "tests/common/TestEnvironment.h"

#include <QByteArrayMatcher>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reads four bytes as a little-endian number, starting with the highest: 78 56 34 12 gives
// 0x12345678. The cast to quint8 keeps bytes from 0x80 up from being sign-extended into the upper
// bits.
quint32 get32(const QByteArray& bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<quint8>(bytes.at(at + i));
    }
    return value;
}

// Writes the low size bytes of value, lowest first, over existing bytes. The array does not grow,
// so the whole field must lie inside it.
void put(QByteArray& bytes, qsizetype at, quint64 value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * i));
    }
}

// The directory header ("ITSP") and its first listing chunk ("PMGL").
qsizetype directory(const QByteArray& bytes)
{
    // The damages below write this field as eight bytes; its low four are enough for a file under
    // 4 GiB.
    return static_cast<qsizetype>(get32(bytes, 0x48));
}
qsizetype chunkSize(const QByteArray& bytes)
{
    return get32(bytes, directory(bytes) + 0x10);
}
qsizetype firstListing(const QByteArray& bytes)
{
    // Chunks follow the directory header back to back, so the position is the directory start plus
    // header length plus chunk number times chunk size. A directory at 0x78 with a header of 0x54
    // bytes and chunk 0 gives 0xCC.
    const qsizetype dir = directory(bytes);
    return dir + get32(bytes, dir + 0x08) + get32(bytes, dir + 0x20) * chunkSize(bytes);
}
// The compression's control data, from its "LZXC" signature on.
qsizetype control(const QByteArray& bytes)
{
    return bytes.indexOf("LZXC");
}
// The reset table: version 2, block count, entry size 8, table offset 0x28.
qsizetype resetTable(const QByteArray& bytes)
{
    // Tries every byte position, as the table need not be aligned. The bound leaves room for the
    // last of the four fields, and the block count is not compared because it depends on the
    // content.
    for (qsizetype at = 0; at + 16 <= bytes.size(); ++at) {
        if (get32(bytes, at) == 2 && get32(bytes, at + 8) == 8 && get32(bytes, at + 12) == 0x28) {
            return at;
        }
    }
    return -1;
}

// From worst to best: the file is refused, it opens but some object is missing or short, or each
// listed object has its full length. The bytes themselves are not compared.
enum class TOutcome { OpenFails, ReadsShort, Intact };

// One row of the damage table. Apply changes the bytes in place and works out its offsets from the
// still undamaged copy it receives.
struct TDamage {
    const char* Name;
    std::function<void(QByteArray&)> Apply;
    TOutcome Outcome;
};

// What a damaged file gives: whether it opened, and whether every object
// read back as long as the file says.
TOutcome openAndReadAll(const QString& fileName)
{
    std::unique_ptr<THelpFile> help;
    try {
        // Just EChmError counts as a refusal; another exception type leaves this function and
        // fails the test.
        help = THelpFile::Open(fileName);
    } catch (const EChmError&) {
        return TOutcome::OpenFails;
    }
    bool complete = true;
    for (const QString& path : help->Storage().Paths()) {
        // The read comes before the check of complete, so the remaining objects are still read
        // after a short one and a crash or hang in them would show.
        const auto object = help->Storage().ReadObject(path);
        complete = complete && object && object->Data.size() == object->Size;
    }
    return complete ? TOutcome::Intact : TOutcome::ReadsShort;
}

TEST(DamagedChmFileTest, EveryDamageGivesTheErrorOrShortObjects)
{
    QFile sample(SampleHelpFile());
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray intact = sample.readAll();
    // Both searches give -1 when they find nothing, and a damage applied at such an offset would
    // hit the wrong place.
    ASSERT_GT(control(intact), 0);
    ASSERT_GT(resetTable(intact), 0);

    // Each row changes one spot and names the outcome it must have. The self-following listing
    // gets its own chunk number as its successor, which would trap a reader that follows the links
    // without a check. The entry count occupies the last two bytes of a chunk, hence chunkSize
    // minus 2. The destroyed data is replaced by the same number of bytes, so offsets behind it
    // still hold.
    const TDamage damages[] = {
        {"directory beyond the file", [](QByteArray& b) { put(b, 0x48, 1ull << 40, 8); },
         TOutcome::OpenFails},
        {"directory length huge", [](QByteArray& b) { put(b, 0x50, 1ull << 62, 8); }, TOutcome::Intact},
        {"content beyond the file", [](QByteArray& b) { put(b, 0x58, 1ull << 40, 8); }, TOutcome::OpenFails},
        {"chunk size zero", [](QByteArray& b) { put(b, directory(b) + 0x10, 0, 4); }, TOutcome::OpenFails},
        {"chunk size huge", [](QByteArray& b) { put(b, directory(b) + 0x10, 0xFFFFFFF0, 4); },
         TOutcome::OpenFails},
        {"chunk count huge", [](QByteArray& b) { put(b, directory(b) + 0x2C, 0x7FFFFFFF, 4); },
         TOutcome::OpenFails},
        {"first listing beyond the file", [](QByteArray& b) { put(b, directory(b) + 0x20, 0xFFFFFF, 4); },
         TOutcome::OpenFails},
        {"listing followed by itself",
         [](QByteArray& b) { put(b, firstListing(b) + 0x10, get32(b, directory(b) + 0x20), 4); },
         TOutcome::Intact},
        {"free space beyond the chunk", [](QByteArray& b) { put(b, firstListing(b) + 4, 0xFFFFFFF0, 4); },
         TOutcome::Intact},
        {"entry count beyond the chunk",
         [](QByteArray& b) { put(b, firstListing(b) + chunkSize(b) - 2, 0xFFFF, 2); }, TOutcome::Intact},
        {"truncated after the header", [](QByteArray& b) { b.truncate(0x60); }, TOutcome::OpenFails},
        {"truncated in the directory", [](QByteArray& b) { b.truncate(firstListing(b) + 0x20); },
         TOutcome::OpenFails},
        {"truncated in the content", [](QByteArray& b) { b.truncate(b.size() - 0x100); },
         TOutcome::ReadsShort},
        {"reset interval zero", [](QByteArray& b) { put(b, control(b) + 8, 0, 4); }, TOutcome::ReadsShort},
        {"window size zero", [](QByteArray& b) { put(b, control(b) + 12, 0, 4); }, TOutcome::ReadsShort},
        {"window size huge", [](QByteArray& b) { put(b, control(b) + 12, 0xFFFFFFFF, 4); },
         TOutcome::ReadsShort},
        {"reset blocks huge", [](QByteArray& b) { put(b, resetTable(b) + 4, 0x7FFFFFFF, 4); },
         TOutcome::Intact},
        {"reset table offset huge", [](QByteArray& b) { put(b, resetTable(b) + 12, 0xFFFFFFF0, 4); },
         TOutcome::ReadsShort},
        {"uncompressed length huge", [](QByteArray& b) { put(b, resetTable(b) + 16, 1ull << 62, 8); },
         TOutcome::Intact},
        {"block length zero", [](QByteArray& b) { put(b, resetTable(b) + 32, 0, 8); }, TOutcome::ReadsShort},
        {"compressed data destroyed",
         [](QByteArray& b) { b.replace(b.size() * 3 / 4, b.size() / 8, QByteArray(b.size() / 8, '\xA5')); },
         TOutcome::ReadsShort},
    };
    const QString folder = TestEnvironment::makeTempDir();
    for (const TDamage& damage : damages) {
        // The copy is detached on the first write, so intact stays whole and damages do not add
        // up.
        QByteArray bytes = intact;
        damage.Apply(bytes);
        QFile damaged(folder + QStringLiteral("/beschaedigt.chm"));
        // The same file name serves every row; truncating makes sure a short version, such as the
        // one of 0x60 bytes, keeps no tail of the one before.
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(bytes);
        damaged.close();
        EXPECT_EQ(openAndReadAll(damaged.fileName()), damage.Outcome) << damage.Name;
    }
}

}  // namespace
