/*
 * Keeps a bitmap's pixels in one zeroed block of padded rows and converts them between palette and
 * true-colour formats, Qt images and drawing canvases. Operations that replace the picture build
 * the new pixels aside and then move or swap them in, so a failed size check or allocation leaves
 * the old picture standing. Around that exchange the canvas is released before the old memory goes
 * and retargeted once the fields describe the new one. Bitmap files are left to ReadBmp and
 * WriteBmp.
 */
#include "platform/vcl/Bitmap.h"

#include "platform/rtl/Format.h"
#include "platform/vcl/BmpFormat.h"
#include "platform/vcl/Canvas.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

TPalette MakeDefaultPalette(TPixelFormat format)
{
    TPalette palette;
    const auto add = [&palette](int r, int g, int b) {
        palette.push_back(
            TPaletteEntry{static_cast<quint8>(r), static_cast<quint8>(g), static_cast<quint8>(b), 0});
    };
    switch (format) {
        case pf1bit:
            add(0, 0, 0);
            add(255, 255, 255);
            break;
        case pf4bit: {
            static const int colors[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                              {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                              {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                              {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
            for (const auto& c : colors) {
                add(c[0], c[1], c[2]);
            }
            break;
        }
        case pf8bit:
            // The cube fills entries 0 to 215 in the order 36 * r + 6 * g + b; pure red (r = 5),
            // for one, is entry 180.
            for (int r = 0; r < 6; ++r) {
                for (int g = 0; g < 6; ++g) {
                    for (int b = 0; b < 6; ++b) {
                        add(r * 51, g * 51, b * 51);
                    }
                }
            }
            // Greys between the cube's own six.
            for (int i = 1; palette.size() < 256; ++i) {
                // i runs to 47; without its seven multiples of 6 that leaves 40 greys, from 1 *
                // 255 / 48 = 5 to 47 * 255 / 48 = 249, and 216 + 40 fills the table exactly.
                if (i % 6 != 0) {
                    const int v = i * 255 / 48;
                    add(v, v, v);
                }
            }
            break;
        default:
            break;
    }
    return palette;
}

// The leftmost pixel sits in the highest bits: at 1 bit, x = 10 is byte 1 shifted right by 7 - 2 =
// 5; at 4 bits an even x is the high half of its byte. x is not checked against the width.
inline quint32 GetIndex(const quint8* row, int x, int bits)
{
    switch (bits) {
        case 1:
            return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4:
            return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
        default:
            return row[x];
    }
}

// The inverse of GetIndex. Formats below a byte a pixel rewrite their own bits and keep the
// neighbours'; an index too large for the format loses its high bits.
inline void PutIndex(quint8* row, int x, int bits, quint32 index)
{
    switch (bits) {
        case 1: {
            const int shift = 7 - (x & 7);
            row[x >> 3] = static_cast<quint8>((row[x >> 3] & ~(1 << shift)) | ((index & 1) << shift));
            break;
        }
        case 4:
            if (x & 1) {
                row[x >> 1] = static_cast<quint8>((row[x >> 1] & 0xF0) | (index & 0x0F));
            } else {
                row[x >> 1] = static_cast<quint8>((row[x >> 1] & 0x0F) | ((index & 0x0F) << 4));
            }
            break;
        default:
            row[x] = static_cast<quint8>(index);
            break;
    }
}

// Compares squared distances in red, green and blue over the whole palette. The strict comparison
// gives a tie to the lowest index, and an empty palette gives 0.
int NearestIndex(const TPalette& palette, int r, int g, int b)
{
    int best = 0;
    int bestDistance = 0x7FFFFFFF;
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const int dr = palette[i].peRed - r;
        const int dg = palette[i].peGreen - g;
        const int db = palette[i].peBlue - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Nearest palette entries of many colours, remembered by their 15 high bits.
class TNearestCache {
public:
    explicit TNearestCache(const TPalette& palette) : FPalette(palette), FCache(32768, -1) {}

    int Index(int r, int g, int b)
    {
        // Five bits of each colour make the key: 255, 0, 8 gives 31 << 10 | 0 << 5 | 1 = 31745.
        // Colours sharing a key share the entry found for whichever came first, which spares large
        // pictures a palette search per pixel.
        const int key = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        if (FCache[key] < 0) {
            FCache[key] = NearestIndex(FPalette, r, g, b);
        }
        return FCache[key];
    }

private:
    const TPalette& FPalette;
    std::vector<int> FCache;
};

// Rounds the bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// words, 12 bytes.
qint64 RowBytesOf(int width, TPixelFormat format)
{
    return (qint64(width) * BitsPerPixel(format) + 31) / 32 * 4;
}

}  // namespace

int BitsPerPixel(TPixelFormat format)
{
    switch (format) {
        case pf1bit:
            return 1;
        case pf4bit:
            return 4;
        case pf8bit:
            return 8;
        case pf24bit:
            return 24;
        case pf32bit:
            return 32;
    }
    return 24;
}

bool IsPaletteFormat(TPixelFormat format)
{
    return format == pf1bit || format == pf4bit || format == pf8bit;
}

const TPalette& DefaultPalette(TPixelFormat format)
{
    // The format's value is the index here, so the order must follow the enum, whose first three
    // members are the palette formats.
    static const TPalette palettes[] = {MakeDefaultPalette(pf1bit), MakeDefaultPalette(pf4bit),
                                        MakeDefaultPalette(pf8bit)};
    static const TPalette none;
    return IsPaletteFormat(format) ? palettes[format] : none;
}

TBitmap::TBitmap() = default;

TBitmap::~TBitmap()
{
    ReleaseCanvas();
}

void TBitmap::ReleaseCanvas()
{
    if (FCanvas) {
        FCanvas->ReleaseHandle();
    }
}

void TBitmap::RetargetCanvas()
{
    if (FCanvas) {
        // The canvas gets a pointer to this member rather than to a temporary, so the image stays
        // in place while the canvas draws on it. An empty or palette bitmap has no view, and the
        // canvas then has no device.
        FCanvasImage = PixelView();
        FCanvas->SetDevice(FCanvasImage.isNull() ? nullptr : &FCanvasImage);
    }
}

TCanvas& TBitmap::Canvas()
{
    // PixelView offers nothing for palette formats, so the conversion has to come before the
    // canvas is targeted.
    if (HasPalette()) {
        SetPixelFormat(pf24bit);
    }
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        RetargetCanvas();
    }
    Changed();
    return *FCanvas;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const
{
    if (Empty()) {
        return;
    }
    if (!Transparent()) {
        canvas.StretchDraw(rect, ToQImage());
        return;
    }
    // As the platform's transparent transfer: a mask, white where the
    // transparent colour is, ANDed first; then the picture, black there, ORed.
    QImage picture = ToQImage().convertToFormat(QImage::Format_RGB32);
    QImage mask(picture.size(), QImage::Format_RGB32);
    const TColor key = TransparentColor();
    const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
    for (int y = 0; y < picture.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(picture.scanLine(y));
        auto* m = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const bool keyed = p[x] == keyRgb;
            m[x] = keyed ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            if (keyed) {
                p[x] = qRgb(0, 0, 0);
            }
        }
    }
    const TCopyMode mode = canvas.CopyMode();
    // For a canvas pixel D and a picture pixel P: where keyed, D AND white is D, and D OR black
    // stays D; elsewhere D AND black is 0, and 0 OR P is P. Drawn in the other order, the unkeyed
    // pixels would end black.
    canvas.SetCopyMode(cmSrcAnd);
    canvas.StretchDraw(rect, mask);
    canvas.SetCopyMode(cmSrcPaint);
    canvas.StretchDraw(rect, picture);
    canvas.SetCopyMode(mode);
}

void TBitmap::CheckRow(int row) const
{
    if (row < 0 || row >= FHeight) {
        throw EInvalidGraphicOperation(QStringLiteral("Bereichsüberschreitung bei Zeilenindex"));
    }
}

void TBitmap::CheckSize(qint64 width, qint64 height)
{
    if (width < 0 || height < 0) {
        throw EInvalidGraphicOperation(
            Format(QStringLiteral("Ungültige Bildgröße %d x %d"), {width, height}));
    }
    // The sides are tested before the product, so the product stays far inside 64 bits. 16384 x
    // 16384 is exactly MaxPixels and still allowed; 65535 x 65535 passes the first two tests and
    // fails the third.
    if (width > MaxDimension || height > MaxDimension || width * height > MaxPixels) {
        throw EInvalidGraphicOperation(
            Format(QStringLiteral("Ein Bild von %d x %d Pixeln ist zu groß."), {width, height}));
    }
}

void TBitmapPixelRelease::operator()(quint8* p) const
{
    // Must make the same choice as AllocatePixels, so Size has to be the size the block was
    // allocated with.
    if (Size >= MappedSize) {
        munmap(p, Size);
    } else {
        std::free(p);
    }
}

TBitmap::TPixels TBitmap::AllocatePixels(size_t size)
{
    void* block = nullptr;
    if (size >= TBitmapPixelRelease::MappedSize) {
        // Anonymous mappings come zeroed, as calloc's memory does; resizing and the conversion to
        // 32 bits rely on that. mmap reports failure as MAP_FAILED, turned into null for the
        // common test below.
        block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        block = block == MAP_FAILED ? nullptr : block;
    } else {
        block = std::calloc(size, 1);
    }
    if (!block) {
        throw EOutOfMemory(QStringLiteral("Zu wenig Arbeitsspeicher für das Bild."));
    }
    return TPixels(static_cast<quint8*>(block), TBitmapPixelRelease{size});
}

void TBitmap::Allocate(int width, int height, TPixelFormat format)
{
    // The size check and the allocation can throw and so run before a member changes. A zero side
    // is legal: the sizes are kept and FPixels becomes null. FPalette is left alone, so a caller
    // that changes the format sets it itself.
    CheckSize(width, height);
    const qint64 rowBytes = RowBytesOf(width, format);
    TPixels pixels;
    if (width > 0 && height > 0) {
        pixels = AllocatePixels(static_cast<size_t>(rowBytes * height));
    }
    ReleaseCanvas();
    FPixels = std::move(pixels);
    FWidth = width;
    FHeight = height;
    FRowBytes = static_cast<int>(rowBytes);
    FPixelFormat = format;
    RetargetCanvas();
    Changed();
}

void TBitmap::SetSize(int width, int height)
{
    if (width == FWidth && height == FHeight) {
        return;
    }
    // The old block is set aside because Allocate would free it, and its rows are needed for the
    // copy below. If the allocation throws, the block goes back, matching sizes that have not
    // changed.
    auto oldPixels = std::move(FPixels);
    const int oldWidth = FWidth;
    const int oldHeight = FHeight;
    const int oldRowBytes = FRowBytes;
    try {
        Allocate(width, height, FPixelFormat);
    } catch (...) {
        FPixels = std::move(oldPixels);
        throw;
    }
    if (!oldPixels || !FPixels) {
        return;
    }
    const int bits = BitsPerPixel(FPixelFormat);
    const int keptWidth = std::min(oldWidth, width);
    // Ten kept pixels at 1 bit are 1 full byte and 2 rest bits; the mask 0xFF << 6 keeps those two
    // and leaves the pixels after them at 0, even when the old row had more.
    const int fullBytes = keptWidth * bits / 8;
    const int restBits = keptWidth * bits % 8;
    for (int y = 0; y < std::min(oldHeight, height); ++y) {
        const quint8* from = oldPixels.get() + qint64(y) * oldRowBytes;
        quint8* to = FPixels.get() + qint64(y) * FRowBytes;
        std::memcpy(to, from, static_cast<size_t>(fullBytes));
        if (restBits != 0) {
            to[fullBytes] = static_cast<quint8>(from[fullBytes] & (0xFF << (8 - restBits)));
        }
    }
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == FPixelFormat) {
        return;
    }
    const TPixelFormat oldFormat = FPixelFormat;
    const int oldBits = BitsPerPixel(oldFormat);
    const int newBits = BitsPerPixel(format);
    TBitmap converted;
    converted.Allocate(FWidth, FHeight, format);
    // Indexes survive only towards a deeper palette format; the old table goes with them, so a
    // two-entry table still has two entries at 8 bits.
    const bool keepIndexes = IsPaletteFormat(oldFormat) && IsPaletteFormat(format) && newBits > oldBits;
    converted.FPalette = keepIndexes ? FPalette : DefaultPalette(format);
    TNearestCache nearest(converted.FPalette);
    for (int y = 0; y < FHeight; ++y) {
        const quint8* from = FPixels.get() + qint64(y) * FRowBytes;
        quint8* to = converted.FPixels.get() + qint64(y) * converted.FRowBytes;
        for (int x = 0; x < FWidth; ++x) {
            if (keepIndexes) {
                PutIndex(to, x, newBits, GetIndex(from, x, oldBits));
                continue;
            }
            int r, g, b;
            if (IsPaletteFormat(oldFormat)) {
                const quint32 index = GetIndex(from, x, oldBits);
                const TPaletteEntry e = index < FPalette.size() ? FPalette[index] : TPaletteEntry{};
                r = e.peRed;
                g = e.peGreen;
                b = e.peBlue;
            } else {
                const quint8* p = from + x * (oldBits / 8);
                b = p[0];
                g = p[1];
                r = p[2];
            }
            if (IsPaletteFormat(format)) {
                PutIndex(to, x, newBits, static_cast<quint32>(nearest.Index(r, g, b)));
            } else {
                quint8* p = to + x * (newBits / 8);
                p[0] = static_cast<quint8>(b);
                p[1] = static_cast<quint8>(g);
                p[2] = static_cast<quint8>(r);
            }
        }
    }
    // Until here the bitmap itself is untouched. nearest refers to converted.FPalette, so that
    // palette may move only once the loop is over.
    ReleaseCanvas();
    FPixels = std::move(converted.FPixels);
    FRowBytes = converted.FRowBytes;
    FPixelFormat = format;
    FPalette = std::move(converted.FPalette);
    RetargetCanvas();
    Changed();
}

void TBitmap::SetPalette(const TPalette& palette)
{
    if (!HasPalette()) {
        return;
    }
    const size_t limit = size_t(1) << BitsPerPixel(FPixelFormat);
    // A table shorter than 2^bits is not filled up; PixelColor and ToQImage show the missing
    // entries as black.
    FPalette = palette.empty() ? DefaultPalette(FPixelFormat) : palette;
    if (FPalette.size() > limit) {
        FPalette.resize(limit);
    }
    Changed();
}

TColor TBitmap::PixelColor(int x, int y) const
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) {
        return clNone;
    }
    const quint8* row = ScanLine(y);
    if (HasPalette()) {
        const quint32 index = GetIndex(row, x, BitsPerPixel(FPixelFormat));
        if (index >= FPalette.size()) {
            return clBlack;
        }
        return RGB(FPalette[index].peRed, FPalette[index].peGreen, FPalette[index].peBlue);
    }
    const quint8* p = row + x * (BitsPerPixel(FPixelFormat) / 8);
    return RGB(p[2], p[1], p[0]);
}

void TBitmap::SetPixelColor(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) {
        return;
    }
    quint8* row = ScanLine(y);
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    if (HasPalette()) {
        PutIndex(row, x, BitsPerPixel(FPixelFormat), static_cast<quint32>(NearestIndex(FPalette, r, g, b)));
        return;
    }
    quint8* p = row + x * (BitsPerPixel(FPixelFormat) / 8);
    p[0] = static_cast<quint8>(b);
    p[1] = static_cast<quint8>(g);
    p[2] = static_cast<quint8>(r);
}

TColor TBitmap::TransparentColor() const
{
    if (FTransparentMode == tmFixed) {
        return FTransparentColor;
    }
    // Rows run top down, so the bottom-left pixel is in row FHeight - 1. It is read afresh at each
    // call, so the colour follows changes of that pixel.
    return Empty() ? clDefault : PixelColor(0, FHeight - 1);
}

void TBitmap::SetTransparentColor(TColor color)
{
    FTransparentColor = color;
    FTransparentMode = color == clDefault ? tmAuto : tmFixed;
}

void TBitmap::Assign(const TGraphic& source)
{
    if (&source == this) {
        return;
    }
    const auto* bitmap = dynamic_cast<const TBitmap*>(&source);
    if (!bitmap) {
        source.AssignTo(*this);
        return;
    }
    // Built aside: if memory runs out, this bitmap is still whole. SwapImage then hands the old
    // picture to copy, which frees it on return.
    TBitmap copy;
    copy.Allocate(bitmap->FWidth, bitmap->FHeight, bitmap->FPixelFormat);
    if (copy.FPixels) {
        std::memcpy(copy.FPixels.get(), bitmap->FPixels.get(),
                    static_cast<size_t>(qint64(copy.FRowBytes) * copy.FHeight));
    }
    copy.FPalette = bitmap->FPalette;
    copy.SetTransparent(bitmap->Transparent());
    copy.FTransparentColor = bitmap->FTransparentColor;
    copy.FTransparentMode = bitmap->FTransparentMode;
    SwapImage(copy);
    Changed();
}

void TBitmap::Swap(TBitmap& other) noexcept
{
    SwapImage(other);
    Changed();
    other.Changed();
}

void TBitmap::SwapImage(TBitmap& other) noexcept
{
    // Both canvases let go before a block changes hands. They stay with their own bitmaps and are
    // aimed at the exchanged pixels at the end, when size and format fit them. The change stamps
    // are not exchanged, so callers call Changed.
    ReleaseCanvas();
    other.ReleaseCanvas();
    std::swap(FWidth, other.FWidth);
    std::swap(FHeight, other.FHeight);
    std::swap(FRowBytes, other.FRowBytes);
    std::swap(FPixelFormat, other.FPixelFormat);
    std::swap(FPixels, other.FPixels);
    std::swap(FPalette, other.FPalette);
    std::swap(FTransparentColor, other.FTransparentColor);
    std::swap(FTransparentMode, other.FTransparentMode);
    const bool transparent = Transparent();
    SetTransparent(other.Transparent());
    other.SetTransparent(transparent);
    RetargetCanvas();
    other.RetargetCanvas();
}

void TBitmap::LoadFromStream(TStream& stream)
{
    TBitmap loaded;
    ReadBmp(stream, loaded);
    SwapImage(loaded);
    Changed();
}

void TBitmap::SaveToStream(TStream& stream)
{
    WriteBmp(*this, stream);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const
{
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(*this);
    return copy;
}

QImage TBitmap::ToQImage() const
{
    if (Empty()) {
        return QImage();
    }
    if (HasPalette()) {
        const int bits = BitsPerPixel(FPixelFormat);
        QImage image(FWidth, FHeight, QImage::Format_Indexed8);
        // The table has all 2^bits entries, black at first, so that an index beyond a short
        // palette is still valid for Qt.
        QList<QRgb> table(1 << bits, qRgb(0, 0, 0));
        for (size_t i = 0; i < FPalette.size(); ++i) {
            table[static_cast<int>(i)] = qRgb(FPalette[i].peRed, FPalette[i].peGreen, FPalette[i].peBlue);
        }
        image.setColorTable(table);
        for (int y = 0; y < FHeight; ++y) {
            const quint8* from = ScanLine(y);
            uchar* to = image.scanLine(y);
            for (int x = 0; x < FWidth; ++x) {
                to[x] = static_cast<uchar>(GetIndex(from, x, bits));
            }
        }
        return image;
    }
    // The inner QImage is a read-only view of FPixels without a copy; converting it gives the
    // result memory of its own, so it may outlive the bitmap.
    if (FPixelFormat == pf24bit) {
        // Qt's own conversion of the rows in place, several times faster than pixel by pixel.
        return QImage(static_cast<const uchar*>(FPixels.get()), FWidth, FHeight, FRowBytes,
                      QImage::Format_BGR888)
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage image(FWidth, FHeight, QImage::Format_RGB32);
    for (int y = 0; y < FHeight; ++y) {
        const quint8* from = ScanLine(y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < FWidth; ++x, from += 4) {
            to[x] = qRgb(from[2], from[1], from[0]);
        }
    }
    return image;
}

void TBitmap::FromQImage(const QImage& image)
{
    TBitmap result;
    if (image.isNull()) {
        SwapImage(result);
        Changed();
        return;
    }
    const int w = image.width();
    const int h = image.height();
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
        image.format() == QImage::Format_MonoLSB) {
        const bool mono = image.format() != QImage::Format_Indexed8;
        // MonoLSB keeps its leftmost pixel in the lowest bit; rows here start at the highest, so
        // the bits are turned round first.
        const QImage indexed =
            image.format() == QImage::Format_MonoLSB ? image.convertToFormat(QImage::Format_Mono) : image;
        result.Allocate(w, h, mono ? pf1bit : pf8bit);
        TPalette palette;
        for (const QRgb rgb : indexed.colorTable()) {
            palette.push_back(TPaletteEntry{static_cast<quint8>(qRed(rgb)), static_cast<quint8>(qGreen(rgb)),
                                            static_cast<quint8>(qBlue(rgb)), 0});
            // The first fully transparent entry wins; once Transparent is set, later ones are
            // passed over.
            if (qAlpha(rgb) == 0 && !result.Transparent()) {
                result.SetTransparent(true);
                result.SetTransparentColor(RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)));
            }
        }
        // Has to follow Allocate, since SetPalette ignores a bitmap that is not yet in a palette
        // format. An image without a colour table gets the default palette.
        result.SetPalette(palette);
        // The used bytes alone, since the two row strides may differ: 9 one-bit pixels take (9 +
        // 7) / 8 = 2.
        const int bytes = mono ? (w + 7) / 8 : w;
        for (int y = 0; y < h; ++y) {
            std::memcpy(result.FPixels.get() + qint64(y) * result.FRowBytes, indexed.constScanLine(y),
                        static_cast<size_t>(bytes));
        }
    } else if (image.hasAlphaChannel()) {
        // Brings other alpha layouts, premultiplied ones among them, to plain ARGB32, whose bytes
        // lie as blue, green, red, alpha on a little-endian machine, the row layout of pf32bit.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        result.Allocate(w, h, pf32bit);
        for (int y = 0; y < h; ++y) {
            std::memcpy(result.FPixels.get() + qint64(y) * result.FRowBytes, argb.constScanLine(y),
                        static_cast<size_t>(w) * 4);
        }
    } else {
        const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
        result.Allocate(w, h, pf24bit);
        for (int y = 0; y < h; ++y) {
            std::memcpy(result.FPixels.get() + qint64(y) * result.FRowBytes, bgr.constScanLine(y),
                        static_cast<size_t>(w) * 3);
        }
    }
    SwapImage(result);
    Changed();
}

QImage TBitmap::PixelView()
{
    if (Empty() || HasPalette()) {
        return QImage();
    }
    // Painting on the view goes past the bitmap's methods, so the change is counted when the view
    // is handed out.
    Changed();
    return QImage(FPixels.get(), FWidth, FHeight, FRowBytes,
                  FPixelFormat == pf24bit ? QImage::Format_BGR888 : QImage::Format_ARGB32);
}
