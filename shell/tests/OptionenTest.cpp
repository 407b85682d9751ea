/*
 * Checks how the settings move between the registry, the globals and the options file. Without a
 * file OpenOptionsFile returns false and the values can be taken from the registry; once the file
 * exists, it is read instead. The settings are spread over Optionen(), MediaContext() and
 * DocState(), so a test that reads back has to write, call DoneOptionen, clear these globals and
 * open the file again. Further tests cover missing keys, the machine-wide registry branch and the
 * import of a registry export.
 */
#include "shell/Optionen.h"

#include "model/DocumentState.h"
#include "platform/rtl/CodePage.h"
#include "platform/shell/ShellFolders.h"

#include "shell/tests/OptionenTestBase.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class OptionenTest : public OptionenTestBase {
protected:
    // Splits at CRLF after decoding the ANSI bytes, so the blank line that ends a section appears
    // as an empty string in the list.
    QStringList FileLines()
    {
        QFile file(FFileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return AnsiToUnicode(file.readAll()).split(QStringLiteral("\r\n"));
    }
};

TEST_F(OptionenTest, AFirstStartTakesOverTheRegistryAndWritesTheWholeFile)
{
    WriteRegistry(HKEY_CURRENT_USER, QStringLiteral("Status"), [](TRegistry& reg) {
        reg.WriteInteger(QStringLiteral("Teildruck"), 3);
        reg.WriteBool(QStringLiteral("Lineal"), false);
        // The registry separates the recent files by CRLF; the options file joins the same two
        // with a bar, as Kino|/daten/Serien.
        reg.WriteString(QStringLiteral("History"), QStringLiteral("Kino\r\n/daten/Serien\r\n"));
        reg.WriteInteger(QStringLiteral("Hüllen-Art"), 6);
    });
    WriteRegistry(HKEY_CURRENT_USER, QStringLiteral("Format5"), [](TRegistry& reg) {
        reg.WriteBool(QStringLiteral("Verwendet"), true);
        reg.WriteString(QStringLiteral("Name"), QStringLiteral("Blu-ray"));
    });
    WriteRegistry(HKEY_CURRENT_USER, QString(),
                  [](TRegistry& reg) { reg.WriteInteger(QStringLiteral("NewFunc"), 2); });

    EXPECT_FALSE(OpenOptionsFile(FFileName));
    ReadRegistryOptions();
    WriteOptions();
    WriteFormats();
    DoneOptionen();

    EXPECT_EQ(Optionen().gTeildruck, 3);
    EXPECT_FALSE(Optionen().gLineal);
    EXPECT_EQ(Optionen().gHistory, (QStringList{QStringLiteral("Kino"), QStringLiteral("/daten/Serien")}));
    const THuellenArt& format5 = MediaContext().Shell.gHuellenArten[5];
    EXPECT_TRUE(format5.Verwendet);
    EXPECT_EQ(format5.Name, QStringLiteral("Blu-ray"));
    EXPECT_EQ(format5.Breite, 2560);  // the built-in size where the registry holds none
    EXPECT_EQ(MediaContext().Shell.gHuellenArtCount, 6);

    const QStringList lines = FileLines();
    // NewFunc got here through ReadRegistryOptions, as this test does not call WriteNewFuncLevel.
    // No RootPath line follows, because WriteRootPath was not called either.
    EXPECT_EQ(lines.mid(0, 3),
              (QStringList{QStringLiteral("[Main]"), QStringLiteral("NewFunc=2"), QString()}));
    // The order of the keys is checked too. Teildruck, Lineal, History and Hüllen-Art come from
    // the registry and the rest are defaults, with switches stored as 0 or 1.
    const QStringList status = {
        QStringLiteral("[Status]"),          QStringLiteral("History=Kino|/daten/Serien"),
        QStringLiteral("WarnKeinDrucker=1"), QStringLiteral("BackupFile=1"),
        QStringLiteral("Entwurf=0"),         QStringLiteral("Mark-Innere=1"),
        QStringLiteral("Lineal=0"),          QStringLiteral("Programm-Start=0"),
        QStringLiteral("AltDataPath=0"),     QStringLiteral("Teildruck=3"),
        QStringLiteral("Mark-Rücken=1"),     QStringLiteral("Hüllen-Art=6"),
        QStringLiteral("Daten-Quelle=0"),    QStringLiteral("Dat-Kass-Nr="),
        QStringLiteral("ZFL-Kass-Nr=-1"),    QStringLiteral("ZMD-Kass-Nr=-1"),
        QStringLiteral("DlgAutoUpdate=1"),   QString()};
    EXPECT_EQ(lines.mid(3, status.size()), status);
    // indexOf gives -1 for a missing section, so the ASSERT stops the test before mid takes lines
    // from the wrong place.
    const int format1 = static_cast<int>(lines.indexOf(QStringLiteral("[Format1]")));
    ASSERT_GT(format1, 0);
    EXPECT_EQ(lines.mid(format1, 7),
              (QStringList{QStringLiteral("[Format1]"), QStringLiteral("Verwendet=1"),
                           QStringLiteral("Name=VHS-Papphülle"), QStringLiteral("Breite=2320"),
                           QStringLiteral("Höhe=1880"), QStringLiteral("Rücken=260"), QString()}));
    EXPECT_TRUE(lines.contains(QStringLiteral("[Format8]")));

    // The next start reads the file (and the registry no more).
    ResetOptionen();
    ResetMediaContext();
    EXPECT_TRUE(OpenOptionsFile(FFileName));
    ReadFormats();
    EXPECT_EQ(Optionen().gTeildruck, 3);
    EXPECT_EQ(Optionen().gHuellenArt, 6);
    EXPECT_EQ(ReadNewFuncLevel(), 2);
    EXPECT_EQ(MediaContext().Shell.gHuellenArten[5].Name, QStringLiteral("Blu-ray"));
}

TEST_F(OptionenTest, WhatIsWrittenReadsBackAndFourRecentFilesSurvive)
{
    EXPECT_FALSE(OpenOptionsFile(FFileName));
    // The values differ from the defaults, for instance Teildruck 0 instead of 2 and Hüllen-Art 7
    // instead of 1, so a key that was not read back would show.
    TOptionen& o = Optionen();
    o.gHistory = {QStringLiteral("Eins"), QStringLiteral("/daten/Zwei"), QStringLiteral("Drei"),
                  QStringLiteral("Vier")};
    o.gWarnKeinDrucker = false;
    o.gBackupFileOption = false;
    DocState().gEntwurf = true;
    o.gProgrammStart = 2;
    o.gTeildruck = 0;
    o.gHuellenArt = 7;
    o.gDlgAutoUpdate = false;
    o.gRootPath = QStringLiteral("/daten/ZKX/");
    MediaContext().Medium.gDatenQuelle = dqZfl;
    MediaContext().Shell.gDatKassNr = QStringLiteral("K_A-001.kxd");
    WriteOptions();
    // The root path and the NewFunc level have writers of their own, which must run before
    // DoneOptionen ends the work on the file.
    WriteRootPath();
    WriteNewFuncLevel(1);
    DoneOptionen();

    ResetOptionen();
    ResetMediaContext();
    // This flag lives in the document state, not in the two globals reset above; left true, it
    // would pass the check below without having been read.
    DocState().gEntwurf = false;
    ASSERT_TRUE(OpenOptionsFile(FFileName));
    const TOptionen& r = Optionen();
    EXPECT_EQ(r.gHistory.size(), 4);
    EXPECT_EQ(r.gHistory.value(3), QStringLiteral("Vier"));
    EXPECT_EQ(r.gHistory.value(1), QStringLiteral("/daten/Zwei"));
    EXPECT_FALSE(r.gWarnKeinDrucker);
    EXPECT_FALSE(r.gBackupFileOption);
    EXPECT_TRUE(DocState().gEntwurf);
    EXPECT_EQ(r.gProgrammStart, 2);
    EXPECT_EQ(r.gTeildruck, 0);
    EXPECT_EQ(r.gHuellenArt, 7);
    EXPECT_FALSE(r.gDlgAutoUpdate);
    EXPECT_EQ(r.gRootPath, QStringLiteral("/daten/ZKX/"));
    // The source is set as dqZfl in the media context but is read back as the number 1 in a
    // separate option.
    EXPECT_EQ(r.gDatenQuelleOption, 1);
    EXPECT_EQ(MediaContext().Shell.gDatKassNr, QStringLiteral("K_A-001.kxd"));
    EXPECT_EQ(ReadNewFuncLevel(), 1);
}

TEST_F(OptionenTest, MissingKeysGiveTheDefaults)
{
    QFile file(FFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Status]\r\nTeildruck=kaputt\r\n");
    file.close();
    ASSERT_TRUE(OpenOptionsFile(FFileName));
    ReadFormats();
    const TOptionen& o = Optionen();
    EXPECT_TRUE(o.gHistory.isEmpty());
    EXPECT_TRUE(o.gWarnKeinDrucker);
    EXPECT_TRUE(o.gMarkInnere);
    EXPECT_TRUE(o.gMarkRuecken);
    // The key is there, but its text is no number, so the default 2 applies as it would for a
    // missing key.
    EXPECT_EQ(o.gTeildruck, 2);
    EXPECT_EQ(o.gHuellenArt, 1);
    EXPECT_EQ(o.gRootPath, SHGetFolderPath(CSIDL_PERSONAL) + QStringLiteral("/ZKX-Daten/"));
    EXPECT_EQ(MediaContext().Shell.gHuellenArten, gHuellenArtDefaults);
    EXPECT_EQ(MediaContext().Shell.gHuellenArtCount, 5);
    EXPECT_EQ(ReadNewFuncLevel(), 0);
}

TEST_F(OptionenTest, TheMachineWideRootPathAndTheOldVersionsComeFromTheLocalMachine)
{
    WriteRegistry(HKEY_LOCAL_MACHINE, QString(), [](TRegistry& reg) {
        reg.WriteString(QStringLiteral("RootPath"), QStringLiteral("D:\\ZKX\\"));
    });
    EXPECT_EQ(DefaultRootPath(), QStringLiteral("D:/ZKX/"));
    // Looking up the machine-wide value must leave the shared registry object on the current
    // user's branch.
    EXPECT_EQ(gRegistry.RootKey(), HKEY_CURRENT_USER);

    EXPECT_FALSE(Optionen().gOldVersion1);
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    // The leading backslash makes the path start at the root key, and true creates the key. Its
    // mere existence marks the old version; no value is needed.
    ASSERT_TRUE(reg.OpenKey(QLatin1Char('\\') + GetProductRegKey(8), true));
    reg.CloseKey();
    InitOptionen();
    EXPECT_FALSE(Optionen().gOldVersion1);
    EXPECT_TRUE(Optionen().gOldVersion2);
    EXPECT_EQ(gRegistryBaseKey, GetProductRegKey(9));
}

TEST_F(OptionenTest, ARegistryExportIsImported)
{
    const QString exportName = FFolder + QStringLiteral("/Export.reg");
    const QString base = QStringLiteral("[HKEY_CURRENT_USER\\Software\\K+M Zorbel\\Zorbel's Schubera\\3.xx");
    // A .reg file doubles each backslash inside quoted values and C++ doubles it again, so four in
    // the source stand for one in the path. The dword values are hexadecimal.
    const QString text =
        QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n") + base +
        QStringLiteral("]\r\n\"RootPath\"=\"C:\\\\Fremd\\\\\"\r\n\"NewFunc\"=dword:00000002\r\n\r\n") + base +
        QStringLiteral(
            "\\Status]\r\n\"Teildruck\"=dword:00000003\r\n"
            "\"Dat-Kass-Nr\"=\"K_B-002.kxd\"\r\n\"History\"=\"C:\\\\Layouts\\\\Kino\"\r\n"
            "\"Lineal\"=dword:zz\r\n\r\n") +
        base + QStringLiteral("\\Format3]\r\n\"Name\"=\"Buch\"\r\n");
    QFile file(exportName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xFE");
    // size() counts 16-bit units, hence two bytes for each; the mark FF FE before them announces
    // UTF-16 in little-endian order.
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    file.close();

    EXPECT_FALSE(OpenOptionsFile(FFileName));
    // Set before the import, whose own RootPath is a different one, to show that the path already
    // in the file is kept.
    Optionen().gRootPath = QStringLiteral("/eigen/");
    WriteRootPath();
    ImportRegFile(exportName);

    const TMyMemIniFile& ini = *Optionen().gIniFile;
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Status"), QStringLiteral("Teildruck"), 0), 3);
    EXPECT_EQ(Optionen().gTeildruck, 3);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("NewFunc"), 0), 2);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Main"), QStringLiteral("RootPath"), QString()),
              QStringLiteral("/eigen/"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Status"), QStringLiteral("History"), QString()),
              QStringLiteral("C:\\Layouts\\Kino"));
    // The text zz is not hexadecimal and ends up as 0; the fallback 7 would appear if the key had
    // been skipped.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Status"), QStringLiteral("Lineal"), 7), 0);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Format3"), QStringLiteral("Name"), QString()),
              QStringLiteral("Buch"));
    EXPECT_EQ(MediaContext().Shell.gDatKassNr, QStringLiteral("K_B-002.kxd"));
    EXPECT_TRUE(QFile::exists(FFileName));  // written to disk
}

}  // namespace
