/*
 * Reads, keeps and writes the chunks of a PNG picture. ReadChunk checks one record of the stream,
 * creates the class that gChunkClasses registers for its type and puts it into the list, with all
 * image data joined in one chunk. Chunks hold raw bytes and reach the picture and each other
 * through their owner, so header, palette, gamma and image data find their partners by class and
 * position in the list. On saving, the header, palette and transparency chunks rebuild their bytes
 * from the bitmap, and WriteChunk frames them.
 */
#include "lib/gui/PNGChunks.h"

#include "lib/gui/PNGImage.h"
#include "platform/stream/Stream.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace {

// Goes through unsigned bytes, as a plain char of 0x80 or more could be negative and spoil the
// higher bits. The bytes 00 00 01 02 give 258.
quint32 BigEndian32(const char* p)
{
    const auto* b = reinterpret_cast<const quint8*>(p);
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

void PutBigEndian32(char* p, quint32 v)
{
    p[0] = static_cast<char>(v >> 24);
    p[1] = static_cast<char>(v >> 16);
    p[2] = static_cast<char>(v >> 8);
    p[3] = static_cast<char>(v);
}

// The checksum runs over the type and then the data, but not over the length. ReadChunk and
// WriteChunk both rely on this.
quint32 ChunkCRC(const TChunkType& type, const QByteArray& data)
{
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    return static_cast<quint32>(
        crc32(crc, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
}

// Bit 0x20 tells the cases of an ASCII letter apart: 'I' (0x49) lacks it, 'g' (0x67) has it. PNG
// uses the case of the type's letters as flags.
bool IsLowerCase(char letter)
{
    return (letter & 0x20) != 0;
}

}  // namespace

EPNGImageException::EPNGImageException(const QString& text)
    : EInvalidGraphic(QStringLiteral("Portable Network Graphics format handler error\r\n\r\n") + text)
{
}

void RaisePNGError(const char* text)
{
    throw EPNGImageException(QString::fromUtf8(text));
}

// --- TChunk

void TChunk::AssignChunk(const TChunk& source)
{
    FData = source.FData;
    ChunkType = source.ChunkType;
}

// An upper-case first letter marks a chunk the picture needs, a lower-case fourth one a chunk that
// stays true when the pixels change. A chunk with neither is left out once the picture has
// changed, since it may describe the old pixels.
void TChunk::SaveToStream(TStream& stream)
{
    const bool critical = !IsLowerCase(ChunkType[0]);
    const bool safeToCopy = IsLowerCase(ChunkType[3]);
    if (critical || safeToCopy || !Image().ChangedSinceLoad()) {
        WriteChunk(stream);
    }
}

// Writes length, type, data and CRC. The length counts the data bytes alone, so a chunk without
// data still takes 12 bytes.
void TChunk::WriteChunk(TStream& stream) const
{
    char head[8];
    PutBigEndian32(head, static_cast<quint32>(FData.size()));
    std::copy(ChunkType.begin(), ChunkType.end(), head + 4);
    stream.WriteBuffer(head, 8);
    stream.WriteBuffer(FData.constData(), FData.size());
    char crc[4];
    PutBigEndian32(crc, ChunkCRC(ChunkType, FData));
    stream.WriteBuffer(crc, 4);
}

TPNGImage& TChunk::Image() const
{
    return FOwner->Image();
}

// Looks at the first place of the list only; a header anywhere else counts as missing. Callers
// have to expect null.
TChunkIHDR* TChunk::Header() const
{
    return FOwner->Count() > 0 ? dynamic_cast<TChunkIHDR*>(&FOwner->Items(0)) : nullptr;
}

// The search ends at the image data, so a gamma chunk behind it has no effect. Reading a chunk
// fills just its data; until BuildGammaTables has run, the chunk is passed over here and colours
// stay unmapped.
TChunkGAMA* TChunk::GammaChunk() const
{
    for (int i = 0; i < FOwner->Count(); ++i) {
        TChunk& chunk = FOwner->Items(i);
        if (dynamic_cast<TChunkIDAT*>(&chunk)) {
            break;
        }
        auto* gamma = dynamic_cast<TChunkGAMA*>(&chunk);
        if (gamma && gamma->Valid() && gamma->TablesBuilt()) {
            return gamma;
        }
    }
    return nullptr;
}

// --- TChunkIHDR

TChunkIHDR::TChunkIHDR(TChunkList& owner) : TChunk(owner)
{
    // Four bytes of width, four of height and five single bytes, which HeaderByte counts from 0.
    Data().fill('\0', 13);
}

quint32 TChunkIHDR::Width() const
{
    return Data().size() >= 4 ? BigEndian32(Data().constData()) : 0;
}

quint32 TChunkIHDR::Height() const
{
    return Data().size() >= 8 ? BigEndian32(Data().constData() + 4) : 0;
}

// The bytes are stored before the bitmap is resized, and a bitmap that already has this width is
// not touched.
void TChunkIHDR::SetWidth(quint32 width)
{
    Data().resize(13);
    PutBigEndian32(Data().data(), width);
    if (static_cast<qint64>(width) != Image().Width()) {
        Image().SetWidth(static_cast<int>(width));
    }
}

void TChunkIHDR::SetHeight(quint32 height)
{
    Data().resize(13);
    PutBigEndian32(Data().data() + 4, height);
    if (static_cast<qint64>(height) != Image().Height()) {
        Image().SetHeight(static_cast<int>(height));
    }
}

// Index 0 is the depth, 1 the colour type and 4 the interlace method. Data that are too short read
// as 0 instead of failing.
quint8 TChunkIHDR::HeaderByte(int index) const
{
    return index >= 0 && 8 + index < Data().size() ? static_cast<quint8>(Data()[8 + index]) : 0;
}

void TChunkIHDR::SetHeaderByte(int index, quint8 value)
{
    if (index >= 0 && index < 5) {
        Data().resize(13);
        Data()[8 + index] = static_cast<char>(value);
    }
}

// Header, image data and transparency all take their format from here and must go on doing so, or
// the saved chunks contradict each other. Grey and alpha types are not produced: a bitmap without
// palette is saved as 8-bit RGB.
std::pair<quint8, quint8> TChunkIHDR::DepthAndColorTypeFor(const TBitmap& bitmap)
{
    if (bitmap.HasPalette()) {
        return {static_cast<quint8>(BitsPerPixel(bitmap.PixelFormat())), 3};
    }
    return {8, 2};
}

void TChunkIHDR::SaveToStream(TStream& stream)
{
    const TBitmap& bitmap = Image();
    // Starting from zeros also resets the interlace byte of a loaded picture, which is necessary
    // because Encode writes the rows in plain order.
    Data().fill('\0', 13);
    PutBigEndian32(Data().data(), static_cast<quint32>(bitmap.Width()));
    PutBigEndian32(Data().data() + 4, static_cast<quint32>(bitmap.Height()));
    const auto [depth, colorType] = DepthAndColorTypeFor(bitmap);
    SetHeaderByte(0, depth);
    SetHeaderByte(1, colorType);
    WriteChunk(stream);
}

// --- TChunkPLTE

TPalette TChunkPLTE::BuildPalette() const
{
    const QByteArray& data = Data();
    // Accepts 1 to 256 whole entries of three bytes; anything else raises an error before an entry
    // is read.
    if (data.isEmpty() || data.size() % 3 != 0 || data.size() > 3 * 256) {
        RaisePNGError(PNGMessages::InvalidPalette);
    }
    const TChunkGAMA* gamma = GammaChunk();
    const auto map = [gamma](char value) {
        const auto v = static_cast<quint8>(value);
        return gamma ? gamma->GammaTable()[v] : v;
    };
    TPalette palette;
    for (int i = 0; i < data.size(); i += 3) {
        palette.push_back(TPaletteEntry{map(data[i]), map(data[i + 1]), map(data[i + 2]), 0});
    }
    return palette;
}

void TChunkPLTE::SaveToStream(TStream& stream)
{
    // The data are emptied first, so a picture without palette writes no chunk and keeps no stale
    // entries. Otherwise the inverse gamma table undoes the mapping of BuildPalette.
    Data().clear();
    const TBitmap& bitmap = Image();
    if (!bitmap.HasPalette()) {
        return;
    }
    const TChunkGAMA* gamma = GammaChunk();
    const auto map = [gamma](quint8 v) {
        return static_cast<char>(gamma ? gamma->InverseGammaTable()[v] : v);
    };
    for (const TPaletteEntry& e : bitmap.Palette()) {
        Data().append(map(e.peRed));
        Data().append(map(e.peGreen));
        Data().append(map(e.peBlue));
    }
    WriteChunk(stream);
}

// --- TChunkGAMA

TChunkGAMA::TChunkGAMA(TChunkList& owner) : TChunk(owner) {}

quint32 TChunkGAMA::GammaValue() const
{
    return Data().size() >= 4 ? BigEndian32(Data().constData()) : 0;
}

void TChunkGAMA::SetGammaValue(quint32 value)
{
    Data().resize(4);
    PutBigEndian32(Data().data(), value);
    BuildGammaTables();
}

bool TChunkGAMA::Valid() const
{
    return Data().size() == 4 && GammaValue() > 0;
}

// Fills the table for loading and its inverse for saving. The flag is lowered first and raised at
// the end, so a value that is not valid leaves the chunk unused by GammaChunk.
void TChunkGAMA::BuildGammaTables()
{
    FTablesBuilt = false;
    if (!Valid()) {
        return;
    }
    const long double g = GammaValue() / 100000.0L;
    // A stored value of 100000 gives g = 1 and e = 1 / 2.2, so sample 128 becomes 186. For 45455,
    // e is almost 1 and the samples stay nearly the same.
    const long double e = 1.0L / (g * 2.2L);
    std::array<bool, 256> reached{};
    FInverseGammaTable.fill(0);
    for (int i = 0; i < 256; ++i) {
        const long double v = std::nearbyint(255.0L * std::pow(i / 255.0L, e));
        const auto value = static_cast<quint8>(std::clamp(v, 0.0L, 255.0L));
        FGammaTable[i] = value;
        // Where several samples round to the same value, the largest of them wins, as i runs
        // upwards.
        FInverseGammaTable[value] = static_cast<quint8>(i);
        reached[value] = true;
    }
    const std::array<quint8, 256> inverse = FInverseGammaTable;
    for (int v = 0; v < 256; ++v) {
        // A value no sample maps to takes the inverse of the nearest one reached, the lower on a
        // tie. With a stored 100000, sample 0 gives 0 and sample 1 gives 21: value 10 is nearer to
        // 0 and returns 0, value 11 is nearer to 21 and returns 1.
        for (int d = 1; !reached[v] && d < 256; ++d) {
            if (v - d >= 0 && reached[v - d]) {
                FInverseGammaTable[v] = inverse[v - d];
                break;
            }
            if (v + d < 256 && reached[v + d]) {
                FInverseGammaTable[v] = inverse[v + d];
                break;
            }
        }
    }
    FTablesBuilt = true;
}

void TChunkGAMA::AssignChunk(const TChunk& source)
{
    TChunk::AssignChunk(source);
    // The tables come along with the data, so the copy works at once without computing them again.
    if (const auto* gamma = dynamic_cast<const TChunkGAMA*>(&source)) {
        FGammaTable = gamma->FGammaTable;
        FInverseGammaTable = gamma->FInverseGammaTable;
        FTablesBuilt = gamma->FTablesBuilt;
    }
}

void TChunkGAMA::SaveToStream(TStream& stream)
{
    if (Valid()) {
        WriteChunk(stream);
    }
}

// --- TChunkTEXT

TChunkTEXT::TChunkTEXT(TChunkList& owner) : TChunk(owner)
{
    Data().fill('\0', 2);
}

// --- TChunkTRNS

TColor TChunkTRNS::TransparentColor() const
{
    const auto* d = reinterpret_cast<const quint8*>(Data().constData());
    // Three bytes are one per channel. Six are two per channel, high byte first: the high one is
    // used at depth 16 to match ConvertRow, else the low one. At depth 8, 00 FF 00 80 00 00 means
    // RGB(255, 128, 0). Other lengths give clNone.
    if (Data().size() == 3) {
        return RGB(d[0], d[1], d[2]);
    }
    if (Data().size() != 6) {
        return clNone;
    }
    const TChunkIHDR* header = Header();
    const int low = header && header->HeaderByte(0) == 16 ? 0 : 1;
    return RGB(d[low], d[2 + low], d[4 + low]);
}

void TChunkTRNS::SaveToStream(TStream& stream)
{
    Data().clear();
    const TBitmap& bitmap = Image();
    if (TChunkIHDR::DepthAndColorTypeFor(bitmap).second != 2) {
        return;
    }
    const TColor color = bitmap.TransparentColor();
    const TChunkGAMA* gamma = GammaChunk();
    // Saved pictures of this type have 8-bit samples, so the high byte is zero. The colour passes
    // through the same inverse table as the pixels in Encode; otherwise it would no longer match
    // them.
    for (const quint8 sample : {GetRValue(color), GetGValue(color), GetBValue(color)}) {
        Data().append('\0');
        Data().append(static_cast<char>(gamma ? gamma->InverseGammaTable()[sample] : sample));
    }
    WriteChunk(stream);
}

// --- TChunkList

TChunk& TChunkList::ReadChunk(TStream& stream)
{
    char head[8];
    if (stream.Read(head, 8) != 8) {
        RaisePNGError(PNGMessages::InvalidCRC);
    }
    const quint32 length = BigEndian32(head);
    // Compares the length with what the stream still holds, CRC included, before the data are
    // allocated, so a false length cannot claim more memory than the stream has bytes.
    if (length > 0x7FFFFFFF || qint64(length) + 4 > stream.Size() - stream.Position()) {
        RaisePNGError(PNGMessages::InvalidCRC);
    }
    const TChunkType type{head[4], head[5], head[6], head[7]};
    const int registered = gChunkClasses().IndexOfType(type);
    if (registered < 0 && !IsLowerCase(type[0])) {
        RaisePNGError(PNGMessages::UnknownCriticalChunk);
    }
    // An unknown type with a lower-case first letter is kept as a plain TChunk, which allows it to
    // be written again on saving.
    std::unique_ptr<TChunk> chunk =
        registered >= 0 ? gChunkClasses().Get(registered).Create(*this) : std::make_unique<TChunk>(*this);
    chunk->ChunkType = type;
    chunk->Data().resize(static_cast<qsizetype>(length));
    stream.ReadBuffer(chunk->Data().data(), length);
    char crc[4];
    stream.ReadBuffer(crc, 4);
    if (BigEndian32(crc) != ChunkCRC(type, chunk->Data())) {
        RaisePNGError(PNGMessages::InvalidCRC);
    }
    // The parts of the image data form one zlib stream, so later ones are appended in reading
    // order to the first. The caller then gets that first chunk, and the one just read is freed.
    if (dynamic_cast<TChunkIDAT*>(chunk.get())) {
        const int first = IndexOfClass<TChunkIDAT>();
        if (first >= 0) {
            Items(first).Data().append(chunk->Data());
            return Items(first);
        }
    }
    // The reference is taken before the pointer moves into the list; the chunk itself stays where
    // it is in memory.
    TChunk& added = *chunk;
    Append(std::move(chunk));
    return added;
}

void TChunkList::Clear()
{
    while (!FItems.empty()) {
        FItems.pop_back();
    }
}

void TChunkList::Append(std::unique_ptr<TChunk> chunk)
{
    chunk->FOwner = this;
    FItems.push_back(std::move(chunk));
}

void TChunkList::Remove(TChunk& chunk)
{
    const int index = IndexOf(&chunk);
    if (&chunk.Owner() != this || index < 0) {
        RaisePNGError(PNGMessages::UnknownChunk);
    }
    // This destroys the chunk, so the caller's reference must not be used afterwards.
    FItems.erase(FItems.begin() + index);
}

void TChunkList::Move(int from, int to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count()) {
        RaisePNGError(PNGMessages::ChunkIndexOutOfRange);
    }
    auto chunk = std::move(FItems[from]);
    FItems.erase(FItems.begin() + from);
    // The target index counts after the removal, so it is the chunk's final place: moving 0 to 2
    // turns A B C D into B C A D.
    FItems.insert(FItems.begin() + to, std::move(chunk));
}

TChunk& TChunkList::Items(int index) const
{
    if (index < 0 || index >= Count()) {
        RaisePNGError(PNGMessages::ChunkIndexOutOfRange);
    }
    return *FItems[index];
}

int TChunkList::IndexOfClass(const std::type_index& chunkClass) const
{
    for (int i = 0; i < Count(); ++i) {
        const TChunk& chunk = *FItems[i];
        // Compares the exact class, unlike the dynamic_cast in Header and GammaChunk: asking for
        // TChunk finds plain chunks, not derived ones.
        if (std::type_index(typeid(chunk)) == chunkClass) {
            return i;
        }
    }
    return -1;
}

int TChunkList::IndexOf(const TChunk* chunk) const
{
    for (int i = 0; i < Count(); ++i) {
        if (FItems[i].get() == chunk) {
            return i;
        }
    }
    return -1;
}

void TChunkList::Swap(TChunkList& other) noexcept
{
    FItems.swap(other.FItems);
    // Chunks reach their picture through FOwner, so both lists must claim their new chunks;
    // otherwise they would work on the other picture.
    for (auto& chunk : FItems) {
        chunk->FOwner = this;
    }
    for (auto& chunk : other.FItems) {
        chunk->FOwner = &other;
    }
}

void TChunkList::SetRegisteredType(TChunk& chunk, const std::type_index& chunkClass)
{
    const int index = gChunkClasses().IndexOfClass(chunkClass);
    // A class that is not registered leaves the chunk's type as it was.
    if (index >= 0) {
        chunk.ChunkType = gChunkClasses().Get(index).Type;
    }
}

// --- TChunkClasses

int TChunkClasses::IndexOfType(const TChunkType& type) const
{
    for (int i = 0; i < Count(); ++i) {
        if (FEntries[i].Type == type) {
            return i;
        }
    }
    return -1;
}

int TChunkClasses::IndexOfClass(const std::type_index& chunkClass) const
{
    for (int i = 0; i < Count(); ++i) {
        if (FEntries[i].Class == chunkClass) {
            return i;
        }
    }
    return -1;
}

const TChunkClasses::TEntry& TChunkClasses::Get(int index) const
{
    if (index < 0 || index >= Count()) {
        RaisePNGError(PNGMessages::ChunkClassIndexOutOfRange);
    }
    return FEntries[index];
}

TChunkClasses& gChunkClasses()
{
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation. Callers get the shared object itself, and types registered later take effect
    // in ReadChunk; for a type entered twice the earlier entry is found.
    static TChunkClasses classes = [] {
        TChunkClasses c;
        c.Register<TChunkIEND>(MakeChunkType("IEND"));
        c.Register<TChunkIHDR>(MakeChunkType("IHDR"));
        c.Register<TChunkGAMA>(MakeChunkType("gAMA"));
        c.Register<TChunkIDAT>(MakeChunkType("IDAT"));
        c.Register<TChunkPLTE>(MakeChunkType("PLTE"));
        c.Register<TChunkTEXT>(MakeChunkType("tEXt"));
        c.Register<TChunkTRNS>(MakeChunkType("tRNS"));
        return c;
    }();
    return classes;
}
