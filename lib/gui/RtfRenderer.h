#pragma once

// Draws an RTF text into a rectangle of a GDI+ graphics: the paragraphs
// laid out in twips within the rectangle's width (word wrapping, first-line
// and hanging indents, bullets, tab stops with kinds and leaders, left,
// right, centred and justified lines), the block placed at the top, centre
// or bottom, the box turned about its centre, and the text drawn with its
// fonts, colours, highlight, underline and strike-out.

#include "platform/gdiplus/GPGraphics.h"

#include <QByteArray>

// Sets the process-wide generic typographic string format to no wrapping
// with character trimming, as every later user of it expects. Runs once;
// DrawRTF calls it too.
void InitRtfStuff();

// Rect in the graphics' world units; Angle in degrees, clockwise on the
// page about the box's centre; VAlign 0 top, 1 centre, 2 bottom. The
// graphics' state is restored afterwards.
void DrawRTF(TGPGraphics& graphics, const QByteArray& rtf, const TGPRectF& rect, float angle, quint8 vAlign);
