/*
 * Runs the power meter's Valid steps on the sequence container and picks the request that follows.
 * Start, zero set and the logging settings edit the flags directly, while the logging view's
 * operations share RedrawAfter. Steps can call one another through the overrides, so nesting_
 * counts the depth and a chain of view steps ends in one redraw.
 */
#include "grams/seq/PowerMeterSeqGram.h"

// Reads the depth before raising it, so the first step sees 0 and becomes the outermost. An
// override called from inside that step sees 1 and gets false; the count then goes 2, 1, 0 as both
// return.
template <typename Step>
int32_t CPowerMeterSeqGram::RunStep(Step step, bool& outermost)
{
    outermost = nesting_ == 0;
    ++nesting_;
    const int32_t result = step();
    --nesting_;
    return result;
}

template <typename Step>
int32_t CPowerMeterSeqGram::RedrawAfter(Step step)
{
    bool outermost = false;
    const int32_t result = RunStep(step, outermost);
    // Only the low 16 bits decide, so 0x10000 would redraw and 1 would not. SwitchTo tests all 32
    // bits, which is why it gets a plain 0 while the caller gets the full result.
    if (outermost && static_cast<uint16_t>(result) == 0) {
        SwitchTo(0, kRequestDraw, kAllSequenceTables);
    }
    return result;
}

int32_t CPowerMeterSeqGram::RunFunction0()
{
    const int32_t result = CPowerMeterValidGram::RunFunction0();
    if (result == 0) {
        ClearRequest(kGramSequenceRequest, kAllSequenceTables);
        ClearRequest(kRequestOpmRepeat, kSequenceTableOpticalPowerMeter);
        ClearRequest(kRequestToolZeroSet, kSequenceTableOpticalPowerMeter);
        RaiseRequest(kGramSequenceRequest, kAllSequenceTables);
    }
    return result;
}

int32_t CPowerMeterSeqGram::StartZeroSet()
{
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    const int32_t result = CPowerMeterValidGram::StartZeroSet();
    if (result == 0) {
        // Start and repeat are withdrawn before the raise, so of the three meter requests just the
        // zero set is left in the table.
        WithdrawMeterStart(kSequenceTableOpticalPowerMeter);
        RaiseRequest(kRequestToolZeroSet, kSequenceTableOpticalPowerMeter);
    }
    return result;
}

int32_t CPowerMeterSeqGram::SetLogging(uint16_t value)
{
    const int32_t result = CPowerMeterValidGram::SetLogging(value);
    if (result == 0) {
        // SwitchTo clears just the gram sequence's request, so a pending redraw has to be dropped
        // here.
        ClearRequest(kRequestDraw, kAllSequenceTables);
    }
    return SwitchTo(result, kRequestOpticalPowerMeterLogging, kSequenceTableOpticalPowerMeter);
}

int32_t CPowerMeterSeqGram::SetLoggingInterval(uint16_t value)
{
    bool outermost = false;
    // Counts as a level of nesting, so a view step called from the Valid step is not outermost and
    // cannot trade the gram sequence for a redraw.
    if (RunStep([&] { return CPowerMeterValidGram::SetLoggingInterval(value); }, outermost) == 0) {
        RaiseRequest(kGramSequenceRequest, kAllSequenceTables);
    }
    return 0;
}

int32_t CPowerMeterSeqGram::SetLoggingCount(int32_t value)
{
    bool outermost = false;
    if (RunStep([&] { return CPowerMeterValidGram::SetLoggingCount(value); }, outermost) == 0) {
        RaiseRequest(kGramSequenceRequest, kAllSequenceTables);
    }
    return 0;
}

int32_t CPowerMeterSeqGram::SetFunction88(const void* bytes, uint32_t count)
{
    return SwitchTo(CPowerMeterValidGram::SetFunction88(bytes, count), kRequestOpticalPowerMeterInbound,
                    kSequenceTableOpticalPowerMeter);
}

int32_t CPowerMeterSeqGram::RunFunction94() { return RedrawAfter([&] { return CPowerMeterValidGram::RunFunction94(); }); }
int32_t CPowerMeterSeqGram::ResetLogZoom() { return RedrawAfter([&] { return CPowerMeterValidGram::ResetLogZoom(); }); }
int32_t CPowerMeterSeqGram::SetFunction101(uint16_t cursor)
{
    return RedrawAfter([&] { return CPowerMeterValidGram::SetFunction101(cursor); });
}
int32_t CPowerMeterSeqGram::SetFunction103(int32_t cursor, int32_t value, int32_t flag)
{
    return RedrawAfter([&] { return CPowerMeterValidGram::SetFunction103(cursor, value, flag); });
}
int32_t CPowerMeterSeqGram::SetFunction104(uint16_t value)
{
    return RedrawAfter([&] { return CPowerMeterValidGram::SetFunction104(value); });
}
int32_t CPowerMeterSeqGram::SetFunction105(uint16_t index)
{
    return RedrawAfter([&] { return CPowerMeterValidGram::SetFunction105(index); });
}
int32_t CPowerMeterSeqGram::RunFunction106() { return RedrawAfter([&] { return CPowerMeterValidGram::RunFunction106(); }); }
int32_t CPowerMeterSeqGram::SetFunction107(uint16_t value)
{
    return RedrawAfter([&] { return CPowerMeterValidGram::SetFunction107(value); });
}
