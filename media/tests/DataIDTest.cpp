/*
 * Checks how the catalogue of data items is built from the global media context, looked up by id
 * and filtered into lists. A test first sets the loaded-database flags and option names in
 * MediaContext(), then calls BuildDataIDList, and after that asks FindDataID or FillDataIDList,
 * because the build decides from that state which items exist. The context is shared, so the
 * fixture resets it before each test. Existing and being offered are separate matters: an item can
 * be in the catalogue and still be left out of a list.
 */
#include "media/DataID.h"
#include "media/MediaContext.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class DataID : public ::testing::Test {
protected:
    void SetUp() override { ResetMediaContext(); }

    // Fills one group with the own data switched on; the two database sources stay off unless a
    // test asks for them. Nothing here deletes the returned items.
    static QList<TDataID*> offered(quint8 gruppe, bool nurSammel, bool mitZfl = false, bool mitZmd = false)
    {
        QList<TDataID*> items;
        FillDataIDList(items, gruppe, nurSammel, true, mitZfl, mitZmd);
        return items;
    }

    static QList<int> idsOf(const QList<TDataID*>& items)
    {
        QList<int> ids;
        for (const TDataID* item : items) {
            ids.append(item->Id);
        }
        return ids;
    }

    // Leaves gaps between the named options, such as picture option 2 and extra option 1, so the
    // tests can see that a gap creates no items. Six options are named: three for picture, two for
    // sound, one extra.
    static void setOptionNames()
    {
        TOptionNamen& namen = MediaContext().ZflOptionen;
        namen.gBildOptName[1] = QStringLiteral("Zoom");
        namen.gBildOptName[3] = QStringLiteral("HD");
        namen.gBildOptName[4] = QStringLiteral("3D");
        namen.gTonOptName[1] = QStringLiteral("Mono");
        namen.gTonOptName[7] = QStringLiteral("DTS");
        namen.gExtraOptName[2] = QStringLiteral("Bonus");
    }
};

TEST_F(DataID, WithoutDatabaseTheAlwaysItemsExist)
{
    BuildDataIDList();
    const TDataIDKatalog& katalog = MediaContext().Katalog;
    // The 52 are the 41 recording items of the own data, the 7 of the medium, the constant text,
    // the two items 0xF110 and 0xF340, and 0xF234, which exists although the own data does not
    // offer it.
    EXPECT_EQ(katalog.gDataIDList.Count(), 52);
    EXPECT_EQ(katalog.gDataIDOrder.Count(), 52);
    for (const int absent : {0xF209, 0xF20A, 0xF314, 0xF323, 0xF326, 0xF330, 0xF334, 0xF335, 0xF309}) {
        EXPECT_EQ(FindDataID(absent), nullptr) << std::hex << absent;
    }
    ASSERT_NE(katalog.gDataIDKeineKass, nullptr);
    EXPECT_EQ(katalog.gDataIDKeineKass->Id, 0xF110);
    EXPECT_EQ(katalog.gDataIDKeineAufn->Id, 0xF340);
    EXPECT_EQ(katalog.gDataIDKonstant->Name, QStringLiteral("Konstanter Text"));

    const TDataID* titel = FindDataID(0xF104);
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(titel->Rang, 4);
    EXPECT_EQ(titel->Name, QStringLiteral("Kassetten-Titel"));
    EXPECT_EQ(titel->Kurzname, QStringLiteral("Kass-Titel"));
    EXPECT_EQ(titel->Gruppe, dgMedium);
    const TDataID* lp = FindDataID(0xF208);
    ASSERT_NE(lp, nullptr);
    EXPECT_TRUE(lp->Symbol && lp->Sammel && lp->Eigen && lp->Zfl && lp->Zmd);
    const TDataID* kommentar = FindDataID(0xF234);
    ASSERT_NE(kommentar, nullptr);
    EXPECT_FALSE(kommentar->Sammel || kommentar->Eigen);
    EXPECT_TRUE(kommentar->Zfl && kommentar->Zmd);
    EXPECT_EQ(FindDataID(0xF100), nullptr);
}

TEST_F(DataID, BuildingTwiceDoesNotDoubleTheItems)
{
    BuildDataIDList();
    BuildDataIDList();
    EXPECT_EQ(MediaContext().Katalog.gDataIDList.Count(), 52);
    EXPECT_EQ(MediaContext().Katalog.gDataIDOrder.Count(), 52);
    EXPECT_EQ(offered(dgAufnahme, false).size(), 41);
    // The catalogue keeps direct pointers to some items. After a rebuild they must point to the
    // item now in the list, not to one of the former build.
    EXPECT_EQ(MediaContext().Katalog.gDataIDKonstant, FindDataID(0xFF00));
}

TEST_F(DataID, RecordingItemsOfTheOwnDataInRankOrder)
{
    BuildDataIDList();
    const QList<TDataID*> items = offered(dgAufnahme, false);
    ASSERT_EQ(items.size(), 41);
    EXPECT_EQ(items.front()->Name, QStringLiteral("Aufnahme-Titel"));
    EXPECT_EQ(items.back()->Name, QStringLiteral("Fassung"));
    for (int i = 1; i < items.size(); ++i) {
        EXPECT_LT(items[i - 1]->Rang, items[i]->Rang);
    }
    // The order follows the rank, not the id: the run 0xF301 to 0xF308 comes last, behind 0xF322.
    // Both ends of a run are included, so the runs give 8 + 7 + 7 + 4 + 4 + 3 + 8 = 41 items.
    QList<int> expected;
    for (const auto& [from, to] : {std::pair{0xF201, 0xF208},
                                   {0xF210, 0xF216},
                                   {0xF220, 0xF226},
                                   {0xF230, 0xF233},
                                   {0xF310, 0xF313},
                                   {0xF320, 0xF322},
                                   {0xF301, 0xF308}}) {
        for (int id = from; id <= to; ++id) {
            expected.append(id);
        }
    }
    EXPECT_EQ(idsOf(items), expected);
}

TEST_F(DataID, CollectionFilterDropsTheSummaries)
{
    BuildDataIDList();
    const QList<TDataID*> items = offered(dgAufnahme, true);
    // Three of the 41 fall away: 0xF233, 0xF310 and 0xF320. The other two ids excluded below are
    // not offered for the own data and matter only once databases are loaded.
    EXPECT_EQ(items.size(), 38);
    MediaContext().Verbindung.gZFL5Geladen = true;
    MediaContext().Verbindung.gZMD2Geladen = true;
    BuildDataIDList();
    for (const TDataID* item : offered(dgAufnahme, true, true, true)) {
        EXPECT_TRUE(item->Sammel) << item->Name.toStdString();
        EXPECT_FALSE(std::set<int>({0xF233, 0xF234, 0xF310, 0xF320, 0xF330}).count(item->Id))
            << item->Name.toStdString();
    }
}

TEST_F(DataID, MediumAndConstantGroups)
{
    BuildDataIDList();
    QStringList names;
    for (const TDataID* item : offered(dgMedium, false)) {
        names.append(item->Name);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Kassetten-Nummer (komplett)"),
                                  QStringLiteral("Kassetten-Nummer (nur Ziffern)"),
                                  QStringLiteral("Kassetten-Nummer (nur Präfix)"),
                                  QStringLiteral("Kassetten-Titel"), QStringLiteral("Länge der Kassette"),
                                  QStringLiteral("Videonorm"), QStringLiteral("Standort")}));
    EXPECT_EQ(idsOf(offered(dgKonstant, false)), QList<int>{0xFF00});
    // The constant text is offered even with every source switched off.
    QList<TDataID*> items{nullptr};
    // The list starts with a null entry, which idsOf would dereference, so the fill has to empty
    // the list before it adds anything.
    FillDataIDList(items, dgKonstant, true, false, false, false);
    EXPECT_EQ(idsOf(items), QList<int>{0xFF00});
}

TEST_F(DataID, ZmdOnlyMakesDatabaseItemsButDoesNotOfferTheDate)
{
    MediaContext().Verbindung.gZMD1Geladen = true;
    BuildDataIDList();
    EXPECT_NE(FindDataID(0xF209), nullptr);
    EXPECT_NE(FindDataID(0xF326), nullptr);
    EXPECT_NE(FindDataID(0xF334), nullptr);
    EXPECT_EQ(FindDataID(0xF20A), nullptr);
    EXPECT_EQ(MediaContext().Katalog.gDataIDList.Count(), 52 + 1 + 4 + 5);
    // 0xF209 is in the catalogue but not offered for ZMD, so finding an item by id does not mean
    // that a source offers it. 0xF234 is the reverse of the own data: ZMD does offer it.
    EXPECT_FALSE(idsOf(offered(dgAufnahme, false, false, true)).contains(0xF209));
    EXPECT_TRUE(idsOf(offered(dgAufnahme, false, false, true)).contains(0xF234));
}

TEST_F(DataID, ExtraOptionItemsFollowTheirNames)
{
    setOptionNames();
    MediaContext().Verbindung.gZFL5Geladen = true;
    BuildDataIDList();
    // A named option gives two items, text first and symbol second, with neighbouring ids and
    // ranks. The rank grows by two per option even across gaps: picture option 1 has 37, option 3
    // has 37 + 2 * 2 = 41, option 4 has 43. The ids do not run on like this; they jump from 0xF21B
    // for option 3 to 0xF240 for option 4.
    const struct {
        int id;
        int rang;
        const char* name;
        const char* kurzname;
        bool symbol;
    } cases[] = {
        {0xF217, 37, "Bild-Info: Zoom (Text)", "BI: Zoom (T)", false},
        {0xF218, 38, "Bild-Info: Zoom (Symol)", "BI: Zoom (S)", true},
        {0xF21B, 41, "Bild-Info: HD (Text)", "BI: HD (T)", false},
        {0xF240, 43, "Bild-Info: 3D (Text)", "BI: 3D (T)", false},
        {0xF241, 44, "Bild-Info: 3D (Symol)", "BI: 3D (S)", true},
        {0xF227, 67, "Ton-Info: Mono (Text)", "TI: Mono (T)", false},
        {0xF228, 68, "Ton-Info: Mono (Symbol)", "TI: Mono (S)", true},
        {0xF256, 79, "Ton-Info: DTS (Text)", "TI: DTS (T)", false},
        {0xF257, 80, "Ton-Info: DTS (Symbol)", "TI: DTS (S)", true},
        {0xF262, 83, "Extra-Info: Bonus (Text)", "EI: Bonus (T)", false},
        {0xF263, 84, "Extra-Info: Bonus (Symbol)", "EI: Bonus (S)", true},
    };
    for (const auto& c : cases) {
        const TDataID* item = FindDataID(c.id);
        ASSERT_NE(item, nullptr) << std::hex << c.id;
        EXPECT_EQ(item->Rang, c.rang) << std::hex << c.id;
        EXPECT_EQ(item->Name, QString::fromUtf8(c.name));
        EXPECT_EQ(item->Kurzname, QString::fromUtf8(c.kurzname));
        EXPECT_EQ(item->Symbol, c.symbol);
        EXPECT_EQ(item->Gruppe, dgAufnahme);
        EXPECT_TRUE(item->Sammel && item->Zfl && !item->Eigen && !item->Zmd);
    }
    // Option 2 has no name: no items, while options 1 and 3 have theirs.
    EXPECT_EQ(FindDataID(0xF219), nullptr);
    EXPECT_EQ(FindDataID(0xF21A), nullptr);
    EXPECT_EQ(FindDataID(0xF260), nullptr);
    const QList<int> ids = idsOf(offered(dgAufnahme, false, true));
    EXPECT_TRUE(ids.contains(0xF217) && ids.contains(0xF263));
    EXPECT_LT(ids.indexOf(0xF216), ids.indexOf(0xF217));
    EXPECT_LT(ids.indexOf(0xF218), ids.indexOf(0xF220));
}

TEST_F(DataID, ZflFourHasOnlyTheFirstThreeOptionsOfPictureAndSound)
{
    setOptionNames();
    MediaContext().Verbindung.gZFL4Geladen = true;
    BuildDataIDList();
    EXPECT_NE(FindDataID(0xF217), nullptr);
    EXPECT_NE(FindDataID(0xF228), nullptr);
    // The names are the same as in the ZFL 5 test, so it is the loaded version that holds back
    // picture option 4, sound option 7 and the extra option.
    EXPECT_EQ(FindDataID(0xF240), nullptr);
    EXPECT_EQ(FindDataID(0xF256), nullptr);
    EXPECT_EQ(FindDataID(0xF262), nullptr);
    EXPECT_NE(FindDataID(0xF20A), nullptr);
    EXPECT_EQ(FindDataID(0xF335), nullptr);
}

TEST_F(DataID, EveryItemOfAFullCatalogueIsFoundById)
{
    setOptionNames();
    MediaContext().Verbindung.gZFL5Geladen = true;
    MediaContext().Verbindung.gZMD2Geladen = true;
    BuildDataIDList();
    const TDataIDKatalog& katalog = MediaContext().Katalog;
    EXPECT_EQ(katalog.gDataIDList.Count(), 76 + 2 * 6);
    for (const TDataID* item : katalog.gDataIDList) {
        // Comparing pointers and not ids also reveals two items that share an id, since the lookup
        // can return just one of them.
        EXPECT_EQ(FindDataID(item->Id), item);
        EXPECT_GE(item->Id, 0xF101);
        EXPECT_LE(item->Id, 0xFF00);
    }
}

}  // namespace
