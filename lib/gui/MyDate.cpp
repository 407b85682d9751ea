/*
 * Unpacks a date and prints as much of it as is known, falling back from full date to month and
 * year, then to the year alone.
 */
#include "lib/gui/MyDate.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

QString PackedDateToStr(qint32 date, bool shortMonth)
{
    if (date == 0) {
        return QString();
    }
    // Unsigned shifts keep a set top bit from spreading into the year. For example, 0x07CF0C1F
    // gives day 31, month 12, year 1999.
    const auto packed = static_cast<quint32>(date);
    const int day = static_cast<int>(packed & 0xFF);
    const int month = static_cast<int>((packed >> 8) & 0xFF);
    const int year = static_cast<int>(packed >> 16);
    const QString yearText = QString::number(year);
    if (month < 1 || month > 12) {
        return yearText;
    }
    TDateTime full = 0.0;
    // The month is known to be valid by now, as DaysInAMonth needs. A day of 31 in April fails
    // here and prints as month and year.
    if (day >= 1 && day <= DaysInAMonth(year, month) && TryEncodeDate(year, month, day, full)) {
        return FormatDateTime(FormatSettings().ShortDateFormat, full);
    }
    const QString& name = FormatSettings().LongMonthNames[static_cast<size_t>(month - 1)];
    return (shortMonth ? name.left(3) : name) + QLatin1Char(' ') + yearText;
}

QString PackedDateRangeToStr(qint32 first, qint32 last, bool shortMonth)
{
    if (first == last) {
        return PackedDateToStr(first, shortMonth);
    }
    return PackedDateToStr(first, shortMonth) + QLatin1Char('-') + PackedDateToStr(last, shortMonth);
}
