/*
 * Lays RTF out as lines of formatted pieces and paints them into a turned, vertically placed box.
 * DrawRTF first switches the graphics to twips, because text is measured through the same graphics
 * that draws it, then has ReadRtf build the document and runs the layout over it. The layout
 * collects pieces until a line is full; one step then aligns the line, draws it if asked and
 * clears it for the next. The same code runs with drawing off to find the height that centring and
 * bottom placement need. Position, current line and current font are shared state of the layout
 * object.
 */
#include "lib/gui/RtfRenderer.h"

#include "lib/gui/RtfReader.h"
#include "lib/gui/TextMeasure.h"
#include "platform/gdiplus/GPFont.h"
#include "platform/gdiplus/GPMatrix.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/gdiplus/GPStringFormat.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace {

// Stands for "no limit" when measuring. It lies just under the largest float, so taking a position
// in twips from it still gives a finite number.
constexpr float kHuge = 3.4e38f;
// In twips, so half an inch.
constexpr int kDefaultTabWidth = 720;

// A stretch of one line in a single format. X is in twips from the box's left edge, before the
// line's alignment shift. Text may be empty: a tab without a leader leaves such a piece, and so
// does a word that moves to the next line.
struct TRtfPiece {
    float X = 0;
    qint32 FontIndex = 0;
    double Size = 12;
    qint32 ColorIndex = 0;
    // Only values above 0 are painted.
    qint32 HighlightIndex = 0;
    quint8 Style = 0;
    QString Text;
    float Width = 0;
    // Text is set against the right end of Width instead of starting at X.
    bool FarAligned = false;
    quint8 Underline = 0;  // 0 none, 1 single, 2 dotted
    // Running maximum over the neighbouring underlined pieces so far, so the last piece of an
    // underline carries the greatest thickness.
    float RuleWidth = 0;
    quint8 Position = 0;  // 0 normal, 1 superscript, 2 subscript
};

// The line being collected. Baseline counts from the top of the whole text block, not from the top
// of the line. OutputLine clears the other fields, while HasTab and HasHighlight stay set until
// the paragraph ends.
struct TRtfLine {
    float End = 0;
    float Height = 0;
    float Baseline = 0;
    std::vector<TRtfPiece> Pieces;
    bool HasTab = false;
    bool HasHighlight = false;
};

// The underline bits are not passed on, because DrawUnderline draws the rules itself, with one
// thickness across several fonts.
int GdiPlusStyle(quint8 style)
{
    return ((style & rsBold) ? FontStyleBold : 0) | ((style & rsItalic) ? FontStyleItalic : 0) |
           ((style & rsStrikeOut) ? FontStyleStrikeout : 0);
}

// Where the paragraph's first line starts; the indents may each be as large
// as the file says, so they are added as floats.
float firstLineStart(const TRtfParagraph& paragraph)
{
    return static_cast<float>(paragraph.LeftIndent) + static_cast<float>(paragraph.FirstIndent);
}

// Superscript wins when both bits are set.
quint8 PositionOf(quint8 style)
{
    return (style & rsSuperscript) ? 1 : (style & rsSubscript) ? 2 : 0;
}

// Counts the leading characters that belong to a number's integer part, for tabs that align at the
// decimal separator. Signs and thousands separators count too: with '.' as the thousands separator
// "-1.234,50" gives 6. Text that starts with anything else gives 0.
int IntegerPartLength(const QString& text)
{
    const QChar thousands = FormatSettings().ThousandSeparator;
    qsizetype n = 0;
    while (n < text.size() && (text[n] == u'+' || text[n] == u'-' || text[n] == thousands)) ++n;
    while (n < text.size() && (text[n].isDigit() || text[n] == thousands)) ++n;
    return static_cast<int>(n);
}

// The renderer's current font with the metrics the layout needs, in twips.
// Every selection made during one drawing is kept, so that switching back
// and forth between fonts (a bold word in a line) makes no font anew.
class TRtfFont {
public:
    TRtfFont(const TGPGraphics& graphics, const std::vector<TGPFontFamily>& families, float fontScale)
        : FGraphics(graphics), FFamilies(families), FFontScale(fontScale)
    {
    }

    // Makes a font current and copies its metrics into the public fields. Size is the requested
    // size in points, before any reduction for a raised or lowered position.
    void SetFont(qint32 index, int style, double size, quint8 position)
    {
        if (FFace != nullptr && index == FontIndex && style == Style && position == Position &&
            size == FRequested)
            return;
        // MakeFace reads these fields instead of taking arguments, so they must be set before a
        // new face is made.
        FontIndex = index;
        Style = style;
        Position = position;
        FRequested = size;
        // Elements of a std::map stay where they are when others are added, so FFace remains valid
        // while the cache grows.
        auto [face, made] = FFaces.try_emplace(std::tuple(index, style, size, position));
        if (made)
            MakeFace(face->second);
        FFace = &face->second;
        Size = FFace->Size;
        LineHeight = FFace->LineHeight;
        Ascent = FFace->Ascent;
        Descent = FFace->Descent;
        RuleWidth = FFace->RuleWidth;
        SpaceWidth = FFace->SpaceWidth;
    }

    // False until the first SetFont. Font() must not be called before that, as FFace is still
    // null.
    bool Selected() const { return FFace != nullptr; }
    const TGPFont& Font() const { return *FFace->Font; }

    qint32 FontIndex = -1;
    // The size really drawn, which is smaller than the requested one for superscript and
    // subscript.
    double Size = 0;
    int Style = 0;
    quint8 Position = 0;
    float LineHeight = 0;
    float Ascent = 0;
    float Descent = 0;
    float RuleWidth = 0;
    float SpaceWidth = 0;

private:
    struct TFace {
        std::unique_ptr<TGPFont> Font;
        double Size = 0;
        float LineHeight = 0;
        float Ascent = 0;
        float Descent = 0;
        float RuleWidth = 0;
        float SpaceWidth = 0;
    };

    // Needs the page unit and scale that DrawRTF sets, because the height and the space width come
    // back in the units of the graphics.
    void MakeFace(TFace& face) const
    {
        // An index outside the table falls back to the first family, which exists because Families
        // returns at least one.
        const TGPFontFamily& family = FontIndex >= 0 && FontIndex < static_cast<qint32>(FFamilies.size())
                                          ? FFamilies[FontIndex]
                                          : FFamilies.front();
        // Raised and lowered text is drawn at 0.6 of its size: 12 points become 7.2.
        face.Size = Position != 0 ? FRequested * 0.6 : FRequested;
        // A font size in points does not follow the page scale, so the scale is multiplied in
        // here.
        face.Font =
            std::make_unique<TGPFont>(family, static_cast<float>(face.Size * FFontScale), Style, UnitPoint);
        const float spacing = face.Font->GetHeight(FGraphics);
        // Dividing by 0.6 gives back the spacing of the full-size font, so a line of raised text
        // is as high as a normal one.
        face.LineHeight = Position != 0 ? spacing / 0.6f : spacing;
        face.RuleWidth = spacing / 14;
        // Keeps the divisions below from dividing by zero.
        const int em = std::max<int>(family.GetEmHeight(Style), 1);
        // Design units become points by size / em, and twips by 20. With an em of 2048, a cell
        // ascent of 1854 and size 10 the ascent is about 181.
        face.Ascent = static_cast<float>(family.GetCellAscent(Style) * face.Size / em * 20);
        face.Descent = static_cast<float>(family.GetCellDescent(Style) * face.Size / em * 20);
        TGPRectF bounds;
        // Plain string measuring leaves out blanks at the end, which is all a lone space consists
        // of, so its character bounds are taken instead.
        MeasureCharacterBounds(FGraphics, QStringLiteral(" "), *face.Font, TGPRectF{0, 0, 1440, 1440},
                               bounds);
        face.SpaceWidth = bounds.Width;
    }

    const TGPGraphics& FGraphics;
    const std::vector<TGPFontFamily>& FFamilies;
    float FFontScale;
    double FRequested = 0;
    std::map<std::tuple<qint32, int, double, quint8>, TFace> FFaces;
    const TFace* FFace = nullptr;
};

// Breaks one document into lines within a fixed width, with the block's top left corner at 0, 0.
// LayoutParagraph fills FLine and OutputLine finishes it. Graphics and document are held by
// reference and must outlive the object.
class TRtfLayout {
public:
    TRtfLayout(TGPGraphics& graphics, const TRtfDocument& doc, float boxWidth, float fontScale)
        : FGraphics(graphics),
          FDoc(doc),
          FBoxWidth(boxWidth),
          FFamilies(Families(doc)),
          FFont(graphics, FFamilies, fontScale)
    {
    }

    // Lays out (and draws) every paragraph; returns the total height.
    float LayoutDocument(bool draw);

private:
    static std::vector<TGPFontFamily> Families(const TRtfDocument& doc);
    void LayoutParagraph(const TRtfParagraph& paragraph);
    float Measure(const QString& text, float from, float to, int* fitted = nullptr) const;
    float NextTabStop(const TRtfParagraph& paragraph, bool firstLine);
    void PlaceTab(const TRtfParagraph& paragraph, TRtfPiece& piece, const QString& next, bool firstLine);
    void OutputLine(const TRtfParagraph& paragraph, bool firstLine, bool last);
    void DrawLineText(const TRtfParagraph& paragraph, float shift);
    void DrawUnderline(const TRtfPiece& first, const TRtfPiece& last, float shift);
    void SelectPieceFont(const TRtfPiece& piece)
    {
        FFont.SetFont(piece.FontIndex, GdiPlusStyle(piece.Style), piece.Size, piece.Position);
    }
    ARGB TextColor(qint32 index) const;
    ARGB HighlightColor(qint32 index) const;

    TGPGraphics& FGraphics;
    const TRtfDocument& FDoc;
    float FBoxWidth;
    // FFont keeps a reference to this list, so the list is declared first and destroyed last.
    std::vector<TGPFontFamily> FFamilies;
    TRtfFont FFont;
    const TGPStringFormat& FFormat = TGPStringFormat::GenericTypographic();
    bool FDraw = false;
    float FX = 0;
    float FY = 0;
    float FLimit = 0;
    // Kind and leader of the stop NextTabStop found last; both are 0 when it is not one from the
    // paragraph's list.
    quint8 FTabKind = 0;
    quint8 FTabLeader = 0;
    TRtfLine FLine;
};

// One family for each font table entry, in the same order, so that a run's FontIndex can index the
// result.
std::vector<TGPFontFamily> TRtfLayout::Families(const TRtfDocument& doc)
{
    std::vector<TGPFontFamily> families;
    for (const TRtfFontEntry& entry : doc.FontTable) families.emplace_back(entry.Family);
    // Without a font table the default font applies.
    if (families.empty())
        families.emplace_back(RtfFontFamily(QString()));
    return families;
}

// An index outside the table gives opaque black.
ARGB TRtfLayout::TextColor(qint32 index) const
{
    return index >= 0 && index < static_cast<qint32>(FDoc.ColorTable.size()) ? FDoc.ColorTable[index]
                                                                             : 0xFF000000;
}

// An index outside the table gives opaque white.
ARGB TRtfLayout::HighlightColor(qint32 index) const
{
    return index >= 0 && index < static_cast<qint32>(FDoc.ColorTable.size()) ? FDoc.ColorTable[index]
                                                                             : 0xFFFFFFFF;
}

// Width of the text on a single line between two positions, in the font selected last, so the font
// must be set first. Fitted receives the number of characters that go into that space. Blanks at
// the end add nothing to the width.
float TRtfLayout::Measure(const QString& text, float from, float to, int* fitted) const
{
    if (to - from <= 0) {
        // No room at all: nothing fits (an empty width would be no limit).
        if (fitted != nullptr)
            *fitted = 0;
        return 0;
    }
    TGPRectF box;
    FGraphics.MeasureString(text, FFont.Font(), TGPRectF{from, 0, to - from, kHuge}, &FFormat, &box, fitted);
    return box.Width;
}

// Resets the position first, so the same object can run once for the height and again to draw.
float TRtfLayout::LayoutDocument(bool draw)
{
    FDraw = draw;
    FX = 0;
    FY = 0;
    FTabKind = 0;
    FTabLeader = 0;
    // The last paragraph is the one the final paragraph mark opened; text
    // in it that no mark ends is drawn all the same.
    const size_t count = FDoc.Paragraphs.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 1 < count || FDoc.Paragraphs[i].HasContent())
            LayoutParagraph(FDoc.Paragraphs[i]);
    }
    return FY;
}

// Tabs and line breaks stand in runs of their own and leave the inner loop after one round. For a
// text run the loop goes round once for each line the run spreads over. What is left in FLine
// after the last run goes out as the paragraph's last line.
void TRtfLayout::LayoutParagraph(const TRtfParagraph& paragraph)
{
    FLimit = FBoxWidth - paragraph.RightIndent;
    FX = firstLineStart(paragraph);
    FLine = TRtfLine{};
    if (!paragraph.BulletText.isEmpty()) {
        FFont.SetFont(paragraph.BulletFont, FontStyleRegular, 8, 0);
        const float w = Measure(AnsiToUnicode(paragraph.BulletText), 0, 1440);
        // Text starts at the left indent if the bullet ends before it, else one space after the
        // bullet. With a left indent of 360, a first indent of -360 and a bullet 100 wide it
        // starts at 360; with both indents 0 and a space of 45 it starts at 145.
        FX = paragraph.LeftIndent >= FX + w ? paragraph.LeftIndent : FX + w + FFont.SpaceWidth;
    }
    bool firstLine = true;
    float rule = 0;
    for (size_t r = 0; r < paragraph.Runs.size(); ++r) {
        const TRtfRun& run = paragraph.Runs[r];
        if (run.HighlightIndex > 0)
            FLine.HasHighlight = true;
        QString rest = AnsiToUnicode(run.Text);
        while (!rest.isEmpty()) {
            TRtfPiece piece;
            piece.X = FX;
            piece.FontIndex = run.FontIndex;
            piece.Size = run.Size;
            piece.ColorIndex = run.ColorIndex;
            piece.HighlightIndex = run.HighlightIndex;
            piece.Style = run.Style;
            piece.Underline = (run.Style & rsUnderline) ? 1 : (run.Style & rsDottedUnderline) ? 2 : 0;
            piece.Position = PositionOf(run.Style);
            SelectPieceFont(piece);
            // Grows over neighbouring underlined pieces and drops to 0 at the first piece without
            // an underline.
            rule = piece.Underline == 0 ? 0 : std::max(rule, FFont.RuleWidth);
            piece.RuleWidth = rule;

            if (rest == u"\t") {
                // Only the run right after the tab is considered for alignment at the stop;
                // another tab or a line break leaves nothing to align.
                QString next;
                if (r + 1 < paragraph.Runs.size() && paragraph.Runs[r + 1].Text != "\t" &&
                    paragraph.Runs[r + 1].Text != "\n")
                    next = AnsiToUnicode(paragraph.Runs[r + 1].Text);
                PlaceTab(paragraph, piece, next, firstLine);
                FLine.Height = std::max(FLine.Height, FFont.LineHeight);
                FLine.Baseline = std::max(FLine.Baseline, FY + FFont.Ascent);
                FLine.Pieces.push_back(piece);
                FLine.End += piece.Width;
                FLine.HasTab = true;
                break;
            }
            if (rest == u"\n") {
                // A line holding nothing but the break still takes the height of the break's font.
                if (FLine.Height == 0)
                    FLine.Height = FFont.LineHeight;
                OutputLine(paragraph, firstLine, false);
                firstLine = false;
                break;
            }
            FLine.Height = std::max(FLine.Height, FFont.LineHeight);
            FLine.Baseline = std::max(FLine.Baseline, FY + FFont.Ascent);
            int fitted = 0;
            const float w = Measure(rest, FX, FLimit, &fitted);
            if (fitted >= rest.size()) {
                piece.Text = rest;
                piece.Width = w;
                FLine.Pieces.push_back(piece);
                FLine.End = FX + w;
                // The measured width omits trailing spaces. They must move FX, or the next run
                // would stick to this one, but they stay out of End, which alignment uses.
                qsizetype trailing = 0;
                while (trailing < rest.size() && rest[rest.size() - 1 - trailing] == u' ') ++trailing;
                FX += w + trailing * FFont.SpaceWidth;
                // The trailing spaces alone can carry the position past the limit, which ends the
                // line here.
                if (FX >= FLimit) {
                    OutputLine(paragraph, firstLine, false);
                    firstLine = false;
                }
                break;
            }
            // Only the part that fits is searched for a break, without the spaces at its end.
            QString head = rest.left(fitted);
            while (!head.isEmpty() && head.back() == u' ') head.chop(1);
            const int p = FindLineBreak(head);
            if (p > 0) {
                piece.Text = rest.left(p);
                rest = rest.mid(p);
            } else {
                // There is no break in the part that fits. If the whole rest fits on a fresh line,
                // nothing is placed here and it moves down; otherwise it is cut after the last
                // fitting character. When nothing fits beside earlier text, an empty piece ends
                // the line and the next round tries again on a new one.
                int whole = 0;
                Measure(rest, paragraph.LeftIndent, FLimit, &whole);
                if (whole >= rest.size()) {
                    piece.Text.clear();
                } else if (fitted == 0 &&
                           std::none_of(FLine.Pieces.begin(), FLine.Pieces.end(),
                                        [](const TRtfPiece& q) { return !q.Text.isEmpty(); })) {
                    // Not one character fits even on an empty line: what is
                    // left of the run cannot be drawn in this box.
                    break;
                } else {
                    piece.Text = head;
                    rest = rest.mid(fitted);
                }
            }
            // Spaces at the break are swallowed, so that the next line does not begin with them.
            if (!piece.Text.isEmpty() || p > 0)
                while (!rest.isEmpty() && rest.front() == u' ') rest.remove(0, 1);
            // Measured anew, since w belongs to everything that fitted and the piece may be
            // shorter.
            piece.Width = piece.Text.isEmpty() ? 0 : Measure(piece.Text, FX, kHuge);
            FLine.Pieces.push_back(piece);
            FLine.End += piece.Width;
            OutputLine(paragraph, firstLine, false);
            firstLine = false;
        }
    }
    // A line with nothing on it takes the height of the font selected last, or none if no font was
    // selected yet.
    if (FLine.Height == 0)
        FLine.Height = FFont.Selected() ? FFont.LineHeight : 0;
    OutputLine(paragraph, firstLine, true);
}

// Finds the stop for a tab at FX and leaves its kind and leader in the fields. In the first line
// of a hanging paragraph the left indent acts as a stop too: at FX 0 with a left indent of 720, a
// first stop at 360 gives 360, but a first stop at 1440 gives 720.
float TRtfLayout::NextTabStop(const TRtfParagraph& paragraph, bool firstLine)
{
    FTabKind = 0;
    FTabLeader = 0;
    const auto take = [this](const TRtfTabStop& stop) {
        FTabKind = stop.Kind;
        FTabLeader = stop.Leader;
        return static_cast<float>(stop.Position);
    };
    if (firstLine && paragraph.FirstIndent < 0) {
        if (paragraph.TabStops.empty() && paragraph.LeftIndent > FX)
            return paragraph.LeftIndent;
        for (const TRtfTabStop& stop : paragraph.TabStops) {
            if (stop.Position > FX && (paragraph.LeftIndent <= FX || stop.Position < paragraph.LeftIndent))
                return take(stop);
            if (paragraph.LeftIndent > FX)
                return paragraph.LeftIndent;
        }
    } else {
        for (const TRtfTabStop& stop : paragraph.TabStops)
            if (stop.Position > FX)
                return take(stop);
    }
    // The default stop lies past the current position even when that is on the grid: at 720 the
    // result is 1440.
    return static_cast<float>((Round(FX) / kDefaultTabWidth + 1) * kDefaultTabWidth);
}

// Gives the tab its width and moves FX behind it. For centre and right stops the tab ends early to
// make room for the next run, measured in the tab's own font: before text 600 wide, a right stop
// at 2000 leaves FX at 1400 and a centre stop at 1700.
void TRtfLayout::PlaceTab(const TRtfParagraph& paragraph, TRtfPiece& piece, const QString& next,
                          bool firstLine)
{
    float stop = NextTabStop(paragraph, firstLine);
    if (!next.isEmpty() && FTabKind != 0) {
        const int w = static_cast<int>(Round(Measure(next, FX, FLimit)));
        if (FTabKind == 1) {
            stop -= w / 2;
        } else if (FTabKind == 2) {
            stop -= w;
            piece.FarAligned = true;
        } else {
            // A number meets the stop with the end of its integer part. Text without one ends at
            // the stop, as with a right tab.
            const int n = IntegerPartLength(next);
            stop -= n > 0 ? static_cast<float>(Round(Measure(next.left(n), 0, 14400))) : w;
        }
    }
    piece.Width = std::max(stop - piece.X, 0.0f);
    // When the text is too wide for the stop, the tab has no width and FX stays, so the text
    // follows directly.
    if (stop > FX && piece.Width > 0) {
        static const QString leaders = QStringLiteral(".-_~=");
        if (FTabLeader >= 1 && FTabLeader <= 5)
            piece.Text = QString(255, leaders[FTabLeader - 1]);
        piece.FarAligned = FTabLeader != 0;
        FX = stop;
    }
}

// Finishes the current line and steps down to the next. The bullet belongs to the first line only,
// and the last line of a justified paragraph is not stretched. A line without pieces just takes up
// its height.
void TRtfLayout::OutputLine(const TRtfParagraph& paragraph, bool firstLine, bool last)
{
    if (!FLine.Pieces.empty()) {
        if (firstLine && FDraw && !paragraph.BulletText.isEmpty()) {
            FFont.SetFont(paragraph.BulletFont, FontStyleRegular, 8, 0);
            const TGPSolidBrush black(0xFF000000);
            FGraphics.DrawString(AnsiToUnicode(paragraph.BulletText), FFont.Font(),
                                 TGPPointF{firstLineStart(paragraph), FLine.Baseline - FFont.Ascent},
                                 &FFormat, black);
        }
        const auto withText = std::count_if(FLine.Pieces.begin(), FLine.Pieces.end(),
                                            [](const TRtfPiece& q) { return !q.Text.isEmpty(); });
        if (!last && paragraph.Alignment == 3 && !FLine.HasTab) {
            const float free = FLimit - FLine.End;
            if (free > 0 && withText >= 2) {
                // Justifying widens the gaps between pieces, not between words. With 300 twips
                // free and three pieces of text the gap is 150, and the pieces move by 0, 150 and
                // 300.
                const float gap = free / static_cast<float>(withText - 1);
                float offset = 0;
                for (TRtfPiece& piece : FLine.Pieces) {
                    piece.X += offset;
                    if (!piece.Text.isEmpty())
                        offset += gap;
                }
            }
        }
        // Alignment 1 is right and 2 is centred; left and justified lines are not shifted.
        const float shift = paragraph.Alignment == 1   ? FLimit - FLine.End
                            : paragraph.Alignment == 2 ? (FLimit - FLine.End) / 2
                                                       : 0;
        if (FDraw)
            DrawLineText(paragraph, shift);
    }
    FY += static_cast<float>(Round(FLine.Height));
    // The first-line indent applies once; later lines start at the left indent.
    FX = paragraph.LeftIndent;
    FLine.Pieces.clear();
    FLine.End = 0;
    FLine.Height = 0;
    FLine.Baseline = 0;
}

// Paints the highlight before the text, so that no band covers letters. Each piece selects its
// font again, because the font left over from layout is that of the last piece measured.
void TRtfLayout::DrawLineText(const TRtfParagraph& paragraph, float shift)
{
    (void)paragraph;
    const std::vector<TRtfPiece>& pieces = FLine.Pieces;
    if (FLine.HasHighlight) {
        for (size_t i = 0; i < pieces.size();) {
            size_t j = i + 1;
            while (j < pieces.size() && pieces[j].HighlightIndex == pieces[i].HighlightIndex) ++j;
            if (pieces[i].HighlightIndex > 0) {
                // The band reaches to the start of the next piece and so covers trailing spaces,
                // which Width leaves out.
                const float right = j < pieces.size() ? pieces[j].X : pieces.back().X + pieces.back().Width;
                const TGPSolidBrush brush(HighlightColor(pieces[i].HighlightIndex));
                FGraphics.FillRectangle(brush,
                                        TGPRectF{pieces[i].X + shift, FY, right - pieces[i].X, FLine.Height});
            }
            i = j;
        }
    }
    // A copy is needed because FFormat is the process-wide format, whose alignment must not
    // change.
    std::unique_ptr<TGPStringFormat> far = FFormat.Clone();
    far->SetAlignment(StringAlignmentFar);
    // Pieces share one rule while its kind and colour match. A subscript has its rule lower down,
    // so it starts a stretch of its own.
    const auto sameUnderline = [this](const TRtfPiece& a, const TRtfPiece& b) {
        return a.Underline == b.Underline && TextColor(a.ColorIndex) == TextColor(b.ColorIndex) &&
               (a.Position == 2) == (b.Position == 2);
    };
    size_t segment = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const TRtfPiece& piece = pieces[i];
        SelectPieceFont(piece);
        const TGPSolidBrush brush(TextColor(piece.ColorIndex));
        // Superscript hangs from the top of the line. Other text stands on the common baseline,
        // with subscripts lowered by their font's descent.
        const float y = piece.Position == 1   ? FY
                        : piece.Position == 2 ? FLine.Baseline - FFont.Ascent + FFont.Descent
                                              : FLine.Baseline - FFont.Ascent;
        if (!piece.Text.isEmpty()) {
            if (piece.FarAligned)
                FGraphics.DrawString(piece.Text, FFont.Font(),
                                     TGPRectF{piece.X + shift, y, piece.Width, 1440}, far.get(), brush);
            else
                FGraphics.DrawString(piece.Text, FFont.Font(), TGPPointF{piece.X + shift, y}, &FFormat,
                                     brush);
        }
        if (i > 0 && !sameUnderline(pieces[i - 1], piece)) {
            DrawUnderline(pieces[segment], pieces[i - 1], shift);
            segment = i;
        }
    }
    if (!pieces.empty())
        DrawUnderline(pieces[segment], pieces.back(), shift);
}

// Draws one rule under a whole stretch, with the format of its last piece. At a RuleWidth of 20
// the line's centre lies 30 twips below the baseline, so the rule covers 20 to 40.
void TRtfLayout::DrawUnderline(const TRtfPiece& first, const TRtfPiece& last, float shift)
{
    if (last.Underline == 0)
        return;
    float y = FLine.Baseline + 1.5f * last.RuleWidth;
    float thickness = last.RuleWidth;
    if (last.Position == 2) {
        y = FLine.Baseline + FFont.Descent + 1.5f * FFont.RuleWidth;
        thickness = FFont.RuleWidth;
    }
    TGPPen pen(TextColor(last.ColorIndex), thickness);
    if (last.Underline == 2)
        pen.SetDashStyle(DashStyleDot);
    FGraphics.DrawLine(pen, first.X + shift, y, last.X + last.Width + shift, y);
}

// Converts a length to twips, 1440 to the inch, by the current page unit. Under UnitMillimeter
// values count as tenths of a millimetre, hence 254 and not 25.4.
float ToTwips(const TGPGraphics& graphics, float value)
{
    switch (graphics.GetPageUnit()) {
        case UnitInch:
            return value * 1440;
        case UnitDocument:
            return value * 1440 / 300;
        case UnitMillimeter:
            return value * 1440 / 254;
        case UnitPoint:
            return value * 20;
        default:
            return value * 1440 / graphics.GetDpiX();
    }
}

}  // namespace

void InitRtfStuff()
{
    static const bool done = [] {
        TGPStringFormat& format = TGPStringFormat::GenericTypographic();
        // Without this flag text would wrap inside the almost endless height Measure allows, and
        // everything would be reported as fitting.
        format.SetFormatFlags(StringFormatFlagsNoWrap);
        format.SetTrimming(StringTrimmingCharacter);
        return true;
    }();
    (void)done;
}

void DrawRTF(TGPGraphics& graphics, const QByteArray& rtf, const TGPRectF& rect, float angle, quint8 vAlign)
{
    InitRtfStuff();
    const GraphicsState state = graphics.Save();
    if (graphics.GetPageUnit() == UnitPixel) {
        // A pixel is a logical unit of the canvas, a tenth of a millimetre on
        // the page view: the same world unit as millimetres at a pixel's size.
        graphics.SetPageUnit(UnitMillimeter);
        graphics.SetPageScale(25.4f / graphics.GetDpiX());
    }
    // At a page scale of 0.1 this is 1, and the page unit set below is then a twentieth of a
    // point, exactly one twip.
    const float fontScale = graphics.GetPageScale() * 10;
    TGPMatrix world;
    graphics.GetTransform(&world);
    float m[6];
    world.GetElements(m);
    // Converted before the page unit changes, since ToTwips goes by the current one. The old
    // transform's offset is added here because ResetTransform drops it.
    const float boxX = ToTwips(graphics, m[4] + rect.X);
    const float boxY = ToTwips(graphics, m[5] + rect.Y);
    const float boxWidth = ToTwips(graphics, rect.Width);
    const float boxHeight = ToTwips(graphics, rect.Height);

    graphics.ResetTransform();
    graphics.SetPageUnit(UnitPoint);
    graphics.SetPageScale(fontScale * 0.05f);
    graphics.TranslateTransform(boxX, boxY);
    // Of the old transform's rotation only an exact half turn is carried over.
    if (m[0] == -1 && m[3] == -1)
        angle += 180;
    if (angle != 0) {
        // The call made last acts on a point first: the box's centre moves to the origin, the turn
        // is made, and the centre moves back.
        graphics.TranslateTransform(boxWidth / 2, boxHeight / 2);
        graphics.RotateTransform(angle);
        graphics.TranslateTransform(-boxWidth / 2, -boxHeight / 2);
    }
    if (const std::unique_ptr<TRtfDocument> doc = ReadRtf(rtf)) {
        TRtfLayout layout(graphics, *doc, boxWidth, fontScale);
        if (vAlign != 0) {
            // A pass without drawing gives the height. In a box 1440 high, text of 1000 moves down
            // by 220 when centred and by 440 at the bottom; text higher than the box starts at its
            // top.
            const float total = layout.LayoutDocument(false);
            if (total < boxHeight)
                graphics.TranslateTransform(0, vAlign == 1 ? (boxHeight - total) / 2 : boxHeight - total);
        }
        layout.LayoutDocument(true);
    }
    graphics.Restore(state);
}
