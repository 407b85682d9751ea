/*
 * Measures strings with GDI+ and sets text on concentric arcs, glyph by glyph. DrawTextOnCircle
 * has LayoutArcLines split the text into lines; LayoutLine fills each from single character
 * widths, and the drawing loop turns those stored widths into angles. Layout and drawing both step
 * the radius inwards by the height of "Xy", so a line is drawn on the arc it was measured for.
 * DrawNoticeText stands apart and measures first to size its white box.
 */
#include "lib/gui/TextMeasure.h"

#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPMatrix.h"
#include "platform/gdiplus/GPRegion.h"
#include "platform/gdiplus/GPSolidBrush.h"

#include <cmath>
#include <numbers>

namespace {

// Close to the largest float, so a layout box of this size puts no practical limit on the text.
constexpr float kHuge = 3.4e38f;
const QChar kEllipsis(0x2026);  // code 133 of the ANSI code page

bool IsBreakChar(QChar c)
{
    static const QString breaks = QStringLiteral(" -!%)?}]>\u00B0$({[<\u20AC");
    return breaks.contains(c);
}

// These characters open something or are blank, so they go to the next line. Each must also be in
// IsBreakChar, which FindLineBreak asks first.
bool BreaksBefore(QChar c)
{
    static const QString before = QStringLiteral(" $(<[{\u20AC");
    return before.contains(c);
}

}  // namespace

QString FontStyleName(int style)
{
    // Only bold with italic has a combined name; bold with underline, 5, falls through to the
    // default.
    switch (style) {
        case 1:
            return QStringLiteral("Fett");
        case 2:
            return QStringLiteral("Kursiv");
        case 3:
            return QStringLiteral("Fett Kursiv");
        case 4:
            return QStringLiteral("Unterstrichen");
        case 8:
            return QStringLiteral("Durchgestrichen");
        default:
            return QStringLiteral("Standard");
    }
}

void MeasureTextBounds(const TGPGraphics& graphics, const QString& text, const TGPFont& font,
                       TGPRectF& bounds)
{
    graphics.MeasureString(text, font, TGPPointF{0, 0}, &TGPStringFormat::GenericDefault(), &bounds);
}

void MeasureTextSize(const TGPGraphics& graphics, const QString& text, const TGPFont& font, TGPPointF& size)
{
    TGPRectF bounds;
    graphics.MeasureString(text, font, TGPPointF{0, 0}, &TGPStringFormat::GenericTypographic(), &bounds);
    size = TGPPointF{bounds.Width, bounds.Height};
}

void MeasureTextWrapped(const TGPGraphics& graphics, const QString& text, const TGPFont& font, float width,
                        const TGPStringFormat* format, TGPSizeF& size)
{
    TGPRectF bounds;
    // Only the width is limited, so the height that comes back is what the wrapped text needs.
    graphics.MeasureString(text, font, TGPRectF{0, 0, width, kHuge}, format, &bounds);
    size = TGPSizeF{bounds.Width, bounds.Height};
}

void MeasureCharacterBounds(const TGPGraphics& graphics, const QString& text, const TGPFont& font,
                            const TGPRectF& layout, TGPRectF& bounds)
{
    TGPStringFormat format;
    const TGPCharacterRange range{0, static_cast<int>(text.size())};
    format.SetMeasurableCharacterRanges({&range, 1});
    // GDI+ leaves trailing blanks out of a measured range, so a lone space would come back without
    // width. LayoutLine measures single characters and needs the real advance of a space.
    if (text.trimmed().isEmpty())
        format.SetFormatFlags(StringFormatFlagsMeasureTrailingSpaces);
    std::vector<TGPRegion> regions(1);
    // Cleared first, so a failed measurement yields an empty box and not the caller's old values.
    bounds = TGPRectF{};
    if (graphics.MeasureCharacterRanges(text, font, layout, &format, regions) == Ok)
        regions[0].GetBounds(&bounds, graphics);
}

void GetTextBounds(const TGPGraphics& graphics, const QString& text, const TGPFont& font, TGPRectF& bounds)
{
    MeasureCharacterBounds(graphics, text, font, TGPRectF{0, 0, kHuge, kHuge}, bounds);
}

float MeasureCharWidth(const TGPGraphics& graphics, const TGPFont& font, const QString& text)
{
    constexpr float kLimit = 2147483648.0f;
    TGPRectF bounds;
    MeasureCharacterBounds(graphics, text, font, TGPRectF{0, 0, kLimit, kLimit}, bounds);
    return bounds.X + bounds.Width;
}

// Searches from the end, so the line keeps as much as possible. "ab-cd" gives 3 and keeps the
// hyphen; "ab cd" gives 2 and leaves the space out. A line whose only break character is an
// opening one at its start gives 0, the same as no break.
int FindLineBreak(const QString& line)
{
    for (qsizetype i = line.size(); i > 0; --i) {
        if (IsBreakChar(line[i - 1]))
            return static_cast<int>(BreaksBefore(line[i - 1]) ? i - 1 : i);
    }
    return 0;
}

void LayoutLine(const TGPGraphics& graphics, const TGPFont& font, const QString& text, int& pos,
                float maxWidth, bool wordWrap, std::vector<TTextLine>& list)
{
    TTextLine line;
    const int length = static_cast<int>(text.size());
    while (pos <= length) {
        const QChar c = text[pos - 1];
        // A line feed takes no width and ends nothing; the carriage return is what ends a line, so
        // a CR LF pair makes one break.
        if (c == u'\n') {
            ++pos;
            continue;
        }
        if (c == u'\r') {
            ++pos;
            break;
        }
        const float w = MeasureCharWidth(graphics, font, QString(c));
        if (line.Width + w <= maxWidth) {
            line.Text += c;
            line.CharWidths.push_back(w);
            line.Width += w;
            ++pos;
            continue;
        }
        if (wordWrap) {
            const int b = FindLineBreak(line.Text);
            if (b > 0) {
                // Gives characters back until b remain. With widths of 10 and a limit of 45, "ab
                // cd" overflows at "d" with pos 5; b is 2, so Width falls from 40 to 20 and pos to
                // 3. The space there is then skipped and the next line starts at "c".
                for (int k = static_cast<int>(line.Text.size()); k > b; --k) {
                    line.Width -= line.CharWidths[k - 1];
                    --pos;
                }
                line.Text.truncate(b);
                if (pos <= length && text[pos - 1] == u' ')
                    ++pos;
            }
            // Without a break position the word is split before the character that did not fit. If
            // not even the first one fits, an empty line is added and pos stays put;
            // LayoutArcLines still ends because its radius shrinks.
            break;
        }
        // Cut: the rest of the source line is dropped, with the carriage
        // return that ends it; the ellipsis replaces the last character
        // taken, or is the whole line when not even one fits.
        while (pos <= length && text[pos - 1] != u'\r') ++pos;
        if (pos <= length)
            ++pos;
        const float ellipsis = MeasureCharWidth(graphics, font, QString(kEllipsis));
        if (line.Text.isEmpty()) {
            line.Text = kEllipsis;
            line.CharWidths.push_back(ellipsis);
            line.Width = ellipsis;
        } else {
            // Swaps the widths in the sum only: a line of 40 whose last character took 8 becomes
            // 44 with an ellipsis of 12.
            line.Width += ellipsis - line.CharWidths.back();
            line.Text.back() = kEllipsis;
        }
        break;
    }
    list.push_back(std::move(line));
}

void LayoutArcLines(const TGPGraphics& graphics, const TGPFont& font, const QString& text, float radius,
                    float startAngle, float endAngle, bool wordWrap, std::vector<TTextLine>& list)
{
    TGPPointF size;
    MeasureTextSize(graphics, QStringLiteral("Xy"), font, size);
    const float h = size.Y;
    // A height of zero would keep the radius from shrinking and the loop below from ending by it.
    if (h <= 0 || radius < h)
        return;
    int pos = 1;
    do {
        // Arc length of the sweep at this radius: from 180 to 0 degrees at radius 100 gives about
        // 314. Inner lines get less room.
        const float available = (startAngle - endAngle) * (2 * std::numbers::pi_v<float> * radius) / 360;
        LayoutLine(graphics, font, text, pos, available, wordWrap, list);
        if (pos > text.size())
            break;
        // With radius 50 and height 12 there are at most four lines, at 50, 38, 26 and 14; text
        // left over is dropped.
        radius -= h;
    } while (radius >= h);
}

void DrawTextOnCircle(TGPGraphics& graphics, const TGPFont& font, const TGPBrush& brush, const TRect& rect,
                      const QString& text, float startAngle, float endAngle, int align, bool reverse,
                      bool wordWrap, TGPGraphicsPath* path)
{
    const float cx = (rect.Left + rect.Right) / 2.0f;
    const float cy = (rect.Top + rect.Bottom) / 2.0f;
    float radius = std::min(rect.Right - rect.Left, rect.Bottom - rect.Top) / 2.0f;
    // The layout takes startAngle - endAngle as the sweep: 0 to 180 becomes 0 to -180, a sweep of
    // 180.
    if (endAngle > 0)
        endAngle -= 360;
    TGPPointF size;
    MeasureTextSize(graphics, QStringLiteral("Xy"), font, size);
    const float lineHeight = size.Y;

    std::vector<TTextLine> lines;
    LayoutArcLines(graphics, font, text, radius, startAngle, endAngle, wordWrap, lines);

    const GraphicsState state = graphics.Save();
    graphics.TranslateTransform(cx, cy);
    TGPStringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    // Reversed glyphs have their feet on the circle, others their tops, so both kinds extend
    // inwards.
    if (reverse)
        format.SetLineAlignment(StringAlignmentFar);
    const float emSize = font.GetHeight(graphics);
    if (path != nullptr)
        path->Reset();

    for (const TTextLine& line : lines) {
        // Arc length of one degree at this line's radius; dividing a width by it gives an angle.
        const float degree = 2 * std::numbers::pi_v<float> * radius / 360;
        float a = startAngle;
        if (align == 1) {
            const float middle = (startAngle + endAngle) / 2;
            // Forward text runs clockwise from startAngle to endAngle + 360, whose middle lies 180
            // degrees past the plain mean. For 180 and 0 the mean is 90, the bottom, used by
            // reversed text; forward text centres on 270, the top.
            a = reverse ? middle + (line.Width / degree) / 2 : middle - (line.Width / degree) / 2 + 180;
        } else if (align == 2) {
            a = reverse ? endAngle + line.Width / degree : endAngle - line.Width / degree;
        }
        // Bounded by Text, since CharWidths can be longer after a word break.
        for (qsizetype k = 0; k < line.Text.size(); ++k) {
            const float half = line.CharWidths[k] / degree / 2;
            // Glyphs are centred on their angle, so half the width is added before drawing and
            // half after.
            a += reverse ? -half : half;
            const GraphicsState glyph = graphics.Save();
            graphics.RotateTransform(reverse ? a - 90 : a + 90);
            graphics.TranslateTransform(0, reverse ? radius : -radius);
            const QString c(line.Text[k]);
            if (path == nullptr) {
                graphics.DrawString(c, font, TGPPointF{0, 0}, &format, brush);
            } else {
                TGPGraphicsPath outline;
                outline.AddString(c, font.Family(), font.GetStyle(), emSize, TGPPointF{0, 0}, &format);
                TGPMatrix world;
                graphics.GetTransform(&world);
                // Fixes the glyph's turn and shift in its points, as the transform itself is
                // restored after each glyph.
                outline.Transform(&world);
                path->AddPath(outline, false);
            }
            graphics.Restore(glyph);
            a += reverse ? -half : half;
        }
        radius -= lineHeight;
    }
    if (path != nullptr) {
        TGPMatrix world;
        graphics.GetTransform(&world);
        // Takes the translation out again, leaving the path relative to the circle's centre. This
        // must happen before the restore, while the offset still includes that centre.
        const TGPMatrix back(1, 0, 0, 1, -world.OffsetX(), -world.OffsetY());
        path->Transform(&back);
    }
    graphics.Restore(state);
}

void DrawNoticeText(TMyGraphics& graphics, const QString& text, const TGPRectF& rect, TColor color,
                    TGPRectF& textRect)
{
    const TGPFont font(TGPFontFamily::GenericSansSerif(), 10 / graphics.MMPerPixel(), FontStyleRegular,
                       UnitPoint);
    TGPStringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    textRect = TGPRectF{};
    graphics.MeasureString(text, font, rect, &format, &textRect);
    // Filled before the text is drawn, or the box would cover it.
    graphics.FillRectangle(TGPSolidBrush(ColorToARGB(clWhite)), textRect);
    graphics.DrawString(text, font, rect, &format, TGPSolidBrush(ColorToARGB(color)));
}
