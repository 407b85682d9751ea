#pragma once

// An array indexed from Lo to Hi, as the media records number their option
// flags, person lines and case formats (BildOpt[1..7], gHuellenArten[1..8]).
// An index outside the range raises std::out_of_range.

#include <array>
#include <cstddef>

template <class T, int Lo, int Hi>
class TIndexArray {
    static_assert(Lo <= Hi);

public:
    static constexpr int Low = Lo;
    static constexpr int High = Hi;

    T& operator[](int index) { return FItems.at(offset(index)); }
    const T& operator[](int index) const { return FItems.at(offset(index)); }

    auto begin() { return FItems.begin(); }
    auto end() { return FItems.end(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    void fill(const T& value) { FItems.fill(value); }

    bool operator==(const TIndexArray&) const = default;

private:
    static std::size_t offset(int index)
    {
        // A negative difference wraps to a huge offset, which at() refuses.
        return static_cast<std::size_t>(static_cast<long long>(index) - Lo);
    }

    std::array<T, Hi - Lo + 1> FItems{};
};
