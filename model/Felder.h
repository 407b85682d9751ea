#pragma once

// TFelder: the fields of the open layout in z-order (index 0 is drawn
// first, the last entry on top). It reads and writes the field part of a
// layout, finds the field under the mouse, changes the z-order and keeps
// the field inspector in step. One instance lives for the whole run.

#include "platform/rtl/Types.h"

#include <functional>
#include <memory>
#include <vector>

class TCanvas;
class TFeldBasis;
class TGPGraphics;
class TPageView;
class TReader;
class TWriter;

class TFelder {
public:
    explicit TFelder(TPageView* preview);
    TFelder(const TFelder&) = delete;
    TFelder& operator=(const TFelder&) = delete;
    // Frees every field.
    ~TFelder();

    TPageView* Preview;  // given to every field the factory makes; not owned

    int Count() const { return static_cast<int>(FList.size()); }
    TFeldBasis* Items(int index) const;
    // -1 for null or a field not in the list.
    int IndexOf(const TFeldBasis* feld) const;

    // On top of the z-order; the inspector node is the caller's (AddFeldToInspector).
    void Add(std::unique_ptr<TFeldBasis> feld);
    // Out of the list with its inspector node, not freed; null when absent.
    std::unique_ptr<TFeldBasis> Remove(TFeldBasis* feld);
    // Every field out of the inspector and freed.
    void Clear();
    // Every field of Source, in its order, on top of this list, each out of
    // the inspector as by Remove; Source is left empty.
    void TakeAll(TFelder& source);

    // Integer count, then the fields by tag. EReadError "Unbekannter
    // Feld-Typ!" for an unknown tag; fields read before it stay in the
    // list. No inspector nodes are made (RebuildInspector).
    void Read(TReader& reader);
    // Integer count, then every field's record in list order.
    void Write(TWriter& writer) const;

    void RebuildInspector();

    // The field under the point, so that repeated clicks cycle through
    // stacked fields: below Current when Current holds the point, else the topmost.
    TFeldBasis* FindAt(int x, int y, TFeldBasis* current) const;

    void SendToBack(TFeldBasis* feld);
    void BringToFront(TFeldBasis* feld);
    void SendBackward(TFeldBasis* feld);
    void BringForward(TFeldBasis* feld);
    // Cycling through the list; null for an empty list.
    TFeldBasis* NextFeld(const TFeldBasis* feld) const;
    TFeldBasis* PriorFeld(const TFeldBasis* feld) const;

    // Every field in z-order; the outline mode is the draft option unless printing.
    void Paint(TGPGraphics& graphics);
    // The same for the fields whose painted bounds Shown accepts (a repaint
    // of part of the sheet); the others are only placed.
    void Paint(TGPGraphics& graphics, const std::function<bool(const TRect&)>& shown);
    // The page rectangle a field paints in: its rectangle, and its corners when turned.
    static TRect PaintBounds(const TFeldBasis& feld);
    // The handles of the selected fields.
    void DrawSelectionMarks(TCanvas& canvas);

private:
    void MoveTo(int from, int to);

    std::vector<std::unique_ptr<TFeldBasis>> FList;
};
