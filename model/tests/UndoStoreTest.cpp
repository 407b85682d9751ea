/*
 * Stores pictures in temporary files for undo snapshots and takes them back, checking numbers, use
 * counts and files. StorePicture returns the number a snapshot keeps, or 0 if there is nothing to
 * keep, and remembers the entry in the picture's handle for the next call. RestorePicture hands
 * out data and corrections and gives up one use; with the last use the entry and its file go.
 * Between BeginRestore and CommitRestore that giving up is put off, so that AbortRestore can leave
 * the counts as they were.
 */
#include "model/UndoStore.h"

#include "lib/gui/DataFolders.h"
#include "platform/stream/MemoryStream.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The text is taken up to its closing zero, which is not part of the data.
TMemoryStream Daten(const char* text)
{
    return TMemoryStream(QByteArray(text));
}

}  // namespace

TEST(UndoStore, AnUnchangedPictureIsWrittenOnceAndCountedPerSnapshot)
{
    TUndoBildStore store;
    const TMemoryStream daten = Daten("jpeg bytes");
    // 0 means the picture has no entry yet. The first call sets the handle, and through it the
    // second finds the unchanged data and just raises the count.
    int handle = 0;
    const int first = store.StorePicture(daten, {}, handle);
    const int second = store.StorePicture(daten, {}, handle);
    ASSERT_NE(first, 0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(store.FileCount(), 1);
    EXPECT_EQ(store.RefCount(handle), 2);

    // The name is asked for before the restores, since the entry no longer exists after the
    // second.
    const QString file = store.FileName(handle);
    const QFileInfo info(file);
    EXPECT_TRUE(info.exists());
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("~JVQ")));
    EXPECT_TRUE(info.fileName().endsWith(QStringLiteral(".tmp")));

    // Each restore answers one of the two stores. The second must still deliver the bytes, so the
    // file may be deleted only after it was read.
    for (int restore = 0; restore < 2; ++restore) {
        TMemoryStream target;
        TBildKorrekturen korrekturen;
        int restored = 0;
        store.RestorePicture(first, target, korrekturen, restored);
        EXPECT_EQ(target.Bytes(), QByteArray("jpeg bytes"));
    }
    EXPECT_EQ(store.EntryCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(UndoStore, AnEmptyPictureWritesNoHandleAndNeverTakesAnotherSnapshotsFile)
{
    TUndoBildStore store;
    int handle = 0;
    // The number is kept apart because the next call sets the handle back to 0. The empty picture
    // must not lower the count of 1, which belongs to the older snapshot.
    const int stored = store.StorePicture(Daten("picture"), {}, handle);
    // The picture loses its data but still remembers the entry.
    EXPECT_EQ(store.StorePicture(TMemoryStream(), {}, handle), 0);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(store.RefCount(stored), 1);

    // Restoring the snapshot of the empty picture reads nothing; the file of
    // the older snapshot is still there for it.
    TMemoryStream empty;
    TBildKorrekturen korrekturen;
    int restored = 0;
    store.RestorePicture(0, empty, korrekturen, restored);
    EXPECT_TRUE(empty.Bytes().isEmpty());
    EXPECT_EQ(store.FileCount(), 1);
}

TEST(UndoStore, ColourCorrectionsTravelWithTheEntry)
{
    TUndoBildStore store;
    const TMemoryStream daten = Daten("picture");
    int handle = 0;
    const int neutral = store.StorePicture(daten, {}, handle);
    TBildKorrekturen hell;
    hell.Helligkeit = 128;
    hell.Graustufen = true;
    // The same data with other corrections get a new number but no new file. The file therefore
    // has two entries behind it and goes only when both are restored.
    const int brighter = store.StorePicture(daten, hell, handle);
    EXPECT_NE(brighter, neutral);
    EXPECT_EQ(store.FileCount(), 1) << "only the corrections changed";

    TMemoryStream target;
    TBildKorrekturen korrekturen;
    int restored = 0;
    store.RestorePicture(brighter, target, korrekturen, restored);
    EXPECT_EQ(korrekturen, hell);
    store.RestorePicture(neutral, target, korrekturen, restored);
    EXPECT_TRUE(korrekturen.IsNeutral());
    EXPECT_EQ(store.FileCount(), 0);

    // A linked picture (no data in the snapshot) keeps its corrections too.
    int linked = 0;
    // Corrections alone are worth an entry, though no file is written. Empty data with neutral
    // corrections would give 0 instead.
    const int onlyCorrections = store.StorePicture(TMemoryStream(), hell, linked);
    EXPECT_NE(onlyCorrections, 0);
    EXPECT_EQ(store.FileCount(), 0);
}

TEST(UndoStore, CountsOfAnAbortedRestoreAreKept)
{
    TUndoBildStore store;
    int handle = 0;
    const int id = store.StorePicture(Daten("picture"), {}, handle);

    TMemoryStream target;
    TBildKorrekturen korrekturen;
    // The use given up after BeginRestore is only noted. AbortRestore forgets it and the count
    // stays 1, so the same number can be restored again below.
    store.BeginRestore();
    store.RestorePicture(id, target, korrekturen, handle);
    store.AbortRestore();
    EXPECT_EQ(store.RefCount(id), 1);

    store.BeginRestore();
    store.RestorePicture(id, target, korrekturen, handle);
    EXPECT_EQ(store.RefCount(id), 1) << "given up only when the snapshot was read";
    // Now the noted use is taken off, the count reaches 0 and the entry goes.
    store.CommitRestore();
    EXPECT_EQ(store.EntryCount(), 0);
}

TEST(UndoStore, UnknownNumbersLeaveTheDataAndClearingDeletesEveryFile)
{
    TUndoBildStore store;
    TMemoryStream target = Daten("kept");
    TBildKorrekturen korrekturen;
    // A handle other than 0 shows that an unknown number clears it, while the target's data stay
    // as they are.
    int handle = 5;
    store.RestorePicture(4711, target, korrekturen, handle);
    EXPECT_EQ(target.Bytes(), QByteArray("kept"));
    EXPECT_EQ(handle, 0);

    int a = 0;
    int b = 0;
    const int first = store.StorePicture(Daten("a"), {}, a);
    store.StorePicture(Daten("b"), {}, b);
    const QString file = store.FileName(a);
    // Files are deleted here whatever their counts; both pictures are still in use once.
    store.DeleteAllUndoFiles();
    EXPECT_EQ(store.FileCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(file));

    // Numbers are never handed out twice in a run.
    int c = 0;
    // The two pictures before took first and a later number, so the third must lie above first +
    // 1. Clearing does not start the numbering again, or a handle kept from before could match a
    // new entry.
    EXPECT_GT(store.StorePicture(Daten("c"), {}, c), first + 1);
}
