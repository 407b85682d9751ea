#pragma once

// One line of text laid out without wrapping: the x of each cursor position
// and the glyphs to draw. Both text layouts of the platform (DrawText and
// the GDI+ string layout) measure words and lines again and again; a run is
// shaped once per font, tab distance and text and kept in a process-wide
// cache, so that a repeated measurement costs a look-up. Like all drawing,
// the cache serves the GUI thread only.
//
// Fonts are told apart by their request (family, size, style, hinting,
// kerning ...): fonts made for a paint device of another resolution must
// carry a pixel size.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

// Length of the line break at I: CR LF, LF CR, LF or CR; 0 for none.
int LineBreakLength(QStringView text, qsizetype i);

// A paragraph of a text: the characters between two line breaks.
struct TTextSpan {
    qsizetype Start = 0;
    qsizetype Length = 0;
};
// The paragraphs of Text, split at every line break; an empty text and a
// text ending in a break end with an empty paragraph.
std::vector<TTextSpan> SplitAtLineBreaks(QStringView text);

// Where [From, To) of Text ends without the characters of Blanks at its end.
qsizetype InkEnd(QStringView text, qsizetype from, qsizetype to, QStringView blanks);

class TTextRun {
public:
    // TabDistance 0 keeps the default tab stops.
    TTextRun(const QString& text, const QFont& font, qreal tabDistance);
    TTextRun(const TTextRun&) = delete;
    TTextRun& operator=(const TTextRun&) = delete;

    const QString& Text() const { return FText; }
    // The x of cursor position Pos from the start of the line.
    qreal X(qsizetype pos) const;
    bool IsCursorPosition(qsizetype pos) const;
    // The x of Pos with the characters of Blanks before it not counted.
    qreal InkX(qsizetype pos, QStringView blanks) const;
    // False when a line separator in the text starts a second line.
    bool IsSingleLine() const { return FSingleLine; }

    // The glyphs with the left end of their base line at Origin, in the
    // painter's pen colour.
    void Draw(QPainter& painter, const QPointF& origin) const;

private:
    QString FText;
    QTextLayout FLayout;
    QTextLine FLine;
    bool FSingleLine = true;
    // Filled as asked: the x of each cursor position, NaN until known.
    mutable std::vector<qreal> FX;
    mutable std::optional<QList<QGlyphRun>> FGlyphs;
};

// The runs shaped in one font with one tab distance. Whoever holds a run
// or a font's runs keeps them when the cache starts afresh.
class TFontRuns {
public:
    // The process-wide runs of Font; TabDistance 0 keeps the default tab stops.
    static std::shared_ptr<TFontRuns> Of(const QFont& font, qreal tabDistance = 0);

    TFontRuns(const QFont& font, qreal tabDistance);
    const QFont& Font() const { return FFont; }
    std::shared_ptr<const TTextRun> Get(const QString& text);

private:
    QFont FFont;
    qreal FTabDistance;
    QHash<QString, std::shared_ptr<const TTextRun>> FRuns;
};
