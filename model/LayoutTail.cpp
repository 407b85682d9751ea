/*
 * Stores the embedded metafiles and OLE objects of a field list as bare items, one after another,
 * and reads them back. WriteEmbeddedData and ReadEmbeddedData walk the list in the same two passes
 * and leave each item to its field through TEmbeddedData. Nothing in the stream says which field
 * an item belongs to, so the fields must already be read, in their written order, before the tail
 * is. The remaining functions handle single items, whose length comes from their own headers.
 */
#include "model/LayoutTail.h"

#include "model/FeldBasis.h"
#include "model/Felder.h"
#include "platform/stream/Stream.h"
#include "platform/stream/StreamErrors.h"

#include <QtEndian>

namespace {

constexpr int EmrHeaderSize = 88;  // the smallest enhanced metafile header record
constexpr int EmrEofSize = 20;
// Byte positions within the enhanced metafile header: signature, total size in bytes, number of
// records.
constexpr int EmrSignatureOffset = 40;
constexpr int EmrBytesOffset = 48;
constexpr int EmrRecordsOffset = 52;
constexpr int PlaceableHeaderSize = 22;
constexpr int MetaHeaderSize = 18;  // the Windows metafile's own header
constexpr int MetaSizeOffset = 6;   // its total size in 16-bit words

// Does not check the length; callers make sure that offset + 4 bytes are there.
quint32 DWordAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

void PutDWord(QByteArray& bytes, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
}

// Up to Count bytes from the position; the position moves past them.
QByteArray Peek(TStream& stream, qint64 count)
{
    // Near the end of the stream the result is shorter than asked for, so callers must test its
    // size before looking into it.
    QByteArray bytes(static_cast<int>(qMin(count, stream.Remaining())), '\0');
    stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

// The item of Length bytes that starts at Start; a length shorter than the
// item's own header or running past the end is a read error.
QByteArray ReadItem(TStream& stream, qint64 start, qint64 length, qint64 headerSize)
{
    // The caller's Peek has moved the position, and Remaining counts from the current one, so the
    // rewind comes before the length check.
    stream.SetPosition(start);
    if (length < headerSize || length > stream.Remaining()) {
        throw EReadError(QString::fromLatin1(StreamMessages::ReadError));
    }
    QByteArray item(static_cast<int>(length), '\0');
    stream.ReadBuffer(item.data(), length);
    return item;
}

// The size test covers the fields up to the record count, so after a true result the total size
// and the record count can be read as well.
bool IsEnhMetafileHeader(const QByteArray& head)
{
    return head.size() >= EmrRecordsOffset + 4 && DWordAt(head, 0) == 1 &&
           DWordAt(head, EmrSignatureOffset) == EnhMetafileSignature;
}

void ForEachOfKind(const TFelder& felder, int kind, const auto& action)
{
    for (int i = 0; i < felder.Count(); ++i) {
        TFeldBasis* feld = felder.Items(i);
        if (feld->FeldTyp == kind) {
            // The cast goes sideways from the field class to the separate TEmbeddedData interface;
            // a field of this kind without that interface is passed over.
            if (auto* owner = dynamic_cast<TEmbeddedData*>(feld)) {
                action(*owner);
            }
        }
    }
}

}  // namespace

// Two passes put graphics ahead of objects: a list of object A, graphic B, object C gives the
// items B, A, C.
void WriteEmbeddedData(const TFelder& felder, TStream& stream)
{
    for (const int kind : {ftGrafik, ftObjekt}) {
        ForEachOfKind(felder, kind, [&](const TEmbeddedData& owner) { owner.WriteTailItem(stream); });
    }
}

void ReadEmbeddedData(TFelder& felder, TStream& stream)
{
    for (const int kind : {ftGrafik, ftObjekt}) {
        ForEachOfKind(felder, kind, [&](TEmbeddedData& owner) { owner.ReadTailItem(stream); });
    }
}

QByteArray EmptyEnhMetafile()
{
    // The buffer has 88 + 20 = 108 bytes and starts as zeros, so fields not set below stay 0.
    QByteArray bytes(EmrHeaderSize + EmrEofSize, '\0');
    PutDWord(bytes, 0, 1);  // EMR_HEADER
    PutDWord(bytes, 4, EmrHeaderSize);
    PutDWord(bytes, 16, 0xFFFFFFFF);  // bounds and frame (0, 0, -1, -1): nothing drawn
    PutDWord(bytes, 20, 0xFFFFFFFF);
    PutDWord(bytes, 32, 0xFFFFFFFF);
    PutDWord(bytes, 36, 0xFFFFFFFF);
    PutDWord(bytes, EmrSignatureOffset, EnhMetafileSignature);
    PutDWord(bytes, 44, 0x10000);  // version
    PutDWord(bytes, EmrBytesOffset, static_cast<quint32>(bytes.size()));
    PutDWord(bytes, EmrRecordsOffset, 2);
    qToLittleEndian<quint16>(1, bytes.data() + 56);  // handles: the reserved one
    PutDWord(bytes, 72, 1024);                       // reference device in pixels and millimetres
    PutDWord(bytes, 76, 768);
    PutDWord(bytes, 80, 271);
    PutDWord(bytes, 84, 203);
    PutDWord(bytes, EmrHeaderSize, 14);  // EMR_EOF
    PutDWord(bytes, EmrHeaderSize + 4, EmrEofSize);
    PutDWord(bytes, EmrHeaderSize + 12, 16);  // offset of the (empty) palette
    // The last value of an end record repeats the record's size.
    PutDWord(bytes, EmrHeaderSize + 16, EmrEofSize);
    return bytes;
}

// Header and end record count as two, so a count up to 2 means nothing is drawn. A placeable
// metafile has no such count here and is empty only without bytes.
bool IsEmptyMetafile(const QByteArray& metafile)
{
    return metafile.isEmpty() || (IsEnhMetafileHeader(metafile) && DWordAt(metafile, EmrRecordsOffset) <= 2);
}

void WriteEmbeddedMetafile(TStream& stream, const QByteArray& metafile)
{
    // The conditional yields a temporary QByteArray in both cases, and the reference keeps it
    // alive until the function ends.
    const QByteArray& bytes = IsEmptyMetafile(metafile) ? EmptyEnhMetafile() : metafile;
    stream.WriteBuffer(bytes.constData(), bytes.size());
}

QByteArray ReadEmbeddedMetafile(TStream& stream)
{
    const qint64 start = stream.Position();
    const QByteArray head = Peek(stream, EmrRecordsOffset + 4);
    QByteArray item;
    // Needs only 22 + 18 = 40 bytes, so a short placeable metafile at the very end of the stream
    // is recognised although Peek got fewer than the 56 it asked for.
    if (head.size() >= PlaceableHeaderSize + MetaHeaderSize && DWordAt(head, 0) == PlaceableMetafileKey) {
        // Held in 64 bits because doubling could wrap in 32: 0x80000001 words would become 2
        // bytes. For 500 words the item is 22 + 1000 = 1022 bytes long.
        const qint64 words = DWordAt(head, PlaceableHeaderSize + MetaSizeOffset);
        item = ReadItem(stream, start, PlaceableHeaderSize + 2 * words, PlaceableHeaderSize + MetaHeaderSize);
    } else if (IsEnhMetafileHeader(head)) {
        item = ReadItem(stream, start, DWordAt(head, EmrBytesOffset), EmrHeaderSize);
    } else {
        stream.SetPosition(start);
        return {};
    }
    // The stream already stands after the item, so the placeholder for an empty metafile is
    // consumed and comes back as no bytes.
    return IsEmptyMetafile(item) ? QByteArray() : item;
}

void WriteOleItem(TStream& stream, const TOleItem& item)
{
    // Twelve bytes, little-endian whatever the machine: signature, aspect, size of the storage
    // that follows.
    unsigned char head[12];
    qToLittleEndian<quint32>(OleItemSignature, head);
    qToLittleEndian<qint32>(item.Aspect, head + 4);
    qToLittleEndian<qint32>(static_cast<qint32>(item.Storage.size()), head + 8);
    stream.WriteBuffer(head, sizeof head);
    stream.WriteBuffer(item.Storage.constData(), item.Storage.size());
}

namespace {

struct TOleItemHead {
    quint32 Signature = 0;
    qint32 Aspect = 0;
    qint32 Size = 0;
};

// Takes the whole header before anyone judges the signature, because ReadOleItemOrSkip needs the
// size of a rejected item too.
TOleItemHead ReadOleItemHead(TStream& stream)
{
    unsigned char head[12];
    stream.ReadBuffer(head, sizeof head);
    return {qFromLittleEndian<quint32>(head), qFromLittleEndian<qint32>(head + 4),
            qFromLittleEndian<qint32>(head + 8)};
}

TOleItem ReadOleItemBody(TStream& stream, const TOleItemHead& head)
{
    // The size is signed and may be damaged; testing it before the resize avoids a negative or
    // huge allocation.
    if (head.Size < 0 || head.Size > stream.Remaining()) {
        throw EReadError(QString::fromLatin1(StreamMessages::ReadError));
    }
    TOleItem item;
    item.Aspect = head.Aspect;
    item.Storage.resize(head.Size);
    stream.ReadBuffer(item.Storage.data(), head.Size);
    return item;
}

}  // namespace

TOleItem ReadOleItem(TStream& stream)
{
    const TOleItemHead head = ReadOleItemHead(stream);
    if (head.Signature != OleItemSignature) {
        throw EReadError(QStringLiteral("Ungültiges Stream-Format"));
    }
    return ReadOleItemBody(stream, head);
}

// Returns nothing only for a foreign signature; a valid signature with a size that does not fit
// still throws.
std::optional<TOleItem> ReadOleItemOrSkip(TStream& stream)
{
    const qint64 start = stream.Position();
    const TOleItemHead head = ReadOleItemHead(stream);
    if (head.Signature == OleItemSignature) {
        return ReadOleItemBody(stream, head);
    }
    const bool fits = head.Size >= 0 && head.Size <= stream.Remaining();
    qWarning("Objekt bei Position %lld mit ungültiger Signatur 0x%08X übersprungen", start, head.Signature);
    // The position is already behind the header: an item at 1000 with size 500 is left at 1000 +
    // 12 + 500 = 1512.
    stream.SetPosition(fits ? stream.Position() + head.Size : stream.Size());
    return std::nullopt;
}
