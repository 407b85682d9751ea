/*
 * Exercises the file helpers on real files: name handling, folder checks, counting, copying and
 * moving by mask, free names, sizes, temporary names and reading UTF-16. The fixture gives each of
 * its tests a source and a target folder, both with a trailing slash, and clears the global
 * progress callbacks afterwards. The mask-based copy and move return the names they could not
 * handle, so an empty list means success. CopyFileToFreeName and ReadUtf16File raise exceptions
 * instead.
 */
#include "lib/gui/FileStuff.h"

#include "lib/gui/Basics.h"
#include "lib/gui/DataFolders.h"
#include "lib/gui/StatusProgress.h"
#include "platform/rtl/Exceptions.h"
#include "platform/stream/StreamErrors.h"
#include "tests/common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace {

// A failed ASSERT leaves only this helper; the calling test records the failure but runs on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// A file that cannot be opened yields a marker text, so a missing file is not mistaken for an
// empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

class FileStuffTest : public testing::Test {
protected:
    void SetUp() override
    {
        FSource = TestEnvironment::makeTempDir(QStringLiteral("quelle")) + QLatin1Char('/');
        FTarget = TestEnvironment::makeTempDir(QStringLiteral("ziel")) + QLatin1Char('/');
    }
    // The callbacks may capture local variables of a test, such as its step counter, and must not
    // outlive them.
    void TearDown() override { SetStatusProgress({}); }

    QString FSource;
    QString FTarget;
};

}  // namespace

TEST(FileNamesTest, ExtensionsAndBaseNames)
{
    EXPECT_EQ(ReplaceFileExt(QStringLiteral("C:\\x\\name.kxl"), QStringLiteral(".~kxl")),
              QStringLiteral("C:\\x\\name.~kxl"));
    EXPECT_EQ(ReplaceFileExt(QStringLiteral("C:\\x\\name"), QStringLiteral(".1")),
              QStringLiteral("C:\\x\\name.1"));
    // The dot belongs to a folder name, so the extension is appended and the path is not cut at
    // /a.b.
    EXPECT_EQ(ReplaceFileExt(QStringLiteral("/a.b/name"), QStringLiteral(".chm")),
              QStringLiteral("/a.b/name.chm"));
    EXPECT_EQ(ReplaceFileExt(QStringLiteral("/x/name.kxl"), QString()), QStringLiteral("/x/name"));

    // Only the last extension is removed.
    EXPECT_EQ(ExtractFileBaseName(QStringLiteral("C:\\x\\a.b.c")), QStringLiteral("a.b"));
    EXPECT_EQ(ExtractFileBaseName(QStringLiteral("/x/Muster")), QStringLiteral("Muster"));
    // With its dot in front, the whole name counts as extension and no base name is left.
    EXPECT_EQ(ExtractFileBaseName(QStringLiteral("/x/.profil")), QString());
}

TEST(FileNamesTest, LastFolderLevels)
{
    const QString stored = QStringLiteral("C:\\A\\B\\C\\x.dat");
    // Levels are counted back from the file name, which is itself dropped. Stored Windows
    // separators come out as forward slashes.
    EXPECT_EQ(LastFolderLevels(stored, 2), QStringLiteral("B/C/"));
    // Asking for more levels than there are gives the ones present, without the drive.
    EXPECT_EQ(LastFolderLevels(stored, 5), QStringLiteral("A/B/C/"));
    EXPECT_EQ(LastFolderLevels(stored, 0), QString());
    EXPECT_EQ(LastFolderLevels(QStringLiteral("C:\\x.dat"), 3), QString());
    EXPECT_EQ(LastFolderLevels(QStringLiteral("/home/u/Daten/x.kxd"), 1), QStringLiteral("Daten/"));
    EXPECT_EQ(LastFolderLevels(QStringLiteral("/home/u/x.kxd"), 9), QStringLiteral("home/u/"));
    // Stored names cannot lead out of the folder they are restored below.
    EXPECT_EQ(LastFolderLevels(QStringLiteral("C:\\A\\..\\..\\x.dat"), 3), QStringLiteral("A/"));
}

TEST_F(FileStuffTest, FolderTestsAndCounting)
{
    EXPECT_TRUE(DirExists(FSource));
    EXPECT_FALSE(DirExists(FSource + QStringLiteral("fehlt")));
    // The folder's name fits the mask *.kxl on purpose: the count further down would be one too
    // high if folders were included.
    QDir(FSource).mkdir(QStringLiteral("Unter.kxl"));
    EXPECT_TRUE(IsDirEmpty(FSource));  // sub-folders do not count
    writeFile(FSource + QStringLiteral(".versteckt"), "x");
    EXPECT_FALSE(IsDirEmpty(RemoveBackslash(FSource)));
    // A missing folder counts as empty, so this result alone does not show that the folder exists.
    EXPECT_TRUE(IsDirEmpty(FSource + QStringLiteral("fehlt")));
    EXPECT_FALSE(DirExists(FSource + QStringLiteral(".versteckt")));

    writeFile(FSource + QStringLiteral("a.kxl"), "a");
    writeFile(FSource + QStringLiteral("B.KXL"), "b");
    writeFile(FSource + QStringLiteral("c.png"), "c");
    writeFile(FSource + QStringLiteral("ohne"), "d");
    int count = 10;
    CountFiles(FSource, QStringLiteral("*.kxl"), count);
    // 10 from before plus a.kxl and B.KXL: the mask ignores case.
    EXPECT_EQ(count, 12);
    CountFiles(RemoveBackslash(FSource), QStringLiteral("*.png"), count);
    EXPECT_EQ(count, 13);  // the counter is added to
    count = 0;
    CountFiles(FSource, QStringLiteral("*.*"), count);
    EXPECT_EQ(count, 5);  // every file, hidden and without extension included; no folder
}

TEST_F(FileStuffTest, CopyFilesReplacesAndStepsTheProgressLine)
{
    writeFile(FSource + QStringLiteral("a.kxd"), "neu a");
    writeFile(FSource + QStringLiteral("b.kxd"), "neu b");
    writeFile(FSource + QStringLiteral("c.txt"), "c");
    writeFile(FTarget + QStringLiteral("a.kxd"), "alt");
    int steps = 0;
    TStatusProgress displays;
    // Captures the counter by reference, so calls made inside CopyFiles show up here.
    displays.StepProgressLine = [&] { ++steps; };
    SetStatusProgress(displays);

    // The target is passed without its trailing slash; both forms have to work.
    EXPECT_TRUE(CopyFiles(FSource, RemoveBackslash(FTarget), QStringLiteral("*.kxd")).isEmpty());
    EXPECT_EQ(readFile(FTarget + QStringLiteral("a.kxd")), "neu a");
    EXPECT_EQ(readFile(FTarget + QStringLiteral("b.kxd")), "neu b");
    EXPECT_FALSE(QFileInfo::exists(FTarget + QStringLiteral("c.txt")));
    EXPECT_EQ(readFile(FSource + QStringLiteral("a.kxd")), "neu a");
    // One step for each of the two files that fit the mask; c.txt does not count.
    EXPECT_EQ(steps, 2);
}

TEST_F(FileStuffTest, CopyFilesReportsTheFilesItCouldNotCopy)
{
    writeFile(FSource + QStringLiteral("a.kxd"), "a");
    writeFile(FSource + QStringLiteral("b.kxd"), "b");
    QDir(FTarget).mkdir(QStringLiteral("b.kxd"));  // a folder in the way
    // The result lists bare file names without their folder.
    EXPECT_EQ(CopyFiles(FSource, FTarget, QStringLiteral("*.kxd")), QStringList{QStringLiteral("b.kxd")});
    EXPECT_EQ(readFile(FTarget + QStringLiteral("a.kxd")), "a");
    // Onto itself: refused, and the file stays intact.
    EXPECT_EQ(CopyFiles(FSource, FSource, QStringLiteral("a.kxd")), QStringList{QStringLiteral("a.kxd")});
    EXPECT_EQ(readFile(FSource + QStringLiteral("a.kxd")), "a");
    // The target folder does not exist. Both names come back, so the loop goes on after the first
    // failure.
    EXPECT_EQ(CopyFiles(FSource, FTarget + QStringLiteral("fehlt/"), QStringLiteral("*.kxd")).size(), 2);
}

TEST_F(FileStuffTest, MoveFilesKeepsFilesWhoseNameIsTaken)
{
    writeFile(FSource + QStringLiteral("a.kxl"), "a");
    writeFile(FSource + QStringLiteral("b.kxl"), "b");
    writeFile(FTarget + QStringLiteral("b.kxl"), "alt");
    // Unlike CopyFiles, moving does not replace: b.kxl is reported and both its versions stay as
    // they were.
    EXPECT_EQ(MoveFiles(FSource, FTarget, QStringLiteral("*.kxl")), QStringList{QStringLiteral("b.kxl")});
    EXPECT_FALSE(QFileInfo::exists(FSource + QStringLiteral("a.kxl")));
    EXPECT_EQ(readFile(FTarget + QStringLiteral("a.kxl")), "a");
    EXPECT_EQ(readFile(FSource + QStringLiteral("b.kxl")), "b");
    EXPECT_EQ(readFile(FTarget + QStringLiteral("b.kxl")), "alt");
}

TEST_F(FileStuffTest, CopyFileToFreeNameNumbersTakenNames)
{
    const QString source = FSource + QStringLiteral("Muster.png");
    writeFile(source, "neu");
    QString name;
    // False means the file kept its own name, true that a number had to be added. The name
    // actually used comes back in the last argument.
    EXPECT_FALSE(CopyFileToFreeName(source, FTarget, name));
    EXPECT_EQ(name, QStringLiteral("Muster.png"));
    writeFile(FTarget + QStringLiteral("Muster1.png"), "eins");
    // Muster.png is taken by the first copy and Muster1.png by the line above, so the search ends
    // at 2.
    EXPECT_TRUE(CopyFileToFreeName(source, FTarget, name));
    EXPECT_EQ(name, QStringLiteral("Muster2.png"));
    EXPECT_EQ(readFile(FTarget + QStringLiteral("Muster2.png")), "neu");
    EXPECT_EQ(readFile(FTarget + QStringLiteral("Muster1.png")), "eins");
}

// A copy that fails is reported, not passed off as a name to use.
TEST_F(FileStuffTest, CopyFileToFreeNameRaisesWhenTheCopyFails)
{
    QString name = QStringLiteral("vorher");
    EXPECT_THROW(CopyFileToFreeName(FSource + QStringLiteral("fehlt.png"), FTarget, name), EInOutError);
    // The caller's variable keeps its old value when the copy fails.
    EXPECT_EQ(name, QStringLiteral("vorher"));
    writeFile(FSource + QStringLiteral("Muster.png"), "x");
    EXPECT_THROW(
        CopyFileToFreeName(FSource + QStringLiteral("Muster.png"), FTarget + QStringLiteral("fehlt/"), name),
        EInOutError);
}

TEST_F(FileStuffTest, FileSizes)
{
    writeFile(FSource + QStringLiteral("f"), QByteArray(1234, 'x'));
    EXPECT_EQ(GetFileSizeByName(FSource + QStringLiteral("f")), 1234);
    // A missing file also gives 0, so the size cannot tell it from an empty one.
    EXPECT_EQ(GetFileSizeByName(FSource + QStringLiteral("fehlt")), 0);
    // Beyond 4 GB (a sparse file, no disk space needed).
    QFile big(FSource + QStringLiteral("gross"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // The cast comes before the shift because 5 << 30 does not fit into an int. A size cut to 32
    // bits would show up as 1073741831.
    const qint64 size = (qint64(5) << 30) + 7;
    if (!big.resize(size)) {
        GTEST_SKIP() << "no sparse files here";
    }
    big.close();
    EXPECT_EQ(GetFileSizeByName(big.fileName()), size);
}

TEST_F(FileStuffTest, TempFileStampsAreUniqueWithinOneSecond)
{
    // Fills gTempPath, which the pattern below is built from.
    InitBasics(true);
    const QString first = GetTempFileStamp(QStringLiteral("_Bild"));
    // The path is escaped because it may contain characters with a meaning in a pattern. The
    // optional number after the twelve digits keeps names apart that share one time stamp.
    const QRegularExpression pattern(QRegularExpression::escape(gTempPath) +
                                     QStringLiteral("~JVQ\\d{12}(-\\d+)?_Bild\\.tmp"));
    EXPECT_TRUE(pattern.match(first).hasMatch()) << first.toStdString();
    std::set<QString> names{first};
    for (int i = 0; i < 50; ++i) {
        names.insert(GetTempFileStamp(QStringLiteral("_Bild")));
    }
    // The first name plus 50 more; a repeated name would leave the set smaller.
    EXPECT_EQ(names.size(), 51u);
    // A name that exists on disk is not handed out either.
    const QString next = GetTempFileStamp(QString());
    writeFile(next, "belegt");
    EXPECT_NE(GetTempFileStamp(QString()), next);
    // This file lies in the general temporary folder, outside the fixture's two folders, so it is
    // removed here.
    QFile::remove(next);
}

TEST_F(FileStuffTest, ReadUtf16File)
{
    const QString path = FSource + QStringLiteral("reg.txt");
    // The length is given because the text contains zero bytes, where a plain C string would end:
    // 2 bytes of byte order mark and 5 characters of 2 bytes make 12.
    writeFile(path, QByteArray("\xFF\xFE"
                               "[\0\xFC\0]\0\r\0\n\0",
                               12));
    EXPECT_EQ(ReadUtf16File(path), QStringLiteral("[ü]\r\n"));
    writeFile(path, QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(ReadUtf16File(path), QString());
    // The literal is split because the A would otherwise be read as a further digit of the hex
    // escape before it.
    writeFile(path, QByteArray("\xFF\xFE"
                               "A\0B",
                               5));
    EXPECT_EQ(ReadUtf16File(path), QStringLiteral("A"));  // a stray last byte is no character
    EXPECT_THROW(ReadUtf16File(FSource + QStringLiteral("fehlt")), EFOpenError);
}
