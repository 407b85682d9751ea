/*
 * Translates between Qt character formats and the colours, style bits and fonts of the rich edit's
 * interface. Getters read the cached FFormat, which Refresh fills; setters hand a small edit
 * function to the owner through Change and do not touch the cache themselves. A getter therefore
 * shows a new value only once Refresh has run again. The Assign methods and AssignTo are built
 * from these getters and setters.
 */
#include "lib/widgets/TextAttributes2.h"

#include "lib/widgets/MyRichEdit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/SystemColors.h"

namespace {

QColor ToQColor(TColor color)
{
    // ColorToRGB comes first because a system colour is no RGB value yet. The result holds red in
    // the lowest byte: 0x0080FF gives red 255, green 128, blue 0.
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color)
{
    return color.red() | color.green() << 8 | color.blue() << 16;
}

}  // namespace

void TTextAttributes2::Refresh()
{
    // Only a selection can hold mixed formats, so the default format reports no consistent
    // attributes.
    if (FKind == akSelection) {
        FFormat = FOwner.GetSelectionFormat(FConsistent);
    } else {
        FFormat = FOwner.GetDefaultFormat();
        FConsistent = 0;
    }
}

// The function receives the format to edit and touches only the properties it is about; the kind
// decides whether the selection or the default format is changed.
void TTextAttributes2::Change(const std::function<void(QTextCharFormat&)>& change)
{
    if (FKind == akSelection)
        FOwner.ChangeSelectionFormat(change);
    else
        FOwner.ChangeDefaultFormat(change);
}

TColor TTextAttributes2::GetColor() const
{
    // A format without a foreground brush uses the automatic colour.
    if (FFormat.foreground().style() == Qt::NoBrush)
        return clWindowText;
    return FromQColor(FFormat.foreground().color());
}

void TTextAttributes2::SetColor(TColor color)
{
    Change([color](QTextCharFormat& f) {
        // The property is removed instead of storing today's window text colour, so the text stays
        // automatic and GetColor returns clWindowText again.
        if (color == clWindowText)
            f.clearForeground();
        else
            f.setForeground(ToQColor(color));
    });
}

TColor TTextAttributes2::GetBackColor() const
{
    if (FFormat.background().style() == Qt::NoBrush)
        return clAutoBackColor;
    return FromQColor(FFormat.background().color());
}

void TTextAttributes2::SetBackColor(TColor color)
{
    Change([color](QTextCharFormat& f) {
        // clAutoBackColor is a marker, not a colour to paint, so it must not reach ToQColor.
        if (color == clAutoBackColor)
            f.clearBackground();
        else
            f.setBackground(ToQColor(color));
    });
}

QString TTextAttributes2::GetName() const
{
    const QStringList families = FFormat.fontFamilies().toStringList();
    // A format that names no family gives an empty string.
    return families.isEmpty() ? QString() : families.first();
}

void TTextAttributes2::SetName(const QString& name)
{
    const QString face = name.left(31);
    Change([face](QTextCharFormat& f) { f.setFontFamilies(QStringList{face}); });
}

int TTextAttributes2::GetCharset() const
{
    return FFormat.hasProperty(RichEditCharsetProperty) ? FFormat.intProperty(RichEditCharsetProperty)
                                                        : DEFAULT_CHARSET;
}

void TTextAttributes2::SetCharset(int charset)
{
    // Only the low byte is kept: 0x1EE is stored as 0xEE.
    const int byte = charset & 0xFF;
    Change([byte](QTextCharFormat& f) { f.setProperty(RichEditCharsetProperty, byte); });
}

int TTextAttributes2::GetSize() const
{
    // Rounding to twentieths of a point first absorbs floating-point error: 11.9999 becomes 240
    // and then 12, not 11. A size of 10.5 becomes 210 and then 10.
    const int twips = static_cast<int>(Round(FFormat.fontPointSize() * 20));
    return twips / 20;
}

void TTextAttributes2::SetSize(int points)
{
    Change([points](QTextCharFormat& f) { f.setFontPointSize(points); });
}

TFontPitch TTextAttributes2::GetPitch() const
{
    // An absent property means no pitch was chosen, which differs from an explicit false (variable
    // pitch). SetPitch keeps the distinction by clearing the property for fpDefault.
    if (!FFormat.hasProperty(QTextFormat::FontFixedPitch))
        return TFontPitch::fpDefault;
    return FFormat.fontFixedPitch() ? TFontPitch::fpFixed : TFontPitch::fpVariable;
}

void TTextAttributes2::SetPitch(TFontPitch pitch)
{
    Change([pitch](QTextCharFormat& f) {
        if (pitch == TFontPitch::fpDefault)
            f.clearProperty(QTextFormat::FontFixedPitch);
        else
            f.setFontFixedPitch(pitch == TFontPitch::fpFixed);
    });
}

TTextStyles2 TTextAttributes2::GetStyle() const
{
    TTextStyles2 style = 0;
    // Weights above Medium count as bold, so DemiBold does too; writing such a style back through
    // SetStyle makes it plain Bold.
    if (FFormat.fontWeight() > QFont::Medium)
        style |= tsBold;
    if (FFormat.fontItalic())
        style |= tsItalic;
    if (FFormat.fontStrikeOut())
        style |= tsStrikeOut;
    // Other underline kinds, such as a wavy line, are reported as no underline.
    if (FFormat.underlineStyle() == QTextCharFormat::SingleUnderline)
        style |= tsUnderline;
    else if (FFormat.underlineStyle() == QTextCharFormat::DotLine)
        style |= tsDottedUnderline;
    if (FFormat.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        style |= tsSuperscript;
    else if (FFormat.verticalAlignment() == QTextCharFormat::AlignSubScript)
        style |= tsSubscript;
    return style;
}

void TTextAttributes2::SetStyle(TTextStyles2 style)
{
    // The whole set is replaced: a bit that is not given switches its attribute off. To add italic
    // to bold text, pass tsBold | tsItalic, not tsItalic alone.
    Change([style](QTextCharFormat& f) {
        f.setFontWeight(style & tsBold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(style & tsItalic);
        f.setFontStrikeOut(style & tsStrikeOut);
        f.setUnderlineStyle(style & tsUnderline         ? QTextCharFormat::SingleUnderline
                            : style & tsDottedUnderline ? QTextCharFormat::DotLine
                                                        : QTextCharFormat::NoUnderline);
        f.setVerticalAlignment(style & tsSuperscript ? QTextCharFormat::AlignSuperScript
                               : style & tsSubscript ? QTextCharFormat::AlignSubScript
                                                     : QTextCharFormat::AlignNormal);
    });
}

TConsistentAttributes2 TTextAttributes2::GetConsistentAttributes() const
{
    return FKind == akSelection ? FConsistent : 0;
}

void TTextAttributes2::Assign(const TFont& font)
{
    SetColor(font.Color());
    SetName(font.Name());
    SetCharset(font.Charset());
    SetSize(font.Size());
    SetPitch(font.Pitch());
    // The bits are translated one by one rather than copied as a number. TFont supplies no dotted
    // underline, superscript or subscript here, so SetStyle removes them from the text.
    TTextStyles2 style = 0;
    if (font.Style() & fsBold)
        style |= tsBold;
    if (font.Style() & fsItalic)
        style |= tsItalic;
    if (font.Style() & fsStrikeOut)
        style |= tsStrikeOut;
    if (font.Style() & fsUnderline)
        style |= tsUnderline;
    SetStyle(style);
}

void TTextAttributes2::Assign(const TTextAttributes2& source)
{
    // The values come from the source's cached format, so the source must have been refreshed
    // first. The background colour is not copied.
    SetColor(source.GetColor());
    SetName(source.GetName());
    SetCharset(source.GetCharset());
    SetStyle(source.GetStyle());
    SetPitch(source.GetPitch());
    SetSize(source.GetSize());
}

void TTextAttributes2::AssignTo(TFont& font) const
{
    font.SetColor(GetColor());
    font.SetName(GetName());
    font.SetCharset(GetCharset());
    font.SetSize(GetSize());
    font.SetPitch(GetPitch());
    // Dotted underline, superscript and subscript are dropped on the way to a TFont.
    const TTextStyles2 style = GetStyle();
    int fontStyle = 0;
    if (style & tsBold)
        fontStyle |= fsBold;
    if (style & tsItalic)
        fontStyle |= fsItalic;
    if (style & tsStrikeOut)
        fontStyle |= fsStrikeOut;
    if (style & tsUnderline)
        fontStyle |= fsUnderline;
    font.SetStyle(fontStyle);
}
