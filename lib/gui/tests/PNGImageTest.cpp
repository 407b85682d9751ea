#include "lib/gui/PNGImage.h"
#include "lib/gui/ZLibBinding.h"
#include "platform/stream/MemoryStream.h"
#include "tests/common/Bytes.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace {

// --- Hand-made PNG files

QByteArray BigEndian(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) {
        b[i] = static_cast<char>(v >> (24 - 8 * i));
    }
    return b;
}

QByteArray Chunk(const char* type, const QByteArray& data)
{
    QByteArray typed = QByteArray(type, 4) + data;
    const auto crc = static_cast<quint32>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), static_cast<uInt>(typed.size())));
    return BigEndian(static_cast<quint32>(data.size())) + typed + BigEndian(crc);
}

QByteArray Ihdr(quint32 width, quint32 height, int depth, int colorType, int interlace = 0)
{
    QByteArray d = BigEndian(width) + BigEndian(height);
    d.append(char(depth)).append(char(colorType)).append('\0').append('\0').append(char(interlace));
    return Chunk("IHDR", d);
}

QByteArray Deflate(const QByteArray& raw)
{
    return ZCompress(raw.constData(), raw.size(), 6);
}

const QByteArray PngSignature = bytesOf({137, 80, 78, 71, 13, 10, 26, 10});

QByteArray Png(std::initializer_list<QByteArray> chunks)
{
    QByteArray file = PngSignature;
    for (const QByteArray& c : chunks) {
        file += c;
    }
    return file + Chunk("IEND", {});
}

// Rows with filter type 0 in front of each.
QByteArray Rows(std::initializer_list<QByteArray> rows)
{
    QByteArray raw;
    for (const QByteArray& r : rows) {
        raw += '\0' + r;
    }
    return raw;
}

// The Adam7 passes of a picture of Width x Height whose pixel (x, y) has the
// bytes Pixel(x, y); with Bits 1 each pixel gives one byte 0 or 1, packed.
QByteArray Adam7Rows(int width, int height, const std::function<QByteArray(int, int)>& pixel, int bits = 8)
{
    static const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray raw;
    for (const auto& p : passes) {
        for (int y = p[1]; y < height && p[0] < width; y += p[3]) {
            raw += '\0';
            QByteArray row;
            int i = 0;
            for (int x = p[0]; x < width; x += p[2], ++i) {
                if (bits == 1) {
                    if (i % 8 == 0) {
                        row += '\0';
                    }
                    row[row.size() - 1] = static_cast<char>(row.back() | (pixel(x, y)[0] << (7 - i % 8)));
                } else {
                    row += pixel(x, y);
                }
            }
            raw += row;
        }
    }
    return raw;
}

void Load(TPNGImage& png, const QByteArray& file)
{
    TMemoryStream stream(file);
    png.LoadFromStream(stream);
}

QByteArray Save(TPNGImage& png)
{
    TMemoryStream stream;
    png.SaveToStream(stream);
    return stream.Bytes();
}

QString Message(const char* text)
{
    return QStringLiteral("Portable Network Graphics format handler error\r\n\r\n") + QString::fromUtf8(text);
}

// The chunks of a file: type and data, in order.
std::vector<std::pair<QByteArray, QByteArray>> ChunksOf(const QByteArray& file)
{
    std::vector<std::pair<QByteArray, QByteArray>> chunks;
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const auto* p = reinterpret_cast<const quint8*>(file.constData() + at);
        const qsizetype length = (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        chunks.emplace_back(file.mid(at + 4, 4), file.mid(at + 8, length));
        at += 12 + length;
    }
    return chunks;
}

QByteArray TypesOf(const QByteArray& file)
{
    QByteArray types;
    for (const auto& c : ChunksOf(file)) {
        types += (types.isEmpty() ? "" : " ") + c.first;
    }
    return types;
}

// The filter-type bytes of the rows of a written file.
std::vector<int> FilterTypes(const QByteArray& file, int rowBytes)
{
    QByteArray data;
    for (const auto& c : ChunksOf(file)) {
        if (c.first == "IDAT") {
            data += c.second;
        }
    }
    const QByteArray raw = ZDecompress(data.constData(), data.size());
    std::vector<int> types;
    for (qsizetype at = 0; at < raw.size(); at += rowBytes + 1) {
        types.push_back(static_cast<quint8>(raw[at]));
    }
    return types;
}

QImage QtRead(const QByteArray& file)
{
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "png");
    return reader.read();
}

// --- Reading

TEST(PNGImage, DecodesDepthsAndColourTypes)
{
    TPNGImage png;

    // 2-bit grey: a 4-bit bitmap of the indexes 0, 5, 10, 15 with a repeated grey palette.
    Load(png, Png({Ihdr(4, 1, 2, 0), Chunk("IDAT", Deflate(Rows({bytesOf({0x1B})})))}));
    ASSERT_EQ(png.PixelFormat(), pf4bit);
    EXPECT_EQ(png.ScanLine(0)[0], 0x05);
    EXPECT_EQ(png.ScanLine(0)[1], 0xAF);
    ASSERT_EQ(png.Palette().size(), 16u);
    for (int k = 0; k < 16; ++k) {
        const int grey = 85 * (k % 4);
        EXPECT_EQ(png.Palette()[k], (TPaletteEntry{quint8(grey), quint8(grey), quint8(grey), PC_NOCOLLAPSE}))
            << k;
    }

    // A 2-bit palette picture with three entries: the entries repeat over sixteen.
    const QByteArray plte3 = Chunk("PLTE", bytesOf({255, 0, 0, 0, 255, 0, 0, 0, 255}));
    Load(png, Png({Ihdr(3, 1, 2, 3), plte3, Chunk("IDAT", Deflate(Rows({bytesOf({0x24})})))}));
    EXPECT_EQ(png.PixelColor(0, 0), clRed);
    EXPECT_EQ(png.PixelColor(1, 0), clBlue);
    EXPECT_EQ(png.PixelColor(2, 0), clLime);
    EXPECT_EQ(png.Palette()[12], (TPaletteEntry{255, 0, 0, 0}));

    // A 4-bit palette under 16 entries keeps its size; an index beyond it reads black.
    Load(png, Png({Ihdr(2, 1, 4, 3), plte3, Chunk("IDAT", Deflate(Rows({bytesOf({0x2E})})))}));
    EXPECT_EQ(png.Palette().size(), 3u);
    EXPECT_EQ(png.PixelColor(0, 0), clBlue);
    EXPECT_EQ(png.PixelColor(1, 0), clBlack);

    // 16-bit RGB with alpha: the high bytes of red, green and blue.
    Load(png,
         Png({Ihdr(1, 1, 16, 6),
              Chunk("IDAT", Deflate(Rows({bytesOf({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x00, 0x00})})))}));
    EXPECT_EQ(png.PixelFormat(), pf24bit);
    EXPECT_EQ(png.PixelColor(0, 0), RGB(0x12, 0x56, 0x9A));

    // 16-bit grey with alpha: an 8-bit grey palette picture of the high byte.
    Load(png, Png({Ihdr(1, 1, 16, 4), Chunk("IDAT", Deflate(Rows({bytesOf({0x80, 0x01, 0xFF, 0xFF})})))}));
    EXPECT_EQ(png.PixelFormat(), pf8bit);
    EXPECT_EQ(png.ScanLine(0)[0], 0x80);
    EXPECT_EQ(png.Palette().size(), 256u);

    // 1-bit grey and 8-bit RGB with the filters Sub, Up, Average and Paeth.
    Load(png, Png({Ihdr(9, 1, 1, 0), Chunk("IDAT", Deflate(Rows({bytesOf({0xA5, 0x80})})))}));
    EXPECT_EQ(png.PixelFormat(), pf1bit);
    EXPECT_EQ(png.ScanLine(0)[0], 0xA5);
    QByteArray filtered;
    filtered += bytesOf({1, 10, 20, 30, 5, 5, 5});  // Sub: (10,20,30) (15,25,35)
    filtered += bytesOf({2, 1, 1, 1, 1, 1, 1});     // Up: (11,21,31) (16,26,36)
    filtered += bytesOf({3, 0, 0, 0, 0, 0, 0});     // Average: (5,10,15) (10,18,25)
    filtered += bytesOf({4, 1, 1, 1, 1, 1, 1});     // Paeth
    Load(png, Png({Ihdr(2, 4, 8, 2), Chunk("IDAT", Deflate(filtered))}));
    EXPECT_EQ(png.PixelColor(1, 0), RGB(15, 25, 35));
    EXPECT_EQ(png.PixelColor(1, 1), RGB(16, 26, 36));
    EXPECT_EQ(png.PixelColor(0, 2), RGB(5, 10, 15));
    EXPECT_EQ(png.PixelColor(1, 2), RGB(10, 18, 25));
    EXPECT_EQ(png.PixelColor(0, 3), RGB(6, 11, 16));  // Paeth takes the byte above
    EXPECT_EQ(png.PixelColor(1, 3), RGB(11, 19, 26));
}

TEST(PNGImage, DecodesInterlacedPicturesOfEverySize)
{
    // Narrow pictures leave passes empty; those carry no rows and no filter bytes.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {3, 5}, {4, 9}, {13, 7}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const auto pixel = [](int x, int y) { return bytesOf({x * 10, y * 10, x + y}); };
        TPNGImage png;
        Load(png, Png({Ihdr(w, h, 8, 2, 1), Chunk("IDAT", Deflate(Adam7Rows(w, h, pixel)))}));
        ASSERT_EQ(png.Width(), w);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(png.PixelColor(x, y), RGB(x * 10, y * 10, x + y)) << x << "," << y;
            }
        }
        // And packed pixels: 1-bit grey, each pixel x + y odd.
        const auto bit = [](int x, int y) { return bytesOf({(x + y) & 1}); };
        Load(png, Png({Ihdr(w, h, 1, 0, 1), Chunk("IDAT", Deflate(Adam7Rows(w, h, bit, 1)))}));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(png.PixelColor(x, y), (x + y) & 1 ? clWhite : clBlack) << x << "," << y;
            }
        }
    }
}

TEST(PNGImage, DamagedFilesGiveTheirMessageAndChangeNothing)
{
    const QByteArray idat = Chunk("IDAT", Deflate(Rows({bytesOf({1, 2, 3})})));
    const QByteArray good = Png({Ihdr(1, 1, 8, 2), idat});
    QByteArray badCrc = good;
    badCrc[33 + 8 + 2] ^= 1;  // a data byte of the IDAT chunk
    QByteArray lengthPastEnd = good;
    lengthPastEnd[33] = 0x40;
    const QByteArray packed = Deflate(Rows({bytesOf({1, 2, 3})}));
    const struct {
        const char* name;
        QByteArray file;
        const char* message;  // nullptr: the zlib binding's error
    } cases[] = {
        {"signature", "\x89PNG\r\n\x1a\x0b" + good.mid(8), PNGMessages::InvalidHeader},
        {"short signature", good.left(5), PNGMessages::InvalidHeader},
        {"unknown critical chunk", Png({Ihdr(1, 1, 8, 2), Chunk("ABCD", "x"), idat}),
         PNGMessages::UnknownCriticalChunk},
        {"crc", badCrc, PNGMessages::InvalidCRC},
        {"length past the end", lengthPastEnd, PNGMessages::InvalidCRC},
        {"truncated chunk", good.left(40), PNGMessages::InvalidCRC},
        {"no header", Png({idat}), PNGMessages::IHDRNotFirst},
        {"header not first", Png({Chunk("tEXt", "a\0b"), Ihdr(1, 1, 8, 2), idat}), PNGMessages::IHDRNotFirst},
        {"signature only", PngSignature, PNGMessages::IHDRNotFirst},
        {"no data", Png({Ihdr(1, 1, 8, 2)}), PNGMessages::MissingMultipleIDAT},
        {"no palette", Png({Ihdr(1, 1, 8, 3), idat}), PNGMessages::MissingPalette},
        {"palette length", Png({Ihdr(1, 1, 8, 3), Chunk("PLTE", bytesOf({1, 2, 3, 4, 5})), idat}),
         PNGMessages::InvalidPalette},
        {"palette of 257", Png({Ihdr(1, 1, 8, 3), Chunk("PLTE", QByteArray(771, '\1')), idat}),
         PNGMessages::InvalidPalette},
        {"colour type 5", Png({Ihdr(1, 1, 8, 5), idat}), PNGMessages::InvalidColorType},
        {"RGB of 4 bits", Png({Ihdr(1, 1, 4, 2), idat}), PNGMessages::InvalidColorType},
        {"palette of 16 bits", Png({Ihdr(1, 1, 16, 3), idat}), PNGMessages::InvalidColorType},
        {"depth 3", Png({Ihdr(1, 1, 3, 0), idat}), PNGMessages::InvalidColorType},
        {"interlace 2", Png({Ihdr(1, 1, 8, 2, 2), idat}), PNGMessages::UnknownInterlace},
        {"filter 5", Png({Ihdr(1, 1, 8, 2), Chunk("IDAT", Deflate(bytesOf({5, 1, 2, 3})))}),
         PNGMessages::InvalidFilterType},
        {"width 0", Png({Ihdr(0, 1, 8, 2), idat}), PNGMessages::InvalidCRC},
        {"rows cut short", Png({Ihdr(1, 2, 8, 2), idat}), nullptr},
        {"zlib stream cut", Png({Ihdr(1, 1, 8, 2), Chunk("IDAT", packed.left(packed.size() - 6))}), nullptr},
        {"huge picture, few data", Png({Ihdr(16000, 16000, 8, 2), idat}), nullptr},
    };
    TPNGImage png;
    Load(png, Png({Ihdr(2, 1, 8, 2), Chunk("tIME", bytesOf({7, 1, 1, 1, 1, 1, 1})),
                   Chunk("IDAT", Deflate(Rows({bytesOf({9, 8, 7, 6, 5, 4})})))}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Load(png, c.file);
            ADD_FAILURE() << "loaded";
        } catch (const EPNGImageException& e) {
            ASSERT_NE(c.message, nullptr) << e.Message().toStdString();
            EXPECT_EQ(e.Message(), Message(c.message));
        } catch (const EDecompressionError& e) {
            EXPECT_EQ(c.message, nullptr) << e.Message().toStdString();
        }
        EXPECT_EQ(png.Width(), 2);
        EXPECT_EQ(png.PixelColor(1, 0), RGB(6, 5, 4));
        EXPECT_EQ(png.Chunks().Count(), 4);
    }
}

// --- Chunks kept and dropped

TEST(PNGImage, AncillaryChunksFollowTheCopyRules)
{
    const QByteArray time = Chunk("tIME", bytesOf({7, 230, 1, 2, 3, 4, 5}));
    const QByteArray phys = Chunk("pHYs", bytesOf({0, 0, 11, 19, 0, 0, 11, 19, 1}));
    const QByteArray text = Chunk("tEXt", QByteArray("Title\0Cover", 11));
    const QByteArray srgb = Chunk("sRGB", bytesOf({0}));
    const QByteArray rows = Deflate(Rows({bytesOf({1, 2, 3, 4, 5, 6})}));
    // Image data split over three chunks, tIME between header and data.
    const QByteArray file = Png({Ihdr(2, 1, 8, 2), time, srgb, phys, Chunk("IDAT", rows.left(3)),
                                 Chunk("IDAT", rows.mid(3, 4)), Chunk("IDAT", rows.mid(7)), text});
    TPNGImage png;
    Load(png, file);
    EXPECT_EQ(png.PixelColor(1, 0), RGB(4, 5, 6));
    EXPECT_EQ(png.Chunks().Count(), 7);

    // As loaded: everything comes back, with one data chunk at the place of the first.
    QByteArray saved = Save(png);
    EXPECT_EQ(TypesOf(saved), "IHDR tIME sRGB pHYs IDAT tEXt IEND");
    EXPECT_EQ(ChunksOf(saved)[1].second, bytesOf({7, 230, 1, 2, 3, 4, 5}));

    // Once the pixels change, the chunks that depend on them (upper-case
    // fourth letter) go; safe-to-copy ones stay.
    png.SetPixelColor(0, 0, clRed);
    saved = Save(png);
    EXPECT_EQ(TypesOf(saved), "IHDR pHYs IDAT tEXt IEND");
    EXPECT_EQ(ChunksOf(saved)[3].second, QByteArray("Title\0Cover", 11));

    // So does a copy whose pixels stayed, until they change.
    TPNGImage unchanged;
    Load(unchanged, file);
    TPNGImage copy;
    copy.Assign(unchanged);
    EXPECT_EQ(TypesOf(Save(copy)), "IHDR tIME sRGB pHYs IDAT tEXt IEND");
    copy.SetPixelFormat(pf8bit);
    EXPECT_EQ(TypesOf(Save(copy)), "IHDR PLTE pHYs IDAT tEXt IEND");
}

TEST(PNGImage, GammaIsUsedBeforeTheDataAndEditedColoursSurvive)
{
    const QByteArray idat = Chunk("IDAT", Deflate(Rows({bytesOf({64, 128, 250})})));
    TPNGImage png;
    // Gamma 45455 is (nearly) the identity.
    Load(png, Png({Ihdr(1, 1, 8, 2), Chunk("gAMA", BigEndian(45455)), idat}));
    EXPECT_EQ(png.PixelColor(0, 0), RGB(64, 128, 250));
    const auto& identity = static_cast<TChunkGAMA&>(png.Chunks().Items(1));
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(identity.GammaTable()[i], i);
    }

    // A gamma that darkens: 255 x (i / 255)^(1 / 0.22), rounded.
    Load(png, Png({Ihdr(1, 1, 8, 2), Chunk("gAMA", BigEndian(10000)), idat}));
    const auto& gamma = static_cast<TChunkGAMA&>(png.Chunks().Items(1));
    EXPECT_EQ(gamma.GammaTable()[128], 11);
    EXPECT_EQ(gamma.GammaTable()[254], 250);
    EXPECT_EQ(png.PixelColor(0, 0), RGB(gamma.GammaTable()[64], 11, gamma.GammaTable()[250]));
    // 253 is no value of the table; edited pixels of that colour must not turn black.
    png.SetPixelColor(0, 0, RGB(253, 253, 253));
    TPNGImage reloaded;
    Load(reloaded, Save(png));
    EXPECT_GE(GetRValue(reloaded.PixelColor(0, 0)), 250);

    // A gamma of 0 means nothing: it is not used and not written back.
    Load(png, Png({Ihdr(1, 1, 8, 2), Chunk("gAMA", BigEndian(0)), idat}));
    EXPECT_EQ(png.PixelColor(0, 0), RGB(64, 128, 250));
    EXPECT_EQ(TypesOf(Save(png)), "IHDR IDAT IEND");

    // A gamma chunk after the image data does not act.
    const QByteArray late =
        PngSignature + Ihdr(1, 1, 8, 2) + idat + Chunk("gAMA", BigEndian(10000)) + Chunk("IEND", {});
    Load(png, late);
    EXPECT_EQ(png.PixelColor(0, 0), RGB(64, 128, 250));
}

TEST(PNGImage, TransparencyOfTruecolourPictures)
{
    const QByteArray idat = Chunk("IDAT", Deflate(Rows({bytesOf({1, 2, 3})})));
    TPNGImage png;
    // Three 16-bit samples, as the PNG standard has them.
    Load(png, Png({Ihdr(1, 1, 8, 2), Chunk("tRNS", bytesOf({0, 0x10, 0, 0x20, 0, 0x30})), idat}));
    EXPECT_TRUE(png.Transparent());
    EXPECT_EQ(png.TransparentColor(), RGB(0x10, 0x20, 0x30));
    // 16-bit pictures compare with the high bytes.
    Load(png, Png({Ihdr(1, 1, 16, 2), Chunk("tRNS", bytesOf({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC})),
                   Chunk("IDAT", Deflate(Rows({QByteArray(6, '\0')})))}));
    EXPECT_EQ(png.TransparentColor(), RGB(0x12, 0x56, 0x9A));
    // Files of the three-byte form are read as well.
    Load(png, Png({Ihdr(1, 1, 8, 2), Chunk("tRNS", bytesOf({7, 8, 9})), idat}));
    EXPECT_EQ(png.TransparentColor(), RGB(7, 8, 9));
    // Other colour types ignore it.
    Load(png, Png({Ihdr(1, 1, 8, 3), Chunk("PLTE", bytesOf({1, 2, 3})), Chunk("tRNS", bytesOf({0})),
                   Chunk("IDAT", Deflate(Rows({bytesOf({0})})))}));
    EXPECT_FALSE(png.Transparent());

    // Written as three 16-bit samples, read back alike.
    TPNGImage picture;
    picture.SetSize(2, 2);
    picture.SetTransparentColor(RGB(200, 100, 50));
    picture.SetTransparent(true);
    const QByteArray saved = Save(picture);
    EXPECT_EQ(TypesOf(saved), "IHDR tRNS IDAT IEND");
    EXPECT_EQ(ChunksOf(saved)[1].second, bytesOf({0, 200, 0, 100, 0, 50}));
    Load(png, saved);
    EXPECT_TRUE(png.Transparent());
    EXPECT_EQ(png.TransparentColor(), RGB(200, 100, 50));
    // A palette picture loses it.
    picture.SetPixelFormat(pf8bit);
    Load(png, Save(picture));
    EXPECT_FALSE(png.Transparent());
}

// --- Writing

TEST(PNGImage, WritesChunksInTheirOrderWithoutChangingTheBitmap)
{
    TPNGImage picture;
    picture.SetSize(3, 2);
    EXPECT_EQ(TypesOf(Save(picture)), "IHDR IDAT IEND");
    picture.SetPixelFormat(pf8bit);
    EXPECT_EQ(TypesOf(Save(picture)), "IHDR PLTE IDAT IEND");

    TPNGImage deep;
    deep.SetPixelFormat(pf32bit);
    deep.SetSize(2, 1);
    deep.SetPixelColor(1, 0, RGB(1, 2, 3));
    const quint64 stamp = deep.ChangeStamp();
    const QByteArray saved = Save(deep);
    const QByteArray header = ChunksOf(saved)[0].second;
    EXPECT_EQ(header.mid(8).toHex(), "0802000000");  // depth 8, colour type 2
    EXPECT_EQ(deep.PixelFormat(), pf32bit);
    EXPECT_EQ(deep.ChangeStamp(), stamp);
    TPNGImage back;
    Load(back, saved);
    EXPECT_EQ(back.PixelColor(1, 0), RGB(1, 2, 3));

    // Index errors of the list and the registry.
    EXPECT_EQ(gChunkClasses().Count(), 7);
    EXPECT_EQ(gChunkClasses().IndexOfType(MakeChunkType("tRNS")), 6);
    try {
        picture.Chunks().Items(99);
        ADD_FAILURE();
    } catch (const EPNGImageException& e) {
        EXPECT_EQ(e.Message(), Message(PNGMessages::ChunkIndexOutOfRange));
    }
    EXPECT_THROW(picture.Chunks().Move(0, 9), EPNGImageException);
    try {
        gChunkClasses().Get(7);
        ADD_FAILURE();
    } catch (const EPNGImageException& e) {
        EXPECT_EQ(e.Message(), Message(PNGMessages::ChunkClassIndexOutOfRange));
    }
    try {
        picture.Chunks().Remove(deep.Chunks().Items(0));
        ADD_FAILURE();
    } catch (const EPNGImageException& e) {
        EXPECT_EQ(e.Message(), Message(PNGMessages::UnknownChunk));
    }
}

TEST(PNGImage, FilterChoice)
{
    TPNGImage picture;
    picture.SetSize(4, 2);
    for (int x = 0; x < 4; ++x) {
        picture.SetPixelColor(x, 0, RGB(90, 90, 90));   // grey: the raw row wins the tie
        picture.SetPixelColor(x, 1, RGB(200, 30, 10));  // one colour: Sub
    }
    EXPECT_EQ(FilterTypes(Save(picture), 12), (std::vector<int>{0, 1}));
    picture.SetWriteFilters(1);
    EXPECT_EQ(picture.WriteFilters(), 1);
    EXPECT_EQ(FilterTypes(Save(picture), 12), (std::vector<int>{0, 0}));
    picture.SetWriteFilters(0x1E);
    EXPECT_EQ(picture.WriteFilters(), 0x1F);  // None is always in the set

    // A first row of one non-grey colour; Paeth gives the same row as Sub and loses the tie.
    TPNGImage colour;
    colour.SetSize(4, 1);
    for (int x = 0; x < 4; ++x) {
        colour.SetPixelColor(x, 0, RGB(200, 30, 10));
    }
    EXPECT_EQ(FilterTypes(Save(colour), 12), (std::vector<int>{1}));
}

TEST(PNGImage, QtReadsWhatWeWriteAndWeReadWhatQtWrites)
{
    for (const TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf24bit, pf32bit}) {
        SCOPED_TRACE(BitsPerPixel(format));
        TPNGImage picture;
        picture.SetSize(37, 11);
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 37; ++x) {
                picture.SetPixelColor(x, y, RGB(x * 7, y * 23, (x * y) % 256));
            }
        }
        picture.SetPixelFormat(format);
        const QImage ours = picture.ToQImage().convertToFormat(QImage::Format_RGB32);
        const QImage qt = QtRead(Save(picture)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(qt.isNull());
        EXPECT_EQ(qt, ours);

        // And back: Qt's own file of the same picture reads as the same pixels.
        QByteArray qtFile;
        QBuffer buffer(&qtFile);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.ToQImage().save(&buffer, "PNG"));
        TPNGImage reread;
        Load(reread, qtFile);
        EXPECT_EQ(reread.ToQImage().convertToFormat(QImage::Format_RGB32), ours);
    }
    // Qt's grey and alpha pictures.
    QImage grey(5, 3, QImage::Format_Grayscale8);
    grey.fill(77);
    QImage alpha(5, 3, QImage::Format_ARGB32);
    alpha.fill(qRgba(10, 20, 30, 40));
    for (const QImage& image : {grey, alpha}) {
        QByteArray qtFile;
        QBuffer buffer(&qtFile);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "PNG"));
        TPNGImage reread;
        Load(reread, qtFile);
        EXPECT_EQ(reread.PixelColor(4, 2) & 0xFFFFFF,
                  image.format() == QImage::Format_Grayscale8 ? RGB(77, 77, 77) : RGB(10, 20, 30));
    }
}

TEST(PNGImage, ReportsProgress)
{
    TPNGImage picture;
    picture.SetSize(3, 4);
    std::vector<std::pair<int, QString>> reports;
    picture.OnProgress = [&reports](TProgressStage, int percent, bool, const TRect&, const QString& message) {
        reports.emplace_back(percent, message);
    };
    const QByteArray saved = Save(picture);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[3], std::make_pair(75, QString()));
    reports.clear();
    Load(picture, saved);
    ASSERT_EQ(reports.size(), 2u + 4u);  // header and data chunk, four rows
    EXPECT_EQ(reports[0].second, QStringLiteral("Loading..."));
    EXPECT_EQ(reports.back(), std::make_pair(50 + 75 / 2, QStringLiteral("Drawing...")));
}

}  // namespace
