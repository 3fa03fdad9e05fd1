#pragma once
// The CALibrate branch as tables: one row per leaf, named by its keyword path
// below CALibrate (":" between keywords; "KEYword<n>" is a keyword with
// numeric suffixes 1 to n). Composites come into being with the first row
// below them, their children in the order of the rows.

#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"

#include <cstdint>
#include <span>

class cQXActive;
class cQXExecuteSequence;

// Leaf flags: in branch-query walks, or not.
inline constexpr uint32_t kCalibrateWalked = 0x03;
inline constexpr uint32_t kCalibrateQuiet = 0;

// The value words of a leaf's record.
struct CalibrateValue {
    uint32_t mask;
    const void* limit;
    cQXVariable* type;
};

struct CalibrateLeafRow {
    const char* path;
    uint32_t flags;
    int32_t area;
    int32_t function;
    CalibrateValue value;
    cQXExecuteSequence* executor;
    // The request's index follows the nearest numeric suffix on the path.
    bool indexed = false;
    cQXActive* guard = nullptr;
};

// Composites that carry flags 0 (outside branch-query walks), by path.
struct CalibrateQuietComposites {
    std::span<const char* const> paths;
};

// The common value forms: integers 32-bit, booleans 16-bit, keywords
// 16-bit codes; an integer that its area function keeps in 16 bits is
// asked for as 16 bits, so no other byte of the value reaches the reply.
inline constexpr CalibrateValue kCalibrateNoValue{value_code::kNoValue, nullptr, nullptr};
inline constexpr CalibrateValue kCalibrateBool{value_code::kUint16, nullptr, &g_commVarBooleanType};
inline constexpr CalibrateValue kCalibrateText{value_code::kText, nullptr, &g_commVarStringType};
constexpr CalibrateValue CalibrateInt(const IntLimitRecord* limit = nullptr)
{
    return {value_code::kInt32, limit, &g_commVarIntType};
}
constexpr CalibrateValue CalibrateWord(const IntLimitRecord* limit = nullptr)
{
    return {value_code::kUint16, limit, &g_commVarIntType};
}
constexpr CalibrateValue CalibrateItems(const ItemEntry* items)
{
    return {value_code::kInt16, items, &g_commVarItemSelectType};
}

// The OTDR branch with its WAVeform part, and the SYSTem branch.
std::span<const CalibrateLeafRow> CalibrateOtdrRows();
std::span<const char* const> CalibrateOtdrQuietComposites();
std::span<const CalibrateLeafRow> CalibrateSystemRows();
std::span<const char* const> CalibrateSystemQuietComposites();
