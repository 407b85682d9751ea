/*
 * Builds a GDI+ string format from the text settings and carries those settings between objects
 * and layout streams. Read and Write go through the fields in one fixed order, so a field added to
 * one needs the same place in the other.
 */
#include "model/TextInfo.h"

#include "model/StreamCheck.h"

#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

const TGPStringFormat& TTextInfo::GetStringFormat()
{
    // Format is a member rewritten on each call, so the returned reference changes with the next
    // call on the same object.
    Format.SetAlign(HorzAusrichtung, VertAusrichtung);
    Format.SetFormatFlags(Umbrechen ? 0 : StringFormatFlagsNoWrap);
    Format.SetTrimming(TrimWord ? StringTrimmingEllipsisWord : StringTrimmingEllipsisCharacter);
    return Format;
}

void TTextInfo::Assign(const TTextInfo& other)
{
    // Format is left out because GetStringFormat sets it anew from these fields.
    HorzAusrichtung = other.HorzAusrichtung;
    VertAusrichtung = other.VertAusrichtung;
    Umbrechen = other.Umbrechen;
    TrimWord = other.TrimWord;
    Winkel = other.Winkel;
    Senkrecht = other.Senkrecht;
    Kreisfoermig = other.Kreisfoermig;
    KreisArt = other.KreisArt;
    VonWinkel = other.VonWinkel;
    BisWinkel = other.BisWinkel;
    Umgekehrt = other.Umgekehrt;
}

void TTextInfo::Read(TReader& reader)
{
    HorzAusrichtung = static_cast<quint8>(reader.ReadInteger());
    VertAusrichtung = static_cast<quint8>(reader.ReadInteger());
    Umbrechen = reader.ReadBoolean();
    TrimWord = reader.ReadBoolean();
    Winkel = reader.ReadInteger();
    Senkrecht = reader.ReadBoolean();
    // An older stream leaves the arc fields as the object had them, which for a new object are the
    // defaults.
    if (reader.LayoutVersion() >= 12) {
        Kreisfoermig = reader.ReadBoolean();
        KreisArt = static_cast<quint8>(reader.ReadInteger());
        // Degrees on the circle, at most a full turn either way.
        VonWinkel = ReadBoundedFloat(reader, 360);
        BisWinkel = ReadBoundedFloat(reader, 360);
        Umgekehrt = reader.ReadBoolean();
    }
}

void TTextInfo::Write(TWriter& writer) const
{
    writer.WriteInteger(HorzAusrichtung);
    writer.WriteInteger(VertAusrichtung);
    writer.WriteBoolean(Umbrechen);
    writer.WriteBoolean(TrimWord);
    writer.WriteInteger(Winkel);
    writer.WriteBoolean(Senkrecht);
    // The arc fields are written without asking for a version, so the record fits Read at version
    // 12 or later.
    writer.WriteBoolean(Kreisfoermig);
    writer.WriteInteger(KreisArt);
    writer.WriteFloat(VonWinkel);
    writer.WriteFloat(BisWinkel);
    writer.WriteBoolean(Umgekehrt);
}
