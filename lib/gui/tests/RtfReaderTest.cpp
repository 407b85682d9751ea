#include "lib/gui/RtfReader.h"
#include "lib/gui/tests/RtfRunText.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

// The runs of one paragraph, joined by " | ".
std::string Runs(const TRtfParagraph& p)
{
    std::string s;
    for (const TRtfRun& run : p.Runs) s += (s.empty() ? "" : " | ") + RunText(run);
    return s;
}

std::unique_ptr<TRtfDocument> Read(const char* rtf)
{
    auto doc = ReadRtf(QByteArray(rtf));
    EXPECT_NE(doc, nullptr) << rtf;
    return doc;
}

struct TRunCase {
    const char* Name;
    const char* Rtf;
    std::vector<std::string> Paragraphs;  // the runs of each paragraph
};

class RtfRuns : public testing::TestWithParam<TRunCase> {};

TEST_P(RtfRuns, ReadsParagraphsAndRuns)
{
    const auto doc = Read(GetParam().Rtf);
    ASSERT_NE(doc, nullptr);
    std::vector<std::string> got;
    for (const TRtfParagraph& p : doc->Paragraphs) got.push_back(Runs(p));
    EXPECT_EQ(got, GetParam().Paragraphs) << GetParam().Rtf;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfRuns,
    testing::Values(
        // Every space ends a run; a second space is a run of its own.
        TRunCase{"SpaceEndsARun", R"({\rtf1 ab cd})", {R"("ab " | "cd" | "")"}},
        TRunCase{"SecondSpaceIsARunOfItsOwn", R"({\rtf1 ab  cd})", {R"("ab " | " " | "cd" | "")"}},
        // "b" with a space or a backslash after it sets bold; directly before
        // a closing brace (parameter 0) and with 0 it clears.
        TRunCase{"BoldOnAndOff", R"({\rtf1\b x\b0 y})", {R"("x" y1 | "y" | "")"}},
        TRunCase{"BoldAndItalic", R"({\rtf1\b\i x})", {R"("x" y3 | "" y3)"}},
        TRunCase{"BoldClearedBeforeABrace", R"({\rtf1\b x{\b}y})", {R"("x" y1 | "y" | "")"}},
        // A missing parameter followed by two spaces consumes both.
        TRunCase{"MissingParameterTakesTwoSpaces", R"({\rtf1\b  x})", {R"("x" y1 | "" y1)"}},
        // Half points to points, fractions kept.
        TRunCase{"HalfPointsToPoints", R"({\rtf1\fs23 x\fs-4 y})", {R"("x" s11.5 | "y" s-2 | "" s-2)"}},
        // Paragraph reset clears the style bits.
        TRunCase{"ParagraphResetClearsStyles", R"({\rtf1\b\i x\pard y})", {R"("x" y3 | "y" | "")"}},
        // Groups do not restore the format.
        TRunCase{"GroupsKeepTheFormat", R"({\rtf1{\b x }y})", {R"("x " y1 | "y" y1 | "" y1)"}},
        // Hex escapes are 8-bit codes; an unknown word leaves no digits.
        TRunCase{"HexEscapesAndUnknownWords",
                 R"({\rtf1 \'e4\'C4\sa200\sb-120 x})",
                 {"\"\xE4\xC4\" | \"x\" | \"\""}},
        // Unicode escapes: the number is skipped, the replacement is text.
        TRunCase{"UnicodeEscapes", R"({\rtf1\uc1\u8364?\u-3913 ? x})", {R"("?" | "? " | "x" | "")"}},
        // Escaped braces and backslashes are text.
        TRunCase{
            "EscapedBracesAndBackslashes", R"({\rtf1 a\{b\}c\\d\\par e})", {R"("a{b}c\d\par " | "e" | "")"}},
        TRunCase{"EscapedBracesInBold", R"({\rtf1\b \{x\}})", {R"("{x}" y1 | "" y1)"}},
        // Tab and line break are runs of one character.
        TRunCase{"TabAndLineBreak",
                 R"({\rtf1 a\tab b\line c})",
                 {"\"a\" | \"\t\" | \"b\" | \"\n\" | \"c\" | \"\""}},
        // Underline kinds, super- and subscript, strike-out.
        TRunCase{"UnderlineKinds",
                 R"({\rtf1\ul a\uld b\ul0 c\uld\ul d\ulnone e})",
                 {R"("a" y4 | "b" y8 | "c" | "d" y4 | "e" | "")"}},
        TRunCase{"SuperSubAndStrikeOut",
                 R"({\rtf1\super a\sub b\nosupersub\strike c\strike0\plain d})",
                 {R"("a" y20 | "b" y40 | "c" y10 | "d" | "")"}},
        // Font, colour and highlight indexes stay through "plain".
        TRunCase{"IndexesSurvivePlain",
                 R"({\rtf1\f2\cf3\highlight4\b x\plain y})",
                 {R"("x" f2 c3 h4 y1 | "y" f2 c3 h4 | "" f2 c3 h4)"}},
        // Paragraph marks: the new paragraph inherits the character format;
        // text after the last mark is its own paragraph.
        TRunCase{"ParagraphMarks",
                 R"({\rtf1\b a\par b\par})",
                 {R"("a" y1 | "" y1)", R"("b" y1 | "" y1)", R"("" y1)"}},
        // "\*" groups are ignored whole, nested groups and escaped braces included.
        TRunCase{"IgnoredDestinations", R"({\rtf1{\*\generator Riched20 {x\}}10;}a})", {R"("a" | "")"}},
        // Line ends, carriage returns and tabs in the source are not text.
        TRunCase{"SourceLineEndsAreNoText", "{\\rtf1 a\r\nb\tc}", {R"("abc" | "")"}},
        // Control symbols: non-breaking space, optional and non-breaking hyphen.
        TRunCase{"ControlSymbols",
                 R"({\rtf1 a\~b\-c\_d})",
                 {"\"a\xA0"
                  "b-c-d\" | \"\""}}),
    [](const testing::TestParamInfo<TRunCase>& info) { return std::string(info.param.Name); });

TEST(RtfReader, NoBraceGivesNoDocumentAndTextBeforeItIsIgnored)
{
    EXPECT_EQ(ReadRtf("plain text"), nullptr);
    EXPECT_EQ(ReadRtf(""), nullptr);
    const auto doc = Read(R"(junk {\rtf1 x})");
    EXPECT_EQ(Runs(doc->Paragraphs[0]), R"("x" | "")");
}

TEST(RtfReader, NewDocumentDefaults)
{
    const auto doc = Read("{}");
    ASSERT_EQ(doc->Paragraphs.size(), 1u);
    const TRtfParagraph& p = doc->Paragraphs[0];
    EXPECT_EQ(p.Alignment, 0);
    EXPECT_EQ(p.FirstIndent, 0);
    EXPECT_TRUE(p.TabStops.empty());
    EXPECT_TRUE(p.BulletText.isEmpty());
    ASSERT_EQ(p.Runs.size(), 1u);
    EXPECT_EQ(p.Runs[0].Size, 12);
    EXPECT_TRUE(doc->FontTable.empty());
    EXPECT_TRUE(doc->ColorTable.empty());
}

TEST(RtfReader, FontTable)
{
    const auto doc = Read(R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fprq2\fcharset0 Arial;})"
                          R"({\f1\fnil\fcharset2 Zkx No Such Font;}{\f2\froman Times New Roman{\*\falt x};})"
                          R"({\f3;}}\f1 x})");
    ASSERT_EQ(doc->FontTable.size(), 4u);
    EXPECT_EQ(doc->FontTable[0].Name, "Arial");
    EXPECT_EQ(doc->FontTable[0].Family, "Arial");
    // A font that is not installed keeps its name and draws with Arial.
    EXPECT_EQ(doc->FontTable[1].Name, "Zkx No Such Font");
    EXPECT_EQ(doc->FontTable[1].Family, "Arial");
    EXPECT_EQ(doc->FontTable[2].Name, "Times New Roman");
    EXPECT_EQ(doc->FontTable[2].Family, "Times New Roman");
    EXPECT_EQ(doc->FontTable[3].Family, "Arial");
    EXPECT_EQ(doc->FontTable[0].Family, RtfFontFamily("Arial"));
    EXPECT_EQ(RtfFontFamily("DejaVu Serif"), "DejaVu Serif");
    // Nothing of the table is text; the document goes on after it.
    EXPECT_EQ(Runs(doc->Paragraphs[0]), R"("x" f1 | "" f1)");
}

TEST(RtfReader, FontTableWithUnbracedEntries)
{
    const auto doc = Read(R"({\rtf1{\fonttbl\f0\fswiss Liberation Sans;\f1 DejaVu Sans;}x})");
    ASSERT_EQ(doc->FontTable.size(), 2u);
    EXPECT_EQ(doc->FontTable[0].Name, "Liberation Sans");
    EXPECT_EQ(doc->FontTable[1].Name, "DejaVu Sans");
    EXPECT_EQ(Runs(doc->Paragraphs[0]), R"("x" | "")");
}

TEST(RtfReader, ColorTable)
{
    const auto doc = Read(R"({\rtf1{\colortbl ;\red255\green0\blue0;\red300\green-1\blue16;}\cf1 x})");
    // A leading semicolon gives black, the automatic colour, at index 0.
    EXPECT_EQ(doc->ColorTable, (std::vector<quint32>{0xFF000000, 0xFFFF0000, 0xFF2CFF10}));
    EXPECT_EQ(Runs(doc->Paragraphs[0]), R"("x" c1 | "" c1)");
}

TEST(RtfReader, ParagraphAttributesAndTabStops)
{
    const auto doc =
        Read(R"({\rtf1\pard\qc\fi-360\li720\ri100\tqr\tldot\tx3000\tx500\tb4\tqdec\tleq\tx6000 a)"
             R"(\par\qj b\par\pard\qr c\par})");
    ASSERT_EQ(doc->Paragraphs.size(), 4u);
    const TRtfParagraph& first = doc->Paragraphs[0];
    EXPECT_EQ(first.Alignment, 2);
    EXPECT_EQ(first.FirstIndent, -360);
    EXPECT_EQ(first.LeftIndent, 720);
    EXPECT_EQ(first.RightIndent, 100);
    // In the order read; a tab stop without kind words is a left one without leader.
    const std::vector<TRtfTabStop> tabs{{3000, 2, 1}, {500, 0, 0}, {6000, 3, 5}};
    EXPECT_EQ(first.TabStops, tabs);
    // The next paragraph inherits indents and tab stops.
    const TRtfParagraph& second = doc->Paragraphs[1];
    EXPECT_EQ(second.Alignment, 3);
    EXPECT_EQ(second.LeftIndent, 720);
    EXPECT_EQ(second.TabStops, tabs);
    const TRtfParagraph& third = doc->Paragraphs[2];
    EXPECT_EQ(third.Alignment, 1);
    EXPECT_EQ(third.FirstIndent, 0);
    EXPECT_EQ(third.LeftIndent, 0);
    EXPECT_TRUE(third.TabStops.empty());
}

TEST(RtfReader, BulletText)
{
    const auto doc =
        Read(R"({\rtf1\par{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1{\pntxtb\'B7}}\fi-360\li360 a\par)"
             R"({\pntext\f0 1.\tab}b\par})");
    ASSERT_EQ(doc->Paragraphs.size(), 4u);
    EXPECT_TRUE(doc->Paragraphs[0].BulletText.isEmpty());
    EXPECT_EQ(doc->Paragraphs[1].BulletText, QByteArray("\xB7"));
    EXPECT_EQ(doc->Paragraphs[1].BulletFont, 1);
    EXPECT_EQ(Runs(doc->Paragraphs[1]), R"("a" | "")");
    // Bullets are not inherited.
    EXPECT_EQ(doc->Paragraphs[2].BulletText, QByteArray("1."));
    EXPECT_EQ(doc->Paragraphs[2].BulletFont, 0);
    EXPECT_TRUE(doc->Paragraphs[3].BulletText.isEmpty());
}

TEST(RtfReader, RichEditOutput)
{
    const auto doc = Read(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n"
        "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
        "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\qc\\lang1031\\f0\\fs20 "
        "Gro\\'dfe \\cf1\\b Filme\\cf0\\b0\\par\r\n"
        "\\pard\\f1\\fs28 Ende\\par\r\n}\r\n");
    ASSERT_EQ(doc->FontTable.size(), 2u);
    ASSERT_EQ(doc->ColorTable.size(), 2u);
    ASSERT_EQ(doc->Paragraphs.size(), 3u);
    EXPECT_EQ(doc->Paragraphs[0].Alignment, 2);
    EXPECT_EQ(Runs(doc->Paragraphs[0]),
              "\"Gro\xDF"
              "e \" s10 | \"Filme\" s10 c1 y1 | \"\" s10");
    EXPECT_EQ(doc->Paragraphs[1].Alignment, 0);
    EXPECT_EQ(Runs(doc->Paragraphs[1]), R"("Ende" f1 s14 | "" f1 s14)");
    EXPECT_FALSE(doc->Paragraphs[2].HasContent());
}

TEST(RtfReader, TruncatedInputKeepsWhatWasRead)
{
    const auto doc = Read(R"({\rtf1{\fonttbl{\f0 Aria)");
    ASSERT_EQ(doc->FontTable.size(), 1u);
    EXPECT_EQ(doc->FontTable[0].Name, "Aria");
    EXPECT_EQ(Runs(Read(R"({\rtf1 ab\b)")->Paragraphs[0]), R"("ab" | "")");
    EXPECT_EQ(Runs(Read(R"({\rtf1 a\'4)")->Paragraphs[0]), R"("a4" | "")");
    EXPECT_EQ(Runs(Read(R"({\rtf1 a\)")->Paragraphs[0]), R"("a" | "")");
    // Reading stops at the brace that closes the document.
    EXPECT_EQ(Runs(Read(R"({\rtf1 a} b)")->Paragraphs[0]), R"("a" | "")");
    // A zero byte ends the text.
    EXPECT_EQ(Runs(Read(QByteArray("{a\0b}", 5).constData())->Paragraphs[0]), R"("a" | "")");
}

TEST(RtfReader, DamagedInputNeverCrashesOrLoops)
{
    // Deep nesting and long parameters.
    EXPECT_NE(ReadRtf(QByteArray(200000, '{')), nullptr);
    EXPECT_NE(ReadRtf("{" + QByteArray(100000, '}')), nullptr);
    EXPECT_EQ(Read(R"({\rtf1\fs99999999999999999999 x})")->Paragraphs[0].Runs[0].Size, 2147483647 / 2.0);

    // Random mixes of the vocabulary, markup and bytes.
    const std::vector<QByteArray> tokens{"{",
                                         "}",
                                         "\\",
                                         "\\'",
                                         "\\'e4",
                                         "\\*",
                                         " ",
                                         ";",
                                         "\\fonttbl",
                                         "\\colortbl",
                                         "\\pntext",
                                         "\\par",
                                         "\\pard",
                                         "\\tab",
                                         "\\line",
                                         "\\b",
                                         "\\f",
                                         "\\fs",
                                         "\\tx",
                                         "\\tqr",
                                         "\\tldot",
                                         "\\red",
                                         "-",
                                         "12",
                                         "x",
                                         "\\{",
                                         "\\}",
                                         "\\\\",
                                         "\\u",
                                         "\r\n",
                                         QByteArray(1, '\0'),
                                         "\xFF",
                                         "\\~",
                                         "\\-"};
    QRandomGenerator random(4711);
    for (int i = 0; i < 3000; ++i) {
        QByteArray rtf = "{";
        const int count = random.bounded(60);
        for (int k = 0; k < count; ++k) rtf += tokens[random.bounded(int(tokens.size()))];
        const auto doc = ReadRtf(rtf);
        ASSERT_NE(doc, nullptr);
        ASSERT_FALSE(doc->Paragraphs.empty());
        for (const TRtfParagraph& p : doc->Paragraphs) ASSERT_FALSE(p.Runs.empty()) << rtf.toStdString();
    }
}

}  // namespace
