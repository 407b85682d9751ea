/*
 * Runs InitDocumentUnit against a temporary folder tree that plays both the installed program and
 * the common data folder. The test lays out one pattern and one symbol, points gProgramFilesDir
 * and gCommonDataPath at the tree, and then checks the copied files, the paths in DocState, the
 * pattern registry and a cursor. A second call shows which folder decides whether copying happens
 * again.
 */
#include "ModelFixture.h"
#include "TestPictures.h"

#include "lib/gui/DataFolders.h"
#include "lib/gui/DocumentServices.h"
#include "lib/gui/MusterRegistry.h"
#include "lib/gui/MyRegistry.h"
#include "lib/gui/ScreenCursors.h"
#include "model/DocumentStart.h"
#include "tests/common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using DocumentStartTest = ModelFixture;

TEST_F(DocumentStartTest, FirstStartFillsTheSharedFoldersOnce)
{
    const QString root = TestEnvironment::makeTempDir(QStringLiteral("start")) + QStringLiteral("/");
    const QString installed = root + QStringLiteral("Programme/KMZ/Gemeinsame Dateien/");
    QDir().mkpath(installed + QStringLiteral("Füllmuster"));
    QDir().mkpath(installed + QStringLiteral("R-Symbole"));
    SolidBitmap(4, 4, QColor(10, 20, 30))->SaveToFile(installed + QStringLiteral("Füllmuster/Erster.bmp"));
    QFile symbol(installed + QStringLiteral("R-Symbole/Stern.wmf"));
    ASSERT_TRUE(symbol.open(QIODevice::WriteOnly));
    symbol.write("wmf");
    symbol.close();
    // Both globals must be set before InitDocumentUnit, which derives the source and target
    // folders from them. gCommonDataPath carries its closing slash, gProgramFilesDir does not.
    gProgramFilesDir = root + QStringLiteral("Programme");
    gCommonDataPath = root + QStringLiteral("Common/");

    InitDocumentUnit();
    const TDocumentState& doc = DocState();
    EXPECT_EQ(doc.gSharedPfad, root + QStringLiteral("Common/Gemeinsame Dateien/"));
    EXPECT_EQ(gMusterPfad, doc.gSharedPfad + QStringLiteral("Füllmuster/"));
    EXPECT_EQ(doc.gSymbolPfad, doc.gSharedPfad + QStringLiteral("R-Symbole/"));
    EXPECT_TRUE(QFileInfo::exists(gMusterPfad + QStringLiteral("Erster.bmp")));
    EXPECT_TRUE(QFileInfo::exists(doc.gSymbolPfad + QStringLiteral("Stern.wmf")));
    // The pattern is registered under its file name without the extension, so Erster.bmp is found
    // as Erster.
    EXPECT_NE(FindMuster(QStringLiteral("Erster")), nullptr);
    EXPECT_TRUE(doc.gHelpFile.endsWith(QStringLiteral(".chm")));
    EXPECT_TRUE(QFileInfo(gDataRoot).isDir());
    // The picture dialog's pipette takes the slot of the move cursor.
    EXPECT_EQ(ScreenCursor(crPipette).pixmap().toImage(),
              LoadCursorResource(QStringLiteral("CR_PIPETTE")).pixmap().toImage());
    EXPECT_NE(ScreenCursor(crPipette).pixmap().toImage(),
              LoadCursorResource(QStringLiteral("CR_MOVE")).pixmap().toImage());

    // The symbol folder alone is not made again while the pattern folder exists.
    QDir(doc.gSymbolPfad).removeRecursively();
    InitDocumentUnit();
    EXPECT_FALSE(QFileInfo::exists(doc.gSymbolPfad));
}

}  // namespace
