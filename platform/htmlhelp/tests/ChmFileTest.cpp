/*
 * Reads the sample help file through its layers and compares the results with its known content.
 * The storage tests look up raw objects by path, then the system data, window types and context
 * map are decoded from that storage. The later tests go through THelpFile, which joins these parts
 * into contents, keyword and topic lookups. Each test opens the file for itself, so they share no
 * state and can run in any order.
 */
#include "platform/htmlhelp/ChmFile.h"
#include "platform/htmlhelp/ChmSystem.h"
#include "platform/htmlhelp/HelpFile.h"
#include "platform/htmlhelp/tests/support/SampleHelpFile.h"
#include "tests/common/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(ChmFileTest, ObjectsAreFoundByPathInAnyFormAndReadBackExactly)
{
    const auto file = TChmFile::Open(SampleHelpFile());
    ASSERT_TRUE(file);
    // Paths are accepted with or without a leading slash, with backslashes and in other letter
    // case. The content must match byte for byte.
    EXPECT_EQ(file->Read(QStringLiteral("/html/Options.txt")), kSampleOptions);
    EXPECT_EQ(file->Read(QStringLiteral("images/Bild.png")), SamplePicture());
    EXPECT_EQ(file->Read(QStringLiteral("\\MACROS\\@@project.TXT")), QByteArray("SetPopupColor(12345)\r\n"));
    // The lookup ignores case but returns the spelling stored in the file, which gives a topic one
    // canonical path.
    EXPECT_EQ(file->StoredPath(QStringLiteral("HTML/start.HTM")), QStringLiteral("/html/Start.htm"));
    EXPECT_TRUE(file->Contains(QStringLiteral("//html/Zweites.htm")));
    EXPECT_FALSE(file->Contains(QStringLiteral("html/Fehlt.htm")));
    // ReadObject tells a missing object from an empty one by giving no value, whereas Read gives
    // empty bytes for a missing object.
    EXPECT_FALSE(file->ReadObject(QStringLiteral("html/Fehlt.htm")).has_value());
    EXPECT_TRUE(file->Read(QStringLiteral("html/Fehlt.htm")).isEmpty());
    EXPECT_TRUE(file->Paths().contains(QStringLiteral("/html/Start.htm")));
}

TEST(ChmFileTest, FilesThatAreNoHelpFilesDoNotOpen)
{
    const QString folder = TestEnvironment::makeTempDir();
    QFile text(folder + QStringLiteral("/kaputt.chm"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The text starts with the signature of a compiled help file, so a check of those four letters
    // alone would not reject it.
    text.write("ITSF but not really a compiled help file");
    text.close();
    // A file that exists but cannot be parsed throws, while a path without a file gives an empty
    // result. Callers have to handle both.
    EXPECT_THROW(TChmFile::Open(text.fileName()), EChmError);
    EXPECT_FALSE(TChmFile::Open(folder + QStringLiteral("/fehlt.chm")));
}

TEST(ChmFileTest, SystemFileWindowTypesAndContextMapAreRead)
{
    const auto file = TChmFile::Open(SampleHelpFile());
    ASSERT_TRUE(file);
    const TChmSystemInfo system = ReadChmSystem(*file);
    EXPECT_EQ(system.ContentsFile, QStringLiteral("Inhalt.hhc"));
    EXPECT_EQ(system.IndexFile, QStringLiteral("Index.hhk"));
    EXPECT_EQ(system.DefaultTopic, QStringLiteral("html/Start.htm"));
    EXPECT_EQ(system.Title, QStringLiteral("Probehilfe"));
    EXPECT_EQ(system.DefaultWindow, QStringLiteral("main"));
    EXPECT_EQ(system.Language, 0x407u);

    const QList<THelpWindowType> types = ReadChmWindowTypes(*file);
    // The size is asserted because first() on an empty list is not allowed.
    ASSERT_EQ(types.size(), 1);
    const THelpWindowType& main = types.first();
    EXPECT_EQ(main.Name, QStringLiteral("main"));
    EXPECT_EQ(main.Caption, QStringLiteral("Probehilfe"));
    EXPECT_EQ(main.TocFile, QStringLiteral("Inhalt.hhc"));
    EXPECT_EQ(main.IndexFile, QStringLiteral("Index.hhk"));
    EXPECT_EQ(main.DefaultFile, QStringLiteral("html/Start.htm"));
    // Home and default page differ in the sample, so mixing up the two fields would show here.
    EXPECT_EQ(main.HomeFile, QStringLiteral("html/Zweites.htm"));
    EXPECT_EQ(main.Properties, 0x23520u);
    EXPECT_EQ(main.ToolBarFlags, 0x387eu);
    EXPECT_EQ(main.NavWidth, 220);
    EXPECT_EQ(main.WindowPos, Rect(10, 20, 810, 620));

    const QMap<quint32, QString> map = ReadChmContextMap(*file);
    // QMap keeps its keys sorted, so the list can be compared in ascending order whatever the
    // order in the file.
    EXPECT_EQ(map.keys(), (QList<quint32>{100, 140}));
    const auto help = THelpFile::Open(SampleHelpFile());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->ContextTopic(100), QStringLiteral("/html/Start.htm"));
    EXPECT_EQ(help->ContextTopic(140), QStringLiteral("/html/Zweites.htm"));
    // An unmapped number gives an empty topic, even right next to a mapped one such as 140.
    EXPECT_EQ(help->ContextTopic(141), QString());
}

TEST(ChmFileTest, ContentsIndexAndALinksAreRead)
{
    const auto help = THelpFile::Open(SampleHelpFile());
    ASSERT_TRUE(help);
    const QList<TSitemapEntry>& contents = help->Contents();
    ASSERT_EQ(contents.size(), 2);
    EXPECT_EQ(contents[0].Name, QStringLiteral("Willkommen"));
    EXPECT_EQ(contents[0].Local(), QStringLiteral("html/Start.htm"));
    EXPECT_EQ(contents[1].Name, QStringLiteral("Kapitel"));
    // Kapitel is a heading without a page, so its path is empty, but it still carries children.
    EXPECT_EQ(contents[1].Local(), QString());
    ASSERT_EQ(contents[1].Children.size(), 2);
    EXPECT_EQ(contents[1].Children[0].Local(), QStringLiteral("html/Zweites.htm"));

    ASSERT_EQ(help->Index().size(), 2);
    // One keyword can lead to several topics. They come back as stored paths with a leading slash,
    // unlike the contents entries, which keep the path as written.
    EXPECT_EQ(help->KeywordTopics(QStringLiteral("beide")),
              (QStringList{QStringLiteral("/html/Start.htm"), QStringLiteral("/html/Zweites.htm")}));
    EXPECT_EQ(help->KeywordTopics(QStringLiteral("Fehlt")), QStringList());
    EXPECT_EQ(help->ALinkTopics(QStringLiteral("drucken")), QStringList{QStringLiteral("/html/Zweites.htm")});
    EXPECT_EQ(help->ALinkTopics(QStringLiteral("Seite")), QStringList{QStringLiteral("/html/Zweites.htm")});
    EXPECT_EQ(help->DefaultTopic(), QStringLiteral("/html/Start.htm"));
    EXPECT_EQ(help->TopicTitle(QStringLiteral("/html/Zweites.htm")), QStringLiteral("Zweites Thema"));
}

TEST(ChmFileTest, TopicsNamedByCompilerPathsResolveToTheirObjects)
{
    const auto help = THelpFile::Open(SampleHelpFile());
    ASSERT_TRUE(help);
    // Each row pairs a written path with the stored object it must resolve to. An anchor such as
    // #oben is kept, and leading folders unknown to the help file, as in
    // C:\Projekt\HTML\zweites.HTM, are ignored. A path without an object, or an empty one, gives
    // an empty result.
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {
        {"html/start.htm", "/html/Start.htm"},
        {"\\html\\Zweites.htm#oben", "/html/Zweites.htm#oben"},
        {"/home/autor/projekt/html/Start.htm", "/html/Start.htm"},
        {"C:\\Projekt\\HTML\\zweites.HTM", "/html/Zweites.htm"},
        {"html/Fehlt.htm", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(help->ResolveTopic(QString::fromUtf8(c.text)), QString::fromUtf8(c.stored)) << c.text;
    }
}

}  // namespace
