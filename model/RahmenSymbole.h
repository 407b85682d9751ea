#pragma once

// The layout of a symbol frame: how many symbols fit along each edge, their
// spacing, the shrinking of the frame to whole symbols, the size variations
// along the edges and the turning or mirroring on the other edges. The
// layout gives slots; the frame draws a character or a graphic into each.

#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"

#include <vector>

// Size variation along the edges (SymbolVariation).
enum TRSymbolVariation : quint8 {
    rsvGleich = 0,
    rsvIKleiner = 1,
    rsvIGroesser = 2,
    rsvWKleiner = 3,
    rsvWGroesser = 4,
    rsvKleiner = 5,
    rsvGroesser = 6,
};

struct TSymbolEinstellung {
    int Abstand = 5;  // a
    bool AbstandFest = false;
    bool Drehen = true;
    quint8 Variation = rsvGleich;
    int Prozent = 50;  // smallest size
};

// One symbol: its slot on the page, its size factor, the angle a character
// is turned by (0, 90, 180, 270) and whether a graphic is mirrored.
struct TSymbolPlatz {
    TGPRectF Slot;
    double Faktor = 1;
    int Winkel = 0;
    bool SpiegelnH = false;  // left to right
    bool SpiegelnV = false;  // upside down
    bool Spalte = false;     // on the left or right column (a graphic: the vertical one)
};

struct TSymbolLayout {
    TRect Rahmen;  // the rectangle after shrinking to whole symbols
    TRect Innen;
    std::vector<TSymbolPlatz> Plaetze;
};

// Symbols along an edge of length E with the extent e along it: for
// characters on whole units, for graphics on floats. A symbol of no extent
// with no spacing fits none.
int ZeichenAnzahl(double e, double extent, int abstand);
int GrafikAnzahl(double e, double extent, int abstand);
// The gap between neighbours: the spacing when it is kept or for one
// symbol, else what spreads N symbols over the whole edge.
double SymbolLuecke(double e, double extent, int n, int abstand, bool fest);
// The size factors of the N slots of an edge, in the order of the slots
// from the edge's start (left, top); Zeile for the top and bottom rows,
// Rueckwaerts for the edges walked the other way (bottom, left).
std::vector<double> SymbolFaktoren(int n, quint8 variation, int prozent, bool zeile, bool rueckwaerts);

// Characters of the path extent W x H.
TSymbolLayout ZeichenLayout(const TRect& rect, double w, double h, const TSymbolEinstellung& e);
// Graphics: H for the rows, V for the columns (the same when there is none).
TSymbolLayout GrafikLayout(const TRect& rect, double wH, double hH, double wV, double hV,
                           const TSymbolEinstellung& e);
