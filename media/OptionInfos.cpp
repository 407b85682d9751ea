/*
 * Fixed formulas turn an option's kind and number into item ids and ranks, and DecodeExtraOptId
 * reverses the ids by trying every option.
 */
#include "media/OptionInfos.h"

namespace {

constexpr TOptionArt allArts[] = {TOptionArt::Bild, TOptionArt::Ton, TOptionArt::Extra};

}  // namespace

// N counts from 1 and may not exceed ExtraOptCount(Art).
const QString& TOptionNamen::Name(TOptionArt Art, int N) const
{
    switch (Art) {
        case TOptionArt::Bild:
            return gBildOptName[N];
        case TOptionArt::Ton:
            return gTonOptName[N];
        case TOptionArt::Extra:
            break;
    }
    return gExtraOptName[N];
}

int ExtraOptCount(TOptionArt Art)
{
    return Art == TOptionArt::Extra ? 4 : 7;
}

bool ExtraOptNeedsZfl5(TOptionArt Art, int N)
{
    return Art == TOptionArt::Extra || N >= 4;
}

// Ids run in two blocks: picture option 3 has 0xF21B, option 4 starts again at 0xF240. The step of
// 2 leaves room for the symbol item.
int ExtraOptTextId(TOptionArt Art, int N)
{
    switch (Art) {
        case TOptionArt::Bild:
            return N <= 3 ? 0xF217 + 2 * (N - 1) : 0xF240 + 2 * (N - 4);
        case TOptionArt::Ton:
            return N <= 3 ? 0xF227 + 2 * (N - 1) : 0xF250 + 2 * (N - 4);
        case TOptionArt::Extra:
            break;
    }
    return 0xF260 + 2 * (N - 1);
}

// Sound option 7 has rank 79 and its symbol 80, so the info options follow directly at 81.
int ExtraOptTextRang(TOptionArt Art, int N)
{
    switch (Art) {
        case TOptionArt::Bild:
            return 37 + 2 * (N - 1);
        case TOptionArt::Ton:
            return 67 + 2 * (N - 1);
        case TOptionArt::Extra:
            break;
    }
    return 81 + 2 * (N - 1);
}

// 0xF253 gives Ton, N = 5 and Symbol = true, being 0xF252 + 1. The outputs stay unchanged when no
// option matches.
bool DecodeExtraOptId(int Id, TOptionArt& Art, int& N, bool& Symbol)
{
    for (const TOptionArt art : allArts) {
        for (int n = 1; n <= ExtraOptCount(art); ++n) {
            const int textId = ExtraOptTextId(art, n);
            if (Id == textId || Id == textId + 1) {
                Art = art;
                N = n;
                Symbol = Id == textId + 1;
                return true;
            }
        }
    }
    return false;
}
