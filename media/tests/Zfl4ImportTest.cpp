/*
 * Builds a ZFL 4 database on disk and in the registry, connects to it, and checks what the import
 * puts into the shared media context. Set-up runs the whole chain before each test: detect,
 * connect, open the tables, load the lookups and cassettes, activate. The tests then read a
 * cassette and inspect the current medium, or ask for recording numbers and pictures directly.
 * State is global, so it is reset before and after each test.
 */
#include "media/DataID.h"
#include "media/Zfl4Import.h"
#include "media/tests/ZflTestSupport.h"
#include "media/tests/fixtures/ZflDatabase.h"
#include "platform/bde/Session.h"
#include "platform/vcl/Bitmap.h"

namespace {

// Names are joined with a no-break space; an expected text with an ordinary space would not match.
const QChar Nbsp(0x00A0);

class Zfl4ImportTest : public ZflTestBase {
protected:
    // The order matters: the base makes FRoot and the registry folder, the fixture fills them, and
    // activation needs the path that detection found. A failed ASSERT here keeps the test body
    // from running.
    void SetUp() override
    {
        ZflTestBase::SetUp();
        ResetZfl4();
        ZflFixture::WriteZfl4(FRoot);
        ASSERT_TRUE(Zfl4Detect());
        ASSERT_EQ(Zfl4Connect(), 0);
        ASSERT_TRUE(Zfl4OpenTables());
        Zfl4LoadData();
        Activate(QStringLiteral("ZFL_"));
    }
    void TearDown() override
    {
        ResetZfl4();
        ZflTestBase::TearDown();
    }

    // Index 0 is the first recording shown, not the one at position 0 on the cassette.
    static const TAufnInfo& Rec(int i) { return MediaContext().Medium.gAufnInfos[std::size_t(i)]; }
};

TEST_F(Zfl4ImportTest, SettingsComeFromTheRegistry)
{
    const TZflState& z = Zfl();
    EXPECT_EQ(z.gZFLPfad, FRoot + QStringLiteral("/Zfl4/"));
    EXPECT_EQ(z.gZFLZeitFormat, 5);
    EXPECT_EQ(z.gZFLLaengeFormat, 2);
    EXPECT_EQ(z.gZFLZiffern, 4);
    EXPECT_TRUE(z.gZFLEindeutig);  // the registry's default
    EXPECT_TRUE(z.gZFLNurNummern);
    EXPECT_EQ(z.gZFLKatVersion, 1);
    EXPECT_TRUE(Session().Passwords().contains(QStringLiteral("QWM_Pendulovar")));
    ASSERT_EQ(z.gZFLKassList.Count(), 2);  // only cassettes of kind 1
}

TEST_F(Zfl4ImportTest, ReadingACassetteShowsFourteenRecordingsWithACategory)
{
    const TKassInfo* kass = ZflFindKass(1);
    ASSERT_NE(kass, nullptr);
    Zfl4ReadKass(kass);
    const TAktMedium& m = MediaContext().Medium;
    EXPECT_EQ(m.gKassZiffern, QStringLiteral("0005"));
    EXPECT_EQ(m.gKassTitel, QStringLiteral("Sammlung"));
    EXPECT_EQ(m.gKassStandort, QStringLiteral("Keller"));
    ASSERT_EQ(m.gAufnCount, 14);
    // Positions 9, 12 and 15 have no category; the 14th shown is position 17.
    EXPECT_EQ(Rec(0).Titel, QStringLiteral("Aufnahme 1"));
    // Position 9 is skipped, so index 8 already holds position 10.
    EXPECT_EQ(Rec(8).Titel, QStringLiteral("Aufnahme 10"));
    EXPECT_EQ(Rec(13).Titel, QStringLiteral("Aufnahme 17"));
    EXPECT_EQ(m.gKassLaenge, QStringLiteral("75"));  // end of position 17: (4000 + 500) div 60

    const TAufnInfo& film = Rec(0);
    EXPECT_EQ(film.Kategorie, QStringLiteral("Spielfilm"));
    // Format 5 writes the hours with two digits; this text stands for 20000 seconds.
    EXPECT_EQ(film.Zeitindex, QStringLiteral("05:33:20"));
    // Format 2 rounds to whole minutes, so 450 to 509 seconds all show as 8.
    EXPECT_EQ(film.Laenge, QStringLiteral("8"));
    EXPECT_EQ(film.Datum, QStringLiteral("24.12.1998"));
    EXPECT_EQ(film.Uhrzeit, QStringLiteral("01:00"));
    EXPECT_EQ(film.Sender, QStringLiteral("ARD"));
    EXPECT_TRUE(film.LongPlay);
    EXPECT_FALSE(film.BildOpt[4]);  // bits 15 and above are not used
    EXPECT_EQ(film.Genre, QStringLiteral("Abenteuer"));
    EXPECT_EQ(film.Land, QStringLiteral("F"));
    // The slash stays although no first year stands before it.
    EXPECT_EQ(film.Jahr, QStringLiteral("/2001"));
    EXPECT_EQ(film.FilmLaenge, QStringLiteral("90"));
    EXPECT_EQ(film.Fassung, QStringLiteral("Kinofassung"));
    EXPECT_EQ(film.FSK, QStringLiteral("16"));
    EXPECT_EQ(film.Regie, QStringLiteral("Carl") + Nbsp + QStringLiteral("Dorn"));
    EXPECT_EQ(film.Musik, QStringLiteral("Max") + Nbsp + QStringLiteral("Klang"));
    EXPECT_EQ(film.StwText[2], QStringLiteral("Meer, Wald"));

    const TAufnInfo& serie = Rec(1);
    EXPECT_EQ(serie.Kategorie, QStringLiteral("Serie"));
    EXPECT_EQ(serie.Staffel, QStringLiteral("1"));
    EXPECT_EQ(serie.FSK, QStringLiteral("12"));
    EXPECT_EQ(serie.StammRolle, QStringLiteral("Carl") + Nbsp + QStringLiteral("Dorn (Kommissar)"));
    EXPECT_EQ(serie.Musik, QString());  // series of ZFL 4 have no music line
    // Slots from gAufnCount on must equal a default record, with nothing left in them.
    EXPECT_EQ(Rec(14), TAufnInfo());
}

TEST_F(Zfl4ImportTest, RecordingNumbersAndPictures)
{
    const TKassInfo* kass = ZflFindKass(1);
    // The second argument counts, from 1, the recordings that have a category. The ninth of them
    // is at position 10 and has number 11. Counting goes on past the fourteen that are shown, up
    // to 16 here.
    EXPECT_EQ(Zfl4GetAufnNr(kass, 1), 20);
    EXPECT_EQ(Zfl4GetAufnNr(kass, 9), 11);  // position 9 (LfdNr 12) has no category
    EXPECT_EQ(Zfl4GetAufnNr(kass, 16), 1);
    EXPECT_EQ(Zfl4GetAufnNr(kass, 17), -1);  // fewer than 17: none, not the last one
    EXPECT_EQ(Zfl4GetAufnNr(ZflFindKass(2), 1), -1);

    TBitmap picture;
    EXPECT_TRUE(Zfl4LoadAufnBild(1, 1, picture));
    EXPECT_EQ(picture.Width(), 5);
    EXPECT_FALSE(Zfl4LoadAufnBild(1, 2, picture));  // no valid JPEG data
    EXPECT_FALSE(Zfl4LoadAufnBild(1, 3, picture));
    EXPECT_FALSE(Zfl4LoadAufnBild(2, 1, picture));
}

TEST_F(Zfl4ImportTest, ACassetteWithoutRecordings)
{
    Zfl4ReadKass(ZflFindKass(2));
    // An empty cassette must end with count 0 and length 0, not with values from elsewhere.
    EXPECT_EQ(MediaContext().Medium.gAufnCount, 0);
    EXPECT_EQ(MediaContext().Medium.gKassLaenge, QStringLiteral("0"));
}

TEST_F(Zfl4ImportTest, TheCatalogueHoldsTheZfl4Items)
{
    EXPECT_EQ(MediaContext().ZflOptionen.gBildOptName[3], QStringLiteral("Option 9"));
    EXPECT_EQ(MediaContext().ZflOptionen.gBildOptName[4], QString());
    // The database is marked as loaded before the list is built, so that the count is taken with
    // its items in place.
    MediaContext().Verbindung.gZFL4Geladen = true;
    BuildDataIDList();
    EXPECT_EQ(MediaContext().Katalog.gDataIDList.Count(), 85);
}

}  // namespace
