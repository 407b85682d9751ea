#pragma once

// The platform's formatted text output into a rectangle (DrawText with its
// DT_ flags), laid out in device pixels. TCanvas::DrawText draws with it.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class TFontRuns;

inline constexpr unsigned DT_TOP = 0x00000000;
inline constexpr unsigned DT_LEFT = 0x00000000;
inline constexpr unsigned DT_CENTER = 0x00000001;
inline constexpr unsigned DT_RIGHT = 0x00000002;
inline constexpr unsigned DT_VCENTER = 0x00000004;
inline constexpr unsigned DT_BOTTOM = 0x00000008;
inline constexpr unsigned DT_WORDBREAK = 0x00000010;
inline constexpr unsigned DT_SINGLELINE = 0x00000020;
inline constexpr unsigned DT_EXPANDTABS = 0x00000040;
inline constexpr unsigned DT_TABSTOP = 0x00000080;
inline constexpr unsigned DT_NOCLIP = 0x00000100;
inline constexpr unsigned DT_EXTERNALLEADING = 0x00000200;
inline constexpr unsigned DT_CALCRECT = 0x00000400;
inline constexpr unsigned DT_NOPREFIX = 0x00000800;
inline constexpr unsigned DT_EDITCONTROL = 0x00002000;
inline constexpr unsigned DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr unsigned DT_END_ELLIPSIS = 0x00008000;
inline constexpr unsigned DT_WORD_ELLIPSIS = 0x00040000;
inline constexpr unsigned DT_HIDEPREFIX = 0x00100000;

// The layout of one DrawText call. Lines break at CR, LF and their pairs
// (not with DT_SINGLELINE) and, with DT_WORDBREAK, between words, a word
// wider than the rectangle at a character. "&" marks the next character as
// underlined ("&&" is one "&") unless DT_NOPREFIX. Tabs expand to every
// eighth average character width (DT_TABSTOP: the count in bits 8 to 15)
// with DT_EXPANDTABS and are dropped otherwise. The ellipsis flags end a
// line that is too wide with "..." (the path one keeps the last part of a
// path); with DT_WORDBREAK the last line that fits the height also gets it
// when text follows. DT_EDITCONTROL drops a partly visible last line.
class TDrawTextLayout {
public:
    TDrawTextLayout(const QString& text, const QFont& font, const QRect& rect, unsigned format);

    struct TLine {
        QString Text;
        int X = 0;  // left edge
        int Y = 0;  // top of the cell
        int Width = 0;
        std::vector<int> Underlined;  // positions in Text
    };

    const std::vector<TLine>& Lines() const { return FLines; }
    int LineHeight() const { return FLineHeight; }
    // What DrawText returns, in device pixels: the height of the text, or
    // with DT_VCENTER or DT_BOTTOM the offset of its bottom from the top.
    int Result() const;
    // The rectangle DT_CALCRECT gives: the widest line and all lines.
    QRect Bounds() const;

    // Text in Color, on Background's cells when given, clipped to the
    // rectangle unless DT_NOCLIP.
    void Draw(QPainter& painter, const QColor& color, const std::optional<QColor>& background) const;

private:
    struct TProcessed;
    TProcessed StripPrefixes(const QString& paragraph) const;
    void BreakParagraph(const TProcessed& paragraph, bool lastParagraph);
    TLine Ellipsized(const TLine& line, bool force) const;
    void Place();

    QFont FFont;
    QRect FRect;
    unsigned FFormat;
    qreal FTabWidth = 0;
    std::shared_ptr<TFontRuns> FRuns;  // the font's runs with the tab width
    int FLineHeight = 0;
    bool FTruncated = false;
    std::vector<TLine> FLines;
};
