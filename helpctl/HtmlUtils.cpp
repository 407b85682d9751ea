/*
 * Reads colour texts into the class library's colour numbers and cuts, unwraps or fills elements
 * in HTML held as plain strings. The element searches run through one scanner: nextStartTag finds
 * a start tag that fits, closingEnd then looks for the end tag that belongs to it, and the caller
 * either copies that range out or removes it. Positions passed between these functions are 1-based
 * while QString counts from 0, which explains the many "- 1" and "+ 1". The one piece of lasting
 * state is the colour table, built on first use and not changed afterwards.
 */
#include "helpctl/HtmlUtils.h"

#include "helpctl/TextHelpers.h"

#include <QHash>

#include <algorithm>
#include <iterator>

namespace {

// Rgb is in the order HTML writes it, not in TColor's order; colorNames() swaps the bytes when it
// builds its table, so a new row is entered as 0xRRGGBB.
struct TColorName {
    const char* Name;
    quint32 Rgb;  // 0xRRGGBB
};

// The CSS colour names as the help-authoring product knows them: without
// Aqua and Magenta, four names spelt its own way, four other values and six
// names of its own.
constexpr TColorName kColorNames[] = {
    {"AliceBlue", 0xF0F8FF},
    {"AntiqueWhite", 0xFAEBD7},
    {"Aquamarine", 0x7FFFD4},
    {"Azure", 0xF0FFFF},
    {"Beige", 0xF5F5DC},
    {"Bisque", 0xFFE4C4},
    {"Black", 0x000000},
    {"BlancedAlmond", 0xFFEBCD},
    {"Blue", 0x0000FF},
    {"BlueViolet", 0x8A2BE2},
    {"Brown", 0xA52A2A},
    {"Burlywood", 0xDED887},
    {"CadetBlue", 0x5F9EA0},
    {"Chartreuse", 0x7FFF00},
    {"Chocolate", 0xD2691E},
    {"Coral", 0xFF7F50},
    {"CornflowerBlue", 0x6495ED},
    {"Cornsilk", 0xFFF8DC},
    {"Crimson", 0xDC143C},
    {"Cyan", 0x00FFFF},
    {"DarkBlue", 0x00008B},
    {"DarkCyan", 0x008B8B},
    {"DarkGoldenRod", 0xB8860B},
    {"DarkGray", 0x555555},
    {"DarkGreen", 0x006400},
    {"DarkKhaki", 0xBDB76B},
    {"DarkMagenta", 0x8B008B},
    {"DarkOliveGreen", 0x556B2F},
    {"DarkOrange", 0xFF8C00},
    {"DarkOrchid", 0x9932CC},
    {"DarkRed", 0x8B0000},
    {"DarkSalmon", 0xE9967A},
    {"DarkSeaGreen", 0x8FBC8B},
    {"DarkSlateBlue", 0x483D8B},
    {"DarkSlateGray", 0x2F4F4F},
    {"DarkTurquoise", 0x00CED1},
    {"DarkViolet", 0x9400D3},
    {"DarkYellow", 0xBFBF00},
    {"DeepPink", 0xFF1493},
    {"DeepSkyBlue", 0x00BFFF},
    {"DimGray", 0x696969},
    {"DirtyWhite", 0xEEEEEE},
    {"DodgerBlue", 0x1E90FF},
    {"Firebrik", 0xB22222},
    {"FloralWhite", 0xFFFAF0},
    {"ForestGreen", 0x228B22},
    {"Fuchsia", 0xFF00FF},
    {"Gainsboro", 0xDCDCDC},
    {"GhostWhite", 0xF8F8FF},
    {"Gold", 0xFFD700},
    {"GoldenRod", 0xDAA520},
    {"Gray", 0x808080},
    {"Green", 0x008000},
    {"GreenYellow", 0xADFF2F},
    {"HoneyDew", 0xF0FFF0},
    {"HotPink", 0xFF69B4},
    {"IndianRed", 0xCD5C5C},
    {"Inidigo", 0x4B0082},
    {"Ivory", 0xFFFFF0},
    {"Khaki", 0xF0E68C},
    {"Lavender", 0xE6E6FA},
    {"LavenderBlush", 0xFFF0F5},
    {"LawnGreen", 0x7CFC00},
    {"LemonChiffon", 0xFFFACD},
    {"LightBlue", 0xADD8E6},
    {"LightCoral", 0xF08080},
    {"LightCyan", 0xE0FFFF},
    {"LightGoldenRodYellow", 0xFAFAD2},
    {"LightGreen", 0x90EE90},
    {"LightGrey", 0xD3D3D3},
    {"LightLime", 0x7FFF7F},
    {"LightOrange", 0xFFA500},
    {"LightPink", 0xFFB6C1},
    {"LightSalmon", 0xFFA07A},
    {"LightSeaGreen", 0x20B2AA},
    {"LightSkyBlue", 0x87CEFA},
    {"LightSlateGray", 0x778899},
    {"LightSteelBlue", 0xB0C4DE},
    {"LightYellow", 0xFFFFE0},
    {"Lime", 0x00FF00},
    {"LimeGreen", 0x32CD32},
    {"Linen", 0xFAF0E6},
    {"Maroon", 0x800000},
    {"MediumAquamarin", 0x66CDAA},
    {"MediumBlue", 0x0000CD},
    {"MediumCyan", 0x00F0F0},
    {"MediumGray", 0xA9A9A9},
    {"MediumOrchid", 0xBA55D3},
    {"MediumPurple", 0x9370DB},
    {"MediumSeaGreen", 0x3CB371},
    {"MediumSlateBlue", 0x7B68EE},
    {"MediumSpringGreen", 0x00FA9A},
    {"MediumTurquoise", 0x48D1CC},
    {"MediumVioletRed", 0xC71585},
    {"MidnightBlue", 0x191970},
    {"MintCream", 0xF5FFFA},
    {"MistyRose", 0xFFE4E1},
    {"Moccasin", 0xFFE4B5},
    {"NavajoWhite", 0xFFDEAD},
    {"Navy", 0x000080},
    {"OldLace", 0xFDF5E6},
    {"Olive", 0x808000},
    {"OliveDrab", 0x6B8E23},
    {"Orange", 0xFF8000},
    {"OrangeRed", 0xFF4500},
    {"Orchid", 0xDA70D6},
    {"PaleGoldenRod", 0xEEE8AA},
    {"PaleGreen", 0x98FB98},
    {"PaleTurquoise", 0xAFEEEE},
    {"PaleVioletRed", 0xDB7093},
    {"PapayaWhip", 0xFFEFD5},
    {"PeachPuff", 0xFFDAB9},
    {"Peru", 0xCD853F},
    {"Pink", 0xFFC0CB},
    {"Plum", 0xDDA0DD},
    {"PowderBlue", 0xB0E0E6},
    {"Purple", 0x800080},
    {"Red", 0xFF0000},
    {"RosyBrown", 0xBC8F8F},
    {"RoyalBlue", 0x4169E1},
    {"SaddleBrown", 0x8B4513},
    {"Salmon", 0xFA8072},
    {"SandyBrown", 0xF4A460},
    {"SeaGreen", 0x2E8B57},
    {"SeaShell", 0xFFF5EE},
    {"Sienna", 0xA0522D},
    {"Silver", 0xC0C0C0},
    {"SkyBlue", 0x87CEEB},
    {"SlateBlue", 0x6A5ACD},
    {"SlateGray", 0x708090},
    {"Snow", 0xFFFAFA},
    {"SpringGreen", 0x00FF7F},
    {"SteelBlue", 0x4682B4},
    {"Tan", 0xD2B48C},
    {"Teal", 0x008080},
    {"Thistle", 0xD8BFD8},
    {"Tomato", 0xFF6347},
    {"Turquoise", 0x40E0D0},
    {"Violet", 0xEE82EE},
    {"Wheat", 0xF5DEB3},
    {"White", 0xFFFFFF},
    {"WhiteSmoke", 0xF5F5F5},
    {"Yellow", 0xFFFF00},
    {"YellowGreen", 0x9ACD32},
};

// gColorNames: by lower-case name, in the class library's colour layout.
const QHash<QString, TColor>& colorNames()
{
    // Built once, on the first call. The keys are lower case, so a lookup must lower its text too.
    static const QHash<QString, TColor> names = [] {
        QHash<QString, TColor> list;
        for (const TColorName& entry : kColorNames) {
            // "Red", 0xFF0000 in the table above, is stored under "red" as 0x0000FF.
            list.insert(QString::fromLatin1(entry.Name).toLower(),
                        SwapRedBlue(static_cast<TColor>(entry.Rgb)));
        }
        return list;
    }();
    return names;
}

// What may follow a tag name in a start tag. A TAB is white space in HTML
// as much as a blank: a "<SCRIPT<TAB>" must be found before printing.
bool endsTagName(QChar c)
{
    // Without this test a search for "B" would stop at "<BODY>". The NUL that charAt gives past
    // the end of the text is not in the list, so a tag name cut off by the end is no start tag.
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char(' ') ||
           c == QLatin1Char('\t') || c == QLatin1Char('>');
}

QChar charAt(const QString& text, int position)  // 1-based
{
    // Out-of-range positions give NUL, so callers may look one past the end without a check of
    // their own.
    return position >= 1 && position <= text.size() ? text.at(position - 1) : QChar(0);
}

bool sameText(const QString& text, int position, const QString& part)  // 1-based
{
    // The part may end exactly at the last character: with 6 characters of text and a part of 6,
    // position 1 still fits.
    return position >= 1 && position - 1 + part.size() <= text.size() &&
           QStringView(text).mid(position - 1, part.size()).compare(part, Qt::CaseInsensitive) == 0;
}

// The position after the end tag that closes the element whose start tag
// ends at TagEnd; 0 when the text ends first.
int closingEnd(const QString& html, const QString& tag, int tagEnd)
{
    const QString endTag = QStringLiteral("</") + tag + QLatin1Char('>');
    // Counts the nested elements still open, so that an inner end tag is not taken for the outer
    // one. In "<DIV><DIV></DIV></DIV>" with tagEnd 5, the "<" at 6 raises depth to 1, the end tag
    // at 11 lowers it to 0, and the one at 17 returns 17 + 6 = 23, one past the text.
    int depth = 0;
    for (int i = tagEnd + 1; i <= html.size(); ++i) {
        if (html.at(i - 1) != QLatin1Char('<')) {
            continue;
        }
        if (sameText(html, i, endTag)) {
            if (depth == 0) {
                return i + endTag.size();
            }
            --depth;
        } else if (sameText(html, i + 1, tag)) {
            // Only a blank or ">" after the name opens a nested element.
            const QChar next = charAt(html, i + 1 + tag.size());
            if (next == QLatin1Char(' ') || next == QLatin1Char('>')) {
                ++depth;
            }
        }
    }
    return 0;
}

// The element at the next start tag: Position and End (after it); End is 0
// for an element the text does not close. False without a start tag.
bool nextStartTag(const QString& html, const QString& tag, const QString& filter, int& start, int& position,
                  int& tagEnd)
{
    const QString open = QLatin1Char('<') + tag;
    // Each rejected candidate moves start forward before the next pass, so the loop comes to an
    // end. Start keeps that progress for the caller.
    while (true) {
        position = PosTextFrom(open, html, start);
        if (position == 0) {
            return false;
        }
        if (!endsTagName(charAt(html, position + open.size()))) {
            start = position + open.size();
            continue;
        }
        // indexOf counts from 0 and gives -1 for no hit; adding 1 makes that a 1-based position,
        // or 0. In "x<B>y" the tag is at position 2, the search begins at index 3 and tagEnd
        // becomes 4. The first ">" counts, even one inside a quoted attribute value.
        tagEnd = html.indexOf(QLatin1Char('>'), position - 1 + open.size()) + 1;
        if (tagEnd == 0) {
            // With no ">" left in the text, no later start tag could be complete either.
            return false;
        }
        // The filter is looked for in the whole start tag, from "<" to ">", and case matters.
        if (!filter.isEmpty() &&
            !QStringView(html).mid(position - 1, tagEnd - position + 1).contains(filter)) {
            // Only the start tag is skipped, not its element, so a fitting element nested in a
            // rejected one is still found.
            start = tagEnd + 1;
            continue;
        }
        return true;
    }
}

// Every matching element cut out; an element the text does not close runs
// to the end of the text, as a browser reads it.
void removeAll(const QString& html, const QString& tag, const QString& filter, QString& result)
{
    // All further searching is done in this working copy, because each cut shifts the positions
    // behind it.
    result = html;
    int start = 1;
    int position = 0;
    int tagEnd = 0;
    while (nextStartTag(result, tag, filter, start, position, tagEnd)) {
        const int end = closingEnd(result, tag, tagEnd);
        // For an unclosed element the end is taken as one past the text: with 10 characters and
        // position 4, 11 - 4 = 7 characters go, which is all the rest.
        result.remove(position - 1, (end == 0 ? result.size() + 1 : end) - position);
        // The text behind the cut now begins at position, so an element that directly followed the
        // removed one is found next.
        start = position;
    }
}

}  // namespace

// 0x123456 becomes 0x563412, and a second call restores it. Since the highest byte is dropped,
// special values such as kDefaultColor must not be passed through here: 0x20000000 would come out
// as 0, which is black.
TColor SwapRedBlue(TColor color)
{
    const auto value = static_cast<quint32>(color);
    return static_cast<TColor>(((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF));
}

int ColorNameCount()
{
    // Counts the rows of the table, which equals the number of names that can be looked up as long
    // as no two rows differ only in case.
    return static_cast<int>(std::size(kColorNames));
}

TColor ParseColor(const QString& text)
{
    // The special texts are handled before the name lookup. The text is not trimmed, so a name
    // with a blank around it is unknown and gives the default colour.
    if (text.isEmpty()) {
        return kDefaultColor;
    }
    if (text == QLatin1String("*")) {
        return kNoColor;
    }
    if (text.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        // The digits are read as one number: "#FF8000" is 0xFF8000 and returns 0x0080FF, while
        // "#F00" is 0x000F00 and not red. A lone "#" or a character that is no hexadecimal digit
        // clears ok.
        const uint value = text.mid(1).toUInt(&ok, 16);
        return ok ? SwapRedBlue(static_cast<TColor>(value)) : kDefaultColor;
    }
    return colorNames().value(text.toLower(), kDefaultColor);
}

bool FindElement(const QString& html, const QString& tag, const QString& filter, int& start, int& position,
                 int& length, QString& element)
{
    // The search runs on local copies, so when the result is false start, position, length and
    // element are all as the caller left them.
    int from = start;
    int found = 0;
    int tagEnd = 0;
    if (!nextStartTag(html, tag, filter, from, found, tagEnd)) {
        return false;
    }
    const int end = closingEnd(html, tag, tagEnd);
    // An unclosed element ends the search with false, whereas removeAll cuts such an element to
    // the end of the text.
    if (end == 0) {
        return false;
    }
    // For "a<B>x</B>c" and tag "B", found is 2 and end is 10, so length is 8, element is
    // "<B>x</B>" and start becomes 10, the position of "c".
    position = found;
    length = end - found;
    element = html.mid(found - 1, length);
    start = end;
    return true;
}

void RemoveElements(const QString& html, const QString& tag, QString& result)
{
    // The empty filter lets every start tag of this name through.
    removeAll(html, tag, QString(), result);
}

void RemoveDivsWith(const QString& html, const QString& filter, QString& result)
{
    removeAll(html, QStringLiteral("DIV"), filter, result);
}

void UnwrapElement(const QString& html, const QString& tag, int start, QString& result)
{
    // Two passes from the same start: the second works on the text the first has produced, hence
    // the string in between.
    QString opened;
    ReplaceBetween(html, QLatin1Char('<') + tag, QStringLiteral(">"), opened, true, start, QString());
    ReplaceBetween(opened, QStringLiteral("</") + tag, QStringLiteral(">"), result, true, start, QString());
}

void ElementContent(const QString& element, QString& result)
{
    // These indexes count from 0. In "<B>x</B>" open is 2 and close is 4, so one character from
    // index 3 is taken. In "<BR>" the last "<" lies before the ">", and the result is empty.
    const int open = element.indexOf(QLatin1Char('>'));
    const int close = element.lastIndexOf(QLatin1Char('<'));
    result = open >= 0 && close > open ? element.mid(open + 1, close - open - 1) : QString();
}

void InsertIntoElement(const QString& html, const QString& text, int position, QString& result)
{
    result = html;
    // Position 0 or less is treated as 1. Without that, indexOf would get a negative index, which
    // it counts from the end of the text. If no ">" follows, the result is an unchanged copy.
    const int close = html.indexOf(QLatin1Char('>'), std::max(position, 1) - 1);
    if (close >= 0) {
        result.insert(close + 1, text);
    }
}

void PercentDecode(const QString& text, QString& result)
{
    const auto isHex = [](QChar c) { return QStringLiteral("0123456789abcdefABCDEF").contains(c); };
    // Text and result must be different strings, since the input would be emptied here. The output
    // is never longer than the input, so one reservation is enough.
    result.clear();
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // The length test keeps both digits inside the text, so an escape cut short at the end is
        // copied as it stands. The test for 0 keeps NUL characters from being made out of "%00".
        if (text.at(i) == QLatin1Char('%') && i + 2 < text.size() && isHex(text.at(i + 1)) &&
            isHex(text.at(i + 2)) && HexToInt(text.mid(i + 1, 2)) != 0) {
            // Each escape gives one character below 256; escapes are not joined into multi-byte
            // characters, so "%C3%A4" gives two.
            result.append(QChar(HexToInt(text.mid(i + 1, 2))));
            // Together with the loop's own step this passes the whole escape. A decoded "%" is not
            // read again: "%2541" becomes "%41", not "A".
            i += 2;
        } else {
            result.append(text.at(i));
        }
    }
}
