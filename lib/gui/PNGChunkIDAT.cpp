// The image data chunk: decoding the zlib stream of the rows into the
// bitmap and encoding the bitmap's rows with the filter choice.

#include "lib/gui/PNGChunks.h"
#include "lib/gui/PNGImage.h"
#include "lib/gui/ZLibBinding.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The seven passes of the Adam7 interlace: first column, first row, column step, row step.
struct TPass {
    int X0, Y0, DX, DY;
};
constexpr TPass Adam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// Deflate cannot shrink data by more than about 1032:1; image data that
// claim more rows than that are cut and stop before anything is allocated.
constexpr qint64 MaxDeflateRatio = 1032;

// Decode makes this test before it sizes a row. It admits just 8 and 16 bits for types 2, 4 and 6,
// which keeps the divisions by 8 in RowBytes exact for them; sub-byte depths remain for types 0
// and 3.
bool ValidDepth(int colorType, int depth)
{
    switch (colorType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

// Picks whichever of left (a), above (b) and above left (c) lies nearest to a + b - c; pa, pb and
// pc are those distances with the sum already cancelled out. The order on ties, a before b before
// c, is part of the format, so reader and writer must share it. For a = 10, b = 20, c = 15 the
// distances are 5, 5 and 0, giving 15.
inline int Paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) {
        return a;
    }
    return pb <= pc ? b : c;
}

// Undoes one of the five filters of the PNG standard in place; Previous is
// the unfiltered row above.
void UnfilterRow(int filterType, quint8* x, const quint8* b, qint64 n, int bpp)
{
    switch (filterType) {
        case 0:
            break;
        // Bytes left of the row count as zero, so the first pixel stays as it is and the loop
        // starts at bpp. It has to run upwards, because x[i - bpp] must already be unfiltered.
        case 1:
            for (qint64 i = bpp; i < n; ++i) {
                x[i] = static_cast<quint8>(x[i] + x[i - bpp]);
            }
            break;
        case 2:
            for (qint64 i = 0; i < n; ++i) {
                x[i] = static_cast<quint8>(x[i] + b[i]);
            }
            break;
        case 3:
            // The first pixel has no left neighbour, so the average is half the byte above.
            // Splitting it off keeps x[i - bpp] inside the row; the min covers rows shorter than
            // one pixel.
            for (qint64 i = 0; i < std::min<qint64>(bpp, n); ++i) {
                x[i] = static_cast<quint8>(x[i] + (b[i] >> 1));
            }
            for (qint64 i = bpp; i < n; ++i) {
                x[i] = static_cast<quint8>(x[i] + ((x[i - bpp] + b[i]) >> 1));
            }
            break;
        case 4:
            // With left and above left both zero the Paeth predictor comes out as the byte above,
            // so the first pixel is handled like filter 2.
            for (qint64 i = 0; i < std::min<qint64>(bpp, n); ++i) {
                x[i] = static_cast<quint8>(x[i] + b[i]);
            }
            for (qint64 i = bpp; i < n; ++i) {
                x[i] = static_cast<quint8>(x[i] + Paeth(x[i - bpp], b[i], b[i - bpp]));
            }
            break;
        default:
            RaisePNGError(PNGMessages::InvalidFilterType);
    }
}

// Inflates the rows of the image data in blocks of about a megabyte and
// unfilters them in place. Slot 0 of the block holds the row above the
// block's first row.
class TRowInflater {
public:
    // The stream reads straight from the bytes of data, which therefore must stay alive and
    // unchanged as long as rows are drawn. If inflateInit fails the constructor throws, and the
    // destructor with its inflateEnd does not run.
    explicit TRowInflater(const QByteArray& data)
    {
        const int rc = inflateInit(&FZ);
        if (rc != Z_OK) {
            RaiseDecompressionError(rc);
        }
        FZ.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        FZ.avail_in = static_cast<uInt>(data.size());
    }
    TRowInflater(const TRowInflater&) = delete;
    TRowInflater& operator=(const TRowInflater&) = delete;
    ~TRowInflater() { inflateEnd(&FZ); }

    // A pass (or the whole picture) of Rows rows of RowBytes bytes; the row
    // above the first is all zeros.
    void StartPass(qint64 rowBytes, int rows, int pixelBytes)
    {
        // The stride has one byte more than the row because each row in the stream starts with its
        // filter type. Only the row bookkeeping is reset here: FZ goes on where the previous pass
        // ended, as all passes share one zlib stream.
        FStride = rowBytes + 1;
        FPixelBytes = pixelBytes;
        FRowsLeft = rows;
        // Needs rows >= 1, or the clamp has its bounds reversed; Decode skips empty passes for
        // this reason. A stride of 3001 gives 349 rows a block, and a stride above a megabyte
        // still gives one row.
        FBlockRows = static_cast<int>(std::clamp<qint64>((1 << 20) / FStride, 1, rows));
        FBlock.assign(static_cast<size_t>((FBlockRows + 1) * FStride), 0);
        FRowsInBlock = 0;
        FNext = 0;
    }

    // The next unfiltered row.
    const quint8* NextRow()
    {
        if (FNext == FRowsInBlock) {
            Fill();
        }
        quint8* row = FBlock.data() + (1 + qint64(FNext)) * FStride;
        // The row above starts exactly one stride earlier, for the first row of a block in slot 0.
        // Filters refer to unfiltered bytes, so rows must be taken strictly in order.
        UnfilterRow(row[0], row + 1, row + 1 - FStride, FStride - 1, FPixelBytes);
        ++FNext;
        return row + 1;
    }

private:
    void Fill()
    {
        // The last row of the old block has been unfiltered by now and becomes the row above the
        // new block. On the first fill of a pass there is none, and slot 0 keeps the zeros from
        // StartPass.
        if (FRowsInBlock > 0) {
            std::memcpy(FBlock.data(), FBlock.data() + qint64(FRowsInBlock) * FStride,
                        static_cast<size_t>(FStride));
        }
        const int rows = std::min(FBlockRows, FRowsLeft);
        FRowsLeft -= rows;
        FZ.next_out = FBlock.data() + FStride;
        FZ.avail_out = static_cast<uInt>(rows * FStride);
        // inflate may stop before the output is full, hence the loop. Reaching the stream's end is
        // accepted when it coincides with the last wanted byte; input that runs dry earlier makes
        // inflate report Z_BUF_ERROR, which is raised below.
        while (FZ.avail_out > 0) {
            const int rc = inflate(&FZ, Z_NO_FLUSH);
            if (rc == Z_STREAM_END && FZ.avail_out > 0) {
                RaiseDecompressionError(Z_BUF_ERROR);  // the rows end before the picture does
            }
            if (rc != Z_OK && rc != Z_STREAM_END) {
                RaiseDecompressionError(rc);
            }
        }
        FRowsInBlock = rows;
        FNext = 0;
    }

    z_stream FZ{};
    std::vector<quint8> FBlock;
    qint64 FStride = 1;
    int FPixelBytes = 1;
    int FRowsLeft = 0;
    int FBlockRows = 1;
    int FRowsInBlock = 0;
    int FNext = 0;
};

// One raw row of Width pixels into the bitmap's row layout.
void ConvertRow(const quint8* s, quint8* d, int width, int colorType, int depth, const quint8* gamma)
{
    const auto g = [gamma](quint8 v) { return gamma ? gamma[v] : v; };
    if (colorType == 0 || colorType == 3) {
        if (depth == 2) {
            // Each 2-bit sample v becomes the 4-bit index 5 v.
            for (int k = 0; k < (width + 3) / 4; ++k) {
                // Four samples fill two output bytes: 0x1B holds 0, 1, 2, 3 and becomes 0x05 0xAF,
                // the indexes 0, 5, 10, 15. Output is written in whole pairs, so a width of 1
                // still stores two bytes.
                const int v = s[k];
                d[2 * k] = static_cast<quint8>((5 * (v >> 6)) << 4 | 5 * ((v >> 4) & 3));
                d[2 * k + 1] = static_cast<quint8>((5 * ((v >> 2) & 3)) << 4 | 5 * (v & 3));
            }
        } else if (depth == 16) {
            for (int x = 0; x < width; ++x) {
                d[x] = s[2 * x];
            }
        } else {
            std::memcpy(d, s, static_cast<size_t>((qint64(width) * depth + 7) / 8));
        }
        return;
    }
    if (colorType == 4) {
        // The distance between grey samples, alpha included: 2 bytes at depth 8 and 4 at depth 16.
        // s[step * x] is the grey sample or its high byte.
        const int step = depth / 4;
        for (int x = 0; x < width; ++x) {
            d[x] = s[step * x];
        }
        return;
    }
    // Bytes from pixel to pixel in the source: 3 or 6 for type 2, 4 or 8 for type 6. With sample
    // as the size of one channel, s[0], s[sample] and s[2 * sample] are red, green and blue, or
    // their high bytes.
    const int step = (colorType == 2 ? 3 : 4) * depth / 8;
    const int sample = depth / 8;
    // A shortcut for the plain 8-bit RGB row without gamma; the general loop below would give the
    // same bytes.
    if (!gamma && step == 3) {
        for (int x = 0; x < width; ++x, s += 3, d += 3) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
        }
        return;
    }
    for (int x = 0; x < width; ++x, s += step, d += 3) {
        d[0] = g(s[2 * sample]);
        d[1] = g(s[sample]);
        d[2] = g(s[0]);
    }
}

// Copies the pixels of a converted pass row to their columns of the scan line.
void ScatterPassRow(const quint8* from, quint8* to, int passWidth, const TPass& pass, int bits)
{
    for (int i = 0; i < passWidth; ++i) {
        // In the second pass, with X0 = 4 and DX = 8, pixel i = 1 of the pass row lands in column
        // 12 of the picture.
        const int x = pass.X0 + i * pass.DX;
        switch (bits) {
            case 1: {
                // Pixels are packed from the highest bit down. Only the target bit is replaced,
                // since its neighbours in the byte may belong to other passes and be in place
                // already; the 4-bit case keeps the other half of its byte for the same reason.
                const int v = (from[i >> 3] >> (7 - (i & 7))) & 1;
                const int shift = 7 - (x & 7);
                to[x >> 3] = static_cast<quint8>((to[x >> 3] & ~(1 << shift)) | (v << shift));
                break;
            }
            case 4: {
                const int v = (i & 1) ? from[i >> 1] & 0x0F : from[i >> 1] >> 4;
                to[x >> 1] =
                    static_cast<quint8>((x & 1) ? (to[x >> 1] & 0xF0) | v : (to[x >> 1] & 0x0F) | (v << 4));
                break;
            }
            case 8:
                to[x] = from[i];
                break;
            default:
                std::memcpy(to + 3 * x, from + 3 * i, 3);
                break;
        }
    }
}

// Spreads n grey levels evenly over 0 to 255, rounding to nearest: at depth 2 they are 0, 85, 170
// and 255. Depth 16 gets 256 entries because ConvertRow reduces its samples to 8 bits. Gamma goes
// into the entries, so the pixel indexes can stay untouched.
TPalette GreyPalette(int depth, const TChunkGAMA* gamma)
{
    const int n = depth == 16 ? 256 : 1 << depth;
    TPalette palette;
    for (int k = 0; k < n; ++k) {
        const int v = (k * 255 * 2 + (n - 1)) / (2 * (n - 1));  // MulDiv(k, 255, n - 1)
        const auto grey = static_cast<quint8>(gamma ? gamma->GammaTable()[v] : v);
        palette.push_back(TPaletteEntry{grey, grey, grey, PC_NOCOLLAPSE});
    }
    return palette;
}

// 2-bit pictures are held as 4-bit bitmaps with indexes 0, 5, 10, 15: the
// palette repeats its first four entries over all sixteen.
TPalette ExtendTwoBitPalette(const TPalette& palette)
{
    // The repetition works because 0, 5, 10 and 15 modulo 4 are 0, 1, 2 and 3. Entries that a
    // shorter palette lacks keep their initial value.
    TPalette extended(16);
    for (int k = 0; k < 16; ++k) {
        if (k % 4 < static_cast<int>(palette.size())) {
            extended[k] = palette[k % 4];
        }
    }
    return extended;
}

// Must agree with what ConvertRow writes: 2-bit samples become 4-bit indexes, and 16-bit grey
// becomes 8-bit.
TPixelFormat IndexFormat(int depth)
{
    return depth == 1 ? pf1bit : depth <= 4 ? pf4bit : pf8bit;
}

}  // namespace

// Bytes of one row without its filter byte. Types 0 and 3 pack pixels into bits and round up to a
// whole byte, so 9 pixels of 1 bit take 2 bytes. The 64-bit width keeps the products from
// overflowing.
qint64 TChunkIDAT::RowBytes(int colorType, int depth, qint64 width)
{
    switch (colorType) {
        case 0:
        case 3:
            return (depth * width + 7) / 8;
        case 2:
            return depth * width * 3 / 8;
        case 4:
            return depth * width * 2 / 8;
        case 6:
            return depth * width * 4 / 8;
        default:
            RaisePNGError(PNGMessages::InvalidColorType);
    }
}

// How far back the filters look for the left neighbour: 6 bytes for 16-bit RGB, and 1 for packed
// pixels, where depth * channels / 8 would give 0 and make a byte its own neighbour.
int TChunkIDAT::PixelBytes(int colorType, int depth)
{
    const int channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
    return std::max(1, depth * channels / 8);
}

// Sets pixel format and palette from the header, which must exist; Decode checks that first. Type
// 3 cannot do without a PLTE chunk and raises an error if there is none. For types 2 and 6 the
// palette handed over is empty.
void TChunkIDAT::PrepareBitmap(TBitmap& bitmap) const
{
    const TChunkIHDR& header = *Header();
    const int depth = header.HeaderByte(0);
    const int colorType = header.HeaderByte(1);
    TPalette palette;
    if (colorType == 0 || colorType == 4) {
        bitmap.SetPixelFormat(IndexFormat(depth));
        palette = GreyPalette(depth, GammaChunk());
    } else if (colorType == 3) {
        bitmap.SetPixelFormat(IndexFormat(depth));
        const int index = Owner().IndexOfClass<TChunkPLTE>();
        if (index < 0) {
            RaisePNGError(PNGMessages::MissingPalette);
        }
        palette = static_cast<const TChunkPLTE&>(Owner().Items(index)).BuildPalette();
    } else {
        bitmap.SetPixelFormat(pf24bit);
    }
    if (depth == 2) {
        palette = ExtendTwoBitPalette(palette);
    }
    bitmap.SetPalette(palette);
}

// All header checks and the size estimate come before PrepareBitmap, so a header refused there
// leaves the bitmap as it was. An error in the compressed data comes later, when the bitmap
// already has its new format and size.
void TChunkIDAT::Decode()
{
    TPNGImage& image = Image();
    const TChunkIHDR* header = Header();
    if (!header) {
        RaisePNGError(PNGMessages::IHDRNotFirst);
    }
    const qint64 width = header->Width();
    const qint64 height = header->Height();
    const int depth = header->HeaderByte(0);
    const int colorType = header->HeaderByte(1);
    const int interlace = header->HeaderByte(4);
    if (header->Data().size() != 13 || width == 0 || height == 0 || width > 0x7FFFFFFF ||
        height > 0x7FFFFFFF) {
        RaisePNGError(PNGMessages::InvalidCRC);
    }
    if (!ValidDepth(colorType, depth)) {
        RaisePNGError(PNGMessages::InvalidColorType);
    }
    if (interlace > 1) {
        RaisePNGError(PNGMessages::UnknownInterlace);
    }
    TBitmap::CheckSize(width, height);
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const int pixelBytes = PixelBytes(colorType, depth);
    qint64 rawSize = 0;
    for (int p = 0; p < (interlace ? 7 : 1); ++p) {
        const TPass pass = interlace ? Adam7[p] : TPass{0, 0, 1, 1};
        // Rounds (w - X0) / DX up. For w = 5 the second pass has (5 + 8 - 4 - 1) / 8 = 1 column;
        // for w = 4 it has 7 / 8 = 0 and is left out. The stand-alone pass {0, 0, 1, 1} gives the
        // full width and height.
        const qint64 passWidth = (w + pass.DX - pass.X0 - 1) / pass.DX;
        const qint64 passHeight = (h + pass.DY - pass.Y0 - 1) / pass.DY;
        if (passWidth > 0 && passHeight > 0) {
            rawSize += passHeight * (RowBytes(colorType, depth, passWidth) + 1);
        }
    }
    // Both sides count bytes, with rawSize including one filter byte per row. 100 bytes of chunk
    // data may thus stand for at most 1032 * 100 + 4096 = 107296 bytes of rows.
    if (rawSize > MaxDeflateRatio * Data().size() + 4096) {
        RaiseDecompressionError(Z_BUF_ERROR);
    }

    PrepareBitmap(image);
    image.SetSize(w, h);
    const TChunkGAMA* gammaChunk = GammaChunk();
    // Just the direct-colour types correct their pixels here. Grey and palette pictures carry the
    // gamma in their palette entries, and mapping their indexes too would pick wrong colours.
    const quint8* gamma =
        gammaChunk && (colorType == 2 || colorType == 6) ? gammaChunk->GammaTable().data() : nullptr;
    const bool reporting = static_cast<bool>(image.OnProgress);
    TRowInflater rows(Data());
    if (!interlace) {
        rows.StartPass(RowBytes(colorType, depth, w), h, pixelBytes);
        for (int y = 0; y < h; ++y) {
            ConvertRow(rows.NextRow(), image.ScanLine(y), w, colorType, depth, gamma);
            if (reporting) {
                // Drawing reports the range from 50 upwards: row 100 of 200 gives 50 + 50 / 2 =
                // 75.
                image.Progress(psRunning, 50 + (100 * y / h) / 2, true, Rect(0, y - 1, w, y),
                               QStringLiteral("Drawing..."));
            }
        }
        return;
    }
    const int bits = BitsPerPixel(image.PixelFormat());
    // Holds one pass row in the layout of a scan line. The spare bytes leave room for the whole
    // pairs that the 2-bit conversion writes: 5 pixels need 3 bytes, but 4 are stored.
    std::vector<quint8> converted(static_cast<size_t>(image.RowBytes()) + 8);
    for (int p = 0; p < 7; ++p) {
        const TPass& pass = Adam7[p];
        const int passWidth = (w + pass.DX - pass.X0 - 1) / pass.DX;
        const int passHeight = (h + pass.DY - pass.Y0 - 1) / pass.DY;
        // An empty pass has no bytes in the stream, not even filter bytes, so starting it would
        // shift all that follows.
        if (passWidth > 0 && passHeight > 0) {
            rows.StartPass(RowBytes(colorType, depth, passWidth), passHeight, pixelBytes);
            for (int r = 0; r < passHeight; ++r) {
                ConvertRow(rows.NextRow(), converted.data(), passWidth, colorType, depth, gamma);
                ScatterPassRow(converted.data(), image.ScanLine(pass.Y0 + r * pass.DY), passWidth, pass,
                               bits);
            }
        }
        if (reporting) {
            image.Progress(psRunning, 50 + (100 * p / 6) / 2, true, Rect(0, 0, w, h),
                           QStringLiteral("Drawing..."));
        }
    }
}

// Writes the filtered row to out, without its type byte, and returns the type. Bits 1 to 4 of
// writeFilters admit the filters of the same number; the unfiltered row competes whether or not
// bit 0 is set. Row and previous must both be unfiltered and rowBytes long.
int TChunkIDAT::ChooseFilter(quint8 writeFilters, const quint8* row, const quint8* previous, int rowBytes,
                             int pixelBytes, quint8* out)
{
    std::memcpy(out, row, static_cast<size_t>(rowBytes));
    if ((writeFilters | 1) == 1) {
        return 0;
    }
    // Positions at which the byte ends a run of five equal bytes.
    const auto score = [rowBytes](const quint8* candidate) {
        int runs = 0;
        int run = 1;
        for (int k = 1; k < rowBytes; ++k) {
            run = candidate[k] == candidate[k - 1] ? run + 1 : 1;
            runs += run >= 5;
        }
        return runs;
    };
    std::vector<quint8> candidate(static_cast<size_t>(rowBytes));
    int bestType = 0;
    int bestScore = score(out);
    for (int type = 1; type <= 4; ++type) {
        if (!(writeFilters & (1 << type))) {
            continue;
        }
        for (int i = 0; i < rowBytes; ++i) {
            const int a = i >= pixelBytes ? row[i - pixelBytes] : 0;
            const int b = previous[i];
            const int c = i >= pixelBytes ? previous[i - pixelBytes] : 0;
            // Works on ints, so the average does not lose its carry: 200 and 100 give 150.
            // UnfilterRow has to form the same predictors, or the rows cannot be restored.
            const int predictor = type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : Paeth(a, b, c);
            candidate[i] = static_cast<quint8>(row[i] - predictor);
        }
        const int s = score(candidate.data());
        // Strictly greater, so a tie keeps the lower filter type, and unfiltered before all
        // others.
        if (s > bestScore) {
            bestScore = s;
            bestType = type;
            std::memcpy(out, candidate.data(), static_cast<size_t>(rowBytes));
        }
    }
    return bestType;
}

// Replaces the chunk's data by a new zlib stream made from the bitmap. Depth and colour type come
// from the same function the header uses when it saves itself, so the two chunks agree. An empty
// image gives a complete stream without rows.
void TChunkIDAT::Encode()
{
    const TPNGImage& image = Image();
    const auto [depth, colorType] = TChunkIHDR::DepthAndColorTypeFor(image);
    const int w = image.Width();
    const int h = image.Empty() ? 0 : image.Height();
    const int rowBytes = static_cast<int>(RowBytes(colorType, depth, w));
    const int pixelBytes = PixelBytes(colorType, depth);
    const TChunkGAMA* gammaChunk = GammaChunk();
    // The reverse of the mapping in Decode, for direct colour alone; for palette pictures
    // TChunkPLTE applies the inverse table to its entries.
    const quint8* inverse = gammaChunk && colorType == 2 ? gammaChunk->InverseGammaTable().data() : nullptr;
    const int sourceStep = image.PixelFormat() == pf32bit ? 4 : 3;
    const bool reporting = static_cast<bool>(image.OnProgress);

    z_stream z{};
    int rc = deflateInit(&z, Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK) {
        RaiseCompressionError(rc);
    }
    QByteArray& out = Data();
    out.clear();
    std::vector<quint8> raw(static_cast<size_t>(rowBytes)), previous(static_cast<size_t>(rowBytes), 0);
    std::vector<quint8> block;
    const size_t blockSize = 1 << 18;
    // A block is flushed once it reaches blockSize, so it can exceed that by at most one row with
    // its filter byte, and the reserved room suffices without moving the buffer.
    block.reserve(blockSize + static_cast<size_t>(rowBytes) + 1);
    const auto deflateBlock = [&](int flush) {
        z.next_in = block.data();
        z.avail_in = static_cast<uInt>(block.size());
        // A full output buffer means deflate may hold more, so it is called again. With Z_FINISH
        // the loop also goes on until Z_STREAM_END, as the stream is complete only then. Each
        // round grows out by 64 KB and cuts off what was not used.
        do {
            const qsizetype used = out.size();
            out.resize(used + (1 << 16));
            z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
            z.avail_out = 1 << 16;
            rc = deflate(&z, flush);
            out.resize(used + (1 << 16) - z.avail_out);
            if (rc == Z_STREAM_ERROR) {
                deflateEnd(&z);
                RaiseCompressionError(rc);
            }
        } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
        block.clear();
    };
    for (int y = 0; y < h; ++y) {
        const quint8* line = image.ScanLine(y);
        if (colorType == 3) {
            std::memcpy(raw.data(), line, static_cast<size_t>(rowBytes));
        } else {
            for (int x = 0; x < w; ++x, line += sourceStep) {
                // Scan lines hold blue, green, red and the chunk wants red, green, blue. A
                // sourceStep of 4 passes over the fourth byte of pf32bit pixels.
                raw[3 * x] = inverse ? inverse[line[2]] : line[2];
                raw[3 * x + 1] = inverse ? inverse[line[1]] : line[1];
                raw[3 * x + 2] = inverse ? inverse[line[0]] : line[0];
            }
        }
        const size_t at = block.size();
        block.resize(at + 1 + static_cast<size_t>(rowBytes));
        block[at] = static_cast<quint8>(ChooseFilter(image.WriteFilters(), raw.data(), previous.data(),
                                                     rowBytes, pixelBytes, &block[at + 1]));
        // Keeps the unfiltered row as the next row's predecessor without copying; the old
        // predecessor's buffer is overwritten in the next round. It must come after ChooseFilter,
        // which reads both.
        raw.swap(previous);
        if (block.size() >= blockSize) {
            deflateBlock(Z_NO_FLUSH);
        }
        if (reporting) {
            image.Progress(psRunning, 100 * y / h, false, Rect(0, y - 1, w, y), QString());
        }
    }
    // Needed even when the block is empty, because it writes out what deflate still holds along
    // with the end of the stream.
    deflateBlock(Z_FINISH);
    deflateEnd(&z);
}

void TChunkIDAT::SaveToStream(TStream& stream)
{
    Encode();
    WriteChunk(stream);
}
