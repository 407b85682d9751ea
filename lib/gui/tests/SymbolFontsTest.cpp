#include "lib/gui/SymbolFonts.h"

#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPFont.h"
#include "platform/gdiplus/GPFontFamily.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/gdiplus/GPStringFormat.h"
#include "platform/rtl/CodePage.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

const QString Wingdings = QStringLiteral("Wingdings");

// The character of a Windows-1252 code, as the program holds it.
QString Ansi(int code)
{
    return AnsiToUnicode(QByteArray(1, static_cast<char>(code)));
}

QString Ucs4(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

TEST(SymbolFonts, SeparatorsAndFrameSymbolsShowTheFontsCharacters)
{
    const struct {
        int Code;
        char32_t Shown;
    } cases[] = {
        // The separators drawn in the symbol face.
        {108, 0x25CF},   // black circle
        {110, 0x25A0},   // black square
        {111, 0x25A1},   // white square
        {115, 0x2B27},   // black medium lozenge
        {116, 0x29EB},   // black lozenge
        {117, 0x25C6},   // black diamond
        {118, 0x2756},   // black diamond minus white x
        {119, 0x2B25},   // black medium diamond
        {122, 0x2318},   // place of interest sign
        {129, 0x2460},   // circled digit one
        {130, 0x2461},   // ... two
        {133, 0x2464},   // ... five
        {137, 0x2468},   // ... nine
        {167, 0x25AA},   // black small square
        {169, 0x1F7C2},  // three pointed black star
        {170, 0x2726},   // black four pointed star
        {171, 0x2605},   // black star
        {172, 0x2736},   // six pointed black star
        {173, 0x2734},   // eight pointed black star
        {174, 0x2739},   // twelve pointed black star
        {175, 0x2735},   // eight pointed pinwheel star
        {176, 0x2BD0},   // square position indicator
        {177, 0x2316},   // position indicator
        {178, 0x27E1},   // white concave-sided diamond
        {179, 0x2311},   // square lozenge
        {180, 0x2BD1},   // uncertainty sign
        {181, 0x272A},   // circled white star
        {195, 0x2BB0},   // the pilcrow's stand-in: ribbon arrow down left
        {220, 0x2B8A},   // rightwards black circled white arrow
        {234, 0x1F87B},  // heavy downwards arrow
        // Characters of symbol frames and the rating.
        {0x21, 0x1F589},  // the frame's default: lower left pencil
        {0x4A, 0x263A},   // white smiling face
        {0x4B, 0x1F610},  // neutral face
        {0x4C, 0x2639},   // white frowning face
        {0x54, 0x2744},   // snowflake
        {0x58, 0x2720},   // maltese cross
        {0x76, 0x2756},   // black diamond minus white x
        {0xAB, 0x2605},   // black star
        {0xB6, 0x2730},   // shadowed white star
        {0xFC, 0x2714},   // heavy check mark
        {0xFE, 0x1F5F9},  // ballot box with bold check
    };
    for (const auto& c : cases) {
        const TSymbolText shown = MapSymbolFont(Wingdings, Ansi(c.Code));
        EXPECT_EQ(shown.Text, Ucs4(c.Shown)) << c.Code;
        EXPECT_NE(shown.Face, Wingdings) << c.Code;
    }
}

TEST(SymbolFonts, TextIsMappedCharacterByCharacterOnlyInTheSymbolFace)
{
    const TSymbolText mixed = MapSymbolFont(QStringLiteral("wingdings"), QStringLiteral("J K"));
    EXPECT_EQ(mixed.Text, Ucs4(0x263A) + QLatin1Char(' ') + Ucs4(0x1F610));

    const TSymbolText other = MapSymbolFont(QStringLiteral("Arial"), QStringLiteral("J"));
    EXPECT_EQ(other.Face, QStringLiteral("Arial"));
    EXPECT_EQ(other.Text, QStringLiteral("J"));

    // A code the font leaves empty, and a character outside the code page, stay.
    EXPECT_EQ(MapSymbolFont(Wingdings, QString(QChar(0x7F))).Text, QString(QChar(0x7F)));
    EXPECT_EQ(MapSymbolFont(Wingdings, QString(QChar(0x263A))).Text, QString(QChar(0x263A)));
    // A byte read as Latin-1 is the same code as its Windows-1252 character.
    EXPECT_EQ(MapSymbolFont(Wingdings, QString(QChar(0x83))).Text, MapSymbolFont(Wingdings, Ansi(0x83)).Text);
}

// Every printable code draws ink in the face the mapping names, from a glyph
// that face or the font system's fallback has (never a replacement box).
TEST(SymbolFonts, EveryPrintableCodeDrawsAGlyph)
{
    TGPBitmap bitmap(48, 48, PixelFormat32bppARGB);
    TGPGraphics graphics(bitmap);
    graphics.SetPageUnit(UnitPixel);
    const TGPSolidBrush black(0xFF000000);
    for (int code = 0x21; code <= 0xFF; ++code) {
        if (code == 0x7F) {
            continue;
        }
        const TSymbolText shown = MapSymbolFont(Wingdings, Ansi(code));
        ASSERT_EQ(QFontMetricsF(QFont(shown.Face)).inFontUcs4(shown.Text.toUcs4().front()), true) << code;
        graphics.Clear(0xFFFFFFFF);
        const TGPFont font(shown.Face, 28, FontStyleRegular, UnitPixel);
        graphics.DrawString(shown.Text, font, TGPPointF{4, 4}, nullptr, black);
        int ink = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                ARGB color = 0;
                bitmap.GetPixel(x, y, &color);
                ink += qGray(color) < 128;
            }
        }
        EXPECT_GT(ink, 0) << code;
    }
}

// The frame builds its symbol as a glyph outline in the mapped face.
TEST(SymbolFonts, AFrameSymbolHasAnOutline)
{
    const TSymbolText shown = MapSymbolFont(Wingdings, Ansi(0xAB));
    TGPGraphicsPath path;
    path.AddString(shown.Text, TGPFontFamily(shown.Face), 0, 20 * 254.0f / 72.0f, TGPPointF{0, 0},
                   &TGPStringFormat::GenericTypographic());
    TGPRectF bounds;
    path.GetBounds(&bounds);
    EXPECT_GT(path.GetPointCount(), 0);
    EXPECT_GT(bounds.Width, 20.0f);
    EXPECT_GT(bounds.Height, 20.0f);
}

}  // namespace
