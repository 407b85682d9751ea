// The text operations of the graphics object and the path: laid out by
// TStringLayout in world units.

#include "platform/gdiplus/GPFont.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/gdiplus/GPRegion.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/gdiplus/StringLayout.h"
#include "platform/gdiplus/StringLayoutCache.h"
#include "platform/rtl/CodePage.h"

#include <QPainter>

#include <optional>

namespace {

// The em size and the rectangle are both in world units, so the layout needs no scaling before it
// is drawn, measured or turned into outlines.
TStringLayout Layout(const QString& text, const TGPFontFamily& family, int style, double emSize,
                     const TGPRectF& rect, const TGPStringFormat* format)
{
    return TStringLayout(text, StringLayoutFace(family, style), emSize, rect.ToQRectF(),
                         TStringLayoutFormat::From(format));
}

// A layout of the cache, or a new one without a cache.
const TStringLayout& CachedLayout(TStringLayoutCache* layouts, std::optional<TStringLayout>& made,
                                  const QString& text, const TGPFontFamily& family, int style, double emSize,
                                  const TGPRectF& rect, const TGPStringFormat* format)
{
    // The caller owns Made, so a layout built here lives as long as that variable. The reference
    // returned must not be used once Made is gone.
    if (layouts == nullptr) {
        return made.emplace(Layout(text, family, style, emSize, rect, format));
    }
    // The key is built from the same values that Layout takes, so a text comes out alike with or
    // without a cache.
    return layouts->Get(text, family, style, emSize, rect.ToQRectF(), TStringLayoutFormat::From(format));
}

// A layout at a point is one in a rectangle of zero width and height, so the overloads taking an
// origin share the path of those taking a rectangle.
TGPRectF AtPoint(const TGPPointF& origin)
{
    return TGPRectF{origin.X, origin.Y, 0, 0};
}

}  // namespace

// A font measured in world units needs no conversion. For the others the em goes through inches:
// an em of 0.5 inch on a page of 96 units per inch gives 48. The horizontal resolution serves both
// directions.
double TGPGraphics::WorldEmSize(const TGPFont& font) const
{
    if (font.GetUnit() == UnitWorld)
        return font.GetSize();
    return font.EmInches(GetDpiX()) * PageUnitsPerInch();
}

// A solid brush draws the layout straight onto the painter; any other kind fills the glyph
// outlines. Both ways start from one layout, so the glyph positions do not depend on the brush.
Status TGPGraphics::DrawString(const QString& text, const TGPFont& font, const TGPRectF& layoutRect,
                               const TGPStringFormat* format, const TGPBrush& brush,
                               TStringLayoutCache* layouts)
{
    if (!font.IsAvailable())
        return SetStatus(InvalidParameter);
    // Declared before the reference below, because without a cache this variable holds the layout
    // which that reference names.
    std::optional<TStringLayout> made;
    const TStringLayout& layout = CachedLayout(layouts, made, text, font.Family(), font.GetStyle(),
                                               WorldEmSize(font), layoutRect, format);
    // Draw gets a plain colour, so a hatch or a gradient has to be filled as a path. This test is
    // also what makes the cast to TGPSolidBrush below valid.
    if (brush.GetType() != BrushTypeSolidColor) {
        QPainterPath path;
        layout.AddToPath(path);
        return FillQtPath(brush, path);
    }
    QPainter* painter = BeginPaint();
    // Having no painter counts as nothing to paint, not as a failure, so the caller sees Ok.
    if (painter == nullptr)
        return SetStatus(Ok);
    layout.Draw(*painter, QBrush(QColor::fromRgba(static_cast<const TGPSolidBrush&>(brush).Color())));
    return SetStatus(Ok);
}

Status TGPGraphics::DrawString(const QString& text, const TGPFont& font, const TGPPointF& origin,
                               const TGPStringFormat* format, const TGPBrush& brush)
{
    return DrawString(text, font, AtPoint(origin), format, brush);
}

// Measuring builds its own layout on each call and takes no cache. It uses the same em size and
// format as DrawString, so the box fits what would be drawn.
Status TGPGraphics::MeasureString(const QString& text, const TGPFont& font, const TGPRectF& layoutRect,
                                  const TGPStringFormat* format, TGPRectF* boundingBox, int* codepointsFitted,
                                  int* linesFilled) const
{
    if (!font.IsAvailable() || boundingBox == nullptr)
        return SetStatus(InvalidParameter);
    const TStringLayout layout =
        Layout(text, font.Family(), font.GetStyle(), WorldEmSize(font), layoutRect, format);
    *boundingBox = TGPRectF::FromQRectF(layout.BoundingBox());
    // The two counts are optional: a null pointer skips one, whereas a null bounding box was
    // refused above.
    if (codepointsFitted != nullptr)
        *codepointsFitted = layout.CodepointsFitted();
    if (linesFilled != nullptr)
        *linesFilled = layout.LinesFilled();
    return SetStatus(Ok);
}

Status TGPGraphics::MeasureString(const QString& text, const TGPFont& font, const TGPPointF& origin,
                                  const TGPStringFormat* format, TGPRectF* boundingBox) const
{
    return MeasureString(text, font, AtPoint(origin), format, boundingBox);
}

// Each measurable range of the format gets the region at the same index. Regions past the last
// range keep what they held.
Status TGPGraphics::MeasureCharacterRanges(const QString& text, const TGPFont& font,
                                           const TGPRectF& layoutRect, const TGPStringFormat* format,
                                           std::span<TGPRegion> regions) const
{
    // The null test must come before the count is read from the format. Too few regions are
    // refused before any of them is changed.
    if (!font.IsAvailable() || format == nullptr ||
        regions.size() < static_cast<size_t>(format->GetMeasurableCharacterRangeCount()))
        return SetStatus(InvalidParameter);
    const TStringLayout layout =
        Layout(text, font.Family(), font.GetStyle(), WorldEmSize(font), layoutRect, format);
    const auto& ranges = format->MeasurableCharacterRanges();
    for (size_t i = 0; i < ranges.size(); ++i) {
        // Union only adds, so the region must start empty or its earlier contents would stay in
        // the result.
        regions[i].MakeEmpty();
        for (const QRectF& box : layout.RangeBoxes(ranges[i])) regions[i].Union(TGPRectF::FromQRectF(box));
    }
    return SetStatus(Ok);
}

// The bytes are turned into Unicode first, and the text is then laid out within the rectangle like
// any other, without a cache.
Status TGPGraphics::DrawStringRect(const QByteArray& text, const TGPFont& font, const TGPBrush& brush,
                                   const TGPStringFormat* format, const TRect& r)
{
    return DrawString(AnsiToUnicode(text), font, RectToGPRectF(r), format, brush);
}

// The glyph outlines are gathered in a path of their own and then appended, so the points already
// in this path stay as they are.
Status TGPGraphicsPath::AddString(const QString& text, const TGPFontFamily& family, int style, float emSize,
                                  const TGPRectF& layoutRect, const TGPStringFormat* format,
                                  TStringLayoutCache* layouts)
{
    if (!family.IsAvailable())
        return InvalidParameter;
    QPainterPath glyphs;
    std::optional<TStringLayout> made;
    CachedLayout(layouts, made, text, family, style, emSize, layoutRect, format).AddToPath(glyphs);
    // With false the first glyph starts a figure of its own; true would tie it by a line to a
    // figure left open before.
    return AddQtPath(glyphs, false);
}

Status TGPGraphicsPath::AddString(const QString& text, const TGPFontFamily& family, int style, float emSize,
                                  const TGPPointF& origin, const TGPStringFormat* format)
{
    return AddString(text, family, style, emSize, AtPoint(origin), format);
}
