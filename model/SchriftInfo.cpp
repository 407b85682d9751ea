/*
 * Copies, loads and saves the settings of a text effect together with its fill. Read and Write go
 * through the same fields in the same order, and a change to one needs the same change in the
 * other.
 */
#include "model/SchriftInfo.h"

#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

TSchriftInfo::TSchriftInfo()
    : Blend{clWhite, 255, clYellow, 255, bfColor1, true},
      Hatch{20, 0x32CD32, 255, clWhite, 0},
      Bild(std::make_unique<TBild>())
{
}

void TSchriftInfo::Assign(const TSchriftInfo& other)
{
    Effekt = other.Effekt;
    Staerke = other.Staerke;
    UmrissLinie = other.UmrissLinie;
    UmrissFarbe = other.UmrissFarbe;
    FuellArt = other.FuellArt;
    Blend = other.Blend;
    MusterName = other.MusterName;
    Muster = other.Muster;
    Hatch = other.Hatch;
    // The picture is owned by each object, so its content is copied into the existing TBild;
    // Muster above is copied as a bare pointer and both objects then refer to the same bitmap.
    Bild->Assign(*other.Bild);
}

void TSchriftInfo::Read(TReader& reader)
{
    Effekt = static_cast<quint8>(reader.ReadInteger());
    Staerke = reader.ReadInteger();
    UmrissLinie = reader.ReadBoolean();
    UmrissFarbe = reader.ReadInteger();
    FuellArt = static_cast<quint8>(reader.ReadInteger());
    ReadFuellungSatz(reader, Blend, MusterName, Muster, Hatch);
    Bild->Read(reader);
}

void TSchriftInfo::Write(TWriter& writer) const
{
    writer.WriteInteger(Effekt);
    writer.WriteInteger(Staerke);
    writer.WriteBoolean(UmrissLinie);
    writer.WriteInteger(UmrissFarbe);
    writer.WriteInteger(FuellArt);
    WriteFuellungSatz(writer, Blend, MusterName, Hatch);
    Bild->Write(writer);
}
