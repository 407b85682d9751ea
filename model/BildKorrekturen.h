#pragma once

#include <QtGlobal>

// The colour corrections of a picture; the defaults change nothing.
struct TBildKorrekturen {
    bool Graustufen = false;
    qint16 Rot = 0;
    qint16 Gruen = 0;
    qint16 Blau = 0;
    qint16 Kontrast = 0;
    qint16 Helligkeit = 0;
    qint16 Saettigung = 256;

    bool operator==(const TBildKorrekturen&) const = default;
    bool IsNeutral() const { return *this == TBildKorrekturen{}; }
};
