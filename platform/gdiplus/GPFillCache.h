#pragma once

// The rasters one fill worked out at its last paint, laid again while
// nothing they depend on changed: an area field repaints its blend and
// hatch fills without working out their pixels anew.
//
// A paint of the fill starts with Begin and a key of everything the owner
// draws the fill from; a new key drops the rasters. Every raster is kept
// with the device pixels it covers and how it was cut into bands, so a
// clip or zoom that changes either works the raster out anew. The rasters
// are laid through the painter exactly as fresh ones are: the pixels do not
// change. All caches together keep at most kFillCacheBytes; beyond that a
// raster is worked out at every paint.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRgb>

#include <cstddef>
#include <optional>
#include <vector>

inline constexpr qint64 kFillCacheBytes = qint64(64) << 20;

// What one raster fill was cut from.
struct TRasterCall {
    QRect Area;
    int RowsPerBand = 0;
    std::optional<QRgb> Background;

    friend bool operator==(const TRasterCall&, const TRasterCall&) = default;
};

class TGPFillCache {
public:
    TGPFillCache() = default;
    ~TGPFillCache();
    TGPFillCache(const TGPFillCache&) = delete;
    TGPFillCache& operator=(const TGPFillCache&) = delete;

    // A paint of the fill described by Key begins.
    void Begin(const QByteArray& key);
    // The raster the next fill of this paint left last time, when it was cut
    // from the same call; nullptr otherwise.
    const QImage* Next(const TRasterCall& call);
    // Keeps Image as the raster of the fill Next was last asked for.
    void Keep(const TRasterCall& call, const QImage& image);
    void Clear();
    // Rasters kept (for tests).
    int Count() const { return static_cast<int>(FEntries.size()); }

private:
    struct TEntry {
        TRasterCall Call;
        QImage Image;
    };
    void DropFrom(std::size_t first);

    QByteArray FKey;
    std::vector<TEntry> FEntries;
    std::size_t FCursor = 0;
};

class TGPGraphics;

// The fills drawn on Graphics while it lives keep their rasters in Cache.
class TGPKeptFills {
public:
    TGPKeptFills(TGPGraphics& graphics, TGPFillCache& cache, const QByteArray& key);
    ~TGPKeptFills();
    TGPKeptFills(const TGPKeptFills&) = delete;
    TGPKeptFills& operator=(const TGPKeptFills&) = delete;

private:
    TGPGraphics& FGraphics;
};
