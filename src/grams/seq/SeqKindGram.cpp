/*
 * Finds the request flags of a gram's container and swaps the gram sequence's request for another
 * one. CSeqKindGram looks the flags up for each change and passes them in; with null flags a
 * switch just hands the step's result back.
 */
#include "grams/seq/SeqKindGram.h"

#include "params/GramContainers.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/status/InstrumentStatus.h"

ISequenceRequestFlags* SequenceRequestFlagsOf(CGram* owner)
{
    // A null owner also gives null here, so a gram without a container simply has no flags.
    auto* container = dynamic_cast<CGramOfSeq*>(owner);
    return container != nullptr ? container->GetSequenceRequestBlock() : nullptr;
}

int32_t SwitchToSequence(ISequenceRequestFlags* flags, int32_t stepResult, int32_t entry, int32_t table)
{
    if (stepResult == 0 && flags != nullptr) {
        // Cleared before the raise, so passing the gram sequence's own entry would still leave it
        // raised.
        flags->ClearSequenceRequest(kGramSequenceRequest, kAllSequenceTables);
        flags->RaiseSequenceRequest(entry, table);
    }
    return stepResult;
}

int32_t StartLightSourceSequence(ISequenceRequestFlags* flags, int32_t stepResult)
{
    if (stepResult != 0) {
        return stepResult;
    }
    // A cold unit warms up by measuring before the light source starts.
    if (IsTemperatureBelowLimit()) {
        return SwitchToSequence(flags, 0, kRequestWarmUpStart, kSequenceTableOtdr);
    }
    return SwitchToSequence(flags, 0, kRequestToolStart, kSequenceTableOls);
}

void ClearFilePrintStatus()
{
    CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsFilePrinting()) {
        status.SetFilePrinting(false);
    }
}
