// The folder tree on a folder tree of the test's own below the home folder:
// the places on the first level, expanding, selecting by path (the deepest
// folder that exists), the computer node that cannot be chosen, a folder
// that vanishes while it is shown, and making folders only below the
// selected one.

#include "lib/widgets/DirTreeView.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Reads only the nodes the tree already holds and never the disk, so a folder that has not been
// expanded yet gives an empty list.
QStringList ChildTexts(const QTreeWidgetItem* node)
{
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i) {
        texts.append(node->child(i)->text(0));
    }
    return texts;
}

// Every folder below Folder, relative to it.
QStringList FoldersBelow(const QString& folder)
{
    QStringList folders;
    // Hidden folders are included, so that a stray folder with a leading dot would show in a
    // comparison too.
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        folders.append(QDir(folder).relativeFilePath(it.next()));
    }
    // QDirIterator promises no order, so only sorted lists can be compared as a whole.
    folders.sort();
    return folders;
}

// Gives each test a folder of its own with a random name below the home folder, and a tree to show
// it. The tree is a member and therefore exists before SetUp makes the folders; tests reach them
// through SetDirectory or Reload. All folder paths held here end in a slash, the form the tree
// returns as well.
class DirTreeViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        FHome = QDir::homePath() + QLatin1Char('/');
        // Id128 writes the id as bare hex digits without braces or dashes, so the first eight are
        // usable in a folder name.
        FName = QStringLiteral("Baum-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
        FBase = FHome + FName + QLatin1Char('/');
        // The names serve different tests: a nested pair for walking a path, an A without
        // subfolders, a lower-case b for the sort order and a hidden folder. mkpath makes Daten on
        // the way to Bilder.
        for (const char* folder : {"Daten/Bilder", "A", "b", ".versteckt"}) {
            ASSERT_TRUE(QDir().mkpath(FBase + QLatin1String(folder)));
        }
        // A plain file beside the folders, which must not turn up as a node.
        QFile file(FBase + QStringLiteral("Datei.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        FTree.resize(300, 400);
    }
    void TearDown() override { QDir(FBase).removeRecursively(); }

    QTreeWidgetItem* Root() const { return FTree.topLevelItem(0); }
    // Holds only while the fixed kind is among the drive types; without it the home folder is not
    // on the first level.
    QTreeWidgetItem* HomeNode() const { return Root()->child(0); }
    // Selecting by path makes the tree load the levels down to the folder, so no test has to
    // expand them by hand. Callers check the result for null before using it.
    QTreeWidgetItem* BaseNode()
    {
        FTree.SetDirectory(FBase);
        return FTree.currentItem();
    }

    QString FHome;
    QString FName;
    QString FBase;
    TDirTreeView FTree;
};

TEST_F(DirTreeViewTest, TheFirstLevelShowsHomeAndTheUserFoldersFirstAndTheRootLast)
{
    // Made before the reload, so that the second place is there even if the home folder had no
    // such folder.
    ASSERT_TRUE(QDir().mkpath(FHome + QStringLiteral("Documents")));
    FTree.Reload();
    ASSERT_EQ(FTree.topLevelItemCount(), 1);
    EXPECT_TRUE(Root()->isExpanded());
    // Asserted, not just expected, because the lines below dereference the first, second and last
    // child.
    ASSERT_GE(Root()->childCount(), 3);
    EXPECT_EQ(FTree.NodePath(HomeNode()), FHome);
    EXPECT_EQ(FTree.NodePath(Root()->child(1)), FHome + QStringLiteral("Documents/"));
    EXPECT_EQ(Root()->child(1)->text(0), QStringLiteral("Documents"));
    EXPECT_EQ(FTree.NodePath(Root()->child(Root()->childCount() - 1)), QStringLiteral("/"));
    EXPECT_EQ(HomeNode()->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(HomeNode()->childCount(), 0);  // folders are read when a node is expanded

    // Fixed places only with the fixed kind; drive nodes that cannot expand.
    FTree.SetDriveTypes(DriveTypeSet({dtNetwork, dtCDROM}));
    // Also passes with no children at all, since a machine may have neither network nor optical
    // volumes; only the absence of the fixed places is tested.
    for (int i = 0; i < Root()->childCount(); ++i) {
        EXPECT_NE(FTree.NodePath(Root()->child(i)), FHome);
        EXPECT_NE(FTree.NodePath(Root()->child(i)), QStringLiteral("/"));
    }
    FTree.SetDriveTypes(DriveTypeSet({dtFixed}));
    FTree.SetDrivesOnly(true);
    EXPECT_EQ(FTree.NodePath(HomeNode()), FHome);
    EXPECT_EQ(HomeNode()->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    // Expanding must add nothing here, although the home folder does have subfolders.
    HomeNode()->setExpanded(true);
    EXPECT_EQ(HomeNode()->childCount(), 0);
}

TEST_F(DirTreeViewTest, VolumesCountAsTheKindOfTheirFileSystem)
{
    // For ext4 the removable flag decides between dtFixed and dtFloppy. For optical file systems
    // the type name decides: udf counts as dtCDROM even with the flag false.
    const struct {
        const char* type;
        bool removable;
        TDriveType kind;
    } cases[] = {
        {"ext4", false, dtFixed},   {"ext4", true, dtFloppy},   {"vfat", true, dtFloppy},
        {"nfs4", false, dtNetwork}, {"cifs", false, dtNetwork}, {"fuse.sshfs", false, dtNetwork},
        {"iso9660", true, dtCDROM}, {"udf", false, dtCDROM},    {"tmpfs", false, dtRAM},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VolumeDriveType(c.type, c.removable), c.kind) << c.type << " " << c.removable;
    }
}

TEST_F(DirTreeViewTest, ExpandingReadsTheFoldersSortedByNameHiddenOnesIncluded)
{
    QTreeWidgetItem* base = BaseNode();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->text(0), FName);
    base->setExpanded(true);
    // The place of b before Daten shows that letter case is ignored in sorting; by character code
    // the capital D would come first. Datei.txt is missing because it is no folder.
    EXPECT_EQ(ChildTexts(base), (QStringList{QStringLiteral(".versteckt"), QStringLiteral("A"),
                                             QStringLiteral("b"), QStringLiteral("Daten")}));
    // Child 1 is A, which has no subfolders. Before it is read the tree cannot know that, so it
    // shows an expander, and gives it up once the expansion has found nothing.
    QTreeWidgetItem* empty = base->child(1);
    EXPECT_EQ(empty->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    empty->setExpanded(true);
    EXPECT_EQ(empty->childCount(), 0);
    EXPECT_EQ(empty->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // Read once: a folder made afterwards shows after a reload.
    ASSERT_TRUE(QDir().mkpath(FBase + QStringLiteral("Neu")));
    base->setExpanded(false);
    base->setExpanded(true);
    // Four as before: collapsing and expanding again does not read the disk a second time.
    EXPECT_EQ(base->childCount(), 4);
    FTree.Reload();
    // The node is fetched anew from the tree instead of through base, because a reload may replace
    // the items; the selected folder itself survives it.
    FTree.currentItem()->setExpanded(true);
    EXPECT_TRUE(ChildTexts(FTree.currentItem()).contains(QStringLiteral("Neu")));
}

TEST_F(DirTreeViewTest, ADirectorySelectsTheDeepestFolderOfItsPathThatExists)
{
    QLabel label;
    FTree.SetDirLabel(&label);
    // The walk compares the parts of the path with node names one by one and stops at the first
    // that has no match. Neither ".." nor the empty part of a double slash is resolved, so
    // "Daten/../b/" ends at Daten and not at b. A missing slash at the end makes no difference.
    const struct {
        QString path;
        QString selected;
    } cases[] = {
        {FBase + QStringLiteral("Daten/Bilder/"), FBase + QStringLiteral("Daten/Bilder/")},
        {FBase + QStringLiteral("Daten/Bilder"), FBase + QStringLiteral("Daten/Bilder/")},
        {FBase + QStringLiteral("Daten/Layouts/"), FBase + QStringLiteral("Daten/")},
        {FBase + QStringLiteral("daten/Bilder/"), FBase},  // names are matched in their letter case
        {FBase + QStringLiteral("Daten/../b/"), FBase + QStringLiteral("Daten/")},
        {FBase + QStringLiteral("Daten//Bilder/"), FBase + QStringLiteral("Daten/")},
        {FHome, FHome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FTree.SetDirectory(QString());
        // Created after the selection is cleared, so that only the signal of the SetDirectory call
        // under test is counted.
        QSignalSpy changed(&FTree, &TDirTreeView::OnChange);
        FTree.SetDirectory(c.path);
        EXPECT_EQ(FTree.Directory(), c.selected);
        ASSERT_NE(FTree.currentItem(), nullptr);
        EXPECT_TRUE(FTree.currentItem()->isSelected());
        EXPECT_EQ(FTree.NodePath(FTree.currentItem()), c.selected);
        // The label shows the path without its closing slash, while Directory keeps it.
        EXPECT_EQ(label.text(), c.selected.chopped(1));
        // One signal for the whole walk, however many levels it passes.
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST_F(DirTreeViewTest, TheComputerNodeIsNoFolderToChoose)
{
    FTree.SetDirectory(FBase);
    // Shown so that the items have real positions for the mouse clicks below.
    FTree.show();
    QSignalSpy changed(&FTree, &TDirTreeView::OnChange);
    const QRect computer = FTree.visualItemRect(Root());
    QTest::mouseClick(FTree.viewport(), Qt::LeftButton, {}, computer.center());
    // A click on the computer node leaves the earlier choice in place and sends no signal.
    EXPECT_FALSE(Root()->isSelected());
    EXPECT_EQ(FTree.Directory(), FBase);
    EXPECT_EQ(changed.count(), 0);

    QTest::mouseClick(FTree.viewport(), Qt::LeftButton, {}, FTree.visualItemRect(HomeNode()).center());
    EXPECT_EQ(FTree.Directory(), FHome);
    EXPECT_EQ(changed.count(), 1);

    FTree.SetDirectory(QString());
    EXPECT_EQ(FTree.Directory(), QString());
    EXPECT_TRUE(FTree.selectedItems().isEmpty());
    // Clearing the selection counts as a change as well, which makes the second signal.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DirTreeViewTest, AFolderThatVanishesWhileShownHasNoFoldersAndGoesWithTheReload)
{
    FTree.SetDirectory(FBase + QStringLiteral("Daten/Bilder/"));
    // Taken before the folder is deleted: the node stays in the tree, and expanding it must cope
    // with a path that is gone.
    QTreeWidgetItem* bilder = FTree.currentItem();
    ASSERT_TRUE(QDir(FBase + QStringLiteral("Daten")).removeRecursively());
    bilder->setExpanded(true);
    EXPECT_EQ(bilder->childCount(), 0);
    EXPECT_THROW(FTree.CreateFolder(QStringLiteral("Neu")), EInOutError);
    // The failed call must not have rebuilt the missing parents on the way to the new folder.
    EXPECT_FALSE(QFileInfo::exists(FBase + QStringLiteral("Daten")));

    FTree.Reload();
    // Both Bilder and its parent Daten are gone, so the selection climbs two levels to the nearest
    // folder left.
    EXPECT_EQ(FTree.Directory(), FBase);
    EXPECT_EQ(FTree.currentItem()->text(0), FName);
    EXPECT_FALSE(ChildTexts(FTree.currentItem()).contains(QStringLiteral("Daten")));
}

TEST_F(DirTreeViewTest, AFolderIsMadeOnlyBelowTheSelectedOneUnderASimpleName)
{
    FTree.SetDirectory(FBase + QStringLiteral("Daten/"));
    EXPECT_EQ(FTree.CreateFolder(QStringLiteral("Neu 1")), FBase + QStringLiteral("Daten/Neu 1/"));
    EXPECT_TRUE(QFileInfo(FBase + QStringLiteral("Daten/Neu 1")).isDir());
    EXPECT_EQ(FTree.Directory(), FBase + QStringLiteral("Daten/Neu 1/"));
    EXPECT_EQ(FTree.currentItem()->text(0), QStringLiteral("Neu 1"));
    FTree.SetDirectory(FBase + QStringLiteral("Daten/"));
    // Bilder exists already from SetUp; asking for it again is no error and returns its path.
    EXPECT_EQ(FTree.CreateFolder(QStringLiteral("Bilder")), FBase + QStringLiteral("Daten/Bilder/"));

    FTree.SetDirectory(FBase + QStringLiteral("A/"));
    // The snapshot covers the whole home folder, not just A, so that a folder made beside or above
    // the selected one would be noticed.
    const QStringList before = FoldersBelow(FHome);
    // A name must be a single path part. Refused are the empty name, the two dot names, both kinds
    // of slash and an embedded zero character, at which a C string would end, leaving just "x".
    for (const QString& name : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("x/y"),
                                QStringLiteral("../Raus"), QStringLiteral("/tmp"), QStringLiteral("x\\y"),
                                QStringLiteral("x") + QChar(0) + QStringLiteral("y")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(FTree.CreateFolder(name), EInOutError);
        EXPECT_EQ(FTree.Directory(), FBase + QStringLiteral("A/"));
    }
    EXPECT_EQ(FoldersBelow(FHome), before);
    // With A selected, "../Raus" would have landed in the test folder, next to A.
    EXPECT_FALSE(QFileInfo::exists(FBase + QStringLiteral("Raus")));

    FTree.SetDirectory(QString());
    // The name is fine here; the call fails because there is no selected folder to put it in.
    EXPECT_THROW(FTree.CreateFolder(QStringLiteral("Neu")), EInOutError);
}

}  // namespace
