/*
 * Checks that help windows get their position and size back, per window type and per help file.
 * Saving writes an ini section "winclass-" plus the type and also keeps the placement in a cache
 * shared by the process. Restoring asks the cache first, then the file, and puts what it read into
 * the cache. The tests therefore empty the cache wherever they mean to read the file, which is how
 * they stand in for a new program run.
 */
#include "helpctl/WindowPlacements.h"
#include "platform/vcl/IniFiles.h"
#include "tests/common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The cache is emptied at both ends so that no placement passes from one test to another, and a
// placement file left in the folder is removed. The help file itself is never created; its path is
// all that is needed.
class WindowPlacementsTest : public testing::Test {
protected:
    WindowPlacementsTest()
    {
        ClearWindowPlacements();
        FHelpFile = TestEnvironment::makeTempDir(QStringLiteral("placements")) + QStringLiteral("/Probe.chm");
        QFile::remove(PlacementFileOf(FHelpFile));
    }
    ~WindowPlacementsTest() override { ClearWindowPlacements(); }

    // Opening with WriteOnly truncates, so each call replaces the whole file. The content is on
    // disk when the method returns, since the QFile closes as it goes out of scope.
    void WriteFile(const QByteArray& content) const
    {
        QFile file(PlacementFileOf(FHelpFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The geometry of a maximised window is that of the screen area, so there the size it would
    // return to is compared instead.
    static void ExpectPlacement(const QWidget& window, const QRect& normal, bool maximized)
    {
        EXPECT_EQ(window.isMaximized(), maximized);
        EXPECT_FALSE(window.isMinimized());
        const QRect shown = maximized ? window.normalGeometry() : window.geometry();
        EXPECT_EQ(shown, normal);
    }

    QString FHelpFile;
};

TEST_F(WindowPlacementsTest, SavedPlacementsComeBackInTheNextRun)
{
    struct TCase {
        const char* Name;
        QRect Normal;
        Qt::WindowState State;
        int WinState;    // as written
        bool Maximized;  // as restored
    };
    // WinState is 1 for a normal, 2 for a minimised and 3 for a maximised window. The negative
    // left edge must go through the file unchanged. A minimised window comes back in its normal
    // size, neither minimised nor maximised.
    const TCase cases[] = {
        {"main", QRect(120, 80, 700, 500), Qt::WindowNoState, 1, false},
        {"links", QRect(-1500, 100, 640, 480), Qt::WindowNoState, 1, false},  // screen left of the primary
        {"gross", QRect(200, 150, 810, 610), Qt::WindowMaximized, 3, true},
        {"klein", QRect(300, 200, 620, 420), Qt::WindowMinimized, 2, false},  // not back maximised
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString type = QString::fromLatin1(c.Name);
        {
            // The window lives in a block of its own, so it is gone before its successor is made.
            // Its state changes after the geometry is set, which leaves c.Normal as the normal
            // rectangle.
            QWidget window;
            window.setGeometry(c.Normal);
            window.show();
            window.setWindowState(c.State);
            SaveWindowPlacement(window, type, FHelpFile);
        }
        TMemIniFile file(PlacementFileOf(FHelpFile));
        const QString section = QStringLiteral("winclass-") + type;
        EXPECT_EQ(
            file.ReadSection(section),
            QStringList({QStringLiteral("WinState"), QStringLiteral("WinLeft"), QStringLiteral("WinTop"),
                         QStringLiteral("WinHeight"), QStringLiteral("WinWidth")}));
        EXPECT_EQ(file.ReadInteger(section, QStringLiteral("WinState"), 0), c.WinState);
        // The normal rectangle is stored whatever the state: "gross" is written with 200, 150 and
        // 810 by 610, not with the size of the screen.
        EXPECT_EQ(file.ReadInteger(section, QStringLiteral("WinLeft"), 0), c.Normal.left());
        EXPECT_EQ(file.ReadInteger(section, QStringLiteral("WinTop"), 0), c.Normal.top());
        EXPECT_EQ(file.ReadInteger(section, QStringLiteral("WinHeight"), 0), c.Normal.height());
        EXPECT_EQ(file.ReadInteger(section, QStringLiteral("WinWidth"), 0), c.Normal.width());

        ClearWindowPlacements();  // the next run knows only the file
        QWidget restored;
        // Differs from the rectangles in the table, so a match below can only come from restoring.
        restored.setGeometry(10, 10, 300, 200);
        restored.show();
        RestoreWindowPlacement(restored, type, FHelpFile);
        ExpectPlacement(restored, c.Normal, c.Maximized);
        // Reading from the file has filled the cache again.
        const TWindowPlacement* cached = FindWindowPlacement(type, FHelpFile);
        ASSERT_NE(cached, nullptr);
        // 44 is the size of a Win32 WINDOWPLACEMENT: three 4-byte fields, two points of 8 bytes
        // and a rectangle of 16.
        EXPECT_EQ(cached->Length, 44);
        EXPECT_EQ(cached->Flags, c.Maximized ? WPF_RESTORETOMAXIMIZED : 0);
    }
}

TEST_F(WindowPlacementsTest, NeverMovedTypeKeepsItsPositionAndTheCacheWinsOverTheFile)
{
    QWidget window;
    window.setGeometry(40, 30, 300, 200);
    // There is neither a file nor a cache entry yet. The window is left alone, and the miss itself
    // is not cached, so a file written later is still read.
    RestoreWindowPlacement(window, QStringLiteral("main"), FHelpFile);
    EXPECT_EQ(window.geometry(), QRect(40, 30, 300, 200));
    EXPECT_EQ(FindWindowPlacement(QStringLiteral("main"), FHelpFile), nullptr);

    // A left edge of 0 is a placement at the screen's left edge.
    WriteFile("[winclass-rand]\r\nWinLeft=0\r\nWinTop=0\r\nWinHeight=400\r\nWinWidth=500\r\n");
    RestoreWindowPlacement(window, QStringLiteral("rand"), FHelpFile);
    EXPECT_EQ(window.geometry(), QRect(0, 0, 500, 400));

    // The type is asked for as MAIN and found under winclass-main, so upper and lower case do not
    // matter. This also puts the placement into the cache, where the next step finds it as "main".
    WriteFile("[winclass-main]\r\nWinLeft=100\r\nWinTop=50\r\n");
    RestoreWindowPlacement(window, QStringLiteral("MAIN"), FHelpFile);
    EXPECT_EQ(window.geometry(), QRect(100, 50, 800, 600));  // width and height by default

    WriteFile("[winclass-main]\r\nWinLeft=500\r\nWinTop=500\r\n");
    // Moves the window away first, so that 100, 50 below proves a restore from the cache and not a
    // window left where it was.
    window.setGeometry(1, 1, 10, 10);
    RestoreWindowPlacement(window, QStringLiteral("main"), FHelpFile);
    EXPECT_EQ(window.geometry(), QRect(100, 50, 800, 600));

    // Remembering changes the cache only.
    window.setGeometry(60, 70, 400, 300);
    RememberWindowPlacement(window, QStringLiteral("main"), FHelpFile);
    EXPECT_EQ(FindWindowPlacement(QStringLiteral("main"), FHelpFile)->NormalPosition,
              QRect(60, 70, 400, 300));
    // The file still holds the 500 written above, while the cache already has 60.
    EXPECT_EQ(TMemIniFile(PlacementFileOf(FHelpFile))
                  .ReadInteger(QStringLiteral("winclass-main"), QStringLiteral("WinLeft"), 0),
              500);
}

// WinLeft decides: without a number there the file counts as holding no placement. Other bad
// values fall back one by one.
TEST_F(WindowPlacementsTest, DamagedFilesGiveNoOrDefaultPlacements)
{
    struct TCase {
        const char* Name;
        QByteArray Content;
        bool Applied;
        QRect Expected;
    };
    // The explicit length keeps the zero bytes in the binary content, which would otherwise end at
    // the first of them. In "bad sizes" the left edge 10 is valid, so the placement applies, with
    // top "x" read as 0, height -4 replaced by 600, width 0 by 800, and state 99 not taken as
    // maximised.
    const TCase cases[] = {
        {"binary", QByteArray("\x00\xFF\x01[\xAB\x00=\n\x7F", 10), false, {}},
        {"no number", "[winclass-main]\r\nWinLeft=links\r\nWinTop=5\r\n", false, {}},
        {"empty left", "[winclass-main]\r\nWinLeft=\r\n", false, {}},
        {"bad sizes",
         "[winclass-main]\r\nWinLeft=10\r\nWinTop=x\r\nWinHeight=-4\r\nWinWidth=0\r\nWinState=99\r\n", true,
         QRect(10, 0, 800, 600)},
        {"other section", "[winclass-neben]\r\nWinLeft=10\r\n", false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Otherwise the placement from "bad sizes" would still be cached and would win in the case
        // after it.
        ClearWindowPlacements();
        WriteFile(c.Content);
        QWidget window;
        window.setGeometry(40, 30, 300, 200);
        RestoreWindowPlacement(window, QStringLiteral("main"), FHelpFile);
        EXPECT_EQ(window.geometry(), c.Applied ? c.Expected : QRect(40, 30, 300, 200));
        EXPECT_FALSE(window.isMaximized());
        EXPECT_EQ(FindWindowPlacement(QStringLiteral("main"), FHelpFile) != nullptr, c.Applied);
    }
    // Saving over a damaged file gives a readable one.
    QWidget window;
    window.setGeometry(15, 25, 350, 250);
    SaveWindowPlacement(window, QStringLiteral("main"), FHelpFile);
    // Forces the restore below to read the file just saved.
    ClearWindowPlacements();
    QWidget restored;
    RestoreWindowPlacement(restored, QStringLiteral("main"), FHelpFile);
    EXPECT_EQ(restored.geometry(), QRect(15, 25, 350, 250));
}

TEST_F(WindowPlacementsTest, ReadOnlyFolderKeepsThePlacementForTheRun)
{
    const QByteArray before = qgetenv("ZKX_APPDATA");
    // Nobody, root included, can create files there.
    qputenv("ZKX_APPDATA", "/proc/self/zkx-placements");
    // Asked for after the variable is changed, so this is the path under the folder that cannot be
    // written.
    const QString file = PlacementFileOf(FHelpFile);
    QWidget window;
    window.setGeometry(70, 80, 420, 320);
    EXPECT_NO_THROW(SaveWindowPlacement(window, QStringLiteral("main"), FHelpFile));
    EXPECT_FALSE(QFileInfo::exists(file));
    QWidget again;
    // With no file on disk, the placement can only come from the cache, which the failed write
    // must not have kept from being filled.
    RestoreWindowPlacement(again, QStringLiteral("main"), FHelpFile);
    EXPECT_EQ(again.geometry(), QRect(70, 80, 420, 320));
    // The environment belongs to the process, so later tests need the old folder back.
    qputenv("ZKX_APPDATA", before);
}

TEST_F(WindowPlacementsTest, EachHelpFileKeepsItsOwnPlacements)
{
    // Same folder and same window type, with just the file name different, so the name alone has
    // to keep the two apart.
    const QString other = QFileInfo(FHelpFile).absolutePath() + QStringLiteral("/Andere.chm");
    QFile::remove(PlacementFileOf(other));
    EXPECT_NE(PlacementFileOf(FHelpFile), PlacementFileOf(other));
    // The placement file takes the help file's base name, with .opt in place of .chm.
    EXPECT_TRUE(PlacementFileOf(FHelpFile).endsWith(QStringLiteral("/Probe.opt")));

    QWidget first;
    first.setGeometry(100, 100, 500, 400);
    SaveWindowPlacement(first, QStringLiteral("main"), FHelpFile);
    QWidget second;
    second.setGeometry(300, 200, 600, 450);
    SaveWindowPlacement(second, QStringLiteral("main"), other);

    // The first pass is answered from the cache. The second empties it and reads the two files, so
    // both ways of looking up must tell the help files apart.
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cache" : "files");
        if (!cached) {
            ClearWindowPlacements();
        }
        QWidget a;
        RestoreWindowPlacement(a, QStringLiteral("main"), FHelpFile);
        EXPECT_EQ(a.geometry(), QRect(100, 100, 500, 400));
        QWidget b;
        RestoreWindowPlacement(b, QStringLiteral("main"), other);
        EXPECT_EQ(b.geometry(), QRect(300, 200, 600, 450));
    }
}

}  // namespace
