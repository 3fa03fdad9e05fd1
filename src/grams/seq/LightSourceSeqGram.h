#pragma once
// The LightSource area (19) in the sequence container: starting and stopping
// the OTDR unit's light source (a cold unit warms up first) and the visible
// light source, and the status bits of a light-source state change.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/LightSourceValidGram.h"

#include <cstdint>

class CLightSourceSeqGram : public CSeqKindGram<CLightSourceValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // 2, and 4 with a non-zero value.
    int32_t ExecuteLightSource() override;
    // 3, and 4 with 0.
    int32_t AbortLightSource() override;
    int32_t StartVisibleLight() override; // 6
    int32_t StopVisibleLight() override;  // 7
    // 10: value 1 marks the light source on (bits 44 and 39); any other
    // value marks it busy (bit 47) and off. 0.
    int32_t SetFunction10(uint16_t value) override;
};
