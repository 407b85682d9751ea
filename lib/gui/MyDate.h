#pragma once

// Texts of dates that may be incomplete, as the video databases store them:
// a packed date holds the day in its lowest byte (0 unknown), the month in the
// next byte (0 unknown) and the year in the upper 16 bits; 0 is no date.

#include <QString>

// Empty for 0; the year alone when the month is unknown; the full short date
// when the day fits the month; else the month name (its first three letters
// with ShortMonth) and the year.
QString PackedDateToStr(qint32 date, bool shortMonth);
// First alone when both are the same value, else "First-Last".
QString PackedDateRangeToStr(qint32 first, qint32 last, bool shortMonth);
