#pragma once

// A GDI+ bitmap: pixels in memory, loaded from a picture file or made
// empty, with direct access to its rows (LockBits) and single pixels.

#include "platform/gdiplus/GPImage.h"

#include <QRect>
#include <QString>

#include <memory>
#include <optional>

// The rows handed out by LockBits: Scan0 is row 0; Stride bytes lead from
// one row to the next (negative for rows stored bottom-up).
struct TGPBitmapData {
    unsigned Width = 0;
    unsigned Height = 0;
    int Stride = 0;
    ::PixelFormat PixelFormat = 0;
    void* Scan0 = nullptr;
    quintptr Reserved = 0;
};

class TBitmap;

class TGPBitmap : public TGPImage {
public:
    // The pixels of a class-library bitmap (24 bits stay 24 bits; 32 bits
    // become 32 bits without alpha, as the platform takes a bitmap handle).
    static std::unique_ptr<TGPBitmap> CreateFromBitmap(const TBitmap& bitmap);

    // Loads a picture file (BMP, JPEG, PNG, GIF, TIFF and what else Qt
    // reads); the status tells FileNotFound or UnknownImageFormat.
    explicit TGPBitmap(const QString& fileName, bool useEmbeddedColorManagement = false);
    // An empty bitmap: transparent black, or black without alpha.
    TGPBitmap(int width, int height, PixelFormat format = PixelFormat32bppARGB);
    // A copy of a Qt image in the nearest GDI+ pixel format.
    explicit TGPBitmap(const QImage& image);

    std::unique_ptr<TGPBitmap> Clone(const TGPRect& rect, PixelFormat format) const;
    std::unique_ptr<TGPBitmap> Clone(int x, int y, int width, int height, PixelFormat format) const
    {
        return Clone(TGPRect{x, y, width, height}, format);
    }

    // Rect nullptr: the whole bitmap. One lock at a time; the rows of a
    // lock with the write flag are taken back by UnlockBits.
    Status LockBits(const TGPRect* rect, unsigned flags, PixelFormat format, TGPBitmapData* data);
    Status UnlockBits(TGPBitmapData* data);

    Status GetPixel(int x, int y, ARGB* color) const;
    Status SetPixel(int x, int y, ARGB color);
    Status SetResolution(float dpiX, float dpiY);

private:
    struct TLock {
        QRect Rect;
        unsigned Flags = 0;
        // The converted rows when another format was asked for.
        std::optional<QImage> Buffer;
    };

    std::optional<TLock> FLock;
};
