#pragma once

// The case formats: the sheet sizes a layout can be made for. The options
// file holds the table of eight; these defaults fill what it lacks.

#include "media/IndexArray.h"

#include <QString>

struct THuellenArt {
    bool Verwendet = false;  // offered to the user
    QString Name;
    int Breite = 0;   // sheet width, 1/10 mm
    int Hoehe = 0;    // sheet height, 1/10 mm
    int Ruecken = 0;  // spine width, 1/10 mm

    bool operator==(const THuellenArt&) const = default;
};

inline constexpr int HuellenArtMax = 8;
using THuellenArten = TIndexArray<THuellenArt, 1, HuellenArtMax>;

// The built-in formats 1..8.
extern const THuellenArten gHuellenArtDefaults;

// The number of formats in use.
int CountHuellenArten(const THuellenArten& Arten);
