#pragma once

// TDateTime: days since 1899-12-30, the time of day as the fraction; with
// the date routines the program uses. Texts follow the fixed German settings.

#include <QDateTime>
#include <QString>

using TDateTime = double;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);

// EConvertError "Ungültiges Argument für Datumskodierung" for an impossible date.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
// EConvertError "Ungültiges Argument für Zeitkodierung" for an impossible time.
TDateTime EncodeTime(int hour, int minute, int second, int msec);
void DecodeDate(TDateTime date, int& year, int& month, int& day);
void DecodeTime(TDateTime time, int& hour, int& minute, int& second, int& msec);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime date);

TDateTime Now();
TDateTime Date();

// The runtime's format tokens: d dd ddd dddd ddddd dddddd m mm mmm mmmm yy
// yyyy h hh n nn s ss z zzz t tt c am/pm a/p, "/" and ":" for the
// separators, quoted text kept as it stands.
QString FormatDateTime(const QString& format, TDateTime dateTime);
QString DateToStr(TDateTime date);
QString TimeToStr(TDateTime time);
QString DateTimeToStr(TDateTime dateTime);

// Day, month and year in the order of the short date format; a two-digit
// year falls in the 100 years that end 50 years ahead of the current year.
// StrToDate raises EConvertError "'%s' ist kein gültiges Datum".
TDateTime StrToDate(const QString& text);
bool TryStrToDate(const QString& text, TDateTime& date);

TDateTime QDateTimeToDateTime(const QDateTime& value);
QDateTime DateTimeToQDateTime(TDateTime value);
