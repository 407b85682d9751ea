/*
 * Answers two colour questions for the dialogs: a linear search through gStdColors and a
 * brightness test on the font colour.
 */
#include "model/DialogColors.h"

#include "lib/gui/Basics.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/SystemColors.h"

int IndexOfStdColor(TColor color)
{
    // The table's first entry is the empty one of the combo boxes.
    for (int i = 1; i < static_cast<int>(gStdColors.size()); ++i) {
        if (gStdColors[i].Color == color) {
            return i - 1;
        }
    }
    return -1;
}

TColor ContrastPanelColor(TColor fontColor)
{
    // System colours are resolved first, since only a real RGB value holds red, green and blue in
    // its bytes.
    const TColor rgb = ColorToRGB(fontColor);
    const int r = rgb & 0xFF;
    const int g = (rgb >> 8) & 0xFF;
    const int b = (rgb >> 16) & 0xFF;
    const auto luminance = Round(0.3 * r + 0.6 * g + 0.1 * b);
    return luminance < 192 ? clWhite : clGray;
}
