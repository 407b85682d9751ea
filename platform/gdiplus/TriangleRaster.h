#pragma once

// Triangles worked out scanline by scanline into an image of device
// pixels, which is then laid onto the painter through its clip: the fills
// Qt has no brush for (path gradients, meshes of flat triangles) cost one
// pass over the pixels this way, and so do linear gradients, which Qt
// works out pixel by pixel along the gradient line.
//
// A pixel belongs to a triangle when its centre does, left and top edges
// included, so triangles that share edges (a fan) cover each pixel once.

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class TGPFillCache;

// Rows of one band of the colour image (premultiplied ARGB): pixel (x, y)
// of the raster lies at (x - Origin.x, y - Origin.y) of the band.
struct TRasterBand {
    uchar* Bits = nullptr;
    int Stride = 0;
    int Width = 0;
    int Height = 0;
    QPoint Origin;
};

// Writes Count pixels from Line, Colors[t >> 16] with t running from T in
// steps of Dt (16 bits of fraction); positions beyond either end of the
// table take that end's colour.
void WriteTableRun(QRgb* line, int count, qint64 t, qint64 dt, const std::vector<QRgb>& colors);

// Writes the triangle of C, A and B into the band: each pixel takes
// Colors[t], t running linearly from 0 at C to Colors.size() - 1 on the
// edge A-B (rounded, held within the table). A one-entry table fills the
// triangle flat. Reach above 1 writes the triangle stretched from C by that
// factor (the colours beyond the edge A-B stay those of the edge).
void RasterTriangle(const TRasterBand& band, const QPointF& c, const QPointF& a, const QPointF& b,
                    const std::vector<QRgb>& colors, double reach = 1.0);

// Writes every pixel of the band: Colors[t] with t = T0 + Dtdx (x + 0.5) +
// Dtdy (y + 0.5) in table steps (rounded, held within the table): a plane of
// colour, as a linear gradient is.
void RasterPlane(const TRasterBand& band, double t0, double dtdx, double dtdy,
                 const std::vector<QRgb>& colors);

// Paints the raster Area (device pixels times Scale: fewer pixels for
// vector output) in bands: each band is filled with Background
// (premultiplied; transparent by default; nothing when Render writes every
// pixel), handed to Render, and laid onto the painter (in device pixels,
// through its clip) inside Shape, or wholly when there is no shape. With a
// cache (device pixels only), the bands it kept from the same call are laid
// instead, and the bands worked out are kept there. False when no band
// image could be had.
bool PaintRasterBands(QPainter& painter, const QRect& area, double scale,
                      const std::optional<QPainterPath>& shape,
                      const std::function<void(const TRasterBand&)>& render,
                      std::optional<QRgb> background = QRgb(0), TGPFillCache* cache = nullptr);

// Rows of one band at most: Qt hands a fill of 96 spans or more to its
// helper threads, which costs more than it saves on fills of a field's
// size, and a smoothed rectangle has up to three spans a row.
constexpr int kRasterBandRows = 31;

// Fills Shape (world coordinates) with Brush as the painter does, a
// rectangle parallel to the axes in bands of rows.
void FillInBands(QPainter& painter, const QPainterPath& shape, const QBrush& brush);

// The rectangle a path is, when it is one parallel to the axes.
std::optional<QRectF> PathAsRect(const QPainterPath& path);
