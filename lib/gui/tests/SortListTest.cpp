/*
 * Exercises TSortList with small value and tag pairs: sorted and unsorted adding, searching,
 * switching the order on and off, and freeing. The compare routine, the finalizer and the owning
 * flag go in through the constructor, while CompareMethod, UserData, NotFoundItem and the free
 * hooks are set afterwards. Tags tell equal values apart, and the finalizers share one counter,
 * which a test sets to zero before it counts.
 */
#include "lib/gui/SortList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct TNum {
    int Value;
    int Tag;
};

// The sign of the difference gives the order. The values here are small, so the subtraction cannot
// overflow. The third argument is the list's user data, not needed here.
int CompareNum(const TNum* a, const TNum* b, int)
{
    return a->Value - b->Value;
}

std::vector<int> values(const TSortList<TNum>& list)
{
    std::vector<int> result;
    for (const TNum* item : list) {
        result.push_back(item->Value);
    }
    return result;
}

int gFinalized = 0;
void CountFinalize(TNum*)
{
    ++gFinalized;
}
// Throws before counting, so a list of 1, 2 and 3 raises the counter by two.
void ThrowingFinalize(TNum* item)
{
    if (item->Value == 2) {
        throw Exception(QStringLiteral("kaputt"));
    }
    ++gFinalized;
}

}  // namespace

TEST(SortListTest, SortedAddKeepsOrderAndPutsNewEqualItemsFirst)
{
    TSortList<TNum> list(CompareNum, nullptr, nullptr, true);
    EXPECT_TRUE(list.Sorted());
    for (int v : {5, 3, 5, 1}) {
        // The tag is the count before the add: the first 5 gets 0, the 3 gets 1, the second 5 gets
        // 2 and the 1 gets 3.
        list.Add(std::make_unique<TNum>(TNum{v, list.Count()}));
    }
    EXPECT_EQ(values(list), (std::vector<int>{1, 3, 5, 5}));
    EXPECT_EQ(list[2]->Tag, 2);  // the 5 added last
    EXPECT_EQ(list[3]->Tag, 0);

    list.Add(std::make_unique<TNum>(TNum{5, 9}));
    const TNum probe{5, -1};
    // The list is now 1, 3, 5, 5, 5. The search has to land on the first of the equal run, index
    // 2, which holds the newest item.
    EXPECT_EQ(list.IndexOf(&probe), 2);
    EXPECT_EQ(list.Find(&probe)->Tag, 9);
    int index = -7;
    const TNum missing{4, 0};
    // A failed search still sets the index: 4 belongs between the 3 at index 1 and the 5 at index
    // 2.
    EXPECT_FALSE(list.FindIndex(&missing, index));
    EXPECT_EQ(index, 2);  // insertion point
    EXPECT_EQ(list.Find(&missing), nullptr);
    EXPECT_EQ(list.FirstItem()->Value, 1);
    EXPECT_EQ(list.LastItem()->Value, 5);
}

TEST(SortListTest, EmptyListAnswersNotFoundItem)
{
    TSortList<TNum> list(CompareNum, nullptr, nullptr, true);
    EXPECT_EQ(list.FirstItem(), nullptr);
    EXPECT_EQ(list.LastItem(), nullptr);
    TNum marker{-1, -1};
    // NotFoundItem takes the place of nullptr in the answers of FirstItem, LastItem and Find.
    list.NotFoundItem = &marker;
    EXPECT_EQ(list.FirstItem(), &marker);
    EXPECT_EQ(list.LastItem(), &marker);
    const TNum probe{1, 0};
    EXPECT_EQ(list.Find(&probe), &marker);
}

TEST(SortListTest, ListWithoutCompareAppendsAndFindsNothing)
{
    TSortList<TNum> list(nullptr, nullptr, nullptr, true);
    EXPECT_FALSE(list.Sorted());
    for (int v : {3, 1, 2}) {
        list.Add(std::make_unique<TNum>(TNum{v, 0}));
    }
    const TNum probe{1, 0};
    EXPECT_EQ(list.IndexOf(&probe), -1);
    int index = 42;
    EXPECT_FALSE(list.FindIndex(&probe, index));
    // Without a compare routine there is no insertion point, so the caller's value stays as it
    // was.
    EXPECT_EQ(index, 42);
    list.Sort();
    EXPECT_FALSE(list.Sorted());
    EXPECT_EQ(values(list), (std::vector<int>{3, 1, 2}));
}

// Sorted switched on without any compare routine: Add has no place to use and
// appends instead of inserting at an index that was never set.
TEST(SortListTest, SortedListWithoutCompareAppends)
{
    TSortList<TNum> list(nullptr, nullptr, nullptr, true);
    list.Add(std::make_unique<TNum>(TNum{1, 0}));
    list.SetSorted(true);
    // The flag is stored although nothing could be sorted.
    EXPECT_TRUE(list.Sorted());
    // A real sorted insert would put 0 before 1; the returned index 1 shows that it was appended.
    EXPECT_EQ(list.Add(std::make_unique<TNum>(TNum{0, 0})), 1);
    EXPECT_EQ(list.Add(std::make_unique<TNum>(TNum{2, 0})), 2);
    EXPECT_EQ(values(list), (std::vector<int>{1, 0, 2}));
}

TEST(SortListTest, TurningSortedOnSortsOnceAndOffKeepsOrder)
{
    TSortList<TNum> list(CompareNum, nullptr, nullptr, true);
    list.SetSorted(false);
    for (int v : {9, 4, 7, 1, 8, 1, 0, 6}) {
        list.Add(std::make_unique<TNum>(TNum{v, 0}));
    }
    EXPECT_EQ(values(list), (std::vector<int>{9, 4, 7, 1, 8, 1, 0, 6}));
    const TNum probe{1, 0};
    // The value 1 stands at 3 and 5 in the unsorted list; the first one is reported.
    EXPECT_EQ(list.IndexOf(&probe), 3);  // linear search, first match
    list.SetSorted(true);
    EXPECT_EQ(values(list), (std::vector<int>{0, 1, 1, 4, 6, 7, 8, 9}));
    list.SetSorted(false);
    // With the order off again the 2 goes to the end, behind the 9, and nothing is sorted.
    list.Add(std::make_unique<TNum>(TNum{2, 0}));
    EXPECT_EQ(list.LastItem()->Value, 2);
}

TEST(SortListTest, CompareMethodSortsWithUserData)
{
    TSortList<TNum> list(nullptr, nullptr, nullptr, true);
    int calls = 0;
    list.CompareMethod = [&](const TNum* a, const TNum* b, int userData) {
        ++calls;
        EXPECT_EQ(userData, 7);
        return b->Value - a->Value;  // descending
    };
    list.UserData = 7;
    for (int v : {1, 3, 2}) {
        list.Add(std::make_unique<TNum>(TNum{v, 0}));
    }
    // Sort also switches Sorted on, so the 4 added later goes to the front of the descending list
    // instead of the end.
    list.Sort();
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(values(list), (std::vector<int>{3, 2, 1}));
    list.Add(std::make_unique<TNum>(TNum{4, 0}));
    EXPECT_EQ(list.FirstItem()->Value, 4);
    EXPECT_GT(calls, 0);
    // An empty routine is refused with false.
    EXPECT_FALSE(list.SortByCompare(nullptr, 0));
    EXPECT_FALSE(list.SortByCompareMethod({}, 0));
}

TEST(SortListTest, DeleteChecksIndexAndFreesOwnedItems)
{
    gFinalized = 0;
    {
        TSortList<TNum> list(CompareNum, nullptr, CountFinalize, true);
        list.Add(std::make_unique<TNum>(TNum{1, 0}));
        list.Add(std::make_unique<TNum>(TNum{2, 0}));
        try {
            list.Delete(-1);
            FAIL();
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Der Index -1 liegt außerhalb der Grenzen"));
        }
        // With two items the valid indexes are 0 and 1, so the count itself is already out of
        // range for Delete and Items.
        EXPECT_THROW(list.Delete(2), EListError);
        EXPECT_THROW(list.Items(2), EListError);
        EXPECT_THROW(list.Insert(3, std::make_unique<TNum>(TNum{3, 0})), EListError);
        EXPECT_EQ(list.Count(), 2);
        list.Delete(0);
        EXPECT_EQ(gFinalized, 1);
        EXPECT_EQ(list.Count(), 1);
    }
    EXPECT_EQ(gFinalized, 2);  // the destructor freed the rest
}

TEST(SortListTest, ClearFreesOwnedItemsAndSwallowsTheirErrors)
{
    gFinalized = 0;
    TSortList<TNum> list(CompareNum, nullptr, ThrowingFinalize, true);
    TNum marker{0, 0};
    list.NotFoundItem = &marker;
    for (int v : {1, 2, 3}) {
        list.Add(std::make_unique<TNum>(TNum{v, 0}));
    }
    list.Add(&marker);  // never freed by clearing
    EXPECT_NO_THROW(list.Clear());
    // Items 1 and 3 were counted. The failure at 2 did not keep 3 from being finalized, and the
    // marker, a local variable, was left alone because it is the NotFoundItem.
    EXPECT_EQ(gFinalized, 2);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(SortListTest, NonOwningListLeavesItemsAlone)
{
    TNum a{1, 0};
    TNum b{2, 0};
    std::vector<TNum*> freed;
    {
        TSortList<TNum> list(CompareNum, nullptr, nullptr, false);
        // The hook fails the test if Delete, Clear or the destructor tries to free one of the two
        // local items.
        list.FreeItem = [](TNum*&) { FAIL() << "freed an item it does not own"; };
        list.Add(&b);
        list.Add(&a);
        list.Delete(0);
        list.Clear();
    }
    TSortList<TNum> owning(CompareNum, nullptr, nullptr, true);
    // The owning list hands the item to this hook, which just records the pointer; the item is a
    // local variable and must not be deleted.
    owning.FreeItemMethod = [&](TNum*& item) { freed.push_back(item); };
    owning.Add(&a);
    owning.Clear();
    EXPECT_EQ(freed, std::vector<TNum*>{&a});
}
