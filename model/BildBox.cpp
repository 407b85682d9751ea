/*
 * Draws a chosen part of a bitmap scaled into a box, or a red note when the bitmap is null or
 * empty. Both entry points run NoteMissing before they dereference the pointer, take the target
 * size from FitAspectRect and leave cutting, colour keying and stretching to DrawPart. One frames
 * the box and keeps the fitted position; the other uses only the fitted size and reports the
 * scale.
 */
#include "model/BildBox.h"

#include "model/DrawRoutines.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"

#include <QImage>

namespace {

void DrawLoweredFrame(TCanvas& canvas, const TRect& r)
{
    // LineTo leaves out its end pixel, so the last line aims at Left - 1 to reach the bottom-left
    // corner: with Left 0 and Right 10 it covers x = 9 down to 0.
    const auto edge = [&canvas](const TRect& e, TColor topLeft, TColor bottomRight) {
        canvas.Pen() = TPen{topLeft, 1, TPenStyle::psSolid, TPenMode::pmCopy};
        canvas.MoveTo(e.Left, e.Bottom - 1);
        canvas.LineTo(e.Left, e.Top);
        canvas.LineTo(e.Right - 1, e.Top);
        canvas.Pen().Color = bottomRight;
        canvas.LineTo(e.Right - 1, e.Bottom - 1);
        canvas.LineTo(e.Left - 1, e.Bottom - 1);
    };
    edge(r, clBtnShadow, clBtnHighlight);
    edge(TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, cl3DDkShadow, cl3DLight);
}

// False, with the note, when there is no picture to show.
bool NoteMissing(TCanvas& canvas, const TRect& box, const TBitmap* bitmap)
{
    if (bitmap && !bitmap->Empty()) {
        return false;
    }
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(12);
    font.SetStyle(fsBold);
    font.SetColor(clRed);
    canvas.SetFont(font);
    canvas.Brush().Style = TBrushStyle::bsClear;
    TRect r = box;
    canvas.DrawText(QStringLiteral("Kein Bild verfügbar!"), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return true;
}

void DrawPart(TCanvas& canvas, const TRect& dest, const TBitmap& bitmap, const TRect& source)
{
    // The copy is the function's own image, so keying below leaves the caller's bitmap unchanged.
    QImage part = bitmap.ToQImage().copy(source.ToQRect());
    if (bitmap.Transparent()) {
        part = part.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = QColor(GetRValue(bitmap.TransparentColor()), GetGValue(bitmap.TransparentColor()),
                                GetBValue(bitmap.TransparentColor()))
                             .rgb();
        for (int y = 0; y < part.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x) {
                // Alpha is forced to opaque for the comparison, so only the colour decides. This
                // must precede the stretch, whose blended edge pixels would no longer equal the
                // key.
                if ((line[x] | 0xFF000000) == key) {
                    line[x] = 0;
                }
            }
        }
    }
    const int oldMode = canvas.SetStretchBltMode(HALFTONE);
    canvas.StretchDraw(dest, part);
    canvas.SetStretchBltMode(oldMode);
}

}  // namespace

bool PaintBildInBox(TCanvas& canvas, const TRect& box, const TBitmap* bitmap, const TRect& sourceRect,
                    bool clear)
{
    if (clear) {
        canvas.Brush() = TBrush{clBtnFace, TBrushStyle::bsSolid};
        canvas.FillRect(box);
    }
    DrawLoweredFrame(canvas, box);
    // The two rings of the lowered frame take 2 pixels on each side.
    const TRect inner{box.Left + 2, box.Top + 2, box.Right - 2, box.Bottom - 2};
    if (NoteMissing(canvas, inner, bitmap)) {
        return false;
    }
    DrawPart(canvas, FitAspectRect(inner, sourceRect), *bitmap, sourceRect);
    return true;
}

bool PaintOriginalBild(TCanvas& canvas, const TRect& box, const TBitmap* bitmap, const TRect& sourceRect,
                       double& scaleX, double& scaleY)
{
    // Set before the early return, so the caller gets valid factors without a picture too.
    scaleX = scaleY = 1.0;
    if (NoteMissing(canvas, box, bitmap)) {
        return false;
    }
    const TRect fitted = FitAspectRect(box, sourceRect);
    const TRect dest{box.Left, box.Top, box.Left + (fitted.Right - fitted.Left),
                     box.Top + (fitted.Bottom - fitted.Top)};
    const int sw = sourceRect.Right - sourceRect.Left;
    const int sh = sourceRect.Bottom - sourceRect.Top;
    // An empty part keeps the factors at 1 instead of dividing by zero; 400 source pixels shown on
    // 100 give 0.25.
    if (sw > 0 && sh > 0) {
        scaleX = static_cast<double>(dest.Right - dest.Left) / sw;
        scaleY = static_cast<double>(dest.Bottom - dest.Top) / sh;
    }
    DrawPart(canvas, dest, *bitmap, sourceRect);
    return true;
}
