#include "platform/twain/PackedDib.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

constexpr int InfoHeaderSize = 40;

void PutU16(QByteArray& out, int at, quint16 value)
{
    qToLittleEndian(value, out.data() + at);
}

void PutU32(QByteArray& out, int at, quint32 value)
{
    qToLittleEndian(value, out.data() + at);
}

// A sample of a frame row: 8-bit as it is, 16-bit its high byte (in the
// machine's byte order, as SANE delivers it).
quint8 Sample(const uchar* row, int index, int depth)
{
    if (depth == 16) {
        return static_cast<quint8>(qFromUnaligned<quint16>(row + 2 * index) >> 8);
    }
    return row[index];
}

}  // namespace

QByteArray MakePackedDib(const SANE_Parameters& params, const QByteArray& data, int resolution)
{
    const bool grey = params.format == SANE_FRAME_GRAY;
    const bool colour = params.format == SANE_FRAME_RGB;
    const int depth = params.depth;
    if ((!grey && !colour) || (depth != 1 && depth != 8 && depth != 16) || (colour && depth == 1) ||
        params.bytes_per_line <= 0 || params.pixels_per_line <= 0) {
        return {};
    }
    const int width = params.pixels_per_line;
    // A hand scanner does not know its height in advance: the bytes tell.
    const int height = static_cast<int>(data.size() / params.bytes_per_line);
    if (height <= 0) {
        return {};
    }
    const int bits = grey ? (depth == 1 ? 1 : 8) : 24;
    const int colours = bits == 1 ? 2 : bits == 8 ? 256 : 0;
    const int stride = ((width * bits + 31) / 32) * 4;
    const int offset = InfoHeaderSize + 4 * colours;
    QByteArray dib(offset + qsizetype{stride} * height, '\0');
    PutU32(dib, 0, InfoHeaderSize);
    PutU32(dib, 4, static_cast<quint32>(width));
    PutU32(dib, 8, static_cast<quint32>(height));  // bottom up
    PutU16(dib, 12, 1);
    PutU16(dib, 14, static_cast<quint16>(bits));
    PutU32(dib, 20, static_cast<quint32>(stride * height));
    const auto perMetre = static_cast<quint32>(std::lround(resolution * 10000.0 / 254.0));
    PutU32(dib, 24, perMetre);
    PutU32(dib, 28, perMetre);
    // Colours used 0: the table has the entries the bit count gives.
    for (int i = 0; i < colours; ++i) {
        // One bit: set bits are black; eight bits: a grey ramp.
        const int level = bits == 1 ? (i == 0 ? 255 : 0) : i;
        char* entry = dib.data() + InfoHeaderSize + 4 * i;
        entry[0] = entry[1] = entry[2] = static_cast<char>(level);
    }
    for (int y = 0; y < height; ++y) {
        const auto* src =
            reinterpret_cast<const uchar*>(data.constData()) + qsizetype{y} * params.bytes_per_line;
        auto* dst = reinterpret_cast<uchar*>(dib.data()) + offset + qsizetype{stride} * (height - 1 - y);
        if (bits == 1) {
            std::copy(src, src + (width + 7) / 8, dst);
        } else if (bits == 8) {
            for (int x = 0; x < width; ++x) {
                dst[x] = Sample(src, x, depth);
            }
        } else {
            for (int x = 0; x < width; ++x) {
                dst[3 * x] = Sample(src, 3 * x + 2, depth);
                dst[3 * x + 1] = Sample(src, 3 * x + 1, depth);
                dst[3 * x + 2] = Sample(src, 3 * x, depth);
            }
        }
    }
    return dib;
}
