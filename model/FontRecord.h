#pragma once

// The stream form of a font as areas and fields store it: String face,
// Integer size in points, Integer colour, Boolean bold, Boolean italic.
// Underline and strike-out are not stored; reading sets the style to exactly
// the bold and italic read.

class TFont;
class TReader;
class TWriter;

void ReadFont(TReader& reader, TFont& font);
void WriteFont(TWriter& writer, const TFont& font);

// The style pair alone: Boolean bold, Boolean italic (fsBold, fsItalic bits).
int ReadFontStyle(TReader& reader);
void WriteFontStyle(TWriter& writer, int style);
