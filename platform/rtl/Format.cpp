/*
 * Expands a format string and an argument list into text. The formatter scans the string once,
 * copying plain characters, and hands control to the specifier parser at a percent sign; that
 * parser reads index, alignment, width and precision in this order, then takes the value and
 * converts it. One position in the format and one argument cursor are shared by these steps, so
 * the order of reading decides which argument goes where. Mismatches end in EConvertError, so no
 * partial result reaches the caller.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <limits>
#include <vector>

namespace {

class TFormatter {
public:
    TFormatter(const QString& format, std::initializer_list<TVarRec> args) : FFormat(format), FArgs(args) {}

    // The position is passed on by reference: Specifier starts just behind the percent sign and
    // leaves it just behind the type letter, where this loop goes on.
    QString Run()
    {
        QString result;
        int i = 0;
        const int n = FFormat.size();
        while (i < n) {
            const QChar ch = FFormat[i++];
            if (ch != QLatin1Char('%')) {
                result += ch;
                continue;
            }
            // A doubled percent sign is settled here, before Specifier runs, so it takes no
            // argument.
            if (i < n && FFormat[i] == QLatin1Char('%')) {
                result += QLatin1Char('%');
                ++i;
                continue;
            }
            result += Specifier(i);
        }
        return result;
    }

private:
    [[noreturn]] void Invalid() const
    {
        throw EConvertError(
            QStringLiteral("Format '%1' ungültig oder nicht kompatibel mit Argument").arg(FFormat));
    }

    // Advances the cursor for values and for "*" alike. For "%*.*f" the list must therefore hold
    // width, precision and value in that order.
    const TVarRec& NextArg()
    {
        if (FNext >= static_cast<int>(FArgs.size())) {
            throw EConvertError(QStringLiteral("Kein Argument für Format '%1'").arg(FFormat));
        }
        return FArgs[FNext++];
    }

    // A number written in the format, or "*" taking the next argument; -1 when absent.
    int Number(int& i)
    {
        const int n = FFormat.size();
        if (i < n && FFormat[i] == QLatin1Char('*')) {
            ++i;
            const TVarRec& arg = NextArg();
            if (arg.Kind() != TVarRec::TKind::Integer && arg.Kind() != TVarRec::TKind::Unsigned) {
                Invalid();
            }
            // An argument fills just one of the two fields and the other stays 0, so the sum is
            // the value whichever kind was passed.
            return static_cast<int>(arg.AsInteger() + static_cast<std::int64_t>(arg.AsUnsigned()));
        }
        int value = -1;
        while (i < n && FFormat[i] >= QLatin1Char('0') && FFormat[i] <= QLatin1Char('9')) {
            value = (value < 0 ? 0 : value) * 10 + (FFormat[i].unicode() - '0');
            // Checked after each digit, so the next multiplication by ten cannot overflow an int.
            if (value > 100000) {
                Invalid();
            }
            ++i;
        }
        return value;
    }

    // The first number may be an index or a width; only a following colon tells. In "%1:-8s" the 1
    // is an index and the 8 is read later; in "%8s" the first number already is the width.
    QString Specifier(int& i)
    {
        const int n = FFormat.size();
        int width = Number(i);
        if (i < n && FFormat[i] == QLatin1Char(':')) {
            ++i;
            if (width < 0 || width >= static_cast<int>(FArgs.size())) {
                Invalid();
            }
            // Moves the cursor for good: after "%0:s" a plain "%s" takes argument 1.
            FNext = width;
            width = -1;
        }
        bool left = false;
        if (i < n && FFormat[i] == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        // After an index or a minus sign the width is still to come. A width already read without
        // a minus is kept, so no second number is taken.
        if (width < 0 || left) {
            const int w = Number(i);
            if (w >= 0) {
                width = w;
            }
        }
        int precision = -1;
        if (i < n && FFormat[i] == QLatin1Char('.')) {
            ++i;
            precision = Number(i);
            // A point without digits means precision 0, which differs from no point at all (-1,
            // the default of the type).
            if (precision < 0) {
                precision = 0;
            }
        }
        if (i >= n) {
            Invalid();
        }
        const QChar type = FFormat[i++].toLower();
        const QString text = Convert(type, NextArg(), precision);
        // The width only pads with blanks; longer text is never cut.
        if (width > text.size()) {
            return left ? text.leftJustified(width) : text.rightJustified(width);
        }
        return text;
    }

    QString Convert(QChar type, const TVarRec& arg, int precision)
    {
        using K = TVarRec::TKind;
        const bool integer = arg.Kind() == K::Integer || arg.Kind() == K::Unsigned;
        switch (type.unicode()) {
            case 'd':
            case 'u': {
                if (!integer) {
                    Invalid();
                }
                QString digits;
                bool negative = false;
                if (arg.Kind() == K::Unsigned) {
                    digits = QString::number(arg.AsUnsigned());
                } else if (type == QLatin1Char('u') && arg.AsInteger() < 0) {
                    const std::int64_t v = arg.AsInteger();
                    digits = v >= std::numeric_limits<std::int32_t>::min()
                                 ? QString::number(static_cast<std::uint32_t>(v))
                                 : QString::number(static_cast<std::uint64_t>(v));
                } else {
                    negative = arg.AsInteger() < 0;
                    digits = QString::number(arg.AsInteger());
                    // The sign is taken off the text before the zeros are added, so "%.3d" of -5
                    // gives "-005". Negating the number instead would overflow for the lowest
                    // 64-bit value.
                    if (negative) {
                        digits.remove(0, 1);
                    }
                }
                if (precision > digits.size()) {
                    digits = digits.rightJustified(precision, QLatin1Char('0'));
                }
                return negative ? QLatin1Char('-') + digits : digits;
            }
            case 'x': {
                if (!integer) {
                    Invalid();
                }
                const std::int64_t value =
                    arg.Kind() == K::Unsigned ? static_cast<std::int64_t>(arg.AsUnsigned()) : arg.AsInteger();
                return IntToHex(value, precision < 0 ? 0 : precision);
            }
            case 'e':
            case 'f':
            case 'g':
            case 'n':
            case 'm': {
                // Integers are not converted: "%f" with an integer argument raises the error.
                if (arg.Kind() != K::Float) {
                    Invalid();
                }
                return FloatText(type, arg.AsFloat(), precision);
            }
            case 's': {
                if (arg.Kind() != K::String) {
                    Invalid();
                }
                // For text the precision is a maximum length, "%.3s" of "Format" giving "For".
                return precision >= 0 ? arg.AsString().left(precision) : arg.AsString();
            }
            default:
                Invalid();
        }
    }

    // For "e" and "g" the precision counts significant digits and the 3 is the least number of
    // exponent digits, so "%g" of 1E20 gives "1E020". For the others it counts decimals, two by
    // default.
    static QString FloatText(QChar type, double value, int precision)
    {
        switch (type.unicode()) {
            case 'e':
                return FloatToStrF(value, TFloatFormat::ffExponent, precision < 0 ? 15 : precision, 3);
            case 'f':
                return FloatToStrF(value, TFloatFormat::ffFixed, 18, precision < 0 ? 2 : precision);
            case 'g':
                return FloatToStrF(value, TFloatFormat::ffGeneral, precision < 0 ? 15 : precision, 3);
            case 'n':
                return FloatToStrF(value, TFloatFormat::ffNumber, 18, precision < 0 ? 2 : precision);
            default:
                return FloatToStrF(value, TFloatFormat::ffCurrency, 18, precision < 0 ? 2 : precision);
        }
    }

    // Refers to the caller's string without copying it, so a formatter must not outlive the call
    // that made it.
    const QString& FFormat;
    std::vector<TVarRec> FArgs;
    int FNext = 0;
};

}  // namespace

QString Format(const QString& format, std::initializer_list<TVarRec> args)
{
    return TFormatter(format, args).Run();
}
