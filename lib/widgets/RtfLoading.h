#pragma once

// Loading RTF into the rich edit control's document: the RTF reader reads
// the text, and its paragraphs and runs become blocks and fragments. A text
// that begins as RTF but whose groups do not close exactly at its end is
// damaged and is not loaded at all.

#include "lib/gui/RtfDocument.h"

#include <QByteArray>

class QTextDocument;

enum class TRtfShape {
    PlainText,  // does not begin with "{\rtf"
    Rtf,
    Damaged,  // begins as RTF, but a group stays open or closes before the end
};

TRtfShape RtfShape(const QByteArray& text);

// Replaces the content of Target with Source. Lengths of the document are
// pixels at PixelsPerInch. The paragraph opened by the last paragraph mark
// is left out when it holds nothing.
void LoadRtfDocument(QTextDocument& target, const TRtfDocument& source, int pixelsPerInch);
