#pragma once
// The PowerMeter area (20) in the sequence container: the optical power
// meter's start, zero set, logging and inbound data start their sequences;
// a changed logging view is drawn again.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/PowerMeterValidGram.h"

#include <cstdint>

class CPowerMeterSeqGram : public CSeqKindGram<CPowerMeterValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // 0: a started meter drops its pending start and zero set and keeps the
    // gram sequence.
    int32_t RunFunction0() override;
    // 3: the zero-set sequence (the gram sequence is dropped even when the
    // step refuses).
    int32_t StartZeroSet() override;
    // 36: the logging sequence instead of a redraw.
    int32_t SetLogging(uint16_t value) override;
    // 37, 38: the gram sequence; always 0.
    int32_t SetLoggingInterval(uint16_t value) override;
    int32_t SetLoggingCount(int32_t value) override;
    // 88: the inbound-data sequence.
    int32_t SetFunction88(const void* bytes, uint32_t count) override;
    // The logging view's operations (94, 99, 101, 103 and 102 through it,
    // 104-107): a redraw when the step's 16-bit result is 0.
    int32_t RunFunction94() override;
    int32_t ResetLogZoom() override;
    int32_t SetFunction101(uint16_t cursor) override;
    int32_t SetFunction103(int32_t cursor, int32_t value, int32_t flag) override;
    int32_t SetFunction104(uint16_t value) override;
    int32_t SetFunction105(uint16_t index) override;
    int32_t RunFunction106() override;
    int32_t SetFunction107(uint16_t value) override;

private:
    // Runs one area step; the Valid steps call each other (a cursor reset
    // runs 104 to 106), so only the outermost step of a request switches the
    // sequence. Returns the step's result; `outermost` tells which it was.
    template <typename Step>
    int32_t RunStep(Step step, bool& outermost);
    // The outermost step redraws when its 16-bit result is 0.
    template <typename Step>
    int32_t RedrawAfter(Step step);

    int32_t nesting_ = 0;
};
