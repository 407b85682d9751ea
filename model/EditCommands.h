#pragma once

// The central editing commands on the selection of the open document:
// selecting, moving and resizing, the internal clipboard, cloning into rows
// and columns, aligning, spacing, sizing, centring, anchoring in the area
// and moving to another area. Every command that changes the document
// pushes its undo step before the change and marks the document modified;
// the caller repaints afterwards. The current field (gAktFeld) is the first
// selected field whenever something is selected.
//
// DragDisplay: the page view is showing the fields' move outlines (the
// shell's pending-repaint state of a mouse drag); otherwise the handle
// marks are erased before the fields move.

#include <QString>

class TFeldBasis;
class TLayoutBereich;

// --- Selection ---

// Appends Feld to the selection (after emptying it with DeselectOthers,
// which also selects its inspector node); gAktFeld stays as it is.
void SelectFeld(TFeldBasis* feld, bool deselectOthers);
// Erases the handle marks and empties the selection; gAktFeld is the caller's.
void DeselectAll();
// Takes Feld out of the selection; when it was current, the first field
// still selected (or none) becomes current.
void DeselectFeld(TFeldBasis* feld);
// Draws the handle marks of the selected fields inverting: twice erases them.
void InvertSelectionMarks();
// The first non-zero hit code of the selected fields, in selection order.
int HitTestSelection(int x, int y);
void NormalizeSelection();

// --- Moving and resizing (0.1 mm) ---

// With PushUndo one step "Änderung der Position" per burst (gMoveUndoOpen).
void MoveSelection(int dx, int dy, bool pushUndo, bool dragDisplay = false);
// With PushUndo one step "Änderung der Größe" per burst (gResizeUndoOpen).
void ResizeSelection(int dw, int dh, bool pushUndo, bool dragDisplay = false);
// A handle drag: Edges as for ResizeBy; always one step per burst.
void DragResizeSelection(int dx, int dy, int edges, bool dragDisplay = false);

// --- Clipboard and duplicates ---

void ClearClipboardFelder();
// Clones of the selection into the clipboard; no undo step, not modified.
void CopySelection();
// The selected fields move out of the list into the clipboard.
void CutSelection();
void DeleteSelection();
// Clones of the clipboard fields, 2 mm right and down of the clipboard
// copies, in TargetBereich when given, selected, the first one current.
// Nothing without clipboard fields.
void PasteFelder(TLayoutBereich* targetBereich);
// Clones of the selection 2 mm right and down, selected, the first one current.
void DuplicateSelection();

// Count copies of every selected field in a row (Horizontal) or column, Gap
// apart. True when a row stopped at its area's edge before Count copies;
// Made is then the fewest copies any field got, else Count.
bool CloneSelection(int count, int gap, bool horizontal, int& made);
// The copies of one field; true when the row stopped early, with Made the
// number of copies made.
bool CloneFeldRow(TFeldBasis* feld, int count, int gap, bool horizontal, int& made);

// --- Alignment, spacing and sizing after the current field ---

void AlignSelectionLeft();
void AlignSelectionHCenter();
void AlignSelectionRight();
void AlignSelectionTop();
void AlignSelectionVCenter();
void AlignSelectionBottom();
void SizeSelectionSameWidth();
void SizeSelectionSameHeight();
// The fields spread between the smallest and the largest edge, in the
// order they were selected; nothing for fewer than two fields.
void SpaceSelectionHEqually();
void SpaceSelectionVEqually();
// The selection's bounding box centred between the current area's margins.
void CenterSelectionHInBereich();
void CenterSelectionVInBereich();

// --- Anchoring in the area and moving to another area ---

void PosSelectionBereichLeft();
void PosSelectionBereichHCenter();
void PosSelectionBereichRight();
void PosSelectionBereichTop();
void PosSelectionBereichVCenter();
void PosSelectionBereichBottom();
// Suffix: " zur Rückseite", " zur Schmalseite" or " zur Vorderseite".
void MoveSelectionToBereich(TLayoutBereich* bereich, const QString& suffix);
