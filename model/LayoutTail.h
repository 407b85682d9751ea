#pragma once

// The raw tail of a layout stream: right after the last value of the field
// part, with no count, length or separator of its own, the embedded
// metafiles of the top-level graphic fields, then the objects of the
// top-level OLE fields, each in list order. Fields inside groups carry theirs
// inline in the value data instead.
//
// A metafile item is an enhanced metafile exactly as stored (its header
// record gives its length) or a placeable Windows metafile (22-byte header
// with the key 0x9AC6CDD7, then the metafile, whose header gives its length
// in 16-bit words). An OLE item is the signature "BDOC", the draw aspect,
// the size and the object's storage bytes.

#include <QByteArray>
#include <QtGlobal>

class TStream;

// --- Metafile items ---

inline constexpr quint32 PlaceableMetafileKey = 0x9AC6CDD7;
inline constexpr quint32 EnhMetafileSignature = 0x464D4520;  // " EMF"

// The embedded metafile of a graphic field. An empty metafile is written as
// an enhanced metafile without drawing records, so that every embedded
// graphic field has its item and the next field never takes its neighbour's.
void WriteEmbeddedMetafile(TStream& stream, const QByteArray& metafile);
// The metafile item at the stream's position; empty when the bytes there are
// no metafile (layouts written without an item for an empty metafile: the
// position is left where it was) or the item holds no drawing records.
// EReadError when the item's length runs past the end of the stream.
QByteArray ReadEmbeddedMetafile(TStream& stream);

// An enhanced metafile of only its header and end records.
QByteArray EmptyEnhMetafile();
// True for a metafile without drawing records (and for no bytes at all).
bool IsEmptyMetafile(const QByteArray& metafile);

// --- OLE items ---

inline constexpr quint32 OleItemSignature = 0x434F4442;  // "BDOC"

struct TOleItem {
    qint32 Aspect = 1;   // the draw aspect (1 = content)
    QByteArray Storage;  // the object's compound storage
};

void WriteOleItem(TStream& stream, const TOleItem& item);
// EReadError "Ungültiges Stream-Format" when the signature differs, the
// stream's read error when the item is cut short.
TOleItem ReadOleItem(TStream& stream);
