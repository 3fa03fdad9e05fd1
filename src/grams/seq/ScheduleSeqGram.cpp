/*
 * Trades the gram sequence for a redraw after an accepted cursor move.
 */
#include "grams/seq/ScheduleSeqGram.h"

int32_t CScheduleSeqGram::MoveOverviewCursor(int32_t value)
{
    return SwitchTo(CScheduleValidGram::MoveOverviewCursor(value), kRequestDraw, kAllSequenceTables);
}
