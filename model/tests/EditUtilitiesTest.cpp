/*
 * Tests three separate groups of helpers: colour lookups for dialogs, moving a folder's files, and
 * the font lists. The tests are plain TEST cases without a fixture, so the font test resets the
 * document state it fills by itself. The folder test works in a temporary directory.
 */
#include "model/DialogColors.h"
#include "model/DocumentState.h"
#include "model/FolderMoves.h"
#include "model/FontLists.h"

#include "platform/vcl/SystemColors.h"
#include "tests/common/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(DialogColors, StandardColoursAreFoundByTheirIndex)
{
    // Colour values hold blue in the high byte, then green, then red. A colour outside the list
    // gives -1.
    EXPECT_EQ(IndexOfStdColor(0x1FFFFFFF), 16);
    EXPECT_EQ(IndexOfStdColor(0x000000), 0);
    EXPECT_EQ(IndexOfStdColor(0xFFFFFF), 15);
    EXPECT_EQ(IndexOfStdColor(0x008080), 3);
    EXPECT_EQ(IndexOfStdColor(clWindowText), 17);
    EXPECT_EQ(IndexOfStdColor(0x123456), -1);
}

TEST(DialogColors, LightTextGetsAGreyPreviewPanel)
{
    EXPECT_EQ(ContrastPanelColor(0x00FFFF), 0x808080);  // yellow
    EXPECT_EQ(ContrastPanelColor(0x800000), 0xFFFFFF);  // dark blue
    EXPECT_EQ(ContrastPanelColor(0xFFFFFF), 0x808080);
}

TEST(FolderMoves, FilesMoveAndTheEmptiedSourceGoes)
{
    const QString root = TestEnvironment::makeTempDir();
    const QString source = root + QStringLiteral("/alt/");
    const QString target = root + QStringLiteral("/neu/tief/");
    QDir().mkpath(source);
    for (const char* name : {"a.kxl", "b.jpg"}) {
        QFile file(source + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The target path neu/tief does not exist yet, so MoveFolderContents has to create it. True
    // means that no file was left behind.
    EXPECT_TRUE(MoveFolderContents(source, target));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("a.kxl")));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("b.jpg")));
    EXPECT_FALSE(QDir(source).exists());

    // A file whose name is taken in the target stays, and so does its folder.
    QDir().mkpath(source);
    QFile(target + QStringLiteral("a.kxl")).copy(source + QStringLiteral("a.kxl"));
    EXPECT_FALSE(MoveFolderContents(source, target));
    EXPECT_TRUE(QFile::exists(source + QStringLiteral("a.kxl")));
}

TEST(FontLists, TrueTypeFacesAreSortedAndStylesNamed)
{
    FillTrueTypeFontList();
    const QStringList& names = DocState().gFontNames;
    EXPECT_TRUE(names.contains(QStringLiteral("Liberation Sans")));
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted);

    const auto styles = GetFontStyleNames(QStringLiteral("Liberation Sans"));
    // The entries are read by index below, so a wrong size has to stop the test here. All four
    // faces of Liberation Sans must be available.
    ASSERT_EQ(styles.size(), 4u);
    EXPECT_EQ(styles[0].first, QStringLiteral("Standard"));
    EXPECT_EQ(styles[3].first, QStringLiteral("Fett Kursiv"));
    EXPECT_EQ(styles[3].second, 3);
    // names refers into the document state, so it must not be used after this reset.
    ResetDocumentState();
}
