#pragma once
// The multi-fibre loss test's result of one fibre, or one core of a tape, and
// the form in which other parts hand one result in. Both are copied as whole
// records to and from buffers of the file and link code, so their layout is fixed.

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kLossTestSlots = 3; // wavelength slots of a record

struct LossTestResultRecord {
    uint8_t skip;                      // 1 = fibre or core skipped
    uint8_t measured[kLossTestSlots];  // 1 = slot k holds a result
    int32_t wavelength[kLossTestSlots]; // nm
    int32_t power[kLossTestSlots];     // thousandths of the slot's unit
    int32_t unit[kLossTestSlots];      // power-meter unit code
    int32_t modulation[kLossTestSlots];
    int32_t reference[kLossTestSlots]; // 0.001 dBm
    int32_t offset[kLossTestSlots];    // calibration offset, 0.001 dB
    uint8_t reserved[4];               // 0
    int64_t time[kLossTestSlots];      // seconds since 1970-01-01 UTC
};
static_assert(sizeof(LossTestResultRecord) == 104);
static_assert(offsetof(LossTestResultRecord, skip) == 0);
static_assert(offsetof(LossTestResultRecord, measured) == 1);
static_assert(offsetof(LossTestResultRecord, wavelength) == 4);
static_assert(offsetof(LossTestResultRecord, power) == 16);
static_assert(offsetof(LossTestResultRecord, unit) == 28);
static_assert(offsetof(LossTestResultRecord, modulation) == 40);
static_assert(offsetof(LossTestResultRecord, reference) == 52);
static_assert(offsetof(LossTestResultRecord, offset) == 64);
static_assert(offsetof(LossTestResultRecord, reserved) == 76);
static_assert(offsetof(LossTestResultRecord, time) == 80);

// One result handed in: the fibre number, the core (0-based, or 1-based from
// the far-end link), the slot k and a record image whose slot k is taken.
struct LossTestReadingRecord {
    int32_t fibre;
    int32_t core;
    int32_t slot;
    int32_t reserved; // 0
    LossTestResultRecord record;
};
static_assert(sizeof(LossTestReadingRecord) == 120);
static_assert(offsetof(LossTestReadingRecord, fibre) == 0);
static_assert(offsetof(LossTestReadingRecord, core) == 4);
static_assert(offsetof(LossTestReadingRecord, slot) == 8);
static_assert(offsetof(LossTestReadingRecord, reserved) == 12);
static_assert(offsetof(LossTestReadingRecord, record) == 16);
