/*
 * Exercises the object lists, the text helpers and the per-user file paths with plain calls; no
 * window is opened. The list tests use small records whose Key decides the order while Serial
 * tells records with equal keys apart. In the text tests positions count from 1 and 0 means not
 * found, and some cases pin down when an output argument keeps its old value. The last test works
 * on a real folder on disk, which it removes before asking for it again.
 */
#include "helpctl/HelpUserFiles.h"
#include "helpctl/ObjPool.h"
#include "helpctl/TextHelpers.h"
#include "platform/shell/ShellFolders.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <memory>

namespace {

struct TItem {
    int Key;
    int Serial;
};

// Negative, zero or positive as Key of a is below, equal to or above that of b. Plain subtraction
// is enough because the keys used here are small and cannot overflow an int.
int compareKeys(const TItem* a, const TItem* b)
{
    return a->Key - b->Key;
}

TEST(ObjPoolTest, SortedPoolsKeepNewEqualItemsFirst)
{
    TObjPool<TItem> pool(&compareKeys, true);
    EXPECT_TRUE(pool.Sorted());
    // All three items have key 5, and each Add must answer 0: an equal item goes in front of those
    // already there. Serials then stand as 3, 2, 1.
    for (int serial = 1; serial <= 3; ++serial) {
        EXPECT_EQ(pool.Add(std::make_unique<TItem>(TItem{5, serial})), 0);
    }
    pool.Add(std::make_unique<TItem>(TItem{1, 4}));
    pool.Add(std::make_unique<TItem>(TItem{9, 5}));
    ASSERT_EQ(pool.Count(), 5);
    // After keys 1 and 9 the serials run 4, 3, 2, 1, 5, so the block of equal keys starts at index
    // 1 and ends at index 3.
    EXPECT_EQ(pool.Items(1)->Serial, 3);
    EXPECT_EQ(pool.Items(3)->Serial, 1);
    // No stored item has serial 0, so a hit can only come from comparing keys. The search must
    // give the first of the equal items, index 1, not just some match.
    const TItem probe{5, 0};
    int index = -1;
    EXPECT_TRUE(pool.FindIndex(&probe, index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(pool.Find(&probe)->Serial, 3);
}

TEST(ObjPoolTest, UnsortedPoolsSearchLinearlyAndWithoutCompareFindNothing)
{
    TObjPool<TItem> pool(&compareKeys, true);
    // With sorting off, key 7 stays at index 0 and key 3 at index 1, the order of adding. The
    // lookup still goes through the compare function, since the probe is a different object.
    pool.SetSorted(false);
    pool.Add(std::make_unique<TItem>(TItem{7, 1}));
    pool.Add(std::make_unique<TItem>(TItem{3, 2}));
    const TItem probe{3, 0};
    EXPECT_EQ(pool.IndexOf(&probe), 1);
    // Switching sorting on also reorders what is already in the list: key 3 moves ahead of key 7.
    pool.SetSorted(true);
    EXPECT_EQ(pool.Items(0)->Key, 3);

    // Without a compare function even the pointer that was added is not found, and SetSorted(true)
    // has no effect.
    TItem held{3, 9};
    TObjPool<TItem> bare(nullptr, false);
    EXPECT_FALSE(bare.Sorted());
    bare.Add(&held);
    EXPECT_EQ(bare.IndexOf(&held), -1);
    int index = 42;
    EXPECT_FALSE(bare.FindIndex(&held, index));
    bare.SetSorted(true);
    EXPECT_FALSE(bare.Sorted());
}

TEST(ObjPoolTest, SortListTakesOverAnotherListAndRemovesByIdentity)
{
    TSortList<TItem> source(nullptr, nullptr, nullptr, true);
    source.Add(std::make_unique<TItem>(TItem{2, 1}));
    source.Add(std::make_unique<TItem>(TItem{1, 2}));
    TSortList<TItem> copy([](const TItem* a, const TItem* b, int) { return a->Key - b->Key; }, nullptr,
                          nullptr, true);
    copy.Add(std::make_unique<TItem>(TItem{8, 0}));
    // The old item with key 8 is replaced. The function gets each source item and its index,
    // making {20, 0} and {10, 1}; the compare function of copy then puts key 10 first, whose
    // Serial is the source index 1.
    copy.AssignFrom(source, [](const TItem* item, int index) {
        return std::make_unique<TItem>(TItem{item->Key * 10, index});
    });
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(0)->Key, 10);
    EXPECT_EQ(copy.Items(0)->Serial, 1);

    TSortList<TItem> view(nullptr, nullptr, nullptr, false);
    // Without a function the list takes the source's own pointers, so both lists refer to the same
    // items.
    view.AssignFrom(source);
    ASSERT_EQ(view.Count(), 2);
    EXPECT_EQ(view.Items(1), source.Items(1));
    // Equal in both values to the first source item but at another address, so Remove must leave
    // the list alone.
    TItem stranger{2, 1};
    view.Remove(&stranger);
    EXPECT_EQ(view.Count(), 2);
    view.Remove(source.Items(0));
    ASSERT_EQ(view.Count(), 1);
    EXPECT_EQ(view.Items(0), source.Items(1));
    // Comes after the checks on view because the one entry left in view is the very item that
    // source gives up here.
    source.Remove(source.Items(1));
    EXPECT_EQ(source.Count(), 1);
}

TEST(TextHelpersTest, SearchesFindTextWithoutRegardToCase)
{
    const QString text = QStringLiteral("Ein Text mit ÄRGER und ärger");
    // Counting from 1, "Text" starts at 5, "ÄRGER" at 14 and "ärger" at 24. Starting at 15 skips
    // the first of the two; a start of 0 finds nothing, although "Ein" stands at 1.
    EXPECT_EQ(PosTextFrom(QStringLiteral("text"), text, 1), 5);
    EXPECT_EQ(PosTextFrom(QStringLiteral("ärger"), text, 1), 14);
    EXPECT_EQ(PosTextFrom(QStringLiteral("ärger"), text, 15), 24);
    EXPECT_EQ(PosTextFrom(QStringLiteral("ärger"), text, 25), 0);
    EXPECT_EQ(PosTextFrom(QStringLiteral("Ein"), text, 0), 0);
    // Backwards, a start beyond the 28 characters is allowed and gives the last match, 24. From 23
    // that match lies too far right, so 14 is the answer.
    EXPECT_EQ(PosTextBack(QStringLiteral("ÄRGER"), text, 100), 24);
    EXPECT_EQ(PosTextBack(QStringLiteral("ärger"), text, 23), 14);
    EXPECT_EQ(PosTextBack(QStringLiteral("fehlt"), text, 100), 0);
}

TEST(TextHelpersTest, SearchesCompareThroughTheCodePagesCapitals)
{
    // "ß" has no capital of its own: it matches itself only, never "SS".
    struct TCase {
        const char* Searched;
        const char* Text;
        int From;  // PosTextFrom from 1
        int Back;  // PosTextBack from the end
    };
    // No text holds more than one match, so searching from either end must give the same position.
    const TCase cases[] = {
        {"ße", "Straße x", 5, 5}, {"STRAßE", "straße", 1, 1},      {"ss", "Straße", 0, 0},
        {"ß", "Kuss", 0, 0},      {"œuvre", "Chef-d'ŒUVRE", 8, 8}, {"ÿ", "LŸS", 2, 2},
    };
    for (const TCase& c : cases) {
        const QString searched = QString::fromUtf8(c.Searched);
        const QString text = QString::fromUtf8(c.Text);
        EXPECT_EQ(PosTextFrom(searched, text, 1), c.From) << c.Searched << " in " << c.Text;
        // The size counts characters of the decoded string: "Straße x" has 8, though it takes 9
        // bytes in the table.
        EXPECT_EQ(PosTextBack(searched, text, int(text.size())), c.Back) << c.Searched << " in " << c.Text;
    }
}

TEST(TextHelpersTest, MarksCutAndReplaceTheTextBetweenThem)
{
    QString path = QStringLiteral("vorher");
    // The result is the position of the opening mark, 3 for "mk:" and 4 for "its:". Single colons
    // inside the extracted text do not end it; only the double one does.
    EXPECT_EQ(ExtractBetween(QStringLiteral("mk:@MSITStore:C:\\Hilfe\\ZKX.chm::/html/a.htm"),
                             QStringLiteral(":"), QStringLiteral("::"), path, 1),
              3);
    EXPECT_EQ(path, QStringLiteral("@MSITStore:C:\\Hilfe\\ZKX.chm"));
    EXPECT_EQ(ExtractBetween(QStringLiteral("its:C:\\Hilfe\\ZKX.chm::/html/a.htm"), QStringLiteral(":"),
                             QStringLiteral("::"), path, 1),
              4);
    EXPECT_EQ(path, QStringLiteral("C:\\Hilfe\\ZKX.chm"));
    // The closing mark is missing, so the answer is 0 and path keeps the value of the previous
    // call. Here the start position comes before the output argument.
    EXPECT_EQ(ExtractBetweenFrom(QStringLiteral("a:b"), QStringLiteral(":"), QStringLiteral("::"), 1, path),
              0);
    EXPECT_EQ(path, QStringLiteral("C:\\Hilfe\\ZKX.chm"));

    QString result;
    // With false the marks stay and only the text between the first pair changes.
    ReplaceBetween(QStringLiteral("<b>x</b> <b>y</b>"), QStringLiteral("<b>"), QStringLiteral("</b>"), result,
                   false, 1, QStringLiteral("z"));
    EXPECT_EQ(result, QStringLiteral("<b>z</b> <b>y</b>"));
    // With true the marks go as well, found regardless of case. The negative start picks the last
    // pair, so the first one survives.
    ReplaceBetween(QStringLiteral("<b>x</b> <b>y</b>"), QStringLiteral("<B>"), QStringLiteral("</B>"), result,
                   true, -100, QString());
    EXPECT_EQ(result, QStringLiteral("<b>x</b> "));
    // An unclosed mark replaces nothing, but result is still overwritten, with the unchanged
    // input.
    ReplaceBetween(QStringLiteral("<b>x"), QStringLiteral("<b>"), QStringLiteral("</b>"), result, true, 1,
                   QStringLiteral("z"));
    EXPECT_EQ(result, QStringLiteral("<b>x"));
}

TEST(TextHelpersTest, FieldsNumbersAndCharacters)
{
    // Fields count from 0, and an index past the last one gives an empty string.
    EXPECT_EQ(GetField(QStringLiteral("a,b,c"), QLatin1Char(','), 0), QStringLiteral("a"));
    EXPECT_EQ(GetField(QStringLiteral("a,b,c"), QLatin1Char(','), 2), QStringLiteral("c"));
    EXPECT_EQ(GetField(QStringLiteral("a,b,c"), QLatin1Char(','), 3), QString());
    // A leading minus belongs to the number, but one between digits spoils it: "12-3" gives the
    // default 42, just like a text without digits.
    EXPECT_EQ(FirstNumber(QStringLiteral("P#123"), -1), 123);
    EXPECT_EQ(FirstNumber(QStringLiteral("Wert -7 Ende"), 0), -7);
    EXPECT_EQ(FirstNumber(QStringLiteral("keine"), 42), 42);
    EXPECT_EQ(FirstNumber(QStringLiteral("12-3"), 42), 42);
    // The first tab is the cut, so later ones stay in the rest. A text without the mark comes back
    // whole.
    EXPECT_EQ(TextBeforeChars(QStringLiteral("Name\tWert"), QStringLiteral("\t")), QStringLiteral("Name"));
    EXPECT_EQ(TextAfterChars(QStringLiteral("Name\tWert\tx"), QStringLiteral("\t")),
              QStringLiteral("Wert\tx"));
    EXPECT_EQ(TextAfterChars(QStringLiteral("Name"), QStringLiteral("\t")), QStringLiteral("Name"));
    EXPECT_EQ(TextAfterLast(QStringLiteral("a:b:c.hhc"), QLatin1Char(':')), QStringLiteral("c.hhc"));
    EXPECT_EQ(TextAfterLast(QStringLiteral("c.hhc"), QLatin1Char(':')), QStringLiteral("c.hhc"));
    // The index counts from 1 and moves on even past the end: 2 gives 'b', 3 gives the null
    // character, and 4 is left.
    int index = 2;
    EXPECT_EQ(NextChar(QStringLiteral("ab"), index), QLatin1Char('b'));
    EXPECT_EQ(NextChar(QStringLiteral("ab"), index), QChar(0));
    EXPECT_EQ(index, 4);
    // A character that is no hex digit counts as 0, so "1g" is 1 * 16 + 0. With nine digits the
    // first is shifted out of the 32 bits.
    EXPECT_EQ(HexToInt(QStringLiteral("1g")), 16);
    EXPECT_EQ(HexToInt(QStringLiteral("fF")), 255);
    EXPECT_EQ(HexToInt(QStringLiteral("123456789")), 0x23456789);
    EXPECT_TRUE(SameLeft(QStringLiteral("Hilfe1"), QStringLiteral("Hilfe2"), 5));
    EXPECT_FALSE(SameLeft(QStringLiteral("Hilfe"), QStringLiteral("hilfe"), 5));
}

TEST(HelpUserFilesTest, PerUserFilesLieBelowTheUsersDataFolderWhichIsCreated)
{
    const QString folder = SHGetFolderPath(CSIDL_APPDATA) + QStringLiteral("/K+M Zorbel/HTML Help/");
    // Removed first, so that finding the folder afterwards proves that HelpUserFolder created it.
    QDir(folder).removeRecursively();
    EXPECT_EQ(HelpUserFolder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Directory and old extension are dropped, and the new extension is passed with its dot.
    EXPECT_EQ(HelpUserFile(QStringLiteral("/opt/zkx/ZKX3_Main.chm"), QStringLiteral(".dat")),
              folder + QStringLiteral("ZKX3_Main.dat"));
}

}  // namespace
