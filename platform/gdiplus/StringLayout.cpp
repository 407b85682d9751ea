/*
 * Lays out a string completely in the constructor and then only reads the result. The text is
 * split into paragraphs and these into lines, lines beyond the height are dropped, cut lines are
 * trimmed, and Place aligns what is left. All of this runs in reference units, pixels at an em
 * size of kRefEm; Place turns the lines into world units as the last step. Measuring, range boxes
 * and drawing all start from those placed lines, going back to the shaped runs of the shared
 * layout font and scaling them by FScale.
 */
#include "platform/gdiplus/StringLayout.h"

#include "platform/vcl/TextRun.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The em size, in pixels, at which glyphs are laid out.
constexpr int kRefEm = 512;
// Extents beyond this many reference units are no limit.
constexpr qreal kUnbounded = 1e7;
// Slack in reference units and in line counts, so that rounding in the scaling neither drops a
// line that just fits nor trims it.
constexpr qreal kEpsilon = 1e-3;
const QChar kEllipsis(0x2026);

// What a line's end does not measure, unless trailing spaces are asked for.
constexpr QStringView kBlanks = u" \t\u3000";

}  // namespace

// A font as the layout shapes it: at the reference em size, without hinting
// and kerning; with its runs and metrics.
struct TStringLayout::TLayoutFont {
    std::shared_ptr<TFontRuns> Runs;
    qreal Ascent = 0;
    qreal LineSpacing = 0;

    const QFont& Font() const { return Runs->Font(); }
    std::shared_ptr<const TTextRun> Run(const QString& text) const { return Runs->Get(text); }
};

std::shared_ptr<const TStringLayout::TLayoutFont> TStringLayout::LayoutFontOf(const QFont& font)
{
    static QHash<QFont, std::shared_ptr<const TLayoutFont>> cache;
    if (const auto found = cache.constFind(font); found != cache.constEnd())
        return *found;
    // The whole map is dropped when full; layouts made earlier keep their font alive through their
    // own shared pointer.
    if (cache.size() >= 256)
        cache.clear();
    QFont reference(font);
    reference.setPixelSize(kRefEm);
    reference.setHintingPreference(QFont::PreferNoHinting);
    reference.setKerning(false);
    const QFontMetricsF metrics(reference);
    auto made = std::make_shared<const TLayoutFont>(
        TLayoutFont{TFontRuns::Of(reference), metrics.ascent(), metrics.lineSpacing()});
    // Stored under the caller's font, not the reference one, so a hit needs no font to be built.
    cache.insert(font, made);
    return made;
}

TStringLayoutFormat TStringLayoutFormat::From(const TGPStringFormat* format)
{
    TStringLayoutFormat result;
    if (format != nullptr) {
        result.Flags = format->GetFormatFlags();
        result.Alignment = format->GetAlignment();
        result.LineAlignment = format->GetLineAlignment();
        result.Trimming = format->GetTrimming();
        result.Typographic = format->IsTypographic();
    }
    return result;
}

// The outcome of cutting one line, in reference units. Kept counts characters of the source text,
// while Shown may have lost blanks and gained an ellipsis and a path tail, so the two lengths can
// differ.
struct TStringLayout::TTrimmed {
    int Kept = 0;
    QString Shown;
    qreal Width = 0;
};

TStringLayout::TStringLayout(const QString& text, const QFont& font, qreal emSize, const QRectF& layout,
                             const TStringLayoutFormat& format)
    : FText(text), FFont(LayoutFontOf(font)), FScale(emSize / kRefEm), FWorldLayout(layout), FFormat(format)
{
    FLineSpacing = FFont->LineSpacing * FScale;
    // A sixth of the em in reference units, about 85.3; at an em size of 12 the scale is 12 / 512,
    // which makes it 2 world units.
    FPadding = format.Typographic ? 0 : kRefEm / 6.0;
    // Leaves no lines and a fitted count of 0, and keeps a zero scale out of the divisions below.
    // The line spacing is set before this, so it can be asked for even when the text is empty.
    if (emSize <= 0 || !std::isfinite(emSize) || text.isEmpty())
        return;
    FLayout =
        QRectF(layout.x() / FScale, layout.y() / FScale, layout.width() / FScale, layout.height() / FScale);

    std::vector<TStringLayoutLine> lines;
    std::vector<int> paragraphEnds;  // per line: where its paragraph ends
    for (const TTextSpan& paragraph : SplitAtLineBreaks(text)) {
        LayoutParagraph(static_cast<int>(paragraph.Start), static_cast<int>(paragraph.Length), lines);
        // Resizing fills only the entries of the lines just added, so each line gets the end of
        // its own paragraph.
        paragraphEnds.resize(lines.size(), static_cast<int>(paragraph.Start + paragraph.Length));
    }

    const qreal spacing = FFont->LineSpacing;
    size_t visible = lines.size();
    if (Bounded(FLayout.height())) {
        const qreal fit = FLayout.height() / spacing;
        // A height of 2.5 lines shows 3 lines, the last one partly, but 2 with the line limit. The
        // epsilon keeps 3.0005 at 3 lines and lifts 2.9995 to 3.
        const qreal whole = (format.Flags & StringFormatFlagsLineLimit) ? std::floor(fit + kEpsilon)
                                                                        : std::ceil(fit - kEpsilon);
        visible = std::min(visible, static_cast<size_t>(std::max<qreal>(whole, 0)));
    }
    const bool truncated = visible < lines.size();
    const bool noWrap = (format.Flags & StringFormatFlagsNoWrap) || !Bounded(FLayout.width());
    const qreal available = Bounded(FLayout.width()) ? FLayout.width() - 2 * FPadding : kUnbounded;
    // Relies on the order of the enumeration: the three ellipsis kinds come after none, character
    // and word.
    const bool ellipsis = format.Trimming >= StringTrimmingEllipsisCharacter;

    FFitted = 0;
    for (size_t i = 0; i < visible; ++i) {
        TStringLayoutLine& line = lines[i];
        const bool last = truncated && i + 1 == visible;
        const bool overflows = noWrap && line.Width > available + kEpsilon;
        if (format.Trimming != StringTrimmingNone && (last || overflows)) {
            // The last visible line may take up text that had wrapped onto the dropped lines, but
            // nothing beyond its paragraph; a line that is merely too wide is cut within itself.
            const int length = last ? paragraphEnds[i] - line.Start : line.Length;
            const TTrimmed trimmed = Trim(line.Start, length, ellipsis);
            line.Length = trimmed.Kept;
            line.Shown = trimmed.Shown;
            line.Width = trimmed.Width;
            FFitted = line.Start + line.Length;
        } else {
            const int end = line.Start + line.Length;
            // A line that ends its paragraph also counts the break after it: with "ab" and a break
            // of one character the count is 3, not 2. Every pass overwrites the count, so the last
            // visible line decides it.
            FFitted = end < text.size() && end == paragraphEnds[i] ? end + LineBreakLength(text, end) : end;
        }
    }
    lines.resize(visible);
    FLines = std::move(lines);
    Place(static_cast<int>(visible));
}

bool TStringLayout::Bounded(qreal extent) const
{
    // Zero, negative and NaN extents all fail the comparisons and so count as no limit.
    return extent > 0 && extent < kUnbounded;
}

qreal TStringLayout::Advance(const QString& text) const
{
    return FFont->Run(text)->X(text.size());
}

void TStringLayout::LayoutParagraph(int start, int length, std::vector<TStringLayoutLine>& lines) const
{
    // An empty paragraph still makes a line, so that blank lines take up height and count as
    // lines.
    if (length == 0) {
        lines.push_back(TStringLayoutLine{start, 0, QString(), {}, 0, 0});
        return;
    }
    const QString paragraph = FText.mid(start, length);
    const bool wrap = !(FFormat.Flags & StringFormatFlagsNoWrap) && Bounded(FLayout.width());
    const bool trailing = FFormat.Flags & StringFormatFlagsMeasureTrailingSpaces;
    const qreal space = trailing ? Advance(QStringLiteral(" ")) : 0;
    const auto addLine = [&](int begin, int end, qreal x1, qreal x2, int ink) {
        // Measures up to the last character that is not blank, then adds one space advance for
        // each trailing blank. As space is 0 unless trailing spaces are measured, "ab" with two
        // blanks after it is as wide as "ab" by default.
        const qreal width = x2 - x1 + (end - ink) * space;
        lines.push_back(
            TStringLayoutLine{start + begin, end - begin, paragraph.mid(begin, end - begin), {}, 0, width});
    };
    if (!wrap) {
        // One line: the shaped run serves.
        const std::shared_ptr<const TTextRun> run = FFont->Run(paragraph);
        // A run that does not stay on one line falls through to the QTextLayout below, which then
        // breaks it without wrapping.
        if (run->IsSingleLine()) {
            const int ink = static_cast<int>(InkEnd(paragraph, 0, length, kBlanks));
            addLine(0, length, run->X(0), run->X(ink), ink);
            return;
        }
    }

    QTextLayout layout(paragraph, FFont->Font());
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line is asked for its text, as that is what fills it.
        // The minimum of 1 serves rectangles narrower than both paddings: 100 units less 170.7
        // would be negative.
        line.setLineWidth(wrap ? std::max<qreal>(FLayout.width() - 2 * FPadding, 1) : kUnbounded);
        const int begin = line.textStart();
        const int end = begin + line.textLength();
        const int ink = static_cast<int>(InkEnd(paragraph, begin, end, kBlanks));
        // Positions here count from the start of the paragraph; addLine shifts them to the whole
        // text.
        addLine(begin, end, line.cursorToX(begin), line.cursorToX(ink), ink);
    }
    layout.endLayout();
}

// The characters from Start that fit the line, cut by the trimming.
TStringLayout::TTrimmed TStringLayout::Trim(int start, int length, bool withEllipsis) const
{
    const QString text = FText.mid(start, length);
    const std::shared_ptr<const TTextRun> metrics = FFont->Run(text);
    const qreal available = Bounded(FLayout.width()) ? FLayout.width() - 2 * FPadding : kUnbounded;
    const qreal ellipsis = withEllipsis ? Advance(QString(kEllipsis)) : 0;

    // Finds the longest prefix that fits with Reserved units kept free, or 0. With 1000 available,
    // 300 reserved and prefixes of 250, 500 and 750 units it returns 2, as 750 + 300 is too wide.
    const auto fitting = [&](qreal reserved, int limit) {
        int fit = 0;
        for (int k = 1; k <= limit; ++k) {
            // Skips positions inside a character made of several code units, which a cut must not
            // split.
            if (!metrics->IsCursorPosition(k))
                continue;
            if (metrics->InkX(k, kBlanks) + reserved > available + kEpsilon)
                break;
            fit = k;
        }
        return fit;
    };
    // Steps back from the cut to the nearest blank or line break opportunity. In "one two" a fit
    // of 5 becomes 4, the start of "two". Where there is none, as in one long word, the cut stays
    // at the character.
    const auto atWord = [&](int fit) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
        for (int k = fit; k > 0; --k) {
            finder.setPosition(k);
            // The test for the end comes first, since text[k] has no character there.
            if (k == text.size() || kBlanks.contains(text[k]) || finder.isAtBoundary())
                return k;
        }
        return fit;
    };

    TTrimmed result;
    QString tail;
    switch (FFormat.Trimming) {
        case StringTrimmingWord:
        case StringTrimmingEllipsisWord: {
            const int fit = fitting(ellipsis, text.size());
            // Text that fits whole has no word cut in two, so no boundary is looked for.
            result.Kept = fit == text.size() ? fit : atWord(fit);
            break;
        }
        case StringTrimmingEllipsisPath: {
            const int separator = std::max(text.lastIndexOf(u'\\'), text.lastIndexOf(u'/'));
            // The tail begins with the last separator: "C:\docs\file.txt" keeps "\file.txt" and
            // cuts only the seven characters before it, for example to "C:\d…\file.txt", with Kept
            // at 4. A separator at the very start leaves no head to shorten and so gives no tail.
            tail = separator > 0 ? text.mid(separator) : QString();
            const qreal tailWidth = tail.isEmpty() ? 0 : Advance(tail);
            result.Kept = fitting(ellipsis + tailWidth, separator > 0 ? separator : text.size());
            // When the tail leaves no room for any of the head, it is given up and the text is cut
            // at a character like the plain ellipsis.
            if (result.Kept == 0 || ellipsis + tailWidth > available) {
                tail.clear();
                result.Kept = fitting(ellipsis, text.size());
            }
            break;
        }
        default:
            // Also serves plain character trimming, where the ellipsis width is 0.
            result.Kept = fitting(ellipsis, text.size());
            break;
    }

    result.Shown = text.left(result.Kept);
    const bool trailing = (FFormat.Flags & StringFormatFlagsMeasureTrailingSpaces) && !withEllipsis;
    if (withEllipsis) {
        // Blanks go before the ellipsis is added, so that it follows the last word directly; Kept
        // still counts them.
        result.Shown.truncate(InkEnd(result.Shown, 0, result.Shown.size(), kBlanks));
        result.Shown += kEllipsis + tail;
    }
    const std::shared_ptr<const TTextRun> shown = FFont->Run(result.Shown);
    // Measured afresh from the final string, since the ellipsis and the tail are part of what is
    // drawn.
    result.Width = trailing ? shown->X(result.Shown.size()) : shown->InkX(result.Shown.size(), kBlanks);
    return result;
}

// Turns the lines from reference units into world units at their places.
void TStringLayout::Place(int visible)
{
    const qreal spacing = FFont->LineSpacing;
    const qreal total = visible * spacing;
    const bool boundedHeight = Bounded(FLayout.height());
    const bool boundedWidth = Bounded(FLayout.width());
    qreal y = FLayout.y();
    // With a height of 1500 and two lines of 600 the block moves down by 150; without a limit the
    // height counts as 0 and the block moves up by 600, centred on the corner.
    if (FFormat.LineAlignment == StringAlignmentCenter)
        y += ((boundedHeight ? FLayout.height() : 0) - total) / 2;
    else if (FFormat.LineAlignment == StringAlignmentFar)
        y += (boundedHeight ? FLayout.height() : 0) - total;

    for (TStringLayoutLine& line : FLines) {
        const qreal w = line.Width;
        const qreal width = boundedWidth ? FLayout.width() : 0;
        qreal x = FLayout.x() + FPadding;
        // No padding here: it is equal at both ends and cancels out.
        if (FFormat.Alignment == StringAlignmentCenter)
            x = FLayout.x() + (width - w) / 2;
        else if (FFormat.Alignment == StringAlignmentFar)
            x = FLayout.x() + width - FPadding - w;
        // Overwrites the lines with world units, so Place must run only once per layout; y itself
        // stays in reference units for the next line.
        line.Top = y * FScale;
        line.Origin = QPointF(x * FScale, (y + FFont->Ascent) * FScale);
        line.Width = w * FScale;
        y += spacing;
    }
}

QRectF TStringLayout::BoundingBox() const
{
    if (FLines.empty())
        return QRectF(FWorldLayout.topLeft(), QSizeF(0, 0));
    const qreal padding = FPadding * FScale;
    QRectF box;
    for (const TStringLayoutLine& line : FLines)
        box |= QRectF(line.Origin.x() - padding, line.Top, line.Width + 2 * padding, FLineSpacing);
    return box;
}

std::vector<QRectF> TStringLayout::RangeBoxes(const TGPCharacterRange& range) const
{
    std::vector<QRectF> boxes;
    const bool trailing = FFormat.Flags & StringFormatFlagsMeasureTrailingSpaces;
    for (const TStringLayoutLine& line : FLines) {
        // Clips the range to this line and makes it relative to the line's first character; a
        // range that misses the line ends with from >= to.
        const int from = std::max(range.First, line.Start) - line.Start;
        const int to = std::min(range.First + range.Length, line.Start + line.Length) - line.Start;
        if (from >= to)
            continue;
        const std::shared_ptr<const TTextRun> metrics = FFont->Run(line.Shown);
        const qreal inkEnd = metrics->InkX(line.Length, kBlanks);
        qreal x1 = metrics->X(from);
        qreal x2 = metrics->X(to);
        // Pulls both ends back to the end of the ink, so a range of trailing blanks only shrinks
        // to nothing and gets no box.
        if (!trailing) {
            x1 = std::min(x1, inkEnd);
            x2 = std::min(x2, inkEnd);
        }
        if (x2 > x1)
            boxes.emplace_back(line.Origin.x() + x1 * FScale, line.Top, (x2 - x1) * FScale, FLineSpacing);
    }
    return boxes;
}

void TStringLayout::Draw(QPainter& painter, const QBrush& brush) const
{
    if (FLines.empty() || brush.style() == Qt::NoBrush)
        return;
    painter.save();
    // One unbounded side is enough to turn the clip off. It is set in world units, before the
    // transform is changed for the lines.
    if (!(FFormat.Flags & StringFormatFlagsNoClip) && Bounded(FLayout.width()) && Bounded(FLayout.height()))
        painter.setClipRect(FWorldLayout, Qt::IntersectClip);
    if (brush.style() == Qt::SolidPattern) {
        const QTransform world = painter.transform();
        painter.setPen(QPen(brush.color()));
        for (const TStringLayoutLine& line : FLines) {
            // Applied from left to right: reference units are scaled, moved to the line's origin,
            // then taken through the painter's own transform. Each line starts again from World,
            // so the offsets do not add up.
            painter.setTransform(QTransform::fromScale(FScale, FScale) *
                                 QTransform::fromTranslate(line.Origin.x(), line.Origin.y()) * world);
            FFont->Run(line.Shown)->Draw(painter, QPointF(0, 0));
        }
    } else {
        // Other brushes fill all lines as one outline in world units, so a pattern or gradient
        // runs on across the lines.
        QPainterPath path;
        AddToPath(path);
        painter.fillPath(path, brush);
    }
    painter.restore();
}

void TStringLayout::AddToPath(QPainterPath& path) const
{
    // The lines do not change after construction, so the outline made once never goes stale.
    if (!FOutline) {
        QPainterPath& outline = FOutline.emplace();
        for (const TStringLayoutLine& line : FLines) {
            QPainterPath glyphs;
            glyphs.addText(QPointF(0, 0), FFont->Font(), line.Shown);
            outline.addPath(QTransform(FScale, 0, 0, FScale, line.Origin.x(), line.Origin.y()).map(glyphs));
        }
    }
    path.addPath(*FOutline);
}
