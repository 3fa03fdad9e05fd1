#pragma once
// The value format of the delta rotaries and its callback words, and the
// knob-step rule they share: the stepped value saturates at the 32-bit range
// (signed or unsigned as the format says), then stays within the limits (the
// limit callbacks when both exist, else the static limits when either is not
// 0). With the live flag every step is set at once; without it the value is
// held until confirmation and set once.

#include "widgets/core/CallbackRecords.h"

#include <cstddef>
#include <cstdint>

struct NumericFormatRecord;

// Copies the value: (0, source, destination).
using NumericCopyCallback = void (*)(int32_t unused, const int32_t* source, int32_t* destination);
// Writes the whole value text (at most size - 1 bytes, terminated); may turn
// a special value into a text. The last three arguments serve the default
// formatter only.
using NumericFormatCallback = void (*)(const int32_t* value, char* out, size_t size,
                                       const NumericFormatRecord* format, int32_t unitState, int32_t digitState,
                                       int32_t zero);
// 0 when the value means that there is no value (no digit cursor is shown).
using NumericValidityCallback = int32_t (*)(const int32_t* value);
using NumericLimitCallback = int32_t (*)();

inline constexpr uint8_t kNumericSigned = 1;

// Words by number; those the callback contracts name carry names, the rest
// belong to the delta rotaries.
struct NumericFormatRecord {
    int32_t* value;                       // word 0: the value variable
    uint32_t digitWords[2];               // words 1, 2: digit counts
    uint16_t unitExponent;                // word 3, low half
    int16_t divisor;                      // word 3, high half
    const char* printfFormat;             // word 4
    NumericCopyCallback copy;             // word 5, null: the 32-bit value is copied
    NumericFormatCallback format;         // word 6, null: the default formatter
    uint32_t word7;
    uint8_t word8[4];                     // [2]: 1 signed
    uint32_t words9To11[3];
    NumericValidityCallback validity;     // word 12, or null (always a value)
    int32_t maximum;                      // word 13
    int32_t minimum;                      // word 14
    NumericLimitCallback maximumCallback; // word 15
    NumericLimitCallback minimumCallback; // word 16
    uint32_t words17To20[4];
    uint32_t live;                        // word 21: non-zero sets every step at once

    bool IsSigned() const { return word8[2] == kNumericSigned; }
};

// The value after a knob step of `step`: saturated to the 32-bit range, then
// limited as the record says. Unsigned formats hold the value's bits.
int32_t StepNumericValue(const NumericFormatRecord& format, int32_t current, int32_t step);

// One adjustment of a delta rotary: started from the current value, stepped
// by the knob, confirmed or cancelled. The value goes through the access
// record's set, or without one through the gram key (a relative step while
// live, the value at confirmation otherwise).
class NumericAdjustment {
public:
    NumericAdjustment(const NumericValueAccess* access, const NumericFormatRecord* format, const GramFunctionKey* key);

    // The access record's get, else the key's integer (0 when refused).
    int32_t ReadValue() const;
    // The base value is read; no step is pending.
    void Start();
    // Steps the adjusted value; live: sets it at once. The adjusted value.
    int32_t Step(int32_t step);
    // Sets the adjusted value once unless live (already set); ends. The
    // set request's result (0 through callbacks).
    int32_t Confirm();
    void Cancel();

    bool IsAdjusting() const { return adjusting_; }
    // During an adjustment the base plus the pending step, else ReadValue.
    int32_t GetValue() const;
    int32_t GetPendingStep() const { return pending_; }

private:
    int32_t SendValue(int32_t value, int32_t step);

    const NumericValueAccess* access_;
    const NumericFormatRecord* format_;
    const GramFunctionKey* key_;
    int32_t base_ = 0;
    int32_t pending_ = 0;
    bool adjusting_ = false;
};
