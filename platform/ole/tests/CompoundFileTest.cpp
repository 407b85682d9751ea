/*
 * Builds compound files in memory with WriteCompoundFile and checks them in two ways: raw header
 * fields at their byte offsets, and stream contents read back through TCompoundFile. The read-back
 * test picks sizes around the sector and mini-stream limits. The damage test starts from one good
 * file, alters a single place per case and expects EOleError, from the constructor or, for a
 * broken stream chain, from the read.
 */
#include "platform/ole/CompoundFile.h"
#include "platform/ole/CompoundFileWriter.h"
#include "platform/ole/OleErrors.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The i * 7 part repeats after 256 bytes, so the i / 251 part shifts it: bytes 0 and 512 differ by
// 2, and a 512-byte sector taken from the wrong place shows up as a difference.
QByteArray Pattern(qsizetype size, char seed)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = char(seed + i * 7 + i / 251);
    }
    return bytes;
}

quint16 WordAt(const QByteArray& b, int offset)
{
    return qFromLittleEndian<quint16>(b.constData() + offset);
}

const QUuid kClass(0x0003000C, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);

}  // namespace

TEST(CompoundFile, WrittenHeaderIsVersionThreeWith512ByteSectors)
{
    const QByteArray file = WriteCompoundFile(kClass, {{QStringLiteral("A"), "x"}});
    EXPECT_EQ(file.left(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    EXPECT_EQ(WordAt(file, 24), 0x003E);  // minor version
    EXPECT_EQ(WordAt(file, 26), 3);       // major version
    EXPECT_EQ(WordAt(file, 28), 0xFFFE);  // byte order
    EXPECT_EQ(WordAt(file, 30), 9);       // 512-byte sectors
    EXPECT_EQ(WordAt(file, 32), 6);       // 64-byte mini sectors
    EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 56), 4096u);
    EXPECT_EQ(file.size() % 512, 0);
    // The root entry is the first of the first directory sector.
    const quint32 dir = qFromLittleEndian<quint32>(file.constData() + 48);
    // Sector numbers start after the 512-byte header, so sector n begins at 512 * (n + 1) and
    // sector 0 at byte 512.
    const char* root = file.constData() + 512 * (dir + 1);
    // The entry starts with its UTF-16 name; 10 units leave out the terminator. Byte 66 is the
    // entry's type.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(root), 10), QStringLiteral("Root Entry"));
    EXPECT_EQ(root[66], 5);
}

// Streams on both sides of the mini-stream limit, and enough regular sectors
// that the allocation table needs more than the header's 109 entries.
TEST(CompoundFile, StreamsOfEverySizeReadBack)
{
    const std::vector<TCompoundStream> streams{
        {QStringLiteral("\001Ole"), Pattern(20, 1)},      {QStringLiteral("leer"), QByteArray()},
        {QStringLiteral("Mini63"), Pattern(63, 2)},       {QStringLiteral("Mini64"), Pattern(64, 3)},
        {QStringLiteral("Grenze4095"), Pattern(4095, 4)}, {QStringLiteral("Grenze4096"), Pattern(4096, 5)},
        {QStringLiteral("Gross"), Pattern(70001, 6)},     {QStringLiteral("\002OlePres000"), Pattern(300, 7)},
        {QStringLiteral("Riesig"), Pattern(7500000, 8)},
    };
    const QByteArray bytes = WriteCompoundFile(kClass, streams);
    // The 7500000 bytes of Riesig alone take 14649 sectors. One FAT sector maps 128 of them, which
    // makes at least 115 FAT sectors.
    EXPECT_GT(qFromLittleEndian<quint32>(bytes.constData() + 44),
              109u);                                                    // FAT sectors past the header's list
    EXPECT_GT(qFromLittleEndian<quint32>(bytes.constData() + 72), 0u);  // so DIFAT sectors
    const TCompoundFile file(bytes);
    EXPECT_EQ(file.RootClsid(), kClass);
    EXPECT_EQ(file.StreamNames().size(), qsizetype(streams.size()));
    for (const TCompoundStream& stream : streams) {
        const auto read = file.Stream(stream.Name);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(read.has_value()) << qPrintable(stream.Name);
        EXPECT_EQ(*read, stream.Data) << qPrintable(stream.Name);
    }
    EXPECT_EQ(file.Stream(QStringLiteral("mini63")), streams[2].Data);  // names compare without case
    EXPECT_FALSE(file.Stream(QStringLiteral("Fehlt")).has_value());
}

TEST(CompoundFile, DamagedFilesAreRefusedWithAReason)
{
    const QByteArray good = WriteCompoundFile(
        kClass, {{QStringLiteral("Klein"), Pattern(100, 1)}, {QStringLiteral("Gross"), Pattern(9000, 2)}});
    // Works on a copy, so each case carries one damage. The write is four bytes wide: at offset 28
    // the value 0x0007FFFE keeps the byte order mark FFFE and changes just the sector shift behind
    // it.
    const auto patched = [&](int offset, quint32 value) {
        QByteArray b = good;
        qToLittleEndian<quint32>(value, b.data() + offset);
        return b;
    };
    const quint32 dir = qFromLittleEndian<quint32>(good.constData() + 48);
    // The table entry of sector n lies at 512 + 4 * n when the first FAT sector is sector 0.
    // Writing dir into its own entry makes the chain point back to itself.
    const int firstFatEntry = 512;
    const struct {
        const char* What;
        QByteArray Bytes;
    } cases[] = {
        {"no signature", QByteArray(1024, 'x')},
        {"cut inside the header", good.left(300)},
        {"sector shift 7", patched(28, 0x0007FFFE)},
        {"FAT sector past the end", patched(76, 100000)},
        {"FAT count beyond the file", patched(44, 0x7FFFFFFF)},
        {"directory loops to itself", patched(firstFatEntry + 4 * int(dir), dir)},
        {"directory past the end", patched(48, 5000)},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(TCompoundFile{c.Bytes}, EOleError) << c.What;
    }
    // A stream whose chain leaves the file is refused when it is read.
    QByteArray cut = good.left(good.size() - 4096);
    // The constructor stands outside EXPECT_THROW: losing the last 4096 bytes must leave header,
    // tables and directory readable, and only the chain of Gross broken.
    const TCompoundFile file(cut);
    EXPECT_THROW(file.Stream(QStringLiteral("Gross")), EOleError);
    // The case without a signature already proves that these bytes throw; here the start of the
    // message is checked.
    try {
        TCompoundFile{QByteArray(1024, 'x')};
    } catch (const EOleError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Ungültige Verbunddatei: ")));
    }
}
