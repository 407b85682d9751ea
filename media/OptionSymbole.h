#pragma once

// The symbol bitmaps of the recording options: the eight standard symbols,
// 20 x 20 pixels in 16 colours with a fuchsia background that drawing leaves
// out, and the empty bitmaps the importers fill with the extra options'
// symbols (and may use to replace the standard ones).

#include "media/IndexArray.h"
#include "platform/vcl/Bitmap.h"

struct TOptionSymbole {
    // Makes the empty bitmaps and loads the standard symbols.
    TOptionSymbole();

    TBitmap gSymBreitbild;
    TBitmap gSymSW;
    TBitmap gSymTeilwSW;
    TBitmap gSymZweikanal;
    TBitmap gSymStereo;
    TBitmap gSymSurround;
    TBitmap gSymLongPlay;
    TBitmap gSymWerbung;
    TIndexArray<TBitmap, 1, 7> gSymBildOpt;
    TIndexArray<TBitmap, 1, 7> gSymTonOpt;
    TIndexArray<TBitmap, 1, 4> gSymExtraOpt;
};

// Side of a standard symbol in pixels.
inline constexpr int OptionSymbolSize = 20;

// Loads the eight standard symbols from the program's resources (":/symbols/OPT_SW.svg" ...).
void LoadOptionSymbols(TOptionSymbole& Symbole);
