/*
 * Writes a text document as RTF in one pass over its blocks, and converts between pixels and
 * twips. A block gives its paragraph settings, an optional list marker and its text fragments; the
 * words for a run's format are written only where it differs from what the reader already holds.
 * That comparison rests on a copy of the reader's state, which must follow each word that changes
 * the real one. Fonts and colours get their table numbers on first use, so the body is built
 * before the header that lists them.
 */
#include "lib/gui/RtfWriter.h"

#include "lib/gui/RtfDocument.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <vector>

namespace {

// The character format as the reader holds it in its current run.
struct TRunFormat {
    int Font = 0;
    // Twice the size in points, the unit of "\fs": 24 is 12 points.
    int HalfPoints = 24;
    int Color = 0;
    int Highlight = 0;
    quint8 Style = 0;
};

// The byte 0xE4 becomes "\'e4".
QByteArray Hex(uchar byte)
{
    static const char digits[] = "0123456789abcdef";
    return QByteArray("\\'") + digits[byte >> 4] + digits[byte & 15];
}

quint8 StyleOf(const QTextCharFormat& format)
{
    quint8 style = 0;
    // Medium itself does not count as bold; the heavier weights do.
    if (format.fontWeight() > QFont::Medium)
        style |= rsBold;
    if (format.fontItalic())
        style |= rsItalic;
    // Other underline styles, such as waves and dashes, are dropped.
    if (format.underlineStyle() == QTextCharFormat::SingleUnderline)
        style |= rsUnderline;
    else if (format.underlineStyle() == QTextCharFormat::DotLine)
        style |= rsDottedUnderline;
    if (format.fontStrikeOut())
        style |= rsStrikeOut;
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        style |= rsSuperscript;
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        style |= rsSubscript;
    return style;
}

// Null stands for a left tab, which is what RTF assumes when no kind word comes before "\tx".
const char* TabKindWord(QTextOption::TabType type)
{
    switch (type) {
        case QTextOption::CenterTab:
            return "tqc";
        case QTextOption::RightTab:
            return "tqr";
        case QTextOption::DelimiterTab:
            return "tqdec";
        default:
            return nullptr;
    }
}

// A number outside 1 to 5 gives no word, and the tab is written without a leader.
const char* LeaderWord(int leader)
{
    static const char* const words[] = {nullptr, "tldot", "tlhyph", "tlul", "tlth", "tleq"};
    return leader > 0 && leader < 6 ? words[leader] : nullptr;
}

class TRtfWriter {
public:
    TRtfWriter(const QTextDocument& document, int pixelsPerInch) : FDocument(document), FPpi(pixelsPerInch) {}

    QByteArray Write();

private:
    int FontIndex(const QString& face);
    int ColorIndex(const QColor& color);
    TRunFormat RunFormatOf(const QTextCharFormat& format);
    void WriteParagraph(const QTextBlock& block);
    void WriteParagraphFormat(const QTextBlock& block);
    void WriteBullet(const QTextBlock& block);
    void WriteFormat(const TRunFormat& format);
    void WriteStyle(quint8 style);
    void WriteText(const QString& text);
    void Word(const char* name);
    void Word(const char* name, int value);
    void Plain(char c);

    const QTextDocument& FDocument;
    const int FPpi;
    QStringList FFonts;
    std::vector<QRgb> FColors;
    QByteArray FBody;
    bool FDelimit = false;  // a control word was written last: text needs a space first
    // Font and size start at values no run has, so the first run writes both. The zeros stand for
    // automatic colour, no highlight and plain style, which need no words.
    TRunFormat FState{-1, -1, 0, 0, 0};
};

// Returns the face's place in the font table and appends it if it is new. The order must not
// change later, because the body already refers to these numbers.
int TRtfWriter::FontIndex(const QString& face)
{
    int index = static_cast<int>(FFonts.indexOf(face));
    if (index < 0) {
        index = static_cast<int>(FFonts.size());
        FFonts.append(face);
    }
    return index;
}

// Colour table entries count from 1: entry 0 is the automatic colour.
int TRtfWriter::ColorIndex(const QColor& color)
{
    // The colour table has no opacity, so colours that differ only in alpha share one entry.
    const QRgb rgb = color.rgb() | 0xFF000000u;
    for (size_t i = 0; i < FColors.size(); ++i)
        if (FColors[i] == rgb)
            return static_cast<int>(i) + 1;
    FColors.push_back(rgb);
    return static_cast<int>(FColors.size());
}

// More than a query: it may add a font and up to two colours to the tables.
TRunFormat TRtfWriter::RunFormatOf(const QTextCharFormat& format)
{
    const QFont base = FDocument.defaultFont();
    TRunFormat run;
    const QStringList families = format.fontFamilies().toStringList();
    run.Font = FontIndex(families.isEmpty() ? base.family() : families.first());
    // The format's own size comes first, then that of the default font, then 12 if the default
    // font has no size in points, as when it is set in pixels. A size of 10.5 gives 21 half
    // points.
    const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                          : base.pointSizeF() > 0                        ? base.pointSizeF()
                                                                         : 12.0;
    run.HalfPoints = static_cast<int>(Round(points * 2));
    if (format.foreground().style() != Qt::NoBrush)
        run.Color = ColorIndex(format.foreground().color());
    if (format.background().style() != Qt::NoBrush)
        run.Highlight = ColorIndex(format.background().color());
    run.Style = StyleOf(format);
    return run;
}

// Writes no space after the word, because a following backslash or brace ends it anyway. Plain
// adds one where it is needed.
void TRtfWriter::Word(const char* name)
{
    FBody += '\\';
    FBody += name;
    FDelimit = true;
}

void TRtfWriter::Word(const char* name, int value)
{
    Word(name);
    FBody += QByteArray::number(value);
}

// A reader swallows one space after a control word. Without it the text "2" after "\b1" would read
// as "\b12", and a space belonging to the text would be lost.
void TRtfWriter::Plain(char c)
{
    if (FDelimit)
        FBody += ' ';
    FDelimit = false;
    FBody += c;
}

void TRtfWriter::WriteStyle(quint8 style)
{
    const quint8 changed = style ^ FState.Style;
    if (changed & rsBold)
        Word("b", style & rsBold ? 1 : 0);
    if (changed & rsItalic)
        Word("i", style & rsItalic ? 1 : 0);
    if (changed & rsStrikeOut)
        Word("strike", style & rsStrikeOut ? 1 : 0);
    if (changed & (rsUnderline | rsDottedUnderline)) {
        if (style & rsUnderline)
            Word("ul", 1);
        else if (style & rsDottedUnderline)
            Word("uld");
        else
            Word("ulnone");
    }
    if (changed & (rsSuperscript | rsSubscript)) {
        if (style & rsSuperscript)
            Word("super");
        else if (style & rsSubscript)
            Word("sub");
        else
            Word("nosupersub");
    }
    FState.Style = style;
}

void TRtfWriter::WriteFormat(const TRunFormat& format)
{
    if (format.Font != FState.Font)
        Word("f", format.Font);
    if (format.HalfPoints != FState.HalfPoints)
        Word("fs", format.HalfPoints);
    if (format.Color != FState.Color)
        Word("cf", format.Color);
    if (format.Highlight != FState.Highlight)
        Word("highlight", format.Highlight);
    WriteStyle(format.Style);
    FState = format;
}

void TRtfWriter::WriteText(const QString& text)
{
    for (const QChar ch : text) {
        const ushort code = ch.unicode();
        if (code == '\t') {
            Word("tab");
        } else if (ch == QChar::LineSeparator) {
            Word("line");
        } else if (code == '\\' || code == '{' || code == '}') {
            // The backslash of an escape also ends the word before it, so no space is needed.
            FBody += '\\';
            FBody += static_cast<char>(code);
            FDelimit = false;
        } else if (code >= 0x20 && code < 0x7F) {
            Plain(static_cast<char>(code));
        } else if (code < 0x20 || ch == QChar::ObjectReplacementCharacter) {
            continue;  // nothing the reader could hold
        } else if (IsAnsiRepresentable(QString(ch))) {
            FBody += Hex(static_cast<uchar>(UnicodeToAnsi(QString(ch)).at(0)));
            FDelimit = false;
        } else {
            // One escape per UTF-16 unit, as a signed 16-bit number.
            Word("u", static_cast<qint16>(code));
            FBody += '?';
            FDelimit = false;
        }
    }
}

// Writes the marker twice: "\pntext" holds it as finished text for readers that do not know "\pn",
// and the "\*" group describes the numbering. A list style other than ListDecimal becomes a
// bullet.
void TRtfWriter::WriteBullet(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    if (!list)
        return;
    if (list->format().style() == QTextListFormat::ListDecimal) {
        const int font = RunFormatOf(block.charFormat()).Font;
        // itemNumber counts from 0, the visible number from 1.
        const QByteArray number = QByteArray::number(list->itemNumber(block) + 1);
        FBody += "{\\pntext\\f" + QByteArray::number(font) + ' ' + number + ".\\tab}";
        FBody += "{\\*\\pn\\pnlvlbody\\pnf" + QByteArray::number(font) +
                 "\\pnindent0\\pnstart1\\pndec{\\pntxta.}}";
    } else {
        const QByteArray font = QByteArray::number(FontIndex(QString::fromLatin1(RtfBulletFace)));
        FBody += "{\\pntext\\f" + font + "\\'b7\\tab}";
        FBody += "{\\*\\pn\\pnlvlblt\\pnf" + font + "\\pnindent0{\\pntxtb\\'b7}}";
    }
    FDelimit = false;
}

// Must come before the block's runs, because the style they are compared with is reset here.
// Values of zero are not written, as "\pard" has already set them.
void TRtfWriter::WriteParagraphFormat(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    Word("pard");
    FState.Style = 0;  // "\pard" clears the style bits of the reader's run
    static const char* const alignments[] = {nullptr, "qr", "qc", "qj"};
    if (const quint8 alignment = AlignmentOf(format))
        Word(alignments[alignment]);
    // Counts from the left indent, so a hanging paragraph has a negative value.
    if (const int first = PixelsToTwips(format.textIndent(), FPpi))
        Word("fi", first);
    if (const int left = PixelsToTwips(format.leftMargin(), FPpi))
        Word("li", left);
    if (const int right = PixelsToTwips(format.rightMargin(), FPpi))
        Word("ri", right);
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    const QList<int> leaders = format.property(RtfTabLeadersProperty).value<QList<int>>();
    // The kind and leader words apply to the next "\tx" and must stand before it. Leaders run
    // parallel to the tabs; where that list is shorter, the tab has none.
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        if (const char* kind = TabKindWord(tabs[i].type))
            Word(kind);
        if (const char* leader = LeaderWord(i < leaders.size() ? leaders[i] : 0))
            Word(leader);
        Word("tx", PixelsToTwips(tabs[i].position, FPpi));
    }
    WriteBullet(block);
}

void TRtfWriter::WriteParagraph(const QTextBlock& block)
{
    WriteParagraphFormat(block);
    bool empty = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        WriteFormat(RunFormatOf(fragment.charFormat()));
        WriteText(fragment.text());
        empty = false;
    }
    // An empty block has no fragment to carry a format, so its own is written and the blank line
    // keeps its font and size.
    if (empty)
        WriteFormat(RunFormatOf(block.charFormat()));
    Word("par");
    // The line end closes "\par" and is not text to a reader, so the next character needs no
    // space.
    FBody += "\r\n";
    FDelimit = false;
}

QByteArray TRtfWriter::Write()
{
    // Runs before the header is put together, since it fills FFonts and FColors.
    for (QTextBlock block = FDocument.begin(); block.isValid(); block = block.next()) WriteParagraph(block);

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl";
    for (qsizetype i = 0; i < FFonts.size(); ++i) {
        QByteArray name;
        for (const QChar ch : FFonts[i]) {
            if (ch == ';' || ch == '{' || ch == '}' || ch == '\\')
                continue;  // the font table has no escape for these
            if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F)
                name += static_cast<char>(ch.unicode());
            else if (IsAnsiRepresentable(QString(ch)))
                name += Hex(static_cast<uchar>(UnicodeToAnsi(QString(ch)).at(0)));
        }
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + name + ";}";
    }
    // The lone semicolon is entry 0, the automatic colour, which is why ColorIndex counts from 1.
    rtf += "}\r\n{\\colortbl ;";
    for (const QRgb rgb : FColors)
        rtf += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) +
               "\\blue" + QByteArray::number(qBlue(rgb)) + ';';
    rtf += "}\r\n\\viewkind4\\uc1";
    return rtf + FBody + '}';
}

}  // namespace

// The numbers are the places in the word list of WriteParagraphFormat and the Alignment values the
// renderer tests.
quint8 AlignmentOf(const QTextBlockFormat& format)
{
    switch (format.alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignRight:
            return 1;
        case Qt::AlignHCenter:
            return 2;
        case Qt::AlignJustify:
            return 3;
        default:
            return 0;
    }
}

// At 96 pixels per inch 48 pixels give 720 twips. A resolution of zero must not be passed.
int PixelsToTwips(double pixels, int pixelsPerInch)
{
    return static_cast<int>(Round(pixels * 1440.0 / pixelsPerInch));
}

double TwipsToPixels(int twips, int pixelsPerInch)
{
    return twips * static_cast<double>(pixelsPerInch) / 1440.0;
}

QByteArray WriteRtf(const QTextDocument& document, int pixelsPerInch)
{
    return TRtfWriter(document, pixelsPerInch).Write();
}
