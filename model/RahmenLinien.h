#pragma once

// The lines of a line frame: the record of one line and the geometry of its
// outline for each of the 17 corner styles, the clipping outline of the
// background, the extra corner figures of styles 8 and 9, and the circles
// style 12 draws in place of its outline. Coordinates are the frame's
// (tenths of a millimetre) as floats; angles are GDI+ angles (degrees, 0
// along +x, clockwise).

#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Graphics.h"

#include <array>
#include <vector>

class TGPBrush;
class TGPGraphics;
class TGPGraphicsPath;

// One line of a line frame, outermost first in the frame's list.
struct TRLinienInfo {
    TColor Color = 0;
    quint8 Alpha = 0;
    int Dicke = 0;     // pen width
    int Abstand = 0;   // to the next line inward
    quint8 Ecken = 0;  // corner style 0..16
    int EckGroesse = 0;
    bool operator==(const TRLinienInfo&) const = default;
};
using TRLinienInfos = std::vector<TRLinienInfo>;

// The corners of a rectangle, clockwise from the top left.
enum TRahmenEcke : int { reObenLinks = 0, reObenRechts = 1, reUntenRechts = 2, reUntenLinks = 3 };

// Where the edge before a corner ends (In) and the edge after it starts
// (Out), walking the outline clockwise (top edge left to right first) or
// counter-clockwise, for the rectangle R and the corner size S.
struct TEckPunkte {
    TGPPointF In;
    TGPPointF Out;
};
TEckPunkte EckPunkte(const TRect& r, int s, TRahmenEcke ecke, bool clockwise);

// Resets Path and adds the closed outline of a line of that corner style;
// a style outside 0..16 adds nothing.
void BuildLinienPath(TGPGraphicsPath& path, const TRect& rect, int ecken, int eckGroesse);
// The outline the background is clipped to: styles 11 and 13 the rectangle
// inset by S, style 14 inset by S div 2, every other style its outline.
void BuildClipPath(TGPGraphicsPath& path, const TRect& rect, int ecken, int eckGroesse);
// The filled corners of style 8 (squares) and style 9 (Runde: quarter discs)
// of side or radius 0.66 S.
void FillEckFiguren(TGPGraphics& graphics, const TRect& rect, int s, bool runde, const TGPBrush& brush);

// What style 12 draws: four straight lines between the corners and the full
// circles inscribed in the corner squares.
struct TKreisEcken {
    std::array<std::array<TGPPointF, 2>, 4> Linien;
    std::array<TGPRectF, 4> Kreise;
};
TKreisEcken KreisEcken(const TRect& q, int s);
