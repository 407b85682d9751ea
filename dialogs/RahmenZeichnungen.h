#pragma once

// What the frame dialogs draw in their lists and previews: the corner icon
// of a line style, a colour as a short stroke, the steps of a colour
// gradient, a band's profile and a single transition of it.

#include "model/RahmenMuster.h"
#include "platform/vcl/Graphics.h"

#include <QImage>
#include <QRect>

#include <functional>

class QPainter;
class TCanvas;
class TZorCanvas;

// A colour of the model (system colours resolved) as an opaque QColor.
QColor ToQColor(TColor color);
// Draws with a painter into R of Canvas, on the canvas's brush colour.
void PaintOver(TCanvas& canvas, const TRect& r,
               const std::function<void(QPainter&, const QRect& local)>& paint);

// The top-left corner of a line in corner style Ecken: the vertical edge
// coming up from the middle of the square's bottom, the horizontal edge
// running to the middle of its right side, a 1-pixel pen in Color.
void DrawEckenIcon(QPainter& painter, const QRect& square, int ecken, const QColor& color);
// A 5-pixel stroke of the colour across the cell on white (grey for light
// colours) and, below full opacity, its percentage over it.
void DrawFarbStrich(QPainter& painter, const QRect& cell, TColor color, quint8 alpha);
// The largest step width up to 40 pixels for which Count steps fit Width.
int VerlaufSchrittBreite(int width, int count);
// Count steps of Width as adjacent two-colour gradients of Colors, centred
// in the cell on white.
void DrawVerlaufSchritte(QPainter& painter, const QRect& cell, const TColors& colors, int repeat);
// The band's profile as the band lists show it: an area of the element
// length and both heights at 150 pixels per inch on white (grey for light
// band colours), scaled into Target.
QImage MusterVorschau(TZorCanvas& canvas, const TRMusterInfo& band, const QSize& target);
// The background of a band's preview: grey behind light colours.
TColor VorschauHintergrund(TColor color);
// A transition of Shape from From to To; Zurueck: the way back to the baseline.
void DrawUebergang(QPainter& painter, int shape, QPointF from, QPointF to, bool zurueck);
