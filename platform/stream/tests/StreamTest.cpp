/*
 * Checks memory and file streams against real bytes and real files. One test follows a single
 * memory stream through writing, seeking, reading and shrinking, so its expectations build on the
 * position left by the steps before; the other writes files into a temporary folder, opens them
 * again and provokes failures to open and to create.
 */
#include "platform/stream/FileStream.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/StreamErrors.h"
#include "tests/common/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(MemoryStream, ReadWriteSeek)
{
    TMemoryStream stream;
    stream.WriteBuffer("abcdef", 6);
    EXPECT_EQ(stream.Position(), 6);
    stream.SetPosition(2);
    // Overwrites from position 2 without inserting: the length stays 6 and "ef" survives.
    stream.WriteBuffer("XY", 2);
    EXPECT_EQ(stream.Bytes(), QByteArray("abXYef"));
    EXPECT_EQ(stream.Seek(-1, soEnd), 5);
    char c = 0;
    EXPECT_EQ(stream.Read(&c, 1), 1);
    EXPECT_EQ(c, 'f');
    // At the end Read just returns 0, while ReadBuffer must deliver the full count or raise.
    EXPECT_EQ(stream.Read(&c, 1), 0);
    EXPECT_THROW(stream.ReadBuffer(&c, 1), EReadError);
    stream.SetSize(2);
    EXPECT_EQ(stream.Position(), 2);
    EXPECT_EQ(stream.Remaining(), 0);
}

TEST(FileStream, CreateOpenAndErrors)
{
    const QString folder = TestEnvironment::makeTempDir();
    const QString name = folder + QStringLiteral("/a.bin");
    {
        TFileStream out(name, fmCreate);
        out.WriteBuffer("12345", 5);
        out.Flush();
    }
    {
        TFileStream in(name, fmOpenRead | fmShareDenyWrite);
        EXPECT_EQ(in.Size(), 5);
        in.SetPosition(3);
        char buffer[2];
        in.ReadBuffer(buffer, 2);
        EXPECT_EQ(QByteArray(buffer, 2), QByteArray("45"));
        TMemoryStream copy;
        // The source stands at its end here; a count of 0 still copies it whole, from its first
        // byte.
        EXPECT_EQ(copy.CopyFrom(in, 0), 5);
        EXPECT_EQ(copy.Bytes(), QByteArray("12345"));
    }
    try {
        TFileStream missing(folder + QStringLiteral("/missing.bin"), fmOpenReadWrite);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Datei "))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("kann nicht geöffnet werden")));
    }
    // The failed open must not have created the file.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/missing.bin")));
    EXPECT_THROW(TFileStream(folder + QStringLiteral("/no/such/dir/x.bin"), fmCreate), EFCreateError);

    TMemoryStream memory(QByteArray("xyz"));
    memory.SaveToFile(folder + QStringLiteral("/b.bin"));
    TMemoryStream loaded;
    loaded.LoadFromFile(folder + QStringLiteral("/b.bin"));
    EXPECT_EQ(loaded.Bytes(), QByteArray("xyz"));
}

}  // namespace
