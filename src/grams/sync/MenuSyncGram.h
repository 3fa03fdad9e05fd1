#pragma once
// The Menu area (17) on the master copy: the marker mode, the utility key and
// the file-list options go to the system manager's configuration; resetting
// or copying the block clears the keypad task's flag.

#include "grams/valid/MenuValidGram.h"

#include <cstdint>

class CMenuSyncGram : public CMenuValidGram {
public:
    using CMenuValidGram::CMenuValidGram;

    void SetDefaults() override;
    void CopyDataFrom(const void* source) override;
    int32_t SetMarkerMode(uint16_t value) override;
    int32_t SetFunction45(uint16_t value) override;
    // File-list options 48 to 54: the value read back after the store; 55
    // hands on the value.
    int32_t SetFunction48(uint16_t value) override;
    int32_t SetFunction49(uint16_t value) override;
    int32_t SetFunction50(uint16_t value) override;
    int32_t SetFunction51(uint16_t value) override;
    int32_t SetFunction52(uint16_t value) override;
    int32_t SetFunction53(uint16_t value) override;
    int32_t SetFunction54(uint16_t value) override;
    int32_t SetFunction55(uint16_t value) override;
    // Called directly at the end of both measurement states: clears the
    // averaging and real-time bits of the instrument status.
    int32_t EndMeasurementStates();
};
