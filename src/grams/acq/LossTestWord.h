#pragma once
// The loss-test words that the light source sends over its light: a four
// letter tag and a payload, multi-byte values big-endian, 24-bit values the
// low three bytes of the 32-bit value (two's complement). The receiving side
// parses the same tags.

#include <cstdint>

struct LossTestResultRecord;

struct LossTestWord {
    static constexpr int32_t kCapacity = 32;
    uint8_t bytes[kCapacity] = {};
    int32_t length = 0;
};

// The bytes of the project name sent in PSE1 and PSE2 (a 33rd is not sent).
inline constexpr int32_t kLossTestNameBytes = 32;
inline constexpr int32_t kLossTestPse1NameBytes = 28;

// "PMES": wavelength (nm), item number (1-based) of count.
LossTestWord MakePmesWord(int32_t nanometres, int32_t item, int32_t count);
// "CORE": fibre number and core.
LossTestWord MakeCoreWord(int32_t fibre, int32_t core);
// "SKIP": fibre number, core and skip flag.
LossTestWord MakeSkipWord(int32_t fibre, int32_t core, bool skipped);
// "DSEN": the result of wavelength slot 0-2 of a fibre's record.
LossTestWord MakeDsenWord(int32_t fibre, int32_t core, const LossTestResultRecord& record, int32_t slot);
LossTestWord MakeDendWord();
LossTestWord MakeStopWord();
// "PSE1": bytes 1 to 28 of the project name (kLossTestNameBytes, zero-filled).
LossTestWord MakePse1Word(const uint8_t (&name)[kLossTestNameBytes]);
// "PSE2": bytes 29 to 32 of the name, the test's layout, the three
// wavelengths in nm (-1: unset, sent as FFFF) and the calibration offset.
struct LossTestProjectLayout {
    int32_t startFibre = 0;
    int32_t tapeType = 0;
    int32_t fiberCount = 0;
    int32_t wavelengths[3] = {-1, -1, -1};
    int32_t calibrationOffset = 0;
};
LossTestWord MakePse2Word(const uint8_t (&name)[kLossTestNameBytes], const LossTestProjectLayout& layout);
