/*
 * Keeps the size, margins, fill and font of one area of a sheet, with their stream record and
 * painting. The owner supplies the sheet's size and font, so an area can follow the sheet font
 * without holding a copy. Painting and margins work from UsableRect, hit testing from AreaRect;
 * neither is set or stored here, so both must be in place before those calls. Read and Write must
 * keep the same field order, as the record carries no field names.
 */
#include "model/LayoutBereich.h"

#include "model/FontRecord.h"
#include "model/LayoutBasis.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Canvas.h"

TLayoutBereich::TLayoutBereich(quint8 kind, const QString& caption, TLayoutBasis* owner)
    : Kind(kind), Owner(owner), Caption(caption), Bild(std::make_unique<TBild>())
{
    // Runs in the body because it clears Bild, which the initialiser list has to create first.
    SetDefaults();
}

TLayoutBereich::~TLayoutBereich() = default;

void TLayoutBereich::SetDefaults()
{
    FillKind = fkKeine;
    Blend = TBlendInfo{clAqua, 255, clBlue, 255, bfHorz, true};
    MusterName.clear();
    Muster = nullptr;
    Bild->Clear();
    Hatch = THatchInfo{kHatchStyleSolid, 0xADDEFF, 255, clWhite, 255};
    Font = TFont();
    Font.SetName(QStringLiteral("Arial"));
    Font.SetSize(10);
    Font.SetColor(clBlack);
    // The sheet is the source of the shared font, so it uses its own; the other areas start out
    // following it.
    UseBlattFont = Kind != bkBlatt;
}

// Also resets fill, picture and font, so it has to come before any individual settings. Offsets
// and flags are left alone.
void TLayoutBereich::SetGeometry(int width, int height, int marginLR, int marginTB)
{
    Width = width;
    Height = height;
    MarginLeft = MarginRight = marginLR;
    MarginTop = MarginBottom = marginTB;
    SetDefaults();
}

// Copies the settings but not Kind, Owner or Caption, so the area keeps its place in its own
// layout. Muster is taken over as found, while the picture is copied into this area's own Bild
// object.
void TLayoutBereich::Assign(const TLayoutBereich& other)
{
    Width = other.Width;
    Height = other.Height;
    OffsetX = other.OffsetX;
    OffsetY = other.OffsetY;
    Flag1 = other.Flag1;
    Flag2 = other.Flag2;
    MarginLeft = other.MarginLeft;
    MarginRight = other.MarginRight;
    MarginTop = other.MarginTop;
    MarginBottom = other.MarginBottom;
    FillKind = other.FillKind;
    Blend = other.Blend;
    Hatch = other.Hatch;
    MusterName = other.MusterName;
    Muster = other.Muster;
    Bild->Assign(*other.Bild);
    Font.Assign(other.Font);
    UseBlattFont = other.UseBlattFont;
}

// A usable width from 0 to 210 with side margins of 10 gives 10 to 200.
TRect TLayoutBereich::GetMarginRect() const
{
    return TRect{UsableRect.Left + MarginLeft, UsableRect.Top + MarginTop, UsableRect.Right - MarginRight,
                 UsableRect.Bottom - MarginBottom};
}

int TLayoutBereich::GetBlattWidth() const
{
    return Owner->GetBlattWidth();
}

int TLayoutBereich::GetBlattHeight() const
{
    return Owner->GetBlattHeight();
}

bool TLayoutBereich::ContainsPoint(const TPoint& p) const
{
    // Left and top edges belong to the area, right and bottom do not, so a point on the edge
    // shared by two neighbours counts for one of them only.
    return p.X >= AreaRect.Left && p.X < AreaRect.Right && p.Y >= AreaRect.Top && p.Y < AreaRect.Bottom;
}

const TFont& TLayoutBereich::GetFont() const
{
    return UseBlattFont ? GetBlattFont() : Font;
}

const TFont& TLayoutBereich::GetBlattFont() const
{
    return Owner->GetBlattFont();
}

// Choosing a font also detaches the area from the sheet font; otherwise GetFont would go on
// returning that one.
void TLayoutBereich::SetFont(const TFont& font)
{
    Font.Assign(font);
    UseBlattFont = false;
}

void TLayoutBereich::Write(TWriter& writer) const
{
    writer.WriteInteger(Width);
    writer.WriteInteger(Height);
    writer.WriteInteger(OffsetX);
    writer.WriteInteger(OffsetY);
    // Flag2 is stored ahead of Flag1, and Read expects them in this order.
    writer.WriteBoolean(Flag2);
    writer.WriteBoolean(Flag1);
    writer.WriteInteger(MarginLeft);
    writer.WriteInteger(MarginRight);
    writer.WriteInteger(MarginTop);
    writer.WriteInteger(MarginBottom);
    writer.WriteInteger(FillKind);
    WriteBlendColors(writer, Blend);
    writer.WriteInteger(Blend.BlendType);
    writer.WriteString(MusterName);
    writer.WriteBoolean(UseBlattFont);
    WriteHatchFill(writer, Hatch);
    WriteFont(writer, Font);
    Bild->Write(writer);
}

// Reads the records of the old and the newer layouts in one pass. Before version 3 there are no
// size, offsets or flags, so these keep their present values, and the fill is described by
// booleans instead of a kind.
void TLayoutBereich::Read(TReader& reader)
{
    const int version = reader.LayoutVersion();
    if (version > 2) {
        Width = reader.ReadInteger();
        Height = reader.ReadInteger();
        OffsetX = reader.ReadInteger();
        OffsetY = reader.ReadInteger();
        Flag2 = reader.ReadBoolean();
        Flag1 = reader.ReadBoolean();
    }
    MarginLeft = reader.ReadInteger();
    MarginRight = reader.ReadInteger();
    MarginTop = reader.ReadInteger();
    MarginBottom = reader.ReadInteger();
    if (version > 2) {
        FillKind = static_cast<quint8>(reader.ReadInteger());
    } else {
        FillKind = reader.ReadBoolean() ? fkBlend : fkKeine;
    }
    ReadBlendColors(reader, Blend);
    if (version > 2) {
        Blend.BlendType = static_cast<TBlendFillType>(reader.ReadInteger());
        MusterName = reader.ReadString();
        Muster = LookupMuster(MusterName);
    } else {
        // The old record has no pattern name, so a pattern left from earlier is cleared.
        Blend.BlendType = OldBlendKind(reader.ReadInteger());
        MusterName.clear();
        Muster = nullptr;
    }
    Blend.Enabled = true;
    // The version test must stand first: only old records hold this boolean, and reading it from a
    // newer one would shift the fields after it. When true it overrides the blend chosen above.
    if (version < 3 && reader.ReadBoolean()) {
        FillKind = fkBild;
    }
    UseBlattFont = reader.ReadBoolean();
    // Before version 10 the font follows directly, and Hatch stays as it was.
    if (version > 9) {
        ReadHatchFill(reader, Hatch);
    }
    ReadFont(reader, Font);
    Bild->Read(reader);
}

void TLayoutBereich::PaintBackground(TGPGraphics& graphics)
{
    PaintFuellung(graphics, UsableRect, FillKind, Blend, Muster, Hatch, Bild.get());
}

// Draws the sides of the rectangle that GetMarginRect returns, leaving out those whose margin is
// not above 0. The canvas keeps the dotted red pen and the clear brush afterwards.
void TLayoutBereich::PaintMarginMarks(TCanvas& canvas) const
{
    canvas.Pen() = TPen{clRed, 1, TPenStyle::psDot, TPenMode::pmCopy};
    canvas.Brush().Style = TBrushStyle::bsClear;
    const TRect& u = UsableRect;
    const int left = u.Left + MarginLeft;
    const int top = u.Top + MarginTop;
    const int right = u.Right - MarginRight;
    const int bottom = u.Bottom - MarginBottom;
    if (MarginLeft > 0) {
        canvas.MoveTo(left, top);
        canvas.LineTo(left, bottom);
    }
    if (MarginTop > 0) {
        canvas.MoveTo(left, top);
        canvas.LineTo(right, top);
    }
    if (MarginRight > 0) {
        canvas.MoveTo(right, top);
        canvas.LineTo(right, bottom);
    }
    if (MarginBottom > 0) {
        canvas.MoveTo(left, bottom);
        canvas.LineTo(right, bottom);
    }
}
