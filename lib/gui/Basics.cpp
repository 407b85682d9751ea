/*
 * Computes text, number and rectangle results without keeping state between calls; the two
 * thousand-separator functions read the separator from FormatSettings when they run. Rectangle
 * placing builds up in layers: SquareInRect takes its side from the shorter edge and leaves the
 * placing to AlignRect, and RectHitZone first widens its rectangle with GrowRect. Input that
 * cannot be used mostly comes back as an empty text, 0 or the caller's default, while a zero
 * divisor in DivModWord raises an exception.
 */
#include "lib/gui/Basics.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <cstdlib>

namespace {

// Both slashes count, so a path in either style is recognised, although AddBackslash itself
// appends "/".
bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// ASCII 0 to 9 only; QChar::isDigit would also accept the decimal digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

QString AddBackslash(const QString& path)
{
    if (!path.isEmpty() && isSeparator(path.back())) {
        return path;
    }
    return path + QLatin1Char('/');
}

QString RemoveBackslash(const QString& path)
{
    if (!path.isEmpty() && isSeparator(path.back())) {
        // One separator goes at a time: "a//" becomes "a/", and "/" alone becomes an empty text.
        return path.left(path.size() - 1);
    }
    return path;
}

QChar CharAt(const QString& s, int pos)
{
    // Positions count from 1, so size() is the last valid one and s[pos - 1] stays in range.
    if (pos < 1 || pos > s.size()) {
        return QChar(0);
    }
    return s[pos - 1];
}

QString BarsToLineBreaks(const QString& s)
{
    QString result = s;
    result.replace(QLatin1Char('|'), QStringLiteral("\n\r"));
    return result;
}

QString LineBreaksToSpaces(const QString& s)
{
    QString result = s;
    // One CR LF decides for the whole text: in "a\r\nb|c" the bar survives ("a b|c"), while "a|b"
    // becomes "a b".
    if (s.contains(QStringLiteral("\r\n"))) {
        result.replace(QLatin1Char('\r'), QLatin1Char(' '));
        result.remove(QLatin1Char('\n'));
    } else {
        result.replace(QLatin1Char('|'), QLatin1Char(' '));
    }
    return result;
}

QString GetDelimitedPart(const QString& s, int n, QChar sep)
{
    qsizetype start = 0;
    // For "a;b;c" and n = 3 the loop passes two separators and leaves start at 4; no further
    // separator follows, so the rest, "c", is the result.
    for (int part = 1; part < n; ++part) {
        const qsizetype found = s.indexOf(sep, start);
        if (found < 0) {
            return QString();
        }
        start = found + 1;
    }
    const qsizetype end = s.indexOf(sep, start);
    return end < 0 ? s.mid(start) : s.mid(start, end - start);
}

QByteArray StrToOem(const QString& s)
{
    return UnicodeToOem(s);
}

QString FloatsToStr(std::span<const float> values)
{
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(values.size()));
    for (const float value : values) {
        // The step through qint64 makes the cut to a byte well defined for values outside 0..255:
        // 300.7 gives 300 and then 44, -1.5 gives -1 and then 255.
        bytes.append(static_cast<char>(static_cast<quint8>(static_cast<qint64>(std::trunc(value)))));
    }
    return AnsiToUnicode(bytes);
}

bool CountDown(int& counter)
{
    --counter;
    return counter <= 0;
}

void DivModWord(quint32 dividend, quint16 divisor, quint16& quotient, quint16& remainder)
{
    if (divisor == 0) {
        throw EDivByZero(QStringLiteral("Division durch Null"));
    }
    // The quotient can lose its upper bits (70000 / 1 gives 4464); the remainder is below the
    // divisor and so fits.
    quotient = static_cast<quint16>(dividend / divisor);
    remainder = static_cast<quint16>(dividend % divisor);
}

QString IntToStrZero(int value, int width)
{
    const qint64 wide = value;
    const QString digits = QString::number(std::llabs(wide));
    const QString sign = wide < 0 ? QStringLiteral("-") : QString();
    // Width includes the sign: -7 in width 4 pads "7" to three digits and gives "-007".
    return sign + digits.rightJustified(width - sign.size(), QLatin1Char('0'));
}

QString IntToStrSep(int value)
{
    const qint64 wide = value;  // the smallest integer has no 32-bit absolute value
    const QString digits = QString::number(std::llabs(wide));
    QString result;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: for 1234567 that is 6 at index 1 and 3 at index 4. The
        // test i > 0 keeps a separator from leading a text of 3 or 6 digits.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            result += FormatSettings().ThousandSeparator;
        }
        result += digits[i];
    }
    return wide < 0 ? QStringLiteral("-") + result : result;
}

int StrToIntDefSep(const QString& text, int defaultValue)
{
    const QChar thousand = FormatSettings().ThousandSeparator;
    QString collected;
    // "1.234 km" with "." as separator collects "1234" and stops at the blank. A "-" is collected
    // at any place, so "12-3" fails the conversion and gives the default.
    for (const QChar c : text) {
        if (c == QLatin1Char('-') || isDigit(c)) {
            collected += c;
        } else if (c != thousand) {
            break;
        }
    }
    int value = 0;
    return !collected.isEmpty() && TryStrToInt(collected, value) ? value : defaultValue;
}

int TrailingNumber(const QString& s)
{
    qsizetype start = s.size();
    // Walks back over the digits: "Bild007" stops at index 4, and "007" is read as 7.
    while (start > 0 && isDigit(s[start - 1])) {
        --start;
    }
    int value = 0;
    return start < s.size() && TryStrToInt(s.mid(start), value) ? value : 0;
}

TRect NormalizeRect(const TRect& r)
{
    return TRect{qMin(r.Left, r.Right), qMin(r.Top, r.Bottom), qMax(r.Left, r.Right), qMax(r.Top, r.Bottom)};
}

TRect GrowRect(const TRect& r, int dx, int dy)
{
    // Negative amounts shrink, and the edges may cross: 0..10 with dx = -6 gives Left 6 and Right
    // 4.
    return TRect{r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy};
}

TRect CenterRect(const TRect& inner, const TRect& outer)
{
    const int width = RectWidth(inner);
    const int height = RectHeight(inner);
    // An inner rectangle larger than the outer one overhangs on both sides: width 120 in 0..100
    // starts at -10.
    const int left = (outer.Left + outer.Right - width) / 2;
    const int top = (outer.Top + outer.Bottom - height) / 2;
    return TRect{left, top, left + width, top + height};
}

TRect AlignRect(const TRect& inner, const TRect& outer, int hAlign, int vAlign)
{
    const int width = RectWidth(inner);
    const int height = RectHeight(inner);
    int left = outer.Left;
    // The codes differ by axis: 1 means right here but centre for vAlign. Values other than 1 and
    // 2 keep left or top.
    if (hAlign == 1) {
        left = outer.Right - width;
    } else if (hAlign == 2) {
        left = (outer.Left + outer.Right - width) / 2;
    }
    int top = outer.Top;
    if (vAlign == 1) {
        top = (outer.Top + outer.Bottom - height) / 2;
    } else if (vAlign == 2) {
        top = outer.Bottom - height;
    }
    return TRect{left, top, left + width, top + height};
}

TRect SquareInRect(const TRect& r, int hAlign, int vAlign)
{
    const int side = qMin(RectWidth(r), RectHeight(r));
    return AlignRect(TRect{0, 0, side, side}, r, hAlign, vAlign);
}

quint8 RectHitZone(const TRect& r, int x, int y, int border, int margin)
{
    const TRect w = GrowRect(r, margin, margin);
    if (x < w.Left || x >= w.Right || y < w.Top || y >= w.Bottom) {
        return 0;
    }
    // Border counts from the widened edge: for 0..100 with margin 3 and border 5, column 0 reaches
    // to x = 2 and column 2 begins at 98. In a narrow rectangle where both match, left and top
    // win.
    const int column = x <= w.Left + border ? 0 : (x >= w.Right - border ? 2 : 1);
    const int row = y <= w.Top + border ? 0 : (y >= w.Bottom - border ? 2 : 1);
    return static_cast<quint8>(row * 3 + column + 1);
}

// Blue is the high byte and red the low one, so 0x0000FF is red and 0xFF0000 is blue.
const std::array<TColorEntry, 19> gStdColors = {{
    {0, QString()},
    {0x000000, QStringLiteral("Schwarz")},
    {0x000080, QStringLiteral("Dunkelrot")},
    {0x008000, QStringLiteral("Dunkelgrün")},
    {0x008080, QStringLiteral("Ocker")},
    {0x800000, QStringLiteral("Dunkelblau")},
    {0x800080, QStringLiteral("Purpurrot")},
    {0x808000, QStringLiteral("Blaugrün")},
    {0x808080, QStringLiteral("Grau")},
    {0xC0C0C0, QStringLiteral("Hellgrau")},
    {0x0000FF, QStringLiteral("Rot")},
    {0x00FF00, QStringLiteral("Grün")},
    {0x00FFFF, QStringLiteral("Gelb")},
    {0xFF0000, QStringLiteral("Blau")},
    {0xFF00FF, QStringLiteral("Lila")},
    {0xFFFF00, QStringLiteral("Aquamarin")},
    {0xFFFFFF, QStringLiteral("Weiß")},
    {clNone, QStringLiteral("Vorgabe")},
    {clWindowText, QStringLiteral("Windows")},
}};
