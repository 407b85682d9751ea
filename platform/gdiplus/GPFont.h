#pragma once

// A GDI+ font: a family, an em size in a unit and a style.

#include "platform/gdiplus/GPFontFamily.h"

class TFont;
class TGPGraphics;

class TGPFont {
public:
    TGPFont(const TGPFontFamily& family, float emSize, int style = FontStyleRegular, Unit unit = UnitPoint);
    TGPFont(const QString& familyName, float emSize, int style = FontStyleRegular, Unit unit = UnitPoint);
    std::unique_ptr<TGPFont> Clone() const { return std::make_unique<TGPFont>(*this); }
    // The class-library font's face and style (FontConversion.h): with a
    // Scale other than 1 its point size in tenths of a millimetre times Scale
    // in millimetres (the document model passes TMyGraphics::MMPerPixel);
    // with Scale 1 its height in pixels.
    static std::unique_ptr<TGPFont> CreateFromFont(const TFont& font, float scale);

    Status GetFamily(TGPFontFamily* family) const;
    const TGPFontFamily& Family() const { return FFamily; }
    float GetSize() const { return FSize; }
    int GetStyle() const { return FStyle; }
    Unit GetUnit() const { return FUnit; }
    bool IsAvailable() const { return FFamily.IsAvailable(); }
    // Line spacing in pixels of a device of Dpi pixels per inch.
    float GetHeight(float dpi) const;
    // Line spacing in the graphics' page units.
    float GetHeight(const TGPGraphics& graphics) const;
    Status GetLastStatus() const { return FFamily.GetLastStatus(); }

    // The em size in inches; world and pixel sizes count at Dpi.
    double EmInches(float dpi) const;

private:
    TGPFontFamily FFamily;
    float FSize;
    int FStyle;
    Unit FUnit;
};
