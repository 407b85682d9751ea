/*
 * Paints a line field as one or four bands, each with an optional pattern, and stores its
 * settings. Paint sets up the turn, PaintLinie works out the bands for the kind of line, and
 * PaintSeite fills each band and its pattern. For the pattern, Takt turns the percentages into
 * sizes, HorzZellen or VertZellen lay out cells of that size, and AddFigur puts one figure into
 * each. The drawing from PaintSeite down uses only the line's own values and its arguments, which
 * lets the preview share it.
 */
#include "model/FeldLinie.h"

#include "model/DocumentState.h"
#include "model/DrawRoutines.h"
#include "model/Fuellung.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

namespace {

// The pattern band of a side: the band grown across the line to T, the
// pattern's thickness.
TRect Musterband(const TRect& band, int t, bool vertikal)
{
    if (vertikal) {
        // Half the difference goes to each side: a band 50 wide and t = 80 give d = 15. A t below
        // the band's thickness makes d negative and the result narrower than the band. An odd
        // difference loses one unit, so t = 75 gives 50 + 2 * 12 = 74.
        const int d = (t - (band.Right - band.Left)) / 2;
        return TRect{band.Left - d, band.Top, band.Right + d, band.Bottom};
    }
    const int d = (t - (band.Bottom - band.Top)) / 2;
    return TRect{band.Left, band.Top - d, band.Right, band.Bottom + d};
}

void ReadBlend(TReader& reader, TBlendInfo& blend)
{
    ReadBlendColors(reader, blend);
    const int kind = reader.ReadInteger();
    // Layouts up to version 2 need their blend kind converted; WriteBlend stores the current
    // values only.
    blend.BlendType = reader.LayoutVersion() <= 2 ? OldBlendKind(kind) : static_cast<TBlendFillType>(kind);
}

void WriteBlend(TWriter& writer, const TBlendInfo& blend)
{
    WriteBlendColors(writer, blend);
    writer.WriteInteger(blend.BlendType);
}

}  // namespace

TFeldLinie::TFeldLinie(TLayoutBereich* bereich, int y, int x, TPageView* preview)
    : TFeldBasis(bereich, y, x, preview)
{
    FeldTyp = ftLinie;
    Rotatable = true;
    LinienBlend = TBlendInfo{clRed, 255, clYellow, 255, bfHorz, true};
    // The line's two colours the other way round, so a pattern stands out from the band under it.
    MusterBlend = TBlendInfo{clYellow, 255, clRed, 255, bfHorz, true};
}

void TFeldLinie::GetName(QString& name) const
{
    switch (LinienArt) {
        case laRahmen:
            name = QStringLiteral("Linie: Rahmen");
            break;
        case laHorizontal:
            name = QStringLiteral("horiz. Linie");
            break;
        case laVertikal:
            name = QStringLiteral("vert. Linie");
            break;
        // An unknown kind leaves the caller's text as it was.
        default:
            break;
    }
}

void TFeldLinie::Assign(const TFeldBasis& source)
{
    // The cast to a reference throws std::bad_cast for a source that is not a line, before
    // anything has been changed.
    const auto& other = dynamic_cast<const TFeldLinie&>(source);
    AssignBase(other);
    LinienArt = other.LinienArt;
    Dicke = other.Dicke;
    MitHintergrund = other.MitHintergrund;
    LinienBlend = other.LinienBlend;
    Muster = other.Muster;
    MusterTyp = other.MusterTyp;
    MusterBlend = other.MusterBlend;
    MusterDicke = other.MusterDicke;
    MusterLaenge = other.MusterLaenge;
    MusterAbstand = other.MusterAbstand;
}

void TFeldLinie::Write(TWriter& writer) const
{
    writer.WriteInteger(FeldTag(ftLinie));
    WriteBase(writer);
    writer.WriteInteger(LinienArt);
    writer.WriteInteger(Dicke);
    writer.WriteBoolean(MitHintergrund);
    WriteBlend(writer, LinienBlend);
    writer.WriteBoolean(Muster);
    writer.WriteInteger(MusterTyp);
    WriteBlend(writer, MusterBlend);
    writer.WriteInteger(MusterDicke);
    writer.WriteInteger(MusterLaenge);
    writer.WriteInteger(MusterAbstand);
}

void TFeldLinie::Read(TReader& reader)
{
    TFeldBasis::Read(reader);
    // A kind that has no case in PaintLinie draws no line, so it is kept as read. The order of all
    // values here must match Write.
    LinienArt = static_cast<quint8>(reader.ReadInteger());
    Dicke = reader.ReadInteger();
    MitHintergrund = reader.ReadBoolean();
    ReadBlend(reader, LinienBlend);
    Muster = reader.ReadBoolean();
    MusterTyp = static_cast<quint8>(reader.ReadInteger());
    ReadBlend(reader, MusterBlend);
    MusterDicke = reader.ReadInteger();
    MusterLaenge = reader.ReadInteger();
    MusterAbstand = reader.ReadInteger();
}

void TFeldLinie::Paint(TGPGraphics& graphics)
{
    const GraphicsState state = BeginPaint(graphics);
    TFeldBasis::Paint(graphics);
    if (DocState().gOutlineMode) {
        QString name;
        GetName(name);
        PaintOutlineCaption(graphics, name);
    } else {
        // Set after the base class has painted, so this turn applies to the line alone; an outline
        // caption doesn't get it. A Drehung of 450 rotates by -45 degrees.
        if (Drehung != 0) {
            graphics.RotateTransform(-Drehung / 10.0f);
        }
        PaintLinie(graphics, PaintRect);
    }
    graphics.Restore(state);
}

void TFeldLinie::PaintLinie(TGPGraphics& graphics, const TRect& r)
{
    const int a = Dicke;
    const int cx = (r.Left + r.Right) / 2;
    const int cy = (r.Top + r.Bottom) / 2;
    switch (LinienArt) {
        case laHorizontal:
            // The band lies centred in the field. From 0 to 200 with a thickness of 50, cy is 100
            // and the band runs from 75 to 125. Adding the full a to the upper edge, rather than a
            // / 2 twice, keeps an odd thickness exact: 25 gives 88 to 113.
            PaintSeite(graphics, r, TRect{r.Left, cy - a / 2, r.Right, cy - a / 2 + a}, false, false);
            break;
        case laVertikal:
            PaintSeite(graphics, r, TRect{cx - a / 2, r.Top, cx - a / 2 + a, r.Bottom}, true, false);
            break;
        case laRahmen:
            // The corners belong to the top and bottom bands.
            PaintSeite(graphics, r, TRect{r.Left, r.Top, r.Right, r.Top + a}, false, false);
            PaintSeite(graphics, r, TRect{r.Right - a, r.Top + a, r.Right, r.Bottom - a}, true, false);
            // Top and right run forwards, bottom and left in reverse, so the figures follow each
            // other clockwise round the frame.
            PaintSeite(graphics, r, TRect{r.Left, r.Bottom - a, r.Right, r.Bottom}, false, true);
            PaintSeite(graphics, r, TRect{r.Left, r.Top + a, r.Left + a, r.Bottom - a}, true, true);
            break;
        default:
            break;
    }
}

void TFeldLinie::PaintSeite(TGPGraphics& graphics, const TRect& r, const TRect& band, bool vertikal,
                            bool reverse)
{
    const TGPRectF clip = RectToGPRectF(r);
    // The band is left out only when a pattern is on and its background is off.
    if (!Muster || MitHintergrund) {
        BlendFillClipped(graphics, clip, RectToGPRectF(band), LinienBlend);
    }
    if (!Muster) {
        return;
    }
    // A plain second band needs only the pattern's thickness; length and gap play no part.
    if (MusterTyp == mtKeins) {
        BlendFillClipped(graphics, clip, RectToGPRectF(Takt(band, vertikal).Muster), MusterBlend);
        return;
    }
    const std::vector<TRect> zellen = vertikal ? VertZellen(band, reverse) : HorzZellen(band, reverse);
    if (zellen.empty()) {
        return;
    }
    // One path collects all figures, so a single gradient runs across them instead of starting
    // anew in each. The alternate fill mode would leave holes where figures overlap; the cells
    // themselves are at least one unit apart.
    TGPGraphicsPath path(FillModeAlternate);
    for (const TRect& zelle : zellen) {
        AddFigur(path, zelle, vertikal, reverse);
    }
    // The pattern's gradient spans the field, not the band.
    BlendFillPath(graphics, path, clip, MusterBlend);
}

void TFeldLinie::DrawMusterPreview(TCanvas& canvas, const TRect& outer, bool reverse, quint8 figur,
                                   const TRect& band) const
{
    // Works on a copy, so another figure can be tried without touching this field. It needs
    // neither area nor page, since PaintSeite uses neither. Whether a pattern is shown at all
    // still depends on the copied Muster.
    TFeldLinie probe(nullptr, 0, 0, nullptr);
    probe.Assign(*this);
    probe.MusterTyp = figur;
    TGPGraphics graphics(canvas);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    probe.PaintSeite(graphics, outer, band, false, reverse);
}

TFeldLinie::TTakt TFeldLinie::Takt(const TRect& band, bool vertikal) const
{
    const int dicke = vertikal ? band.Right - band.Left : band.Bottom - band.Top;
    // The percentages build on each other: thickness from the band, length and gap from that
    // thickness. A band of 50 with MusterDicke 60 gives t = 30, and MusterLaenge and MusterAbstand
    // of 200 then give 60 each. The figures so keep their proportions at any thickness, also in
    // the preview's pixels.
    const int t = static_cast<int>(Round(dicke * MusterDicke / 100.0));
    return {Musterband(band, t, vertikal), static_cast<int>(Round(t * MusterLaenge / 100.0)),
            static_cast<int>(Round(t * MusterAbstand / 100.0))};
}

std::vector<TRect> TFeldLinie::HorzZellen(const TRect& band, bool reverse) const
{
    const auto [muster, len, gap] = Takt(band, false);
    const int step = len + gap;
    std::vector<TRect> zellen;
    // Besides leaving out the pattern, this keeps the loops below from running forever on a step
    // of 0.
    if (len <= 0 || gap <= 0 || step <= 0) {
        return zellen;
    }
    // The first figure starts flush with the end the line comes from. A band from 0 to 300 with
    // length and gap 60 gives cells at 0, 120 and 240, in reverse 240, 120 and 0. The last cell
    // may reach past the other end: with a band up to 280 it still runs from 240 to 300.
    if (reverse) {
        for (int right = muster.Right; band.Left < right; right -= step) {
            zellen.push_back(TRect{right - len, muster.Top, right, muster.Bottom});
        }
    } else {
        for (int left = muster.Left; left < band.Right; left += step) {
            zellen.push_back(TRect{left, muster.Top, left + len, muster.Bottom});
        }
    }
    return zellen;
}

std::vector<TRect> TFeldLinie::VertZellen(const TRect& band, bool reverse) const
{
    const auto [muster, len, gap] = Takt(band, true);
    const int step = len + gap;
    std::vector<TRect> zellen;
    if (len <= 0 || gap <= 0 || step <= 0) {
        return zellen;
    }
    // Unlike the horizontal side, only whole steps are used, centred along the band. For 0 to 500
    // with length and gap 60 there are 4 steps and start is 10. A side shorter than one step gets
    // no figures.
    const int n = (muster.Bottom - muster.Top) / step;
    const int start = (muster.Top + muster.Bottom - n * step) / 2;
    for (int i = 0; i < n; ++i) {
        // Half a gap lies before the first figure and after the last. In the example above the
        // tops are 40, 160, 280 and 400, and the last figure ends at 460, 40 from the end. With an
        // even gap the reverse direction gives the same cells, last one first.
        const int top = reverse ? start + n * step - gap / 2 - len - i * step : start + gap / 2 + i * step;
        zellen.push_back(TRect{muster.Left, top, muster.Right, top + len});
    }
    return zellen;
}

void TFeldLinie::AddFigur(TGPGraphicsPath& path, const TRect& zelle, bool vertikal, bool reverse) const
{
    switch (MusterTyp) {
        case mtRechteck:
            path.AddRectangle(RectToGPRectF(zelle));
            break;
        case mtOval:
            path.AddEllipse(RectToGPRectF(zelle));
            break;
        case mtRaute:
            AddSegmentShape(path, TSegmentShape::Diamond, zelle);
            break;
        case mtSechseck:
            // The hexagon is chosen by the direction of the line, so it is turned along with a
            // vertical side.
            AddSegmentShape(path, vertikal ? TSegmentShape::HexagonPointed : TSegmentShape::HexagonFlat,
                            zelle);
            break;
        case mtSchraeg1:
            AddSegmentShape(path,
                            vertikal  ? TSegmentShape::SlantDown
                            : reverse ? TSegmentShape::SlantLeft
                                      : TSegmentShape::SlantRight,
                            zelle);
            break;
        // The counterpart of the case above, with each slant swapped for its opposite.
        case mtSchraeg2:
            AddSegmentShape(path,
                            vertikal  ? TSegmentShape::SlantUp
                            : reverse ? TSegmentShape::SlantRight
                                      : TSegmentShape::SlantLeft,
                            zelle);
            break;
        // PaintSeite deals with mtKeins beforehand; an unknown figure adds nothing to the path.
        default:
            break;
    }
}
