#pragma once
// A fixed number of slots for objects that register at start-up and that
// several tasks walk: an addition takes the first empty slot and fails
// when all are taken; an object already listed is not listed again (a
// walker would visit it twice).

#include <array>
#include <atomic>
#include <cstddef>

template <typename T, size_t N>
class CommSlotList {
public:
    static constexpr size_t kCapacity = N;

    bool Add(T* item)
    {
        if (Holds(item)) {
            return true;
        }
        for (std::atomic<T*>& slot : slots_) {
            T* empty = nullptr;
            if (slot.compare_exchange_strong(empty, item)) {
                return true;
            }
        }
        return false;
    }

    void Remove(T* item)
    {
        for (std::atomic<T*>& slot : slots_) {
            T* expected = item;
            slot.compare_exchange_strong(expected, nullptr);
        }
    }

    bool Holds(const T* item) const
    {
        for (const std::atomic<T*>& slot : slots_) {
            if (slot.load() == item) {
                return true;
            }
        }
        return false;
    }

    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (const std::atomic<T*>& slot : slots_) {
            if (T* item = slot.load()) {
                visit(*item);
            }
        }
    }

private:
    std::array<std::atomic<T*>, N> slots_{};
};
