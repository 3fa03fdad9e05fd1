#pragma once
// The PowerMonitor area (21) in the sequence container: the calibration
// commands of the built-in power monitor start, repeat, stop and zero-set the
// Opm sequences (table 2); a calibration range starts the calibration
// sequence.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/PowerMonitorValidGram.h"

#include <cstdint>

class CPowerMonitorSeqGram : public CSeqKindGram<CPowerMonitorValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    int32_t StartOpmCalibration() override; // 0: Opm start
    int32_t StopOpmCalibration() override;  // 1: Opm stop, start and repeat withdrawn
    int32_t SetFunction2() override;        // 2: Opm repeat
    int32_t StartZeroSet() override;        // 3: Opm zero set, start and repeat withdrawn
    // 10 set: no area step; the calibration sequence. 0.
    int32_t SetCalibrationRange(uint16_t value) override;

private:
    // Withdraws the gram sequence whatever the step answered (the base steps
    // leave the flags alone, so this may follow them); on success raises
    // (entry, 2). Returns the step's result.
    int32_t ChooseOpmSequence(int32_t stepResult, int32_t entry);
};
