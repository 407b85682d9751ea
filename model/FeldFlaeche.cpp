/*
 * Stores, copies and paints a rectangle that has a fill and, optionally, a border ring running
 * inwards from its edge. Painting runs from Paint to PaintFlaeche, which fills the inner rectangle
 * first and then has PaintRing fill the band around it. Both work around the field's centre and
 * handle rotation in the same two ways: the fill turns with the outline, or it stays upright
 * inside a turned clip. Each of the two fills has its own raster cache, matched by a key from
 * FillKey. The stream methods must read values in exactly the order in which they are written.
 */
#include "model/FeldFlaeche.h"

#include "lib/gui/MusterRegistry.h"
#include "model/DocumentState.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <QDataStream>
#include <QIODevice>
#include <QTransform>

#include <cmath>

namespace {

// Each side moves inwards by d, so the size drops by twice that: 200 wide with d 5 becomes 190.
// There is no clamping at the centre.
TRect Shrunk(const TRect& r, int d)
{
    return TRect{r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

// The bounds of R turned about the origin (the field's centre) by Degrees,
// clockwise on the page as the graphics turns.
TRect TurnedBounds(const TRect& r, float degrees)
{
    // mapRect gives the upright box around the turned rectangle, and rounding outwards keeps that
    // box fully covered. A rectangle from (-100, -50) to (100, 50) turned by 90 degrees gives
    // (-50, -100) to (50, 100).
    const QRectF turned =
        QTransform().rotate(degrees).mapRect(QRectF(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
    return TRect{static_cast<int>(std::floor(turned.left())), static_cast<int>(std::floor(turned.top())),
                 static_cast<int>(std::ceil(turned.right())), static_cast<int>(std::ceil(turned.bottom()))};
}

}  // namespace

TFeldFlaeche::TFeldFlaeche(TLayoutBereich* bereich, int y, int x, TPageView* preview)
    : TFeldBasis(bereich, y, x, preview), Bild(std::make_unique<TBild>())
{
    // Derived fields run this constructor first, so a kind they set in their own constructor
    // replaces this one; Write later decides by FeldTyp.
    FeldTyp = ftFlaeche;
    Rotatable = true;
    RahmenBlend = TBlendInfo{clBlue, 255, clAqua, 255, bfVert, true};
    RahmenSchraffur = THatchInfo{kHatchStyleSolid, 0x00BFBF, 255, 0x8CE6F0, 255};
    FuellungBlend = TBlendInfo{clAqua, 255, clBlue, 255, bfVert, true};
    FuellungSchraffur = RahmenSchraffur;
}

TFeldFlaeche::~TFeldFlaeche() = default;

void TFeldFlaeche::GetName(QString& name) const
{
    name = QStringLiteral("Fläche");
}

void TFeldFlaeche::Assign(const TFeldBasis& source)
{
    // Accepts an area field or one derived from it; another type makes the reference cast throw
    // std::bad_cast before anything is changed.
    const auto& other = dynamic_cast<const TFeldFlaeche&>(source);
    AssignBase(other);
    RahmenArt = other.RahmenArt;
    RahmenBreite = other.RahmenBreite;
    RahmenBlend = other.RahmenBlend;
    RahmenMuster = other.RahmenMuster;
    // The bitmap belongs to the registry, so copying the pointer together with its name is enough.
    // Bild is owned, so its content is assigned into this field's own object instead.
    RahmenMusterBitmap = other.RahmenMusterBitmap;
    RahmenSchraffur = other.RahmenSchraffur;
    FuellungArt = other.FuellungArt;
    FuellungBlend = other.FuellungBlend;
    FuellungMuster = other.FuellungMuster;
    FuellungMusterBitmap = other.FuellungMusterBitmap;
    FuellungSchraffur = other.FuellungSchraffur;
    Bild->Assign(*other.Bild);
}

void TFeldFlaeche::Write(TWriter& writer) const
{
    // A field of another kind that comes through here gets no tag from this method, only the base
    // and area parts.
    if (FeldTyp == ftFlaeche) {
        writer.WriteInteger(FeldTag(ftFlaeche));
    }
    WriteBase(writer);
    WriteFlaeche(writer);
}

void TFeldFlaeche::WriteFlaeche(TWriter& writer) const
{
    writer.WriteInteger(RahmenArt);
    writer.WriteInteger(RahmenBreite);
    // The pattern is passed by name and its bitmap is left out; reading hands over both, so that
    // the pointer can be set along with the name.
    WriteFuellungSatz(writer, RahmenBlend, RahmenMuster, RahmenSchraffur);
    writer.WriteInteger(FuellungArt);
    WriteFuellungSatz(writer, FuellungBlend, FuellungMuster, FuellungSchraffur);
    Bild->Write(writer);
}

void TFeldFlaeche::Read(TReader& reader)
{
    TFeldBasis::Read(reader);
    ReadFlaeche(reader);
}

void TFeldFlaeche::ReadFlaeche(TReader& reader)
{
    const int version = reader.LayoutVersion();
    // Records before version 3 have a different layout, so the method must leave here and not go
    // on to the newer values.
    if (version < 3) {
        ReadOldFlaeche(reader);
        return;
    }
    RahmenArt = static_cast<quint8>(reader.ReadInteger());
    RahmenBreite = reader.ReadInteger();
    ReadFuellungSatz(reader, RahmenBlend, RahmenMuster, RahmenMusterBitmap, RahmenSchraffur);
    FuellungArt = static_cast<quint8>(reader.ReadInteger());
    ReadFuellungSatz(reader, FuellungBlend, FuellungMuster, FuellungMusterBitmap, FuellungSchraffur);
    Bild->Read(reader);
}

void TFeldFlaeche::ReadOldFlaeche(TReader& reader)
{
    // The old form knows just two colours and a blend type. Both colours become fully opaque, and
    // each value is read in its own statement to fix the stream order.
    const auto readBlend = [&reader](TBlendInfo& blend) {
        blend.Colour1 = reader.ReadInteger();
        blend.Colour2 = reader.ReadInteger();
        blend.Alpha1 = blend.Alpha2 = 255;
        blend.BlendType = OldBlendKind(reader.ReadInteger());
        blend.Enabled = true;
    };
    // A plain yes or no stood for the fill: true becomes a blend, false no border. The colours
    // follow in the stream either way and must be read even when the border is off.
    RahmenArt = reader.ReadBoolean() ? fkBlend : fkKeine;
    RahmenBreite = reader.ReadInteger();
    readBlend(RahmenBlend);
    RahmenMuster.clear();
    RahmenMusterBitmap = nullptr;
    FuellungArt = reader.ReadBoolean() ? fkBlend : fkKeine;
    readBlend(FuellungBlend);
    FuellungMuster.clear();
    FuellungMusterBitmap = nullptr;
}

void TFeldFlaeche::Paint(TGPGraphics& graphics)
{
    const GraphicsState state = BeginPaint(graphics);
    TFeldBasis::Paint(graphics);
    if (DocState().gOutlineMode) {
        // In outline mode the area is not filled; its name is drawn instead, except for text
        // fields, which get no caption here.
        if (FeldTyp != ftText) {
            QString name;
            GetName(name);
            PaintOutlineCaption(graphics, name);
        }
    } else {
        PaintFlaeche(graphics, PaintRect);
    }
    graphics.Restore(state);
}

void TFeldFlaeche::PaintFlaeche(TGPGraphics& graphics, const TRect& r)
{
    const TRect inner = RahmenArt != fkKeine ? Shrunk(r, RahmenBreite) : r;
    TRect fillRect = inner;
    const bool turned = Drehung != 0;
    // Drehung counts tenths of a degree, so 450 means 45.0. It is negated for RotateTransform,
    // where positive angles turn clockwise, so a positive Drehung turns the field anticlockwise.
    const float turn = Drehung / 10.0f;

    const GraphicsState state = graphics.Save();
    if (turned) {
        graphics.RotateTransform(-turn);
        if (!MitDrehen) {
            // The outline turns, the fill stays upright within it.
            graphics.SetClip(RectToGPRectF(inner), CombineModeIntersect);
            // The clip was set in turned coordinates and keeps its place when the transform turns
            // back. The fill is then upright and needs the larger turned bounds to reach every
            // corner: an inner rectangle of 200 by 100 at 90 degrees needs 100 by 200.
            graphics.RotateTransform(turn);
            fillRect = TurnedBounds(inner, -turn);
        }
    }
    {
        // The block limits kept to this one fill and ends its life before the graphics state is
        // restored.
        const TGPKeptFills kept(graphics, FFuellungRaster,
                                FillKey(FuellungArt, FuellungBlend, FuellungSchraffur, fillRect, inner));
        PaintFuellung(graphics, fillRect, FuellungArt, FuellungBlend, FuellungMusterBitmap, FuellungSchraffur,
                      Bild.get());
    }
    graphics.Restore(state);

    if (RahmenArt != fkKeine) {
        PaintRing(graphics, r, inner, turned);
    }
}

void TFeldFlaeche::PaintRing(TGPGraphics& graphics, const TRect& outer, const TRect& inner, bool turned)
{
    const float turn = Drehung / 10.0f;
    const GraphicsState state = graphics.Save();
    // In alternate mode a point inside both rectangles counts as outside, so only the band between
    // them remains. An outer width of 200 and a border of 5 leave 190 open.
    TGPGraphicsPath ring(FillModeAlternate);
    ring.AddRectangle(RectToGPRectF(outer));
    ring.AddRectangle(RectToGPRectF(inner));
    TRect fillRect = outer;
    // PaintFlaeche has already restored its own state, so the turn is applied afresh. It has to
    // come before SetClip, or the ring itself would stay upright.
    if (turned) {
        graphics.RotateTransform(-turn);
    }
    graphics.SetClip(ring, CombineModeIntersect);
    if (turned && !MitDrehen) {
        graphics.RotateTransform(turn);
        fillRect = TurnedBounds(outer, -turn);
    }
    {
        const TGPKeptFills kept(graphics, FRahmenRaster,
                                FillKey(RahmenArt, RahmenBlend, RahmenSchraffur, fillRect, outer));
        PaintFuellung(graphics, fillRect, RahmenArt, RahmenBlend, RahmenMusterBitmap, RahmenSchraffur,
                      nullptr);
    }
    graphics.Restore(state);
}

QByteArray TFeldFlaeche::FillKey(quint8 art, const TBlendInfo& blend, const THatchInfo& hatch, const TRect& r,
                                 const TRect& outline) const
{
    // The outline goes in beside the fill rectangle because rounded turned bounds can be equal for
    // different outlines. A new property that changes a blend or hatch belongs here too, otherwise
    // changing it would leave the key the same.
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << art << qint64(blend.Colour1) << blend.Alpha1 << qint64(blend.Colour2) << blend.Alpha2
        << quint8(blend.BlendType) << hatch.Style << qint64(hatch.Colour1) << hatch.Alpha1
        << qint64(hatch.Colour2) << hatch.Alpha2 << r.Left << r.Top << r.Right << r.Bottom << outline.Left
        << outline.Top << outline.Right << outline.Bottom << Drehung << MitDrehen;
    return key;
}

TRect TFeldFlaeche::GetInnerRect() const
{
    // With a width of 200, a border of 5 and an inner margin of 10, this leaves 200 - 10 - 20 =
    // 170.
    const TRect inner = RahmenArt != fkKeine ? Shrunk(FeldRect, RahmenBreite) : FeldRect;
    return Shrunk(inner, InnerMargin);
}

int TFeldFlaeche::GetInnerWidth() const
{
    const TRect inner = GetInnerRect();
    return inner.Right - inner.Left;
}
