/*
 * Checks the text parsers of the help system on literal input, without opening a help file.
 * Locations are split into file, topic and window, raw bytes are decoded in either of two
 * encodings, and sitemap HTML becomes a tree of entries. Each test compares the parsed parts with
 * values written beside the input.
 */
#include "platform/htmlhelp/HelpLocation.h"
#include "platform/htmlhelp/HelpText.h"
#include "platform/htmlhelp/Sitemap.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpLocationTest, FileTopicAndWindowAreTakenApart)
{
    // Topic and window are optional and independent of each other: ">popup" may follow the file
    // directly or come after an empty topic. Blanks around the parts are dropped, a missing
    // leading slash is added, backslashes are turned round, and the mk:@MSITStore: and ms-its:
    // prefixes disappear.
    const struct {
        const char* text;
        const char* file;
        const char* topic;
        const char* window;
    } cases[] = {
        {"/p/ZKX3_Main.chm", "/p/ZKX3_Main.chm", "", ""},
        {" /p/ZKX3_Main.chm ::html/Start.htm ", "/p/ZKX3_Main.chm", "/html/Start.htm", ""},
        {"/p/a.chm::/html/Start.htm>main", "/p/a.chm", "/html/Start.htm", "main"},
        {"/p/a.chm>popup", "/p/a.chm", "", "popup"},
        {"/p/a.chm::>main", "/p/a.chm", "", "main"},
        {"mk:@MSITStore:/p/a.chm::/html/x.htm#teil>main", "/p/a.chm", "/html/x.htm#teil", "main"},
        {"ms-its:/p/a.chm::\\html\\x.htm", "/p/a.chm", "/html/x.htm", ""},
    };
    for (const auto& c : cases) {
        const THelpLocation location = THelpLocation::Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(location.File, QString::fromUtf8(c.file)) << c.text;
        EXPECT_EQ(location.Topic, QString::fromUtf8(c.topic)) << c.text;
        EXPECT_EQ(location.Window, QString::fromUtf8(c.window)) << c.text;
    }
    // Topic keeps the anchor, as the table shows; TopicPath and Anchor split it at the hash sign,
    // which belongs to neither.
    const THelpLocation anchored = THelpLocation::Parse(QStringLiteral("a.chm::/x.htm#teil"));
    EXPECT_EQ(anchored.TopicPath(), QStringLiteral("/x.htm"));
    EXPECT_EQ(anchored.Anchor(), QStringLiteral("teil"));
}

TEST(HelpTextTest, AnsiAndUtf8TextsAreBothRead)
{
    // The literals are split because a hex escape takes in every hex digit that follows, so the
    // "e" would become part of \xDF. The byte F6 cannot occur in valid UTF-8, which marks this
    // text as ANSI.
    EXPECT_EQ(DecodeHelpText("Gr\xF6\xDF"
                             "e \xAB"
                             "a\xBB"),
              QStringLiteral("Größe «a»"));
    EXPECT_EQ(DecodeHelpText("Gr\xC3\xB6\xC3\x9F"
                             "e"),
              QStringLiteral("Größe"));
}

TEST(SitemapTest, NestedListsParamsAndCharacterReferencesAreRead)
{
    // The markup mixes upper and lower case, double, single and missing quotes, and unclosed LI
    // tags. The first object has another type and must leave no entry.
    const QString html = QStringLiteral(
        "<ul><li><object type=\"text/site properties\"><param name=\"Name\" value=\"nicht\"></object>"
        "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Dr&uuml;cken &amp; mehr\">"
        "<param name=\"Local\" value='html/a.htm'></OBJECT>"
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=name value=Kind>"
        "<param name=\"local\" value=\"html/b.htm\"></OBJECT></UL>"
        "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Stichwort\">"
        "<param name=\"Name\" value=\"Titel 1\"><param name=\"Local\" value=\"x.htm\">"
        "<param name=\"Name\" value=\"Titel 2\"><param name=\"Local\" value=\"y.htm\">"
        "<param name=\"See Also\" value=\"Anderes\"></OBJECT></ul>");
    const QList<TSitemapEntry> entries = ParseSitemap(html);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].Name, QStringLiteral("Drücken & mehr"));
    EXPECT_EQ(entries[0].Local(), QStringLiteral("html/a.htm"));
    ASSERT_EQ(entries[0].Children.size(), 1);
    EXPECT_EQ(entries[0].Children[0].Name, QStringLiteral("Kind"));
    EXPECT_EQ(entries[0].Children[0].Local(), QStringLiteral("html/b.htm"));
    // Three Name params give the entry name and two topic titles, each title taking the path that
    // follows it.
    ASSERT_EQ(entries[1].Topics.size(), 2);
    EXPECT_EQ(entries[1].Topics[1].Title, QStringLiteral("Titel 2"));
    EXPECT_EQ(entries[1].Topics[1].Local, QStringLiteral("y.htm"));
    EXPECT_EQ(entries[1].SeeAlso, QStringLiteral("Anderes"));
    // Two entries at the top and the child Kind make three.
    EXPECT_EQ(FlattenSitemap(entries).size(), 3);
}

}  // namespace
