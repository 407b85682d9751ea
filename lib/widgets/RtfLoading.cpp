/*
 * Tells from raw bytes whether a text is RTF, and builds a QTextDocument from RTF that has already
 * been parsed. RtfShape only follows the nesting of braces and interprets no control words.
 * LoadRtfDocument walks the parsed paragraphs with one cursor, turning each into a block, its runs
 * into formatted text and its bullet text into list membership. Indents and tab positions change
 * from twips to pixels at the given resolution on the way.
 */
#include "lib/widgets/RtfLoading.h"

#include "lib/gui/RtfWriter.h"
#include "platform/rtl/CodePage.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// Zero bytes count as blank, so a text with terminators after its last brace still passes as RTF.
bool IsBlank(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == 0;
}

QTextOption::TabType TabType(quint8 kind)
{
    switch (kind) {
        case 1:
            return QTextOption::CenterTab;
        case 2:
            return QTextOption::RightTab;
        case 3:
            return QTextOption::DelimiterTab;
        default:
            return QTextOption::LeftTab;
    }
}

QTextBlockFormat BlockFormatOf(const TRtfParagraph& paragraph, int ppi)
{
    // The order is that of the paragraph's Alignment values, 0 to 3; the mask below keeps the
    // index inside the array.
    static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                               Qt::AlignJustify};
    QTextBlockFormat format;
    format.setAlignment(alignments[paragraph.Alignment & 3]);
    format.setTextIndent(TwipsToPixels(paragraph.FirstIndent, ppi));
    format.setLeftMargin(TwipsToPixels(paragraph.LeftIndent, ppi));
    format.setRightMargin(TwipsToPixels(paragraph.RightIndent, ppi));
    if (!paragraph.TabStops.empty()) {
        QList<QTextOption::Tab> tabs;
        QList<int> leaders;
        for (const TRtfTabStop& stop : paragraph.TabStops) {
            // The comma is the character a decimal tab aligns on; the other kinds ignore it.
            tabs.append(QTextOption::Tab(TwipsToPixels(stop.Position, ppi), TabType(stop.Kind), QChar(',')));
            leaders.append(stop.Leader);
        }
        format.setTabPositions(tabs);
        // Qt's tab type has no field for a leader, so the leaders travel in a property of their
        // own, in the same order as the tab positions.
        format.setProperty(RtfTabLeadersProperty, QVariant::fromValue(leaders));
    }
    return format;
}

QTextCharFormat CharFormatOf(const TRtfRun& run, const TRtfDocument& document)
{
    QTextCharFormat format;
    const auto& fonts = document.FontTable;
    if (!fonts.empty()) {
        // A font index outside the table falls back to the first font. With an empty table no
        // family is set at all.
        const bool inTable = run.FontIndex >= 0 && run.FontIndex < static_cast<int>(fonts.size());
        format.setFontFamilies(QStringList{fonts[inTable ? run.FontIndex : 0].Name});
    }
    format.setFontPointSize(run.Size);
    const auto& colors = document.ColorTable;
    const auto inColors = [&](int index) { return index >= 0 && index < static_cast<int>(colors.size()); };
    // Index 0 is the automatic colour unless the table gives it one.
    if (inColors(run.ColorIndex) && (run.ColorIndex > 0 || colors[0] != 0xFF000000u))
        format.setForeground(QColor::fromRgb(colors[run.ColorIndex]));
    if (run.HighlightIndex > 0 && inColors(run.HighlightIndex))
        format.setBackground(QColor::fromRgb(colors[run.HighlightIndex]));
    // Where styles exclude each other the first test wins: a solid underline over a dotted one,
    // superscript over subscript.
    if (run.Style & rsBold)
        format.setFontWeight(QFont::Bold);
    if (run.Style & rsItalic)
        format.setFontItalic(true);
    if (run.Style & rsUnderline)
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    else if (run.Style & rsDottedUnderline)
        format.setUnderlineStyle(QTextCharFormat::DotLine);
    if (run.Style & rsStrikeOut)
        format.setFontStrikeOut(true);
    if (run.Style & rsSuperscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (run.Style & rsSubscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return format;
}

// insertText would start a new block at a line feed. The line separator keeps the break inside the
// paragraph.
QString TextOf(const TRtfRun& run)
{
    QString text = AnsiToUnicode(run.Text);
    text.replace(QChar('\n'), QChar::LineSeparator);
    return text;
}

// 0 none, 1 bullets, 2 numbers ("1." and so on).
int NumberingOf(const TRtfParagraph& paragraph)
{
    // Digits and a full stop alone make a number: "12." gives 2, while "a)" or "12" gives 1.
    static const QRegularExpression number(QStringLiteral("^\\d+\\.$"));
    if (paragraph.BulletText.isEmpty())
        return 0;
    return number.match(QString::fromLatin1(paragraph.BulletText)).hasMatch() ? 2 : 1;
}

}  // namespace

// Text that does not start with an RTF header after leading blanks is plain, including an empty
// one. After the header, the braces must balance and only blanks may follow: "{\rtf1 a}" is Rtf,
// "{\rtf1 {a}" ends at depth 1 and is Damaged, and so is "{\rtf1 a}b".
TRtfShape RtfShape(const QByteArray& text)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (!text.mid(i, 5).startsWith("{\\rtf"))
        return TRtfShape::PlainText;
    int depth = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            ++i;  // an escaped brace or backslash is text
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            break;
        }
    }
    // Any other depth means the text ended before the first group was closed. At 0 the loop
    // stopped with i on the closing brace, and the next loop starts behind it.
    if (depth != 0)
        return TRtfShape::Damaged;
    for (++i; i < text.size(); ++i)
        if (!IsBlank(text[i]))
            return TRtfShape::Damaged;
    return TRtfShape::Rtf;
}

// Replaces the whole content of the target. Each paragraph must have at least one run, since the
// last run supplies the block's character format, which also gives an empty paragraph its font.
void LoadRtfDocument(QTextDocument& target, const TRtfDocument& source, int pixelsPerInch)
{
    target.clear();
    QTextCursor cursor(&target);
    size_t count = source.Paragraphs.size();
    // An empty last paragraph is dropped, so three paragraphs with an empty third give two blocks.
    // A single one stays even when empty.
    if (count > 1 && !source.Paragraphs.back().HasContent())
        --count;
    QTextList* list = nullptr;
    int listKind = 0;
    for (size_t i = 0; i < count; ++i) {
        const TRtfParagraph& paragraph = source.Paragraphs[i];
        const QTextBlockFormat blockFormat = BlockFormatOf(paragraph, pixelsPerInch);
        const QTextCharFormat lastFormat = CharFormatOf(paragraph.Runs.back(), source);
        // A cleared document still has one block. The first paragraph takes it over, as inserting
        // another would leave an empty line on top.
        if (i == 0) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(lastFormat);
        } else {
            cursor.insertBlock(blockFormat, lastFormat);
        }
        const int kind = NumberingOf(paragraph);
        // Neighbouring paragraphs of the same kind share one list, which numbers them itself; the
        // digits in the bullet text are not used. A plain paragraph ends the list: kinds 2, 2, 0,
        // 2 show 1, 2, nothing, 1.
        if (kind == 0) {
            list = nullptr;
        } else if (list && kind == listKind) {
            list->add(cursor.block());
        } else {
            QTextListFormat format;
            format.setStyle(kind == 2 ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
            // The block's own margins already hold the indent, and a list indent would be added to
            // them.
            format.setIndent(0);
            list = cursor.createList(format);
        }
        listKind = kind;
        for (const TRtfRun& run : paragraph.Runs)
            if (!run.Text.isEmpty())
                cursor.insertText(TextOf(run), CharFormatOf(run, source));
    }
}
