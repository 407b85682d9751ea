/*
 * Carries out the editing commands on gSelection, whose pointers refer to fields that gFelder
 * owns. A typical command checks that there is something to do, pushes an undo step, changes the
 * fields and sets gModified; the undo step has to come before the first change. The file-local
 * helpers hold this frame, and the public align, spacing, centring and anchor commands only supply
 * the caption, direction or member function. New fields go through AddToDocument and then, for
 * paste and duplicate, through SelectNew. Burst flags in UndoState let many small moves share one
 * undo step.
 */
#include "model/EditCommands.h"

#include "model/DocumentState.h"
#include "model/FeldBasis.h"
#include "model/FeldFactory.h"
#include "model/FeldInspektor.h"
#include "model/Felder.h"
#include "model/LayoutBereich.h"
#include "model/PageView.h"
#include "model/UndoStack.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace {

std::vector<TFeldBasis*>& Selection()
{
    // A reference into the current state object, so it must not be kept across ResetDocumentState.
    // Commands that need a stable list copy it.
    return DocState().gSelection;
}

void SetModified()
{
    DocState().gModified = true;
}

QString NameOf(const TFeldBasis& feld)
{
    QString name;
    feld.GetName(name);
    return name;
}

// The single selected field's name followed by Suffix, or GroupText.
QString SelectionCaption(const QString& suffix, const QString& groupText)
{
    const std::vector<TFeldBasis*>& selection = Selection();
    return selection.size() == 1 ? NameOf(*selection.front()) + suffix : groupText;
}

// The reference of the align commands.
TFeldBasis* Current()
{
    TDocumentState& doc = DocState();
    // The explicit current field wins; the first selected one is only the fallback.
    if (doc.gAktFeld) {
        return doc.gAktFeld;
    }
    return doc.gSelection.empty() ? nullptr : doc.gSelection.front();
}

// A new field on top of the list, with its inspector node.
TFeldBasis* AddToDocument(std::unique_ptr<TFeldBasis> feld)
{
    // The plain pointer is taken before the move, which leaves feld empty. It stays valid because
    // the field list now owns the field.
    TFeldBasis* raw = feld.get();
    raw->RecalcRect();
    DocState().gFelder->Add(std::move(feld));
    AddFeldToInspector(raw);
    return raw;
}

// Selects Felder, the first one alone and current.
void SelectNew(const std::vector<TFeldBasis*>& felder)
{
    // Only the first call empties the old selection; the later ones append. SelectFeld does not
    // set gAktFeld, so that is done below. With an empty list the old selection stays.
    for (size_t i = 0; i < felder.size(); ++i) {
        SelectFeld(felder[i], i == 0);
    }
    if (!felder.empty()) {
        DocState().gAktFeld = felder.front();
    }
}

using TAlignStep = std::function<void(TFeldBasis& feld, const TFeldBasis& ref)>;

// Applies Align to every selected field but the current one; two fields at least.
void AlignOthers(const QString& caption, const TAlignStep& align)
{
    const std::vector<TFeldBasis*> selection = Selection();
    TFeldBasis* ref = Current();
    // Tested before the undo step is pushed, so a command without effect leaves no step behind.
    if (selection.size() < 2 || !ref) {
        return;
    }
    PushUndoStep(caption);
    for (TFeldBasis* feld : selection) {
        if (feld != ref) {
            align(*feld, *ref);
        }
    }
    SetModified();
}

void SpaceEqually(bool horizontal)
{
    const std::vector<TFeldBasis*> selection = Selection();
    if (selection.size() < 2) {
        return;
    }
    PushUndoStep(horizontal ? QStringLiteral("Gleicher horz. Abstand")
                            : QStringLiteral("Gleicher vert. Abstand"));
    const auto edge = [horizontal](const TFeldBasis* feld) {
        return horizontal ? feld->GetRelX() : feld->GetRelY();
    };
    // The lowest and highest edges are read before any field moves. With edges from 100 to 400 and
    // four fields the step is 300 / 3 = 100, giving 100, 200, 300 and 400 in the order of
    // selection. Integer division drops the remainder: 0 to 100 with four fields gives a step of
    // 33 and a last edge at 99.
    const auto [low, high] = std::minmax_element(selection.begin(), selection.end(),
                                                 [&](auto* a, auto* b) { return edge(a) < edge(b); });
    int a = edge(*low);
    const int step = (edge(*high) - a) / static_cast<int>(selection.size() - 1);
    for (TFeldBasis* feld : selection) {
        if (horizontal) {
            // The anchor is reset before the position is set, so that all the fields count their
            // offsets from the same mark.
            feld->SetRelHPos(0);
            feld->SetLeft(a);
        } else {
            feld->SetRelVPos(0);
            feld->SetTop(a);
        }
        a += step;
    }
    SetModified();
}

void CenterInBereich(bool horizontal)
{
    const std::vector<TFeldBasis*> selection = Selection();
    TFeldBasis* ref = Current();
    if (selection.empty() || !ref || !ref->Bereich) {
        return;
    }
    PushUndoStep(horizontal ? QStringLiteral("Horz. im Bereich zentrieren")
                            : QStringLiteral("Vert. im Bereich zentrieren"));
    // Starting from the opposite extremes lets the first field set both limits. The selection is
    // known not to be empty here.
    int low = INT_MAX;
    int high = INT_MIN;
    for (TFeldBasis* feld : selection) {
        // FeldRect is derived from the position and size, so it is refreshed before it is read.
        feld->RecalcRect();
        low = std::min(low, horizontal ? feld->FeldRect.Left : feld->FeldRect.Top);
        high = std::max(high, horizontal ? feld->FeldRect.Right : feld->FeldRect.Bottom);
    }
    const TRect margins = ref->Bereich->GetMarginRect();
    // One shift for all fields keeps their distances to each other. Margins from 0 to 1000 and a
    // bounding box from 100 to 300 give d = 500 - 200 = 300.
    const int d = horizontal ? (margins.Left + margins.Right) / 2 - (low + high) / 2
                             : (margins.Top + margins.Bottom) / 2 - (low + high) / 2;
    for (TFeldBasis* feld : selection) {
        feld->MoveBy(horizontal ? d : 0, horizontal ? 0 : d);
    }
    // A group moves its members when it is normalised.
    NormalizeSelection();
    SetModified();
}

// Takes the anchoring as a member function pointer, so the six public commands share the checks
// and the undo step. In a group only the fields in the current field's area are anchored; the
// others stay where they are.
void AnchorSelection(void (TFeldBasis::*anchor)())
{
    const std::vector<TFeldBasis*> selection = Selection();
    TFeldBasis* ref = Current();
    if (selection.empty() || !ref) {
        return;
    }
    if (selection.size() == 1) {
        PushUndoStep(NameOf(*ref) + QStringLiteral(" - Position verändert"));
        (ref->*anchor)();
    } else {
        PushUndoStep(QStringLiteral("Positionen verändert"));
        for (TFeldBasis* feld : selection) {
            if (feld->Bereich == ref->Bereich) {
                (feld->*anchor)();
            }
        }
    }
    SetModified();
}

// One undo step per key-repeat or drag burst.
void OpenBurstStep(bool& open, const QString& caption)
{
    // The flag belongs to the caller and stays true after the first push, so later calls of the
    // burst add no step. An empty selection leaves it untouched, and the next call with fields can
    // still open the step.
    if (!open && !Selection().empty()) {
        PushUndoStep(caption);
        open = true;
    }
}

// Runs change on each selected field and keeps the screen marks in step. Without dragDisplay the
// handles are inverted away once, while the fields still have their old geometry. With it, each
// field's outline is drawn once before and once after its own change.
void ChangeSelection(bool dragDisplay, const std::function<void(TFeldBasis& feld)>& change)
{
    if (!dragDisplay) {
        InvertSelectionMarks();
    }
    for (TFeldBasis* feld : Selection()) {
        if (dragDisplay) {
            feld->DrawRotateOutline();
        }
        change(*feld);
        if (dragDisplay) {
            feld->DrawRotateOutline();
        }
    }
    if (!Selection().empty()) {
        SetModified();
    }
}

}  // namespace

// Feld must not be null. A field already in the list is not added twice, so repeated calls keep
// its place in the order.
void SelectFeld(TFeldBasis* feld, bool deselectOthers)
{
    if (deselectOthers) {
        DeselectAll();
    }
    std::vector<TFeldBasis*>& selection = Selection();
    if (std::find(selection.begin(), selection.end(), feld) == selection.end()) {
        selection.push_back(feld);
    }
    // Set after DeselectAll, which would clear the flag again if the field was already selected.
    feld->SetSelected(true);
    if (deselectOthers) {
        feld->SelectTreeNode(true);
    }
}

void DeselectAll()
{
    // Has to come before the list is cleared, because the marks are drawn from it.
    InvertSelectionMarks();
    for (TFeldBasis* feld : Selection()) {
        feld->SetSelected(false);
        feld->DeselectTreeNode();
    }
    Selection().clear();
}

void DeselectFeld(TFeldBasis* feld)
{
    std::vector<TFeldBasis*>& selection = Selection();
    const auto it = std::find(selection.begin(), selection.end(), feld);
    if (it == selection.end()) {
        return;
    }
    selection.erase(it);
    TDocumentState& doc = DocState();
    if (doc.gAktFeld == feld) {
        doc.gAktFeld = selection.empty() ? nullptr : selection.front();
    }
    // No handle marks are erased here; InvertSelectionMarks no longer reaches this field once it
    // is out of the list.
    feld->SetSelected(false);
    feld->DeselectTreeNode();
}

void InvertSelectionMarks()
{
    TDocumentState& doc = DocState();
    // Before CreateDocument there is no field list and so no view to draw on.
    TPageView* view = doc.gFelder ? doc.gFelder->Preview : nullptr;
    if (!view || doc.gSelection.empty()) {
        return;
    }
    view->BeginDraw();
    for (TFeldBasis* feld : doc.gSelection) {
        feld->DrawHandles(view->Canvas());
    }
    view->EndDraw();
}

int HitTestSelection(int x, int y)
{
    for (const TFeldBasis* feld : Selection()) {
        if (const int code = feld->HitTest(x, y)) {
            return code;
        }
    }
    return 0;
}

void NormalizeSelection()
{
    for (TFeldBasis* feld : Selection()) {
        feld->Normalize();
    }
}

void MoveSelection(int dx, int dy, bool pushUndo, bool dragDisplay)
{
    // The step is opened before the move, so that it records the old positions.
    if (pushUndo) {
        OpenBurstStep(UndoState().gMoveUndoOpen, QStringLiteral("Änderung der Position"));
    }
    ChangeSelection(dragDisplay, [&](TFeldBasis& feld) { feld.MoveBy(dx, dy); });
}

void ResizeSelection(int dw, int dh, bool pushUndo, bool dragDisplay)
{
    if (pushUndo) {
        OpenBurstStep(UndoState().gResizeUndoOpen, QStringLiteral("Änderung der Größe"));
    }
    ChangeSelection(dragDisplay, [&](TFeldBasis& feld) {
        feld.SetWidth(feld.Width + dw);
        feld.SetHeight(feld.Height + dh);
    });
}

void DragResizeSelection(int dx, int dy, int edges, bool dragDisplay)
{
    // Shares its flag with ResizeSelection, so both kinds of resizing within one burst make a
    // single undo step.
    OpenBurstStep(UndoState().gResizeUndoOpen, QStringLiteral("Änderung der Größe"));
    ChangeSelection(dragDisplay, [&](TFeldBasis& feld) { feld.ResizeBy(dx, dy, edges); });
}

void ClearClipboardFelder()
{
    DocState().gClipboardFelder.clear();
}

void CopySelection()
{
    // The old clipboard goes first, even when nothing is selected.
    ClearClipboardFelder();
    for (const TFeldBasis* feld : Selection()) {
        if (std::unique_ptr<TFeldBasis> clone = CloneFeld(feld)) {
            // The clone is not part of the selection, so it must not carry the selected flag.
            clone->SetSelected(false);
            DocState().gClipboardFelder.push_back(std::move(clone));
        }
    }
}

void CutSelection()
{
    ClearClipboardFelder();
    TDocumentState& doc = DocState();
    if (doc.gSelection.empty()) {
        return;
    }
    PushUndoStep(SelectionCaption(QStringLiteral(" ausschneiden"), QStringLiteral("Gruppe ausschneiden")));
    for (TFeldBasis* feld : doc.gSelection) {
        // Remove hands over ownership, so the clipboard gets the field itself and no clone is
        // made.
        if (std::unique_ptr<TFeldBasis> taken = doc.gFelder->Remove(feld)) {
            taken->SetSelected(false);
            doc.gClipboardFelder.push_back(std::move(taken));
        }
    }
    // The cut fields have left the document; commands must not reach them through the selection or
    // gAktFeld.
    doc.gSelection.clear();
    doc.gAktFeld = nullptr;
    SetModified();
}

void DeleteSelection()
{
    TDocumentState& doc = DocState();
    if (doc.gSelection.empty()) {
        return;
    }
    PushUndoStep(SelectionCaption(QStringLiteral(" löschen"), QStringLiteral("Gruppe löschen")));
    for (TFeldBasis* feld : doc.gSelection) {
        // The returned owner is dropped at once, which destroys the field. The pointers in
        // gSelection dangle from here until the list is cleared below, so they must not be
        // followed.
        doc.gFelder->Remove(feld);
    }
    doc.gSelection.clear();
    doc.gAktFeld = nullptr;
    SetModified();
}

void PasteFelder(TLayoutBereich* targetBereich)
{
    const auto& clipboard = DocState().gClipboardFelder;
    if (clipboard.empty()) {
        return;
    }
    PushUndoStep(clipboard.size() == 1 ? NameOf(*clipboard.front()) + QStringLiteral(" einfügen")
                                       : QStringLiteral("Gruppe einfügen"));
    std::vector<TFeldBasis*> pasted;
    for (const auto& feld : clipboard) {
        // The offset is 20 units of 0.1 mm from the clipboard field, which itself does not move.
        // Pasting twice therefore puts both copies in the same place.
        std::unique_ptr<TFeldBasis> clone = CloneFeldOffset(feld.get(), 20, 20);
        if (!clone) {
            continue;
        }
        if (targetBereich) {
            // The area is set before AddToDocument, which computes the field's rectangle.
            clone->SetBereich(targetBereich);
        }
        pasted.push_back(AddToDocument(std::move(clone)));
    }
    SelectNew(pasted);
    SetModified();
}

void DuplicateSelection()
{
    const std::vector<TFeldBasis*> selection = Selection();
    if (selection.empty()) {
        return;
    }
    PushUndoStep(SelectionCaption(QStringLiteral(" duplizieren"), QStringLiteral("Gruppe duplizieren")));
    std::vector<TFeldBasis*> clones;
    for (const TFeldBasis* feld : selection) {
        if (std::unique_ptr<TFeldBasis> clone = CloneFeldOffset(feld, 20, 20)) {
            clones.push_back(AddToDocument(std::move(clone)));
        }
    }
    // Selected only after the loop, so the originals stay selected while they are being cloned.
    SelectNew(clones);
    SetModified();
}

// Pushes no undo step, does not set gModified and leaves the selection alone; a direct caller has
// to see to these. A clone that cannot be made ends the row early, like a full area.
bool CloneFeldRow(TFeldBasis* feld, int count, int gap, bool horizontal, int& made)
{
    made = 0;
    feld->RecalcRect();
    const int step = (horizontal ? feld->Width : feld->Height) + gap;
    const TRect area = feld->Bereich ? feld->Bereich->GetRect() : TRect{};
    const TFeldBasis* previous = feld;
    for (int k = 1; k <= count; ++k) {
        const TRect& r = feld->FeldRect;
        // k counts from the original, whose rectangle stays fixed, and a further gap must fit
        // behind the copy. With width 100, gap 10, right edge 100 and the area ending at 350, the
        // step is 110: the sums 220 and 330 fit, 440 does not, so two copies are made.
        const bool full =
            horizontal ? r.Right + k * step + gap >= area.Right : r.Bottom + k * step + gap > area.Bottom;
        if (full) {
            return true;
        }
        // Offsets of fields anchored to the right (bottom) mark run leftwards
        // (upwards): the copies still go right (down).
        int dx = horizontal ? step : 0;
        int dy = horizontal ? 0 : step;
        // Each copy is offset by one step from the one before it, not from the original.
        dx = previous->RelHPos == 3 ? -dx : dx;
        dy = previous->RelVPos == 3 ? -dy : dy;
        std::unique_ptr<TFeldBasis> copy = CloneFeldOffset(previous, dx, dy);
        if (!copy) {
            return true;
        }
        previous = AddToDocument(std::move(copy));
        ++made;
    }
    return false;
}

bool CloneSelection(int count, int gap, bool horizontal, int& made)
{
    // Starts at the full count and is lowered only by rows that stopped early: count 5 with rows
    // of 5, 3 and 4 copies ends at 3. With nothing selected it stays at count and the result is
    // false.
    made = count;
    const std::vector<TFeldBasis*> selection = Selection();
    if (selection.empty()) {
        return false;
    }
    PushUndoStep(SelectionCaption(QStringLiteral(" klonen"), QStringLiteral("Gruppe klonen")));
    bool early = false;
    for (TFeldBasis* feld : selection) {
        int copies = 0;
        if (CloneFeldRow(feld, count, gap, horizontal, copies)) {
            early = true;
            made = std::min(made, copies);
        }
    }
    SetModified();
    return early;
}

void AlignSelectionLeft()
{
    AlignOthers(QStringLiteral("Linksbündig ausrichten"), [](TFeldBasis& feld, const TFeldBasis& ref) {
        // The current field's anchor is taken over first, because PosX only has a meaning together
        // with RelHPos. The other align commands follow the same order.
        feld.SetRelHPos(ref.RelHPos);
        feld.SetLeft(ref.PosX);
    });
}

void AlignSelectionHCenter()
{
    AlignOthers(QStringLiteral("Horz. zentrieren"), [](TFeldBasis& feld, const TFeldBasis& ref) {
        feld.SetRelHPos(ref.RelHPos);
        // With ref at 200 and 100 wide, a field 60 wide goes to 200 + 50 - 30 = 220. Each half is
        // rounded down by itself, so odd sizes can be off by one unit.
        feld.SetLeft(ref.PosX + ref.Width / 2 - feld.Width / 2);
    });
}

void AlignSelectionRight()
{
    AlignOthers(QStringLiteral("Rechtsbündig ausrichten"), [](TFeldBasis& feld, const TFeldBasis& ref) {
        feld.SetRelHPos(ref.RelHPos);
        // With the same sizes the field goes to 200 + 100 - 60 = 240.
        feld.SetLeft(ref.PosX + ref.Width - feld.Width);
    });
}

void AlignSelectionTop()
{
    AlignOthers(QStringLiteral("Nach oben ausrichten"), [](TFeldBasis& feld, const TFeldBasis& ref) {
        feld.SetRelVPos(ref.RelVPos);
        feld.SetTop(ref.PosY);
    });
}

void AlignSelectionVCenter()
{
    AlignOthers(QStringLiteral("Vert. zentrieren"), [](TFeldBasis& feld, const TFeldBasis& ref) {
        feld.SetRelVPos(ref.RelVPos);
        feld.SetTop(ref.PosY + ref.Height / 2 - feld.Height / 2);
    });
}

void AlignSelectionBottom()
{
    AlignOthers(QStringLiteral("Nach unten ausrichten"), [](TFeldBasis& feld, const TFeldBasis& ref) {
        feld.SetRelVPos(ref.RelVPos);
        feld.SetTop(ref.PosY + ref.Height - feld.Height);
    });
}

void SizeSelectionSameWidth()
{
    // Only the width changes; anchor and position are not set here.
    AlignOthers(QStringLiteral("Gleiche Breite"),
                [](TFeldBasis& feld, const TFeldBasis& ref) { feld.SetWidth(ref.Width); });
}

void SizeSelectionSameHeight()
{
    AlignOthers(QStringLiteral("Gleiche Höhe"),
                [](TFeldBasis& feld, const TFeldBasis& ref) { feld.SetHeight(ref.Height); });
}

void SpaceSelectionHEqually()
{
    SpaceEqually(true);
}

void SpaceSelectionVEqually()
{
    SpaceEqually(false);
}

void CenterSelectionHInBereich()
{
    CenterInBereich(true);
}

void CenterSelectionVInBereich()
{
    CenterInBereich(false);
}

void PosSelectionBereichLeft()
{
    AnchorSelection(&TFeldBasis::AnchorLeft);
}

void PosSelectionBereichHCenter()
{
    AnchorSelection(&TFeldBasis::AnchorHCenter);
}

void PosSelectionBereichRight()
{
    AnchorSelection(&TFeldBasis::AnchorRight);
}

void PosSelectionBereichTop()
{
    AnchorSelection(&TFeldBasis::AnchorTop);
}

void PosSelectionBereichVCenter()
{
    AnchorSelection(&TFeldBasis::AnchorVCenter);
}

void PosSelectionBereichBottom()
{
    AnchorSelection(&TFeldBasis::AnchorBottom);
}

// Moves the fields that share the current field's area; selected fields of other areas stay. The
// suffix begins with its own space, so it joins directly to the field's name or to "Gruppe".
void MoveSelectionToBereich(TLayoutBereich* bereich, const QString& suffix)
{
    const std::vector<TFeldBasis*> selection = Selection();
    TFeldBasis* ref = Current();
    if (selection.empty() || !ref) {
        return;
    }
    PushUndoStep(SelectionCaption(suffix, QStringLiteral("Gruppe") + suffix));
    // Remembered before the loop, because the current field is normally among those moved.
    // Comparing with ref->Bereich inside the loop would leave out the fields that come after it.
    TLayoutBereich* from = ref->Bereich;
    for (TFeldBasis* feld : selection) {
        if (feld->Bereich == from) {
            feld->SetBereich(bereich);
            // Runs after the change of area, so that the field is normalised in its new one.
            feld->Normalize();
        }
    }
    SetModified();
}
