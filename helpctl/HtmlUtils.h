#pragma once

// Small services shared by the help extension: colour texts of macro
// arguments, cutting elements out of page HTML before it is printed, and the
// percent escapes of help-file paths. Positions are 1-based; tag names are
// compared without regard to case. None of them parses HTML fully.

#include "platform/vcl/Graphics.h"

#include <QString>

// The class library's default colour and "no colour".
inline constexpr TColor kDefaultColor = 0x20000000;
inline constexpr TColor kNoColor = 0x1FFFFFFF;

// "" is the default colour, "*" no colour, "#RRGGBB" (no short forms) an RGB
// number, otherwise a colour name of the help extension's list (without
// regard to case); the default colour for anything it cannot read.
TColor ParseColor(const QString& text);
// The lowest and the third byte exchanged, the highest cleared: the class
// library's colour layout to an RGB number and back.
TColor SwapRedBlue(TColor color);
// Number of names of the colour list.
int ColorNameCount();

// The next element Tag at or after Start whose start tag contains Filter
// (case-sensitive; empty: any), with its nested elements of the same tag.
// Start moves after the element. False when there is none or it is not closed.
bool FindElement(const QString& html, const QString& tag, const QString& filter, int& start, int& position,
                 int& length, QString& element);
// Every element Tag cut out.
void RemoveElements(const QString& html, const QString& tag, QString& result);
// Every DIV whose start tag contains Filter cut out.
void RemoveDivsWith(const QString& html, const QString& filter, QString& result);
// The first start tag and the first end tag of Tag removed; the content stays.
void UnwrapElement(const QString& html, const QString& tag, int start, QString& result);
// The text between the first ">" and the last "<" after it; empty without them.
void ElementContent(const QString& element, QString& result);
// Text inserted right after the first ">" at or after Position.
void InsertIntoElement(const QString& html, const QString& text, int position, QString& result);
// Each "%" and two hexadecimal digits become the character of that code; a
// "%" not followed by two hexadecimal digits, and "%00", stay as they stand.
void PercentDecode(const QString& text, QString& result);
