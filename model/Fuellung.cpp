/*
 * Paints a fill by its kind and moves its settings to and from a stream. PaintFuellung passes the
 * one record that belongs to the kind to its drawing routine. Pattern pictures are fetched from
 * the registry by name, and only the name is stored. The readers follow the layout version held by
 * the reader, so it must be set before they are called; the writers produce just the current form.
 */
#include "model/Fuellung.h"

#include "lib/gui/MusterRegistry.h"
#include "model/Bild.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

void PaintFuellung(TGPGraphics& graphics, const TRect& r, quint8 art, const TBlendInfo& blend,
                   const TGPBitmap* muster, const THatchInfo& hatch, TBildBasis* bild)
{
    switch (art) {
        case fkBlend:
            BlendFillRect(graphics, r, blend);
            break;
        case fkMuster:
            if (muster) {
                MusterFillRect(graphics, r, muster);
            }
            break;
        case fkBild:
            if (bild) {
                bild->DrawInRect(graphics, r, false);
            }
            break;
        case fkSchraffur:
            HatchFillRect(graphics, RectToGPRectF(r), hatch);
            break;
        default:
            break;
    }
}

void ChangeMuster(QString& name, TGPBitmap*& muster, const QString& newName)
{
    // An unchanged name skips the registry, so a name that was read without finding a picture
    // stays as it is.
    if (newName == name) {
        return;
    }
    name = newName;
    muster = name.isEmpty() ? nullptr : FindMuster(name);
    if (!muster) {
        name.clear();
    }
}

TGPBitmap* LookupMuster(const QString& name)
{
    return name.isEmpty() ? nullptr : FindMuster(name);
}

// The colour is replaced along with the opacity, so the marker value 1 is not left behind as a
// real colour.
void OldColorAlpha(TColor& color, quint8& alpha)
{
    if (color == 1) {
        color = clWhite;
        alpha = 0;
    } else {
        alpha = 255;
    }
}

void ReadBlendColors(TReader& reader, TBlendInfo& blend)
{
    blend.Colour1 = reader.ReadInteger();
    blend.Colour2 = reader.ReadInteger();
    if (reader.LayoutVersion() >= 10) {
        blend.Alpha1 = static_cast<quint8>(reader.ReadInteger());
        blend.Alpha2 = static_cast<quint8>(reader.ReadInteger());
    } else {
        // Done after both colours are read, as the old record holds them side by side with no
        // opacities.
        OldColorAlpha(blend.Colour1, blend.Alpha1);
        OldColorAlpha(blend.Colour2, blend.Alpha2);
    }
}

void WriteBlendColors(TWriter& writer, const TBlendInfo& blend)
{
    writer.WriteInteger(blend.Colour1);
    writer.WriteInteger(blend.Colour2);
    writer.WriteInteger(blend.Alpha1);
    writer.WriteInteger(blend.Alpha2);
}

void ReadFuellungSatz(TReader& reader, TBlendInfo& blend, QString& muster, TGPBitmap*& musterBitmap,
                      THatchInfo& hatch)
{
    ReadBlendColors(reader, blend);
    blend.BlendType = static_cast<TBlendFillType>(reader.ReadInteger());
    // Not part of the stream, so it is set here.
    blend.Enabled = true;
    muster = reader.ReadString();
    musterBitmap = LookupMuster(muster);
    // For an older layout hatch keeps the values the caller gave it.
    if (reader.LayoutVersion() >= 10) {
        ReadHatchFill(reader, hatch);
    }
}

void WriteFuellungSatz(TWriter& writer, const TBlendInfo& blend, const QString& muster,
                       const THatchInfo& hatch)
{
    WriteBlendColors(writer, blend);
    writer.WriteInteger(blend.BlendType);
    writer.WriteString(muster);
    WriteHatchFill(writer, hatch);
}

TBlendFillType OldBlendKind(int stored)
{
    static constexpr TBlendFillType kinds[8] = {bfColor1,  bfColor2, bfVert,     bfHorz,
                                                bfSquareM, bfRectM,  bfCircular, bfElliptic};
    // Position is the old number: 2 gives bfVert, while -1 or 8 falls back to bfColor1.
    return stored >= 0 && stored < 8 ? kinds[stored] : bfColor1;
}
