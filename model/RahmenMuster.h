#pragma once

// The bands of a pattern frame: the record of one band, the profile a band
// follows along each edge (a baseline with two excursions per element, each
// entered and left by one of eleven transition shapes), the division of an
// edge into elements and the colour steps of a band drawn as a gradient.
// Lengths are tenths of a millimetre.

#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Graphics.h"

#include <optional>
#include <vector>

class TGPGraphicsPath;
class TZorCanvas;

using TColors = std::vector<TColor>;

// One band of a pattern frame, outermost first in the frame's list.
struct TRMusterInfo {
    quint8 Typ = 0;  // which level each excursion reaches
    TColor Farbe = 0;
    int Dicke = 2;           // pen width
    int Abstand = 50;        // to the next band inward
    bool Dynamisch = false;  // element length stretched to fill an edge with whole elements
    int HoeheO = 25;         // outer level above the baseline
    int HoeheU = 25;         // inner level below it
    int Laenge = 100;        // one element
    int ProzentA = 12, ProzentB = 0, ProzentC = 25, ProzentD = 0;  // of Laenge
    int ProzentE = 25, ProzentF = 0, ProzentG = 25, ProzentH = 0;
    int ProzentI = 13;                                      // stored only; the profile uses what A..H leave
    quint8 SteigB = 0, SteigD = 0, SteigF = 0, SteigH = 0;  // transition shapes 0..10
    bool Verlauf = false;                                   // drawn with the colour gradient
    bool Oszillierend = true;
    TColors Farben{0x0000FF, 0x00FFFF, 0x008000};
    int FarbAbstand = 100;  // length of one colour step
    bool operator==(const TRMusterInfo&) const = default;
};
using TRMusterInfos = std::vector<TRMusterInfo>;

// The elements of an edge of length E: N whole elements of length L and
// the rest R. An element length of 0 or less gives no elements.
struct TMusterTeilung {
    int N = 0;
    int L = 0;
    int R = 0;
};
TMusterTeilung MusterTeilung(int e, int laenge, bool dynamisch);

// Appends the profile of one edge of the band in the band rectangle Q to
// an open path, joined by a straight line to the path's last point or to
// From: Kante 0 the top, 1 the bottom edge (right to left).
void BuildMusterKanteH(TGPGraphicsPath& path, const TRect& q, int kante, const TRMusterInfo& band,
                       std::optional<TGPPointF> from = std::nullopt);
// Kante 0 the right edge (top to bottom), 1 the left edge (bottom to top).
void BuildMusterKanteV(TGPGraphicsPath& path, const TRect& q, int kante, const TRMusterInfo& band,
                       std::optional<TGPPointF> from = std::nullopt);
// The closed path of a band without gradient: from the corner of the top
// and left baselines round the four edges clockwise.
void BuildMusterBand(TGPGraphicsPath& path, const TRect& q, const TRMusterInfo& band);

// One transition of the profile drawn on its own, as the pattern dialog
// shows it: from From to To (left to right) with Shape (0..10), leaving the
// baseline at From, or with Zurueck returning to it at To (the leaving
// shape mirrored about the box's middle). Appended to an open path.
void BuildMusterUebergang(TGPGraphicsPath& path, int shape, TGPPointF from, TGPPointF to, bool zurueck);

// The band's top-edge profile in its colour and pen width on an off-screen
// canvas in units, into Rect (inset by the pen width), as the band lists of
// the dialogs show it; the gradient is not shown.
void DrawRahmenMusterPreview(TZorCanvas& canvas, const TRect& rect, const TRMusterInfo& band);

// The colours a gradient runs through: with Oszillierend and more than two
// colours forwards and back again (c0 .. cn-1, cn-2 .. c1).
TColors VerlaufFarben(const TRMusterInfo& band);

// The colour steps of a gradient band of the band rectangle Q (width W,
// height H) with Anzahl colours a step of Abstand each: the perimeter P,
// K whole colour cycles, the step length S and the steps on each edge.
struct TVerlaufSchritte {
    int P = 0;
    int K = 0;
    double S = 0;
    int Oben = 0;
    int Rechts = 0;
    int Unten = 0;
    int Links = 0;
};
// Nothing when not one whole cycle fits, the step length is 0 or less or
// there are no colours.
std::optional<TVerlaufSchritte> VerlaufSchritte(int width, int height, int anzahl, int abstand);
// A band is drawn as a gradient with Verlauf, 2 to 8 colours and a step
// length; otherwise in its one colour.
bool HatVerlauf(const TRMusterInfo& band);

// The thickness of a pattern frame: the first band's pen width, then each
// band's gap and pen width.
int MusterRahmenDicke(const TRMusterInfos& bands);
