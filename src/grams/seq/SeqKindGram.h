#pragma once
// What every sequence-kind gram shares. The sequence task dispatches each
// request once more on its own container, which raises the gram sequence's
// request (entry 2 of every table) first; a sequence-kind gram repeats the
// area function on the container's blocks and then chooses the sequence the
// request starts by clearing that request and raising another one. Flags are
// named (entry, table) as in SequenceRequestFlags.h.

#include "params/SequenceRequestFlags.h"

#include <cstdint>

class CGram;

// The request flags of a sequence container; null for any other container
// and for one built without a block (then every flag change is skipped).
ISequenceRequestFlags* SequenceRequestFlagsOf(CGram* owner);

// The switch to a sequence: when the area step's result is 0, clears the
// gram sequence's request and raises (entry, table). Returns the step's result.
int32_t SwitchToSequence(ISequenceRequestFlags* flags, int32_t stepResult, int32_t entry, int32_t table);

// The start of the OTDR unit's light source (LightSource and loss-test
// steps): when the step's result is 0, clears the gram sequence's request and
// raises the warm-up acquisition (40, 1) while the unit is below its
// temperature limit, else the light-source start (18, 4). Returns the step's
// result.
int32_t StartLightSourceSequence(ISequenceRequestFlags* flags, int32_t stepResult);

// Clears the file-print status bit when it is set (the end of a file print).
void ClearFilePrintStatus();

// Valid is the area's Valid gram (or, for an area without one, its base
// gram); every slot not overridden by the derived sequence-kind gram stays
// the Valid gram's, so the gram sequence runs for it.
template <typename Valid>
class CSeqKindGram : public Valid {
public:
    using Valid::Valid;

    // The request flags of the owning sequence container, or null.
    ISequenceRequestFlags* GetSequenceRequestBlock() const { return SequenceRequestFlagsOf(this->GetOwner()); }

protected:
    int32_t SwitchTo(int32_t stepResult, int32_t entry, int32_t table) const
    {
        return SwitchToSequence(GetSequenceRequestBlock(), stepResult, entry, table);
    }
    void RaiseRequest(int32_t entry, int32_t table) const
    {
        if (ISequenceRequestFlags* flags = GetSequenceRequestBlock()) {
            flags->RaiseSequenceRequest(entry, table);
        }
    }
    void ClearRequest(int32_t entry, int32_t table) const
    {
        if (ISequenceRequestFlags* flags = GetSequenceRequestBlock()) {
            flags->ClearSequenceRequest(entry, table);
        }
    }
    // Clears the start and repeat requests (18 and 20) of a power-meter
    // table (2: power monitor, 3: optical power meter).
    void WithdrawMeterStart(int32_t table) const
    {
        ClearRequest(kRequestToolStart, table);
        ClearRequest(kRequestOpmRepeat, table);
    }
    bool IsRequestRaised(int32_t entry, int32_t table) const
    {
        const ISequenceRequestFlags* flags = GetSequenceRequestBlock();
        return flags != nullptr && flags->IsSequenceRequestRaised(table, entry) != 0;
    }
};
