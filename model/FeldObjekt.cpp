/*
 * Draws, stores and copies an embedded OLE object inside a bordered area. The field's record holds
 * only a flag that an object exists and the data travel separately, so Read has to run before
 * ReadTailItem or ReadMemberBlob, which act on that flag. Painting goes through a bitmap as large
 * in pixels as the output needs; Assign and TakeItem drop it after replacing the object.
 */
#include "model/FeldObjekt.h"

#include "lib/gui/MyGraphics.h"
#include "lib/gui/TextMeasure.h"
#include "model/Blob.h"
#include "model/DocumentState.h"
#include "model/DrawRoutines.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Stream.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Graphics.h"

#include <cmath>

namespace {

// The largest rendering kept, in pixels a side (a poster printed at a high
// resolution is drawn from a smaller rendering).
constexpr int MaxCacheSide = 8000;

TRect ShrunkBy(const TRect& r, int d)
{
    return TRect{r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

}  // namespace

TFeldObjekt::TFeldObjekt(TLayoutBereich* bereich, int y, int x, TPageView* preview)
    : TFeldFlaeche(bereich, y, x, preview)
{
    FeldTyp = ftObjekt;
    Rotatable = true;
}

// Defined here, where TGPBitmap is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete the bitmap.
TFeldObjekt::~TFeldObjekt() = default;

void TFeldObjekt::GetName(QString& name) const
{
    name = QStringLiteral("Objekt-Feld");
}

void TFeldObjekt::Read(TReader& reader)
{
    TFeldBasis::Read(reader);
    ReadFlaeche(reader);
    Strecken = reader.ReadBoolean();
    InnerMargin = reader.ReadInteger();
    HatObjekt = reader.ReadBoolean();
}

void TFeldObjekt::Write(TWriter& writer) const
{
    writer.WriteInteger(FeldTag(ftObjekt));
    WriteBase(writer);
    WriteFlaeche(writer);
    writer.WriteBoolean(Strecken);
    writer.WriteInteger(InnerMargin);
    // Taken from the container and not from HatObjekt, which only records what Read found, so the
    // flag agrees with what WriteTailItem puts out.
    writer.WriteBoolean(Container.HasObject());
}

void TFeldObjekt::Paint(TGPGraphics& graphics)
{
    TFeldFlaeche::Paint(graphics);
    const GraphicsState state = BeginPaint(graphics);
    if (DocState().gOutlineMode) {
        graphics.Restore(state);
        return;
    }
    // The border takes room only when there is one. With PaintRect from 0 to 100, RahmenBreite 3
    // and InnerMargin 2, inner runs from 5 to 95.
    TRect inner = RahmenArt != fkKeine ? ShrunkBy(PaintRect, RahmenBreite) : PaintRect;
    inner = ShrunkBy(inner, InnerMargin);
    const TGPRectF innerF = RectToGPRectF(inner);
    if (!Container.HasObject()) {
        if (Drehung != 0) {
            graphics.RotateTransform(-Drehung / 10.0f);
        }
        if (auto* my = dynamic_cast<TMyGraphics*>(&graphics)) {
            TGPRectF textRect;
            DrawNoticeText(*my, QStringLiteral("Kein Objekt verfügbar!"), innerF, clRed, textRect);
        }
        graphics.Restore(state);
        return;
    }
    // The inner rectangle's size in device pixels.
    TGPPointF corners[2] = {{0, 0}, {innerF.Width, innerF.Height}};
    // Measured before the rotation below: the differences of the corners give width and height
    // only while the sides lie along the axes. Taking differences also cancels any translation.
    graphics.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, corners);
    const int width = std::min<int>(MaxCacheSide, std::lround(std::abs(corners[1].X - corners[0].X)));
    const int height = std::min<int>(MaxCacheSide, std::lround(std::abs(corners[1].Y - corners[0].Y)));
    if (width > 0 && height > 0) {
        // Only the size is compared, so a change of the object or of Strecken goes unnoticed here
        // until FreeBitmapCache is called.
        if (!FBitmapCache || FBitmapCache->GetWidth() != width || FBitmapCache->GetHeight() != height) {
            RenderCache(width, height);
        }
        if (Drehung != 0) {
            graphics.RotateTransform(-Drehung / 10.0f);
        }
        graphics.DrawImage(*FBitmapCache, innerF, 0, 0, float(width), float(height), UnitPixel);
    }
    graphics.Restore(state);
}

void TFeldObjekt::RenderCache(int width, int height)
{
    // What the presentation leaves untouched stays transparent, so only
    // what the object draws covers the field's fill.
    auto cache = std::make_unique<TGPBitmap>(width, height, PixelFormat32bppARGB);
    TRect target{0, 0, width, height};
    // Without Strecken the object's own extent sets the proportions and the rest of the bitmap
    // stays transparent.
    if (!Strecken) {
        const QSize extent = Container.Extent();
        const TSize pixels = HmmToScreenPixels(TSize{extent.width(), extent.height()});
        target = FitAspectRect(target, TRect{0, 0, pixels.cx, pixels.cy});
    }
    {
        // The inner block ends the graphics object's life before the bitmap it draws on is handed
        // to the cache.
        TGPGraphics graphics(*cache);
        graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        Container.Presentation().Draw(graphics, RectToGPRectF(target));
    }
    FBitmapCache = std::move(cache);
}

void TFeldObjekt::FreeBitmapCache()
{
    FBitmapCache.reset();
}

void TFeldObjekt::Assign(const TFeldBasis& source)
{
    // A source of another field kind passes on only what the base class copies; object, margin and
    // cache then stay as they are.
    TFeldFlaeche::Assign(source);
    if (const auto* objekt = dynamic_cast<const TFeldObjekt*>(&source)) {
        Container = objekt->Container;
        Strecken = objekt->Strecken;
        InnerMargin = objekt->InnerMargin;
        FreeBitmapCache();
    }
}

// An empty item, as when the stored one was skipped, removes the present object instead of keeping
// it.
void TFeldObjekt::TakeItem(const std::optional<TOleItem>& item)
{
    if (item) {
        Container.LoadObject(item->Aspect, item->Storage);
    } else {
        Container.DestroyObject();
    }
    FreeBitmapCache();
}

void TFeldObjekt::WriteTailItem(TStream& stream) const
{
    if (Container.HasObject()) {
        WriteOleItem(stream, {Container.Aspect(), Container.Storage()});
    }
}

void TFeldObjekt::ReadTailItem(TStream& stream)
{
    // Nothing was written for a field without an object, so reading here would consume the next
    // field's item.
    if (HatObjekt) {
        TakeItem(ReadOleItemOrSkip(stream));
    }
}

void TFeldObjekt::WriteMemberBlob(TWriter& writer) const
{
    if (Container.HasObject()) {
        WriteBlob(writer, [this](TStream& stream) { WriteTailItem(stream); });
    }
}

void TFeldObjekt::ReadMemberBlob(TReader& reader)
{
    if (HatObjekt) {
        ReadBlob(reader, [this](TStream& stream) { TakeItem(ReadOleItemOrSkip(stream)); });
    }
}
