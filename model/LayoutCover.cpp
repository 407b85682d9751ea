/*
 * Lays out, stores and paints the sheet of a case: back side, spine and front side next to each
 * other, with a head and a foot stripe across them. SetFormat and the reading methods fill in
 * sizes and settings; Place turns these into page rectangles, from which the paint methods take
 * their coordinates, so Place must run after a change of size and before painting. WriteBereiche
 * writes the record that ReadBereiche reads, while ReadOld takes a different, older one. The free
 * functions at the end use only the rectangle they are given.
 */
#include "model/LayoutCover.h"

#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FontRecord.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Canvas.h"

#include <algorithm>

// The sheet area is not added here although SetFormat dereferences it, so the base constructor
// must have made it. The three side areas have to exist before SetFormat for the same reason.
TLayoutCover::TLayoutCover()
{
    AddBereich(bkRueckseite, QStringLiteral("Rückseite"));
    AddBereich(bkSchmalseite, QStringLiteral("Schmalseite (Rücken)"));
    AddBereich(bkVorderseite, QStringLiteral("Vorderseite"));
    SetFormat(20, 2820, 2100, 300);
}

void TLayoutCover::SetFormat(int huellenArt, int width, int height, int spine)
{
    HuellenArt = huellenArt;
    Bereich(bkBlatt)->SetGeometry(width, height, 0, 0);
    // Back and front share what the spine leaves: (2820 - 300) / 2 = 1260. An odd remainder is
    // dropped in these stored widths; Place gives it to the front side.
    GetRueckseite()->SetGeometry((width - spine) / 2, height, 100, 100);
    GetVorderseite()->SetGeometry((width - spine) / 2, height, 100, 100);
    GetSchmalseite()->SetGeometry(spine, height, spine, 100);
    RandObenHoehe = RandUntenHoehe = 0;
    RandObenFarbe = RandObenLinienFarbe = RandUntenFarbe = clNone;
    RandObenLinienDicke = RandUntenLinienDicke = 0;
}

void TLayoutCover::Assign(const TLayoutCover& other)
{
    // Copies into the existing area objects instead of replacing them, because fields keep
    // referring to them; ReadLayout relies on this when it takes over a sheet.
    for (const quint8 kind : {bkBlatt, bkVorderseite, bkSchmalseite, bkRueckseite}) {
        Bereich(kind)->Assign(*other.Bereich(kind));
    }
    HuellenArt = other.HuellenArt;
    RandObenHoehe = other.RandObenHoehe;
    RandObenFarbe = other.RandObenFarbe;
    RandObenLinienFarbe = other.RandObenLinienFarbe;
    RandObenLinienDicke = other.RandObenLinienDicke;
    RandUntenHoehe = other.RandUntenHoehe;
    RandUntenFarbe = other.RandUntenFarbe;
    RandUntenLinienFarbe = other.RandUntenLinienFarbe;
    RandUntenLinienDicke = other.RandUntenLinienDicke;
    DatenQuelle = other.DatenQuelle;
    DatenQuelleName = other.DatenQuelleName;
    DatenQuelleNr = other.DatenQuelleNr;
}

// Must follow SetFormat, SetRueckenBreite, Assign or a change of stripe height, since none of them
// moves the rectangles. A sheet 2100 high at top 0 with stripes of 150 and 100 gets UsableTop 150
// and UsableBottom 2000.
void TLayoutCover::Place(int left, int top)
{
    TLayoutBereich* blatt = Bereich(bkBlatt);
    const TRect sheet{left, top, left + blatt->Width, top + blatt->Height};
    blatt->AreaRect = sheet;
    UsableTop = sheet.Top + RandObenHoehe;
    UsableBottom = sheet.Bottom - RandUntenHoehe;
    blatt->UsableRect = TRect{sheet.Left, UsableTop, sheet.Right, UsableBottom};

    const int s = GetSchmalseite()->Width;
    // Centres the spine from the sheet and spine widths alone; the stored widths of back and front
    // are not consulted. At left 0 with 2820 and 300, b is 1260: back 0 to 1260, spine 1260 to
    // 1560, front 1560 to 2820. Neighbours share an edge, so no gap arises.
    const int b = (sheet.Left + sheet.Right - s) / 2;
    GetRueckseite()->AreaRect = TRect{sheet.Left, sheet.Top, b, sheet.Bottom};
    GetSchmalseite()->AreaRect = TRect{b, sheet.Top, b + s, sheet.Bottom};
    GetVorderseite()->AreaRect = TRect{b + s, sheet.Top, sheet.Right, sheet.Bottom};
    for (TLayoutBereich* bereich : {GetRueckseite(), GetSchmalseite(), GetVorderseite()}) {
        TRect usable = bereich->AreaRect;
        // A negative stripe height would push the usable edge beyond the sheet; the limits keep
        // the side areas inside it.
        usable.Top = std::max(UsableTop, sheet.Top);
        usable.Bottom = std::min(UsableBottom, sheet.Bottom);
        bereich->UsableRect = usable;
    }
}

const TRect& TLayoutCover::GetBlattRect() const
{
    return Bereich(bkBlatt)->AreaRect;
}

int TLayoutCover::GetRueckenBreite() const
{
    return GetSchmalseite()->Width;
}

void TLayoutCover::SetRueckenBreite(int width)
{
    GetSchmalseite()->Width = width;
}

// The order of areas and values is the file format: ReadBereiche and ReadStripes must take them in
// exactly this sequence, as no value carries a name.
void TLayoutCover::WriteBereiche(TWriter& writer) const
{
    for (const int kind : {bkBlatt, bkVorderseite, bkSchmalseite, bkRueckseite}) {
        Bereich(kind)->Write(writer);
    }
    for (const int value :
         {HuellenArt, RandObenHoehe, RandObenFarbe, RandObenLinienFarbe, RandObenLinienDicke, RandUntenHoehe,
          RandUntenFarbe, RandUntenLinienFarbe, RandUntenLinienDicke}) {
        writer.WriteInteger(value);
    }
    writer.WriteInteger(DatenQuelle);
    writer.WriteString(DatenQuelleName);
    writer.WriteInteger(DatenQuelleNr);
}

void TLayoutCover::ReadStripes(TReader& reader)
{
    RandObenHoehe = reader.ReadInteger();
    RandObenFarbe = reader.ReadInteger();
    RandObenLinienFarbe = reader.ReadInteger();
    RandObenLinienDicke = reader.ReadInteger();
    RandUntenHoehe = reader.ReadInteger();
    RandUntenFarbe = reader.ReadInteger();
    RandUntenLinienFarbe = reader.ReadInteger();
    RandUntenLinienDicke = reader.ReadInteger();
}

void TLayoutCover::ReadBereiche(TReader& reader)
{
    for (const int kind : {bkBlatt, bkVorderseite, bkSchmalseite, bkRueckseite}) {
        Bereich(kind)->Read(reader);
    }
    HuellenArt = reader.ReadInteger();
    ReadStripes(reader);
    // Older streams do not hold these three values; reading them anyway would consume the start of
    // the field part that follows.
    if (reader.LayoutVersion() >= 12) {
        DatenQuelle = static_cast<quint8>(reader.ReadInteger());
        DatenQuelleName = reader.ReadString();
        DatenQuelleNr = reader.ReadInteger();
    } else {
        TakeCurrentDatenQuelle();
    }
}

void TLayoutCover::TakeCurrentDatenQuelle()
{
    const TMediaContext& media = MediaContext();
    DatenQuelle = media.Medium.gDatenQuelle;
    DatenQuelleName = media.Shell.gDatKassNr;
    DatenQuelleNr = media.Medium.gAktKass ? media.Medium.gAktKass->LfdNr : 0;
}

// The old record keeps the sheet's values inline, ahead of the side areas, and has no data source.
// The sequence of reads is the format, so no read may be moved or made conditional.
void TLayoutCover::ReadOld(TReader& reader)
{
    TLayoutBereich* blatt = Bereich(bkBlatt);
    HuellenArt = reader.ReadInteger();
    blatt->Width = reader.ReadInteger();
    blatt->Height = reader.ReadInteger();
    GetSchmalseite()->Width = reader.ReadInteger();
    blatt->FillKind = reader.ReadBoolean() ? fkBlend : fkKeine;
    blatt->Blend.Colour1 = reader.ReadInteger();
    blatt->Blend.Colour2 = reader.ReadInteger();
    OldColorAlpha(blatt->Blend.Colour1, blatt->Blend.Alpha1);
    OldColorAlpha(blatt->Blend.Colour2, blatt->Blend.Alpha2);
    const TBlendFillType kind = OldBlendKind(reader.ReadInteger());
    // Plain horizontal blends of old layouts become bfHorzM; other kinds are kept.
    blatt->Blend.BlendType = kind == bfHorz ? bfHorzM : kind;
    blatt->Blend.Enabled = true;
    // The picture flag comes after the blend flag and wins when both are set; the blend values
    // stay stored but FillKind no longer selects them.
    if (reader.ReadBoolean()) {
        blatt->FillKind = fkBild;
    }
    ReadStripes(reader);
    ReadFont(reader, blatt->Font);
    // Read whatever the picture flag said, because the record has its place in the stream in
    // either case.
    blatt->Bild->Read(reader);
    // This order, back, spine, front, differs from the one in ReadBereiche.
    for (const int area : {bkRueckseite, bkSchmalseite, bkVorderseite}) {
        Bereich(area)->Read(reader);
    }
    TakeCurrentDatenQuelle();
}

void TLayoutCover::PaintStripe(TGPGraphics& graphics, int top, int height, TColor farbe, int lineY,
                               TColor linienFarbe, int linienDicke) const
{
    const TRect& sheet = GetBlattRect();
    // Draft mode and a missing colour suppress only the fill; the separator line below depends on
    // its own colour alone.
    if (!DocState().gEntwurf && !IsNoColor(farbe)) {
        graphics.FillRectangle(TGPSolidBrush(ColorToARGB(farbe)), static_cast<float>(sheet.Left),
                               static_cast<float>(top), static_cast<float>(sheet.Right - sheet.Left),
                               static_cast<float>(height));
    }
    if (!IsNoColor(linienFarbe)) {
        graphics.DrawLine(TGPPen(ColorToARGB(linienFarbe), static_cast<float>(linienDicke)),
                          static_cast<float>(sheet.Left), static_cast<float>(lineY),
                          static_cast<float>(sheet.Right), static_cast<float>(lineY));
    }
}

void TLayoutCover::PaintKopfFussBereich(TGPGraphics& graphics) const
{
    const TRect& sheet = GetBlattRect();
    // The separator lies on the stripe's inner edge, where the usable area starts: the lower edge
    // for the head, the upper edge for the foot. On a sheet from 0 to 2100, a foot of 100 has both
    // its top and its line at 2000.
    if (RandObenHoehe > 0) {
        PaintStripe(graphics, sheet.Top, RandObenHoehe, RandObenFarbe, sheet.Top + RandObenHoehe,
                    RandObenLinienFarbe, RandObenLinienDicke);
    }
    if (RandUntenHoehe > 0) {
        const int top = sheet.Bottom - RandUntenHoehe;
        PaintStripe(graphics, top, RandUntenHoehe, RandUntenFarbe, top, RandUntenLinienFarbe,
                    RandUntenLinienDicke);
    }
}

void TLayoutCover::PaintRueckenMarken(TCanvas& canvas) const
{
    canvas.Brush() = TBrush{clYellow, TBrushStyle::bsSolid};
    canvas.Pen() = TPen{clNavy, 1, TPenStyle::psDash, TPenMode::pmCopy};
    const TRect& sheet = GetBlattRect();
    // Only the x values come from the spine; the lines take the sheet's top and bottom and so also
    // cross the stripes.
    const TRect& spine = GetSchmalseite()->UsableRect;
    for (const int x : {spine.Left, spine.Right}) {
        canvas.MoveTo(x, sheet.Top);
        canvas.LineTo(x, sheet.Bottom);
    }
}

// Every cross is centred on its corner and reaches 100 units to each side, so the marks need that
// much room outside R as well.
void DrawSchnittMarken(TGPGraphics& graphics, const TRect& r)
{
    const TGPPen pen(ColorToARGB(clBlack), 1.0f);  // 0.1 mm
    for (const TPoint& c : {TPoint{r.Left, r.Top}, TPoint{r.Right, r.Top}, TPoint{r.Left, r.Bottom},
                            TPoint{r.Right, r.Bottom}}) {
        const float x = static_cast<float>(c.X);
        const float y = static_cast<float>(c.Y);
        graphics.DrawLine(pen, x, y - 100, x, y + 100);
        graphics.DrawLine(pen, x - 100, y, x + 100, y);
    }
}

void DrawGlueFlap(TGPGraphics& graphics, const TRect& r)
{
    TGPPen pen(ColorToARGB(clBlack), 1.0f);
    pen.SetDashStyle(DashStyleDot);
    const float left = static_cast<float>(r.Right);
    const float top = static_cast<float>(r.Top);
    const float bottom = static_cast<float>(r.Bottom);
    // The flap reaches 15 mm outward with slanted ends: for an edge from 0 to 2100, its outer side
    // runs from 150 to 1950. DrawLines leaves the path open, so the edge shared with R gets no
    // dotted line.
    const TGPPointF points[] = {
        {left, top}, {left + 150, top + 150}, {left + 150, bottom - 150}, {left, bottom}};
    graphics.DrawLines(pen, points);
}
