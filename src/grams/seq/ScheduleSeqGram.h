#pragma once
// The Schedule area (24) in the sequence container: moving the trend
// graph's cursor asks for the screens to be drawn again.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/ScheduleValidGram.h"

#include <cstdint>

class CScheduleSeqGram : public CSeqKindGram<CScheduleValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // 56: the Valid step, then the draw request instead of the gram sequence.
    int32_t MoveOverviewCursor(int32_t value) override;
};
