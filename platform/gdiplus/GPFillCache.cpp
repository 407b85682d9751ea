/*
 * Matches rasters to fills by their order within a paint: Begin rewinds the cursor, Next moves it
 * on, and a miss drops that entry and those after it so Keep can append a new one. The byte count
 * is shared by all caches, so entries must come and go through Keep and DropFrom.
 */
#include "platform/gdiplus/GPFillCache.h"

#include "platform/gdiplus/GPGraphics.h"

#include <algorithm>
#include <atomic>

namespace {

// The bytes all caches keep together.
std::atomic<qint64> gKeptBytes = 0;

}  // namespace

TGPFillCache::~TGPFillCache()
{
    Clear();
}

void TGPFillCache::Begin(const QByteArray& key)
{
    if (key != FKey) {
        Clear();
        FKey = key;
    }
    FCursor = 0;
}

const QImage* TGPFillCache::Next(const TRasterCall& call)
{
    const std::size_t at = FCursor++;
    if (at < FEntries.size() && FEntries[at].Call == call) {
        return &FEntries[at].Image;
    }
    DropFrom(at);
    return nullptr;
}

void TGPFillCache::Keep(const TRasterCall& call, const QImage& image)
{
    // Only right after the Next that missed: the entries before are this
    // paint's.
    if (FCursor == 0 || FEntries.size() != FCursor - 1 ||
        gKeptBytes + image.sizeInBytes() > kFillCacheBytes) {
        // A refused raster leaves the list one short, so later ones in the same paint are refused
        // too.
        return;
    }
    gKeptBytes += image.sizeInBytes();
    FEntries.push_back(TEntry{call, image});
}

void TGPFillCache::Clear()
{
    DropFrom(0);
    FKey.clear();
}

void TGPFillCache::DropFrom(std::size_t first)
{
    for (std::size_t i = first; i < FEntries.size(); ++i) {
        gKeptBytes -= FEntries[i].Image.sizeInBytes();
    }
    // min keeps resize from adding blank entries.
    FEntries.resize(std::min(first, FEntries.size()));
}

TGPKeptFills::TGPKeptFills(TGPGraphics& graphics, TGPFillCache& cache, const QByteArray& key)
    : FGraphics(graphics)
{
    FGraphics.BeginKeptFills(cache, key);
}

TGPKeptFills::~TGPKeptFills()
{
    FGraphics.EndKeptFills();
}
