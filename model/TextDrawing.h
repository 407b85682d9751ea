#pragma once

// Drawing the text of fields on GDI+ with their text effect and layout:
// straight text, text on an arc, formatted (rich) text. Angles are tenths
// of a degree; the effects' semi-transparent black and white have alpha 127.

#include "platform/gdiplus/GPFont.h"
#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"

#include <QByteArray>
#include <QString>

class TFont;
class TGPBrush;
class TGPGraphics;
class TGPGraphicsPath;
class TGPRegion;
class TGPStringFormat;
class TSchriftInfo;
class TStringLayoutCache;
class TTextInfo;

// The GDI+ font of a class-library font as the sheet measures it: its
// point size in tenths of a millimetre (world units of the sheet).
TGPFont SheetFont(const TFont& font);

// The text with a line feed and a carriage return between every two characters.
QString StackChars(const QString& text);

// The layout rectangle turned by a quarter for text directions near 90 and
// 270 degrees (the caller has turned the graphics about the rectangle's centre).
TGPRectF TurnedLayoutRect(const TGPRectF& r, int winkel);
// Layouts, where given, keeps the laid-out strings of the drawing functions
// from one paint to the next.
void DrawStringTurned(TGPGraphics& graphics, const TGPFont& font, const QString& text, int winkel,
                      const TGPBrush& brush, const TGPStringFormat& format, const TGPRectF& r,
                      TStringLayoutCache* layouts = nullptr);
void AddStringPath(TGPGraphics& graphics, TGPGraphicsPath& path, const QString& text, int winkel,
                   const TGPStringFormat& format, const TGPRectF& r, const TGPFont& font,
                   TStringLayoutCache* layouts = nullptr);

// The fringes of the glyphs shifted up-left (colour TopLeft) and down-right
// (BottomRight) by Staerke, outside the glyphs themselves.
void FillReliefPath(TGPGraphics& graphics, const TGPGraphicsPath& path, int staerke, ARGB topLeft,
                    ARGB bottomRight);
// The glyphs filled by the effect's fill, then outlined when asked.
void FillOutlinePath(TGPGraphics& graphics, const TGPGraphicsPath& path, const TSchriftInfo& info);

void DrawShadowText(TGPGraphics& graphics, const TGPFont& font, const QString& text, int winkel, ARGB color,
                    int staerke, const TGPStringFormat& format, const TGPRectF& r,
                    TStringLayoutCache* layouts = nullptr);
// Relief (engraved when Gravur).
void DrawReliefText(TGPGraphics& graphics, const TGPFont& font, const QString& text, int winkel, int staerke,
                    bool gravur, const TGPStringFormat& format, const TGPRectF& r,
                    TStringLayoutCache* layouts = nullptr);
void DrawOutlineText(TGPGraphics& graphics, const TGPFont& font, const QString& text, int winkel,
                     const TSchriftInfo& info, const TGPStringFormat& format, const TGPRectF& r,
                     TStringLayoutCache* layouts = nullptr);

// A field's straight text in R, clipped to Clip, turned by the field's Angle
// and the text's own direction.
void DrawEffectText(TGPGraphics& graphics, const TGPRegion& clip, const TFont& font, int angle,
                    const TSchriftInfo& info, TTextInfo& textInfo, const TRect& r, const QString& text,
                    TStringLayoutCache* layouts = nullptr);
// A field's text on an arc around the centre of R.
void DrawArcText(TGPGraphics& graphics, const TFont& font, const QString& text, int angle,
                 const TSchriftInfo& info, TTextInfo& textInfo, const TRect& r);
// The formatted text of a text field in R, clipped to R, turned by Angle.
void DrawRichText(TGPGraphics& graphics, const QByteArray& richText, const TRect& r, int angle,
                  quint8 vertAusrichtung);
