#pragma once

// Measuring text on a GDI+ graphics, the line layout and drawing of text
// set on circular arcs, a centred notice text and the German names of font
// styles.

#include "lib/gui/MyGraphics.h"
#include "platform/gdiplus/FontConversion.h"
#include "platform/gdiplus/GPBrush.h"
#include "platform/gdiplus/GPFont.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPStringFormat.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Graphics.h"

#include <QString>

#include <vector>

// One laid-out line of arc text.
struct TTextLine {
    QString Text;
    float Width = 0;  // sum of the widths of the characters taken, world units
    // The width of each character as appended; after a word break it still
    // holds those moved to the next line, and in a truncated line its last
    // used entry is that of the character the ellipsis replaced.
    std::vector<float> CharWidths;
};

// 1 "Fett", 2 "Kursiv", 3 "Fett Kursiv", 4 "Unterstrichen", 8 "Durchgestrichen", else "Standard".
QString FontStyleName(int style);

// Bounding box of Text from (0, 0) with the generic default format.
void MeasureTextBounds(const TGPGraphics& graphics, const QString& text, const TGPFont& font,
                       TGPRectF& bounds);
// Width and height of Text from (0, 0) with the generic typographic format.
void MeasureTextSize(const TGPGraphics& graphics, const QString& text, const TGPFont& font, TGPPointF& size);
void MeasureTextWrapped(const TGPGraphics& graphics, const QString& text, const TGPFont& font, float width,
                        const TGPStringFormat* format, TGPSizeF& size);
// The box of one character range over the whole text (blanks measured).
void MeasureCharacterBounds(const TGPGraphics& graphics, const QString& text, const TGPFont& font,
                            const TGPRectF& layout, TGPRectF& bounds);
void GetTextBounds(const TGPGraphics& graphics, const QString& text, const TGPFont& font, TGPRectF& bounds);
// The right edge of Text's box: X + Width.
float MeasureCharWidth(const TGPGraphics& graphics, const TGPFont& font, const QString& text);

// The 1-based position after which Line may be broken; 0 for none.
int FindLineBreak(const QString& line);
// One line from Pos (1-based) appended to List; Pos moves to the next line.
void LayoutLine(const TGPGraphics& graphics, const TGPFont& font, const QString& text, int& pos,
                float maxWidth, bool wordWrap, std::vector<TTextLine>& list);
// Text as lines on concentric arcs from Radius inwards.
void LayoutArcLines(const TGPGraphics& graphics, const TGPFont& font, const QString& text, float radius,
                    float startAngle, float endAngle, bool wordWrap, std::vector<TTextLine>& list);
// Text on arcs around the centre of Rect (angles in degrees, GDI+ sense),
// Align 0 near, 1 centre, 2 far; with Path the glyph outlines go there.
void DrawTextOnCircle(TGPGraphics& graphics, const TGPFont& font, const TGPBrush& brush, const TRect& rect,
                      const QString& text, float startAngle, float endAngle, int align, bool reverse,
                      bool wordWrap, TGPGraphicsPath* path);

// A short notice centred in Rect, in Color on a white box of the text's
// measured size, in a regular sans-serif font of 10 / MMPerPixel points;
// TextRect gives that box.
void DrawNoticeText(TMyGraphics& graphics, const QString& text, const TGPRectF& rect, TColor color,
                    TGPRectF& textRect);
