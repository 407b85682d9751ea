#pragma once

// The undo stack: before every change of the document the caller pushes a
// step, a snapshot of the sheet and the field list captioned with what is
// about to happen; undo restores the newest snapshot and drops it. The
// snapshots are layout streams in memory whose pictures lie in the undo
// picture store. At most gUndoMax steps are kept; the oldest go first.
//
// Each step remembers whether the document was unmodified when it was
// taken (equal to its file), so undoing to it clears the modified flag and
// undoing to any other state sets it.

#include "platform/stream/MemoryStream.h"

#include <QString>

#include <deque>
#include <memory>

inline constexpr int gUndoMax = 20;

struct TUndoStep {
    QString Caption;
    std::unique_ptr<TMemoryStream> Snapshot;
    bool Unmodified = false;  // the document equalled its last saved state
};

struct TUndoState {
    std::deque<TUndoStep> gUndoList;  // oldest first
    // A step "Änderung der Position" or "Änderung der Größe" is open for the
    // current key-repeat or drag burst; the shell clears them on key release
    // and mouse-up.
    bool gMoveUndoOpen = false;
    bool gResizeUndoOpen = false;
};

TUndoState& UndoState();
// An empty stack with fresh flags and an empty picture store (tests, shutdown).
void ResetUndoState();

// A snapshot of the open document under Caption. A failure while writing
// propagates and adds nothing.
void PushUndoStep(const QString& caption);
// Restores the newest snapshot and drops it; nothing when the stack is
// empty. A snapshot that cannot be read raises and stays on the stack, the
// document and the picture store left as they were.
void PopUndoStep();
// Frees every snapshot and deletes the picture store's files (new layout, open).
void ClearUndoSteps();
// Free the newest (a cancelled dialog, a click that changed nothing) or the
// oldest snapshot; nothing when the stack is empty. The store keeps its
// files until ClearUndoSteps.
void DropLastUndoStep();
void DropFirstUndoStep();

int UndoStepCount();
// The newest caption (the undo action's hint); empty when there is none.
QString LastUndoCaption();

// The document was saved: it is unmodified, and no step holds the saved
// state any more.
void SetDocumentSaved();
