// Stepping through a database's media in number order and finding the
// medium a typed number selects.

#include "lib/gui/SortList.h"
#include "media/ImportGemeinsam.h"
#include "media/KassNavigation.h"
#include "media/MediaContext.h"

#include <gtest/gtest.h>

namespace {

struct TMedium {
    const char* Praefix;
    int Nummer;
    int Unternummer;
};

class KassNavigation : public ::testing::Test {
protected:
    void SetUp() override { ResetMediaContext(); }

    void Use(std::initializer_list<TMedium> media, bool nurNummern = false)
    {
        MediaContext().Medium.gNurNummern = nurNummern;
        FOrder.Clear();
        int lfdNr = 1;
        for (const TMedium& m : media) {
            auto kass = std::make_unique<TKassInfo>();
            kass->LfdNr = lfdNr++;
            kass->Praefix = QString::fromUtf8(m.Praefix);
            kass->Nummer = m.Nummer;
            kass->Unternummer = m.Unternummer;
            FOrder.Add(std::move(kass));
        }
        MediaContext().Navigation.gAktKassOrder = &FOrder;
    }

    // "A-12.1" and the like, or "-" for none.
    static std::string Name(const TKassInfo* kass)
    {
        if (!kass) {
            return "-";
        }
        std::string name = kass->Praefix.toStdString() + "-" + std::to_string(kass->Nummer);
        return kass->Unternummer > 0 ? name + "." + std::to_string(kass->Unternummer) : name;
    }

    TSortList<TKassInfo> FOrder{CompareKassNummer, nullptr, ReleaseKass, true};
};

TEST_F(KassNavigation, ATypedNumberSelectsTheNearestMedium)
{
    Use({{"A", 3, 0}, {"A", 12, 0}, {"A", 20, 0}, {"B", 1, 0}, {"B", 12, 1}, {"B", 12, 2}, {"B", 12, 3}});
    const struct {
        const char* Praefix;
        const char* Text;
        std::string Expected;
    } cases[] = {
        {"A", "12", "A-12"},     {"B", "12", "B-12.1"},  // without a sub-number the first of them
        {"B", "12.3", "B-12.3"}, {"B", "12.2", "B-12.2"}, {"A", "13", "A-12"},
        {"A", "999", "A-20"},    {"B", "999", "B-12.3"},  // above the last of its prefix: that last
        {"A", "1", "A-3"},                                // below the first: the first
        {"B", "0", "B-1"},       {"C", "5", "B-12.3"},    // a prefix after all: the last medium
        {"A", "", "A-3"},                                 // no number: the first of the prefix
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Praefix) + " " + c.Text);
        EXPECT_EQ(Name(FindKass(QString::fromUtf8(c.Praefix), QString::fromUtf8(c.Text))), c.Expected);
    }
}

TEST_F(KassNavigation, FirstLastAndNeighboursStopAtTheEnds)
{
    Use({});
    EXPECT_EQ(FindKassIndex(QStringLiteral("A"), QStringLiteral("1")), -1);
    EXPECT_EQ(FirstKass(), nullptr);
    EXPECT_EQ(LastKass(), nullptr);
    EXPECT_EQ(FirstKassOfPrefix(QStringLiteral("A")), nullptr);

    Use({{"A", 7, 0}});
    EXPECT_EQ(Name(FindKass(QStringLiteral("Z"), QStringLiteral("99"))), "A-7");
    EXPECT_EQ(NextKass(FirstKass()), FirstKass());
    EXPECT_EQ(PriorKass(FirstKass()), FirstKass());

    Use({{"A", 1, 0}, {"A", 2, 0}, {"B", 5, 0}});
    EXPECT_EQ(Name(FirstKass()), "A-1");
    EXPECT_EQ(Name(LastKass()), "B-5");
    EXPECT_EQ(Name(NextKass(FirstKass())), "A-2");
    EXPECT_EQ(Name(NextKass(LastKass())), "B-5");
    EXPECT_EQ(Name(PriorKass(LastKass())), "A-2");
    EXPECT_EQ(Name(PriorKass(FirstKass())), "A-1");
}

// The last of a prefix is reached whatever the size of the number: the
// edit takes seven digits.
TEST_F(KassNavigation, FirstAndLastOfAPrefix)
{
    Use({{"A", 1, 0},
         {"A", 9999, 0},
         {"A", 10000, 0},
         {"A", 1234567, 2},
         {"B", 0, 0},
         {"B", 4, 0},
         {"C", 3, 0}});
    EXPECT_EQ(Name(LastKassOfPrefix(QStringLiteral("A"))), "A-1234567.2");
    EXPECT_EQ(Name(FirstKassOfPrefix(QStringLiteral("A"))), "A-1");
    EXPECT_EQ(Name(FirstKassOfPrefix(QStringLiteral("B"))), "B-0");
    EXPECT_EQ(Name(LastKassOfPrefix(QStringLiteral("B"))), "B-4");
    EXPECT_EQ(Name(LastKassOfPrefix(QStringLiteral("C"))), "C-3");
    EXPECT_EQ(Name(FindKass(QStringLiteral("A"), QStringLiteral("10000"))), "A-10000");
    EXPECT_EQ(Name(FindKass(QStringLiteral("A"), QStringLiteral("9999999"))), "A-1234567.2");
}

// Compared by number only, the prefix of the key does not count.
TEST_F(KassNavigation, ByNumberOnlyThePrefixIsIgnored)
{
    Use({{"X", 1, 0}, {"Y", 2, 0}, {"X", 3, 0}}, true);
    EXPECT_EQ(Name(FindKass(QStringLiteral("Y"), QStringLiteral("3"))), "X-3");
    EXPECT_EQ(Name(FindKass(QStringLiteral("X"), QStringLiteral("2"))), "Y-2");
}

}  // namespace
