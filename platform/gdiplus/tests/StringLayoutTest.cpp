/*
 * Checks how TStringLayout breaks, trims, aligns, measures and draws text. A layout does its work
 * from the constructor's text, font, em size, rectangle and format; the tests then read its lines,
 * counts and boxes, or have it draw or add to a path. Expected positions are rarely fixed numbers:
 * they come from Width and LineSpacing, which ask the layout itself, so the tests depend little on
 * the metrics of the installed font. A rectangle of zero width and height stands for a point and
 * sets no limit on the text.
 */
#include "platform/gdiplus/StringLayout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kEm = 100;  // em size in world units
// Close to the largest float, so the rectangle's height never cuts off a line.
constexpr qreal kHuge = 3.4e38f;

QFont Sans()
{
    return QFont(QStringLiteral("Liberation Sans"));
}

// Typographic by default, which means no padding, so that line widths can be compared directly
// with the sums of Width.
TStringLayoutFormat Format(int flags, StringTrimming trimming = StringTrimmingNone, bool typographic = true)
{
    TStringLayoutFormat format;
    format.Flags = flags;
    format.Trimming = trimming;
    format.Typographic = typographic;
    return format;
}

// The advance of Text on one line, without padding, spaces included.
qreal Width(const QString& text)
{
    // The text must not be empty, since empty text yields no line for at(0). The flag is needed
    // for calls such as Width("ab "), whose last blank would otherwise not count.
    return TStringLayout(text, Sans(), kEm, QRectF(0, 0, 0, 0),
                         Format(StringFormatFlagsMeasureTrailingSpaces))
        .Lines()
        .at(0)
        .Width;
}

std::vector<QString> Shown(const TStringLayout& layout)
{
    std::vector<QString> lines;
    for (const TStringLayoutLine& line : layout.Lines()) lines.push_back(line.Shown);
    return lines;
}

TEST(StringLayout, WrapsAtWordBoundariesAndCutsLongWords)
{
    const QString text = QStringLiteral("Hallo schöne Welt");
    // One unit of slack keeps rounding from wrapping too early. The blank after "schöne" does not
    // fit any more but stays on the first line, which makes it 13 characters long, so "Welt"
    // starts at 13.
    const TStringLayout wrapped(text, Sans(), kEm, QRectF(0, 0, Width("Hallo schöne") + 1, kHuge), Format(0));
    EXPECT_EQ(Shown(wrapped), (std::vector<QString>{"Hallo schöne ", "Welt"}));
    EXPECT_EQ(wrapped.Lines()[1].Start, 13);
    EXPECT_EQ(wrapped.LinesFilled(), 2);
    EXPECT_EQ(wrapped.CodepointsFitted(), text.size());
    // The trailing space of a wrapped line is not measured.
    EXPECT_NEAR(wrapped.Lines()[0].Width, Width("Hallo schöne"), 0.01);
    EXPECT_NEAR(wrapped.BoundingBox().height(), 2 * wrapped.LineSpacing(), 0.01);

    const QString word = QStringLiteral("Donaudampfschifffahrt");
    // A word without a blank offers no place to wrap, so it is cut between characters. The cut
    // need not fall exactly in the middle, and a third line may be left over.
    const TStringLayout cut(word, Sans(), kEm, QRectF(0, 0, Width(word) / 2, kHuge), Format(0));
    ASSERT_GE(cut.LinesFilled(), 2);
    // Nothing may be lost or doubled at the cut.
    EXPECT_EQ(cut.Lines()[0].Shown + cut.Lines()[1].Shown,
              word.left(cut.Lines()[0].Length + cut.Lines()[1].Length));
    EXPECT_LE(cut.Lines()[0].Width, Width(word) / 2);
}

TEST(StringLayout, DefaultFormatPadsBothEndsByASixthEm)
{
    const QString text = QStringLiteral("ab cd");
    // Two spare units are enough without padding. With it, 2 * 100 / 6 = 33.3 units are needed, so
    // "cd" moves to a second line.
    const QRectF box(0, 0, Width(text) + 2, kHuge);
    EXPECT_EQ(TStringLayout(text, Sans(), kEm, box, Format(0)).LinesFilled(), 1);
    EXPECT_EQ(TStringLayout(text, Sans(), kEm, box, Format(0, StringTrimmingNone, false)).LinesFilled(), 2);

    // The origin of the line lies behind the left padding, at 10 + 16.67 = 26.67, while the
    // bounding box still begins at 10 and takes in the padding of both ends.
    const TStringLayout padded(text, Sans(), kEm, QRectF(10, 20, 0, 0), Format(0, StringTrimmingNone, false));
    EXPECT_NEAR(padded.Lines()[0].Origin.x(), 10 + kEm / 6, 0.01);
    EXPECT_NEAR(padded.BoundingBox().x(), 10, 0.01);
    EXPECT_NEAR(padded.BoundingBox().width(), Width(text) + kEm / 3, 0.01);
    EXPECT_NEAR(padded.BoundingBox().y(), 20, 0.01);
}

// One row of the trimming table. Fitted counts characters of Text, so an ellipsis in Shown does
// not add to it.
struct TTrimCase {
    const char* Name;
    const char* Text;
    const char* FitsWidthOf;  // the box is as wide as this text (plus a little)
    StringTrimming Trimming;
    const char* Shown;
    int Fitted;
};

class StringTrimmingCases : public testing::TestWithParam<TTrimCase> {};

TEST_P(StringTrimmingCases, CutsAnUnwrappedLine)
{
    const TTrimCase& c = GetParam();
    // An empty FitsWidthOf gives a box one unit wide, too narrow for a character at this em size,
    // and avoids calling Width with empty text.
    const qreal width = QString(c.FitsWidthOf).isEmpty() ? 1 : Width(c.FitsWidthOf) + 0.5;
    const TStringLayout layout(c.Text, Sans(), kEm, QRectF(0, 0, width, kHuge),
                               Format(StringFormatFlagsNoWrap, c.Trimming));
    ASSERT_EQ(layout.LinesFilled(), 1);
    EXPECT_EQ(layout.Lines()[0].Shown, QString(c.Shown));
    EXPECT_EQ(layout.CodepointsFitted(), c.Fitted);
    // Two kinds of line may be wider than the box: one that is not trimmed, and an ellipsis
    // standing alone.
    if (c.Trimming != StringTrimmingNone && c.Fitted > 0) {
        EXPECT_LE(layout.Lines()[0].Width, width + 0.01);
    }
}

// Word trimming goes back to the last word boundary: "ab cd e" would fit, but "ab cd " with 6
// characters remains. With an ellipsis that last blank is not shown yet still counts as fitted.
// For the path, Fitted is 5 because it counts just the head "C:\Da", not the tail after the
// ellipsis. The names become parts of test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringTrimmingCases,
    testing::Values(
        TTrimCase{"Character", "abcdefgh", "abc", StringTrimmingCharacter, "abc", 3},
        TTrimCase{"EllipsisCharacter", "abcdefgh", "abc…", StringTrimmingEllipsisCharacter, "abc…", 3},
        TTrimCase{"Word", "ab cd ef", "ab cd e", StringTrimmingWord, "ab cd ", 6},
        TTrimCase{"EllipsisWord", "ab cd ef", "ab cd…", StringTrimmingEllipsisWord, "ab cd…", 6},
        TTrimCase{"FitsWhole", "abcdefgh", "abcdefgh", StringTrimmingEllipsisCharacter, "abcdefgh", 8},
        // Trailing spaces take no room: the text fits whole.
        TTrimCase{"TrailingSpacesTakeNoRoom", "ab  ", "ab", StringTrimmingCharacter, "ab  ", 4},
        // Not even the first character fits: the ellipsis alone.
        TTrimCase{"EllipsisAloneWhenNothingFits", "Wort", "", StringTrimmingEllipsisCharacter, "…", 0},
        TTrimCase{"NothingWhenNothingFits", "Wort", "", StringTrimmingCharacter, "", 0},
        // The path keeps its last part.
        TTrimCase{"PathKeepsItsLastPart", "C:\\Daten\\Bilder\\Titel.jpg", "C:\\Da…\\Titel.jpg",
                  StringTrimmingEllipsisPath, "C:\\Da…\\Titel.jpg", 5},
        // Without trimming the line stays whole.
        TTrimCase{"NoTrimmingKeepsTheLine", "abcdefgh", "abc", StringTrimmingNone, "abcdefgh", 8}),
    [](const testing::TestParamInfo<TTrimCase>& info) { return std::string(info.param.Name); });

TEST(StringLayout, LineLimitShowsWholeLinesOnly)
{
    const QString text = QStringLiteral("eins\nzwei\ndrei\nvier");
    const qreal spacing = TStringLayout(text, Sans(), kEm, QRectF(), Format(0)).LineSpacing();
    // Room for two and a half lines: with the line limit the half line is dropped, without it the
    // third line counts although it is cut, and the fourth would start below the box.
    const QRectF box(0, 0, 1000, spacing * 2.5);
    EXPECT_EQ(TStringLayout(text, Sans(), kEm, box, Format(StringFormatFlagsLineLimit)).LinesFilled(), 2);
    EXPECT_EQ(TStringLayout(text, Sans(), kEm, box, Format(0)).LinesFilled(), 3);
    EXPECT_EQ(
        TStringLayout(text, Sans(), kEm, QRectF(0, 0, 1000, spacing / 2), Format(StringFormatFlagsLineLimit))
            .LinesFilled(),
        0);
}

TEST(StringLayout, LastVisibleLineIsTrimmedWithTheRestOfItsParagraph)
{
    const QString text = QStringLiteral("ab cd ef gh ij");
    const qreal spacing = TStringLayout(text, Sans(), kEm, QRectF(), Format(0)).LineSpacing();
    // "ab cd ef" would fit the only line whole. It is trimmed nevertheless because more of the
    // paragraph follows, and the ellipsis needs room, so the text has to give way.
    const QRectF box(0, 0, Width("ab cd ef") + 1, spacing);
    const TStringLayout layout(text, Sans(), kEm, box,
                               Format(StringFormatFlagsLineLimit, StringTrimmingEllipsisCharacter));
    ASSERT_EQ(layout.LinesFilled(), 1);
    EXPECT_TRUE(layout.Lines()[0].Shown.endsWith(QChar(0x2026)));
    EXPECT_TRUE(layout.Lines()[0].Shown.startsWith("ab cd"));
    // Length counts characters of the source text, without the ellipsis.
    EXPECT_EQ(layout.CodepointsFitted(), layout.Lines()[0].Length);
    EXPECT_LT(layout.CodepointsFitted(), text.size());
}

TEST(StringLayout, LineBreaks)
{
    const auto lines = [](const char* text) {
        return TStringLayout(text, Sans(), kEm, QRectF(), Format(0)).LinesFilled();
    };
    // LF CR and CR LF are one break each, while two LF are two and leave an empty line between. A
    // break at the end opens an empty last line.
    EXPECT_EQ(lines("a\n\rb"), 2);  // as stored: LF then CR
    EXPECT_EQ(lines("a\r\nb"), 2);
    EXPECT_EQ(lines("a\n\nb"), 3);
    EXPECT_EQ(lines("a\rb"), 2);
    EXPECT_EQ(lines("a\n"), 2);
    EXPECT_EQ(lines(""), 0);
    const TStringLayout layout("ab\n\rcd", Sans(), kEm, QRectF(), Format(0));
    // Both characters of the break are skipped: "ab" and the pair make 4.
    EXPECT_EQ(layout.Lines()[1].Start, 4);
    EXPECT_EQ(layout.Lines()[1].Shown, "cd");
}

TEST(StringLayout, AlignmentInABoxAndAtAPoint)
{
    const QString text = QStringLiteral("Mitte");
    const qreal w = Width(text);
    TStringLayoutFormat format = Format(0);
    format.Alignment = StringAlignmentCenter;
    format.LineAlignment = StringAlignmentCenter;
    const TStringLayout boxed(text, Sans(), kEm, QRectF(0, 0, 1000, 400), format);
    EXPECT_NEAR(boxed.Lines()[0].Origin.x(), (1000 - w) / 2, 0.01);
    EXPECT_NEAR(boxed.Lines()[0].Top, (400 - boxed.LineSpacing()) / 2, 0.01);

    // At a point the alignment refers to the point itself.
    const TStringLayout centred(text, Sans(), kEm, QRectF(50, 80, 0, 0), format);
    // Half of the text lies on either side of the point, horizontally and vertically.
    EXPECT_NEAR(centred.Lines()[0].Origin.x(), 50 - w / 2, 0.01);
    EXPECT_NEAR(centred.Lines()[0].Top, 80 - centred.LineSpacing() / 2, 0.01);
    format.Alignment = StringAlignmentFar;
    format.LineAlignment = StringAlignmentFar;
    const TStringLayout far(text, Sans(), kEm, QRectF(50, 80, 0, 0), format);
    // With far alignment the text ends at the point: its right edge is at 50 and its bottom at 80.
    EXPECT_NEAR(far.Lines()[0].Origin.x() + w, 50, 0.01);
    EXPECT_NEAR(far.Lines()[0].Top + far.LineSpacing(), 80, 0.01);
}

TEST(StringLayout, CharacterRanges)
{
    const QString text = QStringLiteral("ab cd ef");
    const TStringLayout wrapped(text, Sans(), kEm, QRectF(0, 0, Width("ab cd") + 1, kHuge), Format(0));
    ASSERT_EQ(wrapped.LinesFilled(), 2);
    // Start 3 and length 4 cover "cd e", which crosses the wrap, so there is one box per line. The
    // blank at the wrap adds no width to the first box.
    const std::vector<QRectF> boxes = wrapped.RangeBoxes(TGPCharacterRange{3, 4});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[0].x(), Width("ab "), 0.01);
    EXPECT_NEAR(boxes[0].width(), Width("cd"), 0.01);
    EXPECT_NEAR(boxes[1].y(), wrapped.LineSpacing(), 0.01);
    EXPECT_NEAR(boxes[1].width(), Width("e"), 0.01);

    // Blanks take room only when trailing spaces are measured.
    const QRectF layout(0, 0, kHuge, kHuge);
    EXPECT_TRUE(TStringLayout("  ", Sans(), kEm, layout, Format(0)).RangeBoxes({0, 2}).empty());
    const auto blank =
        TStringLayout("  ", Sans(), kEm, layout, Format(StringFormatFlagsMeasureTrailingSpaces))
            .RangeBoxes({0, 2});
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_GT(blank[0].width(), 0);
}

TEST(StringLayout, DrawsInsideTheLayoutRectangleOnly)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF box(20, 20, 60, 60);
    // Ten unwrapped and untrimmed letters of this size run far past the 60 units of the box, so
    // the outside count stays zero only if Draw clips.
    const TStringLayout layout("WWWWWWWWWW", Sans(), 40, box, Format(StringFormatFlagsNoWrap));
    layout.Draw(painter, QBrush(Qt::black));
    painter.end();
    int inside = 0;
    int outside = 0;
    // The pixel's centre is tested, because contains accepts points on the edge: pixel 80 would
    // count as inside by its corner, but its centre at 80.5 does not.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            (box.contains(x + 0.5, y + 0.5) ? inside : outside) += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST(StringLayout, PathHoldsTheGlyphsWhereTheyAreDrawn)
{
    const TStringLayout layout("Hg", Sans(), kEm, QRectF(100, 200, 0, 0), Format(0));
    QPainterPath path;
    layout.AddToPath(path);
    const QRectF bounds = path.boundingRect();
    EXPECT_GE(bounds.left(), 100);
    // One unit of slack, as an outline need not end exactly at its advance.
    EXPECT_LE(bounds.right(), 100 + Width("Hg") + 1);
    EXPECT_GE(bounds.top(), 200);
    EXPECT_LE(bounds.bottom(), 200 + layout.LineSpacing());
}

}  // namespace
