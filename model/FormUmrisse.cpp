/*
 * Turns a rectangle and the shape settings into an outline. AddFormUmriss chooses by kind: simple
 * forms and the curved crosses go straight into the path, while the others are computed as integer
 * points first and then added as polygons. Kanten unpacks the rectangle for the point functions,
 * and AufKreis places the corners that lie on a circle. Nothing is kept between calls, so the
 * point functions can also be used singly and in any order. TafelSeiten stands apart: it supplies
 * the faces of the plates, for which AddFormUmriss builds no path.
 */
#include "model/FormUmrisse.h"

#include "lib/gui/Basics.h"
#include "model/DrawRoutines.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct TKanten {
    // W and H are plain differences, so a rectangle with swapped sides gives negative ones. The
    // centre is an integer division: sides at 0 and 101 give 50.
    int L, T, R, B, W, H, cx, cy;
};

TKanten Kanten(const TRect& r)
{
    return {r.Left,
            r.Top,
            r.Right,
            r.Bottom,
            r.Right - r.Left,
            r.Bottom - r.Top,
            (r.Left + r.Right) / 2,
            (r.Top + r.Bottom) / 2};
}

double Bogenmass(double grad)
{
    return grad * std::numbers::pi / 180.0;
}

// Angles run counter-clockwise from the right. Page Y grows downwards, hence the minus: centre
// (50, 50), radius 50 and 90 degrees give (50, 0), the top.
TPoint AufKreis(const TKanten& k, double radius, double grad)
{
    return TPoint{k.cx + static_cast<int>(Round(radius * std::cos(Bogenmass(grad)))),
                  k.cy - static_cast<int>(Round(radius * std::sin(Bogenmass(grad))))};
}

void AddPolygon(TGPGraphicsPath& path, const TPunkte& punkte)
{
    std::vector<TGPPointF> points;
    points.reserve(punkte.size());
    for (const TPoint& p : punkte) {
        points.push_back(TGPPointF{static_cast<float>(p.X), static_cast<float>(p.Y)});
    }
    path.AddPolygon(points);
}

void AddLine(TGPGraphicsPath& path, int x1, int y1, int x2, int y2)
{
    path.AddLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                 static_cast<float>(y2));
}

// A quarter arc of radius A about (X, Y), clockwise from Start degrees.
void AddViertelbogen(TGPGraphicsPath& path, int x, int y, int a, float start)
{
    path.AddArc(static_cast<float>(x - a), static_cast<float>(y - a), 2.0f * a, 2.0f * a, start, 90);
}

// Kinds 12 and 13: the four straight sides joined at each corner by arcs
// bending into the shape, then a short line over the start so that the
// outline closes without a gap.
void AddKreuzBoegen(TGPGraphicsPath& path, const TRect& r, int c, bool gerundet, int rahmenDicke)
{
    const TKanten k = Kanten(r);
    const int iL = k.L + c, iT = k.T + c, iR = k.R - c, iB = k.B - c;
    // Half the indentation, so that two small arcs in a row span the same corner as the single arc
    // of radius c.
    const int a = c / 2;
    struct TEcke {
        int X, Y;      // the corner
        int DX1, DY1;  // centre of the first of two arcs, from the corner
        int DX2, DY2;  // centre of the second
        float Start;
    };
    // The corners run bottom left, bottom right, top right, top left to match seiten: side i ends
    // where the arc of corner i begins. In a square from 0 to 100 with c = 20 the left side goes
    // from (0, 20) to (0, 80), and the arc about (0, 100) continues to (20, 100). Reordering one
    // table without the other tears the outline apart.
    const TEcke ecken[4] = {{k.L, k.B, 0, -a, a, 0, 270},
                            {k.R, k.B, -a, 0, 0, -a, 180},
                            {k.R, k.T, 0, a, -a, 0, 90},
                            {k.L, k.T, a, 0, 0, a, 0}};
    const int seiten[4][4] = {{k.L, iT, k.L, iB}, {iL, k.B, iR, k.B}, {k.R, iB, k.R, iT}, {iR, k.T, iL, k.T}};
    for (int i = 0; i < 4; ++i) {
        AddLine(path, seiten[i][0], seiten[i][1], seiten[i][2], seiten[i][3]);
        const TEcke& e = ecken[i];
        if (gerundet) {
            // In the same square the first arc leads from (0, 80) to (10, 90) and the second from
            // there to (20, 100).
            AddViertelbogen(path, e.X + e.DX1, e.Y + e.DY1, a, e.Start);
            AddViertelbogen(path, e.X + e.DX2, e.Y + e.DY2, a, e.Start);
        } else {
            AddViertelbogen(path, e.X, e.Y, c, e.Start);
        }
    }
    AddLine(path, k.L, iT, k.L, iT + rahmenDicke / 2);
}

}  // namespace

TPunkte AchteckPunkte(const TRect& r, int rundung)
{
    const TKanten k = Kanten(r);
    // Clamping to the centre keeps the cuts from crossing. In a square from 0 to 100 a rundung of
    // 80 gives x1 = x2 = 50 and y1 = y2 = 50, which turns the octagon into a diamond with doubled
    // points.
    const int x1 = std::min(k.L + rundung, k.cx), x2 = std::max(k.R - rundung, k.cx);
    const int y1 = std::min(k.T + rundung, k.cy), y2 = std::max(k.B - rundung, k.cy);
    return {{x1, k.T}, {x2, k.T}, {k.R, y1}, {k.R, y2}, {x2, k.B}, {x1, k.B}, {k.L, y2}, {k.L, y1}};
}

TPunkte EckPunkte(const TRect& r, int ecken, int formDrehung)
{
    TPunkte punkte;
    // This exit also keeps the division by ecken below away from zero.
    if (ecken <= 0) {
        return punkte;
    }
    const TKanten k = Kanten(r);
    // Halved in integers before the conversion: a shorter side of 101 gives 50, not 50.5.
    const double radius = std::min(k.W, k.H) / 2;
    const double schritt = 360.0 / ecken;
    for (int i = 0; i < ecken; ++i) {
        // Four corners without rotation in a square from 0 to 100 come out as (50, 0), (0, 50),
        // (50, 100), (100, 50).
        punkte.push_back(AufKreis(k, radius, formDrehung + 90 + i * schritt));
    }
    return punkte;
}

std::vector<TPunkte> SternFiguren(const TRect& r, int ecken, int formDrehung)
{
    const TPunkte punkte = EckPunkte(r, ecken, formDrehung);
    const int n = static_cast<int>(punkte.size());
    std::vector<TPunkte> figuren;
    if (n == 0) {
        return figuren;
    }
    if (n % 2 != 0) {
        TPunkte figur;
        for (int i = 0; i < n; ++i) {
            // For an odd count, steps of two reach every corner in one stroke: five corners are
            // joined in the order 0, 2, 4, 1, 3.
            figur.push_back(punkte[(2 * i) % n]);
        }
        figuren.push_back(figur);
        return figuren;
    }
    // For an even count, steps of two return to the start after half the corners, so six corners
    // need two triangles, 0, 2, 4 and 1, 3, 5.
    for (int erste : {0, 1}) {
        TPunkte figur;
        for (int i = erste; i < n; i += 2) {
            figur.push_back(punkte[i]);
        }
        figuren.push_back(figur);
    }
    return figuren;
}

// The sine is the distance from the centre to the middle of a side of the regular polygon with
// outer radius 1. A schaerfe of 0 therefore puts the inner points on those sides, and 100 puts
// them in the centre. Radius 50, six corners and 50 give 50 * 0.866 * 0.5, about 21.7. The caller
// must rule out zero corners.
double SternInnenRadius(double r, int ecken, int schaerfe)
{
    const double schritt = 360.0 / ecken;
    return r * std::sin(Bogenmass((180.0 - schritt) / 2)) * (100 - schaerfe) / 100.0;
}

TPunkte SternPolygonPunkte(const TRect& r, int ecken, int formDrehung, int schaerfe)
{
    TPunkte punkte;
    if (ecken <= 0) {
        return punkte;
    }
    const TKanten k = Kanten(r);
    const double radius = std::min(k.W, k.H) / 2;
    const double innen = SternInnenRadius(radius, ecken, schaerfe);
    const double schritt = 360.0 / ecken;
    const double start = formDrehung + 90;
    for (int i = 0; i < ecken; ++i) {
        punkte.push_back(AufKreis(k, radius, start + i * schritt));
        // The inner point sits half a step after its outer point, so the result has twice ecken
        // points.
        punkte.push_back(AufKreis(k, innen, start + i * schritt + schritt / 2));
    }
    return punkte;
}

// The relative form takes Prozent of the shorter side. The fixed form takes Rundung, or 45 percent
// of the shorter side where twice Rundung would not fit: a side of 150 with Rundung 100 gives 67,
// which leaves an arm 16 wide.
int KreuzEinzug(const TRect& r, const TFormMasse& masse)
{
    const TKanten k = Kanten(r);
    const int kurz = std::min(k.W, k.H);
    if (masse.KrRelativ) {
        return kurz * masse.Prozent / 100;
    }
    return kurz < 2 * masse.Rundung ? kurz * 45 / 100 : masse.Rundung;
}

TPunkte KreuzPunkte(const TRect& r, int c)
{
    const TKanten k = Kanten(r);
    const int iL = k.L + c, iT = k.T + c, iR = k.R - c, iB = k.B - c;
    // Clockwise from the left end of the upper arm; the inner corners (iR, iT), (iR, iB), (iL, iB)
    // and (iL, iT) are what make it a cross.
    return {{iL, k.T}, {iR, k.T}, {iR, iT}, {k.R, iT}, {k.R, iB}, {iR, iB},
            {iR, k.B}, {iL, k.B}, {iL, iB}, {k.L, iB}, {k.L, iT}, {iL, iT}};
}

TPunkte ParallelogrammPunkte(const TRect& r, int prozent, int formDrehung)
{
    const TKanten k = Kanten(r);
    const int q = GetAngleQuarter(formDrehung);
    const int basis = q % 2 == 0 ? k.W : k.H;
    // The slant is what prozent leaves of the base. A width of 200 at 25 percent gives c = 150, so
    // top and bottom are 50 long; 100 percent gives the full rectangle. In the odd quarters the
    // height is the base and the upright sides are shortened instead.
    const int c = (100 - prozent) * basis / 100;
    switch (q) {
        case 1:
            return {{k.L, k.T}, {k.R, k.T + c}, {k.R, k.B}, {k.L, k.B - c}};
        case 2:
            return {{k.L + c, k.B}, {k.L, k.T}, {k.R - c, k.T}, {k.R, k.B}};
        case 3:
            return {{k.L, k.B}, {k.L, k.T + c}, {k.R, k.T}, {k.R, k.B - c}};
        default:
            return {{k.L, k.B}, {k.L + c, k.T}, {k.R, k.T}, {k.R - c, k.B}};
    }
}

TPunkte TrapezPunkte(const TRect& r, int prozent, int formDrehung)
{
    const TKanten k = Kanten(r);
    const int q = GetAngleQuarter(formDrehung);
    const int basis = q % 2 == 0 ? k.W : k.H;
    // Divided by 200 because the cut is shared by both ends: a width of 200 at 25 percent gives 75
    // at each end and a short side of 50. The long side is at the bottom by default, then left,
    // top and right for quarters 1, 2 and 3.
    const int c = (100 - prozent) * basis / 200;
    switch (q) {
        case 1:
            return {{k.L, k.T}, {k.R, k.T + c}, {k.R, k.B - c}, {k.L, k.B}};
        case 2:
            return {{k.L, k.T}, {k.R, k.T}, {k.R - c, k.B}, {k.L + c, k.B}};
        case 3:
            return {{k.L, k.B - c}, {k.L, k.T + c}, {k.R, k.T}, {k.R, k.B}};
        default:
            return {{k.L, k.B}, {k.L + c, k.T}, {k.R - c, k.T}, {k.R, k.B}};
    }
}

// Positions 0 and 3 lie above and below the rising diagonal, 1 and 2 above and below the falling
// one; any other pos is treated like 3. The diagonal itself is one long edge of the stripe.
TStreifen DiagonalStreifen(const TRect& r, quint8 pos, int hoehe)
{
    const TKanten k = Kanten(r);
    const int s = k.H * hoehe / 100;
    const int c = s / 2;
    TStreifen streifen;
    TPoint hilf{k.L, k.T};  // the corner of the auxiliary rectangle whose centre the text takes
    switch (pos) {
        case 0:
            streifen.Punkte = {{k.R, k.T}, {k.L, k.B}, {k.L, k.B - s}, {k.R - s, k.T}};
            streifen.Winkel = 450;
            break;
        case 1:
            streifen.Punkte = {{k.L, k.T}, {k.L + s, k.T}, {k.R, k.B - s}, {k.R, k.B}};
            streifen.Winkel = 3150;
            hilf = {k.L + c, k.T};
            break;
        case 2:
            streifen.Punkte = {{k.L, k.T}, {k.R, k.B}, {k.R - s, k.B}, {k.L, k.T + s}};
            streifen.Winkel = 3150;
            hilf = {k.L, k.T + c};
            break;
        default:
            streifen.Punkte = {{k.R, k.T}, {k.R, k.T + s}, {k.L + s, k.B}, {k.L, k.B}};
            streifen.Winkel = 450;
            hilf = {k.L + c, k.T + c};
            break;
    }
    // The auxiliary rectangle measures W - c by H - c, and its centre falls on the stripe's middle
    // line. In a square from 0 to 100 with hoehe 40, s is 40 and c is 20; position 0 gives (40,
    // 40), midway between the diagonal and the edge from (0, 60) to (60, 0).
    const int x = (hilf.X + hilf.X + k.W - c) / 2;
    const int y = (hilf.Y + hilf.Y + k.H - c) / 2;
    const float laenge = static_cast<float>(k.W - s);
    // g is the length of the stripe's shorter long edge and h its thickness across: 84.9 and 28.3
    // in that square. TextRect is this box laid level around the centre, to be read together with
    // Winkel.
    const float g = std::sqrt(2.0f * laenge * laenge);
    const float h = std::sqrt(static_cast<float>(s) * static_cast<float>(s) / 2.0f);
    const int left = static_cast<int>(Round(x - g / 2));
    const int top = static_cast<int>(Round(y - h / 2));
    streifen.TextRect = TRect{left, top, left + static_cast<int>(Round(g)), top + static_cast<int>(Round(h))};
    return streifen;
}

TTafel TafelSeiten(const TRect& r, int w)
{
    const TRect n = NormalizeRect(r);
    const int L = n.Left, T = n.Top, R = n.Right, B = n.Bottom;
    TTafel tafel;
    // Innen has a positive size only while twice w is less than both sides. The bevels meet along
    // the lines from the outer to the inner corners, so neighbours share those two points and
    // leave no gap.
    tafel.Innen = TRect{L + w, T + w, R - w, B - w};
    tafel.Links = {TPoint{L, T}, TPoint{L + w, T + w}, TPoint{L + w, B - w}, TPoint{L, B}};
    tafel.Oben = {TPoint{L, T}, TPoint{R, T}, TPoint{R - w, T + w}, TPoint{L + w, T + w}};
    tafel.Rechts = {TPoint{R, T}, TPoint{R, B}, TPoint{R - w, B - w}, TPoint{R - w, T + w}};
    tafel.Unten = {TPoint{R, B}, TPoint{L, B}, TPoint{L + w, B - w}, TPoint{R - w, B - w}};
    return tafel;
}

// Cases that add to the path themselves return at once; the others fill polygon and share the
// check and the AddPolygon call at the end. The path is only appended to, never reset, so the
// caller has to pass an empty one to get the outline alone.
bool AddFormUmriss(TGPGraphicsPath& path, int kind, const TRect& r, const TFormMasse& masse)
{
    TPunkte polygon;
    switch (kind) {
        case faRechteck:
            path.AddRectangle(RectToGPRectF(r));
            return true;
        case faAbgerRechteck:
            path.AddRoundRectRect(r, masse.Rundung, masse.Rundung);
            path.CloseFigure();
            return true;
        case faOval: {
            const TRect n = NormalizeRect(r);
            // Half the shorter side rounds the short ends into semicircles: 200 by 100 gives a
            // radius of 50.
            const int radius = std::min(n.Right - n.Left, n.Bottom - n.Top) / 2;
            path.AddRoundRectRect(n, radius, radius);
            path.CloseFigure();
            return true;
        }
        case faEllipse:
            path.AddEllipse(RectToGPRectF(r));
            return true;
        case faAchteck:
            polygon = AchteckPunkte(r, masse.Rundung);
            break;
        case faRaute:
            polygon = SegmentPolygon(TSegmentShape::Diamond, r);
            break;
        case faSechseckLiegend:
            polygon = SegmentPolygon(TSegmentShape::HexagonFlat, r);
            break;
        case faSechseckStehend:
            polygon = SegmentPolygon(TSegmentShape::HexagonPointed, r);
            break;
        case faPolygon:
            polygon = EckPunkte(r, masse.Ecken, masse.FormDrehung);
            break;
        case faStern: {
            const std::vector<TPunkte> figuren = SternFiguren(r, masse.Ecken, masse.FormDrehung);
            for (const TPunkte& figur : figuren) {
                AddPolygon(path, figur);
            }
            return !figuren.empty();
        }
        case faSternPolygon:
            polygon = SternPolygonPunkte(r, masse.Ecken, masse.FormDrehung, masse.Schaerfe);
            break;
        case faKreuz:
            polygon = KreuzPunkte(r, KreuzEinzug(r, masse));
            break;
        case faKreuzKonvex:
        case faKreuzRund:
            AddKreuzBoegen(path, r, KreuzEinzug(r, masse), kind == faKreuzRund, masse.RahmenDicke);
            return true;
        case faParallelogramm:
            polygon = ParallelogrammPunkte(r, masse.Prozent, masse.FormDrehung);
            break;
        case faTrapez:
            polygon = TrapezPunkte(r, masse.Prozent, masse.FormDrehung);
            break;
        case faDiagStreifen:
            polygon = DiagonalStreifen(r, masse.StreifenPos, masse.StreifenHoehe).Punkte;
            break;
        default:
            return false;
    }
    // Reached with no points when the polygon kinds get a corner count of 0 or less.
    if (polygon.empty()) {
        return false;
    }
    AddPolygon(path, polygon);
    return true;
}
