/*
 * Checks TMemIniFile from reading, through editing in memory, to writing back. Most tests put raw
 * bytes into a file in a temporary folder, construct the object on that path and query it. The
 * writing tests call UpdateFile first and then compare the bytes on disk, or read them through a
 * second object. Expected texts are Unicode while the bytes on disk are Windows-1252, so a
 * comparison with umlauts checks the conversion as well.
 */
#include "platform/vcl/IniFiles.h"

#include "platform/rtl/DateTime.h"
#include "platform/stream/StreamErrors.h"
#include "tests/common/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The file is closed, and so flushed, by the QFile destructor on return, so the caller can open
// the path at once. A failed open is recorded by EXPECT_TRUE but does not stop the test, since
// ASSERT_TRUE cannot be used in a function that returns a value.
QString writeFile(const QByteArray& content)
{
    const QString path = TestEnvironment::makeTempDir(QStringLiteral("ini")) + QStringLiteral("/ZKX.opt");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

// A file that cannot be opened gives the same empty array as an empty file, so comparing the
// result with non-empty bytes fails in both cases.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Windows-1252: "Höhe" and "Hüllen-Art" as the options file holds them.
const QByteArray kOptions =
    "; Kommentar\r\n"
    "vor=der Sektion\r\n"
    "[Format1]\r\n"
    "  Verwendet = 1 \r\n"
    "Name=VHS-Papph\xFClle\r\n"
    "H\xF6he=1905\n"
    "\r\n"
    "[Datensicherung\\Automatisch]\r"
    "Pfad=C:\\Sicherung\\\r\n"
    "Datum=38353,5\r\n"
    "ohne Gleichheitszeichen\r\n"
    "[Main]\r\n"
    "H\xFCllen-Art=3\r\n"
    "Hex=0x1F\r\n"
    "Leer=\r\n"
    "Tag=24.12.2004\r\n";

}  // namespace

// The options mix CR LF with a lone LF after the 1905 line and a lone CR after the second section
// header, and the results show that each of them ends a line.
TEST(IniFilesTest, ReadsTheFileInItsOrderWithoutRegardToCase)
{
    const TMemIniFile ini(writeFile(kOptions));
    EXPECT_EQ(ini.ReadSections(),
              (QStringList{QStringLiteral("Format1"), QStringLiteral("Datensicherung\\Automatisch"),
                           QStringLiteral("Main")}));
    // The query is in lower case, but the keys come back as the file spells them, and the blank
    // line at the end of the section is not listed.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("format1")),
              (QStringList{QStringLiteral("Verwendet"), QStringLiteral("Name"), QStringLiteral("Höhe")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("FORMAT1"), QStringLiteral("name"), QString()),
              QStringLiteral("VHS-Papphülle"));
    // Blanks around key and value are dropped: "  Verwendet = 1 " is found as the key Verwendet
    // with the value 1.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Format1"), QStringLiteral("Verwendet"), QString()),
              QStringLiteral("1"));
    // Folding ASCII letters alone would not match HÖHE with Höhe; the umlaut has to be folded too.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Format1"), QStringLiteral("HÖHE"), 0), 1905);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("main"), QStringLiteral("Hüllen-Art"), 0), 3);
    // The backslash at the end of the line is part of the value and does not join the next line to
    // it.
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("Datensicherung\\Automatisch"), QStringLiteral("Pfad"), QString()),
        QStringLiteral("C:\\Sicherung\\"));
    // Unlike a lookup by key, this list also holds the line without an equals sign, unchanged and
    // in its place.
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("Datensicherung\\Automatisch")),
              (QStringList{QStringLiteral("Pfad=C:\\Sicherung\\"), QStringLiteral("Datum=38353,5"),
                           QStringLiteral("ohne Gleichheitszeichen")}));
    // The key vor stands before the first section header, so it must not turn up in a section that
    // follows.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Main"), QStringLiteral("vor"), QStringLiteral("-")),
              QStringLiteral("-"));
    // An empty value is a value; a missing key gives the default.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Main"), QStringLiteral("Leer"), QStringLiteral("x")), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Main"), QStringLiteral("Fehlt"), QStringLiteral("x")),
              QStringLiteral("x"));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("MAIN")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Fehlt")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Main"), QStringLiteral("leer")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Main"), QStringLiteral("Fehlt")));
}

TEST(IniFilesTest, TypedReadsGiveTheDefaultForBadValues)
{
    const TMemIniFile ini(writeFile(kOptions));
    const QString main = QStringLiteral("Main");
    const QString backup = QStringLiteral("Datensicherung\\Automatisch");
    // Hexadecimal text is accepted: 0x1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger(main, QStringLiteral("Hex"), 0), 31);
    EXPECT_EQ(ini.ReadInteger(main, QStringLiteral("Tag"), -1), -1);
    // For a number an empty value counts as a bad one and gives the default, whereas ReadString
    // returns it as it is.
    EXPECT_EQ(ini.ReadInteger(main, QStringLiteral("Leer"), -1), -1);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Format1"), QStringLiteral("Verwendet"), false));
    // The same bad value is read with both defaults, which shows that the default comes back and
    // not a fixed result.
    EXPECT_TRUE(ini.ReadBool(main, QStringLiteral("Tag"), true));
    EXPECT_FALSE(ini.ReadBool(main, QStringLiteral("Tag"), false));
    // The file uses a decimal comma, so "38353,5" has to be read as 38353.5.
    EXPECT_DOUBLE_EQ(ini.ReadFloat(backup, QStringLiteral("Datum"), 0.0), 38353.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(backup, QStringLiteral("Pfad"), 2.5), 2.5);
    // Dates are read as day.month.year, so 24.12.2004 is the 24th of December.
    EXPECT_DOUBLE_EQ(ini.ReadDate(main, QStringLiteral("Tag"), 0.0), EncodeDate(2004, 12, 24));
    EXPECT_DOUBLE_EQ(ini.ReadDate(main, QStringLiteral("Hex"), 7.0), 7.0);
}

TEST(IniFilesTest, WritesKeepOrderAndTheFileIsWindows1252)
{
    const QString path = writeFile("[Status]\r\nAlpha=1\r\nBeta=2\r\n");
    {
        TMemIniFile ini(path);
        // Overwriting keeps the entry in its place but takes over the spelling of the call, so
        // Alpha=1 becomes alpha=neu. The section header keeps its old spelling, [Status].
        ini.WriteString(QStringLiteral("STATUS"), QStringLiteral("alpha"), QStringLiteral("neu"));
        ini.WriteInteger(QStringLiteral("Status"), QStringLiteral("Gamma"), -3);
        // Format2 does not exist yet; the first write to it adds the section after the existing
        // ones.
        ini.WriteBool(QStringLiteral("Format2"), QStringLiteral("Verwendet"), true);
        ini.WriteFloat(QStringLiteral("Format2"), QStringLiteral("Breite"), 18.5);
        ini.WriteDate(QStringLiteral("Format2"), QStringLiteral("Datum"), EncodeDate(2024, 2, 29));
        ini.WriteString(QStringLiteral("Format2"), QStringLiteral("Höhe"), QStringLiteral("Größe"));
        ini.UpdateFile();
        EXPECT_EQ(ini.FileName(), path);
    }
    // A blank line follows each section, the last one included. The literal is split after \xDF
    // because a hex escape takes in all hex digits that follow, and the next letter, e, is one.
    EXPECT_EQ(readFile(path), QByteArray("[Status]\r\n"
                                         "alpha=neu\r\n"
                                         "Beta=2\r\n"
                                         "Gamma=-3\r\n"
                                         "\r\n"
                                         "[Format2]\r\n"
                                         "Verwendet=1\r\n"
                                         "Breite=18,5\r\n"
                                         "Datum=29.02.2024\r\n"
                                         "H\xF6he=Gr\xF6\xDF"
                                         "e\r\n"
                                         "\r\n"));
    const TMemIniFile again(path);
    EXPECT_EQ(again.ReadString(QStringLiteral("Format2"), QStringLiteral("höhe"), QString()),
              QStringLiteral("Größe"));
}

TEST(IniFilesTest, BlanksAndControlCharactersAtTheEndsOfValuesSurviveWriteAndRead)
{
    const QString path = writeFile("");
    // The index of each value serves as its key. The list holds values that trimming or the
    // removal of quotes would change, such as a lone control character at index 3 and a lone quote
    // at index 5.
    const QStringList values = {QStringLiteral("\tEinzug"),      QStringLiteral("Ende\x01"),
                                QStringLiteral(" beides "),      QStringLiteral("\x1F"),
                                QStringLiteral("\"zitiert\""),   QStringLiteral("\""),
                                QStringLiteral("innen \t frei"), QString()};
    {
        TMemIniFile ini(path);
        for (qsizetype i = 0; i < values.size(); ++i) {
            ini.WriteString(QStringLiteral("Werte"), QString::number(i), values[i]);
        }
        // Written plainly this pair would give the line "[Name=Wert]", which has the shape of a
        // section header. The read below expects it back as a key with its value.
        ini.WriteString(QStringLiteral("Werte"), QStringLiteral("[Name"), QStringLiteral("Wert]"));
        ini.UpdateFile();
    }
    const TMemIniFile again(path);
    for (qsizetype i = 0; i < values.size(); ++i) {
        // The default "fehlt" tells a lost key from the empty value at index 7.
        EXPECT_EQ(again.ReadString(QStringLiteral("Werte"), QString::number(i), QStringLiteral("fehlt")),
                  values[i])
            << i;
    }
    EXPECT_EQ(again.ReadString(QStringLiteral("Werte"), QStringLiteral("[Name"), QString()),
              QStringLiteral("Wert]"));
    // Values without blanks at their ends are stored as they are.
    EXPECT_TRUE(readFile(path).contains("6=innen \t frei\r\n"));
}

TEST(IniFilesTest, EraseDeleteAndClear)
{
    TMemIniFile ini(writeFile(kOptions));
    ini.DeleteKey(QStringLiteral("format1"), QStringLiteral("NAME"));
    // Deleting a key that does not exist changes nothing and raises nothing.
    ini.DeleteKey(QStringLiteral("Format1"), QStringLiteral("Fehlt"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Format1")),
              (QStringList{QStringLiteral("Verwendet"), QStringLiteral("Höhe")}));
    ini.EraseSection(QStringLiteral("MAIN"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Main")));
    EXPECT_EQ(ini.ReadSections().size(), 2);
    ini.Clear();
    EXPECT_TRUE(ini.ReadSections().isEmpty());
}

TEST(IniFilesTest, SetStringsParsesAndJoinsRepeatedSections)
{
    TMemIniFile ini{QString()};
    // The header [a] matches [A] without regard to case, so z joins x in the first section
    // although [ b ] stands between them. Blanks inside the brackets are dropped.
    ini.SetStrings({QStringLiteral("[A]"), QStringLiteral("x = 1"), QStringLiteral("[ b ]"),
                    QStringLiteral("y=2"), QStringLiteral("[a]"), QStringLiteral("z=3")});
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("A")),
              (QStringList{QStringLiteral("x=1"), QStringLiteral("z=3")}));
    // The lines come back in normal form: "x = 1" has become "x=1", and an empty string follows
    // each section.
    EXPECT_EQ(ini.GetStrings(),
              (QStringList{QStringLiteral("[A]"), QStringLiteral("x=1"), QStringLiteral("z=3"), QString(),
                           QStringLiteral("[b]"), QStringLiteral("y=2"), QString()}));
}

TEST(IniFilesTest, MissingFileIsEmptyAndWriteFailuresRaise)
{
    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("ini"));
    TMemIniFile ini(folder + QStringLiteral("/neu.opt"));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    ini.WriteString(QStringLiteral("Main"), QStringLiteral("a"), QStringLiteral("b"));
    ini.UpdateFile();
    EXPECT_EQ(readFile(folder + QStringLiteral("/neu.opt")), QByteArray("[Main]\r\na=b\r\n\r\n"));

    // The parent folder does not exist. The constructor and WriteString accept this, and the error
    // comes only when UpdateFile has to create the file.
    TMemIniFile nowhere(folder + QStringLiteral("/fehlt/neu.opt"));
    nowhere.WriteString(QStringLiteral("Main"), QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_THROW(nowhere.UpdateFile(), EStreamError);
    EXPECT_THROW(TMemIniFile{folder}, EStreamError);  // a folder cannot be read as a file
}
