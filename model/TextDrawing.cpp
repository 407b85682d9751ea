/*
 * Draws field texts in three ways: straight with an effect, along an arc, and as rich text.
 * DrawEffectText and DrawArcText turn and clip the graphics and then choose the effect. Shadows
 * are made by drawing the text twice, while relief, engraving and outline first collect the glyphs
 * in a path, which FillReliefPath and FillOutlinePath paint for both kinds of text. The three
 * entry functions save the graphics state and restore it at the end; the helpers below them rely
 * on the transformation already being set.
 */
#include "model/TextDrawing.h"

#include "lib/gui/RtfRenderer.h"
#include "lib/gui/TextMeasure.h"
#include "model/Fuellung.h"
#include "model/SchriftInfo.h"
#include "model/TextInfo.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/gdiplus/GPRegion.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Font.h"

namespace {

constexpr ARGB HalfBlack = 0x7F000000;  // MakeARGB(127, clBlack)
constexpr ARGB HalfWhite = 0x7FFFFFFF;  // MakeARGB(127, clWhite)

// Texts this long are drawn plain instead of as filled outlines.
constexpr int MaxOutlineTextLength = 500;

TGPRectF Shrunk(const TGPRectF& r, float d)
{
    return TGPRectF{r.X + d, r.Y + d, r.Width - 2 * d, r.Height - 2 * d};
}

TGPRectF Offset(const TGPRectF& r, float dx, float dy)
{
    return TGPRectF{r.X + dx, r.Y + dy, r.Width, r.Height};
}

}  // namespace

// A point is 1/72 inch and an inch has 254 tenths of a millimetre, so 12 points become about
// 42.33. UnitWorld makes the font follow the scaling of the graphics.
TGPFont SheetFont(const TFont& font)
{
    return TGPFont(font.Name(), static_cast<float>(font.Size() * 254.0 / 72.0), GPFontStyle(font.Style()),
                   UnitWorld);
}

// The break goes before each character but the first, so there is none at either end: "abc" grows
// to 7 characters, and an empty text stays empty.
QString StackChars(const QString& text)
{
    QString stacked;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0) {
            stacked += QStringLiteral("\n\r");
        }
        stacked += text[i];
    }
    return stacked;
}

// Swaps the axes when the direction is nearer to the vertical; exactly 450 still counts as
// horizontal. A rectangle at -50, -10 of 100 by 20 becomes -10, -50 of 20 by 100, which fits the
// same area if the origin is its centre. Winkel is compared as it stands, without being reduced to
// one turn.
TGPRectF TurnedLayoutRect(const TGPRectF& r, int winkel)
{
    const bool quarter = (winkel > 450 && winkel < 1350) || (winkel > 2250 && winkel < 3150);
    return quarter ? TGPRectF{r.Y, r.X, r.Height, r.Width} : r;
}

// Winkel does not turn anything here, it just chooses the layout rectangle. The rotation itself
// must already be in the graphics.
void DrawStringTurned(TGPGraphics& graphics, const TGPFont& font, const QString& text, int winkel,
                      const TGPBrush& brush, const TGPStringFormat& format, const TGPRectF& r,
                      TStringLayoutCache* layouts)
{
    graphics.DrawString(text, font, TurnedLayoutRect(r, winkel), &format, brush, layouts);
}

// A path takes a family, a style and an em size instead of a font. The size is asked in world
// units, so that the outlines come out as large as text drawn with the same font.
void AddStringPath(TGPGraphics& graphics, TGPGraphicsPath& path, const QString& text, int winkel,
                   const TGPStringFormat& format, const TGPRectF& r, const TGPFont& font,
                   TStringLayoutCache* layouts)
{
    path.AddString(text, font.Family(), font.GetStyle(), static_cast<float>(graphics.WorldEmSize(font)),
                   TurnedLayoutRect(r, winkel), &format, layouts);
}

// The upper left fringe is painted first, so the lower right one wins where both overlap. With a
// Staerke of 0 the fringes equal the glyphs and nothing is left to paint.
void FillReliefPath(TGPGraphics& graphics, const TGPGraphicsPath& path, int staerke, ARGB topLeft,
                    ARGB bottomRight)
{
    const TGPRegion glyphs(path);
    const float s = static_cast<float>(staerke);
    for (const auto& [shift, color] : {std::pair{-s, topLeft}, std::pair{s, bottomRight}}) {
        TGPRegion fringe(path);
        fringe.Translate(shift, shift);
        // Leaves the inside of the glyphs unpainted, so that the background shows through and the
        // relief consists of its edges alone.
        fringe.Exclude(glyphs);
        graphics.FillRegion(TGPSolidBrush(color), fringe);
    }
}

void FillOutlinePath(TGPGraphics& graphics, const TGPGraphicsPath& path, const TSchriftInfo& info)
{
    if (info.FuellArt != fkKeine) {
        const GraphicsState state = graphics.Save();
        // The fill is painted over the bounds of the whole path and cut to the glyphs, so a blend
        // or picture spans the text and does not start anew in each letter.
        graphics.SetClip(path, CombineModeIntersect);
        TGPRectF bounds;
        path.GetBounds(&bounds);
        PaintFuellung(graphics, GPRectFToRect(bounds), info.FuellArt, info.Blend, info.Muster, info.Hatch,
                      info.Bild.get());
        graphics.Restore(state);
    }
    // Drawn after the clip has been restored; inside it the outer half of the line would be cut
    // off.
    if (info.UmrissLinie) {
        graphics.DrawPath(TGPPen(ColorToARGB(info.UmrissFarbe), 0.1f), path);
    }
}

// The shadow goes first so that the text covers it. The shift is the same in both directions, so
// the axis swap in TurnedLayoutRect does not alter it.
void DrawShadowText(TGPGraphics& graphics, const TGPFont& font, const QString& text, int winkel, ARGB color,
                    int staerke, const TGPStringFormat& format, const TGPRectF& r,
                    TStringLayoutCache* layouts)
{
    const float s = static_cast<float>(staerke);
    DrawStringTurned(graphics, font, text, winkel, TGPSolidBrush(HalfBlack), format, Offset(r, s, s),
                     layouts);
    DrawStringTurned(graphics, font, text, winkel, TGPSolidBrush(color), format, r, layouts);
}

// The relief is light at the upper left and dark at the lower right; engraving swaps the two. The
// font's own colour plays no part.
void DrawReliefText(TGPGraphics& graphics, const TGPFont& font, const QString& text, int winkel, int staerke,
                    bool gravur, const TGPStringFormat& format, const TGPRectF& r,
                    TStringLayoutCache* layouts)
{
    TGPGraphicsPath path;
    AddStringPath(graphics, path, text, winkel, format, r, font, layouts);
    FillReliefPath(graphics, path, staerke, gravur ? HalfBlack : HalfWhite, gravur ? HalfWhite : HalfBlack);
}

void DrawOutlineText(TGPGraphics& graphics, const TGPFont& font, const QString& text, int winkel,
                     const TSchriftInfo& info, const TGPStringFormat& format, const TGPRectF& r,
                     TStringLayoutCache* layouts)
{
    TGPGraphicsPath path;
    AddStringPath(graphics, path, text, winkel, format, r, font, layouts);
    FillOutlinePath(graphics, path, info);
}

// Sets up the coordinates in steps: the field's turn, the clip, the origin at the centre of R,
// then the text's own turn. The clip comes before the text's turn and therefore stays aligned with
// the field, whatever the direction of the text.
void DrawEffectText(TGPGraphics& graphics, const TGPRegion& clip, const TFont& font, int angle,
                    const TSchriftInfo& info, TTextInfo& textInfo, const TRect& r, const QString& text,
                    TStringLayoutCache* layouts)
{
    const GraphicsState state = graphics.Save();
    if (angle != 0) {
        graphics.RotateTransform(-angle / 10.0f);
    }
    graphics.IntersectClip(clip);
    const int cx = (r.Left + r.Right) / 2;
    const int cy = (r.Top + r.Bottom) / 2;
    graphics.TranslateTransform(static_cast<float>(cx), static_cast<float>(cy));
    if (textInfo.Winkel != 0) {
        graphics.RotateTransform(-textInfo.Winkel / 10.0f);
    }
    const TGPFont gpFont = SheetFont(font);
    // The string format keeps 1/6 em free at the ends of a line; on the
    // aligned side the layout rectangle reaches out by as much.
    const float p = static_cast<float>(Round(graphics.WorldEmSize(gpFont) / 6));
    // The rectangle is taken relative to the centre, so that the text turns about it. The rounding
    // of cx cancels out: Left 0 and Right 101 give cx = 50 and a range of -50 to 51.
    TGPRectF layout = RectToGPRectF(TRect{r.Left - cx, r.Top - cy, r.Right - cx, r.Bottom - cy});
    // Code 0 reaches out to the left and 1 to the right; centred text needs no correction, as both
    // ends keep the same room. Vertically the codes differ: 0 is the top, 2 the bottom and 1 stays
    // as it is.
    if (textInfo.HorzAusrichtung == 0) {
        layout.X -= p;
        layout.Width += p;
    } else if (textInfo.HorzAusrichtung == 1) {
        layout.Width += p;
    }
    if (textInfo.VertAusrichtung == 0) {
        layout.Y -= p;
        layout.Height += p;
    } else if (textInfo.VertAusrichtung == 2) {
        layout.Height += p;
    }
    int effekt = info.Effekt;
    // The outline effect is dropped above 500 characters; the text then takes the default branch
    // and is drawn in the font's colour.
    if (effekt == seUmriss && text.size() > MaxOutlineTextLength) {
        effekt = seKeine;
    }
    // Makes room on all sides for the shifted copies, which would otherwise run over the edge of
    // the layout. The range test needs shadow, relief and engraving to stay neighbours in the
    // enumeration.
    if (effekt >= seSchattiert && effekt <= seGravur) {
        layout = Shrunk(layout, static_cast<float>(info.Staerke));
    }
    const TGPStringFormat& format = textInfo.GetStringFormat();
    const ARGB color = ColorToARGB(font.Color());
    switch (effekt) {
        case seSchattiert:
            DrawShadowText(graphics, gpFont, text, textInfo.Winkel, color, info.Staerke, format, layout,
                           layouts);
            break;
        case seRelief:
        case seGravur:
            DrawReliefText(graphics, gpFont, text, textInfo.Winkel, info.Staerke, effekt == seGravur, format,
                           layout, layouts);
            break;
        case seUmriss:
            DrawOutlineText(graphics, gpFont, text, textInfo.Winkel, info, format, layout, layouts);
            break;
        default:
            DrawStringTurned(graphics, gpFont, text, textInfo.Winkel, TGPSolidBrush(color), format, layout,
                             layouts);
            break;
    }
    graphics.Restore(state);
}

// Follows DrawEffectText in its effects, but the clip is R itself, and neither the layout's
// shrinking nor the length limit for outlines applies.
void DrawArcText(TGPGraphics& graphics, const TFont& font, const QString& text, int angle,
                 const TSchriftInfo& info, TTextInfo& textInfo, const TRect& r)
{
    const GraphicsState state = graphics.Save();
    if (angle != 0) {
        graphics.RotateTransform(-angle / 10.0f);
    }
    graphics.IntersectClip(RectToGPRectF(r));
    const TGPFont gpFont = SheetFont(font);
    float start = static_cast<float>(textInfo.VonWinkel);
    float end = static_cast<float>(textInfo.BisWinkel);
    bool reverse = textInfo.Umgekehrt;
    // These two kinds replace the stored angles and direction with a fixed arc; for other values
    // of KreisArt those of textInfo hold.
    if (textInfo.KreisArt == 1) {
        start = 181;
        end = 359;
        reverse = false;
    } else if (textInfo.KreisArt == 2) {
        start = 179;
        end = 359;
        reverse = true;
    }
    const StringAlignment alignment = textInfo.GetStringFormat().GetAlignment();
    const int align = alignment == StringAlignmentNear ? 0 : alignment == StringAlignmentCenter ? 1 : 2;
    const ARGB color = ColorToARGB(font.Color());
    // Without a path the text is drawn directly; with one the caller gets the outlines to paint
    // itself.
    const auto draw = [&](const TGPBrush& brush, const TRect& rect, TGPGraphicsPath* path) {
        DrawTextOnCircle(graphics, gpFont, brush, rect, text, start, end, align, reverse, textInfo.Umbrechen,
                         path);
    };
    // Depends on the order of the enumeration: relief, engraving and outline must come after the
    // shadow.
    if (info.Effekt >= seRelief) {
        TGPGraphicsPath path;
        draw(TGPSolidBrush(color), r, &path);
        // Takes the field's turn back before the path is painted, as the path is treated as
        // already turned and would otherwise be turned twice. The clip set above stays where it
        // is, since GDI+ does not move it with later transformations.
        if (angle != 0) {
            graphics.RotateTransform(angle / 10.0f);
        }
        if (info.Effekt == seUmriss) {
            FillOutlinePath(graphics, path, info);
        } else {
            const bool gravur = info.Effekt == seGravur;
            FillReliefPath(graphics, path, info.Staerke, gravur ? HalfBlack : HalfWhite,
                           gravur ? HalfWhite : HalfBlack);
        }
    } else {
        if (info.Effekt == seSchattiert) {
            // The whole circle is moved, not the single letters, so the shadow keeps the same arc
            // and angles. It is drawn first and lies under the text.
            const TRect shadow{r.Left + info.Staerke, r.Top + info.Staerke, r.Right + info.Staerke,
                               r.Bottom + info.Staerke};
            draw(TGPSolidBrush(HalfBlack), shadow, nullptr);
        }
        draw(TGPSolidBrush(color), r, nullptr);
    }
    graphics.Restore(state);
}

// The angle is handed on to DrawRTF and not applied to the graphics here, so the clip stays the
// unturned rectangle R.
void DrawRichText(TGPGraphics& graphics, const QByteArray& richText, const TRect& r, int angle,
                  quint8 vertAusrichtung)
{
    const GraphicsState state = graphics.Save();
    const TGPRectF rect = RectToGPRectF(r);
    graphics.IntersectClip(rect);
    DrawRTF(graphics, richText, rect, -angle / 10.0f, vertAusrichtung);
    graphics.Restore(state);
}
