/*
 * Lays out text in a rectangle by the DT_ flags and paints it. The layout's constructor does all
 * the work: it splits the text into paragraphs, strips the prefixes, breaks each paragraph into
 * lines, shortens these where an ellipsis is asked for, and finally gives every line its position.
 * Result, Bounds and Draw then only read the finished lines. TCanvas::DrawText runs the layout in
 * device pixels and converts the sizes back to logical units. Breaking and shortening measure with
 * shaped runs from FRuns, which share the font and tab width used for drawing.
 */
#include "platform/vcl/DrawText.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/SystemColors.h"
#include "platform/vcl/TextRun.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString kEllipsis = QStringLiteral("...");

// What a wrapped line's end does not measure.
constexpr QStringView kBlanks = u" \t";

// Width of [From, To) of Run without the blanks at its end.
qreal InkWidth(const TTextRun& run, qsizetype from, qsizetype to)
{
    return run.X(InkEnd(run.Text(), from, to, kBlanks)) - run.X(from);
}

}  // namespace

// A paragraph after StripPrefixes. Underlined holds indexes into the stripped Text, not into the
// caller's string.
struct TDrawTextLayout::TProcessed {
    QString Text;
    std::vector<int> Underlined;
};

TDrawTextLayout::TDrawTextLayout(const QString& text, const QFont& font, const QRect& rect, unsigned format)
    : FFont(font), FRect(rect), FFormat(format)
{
    const QFontMetrics metrics(font);
    FLineHeight =
        metrics.ascent() + metrics.descent() + ((format & DT_EXTERNALLEADING) ? metrics.leading() : 0);
    // From here on FFormat no longer holds the flags of bits 8 to 15, so the tab size is read from
    // the untouched parameter. A value of 4 there makes tab stops four average character widths
    // apart.
    if (format & DT_TABSTOP) {
        // The tab size takes bits 8 to 15, in place of the flags there.
        FFormat &= ~0xFF00u;
        FFormat |= DT_EXPANDTABS;
    }
    const int tabChars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    FTabWidth = tabChars * QFontMetricsF(font).averageCharWidth();
    FRuns = TFontRuns::Of(font, FTabWidth);

    std::vector<QString> paragraphs;
    if (FFormat & DT_SINGLELINE) {
        QString line = text;
        line.remove(u'\r');
        line.remove(u'\n');
        paragraphs.push_back(line);
    } else {
        for (const TTextSpan& span : SplitAtLineBreaks(text))
            paragraphs.push_back(text.mid(span.Start, span.Length));
    }
    // A line that ends the text with an ellipsis sets FTruncated, and the remaining paragraphs are
    // then not laid out.
    for (size_t i = 0; i < paragraphs.size() && !FTruncated; ++i)
        BreakParagraph(StripPrefixes(paragraphs[i]), i + 1 == paragraphs.size());
    Place();
}

// Removes the ampersand marks, and tabs unless they are expanded. "&File" becomes "File" with
// index 0 underlined, "A&&B" becomes "A&B" with no underline, and a lone ampersand at the end
// vanishes.
TDrawTextLayout::TProcessed TDrawTextLayout::StripPrefixes(const QString& paragraph) const
{
    TProcessed result;
    const bool expandTabs = FFormat & DT_EXPANDTABS;
    for (qsizetype i = 0; i < paragraph.size(); ++i) {
        QChar c = paragraph[i];
        if (c == u'\t' && !expandTabs)
            continue;
        if (c == u'&' && !(FFormat & DT_NOPREFIX)) {
            if (++i == paragraph.size())
                break;
            c = paragraph[i];
            // The index is taken before the character is appended, so it is that character's place
            // in the result.
            if (c != u'&' && !(FFormat & DT_HIDEPREFIX))
                result.Underlined.push_back(static_cast<int>(result.Text.size()));
        }
        result.Text += c;
    }
    return result;
}

// Splits one paragraph into lines and appends them to FLines. All widths come from one run shaped
// over the whole paragraph, as differences between positions in it.
void TDrawTextLayout::BreakParagraph(const TProcessed& paragraph, bool lastParagraph)
{
    const QString& text = paragraph.Text;
    const std::shared_ptr<const TTextRun> shaped = FRuns->Get(text);
    const TTextRun& run = *shaped;
    const bool wrap = (FFormat & DT_WORDBREAK) && !(FFormat & DT_SINGLELINE);
    const bool ellipsis = FFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
    const int maxLines = FRect.height() / std::max(FLineHeight, 1);
    const auto addLine = [&](qsizetype from, qsizetype to, bool more) {
        TLine line;
        line.Text = text.mid(from, to - from);
        if (wrap)
            line.Text.truncate(InkEnd(line.Text, 0, line.Text.size(), kBlanks));
        // Indexes become relative to the line. Text is already trimmed here, so marks on swallowed
        // blanks drop out.
        for (const int u : paragraph.Underlined)
            if (u >= from && u < from + line.Text.size())
                line.Underlined.push_back(static_cast<int>(u - from));
        // Spaces at a word break are swallowed; otherwise every character counts.
        const qreal width = wrap ? InkWidth(run, from, to) : run.X(to) - run.X(from);
        // The small allowance keeps a rounding error from adding a pixel: 40.0000001 gives 40, not
        // 41. In a rectangle 50 high with lines of 16, maxLines is 3, so the third line is the
        // last one if more text follows it.
        line.Width = static_cast<int>(std::ceil(width - 1e-6));
        // With word breaks, the last line that fits the height ends the text.
        const bool last = wrap && ellipsis && !(FFormat & DT_CALCRECT) &&
                          static_cast<int>(FLines.size()) + 1 == maxLines && (more || !lastParagraph);
        if (ellipsis && (line.Width > FRect.width() || last))
            line = Ellipsized(line, last);
        FLines.push_back(line);
        FTruncated = last;
    };

    if (!wrap) {
        addLine(0, text.size(), false);
        return;
    }
    qsizetype pos = 0;
    // The body runs at least once, so an empty paragraph still yields a blank line and takes up
    // height.
    do {
        qsizetype end = pos;
        qsizetype lastBreak = -1;
        // Finds the longest piece that fits and remembers the last word end in it. With room for
        // nine equal characters, "one two three" fits up to "one two t"; the last word end is 7,
        // so the line is "one two" and the next starts at "three".
        for (qsizetype k = pos + 1; k <= text.size(); ++k) {
            if (InkWidth(run, pos, k) > FRect.width())
                break;
            end = k;
            if (k == text.size() || kBlanks.contains(text[k]))
                lastBreak = k;
        }
        // A single word too long for the line has no word end to go back to and is cut between
        // characters.
        if (end < text.size() && lastBreak > pos)
            end = lastBreak;
        end = std::max(end, pos + 1);  // a character wider than the line still goes on it
        // Needed for the empty paragraph, where the minimum of one character would reach past the
        // end.
        end = std::min(end, text.size());
        qsizetype next = end;
        while (next < text.size() && kBlanks.contains(text[next])) ++next;
        // Blanks alone after the line do not count as more text, and they start no line of their
        // own.
        addLine(pos, end, next < text.size());
        pos = next;
    } while (pos < text.size() && !FTruncated);
}

// Line cut so that it ends in "..." within the rectangle's width.
TDrawTextLayout::TLine TDrawTextLayout::Ellipsized(const TLine& line, bool force) const
{
    const std::shared_ptr<const TTextRun> run = FRuns->Get(line.Text);
    const qreal dots = FRuns->Get(kEllipsis)->X(kEllipsis.size());
    QString tail;
    qsizetype limit = line.Text.size();
    // The last path component is kept whole and the cut is made before it: "C:\dir\file.txt" can
    // become "C:\d...\file.txt". A separator at the very start does not count.
    if (FFormat & DT_PATH_ELLIPSIS) {
        const qsizetype separator = std::max(line.Text.lastIndexOf(u'\\'), line.Text.lastIndexOf(u'/'));
        if (separator > 0) {
            tail = line.Text.mid(separator);
            limit = separator;
        }
    }
    const qreal tailWidth = tail.isEmpty() ? 0 : FRuns->Get(tail)->X(tail.size());
    // Blanks at the end may be all that overflows, in which case the line stays as it is. A forced
    // line gets its dots even if it fits.
    if (!force && InkWidth(*run, 0, line.Text.size()) <= FRect.width())
        return line;
    qsizetype keep = 0;
    // With a width of 50, dots of 9 and characters of 10, four are kept (49). If not even one
    // fits, the dots and the tail stand alone, even when they are too wide.
    for (qsizetype k = 1; k <= limit; ++k) {
        if (InkWidth(*run, 0, k) + dots + tailWidth > FRect.width())
            break;
        keep = k;
    }
    TLine result = line;
    result.Text = line.Text.left(keep);
    result.Text.truncate(InkEnd(result.Text, 0, result.Text.size(), kBlanks));
    result.Text += kEllipsis + tail;
    std::erase_if(result.Underlined, [&](int u) { return u >= keep; });
    // The joined string is shaped anew, because its width need not be the sum of its parts.
    const qreal shown = FRuns->Get(result.Text)->X(result.Text.size());
    result.Width = static_cast<int>(std::ceil(shown - 1e-6));
    return result;
}

void TDrawTextLayout::Place()
{
    // An edit control shows no partly visible line at the bottom: a height of 50 with lines of 16
    // keeps three. One line stays however low the rectangle is.
    if ((FFormat & DT_EDITCONTROL) && !(FFormat & DT_CALCRECT)) {
        const size_t whole = static_cast<size_t>(std::max(FRect.height() / std::max(FLineHeight, 1), 1));
        if (FLines.size() > whole)
            FLines.resize(whole);
    }
    int y = FRect.top();
    // Vertical alignment applies to single-line text only; other text starts at the top.
    if (FFormat & DT_SINGLELINE) {
        if (FFormat & DT_VCENTER)
            y += (FRect.height() - FLineHeight) / 2;
        else if (FFormat & DT_BOTTOM)
            y = FRect.top() + FRect.height() - FLineHeight;
    }
    // A centred line wider than the rectangle sticks out on both sides: 140 in 100 starts 20
    // pixels left of it.
    for (TLine& line : FLines) {
        line.Y = y;
        line.X = FRect.left();
        if (FFormat & DT_CENTER)
            line.X += (FRect.width() - line.Width) / 2;
        else if (FFormat & DT_RIGHT)
            line.X += FRect.width() - line.Width;
        y += FLineHeight;
    }
}

int TDrawTextLayout::Result() const
{
    const int height = static_cast<int>(FLines.size()) * FLineHeight;
    if ((FFormat & DT_SINGLELINE) && (FFormat & (DT_VCENTER | DT_BOTTOM)) && !FLines.empty())
        return FLines.front().Y - FRect.top() + height;
    return height;
}

// Anchored at the rectangle's top-left corner whatever the alignment, since only the size matters
// for measuring.
QRect TDrawTextLayout::Bounds() const
{
    int width = 0;
    for (const TLine& line : FLines) width = std::max(width, line.Width);
    return QRect(FRect.left(), FRect.top(), width, static_cast<int>(FLines.size()) * FLineHeight);
}

void TDrawTextLayout::Draw(QPainter& painter, const QColor& color,
                           const std::optional<QColor>& background) const
{
    painter.save();
    // Intersecting keeps the clip already set on the painter in force.
    if (!(FFormat & DT_NOCLIP))
        painter.setClipRect(FRect, Qt::IntersectClip);
    painter.setPen(color);
    for (const TLine& line : FLines) {
        // Only the strip behind each line is filled, not the whole rectangle.
        if (background)
            painter.fillRect(QRect(line.X, line.Y, line.Width, FLineHeight), *background);
        QTextLayout layout(line.Text, FFont);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        // The same tab width as in measuring, so that drawn tabs end where the layout expects
        // them.
        if (FTabWidth > 0)
            option.setTabStopDistance(FTabWidth);
        layout.setTextOption(option);
        QList<QTextLayout::FormatRange> formats;
        for (const int u : line.Underlined) {
            QTextLayout::FormatRange range{u, 1, {}};
            range.format.setFontUnderline(true);
            formats.append(range);
        }
        layout.setFormats(formats);
        layout.beginLayout();
        QTextLine text = layout.createLine();
        if (text.isValid()) {
            // Wide enough that the line is never limited here; breaking is already done.
            text.setLineWidth(1e7);
            text.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
        layout.draw(&painter, QPointF(line.X, line.Y));
    }
    painter.restore();
}

int TCanvas::DrawText(const QString& text, TRect& r, unsigned format)
{
    // The mapping can turn an axis round, so the corners are put in order before the layout sees
    // them.
    const TRect d = LPtoDP(r);
    const QRect device(QPoint(std::min(d.Left, d.Right), std::min(d.Top, d.Bottom)),
                       QSize(std::abs(d.Right - d.Left), std::abs(d.Bottom - d.Top)));
    const TDrawTextLayout layout(text, DeviceFont(), device, format);
    const double sx = DeviceScaleX();
    const double sy = DeviceScaleY();
    if (format & DT_CALCRECT) {
        const QRect bounds = layout.Bounds();
        // The scales keep their sign, so with an axis turned round the far edge still lands on the
        // proper side of Left or Top.
        r.Right = r.Left + static_cast<int>(std::lround(bounds.width() / sx));
        r.Bottom = r.Top + static_cast<int>(std::lround(bounds.height() / sy));
    } else if (QPainter* painter = BeginOp()) {
        const auto toColor = [](TColor color) {
            const TColor rgb = ColorToRGB(color);
            return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
        };
        std::optional<QColor> background;
        if (FBrush.Style == TBrushStyle::bsSolid)
            background = toColor(FBrush.Color);
        layout.Draw(*painter, toColor(FFont.Color()), background);
    }
    // The height is returned as a positive number, also when there was no painter to draw with.
    return static_cast<int>(std::lround(layout.Result() / std::abs(sy)));
}
