#pragma once

// The outlines of the shape field's 19 kinds as plain geometry: the points
// of each polygon, the pieces of the crosses, the stripe and the plate,
// all in integer page units around the field's centre. Rect is the shape
// rectangle (the field less half the pen when the outline is drawn).

#include "platform/rtl/Types.h"

#include <QtGlobal>

#include <array>
#include <vector>

class TGPGraphicsPath;

// Shape kinds (FormArt).
enum : quint8 {
    faRechteck = 0,
    faAbgerRechteck = 1,
    faAchteck = 2,
    faOval = 3,
    faEllipse = 4,
    faRaute = 5,
    faSechseckLiegend = 6,
    faSechseckStehend = 7,
    faPolygon = 8,
    faStern = 9,
    faSternPolygon = 10,
    faKreuz = 11,
    faKreuzKonvex = 12,
    faKreuzRund = 13,
    faParallelogramm = 14,
    faTrapez = 15,
    faTafelErhoeht = 16,
    faTafelVertieft = 17,
    faDiagStreifen = 18,
};

inline constexpr int FormArtCount = 19;

// The settings of a shape that its outline depends on.
struct TFormMasse {
    int Rundung = 100;  // corner radius, cut length, fixed cross indentation
    int Ecken = 5;
    int FormDrehung = 0;  // degrees
    int Schaerfe = 50;
    bool KrRelativ = true;
    int Prozent = 25;
    int RahmenDicke = 0;  // the pen, when the outline is drawn: closes the crosses' outlines
    quint8 StreifenPos = 3;
    int StreifenHoehe = 33;
};

using TPunkte = std::vector<TPoint>;

// Kind 2: corners cut by Rundung, never beyond the middle of a side.
TPunkte AchteckPunkte(const TRect& r, int rundung);
// Kinds 8 to 10: Ecken points on the circle of radius min(W, H) div 2, the
// first at FormDrehung + 90 degrees (straight up for 0), counter-clockwise.
// None for a count of 0 or less.
TPunkte EckPunkte(const TRect& r, int ecken, int formDrehung);
// Kind 9: the star's figures through every second corner; one figure for an
// odd count, two (even and odd corners) for an even count.
std::vector<TPunkte> SternFiguren(const TRect& r, int ecken, int formDrehung);
// Kind 10: outer and inner points alternating.
TPunkte SternPolygonPunkte(const TRect& r, int ecken, int formDrehung, int schaerfe);
// The radius of kind 10's inner points for the outer radius R.
double SternInnenRadius(double r, int ecken, int schaerfe);
// Kinds 11 to 13: the indentation of the arms.
int KreuzEinzug(const TRect& r, const TFormMasse& masse);
// Kind 11: the twelve points of the square cross with indentation C.
TPunkte KreuzPunkte(const TRect& r, int c);
TPunkte ParallelogrammPunkte(const TRect& r, int prozent, int formDrehung);
TPunkte TrapezPunkte(const TRect& r, int prozent, int formDrehung);

// Kind 18.
struct TStreifen {
    TPunkte Punkte;
    int Winkel = 0;  // the text's direction, 0.1 degree
    TRect TextRect;  // along the stripe
};
TStreifen DiagonalStreifen(const TRect& r, quint8 pos, int hoehe);

// Kinds 16 and 17: the inner face and the four bevels, the light ones left
// and top, the dark ones right and bottom.
struct TTafel {
    TRect Innen;
    std::array<TPoint, 4> Links, Oben, Rechts, Unten;
};
TTafel TafelSeiten(const TRect& r, int breite);

// The outline path of kinds 0 to 15 and 18 (alternate fill mode); false,
// with the path left empty, for the plates, for kinds out of range and for
// a corner count that gives no figure.
bool AddFormUmriss(TGPGraphicsPath& path, int kind, const TRect& r, const TFormMasse& masse);
