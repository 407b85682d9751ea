#pragma once

// TObjPool: the owning object list of the help extension (browse sequences,
// popup styles and texts, images, templates). A sorted list of the library
// whose compare function takes two items; without a compare function it is
// never sorted and finds nothing.

#include "lib/gui/SortList.h"

#include <functional>

template <typename T>
class TObjPool : public TSortList<T> {
public:
    using TPoolCompare = std::function<int(const T* item1, const T* item2)>;

    // Sorted exactly when a compare function is given.
    TObjPool(TPoolCompare compare, bool ownsItems) : TSortList<T>(nullptr, nullptr, nullptr, ownsItems)
    {
        if (compare) {
            this->CompareMethod = [compare](const T* a, const T* b, int) { return compare(a, b); };
            TSortList<T>::SetSorted(true);
        }
    }

    // Without a compare function the flag stays off.
    void SetSorted(bool value) { TSortList<T>::SetSorted(value && this->CompareMethod); }
};
