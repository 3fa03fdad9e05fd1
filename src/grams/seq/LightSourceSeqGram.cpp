/*
 * Runs each light-source step first and passes its answer on with the request to start or stop,
 * the table telling the two light sources apart. SetFunction10 requests nothing and only updates
 * status bits.
 */
#include "grams/seq/LightSourceSeqGram.h"

#include "platform/status/InstrumentStatus.h"

int32_t CLightSourceSeqGram::ExecuteLightSource()
{
    return StartLightSourceSequence(GetSequenceRequestBlock(), CLightSourceValidGram::ExecuteLightSource());
}

int32_t CLightSourceSeqGram::AbortLightSource()
{
    return SwitchTo(CLightSourceValidGram::AbortLightSource(), kRequestToolStop, kSequenceTableOls);
}

int32_t CLightSourceSeqGram::StartVisibleLight()
{
    return SwitchTo(CLightSourceBaseGram::StartVisibleLight(), kRequestToolStart, kSequenceTableVls);
}

int32_t CLightSourceSeqGram::StopVisibleLight()
{
    return SwitchTo(CLightSourceBaseGram::StopVisibleLight(), kRequestToolStop, kSequenceTableVls);
}

int32_t CLightSourceSeqGram::SetFunction10(uint16_t value)
{
    // The step's answer is dropped, so the bits below change even after a refusal.
    CLightSourceBaseGram::SetFunction10(value);
    CInstrumentStatus& status = GetInstrumentStatus();
    if (value == 1) {
        status.SetBit44(true);
        status.SetOpticalLightSourceOn(true);
    } else {
        // Busy is set before the two on bits are cleared, so the change never passes through a
        // state with all three off.
        status.SetLightSourceBusy(true);
        status.SetBit44(false);
        status.SetOpticalLightSourceOn(false);
    }
    return 0;
}
