// An array whose elements go by the numbers First to Last (key rows 1 to 13, a row's key slots 1 to 3, the
// press marks 1 to 10), the numbers the options file, the menu and the images use, stored from index 0 with
// no element for a number outside the range.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>

namespace padly {

template <typename T, int First, int Last> class Numbered {
    static_assert(First <= Last, "an empty range");

public:
    static constexpr int first = First;
    static constexpr int last = Last;
    using value_type = T;
    using iterator = typename std::array<T, static_cast<std::size_t>(Last - First + 1)>::iterator;
    using const_iterator = typename std::array<T, static_cast<std::size_t>(Last - First + 1)>::const_iterator;

    Numbered() = default;
    // The elements from number First on ({16, 65, 0} for key slots 1 to 3); the others are T{}.
    Numbered(std::initializer_list<T> values)
    {
        assert(values.size() <= size());
        std::size_t i = 0;
        for (const T& value : values) {
            if (i == size())
                break;
            items_[i++] = value;
        }
    }

    T& operator[](int number)
    {
        assert(number >= First && number <= Last);
        return items_[static_cast<std::size_t>(number - First)];
    }
    const T& operator[](int number) const
    {
        assert(number >= First && number <= Last);
        return items_[static_cast<std::size_t>(number - First)];
    }

    // In number order.
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    static constexpr std::size_t size() { return static_cast<std::size_t>(Last - First + 1); }
    void fill(const T& value) { items_.fill(value); }

    bool operator==(const Numbered& other) const { return items_ == other.items_; }
    bool operator!=(const Numbered& other) const { return items_ != other.items_; }

private:
    std::array<T, static_cast<std::size_t>(Last - First + 1)> items_{};
};

} // namespace padly
