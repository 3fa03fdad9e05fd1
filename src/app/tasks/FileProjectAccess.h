#pragma once
// What the file task's multi-fibre project passes need of the open project
// and its traces. The multi-fibre and file grams of the file container
// implement it and install it with CTaskOfFile::SetProjectAccess; without it
// the passes do nothing.

#include <cstdint>

class IFileProjectAccess {
public:
    virtual ~IFileProjectAccess() = default;

    virtual int32_t GetFirstFiberNumber() = 0;
    virtual int32_t GetFiberCount() = 0;
    // Cores run from 0 to this count inclusive.
    virtual int32_t GetCoreCount() = 0;
    virtual int32_t GetWavelengthCount() = 0;
    virtual bool IsMeasured(int32_t fiber, int32_t core, int32_t slot) = 0;

    // The multicore trace record's current fibre and core.
    virtual void GetCurrentPosition(int32_t& fiber, int32_t& core) = 0;
    virtual void SetCurrentPosition(int32_t fiber, int32_t core) = 0;
    virtual uint16_t GetProjectState() = 0;
    virtual void SetProjectState(uint16_t state) = 0;

    // Loads the current pair's traces from the project's files (MultiFiber
    // function 15 in the file kind); false when that fails.
    virtual bool LoadCurrentPair() = 0;
    // The normal waveform manager's trace slot.
    virtual int32_t GetTraceSlot() = 0;
    virtual void SelectTraceSlot(int32_t slot) = 0;

    // An entry that is not measured gets judgement 0.
    virtual void ClearJudgement(int32_t fiber, int32_t core, int32_t slot) = 0;
    // Re-evaluates a measured entry (mode 1 re-judge, 2 re-analyse): the
    // stored parameters back into the trace, re-analysis where due, the
    // judgement.
    virtual void ReevaluateEntry(int32_t mode, int32_t fiber, int32_t core, int32_t slot) = 0;
    // Binds the record to the selected trace and copies the Label area's
    // label into it.
    virtual void PrepareEntryForSave(int32_t fiber, int32_t core, int32_t slot) = 0;
    virtual int32_t SaveProjectTrace(int32_t option) = 0;
    virtual int32_t SaveProjectFile() = 0;
};
