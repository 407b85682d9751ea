/*
 * Runs the ZMD2 import against databases that the fixture writes under FRoot and compares the
 * results with fixed texts, numbers and symbols. Zmd2Detect finds the folder and the number
 * format; Zmd2Connect, Zmd2OpenTables and Zmd2LoadData follow in that order, and after ActivateZmd
 * a call of Zmd2ReadKass fills MediaContext().Medium, where the tests look at the recordings. The
 * results live in global state that the base class resets around a test, so the tests that go on
 * to a second database reset it themselves in between.
 */
#include "media/AufnInfoText.h"
#include "media/DataID.h"
#include "media/ProduktRegKey.h"
#include "media/Zfl5Import.h"
#include "media/tests/ZmdTestSupport.h"
#include "media/tests/fixtures/ZflDatabase.h"
#include "media/tests/fixtures/ZmdDatabase.h"
#include "platform/bde/Session.h"
#include "platform/registry/Registry.h"
#include "platform/vcl/Bitmap.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Opened without the text flag, so line ends count too when two states of a file are compared. A
// file that cannot be opened gives an empty array.
QByteArray FileBytes(const QString& name)
{
    QFile f(name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class Zmd2ImportTest : public ZmdTestBase {
protected:
    // Takes a test from the fixture to the active source in the order the import needs: the path
    // found by Zmd2Detect is the one ActivateZmd sets as table path. A failed ASSERT leaves this
    // helper, but not the test that called it.
    void Connect(const ZmdFixture::TOptions& options = {})
    {
        ZmdFixture::WriteZmd2(FRoot, options);
        ASSERT_TRUE(Zmd2Detect());
        ASSERT_EQ(Zmd2Connect(), 0);
        ASSERT_TRUE(Zmd2OpenTables());
        Zmd2LoadData();
        ActivateZmd(QStringLiteral("ZMD2-"));
    }

    // The null check returns before Zmd2ReadKass would be handed a null medium.
    static void Read(int lfdNr)
    {
        TKassInfo* kass = ZmdFindKass(lfdNr);
        ASSERT_NE(kass, nullptr);
        Zmd2ReadKass(kass);
    }
};

TEST_F(Zmd2ImportTest, DetectReadsTheProductsFilesWhereTheyAreAndChangesNothing)
{
    ZmdFixture::WriteZmd2(FRoot);
    const QString productFile = FRoot + QStringLiteral("/Mediolant/ZMD2_Main.inf");
    const QString description = FRoot + QStringLiteral("/Daten/Medien/Medien.zm2db");
    // Bytes and file list are taken before detection, so that a rewritten file or a new one beside
    // it shows in the comparison below.
    const QByteArray mainBefore = FileBytes(productFile);
    const QByteArray descBefore = FileBytes(description);
    const QStringList productBefore = QDir(FRoot + QStringLiteral("/Mediolant")).entryList(QDir::Files);

    ASSERT_TRUE(Zmd2Detect());
    EXPECT_EQ(Zmd2().gZMDDatenbank, QStringLiteral("Medien"));  // the first of two lines
    EXPECT_EQ(Zmd2().gZMDDbOrdner, FRoot + QStringLiteral("/Daten/Medien/"));
    EXPECT_EQ(Zmd().gZMDPfad, FRoot + QStringLiteral("/Daten/Medien/DB"));
    EXPECT_EQ(Zmd().gZMDZiffern, 3);
    EXPECT_TRUE(Zmd().gZMDVornullen);
    EXPECT_TRUE(Zmd().gZMDPraefix);
    EXPECT_EQ(Zmd().gZMDTrenner, QStringLiteral("-"));
    EXPECT_EQ(Zmd().gZMDLaenge, 2);
    EXPECT_FALSE(Zmd().gZMDEindeutig);
    EXPECT_FALSE(Zmd().gZMDNurNummern);
    // The stored formats 10 and 9 lose their frames.
    EXPECT_EQ(Zmd().gZMDZeitFormat, zfHMMSS);
    EXPECT_EQ(Zmd().gZMDLaengeFormat, zfMMSS);

    // SetUp removed this file from the data root, so finding it here would mean that Zmd2Detect
    // had made a copy.
    EXPECT_FALSE(QFileInfo::exists(gDataRoot + QStringLiteral("ZMD2_Main.inf")));
    EXPECT_EQ(FileBytes(productFile), mainBefore);
    EXPECT_EQ(FileBytes(description), descBefore);
    EXPECT_EQ(QDir(FRoot + QStringLiteral("/Mediolant")).entryList(QDir::Files), productBefore);

    // Our own copy in the data root comes first.
    ResetZmd2();
    ZmdFixture::TOptions own;
    own.MainFileInDataRoot = true;
    // With the product's main file gone and, as checked below, not written again, the one in the
    // data root is left for Zmd2Detect to read.
    QFile::remove(productFile);
    ZmdFixture::WriteZmd2(FRoot, own);
    EXPECT_TRUE(Zmd2Detect());
    EXPECT_FALSE(QFileInfo::exists(productFile));
}

// Takes the set-up apart step by step: nothing written yet, then no description, then a main file
// whose section lists no database, then no main file.
TEST_F(Zmd2ImportTest, DetectFailsWithoutKeyMainFileDatabaseOrDescription)
{
    EXPECT_FALSE(Zmd2Detect());
    ZmdFixture::WriteZmd2(FRoot);
    const QString productFile = FRoot + QStringLiteral("/Mediolant/ZMD2_Main.inf");
    QFile::remove(FRoot + QStringLiteral("/Daten/Medien/Medien.zm2db"));
    EXPECT_FALSE(Zmd2Detect());
    QFile main(productFile);
    ASSERT_TRUE(main.open(QIODevice::WriteOnly));
    main.write("[Datenbanken]\r\n");
    main.close();
    EXPECT_FALSE(Zmd2Detect());
    QFile::remove(productFile);
    EXPECT_FALSE(Zmd2Detect());
}

TEST_F(Zmd2ImportTest, StoredFoldersAndThePasswordComeFromOurSettings)
{
    ZmdFixture::TOptions options;
    options.Password = QStringLiteral("Eigenes");
    ZmdFixture::WriteZmd2(FRoot, options);
    QFile main(FRoot + QStringLiteral("/Mediolant/ZMD2_Main.inf"));
    ASSERT_TRUE(main.open(QIODevice::WriteOnly));
    // The entry names a folder on another drive, which the mapping written below leads into the
    // test's folder: its lower-case key matches the start of this path in spite of the case and
    // gives way to FRoot/Daten, so that Medien is left as the subfolder in gZMDDbOrdner.
    main.write("[Datenbanken]\r\nMedien=E:\\Mediolant\\Medien\\\r\n");
    main.close();
    const QString own = QStringLiteral("\\") + GetProductRegKey(MediaContext().Produkt.gProduktNr);
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(own + QStringLiteral("\\Pfad-Zuordnung"), true));
    reg.WriteString(QStringLiteral("e:\\mediolant\\"), FRoot + QStringLiteral("/Daten"));

    ASSERT_TRUE(Zmd2Detect());
    EXPECT_EQ(Zmd2().gZMDDbOrdner, FRoot + QStringLiteral("/Daten/Medien/"));
    // Without the setting the built-in password is the default.
    EXPECT_EQ(Zmd2Connect(), 0);
    EXPECT_EQ(Session().Passwords(), QStringList{QStringLiteral("PLX4-Fintabolue")});
    Session().RemoveAllPasswords();
    ASSERT_TRUE(reg.OpenKey(own + QStringLiteral("\\Datenbanken"), true));
    reg.WriteString(QStringLiteral("ZMD2-Passwort"), QStringLiteral("Eigenes"));
    EXPECT_EQ(Zmd2Connect(), 0);
    EXPECT_EQ(Session().Passwords(), QStringList{QStringLiteral("Eigenes")});
    // The tables are opened with the matching password in the session. The first Zmd2Connect
    // returned 0 with a different one, so its result alone does not prove the password.
    EXPECT_TRUE(Zmd2OpenTables());
}

TEST_F(Zmd2ImportTest, MediaKindsLengthsAndTitles)
{
    Connect();
    EXPECT_EQ(Zmd().gZMDKatVersion, 2);
    const TZmdState& z = Zmd();
    ASSERT_EQ(z.gZMDKassList.Count(), 4);
    EXPECT_EQ(ZmdFindKass(3), nullptr);  // kind 5 is not listed
    EXPECT_EQ(ZmdKassText(z.gZMDKassOrder[0]), QStringLiteral("A-007"));
    EXPECT_EQ(ZmdKassText(z.gZMDKassOrder[3]), QStringLiteral("B-001"));

    // A cassette (kind 2): length and video norm from the cassette data.
    Read(1);
    // A reference into the global context: the later calls of Read refill the same object, so m
    // shows the medium read last.
    const TAktMedium& m = MediaContext().Medium;
    EXPECT_EQ(m.gKassPraefix, QStringLiteral("A"));
    EXPECT_EQ(m.gKassTrenner, QStringLiteral("-"));
    EXPECT_EQ(m.gKassZiffern, QStringLiteral("007"));
    EXPECT_EQ(m.gKassTitel, QStringLiteral("Urlaub|1999"));
    EXPECT_EQ(m.gKassLaenge, QStringLiteral("95"));
    EXPECT_EQ(m.gKassVideonorm, QStringLiteral("PAL"));
    EXPECT_EQ(m.gKassStandort, QStringLiteral("Regal"));

    // A disc (kind 3): no video norm, the length ends with its last recording (3000 + 2400 s).
    Read(2);
    EXPECT_EQ(m.gKassVideonorm, QString());
    // 5400 seconds divided by 60.
    EXPECT_EQ(m.gKassLaenge, QStringLiteral("90"));
    EXPECT_EQ(m.gAufnCount, 2);

    // Kind 4 with the class as title.
    Read(4);
    EXPECT_EQ(m.gKassTitel, QStringLiteral("Tatort"));
    EXPECT_EQ(m.gKassLaenge, QStringLiteral("1"));
}

TEST_F(Zmd2ImportTest, RecordingsByIndexWithTheirTexts)
{
    Connect();
    Read(1);
    const TAktMedium& m = MediaContext().Medium;
    // Index 1 twice (the first kept), index 2, index 3 without category, index 4 of an unknown category.
    ASSERT_EQ(m.gAufnCount, 3);
    EXPECT_EQ(Rec(0).Titel, QStringLiteral("Der Film"));
    EXPECT_EQ(Rec(1).Titel, QStringLiteral("Folge 1"));
    // Index 3 is dropped without leaving a gap, so the recording of index 4 sits in slot 2 and
    // slot 3 still has its default value.
    EXPECT_EQ(Rec(2).Kategorie, QStringLiteral("<unbekannt>"));
    EXPECT_EQ(Rec(3), TAufnInfo());

    const TAufnInfo& film = Rec(0);
    EXPECT_EQ(film.Kategorie, QStringLiteral("Spielfilm"));
    EXPECT_EQ(film.Klasse, QStringLiteral("Tatort"));
    // In a length the minutes run past 60, while a time index has hours: the next recording starts
    // at this one's end, 105:30, shown there as 1:45:30.
    EXPECT_EQ(film.Laenge, QStringLiteral("105:30"));
    EXPECT_EQ(film.Zeitindex, QStringLiteral("0:00:00"));
    EXPECT_EQ(film.Datum, QStringLiteral("Mär 2004"));
    EXPECT_EQ(film.Inhalt, QStringLiteral("Inhalt"));
    EXPECT_EQ(film.Kommentar, QStringLiteral("Kommentar"));
    EXPECT_TRUE(film.LongPlay);
    // AufnOpts 8 + 16 + 1 with the lookups "Farbe" and "gut"; no sound flags, no sound text.
    EXPECT_EQ(film.BildInfo, QStringLiteral("Farbe / gut Teilw. S/W Breitbild"));
    EXPECT_EQ(film.TonInfo, QString());
    EXPECT_EQ(film.PersLabel[1], QStringLiteral("Regie"));
    EXPECT_EQ(film.StwText[1], QStringLiteral("Meer, Wald"));

    const TAufnInfo& folge = Rec(1);
    EXPECT_EQ(folge.Zeitindex, QStringLiteral("1:45:30"));
    EXPECT_EQ(folge.Datum, QStringLiteral("Mär 2004-Apr 2004"));
    // 4 + 16 + 64 + 1024 + 2048: "S/W" replaces the lookup texts, option 2 brings its name,
    // the sound text ignores the lookup "Mono".
    EXPECT_TRUE(folge.SW);
    EXPECT_TRUE(folge.BildOpt[2]);
    EXPECT_EQ(folge.BildInfo, QStringLiteral("S/W Breitbild ZMD-Option 7"));
    EXPECT_EQ(folge.TonInfo, QStringLiteral("Stereo Zweikanal"));
    EXPECT_FALSE(folge.Surround);
    EXPECT_FALSE(folge.Werbung);
}

// The first recording of medium 4 has the value 20 = 4 + 16, which gives the two picture texts;
// that of medium 2 has 3072 = 1024 + 2048, which gives the two sound texts and leaves the lookup
// separator standing between two empty names.
TEST_F(Zmd2ImportTest, OptionValuesSetTheirFlags)
{
    Connect();
    struct TCase {
        int Medium;
        const char* BildInfo;
        const char* TonInfo;
    };
    // AufnOpts 20 (unknown lookups give " / ", which S/W replaces) and 3072.
    const TCase cases[] = {{4, "S/W Breitbild", ""}, {2, " / ", "Stereo Zweikanal"}};
    for (const TCase& c : cases) {
        Read(c.Medium);
        EXPECT_EQ(Rec(0).BildInfo, QString::fromUtf8(c.BildInfo)) << c.Medium;
        EXPECT_EQ(Rec(0).TonInfo, QString::fromUtf8(c.TonInfo)) << c.Medium;
    }
}

TEST_F(Zmd2ImportTest, TwentyRecordingsShowTheFirstSixteenByIndex)
{
    Connect();
    Read(5);
    const TAktMedium& m = MediaContext().Medium;
    ASSERT_EQ(m.gAufnCount, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Rec(i).Titel, QStringLiteral("Teil %1").arg(i + 1));
    }
    // The end of the sixteenth: 16 x 600 + 590 seconds.
    EXPECT_EQ(m.gKassLaenge, QStringLiteral("169"));
}

TEST_F(Zmd2ImportTest, OptionRowsGoToTheirOptions)
{
    Connect();
    const TOptionNamen& names = MediaContext().ZmdOptionen;
    // The number in a name is that of its row: picture option n comes from row n + 5, so option 2
    // from row 7, sound option n from row n + 12, and extra option 4 from row 22. Picture option 6
    // and sound option 7 have no row and stay empty.
    EXPECT_EQ(names.gBildOptName[1], QStringLiteral("ZMD-Option 6"));
    EXPECT_EQ(names.gBildOptName[2], QStringLiteral("ZMD-Option 7"));
    EXPECT_EQ(names.gBildOptName[3], QStringLiteral("ZMD-Option 8"));
    EXPECT_EQ(names.gBildOptName[5], QStringLiteral("ZMD-Option 10"));
    EXPECT_EQ(names.gBildOptName[6], QString());
    EXPECT_EQ(names.gTonOptName[1], QStringLiteral("ZMD-Option 13"));
    EXPECT_EQ(names.gTonOptName[6], QStringLiteral("ZMD-Option 18"));
    EXPECT_EQ(names.gTonOptName[7], QString());
    EXPECT_EQ(names.gExtraOptName[4], QStringLiteral("ZMD-Option 22"));
    // Rows 3 and 7 bring blue symbols: the black-and-white symbol and option 2's.
    const TOptionSymbole& sym = MediaContext().ZmdSymbole;
    EXPECT_EQ(sym.gSymSW.Width(), 20);
    EXPECT_EQ(sym.gSymSW.PixelColor(10, 10), TColor(0x0000FF));
    EXPECT_EQ(sym.gSymBildOpt[2].PixelColor(10, 10), TColor(0x0000FF));
    // The ZFL symbols are a separate set, which loading the ZMD ones must not change.
    EXPECT_NE(MediaContext().ZflSymbole.gSymSW.PixelColor(10, 10), TColor(0x0000FF));
}

TEST_F(Zmd2ImportTest, MissingOptionRowsCountAsUnused)
{
    ZmdFixture::TOptions options;
    // The option table ends with row 7, that of picture option 2, so the names from row 8 on must
    // come out empty instead of failing the load.
    options.OptionRows = 7;
    Connect(options);
    const TOptionNamen& names = MediaContext().ZmdOptionen;
    EXPECT_EQ(names.gBildOptName[2], QStringLiteral("ZMD-Option 7"));
    EXPECT_EQ(names.gBildOptName[3], QString());
    EXPECT_EQ(names.gTonOptName[1], QString());
    EXPECT_EQ(names.gExtraOptName[4], QString());
    // Row 7's symbol stays with option 2; the later options keep their empty bitmaps.
    EXPECT_TRUE(MediaContext().ZmdSymbole.gSymBildOpt[3].Empty());
    EXPECT_TRUE(MediaContext().ZmdSymbole.gSymExtraOpt[4].Empty());
}

TEST_F(Zmd2ImportTest, EachProductKeepsItsOwnOptionNames)
{
    ZflFixture::WriteZfl5(FRoot);
    ASSERT_TRUE(Zfl5Detect());
    ASSERT_EQ(Zfl5Connect(), 0);
    ASSERT_TRUE(Zfl5OpenTables());
    Zfl5LoadData();
    MediaContext().Verbindung.gZFL5Geladen = true;
    Connect();
    MediaContext().Verbindung.gZMD2Geladen = true;
    BuildDataIDList();

    // The catalogue names the ZFL options.
    const TDataID* item = FindDataID(0xF219);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name, QStringLiteral("Bild-Info: Option 8 (Text)"));

    TAktMedium& m = MediaContext().Medium;
    // A recording made by hand with picture option 2 set; from here on gDatenQuelle decides whose
    // name and symbol are given. For ZFL this is Option 8, for ZMD it is ZMD-Option 7.
    m.gAufnCount = 1;
    m.gAufnInfos[0].BildOpt[2] = true;
    m.gDatenQuelle = dqZfl;
    EXPECT_EQ(GetAufnInfoStr(0xF219, 0, false, QString()), QStringLiteral("Option 8"));
    m.gDatenQuelle = dqZmd;
    EXPECT_EQ(GetAufnInfoStr(0xF219, 0, false, QString()), QStringLiteral("ZMD-Option 7"));
    TBitmap* bitmap = nullptr;
    GetAufnInfoBitmap(0xF212, 0, bitmap);
    // Addresses are compared: GetAufnInfoBitmap hands out a pointer into the context's symbol set,
    // not a copy for the caller to free.
    EXPECT_EQ(bitmap, &MediaContext().ZmdSymbole.gSymSW);
    m.gDatenQuelle = dqZfl;
    GetAufnInfoBitmap(0xF212, 0, bitmap);
    EXPECT_EQ(bitmap, &MediaContext().ZflSymbole.gSymSW);

    // A ZFL title with option 1 set carries the ZFL name, never a ZMD one.
    Tabellen().gTablePath = Zfl().gZFLPfad;
    InitStichwortInfos(true, QStringLiteral("ZFL5-"));
    InitPersonenInfos(true, QStringLiteral("ZFL5-"));
    ZflLoadPersonKinds();
    Zfl5ReadKass(ZflFindKass(1));
    EXPECT_EQ(Rec(0).BildInfo, QStringLiteral("S/W Breitbild Option 7"));
}

TEST_F(Zmd2ImportTest, LockedTablesAndAnotherLayoutFailTheConnection)
{
    ZmdFixture::WriteZmd2(FRoot);
    ASSERT_TRUE(Zmd2Detect());
    // A session of its own stands for the other program, so its exclusive hold on the table
    // conflicts with the import's attempt to open it.
    TSession otherProgram;
    TTable held;
    held.SetSession(otherProgram);
    held.SetDatabaseName(Zmd().gZMDPfad);
    held.SetTableName(QStringLiteral("ZMD2-Medien"));
    held.SetExclusive(true);
    held.Open();
    EXPECT_FALSE(Zmd2OpenTables());
    EXPECT_EQ(Zmd().gZMDTabFehler, 1);
    held.Close();
    CloseAllTables();

    ResetZmd();
    ResetZmd2();
    ZmdFixture::TOptions other;
    other.KategorienMark = 3;
    ZmdFixture::WriteZmd2(FRoot, other);
    ASSERT_TRUE(Zmd2Detect());
    // Zmd2Detect still succeeds with the other layout; it is Zmd2Connect that tells the failures
    // apart, with 2 for a categories table of another layout and 1 for a missing one. 0 stands for
    // success.
    EXPECT_EQ(Zmd2Connect(), 2);
    QFile::remove(Zmd().gZMDPfad + QStringLiteral("/ZMD2-Kategorien.DB"));
    EXPECT_EQ(Zmd2Connect(), 1);
}

}  // namespace
