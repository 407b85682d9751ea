/*
 * Keeps a PNG picture in two forms at once: the inherited bitmap with its pixels and palette, and
 * the chunk list FChunks that mirrors the file. Loading reads the chunks in file order and then
 * lets them act on the bitmap through AfterLoad; saving completes the list and has the chunks
 * write themselves after the signature. FLoaded, FLoadedStamp and FLoadedDepthAndColorType hold
 * the state right after a load, and ChangedSinceLoad compares the bitmap with them.
 */
#include "lib/gui/PNGImage.h"

#include "platform/stream/Stream.h"

#include <cstring>

namespace {

constexpr char Signature[8] = {char(137), 'P', 'N', 'G', 13, 10, 26, 10};

template <class T>
bool Is(TChunk& chunk)
{
    return dynamic_cast<T*>(&chunk) != nullptr;
}

}  // namespace

TPNGImage::TPNGImage()
{
    SetWriteFilters(DefaultWriteFilters);
    ResetChunks();
}

void TPNGImage::ResetChunks()
{
    FChunks.Clear();
    TChunkIHDR& header = FChunks.Add<TChunkIHDR>();
    header.SetWidth(0);
    header.SetHeight(0);
    header.SetHeaderByte(0, 2);
    header.SetHeaderByte(1, 3);
    SetPalette({});
    FChunks.Add<TChunkIDAT>();
    FChunks.Add<TChunkIEND>();
}

bool TPNGImage::ChangedSinceLoad() const
{
    // The depth and colour type can differ although no pixel was touched: a 16-bit truecolour file
    // is (16, 2) but its 24-bit bitmap is written as (8, 2), so it counts as changed right after
    // the load.
    return !FLoaded || ChangeStamp() != FLoadedStamp ||
           TChunkIHDR::DepthAndColorTypeFor(*this) != FLoadedDepthAndColorType;
}

void TPNGImage::Assign(const TGraphic& source)
{
    // Without this test, clearing FChunks below would destroy the chunks that are to be copied.
    if (&source == this) {
        return;
    }
    const auto* png = dynamic_cast<const TPNGImage*>(&source);
    if (!png) {
        TBitmap::Assign(source);
        return;
    }
    FChunks.Clear();
    for (int i = 0; i < png->FChunks.Count(); ++i) {
        const TChunk& chunk = png->FChunks.Items(i);
        const int registered = gChunkClasses().IndexOfType(chunk.ChunkType);
        std::unique_ptr<TChunk> copy = registered >= 0 ? gChunkClasses().Get(registered).Create(FChunks)
                                                       : std::make_unique<TChunk>(FChunks);
        copy->AssignChunk(chunk);
        FChunks.Append(std::move(copy));
    }
    SetWriteFilters(png->FWriteFilters);
    TBitmap::Assign(source);
    // A copy counts as loaded while its source is still unchanged. Its stamp is taken after the
    // bitmap is assigned, so that assigning does not itself look like a change.
    FLoaded = png->FLoaded && png->ChangeStamp() == png->FLoadedStamp;
    FLoadedStamp = ChangeStamp();
    FLoadedDepthAndColorType = png->FLoadedDepthAndColorType;
}

void TPNGImage::LoadFromStream(TStream& stream)
{
    // Reading goes into a temporary picture, so an exception leaves this one untouched. The filter
    // set is not exchanged; this picture keeps its own.
    TPNGImage loaded;
    loaded.OnProgress = OnProgress;
    loaded.ReadFile(stream);
    FChunks.Swap(loaded.FChunks);
    SwapImage(loaded);
    Changed();
    FLoaded = true;
    FLoadedStamp = ChangeStamp();
    const TChunkIHDR& header = static_cast<TChunkIHDR&>(FChunks.Items(0));
    FLoadedDepthAndColorType = {header.HeaderByte(0), header.HeaderByte(1)};
}

void TPNGImage::ReadFile(TStream& stream)
{
    const bool reporting = static_cast<bool>(OnProgress);
    // Resetting empties the bitmap and its palette; the default chunks must then go, so that the
    // first chunk read from the file stands at index 0.
    ResetChunks();
    FChunks.Clear();
    char signature[8];
    if (stream.Read(signature, 8) != 8 || std::memcmp(signature, Signature, 8) != 0) {
        RaisePNGError(PNGMessages::InvalidHeader);
    }
    const qint64 size = stream.Size();
    while (stream.Position() < size) {
        TChunk& chunk = FChunks.ReadChunk(stream);
        if (Is<TChunkIEND>(chunk)) {
            break;
        }
        if (reporting) {
            // Reading reports the lower half of the scale: 600 of 1000 bytes give 60 / 2 = 30.
            Progress(psRunning, static_cast<int>(100 * stream.Position() / size) / 2, false, TRect{},
                     QStringLiteral("Loading..."));
        }
    }
    if (FChunks.Count() == 0 || !Is<TChunkIHDR>(FChunks.Items(0))) {
        RaisePNGError(PNGMessages::IHDRNotFirst);
    }
    if (FChunks.IndexOfClass<TChunkIDAT>() < 0) {
        RaisePNGError(PNGMessages::MissingMultipleIDAT);
    }
    // List order matters here: a gamma chunk ahead of the image data has built its tables by the
    // time the pixels are decoded.
    for (int i = 0; i < FChunks.Count(); ++i) {
        FChunks.Items(i).AfterLoad();
    }
    const int transparency = FChunks.IndexOfClass<TChunkTRNS>();
    const auto& header = static_cast<TChunkIHDR&>(FChunks.Items(0));
    if (transparency >= 0 && header.HeaderByte(1) == 2) {
        const auto& chunk = static_cast<TChunkTRNS&>(FChunks.Items(transparency));
        const TColor color = chunk.TransparentColor();
        if (color != clNone) {
            // The pixels went through the gamma table; so does their key.
            const TChunkGAMA* gamma = chunk.GammaChunk();
            const auto map = [gamma](quint8 v) { return gamma ? gamma->GammaTable()[v] : v; };
            SetTransparentColor(RGB(map(GetRValue(color)), map(GetGValue(color)), map(GetBValue(color))));
            SetTransparent(true);
        }
    }
}

void TPNGImage::ArrangeChunksForSaving()
{
    if (FChunks.Count() == 0) {
        FChunks.Add<TChunkIHDR>();
        FChunks.Add<TChunkIDAT>();
        FChunks.Add<TChunkIEND>();
    }
    if (!Is<TChunkIHDR>(FChunks.Items(0))) {
        FChunks.Add<TChunkIHDR>();
        FChunks.Move(FChunks.Count() - 1, 0);
    }
    if (HasPalette() && FChunks.IndexOfClass<TChunkPLTE>() < 0) {
        FChunks.Add<TChunkPLTE>();
        FChunks.Move(FChunks.Count() - 1, 1);
    }
    if (Transparent()) {
        if (FChunks.IndexOfClass<TChunkTRNS>() < 0) {
            FChunks.Add<TChunkTRNS>();
            FChunks.Move(FChunks.Count() - 1, 1);
        }
    } else {
        // The index is looked up afresh after each removal, because the later chunks move down and
        // there may be several of this kind.
        for (int i = FChunks.IndexOfClass<TChunkTRNS>(); i >= 0; i = FChunks.IndexOfClass<TChunkTRNS>()) {
            FChunks.Remove(FChunks.Items(i));
        }
    }
    if (FChunks.IndexOfClass<TChunkIEND>() < 0) {
        FChunks.Add<TChunkIEND>();
    }
    if (FChunks.IndexOfClass<TChunkIDAT>() < 0) {
        FChunks.Add<TChunkIDAT>();
        FChunks.Move(FChunks.Count() - 1, 1);
    }
}

void TPNGImage::SaveToStream(TStream& stream)
{
    stream.WriteBuffer(Signature, 8);
    ArrangeChunksForSaving();
    for (int i = 0; i < FChunks.Count(); ++i) {
        FChunks.Items(i).SaveToStream(stream);
    }
}

std::unique_ptr<TGraphic> TPNGImage::Clone() const
{
    auto copy = std::make_unique<TPNGImage>();
    copy->Assign(*this);
    return copy;
}
