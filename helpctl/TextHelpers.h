#pragma once

// Text helpers of the help extension for cutting what it reads from the help
// file, the option file, macro lines and page HTML. Positions are 1-based;
// comparisons without regard to case use the upper-case table of the ANSI
// code page.
// None of them raises for missing text.

#include <QChar>
#include <QString>

// The first occurrence of Searched at or after Start; 0 when Start is below 1,
// when Searched no longer fits after Start, or when there is none.
int PosTextFrom(const QString& searched, const QString& text, int start);
// The last occurrence that starts at or before Start (lowered to the last
// place where Searched fits); 0 when there is none.
int PosTextBack(const QString& searched, const QString& text, int start);

// Result becomes the text between StartMark (searched from Start) and the
// following EndMark; returns StartMark's position. When either mark is
// missing: 0, and Result keeps its content.
int ExtractBetweenFrom(const QString& text, const QString& startMark, const QString& endMark, int start,
                       QString& result);
int ExtractBetween(const QString& text, const QString& startMark, const QString& endMark, QString& result,
                   int start);
// Result becomes Text with the part between the marks (the marks too when
// IncludeMarks) replaced; a negative Start searches StartMark backwards from
// its absolute value. Without both marks Result is Text unchanged.
void ReplaceBetween(const QString& text, const QString& startMark, const QString& endMark, QString& result,
                    bool includeMarks, int start, const QString& replacement);

// The Index-th (0-based) field between Separator characters; empty when
// there are fewer fields.
QString GetField(const QString& text, QChar separator, int index);
// The integer of the first run of digits and minus signs; Default when there
// is none or it is no valid integer.
int FirstNumber(const QString& text, int defaultValue);
// The characters before (after) the first character that occurs in Chars;
// the whole text when none does.
QString TextBeforeChars(const QString& text, const QString& chars);
QString TextAfterChars(const QString& text, const QString& chars);
// The characters after the last Character; the whole text when it does not occur.
QString TextAfterLast(const QString& text, QChar character);
// The character at Index (QChar(0) outside the text); Index moves on by one.
QChar NextChar(const QString& text, int& index);
// 0-9 for "0"-"9", 10-15 for "A"-"F" and "a"-"f", 0 for anything else.
int HexDigitValue(QChar character);
// The hexadecimal value of the digits; only the last eight count.
int HexToInt(const QString& text);
// True when the first Count characters of both texts are equal (locale
// comparison, case-sensitive).
bool SameLeft(const QString& text1, const QString& text2, int count);
