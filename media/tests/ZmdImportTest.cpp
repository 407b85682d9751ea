/*
 * Checks how the ZMD import turns numbers into text and looks records up, and what it gives for
 * unknown ones. The first test sets the number format in the global state by hand. The second
 * builds and loads a ZMD2 database, makes it the active source and ends with ZmdProgramEnd, which
 * empties that state, so lookups have to come before it.
 */
#include "media/LookupClass.h"
#include "media/tests/ZmdTestSupport.h"
#include "media/tests/fixtures/ZmdDatabase.h"

namespace {

using ZmdImportTest = ZmdTestBase;

TEST_F(ZmdImportTest, NumberTextFollowsTheNumberFormat)
{
    struct TCase {
        bool Praefix;
        bool Vornullen;
        int Ziffern;
        const char* Trenner;
        const char* PraefixText;
        int Nummer;
        const char* Expected;
    };
    // Zero padding is a minimum width, so 1234 with 2 digits stays whole. An empty prefix takes
    // its separator with it, which gives 007 and not -007.
    const TCase cases[] = {
        {false, false, 3, "-", "A", 7, "7"},       {false, true, 3, "-", "A", 7, "007"},
        {true, true, 3, "-", "A", 7, "A-007"},     {true, true, 3, "", "A", 7, "A007"},
        {true, false, 3, "/", "A", 7, "A/7"},      {true, true, 3, "-", "", 7, "007"},
        {true, true, 2, "-", "B", 1234, "B-1234"},
    };
    for (const TCase& c : cases) {
        TZmdState& z = Zmd();
        z.gZMDPraefix = c.Praefix;
        z.gZMDVornullen = c.Vornullen;
        z.gZMDZiffern = c.Ziffern;
        z.gZMDTrenner = QString::fromUtf8(c.Trenner);
        EXPECT_EQ(ZmdNummerText(QString::fromUtf8(c.PraefixText), c.Nummer), QString::fromUtf8(c.Expected))
            << c.PraefixText << " " << c.Nummer;
    }
    EXPECT_EQ(ZmdKassText(nullptr), QString());
}

TEST_F(ZmdImportTest, ListsCategoriesAndUnknownRecordNumbers)
{
    ZmdFixture::WriteZmd2(FRoot);
    ASSERT_TRUE(Zmd2Detect());
    ASSERT_EQ(Zmd2Connect(), 0);
    ASSERT_TRUE(Zmd2OpenTables());
    Zmd2LoadData();
    ActivateZmd(QStringLiteral("ZMD2-"));

    // Three media with the prefix A and one with B.
    EXPECT_EQ(Zmd().gZMDKassNames, (QStringList{"A", "B"}));
    EXPECT_EQ(ZmdFindKass(77), nullptr);
    EXPECT_EQ(ZmdFindKass(-1), nullptr);
    ASSERT_NE(ZmdFindKass(4), nullptr);
    EXPECT_EQ(ZmdFindKass(4)->Titel, QStringLiteral("Klassen-Titel"));
    EXPECT_EQ(ZmdStandortName(2), QStringLiteral("Regal"));
    EXPECT_EQ(ZmdStandortName(9), QString());

    // An unknown number gives a placeholder category with the number -1 instead of null, so its
    // name can be shown like that of a real one.
    const TKategorie* unknown = ZmdFindKategorie(99);
    EXPECT_EQ(unknown->LfdNr, -1);
    EXPECT_EQ(unknown->Name, QStringLiteral("<unbekannt>"));

    // The film category's second person line names the unknown function 7.
    const TKategorie* film = ZmdFindKategorie(1);
    QString label;
    QString namen;
    // An unknown function leaves a blank as the label, not an empty text, and no names.
    ZmdPersZeile(11, film->PersInfo[2], film->PersFkt[2], label, namen);
    EXPECT_EQ(label, QStringLiteral(" "));
    EXPECT_EQ(namen, QString());
    ZmdPersZeile(11, film->PersInfo[1], film->PersFkt[1], label, namen);
    EXPECT_EQ(label, QStringLiteral("Regie"));
    EXPECT_EQ(namen, QStringLiteral("Carl\u00A0Dorn"));
    ZmdStwZeile(11, film->StwArt[1], label, namen);
    EXPECT_EQ(label, QStringLiteral("Themen"));
    EXPECT_EQ(namen, QStringLiteral("Meer, Wald"));

    // A recording of an unknown category has no person or keyword lines.
    TAufnInfo rec;
    // A category number that is not found still gives a recording, under the placeholder's name;
    // category 0, further down, is refused.
    ASSERT_TRUE(Zmd2ReadAufn(14, rec));
    EXPECT_EQ(rec.Kategorie, QStringLiteral("<unbekannt>"));
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(rec.PersLabel[n], QString());
        EXPECT_EQ(rec.PersText[n], QString());
    }
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rec.StwLabel[n], QString());
    }
    // Unknown record numbers leave the recording untouched.
    TAufnInfo untouched;
    untouched.Titel = QStringLiteral("bleibt");
    EXPECT_FALSE(Zmd2ReadAufn(4711, untouched));
    EXPECT_FALSE(Zmd2ReadAufn(12, untouched));  // category 0
    EXPECT_EQ(untouched.Titel, QStringLiteral("bleibt"));

    // At the end of the program the passwords, the list of media and the person functions must be
    // gone.
    MediaContext().Verbindung.gZMDVorhanden = true;
    ZmdProgramEnd();
    EXPECT_TRUE(Session().Passwords().isEmpty());
    EXPECT_EQ(Zmd().gZMDKassList.Count(), 0);
    EXPECT_FALSE(Zmd().PersFkts);
}

}  // namespace
