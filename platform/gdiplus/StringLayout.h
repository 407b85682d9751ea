#pragma once

// The line layout of GDI+ strings, on QTextLayout: what DrawString,
// MeasureString and MeasureCharacterRanges of the graphics object lay out.
//
// The rules are those of GDI+: the default format keeps a padding of 1/6 em
// at both ends of every line (the typographic one none); lines wrap at word
// boundaries, a word longer than a line at a character; trailing spaces are
// not measured unless asked; without wrapping, and on the last line that
// fits the height, the trimming cuts the text at a character or a word,
// with or without an ellipsis; with the line limit only whole lines are
// shown; an empty width or height is no limit, and the layout rectangle's
// corner is then the anchor that the alignments refer to.
//
// Glyphs are laid out at one large em size and scaled, so that widths are
// proportional to the em size, whatever the world unit. Kerning is off:
// a text measures the sum of its parts.

#include "platform/gdiplus/GPStringFormat.h"
#include "platform/gdiplus/GdiPlusTypes.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QBrush;
class QPainter;

// What the layout takes of a string format.
struct TStringLayoutFormat {
    int Flags = 0;
    StringAlignment Alignment = StringAlignmentNear;
    StringAlignment LineAlignment = StringAlignmentNear;
    StringTrimming Trimming = StringTrimmingCharacter;
    // The generic typographic format and its copies: no padding.
    bool Typographic = false;

    friend bool operator==(const TStringLayoutFormat&, const TStringLayoutFormat&) = default;
    // Nullptr: the default format.
    static TStringLayoutFormat From(const TGPStringFormat* format);
};

// One laid-out line, in world units.
struct TStringLayoutLine {
    int Start = 0;   // first character of the text on the line
    int Length = 0;  // characters of the text shown, the ellipsis not counted
    QString Shown;   // the characters drawn, ellipsis included
    QPointF Origin;  // left end of the base line
    qreal Top = 0;
    qreal Width = 0;  // advance of what is shown (trailing spaces only when measured)
};

class TStringLayout {
public:
    // Font gives family and style; its size is not used: EmSize is the em
    // size in world units. Layout is the layout rectangle in world units.
    TStringLayout(const QString& text, const QFont& font, qreal emSize, const QRectF& layout,
                  const TStringLayoutFormat& format);

    const std::vector<TStringLayoutLine>& Lines() const { return FLines; }
    qreal LineSpacing() const { return FLineSpacing; }
    // What MeasureString reports: the box of the lines shown (with the
    // padding), the characters shown and the number of lines.
    QRectF BoundingBox() const;
    int CodepointsFitted() const { return FFitted; }
    int LinesFilled() const { return static_cast<int>(FLines.size()); }
    // The boxes that a character range takes, one per line it is shown on.
    std::vector<QRectF> RangeBoxes(const TGPCharacterRange& range) const;

    // Fills the glyphs with Brush, clipped to the layout rectangle unless
    // the format says NoClip or the rectangle is unbounded.
    void Draw(QPainter& painter, const QBrush& brush) const;
    // Adds the glyph outlines (made once, when first asked for).
    void AddToPath(QPainterPath& path) const;

private:
    struct TLayoutFont;
    static std::shared_ptr<const TLayoutFont> LayoutFontOf(const QFont& font);
    struct TTrimmed;
    void LayoutParagraph(int start, int length, std::vector<TStringLayoutLine>& lines) const;
    TTrimmed Trim(int start, int length, bool withEllipsis) const;
    qreal Advance(const QString& text) const;
    void Place(int visible);
    bool Bounded(qreal extent) const;

    QString FText;
    std::shared_ptr<const TLayoutFont> FFont;
    qreal FScale;  // world units per reference unit
    QRectF FWorldLayout;
    QRectF FLayout;  // in reference units
    TStringLayoutFormat FFormat;
    qreal FPadding = 0;
    qreal FLineSpacing = 0;                 // world units
    std::vector<TStringLayoutLine> FLines;  // reference units until placed
    int FFitted = 0;
    mutable std::optional<QPainterPath> FOutline;  // world units
};
