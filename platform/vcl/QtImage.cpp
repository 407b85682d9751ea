/*
 * Reads and writes pictures through QImageReader and QImageWriter, with FFormat naming the file
 * format and FBitmap holding the pixels. Loading decodes the stream's remaining bytes, lets
 * LoadKeyed try to express transparency as a key colour, and otherwise converts the image as it
 * is. Both directions go through a byte array in memory, so Qt never works on the TStream itself.
 */
#include "platform/vcl/QtImage.h"

#include "platform/rtl/Format.h"
#include "platform/stream/Stream.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <vector>

namespace {

// Pictures whose pixels are either fully transparent or opaque (GIF
// pictures always) become a bitmap with a transparent colour, the class
// library's way: a colour no opaque pixel has takes the transparent ones.
bool LoadKeyed(const QImage& image, TBitmap& bitmap)
{
    if (!image.hasAlphaChannel()) {
        return false;
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // One bit for each possible 24-bit colour, 2 MB in all, marking those that opaque pixels use.
    std::vector<bool> used(1 << 24);
    bool anyTransparent = false;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            // A single half-transparent pixel rules out a key colour. The bitmap is still
            // untouched here, so the caller can convert the image the ordinary way.
            if (alpha != 0 && alpha != 255) {
                return false;
            }
            anyTransparent |= alpha == 0;
            if (alpha == 255) {
                used[line[x] & 0xFFFFFF] = true;
            }
        }
    }
    if (!anyTransparent) {
        return false;
    }
    // The search starts at 0xFF00FF and counts upwards, wrapping from 0xFFFFFF to 0. If only
    // 0xFF00FF is taken, the key becomes 0xFF0100.
    quint32 key = 0xFF00FF;
    for (int tries = 0; used[key]; ++tries) {
        // After a full round of 2^24 steps every colour is in use and no key exists.
        if (tries == 1 << 24) {
            return false;
        }
        key = (key + 1) & 0xFFFFFF;
    }
    QImage rgb(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(rgb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            to[x] = qAlpha(from[x]) == 0 ? (0xFF000000 | key) : (0xFF000000 | from[x]);
        }
    }
    bitmap.FromQImage(rgb);
    bitmap.SetTransparent(true);
    // The key is in Qt's order, red in the high byte, while a TColor has red in the low byte, so
    // it is taken apart and rebuilt.
    bitmap.SetTransparentColor(RGB(qRed(key), qGreen(key), qBlue(key)));
    return true;
}

}  // namespace

TQtImage::TQtImage(const QByteArray& format) : FFormat(format) {}

void TQtImage::LoadFromStream(TStream& stream)
{
    QByteArray data = ReadRest(stream);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, FFormat);
    // The size comes from the file's header, so CheckSize sees it before read() decodes any
    // pixels. A reader that cannot tell the size in advance skips the check.
    const QSize size = reader.size();
    if (size.isValid()) {
        TBitmap::CheckSize(size.width(), size.height());
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        throw EInvalidGraphic(
            Format(QStringLiteral("Die Bilddatei kann nicht gelesen werden (%s)."), {reader.errorString()}));
    }
    TBitmap loaded;
    if (!LoadKeyed(image, loaded)) {
        loaded.FromQImage(image);
    }
    FBitmap.Assign(loaded);
}

void TQtImage::SaveToStream(TStream& stream)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, FFormat);
    // Encoded in memory first, so a failure here leaves the target stream unwritten.
    if (!writer.write(FBitmap.ToQImage())) {
        throw EInvalidGraphic(Format(QStringLiteral("Die Bilddatei kann nicht geschrieben werden (%s)."),
                                     {writer.errorString()}));
    }
    stream.WriteBuffer(data.constData(), data.size());
}

void TQtImage::Assign(const TGraphic& source)
{
    if (const auto* image = dynamic_cast<const TQtImage*>(&source)) {
        // Only the pixels are taken over, FFormat stays: a "tiff" picture assigned from a "gif"
        // one still saves as TIFF.
        FBitmap.Assign(image->FBitmap);
    } else {
        FBitmap.Assign(source);
    }
}

std::unique_ptr<TGraphic> TQtImage::Clone() const
{
    // The format has to be passed here because Assign does not copy it.
    auto copy = std::make_unique<TQtImage>(FFormat);
    copy->Assign(*this);
    return copy;
}

QString TQtImage::ClassName() const
{
    return QStringLiteral("T") + QString::fromLatin1(FFormat).toUpper() + QStringLiteral("Image");
}
