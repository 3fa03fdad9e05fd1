#pragma once
// Accumulation that stops at the type's limit instead of wrapping: many
// acquired blocks of strong reflections would otherwise wrap the peaks of a
// trace into dips.

#include <algorithm>
#include <cstdint>
#include <limits>

// a + b, held at the int32 limits.
inline int32_t SaturatingAdd(int32_t a, int32_t b)
{
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// destination[i] += source[i] for i below count, held at 4,294,967,295.
inline void SaturatingAddInto(uint32_t* destination, const uint32_t* source, int32_t count)
{
    constexpr uint64_t kLimit = std::numeric_limits<uint32_t>::max();
    for (int32_t i = 0; i < count; ++i) {
        const uint64_t sum = static_cast<uint64_t>(destination[i]) + source[i];
        destination[i] = static_cast<uint32_t>(std::min(sum, kLimit));
    }
}
