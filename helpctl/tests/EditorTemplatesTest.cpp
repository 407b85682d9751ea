/*
 * Pins down the font, format and list templates of the HTML editor: their defaults, their stream
 * format, their sort orders and the shortcuts bound to them. Objects are written through a TWriter
 * into a memory stream and compared with bytes assembled by hand, or read back with a TReader and
 * compared as objects. Font templates draw their shortcuts from a pool that has to outlive them,
 * and a shortcut and its template point at each other, so several tests check both ends after a
 * change.
 */
#include "helpctl/FontTemplates.h"
#include "helpctl/FormatTemplates.h"
#include "helpctl/HtmlListTemplates.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/StreamErrors.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace HtmlEditor;

namespace {

constexpr quint16 CtrlKey(char digit)
{
    // Sets bit 0x4000 on the character code: '0' is 0x30 and gives 0x4030, or 16432, and '9' gives
    // 16441.
    return static_cast<quint16>(0x4000 | digit);
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values) {
        // The values arrive as int, so bytes above 127 such as 0xFD can be listed without a
        // narrowing error and are cast only here.
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

// Value encoding: "" is 06 00, a small integer 02 n, a float tag 05 and ten
// bytes of an 80-bit extended value.
const QByteArray EmptyText = Bytes({0x06, 0x00});
const QByteArray Star = Bytes({0x06, 0x01, '*'});
const QByteArray Extended0 = Bytes({0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
// Stored low byte first. The exponent 0x4002 less the bias 16383 is 3, and the mantissa starting
// with A0 is 1.25, so the value is 1.25 * 8 = 10.
const QByteArray Extended10 = Bytes({0x05, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x02, 0x40});

QByteArray Int8(int value)
{
    return Bytes({0x02, value});
}

// Expected bytes of a font record with default values: text, first size, three bytes, two colours,
// seven bytes, second size. A size takes two values, a small integer for the unit and a float, so
// firstSize has to bring both. The caller supplies only what differs between the defaults.
QByteArray RecordBytes(const QByteArray& firstSize, const QByteArray& colour)
{
    return EmptyText + firstSize + Int8(2) + Int8(2) + Int8(2) + colour + colour + Int8(2) + Int8(2) +
           Int8(2) + Int8(2) + Int8(2) + Int8(2) + Int8(0) + Int8(0) + Extended0;
}

template <typename TObject>
QByteArray Written(const TObject& object)
{
    TMemoryStream stream;
    TWriter writer(stream);
    object.WriteToStream(writer);
    // The bytes are taken while the writer still exists, so the writer must have passed everything
    // on to the stream by then.
    return stream.Bytes();
}

// Values that differ from the defaults and reach the limits: a text beyond ASCII, bytes of 0 and
// 255, a negative size, and 0.1f, which has no exact binary form. The seven second bytes all
// differ, so swapped fields would show.
THtmlFontStyles UnusualStyles()
{
    THtmlFontStyles styles;
    styles.FirstText = QStringLiteral("Überschrift, fett");
    styles.FirstSize = {3, 0.1f};
    styles.FirstBytes = {0, 1, 255};
    styles.FirstColor = QStringLiteral("#FF0000");
    styles.SecondColor = QStringLiteral("*");
    styles.SecondBytes = {7, 6, 5, 4, 3, 2, 1};
    styles.SecondSize = {255, -12.75f};
    return styles;
}

TEST(EditorTemplatesTest, FontInfoWritesItsRecordAsValuesInFieldOrder)
{
    EXPECT_EQ(Written(TFontInfo()), RecordBytes(Int8(0) + Extended0, EmptyText));
    // With true the first size starts as unit 2 and value 10. The rest of the record is the same
    // as without it.
    EXPECT_EQ(Written(TFontInfo(true)), RecordBytes(Int8(2) + Extended10, EmptyText));
    const TFontTemplShortcuts shortcuts;
    const TFontTempl templ(shortcuts);
    // Number 0, empty name, no shortcut (0), then the record with "*" colours.
    EXPECT_EQ(Written(templ), Int8(0) + EmptyText + Int8(0) + RecordBytes(Int8(0) + Extended0, Star));
}

TEST(EditorTemplatesTest, FontStylesPassThroughTheStreamUnchanged)
{
    TMemoryStream stream;
    TWriter writer(stream);
    WriteHtmlFontStyles(writer, UnusualStyles());
    // Two records back to back: the second reads correctly only if the first took exactly its own
    // bytes.
    WriteHtmlFontStyles(writer, THtmlFontStyles());
    // Writing left the position at the end, so it goes back to the start for reading.
    stream.SetPosition(0);
    TReader reader(stream);
    EXPECT_EQ(ReadHtmlFontStyles(reader), UnusualStyles());
    EXPECT_EQ(ReadHtmlFontStyles(reader), THtmlFontStyles());
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(EditorTemplatesTest, DamagedFontStylesRaiseReadErrorsAndLeaveTheObjectAsItWas)
{
    TFontInfo source;
    source.Styles = UnusualStyles();
    const QByteArray whole = Written(source);

    // Expects an EReadError with the given message. Data that ends too early gives ReadError,
    // while a value of the wrong type or out of range gives InvalidPropertyValue. An exception of
    // another type is not caught here and fails the test.
    const auto expectReadError = [](const QByteArray& data, const char* message) {
        TMemoryStream stream(data);
        TReader reader(stream);
        // Starts with values other than the plain defaults, so a read that had filled or reset
        // part of the object before failing would show in the comparison below.
        TFontInfo target(true);
        try {
            target.ReadFromStream(reader);
            ADD_FAILURE() << "read " << data.size() << " bytes without an error";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(message)) << data.size();
        }
        EXPECT_LE(stream.Position(), data.size());
        EXPECT_EQ(target.Styles, TFontInfo(true).Styles);
    };
    // Tries each proper prefix, from no data up to one byte short. The full length is left out
    // because it reads without an error.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        expectReadError(whole.left(length), StreamMessages::ReadError);
    }
    // A text where the size unit belongs, and a byte value beyond 255 (vaInt16 300).
    expectReadError(EmptyText + EmptyText, StreamMessages::InvalidPropertyValue);
    expectReadError(EmptyText + Bytes({0x03, 0x2C, 0x01}) + Extended0, StreamMessages::InvalidPropertyValue);
    // A text length beyond the end of the stream.
    expectReadError(Bytes({0x0C, 0x00, 0x00, 0x00, 0x40, 'x'}), StreamMessages::ReadError);
}

TEST(EditorTemplatesTest, ShortcutPoolHoldsCtrl0ToCtrl9)
{
    const TFontTemplShortcuts shortcuts;
    ASSERT_EQ(shortcuts.Items().Count(), 10);
    for (int i = 0; i < 10; ++i) {
        // 16432 is CtrlKey('0'), so the pool is ordered by digit and the index equals the digit.
        EXPECT_EQ(shortcuts.Items()[i]->Key, 16432 + i);
        EXPECT_EQ(shortcuts.Find(16432 + i), shortcuts.Items()[i]);
        EXPECT_EQ(shortcuts.Items()[i]->Templ, nullptr);
    }
    // Key 0 finds nothing, so passing the result of Find to SetShortcut leaves a template without
    // a shortcut.
    EXPECT_EQ(shortcuts.Find(0), nullptr);
    // 16442 is the first key after Ctrl+9.
    EXPECT_EQ(shortcuts.Find(16442), nullptr);
    EXPECT_EQ(shortcuts.Find(CtrlKey('A')), nullptr);
}

TEST(EditorTemplatesTest, FontTemplateDisplayTexts)
{
    const TFontTemplShortcuts shortcuts;
    struct TCase {
        int Number;
        quint16 Key;
        const char* Expected;
    };
    const TCase cases[] = {
        {-4, CtrlKey('1'), "@Fett (Strg+1)"},
        {-4, 0, "@Fett"},
        {7, CtrlKey('0'), "Fett (Strg+0)"},
        {0, 0, "Fett"},
    };
    // A negative number puts "@" before the name and a shortcut is added in brackets; 0 and 7 get
    // no "@". The template dies at the end of each round and gives its shortcut back.
    for (const TCase& c : cases) {
        TFontTempl templ(shortcuts);
        templ.Number = c.Number;
        templ.Name = QStringLiteral("Fett");
        templ.SetShortcut(shortcuts.Find(c.Key));
        EXPECT_EQ(FontTemplDisplayText(templ), QString::fromUtf8(c.Expected));
    }
}

TEST(EditorTemplatesTest, FontTemplateStreamsNumberNameAndShortcutAndBindsTheShortcutRead)
{
    // The pool is const, yet its entries can change: binding a shortcut sets Templ in the entry.
    const TFontTemplShortcuts shortcuts;
    TFontTempl source(shortcuts);
    source.Number = -3;
    source.Name = QStringLiteral("Fett");
    source.SetShortcut(shortcuts.Find(CtrlKey('1')));
    const QByteArray written = Written(source);
    // -3 as an 8-bit integer, "Fett", Ctrl+1 (16433) as a 16-bit integer, then the record.
    EXPECT_EQ(written, Bytes({0x02, 0xFD, 0x06, 0x04, 'F', 'e', 't', 't', 0x03, 0x31, 0x40}) +
                           RecordBytes(Int8(0) + Extended0, Star));

    TFontTempl target(shortcuts);
    // The target holds a shortcut of its own first, so that reading has to release it as well as
    // take over the one from the stream.
    target.SetShortcut(shortcuts.Find(CtrlKey('2')));
    TMemoryStream stream(written);
    TReader reader(stream);
    target.ReadFromStream(reader);
    EXPECT_EQ(target.Number, -3);
    EXPECT_EQ(target.Name, QStringLiteral("Fett"));
    EXPECT_EQ(target.Styles, source.Styles);
    // One shortcut, one template: Ctrl+1 moved over, Ctrl+2 is free again.
    EXPECT_EQ(target.Shortcut(), shortcuts.Find(CtrlKey('1')));
    EXPECT_EQ(shortcuts.Find(CtrlKey('1'))->Templ, &target);
    EXPECT_EQ(source.Shortcut(), nullptr);
    EXPECT_EQ(shortcuts.Find(CtrlKey('2'))->Templ, nullptr);

    // Key 0 reads as no shortcut.
    source.SetShortcut(nullptr);
    TMemoryStream noKey(Written(source));
    TReader noKeyReader(noKey);
    target.ReadFromStream(noKeyReader);
    EXPECT_EQ(target.Shortcut(), nullptr);
    // The target held Ctrl+1 until this read. The pool entry has to be cleared too, not only the
    // pointer in the template.
    EXPECT_EQ(shortcuts.Find(CtrlKey('1'))->Templ, nullptr);
}

TEST(EditorTemplatesTest, FreedFontTemplateGivesItsShortcutFree)
{
    const TFontTemplShortcuts shortcuts;
    {
        TFontTempl templ(shortcuts);
        templ.SetShortcut(shortcuts.Find(CtrlKey('9')));
        EXPECT_EQ(shortcuts.Find(CtrlKey('9'))->Templ, &templ);
    }
    // A pointer left here would refer to the template destroyed at the end of the block.
    EXPECT_EQ(shortcuts.Find(CtrlKey('9'))->Templ, nullptr);
}

TEST(EditorTemplatesTest, FontTemplatesAreIndexedByNumberAndByDisplayText)
{
    const TFontTemplShortcuts shortcuts;
    TFontTemplates templates(shortcuts);
    EXPECT_EQ(templates.FileName, QStringLiteral("FontTempls.zmkg"));
    EXPECT_EQ(templates.DefaultTempl().Styles.FirstColor, QStringLiteral("*"));

    const std::pair<int, const char*> added[] = {{5, "b"}, {-1, "Z"}, {30, "A"}, {2, "C"}};
    for (const auto& [number, name] : added) {
        auto templ = std::make_unique<TFontTempl>(shortcuts);
        templ->Number = number;
        templ->Name = QString::fromUtf8(name);
        // The pool takes ownership. Number and name, by which the indexes sort, are set before the
        // template is handed over.
        templates.Add(std::move(templ));
    }
    const auto numbers = [](const TObjPool<TFontTempl>& pool) {
        std::vector<int> result;
        for (const TFontTempl* templ : pool) {
            result.push_back(templ->Number);
        }
        return result;
    };
    // The four added templates make up the whole index. The default template is reached through
    // DefaultTempl and is not listed.
    EXPECT_EQ(numbers(templates.ByNumber()), (std::vector<int>{-1, 2, 5, 30}));
    // "@Z", "A", "b", "C": without regard to case.
    EXPECT_EQ(numbers(templates.ByDisplayText()), (std::vector<int>{-1, 30, 5, 2}));
}

TEST(EditorTemplatesTest, FormatTemplatesOfTheFramedKindsGetFontBorderAndSpacing)
{
    const TSizeRecord notSet;
    const TSizeRecord two{2, 2};
    for (const quint8 kind : {0, 1, 4, 5, 6}) {
        const TFormatTempl templ(kind);
        EXPECT_EQ(templ.Number, 0);
        EXPECT_EQ(templ.Kind, kind);
        const TParaStyle& style = templ.ParaStyle;
        for (const TSizeRecord& size : style.FirstGroup) {
            EXPECT_EQ(size, notSet);
        }
        // Kinds 4 and 5 get a font size, a background, a border and the size {2, 2} throughout the
        // second group. The other kinds tested keep the values of a new TParaStyle and have no
        // border object at all.
        if (kind == 4 || kind == 5) {
            EXPECT_EQ(templ.Font.Styles.FirstSize, (TSizeRecord{2, 10})) << int(kind);
            EXPECT_EQ(style.Background, 0xFFFFFFu);
            ASSERT_TRUE(style.Border.has_value());
            EXPECT_EQ(style.Border->Kind, 1);
            EXPECT_EQ(style.Border->Width, (TSizeRecord{2, 1}));
            EXPECT_EQ(style.Border->Color, 0u);
            EXPECT_EQ(style.Border->Style, 5);
            for (const TSizeRecord& size : style.SecondGroup) {
                EXPECT_EQ(size, two);
            }
        } else {
            EXPECT_EQ(templ.Font.Styles.FirstSize, notSet) << int(kind);
            EXPECT_EQ(style.Background, 0x20000000u);
            EXPECT_FALSE(style.Border.has_value());
            for (const TSizeRecord& size : style.SecondGroup) {
                EXPECT_EQ(size, notSet);
            }
        }
    }
}

TEST(EditorTemplatesTest, NewParagraphStyleAndBorderHoldTheirDefaults)
{
    // The values the format templates start from. For kinds 4 and 5 the border style goes from 0
    // to 5 and the colour from 0x20000000 to 0, while the border kind stays 1.
    const TParaStyle style;
    EXPECT_EQ(style.Bytes, (std::array<quint8, 3>{0, 0, 1}));
    EXPECT_EQ(style.Background, 0x20000000u);
    EXPECT_TRUE(style.Text.isEmpty());
    const TParaBorder border;
    EXPECT_EQ(border.Kind, 1);
    EXPECT_EQ(border.Width, TSizeRecord());
    EXPECT_EQ(border.Color, 0x20000000u);
    EXPECT_EQ(border.Style, 0);
    EXPECT_EQ(border.Colors, (std::array<quint32, 4>{0x20000000, 0x20000000, 0x20000000, 0x20000000}));
    EXPECT_EQ(border.Bytes, (std::array<quint8, 4>{}));
}

TEST(EditorTemplatesTest, FormatTemplatesAreIndexedByNumberAndByKindThenDisplayText)
{
    TFormatTemplates templates;
    EXPECT_EQ(templates.FileName, QStringLiteral("FormatTempls.zmkg"));
    EXPECT_EQ(templates.DefaultTempl().Number, 0);
    EXPECT_TRUE(templates.DefaultTempl().Name.isEmpty());

    struct TAdd {
        int Number;
        quint8 Kind;
        const char* Name;
    };
    const TAdd added[] = {{4, 5, "Kasten"}, {-2, 0, "Normal"}, {8, 0, "Abstand"}, {1, 4, "Hinweis"}};
    for (const TAdd& a : added) {
        // The kind goes to the constructor because it also selects the defaults for font and
        // paragraph.
        auto templ = std::make_unique<TFormatTempl>(a.Kind);
        templ->Number = a.Number;
        templ->Name = QString::fromUtf8(a.Name);
        templates.Add(std::move(templ));
    }
    QStringList byNumber, byKind;
    for (const TFormatTempl* templ : templates.ByNumber()) {
        byNumber << FormatTemplDisplayText(*templ);
    }
    for (const TFormatTempl* templ : templates.ByKind()) {
        byKind << FormatTemplDisplayText(*templ);
    }
    // By number the order is -2, 1, 4, 8. By kind the two templates of kind 0 come first, ordered
    // among themselves by display text with "@" before "A", then kind 4 and kind 5.
    EXPECT_EQ(byNumber, (QStringList{"@Normal", "Hinweis", "Kasten", "Abstand"}));
    EXPECT_EQ(byKind, (QStringList{"@Normal", "Abstand", "Hinweis", "Kasten"}));
}

TEST(EditorTemplatesTest, ListTemplatesHoldTheEightListStyles)
{
    const THtmlListTemplates templates;
    struct TExpected {
        int Kind;
        const char* Keyword;
        const char* Description;
    };
    // Sorted by keyword.
    const TExpected expected[] = {
        {10, "circle", "leerer Kreis"},
        {2, "decimal", "1.,2.,3.,4. usw."},
        {9, "disc", "gefüllter Kreis"},
        {5, "lower-alpha", "a.,b.,c.,d. usw."},
        {3, "lower-roman", "i.,ii.,iii.,iv. usw."},
        {11, "square", "Rechteck"},
        {7, "upper-alpha", "A.,B.,C.,D. usw."},
        {4, "upper-roman", "I.,II.,III.,IV. usw."},
    };
    ASSERT_EQ(templates.ByKeyword().Count(), 8);
    ASSERT_EQ(templates.ByDescription().Count(), 8);
    for (int i = 0; i < 8; ++i) {
        const THtmlListTempl* templ = templates.ByKeyword()[i];
        EXPECT_EQ(templ->Kind, expected[i].Kind);
        EXPECT_EQ(templ->Keyword, QString::fromUtf8(expected[i].Keyword));
        EXPECT_EQ(templ->Description, QString::fromUtf8(expected[i].Description));
        // Listed styles carry neither font nor paragraph style; the default template checked at
        // the end has both.
        EXPECT_EQ(templ->Flag, 1);
        EXPECT_EQ(templ->Font, nullptr);
        EXPECT_EQ(templ->ParaStyle, nullptr);
    }
    // Without regard to case: "a." and "A." (and "i." and "I.") sort as equals.
    QStringList descriptions;
    // Entries that sort as equals may come in either order. In lower case they are identical, so
    // the comparison does not depend on which comes first.
    for (const THtmlListTempl* templ : templates.ByDescription()) {
        descriptions << templ->Description.toLower();
    }
    EXPECT_EQ(descriptions,
              (QStringList{"1.,2.,3.,4. usw.", "a.,b.,c.,d. usw.", "a.,b.,c.,d. usw.", "gefüllter kreis",
                           "i.,ii.,iii.,iv. usw.", "i.,ii.,iii.,iv. usw.", "leerer kreis", "rechteck"}));

    const THtmlListTempl& standard = templates.DefaultTempl();
    // Kind 1 does not occur among the eight listed styles, so the default is a separate template.
    EXPECT_EQ(standard.Kind, 1);
    ASSERT_NE(standard.Font, nullptr);
    ASSERT_NE(standard.ParaStyle, nullptr);
    // 2, 2, 2 are also the first bytes of a newly made TFontInfo.
    EXPECT_EQ(standard.Font->Styles.FirstBytes, (std::array<quint8, 3>{2, 2, 2}));
}

}  // namespace
