/*
 * Turns RTF bytes into a TRtfDocument in one forward pass over a single current character. Read
 * gathers plain characters in FPending, counts braces and hands backslashes to ReadBackslash,
 * which looks control words up and lets DoKeyword act on the last paragraph and its last run. That
 * run is kept empty and holds the format of the text to come, so pending text must be flushed
 * before a keyword acts. Font table, colour table and bullet groups have loops of their own that
 * take the closing brace and report it, which keeps the depth count right.
 */
#include "lib/gui/RtfReader.h"

#include "platform/rtl/CodePage.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace {

enum class TKeyword {
    Ignored,   // reads its parameter, no action
    NoAction,  // no parameter, no action
    FontTable,
    ColorTable,
    BulletText,
    Font,
    FontSize,
    Color,
    Highlight,
    Bold,
    Italic,
    Strike,
    Underline,
    DottedUnderline,
    NoUnderline,
    Super,
    Sub,
    NoSuperSub,
    Plain,
    Par,
    Pard,
    AlignLeft,
    AlignRight,
    AlignCenter,
    AlignJustify,
    FirstIndent,
    LeftIndent,
    RightIndent,
    Tab,
    Line,
    TabCenter,
    TabRight,
    TabDecimal,
    LeaderDot,
    LeaderHyphen,
    LeaderUnderline,
    LeaderThick,
    LeaderEqual,
    TabPosition,
};

struct TKeywordEntry {
    std::string_view Name;
    TKeyword Keyword;
};

// The vocabulary, sorted by name for the lookup.
constexpr auto kKeywords = [] {
    // The sort runs at compile time, so a new row may stand anywhere, but the array size must grow
    // with it.
    std::array<TKeywordEntry, 53> table{{
        {"rtf", TKeyword::Ignored},
        {"ansicpg", TKeyword::Ignored},
        {"deff", TKeyword::Ignored},
        {"deflang", TKeyword::Ignored},
        {"viewkind", TKeyword::Ignored},
        {"uc", TKeyword::Ignored},
        {"lang", TKeyword::Ignored},
        {"tb", TKeyword::Ignored},
        {"ansi", TKeyword::NoAction},
        {"fnil", TKeyword::NoAction},
        {"fcharset", TKeyword::NoAction},
        {"red", TKeyword::NoAction},
        {"green", TKeyword::NoAction},
        {"blue", TKeyword::NoAction},
        {"pnlvblt", TKeyword::NoAction},
        {"pnlvlbody", TKeyword::NoAction},
        {"fonttbl", TKeyword::FontTable},
        {"colortbl", TKeyword::ColorTable},
        {"pntext", TKeyword::BulletText},
        {"f", TKeyword::Font},
        {"fs", TKeyword::FontSize},
        {"cf", TKeyword::Color},
        {"highlight", TKeyword::Highlight},
        {"b", TKeyword::Bold},
        {"i", TKeyword::Italic},
        {"strike", TKeyword::Strike},
        {"ul", TKeyword::Underline},
        {"uld", TKeyword::DottedUnderline},
        {"ulnone", TKeyword::NoUnderline},
        {"super", TKeyword::Super},
        {"sub", TKeyword::Sub},
        {"nosupersub", TKeyword::NoSuperSub},
        {"plain", TKeyword::Plain},
        {"par", TKeyword::Par},
        {"pard", TKeyword::Pard},
        {"ql", TKeyword::AlignLeft},
        {"qr", TKeyword::AlignRight},
        {"qc", TKeyword::AlignCenter},
        {"qj", TKeyword::AlignJustify},
        {"fi", TKeyword::FirstIndent},
        {"li", TKeyword::LeftIndent},
        {"ri", TKeyword::RightIndent},
        {"tab", TKeyword::Tab},
        {"line", TKeyword::Line},
        {"tqc", TKeyword::TabCenter},
        {"tqr", TKeyword::TabRight},
        {"tqdec", TKeyword::TabDecimal},
        {"tldot", TKeyword::LeaderDot},
        {"tlhyph", TKeyword::LeaderHyphen},
        {"tlul", TKeyword::LeaderUnderline},
        {"tlth", TKeyword::LeaderThick},
        {"tleq", TKeyword::LeaderEqual},
        {"tx", TKeyword::TabPosition},
    }};
    std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    return table;
}();

// The search stops at the first name not below the one asked for, which may be a neighbour, hence
// the test for equality: an unknown ulx stops at viewkind and gives nullptr.
const TKeywordEntry* FindKeyword(std::string_view name)
{
    const auto it = std::lower_bound(kKeywords.begin(), kKeywords.end(), name,
                                     [](const TKeywordEntry& e, std::string_view n) { return e.Name < n; });
    return it != kKeywords.end() && it->Name == name ? &*it : nullptr;
}

// A keyword whose DoKeyword case uses its value has to be listed here; the others are passed 0,
// whatever number follows them.
bool UsesParameter(TKeyword k)
{
    switch (k) {
        case TKeyword::Ignored:
        case TKeyword::Font:
        case TKeyword::FontSize:
        case TKeyword::Color:
        case TKeyword::Highlight:
        case TKeyword::Bold:
        case TKeyword::Italic:
        case TKeyword::Strike:
        case TKeyword::Underline:
        case TKeyword::FirstIndent:
        case TKeyword::LeftIndent:
        case TKeyword::RightIndent:
        case TKeyword::TabPosition:
            return true;
        default:
            return false;
    }
}

// -1 marks a character that is no hex digit; NextChar uses it to drop a broken escape.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsLowerLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

// bit may be a mask of several bits, as when both underlines are switched off in one call.
void SetBit(quint8& bits, quint8 bit, bool on)
{
    bits = on ? (bits | bit) : (bits & ~bit);
}

// One reading of one text. The current character is Cur; Literal tells that
// it came from an escape (a hex escape or an escaped brace or backslash) and
// is text, never markup.
class TRtfReader {
public:
    // Only a reference to the text is kept, so the bytes must outlive the reader; start is the
    // index just behind the opening brace.
    TRtfReader(const QByteArray& text, int start) : FText(text), FPos(start) {}

    std::unique_ptr<TRtfDocument> Read();

private:
    void NextChar();
    // Tests for structure go through here, because an escaped brace or backslash has the same
    // character value and would otherwise open or close groups.
    bool AtMarkup(char c) const { return FCur == c && !FLiteral; }
    QByteArray ReadControlWord();
    int ReadParameter();
    void SkipNumber();
    int ParameterFor(TKeyword k);
    // Handles the backslash at Cur; true when the handler consumed the
    // brace that closes the current group.
    bool ReadBackslash();
    bool DoKeyword(TKeyword k, int value);
    void FlushText();
    void NewRun();
    void NewParagraph();
    void SkipGroup();
    void SkipNestedGroup();
    bool ReadFontTable();
    void ReadFontEntry(bool braced);
    bool ReadColorTable();
    bool ReadBulletText();

    TRtfParagraph& Paragraph() { return FDoc->Paragraphs.back(); }
    TRtfRun& Run() { return Paragraph().Runs.back(); }

    const QByteArray& FText;
    // Index of the byte behind Cur; when NextChar has stopped on a backslash, FText[FPos] is the
    // character it introduces.
    qsizetype FPos;
    // 0 stands for the end of the text, and the reading loops stop at it.
    char FCur = 0;
    bool FLiteral = false;
    // The word being gathered, not yet in the document.
    QByteArray FPending;
    // Kind and leader wait here until the next tab position takes them.
    quint8 FTabKind = 0;
    quint8 FTabLeader = 0;
    std::unique_ptr<TRtfDocument> FDoc;
};

// Raw line breaks and tabs are passed over; a tab in the text comes from its control word. Hex
// escapes are decoded here, so the parsing methods see one character: \'e9 gives 14 * 16 + 9 = 233
// with FLiteral set.
void TRtfReader::NextChar()
{
    FLiteral = false;
    while (FPos < FText.size()) {
        const char c = FText[FPos++];
        if (c == 10 || c == 13 || c == 9)
            continue;
        if (c == 0)
            break;
        if (c == '\\' && FPos < FText.size() && FText[FPos] == '\'') {
            const int hi = FPos + 1 < FText.size() ? HexValue(FText[FPos + 1]) : -1;
            const int lo = FPos + 2 < FText.size() ? HexValue(FText[FPos + 2]) : -1;
            // An escape without two hex digits is dropped; what follows reads normally.
            FPos += hi >= 0 && lo >= 0 ? 3 : 1;
            if (hi < 0 || lo < 0)
                continue;
            FCur = static_cast<char>(hi * 16 + lo);
            FLiteral = true;
            return;
        }
        FCur = c;
        return;
    }
    // Moving to the end makes each later call land here again, also after a zero byte in the
    // middle of the text.
    FPos = FText.size();
    FCur = 0;
}

// Cur is the backslash on entry and the first character behind the letters on return, so a number
// or the delimiting space is still to be read. An escaped letter ends the name: \b\'61 is the word
// b and then the text a.
QByteArray TRtfReader::ReadControlWord()
{
    QByteArray name;
    NextChar();
    while (IsLowerLetter(FCur) && !FLiteral) {
        name += FCur;
        NextChar();
    }
    return name;
}

// -1 stands for a missing number, which differs from 0: \b with a space behind it switches bold
// on, \b0 switches it off. The space behind a number that is present is left for the caller.
int TRtfReader::ReadParameter()
{
    // A backslash, also that of a hex escape, ends a missing parameter.
    if (FCur == '\\' || FLiteral)
        return -1;
    if (AtMarkup(' ')) {
        NextChar();
        return -1;
    }
    bool negative = false;
    if (AtMarkup('-')) {
        negative = true;
        NextChar();
    }
    qint64 value = 0;
    while (FCur >= '0' && FCur <= '9' && !FLiteral) {
        // Clamping at each digit keeps value * 10 within 64 bits however many digits follow, and
        // the negated result within an int.
        value = std::min<qint64>(value * 10 + (FCur - '0'), std::numeric_limits<qint32>::max());
        NextChar();
    }
    return static_cast<int>(negative ? -value : value);
}

// Unlike ReadParameter, this leaves a following space alone. ReadFontEntry depends on that, since
// the space begins the font name in \fnil Arial;
void TRtfReader::SkipNumber()
{
    if (AtMarkup('-'))
        NextChar();
    while (FCur >= '0' && FCur <= '9' && !FLiteral) NextChar();
}

// Runs before DoKeyword is entered, so a table or bullet handler starts at the first character
// behind the keyword and its number.
int TRtfReader::ParameterFor(TKeyword k)
{
    if (UsesParameter(k))
        return ReadParameter();
    SkipNumber();
    return 0;
}

// Stores the pending word in the last run and opens an empty run of the same format behind it.
// With nothing pending no run is added, so several format keywords in a row change one run.
void TRtfReader::FlushText()
{
    if (FPending.isEmpty())
        return;
    Run().Text = FPending;
    FPending.clear();
    NewRun();
}

void TRtfReader::NewRun()
{
    // A copy, not a reference, since push_back may move the runs in memory.
    TRtfRun run = Run();
    run.Text.clear();
    Paragraph().Runs.push_back(std::move(run));
}

// The new paragraph takes over alignment, indents and tab stops and goes on with the last
// character format, but starts without a bullet.
void TRtfReader::NewParagraph()
{
    const TRtfParagraph& current = Paragraph();
    TRtfParagraph paragraph;
    paragraph.Alignment = current.Alignment;
    paragraph.FirstIndent = current.FirstIndent;
    paragraph.LeftIndent = current.LeftIndent;
    paragraph.RightIndent = current.RightIndent;
    paragraph.TabStops = current.TabStops;
    TRtfRun run = current.Runs.back();
    run.Text.clear();
    paragraph.Runs.push_back(std::move(run));
    // current refers into the vector that grows here, so it must not be used past this point.
    FDoc->Paragraphs.push_back(std::move(paragraph));
}

// Reads on up to the brace that closes the current group, which is left as
// the current character.
void TRtfReader::SkipGroup()
{
    // Counts only groups opened inside this one, so the closing brace met at 0 is the group's own.
    int depth = 0;
    while (FCur != 0) {
        // The escaped backslash has to be stepped over as well: in \\} the brace still closes the
        // group.
        if (AtMarkup('\\') && FPos < FText.size() &&
            (FText[FPos] == '{' || FText[FPos] == '}' || FText[FPos] == '\\')) {
            ++FPos;  // an escaped brace or backslash counts for nothing
        } else if (AtMarkup('{')) {
            ++depth;
        } else if (AtMarkup('}')) {
            if (depth == 0)
                return;
            --depth;
        }
        NextChar();
    }
}

// Cur is an opening brace: skips that group with its closing brace.
void TRtfReader::SkipNestedGroup()
{
    NextChar();
    SkipGroup();
    if (FCur != 0)
        NextChar();
}

bool TRtfReader::ReadBackslash()
{
    const char next = FPos < FText.size() ? FText[FPos] : 0;
    if (IsLowerLetter(next)) {
        const QByteArray name = ReadControlWord();
        const TKeywordEntry* entry = FindKeyword(std::string_view(name.constData(), name.size()));
        // The text before the keyword keeps its old format in a run of its own; without this, wo\b
        // rd would turn bold from its first letter. An unknown word splits the run too.
        FlushText();
        bool closed = false;
        if (entry)
            closed = DoKeyword(entry->Keyword, ParameterFor(entry->Keyword));
        else
            SkipNumber();
        if (AtMarkup(' '))
            NextChar();  // the delimiter
        return closed;
    }
    // The rest of a group marked this way is skipped. Its closing brace stays the current
    // character and the result is false, so Read counts that brace itself.
    if (next == '*') {
        FlushText();
        NextChar();
        SkipGroup();
        return false;
    }
    // Control symbols: escaped braces and backslashes are text; a
    // non-breaking space is character 160; every other one (the optional and
    // the non-breaking hyphen among them) gives the character that follows.
    if (next == '{' || next == '}' || next == '\\' || next == '~') {
        ++FPos;
        // Character 160 is not the space Read looks for, so the words on both sides stay in one
        // run.
        FCur = next == '~' ? static_cast<char>(0xA0) : next;
        // Without this mark Read would take the character for markup: a brace would change the
        // depth, a backslash would start another control sequence.
        FLiteral = true;
        return false;
    }
    NextChar();
    if (FCur == '_')
        FCur = '-';
    return false;
}

// The last run is empty at this point, so format keywords reach only text read later. Paragraph
// keywords apply to the whole current paragraph, including text it already holds.
bool TRtfReader::DoKeyword(TKeyword k, int value)
{
    switch (k) {
        case TKeyword::Ignored:
        case TKeyword::NoAction:
            break;
        case TKeyword::FontTable:
            return ReadFontTable();
        case TKeyword::ColorTable:
            return ReadColorTable();
        case TKeyword::BulletText:
            return ReadBulletText();
        case TKeyword::Font:
            Run().FontIndex = value;
            break;
        case TKeyword::FontSize:
            // The number counts half points: \fs25 gives 12.5.
            Run().Size = value / 2.0;
            break;
        case TKeyword::Color:
            Run().ColorIndex = value;
            break;
        case TKeyword::Highlight:
            Run().HighlightIndex = value;
            break;
        case TKeyword::Bold:
            SetBit(Run().Style, rsBold, value != 0);
            break;
        case TKeyword::Italic:
            SetBit(Run().Style, rsItalic, value != 0);
            break;
        case TKeyword::Strike:
            SetBit(Run().Style, rsStrikeOut, value != 0);
            break;
        case TKeyword::Underline:
            SetBit(Run().Style, rsDottedUnderline, false);
            SetBit(Run().Style, rsUnderline, value != 0);
            break;
        case TKeyword::DottedUnderline:
            SetBit(Run().Style, rsUnderline, false);
            SetBit(Run().Style, rsDottedUnderline, true);
            break;
        case TKeyword::NoUnderline:
            SetBit(Run().Style, rsUnderline | rsDottedUnderline, false);
            break;
        case TKeyword::Super:
            SetBit(Run().Style, rsSubscript, false);
            SetBit(Run().Style, rsSuperscript, true);
            break;
        case TKeyword::Sub:
            SetBit(Run().Style, rsSuperscript, false);
            SetBit(Run().Style, rsSubscript, true);
            break;
        case TKeyword::NoSuperSub:
            SetBit(Run().Style, rsSuperscript | rsSubscript, false);
            break;
        case TKeyword::Plain:
            // Only the style bits go; font, size and colours carry on.
            Run().Style = 0;
            break;
        case TKeyword::Par:
            NewParagraph();
            break;
        case TKeyword::Pard:
            // Resets the style bits and the paragraph format; a bullet already read stays, as do
            // font, size and colours.
            Run().Style = 0;
            Paragraph().Alignment = 0;
            Paragraph().FirstIndent = 0;
            Paragraph().LeftIndent = 0;
            Paragraph().RightIndent = 0;
            Paragraph().TabStops.clear();
            break;
        case TKeyword::AlignLeft:
            Paragraph().Alignment = 0;
            break;
        case TKeyword::AlignRight:
            Paragraph().Alignment = 1;
            break;
        case TKeyword::AlignCenter:
            Paragraph().Alignment = 2;
            break;
        case TKeyword::AlignJustify:
            Paragraph().Alignment = 3;
            break;
        case TKeyword::FirstIndent:
            Paragraph().FirstIndent = value;
            break;
        case TKeyword::LeftIndent:
            Paragraph().LeftIndent = value;
            break;
        case TKeyword::RightIndent:
            Paragraph().RightIndent = value;
            break;
        case TKeyword::Tab:
            // The last run is empty, so the tab can take it and stand alone; the run added behind
            // it receives the text that follows.
            Run().Text = QByteArray(1, '\t');
            NewRun();
            break;
        case TKeyword::Line:
            Run().Text = QByteArray(1, '\n');
            NewRun();
            break;
        case TKeyword::TabCenter:
            FTabKind = 1;
            break;
        case TKeyword::TabRight:
            FTabKind = 2;
            break;
        case TKeyword::TabDecimal:
            FTabKind = 3;
            break;
        case TKeyword::LeaderDot:
            FTabLeader = 1;
            break;
        case TKeyword::LeaderHyphen:
            FTabLeader = 2;
            break;
        case TKeyword::LeaderUnderline:
            FTabLeader = 3;
            break;
        case TKeyword::LeaderThick:
            FTabLeader = 4;
            break;
        case TKeyword::LeaderEqual:
            FTabLeader = 5;
            break;
        case TKeyword::TabPosition:
            // Kind and leader precede the position and hold for this one stop: \tqr\tldot\tx5000
            // gives position 5000, kind 2, leader 1, and a \tx6000 right behind it is a plain left
            // stop.
            Paragraph().TabStops.push_back(TRtfTabStop{value, FTabKind, FTabLeader});
            FTabKind = 0;
            FTabLeader = 0;
            break;
    }
    return false;
}

// Each call of ReadFontEntry moves on by at least one character, so the loop ends. True means that
// the table's closing brace was consumed; a text that breaks off gives false.
bool TRtfReader::ReadFontTable()
{
    while (FCur != 0 && !AtMarkup('}')) {
        if (AtMarkup('{')) {
            NextChar();
            ReadFontEntry(true);
        } else if (AtMarkup(' ')) {
            NextChar();
        } else {
            ReadFontEntry(false);
        }
    }
    if (FCur == 0)
        return false;
    NextChar();
    return true;
}

// One entry: control words and the name after a space up to its semicolon.
// A braced entry ends at its closing brace (nested groups in it are
// skipped), an unbraced one after its name.
void TRtfReader::ReadFontEntry(bool braced)
{
    QByteArray name;
    bool named = false;
    while (FCur != 0) {
        if (AtMarkup('}')) {
            // An unbraced entry leaves this brace to ReadFontTable, because it closes the table.
            if (braced)
                NextChar();
            break;
        }
        // Only the first space starts the name; later ones belong to it, as in Times New Roman.
        if (AtMarkup(' ') && !named) {
            NextChar();
            // An opening brace ends the name too: {\f0 Arial{\*\falt X};} gives Arial, and the
            // outer loop then skips the nested group.
            while (FCur != 0 && !AtMarkup(';') && !AtMarkup('{') && !AtMarkup('}')) {
                name += FCur;
                NextChar();
            }
            if (AtMarkup(';'))
                NextChar();
            named = true;
            if (!braced)
                break;
        } else if (AtMarkup('\\') && FPos < FText.size() && IsLowerLetter(FText[FPos])) {
            const QByteArray word = ReadControlWord();
            // The number is read past and dropped: an entry's index is its place in the table.
            if (word == "f" || word == "fcharset")
                ReadParameter();
            else
                SkipNumber();
        } else if (AtMarkup('{')) {
            SkipNestedGroup();
        } else {
            NextChar();
        }
    }
    // An entry without a name is added too, so the places of the later ones do not shift.
    const QString text = AnsiToUnicode(name);
    FDoc->FontTable.push_back(TRtfFontEntry{text, RtfFontFamily(text)});
}

// A semicolon ends each entry, and one with no components before it gives black: {\colortbl
// ;\red255\green128\blue0;} makes entry 0 FF000000 and entry 1 FFFF8000. Components that no
// semicolon follows add no entry.
bool TRtfReader::ReadColorTable()
{
    int red = 0;
    int green = 0;
    int blue = 0;
    while (FCur != 0) {
        if (AtMarkup(';')) {
            // The masks keep an oversized component out of its neighbours' bits: 300 becomes 44.
            FDoc->ColorTable.push_back(0xFF000000u | quint32(red & 0xFF) << 16 | quint32(green & 0xFF) << 8 |
                                       quint32(blue & 0xFF));
            red = green = blue = 0;
            NextChar();
        } else if (AtMarkup('\\') && FPos < FText.size() && IsLowerLetter(FText[FPos])) {
            const QByteArray word = ReadControlWord();
            const int value = ReadParameter();
            if (word == "red")
                red = value;
            else if (word == "green")
                green = value;
            else if (word == "blue")
                blue = value;
        } else if (AtMarkup('}')) {
            NextChar();
            return true;
        } else {
            NextChar();
        }
    }
    return false;
}

// Fills the bullet of the current paragraph and leaves its runs alone: \f1\'b7\tab} gives font 1
// and the single byte 183. Control words other than f add nothing, the tab included.
bool TRtfReader::ReadBulletText()
{
    if (AtMarkup(' '))
        NextChar();
    while (FCur != 0) {
        if (AtMarkup('}')) {
            NextChar();
            return true;
        }
        if (AtMarkup('\\') && FPos < FText.size() && IsLowerLetter(FText[FPos])) {
            const QByteArray word = ReadControlWord();
            if (word == "f")
                Paragraph().BulletFont = ReadParameter();
            else
                SkipNumber();
            if (AtMarkup(' '))
                NextChar();
        } else if (AtMarkup('{')) {
            SkipNestedGroup();
        } else {
            if (AtMarkup('\\'))
                NextChar();  // a control symbol: its character is text
            // The backslash may have been the last character of the text.
            if (FCur == 0)
                break;
            Paragraph().BulletText += FCur;
            NextChar();
        }
    }
    return false;
}

std::unique_ptr<TRtfDocument> TRtfReader::Read()
{
    FDoc = std::make_unique<TRtfDocument>();
    // The opening brace is already behind the reader, hence 1. At 0 the document is closed and
    // whatever follows is ignored.
    int depth = 1;
    NextChar();
    while (FCur != 0 && depth > 0) {
        if (AtMarkup('\\')) {
            if (ReadBackslash())
                --depth;
            // Cur is already the next character to handle, perhaps an escaped one that the next
            // round adds as text; another NextChar would lose it.
            continue;
        }
        if (AtMarkup('{')) {
            ++depth;
            NextChar();
            continue;
        }
        if (AtMarkup('}')) {
            --depth;
            NextChar();
            continue;
        }
        FPending += FCur;
        // The space stays with the word it ends: ab cd gives one run with ab and the space, and
        // one with cd.
        if (FCur == ' ')
            FlushText();
        NextChar();
    }
    // Stores a last word that no space or keyword followed. A text that breaks off also gets here,
    // so what was read so far is returned.
    FlushText();
    // The move is needed because FDoc is a member; it is null afterwards.
    return std::move(FDoc);
}

}  // namespace

QString RtfFontFamily(const QString& name)
{
    // Asking the font system is slow, and every text names its fonts again.
    static QHash<QString, QString> known;
    if (const auto found = known.constFind(name); found != known.constEnd())
        return *found;
    // The names come from the texts read, so the cache is bounded; when full it is emptied as a
    // whole and fills again.
    if (known.size() >= 1024)
        known.clear();
    // The family the font system falls back to for a name it cannot match, determined once.
    static const QString unmatched = QFontInfo(QFont(QStringLiteral("zkx-no-such-font"))).family();
    // A name missing from the family list may still be an alias. It counts as installed when the
    // system resolves it to something other than the fallback family.
    const bool installed =
        QFontDatabase::hasFamily(name) || (!name.isEmpty() && QFontInfo(QFont(name)).family() != unmatched);
    return *known.insert(name, installed ? name : QStringLiteral("Arial"));
}

std::unique_ptr<TRtfDocument> ReadRtf(const QByteArray& rtf)
{
    // Anything before the first brace is passed over, and no \rtf keyword is demanded behind it.
    const qsizetype brace = rtf.indexOf('{');
    if (brace < 0)
        return nullptr;
    // The reader lives only for this expression, so its reference to rtf stays valid throughout.
    return TRtfReader(rtf, static_cast<int>(brace + 1)).Read();
}
