/*
 * Translates a TFont into a LOGFONT record and puts a rotated version of it on a canvas.
 * SelectRotatedFont gets the record from CreateRotatedFont, copies its fields into the canvas font
 * and returns the font that was there before. The caller passes that to RestoreCanvasFont on the
 * same canvas once the drawing is done.
 */
#include "lib/gui/FontStuff.h"

#include "platform/vcl/SystemColors.h"

// A null font leaves lf untouched.
void FontToLogFont(const TFont* font, LOGFONT& lf)
{
    if (font == nullptr)
        return;
    lf = LOGFONT{};
    lf.lfHeight = font->Height();
    // Bold is reduced to two weights; SelectRotatedFont turns 700 and above back into fsBold.
    lf.lfWeight = (font->Style() & fsBold) ? 700 : 400;
    lf.lfItalic = (font->Style() & fsItalic) ? 1 : 0;
    lf.lfUnderline = (font->Style() & fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = (font->Style() & fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = static_cast<quint8>(font->Charset());
    lf.lfQuality = PROOF_QUALITY;
    switch (font->Pitch()) {
        case TFontPitch::fpVariable:
            lf.lfPitchAndFamily = VARIABLE_PITCH;
            break;
        case TFontPitch::fpFixed:
            lf.lfPitchAndFamily = FIXED_PITCH;
            break;
        default:
            lf.lfPitchAndFamily = DEFAULT_PITCH;
            break;
    }
    lf.lfFaceName = font->Name().compare(QStringLiteral("Default"), Qt::CaseInsensitive) == 0
                        ? QStringLiteral("MS Sans Serif")
                        : font->Name();
}

HFONT CreateRotatedFont(const TFont* font, int angle)
{
    if (font == nullptr)
        return std::nullopt;
    LOGFONT lf;
    FontToLogFont(font, lf);
    // Both angles are in tenths of a degree and set alike, so the characters turn together with
    // their baseline.
    lf.lfEscapement = angle;
    lf.lfOrientation = angle;
    return lf;
}

HGDIOBJ SelectRotatedFont(TCanvas& canvas, const TFont* font, int angle)
{
    // Two negative extents flip both axes, which equals half a turn. Adding 1800 makes up for it,
    // and the remainder keeps the angle below 3600: 2700 becomes 900.
    if (canvas.ViewportExt().cx < 0 && canvas.ViewportExt().cy < 0)
        angle = (angle + 1800) % 3600;
    const HFONT rotated = CreateRotatedFont(font, angle);
    HGDIOBJ previous;
    if (rotated) {
        // Saved before any change. With a null font this is never reached, and the empty result
        // makes RestoreCanvasFont do nothing.
        previous = canvas.Font();
        TFont selected = canvas.Font();
        selected.SetName(rotated->lfFaceName);
        selected.SetHeight(rotated->lfHeight);
        selected.SetStyle((rotated->lfWeight >= 700 ? fsBold : 0) | (rotated->lfItalic ? fsItalic : 0) |
                          (rotated->lfUnderline ? fsUnderline : 0) |
                          (rotated->lfStrikeOut ? fsStrikeOut : 0));
        selected.SetCharset(rotated->lfCharSet);
        // Taken from font directly, because the record holds the pitch as a LOGFONT flag instead
        // of a TFontPitch.
        selected.SetPitch(font->Pitch());
        selected.SetOrientation(rotated->lfEscapement);
        canvas.Font() = selected;
    }
    // LOGFONT has no colour, so it is set separately, and after the assignment above, which would
    // overwrite it with the canvas's old colour.
    if (font != nullptr)
        canvas.Font().SetColor(ColorToRGB(font->Color()));
    return previous;
}

void RestoreCanvasFont(TCanvas& canvas, const HGDIOBJ& previous)
{
    // The text colour is part of the canvas font here, so it comes back with it.
    if (previous)
        canvas.Font() = *previous;
}
