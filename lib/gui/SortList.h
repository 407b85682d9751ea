#pragma once

// TSortList: the owning list of records of the library. It can keep itself
// sorted by a compare routine, finds items by binary search, inserts new
// items at their sorted place (before equal ones) and frees the items it
// owns when they are deleted, when the list is cleared and when it dies.
//
// A list that owns its items takes them as std::unique_ptr and keeps them
// so, with a deleter that frees them by the list's routines: FreeItem when
// set does it all; else FreeItemMethod when set; else Finalize (when set)
// releases what the item holds and the item is deleted. A list that does not
// own its items shows items that others own and takes plain pointers.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace SortListMessages {
inline const char* const IndexOutOfBounds = "Der Index %d liegt außerhalb der Grenzen";
inline const char* const ListIndexError = "Listenindex überschreitet das Maximum (%d)";
}  // namespace SortListMessages

template <typename T>
class TSortList {
    // Frees an owned entry when it goes; an entry of a list that does not
    // own its items, and the NotFoundItem, are only let go.
    struct TItemDeleter {
        TSortList* List = nullptr;
        void operator()(T* item) const noexcept
        {
            if (List->OwnsItems && item != List->NotFoundItem) {
                List->SafeFreeItem(item);
            }
        }
    };
    using TEntries = std::vector<std::unique_ptr<T, TItemDeleter>>;

public:
    // Negative, zero or positive as Item1 sorts before, equal to or after Item2.
    using TCompare = int (*)(const T* item1, const T* item2, int userData);
    using TItemText = QString (*)(const T* item);
    using TFinalize = void (*)(T* item);
    using TFreeItem = void (*)(T*& item);
    // The routines bound to an object.
    using TCompareMethod = std::function<int(const T* item1, const T* item2, int userData)>;
    using TFreeItemMethod = std::function<void(T*& item)>;

    TSortList(TCompare compare, TItemText itemText, TFinalize finalize, bool ownsItems)
        : OwnsItems(ownsItems),
          Compare(compare),
          ItemText(itemText),
          Finalize(finalize),
          FSorted(compare != nullptr)
    {
    }
    TSortList(const TSortList&) = delete;
    TSortList& operator=(const TSortList&) = delete;
    // Frees the owned items; the entries of a list that does not own its
    // items are only let go.
    virtual ~TSortList() { ReleaseEntries(); }

    int Count() const { return static_cast<int>(FItems.size()); }
    int Capacity() const { return static_cast<int>(FItems.capacity()); }
    // The entry at Index; EListError "Listenindex überschreitet das Maximum (%d)".
    T* Items(int index) const
    {
        CheckIndex(index, SortListMessages::ListIndexError);
        return At(index);
    }
    T* operator[](int index) const { return Items(index); }

    // Walks the items as plain pointers.
    class TIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        TIterator() = default;
        T* operator*() const { return FAt->get(); }
        TIterator& operator++()
        {
            ++FAt;
            return *this;
        }
        TIterator operator++(int)
        {
            TIterator before = *this;
            ++FAt;
            return before;
        }
        bool operator==(const TIterator&) const = default;

    private:
        friend class TSortList;
        explicit TIterator(typename TEntries::const_iterator at) : FAt(at) {}
        typename TEntries::const_iterator FAt;
    };
    TIterator begin() const { return TIterator(FItems.begin()); }
    TIterator end() const { return TIterator(FItems.end()); }

    // Sorted: FindIndex gives the place (before equal items); otherwise, and
    // when no compare routine is set at all, the item is appended. A list
    // that owns its items takes them so.
    virtual int Add(std::unique_ptr<T> item) { return Place(item.release()); }
    // An item that others own, for a list that does not own its items.
    virtual int Add(T* item) { return Place(item); }
    // Puts Item at Index (0..Count) as the underlying list does, unsorted.
    void Insert(int index, std::unique_ptr<T> item)
    {
        CheckInsertIndex(index);
        InsertEntry(index, item.release());
    }
    void Insert(int index, T* item)
    {
        CheckInsertIndex(index);
        InsertEntry(index, item);
    }
    // EListError "Der Index %d liegt außerhalb der Grenzen" for a bad index.
    void Delete(int index)
    {
        CheckIndex(index, SortListMessages::IndexOutOfBounds);
        const auto entry = FItems.begin() + index;
        T* item = entry->release();
        FItems.erase(entry);
        if (OwnsItems && item) {
            SafeFreeItem(item);
        }
    }
    virtual void Clear()
    {
        ReleaseEntries();
        FItems.shrink_to_fit();
    }

    // Binary search for the first entry not sorting before Item. True when an
    // equal entry exists; Index is then the first of them, otherwise the
    // insertion point. False and Index untouched without a compare routine.
    bool FindIndex(const T* item, int& index) const
    {
        if (!HasCompare()) {
            return false;
        }
        int lo = 0;
        int hi = Count() - 1;
        bool found = false;
        while (lo <= hi) {
            const int mid = (lo + hi) >> 1;
            const int c = CompareItems(At(mid), item);
            if (c < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
                found = found || c == 0;
            }
        }
        index = lo;
        return found;
    }
    // -1 without compare routine or when nothing compares equal.
    int IndexOf(const T* item) const
    {
        if (!HasCompare()) {
            return -1;
        }
        if (FSorted) {
            int index = -1;
            return FindIndex(item, index) ? index : -1;
        }
        for (int i = 0; i < Count(); ++i) {
            if (CompareItems(At(i), item) == 0) {
                return i;
            }
        }
        return -1;
    }
    // The stored entry equal to the probe Item, else NotFoundItem.
    T* Find(const T* item) const
    {
        const int index = IndexOf(item);
        return index >= 0 ? At(index) : NotFoundItem;
    }
    T* FirstItem() const { return FItems.empty() ? NotFoundItem : FItems.front().get(); }
    T* LastItem() const { return FItems.empty() ? NotFoundItem : FItems.back().get(); }

    // Clears the list (freeing owned items), then takes Source's items: with
    // Convert the converted copy of each (through Add, so sorted when
    // Sorted), without it the same item pointers (for a list that does not
    // own its items); sorts again at the end when Sorted.
    using TConvert = std::function<std::unique_ptr<T>(const T* item, int index)>;
    void AssignFrom(const TSortList& source, const TConvert& convert = nullptr)
    {
        Clear();
        for (int i = 0; i < source.Count(); ++i) {
            if (convert) {
                Add(convert(source.At(i), i));
            } else {
                FItems.emplace_back(source.At(i), TItemDeleter{this});
            }
        }
        if (FSorted) {
            Sort();
        }
    }
    // Deletes Item itself (found by identity, freed when owned); an item
    // that is not in the list is ignored.
    void Remove(const T* item)
    {
        const auto found = std::find_if(FItems.begin(), FItems.end(),
                                        [item](const auto& entry) { return entry.get() == item; });
        if (found != FItems.end()) {
            Delete(static_cast<int>(found - FItems.begin()));
        }
    }

    bool Sorted() const { return FSorted; }
    void SetSorted(bool value)
    {
        if (value && !FSorted) {
            Sort();
        }
        FSorted = value;
    }
    // By Compare, else by CompareMethod (with UserData); without either the
    // list is marked unsorted and nothing moves.
    void Sort()
    {
        FSorted = Compare ? SortByCompare(Compare, UserData)
                          : CompareMethod && SortByCompareMethod(CompareMethod, UserData);
    }
    // False, without sorting, when the routine is missing.
    bool SortByCompare(TCompare compare, int userData)
    {
        if (!compare) {
            return false;
        }
        QuickSort([&](const T* a, const T* b) { return compare(a, b, userData); });
        return true;
    }
    bool SortByCompareMethod(const TCompareMethod& method, int userData)
    {
        if (!method) {
            return false;
        }
        QuickSort([&](const T* a, const T* b) { return method(a, b, userData); });
        return true;
    }

    bool OwnsItems;
    TCompare Compare;
    // Display text of an item; kept for the list's users.
    TItemText ItemText;
    TFinalize Finalize;
    TFreeItem FreeItem = nullptr;
    TCompareMethod CompareMethod;
    TFreeItemMethod FreeItemMethod;
    // What Find, FirstItem and LastItem answer when there is nothing; never freed.
    T* NotFoundItem = nullptr;
    // Passed to every compare call.
    int UserData = 0;

private:
    T* At(int index) const { return FItems[static_cast<size_t>(index)].get(); }
    int Place(T* item)
    {
        int index = Count();
        if (FSorted && HasCompare()) {
            FindIndex(item, index);
        }
        InsertEntry(index, item);
        return index;
    }
    void CheckInsertIndex(int index) const
    {
        if (index < 0 || index > Count()) {
            throw EListError(Format(QString::fromUtf8(SortListMessages::ListIndexError), {index}));
        }
    }
    // Index is 0..Count.
    void InsertEntry(int index, T* item)
    {
        std::unique_ptr<T, TItemDeleter> entry(item, TItemDeleter{this});
        FItems.insert(FItems.begin() + index, std::move(entry));
    }
    bool HasCompare() const { return Compare || CompareMethod; }
    // The stored entry first, the probe or pivot second.
    int CompareItems(const T* entry, const T* probe) const
    {
        if (Compare) {
            return Compare(entry, probe, UserData);
        }
        return CompareMethod ? CompareMethod(entry, probe, UserData) : 0;
    }
    void CheckIndex(int index, const char* message) const
    {
        if (index < 0 || index >= Count()) {
            throw EListError(Format(QString::fromUtf8(message), {index}));
        }
    }
    void FreeOneItem(T*& item)
    {
        if (FreeItem) {
            FreeItem(item);
        } else if (FreeItemMethod) {
            FreeItemMethod(item);
        } else {
            if (Finalize) {
                Finalize(item);
            }
            std::default_delete<T>()(item);
        }
    }
    // Exceptions of a user's finalize or free routine never leave the list.
    void SafeFreeItem(T* item) noexcept
    {
        try {
            FreeOneItem(item);
        } catch (...) {
        }
    }
    // Frees the owned items in order, then empties the list.
    void ReleaseEntries()
    {
        for (auto& entry : FItems) {
            entry.reset();
        }
        FItems.clear();
    }
    template <typename Cmp>
    void QuickSort(Cmp compare)
    {
        if (!FItems.empty()) {
            QuickSortRange(compare, 0, Count() - 1);
        }
    }
    template <typename Cmp>
    void QuickSortRange(Cmp& compare, int l, int r)
    {
        int i;
        do {
            i = l;
            int j = r;
            const T* pivot = At((l + r) >> 1);
            do {
                while (compare(At(i), pivot) < 0) {
                    ++i;
                }
                while (compare(At(j), pivot) > 0) {
                    --j;
                }
                if (i <= j) {
                    std::swap(FItems[static_cast<size_t>(i)], FItems[static_cast<size_t>(j)]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (l < j) {
                QuickSortRange(compare, l, j);
            }
            l = i;
        } while (i < r);
    }

    TEntries FItems;
    bool FSorted;
};
