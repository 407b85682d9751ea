#pragma once

// The chunks of a PNG picture: TChunk and its known kinds, the ordered list
// TChunkList that a TPNGImage owns, and the registry gChunkClasses of the
// chunk kinds the picture understands. Chunks the picture does not
// interpret are held as plain TChunk objects, so that they survive a load
// and a save.

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Graphic.h"

#include <QByteArray>

#include <array>
#include <memory>
#include <typeindex>
#include <vector>

class TPNGImage;
class TChunkList;
class TChunkIHDR;
class TChunkGAMA;
class TStream;

// Every failure of the PNG reader and writer: "Portable Network Graphics
// format handler error", CR LF twice, then the text of the failure.
class EPNGImageException : public EInvalidGraphic {
public:
    explicit EPNGImageException(const QString& text);
};

namespace PNGMessages {
inline const char* const InvalidHeader = "Die PNG-Datei hat einen fehlerhaften \"Header\".";
inline const char* const UnknownCriticalChunk = "Die Datei beinhaltet beinhaltet unbekannte \"Chunks\".";
inline const char* const InvalidCRC =
    "Die PNG-Datei kann nicht gelesen werden, da sie fehlerhafte Daten enthält.";
inline const char* const IHDRNotFirst =
    "Das PNG-Bild ist bescädigt, das \"IHDR chunk\" ist entwender nicht vorhanden oder befindet sich an "
    "einer falschen Stelle.";
inline const char* const MissingMultipleIDAT =
    "Die aktuelle Datei hat keine Daten und das Bild kann daher nicht geladen werden.";
inline const char* const MissingPalette =
    "Das geladene Bild benötigt eine Farb-Platte, die nicht vorhanden ist.";
inline const char* const InvalidPalette = "Die aktuelle Datei hat eine fehlerhafte Farb-Palette.";
inline const char* const InvalidColorType =
    "Die Datei kann nicht geladen werden, da sie einen fehlerhaften \"Farben-Typ\" hat.";
inline const char* const UnknownInterlace = "Das Bild hat einen unbekannten \"Interlace\"-Modus.";
inline const char* const InvalidFilterType =
    "Die Datei kann nicht geladen werden, die sie unbekannte \"Filter-Typen\" verwendet.";
inline const char* const ChunkIndexOutOfRange =
    "Der \"chunk index\" liegt außerhalb des erlaubeten Bereiches.";
inline const char* const ChunkClassIndexOutOfRange =
    "Der \"chunk class index\" liegt außerhalb des erlaubeten Bereiches.";
inline const char* const UnknownChunk =
    "Die Funktion kann nicht ausgeführt werden, da das angegebene \"Chunk\" unbekannt ist.";
}  // namespace PNGMessages

[[noreturn]] void RaisePNGError(const char* text);

// The four type letters in file order.
using TChunkType = std::array<char, 4>;
constexpr TChunkType MakeChunkType(const char (&letters)[5])
{
    return TChunkType{letters[0], letters[1], letters[2], letters[3]};
}

class TChunk {
public:
    explicit TChunk(TChunkList& owner) : FOwner(&owner) {}
    TChunk(const TChunk&) = delete;
    TChunk& operator=(const TChunk&) = delete;
    virtual ~TChunk() = default;

    // Runs once per chunk after the whole file is read.
    virtual void AfterLoad() {}
    // Takes over the data and the type of Source.
    virtual void AssignChunk(const TChunk& source);
    // Writes length, type, data and CRC. Chunks the picture does not
    // interpret follow the PNG standard's copy rules: safe-to-copy ones
    // (lower-case fourth letter) are always written, unsafe-to-copy ones
    // only while the picture is as it was loaded.
    virtual void SaveToStream(TStream& stream);

    TChunkList& Owner() const { return *FOwner; }
    TPNGImage& Image() const;
    // The list's first chunk, when it is a header.
    TChunkIHDR* Header() const;
    // The gamma chunk in force: the first valid one before the image data.
    TChunkGAMA* GammaChunk() const;

    QByteArray& Data() { return FData; }
    const QByteArray& Data() const { return FData; }
    TChunkType ChunkType{};

protected:
    // Length, type, data and CRC, whatever the chunk's kind.
    void WriteChunk(TStream& stream) const;

private:
    friend class TChunkList;
    TChunkList* FOwner;
    QByteArray FData;
};

class TChunkIHDR : public TChunk {
public:
    explicit TChunkIHDR(TChunkList& owner);

    quint32 Width() const;
    quint32 Height() const;
    // Setting a value that differs from the bitmap's resizes the bitmap.
    void SetWidth(quint32 width);
    void SetHeight(quint32 height);
    // 0 bit depth, 1 colour type, 2 compression, 3 filter, 4 interlace method.
    quint8 HeaderByte(int index) const;
    void SetHeaderByte(int index, quint8 value);

    // Refreshes the header from the bitmap first: palette bitmaps are written
    // as colour type 3 of their depth, every other bitmap as colour type 2 of
    // 8 bits (the bitmap itself stays as it is); never interlaced.
    void SaveToStream(TStream& stream) override;
    // The bit depth and colour type the bitmap is written with.
    static std::pair<quint8, quint8> DepthAndColorTypeFor(const TBitmap& bitmap);
};

class TChunkPLTE : public TChunk {
public:
    using TChunk::TChunk;
    // The palette of the chunk's entries (flags 0), each through the gamma
    // table when a gamma chunk is in force; a length that is not a multiple
    // of 3, no entry or more than 256 raise "fehlerhafte Farb-Palette".
    TPalette BuildPalette() const;
    // Rebuilds the data from the bitmap's palette; nothing is written for a
    // bitmap without one.
    void SaveToStream(TStream& stream) override;
};

class TChunkIDAT : public TChunk {
public:
    using TChunk::TChunk;
    void AfterLoad() override { Decode(); }
    // Encodes the bitmap into the data first: the whole picture as one chunk.
    void SaveToStream(TStream& stream) override;

    // Bytes of a row of Width pixels by the header's depth and colour type.
    static qint64 RowBytes(int colorType, int depth, qint64 width);
    // Bytes of one complete pixel, at least 1: the step of the filters.
    static int PixelBytes(int colorType, int depth);
    // Chooses among the filter types of WriteFilters (bit n = type n) for the
    // raw row, given the previous raw row; writes the filtered row to Out and
    // returns the type.
    static int ChooseFilter(quint8 writeFilters, const quint8* row, const quint8* previous, int rowBytes,
                            int pixelBytes, quint8* out);

    void Decode();
    void Encode();

private:
    void PrepareBitmap(TBitmap& bitmap) const;
};

class TChunkIEND : public TChunk {
public:
    using TChunk::TChunk;
};

class TChunkGAMA : public TChunk {
public:
    explicit TChunkGAMA(TChunkList& owner);

    quint32 GammaValue() const;
    void SetGammaValue(quint32 value);
    // Four bytes and a value above 0; a gamma of 0 means nothing and is not used.
    bool Valid() const;
    bool TablesBuilt() const { return FTablesBuilt; }
    // Tables of 256 entries: with g = GammaValue / 100000 and e = 1 / (g x 2.2),
    // GammaTable[i] = 255 x (i / 255)^e rounded (halves to even), and
    // InverseGammaTable[GammaTable[i]] = i. Values no i reaches take the
    // entry of the nearest value that is reached, so that no colour turns black.
    void BuildGammaTables();
    const std::array<quint8, 256>& GammaTable() const { return FGammaTable; }
    const std::array<quint8, 256>& InverseGammaTable() const { return FInverseGammaTable; }

    void AfterLoad() override { BuildGammaTables(); }
    void AssignChunk(const TChunk& source) override;
    // Written while valid: the picture is encoded through the inverse table.
    void SaveToStream(TStream& stream) override;

private:
    std::array<quint8, 256> FGammaTable{};
    std::array<quint8, 256> FInverseGammaTable{};
    bool FTablesBuilt = false;
};

class TChunkTEXT : public TChunk {
public:
    explicit TChunkTEXT(TChunkList& owner);
};

class TChunkTRNS : public TChunk {
public:
    using TChunk::TChunk;
    // The transparent colour of a truecolour picture: three 16-bit samples
    // as the PNG standard has them (the high bytes for 16-bit pictures, the
    // low ones otherwise); three single bytes as older files of ours wrote
    // them are read too. clNone for any other length.
    TColor TransparentColor() const;
    // Rebuilds the data from the bitmap's transparent colour for colour
    // type 2 (00 R 00 G 00 B); nothing is written for other colour types.
    void SaveToStream(TStream& stream) override;
};

class TChunkList {
public:
    explicit TChunkList(TPNGImage& image) : FImage(&image) {}
    TChunkList(const TChunkList&) = delete;
    TChunkList& operator=(const TChunkList&) = delete;
    ~TChunkList() { Clear(); }

    // Reads one chunk; image data chunks after the first are appended to the
    // first one, which is returned.
    TChunk& ReadChunk(TStream& stream);
    // Frees the chunks, last first.
    void Clear();
    template <class T>
    T& Add()
    {
        auto chunk = std::make_unique<T>(*this);
        T& added = *chunk;
        SetRegisteredType(added, typeid(T));
        Append(std::move(chunk));
        return added;
    }
    void Append(std::unique_ptr<TChunk> chunk);
    // Removes and frees the chunk; a chunk of another list raises.
    void Remove(TChunk& chunk);
    void Move(int from, int to);
    int Count() const { return static_cast<int>(FItems.size()); }
    TChunk& Items(int index) const;
    template <class T>
    int IndexOfClass() const
    {
        return IndexOfClass(typeid(T));
    }
    int IndexOfClass(const std::type_index& chunkClass) const;
    int IndexOf(const TChunk* chunk) const;
    // Exchanges the chunks of both lists (each chunk then belongs to its new list).
    void Swap(TChunkList& other) noexcept;

    TPNGImage& Image() const { return *FImage; }

private:
    static void SetRegisteredType(TChunk& chunk, const std::type_index& chunkClass);

    TPNGImage* FImage;
    std::vector<std::unique_ptr<TChunk>> FItems;
};

// The registry of the chunk kinds: pairs of a type and a chunk class.
class TChunkClasses {
public:
    using TFactory = std::unique_ptr<TChunk> (*)(TChunkList& owner);
    struct TEntry {
        TChunkType Type;
        std::type_index Class;
        TFactory Create;
    };

    template <class T>
    void Register(const TChunkType& type)
    {
        FEntries.push_back(TEntry{type, typeid(T), [](TChunkList& owner) -> std::unique_ptr<TChunk> {
                                      return std::make_unique<T>(owner);
                                  }});
    }
    int IndexOfType(const TChunkType& type) const;
    int IndexOfClass(const std::type_index& chunkClass) const;
    const TEntry& Get(int index) const;
    int Count() const { return static_cast<int>(FEntries.size()); }

private:
    std::vector<TEntry> FEntries;
};

// IEND, IHDR, gAMA, IDAT, PLTE, tEXt, tRNS in this order.
TChunkClasses& gChunkClasses();
