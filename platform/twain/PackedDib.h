#pragma once

// A scanned frame as the native transfer hands it over: a packed
// device-independent bitmap (40-byte info header, colour table, rows bottom
// up, each padded to four bytes).

#include <sane/sane.h>

#include <QByteArray>

// The frame's bytes as a packed bitmap: grey frames of 1 bit (set bits are
// black) and 8 or 16 bits become 1- and 8-bit bitmaps with a grey colour
// table, colour frames 24-bit ones; 16-bit samples keep their high byte.
// Resolution in dots per inch. Empty for a frame of any other kind.
QByteArray MakePackedDib(const SANE_Parameters& params, const QByteArray& data, int resolution);
