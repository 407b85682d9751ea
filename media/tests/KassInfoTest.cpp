/*
 * Checks how media are numbered, compared and shown, and how recordings, categories and positive
 * fields look when empty or unset. The comparer tests build records with kass() and hand them to
 * the comparers directly or through a TSortList. CompareKassNummer depends on a setting in the
 * shared media context, so the fixture resets that before each test. The last test writes a
 * Paradox table and reads it back row by row.
 */
#include "lib/gui/SortList.h"
#include "media/KassInfo.h"
#include "media/MediaContext.h"
#include "platform/bde/Table.h"
#include "platform/bde/tests/fixtures/ParadoxWriter.h"
#include "tests/common/TestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TKassInfo kass(const char* praefix, int nummer, int unternummer = 0, int lfdNr = 0)
{
    TKassInfo k;
    k.Praefix = QString::fromUtf8(praefix);
    k.Nummer = nummer;
    k.Unternummer = unternummer;
    k.LfdNr = lfdNr;
    return k;
}

// The tests rely on the sign of a comparer's result, not its size: 5 gives 1 - 0 = 1, -5 gives 0 -
// 1 = -1.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

class KassInfo : public ::testing::Test {
protected:
    void SetUp() override { ResetMediaContext(); }
};

TEST_F(KassInfo, FormatKassNummer)
{
    // A blank or empty prefix drops the separator too, giving 007 and not -007. The digits come in
    // as text and keep their leading zeros.
    const struct {
        const char* praefix;
        const char* trenner;
        const char* ziffern;
        const char* expected;
    } cases[] = {
        {"A", "-", "007", "A-007"}, {" ", "-", "007", "007"}, {"", "-", "007", "007"},
        {"A", "", "007", "A007"},   {" A", "-", "1", " A-1"},  // a prefix with text is used as it stands
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatKassNummer(QString::fromUtf8(c.praefix), QString::fromUtf8(c.trenner),
                                   QString::fromUtf8(c.ziffern)),
                  QString::fromUtf8(c.expected))
            << c.praefix;
    }
}

TEST_F(KassInfo, CompareKassNummerOrdersByPrefixNumberAndSubNumber)
{
    // With a plain subtraction, lowest - 1 does not fit an int and would usually wrap to a
    // positive value where -1 is expected.
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    const struct {
        TKassInfo a, b;
        int expected;
    } cases[] = {
        {kass("A", 2), kass("B", 1), -1},
        {kass("B", 1), kass("A", 2), 1},
        {kass("A", 1), kass("A", 2), -1},
        {kass("A", 1, 2), kass("A", 1, 1), 1},
        {kass("A", 1, 1), kass("A", 1, 1), 0},
        // Far apart numbers must not overflow into the wrong sign.
        {kass("A", lowest), kass("A", 1), -1},
        {kass("A", highest), kass("A", -1), 1},
        {kass("A", 1, highest), kass("A", 1, lowest), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(CompareKassNummer(c.a, c.b)), c.expected) << c.a.Nummer << " " << c.b.Nummer;
    }
}

TEST_F(KassInfo, CompareKassNummerByNumberOnlySkipsThePrefix)
{
    // Not set back here; the reset in SetUp keeps it from later tests. If prefixes counted, B-1
    // against A-2 would be positive.
    MediaContext().Medium.gNurNummern = true;
    EXPECT_LT(CompareKassNummer(kass("B", 1), kass("A", 2)), 0);
    EXPECT_EQ(CompareKassNummer(kass("B", 1), kass("A", 1)), 0);
}

TEST_F(KassInfo, CompareKassLfdNrDoesNotOverflow)
{
    EXPECT_LT(CompareKassLfdNr(kass("", 0, 0, std::numeric_limits<int>::min()), kass("", 0, 0, 1)), 0);
    EXPECT_GT(CompareKassLfdNr(kass("", 0, 0, std::numeric_limits<int>::max()), kass("", 0, 0, -1)), 0);
    EXPECT_EQ(CompareKassLfdNr(kass("", 0, 0, 7), kass("", 0, 0, 7)), 0);
}

TEST_F(KassInfo, ClearAufnInfoEmptiesEverything)
{
    TAufnInfo a;
    a.Titel = QStringLiteral("x");
    // A text, a flag, an array text and a number are set, so that a leftover of one of these kinds
    // can show.
    a.BildOpt[7] = true;
    a.StwText[4] = QStringLiteral("y");
    a.Wertung = 2;
    ClearAufnInfo(a);
    EXPECT_EQ(a, TAufnInfo());
    EXPECT_FALSE(a.BildOpt[7]);
    EXPECT_EQ(a.Wertung, 0);
    // Indexes are checked: BildOpt takes 7 but not 0, and 7 lies outside PersText.
    EXPECT_THROW(a.BildOpt[0], std::out_of_range);
    EXPECT_THROW(a.PersText[7], std::out_of_range);
}

TEST_F(KassInfo, DefaultKategorie)
{
    const TKategorie& k = DefaultKategorie();
    EXPECT_EQ(k.LfdNr, -1);
    EXPECT_EQ(k.Name, QStringLiteral("<unbekannt>"));
    EXPECT_EQ(k.Kurz, QStringLiteral("???"));
    EXPECT_EQ(k.LbTitel, QStringLiteral("Titel"));
    EXPECT_EQ(k.LbKlasse, QStringLiteral("Klassifizierung"));
    // This slot has no function, so code that reads PersFkt must expect null.
    EXPECT_EQ(k.PersFkt[1], nullptr);
}

TEST_F(KassInfo, ComparersOrderTheMediaLists)
{
    TSortList<TKassInfo> byNumber(CompareKassNummer, nullptr, nullptr, true);
    // byRecord only borrows the items handed over to byNumber. Declared second, it is destroyed
    // first and does not outlive them.
    TSortList<TKassInfo> byRecord(CompareKassLfdNr, nullptr, nullptr, false);
    for (const TKassInfo& k :
         {kass("B", 1, 0, 30), kass("A", 2, 0, 10), kass("A", 2, 1, 20), kass("A", 1, 0, 40)}) {
        auto item = std::make_unique<TKassInfo>(k);
        // The bare pointer has to be taken before the move, which leaves item null.
        byRecord.Add(item.get());
        byNumber.Add(std::move(item));
    }
    QStringList numbers;
    for (const TKassInfo* k : byNumber) {
        numbers.append(FormatKassNummer(k->Praefix, QStringLiteral("-"), QString::number(k->Nummer)) +
                       QLatin1Char('.') + QString::number(k->Unternummer));
    }
    EXPECT_EQ(numbers, (QStringList{"A-1.0", "A-2.0", "A-2.1", "B-1.0"}));
    QList<int> records;
    for (const TKassInfo* k : byRecord) {
        records.append(k->LfdNr);
    }
    // A-1 has record 40 and B-1 has 30, so sorting by the wrong key would show.
    EXPECT_EQ(records, (QList<int>{10, 20, 30, 40}));
}

TEST_F(KassInfo, PositivFeldTextLeavesOutZeroAndBelow)
{
    using namespace ParadoxFixture;
    TTableSpec def;
    def.Folder = TestEnvironment::makeTempDir(QStringLiteral("pos"));
    def.Name = QStringLiteral("Jahre");
    def.Columns = {"LfdNr:I", "Jahr:S"};
    def.KeyFields = 1;
    // The years are positive, zero, negative and without a value. Only the first gives a text, but
    // the other rows still add an empty one.
    def.Rows = {{std::int64_t(1), std::int64_t(1999)},
                {std::int64_t(2), std::int64_t(0)},
                {std::int64_t(3), std::int64_t(-1)},
                {std::int64_t(4), std::monostate()}};
    WriteTable(def);
    TTable table;
    table.SetDatabaseName(def.Folder);
    table.SetTableName(def.Name);
    table.Open();
    QStringList texts;
    for (table.First(); !table.Eof(); table.Next()) {
        texts.append(PositivFeldText(table.FieldByName(QStringLiteral("Jahr"))));
    }
    EXPECT_EQ(texts, (QStringList{"1999", "", "", ""}));
}

}  // namespace
