#pragma once

// Class-library fonts as GDI+ fonts: the style bits and the point size in
// the layout's length unit. TGPFont::CreateFromFont makes the font.

// The GDI+ style of a class-library style set: bold 1, italic 2, underline
// 4, strike-out 8 (the set's low four bits).
int GPFontStyle(int style);

// A point size in tenths of a millimetre: Points x 254 / 72.
double PointsToTenthMM(double points);
