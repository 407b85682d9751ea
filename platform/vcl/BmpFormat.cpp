/*
 * Converts between BMP streams and TBitmap. ReadBmp checks the file header, lets ReadHeader turn
 * the info header into a TBmpHeader, loads a colour table for up to 8 bits per pixel, finds the
 * pixels and hands them to ReadRunLength or ReadUncompressed. The stream position is shared state:
 * header, masks and table are consumed in file order, so these calls cannot be swapped. Damage
 * found on the way ends in Invalid, which throws, and the bitmap may by then already carry the new
 * format or palette. WriteBmp builds the headers and palette in memory, then streams the rows.
 */
#include "platform/vcl/BmpFormat.h"

#include "platform/stream/Stream.h"
#include "platform/vcl/Bitmap.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

enum : quint32 { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int CoreHeaderSize = 12;

[[noreturn]] void Invalid()
{
    throw EInvalidGraphic(QStringLiteral("Bitmap ist ungültig"));
}

quint16 U16(const quint8* p)
{
    return static_cast<quint16>(p[0] | (p[1] << 8));
}

// Assembles the value byte by byte, so the host's byte order and the alignment of p do not matter.
// The casts come before the shifts because p[3] << 24 as an int could reach the sign bit.
quint32 U32(const quint8* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// A short read counts as a damaged file. A count of 0 succeeds without touching the stream, which
// an empty buffer relies on.
void ReadExact(TStream& stream, void* buffer, qint64 count)
{
    if (count > 0 && stream.Read(buffer, count) != count) {
        Invalid();
    }
}

// One channel of a bit-field pixel, scaled to 8 bits.
class TChannelMask {
public:
    explicit TChannelMask(quint32 mask)
    {
        if (mask == 0) {
            return;
        }
        // The mask must be non-zero here, or this loop would not end. 0x03E0 gives FShift 5 and
        // FBits 5. Counting stops at the first gap, so set bits above a gap are ignored.
        while (!(mask & 1)) {
            mask >>= 1;
            ++FShift;
        }
        while (mask & 1) {
            mask >>= 1;
            ++FBits;
        }
        // Channels wider than 8 bits keep their top 8. The 10-bit mask 0x3FF00000 starts with
        // shift 20 and ends with shift 22, FBits 8 and FMax 255.
        if (FBits > 8) {
            FShift += FBits - 8;
            FBits = 8;
        }
        FMax = (1u << FBits) - 1;
    }

    bool Present() const { return FBits > 0; }
    quint8 Value(quint32 pixel) const
    {
        // Scales so that the channel's maximum becomes 255: for 5 bits, 31 gives 255 and 16 gives
        // 16 * 255 / 31 = 131. A missing channel has FMax 0, so the test also prevents a division
        // by zero.
        return FBits == 0 ? 0 : static_cast<quint8>(((pixel >> FShift) & FMax) * 255 / FMax);
    }

private:
    int FShift = 0;
    int FBits = 0;
    quint32 FMax = 0;
};

struct TBmpHeader {
    int Width = 0;
    int Height = 0;
    bool BottomUp = true;
    int BitCount = 0;
    quint32 Compression = BI_RGB;
    quint32 SizeImage = 0;
    quint32 ColorsUsed = 0;
    bool Core = false;
    std::array<quint32, 4> Masks{};  // red, green, blue, alpha
};

TPixelFormat FormatOf(int bitCount)
{
    switch (bitCount) {
        case 1:
            return pf1bit;
        case 4:
            return pf4bit;
        case 8:
            return pf8bit;
        case 32:
            return pf32bit;
        default:
            return pf24bit;
    }
}

TBmpHeader ReadHeader(TStream& stream)
{
    // Zero-filled, so fields beyond the end of a short header read as 0, which means BI_RGB, no
    // stated image size and a full colour table.
    quint8 info[124] = {};
    ReadExact(stream, info, 4);
    const quint32 headerSize = U32(info);
    // 16 bytes is the shortest non-core header that still holds the bit count. The upper limit
    // keeps the next read inside info.
    if (headerSize != CoreHeaderSize && (headerSize < 16 || headerSize > sizeof info)) {
        Invalid();
    }
    ReadExact(stream, info + 4, headerSize - 4);
    TBmpHeader h;
    qint64 height;
    if (headerSize == CoreHeaderSize) {
        h.Core = true;
        h.Width = U16(info + 4);
        height = U16(info + 6);
        h.BitCount = U16(info + 10);
    } else {
        h.Width = static_cast<qint32>(U32(info + 4));
        height = static_cast<qint32>(U32(info + 8));
        h.BitCount = U16(info + 14);
        h.Compression = U32(info + 16);
        h.SizeImage = U32(info + 20);
        h.ColorsUsed = U32(info + 32);
        // A mask is taken when the header is long enough to contain it: 52 bytes give red, green
        // and blue, 56 add alpha.
        for (int i = 0; i < 4; ++i) {
            if (headerSize >= quint32(InfoHeaderSize + 4 * (i + 1))) {
                h.Masks[i] = U32(info + InfoHeaderSize + 4 * i);
            }
        }
        // With a 40-byte header the three masks follow it in the stream. They must be consumed
        // here so that the position ends up behind them; alpha stays 0.
        if (h.Compression == BI_BITFIELDS && headerSize == InfoHeaderSize) {
            quint8 masks[12];
            ReadExact(stream, masks, sizeof masks);
            for (int i = 0; i < 3; ++i) {
                h.Masks[i] = U32(masks + 4 * i);
            }
        }
    }
    h.BottomUp = height >= 0;
    // The height is held in 64 bits, so negating the lowest 32-bit value cannot overflow. Its
    // range is checked before it is narrowed to int.
    height = std::abs(height);
    if (h.Width < 0 || height > TBitmap::MaxDimension) {
        Invalid();
    }
    h.Height = static_cast<int>(height);
    const bool valid =
        (h.Compression == BI_RGB && (h.BitCount == 1 || h.BitCount == 4 || h.BitCount == 8 ||
                                     h.BitCount == 16 || h.BitCount == 24 || h.BitCount == 32)) ||
        (h.Compression == BI_RLE8 && h.BitCount == 8 && h.BottomUp) ||
        (h.Compression == BI_RLE4 && h.BitCount == 4 && h.BottomUp) ||
        (h.Compression == BI_BITFIELDS && (h.BitCount == 16 || h.BitCount == 32));
    if (!valid) {
        Invalid();
    }
    // Plain 16-bit pixels are 5-5-5. Giving them masks lets ReadBitFieldRow handle them like
    // bit-field data.
    if (h.Compression == BI_RGB && h.BitCount == 16) {
        h.Masks = {0x7C00, 0x03E0, 0x001F, 0};
    }
    return h;
}

// Needs a bit count of at most 8, which ReadBmp ensures. Entries beyond what the depth can index
// are read but dropped: a 4-bit picture with ColorsUsed 20 consumes 80 bytes and keeps 16 colours.
TPalette ReadColorTable(TStream& stream, const TBmpHeader& h)
{
    const quint32 full = 1u << h.BitCount;
    const quint32 count = h.ColorsUsed == 0 || h.Core ? full : h.ColorsUsed;
    if (count > 256) {
        Invalid();
    }
    const int entrySize = h.Core ? 3 : 4;
    std::vector<quint8> table(count * entrySize);
    ReadExact(stream, table.data(), static_cast<qint64>(table.size()));
    TPalette palette;
    for (quint32 i = 0; i < std::min(count, full); ++i) {
        const quint8* e = table.data() + i * entrySize;
        palette.push_back(TPaletteEntry{e[2], e[1], e[0], 0});
    }
    return palette;
}

// Expands one row to blue, green, red and, for 32 bits, alpha. 16-bit input grows from 2 to 3
// bytes per pixel, so from and to must be separate buffers.
void ReadBitFieldRow(const quint8* from, quint8* to, int width, const TBmpHeader& h)
{
    const TChannelMask red(h.Masks[0]), green(h.Masks[1]), blue(h.Masks[2]), alpha(h.Masks[3]);
    const int bytes = h.BitCount / 8;
    const int outBytes = h.BitCount == 32 ? 4 : 3;
    for (int x = 0; x < width; ++x, from += bytes, to += outBytes) {
        const quint32 pixel = bytes == 2 ? U16(from) : U32(from);
        to[0] = blue.Value(pixel);
        to[1] = green.Value(pixel);
        to[2] = red.Value(pixel);
        if (outBytes == 4) {
            to[3] = alpha.Value(pixel);
        }
    }
}

void ReadUncompressed(TStream& stream, TBitmap& bitmap, const TBmpHeader& h)
{
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes.
    const qint64 rowBytes = (qint64(h.Width) * h.BitCount + 31) / 32 * 4;
    // Checked before SetSize, so a header promising more pixels than the stream holds is refused
    // before the bitmap is resized.
    if (rowBytes * h.Height > stream.Size() - stream.Position()) {
        Invalid();
    }
    bitmap.SetSize(h.Width, h.Height);
    // Rows whose file layout matches the bitmap's go straight into the scan line, padding
    // included; the others pass through the row buffer.
    const bool direct = h.Compression == BI_RGB && h.BitCount != 16;
    std::vector<quint8> row(static_cast<size_t>(rowBytes));
    for (int i = 0; i < h.Height; ++i) {
        quint8* target = bitmap.ScanLine(h.BottomUp ? h.Height - 1 - i : i);
        if (direct) {
            ReadExact(stream, target, rowBytes);
        } else {
            ReadExact(stream, row.data(), rowBytes);
            ReadBitFieldRow(row.data(), target, h.Width, h);
        }
    }
}

// Run-length data of 4 or 8 bits: runs, end of line, end of picture, jumps
// and literal runs; whatever lies outside the picture is dropped.
void ReadRunLength(TStream& stream, TBitmap& bitmap, const TBmpHeader& h)
{
    const qint64 remaining = stream.Size() - stream.Position();
    // A SizeImage of 0 or one larger than the rest of the stream is replaced by what remains.
    const qint64 size = h.SizeImage > 0 && h.SizeImage <= remaining ? h.SizeImage : remaining;
    QByteArray data(static_cast<qsizetype>(size), Qt::Uninitialized);
    ReadExact(stream, data.data(), size);
    bitmap.SetSize(h.Width, h.Height);
    const auto* d = reinterpret_cast<const quint8*>(data.constData());
    const bool four = h.BitCount == 4;
    int x = 0;
    int y = 0;
    // Writes one index at the current position and advances x even when the pixel is outside. y
    // counts from the bottom row. With 4 bits an even x takes the high nibble and the other half
    // of the byte is kept.
    const auto put = [&](quint32 index) {
        if (x < h.Width && y < h.Height) {
            quint8* row = bitmap.ScanLine(h.Height - 1 - y);
            if (four) {
                row[x >> 1] = static_cast<quint8>((x & 1) ? (row[x >> 1] & 0xF0) | (index & 0x0F)
                                                          : (row[x >> 1] & 0x0F) | (index << 4));
            } else {
                row[x] = static_cast<quint8>(index);
            }
        }
        ++x;
    };
    qint64 i = 0;
    while (i + 1 < size && y < h.Height) {
        const int count = d[i];
        const int value = d[i + 1];
        i += 2;
        if (count > 0) {
            // A run repeats its value; with 4 bits the two nibbles alternate, so count 3 and value
            // 0x5A give 5, A, 5. It is cut at the right edge and does not wrap to the next line.
            for (int k = 0; k < count && x < h.Width; ++k) {
                put(four ? ((k & 1) ? value & 0x0F : value >> 4) : value);
            }
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (i + 1 >= size) {
                break;
            }
            x += d[i];
            y += d[i + 1];
            i += 2;
        } else {
            // A literal run holds value pixels, packed two to a byte for 4 bits. One that extends
            // past the data ends decoding, and the rows so far are kept.
            const qint64 bytes = four ? (value + 1) / 2 : value;
            if (i + bytes > size) {
                break;
            }
            for (int k = 0; k < value; ++k) {
                put(four ? ((k & 1) ? d[i + k / 2] & 0x0F : d[i + k / 2] >> 4) : d[i + k]);
            }
            // Literal runs are padded to an even length: 5 pixels of 4 bits take 3 bytes plus 1 of
            // padding.
            i += bytes + (bytes & 1);
        }
    }
}

void Put16(QByteArray& out, quint32 v)
{
    out.append(static_cast<char>(v));
    out.append(static_cast<char>(v >> 8));
}

void Put32(QByteArray& out, quint32 v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

void ReadBmp(TStream& stream, TBitmap& bitmap)
{
    const qint64 start = stream.Position();
    quint8 fileHeader[FileHeaderSize];
    ReadExact(stream, fileHeader, sizeof fileHeader);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M') {
        Invalid();
    }
    const quint32 offBits = U32(fileHeader + 10);
    const TBmpHeader h = ReadHeader(stream);
    bitmap.SetPixelFormat(FormatOf(h.BitCount));
    if (h.BitCount <= 8) {
        bitmap.SetPalette(ReadColorTable(stream, h));
    }
    // The pixels start where the file header says, unless that points into
    // the headers (some writers leave it 0).
    if (offBits != 0 && start + offBits >= stream.Position()) {
        if (start + offBits > stream.Size()) {
            Invalid();
        }
        stream.SetPosition(start + offBits);
    }
    if (h.Width == 0 || h.Height == 0) {
        return;
    }
    if (h.Compression == BI_RLE4 || h.Compression == BI_RLE8) {
        ReadRunLength(stream, bitmap, h);
    } else {
        ReadUncompressed(stream, bitmap, h);
    }
}

void WriteBmp(const TBitmap& bitmap, TStream& stream)
{
    const int bits = BitsPerPixel(bitmap.PixelFormat());
    const TPalette& palette = bitmap.Palette();
    const int width = bitmap.Width();
    // An empty bitmap is written as headers and palette with height 0 and no rows.
    const int height = bitmap.Empty() ? 0 : bitmap.Height();
    const quint32 rowBytes = static_cast<quint32>((qint64(width) * bits + 31) / 32 * 4);
    // A 2 x 2 picture of 24 bits without a palette has 8-byte rows, its pixels at 14 + 40 = 54 and
    // a file size of 54 + 16 = 70.
    const quint32 offBits = FileHeaderSize + InfoHeaderSize + 4 * static_cast<quint32>(palette.size());
    const quint32 imageSize = rowBytes * static_cast<quint32>(height);

    QByteArray head;
    head.append("BM");
    Put32(head, offBits + imageSize);
    Put32(head, 0);
    Put32(head, offBits);
    Put32(head, InfoHeaderSize);
    Put32(head, static_cast<quint32>(width));
    Put32(head, static_cast<quint32>(height));
    Put16(head, 1);
    Put16(head, static_cast<quint32>(bits));
    Put32(head, BI_RGB);
    Put32(head, imageSize);
    Put32(head, 0);
    Put32(head, 0);
    Put32(head, static_cast<quint32>(palette.size()));
    Put32(head, 0);
    for (const TPaletteEntry& e : palette) {
        head.append(static_cast<char>(e.peBlue));
        head.append(static_cast<char>(e.peGreen));
        head.append(static_cast<char>(e.peRed));
        head.append('\0');
    }
    stream.WriteBuffer(head.constData(), head.size());
    // A positive height in the header means bottom up, so the last scan line goes out first.
    for (int y = height - 1; y >= 0; --y) {
        stream.WriteBuffer(bitmap.ScanLine(y), rowBytes);
    }
}
