/*
 * Writes a ZMD 1 database and checks its detection, its connection and the reading of cassettes
 * into the shared medium. Two tests call the first stages directly, to see them fail as well as
 * succeed. The others run the full chain through Connect and then compare the records shown,
 * including dates, joined sound texts and skipped positions. Some tests write the fixture again
 * over the same folder to change one condition at a time.
 */
#include "media/tests/ZmdTestSupport.h"
#include "media/tests/fixtures/ZmdDatabase.h"
#include "platform/bde/Session.h"

#include <QLocale>

namespace {

class Zmd1ImportTest : public ZmdTestBase {
protected:
    // This is not part of the set-up, because the detection tests must start without a database.
    // Detection sets the path that the later steps need, so the order is fixed.
    void Connect()
    {
        ZmdFixture::WriteZmd1(FRoot);
        ASSERT_TRUE(Zmd1Detect());
        ASSERT_EQ(Zmd1Connect(), 0);
        ASSERT_TRUE(Zmd1OpenTables());
        Zmd1LoadData();
        ActivateZmd(QStringLiteral("ZMD_"));
    }
};

TEST_F(Zmd1ImportTest, DetectNeedsBothKeysAndReadsTheSettings)
{
    // Fails with no keys at all, then with the user key left out; only the complete fixture is
    // accepted.
    EXPECT_FALSE(Zmd1Detect());
    ZmdFixture::TOptions withoutUser;
    withoutUser.UserKey = false;
    ZmdFixture::WriteZmd1(FRoot, withoutUser);
    EXPECT_FALSE(Zmd1Detect());

    ZmdFixture::WriteZmd1(FRoot);
    ASSERT_TRUE(Zmd1Detect());
    const TZmdState& z = Zmd();
    EXPECT_EQ(z.gZMDPfad, FRoot + QStringLiteral("/Zmd1/"));
    EXPECT_EQ(z.gZMDZeitFormat, zfHHMMSS);  // stored 5
    EXPECT_EQ(z.gZMDLaengeFormat, zfMMSS);  // default 3
    EXPECT_EQ(z.gZMDZiffern, 4);            // stored
    EXPECT_TRUE(z.gZMDVornullen);
    EXPECT_TRUE(z.gZMDPraefix);
    EXPECT_EQ(z.gZMDTrenner, QStringLiteral("-"));
    EXPECT_EQ(z.gZMDLaenge, 2);
    EXPECT_TRUE(z.gZMDEindeutig);
    EXPECT_TRUE(z.gZMDNurNummern);
}

TEST_F(Zmd1ImportTest, ConnectChecksTheCategoriesLayoutWithOurPassword)
{
    ZmdFixture::WriteZmd1(FRoot);
    ASSERT_TRUE(Zmd1Detect());
    EXPECT_EQ(Zmd1Connect(), 0);
    EXPECT_EQ(Session().Passwords(), QStringList{QStringLiteral("PLX_Wondermast")});
    EXPECT_EQ(Zmd().gZMDKatVersion, 1);

    ZmdFixture::TOptions other;
    // Only the layout mark changes, and the path from the earlier detection still holds.
    // Connecting returns 2 for another mark and 1 once the table is gone.
    other.KategorienMark = 2;
    ZmdFixture::WriteZmd1(FRoot, other);
    EXPECT_EQ(Zmd1Connect(), 2);
    QFile::remove(Zmd().gZMDPfad + QStringLiteral("ZMD_Kategorien.DB"));
    EXPECT_EQ(Zmd1Connect(), 1);
}

TEST_F(Zmd1ImportTest, ACassetteShowsFourteenRecordingsWithACategory)
{
    const QLocale before;
    // The default locale is switched to US English to prove that the German month names below do
    // not depend on it. It applies to the whole process, so it is put back after reading.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Connect();
    ASSERT_EQ(Zmd().gZMDKassList.Count(), 2);
    EXPECT_EQ(ZmdKassText(Zmd().gZMDKassOrder[0]), QStringLiteral("K-0005"));
    Zmd1ReadKass(ZmdFindKass(1));
    QLocale::setDefault(before);

    const TAktMedium& m = MediaContext().Medium;
    EXPECT_EQ(m.gKassZiffern, QStringLiteral("0005"));
    EXPECT_EQ(m.gKassTitel, QStringLiteral("Sammlung"));
    EXPECT_EQ(m.gKassLaenge, QStringLiteral("95"));
    EXPECT_EQ(m.gKassVideonorm, QStringLiteral("PAL"));
    EXPECT_EQ(m.gKassStandort, QStringLiteral("Regal"));
    // Positions 1..24, of which 3, 6, 9 and 12 have no category: the first fourteen others.
    ASSERT_EQ(m.gAufnCount, 14);
    const int shown[14] = {1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 15, 16, 17, 18};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(Rec(i).Titel, QStringLiteral("Aufnahme %1").arg(shown[i]));
    }
    EXPECT_EQ(Rec(14), TAufnInfo());
    EXPECT_EQ(Rec(15), TAufnInfo());

    const TAufnInfo& first = Rec(0);
    EXPECT_EQ(first.Kategorie, QStringLiteral("Spielfilm"));
    EXPECT_EQ(first.Klasse, QStringLiteral("Tatort"));
    EXPECT_EQ(first.Laenge, QStringLiteral("90:00"));
    // 1000 seconds with two-digit hours; the length above uses minutes and seconds, so 5400
    // seconds give 90:00.
    EXPECT_EQ(first.Zeitindex, QStringLiteral("00:16:40"));
    EXPECT_EQ(first.Datum, QStringLiteral("Mär 2004"));
    EXPECT_TRUE(first.LongPlay);
    EXPECT_EQ(first.BildInfo, QStringLiteral("gut"));
    EXPECT_EQ(first.TonInfo, QStringLiteral("Stereo / klar"));
    EXPECT_EQ(first.Inhalt, QStringLiteral("Inhalt"));
    EXPECT_EQ(first.PersText[1], QStringLiteral("Carl\u00A0Dorn"));
    // Keyword line 1 names kind 1 (the layout mark), which this database does not have.
    EXPECT_EQ(first.StwLabel[1], QString());
    EXPECT_EQ(first.StwText[1], QString());

    const TAufnInfo& second = Rec(1);
    EXPECT_EQ(second.Kategorie, QStringLiteral("Serie"));
    // Two different months are shown as a range with a hyphen.
    EXPECT_EQ(second.Datum, QStringLiteral("Mär 2004-Apr 2004"));
    // The separator stays even when both parts are empty.
    EXPECT_EQ(second.TonInfo, QStringLiteral(" / "));  // both sound lookups unknown
    EXPECT_FALSE(second.LongPlay);
    EXPECT_FALSE(second.SW);
}

TEST_F(Zmd1ImportTest, ACassetteWithoutRecordings)
{
    Connect();
    // The full cassette is read first, so that the empty one has old records, a length and a video
    // standard to clear.
    Zmd1ReadKass(ZmdFindKass(1));
    Zmd1ReadKass(ZmdFindKass(2));
    const TAktMedium& m = MediaContext().Medium;
    EXPECT_EQ(m.gAufnCount, 0);
    EXPECT_EQ(m.gKassLaenge, QStringLiteral("0"));
    EXPECT_EQ(m.gKassVideonorm, QString());
    EXPECT_EQ(Rec(0), TAufnInfo());
}

}  // namespace
