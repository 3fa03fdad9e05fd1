#pragma once
// The record of one OTDR run that the acquisition-kind grams fill from the
// Acquisition area and hand to the acquisition context before a start. Codes
// are the Acquisition area's setting codes.

#include <cstddef>
#include <cstdint>

struct RunParameters {
    static constexpr uint16_t kAutomatic = 1;
    static constexpr uint16_t kKindAveraged = 1;
    static constexpr uint16_t kKindRealtime = 2;
    static constexpr uint16_t kModeTotal = 1;
    static constexpr uint16_t kModeDivided = 2;
    static constexpr uint16_t kTypeByCount = 1;
    static constexpr uint16_t kTypeByTime = 2;

    uint32_t word1 = 0;          // not used by the states
    uint16_t wavelength = 0;     // 1..9
    uint16_t range = 0;          // units of 100 m; 1 automatic
    uint16_t pulseWidth = 0;     // ns; 1 automatic
    uint16_t attenuation = 0;    // thousandths of a dB, 0 dB as 10; 1 automatic
    uint16_t measurementKind = 0;
    uint16_t averageMode = 0;
    uint16_t averageType = 0;
    uint16_t countCode = 0;      // 1 automatic, else 2^(code + 4) averages
    uint16_t timeCode = 0;       // 1 automatic, else 2..12
    uint16_t samplingCode = 0;
    int32_t pointCount = 0;
    int32_t offset = 0;
    uint16_t word14 = 0;         // not used by the states
    uint16_t conditionKey1 = 0;  // the PON setting
    uint16_t conditionKey2 = 0;  // 0 none
    uint16_t padding1 = 0;
    uint32_t locatorTableKey = 0; // low 16 bits used
    uint32_t word18 = 0;          // not used by the states
    uint8_t autoRangeVariant = 0; // 1 selects the analysis search
    uint8_t padding2[3] = {};
};
static_assert(sizeof(RunParameters) == 52);
static_assert(offsetof(RunParameters, wavelength) == 4);
static_assert(offsetof(RunParameters, samplingCode) == 22);
static_assert(offsetof(RunParameters, pointCount) == 24);
static_assert(offsetof(RunParameters, offset) == 28);
static_assert(offsetof(RunParameters, conditionKey1) == 34);
static_assert(offsetof(RunParameters, locatorTableKey) == 40);
static_assert(offsetof(RunParameters, word18) == 44);
static_assert(offsetof(RunParameters, autoRangeVariant) == 48);
