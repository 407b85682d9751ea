/*
 * Paints the small pictures of the frame dialogs, either straight onto a QPainter or, for a
 * TCanvas, through an image that is copied over in one go. Corner icons and transitions take their
 * shapes from the model's path builders, and bands are drawn by the model's preview routine.
 * Strokes and band previews share one rule for the ground behind a colour.
 */
#include "dialogs/RahmenZeichnungen.h"

#include "lib/gui/ColorBands.h"
#include "lib/gui/Colors.h"
#include "lib/gui/ZorCanvas.h"
#include "model/RahmenLinien.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/vcl/Canvas.h"

#include <QPainter>

#include <algorithm>

QColor ToQColor(TColor color)
{
    return ARGBToQColor(ColorToARGB(color));
}

void PaintOver(TCanvas& canvas, const TRect& r,
               const std::function<void(QPainter&, const QRect& local)>& paint)
{
    // An empty or inverted rectangle paints nothing, and the callback is not called.
    const int width = r.Right - r.Left, height = r.Bottom - r.Top;
    if (width <= 0 || height <= 0) {
        return;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ToQColor(canvas.Brush().Color));
    {
        QPainter painter(&image);
        // The shift puts the rectangle's top-left corner on image pixel 0, 0, so the callback
        // works in the canvas's own coordinates.
        painter.translate(-r.Left, -r.Top);
        paint(painter, QRect(r.Left, r.Top, width, height));
    }
    canvas.Draw(r.Left, r.Top, image);
}

TColor VorschauHintergrund(TColor color)
{
    // Luminance 224 already counts as light and gets the grey ground; 223 still gets white.
    return ColorLuminance(color) >= 224 ? clGray : clWhite;
}

void DrawEckenIcon(QPainter& painter, const QRect& square, int ecken, const QColor& color)
{
    const int s = square.width();
    const int half = s / 2;
    // A line rectangle reaching far beyond the square: only its top-left
    // corner shows, the corner figure in the square's top-left quarter.
    const TRect linie{square.left() + half, square.top() + half, square.left() + 4 * s, square.top() + 4 * s};
    TGPGraphicsPath path;
    BuildLinienPath(path, linie, ecken, half);
    painter.save();
    // The clip cuts off the far sides: in a square 20 wide the line rectangle runs from 10 to 80.
    painter.setClipRect(square);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path.ToQPainterPath());
    painter.restore();
}

void DrawFarbStrich(QPainter& painter, const QRect& cell, TColor color, quint8 alpha)
{
    painter.fillRect(cell, ToQColor(VorschauHintergrund(color)));
    const int mitte = cell.center().y();
    painter.fillRect(QRect(cell.left() + 4, mitte - 2, cell.width() - 8, 5), ToQColor(color));
    if (alpha != 255) {
        painter.setPen(Qt::black);
        // The division rounds down, so alpha 128 shows 50% and 254 shows 99%, never 100%.
        painter.drawText(cell, Qt::AlignCenter, QStringLiteral("%1%").arg(alpha * 100 / 255));
    }
}

int VerlaufSchrittBreite(int width, int count)
{
    if (count <= 0) {
        return 0;
    }
    // For a width of 100, 7 steps are 14 wide and 2 steps stop at 40; 120 steps give 0, which
    // means they do not fit.
    return std::clamp(width / count, 0, 40);
}

void DrawVerlaufSchritte(QPainter& painter, const QRect& cell, const TColors& colors, int repeat)
{
    painter.fillRect(cell, Qt::white);
    const int n = static_cast<int>(colors.size()) * repeat;
    const int w = VerlaufSchrittBreite(cell.width(), n);
    if (w <= 0) {
        return;
    }
    QImage image(n * w, cell.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TCanvas canvas(&image);
        int colorIndex = 0;
        BandFillDC(canvas, TRect{0, 0, n * w, cell.height()}, colors, w, n, colorIndex);
    }
    // Pixels left over by the rounding are split between both sides: 7 steps of 14 in a cell of
    // 100 leave one on each.
    painter.drawImage(cell.left() + (cell.width() - n * w) / 2, cell.top(), image);
}

QImage MusterVorschau(TZorCanvas& canvas, const TRMusterInfo& band, const QSize& target)
{
    const int width = band.Laenge + 2 * band.HoeheO;
    const int height = band.HoeheO + band.HoeheU + 3 * band.Dicke;
    QImage image(target, QImage::Format_RGB32);
    image.fill(ToQColor(VorschauHintergrund(band.Farbe)));
    // Left before BeginDraw, so an empty band or target gives just the ground.
    if (width <= 0 || height <= 0 || target.isEmpty()) {
        return image;
    }
    canvas.BeginDraw(width, height, 150, VorschauHintergrund(band.Farbe));
    // The band starts one upper height before the drawn area and ends one after it, so both of its
    // ends are cut off.
    DrawRahmenMusterPreview(canvas, TRect{-band.HoeheO, 0, band.Laenge + 3 * band.HoeheO, height}, band);
    TCanvas ziel(&image);
    canvas.FinishTo(ziel, TRect{0, 0, target.width(), target.height()});
    return image;
}

void DrawUebergang(QPainter& painter, int shape, QPointF from, QPointF to, bool zurueck)
{
    TGPGraphicsPath path;
    BuildMusterUebergang(path, shape, TGPPointF{float(from.x()), float(from.y())},
                         TGPPointF{float(to.x()), float(to.y())}, zurueck);
    // Pen and brush are those the caller has set.
    painter.drawPath(path.ToQPainterPath());
}
