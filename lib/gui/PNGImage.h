#pragma once

// TPNGImage: the reader and writer of PNG files. It is a bitmap: a loaded
// picture becomes a palette bitmap of 1, 4 or 8 bits or a 24-bit bitmap
// (alpha dropped, 16-bit samples cut to their high byte, grey pictures as
// grey palettes); saving writes palette pictures (colour type 3) or
// truecolour pictures (colour type 2, 8 bits), never interlaced. The file
// is held as its list of chunks, so that chunks the class does not
// interpret survive a load and a save.

#include "lib/gui/PNGChunks.h"
#include "platform/vcl/Bitmap.h"

class TPNGImage : public TBitmap {
public:
    // Filter types tried when writing by default: None, Sub, Average, Paeth.
    static constexpr quint8 DefaultWriteFilters = 27;

    TPNGImage();

    TChunkList& Chunks() { return FChunks; }
    const TChunkList& Chunks() const { return FChunks; }

    // Bit n set: filter type n is tried when writing; type 0 is always in the set.
    quint8 WriteFilters() const { return FWriteFilters; }
    void SetWriteFilters(quint8 filters) { FWriteFilters = filters | 1; }

    // An empty header (0 x 0, which empties the bitmap), a data and an end
    // chunk; the bitmap's palette becomes the default one.
    void ResetChunks();

    // From a TPNGImage the chunks and the filter set too; then pixels,
    // palette and transparency as every bitmap.
    void Assign(const TGraphic& source) override;
    // A failed load raises EPNGImageException (or the zlib binding's
    // EDecompressionError) and leaves the picture as it was.
    void LoadFromStream(TStream& stream) override;
    // Writes the picture without changing the bitmap.
    void SaveToStream(TStream& stream) override;

    std::unique_ptr<TGraphic> Clone() const override;
    QString ClassName() const override { return QStringLiteral("TPNGImage"); }

    // True once pixels, palette or size differ from the loaded file, or the
    // picture is written with another depth or colour type (always for a
    // picture that was not loaded): chunks that depend on the image data
    // are then no longer written.
    bool ChangedSinceLoad() const;

private:
    friend class TChunkList;
    friend class TChunkIDAT;

    void ReadFile(TStream& stream);
    void ArrangeChunksForSaving();

    TChunkList FChunks{*this};
    quint8 FWriteFilters = DefaultWriteFilters;
    bool FLoaded = false;
    quint64 FLoadedStamp = 0;
    std::pair<quint8, quint8> FLoadedDepthAndColorType{};
};
