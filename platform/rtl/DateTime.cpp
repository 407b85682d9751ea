/*
 * Converts between the day count TDateTime, calendar fields, Qt's date types and text. Dates go
 * through Qt's Julian day numbers, times through whole milliseconds of the day. Decoding, weekdays
 * and the conversion to QDateTime split a value through dateOf and msecsOfDay, so they agree on
 * its parts. FormatDateTime gives the value to TDateFormatter, which walks the format string and
 * calls itself for tokens that stand for a whole format. Names, separators and standard formats
 * come from FormatSettings.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace {

constexpr qint64 kJulianDayOf18991230 = 2415019;
constexpr double kMSecsPerDay = 86400000.0;

QDate dateOf(TDateTime value)
{
    // Cuts toward zero, not down, because the fraction counts forward from midnight even before
    // the base date: -1.25 is day -1, 1899-12-29, at 6:00.
    return QDate::fromJulianDay(kJulianDayOf18991230 + static_cast<qint64>(std::trunc(value)));
}

int msecsOfDay(TDateTime value)
{
    const double fraction = std::fabs(value - std::trunc(value));
    // Rounds because most times have no exact fraction in a double, and cutting could lose a
    // millisecond. The cap holds a value that rounds up to 86400000 at 23:59:59.999, since the
    // date is taken separately and would not move on.
    return static_cast<int>(std::min<qint64>(std::llround(fraction * kMSecsPerDay), 86399999));
}

}  // namespace

bool IsLeapYear(int year)
{
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int DaysInAMonth(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        // With 0 days, a check of a day against this month fails for day 1 and up.
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Writes the date only on success, so the caller's preset value survives a failure. 1900-01-01
// gives 2415021 - 2415019 = 2.
bool TryEncodeDate(int year, int month, int day, TDateTime& date)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month)) {
        return false;
    }
    date = static_cast<double>(QDate(year, month, day).toJulianDay() - kJulianDayOf18991230);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date)) {
        throw EConvertError(QStringLiteral("Ungültiges Argument für Datumskodierung"));
    }
    return date;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999) {
        throw EConvertError(QStringLiteral("Ungültiges Argument für Zeitkodierung"));
    }
    // 60.0 keeps the arithmetic in double. 18:00 gives 64800000 / 86400000 = 0.75.
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMSecsPerDay;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day)
{
    const QDate d = dateOf(date);
    year = d.year();
    month = d.month();
    day = d.day();
}

void DecodeTime(TDateTime time, int& hour, int& minute, int& second, int& msec)
{
    // Takes the units off from the largest down, with ms as the rest: 0.75 gives 64800000, so 18
    // hours and nothing left.
    int ms = msecsOfDay(time);
    hour = ms / 3600000;
    ms %= 3600000;
    minute = ms / 60000;
    ms %= 60000;
    second = ms / 1000;
    msec = ms % 1000;
}

int DayOfWeek(TDateTime date)
{
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0, so it becomes 1
    // and Saturday 7.
    return dateOf(date).dayOfWeek() % 7 + 1;
}

TDateTime QDateTimeToDateTime(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    const double days = static_cast<double>(d.toJulianDay() - kJulianDayOf18991230);
    const double fraction = t.msecsSinceStartOfDay() / kMSecsPerDay;
    // Before the base date the fraction is subtracted, the form that dateOf and msecsOfDay read
    // back: 1899-12-29 6:00 is -1 - 0.25 = -1.25.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    return QDateTime(dateOf(value), QTime::fromMSecsSinceStartOfDay(msecsOfDay(value)));
}

TDateTime Now()
{
    // Local time, without a time zone in the result.
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

TDateTime Date()
{
    return std::trunc(Now());
}

namespace {

// Formats one value. The constructor decodes the fields once and Run reads them, also in its
// nested calls; the value itself is kept for the weekday names.
class TDateFormatter {
public:
    explicit TDateFormatter(TDateTime value) : FValue(value)
    {
        DecodeDate(value, FYear, FMonth, FDay);
        DecodeTime(value, FHour, FMinute, FSecond, FMSec);
    }

    // Goes through the format from left to right. Each pass handles the token at i and moves on by
    // its length k; depth grows by one with each nested call.
    QString Run(const QString& format, int depth = 0)
    {
        QString out;
        const int n = format.size();
        int i = 0;
        // Tells minutes from month for m and mm. An hour token sets it, and blanks and colons keep
        // it: in hh:mm the mm is minutes, while in hh.mm the point clears it and mm is the month.
        bool lastWasHour = false;
        while (i < n) {
            const QChar ch = format[i];
            const QChar lower = ch.toLower();
            // Length of the run of one letter at i, in either case, so Yyyy counts as four.
            auto count = [&](QChar c) {
                int k = i;
                while (k < n && format[k].toLower() == c) {
                    ++k;
                }
                return k - i;
            };
            if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
                // Only the same kind of quote mark ends the text, so the other kind can stand
                // inside it. Without a closing mark the rest of the format is copied as text.
                const int end = format.indexOf(ch, i + 1);
                const int stop = end < 0 ? n : end;
                out += format.mid(i + 1, stop - i - 1);
                i = stop + 1;
                continue;
            }
            // Tested before the switch, where the m of am/pm would be read as a month or minute
            // token. Any other a is copied as it stands.
            if (lower == QLatin1Char('a') && depth < 2) {
                if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                    out += FHour < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                    i += 5;
                    continue;
                }
                if (format.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
                    out += FHour < 12 ? QStringLiteral("a") : QStringLiteral("p");
                    i += 3;
                    continue;
                }
            }
            const TFormatSettings& fs = FormatSettings();
            int k = 1;
            switch (lower.unicode()) {
                case 'y':
                    k = count(lower);
                    // One or two letters give two digits, three or more give four: 2024 becomes 24
                    // or 2024.
                    out += k <= 2 ? Two(FYear % 100)
                                  : QString::number(FYear).rightJustified(4, QLatin1Char('0'));
                    break;
                case 'm':
                    k = count(lower);
                    if (lastWasHour && k <= 2) {
                        out += k == 1 ? QString::number(FMinute) : Two(FMinute);
                    } else if (k == 1) {
                        out += QString::number(FMonth);
                    } else if (k == 2) {
                        out += Two(FMonth);
                    } else if (k == 3) {
                        out += fs.ShortMonthNames[FMonth - 1];
                    } else {
                        // Limits the token to four letters; a fifth m starts a new token.
                        k = 4;
                        out += fs.LongMonthNames[FMonth - 1];
                    }
                    break;
                case 'd':
                    // Seven letters are read as one long date followed by a single d.
                    k = std::min(count(lower), 6);
                    switch (k) {
                        case 1:
                            out += QString::number(FDay);
                            break;
                        case 2:
                            out += Two(FDay);
                            break;
                        case 3:
                            // DayOfWeek starts at 1 for Sunday, so Sunday's name is taken from
                            // index 0.
                            out += fs.ShortDayNames[DayOfWeek(FValue) - 1];
                            break;
                        case 4:
                            out += fs.LongDayNames[DayOfWeek(FValue) - 1];
                            break;
                        case 5:
                            out += Run(fs.ShortDateFormat, depth + 1);
                            break;
                        default:
                            out += Run(fs.LongDateFormat, depth + 1);
                            break;
                    }
                    break;
                case 'h':
                    k = std::min(count(lower), 2);
                    out += k == 1 ? QString::number(FHour) : Two(FHour);
                    break;
                case 'n':
                    k = std::min(count(lower), 2);
                    out += k == 1 ? QString::number(FMinute) : Two(FMinute);
                    break;
                case 's':
                    k = std::min(count(lower), 2);
                    out += k == 1 ? QString::number(FSecond) : Two(FSecond);
                    break;
                case 'z':
                    k = std::min(count(lower), 3);
                    // 7 milliseconds give 7 for z and zz, and 007 for zzz.
                    out += k < 3 ? QString::number(FMSec)
                                 : QString::number(FMSec).rightJustified(3, QLatin1Char('0'));
                    break;
                case 't':
                    k = std::min(count(lower), 2);
                    out += Run(k == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, depth + 1);
                    break;
                case 'c':
                    out += Run(fs.ShortDateFormat, depth + 1);
                    // At exactly midnight the time is left out, so a plain date shows without
                    // zeros behind it.
                    if (FHour || FMinute || FSecond || FMSec) {
                        out += QLatin1Char(' ') + Run(fs.LongTimeFormat, depth + 1);
                    }
                    break;
                case '/':
                    out += fs.DateSeparator;
                    break;
                case ':':
                    out += fs.TimeSeparator;
                    break;
                default:
                    out += ch;
                    break;
            }
            // Updated after the token is written, because the m case needs the state left by the
            // tokens before it. A minute token clears it too: in "hh:mm mm" the second mm is the
            // month.
            if (lower == QLatin1Char('h')) {
                lastWasHour = true;
            } else if (lower != QLatin1Char(' ') && lower != QLatin1Char(':')) {
                lastWasHour = false;
            }
            i += k;
        }
        return out;
    }

private:
    static QString Two(int value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); }

    TDateTime FValue;
    int FYear = 0, FMonth = 0, FDay = 0, FHour = 0, FMinute = 0, FSecond = 0, FMSec = 0;
};

}  // namespace

QString FormatDateTime(const QString& format, TDateTime dateTime)
{
    // An empty format means the short date, with the long time behind it unless it is midnight.
    return TDateFormatter(dateTime).Run(format.isEmpty() ? QStringLiteral("c") : format);
}

QString DateToStr(TDateTime date)
{
    return FormatDateTime(FormatSettings().ShortDateFormat, date);
}

QString TimeToStr(TDateTime time)
{
    return FormatDateTime(FormatSettings().LongTimeFormat, time);
}

QString DateTimeToStr(TDateTime dateTime)
{
    return FormatDateTime(QStringLiteral("c"), dateTime);
}

bool TryStrToDate(const QString& text, TDateTime& date)
{
    const TFormatSettings& fs = FormatSettings();
    // The parts are taken as day, month and an optional year.
    const QStringList parts = Trim(text).split(fs.DateSeparator);
    if (parts.size() < 2 || parts.size() > 3) {
        return false;
    }
    int day = 0;
    int month = 0;
    if (!TryStrToInt(parts[0], day) || !TryStrToInt(parts[1], month)) {
        return false;
    }
    // Holds when the text has no year part.
    int year = QDate::currentDate().year();
    if (parts.size() == 3) {
        const QString yearText = Trim(parts[2]);
        if (!TryStrToInt(yearText, year) || year < 0) {
            return false;
        }
        // Decided by the length of the text, not by the number: 99 is moved into a century, 0099
        // stays the year 99.
        if (yearText.size() <= 2) {
            // In 2025 with a window of 50 the base is 1975 and its century 1900. 80 becomes 1980
            // and stays; 30 becomes 1930, lies below the base and moves to 2030. With a window of
            // 0 nothing moves on.
            const int centuryBase = QDate::currentDate().year() - fs.TwoDigitYearCenturyWindow;
            year += centuryBase / 100 * 100;
            if (fs.TwoDigitYearCenturyWindow > 0 && year < centuryBase) {
                year += 100;
            }
        }
    }
    // Rejects days the month does not have, such as 30.2., and then leaves the caller's date
    // untouched.
    return TryEncodeDate(year, month, day, date);
}

TDateTime StrToDate(const QString& text)
{
    TDateTime date = 0;
    if (!TryStrToDate(text, date)) {
        throw EConvertError(Format(QStringLiteral("'%s' ist kein gültiges Datum"), {text}));
    }
    return date;
}
