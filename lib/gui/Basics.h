#pragma once

// The lowest helpers of the library: paths, texts, numbers, rectangles and
// the table of named standard colours. The data folders, the command line and
// the program's start live in lib/DataFolders.h.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Graphics.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <array>
#include <span>

// Division by a zero divisor.
ZKX_DECLARE_EXCEPTION(EDivByZero, Exception);

// --- Texts ---

// Path with one trailing separator; a path already ending in "/" or "\" stays
// as it is, an empty path becomes "/".
QString AddBackslash(const QString& path);
// Path without one trailing "/" or "\".
QString RemoveBackslash(const QString& path);
// The character at the 1-based Pos; QChar(0) outside the text.
QChar CharAt(const QString& s, int pos);
inline QString IfThenStr(bool flag, const QString& a, const QString& b)
{
    return flag ? a : b;
}
inline int IfThenInt(bool flag, int a, int b)
{
    return flag ? a : b;
}
// Every "|" becomes LF followed by CR.
QString BarsToLineBreaks(const QString& s);
// With a CR LF somewhere: every CR becomes a blank, every LF is dropped;
// otherwise every "|" becomes a blank.
QString LineBreaksToSpaces(const QString& s);
// The N-th part of S cut at Sep (N below 2 gives the first); empty when a
// separator is missing on the way.
QString GetDelimitedPart(const QString& s, int n, QChar sep);
// S in the OEM code page (the table names of the databases), same length.
QByteArray StrToOem(const QString& s);
// One character a value: the low byte of the value cut toward zero.
QString FloatsToStr(std::span<const float> values);

// --- Numbers ---

inline int IntMax(int a, int b)
{
    return a > b ? a : b;
}
inline int IntMin(int a, int b)
{
    return a < b ? a : b;
}
// Counter decremented; true when it is now 0 or below.
bool CountDown(int& counter);
// Unsigned division with both results cut to 16 bits; EDivByZero for Divisor 0.
void DivModWord(quint32 dividend, quint16 divisor, quint16& quotient, quint16& remainder);
// Decimal text right-aligned in Width with leading zeros, never cut; the sign
// of a negative value stands in front of the zeros ("-007").
QString IntToStrZero(int value, int width);
// Digits with the thousand separator between groups of three ("-1.234.567").
QString IntToStrSep(int value);
// Collects "-" and digits from the start, skips the thousand separator and
// stops at anything else; Default when the collection is no valid integer.
int StrToIntDefSep(const QString& text, int defaultValue);
// The integer of the digits at the end of S; 0 when S does not end in a
// digit (or the number does not fit an integer).
int TrailingNumber(const QString& s);

// --- Rectangles (halves divide toward zero) ---

inline int RectWidth(const TRect& r)
{
    return r.Right - r.Left;
}
inline int RectHeight(const TRect& r)
{
    return r.Bottom - r.Top;
}
inline int RectCenterX(const TRect& r)
{
    return (r.Left + r.Right) / 2;
}
inline int RectCenterY(const TRect& r)
{
    return (r.Top + r.Bottom) / 2;
}
inline TPoint RectCenter(const TRect& r)
{
    return TPoint{RectCenterX(r), RectCenterY(r)};
}
TRect NormalizeRect(const TRect& r);
// Left - DX, Top - DY, Right + DX, Bottom + DY.
TRect GrowRect(const TRect& r, int dx, int dy);
// Inner's size centred in Outer.
TRect CenterRect(const TRect& inner, const TRect& outer);
// Inner's size placed in Outer: HAlign 0 left, 1 right, 2 centre;
// VAlign 0 top, 1 centre, 2 bottom.
TRect AlignRect(const TRect& inner, const TRect& outer, int hAlign, int vAlign);
// The largest square in R, placed by AlignRect.
TRect SquareInRect(const TRect& r, int hAlign, int vAlign);
// 0 outside R widened by Margin; else the zone 1..9 of the 3 x 3 grid cut at
// Border from each edge, row by row (1 top left, 5 inside, 9 bottom right).
quint8 RectHitZone(const TRect& r, int x, int y, int border, int margin);

// --- Standard colours ---

struct TColorEntry {
    TColor Color;
    QString Name;
};

// Entry 0 is empty; colour combo item i shows entry i + 1.
extern const std::array<TColorEntry, 19> gStdColors;
