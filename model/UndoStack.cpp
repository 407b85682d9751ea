/*
 * Keeps a list of document snapshots and puts the newest one back on undo. PushUndoStep writes the
 * layout into a memory stream and PopUndoStep reads it back, both with the undo flag set on their
 * writer or reader, while the picture store counts the pictures the snapshots use. The list and
 * its flags live in one state object made on first use.
 */
#include "model/UndoStack.h"

#include "model/DocumentState.h"
#include "model/LayoutFile.h"
#include "model/UndoStore.h"
#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"
#include "platform/stream/Writer.h"

namespace {

std::unique_ptr<TUndoState>& state()
{
    static std::unique_ptr<TUndoState> current;
    return current;
}

}  // namespace

TUndoState& UndoState()
{
    std::unique_ptr<TUndoState>& current = state();
    if (!current) {
        current = std::make_unique<TUndoState>();
    }
    return *current;
}

void ResetUndoState()
{
    state() = std::make_unique<TUndoState>();
    UndoBildStore().DeleteAllUndoFiles();
}

void PushUndoStep(const QString& caption)
{
    auto snapshot = std::make_unique<TMemoryStream>();
    TWriter writer(*snapshot);
    writer.SetUndoSnapshot(true);
    WriteLayout(writer);
    snapshot->SetPosition(0);
    std::deque<TUndoStep>& list = UndoState().gUndoList;
    // The snapshot is complete before the list is touched, so a failed write costs no old step.
    // With 20 steps held, the oldest goes and the count ends at 20 again.
    if (static_cast<int>(list.size()) >= gUndoMax) {
        DropFirstUndoStep();
    }
    list.push_back({caption, std::move(snapshot), !DocState().gModified});
}

void PopUndoStep()
{
    std::deque<TUndoStep>& list = UndoState().gUndoList;
    if (list.empty()) {
        return;
    }
    TUndoStep& step = list.back();
    step.Snapshot->SetPosition(0);
    TUndoBildStore& store = UndoBildStore();
    // From here on the store just notes which counts are given up, so a failure further down can
    // leave them in place.
    store.BeginRestore();
    bool read = false;
    try {
        TReader reader(*step.Snapshot);
        reader.SetUndoSnapshot(true);
        read = ReadLayout(reader);
    } catch (...) {
        store.AbortRestore();
        throw;
    }
    if (!read) {
        store.AbortRestore();
        throw EReadError(QString::fromLatin1(StreamMessages::ReadError));
    }
    store.CommitRestore();
    // step refers into the list, so its flag is read before pop_back destroys it.
    DocState().gModified = !step.Unmodified;
    list.pop_back();
}

void ClearUndoSteps()
{
    UndoState().gUndoList.clear();
    UndoBildStore().DeleteAllUndoFiles();
}

void DropLastUndoStep()
{
    std::deque<TUndoStep>& list = UndoState().gUndoList;
    if (!list.empty()) {
        list.pop_back();
    }
}

void DropFirstUndoStep()
{
    std::deque<TUndoStep>& list = UndoState().gUndoList;
    if (!list.empty()) {
        list.pop_front();
    }
}

int UndoStepCount()
{
    return static_cast<int>(UndoState().gUndoList.size());
}

QString LastUndoCaption()
{
    const std::deque<TUndoStep>& list = UndoState().gUndoList;
    return list.empty() ? QString() : list.back().Caption;
}

void SetDocumentSaved()
{
    DocState().gModified = false;
    // The file now equals the present document, so undoing to an earlier step has to set the
    // modified flag.
    for (TUndoStep& step : UndoState().gUndoList) {
        step.Unmodified = false;
    }
}
