/*
 * Writes a ZFL 5 database with its registry entries and checks each stage of the import: detection
 * of the settings, connection with password and layout check, opening of the tables, and the
 * reading of media, options, symbols and pictures. Each stage relies on the one before, since
 * detection sets the path that the later ones use. Tests of one stage call it directly, while
 * tests of the content run the whole chain through Connect. Results land in global state, which
 * the fixture resets on both sides of a test.
 */
#include "lib/gui/PictureFormats.h"
#include "media/AufnInfoText.h"
#include "media/DataID.h"
#include "media/LookupClass.h"
#include "media/ProduktRegKey.h"
#include "media/Zfl5Import.h"
#include "media/tests/ZflTestSupport.h"
#include "media/tests/fixtures/ZflDatabase.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/registry/Registry.h"
#include "platform/vcl/Bitmap.h"
#include "tests/common/HeldTable.h"

#include <QFileInfo>

namespace {

const QChar Nbsp(0x00A0);

// Joins both parts with the no-break space that the import uses between first and last name. The
// arguments are read as UTF-8.
QString Person(const char* first, const char* last)
{
    return QString::fromUtf8(first) + Nbsp + QString::fromUtf8(last);
}

class Zfl5ImportTest : public ZflTestBase {
protected:
    // No database is written here, so that each test can choose its own options or start with none
    // at all.
    void SetUp() override
    {
        ZflTestBase::SetUp();
        ResetZfl5();
        RegisterPictureFormats();
    }
    void TearDown() override
    {
        ResetZfl5();
        ZflTestBase::TearDown();
    }

    // Activation comes last because it copies the path found by Zfl5Detect into the table layer
    // and loads the keyword and person data from there. A failed ASSERT ends only this helper; the
    // calling test goes on.
    void Connect(const ZflFixture::TOptions& options = {})
    {
        ZflFixture::WriteZfl5(FRoot, options);
        ASSERT_TRUE(Zfl5Detect());
        ASSERT_EQ(Zfl5Connect(), 0);
        ASSERT_TRUE(Zfl5OpenTables());
        Zfl5LoadData();
        Activate(QStringLiteral("ZFL5-"));
    }

    static const TAufnInfo& Rec(int i) { return MediaContext().Medium.gAufnInfos[std::size_t(i)]; }
};

TEST_F(Zfl5ImportTest, DetectReadsTheInstallationRecords)
{
    ZflFixture::WriteZfl5(FRoot);
    ASSERT_TRUE(Zfl5Detect());
    EXPECT_EQ(Zfl5().gZFL5Datenbank, QStringLiteral("Filme"));
    // The database path has no closing slash, so whoever appends a file name must add one. The
    // picture folder below does end in a slash.
    EXPECT_EQ(Zfl().gZFLPfad, FRoot + QStringLiteral("/Daten/Filme/DB"));
    EXPECT_EQ(Zfl5().gZFL5Bilder, FRoot + QStringLiteral("/Daten/Filme/Bilder/"));
    EXPECT_EQ(Zfl().gZFLZiffern, 3);
    EXPECT_TRUE(Zfl().gZFLVornullen);
    EXPECT_TRUE(Zfl().gZFLPraefix);
    EXPECT_EQ(Zfl().gZFLTrenner, QStringLiteral("-"));
    EXPECT_FALSE(Zfl().gZFLEindeutig);
    EXPECT_FALSE(Zfl().gZFLNurNummern);
    EXPECT_EQ(Zfl().gZFLZeitFormat, 4);
    EXPECT_EQ(Zfl().gZFLLaengeFormat, 3);
}

TEST_F(Zfl5ImportTest, DetectReadsTheProductsMainFileWhereItIs)
{
    ZflFixture::TOptions options;
    options.MainFileInProduct = true;
    ZflFixture::WriteZfl5(FRoot, options);
    const QString productFile = FRoot + QStringLiteral("/Programm/ZFL5_Main.inf");
    // The lambda's QFile closes when it returns, so the file is no longer held open when detection
    // reads it.
    const QByteArray before = [&] {
        QFile f(productFile);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_TRUE(Zfl5Detect());
    EXPECT_EQ(Zfl5().gZFL5Datenbank, QStringLiteral("Filme"));
    // The file must be read in place: no copy may appear in the data root, and the bytes of the
    // original must stay the same.
    EXPECT_FALSE(QFileInfo::exists(gDataRoot + QStringLiteral("ZFL5_Main.inf")));
    QFile after(productFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(Zfl5ImportTest, StoredWindowsFoldersAndPasswordsComeFromOurSettings)
{
    ZflFixture::WriteZfl5(FRoot);
    QFile main(gDataRoot + QStringLiteral("ZFL5_Main.inf"));
    ASSERT_TRUE(main.open(QIODevice::WriteOnly));
    // Replaces the fixture's file with one that names a Windows folder, which can be reached only
    // through the mapping set below.
    main.write("[Datenbanken]\r\nFilme=D:\\Videos\\Filme\\\r\n");
    main.close();
    // The leading backslash makes the key absolute, so the second OpenKey does not nest below the
    // first.
    const QString own = QStringLiteral("\\") + GetProductRegKey(MediaContext().Produkt.gProduktNr);
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(own + QStringLiteral("\\Pfad-Zuordnung"), true));
    // The stored folder matches this prefix despite the different case. The prefix is replaced by
    // the target and the rest, Filme, is appended with forward slashes, even though the target has
    // no closing slash.
    reg.WriteString(QStringLiteral("d:\\videos\\"), FRoot + QStringLiteral("/Daten"));
    ASSERT_TRUE(reg.OpenKey(own + QStringLiteral("\\Datenbanken"), true));
    reg.WriteString(QStringLiteral("ZFL5-Passwort"), QStringLiteral("Eigenes"));

    ASSERT_TRUE(Zfl5Detect());
    EXPECT_EQ(Zfl5().gZFL5DbOrdner, FRoot + QStringLiteral("/Daten/Filme/"));
    EXPECT_EQ(Zfl5Connect(), 0);
    // The list holds exactly our entry: a password from the settings takes the place of the
    // built-in one and is not added to it.
    EXPECT_EQ(Session().Passwords(), QStringList{QStringLiteral("Eigenes")});
}

TEST_F(Zfl5ImportTest, DetectFailsWithoutProductKeyOrDescription)
{
    // Nothing has been written yet, so there is no product key. The second failure has the key but
    // lacks the description file.
    EXPECT_FALSE(Zfl5Detect());
    ZflFixture::WriteZfl5(FRoot);
    QFile::remove(FRoot + QStringLiteral("/Daten/Filme/Filme.zf5db"));
    EXPECT_FALSE(Zfl5Detect());
}

TEST_F(Zfl5ImportTest, ReadingAMediumFillsTheCurrentMedium)
{
    Connect();
    EXPECT_EQ(Session().Passwords(), QStringList{QStringLiteral("QWM7-Trabuskelo")});
    EXPECT_EQ(Zfl().gZFLKatVersion, 3);
    const TZflState& z = Zfl();
    ASSERT_EQ(z.gZFLKassList.Count(), 3);  // the medium of kind 3 is left out
    EXPECT_EQ(ZflFindKass(3), nullptr);
    EXPECT_EQ(z.gZFLKassNames, (QStringList{"A", "B"}));
    // The list is in display order. Numbers are filled up to three digits, and a part number
    // follows after a dot, as in B-012.2.
    EXPECT_EQ(ZflKassText(z.gZFLKassOrder[0]), QStringLiteral("A-003"));
    EXPECT_EQ(ZflKassText(z.gZFLKassOrder[2]), QStringLiteral("B-012.2"));

    TKassInfo* kass = ZflFindKass(1);
    ASSERT_NE(kass, nullptr);
    Zfl5ReadKass(kass);
    // This refers to the one shared medium, so after each further read it shows the new medium.
    // The same holds for the records taken from Rec below.
    const TAktMedium& m = MediaContext().Medium;
    EXPECT_EQ(m.gKassPraefix, QStringLiteral("A"));
    EXPECT_EQ(m.gKassTrenner, QStringLiteral("-"));
    EXPECT_EQ(m.gKassZiffern, QStringLiteral("007"));
    EXPECT_EQ(m.gKassTitel, QStringLiteral("Urlaub|1999"));
    EXPECT_EQ(m.gKassVideonorm, QStringLiteral("PAL"));
    EXPECT_EQ(m.gKassStandort, QStringLiteral("Regal"));
    // Whole minutes are cut off, not rounded: 9030 seconds are 150.5 minutes and give 150.
    EXPECT_EQ(m.gKassLaenge, QStringLiteral("150"));  // end of the title read last: (6330 + 2700) div 60
    ASSERT_EQ(m.gAufnCount, 2);
    // Titles are counted from 1 in the order shown, which is not the order of their numbers. Both
    // 0 and a count past the end give -1.
    EXPECT_EQ(Zfl5GetTitelNr(kass, 1), 11);
    EXPECT_EQ(Zfl5GetTitelNr(kass, 2), 10);
    EXPECT_EQ(Zfl5GetTitelNr(kass, 3), -1);
    EXPECT_EQ(Zfl5GetTitelNr(kass, 0), -1);

    const TAufnInfo& film = Rec(0);
    EXPECT_EQ(film.Titel, QStringLiteral("Der Film"));
    EXPECT_EQ(film.Kategorie, QStringLiteral("Spielfilm"));
    EXPECT_EQ(film.Klasse, QStringLiteral("Spielfilm-Klasse"));
    EXPECT_EQ(film.Zusatz, QStringLiteral("Original"));
    // The same 6330 seconds appear here in format 3 and as the start of the second title in format
    // 4, as 1:45:30.
    EXPECT_EQ(film.Laenge, QStringLiteral("105:30"));
    EXPECT_EQ(film.Zeitindex, QStringLiteral("0:00:00"));
    EXPECT_EQ(film.Datum, QStringLiteral("05.03.2004"));
    EXPECT_EQ(film.Uhrzeit, QStringLiteral("20:15"));
    EXPECT_EQ(film.Sender, QStringLiteral("ARD"));
    // A long text has to arrive uncut, with all 400 characters.
    EXPECT_EQ(film.Inhalt, QString(400, QChar('i')));
    EXPECT_EQ(film.Kommentar, QStringLiteral("Kommentar"));
    EXPECT_EQ(film.Wertung, 2);
    EXPECT_TRUE(film.SW && film.Breitbild && film.BildOpt[1]);
    EXPECT_FALSE(film.Stereo || film.LongPlay);
    // The names of the options that are set, joined by blanks; index 1 of BildOpt carries the name
    // Option 7.
    EXPECT_EQ(film.BildInfo, QStringLiteral("S/W Breitbild Option 7"));
    EXPECT_EQ(film.Genre, QStringLiteral("Krimi"));
    EXPECT_EQ(film.Land, QStringLiteral("USA"));
    EXPECT_EQ(film.Jahr, QStringLiteral("1999/2001"));
    EXPECT_EQ(film.FilmLaenge, QStringLiteral("105"));
    // A single blank, not an empty string; it is also the default name of a lookup's not-found
    // row.
    EXPECT_EQ(film.Fassung, QStringLiteral(" "));
    EXPECT_EQ(film.FSK, QStringLiteral("12"));
    EXPECT_EQ(film.Regie, Person("Carl", "Dorn"));
    EXPECT_EQ(film.Darsteller, Person("Anna", "Berg") + QStringLiteral(", Eva"));
    // Blanks inside a role become no-break spaces too, while the one before the bracket stays
    // ordinary. A person with only one name, like Eva, gets no joining space, and without a role
    // no brackets.
    EXPECT_EQ(film.DarstellerRolle,
              Person("Anna", "Berg") + QStringLiteral(" (Frau") + Nbsp + QStringLiteral("Holle), Eva"));
    EXPECT_EQ(film.Musik, Person("Max", "Klang"));
    EXPECT_EQ(film.PersLabel[1], QStringLiteral("Darsteller"));
    EXPECT_EQ(film.PersText[1], Person("Anna", "Berg") + QStringLiteral(", Eva"));
    EXPECT_EQ(film.PersLabel[2], QStringLiteral("Regie"));
    EXPECT_EQ(film.PersText[2], Person("Carl", "Dorn"));
    EXPECT_EQ(film.StwLabel[2], QStringLiteral("Themen"));
    EXPECT_EQ(film.StwText[2], QStringLiteral("Meer, Wald"));
    EXPECT_EQ(film.StwText[4], QString());

    const TAufnInfo& serie = Rec(1);
    EXPECT_EQ(serie.Titel, QStringLiteral("Folge 1"));
    EXPECT_EQ(serie.Klasse, QStringLiteral("Tatort"));
    EXPECT_EQ(serie.Zeitindex, QStringLiteral("1:45:30"));
    EXPECT_EQ(serie.Laenge, QStringLiteral("45:00"));
    // A date without a day shows a short month name and the year, and this record has no time of
    // day.
    EXPECT_EQ(serie.Datum, QStringLiteral("Mär 2004"));
    EXPECT_EQ(serie.Uhrzeit, QString());
    EXPECT_EQ(serie.Sender, QStringLiteral("ZDF"));
    EXPECT_EQ(serie.TonInfo, QStringLiteral("Stereo Option 14"));
    EXPECT_EQ(serie.Genre, QStringLiteral("Abenteuer"));
    EXPECT_EQ(serie.Jahr, QStringLiteral("2005"));
    EXPECT_EQ(serie.Fassung, QStringLiteral("Kinofassung"));
    EXPECT_EQ(serie.Staffel, QStringLiteral("3"));
    EXPECT_EQ(serie.Folge, QStringLiteral("7"));
    EXPECT_EQ(serie.FSK, QStringLiteral("6"));
    // For a series the cast is split into regular members and guests instead of the single list a
    // film has.
    EXPECT_EQ(serie.Stamm, Person("Carl", "Dorn"));
    EXPECT_EQ(serie.StammRolle, Person("Carl", "Dorn") + QStringLiteral(" (Kommissar)"));
    EXPECT_EQ(serie.Gast, QStringLiteral("Eva"));
    EXPECT_EQ(serie.Musik, Person("Max", "Klang"));
    EXPECT_EQ(GetAufnInfoStr(0xF204, 1, false, QString()), QStringLiteral("2"));
    EXPECT_EQ(Rec(2), TAufnInfo());

    // This medium has no titles, so reading it must also clear the records and the location left
    // by the previous one.
    Zfl5ReadKass(ZflFindKass(2));
    EXPECT_EQ(m.gKassZiffern, QStringLiteral("012.2"));
    EXPECT_EQ(m.gKassLaenge, QStringLiteral("95"));
    EXPECT_EQ(m.gKassStandort, QString());
    EXPECT_EQ(m.gAufnCount, 0);
    EXPECT_EQ(Rec(0), TAufnInfo());

    Zfl5ReadKass(ZflFindKass(4));  // the first title's classification is the title
    EXPECT_EQ(m.gKassTitel, QStringLiteral("Tatort"));
    EXPECT_EQ(m.gKassLaenge, QStringLiteral("1"));
    EXPECT_EQ(Rec(0).Genre, QStringLiteral("Natur"));
    EXPECT_EQ(Rec(0).Jahr, QStringLiteral("1987"));
}

TEST_F(Zfl5ImportTest, OptionsSymbolsPicturesAndTheCatalogue)
{
    Connect();
    // Option names are filled while the data is loaded, so they are available before any medium
    // has been read.
    const TOptionNamen& names = MediaContext().ZflOptionen;
    EXPECT_EQ(names.gBildOptName[1], QStringLiteral("Option 7"));
    EXPECT_EQ(names.gTonOptName[3], QStringLiteral("Option 15"));
    EXPECT_EQ(names.gBildOptName[7], QStringLiteral("Option 20"));
    EXPECT_EQ(names.gExtraOptName[4], QStringLiteral("Option 28"));
    const TOptionSymbole& sym = MediaContext().ZflSymbole;
    EXPECT_EQ(sym.gSymBildOpt[1].Width(), 20);
    EXPECT_TRUE(sym.gSymBildOpt[1].Transparent());
    // TColor keeps red in the lowest byte, so this value is pure red.
    EXPECT_EQ(sym.gSymSW.PixelColor(3, 3), TColor(0x0000FF));  // the database's own symbol
    // An option without a symbol keeps an empty bitmap, which is not an error.
    EXPECT_TRUE(sym.gSymBildOpt[2].Empty());

    TBitmap picture;
    // The arguments are the title's number and the picture's number. A picture that cannot be
    // loaded gives false and throws nothing.
    EXPECT_TRUE(Zfl5LoadTitelBild(11, 1, picture));
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_FALSE(Zfl5LoadTitelBild(11, 2, picture));  // names a file outside the picture folder
    EXPECT_FALSE(Zfl5LoadTitelBild(11, 3, picture));
    EXPECT_FALSE(Zfl5LoadTitelBild(10, 1, picture));

    MediaContext().Verbindung.gZFL5Geladen = true;
    BuildDataIDList();
    EXPECT_EQ(MediaContext().Katalog.gDataIDList.Count(), 112);

    // Marks the database as present before the program end is run, which then has to drop the
    // passwords, the media list, the lookups and the path.
    MediaContext().Verbindung.gZFLVorhanden = true;
    ZflProgramEnd();
    EXPECT_TRUE(Session().Passwords().isEmpty());
    EXPECT_EQ(Zfl().gZFLKassList.Count(), 0);
    EXPECT_FALSE(Zfl().gZFLLookup[13]);
    EXPECT_EQ(Zfl().gZFLPfad, QString());
}

TEST_F(Zfl5ImportTest, MissingOptionRowsGiveEmptyNames)
{
    ZflFixture::TOptions options;
    // Ten rows still include Option 9. Names whose rows are missing must come out empty, and
    // connecting must still succeed.
    options.OptionRows = 10;
    Connect(options);
    const TOptionNamen& names = MediaContext().ZflOptionen;
    EXPECT_EQ(names.gBildOptName[3], QStringLiteral("Option 9"));
    EXPECT_EQ(names.gTonOptName[1], QString());
    EXPECT_EQ(names.gExtraOptName[4], QString());
}

TEST_F(Zfl5ImportTest, LockedAndDamagedTablesFailTheConnection)
{
    ZflFixture::WriteZfl5(FRoot);
    ASSERT_TRUE(Zfl5Detect());
    // While another holder has this table, opening fails and the error field is 1, which tells a
    // lock from other failures.
    THeldTable held(Zfl().gZFLPfad, QStringLiteral("ZFL5-Titel"));
    EXPECT_FALSE(Zfl5OpenTables());
    EXPECT_EQ(Zfl().gZFLTabFehler, 1);
    held.Close();
    // Closes whatever the failed attempt may have opened, so that the next attempt starts with no
    // tables.
    CloseAllTables();

    QFile mb(Zfl().gZFLPfad + QStringLiteral("/ZFL5-Titel.MB"));
    ASSERT_TRUE(mb.open(QIODevice::ReadWrite));
    // Shortens only the memo file; the table file itself stays whole. The failure is therefore not
    // a lock, and the error field must go back from 1 to 0.
    mb.resize(4096);
    mb.close();
    EXPECT_FALSE(Zfl5OpenTables());
    EXPECT_EQ(Zfl().gZFLTabFehler, 0);
}

TEST_F(Zfl5ImportTest, ConnectRejectsAnotherLayout)
{
    ZflFixture::WriteZfl5(FRoot);
    ASSERT_TRUE(Zfl5Detect());
    // Detection has to come first, as it supplies the path used here. With the categories table
    // gone, connecting returns 1 where success is 0.
    QFile::remove(Zfl().gZFLPfad + QStringLiteral("/ZFL5-Kategorien.DB"));
    EXPECT_EQ(Zfl5Connect(), 1);
}

}  // namespace
