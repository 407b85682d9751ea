#pragma once

// The extra picture, sound and info options of a ZFL database: their names
// (an empty name means the option does not exist) and the data-item ids of
// their text and symbol items.

#include "media/IndexArray.h"

#include <QString>

enum class TOptionArt { Bild, Ton, Extra };

struct TOptionNamen {
    TIndexArray<QString, 1, 7> gBildOptName;
    TIndexArray<QString, 1, 7> gTonOptName;
    TIndexArray<QString, 1, 4> gExtraOptName;

    // The name of option N of the kind.
    const QString& Name(TOptionArt Art, int N) const;
};

// The number of options of a kind: 7 picture, 7 sound, 4 info options.
int ExtraOptCount(TOptionArt Art);

// The ids and ranks of the text item of option N; its symbol item follows
// with id + 1 and rank + 1.
int ExtraOptTextId(TOptionArt Art, int N);
int ExtraOptTextRang(TOptionArt Art, int N);
// Options 1..3 of pictures and sounds exist with either ZFL version, all others with ZFL 5 only.
bool ExtraOptNeedsZfl5(TOptionArt Art, int N);

// The option an id names: true with its kind, number and whether it is the symbol item.
bool DecodeExtraOptId(int Id, TOptionArt& Art, int& N, bool& Symbol);
