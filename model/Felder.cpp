/*
 * Owns a layout's fields in one list whose order is at once the paint order, the order in the
 * stream and, read backwards, the order of the mouse search. Fields come in through Add, TakeAll
 * or Read and leave through Remove, TakeAll or Clear, and the ways out take the inspector node
 * along. Read makes no nodes, so the inspector is filled afterwards by RebuildInspector. Painting
 * sets the shared outline mode first and then places each field before drawing it.
 */
#include "model/Felder.h"

#include "lib/gui/Basics.h"
#include "lib/gui/StatusProgress.h"
#include "model/DocumentState.h"
#include "model/FeldBasis.h"
#include "model/FeldFactory.h"
#include "model/FeldInspektor.h"
#include "model/InspektorTree.h"
#include "model/StreamCheck.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <algorithm>

namespace {

// The shortest field record: its tag and the base record's eleven values.
constexpr qint64 MinFeldRecordBytes = 12;

}  // namespace

TFelder::TFelder(TPageView* preview) : Preview(preview) {}

TFelder::~TFelder() = default;

TFeldBasis* TFelder::Items(int index) const
{
    // A wrong index throws std::out_of_range; a negative one becomes a huge size_t and is caught
    // the same way.
    return FList.at(static_cast<size_t>(index)).get();
}

int TFelder::IndexOf(const TFeldBasis* feld) const
{
    if (!feld) {
        return -1;
    }
    for (int i = 0; i < Count(); ++i) {
        if (FList[i].get() == feld) {
            return i;
        }
    }
    return -1;
}

void TFelder::Add(std::unique_ptr<TFeldBasis> feld)
{
    FList.push_back(std::move(feld));
}

std::unique_ptr<TFeldBasis> TFelder::Remove(TFeldBasis* feld)
{
    const int index = IndexOf(feld);
    if (index < 0) {
        return nullptr;
    }
    // The node goes while the field is still alive and listed. Ownership then passes to the
    // caller, and dropping the result frees the field.
    RemoveFeldFromInspector(feld);
    std::unique_ptr<TFeldBasis> taken = std::move(FList[index]);
    FList.erase(FList.begin() + index);
    return taken;
}

void TFelder::Clear()
{
    for (const auto& feld : FList) {
        RemoveFeldFromInspector(feld.get());
    }
    FList.clear();
}

void TFelder::TakeAll(TFelder& source)
{
    // Source must be a different list, since this one grows while source is walked.
    FList.reserve(FList.size() + source.FList.size());
    for (std::unique_ptr<TFeldBasis>& feld : source.FList) {
        RemoveFeldFromInspector(feld.get());
        FList.push_back(std::move(feld));
    }
    // The moved entries are null pointers by now, which the other methods would dereference.
    source.FList.clear();
}

void TFelder::Read(TReader& reader)
{
    const int count = reader.ReadInteger();
    // Checked before Clear and reserve act on the count; at 12 bytes a record, 100 fields need at
    // least 1200.
    CheckStreamCount(reader, count, MinFeldRecordBytes);
    StartProgress(count);
    Clear();
    FList.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        StepProgress();
        std::unique_ptr<TFeldBasis> feld = CreateFeldByTag(reader.ReadInteger(), Preview);
        feld->Read(reader);
        // A field joins the list only once its record is complete, so an exception halfway through
        // frees it and leaves the earlier ones listed.
        Add(std::move(feld));
    }
}

void TFelder::Write(TWriter& writer) const
{
    writer.WriteInteger(Count());
    for (const auto& feld : FList) {
        feld->Write(writer);
    }
}

void TFelder::RebuildInspector()
{
    ResetInspectorNodes();
    TInspectorTree* tree = DocState().gInspectorTree;
    if (!tree) {
        return;
    }
    tree->BeginUpdate();
    // The destructor ends the update on every way out, also when adding a field throws.
    struct EndUpdate {
        TInspectorTree* Tree;
        ~EndUpdate() { Tree->EndUpdate(); }
    } endUpdate{tree};
    tree->Clear();
    for (const auto& feld : FList) {
        // The old node went with the tree's Clear, so the pointer is dropped before a new node is
        // made.
        feld->TreeNode = nullptr;
        AddFeldToInspector(feld.get());
    }
}

TFeldBasis* TFelder::FindAt(int x, int y, TFeldBasis* current) const
{
    TDocumentState& doc = DocState();
    const int c = IndexOf(current);
    if (current && current->ContainsPoint(x, y)) {
        // Records whether the current field holds the point, not which field the search returns.
        doc.gHitFeld = current;
        // With fields 0 to 3 all under the point, repeated calls go from 2 to 1, then 0, and then
        // start again at 3.
        for (int i = c - 1; i >= 0; --i) {
            if (FList[i]->ContainsPoint(x, y)) {
                return FList[i].get();
            }
        }
        // The walk from the top ends at the current field itself, so a field lying alone under the
        // point is found again. A current field outside the list has index -1, and max lets the
        // whole list be searched.
        for (int i = Count() - 1; i >= std::max(c, 0); --i) {
            if (FList[i]->ContainsPoint(x, y)) {
                return FList[i].get();
            }
        }
        return current;
    }
    doc.gHitFeld = nullptr;
    for (int i = Count() - 1; i >= 0; --i) {
        if (FList[i]->ContainsPoint(x, y)) {
            return FList[i].get();
        }
    }
    return nullptr;
}

void TFelder::MoveTo(int from, int to)
{
    // Both indexes must be valid, which the callers see to. The rotation keeps the other fields in
    // order: in A B C D, moving 1 to 3 gives A C D B, and moving 3 to 1 gives A D B C. Equal
    // indexes change nothing.
    FList[from]->Invalidate();
    FList[to]->Invalidate();
    const auto first = FList.begin();
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
}

void TFelder::SendToBack(TFeldBasis* feld)
{
    const int index = IndexOf(feld);
    // Leaves out both a field not in the list (-1) and one already at the back (0).
    if (index > 0) {
        MoveTo(index, 0);
    }
}

void TFelder::BringToFront(TFeldBasis* feld)
{
    const int index = IndexOf(feld);
    if (index >= 0) {
        MoveTo(index, Count() - 1);
    }
}

void TFelder::SendBackward(TFeldBasis* feld)
{
    const int index = IndexOf(feld);
    if (index > 0) {
        MoveTo(index, index - 1);
    }
}

void TFelder::BringForward(TFeldBasis* feld)
{
    const int index = IndexOf(feld);
    if (index >= 0 && index < Count() - 1) {
        MoveTo(index, index + 1);
    }
}

TFeldBasis* TFelder::NextFeld(const TFeldBasis* feld) const
{
    if (FList.empty()) {
        return nullptr;
    }
    const int index = IndexOf(feld);
    // A null or unknown field has index -1 and so leads to the first entry; after the last of
    // three, (2 + 1) % 3 wraps to 0.
    return FList[(index + 1) % Count()].get();
}

TFeldBasis* TFelder::PriorFeld(const TFeldBasis* feld) const
{
    if (FList.empty()) {
        return nullptr;
    }
    const int index = IndexOf(feld);
    // Index 0 and the -1 of an unknown field both lead to the last entry.
    return FList[index <= 0 ? Count() - 1 : index - 1].get();
}

void TFelder::Paint(TGPGraphics& graphics)
{
    Paint(graphics, [](const TRect&) { return true; });
}

void TFelder::Paint(TGPGraphics& graphics, const std::function<bool(const TRect&)>& shown)
{
    TDocumentState& doc = DocState();
    // Set before the loop because the fields read it while painting, as TFeldText::Paint does.
    doc.gOutlineMode = doc.gEntwurf && !doc.gDrucken;
    for (const auto& feld : FList) {
        // A paint places every field anew (its anchors may have moved); a
        // field left out is placed all the same.
        feld->RecalcRect();
        if (shown(PaintBounds(*feld))) {
            feld->Paint(graphics);
        }
    }
}

TRect TFelder::PaintBounds(const TFeldBasis& feld)
{
    TRect bounds = NormalizeRect(feld.DisplayRect);
    if (!feld.HasDrehung()) {
        return bounds;
    }
    // Corners outside the plain rectangle widen it: one at Y -30 moves a Top of 0 up to -30.
    for (const TPoint& corner : feld.Corners) {
        bounds.Left = std::min(bounds.Left, corner.X);
        bounds.Top = std::min(bounds.Top, corner.Y);
        bounds.Right = std::max(bounds.Right, corner.X);
        bounds.Bottom = std::max(bounds.Bottom, corner.Y);
    }
    return bounds;
}

void TFelder::DrawSelectionMarks(TCanvas& canvas)
{
    for (const auto& feld : FList) {
        if (feld->Selected) {
            feld->DrawHandles(canvas);
        }
    }
}
