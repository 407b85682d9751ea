#pragma once

// Paints a measured table field: the body cells with their fills and
// texts, the head cells, the fill of the gaps between the cells, the grid
// lines and the cells' shadow, in this order, clipped to the field's
// content rectangle.

#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GdiPlusTypes.h"

#include <optional>
#include <vector>

class TFeldTabelle;
class TGPGraphics;
class TStringLayoutCache;
class TTabSpalte;
struct TTabellenLayout;

class TTabellenZeichner {
public:
    TTabellenZeichner(TGPGraphics& graphics, TFeldTabelle& tabelle, const TTabellenLayout& layout,
                      TStringLayoutCache* layouts);

    // The field's fill and border following the table's width or height.
    void PaintDynFlaeche();
    void Paint();

private:
    void PaintZellen();
    void PaintKopf();
    void PaintZwischenraum();
    void PaintGitter();
    void PaintSchatten();
    void PaintZellRahmen(const TGPRectF& zelle);
    // The painted cells as one path (cells never overlap).
    TGPGraphicsPath ZellPfad() const;
    float Rechts() const;  // the right edge of the last column
    float Unten() const;   // the bottom of the last row

    TGPGraphics& FGraphics;
    TFeldTabelle& FTabelle;
    const TTabellenLayout& FLayout;
    TStringLayoutCache* FLayouts;
    int FZeilen;
    float FErsteZeile;  // the top of the first row
    std::vector<TGPRectF> FZellen;
    std::optional<TGPPen> FStiftA;
    std::optional<TGPPen> FStiftB;
};

// The square of side S for a symbol in Rect by the alignment codes (0 left
// or top, 1 right or middle, 2 centre or bottom).
TGPRectF SymbolQuadrat(const TGPRectF& rect, float s, int hAusr, int vAusr);
