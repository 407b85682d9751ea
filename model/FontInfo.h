#pragma once

// TFontInfo: a font choice whose parts each may override a given font
// (table columns use it).

#include "platform/vcl/Graphics.h"

#include <QString>

class TFont;
class TReader;
class TWriter;

class TFontInfo {
public:
    // Everything empty, no override.
    TFontInfo() = default;
    // Name, size, style and colour of Font; no override.
    explicit TFontInfo(const TFont& font);

    QString FontName;
    int FontSize = 0;   // points
    int FontStyle = 0;  // fsBold, fsItalic
    TColor FontColor = 0;
    bool UseName = false;
    bool UseSize = false;
    bool UseStyle = false;
    bool UseColor = false;

    void SetFont(const TFont& font);
    // Each part: the record's value when its flag is set, else Font's.
    void GetFont(const TFont& font, QString& name, int& size, int& style, TColor& color) const;
    void Assign(const TFontInfo& other) { *this = other; }

    // String name; Integer size; Boolean bold, Boolean italic; Integer
    // colour; the four Booleans of the flags.
    void Read(TReader& reader);
    void Write(TWriter& writer) const;
};
