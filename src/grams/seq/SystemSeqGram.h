#pragma once
// The System area (5) in the sequence container: the commands that write or
// reload the system information (28 to 30, 33) run the plain step, raise the
// gram sequence again when it succeeds and never refuse here: the
// synchronisation container has reported any refusal.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/SystemValidGram.h"

#include <cstdint>

class CSystemSeqGram : public CSeqKindGram<CSystemValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    int32_t WriteSystemSettings() override;         // 28
    int32_t RunFunction29() override;               // 29
    int32_t SetMacAddress(const char* text) override; // 30
    int32_t SetFlowControl(uint32_t value) override; // 33

private:
    // Raises the gram sequence again after a successful step; always 0.
    int32_t KeepGramSequence(int32_t stepResult);
};
