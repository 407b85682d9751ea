/*
 * Reads the presentation streams of an object into a metafile or an image, writes new ones as
 * bitmaps and draws what was read. FromStream takes the header fields in their fixed order and
 * then loads the data by format; DibStream writes that same order, so its output can be read back
 * by FromStream. Draw uses whichever picture was loaded. Reading errors leave here as EOleError,
 * including those the picture loaders raise as Exception.
 */
#include "platform/ole/OlePresentation.h"

#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/metafile/DibImage.h"
#include "platform/ole/OleErrors.h"
#include "platform/rtl/Exceptions.h"

#include <QPainter>
#include <QtEndian>

namespace {

constexpr quint32 StandardFormatMarker = 0xFFFFFFFF;
constexpr quint32 StandardFormatMarker2 = 0xFFFFFFFE;
constexpr int InfoHeaderSize = 40;
constexpr int CoreHeaderSize = 12;

[[noreturn]] void Fail(const QString& reason)
{
    throw EOleError(QStringLiteral("Ungültige Objekt-Darstellung: ") + reason);
}

// Reads forward only and throws when the bytes run out. It refers to the caller's array, which
// must stay alive meanwhile.
class TCursor {
public:
    explicit TCursor(const QByteArray& bytes) : FBytes(bytes) {}
    quint32 DWord()
    {
        if (FPos + 4 > FBytes.size()) {
            Fail(QStringLiteral("zu kurz"));
        }
        const quint32 value = qFromLittleEndian<quint32>(FBytes.constData() + FPos);
        FPos += 4;
        return value;
    }
    QByteArray Take(quint32 count)
    {
        if (count > quint64(FBytes.size() - FPos)) {
            Fail(QStringLiteral("zu kurz"));
        }
        const QByteArray part = FBytes.mid(FPos, qsizetype(count));
        FPos += qsizetype(count);
        return part;
    }

private:
    const QByteArray& FBytes;
    qsizetype FPos = 0;
};

// The length of a bitmap info: its header, the colour masks and the colour table.
qsizetype DibInfoSize(const QByteArray& dib)
{
    if (dib.size() < 4) {
        return -1;
    }
    const quint32 headerSize = qFromLittleEndian<quint32>(dib.constData());
    if (headerSize == CoreHeaderSize && dib.size() >= CoreHeaderSize) {
        const quint16 bits = qFromLittleEndian<quint16>(dib.constData() + 10);
        return CoreHeaderSize + (bits <= 8 ? 3 << bits : 0);
    }
    // The header must be at least 40 bytes and lie wholly in the data; this makes the fixed
    // offsets read below valid.
    if (headerSize < InfoHeaderSize || headerSize > quint32(dib.size())) {
        return -1;
    }
    const quint16 bits = qFromLittleEndian<quint16>(dib.constData() + 14);
    const quint32 compression = qFromLittleEndian<quint32>(dib.constData() + 16);
    const quint32 used = qFromLittleEndian<quint32>(dib.constData() + 32);
    // A colour count of 0 means the full table for up to 8 bits a pixel and no table above that: 8
    // bits give 256 entries, so 40 + 4 * 256 = 1064 bytes.
    const qint64 colours = used != 0 ? used : (bits <= 8 ? 1 << bits : 0);
    // Compression 3 puts three four-byte masks behind a 40-byte header, 52 bytes together; longer
    // headers hold the masks themselves.
    const qint64 masks = compression == 3 && headerSize == InfoHeaderSize ? 12 : 0;
    // Computed in 64 bits, so that a huge colour count is refused by the comparison and doesn't
    // wrap.
    const qint64 size = qint64{headerSize} + masks + 4 * colours;
    return size <= dib.size() ? qsizetype(size) : -1;
}

QByteArray DibOf(const QImage& picture)
{
    // The bitmap carries no transparency, so the picture is painted on white first.
    QImage image(picture.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.drawImage(0, 0, picture);
    }
    const int w = image.width();
    const int h = image.height();
    // Rows of four-byte pixels need no padding: 200 x 120 pixels give 40 + 96000 bytes.
    QByteArray dib(InfoHeaderSize + qsizetype(w) * h * 4, '\0');
    char* p = dib.data();
    qToLittleEndian<quint32>(InfoHeaderSize, p);
    qToLittleEndian<qint32>(w, p + 4);
    qToLittleEndian<qint32>(h, p + 8);
    qToLittleEndian<quint16>(1, p + 12);
    qToLittleEndian<quint16>(32, p + 14);
    qToLittleEndian<quint32>(quint32(w) * h * 4, p + 20);
    for (int y = 0; y < h; ++y) {
        // A positive height means that the bottom row is stored first, so row 0 of the output is
        // the last row of the image.
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(h - 1 - y));
        char* out = p + InfoHeaderSize + qsizetype(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            qToLittleEndian<quint32>(row[x], out + 4 * x);
        }
    }
    return dib;
}

void PutDWord(QByteArray& bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian<quint32>(value, buffer);
    bytes.append(buffer, 4);
}

}  // namespace

TOlePresentation TOlePresentation::FromStream(const QByteArray& stream)
{
    TCursor in(stream);
    TOlePresentation p;
    const quint32 marker = in.DWord();
    if (marker == StandardFormatMarker || marker == StandardFormatMarker2) {
        p.FFormat = in.DWord();
    } else if (marker != 0) {
        // Here the marker is the length of the name. FFormat keeps its initial value.
        in.Take(marker);  // a registered format by name: not drawn here
    }
    const quint32 deviceSize = in.DWord();
    // The size counts its own four bytes, so 4 means no device data; a smaller value would wrap in
    // the subtraction below.
    if (deviceSize < 4) {
        Fail(QStringLiteral("Zielgerät"));
    }
    in.Take(deviceSize - 4);
    p.FAspect = qint32(in.DWord());
    in.DWord();  // lindex
    in.DWord();  // advise flags
    in.DWord();  // reserved
    const qint32 width = qint32(in.DWord());
    const qint32 height = qint32(in.DWord());
    // Negative extents become 0.
    p.FExtent = QSize(qMax(0, width), qMax(0, height));
    const QByteArray data = in.Take(in.DWord());
    try {
        switch (p.FFormat) {
            case CfMetafilePict:
            case CfEnhMetafile:
                p.FMetafile.LoadFromBytes(data);
                break;
            case CfDib: {
                const qsizetype info = DibInfoSize(data);
                p.FImage =
                    info > 0 ? DibToImage(QByteArrayView(data).first(info), QByteArrayView(data).sliced(info))
                             : QImage();
                if (p.FImage.isNull()) {
                    Fail(QStringLiteral("Bitmap"));
                }
                break;
            }
            default:
                // Data of other formats is skipped, but aspect and extent remain.
                break;
        }
    } catch (const EOleError&) {
        // Passed on as it is; the next handler would put the prefix of Fail in front a second
        // time.
        throw;
    } catch (const Exception& e) {
        Fail(e.Message());
    }
    return p;
}

// Ten four-byte fields come before the bitmap, so the stream is 40 bytes longer than it. The
// extent is independent of the pixel size.
QByteArray TOlePresentation::DibStream(const QImage& image, const QSize& extent)
{
    const QByteArray dib = DibOf(image);
    QByteArray stream;
    PutDWord(stream, StandardFormatMarker);
    PutDWord(stream, CfDib);
    PutDWord(stream, 4);  // no target device
    PutDWord(stream, 1);  // the content aspect
    PutDWord(stream, 0xFFFFFFFF);
    PutDWord(stream, 0);
    PutDWord(stream, 0);
    PutDWord(stream, quint32(extent.width()));
    PutDWord(stream, quint32(extent.height()));
    PutDWord(stream, quint32(dib.size()));
    stream.append(dib);
    return stream;
}

void TOlePresentation::Draw(TGPGraphics& graphics, const TGPRectF& dest) const
{
    // A metafile goes before an image; with neither, nothing is drawn.
    if (!FMetafile.Empty()) {
        FMetafile.Play(graphics, dest);
    } else if (!FImage.isNull()) {
        const TGPBitmap bitmap(FImage);
        graphics.DrawImage(bitmap, dest);
    }
}
