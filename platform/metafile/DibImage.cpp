/*
 * Decodes an uncompressed bitmap, given as header bytes and row bytes, into a 32-bit image. The
 * header is read into one common form first, then size and depth are checked, and only after that
 * are the palette and the pixels read. The helpers below rely on these checks and do not repeat
 * them.
 */
#include "platform/metafile/DibImage.h"

#include <QtEndian>

#include <cstdint>
#include <vector>

namespace {

constexpr quint32 CoreHeaderSize = 12;
constexpr quint32 InfoHeaderSize = 40;
constexpr quint32 BiRgb = 0;
// 67,108,864 pixels, which is 256 MiB in the resulting image.
constexpr qint64 MaxPixels = 64LL * 1024 * 1024;

// Sizes are held in 64 bits so that negating the smallest 32-bit height and multiplying width by
// height cannot overflow.
struct TDibHeader {
    qint64 Width = 0;
    qint64 Height = 0;  // negative: rows top down
    int BitCount = 0;
    quint32 Compression = BiRgb;
    quint32 HeaderSize = 0;
    int PaletteEntrySize = 4;
    qint64 UsedColors = 0;
};

// Makes no range check; the caller has to know that the bytes are there.
template <typename T>
T At(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.data() + offset);
}

bool ReadHeader(QByteArrayView info, TDibHeader& header)
{
    if (info.size() < 4) {
        return false;
    }
    header.HeaderSize = At<quint32>(info, 0);
    // The core header has unsigned 16-bit sizes and three-byte palette entries, and it has no
    // compression field, so the defaults stand.
    if (header.HeaderSize == CoreHeaderSize && info.size() >= CoreHeaderSize) {
        header.Width = At<quint16>(info, 4);
        header.Height = At<quint16>(info, 6);
        header.BitCount = At<quint16>(info, 10);
        header.PaletteEntrySize = 3;
        return true;
    }
    if (header.HeaderSize < InfoHeaderSize || header.HeaderSize > static_cast<quint32>(info.size())) {
        return false;
    }
    header.Width = At<qint32>(info, 4);
    header.Height = At<qint32>(info, 8);
    header.BitCount = At<quint16>(info, 14);
    header.Compression = At<quint32>(info, 16);
    header.UsedColors = At<quint32>(info, 32);
    return true;
}

// The table has 2^BitCount entries whatever the file supplies, so no pixel value can index past
// it. With 8 bits and 20 used colours, 20 entries are read and the other 236 stay black.
std::vector<QRgb> ReadPalette(QByteArrayView info, const TDibHeader& header)
{
    if (header.BitCount > 8) {
        return {};
    }
    const qint64 wanted = header.UsedColors > 0 ? header.UsedColors : (qint64{1} << header.BitCount);
    const qint64 room = (info.size() - header.HeaderSize) / header.PaletteEntrySize;
    std::vector<QRgb> palette(static_cast<std::size_t>(qint64{1} << header.BitCount), qRgb(0, 0, 0));
    for (qint64 i = 0; i < qMin(qMin(wanted, room), static_cast<qint64>(palette.size())); ++i) {
        const qsizetype at = header.HeaderSize + i * header.PaletteEntrySize;
        // Entries are stored blue, green, red.
        palette[static_cast<std::size_t>(i)] = qRgb(
            static_cast<uchar>(info[at + 2]), static_cast<uchar>(info[at + 1]), static_cast<uchar>(info[at]));
    }
    return palette;
}

QRgb PixelOf(const uchar* row, qint64 x, int bitCount, const std::vector<QRgb>& palette)
{
    switch (bitCount) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts by 5.
            return palette[(row[x / 8] >> (7 - x % 8)) & 1];
        case 4:
            return palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
        case 8:
            return palette[row[x]];
        case 16: {
            const quint16 v = qFromLittleEndian<quint16>(row + 2 * x);
            // Five bits a channel, scaled so that 31 becomes 255 and 16 becomes 131.
            return qRgb(((v >> 10) & 0x1F) * 255 / 31, ((v >> 5) & 0x1F) * 255 / 31, (v & 0x1F) * 255 / 31);
        }
        case 24:
            return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        default:
            return qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }
}

}  // namespace

QImage DibToImage(QByteArrayView info, QByteArrayView bits)
{
    TDibHeader header;
    if (!ReadHeader(info, header) || header.Compression != BiRgb) {
        return {};
    }
    const qint64 width = header.Width;
    const qint64 height = header.Height < 0 ? -header.Height : header.Height;
    const int bitCount = header.BitCount;
    // The pixel limit also keeps each side small enough for the int casts below.
    if (width <= 0 || height <= 0 || width * height > MaxPixels ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
         bitCount != 32)) {
        return {};
    }
    // Rounds up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, so 8 units or 32 bytes.
    const qint64 stride = ((width * bitCount + 31) / 32) * 4;
    if (stride * height > bits.size()) {
        return {};
    }
    const std::vector<QRgb> palette = ReadPalette(info, header);
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (qint64 y = 0; y < height; ++y) {
        // In a bottom-up bitmap of height 3, output row 0 comes from stored row 2.
        const qint64 stored = header.Height < 0 ? y : height - 1 - y;
        const auto* row = reinterpret_cast<const uchar*>(bits.data() + stored * stride);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (qint64 x = 0; x < width; ++x) {
            out[x] = PixelOf(row, x, bitCount, palette);
        }
    }
    return image;
}
