#pragma once

// The colour helpers the property dialogs share: where a colour stands in
// the table of standard colours their colour combo boxes offer, and the
// background that keeps a font preview readable.

#include "platform/vcl/Graphics.h"

// The index 0..17 of Color in the table of standard colours ("Schwarz" 0 ..
// "Weiß" 15, "Vorgabe" 16 for no colour, "Windows" 17 for the window-text
// colour); -1 when the table does not hold it.
int IndexOfStdColor(TColor color);

// The background of a font preview panel whose text has FontColor: white when
// the text's luminance round(0.3 R + 0.6 G + 0.1 B) is below 192, else grey
// (0x808080). The dialogs set their preview panels' colour with it.
TColor ContrastPanelColor(TColor fontColor);
