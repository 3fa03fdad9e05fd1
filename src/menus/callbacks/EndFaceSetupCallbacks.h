#pragma once
// Callbacks of the fibre end-face "Fiber Surface Pass/Fail Setup" and
// "Adjustment" dialogs. The criteria live in the FiberScope area: fibre type
// 15 (1 "SM", 2 "MM"), connector polish 16 (0 UPC, 1 SPC, 2 APC, 3 default,
// else user), criterion switches 17 to 29 and their allowed counts 30 to 42
// (switch + 13; -1 = no limit). The four analysis thresholds are shown in
// millionths. Menu task only.

#include "params/areas/FiberScopeFunction.h"
#include "widgets/core/ValueText.h"

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kEndFaceFirstSwitch = FiberScopeFunction::CoreSmallScratchCheck;
inline constexpr int32_t kEndFaceLastSwitch = FiberScopeFunction::ContactDefectCheck;
inline constexpr int32_t kEndFaceCountOffset = 13;
inline constexpr int32_t kEndFaceCountNoLimit = -1;

// ---- Criteria ----
// A 16-bit criterion (fibre type, polish, switch) and a 32-bit count (0 when
// refused).
uint16_t ReadEndFaceSetting(int32_t function);
int32_t ReadEndFaceCount(int32_t function);
// Sends a criterion with SetGramShortPreset, a count with SetGramInt.
void WriteEndFaceSetting(int32_t function, uint16_t value);
void WriteEndFaceCount(int32_t function, int32_t value);
// A count rotary (and the pop-up that opens it) is enabled while its
// criterion's switch reads 1.
int32_t IsEndFaceCountOn(int32_t countFunction);

template <int32_t Function>
uint16_t GetEndFaceSetting()
{
    static_assert(Function >= FiberScopeFunction::FiberType && Function <= kEndFaceLastSwitch);
    return ReadEndFaceSetting(Function);
}
template <int32_t Function>
void SetEndFaceSetting(uint16_t value)
{
    static_assert(Function >= FiberScopeFunction::FiberType && Function <= kEndFaceLastSwitch);
    WriteEndFaceSetting(Function, value);
}
template <int32_t Function>
int32_t GetEndFaceCount()
{
    static_assert(Function > kEndFaceLastSwitch && Function <= kEndFaceLastSwitch + kEndFaceCountOffset);
    return ReadEndFaceCount(Function);
}
template <int32_t Function>
void SetEndFaceCount(int32_t value)
{
    static_assert(Function > kEndFaceLastSwitch && Function <= kEndFaceLastSwitch + kEndFaceCountOffset);
    WriteEndFaceCount(Function, value);
}
template <int32_t Function>
int32_t IsEndFaceCountEnabled()
{
    static_assert(Function > kEndFaceLastSwitch && Function <= kEndFaceLastSwitch + kEndFaceCountOffset);
    return IsEndFaceCountOn(Function);
}

// "Default": the polish back to 3.
void SetDefaultEndFacePolish();

// "No Limit" (4051), at most 50 bytes and size - 1.
void CopyEndFaceNoLimitText(char* out, size_t size);
// The count rotaries' format: -1 prints "No Limit" (4051, at most 50
// bytes), any other value FormatItemValue's text.
void FormatEndFaceCount(const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                        int32_t valuePrefix, int32_t displayPrefix);
// 0 for -1 (no digit cursor), else 1.
int32_t IsEndFaceCountValid(const int32_t* value);

// ---- Label switchers ----
uint8_t GetCladdingScratchClass(); // 0 for SM (fibre type 1), else 1
uint8_t GetCoreScratchClass();     // 1 while "Scratch(Any)" (19) is on
uint8_t GetCoreDefectClass();      // 2 while "Defect(Any)" (22) is on, else 0 SM, 1 otherwise
uint8_t SelectEventTypeSet();      // 1 when Analysis 54 is 6 or 7

// "UPC", "SPC", "APC" for polish 0 to 2, "---" for 3, else "User".
int32_t GetConnectorStandardText(char* buffer);

// ---- Adjustment thresholds: 0 "itTa", 1 "itTam", 2 "itTb", 3 "itTd" ----
inline constexpr int32_t kEndFaceThresholds = 4;
int32_t FormatEndFaceThresholdName(int32_t index, char* buffer);
// The threshold x 1,000,000, truncated.
int32_t ReadEndFaceThreshold(int32_t index);
// Replaces one threshold by value / 1,000,000; the four are stored together.
void WriteEndFaceThreshold(int32_t index, int32_t value);

template <int32_t Index>
int32_t GetEndFaceThresholdName(char* buffer)
{
    static_assert(Index >= 0 && Index < kEndFaceThresholds);
    return FormatEndFaceThresholdName(Index, buffer);
}
template <int32_t Index>
int32_t GetEndFaceThreshold()
{
    static_assert(Index >= 0 && Index < kEndFaceThresholds);
    return ReadEndFaceThreshold(Index);
}
template <int32_t Index>
void SetEndFaceThreshold(int32_t value)
{
    static_assert(Index >= 0 && Index < kEndFaceThresholds);
    WriteEndFaceThreshold(Index, value);
}
