/*
 * Turns a pattern band into a GDI+ path and works out the step counts of its gradient.
 * BuildMusterKanteH and BuildMusterKanteV describe an edge as a TKante, and BuildKante walks it in
 * (U, V) coordinates, so the same element code serves all four edges. TProfil holds the current
 * position and writes lines and Beziers to the path, taking the transition shapes from Verlassen
 * and Zurueck. BuildMusterBand strings the four edges into one closed figure, while the preview
 * replays the top edge through GDI. The gradient functions touch no path.
 */
#include "model/RahmenMuster.h"

#include "lib/gui/ZorCanvas.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <functional>

namespace {

// A point of the profile: U along the edge from the box start, V the level
// (a coordinate across the edge).
struct TProfilPunkt {
    double U;
    double V;
};

// One edge as the profile sees it: where the box starts and ends along the
// edge, the three levels across it, and how (U, V) becomes a point.
struct TKante {
    int Laenge;  // of the box
    double Aussen;
    double Basis;
    double Innen;
    std::function<TGPPointF(const TProfilPunkt&)> Punkt;
};

TGPPointF ToPoint(const TKante& kante, double u, double v)
{
    return kante.Punkt(TProfilPunkt{u, v});
}

// The shape of a transition leaving the baseline at (x0, y0) for the level
// y1 at x1: the points after the start, a cubic Bezier (three points) or a
// polyline.
struct TUebergang {
    bool Bezier = false;
    std::vector<TProfilPunkt> Punkte;
};

// The start point is not in the result, because the path already stands there. For each shape the
// last point is (x1, y1), and a Bezier has exactly three points, which TProfil indexes directly.
TUebergang Verlassen(int shape, double x0, double y0, double x1, double y1)
{
    const double xm = (x0 + x1) / 2;
    const double ym = (y0 + y1) / 2;
    const auto bezier = [&](TProfilPunkt c1, TProfilPunkt c2) {
        return TUebergang{true, {c1, c2, {x1, y1}}};
    };
    switch (shape) {
        case 1:
            return TUebergang{false, {{x0, ym}, {xm, y1}, {x1, y1}}};
        case 2:
            return TUebergang{false, {{x0, ym}, {xm, ym}, {xm, y1}, {x1, y1}}};
        case 3:
            return bezier({x0, ym}, {xm, y1});
        case 4:
            return bezier({xm, y0}, {x1, ym});
        case 5:
            return bezier({x0, y1}, {x0, y1});
        case 6:
            return bezier({x1, y0}, {x1, y0});
        case 7:
            return bezier({x0, y1}, {x1, y0});
        case 8:
            return bezier({x1, y0}, {x0, y1});
        case 9:
            // The control levels lie beyond both ends: going from 0 to 25 they are 50 and -25, so
            // the curve rises, falls back and rises again.
            return bezier({x0, 2 * y1 - y0}, {x1, 2 * y0 - y1});
        case 10:
            return bezier({x1 + (x1 - x0), y0}, {x0 - (x1 - x0), y1});
        default:
            return TUebergang{false, {{x1, y1}}};
    }
}

// The way back to the baseline: the shape leaving the baseline for Y0 over
// the same interval, mirrored about its middle and walked from x0 to x1.
TUebergang Zurueck(int shape, double x0, double y0, double x1, double y1)
{
    const TUebergang hin = Verlassen(shape, x0, y1, x1, y0);
    std::vector<TProfilPunkt> punkte{{x0, y1}};  // the mirrored way's start, the forward end
    punkte.insert(punkte.end(), hin.Punkte.begin(), hin.Punkte.end());
    TUebergang zurueck{hin.Bezier, {}};
    // Starting at rbegin() + 1 drops the forward end, whose mirror image is the current position.
    // Shape 1 from level 25 back to 0 over 0..10 gives (5, 25), (10, 12.5), (10, 0); a Bezier
    // comes out with its control points in reverse order.
    for (auto it = punkte.rbegin() + 1; it != punkte.rend(); ++it) {
        zurueck.Punkte.push_back(TProfilPunkt{x0 + x1 - it->U, it->V});
    }
    return zurueck;
}

// Follows one edge and appends to the path. FU and FV hold the same position as FLast, before and
// after mapping, and must change together. Path and edge are held by reference and have to outlive
// the object; Start comes before the other calls.
class TProfil {
public:
    // From: where the path is when the profile begins; without it the path's
    // open figure joins the profile's first point by a straight line.
    TProfil(TGPGraphicsPath& path, const TKante& kante, std::optional<TGPPointF> from)
        : FPath(path), FKante(kante), FFrom(from)
    {
    }

    void Start(double u, double v)
    {
        FU = u;
        FV = v;
        FLast = ToPoint(FKante, u, v);
        if (FFrom) {
            Emit(*FFrom, FLast);
        }
    }
    void LineTo(double u, double v)
    {
        const TGPPointF p = ToPoint(FKante, u, v);
        // Empty runs, such as those of a 0 percentage, add nothing. The first segment is written
        // even when empty, so that the profile's start point gets into the path.
        if (!(FEmitted && p == FLast)) {
            Emit(FLast, p);
        }
        FU = u;
        FV = v;
        FLast = p;
    }
    void Run(double length) { LineTo(FU + length, FV); }
    void Transition(int shape, double length, double level, bool zurueck)
    {
        // With a length of 0 the line goes straight across the edge whatever the shape, which
        // gives the default band, with ProzentB 0, its square steps.
        if (length == 0 || shape == 0) {
            LineTo(FU + length, level);
            return;
        }
        const TUebergang t = zurueck ? Zurueck(shape, FU, FV, FU + length, level)
                                     : Verlassen(shape, FU, FV, FU + length, level);
        if (!t.Bezier) {
            for (const TProfilPunkt& p : t.Punkte) {
                LineTo(p.U, p.V);
            }
            return;
        }
        const TGPPointF end = ToPoint(FKante, t.Punkte[2].U, t.Punkte[2].V);
        FPath.AddBezier(FLast, ToPoint(FKante, t.Punkte[0].U, t.Punkte[0].V),
                        ToPoint(FKante, t.Punkte[1].U, t.Punkte[1].V), end);
        FEmitted = true;
        FU = t.Punkte[2].U;
        FV = t.Punkte[2].V;
        FLast = end;
    }

private:
    void Emit(const TGPPointF& a, const TGPPointF& b)
    {
        FPath.AddLine(a, b);
        FEmitted = true;
    }

    TGPGraphicsPath& FPath;
    const TKante& FKante;
    std::optional<TGPPointF> FFrom;
    TGPPointF FLast;
    double FU = 0;
    double FV = 0;
    bool FEmitted = false;
};

void BuildKante(TGPGraphicsPath& path, const TKante& kante, const TRMusterInfo& band,
                std::optional<TGPPointF> from)
{
    const int w = band.Dicke;
    const TMusterTeilung teilung = MusterTeilung(kante.Laenge, band.Laenge, band.Dynamisch);
    TProfil profil(path, kante, from);
    if (teilung.N > 0) {
        // Half of the rest goes before the first element, which centres the row on the edge.
        profil.Start(teilung.R / 2, kante.Basis);
        const int l = teilung.L;
        const int a = l * band.ProzentA / 100, b = l * band.ProzentB / 100, c = l * band.ProzentC / 100,
                  d = l * band.ProzentD / 100, e = l * band.ProzentE / 100, f = l * band.ProzentF / 100,
                  g = l * band.ProzentG / 100, h = l * band.ProzentH / 100;
        // The percentages are cut to whole units and i takes what is left, so an element is
        // exactly l long. With l 107 and the default percentages a is 12, c, e and g are 26, and i
        // is 17.
        const int i = l - (a + b + c + d + e + f + g + h);
        double p = kante.Basis;
        double u = kante.Basis;
        switch (band.Typ) {
            case 0:
                p = kante.Aussen, u = kante.Innen;
                break;
            case 1:
                p = kante.Innen, u = kante.Aussen;
                break;
            case 2:
                p = u = kante.Aussen;
                break;
            case 3:
                p = u = kante.Innen;
                break;
            default:
                break;
        }
        for (int element = 0; element < teilung.N; ++element) {
            profil.Run(a);
            profil.Transition(band.SteigB, b, p, false);
            profil.Run(c);
            profil.Transition(band.SteigD, d, kante.Basis, true);
            profil.Run(e);
            profil.Transition(band.SteigF, f, u, false);
            profil.Run(g);
            profil.Transition(band.SteigH, h, kante.Basis, true);
            profil.Run(i);
        }
        // The end lies w before the end of the box, on the baseline of the next edge. With a rest
        // of 0 the last element reaches Laenge, and this line runs back by w.
        profil.LineTo(kante.Laenge - w, kante.Basis);
    } else {
        profil.Start(0, kante.Basis);
        profil.LineTo(kante.Laenge - w, kante.Basis);
    }
}

}  // namespace

TMusterTeilung MusterTeilung(int e, int laenge, bool dynamisch)
{
    if (laenge <= 0 || e <= 0) {
        return TMusterTeilung{0, laenge, e > 0 ? e : 0};
    }
    TMusterTeilung t{e / laenge, laenge, e % laenge};
    // An edge of 350 with elements of 100 gives N 3 and R 50; stretching adds 50 / 3 = 16, so L
    // becomes 116 and R 2. N is 0 when the edge is shorter than one element, hence the check
    // before dividing.
    if (dynamisch && t.R > 2 && t.N > 0) {
        t.L += t.R / t.N;
        t.R = e - t.N * t.L;
    }
    return t;
}

void BuildMusterUebergang(TGPGraphicsPath& path, int shape, TGPPointF from, TGPPointF to, bool zurueck)
{
    // The three levels stay unset: TProfil reads only Punkt, and the levels come from the two
    // points.
    TKante kante;
    kante.Laenge = static_cast<int>(to.X - from.X);
    kante.Punkt = [x0 = from.X](const TProfilPunkt& p) {
        return TGPPointF{static_cast<float>(x0 + p.U), static_cast<float>(p.V)};
    };
    TProfil profil(path, kante, std::nullopt);
    profil.Start(0, from.Y);
    profil.Transition(shape, to.X - from.X, to.Y, zurueck);
}

void BuildMusterKanteH(TGPGraphicsPath& path, const TRect& q, int kante, const TRMusterInfo& band,
                       std::optional<TGPPointF> from)
{
    const int w = band.Dicke, hO = band.HoeheO, hU = band.HoeheU;
    const double links = q.Left + hO;
    const double rechts = q.Right - hO;
    TKante k;
    k.Laenge = static_cast<int>(rechts - links);
    if (kante == 0) {
        const double oben = q.Top + w;
        // V is an absolute y. With q.Top 0, Dicke 2 and the default heights the levels are 2, 27
        // and 52.
        k.Aussen = oben, k.Basis = oben + hO, k.Innen = oben + hO + hU;
        k.Punkt = [links](const TProfilPunkt& p) {
            return TGPPointF{static_cast<float>(links + p.U), static_cast<float>(p.V)};
        };
    } else {
        const double unten = q.Bottom - w;
        k.Aussen = unten, k.Basis = unten - hO, k.Innen = unten - hO - hU;
        k.Punkt = [rechts](const TProfilPunkt& p) {
            // Subtracting U makes this edge run right to left, so that the four edges form one
            // clockwise circuit.
            return TGPPointF{static_cast<float>(rechts - p.U), static_cast<float>(p.V)};
        };
    }
    BuildKante(path, k, band, from);
}

void BuildMusterKanteV(TGPGraphicsPath& path, const TRect& q, int kante, const TRMusterInfo& band,
                       std::optional<TGPPointF> from)
{
    const int w = band.Dicke, hO = band.HoeheO, hU = band.HoeheU;
    const double oben = q.Top + hO;
    const double unten = q.Bottom - hO;
    TKante k;
    k.Laenge = static_cast<int>(unten - oben);
    if (kante == 0) {
        const double rechts = q.Right - w;
        k.Aussen = rechts, k.Basis = rechts - hO, k.Innen = rechts - hO - hU;
        k.Punkt = [oben](const TProfilPunkt& p) {
            return TGPPointF{static_cast<float>(p.V), static_cast<float>(oben + p.U)};
        };
    } else {
        const double links = q.Left + w;
        k.Aussen = links, k.Basis = links + hO, k.Innen = links + hO + hU;
        k.Punkt = [unten](const TProfilPunkt& p) {
            return TGPPointF{static_cast<float>(p.V), static_cast<float>(unten - p.U)};
        };
    }
    BuildKante(path, k, band, from);
}

void BuildMusterBand(TGPGraphicsPath& path, const TRect& q, const TRMusterInfo& band)
{
    const int w = band.Dicke, hO = band.HoeheO;
    path.Reset();
    const float x = static_cast<float>(q.Left + hO + w), y = static_cast<float>(q.Top + hO + w);
    // The start is where the top and left baselines cross, and the left edge ends at the same
    // point. The later edges need no From, since they join the open figure.
    BuildMusterKanteH(path, q, 0, band, TGPPointF{x, y});
    BuildMusterKanteV(path, q, 0, band);
    BuildMusterKanteH(path, q, 1, band);
    BuildMusterKanteV(path, q, 1, band);
    path.CloseFigure();
}

void DrawRahmenMusterPreview(TZorCanvas& canvas, const TRect& rect, const TRMusterInfo& band)
{
    TCanvas* dc = canvas.Handle();
    if (!dc) {
        return;
    }
    const int w = band.Dicke;
    const TRect q{rect.Left + w, rect.Top + w, rect.Right - w, rect.Bottom - w};
    TGPGraphicsPath path;
    BuildMusterKanteH(path, q, 0, band);
    std::vector<TGPPointF> points(path.GetPointCount());
    std::vector<quint8> types(points.size());
    path.GetPathPoints(points);
    path.GetPathTypes(types);
    const auto toBand = [&canvas](const TGPPointF& p) {
        return TPoint{canvas.XToBand(static_cast<int>(Round(p.X))),
                      canvas.YToBand(static_cast<int>(Round(p.Y)))};
    };
    canvas.BeginPath();
    canvas.SetGeometricPen(w, band.Farbe, TPenStyle::psSolid);
    canvas.MoveTo(q.Left + band.HoeheO, q.Top + band.HoeheO + w);
    std::vector<TPoint> bezier;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A Bezier is stored as two control points and an end point of this type, its start being
        // the point before, so PolyBezierTo gets them in threes. The mask strips the flag bits.
        if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeBezier) {
            bezier.push_back(toBand(points[i]));
            if (bezier.size() == 3) {
                dc->PolyBezierTo(bezier);
                bezier.clear();
            }
        } else {
            const TPoint p = toBand(points[i]);
            dc->LineTo(p.X, p.Y);
        }
    }
    canvas.EndPath();
    canvas.StrokePath();
}

TColors VerlaufFarben(const TRMusterInfo& band)
{
    TColors farben = band.Farben;
    if (band.Oszillierend && farben.size() > 2) {
        // The last and first colours are left out so that neither appears twice in a row when the
        // cycle repeats: three colours become c0, c1, c2, c1.
        for (auto i = static_cast<int>(band.Farben.size()) - 2; i >= 1; --i) {
            farben.push_back(band.Farben[i]);
        }
    }
    return farben;
}

std::optional<TVerlaufSchritte> VerlaufSchritte(int width, int height, int anzahl, int abstand)
{
    if (anzahl <= 0 || abstand <= 0) {
        return std::nullopt;
    }
    TVerlaufSchritte v;
    v.P = 2 * (width + height) - abstand;
    // Only whole cycles count, and S is then stretched to fill P. For 200 by 400 with 4 colours
    // and Abstand 100, P is 1100, K 2, schritte 8 and S 137.5.
    v.K = v.P > 0 ? v.P / (anzahl * abstand) : 0;
    if (v.K == 0) {
        return std::nullopt;
    }
    const int schritte = v.K * anzahl;
    v.S = static_cast<double>(v.P) / schritte;
    v.Oben = v.Unten = static_cast<int>(Round(width / v.S));
    v.Rechts = v.Links = static_cast<int>(std::trunc(height / v.S));
    // In that example 1 and 2 steps per edge cover 6 of the 8, so Rechts and Links become 3. S is
    // at least Abstand and less than twice it, which keeps the remainder between -2 and 2;
    // afterwards the four counts add up to schritte.
    switch (schritte - 2 * v.Oben - 2 * v.Rechts) {
        case -2:
            --v.Oben, --v.Unten;
            break;
        case -1:
            --v.Unten;
            break;
        case 1:
            ++v.Rechts;
            break;
        case 2:
            ++v.Rechts, ++v.Links;
            break;
        default:
            break;
    }
    return v;
}

bool HatVerlauf(const TRMusterInfo& band)
{
    return band.Verlauf && band.Farben.size() >= 2 && band.Farben.size() <= 8 && band.FarbAbstand > 0;
}

int MusterRahmenDicke(const TRMusterInfos& bands)
{
    if (bands.empty()) {
        return 0;
    }
    int d = bands.front().Dicke;
    for (const TRMusterInfo& band : bands) {
        // The loop includes the first band, so its Dicke counts twice: one default band gives 2 +
        // 50 + 2 = 54.
        d += band.Abstand + band.Dicke;
    }
    return d;
}
