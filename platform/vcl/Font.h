#pragma once

// The class library's font: a face name with a height in logical units, or
// a size in points at the font's PixelsPerInch, a style set and a colour.

#include "platform/vcl/Graphics.h"

#include <QFont>
#include <QString>

// TFontStyles: a set of these bits.
inline constexpr int fsBold = 1;
inline constexpr int fsItalic = 2;
inline constexpr int fsUnderline = 4;
inline constexpr int fsStrikeOut = 8;

enum class TFontPitch { fpDefault, fpVariable, fpFixed };

inline constexpr int DEFAULT_CHARSET = 1;

class TFont {
public:
    TFont();

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }

    // Negative: the character height (em size) in logical units; positive:
    // the cell height (ascent + descent); 0: the face's default.
    int Height() const { return FHeight; }
    void SetHeight(int height) { FHeight = height; }
    // Points: -MulDiv(Height, 72, PixelsPerInch), and back.
    int Size() const;
    void SetSize(int points);

    int PixelsPerInch() const { return FPixelsPerInch; }
    // Changes the resolution the height is measured in; the height stays.
    void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi; }

    int Style() const { return FStyle; }
    void SetStyle(int styles) { FStyle = styles; }

    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }

    int Charset() const { return FCharset; }
    void SetCharset(int charset) { FCharset = charset; }

    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch pitch) { FPitch = pitch; }

    // Escapement of the base line in tenths of a degree, counter-clockwise.
    int Orientation() const { return FOrientation; }
    void SetOrientation(int tenths) { FOrientation = tenths; }

    // Copies every property; when the resolutions differ the point size is
    // kept rather than the height.
    void Assign(const TFont& source);

    // The face and style as a Qt font, with an em size of EmPixels pixels.
    QFont ToQFont(int emPixels) const;
    // The em size in logical units that Height stands for (a cell height
    // is turned into the em size of the face).
    double EmHeight() const;

    friend bool operator==(const TFont&, const TFont&) = default;

private:
    QString FName;
    int FHeight;
    int FPixelsPerInch;
    int FStyle = 0;
    TColor FColor = clWindowText;
    int FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = TFontPitch::fpDefault;
    int FOrientation = 0;
};

// The runtime's MulDiv: A x B / C rounded to the nearest, halves away from 0.
int MulDiv(int a, int b, int c);
