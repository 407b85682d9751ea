/*
 * Stores the pictures of undo snapshots as counted entries whose data lie in temporary files.
 * StorePicture hands out or reuses a number, RestorePicture turns a number back into data and
 * corrections, and Release drops an entry once its count is used up. Files are held by shared
 * pointers, so a file goes with the last entry using it. A restore that may fail is put between
 * BeginRestore and either CommitRestore or AbortRestore.
 */
#include "model/UndoStore.h"

#include "lib/gui/Basics.h"
#include "lib/gui/FileStuff.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/MemoryStream.h"

#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <QFile>

#include <set>

// One temporary file with picture data; deleted with the last entry using it.
class TUndoBildStore::TUndoFile {
public:
    TUndoFile(const TMemoryStream& daten, int number) : FFileName(GetTempFileStamp(IntToStrZero(number, 8)))
    {
        // An object whose constructor throws gets no destructor call, so a half-written file has
        // to be removed here.
        try {
            TFileStream file(FFileName, fmCreate);
            file.WriteBuffer(daten.Memory(), daten.Bytes().size());
            file.Flush();
        } catch (...) {
            QFile::remove(FFileName);
            throw;
        }
    }
    // A copy would remove the file while the other object still names it.
    TUndoFile(const TUndoFile&) = delete;
    TUndoFile& operator=(const TUndoFile&) = delete;
    ~TUndoFile() { QFile::remove(FFileName); }

    const QString& FileName() const { return FFileName; }
    void LoadInto(TMemoryStream& daten) const { daten.LoadFromFile(FFileName); }

private:
    QString FFileName;
};

TUndoBildStore::~TUndoBildStore()
{
    DeleteAllUndoFiles();
}

TUndoBildStore::TEntry* TUndoBildStore::Live(int handle)
{
    const auto it = FEntries.find(handle);
    return it == FEntries.end() ? nullptr : &it->second;
}

int TUndoBildStore::StorePicture(const TMemoryStream& daten, const TBildKorrekturen& korrekturen, int& handle)
{
    const bool hasDaten = !daten.Bytes().isEmpty();
    if (!hasDaten && korrekturen.IsNeutral()) {
        handle = 0;
        return 0;
    }
    TEntry* entry = Live(handle);
    // The bytes are not compared, just whether there are any, so a picture given new data must
    // come with a handle that names no live entry.
    if (entry && (entry->File != nullptr) == hasDaten && entry->Korrekturen == korrekturen) {
        ++entry->RefCount;
        return handle;
    }
    TEntry fresh;
    fresh.Korrekturen = korrekturen;
    // Numbers start at 1, which leaves 0 free to mean no entry.
    const int id = ++FLastId;
    if (hasDaten) {
        // If entry 1 has a file and just the corrections change, entry 2 takes over the same file:
        // two entries, one file.
        fresh.File = entry && entry->File ? entry->File : std::make_shared<TUndoFile>(daten, id);
    }
    FEntries.emplace(id, std::move(fresh));
    handle = id;
    return id;
}

void TUndoBildStore::RestorePicture(int id, TMemoryStream& daten, TBildKorrekturen& korrekturen, int& handle)
{
    const TEntry* entry = Live(id);
    if (!entry) {
        handle = 0;
        return;
    }
    if (entry->File) {
        entry->File->LoadInto(daten);
    }
    // The corrections are copied before the release, which may erase the entry they come from.
    korrekturen = entry->Korrekturen;
    handle = id;
    if (FRestoring) {
        // An id is noted once for each picture read, so two pictures on one entry give back two
        // counts.
        FReleased.push_back(id);
    } else {
        Release(id);
    }
}

void TUndoBildStore::Release(int handle)
{
    TEntry* entry = Live(handle);
    if (entry && --entry->RefCount <= 0) {
        FEntries.erase(handle);
    }
}

void TUndoBildStore::BeginRestore()
{
    FRestoring = true;
    FReleased.clear();
}

void TUndoBildStore::CommitRestore()
{
    FRestoring = false;
    for (const int id : FReleased) {
        Release(id);
    }
    FReleased.clear();
}

void TUndoBildStore::AbortRestore()
{
    FRestoring = false;
    FReleased.clear();
}

void TUndoBildStore::DeleteAllUndoFiles()
{
    // Dropping the entries lets go of their files, whose destructors remove them from disk.
    // FLastId stays, so an old handle cannot hit a newer entry.
    FEntries.clear();
    FReleased.clear();
}

int TUndoBildStore::FileCount() const
{
    // Entries can share a file, and the set of pointers counts such a file once.
    std::set<const TUndoFile*> files;
    for (const auto& [id, entry] : FEntries) {
        if (entry.File) {
            files.insert(entry.File.get());
        }
    }
    return static_cast<int>(files.size());
}

int TUndoBildStore::RefCount(int handle) const
{
    const auto it = FEntries.find(handle);
    return it == FEntries.end() ? 0 : it->second.RefCount;
}

QString TUndoBildStore::FileName(int handle) const
{
    const auto it = FEntries.find(handle);
    return it == FEntries.end() || !it->second.File ? QString() : it->second.File->FileName();
}

TUndoBildStore& UndoBildStore()
{
    static TUndoBildStore store;
    return store;
}

void WriteUndoPicture(TWriter& writer, const TMemoryStream& daten, const TBildKorrekturen& korrekturen,
                      int& handle)
{
    writer.WriteInteger(UndoBildStore().StorePicture(daten, korrekturen, handle));
}

void ReadUndoPicture(TReader& reader, TMemoryStream& daten, TBildKorrekturen& korrekturen, int& handle)
{
    UndoBildStore().RestorePicture(reader.ReadInteger(), daten, korrekturen, handle);
}
