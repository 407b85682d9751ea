#pragma once

// The GDI+ fonts that text-bearing fields keep between paints, made from
// class-library fonts and scaled to the graphics they draw on: a point size
// becomes tenths of a millimetre times TMyGraphics::MMPerPixel, in
// millimetre units, so that it keeps its size on the sheet on screen and on
// paper (TGPFont::CreateFromFont).

#include "lib/gui/MyGraphics.h"
#include "platform/gdiplus/GPFont.h"
#include "platform/vcl/Font.h"

#include <QString>

#include <memory>

// GPFont made anew from the family Name with the size and style of Font.
void CreateGPFontNamed(const TMyGraphics& graphics, std::unique_ptr<TGPFont>& gpFont, const TFont& font,
                       const QString& name);
// Keeps an existing GPFont of Style, whatever its name and size; one of
// another style is made anew, from Font's name and size with Style, as is a
// missing one.
void AssignGPFontStyle(const TMyGraphics& graphics, std::unique_ptr<TGPFont>& gpFont, const TFont& font,
                       int style);
// AssignGPFontStyle with the style of Font.
void AssignGPFont(const TMyGraphics& graphics, std::unique_ptr<TGPFont>& gpFont, const TFont& font);
// Keeps GPFont only when its style, its em size (Size points scaled) and its
// family name (compared exactly) are those asked for; otherwise makes it anew.
void AssignGPFontNamed(const TMyGraphics& graphics, std::unique_ptr<TGPFont>& gpFont, const QString& name,
                       int size, int style);
