/*
 * Checks how text is split at line breaks, how trailing blanks are left out, and how cached text
 * runs measure and draw. Runs come from TFontRuns::Of for a font and then Get for a text. Qt
 * itself is the reference: positions are compared with a fresh QTextLayout, and pictures pixel by
 * pixel with QPainter's own text output.
 */
#include "platform/vcl/TextRun.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QFont Face(const QString& family, bool underline = false)
{
    QFont font(family);
    font.setPixelSize(64);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setUnderline(underline);
    return font;
}

std::vector<std::pair<qsizetype, qsizetype>> Spans(const QString& text)
{
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (const TTextSpan& span : SplitAtLineBreaks(text)) spans.emplace_back(span.Start, span.Length);
    return spans;
}

TEST(TextRun, LineBreaksAndTheirPairs)
{
    using Spans_ = std::vector<std::pair<qsizetype, qsizetype>>;
    // Empty text still has one line, of length 0.
    EXPECT_EQ(Spans(""), (Spans_{{0, 0}}));
    EXPECT_EQ(Spans("ab"), (Spans_{{0, 2}}));
    // CR LF and LF CR are one break each; LF LF and CR CR are two.
    EXPECT_EQ(Spans("a\r\nb\n\rc"), (Spans_{{0, 1}, {3, 1}, {6, 1}}));
    // The second LF ends an empty line that starts at 2, between the two breaks.
    EXPECT_EQ(Spans("a\n\nb"), (Spans_{{0, 1}, {2, 0}, {3, 1}}));
    // A break at the end of the text opens one more, empty line after it.
    EXPECT_EQ(Spans("a\r"), (Spans_{{0, 1}, {2, 0}}));
    // The length is 0 where no break starts, 2 at the CR of a pair, and 1 when asked at the LF,
    // since only what follows the position counts.
    EXPECT_EQ(LineBreakLength(u"x\r\n", 0), 0);
    EXPECT_EQ(LineBreakLength(u"x\r\n", 1), 2);
    EXPECT_EQ(LineBreakLength(u"x\r\n", 2), 1);

    // Counts back from the end over the given characters. With blank and tab it stops at 2, after
    // "ab"; with the blank alone it stops at 4, after the tab.
    EXPECT_EQ(InkEnd(u"ab \t ", 0, 5, u" \t"), 2);
    EXPECT_EQ(InkEnd(u"ab \t ", 0, 5, u" "), 4);
    // The search does not go back past the start position, here 1, even if there is nothing but
    // blanks.
    EXPECT_EQ(InkEnd(u"   ", 1, 3, u" "), 1);
}

TEST(TextRun, OneRunPerFontAndTextMeasuresAsAFreshLayout)
{
    const QFont font = Face(QStringLiteral("Liberation Sans"));
    const QString text = QStringLiteral("Wort und Tab\tam Ende ");
    const std::shared_ptr<const TTextRun> run = TFontRuns::Of(font)->Get(text);
    // The same pointer shows that the run is shared and not built again; another second argument
    // or another font gives a run of its own.
    EXPECT_EQ(TFontRuns::Of(font)->Get(text), run);
    EXPECT_NE(TFontRuns::Of(font, 40)->Get(text), run);
    EXPECT_NE(TFontRuns::Of(Face(QStringLiteral("Liberation Serif")))->Get(text), run);

    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e7);
    layout.endLayout();
    // The range includes text.size(), the position after the last character.
    for (qsizetype pos = 0; pos <= text.size(); ++pos) EXPECT_EQ(run->X(pos), line.cursorToX(int(pos)));
    // The text ends in one blank, so its ink ends one position before the end.
    EXPECT_EQ(run->InkX(text.size(), u" "), line.cursorToX(int(text.size() - 1)));
    EXPECT_TRUE(run->IsSingleLine());
    EXPECT_FALSE(TFontRuns::Of(font)->Get(QStringLiteral("a\u2028b"))->IsSingleLine());
}

// The run draws its glyphs exactly as the painter's own text output would.
TEST(TextRun, DrawsLikeThePaintersTextOutput)
{
    for (const QFont& font :
         {Face(QStringLiteral("Liberation Sans")), Face(QStringLiteral("DejaVu Serif"), true)}) {
        const QString text = QStringLiteral("Größe\tfi Wörter");
        QImage expected(500, 120, QImage::Format_ARGB32);
        expected.fill(Qt::white);
        // Copied before anything is drawn, so both pictures start from the same size and
        // background.
        QImage drawn = expected;
        const QTransform turned = QTransform().rotate(7).scale(0.9, 0.9);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setTransform(turned);
            painter.setFont(font);
            painter.setPen(Qt::darkBlue);
            painter.drawText(QPointF(10, 70), text);
        }
        {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setTransform(turned);
            painter.setPen(Qt::darkBlue);
            // No font is set on this painter; the run brings its own.
            TFontRuns::Of(font)->Get(text)->Draw(painter, QPointF(10, 70));
        }
        EXPECT_EQ(drawn, expected) << font.family().toStdString();
        EXPECT_NE(drawn, QImage(500, 120, QImage::Format_ARGB32)) << "nothing drawn";
    }
}

}  // namespace
