/*
 * Fills a caller's font pointer. CreateGPFontNamed always replaces the font, while the Assign
 * routines first test whether the held one still fits. All but AssignGPFontNamed change a copy of
 * the class-library font, so the caller's font stays as it was, and hand it to
 * TGPFont::CreateFromFont.
 */
#include "lib/gui/GPFonts.h"

#include "platform/gdiplus/FontConversion.h"

void CreateGPFontNamed(const TMyGraphics& graphics, std::unique_ptr<TGPFont>& gpFont, const TFont& font,
                       const QString& name)
{
    TFont named = font;
    named.SetName(name);
    gpFont = TGPFont::CreateFromFont(named, graphics.MMPerPixel());
}

void AssignGPFontStyle(const TMyGraphics& graphics, std::unique_ptr<TGPFont>& gpFont, const TFont& font,
                       int style)
{
    if (gpFont != nullptr && gpFont->GetStyle() == style)
        return;
    TFont styled = font;
    styled.SetStyle(style);
    gpFont = TGPFont::CreateFromFont(styled, graphics.MMPerPixel());
}

void AssignGPFont(const TMyGraphics& graphics, std::unique_ptr<TGPFont>& gpFont, const TFont& font)
{
    AssignGPFontStyle(graphics, gpFont, font, GPFontStyle(font.Style()));
}

void AssignGPFontNamed(const TMyGraphics& graphics, std::unique_ptr<TGPFont>& gpFont, const QString& name,
                       int size, int style)
{
    const float emSize = static_cast<float>(PointsToTenthMM(size) * graphics.MMPerPixel());
    // Comparing floats exactly works here because an unchanged size and scale repeat the same
    // calculation.
    if (gpFont != nullptr && gpFont->GetStyle() == style && gpFont->GetSize() == emSize &&
        gpFont->Family().Name() == name)
        return;
    gpFont = std::make_unique<TGPFont>(name, emSize, style, UnitMillimeter);
}
