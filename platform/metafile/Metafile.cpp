/*
 * Holds a metafile as its raw bytes, a layout and an index of records, and draws it by replaying
 * that index. Loading runs from file to stream to bytes, where the first four bytes choose the
 * reader. The index stores offsets into the bytes, so bytes, layout and records have to change
 * together. Playing turns the layout into a transform, sets up a TGdiPlayer with it and hands over
 * the record slices in file order, since earlier records set the state that later ones draw with.
 */
#include "platform/metafile/Metafile.h"

#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPMatrix.h"
#include "platform/metafile/GdiPlayer.h"
#include "platform/metafile/MetafilePlayback.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/Stream.h"

#include <QtEndian>

#include <cmath>

namespace {

constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr quint32 EmfHeaderType = 1;

// The metafile's device units into Dest.
QTransform BaseTransform(const TMetafileLayout& layout, const TGPRectF& dest)
{
    const QRectF target = dest.ToQRectF();
    if (layout.Kind == TMetafileKind::Enhanced) {
        // Reference pixels to 0.01 mm, then the frame into the target.
        const double sx = 100.0 * layout.DeviceMillimetres.width() / layout.DevicePixels.width();
        const double sy = 100.0 * layout.DeviceMillimetres.height() / layout.DevicePixels.height();
        const QRectF& f = layout.Frame;
        return QTransform::fromScale(sx, sy) * QTransform::fromTranslate(-f.left(), -f.top()) *
               QTransform::fromScale(target.width() / f.width(), target.height() / f.height()) *
               QTransform::fromTranslate(target.left(), target.top());
    }
    // The box's units fill the target.
    const QRectF& b = layout.Box;
    // The box's own corner is not subtracted here, because Play sets it as the window origin.
    return QTransform::fromScale(target.width() / b.width(), target.height() / b.height()) *
           QTransform::fromTranslate(target.left(), target.top());
}

}  // namespace

int TMetafile::MMWidth() const
{
    if (Empty()) {
        return 0;
    }
    // A Windows box of 1440 units at 1440 to the inch gives 2540, which is 25.4 mm.
    return static_cast<int>(std::lround(Enhanced() ? FLayout.Frame.width()
                                                   : FLayout.Box.width() * 2540.0 / FLayout.UnitsPerInch));
}

int TMetafile::MMHeight() const
{
    if (Empty()) {
        return 0;
    }
    return static_cast<int>(std::lround(Enhanced() ? FLayout.Frame.height()
                                                   : FLayout.Box.height() * 2540.0 / FLayout.UnitsPerInch));
}

int TMetafile::Width() const
{
    // Works on the already rounded 0.01 mm value: 2540 gives 96 pixels.
    return static_cast<int>(std::lround(MMWidth() * 96.0 / 2540.0));
}

int TMetafile::Height() const
{
    return static_cast<int>(std::lround(MMHeight() * 96.0 / 2540.0));
}

void TMetafile::LoadFromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        Clear();
        return;
    }
    TMetafileLayout layout;
    std::vector<TMetaRecord> records;
    if (bytes.size() >= 4 && qFromLittleEndian<quint32>(bytes.constData()) == EmfHeaderType) {
        records = ReadEmfRecords(bytes, layout);
    } else if (bytes.size() >= 4 && qFromLittleEndian<quint32>(bytes.constData()) == PlaceableKey) {
        // ReadWmfRecords looks for the key itself, so both Windows branches make the same call.
        // Fewer than four bytes also end up there and are refused as too short.
        records = ReadWmfRecords(bytes, layout);
    } else {
        records = ReadWmfRecords(bytes, layout);
    }
    // Reached only when the reader has not thrown, which is what keeps the old picture after a
    // failed load.
    FBytes = bytes;
    FLayout = layout;
    FRecords = std::move(records);
}

void TMetafile::LoadFromStream(TStream& stream)
{
    QByteArray bytes(static_cast<qsizetype>(stream.Remaining()), '\0');
    stream.ReadBuffer(bytes.data(), bytes.size());
    LoadFromBytes(bytes);
}

void TMetafile::LoadFromFile(const QString& fileName)
{
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    // Only EInvalidGraphic gets the file name put in front; other exceptions pass through
    // unchanged.
    try {
        LoadFromStream(stream);
    } catch (const EInvalidGraphic& e) {
        throw EInvalidGraphic(fileName + QStringLiteral(": ") + e.Message());
    }
}

void TMetafile::SaveToStream(TStream& stream) const
{
    stream.WriteBuffer(FBytes.constData(), FBytes.size());
}

void TMetafile::SaveToFile(const QString& fileName) const
{
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
    stream.Flush();
}

void TMetafile::Clear()
{
    FBytes.clear();
    FLayout = TMetafileLayout{};
    FRecords.clear();
}

TMetafilePlayResult TMetafile::Play(TGPGraphics& graphics, const TGPRectF& dest) const
{
    TMetafilePlayResult result;
    // A side of zero would flatten the transform so that it has no inverse.
    if (Empty() || dest.Width == 0 || dest.Height == 0) {
        return result;
    }
    TGPMatrix outer;
    graphics.GetTransform(&outer);
    // The graphics' current transform comes last, so Dest is taken in the caller's world units.
    TGdiPlayer player(graphics, BaseTransform(FLayout, dest) * outer.ToQTransform(), FLayout.Handles);
    // Intersecting keeps the caller's clip in force instead of replacing it.
    graphics.SetClip(dest, CombineModeIntersect);
    const bool enhanced = Enhanced();
    if (enhanced) {
        player.SetDeviceResolution(FLayout.DevicePixels.width() / FLayout.DeviceMillimetres.width(),
                                   FLayout.DevicePixels.height() / FLayout.DeviceMillimetres.height());
    } else {
        // The box is the window; its units are the device's.
        const double perMm = FLayout.UnitsPerInch / 25.4;
        player.SetDeviceResolution(perMm, perMm);
        // The mode goes first because GDI takes window and viewport extents only in the isotropic
        // and anisotropic modes. Equal extents make one logical unit one device unit until a
        // record changes them.
        player.SetMapMode(TGdiPlayer::MmAnisotropic);
        player.SetWindowOrg(FLayout.Box.topLeft());
        player.SetWindowExt(QPointF(FLayout.Box.width(), FLayout.Box.height()));
        player.SetViewportExt(QPointF(FLayout.Box.width(), FLayout.Box.height()));
    }
    for (const TMetaRecord& record : FRecords) {
        const QByteArrayView bytes(FBytes.constData() + record.Offset, record.Size);
        const bool played = enhanced ? PlayEmfRecord(player, bytes) : PlayWmfRecord(player, bytes);
        // The conditional yields the counter itself, so exactly one of the two goes up for a
        // record.
        ++(played ? result.Played : result.Skipped);
    }
    return result;
}
