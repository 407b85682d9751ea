/*
 * Checks WriteRtf by round trip: a QTextDocument is filled, written as RTF and read back with
 * ReadRtf, and the resulting tables, paragraphs and runs are compared with expected values. One
 * test looks at the written bytes instead, since reading back does not show how a character was
 * escaped. FillSample gives two tests the same content, and its order decides the font and colour
 * indexes they expect. The mark that ends the last block opens another paragraph, so the reader
 * returns one more than the document has blocks.
 */
#include "lib/gui/RtfReader.h"
#include "lib/gui/RtfWriter.h"
#include "lib/gui/tests/RtfRunText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

constexpr int kPpi = 96;  // 15 twips a pixel

// Keeps the runs apart instead of joining them, so a run split or merged at the wrong place fails
// the comparison.
std::vector<std::string> Runs(const TRtfParagraph& p)
{
    std::vector<std::string> runs;
    for (const TRtfRun& run : p.Runs) runs.push_back(RunText(run));
    return runs;
}

QTextCharFormat Face(const char* face, double points)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{QString::fromLatin1(face)});
    format.setFontPointSize(points);
    return format;
}

// Three fonts, colours, a highlight, every style, umlauts, the euro sign,
// characters outside code page 1252, tabs, a line break, indents, tab
// stops, a bullet and a number.
void FillSample(QTextDocument& document)
{
    QTextCursor c(&document);
    QTextBlockFormat first;
    first.setAlignment(Qt::AlignHCenter);
    // At 15 twips a pixel the indent and margins read back as -360, 720 and 360, and the tabs at
    // 192 and 288 as 2880 and 4320.
    first.setTextIndent(-24);
    first.setLeftMargin(48);
    first.setRightMargin(24);
    first.setTabPositions(
        {QTextOption::Tab(192, QTextOption::RightTab), QTextOption::Tab(288, QTextOption::LeftTab)});
    // Leaders pair with the tab positions by index: 1 goes to the stop at 192, 0 to the one at
    // 288.
    first.setProperty(RtfTabLeadersProperty, QVariant::fromValue(QList<int>{1, 0}));
    // A new document already has one block, so the first paragraph formats that one; insertBlock
    // here would leave an empty paragraph in front.
    c.setBlockFormat(first);
    QTextCharFormat bold = Face("Arial", 12);
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Grüße "), bold);
    QTextCharFormat red = Face("Times New Roman", 14);
    red.setFontItalic(true);
    red.setForeground(QColor(255, 0, 0));
    c.insertText(QStringLiteral("aus "), red);
    QTextCharFormat courier = Face("Courier New", 10);
    courier.setFontUnderline(true);
    c.insertText(QStringLiteral("Köln\t"), courier);
    QTextCharFormat blue = Face("Arial", 12);
    blue.setForeground(QColor(0, 0, 255));
    blue.setBackground(QColor(255, 255, 0));
    c.insertText(QStringLiteral("5€"), blue);

    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    QTextCharFormat strike = Face("Arial", 12);
    strike.setFontStrikeOut(true);
    c.insertBlock(justified, strike);
    // The line separator stays inside the block and reads back as a line-break run, not as a new
    // paragraph.
    c.insertText(QStringLiteral("Łódź") + QChar(QChar::LineSeparator) + QStringLiteral("x²"), strike);
    QTextCharFormat super = strike;
    super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText(QStringLiteral("Ω"), super);
    QTextCharFormat dotted = strike;
    dotted.setUnderlineStyle(QTextCharFormat::DotLine);
    c.insertText(QStringLiteral("a\\b{c}"), dotted);

    // Arial is font 0 and 12 points the default size, so RunText shows these runs as bare text.
    const QTextCharFormat plain = Face("Arial", 12);
    c.insertBlock(QTextBlockFormat(), plain);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    // createList puts the cursor's current block in the list, so the block has to be inserted
    // first.
    c.createList(bullets);
    c.insertText(QStringLiteral("Punkt"), plain);
    c.insertBlock(QTextBlockFormat(), plain);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    c.createList(numbers);
    c.insertText(QStringLiteral("Eins"), plain);
}

}  // namespace

TEST(RtfWriter, TheReaderReadsBackEveryRunAndParagraph)
{
    QTextDocument document;
    FillSample(document);
    const QByteArray rtf = WriteRtf(document, kPpi);
    const auto doc = ReadRtf(rtf);
    ASSERT_NE(doc, nullptr);

    // Fonts stand in order of first use, and the later Arial text adds no second entry; Symbol is
    // there for the bullet.
    ASSERT_EQ(doc->FontTable.size(), 4u);
    EXPECT_EQ(doc->FontTable[0].Name, "Arial");
    EXPECT_EQ(doc->FontTable[1].Name, "Times New Roman");
    EXPECT_EQ(doc->FontTable[2].Name, "Courier New");
    EXPECT_EQ(doc->FontTable[3].Name, "Symbol");
    // Entry 0 is the automatic colour.
    EXPECT_EQ(doc->ColorTable, (std::vector<quint32>{0xFF000000u, 0xFFFF0000u, 0xFF0000FFu, 0xFFFFFF00u}));

    // Four paragraphs and the empty one the last paragraph mark opens.
    ASSERT_EQ(doc->Paragraphs.size(), 5u);
    const TRtfParagraph& p0 = doc->Paragraphs[0];
    EXPECT_EQ(p0.Alignment, 2);
    EXPECT_EQ(p0.FirstIndent, -360);
    EXPECT_EQ(p0.LeftIndent, 720);
    EXPECT_EQ(p0.RightIndent, 360);
    EXPECT_EQ(p0.TabStops, (std::vector<TRtfTabStop>{{2880, 2, 1}, {4320, 0, 0}}));
    // A space ends its run and a tab is a run of its own. The last, empty run holds the format in
    // force at the paragraph mark.
    EXPECT_EQ(Runs(p0), (std::vector<std::string>{"\"Gr\xFC\xDF"
                                                  "e \" y1",
                                                  "\"aus \" f1 s14 c1 y2", "\"K\xF6ln\" f2 s10 y4",
                                                  "\"\t\" f2 s10 y4", "\"5\x80\" c2 h3", "\"\" c2 h3"}));

    // A character outside the code page reads as "?" and ends the run
    // before it, as every control word does.
    const TRtfParagraph& p1 = doc->Paragraphs[1];
    EXPECT_EQ(p1.Alignment, 3);
    EXPECT_EQ(p1.LeftIndent, 0);
    EXPECT_TRUE(p1.TabStops.empty());
    // Style bits add up in hex: 10 is strike-out, 20 superscript and 8 the dotted underline, so
    // y30 is struck superscript and y18 struck with dots.
    EXPECT_EQ(Runs(p1), (std::vector<std::string>{"\"?\xF3"
                                                  "d\" y10",
                                                  "\"?\" y10", "\"\n\" y10", "\"x\xB2\" y10", "\"?\" y30",
                                                  "\"a\\b{c}\" y18", "\"\" y18"}));

    // The bullet is code B7 in font 3, Symbol, while the number uses font 0. Neither shows up
    // among the runs.
    EXPECT_EQ(doc->Paragraphs[2].BulletText, QByteArray("\xB7"));
    EXPECT_EQ(doc->Paragraphs[2].BulletFont, 3);
    EXPECT_EQ(Runs(doc->Paragraphs[2]), (std::vector<std::string>{"\"Punkt\"", "\"\""}));
    EXPECT_EQ(doc->Paragraphs[3].BulletText, QByteArray("1."));
    EXPECT_EQ(doc->Paragraphs[3].BulletFont, 0);
    EXPECT_EQ(Runs(doc->Paragraphs[3]), (std::vector<std::string>{"\"Eins\"", "\"\""}));
    EXPECT_FALSE(doc->Paragraphs[4].HasContent());
}

TEST(RtfWriter, WritesSevenBitTextWithHexAndUnicodeEscapes)
{
    QTextDocument document;
    FillSample(document);
    const QByteArray rtf = WriteRtf(document, kPpi);
    // Testing the top bit works whether char is signed or not.
    for (const char c : rtf) ASSERT_EQ(c & 0x80, 0) << rtf.constData();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.endsWith("\\par\r\n}"));
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red255\\green0\\blue0;"));
    EXPECT_TRUE(rtf.contains("Gr\\'fc\\'dfe"));
    EXPECT_TRUE(rtf.contains("5\\'80"));
    // Ł is U+0141, decimal 321, and ź is U+017A, decimal 378; ó has a place in the code page and
    // becomes a hex escape.
    EXPECT_TRUE(rtf.contains("\\u321?\\'f3d\\u378?"));
    EXPECT_TRUE(rtf.contains("a\\\\b\\{c\\}"));
}

TEST(RtfWriter, SpacesAfterControlWordsAndHalfPointsSurvive)
{
    QTextDocument document;
    QTextCursor c(&document);
    c.insertText(QStringLiteral("a"), Face("Arial", 11.5));
    QTextCharFormat bold = Face("Arial", 11.5);
    bold.setFontWeight(QFont::Bold);
    // The reader takes a space after a control word as its delimiter, and a minus or digits there
    // as its parameter. Text that starts with a space or a number right after a format change or
    // tab must come through whole.
    c.insertText(QStringLiteral(" 2"), bold);
    c.insertText(QStringLiteral("\t -1"), Face("Arial", 11.5));
    // Soft hyphen and non-breaking space do not end a run, so both join the "-1" before them.
    c.insertText(QString(QChar(0xAD)) + QChar(0xA0), Face("Arial", 11.5));
    const auto doc = ReadRtf(WriteRtf(document, kPpi));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Runs(doc->Paragraphs[0]),
              (std::vector<std::string>{"\"a\" s11.5", "\" \" s11.5 y1", "\"2\" s11.5 y1", "\"\t\" s11.5",
                                        "\" \" s11.5", "\"-1\xAD\xA0\" s11.5", "\"\" s11.5"}));
}

TEST(RtfWriter, AnEmptyDocumentIsOneEmptyParagraph)
{
    QTextDocument document;
    const auto doc = ReadRtf(WriteRtf(document, kPpi));
    ASSERT_NE(doc, nullptr);
    // Even an empty QTextDocument has one block, and its mark opens the second paragraph.
    ASSERT_EQ(doc->Paragraphs.size(), 2u);
    EXPECT_FALSE(doc->Paragraphs[0].HasContent());
}
