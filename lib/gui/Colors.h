#pragma once

// The system's German colour vocabulary and its small colour arithmetic:
// 144 named colours, colour names for display, brightness, blends by
// percent and the conversions between RGB and HSV on a scale of 0..255.

#include "platform/vcl/Graphics.h"

#include <QString>

#include <vector>

struct TNamedColor {
    QString Name;
    // Red + 256 x green + 65536 x blue.
    TColor Color;
};

// The named colours in their fixed order; filled by InitColorNames.
extern std::vector<TNamedColor> gColorNames;

// Builds gColorNames anew.
void InitColorNames();
// "(keine)" for clNone, "Automatisch" for clDefault, else the name of the
// first named colour of the resolved value, or "<Ohne Namen>" (with
// HexWhenUnnamed the value as "$BBGGRR" instead).
QString ColorToName(TColor color, bool hexWhenUnnamed = false);
// (77 R + 151 G + 28 B) shr 8 after resolving system colours.
int ColorLuminance(TColor color);
// Red, green, blue of a colour (system colours resolved).
void SplitColor(TColor color, quint8& red, quint8& green, quint8& blue);
TColor ComposeColor(quint8 red, quint8 green, quint8 blue);
// The largest of the three components.
int ColorValue(TColor color);
// Per channel of the values as they are: round(c1 + Percent x (c2 - c1) /
// 100) with the step held in single precision; the low 8 bits are kept.
TColor BlendColor(TColor color1, TColor color2, int percent);
// Hue, saturation and value on 0..255 (a hue of 255 is 360 degrees).
void RGBToHSV(quint8 red, quint8 green, quint8 blue, int& hue, int& saturation, int& value);
void HSVToRGB(int hue, int saturation, int value, quint8& red, quint8& green, quint8& blue);
TColor HSVToColor(int hue, int saturation, int value);
