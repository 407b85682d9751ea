#pragma once

// Rotated copies of a class-library font for a canvas: the platform's
// logical-font record, made from a font and selected with an escapement.

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"

#include <QString>

#include <optional>

struct LOGFONT {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;  // tenths of a degree, counter-clockwise
    int lfOrientation = 0;
    int lfWeight = 400;
    quint8 lfItalic = 0;
    quint8 lfUnderline = 0;
    quint8 lfStrikeOut = 0;
    quint8 lfCharSet = 0;
    quint8 lfOutPrecision = 0;   // OUT_DEFAULT_PRECIS
    quint8 lfClipPrecision = 0;  // CLIP_DEFAULT_PRECIS
    quint8 lfQuality = 0;
    quint8 lfPitchAndFamily = 0;
    QString lfFaceName;

    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

inline constexpr quint8 PROOF_QUALITY = 2;
inline constexpr quint8 DEFAULT_PITCH = 0;
inline constexpr quint8 FIXED_PITCH = 1;
inline constexpr quint8 VARIABLE_PITCH = 2;

// A font made from a logical font; empty when none could be made.
using HFONT = std::optional<LOGFONT>;
// What a selection replaced: the canvas font before it; empty when nothing
// was selected, so that there is nothing to restore.
using HGDIOBJ = std::optional<TFont>;

// Height, weight 700 for bold (else 400), italic, underline and strike-out
// from the style, charset, proof quality, pitch and face name ("MS Sans
// Serif" for "Default"); nothing happens for a nil font.
void FontToLogFont(const TFont* font, LOGFONT& lf);
// The logical font with escapement and orientation Angle (tenths of a degree).
HFONT CreateRotatedFont(const TFont* font, int angle);
// Selects a rotated copy of Font; on a mapping mirrored in both axes the
// angle turns by 180 degrees. The text colour becomes the font's colour.
HGDIOBJ SelectRotatedFont(TCanvas& canvas, const TFont* font, int angle);
// Selects Previous back (when there is one) and sets the text colour to
// the canvas font's.
void RestoreCanvasFont(TCanvas& canvas, const HGDIOBJ& previous);
