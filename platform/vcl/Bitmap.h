#pragma once

// TBitmap: the class library's device-independent bitmap. Rows are held top
// down, each padded to a multiple of 4 bytes as in a Windows bitmap file:
// pf1bit and pf4bit pack their palette indexes high bits first, pf8bit holds
// one index a byte, pf24bit blue, green, red and pf32bit blue, green, red and
// a fourth byte (alpha) that drawing ignores, as the platform's own did.
//
// Palette formats always have a colour table: a new one gets the default
// palette of its depth, and setting an empty palette brings that back.
// A new bitmap is pf24bit. Pixels a resize adds are 0 (black, or index 0).

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Graphic.h"
#include "platform/vcl/Graphics.h"

#include <QImage>

#include <cstdlib>
#include <memory>
#include <vector>

enum TPixelFormat { pf1bit, pf4bit, pf8bit, pf24bit, pf32bit };
enum TTransparentMode { tmAuto, tmFixed };

// One palette entry with the platform's entry flags.
struct TPaletteEntry {
    quint8 peRed = 0;
    quint8 peGreen = 0;
    quint8 peBlue = 0;
    quint8 peFlags = 0;

    friend bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};
using TPalette = std::vector<TPaletteEntry>;

// Palette entry flag: keep the entry out of the system palette's matching.
inline constexpr quint8 PC_NOCOLLAPSE = 4;

int BitsPerPixel(TPixelFormat format);
bool IsPaletteFormat(TPixelFormat format);
// The colour table a palette bitmap of this format gets when none is set:
// black and white, the 16 standard colours, or a 6x6x6 colour cube with 40 greys.
const TPalette& DefaultPalette(TPixelFormat format);

// Frees a bitmap's pixel memory. Blocks of a megabyte and more are mapped
// from the system and handed back to it when freed: decoding and copying
// large pictures then leaves no holes in the heap that keep the process large.
struct TBitmapPixelRelease {
    static constexpr size_t MappedSize = size_t(1) << 20;
    size_t Size = 0;
    void operator()(quint8* p) const;
};

class TBitmap : public TGraphic {
public:
    // Larger pictures are refused (EInvalidGraphicOperation), whatever a file claims.
    static constexpr int MaxDimension = 65535;
    static constexpr qint64 MaxPixels = qint64(1) << 28;

    TBitmap();
    ~TBitmap() override;

    // Raises EInvalidGraphicOperation "Ein Bild von %d x %d Pixeln ist zu groß."
    // (or "Ungültige Bildgröße %d x %d" for a negative size) before anything is allocated.
    static void CheckSize(qint64 width, qint64 height);

    bool Empty() const override { return FWidth == 0 || FHeight == 0; }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int width) override { SetSize(width, FHeight); }
    void SetHeight(int height) override { SetSize(FWidth, height); }
    // Keeps the pixels of the area both sizes share.
    void SetSize(int width, int height);

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    // Converts the pixels: to a larger palette format the indexes and the
    // palette stay; to a smaller one, or from 24 and 32 bits, every pixel
    // takes the nearest colour of the default palette; to 32 bits the fourth
    // byte is 0, as the platform's conversion leaves it.
    void SetPixelFormat(TPixelFormat format);

    // Bytes of one row including its padding.
    int RowBytes() const { return FRowBytes; }
    // Row Row counted from the top; EInvalidGraphicOperation outside 0..Height - 1.
    // The writable form counts as a change of the pixels.
    quint8* ScanLine(int row)
    {
        CheckRow(row);
        Changed();
        return FPixels.get() + qint64(row) * FRowBytes;
    }
    const quint8* ScanLine(int row) const
    {
        CheckRow(row);
        return FPixels.get() + qint64(row) * FRowBytes;
    }

    // The colour table of a palette format; empty for 24 and 32 bits.
    const TPalette& Palette() const { return FPalette; }
    bool HasPalette() const { return IsPaletteFormat(FPixelFormat); }
    // Entries beyond 2^bits are dropped; an empty palette gives the default
    // one. Ignored by 24- and 32-bit bitmaps.
    void SetPalette(const TPalette& palette);

    // The colour of one pixel (palette indexes looked up; indexes beyond the
    // colour table give black). Coordinates outside give clNone.
    TColor PixelColor(int x, int y) const;
    // Writes one pixel; palette formats take the nearest palette entry.
    void SetPixelColor(int x, int y, TColor color);

    // tmAuto: the transparent colour is the colour of the bottom-left pixel;
    // setting a colour switches to tmFixed.
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode mode) { FTransparentMode = mode; }
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);

    // A canvas drawing on the bitmap's pixels, made on first use; it follows
    // the bitmap through changes of size and format (pen, brush and font
    // stay, mapping and clip start afresh). Drawing on a palette bitmap
    // first makes it a 24-bit bitmap. Each call counts as a change.
    TCanvas& Canvas();
    // Stretched into Rect of the canvas; a transparent bitmap leaves the
    // canvas as it was where its pixels have the transparent colour.
    void Draw(TCanvas& canvas, const TRect& rect) const override;

    // Pixels, format, palette and transparency of a bitmap; every other
    // picture converts itself through its AssignTo.
    void Assign(const TGraphic& source) override;
    // Exchanges pixels, format, palette and transparency with Other, without
    // copying the pixels; both count as changed.
    void Swap(TBitmap& other) noexcept;
    // Windows bitmap files (our own reader and writer, see BmpFormat.h).
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

    std::unique_ptr<TGraphic> Clone() const override;
    QString ClassName() const override { return QStringLiteral("TBitmap"); }

    // A copy for drawing with Qt: 24- and 32-bit bitmaps become opaque RGB32
    // (the fourth byte ignored), palette bitmaps Indexed8 with their palette.
    QImage ToQImage() const;
    // Takes a Qt image over: images with an alpha channel become pf32bit
    // with the alpha in the fourth byte, indexed images pf8bit (a fully
    // transparent palette entry becomes the transparent colour), one-bit
    // images pf1bit, everything else pf24bit.
    void FromQImage(const QImage& image);
    // A QImage on the bitmap's own pixels (BGR888 for pf24bit, ARGB32 for
    // pf32bit, empty for palette formats), valid while size and format stay;
    // what is painted on it changes the bitmap.
    QImage PixelView();

    // Rises with every change of the pixels, the size, the format or the palette.
    quint64 ChangeStamp() const { return FChangeStamp; }

protected:
    void Changed() { ++FChangeStamp; }
    // Exchanges everything a load produces (size, format, pixels, palette,
    // transparency) with Other, so a load can be built aside and put in at once.
    void SwapImage(TBitmap& other) noexcept;

private:
    using TPixels = std::unique_ptr<quint8[], TBitmapPixelRelease>;
    // Zeroed pixel memory of Size bytes; EOutOfMemory when there is none.
    static TPixels AllocatePixels(size_t size);

    void CheckRow(int row) const;
    void Allocate(int width, int height, TPixelFormat format);
    // The canvas's painter must end before the pixel memory goes, and the
    // canvas draws on the new memory afterwards.
    void ReleaseCanvas();
    void RetargetCanvas();

    int FWidth = 0;
    int FHeight = 0;
    int FRowBytes = 0;
    TPixelFormat FPixelFormat = pf24bit;
    TPixels FPixels;
    TPalette FPalette;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = tmAuto;
    quint64 FChangeStamp = 0;
    QImage FCanvasImage;  // the canvas's view of the pixels
    std::unique_ptr<TCanvas> FCanvas;
};
