#pragma once
// The limit records that configure a value type per leaf, and the defaults
// used when a leaf gives none. Number tables are sorted ascending; item
// tables ascending by keyword (the item search halves them).

#include <cfloat>
#include <cstdint>
#include <limits>

// Flags word of a numeric record: the unit suffix bits (cQXCommUnitOperator)
// and the two values that also allow the #B, #Q and #H forms.
inline constexpr uint32_t kLimitUnitMask = 0x1F000FFE;
inline constexpr uint32_t kLimitNonDecimal = 1;
inline constexpr uint32_t kLimitNonDecimalToo = 0x10000;

struct IntLimitRecord {
    uint32_t flags;
    int32_t maximum;
    int32_t minimum;
};
struct UintLimitRecord {
    uint32_t flags;
    uint32_t maximum;
    uint32_t minimum;
};
struct ByteLimitRecord {
    uint32_t flags;
    uint8_t maximum;
    uint8_t minimum;
};
struct ShortLimitRecord {
    uint32_t flags;
    int16_t maximum;
    int16_t minimum;
};
struct UshortLimitRecord {
    uint32_t flags;
    uint16_t maximum;
    uint16_t minimum;
};
struct Int64LimitRecord {
    uint32_t flags;
    uint32_t unused;
    int64_t maximum;
    int64_t minimum;
};
struct Uint64LimitRecord {
    uint32_t flags;
    uint32_t unused;
    uint64_t maximum;
    uint64_t minimum;
};

// Output mode of the real types.
inline constexpr int16_t kRealEngineering = 0;
inline constexpr int16_t kRealFixed = 1;

struct DrealLimitRecord {
    uint32_t flags;
    int16_t mode;
    int16_t digits;
    double maximum;
    double minimum;
};
struct SrealLimitRecord {
    uint32_t flags;
    int16_t mode;
    int16_t digits;
    float maximum;
    float minimum;
};

// Item select: the table itself, ended by a null keyword.
struct ItemEntry {
    int32_t value;
    const char* keyword;
};

inline constexpr int32_t kNumberSelectIntEnd = std::numeric_limits<int32_t>::min();
inline constexpr int64_t kNumberSelectInt64End = std::numeric_limits<int64_t>::min();
inline constexpr double kNumberSelectRealEnd = -DBL_MAX;

struct NumberSelectIntEntry {
    int32_t code;
    int32_t number;
};
struct NumberSelectIntRecord {
    uint32_t flags;
    const NumberSelectIntEntry* table;
};
struct NumberSelectInt64Entry {
    int32_t code;
    uint32_t unused;
    int64_t number;
};
struct NumberSelectInt64Record {
    uint32_t flags;
    const NumberSelectInt64Entry* table;
};
struct NumberSelectRealEntry {
    int32_t code;
    uint32_t unused;
    double number;
};
struct NumberSelectRealRecord {
    uint32_t flags;
    int16_t mode;
    int16_t digits;
    const NumberSelectRealEntry* table;
};
struct NumberSelectTextEntry {
    int32_t code;
    const char* number; // "3E-09"; null ends the table
};
struct NumberSelectTextRecord {
    uint32_t flags;
    const NumberSelectTextEntry* table;
};

// Item-or-number types: keywords first, else the numeric type behind.
struct ItemOrNumberRecord {
    const ItemEntry* items;
    const void* numberRecord;
};

struct StringLimitRecord {
    int32_t maximumLength; // 0 = none
    // A text holding a control character (below 0x20, or 0x7F) is refused
    // with 224: a text shown on the screen and written into files.
    bool printableOnly = false;
};

struct ExtItemSelectRecord {
    int32_t mode; // 1: a keyword ending in a number matches only that number; 2: reply as character data
    const ItemEntry* items;
};

inline constexpr IntLimitRecord kDefaultIntLimits{0, std::numeric_limits<int32_t>::max(),
                                                  std::numeric_limits<int32_t>::min()};
inline constexpr UintLimitRecord kDefaultUintLimits{0, std::numeric_limits<uint32_t>::max(), 0};
inline constexpr ByteLimitRecord kDefaultByteLimits{0, 255, 0};
inline constexpr ShortLimitRecord kDefaultShortLimits{0, std::numeric_limits<int16_t>::max(),
                                                      std::numeric_limits<int16_t>::min()};
inline constexpr UshortLimitRecord kDefaultUshortLimits{0, std::numeric_limits<uint16_t>::max(), 0};
inline constexpr Int64LimitRecord kDefaultInt64Limits{0, 0, std::numeric_limits<int64_t>::max(),
                                                      std::numeric_limits<int64_t>::min()};
inline constexpr Uint64LimitRecord kDefaultUint64Limits{0, 0, std::numeric_limits<uint64_t>::max(), 0};
inline constexpr DrealLimitRecord kDefaultDrealLimits{0, kRealEngineering, 8, DBL_MAX, -DBL_MAX};
inline constexpr SrealLimitRecord kDefaultSrealLimits{0, kRealEngineering, 6, FLT_MAX, -FLT_MAX};

// The record a leaf gives, or the type's default.
template <typename Record>
const Record& LimitsOr(const void* limit, const Record& fallback)
{
    return limit != nullptr ? *static_cast<const Record*>(limit) : fallback;
}
