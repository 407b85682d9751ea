#pragma once

// TTextAttributes2: one character format of a rich edit, either that of the
// selection (Kind 0) or the edit's default format (Kind 1). Refresh reads
// the format into the cached copy that the getters read; every setter
// changes the one attribute at once (on the whole selection, or on the text
// typed next when nothing is selected).

#include "platform/vcl/Font.h"
#include "platform/vcl/Graphics.h"

#include <QTextCharFormat>

#include <functional>

class TCustomRichEdit2;

// TTextStyles2: a set of these bits.
using TTextStyles2 = int;
inline constexpr TTextStyles2 tsBold = 0x01;
inline constexpr TTextStyles2 tsItalic = 0x02;
inline constexpr TTextStyles2 tsUnderline = 0x04;
inline constexpr TTextStyles2 tsStrikeOut = 0x08;
inline constexpr TTextStyles2 tsDottedUnderline = 0x10;
inline constexpr TTextStyles2 tsSubscript = 0x20;
inline constexpr TTextStyles2 tsSuperscript = 0x40;

// TConsistentAttributes2: the character attributes that are the same over
// the whole selection, a set of these bits.
using TConsistentAttributes2 = int;
inline constexpr TConsistentAttributes2 caBold = 0x001;
inline constexpr TConsistentAttributes2 caBackColor = 0x002;
inline constexpr TConsistentAttributes2 caColor = 0x004;
inline constexpr TConsistentAttributes2 caFace = 0x008;
inline constexpr TConsistentAttributes2 caItalic = 0x010;
inline constexpr TConsistentAttributes2 caSize = 0x020;
inline constexpr TConsistentAttributes2 caStrikeOut = 0x040;
inline constexpr TConsistentAttributes2 caSubscript = 0x080;
inline constexpr TConsistentAttributes2 caSuperscript = 0x100;
inline constexpr TConsistentAttributes2 caUnderline = 0x200;
inline constexpr TConsistentAttributes2 caProtected = 0x400;

// The background colour that stands for none (the text stays transparent).
inline constexpr TColor clAutoBackColor = 0x10FFFFFF;

class TTextAttributes2 {
public:
    enum TKind : quint8 { akSelection = 0, akDefault = 1 };

    TTextAttributes2(TCustomRichEdit2& owner, TKind kind) : FOwner(owner), FKind(kind) {}

    void Refresh();

    // clWindowText: the automatic colour.
    TColor GetColor() const;
    void SetColor(TColor color);
    // clAutoBackColor: no background.
    TColor GetBackColor() const;
    void SetBackColor(TColor color);
    QString GetName() const;
    // At most the first 31 characters.
    void SetName(const QString& name);
    int GetCharset() const;
    void SetCharset(int charset);
    // Whole points (half points are cut).
    int GetSize() const;
    void SetSize(int points);
    TFontPitch GetPitch() const;
    void SetPitch(TFontPitch pitch);
    TTextStyles2 GetStyle() const;
    // Underline wins over dotted underline, superscript over subscript.
    void SetStyle(TTextStyles2 style);
    // Empty for the default format.
    TConsistentAttributes2 GetConsistentAttributes() const;

    void Assign(const TFont& font);
    void Assign(const TTextAttributes2& source);
    void AssignTo(TFont& font) const;

    const QTextCharFormat& Format() const { return FFormat; }

private:
    void Change(const std::function<void(QTextCharFormat&)>& change);

    TCustomRichEdit2& FOwner;
    const TKind FKind;
    QTextCharFormat FFormat;
    TConsistentAttributes2 FConsistent = 0;
};

// The character-format property that holds the character set byte.
inline constexpr int RichEditCharsetProperty = QTextFormat::UserProperty + 2;
