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

#include <optional>

class TFelder;
class TReader;
class TStream;
class TWriter;

// What a graphic or OLE object field embeds: at the top level its item of
// the tail, inside a group its blob right after its record.
class TEmbeddedData {
public:
    virtual ~TEmbeddedData() = default;
    // Writes the field's tail item, or nothing when it has none.
    virtual void WriteTailItem(TStream& stream) const = 0;
    // Reads the field's item when its record says there is one (a graphic
    // field that links its metafile reloads the file instead).
    virtual void ReadTailItem(TStream& stream) = 0;
    // The same data as a blob of a group member.
    virtual void WriteMemberBlob(TWriter& writer) const = 0;
    virtual void ReadMemberBlob(TReader& reader) = 0;
};

// The tail of the list's top-level fields at the stream's position.
void WriteEmbeddedData(const TFelder& felder, TStream& stream);
void ReadEmbeddedData(TFelder& felder, TStream& stream);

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
// The same, but an item with another signature is skipped with a warning
// (by the size its header gives, or to the end of the stream when that size
// does not fit), so that one damaged object does not cost the whole layout.
std::optional<TOleItem> ReadOleItemOrSkip(TStream& stream);
