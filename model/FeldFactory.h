#pragma once

// The field kinds the layout knows: creating a field from its stream tag,
// cloning fields, and the inspector category of each kind.

#include <QString>

#include <array>
#include <memory>

class TFeldBasis;
class TLayoutBereich;
class TPageView;

struct TFeldKindInfo {
    quint8 Kind;
    const char* Caption;  // the category node's caption in the inspector
    int SortKey;
    int Image;
};

// Groups, texts, collections, pictures, areas, shapes, lines, graphics,
// objects, frames and tables; a kind's slot in gInspectorKategorien is its index here.
const std::array<TFeldKindInfo, 11>& FeldKinds();
// The slot of a kind, -1 for a kind not in the table.
int FeldKindSlot(int kind);

// A new field of Kind in Bereich at the page point (X, Y); null for a kind
// this program does not build.
std::unique_ptr<TFeldBasis> CreateFeldOfKind(int kind, TLayoutBereich* bereich, int y, int x,
                                             TPageView* preview);
// An empty field for the stream tag, to read itself; EReadError
// "Unbekannter Feld-Typ!" for any other tag.
std::unique_ptr<TFeldBasis> CreateFeldByTag(int tag, TPageView* preview);

// A copy of Feld outside the list, unselected and without inspector node;
// null for null or a kind not in the table.
std::unique_ptr<TFeldBasis> CloneFeld(const TFeldBasis* feld);
// The same, moved by (DX, DY) in anchor offsets; -1 stands for half the
// source's width (DX) or height (DY).
std::unique_ptr<TFeldBasis> CloneFeldOffset(const TFeldBasis* feld, int dx, int dy);
