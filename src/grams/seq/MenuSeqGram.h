#pragma once
// The Menu area (17) in the sequence container: the end of remote operation
// releases what still measures or emits, messages start the error sequence,
// the operation-end alarm is deferred or cancelled, and a change of the
// instrument function starts, stops or keeps the power meters and switches
// the instrument's function.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/MenuValidGram.h"

#include <cstdint>

class CMenuSeqGram : public CSeqKindGram<CMenuValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // 1: after the Valid step, remote off (0) while a real-time or averaged
    // measurement, the light source, the visible light source or a warm-up
    // runs clears every request and starts the remote-control release.
    int32_t SetRemoteMode(uint16_t value) override;
    // 2 and 3 (show a message): the error sequence; a file print ends.
    int32_t RunFunction2(uint16_t messageId) override;
    int32_t RunFunction3(const void* message) override;
    // 21: the Valid switch of the instrument function, then the fibre-scope
    // bit and the sequence of the new function (see the .cpp).
    int32_t SetMenuFunction(uint16_t value) override;
    // 57: no area step; cancels the operation-end alarm request and defers
    // the alert while the value is 1. 0.
    int32_t RunFunction57(uint16_t value) override;

private:
    // The error sequence after a successful message step.
    int32_t ShowMessage(int32_t stepResult);
};
