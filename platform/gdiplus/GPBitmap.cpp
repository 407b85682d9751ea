/*
 * Implements bitmap loading, copying and pixel access on a QImage, with each image converted to
 * the Qt format that belongs to its GDI+ pixel format. LockBits and UnlockBits work as a pair
 * through FLock, which also bars a second lock and SetPixel until the rows are given back. Code
 * that writes pixels calls Surface().End() before it asks for Pixels(). Constructors report
 * failure through the status, so callers have to check it after making a bitmap.
 */
#include "platform/gdiplus/GPBitmap.h"

#include "platform/vcl/Bitmap.h"

#include <QColor>
#include <QFileInfo>
#include <QImageReader>

#include <cstring>

namespace {

PixelFormat NearestFormat(const QImage& image)
{
    if (image.hasAlphaChannel()) {
        return image.format() == QImage::Format_ARGB32_Premultiplied ? PixelFormat32bppPARGB
                                                                     : PixelFormat32bppARGB;
    }
    // Images without alpha that are not 24 bits deep, 8-bit grey ones for instance, are widened to
    // 32 bits.
    return image.depth() == 24 ? PixelFormat24bppRGB : PixelFormat32bppRGB;
}

float DotsPerInch(int dotsPerMeter)
{
    // 3780 dots per metre give 3780 * 0.0254 = 96.01 dpi; an image that states no resolution
    // counts as 96.
    return dotsPerMeter > 0 ? static_cast<float>(dotsPerMeter * 0.0254) : 96.0f;
}

}  // namespace

std::unique_ptr<TGPBitmap> TGPBitmap::CreateFromBitmap(const TBitmap& bitmap)
{
    if (bitmap.Empty()) {
        // The caller gets an object, not nullptr: the constructor marks a null image with
        // InvalidParameter.
        auto empty = std::make_unique<TGPBitmap>(QImage());
        return empty;
    }
    const QImage pixels = bitmap.ToQImage();
    return std::make_unique<TGPBitmap>(bitmap.PixelFormat() == pf24bit
                                           ? pixels.convertToFormat(QImage::Format_BGR888)
                                           : pixels.convertToFormat(QImage::Format_RGB32));
}

TGPBitmap::TGPBitmap(const QString& fileName, bool)
{
    // Checked apart from reading, so that a missing file and an unreadable picture give different
    // statuses; a directory counts as not found.
    if (!QFileInfo(fileName).isFile()) {
        SetStatus(FileNotFound);
        return;
    }
    QImageReader reader(fileName);
    // Pixels stay as stored, without the rotation a photo's orientation tag asks for.
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        SetStatus(UnknownImageFormat);
        return;
    }
    const PixelFormat format = NearestFormat(image);
    SetImage(image.convertToFormat(QtFormat(format)), format);
    FDpiX = DotsPerInch(image.dotsPerMeterX());
    FDpiY = DotsPerInch(image.dotsPerMeterY());
}

TGPBitmap::TGPBitmap(int width, int height, PixelFormat format)
{
    const QImage::Format qtFormat = QtFormat(format);
    if (width <= 0 || height <= 0 || qtFormat == QImage::Format_Invalid) {
        SetStatus(InvalidParameter);
        return;
    }
    QImage image(width, height, qtFormat);
    if (image.isNull()) {
        SetStatus(OutOfMemory);
        return;
    }
    // A new QImage has undefined contents, so every pixel must be set here.
    image.fill(format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB ? Qt::transparent
                                                                                 : Qt::black);
    SetImage(std::move(image), format);
}

TGPBitmap::TGPBitmap(const QImage& image)
{
    if (image.isNull()) {
        SetStatus(InvalidParameter);
        return;
    }
    const PixelFormat format = NearestFormat(image);
    SetImage(image.convertToFormat(QtFormat(format)), format);
    FDpiX = DotsPerInch(image.dotsPerMeterX());
    FDpiY = DotsPerInch(image.dotsPerMeterY());
}

std::unique_ptr<TGPBitmap> TGPBitmap::Clone(const TGPRect& rect, PixelFormat format) const
{
    const QRect r(rect.X, rect.Y, rect.Width, rect.Height);
    const QImage::Format qtFormat = QtFormat(format);
    // The rectangle must lie wholly inside the bitmap; it is not cut to fit. The status is set on
    // the source, as a failed call has no clone to carry it.
    if (!QtImage().rect().contains(r) || r.isEmpty() || qtFormat == QImage::Format_Invalid) {
        SetStatus(InvalidParameter);
        return nullptr;
    }
    auto clone = std::make_unique<TGPBitmap>(rect.Width, rect.Height, format);
    clone->SetImage(QtImage().copy(r).convertToFormat(qtFormat), format);
    clone->FDpiX = FDpiX;
    clone->FDpiY = FDpiY;
    SetStatus(Ok);
    return clone;
}

Status TGPBitmap::LockBits(const TGPRect* rect, unsigned flags, PixelFormat format, TGPBitmapData* data)
{
    const QRect r = rect != nullptr ? QRect(rect->X, rect->Y, rect->Width, rect->Height) : QtImage().rect();
    const QImage::Format qtFormat = QtFormat(format);
    if (data == nullptr || r.isEmpty() || !QtImage().rect().contains(r) ||
        qtFormat == QImage::Format_Invalid || (flags & ImageLockModeUserInputBuf) != 0) {
        return SetStatus((flags & ImageLockModeUserInputBuf) != 0 ? NotImplemented : InvalidParameter);
    }
    if (FLock) {
        return SetStatus(WrongState);
    }
    Surface().End();
    TLock lock{r, flags, std::nullopt};
    QImage& pixels = Pixels();
    if (qtFormat == pixels.format()) {
        // With equal formats the caller works in the image itself. In a 32-bit image a rectangle
        // at (10, 2) starts two full rows plus 10 * 4 = 40 bytes in, and the stride is that of the
        // whole image.
        data->Scan0 = pixels.bits() + r.y() * pixels.bytesPerLine() + r.x() * (pixels.depth() / 8);
        data->Stride = static_cast<int>(pixels.bytesPerLine());
    } else {
        // Otherwise the caller gets a converted copy of just the rectangle. Moving the lock into
        // FLock below hands over the copy's memory, so Scan0 stays valid until UnlockBits.
        lock.Buffer = pixels.copy(r).convertToFormat(qtFormat);
        data->Scan0 = lock.Buffer->bits();
        data->Stride = static_cast<int>(lock.Buffer->bytesPerLine());
    }
    data->Width = static_cast<unsigned>(r.width());
    data->Height = static_cast<unsigned>(r.height());
    data->PixelFormat = format;
    data->Reserved = 0;
    FLock = std::move(lock);
    return SetStatus(Ok);
}

Status TGPBitmap::UnlockBits(TGPBitmapData* data)
{
    if (!FLock || data == nullptr) {
        return SetStatus(WrongState);
    }
    // Only a converted copy needs writing back, and without the write flag changes made to it are
    // dropped.
    if (FLock->Buffer && (FLock->Flags & ImageLockModeWrite) != 0) {
        QImage& pixels = Pixels();
        const QImage back = FLock->Buffer->convertToFormat(pixels.format());
        // Rows are copied one by one without their padding: three 24-bit pixels are 9 bytes in a
        // 12-byte row, and copying all 12 could overwrite pixels beside the rectangle.
        const int bytes = FLock->Rect.width() * (pixels.depth() / 8);
        for (int y = 0; y < back.height(); ++y) {
            std::memcpy(pixels.scanLine(FLock->Rect.y() + y) + FLock->Rect.x() * (pixels.depth() / 8),
                        back.constScanLine(y), bytes);
        }
    }
    FLock.reset();
    *data = TGPBitmapData{};
    return SetStatus(Ok);
}

Status TGPBitmap::GetPixel(int x, int y, ARGB* color) const
{
    if (color == nullptr || !QtImage().valid(x, y)) {
        return SetStatus(InvalidParameter);
    }
    *color = QtImage().pixel(x, y);
    return SetStatus(Ok);
}

Status TGPBitmap::SetPixel(int x, int y, ARGB color)
{
    if (!QtImage().valid(x, y) || FLock) {
        // An open lock is reported ahead of a point outside the bitmap.
        return SetStatus(FLock ? WrongState : InvalidParameter);
    }
    Surface().End();
    Pixels().setPixelColor(x, y, QColor::fromRgba(color));
    return SetStatus(Ok);
}

Status TGPBitmap::SetResolution(float dpiX, float dpiY)
{
    if (dpiX <= 0 || dpiY <= 0) {
        return SetStatus(InvalidParameter);
    }
    FDpiX = dpiX;
    FDpiY = dpiY;
    return SetStatus(Ok);
}
