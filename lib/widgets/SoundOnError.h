#pragma once

// The sounds that number fields play when a range check fails and nobody
// handles the error, with the system beep type each one stands for.

#include <QtGlobal>

#include <functional>

enum TSoundType { sndNone, sndWarning, sndError, sndInformation, sndConfirmation };

// 0xFFFFFFFF, MB_ICONEXCLAMATION, MB_ICONHAND, MB_ICONASTERISK, MB_ICONQUESTION.
quint32 SoundBeepType(TSoundType sound);

// Plays Sound; sndNone is silence.
void PlayErrorSound(TSoundType sound);

// What plays a beep type; the desktop's beep unless replaced (tests listen here).
using TBeepPlayer = std::function<void(quint32 beepType)>;
void SetBeepPlayer(TBeepPlayer player);
