/*
 * Builds the GDI+ outline of one frame line from a rectangle, a corner style and a corner size.
 * For most styles BuildLinienPath picks a walk, which alternates an edge line with AddEckFigur for
 * the corner that follows. In walks A and B the pieces meet because edges stop one corner size
 * short of the rectangle's corners, where EckPunkte, given the same direction, puts the ends of
 * the corner figure. GDI+ joins remaining gaps with straight lines, so the call order is the
 * shape. FillEckFiguren and KreisEcken work from the rectangle alone.
 */
#include "model/RahmenLinien.h"

#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPRectConversion.h"

#include <cmath>

namespace {

TGPPointF Pt(float x, float y)
{
    return TGPPointF{x, y};
}

TGPPointF Mitte(const TGPPointF& a, const TGPPointF& b)
{
    return Pt((a.X + b.X) / 2, (a.Y + b.Y) / 2);
}

TRect Inset(const TRect& r, int d)
{
    return TRect{r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

// The corner square of side S at a corner of R: K the rectangle's corner,
// I the opposite (inner) one, M the centre.
struct TEckQuadrat {
    TGPPointF K;
    TGPPointF I;
    TGPPointF M;
};

TEckQuadrat Quadrat(const TRect& r, float s, TRahmenEcke ecke)
{
    // The signs point from the corner into the rectangle. With Right 100, Bottom 60 and s 20 the
    // bottom right corner gives K (100, 60), I (80, 40) and M (90, 50).
    const float sx = (ecke == reObenLinks || ecke == reUntenLinks) ? s : -s;
    const float sy = (ecke == reObenLinks || ecke == reObenRechts) ? s : -s;
    const float kx = (ecke == reObenLinks || ecke == reUntenLinks) ? float(r.Left) : float(r.Right);
    const float ky = (ecke == reObenLinks || ecke == reObenRechts) ? float(r.Top) : float(r.Bottom);
    return TEckQuadrat{Pt(kx, ky), Pt(kx + sx, ky + sy), Pt(kx + sx / 2, ky + sy / 2)};
}

float AngleOf(const TGPPointF& centre, const TGPPointF& p)
{
    // Y grows downwards here, so atan2 already yields the clockwise GDI+ angle, between -180 and
    // 180.
    return static_cast<float>(std::atan2(p.Y - centre.Y, p.X - centre.X) * 180.0 / M_PI);
}

// The quarter circle about Centre from From to To, the short way round.
void AddViertel(TGPGraphicsPath& path, const TGPPointF& centre, float radius, const TGPPointF& from,
                const TGPPointF& to)
{
    const float start = AngleOf(centre, from);
    float sweep = AngleOf(centre, to) - start;
    // The difference of two such angles can be off by a full turn. At the bottom right corner of
    // style 4 the arc starts at 180 and ends at -90; the difference of -270 becomes 90, without
    // which the arc would go the long way round.
    while (sweep > 180) {
        sweep -= 360;
    }
    while (sweep <= -180) {
        sweep += 360;
    }
    path.AddArc(TGPRectF{centre.X - radius, centre.Y - radius, 2 * radius, 2 * radius}, start, sweep);
}

// An arc of the circle inscribed in the corner square.
void AddInkreisBogen(TGPGraphicsPath& path, const TEckQuadrat& q, float s, float start, float sweep)
{
    path.AddArc(TGPRectF{q.M.X - s / 2, q.M.Y - s / 2, s, s}, start, sweep);
}

// Start angles of the corner arcs of styles 10, 12 and 13/14 by corner.
constexpr std::array<float, 4> Schleife{270, 0, 90, 180};
// Top left starts at 0, the right tangent point of the corner square, and sweeps 90 to the bottom
// one, so the arc bulges towards the middle of the frame.
constexpr std::array<float, 4> Viertel12{0, 90, 180, 270};
// Top left starts at 90, the bottom tangent point, and passes left and top before ending at the
// right one, so the circle goes round the outside of the corner.
constexpr std::array<float, 4> Schleife13{90, 180, 270, 0};

void AddEckFigur(TGPGraphicsPath& path, const TRect& r, int ecken, float s, TRahmenEcke ecke, bool clockwise)
{
    // clockwise must match the direction of the walk, or In and Out change places and the path
    // doubles back.
    const TEckPunkte p = EckPunkte(r, static_cast<int>(s), ecke, clockwise);
    const TEckQuadrat q = Quadrat(r, s, ecke);
    switch (ecken) {
        case 1:
            path.AddLine(p.In, p.Out);
            break;
        case 3:
        case 8: {
            const TGPPointF pts[] = {p.In, q.I, p.Out};
            path.AddLines(pts);
            break;
        }
        case 4:
        case 9:
            AddViertel(path, q.K, s, p.In, p.Out);
            break;
        case 5:
            AddViertel(path, Mitte(p.In, q.I), s / 2, p.In, q.M);
            AddViertel(path, Mitte(q.I, p.Out), s / 2, q.M, p.Out);
            break;
        case 6: {
            const TGPPointF pts[] = {p.In, Mitte(p.In, q.I), q.M, Mitte(q.I, p.Out), p.Out};
            path.AddLines(pts);
            break;
        }
        case 7:
            AddViertel(path, Mitte(q.K, p.In), s / 2, p.In, q.M);
            AddViertel(path, Mitte(q.K, p.Out), s / 2, q.M, p.Out);
            break;
        case 10:
            // The start angles fit only the counter-clockwise walk: at the top left it arrives
            // along the top edge, and the arc turns from there through right and bottom to the
            // left edge.
            AddInkreisBogen(path, q, s, Schleife[ecke], 270);
            break;
        case 12:
            AddInkreisBogen(path, q, s, Viertel12[ecke], 90);
            break;
        case 13:
        case 14:
            AddInkreisBogen(path, q, s, Schleife13[ecke], 270);
            break;
        case 15:
            // Both halves pass through M horizontally and so join without a kink; style 16 does
            // the same vertically.
            path.AddBezier(p.In, p.In, Pt(p.In.X, q.M.Y), q.M);
            path.AddBezier(q.M, q.M, Pt(p.Out.X, q.M.Y), p.Out);
            break;
        case 16:
            path.AddBezier(p.In, p.In, Pt(q.M.X, p.In.Y), q.M);
            path.AddBezier(q.M, q.M, Pt(q.M.X, p.Out.Y), p.Out);
            break;
        default:
            break;
    }
}

// Walk A (clockwise) and walk B (counter-clockwise) on the rectangle.
void AddWalkA(TGPGraphicsPath& path, const TRect& r, int ecken, float s)
{
    const float l = r.Left + s, t = r.Top + s, rr = r.Right - s, b = r.Bottom - s;
    path.AddLine(l, float(r.Top), rr, float(r.Top));
    AddEckFigur(path, r, ecken, s, reObenRechts, true);
    path.AddLine(float(r.Right), t, float(r.Right), b);
    AddEckFigur(path, r, ecken, s, reUntenRechts, true);
    path.AddLine(rr, float(r.Bottom), l, float(r.Bottom));
    AddEckFigur(path, r, ecken, s, reUntenLinks, true);
    path.AddLine(float(r.Left), b, float(r.Left), t);
    AddEckFigur(path, r, ecken, s, reObenLinks, true);
}

void AddWalkB(TGPGraphicsPath& path, const TRect& r, int ecken, float s)
{
    const float l = r.Left + s, t = r.Top + s, rr = r.Right - s, b = r.Bottom - s;
    path.AddLine(float(r.Left), t, float(r.Left), b);
    AddEckFigur(path, r, ecken, s, reUntenLinks, false);
    path.AddLine(l, float(r.Bottom), rr, float(r.Bottom));
    AddEckFigur(path, r, ecken, s, reUntenRechts, false);
    path.AddLine(float(r.Right), b, float(r.Right), t);
    AddEckFigur(path, r, ecken, s, reObenRechts, false);
    path.AddLine(rr, float(r.Top), l, float(r.Top));
    AddEckFigur(path, r, ecken, s, reObenLinks, false);
}

// Walk C: the edges on the inset rectangle E, the corners in the outer squares.
void AddWalkC(TGPGraphicsPath& path, const TRect& r, const TRect& e, int ecken, float s, bool clockwise)
{
    // The corner squares stay on the outer rectangle while the edges lie on E. With E inset by s /
    // 2 each edge therefore ends at a tangent point of the corner circle.
    const float l = r.Left + s, t = r.Top + s, rr = r.Right - s, b = r.Bottom - s;
    if (clockwise) {
        path.AddLine(l, float(e.Top), rr, float(e.Top));
        AddEckFigur(path, r, ecken, s, reObenRechts, true);
        path.AddLine(float(e.Right), t, float(e.Right), b);
        AddEckFigur(path, r, ecken, s, reUntenRechts, true);
        path.AddLine(rr, float(e.Bottom), l, float(e.Bottom));
        AddEckFigur(path, r, ecken, s, reUntenLinks, true);
        path.AddLine(float(e.Left), b, float(e.Left), t);
        AddEckFigur(path, r, ecken, s, reObenLinks, true);
    } else {
        path.AddLine(float(e.Left), t, float(e.Left), b);
        AddEckFigur(path, r, ecken, s, reUntenLinks, false);
        path.AddLine(l, float(e.Bottom), rr, float(e.Bottom));
        AddEckFigur(path, r, ecken, s, reUntenRechts, false);
        path.AddLine(float(e.Right), b, float(e.Right), t);
        AddEckFigur(path, r, ecken, s, reObenRechts, false);
        path.AddLine(rr, float(e.Top), l, float(e.Top));
        AddEckFigur(path, r, ecken, s, reObenLinks, false);
    }
}

}  // namespace

TEckPunkte EckPunkte(const TRect& r, int s, TRahmenEcke ecke, bool clockwise)
{
    const float L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    const float l = L + s, t = T + s, rr = R - s, b = B - s;
    TEckPunkte p;
    switch (ecke) {
        case reObenLinks:
            p = {Pt(L, t), Pt(l, T)};
            break;
        case reObenRechts:
            p = {Pt(rr, T), Pt(R, t)};
            break;
        case reUntenRechts:
            p = {Pt(R, b), Pt(rr, B)};
            break;
        case reUntenLinks:
            p = {Pt(l, B), Pt(L, b)};
            break;
    }
    // Reversing the walk leaves the two points in place and only changes which one is reached
    // first.
    if (!clockwise) {
        std::swap(p.In, p.Out);
    }
    return p;
}

void BuildLinienPath(TGPGraphicsPath& path, const TRect& rect, int ecken, int eckGroesse)
{
    path.Reset();
    const float s = static_cast<float>(eckGroesse);
    switch (ecken) {
        case 0:
            // A rectangle is already a closed figure, so no CloseFigure follows.
            path.AddRectangle(RectToGPRectF(rect));
            return;
        case 2:
            path.AddRoundRectRect(rect, eckGroesse, eckGroesse);
            break;
        case 1:
        case 3:
        case 5:
        case 6:
        case 8:
        case 15:
        case 16:
            AddWalkA(path, rect, ecken, s);
            break;
        case 4:
        case 7:
        case 9:
        case 10:
            AddWalkB(path, rect, ecken, s);
            break;
        case 11: {
            const float L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
            const float l = L + s, t = T + s, rr = R - s, b = B - s;
            // One polyline with full-width horizontals at t and b and full-height verticals at l
            // and rr, which box in the corner squares. For 0, 0, 100, 60 and s 10 it starts (0,
            // 0), (0, 10), (100, 10), (100, 0), (90, 0), (90, 60).
            const TGPPointF pts[] = {Pt(L, T), Pt(L, t), Pt(R, t), Pt(R, T), Pt(rr, T), Pt(rr, B), Pt(R, B),
                                     Pt(R, b), Pt(L, b), Pt(L, B), Pt(l, B), Pt(l, T),  Pt(L, T)};
            path.AddLines(pts);
            break;
        }
        case 12:
            // The integer halving can differ from the float s / 2 of the arcs: with eckGroesse 15
            // the edges lie 7 inside and the circle centres 7.5, and a connecting line bridges the
            // half unit.
            AddWalkC(path, rect, Inset(rect, eckGroesse / 2), ecken, s, false);
            break;
        case 13:
            AddWalkC(path, rect, Inset(rect, eckGroesse), ecken, s, false);
            break;
        case 14:
            AddWalkC(path, rect, Inset(rect, eckGroesse / 2), ecken, s, true);
            break;
        default:
            return;
    }
    path.CloseFigure();
}

void BuildClipPath(TGPGraphicsPath& path, const TRect& rect, int ecken, int eckGroesse)
{
    switch (ecken) {
        case 11:
        case 13:
            // The rectangle formed by the inner edge lines, so the background does not reach into
            // the corner squares or loops.
            path.Reset();
            path.AddRectangle(RectToGPRectF(Inset(rect, eckGroesse)));
            break;
        case 14:
            path.Reset();
            path.AddRectangle(RectToGPRectF(Inset(rect, eckGroesse / 2)));
            break;
        default:
            BuildLinienPath(path, rect, ecken, eckGroesse);
            break;
    }
}

void FillEckFiguren(TGPGraphics& graphics, const TRect& rect, int s, bool runde, const TGPBrush& brush)
{
    // The figure is smaller than the corner size: with s 30 it measures 19.8 and leaves a gap of
    // 10.2 to the notch in the outline.
    const float e = 0.66f * static_cast<float>(s);
    const float L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    if (runde) {
        const struct {
            TGPPointF Centre;
            float Start;
        } pies[] = {{Pt(L, T), 0}, {Pt(R, T), 90}, {Pt(R, B), 180}, {Pt(L, B), 270}};
        for (const auto& pie : pies) {
            graphics.FillPie(brush, TGPRectF{pie.Centre.X - e, pie.Centre.Y - e, 2 * e, 2 * e}, pie.Start,
                             90);
        }
        return;
    }
    // FillRectangle takes the top left point, so the right and bottom squares are moved back by e
    // to stay inside the rectangle.
    for (const TGPPointF& corner : {Pt(L, T), Pt(R - e, T), Pt(R - e, B - e), Pt(L, B - e)}) {
        graphics.FillRectangle(brush, TGPRectF{corner.X, corner.Y, e, e});
    }
}

TKreisEcken KreisEcken(const TRect& q, int s)
{
    // The lines lie on a and end at the sides of c, so each runs from circle to circle. For q 0,
    // 0, 100, 60 and s 20 the top line goes from (20, 10) to (80, 10).
    const TRect a = Inset(q, s / 2);
    const TRect c = Inset(q, s);
    TKreisEcken figuren;
    figuren.Linien = {{{Pt(c.Left, a.Top), Pt(c.Right, a.Top)},
                       {Pt(a.Right, c.Top), Pt(a.Right, c.Bottom)},
                       {Pt(c.Right, a.Bottom), Pt(c.Left, a.Bottom)},
                       {Pt(a.Left, c.Bottom), Pt(a.Left, c.Top)}}};
    const float fs = static_cast<float>(s);
    figuren.Kreise = {TGPRectF{float(q.Left), float(q.Top), fs, fs},
                      TGPRectF{float(q.Right) - fs, float(q.Top), fs, fs},
                      TGPRectF{float(q.Right) - fs, float(q.Bottom) - fs, fs, fs},
                      TGPRectF{float(q.Left), float(q.Bottom) - fs, fs, fs}};
    return figuren;
}
