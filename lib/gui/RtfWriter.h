#pragma once

// Writes a rich text held in a QTextDocument as RTF in the vocabulary the RTF
// reader understands: the font and colour tables, per run the font, size,
// colour, highlight, bold, italic, single and dotted underline, strike-out,
// super- and subscript, per paragraph the alignment, the three indents, the
// tab stops with kinds and leaders and bullets or numbers. What the reader
// reads back from it are the runs and paragraphs of the document.
//
// The output is 7-bit: characters of code page 1252 above 127 are written as
// hex escapes, characters outside it as Unicode escapes with a "?" for
// readers that skip those (the RTF reader among them draws the "?").
// Lengths of the document (margins, indents, tab positions) are pixels at the
// resolution the caller names; the RTF holds twips.

#include <QByteArray>
#include <QTextFormat>

class QTextDocument;

// The block property that holds the leaders of a paragraph's tab stops
// (QList<int>, one entry per tab position, 0 none, 1 dots, 2 hyphens,
// 3 underline, 4 thick line, 5 equals signs); Qt's tabs have none.
inline constexpr int RtfTabLeadersProperty = QTextFormat::UserProperty + 1;

// The face the writer names for bullets: the symbol font's character 0xB7.
inline constexpr char RtfBulletFace[] = "Symbol";

QByteArray WriteRtf(const QTextDocument& document, int pixelsPerInch);

// The alignment of a paragraph as the RTF paragraphs hold it: 0 left,
// 1 right, 2 centred, 3 justified.
quint8 AlignmentOf(const QTextBlockFormat& format);

// Twips of a document length in pixels at PixelsPerInch, and back.
int PixelsToTwips(double pixels, int pixelsPerInch);
double TwipsToPixels(int twips, int pixelsPerInch);
