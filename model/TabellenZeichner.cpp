/*
 * Draws a table from a finished layout: nothing is measured here, positions come from adding up
 * the layout's column widths and row heights with the table's gaps. Paint turns and clips the
 * graphics, then runs the painting steps. PaintZellen and PaintKopf append the rectangles they
 * paint to FZellen, and ZellPfad turns these into the path that the gap fill cuts out and the
 * shadow is cast from, so both must come after the cells. The steps that change the clip save the
 * graphics state first and restore it, so the next step starts from the clip Paint has set.
 */
#include "model/TabellenZeichner.h"

#include "lib/gui/BlendFill.h"
#include "lib/gui/HatchFill.h"
#include "lib/gui/MusterRegistry.h"
#include "model/FeldTabelle.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPRegion.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/gdiplus/GPStringFormat.h"

#include <cmath>
#include <numeric>

namespace {

// Art picks which of the other arguments counts. A pattern fill without a bitmap and the kinds not
// listed here paint nothing, so callers need not test for them.
void Fill(TGPGraphics& graphics, const TGPRectF& r, quint8 art, const TBlendInfo& blend,
          const TGPBitmap* muster, const THatchInfo& hatch)
{
    switch (art) {
        case fkBlend:
            BlendFillRectF(graphics, r, blend);
            break;
        case fkMuster:
            if (muster) {
                MusterFillRectF(graphics, r, muster);
            }
            break;
        case fkSchraffur:
            HatchFillRect(graphics, r, hatch);
            break;
        default:
            break;
    }
}

void FillSpalte(TGPGraphics& graphics, const TGPRectF& r, const TTabSpalte& spalte)
{
    Fill(graphics, r, spalte.FuellArt, spalte.FuellBlend, spalte.FuellMusterBitmap, spalte.FuellSchraffur);
}

// Negative distances widen the rectangle, which PaintDynFlaeche uses: a width of 100 becomes 94
// with dx = 3 and 106 with dx = -3.
TGPRectF Inset(const TGPRectF& r, float dx, float dy)
{
    return TGPRectF{r.X + dx, r.Y + dy, r.Width - 2 * dx, r.Height - 2 * dy};
}

// Dicke goes into the pen unscaled, unlike ZellRahmenDicke, which counts in tenths. Stil is cast
// directly, so its numbers have to be those of the GDI+ DashStyle.
TGPPen LinienStift(const TGitterLinie& linie)
{
    TGPPen pen(ColorToARGB(linie.Farbe), linie.Dicke);
    pen.SetDashStyle(static_cast<DashStyle>(linie.Stil));
    return pen;
}

}  // namespace

// The codes differ between the axes: 1 is the far edge horizontally but the middle vertically.
// With X = 10, Width = 100 and s = 20, hAusr 1 gives x = 90, 2 gives 50 and other values give 10.
TGPRectF SymbolQuadrat(const TGPRectF& rect, float s, int hAusr, int vAusr)
{
    const float x = hAusr == 1   ? rect.X + rect.Width - s
                    : hAusr == 2 ? rect.X + (rect.Width - s) / 2
                                 : rect.X;
    const float y = vAusr == 1   ? rect.Y + (rect.Height - s) / 2
                    : vAusr == 2 ? rect.Y + rect.Height - s
                                 : rect.Y;
    return TGPRectF{x, y, s, s};
}

// Keeps references to the graphics, the table and the layout, so all three must outlive the
// painter. The border pens are made once here, so a later change of the table's cell border would
// not reach them.
TTabellenZeichner::TTabellenZeichner(TGPGraphics& graphics, TFeldTabelle& tabelle,
                                     const TTabellenLayout& layout, TStringLayoutCache* layouts)
    : FGraphics(graphics),
      FTabelle(tabelle),
      FLayout(layout),
      FLayouts(layouts),
      FZeilen(static_cast<int>(layout.Hoehen.size())),
      FErsteZeile(layout.ErsteZeile(tabelle.KopfAnzeigen, tabelle.ZeilenAbst))
{
    // Tenths of a unit: a ZellRahmenDicke of 5 gives a pen 0.5 wide.
    const float w = tabelle.ZellRahmenDicke / 10.0f;
    const auto stift = [w](quint8 alpha, TColor color) { return TGPPen(MakeARGB(alpha, color), w); };
    switch (tabelle.ZellRahmen) {
        case zrFarbig:
            FStiftA.emplace(ColorToARGB(tabelle.ZellRahmenFarbe), w);
            FStiftA->SetDashStyle(static_cast<DashStyle>(tabelle.ZellRahmenStil));
            break;
        // FStiftA draws the upper left edges and FStiftB the lower right ones; raised and sunken
        // differ just in which of them is white. A border kind that PaintZellRahmen draws needs
        // its pens set here, since it dereferences them without a test.
        case zrErhaben:
        case zrFlaecheErhaben:
            FStiftA = stift(64, clWhite);
            FStiftB = stift(96, clBlack);
            break;
        case zrVertieft:
        case zrFlaecheVertieft:
            FStiftA = stift(64, clBlack);
            FStiftB = stift(96, clWhite);
            break;
        default:
            break;
    }
}

// Counts one gap fewer than there are columns: widths 20, 30 and 40 with a gap of 2 end 94 to the
// right of T.X. Without columns the max keeps the gap count at 0 instead of -1.
float TTabellenZeichner::Rechts() const
{
    const int spalten = static_cast<int>(FLayout.Breiten.size());
    return FLayout.T.X + std::accumulate(FLayout.Breiten.begin(), FLayout.Breiten.end(), 0.0f) +
           static_cast<float>(std::max(spalten - 1, 0) * FTabelle.SpaltenAbst);
}

// Without rows the gap count is -1, which takes back the gap that ErsteZeile added below the head.
// With T.Y = 10, a head of 8 and a gap of 2, the first row would start at 20 and the result is 18,
// the bottom of the head.
float TTabellenZeichner::Unten() const
{
    return FErsteZeile + std::accumulate(FLayout.Hoehen.begin(), FLayout.Hoehen.end(), 0.0f) +
           static_cast<float>((FZeilen - 1) * FTabelle.ZeilenAbst);
}

// Starts from R and takes over the table's extent in the directions that follow the table; a
// direction that does not keeps the full width or height of R. Paint does not call this, and no
// rotation is applied here.
void TTabellenZeichner::PaintDynFlaeche()
{
    const TFeldTabelle& t = FTabelle;
    TGPRectF r = FLayout.R;
    if (t.DynBreite) {
        r.X = FLayout.T.X;
        r.Width = FLayout.T.Width;
    }
    if (t.DynHoehe) {
        r.Y = FLayout.T.Y;
        r.Height = FLayout.T.Height;
    }
    // Collects what lies between the table and the field's outer edge on one side. FeldAbstH 5,
    // vertical outer lines of 2 and a border of 3 give dx = 10, so the rectangle grows by 20 in
    // width.
    float dx = static_cast<float>(t.FeldAbstH);
    float dy = static_cast<float>(t.FeldAbstV);
    if (t.LinieVA.An) {
        dx += t.LinieVA.Dicke;
    }
    if (t.LinieHA.An) {
        dy += t.LinieHA.Dicke;
    }
    if (t.RahmenArt != fkKeine) {
        dx += static_cast<float>(t.RahmenBreite);
        dy += static_cast<float>(t.RahmenBreite);
    }
    r = Inset(r, -dx, -dy);
    // The edges are rounded, not the position and the size: X = 10.4 with a width of 5.2 gives 10
    // and 16, so the right edge stays the one nearest to the true value.
    FTabelle.PaintFlaeche(
        FGraphics,
        TRect{static_cast<int>(std::lround(r.X)), static_cast<int>(std::lround(r.Y)),
              static_cast<int>(std::lround(r.X + r.Width)), static_cast<int>(std::lround(r.Y + r.Height))});
}

void TTabellenZeichner::Paint()
{
    const TFeldTabelle& t = FTabelle;
    // No rows and no head row, or no column: nothing but the field's fill.
    if (FLayout.Breiten.empty() || (FZeilen == 0 && !t.KopfAnzeigen)) {
        return;
    }
    const GraphicsState state = FGraphics.Save();
    // Drehung is in tenths of a degree. GDI+ turns clockwise for positive angles, hence the minus
    // sign for a counter-clockwise turn.
    if (t.Drehung != 0) {
        FGraphics.RotateTransform(-t.Drehung / 10.0f);
    }
    // Set after the rotation, so that the clip rectangle turns with the table.
    FGraphics.IntersectClip(FLayout.R0);
    PaintZellen();
    if (t.KopfAnzeigen) {
        PaintKopf();
    }
    if (t.ZwrArt != fkKeine) {
        PaintZwischenraum();
    }
    // Comes after the gap fill, which would otherwise cover the lines running through the gaps.
    PaintGitter();
    if (t.Schatten) {
        PaintSchatten();
    }
    FGraphics.Restore(state);
}

// Holds the cells painted so far, so the result depends on when it is called: before PaintKopf the
// head cells would be missing.
TGPGraphicsPath TTabellenZeichner::ZellPfad() const
{
    TGPGraphicsPath path(FillModeWinding);
    path.AddRectangles(FZellen);
    return path;
}

// Works column by column and, within a cell, from the fill over the text to the border. The loop
// runs over the table's columns but indexes the layout's widths, so the layout must have been
// measured from this table with its present columns.
void TTabellenZeichner::PaintZellen()
{
    const TFeldTabelle& t = FTabelle;
    const TTabellenLayout& l = FLayout;
    float x = l.T.X;
    for (int c = 0; c < t.GetSpaltenCount(); ++c) {
        TTabSpalte& spalte = *t.GetSpalte(c);
        const float breite = l.Breiten[c];
        const TSpaltenFonts fonts = spalte.Fonts(t.GetFont());
        const TGPSolidBrush brush(ColorToARGB(fonts.InhaltFarbe));
        const TGPStringFormat format = spalte.InhaltFormat();
        // One fill is stretched over the whole column and clipped to its cells, so a blend runs on
        // from row to row while the gaps stay free. The head cell joins in when the column's fill
        // also covers the head.
        if (spalte.FuellKomplett) {
            const bool mitKopf = t.KopfAnzeigen && spalte.FuellAuchKopf;
            TGPGraphicsPath bereich(FillModeWinding);
            float y = FErsteZeile;
            for (int r = 0; r < FZeilen; ++r) {
                bereich.AddRectangle(TGPRectF{x, y, breite, l.Hoehen[r]});
                y += l.Hoehen[r] + t.ZeilenAbst;
            }
            if (mitKopf) {
                bereich.AddRectangle(TGPRectF{x, l.T.Y, breite, l.KopfHoehe});
            }
            const float oben = mitKopf ? l.T.Y : FErsteZeile;
            const GraphicsState state = FGraphics.Save();
            // Intersecting keeps the clip to the content rectangle that Paint has set; replacing
            // it would let the fill run out of the field.
            FGraphics.SetClip(bereich, CombineModeIntersect);
            FillSpalte(FGraphics, TGPRectF{x, oben, breite, Unten() - oben}, spalte);
            FGraphics.Restore(state);
        }
        float y = FErsteZeile;
        for (int r = 0; r < FZeilen; ++r) {
            const TGPRectF zelle{x, y, breite, l.Hoehen[r]};
            if (!spalte.FuellKomplett) {
                FillSpalte(FGraphics, zelle, spalte);
            }
            const TGPRectF text =
                Inset(zelle, static_cast<float>(t.TextAbstH), static_cast<float>(t.TextAbstV));
            if (t.FesterInhalt) {
                spalte.DrawTextCell(FGraphics, format, t.GetInhalte(c).value(r), text, brush, fonts,
                                    FLayouts);
            } else {
                spalte.DrawDataCell(FGraphics, format, r, text, brush, fonts, FLayouts);
            }
            if (t.ZellRahmen != zrKeiner) {
                PaintZellRahmen(zelle);
            }
            // Recorded even if the column has no fill, so that the gap fill stays out of this cell
            // too.
            FZellen.push_back(zelle);
            y += l.Hoehen[r] + t.ZeilenAbst;
        }
        x += breite + t.SpaltenAbst;
    }
}

// Head cells take either the head's fill or that of their column, chosen by FuellAuchKopf. The
// fills come first, then each cell's title and border.
void TTabellenZeichner::PaintKopf()
{
    const TFeldTabelle& t = FTabelle;
    const TTabellenLayout& l = FLayout;
    // One fill spans the head row from the first column to the last, clipped to the cells that do
    // not take their column's fill. The gaps between the head cells stay free for
    // PaintZwischenraum.
    if (t.KopfKomplett) {
        float x = l.T.X;
        TGPGraphicsPath kopfZellen(FillModeWinding);
        for (int c = 0; c < t.GetSpaltenCount(); ++c) {
            if (!t.GetSpalte(c)->FuellAuchKopf) {
                kopfZellen.AddRectangle(TGPRectF{x, l.T.Y, l.Breiten[c], l.KopfHoehe});
            }
            x += l.Breiten[c] + t.SpaltenAbst;
        }
        const GraphicsState state = FGraphics.Save();
        FGraphics.SetClip(kopfZellen, CombineModeIntersect);
        Fill(FGraphics, TGPRectF{l.T.X, l.T.Y, Rechts() - l.T.X, l.KopfHoehe}, t.KopfArt, t.KopfBlend,
             t.KopfMusterBitmap, t.KopfSchraffur);
        FGraphics.Restore(state);
    }
    float x = l.T.X;
    for (int c = 0; c < t.GetSpaltenCount(); ++c) {
        const TTabSpalte& spalte = *t.GetSpalte(c);
        const TGPRectF kopf{x, l.T.Y, l.Breiten[c], l.KopfHoehe};
        // With KopfKomplett the cells with the head's fill are already done, and a column filled
        // as a whole has covered its head in PaintZellen. What remains is a column that fills cell
        // by cell and includes its head.
        if (!t.KopfKomplett || (spalte.FuellAuchKopf && !spalte.FuellKomplett)) {
            if (spalte.FuellAuchKopf) {
                FillSpalte(FGraphics, kopf, spalte);
            } else {
                Fill(FGraphics, kopf, t.KopfArt, t.KopfBlend, t.KopfMusterBitmap, t.KopfSchraffur);
            }
        }
        // A head cell is a painted cell however it was filled: the gap fill
        // and the shadow leave it out.
        FZellen.push_back(kopf);
        const TSpaltenFonts fonts = spalte.Fonts(t.GetFont());
        TGPStringFormat format;
        format.SetAlign(spalte.KopfHAusr, spalte.KopfVAusr);
        SetUmbruchFormat(format, false);
        FGraphics.DrawString(spalte.Titel, fonts.Kopf,
                             Inset(kopf, static_cast<float>(t.TextAbstH), static_cast<float>(t.TextAbstV)),
                             &format, TGPSolidBrush(ColorToARGB(fonts.KopfFarbe)), FLayouts);
        if (t.ZellAuchKopf && t.ZellRahmen != zrKeiner) {
            PaintZellRahmen(kopf);
        }
        x += l.Breiten[c] + t.SpaltenAbst;
    }
}

void TTabellenZeichner::PaintZellRahmen(const TGPRectF& zelle)
{
    const float w = FTabelle.ZellRahmenDicke / 10.0f;
    const float h = w / 2;
    // A pen is centred on its path, so half its width is taken off on each side and the border
    // stays inside the cell. A pen of 0.5 moves the path in by 0.25.
    const TGPRectF z = Inset(zelle, h, h);
    const SmoothingMode smoothing = FGraphics.GetSmoothingMode();
    FGraphics.SetSmoothingMode(SmoothingModeNone);
    switch (FTabelle.ZellRahmen) {
        case zrFarbig:
            FGraphics.DrawRectangle(*FStiftA, z);
            break;
        case zrErhaben:
        case zrVertieft:
            // Two frames offset by one pen width give the edge its depth. With z from 0 to 10 and
            // w = 1, B runs from 1 to 10 and A from 0 to 9; A comes second and lies on top where
            // they cross.
            FGraphics.DrawRectangle(*FStiftB, z.X + w, z.Y + w, z.Width - w, z.Height - w);
            FGraphics.DrawRectangle(*FStiftA, z.X, z.Y, z.Width - w, z.Height - w);
            break;
        case zrFlaecheErhaben:
        case zrFlaecheVertieft: {
            const float right = z.X + z.Width;
            const float bottom = z.Y + z.Height;
            // hell is the upper left edge and dunkel the lower right one, whatever the colours:
            // for zrFlaecheVertieft FStiftA is black. dunkel reaches half a pen further at both
            // ends, up to the cell's outer edge, and so closes the corners.
            const TGPPointF hell[] = {{z.X, bottom}, {z.X, z.Y}, {right, z.Y}};
            const TGPPointF dunkel[] = {{right, z.Y - h}, {right, bottom}, {z.X - h, bottom}};
            FGraphics.DrawLines(*FStiftA, hell);
            FGraphics.DrawLines(*FStiftB, dunkel);
            break;
        }
        default:
            break;
    }
    FGraphics.SetSmoothingMode(smoothing);
}

void TTabellenZeichner::PaintZwischenraum()
{
    const TFeldTabelle& t = FTabelle;
    TGPRectF r = FLayout.T;
    // Leaves out the head row together with the gap below it: a head of 8 and a gap of 2 lower the
    // top by 10 and shorten the height by as much.
    if (!t.ZwrAuchKopf && t.KopfAnzeigen) {
        const float kopf = FLayout.KopfHoehe + t.ZeilenAbst;
        r.Y += kopf;
        r.Height -= kopf;
    }
    const GraphicsState state = FGraphics.Save();
    // With the cells cut out of the clip, a single fill of the rectangle reaches just the gaps,
    // and a blend runs through all of them as one.
    FGraphics.SetClip(ZellPfad(), CombineModeExclude);
    Fill(FGraphics, r, t.ZwrArt, t.ZwrBlend, t.ZwrMusterBitmap, t.ZwrSchraffur);
    FGraphics.Restore(state);
}

// Inner lines run along the middle of the gaps, outer lines around the cells. Without
// LinienAuchKopf the grid starts at the first row and leaves the head out.
void TTabellenZeichner::PaintGitter()
{
    const TFeldTabelle& t = FTabelle;
    const TTabellenLayout& l = FLayout;
    const bool kopfLinien = t.KopfAnzeigen && t.LinienAuchKopf;
    float links = l.T.X;
    float rechts = Rechts();
    float oben = t.KopfAnzeigen && !t.LinienAuchKopf ? FErsteZeile : l.T.Y;
    // With a head but no rows, Unten() lies one gap above the first row's top; the max keeps the
    // grid from getting a negative height.
    float unten = std::max(Unten(), oben);
    if (t.LinieHT.An && (kopfLinien || FZeilen > 1)) {
        const TGPPen pen = LinienStift(t.LinieHT);
        if (kopfLinien) {
            // The line below the head is drawn even if no row follows. T.Y = 10, a head of 8 and a
            // gap of 2 put it at 19.
            const float y = l.T.Y + l.KopfHoehe + t.ZeilenAbst / 2.0f;
            FGraphics.DrawLine(pen, links, y, rechts, y);
        }
        float y = FErsteZeile;
        for (int r = 0; r + 1 < FZeilen; ++r) {
            y += l.Hoehen[r];
            FGraphics.DrawLine(pen, links, y + t.ZeilenAbst / 2.0f, rechts, y + t.ZeilenAbst / 2.0f);
            y += t.ZeilenAbst;
        }
    }
    if (t.LinieVT.An && l.Breiten.size() > 1) {
        const TGPPen pen = LinienStift(t.LinieVT);
        float x = l.T.X;
        for (size_t c = 0; c + 1 < l.Breiten.size(); ++c) {
            x += l.Breiten[c];
            FGraphics.DrawLine(pen, x + t.SpaltenAbst / 2.0f, oben, x + t.SpaltenAbst / 2.0f, unten);
            x += t.SpaltenAbst;
        }
    }
    // The outer lines lie outside the grid.
    const float ha = t.LinieHA.An ? t.LinieHA.Dicke : 0.0f;
    const float va = t.LinieVA.An ? t.LinieVA.Dicke : 0.0f;
    // Moves the lines' centres out by half their thickness so that the inner edge touches the
    // cells: with ha = 2 a top of 10 becomes 9 and the line covers 8 to 10.
    oben -= ha / 2;
    unten += ha / 2;
    links -= va / 2;
    rechts += va / 2;
    // Equal lines are drawn as one rectangle, which joins their corners and carries a dash pattern
    // around them. Different ones are drawn singly below.
    if (t.LinieHA.An && t.LinieVA.An && t.LinieHA == t.LinieVA) {
        FGraphics.DrawRectangle(LinienStift(t.LinieHA), links, oben, rechts - links, unten - oben);
        return;
    }
    if (t.LinieHA.An) {
        const TGPPen pen = LinienStift(t.LinieHA);
        // Lengthened by half the thickness of the vertical lines, up to their outer edge, so that
        // the corners are filled. Without vertical outer lines va is 0 and nothing is added.
        FGraphics.DrawLine(pen, links - va / 2, oben, rechts + va / 2, oben);
        FGraphics.DrawLine(pen, links - va / 2, unten, rechts + va / 2, unten);
    }
    if (t.LinieVA.An) {
        const TGPPen pen = LinienStift(t.LinieVA);
        FGraphics.DrawLine(pen, links, oben - ha / 2, links, unten + ha / 2);
        FGraphics.DrawLine(pen, rechts, oben - ha / 2, rechts, unten + ha / 2);
    }
}

void TTabellenZeichner::PaintSchatten()
{
    const TFeldTabelle& t = FTabelle;
    // Turns a percentage into an alpha, rounding down: 50 gives 127. Values outside 0 to 100 are
    // clamped, so the cast cannot wrap around.
    const TGPSolidBrush brush(
        MakeARGB(static_cast<quint8>(std::clamp(t.SchattenStaerke, 0, 100) * 255 / 100), clBlack));
    TGPRegion zellen(ZellPfad());
    // Takes the head row out of the region, so that it casts no shadow when the cell settings do
    // not extend to the head.
    if (!t.ZellAuchKopf && t.KopfAnzeigen) {
        zellen.Exclude(TGPRectF{FLayout.T.X, FLayout.T.Y, FLayout.T.Width, FLayout.KopfHoehe + t.ZeilenAbst});
    }
    const float versatz = t.SchattenVersatz / 10.0f;
    const GraphicsState state = FGraphics.Save();
    // The region has to be excluded before it is moved, so that the shadow shows beside the cells
    // and not on them. With an offset of 15, that is 1.5, a cell ending at 20 keeps a visible
    // strip from 20 to 21.5.
    FGraphics.ExcludeClip(zellen);
    zellen.Translate(versatz, versatz);
    FGraphics.FillRegion(brush, zellen);
    FGraphics.Restore(state);
}
