/*
 * Adds a picture and its fade settings to the base field, and paints, copies and streams them. The
 * percentages are what Write stores, while Paint hands the grey values derived from them to the
 * picture. SetDeckung and SetTransparenz keep each pair together.
 */
#include "model/FeldBild.h"

#include "model/DocumentState.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

namespace {

// A percentage's grey: its byte in each of the three colour bytes.
TColor Grau(int value)
{
    // Equal bytes make the colour order irrelevant: 51 gives 0x333333.
    return static_cast<TColor>(value & 0xFF) * 0x010101;
}

}  // namespace

TFeldBild::TFeldBild(TLayoutBereich* bereich, int y, int x, TPageView* preview)
    : TFeldBasis(bereich, y, x, preview), Bild(std::make_unique<TBild>())
{
    FeldTyp = ftBild;
    // The base constructor ran RecalcRect with Rotatable still false, so the corners are first
    // computed at the next one.
    Rotatable = true;
    SetDeckung(100);
    SetTransparenz(100);
}

void TFeldBild::GetName(QString& name) const
{
    name = QStringLiteral("Bild-Feld");
}

// Serves as the inspector caption; if it is empty, UpdateTreeNode shows the position instead.
void TFeldBild::GetInfoText(int /*recording*/, QString& text) const
{
    Bild->GetName(text);
}

void TFeldBild::SetDeckung(int percent)
{
    Deckung = percent;
    // More opacity gives a darker grey: 80 becomes 51, and 100 becomes black.
    DeckungGrau = Grau((100 - percent) * 255 / 100);
}

void TFeldBild::SetTransparenz(int percent)
{
    Transparenz = percent;
    // Runs the other way: 80 becomes 204, and 100 becomes white.
    TransparenzGrau = Grau(percent * 255 / 100);
}

void TFeldBild::Assign(const TFeldBasis& source)
{
    // A source of another kind throws std::bad_cast here, before anything has changed.
    const auto& other = dynamic_cast<const TFeldBild&>(source);
    AssignBase(other);
    Bild->Assign(*other.Bild);
    Vignette = other.Vignette;
    VignetteArt = other.VignetteArt;
    VignetteFarbe = other.VignetteFarbe;
    VignetteReserve = other.VignetteReserve;
    VignetteForm = other.VignetteForm;
    DeckungGrau = other.DeckungGrau;
    TransparenzGrau = other.TransparenzGrau;
    Deckung = other.Deckung;
    Transparenz = other.Transparenz;
}

void TFeldBild::Write(TWriter& writer) const
{
    writer.WriteInteger(FeldTag(ftBild));
    WriteBase(writer);
    Bild->Write(writer);
    writer.WriteBoolean(Vignette);
    writer.WriteInteger(VignetteArt);
    writer.WriteInteger(static_cast<int>(VignetteFarbe));
    writer.WriteInteger(VignetteReserve);
    writer.WriteInteger(VignetteForm);
    writer.WriteInteger(Deckung);
    writer.WriteInteger(Transparenz);
}

void TFeldBild::Read(TReader& reader)
{
    TFeldBasis::Read(reader);
    Bild->Read(reader);
    const int version = reader.LayoutVersion();
    // Older layouts end here, and the remaining settings keep their present values.
    if (version < 3) {
        return;
    }
    Vignette = reader.ReadBoolean();
    VignetteArt = static_cast<quint8>(reader.ReadInteger());
    VignetteFarbe = static_cast<TColor>(reader.ReadInteger());
    VignetteReserve = reader.ReadInteger();
    if (version < 9) {
        return;
    }
    VignetteForm = static_cast<quint8>(reader.ReadInteger());
    if (version == 9) {
        // Stored as grey values; the percentages follow from their low bytes.
        DeckungGrau = static_cast<TColor>(reader.ReadInteger());
        TransparenzGrau = static_cast<TColor>(reader.ReadInteger());
        // Whole division can lose a step: a grey of 127 gives Transparenz 49 and Deckung 51. The
        // greys stay as read, so painting is not affected by the rounding.
        Transparenz = static_cast<int>(TransparenzGrau & 0xFF) * 100 / 255;
        Deckung = 100 - static_cast<int>(DeckungGrau & 0xFF) * 100 / 255;
        return;
    }
    SetDeckung(reader.ReadInteger());
    SetTransparenz(reader.ReadInteger());
}

void TFeldBild::Paint(TGPGraphics& graphics)
{
    // Has to come first, as it sets the PaintRect that the base Paint and the picture use.
    const GraphicsState state = BeginPaint(graphics);
    TFeldBasis::Paint(graphics);
    if (DocState().gOutlineMode) {
        QString name;
        Bild->GetName(name);
        PaintOutlineCaption(graphics, QStringLiteral("<Bild: ") + name + QLatin1Char('>'));
    } else {
        const TBildVignette vignette{VignetteArt, VignetteFarbe, DeckungGrau, TransparenzGrau, VignetteForm};
        Bild->Draw(graphics, PaintRect, false, Vignette ? &vignette : nullptr, GetDrehung());
    }
    graphics.Restore(state);
}
