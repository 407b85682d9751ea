/*
 * Scans a painter path row by row for the pixels whose centres it covers. The path is turned into
 * straight edges once; each row then collects their crossings with its centre line, sorts them and
 * walks them by the fill rule into runs of pixels. Neighbouring rows with equal runs are joined
 * into bands before the rectangles go to the region.
 */
#include "platform/gdiplus/PixelRegion.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A polygon edge from its upper to its lower end; Direction tells which
// way the outline runs along it, for the winding rule.
struct TScanEdge {
    double TopX;
    double TopY;
    double BottomY;
    double Slope;
    int Direction;
};

std::vector<TScanEdge> ScanEdges(const QPainterPath& path)
{
    std::vector<TScanEdge> edges;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        const int n = polygon.size();
        for (int i = 0; i < n; ++i) {
            const QPointF& a = polygon[i];
            // The index wraps round, so an open subpath is closed; where it is closed already, the
            // extra edge has no height and is skipped.
            const QPointF& b = polygon[(i + 1) % n];
            if (a.y() == b.y()) {
                continue;
            }
            const bool down = a.y() < b.y();
            const QPointF& top = down ? a : b;
            const QPointF& bottom = down ? b : a;
            edges.push_back(TScanEdge{top.x(), top.y(), bottom.y(),
                                      (bottom.x() - top.x()) / (bottom.y() - top.y()), down ? 1 : -1});
        }
    }
    return edges;
}

struct TCrossing {
    double X;
    int Direction;
};

// The runs of one row, as pairs of first and end pixel.
void RowRuns(const std::vector<TScanEdge>& edges, double y, Qt::FillRule rule, int left, int right,
             std::vector<TCrossing>& crossings, std::vector<int>& runs)
{
    crossings.clear();
    runs.clear();
    for (const TScanEdge& edge : edges) {
        // Half open, so a corner shared by an edge from 0 to 10 and one from 10 to 20 counts once
        // at y = 10.
        if (edge.TopY <= y && y < edge.BottomY) {
            crossings.push_back(TCrossing{edge.TopX + (y - edge.TopY) * edge.Slope, edge.Direction});
        }
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const TCrossing& a, const TCrossing& b) { return a.X < b.X; });
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        // Two nested outlines running the same way give windings 1, 2, 1 and one filled run;
        // odd-even counts 1, 2, 3 and leaves a hole.
        winding += rule == Qt::OddEvenFill ? 1 : crossings[i].Direction;
        const bool inside = rule == Qt::OddEvenFill ? (winding & 1) != 0 : winding != 0;
        if (!inside) {
            continue;
        }
        // Crossings at 2.3 and 5.5 give first 2 and end 5: pixels 2 to 4, as the centre at 5.5 is
        // already outside.
        const int first = std::max(left, FirstPixelAt(crossings[i].X));
        const int end = std::min(right, FirstPixelAt(crossings[i + 1].X));
        if (first >= end) {
            continue;
        }
        // Joins spans that touch: setRects wants sorted rectangles that do not abut within a band.
        if (!runs.empty() && runs.back() >= first) {
            runs.back() = std::max(runs.back(), end);
        } else {
            runs.insert(runs.end(), {first, end});
        }
    }
}

}  // namespace

QRect PixelsOf(const QRectF& rect)
{
    // QRect's corner points are inclusive, hence the - 1; a rectangle that holds no centre comes
    // out empty.
    return QRect(QPoint(FirstPixelAt(rect.left()), FirstPixelAt(rect.top())),
                 QPoint(FirstPixelAt(rect.right()) - 1, FirstPixelAt(rect.bottom()) - 1));
}

QRegion PixelRegion(const QPainterPath& path, const QRect& bounds)
{
    const QRect rows = bounds & path.boundingRect().toAlignedRect();
    if (rows.isEmpty()) {
        return QRegion();
    }
    const std::vector<TScanEdge> edges = ScanEdges(path);
    std::vector<QRect> rects;
    std::vector<TCrossing> crossings;
    std::vector<int> runs;
    std::vector<int> bandRuns;
    int bandTop = rows.top();
    // Rows with the same runs make one band of rectangles.
    const auto closeBand = [&](int bandEnd) {
        for (std::size_t i = 0; i < bandRuns.size(); i += 2) {
            rects.emplace_back(QPoint(bandRuns[i], bandTop), QPoint(bandRuns[i + 1] - 1, bandEnd - 1));
        }
    };
    for (int row = rows.top(); row <= rows.bottom(); ++row) {
        RowRuns(edges, row + 0.5, path.fillRule(), rows.left(), rows.right() + 1, crossings, runs);
        if (runs != bandRuns) {
            closeBand(row);
            bandRuns.swap(runs);
            bandTop = row;
        }
    }
    // No later row differs from the last band, so it is closed here.
    closeBand(rows.bottom() + 1);
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}
