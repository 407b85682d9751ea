#pragma once

// The picture store of the undo stack: undo snapshots do not hold the JPEG
// data of their pictures but the number of an entry here, whose data lie in
// a temporary file ("~JVQ" + date-time + eight-digit number + ".tmp" in the
// temporary folder). A picture remembers its entry (its undo handle), so an
// unchanged picture is written to disk once and counted once per snapshot
// that holds it. An entry also keeps the picture's colour corrections, which
// the layout format cannot carry.

#include "model/BildKorrekturen.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class TMemoryStream;
class TReader;
class TWriter;

class TUndoBildStore {
public:
    TUndoBildStore() = default;
    TUndoBildStore(const TUndoBildStore&) = delete;
    TUndoBildStore& operator=(const TUndoBildStore&) = delete;
    // Deletes every file.
    ~TUndoBildStore();

    // The number to write into a snapshot for a picture with these data and
    // corrections (0 for no data and neutral corrections). When Handle names
    // a live entry of the same data and corrections, that entry is counted
    // once more and nothing is written to disk; otherwise a new entry takes
    // the data (sharing the file when only the corrections changed) and
    // Handle names it.
    int StorePicture(const TMemoryStream& daten, const TBildKorrekturen& korrekturen, int& handle);
    // For the number read from a snapshot: when it names a live entry, Daten
    // is loaded from its file, the corrections are taken and Handle names the
    // entry, which loses one count (at once, or when the snapshot being
    // restored has been read completely). A number that names no live entry
    // leaves Daten and the corrections as they are and clears Handle.
    void RestorePicture(int id, TMemoryStream& daten, TBildKorrekturen& korrekturen, int& handle);

    // Counts given up by RestorePicture between these calls are given up only
    // by CommitRestore; AbortRestore keeps them, so a snapshot that could not
    // be read completely can still be restored later.
    void BeginRestore();
    void CommitRestore();
    void AbortRestore();

    // Every entry and its file (new layout, open, shutdown).
    void DeleteAllUndoFiles();

    // What is stored now, for the undo stack's callers and tests.
    int EntryCount() const { return static_cast<int>(FEntries.size()); }
    int FileCount() const;
    int RefCount(int handle) const;
    QString FileName(int handle) const;

private:
    class TUndoFile;
    struct TEntry {
        int RefCount = 1;
        std::shared_ptr<TUndoFile> File;  // null for a picture without data
        TBildKorrekturen Korrekturen;
    };

    TEntry* Live(int handle);
    void Release(int handle);

    std::map<int, TEntry> FEntries;
    int FLastId = 0;  // numbers stay unique for the whole run
    bool FRestoring = false;
    std::vector<int> FReleased;
};

// The store of the run.
TUndoBildStore& UndoBildStore();

// A picture's data in an undo snapshot, right after its Boolean Eingebettet:
// one Integer, the number StorePicture gives (linked pictures too, for their
// corrections). Reading restores data and corrections from the entry.
void WriteUndoPicture(TWriter& writer, const TMemoryStream& daten, const TBildKorrekturen& korrekturen,
                      int& handle);
void ReadUndoPicture(TReader& reader, TMemoryStream& daten, TBildKorrekturen& korrekturen, int& handle);
