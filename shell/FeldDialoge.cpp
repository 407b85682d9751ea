/*
 * Maps a field kind to its dialog function; the map is built on first use, so registration does
 * not depend on initialisation order.
 */
#include "shell/FeldDialoge.h"

#include <map>

namespace {

std::map<int, TFeldDialog>& Dialoge()
{
    static std::map<int, TFeldDialog> dialoge;
    return dialoge;
}

}  // namespace

void SetFeldDialog(int kind, TFeldDialog dialog)
{
    if (dialog) {
        Dialoge()[kind] = std::move(dialog);
    } else {
        Dialoge().erase(kind);
    }
}

const TFeldDialog& FeldDialog(int kind)
{
    static const TFeldDialog none;
    const auto found = Dialoge().find(kind);
    // Refers into the map, so it is invalid once the kind is removed.
    return found != Dialoge().end() ? found->second : none;
}
