/*
 * Pins down the small helpers for paths, texts, numbers, rectangles and colours with fixed
 * expected values. The tests share no fixture and can run in any order. Many cases sit on an edge,
 * such as empty text, an index out of range, a rounding or a 16-bit cut, and so record behaviour
 * that callers may depend on.
 */
#include "lib/gui/Basics.h"

#include <gtest/gtest.h>

#include <climits>

TEST(BasicsTest, TrailingSeparators)
{
    EXPECT_EQ(AddBackslash(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
    // A backslash at the end counts as a separator too, so no slash is added.
    EXPECT_EQ(AddBackslash(QStringLiteral("C:\\x\\")), QStringLiteral("C:\\x\\"));
    // An empty path becomes the root, not an empty text.
    EXPECT_EQ(AddBackslash(QString()), QStringLiteral("/"));
    EXPECT_EQ(RemoveBackslash(QStringLiteral("/a/b/")), QStringLiteral("/a/b"));
    EXPECT_EQ(RemoveBackslash(QStringLiteral("C:\\x\\")), QStringLiteral("C:\\x"));
    EXPECT_EQ(RemoveBackslash(QStringLiteral("/a/b")), QStringLiteral("/a/b"));
}

TEST(BasicsTest, CharAtAndLineBreaks)
{
    // Positions count from 1; 0 and anything past the end give the null character.
    EXPECT_EQ(CharAt(QStringLiteral("abc"), 1), QLatin1Char('a'));
    EXPECT_EQ(CharAt(QStringLiteral("abc"), 3), QLatin1Char('c'));
    EXPECT_EQ(CharAt(QStringLiteral("abc"), 0), QChar(0));
    EXPECT_EQ(CharAt(QStringLiteral("abc"), 4), QChar(0));

    // The line feed comes before the carriage return here, the reverse of the usual pair.
    EXPECT_EQ(BarsToLineBreaks(QStringLiteral("a|b|")), QStringLiteral("a\n\rb\n\r"));
    // With a CR LF pair in the text, the pair becomes one space and the bar stays; in the next
    // case, without a pair, the bar becomes the space and the lone line feed stays.
    EXPECT_EQ(LineBreaksToSpaces(QStringLiteral("a\r\nb|c")), QStringLiteral("a b|c"));
    EXPECT_EQ(LineBreaksToSpaces(QStringLiteral("a|b\nc")), QStringLiteral("a b\nc"));
    EXPECT_EQ(LineBreaksToSpaces(QString()), QString());
}

TEST(BasicsTest, GetDelimitedPart)
{
    const QChar sep = QLatin1Char(';');
    EXPECT_EQ(GetDelimitedPart(QStringLiteral("a;b;c"), 2, sep), QStringLiteral("b"));
    EXPECT_EQ(GetDelimitedPart(QStringLiteral("a;b;c"), 3, sep), QStringLiteral("c"));
    // Part 0 is treated like part 1, while a part past the last is empty.
    EXPECT_EQ(GetDelimitedPart(QStringLiteral("a;b;c"), 0, sep), QStringLiteral("a"));
    EXPECT_EQ(GetDelimitedPart(QStringLiteral("a;b"), 3, sep), QString());
    EXPECT_EQ(GetDelimitedPart(QStringLiteral("abc"), 1, sep), QStringLiteral("abc"));
}

TEST(BasicsTest, CodePageTexts)
{
    // Ü is 9A and ä is 84 in the OEM code pages 437 and 850.
    EXPECT_EQ(StrToOem(QStringLiteral("Ü-ä")), QByteArray("\x9A-\x84"));
    // The fractions are cut, not rounded: 72.9 gives 72, which is H, where 73 would be I.
    const float values[] = {72.9f, 105.2f};
    EXPECT_EQ(FloatsToStr(values), QStringLiteral("Hi"));
}

TEST(BasicsTest, SmallNumberHelpers)
{
    EXPECT_EQ(IntMax(-3, 2), 2);
    EXPECT_EQ(IntMin(-3, 2), -3);
    // The counter goes 2, 1, 0, -1: the result is true from 0 on, and counting continues below it.
    int counter = 2;
    EXPECT_FALSE(CountDown(counter));
    EXPECT_TRUE(CountDown(counter));
    EXPECT_TRUE(CountDown(counter));
    EXPECT_EQ(counter, -1);

    quint16 q = 0;
    quint16 r = 0;
    // 200000 / 3 is 66666 remainder 2; the quotient passes 16 bits, so 66666 - 65536 = 1130 is
    // expected.
    DivModWord(200000, 3, q, r);
    EXPECT_EQ(q, static_cast<quint16>(66666));
    EXPECT_EQ(r, 2);
    DivModWord(0x30001, 1, q, r);
    EXPECT_EQ(q, 1);  // cut to 16 bits
    EXPECT_THROW(DivModWord(1, 0, q, r), EDivByZero);
}

TEST(BasicsTest, IntToStrZero)
{
    // The width is a minimum: longer numbers are not cut, width 0 still gives a digit, and a minus
    // sign takes one of the places.
    EXPECT_EQ(IntToStrZero(7, 3), QStringLiteral("007"));
    EXPECT_EQ(IntToStrZero(12345, 3), QStringLiteral("12345"));
    EXPECT_EQ(IntToStrZero(0, 0), QStringLiteral("0"));
    // The sign stands before the zeros, not among them.
    EXPECT_EQ(IntToStrZero(-7, 4), QStringLiteral("-007"));
}

TEST(BasicsTest, IntToStrSep)
{
    EXPECT_EQ(IntToStrSep(-1234567), QStringLiteral("-1.234.567"));
    EXPECT_EQ(IntToStrSep(999), QStringLiteral("999"));
    EXPECT_EQ(IntToStrSep(1000), QStringLiteral("1.000"));
    EXPECT_EQ(IntToStrSep(0), QStringLiteral("0"));
    EXPECT_EQ(IntToStrSep(INT_MAX), QStringLiteral("2.147.483.647"));
    // The smallest integer has no positive counterpart in 32 bits.
    EXPECT_EQ(IntToStrSep(INT_MIN), QStringLiteral("-2.147.483.648"));
}

TEST(BasicsTest, StrToIntDefSepAndTrailingNumber)
{
    EXPECT_EQ(StrToIntDefSep(QStringLiteral("1.234"), -1), 1234);
    EXPECT_EQ(StrToIntDefSep(QStringLiteral("12 Stück"), -1), 12);
    EXPECT_EQ(StrToIntDefSep(QStringLiteral("-1.234.567"), 0), -1234567);
    EXPECT_EQ(StrToIntDefSep(QStringLiteral("abc"), -1), -1);
    EXPECT_EQ(StrToIntDefSep(QString(), -1), -1);
    // A minus sign inside the number gives the default, as does the next value, which is too large
    // for 32 bits.
    EXPECT_EQ(StrToIntDefSep(QStringLiteral("1-2"), -1), -1);
    EXPECT_EQ(StrToIntDefSep(QStringLiteral("99999999999"), -1), -1);

    EXPECT_EQ(TrailingNumber(QStringLiteral("Format12")), 12);
    // Only digits at the very end count. Without them the result is 0, the same as for a real
    // trailing 0.
    EXPECT_EQ(TrailingNumber(QStringLiteral("12abc")), 0);
    EXPECT_EQ(TrailingNumber(QStringLiteral("007")), 7);
    EXPECT_EQ(TrailingNumber(QString()), 0);
}

TEST(BasicsTest, RectangleHelpers)
{
    // Odd sides on purpose: right and bottom are exclusive, so the width is 31 - 10 = 21, and the
    // centre 20.5, 30.5 is cut to 20, 30.
    const TRect r{10, 20, 31, 41};
    EXPECT_EQ(RectWidth(r), 21);
    EXPECT_EQ(RectHeight(r), 21);
    EXPECT_EQ(RectCenter(r), (TPoint{20, 30}));
    EXPECT_EQ(RectCenterX(TRect{-5, 0, 0, 0}), -2);  // toward zero
    EXPECT_EQ(NormalizeRect(TRect{5, 8, 1, 2}), (TRect{1, 2, 5, 8}));
    // Positive grows and negative shrinks, per axis: left 10 - 2 = 8, top 20 + 3 = 23.
    EXPECT_EQ(GrowRect(r, 2, -3), (TRect{8, 23, 33, 38}));
    EXPECT_EQ(CenterRect(TRect{0, 0, 10, 4}, TRect{0, 0, 101, 51}), (TRect{45, 23, 55, 27}));

    const TRect inner{0, 0, 10, 10};
    const TRect outer{0, 0, 100, 50};
    // The codes differ by axis: horizontally 1 is right and 2 is centre, vertically 1 is centre
    // and 2 is bottom.
    EXPECT_EQ(AlignRect(inner, outer, 1, 2), (TRect{90, 40, 100, 50}));
    EXPECT_EQ(AlignRect(inner, outer, 2, 1), (TRect{45, 20, 55, 30}));
    EXPECT_EQ(AlignRect(inner, outer, 0, 0), (TRect{0, 0, 10, 10}));
    EXPECT_EQ(SquareInRect(outer, 1, 0), (TRect{50, 0, 100, 50}));
    // The square takes the shorter side, 50, so it fills the height and the vertical code has no
    // effect.
    EXPECT_EQ(SquareInRect(outer, 2, 2), (TRect{25, 0, 75, 50}));
}

TEST(BasicsTest, RectHitZone)
{
    // Zones run row by row from 1 at the top left to 9 at the bottom right, with 5 inside and 0
    // outside. The right and bottom edges are exclusive: 99 hits, 100 does not. A margin of 10
    // widens the rectangle to -10 up to 110 and moves the border outwards with it, so -8 is a
    // corner but -5 is inside.
    const TRect r{0, 0, 100, 100};
    const struct {
        int x, y, border, margin, zone;
    } cases[] = {
        {0, 0, 3, 0, 1},    {50, 0, 3, 0, 2},   {99, 0, 3, 0, 3},    {0, 50, 3, 0, 4},
        {50, 50, 3, 0, 5},  {98, 50, 3, 0, 6},  {3, 97, 3, 0, 7},    {50, 99, 3, 0, 8},
        {99, 99, 3, 0, 9},  {100, 50, 3, 0, 0}, {50, 100, 3, 0, 0},  {-1, 50, 3, 0, 0},
        {-8, -8, 3, 10, 1}, {-5, -5, 3, 10, 5}, {108, 50, 3, 10, 6}, {110, 50, 3, 10, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RectHitZone(r, c.x, c.y, c.border, c.margin), c.zone) << c.x << "," << c.y;
    }
}

TEST(BasicsTest, StandardColourTable)
{
    // Asserted, not expected: a shorter table must stop the test before the indexes below reach
    // past its end.
    ASSERT_EQ(gStdColors.size(), 19u);
    EXPECT_TRUE(gStdColors[0].Name.isEmpty());
    // Red is the low byte of a colour value, so 0x000080 is a dark red.
    EXPECT_EQ(gStdColors[2].Color, 0x000080);
    EXPECT_EQ(gStdColors[2].Name, QStringLiteral("Dunkelrot"));
    EXPECT_EQ(gStdColors[16].Name, QStringLiteral("Weiß"));
    EXPECT_EQ(gStdColors[17].Color, 0x1FFFFFFF);
    EXPECT_EQ(gStdColors[18].Color, static_cast<TColor>(0xFF000008));
    EXPECT_EQ(gStdColors[18].Name, QStringLiteral("Windows"));
}
