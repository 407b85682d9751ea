#pragma once

// The in-memory form of a rich text as the RTF reader builds it and the
// rich-text renderer draws it: paragraphs of runs, with a font table and a
// colour table. Lengths are twips (1/1440 inch), sizes points.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

// Style bits of a run.
inline constexpr quint8 rsBold = 0x01;
inline constexpr quint8 rsItalic = 0x02;
inline constexpr quint8 rsUnderline = 0x04;
inline constexpr quint8 rsDottedUnderline = 0x08;
inline constexpr quint8 rsStrikeOut = 0x10;
inline constexpr quint8 rsSuperscript = 0x20;
inline constexpr quint8 rsSubscript = 0x40;

struct TRtfTabStop {
    qint32 Position = 0;  // twips from the left edge of the box
    quint8 Kind = 0;      // 0 left, 1 centred, 2 right, 3 decimal
    quint8 Leader = 0;    // 0 none, 1 dots, 2 hyphens, 3 underline, 4 thick line, 5 equals signs

    friend bool operator==(const TRtfTabStop&, const TRtfTabStop&) = default;
};

struct TRtfRun {
    qint32 FontIndex = 0;
    double Size = 12;  // points
    qint32 ColorIndex = 0;
    qint32 HighlightIndex = 0;  // 0 and below: no highlight
    quint8 Style = 0;
    // 8-bit characters: a word with the space that ends it, a lone space, one
    // tab (9), one line feed (10), or empty.
    QByteArray Text;
};

struct TRtfParagraph {
    quint8 Alignment = 0;  // 0 left, 1 right, 2 centred, 3 justified
    qint32 FirstIndent = 0;
    qint32 LeftIndent = 0;
    qint32 RightIndent = 0;
    double Limit = 0;  // right limit of the lines, set by the renderer
    std::vector<TRtfTabStop> TabStops;
    qint32 BulletFont = 0;
    QByteArray BulletText;
    std::vector<TRtfRun> Runs;  // never empty

    // True when a run holds text or a bullet is set.
    bool HasContent() const;
};

struct TRtfFontEntry {
    QString Name;    // as the table names it
    QString Family;  // the installed family drawn with (Arial when Name is not installed)
};

struct TRtfDocument {
    std::vector<TRtfFontEntry> FontTable;
    std::vector<quint32> ColorTable;        // opaque ARGB values
    std::vector<TRtfParagraph> Paragraphs;  // never empty

    // One paragraph with one run of the default format.
    TRtfDocument();
};
