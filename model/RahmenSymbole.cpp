/*
 * Works out where the symbols of a frame go, at what size and how turned or mirrored, without
 * drawing them. ZeichenLayout and GrafikLayout take the same path: with a fixed spacing they first
 * shrink the rectangle, then count the symbols per edge, get the gap from SymbolLuecke and the
 * sizes from SymbolFaktoren, and append the slots of both rows before those of the columns. Counts
 * and steps are taken from the shrunk rectangle, because a fixed gap does not spread the symbols
 * over the edge. No state is kept between calls.
 */
#include "model/RahmenSymbole.h"

#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace {

int R(double v)
{
    return static_cast<int>(Round(v));
}

TGPRectF Slot(double x, double y, double w, double h)
{
    return TGPRectF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                    static_cast<float>(h)};
}

// The rectangle inset by half the differences to the new extents.
TRect ShrinkTo(const TRect& r, int width, int height)
{
    // The halves are whole numbers, so an odd difference leaves the result one unit larger than
    // asked: 100 shrunk to 95 gives dx = 2 and a width of 96.
    const int dx = ((r.Right - r.Left) - width) / 2;
    const int dy = ((r.Bottom - r.Top) - height) / 2;
    return TRect{r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
}

// Whole symbols of extent E (rounded) with spacing a in Length.
int WholeExtent(int length, int e, int a)
{
    // One spacing is added to the length because n symbols have only n - 1 gaps: length 100, e 20
    // and a 5 give n = 105 / 25 = 4 and an extent of 4 * 20 + 5 * 3 = 95.
    const int n = e + a > 0 ? (length + a) / (e + a) : 0;
    return n * e + a * (n - 1);
}

// The one-way modes fill a row or column from one end; rows and columns of
// rsvKleiner and rsvGroesser go opposite ways.
bool KleinerBeginnend(quint8 variation, bool zeile)
{
    switch (variation) {
        case rsvWKleiner:
            return true;
        case rsvKleiner:
            return zeile;
        case rsvGroesser:
            return !zeile;
        default:
            return false;
    }
}

}  // namespace

int ZeichenAnzahl(double e, double extent, int abstand)
{
    // Rounds like WholeExtent, so that the count matches the extent the frame was shrunk to.
    const int d = R(extent) + abstand;
    return d > 0 ? std::max(0, (R(e) + abstand) / d) : 0;
}

int GrafikAnzahl(double e, double extent, int abstand)
{
    // The extent stays unrounded here: an edge of 94 with extent 19.6 and spacing 5 holds 99 /
    // 24.6, so 4 graphics, where ZeichenAnzahl gets 99 / 25, so 3.
    const double d = extent + abstand;
    return d > 0 ? std::max(0, static_cast<int>(std::trunc((e + abstand) / d))) : 0;
}

double SymbolLuecke(double e, double extent, int n, int abstand, bool fest)
{
    // Also keeps the division below away from n = 1. Spread out, 4 symbols of 20 on an edge of 100
    // get gaps of 20 / 3.
    if (fest || n <= 1) {
        return abstand;
    }
    return (e - n * extent) / (n - 1);
}

std::vector<double> SymbolFaktoren(int n, quint8 variation, int prozent, bool zeile, bool rueckwaerts)
{
    std::vector<double> f(std::max(0, n), 1.0);
    if (n <= 0 || variation == rsvGleich || variation > rsvGroesser) {
        return f;
    }
    const double klein = prozent / 100.0;
    const bool paare = variation == rsvIKleiner || variation == rsvIGroesser;
    // The paired modes run from both ends to the middle, so the range is divided by half the
    // count. For n = 1 this is 0 and the step stays 0.
    const int m = paare ? n / 2 : n;
    const double step = m > 0 ? (1 - klein) / m : 0;
    if (paare) {
        for (int j = 0; j <= (n - 1) / 2; ++j) {
            // With 5 slots and 50 percent the step is 0.25, and rsvIKleiner gives 1, 0.75, 0.5,
            // 0.75, 1. For an odd n the last j writes the middle slot twice with the same value.
            const double size = variation == rsvIKleiner ? 1 - j * step : klein + j * step;
            f[j] = f[n - 1 - j] = size;
        }
        return f;
    }
    const bool kleiner = KleinerBeginnend(variation, zeile);
    for (int i = 0; i < n; ++i) {
        // The far end of the range is not reached, as the step divides by n: 4 slots at 50 percent
        // shrink 1, 0.875, 0.75, 0.625 or grow 0.5, 0.625, 0.75, 0.875.
        const double size = kleiner ? 1 - i * step : klein + i * step;
        // Reversing the bottom and left edges makes the sizes run clockwise around the frame,
        // while the index still counts from the left or top.
        f[rueckwaerts ? n - 1 - i : i] = size;
    }
    return f;
}

TSymbolLayout ZeichenLayout(const TRect& rect, double w, double h, const TSymbolEinstellung& e)
{
    const int a = e.Abstand;
    const double d = w - h;
    TSymbolLayout layout;
    TRect r = rect;
    if (e.AbstandFest) {
        if (e.Drehen) {
            // Turned characters take w instead of h along the columns. The height is changed by d
            // at each end so that whole symbols are counted on the length the columns use; the
            // same amount is taken back after the shrinking.
            r.Top -= R(d), r.Bottom += R(d);
        }
        const double v = e.Drehen ? w : h;
        r = ShrinkTo(r, WholeExtent(r.Right - r.Left, R(w), a), WholeExtent(r.Bottom - r.Top, R(v), a));
        if (e.Drehen) {
            r.Top += R(d), r.Bottom -= R(d);
        }
    }
    layout.Rahmen = r;

    // Top and bottom rows.
    const double breite = r.Right - r.Left;
    const int n = ZeichenAnzahl(breite, w, a);
    const double stepH = w + SymbolLuecke(breite, w, n, a, e.AbstandFest);
    const std::vector<double> oben = SymbolFaktoren(n, e.Variation, e.Prozent, true, false);
    const std::vector<double> unten = SymbolFaktoren(n, e.Variation, e.Prozent, true, true);
    for (int i = 0; i < n; ++i) {
        layout.Plaetze.push_back({Slot(r.Left + i * stepH, r.Top, w, h), oben[i], 0});
    }
    for (int i = 0; i < n; ++i) {
        layout.Plaetze.push_back(
            {Slot(r.Left + i * stepH, r.Bottom - h, w, h), unten[i], e.Drehen ? 180 : 0});
    }

    // Left and right columns, their corner slots left to the rows.
    const double top = e.Drehen ? r.Top - d : r.Top;
    const double hoehe = e.Drehen ? (r.Bottom - r.Top) + 2 * d : r.Bottom - r.Top;
    const double along = e.Drehen ? w : h;
    const double across = e.Drehen ? h : w;
    const int m = ZeichenAnzahl(hoehe, along, a);
    const double stepV = along + SymbolLuecke(hoehe, along, m, a, e.AbstandFest);
    const std::vector<double> rechts = SymbolFaktoren(m, e.Variation, e.Prozent, false, false);
    const std::vector<double> links = SymbolFaktoren(m, e.Variation, e.Prozent, false, true);
    // With m of 2 or less the columns get no symbols of their own.
    for (int j = 1; j < m - 1; ++j) {
        layout.Plaetze.push_back(
            {Slot(r.Right - across, top + j * stepV, across, along), rechts[j], e.Drehen ? 90 : 0});
        layout.Plaetze.push_back(
            {Slot(r.Left, top + j * stepV, across, along), links[j], e.Drehen ? 270 : 0});
    }

    layout.Innen = TRect{r.Left + a + R(w), r.Top + a + R(h), r.Right - a - R(w), r.Bottom - a - R(h)};
    if (e.Drehen) {
        // Turned characters make the columns only h wide, so the sides give back the difference to
        // the w subtracted above.
        layout.Innen.Left -= R(d), layout.Innen.Right += R(d);
    }
    return layout;
}

TSymbolLayout GrafikLayout(const TRect& rect, double wH, double hH, double wV, double hV,
                           const TSymbolEinstellung& e)
{
    const int a = e.Abstand;
    TSymbolLayout layout;
    TRect r = rect;
    if (e.AbstandFest) {
        const int height = r.Bottom - r.Top;
        const int g = R(hV) + a > 0 ? (height + a - 2 * R(hV)) / (R(hV) + a) : 0;
        r = ShrinkTo(r, WholeExtent(r.Right - r.Left, R(wH), a), g * R(hV) + a * (g - 1) + 2 * R(hH));
    }
    layout.Rahmen = r;

    const double breite = r.Right - r.Left;
    const int n = GrafikAnzahl(breite, wH, a);
    const double stepH = wH + SymbolLuecke(breite, wH, n, a, e.AbstandFest);
    const std::vector<double> oben = SymbolFaktoren(n, e.Variation, e.Prozent, true, false);
    const std::vector<double> unten = SymbolFaktoren(n, e.Variation, e.Prozent, true, true);
    for (int i = 0; i < n; ++i) {
        layout.Plaetze.push_back({Slot(r.Left + i * stepH, r.Top, wH, hH), oben[i], 0});
        // Graphics are mirrored instead of turned, so the angle stays 0: the bottom row upside
        // down, the right column left to right, both only with Drehen.
        TSymbolPlatz platz{Slot(r.Left + i * stepH, r.Bottom - hH, wH, hH), unten[i], 0};
        platz.SpiegelnV = e.Drehen;
        layout.Plaetze.push_back(platz);
    }

    const double hoehe = r.Bottom - r.Top;
    const int m = GrafikAnzahl(hoehe, hV, a);
    const double stepV = hV + SymbolLuecke(hoehe, hV, m, a, e.AbstandFest);
    const std::vector<double> rechts = SymbolFaktoren(m, e.Variation, e.Prozent, false, false);
    const std::vector<double> links = SymbolFaktoren(m, e.Variation, e.Prozent, false, true);
    for (int j = 1; j < m - 1; ++j) {
        layout.Plaetze.push_back(
            {Slot(r.Right - wV, r.Top + j * stepV, wV, hV), rechts[j], 0, e.Drehen, false, true});
        layout.Plaetze.push_back({Slot(r.Left, r.Top + j * stepV, wV, hV), links[j], 0, false, false, true});
    }

    layout.Innen = TRect{r.Left + R(wV), r.Top + R(a + hH), r.Right - R(wV), r.Bottom - R(a + hH)};
    return layout;
}
