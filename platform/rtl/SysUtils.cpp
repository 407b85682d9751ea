/*
 * Converts between numbers and text and offers the plain text routines. Integer parsing runs
 * through one bounded parser, with the Try functions reporting failure, the Def functions
 * substituting a default and the plain ones raising EConvertError. Float output first turns the
 * value into rounded decimal digits, and small helpers then only lay these digits out in the
 * chosen format. Separators and currency layout come from the shared settings record, so reading
 * and writing floats agree on the decimal comma.
 */
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatDecimal.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"

#include <QCollator>
#include <QLocale>

#include <cmath>
#include <limits>

std::int64_t Round(double value)
{
    // Beyond the range the value stays at its end; NaN gives 0.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (std::isnan(value)) {
        return 0;
    }
    // The limit itself is one above the largest 64-bit integer, so it must be caught too;
    // converting it would be undefined. The lower end, -2^63, does fit, hence the strict
    // comparison there.
    if (value >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value < -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    // Follows the current floating-point rounding mode, by default halves to even: 2.5 gives 2 and
    // 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(value));
}

std::int64_t Trunc(double value)
{
    return static_cast<std::int64_t>(std::trunc(value));
}

QString IntToStr(std::int64_t value)
{
    return QString::number(value);
}

QString IntToHex(std::int64_t value, int digits)
{
    std::uint64_t bits = static_cast<std::uint64_t>(value);
    // Without the mask -1 would come out as sixteen F instead of FFFFFFFF. Values below the 32-bit
    // range keep their 64-bit form.
    if (value < 0 && value >= std::numeric_limits<std::int32_t>::min()) {
        bits &= 0xFFFFFFFFu;
    }
    return QString::number(bits, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

namespace {

// Reads an optional sign, an optional hexadecimal prefix and then digits up to the end of the
// text. Only leading blanks are skipped; another character that is no digit of the base makes it
// fail. The result is written on success alone, so callers keep their old value after a failure.
bool parseInteger(const QString& text, std::int64_t low, std::int64_t high, std::int64_t& value)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i] == QLatin1Char(' ')) {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Catches empty text as well as a sign or prefix with nothing behind it.
    if (i >= n) {
        return false;
    }
    // Accumulate as unsigned so the most negative value fits.
    std::uint64_t magnitude = 0;
    // Negating low directly would overflow for the lowest 64-bit value, so one is added before and
    // after. For int the limit is 2147483648 with a minus sign and 2147483647 without.
    const std::uint64_t limit =
        negative ? static_cast<std::uint64_t>(-(low + 1)) + 1 : static_cast<std::uint64_t>(high);
    for (; i < n; ++i) {
        // QChar's isDigit also accepts digits of other scripts, so the check below 128 keeps to
        // ASCII.
        const int digit =
            text[i].isDigit() && text[i].unicode() < 128 ? text[i].unicode() - '0'
            : base == 16 && text[i].toLower() >= QLatin1Char('a') && text[i].toLower() <= QLatin1Char('f')
                ? text[i].toLower().unicode() - 'a' + 10
                : -1;
        if (digit < 0 || digit >= base) {
            return false;
        }
        // Tests before multiplying, so the accumulator cannot wrap. With the limit 2147483647 and
        // 214748364 read so far, a 7 passes, but an 8 lowers the quotient to 214748363 and fails.
        // Hexadecimal text obeys the same limit, so "$FFFFFFFF" is no valid int.
        if (magnitude > (limit - digit) / base) {
            return false;
        }
        magnitude = magnitude * base + digit;
    }
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

}  // namespace

bool TryStrToInt64(const QString& text, std::int64_t& value)
{
    return parseInteger(text, std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max(), value);
}

// The bounds passed to the parser make the narrowing cast lossless.
bool TryStrToInt(const QString& text, int& value)
{
    std::int64_t wide = 0;
    if (!parseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), wide)) {
        return false;
    }
    value = static_cast<int>(wide);
    return true;
}

int StrToInt(const QString& text)
{
    int value = 0;
    if (!TryStrToInt(text, value)) {
        throw EConvertError(Format(QStringLiteral("'%s' ist kein gültiger Integerwert"), {text}));
    }
    return value;
}

int StrToIntDef(const QString& text, int defaultValue)
{
    int value = 0;
    return TryStrToInt(text, value) ? value : defaultValue;
}

std::int64_t StrToInt64(const QString& text)
{
    std::int64_t value = 0;
    if (!TryStrToInt64(text, value)) {
        throw EConvertError(Format(QStringLiteral("'%s' ist kein gültiger Integerwert"), {text}));
    }
    return value;
}

std::int64_t StrToInt64Def(const QString& text, std::int64_t defaultValue)
{
    std::int64_t value = 0;
    return TryStrToInt64(text, value) ? value : defaultValue;
}

bool TryStrToFloat(const QString& text, double& value)
{
    const QString trimmed = text.trimmed();
    const QChar separator = FormatSettings().DecimalSeparator;
    QByteArray c;
    int i = 0;
    const int n = trimmed.size();
    // Copies characters as long as they are accepted and tells whether there was at least one.
    auto take = [&](auto accept) {
        bool any = false;
        while (i < n && accept(trimmed[i])) {
            c.append(static_cast<char>(trimmed[i].unicode()));
            ++i;
            any = true;
        }
        return any;
    };
    auto isDigit = [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); };
    // The test for an empty buffer ends the run after one character, so at most one sign is taken.
    take([&](QChar ch) { return c.isEmpty() && (ch == QLatin1Char('+') || ch == QLatin1Char('-')); });
    bool digits = take(isDigit);
    if (i < n && trimmed[i] == separator) {
        c.append('.');
        ++i;
        // take must stand first: with digits already true, the short circuit would otherwise skip
        // reading the decimals. Digits on one side of the comma are enough, so ",5" and "5," both
        // pass.
        digits = take(isDigit) || digits;
    }
    if (!digits) {
        return false;
    }
    if (i < n && (trimmed[i] == QLatin1Char('e') || trimmed[i] == QLatin1Char('E'))) {
        c.append('e');
        ++i;
        if (i < n && (trimmed[i] == QLatin1Char('+') || trimmed[i] == QLatin1Char('-'))) {
            c.append(static_cast<char>(trimmed[i].unicode()));
            ++i;
        }
        if (!take(isDigit)) {
            return false;
        }
    }
    // Leftover characters make the text invalid, including thousands separators: "1.234" stops at
    // the point and fails.
    if (i != n) {
        return false;
    }
    bool ok = false;
    const double result = QString::fromLatin1(c).toDouble(&ok);
    if (!ok) {
        return false;
    }
    value = result;
    return true;
}

double StrToFloat(const QString& text)
{
    double value = 0;
    if (!TryStrToFloat(text, value)) {
        throw EConvertError(Format(QStringLiteral("'%s' ist kein gültiger Gleitkommawert"), {text}));
    }
    return value;
}

double StrToFloatDef(const QString& text, double defaultValue)
{
    double value = 0;
    return TryStrToFloat(text, value) ? value : defaultValue;
}

namespace {

// Positions outside the stored digits read as zero. The layout helpers rely on it, since the
// record drops trailing zeros and a small value has zeros between the comma and its first digit.
QString digitAt(const TFloatRec& rec, int index)
{
    return index >= 0 && index < static_cast<int>(rec.Digits.size()) ? QString(QLatin1Char(rec.Digits[index]))
                                                                     : QStringLiteral("0");
}

// Takes as many digits as the exponent says: "15" with exponent 4 gives "1500". An exponent of 0
// or less leaves the loop empty and gives "0".
QString integerPart(const TFloatRec& rec, bool thousands)
{
    QString digits;
    for (int i = 0; i < rec.Exponent; ++i) {
        digits += digitAt(rec, i);
    }
    if (digits.isEmpty()) {
        digits = QStringLiteral("0");
    }
    if (thousands) {
        // Works from the right so that positions still to come do not shift: 1234567 becomes
        // 1234.567, then 1.234.567. Stopping at 0 avoids a leading separator.
        for (int pos = digits.size() - 3; pos > 0; pos -= 3) {
            digits.insert(pos, FormatSettings().ThousandSeparator);
        }
    }
    return digits;
}

QString fixedText(const TFloatRec& rec, int decimals, bool thousands)
{
    QString text = integerPart(rec, thousands);
    if (decimals > 0) {
        text += FormatSettings().DecimalSeparator;
        for (int i = 0; i < decimals; ++i) {
            text += digitAt(rec, rec.Exponent + i);
        }
    }
    return text;
}

QString exponentText(int exponent, int digits, bool plusSign)
{
    QString text = QStringLiteral("E");
    if (exponent < 0) {
        text += QLatin1Char('-');
    } else if (plusSign) {
        text += QLatin1Char('+');
    }
    return text + QString::number(std::abs(exponent)).rightJustified(digits, QLatin1Char('0'));
}

QString generalText(const TFloatRec& rec, int precision, int digits)
{
    if (rec.Digits.empty()) {
        return QStringLiteral("0");
    }
    const int count = static_cast<int>(rec.Digits.size());
    const QChar separator = FormatSettings().DecimalSeparator;
    // With precision 15, 1E14 (exponent 15) is written out and 1E15 (exponent 16) is not. At the
    // small end 0.0001 has exponent -3 and stays "0,0001", while 0.00001 becomes "1E-5".
    if (rec.Exponent > precision || rec.Exponent < -3) {
        QString text = digitAt(rec, 0);
        if (count > 1) {
            text += separator + QString::fromLatin1(rec.Digits.c_str() + 1);
        }
        // The record puts the point before the first digit, the text puts it behind, so the shown
        // exponent is one less.
        return text + exponentText(rec.Exponent - 1, digits, false);
    }
    if (rec.Exponent <= 0) {
        return QStringLiteral("0") + separator + QString(-rec.Exponent, QLatin1Char('0')) +
               QString::fromLatin1(rec.Digits.c_str());
    }
    QString text = integerPart(rec, false);
    if (count > rec.Exponent) {
        text += separator + QString::fromLatin1(rec.Digits.c_str() + rec.Exponent);
    }
    return text;
}

// Unlike the general format, it fills up with zeros to the full precision.
QString scientificText(const TFloatRec& rec, int precision, int digits)
{
    QString text = digitAt(rec, 0);
    if (precision > 1) {
        text += FormatSettings().DecimalSeparator;
        for (int i = 1; i < precision; ++i) {
            text += digitAt(rec, i);
        }
    }
    // Zero has no digits and must show exponent 0, not the -1 that the subtraction would give.
    return text + exponentText(rec.Digits.empty() ? 0 : rec.Exponent - 1, digits, true);
}

// Gets the sign as a flag, because its place relative to the currency sign depends on the layout.
// The default branches serve the layouts 3 and 8 that the settings hold.
QString currencyText(const QString& number, bool negative)
{
    const TFormatSettings& fs = FormatSettings();
    const QString& cur = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
            case 0:
                return cur + number;
            case 1:
                return number + cur;
            case 2:
                return cur + QLatin1Char(' ') + number;
            default:
                return number + QLatin1Char(' ') + cur;
        }
    }
    switch (fs.NegCurrFormat) {
        case 5:
            return QLatin1Char('-') + number + cur;
        case 9:
            return QLatin1Char('-') + cur + QLatin1Char(' ') + number;
        default:
            return QLatin1Char('-') + number + QLatin1Char(' ') + cur;
    }
}

}  // namespace

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    precision = std::clamp(precision, 1, 18);
    const bool decimalsLimited = format == TFloatFormat::ffFixed || format == TFloatFormat::ffNumber ||
                                 format == TFloatFormat::ffCurrency;
    const int decimals = std::clamp(digits, 0, 18);
    // Just one limit is meant to act: the fixed kinds round at a decimal place with the full 18
    // significant digits, the others round at a significant digit, with 9999 leaving the decimals
    // open.
    const TFloatRec rec =
        FloatToDecimal(value, decimalsLimited ? 18 : precision, decimalsLimited ? decimals : 9999);
    // Must come before the layout, as the digits hold letters here.
    if (rec.Special) {
        return (rec.Negative ? QStringLiteral("-") : QString()) + QString::fromLatin1(rec.Digits.c_str());
    }
    const QString sign = rec.Negative ? QStringLiteral("-") : QString();
    switch (format) {
        case TFloatFormat::ffGeneral:
            return sign + generalText(rec, precision, std::clamp(digits, 0, 4));
        case TFloatFormat::ffExponent:
            return sign + scientificText(rec, precision, std::clamp(digits, 0, 4));
        case TFloatFormat::ffFixed:
            return sign + fixedText(rec, decimals, false);
        case TFloatFormat::ffNumber:
            return sign + fixedText(rec, decimals, true);
        case TFloatFormat::ffCurrency:
            // Passes the sign on instead of putting it in front as the other formats do.
            return currencyText(fixedText(rec, decimals, true), rec.Negative);
    }
    return QString();
}

// Fifteen digits hide binary noise: the sum of 0.1 and 0.2 shows as "0,3".
QString FloatToStr(double value)
{
    return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0);
}

QString TrimLeft(const QString& text)
{
    int i = 0;
    // Covers tab and line ends too, but a no-break space (U+00A0) stays.
    while (i < text.size() && text[i].unicode() <= 0x20) {
        ++i;
    }
    return text.mid(i);
}

QString TrimRight(const QString& text)
{
    int n = text.size();
    while (n > 0 && text[n - 1].unicode() <= 0x20) {
        --n;
    }
    return text.left(n);
}

QString Trim(const QString& text)
{
    return TrimLeft(TrimRight(text));
}

QString UpperCase(const QString& text)
{
    QString result = text;
    for (QChar& ch : result) {
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) {
            ch = QChar(ch.unicode() - 32);
        }
    }
    return result;
}

QString LowerCase(const QString& text)
{
    QString result = text;
    for (QChar& ch : result) {
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) {
            ch = QChar(ch.unicode() + 32);
        }
    }
    return result;
}

// Compares UTF-16 code units after the ASCII upper-casing, not by dictionary order: "Ä" sorts
// behind "Z", and "ä" and "Ä" stay different.
int CompareText(const QString& a, const QString& b)
{
    const QString ua = UpperCase(a);
    const QString ub = UpperCase(b);
    return ua < ub ? -1 : (ub < ua ? 1 : 0);
}

bool SameText(const QString& a, const QString& b)
{
    return CompareText(a, b) == 0;
}

int AnsiStrComp(const QString& a, const QString& b)
{
    // Built once, at the first call, and constant afterwards; the locale is named outright, so the
    // machine's own does not matter.
    static const QCollator collator = [] {
        QCollator german(QLocale(QLocale::German, QLocale::Germany));
        german.setCaseSensitivity(Qt::CaseSensitive);
        return german;
    }();
    const int result = collator.compare(a, b);
    return (result > 0) - (result < 0);
}
