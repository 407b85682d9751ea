/*
 * Maps a sound kind to a beep type and gives it to one replaceable player, with the desktop beep
 * as fallback.
 */
#include "lib/widgets/SoundOnError.h"

#include <QApplication>

namespace {

TBeepPlayer& beepPlayer()
{
    // Created on first use, so a player can be set even during static initialisation.
    static TBeepPlayer player;
    return player;
}

}  // namespace

quint32 SoundBeepType(TSoundType sound)
{
    switch (sound) {
        case sndWarning:
            return 0x30;
        case sndError:
            return 0x10;
        case sndInformation:
            return 0x40;
        case sndConfirmation:
            return 0x20;
        case sndNone:
            break;
    }
    return 0xFFFFFFFF;
}

void PlayErrorSound(TSoundType sound)
{
    if (sound == sndNone) {
        return;
    }
    if (beepPlayer()) {
        beepPlayer()(SoundBeepType(sound));
    } else {
        QApplication::beep();
    }
}

void SetBeepPlayer(TBeepPlayer player)
{
    // An empty function brings the desktop beep back.
    beepPlayer() = std::move(player);
}
