/*
 * Drives a TMyRichEdit through its public methods and checks attributes, lines, streams, the edit
 * menu and keys. The fixture loads a known text, so the character offsets in the tests are fixed
 * numbers. Attribute tests select a range first, because GetSelAttributes and GetParagraph act on
 * the current selection; they then read the value back through the same objects. RTF is checked by
 * sending it out and in again, or by parsing both versions with ReadRtf and comparing the results.
 * The menu and key tests use the application's clipboard and focus, so they need a running
 * QApplication.
 */
#include "lib/gui/RtfReader.h"
#include "lib/widgets/MyRichEdit.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/StreamErrors.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Three paragraphs: "Eins zwei", "drei", "vier".
struct TEditFixture : testing::Test {
    TMyRichEdit edit;

    void SetUp() override
    {
        // Indents are set in pixels and stored in twips, so the expected numbers hold only at 96
        // pixels per inch: 1440 / 96 = 15 twips to a pixel. A fatal assertion keeps the test body
        // from running on another scale.
        ASSERT_EQ(edit.ScreenPPI(), 96);
        edit.Lines().SetText(QStringLiteral("Eins zwei\r\ndrei\r\nvier"));
    }
    // Selects Length characters from Start.
    void Select(int start, int length)
    {
        // The start goes first because the length counts from it. In "Eins zwei", Select(5, 4)
        // covers "zwei" and Select(0, 4) covers "Eins".
        edit.SetSelStart(start);
        edit.SetSelLength(length);
    }
};

// A stream that takes and gives nothing.
class TRefusingStream : public TStream {
public:
    qint64 Read(void*, qint64) override { return 0; }
    // Zero bytes taken is what makes SaveToStream fail: a writer has to compare this result with
    // the number of bytes it offered.
    qint64 Write(const void*, qint64) override { return 0; }
    qint64 Seek(qint64, TSeekOrigin) override { return 0; }
    qint64 Size() override { return 0; }
    void SetSize(qint64) override {}
};

// One row of the attribute table. Set works on the selection the loop has made. Check can run
// twice, before and after the RTF round trip, so it must only read and must not depend on being
// called once.
struct TAttributeCase {
    // Serves as the trace text on a failure and also decides whether the row is checked after the
    // round trip: the loop searches it for "pitch" and "31". Renaming a row can therefore change
    // what is tested.
    const char* Name;
    std::function<void(TMyRichEdit&)> Set;
    std::function<void(TMyRichEdit&)> Check;
};

}  // namespace

// Each attribute set on the selection "zwei" and read back on it; the text
// outside the selection keeps the default.
TEST_F(TEditFixture, EachAttributeSetOnASelectionReadsBack)
{
    // Builds a setter for one style. The inner lambda takes s by value, since it is called from
    // the table long after this call has returned.
    const auto style = [](TTextStyles2 s) {
        return [s](TMyRichEdit& e) { e.GetSelAttributes().SetStyle(s); };
    };
    const auto hasStyle = [](TTextStyles2 s) {
        return [s](TMyRichEdit& e) { EXPECT_EQ(e.GetSelAttributes().GetStyle(), s); };
    };
    // Rows for characters and rows for paragraphs share the table. The paragraph rows also run
    // with only "zwei" selected and read their values back through the paragraph that holds it.
    const std::vector<TAttributeCase> cases = {
        {"bold", style(tsBold), hasStyle(tsBold)},
        {"italic", style(tsItalic), hasStyle(tsItalic)},
        {"underline", style(tsUnderline), hasStyle(tsUnderline)},
        {"dotted underline", style(tsDottedUnderline), hasStyle(tsDottedUnderline)},
        {"both underlines give a single one", style(tsUnderline | tsDottedUnderline), hasStyle(tsUnderline)},
        {"strike-out", style(tsStrikeOut), hasStyle(tsStrikeOut)},
        {"superscript", style(tsSuperscript), hasStyle(tsSuperscript)},
        {"subscript", style(tsSubscript), hasStyle(tsSubscript)},
        {"size", [](TMyRichEdit& e) { e.GetSelAttributes().SetSize(11); },
         [](TMyRichEdit& e) { EXPECT_EQ(e.GetSelAttributes().GetSize(), 11); }},
        {"face", [](TMyRichEdit& e) { e.GetSelAttributes().SetName(QStringLiteral("Courier New")); },
         [](TMyRichEdit& e) { EXPECT_EQ(e.GetSelAttributes().GetName(), "Courier New"); }},
        {"face of 31 characters at most",
         [](TMyRichEdit& e) { e.GetSelAttributes().SetName(QString(40, QChar('x'))); },
         [](TMyRichEdit& e) { EXPECT_EQ(e.GetSelAttributes().GetName(), QString(31, QChar('x'))); }},
        {"colour", [](TMyRichEdit& e) { e.GetSelAttributes().SetColor(clRed); },
         [](TMyRichEdit& e) { EXPECT_EQ(e.GetSelAttributes().GetColor(), clRed); }},
        {"automatic colour",
         [](TMyRichEdit& e) {
             // Red is set first so that the automatic colour has something to remove; on fresh
             // text the check would pass without any work being done.
             e.GetSelAttributes().SetColor(clRed);
             e.GetSelAttributes().SetColor(clWindowText);
         },
         [](TMyRichEdit& e) {
             EXPECT_EQ(e.GetSelAttributes().GetColor(), clWindowText);
             // The format must hold no foreground brush at all. Comparing the colour alone would
             // not tell the automatic colour from a fixed colour of the same value.
             EXPECT_EQ(e.GetSelAttributes().Format().foreground().style(), Qt::NoBrush);
         }},
        {"back colour", [](TMyRichEdit& e) { e.GetSelAttributes().SetBackColor(clYellow); },
         [](TMyRichEdit& e) { EXPECT_EQ(e.GetSelAttributes().GetBackColor(), clYellow); }},
        {"transparent back colour",
         [](TMyRichEdit& e) {
             // As with the text colour, a visible colour goes in first, so the row proves that the
             // transparent value takes it away again.
             e.GetSelAttributes().SetBackColor(clYellow);
             e.GetSelAttributes().SetBackColor(0x10FFFFFF);
         },
         [](TMyRichEdit& e) {
             EXPECT_EQ(e.GetSelAttributes().GetBackColor(), 0x10FFFFFF);
             EXPECT_EQ(e.GetSelAttributes().Format().background().style(), Qt::NoBrush);
         }},
        {"fixed pitch", [](TMyRichEdit& e) { e.GetSelAttributes().SetPitch(TFontPitch::fpFixed); },
         [](TMyRichEdit& e) {
             EXPECT_EQ(e.GetSelAttributes().GetPitch(), TFontPitch::fpFixed);
             // Looks past the getter into the Qt font, which has to carry the fixed pitch too.
             EXPECT_TRUE(e.GetSelAttributes().Format().font().fixedPitch());
         }},
        {"variable pitch", [](TMyRichEdit& e) { e.GetSelAttributes().SetPitch(TFontPitch::fpVariable); },
         [](TMyRichEdit& e) { EXPECT_EQ(e.GetSelAttributes().GetPitch(), TFontPitch::fpVariable); }},
        {"alignment", [](TMyRichEdit& e) { e.GetParagraph().SetAlignment(2); },
         [](TMyRichEdit& e) { EXPECT_EQ(e.GetParagraph().GetAlignment(), 2); }},
        {"justified", [](TMyRichEdit& e) { e.GetParagraph().SetAlignment(3); },
         [](TMyRichEdit& e) { EXPECT_EQ(e.GetParagraph().GetAlignment(), 3); }},
        {"first indent", [](TMyRichEdit& e) { e.GetParagraph().SetFirstIndent(30); },
         [](TMyRichEdit& e) {
             EXPECT_EQ(e.GetParagraph().GetFirstIndent(), 30);
             // The paragraph format keeps twips while the setter takes pixels: 30 * 15 = 450.
             EXPECT_EQ(e.GetParagraph().Format().StartIndent, 450);
         }},
        {"left indent (from the first line)", [](TMyRichEdit& e) { e.GetParagraph().SetLeftIndent(-12); },
         [](TMyRichEdit& e) {
             // The left indent is measured from the first line, so a negative one is valid, and
             // setting it must leave the first indent at 0.
             EXPECT_EQ(e.GetParagraph().GetLeftIndent(), -12);
             EXPECT_EQ(e.GetParagraph().GetFirstIndent(), 0);
         }},
        {"right indent", [](TMyRichEdit& e) { e.GetParagraph().SetRightIndent(20); },
         [](TMyRichEdit& e) { EXPECT_EQ(e.GetParagraph().GetRightIndent(), 20); }},
        {"tab stops",
         [](TMyRichEdit& e) {
             // Three stops with different second and third members, so that a stop which loses or
             // swaps a member on its way through the RTF shows up in the comparison.
             e.GetParagraph().SetTabs({{1000, 0, 0}, {2500, 2, 1}, {4000, 3, 5}});
         },
         [](TMyRichEdit& e) {
             EXPECT_EQ(e.GetParagraph().GetTabs(),
                       (std::vector<TRtfTabStop>{{1000, 0, 0}, {2500, 2, 1}, {4000, 3, 5}}));
         }},
        {"bullets raise the left indent to 360 twips",
         [](TMyRichEdit& e) { e.GetParagraph().SetNumbering(1); },
         [](TMyRichEdit& e) {
             EXPECT_EQ(e.GetParagraph().GetNumbering(), 1);
             // 360 twips / 15 = 24 pixels. The row sets no indent itself; it comes from
             // SetNumbering.
             EXPECT_EQ(e.GetParagraph().GetLeftIndent(), 24);
         }},
        {"numbers", [](TMyRichEdit& e) { e.GetParagraph().SetNumbering(2); },
         [](TMyRichEdit& e) { EXPECT_EQ(e.GetParagraph().GetNumbering(), 2); }},
        {"no numbering sets the left indent to 0",
         [](TMyRichEdit& e) {
             // Numbering goes on first, which raises the left indent to 24, so the 0 expected
             // below shows that switching it off resets the indent.
             e.GetParagraph().SetNumbering(1);
             e.GetParagraph().SetNumbering(0);
         },
         [](TMyRichEdit& e) {
             EXPECT_EQ(e.GetParagraph().GetNumbering(), 0);
             EXPECT_EQ(e.GetParagraph().GetLeftIndent(), 0);
         }},
    };
    for (const TAttributeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row starts from newly set text. What the row before it set must not leak in, or the
        // default checks at the end of the pass would fail for the wrong row.
        edit.Lines().SetText(QStringLiteral("Eins zwei\r\ndrei"));
        Select(5, 4);
        c.Set(edit);
        // Dropping the selection and making it again has Check read what the text holds, not
        // something kept for the selection that Set worked on.
        Select(0, 0);
        Select(5, 4);
        c.Check(edit);
        // And again after the RTF went out and came back in.
        edit.SetRTFText(edit.GetRTFText());
        // The text was replaced by the load, so the range is selected anew before anything is
        // read.
        Select(5, 4);
        // Not checked after the round trip are the two pitch rows and the row with the face cut to
        // 31 characters. The search goes by the row's name, so a new row with "pitch" or "31" in
        // it would be skipped as well.
        const bool survives = std::string(c.Name).find("pitch") == std::string::npos &&
                              std::string(c.Name).find("31") == std::string::npos;
        if (survives)
            c.Check(edit);
        // "Eins" lies outside the selection the row worked on and must still have no style and the
        // automatic colour, also after the round trip.
        Select(0, 4);
        EXPECT_EQ(edit.GetSelAttributes().GetStyle(), 0);
        EXPECT_EQ(edit.GetSelAttributes().GetColor(), clWindowText);
    }
}

// A set bit in the consistent attributes means that the value is the same throughout the
// selection; a cleared bit means that it differs somewhere.
TEST_F(TEditFixture, ConsistentAttributesTellMixedSelections)
{
    Select(5, 4);
    edit.GetSelAttributes().SetStyle(tsBold);
    // Covers the plain "Eins " and the bold "zwei" together, so bold differs while italic and size
    // agree.
    Select(0, 9);
    const TConsistentAttributes2 mixed = edit.GetSelAttributes().GetConsistentAttributes();
    EXPECT_FALSE(mixed & caBold);
    EXPECT_TRUE(mixed & caItalic);
    EXPECT_TRUE(mixed & caSize);
    EXPECT_EQ(edit.GetDefAttributes().GetConsistentAttributes(), 0);

    edit.selectAll();
    edit.GetParagraph().SetLeftIndent(10);
    // An empty selection still addresses the paragraph the caret is in. The first paragraph goes
    // to 20 while the other two keep 10, which makes the left indent the mixed value.
    Select(0, 0);
    edit.GetParagraph().SetLeftIndent(20);
    edit.selectAll();
    const TParaConsistentAttributes2 para = edit.GetParagraph().GetConsistentAttributes();
    EXPECT_FALSE(para & paLeftIndent);
    EXPECT_TRUE(para & paAlignment);
    EXPECT_TRUE(para & paRightIndent);
}

TEST_F(TEditFixture, SizesAreWholePointsOfTheTwipHeight)
{
    // \fs counts half points, so 23 is 11.5 points or 230 twips. The size comes back as 11: the
    // fraction is cut off, not rounded up to 12.
    edit.SetRTFText(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs23 klein\\par}"));
    Select(0, 5);
    EXPECT_EQ(edit.GetSelAttributes().GetSize(), 11);
}

TEST_F(TEditFixture, LinesAreWholeParagraphsOfAnyLength)
{
    const QString longLine(10000, QChar('w'));
    // Replaces "drei". The length is far beyond what fits in one row of the window, so a line that
    // followed the word wrap would come back in pieces and raise the count.
    edit.Lines().Put(1, longLine);
    EXPECT_EQ(edit.Lines().Get(1), longLine);
    EXPECT_EQ(edit.Lines().Count(), 3);
    edit.Lines().Insert(0, QStringLiteral("null"));
    edit.Lines().Add(QStringLiteral("fünf"));
    // After the insertion at the front, index 2 is the long line, so this removes it and leaves
    // four lines.
    edit.Lines().Delete(2);
    edit.Lines().Put(7, QStringLiteral("nichts"));
    EXPECT_EQ(edit.Lines().Text(), QStringLiteral("null\r\nEins zwei\r\nvier\r\nfünf\r\n"));
}

TEST_F(TEditFixture, ADamagedRtfIsRefusedAndTheContentStays)
{
    edit.SetRTFText(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b fett\\par}"));
    // The RTF the edit itself writes is the reference, because it covers the formatting as well as
    // the text.
    const QString before = edit.GetRTFText();
    const char* const damaged[] = {
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 offen\\par",  // the document never closes
        "{\\rtf1 zu}} fr\\'fch",                           // closes before the end
        "  {\\rtf1{\\b halb\\par}",                        // a group stays open
    };
    // Every string must be refused before the content is touched. The third starts with blanks and
    // must still count as RTF; taken as plain text it would load and reach ADD_FAILURE.
    for (const char* rtf : damaged) {
        SCOPED_TRACE(rtf);
        try {
            edit.SetRTFText(QString::fromLatin1(rtf));
            ADD_FAILURE() << "loaded";
        } catch (const EStreamError& e) {
            EXPECT_EQ(e.Message(), "Das Laden des Streams ist misslungen");
        }
        EXPECT_EQ(edit.GetRTFText(), before);
        EXPECT_EQ(edit.toPlainText(), "fett");
    }
    // A text that is no RTF at all loads as text.
    edit.SetRTFText(QStringLiteral("nur Text"));
    EXPECT_EQ(edit.toPlainText(), "nur Text");
}

TEST_F(TEditFixture, StreamFailuresRaiseStreamErrors)
{
    TRefusingStream refusing;
    // Checked twice, first for the exact exception type and then, in the try block, for its
    // message.
    EXPECT_THROW(edit.Lines().SaveToStream(refusing), EWriteError);
    try {
        edit.Lines().SaveToStream(refusing);
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), "Das Speichern des Streams ist misslungen");
    }
    TMemoryStream damaged(QByteArray("xx{\\rtf1 {"));
    // The RTF starts behind the two leading bytes, so loading has to begin at the current
    // position. Its groups stay open, and after the failure the stream must stand at 2 again, not
    // where reading stopped.
    damaged.SetPosition(2);
    EXPECT_THROW(edit.Lines().LoadFromStream(damaged), EReadError);
    EXPECT_EQ(damaged.Position(), 2);
}

TEST_F(TEditFixture, StreamsCarryRtfOrPlainTextFromThePosition)
{
    TMemoryStream stream;
    // Saved as RTF, before plain text is switched on; the last part of the test loads these bytes
    // back.
    edit.Lines().SaveToStream(stream);
    edit.Lines().SetPlainText(true);
    TMemoryStream plain;
    edit.Lines().SaveToStream(plain);
    EXPECT_EQ(plain.Bytes(), QByteArray("Eins zwei\r\ndrei\r\nvier\r\n"));

    // A lone CR, a lone LF and CR LF each end one line, and the break at the very end adds no
    // empty line: four lines come out. The byte E4 is read as "ä".
    TMemoryStream text(QByteArray("ab\rc\nd\r\n\xE4\r"));
    edit.Lines().LoadFromStream(text);
    EXPECT_EQ(edit.Lines().Text(), QStringLiteral("ab\r\nc\r\nd\r\nä\r\n"));
    EXPECT_EQ(text.Position(), text.Size());

    edit.Lines().SetPlainText(false);
    // Saving left the position at the end, and loading reads from the position, so it has to go
    // back to the start first.
    stream.SetPosition(0);
    edit.Lines().LoadFromStream(stream);
    EXPECT_EQ(edit.Lines().Text(), QStringLiteral("Eins zwei\r\ndrei\r\nvier\r\n"));
    // Loading counts as a fresh start, not as an edit by the user.
    EXPECT_FALSE(edit.Modified());
}

TEST_F(TEditFixture, TheRtfTextComesBackAsTheSameRuns)
{
    // Mixes what is easily lost on the way: a hanging indent, a tab stop with a leader, \'80 for
    // the euro sign, a line break inside a paragraph, and a second paragraph that goes back to the
    // defaults with \pard.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Times New Roman;}}"
        "{\\colortbl ;\\red0\\green128\\blue0;}\\pard\\qc\\li720\\fi-360\\tqr\\tldot\\tx3000"
        "\\f1\\fs28\\cf1 Gr\\'fc\\'dfe\\tab\\b 5\\'80\\b0\\line\\ul unten\\par\\pard\\f0\\fs20 zwei\\par}");
    edit.SetRTFText(rtf);
    // Both texts go through the same reader and the parsed results are compared, since the edit
    // may order or write its RTF differently and still mean the same.
    const auto expected = ReadRtf(rtf.toLatin1());
    const auto actual = ReadRtf(edit.GetRTFText().toLatin1());
    ASSERT_EQ(actual->Paragraphs.size(), expected->Paragraphs.size());
    for (size_t p = 0; p < expected->Paragraphs.size(); ++p) {
        const TRtfParagraph& want = expected->Paragraphs[p];
        const TRtfParagraph& got = actual->Paragraphs[p];
        EXPECT_EQ(got.Alignment, want.Alignment);
        EXPECT_EQ(got.LeftIndent, want.LeftIndent);
        EXPECT_EQ(got.FirstIndent, want.FirstIndent);
        EXPECT_EQ(got.TabStops, want.TabStops);
        // The loop below indexes both lists by r, so a different number of runs has to stop the
        // test here.
        ASSERT_EQ(got.Runs.size(), want.Runs.size()) << p;
        for (size_t r = 0; r < want.Runs.size(); ++r) {
            EXPECT_EQ(got.Runs[r].Text, want.Runs[r].Text);
            // Font and colour indexes refer to each document's own table, so the names and colours
            // behind them are compared, not the numbers.
            EXPECT_EQ(actual->FontTable[got.Runs[r].FontIndex].Name,
                      expected->FontTable[want.Runs[r].FontIndex].Name);
            EXPECT_EQ(got.Runs[r].Size, want.Runs[r].Size);
            EXPECT_EQ(actual->ColorTable[got.Runs[r].ColorIndex],
                      expected->ColorTable[want.Runs[r].ColorIndex]);
            EXPECT_EQ(got.Runs[r].Style, want.Runs[r].Style);
        }
    }
}

TEST_F(TEditFixture, TheEditMenuHasItsItemsEnabledByState)
{
    QMenu* menu = edit.GetPopupMenu();
    EXPECT_EQ(menu->objectName(), "RichEditDefaultPopup");
    QStringList captions;
    for (const QAction* item : menu->actions()) captions.append(item->isSeparator() ? "-" : item->text());
    EXPECT_EQ(captions, (QStringList{"&Rückgängig", "-", "&Auschneiden", "&Kopieren", "&Einfügen", "&Löschen",
                                     "-", "Alles &markieren"}));
    // Looks items up by position, separators included: 0 undo, 2 cut, 3 copy, 4 paste, 5 delete, 7
    // select all.
    const auto item = [&](int i) { return menu->actions()[i]; };

    // Emptied first, since paste depends on what the clipboard holds and an earlier test may have
    // left text there.
    QApplication::clipboard()->clear();
    // Qt sends this signal when a menu is about to open, and the items get their state from it.
    // Emitting it by hand refreshes them without showing the menu, so it is repeated after each
    // change that matters below.
    emit menu->aboutToShow();
    EXPECT_FALSE(item(0)->isEnabled());  // the loaded text starts the undo history
    EXPECT_FALSE(item(2)->isEnabled());
    EXPECT_FALSE(item(3)->isEnabled());
    EXPECT_FALSE(item(4)->isEnabled());
    EXPECT_FALSE(item(5)->isEnabled());
    EXPECT_TRUE(item(7)->isEnabled());

    Select(0, 5);
    emit menu->aboutToShow();
    EXPECT_TRUE(item(2)->isEnabled());
    item(3)->trigger();  // copy "Eins "
    item(5)->trigger();  // delete
    EXPECT_EQ(edit.Lines().Get(0), "zwei");
    emit menu->aboutToShow();
    EXPECT_TRUE(item(0)->isEnabled());
    EXPECT_TRUE(item(4)->isEnabled());
    item(0)->trigger();  // undo
    EXPECT_EQ(edit.Lines().Get(0), "Eins zwei");
    // Selecting everything enables cut, but the item learns of it only from the signal emitted
    // next.
    item(7)->trigger();
    emit menu->aboutToShow();
    item(2)->trigger();  // cut all
    EXPECT_EQ(edit.toPlainText(), "");
    emit menu->aboutToShow();
    EXPECT_FALSE(item(7)->isEnabled());
    item(4)->trigger();  // paste
    EXPECT_EQ(edit.Lines().Get(0), "Eins zwei");

    QMenu own;
    edit.SetPopupMenu(&own);
    EXPECT_EQ(edit.GetPopupMenu(), &own);
}

TEST_F(TEditFixture, KeysTypeUndoAndInsertTheSoftHyphen)
{
    // Key events and shortcuts go to the widget with the focus, so the edit must be shown in an
    // active window before the first key.
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.SetSelStart(4);
    QTest::keyClicks(&edit, QStringLiteral("xy"));
    EXPECT_EQ(edit.Lines().Get(0), "Einsxy zwei");
    // Ctrl and minus put in a soft hyphen, U+00AD, which Get returns as part of the line.
    QTest::keyClick(&edit, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(edit.Lines().Get(0), QStringLiteral("Einsxy\u00AD zwei"));
    // Typing is one undo step.
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit.Lines().Get(0), "Eins zwei");
    // Loading RTF clears the undo history, so undo cannot bring back text from before the load.
    edit.SetRTFText(edit.GetRTFText());
    EXPECT_FALSE(edit.document()->isUndoAvailable());
}

TEST(MyRichEdit, TextWidthInMillimetresSetsTheClientWidth)
{
    TMyRichEdit edit;
    // 50 mm at 96 pixels per inch are 188.98 pixels, rounded up to 189 so that the text is not
    // narrower than asked.
    edit.SetTextWidth(50);
    EXPECT_EQ(edit.ClientWidth(), 191);  // ceil(50 * 96 / 25.4) + 2
}
