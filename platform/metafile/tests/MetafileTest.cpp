/*
 * Tests loading, playing and saving of metafiles that are built in memory. EmfBuilder assembles
 * enhanced metafiles record by record and HandMadeWmf writes a Windows metafile word by word;
 * Loaded turns the bytes into a TMetafile and Played draws that onto a white bitmap. The tests
 * then compare single pixels or count the pixels of one colour, since the shapes are placed at
 * known coordinates. Records take effect in the order they are added, so pens, brushes and state
 * have to come before the shapes that use them, and Finish comes last.
 */
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/metafile/Metafile.h"
#include "platform/stream/MemoryStream.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <uemf.h>

#include <cstring>
#include <functional>

namespace {

constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;
constexpr ARGB kBlack = 0xFF000000;

// The path is the same for each builder, and the destructor removes the file, so one builder
// should be gone before the next is made.
constexpr const char* ScratchFile = ZKX_BINARY_DIR "/metafile-builder.emf";

// An enhanced metafile of 200 x 100 reference pixels (20 x 10 mm) made with
// libuemf: the header, what Body appends, the end record.
class EmfBuilder {
public:
    EmfBuilder()
    {
        // libuemf opens the file it would finish into; the bytes are taken
        // from its buffer instead, and the empty file is removed.
        emf_start(ScratchFile, 4096, 4096, &FTrack);
        htable_create(32, 32, &FHandles);
        // The bounds include their last pixel, so 0 to 199 is 200 pixels. The frame counts
        // hundredths of a millimetre, so 2000 x 1000 is 20 x 10 mm.
        const U_RECTL bounds = rectl_set(U_POINTL{0, 0}, U_POINTL{199, 99});
        const U_RECTL frame = rectl_set(U_POINTL{0, 0}, U_POINTL{2000, 1000});
        Add(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(200, 100), sizel_set(20, 10), 0));
    }
    ~EmfBuilder()
    {
        emf_free(&FTrack);
        htable_free(&FHandles);
        QFile::remove(QString::fromLatin1(ScratchFile));
    }
    // The 1 makes libuemf free the record once it is appended. Records therefore have to come from
    // malloc, as those of the libuemf set functions do, and must not be used afterwards.
    void Add(char* record) { emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), FTrack, 1); }
    // Creating a brush stores its new handle in ih, and the select record then refers to that
    // handle; without the second record the old brush would stay in use. HatchBrush and Pen work
    // the same way.
    void SolidBrush(U_COLORREF color)
    {
        uint32_t ih = 0;
        Add(createbrushindirect_set(&ih, FHandles, logbrush_set(U_BS_SOLID, color, 0)));
        Add(selectobject_set(ih, FHandles));
    }
    void HatchBrush(U_COLORREF color, int hatch)
    {
        uint32_t ih = 0;
        Add(createbrushindirect_set(&ih, FHandles, logbrush_set(U_BS_HATCHED, color, hatch)));
        Add(selectobject_set(ih, FHandles));
    }
    void Pen(uint32_t style, int width, U_COLORREF color)
    {
        uint32_t ih = 0;
        Add(createpen_set(&ih, FHandles, logpen_set(style, U_POINT{width, 0}, color)));
        Add(selectobject_set(ih, FHandles));
    }
    // The null pen is a stock object, so it is selected without a create record. Shapes drawn with
    // it have no outline to disturb pixel checks near their edges.
    void NullPen() { Add(selectobject_set(U_NULL_PEN, FHandles)); }
    void Rect(int l, int t, int r, int b)
    {
        Add(U_EMRRECTANGLE_set(rectl_set(U_POINTL{l, t}, U_POINTL{r, b})));
    }
    QByteArray Finish()
    {
        // The end record goes in first, so that the size and the record count written below
        // include it.
        Add(U_EMREOF_set(0, nullptr, FTrack));
        QByteArray bytes(FTrack->buf, static_cast<qsizetype>(FTrack->used));
        // The header was appended before the final totals were known. Its file size lies at byte
        // 48 and its record count at byte 52, and both are filled in on the copy, which outlives
        // the builder.
        qToLittleEndian<quint32>(static_cast<quint32>(bytes.size()), bytes.data() + 48);
        qToLittleEndian<quint32>(FTrack->records, bytes.data() + 52);
        return bytes;
    }
    // Lets a test create objects the builder has no method for, such as a font, with handles from
    // the same table.
    EMFHANDLES* Handles() { return FHandles; }

private:
    EMFTRACK* FTrack = nullptr;
    EMFHANDLES* FHandles = nullptr;
};

const U_COLORREF Red = colorref_set(255, 0, 0);
const U_COLORREF Blue = colorref_set(0, 0, 255);
const U_COLORREF Black = colorref_set(0, 0, 0);

// The metafile played onto a white 200 x 100 picture, one pixel a reference pixel.
class Played {
public:
    explicit Played(const TMetafile& metafile) : FBitmap(200, 100), FGraphics(FBitmap)
    {
        FGraphics.Clear(kWhite);
        Result = metafile.Play(FGraphics, TGPRectF{0, 0, 200, 100});
    }
    ARGB At(int x, int y) const
    {
        ARGB color = 0;
        FBitmap.GetPixel(x, y, &color);
        return color;
    }
    // Right and bottom are exclusive. Colours must match exactly, so blended pixels at smoothed
    // edges are not counted.
    int Count(int l, int t, int r, int b, ARGB color) const
    {
        int n = 0;
        for (int y = t; y < b; ++y) {
            for (int x = l; x < r; ++x) {
                n += At(x, y) == color;
            }
        }
        return n;
    }
    TMetafilePlayResult Result;

private:
    // Must stay declared before FGraphics: members are built in this order, and the graphics
    // object is constructed on the bitmap.
    TGPBitmap FBitmap;
    TGPGraphics FGraphics;
};

// Channels within a few steps of one another (the picture is smoothed).
bool Near(ARGB a, ARGB b)
{
    for (int shift : {0, 8, 16, 24}) {
        // The channels become int before the subtraction, as an unsigned difference would wrap
        // instead of going negative. A distance of 8 still passes, 9 does not.
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) {
            return false;
        }
    }
    return true;
}

TMetafile Loaded(const QByteArray& bytes)
{
    TMetafile metafile;
    metafile.LoadFromBytes(bytes);
    return metafile;
}

TEST(MetafileTest, EnhancedShapesPensAndBrushes)
{
    EmfBuilder emf;
    emf.NullPen();
    emf.SolidBrush(Red);
    emf.Rect(10, 10, 60, 60);
    emf.SolidBrush(Blue);
    emf.Add(U_EMRELLIPSE_set(rectl_set(U_POINTL{70, 10}, U_POINTL{130, 70})));
    const U_POINT16 triangle[] = {point16_set(140, 90), point16_set(190, 90), point16_set(165, 10)};
    emf.SolidBrush(Red);
    emf.Add(U_EMRPOLYGON16_set(rectl_set(U_POINTL{140, 10}, U_POINTL{190, 90}), 3, triangle));
    // A pen ten units wide along y = 80 from x = 10 to 60.
    emf.Pen(U_PS_SOLID | U_PS_GEOMETRIC, 10, Black);
    emf.Add(U_EMRMOVETOEX_set(U_POINTL{10, 80}));
    emf.Add(U_EMRLINETO_set(U_POINTL{60, 80}));
    const TMetafile metafile = Loaded(emf.Finish());
    EXPECT_TRUE(metafile.Enhanced());
    // In hundredths of a millimetre, as given in the frame of the header.
    EXPECT_EQ(metafile.MMWidth(), 2000);
    EXPECT_EQ(metafile.MMHeight(), 1000);

    const Played p(metafile);
    EXPECT_EQ(p.Result.Skipped, 0);
    EXPECT_EQ(p.At(35, 35), kRed);
    EXPECT_EQ(p.At(100, 40), kBlue);
    EXPECT_EQ(p.At(72, 12), kWhite);  // outside the ellipse, inside its box
    EXPECT_EQ(p.At(165, 70), kRed);
    // Inside the triangle's box but outside its left side, which is at about x = 162 at this
    // height.
    EXPECT_EQ(p.At(145, 20), kWhite);
    EXPECT_EQ(p.At(35, 84), kBlack);  // four units off the line's middle
    // The pen covers y = 75 to 85, so this point is past its edge.
    EXPECT_EQ(p.At(35, 88), kWhite);
}

// The same hatch is played with both background modes. Opaque fills the gaps between the lines
// with the background colour, here blue; transparent leaves the white picture showing through.
TEST(MetafileTest, HatchDrawsForeAndBackColour)
{
    for (const bool opaque : {true, false}) {
        EmfBuilder emf;
        emf.Add(U_EMRSETBKMODE_set(opaque ? U_OPAQUE : U_TRANSPARENT));
        emf.Add(U_EMRSETBKCOLOR_set(colorref_set(0, 0, 255)));
        emf.NullPen();
        emf.HatchBrush(Red, U_HS_CROSS);
        emf.Rect(0, 0, 100, 100);
        const Played p(Loaded(emf.Finish()));
        SCOPED_TRACE(opaque);
        // The counted square has 80 x 80 = 6400 pixels, and it keeps ten units away from the
        // rectangle's edges. The lines take a smaller part of it and the gaps more than 3000,
        // which must be blue or white depending on the mode.
        EXPECT_GT(p.Count(10, 10, 90, 90, kRed), 500);
        EXPECT_EQ(p.Count(10, 10, 90, 90, kBlue) > 3000, opaque);
        EXPECT_EQ(p.Count(10, 10, 90, 90, kWhite) > 3000, !opaque);
    }
}

TEST(MetafileTest, ClipTransformAndSavedState)
{
    EmfBuilder emf;
    emf.NullPen();
    emf.SolidBrush(Red);
    emf.Add(U_EMRSAVEDC_set());
    emf.Add(U_EMRINTERSECTCLIPRECT_set(rectl_set(U_POINTL{0, 0}, U_POINTL{100, 50})));
    // Covers the whole picture, so what stays white outside (0, 0)-(100, 50) was held back by the
    // clip.
    emf.Rect(0, 0, 200, 100);
    // A negative number counts back from the current state, so -1 restores the one saved last.
    emf.Add(U_EMRRESTOREDC_set(-1));
    // Moved 150 to the right by the world transform.
    emf.Add(U_EMRSETWORLDTRANSFORM_set(xform_set(1, 0, 0, 1, 150, 0)));
    emf.SolidBrush(Blue);
    // The shift puts this rectangle at x = 150 to 190. It lies below y = 50, so it would not show
    // at all if the clip were still in force.
    emf.Rect(0, 60, 40, 100);
    const Played p(Loaded(emf.Finish()));
    EXPECT_EQ(p.At(50, 25), kRed);
    EXPECT_EQ(p.At(150, 25), kWhite);
    EXPECT_EQ(p.At(50, 75), kWhite);
    EXPECT_EQ(p.At(170, 80), kBlue);  // the clip was restored with the state
    EXPECT_EQ(p.At(20, 80), kWhite);
}

TEST(MetafileTest, StretchedDibAndText)
{
    EmfBuilder emf;
    // A 2 x 1 picture of 24 bits: blue, red (rows bottom up, padded to 4 bytes).
    const U_BITMAPINFOHEADER header = bitmapinfoheader_set(2, 1, 1, 24, U_BI_RGB, 8, 0, 0, 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    // Each pixel is stored blue, green, red: 255, 0, 0 is blue and 0, 0, 255 is red. Two pixels
    // take 6 bytes, and two more pad the row to 8.
    char pixels[8] = {char(255), 0, 0, 0, 0, char(255), 0, 0};
    emf.Add(U_EMRSTRETCHDIBITS_set(rectl_set(U_POINTL{0, 0}, U_POINTL{99, 49}), U_POINTL{0, 0},
                                   U_POINTL{100, 50}, U_POINTL{0, 0}, U_POINTL{2, 1}, U_DIB_RGB_COLORS,
                                   U_SRCCOPY, info, sizeof pixels, pixels));
    // The record carries its own copy of the bitmap header, so this one can go already.
    free(info);
    // A big letter at (110, 10), its top there.
    U_LOGFONT font = logfont_set(-60, 0, 0, 0, U_FW_BOLD, 0, 0, 0, U_ANSI_CHARSET, 0, 0, 0, 0, nullptr);
    const char16_t face[] = u"Arial";
    // The face was left null above and is copied in here with its terminating zero.
    std::memcpy(font.lfFaceName, face, sizeof face);
    char* elf = reinterpret_cast<char*>(&font);
    uint32_t ih = 0;
    emf.Add(extcreatefontindirectw_set(&ih, emf.Handles(), elf, nullptr));
    emf.Add(selectobject_set(ih, emf.Handles()));
    emf.Add(U_EMRSETBKMODE_set(U_TRANSPARENT));
    uint16_t text[] = {'H', 0};
    uint32_t advance[] = {40};
    // One character of two bytes, with the advance of 40 units given explicitly.
    auto* emrText = reinterpret_cast<PU_EMRTEXT>(
        emrtext_set(U_POINTL{110, 10}, 1, 2, text, U_ETO_NONE, U_RCL_DEF, advance));
    emf.Add(U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1, 1, emrText));
    free(emrText);
    const Played p(Loaded(emf.Finish()));
    EXPECT_EQ(p.Result.Skipped, 0);
    // Stretching may blend the two pixels around x = 50, so the probes sit well inside each half
    // and allow a small difference.
    EXPECT_TRUE(Near(p.At(20, 25), kBlue));
    EXPECT_TRUE(Near(p.At(80, 25), kRed));
    EXPECT_EQ(p.At(50, 75), kWhite);
    EXPECT_GT(p.Count(110, 10, 170, 80, kBlack), 300);
    // A letter hung from y = 10 with a height of 60 ends above y = 80, so no black may appear down
    // here.
    EXPECT_EQ(p.Count(0, 80, 200, 100, kBlack), 0);
}

TEST(MetafileTest, UnknownRecordIsSkippedAndCounted)
{
    EmfBuilder emf;
    emf.NullPen();
    emf.SolidBrush(Red);
    char unknown[12] = {};
    // A record begins with its type and its size in bytes, four bytes each. The size of 12 is what
    // lets a player step over a type it does not know.
    qToLittleEndian<quint32>(0x7777, unknown);
    qToLittleEndian<quint32>(12, unknown + 4);
    // Add frees what it is given, so the array on the stack has to be copied to the heap first.
    char* copy = static_cast<char*>(malloc(sizeof unknown));
    std::memcpy(copy, unknown, sizeof unknown);
    emf.Add(copy);
    emf.Rect(0, 0, 100, 100);
    const Played p(Loaded(emf.Finish()));
    EXPECT_EQ(p.Result.Skipped, 1);
    // The rectangle follows the unknown record, so its colour shows that playing went on
    // afterwards.
    EXPECT_EQ(p.At(50, 50), kRed);
}

// A placeable Windows metafile by hand: box (0, 0)-(200, 100) at 1440 units
// an inch; a red brush and a rectangle.
QByteArray HandMadeWmf()
{
    QByteArray bytes;
    const auto word = [&](quint16 v) { bytes.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto dword = [&](quint32 v) { word(quint16(v & 0xFFFF)), word(quint16(v >> 16)); };
    dword(0x9AC6CDD7);
    word(0);
    // Left, top, right and bottom of the box. The placeable header ends after the checksum at 22
    // bytes, the offset used for patching below.
    word(0), word(0), word(200), word(100);
    word(1440);
    dword(0);
    word(0);  // checksum, not checked
    // Header: type 1, 9 words, version 0x300, size, 1 object, largest record, 0 parameters.
    word(1), word(9), word(0x300), dword(0), word(1), dword(7), word(0);
    // Record sizes count 16-bit words, including the two of the size itself and one for the
    // function: 3 + 4 words of parameters make 7.
    dword(7), word(0x02FC), word(0), dword(0x000000FF), word(0);    // CreateBrushIndirect: solid red
    dword(4), word(0x012D), word(0);                                // SelectObject 0
    // Parameters are stored last first: bottom, right, top, left.
    dword(7), word(0x041B), word(50), word(100), word(0), word(0);  // Rectangle(0, 0, 100, 50)
    dword(3), word(0x0000);                                         // end
    // The size leaves out the 22 bytes of the placeable header. Here it is 9 + 7 + 4 + 7 + 3 = 30
    // words, written at byte 6 of the standard header.
    const quint32 words = quint32((bytes.size() - 22) / 2);
    qToLittleEndian<quint32>(words, bytes.data() + 22 + 6);
    return bytes;
}

TEST(MetafileTest, PlaceableWindowsMetafile)
{
    const TMetafile metafile = Loaded(HandMadeWmf());
    EXPECT_FALSE(metafile.Enhanced());
    // 200 / 1440 x 2540 hundredths of a millimetre is 352.8, rounded to 353.
    EXPECT_EQ(metafile.MMWidth(), 353);  // 200 / 1440 inch
    const Played p(metafile);
    EXPECT_EQ(p.Result.Skipped, 0);
    EXPECT_EQ(p.At(50, 25), kRed);
    EXPECT_EQ(p.At(150, 25), kWhite);
    EXPECT_EQ(p.At(50, 75), kWhite);
}

TEST(MetafileTest, DamagedFilesFailAndKeepThePicture)
{
    EmfBuilder emf;
    emf.SolidBrush(Red);
    emf.Rect(0, 0, 10, 10);
    const QByteArray good = emf.Finish();
    QByteArray oversized = good;
    // Counts back from the end over the end record of 20 bytes and the rectangle record of 24,
    // then 4 on to the rectangle's size field. The rectangle must therefore stay the last shape
    // added above.
    qToLittleEndian<quint32>(0x7FFFFFF0, oversized.data() + good.size() - 20 - 24 + 4);
    const QByteArray wmf = HandMadeWmf();
    QByteArray wmfOversized = wmf;
    // The first record follows the 22 + 18 bytes of the two headers, and its size comes first in
    // it.
    qToLittleEndian<quint32>(0x7FFF, wmfOversized.data() + 22 + 18);
    // The truncated ones stop inside their headers; the oversized ones have a record that claims
    // to run far past the end.
    const QList<QByteArray> damaged = {good.left(40), oversized, wmf.left(30), wmfOversized,
                                       QByteArray("not a metafile at all")};
    for (const QByteArray& bytes : damaged) {
        TMetafile metafile;
        // A good picture is loaded first, so that the failed load can be seen to leave it
        // unchanged.
        metafile.LoadFromBytes(good);
        EXPECT_THROW(metafile.LoadFromBytes(bytes), EInvalidGraphic);
        EXPECT_EQ(metafile.Bytes(), good);
    }
}

TEST(MetafileTest, FileRoundTripKeepsTheBytes)
{
    const QByteArray wmf = HandMadeWmf();
    const QString path = QString::fromLatin1(ZKX_BINARY_DIR) + QStringLiteral("/metafile-test.wmf");
    Loaded(wmf).SaveToFile(path);
    TMetafile metafile;
    metafile.LoadFromFile(path);
    EXPECT_EQ(metafile.Bytes(), wmf);
    QFile::remove(path);
    // With the file gone the load has to fail. The exception is caught by hand because its
    // message, which must name the file, is checked as well.
    try {
        metafile.LoadFromFile(path);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("metafile-test.wmf")));
    }
}

}  // namespace
