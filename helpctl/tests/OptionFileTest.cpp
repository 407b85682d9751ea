/*
 * Checks the reading side of the help files: a storage hands out texts, streams and pictures, and
 * the option text parsed from it feeds the topics, browse sequences and window types. Most tests
 * parse literals written in the option file's own form, while the storage tests open a sample help
 * file and the last one opens the program's built help file. Some of the code under test works
 * through process-wide globals such as gTopics, gOptionFile and gWindowTypes. A test fills these
 * before the calls that use them and empties them at its end, so that nothing leaks into the next
 * test.
 */
#include "helpctl/BrowseSequenzes.h"
#include "helpctl/ChmStorage.h"
#include "helpctl/HelpState.h"
#include "helpctl/IniStream.h"
#include "helpctl/Topics.h"
#include "helpctl/WindowTypes.h"
#include "platform/htmlhelp/HtmlHelp.h"
#include "platform/htmlhelp/HtmlHelpRuntime.h"
#include "platform/htmlhelp/tests/support/SampleHelpFile.h"
#include "platform/rtl/CodePage.h"
#include "platform/stream/MemoryStream.h"
#include "platform/vcl/Bitmap.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The literals are ANSI bytes as in the file, with 0xAB and 0xBB around a section name. They are
// split after \xAB because a hex escape runs on through every following hex digit, so a name
// starting with a to f would be swallowed.
TIniStream options(const QByteArray& ansi)
{
    return TIniStream(AnsiToUnicode(ansi));
}

TEST(ChmStorageTest, StreamsAndPicturesOfTheHelpFileAreReadBack)
{
    const TChmStorage storage(SampleHelpFile());
    ASSERT_TRUE(storage.IsOpen());
    EXPECT_EQ(storage.ReadText(QStringLiteral("/html/Options.txt")), AnsiToUnicode(kSampleOptions));
    EXPECT_EQ(storage.ReadText(QStringLiteral("/macros/@@Project.txt")),
              QStringLiteral("SetPopupColor(12345)\r\n"));
    // A text that is not in the file reads as an empty string, the same as from a storage that
    // never opened. IsOpen tells the two apart.
    EXPECT_EQ(storage.ReadText(QStringLiteral("html/Popups.txt")), QString());

    std::unique_ptr<TMemoryStream> stream = std::make_unique<TMemoryStream>();
    EXPECT_TRUE(storage.ReadStream(QStringLiteral("images/Bild.png"), stream));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Bytes(), SamplePicture());
    // The stream still holds the picture from the call before. A failed read must empty the
    // caller's pointer, so that old bytes are not taken for the missing file's content.
    EXPECT_FALSE(storage.ReadStream(QStringLiteral("images/Fehlt.png"), stream));
    EXPECT_FALSE(stream);

    TBitmap bitmap;
    // The path differs in case from the one read above, yet finds the same picture: names inside
    // the help file are compared without regard to case.
    ASSERT_TRUE(storage.LoadPicture(QStringLiteral("IMAGES/bild.png"), bitmap));
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Height(), 3);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    // TColor keeps red in the lowest byte: 0x0A is 10, 0xC8 is 200 and 0x1E is 30.
    EXPECT_EQ(bitmap.PixelColor(1, 1), TColor(0x1EC80A));  // RGB 10, 200, 30
    EXPECT_FALSE(storage.LoadPicture(QStringLiteral("images/Fehlt.png"), bitmap));
}

TEST(ChmStorageTest, AStorageWhoseFileCannotBeOpenedReadsNothing)
{
    const TChmStorage storage(QStringLiteral("/gibt/es/nicht.chm"));
    EXPECT_FALSE(storage.IsOpen());
    EXPECT_EQ(storage.ReadText(QStringLiteral("/html/Options.txt")), QString());
    std::unique_ptr<TMemoryStream> stream;
    EXPECT_FALSE(storage.ReadStream(QStringLiteral("/html/Options.txt"), stream));
    TBitmap bitmap;
    EXPECT_FALSE(storage.LoadPicture(QStringLiteral("images/Bild.png"), bitmap));
}

TEST(IniStreamTest, SectionsLinesAndKeysAsTheOptionFileWritesThem)
{
    // Each line holds one rule. A line without the closing 0xBB is no header, so "vorher" opens no
    // section and the line after it belongs to none. Inside globals, "offen" is an ordinary line
    // for the same reason. Blanks around section names, keys and values are dropped, comments and
    // blank lines are skipped, and a bare \n ends a line as well as \r\n.
    const TIniStream ini = options(
        "\xAB"
        "vorher\r\n"
        "ohne Abschnitt\tweg\r\n"
        "\xAB globals \xBB\r\n"
        "  MainWindow \t  haupt  \r\n"
        "; Kommentar\r\n"
        "\r\n"
        "\xAB"
        "offen\r\n"
        "a\t1\r\n"
        "A\t2\r\n"
        "\xAB"
        "Zweiter\xBB\n"
        "nur Text\n"
        "Flag\t1\n"
        "Null\t0\n"
        "Minus\t-3\n"
        "Wort\tja\n");
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("globals"), QStringLiteral("Zweiter")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("GLOBALS"), QStringLiteral("mainwindow"), QStringLiteral("main")),
              QStringLiteral("haupt"));
    // Both "a" and "A" match, as keys ignore case. The first line wins, though ReadSectionValues
    // below still returns the two of them.
    EXPECT_EQ(ini.ReadString(QStringLiteral("globals"), QStringLiteral("a"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("fehlt"), QStringLiteral("a"), QStringLiteral("x")),
              QStringLiteral("x"));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("globals")),
              (QStringList{QStringLiteral("MainWindow\thaupt"),
                           QStringLiteral("\xAB"
                                          "offen"),
                           QStringLiteral("a\t1"), QStringLiteral("A\t2")}));
    // A line without a tab has no key and is listed with an empty one, so the positions still
    // match the lines of the section.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("zweiter")),
              (QStringList{QString(), QStringLiteral("Flag"), QStringLiteral("Null"), QStringLiteral("Minus"),
                           QStringLiteral("Wort")}));
    EXPECT_TRUE(ini.ReadSection(QStringLiteral("fehlt")).isEmpty());
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("Zweiter")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("vorher")));

    // A number decides by itself: 1 is true, while 0 and -3 are false even against a default of
    // true. The default counts when the key is missing or its value, such as "ja", is no number.
    const struct {
        const char* key;
        bool defaultValue;
        bool expected;
    } flags[] = {{"Flag", false, true}, {"Null", true, false}, {"Minus", true, false}, {"Wort", false, false},
                 {"Wort", true, true},  {"Fehlt", true, true}, {"Fehlt", false, false}};
    for (const auto& f : flags) {
        EXPECT_EQ(ini.ReadFlag(QStringLiteral("Zweiter"), QString::fromUtf8(f.key), f.defaultValue),
                  f.expected)
            << f.key << " " << f.defaultValue;
    }
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Zweiter"), QStringLiteral("Minus"), 0), -3);
}

TEST(IniStreamTest, TopicsSequencesAndTheirButtons)
{
    const TIniStream ini = options(
        "\xAB"
        "globals\xBB\r\nHideUnused\t1\r\n"
        "\xAB"
        "topics\xBB\r\nEins\tErstes Thema\r\nZwei\tZweites Thema\r\nDrei\tDrittes Thema\r\n"
        "\xAB"
        "sequenzes\xBB\r\nBeta\tEins,Zwei,Drei\r\nalpha\tX,Zwei\r\nNurName\r\n");
    gTopics = std::make_unique<TTopics>(ini);
    EXPECT_EQ(gTopics->GetTitle(QStringLiteral("zwei")), QStringLiteral("Zweites Thema"));
    EXPECT_EQ(gTopics->GetTitle(QStringLiteral("vier")), QString());

    TBrowseSequenzes sequences(ini);
    EXPECT_TRUE(sequences.HideUnused());
    ASSERT_EQ(sequences.Sequences().Count(), 3);
    // The sequences are sorted by name without regard to case. The file has Beta first, and a
    // plain comparison of character codes would keep it there, since "B" comes before "a".
    const TBrowseSequenz& alpha = *sequences.Sequences().Items(0);
    EXPECT_EQ(alpha.Name, QStringLiteral("alpha"));
    // A line with a name alone makes a sequence whose single topic is that name.
    const TBrowseSequenz& bare = *sequences.Sequences().Items(2);
    EXPECT_EQ(bare.Name, QStringLiteral("NurName"));
    EXPECT_EQ(bare.Topics, QStringList{QStringLiteral("NurName")});

    QLabel caption;
    QPushButton next, previous, start;
    // Topics are found without regard to case. "Eins" opens Beta, so there is nothing to go back
    // to: start and previous are disabled, and previous is hidden and has lost its tooltip.
    EXPECT_TRUE(sequences.UpdateButtons(QStringLiteral("eins"), caption, next, previous, start));
    EXPECT_EQ(caption.text(), QStringLiteral("Beta"));
    EXPECT_FALSE(start.isEnabled());
    EXPECT_FALSE(previous.isEnabled());
    EXPECT_TRUE(previous.isHidden());
    EXPECT_EQ(previous.toolTip(), QString());
    EXPECT_TRUE(next.isEnabled());
    EXPECT_EQ(next.toolTip(), QStringLiteral("Zweites Thema"));
    // The button carries its target topic in this property, spelled as in the sequence, and shows
    // the topic's title as tooltip.
    EXPECT_EQ(next.property("HelpKeyword").toString(), QStringLiteral("Zwei"));

    // "Zwei" is in both sequences: the one last in name order wins.
    EXPECT_TRUE(sequences.UpdateButtons(QStringLiteral("Zwei"), caption, next, previous, start));
    EXPECT_EQ(caption.text(), QStringLiteral("Beta"));
    // In alpha the first topic would be X, so this also proves that the buttons follow Beta and
    // not just the caption.
    EXPECT_EQ(start.property("HelpKeyword").toString(), QStringLiteral("Eins"));
    EXPECT_FALSE(start.isHidden());
    EXPECT_EQ(previous.toolTip(), QStringLiteral("Erstes Thema"));

    EXPECT_TRUE(sequences.UpdateButtons(QStringLiteral("Drei"), caption, next, previous, start));
    EXPECT_FALSE(next.isEnabled());
    EXPECT_TRUE(next.isHidden());
    // A topic in no sequence is reported by the return value, and the caption keeps its former
    // text. A caller has to look at the result before showing it.
    EXPECT_FALSE(sequences.UpdateButtons(QStringLiteral("Vier"), caption, next, previous, start));
    EXPECT_EQ(caption.text(), QStringLiteral("Beta"));

    QMenu menu;
    menu.addAction(QStringLiteral("vorhanden"));
    // The three sequences go above the action that was there already. Their commands count up from
    // 6300 in name order, so 6302 is the last one in use and 6303 finds nothing.
    sequences.AddMenuItems(menu);
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("alpha"));
    EXPECT_EQ(menu.actions()[0]->data().toInt(), 6300);
    EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("Beta"));
    EXPECT_EQ(menu.actions()[1]->data().toInt(), 6301);
    EXPECT_EQ(menu.actions()[3]->text(), QStringLiteral("vorhanden"));
    ASSERT_TRUE(sequences.FindByCommand(6301));
    EXPECT_EQ(sequences.FindByCommand(6301)->FirstTopic(), QStringLiteral("Eins"));
    EXPECT_FALSE(sequences.FindByCommand(6303));
    gTopics.reset();
}

TEST(WindowTypesTest, TheListedTypeOfAHelpWindowIsFound)
{
    gHelpFilePath = SampleHelpFile();
    // "fremd" is listed first but no window of that type is opened, so the search has to go on to
    // the second name.
    gOptionFile =
        std::make_unique<TIniStream>(AnsiToUnicode("\xAB"
                                                   "windows\xBB\r\nfremd\r\nmain\r\n"));
    LoadWindowTypes();
    EXPECT_EQ(gWindowTypes, (QStringList{QStringLiteral("fremd"), QStringLiteral("main")}));
    // The part after ">" names the window type in which the topic opens.
    const QByteArray topic = (SampleHelpFile() + QStringLiteral("::/html/Start.htm>main")).toUtf8();
    QWidget* window = hhctrl::HtmlHelpA(nullptr, topic.constData(), HH_DISPLAY_TOPIC, 0);
    ASSERT_TRUE(window);
    const HH_WINTYPEA* type = FindWindowType(window);
    ASSERT_TRUE(type);
    EXPECT_STREQ(type->pszType, "main");
    QWidget other;
    EXPECT_FALSE(FindWindowType(&other));
    EXPECT_FALSE(FindWindowType(nullptr));
    gOptionFile.reset();
    gWindowTypes.clear();
    THtmlHelpRuntime::Release();
}

// Needs the built help file in the binary directory. The window named as MainWindow must also be
// listed under windows, as that list is what LoadWindowTypes takes its names from.
TEST(ChmStorageTest, TheProgramsHelpFileCarriesTheOptionsOfItsWindow)
{
    const TChmStorage storage(QStringLiteral(ZKX_BINARY_DIR "/bin/ZKX3_Main.chm"));
    ASSERT_TRUE(storage.IsOpen());
    const TIniStream ini(storage.ReadText(QStringLiteral("/html/Options.txt")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("globals"), QStringLiteral("MainWindow"), QString()),
              QStringLiteral("main"));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("windows")), QStringList{QStringLiteral("main")});
}

}  // namespace
