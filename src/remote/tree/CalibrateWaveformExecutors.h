#pragma once
// CALibrate:OTDR:WAVeform: the acquisition engine's calibration waveforms
// (linear data, reference data) as comma-separated text, as raw blocks of
// 32-bit words, or as one block with a header of run and trace words and the
// samples raw (MESRef:AVERage) or difference-coded (MESRef:REALtime). Every
// 32-bit word goes most significant byte first; the blocks are composed in
// the shared work buffer under its lock.

#include "remote/core/ExecuteSequence.h"

#include <cstddef>
#include <cstdint>

// SEND?: "Linear Data,Data Length n,s1,...,REF Data,REF Data Length m,r1,...,".
class cQXCommCalOtdrWaveSendQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// MEASure? (the linear data) and REFerence? (the reference data).
class cQXCommCalOtdrWaveMeasQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommCalOtdrWaveRefQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommCalOtdrWaveMesrQueryOnly : public cQXExecuteSequence {
public:
    static constexpr int32_t kFormatWord = 3;
    static constexpr size_t kHeaderBytes = 52;
    static constexpr int32_t kKindRealtime = 3;
    static constexpr int32_t kKindAverage = 4;
    // The widest difference the four-byte form carries.
    static constexpr int64_t kLargestDifference = 536870911;
    static constexpr int64_t kSmallestDifference = -536870912;

    // Each sample's difference from the one before (the first from 0) in
    // two, three or four bytes; false (nothing more written) at a difference
    // the four-byte form cannot carry.
    static bool AppendDeltaCoded(int32_t count, const uint32_t* samples, uint8_t* buffer, size_t& position);
    static void AppendWord32(uint32_t value, uint8_t* buffer, size_t& position);

protected:
    // The header and both arrays, composed while the engine's buffers are
    // held, then sent as one block; 200 when the engine was not released in
    // time, 222 for a difference REALtime cannot code, 223 for a block the
    // work buffer cannot take.
    int ComposeMesrBlock(int32_t kind, ParsedUnit& message);
};

class cQXCommCalOtdrWaveMesrAverQueryOnly : public cQXCommCalOtdrWaveMesrQueryOnly {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cQXCommCalOtdrWaveMesrRealQueryOnly : public cQXCommCalOtdrWaveMesrQueryOnly {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};
