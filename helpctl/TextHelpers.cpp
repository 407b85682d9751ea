/*
 * Finds, cuts and replaces parts of strings and reads numbers from them. PosTextFrom and
 * PosTextBack do the searching, and the functions working between two marks build on them, so
 * these share the 1-based positions and the 0 for "not found". QString itself counts from 0, which
 * is why 1 is subtracted wherever a position is handed to it. No function keeps any state between
 * calls.
 */
#include "helpctl/TextHelpers.h"

#include "lib/gui/Basics.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

#include <QStringList>

namespace {

// Searched (already upper case) at the 1-based Pos of Text, through the
// code page's upper-case table.
bool matchesAt(const QString& upperSearched, const QString& text, int pos)
{
    // There is no range check here: the callers limit the position so that the searched text fits
    // completely.
    for (int i = 0; i < upperSearched.size(); ++i) {
        if (AnsiUpperChar(text[pos - 1 + i]) != upperSearched[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

int PosTextFrom(const QString& searched, const QString& text, int start)
{
    if (start < 1 || searched.isEmpty()) {
        return 0;
    }
    const QString upper = AnsiUpperCase(searched);
    // The last place where the searched text fits: 5 characters searched for 2 give 5 - 2 + 1 = 4.
    // A searched text longer than the text gives 0 or less, and the loop does not run.
    const int last = int(text.size() - searched.size()) + 1;
    for (int pos = start; pos <= last; ++pos) {
        if (matchesAt(upper, text, pos)) {
            return pos;
        }
    }
    return 0;
}

int PosTextBack(const QString& searched, const QString& text, int start)
{
    if (searched.isEmpty()) {
        return 0;
    }
    const QString upper = AnsiUpperCase(searched);
    for (int pos = std::min(start, int(text.size() - searched.size()) + 1); pos >= 1; --pos) {
        if (matchesAt(upper, text, pos)) {
            return pos;
        }
    }
    return 0;
}

int ExtractBetweenFrom(const QString& text, const QString& startMark, const QString& endMark, int start,
                       QString& result)
{
    const int from = PosTextFrom(startMark, text, start);
    if (from == 0) {
        return 0;
    }
    const int inner = from + int(startMark.size());
    const int to = PosTextFrom(endMark, text, inner);
    if (to == 0) {
        return 0;
    }
    // In "a<b>c" with the marks "<" and ">", from is 2, inner 3 and to 4, so mid(2, 1) yields "b".
    // Marks that touch give an empty result but still a position above 0.
    result = text.mid(inner - 1, to - inner);
    return from;
}

int ExtractBetween(const QString& text, const QString& startMark, const QString& endMark, QString& result,
                   int start)
{
    return ExtractBetweenFrom(text, startMark, endMark, start, result);
}

void ReplaceBetween(const QString& text, const QString& startMark, const QString& endMark, QString& result,
                    bool includeMarks, int start, const QString& replacement)
{
    result = text;
    // A start of -5 looks backwards from position 5. A start of 0 goes to PosTextFrom, which finds
    // nothing below 1, so the text stays as it is.
    const int from = start < 0 ? PosTextBack(startMark, text, -start) : PosTextFrom(startMark, text, start);
    if (from == 0) {
        return;
    }
    const int inner = from + int(startMark.size());
    const int to = PosTextFrom(endMark, text, inner);
    if (to == 0) {
        return;
    }
    const int first = includeMarks ? from : inner;
    const int behind = includeMarks ? to + int(endMark.size()) : to;
    // Replacing in "a<b>c" with "X": without the marks first is 3 and behind 4, giving "a<X>c";
    // with them they are 2 and 5, giving "aXc".
    result = text.left(first - 1) + replacement + text.mid(behind - 1);
}

QString GetField(const QString& text, QChar separator, int index)
{
    const QStringList fields = text.split(separator);
    return index >= 0 && index < fields.size() ? fields[index] : QString();
}

int FirstNumber(const QString& text, int defaultValue)
{
    const auto isNumberChar = [](QChar c) { return c.isDigit() || c == QLatin1Char('-'); };
    qsizetype start = 0;
    while (start < text.size() && !isNumberChar(text[start])) {
        ++start;
    }
    qsizetype end = start;
    while (end < text.size() && isNumberChar(text[end])) {
        ++end;
    }
    // "v-12px" gives -12. A minus sign inside the run belongs to it too, so "12-3" is passed on
    // whole, is no integer and gives the default.
    return end > start ? StrToIntDef(text.mid(start, end - start), defaultValue) : defaultValue;
}

QString TextBeforeChars(const QString& text, const QString& chars)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (chars.contains(text[i])) {
            return text.left(i);
        }
    }
    return text;
}

QString TextAfterChars(const QString& text, const QString& chars)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (chars.contains(text[i])) {
            return text.mid(i + 1);
        }
    }
    return text;
}

QString TextAfterLast(const QString& text, QChar character)
{
    const qsizetype last = text.lastIndexOf(character);
    return last < 0 ? text : text.mid(last + 1);
}

QChar NextChar(const QString& text, int& index)
{
    // The index moves on even outside the text, so a loop has to end on the returned character or
    // on its own length check.
    return CharAt(text, index++);
}

int HexDigitValue(QChar character)
{
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return 0;
}

int HexToInt(const QString& text)
{
    quint32 value = 0;
    for (const QChar c : text) {
        // Unsigned arithmetic lets digits beyond eight drop out at the top without overflow
        // trouble. A character that is no hex digit counts as 0 but still shifts the value: "1G"
        // gives 16.
        value = value * 16 + quint32(HexDigitValue(c));
    }
    return static_cast<int>(value);
}

bool SameLeft(const QString& text1, const QString& text2, int count)
{
    // A text shorter than the count is compared whole, so "ab" and "abc" differ at a count of 3.
    return QString::localeAwareCompare(text1.left(count), text2.left(count)) == 0;
}
