/*
 * Lays out lines of text once and keeps the results, so that measuring and drawing the same text
 * again needs no new layout. TFontRuns::Of finds the store for a font and tab distance, Get finds
 * or creates the run of a text in it, and the TTextRun then answers positions and draws, filling
 * its x positions and glyph runs on first use. The splitting and blank-trimming functions work on
 * the bare text, without a font.
 */
#include "platform/vcl/TextRun.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// Fonts, and runs of one font, kept before the cache starts afresh.
constexpr qsizetype kFontCacheSize = 256;
constexpr qsizetype kRunCacheSize = 2048;
// A line without wrapping never reaches this width.
constexpr qreal kUnbounded = 1e7;

// The tab distance belongs to the key because it is built into each layout and shifts the
// positions after a tab.
struct TFontKey {
    QFont Font;
    qreal TabDistance;

    friend bool operator==(const TFontKey&, const TFontKey&) = default;
};

size_t qHash(const TFontKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.Font, key.TabDistance);
}

}  // namespace

int LineBreakLength(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c != u'\n' && c != u'\r')
        return 0;
    // Two different break characters in a row make one break, two equal ones make two: "\r\n"
    // gives 2, "\n\n" gives 1 at each position.
    const bool pair =
        i + 1 < text.size() && (text[i + 1] == u'\n' || text[i + 1] == u'\r') && text[i + 1] != c;
    return pair ? 2 : 1;
}

// Gives one span more than there are breaks, each as start and length without the break itself.
// "a\r\nb\n" becomes {0,1}, {3,1} and an empty {5,0}; an empty text gives one empty span.
std::vector<TTextSpan> SplitAtLineBreaks(QStringView text)
{
    std::vector<TTextSpan> spans;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int length = LineBreakLength(text, i);
        if (length == 0)
            continue;
        spans.push_back(TTextSpan{start, i - start});
        i += length - 1;
        start = i + 1;
    }
    spans.push_back(TTextSpan{start, text.size() - start});
    return spans;
}

// Returns the end of the text without trailing blanks, or from when there is nothing else.
qsizetype InkEnd(QStringView text, qsizetype from, qsizetype to, QStringView blanks)
{
    while (to > from && blanks.contains(text[to - 1])) --to;
    return to;
}

std::shared_ptr<TFontRuns> TFontRuns::Of(const QFont& font, qreal tabDistance)
{
    static QHash<TFontKey, std::shared_ptr<TFontRuns>> cache;
    TFontKey key{font, tabDistance};
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    // Clearing drops only the cache's own references; a caller still holding a shared_ptr keeps
    // its store alive.
    if (cache.size() >= kFontCacheSize)
        cache.clear();
    auto runs = std::make_shared<TFontRuns>(font, tabDistance);
    cache.insert(std::move(key), runs);
    return runs;
}

TFontRuns::TFontRuns(const QFont& font, qreal tabDistance) : FFont(font), FTabDistance(tabDistance) {}

std::shared_ptr<const TTextRun> TFontRuns::Get(const QString& text)
{
    if (const auto found = FRuns.constFind(text); found != FRuns.constEnd())
        return *found;
    if (FRuns.size() >= kRunCacheSize)
        FRuns.clear();
    auto run = std::make_shared<const TTextRun>(text, FFont, FTabDistance);
    FRuns.insert(text, run);
    return run;
}

TTextRun::TTextRun(const QString& text, const QFont& font, qreal tabDistance)
    : FText(text), FLayout(text, font)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    if (tabDistance > 0)
        option.setTabStopDistance(tabDistance);
    FLayout.setTextOption(option);
    // Keeps the shaped text after endLayout(), since X() and Draw() read from the line later.
    FLayout.setCacheEnabled(true);
    FLayout.beginLayout();
    FLine = FLayout.createLine();
    if (FLine.isValid()) {
        FLine.setLineWidth(kUnbounded);
        // Even without wrapping, a line separator inside the text starts a second line. FLine then
        // covers only the first part, so Draw() must not rely on its glyphs.
        FSingleLine = !FLayout.createLine().isValid();
    }
    FLayout.endLayout();
}

qreal TTextRun::X(qsizetype pos) const
{
    if (!FLine.isValid())
        return 0;
    // FX has entries for 0 to size() only, so other positions go straight to Qt.
    if (pos < 0 || pos > FText.size())
        return FLine.cursorToX(static_cast<int>(pos));
    // NaN marks a position not yet asked for; 0 could not, being a valid x.
    if (FX.empty())
        FX.assign(FText.size() + 1, std::numeric_limits<qreal>::quiet_NaN());
    qreal& x = FX[pos];
    if (std::isnan(x))
        x = FLine.cursorToX(static_cast<int>(pos));
    return x;
}

// False inside a character made of several code units, such as between the halves of a surrogate
// pair.
bool TTextRun::IsCursorPosition(qsizetype pos) const
{
    return FLayout.isValidCursorPosition(static_cast<int>(pos));
}

qreal TTextRun::InkX(qsizetype pos, QStringView blanks) const
{
    return X(InkEnd(Text(), 0, pos, blanks));
}

void TTextRun::Draw(QPainter& painter, const QPointF& origin) const
{
    if (!FLine.isValid())
        return;
    const QFont& font = FLayout.font();
    // Decorations are drawn as the painter's text output draws them.
    if (font.underline() || font.strikeOut() || font.overline() || !FSingleLine) {
        painter.save();
        painter.setFont(font);
        painter.drawText(origin, Text());
        painter.restore();
        return;
    }
    if (!FGlyphs)
        FGlyphs = FLine.glyphRuns();
    // The origin lies on the baseline, but glyph runs are placed from the line's top: with a
    // baseline at 50 and an ascent of 12 they are drawn from 38.
    const QPointF topLeft(origin.x(), origin.y() - FLine.ascent());
    for (const QGlyphRun& glyphs : *FGlyphs) painter.drawGlyphRun(topLeft, glyphs);
}
