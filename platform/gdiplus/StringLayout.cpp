#include "platform/gdiplus/StringLayout.h"

#include <QBrush>
#include <QFontMetricsF>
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
constexpr qreal kEpsilon = 1e-3;
const QChar kEllipsis(0x2026);

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x3000);
}

// Length of the line break at I: CR LF, LF CR, LF or CR; 0 for none.
int BreakLength(const QString& text, int i)
{
    const QChar c = text[i];
    if (c != u'\n' && c != u'\r')
        return 0;
    const bool pair =
        i + 1 < text.size() && (text[i + 1] == u'\n' || text[i + 1] == u'\r') && text[i + 1] != c;
    return pair ? 2 : 1;
}

// X positions of the cursor positions of one unwrapped line of Text.
class TLineMetrics {
public:
    TLineMetrics(const QString& text, const QFont& font) : FLayout(text, font)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        FLayout.setTextOption(option);
        FLayout.setCacheEnabled(true);
        FLayout.beginLayout();
        FLine = FLayout.createLine();
        if (FLine.isValid())
            FLine.setLineWidth(kUnbounded);
        FLayout.endLayout();
    }

    qreal X(int pos) const { return FLine.isValid() ? FLine.cursorToX(pos) : 0; }
    bool IsCursorPosition(int pos) const { return FLayout.isValidCursorPosition(pos); }
    // The X of Pos with the blanks before it not counted.
    qreal InkX(int pos) const
    {
        const QString& text = FLayout.text();
        while (pos > 0 && IsBlank(text[pos - 1])) --pos;
        return X(pos);
    }

private:
    QTextLayout FLayout;
    QTextLine FLine;
};

}  // namespace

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

struct TStringLayout::TTrimmed {
    int Kept = 0;
    QString Shown;
    qreal Width = 0;
};

TStringLayout::TStringLayout(const QString& text, const QFont& font, qreal emSize, const QRectF& layout,
                             const TStringLayoutFormat& format)
    : FText(text), FFont(font), FScale(emSize / kRefEm), FWorldLayout(layout), FFormat(format)
{
    FFont.setPixelSize(kRefEm);
    FFont.setHintingPreference(QFont::PreferNoHinting);
    FFont.setKerning(false);
    const QFontMetricsF metrics(FFont);
    FLineSpacing = metrics.lineSpacing() * FScale;
    FPadding = format.Typographic ? 0 : kRefEm / 6.0;
    if (emSize <= 0 || !std::isfinite(emSize) || text.isEmpty())
        return;
    FLayout =
        QRectF(layout.x() / FScale, layout.y() / FScale, layout.width() / FScale, layout.height() / FScale);

    std::vector<TStringLayoutLine> lines;
    std::vector<int> paragraphEnds;  // per line: where its paragraph ends
    for (int start = 0, i = 0; i <= text.size(); ++i) {
        const int breakLength = i < text.size() ? BreakLength(text, i) : 0;
        if (i < text.size() && breakLength == 0)
            continue;
        LayoutParagraph(start, i - start, lines);
        paragraphEnds.resize(lines.size(), i);
        if (i == text.size())
            break;
        i += breakLength - 1;
        start = i + 1;
    }

    const qreal spacing = metrics.lineSpacing();
    size_t visible = lines.size();
    if (Bounded(FLayout.height())) {
        const qreal fit = FLayout.height() / spacing;
        const qreal whole = (format.Flags & StringFormatFlagsLineLimit) ? std::floor(fit + kEpsilon)
                                                                        : std::ceil(fit - kEpsilon);
        visible = std::min(visible, static_cast<size_t>(std::max<qreal>(whole, 0)));
    }
    const bool truncated = visible < lines.size();
    const bool noWrap = (format.Flags & StringFormatFlagsNoWrap) || !Bounded(FLayout.width());
    const qreal available = Bounded(FLayout.width()) ? FLayout.width() - 2 * FPadding : kUnbounded;
    const bool ellipsis = format.Trimming >= StringTrimmingEllipsisCharacter;

    FFitted = 0;
    for (size_t i = 0; i < visible; ++i) {
        TStringLayoutLine& line = lines[i];
        const bool last = truncated && i + 1 == visible;
        const bool overflows = noWrap && line.Width > available + kEpsilon;
        if (format.Trimming != StringTrimmingNone && (last || overflows)) {
            const int length = last ? paragraphEnds[i] - line.Start : line.Length;
            const TTrimmed trimmed = Trim(line.Start, length, ellipsis);
            line.Length = trimmed.Kept;
            line.Shown = trimmed.Shown;
            line.Width = trimmed.Width;
            FFitted = line.Start + line.Length;
        } else {
            const int end = line.Start + line.Length;
            FFitted = end < text.size() && end == paragraphEnds[i] ? end + BreakLength(text, end) : end;
        }
    }
    lines.resize(visible);
    FLines = std::move(lines);
    Place(static_cast<int>(visible));
}

bool TStringLayout::Bounded(qreal extent) const
{
    return extent > 0 && extent < kUnbounded;
}

qreal TStringLayout::Advance(const QString& text) const
{
    return TLineMetrics(text, FFont).X(text.size());
}

void TStringLayout::LayoutParagraph(int start, int length, std::vector<TStringLayoutLine>& lines) const
{
    if (length == 0) {
        lines.push_back(TStringLayoutLine{start, 0, QString(), {}, 0, 0});
        return;
    }
    const QString paragraph = FText.mid(start, length);
    const bool wrap = !(FFormat.Flags & StringFormatFlagsNoWrap) && Bounded(FLayout.width());
    const bool trailing = FFormat.Flags & StringFormatFlagsMeasureTrailingSpaces;
    const qreal space = trailing ? Advance(QStringLiteral(" ")) : 0;

    QTextLayout layout(paragraph, FFont);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? std::max<qreal>(FLayout.width() - 2 * FPadding, 1) : kUnbounded);
        const int begin = line.textStart();
        const int end = begin + line.textLength();
        int ink = end;
        while (ink > begin && IsBlank(paragraph[ink - 1])) --ink;
        const qreal width = line.cursorToX(ink) - line.cursorToX(begin) + (end - ink) * space;
        lines.push_back(
            TStringLayoutLine{start + begin, end - begin, paragraph.mid(begin, end - begin), {}, 0, width});
    }
    layout.endLayout();
}

// The characters from Start that fit the line, cut by the trimming.
TStringLayout::TTrimmed TStringLayout::Trim(int start, int length, bool withEllipsis) const
{
    const QString text = FText.mid(start, length);
    const TLineMetrics metrics(text, FFont);
    const qreal available = Bounded(FLayout.width()) ? FLayout.width() - 2 * FPadding : kUnbounded;
    const qreal ellipsis = withEllipsis ? Advance(QString(kEllipsis)) : 0;

    const auto fitting = [&](qreal reserved, int limit) {
        int fit = 0;
        for (int k = 1; k <= limit; ++k) {
            if (!metrics.IsCursorPosition(k))
                continue;
            if (metrics.InkX(k) + reserved > available + kEpsilon)
                break;
            fit = k;
        }
        return fit;
    };
    const auto atWord = [&](int fit) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
        for (int k = fit; k > 0; --k) {
            finder.setPosition(k);
            if (k == text.size() || IsBlank(text[k]) || finder.isAtBoundary())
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
            result.Kept = fit == text.size() ? fit : atWord(fit);
            break;
        }
        case StringTrimmingEllipsisPath: {
            const int separator = std::max(text.lastIndexOf(u'\\'), text.lastIndexOf(u'/'));
            tail = separator > 0 ? text.mid(separator) : QString();
            const qreal tailWidth = tail.isEmpty() ? 0 : Advance(tail);
            result.Kept = fitting(ellipsis + tailWidth, separator > 0 ? separator : text.size());
            if (result.Kept == 0 || ellipsis + tailWidth > available) {
                tail.clear();
                result.Kept = fitting(ellipsis, text.size());
            }
            break;
        }
        default:
            result.Kept = fitting(ellipsis, text.size());
            break;
    }

    result.Shown = text.left(result.Kept);
    const bool trailing = (FFormat.Flags & StringFormatFlagsMeasureTrailingSpaces) && !withEllipsis;
    if (withEllipsis) {
        while (!result.Shown.isEmpty() && IsBlank(result.Shown.back())) result.Shown.chop(1);
        result.Shown += kEllipsis + tail;
    }
    const TLineMetrics shown(result.Shown, FFont);
    result.Width = trailing ? shown.X(result.Shown.size()) : shown.InkX(result.Shown.size());
    return result;
}

// Turns the lines from reference units into world units at their places.
void TStringLayout::Place(int visible)
{
    const QFontMetricsF metrics(FFont);
    const qreal spacing = metrics.lineSpacing();
    const qreal total = visible * spacing;
    const bool boundedHeight = Bounded(FLayout.height());
    const bool boundedWidth = Bounded(FLayout.width());
    qreal y = FLayout.y();
    if (FFormat.LineAlignment == StringAlignmentCenter)
        y += ((boundedHeight ? FLayout.height() : 0) - total) / 2;
    else if (FFormat.LineAlignment == StringAlignmentFar)
        y += (boundedHeight ? FLayout.height() : 0) - total;

    for (TStringLayoutLine& line : FLines) {
        const qreal w = line.Width;
        const qreal width = boundedWidth ? FLayout.width() : 0;
        qreal x = FLayout.x() + FPadding;
        if (FFormat.Alignment == StringAlignmentCenter)
            x = FLayout.x() + (width - w) / 2;
        else if (FFormat.Alignment == StringAlignmentFar)
            x = FLayout.x() + width - FPadding - w;
        line.Top = y * FScale;
        line.Origin = QPointF(x * FScale, (y + metrics.ascent()) * FScale);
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
        const int from = std::max(range.First, line.Start) - line.Start;
        const int to = std::min(range.First + range.Length, line.Start + line.Length) - line.Start;
        if (from >= to)
            continue;
        const TLineMetrics metrics(line.Shown, FFont);
        const qreal inkEnd = metrics.InkX(line.Length);
        qreal x1 = metrics.X(from);
        qreal x2 = metrics.X(to);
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
    if (!(FFormat.Flags & StringFormatFlagsNoClip) && Bounded(FLayout.width()) && Bounded(FLayout.height()))
        painter.setClipRect(FWorldLayout, Qt::IntersectClip);
    if (brush.style() == Qt::SolidPattern) {
        const QTransform world = painter.transform();
        painter.setPen(QPen(brush.color()));
        painter.setFont(FFont);
        for (const TStringLayoutLine& line : FLines) {
            painter.setTransform(QTransform::fromScale(FScale, FScale) *
                                 QTransform::fromTranslate(line.Origin.x(), line.Origin.y()) * world);
            painter.drawText(QPointF(0, 0), line.Shown);
        }
    } else {
        QPainterPath path;
        AddToPath(path);
        painter.fillPath(path, brush);
    }
    painter.restore();
}

void TStringLayout::AddToPath(QPainterPath& path) const
{
    for (const TStringLayoutLine& line : FLines) {
        QPainterPath glyphs;
        glyphs.addText(QPointF(0, 0), FFont, line.Shown);
        path.addPath(QTransform(FScale, 0, 0, FScale, line.Origin.x(), line.Origin.y()).map(glyphs));
    }
}
